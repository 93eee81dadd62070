#include "admin/AperturaGestion.h"

#include "database/Esquema.h"
#include "shared/AdelantoProgreso.h"
#include "shared/BackUp.h"
#include "shared/BaseDatos.h"
#include "shared/BorradoSeguro.h"
#include "shared/Colacion.h"
#include "shared/ColumnasArchivo.h"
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
#include "shared/disco/CapaAvance.h"
#include "warehouse/InventarioInicial.h"
#include "warehouse/Libro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <QHash>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <filesystem>
#include <functional>
#include <future>
#include <limits>
#include <map>
#include <string>
#include <system_error>
#include <thread>
#include <tuple>
#include <utility>

namespace {

constexpr const char* kArchivoTrabajoApertura = "bdQumaTem.mdb";
// El ajuste positivo 1 es el documento del inventario con que empieza la gestión nueva.
constexpr int kDocumentoApertura = 1;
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
const char* const kSqlAperturaCabecera =
    "INSERT INTO TblPositivos (PosId, ProId, RepId, PosDoc, ObsId) VALUES (1, 0, 0, '1', 0)";

// El libro entero, fila por fila del índice que ya tiene todas estas columnas (sumarlo aquí
// evita ordenar el libro para agruparlo), con si la fila es de la gestión que se cierra:
// hasta el 31 de diciembre inclusive, antes del 1 de enero siguiente con o sin hora
// guardada. Las filas van hasta la primera ilegible, sin ella: así cada valor leído es de su
// tipo. El + deja al motor recorrer el índice en vez de la tabla.
const char* const kSqlAperturaMovimientos =
    "SELECT a.rowid AS Fila, a.SelId AS Sel, a.LotId AS Lot, ifnull(a.FinId, 1) AS Fin, ifnull(a.PrgId, 0) AS Prg, "
    "a.MovFch < ? AS Cie, ifnull(a.MovEnt, 0) + ifnull(a.MovPos, 0) - ifnull(a.MovSal, 0) - ifnull(a.MovNeg, 0) AS Mov "
    "FROM TblMovimiento AS a WHERE +a.rowid < ?";
// Los suministros de la selección: los activos pasan; los quitados (0) quedan fuera si no les
// queda nada.
const char* const kSqlAperturaSuministros =
    "SELECT a.SelId AS Sel, a.SelAct AS Act FROM TblSeleccion AS a WHERE a.SelId > 0 AND a.SelAct IN (0, 1)";
// El costo con "." decimal, como lo escribe el inventario.
const char* const kSqlAperturaLotes =
    "SELECT a.LotId AS Lot, a.LotNro AS Nro, a.LotGen AS Gen, a.LotNac AS Nac, a.LotVto AS Vto, "
    "replace(a.LotCos, ',', '.') AS Cos FROM TblLotes AS a WHERE a.LotId IS NOT NULL";
// Las fuentes y los programas que existen, con las claves enteras que el programa escribe.
const char* const kSqlAperturaFuentes =
    "SELECT a.FinId AS Id FROM TblFinanciamiento AS a WHERE typeof(a.FinId) = 'integer'";
const char* const kSqlAperturaProgramas =
    "SELECT a.PrgId AS Id FROM TblProgramas AS a WHERE typeof(a.PrgId) = 'integer'";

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

// La barra de la apertura en pasos finos, que se reparten por el trabajo hecho.
constexpr int kPasosApertura = 1000;
// Dónde termina en la barra cada parte de la apertura, por lo que cada una tardó en la base
// nacional: la copia de respaldo un décimo y algo más (la copia se escribe rápido al
// principio y cada vez más lento hacia el final, cuando el disco ya no da abasto: sus
// últimos pasos visibles, que no pueden adelantarse, tardan varias veces lo que los primeros),
// la transacción (con la revisión de esa copia y el archivo de la gestión cerrada, que se
// hacen a la vez en otro hilo) casi la mitad y la compactación, que ya no vuelve a leer lo
// que tenía, lo que queda: algo más de un tercio. Así cada paso visible tarda más o menos
// lo mismo en toda la apertura. Una parte que termina antes de lo estimado deja su resto a
// la siguiente.
constexpr int kFinCopiasApertura = 150;
constexpr int kFinTransaccionApertura = 620;
// Los últimos pasos de la transacción son de su confirmación, que escribe en la base lo que
// la transacción cambió.
constexpr int kPasosConfirmacionApertura = 30;
// Cada cuántas instrucciones del motor se mira el trabajo hecho, y lo que vale ese aviso
// (las instrucciones que trabajan sobre páginas ya leídas, como ordenar un índice).
constexpr int kInstruccionesAvance = 2000;
constexpr qint64 kBytesPorAvisoApertura = 1024;
// En la transacción las instrucciones rehacen tablas e índices en la cache (copiar las
// filas que quedan, crear los índices): cada una tarda como veinticuatro de las que sólo
// leen, y valen por eso para que la barra no se quede quieta mientras tanto.
constexpr qint64 kBytesPorAvisoTransaccion = 24 * kBytesPorAvisoApertura;
// En la compactación, armar la copia en el temporal (escribirla) cuesta por byte como tres
// de los que se leen o escriben en la base o se leen de la copia al ponerla en su lugar:
// en la base nacional, armarla tarda la mitad de la compactación.
constexpr qint64 kPesoCopiaCompactacion = 3;
// Un archivo que se achica lo hace de a tramos; cada uno cuenta como un octavo de sus bytes
// (en la base nacional, liberar 3 GB tarda un segundo, como leer y escribir 400 MB en el
// resto de la compactación).
constexpr qint64 kTramoTruncado = 128 << 20;
constexpr qint64 kPesoTruncado = 8;
// La ventana de progreso dibuja cien barras: un paso visible son diez de los finos.
constexpr int kPasoVisible = kPasosApertura / 100;

// Dónde termina la parte de la apertura (la copia de respaldo, la transacción, la
// compactación) de un tramo que termina en el paso fin. Lo que la barra se adelanta por su
// reloj no deja ver terminada una parte antes que su trabajo, pero sí pasa de un tramo al
// siguiente de la misma parte (de los borrados al inventario de apertura, de éste a la
// confirmación): el tramo siguiente sigue desde donde está la barra.
int FinParteApertura(int fin)
{
    for (const int parte : {kFinCopiasApertura, kFinTransaccionApertura})
        if (fin <= parte) return parte;
    return kPasosApertura;
}

// El avance de la apertura por el trabajo hecho: los bytes que el motor lee y escribe en
// los archivos de base (la principal, sus diarios, la copia de respaldo, el archivo de la
// gestión cerrada, sus revisiones y la compactación), más las instrucciones del motor que
// trabajan en memoria. Las sentencias largas (revisar o copiar la base, vaciar una tabla,
// crear un índice, compactar) son una sola llamada al motor: el sistema de archivos del
// motor y su aviso de instrucciones cuentan dentro de ellas, y la barra avanza lo hecho
// sobre lo estimado, de a un paso, sin llegar al final antes de terminar.
class AvanceApertura {
public:
    // Con sólo las esperas (la preparación) avanza por las instrucciones del motor: lo que
    // lee y escribe en los archivos no suma, pero mientras espera al disco mira su reloj.
    enum class Archivos { Contados, SoloEsperas };
    // La primera parte llega hasta el paso fin de la barra.
    AvanceApertura(const QString& titulo, qint64 bytesEstimados, Archivos archivos = Archivos::Contados,
                   int fin = kPasosApertura);
    ~AvanceApertura();
    AvanceApertura(const AvanceApertura&) = delete;
    AvanceApertura& operator=(const AvanceApertura&) = delete;

