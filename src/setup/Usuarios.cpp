/*
 * Registers, lists and inactivates user accounts. An account is two rows, the person in
 * TblDispensadores and the login in TblUsuarios, joined by DsrId. RegistrarUsuario writes both
 * with the password in one transaction; it does not check the name, so ExisteNombreUsuario is
 * asked first.
 */
#include "setup/Usuarios.h"

#include "shared/BaseDatos.h"
#include "shared/Claves.h"
#include "shared/Conexion.h"
#include "shared/Consultas.h"
#include "shared/DatosIngreso.h"
#include "shared/Etapas.h"
#include "shared/Programa.h"
#include "shared/ValoresEtapa.h"

#include <QScopeGuard>

namespace {

const char* const kSqlNombre = "SELECT a.UsuId FROM TblUsuarios AS a WHERE a.UsuNom = ?";
// People and accounts are numbered separately, so a new person 9 may own account 7;
// UsuarioRegistrado returns both numbers.
const char* const kSqlUltimaPersona = "SELECT a.DsrId AS Id FROM TblDispensadores AS a ORDER BY 1 DESC LIMIT 1";
const char* const kSqlUltimaCuenta = "SELECT a.UsuId AS Id FROM TblUsuarios AS a ORDER BY 1 DESC LIMIT 1";

const char* const kSqlPersona =
    "INSERT INTO TblDispensadores (DsrId, DsrNom, DsrApe, DsrApm, DsrIde, DepCod, PrfId, CarId, DsrCel, DsrCor, "
    "DsrSts, DsrAct) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 1)";
// La contraseña entra después, como resumen, por GuardarClave.
const char* const kSqlCuenta =
    "INSERT INTO TblUsuarios (UsuId, UsuNom, UsuPsw, UsuBus, DsrId, UsuVe1, UsuVe2, UsuVe3, UsuVe4, UsuVe5, UsuVe6, "
    "UsuVto, UsuDis, UsuSdo, UsuCos, UsuFch, UsuAct) "
    "VALUES (?, ?, '', 1, ?, '0', '0', '0', '0', '0', '0', 1, 1, 1, 1, ?, 1)";

// Inactive accounts are listed too, with their state in Act; those tied to person 0 are left out.
const char* const kSqlLista =
    "SELECT a.UsuId AS Id, b.DsrNom AS Nom, b.DsrApe AS Ape, b.DsrApm AS Apm, a.UsuNom AS Usu, a.UsuAct AS Act "
    "FROM TblUsuarios AS a, TblDispensadores AS b WHERE a.DsrId = b.DsrId AND b.DsrId > 0 ORDER BY a.UsuId";

const char* const kSqlOtrasActivas = "SELECT count(*) AS Nro FROM TblUsuarios AS a WHERE a.UsuAct = 1 AND a.UsuId <> ?";

}  // namespace

bool ExisteNombreUsuario(const QString& usuario) { return ExisteRegistro(kSqlNombre, {usuario}); }

UsuarioRegistrado RegistrarUsuario(const DatosUsuario& datos)
{
    BaseDatos& bd = ConexionActual();
    UsuarioRegistrado nuevo;
    // La etapa escrita en memoria se va con la transacción si ésta se deshace.
    auto deshacerEtapa = qScopeGuard([etapaAntes = EtapaActual] { EtapaActual = etapaAntes; });
    Transaccion transaccion(bd);
    nuevo.persona = ConsultarId(kSqlUltimaPersona) + 1;
    // The person goes first because the account row stores its number.
    bd.Ejecutar(kSqlPersona,
                {nuevo.persona, datos.nombres, datos.apellidoPaterno, datos.apellidoMaterno, datos.identidad,
                 datos.expedido, datos.profesion, datos.cargo, datos.celular, datos.correo});
    nuevo.cuenta = ConsultarId(kSqlUltimaCuenta) + 1;
    bd.Ejecutar(kSqlCuenta, {nuevo.cuenta, datos.usuario, nuevo.persona, Hoy()});
    // Needs the account row already inserted with its empty UsuPsw. Being inside the transaction,
    // a failure here leaves neither the account nor the person.
    GuardarClave(bd, nuevo.cuenta, datos.clave);
    if (EtapaActual == 3) RegistrarEtapa(4);
    GuardarUltimoIngreso();
    transaccion.Confirmar();
    // Only after the commit: before it, an error would leave EtapaActual ahead of the database.
    deshacerEtapa.dismiss();
    return nuevo;
}

std::vector<FilaUsuario> ListarUsuarios()
{
    std::vector<FilaUsuario> filas;
    Consulta lista(ConexionActual(), kSqlLista);
    while (lista.Siguiente())
        filas.push_back({lista.Entero("Id"), lista.Texto("Nom"), lista.Texto("Ape"), lista.Texto("Apm"),
                         lista.Texto("Usu"), lista.Entero("Act")});
    return filas;
}

ResultadoInactivacion InactivarUsuario(int cuenta)
{
    Transaccion transaccion(ConexionActual());
    // The count excludes the given account: if only account 3 is active, inactivating 3 counts 0
    // and is refused. Counting inside the transaction keeps the check and the change together, and
    // this return leaves before writing.
    if (ConsultarNro(kSqlOtrasActivas, {cuenta}) == 0) return ResultadoInactivacion::UltimoActivo;
    GuardarCampoEntero(QStringLiteral("TblUsuarios"), QStringLiteral("UsuAct"), cuenta, 0);
    transaccion.Confirmar();
    return ResultadoInactivacion::Inactivado;
}
