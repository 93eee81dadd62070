#include "shared/DatosIngreso.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Consultas.h"
#include "shared/Fechas.h"
#include "shared/Mensajes.h"
#include "shared/Programa.h"
#include "shared/ValoresConsulta.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"

#include <QHash>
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
Columna BuscarColumna(BaseDatos& bd, const char* tabla, const char* columna)
{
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

// Una fila leída por el nombre de sus columnas: la que el archivo no tiene queda vacía.
class FilaPorNombre {
public:
    explicit FilaPorNombre(const Consulta& consulta) : consulta_(consulta)
    {
        for (int i = 0; i < consulta.Columnas(); ++i) indices_.insert(consulta.NombreColumna(i).toLower(), i);
    }
    QString Texto(const char* columna) const
    {
        const int i = Indice(columna);
        return i < 0 ? QString() : consulta_.Texto(i);
    }
    int Entero(const char* columna) const
    {
        const int i = Indice(columna);
        return i < 0 ? 0 : consulta_.Entero(i);
    }
    QDate Fecha(const char* columna) const
    {
        const int i = Indice(columna);
        return i < 0 ? QDate() : consulta_.Fecha(i);
    }

private:
    int Indice(const char* columna) const { return indices_.value(QString::fromLatin1(columna).toLower(), -1); }

    const Consulta& consulta_;
    QHash<QString, int> indices_;
};

// La fila administrativa entera, con los nombres de su departamento y de su responsable en
// las columnas que la base tiene (un archivo de la versión 10 no tiene DepCod ni ResApm).
std::string ConsultaAdministrativa(BaseDatos& bd)
{
    const bool conDepartamento = BuscarColumna(bd, "TblAdministrativos", "DepCod") == Columna::Existe &&
                                 bd.ExisteTabla(QStringLiteral("TblDepartamentos"));
    const bool conResponsable = BuscarColumna(bd, "TblAdministrativos", "ResId") == Columna::Existe &&
                                bd.ExisteTabla(QStringLiteral("TblResponsables"));
    std::string sql = "SELECT a.*";
    const auto agregar = [&](bool unida, const char* tabla, const char* letra, const char* columna) {
        if (unida && bd.TieneColumna(QLatin1String(tabla), QLatin1String(columna)))
            sql += std::string(", ") + letra + '.' + columna + " AS " + columna + "Institucion";
    };
    agregar(conDepartamento, "TblDepartamentos", "b", "DepNom");
    for (const char* columna : {"ResNom", "ResApe", "ResApm"}) agregar(conResponsable, "TblResponsables", "c", columna);
    sql += " FROM TblAdministrativos AS a";
    if (conDepartamento) sql += " LEFT JOIN TblDepartamentos AS b ON b.DepCod = a.DepCod";
    if (conResponsable) sql += " LEFT JOIN TblResponsables AS c ON c.ResId = a.ResId";
    return sql + " ORDER BY a.rowid LIMIT 1";
}

}  // namespace

std::optional<DatosInstitucion> LeerDatosAdministrativos(BaseDatos& bd)
{
    if (!bd.ExisteTabla(QStringLiteral("TblAdministrativos"))) return std::nullopt;
    Consulta consulta(bd, ConsultaAdministrativa(bd));
    if (!consulta.Siguiente()) return std::nullopt;
    // Hasta el primer registro de los datos administrativos la institución no tiene
    // departamento ni responsable: sus valores se cargan igual (el nivel de
    // consolidación, sobre todo) y los nombres quedan vacíos.
    const FilaPorNombre fila(consulta);
    DatosInstitucion datos;
    datos.codigo = fila.Texto("AdmCod");
    datos.tipo = fila.Entero("AdmTip");
    datos.pais = fila.Texto("AdmPai");
    datos.departamento = fila.Texto("DepNomInstitucion");
    datos.red = fila.Texto("AdmRed");
    datos.municipio = fila.Texto("AdmMun");
    datos.clase = fila.Texto("AdmCla");
    datos.nombre = fila.Texto("AdmIns");
    datos.direccion = fila.Texto("AdmDir");
    datos.telefono = fila.Texto("AdmTel");
    datos.nivel = fila.Entero("AdmNiv");
    // Los niveles quedan como están guardados, aunque estén vacíos.
    datos.nivelMaximo = fila.Texto("AdmMax");
    datos.nivelMinimo = fila.Texto("AdmMin");
    datos.ultimoIngreso = fila.Fecha("AdmUlt");
    datos.horaUltimoIngreso = HoraGuardada(fila.Texto("AdmHra"));
    datos.responsable =
        UnirNombres(fila.Texto("ResNomInstitucion"), fila.Texto("ResApeInstitucion"), fila.Texto("ResApmInstitucion"));
    const char* const opciones[] = {"AdmCt1", "AdmCt2", "AdmCt3", "AdmCt4", "AdmCt5"};
    for (int i = 1; i <= 5; ++i) datos.opciones[i] = fila.Entero(opciones[i - 1]);
    return datos;
}

bool TieneRedesSalud(BaseDatos& bd)
{
    return Consulta(bd, "SELECT a.DepCod FROM TblDepartamentos AS a LIMIT 1").Siguiente();
}

