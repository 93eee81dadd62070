/*
 * Maps a report key to a DescripcionReporte: the search columns, titles, widths and total mode of
 * the grid, plus an armar function that builds its SQL. DescribirReporte chooses the description,
 * and DescripcionReporte::Sentencia later calls armar with the user's search and turns the
 * ConstructorLista into a statement. Selected fields, titulos and anchos correspond by position,
 * so a column added to one has to be added to the others. Queries that read TblSeleccion name it
 * b, because the shared supply conditions in CondicionAlmacen are written for that alias.
 */
#include "warehouse/ConsultasAlmacen.h"

#include "shared/BusquedaReporte.h"
#include "shared/Conteos.h"
#include "shared/Fechas.h"
#include "shared/Programa.h"
#include "warehouse/DocumentosAlmacen.h"

#include <span>
#include <vector>

namespace {

// --- Columnas de búsqueda ---------------------------------------------------------------

struct EntradaColumnaAlmacen {
    // Kept as UTF-8 because several names carry accents. Comparisons go through QString::fromUtf8,
    // since QLatin1String would misread "Clasificaciones (Sum)"-style names as soon as they had an
    // accent, as "F. / Reposición" does.
    const char* columna;
    EntradaAlmacen entrada;
    // Stays Ninguna for the rows of the table whose entry is not a list, so ListaDeColumna can
    // return it without checking the kind of entry first.
    ListaAlmacen lista = ListaAlmacen::Ninguna;
};

// Lo que no está en la tabla es una columna de una caja ("Código", "Nº Doc.", "Cantidad"...).
const EntradaColumnaAlmacen kEntradasColumnaAlmacen[] = {
    {"Suministro", EntradaAlmacen::TresCajas},
    {"Suministro Esencial", EntradaAlmacen::TresCajas},
    {"Suministro NO Esencial", EntradaAlmacen::TresCajas},
    {"Fecha de Vencimiento", EntradaAlmacen::TresCajas},
    {"Representante", EntradaAlmacen::TresCajas},
    {"F. / Reposición", EntradaAlmacen::Lista, ListaAlmacen::Fuentes},
    {"Programa de Salud", EntradaAlmacen::Lista, ListaAlmacen::Programas},
    {"Clasificaciones (Sum)", EntradaAlmacen::Lista, ListaAlmacen::Clasificaciones},
    {"Puntos de Información", EntradaAlmacen::Lista, ListaAlmacen::Puntos},
    {"Ajustes Positivos", EntradaAlmacen::Lista, ListaAlmacen::AjustesPositivos},
    {"Ajustes Negativos", EntradaAlmacen::Lista, ListaAlmacen::AjustesNegativos},
    {"Periodo", EntradaAlmacen::Periodo},
    {"Fecha de Inventario", EntradaAlmacen::FechaInventario},
    {"Valorizado", EntradaAlmacen::Opcion},
    {"Sin Cantidad (0)", EntradaAlmacen::Opcion},
};

// Exact, case-sensitive match over a short table. nullptr is an ordinary answer meaning one box:
// "Nº Doc." is not in the table, so EntradaDeColumna turns its nullptr into EntradaAlmacen::Caja.
// The pointer refers to a static table and needs no release.
const EntradaColumnaAlmacen* BuscarEntradaAlmacen(const QString& columna)
{
    for (const EntradaColumnaAlmacen& entrada : kEntradasColumnaAlmacen)
        if (columna == QString::fromUtf8(entrada.columna)) return &entrada;
    return nullptr;
}

// Una columna de lista: el campo que se compara con el dato del elemento elegido.
struct ListaCampoAlmacen {
    // Has to be spelled exactly like the text offered in entradas, since the two are matched by
    // name when the search is applied.
    const char* columna;
    // Goes into the SQL as it stands, with its alias, so it must be a literal of this code and the
    // alias must exist in the FROM of the query that receives it. The chosen value travels apart,
    // bound to a "?".
    const char* campo;
};

// Las condiciones de la columna elegida: las del suministro (la tabla compartida, sobre b),
// las de las cajas del reporte y las de sus listas. Sin búsqueda, ninguna.
void CondicionAlmacen(ConstructorLista& lista, const BusquedaAlmacen& busqueda,
                      std::span<const EntradaBusqueda> entradas, std::span<const ListaCampoAlmacen> listas)
{
    // Three sources are tried in turn and each adds its condition when it recognises the chosen
    // column. The report's own limits, such as a period, don't belong here: they must hold on the
    // first load too, when this function leaves at once.
    const BarraBusqueda& barra = busqueda.barra;
    if (!barra.buscar) return;
    // Built on the first search and reused by the later ones. That works because the alias is the
    // same in the queries that come through here; a query that named TblSeleccion otherwise would
    // get conditions on an alias it lacks.
    static const std::vector<CondicionBusqueda> suministro = CondicionesSuministro(QStringLiteral("b"), false);
    AgregarBusquedaReporte(lista, {barra.columna, barra.caja, barra.cajas, barra.automatica}, suministro);
    AplicarBusqueda(lista, entradas, barra);
    for (const ListaCampoAlmacen& columna : listas)
        if (barra.columna == QString::fromUtf8(columna.columna))
            lista.Donde(QLatin1String(columna.campo) + QStringLiteral(" = ?"), {barra.grupo});
}

// Un número guardado como texto ("1.50"), como número para multiplicar.
QString NumeroAlmacen(const char* campo) { return QStringLiteral("CAST(%1 AS REAL)").arg(QLatin1String(campo)); }

// Un importe y un costo unitario como se muestra el dinero; Null sigue siendo Null (la celda vacía).
QString MonedaAlmacen(const QString& expresion) { return QStringLiteral("moneda(%1)").arg(expresion); }
// Takes a plain column name, while MonedaAlmacen takes a whole expression. Neither costounitario
// nor moneda is a built-in SQL function, so the connection that runs these statements must have
// both registered.
QString CostoAlmacen(const char* campo) { return QStringLiteral("costounitario(%1)").arg(QLatin1String(campo)); }

// The four supply columns that open most search lists. "Código" is missing from
// kEntradasColumnaAlmacen and so gets one box, while the other three are there with three boxes;
// renaming one here without renaming it there would change its kind of entry.
QStringList ColumnasSuministroAlmacen()
{
    return {QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Suministro Esencial"),
            QStringLiteral("Suministro NO Esencial")};
}

// These names are repeated as literals in kEntradasColumnaAlmacen, and the last two also in
// ListasClaseAlmacen. The texts must stay identical, because a name that matches nothing raises no
// error: the column falls back to one box or its list condition is not added.
const QString kClasificacionesAlmacen = QStringLiteral("Clasificaciones (Sum)");
const QString kProgramaSaludAlmacen = QStringLiteral("Programa de Salud");
const QString kPuntosAlmacen = QStringLiteral("Puntos de Información");

// --- Inventario inicial ---------------------------------------------------------------------

const std::vector<EntradaBusqueda>& BusquedaInicialAlmacen()
{
    // Built once and handed out by reference, so the caller's span stays valid for the life of the
    // program. The aliases a, d and e are those of ArmarInventarioInicialAlmacen and have to
    // change together with its FROM.
    static const std::vector<EntradaBusqueda> entradas{
        BusquedaUna("Programa", QStringLiteral("d.PrgSgs")),
        BusquedaUna("Nº de Lote", QStringLiteral("e.LotNro")),
        BusquedaFecha("Fecha de Vencimiento", "e.LotVto"),
        {"Cantidad", {{{QStringLiteral("a.MovPos"), Comparacion::Costo}, {}, {}}}},
        // Compara el costo de la fila del libro, aunque la grilla muestre el del lote.
        {"Costo Unitario", {{{QStringLiteral("a.MovCos"), Comparacion::Costo}, {}, {}}}},
    };
    return entradas;
}

// La fuente elegida por su número: un nombre que empieza como otro no la confunde.
constexpr ListaCampoAlmacen kListasInicialAlmacen[] = {{"F. / Reposición", "a.FinId"}};

// One row per ledger row with MvsId 20, without grouping. The cost is stored as text, so the total
// multiplies by its CAST: a MovPos of 10 with a LotCos of "1.50" gives 15, which moneda then
// formats.
ConstructorLista ArmarInventarioInicialAlmacen(const BusquedaAlmacen& busqueda)
{
    ConstructorLista lista(QStringLiteral("b.SelCod, b.SelNom, b.SelFof, b.SelCon, c.FinNom, d.PrgSgs, e.LotNro, "
                                          "e.LotVto, a.MovPos AS Sdo, ") +
                               CostoAlmacen("e.LotCos") + QStringLiteral(" AS Cos, ") +
                               MonedaAlmacen(QStringLiteral("a.MovPos * ") + NumeroAlmacen("e.LotCos")) +
                               QStringLiteral(" AS Val"),
                           QStringLiteral("TblMovimiento AS a, TblSeleccion AS b, TblFinanciamiento AS c, "
                                          "TblProgramas AS d, TblLotes AS e"));
    // These are inner joins: a ledger row whose supply, fund, program or lot is not in its table
    // drops out of the report and of its total.
    lista.Donde(QStringLiteral("a.SelId = b.SelId"))
        .Donde(QStringLiteral("a.FinId = c.FinId"))
        .Donde(QStringLiteral("a.PrgId = d.PrgId"))
        .Donde(QStringLiteral("a.LotId = e.LotId"))
        .Donde(QStringLiteral("a.MvsId = 20"));
    // The supply conditions, the report's own boxes and the fund list join the fixed conditions
    // above, so a search narrows the MvsId 20 rows and can't bring in others.
    CondicionAlmacen(lista, busqueda, BusquedaInicialAlmacen(), kListasInicialAlmacen);
    lista.Ordenar({{QStringLiteral("a.MovId")}});
    return lista;
}

// Eleven titles and eleven widths for the eleven fields selected by the builder, in the same
// order. The search columns are a separate list with their own order, and "Clasificaciones (Sum)"
// is in it without being a column of the grid.
DescripcionReporte DescribirInventarioInicialAlmacen()
{
    DescripcionReporte reporte;
    reporte.entradas = ColumnasSuministroAlmacen();
    reporte.entradas << QStringLiteral("F. / Reposición") << QStringLiteral("Programa") << QStringLiteral("Nº de Lote")
                     << QStringLiteral("Fecha de Vencimiento") << QStringLiteral("Cantidad")
                     << QStringLiteral("Costo Unitario") << kClasificacionesAlmacen;
    reporte.titulos = {QStringLiteral("Código"),          QStringLiteral("Suministro"),
                       QStringLiteral("Forma F./Pres."),  QStringLiteral("Con./Unid."),
                       QStringLiteral("F. / Reposición"), QStringLiteral("Programa"),
                       QStringLiteral("Nº de Lote"),      QStringLiteral("Fecha Vto."),
                       QStringLiteral("Cantidad"),        QStringLiteral("C./Unit."),
                       QStringLiteral("C./Total")};
    reporte.anchos = {900, 2340, 1500, 1500, 1300, 1200, 1800, 1000, 1000, 1000, 1200};
    reporte.cosas = QStringLiteral("suministros");
    reporte.totales = TotalesAlmacen::Valor;
    // Needs nothing from the chosen report, so the plain function serves as armar; the reports
    // that depend on a class, a fund or an option use a lambda instead.
    reporte.armar = ArmarInventarioInicialAlmacen;
    return reporte;
}

// --- Las cuatro clases de movimiento ---------------------------------------------------------

struct ClaseMovimientoAlmacen {
    // Joined to a family prefix to form the whole key, as "AlmRepPmo" plus "Neg" gives
    // "AlmRepPmoNeg".
    const char* sufijo;    // de la clave: "AlmRepGmoEnt"
    // Doubles as the filter of the monthly reports, where a ledger row belongs to the class if
    // this quantity is above zero.
    const char* cantidad;  // la cantidad del libro que suma
    const char* ajuste;    // la columna del tipo de ajuste; nullptr sin ella
    // Movimientos por periodo: el número de documento, la cabecera y su unión.
    const char* documento;
    // Appended as it stands to a FROM list that already has tables, hence the leading comma. It is
    // empty for "Neg", whose document number is a.NegId in the ledger itself and needs no header
    // table.
    const char* cabecera;
    // Carries the join to the header and the "> 0" test that picks the ledger rows of this class.
    // The trailing underscore is there because union is a C++ keyword.
    const char* union_;
    // The field searched by "Nº Doc.". For "Dis" it is a.SalId although the grid shows d.SalId;
    // the join makes them equal, so both name the same number.
    const char* busquedaDocumento;
};

// Must keep static storage: the armar lambdas of the monthly and period reports hold references to
// these rows and run after the function that created them has returned.
constexpr ClaseMovimientoAlmacen kClasesMovimientoAlmacen[] = {
    {"Ent", "a.MovEnt", nullptr, "d.EntDoc", ", TblEntradas AS d", "a.EntId = d.EntId AND a.EntId > 0", "d.EntDoc"},
    {"Pos", "a.MovPos", "Ajustes Positivos", "d.PosDoc", ", TblPositivos AS d", "a.PosId = d.PosId AND a.PosId > 0",
     "d.PosDoc"},
    {"Neg", "a.MovNeg", "Ajustes Negativos", "a.NegId", "", "a.NegId > 0", "a.NegId"},
    {"Dis", "a.MovSal", nullptr, "d.SalId", ", TblSalidas AS d", "a.SalId = d.SalId AND a.SalId > 0", "a.SalId"},
};

// With the family "AlmRepGmo", the key "AlmRepGmoEnt" finds the row "Ent". The whole key has to
// match, so the bare family or an unknown suffix gives nullptr, and DescribirReporte goes on to
// the next family.
const ClaseMovimientoAlmacen* ClaseDeClaveAlmacen(const QString& clave, const char* familia)
{
    if (!clave.startsWith(QLatin1String(familia))) return nullptr;
    for (const ClaseMovimientoAlmacen& clase : kClasesMovimientoAlmacen)
        if (clave == QLatin1String(familia) + QLatin1String(clase.sufijo)) return &clase;
    return nullptr;
}

// The distribution class needs this test because it alone offers the point as a search column, and
// PunId is read from TblSalidas, which the monthly query must then join.
bool EsDistribucionAlmacen(const ClaseMovimientoAlmacen& clase) { return QLatin1String(clase.sufijo) == "Dis"; }

// Las columnas que siguen a las del suministro: el tipo de ajuste, las clasificaciones, el
// punto (sólo las distribuciones llevan punto) y el programa de la fuente 2.
QStringList ColumnasClaseAlmacen(const ClaseMovimientoAlmacen& clase, int fuente)
{
    // For positive adjustments with fund 2 this gives seven columns: the four of the supply,
    // "Ajustes Positivos", the classifications and the program. With fund 1 the same class gives
    // six, without the program.
    QStringList columnas = ColumnasSuministroAlmacen();
    if (clase.ajuste) columnas << QString::fromUtf8(clase.ajuste);
    columnas << kClasificacionesAlmacen;
    if (EsDistribucionAlmacen(clase)) columnas << kPuntosAlmacen;
    if (fuente == 2) columnas << kProgramaSaludAlmacen;
    return columnas;
}

// Las listas de una clase: el programa, el tipo de ajuste (MvsId) y el punto de la cabecera.
std::vector<ListaCampoAlmacen> ListasClaseAlmacen(const ClaseMovimientoAlmacen& clase, const char* punto)
{
    // The program goes in whatever the fund, even though ColumnasClaseAlmacen offers it for fund 2
    // alone; an entry has no effect until its column is the chosen one. The point's field is a
    // parameter because TblSalidas is c in one query and d in others. The pointer is stored, not
    // copied, so callers pass literals.
    std::vector<ListaCampoAlmacen> listas{{"Programa de Salud", "a.PrgId"}};
    if (clase.ajuste) listas.push_back({clase.ajuste, "a.MvsId"});
    if (EsDistribucionAlmacen(clase)) listas.push_back({"Puntos de Información", punto});
    return listas;
}

// Funds 1 to 3 filter by their number; 4 or more adds no condition, so the report covers every
// fund. CargarPeriodoFuente applies the same limit, and the two must change together or the dates
// offered would not match the rows listed.
void FiltrarFuenteAlmacen(ConstructorLista& lista, int fuente)
{
    if (fuente < 4) lista.Donde(QStringLiteral("a.FinId = ?"), {fuente});
}

// --- Gestión de movimientos y de costos ------------------------------------------------------

// Una suma por mes de la gestión (Null donde nada se movió) y el total del año delante.
QString MesesAlmacen(const QString& suma, bool costo)
{
    // Money is formatted after adding up: moneda wraps the finished SUM, not its terms. Quantities
    // go out as plain numbers.
    const auto formato = [costo](const QString& expresion) { return costo ? MonedaAlmacen(expresion) : expresion; };
    QStringList campos{formato(QStringLiteral("SUM(%1)").arg(suma)) + QStringLiteral(" AS Tot")};
    for (int mes = 1; mes <= 12; ++mes) {
        // Two digits with a leading zero, to equal characters 6 and 7 of an ISO date: March gives
        // "03", and substr('2024-03-15', 6, 2) is also '03'. A bare "3" would match no row.
        const QString mm = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
        // The CASE has no ELSE, so rows of other months give Null and SUM skips them; a month
        // without rows sums to Null instead of 0. Passing both values to a single arg call keeps
        // the second from being substituted inside the first.
        campos << formato(QStringLiteral("SUM(CASE WHEN substr(a.MovFch, 6, 2) = '%1' THEN %2 END)").arg(mm, suma)) +
                      QStringLiteral(" AS M") + mm;
    }
    // Thirteen fields, the total and then M01 to M12, which is the order the titles of
    // DescribirGestionAlmacen follow.
    return campos.join(QStringLiteral(", "));
}

// One row per supply with its total for the year and its twelve months, in quantities or in money.
// Both forms share the joins and filters and differ in the expression summed, in the extra cost
// table and in the leading SelId.
ConstructorLista ArmarGestionAlmacen(const ClaseMovimientoAlmacen& clase, const ReporteAlmacen& reporte, bool costo,
                                     const BusquedaAlmacen& busqueda)
{
    const QString cantidad = QLatin1String(clase.cantidad);
    // c.Cos is the lot cost already turned into a number by the subquery below, so this product
    // needs no CAST of its own. A row of 4 units in a lot that costs "2.50" adds 10 to its month.
    const QString suma = costo ? cantidad + QStringLiteral(" * c.Cos") : cantidad;
    // El suministro por fuera: cada uno suma sus filas del año por su índice del libro. Los
    // costos de los lotes, ya como números, se leen una vez en una tabla pasajera con su
    // propio índice (el ORDER BY la deja aparte): cada fila del libro la busca una sola vez.
    QString tablas = QStringLiteral("TblSeleccion AS b CROSS JOIN TblMovimiento AS a");
    if (costo)
        tablas += QStringLiteral(" CROSS JOIN (SELECT x.LotId AS LotId, ") + NumeroAlmacen("x.LotCos") +
                  QStringLiteral(" AS Cos FROM TblLotes AS x ORDER BY x.LotId) AS c");
    // The alias of the header depends on costo: the cost subquery has taken c, so TblSalidas
    // becomes d; without costs it is c. The join below and the PunId field passed to
    // ListasClaseAlmacen make the same choice, and all three must agree.
    if (EsDistribucionAlmacen(clase))
        tablas += costo ? QStringLiteral(", TblSalidas AS d") : QStringLiteral(", TblSalidas AS c");
    ConstructorLista lista((costo ? QStringLiteral("b.SelId, ") : QString()) +
                               QStringLiteral("b.SelCod, b.SelNom, b.SelFof, b.SelCon, ") + MesesAlmacen(suma, costo),
                           tablas);
    lista.Donde(QStringLiteral("a.SelId = b.SelId"));
    if (costo) lista.Donde(QStringLiteral("a.LotId = c.LotId"));
    if (EsDistribucionAlmacen(clase))
        lista.Donde(costo ? QStringLiteral("a.SalId = d.SalId") : QStringLiteral("a.SalId = c.SalId"));
    // A half-open range: for 2024 it runs from 2024-01-01 up to but not including 2025-01-01, so a
    // 31 December value that also carries a time still counts. The months are told apart by their
    // two digits alone, so this condition is what keeps other years out of them.
    lista.Donde(QStringLiteral("a.MovFch >= ? AND a.MovFch < ?"),
                {QDate(reporte.gestion, 1, 1), QDate(reporte.gestion + 1, 1, 1)});
    FiltrarFuenteAlmacen(lista, reporte.fuente);
    // This is what ties the query to its class, as no document key is tested here. It also keeps
    // out supplies that would otherwise show a row with nothing moved.
    lista.Donde(cantidad + QStringLiteral(" > 0"));
    // The vector of lists is a temporary that CondicionAlmacen sees through a span. It lives until
    // the call ends, so the span must not be kept beyond it.
    CondicionAlmacen(lista, busqueda, {}, ListasClaseAlmacen(clase, costo ? "d.PunId" : "c.PunId"));
    // The supply's texts are selected without being grouped or aggregated; that is sound because
    // SelId fixes them within the group. Grouping by the texts instead would merge two supplies
    // written alike.
    lista.Agrupar(QStringLiteral("b.SelId"));
    // The cost report follows SelId within each SelTip, while the quantity report goes by name,
    // form and concentration.
    if (costo) lista.Ordenar({{QStringLiteral("b.SelTip")}, {QStringLiteral("b.SelId")}});
    else
        lista.Ordenar({{QStringLiteral("b.SelTip")},
                       {QStringLiteral("b.SelNom")},
                       {QStringLiteral("b.SelFof")},
                       {QStringLiteral("b.SelCon")}});
    return lista;
}

// The cost form has 18 columns, the hidden SelId, four of the supply, the total and twelve months;
// the quantity form has 17, without SelId. The two branches fit titles and widths to those counts.
DescripcionReporte DescribirGestionAlmacen(const ClaseMovimientoAlmacen& clase, const ReporteAlmacen& reporte,
                                           bool costo)
{
    DescripcionReporte descripcion;
    descripcion.entradas = ColumnasClaseAlmacen(clase, reporte.fuente);
    descripcion.titulos =
        QStringList{QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Forma F./Pres."),
                    QStringLiteral("Con./Unid."), QStringLiteral("Total")} +
        AbreviaturasMeses();
    if (costo) {
        // The cost query selects b.SelId first, so the titles need it in front as well; its width
        // of 0 in the next line keeps the column out of sight.
        descripcion.titulos.prepend(QStringLiteral("SelId"));
        descripcion.anchos = {0, 800, 1900, 1220, 980, 1200};
        for (int mes = 0; mes < 12; ++mes) descripcion.anchos << 1000;
        descripcion.cosas = QStringLiteral("costos");
        descripcion.totales = TotalesAlmacen::Meses;
    } else {
        descripcion.anchos = {900, 2000, 1350, 1100, 1000};
        for (int mes = 0; mes < 12; ++mes) descripcion.anchos << 700;
        descripcion.cosas = QStringLiteral("movimientos");
    }
    // clase is captured by reference, as it is a row of a static table, but reporte is copied: the
    // caller's object may be gone when the search is finally run.
    descripcion.armar = [&clase, reporte, costo](const BusquedaAlmacen& busqueda) {
        return ArmarGestionAlmacen(clase, reporte, costo, busqueda);
    };
    return descripcion;
}

// --- Movimientos por periodo -----------------------------------------------------------------

ConstructorLista ArmarPeriodoAlmacen(const ClaseMovimientoAlmacen& clase, const ReporteAlmacen& reporte,
                                     const BusquedaAlmacen& busqueda)
{
    // The class's quantity column is used twice, as the quantity shown and as a factor of the
    // row's total, so both follow the class together. Here one grid row stands for one ledger row
    // and nothing is summed.
    const QString cantidad = QLatin1String(clase.cantidad);
    // The four pieces go in with a single arg call, which replaces the markers in one pass. The
    // document number differs by class: d.EntDoc for entries, a.NegId for negative adjustments.
    ConstructorLista lista(QStringLiteral("a.MovFch, %1 AS Doc, b.SelCod, b.SelNom, b.SelFof, b.SelCon, c.LotNro, "
                                          "c.LotVto, %2 AS Can, %3 AS LotCos, %4 AS Val")
                               .arg(QLatin1String(clase.documento), cantidad, CostoAlmacen("c.LotCos"),
                                    MonedaAlmacen(cantidad + QStringLiteral(" * ") + NumeroAlmacen("c.LotCos"))),
                           QStringLiteral("TblMovimiento AS a, TblSeleccion AS b, TblLotes AS c") +
                               QLatin1String(clase.cabecera));
    // The class's own condition goes first and does what "> 0" on the quantity does in the monthly
    // reports: it leaves the ledger rows tied to a document of this class.
    lista.Donde(QLatin1String(clase.union_)).Donde(QStringLiteral("b.SelId > 0"));
    FiltrarFuenteAlmacen(lista, reporte.fuente);
    const std::vector<EntradaBusqueda> documento{BusquedaUna("Nº Doc.", QLatin1String(clase.busquedaDocumento))};
    // d.PunId is used for distributions alone, where d is TblSalidas. The other classes receive
    // the text but do not put it in their lists, so it does no harm that d is another table or,
    // for "Neg", does not exist.
    CondicionAlmacen(lista, busqueda, documento, ListasClaseAlmacen(clase, "d.PunId"));
    // El periodo siempre, también en la primera carga; su último día entero.
    lista.Donde(QStringLiteral("a.MovFch >= ? AND a.MovFch < ?"), {busqueda.inicio, busqueda.fin.addDays(1)});
    lista.Donde(QStringLiteral("a.SelId = b.SelId")).Donde(QStringLiteral("a.LotId = c.LotId"));
    // Supply first and date last, so the movements of one supply appear together in the order they
    // happened.
    lista.Ordenar({{QStringLiteral("b.SelTip")},
                   {QStringLiteral("b.SelNom")},
                   {QStringLiteral("b.SelFof")},
                   {QStringLiteral("b.SelCon")},
                   {QStringLiteral("a.MovFch")}});
    return lista;
}

DescripcionReporte DescribirPeriodoAlmacen(const ClaseMovimientoAlmacen& clase, const ReporteAlmacen& reporte)
{
    DescripcionReporte descripcion;
    descripcion.entradas =
        QStringList{QStringLiteral("Periodo"), QStringLiteral("Nº Doc.")} + ColumnasClaseAlmacen(clase, reporte.fuente);
    // Position 0 of entradas is "Periodo", so the report opens with that column chosen. Inserting
    // another column in front would open it on that one instead.
    descripcion.entradaInicial = 0;
    descripcion.titulos = {QStringLiteral("Fecha"),          QStringLiteral("Nº Doc."),
                           QStringLiteral("Código"),         QStringLiteral("Suministro"),
                           QStringLiteral("Forma F./Pres."), QStringLiteral("Con./Unid."),
                           QStringLiteral("Lote"),           QStringLiteral("Fecha Vto."),
                           QStringLiteral("Cantidad"),       QStringLiteral("C./Unitario"),
                           QStringLiteral("C./Total")};
    descripcion.anchos = {1000, 1000, 900, 2600, 1700, 1500, 1750, 1000, 900, 1000, 1400};
    descripcion.cosas = QStringLiteral("suministros");
    descripcion.totales = TotalesAlmacen::Valor;
    // As in the monthly reports, the class row is referenced and the chosen report is copied,
    // since this runs after the function has returned.
    descripcion.armar = [&clase, reporte](const BusquedaAlmacen& busqueda) {
        return ArmarPeriodoAlmacen(clase, reporte, busqueda);
    };
    return descripcion;
}

// --- Saldos ----------------------------------------------------------------------------------

const QString kSaldoLibroAlmacen = QStringLiteral("SUM(a.MovEnt) + SUM(a.MovPos) - SUM(a.MovSal) - SUM(a.MovNeg)");

// Las tres columnas del saldo comparan el saldo del grupo con un número; un texto que no lo
// es no agrega nada. "Saldo" es exacto, o empieza con el número con la búsqueda automática.
void CondicionSaldoAlmacen(ConstructorLista& lista, const BarraBusqueda& barra)
{
    bool numero = false;
    const double valor = barra.caja.trimmed().toDouble(&numero);
    if (!barra.buscar || !numero) return;
    // The balance is a sum over the group, so its conditions go through Tener, after grouping; a
    // WHERE can't test an aggregate.
    if (barra.columna == QLatin1String("Saldo")) {
        // The parsed number serves here just as a check, and the pattern is made from the typed
        // text. Typing 12 finds balances of 12, 120 and 1250; without automatic search it finds 12
        // alone.
        if (barra.automatica)
            lista.Tener(QStringLiteral("CAST(%1 AS TEXT) LIKE ? ESCAPE '\\'").arg(kSaldoLibroAlmacen),
                        {PatronInicio(barra.caja.trimmed())});
        else lista.Tener(kSaldoLibroAlmacen + QStringLiteral(" = ?"), {valor});
    } else if (barra.columna == QLatin1String("Saldo menor a:")) {
        // Strict, like the comparison below: with 10 typed, a balance of exactly 10 appears
        // neither under "Saldo menor a:" nor under "Saldo mayor a:".
        lista.Tener(kSaldoLibroAlmacen + QStringLiteral(" < ?"), {valor});
    } else if (barra.columna == QLatin1String("Saldo mayor a:")) {
        lista.Tener(kSaldoLibroAlmacen + QStringLiteral(" > ?"), {valor});
    }
}

// Cada suministro activo con filas en el libro y su saldo de todo el libro; "extra" sigue al saldo.
ConstructorLista ArmarSaldoSuministrosAlmacen(const BusquedaAlmacen& busqueda, const QString& extra)
{
    // extra is glued on right after the balance, so it must be empty or begin with a comma. The
    // balance is entries plus positive adjustments, less outputs and negative adjustments: 100 + 5
    // - 30 - 2 gives 73. No date limits it, so rows dated after today count too.
    ConstructorLista lista(QStringLiteral("b.SelId, b.SelCod, b.SelNom, b.SelFof, b.SelCon, ") + kSaldoLibroAlmacen +
                               QStringLiteral(" AS Sdo") + extra,
                           QStringLiteral("TblMovimiento AS a, TblSeleccion AS b"));
    lista.Donde(QStringLiteral("a.SelId = b.SelId"))
        .Donde(QStringLiteral("b.SelId > 0"))
        .Donde(QStringLiteral("b.SelAct = 1"));
    CondicionAlmacen(lista, busqueda, {}, {});
    // One row per supply, whatever its lots. The join with the ledger comes before the grouping,
    // so a supply without ledger rows is not listed with 0 but left out, while one whose movements
    // cancel out is listed with 0.
    lista.Agrupar(QStringLiteral("b.SelId"));
    CondicionSaldoAlmacen(lista, busqueda.barra);
    lista.Ordenar({{QStringLiteral("b.SelTip")},
                   {QStringLiteral("b.SelNom")},
                   {QStringLiteral("b.SelFof")},
                   {QStringLiteral("b.SelCon")}});
    return lista;
}

// Adds b.SelSal, the balance field of the supply's own record, as a seventh column beside the one
// computed from the ledger.
ConstructorLista ArmarSaldosAlmacen(const BusquedaAlmacen& busqueda)
{
    return ArmarSaldoSuministrosAlmacen(busqueda, QStringLiteral(", b.SelSal"));
}

// Seven titles for seven fields. SelId and SelSal have width 0: they are carried in the row
// without being shown, so removing them as unused would shift the columns that follow.
DescripcionReporte DescribirSaldosAlmacen()
{
    DescripcionReporte reporte;
    reporte.entradas = ColumnasSuministroAlmacen();
    reporte.entradas << QStringLiteral("Saldo") << QStringLiteral("Saldo menor a:") << QStringLiteral("Saldo mayor a:")
                     << QStringLiteral("F. / Reposición") << kProgramaSaludAlmacen << kClasificacionesAlmacen;
    reporte.titulos = {QStringLiteral("SelId"),
                       QStringLiteral("Código"),
                       QStringLiteral("Suministro"),
                       QStringLiteral("Forma F./Presentación"),
                       QStringLiteral("Concentración/Unidad de M."),
                       QStringLiteral("Saldo"),
                       QStringLiteral("SelSal")};
    reporte.anchos = {0, 900, 6000, 3500, 3350, 1000, 0};
    reporte.cosas = QStringLiteral("saldos");
    reporte.armar = ArmarSaldosAlmacen;
    return reporte;
}

// --- Lotes -----------------------------------------------------------------------------------

const std::vector<EntradaBusqueda>& BusquedaLotesAlmacen()
{
    // The quantities are compared per ledger row, not as a sum per lot: "Entradas" 50 finds single
    // rows with 50 entered, not a lot that received 20 and then 30.
    static const std::vector<EntradaBusqueda> entradas{
        BusquedaUna("Nº de Lote", QStringLiteral("l.LotNro")),
        // Día, mes y año, como en los demás reportes.
        BusquedaFecha("Fecha de Vencimiento", "l.LotVto"),
        {"Costo Unitario", {{{QStringLiteral("l.LotCos"), Comparacion::Costo}, {}, {}}}},
        BusquedaUna("Genérico", QStringLiteral("l.LotGen")),
        BusquedaUna("Nacional", QStringLiteral("l.LotNac")),
        {"Costo Valorizado", {{{QStringLiteral("b.SelCos"), Comparacion::Costo}, {}, {}}}},
        {"Entradas", {{{QStringLiteral("a.MovEnt"), Comparacion::Costo}, {}, {}}}},
        {"Salidas", {{{QStringLiteral("a.MovSal"), Comparacion::Costo}, {}, {}}}},
        {"Ajustes (+)", {{{QStringLiteral("a.MovPos"), Comparacion::Costo}, {}, {}}}},
        {"Ajustes (-)", {{{QStringLiteral("a.MovNeg"), Comparacion::Costo}, {}, {}}}},
    };
    return entradas;
}

// One row per movement, with the lot's data repeated in each. Recib./Exped. joins the codes of
// fund and program with a blank, so "A" and "B" show as "A B"; if either is Null the whole cell is
// Null, as || works that way. Twenty-one fields in all.
ConstructorLista ArmarLotesAlmacen(const BusquedaAlmacen& busqueda)
{
    ConstructorLista
        lista(QStringLiteral("a.LotId, a.MovFch, l.LotNro, l.LotVto, costounitario(l.LotCos) AS LotCos, l.LotGen, "
                             "l.LotNac, d.FinSgs || ' ' || e.PrgSgs AS RecExp, b.SelCod, b.SelNom, b.SelFof, b.SelCon, "
                             "costounitario(b.SelCos) AS SelCos, a.MovEnt, a.MovSal, a.MovPos, a.MovNeg, a.EntId, "
                             "a.SalId, a.PosId, a.NegId"),
              QStringLiteral("TblMovimiento AS a, TblLotes AS l, TblSeleccion AS b, TblFinanciamiento AS d, "
                             "TblProgramas AS e"));
    lista.Donde(QStringLiteral("a.LotId = l.LotId"))
        .Donde(QStringLiteral("a.SelId = b.SelId"))
        .Donde(QStringLiteral("a.FinId = d.FinId"))
        .Donde(QStringLiteral("a.PrgId = e.PrgId"))
        .Donde(QStringLiteral("a.SelId > 0"));
    CondicionAlmacen(lista, busqueda, BusquedaLotesAlmacen(), {});
    // Keeps the movements of a lot together and, within it, in the order of their ledger keys.
    lista.Ordenar({{QStringLiteral("a.LotId")}, {QStringLiteral("a.MovId")}});
    return lista;
}

DescripcionReporte DescribirLotesAlmacen()
{
    DescripcionReporte reporte;
    reporte.entradas =
        QStringList{QStringLiteral("Nº de Lote"), QStringLiteral("Fecha de Vencimiento"),
                    QStringLiteral("Costo Unitario"), QStringLiteral("Genérico"), QStringLiteral("Nacional")} +
        ColumnasSuministroAlmacen();
    reporte.entradas << QStringLiteral("Costo Valorizado") << QStringLiteral("Entradas") << QStringLiteral("Salidas")
                     << QStringLiteral("Ajustes (+)") << QStringLiteral("Ajustes (-)") << kClasificacionesAlmacen;
    reporte.entradaInicial = 0;
    reporte.titulos = {QStringLiteral("LotId"),      QStringLiteral("Fecha"),          QStringLiteral("Nº de Lote"),
                       QStringLiteral("Fecha Vto."), QStringLiteral("C./Unit."),       QStringLiteral("G"),
                       QStringLiteral("N"),          QStringLiteral(" Recib./Exped."), QStringLiteral("Código"),
                       QStringLiteral("Suministro"), QStringLiteral("Forma F./Pres."), QStringLiteral("Con./Unid."),
                       QStringLiteral("C./Val."),    QStringLiteral("Entradas"),       QStringLiteral("Salidas"),
                       QStringLiteral("Ajuste (+)"), QStringLiteral("Ajuste (-)"),     QStringLiteral("EntId"),
                       QStringLiteral("SalId"),      QStringLiteral("PosId"),          QStringLiteral("NegId")};
    // Twenty-one widths. The zeros are LotId at the front and the four document keys at the end,
    // which go with the row but are not shown.
    reporte.anchos = {0,    1000, 1200, 1000, 750, 320, 320, 1350, 900, 1800, 1480,
                      1400, 750,  850,  850,  850, 850, 0,   0,    0,   0};
    reporte.cosas = QStringLiteral("lotes");
    // Limits the opening load to 50 rows. Sentencia drops the limit as soon as there is a search,
    // so a search covers the entire ledger.
    reporte.primeros = 50;
    reporte.armar = ArmarLotesAlmacen;
    return reporte;
}

// --- Costos ----------------------------------------------------------------------------------

// El costo se compara como texto: exacto, o como prefijo con la búsqueda automática.
std::vector<EntradaBusqueda> BusquedaCostosAlmacen(const QString& opcion)
{
    // The valued option reads TblSeleccion alone, so its cost has to be b.SelCos; l exists just in
    // the other two options. For the same reason the lot number is added for "Lote" alone.
    const bool valorizado = opcion == QLatin1String("Valorizado");
    std::vector<EntradaBusqueda> entradas{
        {"Costo",
         {{{valorizado ? QStringLiteral("b.SelCos") : QStringLiteral("l.LotCos"), Comparacion::Costo}, {}, {}}}}};
    if (opcion == QLatin1String("Lote")) entradas.push_back(BusquedaUna("Nº de Lote", QStringLiteral("l.LotNro")));
    return entradas;
}

// Lote: cada par distinto de número y costo de lote del suministro, por el texto del costo.
// Promedio: la media de los textos distintos de costo (1.5 y 1.50 son dos). Valorizado: el
// costo del suministro, salvo el texto "0".
ConstructorLista ArmarCostosAlmacen(const QString& opcion, const BusquedaAlmacen& busqueda)
{
    // opcion must be exactly "Lote", "Promedio" or "Valorizado". The text is tested in several
    // places, and each table, join and search field depends on those tests giving matching
    // answers.
    const QString suministro = QStringLiteral("b.SelId, b.SelCod, b.SelNom, b.SelFof, b.SelCon, ");
    const QString libro = QStringLiteral("TblSeleccion AS b, TblMovimiento AS a, TblLotes AS l");
    std::vector<ClaveOrden> orden{{QStringLiteral("b.SelTip")},
                                  {QStringLiteral("b.SelNom")},
                                  {QStringLiteral("b.SelFof")},
                                  {QStringLiteral("b.SelCon")}};
    // Starts out as the valued query, which needs no ledger; the other two options replace the
    // whole list before a condition is added, so nothing of this one remains in them.
    ConstructorLista lista(suministro + CostoAlmacen("b.SelCos") + QStringLiteral(" AS SelCos"),
                           QStringLiteral("TblSeleccion AS b"));
    if (opcion == QLatin1String("Lote")) {
        lista = ConstructorLista(suministro + QStringLiteral("l.LotNro, ") + CostoAlmacen("l.LotCos") +
                                     QStringLiteral(" AS LotCos"),
                                 libro);
        // The join gives one row per movement, so a lot moved five times would appear five times.
        // DISTINCT reduces them to one row per supply, lot number and cost.
        lista.Distinta();
        // Orders by the stored text, not by its value: "10" comes before "9".
        orden.push_back({QStringLiteral("l.LotCos")});
    } else if (opcion == QLatin1String("Promedio")) {
        // DISTINCT acts on the texts before they are averaged. Costs "1.5", "1.50" and "3.00" are
        // three values and give (1.5 + 1.5 + 3) / 3 = 2; as numbers there would be two and the
        // mean would be 2.25. How often a cost occurs in the ledger has no weight.
        lista = ConstructorLista(suministro + QStringLiteral("costounitario(AVG(DISTINCT l.LotCos)) AS Pro"), libro);
        lista.Agrupar(QStringLiteral("b.SelId"));
    } else {
        // Compares text, so "0.00" passes the filter and is listed. A Null cost doesn't pass,
        // because comparing Null with <> isn't true.
        lista.Donde(QStringLiteral("b.SelCos <> '0'"));
    }
    // The ledger here serves to link a supply with its lots, as this query takes no SelId from
    // TblLotes; a lot without movements is therefore not found. The valued query has neither a nor
    // l and must not receive these joins.
    if (opcion != QLatin1String("Valorizado"))
        lista.Donde(QStringLiteral("b.SelId = a.SelId")).Donde(QStringLiteral("a.LotId = l.LotId"));
    lista.Donde(QStringLiteral("b.SelId > 0")).Donde(QStringLiteral("b.SelAct = 1"));
    CondicionAlmacen(lista, busqueda, BusquedaCostosAlmacen(opcion), {});
    lista.Ordenar(std::move(orden));
    return lista;
}

// The option decides the number of columns: seven with "Lote", which adds the lot number, and six
// with the other two, where just the last title changes.
DescripcionReporte DescribirCostosAlmacen(const QString& opcion)
{
    DescripcionReporte reporte;
    reporte.entradas = ColumnasSuministroAlmacen();
    if (opcion == QLatin1String("Lote")) reporte.entradas << QStringLiteral("Nº de Lote");
    reporte.entradas << QStringLiteral("Costo") << kClasificacionesAlmacen;
    reporte.titulos = {QStringLiteral("SelId"), QStringLiteral("Código"), QStringLiteral("Suministro"),
                       QStringLiteral("Forma F./Pres."), QStringLiteral("Con./Unid.")};
    if (opcion == QLatin1String("Lote")) {
        reporte.titulos << QStringLiteral("Nº de Lote") << QStringLiteral("Costo");
        reporte.anchos = {0, 900, 6000, 2800, 2550, 1500, 1000};
    } else {
        reporte.titulos << (opcion == QLatin1String("Promedio") ? QStringLiteral("C./Promedio")
                                                                : QStringLiteral("C./Valorizado"));
        reporte.anchos = {0, 900, 6000, 3300, 3050, 1500};
    }
    reporte.cosas = QStringLiteral("costos");
    reporte.primeros = 50;
    // The option is captured by copy, since the text belongs to the caller and the search runs
    // later.
    reporte.armar = [opcion](const BusquedaAlmacen& busqueda) { return ArmarCostosAlmacen(opcion, busqueda); };
    return reporte;
}

// --- Inventario físico a una fecha ----------------------------------------------------------

const std::vector<EntradaBusqueda>& BusquedaInventarioAlmacen()
{
    // These conditions act on the lots after the balances have been added up in the subquery, so
    // they choose which lots are shown without altering a balance.
    static const std::vector<EntradaBusqueda> entradas{
        BusquedaUna("Nº de Lote", QStringLiteral("c.LotNro")),
        BusquedaFecha("Fecha de Vencimiento", "c.LotVto"),
        {"Costo Unitario", {{{QStringLiteral("c.LotCos"), Comparacion::Costo}, {}, {}}}},
    };
    return entradas;
}

// Cada lote de cada suministro activo con el saldo de sus filas del libro hasta la fecha del
// inventario (ese día entero). El saldo de cada par suministro-lote se suma antes de leer los
// lotes, por el índice del libro por suministro y fecha. Se agrupa por el suministro, no por
// sus textos: dos suministros con textos iguales no se suman. "Sin Cantidad (0)" deja fuera
// los lotes con saldo 0 en esa fecha, no los que hoy están vacíos.
ConstructorLista ArmarInventarioFisicoAlmacen(const BusquedaAlmacen& busqueda)
{
    // m already has one balance per supply and lot; this outer SUM joins those of different lots
    // that share the same visible data. The name is reused in the total and in the zero filter, so
    // the three agree.
    const QString saldo = QStringLiteral("SUM(m.Sdo)");
    // The "?" sits inside the FROM and thus comes before those of the WHERE. Its value is given to
    // the constructor for that reason: placeholders are filled by position, and adding it with the
    // conditions would put it after theirs.
    const QString saldos = QStringLiteral(
        "(SELECT a.SelId AS SelId, a.LotId AS LotId, "
        "SUM(a.MovEnt) + SUM(a.MovPos) - SUM(a.MovSal) - SUM(a.MovNeg) AS Sdo "
        "FROM TblSeleccion AS s CROSS JOIN TblMovimiento AS a "
        "WHERE s.SelAct = 1 AND s.SelId > 0 AND a.SelId = s.SelId AND a.MovFch < ? AND a.LotId > 0 "
        "GROUP BY a.SelId, a.LotId) AS m, TblSeleccion AS b, TblLotes AS c");
    ConstructorLista lista(QStringLiteral("b.SelCod, b.SelNom, b.SelFof, b.SelCon, c.LotNro, c.LotGen, c.LotNac, "
                                          "c.LotVto, ") +
                               saldo + QStringLiteral(" AS Sdo, ") + CostoAlmacen("c.LotCos") +
                               QStringLiteral(" AS Cos, ") +
                               MonedaAlmacen(saldo + QStringLiteral(" * ") + NumeroAlmacen("c.LotCos")) +
                               QStringLiteral(" AS Val"),
                           saldos, {busqueda.inicio.addDays(1)});
    lista.Donde(QStringLiteral("b.SelId = m.SelId")).Donde(QStringLiteral("c.LotId = m.LotId"));
    CondicionAlmacen(lista, busqueda, BusquedaInventarioAlmacen(), {});
    // Two lot records with the same number, marks, expiry and cost come out as one row: balances
    // of 5 and 7 show 12. LotCos is part of the key, and that makes it valid to multiply the sum
    // by it; lots with another cost stay apart.
    lista.Agrupar(QStringLiteral("b.SelId, c.LotNro, c.LotGen, c.LotNac, c.LotVto, c.LotCos"));
    // Tests "<> 0" and not "> 0", so a lot with a negative balance at that date stays visible.
    if (busqueda.ocultarSinCantidad) lista.Tener(saldo + QStringLiteral(" <> 0"));
    lista.Ordenar({{QStringLiteral("b.SelTip")},
                   {QStringLiteral("b.SelNom")},
                   {QStringLiteral("b.SelFof")},
                   {QStringLiteral("b.SelCon")},
                   {QStringLiteral("c.LotVto")}});
    return lista;
}

DescripcionReporte DescribirInventarioFisicoAlmacen()
{
    DescripcionReporte reporte;
    reporte.entradas = ColumnasSuministroAlmacen();
    reporte.entradas << QStringLiteral("Fecha de Inventario") << QStringLiteral("Nº de Lote")
                     << QStringLiteral("Fecha de Vencimiento") << QStringLiteral("Costo Unitario")
                     << kClasificacionesAlmacen << QStringLiteral("Valorizado") << QStringLiteral("Sin Cantidad (0)");
    reporte.titulos = {QStringLiteral("Código"),     QStringLiteral("Nombre"),     QStringLiteral("Forma F./Pres."),
                       QStringLiteral("Con./Unid."), QStringLiteral("Nº de Lote"), QStringLiteral("G"),
                       QStringLiteral("N"),          QStringLiteral("Fecha Vto."), QStringLiteral("Cantidad"),
                       QStringLiteral("C./Unit."),   QStringLiteral("C./Total")};
    // The last two widths are 0: the query brings the costs in every case, and the second set of
    // widths shows them when "Valorizado" is marked. Both sets need eleven values, one per title.
    reporte.anchos = {900, 4250, 3000, 2500, 1500, 300, 300, 1000, 1000, 0, 0};
    reporte.anchosValorizado = {900, 4250, 3000, 2500, 1500, 300, 300, 1000, 1000, 1000, 1400};
    reporte.cosas = QStringLiteral("suministros");
    reporte.totales = TotalesAlmacen::ValorSiValorizado;
    reporte.armar = ArmarInventarioFisicoAlmacen;
    return reporte;
}

// --- Vida útil y disponibilidad ------------------------------------------------------------

const std::vector<EntradaBusqueda>& BusquedaVidaUtilAlmacen()
{
    static const std::vector<EntradaBusqueda> entradas{
        BusquedaUna("Nº de Lote", QStringLiteral("l.LotNro")),
        BusquedaFecha("Fecha de Vencimiento", "l.LotVto"),
        {"Costo Unitario", {{{QStringLiteral("l.LotCos"), Comparacion::Costo}, {}, {}}}},
    };
    return entradas;
}

// El saldo de cada lote y suministro hasta hoy: el de todo el libro, que se suma en el orden
// de su índice por lote, menos el de las filas fechadas después de hoy, que son pocas y se
// buscan por su fecha (el "+" aparta el índice por lote). Filas cuenta las de hasta hoy: un
// lote que sólo tiene filas futuras no está.
const QString kSaldoLotesHoyAlmacen = QStringLiteral(
    "(SELECT a.LotId AS LotId, a.SelId AS SelId, %1 AS Sdo, COUNT(*) AS Filas FROM TblMovimiento AS a "
    "WHERE a.LotId > 0 AND a.SelId > 0 GROUP BY a.LotId, a.SelId UNION ALL "
    "SELECT a.LotId, a.SelId, -(%1), -COUNT(*) FROM TblMovimiento AS a "
    "WHERE a.MovFch >= ? AND +a.LotId > 0 AND +a.SelId > 0 GROUP BY +a.LotId, +a.SelId) AS m");

// Cada lote activo de un suministro activo que vence después de hoy, con su saldo de las
// filas hasta hoy (hoy entero); los lotes de igual número y vencimiento se suman.
ConstructorLista ArmarVidaUtilAlmacen(const BusquedaAlmacen& busqueda)
{
    // Taken once and used twice, for the movements left out and for the expiry. Asking for the
    // date a second time could give another day around midnight and mix two cut-offs in one
    // report.
    const QDate manana = Hoy().addDays(1);
    ConstructorLista lista(QStringLiteral("b.SelId, b.SelCod, b.SelNom, b.SelFof, b.SelCon, l.LotNro, l.LotVto, "
                                          "SUM(m.Sdo) AS Sdo"),
                           QStringLiteral("TblSeleccion AS b, TblLotes AS l, ") +
                               kSaldoLotesHoyAlmacen.arg(kSaldoLibroAlmacen),
                           {manana});
    lista.Donde(QStringLiteral("m.SelId = b.SelId")).Donde(QStringLiteral("m.LotId = l.LotId"));
    CondicionAlmacen(lista, busqueda, BusquedaVidaUtilAlmacen(), {});
    // A lot that expires today is left out, since the first expiry admitted is tomorrow.
    lista.Donde(QStringLiteral("l.LotAct = 1"))
        .Donde(QStringLiteral("b.SelAct = 1"))
        .Donde(QStringLiteral("l.LotVto >= ?"), {manana});
    lista.Agrupar(QStringLiteral("b.SelId, l.LotNro, l.LotVto"));
    // Filas nets the row counts of both halves. A lot with three rows, one of them dated later,
    // has 3 - 1 = 2 and stays; a lot whose single row lies in the future has 1 - 1 = 0 and goes.
    // Testing the balance instead would also remove lots that are really at 0 today.
    lista.Tener(QStringLiteral("SUM(m.Filas) > 0"));
    lista.Ordenar({{QStringLiteral("b.SelTip")},
                   {QStringLiteral("b.SelNom")},
                   {QStringLiteral("b.SelFof")},
                   {QStringLiteral("b.SelCon")},
                   {QStringLiteral("l.LotVto")}});
    return lista;
}

DescripcionReporte DescribirVidaUtilAlmacen()
{
    DescripcionReporte reporte;
    reporte.entradas = ColumnasSuministroAlmacen();
    reporte.entradas << QStringLiteral("Nº de Lote") << QStringLiteral("Fecha de Vencimiento")
                     << QStringLiteral("Costo Unitario") << kClasificacionesAlmacen;
    reporte.titulos = {QStringLiteral("SelId"),      QStringLiteral("Código"),
                       QStringLiteral("Nombre"),     QStringLiteral("Forma F./Pres."),
                       QStringLiteral("Con./Unid."), QStringLiteral("Nº de Lote"),
                       QStringLiteral("Fecha Vto."), QStringLiteral("Cantidad"),
                       QStringLiteral("Co./Pro."),   QStringLiteral("MED"),
                       QStringLiteral("Vida Utl."),  QStringLiteral("(%) Per.")};
    // El nombre, algo más angosto que en el diseño de siempre, deja a la vista la pérdida.
    reporte.anchos = {0, 900, 3000, 2000, 2000, 1500, 1000, 900, 800, 600, 800, 800};
    // The query returns eight fields and there are twelve titles: the last four columns don't come
    // from the SQL. The constant has to keep pace with the fields of ArmarVidaUtilAlmacen.
    reporte.campos = kPrimeraCalculadaVidaUtil;
    reporte.cosas = QStringLiteral("suministros");
    reporte.armar = ArmarVidaUtilAlmacen;
    return reporte;
}

// The same query as the balances report but without SelSal, so a change in
// ArmarSaldoSuministrosAlmacen reaches both reports.
ConstructorLista ArmarDisponibilidadAlmacen(const BusquedaAlmacen& busqueda)
{
    return ArmarSaldoSuministrosAlmacen(busqueda, QString());
}

DescripcionReporte DescribirDisponibilidadAlmacen()
{
    DescripcionReporte reporte;
    reporte.entradas = ColumnasSuministroAlmacen();
    // Offers "Saldo" without its two neighbours "menor a" and "mayor a"; CondicionSaldoAlmacen
    // knows the three, but acts on the column chosen.
    reporte.entradas << QStringLiteral("Saldo") << kClasificacionesAlmacen;
    reporte.titulos = {QStringLiteral("SelId"),      QStringLiteral("Código"),
                       QStringLiteral("Suministro"), QStringLiteral("Forma F./Presentación"),
                       QStringLiteral("Con./Unid."), QStringLiteral("Saldo"),
                       QStringLiteral("Co./Pro."),   QStringLiteral("Ca./Mín."),
                       QStringLiteral("Ca./Máx."),   QStringLiteral("(%) Abas.")};
    // "Sin Consumo" entero: la columna del estado toma lo que le falta del nombre.
    reporte.anchos = {0, 900, 3900, 2500, 2500, 1000, 1000, 800, 800, 1350};
    // Six of the ten columns come from the query; the four after "Saldo" are filled in elsewhere,
    // and the constant must follow if a field is added to the query.
    reporte.campos = kPrimeraCalculadaDisponibilidad;
    reporte.cosas = QStringLiteral("saldos");
    reporte.armar = ArmarDisponibilidadAlmacen;
    return reporte;
}

// --- Listas de contactos ---------------------------------------------------------------------

// Proveedores y receptores: los mismos campos con su prefijo ("Pro", "Rec").
struct ContactoAlmacen {
    const char* clave;    // "AlmRepPro"
    const char* tabla;    // "TblProveedores"
    // The column names are composed from it: "Pro" gives a.ProNom, a.ProAct and h.ProId. A new
    // kind of contact fits in this table if its fields follow the same pattern.
    const char* prefijo;  // "Pro"
    const char* nombre;   // "Proveedor", la columna de búsqueda de las cantidades
    const char* cosas;    // "proveedores"
};

// Static storage is needed here too: the lambdas of the contact reports keep a reference or a
// pointer to a row.
constexpr ContactoAlmacen kContactosAlmacen[] = {
    {"AlmRepPro", "TblProveedores", "Pro", "Proveedor", "proveedores"},
    {"AlmRepRec", "TblReceptores", "Rec", "Receptor", "receptores"},
};

// nullptr has a meaning of its own in the contact reports: the representatives, whose name is
// split over several fields and who therefore have no row in the table.
const ContactoAlmacen* ContactoDeClaveAlmacen(const QString& clave)
{
    for (const ContactoAlmacen& contacto : kContactosAlmacen)
        if (clave == QLatin1String(contacto.clave)) return &contacto;
    return nullptr;
}

QStringList LeyendaContactosAlmacen()
{
    return {QStringLiteral("DosColores"), QStringLiteral("Blanco: (Datos Completos)"),
            QStringLiteral("Rosado: (Datos Incompletos)")};
}

// Un estado vacío cuenta como datos completos.
ConstructorLista ArmarListaContactoAlmacen(const ContactoAlmacen& contacto, const BusquedaAlmacen& busqueda)
{
    // The prefix is substituted in each field below; arg replaces every occurrence of the same
    // marker, so one value completes the whole list of fields.
    const QString p = QLatin1String(contacto.prefijo);
    ConstructorLista lista(QStringLiteral("a.%1Id, a.%1Nom, a.%1Dir, a.%1Tel, a.%1Fax, a.%1Cor, ifnull(a.%1Sts, 1)")
                               .arg(p),
                           QLatin1String(contacto.tabla) + QStringLiteral(" AS a"));
    lista.Donde(QStringLiteral("a.%1Act = 1").arg(p));
    // Not static, unlike the search tables of other reports: the fields depend on the prefix, and
    // a static one would keep those of the first contact listed.
    const std::vector<EntradaBusqueda> entradas{
        BusquedaUna("Nombre", QStringLiteral("a.%1Nom").arg(p)),
        BusquedaUna("Dirección", QStringLiteral("a.%1Dir").arg(p)),
        BusquedaUna("Teléfono", QStringLiteral("a.%1Tel").arg(p)),
        BusquedaUna("Teléfono Fax", QStringLiteral("a.%1Fax").arg(p)),
        BusquedaUna("Correo Electrónico", QStringLiteral("a.%1Cor").arg(p)),
    };
    // Goes straight to AplicarBusqueda because this query has no TblSeleccion, so the supply
    // conditions of CondicionAlmacen would refer to a missing alias b.
    if (busqueda.barra.buscar) AplicarBusqueda(lista, entradas, busqueda.barra);
    lista.Ordenar({{QStringLiteral("a.%1Nom").arg(p)}});
    return lista;
}

DescripcionReporte DescribirListaContactoAlmacen(const ContactoAlmacen& contacto)
{
    DescripcionReporte reporte;
    reporte.entradas = {QStringLiteral("Nombre"), QStringLiteral("Dirección"), QStringLiteral("Teléfono"),
                        QStringLiteral("Teléfono Fax"), QStringLiteral("Correo Electrónico")};
    reporte.entradaInicial = 0;
    reporte.titulos = {QStringLiteral("Código"),   QStringLiteral("Nombre"),       QStringLiteral("Dirección"),
                       QStringLiteral("Teléfono"), QStringLiteral("Teléfono Fax"), QStringLiteral("Correo Electrónico"),
                       QStringLiteral("Sts")};
    reporte.anchos = {900, 4000, 4450, 1200, 1200, 3000, 0};
    reporte.cosas = QLatin1String(contacto.cosas);
    // Counted from 0, this is the status field, the seventh selected and hidden by its width of 0.
    // A field inserted before it moves this number.
    reporte.columnaIncompletos = 6;
    reporte.leyenda = LeyendaContactosAlmacen();
    reporte.armar = [&contacto](const BusquedaAlmacen& busqueda) {
        return ArmarListaContactoAlmacen(contacto, busqueda);
    };
    return reporte;
}

// Los representantes activos, también aquél cuyo departamento, profesión o cargo ya no
// está en su tabla (celdas vacías).
ConstructorLista ArmarListaRepresentantesAlmacen(const BusquedaAlmacen& busqueda)
{
    // In SQL, joining a Null gives Null, so each part goes through ifnull; otherwise a missing
    // second surname would blank the first as well. rtrim then removes the blank left when the
    // second part is empty.
    ConstructorLista lista(QStringLiteral("a.RepId, a.RepNom, rtrim(ifnull(a.RepApe, '') || ' ' || ifnull(a.RepApm, "
                                          "'')), rtrim(ifnull(a.RepIde, '') || ' ' || ifnull(b.DepSgs, '')), "
                                          "c.PrfNom, d.CarNom, a.RepCel, a.RepCor, ifnull(a.RepSts, 1)"),
                           QStringLiteral("TblRepresentantes AS a LEFT JOIN TblDepartamentos AS b ON a.DepCod = "
                                          "b.DepCod LEFT JOIN TblProfesiones AS c ON a.PrfId = c.PrfId LEFT JOIN "
                                          "TblCargos AS d ON a.CarId = d.CarId"));
    lista.Donde(QStringLiteral("a.RepId > 0")).Donde(QStringLiteral("a.RepAct = 1"));
    // Static is fine here, because the aliases and fields don't depend on a parameter. Searching
    // by profession or position leaves out representatives without one, as their joined field is
    // Null.
    static const std::vector<EntradaBusqueda> entradas{
        BusquedaRepresentante("a"),
        BusquedaUna("Documento de Identidad", QStringLiteral("a.RepIde")),
        BusquedaUna("Profesión", QStringLiteral("c.PrfNom")),
        BusquedaUna("Cargo", QStringLiteral("d.CarNom")),
        BusquedaUna("Celular", QStringLiteral("a.RepCel")),
        BusquedaUna("Correo Electrónico", QStringLiteral("a.RepCor")),
    };
    if (busqueda.barra.buscar) AplicarBusqueda(lista, entradas, busqueda.barra);
    lista.Ordenar({{QStringLiteral("a.RepApe")}, {QStringLiteral("a.RepApm")}, {QStringLiteral("a.RepNom")}});
    return lista;
}

DescripcionReporte DescribirListaRepresentantesAlmacen()
{
    DescripcionReporte reporte;
    reporte.entradas = {QStringLiteral("Representante"), QStringLiteral("Documento de Identidad"),
                        QStringLiteral("Profesión"),     QStringLiteral("Cargo"),
                        QStringLiteral("Celular"),       QStringLiteral("Correo Electrónico")};
    reporte.entradaInicial = 0;
    reporte.titulos = {QStringLiteral("Código"),    QStringLiteral("Nombre"),
                       QStringLiteral("Apellidos"), QStringLiteral("Doc. de Identidad"),
                       QStringLiteral("Profesión"), QStringLiteral("Cargo"),
                       QStringLiteral("Celular"),   QStringLiteral("Correo Electrónico"),
                       QStringLiteral("Sts")};
    reporte.anchos = {900, 2000, 3000, 1500, 1700, 1650, 1000, 3000, 0};
    reporte.cosas = QStringLiteral("representantes");
    // The status is the ninth field here, two places further than in the supplier and receiver
    // list, so its index is 8.
    reporte.columnaIncompletos = 8;
    reporte.leyenda = LeyendaContactosAlmacen();
    reporte.armar = ArmarListaRepresentantesAlmacen;
    return reporte;
}

// --- Cantidades por contacto -----------------------------------------------------------------

// La clase de documento que nombra al contacto: su cabecera, su clave en el libro y la
// cantidad que suma.
struct DocumentoContactoAlmacen {
    const char* opcion;    // "Entradas"
    const char* cabecera;  // "TblEntradas"
    // The key has this name both in the header and in the ledger, which is what lets one marker
    // write the join h.EntId = c.EntId.
    const char* clave;     // "EntId"
    const char* cantidad;  // "MovEnt"
};

constexpr DocumentoContactoAlmacen kDocumentosContactoAlmacen[] = {
    {"Entradas", "TblEntradas", "EntId", "MovEnt"},
    {"Positivos", "TblPositivos", "PosId", "MovPos"},
    {"Negativos", "TblNegativos", "NegId", "MovNeg"},
};

// nullptr for a text that is no document class. The caller must have dealt with "Lista"
// beforehand, because that is not one either.
const DocumentoContactoAlmacen* DocumentoDeOpcionAlmacen(const QString& opcion)
{
    for (const DocumentoContactoAlmacen& documento : kDocumentosContactoAlmacen)
        if (opcion == QLatin1String(documento.opcion)) return &documento;
    return nullptr;
}

// Lo que cada clave ofrece: los proveedores entradas y ajustes positivos, los receptores
// ajustes negativos y los representantes las tres.
bool OfreceCantidadesAlmacen(const QString& clave, const QString& opcion)
{
    // Assumes the option has already been found in kDocumentosContactoAlmacen: for suppliers it
    // rejects "Negativos" alone, and for representatives it accepts any text.
    if (clave == QLatin1String("AlmRepPro")) return opcion != QLatin1String("Negativos");
    if (clave == QLatin1String("AlmRepRec")) return opcion == QLatin1String("Negativos");
    return true;
}

// Proveedores y receptores se agrupan con su clave (dos de igual nombre quedan aparte) y la
// llevan oculta al final; los representantes, por su nombre.
ConstructorLista ArmarCantidadesContactoAlmacen(const ContactoAlmacen* contacto,
                                                const DocumentoContactoAlmacen& documento,
                                                const BusquedaAlmacen& busqueda)
{
    // Adds up the chosen quantity per contact and supply, going from the contact to its document
    // headers (h), from there to their ledger rows (c) and on to the supply (b). A null contacto
    // selects the representatives.
    const QString clave = QLatin1String(documento.clave);
    const QString suministro =
        QStringLiteral("b.SelCod, b.SelNom, b.SelFof, b.SelCon, SUM(c.%1)").arg(QLatin1String(documento.cantidad));
    const QString grupoSuministro = QStringLiteral("b.SelTip, b.SelCod, b.SelNom, b.SelFof, b.SelCon");
    const std::vector<ClaveOrden> ordenSuministro{{QStringLiteral("b.SelTip")},
                                                  {QStringLiteral("b.SelNom")},
                                                  {QStringLiteral("b.SelFof")},
                                                  {QStringLiteral("b.SelCon")}};
    // With a contact the prefix comes from its row; without one "Rep" gives a.RepId and h.RepId,
    // so the same joins serve the three kinds of contact.
    const QString p = contacto ? QLatin1String(contacto->prefijo) : QStringLiteral("Rep");
    const QString id = QStringLiteral("a.%1Id").arg(p);
    const QString nombre = QStringLiteral("a.%1Nom").arg(p);
    // The contact's key goes last, after the quantity, to match the hidden final title.
    // Representatives have no such field, because a group of theirs may cover more than one RepId.
    const QString campos = contacto ? nombre + QStringLiteral(", ") + suministro + QStringLiteral(", ") + id
                                    : QStringLiteral("rtrim(%1), ").arg(NombreRepresentante("a")) + suministro;
    const QString tabla = contacto ? QLatin1String(contacto->tabla) : QStringLiteral("TblRepresentantes");
    ConstructorLista lista(campos, tabla + QStringLiteral(" AS a, %1 AS h, TblMovimiento AS c, TblSeleccion AS b")
                                               .arg(QLatin1String(documento.cabecera)));
    // For supplier entries this writes a.ProId = h.ProId, h.EntId = c.EntId and c.EntId > 0; the
    // last one leaves out ledger rows that belong to no entry.
    lista.Donde(QStringLiteral("%1 = h.%2Id").arg(id, p))
        .Donde(QStringLiteral("h.%1 = c.%1").arg(clave))
        .Donde(QStringLiteral("c.SelId = b.SelId"))
        .Donde(QStringLiteral("c.%1 > 0").arg(clave));
    std::vector<ClaveOrden> orden;
    if (contacto) {
        const std::vector<EntradaBusqueda> entradas{BusquedaUna(contacto->nombre, nombre)};
        CondicionAlmacen(lista, busqueda, entradas, {});
        // SelTip is in the key although it isn't shown, because the order below uses it. The id
        // keeps apart two contacts with the same name.
        lista.Agrupar(nombre + QStringLiteral(", ") + grupoSuministro + QStringLiteral(", ") + id);
        orden.push_back({nombre});
        orden.insert(orden.end(), ordenSuministro.begin(), ordenSuministro.end());
        // The key closes the order as a tie-breaker: two contacts of the same name with the same
        // supply then come out in a fixed sequence.
        orden.push_back({id});
    } else {
        const std::vector<EntradaBusqueda> entradas{BusquedaRepresentante("a")};
        CondicionAlmacen(lista, busqueda, entradas, {});
        // Without RepId in the key, two records with equal surnames and name are added together:
        // 10 and 15 of the same supply show as one row of 25.
        lista.Agrupar(QStringLiteral("a.RepApe, a.RepApm, a.RepNom, ") + grupoSuministro);
        orden = {{QStringLiteral("a.RepApe")}, {QStringLiteral("a.RepApm")}, {QStringLiteral("a.RepNom")}};
        orden.insert(orden.end(), ordenSuministro.begin(), ordenSuministro.end());
    }
    lista.Ordenar(std::move(orden));
    return lista;
}

DescripcionReporte DescribirCantidadesContactoAlmacen(const ContactoAlmacen* contacto,
                                                      const DocumentoContactoAlmacen& documento)
{
    // Serves as first title and as search column. The builder searches with the same
    // contacto->nombre, so both come from one place and can't drift apart; for the representatives
    // "Representante" has to match the name in kEntradasColumnaAlmacen.
    const QString nombre = contacto ? QString::fromUtf8(contacto->nombre) : QStringLiteral("Representante");
    DescripcionReporte reporte;
    reporte.entradas = QStringList{nombre} + ColumnasSuministroAlmacen();
    reporte.entradas << kClasificacionesAlmacen;
    reporte.entradaInicial = 0;
    reporte.titulos = {nombre, QStringLiteral("Código"), QStringLiteral("Suministro")};
    // El contacto y el suministro, algo más angostos que en el diseño de siempre, dejan la
    // cantidad a la vista sin desplazar la grilla.
    if (contacto) {
        // The title of the hidden key is made from the prefix, such as "ProId", and makes seven
        // columns; the representatives have six, as their query ends at the quantity.
        reporte.titulos << QStringLiteral("Forma Farmacéutica/Present.") << QStringLiteral("Concentración/Unidad de M.")
                        << QStringLiteral("Cantidad") << QLatin1String(contacto->prefijo) + QStringLiteral("Id");
        reporte.anchos = {3600, 900, 3600, 2500, 2350, 1000, 0};
    } else {
        reporte.titulos << QStringLiteral("Forma F./Pres.") << QStringLiteral("Con./Unid.")
                        << QStringLiteral("Cantidad");
        reporte.anchos = {3600, 900, 3600, 2500, 2350, 1000};
    }
    reporte.cosas = nombre.toLower() + QStringLiteral("/suministros");
    // The pointer is copied and the document is referenced; both lead to static tables, so they
    // still hold when the search runs, and a null contacto is passed on as it is.
    reporte.armar = [contacto, &documento](const BusquedaAlmacen& busqueda) {
        return ArmarCantidadesContactoAlmacen(contacto, documento, busqueda);
    };
    return reporte;
}

// La lista del registro o las cantidades de la clase de documento elegida en el menú.
std::optional<DescripcionReporte> DescribirContactoAlmacen(const ReporteAlmacen& reporte)
{
    // Expects one of the three contact keys, as DescribirReporte ensures: a null result here is
    // read as the representatives, so another key would get their report.
    const ContactoAlmacen* contacto = ContactoDeClaveAlmacen(reporte.clave);
    if (reporte.opcion == QLatin1String("Lista"))
        return contacto ? DescribirListaContactoAlmacen(*contacto) : DescribirListaRepresentantesAlmacen();
    const DocumentoContactoAlmacen* documento = DocumentoDeOpcionAlmacen(reporte.opcion);
    // The lookup comes first because OfreceCantidadesAlmacen doesn't check that the option exists.
    // Suppliers with "Negativos" or receivers with "Entradas" end here without a report.
    if (!documento || !OfreceCantidadesAlmacen(reporte.clave, reporte.opcion)) return std::nullopt;
    return DescribirCantidadesContactoAlmacen(contacto, *documento);
}

// An aggregate without GROUP BY returns one row even if nothing matches, with both dates Null;
// whoever reads it must expect that and not an empty result.
const char* const kSqlPeriodoFuenteAlmacen =
    "SELECT min(a.MovFch) AS Ini, max(a.MovFch) AS Fin FROM TblMovimiento AS a "
    "WHERE a.MovFch >= ? AND a.MovFch < ? AND a.FinId = ?";
const char* const kSqlPeriodoTodasAlmacen =
    "SELECT min(a.MovFch) AS Ini, max(a.MovFch) AS Fin FROM TblMovimiento AS a WHERE a.MovFch >= ? AND a.MovFch < ?";

}  // namespace

