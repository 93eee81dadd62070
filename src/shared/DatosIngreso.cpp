#include "shared/DatosIngreso.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Consultas.h"
#include "shared/Fechas.h"
#include "shared/Mensajes.h"
#include "shared/Programa.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"

#include <QStringList>

namespace {

const char* const kSinRedesSalud =
    "El Sistema QUMA no tiene la actualización de redes de salud.\n\n"
    "Vea actualizaciones en:\n"
    "Administración > Acerca del Sistema QUMA o presione (F11).";

// La fila administrativa es una sola; quien la cambia cambia la primera y nunca agrega otra.
constexpr const char* kPrimeraFilaAdministrativa = "(SELECT rowid FROM TblAdministrativos ORDER BY rowid LIMIT 1)";

QString Unir(const QString& a, const QString& b, const QString& c)
{
    return a + QLatin1Char(' ') + b + QLatin1Char(' ') + c;
}

// Los nombres que hay, separados por un blanco: sin responsable, vacío.
QString UnirNombres(const QString& a, const QString& b, const QString& c)
{
    QStringList partes{a, b, c};
    partes.removeAll(QString());
    return partes.join(QLatin1Char(' '));
}

// La hora del último uso se guarda "hh:mm:ss"; una guardada con su fecha delante también se lee.
QString HoraGuardada(const QString& texto)
{
    const qsizetype espacio = texto.indexOf(QLatin1Char(' '));
    return espacio >= 0 ? texto.mid(espacio + 1) : texto;
}

// Las bases anteriores pueden no tener algunas columnas (las de versión, las de los
// programas). La tabla y la columna son siempre nombres fijos del código.
enum class Columna { Existe, NoExiste, SinTabla };
Columna BuscarColumna(const char* tabla, const char* columna)
{
    BaseDatos& bd = ConexionActual();
    if (!bd.ExisteTabla(QLatin1String(tabla))) return Columna::SinTabla;
    return bd.TieneColumna(QLatin1String(tabla), QLatin1String(columna)) ? Columna::Existe : Columna::NoExiste;
}

void ActualizarAdministrativo(const char* columna, const QVariant& valor)
{
    // En su transacción (dentro de la de una actualización, un punto de guardado).
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    bd.Ejecutar(std::string("UPDATE TblAdministrativos SET ") + columna +
                    " = ? WHERE rowid = " + kPrimeraFilaAdministrativa,
                {valor});
    transaccion.Confirmar();
}

}  // namespace

void CargarDatosAdministrativos()
{
    static const char* const sql =
        "SELECT a.AdmCod AS Cod, a.AdmTip AS Tip, a.AdmPai AS Pai, b.DepNom AS Dep, a.AdmRed AS Red, "
        "a.AdmMun AS Mun, a.AdmCla AS Cla, a.AdmIns AS Ins, a.AdmDir AS Dcn, a.AdmTel AS Tel, "
        "a.AdmNiv AS Niv, a.AdmMax AS NMa, a.AdmMin AS NMi, a.AdmUlt AS Ult, a.AdmHra AS Hra, "
        "c.ResNom AS Nom, c.ResApe AS Ape, c.ResApm AS ApM, a.AdmCt1 AS Ct1, a.AdmCt2 AS Ct2, "
        "a.AdmCt3 AS Ct3, a.AdmCt4 AS Ct4, a.AdmCt5 AS Ct5 "
        "FROM TblAdministrativos AS a "
        "LEFT JOIN TblDepartamentos AS b ON b.DepCod = a.DepCod "
        "LEFT JOIN TblResponsables AS c ON c.ResId = a.ResId "
        "ORDER BY a.rowid LIMIT 1";
    // Hasta el primer registro de los datos administrativos la institución no tiene
    // departamento ni responsable: sus valores se cargan igual (el nivel de
    // consolidación, sobre todo) y los nombres quedan vacíos.
    Consulta fila(ConexionActual(), sql);
    const bool hayFila = fila.Siguiente();
    if (!hayFila || !ExisteRegistro("SELECT a.DepCod FROM TblDepartamentos AS a LIMIT 1"))
        MostrarAdvertencia(QString::fromUtf8(kSinRedesSalud));
    if (!hayFila) {
        FechaUltimoIngreso = QDate(2000, 1, 1);
        return;
    }
    CodigoInstitucion = fila.Texto("Cod");
    TipoManejoInformacion = fila.Entero("Tip");
    PaisInstitucion = fila.Texto("Pai");
    DepartamentoInstitucion = fila.Texto("Dep");
    RedInstitucion = fila.Texto("Red");
    MunicipioInstitucion = fila.Texto("Mun");
    ClaseInstitucion = fila.Texto("Cla");
    NombreInstitucion = fila.Texto("Ins");
    DireccionInstitucion = fila.Texto("Dcn");
    TelefonoInstitucion = fila.Texto("Tel");
    NivelConsolidacion = fila.Entero("Niv");
    // Los niveles quedan como están guardados, aunque estén vacíos.
    NivelMaximo = fila.Texto("NMa");
    NivelMinimo = fila.Texto("NMi");
    FechaUltimoIngreso = fila.Fecha("Ult");
    HoraUltimoIngreso = HoraGuardada(fila.Texto("Hra"));
    NombreResponsable = UnirNombres(fila.Texto("Nom"), fila.Texto("Ape"), fila.Texto("ApM"));
    for (int i = 1; i <= 5; ++i) OpcionesConfiguracion[i] = fila.Entero(("Ct" + std::to_string(i)).c_str());
}