    // Lo que cuenta otro hilo (las copias que corren junto a la transacción) se anota
    // aparte; sólo el hilo de la apertura mueve la barra. Con el otro hilo trabajando, la
    // barra va con el más atrasado de los dos: así no se adelanta al otro hilo y sigue
    // moviéndose mientras se lo espera.
    void Contar(qint64 bytes)
    {
        if (std::this_thread::get_id() != hilo_) {
            ajenos_ += bytes * pesoAjeno_;
            return;
        }
        if (!porFilas_) hechos_ += bytes;
        Mover();
    }

    // Una fila de la parte en curso, que se cuenta por filas.
    void ContarFila()
    {
        ++hechos_;
        Mover();
    }

    // Una parte que el programa arma fila por fila (el inventario de apertura) se cuenta por
    // sus filas, que se saben antes de empezar: lo que el motor hace por cada una varía con
    // la base y no la adelanta. Así la barra llega al final de la parte con la última fila.
    void EmpezarPorFilas(qint64 filas, int fin)
    {
        EmpezarParte(filas, fin);
        porFilas_ = true;
    }

    // Otro hilo empieza a trabajar, lo estimado en bytes, y lo suyo lleva la barra desde donde
    // está hasta el paso fin, aunque el hilo de la apertura pase entretanto a otras partes:
    // cada parte que empieza no lo vuelve a repartir. Avisa desde ese hilo cuando termina.
    void EmpezarAjeno(qint64 bytesEstimados, int fin)
    {
        ajenosTramo_ = ajenos_;
        estimadosAjenos_ = std::max<qint64>(bytesEstimados, 1);
        pasoAjeno_ = hecho_;
        finAjeno_ = fin;
        ajenoTerminado_ = false;
    }
    // Lo que el otro hilo cuenta desde ahora vale peso veces sus bytes.
    void PesarAjeno(qint64 peso) { pesoAjeno_ = peso; }
    void TerminarAjeno() { ajenoTerminado_ = true; }
    // El hilo de la apertura hizo lo suyo de la parte: lo que queda va con el otro hilo.
    void TerminarPropio() { hechos_ = std::max(hechos_, hechosTramo_ + estimados_); }

    // Una parte nueva: desde donde está la barra hasta el paso fin, por lo que hace sobre lo
    // estimado.
    void EmpezarParte(qint64 bytesEstimados, int fin)
    {
        hechosTramo_ = hechos_;
        pasoTramo_ = hecho_;
        finTramo_ = std::max(fin, hecho_ + 1);
        estimados_ = std::max<qint64>(bytesEstimados, 1);
        porFilas_ = false;
    }

    // La última parte, la compactación, se lleva lo que queda de la barra por lo que lee y
    // escribe en la base, su diario y la copia que arma en un temporal, que cuenta
    // kPesoCopiaCompactacion veces lo que escribe.
    void EmpezarCompactacion(qint64 bytesEstimados)
    {
        EmpezarParte(bytesEstimados, kPasosApertura);
        pesoEscritoTemporal_ = kPesoCopiaCompactacion;
    }
    qint64 PesoEscritoTemporal() const { return pesoEscritoTemporal_; }

    // Un paso que falla dentro del motor no puede subir por él: se guarda y sube aquí, en
    // el próximo punto seguro.
    void Revisar()
    {
        if (!falla_) return;
        std::exception_ptr falla = falla_;
        falla_ = nullptr;
        std::rethrow_exception(falla);
    }

