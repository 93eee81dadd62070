// Las eliminaciones de Administración a escala nacional. Sobre el libro de 1.000.000 de filas:
// la lista de documentos (< 100 ms) y la eliminación de una entrada de 200 líneas con sus
// lotes y su registro (< 100 ms). Sobre la base nacional (500 puntos, 12 meses, 2.000
// suministros): la eliminación del mes importado de un punto con sus doce tablas (< 200 ms),
// junto a sus solos borrados en una transacción ("SoloBorrados"), la vara de medida.
#include "EscritorioBanco.h"
#include "GeneradorDatos.h"

#include "admin/Eliminaciones.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Programa.h"
#include "shared/ValoresIngreso.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <string>

namespace {

const generador::ParametrosLibro kLibroEliminaciones;
constexpr int kLineasDocumentoEli = 200;
constexpr int kPuntoEli = 1;

// Una carpeta de programa con una copia de la base, que la prueba puede cambiar.
class CopiaEliminaciones {
public:
    explicit CopiaEliminaciones(const QString& origen)
    {
        FijarCarpetaPrograma(carpeta_.path());
        QFile::copy(QDir(origen).filePath(kArchivoBaseDatos), RutaBaseDatos());
        GestionActual = kLibroEliminaciones.anio;
        UsuarioActual = 1;
        AbrirBaseDatos();
    }
    ~CopiaEliminaciones()
    {
        CerrarBaseDatos();
        FijarCarpetaPrograma(QString());
    }

private:
    QTemporaryDir carpeta_;
    EscritorioBanco escritorio_;
};

// Los encabezados de los documentos del libro (el generador sólo deja el libro y los lotes).
void AgregarEncabezadosEli(BaseDatos& bd)
{
    Transaccion transaccion(bd);
    bd.EjecutarGuion(
        "INSERT INTO TblEntradas (EntId, ProId, RepId, EntDoc, ObsId) "
        "SELECT DISTINCT EntId, 0, 0, 'F-' || EntId, 0 FROM TblMovimiento WHERE EntId > 0;"
        "INSERT INTO TblPositivos (PosId, ProId, RepId, PosDoc, ObsId) "
        "SELECT DISTINCT PosId, 0, 0, 'A-' || PosId, 0 FROM TblMovimiento WHERE PosId > 0;"
        "INSERT INTO TblNegativos (NegId, RecId, RepId, ObsId) "
        "SELECT DISTINCT NegId, 0, 0, 0 FROM TblMovimiento WHERE NegId > 0;"
        "INSERT INTO TblSalidas (SalId, PunId, RepId, ObsId) "
        "SELECT DISTINCT SalId, 0, 0, 0 FROM TblMovimiento WHERE SalId > 0;");
    transaccion.Confirmar();
}

// Una entrada nueva de 200 suministros en diciembre (el mes sin IMMA), al final del libro.
int AgregarEntradaEli(BaseDatos& bd)
{
    Transaccion transaccion(bd);
    const int entrada = bd.Valor("SELECT max(EntId) FROM TblEntradas").toInt() + 1;
    const qint64 movimiento = bd.Valor("SELECT max(MovId) FROM TblMovimiento").toLongLong();
    bd.Ejecutar("INSERT INTO TblEntradas (EntId, ProId, RepId, EntDoc, ObsId) VALUES (?, 0, 0, 'NUEVA', 0)", {entrada});
    bd.Ejecutar(
        "WITH RECURSIVE s(sel) AS (SELECT 1 UNION ALL SELECT sel + 1 FROM s WHERE sel < ?) "
        "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, MovEnt, MovPos, "
        "MovSal, MovNeg, MovSdo, LotId, MovFch, UsuId) "
        "SELECT ? + sel, 10, sel, 1, 0, ?, 0, 0, 0, 10, 0, 0, 0, 10, (sel - 1) * ? + 1, ?, 1 FROM s",
        {kLineasDocumentoEli, movimiento, entrada, kLibroEliminaciones.lotesPorSuministro,
         QStringLiteral("%1-12-31").arg(kLibroEliminaciones.anio)});
    transaccion.Confirmar();
    return entrada;
}

void ListarDocumentosAlmacen(benchmark::State& estado)
{
    CopiaEliminaciones copia(generador::CarpetaLibro(kLibroEliminaciones));
    AgregarEncabezadosEli(ConexionActual());
    AgregarEntradaEli(ConexionActual());
    size_t documentos = 0;
    for (auto _ : estado) documentos = ListarMovimientos().size();
    estado.counters["documentos"] = double(documentos);
}
BENCHMARK(ListarDocumentosAlmacen)->Unit(benchmark::kMillisecond)->UseRealTime();

void EliminarEntrada200Lineas(benchmark::State& estado)
{
    CopiaEliminaciones copia(generador::CarpetaLibro(kLibroEliminaciones));
    AgregarEncabezadosEli(ConexionActual());
    for (auto _ : estado) {
        estado.PauseTiming();
        const int entrada = AgregarEntradaEli(ConexionActual());
        estado.ResumeTiming();
        if (!EliminarMovimiento({.entrada = entrada}).isEmpty()) {
            estado.SkipWithError("la entrada no se eliminó");
            break;
        }
    }
}
BENCHMARK(EliminarEntrada200Lineas)->Unit(benchmark::kMillisecond)->UseRealTime();

// Lo que la importación guardó del punto en diciembre, para devolverlo antes de cada vuelta.
const char* const kTablasMesEli[][2] = {
    {"TblIMM", "IMMId IN (SELECT IMMId FROM TblIMMs WHERE PunId = ?1 AND IMMNro = 12 AND IMMGes = ?2)"},
    {"TblIMMs", "PunId = ?1 AND IMMNro = 12 AND IMMGes = ?2"},
    {"TblIMMP", "IMMPId IN (SELECT IMMPId FROM TblIMMPs WHERE PunId = ?1 AND IMMPNro = 12 AND IMMPGes = ?2)"},
    {"TblIMMPs", "PunId = ?1 AND IMMPNro = 12 AND IMMPGes = ?2"},
    {"TblRAA", "RAAId IN (SELECT RAAId FROM TblRAAs WHERE PunId = ?1 AND RAANro = 12 AND RAAGes = ?2)"},
    {"TblRAAs", "PunId = ?1 AND RAANro = 12 AND RAAGes = ?2"},
    {"TblIFV", "IfvId IN (SELECT IfvId FROM TblIFVs WHERE PunId = ?1 AND IfvNro = 12 AND IfvGes = ?2)"},
    {"TblIFVs", "PunId = ?1 AND IfvNro = 12 AND IfvGes = ?2"},
};

// Las páginas que la base escribió desde la última pregunta. Cada una se cifra dos veces
// (en el diario y en el archivo): es lo que más pesa en cada borrado.
qint64 PaginasEscritasEli(BaseDatos& bd)
{
    int actual = 0;
    int maximo = 0;
    sqlite3_db_status(bd.Manejador(), SQLITE_DBSTATUS_CACHE_WRITE, &actual, &maximo, 1);
    return actual;
}

// Diciembre del punto 1 llegó en un archivo de consolidación y nada se armó sobre él. Se
// guarda aparte y se quita, para que cada vuelta lo devuelva una sola vez antes de borrarlo.
class MesImportadoEli {
public:
    MesImportadoEli() : copia_(generador::CarpetaNacional()), bd_(ConexionActual())
    {
        Transaccion preparacion(bd_);
        bd_.Ejecutar("UPDATE TblIMMs SET IMMTip = 'Archivo de Consolidación' WHERE IMMNro = 12 AND IMMGes = ?",
                     {kLibroEliminaciones.anio});
        bd_.EjecutarGuion("DELETE FROM TblIMMCs WHERE IMMCNro = 12; DELETE FROM TblRAACs WHERE RAACNro = 12;");
        bd_.Ejecutar("DELETE FROM TblCPTs WHERE PunId = ? AND CPTNro = 4", {kPuntoEli});
        preparacion.Confirmar();
        for (const auto& [tabla, condicion] : kTablasMesEli)
            bd_.Ejecutar("CREATE TEMP TABLE Res" + std::string(tabla) + " AS SELECT * FROM " + tabla + " WHERE " +
                             condicion,
                         {kPuntoEli, kLibroEliminaciones.anio});
        imm = bd_.Valor("SELECT IMMId FROM temp.ResTblIMMs").toInt();
        lineas = bd_.Valor("SELECT count(*) FROM temp.ResTblIMM").toInt();
        Quitar();
    }

