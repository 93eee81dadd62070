#include "admin/AperturaGestion.h"

#include "admin/AvanceApertura.h"
#include "admin/InventarioApertura.h"
#include "database/Esquema.h"
#include "shared/BackUp.h"
#include "shared/BaseDatos.h"
#include "shared/BorradoSeguro.h"
#include "shared/Conexion.h"
#include "shared/Consultas.h"
#include "shared/Conteos.h"
#include "shared/DatosIngreso.h"
#include "shared/Errores.h"
#include "shared/EtapaVigente.h"
#include "shared/Etapas.h"
#include "shared/Fechas.h"
#include "shared/Lotes.h"
#include "shared/Mensajes.h"
#include "shared/Programa.h"
#include "shared/Saldos.h"
#include "shared/Servicios.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <system_error>
#include <utility>

namespace {

constexpr const char* kArchivoTrabajoApertura = "bdQumaTem.mdb";
constexpr int kEtapaGestionAbierta = 13;

const char* const kSqlAperturaGestionActual =
    "SELECT a.GesId AS Id, a.GesNro AS Nro, a.GesDir AS Dir, a.GesFch AS Fch, a.GesAct AS Act "
    "FROM TblGestion AS a ORDER BY a.GesId DESC LIMIT 1";
const char* const kSqlAperturaSiguienteGestion = "SELECT ifnull(max(a.GesId), 0) + 1 AS Id FROM TblGestion AS a";
const char* const kSqlAperturaCerrarGestion =
    "UPDATE TblGestion SET GesDir = ?, GesMee = ?, GesMen = ?, GesIne = ?, GesInn = ?, GesRee = ?, GesRen = ?, "
    "GesPre = ?, GesDia = ?, GesRes = ?, GesRep = ?, GesRev = ?, GesEnt = ?, GesPos = ?, GesNeg = ?, GesDis = ?, "
    "GesPac = ?, GesAte = ?, GesAct = 0 WHERE GesId = ?";
const char* const kSqlAperturaAgregarGestion =
    "INSERT INTO TblGestion (GesId, GesNro, GesDir, GesFch, GesMee, GesMen, GesIne, GesInn, GesRee, GesRen, "
    "GesPre, GesDia, GesRes, GesRep, GesRev, GesEnt, GesPos, GesNeg, GesDis, GesPac, GesAte, GesAct) "
    "VALUES (?, ?, '0', ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1)";

// El año que compara cada borrado: ninguno, el que se cierra o dos antes.
enum class AnioBorrado { Ninguno, Cierre, DosAntes };

// Con tabla, sql es la condición sobre la columna clave de las filas que se van: la tabla
// se vacía entera y recibe de nuevo las que quedan, mucho más barato que borrar fila por
// fila casi todo.
struct BorradoApertura {
    int grupo;
    AnioBorrado anio;
    const char* sql;
    const char* tabla = nullptr;
    const char* clave = nullptr;
};

// Los borrados del fin de año, en su orden y en nueve grupos: las líneas antes que sus
// encabezados, el libro antes que los documentos y lotes que nombra. Quedan el IMMA, los
// IMM y sus desgloses de diciembre, los pedidos trimestrales de los dos años anteriores,
// los controles de saldo del punto de partida y las filas de clave 0.
constexpr BorradoApertura kBorradosApertura[] = {
    {1, AnioBorrado::Ninguno, "DELETE FROM TblMovimiento"},
    {1, AnioBorrado::Ninguno, "DELETE FROM TblModificaciones"},
    {1, AnioBorrado::Ninguno, "DELETE FROM TblErrores"},
    {1, AnioBorrado::Ninguno, "DELETE FROM TblIMMC"},
    {1, AnioBorrado::Ninguno, "DELETE FROM TblIMMCs"},
    {1, AnioBorrado::Ninguno, "DELETE FROM TblIMMCP"},
    {1, AnioBorrado::Ninguno, "DELETE FROM TblIMMCPs"},
    {2, AnioBorrado::Ninguno, "DELETE FROM TblRAAC"},
    {2, AnioBorrado::Ninguno, "DELETE FROM TblRAACs"},
    {2, AnioBorrado::Ninguno, "DELETE FROM TblRAA"},
    {2, AnioBorrado::Ninguno, "DELETE FROM TblRAAs"},
    {2, AnioBorrado::Ninguno, "DELETE FROM TblIFVC"},
    {2, AnioBorrado::Ninguno, "DELETE FROM TblIFVCs"},
    {2, AnioBorrado::Ninguno, "DELETE FROM TblIFV"},
    {2, AnioBorrado::Ninguno, "DELETE FROM TblIFVs"},
    {3, AnioBorrado::Ninguno, "DELETE FROM TblEntradas WHERE EntId > 0"},
    {3, AnioBorrado::Ninguno, "DELETE FROM TblPositivos WHERE PosId > 0"},
    {3, AnioBorrado::Ninguno, "DELETE FROM TblNegativos WHERE NegId > 0"},
    {3, AnioBorrado::Ninguno, "DELETE FROM TblSalidas WHERE SalId > 0"},
    {3, AnioBorrado::Ninguno, "DELETE FROM TblLotes WHERE LotId > 0"},
    {4, AnioBorrado::Cierre,
     "DELETE FROM TblIMMA WHERE IMMAId IN (SELECT b.IMMAId FROM TblIMMAs AS b, TblGestion AS c "
     "WHERE b.GesId = c.GesId AND c.GesNro < ?)"},
    {4, AnioBorrado::Cierre,
     "DELETE FROM TblIMMAs WHERE GesId IN (SELECT b.GesId FROM TblGestion AS b WHERE b.GesNro < ?)"},
    {4, AnioBorrado::Cierre,
     "DELETE FROM TblIMMAP WHERE IMMAPId IN (SELECT b.IMMAPId FROM TblIMMAPs AS b, TblGestion AS c "
     "WHERE b.GesId = c.GesId AND c.GesNro < ?)"},
    {4, AnioBorrado::Cierre,
     "DELETE FROM TblIMMAPs WHERE GesId IN (SELECT b.GesId FROM TblGestion AS b WHERE b.GesNro < ?)"},
    {4, AnioBorrado::Cierre,
     "DELETE FROM TblIMMA WHERE IMMAId IN (SELECT b.IMMAId FROM TblIMMAs AS b, TblGestion AS c "
     "WHERE b.GesId = c.GesId AND c.GesNro = ? AND b.IMMANro < 12)"},
    {4, AnioBorrado::Cierre,
     "DELETE FROM TblIMMAs WHERE IMMANro < 12 AND GesId IN (SELECT b.GesId FROM TblGestion AS b "
     "WHERE b.GesNro = ?)"},
    {4, AnioBorrado::Cierre,
     "DELETE FROM TblIMMAP WHERE IMMAPId IN (SELECT b.IMMAPId FROM TblIMMAPs AS b, TblGestion AS c "
     "WHERE b.GesId = c.GesId AND c.GesNro = ? AND b.IMMAPNro < 12)"},
    {4, AnioBorrado::Cierre,
     "DELETE FROM TblIMMAPs WHERE IMMAPNro < 12 AND GesId IN (SELECT b.GesId FROM TblGestion AS b "
     "WHERE b.GesNro = ?)"},
    // Las líneas de los años anteriores y de enero a noviembre del que se cierra.
    {5, AnioBorrado::Cierre,
     "IMMId IN (SELECT b.IMMId FROM TblIMMs AS b WHERE b.IMMGes < ?1 OR (b.IMMGes = ?1 AND b.IMMNro < 12))", "TblIMM",
     "IMMId"},
    {5, AnioBorrado::Cierre, "DELETE FROM TblIMMs WHERE IMMGes < ?"},
    {5, AnioBorrado::Cierre, "DELETE FROM TblIMMs WHERE IMMGes = ? AND IMMNro < 12"},
    {5, AnioBorrado::Cierre,
     "IMMPId IN (SELECT b.IMMPId FROM TblIMMPs AS b WHERE b.IMMPGes < ?1 OR (b.IMMPGes = ?1 AND b.IMMPNro < 12))",
     "TblIMMP", "IMMPId"},
    {5, AnioBorrado::Cierre, "DELETE FROM TblIMMPs WHERE IMMPGes < ?"},
    {5, AnioBorrado::Cierre, "DELETE FROM TblIMMPs WHERE IMMPGes = ? AND IMMPNro < 12"},
    {6, AnioBorrado::DosAntes,
     "DELETE FROM TblCPTC WHERE CPTCId IN (SELECT b.CPTCId FROM TblCPTCs AS b, TblGestion AS c "
     "WHERE b.GesId = c.GesId AND c.GesNro < ?)"},
    {6, AnioBorrado::DosAntes,
     "DELETE FROM TblCPTCs WHERE GesId IN (SELECT b.GesId FROM TblGestion AS b WHERE b.GesNro < ?)"},
    {6, AnioBorrado::DosAntes,
     "DELETE FROM TblCPT WHERE CPTId IN (SELECT b.CPTId FROM TblCPTs AS b WHERE b.CPTGes < ?)"},
    {6, AnioBorrado::DosAntes, "DELETE FROM TblCPTs WHERE CPTGes < ?"},
    {6, AnioBorrado::DosAntes,
     "DELETE FROM TblCPTCP WHERE CPTCPId IN (SELECT b.CPTCPId FROM TblCPTCPs AS b, TblGestion AS c "
     "WHERE b.GesId = c.GesId AND c.GesNro < ?)"},
    {6, AnioBorrado::DosAntes,
     "DELETE FROM TblCPTCPs WHERE GesId IN (SELECT b.GesId FROM TblGestion AS b WHERE b.GesNro < ?)"},
    {6, AnioBorrado::DosAntes,
     "DELETE FROM TblCPTP WHERE CPTPId IN (SELECT b.CPTPId FROM TblCPTPs AS b WHERE b.CPTPGes < ?)"},
    {6, AnioBorrado::DosAntes, "DELETE FROM TblCPTPs WHERE CPTPGes < ?"},
    {7, AnioBorrado::Ninguno, "DELETE FROM TblCotizacion"},
    {7, AnioBorrado::Ninguno, "DELETE FROM TblCotizaciones"},
    {7, AnioBorrado::Ninguno, "DELETE FROM TblProgramacion"},
    {7, AnioBorrado::Ninguno, "DELETE FROM TblProgramaciones"},
    {7, AnioBorrado::Ninguno, "DELETE FROM TblObservaciones WHERE ObsId > 0"},
    {7, AnioBorrado::Ninguno,
     "DELETE FROM TblSaldo WHERE SalId IN (SELECT b.SalId FROM TblSaldos AS b WHERE b.SalTip > 1)"},
    {7, AnioBorrado::Ninguno, "DELETE FROM TblSaldos WHERE SalTip > 1"},
    {8, AnioBorrado::Ninguno, "DELETE FROM TblSupervision"},
    {8, AnioBorrado::Ninguno, "DELETE FROM TblSupervisiones"},
    {8, AnioBorrado::Ninguno, "DELETE FROM TblMonitorear"},
    {8, AnioBorrado::Ninguno, "DELETE FROM TblReportados"},
    // Los inactivos que todavía nombra una fila que queda (los reportes de diciembre, los
    // pedidos trimestrales, los controles del punto de partida, el inventario de apertura)
    // no se borran: esas filas perderían su representante o su programa.
    {9, AnioBorrado::Ninguno,
     "DELETE FROM TblRepresentantes WHERE RepAct = 0 AND RepId > 0 AND RepId NOT IN ("
     "SELECT b.RepId FROM TblIMMs AS b WHERE b.RepId IS NOT NULL "
     "UNION SELECT b.RepId FROM TblIMMPs AS b WHERE b.RepId IS NOT NULL "
     "UNION SELECT b.RepId FROM TblCPTs AS b WHERE b.RepId IS NOT NULL "
     "UNION SELECT b.RepId FROM TblCPTPs AS b WHERE b.RepId IS NOT NULL "
     "UNION SELECT b.RepId FROM TblSaldos AS b WHERE b.RepId IS NOT NULL)"},
    {9, AnioBorrado::Ninguno, "DELETE FROM TblProveedores WHERE ProAct = 0 AND ProTip = 1 AND ProId > 0"},
    {9, AnioBorrado::Ninguno, "DELETE FROM TblReceptores WHERE RecAct = 0 AND RecId > 0"},
    {9, AnioBorrado::Ninguno,
     "DELETE FROM TblProgramas WHERE PrgAct = 0 AND PrgTip = 1 AND PrgId > 0 AND PrgId NOT IN ("
     "SELECT b.PrgId FROM TblIMMAPs AS b WHERE b.PrgId IS NOT NULL "
     "UNION SELECT b.PrgId FROM TblIMMPs AS b WHERE b.PrgId IS NOT NULL "
     "UNION SELECT b.PrgId FROM TblCPTPs AS b WHERE b.PrgId IS NOT NULL "
     "UNION SELECT b.PrgId FROM TblCPTCPs AS b WHERE b.PrgId IS NOT NULL "
     "UNION SELECT b.PrgId FROM TblMovimiento AS b WHERE b.PrgId IS NOT NULL)"},
};
constexpr int kGruposApertura = 9;

// Mientras dura la transacción de la apertura, la cache de la base es la suya
// (kCacheTransaccionAperturaKiB) y no la del tamaño de la base: lo que la conexión guardaba
// de más se devuelve antes de empezar. Lo temporal (la tabla de las filas que se conservan)
// va a archivo para que los ordenamientos de los índices se hagan de a tramos
// (kCacheOrdenKiB).
class TrabajoGrandeApertura {
public:
    explicit TrabajoGrandeApertura(BaseDatos& bd) : bd_(bd), cache_(bd, kCacheTransaccionAperturaKiB)
    {
        bd_.EjecutarGuion("PRAGMA temp_store = FILE;");
    }
    ~TrabajoGrandeApertura()
    {
        try {
            bd_.EjecutarGuion("PRAGMA temp_store = DEFAULT;");
        } catch (const ErrorBaseDatos&) {}
    }
    TrabajoGrandeApertura(const TrabajoGrandeApertura&) = delete;
    TrabajoGrandeApertura& operator=(const TrabajoGrandeApertura&) = delete;

private:
    BaseDatos& bd_;
    CacheMientras cache_;
};

// El motor ordena en memoria, de una vez y sin avisar, lo que cabe en la cache de la base.
// Mientras se crean los índices de una tabla la cache es chica: ordena de a tramos a medida
// que lee las filas, y la barra avanza entre uno y otro.
constexpr qint64 kCacheOrdenKiB = 16000;

// Lo que distingue el archivo de una gestión: una base entera de este sistema.
const QStringList kTablasArchivoGestion = {QStringLiteral("TblAdministrativos"), QStringLiteral("TblGestion"),
                                           QStringLiteral("TblMovimiento"), QStringLiteral("TblPuntos")};

// Las filas que quedan pasan a una tabla temporal con su rowid (ninguna tabla tiene otra
// clave), la tabla se vacía sin condición (SQLite libera sus páginas de una vez, sin
// recorrer sus índices fila por fila) y las filas vuelven con el mismo rowid. Las que
// quedan se buscan por su clave: las claves distintas salen del índice, cada una buscada a
// partir de la anterior, y sólo se leen las filas de las claves que no se van (y las de
// clave nula, que ninguna condición alcanza). Todo dentro de la transacción de la
// apertura: la tabla queda con sus filas y con los índices que el esquema le da.
void ConservarFilasApertura(BaseDatos& bd, const BorradoApertura& borrado, const QVariantList& valores)
{
    const std::string tabla = "main." + std::string(borrado.tabla);
    const std::string clave = borrado.clave;
    // Las columnas son las del esquema del programa, no las que el archivo dice tener.
    std::string campos;
    std::string camposFila;
    for (const DefinicionCampo& campo : EsquemaVersion12().Campos(QLatin1StringView(borrado.tabla))) {
        campos += std::string(", ") + campo.campo;
        camposFila += std::string(", a.") + campo.campo;
    }
    const std::string claves = "WITH RECURSIVE qClaves(" + clave + ") AS (SELECT min(" + clave + ") FROM " + tabla +
                               " UNION ALL SELECT (SELECT min(a." + clave + ") FROM " + tabla + " AS a WHERE a." +
                               clave + " > qClaves." + clave + ") FROM qClaves WHERE qClaves." + clave +
                               " IS NOT NULL) ";
    bd.EjecutarGuion("DROP TABLE IF EXISTS temp.qAperturaConservadas");
    // El rowid de la copia es el de la fila: vuelven en su orden sin ordenarlas de nuevo.
    bd.Ejecutar("CREATE TEMP TABLE qAperturaConservadas (qAperturaFila INTEGER PRIMARY KEY" + campos + ")");
    bd.Ejecutar(claves + "INSERT INTO temp.qAperturaConservadas (qAperturaFila" + campos + ") SELECT a.rowid" +
                    camposFila + " FROM (SELECT " + clave + " FROM qClaves WHERE " + clave + " IS NOT NULL AND (" +
                    borrado.sql + ") IS NOT 1) AS k CROSS JOIN " + tabla + " AS a ON a." + clave + " = k." + clave +
                    " UNION ALL SELECT a.rowid" + camposFila + " FROM " + tabla + " AS a WHERE a." + clave + " IS NULL",
                valores);
    // Los índices se vuelven a crear con las filas ya puestas: ordenar una vez es mucho más
    // barato que insertar fila por fila en ellos. Son los del esquema del programa: nunca se
    // ejecuta lo que el archivo guarda.
    for (const DefinicionIndice& indice : EsquemaVersion12().Indices(QLatin1StringView(borrado.tabla)))
        bd.EjecutarGuion("DROP INDEX IF EXISTS main." + NombreIndice(indice));
    bd.Ejecutar("DELETE FROM " + tabla);
    bd.Ejecutar("INSERT INTO " + tabla + " (rowid" + campos + ") SELECT qAperturaFila" + campos +
                " FROM temp.qAperturaConservadas ORDER BY qAperturaFila");
    bd.EjecutarGuion("DROP TABLE temp.qAperturaConservadas");
    const CacheMientras ordenEnTramos(bd, kCacheOrdenKiB);
    EsquemaVersion12().CrearIndices(bd, QLatin1StringView(borrado.tabla));
}

void EjecutarGrupoApertura(BaseDatos& bd, int grupo, int cierre)
{
    // Sin los disparadores de los saldos recordados, el libro entero se vacía de una vez.
    if (grupo == 1) OlvidarSaldosRecordados(bd);
    for (const BorradoApertura& borrado : kBorradosApertura) {
        if (borrado.grupo != grupo) continue;
        QVariantList valores;
        if (borrado.anio == AnioBorrado::Cierre) valores = {cierre};
        else if (borrado.anio == AnioBorrado::DosAntes) valores = {cierre - 2};
        if (borrado.tabla) ConservarFilasApertura(bd, borrado, valores);
        else bd.Ejecutar(borrado.sql, valores);
    }
}

FilaGestion LeerGestionActual(BaseDatos& bd)
{
    FilaGestion fila;
    Consulta gestion(bd, kSqlAperturaGestionActual);
    if (!gestion.Siguiente()) return fila;
    fila.id = gestion.Entero("Id");
    fila.numero = gestion.Entero("Nro");
    fila.direccion = gestion.Texto("Dir");
    fila.fecha = gestion.Fecha("Fch");
    fila.activa = gestion.Entero("Act");
    return fila;
}

// La gestión que se cierra sigue siendo la más nueva y abierta.
bool GestionAbiertaEn(BaseDatos& bd, int cierre)
{
    const FilaGestion actual = LeerGestionActual(bd);
    return actual.id > 0 && actual.numero == cierre && actual.activa == 1;
}

void AvisarGestionCerrada(int cierre)
{
    MostrarAdvertencia(QStringLiteral("La gestión %1 ya está cerrada.").arg(cierre));
}

// Lo mismo, y si no lo es lo avisa.
bool GestionSigueAbierta(BaseDatos& bd, int cierre)
{
    if (GestionAbiertaEn(bd, cierre)) return true;
    AvisarGestionCerrada(cierre);
    return false;
}

std::array<int, kContadoresGestion> ContarGestion()
{
    std::array<int, kContadoresGestion> c{};
    c[0] = ContarMedicamentosEsenciales();
    c[1] = ContarMedicamentosNoEsenciales();
    c[2] = ContarInsumosEsenciales();
    c[3] = ContarInsumosNoEsenciales();
    c[4] = ContarReactivosEsenciales();
    c[5] = ContarReactivosNoEsenciales();
    c[6] = ContarPrestaciones(true, 0, 0);
    // Diagnósticos, recetarios, pacientes y atendidos no se cuentan: quedan en 0.
    c[11] = ConsultarNro("SELECT count(*) AS Nro FROM TblEntradas AS a WHERE a.EntId > 0");
    c[12] = ConsultarNro("SELECT count(*) AS Nro FROM TblPositivos AS a WHERE a.PosId > 0");
    c[13] = ConsultarNro("SELECT count(*) AS Nro FROM TblNegativos AS a WHERE a.NegId > 0");
    c[14] = ConsultarNro("SELECT count(*) AS Nro FROM TblSalidas AS a WHERE a.SalId > 0");
    return c;
}

void CerrarGestionActual(BaseDatos& bd, const FilaGestion& cierre)
{
    QVariantList valores{DireccionGestion(cierre.numero)};
    for (int contador : cierre.contadores) valores << contador;
    valores << cierre.id;
    bd.Ejecutar(kSqlAperturaCerrarGestion, valores);
}

// La clave de la fila nueva se lee de nuevo dentro de la transacción.
void AgregarGestionNueva(BaseDatos& bd, const FilaGestion& nueva)
{
    const int id = bd.Valor(kSqlAperturaSiguienteGestion).toInt();
    bd.Ejecutar(kSqlAperturaAgregarGestion, {id, nueva.numero, Hoy()});
}

// Un destino que ya existe tiene que ser un archivo común: una carpeta, una tubería o un
// enlace con ese nombre no se reemplaza ni se sigue.
bool DestinoComunApertura(const QString& ruta)
{
    std::error_code error;
    const auto estado = std::filesystem::symlink_status(QFile::encodeName(ruta).toStdString(), error);
    if (error) return estado.type() == std::filesystem::file_type::not_found;
    return estado.type() == std::filesystem::file_type::not_found ||
           estado.type() == std::filesystem::file_type::regular;
}

QString NombreVisibleApertura(const QString& ruta) { return QDir::toNativeSeparators(ruta); }

bool ComprobarDestinosApertura(int cierre)
{
    const QString archivo = RutaArchivoGestion(DireccionGestion(cierre));
    if (archivo.isEmpty()) {
        MostrarAdvertencia(QStringLiteral("El nombre de la base de datos de la gestión %1 no es válido.").arg(cierre));
        return false;
    }
    for (const QString& destino : {archivo, RutaRespaldo()}) {
        if (DestinoComunApertura(destino)) continue;
        MostrarAdvertencia(QStringLiteral("No se puede abrir la gestión %1: \"%2\" no es un archivo común.\n"
                                          "Quítelo de la carpeta del Sistema QUMA y vuelva a intentarlo.")
                               .arg(cierre + 1)
                               .arg(NombreVisibleApertura(destino)));
        return false;
    }
    return true;
}

void AvisarNoAbierta(int nueva)
{
    MostrarAdvertencia(
        QStringLiteral("No se abrió la gestión %1: la información del Sistema QUMA no cambió.").arg(nueva));
}

// La etapa guardada frente a la de la sesión, sin avisar (EtapaSigueVigente avisa).
bool EtapaCambiadaEn(BaseDatos& bd)
{
    return EtapaCargada && !ModoSoloLectura() && LeerEtapaGuardada(bd) != EtapaActual;
}

// Lo que hace otro hilo mientras corre la transacción: revisa la copia de respaldo y le da
// su nombre y, si la base tomada es la copiada, hace de ella el archivo de la gestión
// cerrada. No muestra nada: lo que falle se avisa con la transacción deshecha.
struct CopiasApertura {
    RespaldoEnTrabajo::Revision respaldo = RespaldoEnTrabajo::Revision::Puesta;
    QString motivoRespaldo;
    QString motivoGestion;
};

CopiasApertura HacerCopiasApertura(RespaldoEnTrabajo& respaldo, const QString& destinoGestion, AvanceApertura& avance)
{
    CopiasApertura hechas;
    avance.PesarAjeno(kPesoRevisionCopias);
    hechas.respaldo = respaldo.Terminar(hechas.motivoRespaldo);
    avance.PesarAjeno(1);
    if (hechas.respaldo == RespaldoEnTrabajo::Revision::Puesta && !destinoGestion.isEmpty())
        hechas.motivoGestion = CopiarRespaldoRevisado(RutaRespaldo(), destinoGestion);
    avance.TerminarAjeno();
    return hechas;
}

// Espera al otro hilo con la barra siguiendo lo que él lee.
CopiasApertura EsperarCopias(std::future<CopiasApertura>& copias, AvanceApertura& avance)
{
    avance.TerminarPropio();
    while (copias.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) avance.Contar(0);
    return copias.get();
}

RechazoApertura RechazoCopia(const QString& destino, const QString& motivo, int cierre)
{
    return RechazoApertura{[destino, motivo, cierre] {
        FallarCopia(RutaBaseDatos(), destino, motivo);
        AvisarNoAbierta(cierre + 1);
    }};
}

void ExigirCopias(const CopiasApertura& hechas, const QString& destinoGestion, int cierre)
{
    switch (hechas.respaldo) {
    case RespaldoEnTrabajo::Revision::Danada:
        throw RechazoApertura{[cierre] {
            RespaldoEnTrabajo::AvisarDanada();
            AvisarNoAbierta(cierre + 1);
        }};
    case RespaldoEnTrabajo::Revision::NoPuesta: throw RechazoCopia(RutaRespaldo(), hechas.motivoRespaldo, cierre);
    case RespaldoEnTrabajo::Revision::Puesta: break;
    }
    if (!hechas.motivoGestion.isEmpty()) throw RechazoCopia(destinoGestion, hechas.motivoGestion, cierre);
}

// Lo que pasa a la gestión nueva, leído con la base tomada: nada si el libro sigue como lo
// leyó la preparación (pasan sus saldos); si no, los saldos que lleva ahora.
std::optional<AperturaPreparada> ReleerApertura(BaseDatos& bd, const AperturaPreparada& apertura,
                                                AvanceApertura& avance, qint64 tamano)
{
    if (LibroComoPreparado(bd, apertura)) return std::nullopt;
    // La parte de la transacción cuenta también lo que se vuelve a leer.
    avance.Estimar(BytesEstimadosTransaccion(tamano) + BytesEstimadosRelectura(bd));
    AperturaPreparada releida;
    releida.cierre = apertura.cierre;
    releida.nueva = apertura.nueva;
    ExigirSaldosLotesApertura(bd, releida);
    return releida;
}

// GestionActual de la base ya confirmada en la gestión nueva. Un error al leerla no es el
// "vuelva a intentarlo" de siempre: la gestión ya se abrió, y sólo un nuevo ingreso vuelve a
// cargar lo que el programa tiene en memoria.
bool CargarGestionAbierta(int nueva)
{
    try {
        AbrirBaseDatos();
        CargarGestion();
        return true;
    } catch (const ErrorBaseDatos& error) {
        qWarning() << "Apertura: no se volvió a leer la gestión abierta:" << error.what();
        MostrarAdvertencia(QStringLiteral("La gestión %1 se abrió, pero la Base de Datos del Sistema QUMA no se pudo "
                                          "volver a leer.\nSalga del Sistema QUMA e ingrese nuevamente.")
                               .arg(nueva));
        return false;
    }
}

}  // namespace

