// Mide la elección de un archivo de consolidación (AC) de escala nacional (la red de 500
// puntos del generador): la copia privada con sus comprobaciones y las reglas hasta la
// ventana de aprobación, cada vista de la aprobación, y el camino entero de "..." a la
// lectura terminada sin esperar al usuario.
#include "database/CrearBaseDatos.h"
#include "points/ArchivoConsolidacion.h"
#include "points/ComprobacionArchivo.h"
#include "points/widgets/FrmOtrVal.h"
#include "points/widgets/FrmQumPunImp.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Programa.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"

#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include "EscritorioBanco.h"
#include "GeneradorDatos.h"
#include "TamanoBanco.h"

#include <chrono>

namespace {

const generador::ParametrosConsolidacionQuma kRed;

// Una carpeta de programa de nivel 4 con el punto "1001" que reportó de enero a abril, y el
// archivo de la red con ese código y las mismas actualizaciones: toca importar mayo.
struct Entorno {
    QTemporaryDir carpeta;
    QString archivo;
    EscritorioBanco escritorio;

    Entorno()
    {
        FijarCarpetaPrograma(carpeta.path());
        CrearBaseDatos(RutaBaseDatos());
        archivo = carpeta.filePath("red.con");
        QFile::copy(generador::ArchivoConsolidacionQuma(kRed), archivo);
        AbrirBaseDatos();
        BaseDatos& local = ConexionActual();
        Transaccion preparacion(local);
        local.Ejecutar("UPDATE TblAdministrativos SET AdmNiv = 4, AdmCod = '500', AdmCt3 = 1");
        local.Ejecutar(
            "INSERT INTO TblPuntos (PunId, PunCod, PunCla, PunNom, PunTno, PunAct) "
            "VALUES (8, '1001', 'Red', 'NORTE', 'Red de Salud', 1)");
        for (int mes = 1; mes <= 4; ++mes)
            local.Ejecutar("INSERT INTO TblIMMs (IMMId, PunId, IMMNro, IMMGes, IMMCon) VALUES (?, 8, ?, ?, 1)",
                           {mes, mes, kRed.anio});
        local.Ejecutar("DELETE FROM TblActualizaciones");
        local.Ejecutar(
            "INSERT INTO TblActualizaciones (ActId, ActNom, ActFch, ActAct) "
            "VALUES (1, 'Medicamentos', '2021-03-01', 1), (12, 'Insumos', '2021-06-01', 1)");
        preparacion.Confirmar();
        CerrarBaseDatos();
        auto red = BaseDatos::Abrir(archivo, Configuracion::ClaveBaseDatos());
        red->Ejecutar("UPDATE TblAdministrativos SET AdmCod = '1001', AdmNiv = 2");
        red->Ejecutar("DELETE FROM TblActualizaciones");
        red->Ejecutar(
            "INSERT INTO TblActualizaciones (ActId, ActNom, ActFch, ActAct) "
            "VALUES (1, 'Medicamentos', '2021-03-01', 1), (12, 'Insumos', '2021-06-01', 1)");
        red.reset();
        GestionActual = kRed.anio;
        EtapaActual = 9;
        escritorio.ruta = archivo;
        std::fprintf(stderr, "%s: %.1f MB\n", qPrintable(archivo), QFileInfo(archivo).size() / 1e6);
    }
    ~Entorno()
    {
        CerrarBaseDatos();
        FijarCarpetaPrograma(QString());
    }
};

ContextoComprobacion Contexto()
{
    ContextoComprobacion c;
    c.nivel = 4;
    c.codigoInstitucion = "500";
    c.codigoPunto = "1001";
    c.nombrePunto = "Red NORTE";
    c.archivo = "red.con";
    c.gestion = kRed.anio;
    return c;
}

// De la elección a la ventana de aprobación: copia, comprobación, identidad, período,
// consolidaciones locales y actualizaciones.
void BM_EleccionHastaAprobacion(benchmark::State& estado)
{
    Entorno entorno;
    const ContextoComprobacion contexto = Contexto();
    for (auto _ : estado) {
        ArchivoConsolidacion archivo;
        if (!archivo.Preparar(entorno.archivo)) estado.SkipWithError("archivo rechazado");
        AbrirBaseDatos();
        const int ultimo = ConsultarUltimoMesPunto(ConexionActual(), contexto.codigoPunto, contexto.gestion);
        const ListaActualizaciones locales = LeerActualizaciones(ConexionActual());
        CerrarBaseDatos();
        archivo.Abrir();
        ResultadoComprobacion r;
        VeredictoArchivo v = ComprobarIdentidad(ConexionActual(), archivo.Origen(), contexto, r);
        if (v.Aceptado()) v = ComprobarPeriodo(ConexionActual(), FamiliaMeses::IMMC, ultimo, contexto, r);
        const ListaActualizaciones delArchivo = LeerActualizaciones(ConexionActual());
        CerrarBaseDatos();
        AbrirBaseDatos();
        if (v.Aceptado()) v = ComprobarConsolidacionesLocales(r.mes, contexto.nombrePunto, r.mesTexto);
        if (v.Aceptado()) v = CompararActualizaciones(delArchivo, locales, contexto);
        CerrarBaseDatos();
        if (!v.Aceptado() || r.mes != 5) estado.SkipWithError(qPrintable("rechazado: " + v.codigo));
    }
    estado.counters["MB"] = double(QFileInfo(entorno.archivo).size()) / 1e6;
}
BENCHMARK(BM_EleccionHastaAprobacion)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(3));

