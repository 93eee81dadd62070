/*
 * Turns stored records into lists of labelled rows for editing and writes the edited rows back.
 * Loading reads one record and builds its rows in a fixed order; saving finds each value again by
 * its row number, so the order of the rows, the row constants and the parameters of each UPDATE
 * have to change together. A row carries both a code (nroTxt) and a visible text (valor), and each
 * kind of row is saved from one or the other. The save functions open a transaction, make their
 * checks before the first write, record the change and then confirm, so a rejected change returns
 * with nothing written. Accounts and information points have their own pair of functions; the
 * remaining classes share one pair that chooses by a class code.
 */
#include "admin/Modificaciones.h"

#include "setup/Puntos.h"
#include "setup/Usuarios.h"
#include "shared/BaseDatos.h"
#include "shared/Claves.h"
#include "shared/Conexion.h"
#include "shared/Consultas.h"
#include "shared/DatosIngreso.h"
#include "shared/Fechas.h"
#include "shared/Modificaciones.h"
#include "shared/Saldos.h"
#include "shared/Selecciones.h"

#include <limits>

namespace {

// The position in this list is the numeric value of the Componente, since TextoComponente indexes
// with it and LeerComponente converts the position back. A new component needs its text at the
// matching position.
const QStringList kComponentesModificacion = {QString(), QStringLiteral("ComponenteTexto"),
                                              QStringLiteral("ComponenteCombo"), QStringLiteral("ComponenteFecha")};

// Las uniones son externas: una persona sin lugar, profesión o cargo (o una cuenta sin
// persona) se carga igual, con esos valores vacíos.
const char* const kSqlModCargarCuenta =
    "SELECT a.DsrId AS Dsr, a.DsrNom AS Nom, a.DsrApe AS Ape, a.DsrApm AS Apm, a.DsrIde AS Ide, a.DepCod AS Dep, "
    "b.DepSgs AS Sgs, a.DsrCel AS Cel, a.DsrCor AS Cor, a.CarId AS Car, a.PrfId AS Prf, d.PrfNom AS PrfNom, "
    "c.CarNom AS CarNom, e.UsuNom AS Usu, e.UsuBus AS Bus, e.UsuVe1 AS Ve1, e.UsuVe2 AS Ve2, e.UsuVe3 AS Ve3, "
    "e.UsuVe4 AS Ve4, e.UsuVe5 AS Ve5, e.UsuVe6 AS Ve6, e.UsuAct AS Act "
    "FROM TblUsuarios AS e LEFT JOIN TblDispensadores AS a ON a.DsrId = e.DsrId "
    "LEFT JOIN TblDepartamentos AS b ON b.DepCod = a.DepCod LEFT JOIN TblCargos AS c ON c.CarId = a.CarId "
    "LEFT JOIN TblProfesiones AS d ON d.PrfId = a.PrfId WHERE e.UsuId = ? ORDER BY e.rowid LIMIT 1";

// The parameters go by position: GuardarCuenta has to supply them in this order, with profession
// before cargo and the person's DsrId last. Swapping two would still run and would put values in
// the wrong columns.
const char* const kSqlModGuardarPersona =
    "UPDATE TblDispensadores SET DsrNom = ?, DsrApe = ?, DsrApm = ?, DsrIde = ?, DepCod = ?, DsrCel = ?, "
    "DsrCor = ?, PrfId = ?, CarId = ? WHERE DsrId = ?";
// The six favourites sit between the automatic search and the active state; GuardarCuenta appends
// its values in that same sequence. The password is not among these columns, it goes through
// GuardarClave.
const char* const kSqlModGuardarCuenta =
    "UPDATE TblUsuarios SET UsuNom = ?, UsuBus = ?, UsuVe1 = ?, UsuVe2 = ?, UsuVe3 = ?, UsuVe4 = ?, UsuVe5 = ?, "
    "UsuVe6 = ?, UsuAct = ? WHERE UsuId = ?";
const char* const kSqlModNombreCuenta = "SELECT a.UsuNom AS Usu FROM TblUsuarios AS a WHERE a.UsuId = ?";
// Counts the active accounts apart from the one being saved; zero means that deactivating it would
// leave no active account.
const char* const kSqlModOtrasActivas =
    "SELECT count(*) AS Nro FROM TblUsuarios AS a WHERE a.UsuAct = 1 AND a.UsuId <> ?";

// The type is loaded from its text, PunTno. PunTip is not read, because saving works it out again
// from that text.
const char* const kSqlModCargarPunto =
    "SELECT a.PunCod AS Cod, a.PunCla AS Cla, a.PunNom AS Nom, a.PunTno AS Tno, a.PunNiv AS Niv, a.PunEnv AS Env, "
    "a.PunMax AS NMa, a.PunMin AS NMi, a.PunAct AS Act FROM TblPuntos AS a WHERE a.PunId = ?";
// PunTip and PunTno are written together from the same row, so the derived type and its text keep
// agreeing.
const char* const kSqlModGuardarPunto =
    "UPDATE TblPuntos SET PunCod = ?, PunCla = ?, PunNom = ?, PunTip = ?, PunTno = ?, PunNiv = ?, PunEnv = ?, "
    "PunMax = ?, PunMin = ?, PunAct = ? WHERE PunId = ?";

// Las uniones son externas: un representante sin lugar, profesión o cargo se carga igual.
const char* const kSqlModCargarRepresentante =
    "SELECT a.RepNom AS Nom, a.RepApe AS Ape, a.RepApm AS Apm, a.RepIde AS Ide, a.DepCod AS Cod, b.DepSgs AS Sgs, "
    "a.RepCel AS Cel, a.RepCor AS Cor, a.CarId AS Cai, a.PrfId AS Pri, d.PrfNom AS Prf, c.CarNom AS Car, "
    "a.RepSts AS Sts, a.RepAct AS Act FROM TblRepresentantes AS a "
    "LEFT JOIN TblDepartamentos AS b ON b.DepCod = a.DepCod LEFT JOIN TblCargos AS c ON c.CarId = a.CarId "
    "LEFT JOIN TblProfesiones AS d ON d.PrfId = a.PrfId WHERE a.RepId = ? ORDER BY a.rowid LIMIT 1";
const char* const kSqlModGuardarRepresentante =
    "UPDATE TblRepresentantes SET RepNom = ?, RepApe = ?, RepApm = ?, RepIde = ?, DepCod = ?, RepCel = ?, "
    "RepCor = ?, PrfId = ?, CarId = ?, RepSts = ?, RepAct = ? WHERE RepId = ?";
// Uses the same aliases as the query for receptors (Nom, Dcc, Tel, Fax, Cor, Sts, Act), which is
// what lets FilasContacto build the rows for either table.
const char* const kSqlModCargarProveedor =
    "SELECT a.ProNom AS Nom, a.ProDir AS Dcc, a.ProTel AS Tel, a.ProFax AS Fax, a.ProCor AS Cor, a.ProSts AS Sts, "
    "a.ProAct AS Act FROM TblProveedores AS a WHERE a.ProId = ? ORDER BY a.rowid LIMIT 1";
// Same parameter order as the UPDATE for receptors, because GuardarContactoModificacion fills both
// with a single list.
const char* const kSqlModGuardarProveedor =
    "UPDATE TblProveedores SET ProNom = ?, ProDir = ?, ProTel = ?, ProFax = ?, ProCor = ?, ProSts = ?, ProAct = ? "
    "WHERE ProId = ?";
const char* const kSqlModCargarReceptor =
    "SELECT a.RecNom AS Nom, a.RecDir AS Dcc, a.RecTel AS Tel, a.RecFax AS Fax, a.RecCor AS Cor, a.RecSts AS Sts, "
    "a.RecAct AS Act FROM TblReceptores AS a WHERE a.RecId = ? ORDER BY a.rowid LIMIT 1";
const char* const kSqlModGuardarReceptor =
    "UPDATE TblReceptores SET RecNom = ?, RecDir = ?, RecTel = ?, RecFax = ?, RecCor = ?, RecSts = ?, RecAct = ? "
    "WHERE RecId = ?";
const char* const kSqlModCargarPrograma =
    "SELECT a.PrgNom AS Nom, a.PrgSgs AS Sgs, a.PrgAct AS Act FROM TblProgramas AS a WHERE a.PrgId = ? "
    "ORDER BY a.rowid LIMIT 1";
const char* const kSqlModGuardarPrograma = "UPDATE TblProgramas SET PrgNom = ?, PrgSgs = ?, PrgAct = ? WHERE PrgId = ?";
const char* const kSqlModCargarSuministro =
    "SELECT a.SelCod AS Cod, a.SelNom AS Nom, a.SelFof AS Fof, a.SelCon AS Con, a.SelCos AS Cos, a.SelSal AS Sal, "
    "a.SelDis AS Dis FROM TblSeleccion AS a WHERE a.SelId = ? ORDER BY a.rowid LIMIT 1";
// Code, name, form and concentration are loaded to describe the supply but are not written here:
// this change touches cost, minimum balance and maximum distribution.
const char* const kSqlModGuardarSuministro =
    "UPDATE TblSeleccion SET SelCos = ?, SelSal = ?, SelDis = ? WHERE SelId = ?";
const char* const kSqlModCargarLote =
    "SELECT a.LotNro AS Nro, a.LotVto AS Vto, a.LotCos AS Cos, a.LotGen AS Gen, a.LotNac AS Nac FROM TblLotes AS a "
    "WHERE a.LotId = ? ORDER BY a.rowid LIMIT 1";
const char* const kSqlModGuardarLote =
    "UPDATE TblLotes SET LotNro = ?, LotVto = ?, LotCos = ?, LotGen = ?, LotNac = ? WHERE LotId = ?";

// These codes choose the class of record when checking, loading and saving. A new class needs its
// code in EsClaseRegistro and its own branch in both CargarRegistroModificacion and
// GuardarRegistroModificacion.
constexpr const char* kModRepresentantes = "AdmModRep";
constexpr const char* kModProveedores = "AdmModPro";
constexpr const char* kModReceptores = "AdmModRec";
constexpr const char* kModProgramas = "AdmModPrg";
constexpr const char* kModSuministros = "AdmModSum";
constexpr const char* kModLotes = "AdmModLot";

// A text row has no code of its own, so it carries "0"; what gets saved from it is valor. The word
// names the entry rule for the row, for instance "RegistrarNumeros".
FilaModificacion FilaTexto(const QString& rotulo, const QString& valor, const char* palabra)
{
    return {rotulo, QStringLiteral("0"), valor, Componente::Texto, QString::fromLatin1(palabra), true};
}

// A list row keeps the code beside the text shown. Rows such as profession or cargo are saved by
// the code, while state and yes/no rows are saved by the text.
FilaModificacion FilaLista(const QString& rotulo, const QString& codigo, const QString& valor, const char* palabra)
{
    return {rotulo, codigo, valor, Componente::Combo, QString::fromLatin1(palabra), true};
}

// Las filas de estado: "1" y "ACTIVO" para todo valor distinto de 0.
FilaModificacion FilaEstado(const QString& rotulo, int estado)
{
    return FilaLista(rotulo, estado != 0 ? QStringLiteral("1") : QStringLiteral("0"),
                     estado != 0 ? kTextoActivo : kTextoInactivo, "CargarComboActividad");
}

// Reads the text and not the code, so the comparison has to use the same constant FilaEstado
// wrote. Any other text, an empty one included, counts as inactive (0).
int ValorEstado(const FilaModificacion& fila) { return fila.valor == kTextoActivo ? 1 : 0; }

// Los datos completos o incompletos de un contacto.
FilaModificacion FilaDatos(const QString& rotulo, int estado)
{
    return FilaLista(rotulo, estado != 0 ? QStringLiteral("1") : QStringLiteral("0"),
                     estado != 0 ? QStringLiteral("COMPLETOS") : QStringLiteral("INCOMPLETOS"), "CargarComboEstado");
}

// The inverse of FilaDatos: "COMPLETOS" gives 1 and any other text gives 0. Changing the word
// means changing it here, in FilaDatos and in ListaFijaModificacion.
int ValorDatos(const FilaModificacion& fila) { return fila.valor == QLatin1String("COMPLETOS") ? 1 : 0; }

FilaModificacion FilaSiNo(const QString& rotulo, int valor)
{
    return FilaLista(rotulo, valor != 0 ? QStringLiteral("1") : QStringLiteral("0"),
                     valor != 0 ? QStringLiteral("SI") : QStringLiteral("NO"), "CargarComboSiNo");
}

// Depends on the exact "SI" that FilaSiNo and the fixed list use; anything else is stored as 0.
int ValorSiNo(const FilaModificacion& fila) { return fila.valor == QLatin1String("SI") ? 1 : 0; }

// Row numbers start at 1 and positions at 0: row 1 is position 0, row 11 is position 10. A number
// below 1 has no row.
const FilaModificacion& FilaDe(const FilasModificacion& filas, int numero) { return filas.at(size_t(numero - 1)); }

// Un texto más largo que su columna se corta al guardar; un código vacío queda nulo.
QVariant TextoColumna(const QString& texto, int largo) { return texto.left(largo); }
// Goes with the loading side, where a null code becomes an empty string: a record without
// profession or cargo that is saved untouched keeps its null instead of gaining a code 0.
QVariant CodigoCampo(const QString& codigo) { return codigo.isEmpty() ? QVariant() : QVariant(codigo); }

// Called before the transaction is confirmed, so that the data and the record of who changed what
// go through together. The number is the identifier of the modified record, not that of the
// modification.
void RegistrarCambio(const QString& registro, int numero)
{
    RegistrarModificacion(SiguienteModificacion(), registro, QStringLiteral("Modificación"), numero);
    GuardarUltimoIngreso();
}

}  // namespace

