/*
 * Builds the SQL, titles, widths and print parameters for stored warehouse documents, and reads
 * the heading of one document for its viewer. What differs between document classes is kept in
 * tables indexed by the enum value, so the functions look up their class there and share the rest.
 * The lists and the lines come back as a statement with its bound values for the caller to run,
 * while LeerCabeceraMovimiento runs its own on ConexionActual(). SentenciaLineasAlmacen,
 * FiltrarFechaDocumento and the representative helpers also serve the distributions, which have
 * their own list.
 */
#include "warehouse/DocumentosAlmacen.h"

#include "export/ParametrosReporte.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Fechas.h"

#include <vector>

namespace {

// The rows follow the values of ClaseDocumento (entry, positive, negative): DatosClase indexes by
// them and ClaseDeCodigo turns a row number back into the class. Reordering the rows would swap
// the texts and reports of the classes.
const DatosClaseDocumento kClases[] = {
    {"AlmRepEnt", "Almacenamiento > Reportes > Entradas", "\\Imagenes\\AlmRepEnt.jpg", "\\Reportes\\AlmRepEnt.zok",
     "Lista de Reportes (Entradas)", "\\Imagenes\\OtrLisAlmEnt.jpg", "No hay entradas registradas.",
     "No hay entradas con esa búsqueda."},
    {"AlmRepPos", "Almacenamiento > Reportes > Ajustes Positivos", "\\Imagenes\\AlmRepPos.jpg",
     "\\Reportes\\AlmRepPos.zok", "Lista de Reportes (Ajustes Positivos)", "\\Imagenes\\OtrLisAlmPos.jpg",
     "No hay ajustes positivos registrados.", "No hay ajustes positivos con esa búsqueda."},
    {"AlmRepNeg", "Almacenamiento > Reportes > Ajustes Negativos", "\\Imagenes\\AlmRepNeg.jpg",
     "\\Reportes\\AlmRepNeg.zok", "Lista de Reportes (Ajustes Negativos)", "\\Imagenes\\OtrLisAlmNeg.jpg",
     "No hay ajustes negativos registrados.", "No hay ajustes negativos con esa búsqueda."},
};

// Lo que cambia de una clase a otra en la lista de documentos guardados. Las tablas van
// unidas en un orden fijo (CROSS JOIN): las cabeceras y sus personas primero, así una
// búsqueda por proveedor, receptor, representante o fecha descarta el documento antes de
// leer sus filas del libro.
struct ListaClase {
    // Always written with the two characters "a." in front: SentenciaListaDocumentos sorts by the
    // whole text and cuts those two off to get the bare column name.
    QString clave;               // "a.EntId"
    // Separated by exactly a comma and a blank, because FiltrarFechaDocumento splits on that to
    // add DESC to each one.
    const char* columnasIndice;  // las que siguen a la clave en su índice del libro
    QString campos;
    QString tablas;
    // The first is the join of the header with the ledger; SentenciaListaDocumentos takes it apart
    // from the rest, so the list can't be empty.
    QStringList uniones;
    QString primero;  // el primer número que se lista
    std::vector<EntradaBusqueda> busqueda;
};

// The three definitions are built on the first call, whichever class is asked for, and live until
// the program ends, so the returned reference can be kept.
const ListaClase& Lista(ClaseDocumento clase)
{
    // The aliases in the fields, joins and searches belong to this table list only. Here the
    // source is c and the program d; in the adjustments c is the movement type and those two move
    // to d and e, so a search entry can't be copied across as it stands.
    static const ListaClase
        entradas{QStringLiteral("a.EntId"),
                 "FinId, PrgId, MovFch",
                 QStringLiteral("a.EntId, a.EntDoc, c.FinNom, d.PrgSgs, e.ProNom, ") + NombreRepresentante("f") +
                     QStringLiteral(" AS Rep, b.MovFch, a.ObsId"),
                 QStringLiteral(
                     "TblEntradas AS a CROSS JOIN TblProveedores AS e CROSS JOIN TblRepresentantes AS f "
                     "CROSS JOIN TblMovimiento AS b CROSS JOIN TblFinanciamiento AS c CROSS JOIN TblProgramas AS d"),
                 {QStringLiteral("a.EntId = b.EntId"), QStringLiteral("b.FinId = c.FinId"),
                  QStringLiteral("b.PrgId = d.PrgId"), QStringLiteral("a.ProId = e.ProId"),
                  QStringLiteral("a.RepId = f.RepId")},
                 QStringLiteral("a.EntId > 0"),
                 {BusquedaUna("Nº", QStringLiteral("a.EntId")), BusquedaUna("Nº Documento", QStringLiteral("a.EntDoc")),
                  BusquedaUna("F. / Reposición", QStringLiteral("c.FinNom")),
                  BusquedaUna("Programa", QStringLiteral("d.PrgSgs")),
                  BusquedaUna("Proveedor", QStringLiteral("e.ProNom")), BusquedaRepresentante("f"),
                  BusquedaFecha("Fecha", "b.MovFch")}};
    // Each adjustment carries a movement type, so MvsId leads the index columns and MvsTip is
    // listed before the provider, which gives one column more than the entries.
    static const ListaClase
        positivos{QStringLiteral("a.PosId"),
                  "MvsId, FinId, PrgId, MovFch",
                  QStringLiteral("a.PosId, a.PosDoc, d.FinNom, e.PrgSgs, c.MvsTip, f.ProNom, ") +
                      NombreRepresentante("g") + QStringLiteral(" AS Rep, b.MovFch, a.ObsId"),
                  QStringLiteral(
                      "TblPositivos AS a CROSS JOIN TblProveedores AS f CROSS JOIN TblRepresentantes AS g "
                      "CROSS JOIN TblMovimiento AS b CROSS JOIN TblMovimientos AS c CROSS JOIN TblFinanciamiento AS d "
                      "CROSS JOIN TblProgramas AS e"),
                  {QStringLiteral("a.PosId = b.PosId"), QStringLiteral("b.MvsId = c.MvsId"),
                   QStringLiteral("b.FinId = d.FinId"), QStringLiteral("b.PrgId = e.PrgId"),
                   QStringLiteral("a.ProId = f.ProId"), QStringLiteral("a.RepId = g.RepId")},
                  // El 1 es el inventario físico inicial.
                  QStringLiteral("a.PosId > 1"),
                  {BusquedaUna("Nº", QStringLiteral("a.PosId")),
                   BusquedaUna("Nº Documento", QStringLiteral("a.PosDoc")),
                   BusquedaUna("F. / Reposición", QStringLiteral("d.FinNom")),
                   BusquedaUna("Programa", QStringLiteral("e.PrgSgs")),
                   BusquedaUna("Tipo de Ajuste", QStringLiteral("c.MvsTip")),
                   BusquedaUna("Proveedor", QStringLiteral("f.ProNom")), BusquedaRepresentante("g"),
                   BusquedaFecha("Fecha", "b.MovFch")}};
    // The same shape as the positive adjustments, with the receiver in the place of the provider.
    // NegId is selected twice, the second time as Doc, so that the columns keep the same positions
    // in both kinds of adjustment.
    static const ListaClase
        negativos{QStringLiteral("a.NegId"),
                  "MvsId, FinId, PrgId, MovFch",
                  QStringLiteral("a.NegId, a.NegId AS Doc, d.FinNom, e.PrgSgs, c.MvsTip, f.RecNom, ") +
                      NombreRepresentante("g") + QStringLiteral(" AS Rep, b.MovFch, a.ObsId"),
                  QStringLiteral(
                      "TblNegativos AS a CROSS JOIN TblReceptores AS f CROSS JOIN TblRepresentantes AS g "
                      "CROSS JOIN TblMovimiento AS b CROSS JOIN TblMovimientos AS c CROSS JOIN TblFinanciamiento AS d "
                      "CROSS JOIN TblProgramas AS e"),
                  {QStringLiteral("a.NegId = b.NegId"), QStringLiteral("b.MvsId = c.MvsId"),
                   QStringLiteral("b.FinId = d.FinId"), QStringLiteral("b.PrgId = e.PrgId"),
                   QStringLiteral("a.RecId = f.RecId"), QStringLiteral("a.RepId = g.RepId")},
                  QStringLiteral("a.NegId > 0"),
                  // Un ajuste negativo no tiene número de documento propio: es su número.
                  {BusquedaUna("Nº", QStringLiteral("a.NegId")), BusquedaUna("Nº Documento", QStringLiteral("a.NegId")),
                   BusquedaUna("F. / Reposición", QStringLiteral("d.FinNom")),
                   BusquedaUna("Programa", QStringLiteral("e.PrgSgs")),
                   BusquedaUna("Tipo de Ajuste", QStringLiteral("c.MvsTip")),
                   BusquedaUna("Receptor", QStringLiteral("f.RecNom")), BusquedaRepresentante("g"),
                   BusquedaFecha("Fecha", "b.MovFch")}};
    // There is no default, so a compiler that checks switches over enums can point out a class
    // added later; entries leave the switch and reach the return below it.
    switch (clase) {
    case ClaseDocumento::Positivo: return positivos;
    case ClaseDocumento::Negativo: return negativos;
    case ClaseDocumento::Entrada: break;
    }
    return entradas;
}

const std::vector<EntradaBusqueda>& BusquedaLineas()
{
    // The three supply searches look at the same columns. What sets the essential ones apart is
    // added by SentenciaLineasAlmacen, which compares the label text, as TresCajasLineas does; a
    // label changed here has to change in those two as well.
    static const std::vector<EntradaBusqueda> entradas{
        BusquedaUna("Código", QStringLiteral("b.SelCod")),
        BusquedaTres("Suministro", QStringLiteral("b.SelNom"), QStringLiteral("b.SelFof"), QStringLiteral("b.SelCon")),
        BusquedaTres("Suministro Esencial", QStringLiteral("b.SelNom"), QStringLiteral("b.SelFof"),
                     QStringLiteral("b.SelCon")),
        BusquedaTres("Suministro NO Esencial", QStringLiteral("b.SelNom"), QStringLiteral("b.SelFof"),
                     QStringLiteral("b.SelCon")),
        BusquedaUna("Nº de Lote", QStringLiteral("c.LotNro")),
        BusquedaFecha("Fecha de Vencimiento", "c.LotVto"),
    };
    return entradas;
}

}  // namespace

