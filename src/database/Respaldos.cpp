#include "database/Respaldos.h"

#include "database/ActualizarVersion10.h"
#include "database/ActualizarVersion11.h"
#include "database/ActualizarVersionAnterior.h"
#include "database/AvanceRespaldo.h"
#include "database/Esquema.h"
#include "database/EsquemaArchivo.h"
#include "shared/BackUp.h"
#include "shared/BaseDatos.h"
#include "shared/ColumnasArchivo.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Consultas.h"
#include "shared/DatosIngreso.h"
#include "shared/Errores.h"
#include "shared/EtapaVigente.h"
#include "shared/Etapas.h"
#include "shared/Fechas.h"
#include "shared/Mensajes.h"
#include "shared/Programa.h"
#include "shared/Saldos.h"
#include "shared/Servicios.h"
#include "shared/SesionIngreso.h"
#include "shared/Temporales.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/copias/ArchivosEnEspera.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr const char* kArchivoTrabajo = "bdQumaTem.mdb";
// La copia privada del Back Up que se abre: se comprueba y luego toma el lugar de la base.
constexpr const char* kArchivoAbrir = "bdQumaAbrir.quma-tmp";
// La misma copia ya actualizada, cuando el Back Up es de una versión anterior: espera la
// respuesta del usuario para tomar el lugar de la base restaurada.
constexpr const char* kArchivoActualizado = "bdQumaActualizado.quma-tmp";
bool hayActualizado = false;
constexpr const char* kTituloGuardar = "Guardar Back Up (Sistema QUMA)";
constexpr const char* kRespaldoDanado = "El Back Up que intenta abrir esta dañado";

// Lo que distingue un archivo de este sistema (y de cualquiera de sus versiones).
const QStringList kTablasRespaldo = {QStringLiteral("TblPuntos"), QStringLiteral("TblAdministrativos")};

// La parte del nivel en los nombres: los Back Up del nivel 6 no llevan el código, y un
// nivel sin elegir deja "_SN" o "_"; las copias de seguridad siempre llevan el código.
enum class FormaNivel { Respaldo, RespaldoSN, Seguridad };

QString ParteNivel(FormaNivel forma)
{
    static const char* const kSiglas[] = {"CRU", "MUU", "MUR", "CRR", "SEDES", "SNS"};
    if (NivelConsolidacion >= 1 && NivelConsolidacion <= 5)
        return QStringLiteral("_%1-%2").arg(QLatin1String(kSiglas[NivelConsolidacion - 1]), CodigoInstitucion);
    if (NivelConsolidacion == 6)
        return forma == FormaNivel::Seguridad ? QStringLiteral("_SNS-") + CodigoInstitucion : QStringLiteral("_SNS");
    switch (forma) {
    case FormaNivel::RespaldoSN: return QStringLiteral("_SN");
    case FormaNivel::Respaldo: return QStringLiteral("_");
    case FormaNivel::Seguridad: break;
    }
    return QStringLiteral("_") + CodigoInstitucion;
}

QString Dia(const QDate& fecha) { return fecha.toString(QStringLiteral("yyyy-MM-dd")); }

// La fecha cero del motor de antes (0:00:00 del 30/12/1899) o ninguna.
bool EsFechaCero(const QDate& fecha) { return !fecha.isValid() || fecha == QDate(1899, 12, 30); }

QString EntreParentesis(const QString& nombre, ClaseRespaldo clase)
{
    switch (clase) {
    case ClaseRespaldo::Ordinario: return QStringLiteral("(") + nombre + QStringLiteral(")");
    case ClaseRespaldo::AntesAbrirGestion: return QStringLiteral("(") + nombre + QStringLiteral(").");
    default: break;
    }
    return QStringLiteral("( ") + nombre + QStringLiteral(" )");
}

// El nombre del archivo entre paréntesis con que terminan los mensajes del Back Up que se abre.
QString ConNombre(const QString& mensaje, const QString& nombre)
{
    return mensaje + QStringLiteral("\n(") + nombre + QStringLiteral(").");
}

bool CopiaRestaurable(const QString& copia);

// Un Back Up obligatorio protege una operación que se negaría si otra copia del programa
// cambió la etapa: entonces se avisa eso y no se escribe nada.
bool EtapaVigenteRespaldo(ClaseRespaldo clase)
{
    if (clase == ClaseRespaldo::Ordinario) return true;
    AbrirBaseDatos();
    return EtapaSigueVigente(ConexionActual());
}

