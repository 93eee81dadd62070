#include "database/RepararLotesNegativos.h"

#include "shared/Decimales.h"
#include "shared/Lotes.h"
#include "shared/Saldos.h"
#include "shared/Servicios.h"

#include <QSet>

#include <optional>

namespace {

constexpr int kMovimientoPositivo = 28;
constexpr int kMovimientoNegativo = 44;
constexpr int kFasesReparacion = 9;

// El valor del saldo a un costo, como lo guarda el libro: número general con "." decimal.
QString ValorSaldo(int saldo, const QString& costo)
{
    QString texto = QString::number(saldo * ValorTexto(costo), 'g', 15);
    return texto.replace(',', '.');
}

QString CostoLibro(QString costo) { return costo.replace(',', '.'); }

int Maximo(BaseDatos& bd, std::string_view sql) { return bd.Valor(sql).toInt(); }

// El lote activo que vence primero entre los que el suministro movió, sin los ya tomados
// en esta fila (así cada pasada toma un lote distinto y la corrección siempre termina).
std::optional<std::pair<int, QString>> BuscarLoteProximoVencer(BaseDatos& bd, int suministro, const QSet<int>& tomados)
{
    Consulta consulta(bd,
                      "SELECT DISTINCT a.LotId AS Lot, a.LotVto AS Vto, a.LotCos AS Cos "
                      "FROM TblLotes AS a, TblMovimiento AS b "
                      "WHERE a.LotId = b.LotId AND b.SelId = ? AND a.LotAct = 1 "
                      "ORDER BY a.LotVto ASC, a.LotId ASC",
                      {suministro});
    while (consulta.Siguiente())
        if (!tomados.contains(consulta.Entero("Lot")))
            return std::make_pair(consulta.Entero("Lot"), consulta.Texto("Cos"));
    return std::nullopt;
}

class Correccion {
public:
    Correccion(BaseDatos& bd, std::vector<LoteNegativo>& lotes, int usuario) : bd_(bd), lotes_(lotes), usuario_(usuario)
    {}

