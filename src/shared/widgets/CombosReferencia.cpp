/*
 * Fills the reference combos from the database, with the same rows in the same order for every
 * window that asks. Most loaders only build a SELECT and pass it to a shared step that opens the
 * connection when asked and leaves nothing selected. The rest read the rows themselves, because
 * their items need a text key, an extra code or a mark of their kind, or because two combos are
 * filled at once. In all of them the connection has to be opened before the query is built, since
 * the query takes whatever connection is current at that moment.
 */
#include "shared/widgets/CombosReferencia.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Consultas.h"
#include "shared/Fechas.h"
#include "shared/ValoresIngreso.h"
#include "shared/widgets/ComboSql.h"
#include "shared/widgets/Combos.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <string>

namespace {

// The query must name its columns as campoId and campoTexto say. The key alias is "Cod" unless the
// caller passes another, as the profession and position lists do with "Id". The final -1 asks for
// no selected item.
void Llenar(QComboBox* combo, std::string_view campoTexto, std::string_view sql, const QVariantList& valores,
            bool conexionPropia, std::string_view campoId = "Cod")
{
    AbrirConexionPropia(conexionPropia);
    CargarComboSql(combo, campoId, campoTexto, sql, valores, -1);
}

// Una condición por código de lugar, salvo con "0", que son todos.
void FiltrarCodigo(std::string& sql, QVariantList& valores, const char* condicion, const QString& codigo)
{
    // Any other text adds one condition and one value together, so the "?" marks and the values
    // stay equal in number. The conditions start with " AND", so the SQL received here must
    // already have a WHERE.
    if (codigo == QLatin1String("0")) return;
    sql += condicion;
    valores << codigo;
}

// Clearing a combo that has a selected item moves its index to -1, which would run the window's
// Click in the middle of a reload. The blocker holds the signals back until this function returns.
void Vaciar(QComboBox* combo)
{
    const QSignalBlocker bloqueo(combo);
    combo->clear();
}

// Agrega las filas de una consulta de dos columnas: el dato en la primera, el texto en la
// segunda; cada elemento lleva qué es.
int AgregarFilas(QComboBox* combo, std::string_view sql, const QVariantList& valores, ElementoMarca elemento)
{
    // The columns are read by position, so a query passed here must select the key first and the
    // text second.
    Consulta filas(ConexionActual(), sql, valores);
    int agregadas = 0;
    while (filas.Siguiente()) {
        AgregarItemCombo(combo, filas.Texto(1), filas.Entero(0));
        // AgregarItemCombo appends at the end, so the last position is the item just added.
        FijarElementoCombo(combo, combo->count() - 1, elemento);
        ++agregadas;
    }
    // The count tells CargarComboClasificaciones whether a separator is needed.
    return agregadas;
}

// Un código de departamento es texto ("01"): va como dato tal cual, sin volverse número.
// La consulta da el código en la primera columna y el texto en la segunda.
void LlenarCodigoTexto(QComboBox* combo, std::string_view sql, bool conexionPropia)
{
    AbrirConexionPropia(conexionPropia);
    // ConexionActual() is read here, so the opening above has to come first.
    Consulta filas(ConexionActual(), sql);
    // The blocker must cover the additions as well as the clearing: Qt selects the first item
    // added to an empty combo and would signal it.
    const QSignalBlocker bloqueo(combo);
    combo->clear();
    while (filas.Siguiente()) combo->addItem(filas.Texto(1), filas.Texto(0));
    // Undoes the selection Qt made on the first item. The blocker is still alive, so no Click
    // runs.
    combo->setCurrentIndex(-1);
}

}  // namespace

void CargarComboAjustesNegativos(QComboBox* combo, bool conexionPropia)
{
    static const char* const kSql =
        "SELECT a.MvsId AS Cod, a.MvsTip AS Tip FROM TblMovimientos AS a WHERE a.ClaNro = 4 ORDER BY a.MvsId";
    Llenar(combo, "Tip", kSql, {}, conexionPropia);
}

void CargarComboAjustesPositivos(QComboBox* combo, bool conexionPropia)
{
    // The limit leaves out type 20 and every lower key, so 21 is the first that can appear.
    static const char* const kSql =
        "SELECT a.MvsId AS Cod, a.MvsTip AS Tip FROM TblMovimientos AS a "
        "WHERE a.ClaNro = 2 AND a.MvsId > 20 ORDER BY a.MvsId";
    Llenar(combo, "Tip", kSql, {}, conexionPropia);
}