// Escribe la base principal a través del motor en un archivo de trabajo junto a la ruta
// elegida: la copia completa y compactada se comprueba antes de esperar su nombre, así un
// Back Up que no abre no reemplaza a otro. La copia de seguridad sale de la misma copia
// comprobada. Los dos esperan en la espera a tomar su nombre.
bool EscribirRespaldo(const QString& destino, const QString& seguridad, ClaseRespaldo clase, ArchivosEnEspera& espera,
                      AvanceRespaldo& avance)
{
    if (!QDir().mkpath(QFileInfo(destino).absolutePath())) {
        MostrarError(
            QStringLiteral("No se pudo crear la carpeta del Back Up \"%1\".").arg(QDir::toNativeSeparators(destino)));
        return false;
    }
    const QString copia = espera.Agregar(destino);
    try {
        auto bd = BaseDatos::Abrir(RutaBaseDatos(), Configuracion::ClaveBaseDatos(), BaseDatos::Modo::CopiaAdjunta);
        avance.Exportar(*bd, copia);
    } catch (const ErrorBaseDatos& error) {
        MostrarError(
            QStringLiteral("No se pudo escribir el Back Up \"%1\".\n%2")
                .arg(QDir::toNativeSeparators(destino), error.EsBloqueo() ? MensajeBaseOcupada() : error.Mensaje()));
        return false;
    }
    // La copia sale del motor con todo lo que la base tiene; se comprueba que abre, está
    // sana y es un Back Up de este sistema que la restauración recibirá. La de una sesión cuya
    // etapa cambió otra copia lleva la etapa nueva: lo que se avisa es el cambio.
    if (!ComprobarArchivoBaseDatos(copia, kTablasRespaldo) || !CopiaRestaurable(copia) || !LlevarArchivoADisco(copia)) {
        espera.Descartar();
        if (EtapaVigenteRespaldo(clase))
            MostrarError(QStringLiteral("El Back Up \"%1\" no se pudo comprobar después de escribirlo: la copia "
                                        "no es válida.\nNo se guardó el Back Up.")
                             .arg(QDir::toNativeSeparators(destino)));
        return false;
    }
    avance.TerminarComprobacion();
    if (seguridad.isEmpty()) return true;
    if (!PrepararDestinoCopia(RutaBaseDatos(), seguridad, Reemplazo::SinPreguntar)) return false;
    QFile copiaSeguridad(copia);
    const QString temporal = espera.Agregar(seguridad);
    if (!copiaSeguridad.copy(temporal) || !LlevarArchivoADisco(temporal))
        return FallarCopia(RutaBaseDatos(), seguridad, copiaSeguridad.errorString());
    avance.TerminarSeguridad();
    return true;
}

// Sin un guardado que los espere, los archivos toman su nombre al terminar el Back Up: el
// ordinario de una vez; el de una operación que el usuario todavía puede detener, en una
// transacción que vuelve a comprobar la etapa con la base tomada, así una sesión cuya etapa
// cambió otra copia del programa no los escribe.
bool PonerRespaldo(ArchivosEnEspera& archivos, ClaseRespaldo clase)
{
    return EjecutarOperacion([&] {
        try {
            if (clase == ClaseRespaldo::Ordinario) return archivos.Poner();
            AbrirBaseDatos();
            Transaccion transaccion(ConexionActual());
            archivos.Poner();
            transaccion.Confirmar();
        } catch (...) {
            // Lo que no tomó su nombre no queda: se borra antes de que se avise por qué.
            archivos.Descartar();
            throw;
        }
    });
}

// Sólo una copia que la restauración dejó en la carpeta Seguridad del programa: el nombre
// solo no basta, cualquier archivo de fuera puede llamarse así y no dejaría vuelta atrás.
bool EsCopiaSeguridad(const QString& ruta)
{
    const QFileInfo archivo(ruta);
    const QFileInfo carpeta(RutaPrograma(kCarpetaSeguridad));
    return archivo.fileName().endsWith(QLatin1String(kFinCopiaSeguridad)) && carpeta.exists() &&
           QFileInfo(archivo.canonicalFilePath()).absolutePath() == carpeta.canonicalFilePath();
}

