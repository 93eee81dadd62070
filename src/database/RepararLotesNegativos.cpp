#include "database/RepararLotesNegativos.h"

#include "shared/Decimales.h"
#include "shared/Lotes.h"
#include "shared/Saldos.h"
#include "shared/Servicios.h"

#include <QByteArray>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

namespace {

constexpr int kMovimientoPositivo = 28;
constexpr int kMovimientoNegativo = 44;
constexpr int kFasesReparacion = 9;

// Las filas de un suministro con lo que la corrección necesita de cada una: sale del
// índice que cubre los saldos, sin leer la tabla.
constexpr const char* kSqlFilasSuministroNegativos =
    "SELECT a.LotId AS Lot, a.MovId AS Mov, a.FinId AS Fin, a.PrgId AS Prg, "
    "ifnull(a.MovEnt, 0) + ifnull(a.MovPos, 0) - ifnull(a.MovSal, 0) - ifnull(a.MovNeg, 0) AS Can "
    "FROM TblMovimiento AS a WHERE a.SelId = ?";
constexpr const char* kSqlInsertarMovimiento =
    "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, MovEnt, MovPos, "
    "MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) "
    "VALUES (?, ?, ?, ?, ?, 0, ?, 0, ?, 0, ?, 0, ?, ?, ?, ?, ?, 0, ?, ?)";
constexpr const char* kSqlLotesNegativosCatalogo =
    "SELECT a.LotId AS Lot, a.LotVto AS Vto, a.LotCos AS Cos, max(a.LotAct = 1) AS Act FROM TblLotes AS a "
    "WHERE a.LotId IS NOT NULL GROUP BY a.LotId, a.LotVto, a.LotCos";

// El valor del saldo a un costo, como lo guarda el libro: número general con "." decimal.
QString ValorSaldo(int saldo, const QString& costo)
{
    QString texto = QString::number(saldo * ValorTexto(costo), 'g', 15);
    return texto.replace(',', '.');
}

QString CostoLibro(QString costo) { return costo.replace(',', '.'); }

int Maximo(BaseDatos& bd, std::string_view sql) { return bd.Valor(sql).toInt(); }

// Un lote en el libro de un suministro: su saldo y la fila de MovId menor, cuyas fuente y
// programa van en los ajustes.
struct LoteSuministro {
    qint64 saldo = 0;
    std::optional<qint64> movimiento;  // sin número va primero, como al ordenar en la base
    int fuente = 0;
    int programa = 0;
};

// Un lote de TblLotes tal como lo elige la búsqueda del que vence primero.
struct LoteCatalogo {
    int id = 0;
    std::optional<QByteArray> vencimiento;  // sin vencimiento va primero
    QString costo;
};

bool VencePrimero(const LoteCatalogo& a, const LoteCatalogo& b)
{
    if (a.vencimiento != b.vencimiento) return !a.vencimiento || (b.vencimiento && *a.vencimiento < *b.vencimiento);
    return a.id < b.id;
}

// El libro de un suministro leído una sola vez y llevado al día con cada fila que la
// corrección escribe: así ningún saldo se vuelve a sumar en la base.
struct LibroSuministro {
    qint64 saldo = 0;
    QHash<int, LoteSuministro> lotes;                 // los que el suministro movió
    std::vector<const LoteCatalogo*> porVencimiento;  // sus lotes de TblLotes
};

class Correccion {
public:
    Correccion(BaseDatos& bd, std::vector<LoteNegativo>& lotes, int usuario) : bd_(bd), lotes_(lotes), usuario_(usuario)
    {}

    void LeerFuentesLotes()
    {
        LeerLibros();
        for (LoteNegativo& fila : lotes_) {
            const QHash<int, LoteSuministro>& lotes = libros_[fila.suministro].lotes;
            const auto lote = lotes.constFind(fila.lote);
            if (lote == lotes.cend()) {
                fila.estado = QStringLiteral("X");
                continue;
            }
            fila.ajuste = -fila.ajuste;
            fila.estado = QStringLiteral("P");
            fila.fuente = lote->fuente;
            fila.programa = lote->programa;
        }
        // El documento positivo 1 es el inventario inicial: los generados empiezan en 2.
        ultimoPositivo_ = std::max(1, Maximo(bd_, "SELECT MAX(a.PosId) FROM TblPositivos AS a"));
        ultimoNegativo_ = Maximo(bd_, "SELECT MAX(a.NegId) FROM TblNegativos AS a");
        ultimoMovimiento_ = Maximo(bd_, "SELECT MAX(a.MovId) FROM TblMovimiento AS a");
    }

