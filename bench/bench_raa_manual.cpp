// El RAA manual de un punto de información sobre una base con los RAA de un año de 500
// puntos por las tres fuentes (la segunda con su programa), cada uno de 300 prestaciones:
// tomar el punto en la ventana (la regla del mes y, en la corrección, cargar su RAA de 300
// líneas con su fila de totales) debe quedar por debajo de 50 ms; guardar y corregir un
// RAA de 300 líneas se miden al lado.
#include "EscritorioBanco.h"
#include "EscrituraBanco.h"
#include "GeneradorDatos.h"
#include "TamanoBanco.h"

#include "platform/widgets/Grilla.h"
#include "points/InformesAtenciones.h"
#include "points/widgets/FrmQumPunRegRaa.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Programa.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kAnio = 2026;
constexpr int kPunto = 250;
// En el tamaño mínimo, los puntos hasta el medido y menos prestaciones.
const int kPuntos = Tamano(500, kPunto);
const int kPrestaciones = Tamano(300, 30);
constexpr int kPrograma = 101;

// Clave del RAA de un punto, fuente y mes: ((mes - 1) * 1000 + punto) * 10 + fuente.
int ClaveRaa(int punto, int fuente, int mes) { return ((mes - 1) * 1000 + punto) * 10 + fuente; }

void GenerarBase(const QString& ruta)
{
    CrearBaseDatos(ruta);
    auto bd = BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos());
    Transaccion transaccion(*bd);
    bd->EjecutarGuion(
        "INSERT INTO TblGestion (GesId, GesNro, GesDir, GesAct) VALUES (1, 2026, '0', 1);"
        "INSERT INTO TblFinanciamiento (FinId, FinNom, FinSgs) VALUES (1, 'SUS', 'S'), (2, 'PROGRAMAS', 'P'), "
        "(3, 'VENTAS', 'V');"
        "INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (101, 'MALARIA', 'MAL', 2, 1);"
        "INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('2', 'LA PAZ', 'LP');"
        "INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepIde, DepCod, RepSts, RepAct) "
        "VALUES (1, 'ANA', 'PEREZ', 'ROJAS', '123', '2', 1, 1);");
    bd->Ejecutar(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO TblPuntos (PunId, PunCod, PunNom, PunCla, PunNiv, PunEnv, PunSts, PunAct) "
        "SELECT i, 'P' || i, 'Punto ' || i, 'C.S.', 'PRIMER NIVEL', 'Registro Manual', 1, 1 FROM n",
        {kPuntos});
    // Cada prestación en las tres fuentes: claves i, i + 1000 (programa) e i + 2000.
    bd->Ejecutar(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?), "
        "f(fin) AS (SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3) "
        "INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, PreCos, GruCod, TipCod) "
        "SELECT 'PRE' || i, fin, CASE fin WHEN 2 THEN ? ELSE 0 END, 'Prestación ' || i, "
        "CASE WHEN i % 3 = 0 THEN '0' ELSE (i % 40) || '.5' END, 1, 1 + i % 4 FROM n, f",
        {kPrestaciones, kPrograma});
    bd->Ejecutar(
        "INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreCla, PreAct) "
        "SELECT (a.FinId - 1) * 1000 + CAST(substr(a.PreCod, 4) AS INTEGER), a.PreCod, a.PreNom, a.FinId, "
        "a.PrgId, 0, 1 FROM TblPrestaciones AS a");
    bd->Ejecutar(
        "WITH RECURSIVE m(mes) AS (SELECT 1 UNION ALL SELECT mes + 1 FROM m WHERE mes < 12), "
        "f(fin) AS (SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3) "
        "INSERT INTO TblRAAs (RAAId, PunId, FinId, PrgId, RAANro, RAAMes, RAAGes, RAAReg, RAARep, RAACon, "
        "RAATip, RepId) SELECT ((mes - 1) * 1000 + p.PunId) * 10 + fin, p.PunId, fin, "
        "CASE fin WHEN 2 THEN ? ELSE 0 END, mes, 'mes', ?, 1, 1, 1, 'Registro Manual', 1 "
        "FROM m, f, TblPuntos AS p",
        {kPrograma, kAnio});
    bd->Ejecutar(
        "INSERT INTO TblRAA (RAAId, PreId, RAANro, RAACos, RAASum) "
        "SELECT h.RAAId, r.PreId, (h.RAAId + r.PreId) % 40 + 1, "
        "CASE WHEN r.PreId % 3 = 0 THEN '0' ELSE ((r.PreId % 1000) % 40) || '.5' END, "
        "CASE WHEN r.PreId % 3 = 0 THEN '4.50' ELSE '0.00' END "
        "FROM TblRAAs AS h CROSS JOIN TblPrestacion AS r WHERE r.FinId = h.FinId");
    transaccion.Confirmar();
}

