// El IMM manual de un punto de información sobre la base del libro (2.000 suministros) con
// un año de informes de 50 puntos de 2.000 líneas cada uno: elegir el punto y cargar su
// informe del mes anterior en la ventana debe quedar por debajo de 100 ms, y guardar o
// modificar un informe de 2.000 líneas por debajo de 200 ms cada uno.
#include "EscritorioBanco.h"
#include "GeneradorDatos.h"
#include "TamanoBanco.h"

#include "platform/widgets/Grilla.h"
#include "points/InformesMensuales.h"
#include "points/widgets/FrmQumPunRegImm.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Programa.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

const generador::ParametrosLibro kLibro;
constexpr int kPunto = 25;
const int kPuntos = Tamano(50, kPunto);  // en el tamaño mínimo, hasta el medido
constexpr int kMeses = 11;               // enero a noviembre: el punto va por diciembre

// Una carpeta de programa con una copia de la base del libro y los informes de los puntos.
struct Carpeta {
    Carpeta()
    {
        const QString libro = generador::CarpetaLibro(kLibro);
        QFile::copy(QDir(libro).filePath("bdQuma.mdb"), carpeta.filePath("bdQuma.mdb"));
        FijarCarpetaPrograma(carpeta.path());
        GestionActual = kLibro.anio;
        EtapaActual = 0;
        AbrirBaseDatos();
        CargarNombresFuentes();
        BaseDatos& bd = ConexionActual();
        Transaccion transaccion(bd);
        bd.Ejecutar(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO TblPuntos (PunId, PunCod, PunNom, PunCla, PunEnv, PunSts, PunAct) "
            "SELECT i, 'P' || i, 'Punto ' || i, 'C.S.', 'Registro Manual', 1, 1 FROM n",
            {kPuntos});
        bd.Ejecutar(
            "WITH RECURSIVE m(mes) AS (SELECT 1 UNION ALL SELECT mes + 1 FROM m WHERE mes < ?) "
            "INSERT INTO TblIMMs (IMMId, PunId, IMMNro, IMMMes, IMMGes, IMMReg, IMMRep, IMMCon, IMMTip, RepId) "
            "SELECT (mes - 1) * 1000 + p.PunId, p.PunId, mes, 'mes', ?, 1, 1, 1, 'Registro Manual', 0 "
            "FROM m, TblPuntos AS p WHERE p.PunId > 0",
            {kMeses, kLibro.anio});
        bd.Ejecutar(
            "INSERT INTO TblIMM (IMMId, SelId, IMMSMS, IMMSMP, IMMSMV, IMMRMS, IMMRMP, IMMRMV, IMMCMS, "
            "IMMCMP, IMMCMV, IMMAPS, IMMAPP, IMMAPV, IMMANS, IMMANP, IMMANV) "
            "SELECT h.IMMId, s.SelId, 90, 40, s.SelId % 7, (h.IMMId + s.SelId) % 30, s.SelId % 11, 0, "
            "(h.IMMId * 7 + s.SelId) % 25, s.SelId % 5, 0, 0, 0, 0, 0, 0, 0 "
            "FROM TblIMMs AS h CROSS JOIN TblSeleccion AS s WHERE s.SelId > 0");
        transaccion.Confirmar();
    }
    QTemporaryDir carpeta;
};

Carpeta& Base()
{
    static Carpeta base;
    return base;
}

// Las líneas del último informe del punto, completas, tal como la grilla las deja.
InformeManual InformeCompleto(int idImm)
{
    AbrirBaseDatos();
    InformeManual informe;
    informe.punto = kPunto;
    informe.codigoPunto = QStringLiteral("P%1").arg(kPunto);
    informe.mes = 12;
    informe.mesTexto = QStringLiteral("diciembre");
    informe.idImm = idImm;
    for (const QStringList& fila : FilasImm(idImm)) informe.lineas.push_back(LineaImmDeFila(fila));
    return informe;
}

void CargarInformeAnterior(benchmark::State& estado)
{
    Base();
    EscritorioBanco escritorio;
    VentanaActual = "QumPunRegImm";
    FrmQumPunRegImm ventana("QumPunRegImm");
    ventana.resize(1200, 700);
    ventana.show();
    ventana.findChild<QPushButton*>("CmdNuevo")->click();
    auto* grilla = ventana.findChild<Grilla*>("VfxImm");
    for (auto _ : estado) {
        ventana.CargarPunto(kPunto, QStringLiteral("C.S. Punto %1 (P%1)").arg(kPunto),
                            QStringLiteral("P%1").arg(kPunto));
        QApplication::processEvents();
    }
    estado.counters["lineas"] = double(grilla->Filas() - 1);
}
BENCHMARK(CargarInformeAnterior)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(10));

void GuardarInforme(benchmark::State& estado)
{
    Base();
    const InformeManual informe = InformeCompleto((kMeses - 1) * 1000 + kPunto);
    for (auto _ : estado) GuardarIMM(informe);
    estado.counters["lineas"] = double(informe.lineas.size());
}
BENCHMARK(GuardarInforme)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(10));

void ModificarInforme(benchmark::State& estado)
{
    Base();
    InformeManual informe = InformeCompleto((kMeses - 1) * 1000 + kPunto);
    informe.mes = kMeses;
    informe.mesTexto = QStringLiteral("noviembre");
    for (auto _ : estado) ModificarIMM(informe);
    estado.counters["lineas"] = double(informe.lineas.size());
}
BENCHMARK(ModificarInforme)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(10));

}  // namespace