    // Sólo los borrados de sus filas (las líneas antes que sus encabezados), en una transacción.
    void Quitar()
    {
        Transaccion transaccion(bd_);
        for (const auto& [tabla, condicion] : kTablasMesEli)
            bd_.Ejecutar("DELETE FROM " + std::string(tabla) + " WHERE " + condicion,
                         {kPuntoEli, kLibroEliminaciones.anio});
        transaccion.Confirmar();
    }

    void Devolver()
    {
        Transaccion transaccion(bd_);
        for (const auto& [tabla, condicion] : kTablasMesEli)
            bd_.Ejecutar("INSERT INTO main." + std::string(tabla) + " SELECT * FROM temp.Res" + tabla);
        transaccion.Confirmar();
    }

    int imm = 0;
    int lineas = 0;

private:
    CopiaEliminaciones copia_;
    BaseDatos& bd_;
};

// Cada vuelta devuelve el mes fuera del tiempo medido y lo borra; cuenta las páginas
// escritas por vuelta.
template <typename Borrar>
void MedirBorradoMesEli(benchmark::State& estado, MesImportadoEli& mes, Borrar borrar)
{
    BaseDatos& bd = ConexionActual();
    qint64 paginas = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        mes.Devolver();
        PaginasEscritasEli(bd);
        estado.ResumeTiming();
        if (!borrar()) {
            estado.SkipWithError("el mes no se eliminó");
            break;
        }
        paginas += PaginasEscritasEli(bd);
    }
    estado.counters["paginas"] = benchmark::Counter(double(paginas), benchmark::Counter::kAvgIterations);
}

void EliminarMesImportado(benchmark::State& estado)
{
    MesImportadoEli mes;
    MedirBorradoMesEli(estado, mes, [&mes] {
        return EliminarArchivo({mes.imm, 12, kPuntoEli, QStringLiteral("diciembre"), QStringLiteral("PUNTO")})
            .isEmpty();
    });
    estado.counters["lineas_imm"] = mes.lineas;
}
BENCHMARK(EliminarMesImportado)->Unit(benchmark::kMillisecond)->UseRealTime();

// La vara de medida del anterior: sólo los borrados de las filas del mes, sin rechazos,
// registro ni progreso. Las mismas filas no se quitan escribiendo menos páginas.
void EliminarMesImportadoSoloBorrados(benchmark::State& estado)
{
    MesImportadoEli mes;
    MedirBorradoMesEli(estado, mes, [&mes] {
        mes.Quitar();
        return true;
    });
}
BENCHMARK(EliminarMesImportadoSoloBorrados)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