// Lo último que registró el archivo abierto; un dato que no se puede leer queda vacío.
QString UltimoMovimientoTexto()
{
    try {
        return FechaTexto(UltimaFechaMovimiento(ConexionActual()));
    } catch (const ErrorBaseDatos&) {
        return QString();
    }
}

QString UltimosRegistros(int version)
{
    QString texto = QStringLiteral("Últimos registros y movimientos:\n\n");
    if (version > 10) {
        QString ultimoIngreso;
        try {
            ultimoIngreso = UltimoIngresoTexto();
        } catch (const ErrorBaseDatos&) {}
        texto += QStringLiteral("Último registro en el sistema:  ") + ultimoIngreso + '\n';
    }
    // Sin movimientos no hay fecha, ni punto que la cierre.
    const QString movimiento = UltimoMovimientoTexto();
    return texto + QStringLiteral("Último movimiento de kardex: ") + movimiento +
           (movimiento.isEmpty() ? QString() : QStringLiteral("."));
}

// Lo que el ingreso necesita de la base: la fila administrativa, la de la etapa, el punto 0
// y una cuenta que alguien escribe en la caja y con la que la sesión que leería el ingreso
// entra a trabajar. Sin eso, después de restaurar nadie podría trabajar.
constexpr const char* kSqlRespaldoFilasIngreso =
    "SELECT (SELECT count(*) FROM TblAdministrativos) > 0 AND (SELECT count(*) FROM TblRestriccion) > 0 "
    "AND EXISTS (SELECT 1 FROM TblPuntos AS a WHERE a.PunId = 0)";

bool PermiteIngresar(BaseDatos& bd)
{
    return bd.Valor(kSqlRespaldoFilasIngreso).toInt() == 1 && HaySesionQueTrabaja(bd);
}

bool PermiteIngresarArchivo(const QString& ruta)
{
    try {
        return PermiteIngresar(*BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos(), BaseDatos::Modo::SoloLectura));
    } catch (const ErrorBaseDatos&) {
        return false;
    }
}

// Los saldos salen del libro: una fila de otro tipo (una cantidad "12abc", una fila sin
// lote, una fecha ilegible) los cambiaría sin aviso en la base restaurada. Se revisa como
// la lectura de un archivo de consolidación; una base vieja sin esas columnas no se revisa.
bool LibroLegible(BaseDatos& bd)
{
    for (const char* columna : {"SelId", "LotId", "MovFch", "MovEnt", "MovPos", "MovSal", "MovNeg", "FinId", "PrgId"})
        if (!bd.TieneColumna(QStringLiteral("TblMovimiento"), QString::fromLatin1(columna))) return true;
    try {
        ComprobarLibroArchivo(bd);
        return true;
    } catch (const ValorArchivoIlegible&) {
        return false;
    }
}

// Lo que la restauración exige a una base de una versión que conoce: el esquema de su versión,
// ni más ni menos (es la base con que todos trabajarán), alguien que pueda ingresar y un libro
// que se lea.
bool RespaldoRestaurable(BaseDatos& bd, int version)
{
    return version >= 10 && version <= kVersionEsquema && DiferenciasDeSuVersion(bd, version).isEmpty() &&
           PermiteIngresar(bd) && LibroLegible(bd);
}

// La copia que escribió el Back Up, revisada como la recibirá la restauración.
bool CopiaRestaurable(const QString& copia)
{
    bool restaurable = false;
    try {
        AbrirBaseDatosRespaldo(copia);
        restaurable = RespaldoRestaurable(ConexionActual(), LeerVersionBaseDatos());
    } catch (const ErrorBaseDatos&) {}
    CerrarBaseDatos(copia);
    return restaurable;
}