// Adds conditions that depend only on the document key, so they can discard a document before its
// joined ledger rows are read. The first compares the document's first and last ledger rows in the
// order of the index columns: if they are equal, all its rows share one date and that date is
// tested. If they differ, one date can't speak for the document and it is let through. The second
// takes the documents from the rows of the possible days, when DiasFechaBusqueda gives them.
void FiltrarFechaDocumento(ConstructorLista& lista, const char* clave, const char* columnasIndice,
                           const BarraBusqueda& barra, const char* columnaFecha)
{
    // Called for each list whatever the search is; it does nothing without a search or when
    // another column was chosen.
    if (!barra.buscar || barra.columna != QString::fromUtf8(columnaFecha)) return;
    const QString columnas = QLatin1String(columnasIndice);
    // With EntId this reads "FROM TblMovimiento WHERE EntId = a.EntId": the bare name is the
    // ledger's and a is the header of the outer query, so callers must give the header table that
    // alias.
    const QString filas = QStringLiteral("FROM TblMovimiento WHERE %1 = a.%1").arg(QLatin1String(clave));
    const QString primera = QStringLiteral("(SELECT %1 %2 ORDER BY %1 LIMIT 1)").arg(columnas, filas);
    // The join puts DESC between the columns and the template adds the last one: "FinId, PrgId,
    // MovFch" becomes "FinId DESC, PrgId DESC, MovFch DESC". Each column needs its own DESC to get
    // the exact reverse of the first order; with only one, the row found would not be the last and
    // equal ends would prove nothing.
    const QString ultima =
        QStringLiteral("(SELECT %1 %2 ORDER BY %3 DESC LIMIT 1)")
            .arg(columnas, filas, columnas.split(QStringLiteral(", ")).join(QStringLiteral(" DESC, ")));
    // Taken from the first row, which is enough because it counts only when the first and last
    // rows are equal.
    const QString fecha = QStringLiteral("(SELECT MovFch %1 ORDER BY %2 LIMIT 1)").arg(filas, columnas);
    QStringList partes;
    QVariantList patrones;
    int caja = 0;
    // The boxes hold day, month and year in that order. Each turn adds one LIKE and its pattern,
    // so marks and values stay paired.
    for (const char* parte : {"%d", "%m", "%Y"}) {
        partes << ParteFechaBusqueda(parte, fecha) + QStringLiteral(" LIKE ? ESCAPE '\\'");
        patrones << PatronInicio(barra.cajas[size_t(caja++)]);
    }
    // IS NOT also compares nulls, where <> would give null and leave the answer to the other half.
    // The three texts go into one arg call, so a percent sign inside them is not taken for a
    // marker. In the condition by days further down, "~" sorts after blanks, digits and colons:
    // from "2024-05-03" up to "2024-05-03~" also takes in "2024-05-03 10:15", but not
    // "2024-05-04".
    lista.Donde(QStringLiteral("(%1 IS NOT %2 OR (%3))").arg(primera, ultima, partes.join(QStringLiteral(" AND "))),
                patrones);
    // Con pocos días posibles, los documentos salen de las filas de esos días en el índice de
    // la fecha, no de recorrerlos todos. Una fila del día lleva la fecha sola o con su hora.
    if (const std::optional<SentenciaLista> dias = DiasFechaBusqueda(barra.cajas, "TblMovimiento", "MovFch"))
        lista.Donde(QStringLiteral("a.%1 IN (SELECT x.%1 FROM (").arg(QLatin1String(clave)) + dias->sql +
                        QStringLiteral(") AS y CROSS JOIN TblMovimiento AS x "
                                       "WHERE x.MovFch >= y.Dia AND x.MovFch < y.Dia || '~')"),
                    dias->valores);
}