    void NumerarAjustes()
    {
        // También las filas que no se corrigen: sus números quedan sin usar.
        for (LoteNegativo& fila : lotes_) {
            fila.positivo = ++ultimoPositivo_;
            fila.movimiento = ++ultimoMovimiento_;
            fila.negativo = ++ultimoNegativo_;
            fila.cabeceraNegativa = QStringLiteral("N");
        }
    }

    // El saldo del suministro más los positivos de sus filas anteriores de la lista.
    void LeerSaldosIniciales()
    {
        QHash<int, qint64> acumulados;
        for (LoteNegativo& fila : lotes_) {
            qint64& acumulado = acumulados[fila.suministro];
            fila.saldoInicial = int(libros_[fila.suministro].saldo + acumulado);
            if (fila.estado == QLatin1String("P")) acumulado += fila.ajuste;
        }
    }

    void LeerFecha()
    {
        const QDate fecha = UltimaFechaMovimiento(bd_);
        for (LoteNegativo& fila : lotes_) fila.fecha = fecha;
    }

    void GuardarCabecerasPositivos()
    {
        Consulta insertar(bd_,
                          "INSERT INTO TblPositivos (PosId, ProId, RepId, "
                          "PosDoc, ObsId) VALUES (?, 0, 0, ?, 0)");
        for (LoteNegativo& fila : lotes_) {
            if (fila.estado != QLatin1String("P")) {
                fila.estado = QStringLiteral("X");
                continue;
            }
            insertar.Enlazar({fila.positivo, QString::number(fila.positivo)});
            insertar.Ejecutar();
        }
    }

    void GuardarMovimientosPositivos()
    {
        for (LoteNegativo& fila : lotes_) {
            if (fila.estado != QLatin1String("P")) {
                fila.estado = QStringLiteral("X");
                continue;
            }
            const int saldo = fila.saldoInicial + fila.ajuste;
            GuardarMovimiento(fila.movimiento, kMovimientoPositivo, fila, fila.positivo, 0, fila.ajuste, 0, saldo,
                              fila.costo, fila.lote);
            Mover(fila.suministro, fila.lote, fila.ajuste);
            fila.estado = QStringLiteral("N");
        }
    }

    // Después del recálculo de estados de todos los lotes: desde aquí el estado de cada
    // lote se lleva en memoria, y el recálculo final lo deja en la base como lo habría
    // dejado escribirlo en cada pasada (todos estos lotes tienen filas en el libro).
    void GenerarAjustesNegativos()
    {
        LeerCatalogoLotes();
        for (LoteNegativo& fila : lotes_) {
            QSet<int> tomados;
            while (fila.estado == QLatin1String("N")) Pasada(fila, tomados);
        }
    }

    // El recálculo final de estados: desde el anterior sólo cambió el saldo de los lotes de
    // los ajustes negativos, y ningún otro lote puede cambiar de estado.
    void ActualizarEstadoLotesSacados()
    {
        for (const int lote : lotesSacados_) ActualizarEstadoLote(bd_, lote);
    }

private:
    void LeerLibros()
    {
        Consulta filas(bd_, kSqlFilasSuministroNegativos);
        const int lot = filas.Columna("Lot"), mov = filas.Columna("Mov"), fin = filas.Columna("Fin"),
                  prg = filas.Columna("Prg"), can = filas.Columna("Can");
        for (const LoteNegativo& fila : lotes_) {
            if (libros_.contains(fila.suministro)) continue;
            LibroSuministro& libro = libros_[fila.suministro];
            filas.Enlazar({fila.suministro});
            while (filas.Siguiente()) {
                const qint64 cantidad = filas.Largo(can);
                libro.saldo += cantidad;
                if (filas.EsNulo(lot)) continue;
                // Una sola búsqueda por fila: son todas las del libro de cada suministro.
                const auto [lote, nuevo] = BuscarLote(libro, filas.Entero(lot));
                lote.saldo += cantidad;
                const std::optional<qint64> movimiento =
                    filas.EsNulo(mov) ? std::nullopt : std::optional<qint64>(filas.Largo(mov));
                if (!nuevo && (!lote.movimiento || (movimiento && *movimiento >= *lote.movimiento))) continue;
                lote.movimiento = movimiento;
                lote.fuente = filas.Entero(fin);
                lote.programa = filas.Entero(prg);
            }
        }
    }

