// Quitar un programa de salud de la selección en una institución grande: un libro de
// 1.000.000 de movimientos, 100.000 de ellos del programa (cada suministro en 0), su
// catálogo de la fuente P con sus relaciones y doce IMMA por programa.
// Meta: las revisiones (consolidación, saldo, prestaciones) y la cascada por debajo de 300 ms.
#include "database/CrearBaseDatos.h"
#include "selection/Prestaciones.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Programa.h"
#include "shared/ValoresIngreso.h"

#include "TamanoBanco.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kMovimientos = 1000000;
constexpr int kDelPrograma = 100000;
constexpr int kSuministros = 2000;
constexpr int kPrograma = 101;
constexpr int kPrestacionesPrograma = 300;
constexpr int kInformes = 12;
constexpr int kLineasInforme = 500;

// Returns the open connection to a ledger that is built once per process: the static flag lets the
// first call fill it inside a single transaction, and later calls go straight to opening it. The
// folder is static as well, because QTemporaryDir deletes its directory when destroyed and the
// base has to last through the rounds.
BaseDatos& Base()
{
    static QTemporaryDir carpeta;
    static bool lista = false;
    if (!lista) {
        FijarCarpetaPrograma(carpeta.path());
        CrearBaseDatos(QDir(carpeta.path()).filePath(kArchivoBaseDatos));
        AbrirBaseDatos();
        BaseDatos& bd = ConexionActual();
        Transaccion transaccion(bd);
        Consulta movimiento(bd,
                            "INSERT INTO TblMovimiento (MovId, SelId, FinId, PrgId, MovEnt, MovPos, MovSal, MovNeg, "
                            "MovFch) VALUES (?, ?, ?, ?, ?, 0, ?, 0, '2024-01-01')");
        for (int i = 1; i <= Tamano(kMovimientos, 20'000); ++i) {
            // Uno de cada diez es del programa: entradas y salidas por pares, cada suministro en 0.
            const bool delPrograma = i % 10 == 0;
            // Program rows come in pairs: i = 20 gives par 1 and an entry of 7 on supply 2, and i
            // = 30 gives par 1 again with the exit of 7. Row 10 is an exit on supply 1 with no
            // entry before it; with 1,000,000 rows the last one closes it, since par 50,000 %
            // 2,000 = 0 is supply 1 again, this time as an entry.
            const int par = i / 20;
            const bool entrada = (i / 10) % 2 == 0;
            // Rows outside the program get source 1 or 3, never 2, because integer division turns
            // i % 3 / 2 * 2 into 0, 0 and 2 for remainders 0, 1 and 2. So i = 1 is source 1 with
            // program 102, i = 2 is source 3 with none, and i = 3 is source 1 with none.
            movimiento.Enlazar({i, 1 + par % kSuministros, delPrograma ? 2 : 1 + i % 3 / 2 * 2,
                                delPrograma ? kPrograma : (i % 3 == 1 ? 102 : 0), entrada ? 7 : 0, entrada ? 0 : 7});
            movimiento.Ejecutar();
        }
        bd.Ejecutar(
            "INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (?, 'MALARIA', 'MAL', 3, 1)",
            {kPrograma});
        transaccion.Confirmar();
        lista = true;
    }
    AbrirBaseDatos();
    return ConexionActual();
}

// Lo que la quita borra, otra vez en su lugar.
void Reponer(BaseDatos& bd)
{
    // Runs before each round, the first included, and inserts without deleting anything, so it
    // relies on the previous round having removed these same rows. The report ids are fixed at 1
    // to 12 and would otherwise be repeated.
    Transaccion transaccion(bd);
    bd.Ejecutar("UPDATE TblProgramas SET PrgAct = 1 WHERE PrgId = ?", {kPrograma});
    bd.Ejecutar(
        "INSERT INTO TblActualizaciones (ActId, ActNom, ActFch, ActAct) VALUES (?, 'P', '2024-01-01', "
        "'2024-01-01')",
        {kPrograma});
    Consulta prestacion(bd,
                        "INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, PreCos, GruCod, TipCod, NivCod) "
                        "VALUES (?, 2, ?, 'PRESTACION', '1', 1, 1, 1)");
    Consulta relMed(bd, "INSERT INTO TblRelPreMed (PreCod, MedCod, FinId, PrgId) VALUES (?, 'M', 2, ?)");
    Consulta relIns(bd, "INSERT INTO TblRelPreIns (PreCod, InsCod, FinId, PrgId) VALUES (?, 'I', 2, ?)");
    for (int i = 1; i <= kPrestacionesPrograma; ++i) {
        const QString codigo = QStringLiteral("P%1").arg(i);
        // One loop can serve the three inserts because their placeholders have the same order:
        // code, then program.
        for (Consulta* consulta : {&prestacion, &relMed, &relIns}) {
            consulta->Enlazar({codigo, kPrograma});
            consulta->Ejecutar();
        }
    }
    Consulta encabezado(bd, "INSERT INTO TblIMMAPs (IMMAPId, PrgId, IMMAPNro, IMMAPMes) VALUES (?, ?, ?, 'MES')");
    Consulta linea(bd, "INSERT INTO TblIMMAP (IMMAPId, SelId) VALUES (?, ?)");
    for (int informe = 1; informe <= kInformes; ++informe) {
        encabezado.Enlazar({informe, kPrograma, informe});
        encabezado.Ejecutar();
        for (int selId = 1; selId <= kLineasInforme; ++selId) {
            linea.Enlazar({informe, selId});
            linea.Ejecutar();
        }
    }
    transaccion.Confirmar();
}

void QuitarProgramaGrande(benchmark::State& estado)
{
    BaseDatos& bd = Base();
    OpcionesConfiguracion[3] = 1;
    for (auto _ : estado) {
        estado.PauseTiming();
        Reponer(bd);
        estado.ResumeTiming();
        // The checks are timed together with the removal. SkipWithError does not leave a range-for
        // loop by itself, hence the break.
        if (RevisarQuitaPrograma(bd, kPrograma) != BloqueoPrograma::Ninguno) {
            estado.SkipWithError("el programa quedó bloqueado");
            break;
        }
        QuitarPrograma(bd, kPrograma);
    }
}
// The number of rounds is fixed because the library, left to choose, looks only at measured time
// and would not count the cost of refilling the tables in each round.
BENCHMARK(QuitarProgramaGrande)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(10));

}  // namespace