void FijarDatosAdministrativos(const std::optional<DatosInstitucion>& datos, bool redesSalud)
{
    if (!datos || !redesSalud) MostrarAdvertencia(QString::fromUtf8(kSinRedesSalud));
    if (!datos) {
        FechaUltimoIngreso = QDate(2000, 1, 1);
        return;
    }
    CodigoInstitucion = datos->codigo;
    TipoManejoInformacion = datos->tipo;
    PaisInstitucion = datos->pais;
    DepartamentoInstitucion = datos->departamento;
    RedInstitucion = datos->red;
    MunicipioInstitucion = datos->municipio;
    ClaseInstitucion = datos->clase;
    NombreInstitucion = datos->nombre;
    DireccionInstitucion = datos->direccion;
    TelefonoInstitucion = datos->telefono;
    NivelConsolidacion = datos->nivel;
    NivelMaximo = datos->nivelMaximo;
    NivelMinimo = datos->nivelMinimo;
    FechaUltimoIngreso = datos->ultimoIngreso;
    HoraUltimoIngreso = datos->horaUltimoIngreso;
    NombreResponsable = datos->responsable;
    OpcionesConfiguracion = datos->opciones;
}

void CargarDatosAdministrativos()
{
    BaseDatos& bd = ConexionActual();
    FijarDatosAdministrativos(LeerDatosAdministrativos(bd), TieneRedesSalud(bd));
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

QString LeerNombreDispensador(BaseDatos& bd, int usuario)
{
    Consulta persona(bd, kPersonaUsuario, {usuario});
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

int LeerGestion(BaseDatos& bd)
{
    Consulta gestion(bd, "SELECT a.GesNro AS Nro FROM TblGestion AS a ORDER BY a.GesId DESC LIMIT 1");
    return gestion.Siguiente() ? gestion.Entero("Nro") : Hoy().year();
}

void CargarGestion() { GestionActual = LeerGestion(ConexionActual()); }

int LeerUltimaGestion(BaseDatos& bd)
{
    Consulta gestion(bd, "SELECT a.GesId AS Id FROM TblGestion AS a ORDER BY 1 DESC LIMIT 1");
    return gestion.Siguiente() ? gestion.Entero("Id") : 0;
}

int UltimaGestion() { return IdConsultado = LeerUltimaGestion(ConexionActual()); }

std::array<QString, 3> LeerNombresFuentes(BaseDatos& bd)
{
    Consulta fuentes(bd,
                     "SELECT a.FinNom AS Fin FROM TblFinanciamiento AS a WHERE a.FinId > 0 ORDER BY a.FinId LIMIT 3");
    // Una fuente que no está guardada conserva su letra.
    std::array<QString, 3> nombres{QStringLiteral("S"), QStringLiteral("P"), QStringLiteral("V")};
    for (size_t i = 0; i < nombres.size() && fuentes.Siguiente(); ++i) nombres[i] = fuentes.Texto("Fin");
    return nombres;
}

void CargarNombresFuentes()
{
    const std::array<QString, 3> nombres = LeerNombresFuentes(ConexionActual());
    NombreFuenteS = nombres[0];
    NombreFuenteP = nombres[1];
    NombreFuenteV = nombres[2];
}

std::optional<int> LeerVersionGuardada(BaseDatos& bd)
{
    switch (BuscarColumna(bd, "TblAdministrativos", "AdmVer")) {
    case Columna::NoExiste: return 0;
    case Columna::SinTabla: return std::nullopt;
    case Columna::Existe: break;
    }
    Consulta version(bd, "SELECT a.AdmVer AS Ver FROM TblAdministrativos AS a ORDER BY a.rowid LIMIT 1");
    return version.Siguiente() ? std::optional<int>(version.Entero("Ver")) : std::nullopt;
}

void CargarVersionBaseDatos()
{
    if (const std::optional<int> version = LeerVersionGuardada(ConexionActual())) VersionBaseDatos = *version;
}

VersionSistemaGuardada LeerVersionSistema(BaseDatos& bd)
{
    switch (BuscarColumna(bd, "TblAdministrativos", "AdmVSi")) {
    case Columna::NoExiste: return {false, QStringLiteral("0")};
    case Columna::SinTabla: return {};
    case Columna::Existe: break;
    }
    Consulta version(bd, "SELECT a.AdmVSi AS VSi FROM TblAdministrativos AS a ORDER BY a.rowid LIMIT 1");
    if (!version.Siguiente()) return {true, std::nullopt};
    return {true, version.Texto("VSi")};
}

void FijarVersionSistema(const VersionSistemaGuardada& guardada)
{
    if (guardada.existe) ExisteVersionSistema = *guardada.existe;
    if (guardada.version) VersionSistema = *guardada.version;
}

void CargarVersionSistema() { FijarVersionSistema(LeerVersionSistema(ConexionActual())); }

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
    static const std::string sql = std::string("UPDATE TblAdministrativos SET AdmUlt = ?, AdmHra = ? WHERE rowid = ")
                                       .append(kPrimeraFilaAdministrativa);
    ConexionActual().Ejecutar(sql, {ahora.date(), HoraTexto(ahora.time())});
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

bool LeerVisibilidadPrestacionesP(BaseDatos& bd)
{
    // Una base de la versión 10 aún no tiene ni el tipo ni el estado de los programas.
    if (BuscarColumna(bd, "TblProgramas", "PrgTip") != Columna::Existe ||
        BuscarColumna(bd, "TblProgramas", "PrgAct") != Columna::Existe)
        return false;
    return Consulta(bd, "SELECT a.PrgId AS Id FROM TblProgramas AS a WHERE a.PrgAct = 1 AND a.PrgTip = 3 LIMIT 1")
        .Siguiente();
}

void CargarVisibilidadPrestacionesP() { PrestacionesPVisibles = LeerVisibilidadPrestacionesP(ConexionActual()); }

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