// La persona por sus tres partes; la que falta cuenta como texto vacío, así una persona sin
// segundo apellido también se encuentra con la tercera caja vacía.
EntradaBusqueda BusquedaRepresentante(const char* tabla)
{
    const auto parte = [tabla](const char* campo) {
        return QStringLiteral("ifnull(%1.%2, '')").arg(QLatin1String(tabla), QLatin1String(campo));
    };
    return BusquedaTres("Representante", parte("RepNom"), parte("RepApe"), parte("RepApm"));
}

QString NombreRepresentante(const char* tabla)
{
    // A null part counts as empty text; without ifnull a single missing surname would make the
    // whole name null. The blanks stay, so a person without a second surname ends in a blank,
    // which LeerCabeceraMovimiento trims.
    return QStringLiteral("ifnull(%1.RepNom, '') || ' ' || ifnull(%1.RepApe, '') || ' ' || ifnull(%1.RepApm, '')")
        .arg(QLatin1String(tabla));
}

std::optional<ClaseDocumento> ClaseDeCodigo(const QString& codigo)
{
    // The limit is the number of rows in kClases and the cast relies on their order. The
    // comparison is exact, capitals included; an unknown code gives nullopt.
    for (int i = 0; i < 3; ++i)
        if (codigo == QLatin1String(kClases[i].codigo)) return ClaseDocumento(i);
    return std::nullopt;
}

