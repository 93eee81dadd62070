// La corrección de lotes y programas sobre el libro de 1.000.000 de filas y 10.000 lotes: la
// lista de lotes al abrirse (en frío y otra vez) y con una búsqueda (< 50 ms) y la
// inactivación de un programa con el saldo en 0 en cada suministro, con el borrado de sus
// IMMA por programa (< 200 ms).
#include "EscritorioBanco.h"
#include "GeneradorDatos.h"
#include "TamanoBanco.h"

#include "admin/ListaLotes.h"
#include "admin/Modificaciones.h"
#include "database/ActualizarEsquema.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/FamiliaListas.h"
#include "shared/Programa.h"
#include "shared/SentenciaLista.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

namespace {

const generador::ParametrosLibro kLibroModificacion;
constexpr int kProgramaInactivado = 1;

// El libro con una fila más por suministro del programa que deja su saldo en 0.
QString BaseProgramaSinSaldo()
{
    static QTemporaryDir carpeta;
    static const QString ruta = [] {
        const QString ruta = carpeta.filePath(QStringLiteral("modificacion.mdb"));
        QFile::copy(QDir(generador::CarpetaLibro(kLibroModificacion)).filePath(kArchivoBaseDatos), ruta);
        auto bd = BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos());
        IgualarIndicesVersion12(*bd, QStringLiteral("TblLotes"));
        Transaccion transaccion(*bd);
        std::vector<std::pair<qint64, qint64>> saldos;
        {
            Consulta
                suma(*bd,
                     "SELECT a.SelId AS Sel, sum(ifnull(a.MovEnt, 0) + ifnull(a.MovPos, 0) - ifnull(a.MovSal, 0) - "
                     "ifnull(a.MovNeg, 0)) AS Sdo FROM TblMovimiento AS a WHERE a.PrgId = ? GROUP BY a.SelId",
                     {kProgramaInactivado});
            while (suma.Siguiente()) saldos.emplace_back(suma.Largo("Sel"), suma.Largo("Sdo"));
        }
        qint64 movimiento = bd->Valor("SELECT max(MovId) FROM TblMovimiento").toLongLong();
        Consulta salida(*bd,
                        "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, LotId, MovEnt, MovPos, MovSal, "
                        "MovNeg, MovFch) VALUES (?, 30, ?, 2, ?, 0, 0, 0, ?, 0, '2021-12-31')");
        for (const auto& [sel, saldo] : saldos) {
            salida.Enlazar({++movimiento, sel, kProgramaInactivado, saldo});
            salida.Ejecutar();
        }
        transaccion.Confirmar();
        return ruta;
    }();
    return ruta;
}

int LeerLista(const SentenciaLista& sentencia)
{
    LecturaLista lectura(ConexionActual(), sentencia);
    int filas = 0;
    while (lectura.Siguiente()) ++filas;
    return filas;
}

class LibroAbierto {
public:
    LibroAbierto()
    {
        FijarCarpetaPrograma(programa_.path());
        QFile::copy(BaseProgramaSinSaldo(), RutaBaseDatos());
        AbrirBaseDatos();
    }
    ~LibroAbierto() { CerrarBaseDatos(); }

private:
    EscritorioBanco escritorio_;
    QTemporaryDir programa_;
};

// Con la conexión recién abierta: cada lote busca su suministro en el índice del libro y
// las páginas se leen y descifran por primera vez.
void ListaLotesAbrirEnFrio(benchmark::State& estado)
{
    LibroAbierto libro;
    int filas = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        CerrarBaseDatos();
        AbrirBaseDatos();
        estado.ResumeTiming();
        filas = LeerLista(SentenciaListaLotes({}));
    }
    estado.counters["filas"] = filas;
}
BENCHMARK(ListaLotesAbrirEnFrio)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

// Abrir la lista otra vez en la misma sesión.
void ListaLotesAbrir(benchmark::State& estado)
{
    LibroAbierto libro;
    LeerLista(SentenciaListaLotes({}));
    int filas = 0;
    for (auto _ : estado) filas = LeerLista(SentenciaListaLotes({}));
    estado.counters["filas"] = filas;
}
BENCHMARK(ListaLotesAbrir)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

void ListaLotesBuscarSuministro(benchmark::State& estado)
{
    LibroAbierto libro;
    BusquedaLotes busqueda;
    busqueda.buscar = true;
    busqueda.entrada = EntradaLista(ColumnasLista(QStringLiteral("FrmOtrLisLot")), QStringLiteral("Suministro"));
    busqueda.partes = {QStringLiteral("SUMINISTRO 1"), QString(), QString()};
    int filas = 0;
    for (auto _ : estado) filas = LeerLista(SentenciaListaLotes(busqueda));
    estado.counters["filas"] = filas;
}
BENCHMARK(ListaLotesBuscarSuministro)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

void ListaLotesBuscarVencimiento(benchmark::State& estado)
{
    LibroAbierto libro;
    BusquedaLotes busqueda;
    busqueda.buscar = true;
    busqueda.entrada =
        EntradaLista(ColumnasLista(QStringLiteral("FrmOtrLisLot")), QStringLiteral("Fecha de Vencimiento"));
    busqueda.partes = {QString(), QStringLiteral("12"), QStringLiteral("2023")};
    int filas = 0;
    for (auto _ : estado) filas = LeerLista(SentenciaListaLotes(busqueda));
    estado.counters["filas"] = filas;
}
BENCHMARK(ListaLotesBuscarVencimiento)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

void InactivarPrograma(benchmark::State& estado)
{
    LibroAbierto libro;
    FilasModificacion filas;
    for (const char* texto : {"PROGRAMA 1", "PRG1"}) filas.push_back({{}, "0", texto, Componente::Texto, {}, true});
    filas.push_back({{}, "0", kTextoInactivo, Componente::Combo, {}, true});
    bool guardado = false;
    for (auto _ : estado)
        guardado = GuardarRegistroModificacion(QStringLiteral("AdmModPrg"), kProgramaInactivado, filas) ==
                   ResultadoModificacion::Guardado;
    estado.counters["guardado"] = guardado;
}
BENCHMARK(InactivarPrograma)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(3));

}  // namespace
