// Mide la exportación del archivo de consolidación (AC) sobre la base nacional: la copia
// comprobada frente a la copia cruda del motor (sqlcipher_export) del mismo archivo, y lo
// que tarda elegir un mes (estados e indicadores).
#include "EscritorioBanco.h"
#include "GeneradorDatos.h"
#include "TamanoBanco.h"

#include "admin/ExportacionAC.h"
#include "shared/BackUp.h"
#include "shared/Conexion.h"
#include "shared/Programa.h"
#include "shared/ValoresIngreso.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kMes = 3;

// Una carpeta de programa con una copia de la base nacional y el IMMC de marzo con una
// línea por suministro.
struct Instalacion {
    Instalacion()
    {
        const generador::ParametrosLibro p;
        FijarCarpetaPrograma(carpeta.path());
        QFile::copy(QDir(generador::CarpetaLibro(p)).filePath(kArchivoBaseDatos), RutaBaseDatos());
        AbrirBaseDatos();
        BaseDatos& bd = ConexionActual();
        Transaccion transaccion(bd);
        bd.Ejecutar(
            "INSERT INTO TblGestion (GesId, GesNro, GesDir, GesAct) SELECT 900, ?, '0', 1 "
            "WHERE NOT EXISTS (SELECT 1 FROM TblGestion WHERE GesNro = ?)",
            {p.anio, p.anio});
        bd.Ejecutar(
            "INSERT INTO TblIMMCs (IMMCId, IMMCNro, IMMCCon, GesId) "
            "SELECT 900, ?, 1, GesId FROM TblGestion WHERE GesNro = ? LIMIT 1",
            {kMes, p.anio});
        bd.Ejecutar("INSERT INTO TblIMMC (IMMCId, SelId) SELECT 900, SelId FROM TblSeleccion WHERE SelId > 0");
        transaccion.Confirmar();
        CerrarBaseDatos();
        GestionActual = p.anio;
        NivelConsolidacion = 1;
        CodigoInstitucion = QStringLiteral("123");
        escritorio.ruta = carpeta.filePath("marzo.con");
        std::fprintf(stderr, "Base: %lld MB\n", QFileInfo(RutaBaseDatos()).size() / (1024 * 1024));
    }
    ~Instalacion() { FijarCarpetaPrograma(QString()); }

    QTemporaryDir carpeta;
    EscritorioBanco escritorio;
};

Instalacion& LaInstalacion()
{
    static Instalacion instalacion;
    return instalacion;
}

void ExportarAC(benchmark::State& estado)
{
    Instalacion& i = LaInstalacion();
    for (auto _ : estado) {
        if (ExportarArchivoConsolidacion(kMes) != ResultadoExportacionAC::Exportado) estado.SkipWithError("falló");
    }
    estado.counters["MB"] = double(QFileInfo(i.escritorio.ruta).size()) / (1024 * 1024);
}
BENCHMARK(ExportarAC)->Iterations(Vueltas(3))->Unit(benchmark::kMillisecond);

// La referencia: sólo la copia del motor, sin comprobar ni preparar nada.
void CopiaCrudaMotor(benchmark::State& estado)
{
    Instalacion& i = LaInstalacion();
    const QString destino = i.carpeta.filePath("cruda.db");
    for (auto _ : estado) {
        QFile::remove(destino);
        auto bd = BaseDatos::Abrir(RutaBaseDatos(), Configuracion::ClaveBaseDatos(), BaseDatos::Modo::CopiaAdjunta);
        ExportarBaseDatos(*bd, destino);
    }
}
BENCHMARK(CopiaCrudaMotor)->Iterations(Vueltas(3))->Unit(benchmark::kMillisecond);

void ElegirMes(benchmark::State& estado)
{
    LaInstalacion();
    for (auto _ : estado) {
        AbrirBaseDatos();
        benchmark::DoNotOptimize(EstadosMes(kMes));
        benchmark::DoNotOptimize(IndicadoresMes(kMes));
    }
    CerrarBaseDatos();
}
BENCHMARK(ElegirMes)->Iterations(Vueltas(20))->Unit(benchmark::kMillisecond);

}  // namespace