QStringList TitulosContadoresGestion()
{
    return {QStringLiteral("Med/E"), QStringLiteral("Med/N"), QStringLiteral("Ins/E"), QStringLiteral("Ins/N"),
            QStringLiteral("Rea/E"), QStringLiteral("Rea/N"), QStringLiteral("Pre."),  QStringLiteral("Dia."),
            QStringLiteral("R/S"),   QStringLiteral("R/P"),   QStringLiteral("R/V"),   QStringLiteral("Ent."),
            QStringLiteral("Pos."),  QStringLiteral("Neg."),  QStringLiteral("Dis."),  QStringLiteral("Pac."),
            QStringLiteral("Ate.")};
}

QStringList AyudasContadoresGestion()
{
    const auto recetario = [](const QString& fuente) {
        return QStringLiteral("Recetario/Recibo ") + fuente + QStringLiteral(" registrados en la gestión.");
    };
    return {QStringLiteral("Medicamentos esenciales seleccionados en la gestión."),
            QStringLiteral("Medicamentos NO esenciales seleccionados en la gestión."),
            QStringLiteral("Insumos esenciales seleccionados en la gestión."),
            QStringLiteral("Insumos NO esenciales seleccionados en la gestión."),
            QStringLiteral("Reactivos esenciales seleccionados en la gestión."),
            QStringLiteral("Reactivos NO esenciales seleccionados en la gestión."),
            QStringLiteral("Prestaciones ") + NombreFuenteS + QStringLiteral(" seleccionadas en la gestión."),
            QStringLiteral("Diagnósticos registrados en la gestión."),
            recetario(NombreFuenteS),
            recetario(NombreFuenteP),
            recetario(NombreFuenteV),
            QStringLiteral("Estradas registradas en la gestión."),
            QStringLiteral("Ajustes Positivos registrados en la gestión."),
            QStringLiteral("Ajustes Negativos registrados en la gestión."),
            QStringLiteral("Distribuciones Internas registradas en la gestión."),
            QStringLiteral("Pacientes registrados hasta esta gestión."),
            QStringLiteral("Pacientes atendidos en la gestión.")};
}

