// Mide las listas y el guardado de las clasificaciones sobre el monitoreo nacional (30,000
// establecimientos en 2,000 municipios y redes) con 2,000 suministros seleccionados más: cada
// carga como la hace la ventana (la disposición de la grilla, la consulta y sus filas) y el
// guardado de una clasificación de 2,000 miembros.
#include "admin/Clasificaciones.h"
#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/FamiliaListas.h"
#include "shared/Programa.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"

#include "GeneradorDatos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kSuministrosBanco = 2000;

// Una copia de la base del monitoreo con 2,000 suministros seleccionados activos, todos
// marcados, y 2,000 establecimientos marcados.
struct CarpetaClasificacionesBanco {
    CarpetaClasificacionesBanco()
    {
        QFile::copy(QDir(generador::CarpetaMonitoreo()).filePath(kArchivoBaseDatos),
                    carpeta.filePath(kArchivoBaseDatos));
        FijarCarpetaPrograma(carpeta.path());
        AbrirBaseDatos();
        BaseDatos& bd = ConexionActual();
        Transaccion transaccion(bd);
        bd.Ejecutar(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelAct, SelCla) "
            "SELECT 1000 + i, 1 + i % 6, 'S' || i, 'SUMINISTRO ' || i, 'TABLETA', '500 MG', '1.50', 1, 1 "
            "FROM n",
            {kSuministrosBanco});
        bd.Ejecutar("UPDATE TblSeleccion SET SelCla = 0 WHERE SelId < 1000");
        bd.Ejecutar(
            "UPDATE TblEstablecimientos SET EstCla = CASE WHEN CAST(EstCod AS INTEGER) % 15 = 0 THEN 1 "
            "ELSE 0 END");
        transaccion.Confirmar();
    }
    QTemporaryDir carpeta;
};

void PrepararClasificaciones()
{
    static CarpetaClasificacionesBanco carpeta;
    AbrirBaseDatos();
}

const EntradaColumna* Entrada(const ClaseClasificacion& clase, const char* texto)
{
    return EntradaLista(ColumnasLista(QString::fromLatin1(clase.columnas)), QString::fromUtf8(texto));
}

// La carga de la ventana: la disposición de siete columnas y las filas de la lista.
void CargarClasificados(benchmark::State& estado, const ClaseClasificacion& clase, const BusquedaClasificados& busqueda)
{
    Grilla grilla;
    for (auto _ : estado) {
        VaciarGrilla(&grilla, false);
        IniciarGrilla(&grilla, 7, {"", "", "", "", "", "", ""});
        CargarGrilla(&grilla, SentenciaClasificados(clase, busqueda), 7, QString(), false);
    }
    estado.counters["filas"] = grilla.Filas() - 1;
}

// Argumento: 0 los primeros 50, 1 los marcados, 2 "ES/MU/CR" por una parte del nombre,
// 3 por municipio.
void BM_ListaEstablecimientos(benchmark::State& estado)
{
    PrepararClasificaciones();
    const ClaseClasificacion& clase = *ClaseClasificacionDeCodigo("AdmClaEst");
    BusquedaClasificados busqueda;
    switch (estado.range(0)) {
    case 1: busqueda.soloClasificados = true; break;
    case 2:
        busqueda.conBusqueda = true;
        busqueda.entrada = Entrada(clase, "ES/MU/CR");
        busqueda.partes = {QStringLiteral("MIENTO 2999"), QString(), QString()};
        break;
    case 3:
        busqueda.conBusqueda = true;
        busqueda.entrada = Entrada(clase, "Municipio");
        busqueda.texto = QStringLiteral("MUNICIPIO 150");
        break;
    default: break;
    }
    CargarClasificados(estado, clase, busqueda);
}
BENCHMARK(BM_ListaEstablecimientos)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Argumento: 0 los primeros 50, 1 los 2,000 marcados, 2 por nombre.
void BM_ListaSuministros(benchmark::State& estado)
{
    PrepararClasificaciones();
    const ClaseClasificacion& clase = *ClaseClasificacionDeCodigo("AdmClaSum");
    BusquedaClasificados busqueda;
    if (estado.range(0) == 1) busqueda.soloClasificados = true;
    if (estado.range(0) == 2) {
        busqueda.conBusqueda = true;
        busqueda.entrada = Entrada(clase, "Suministro");
        busqueda.partes = {QStringLiteral("SUMINISTRO 19"), QString(), QString()};
    }
    CargarClasificados(estado, clase, busqueda);
}
BENCHMARK(BM_ListaSuministros)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Guardar la clasificación de los 2,000 suministros marcados: cada vuelta la reescribe.
void BM_GuardarClasificacion(benchmark::State& estado)
{
    PrepararClasificaciones();
    const ClasificacionEditada editada{ClaseClasificacionDeCodigo("AdmModClaSum"), 1, false, QStringLiteral("BANCO"),
                                       QStringLiteral("BCO")};
    for (auto _ : estado) GuardarClasificacion(ConexionActual(), editada);
    estado.counters["miembros"] =
        ConexionActual().Valor("SELECT count(*) FROM TblClasificacion WHERE ClaId = 1").toInt();
}
BENCHMARK(BM_GuardarClasificacion)->Unit(benchmark::kMillisecond);

}  // namespace
