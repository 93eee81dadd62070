#include "admin/GestionesCerradas.h"

#include "admin/AperturaGestion.h"
#include "database/Esquema.h"
#include "database/EsquemaArchivo.h"
#include "database/Respaldos.h"
#include "shared/BackUp.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/CuentaIngreso.h"
#include "shared/DatosIngreso.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/Programa.h"
#include "shared/Servicios.h"
#include "shared/Temporales.h"
#include "shared/ValoresConexion.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <functional>
#include <system_error>

namespace {

constexpr const char* kSqlGesCerPuntos = "SELECT a.PunId FROM TblPuntos AS a LIMIT 1";
constexpr const char* kSqlGesCerVersion =
    "SELECT a.AdmVer AS Ver FROM TblAdministrativos AS a ORDER BY a.rowid LIMIT 1";
// La institución de la fila que el programa carga: la primera.
constexpr const char* kSqlGesCerInstitucion =
    "SELECT CAST(a.AdmCod AS TEXT) = ? AS Igual FROM TblAdministrativos AS a ORDER BY a.rowid LIMIT 1";
constexpr const char* kSqlGesCerFilasAdministrativas = "SELECT count(*) FROM TblAdministrativos";
constexpr const char* kSqlGesCerCodigo = "SELECT a.AdmCod AS Cod FROM TblAdministrativos AS a ORDER BY a.rowid LIMIT 1";
constexpr const char* kSqlGesCerFilas =
    "SELECT a.GesId AS Id, a.GesNro AS Nro, a.GesDir AS Dir, a.GesFch AS Fch, a.GesAct AS Act, a.GesMee, a.GesMen, "
    "a.GesIne, a.GesInn, a.GesRee, a.GesRen, a.GesPre, a.GesDia, a.GesRes, a.GesRep, a.GesRev, a.GesEnt, a.GesPos, "
    "a.GesNeg, a.GesDis, a.GesPac, a.GesAte FROM TblGestion AS a WHERE a.GesAct = ? ORDER BY a.rowid";
constexpr int kGesCerPrimerContador = 5;
constexpr const char* kSqlGesCerGestion =
    "SELECT a.GesNro FROM TblGestion AS a WHERE a.GesNro = ? AND a.GesAct = 1 LIMIT 1";

RevisionGestion FallaGestion(int numero, const QString& texto, const QString& nombre, bool advertencia = false)
{
    return {numero, texto + QStringLiteral("\n(") + nombre + QStringLiteral(")."), advertencia, 0};
}

RevisionGestion ArchivoNoValido(const QString& nombre)
{
    return FallaGestion(1, QStringLiteral("El archivo no es valido o esta dañado."), nombre);
}

RevisionGestion ArchivoDanado(const QString& nombre)
{
    return FallaGestion(2, QStringLiteral("El archivo que intenta abrir esta dañado."), nombre);
}

// El archivo abre con la clave, está sano, sólo tiene tablas e índices y es de este
// sistema; una vista o un disparador en uno de este sistema es un esquema dañado.
RevisionGestion ComprobarArchivoGestion(const QString& ruta, const QString& nombre)
{
    if (ComprobarArchivoBaseDatos(ruta, {QStringLiteral("TblPuntos")})) return {};
    return TieneObjetosAjenos(ruta) ? ArchivoDanado(nombre) : ArchivoNoValido(nombre);
}

// La versión del archivo; la que no se puede leer (sin tabla, sin fila, no entera) vale 0.
int VersionArchivoGestion(BaseDatos& bd)
{
    try {
        return EnteroExacto(bd.Valor(kSqlGesCerVersion)).value_or(0);
    } catch (const ErrorBaseDatos&) {
        return 0;
    }
}

// Una comprobación cuya consulta falla (falta una tabla o un campo) cuenta como fallida.
bool CumpleComprobacionGestion(const std::function<bool()>& comprobacion)
{
    try {
        return comprobacion();
    } catch (const ErrorBaseDatos&) {
        return false;
    }
}

void MostrarRevisionGestion(const RevisionGestion& revision)
{
    if (revision.advertencia) MostrarAdvertencia(revision.mensaje);
    else MostrarError(revision.mensaje);
}

std::unique_ptr<BaseDatos> AbrirCopiaGestion(const QString& ruta)
{
    return BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos(), BaseDatos::Modo::SoloLectura);
}

