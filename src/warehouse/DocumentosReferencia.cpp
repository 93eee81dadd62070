/*
 * Builds the queries and table settings of the reference lists: the documents of a supply in a
 * month, the documents of a contact, the lots of a supply with their balance, and the IMMC
 * quantities by point. A caller finds a definition by its key, takes the selection from the shared
 * globals and passes both, with the search bar, to CargaReferencia, which picks the builder by the
 * definition's form. The month and contact lists share one builder each and differ only in the
 * rows of two static tables, found by the same key. Those rows supply table names, columns and SQL
 * fragments, while the selected ids, dates and numbers are bound as parameters.
 */
#include "warehouse/DocumentosReferencia.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "warehouse/DocumentosAlmacen.h"

#include <QDate>
#include <QRegularExpression>

#include <vector>

namespace {

// One text with three uses that must agree: the label of the date entry in the search tables, the
// value TresCajasReferencia compares, and the column name CargaContacto gives to
// FiltrarFechaDocumento.
const char* const kFechaRegistro = "Fecha Registro";

// Lo que cambia entre las cuatro listas de un mes y entre las tres de un contacto.
struct DocumentosReferencia {
    // Must be spelled exactly as in Definiciones, since that key is what finds this row.
    const char* clave;       // la clave de la lista
    const char* tabla;       // la cabecera, alias a
    // Used both as a.<id> and b.<id>, so the header table and the ledger must name the column
    // alike.
    const char* id;          // su clave, también en el libro
    // A complete SQL expression that already carries its alias, unlike id and cantidad, which get
    // theirs in the query.
    const char* numero;      // el número de documento que se muestra
    const char* cantidad;    // la cantidad del libro de la clase
    // In the contact lists it is the table where NombreContactoReferencia looks up the name, there
    // under alias a.
    const char* tablaParte;  // proveedor, punto o receptor, alias d (sólo las del mes)
    // Has two forms: in the month lists a whole join condition ("a.ProId = d.ProId"), in the
    // contact lists a bare column ("ProId"), because the code puts the alias before it.
    const char* unionParte;
    // Likewise an expression over alias d in the month lists and a bare column name in the contact
    // ones.
    const char* parte;
    // Passed to FiltrarFechaDocumento by CargaContacto; the order must be that of the index, which
    // is why the adjustments begin with MvsId.
    const char* columnasIndice;  // las que siguen a la clave en su índice del libro
    // Seven headings, in the same order as the columns of the SELECT and the widths given to
    // ArmarCarga.
    QStringList titulos;
    // These expressions depend on the aliases of the query they go into: d is the supplier, point
    // or receiver in CargaMes, but the programs table in CargaContacto.
    std::vector<EntradaBusqueda> busqueda;
    const char* sinDatos;  // vacío: una lista vacía al abrir no avisa
    const char* sinBusqueda;
};

// Definiciones takes these rows by position (0 entries, 1 distributions, 2 positives, 3
// negatives), so inserting or reordering one means changing its indexes too.
const std::vector<DocumentosReferencia>& ListasMes()
{
    // Built once on the first call and kept until the program ends, so the pointers
    // BuscarDocumentosReferencia returns into it stay valid.
    static const std::vector<DocumentosReferencia> listas{
        {"ListaEntradasPorSuministroMes",
         "TblEntradas",
         "EntId",
         "a.EntDoc",
         "MovEnt",
         "TblProveedores",
         "a.ProId = d.ProId",
         "d.ProNom",
         "FinId, PrgId, MovFch",
         {T("Nº"), T("Nº Ent."), T("Nº. Doc"), T("Cantidad"), T("Movimiento"), T("Proveedor"), T("Fecha")},
         {BusquedaUna("Nº Entrada", QStringLiteral("a.EntId")), BusquedaUna("Nº Documento", QStringLiteral("a.EntDoc")),
          BusquedaUna("Proveedor", QStringLiteral("d.ProNom")), BusquedaFecha(kFechaRegistro, "b.MovFch")},
         "",
         "No hay entradas con esa búsqueda."},
        // Una distribución no tiene número de documento propio: es su número. El punto se
        // muestra con su clase, pero se busca sólo por su nombre.
        {"ListaDitribucionesPorSuministroMes",
         "TblSalidas",
         "SalId",
         "a.SalId",
         "MovSal",
         "TblPuntos",
         "a.PunId = d.PunId",
         "ifnull(d.PunCla, '') || ' ' || ifnull(d.PunNom, '')",
         "FinId, PrgId, MovFch",
         {T("Nº"), T("Nº Dis"), T("Nº Doc."), T("Cantidad"), T("Movimiento"), T("Punto de Información"),
          T("Fecha Reg.")},
         {BusquedaUna("Nº Documento", QStringLiteral("a.SalId")),
          BusquedaUna("Punto de Información", QStringLiteral("d.PunNom")), BusquedaFecha(kFechaRegistro, "b.MovFch")},
         "",
         "No hay ditribuciones con esa búsqueda."},
        {"ListaPositivosPorSuministroMes",
         "TblPositivos",
         "PosId",
         "a.PosDoc",
         "MovPos",
         "TblProveedores",
         "a.ProId = d.ProId",
         "d.ProNom",
         "MvsId, FinId, PrgId, MovFch",
         {T("Nº"), T("Nº Pos."), T("Nº Doc"), T("Cantidad"), T("Movimiento"), T("Proveedor"), T("Fecha")},
         {BusquedaUna("Nº Positivo", QStringLiteral("a.PosId")),
          BusquedaUna("Nº Documento", QStringLiteral("a.PosDoc")), BusquedaUna("Proveedor", QStringLiteral("d.ProNom")),
          BusquedaFecha(kFechaRegistro, "b.MovFch")},
         "",
         "No hay ajustes positivos con esa búsqueda."},
        {"ListaNegativosPorSuministroMes",
         "TblNegativos",
         "NegId",
         "a.NegId",
         "MovNeg",
         "TblReceptores",
         "a.RecId = d.RecId",
         "d.RecNom",
         "MvsId, FinId, PrgId, MovFch",
         {T("Nº"), T("Nº Neg."), T("Nº Doc"), T("Cantidad"), T("Movimiento"), T("Receptor"), T("Fecha")},
         {BusquedaUna("Nº Negativo", QStringLiteral("a.NegId")), BusquedaUna("Nº Documento", QStringLiteral("a.NegId")),
          BusquedaUna("Receptor", QStringLiteral("d.RecNom")), BusquedaFecha(kFechaRegistro, "b.MovFch")},
         "",
         "No hay ajustes negativos con esa búsqueda."},
    };
    return listas;
}

// The aliases are those of CargaContacto: b the ledger, c the funding source, d the program and e
// the observation. Only the document number changes from one list to another.
std::vector<EntradaBusqueda> BusquedaContacto(const char* numero)
{
    return {BusquedaUna("Nº de Documento", QLatin1String(numero)),
            BusquedaUna("F. / Reposición", QStringLiteral("c.FinNom")),
            BusquedaUna("Programa de Salud", QStringLiteral("d.PrgSgs")),
            BusquedaUna("Observaciones", QStringLiteral("e.ObsTxt")), BusquedaFecha(kFechaRegistro, "b.MovFch")};
}

// Only the second heading, the one for the key of the document, varies with the list.
QStringList TitulosContacto(const char* numero)
{
    return {T("Nº"), T(numero), T("Nº Doc"), T("F. / Reposición"), T("Programa"), T("Observaciones"), T("Fecha")};
}

// En éstas la columna "parte" dice de qué contacto es la lista (a.ProId o a.RecId).
const std::vector<DocumentosReferencia>& ListasContacto()
{
    // Also read by position in Definiciones (0 entries, 1 positives, 2 negatives). The negatives
    // list, despite its key, works on receivers: TblReceptores, RecId and RecNom.
    static const std::vector<DocumentosReferencia> listas{
        {"ListaProveedorEntradas", "TblEntradas", "EntId", "a.EntDoc", "MovEnt", "TblProveedores", "ProId", "ProNom",
         "FinId, PrgId, MovFch", TitulosContacto("Nº Ent."), BusquedaContacto("a.EntDoc"),
         "No hay entradas registradas.", "No hay entradas con esa búsqueda."},
        {"ListaProveedorPositivos", "TblPositivos", "PosId", "a.PosDoc", "MovPos", "TblProveedores", "ProId", "ProNom",
         "MvsId, FinId, PrgId, MovFch", TitulosContacto("Nº Pos."), BusquedaContacto("a.PosDoc"),
         "No hay ajustes positivos registrados.", "No hay ajustes positivos con esa búsqueda."},
        {"ListaProveedorNegativos", "TblNegativos", "NegId", "a.NegId", "MovNeg", "TblReceptores", "RecId", "RecNom",
         "MvsId, FinId, PrgId, MovFch", TitulosContacto("Nº Neg."), BusquedaContacto("a.NegId"),
         "No hay ajustes negativos registrados.", "No hay ajustes negtivos con esa búsqueda."},
    };
    return listas;
}

// Compares the text of the keys, not their addresses. CargaReferencia dereferences the result
// directly, so a definition of form Mes or Contacto needs its row in the matching table.
const DocumentosReferencia* BuscarDocumentosReferencia(const std::vector<DocumentosReferencia>& listas,
                                                       const char* clave)
{
    for (const DocumentosReferencia& lista : listas)
        if (qstrcmp(lista.clave, clave) == 0) return &lista;
    return nullptr;
}

// Alias c is TblLotes in CargaLotes.
const std::vector<EntradaBusqueda>& BusquedaLotesReferencia()
{
    static const std::vector<EntradaBusqueda> entradas{BusquedaUna("Nº de Lote", QStringLiteral("c.LotNro"))};
    return entradas;
}

// Alias a is TblPuntos in CargaImmc.
const std::vector<EntradaBusqueda>& BusquedaImmcReferencia()
{
    static const std::vector<EntradaBusqueda> entradas{
        BusquedaUna("Código", QStringLiteral("a.PunCod")),
        BusquedaUna("Punto de Información", QStringLiteral("a.PunNom")),
    };
    return entradas;
}

// La cantidad de cada columna del IMMC: los totales suman las tres fuentes y el saldo final
// es saldo inicial + recibido - consumido + ajustes positivos - ajustes negativos.
struct CantidadImmc {
    // The leading space is part of the key: the comparison is exact, and "SIM-S" without it would
    // fall into the 0 case.
    const char* columna;
    // Write each field as c.IMM...: ExpresionImmc recognises that form to protect it from nulls.
    const char* expresion;
};

// clang-format off
const CantidadImmc kCantidadesImmc[] = {
    {" SIM-S", "c.IMMSMS"}, {" SIM-P", "c.IMMSMP"}, {" SIM-V", "c.IMMSMV"},
    {" SIM-T", "c.IMMSMS + c.IMMSMP + c.IMMSMV"},
    {" RM-S", "c.IMMRMS"}, {" RM-P", "c.IMMRMP"}, {" RM-V", "c.IMMRMV"},
    {" RM-T", "c.IMMRMS + c.IMMRMP + c.IMMRMV"},
    {" CM-S", "c.IMMCMS"}, {" CM-P", "c.IMMCMP"}, {" CM-V", "c.IMMCMV"},
    {" CM-T", "c.IMMCMS + c.IMMCMP + c.IMMCMV"},
    {" AP(+)-S", "c.IMMAPS"}, {" AP(+)-P", "c.IMMAPP"}, {" AP(+)-V", "c.IMMAPV"},
    {" AN(-)-S", "c.IMMANS"}, {" AN(-)-P", "c.IMMANP"}, {" AN(-)-V", "c.IMMANV"},
    {" SFM-S", "c.IMMSMS + c.IMMRMS - c.IMMCMS + c.IMMAPS - c.IMMANS"},
    {" SFM-P", "c.IMMSMP + c.IMMRMP - c.IMMCMP + c.IMMAPP - c.IMMANP"},
    {" SFM-V", "c.IMMSMV + c.IMMRMV - c.IMMCMV + c.IMMAPV - c.IMMANV"},
    {" SFM-T", "(c.IMMSMS + c.IMMSMP + c.IMMSMV) + (c.IMMRMS + c.IMMRMP + c.IMMRMV) - "
               "(c.IMMCMS + c.IMMCMP + c.IMMCMV) + (c.IMMAPS + c.IMMAPP + c.IMMAPV) - (c.IMMANS + c.IMMANP + c.IMMANV)"},
};
// clang-format on

// Una columna que no es de cantidad no suma nada: la lista muestra los puntos con 0. Una
// cantidad sin valor cuenta como 0, así no borra la suma.
QString ExpresionImmc(const QString& columna)
{
    // Captures the field name without its alias and rewrites it inside ifnull. For " SIM-T" the
    // result is ifnull(c.IMMSMS, 0) + ifnull(c.IMMSMP, 0) + ifnull(c.IMMSMV, 0); without this a
    // single null field would make the whole sum null.
    static const QRegularExpression kCampoImmc(QStringLiteral("c\\.(IMM\\w+)"));
    for (const CantidadImmc& cantidad : kCantidadesImmc)
        if (columna == QLatin1String(cantidad.columna))
            return QString::fromLatin1(cantidad.expresion).replace(kCampoImmc, QStringLiteral("ifnull(c.\\1, 0)"));
    return QStringLiteral("0");
}

// El mes de la gestión como rango de fechas guardadas: así la lista usa el índice del libro
// por suministro y fecha.
QVariantList RangoMesReferencia(const SeleccionReferencia& seleccion)
{
    // The month is clamped so that the date is built with a real month: 0 gives January and 13
    // gives December. The next line then turns those cases into an empty range.
    const QDate inicio(seleccion.gestion, qBound(1, seleccion.mes, 12), 1);
    // The end is the first day of the next month and is excluded, which avoids working out the
    // month's length: month 12 of 2024 gives 2024-12-01 to 2025-01-01. For a month outside 1 to 12
    // both ends are equal, so no date satisfies >= and < at once and the list comes out empty.
    const QDate fin = seleccion.mes >= 1 && seleccion.mes <= 12 ? inicio.addMonths(1) : inicio;
    // With year, month and day in this order, comparing the texts gives the same result as
    // comparing the dates.
    return {inicio.toString(QStringLiteral("yyyy-MM-dd")), fin.toString(QStringLiteral("yyyy-MM-dd"))};
}

// Starts from the ledger, filtered by supply and month, and then looks up the header and the
// names; in SQLite, CROSS JOIN keeps the tables in the written order. Rows are not merged, so a
// document with two ledger lines of the supply appears twice, each with its own quantity.
CargaLista CargaMes(const DocumentosReferencia& definicion, const SeleccionReferencia& seleccion,
                    const BarraBusqueda& barra)
{
    const QString id = QLatin1String(definicion.id);
    const QString cantidad = QLatin1String(definicion.cantidad);
    // The fragments go in through a single arg call, which replaces all the markers at once; in
    // chained calls a % inside one fragment could be taken for a marker.
    ConstructorLista
        lista(QStringLiteral(
                  "'' AS Nro, a.%1, %2, b.%3, ifnull(c.MvsTip, '') || ' (' || ifnull(e.FinSgs, '') || ' ' || "
                  "ifnull(f.PrgSgs, '') || ')' AS Mov, %4 AS Parte, b.MovFch")
                  .arg(id, QLatin1String(definicion.numero), cantidad, QLatin1String(definicion.parte)),
              QStringLiteral("TblMovimiento AS b CROSS JOIN %1 AS a CROSS JOIN TblMovimientos AS c CROSS JOIN %2 AS d "
                             "CROSS JOIN TblFinanciamiento AS e CROSS JOIN TblProgramas AS f")
                  .arg(QLatin1String(definicion.tabla), QLatin1String(definicion.tablaParte)));
    // All the joins are inner: a line whose movement type, source, program or supplier, point or
    // receiver has no row in its table is left out. The ifnull calls in the SELECT only cover null
    // texts in rows that do exist.
    lista.Donde(QStringLiteral("b.SelId = ?"), {seleccion.id})
        .Donde(QStringLiteral("b.MovFch >= ? AND b.MovFch < ?"), RangoMesReferencia(seleccion))
        .Donde(QStringLiteral("a.%1 = b.%1").arg(id))
        .Donde(QStringLiteral("b.MvsId = c.MvsId"))
        .Donde(QLatin1String(definicion.unionParte))
        .Donde(QStringLiteral("b.FinId = e.FinId"))
        .Donde(QStringLiteral("b.PrgId = f.PrgId"));
    // A source of 0 means all of them, and the program counts only within a source: with source 0
    // and program 5 the program is not filtered.
    if (seleccion.fuente > 0) {
        lista.Donde(QStringLiteral("b.FinId = ?"), {seleccion.fuente});
        if (seleccion.programa > 0) lista.Donde(QStringLiteral("b.PrgId = ?"), {seleccion.programa});
    }
    // Leaves only the lines that move this class of quantity; a null does not pass the comparison
    // either.
    lista.Donde(QStringLiteral("b.%1 > 0").arg(cantidad));
    if (barra.buscar) AplicarBusqueda(lista, definicion.busqueda, barra);
    // MovId settles the order of the lines with the same date.
    lista.Ordenar({{QStringLiteral("b.MovFch")}, {QStringLiteral("b.MovId")}});
    return ArmarCarga(definicion.titulos, {400, 1000, 1000, 1000, 3900, 5450, 1000}, 7, lista.Sentencia(), barra,
                      T(definicion.sinBusqueda), T(definicion.sinDatos), {.preguntarAlBuscar = false});
}

// Here the search starts from the headers of the contact and goes on to their ledger lines, so a
// header without lines does not appear. The observation is the only LEFT JOIN: a document without
// one must still be listed.
CargaLista CargaContacto(const DocumentosReferencia& definicion, const SeleccionReferencia& seleccion,
                         const BarraBusqueda& barra)
{
    const QString id = QLatin1String(definicion.id);
    // La observación 0 ("0") es la de los documentos sin observación: se ve vacía, como la
    // que falta.
    ConstructorLista lista(QStringLiteral("'' AS Nro, a.%1, %2 AS Doc, c.FinNom, d.PrgSgs, CASE WHEN e.ObsTxt = '0' "
                                          "THEN '' ELSE ifnull(e.ObsTxt, '') END AS Obs, b.MovFch")
                               .arg(id, QLatin1String(definicion.numero)),
                           QStringLiteral("%1 AS a CROSS JOIN TblMovimiento AS b CROSS JOIN TblFinanciamiento AS c "
                                          "CROSS JOIN TblProgramas AS d LEFT JOIN TblObservaciones AS e "
                                          "ON e.ObsId = a.ObsId")
                               .arg(QLatin1String(definicion.tabla)));
    // The ledger has one row per line of the document, but no column of the line's supply or
    // quantity is shown. A document of three lines with the same source, program and date gives
    // one row; if one line has another program, it gives two.
    lista.Distinta();
    // For these lists seleccion.id is the supplier or the receiver, not a supply.
    lista.Donde(QStringLiteral("a.%1 = ?").arg(QLatin1String(definicion.unionParte)), {seleccion.id})
        .Donde(QStringLiteral("a.%1 = b.%1").arg(id))
        .Donde(QStringLiteral("b.FinId = c.FinId"))
        .Donde(QStringLiteral("b.PrgId = d.PrgId"));
    if (barra.buscar) AplicarBusqueda(lista, definicion.busqueda, barra);
    // The name of the date entry must be passed, because the default is "Fecha" and these lists
    // call it kFechaRegistro. It narrows the documents in addition to the condition from
    // AplicarBusqueda, which checks the date.
    FiltrarFechaDocumento(lista, definicion.id, definicion.columnasIndice, barra, kFechaRegistro);
    // Sorts by the header's key, not by the document number shown beside it.
    lista.Ordenar({{QStringLiteral("a.") + id, true}});
    return ArmarCarga(definicion.titulos, {400, 1000, 1000, 2500, 2500, 5350, 1000}, 7, lista.Sentencia(), barra,
                      T(definicion.sinBusqueda), T(definicion.sinDatos), {.preguntarAlBuscar = false});
}

// The balance adds entries and positive adjustments and subtracts distributions and negative ones
// over the whole ledger: 100 + 5 - 30 - 2 gives 73. Each operand needs its ifnull, since one null
// would make the row's result null and Sum would skip it. Of the selection only the id is used, so
// month, source and program do not limit the balance.
CargaLista CargaLotes(const SeleccionReferencia& seleccion, const BarraBusqueda& barra)
{
    ConstructorLista lista(QStringLiteral("b.SelCod, ifnull(b.SelNom, '') || ', ' || ifnull(b.SelFof, '') || ', ' || "
                                          "ifnull(b.SelCon, '') AS Sum, c.LotNro, c.LotVto, "
                                          "Sum(ifnull(a.MovEnt, 0) + ifnull(a.MovPos, 0) - ifnull(a.MovSal, 0) - "
                                          "ifnull(a.MovNeg, 0)) AS Sdo"),
                           QStringLiteral("TblMovimiento AS a, TblSeleccion AS b, TblLotes AS c"));
    // Only active supplies and lots with some ledger line enter. There is no condition on the
    // balance, so used-up lots are listed with 0.
    lista.Donde(QStringLiteral("a.SelId = ?"), {seleccion.id})
        .Donde(QStringLiteral("a.SelId = b.SelId"))
        .Donde(QStringLiteral("a.LotId = c.LotId"))
        .Donde(QStringLiteral("b.SelAct = 1"))
        .Donde(QStringLiteral("c.LotAct = 1"));
    if (barra.buscar) AplicarBusqueda(lista, BusquedaLotesReferencia(), barra);
    lista.Ordenar({{QStringLiteral("b.SelNom")},
                   {QStringLiteral("b.SelFof")},
                   {QStringLiteral("b.SelCon")},
                   {QStringLiteral("c.LotVto")},
                   {QStringLiteral("c.LotNro")}});
    // Dos lotes activos de igual número y vencimiento son una sola fila con el saldo sumado.
    lista.Agrupar(QStringLiteral("b.SelCod, b.SelNom, b.SelFof, b.SelCon, c.LotNro, c.LotVto"));
    // The empty text means that no notice is given when the list opens without rows.
    return ArmarCarga({T("Código"), T("Suministro"), T("Nº de Lote"), T("Fecha Vto."), T("Saldo")},
                      {900, 8800, 2000, 1000, 1100}, 5, lista.Sentencia(), barra, T("No hay lotes con esa búsqueda."),
                      QString(), {.preguntarAlBuscar = false});
}

// Gives one row per IMMC line of the supply in that month and year; source and program do not take
// part. The parameter only chooses among the fixed expressions of kCantidadesImmc and its text is
// not copied into the query.
CargaLista CargaImmc(const SeleccionReferencia& seleccion, const BarraBusqueda& barra)
{
    // TblIMMs no tiene índice por su clave: sus cabeceras se leen una vez (LIMIT -1 impide
    // fundirlas en la unión) y el motor las busca por IMMId en un índice automático, en vez
    // de recorrerlas por cada línea del suministro.
    ConstructorLista lista(QStringLiteral("a.PunCod, a.PunNom, b.IMMTip, ") + ExpresionImmc(seleccion.parametro) +
                               QStringLiteral(" AS Can"),
                           QStringLiteral("TblIMM AS c CROSS JOIN (SELECT IMMId, PunId, IMMNro, IMMGes, IMMTip FROM "
                                          "TblIMMs LIMIT -1) AS b CROSS JOIN TblPuntos AS a"));
    // The month is compared as it comes, without the clamping of RangoMesReferencia: a number that
    // no header has simply gives an empty list.
    lista.Donde(QStringLiteral("c.SelId = ?"), {seleccion.id})
        .Donde(QStringLiteral("b.IMMId = c.IMMId"))
        .Donde(QStringLiteral("b.IMMNro = ?"), {seleccion.mes})
        .Donde(QStringLiteral("b.IMMGes = ?"), {seleccion.gestion})
        .Donde(QStringLiteral("a.PunId = b.PunId"));
    if (barra.buscar) AplicarBusqueda(lista, BusquedaImmcReferencia(), barra);
    lista.Ordenar({{QStringLiteral("a.PunNom")}, {QStringLiteral("a.PunCod")}});
    return ArmarCarga({T("Código"), T("Punto de Información"), T("Envío de Información"), T("Cantidad")},
                      {800, 8980, 3000, 1000}, 4, lista.Sentencia(), barra, T("No hay movimientos con esa búsqueda."),
                      T("No hay movimientos registrados."), {.preguntarAlBuscar = false});
}

// Joins each key with its form, its search texts and the viewer code of its documents, such as
// "OtrMovEnt". Lots and IMMC leave that code empty because their rows are not documents. The key
// and the index in each line must point to the same row of ListasMes or ListasContacto, or the bar
// would offer the searches of another list.
const std::vector<DefinicionReferencia>& Definiciones()
{
    static const std::vector<DefinicionReferencia> definiciones{
        {"ListaEntradasPorSuministroMes", FormaReferencia::Mes, TextosBusqueda(ListasMes()[0].busqueda), 1, 3,
         "OtrMovEnt"},
        {"ListaDitribucionesPorSuministroMes", FormaReferencia::Mes, TextosBusqueda(ListasMes()[1].busqueda), 0, 3,
         "OtrMovDis"},
        {"ListaPositivosPorSuministroMes", FormaReferencia::Mes, TextosBusqueda(ListasMes()[2].busqueda), 1, 3,
         "OtrMovPos"},
        {"ListaNegativosPorSuministroMes", FormaReferencia::Mes, TextosBusqueda(ListasMes()[3].busqueda), 1, 3,
         "OtrMovNeg"},
        {"ListaLotesFechasSaldo", FormaReferencia::Lotes, TextosBusqueda(BusquedaLotesReferencia()), 0, 4, ""},
        {"ListaProveedorEntradas", FormaReferencia::Contacto, TextosBusqueda(ListasContacto()[0].busqueda), 0, -1,
         "OtrMovEnt"},
        {"ListaProveedorPositivos", FormaReferencia::Contacto, TextosBusqueda(ListasContacto()[1].busqueda), 0, -1,
         "OtrMovPos"},
        {"ListaProveedorNegativos", FormaReferencia::Contacto, TextosBusqueda(ListasContacto()[2].busqueda), 0, -1,
         "OtrMovNeg"},
        {"MovimientosIMMC", FormaReferencia::Immc, TextosBusqueda(BusquedaImmcReferencia()), 1, 3, ""},
    };
    return definiciones;
}

}  // namespace