void CargarComboPuntos(QComboBox* combo, bool conexionPropia)
{
    // In SQL, joining text with NULL gives NULL, so without ifnull a point lacking its class would
    // lose its name too. The order uses the two separate columns, class first, and not the joined
    // text.
    static const char* const kSql =
        "SELECT a.PunId AS Cod, ifnull(a.PunCla, '') || ' ' || ifnull(a.PunNom, '') AS Tip FROM TblPuntos AS a "
        "WHERE a.PunAct = 1 AND a.PunId > 0 ORDER BY a.PunCla, a.PunNom";
    Llenar(combo, "Tip", kSql, {}, conexionPropia);
}

void CargarComboInstituciones(QComboBox* combo, bool conexionPropia)
{
    // The WHERE is always present, so the level can add its condition with " AND" and the ORDER BY
    // can close the statement.
    std::string sql =
        "SELECT a.InsId AS Cod, ifnull(a.InsNom, '') || ' (' || ifnull(a.InsSgs, '') || ')' AS Nom "
        "FROM TblInstituciones AS a WHERE a.InsId > 0";
    // Cada nivel de consolidación ve las clases de institución que están debajo de él.
    switch (NivelConsolidacion) {
    // Levels 1 and 3 share the same single row. Level 4 is not a range: it takes 1 and 4 but skips
    // 2 and 3, while level 5 takes everything from 1 up to 5. A level outside 1 to 6 adds no
    // condition and lists every institution above 0.
    case 1:
    case 3: sql += " AND a.InsId = 1"; break;
    case 2: sql += " AND a.InsId < 3"; break;
    case 4: sql += " AND (a.InsId = 1 OR a.InsId = 4)"; break;
    case 5: sql += " AND a.InsId < 6"; break;
    case 6: sql += " AND a.InsId < 7"; break;
    default: break;
    }
    sql += " ORDER BY a.InsId";
    Llenar(combo, "Nom", sql, {}, conexionPropia);
}

void CargarComboDepartamentos(QComboBox* combo, bool conexionPropia)
{
    static const char* const kSql =
        "SELECT a.DepCod AS Cod, a.DepNom AS Nom FROM TblDepartamentos AS a WHERE a.DepCod <> '0' ORDER BY a.DepCod";
    Llenar(combo, "Nom", kSql, {}, conexionPropia);
}

void CargarComboRedes(QComboBox* combo, const QString& departamento, bool conexionPropia)
{
    std::string sql = "SELECT a.RedCod AS Cod, a.RedNom AS Nom FROM TblRedes AS a WHERE a.RedCod <> '0'";
    QVariantList valores;
    // The value is bound and not written into the SQL. With "0" the list stays empty and the query
    // runs with no "?" at all.
    FiltrarCodigo(sql, valores, " AND a.DepCod = ?", departamento);
    sql += " ORDER BY a.RedNom";
    Llenar(combo, "Nom", sql, valores, conexionPropia);
}

void CargarComboMunicipios(QComboBox* combo, const QString& departamento, const QString& red, bool conexionPropia)
{
    // Sólo los municipios que tienen algún establecimiento.
    std::string sql =
        "SELECT DISTINCT a.MunCod AS Cod, a.MunNom AS Nom "
        "FROM TblMunicipios AS a, TblEstablecimientos AS b, TblRedes AS c "
        "WHERE a.MunCod <> '0' AND a.MunCod = b.MunCod AND b.RedCod = c.RedCod";
    // The join gives one row per establishment, so a municipality with three of them would appear
    // three times without the DISTINCT. One with no establishment has no row to join and drops
    // out.
    QVariantList valores;
    // Both filters look at the network of the establishment, not at the municipality itself. The
    // two calls append in the same order to the SQL and to the values: department "0" with network
    // "5" leaves a single "?" and the single value "5".
    FiltrarCodigo(sql, valores, " AND c.DepCod = ?", departamento);
    FiltrarCodigo(sql, valores, " AND c.RedCod = ?", red);
    sql += " ORDER BY a.MunNom";
    Llenar(combo, "Nom", sql, valores, conexionPropia);
}

void CargarComboEstablecimientos(QComboBox* combo, const QString& municipio, bool conexionPropia)
{
    std::string sql =
        "SELECT a.EstCod AS Cod, ifnull(a.EstNom, '') || ' (' || ifnull(a.EstCod, '') || ')' AS Nom "
        "FROM TblEstablecimientos AS a WHERE a.EstCod <> '0'";
    QVariantList valores;
    FiltrarCodigo(sql, valores, " AND a.MunCod = ?", municipio);
    // Nom is the alias of the composed text, so the order is by name and, between equal names, by
    // the code in parentheses.
    sql += " ORDER BY Nom";
    Llenar(combo, "Nom", sql, valores, conexionPropia);
}