bool ExisteRutaGestion(const QString& ruta)
{
    std::error_code error;
    const auto estado = std::filesystem::symlink_status(QFile::encodeName(ruta).toStdString(), error);
    return !error && std::filesystem::exists(estado);
}

// La copia privada del archivo o del Back Up, lista para tomar el lugar del archivo de la
// gestión: comprobada entera y, si era de la versión 10 u 11, actualizada con el permiso
// del usuario. Los rechazos ya se mostraron.
enum class CopiaGestion { NoLista, Lista, Actualizada };

CopiaGestion PrepararCopiaGestion(const QString& origen, const QString& copia, int anio, const QString& nombre)
{
    const QString codigo = CodigoInstitucionGuardado();
    ProgresoEnCurso progreso(QStringLiteral("Comprobando Gestión Cerrada..."), 2);
    RevisionGestion revision =
        CopiarArchivoAjeno(origen, copia) ? ComprobarArchivoGestion(copia, nombre) : ArchivoNoValido(nombre);
    if (revision.Valida()) {
        try {
            auto bd = AbrirCopiaGestion(copia);
            revision = ComprobarIdentidadGestion(*bd, codigo, nombre);
            if (revision.Valida() && revision.version != 10 && revision.version != 11)
                revision = ComprobarContenidoGestion(*bd, anio, nombre);
        } catch (const ErrorBaseDatos&) {
            revision = ArchivoNoValido(nombre);
        }
    }
    progreso.Cerrar();
    if (!revision.Valida()) {
        MostrarRevisionGestion(revision);
        return CopiaGestion::NoLista;
    }
    const int version = revision.version;
    if (version != 10 && version != 11) return CopiaGestion::Lista;

    // Las comprobaciones 4 y 6 leen lo que sólo la actualización crea: primero se
    // actualiza la copia, después se comprueba su contenido.
    if (!Preguntar(QStringLiteral("El archivo seleccionado no corresponde a la versión del Sistema QUMA.\n"
                                  "¿Desea que el Sistema QUMA actualice el archivo de la versión %1 a la %2?")
                       .arg(version)
                       .arg(VersionBaseDatos),
                   "Exc"))
        return CopiaGestion::NoLista;
    if (!ActualizarCopiaAnterior(copia, version)) {
        MostrarError(QStringLiteral("El archivo no se pudo actualizar a la versión %1.\n(%2).")
                         .arg(kVersionEsquema)
                         .arg(nombre));
        return CopiaGestion::NoLista;
    }
    try {
        revision = ComprobarContenidoGestion(*AbrirCopiaGestion(copia), anio, nombre);
    } catch (const ErrorBaseDatos&) {
        revision = ArchivoNoValido(nombre);
    }
    if (!revision.Valida()) {
        MostrarRevisionGestion(revision);
        return CopiaGestion::NoLista;
    }
    return CopiaGestion::Actualizada;
}

void AvisarGestionActualizada()
{
    MostrarInformacion(QStringLiteral("El archivo se actualizó a la versión %1 correctamente.")
                           .arg(VersionPrograma().section('.', 0, 0)));
}

}  // namespace

