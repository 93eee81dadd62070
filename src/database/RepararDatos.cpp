/*
 * Repairs stored rows in place: supply costs are recomputed from their lots, rows holding a run of
 * "#" are deleted, and the key 0 rows get their expected values back. RepararDatosGuardados runs
 * the steps in a fixed order. The key 0 rows are driven by a table of expected values, which one
 * routine compares, updates or inserts.
 */
#include "database/RepararDatos.h"

#include "shared/Decimales.h"
#include "shared/Lotes.h"
#include "shared/Moneda.h"

#include <QHash>
#include <QVariant>

#include <stdexcept>
#include <utility>
#include <vector>

namespace {

const QString kNumerales(16, QChar('#'));

// Una fila de clave 0: sus textos, su estado y, en proveedores, el tipo que se escribe
// (pero no se compara).
struct RegistroCero {
    const char* tabla;
    const char* id;
    std::vector<std::pair<const char*, QVariant>> campos;  // comparados y escritos
    // A null name means the table has no such field, which is what {} gives in the list below.
    std::pair<const char*, int> extra;                     // sólo escrito
};

const std::vector<RegistroCero>& RegistrosCero()
{
    // The supply row is the only one expected inactive (SelAct 0).
    static const std::vector<RegistroCero> registros = {
        {"TblDispensadores",
         "DsrId",
         {{"DsrNom", "Sin"}, {"DsrApe", "Dispensador"}, {"DsrApm", "Definido"}, {"DsrAct", 1}},
         {}},
        {"TblRepresentantes",
         "RepId",
         {{"RepNom", "Sin"}, {"RepApe", "Representante"}, {"RepApm", "Definido"}, {"RepAct", 1}},
         {}},
        {"TblSeleccion",
         "SelId",
         {{"SelNom", "Sin"}, {"SelFof", "Suministro"}, {"SelCon", "Definido"}, {"SelAct", 0}},
         {}},
        {"TblPrestacion", "PreId", {{"PreNom", QString::fromUtf8("Sin Prestación")}, {"PreAct", 1}}, {}},
        {"TblProveedores", "ProId", {{"ProNom", "Sin Proveedor"}, {"ProAct", 1}}, {"ProTip", 0}},
        {"TblReceptores", "RecId", {{"RecNom", "Sin Receptor"}, {"RecAct", 1}}, {}},
    };
    return registros;
}

// Looks for the row with every compared field at once and writes nothing if it matches. A NULL
// column never equals its bound value, so such a row is rewritten too.
void VerificarRegistroCero(BaseDatos& bd, const RegistroCero& registro)
{
    const QString tabla = QString::fromLatin1(registro.tabla);
    const QString id = QString::fromLatin1(registro.id);
    QStringList condiciones{id + " = 0"};
    QStringList asignaciones;
    QStringList nombres{id};
    QVariantList valores;
    // Conditions, assignments, names and values grow in the same order, because the "?" marks are
    // matched by position.
    for (const auto& [campo, valor] : registro.campos) {
        condiciones << QString::fromLatin1(campo) + " = ?";
        asignaciones << QString::fromLatin1(campo) + " = ?";
        nombres << QString::fromLatin1(campo);
        valores << valor;
    }
    if (bd.Valor(("SELECT 1 FROM " + tabla + " WHERE " + condiciones.join(" AND ")).toStdString(), valores).isValid())
        return;
    QVariantList escritos = valores;
    // Added after the comparison: a supplier row with the right name and state keeps whatever
    // ProTip it has, and ProTip becomes 0 only when the row is rewritten or inserted.
    if (registro.extra.first) {
        asignaciones << QString::fromLatin1(registro.extra.first) + " = ?";
        nombres << QString::fromLatin1(registro.extra.first);
        escritos << registro.extra.second;
    }
    const bool existe = bd.Valor(("SELECT 1 FROM " + tabla + " WHERE " + id + " = 0").toStdString()).isValid();
    if (existe) {
        bd.Ejecutar(("UPDATE " + tabla + " SET " + asignaciones.join(", ") + " WHERE " + id + " = 0").toStdString(),
                    escritos);
    } else {
        // Sin la fila, se agrega con esos valores, como la de suministros.
        const QString marcas = QStringList(nombres.size() - 1, QStringLiteral("?")).join(", ");
        // The key is the literal 0, hence one mark fewer than names: the four names of
        // TblProveedores give VALUES (0, ?, ?, ?).
        bd.Ejecutar(("INSERT INTO " + tabla + " (" + nombres.join(", ") + ") VALUES (0, " + marcas + ")").toStdString(),
                    escritos);
    }
}

}  // namespace