// Reads the globals at the moment of the call, so they must be set beforehand. The id is a supply
// or a contact depending on the list; the parameter matters only to IMMC, and source and program
// only to the month lists.
SeleccionReferencia SeleccionCompartida()
{
    return {.id = IdSeleccionado,
            .mes = MesSeleccionado,
            .fuente = FuenteSeleccionada,
            .programa = ProgramaSeleccionado,
            .gestion = GestionActual,
            .parametro = ParametroSeleccion};
}

// The key must match exactly, capitals included; an unknown one gives nullptr, which the caller
// has to check before using CargaReferencia. The pointer refers to a static table and is not to be
// deleted.
const DefinicionReferencia* DefinicionListaReferencia(const QString& clave)
{
    for (const DefinicionReferencia& definicion : Definiciones())
        if (clave == QLatin1String(definicion.clave)) return &definicion;
    return nullptr;
}

// True only for the date entry, which the lots and IMMC lists do not have.
bool TresCajasReferencia(const QString& entrada) { return entrada == QLatin1String(kFechaRegistro); }

CargaLista CargaReferencia(const DefinicionReferencia& definicion, const SeleccionReferencia& seleccion,
                           const BarraBusqueda& barra)
{
    switch (definicion.forma) {
    case FormaReferencia::Mes:
        return CargaMes(*BuscarDocumentosReferencia(ListasMes(), definicion.clave), seleccion, barra);
    case FormaReferencia::Contacto:
        return CargaContacto(*BuscarDocumentosReferencia(ListasContacto(), definicion.clave), seleccion, barra);
    case FormaReferencia::Lotes: return CargaLotes(seleccion, barra);
    // Leaves the switch for the common return below, so the function has a result on every path.
    case FormaReferencia::Immc: break;
    }
    return CargaImmc(seleccion, barra);
}

// Works only for the contact lists: with the key of any other list it returns an empty text
// without querying the database.
QString NombreContactoReferencia(const DefinicionReferencia& definicion, int id)
{
    const DocumentosReferencia* lista = BuscarDocumentosReferencia(ListasContacto(), definicion.clave);
    if (!lista) return {};
    // For "ListaProveedorNegativos" it becomes SELECT a.RecNom AS Nom FROM TblReceptores AS a
    // WHERE a.RecId = ?. If several rows shared the id, the one with the lowest rowid would give
    // the name.
    const std::string sql =
        QStringLiteral("SELECT a.%1 AS Nom FROM %2 AS a WHERE a.%3 = ? ORDER BY a.rowid LIMIT 1")
            .arg(QLatin1String(lista->parte), QLatin1String(lista->tablaParte), QLatin1String(lista->unionParte))
            .toStdString();
    Consulta consulta(ConexionActual(), sql, {id});
    // An id without a row also gives an empty text, so the caller cannot tell it apart from a list
    // without a contact.
    return consulta.Siguiente() ? consulta.Texto("Nom") : QString();
}