QString TextoComponente(Componente componente) { return kComponentesModificacion.at(int(componente)); }

// An unknown text gives position -1 and an empty one position 0; both end as Ninguno.
// "ComponenteCombo", at position 2, becomes Componente(2).
Componente LeerComponente(const QString& texto)
{
    const qsizetype posicion = kComponentesModificacion.indexOf(texto);
    return posicion > 0 ? Componente(posicion) : Componente::Ninguno;
}

// Two different answers mean "no options": nullopt says that the word does not belong to a fixed
// list, and an empty list says that the word is known but the level has no options. The caller has
// to tell them apart.
std::optional<QStringList> ListaFijaModificacion(const QString& palabra, int nivel)
{
    // The order puts each text at the position of its code (INCOMPLETOS 0, COMPLETOS 1), as does
    // the activity list below. The SI/NO list runs the other way round, which does not affect
    // saving because ValorSiNo reads the text.
    if (palabra == QLatin1String("CargarComboEstado"))
        return QStringList{QStringLiteral("INCOMPLETOS"), QStringLiteral("COMPLETOS")};
    if (palabra == QLatin1String("CargarComboActividad")) return QStringList{kTextoInactivo, kTextoActivo};
    if (palabra == QLatin1String("CargarComboSiNo")) return QStringList{QStringLiteral("SI"), QStringLiteral("NO")};
    // The pointer can be null when the level has no options, so delNivel checks it before taking
    // the list. The pointer to member lets the four words that depend on the level share that
    // check.
    const OpcionesPunto* opciones = OpcionesPuntoNivel(nivel);
    const auto delNivel = [opciones](QStringList OpcionesPunto::*lista) {
        return opciones ? opciones->*lista : QStringList();
    };
    if (palabra == QLatin1String("CargarComboClase")) return delNivel(&OpcionesPunto::clases);
    if (palabra == QLatin1String("CargarComboTipo")) return delNivel(&OpcionesPunto::tipos);
    if (palabra == QLatin1String("CargarComboNivel")) return delNivel(&OpcionesPunto::nivelesAtencion);
    if (palabra == QLatin1String("CargarComboEnvio")) return delNivel(&OpcionesPunto::envios);
    return std::nullopt;
}