namespace {
constexpr const char* kPersonaUsuario =
    "SELECT a.DsrId AS Id, a.DsrNom AS Nom, a.DsrApe AS Ape, a.DsrApm AS Apm, a.DsrSts AS Sts "
    "FROM TblDispensadores AS a, TblUsuarios AS b "
    "WHERE a.DsrId = b.DsrId AND b.UsuId = ? "
    "ORDER BY b.rowid, a.rowid LIMIT 1";
}  // namespace

void CargarDispensador()
{
    Consulta persona(ConexionActual(), kPersonaUsuario, {UsuarioActual});
    if (!persona.Siguiente()) return;
    IdSeleccionado = persona.Entero("Id");
    NombreDispensador = Unir(persona.Texto("Nom"), persona.Texto("Ape"), persona.Texto("Apm"));
    EstadoDispensador = persona.Entero("Sts");
}

QString LeerNombreDispensador(bool conexionPropia)
{
    AbrirConexionPropia(conexionPropia);
    Consulta persona(ConexionActual(), kPersonaUsuario, {UsuarioActual});
    return persona.Siguiente() ? persona.Texto("Nom") : QString();
}

void RecargarUsuario()
{
    Consulta cuenta(ConexionActual(),
                    "SELECT a.UsuId AS Id, a.UsuBus AS Bus, a.UsuVe1 AS Ve1, a.UsuVe2 AS Ve2, a.UsuVe3 AS Ve3, "
                    "a.UsuVe4 AS Ve4, a.UsuVe5 AS Ve5, a.UsuVe6 AS Ve6 "
                    "FROM TblUsuarios AS a WHERE a.UsuId = ? ORDER BY a.rowid LIMIT 1",
                    {UsuarioActual});
    if (!cuenta.Siguiente()) return;
    UsuarioActual = cuenta.Entero("Id");
    BusquedaUsuario = cuenta.Entero("Bus");
    VentanaFavorita1 = cuenta.Texto("Ve1");
    VentanaFavorita2 = cuenta.Texto("Ve2");
    VentanaFavorita3 = cuenta.Texto("Ve3");
    VentanaFavorita4 = cuenta.Texto("Ve4");
    VentanaFavorita5 = cuenta.Texto("Ve5");
    VentanaFavorita6 = cuenta.Texto("Ve6");
}

int CargarGestionArchivo()
{
    Consulta gestion(ConexionActual(), "SELECT a.GesNro AS Nro FROM TblGestion AS a ORDER BY a.GesId DESC LIMIT 1");
    return gestion.Siguiente() ? gestion.Entero("Nro") : Hoy().year();
}

void CargarGestion() { GestionActual = CargarGestionArchivo(); }

int UltimaGestion() { return ConsultarId("SELECT a.GesId AS Id FROM TblGestion AS a ORDER BY 1 DESC LIMIT 1"); }

void CargarNombresFuentes()
{
    Consulta fuentes(ConexionActual(),
                     "SELECT a.FinNom AS Fin FROM TblFinanciamiento AS a WHERE a.FinId > 0 ORDER BY a.FinId LIMIT 3");
    // Una fuente que no está guardada conserva su letra.
    QStringList nombres{QStringLiteral("S"), QStringLiteral("P"), QStringLiteral("V")};
    for (int i = 0; i < 3 && fuentes.Siguiente(); ++i) nombres[i] = fuentes.Texto("Fin");
    NombreFuenteS = nombres[0];
    NombreFuenteP = nombres[1];
    NombreFuenteV = nombres[2];
}

void CargarVersionBaseDatos()
{
    switch (BuscarColumna("TblAdministrativos", "AdmVer")) {
    case Columna::NoExiste: VersionBaseDatos = 0; return;
    case Columna::SinTabla: return;
    case Columna::Existe: break;
    }
    Consulta version(ConexionActual(), "SELECT a.AdmVer AS Ver FROM TblAdministrativos AS a ORDER BY a.rowid LIMIT 1");
    if (version.Siguiente()) VersionBaseDatos = version.Entero("Ver");
}

