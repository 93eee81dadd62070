/*
 * Keeps a table of saved-report lists looked up by code, where an entry joins the texts and widths
 * of a grid with two functions: consulta builds the SQL and its bound values, and abrir hands a
 * chosen row to a viewer. BuscarListaReportes fills the table on its first call, through three
 * functions that add the grouped, warehouse and consolidated lists. The tie between consulta and
 * abrir is by position: abrir reads cells by index, so the SELECT order, the titles, the widths
 * and those indexes must change together. CodigoFamiliaReporte answers which family a code belongs
 * to, first from this table and then from a second map that RegistrarFamiliaReporte fills.
 */
#include "shared/ListaReportesGuardados.h"

#include "shared/ReceptorInformesPunto.h"
#include "shared/Receptores.h"
#include "shared/ValoresIngreso.h"

#include <map>
#include <stdexcept>

namespace {

using BusquedaRsi = std::optional<std::pair<QString, QString>>;
using CamposBusquedaRsi = std::map<QString, QString>;

// Una lista armada de piezas fijas: lo que va después de cada palabra, con "?" para los
// textos que la lista muestra (la fuente) y el año siempre enlazado.
struct PiezasLista {
    // The SELECT list. Its order fixes the cell indexes that the matching abrir function reads.
    // The empty defaults on these members let an entry leave out the pieces it does not use.
    QString campos{};
    // One value for each "?" inside campos, in the same order. They are bound ahead of the year
    // because the SELECT list comes first in the statement.
    QVariantList valoresCampos{};
    // The FROM text, joins included. The aliases declared here (a, b, c, d) are the ones the other
    // pieces must use, and the same letter can mean a different table in another list.
    QString tablas{};
    QString anio{};   // el campo que se compara con GestionActual
    // It lands right behind the year's "?", so it must bring its own leading space. It must not
    // contain a "?" because no value is set aside for it.
    QString extra{};  // " AND ..." fijo
    // From the column name offered for searching to the SQL field behind it. The keys have to be
    // spelled exactly as in columnasBusqueda, or a search on that column is ignored without
    // notice.
    CamposBusquedaRsi busquedas{};
    QString grupo{};  // vacío: sin GROUP BY
    // Required: ORDER BY is written without checking whether this is empty, and an empty one would
    // leave invalid SQL.
    QString orden{};
};

// Una búsqueda "empieza con" sobre el campo de la columna elegida; una columna que la
// lista no conoce no agrega nada.
void AgregarBusquedaReportes(SentenciaLista& s, const BusquedaRsi& busqueda, const CamposBusquedaRsi& campos)
{
    // With no search the statement stays as it was, so the list shows the whole year.
    if (!busqueda) return;
    const auto campo = campos.find(busqueda->first);
    if (campo == campos.end()) return;
    // The field name comes from the list's own map, while the typed text travels as a bound value.
    // The C++ literal yields ESCAPE '\', so PatronInicio has to use a backslash in front of a
    // typed % or _ for them to match literally.
    s.sql += QStringLiteral(" AND %1 LIKE ? ESCAPE '\\'").arg(campo->second);
    s.valores << PatronInicio(busqueda->second);
}

// Joins the pieces in the order SQL demands and collects the values in the order their "?" appear.
// For a list with a source text and number and a search by month, the values end up as text,
// number, year, pattern.
SentenciaLista ArmarListaReportes(const PiezasLista& p, const BusquedaRsi& busqueda)
{
    SentenciaLista s;
    // The four texts go into a single arg call, which replaces the markers in one pass. With
    // chained calls, a %1 or similar inside one of the pieces would be taken for a marker.
    s.sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?%4").arg(p.campos, p.tablas, p.anio, p.extra);
    s.valores = p.valoresCampos;
    // Read when the statement is built, not when the table of lists is. The table lives as long as
    // the program, and this is what lets it follow a change of year.
    s.valores << GestionActual;
    // The search adds another condition to the WHERE, so it has to come before GROUP BY and ORDER
    // BY. In the grouped lists it therefore filters rows before they are counted.
    AgregarBusquedaReportes(s, busqueda, p.busquedas);
    if (!p.grupo.isEmpty()) s.sql += QStringLiteral(" GROUP BY ") + p.grupo;
    s.sql += QStringLiteral(" ORDER BY ") + p.orden;
    return s;
}

// Las celdas de números se convierten con control: una celda que no es un entero no
// llega al visor como 0.
int EnteroFilaRsi(const QStringList& fila, int columna)
{
    bool ok = false;
    // A column beyond the end of the row gives an empty string here, and an empty string does not
    // convert. A short row or an empty cell thus ends in the exception, as letters do; only
    // surrounding blanks are forgiven.
    const int valor = fila.value(columna).trimmed().toInt(&ok);
    if (!ok) throw std::runtime_error("la lista de reportes tiene una celda que no es un número entero");
    return valor;
}

// Runs llamada if the viewer also implements the Receptor interface. Nothing happens when the
// viewer is null or is of another kind, and the caller is not told.
template <typename Receptor, typename Llamada>
void AbrirEnVisorRsi(QObject* visor, Llamada llamada)
{
    // The cast goes sideways, from QObject to an interface that need not derive from it, so it has
    // to be dynamic_cast: static_cast would not compile between unrelated types.
    if (auto* receptor = dynamic_cast<Receptor*>(visor)) llamada(*receptor);
}

// --- Reportes agrupados de los puntos de información.

const CamposBusquedaRsi kBusquedaImmAgrRsi = {{QStringLiteral("Mes"), QStringLiteral("a.IMMMes")}};

// Adds four lists that count rows per period straight from the detail tables. They have no report
// id, so a row is identified by the values it was grouped by, and abrir passes those on.
void ListasAgrupadasRsi(std::map<QString, ListaReportesGuardados>& t)
{
    const QString reportados = QStringLiteral("Puntos de Información Reportados");
    t[QStringLiteral("QumPunRepImm")] =
        {.codigo = QStringLiteral("QumPunRepImm"),
         .titulo = QStringLiteral("Lista de Reportes (IMM) - Agrupado"),
         .imagen = QStringLiteral("\\Imagenes\\OtrLisRsiImmAgr.jpg"),
         .columnasBusqueda = {QStringLiteral("Mes")},
         .titulos = {QStringLiteral("Nro"), QStringLiteral("Mes"), reportados},
         .anchos = {0, 3750, 3000},
         .avisoVacio = QStringLiteral("No hay (IMM) registrados."),
         .avisoBusqueda = QStringLiteral("No hay (IMM) con esa búsqueda."),
         .familia = QString(),
         .consulta =
             [](const BusquedaRsi& b) {
                 // Cells: 0 number, 1 month, 2 count. The number is also in the grouping because
                 // the list is sorted by it: sorted by name, the months would come out
                 // alphabetically.
                 return ArmarListaReportes({.campos = QStringLiteral("a.IMMNro, a.IMMMes, count(*)"),
                                            .tablas = QStringLiteral("TblIMMs AS a"),
                                            .anio = QStringLiteral("a.IMMGes"),
                                            .busquedas = kBusquedaImmAgrRsi,
                                            .grupo = QStringLiteral("a.IMMNro, a.IMMMes"),
                                            .orden = QStringLiteral("a.IMMNro DESC")},
                                           b);
             },
         .abrir =
             [](QObject* visor, const QStringList& f) {
                 // The cells are converted before the viewer is looked for. A bad cell therefore
                 // throws before any call to the viewer, which never gets half a report.
                 const int nro = EnteroFilaRsi(f, 0);
                 const int reportadosFila = EnteroFilaRsi(f, 2);
                 AbrirEnVisorRsi<ReceptorInformesPunto>(visor, [&](ReceptorInformesPunto& r) {
                     r.CargarImmAgr(nro, f.value(1), reportadosFila);
                 });
             }};
    // Cells: 0 number, 1 month, 2 source and program text, 3 FinId, 4 PrgId, 5 count. In SQL,
    // joining text with a null gives null, so ifnull keeps one missing abbreviation from blanking
    // the whole cell. Grouping by the ids as well as the abbreviations keeps two programs with the
    // same abbreviation on separate rows.
    t[QStringLiteral("QumPunRepRaa")] =
        {.codigo = QStringLiteral("QumPunRepRaa"),
         .titulo = QStringLiteral("Lista de Reportes (RAA) - Agrupado"),
         .imagen = QStringLiteral("\\Imagenes\\OtrLisRsiRaaAgr.jpg"),
         .columnasBusqueda = {QStringLiteral("Mes")},
         .titulos = {QStringLiteral("Nro"), QStringLiteral("Mes"), QStringLiteral("F. / Reposición"),
                     QStringLiteral("FinId"), QStringLiteral("PrgId"), QStringLiteral("Puntos de Inf. Reportados")},
         .anchos = {0, 1680, 2000, 0, 0, 3000},
         .avisoVacio = QStringLiteral("No hay (RAA) registrados."),
         .avisoBusqueda = QStringLiteral("No hay (RAA) con esa búsqueda."),
         .familia = QString(),
         .consulta =
             [](const BusquedaRsi& b) {
                 // La fuente y el programa desempatan las filas del mismo mes.
                 return ArmarListaReportes(
                     {.campos =
                          QStringLiteral("a.RAANro, a.RAAMes, ifnull(b.FinSgs, '') || ' ' || ifnull(c.PrgSgs, ''), "
                                         "a.FinId, a.PrgId, count(*)"),
                      .tablas = QStringLiteral("(TblRAAs AS a INNER JOIN TblFinanciamiento AS b ON a.FinId = b.FinId) "
                                               "INNER JOIN TblProgramas AS c ON a.PrgId = c.PrgId"),
                      .anio = QStringLiteral("a.RAAGes"),
                      .busquedas = {{QStringLiteral("Mes"), QStringLiteral("a.RAAMes")}},
                      .grupo = QStringLiteral("a.RAANro, a.RAAMes, b.FinSgs, c.PrgSgs, a.FinId, a.PrgId"),
                      .orden = QStringLiteral("a.RAANro DESC, a.FinId, a.PrgId")},
                     b);
             },
         .abrir =
             [](QObject* visor, const QStringList& f) {
                 const int nro = EnteroFilaRsi(f, 0);
                 // The ids come from the zero-width columns 3 and 4. The text in cell 2 is for
                 // display and could not be turned back into a source and a program.
                 const int fuente = EnteroFilaRsi(f, 3);
                 const int programa = EnteroFilaRsi(f, 4);
                 const int reportadosFila = EnteroFilaRsi(f, 5);
                 AbrirEnVisorRsi<ReceptorInformesPunto>(visor, [&](ReceptorInformesPunto& r) {
                     r.CargarRaaAgr(nro, f.value(1), f.value(2), fuente, programa, reportadosFila);
                 });
             }};
    // Cells: 0 number, 1 quarter, 2 count, 3 maximum level, 4 minimum level. The levels belong to
    // the grouping, so one quarter can take several rows: with three points at 6 and 3 and two at
    // 4 and 2, it shows two rows with counts of 3 and 2.
    t[QStringLiteral("QumPunRepCpt")] =
        {.codigo = QStringLiteral("QumPunRepCpt"),
         .titulo = QStringLiteral("Lista de Reportes (CPT) - Agrupado"),
         .imagen = QStringLiteral("\\Imagenes\\OtrLisRsiCptAgr.jpg"),
         .columnasBusqueda = {QStringLiteral("Trimestre")},
         .titulos = {QStringLiteral("Nro"), QStringLiteral("Trimestre"), reportados, QStringLiteral("Nivel Máx."),
                     QStringLiteral("Nivel Mín.")},
         .anchos = {0, 2000, 2680, 1000, 1000},
         .avisoVacio = QStringLiteral("No hay (CPT) registrados."),
         .avisoBusqueda = QStringLiteral("No hay (CPT) con esa búsqueda."),
         .familia = QString(),
         .consulta =
             [](const BusquedaRsi& b) {
                 // El almacén (punto 0) no entra: su CPT no tiene niveles propios.
                 return ArmarListaReportes({.campos =
                                                QStringLiteral("a.CPTNro, a.CPTTri, count(*), a.CPTMax, a.CPTMin"),
                                            .tablas = QStringLiteral("TblCPTs AS a"),
                                            .anio = QStringLiteral("a.CPTGes"),
                                            .extra = QStringLiteral(" AND a.PunId > 0"),
                                            .busquedas = {{QStringLiteral("Trimestre"), QStringLiteral("a.CPTTri")}},
                                            .grupo = QStringLiteral("a.CPTNro, a.CPTTri, a.CPTMax, a.CPTMin"),
                                            .orden = QStringLiteral("a.CPTNro DESC, a.CPTMax, a.CPTMin")},
                                           b);
             },
         .abrir =
             [](QObject* visor, const QStringList& f) {
                 const int nro = EnteroFilaRsi(f, 0);
                 const int reportadosFila = EnteroFilaRsi(f, 2);
                 AbrirEnVisorRsi<ReceptorInformesPunto>(visor, [&](ReceptorInformesPunto& r) {
                     // The two levels are passed as the text of the cell, without EnteroFilaRsi,
                     // so a level with decimals or an empty one does not stop the report from
                     // opening.
                     r.CargarCptAgr(nro, f.value(1), reportadosFila, f.value(3), f.value(4));
                 });
             }};
    // Same cells as the IMM list: 0 number, 1 month, 2 count. The year, the month and the number
    // come from the table's own fields, so no join with TblGestion is needed.
    t[QStringLiteral("QumPunRepIfv")] =
        {.codigo = QStringLiteral("QumPunRepIfv"),
         .titulo = QStringLiteral("Lista de Reportes (IFV) - Agrupado"),
         .imagen = QStringLiteral("\\Imagenes\\OtrLisRsiIfvAgr.jpg"),
         .columnasBusqueda = {QStringLiteral("Mes")},
         .titulos = {QStringLiteral("Nro"), QStringLiteral("Mes"), reportados},
         .anchos = {0, 3680, 3000},
         .avisoVacio = QStringLiteral("No hay (IFV) registrados."),
         .avisoBusqueda = QStringLiteral("No hay (IFV) con esa búsqueda."),
         .familia = QString(),
         .consulta =
             [](const BusquedaRsi& b) {
                 return ArmarListaReportes({.campos = QStringLiteral("a.IfvNro, a.IfvMes, count(*)"),
                                            .tablas = QStringLiteral("TblIFVs AS a"),
                                            .anio = QStringLiteral("a.IfvGes"),
                                            .busquedas = {{QStringLiteral("Mes"), QStringLiteral("a.IfvMes")}},
                                            .grupo = QStringLiteral("a.IfvNro, a.IfvMes"),
                                            .orden = QStringLiteral("a.IfvNro DESC")},
                                           b);
             },
         .abrir =
             [](QObject* visor, const QStringList& f) {
                 const int nro = EnteroFilaRsi(f, 0);
                 const int reportadosFila = EnteroFilaRsi(f, 2);
                 AbrirEnVisorRsi<ReceptorInformesPunto>(visor, [&](ReceptorInformesPunto& r) {
                     r.CargarIfvAgr(nro, f.value(1), reportadosFila);
                 });
             }};
}

// --- Informes del almacén (IMMA e IMMA-F).

void AbrirImmaRsi(QObject* visor, const QStringList& fila)
{
    // Cell 0 is the record's id and cell 1 its IMMANro, which is handed over as the month number;
    // the month's name goes apart, from cell 2. Both numbers sit in zero-width columns.
    const int id = EnteroFilaRsi(fila, 0);
    const int mes = EnteroFilaRsi(fila, 1);
    AbrirEnVisorRsi<ReceptorImm>(visor, [&](ReceptorImm& r) { r.CargarImm(id, mes, fila.value(2)); });
}

// Serves the four IMMA-F lists. It relies on their two queries leaving the source in cell 5 and
// the program in cell 6; cell 4 is the year, which is shown but not passed on.
void AbrirImfRsi(QObject* visor, const QStringList& fila)
{
    const int id = EnteroFilaRsi(fila, 0);
    const int mes = EnteroFilaRsi(fila, 1);
    const int fuente = EnteroFilaRsi(fila, 5);
    const int programa = EnteroFilaRsi(fila, 6);
    AbrirEnVisorRsi<ReceptorImf>(visor, [&](ReceptorImf& r) {
        r.CargarImf(id, mes, fila.value(2), fila.value(3), fuente, programa);
    });
}

// Los IMMA de la gestión, el más nuevo primero; "fuente" agrega el texto de la fuente y sus
// claves ocultas (fuente y programa 0).
SentenciaLista ListaImmaRsi(const BusquedaRsi& busqueda, const std::optional<std::pair<QString, int>>& fuente)
{
    // The source is not a filter: no condition uses it. The lists built here with different
    // sources show the same reports, and the source matters on opening, when its number goes from
    // the row to the viewer.
    SentenciaLista s;
    s.sql = fuente ? QStringLiteral("SELECT a.IMMAId, a.IMMANro, a.IMMAMes, ?, b.GesNro, ?, 0")
                   : QStringLiteral("SELECT a.IMMAId, a.IMMANro, a.IMMAMes, b.GesNro");
    // The two "?" in the SELECT list come before the year's in the statement, so their values must
    // be added first. Bound the other way round, the year would show up as the source text and the
    // filter would compare against the wrong value.
    if (fuente) s.valores << fuente->first << fuente->second;
    s.sql += QStringLiteral(" FROM TblIMMAs AS a INNER JOIN TblGestion AS b ON a.GesId = b.GesId WHERE b.GesNro = ?");
    s.valores << GestionActual;
    // The last "?" in the statement, if there is a search at all, so its value goes behind the
    // year.
    AgregarBusquedaReportes(s, busqueda, {{QStringLiteral("Mes"), QStringLiteral("a.IMMAMes")}});
    s.sql += QStringLiteral(" ORDER BY a.IMMANro DESC");
    return s;
}

// Los informes por programa de la fuente 2: la fuente con la sigla del programa.
SentenciaLista ListaImmaProgramaRsi(const BusquedaRsi& busqueda)
{
    // Gives the same seven columns as ListaImmaRsi does with a source, so AbrirImfRsi can read
    // either. Here the source is the literal 2 and the program is the row's own, instead of 0. The
    // inner join leaves out a report whose program is not in TblProgramas.
    SentenciaLista s;
    s.sql = QStringLiteral(
        "SELECT a.IMMAPId, a.IMMAPNro, a.IMMAPMes, ? || ' (' || ifnull(c.PrgSgs, '') || ')', b.GesNro, 2, a.PrgId "
        "FROM (TblIMMAPs AS a INNER JOIN TblGestion AS b ON a.GesId = b.GesId) "
        "INNER JOIN TblProgramas AS c ON a.PrgId = c.PrgId WHERE b.GesNro = ?");
    // First the source name, which forms part of the shown text, then the year. With a source name
    // X and an abbreviation Y, the cell reads "X (Y)".
    s.valores << NombreFuenteP << GestionActual;
    // A search by source looks at the program's abbreviation alone, not at the full text of the
    // cell. For "X (Y)" one has to type Y; X finds nothing unless an abbreviation starts with it.
    AgregarBusquedaReportes(s, busqueda,
                            {{QStringLiteral("Mes"), QStringLiteral("a.IMMAPMes")},
                             {QStringLiteral("F. / Reposición"), QStringLiteral("c.PrgSgs")}});
    // Several programs can share a number in the same year, so the id breaks the tie and keeps
    // their order stable between readings.
    s.sql += QStringLiteral(" ORDER BY a.IMMAPNro DESC, a.IMMAPId DESC");
    return s;
}

// Adds the IMMA list and its four views by source. The order of the values in the initialisers
// without field names must follow the struct's declaration, since several neighbouring fields are
// plain texts and a swap would compile.
void ListasAlmacenRsi(std::map<QString, ListaReportesGuardados>& t)
{
    const QStringList titulosImf = {QStringLiteral("Id"),      QStringLiteral("Nro"),
                                    QStringLiteral("Mes"),     QStringLiteral("F. / Reposición"),
                                    QStringLiteral("Gestión"), QStringLiteral("FinId"),
                                    QStringLiteral("PrgId")};
    const QList<int> anchosImf = {0, 0, 1980, 3700, 980, 0, 0};
    // Builds an IMMA-F entry from the three things that vary: code, searchable columns and query.
    // The parameter consulta is auto so that it takes a lambda or a plain function. Their common
    // family makes CodigoFamiliaReporte answer QumAlmRepImf for the four codes.
    const auto imf = [&](const char* codigo, QStringList columnas, auto consulta) {
        ListaReportesGuardados lista{QString::fromLatin1(codigo),
                                     QStringLiteral("Lista de Reportes (IMMA-F)"),
                                     QStringLiteral("\\Imagenes\\OtrLisRsiImf.jpg"),
                                     std::move(columnas),
                                     titulosImf,
                                     anchosImf,
                                     QStringLiteral("No hay (IMMA-F) registrados."),
                                     QStringLiteral("No hay (IMMA-F) con esa búsqueda."),
                                     QStringLiteral("QumAlmRepImf"),
                                     consulta,
                                     AbrirImfRsi};
        t[lista.codigo] = lista;
    };

    // This query gives four cells, without source or program, so it needs its own titles, widths
    // and opening function. Its empty family means that its code is not redirected by this table.
    t[QStringLiteral("QumAlmRepImm")] = {QStringLiteral("QumAlmRepImm"),
                                         QStringLiteral("Lista de Reportes (IMMA)"),
                                         QStringLiteral("\\Imagenes\\OtrLisRsiIma.jpg"),
                                         {QStringLiteral("Mes")},
                                         {QStringLiteral("Id"), QStringLiteral("Nro"), QStringLiteral("Mes"),
                                          QStringLiteral("Gestión")},
                                         {0, 0, 5680, 980},
                                         QStringLiteral("No hay reportes (IMMA) registrados."),
                                         QStringLiteral("No hay reportes (IMMA) con esa búsqueda."),
                                         QString(),
                                         [](const BusquedaRsi& b) { return ListaImmaRsi(b, std::nullopt); },
                                         AbrirImmaRsi};
    const QStringList mes = {QStringLiteral("Mes")};
    // Los nombres de las fuentes se leen al armar la lista: son los de la gestión abierta.
    imf("QumAlmRepIms", mes, [](const BusquedaRsi& b) { return ListaImmaRsi(b, std::pair{NombreFuenteS, 1}); });
    // The one view of the four that can be searched by source, because it is the one where that
    // text changes from row to row. In the others it is a constant, so filtering by it would make
    // no sense.
    imf("QumAlmRepImp", {QStringLiteral("Mes"), QStringLiteral("F. / Reposición")}, ListaImmaProgramaRsi);
    imf("QumAlmRepImv", mes, [](const BusquedaRsi& b) { return ListaImmaRsi(b, std::pair{NombreFuenteV, 3}); });
    imf("QumAlmRepImo", mes, [](const BusquedaRsi& b) {
        return ListaImmaRsi(b, std::pair{QStringLiteral("TODAS"), 0});
    });
}

// --- Consolidaciones (IMMC, RAAC, CPTC, IFVC y sus vistas por fuente).

const QString kGestionConsolidadoRsi = QStringLiteral("b.GesNro");

// Los tres conteos de puntos de una cabecera, con el prefijo de sus campos.
CamposBusquedaRsi BusquedaConteosRsi(const QString& prefijo, CamposBusquedaRsi campos)
{
    // Adds the three fields to the ones received: with the prefix a.IMMC, PI/Reg becomes
    // a.IMMCReg. SQLite's LIKE compares numbers as text, so the pattern 1% finds the counts 1, 10
    // and 12.
    campos[QStringLiteral("PI/Reg")] = prefijo + QStringLiteral("Reg");
    campos[QStringLiteral("PI/Rep")] = prefijo + QStringLiteral("Rep");
    campos[QStringLiteral("PI/Con")] = prefijo + QStringLiteral("Con");
    return campos;
}

// These names must match the keys that BusquedaConteosRsi writes: a name offered here without its
// field there would give a search that filters nothing.
const QStringList kColumnasConteosRsi = {QStringLiteral("PI/Reg"), QStringLiteral("PI/Rep"), QStringLiteral("PI/Con")};

// Builds the searchable columns in the order they are offered. For "Mes" with a program and no
// levels: Mes, F. / Reposición, PI/Reg, PI/Rep, PI/Con. For "Trimestre" with levels and no
// program: Trimestre, the three counts, Nivel Máximo, Nivel Mínimo.
QStringList ColumnasBusquedaRsi(const QString& periodo, bool programa, bool niveles)
{
    QStringList columnas{periodo};
    if (programa) columnas << QStringLiteral("F. / Reposición");
    columnas << kColumnasConteosRsi;
    if (niveles) columnas << QStringLiteral("Nivel Máximo") << QStringLiteral("Nivel Mínimo");
    return columnas;
}

// El texto de la fuente de una lista por fuente (1, 3 o todas) y su número; la 2 va por programa.
std::pair<QString, int> FuenteListaRsi(const QString& codigo)
{
    // Decided by the last letter of the code, lower case: QumRepIms gives source 1 and QumRepCpv
    // gives 3. Whatever else arrives falls through to TODAS and 0, including a code ending in p,
    // so callers must deal with the program lists before asking.
    if (codigo.endsWith(QLatin1Char('s'))) return {NombreFuenteS, 1};
    if (codigo.endsWith(QLatin1Char('v'))) return {NombreFuenteV, 3};
    return {QStringLiteral("TODAS"), 0};
}

// Two queries with one layout, the one AbrirImmcFuenteRsi expects: 0 id, 1 number, 2 month, 3
// source text, 4 to 6 counts, 7 source, 8 program. A column added to one branch has to be added to
// the other in the same place.
SentenciaLista ListaImmcFuenteRsi(const QString& codigo, const BusquedaRsi& b)
{
    // The list by program reads its own table, with one row per program, and must be handled
    // before FuenteListaRsi. The source is always the literal 2, and the text shown is the
    // program's abbreviation, which is also what the search looks at.
    if (codigo == QLatin1String("QumRepImp"))
        return ArmarListaReportes({.campos = QStringLiteral(
                                       "a.IMMCPId, a.IMMCPNro, a.IMMCPMes, c.PrgSgs, a.IMMCPReg, a.IMMCPRep, "
                                       "a.IMMCPCon, 2, a.PrgId"),
                                   .tablas = QStringLiteral(
                                       "(TblIMMCPs AS a INNER JOIN TblProgramas AS c ON a.PrgId = c.PrgId) "
                                       "INNER JOIN TblGestion AS b ON a.GesId = b.GesId"),
                                   .anio = kGestionConsolidadoRsi,
                                   .busquedas =
                                       BusquedaConteosRsi(QStringLiteral("a.IMMCP"),
                                                          {{QStringLiteral("Mes"), QStringLiteral("a.IMMCPMes")},
                                                           {QStringLiteral("F. / Reposición"),
                                                            QStringLiteral("c.PrgSgs")}}),
                                   .orden = QStringLiteral("a.IMMCPNro DESC, a.PrgId")},
                                  b);
    // For the other three codes the rows are the same general consolidations, whatever the source:
    // text and number are constants that fill cells 3 and 7 so that abrir can pass them on. The
    // program goes as 0.
    const auto [texto, fuente] = FuenteListaRsi(codigo);
    return ArmarListaReportes({.campos = QStringLiteral(
                                   "a.IMMCId, a.IMMCNro, a.IMMCMes, ?, a.IMMCReg, a.IMMCRep, a.IMMCCon, ?, 0"),
                               .valoresCampos = {texto, fuente},
                               .tablas =
                                   QStringLiteral("TblIMMCs AS a INNER JOIN TblGestion AS b ON a.GesId = b.GesId"),
                               .anio = kGestionConsolidadoRsi,
                               .busquedas = BusquedaConteosRsi(QStringLiteral("a.IMMC"),
                                                               {{QStringLiteral("Mes"), QStringLiteral("a.IMMCMes")}}),
                               .orden = QStringLiteral("a.IMMCNro DESC")},
                              b);
}

// Completes the map for the CPTC lists: the quarter, the two levels and, through
// BusquedaConteosRsi, the counts. With the prefix a.CPTCP the levels become a.CPTCPMax and
// a.CPTCPMin. Fields already in campos, such as the program's, are kept.
CamposBusquedaRsi BusquedaCptcRsi(const QString& prefijo, const QString& trimestre, CamposBusquedaRsi campos)
{
    campos[QStringLiteral("Trimestre")] = trimestre;
    campos[QStringLiteral("Nivel Máximo")] = prefijo + QStringLiteral("Max");
    campos[QStringLiteral("Nivel Mínimo")] = prefijo + QStringLiteral("Min");
    return BusquedaConteosRsi(prefijo, std::move(campos));
}

// Like ListaImmcFuenteRsi, with two more cells for the levels: 4 to 6 are the counts, 7 and 8 the
// maximum and minimum, and source and program move to 9 and 10. Both branches must keep that
// layout for AbrirCptcFuenteRsi.
SentenciaLista ListaCptcFuenteRsi(const QString& codigo, const BusquedaRsi& b)
{
    if (codigo == QLatin1String("QumRepCpp"))
        return ArmarListaReportes({.campos = QStringLiteral(
                                       "a.CPTCPId, a.CPTCPNro, a.CPTCPTri, c.PrgSgs, a.CPTCPReg, a.CPTCPRep, "
                                       "a.CPTCPCon, a.CPTCPMax, a.CPTCPMin, 2, a.PrgId"),
                                   .tablas = QStringLiteral(
                                       "(TblCPTCPs AS a INNER JOIN TblProgramas AS c ON a.PrgId = c.PrgId) "
                                       "INNER JOIN TblGestion AS b ON a.GesId = b.GesId"),
                                   .anio = kGestionConsolidadoRsi,
                                   .busquedas = BusquedaCptcRsi(QStringLiteral("a.CPTCP"), QStringLiteral("a.CPTCPTri"),
                                                                {{QStringLiteral("F. / Reposición"),
                                                                  QStringLiteral("c.PrgSgs")}}),
                                   .orden = QStringLiteral("a.CPTCPId DESC")},
                                  b);
    // Reached with the codes ending in s, v or o. The two values fill the "?" of cells 3 and 9,
    // and then comes the year.
    const auto [texto, fuente] = FuenteListaRsi(codigo);
    return ArmarListaReportes({.campos = QStringLiteral(
                                   "a.CPTCId, a.CPTCNro, a.CPTCTri, ?, a.CPTCReg, a.CPTCRep, a.CPTCCon, a.CPTCMax, "
                                   "a.CPTCMin, ?, 0"),
                               .valoresCampos = {texto, fuente},
                               .tablas =
                                   QStringLiteral("TblCPTCs AS a INNER JOIN TblGestion AS b ON a.GesId = b.GesId"),
                               .anio = kGestionConsolidadoRsi,
                               .busquedas = BusquedaCptcRsi(QStringLiteral("a.CPTC"), QStringLiteral("a.CPTCTri"), {}),
                               .orden = QStringLiteral("a.CPTCId DESC")},
                              b);
}

// Cells: 0 id, 1 number (passed as the month), 2 month's name, 3 to 5 counts. There is no source
// text here, so the counts start one cell earlier than in AbrirImmcFuenteRsi.
void AbrirImmcRsi(QObject* visor, const QStringList& f)
{
    const int id = EnteroFilaRsi(f, 0);
    const int mes = EnteroFilaRsi(f, 1);
    const int reg = EnteroFilaRsi(f, 3);
    const int rep = EnteroFilaRsi(f, 4);
    const int con = EnteroFilaRsi(f, 5);
    AbrirEnVisorRsi<ReceptorConsolidado>(visor, [&](ReceptorConsolidado& r) {
        r.CargarImm(id, mes, f.value(2), reg, rep, con);
    });
}

// Here the month's name is cell 1 and the source text cell 2, because the query leaves the number
// for cell 6, among the zero-width columns. Source and program come from 7 and 8.
void AbrirRaacRsi(QObject* visor, const QStringList& f)
{
    const int id = EnteroFilaRsi(f, 0);
    const int reg = EnteroFilaRsi(f, 3);
    const int rep = EnteroFilaRsi(f, 4);
    const int con = EnteroFilaRsi(f, 5);
    const int fuente = EnteroFilaRsi(f, 7);
    const int programa = EnteroFilaRsi(f, 8);
    AbrirEnVisorRsi<ReceptorConsolidado>(visor, [&](ReceptorConsolidado& r) {
        r.CargarRaa(id, f.value(1), f.value(2), reg, rep, con, fuente, programa);
    });
}

// The quarter's name is cell 1, the counts are 2 to 4 and the levels 5 and 6, which travel as
// text. The number of the quarter, in cell 7, is not passed to the viewer.
void AbrirCptcRsi(QObject* visor, const QStringList& f)
{
    const int id = EnteroFilaRsi(f, 0);
    const int reg = EnteroFilaRsi(f, 2);
    const int rep = EnteroFilaRsi(f, 3);
    const int con = EnteroFilaRsi(f, 4);
    AbrirEnVisorRsi<ReceptorConsolidado>(visor, [&](ReceptorConsolidado& r) {
        r.CargarCpt(id, f.value(1), reg, rep, con, f.value(5), f.value(6));
    });
}

// The shortest layout of the consolidated lists: id, month's name and three counts. The month goes
// by name, since its query does not select the number.
void AbrirIfvcRsi(QObject* visor, const QStringList& f)
{
    const int id = EnteroFilaRsi(f, 0);
    const int reg = EnteroFilaRsi(f, 2);
    const int rep = EnteroFilaRsi(f, 3);
    const int con = EnteroFilaRsi(f, 4);
    AbrirEnVisorRsi<ReceptorConsolidado>(visor,
                                         [&](ReceptorConsolidado& r) { r.CargarIfv(id, f.value(1), reg, rep, con); });
}

// Shared by the four IMMC-F lists. For the ones by source the program arrives as 0, and for the
// one by program the source arrives as 2; the viewer receives both numbers in either case.
void AbrirImmcFuenteRsi(QObject* visor, const QStringList& f)
{
    const int id = EnteroFilaRsi(f, 0);
    const int mes = EnteroFilaRsi(f, 1);
    const int reg = EnteroFilaRsi(f, 4);
    const int rep = EnteroFilaRsi(f, 5);
    const int con = EnteroFilaRsi(f, 6);
    const int fuente = EnteroFilaRsi(f, 7);
    const int programa = EnteroFilaRsi(f, 8);
    AbrirEnVisorRsi<ReceptorConsolidado>(visor, [&](ReceptorConsolidado& r) {
        r.CargarImf(id, mes, f.value(2), f.value(3), reg, rep, con, fuente, programa);
    });
}

// Shared by the four CPTC-F lists. Cell 1 is passed as the quarter's number, the levels in 7 and 8
// stay as text, and source and program are read after them, in 9 and 10.
void AbrirCptcFuenteRsi(QObject* visor, const QStringList& f)
{
    const int id = EnteroFilaRsi(f, 0);
    const int trimestre = EnteroFilaRsi(f, 1);
    const int reg = EnteroFilaRsi(f, 4);
    const int rep = EnteroFilaRsi(f, 5);
    const int con = EnteroFilaRsi(f, 6);
    const int fuente = EnteroFilaRsi(f, 9);
    const int programa = EnteroFilaRsi(f, 10);
    AbrirEnVisorRsi<ReceptorConsolidado>(visor, [&](ReceptorConsolidado& r) {
        r.CargarCpf(id, trimestre, f.value(2), f.value(3), reg, rep, con, f.value(7), f.value(8), fuente, programa);
    });
}

// Adds the four general consolidations one by one and then the eight views by source in two loops.
// In this group the year is compared through TblGestion (b.GesNro), because these tables keep
// GesId and not the year itself.
void ListasConsolidadasRsi(std::map<QString, ListaReportesGuardados>& t)
{
    t[QStringLiteral("QumRepImm")] =
        {.codigo = QStringLiteral("QumRepImm"),
         .titulo = QStringLiteral("Lista de Reportes (IMMC)"),
         .imagen = QStringLiteral("\\Imagenes\\OtrLisRsiImm.jpg"),
         .columnasBusqueda = ColumnasBusquedaRsi(QStringLiteral("Mes"), false, false),
         .titulos = {QStringLiteral("ImmId"), QStringLiteral("Nro"), QStringLiteral("Mes Resportado"),
                     QStringLiteral("PI/Reg"), QStringLiteral("PI/Rep"), QStringLiteral("PI/Con")},
         .anchos = {0, 0, 4350, 800, 800, 800},
         .avisoVacio = QStringLiteral("No hay reportes (IMMC) registrados."),
         .avisoBusqueda = QStringLiteral("No hay reportes (IMMC) con esa búsqueda."),
         .familia = QString(),
         .consulta =
             [](const BusquedaRsi& b) {
                 return ArmarListaReportes({.campos = QStringLiteral(
                                                "a.IMMCId, a.IMMCNro, a.IMMCMes, a.IMMCReg, a.IMMCRep, a.IMMCCon"),
                                            .tablas = QStringLiteral(
                                                "TblIMMCs AS a INNER JOIN TblGestion AS b ON a.GesId = b.GesId"),
                                            .anio = kGestionConsolidadoRsi,
                                            .busquedas = BusquedaConteosRsi(QStringLiteral("a.IMMC"),
                                                                            {{QStringLiteral("Mes"),
                                                                              QStringLiteral("a.IMMCMes")}}),
                                            .orden = QStringLiteral("a.IMMCNro DESC")},
                                           b);
             },
         .abrir = AbrirImmcRsi};
    t[QStringLiteral("QumRepRaa")] =
        {.codigo = QStringLiteral("QumRepRaa"),
         .titulo = QStringLiteral("Lista de Reportes (RAAC)"),
         .imagen = QStringLiteral("\\Imagenes\\OtrLisRsiRaa.jpg"),
         .columnasBusqueda = ColumnasBusquedaRsi(QStringLiteral("Mes"), false, false),
         .titulos = {QStringLiteral("RaaId"), QStringLiteral("Mes Resportado"), QStringLiteral("F. / Reposición"),
                     QStringLiteral("PI/Reg"), QStringLiteral("PI/Rep"), QStringLiteral("PI/Con"),
                     QStringLiteral("NroMes"), QStringLiteral("FinId"), QStringLiteral("PrgId")},
         .anchos = {0, 2000, 2280, 800, 800, 800, 0, 0, 0},
         .avisoVacio = QStringLiteral("No hay reportes (RAAC) registrados."),
         .avisoBusqueda = QStringLiteral("No hay reportes (RAAC) con esa búsqueda."),
         .familia = QString(),
         .consulta =
             [](const BusquedaRsi& b) {
                 // The aliases differ from the IMMC-F queries: c is the financing table and d the
                 // programs. The inner joins drop a consolidation whose source or program has no
                 // row of its own, while ifnull covers a row that exists with an empty
                 // abbreviation.
                 return ArmarListaReportes(
                     {.campos =
                          QStringLiteral("a.RAACId, a.RAACMes, ifnull(c.FinSgs, '') || ' ' || ifnull(d.PrgSgs, ''), "
                                         "a.RAACReg, a.RAACRep, a.RAACCon, a.RAACNro, a.FinId, a.PrgId"),
                      .tablas = QStringLiteral("((TblRAACs AS a INNER JOIN TblGestion AS b ON a.GesId = b.GesId) "
                                               "INNER JOIN TblFinanciamiento AS c ON a.FinId = c.FinId) "
                                               "INNER JOIN TblProgramas AS d ON a.PrgId = d.PrgId"),
                      .anio = kGestionConsolidadoRsi,
                      .busquedas = BusquedaConteosRsi(QStringLiteral("a.RAAC"),
                                                      {{QStringLiteral("Mes"), QStringLiteral("a.RAACMes")}}),
                      .orden = QStringLiteral("a.RAACId DESC")},
                     b);
             },
         .abrir = AbrirRaacRsi};
    // The names offered for searching (Nivel Máximo) are not the grid's titles (Nivel/Máx.). What
    // must agree with columnasBusqueda are the keys of BusquedaCptcRsi; a title can change without
    // touching the search.
    t[QStringLiteral("QumRepCpt")] =
        {.codigo = QStringLiteral("QumRepCpt"),
         .titulo = QStringLiteral("Lista de Reportes (CPTC)"),
         .imagen = QStringLiteral("\\Imagenes\\OtrLisRsiCpt.jpg"),
         .columnasBusqueda = ColumnasBusquedaRsi(QStringLiteral("Trimestre"), false, true),
         .titulos = {QStringLiteral("CptId"), QStringLiteral("Trimestre Reportado"), QStringLiteral("PI/Reg"),
                     QStringLiteral("PI/Rep"), QStringLiteral("PI/Con"), QStringLiteral("Nivel/Máx."),
                     QStringLiteral("Nivel/Mín."), QStringLiteral("NroTri")},
         .anchos = {0, 2280, 800, 800, 800, 1000, 1000, 0},
         .avisoVacio = QStringLiteral("No hay reportes (CPTC) registrados."),
         .avisoBusqueda = QStringLiteral("No hay reportes (CPTC) con esa búsqueda."),
         .familia = QString(),
         .consulta =
             [](const BusquedaRsi& b) {
                 return ArmarListaReportes({.campos = QStringLiteral(
                                                "a.CPTCId, a.CPTCTri, a.CPTCReg, a.CPTCRep, a.CPTCCon, a.CPTCMax, "
                                                "a.CPTCMin, a.CPTCNro"),
                                            .tablas = QStringLiteral(
                                                "TblCPTCs AS a INNER JOIN TblGestion AS b ON a.GesId = b.GesId"),
                                            .anio = kGestionConsolidadoRsi,
                                            .busquedas = BusquedaCptcRsi(QStringLiteral("a.CPTC"),
                                                                         QStringLiteral("a.CPTCTri"), {}),
                                            .orden = QStringLiteral("a.CPTCNro DESC")},
                                           b);
             },
         .abrir = AbrirCptcRsi};
    t[QStringLiteral("QumRepIfv")] =
        {.codigo = QStringLiteral("QumRepIfv"),
         .titulo = QStringLiteral("Lista de Reportes (IFVC)"),
         .imagen = QStringLiteral("\\Imagenes\\OtrLisRsiIfv.jpg"),
         .columnasBusqueda = ColumnasBusquedaRsi(QStringLiteral("Mes"), false, false),
         .titulos = {QStringLiteral("ImmId"), QStringLiteral("Mes Resportado"), QStringLiteral("PI/Reg"),
                     QStringLiteral("PI/Rep"), QStringLiteral("PI/Con")},
         .anchos = {0, 4280, 800, 800, 800},
         .avisoVacio = QStringLiteral("No hay reportes (IFVC) registrados."),
         .avisoBusqueda = QStringLiteral("No hay reportes (IFVC) con esa búsqueda."),
         .familia = QString(),
         .consulta =
             [](const BusquedaRsi& b) {
                 // In this table the fields carry the prefix Ifv, without the C that the table's
                 // name has, so the counts are searched with a.Ifv, which gives a.IfvReg, a.IfvRep
                 // and a.IfvCon.
                 return ArmarListaReportes({.campos = QStringLiteral("a.IfvId, a.IfvMes, a.IfvReg, a.IfvRep, a.IfvCon"),
                                            .tablas = QStringLiteral(
                                                "TblIFVCs AS a INNER JOIN TblGestion AS b ON a.GesId = b.GesId"),
                                            .anio = kGestionConsolidadoRsi,
                                            .busquedas = BusquedaConteosRsi(QStringLiteral("a.Ifv"),
                                                                            {{QStringLiteral("Mes"),
                                                                              QStringLiteral("a.IfvMes")}}),
                                            .orden = QStringLiteral("a.IfvNro DESC")},
                                           b);
             },
         .abrir = AbrirIfvcRsi};

    // The four views share texts, widths and opening function; the code decides the query and
    // whether one can search by program. Their family, QumRepImf, is not one of the lists in the
    // table.
    for (const char* codigo : {"QumRepIms", "QumRepImp", "QumRepImv", "QumRepImo"}) {
        const QString c = QString::fromLatin1(codigo);
        // True for QumRepImp alone, the same code that ListaImmcFuenteRsi compares in full. If
        // another code ending in p were added, it would offer the program search but get the
        // general query, which has no such field.
        const bool programa = c.endsWith(QLatin1Char('p'));
        // The lambda captures c by value because it stays in the table long after this turn of the
        // loop has ended. A reference would be left pointing at a destroyed string.
        t[c] = {.codigo = c,
                .titulo = QStringLiteral("Lista de Reportes (IMMC-F)"),
                .imagen = QStringLiteral("\\Imagenes\\OtrLisRsiIcf.jpg"),
                .columnasBusqueda = ColumnasBusquedaRsi(QStringLiteral("Mes"), programa, false),
                .titulos = {QStringLiteral("Id"), QStringLiteral("Nro"), QStringLiteral("Mes"),
                            QStringLiteral("F. / Reposición"), QStringLiteral("PI/Reg"), QStringLiteral("PI/Rep"),
                            QStringLiteral("PI/Con"), QStringLiteral("FinId"), QStringLiteral("PrgId")},
                .anchos = {0, 0, 1380, 2880, 800, 800, 800, 0, 0},
                .avisoVacio = QStringLiteral("No hay (IMMC-F) registrados."),
                .avisoBusqueda = QStringLiteral("No hay (IMMC-F) con esa búsqueda."),
                .familia = QStringLiteral("QumRepImf"),
                .consulta = [c](const BusquedaRsi& b) { return ListaImmcFuenteRsi(c, b); },
                .abrir = AbrirImmcFuenteRsi};
    }
    // The same scheme for the quarterly lists, with levels. The widths have eleven entries, one
    // per cell of ListaCptcFuenteRsi, and the zeros fall on the id, the number, the source and the
    // program.
    for (const char* codigo : {"QumRepCps", "QumRepCpp", "QumRepCpv", "QumRepCpo"}) {
        const QString c = QString::fromLatin1(codigo);
        const bool programa = c.endsWith(QLatin1Char('p'));
        t[c] = {.codigo = c,
                .titulo = QStringLiteral("Lista de Reportes (CPTC-F)"),
                .imagen = QStringLiteral("\\Imagenes\\OtrLisRsiCcf.jpg"),
                .columnasBusqueda = ColumnasBusquedaRsi(QStringLiteral("Trimestre"), programa, true),
                .titulos = {QStringLiteral("Id"), QStringLiteral("Nro"), QStringLiteral("Trimestre"),
                            QStringLiteral("F. / Reposición"), QStringLiteral("PI/Reg"), QStringLiteral("PI/Rep"),
                            QStringLiteral("PI/Con"), QStringLiteral("Máx."), QStringLiteral("Mín."),
                            QStringLiteral("FinId"), QStringLiteral("PrgId")},
                .anchos = {0, 0, 1480, 1880, 700, 700, 700, 600, 600, 0, 0},
                .avisoVacio = QStringLiteral("No hay (CPTC-F) registrados."),
                .avisoBusqueda = QStringLiteral("No hay (CPTC-F) con esa búsqueda."),
                .familia = QStringLiteral("QumRepCpf"),
                .consulta = [c](const BusquedaRsi& b) { return ListaCptcFuenteRsi(c, b); },
                .abrir = AbrirCptcFuenteRsi};
    }
}

// The three groups use different codes, so their order does not matter. A repeated code would
// raise no error: the later entry would replace the earlier one.
std::map<QString, ListaReportesGuardados> TablaListasReportes()
{
    std::map<QString, ListaReportesGuardados> t;
    ListasAgrupadasRsi(t);
    ListasAlmacenRsi(t);
    ListasConsolidadasRsi(t);
    return t;
}

}  // namespace