// The index is not checked: the value must be one of the three classes with a row.
const DatosClaseDocumento& DatosClase(ClaseDocumento clase) { return kClases[int(clase)]; }

// --- Líneas -------------------------------------------------------------------------------

QStringList TitulosLineas()
{
    // The order is that of the columns selected by SentenciaLineasDocumento. The distributions put
    // three more titles after these, so their first nine positions depend on this list too.
    return {QStringLiteral("Código"),     QStringLiteral("Suministro"),  QStringLiteral("Forma F./Pres."),
            QStringLiteral("Con./Unid."), QStringLiteral("Lote"),        QStringLiteral("Fecha Vto."),
            QStringLiteral("Cantidad"),   QStringLiteral("C./Unitario"), QStringLiteral("C./Total")};
}

// One width for each title of TitulosLineas, in the same order.
QList<int> AnchosLineas() { return {900, 4350, 2000, 2000, 1500, 1000, 1000, 1000, 1000}; }

QStringList ColumnasBusquedaLineas() { return TextosBusqueda(BusquedaLineas()); }

bool TresCajasLineas(const QString& columna)
{
    // The supply searches use a box each for name, form and concentration, and the date one each
    // for day, month and year; the other columns use a single box.
    return columna == QLatin1String("Suministro") || columna == QLatin1String("Suministro Esencial") ||
           columna == QLatin1String("Suministro NO Esencial") || columna == QLatin1String("Fecha de Vencimiento");
}

