// La corrección de los lotes con saldo negativo sobre un libro de 1.000.000 de filas con
// 10.000 pares suministro-lote en negativo (< 2 s). Al lado, la vara cruda: la suma del
// saldo de cada par de todo el libro con el motor tal cual, que toda corrección tiene que leer.
#include "ConexionCruda.h"
#include "EscritorioBanco.h"
#include "GeneradorDatos.h"
#include "TamanoBanco.h"

#include "database/RepararLotesNegativos.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Programa.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace {

const generador::ParametrosLibro kLibroNegativos;

// La base generada con una salida de más en cada lote de cada suministro, que deja su
// saldo entre -1 y -3. Se arma una sola vez por corrida; cada medida corrige una copia.
QString BaseNegativa()
{
    static QTemporaryDir carpeta;
    static const QString ruta = [] {
        const QString ruta = carpeta.filePath(QStringLiteral("negativos.mdb"));
        QFile::copy(QDir(generador::CarpetaLibro(kLibroNegativos)).filePath(kArchivoBaseDatos), ruta);
        auto bd = BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos());
        Transaccion transaccion(*bd);
        std::vector<std::array<qint64, 3>> pares;
        {
            Consulta saldos(*bd,
                            "SELECT a.SelId AS Sel, a.LotId AS Lot, sum(ifnull(a.MovEnt, 0) + ifnull(a.MovPos, 0) - "
                            "ifnull(a.MovSal, 0) - ifnull(a.MovNeg, 0)) AS Sdo FROM TblMovimiento AS a "
                            "WHERE a.SelId > 0 AND a.LotId > 0 GROUP BY a.SelId, a.LotId");
            while (saldos.Siguiente()) pares.push_back({saldos.Largo("Sel"), saldos.Largo("Lot"), saldos.Largo("Sdo")});
        }
        qint64 movimiento = bd->Valor("SELECT max(MovId) FROM TblMovimiento").toLongLong();
        Consulta salida(*bd,
                        "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, "
                        "MovEnt, MovPos, MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) "
                        "VALUES (?, 30, ?, 1, 0, 0, 0, 0, 0, 0, 0, ?, 0, 0, '1.00', '0', ?, 0, '2021-12-31', 1)");
        for (const auto& [sel, lote, saldo] : pares) {
            salida.Enlazar({++movimiento, sel, saldo + 1 + movimiento % 3, lote});
            salida.Ejecutar();
        }
        transaccion.Confirmar();
        std::fprintf(stderr, "%zu pares en negativo\n", pares.size());
        return ruta;
    }();
    return ruta;
}

void CorregirLotesNegativosLibro(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    QTemporaryDir programa;
    FijarCarpetaPrograma(programa.path());
    size_t corregidos = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        CerrarBaseDatos();
        QFile::remove(RutaBaseDatos());
        QFile::copy(BaseNegativa(), RutaBaseDatos());
        AbrirBaseDatos();
        estado.ResumeTiming();
        auto lotes = CargarLotesNegativos(ConexionActual());
        CorregirLotesNegativos(ConexionActual(), lotes, 1);
        corregidos = lotes.size();
    }
    CerrarBaseDatos();
    estado.counters["lotes"] = double(corregidos);
}
BENCHMARK(CorregirLotesNegativosLibro)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(3));

void SaldosParesCrudo(benchmark::State& estado)
{
    ConexionCruda cruda(BaseNegativa());
    int filas = 0;
    for (auto _ : estado)
        filas = cruda.Leer(
            "SELECT a.SelId, a.LotId, sum(ifnull(a.MovEnt, 0) + ifnull(a.MovPos, 0) - ifnull(a.MovSal, 0) - "
            "ifnull(a.MovNeg, 0)) FROM TblMovimiento AS a WHERE a.SelId > 0 GROUP BY a.SelId, a.LotId "
            "HAVING sum(ifnull(a.MovEnt, 0) + ifnull(a.MovPos, 0) - ifnull(a.MovSal, 0) - ifnull(a.MovNeg, 0)) < 0");
    estado.counters["lotes"] = filas;
}
BENCHMARK(SaldosParesCrudo)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(3));

}  // namespace