void CorregirCostosSeleccion(BaseDatos& bd)
{
    // El costo más alto de los lotes que movió cada suministro activo.
    QHash<int, double> costos;
    {
        Consulta lotes(bd,
                       "SELECT DISTINCT a.SelId AS Sel, c.LotCos AS Cos "
                       "FROM TblSeleccion AS a, TblMovimiento AS b, TblLotes AS c "
                       "WHERE a.SelId = b.SelId AND b.LotId = c.LotId AND a.SelAct = 1 AND a.SelId > 0");
        while (lotes.Siguiente()) {
            const int suministro = lotes.Entero("Sel");
            // The maximum is taken on numbers, since as text "9" would rank above "10".
            const double costo = ValorTexto(lotes.Texto("Cos"));
            const auto it = costos.find(suministro);
            if (it == costos.end()) costos.insert(suministro, costo);
            else if (costo > *it) *it = costo;
        }
    }
    // Changes wait here until the reading query is out of scope, so TblSeleccion is not updated
    // while it is being walked.
    std::vector<std::pair<int, QString>> cambios;
    {
        Consulta suministros(bd,
                             "SELECT a.SelId AS Sel, a.SelCos AS Cos FROM TblSeleccion AS a "
                             "WHERE a.SelAct = 1 AND a.SelId > 0");
        while (suministros.Siguiente()) {
            const auto it = costos.constFind(suministros.Entero("Sel"));
            if (it != costos.constEnd() && *it != ValorTexto(suministros.Texto("Cos")))
                cambios.emplace_back(it.key(), CostoExacto(*it));  // con sus decimales: 0.045 no es 0.05
        }
    }
    Consulta escribir(bd, "UPDATE TblSeleccion SET SelCos = ? WHERE SelId = ? AND SelAct = 1");
    for (const auto& [suministro, costo] : cambios) {
        escribir.Enlazar({costo, suministro});
        escribir.Ejecutar();
    }
}

void EliminarRegistrosNumeral(BaseDatos& bd, const QString& tabla, const QString& campo)
{
    // Table and field are joined into the DELETE text because SQL can't bind names, so this list
    // is what limits which columns can be reached.
    static const QStringList kPermitidos = {"TblLotes.LotNro", "TblLotes.LotCos", "TblMovimiento.MovCos",
                                            "TblMovimiento.MovVal"};
    if (!kPermitidos.contains(tabla + '.' + campo)) throw std::invalid_argument("campo no permitido");
    bd.Ejecutar(("DELETE FROM " + tabla + " WHERE " + campo + " = ?").toStdString(), {kNumerales});
}

void VerificarSeleccionCero(BaseDatos& bd)
{
    // An existing row is left alone whatever it holds; its texts and state are compared later by
    // VerificarRegistrosCero.
    if (bd.Valor("SELECT 1 FROM TblSeleccion WHERE SelId = 0").isValid()) return;
    bd.Ejecutar(
        "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelPor, SelCla, SelAct) "
        "VALUES (0, 0, '0', '0', '0', '0', '0', 0, 0, 0)");
}

void VerificarRegistrosCero(BaseDatos& bd)
{
    for (const RegistroCero& registro : RegistrosCero()) VerificarRegistroCero(bd, registro);
}

void RepararDatosGuardados(BaseDatos& bd, bool conAlmacen)
{
    // Runs ahead of the deletions, so lots and movements they remove still count towards the
    // costs.
    if (conAlmacen) CorregirCostosSeleccion(bd);
    AjustarVencimientosLotes(bd);
    ActualizarEstadoLotes(bd);
    EliminarRegistrosNumeral(bd, "TblLotes", "LotNro");
    EliminarRegistrosNumeral(bd, "TblLotes", "LotCos");
    EliminarRegistrosNumeral(bd, "TblMovimiento", "MovCos");
    EliminarRegistrosNumeral(bd, "TblMovimiento", "MovVal");
    // Must precede the general check. That one would insert a missing supply row with only its
    // key, three texts and state, and this step would then find it and never fill SelTip, SelCod,
    // SelCos, SelPor and SelCla.
    VerificarSeleccionCero(bd);
    VerificarRegistrosCero(bd);
}
