/*
 * Builds the SQL for marking supplies, benefits or health establishments and for saving the marked
 * rows as a numbered classification. Constant tables describe each class, and its short word (SUM,
 * PRE, EST) links its description, its query source and its search fields. Marks live in the
 * source tables themselves: GuardarMarca writes them one row at a time, SentenciaClasificados
 * lists them, and GuardarClasificacion turns those still set into member rows. The header goes to
 * TblClasificaciones and the members to TblClasificacion, joined by ClaId. Marks must therefore be
 * stored before saving, because the save reads them from the database and takes only the header
 * data from its argument.
 */
#include "admin/Clasificaciones.h"

#include "shared/BaseDatos.h"
#include "shared/DatosIngreso.h"
#include "shared/FamiliaListas.h"

#include <string>

namespace {

constexpr int kPrimerosClasificados = 50;
constexpr int kPrimerasClasificaciones = 50;
constexpr int kLargoNombreClasificacion = 50;
constexpr int kLargoSiglasClasificacion = 20;

// Position matters here: kCodigosClasificacion refers to these entries by index, so inserting or
// reordering one means renumbering those indexes. The seven column titles follow the order of the
// seven fields selected in kOrigenesClasificados for the same word.
const ClaseClasificacion kClasesClasificacion[] = {
    {"SUM",
     1,
     "ClasificacionSuministros",
     "TblSeleccion",
     "SelId",
     "SelCla",
     {"SelId", "Código", "Suministro", "Forma Farmacéutica/Presentación", "Concentración/Unidad de Manejo", "C./Val.",
      "Cla."},
     {0, 700, 5910, 3500, 3500, 750, 390},
     "No hay suministros con esa búsqueda.",
     "No hay suministros seleccionados.",
     "No hay suministros clasificados para: ("},
    {"PRE",
     2,
     "ClasificacionPrestaciones",
     "TblPrestacion",
     "PreId",
     "PreCla",
     {"PreId", "Código", "Prestación", "Grupo", "Tipo", "F. / Reposición", "Cla."},
     {0, 700, 6660, 4000, 1500, 1500, 390},
     "No hay prestaciones con esa búsqueda.",
     "No hay prestaciones seleccionadas.",
     "No hay prestaciones clasificadas para: ("},
    {"EST",
     5,
     "ClasificacionEstablecimientos",
     "TblEstablecimientos",
     "EstCod",
     "EstCla",
     {"Cod", "Código", "Establecimiento de Salud", "Municipio", "Coordinación de Red", "Departamento", "Cla."},
     {0, 700, 5160, 4000, 3000, 1500, 390},
     "No hay establecimientos de salud con esa búsqueda.",
     "El Sistema QUMA no tiene la actualización de redes de salud.\n\nVea actualizaciones en:\nAdministración > "
     "Acerca del Sistema QUMA o presione (F11).",
     "No hay establecimientos clasificados para: ("},
};

struct CodigoClasificacion {
    const char* codigo;
    int clase;  // en kClasesClasificacion
    // True for the codes that modify an existing classification, false for those that create one
    // of the same class.
    bool modifica;
};
const CodigoClasificacion kCodigosClasificacion[] = {
    {"AdmClaSum", 0, false},   {"AdmClaPre", 1, false},   {"AdmClaEst", 2, false},
    {"AdmModClaSum", 0, true}, {"AdmModClaPre", 1, true}, {"AdmModClaEst", 2, true},
};

// De dónde sale cada lista: los candidatos que se ofrecen (la prestación con su fila de
// referencia, grupo, tipo, fuente y programa; el establecimiento con su municipio, provincia,
// departamento y red) y, para guardar, los campos de la fila de miembro.
struct OrigenClasificados {
    // The key comes first and the mark last, in the same order as the column titles of the class;
    // changing one list without the other shifts the data under the wrong title.
    const char* palabra;
    const char* campos;
    // The table that holds the key and the mark must carry the alias a, since the mark condition
    // and the distinct count are built with that prefix.
    const char* tablas;
    const char* donde;
    // Up to four sort keys; the unused places stay null and are skipped when the statement is
    // built.
    std::array<const char*, 4> orden;
    const char* miembro;  // SelId, PreId y EstCod de TblClasificacion
};
const OrigenClasificados kOrigenesClasificados[] = {
    {"SUM",
     "a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon, costounitario(a.SelCos), a.SelCla",
     "TblSeleccion AS a",
     "a.SelAct = 1",
     {"a.SelTip", "a.SelNom", "a.SelFof", "a.SelCon"},
     "a.SelId, 0, '0'"},
    {"PRE",
     "a.PreId, a.PreCod, b.PreNom, c.GruNom, d.TipNom, ifnull(e.FinSgs, '') || ' ' || ifnull(f.PrgSgs, ''), a.PreCla",
     "TblPrestacion AS a, TblPrestaciones AS b, TblGrupos AS c, TblTipos AS d, TblFinanciamiento AS e, "
     "TblProgramas AS f",
     "a.PreAct = 1 AND a.PreCod = b.PreCod AND a.FinId = b.FinId AND a.PrgId = b.PrgId AND b.GruCod = c.GruCod "
     "AND b.TipCod = d.TipCod AND a.FinId = e.FinId AND a.PrgId = f.PrgId",
     {"a.PreNom"},
     "0, a.PreId, '0'"},
    {"EST",
     "a.EstCod, a.EstCod, a.EstNom, b.MunNom, e.RedNom, d.DepNom, a.EstCla",
     "TblEstablecimientos AS a, TblMunicipios AS b, TblProvincias AS c, TblDepartamentos AS d, TblRedes AS e",
     "a.MunCod = b.MunCod AND b.ProCod = c.ProCod AND c.DepCod = d.DepCod AND a.RedCod = e.RedCod "
     "AND a.EstCod <> '0'",
     {"d.DepNom", "b.MunNom", "a.EstNom"},
     "0, 0, a.EstCod"},
};

// Los campos de cada entrada de búsqueda: uno lee TxtBus, tres leen TxtBu1 a TxtBu3; la
// condición fija va después (las clases de los esenciales, la marca de "Clasificados").
struct CamposClasificados {
    const char* palabra;
    const char* entrada;
    // Either one field or three: the search tells the two cases apart by whether the second place
    // is null. With none, only the fixed condition applies.
    std::array<const char*, 3> campos;
    const char* condicion;
};
const CamposClasificados kCamposClasificados[] = {
    {"SUM", "Código", {"a.SelCod"}, nullptr},
    {"SUM", "Suministro", {"a.SelNom", "a.SelFof", "a.SelCon"}, nullptr},
    {"SUM", "Suministro Esencial", {"a.SelNom", "a.SelFof", "a.SelCon"}, "a.SelTip < 4"},
    {"SUM", "Suministro NO Esencial", {"a.SelNom", "a.SelFof", "a.SelCon"}, "a.SelTip > 3"},
    {"SUM", "C./Val.", {"a.SelCos"}, nullptr},
    {"SUM", "Clasificados", {}, "a.SelCla = 1"},
    {"PRE", "Código", {"a.PreCod"}, nullptr},
    {"PRE", "Prestación", {"b.PreNom", "c.GruNom", "d.TipNom"}, nullptr},
    {"PRE", "F. / Reposición", {"e.FinSgs"}, nullptr},
    {"PRE", "Programa de Salud", {"f.PrgSgs"}, nullptr},
    {"PRE", "Clasificados", {}, "a.PreCla = 1"},
    {"EST", "Código", {"a.EstCod"}, nullptr},
    {"EST", "ES/MU/CR", {"a.EstNom", "b.MunNom", "e.RedNom"}, nullptr},
    {"EST", "Establecimiento", {"a.EstNom"}, nullptr},
    {"EST", "Municipio", {"b.MunNom"}, nullptr},
    {"EST", "Coordinación de Red", {"e.RedNom"}, nullptr},
    {"EST", "Departamento", {"d.DepNom"}, nullptr},
    {"EST", "Clasificados", {}, "a.EstCla = 1"},
};

// Compares the text and not the pointers, since equal literals in different tables need not share
// an address.
bool MismaPalabraClasificacion(const char* a, const char* b) { return QLatin1String(a) == QLatin1String(b); }

const OrigenClasificados& OrigenClasificacion(const ClaseClasificacion& clase)
{
    for (const OrigenClasificados& origen : kOrigenesClasificados)
        if (MismaPalabraClasificacion(origen.palabra, clase.palabra)) return origen;
    // A word without an origin falls back to the supplies, so a new class needs its own row in
    // kOrigenesClasificados or it would query the wrong table.
    return kOrigenesClasificados[0];
}

QString CondicionMarcadosClasificacion(const ClaseClasificacion& clase)
{
    return QStringLiteral("a.%1 = 1").arg(QLatin1String(clase.marca));
}

// Adds to the list the conditions of the first row that matches both class and entry, then stops.
// An entry that matches no row adds nothing, which leaves the list unfiltered. For example,
// "Suministro Esencial" adds three patterns, one for each part, and then a.SelTip < 4.
void BuscarClasificados(ConstructorLista& lista, const ClaseClasificacion& clase, const BusquedaClasificados& busqueda)
{
    if (!busqueda.entrada) return;
    // The entry names carry accents, so both sides are decoded as UTF-8; the column names are
    // plain ASCII and can go through Latin-1.
    const QString entrada = QString::fromUtf8(busqueda.entrada->texto);
    for (const CamposClasificados& c : kCamposClasificados) {
        if (!MismaPalabraClasificacion(c.palabra, clase.palabra) || entrada != QString::fromUtf8(c.entrada)) continue;
        const bool tres = c.campos[1] != nullptr;
        for (size_t i = 0; i < c.campos.size() && c.campos[i]; ++i)
            lista.Parecido(QString::fromLatin1(c.campos[i]),
                           PatronEntrada(busqueda.entrada->coincidencia, tres ? busqueda.partes[i] : busqueda.texto,
                                         busqueda.automatica, int(i)));
        if (c.condicion) lista.Donde(QString::fromLatin1(c.condicion));
        return;
    }
}

// Las filas marcadas que la lista de la clase muestra: "FROM ... WHERE ...".
std::string DesdeMarcadosClasificacion(const ClaseClasificacion& clase)
{
    const OrigenClasificados& origen = OrigenClasificacion(clase);
    return std::string(" FROM ") + origen.tablas + " WHERE " + origen.donde + " AND " +
           CondicionMarcadosClasificacion(clase).toStdString();
}

}  // namespace