QString DireccionGestion(int anio) { return QStringLiteral("\\bdQuma_%1.mdb").arg(anio); }

QString RutaArchivoGestion(const QString& direccion)
{
    static const QRegularExpression kFormaDireccionGestion(
        QRegularExpression::anchoredPattern(QStringLiteral("\\\\(bdQuma_[0-9]{4}\\.mdb)")));
    const QRegularExpressionMatch forma = kFormaDireccionGestion.match(direccion);
    return forma.hasMatch() ? RutaPrograma(forma.captured(1)) : QString();
}

bool ExisteIMMCDiciembre(BaseDatos& bd, int anio)
{
    return bd
        .Valor(
            "SELECT a.IMMCNro AS Nro FROM TblIMMCs AS a, TblGestion AS b WHERE a.GesId = b.GesId "
            "AND b.GesNro = ? AND a.IMMCNro = 12 LIMIT 1",
            {anio})
        .isValid();
}

bool ExisteRAACDiciembre(BaseDatos& bd, int anio)
{
    return bd
        .Valor(
            "SELECT a.RAACNro AS Nro FROM TblRAACs AS a, TblGestion AS b WHERE a.GesId = b.GesId "
            "AND b.GesNro = ? AND a.RAACNro = 12 LIMIT 1",
            {anio})
        .isValid();
}

