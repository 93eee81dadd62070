// La selección de prestaciones a escala nacional: un catálogo de 5.000 prestaciones de la
// fuente S con 20.000 relaciones a medicamentos e insumos y 1.000 prestaciones elegidas.
// Metas: la primera carga de las dos listas por debajo de 30 ms, una búsqueda por debajo de
// 50 ms, agregar una prestación con 30 relacionados por debajo de 30 ms.
#include "database/CrearBaseDatos.h"
#include "platform/widgets/Grilla.h"
#include "selection/Prestaciones.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Conteos.h"
#include "shared/FamiliaListas.h"
#include "shared/Programa.h"
#include "shared/ValoresEtapa.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"

#include "TamanoBanco.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// These sizes are tied together: the first 200 prestaciones use 200 * 30 = 6,000 relations, which
// leaves 14,000 to spread over the other 4,800.
constexpr int kPrestaciones = 5000;
constexpr int kElegidas = 1000;
constexpr int kConRelacionados = 200;  // las primeras, con 18 medicamentos y 12 insumos propios
constexpr int kRelaciones = 20000;

// Pads the number to five digits, so 7 with prefix P becomes P00007 and the codes sort as text in
// numeric order.
QString Codigo(const char* prefijo, int i)
{
    return QStringLiteral("%1%2").arg(prefijo).arg(i, 5, 10, QLatin1Char('0'));
}

BaseDatos& Base()
{
    // Static, so the folder and its database last until the process ends and all the benchmarks
    // here share the same data, including what one of them writes.
    static QTemporaryDir carpeta;
    static bool lista = false;
    if (!lista) {
        // AbrirBaseDatos takes no path, so the program folder has to be set before it is called.
        FijarCarpetaPrograma(carpeta.path());
        CrearBaseDatos(QDir(carpeta.path()).filePath(kArchivoBaseDatos));
        AbrirBaseDatos();
        BaseDatos& bd = ConexionActual();
        // One transaction covers the whole seeding; otherwise SQLite would commit each of these
        // tens of thousands of inserts separately.
        Transaccion transaccion(bd);
        for (int i = 1; i <= 20; ++i)
            bd.Ejecutar("INSERT INTO TblGrupos (GruCod, GruNom, GruSgs) VALUES (?, ?, 'G')",
                        {i, QStringLiteral("GRUPO %1").arg(i)});
        for (int i = 1; i <= 5; ++i)
            bd.Ejecutar("INSERT INTO TblTipos (TipCod, TipNom, TipSgs) VALUES (?, ?, 'T')",
                        {i, QStringLiteral("TIPO %1").arg(i)});
        // The letters A to D come from the index, so level 2 is B, the one the level search asks
        // for.
        for (int i = 1; i <= 4; ++i)
            bd.Ejecutar("INSERT INTO TblNiveles (NivCod, NivNom, NivSgs) VALUES (?, 'NIVEL', ?)",
                        {i, QString(QChar('A' + i - 1))});
        {
            Consulta prestacion(bd,
                                "INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, PreCos, GruCod, TipCod, "
                                "NivCod) VALUES (?, 1, 0, ?, '0', ?, ?, ?)");
            for (int i = 1; i <= kPrestaciones; ++i) {
                // Names repeat every 997 rows: 1, 998 and 1995 are all PRESTACION 0001. Group,
                // type and level come from remainders of i, so GRUPO 7 holds the rows where i % 20
                // is 6, which is 5,000 / 20 = 250.
                prestacion.Enlazar({Codigo("P", i),
                                    QStringLiteral("PRESTACION %1").arg(i % 997, 4, 10, QLatin1Char('0')), 1 + i % 20,
                                    1 + i % 5, 1 + i % 4});
                prestacion.Ejecutar();
            }
            Consulta elegida(bd,
                             "INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreCla, PreAct) "
                             "VALUES (?, ?, 'ELEGIDA', 1, 0, 0, 1)");
            for (int i = 1; i <= kElegidas; ++i) {
                // Chosen from the end of the catalogue, P05000 down to P04001, so the first 200,
                // the ones with their own relations, stay unchosen for AgregarConRelacionados.
                elegida.Enlazar({i, Codigo("P", kPrestaciones - i + 1)});
                elegida.Ejecutar();
            }
        }
        Consulta
            medicamento(bd,
                        "INSERT INTO TblMedicamentos (MedCod, MedNom, MedFof, MedCon) VALUES (?, 'MED', 'TAB', '1')");
        Consulta insumo(bd, "INSERT INTO TblInsumos (InsCod, InsNom, InsFof, InsCon) VALUES (?, 'INS', 'U', '1')");
        Consulta relMed(bd, "INSERT INTO TblRelPreMed (PreCod, MedCod, FinId, PrgId) VALUES (?, ?, 1, 0)");
        Consulta relIns(bd, "INSERT INTO TblRelPreIns (PreCod, InsCod, FinId, PrgId) VALUES (?, ?, 1, 0)");
        int relaciones = 0;
        for (int p = 1; p <= kConRelacionados; ++p) {
            for (int k = 0; k < 18; ++k) {
                // Each prestación gets its own block of 18 codes: p = 2 takes M00019 to M00036.
                // Supplies do the same in blocks of 12, so nothing is shared among the first 200.
                const QString med = Codigo("M", (p - 1) * 18 + k + 1);
                medicamento.Enlazar({med});
                medicamento.Ejecutar();
                relMed.Enlazar({Codigo("P", p), med});
                relMed.Ejecutar();
            }
            for (int k = 0; k < 12; ++k) {
                const QString ins = Codigo("I", (p - 1) * 12 + k + 1);
                insumo.Enlazar({ins});
                insumo.Ejecutar();
                relIns.Enlazar({Codigo("P", p), ins});
                relIns.Ejecutar();
            }
            relaciones += 30;
        }
        // El resto, repartidas entre las demás prestaciones hacia los mismos códigos.
        for (int i = 0; relaciones < kRelaciones; ++i, ++relaciones) {
            const QString prestacion = Codigo("P", kConRelacionados + 1 + i % (kPrestaciones - kConRelacionados));
            // The same i % 3 test picks the statement and the code, and both must agree. The
            // moduli 2400 and 3600 are 200 * 12 and 200 * 18, the codes created above; change them
            // if those counts change.
            Consulta& rel = i % 3 == 0 ? relIns : relMed;
            rel.Enlazar({prestacion, i % 3 == 0 ? Codigo("I", 1 + i % 2400) : Codigo("M", 1 + i % 3600)});
            rel.Ejecutar();
        }
        transaccion.Confirmar();
        EtapaActual = 6;
        // Set only after the commit, so later calls skip the seeding and just open the database.
        lista = true;
    }
    AbrirBaseDatos();
    return ConexionActual();
}

