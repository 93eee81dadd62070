#include "admin/InventarioApertura.h"

#include "admin/AvanceApertura.h"
#include "shared/BaseDatos.h"
#include "shared/Colacion.h"
#include "shared/ColumnasArchivo.h"
#include "shared/Fechas.h"
#include "shared/Lotes.h"
#include "shared/Mensajes.h"
#include "shared/ValoresIngreso.h"
#include "warehouse/InventarioInicial.h"
#include "warehouse/Libro.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>
#include <optional>
#include <tuple>
#include <vector>

namespace {

// El ajuste positivo 1 es el documento del inventario con que empieza la gestión nueva.
constexpr int kDocumentoApertura = 1;
// La primera página de la base (1024 bytes, decisión de cifrado de siempre).
constexpr qint64 kPrimeraPaginaApertura = 1024;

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

// Un lote de TblLotes y si está como lo guarda el programa: un costo que es un costo y una
// sola fila con su clave (con dos, no se sabe con qué número, vencimiento y costo pasaría), lo
// mire o no el inventario; y, para pasar, un vencimiento guardado como fecha.
struct LoteLeidoApertura {
    SaldoLoteApertura datos;
    bool sano = true;
    bool conFecha = true;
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
        leido.conFecha = CeldaComoGuardada(consulta, vencimiento, 'D');
        if (leido.conFecha) lote.vencimiento = consulta.Fecha(vencimiento);
        leido.sano = CeldaComoGuardada(consulta, costo, 'C');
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
            // El programa escribe cada fila con una fuente y un programa que existen, y cada lote
            // una vez y con su costo: se mira también en un lote que no pasa.
            if (!fuentes_.contains(fuente) || !programas_.contains(programa) || !datos->sano) Anotar(suma.Primera());
            // Lo que el inventario no toma sólo puede quedar fuera si no pierde nada.
            if (!elegido || !*activo || libro_.saldosLotes.value(lotId) == 0) {
                if (suma.Total() != 0 && !(elegido && saldoLote == 0)) Anotar(suma.Primera());
                continue;
            }
            // Lo de después del 31 de diciembre no pasa, y el libro se vacía entero.
            if (suma.despues != 0) Anotar(suma.primeraDespues);
            // Ninguna salida deja un lote en negativo: con un saldo así, el lote pasaría con otro.
            if (saldoLote < 0) Anotar(suma.Primera());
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
            // El lote nuevo se arma con su vencimiento: tiene que ser una fecha.
            if (!datos->conFecha) Anotar(primeras[i]);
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

// Los saldos del libro en la apertura; la primera fila que no pasaría, si hay una.
std::optional<qint64> LeerSaldosLotesApertura(BaseDatos& bd, AperturaPreparada& apertura)
{
    // La fecha se compara como el texto guardado: sólo vale en su forma de siempre.
    std::optional<qint64> danada;
    try {
        ComprobarLibroArchivo(bd, FechasLibro::Guardadas);
    } catch (const ValorArchivoIlegible& ilegible) {
        danada = ilegible.fila;
    }
    return CargaSaldosApertura(bd, apertura.cierre.numero, danada, apertura).Cargar();
}

QString NombreFilaDanadaApertura(BaseDatos& bd, qint64 fila)
{
    return QStringLiteral("el movimiento de kardex ") + NombreMovimientoArchivo(bd, fila);
}

}  // namespace

bool CargarSaldosLotesApertura(BaseDatos& bd, AperturaPreparada& apertura)
{
    const std::optional<qint64> danada = LeerSaldosLotesApertura(bd, apertura);
    if (!danada) return true;
    AvisarDatosDanadosApertura(apertura.cierre.numero, NombreFilaDanadaApertura(bd, *danada));
    return false;
}

void ExigirSaldosLotesApertura(BaseDatos& bd, AperturaPreparada& apertura)
{
    const std::optional<qint64> danada = LeerSaldosLotesApertura(bd, apertura);
    if (!danada) return;
    throw RechazoApertura{[cierre = apertura.cierre.numero, nombre = NombreFilaDanadaApertura(bd, *danada)] {
        AvisarDatosDanadosApertura(cierre, nombre);
    }};
}

qint64 VersionDatosApertura(BaseDatos& bd) { return bd.Valor("PRAGMA data_version").toLongLong(); }

std::optional<MarcaBaseApertura> MarcarBaseApertura(BaseDatos& bd, qint64 versionAntes)
{
    MarcaBaseApertura marca{bd.TamanoArchivo(), bd.LeerArchivo(0, kPrimeraPaginaApertura)};
    // La versión se lee después de la marca: lo que otra conexión confirme mientras tanto
    // también la deja vacía.
    if (VersionDatosApertura(bd) != versionAntes) return std::nullopt;
    return marca;
}

bool LibroComoPreparado(const BaseDatos& bd, const AperturaPreparada& apertura)
{
    return apertura.marca &&
           *apertura.marca == MarcaBaseApertura{bd.TamanoArchivo(), bd.LeerArchivo(0, kPrimeraPaginaApertura)};
}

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
