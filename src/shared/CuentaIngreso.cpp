#include "shared/CuentaIngreso.h"

#include "shared/BaseDatos.h"
#include "shared/Claves.h"
#include "shared/EtapaVigente.h"

#include <QStringList>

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

// Lo que leen CargarDatosAdministrativos, LeerVersionBaseDatos, CargarEtapa y CargarGestion.
constexpr const char* kEnterosAdministrativos[] = {"AdmTip", "AdmNiv", "AdmCt1", "AdmCt2",
                                                   "AdmCt3", "AdmCt4", "AdmCt5", "AdmVer"};
constexpr const char* kGestionGuardada = "SELECT a.GesNro AS Nro FROM TblGestion AS a ORDER BY a.GesId DESC LIMIT 1";

// Lee cada columna de cada fila como entero, como lo hará quien la cargue.
void LeerEnteros(BaseDatos& bd, const std::string& sql)
{
    Consulta consulta(bd, sql);
    while (consulta.Siguiente())
        for (int i = 0; i < consulta.Columnas(); ++i) consulta.Entero(i);
}

}  // namespace

std::optional<CuentaUsuario> LeerCuentaIngreso(BaseDatos& bd, int version, const QString& nombre)
{
    const char* sql = version == 12 ? kCuentaVersion12 : version == 11 ? kCuentaVersion11 : kCuentaOtraVersion;
    Consulta cuenta(bd, sql, {nombre});
    if (!cuenta.Siguiente()) return std::nullopt;
    CuentaUsuario encontrada;
    encontrada.id = cuenta.Entero("Id");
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

bool HayCuentaQueIngresa(BaseDatos& bd, int version)
{
    // Cada nombre se escribe en la caja como ella lo deja y se busca como lo busca el
    // ingreso: así una fila anterior del mismo nombre, o un nombre que la caja no puede
    // dar, no cuentan como una cuenta que entra.
    QStringList escritos;
    {
        Consulta nombres(bd, version == 11 || version == 12 ? kNombresActivos : kNombres, {kLargoIngreso});
        while (nombres.Siguiente()) {
            const QString escrito = NombreEscrito(nombres.Texto("Nom"));
            if (EsTextoIngreso(escrito) && !escritos.contains(escrito)) escritos << escrito;
        }
    }
    bool ingresa = false;
    // Todas las cuentas que el ingreso puede tomar se leen enteras: un valor que no cabe
    // sería un error de sistema al ingresar con ella.
    for (const QString& escrito : escritos) {
        const std::optional<CuentaUsuario> cuenta = LeerCuentaIngreso(bd, version, escrito);
        if (cuenta && EsClaveIngreso(cuenta->claveGuardada)) ingresa = true;
    }
    return ingresa;
}

void LeerEnterosAdministrativos(BaseDatos& bd)
{
    QStringList columnas;
    for (const char* columna : kEnterosAdministrativos)
        if (bd.TieneColumna(QStringLiteral("TblAdministrativos"), QLatin1String(columna)))
            columnas << QStringLiteral("a.") + QLatin1String(columna);
    if (!columnas.isEmpty())
        LeerEnteros(bd, "SELECT " + columnas.join(QStringLiteral(", ")).toStdString() +
                            " FROM TblAdministrativos AS a ORDER BY a.rowid LIMIT 1");
}

void LeerEnterosInicio(BaseDatos& bd)
{
    LeerEnterosAdministrativos(bd);
    LeerEtapaGuardada(bd);
    if (bd.ExisteTabla(QStringLiteral("TblGestion"))) LeerEnteros(bd, kGestionGuardada);
}