void Cargar(Grilla& grilla, const SentenciaLista& sentencia, int campos)
{
    // Emptying comes first because the benchmarks reuse one grid across iterations; rows must not
    // pile up from one load to the next.
    VaciarGrilla(&grilla, true);
    IniciarGrilla(&grilla, campos, {});
    CargarGrilla(&grilla, sentencia.sql.toStdString(), sentencia.valores, campos, QString(), false);
}

// "&Nuevo" de la fuente S: los primeros 50 de cada lista y la cuenta.
void PrimeraCarga(benchmark::State& estado)
{
    // Called before the timed loop so that seeding does not count in the measurement.
    Base();
    Grilla catalogo;
    Grilla seleccion;
    for (auto _ : estado) {
        Cargar(catalogo, SentenciaCatalogoPrestaciones(1, 0, {}), 5);
        Cargar(seleccion, SentenciaSeleccionPrestaciones(1, 0, {}), 6);
        benchmark::DoNotOptimize(ContarPrestaciones(false, 1, 0));
    }
    estado.counters["filas_catalogo"] = catalogo.Filas() - 1;
    estado.counters["filas_seleccion"] = seleccion.Filas() - 1;
}
BENCHMARK(PrimeraCarga)->Unit(benchmark::kMillisecond);

// Búsquedas del catálogo: por nombre (0, "PRESTACION 01": unas 550 filas), por grupo con
// las otras dos cajas vacías (1, 250 filas), por nivel entero (2, 1.250 filas); y la
// selección entera por nombre (3).
void Busqueda(benchmark::State& estado)
{
    Base();
    const ColumnasBusqueda& columnas = ColumnasLista(QStringLiteral("Prestaciones"));
    BusquedaPrestaciones busqueda;
    busqueda.buscar = true;
    // Only case 2 searches by level, through texto; the others search by prestación, through
    // partes. Case 3 fills in neither, so it runs the selection search with empty boxes.
    busqueda.entrada =
        EntradaLista(columnas, estado.range(0) == 2 ? QStringLiteral("Nivel") : QStringLiteral("Prestación"));
    if (estado.range(0) == 0) busqueda.partes[0] = QStringLiteral("PRESTACION 01");
    if (estado.range(0) == 1) busqueda.partes[1] = QStringLiteral("GRUPO 7");
    if (estado.range(0) == 2) busqueda.texto = QStringLiteral("B");
    Grilla grilla;
    for (auto _ : estado) {
        if (estado.range(0) == 3) Cargar(grilla, SentenciaSeleccionPrestaciones(1, 0, busqueda), 6);
        else Cargar(grilla, SentenciaCatalogoPrestaciones(1, 0, busqueda), 5);
    }
    estado.counters["filas"] = grilla.Filas() - 1;
}
BENCHMARK(Busqueda)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Una prestación nueva con 30 relacionados que aún no están en la lista de suministros.
void AgregarConRelacionados(benchmark::State& estado)
{
    BaseDatos& bd = Base();
    int vuelta = 0;
    for (auto _ : estado) {
        // Starts at P00001 and moves on each turn, since a prestación already added would not
        // bring 30 new items. Past P00200 there are no blocks of 30.
        const PrestacionAgregada agregada =
            AgregarPrestacionSeleccion(bd, 1, 0, Codigo("P", ++vuelta), QStringLiteral("PRESTACION"));
        if (agregada.medicamentos.value_or(0) + agregada.insumos.value_or(0) != 30)
            estado.SkipWithError("No agregó los 30 relacionados.");
    }
}
// The fixed iteration count avoids the library's trial runs, which would restart vuelta at 0 over
// the same database. Being registered last, it adds its rows after the other benchmarks have
// counted the selection.
BENCHMARK(AgregarConRelacionados)->Iterations(Vueltas(kConRelacionados))->Unit(benchmark::kMillisecond);

}  // namespace
