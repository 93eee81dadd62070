/*
 * Tests the movement cube from the ledger query up to the finished table. The fixture reads
 * records with LeerCuboMovimientos, and the same call feeds ArmarCuboMovimientos, whose ModeloCubo
 * is then checked by its cells, merged ranges and field order. The figures carry through: the 150,
 * 10 and 40 units read for class 1 come back as the 160 and 200 of the totals. Titles, number
 * formats and the empty cube are tested without a database.
 */
#include "ApoyoCuboMovimientos.h"
#include "ApoyoInformeAlmacen.h"

#include "warehouse/CuboMovimientos.h"

#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

namespace {

// Flattens the records into text so that one comparison covers their fields, their number and
// their order.
class CuboMovimientosLibro : public LibroCuboMovimientos<LibroAlmacen> {
protected:
    // Cada registro como "suministro|año|trimestre|mes|costo|cantidad|total".
    QStringList Leer(const PedidoCuboMovimientos& pedido)
    {
        QStringList filas;
        for (const RegistroCuboMovimientos& r : LeerCuboMovimientos(bd(), pedido))
            filas << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                         .arg(r.suministro)
                         .arg(r.anio)
                         .arg(r.trimestre)
                         .arg(r.mes)
                         .arg(r.costo)
                         .arg(r.cantidad)
                         .arg(r.total);
        return filas;
    }
};

// The expected rows are in reading order, so a row that is right but out of place also fails.
struct CasoPedidoCubo {
    const char* nombre;
    PedidoCuboMovimientos pedido;
    QStringList filas;
};

TEST_F(CuboMovimientosLibro, CadaClaseSumaSuCantidadPorMesYCostoConSusFiltros)
{
    const QString s1 = "SUMINISTRO S-1, TAB, 1 mg";
    const QString s2 = "SUMINISTRO S-2, TAB, 1 mg";
    // A field left out of the request does not filter: class 1 alone brings both sources and both
    // years. The S-1 rows come before S-2 although S-2 is from 2025, so the supply orders before
    // the year. The last number is cost by quantity, as in 2.50 x 150 = 375.
    const CasoPedidoCubo casos[] = {
        {"entradas de todas las fuentes y años",
         {.clase = 1},
         {s1 + "|2026|1|1|2.50|150|375", s1 + "|2026|1|2|3.00|10|30", s2 + "|2025|4|11|1.00|40|40"}},
        {"las entradas no miran el tipo",
         {.clase = 1, .tipo = 28, .fuente = 1},
         {s1 + "|2026|1|1|2.50|150|375", s1 + "|2026|1|2|3.00|10|30"}},
        {"segunda fuente con su programa", {.clase = 1, .fuente = 2, .programa = 1}, {s2 + "|2025|4|11|1.00|40|40"}},
        {"segunda fuente con otro programa", {.clase = 1, .fuente = 2, .programa = 2}, {}},
        {"ajustes positivos de todos los tipos",
         {.clase = 2},
         {s1 + "|2026|2|4|2.50|5|12.5", s2 + "|2026|3|7|1.00|7|7"}},
        {"ajustes positivos de un tipo", {.clase = 2, .tipo = 28}, {s2 + "|2026|3|7|1.00|7|7"}},
        {"tercera fuente", {.clase = 2, .fuente = 3}, {s2 + "|2026|3|7|1.00|7|7"}},
        {"distribuciones", {.clase = 3}, {s1 + "|2026|1|1|2.50|30|75"}},
        {"ajustes negativos", {.clase = 4, .tipo = 44}, {s2 + "|2026|1|3|1.00|2|2"}},
    };
    for (const CasoPedidoCubo& caso : casos) {
        // All the cases share one test, so the trace tells which one failed.
        SCOPED_TRACE(caso.nombre);
        EXPECT_EQ(Leer(caso.pedido), caso.filas);
    }
}

TEST_F(CuboMovimientosLibro, LaClasificacionTomaLasMarcasYOtraClaseSeRechaza)
{
    // The mark has to be in the table before the read, since the filter takes it from there.
    // Marking 22 leaves only the S-2 row out of the three that class 1 gives.
    EscribirBase(bd(), "UPDATE TblSeleccion SET SelCla = 1 WHERE SelId = 22");
    EXPECT_EQ(Leer({.clase = 1, .clasificada = true}), QStringList{"SUMINISTRO S-2, TAB, 1 mg|2025|4|11|1.00|40|40"});
    // The classes used above are 1 to 4, so 0 and 5 are the nearest values outside. The exception
    // comes while the statement is being built, before any database is involved.
    for (int clase : {0, 5}) EXPECT_THROW(SentenciaCuboMovimientos({.clase = clase}), std::invalid_argument);
    // Los valores van enlazados, nunca en el texto.
    const SentenciaLista sentencia = SentenciaCuboMovimientos({.clase = 2, .tipo = 28, .fuente = 2, .programa = 7});
    EXPECT_FALSE(sentencia.sql.contains("28"));
    // The order is type, source, programme, and it must match the order of the placeholders. The
    // class is not among the bound values.
    EXPECT_EQ(sentencia.valores, QVariantList({28, 2, 7}));
}

TEST(CuboMovimientosTitulos, TrimestresMesesCostosYFormatos)
{
    EXPECT_EQ(QStringList(
                  {TituloTrimestreCubo(1), TituloTrimestreCubo(2), TituloTrimestreCubo(3), TituloTrimestreCubo(4)}),
              QStringList({"1er.", "2do.", "3er.", "4to."}));
    EXPECT_EQ(QStringList({TituloMesCubo(1), TituloMesCubo(9), TituloMesCubo(12)}), QStringList({"Ene", "Sep", "Dic"}));
    // The cost arrives as text and only gains its suffix, while FormatoCubo groups thousands and
    // fixes the decimals, so 1234567.5 gains a final zero.
    EXPECT_EQ(TituloCostoCubo("2.50"), "2.50 Bs.");
    EXPECT_EQ(FormatoCubo(1234567.5, 2), "1,234,567.50");
    EXPECT_EQ(FormatoCubo(1234, 0), "1,234");
}

// Los textos de una fila de la tabla, de la columna dada en adelante, unidos por "|".
QString FilaCubo(const ModeloCubo& cubo, int fila, int desde = 0, int hasta = -1)
{
    QStringList celdas;
    // Both ends are included, and a negative end means the last column.
    const int ultima = hasta < 0 ? cubo.Columnas() - 1 : hasta;
    for (int c = desde; c <= ultima; ++c) celdas << cubo.Celda(fila, c).texto;
    // Empty cells keep their separator, so a merged title over two columns reads "1.00 Bs.|".
    return celdas.join('|');
}

TEST_F(CuboMovimientosLibro, LaTablaAnidaTitulosConSubtotalesYTotales)
{
    const ModeloCubo cubo = ArmarCuboMovimientos(LeerCuboMovimientos(bd(), {.clase = 1}));
    // Año, Trimestre, Mes y C./Unitario arriba, y los nombres de los datos; Suministros a la izquierda.
    ASSERT_EQ(cubo.FilasEncabezado(), 5);
    ASSERT_EQ(cubo.ColumnasEncabezado(), 1);
    // The five heading rows, one row for each of the two supplies and the grand total.
    ASSERT_EQ(cubo.Filas(), 8);
    // One title column and eleven pairs of quantity and cost. 2025 takes four pairs: its cost and
    // the totals of Nov, 4to. and the year. 2026 takes six: two costs, two month totals, the
    // quarter and the year. The grand total is the last.
    ASSERT_EQ(cubo.Columnas(), 1 + 11 * 2);
    EXPECT_EQ(FilaCubo(cubo, 0, 0, 0), "Año");
    EXPECT_EQ(cubo.Celda(0, 0).tipo, TipoCeldaCubo::Campo);
    EXPECT_EQ(FilaCubo(cubo, 4, 0, 2), "Suministros|Cantidad |C./Total ");
    // 2025 > 4to. > Nov > 1.00 Bs., sus totales, 2026 > 1er. > Ene y Feb, sus totales, el general.
    EXPECT_EQ(FilaCubo(cubo, 0).split('|').filter(QRegularExpression(".+")),
              QStringList({"Año", "2025", "Total 2025", "2026", "Total 2026", "Total General"}));
    EXPECT_EQ(FilaCubo(cubo, 2).split('|').filter(QRegularExpression(".+")),
              QStringList({"Mes", "Nov", "Total Nov", "Ene", "Total Ene", "Feb", "Total Feb"}));
    EXPECT_EQ(FilaCubo(cubo, 3, 1, 2), "1.00 Bs.|");
    EXPECT_EQ(cubo.Celda(0, 7).tipo, TipoCeldaCubo::Total);
    EXPECT_EQ(FilaCubo(cubo, 5, 0, 2), "SUMINISTRO S-1, TAB, 1 mg||");  // S-1 no tiene 2025
    // S-1 adds its two costs: 150 + 10 = 160 units and 375 + 30 = 405.00.
    EXPECT_EQ(FilaCubo(cubo, 5, 21, 22), "160|405.00");
    EXPECT_EQ(FilaCubo(cubo, 6, 0, 2), "SUMINISTRO S-2, TAB, 1 mg|40|40.00");
    EXPECT_EQ(FilaCubo(cubo, 7, 0, 0), "Total General");
    // The grand total adds S-2 to that: 160 + 40 = 200 and 405 + 40 = 445.00.
    EXPECT_EQ(FilaCubo(cubo, 7, 21, 22), "200|445.00");
    EXPECT_EQ(cubo.Celda(7, 21).tipo, TipoCeldaCubo::DatoTotal);
    // "2026" abarca sus columnas hasta antes de su total; cada hoja, sus dos datos.
    const std::vector<UnionCubo>& uniones = cubo.Uniones();
    // Asks for a merge with exactly this first cell and this size, wherever it stands in the list.
    const auto hay = [&](int f, int c, int filas, int columnas) {
        return std::any_of(uniones.begin(), uniones.end(), [&](const UnionCubo& u) {
            return u.fila == f && u.columna == c && u.filas == filas && u.columnas == columnas;
        });
    };
    EXPECT_TRUE(hay(0, 9, 1, 10));  // 2026
    // A total has no levels under it, so it spans from its own row down to the cost row: four rows
    // for a year, two for a month.
    EXPECT_TRUE(hay(0, 19, 4, 2));  // Total 2026
    EXPECT_TRUE(hay(0, 21, 4, 2));  // Total General
    EXPECT_TRUE(hay(3, 1, 1, 2));   // 1.00 Bs.
    EXPECT_TRUE(hay(2, 3, 2, 2));   // Total Nov
}

TEST_F(CuboMovimientosLibro, MoverUnCampoReordenaSinCambiarLosTotales)
{
    ModeloCubo cubo = ArmarCuboMovimientos(LeerCuboMovimientos(bd(), {.clase = 1}));
    // Takes the year out of the columns and puts it second among the rows, after the supply.
    cubo.Mover(kCuboAnio, EjeCubo::Filas, 1);
    EXPECT_EQ(cubo.CamposFilas(), std::vector<int>({kCuboSuministros, kCuboAnio}));
    EXPECT_EQ(cubo.CamposColumnas(), std::vector<int>({kCuboTrimestre, kCuboMes, kCuboUnitario}));
    ASSERT_EQ(cubo.FilasEncabezado(), 4);
    ASSERT_EQ(cubo.ColumnasEncabezado(), 2);
    EXPECT_EQ(FilaCubo(cubo, 3, 0, 1), "Suministros|Año");
    EXPECT_EQ(FilaCubo(cubo, 0, 0, 0), "Trimestre");
    EXPECT_EQ(FilaCubo(cubo, 4, 0, 1), "SUMINISTRO S-1, TAB, 1 mg|2026");
    EXPECT_EQ(FilaCubo(cubo, 5, 0, 1), "Total SUMINISTRO S-1, TAB, 1 mg|");
    EXPECT_EQ(FilaCubo(cubo, 6, 0, 1), "SUMINISTRO S-2, TAB, 1 mg|2025");
    EXPECT_EQ(FilaCubo(cubo, 8, 0, 0), "Total General");
    // The grand total stays in the last pair of columns whatever the layout, so it is found
    // counting from the end.
    EXPECT_EQ(FilaCubo(cubo, 8, cubo.Columnas() - 2), "200|445.00");
    EXPECT_EQ(FilaCubo(cubo, 5, cubo.Columnas() - 2), "160|405.00");
    // Dentro del mismo eje y con todos los campos a un lado, los totales siguen iguales.
    cubo.Mover(kCuboAnio, EjeCubo::Filas, 0);
    EXPECT_EQ(cubo.CamposFilas(), std::vector<int>({kCuboAnio, kCuboSuministros}));
    // Position 9 is past the end of the axis. With no field left above, only the row of data names
    // remains as heading.
    for (int campo : {kCuboTrimestre, kCuboMes, kCuboUnitario}) cubo.Mover(campo, EjeCubo::Filas, 9);
    EXPECT_EQ(cubo.FilasEncabezado(), 1);
    EXPECT_EQ(cubo.Columnas(), 5 + 2);
    EXPECT_EQ(FilaCubo(cubo, cubo.Filas() - 1), "Total General|||||200|445.00");
    // The loop relies on the field identifiers being 0 to 4. With no row fields one title column
    // still remains, to hold "Total General".
    for (int campo = 0; campo < 5; ++campo) cubo.Mover(campo, EjeCubo::Columnas, 9);
    EXPECT_EQ(cubo.ColumnasEncabezado(), 1);
    EXPECT_EQ(cubo.Filas(), 6 + 1);
    EXPECT_EQ(FilaCubo(cubo, 6, 0, 0), "Total General");
    EXPECT_EQ(FilaCubo(cubo, 6, cubo.Columnas() - 2), "200|445.00");
}

TEST(CuboMovimientosVacio, SinRegistrosSoloElTotalGeneralVacio)
{
    const ModeloCubo cubo = ArmarCuboMovimientos({});
    // Five heading rows and the grand total remain, with the title column and one pair of data.
    EXPECT_EQ(cubo.Filas(), 6);
    EXPECT_EQ(cubo.Columnas(), 3);
    EXPECT_EQ(FilaCubo(cubo, 5), "Total General||");
    // The cell has no value at all, which is different from a total of zero.
    EXPECT_FALSE(cubo.Celda(5, 1).conValor);
}

}  // namespace