    void LeerFuentesLotes()
    {
        Consulta primera(bd_,
                         "SELECT a.FinId AS Fin, a.PrgId AS Prg FROM TblMovimiento AS a "
                         "WHERE a.SelId = ? AND a.LotId = ? ORDER BY a.MovId LIMIT 1");
        for (LoteNegativo& fila : lotes_) {
            primera.Enlazar({fila.suministro, fila.lote});
            if (!primera.Siguiente()) {
                fila.estado = QStringLiteral("X");
                continue;
            }
            fila.ajuste = -fila.ajuste;
            fila.estado = QStringLiteral("P");
            fila.fuente = primera.Entero("Fin");
            fila.programa = primera.Entero("Prg");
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

    void LeerSaldosIniciales()
    {
        for (size_t i = 0; i < lotes_.size(); ++i) {
            LoteNegativo& fila = lotes_[i];
            fila.saldoInicial = SaldoSuministro(bd_, fila.suministro);
            for (size_t j = 0; j < i; ++j)
                if (lotes_[j].suministro == fila.suministro && lotes_[j].estado == QLatin1String("P"))
                    fila.saldoInicial += lotes_[j].ajuste;
        }
    }

    void LeerFecha()
    {
        const QDate fecha = UltimaFechaMovimiento(bd_);
        for (LoteNegativo& fila : lotes_) fila.fecha = fecha;
    }

    void GuardarCabecerasPositivos()
    {
        Consulta insertar(bd_, "INSERT INTO TblPositivos (PosId, ProId, RepId, PosDoc, ObsId) VALUES (?, 0, 0, ?, 0)");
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
            fila.estado = QStringLiteral("N");
        }
    }

    void GenerarAjustesNegativos()
    {
        for (LoteNegativo& fila : lotes_) {
            QSet<int> tomados;
            while (fila.estado == QLatin1String("N")) Pasada(fila, tomados);
        }
    }

private:
    void Pasada(LoteNegativo& fila, QSet<int>& tomados)
    {
        auto lote = BuscarLoteProximoVencer(bd_, fila.suministro, tomados);
        fila.saldoFinal = SaldoSuministro(bd_, fila.suministro);
        if (fila.saldoFinal <= 0) {
            fila.estado = QStringLiteral("OK");
            return;
        }
        if (!lote) {
            // Puede que el estado de algún lote no refleje su saldo en este suministro.
            ActualizarEstadoLotesSuministro(bd_, fila.suministro);
            lote = BuscarLoteProximoVencer(bd_, fila.suministro, tomados);
        }
        if (!lote) {
            fila.loteTomado = 0;
            fila.costoLoteTomado = QStringLiteral("0");
            fila.estado = QStringLiteral("X");
            return;
        }
        fila.loteTomado = lote->first;
        fila.costoLoteTomado = lote->second;
        fila.saldoLoteTomado = SaldoLote(bd_, fila.suministro, fila.loteTomado);
        tomados.insert(fila.loteTomado);
        if (fila.saldoLoteTomado <= 0) {
            ActualizarEstadoLotesSuministro(bd_, fila.suministro);
            InactivarLote(bd_, fila.loteTomado);
            return;
        }
        const int cantidad = std::min(fila.saldoLoteTomado, fila.ajuste);
        GuardarCabeceraAjusteNegativo(fila);
        GuardarMovimiento(++ultimoMovimiento_, kMovimientoNegativo, fila, 0, fila.negativo, 0, cantidad,
                          fila.saldoFinal - cantidad, fila.costoLoteTomado, fila.loteTomado);
        fila.saldoFinal -= cantidad;
        if (cantidad == fila.ajuste) {
            // El lote queda activo aunque llegue a 0 hasta el último recálculo de estados.
            fila.estado = QStringLiteral("OK");
            return;
        }
        InactivarLote(bd_, fila.loteTomado);
        fila.ajuste -= cantidad;
    }

    void GuardarCabeceraAjusteNegativo(LoteNegativo& fila)
    {
        if (fila.cabeceraNegativa != QLatin1String("N")) return;
        bd_.Ejecutar("INSERT INTO TblNegativos (NegId, RecId, RepId, ObsId) VALUES (?, 0, 0, 0)", {fila.negativo});
        fila.cabeceraNegativa = QStringLiteral("OK");
    }

    void GuardarMovimiento(int id, int tipo, const LoteNegativo& fila, int positivo, int negativo, int cantidadPositiva,
                           int cantidadNegativa, int saldo, const QString& costo, int lote)
    {
        bd_.Ejecutar(
            "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, "
            "MovEnt, MovPos, MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) "
            "VALUES (?, ?, ?, ?, ?, 0, ?, 0, ?, 0, ?, 0, ?, ?, ?, ?, ?, 0, ?, ?)",
            {id, tipo, fila.suministro, fila.fuente, fila.programa, positivo, negativo, cantidadPositiva,
             cantidadNegativa, saldo, CostoLibro(costo), ValorSaldo(saldo, costo), lote, fila.fecha, usuario_});
    }

    BaseDatos& bd_;
    std::vector<LoteNegativo>& lotes_;
    int usuario_;
    int ultimoPositivo_ = 0;
    int ultimoNegativo_ = 0;
    int ultimoMovimiento_ = 0;
};

}  // namespace

std::vector<LoteNegativo> CargarLotesNegativos(BaseDatos& bd)
{
    const std::string sql = std::string("SELECT a.SelId AS Sel, b.LotId AS Lot, ") + kSumaSaldo +
                            " AS Sdo, b.LotCos AS Cos "
                            "FROM TblMovimiento AS a, TblLotes AS b "
                            "WHERE a.LotId = b.LotId AND a.SelId > 0 "
                            "GROUP BY a.SelId, b.LotId, b.LotVto, b.LotCos "
                            "HAVING " +
                            kSumaSaldo +
                            " < 0 "
                            "ORDER BY a.SelId, b.LotVto, b.LotId";
    std::vector<LoteNegativo> lotes;
    Consulta consulta(bd, sql);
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
    ActualizarEstadoLotes(bd);
    transaccion.Confirmar();
    progreso.Avanzar();
}
