#include "admin/Modificaciones.h"

#include "setup/Puntos.h"
#include "setup/Usuarios.h"
#include "shared/BaseDatos.h"
#include "shared/Claves.h"
#include "shared/Conexion.h"
#include "shared/Consultas.h"
#include "shared/DatosIngreso.h"
#include "shared/Modificaciones.h"

namespace {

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

const char* const kSqlModGuardarPersona =
    "UPDATE TblDispensadores SET DsrNom = ?, DsrApe = ?, DsrApm = ?, DsrIde = ?, DepCod = ?, DsrCel = ?, "
    "DsrCor = ?, PrfId = ?, CarId = ? WHERE DsrId = ?";
const char* const kSqlModGuardarCuenta =
    "UPDATE TblUsuarios SET UsuNom = ?, UsuBus = ?, UsuVe1 = ?, UsuVe2 = ?, UsuVe3 = ?, UsuVe4 = ?, UsuVe5 = ?, "
    "UsuVe6 = ?, UsuAct = ? WHERE UsuId = ?";
const char* const kSqlModNombreCuenta = "SELECT a.UsuNom AS Usu FROM TblUsuarios AS a WHERE a.UsuId = ?";
const char* const kSqlModOtrasActivas =
    "SELECT count(*) AS Nro FROM TblUsuarios AS a WHERE a.UsuAct = 1 AND a.UsuId <> ?";

const char* const kSqlModCargarPunto =
    "SELECT a.PunCod AS Cod, a.PunCla AS Cla, a.PunNom AS Nom, a.PunTno AS Tno, a.PunNiv AS Niv, a.PunEnv AS Env, "
    "a.PunMax AS NMa, a.PunMin AS NMi, a.PunAct AS Act FROM TblPuntos AS a WHERE a.PunId = ?";
const char* const kSqlModGuardarPunto =
    "UPDATE TblPuntos SET PunCod = ?, PunCla = ?, PunNom = ?, PunTip = ?, PunTno = ?, PunNiv = ?, PunEnv = ?, "
    "PunMax = ?, PunMin = ?, PunAct = ? WHERE PunId = ?";

FilaModificacion FilaTexto(const QString& rotulo, const QString& valor, const char* palabra)
{
    return {rotulo, QStringLiteral("0"), valor, Componente::Texto, QString::fromLatin1(palabra), true};
}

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

int ValorEstado(const FilaModificacion& fila) { return fila.valor == kTextoActivo ? 1 : 0; }

const FilaModificacion& FilaDe(const FilasModificacion& filas, int numero) { return filas.at(size_t(numero - 1)); }

// Un texto más largo que su columna se corta al guardar; un código vacío queda nulo.
QVariant TextoColumna(const QString& texto, int largo) { return texto.left(largo); }
QVariant CodigoCampo(const QString& codigo) { return codigo.isEmpty() ? QVariant() : QVariant(codigo); }

void RegistrarCambio(const QString& registro, int numero)
{
    RegistrarModificacion(SiguienteModificacion(), registro, QStringLiteral("Modificación"), numero);
    GuardarUltimoIngreso();
}

}  // namespace

QString TextoComponente(Componente componente) { return kComponentesModificacion.at(int(componente)); }

Componente LeerComponente(const QString& texto)
{
    const qsizetype posicion = kComponentesModificacion.indexOf(texto);
    return posicion > 0 ? Componente(posicion) : Componente::Ninguno;
}

