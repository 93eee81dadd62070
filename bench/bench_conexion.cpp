// Mide el ciclo abrir-consultar-cerrar de la conexión compartida: la clave no debe
// derivarse en cada operación.
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Programa.h"

#include "TamanoBanco.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void CicloAbrirConsultar(benchmark::State& estado)
{
    QTemporaryDir carpeta;
    FijarCarpetaPrograma(carpeta.path());
    {
        auto bd = BaseDatos::Crear(RutaBaseDatos(), Configuracion::ClaveBaseDatos());
        bd->EjecutarGuion(
            "CREATE TABLE TblAdministrativos (AdmVer INTEGER); INSERT INTO TblAdministrativos VALUES (12);");
    }
    for (auto _ : estado) {
        AbrirBaseDatos();
        benchmark::DoNotOptimize(ConexionActual().Valor("SELECT AdmVer FROM TblAdministrativos").toInt());
    }
    CerrarBaseDatos();
}
BENCHMARK(CicloAbrirConsultar)->Iterations(Vueltas(1000))->Unit(benchmark::kMicrosecond);

// Lo que cuesta abrir el archivo derivando la clave, para comparar.
void AperturaConDerivacion(benchmark::State& estado)
{
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath("bd.mdb");
    BaseDatos::Crear(ruta, Configuracion::ClaveBaseDatos())->EjecutarGuion("CREATE TABLE T (a)");
    for (auto _ : estado) benchmark::DoNotOptimize(BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos()));
}
BENCHMARK(AperturaConDerivacion)->Iterations(Vueltas(20))->Unit(benchmark::kMillisecond);

}  // namespace