void CargarComboPreguntas(QComboBox* combo, int tipoInstitucion, const QString& tipo, bool conexionPropia)
{
    std::string sql =
        "SELECT a.PtaId AS Cod, '(' || ifnull(a.PtaCod, '') || ') ' || ifnull(a.PtaNom, '') AS Nom "
        "FROM TblPreguntas AS a";
    QVariantList valores;
    // The text is compared letter by letter, so the callers must pass exactly these spellings. One
    // that matches no branch adds no WHERE and lists every question. This branch ignores the
    // institution type and binds no value.
    if (tipo == QLatin1String("Porcentaje de Error")) {
        sql += " WHERE a.RtaTip = 3";
    } else if (tipo == QStringLiteral("Supervicion Logística")) {
        // Questions with answer type 3 are excluded here because the branch above lists them on
        // their own.
        sql += " WHERE a.InsId = ? AND a.PtaTip = 1 AND a.RtaTip <> 3";
        valores << tipoInstitucion;
    } else if (tipo == QLatin1String("Indicadores")) {
        sql += " WHERE a.InsId = ? AND a.PtaTip = 2";
        valores << tipoInstitucion;
    } else if (tipo == QStringLiteral("Datos Técnicos")) {
        // This kind does not depend on the institution, so tipoInstitucion is not bound.
        sql += " WHERE a.PtaTip = 3";
    }
    sql += " ORDER BY a.PtaOrd";
    Llenar(combo, "Nom", sql, valores, conexionPropia);
}

void CargarComboSuministrosMonitoreo(QComboBox* combo, bool conexionPropia)
{
    // El código va con cada elemento: cortar el texto en el primer blanco no lo recupera
    // si el código mismo lleva uno.
    static const char* const kSql =
        "SELECT a.MonId AS Cod, a.MonCod AS Sum, a.MonCod || ' ' || ifnull(b.MedNom, '') || ' ' || ifnull(b.MedFof, "
        "'') || ' ' || "
        "ifnull(b.MedCon, '') AS Nom FROM TblMonitoreo AS a, TblMedicamentos AS b "
        "WHERE a.MonCod = b.MedCod AND a.MonId = 102 "
        "UNION ALL "
        "SELECT a.MonId AS Cod, a.MonCod AS Sum, a.MonCod || ' ' || ifnull(b.InsNom, '') || ' ' || ifnull(b.InsFof, "
        "'') || ' ' || "
        "ifnull(b.InsCon, '') AS Nom FROM TblMonitoreo AS a, TblInsumos AS b "
        "WHERE a.MonCod = b.InsCod AND a.MonId = 102 "
        "ORDER BY 3";
    // Items are appended one by one after a silent clear, so the combo ends with no selection and
    // no Click runs. ORDER BY 3 sorts both halves of the union together by their third column, the
    // visible text, so medicines and supplies come mixed.
    AbrirConexionPropia(conexionPropia);
    Vaciar(combo);
    Consulta filas(ConexionActual(), kSql);
    while (filas.Siguiente()) {
        // The numeric data is the list key, 102 in every row, and cannot tell two items apart. The
        // code stored next is what identifies the supply.
        AgregarItemCombo(combo, filas.Texto(2), filas.Entero(0));
        FijarCodigoCombo(combo, combo->count() - 1, filas.Texto(1));
    }
}

void CargarComboProgramas(QComboBox* combo, bool conexionPropia)
{
    static const char* const kSql =
        "SELECT a.PrgId AS Cod, a.PrgSgs AS Sgs FROM TblProgramas AS a WHERE a.PrgId > 0 AND a.PrgAct = 1 "
        "ORDER BY a.PrgId";
    Llenar(combo, "Sgs", kSql, {}, conexionPropia);
}

void CargarComboFuentes(QComboBox* combo, bool conexionPropia)
{
    static const char* const kSql =
        "SELECT a.FinId AS Cod, a.FinNom AS Fin FROM TblFinanciamiento AS a WHERE a.FinId > 0 ORDER BY a.FinId";
    Llenar(combo, "Fin", kSql, {}, conexionPropia);
}

void CargarComboProfesiones(QComboBox* combo, bool conexionPropia)
{
    static const char* const kSql = "SELECT a.PrfId AS Id, a.PrfNom AS Pro FROM TblProfesiones AS a ORDER BY a.PrfNom";
    Llenar(combo, "Pro", kSql, {}, conexionPropia, "Id");
}