// Returns a pointer into the constant table, which the caller must not free, or null for an
// unknown code.
const ClaseClasificacion* ClaseClasificacionDeCodigo(const QString& codigo)
{
    for (const CodigoClasificacion& c : kCodigosClasificacion)
        if (codigo == QLatin1String(c.codigo)) return &kClasesClasificacion[c.clase];
    return nullptr;
}

// An unknown code also gives false, so false alone does not prove that the code creates a
// classification.
bool CodigoModificaClasificacion(const QString& codigo)
{
    for (const CodigoClasificacion& c : kCodigosClasificacion)
        if (codigo == QLatin1String(c.codigo)) return c.modifica;
    return false;
}

SentenciaLista SentenciaClasificados(const ClaseClasificacion& clase, const BusquedaClasificados& busqueda)
{
    const OrigenClasificados& origen = OrigenClasificacion(clase);
    ConstructorLista lista(QString::fromLatin1(origen.campos), QString::fromLatin1(origen.tablas));
    lista.Donde(QString::fromLatin1(origen.donde));
    if (busqueda.soloClasificados) lista.Donde(CondicionMarcadosClasificacion(clase));
    if (busqueda.conBusqueda) BuscarClasificados(lista, clase, busqueda);
    std::vector<ClaveOrden> orden;
    for (const char* clave : origen.orden)
        if (clave) orden.push_back({QString::fromLatin1(clave)});
    lista.Ordenar(std::move(orden));
    // The cap applies just to the initial list. A search or the marked-only view comes back whole,
    // so no marked row is hidden by the limit.
    if (!busqueda.soloClasificados && !busqueda.conBusqueda) lista.Primeros(kPrimerosClasificados);
    return lista.Sentencia();
}