bool ExisteCPTCCuartoTrimestre(BaseDatos& bd, int anio)
{
    return bd
        .Valor(
            "SELECT a.CPTCNro AS Nro FROM TblCPTCs AS a, TblGestion AS b WHERE a.GesId = b.GesId "
            "AND b.GesNro = ? AND a.CPTCNro = 4 LIMIT 1",
            {anio})
        .isValid();
}

namespace {

std::optional<AperturaPreparada> PrepararAperturaContada(AvanceApertura& avance)
{
    AbrirBaseDatos();
    BaseDatos& bd = ConexionActual();
    // Los recorridos del libro pasan una vez cada uno: la cache del tamaño de la base sólo
    // sumaría su memoria a la de la apertura.
    const CacheMientras cache(bd, kCacheTrabajoKiB);
    avance.Estimar(BytesEstimadosPreparacion(bd));
    const VigiaApertura vigia(bd);
    const qint64 version = VersionDatosApertura(bd);
    CargarGestion();
    AperturaPreparada apertura;
    apertura.cierre = LeerGestionActual(bd);
    if (!GestionSigueAbierta(bd, GestionActual)) return std::nullopt;
    // El libro se revisa antes de escribir el estado de los lotes, que lo suma.
    if (!CargarSaldosLotesApertura(bd, apertura)) return std::nullopt;
    avance.Revisar();
    ActualizarEstadoLotes(bd);
    avance.Revisar();
    apertura.cierre.contadores = ContarGestion();
    avance.Revisar();
    apertura.nueva.id = UltimaGestion() + 1;
    apertura.nueva.numero = apertura.cierre.numero + 1;
    apertura.nueva.direccion = QString::fromLatin1(kDireccionGestionAbierta);
    apertura.nueva.fecha = Hoy();
    apertura.nueva.activa = 1;
    avance.Terminar();
    apertura.marca = MarcarBaseApertura(bd, version);
    return apertura;
}

}  // namespace