// The shared base of the line statements. The fields must use the aliases set here: a for the
// ledger, b for the supply and c for the lot. The key name is written into the SQL text and so has
// to be a column name from the code, while the document number is bound. A ledger row whose supply
// or lot is missing doesn't come out, because both joins are inner.
SentenciaLista SentenciaLineasAlmacen(const QString& campos, const char* clave, int documento,
                                      const BarraBusqueda& barra)
{
    ConstructorLista lista(campos, QStringLiteral("TblMovimiento AS a, TblSeleccion AS b, TblLotes AS c"));
    lista.Donde(QStringLiteral("a.") + QLatin1String(clave) + QStringLiteral(" = ?"), {documento})
        .Donde(QStringLiteral("a.SelId = b.SelId"))
        .Donde(QStringLiteral("a.LotId = c.LotId"));
    // The two label conditions come on top of the text search and split the supplies by SelTip: 3
    // is still essential and 4 no longer is. A search by plain "Suministro" takes both.
    if (barra.buscar) {
        AplicarBusqueda(lista, BusquedaLineas(), barra);
        if (barra.columna == QLatin1String("Suministro Esencial")) lista.Donde(QStringLiteral("b.SelTip < 4"));
        if (barra.columna == QLatin1String("Suministro NO Esencial")) lista.Donde(QStringLiteral("b.SelTip > 3"));
    }
    lista.Ordenar({{QStringLiteral("b.SelTip")},
                   {QStringLiteral("b.SelNom")},
                   {QStringLiteral("b.SelFof")},
                   {QStringLiteral("b.SelCon")}});
    return lista.Sentencia();
}

SentenciaLista SentenciaLineasDocumento(ClaseDocumento clase, int documento, const BarraBusqueda& barra)
{
    // Both arrays follow the order of ClaseDocumento. The three classes share one ledger table,
    // and each has its own quantity column and its own document key there, so the two must be
    // picked with the same index.
    static const char* const kCantidad[] = {"MovEnt", "MovPos", "MovNeg"};
    static const char* const kClave[] = {"EntId", "PosId", "NegId"};
    // Used twice below, for the quantity shown and inside the total, so both come from the same
    // column. The cost is the lot's (LotCos), not the one kept in the ledger row.
    const QString cantidad = QStringLiteral("a.") + QLatin1String(kCantidad[int(clase)]);
    // Costo y total como se muestra el dinero: 0.045 × 1000 se lee 45.00, no 0.05 × 1000.
    return SentenciaLineasAlmacen(QStringLiteral("b.SelCod, b.SelNom, b.SelFof, b.SelCon, c.LotNro, c.LotVto, ") +
                                      cantidad + QStringLiteral(" AS Can, costounitario(c.LotCos) AS LotCos, moneda(") +
                                      cantidad + QStringLiteral(" * CAST(c.LotCos AS REAL)) AS Tot"),
                                  kClave[int(clase)], documento, barra);
}