// ---------------------------------------------------------------- usuario

std::optional<CuentaCargada> CargarCuenta(int cuenta, const std::function<QString(const QString&)>& rutaVentana)
{
    // Returns nullopt when the account does not exist. The external joins mean that finding the
    // row does not prove there is a person behind it.
    Consulta fila(ConexionActual(), kSqlModCargarCuenta, {cuenta});
    if (!fila.Siguiente()) return std::nullopt;
    CuentaCargada cargada;
    // persona stays empty for an account without a person; GuardarCuenta uses that to decide
    // whether there is a row of TblDispensadores to update.
    if (!fila.EsNulo("Dsr")) cargada.persona = fila.Entero("Dsr");
    cargada.usuario = fila.Texto("Usu");
    // A null code becomes an empty string and not "0", so that CodigoCampo can turn it back into
    // null on saving.
    const auto codigo = [&fila](const char* alias) {
        return fila.EsNulo(alias) ? QString() : QString::number(fila.Entero(alias));
    };
    // From here on the order of the push_back calls is the numbering that the kFilaUsu constants
    // refer to. Inserting a row in the middle shifts the ones after it, and GuardarCuenta would
    // read its neighbours.
    FilasModificacion& f = cargada.filas;
    f.push_back(FilaTexto(QStringLiteral("Nombres:"), fila.Texto("Nom"), "RegistrarTexto"));
    f.push_back(FilaTexto(QStringLiteral("Apellido Paterno:"), fila.Texto("Ape"), "RegistrarTexto"));
    f.push_back(FilaTexto(QStringLiteral("Apellido Materno:"), fila.Texto("Apm"), "RegistrarTexto"));
    f.push_back(FilaTexto(QStringLiteral("Documento de Identidad:"), fila.Texto("Ide"), "RegistrarNumeros"));
    f.push_back(
        FilaLista(QStringLiteral("Expedido en:"), fila.Texto("Dep"), fila.Texto("Sgs"), "CargarComboExpedicion"));
    f.push_back(FilaTexto(QStringLiteral("Teléfono/Celular:"), fila.Texto("Cel"), "RegistrarNumeros"));
    f.push_back(FilaTexto(QStringLiteral("Correo Electrónico:"), fila.Texto("Cor"), "RegistrarCorreo"));
    f.push_back(FilaLista(QStringLiteral("Profesión:"), codigo("Prf"), fila.Texto("PrfNom"), "CargarComboProfesiones"));
    f.push_back(FilaLista(QStringLiteral("Cargo:"), codigo("Car"), fila.Texto("CarNom"), "CargarComboCargos"));
    f.push_back(FilaTexto(QStringLiteral("Usuario:"), cargada.usuario, "RegistrarUsuario"));
    // Ninguna contraseña sale de la base: la actual la teclea el usuario, la fila empieza vacía.
    f.push_back(FilaTexto(QStringLiteral("Contraseña actual:"), QString(), "RegistrarTextoNumeros"));
    f.push_back(FilaTexto(QStringLiteral("Contraseña nueva:"), QString(), "RegistrarTextoNumeros"));
    f.push_back(FilaTexto(QStringLiteral("Confirmar Contraseña nueva:"), QString(), "RegistrarTextoNumeros"));
    // FilaTexto leaves "0" as the code; the new password and its confirmation start with an empty
    // code instead, while the current password row keeps the "0". The constants count from 1,
    // hence the subtraction.
    f[kFilaUsuClaveNueva - 1].nroTxt.clear();
    f[kFilaUsuClaveConfirmacion - 1].nroTxt.clear();
    f.push_back(FilaEstado(QStringLiteral("Busqueda Automática:"), fila.Entero("Bus")));
    // Las teclas que abren los favoritos en la ventana principal: F2 a F7.
    const char* const favoritos[] = {"Ve1", "Ve2", "Ve3", "Ve4", "Ve5", "Ve6"};
    // The label adds 2 to the index: i = 0 gives F2 and i = 5 gives F7. The row keeps the stored
    // value as its code and shows what rutaVentana makes of it; it is the code that goes back to
    // the base.
    for (int i = 0; i < 6; ++i) {
        const QString guardado = fila.Texto(favoritos[i]);
        f.push_back(FilaLista(QStringLiteral("Acceso directo (F%1):").arg(i + 2), guardado, rutaVentana(guardado),
                              "CargarComboVentana"));
    }
    f.push_back(FilaEstado(QStringLiteral("El registro del usuario está:"), fila.Entero("Act")));
    return cargada;
}