    // La parte en curso terminó: la barra llega a su fin, con la base suelta.
    void TerminarParte()
    {
        Revisar();
        AvanzarHasta(finTramo_);
        Revisar();
    }

    void Terminar()
    {
        Revisar();
        AvanzarHasta(kPasosApertura);
        Revisar();
    }

    void Estimar(qint64 bytes) { estimados_ = std::max<qint64>(bytes, 1); }
    bool CuentaArchivos() const { return archivos_; }

    void SoltarArchivos();

private:
    // La barra va hasta lo hecho de la parte, sin pasar al otro hilo.
    void Mover()
    {
        const double propia = std::min(double(hechos_ - hechosTramo_) / double(estimados_), 1.0);
        const int contado =
            std::min({pasoTramo_ + int(propia * (finTramo_ - pasoTramo_)), ContadoAjeno(), finTramo_ - 1});
        // Donde el motor trabaja más lento por byte o por instrucción de lo estimado (buscar
        // claves una por una, la espera al otro hilo) la barra se adelanta a lo contado.
        AvanzarHasta(adelanto_.Hasta(hecho_, contado, FinParteApertura(finTramo_)));
    }

    // Hasta dónde llega en la barra lo que lleva hecho el otro hilo.
    int ContadoAjeno() const
    {
        if (ajenoTerminado_) return kPasosApertura;
        const double hecha = std::min(1.0, double(ajenos_ - ajenosTramo_) / double(estimadosAjenos_));
        return pasoAjeno_ + int(hecha * (finAjeno_ - pasoAjeno_));
    }

    void AvanzarHasta(int paso)
    {
        // De a un paso: quien mira el progreso ve cada uno.
        while (hecho_ < paso && !falla_) {
            try {
                progreso_.AvanzarHasta(++hecho_);
            } catch (...) {
                falla_ = std::current_exception();
            }
            adelanto_.Llegar(hecho_);
        }
    }