// Las cinco vistas de un mes de trimestre; el contador da la más lenta.
void BM_VistasAprobacion(benchmark::State& estado)
{
    Entorno entorno;
    ArchivoConsolidacion archivo;
    if (!archivo.Preparar(entorno.archivo)) {
        estado.SkipWithError("archivo rechazado");
        return;
    }
    MesSeleccionado = 6;
    double vistas[5] = {};
    for (auto _ : estado) {
        auto inicio = std::chrono::steady_clock::now();
        FrmOtrVal ventana(archivo);
        int vista = 0;
        const auto medir = [&] {
            const auto ahora = std::chrono::steady_clock::now();
            vistas[vista] = std::max(vistas[vista], std::chrono::duration<double, std::milli>(ahora - inicio).count());
            inicio = ahora;
            ++vista;
        };
        medir();
        auto* aprobar = ventana.findChild<QPushButton*>("CmdAprobar");
        while (vista < 5) {
            aprobar->click();
            medir();
        }
    }
    // La más lenta de cada vista, en ms: IMM, PUN, SUM, CPT, SUP.
    const char* const nombres[5] = {"IMM_ms", "PUN_ms", "SUM_ms", "CPT_ms", "SUP_ms"};
    for (int i = 0; i < 5; ++i) estado.counters[nombres[i]] = vistas[i];
}
BENCHMARK(BM_VistasAprobacion)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(3));

// "..." de la ventana de importación hasta la lectura terminada, aprobando cada vista en
// cuanto aparece.
void BM_CaminoCompleto(benchmark::State& estado)
{
    Entorno entorno;
    const QString limpia = entorno.carpeta.filePath("limpia.mdb");
    QFile::copy(RutaBaseDatos(), limpia);
    for (auto _ : estado) {
        estado.PauseTiming();
        CerrarBaseDatos();
        QFile::remove(RutaBaseDatos());
        QFile::copy(limpia, RutaBaseDatos());
        FrmQumPunImp ventana;
        ventana.CargarPunto(8, "1001", "Red NORTE", "Red de Salud");
        QTimer reloj;
        QObject::connect(&reloj, &QTimer::timeout, [] {
            for (QWidget* abierta : QApplication::topLevelWidgets())
                if (auto* vista = qobject_cast<FrmOtrVal*>(abierta); vista && vista->isVisible()) {
                    vista->findChild<QPushButton*>("CmdAprobar")->click();
                    return;
                }
        });
        reloj.start(0);
        estado.ResumeTiming();
        ventana.findChild<QPushButton*>("CmdArchivo")->click();
    }
}
BENCHMARK(BM_CaminoCompleto)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(3));

}  // namespace