// The checks run in order (a name that can be typed, a name that is free, another active account)
// and the first that fails decides the answer. All of them come before the first UPDATE, so none
// leaves a partial change.
ResultadoModificacion GuardarCuenta(const CambioCuenta& cambio)
{
    BaseDatos& bd = ConexionActual();
    const FilasModificacion& f = cambio.cargada.filas;
    Transaccion transaccion(bd);
    // El nombre se compara con el guardado ahora, no con el cargado: otra cuenta pudo tomarlo.
    const QString nombre = FilaDe(f, kFilaUsuNombre).valor.left(10);
    // Un nombre que la caja de ingreso no puede escribir deja la cuenta sin entrada.
    if (!EsNombreIngreso(nombre)) return ResultadoModificacion::NombreNoValido;
    // The comparison ignores case so that an account can change "ana" to "Ana" without the search
    // for taken names finding the account itself. The name was already cut to 10 characters, so
    // what is checked is what gets stored.
    const QString nombreGuardado = bd.Valor(kSqlModNombreCuenta, {cambio.cuenta}).toString();
    if (nombre.compare(nombreGuardado, Qt::CaseInsensitive) != 0 && ExisteNombreUsuario(nombre))
        return ResultadoModificacion::NombreTomado;
    const int activo = ValorEstado(FilaDe(f, kFilaUsuActivo));
    // Counting is needed only when this account ends inactive. If the count of other active
    // accounts is 0 the change is refused, since nobody would be left to sign in.
    if (activo == 0 && ConsultarNro(kSqlModOtrasActivas, {cambio.cuenta}) == 0)
        return ResultadoModificacion::UltimoActivo;
    // Without a person there is no DsrId to update: what the personal rows hold is not written,
    // and the account's own data is still saved.
    if (cambio.cargada.persona)
        bd.Ejecutar(kSqlModGuardarPersona, {TextoColumna(FilaDe(f, kFilaUsuNombres).valor, 50),
                                            TextoColumna(FilaDe(f, kFilaUsuApellidoPaterno).valor, 50),
                                            TextoColumna(FilaDe(f, kFilaUsuApellidoMaterno).valor, 50),
                                            TextoColumna(FilaDe(f, kFilaUsuIdentidad).valor, 20),
                                            CodigoCampo(FilaDe(f, kFilaUsuExpedido).nroTxt),
                                            TextoColumna(FilaDe(f, kFilaUsuCelular).valor, 20),
                                            TextoColumna(FilaDe(f, kFilaUsuCorreo).valor, 50),
                                            CodigoCampo(FilaDe(f, kFilaUsuProfesion).nroTxt),
                                            CodigoCampo(FilaDe(f, kFilaUsuCargo).nroTxt), *cambio.cargada.persona});
    // The list is built in the order of kSqlModGuardarCuenta: name, search, six favourites, state
    // and, last, the UsuId of the WHERE.
    QVariantList cuenta = {nombre, ValorEstado(FilaDe(f, kFilaUsuBusqueda))};
    // The loop relies on the six favourite constants being consecutive. It takes nroTxt, the
    // stored value of the window, and not the path shown in valor.
    for (int numero = kFilaUsuFavorita1; numero <= kFilaUsuFavorita6; ++numero)
        cuenta << TextoColumna(FilaDe(f, numero).nroTxt, 20);
    cuenta << activo << cambio.cuenta;
    bd.Ejecutar(kSqlModGuardarCuenta, cuenta);
    // An empty new password leaves the stored one as it is. The password rows are not read here:
    // what counts is claveNueva, and it is saved within the same transaction as the rest of the
    // account.
    if (!cambio.claveNueva.isEmpty()) GuardarClave(bd, cambio.cuenta, cambio.claveNueva);
    RegistrarCambio(QStringLiteral("Usuarios"), cambio.cuenta);
    transaccion.Confirmar();
    return ResultadoModificacion::Guardado;
}