void CargarVersionSistema()
{
    switch (BuscarColumna("TblAdministrativos", "AdmVSi")) {
    case Columna::NoExiste:
        ExisteVersionSistema = false;
        VersionSistema = QStringLiteral("0");
        return;
    case Columna::SinTabla: return;
    case Columna::Existe: break;
    }
    ExisteVersionSistema = true;
    Consulta version(ConexionActual(), "SELECT a.AdmVSi AS VSi FROM TblAdministrativos AS a ORDER BY a.rowid LIMIT 1");
    if (version.Siguiente()) VersionSistema = version.Texto("VSi");
}

int LeerVersionBaseDatos()
{
    // Una versión que no es un entero exacto (1.9, 2^32 + 12) es la de un archivo dañado.
    return EnteroExacto(
               ConexionActual().Valor("SELECT a.AdmVer AS Ver FROM TblAdministrativos AS a ORDER BY a.rowid LIMIT 1"))
        .value_or(0);
}

void GuardarVersionSistema(const QString& version)
{
    ActualizarAdministrativo("AdmVSi", version);
    VersionSistema = version;
}

void GuardarVersionBaseDatos(int version)
{
    ActualizarAdministrativo("AdmVer", version);
    VersionBaseDatos = version;
}

void GuardarUltimoIngreso()
{
    // Un archivo abierto sólo para lectura (etapa 16) no lleva marca de uso.
    if (ConexionActual().SoloLectura()) return;
    const QDateTime ahora = Ahora();
    // La marca de uso no depende de la etapa: también se escribe al ingresar, antes de leerla.
    const PermisoEscrituraSinEtapa permiso(ConexionActual(), EscrituraSinEtapa::UltimoIngreso);
    ConexionActual().Ejecutar(std::string("UPDATE TblAdministrativos SET AdmUlt = ?, AdmHra = ? WHERE rowid = ") +
                                  kPrimeraFilaAdministrativa,
                              {ahora.date(), HoraTexto(ahora.time())});
}

QString UltimoIngresoTexto()
{
    Consulta ultimo(ConexionActual(),
                    "SELECT a.AdmUlt AS Ult, a.AdmHra AS Hra FROM TblAdministrativos AS a ORDER BY a.rowid LIMIT 1");
    if (!ultimo.Siguiente()) return QString();
    return FechaTexto(ultimo.Fecha("Ult")) + QStringLiteral(" a horas: ") + HoraGuardada(ultimo.Texto("Hra"));
}

void GuardarBusquedaUsuario(int valor)
{
    constexpr const char* kSqlGuardarBusquedaUsuario =
        "UPDATE TblUsuarios SET UsuBus = ? WHERE rowid = "
        "(SELECT rowid FROM TblUsuarios WHERE UsuId = ? ORDER BY rowid LIMIT 1)";
    // En la etapa 16 la preferencia del usuario va a la base principal, que sí se escribe.
    if (!ModoSoloLectura()) {
        // Una preferencia del usuario, no un dato de la gestión: no depende de la etapa.
        const PermisoEscrituraSinEtapa permiso(ConexionActual(), EscrituraSinEtapa::PreferenciaUsuario);
        ConexionActual().Ejecutar(kSqlGuardarBusquedaUsuario, {valor, UsuarioActual});
    } else
        BaseDatos::Abrir(RutaBaseDatos(), Configuracion::ClaveBaseDatos())
            ->Ejecutar(kSqlGuardarBusquedaUsuario, {valor, UsuarioActual});
    BusquedaUsuario = valor;
}

void CargarVisibilidadPrestacionesP()
{
    // Una base de la versión 10 aún no tiene ni el tipo ni el estado de los programas.
    if (BuscarColumna("TblProgramas", "PrgTip") != Columna::Existe ||
        BuscarColumna("TblProgramas", "PrgAct") != Columna::Existe) {
        PrestacionesPVisibles = false;
        return;
    }
    PrestacionesPVisibles =
        ExisteRegistro("SELECT a.PrgId AS Id FROM TblProgramas AS a WHERE a.PrgAct = 1 AND a.PrgTip = 3 LIMIT 1");
}

bool FaltanActualizaciones(bool conexionPropia)
{
    // Un mismo día guardado con o sin hora no cuenta como distinto.
    return ExisteRegistro(
        "SELECT a.ActId FROM TblActualizaciones AS a "
        "WHERE datetime(a.ActFch) <> datetime(a.ActAct) LIMIT 1",
        {}, conexionPropia);
}

void AvisarFaltanActualizaciones(bool conexionPropia)
{
    if (FaltanActualizaciones(conexionPropia))
        MostrarAdvertencia(
            QStringLiteral("¡El Sistema QUMA no tiene las actualizaciones necesarias para su "
                           "correcto funcionamiento!\n\nVea actualizaciones en:\nAdministración > "
                           "Acerca del Sistema QUMA o presione (F11)."));
}