RevisionGestion ComprobarIdentidadGestion(BaseDatos& bd, const QString& codigoInstitucion, const QString& nombre)
{
    if (!CumpleComprobacionGestion([&] {
            bd.Valor(kSqlGesCerPuntos);
            return true;
        }))
        return ArchivoNoValido(nombre);
    const int version = VersionArchivoGestion(bd);
    if (version != VersionBaseDatos && version <= 0) return ArchivoDanado(nombre);
    // Una versión más nueva que la del programa tampoco: no se sabe qué le falta ni cómo leerla.
    if ((version != VersionBaseDatos && version < 10) || version > kVersionEsquema)
        return FallaGestion(2,
                            QStringLiteral("El archivo que intenta abrir no corresponde a una versión que pueda ser "
                                           "actualizada por el Sistema QUMA."),
                            nombre, true);
    // El esquema de su versión, ni más ni menos: los reportes lo leen entero, y la de la 10 o
    // la 11 se actualiza.
    if (version >= 10 && version <= kVersionEsquema &&
        !CumpleComprobacionGestion([&] { return DiferenciasDeSuVersion(bd, version).isEmpty(); }))
        return ArchivoDanado(nombre);
    // El programa carga una sola fila administrativa: con otra detrás, el archivo no dice de quién es.
    if (!CumpleComprobacionGestion([&] { return bd.Valor(kSqlGesCerFilasAdministrativas).toInt() == 1; }))
        return ArchivoDanado(nombre);
    // Lo que la gestión abierta carga de esa fila tiene que caber en su tipo.
    if (!CumpleComprobacionGestion([&] {
            LeerEnterosAdministrativos(bd);
            return true;
        }))
        return ArchivoDanado(nombre);
    if (!CumpleComprobacionGestion([&] { return bd.Valor(kSqlGesCerInstitucion, {codigoInstitucion}).toInt() == 1; }))
        return FallaGestion(3, QStringLiteral("El archivo no corresponde a esta institución de salud."), nombre);
    RevisionGestion valida;
    valida.version = version;
    return valida;
}

RevisionGestion ComprobarContenidoGestion(BaseDatos& bd, int anio, const QString& nombre)
{
    const QString gestion = QString::number(anio);
    if (!CumpleComprobacionGestion([&] { return bd.Valor(kSqlGesCerGestion, {anio}).isValid(); }))
        return FallaGestion(4, QStringLiteral("El archivo no contiene la gestión ") + gestion + '.', nombre);
    const struct {
        bool (*existe)(BaseDatos&, int);
        const char* reporte;
    } kReportesGestion[] = {{ExisteIMMCDiciembre, "IMMC"},
                            {ExisteRAACDiciembre, "RAAC"},
                            {ExisteCPTCCuartoTrimestre, "CPTC"}};
    int numero = 5;
    for (const auto& reporte : kReportesGestion) {
        if (!CumpleComprobacionGestion([&] { return reporte.existe(bd, anio); }))
            return FallaGestion(numero,
                                QStringLiteral("El archivo no contiene todos los (%1) de la gestión %2.")
                                    .arg(QLatin1String(reporte.reporte), gestion),
                                nombre, true);
        ++numero;
    }
    return {};
}

RevisionGestion RevisarArchivoGestion(const QString& ruta, int anio, const QString& codigoInstitucion,
                                      const QString& nombre)
{
    if (const RevisionGestion sano = ComprobarArchivoGestion(ruta, nombre); !sano.Valida()) return sano;
    try {
        auto bd = AbrirCopiaGestion(ruta);
        RevisionGestion revision = ComprobarIdentidadGestion(*bd, codigoInstitucion, nombre);
        if (!revision.Valida()) return revision;
        const int version = revision.version;
        revision = ComprobarContenidoGestion(*bd, anio, nombre);
        revision.version = version;
        return revision;
    } catch (const ErrorBaseDatos&) {
        return ArchivoNoValido(nombre);
    }
}

QString CodigoInstitucionGuardado()
{
    AbrirBaseDatos();
    return ConexionActual().Valor(kSqlGesCerCodigo).toString();
}