// ---------------------------------------------------------------- punto de información

std::optional<PuntoCargado> CargarPuntoModificacion(int punto)
{
    // Returns nullopt if the point does not exist. The code is also kept outside the rows, so that
    // the value as loaded survives the editing and can be compared when saving.
    Consulta fila(ConexionActual(), kSqlModCargarPunto, {punto});
    if (!fila.Siguiente()) return std::nullopt;
    PuntoCargado cargado;
    cargado.codigo = fila.Texto("Cod");
    FilasModificacion& f = cargado.filas;
    f.push_back(FilaTexto(QStringLiteral("Código PI:"), cargado.codigo, "RegistrarNumeros"));
    // The class, type, level and sending rows carry "0" as their code because the column stores
    // the text itself; saving takes valor, unlike the profession or cargo of an account.
    f.push_back(FilaLista(QStringLiteral("Clase:"), QStringLiteral("0"), fila.Texto("Cla"), "CargarComboClase"));
    f.push_back(FilaTexto(QStringLiteral("Nombre:"), fila.Texto("Nom"), "RegistrarTextoSignos"));
    f.push_back(FilaLista(QStringLiteral("Tipo:"), QStringLiteral("0"), fila.Texto("Tno"), "CargarComboTipo"));
    f.push_back(
        FilaLista(QStringLiteral("Nivel de Atención:"), QStringLiteral("0"), fila.Texto("Niv"), "CargarComboNivel"));
    f.push_back(
        FilaLista(QStringLiteral("Envío de Información:"), QStringLiteral("0"), fila.Texto("Env"), "CargarComboEnvio"));
    f.push_back(FilaTexto(QStringLiteral("Nivel Máximo:"), fila.Texto("NMa"), "RegistrarCosto"));
    f.push_back(FilaTexto(QStringLiteral("Nivel Mínimo:"), fila.Texto("NMi"), "RegistrarCosto"));
    f.push_back(FilaEstado(QStringLiteral("El Punto de Información está:"), fila.Entero("Act")));
    return cargado;
}