// Una carpeta de programa con una copia de la base de los RAA (generada una sola vez y
// guardada en la carpeta temporal): los bancos escriben en la copia.
struct Carpeta {
    Carpeta()
    {
        const QString guardada =
            QDir(QDir::tempPath())
                .filePath(QStringLiteral("quma_bench/raa-%1-3-12-%2-v1/bdQuma.mdb").arg(kPuntos).arg(kPrestaciones));
        generador::detalle::GenerarSiFalta(guardada, QString(),
                                           QStringLiteral("Generando los RAA de %1 puntos en %2 ...")
                                               .arg(kPuntos)
                                               .arg(guardada),
                                           [](const QString& temporal) { GenerarBase(temporal); });
        QFile::copy(guardada, carpeta.filePath("bdQuma.mdb"));
        FijarCarpetaPrograma(carpeta.path());
        GestionActual = kAnio;
        EtapaActual = 0;
        AbrirBaseDatos();
        // El punto medido va por diciembre en la primera fuente: el registro recorre la regla entera.
        EscribirBanco(ConexionActual(), "DELETE FROM TblRAAs WHERE RAAId = ?", {ClaveRaa(kPunto, 1, 12)});
    }
    QTemporaryDir carpeta;
};

Carpeta& Base()
{
    static Carpeta base;
    return base;
}

QString TextoPunto() { return QStringLiteral("C.S. Punto %1 (P%1)").arg(kPunto); }

// La ventana tras Nuevo con la fuente, el programa y el mes elegidos.
void Preparar(FrmQumPunRegRaa& ventana, int fuente)
{
    ventana.resize(1200, 700);
    ventana.show();
    ventana.findChild<QPushButton*>("CmdNuevo")->click();
    ventana.findChild<QComboBox*>("CboFin")->setCurrentIndex(fuente - 1);
    if (fuente == 2) ventana.findChild<QComboBox*>("CboPrg")->setCurrentIndex(0);
    ventana.findChild<QComboBox*>("CboMes")->setCurrentIndex(11);
}

void TomarPuntoRegistro(benchmark::State& estado)
{
    Base();
    EscritorioBanco escritorio;
    VentanaActual = "QumPunRegRaa";
    FrmQumPunRegRaa ventana("QumPunRegRaa");
    Preparar(ventana, 1);
    auto* mes = ventana.findChild<QComboBox*>("CboMes");
    for (auto _ : estado) {
        ventana.CargarPuntoRaa(kPunto, TextoPunto(), QStringLiteral("P%1").arg(kPunto), QStringLiteral("PRIMER NIVEL"));
        QApplication::processEvents();
    }
    estado.counters["mes"] = double(mes->currentIndex() + 1);
}
BENCHMARK(TomarPuntoRegistro)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(20));

void TomarPuntoCorreccion(benchmark::State& estado)
{
    Base();
    EscritorioBanco escritorio;
    VentanaActual = "AdmModRaa";
    FrmQumPunRegRaa ventana("AdmModRaa");
    Preparar(ventana, 2);
    auto* grilla = ventana.findChild<Grilla*>("VfxRaa");
    for (auto _ : estado) {
        ventana.CargarPuntoRaa(kPunto, TextoPunto(), QStringLiteral("P%1").arg(kPunto), QStringLiteral("PRIMER NIVEL"));
        QApplication::processEvents();
    }
    estado.counters["lineas"] = double(grilla->Filas() - 2);
}
BENCHMARK(TomarPuntoCorreccion)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(20));

InformeAtenciones InformeCompleto()
{
    AbrirBaseDatos();
    InformeAtenciones informe;
    informe.punto = kPunto;
    informe.fuente = 2;
    informe.programa = kPrograma;
    informe.mes = 12;
    informe.mesTexto = QStringLiteral("diciembre");
    informe.representante = 1;
    informe.idRaa = ClaveRaa(kPunto, 2, 12);
    for (const QStringList& fila : LineasRaa(informe.idRaa, informe.fuente, informe.programa))
        if (const auto linea = LineaRaaDeFila(fila)) informe.lineas.push_back(*linea);
    return informe;
}

void GuardarInforme(benchmark::State& estado)
{
    Base();
    const InformeAtenciones informe = InformeCompleto();
    for (auto _ : estado) GuardarRAA(informe);
    estado.counters["lineas"] = double(informe.lineas.size());
}
BENCHMARK(GuardarInforme)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(10));

void CorregirInforme(benchmark::State& estado)
{
    Base();
    const InformeAtenciones informe = InformeCompleto();
    for (auto _ : estado) ModificarRAA(informe);
    estado.counters["lineas"] = double(informe.lineas.size());
}
BENCHMARK(CorregirInforme)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(10));

}  // namespace
