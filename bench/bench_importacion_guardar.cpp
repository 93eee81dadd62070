// Mide lo que sigue a la lectura de un archivo de consolidación: el repaso automático de
// 500 no esenciales, la copia de los SelId a 10,000 lotes desde 2,000 suministros, el
// guardado del mes y la continuación de una importación pendiente. Los datos son de escala
// nacional pero se arman aquí (una selección de 2,000 suministros y un mes leído de ese
// tamaño): el generador de la carpeta nacional tarda minutos y estas medidas no leen su libro.
#include "database/CrearBaseDatos.h"
#include "points/ArchivoConsolidacion.h"
#include "points/ConsolidacionPendiente.h"
#include "points/GuardarImportacion.h"
#include "points/RevisionNoEsenciales.h"
#include "shared/Conexion.h"
#include "shared/Programa.h"
#include "shared/Selecciones.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "EscritorioBanco.h"
#include "TamanoBanco.h"

namespace {

constexpr int kSuministros = 2000;
constexpr int kNoEsenciales = 500;
constexpr int kLotes = 10000;
constexpr int kGestion = 2024;

QStringList FilaSuministro(int i)
{
    const bool noEsencial = i < kNoEsenciales;
    QStringList fila{QString::number(noEsencial ? 4 + i % 3 : 1 + i % 3), QStringLiteral("S%1").arg(i)};
    for (int c = 0; c < 15; ++c) fila << QString::number(c * 10);
    return fila << "0" << (noEsencial ? "0" : QString::number(i + 1)) << QStringLiteral("SUMINISTRO %1").arg(i)
                << "TABLETA"
                << "500 mg";
}

// El mes leído y atado a los esenciales, como lo deja la lectura.
TablasImportacion MesLeido()
{
    TablasImportacion t;
    for (int i = 0; i < kSuministros; ++i) t.imm.push_back(FilaSuministro(i));
    for (int i = 0; i < kLotes; ++i)
        t.inv.push_back({"0", QStringLiteral("S%1").arg(i % kSuministros), QStringLiteral("L%1").arg(i), "1", "0",
                         "31/12/2026", "2.50", "10"});
    for (int i = 0; i < 600; ++i)
        t.imp.push_back({QStringLiteral("S%1").arg(i), QString::number(7 + i / 200), "1", "2", "3", "4", "5", "0"});
    for (int i = 0; i < 300; ++i)
        t.raa.push_back({QStringLiteral("P%1").arg(i), QString::number(1 + i / 100), i / 100 == 1 ? "7" : "0", "3",
                         "1.5", "4.5", "0", QString::number(i + 1), "PRESTACION"});
    for (int i = 0; i < 50; ++i) t.rdo.push_back({"2", "PI", "1", "6", "junio", "2024", "0", "02/07/2024"});
    for (int i = 0; i < 50; ++i) t.sus.push_back({QString::number(i + 1), "1", "PI", "2", "Segundo", "2024", "0"});
    for (int i = 0; i < 500; ++i) t.sup.push_back({QString::number(i / 10 + 1), "Q", "1", "Si"});
    for (int i = 0; i < 500; ++i)
        t.mon.push_back({QString::number(i / 10 + 1), "S1", "L1", "31/12/2026", "2.5", "10", "3", "4"});
    t.responsable.fill(QStringLiteral("0"));
    return t;
}

DatosImportacion Datos()
{
    DatosImportacion d;
    d.puntoId = 8;
    d.codigoPunto = "PI-08";
    d.mes = 6;
    d.gestion = kGestion;
    d.mesTexto = "junio";
    d.nivel = 4;
    return d;
}

// Una carpeta con la base de la institución: la selección de los esenciales, el punto y
// la importación pendiente; cada medida parte de una copia de ella.
struct Entorno {
    QTemporaryDir carpeta;
    QString plantilla;
    EscritorioBanco escritorio;

    Entorno()
    {
        FijarCarpetaPrograma(carpeta.path());
        CrearBaseDatos(RutaBaseDatos());
        AbrirBaseDatos();
        BaseDatos& bd = ConexionActual();
        {
            Transaccion transaccion(bd);
            for (int i = kNoEsenciales; i < kSuministros; ++i)
                AgregarSeleccion(bd, i + 1, 1 + i % 3, QStringLiteral("S%1").arg(i),
                                 QStringLiteral("SUMINISTRO %1").arg(i), "TABLETA", "500 mg");
            bd.Ejecutar(
                "INSERT INTO TblPuntos (PunId, PunCod, PunCla, PunNom, PunTno, PunAct) "
                "VALUES (8, 'PI-08', 'C.S.', 'SUR', 'URBANO', 1)");
            transaccion.Confirmar();
        }
        TablasImportacion t = MesLeido();
        ConsolidarImportacion(bd, Datos(), t);
        GestionActual = kGestion;
        CerrarBaseDatos();
        plantilla = carpeta.filePath("plantilla.mdb");
        QFile::copy(RutaBaseDatos(), plantilla);
    }
    void Reponer()
    {
        CerrarBaseDatos();
        QFile::remove(RutaBaseDatos());
        QFile::copy(plantilla, RutaBaseDatos());
        AbrirBaseDatos();
    }
};

Entorno& ElEntorno()
{
    static Entorno entorno;
    return entorno;
}

void BM_RevisionAutomatica500(benchmark::State& estado)
{
    Entorno& entorno = ElEntorno();
    for (auto _ : estado) {
        estado.PauseTiming();
        entorno.Reponer();
        TablasImportacion t = MesLeido();
        estado.ResumeTiming();
        ConsolidarFilasAutomatico(ConexionActual(), t.imm);
    }
    CerrarBaseDatos();
}
BENCHMARK(BM_RevisionAutomatica500)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(3));

void BM_Propagacion2000x10000(benchmark::State& estado)
{
    TablasImportacion t = MesLeido();
    for (QStringList& fila : t.imm) fila[18] = fila[1].mid(1);
    for (auto _ : estado) PropagarSeleccion(t);
}
BENCHMARK(BM_Propagacion2000x10000)->Unit(benchmark::kMillisecond);

void BM_GuardarMes(benchmark::State& estado)
{
    Entorno& entorno = ElEntorno();
    for (auto _ : estado) {
        estado.PauseTiming();
        entorno.Reponer();
        TablasImportacion t = MesLeido();
        for (QStringList& fila : t.imm) fila[18] = fila[1].mid(1);
        PropagarSeleccion(t);
        EtapaActual = 9;
        estado.ResumeTiming();
        if (!GuardarImportacion(ConexionActual(), Datos(), "C.S. SUR", t).isEmpty())
            estado.SkipWithError("guardado rechazado");
    }
    CerrarBaseDatos();
}
BENCHMARK(BM_GuardarMes)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(3));

void BM_ContinuarPendiente(benchmark::State& estado)
{
    Entorno& entorno = ElEntorno();
    entorno.Reponer();
    for (auto _ : estado) {
        bool puntoExiste = false;
        const auto encabezado = LeerEncabezadoPendiente(ConexionActual(), puntoExiste);
        if (!encabezado) estado.SkipWithError("sin encabezado");
        TablasImportacion t;
        CargarTablasPendientes(ConexionActual(), t);
        benchmark::DoNotOptimize(t.inv.size());
    }
    CerrarBaseDatos();
}
BENCHMARK(BM_ContinuarPendiente)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

}  // namespace