ResultadoModificacion GuardarPuntoModificacion(int punto, const PuntoCargado& cambio)
{
    BaseDatos& bd = ConexionActual();
    const FilasModificacion& f = cambio.filas;
    Transaccion transaccion(bd);
    // Cut to the 20 characters that will be stored before looking for duplicates; comparing the
    // full text could miss a code that becomes equal once cut.
    const QString codigo = FilaDe(f, kFilaPunCodigo).valor.left(20);
    // An unchanged code skips the search, which would otherwise find this very point and refuse
    // the change.
    if (codigo != cambio.codigo && ExisteCodigoPunto(codigo)) return ResultadoModificacion::CodigoTomado;
    const QString tipo = FilaDe(f, kFilaPunTipo).valor;
    // TipoPunto receives the whole text of the type and the column its first 50 characters. Both
    // come from the same row, so the type cannot be changed without its derived value following.
    bd.Ejecutar(kSqlModGuardarPunto,
                {codigo, TextoColumna(FilaDe(f, kFilaPunClase).valor, 10),
                 TextoColumna(FilaDe(f, kFilaPunNombre).valor, 100), TipoPunto(tipo), TextoColumna(tipo, 50),
                 TextoColumna(FilaDe(f, kFilaPunNivel).valor, 20), TextoColumna(FilaDe(f, kFilaPunEnvio).valor, 30),
                 TextoColumna(FilaDe(f, kFilaPunMaximo).valor, 10), TextoColumna(FilaDe(f, kFilaPunMinimo).valor, 10),
                 ValorEstado(FilaDe(f, kFilaPunActivo)), punto});
    RegistrarCambio(QStringLiteral("Puntos de Información"), punto);
    transaccion.Confirmar();
    return ResultadoModificacion::Guardado;
}

// ---------------------------------------------------------------- contactos, programas, suministros y lotes