// With cosas "lotes" and a search it reads "No hay lotes con esa búsqueda."; cosas must therefore
// be a lower-case noun that fits after "No hay".
QString DescripcionReporte::Aviso(bool buscar) const
{
    return QStringLiteral("No hay ") + cosas +
           (buscar ? QStringLiteral(" con esa búsqueda.") : QStringLiteral(" registrados."));
}

// armar must have been set, as it is in the descriptions built above. The list is built anew in
// each call, so one description serves any number of searches.
SentenciaLista DescripcionReporte::Sentencia(const BusquedaAlmacen& busqueda) const
{
    ConstructorLista lista = armar(busqueda);
    // The row limit holds for the opening load alone; with a search the user gets all the matches.
    // A primeros of 0 means no limit.
    if (!busqueda.barra.buscar && primeros > 0) lista.Primeros(primeros);
    return lista.Sentencia();
}

// An unknown column is not an error: it gets one box, which is what the columns absent from the
// table need.
EntradaAlmacen EntradaDeColumna(const QString& columna)
{
    const EntradaColumnaAlmacen* entrada = BuscarEntradaAlmacen(columna);
    return entrada ? entrada->entrada : EntradaAlmacen::Caja;
}

ListaAlmacen ListaDeColumna(const QString& columna)
{
    const EntradaColumnaAlmacen* entrada = BuscarEntradaAlmacen(columna);
    return entrada ? entrada->lista : ListaAlmacen::Ninguna;
}

