// El archivo de distribución de 2.000 líneas: su escritura desde la distribución guardada
// (< 500 ms) y, en la institución que lo recibe, su lectura con la copia privada, las
// comprobaciones y el atado a una selección de 2.000 suministros (< 500 ms).
#include "EscritorioBanco.h"

#include "database/CrearBaseDatos.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Programa.h"
#include "warehouse/ArchivoDistribucion.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// kLineas must not exceed kSuministros: the movements are inserted inside the supply loop, so any
// line beyond the last supply would never be created.
constexpr int kSuministros = 2000;
constexpr int kLineas = 2000;
constexpr int kDistribucion = 1;

// Una base con 2.000 suministros (un tercio no esenciales, que se atan por nombre) y una
// distribución de 2.000 líneas, una por suministro, al punto "20102".
QString CarpetaBanco()
{
    static QTemporaryDir carpeta;
    // The lambda runs on the first call alone; later calls skip it and just return the path, so
    // both benchmarks share one database. The static folder lives until the process ends.
    static const bool lista = [] {
        // The folder has to be set first, because RutaBaseDatos() takes no argument and depends on
        // it.
        FijarCarpetaPrograma(carpeta.path());
        CrearBaseDatos(RutaBaseDatos());
        AbrirBaseDatos();
        BaseDatos& bd = ConexionActual();
        // One transaction spans the whole load, so the thousands of inserts below share a single
        // commit instead of paying for one each.
        Transaccion transaccion(bd);
        // This code matches the PunCod of the point below and the code LeerYAtarArchivo passes
        // when reading the file; change all three together.
        bd.Ejecutar("UPDATE TblAdministrativos SET AdmCod = '20102'");
        bd.Ejecutar("INSERT INTO TblFinanciamiento (FinId, FinNom, FinSgs) VALUES (1, 'SUS', 'SUS')");
        bd.Ejecutar(
            "INSERT INTO TblPuntos (PunId, PunTip, PunCod, PunNom, PunCla, PunSts, PunAct) "
            "VALUES (1, 1, '20102', 'PUNTO', 'C.S.', 1, 1)");
        bd.Ejecutar("INSERT INTO TblSalidas (SalId, PunId, RepId, ObsId) VALUES (?, 1, 1, 0)", {kDistribucion});
        Consulta suministro(bd,
                            "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, "
                            "SelPor, SelSal, SelDis, SelCla, SelAct) VALUES (?, ?, ?, ?, 'TABLETA', ?, ?, 10, 0, 0, "
                            "0, 1)");
        Consulta lote(bd,
                      "INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotAct, LotGen, LotNac) "
                      "VALUES (?, ?, '2028-06-30', '1.25', 1, 1, 0)");
        Consulta fila(bd,
                      "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, "
                      "MovEnt, MovPos, MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) "
                      "VALUES (?, 30, ?, 1, 0, 0, 0, ?, 0, 0, 0, ?, 0, 0, '1.25', '1.00', ?, 0, '2026-03-05', 0)");
        for (int i = 1; i <= kSuministros; ++i) {
            // For i = 7 this binds type 2, code S00007, SUMINISTRO 7 and 7 mg. The types cycle
            // from 1 to 6.
            suministro.Enlazar({i, 1 + (i % 6), QStringLiteral("S%1").arg(i, 5, 10, QLatin1Char('0')),
                                QStringLiteral("SUMINISTRO %1").arg(i), QStringLiteral("%1 mg").arg(i), "1.00"});
            suministro.Ejecutar();
            lote.Enlazar({i, QStringLiteral("L-%1").arg(i)});
            lote.Ejecutar();
            if (i <= kLineas) {
                // Movement, supply and lot share the number i. The outgoing quantity runs from 10
                // to 59: i = 49 gives 59 and i = 50 gives 10 again.
                fila.Enlazar({i, i, kDistribucion, 10 + i % 50, i});
                fila.Ejecutar();
            }
        }
        transaccion.Confirmar();
        return true;
    }();
    (void)lista;
    return carpeta.path();
}

void EscribirArchivo(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    // Set again here because CarpetaBanco() sets the program folder just once, during the load.
    FijarCarpetaPrograma(CarpetaBanco());
    const QString ruta = QDir(CarpetaBanco()).filePath(QStringLiteral("escrito.dis"));
    int lineas = 0;
    for (auto _ : estado) {
        AbrirBaseDatos();
        const DatosDistribucion datos = LeerDatosDistribucion(kDistribucion);
        // SkipWithError does not leave the body: the rest of this round still runs, and then the
        // loop ends.
        if (!EscribirArchivoDistribucion(ruta, datos)) estado.SkipWithError("no se escribió");
        lineas = int(datos.lineas.size());
    }
    estado.counters["lineas"] = lineas;
}
BENCHMARK(EscribirArchivo)->Unit(benchmark::kMillisecond);

void LeerYAtarArchivo(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    FijarCarpetaPrograma(CarpetaBanco());
    const QString ruta = QDir(CarpetaBanco()).filePath(QStringLiteral("leido.dis"));
    // Prepared outside the timed loop, under its own name, so this benchmark does not need
    // EscribirArchivo to have run. Later calls reuse the file.
    if (!QFile::exists(ruta)) {
        AbrirBaseDatos();
        EscribirArchivoDistribucion(ruta, LeerDatosDistribucion(kDistribucion));
    }
    int atadas = 0;
    for (auto _ : estado) {
        // Declared inside the loop so each round starts with an empty structure.
        DatosDistribucion datos;
        if (!LeerArchivoDistribucion(ruta, QStringLiteral("20102"), datos)) estado.SkipWithError("rechazado");
        AbrirBaseDatos();
        atadas = int(AtarLineasDistribucion(ConexionActual(), datos.lineas).filas.size());
    }
    // Reports the rows bound in the last round.
    estado.counters["atadas"] = atadas;
}
BENCHMARK(LeerYAtarArchivo)->Unit(benchmark::kMillisecond);

}  // namespace