    ProgresoEnCurso progreso_;
    qint64 estimados_;
    qint64 hechos_ = 0;
    int hecho_ = 0;
    AdelantoProgreso adelanto_{kPasoVisible};
    // Dónde empezó la parte en curso: lo hecho y el paso de la barra.
    qint64 hechosTramo_ = 0;
    int pasoTramo_ = 0;
    int finTramo_;
    qint64 pesoEscritoTemporal_ = 1;
    bool porFilas_ = false;
    std::exception_ptr falla_;
    std::thread::id hilo_ = std::this_thread::get_id();
    std::atomic<qint64> ajenos_ = 0;
    std::atomic<qint64> pesoAjeno_ = 1;
    qint64 ajenosTramo_ = 0;
    qint64 estimadosAjenos_ = 0;
    int pasoAjeno_ = 0;
    int finAjeno_ = 0;
    std::atomic<bool> ajenoTerminado_ = true;
    bool archivos_ = true;
    // Los archivos del motor cuentan para esta barra y esperan al disco sin dejarla quieta.
    std::optional<CapaAvance::Puesta> capa_;
};

AvanceApertura* avanceEnCurso = nullptr;

void ContarApertura(qint64 bytes)
{
    if (avanceEnCurso) avanceEnCurso->Contar(bytes);
}

void ContarFilaApertura()
{
    if (avanceEnCurso) avanceEnCurso->ContarFila();
}

// Lo que cuentan los archivos del motor mientras dura la apertura (CapaAvance): lo escrito en
// un temporal con su peso, y lo que se achica un archivo, a un octavo de sus bytes. Una
// espera al disco no suma, pero la barra mira su reloj; es lo único que oye una barra que no
// cuenta los archivos.
void ContarArchivoApertura(CapaAvance::Trabajo trabajo, qint64 bytes)
{
    if (!avanceEnCurso || (trabajo != CapaAvance::Trabajo::Espera && !avanceEnCurso->CuentaArchivos())) return;
    if (trabajo == CapaAvance::Trabajo::EscritoTemporal)
        avanceEnCurso->Contar(bytes * avanceEnCurso->PesoEscritoTemporal());
    else if (trabajo == CapaAvance::Trabajo::Achicado) avanceEnCurso->Contar(bytes / kPesoTruncado);
    else avanceEnCurso->Contar(bytes);
}

AvanceApertura::AvanceApertura(const QString& titulo, qint64 bytesEstimados, Archivos archivos, int fin)
    : progreso_(titulo, kPasosApertura),
      estimados_(std::max<qint64>(bytesEstimados, 1)),
      finTramo_(fin),
      archivos_(archivos == Archivos::Contados)
{
    capa_.emplace(ContarArchivoApertura, kTramoTruncado);
    avanceEnCurso = this;
}

AvanceApertura::~AvanceApertura() { SoltarArchivos(); }

void AvanceApertura::SoltarArchivos()
{
    if (avanceEnCurso != this) return;
    capa_.reset();
    avanceEnCurso = nullptr;
}

// El aviso de instrucciones de una conexión mientras dura un tramo, salga como salga: cada
// uno cuenta como bytes leídos. Al terminar, la conexión vuelve al aviso que tenía.
class VigiaApertura {
public:
    explicit VigiaApertura(BaseDatos& bd, qint64 bytesPorAviso = kBytesPorAvisoApertura)
        : gancho_(bd, GanchoMotor::Progreso,
                  {.aviso = [bytesPorAviso] { ContarApertura(bytesPorAviso); }, .instrucciones = kInstruccionesAvance})
    {}

private:
    GanchoPrestado gancho_;
};

// Lo que la preparación hace en el motor, por las filas que recorre: el estado de los
// lotes busca en el libro las filas de cada lote, y la revisión del libro y los saldos al
// 31 de diciembre lo recorren entero (tres veces). Unas instrucciones por fila de cada uno,
// las que cuenta en la base nacional: con menos, la barra llegaba a su final con una décima
// parte del trabajo por hacer, y esperaba allí.
constexpr qint64 kInstruccionesFilaLibro = 113;
constexpr qint64 kInstruccionesLote = 100;

qint64 BytesEstimadosPreparacion(BaseDatos& bd)
{
    const qint64 filas = bd.Valor("SELECT count(*) AS Nro FROM TblMovimiento AS a").toLongLong();
    const qint64 lotes = bd.Valor("SELECT count(*) AS Nro FROM TblLotes AS a").toLongLong();
    return (filas * kInstruccionesFilaLibro + lotes * kInstruccionesLote) * kBytesPorAvisoApertura /
           kInstruccionesAvance;
}

// Lo que lee la copia de respaldo: la base entera, una vez.
qint64 BytesEstimadosCopias(qint64 bytes) { return bytes; }

// Cada fila del inventario de apertura se arma en el programa (su lote, su fuente, su
// programa) más que en el motor, que cuenta por ella unas pocas instrucciones: en la barra
// vale lo que tarda, como tantos bytes de los borrados.
constexpr qint64 kBytesPorFilaInventario = 6 * kBytesPorAvisoApertura;

qint64 FilasInventarioApertura(const AperturaPreparada& apertura)
{
    return std::count_if(apertura.lotes.begin(), apertura.lotes.end(),
                         [](const SaldoLoteApertura& lote) { return lote.saldo > 0; });
}

// Lo que cuenta la transacción: los borrados recorren las páginas de las tablas que se
// vacían, lo que se rehace en la cache cuenta por sus instrucciones, los ordenamientos de
// los índices por sus archivos temporales y lo cambiado que no cabe en la cache por lo que
// se vuelca (en la base nacional, entre todo, 1,75 veces la base entera). Lo estimado es lo
// que se cuenta: una parte que cuenta más deja la barra quieta antes de su final.
qint64 BytesEstimadosTransaccion(qint64 bytes) { return bytes * 7 / 4; }

// Dónde termina en la barra la parte de los borrados: el resto de la transacción, hasta su
// confirmación, es del inventario de apertura, que se cuenta por sus filas. Se reparten por
// lo que vale cada una.
int FinBorradosApertura(qint64 bytes, const AperturaPreparada& apertura)
{
    const qint64 borrados = BytesEstimadosTransaccion(bytes);
    const qint64 inventario = FilasInventarioApertura(apertura) * kBytesPorFilaInventario;
    constexpr int pasos = kFinTransaccionApertura - kPasosConfirmacionApertura - kFinCopiasApertura;
    return kFinCopiasApertura + int(pasos * borrados / std::max<qint64>(borrados + inventario, 1));
}

// Las páginas que la transacción de la apertura tiene en memoria, leídas o cambiadas. Las
// cambiadas que no caben se vuelcan al archivo antes de confirmar (con el diario ya en el
// disco, como en cualquier transacción): en la base nacional cambian cientos de megabytes
// de páginas (lo que se rehace de los IMM), que en memoria llevaban al proceso muy por
// encima de lo que el resto de la apertura usa. Tanta cache le basta para buscar las claves
// que quedan sin volver a leer cada página.
constexpr qint64 kCacheTransaccionAperturaKiB = 96000;

// Lo que escribe la confirmación: cada página cambiada que quedó en la cache, tantas como
// guardó el diario y a lo sumo la cache entera (las demás ya se volcaron).
qint64 BytesEstimadosConfirmacion(const BaseDatos& bd)
{
    return std::min(QFileInfo(bd.Ruta() + QStringLiteral("-journal")).size(), kCacheTransaccionAperturaKiB * 1024);
}

// Lo que lee el otro hilo mientras tanto: la copia de respaldo para revisarla y, si de ella
// sale el archivo de la gestión cerrada, para copiarla y para comparar lo escrito con ella.
// Revisarla (descifrar y recorrer cada página) cuesta por byte como cuatro de los que se
// leen para copiarla o compararla: en la base nacional, 12 s contra 5 s por las dos.
constexpr qint64 kPesoRevisionCopias = 4;

qint64 BytesEstimadosCopiasAjenas(qint64 bytes, bool archivoGestion)
{
    return bytes * kPesoRevisionCopias + (archivoGestion ? bytes * 2 : 0);
}

// Lo que la compactación lee y escribe en la base, su diario y su copia, por las páginas que
// la base ocupa sin las libres: las tablas se leen para armar la copia, y al ponerla en su
// lugar cada página se lee, se guarda en el diario y se escribe con la nueva (en la base
// nacional, algo menos de cuatro veces esas páginas). La copia pasa por su archivo en lo que
// no cabe en la cache de la compactación: se escribe una vez (con su peso,
// kPesoCopiaCompactacion) y se lee una vez. Lo estimado deja unos pasos de más para lo que no
// cuenta al final, borrar el diario, que la barra cubre adelantándose. La gestión nueva ya
// está confirmada: si la base no lo dice, vale el archivo entero.
qint64 BytesCopiaCompactacion(qint64 usadas)
{
    return std::max<qint64>(usadas - kCacheTrabajoKiB * 1024, 0) * (kPesoCopiaCompactacion + 1);
}

qint64 BytesEstimadosCompactacion(BaseDatos& bd)
{
    try {
        const qint64 pagina = bd.Valor("PRAGMA page_size").toLongLong();
        const qint64 libres = bd.Valor("PRAGMA freelist_count").toLongLong() * pagina;
        const qint64 usadas = bd.Valor("PRAGMA page_count").toLongLong() * pagina - libres;
        // Al final el archivo se achica en lo que estaba libre (de a tramos, CapaAvance), y
        // la confirmación lleva la base al disco y borra el diario.
        return usadas * 25 / 6 + BytesCopiaCompactacion(usadas) + libres / kPesoTruncado;
    } catch (const ErrorBaseDatos&) {
        const qint64 tamano = QFileInfo(bd.Ruta()).size();
        return tamano * 25 / 6 + BytesCopiaCompactacion(tamano);
    }
}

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

// Lo que el libro lleva de un suministro, lote, fuente y programa: lo de la gestión que se
// cierra y lo de después, con la primera fila (rowid) de cada parte.
struct SumaLibroApertura {
    static constexpr qint64 kNinguna = std::numeric_limits<qint64>::max();
    qint64 cierre = 0;
    qint64 despues = 0;
    qint64 primeraCierre = kNinguna;
    qint64 primeraDespues = kNinguna;