ResultadoGestionCerrada AbrirGestionCerrada(int anio, const QString& direccion)
{
    const QString ruta = RutaArchivoGestion(direccion);
    ArchivoTemporal copia(RutaCopiaPrivada(QStringLiteral("bdQumaGestion")));
    const CopiaGestion lista = PrepararCopiaGestion(ruta, copia.Ruta(), anio, direccion);
    if (lista == CopiaGestion::NoLista) return ResultadoGestionCerrada::NoHecho;
    // Lo que se abre es lo que se comprobó: la copia (actualizada o igual al archivo)
    // reemplaza al archivo de una vez.
    CerrarBaseDatos(ruta);
    if (!PonerEnLugar(copia.Ruta(), ruta)) return ResultadoGestionCerrada::NoHecho;
    copia.Soltar();
    if (lista == CopiaGestion::Actualizada) AvisarGestionActualizada();
    // Sólo ahora el programa pasa a la gestión cerrada, hasta que termine. Si su carga
    // falla, la sesión vuelve a la gestión, la etapa y la base en que estaba.
    const bool abiertaAntes = GestionCerradaAbierta;
    const QString baseAntes = BaseDatosGestion;
    const int gestionAntes = GestionActual, etapaAntes = EtapaActual;
    GestionCerradaAbierta = true;
    BaseDatosGestion = direccion + ';';
    GestionActual = anio;
    EtapaActual = 16;
    try {
        AbrirBaseDatos();
        CargarDatosAdministrativos();
        CargarNombresFuentes();
    } catch (...) {
        GestionCerradaAbierta = abiertaAntes;
        BaseDatosGestion = baseAntes;
        GestionActual = gestionAntes;
        EtapaActual = etapaAntes;
        CerrarBaseDatos(ruta);
        AbrirBaseDatos();
        throw;
    }
    return ResultadoGestionCerrada::Hecho;
}

ResultadoGestionCerrada RecuperarGestionCerrada(int anio, const QString& respaldo)
{
    const QString nombre = QFileInfo(respaldo).fileName();
    const QString destino = RutaArchivoGestion(DireccionGestion(anio));
    ArchivoTemporal copia(RutaCopiaPrivada(QStringLiteral("bdQumaRecuperar")));
    const CopiaGestion lista = PrepararCopiaGestion(respaldo, copia.Ruta(), anio, nombre);
    if (lista == CopiaGestion::NoLista) return ResultadoGestionCerrada::NoHecho;
    // Otro archivo pudo aparecer mientras se comprobaba: nunca se lo reemplaza.
    if (destino.isEmpty() || ExisteRutaGestion(destino)) {
        MostrarError(QStringLiteral("No se recuperó la base de datos de la gestión %1: el archivo \"%2\" ya existe.")
                         .arg(anio)
                         .arg(DireccionGestion(anio)));
        return ResultadoGestionCerrada::NoHecho;
    }
    if (!PonerEnLugar(copia.Ruta(), destino, DestinoNombre::Libre)) return ResultadoGestionCerrada::NoHecho;
    copia.Soltar();
    if (lista == CopiaGestion::Actualizada) AvisarGestionActualizada();
    return ResultadoGestionCerrada::Hecho;
}

ResultadoGestionCerrada EliminarArchivoGestion(int anio)
{
    // Con una gestión cerrada abierta nada se elimina, tampoco su propio archivo.
    if (ModoSoloLectura()) {
        MostrarInformacion(MensajeSoloLectura());
        return ResultadoGestionCerrada::NoHecho;
    }
    const QString ruta = RutaArchivoGestion(DireccionGestion(anio));
    if (ruta.isEmpty() || !ExisteRutaGestion(ruta)) return ResultadoGestionCerrada::Hecho;
    CerrarBaseDatos(ruta);
    QString motivo;
    if (!BorrarEnDisco(ruta, motivo)) {
        MostrarError(
            QStringLiteral("No se pudo eliminar la base de datos de la gestión %1.\n%2").arg(anio).arg(motivo));
        return ResultadoGestionCerrada::NoHecho;
    }
    return ResultadoGestionCerrada::Hecho;
}

std::vector<FilaGestion> CargarGestiones(BaseDatos& bd, int activa)
{
    std::vector<FilaGestion> filas;
    Consulta gestiones(bd, kSqlGesCerFilas, {activa});
    while (gestiones.Siguiente()) {
        FilaGestion fila;
        fila.id = gestiones.Entero("Id");
        fila.numero = gestiones.Entero("Nro");
        fila.direccion = gestiones.Texto("Dir");
        fila.fecha = gestiones.Fecha("Fch");
        fila.activa = gestiones.Entero("Act");
        for (int i = 0; i < kContadoresGestion; ++i) fila.contadores[i] = gestiones.Entero(kGesCerPrimerContador + i);
        filas.push_back(std::move(fila));
    }
    return filas;
}

bool ExisteArchivoGestion(const QString& direccion)
{
    const QString ruta = RutaArchivoGestion(direccion);
    return !ruta.isEmpty() && ExisteRutaGestion(ruta);
}