// --- Lista de documentos guardados ----------------------------------------------------------

int ColumnasLista(ClaseDocumento clase) { return clase == ClaseDocumento::Entrada ? 8 : 9; }

QStringList TitulosLista(ClaseDocumento clase)
{
    // The titles go by position with the fields of Lista, and their number with ColumnasLista: 8
    // for entries and 9 for adjustments, which have the type in fifth place.
    switch (clase) {
    case ClaseDocumento::Entrada:
        return {QStringLiteral("Nº"),       QStringLiteral("Nº Doc."),   QStringLiteral("F. / Reposición"),
                QStringLiteral("Programa"), QStringLiteral("Proveedor"), QStringLiteral("Representante"),
                QStringLiteral("Fecha"),    QStringLiteral("Obs")};
    case ClaseDocumento::Positivo:
    case ClaseDocumento::Negativo: break;
    }
    return {QStringLiteral("Nº"),
            QStringLiteral("Nº Doc."),
            QStringLiteral("F. / Reposición"),
            QStringLiteral("Programa"),
            QStringLiteral("Tipo de Ajuste"),
            clase == ClaseDocumento::Positivo ? QStringLiteral("Proveedor") : QStringLiteral("Receptor"),
            QStringLiteral("Representante"),
            QStringLiteral("Fecha"),
            QStringLiteral("Obs")};
}

QList<int> AnchosLista(ClaseDocumento clase)
{
    // The last width is 0: the note's key travels with the row without taking up room in the grid.
    if (clase == ClaseDocumento::Entrada) return {700, 1000, 1500, 1600, 3000, 5000, 1000, 0};
    return {700, 1000, 1500, 1500, 3000, 2100, 3000, 1000, 0};
}

QStringList ColumnasBusquedaLista(ClaseDocumento clase) { return TextosBusqueda(Lista(clase).busqueda); }

bool TresCajasLista(const QString& columna)
{
    // These two labels are written the same in the three classes, so the class isn't needed. The
    // representative is searched by name and two surnames, the date by day, month and year.
    return columna == QLatin1String("Representante") || columna == QLatin1String("Fecha");
}

// Puts together the list of the latest documents from the definition of its class. The header is
// joined to its ledger rows, so a document of twenty lines would come out twenty times; Distinta
// leaves one row for each different combination of the listed fields. A document whose lines have
// two sources therefore appears once for each.
SentenciaLista SentenciaListaDocumentos(ClaseDocumento clase, const BarraBusqueda& barra)
{
    const ListaClase& definicion = Lista(clase);
    ConstructorLista lista(definicion.campos, definicion.tablas);
    lista.Distinta();
    // The join with the ledger and the lowest number go first, and the loop starts at 1 so as not
    // to repeat that join.
    lista.Donde(definicion.uniones.front()).Donde(definicion.primero);
    for (qsizetype i = 1; i < definicion.uniones.size(); ++i) lista.Donde(definicion.uniones[i]);
    if (barra.buscar) AplicarBusqueda(lista, definicion.busqueda, barra);
    // mid(2) turns "a.EntId" into "EntId". The text behind qPrintable lasts until the end of this
    // call, so the pointer must not be kept beyond it.
    FiltrarFechaDocumento(lista, qPrintable(definicion.clave.mid(2)), definicion.columnasIndice, barra);
    // Highest number first, so the cut at 50 keeps the most recent numbers.
    lista.Ordenar({{definicion.clave, true}}).Primeros(50);
    return lista.Sentencia();
}

// --- Impresión -----------------------------------------------------------------------------