    qint64 Total() const { return cierre + despues; }
    qint64 Primera() const { return std::min(primeraCierre, primeraDespues); }
};

// Suministro, lote, fuente y programa.
using ClaveLibroApertura = std::tuple<int, int, int, int>;

struct LibroApertura {
    std::map<ClaveLibroApertura, SumaLibroApertura> claves;
    // Los saldos en todo el libro: de cada lote (con él el estado de los lotes lo deja
    // activo o no) y de cada suministro en cada lote.
    QHash<int, qint64> saldosLotes;
    std::map<std::pair<int, int>, qint64> saldosSuministroLote;
};

// El libro hasta la fila hasta (sin ella), en una sola pasada.
LibroApertura LeerLibroApertura(BaseDatos& bd, int cierre, qint64 hasta)
{
    LibroApertura libro;
    Consulta movimientos(bd, kSqlAperturaMovimientos, {QDate(cierre + 1, 1, 1), hasta});
    const int fila = movimientos.Columna("Fila");
    const int sel = movimientos.Columna("Sel");
    const int lot = movimientos.Columna("Lot");
    const int fin = movimientos.Columna("Fin");
    const int prg = movimientos.Columna("Prg");
    const int cie = movimientos.Columna("Cie");
    const int mov = movimientos.Columna("Mov");
    while (movimientos.Siguiente()) {
        SumaLibroApertura& suma = libro.claves[{movimientos.Entero(sel), movimientos.Entero(lot),
                                                movimientos.Entero(fin), movimientos.Entero(prg)}];
        const bool delCierre = movimientos.Largo(cie) != 0;
        (delCierre ? suma.cierre : suma.despues) += movimientos.Largo(mov);
        qint64& primera = delCierre ? suma.primeraCierre : suma.primeraDespues;
        primera = std::min(primera, movimientos.Largo(fila));
    }
    for (const auto& [clave, suma] : libro.claves) {
        const auto& [suministro, lote, fuente, programa] = clave;
        libro.saldosLotes[lote] += suma.Total();
        libro.saldosSuministroLote[{suministro, lote}] += suma.Total();
    }
    return libro;
}

// Los suministros de la selección: true los activos, false los quitados.
QHash<int, bool> LeerSuministrosApertura(BaseDatos& bd)
{
    QHash<int, bool> suministros;
    Consulta consulta(bd, kSqlAperturaSuministros);
    while (consulta.Siguiente()) {
        bool& activo = suministros[consulta.Entero("Sel")];
        activo = activo || consulta.Entero("Act") == 1;
    }
    return suministros;
}

// Lo que la apertura no puede llevar tal como está, nombrado: nada cambió.
void AvisarDatosDanadosApertura(int cierre, const QString& nombre)
{
    MostrarError(
        QStringLiteral("No se puede abrir la gestión %1: %2 tiene datos dañados.\nNo se realizó ningún cambio.")
            .arg(QString::number(cierre + 1), nombre));
}

// La celda en la forma en que el programa la guarda (su tipo en CeldaArchivo).
bool CeldaComoGuardada(const Consulta& consulta, int columna, char tipo)
{
    try {
        CeldaArchivo(consulta, columna, tipo);
    } catch (const ValorArchivoIlegible&) {
        return false;
    }
    return true;
}

// Un lote de TblLotes y si el inventario puede llevarlo tal como está: un vencimiento guardado
// como fecha, un costo que es un costo y una sola fila con su clave (con dos, no se sabe con
// qué número, vencimiento y costo pasaría).
struct LoteLeidoApertura {
    SaldoLoteApertura datos;
    bool sano = true;
};

QHash<int, LoteLeidoApertura> LeerLotesApertura(BaseDatos& bd)
{
    QHash<int, LoteLeidoApertura> lotes;
    Consulta consulta(bd, kSqlAperturaLotes);
    const int vencimiento = consulta.Columna("Vto");
    const int costo = consulta.Columna("Cos");
    while (consulta.Siguiente()) {
        LoteLeidoApertura leido;
        SaldoLoteApertura& lote = leido.datos;
        lote.lote = consulta.Entero("Lot");
        lote.numero = consulta.Texto("Nro");
        lote.generico = consulta.Texto("Gen") == QLatin1String("1");
        lote.nacional = consulta.Texto("Nac") == QLatin1String("1");
        const bool fecha = CeldaComoGuardada(consulta, vencimiento, 'D');
        if (fecha) lote.vencimiento = consulta.Fecha(vencimiento);
        leido.sano = fecha && CeldaComoGuardada(consulta, costo, 'C');
        lote.costo = consulta.Texto(costo);
        const auto repetido = lotes.find(lote.lote);
        if (repetido != lotes.end()) repetido->sano = false;
        else lotes.insert(lote.lote, leido);
    }
    return lotes;
}

// Las claves de una tabla de referencia: las fuentes o los programas que existen.
QSet<int> LeerClavesApertura(BaseDatos& bd, const char* sql)
{
    QSet<int> claves;
    Consulta consulta(bd, sql);
    while (consulta.Siguiente()) claves.insert(consulta.Entero("Id"));
    return claves;
}

// Quién paga antes lo que debe un grupo del programa dado: el del mismo programa, después el
// de mayor saldo. A igual, el que vino antes (menor fuente y programa).
bool PagaAntesApertura(const SaldoLoteApertura& uno, const SaldoLoteApertura& otro, int programa)
{
    const bool mismoUno = uno.programa == programa;
    const bool mismoOtro = otro.programa == programa;
    if (mismoUno != mismoOtro) return mismoUno;
    return uno.saldo > otro.saldo;
}

// Los grupos de fuente y programa de un lote de un suministro, en su orden: cada uno con saldo
// negativo (una salida toma el lote sin mirar su fuente) cobra de los positivos del mismo lote
// hasta quedar en 0. Si el lote entero es negativo queda debiendo: la preparación lo rechaza.
void CompensarLoteApertura(std::vector<SaldoLoteApertura>& grupos)
{
    for (SaldoLoteApertura& deudor : grupos) {
        while (deudor.saldo < 0) {
            SaldoLoteApertura* pagador = nullptr;
            for (SaldoLoteApertura& grupo : grupos)
                if (grupo.saldo > 0 && (!pagador || PagaAntesApertura(grupo, *pagador, deudor.programa)))
                    pagador = &grupo;
            if (!pagador) break;
            const qint64 pago = std::min(-deudor.saldo, pagador->saldo);
            pagador->saldo -= pago;
            deudor.saldo += pago;
        }
    }
}

using ClavesLibroApertura = std::map<ClaveLibroApertura, SumaLibroApertura>;

// Lo que la preparación lleva del libro al inventario de apertura, un suministro y lote a la
// vez, con la primera fila que no pasaría.
class CargaSaldosApertura {
public:
    CargaSaldosApertura(BaseDatos& bd, int cierre, std::optional<qint64> danada, AperturaPreparada& apertura)
        : danada_(danada),
          libro_(LeerLibroApertura(bd, cierre, danada.value_or(SumaLibroApertura::kNinguna))),
          suministros_(LeerSuministrosApertura(bd)),
          lotes_(LeerLotesApertura(bd)),
          fuentes_(LeerClavesApertura(bd, kSqlAperturaFuentes)),
          programas_(LeerClavesApertura(bd, kSqlAperturaProgramas)),
          apertura_(apertura)
    {}