std::optional<AperturaPreparada> PrepararApertura()
{
    std::optional<AperturaPreparada> apertura;
    {
        // Las sentencias que recorren el libro son largas: la barra avanza dentro de ellas.
        AvanceApertura avance(QStringLiteral("Cargando..."), 0, AvanceApertura::Archivos::SoloEsperas);
        // La conexión se abre de nuevo sobre la capa que oye la barra: guardar el estado de
        // los lotes espera al disco sin dejarla quieta.
        CerrarBaseDatos();
        apertura = PrepararAperturaContada(avance);
    }
    // La conexión que queda abierta usa el sistema de archivos de siempre.
    CerrarBaseDatos();
    AbrirBaseDatos();
    return apertura;
}

bool ComprobarApertura(const AperturaPreparada& apertura)
{
    const int cierre = apertura.cierre.numero;
    const QString nueva = QString::number(cierre + 1);
    // Antes de preguntar y de guardar el Back Up: otra sesión pudo abrir ya la gestión.
    AbrirBaseDatos();
    if (!EtapaSigueVigente(ConexionActual())) return false;
    if (TipoManejoInformacion != 1) {
        AbrirBaseDatos();
        BaseDatos& bd = ConexionActual();
        const char* falta = nullptr;
        if (!ExisteIMMCDiciembre(bd, cierre)) falta = " sin generar el (IMMC) de diciembre.";
        else if (!ExisteRAACDiciembre(bd, cierre)) falta = " sin generar el (RAAC) de diciembre.";
        else if (!ExisteCPTCCuartoTrimestre(bd, cierre)) falta = " sin generar el (CPTC) del cuarto trimestre.";
        if (falta) {
            MostrarAdvertencia(QStringLiteral("No se puede abrir la gestión ") + nueva + QString::fromUtf8(falta));
            return false;
        }
    }
    return ComprobarDestinosApertura(cierre);
}