namespace {

// Lo que cambia entre proveedores y receptores: la tabla, las sentencias y los rótulos.
struct ClaseContacto {
    const char* codigo;
    // Has to return the aliases that FilasContacto reads, whichever the table.
    const char* cargar;
    // Has to take seven values and then the identifier, in the order of
    // GuardarContactoModificacion.
    const char* guardar;
    const char* datos;   // rótulo de la fila de datos completos
    const char* activo;  // rótulo de la fila de estado
    // The name under which the change is recorded.
    const char* registro;
};
const ClaseContacto kClasesContactoMod[] = {
    {kModProveedores, kSqlModCargarProveedor, kSqlModGuardarProveedor,
     "Los datos de proveedor están:", "El registro del proveedor está:", "Proveedores"},
    {kModReceptores, kSqlModCargarReceptor, kSqlModGuardarReceptor,
     "Los datos de receptor están:", "El registro del receptor está:", "Receptores"},
};

// Null means that the code is not a contact class, and the callers then go on to the other
// classes. Otherwise it points into the constant table, so nobody has to free it.
const ClaseContacto* ContactoDeCodigo(const QString& codigo)
{
    for (const ClaseContacto& clase : kClasesContactoMod)
        if (codigo == QLatin1String(clase.codigo)) return &clase;
    return nullptr;
}

QString CodigoTexto(const Consulta& fila, const char* alias)
{
    return fila.EsNulo(alias) ? QString() : fila.Texto(alias);
}

// The position of each row here is the number that GuardarRepresentanteModificacion uses as a
// literal: 5, 8 and 9 are saved by their code, 10 and 11 by their text. Moving a row means
// renumbering there.
FilasModificacion FilasRepresentante(const Consulta& fila)
{
    return {
        FilaTexto(QStringLiteral("Nombres:"), fila.Texto("Nom"), "RegistrarTexto"),
        FilaTexto(QStringLiteral("Apellido Paterno:"), fila.Texto("Ape"), "RegistrarTexto"),
        FilaTexto(QStringLiteral("Apellido Materno:"), fila.Texto("Apm"), "RegistrarTexto"),
        FilaTexto(QStringLiteral("Documento de Identidad:"), fila.Texto("Ide"), "RegistrarNumeros"),
        FilaLista(QStringLiteral("Expedido en:"), CodigoTexto(fila, "Cod"), fila.Texto("Sgs"), "CargarComboExpedicion"),
        FilaTexto(QStringLiteral("Teléfono/Celular:"), fila.Texto("Cel"), "RegistrarNumeros"),
        FilaTexto(QStringLiteral("Correo Electrónico:"), fila.Texto("Cor"), "RegistrarCorreo"),
        FilaLista(QStringLiteral("Profesión:"), CodigoTexto(fila, "Pri"), fila.Texto("Prf"), "CargarComboProfesiones"),
        FilaLista(QStringLiteral("Cargo:"), CodigoTexto(fila, "Cai"), fila.Texto("Car"), "CargarComboCargos"),
        FilaDatos(QStringLiteral("Los datos del representante están:"), fila.Entero("Sts")),
        FilaEstado(QStringLiteral("El registro del representante está:"), fila.Entero("Act")),
    };
}

// Seven rows for either class; the labels of the last two come from the class.
// GuardarContactoModificacion reads them back as rows 1 to 7.
FilasModificacion FilasContacto(const ClaseContacto& clase, const Consulta& fila)
{
    return {
        FilaTexto(QStringLiteral("Nombre:"), fila.Texto("Nom"), "RegistrarTexto"),
        FilaTexto(QStringLiteral("Dirección:"), fila.Texto("Dcc"), "RegistrarTextoSignos"),
        FilaTexto(QStringLiteral("Teléfono:"), fila.Texto("Tel"), "RegistrarNumeros"),
        FilaTexto(QStringLiteral("Teléfono Fax:"), fila.Texto("Fax"), "RegistrarNumeros"),
        FilaTexto(QStringLiteral("Correo Electrónico:"), fila.Texto("Cor"), "RegistrarCorreo"),
        FilaDatos(QString::fromUtf8(clase.datos), fila.Entero("Sts")),
        FilaEstado(QString::fromUtf8(clase.activo), fila.Entero("Act")),
    };
}

FilasModificacion FilasPrograma(const Consulta& fila)
{
    return {
        FilaTexto(QStringLiteral("Nombre:"), fila.Texto("Nom"), "RegistrarTexto"),
        FilaTexto(QStringLiteral("Siglas:"), fila.Texto("Sgs"), "RegistrarTexto"),
        FilaEstado(QStringLiteral("El registro del programa de salud está:"), fila.Entero("Act")),
    };
}

// The first row joins code, name, form and concentration with commas so the user sees which supply
// it is. It has no component, is marked as not editable and is not written on saving, but it does
// take up row number 1.
FilasModificacion FilasSuministro(const Consulta& fila)
{
    const QString descripcion =
        QStringList{fila.Texto("Cod"), fila.Texto("Nom"), fila.Texto("Fof"), fila.Texto("Con")}.join(
            QStringLiteral(", "));
    return {
        {QStringLiteral("Suministro:"), QStringLiteral("0"), descripcion, Componente::Ninguno, QString(), false},
        FilaTexto(QStringLiteral("Costo:"), fila.Texto("Cos"), "RegistrarCosto"),
        FilaTexto(QStringLiteral("Saldo Mínimo:"), fila.Texto("Sal"), "RegistrarNumeros"),
        FilaTexto(QStringLiteral("Distribución Máxima:"), fila.Texto("Dis"), "RegistrarNumeros"),
    };
}

FilasModificacion FilasLote(const Consulta& fila)
{
    // The date travels as text within the row: ISO in the base, FechaTexto's form on screen, and
    // GuardarLoteModificacion reads it back with FechaDeTexto. One that cannot be read is shown
    // empty.
    const QDate vencimiento = FechaDeIso(fila.Texto("Vto"));
    return {
        FilaTexto(QStringLiteral("Nº de Lote:"), fila.Texto("Nro"), "RegistrarLote"),
        {QStringLiteral("Fecha de Vencimiento:"), QStringLiteral("0"),
         vencimiento.isValid() ? FechaTexto(vencimiento) : QString(), Componente::Fecha, QStringLiteral("0"), true},
        FilaTexto(QStringLiteral("Costo:"), fila.Texto("Cos"), "RegistrarCosto"),
        FilaSiNo(QStringLiteral("Genérico:"), fila.Entero("Gen")),
        FilaSiNo(QStringLiteral("Nacional:"), fila.Entero("Nac")),
    };
}

// Un número que no cabe no llega aquí (se rechaza al escribir la fila); vacío queda nulo.
QVariant EnteroCampo(const QString& texto) { return texto.isEmpty() ? QVariant() : QVariant(texto.toLongLong()); }

// The literals are the positions of FilasRepresentante. The order of the values is that of the
// UPDATE, with both codes before the two states and the identifier at the end.
void GuardarRepresentanteModificacion(BaseDatos& bd, qint64 id, const FilasModificacion& f)
{
    bd.Ejecutar(kSqlModGuardarRepresentante,
                {TextoColumna(FilaDe(f, 1).valor, 50), TextoColumna(FilaDe(f, 2).valor, 50),
                 TextoColumna(FilaDe(f, 3).valor, 50), TextoColumna(FilaDe(f, 4).valor, 20),
                 CodigoCampo(FilaDe(f, 5).nroTxt), TextoColumna(FilaDe(f, 6).valor, 20),
                 TextoColumna(FilaDe(f, 7).valor, 50), CodigoCampo(FilaDe(f, 8).nroTxt),
                 CodigoCampo(FilaDe(f, 9).nroTxt), ValorDatos(FilaDe(f, 10)), ValorEstado(FilaDe(f, 11)), id});
}

// The class supplies the statement, and the values are the same for suppliers and receptors; a
// column that belongs to just one of them would not fit this function.
void GuardarContactoModificacion(BaseDatos& bd, const ClaseContacto& clase, qint64 id, const FilasModificacion& f)
{
    bd.Ejecutar(clase.guardar,
                {TextoColumna(FilaDe(f, 1).valor, 100), TextoColumna(FilaDe(f, 2).valor, 100),
                 TextoColumna(FilaDe(f, 3).valor, 20), TextoColumna(FilaDe(f, 4).valor, 200),
                 TextoColumna(FilaDe(f, 5).valor, 50), ValorDatos(FilaDe(f, 6)), ValorEstado(FilaDe(f, 7)), id});
}

// Inactivar borra los IMMA por programa de todos sus meses, también si ya estaba inactivo.
bool GuardarProgramaModificacion(BaseDatos& bd, qint64 id, const FilasModificacion& f)
{
    const int activo = ValorEstado(FilaDe(f, kFilaPrgActivo));
    // A program that still has a balance cannot be made inactive. The check comes before the
    // UPDATE, and the false returned reaches the user as ConSaldo.
    if (activo == 0 && TieneSaldoPrograma(bd, int(id))) return false;
    bd.Ejecutar(kSqlModGuardarPrograma,
                {TextoColumna(FilaDe(f, 1).valor, 200), TextoColumna(FilaDe(f, 2).valor, 15), activo, id});
    if (activo == 0) {
        EliminarIMMAPDetalle(bd, int(id));
        EliminarIMMAPPrograma(bd, int(id));
    }
    return true;
}

void GuardarLoteModificacion(BaseDatos& bd, qint64 id, const FilasModificacion& f)
{
    // An empty or unreadable date is stored as null, and SentenciaListaLotes then gives that lot a
    // null expiry, since joining the pieces of a null date gives null.
    const QDate vencimiento = FechaDeTexto(FilaDe(f, kFilaLotVencimiento).valor);
    bd.Ejecutar(kSqlModGuardarLote,
                {TextoColumna(FilaDe(f, 1).valor, 20), vencimiento.isValid() ? QVariant(vencimiento) : QVariant(),
                 TextoColumna(FilaDe(f, kFilaLotCosto).valor, 20), ValorSiNo(FilaDe(f, 4)), ValorSiNo(FilaDe(f, 5)),
                 id});
}

}  // namespace

