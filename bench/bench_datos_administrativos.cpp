// El reporte de datos administrativos sobre una base de escala nacional (un millón de
// filas del libro, 2.000 suministros, 500 puntos, 5.000 prestaciones elegidas): "&Nuevo"
// debe quedar por debajo de 100 ms.
#include "EscritorioBanco.h"
#include "GeneradorDatos.h"

#include "setup/ReporteAdministrativo.h"
#include "setup/widgets/FrmAdmRepAdm.h"
#include "shared/Programa.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"

#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const generador::ParametrosLibro kLibro;

// Una copia de la base generada con los puntos, las prestaciones, la institución y las
// cuentas que el reporte cuenta; la generada queda como estaba para los demás bancos.
QString CarpetaReporte()
{
    static QTemporaryDir carpeta;
    static const bool lista = [] {
        const QString origen = QDir(generador::CarpetaLibro(kLibro)).filePath(kArchivoBaseDatos);
        QFile::copy(origen, carpeta.filePath(kArchivoBaseDatos));
        FijarCarpetaPrograma(carpeta.path());
        AbrirBaseDatos();
        BaseDatos& bd = ConexionActual();
        Transaccion transaccion(bd);
        bd.EjecutarGuion(
            "INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('7', 'SANTA CRUZ', 'SC');"
            "INSERT INTO TblRedes (RedCod, DepCod, RedNom) VALUES ('701', '7', 'RED NORTE');"
            "INSERT INTO TblProfesiones (PrfId, PrfNom) VALUES (1, 'MEDICO');"
            "INSERT INTO TblCargos (CarId, CarNom) VALUES (1, 'DIRECTOR');"
            "INSERT INTO TblResponsables (ResId, ResNom, ResApe, ResApm, ResIde, DepCod, PrfId, CarId) "
            "VALUES (1, 'LUIS', 'VACA', 'DIEZ', '321', '7', 1, 1);"
            "UPDATE TblAdministrativos SET AdmCod = '701', DepCod = '7', AdmNiv = 4, ResId = 1;");
        Consulta punto(bd, "INSERT INTO TblPuntos (PunId, PunCod, PunEnv, PunAct) VALUES (?, ?, ?, 1)");
        for (int i = 1; i <= 500; ++i) {
            punto.Enlazar({i, QString::number(i), i % 3 ? "Registro Manual" : "Archivo de Consolidación"});
            punto.Ejecutar();
        }
        Consulta prestacion(bd,
                            "INSERT INTO TblPrestacion (PreId, PreCod, FinId, PrgId, PreAct) VALUES (?, ?, ?, 0, 1)");
        for (int i = 1; i <= 5000; ++i) {
            prestacion.Enlazar({i, QString::number(i), 1 + i % 3});
            prestacion.Ejecutar();
        }
        Consulta persona(bd,
                         "INSERT INTO TblDispensadores (DsrId, DsrNom, DsrApe, DsrApm, DsrIde, DepCod, PrfId, "
                         "CarId) VALUES (?, 'ANA', 'PEÑA', 'ROJAS', '4567', '7', 1, 1)");
        Consulta cuenta(bd,
                        "INSERT INTO TblUsuarios (UsuId, UsuNom, DsrId, UsuFch, UsuAct) VALUES (?, ?, ?, "
                        "'2016-04-15', 1)");
        for (int i = 1; i <= 20; ++i) {
            persona.Enlazar({i});
            persona.Ejecutar();
            cuenta.Enlazar({i, QStringLiteral("USU%1").arg(i), i});
            cuenta.Ejecutar();
        }
        transaccion.Confirmar();
        return true;
    }();
    (void)lista;
    return carpeta.path();
}

// Lo que hace "&Nuevo" en la base: los datos de las 38 cajas (sin la ventana).
void LeerDatos(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    FijarCarpetaPrograma(CarpetaReporte());
    EtapaActual = 8;
    GestionActual = kLibro.anio;
    for (auto _ : estado) {
        AbrirBaseDatos();
        benchmark::DoNotOptimize(LeerReporteAdministrativo());
    }
}
BENCHMARK(LeerDatos)->Unit(benchmark::kMillisecond);

// "&Nuevo" en la ventana: datos, lista de usuarios y las dos revisiones; "&Cancelar" la
// reinicia fuera de la medida.
void NuevoVentana(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    FijarCarpetaPrograma(CarpetaReporte());
    EtapaActual = 8;
    GestionActual = kLibro.anio;
    FrmAdmRepAdm ventana;
    auto* nuevo = ventana.findChild<QPushButton*>(QStringLiteral("CmdNuevo"));
    auto* cancelar = ventana.findChild<QPushButton*>(QStringLiteral("CmdCancelar"));
    for (auto _ : estado) {
        nuevo->click();
        estado.PauseTiming();
        cancelar->click();
        estado.ResumeTiming();
    }
}
BENCHMARK(NuevoVentana)->Unit(benchmark::kMillisecond);

}  // namespace