ResultadoApertura AbrirGestionSiguiente(const AperturaPreparada& apertura)
{
    // Con una gestión cerrada abierta, su archivo es el destino de la copia: nada se escribe.
    if (ModoSoloLectura()) {
        MostrarInformacion(MensajeSoloLectura());
        return ResultadoApertura::NoAbierta;
    }
    const int cierre = apertura.cierre.numero;
    AbrirBaseDatos();
    const qint64 tamano = ConexionActual().TamanoArchivo();
    AvanceApertura avance(QStringLiteral("Abriendo Gestión %1...").arg(cierre + 1), BytesEstimadosCopias(tamano),
                          AvanceApertura::Archivos::Contados, kFinCopiasApertura);
    // Lo que pudo cambiar mientras el usuario respondía se mira otra vez antes de escribir.
    if (!ComprobarDestinosApertura(cierre)) return ResultadoApertura::NoAbierta;
    // Otra sesión pudo abrir ya la gestión: nada cambia, ni la copia de respaldo.
    AbrirBaseDatos();
    if (!EtapaSigueVigente(ConexionActual())) return ResultadoApertura::NoAbierta;
    // La copia de respaldo queda con la base de antes de la apertura; se revisa mientras
    // corre la transacción, que no se confirma sin ella.
    RespaldoEnTrabajo respaldo;
    if (!respaldo.Copiar()) {
        AvisarNoAbierta(cierre + 1);
        return ResultadoApertura::NoAbierta;
    }
    avance.TerminarParte();
    avance.EmpezarParte(BytesEstimadosTransaccion(tamano), FinBorradosApertura(tamano, apertura));

    AbrirBaseDatos();
    BaseDatos& bd = ConexionActual();
    const QString destino = RutaArchivoGestion(DireccionGestion(cierre));
    std::future<CopiasApertura> copias;
    try {
        // Una apertura que se detiene antes de terminar tampoco deja el aviso en la conexión.
        const VigiaApertura vigia(bd, kBytesPorAvisoTransaccion);
        const SinBorradoSeguro rapido(bd);
        const TrabajoGrandeApertura grande(bd);
        // La base queda tomada desde antes de copiar la gestión cerrada: nadie puede
        // escribir entre la copia y los borrados, así el archivo de la gestión es lo que
        // había justo antes de cambiarla. La etapa y la gestión se miran otra vez con la
        // base tomada.
        Transaccion transaccion(bd);
        if (EtapaCambiadaEn(bd)) throw RechazoApertura{[] { EtapaSigueVigente(ConexionActual()); }};
        if (!GestionAbiertaEn(bd, cierre)) throw RechazoApertura{[cierre] { AvisarGestionCerrada(cierre); }};
        GuardaEtapa etapa;
        // Si nadie guardó desde la copia de respaldo, el archivo de la gestión cerrada sale
        // de ella, ya revisada; si no, se copia la base tomada por el motor.
        const bool esLaBase = respaldo.EsLaBase(bd);
        avance.EmpezarAjeno(BytesEstimadosCopiasAjenas(tamano, esLaBase),
                            kFinTransaccionApertura - kPasosConfirmacionApertura);
        copias = std::async(std::launch::async, HacerCopiasApertura, std::ref(respaldo), esLaBase ? destino : QString(),
                            std::ref(avance));
        if (!esLaBase) {
            const QString motivo = CopiarBaseDatosSinAvisar(bd.Ruta(), destino, kTablasArchivoGestion);
            if (!motivo.isEmpty()) throw RechazoCopia(destino, motivo, cierre);
        }
        avance.Revisar();
        const std::optional<AperturaPreparada> releida = ReleerApertura(bd, apertura, avance, tamano);
        const AperturaPreparada& saldos = releida ? *releida : apertura;
        CerrarGestionActual(bd, apertura.cierre);
        AgregarGestionNueva(bd, apertura.nueva);
        for (int grupo = 1; grupo < kGruposApertura; ++grupo) {
            EjecutarGrupoApertura(bd, grupo, cierre);
            avance.Revisar();
        }
        avance.EmpezarPorFilas(FilasInventarioApertura(saldos), kFinTransaccionApertura - kPasosConfirmacionApertura);
        ExigirInventarioApertura(bd, saldos, GuardarInventarioApertura(bd, saldos));
        // Después del inventario de apertura, que también nombra programas.
        EjecutarGrupoApertura(bd, kGruposApertura, cierre);
        avance.Revisar();
        ExigirCopias(EsperarCopias(copias, avance), destino, cierre);
        avance.Revisar();
        RegistrarEtapa(kEtapaGestionAbierta);
        GuardarUltimoIngreso();
        avance.Revisar();
        avance.EmpezarParte(BytesEstimadosConfirmacion(bd), kFinTransaccionApertura);
        transaccion.Confirmar();
        etapa.Confirmar();
    } catch (const RechazoApertura& rechazo) {
        // La transacción ya se deshizo: el aviso ya no tiene la base tomada.
        if (copias.valid()) copias.wait();
        rechazo.avisar();
        return ResultadoApertura::NoAbierta;
    } catch (const ErrorBaseDatos&) {
        // Una base dañada puede fallar en los borrados antes de terminar su revisión: se
        // avisa lo que la revisión dice.
        if (!copias.valid() || copias.get().respaldo != RespaldoEnTrabajo::Revision::Danada) throw;
        RespaldoEnTrabajo::AvisarDanada();
        AvisarNoAbierta(cierre + 1);
        return ResultadoApertura::NoAbierta;
    }
    // La gestión nueva ya está confirmada: una compactación fallida sólo deja la base más grande.
    avance.EmpezarCompactacion(BytesEstimadosCompactacion(bd));
    const bool compactada = CompactarBaseDatos(RutaBaseDatos(), RutaPrograma(kArchivoTrabajoApertura));
    avance.Terminar();
    // La conexión que queda abierta usa el sistema de archivos de siempre.
    avance.SoltarArchivos();
    if (!CargarGestionAbierta(apertura.nueva.numero)) return ResultadoApertura::AbiertaSinCargar;
    return compactada ? ResultadoApertura::Abierta : ResultadoApertura::AbiertaSinCompactar;
}