    // El libro entero, en el orden de suministro, lote, fuente y programa; la primera fila que
    // no pasaría, si hay una.
    std::optional<qint64> Cargar()
    {
        const ClavesLibroApertura& claves = libro_.claves;
        constexpr int kUltima = std::numeric_limits<int>::max();
        for (auto desde = claves.cbegin(); desde != claves.cend();) {
            const auto& [suministro, lote, fuente, programa] = desde->first;
            const auto hasta = claves.upper_bound({suministro, lote, kUltima, kUltima});
            CargarLote(desde, hasta);
            desde = hasta;
        }
        return danada_;
    }

private:
    void Anotar(qint64 fila) { danada_ = std::min(danada_.value_or(fila), fila); }

    // Los grupos de un suministro en un lote.
    void CargarLote(ClavesLibroApertura::const_iterator desde, ClavesLibroApertura::const_iterator hasta)
    {
        const auto& [suministro, lotId, primeraFuente, primerPrograma] = desde->first;
        const auto datos = lotes_.constFind(lotId);
        const auto activo = suministros_.constFind(suministro);
        const bool elegido = activo != suministros_.constEnd();
        const qint64 saldoLote = libro_.saldosSuministroLote.at({suministro, lotId});
        std::vector<SaldoLoteApertura> grupos;
        std::vector<qint64> primeras;
        for (auto grupo = desde; grupo != hasta; ++grupo) {
            const auto& [clave, suma] = *grupo;
            const auto& [sel, lot, fuente, programa] = clave;
            // Toda fila nombra un lote que existe, aunque no lleve nada.
            if (datos == lotes_.constEnd()) {
                Anotar(suma.Primera());
                continue;
            }
            // Lo que el inventario no toma sólo puede quedar fuera si no pierde nada.
            if (!elegido || !*activo || libro_.saldosLotes.value(lotId) == 0) {
                if (suma.Total() != 0 && !(elegido && saldoLote == 0)) Anotar(suma.Primera());
                continue;
            }
            // Lo de después del 31 de diciembre no pasa, y el libro se vacía entero.
            if (suma.despues != 0) Anotar(suma.primeraDespues);
            // Ninguna salida deja un lote en negativo: con un saldo así, el lote pasaría con otro.
            if (saldoLote < 0) Anotar(suma.Primera());
            // El programa escribe cada fila con una fuente y un programa que existen.
            if (!fuentes_.contains(fuente) || !programas_.contains(programa)) Anotar(suma.Primera());
            SaldoLoteApertura saldo = datos->datos;
            saldo.suministro = suministro;
            saldo.saldo = suma.cierre;
            saldo.fuente = fuente;
            saldo.programa = programa;
            grupos.push_back(saldo);
            primeras.push_back(suma.primeraCierre);
            apertura_.saldosCierre[{suministro, lotId}] += suma.cierre;
        }
        CompensarLoteApertura(grupos);
        for (size_t i = 0; i < grupos.size(); ++i) {
            // Un saldo que queda positivo es de un grupo que tenía filas hasta el cierre.
            if (grupos[i].saldo <= 0) continue;
            qint64& saldoSuministro = saldosSuministros_[suministro];
            saldoSuministro += grupos[i].saldo;
            // Es el saldo de la fila que lo escribe: tiene que caber en su columna.
            if (saldoSuministro > std::numeric_limits<int>::max()) Anotar(primeras[i]);
            // El lote nuevo se arma con sus datos: tienen que ser los que el programa guarda.
            if (!datos->sano) Anotar(primeras[i]);
            apertura_.lotes.push_back(grupos[i]);
        }
    }