// Abre la copia privada y dice su versión; 0 si no es un archivo de este sistema (con el
// mensaje ya mostrado) o el usuario no quiso seguir.
int ComprobarRespaldo(const QString& copia, const QString& nombre)
{
    const QString noValido = ConNombre(QStringLiteral("El archivo no es valido o esta dañado."), nombre);
    const QString danado = ConNombre(QString::fromUtf8(kRespaldoDanado), nombre);
    if (!ComprobarArchivoBaseDatos(copia, {QStringLiteral("TblPuntos")})) {
        // Una vista o un disparador en un archivo de este sistema es un esquema que no es el suyo.
        MostrarError(TieneObjetosAjenos(copia) ? danado : noValido);
        return 0;
    }
    int version = 0;
    bool sana = false;
    try {
        AbrirBaseDatosRespaldo(copia);
        if (!ProbarConsulta(QStringLiteral("TblPuntos As a"), QStringLiteral("a.PunId"))) {
            CerrarBaseDatos(copia);
            MostrarError(noValido);
            return 0;
        }
        version = LeerVersionBaseDatos();
        // De una versión que el programa no conoce no hay esquema que revisar: se avisa abajo, o es
        // daño si dice ser la de la base en uso.
        const bool conocida = version >= 10 && version <= kVersionEsquema;
        sana = conocida ? RespaldoRestaurable(ConexionActual(), version) : version != VersionBaseDatos;
    } catch (const ErrorBaseDatos&) {
        version = 0;
    }
    if (version == 0 || !sana) {
        CerrarBaseDatos(copia);
        MostrarError(danado);
        return 0;
    }
    // Una versión más nueva que la del programa tampoco: este programa no sabe leerla.
    if ((version != VersionBaseDatos && version < 10) || version > kVersionEsquema) {
        CerrarBaseDatos(copia);
        MostrarAdvertencia(ConNombre(QStringLiteral("El Back Up que intenta abrir no corresponde a una versión que "
                                                    "pueda ser actualizada por el Sistema QUMA."),
                                     nombre));
        return 0;
    }
    MostrarInformacion(ConNombre(UltimosRegistros(version), nombre));
    CerrarBaseDatos(copia);
    return version;
}

bool ConfirmarRestauracion(bool copiaSeguridad, const QString& nombre)
{
    if (copiaSeguridad)
        return Preguntar(ConNombre(QStringLiteral("¿Desea restaurar el Sistema QUMA con el Back Up de seguridad?"),
                                   nombre),
                         "Exc") &&
               Preguntar(ConNombre(QStringLiteral("¿Esta totalmente seguro de restaurar el Sistema QUMA con el "
                                                  "Back Up de seguridad?"),
                                   nombre),
                         "Exc");
    return Preguntar(ConNombre(QStringLiteral("¿Desea abrir la información contenida en este Back Up?"), nombre),
                     "Que") &&
           Preguntar(ConNombre(QStringLiteral("La información actual del Sistema QUMA será remplazada con el Back "
                                              "Up que intenta abrir.\n¿Esta totalmente seguro de abrir la "
                                              "información contenida en este Back Up?"),
                               nombre),
                     "Exc");
}

// Los valores compartidos que la prueba de una actualización carga de la copia: vuelven
// a los de antes si la copia no llega a reemplazar la base.
class ValoresGuardados {
public:
    ValoresGuardados()
        : gestion_(GestionActual),
          etapa_(EtapaActual),
          restriccion_(IdRestriccion),
          version_(VersionBaseDatos),
          versionSistema_(VersionSistema),
          existeVersionSistema_(ExisteVersionSistema)
    {}
    void Reponer() const
    {
        GestionActual = gestion_;
        EtapaActual = etapa_;
        IdRestriccion = restriccion_;
        VersionBaseDatos = version_;
        VersionSistema = versionSistema_;
        ExisteVersionSistema = existeVersionSistema_;
    }

private:
    int gestion_, etapa_, restriccion_, version_;
    QString versionSistema_;
    bool existeVersionSistema_;
};

// La versión del programa que ahora usa la base abierta, como la deja la restauración.
void AnotarVersionPrograma()
{
    CargarVersionSistema();
    if (ExisteVersionSistema) GuardarVersionSistema(VersionPrograma());
}

// Un Back Up de la versión 10 u 11 se actualiza antes en otra copia privada: sólo un
// archivo que se actualizó y quedó con la versión 12 entera puede reemplazar la base, así
// nunca queda en su lugar una base que no se puede actualizar. El mensaje de un fallo de
// la actualización ya se mostró; nada de la base cambió.
bool ProbarActualizacion(const QString& copia, const QString& actualizado, int version, const QString& nombre)
{
    const bool actualizada =
        CopiarArchivo(copia, actualizado, Reemplazo::SinPreguntar) && ActualizarCopiaAnterior(actualizado, version);
    if (!actualizada) {
        MostrarError(ConNombre(QStringLiteral("El Back Up que intenta abrir no se pudo actualizar a la versión %1.\n"
                                              "No se abrió el Back Up: la información del Sistema QUMA no cambió.")
                                   .arg(kVersionEsquema),
                               nombre));
        return false;
    }
    // Ya actualizado, tiene que dejar trabajar a alguien como un Back Up de hoy: es la base
    // que queda después de la actualización.
    if (!PermiteIngresarArchivo(actualizado)) {
        MostrarError(ConNombre(QString::fromUtf8(kRespaldoDanado), nombre));
        return false;
    }
    return true;
}