// Takes the highest number plus one: an empty table gives 1, and numbers 1, 2 and 7 give 8. Gaps
// are not filled, but deleting the highest number makes it available again. Nothing is reserved,
// so GuardarClasificacion checks the number again.
int SiguienteClasificacion(BaseDatos& bd)
{
    return bd.Valor("SELECT ifnull(max(a.ClaId), 0) + 1 FROM TblClasificaciones AS a").toInt();
}

// Table and column names come from the constant class description, while the mark and the key
// travel as bound parameters. For a supply the statement reads UPDATE TblSeleccion SET SelCla = ?
// WHERE SelId = ?. Each call commits its own transaction.
void GuardarMarca(BaseDatos& bd, const ClaseClasificacion& clase, const QString& clave, int marca)
{
    const std::string sql =
        std::string("UPDATE ") + clase.tabla + " SET " + clase.marca + " = ? WHERE " + clase.clave + " = ?";
    // SelId y PreId son números; EstCod es texto y se compara tal como lo muestra la lista.
    const QVariant valor =
        MismaPalabraClasificacion(clase.palabra, "EST") ? QVariant(clave) : QVariant(clave.toLongLong());
    Transaccion transaccion(bd);
    bd.Ejecutar(sql, {marca, valor});
    transaccion.Confirmar();
}

// DISTINCT counts a key once even if the joins of the class return it in several rows.
int ContarClasificados(BaseDatos& bd, const ClaseClasificacion& clase)
{
    const std::string sql =
        std::string("SELECT count(DISTINCT a.") + clase.clave + ")" + DesdeMarcadosClasificacion(clase);
    return bd.Valor(sql).toInt();
}