// Keys are compared whole, so "AlmRepDis" (availability) is not confused with "AlmRepGmoDis" or
// "AlmRepPmoDis" (distributions). An unknown key gives nullopt, which the caller has to check
// before using the description.
std::optional<DescripcionReporte> DescribirReporte(const ReporteAlmacen& reporte)
{
    if (reporte.clave == QLatin1String("AlmRepIni")) return DescribirInventarioInicialAlmacen();
    if (reporte.clave == QLatin1String("AlmRepSdo")) return DescribirSaldosAlmacen();
    if (reporte.clave == QLatin1String("AlmRepLot")) return DescribirLotesAlmacen();
    if (reporte.clave == QLatin1String("AlmRepInv")) return DescribirInventarioFisicoAlmacen();
    if (reporte.clave == QLatin1String("AlmRepVid")) return DescribirVidaUtilAlmacen();
    if (reporte.clave == QLatin1String("AlmRepDis")) return DescribirDisponibilidadAlmacen();
    if (reporte.clave == QLatin1String("AlmRepPro") || reporte.clave == QLatin1String("AlmRepRec") ||
        reporte.clave == QLatin1String("AlmRepRep"))
        return DescribirContactoAlmacen(reporte);
    // Costs need their option: without it the key passes the remaining tests, fits none of the
    // three families and ends in nullopt.
    if (reporte.clave == QLatin1String("AlmRepCos") && !reporte.opcion.isEmpty())
        return DescribirCostosAlmacen(reporte.opcion);
    // The three families share the four suffixes: Gmo gives monthly quantities, Gco the same in
    // money and Pmo the movements of a period. The class found is a table row, so the reference
    // passed on outlives this call.
    if (const ClaseMovimientoAlmacen* clase = ClaseDeClaveAlmacen(reporte.clave, "AlmRepGmo"))
        return DescribirGestionAlmacen(*clase, reporte, false);
    if (const ClaseMovimientoAlmacen* clase = ClaseDeClaveAlmacen(reporte.clave, "AlmRepGco"))
        return DescribirGestionAlmacen(*clase, reporte, true);
    if (const ClaseMovimientoAlmacen* clase = ClaseDeClaveAlmacen(reporte.clave, "AlmRepPmo"))
        return DescribirPeriodoAlmacen(*clase, reporte);
    return std::nullopt;
}

// Asks for the first and last movement dates of the year, from 1 January up to but not including
// the next 1 January. From fund 4 on it uses the statement without FinId, and the values must
// match its markers: three in one, two in the other.
void CargarPeriodoFuente(int fuente, int gestion)
{
    const QDate desde(gestion, 1, 1);
    const QDate hasta(gestion + 1, 1, 1);
    if (fuente < 4) CargarFechasRango(kSqlPeriodoFuenteAlmacen, {desde, hasta, fuente});
    else CargarFechasRango(kSqlPeriodoTodasAlmacen, {desde, hasta});
}