    std::optional<qint64> danada_;
    const LibroApertura libro_;
    const QHash<int, bool> suministros_;
    const QHash<int, LoteLeidoApertura> lotes_;
    const QSet<int> fuentes_;
    const QSet<int> programas_;
    AperturaPreparada& apertura_;
    // El saldo de cada suministro fila a fila del inventario, como lo escribe.
    QHash<int, qint64> saldosSuministros_;
};

// Los lotes y saldos de la apertura, en el orden de suministro, lote, fuente y programa, de
// los suministros activos y los lotes con saldo en todo el libro (los que el estado de los
// lotes deja activos). Antes de escribir nada, ni el estado de los lotes, se compara lo que el
// inventario toma de cada suministro, lote, fuente y programa con lo que el libro lleva en
// todas sus fechas: sólo queda fuera lo que no pierde nada, un lote (de un suministro activo
// o quitado de la selección) en el que a su suministro no le queda nada. Cualquier otra
// diferencia (un lote con saldo negativo, un suministro quitado que guarda saldo), un saldo
// que no cabe en la fila que lo lleva, un lote o una fila que el inventario no llevaría como
// la escribió el programa se avisa nombrando la primera fila que no pasaría y no se carga
// nada.
bool CargarSaldosLotesApertura(BaseDatos& bd, AperturaPreparada& apertura)
{
    const int cierre = apertura.cierre.numero;
    // La fecha se compara como el texto guardado: sólo vale en su forma de siempre.
    std::optional<qint64> danada;
    try {
        ComprobarLibroArchivo(bd, FechasLibro::Guardadas);
    } catch (const ValorArchivoIlegible& ilegible) {
        danada = ilegible.fila;
    }
    danada = CargaSaldosApertura(bd, cierre, danada, apertura).Cargar();
    if (!danada) return true;
    AvisarDatosDanadosApertura(cierre,
                               QStringLiteral("el movimiento de kardex ") + NombreMovimientoArchivo(bd, *danada));
    return false;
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

// Un lote del inventario de apertura como lo compara la búsqueda de lotes del almacén: el
// mismo suministro, el vencimiento (fin de mes) como fecha, el número y el costo con la
// colación ES de sus columnas.
struct ClaveLoteApertura {
    int suministro = 0;
    QString vencimiento;
    QString numero;
    QString costo;
};

struct OrdenLotesApertura {
    bool operator()(const ClaveLoteApertura& a, const ClaveLoteApertura& b) const
    {
        if (a.suministro != b.suministro) return a.suministro < b.suministro;
        if (a.vencimiento != b.vencimiento) return a.vencimiento < b.vencimiento;
        if (const int numero = CompararES(a.numero, b.numero)) return numero < 0;
        return CompararES(a.costo, b.costo) < 0;
    }
};

// Los lotes que agrega el inventario de apertura. Los borrados dejaron el libro vacío, así
// un lote activo del suministro con filas en el libro sólo puede ser uno que este mismo
// inventario agregó: se buscan aquí en vez de recorrer en la tabla, por cada fila, todos
// los lotes activos. Las claves siguen a la mayor que quedó; la preparación no deja pasar
// un lote sin fecha de vencimiento.
class LotesApertura {
public:
    explicit LotesApertura(BaseDatos& bd) : bd_(bd), siguiente_(SiguienteLote(bd)) {}

    int BuscarOAgregar(const SaldoLoteApertura& lote)
    {
        const QDate fin = UltimoDiaMes(lote.vencimiento);
        const ClaveLoteApertura clave{lote.suministro, FechaIso(fin), lote.numero, lote.costo};
        const auto encontrado = lotes_.find(clave);
        if (encontrado != lotes_.end()) return encontrado->second;
        const int lotId = siguiente_++;
        AgregarLote(bd_, lotId, lote.numero, fin, lote.costo, lote.generico, lote.nacional);
        lotes_.emplace(clave, lotId);
        return lotId;
    }

private:
    BaseDatos& bd_;
    int siguiente_;
    std::map<ClaveLoteApertura, int, OrdenLotesApertura> lotes_;
};

// Suministro y lote de la gestión que se cierra, y el lote nuevo que los lleva.
using LotesNuevosApertura = std::map<std::pair<int, int>, int>;

// El inventario de apertura: la cabecera 1 y una fila de tipo 20 por lote, fuente y
// programa con saldo positivo, fechada el 31 de diciembre de la gestión cerrada. Un solo
// escritor lleva la clave y los saldos de fila en fila; cada fila lleva su fuente y su
// programa. Devuelve en qué lote nuevo quedó cada lote.
LotesNuevosApertura GuardarInventarioApertura(BaseDatos& bd, const AperturaPreparada& apertura)
{
    LotesNuevosApertura nuevos;
    bd.Ejecutar(kSqlAperturaCabecera);
    LotesApertura lotes(bd);
    EscritorLibro libro(bd, {.clase = DocumentoLibro::Positivo,
                             .numero = kDocumentoApertura,
                             .movimiento = kMovimientoInventario,
                             .fecha = QDate(apertura.cierre.numero, 12, 31),
                             .usuario = UsuarioActual});
    for (const SaldoLoteApertura& lote : apertura.lotes) {
        if (lote.saldo <= 0) continue;
        libro.CambiarFuente(lote.fuente, lote.programa);
        const int lotId = lotes.BuscarOAgregar(lote);
        nuevos[{lote.suministro, lote.lote}] = lotId;
        libro.Escribir({lote.suministro, lotId, lote.saldo, lote.costo, lote.costo});
        ContarFilaApertura();
    }
    return nuevos;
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

// Un rechazo dentro de la transacción de la apertura viaja como error: la transacción se
// deshace y recién entonces se avisa, sin la base tomada mientras el aviso espera al usuario.
struct RechazoApertura {
    std::function<void()> avisar;
};

// El suministro como lo conoce el usuario: su código.
const char* const kSqlAperturaCodigoSuministro =
    "SELECT a.SelCod AS Cod FROM TblSeleccion AS a WHERE a.SelId = ? ORDER BY a.rowid LIMIT 1";
// Lo escrito en el libro nuevo por suministro y lote, con el saldo como lo suma la apertura.
const char* const kSqlAperturaInventarioEscrito =
    "SELECT a.SelId AS Sel, a.LotId AS Lot, sum(ifnull(a.MovEnt, 0) + ifnull(a.MovPos, 0) - ifnull(a.MovSal, 0) - "
    "ifnull(a.MovNeg, 0)) AS Sdo FROM TblMovimiento AS a GROUP BY a.SelId, a.LotId";

using SaldosLotesApertura = std::map<std::pair<int, int>, qint64>;

// La primera clave (suministro, lote) en que dos cuentas difieren; una clave que falta vale 0.
std::optional<std::pair<int, int>> PrimeraDiferenciaApertura(const SaldosLotesApertura& unos,
                                                             const SaldosLotesApertura& otros)
{
    std::optional<std::pair<int, int>> primera;
    for (const auto& [a, b] : {std::pair{&unos, &otros}, {&otros, &unos}})
        for (const auto& [clave, saldo] : *a) {
            const auto otro = b->find(clave);
            if (saldo != (otro == b->end() ? 0 : otro->second) && (!primera || clave < *primera)) primera = clave;
        }
    return primera;
}

// Antes de confirmar, como la importación de un archivo de consolidación con lo que armó: lo
// que el inventario escribió en cada lote nuevo de cada suministro (y así en cada suministro)
// es el saldo al cierre de los lotes que lleva. Un lote con saldo sin lote nuevo cuenta en el
// lote 0, que el inventario nunca escribe. Si no, se deshace todo y se avisa el suministro.
void ExigirInventarioApertura(BaseDatos& bd, const AperturaPreparada& apertura, const LotesNuevosApertura& nuevos)
{
    SaldosLotesApertura esperados;
    for (const auto& [clave, saldo] : apertura.saldosCierre) {
        const auto nuevo = nuevos.find(clave);
        esperados[{clave.first, nuevo == nuevos.end() ? 0 : nuevo->second}] += saldo;
    }
    SaldosLotesApertura escritos;
    Consulta consulta(bd, kSqlAperturaInventarioEscrito);
    while (consulta.Siguiente()) escritos[{consulta.Entero("Sel"), consulta.Entero("Lot")}] = consulta.Largo("Sdo");
    const std::optional<std::pair<int, int>> diferencia = PrimeraDiferenciaApertura(esperados, escritos);
    if (!diferencia) return;
    const QString codigo = bd.Valor(kSqlAperturaCodigoSuministro, {diferencia->first}).toString();
    const QString nombre =
        QStringLiteral("el suministro ") + (codigo.isEmpty() ? QString::number(diferencia->first) : codigo);
    throw RechazoApertura{[cierre = apertura.cierre.numero, nombre] { AvisarDatosDanadosApertura(cierre, nombre); }};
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
        CerrarGestionActual(bd, apertura.cierre);
        AgregarGestionNueva(bd, apertura.nueva);
        for (int grupo = 1; grupo < kGruposApertura; ++grupo) {
            EjecutarGrupoApertura(bd, grupo, cierre);
            avance.Revisar();
        }
        avance.EmpezarPorFilas(FilasInventarioApertura(apertura), kFinTransaccionApertura - kPasosConfirmacionApertura);
        ExigirInventarioApertura(bd, apertura, GuardarInventarioApertura(bd, apertura));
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
    AbrirBaseDatos();
    CargarGestion();
    return compactada ? ResultadoApertura::Abierta : ResultadoApertura::AbiertaSinCompactar;
}