// Tells whether a code is one of the six classes. It matters before saving, because
// GuardarRegistroModificacion treats as a lot whatever code its other branches do not take.
bool EsClaseRegistro(const QString& codigo)
{
    for (const char* clase :
         {kModRepresentantes, kModProveedores, kModReceptores, kModProgramas, kModSuministros, kModLotes})
        if (codigo == QLatin1String(clase)) return true;
    return false;
}

// nullopt covers two cases, a code that is not a class and an identifier without a record; the
// caller cannot tell one from the other.
std::optional<FilasModificacion> CargarRegistroModificacion(const QString& codigo, qint64 id)
{
    const ClaseContacto* contacto = ContactoDeCodigo(codigo);
    // The statement and the function that builds the rows have to be chosen by the same code: each
    // builder asks for the aliases of its own query.
    const char* sql = contacto                                      ? contacto->cargar
                      : codigo == QLatin1String(kModRepresentantes) ? kSqlModCargarRepresentante
                      : codigo == QLatin1String(kModProgramas)      ? kSqlModCargarPrograma
                      : codigo == QLatin1String(kModSuministros)    ? kSqlModCargarSuministro
                      : codigo == QLatin1String(kModLotes)          ? kSqlModCargarLote
                                                                    : nullptr;
    if (!sql) return std::nullopt;
    Consulta fila(ConexionActual(), sql, {id});
    if (!fila.Siguiente()) return std::nullopt;
    if (contacto) return FilasContacto(*contacto, fila);
    if (codigo == QLatin1String(kModRepresentantes)) return FilasRepresentante(fila);
    if (codigo == QLatin1String(kModProgramas)) return FilasPrograma(fila);
    if (codigo == QLatin1String(kModSuministros)) return FilasSuministro(fila);
    // Only lots can reach this point, as an unknown code already left without a statement.
    return FilasLote(fila);
}

// Each branch writes its class and sets the name for the record of changes; recording and
// confirming are common to all of them and come afterwards.
ResultadoModificacion GuardarRegistroModificacion(const QString& codigo, qint64 id, const FilasModificacion& filas)
{
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    QString registro;
    if (const ClaseContacto* contacto = ContactoDeCodigo(codigo)) {
        GuardarContactoModificacion(bd, *contacto, id, filas);
        registro = QString::fromUtf8(contacto->registro);
    } else if (codigo == QLatin1String(kModRepresentantes)) {
        GuardarRepresentanteModificacion(bd, id, filas);
        registro = QStringLiteral("Representantes");
    } else if (codigo == QLatin1String(kModProgramas)) {
        // Leaves before RegistrarCambio and Confirmar, so a refused program leaves neither data
        // nor a record of the change.
        if (!GuardarProgramaModificacion(bd, id, filas)) return ResultadoModificacion::ConSaldo;
        registro = QStringLiteral("Programas de Salud");
    } else if (codigo == QLatin1String(kModSuministros)) {
        // The cost is stored as text cut to 20 characters, while the balance and the distribution
        // go as integers, or null when the row is empty. EnteroCampo does not check the number, it
        // relies on what the row accepted.
        bd.Ejecutar(kSqlModGuardarSuministro, {TextoColumna(FilaDe(filas, kFilaSumCosto).valor, 20),
                                               EnteroCampo(FilaDe(filas, kFilaSumSaldo).valor),
                                               EnteroCampo(FilaDe(filas, kFilaSumDistribucion).valor), id});
        registro = QStringLiteral("Suministros");
    } else {
        GuardarLoteModificacion(bd, id, filas);
        registro = QStringLiteral("Lotes");
    }
    RegistrarCambio(registro, int(id));
    transaccion.Confirmar();
    return ResultadoModificacion::Guardado;
}

// Accepts from 0 to 2147483647. "2147483648" can be read as a 64-bit number but is refused by the
// limit, "-1" by its sign, and an empty text because it is not a number; a caller that allows an
// empty row, which EnteroCampo stores as null, has to admit it separately.
bool EnteroModificacionValido(const QString& texto)
{
    bool numero = false;
    const qlonglong valor = texto.toLongLong(&numero);
    return numero && valor >= 0 && valor <= std::numeric_limits<qint32>::max();
}