// La gestión y la etapa de la base restaurada (la actualización de una base 11 trabaja
// con su gestión) y la versión del programa que ahora la usa. La base ya está en su lugar:
// un fallo aquí no la deshace y la sesión termina igual.
void CargarBaseRestaurada()
{
    try {
        AbrirBaseDatos();
        CargarGestion();
        CargarEtapa();
        AnotarVersionPrograma();
    } catch (const ErrorBaseDatos&) {}
    CerrarBaseDatos();
}

}  // namespace

bool ActualizarCopiaAnterior(const QString& copia, int version)
{
    const ValoresGuardados antes;
    bool actualizada = false;
    try {
        AbrirBaseDatosArchivo(copia);
        CargarEtapa();
        AnotarVersionPrograma();
        actualizada =
            version == 10 ? ActualizarVersion10() : version == 11 && ActualizarVersion11(LeerGestion(ConexionActual()));
    } catch (const ErrorBaseDatos&) {
        actualizada = false;
    }
    CerrarBaseDatos(copia);
    antes.Reponer();
    return actualizada && CompactarBaseDatos(copia, RutaPrograma(kArchivoTrabajo)) &&
           ComprobarArchivoBaseDatos(copia, kTablasRespaldo) && TieneEsquemaDeSuVersion(copia);
}

bool PonerEnLugar(const QString& origen, const QString& destino, DestinoNombre destinoNombre)
{
    QString motivo;
    if (RenombrarEnDisco(origen, destino, destinoNombre, motivo)) return true;
    MostrarError(
        QStringLiteral("No se pudo escribir el archivo \"%1\".\n%2").arg(QDir::toNativeSeparators(destino), motivo));
    return false;
}

bool EsBasePropia(const QString& destino, const QString& otra)
{
    const QFileInfo info(destino);
    const QString real = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    for (const QString& propia : {RutaBaseDatos(), RutaRespaldo(), otra}) {
        if (propia.isEmpty()) continue;
        const QFileInfo base(propia);
        if (real == (base.exists() ? base.canonicalFilePath() : base.absoluteFilePath())) return true;
    }
    const QFileInfo carpeta(RutaPrograma(QString()));
    return QFileInfo(real).absolutePath() == carpeta.canonicalFilePath() &&
           QFileInfo(real).fileName().startsWith(QLatin1String("bdQuma_"), Qt::CaseInsensitive) &&
           QFileInfo(real).suffix().compare(QLatin1String("mdb"), Qt::CaseInsensitive) == 0;
}

QString LimpiarNombreArchivo(const QString& nombre)
{
    QString limpio = nombre;
    for (QChar& c : limpio)
        if (c.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(c)) c = QLatin1Char('_');
    return limpio;
}

QString NombreRespaldo(const PedidoRespaldo& pedido)
{
    QString nombre;
    switch (pedido.clase) {
    case ClaseRespaldo::Ordinario:
        nombre = EsFechaCero(FechaUltimoIngreso) ? Dia(Hoy()) + QStringLiteral("-0") : Dia(FechaUltimoIngreso);
        nombre += ParteNivel(FormaNivel::RespaldoSN);
        break;
    case ClaseRespaldo::AntesEliminarAlmacen:
        nombre = Dia(Hoy()) + QStringLiteral("_AntesEliminarAlmacen-") + QString::number(GestionActual) +
                 ParteNivel(FormaNivel::Respaldo);
        break;
    case ClaseRespaldo::AntesCerrarGestion:
        nombre =
            QStringLiteral("AntesCerrarGestión-") + QString::number(GestionActual) + ParteNivel(FormaNivel::Respaldo);
        break;
    case ClaseRespaldo::AntesAbrirGestion:
        nombre = QStringLiteral("AntesAbrirGestión-") + QString::number(GestionActual + 1) +
                 ParteNivel(FormaNivel::RespaldoSN);
        break;
    case ClaseRespaldo::AntesMoverInformacion:
        nombre = QStringLiteral("AntesMoverInformacion_") + pedido.programaOrigen + '-' + pedido.programaDestino +
                 ParteNivel(FormaNivel::Respaldo);
        break;
    }
    return LimpiarNombreArchivo(nombre);
}

