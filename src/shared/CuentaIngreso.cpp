#include "shared/CuentaIngreso.h"

#include "shared/BaseDatos.h"
#include "shared/Claves.h"
#include "shared/DatosIngreso.h"

#include <sqlcipher/sqlite3.h>

#include <QVariant>

namespace {

// Cada versión de la base tiene sus columnas de cuentas; las actualizaciones agregan las
// demás. Entre filas del mismo nombre gana siempre la primera.
constexpr const char* kCuentaVersion12 =
    "SELECT a.UsuId AS Id, a.UsuPsw AS Psw, a.UsuBus AS Bus, a.UsuVe1 AS Ve1, a.UsuVe2 AS Ve2, "
    "a.UsuVe3 AS Ve3, a.UsuVe4 AS Ve4, a.UsuVe5 AS Ve5, a.UsuVe6 AS Ve6, a.UsuVto AS Vto, a.UsuDis AS Dis, "
    "a.UsuSdo AS Sdo, a.UsuCos AS Cos "
    "FROM TblUsuarios AS a WHERE a.UsuNom = ? AND a.UsuAct = 1 ORDER BY a.rowid LIMIT 1";
constexpr const char* kCuentaVersion11 =
    "SELECT a.UsuId AS Id, a.UsuPsw AS Psw, a.UsuBus AS Bus, a.UsuVe1 AS Ve1, a.UsuVe2 AS Ve2, "
    "a.UsuVe3 AS Ve3, a.UsuVe4 AS Ve4, a.UsuVe5 AS Ve5, a.UsuVe6 AS Ve6 "
    "FROM TblUsuarios AS a WHERE a.UsuNom = ? AND a.UsuAct = 1 ORDER BY a.rowid LIMIT 1";
constexpr const char* kCuentaOtraVersion =
    "SELECT a.UsuId AS Id, a.UsuPsw AS Psw, a.UsuBus AS Bus "
    "FROM TblUsuarios AS a WHERE a.UsuNom = ? ORDER BY a.rowid LIMIT 1";

// Los nombres que el ingreso puede buscar; uno más largo que la caja nadie lo escribe.
constexpr const char* kNombresActivos =
    "SELECT DISTINCT a.UsuNom AS Nom FROM TblUsuarios AS a "
    "WHERE typeof(a.UsuNom) = 'text' AND length(a.UsuNom) <= ? AND a.UsuAct = 1";
constexpr const char* kNombres =
    "SELECT DISTINCT a.UsuNom AS Nom FROM TblUsuarios AS a "
    "WHERE typeof(a.UsuNom) = 'text' AND length(a.UsuNom) <= ?";

}  // namespace

std::optional<CuentaUsuario> LeerCuentaIngreso(BaseDatos& bd, int version, const QString& nombre)
{
    const char* sql = version == 12 ? kCuentaVersion12 : version == 11 ? kCuentaVersion11 : kCuentaOtraVersion;
    Consulta cuenta(bd, sql, {nombre});
    if (!cuenta.Siguiente()) return std::nullopt;
    // Las demás lecturas de la cuenta la buscan por su clave: una que no está guardada
    // como entero no vuelve a encontrarla.
    const QVariant clave = cuenta.Valor("Id");
    const std::optional<int> id = clave.typeId() == QMetaType::LongLong ? EnteroExacto(clave) : std::nullopt;
    if (!id)
        throw ErrorBaseDatos(SQLITE_MISMATCH,
                             QStringLiteral("La cuenta \"%1\" no tiene una clave entera.").arg(nombre));
    CuentaUsuario encontrada;
    encontrada.id = *id;
    encontrada.claveGuardada = cuenta.Texto("Psw");
    encontrada.busqueda = cuenta.Entero("Bus");
    if (version == 11 || version == 12) {
        encontrada.conFavoritos = true;
        const char* const favoritos[] = {"Ve1", "Ve2", "Ve3", "Ve4", "Ve5", "Ve6"};
        for (int i = 0; i < 6; ++i) encontrada.favoritos[i] = cuenta.Texto(favoritos[i]);
        encontrada.conAlertas = true;
        if (version == 12) {
            const char* const alertas[] = {"Vto", "Dis", "Sdo", "Cos"};
            for (int i = 0; i < 4; ++i) encontrada.alertas[i] = cuenta.Entero(alertas[i]);
        }
    }
    return encontrada;
}

QStringList NombresIngreso(BaseDatos& bd, int version)
{
    // Cada nombre se escribe en la caja como ella lo deja: un nombre que la caja no puede
    // dar no es de nadie.
    QStringList escritos;
    Consulta nombres(bd, version == 11 || version == 12 ? kNombresActivos : kNombres, {kLargoIngreso});
    while (nombres.Siguiente()) {
        const QString escrito = NombreEscrito(nombres.Texto("Nom"));
        if (EsTextoIngreso(escrito) && !escritos.contains(escrito)) escritos << escrito;
    }
    return escritos;
}

void LeerEnterosAdministrativos(BaseDatos& bd)
{
    LeerDatosAdministrativos(bd);
    LeerVersionGuardada(bd);
}