ParametrosReporte ParametrosDocumento(ClaseDocumento clase, const ImpresionDocumento& valores)
{
    // The positions are the ones the report reads. Entries have no type, so their party and
    // representative sit one place earlier (5 and 6, not 6 and 7) and position 7 is left unset;
    // total, note and date are at 8 to 10 for all three. Distributions use another numbering, from
    // 0, in ParametrosDistribucion.
    ParametrosReporte parametros;
    parametros[1] = valores.numero;
    parametros[2] = valores.documento;
    parametros[3] = valores.fuente;
    parametros[4] = valores.programa;
    if (clase == ClaseDocumento::Entrada) {
        parametros[5] = valores.parte;
        parametros[6] = valores.representante;
    } else {
        parametros[5] = valores.tipo;
        parametros[6] = valores.parte;
        parametros[7] = valores.representante;
    }
    parametros[8] = valores.total;
    parametros[9] = valores.observacion;
    parametros[10] = valores.fecha;
    return parametros;
}

// --- Visor de un documento -------------------------------------------------------------------

namespace {

// The order is that of ClaseMovimiento, with distributions second. It differs from kClases, so a
// position in one table is no use in the other; ClaseDocumentoDeVisor converts between the two
// enums.
const DatosMovimiento kVisores[] = {
    {"OtrMovEnt", "Entradas", "\\Imagenes\\OtrMovEnt.jpg"},
    {"OtrMovDis", "Distribuciones", "\\Imagenes\\OtrMovDis.jpg"},
    {"OtrMovPos", "Ajustes Positivos", "\\Imagenes\\OtrMovPos.jpg"},
    {"OtrMovNeg", "Ajustes Negativos", "\\Imagenes\\OtrMovNeg.jpg"},
};

// La cabecera con su primera fila del libro; todo lo demás unido por fuera, así un
// proveedor, punto, receptor o representante que falta no esconde el documento.
#define QUMA_CABECERA_MOVIMIENTO(documento, parte, tipo, tablas, clave)                                            \
    "SELECT " documento " AS Doc, " parte " AS Par, " tipo                                                         \
    " AS Tip, f.FinNom AS Fin, g.PrgSgs AS Prg, "                                                                  \
    "ifnull(r.RepNom, '') || ' ' || ifnull(r.RepApe, '') || ' ' || ifnull(r.RepApm, '') AS Rep, b.MovFch AS Fch, " \
    "a.ObsId AS Obs FROM " tablas                                                                                  \
    " LEFT JOIN TblFinanciamiento AS f ON f.FinId = b.FinId "                                                      \
    "LEFT JOIN TblProgramas AS g ON g.PrgId = b.PrgId LEFT JOIN TblRepresentantes AS r ON r.RepId = a.RepId "      \
    "WHERE a." clave " = ? ORDER BY b.MovId LIMIT 1"

// The macro joins string literals, so its arguments must be literals too. The table list has to
// define a for the header and b for the ledger, and leave f, g and r free for the macro. An entry
// has no movement type, so an empty text fills that column.
const char* const kSqlCabeceraVisorEntrada =
    QUMA_CABECERA_MOVIMIENTO("a.EntDoc", "p.ProNom", "''",
                             "TblEntradas AS a LEFT JOIN TblMovimiento AS b ON b.EntId = a.EntId "
                             "LEFT JOIN TblProveedores AS p ON p.ProId = a.ProId",
                             "EntId");
// The document number is the SalId itself. The party is the class and name of the point with a
// blank between; if the point is missing only the blank is left, and the reader trims it to empty
// text.
const char* const kSqlCabeceraVisorDistribucion =
    QUMA_CABECERA_MOVIMIENTO("a.SalId", "ifnull(p.PunCla, '') || ' ' || ifnull(p.PunNom, '')", "''",
                             "TblSalidas AS a LEFT JOIN TblMovimiento AS b ON b.SalId = a.SalId LEFT JOIN TblPuntos AS "
                             "p ON p.PunId = a.PunId",
                             "SalId");
// The type is reached through the ledger row, so an adjustment without ledger rows still comes
// out, with a null type.
const char* const kSqlCabeceraVisorPositivo =
    QUMA_CABECERA_MOVIMIENTO("a.PosDoc", "p.ProNom", "c.MvsTip",
                             "TblPositivos AS a LEFT JOIN TblMovimiento AS b ON b.PosId = a.PosId "
                             "LEFT JOIN TblMovimientos AS c ON c.MvsId = b.MvsId LEFT JOIN TblProveedores AS p ON "
                             "p.ProId = a.ProId",
                             "PosId");
// The receiver takes the alias p here, so the macro's Par column works as in the other three.
const char* const kSqlCabeceraVisorNegativo =
    QUMA_CABECERA_MOVIMIENTO("a.NegId", "p.RecNom", "c.MvsTip",
                             "TblNegativos AS a LEFT JOIN TblMovimiento AS b ON b.NegId = a.NegId "
                             "LEFT JOIN TblMovimientos AS c ON c.MvsId = b.MvsId LEFT JOIN TblReceptores AS p ON "
                             "p.RecId = a.RecId",
                             "NegId");

#undef QUMA_CABECERA_MOVIMIENTO

}  // namespace