void CargarComboCargos(QComboBox* combo, bool conexionPropia)
{
    static const char* const kSql = "SELECT a.CarId AS Id, a.CarNom AS Car FROM TblCargos AS a ORDER BY a.CarNom";
    Llenar(combo, "Car", kSql, {}, conexionPropia, "Id");
}

void CargarComboExpedido(QComboBox* combo, bool conexionPropia)
{
    // Unlike CargarComboDepartamentos, this list does not leave out code "0", and it keeps the
    // code as text.
    static const char* const kSql =
        "SELECT a.DepCod AS Cod, a.DepSgs AS Exp FROM TblDepartamentos AS a ORDER BY a.DepSgs";
    LlenarCodigoTexto(combo, kSql, conexionPropia);
}

void CargarComboSedes(QComboBox* combo, bool conexionPropia)
{
    // Shows the name but sorts by the abbreviation, so the items keep the same positions as in an
    // abbreviation-ordered list and may not look alphabetical.
    static const char* const kSql =
        "SELECT a.DepCod AS Cod, a.DepNom AS Nom FROM TblDepartamentos AS a ORDER BY a.DepSgs";
    LlenarCodigoTexto(combo, kSql, conexionPropia);
}

void CargarComboClasificaciones(QComboBox* combo, int tipo, bool conexionPropia)
{
    static const char* const kClasificaciones =
        "SELECT a.ClaId, a.ClaSgs FROM TblClasificaciones AS a WHERE a.ClaTip = ? ORDER BY a.ClaId";
    static const char* const kMonitoreos =
        "SELECT a.MonId, a.MonNom FROM TblMonitoreos AS a WHERE a.MonTip = ? ORDER BY a.MonId";
    AbrirConexionPropia(conexionPropia);
    Vaciar(combo);
    // The separator is an ordinary item with data 0 and can be selected, so windows must treat 0
    // as no choice. With no classifications it is skipped and the list starts directly with the
    // monitoring lists.
    if (AgregarFilas(combo, kClasificaciones, {tipo}, ElementoMarca::Clasificacion) > 0)
        AgregarItemCombo(combo, QStringLiteral("-------------------------"), 0);
    // The keys come from another table and may repeat: a classification 3 and a monitoring list 3
    // have the same data, and only the element mark separates them.
    AgregarFilas(combo, kMonitoreos, {tipo}, ElementoMarca::Grupo);
}

void CargarComboMonitoreos(QComboBox* combo, int tipo, bool conexionPropia)
{
    static const char* const kSql =
        "SELECT a.MonId, a.MonNom FROM TblMonitoreos AS a WHERE a.MonTip = ? ORDER BY a.MonId";
    AbrirConexionPropia(conexionPropia);
    // The clear is silent and the additions do not change the selection, so the combo is left with
    // nothing chosen.
    Vaciar(combo);
    AgregarFilas(combo, kSql, {tipo}, ElementoMarca::Grupo);
}

void CargarComboLotes(int suministro, QComboBox* lotes, QComboBox* vencimientos, bool conexionPropia)
{
    // El costo es texto: se ordena por su valor, no por sus letras ("12.00" va antes que "9.50").
    // Los lotes salen de las filas del suministro en el libro (por su índice), no de recorrer
    // todos los lotes activos.
    static const char* const kSql =
        "SELECT a.LotId AS Lot, a.LotNro AS Nro, a.LotVto AS Vto FROM TblLotes AS a "
        "WHERE a.LotAct = 1 AND a.LotId IN (SELECT b.LotId FROM TblMovimiento AS b WHERE b.SelId = ?) "
        "ORDER BY a.LotVto, CAST(a.LotCos AS REAL) DESC";
    AbrirConexionPropia(conexionPropia);
    // Both combos are emptied before reading, so a supply with no active lots leaves the two empty
    // and not showing the previous supply's lots.
    Vaciar(lotes);
    Vaciar(vencimientos);
    Consulta filas(ConexionActual(), kSql, {suministro});
    // The column positions are looked up once by alias, before the loop, so the aliases in the SQL
    // and these names must change together.
    const int lote = filas.Columna("Lot");
    const int numero = filas.Columna("Nro");
    const int vence = filas.Columna("Vto");
    while (filas.Siguiente()) {
        // Each row adds one item to each combo, both with the lot key as data. Adding to only one
        // of them would shift the positions and pair a lot with another's expiry date.
        AgregarItemCombo(lotes, filas.Texto(numero), filas.Entero(lote));
        AgregarItemCombo(vencimientos, FechaTexto(filas.Fecha(vence)), filas.Entero(lote));
    }
}