// Checks the number, then the members, and only then writes header and members in one transaction.
// The number returned may differ from the one in editada, so the caller should use the returned
// one.
GuardadoClasificacion GuardarClasificacion(BaseDatos& bd, const ClasificacionEditada& editada)
{
    static const char* const kSqlClasificacionTomada = "SELECT 1 FROM TblClasificaciones AS a WHERE a.ClaId = ?";
    static const char* const kSqlReescribirClasificacion =
        "UPDATE TblClasificaciones SET ClaNom = ?, ClaSgs = ? WHERE ClaId = ?";
    static const char* const kSqlAgregarClasificacion =
        "INSERT INTO TblClasificaciones (ClaId, ClaTip, ClaNom, ClaSgs) VALUES (?, ?, ?, ?)";
    static const char* const kSqlQuitarMiembrosGuardado = "DELETE FROM TblClasificacion WHERE ClaId = ?";

    const ClaseClasificacion& clase = *editada.clase;
    Transaccion transaccion(bd);
    int numero = editada.numero;
    // El número de una nueva se mostró al empezar: si otro guardado lo tomó, va el siguiente.
    if (editada.nueva && !bd.Valor(kSqlClasificacionTomada, {numero}).isNull()) numero = SiguienteClasificacion(bd);
    // Leaves before the first write, so an existing classification keeps its header and members
    // when nothing is marked.
    if (ContarClasificados(bd, clase) == 0) return {ResultadoClasificacion::SinMiembros, numero};

    const QString nombre = editada.nombre.left(kLargoNombreClasificacion);
    const QString siglas = editada.siglas.left(kLargoSiglasClasificacion);
    // Una modificada conserva su clase; si su cabecera se borró mientras tanto, se escribe de nuevo.
    if (editada.nueva || bd.Ejecutar(kSqlReescribirClasificacion, {nombre, siglas, numero}) == 0)
        bd.Ejecutar(kSqlAgregarClasificacion, {numero, clase.tipo, nombre, siglas});
    // The members are replaced as a whole, so a row unmarked since the last save disappears from
    // the classification. Without this step the old members would remain beside the new ones.
    bd.Ejecutar(kSqlQuitarMiembrosGuardado, {numero});
    // The single parameter is the ClaId repeated in each row; the member fields fill the other
    // three columns, with 0 or '0' in those of the other classes. DISTINCT drops repeats produced
    // by the joins.
    const std::string miembros = std::string("INSERT INTO TblClasificacion (ClaId, SelId, PreId, EstCod) SELECT ") +
                                 "DISTINCT ?, " + OrigenClasificacion(clase).miembro +
                                 DesdeMarcadosClasificacion(clase);
    bd.Ejecutar(miembros, {numero});
    GuardarUltimoIngreso();
    transaccion.Confirmar();
    return {ResultadoClasificacion::Guardada, numero};
}

// The LEFT JOIN with count(b.ClaId) keeps a classification without members in the list, with a
// count of 0. A tipo of 0 lists all types, and a column outside 0 to 2 applies no search. Unlike
// the candidates list, the limit of 50 also holds while searching.
SentenciaLista SentenciaListaClasificaciones(int tipo, const BusquedaClasificaciones& busqueda)
{
    // The number is cast to text so that it can be matched against a text pattern like the other
    // two columns.
    static const char* const kCamposBusquedaClasificaciones[] = {"CAST(a.ClaId AS TEXT)", "a.ClaNom", "a.ClaSgs"};
    ConstructorLista lista(QStringLiteral("a.ClaId, a.ClaNom, a.ClaSgs, count(b.ClaId)"),
                           QStringLiteral(
                               "TblClasificaciones AS a LEFT JOIN TblClasificacion AS b ON b.ClaId = a.ClaId"));
    if (tipo != 0) lista.Donde(QStringLiteral("a.ClaTip = ?"), {tipo});
    if (busqueda.buscar && busqueda.columna >= 0 && busqueda.columna < 3)
        lista.Parecido(QString::fromLatin1(kCamposBusquedaClasificaciones[busqueda.columna]),
                       PatronInicio(busqueda.texto));
    lista.Agrupar(QStringLiteral("a.ClaId, a.ClaTip, a.ClaNom, a.ClaSgs"));
    lista.Ordenar({{QStringLiteral("a.ClaSgs")}});
    lista.Primeros(kPrimerasClasificaciones);
    return lista.Sentencia();
}

// Removes members and header together, so a failure between the two does not commit half a
// deletion. The marks in the source tables are not changed.
void EliminarClasificacion(BaseDatos& bd, int numero)
{
    Transaccion transaccion(bd);
    bd.Ejecutar("DELETE FROM TblClasificacion WHERE ClaId = ?", {numero});
    bd.Ejecutar("DELETE FROM TblClasificaciones WHERE ClaId = ?", {numero});
    transaccion.Confirmar();
}