std::optional<ClaseMovimiento> ClaseDeVisor(const QString& codigo)
{
    // The limit 4 and the cast go with the rows of kVisores; a code that isn't among them gives
    // nullopt.
    for (int i = 0; i < 4; ++i)
        if (codigo == QLatin1String(kVisores[i].codigo)) return ClaseMovimiento(i);
    return std::nullopt;
}

const DatosMovimiento& DatosVisor(ClaseMovimiento clase) { return kVisores[int(clase)]; }

std::optional<ClaseDocumento> ClaseDocumentoDeVisor(ClaseMovimiento clase)
{
    // Converted case by case and not by number: Positivo has index 2 among the viewers and 1 among
    // the documents. A distribution has no document class and gives nullopt, so the caller must
    // treat it apart; its lines for the viewer come from SentenciaLineasDistribucionLote.
    switch (clase) {
    case ClaseMovimiento::Entrada: return ClaseDocumento::Entrada;
    case ClaseMovimiento::Positivo: return ClaseDocumento::Positivo;
    case ClaseMovimiento::Negativo: return ClaseDocumento::Negativo;
    case ClaseMovimiento::Distribucion: break;
    }
    return std::nullopt;
}

std::optional<CabeceraMovimiento> LeerCabeceraMovimiento(ClaseMovimiento clase, int id)
{
    // In the order of ClaseMovimiento, the same as kVisores.
    static const char* const kSentencias[] = {kSqlCabeceraVisorEntrada, kSqlCabeceraVisorDistribucion,
                                              kSqlCabeceraVisorPositivo, kSqlCabeceraVisorNegativo};
    Consulta consulta(ConexionActual(), kSentencias[int(clase)], {id});
    // No row means that there is no header with that number; a header without ledger rows does
    // give one, thanks to the outer joins.
    if (!consulta.Siguiente()) return std::nullopt;
    CabeceraMovimiento cabecera;
    // Read by the names that the macro gives the columns, so the four statements share this code.
    cabecera.documento = consulta.Texto("Doc");
    cabecera.parte = consulta.Texto("Par").trimmed();
    cabecera.tipo = consulta.Texto("Tip");
    cabecera.fuente = consulta.Texto("Fin");
    cabecera.programa = consulta.Texto("Prg");
    cabecera.representante = consulta.Texto("Rep").trimmed();
    // Fch is null when the header has no ledger row with a date; the date then keeps its initial
    // value and nothing is converted.
    if (!consulta.EsNulo("Fch")) cabecera.fecha = FechaTexto(FechaDeIso(consulta.Texto("Fch")));
    // This is the key of the note (ObsId), not its text.
    cabecera.observacion = consulta.Entero("Obs");
    return cabecera;
}