// Gives the list for a code, or null if there is none, so callers must check. The pointer belongs
// to the table and holds until the program ends, since nothing changes the table once built.
const ListaReportesGuardados* BuscarListaReportes(const QString& codigo)
{
    // Built on the first call, and just once even if two threads arrive together. That first call
    // must come after this file's constants are initialised, because the entries copy some of
    // them.
    static const std::map<QString, ListaReportesGuardados> tabla = TablaListasReportes();
    const auto it = tabla.find(codigo);
    return it == tabla.end() ? nullptr : &it->second;
}

namespace {

// Families of codes that have no list here. Being a static inside a function, the map is created
// on first use, so other files can register codes even while their own globals are being
// initialised. It has no lock: registering must not overlap with lookups from another thread.
std::map<QString, QString>& FamiliasSinLista()
{
    static std::map<QString, QString> familias;
    return familias;
}

}  // namespace

// Looks first at the list's own family, then at the registered ones, and otherwise returns the
// code itself, so the answer is empty only if it was asked with or registered as empty. QumRepIms
// gives QumRepImf; QumRepImm, whose family is empty, gives what was registered for it or
// QumRepImm.
QString CodigoFamiliaReporte(const QString& codigo)
{
    const ListaReportesGuardados* lista = BuscarListaReportes(codigo);
    if (lista && !lista->familia.isEmpty()) return lista->familia;
    const auto it = FamiliasSinLista().find(codigo);
    return it == FamiliasSinLista().end() ? codigo : it->second;
}

// Registering a code again replaces its family. For a code whose list already states a family this
// has no effect, because CodigoFamiliaReporte looks at the list first. Both texts are read as
// Latin-1, so a UTF-8 accent would be stored as two wrong characters.
void RegistrarFamiliaReporte(const char* codigo, const char* familia)
{
    FamiliasSinLista()[QString::fromLatin1(codigo)] = QString::fromLatin1(familia);
}