    static std::pair<LoteSuministro&, bool> BuscarLote(LibroSuministro& libro, int id)
    {
        const qsizetype antes = libro.lotes.size();
        LoteSuministro& lote = libro.lotes[id];
        return {lote, libro.lotes.size() != antes};
    }

    void LeerCatalogoLotes()
    {
        Consulta consulta(bd_, kSqlLotesNegativosCatalogo);
        while (consulta.Siguiente()) {
            const int id = consulta.Entero("Lot");
            activos_[id] = activos_.value(id) || consulta.Entero("Act") == 1;
            catalogo_.push_back({.id = id,
                                 .vencimiento = consulta.EsNulo("Vto")
                                                    ? std::nullopt
                                                    : std::optional<QByteArray>(consulta.Texto("Vto").toUtf8()),
                                 .costo = consulta.Texto("Cos")});
        }
        QHash<int, std::vector<const LoteCatalogo*>> porClave;
        for (const LoteCatalogo& lote : catalogo_) porClave[lote.id].push_back(&lote);
        for (LibroSuministro& libro : libros_) {
            for (auto lote = libro.lotes.cbegin(); lote != libro.lotes.cend(); ++lote)
                for (const LoteCatalogo* catalogo : porClave.value(lote.key()))
                    libro.porVencimiento.push_back(catalogo);
            std::sort(libro.porVencimiento.begin(), libro.porVencimiento.end(),
                      [](const LoteCatalogo* a, const LoteCatalogo* b) { return VencePrimero(*a, *b); });
        }
    }

    // El lote activo que vence primero entre los que el suministro movió, sin los ya tomados
    // en esta fila (así cada pasada toma un lote distinto y la corrección siempre termina).
    const LoteCatalogo* BuscarLoteProximoVencer(int suministro, const QSet<int>& tomados)
    {
        for (const LoteCatalogo* lote : libros_[suministro].porVencimiento)
            if (activos_.value(lote->id) && !tomados.contains(lote->id)) return lote;
        return nullptr;
    }

    // Activo el lote con saldo en el suministro, inactivo sin él.
    void ActualizarEstadoLotesSuministro(int suministro)
    {
        const LibroSuministro& libro = libros_[suministro];
        for (const LoteCatalogo* lote : libro.porVencimiento)
            activos_[lote->id] = libro.lotes.value(lote->id).saldo != 0;
    }

    void Mover(int suministro, int lote, qint64 cantidad)
    {
        LibroSuministro& libro = libros_[suministro];
        libro.saldo += cantidad;
        libro.lotes[lote].saldo += cantidad;
    }

    void Pasada(LoteNegativo& fila, QSet<int>& tomados)
    {
        const LoteCatalogo* lote = BuscarLoteProximoVencer(fila.suministro, tomados);
        fila.saldoFinal = int(libros_[fila.suministro].saldo);
        if (fila.saldoFinal <= 0) {
            fila.estado = QStringLiteral("OK");
            return;
        }
        if (!lote) {
            // Puede que el estado de algún lote no refleje su saldo en este suministro.
            ActualizarEstadoLotesSuministro(fila.suministro);
            lote = BuscarLoteProximoVencer(fila.suministro, tomados);
        }
        if (!lote) {
            fila.loteTomado = 0;
            fila.costoLoteTomado = QStringLiteral("0");
            fila.estado = QStringLiteral("X");
            return;
        }
        fila.loteTomado = lote->id;
        fila.costoLoteTomado = lote->costo;
        fila.saldoLoteTomado = int(libros_[fila.suministro].lotes.value(fila.loteTomado).saldo);
        tomados.insert(fila.loteTomado);
        if (fila.saldoLoteTomado <= 0) {
            ActualizarEstadoLotesSuministro(fila.suministro);
            activos_[fila.loteTomado] = false;
            return;
        }
        const int cantidad = std::min(fila.saldoLoteTomado, fila.ajuste);
        GuardarCabeceraAjusteNegativo(fila);
        GuardarMovimiento(++ultimoMovimiento_, kMovimientoNegativo, fila, 0, fila.negativo, 0, cantidad,
                          fila.saldoFinal - cantidad, fila.costoLoteTomado, fila.loteTomado);
        Mover(fila.suministro, fila.loteTomado, -cantidad);
        lotesSacados_.insert(fila.loteTomado);
        fila.saldoFinal -= cantidad;
        if (cantidad == fila.ajuste) {
            // El lote queda activo aunque llegue a 0 hasta el último recálculo de estados.
            fila.estado = QStringLiteral("OK");
            return;
        }
        activos_[fila.loteTomado] = false;
        fila.ajuste -= cantidad;
    }