QString NombreCopiaSeguridad(const PedidoRespaldo& pedido)
{
    QString nombre;
    switch (pedido.clase) {
    case ClaseRespaldo::Ordinario: return QString();
    case ClaseRespaldo::AntesEliminarAlmacen:
        nombre = Dia(Hoy()) + QStringLiteral("_bdQumaAntesEliminarAlmacen_") + CodigoInstitucion + ".qum";
        break;
    case ClaseRespaldo::AntesCerrarGestion:
        nombre = QStringLiteral("bdQumaAntesCerrar") + QString::number(GestionActual) +
                 ParteNivel(FormaNivel::Seguridad) + ".qum";
        break;
    case ClaseRespaldo::AntesAbrirGestion:
        nombre = QStringLiteral("bdQumaAntesAbrir") + QString::number(GestionActual + 1) +
                 ParteNivel(FormaNivel::Seguridad) + ".qum";
        break;
    case ClaseRespaldo::AntesMoverInformacion:
        nombre = QStringLiteral("AntesMoverInformacion") + pedido.programaOrigen + '_' + CodigoInstitucion + ".qma";
        break;
    }
    return LimpiarNombreArchivo(nombre);
}

QString NombreCopiaSeguridadRestauracion()
{
    const QDateTime ahora = Ahora();
    return LimpiarNombreArchivo(Dia(ahora.date()) + '_' + ahora.time().toString(QStringLiteral("HH-mm-ss")) +
                                ParteNivel(FormaNivel::Seguridad) + kFinCopiaSeguridad);
}

QString RutaCopiaSeguridad(const QString& nombre)
{
    const QString carpeta = QDir::cleanPath(RutaPrograma(kCarpetaSeguridad));
    const QString ruta = QDir::cleanPath(carpeta + '/' + LimpiarNombreArchivo(nombre));
    // Sin separadores, sólo un nombre vacío, "." o ".." podría no quedar dentro de la carpeta.
    return QFileInfo(ruta).absolutePath() == QFileInfo(carpeta).absoluteFilePath() ? ruta : QString();
}

ResultadoRespaldo GuardarRespaldo(const PedidoRespaldo& pedido)
{
    // La operación que protege se rechazaría: nada se escribe, ni el Back Up.
    if (!EtapaVigenteRespaldo(pedido.clase)) return ResultadoRespaldo::Fallido;
    const QString ruta =
        Servicios::Archivos().ElegirArchivoGuardar(QString::fromUtf8(kTituloGuardar),
                                                   QString::fromUtf8(kFiltroRespaldo), NombreRespaldo(pedido));
    if (ruta.isEmpty()) return ResultadoRespaldo::Cancelado;
    if (QFileInfo::exists(ruta) && !Preguntar(QStringLiteral("Exite un Back Up con el mismo nombre.\n") +
                                                  EntreParentesis(QFileInfo(ruta).fileName(), pedido.clase) +
                                                  QStringLiteral("\n¿Desea remplazar el Back Up existente?"),
                                              "Exc"))
        return ResultadoRespaldo::NoReemplazado;

    // La copia de seguridad tiene que poder escribirse dentro de su carpeta antes de empezar.
    QString seguridad;
    if (pedido.clase != ClaseRespaldo::Ordinario) {
        seguridad = RutaCopiaSeguridad(NombreCopiaSeguridad(pedido));
        if (seguridad.isEmpty()) {
            MostrarError(QStringLiteral("El nombre de la copia de seguridad no es válido.\nNo se guardó el Back Up."));
            return ResultadoRespaldo::Fallido;
        }
    }

    if (pedido.alEmpezar) pedido.alEmpezar();
    AvanceRespaldo avance(QStringLiteral("Guardando Back Up..."), !seguridad.isEmpty());
    // El Back Up se escribe compactado a través del motor, sin compactar la base en su
    // lugar: cuesta una sola pasada sobre los datos.
    CerrarBaseDatos();
    ArchivosEnEspera propios;
    ArchivosEnEspera& espera = pedido.espera ? *pedido.espera : propios;
    if (!EscribirRespaldo(ruta, seguridad, pedido.clase, espera, avance)) {
        espera.Descartar();
        return ResultadoRespaldo::Fallido;
    }
    // Con un guardado que los espera, los archivos toman su nombre con él: lo del Back Up terminó.
    if (!pedido.espera && !PonerRespaldo(propios, pedido.clase)) return ResultadoRespaldo::Fallido;
    avance.Terminar();
    return ResultadoRespaldo::Guardado;
}

