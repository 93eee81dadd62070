/*
 * Applies the shared contact functions to TblProveedores and adds what is particular to it: the
 * filters of each option code, the delivery to the window that asked, the choice of a new key and
 * the upkeep of row 0. The table kCodigos drives both the list and the delivery, so one entry
 * decides what a code shows and what it hands over. Saving passes SiguienteProveedor to
 * GuardarContacto(), which calls it once its transaction is open.
 */
#include "contacts/Proveedores.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Consultas.h"
#include "shared/DatosIngreso.h"
#include "shared/ReceptorProveedor.h"

// A const at namespace scope would be private to this unit; the extern declaration in the included
// header is what lets other units link to it.
const TablaContacto kTablaProveedores = {"TblProveedores", "Pro", "Proveedor", true};

namespace {

// Qué lista cada código y qué entrega, en el orden en que se comparan.
struct CodigoLista {
    const char* codigo;
    bool activos;    // sólo ProAct = 1
    bool sinCero;    // sin la fila 0
    bool soloTipo1;  // sólo los del usuario
    bool soloId;     // entrega sólo el ProId
};

// A code added here gets its filters and its form of delivery, but RegistraProveedores() compares
// its own literal and has to be changed separately.
const CodigoLista kCodigos[] = {
    {"AlmEnt", true, true, false, false},
    {"AlmPos", true, false, false, false},
    {"AdmModPro", false, true, true, true},
};

// The match is exact, including case. A null result means opposite things to the callers: the list
// drops its filters, while the delivery refuses.
const CodigoLista* BuscarCodigo(const QString& codigo)
{
    for (const CodigoLista& fila : kCodigos)
        if (codigo == QLatin1String(fila.codigo)) return &fila;
    return nullptr;
}

// Los de la referencia primero; la fila 0 (tipo 0) al final de los activos.
const std::vector<ClaveOrden> kOrden = {{QStringLiteral("a.ProTip"), true}, {QStringLiteral("a.ProNom")}};

}  // namespace

SentenciaLista SentenciaListaProveedores(const QString& codigo, const BusquedaContacto& busqueda)
{
    ConstructorLista lista = ListaContactos(kTablaProveedores, busqueda);
    if (const CodigoLista* fila = BuscarCodigo(codigo)) {
        if (fila->sinCero) lista.Donde(QStringLiteral("a.ProId > 0"));
        if (fila->activos) lista.Donde(QStringLiteral("a.ProAct = 1"));
        if (fila->soloTipo1) lista.Donde(QStringLiteral("a.ProTip = 1"));
    }
    // Sorting comes before the cut, so the limit of 50 drops the lowest types first: with 45 rows
    // of type 2 and 30 of type 1, the list holds all 45 and the first 5 names of type 1.
    lista.Ordenar(kOrden);
    lista.Primeros(kFilasListaContactos);
    return lista.Sentencia();
}

SentenciaLista SentenciaProveedorGuardado(int id) { return SentenciaContactoGuardado(kTablaProveedores, id); }

bool RegistraProveedores(const QString& codigo) { return codigo != QLatin1String("AdmModPro"); }

// Row 0 is tested by key because its type is 0, so the type test alone would miss it.
bool ProveedorNecesario(int id, int tipo) { return id == 0 || tipo == 2; }

bool EntregarProveedor(const QString& codigo, const ContactoElegido& proveedor)
{
    const CodigoLista* fila = BuscarCodigo(codigo);
    // A code outside kCodigos is refused here even if a receiver is registered under it.
    ReceptorProveedor* receptor = fila ? ReceptoresProveedor::Buscar(codigo) : nullptr;
    if (!receptor) return false;
    if (fila->soloId) receptor->CargarProveedor(proveedor.id);
    else receptor->CargarProveedor(proveedor.id, proveedor.nombre, proveedor.estado);
    return true;
}

std::optional<DatosContacto> LeerProveedor(int id) { return LeerContacto(kTablaProveedores, id); }

bool ExisteNombreProveedor(const QString& nombre) { return ExisteNombreContacto(kTablaProveedores, nombre); }

QStringList ListarProveedoresSimilares(const QString& nombre)
{
    return ListarContactosSimilares(kTablaProveedores, nombre);
}

// Say type 1 holds keys 1 to 3 and type 2 holds 4 and 5. The rule gives 4; the candidates are 4
// plus the successors 5 and 6, and the smallest not taken is 6. A free one always exists, since
// the successor of the highest key is unused. The IS NOT NULL matters: one null inside NOT IN
// would reject all the candidates.
int SiguienteProveedor()
{
    const int siguiente =
        ConsultarId("SELECT a.ProId AS Id FROM TblProveedores AS a WHERE a.ProTip = 1 ORDER BY 1 DESC LIMIT 1") + 1;
    // La tabla no tiene claves: una clave repetida mezclaría dos proveedores en cada unión
    // con ProId. La menor libre desde la de la regla.
    return ConsultarId(
        "SELECT min(c.Id) AS Id FROM (SELECT ? AS Id UNION "
        "SELECT b.ProId + 1 FROM TblProveedores AS b WHERE b.ProId >= ?) AS c "
        "WHERE c.Id NOT IN (SELECT d.ProId FROM TblProveedores AS d WHERE d.ProId IS NOT NULL)",
        {siguiente, siguiente});
}

int GuardarProveedor(const DatosContacto& datos)
{
    return GuardarContacto(kTablaProveedores, datos, SiguienteProveedor);
}

void ModificarProveedor(int id, const DatosContacto& datos) { ModificarContacto(kTablaProveedores, id, datos); }

void InactivarProveedor(int id) { InactivarContacto(kTablaProveedores, id); }

bool RestaurarSinProveedor()
{
    static const QString kNombre = QStringLiteral("Sin Proveedor");
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    // Name and key must both match. Leaving here skips Confirmar(), which is harmless because
    // nothing has been written yet.
    if (bd.Valor("SELECT 1 FROM TblProveedores AS a WHERE a.ProNom = ? AND a.ProId = 0", {kNombre}).isValid())
        return false;
    // A row 0 under another name is rewritten but keeps its ProTip; only the insert sets the type,
    // to 0.
    if (bd.Valor("SELECT 1 FROM TblProveedores AS a WHERE a.ProId = 0").isValid())
        bd.Ejecutar(
            "UPDATE TblProveedores SET ProNom = ?, ProDir = '0', ProTel = '0', ProFax = '0', ProCor = '0', "
            "ProSts = 1, ProAct = 1 WHERE ProId = 0",
            {kNombre});
    else
        // Una base sin la fila: se agrega como la de una base nueva.
        bd.Ejecutar(
            "INSERT INTO TblProveedores (ProId, ProNom, ProDir, ProTel, ProFax, ProCor, ProSts, ProAct, ProTip) "
            "VALUES (0, ?, '0', '0', '0', '0', 1, 1, 0)",
            {kNombre});
    GuardarUltimoIngreso();
    transaccion.Confirmar();
    return true;
}