    void GuardarCabeceraAjusteNegativo(LoteNegativo& fila)
    {
        if (fila.cabeceraNegativa != QLatin1String("N")) return;
        bd_.Ejecutar(
            "INSERT INTO TblNegativos (NegId, RecId, RepId, ObsId) VALUES "
            "(?, 0, 0, 0)",
            {fila.negativo});
        fila.cabeceraNegativa = QStringLiteral("OK");
    }

    void GuardarMovimiento(int id, int tipo, const LoteNegativo& fila, int positivo, int negativo, int cantidadPositiva,
                           int cantidadNegativa, int saldo, const QString& costo, int lote)
    {
        insertarMovimiento_.Enlazar({id, tipo, fila.suministro, fila.fuente, fila.programa, positivo, negativo,
                                     cantidadPositiva, cantidadNegativa, saldo, CostoLibro(costo),
                                     ValorSaldo(saldo, costo), lote, fila.fecha, usuario_});
        insertarMovimiento_.Ejecutar();
    }

    BaseDatos& bd_;
    std::vector<LoteNegativo>& lotes_;
    int usuario_;
    Consulta insertarMovimiento_{bd_, kSqlInsertarMovimiento};  // una sentencia para todas las filas
    int ultimoPositivo_ = 0;
    int ultimoNegativo_ = 0;
    int ultimoMovimiento_ = 0;
    QHash<int, LibroSuministro> libros_;  // por suministro de la lista
    std::vector<LoteCatalogo> catalogo_;
    QHash<int, bool> activos_;    // el estado de cada lote, por clave
    std::set<int> lotesSacados_;  // los lotes de los que sacaron los ajustes negativos
};

}  // namespace

// Primero el saldo de cada par suministro-lote, por el índice del libro que lo cubre y en
// su orden (sin ordenar todo el libro); sólo los pares en negativo se unen a TblLotes. Un
// lote repetido en TblLotes cuenta el par una vez por fila, como al unir antes de sumar.
static const std::string kSqlLotesNegativos =
    std::string("WITH p AS (SELECT a.SelId AS Sel, a.LotId AS Lot, ") + kSumaSaldo +
    " AS Sdo FROM TblMovimiento AS a WHERE a.SelId > 0 AND a.LotId IS NOT NULL "
    "GROUP BY a.LotId, a.SelId HAVING Sdo < 0) "
    "SELECT p.Sel AS Sel, b.LotId AS Lot, p.Sdo * count(*) AS Sdo, b.LotCos AS Cos "
    "FROM p, TblLotes AS b WHERE p.Lot = b.LotId "
    "GROUP BY p.Sel, b.LotId, b.LotVto, b.LotCos ORDER BY p.Sel, b.LotVto, b.LotId";

std::vector<LoteNegativo> CargarLotesNegativos(BaseDatos& bd)
{
    std::vector<LoteNegativo> lotes;
    Consulta consulta(bd, kSqlLotesNegativos);
    while (consulta.Siguiente()) {
        LoteNegativo fila;
        fila.suministro = consulta.Entero("Sel");
        fila.lote = consulta.Entero("Lot");
        fila.ajuste = consulta.Entero("Sdo");
        fila.costo = consulta.Texto("Cos");
        fila.estado = QStringLiteral("N");
        lotes.push_back(fila);
    }
    return lotes;
}

void CorregirLotesNegativos(BaseDatos& bd, std::vector<LoteNegativo>& lotes, int usuario)
{
    ProgresoEnCurso progreso(QStringLiteral("Corrigiendo..."), kFasesReparacion);

    Transaccion transaccion(bd);
    Correccion correccion(bd, lotes, usuario);
    correccion.LeerFuentesLotes();
    progreso.Avanzar();
    correccion.NumerarAjustes();
    progreso.Avanzar();
    correccion.LeerSaldosIniciales();
    progreso.Avanzar();
    correccion.LeerFecha();
    progreso.Avanzar();
    correccion.GuardarCabecerasPositivos();
    progreso.Avanzar();
    correccion.GuardarMovimientosPositivos();
    progreso.Avanzar();
    ActualizarEstadoLotes(bd);
    progreso.Avanzar();
    correccion.GenerarAjustesNegativos();
    progreso.Avanzar();
    correccion.ActualizarEstadoLotesSacados();
    transaccion.Confirmar();
    progreso.Avanzar();
}