int RestaurarRespaldo(const QString& ruta, const std::function<void()>& alEmpezar)
{
    const QString nombre = QFileInfo(ruta).fileName();
    const bool copiaSeguridad = EsCopiaSeguridad(ruta);
    // Se trabaja sobre una copia privada: lo que se comprueba es lo que se pone en lugar de la base.
    ArchivoTemporal copia(RutaPrograma(kArchivoAbrir));
    ArchivoTemporal actualizado(RutaPrograma(kArchivoActualizado));
    hayActualizado = false;
    int version = 0;
    {
        ProgresoEnCurso progreso(QStringLiteral("Comprobando Back Up..."), 1);
        if (!CopiarArchivoAjeno(ruta, copia.Ruta())) {
            MostrarError(ConNombre(QStringLiteral("El archivo no es valido o esta dañado."), nombre));
            return 0;
        }
        progreso.Avanzar();
    }
    version = ComprobarRespaldo(copia.Ruta(), nombre);
    if (version == 0 || !ConfirmarRestauracion(copiaSeguridad, nombre)) return 0;

    if (alEmpezar) alEmpezar();
    CerrarBaseDatos();
    const bool anterior = version == 10 || version == 11;
    if (anterior && !ProbarActualizacion(copia.Ruta(), actualizado.Ruta(), version, nombre)) return 0;
    if (!copiaSeguridad) {
        const QString seguridad = RutaCopiaSeguridad(NombreCopiaSeguridadRestauracion());
        if (seguridad.isEmpty() || !CopiarBaseDatos(RutaBaseDatos(), seguridad, {})) {
            MostrarError(
                QStringLiteral("No se pudo guardar la copia de seguridad de la información actual.\n"
                               "No se abrió el Back Up: la información del Sistema QUMA no cambió."));
            return 0;
        }
    }
    if (!PonerEnLugar(copia.Ruta(), RutaBaseDatos())) return 0;
    copia.Soltar();
    if (anterior) {
        actualizado.Soltar();
        hayActualizado = true;
    }
    CargarBaseRestaurada();
    return version;
}

void TerminarRestauracion(int version)
{
    const QString actualizado = RutaPrograma(kArchivoActualizado);
    if (version == 10 || version == 11) {
        // No: la base restaurada queda en su versión y el próximo ingreso ofrece actualizarla.
        if (!Preguntar(QStringLiteral("El Back Up que abrió no corresponde a la versión del Sistema QUMA.\n"
                                      "¿Desea que el Sistema QUMA actualice la Base de Datos de la versión %1 a la %2?")
                           .arg(version)
                           .arg(VersionBaseDatos),
                       "Exc")) {
            QFile::remove(actualizado);
            hayActualizado = false;
            Servicios::TerminarPrograma();
        }
        if (hayActualizado && QFileInfo(actualizado).isFile()) {
            // La copia ya actualizada y comprobada al restaurar toma el lugar de la base.
            CerrarBaseDatos();
            hayActualizado = false;
            if (PonerEnLugar(actualizado, RutaBaseDatos())) {
                VersionBaseDatos = kVersionEsquema;
                MostrarInformacion(QStringLiteral("La base de datos se actualizó a la versión %1 correctamente.")
                                       .arg(kVersionEsquema));
            }
        } else {
            AbrirBaseDatos();
            // Una actualización que falla ya lo dijo y dejó la base en su versión.
            ActualizarVersionAnterior(version);
        }
    }
    QFile::remove(actualizado);
    hayActualizado = false;
    MostrarInformacion(
        QStringLiteral("El Sistema QUMA se cerrará: ingrese nuevamente para trabajar con la "
                       "información del Back Up."));
    Servicios::TerminarPrograma();
}