std::optional<QStringList> ListaFijaModificacion(const QString& palabra, int nivel)
{
    if (palabra == QLatin1String("CargarComboEstado"))
        return QStringList{QStringLiteral("INCOMPLETOS"), QStringLiteral("COMPLETOS")};
    if (palabra == QLatin1String("CargarComboActividad")) return QStringList{kTextoInactivo, kTextoActivo};
    if (palabra == QLatin1String("CargarComboSiNo")) return QStringList{QStringLiteral("SI"), QStringLiteral("NO")};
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
    Consulta fila(ConexionActual(), kSqlModCargarCuenta, {cuenta});
    if (!fila.Siguiente()) return std::nullopt;
    CuentaCargada cargada;
    if (!fila.EsNulo("Dsr")) cargada.persona = fila.Entero("Dsr");
    cargada.usuario = fila.Texto("Usu");
    const auto codigo = [&fila](const char* alias) {
        return fila.EsNulo(alias) ? QString() : QString::number(fila.Entero(alias));
    };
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
    f.push_back(FilaTexto(QStringLiteral("Usuario:"), cargada.usuario, "RegistrarTexto"));
    // Ninguna contraseña sale de la base: la actual se muestra con la máscara fija.
    f.push_back(
        FilaTexto(QStringLiteral("Contraseña actual:"), QString::fromLatin1(kMascaraClave), "RegistrarTextoNumeros"));
    f.push_back(FilaTexto(QStringLiteral("Contraseña nueva:"), QString(), "RegistrarTextoNumeros"));
    f.push_back(FilaTexto(QStringLiteral("Confirmar Contraseña nueva:"), QString(), "RegistrarTextoNumeros"));
    f[kFilaUsuClaveNueva - 1].nroTxt.clear();
    f[kFilaUsuClaveConfirmacion - 1].nroTxt.clear();
    f.push_back(FilaEstado(QStringLiteral("Busqueda Automática:"), fila.Entero("Bus")));
    // Las teclas que abren los favoritos en la ventana principal: F2 a F7.
    const char* const favoritos[] = {"Ve1", "Ve2", "Ve3", "Ve4", "Ve5", "Ve6"};
    for (int i = 0; i < 6; ++i) {
        const QString guardado = fila.Texto(favoritos[i]);
        f.push_back(FilaLista(QStringLiteral("Acceso directo (F%1):").arg(i + 2), guardado, rutaVentana(guardado),
                              "CargarComboVentana"));
    }
    f.push_back(FilaEstado(QStringLiteral("El registro del usuario está:"), fila.Entero("Act")));
    return cargada;
}

ResultadoModificacion GuardarCuenta(const CambioCuenta& cambio)
{
    BaseDatos& bd = ConexionActual();
    const FilasModificacion& f = cambio.cargada.filas;
    Transaccion transaccion(bd);
    // El nombre se compara con el guardado ahora, no con el cargado: otra cuenta pudo tomarlo.
    const QString nombre = FilaDe(f, kFilaUsuNombre).valor.left(10);
    const QString nombreGuardado = bd.Valor(kSqlModNombreCuenta, {cambio.cuenta}).toString();
    if (nombre.compare(nombreGuardado, Qt::CaseInsensitive) != 0 && ExisteNombreUsuario(nombre))
        return ResultadoModificacion::NombreTomado;
    const int activo = ValorEstado(FilaDe(f, kFilaUsuActivo));
    if (activo == 0 && ConsultarNro(kSqlModOtrasActivas, {cambio.cuenta}) == 0)
        return ResultadoModificacion::UltimoActivo;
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
    QVariantList cuenta = {nombre, ValorEstado(FilaDe(f, kFilaUsuBusqueda))};
    for (int numero = kFilaUsuFavorita1; numero <= kFilaUsuFavorita6; ++numero)
        cuenta << TextoColumna(FilaDe(f, numero).nroTxt, 20);
    cuenta << activo << cambio.cuenta;
    bd.Ejecutar(kSqlModGuardarCuenta, cuenta);
    if (!cambio.claveNueva.isEmpty()) GuardarClave(bd, cambio.cuenta, cambio.claveNueva);
    RegistrarCambio(QStringLiteral("Usuarios"), cambio.cuenta);
    transaccion.Confirmar();
    return ResultadoModificacion::Guardado;
}

// ---------------------------------------------------------------- punto de información

std::optional<PuntoCargado> CargarPuntoModificacion(int punto)
{
    Consulta fila(ConexionActual(), kSqlModCargarPunto, {punto});
    if (!fila.Siguiente()) return std::nullopt;
    PuntoCargado cargado;
    cargado.codigo = fila.Texto("Cod");
    FilasModificacion& f = cargado.filas;
    f.push_back(FilaTexto(QStringLiteral("Código PI:"), cargado.codigo, "RegistrarNumeros"));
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
    const QString codigo = FilaDe(f, kFilaPunCodigo).valor.left(20);
    if (codigo != cambio.codigo && ExisteCodigoPunto(codigo)) return ResultadoModificacion::CodigoTomado;
    const QString tipo = FilaDe(f, kFilaPunTipo).valor;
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
