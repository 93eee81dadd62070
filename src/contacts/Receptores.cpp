/*
 * Applies the shared contact functions to TblReceptores, a table without a type column, and adds
 * its option codes, its key rule and the upkeep of row 0. The table kCodigosReceptores decides
 * both the filter of the list and what EntregarReceptor() hands over. New keys come from
 * SiguienteReceptor(), which GuardarContacto() calls inside its transaction.
 */
#include "contacts/Receptores.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Consultas.h"
#include "shared/DatosIngreso.h"
#include "shared/ReceptorReceptor.h"

// The final false keeps a Tip column out of the shared list and INSERT, where it would name a
// column RecTip.
const TablaContacto kTablaReceptores = {"TblReceptores", "Rec", "Receptor", false};

namespace {

// Qué lista cada código y qué entrega, en el orden en que se comparan.
struct CodigoListaReceptores {
    const char* codigo;
    const char* condicion;
    bool soloId;  // entrega sólo el RecId
};

// Each condition is SQL pasted as it stands into the WHERE, so it must use the alias a and hold
// fixed text only. "AlmNeg" does not exclude row 0; "AdmModRec" does, but shows inactive rows.
const CodigoListaReceptores kCodigosReceptores[] = {
    {"AlmNeg", "a.RecAct = 1", false},
    {"AdmModRec", "a.RecId > 0", true},
};

const CodigoListaReceptores* BuscarCodigoReceptores(const QString& codigo)
{
    for (const CodigoListaReceptores& fila : kCodigosReceptores)
        if (codigo == QLatin1String(fila.codigo)) return &fila;
    return nullptr;
}

}  // namespace

SentenciaLista SentenciaListaReceptores(const QString& codigo, const BusquedaContacto& busqueda)
{
    ConstructorLista lista = ListaContactos(kTablaReceptores, busqueda);
    // An unknown code adds no condition, so inactive rows and row 0 are listed too.
    if (const CodigoListaReceptores* fila = BuscarCodigoReceptores(codigo)) lista.Donde(QLatin1String(fila->condicion));
    lista.Ordenar({{QStringLiteral("a.RecNom")}});
    lista.Primeros(kFilasListaContactos);
    return lista.Sentencia();
}

SentenciaLista SentenciaReceptorGuardado(int id) { return SentenciaContactoGuardado(kTablaReceptores, id); }

bool EntregarReceptor(const QString& codigo, const ContactoElegido& receptor)
{
    const CodigoListaReceptores* fila = BuscarCodigoReceptores(codigo);
    // The code must be in the table and also have a registered receiver; otherwise nothing is
    // called and the result is false.
    ReceptorReceptor* destino = fila ? ReceptoresReceptor::Buscar(codigo) : nullptr;
    if (!destino) return false;
    if (fila->soloId) destino->CargarReceptor(receptor.id);
    else destino->CargarReceptor(receptor.id, receptor.nombre, receptor.estado);
    return true;
}

std::optional<DatosContacto> LeerReceptor(int id) { return LeerContacto(kTablaReceptores, id); }

bool ExisteNombreReceptor(const QString& nombre) { return ExisteNombreContacto(kTablaReceptores, nombre); }

QStringList ListarReceptoresSimilares(const QString& nombre)
{
    return ListarContactosSimilares(kTablaReceptores, nombre);
}

int SiguienteReceptor()
{
    // Gaps are not reused: with keys 0, 1 and 7 the next is 8. Inactive rows count too, and a
    // table holding only row 0 gives 1.
    return ConsultarId("SELECT a.RecId AS Id FROM TblReceptores AS a ORDER BY 1 DESC LIMIT 1") + 1;
}

int GuardarReceptor(const DatosContacto& datos) { return GuardarContacto(kTablaReceptores, datos, SiguienteReceptor); }

void ModificarReceptor(int id, const DatosContacto& datos) { ModificarContacto(kTablaReceptores, id, datos); }

void InactivarReceptor(int id) { InactivarContacto(kTablaReceptores, id); }

bool ExisteSinReceptor()
{
    // A row 0 with another name does not count, nor does another row with this name.
    return ExisteRegistro("SELECT a.RecId FROM TblReceptores AS a WHERE a.RecNom = ? AND a.RecId = 0",
                          {QStringLiteral("Sin Receptor")}, true);
}

void RestaurarSinReceptor()
{
    static const char* const kReescribir =
        "UPDATE TblReceptores SET RecNom = ?, RecDir = ?, RecTel = ?, RecFax = ?, "
        "RecCor = ?, RecSts = 1, RecAct = 1 WHERE RecId = 0";
    static const char* const kAgregar =
        "INSERT INTO TblReceptores (RecId, RecNom, RecDir, RecTel, RecFax, RecCor, "
        "RecSts, RecAct) VALUES (0, ?, ?, ?, ?, ?, 1, 1)";
    // Both statements take the same five values in the same order: name, address, phone, fax and
    // mail.
    const QVariantList datos{QStringLiteral("Sin Receptor"), QStringLiteral("0"), QStringLiteral("0"),
                             QStringLiteral("0"), QStringLiteral("0")};
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    // Zero rows changed means that row 0 is missing, and only then is it inserted. The name is not
    // checked first, so an existing row 0 is rewritten whatever it holds.
    if (bd.Ejecutar(kReescribir, datos) == 0) bd.Ejecutar(kAgregar, datos);
    GuardarUltimoIngreso();
    transaccion.Confirmar();
}
