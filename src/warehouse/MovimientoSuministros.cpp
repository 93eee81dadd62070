#include "warehouse/MovimientoSuministros.h"

#include "shared/BaseDatos.h"
#include "shared/LecturaEnPartes.h"
#include "shared/ValoresIngreso.h"

#include <array>
#include <string>
#include <vector>

namespace {

// Las columnas de cada tipo sin la letra de la fuente; el saldo final se calcula.
const char* const kCantidadesMovimiento[] = {"SM", "RM", "CM", "AP", "AN"};

QString CantidadFuenteMovimiento(const char* cantidad, int fuente)
{
    const QString base = QStringLiteral("c.IMM") + QLatin1String(cantidad);
    if (fuente >= 1 && fuente <= 3) return base + QLatin1Char("SPV"[fuente - 1]);
    return base + QStringLiteral("S + ") + base + QStringLiteral("P + ") + base + QLatin1Char('V');
}

// La cantidad sumada M de la fuente y el tipo.
QString MedidaMovimiento(int fuente, int tipo)
{
    if (tipo >= 1 && tipo <= 5) return CantidadFuenteMovimiento(kCantidadesMovimiento[tipo - 1], fuente);
    const bool una = fuente >= 1 && fuente <= 3;
    QString medida;
    for (int i = 0; i < 5; ++i) {
        const QString termino = CantidadFuenteMovimiento(kCantidadesMovimiento[i], fuente);
        if (i > 0) medida += (i == 2 || i == 4) ? QStringLiteral(" - ") : QStringLiteral(" + ");
        medida += una ? termino : QLatin1Char('(') + termino + QLatin1Char(')');
    }
    return medida;
}

// La suma de M de las líneas (alias c) en el año y en cada mes del IMM (alias b). Un mes sin
// líneas suma nulo y queda vacío.
QString SumasMesesMovimiento(const QString& medida)
{
    QString sumas = QStringLiteral("sum(%1) AS Total").arg(medida);
    for (int mes = 1; mes <= 12; ++mes)
        sumas += QStringLiteral(", sum(CASE WHEN b.IMMNro = %1 THEN %2 END) AS M%1").arg(mes).arg(medida);
    return sumas;
}

// La forma sumada sobre "sumas", que da el suministro (SelId), el total y los meses: los
// textos del suministro y las sumas de los que comparten sus textos; entre los del mismo
// nombre, forma y concentración, por código, como la forma por punto.
SentenciaLista SentenciaSumadaMovimiento(const QString& sumas, const QVariantList& valores, bool clasificada)
{
    QString totales = QStringLiteral("sum(t.Total) AS Total");
    for (int mes = 1; mes <= 12; ++mes) totales += QStringLiteral(", sum(t.M%1) AS M%1").arg(mes);
    SentenciaLista
        sentencia{.sql = QStringLiteral(
                             "SELECT d.SelCod, d.SelNom, d.SelFof, d.SelCon, %1 FROM %2 AS t, TblSeleccion AS d "
                             "WHERE d.SelId = t.SelId ")
                             .arg(totales, sumas),
                  .valores = valores,
                  .corte = std::nullopt};
    if (clasificada) sentencia.sql += QStringLiteral("AND d.SelCla = 1 ");
    sentencia.sql += QStringLiteral(
        "GROUP BY d.SelCod, d.SelNom, d.SelFof, d.SelCon ORDER BY d.SelNom, d.SelFof, d.SelCon, d.SelCod");
    return sentencia;
}

// Un punto: sus doce IMM y sus líneas son pocas, la sentencia las suma por suministro.
SentenciaLista SentenciaPuntoMovimiento(const PedidoMovimientoSuministros& pedido)
{
    const QString sumas = QStringLiteral(
                              "(SELECT c.SelId AS SelId, %1 FROM TblIMMs AS b CROSS JOIN TblIMM AS c "
                              "WHERE b.IMMGes = ? AND b.PunId = ? AND b.PunId IN (SELECT x.PunId FROM TblPuntos AS x) "
                              "AND c.IMMId = b.IMMId GROUP BY c.SelId)")
                              .arg(SumasMesesMovimiento(MedidaMovimiento(pedido.fuente, pedido.tipo)));
    return SentenciaSumadaMovimiento(sumas, {GestionActual, pedido.punto}, pedido.clasificada);
}

// --- Todos los puntos sumados ---

// Los IMM de la gestión de los puntos que están en la tabla de puntos, por clave. Una clave
// repetida cuenta sus líneas una vez por IMM, como la unión de las tablas.
const char* const kInformesMovimiento =
    "SELECT b.IMMId, b.IMMNro FROM TblIMMs AS b WHERE b.IMMGes = ? AND b.IMMId IS NOT NULL "
    "AND b.PunId IN (SELECT x.PunId FROM TblPuntos AS x) ORDER BY b.IMMId";
const char* const kSuministrosMovimiento = "SELECT DISTINCT d.SelId FROM TblSeleccion AS d WHERE d.SelId IS NOT NULL ";
const char* const kSuministrosClasificadosMovimiento = "AND d.SelCla = 1 ";
// Las líneas de un suministro en el orden de sus IMM, del índice que lleva las cantidades.
const char* const kLineasMovimiento =
    "SELECT c.IMMId, %1 FROM TblIMM AS c WHERE c.SelId = ? AND c.IMMId IS NOT NULL ORDER BY c.IMMId";

const char* const kCrearMovimientoSumado =
    "CREATE TEMP TABLE IF NOT EXISTS qMovimientoSumado (SelId INTEGER, Total INTEGER, M1 INTEGER, M2 INTEGER, "
    "M3 INTEGER, M4 INTEGER, M5 INTEGER, M6 INTEGER, M7 INTEGER, M8 INTEGER, M9 INTEGER, M10 INTEGER, M11 INTEGER, "
    "M12 INTEGER); "
    "DELETE FROM temp.qMovimientoSumado";
const char* const kAgregarMovimientoSumado =
    "INSERT INTO temp.qMovimientoSumado (SelId, Total, M1, M2, M3, M4, M5, M6, M7, M8, M9, M10, M11, M12) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// Siempre el mismo número de partes, las lean las conexiones que sean. Una parte por
// conexión: con más partes cada conexión salta por el índice y gasta más CPU leyéndolo.
constexpr int kPartesMovimiento = 8;
constexpr int kConexionesMovimiento = 8;

struct InformeMovimiento {
    qint64 immId;
    int mes;  // 1 a 12; 0 si el IMM no tiene un mes de la gestión
};

// El año (0) y los meses de un suministro; una celda sin cantidades no nulas queda nula.
struct SumasMovimiento {
    qint64 selId = 0;
    std::array<qint64, 13> suma{};
    std::array<bool, 13> hay{};

    void Agregar(int celda, qint64 cantidad)
    {
        suma[size_t(celda)] += cantidad;
        hay[size_t(celda)] = true;
    }
};

std::vector<InformeMovimiento> LeerInformesMovimiento(BaseDatos& bd)
{
    std::vector<InformeMovimiento> informes;
    Consulta c(bd, kInformesMovimiento, {GestionActual});
    while (c.Siguiente()) {
        const qint64 mes = c.EsNulo(1) ? 0 : c.Largo(1);
        informes.push_back({c.Largo(0), mes >= 1 && mes <= 12 ? int(mes) : 0});
    }
    return informes;
}

std::vector<qint64> LeerSuministrosMovimiento(BaseDatos& bd, bool clasificada)
{
    std::string sql = kSuministrosMovimiento;
    if (clasificada) sql += kSuministrosClasificadosMovimiento;
    std::vector<qint64> suministros;
    Consulta c(bd, sql + "ORDER BY d.SelId");
    while (c.Siguiente()) suministros.push_back(c.Largo(0));
    return suministros;
}

// Las sumas de los suministros [desde, hasta) que tienen líneas en los IMM. Las líneas de un
// suministro y los IMM llegan por clave creciente: se recorren juntos. Son millones de filas:
// cada una se lee como entero, sin QVariant.
std::vector<SumasMovimiento> SumarParteMovimiento(BaseDatos& bd, const std::string& sql,
                                                  const std::vector<qint64>& suministros, size_t desde, size_t hasta,
                                                  const std::vector<InformeMovimiento>& informes)
{
    Consulta lineas(bd, sql);
    std::vector<SumasMovimiento> filas;
    for (size_t i = desde; i < hasta; ++i) {
        lineas.Enlazar({suministros[i]});
        SumasMovimiento sumas{.selId = suministros[i]};
        bool conLineas = false;
        size_t informe = 0;
        while (lineas.Siguiente()) {
            const qint64 immId = lineas.Largo(0);
            while (informe < informes.size() && informes[informe].immId < immId) ++informe;
            const bool nula = lineas.EsNulo(1);
            const qint64 cantidad = nula ? 0 : lineas.Largo(1);
            for (size_t k = informe; k < informes.size() && informes[k].immId == immId; ++k) {
                conLineas = true;
                if (nula) continue;
                sumas.Agregar(0, cantidad);
                if (informes[k].mes != 0) sumas.Agregar(informes[k].mes, cantidad);
            }
        }
        if (conLineas) filas.push_back(sumas);
    }
    return filas;
}

void GuardarMovimientoSumado(BaseDatos& bd, const std::vector<std::vector<SumasMovimiento>>& partes)
{
    bd.EjecutarGuion(kCrearMovimientoSumado);
    Consulta agregar(bd, kAgregarMovimientoSumado);
    for (const std::vector<SumasMovimiento>& parte : partes)
        for (const SumasMovimiento& sumas : parte) {
            QVariantList valores{sumas.selId};
            for (size_t celda = 0; celda < sumas.suma.size(); ++celda)
                valores << (sumas.hay[celda] ? QVariant(sumas.suma[celda]) : QVariant());
            agregar.Enlazar(valores);
            agregar.Ejecutar();
        }
}

SentenciaLista PrepararTodosMovimiento(BaseDatos& bd, const PedidoMovimientoSuministros& pedido)
{
    const std::vector<InformeMovimiento> informes = LeerInformesMovimiento(bd);
    const std::vector<qint64> suministros = LeerSuministrosMovimiento(bd, pedido.clasificada);
    const std::string sql =
        QString::fromLatin1(kLineasMovimiento).arg(MedidaMovimiento(pedido.fuente, pedido.tipo)).toStdString();
    LecturaEnPartes lectura(bd, kConexionesMovimiento);
    const auto partes = lectura.Leer(kPartesMovimiento, [&](BaseDatos& conexion, int parte, int total) {
        const size_t n = suministros.size();
        return SumarParteMovimiento(conexion, sql, suministros, n * size_t(parte) / size_t(total),
                                    n * size_t(parte + 1) / size_t(total), informes);
    });
    GuardarMovimientoSumado(bd, partes);
    return SentenciaSumadaMovimiento(QStringLiteral("temp.qMovimientoSumado"), {}, pedido.clasificada);
}

// --- Por punto y suministro ---

// Los suministros y los puntos numerados en el orden de la grilla, un número por cada
// combinación de textos que la forma por punto agrupa, con las claves de cada número: la
// sentencia recorre los números en orden y no ordena el año entero antes de la primera fila.
const char* const kCrearOrdenMovimiento =
    "CREATE TEMP TABLE IF NOT EXISTS qMovSuministros (Orden INTEGER PRIMARY KEY, SelCod, SelNom, SelFof, SelCon); "
    "CREATE TEMP TABLE IF NOT EXISTS qMovSuministro (Orden INTEGER, SelId INTEGER); "
    "CREATE INDEX IF NOT EXISTS temp.qMovSuministroOrden ON qMovSuministro (Orden, SelId); "
    "CREATE TEMP TABLE IF NOT EXISTS qMovPuntos (Orden INTEGER PRIMARY KEY, PunCod, PunNom, PunEnv); "
    "CREATE TEMP TABLE IF NOT EXISTS qMovPunto (Orden INTEGER, PunId INTEGER); "
    "CREATE INDEX IF NOT EXISTS temp.qMovPuntoOrden ON qMovPunto (Orden, PunId); "
    "DELETE FROM temp.qMovSuministros; DELETE FROM temp.qMovSuministro; DELETE FROM temp.qMovPuntos; "
    "DELETE FROM temp.qMovPunto";
// Entre los que comparten nombre, forma y concentración, por código; los puntos por sus textos.
const char* const kGruposSuministrosMovimiento =
    "SELECT d.SelCod, d.SelNom, d.SelFof, d.SelCon, group_concat(d.SelId) FROM TblSeleccion AS d %1"
    "GROUP BY d.SelCod, d.SelNom, d.SelFof, d.SelCon ORDER BY d.SelNom, d.SelFof, d.SelCon, d.SelCod";
const char* const kGruposPuntosMovimiento =
    "SELECT a.PunCod, a.PunNom, a.PunEnv, group_concat(a.PunId) FROM TblPuntos AS a "
    "GROUP BY a.PunCod, a.PunNom, a.PunEnv ORDER BY a.PunCod, a.PunNom, a.PunEnv";
const char* const kAgregarSuministrosMovimiento =
    "INSERT INTO temp.qMovSuministros (Orden, SelCod, SelNom, SelFof, SelCon) VALUES (?, ?, ?, ?, ?)";
const char* const kAgregarSuministroMovimiento = "INSERT INTO temp.qMovSuministro (Orden, SelId) VALUES (?, ?)";
const char* const kAgregarPuntosMovimiento =
    "INSERT INTO temp.qMovPuntos (Orden, PunCod, PunNom, PunEnv) VALUES (?, ?, ?, ?)";
const char* const kAgregarPuntoMovimiento = "INSERT INTO temp.qMovPunto (Orden, PunId) VALUES (?, ?)";
const char* const kPorPuntoMovimiento =
    "SELECT p.PunCod, p.PunNom, p.PunEnv, o.SelCod, o.SelNom, o.SelFof, o.SelCon, %1 "
    "FROM temp.qMovSuministros AS o CROSS JOIN temp.qMovPuntos AS p CROSS JOIN temp.qMovSuministro AS s "
    "CROSS JOIN temp.qMovPunto AS x CROSS JOIN TblIMMs AS b CROSS JOIN TblIMM AS c "
    "WHERE s.Orden = o.Orden AND x.Orden = p.Orden AND b.PunId = x.PunId AND b.IMMGes = ? AND c.SelId = s.SelId "
    "AND c.IMMId = b.IMMId GROUP BY o.Orden, p.Orden ORDER BY o.Orden, p.Orden";

// Numera los grupos de "grupos" (los textos y, en la última columna, sus claves unidas por
// comas) en su orden: los textos con "agregarGrupo", cada clave con "agregarClave".
void NumerarGruposMovimiento(BaseDatos& bd, const std::string& grupos, const char* agregarGrupo,
                             const char* agregarClave)
{
    Consulta c(bd, grupos);
    Consulta grupo(bd, agregarGrupo);
    Consulta clave(bd, agregarClave);
    const int textos = c.Columnas() - 1;
    for (qint64 orden = 1; c.Siguiente(); ++orden) {
        QVariantList valores{orden};
        for (int i = 0; i < textos; ++i) valores << c.Valor(i);
        grupo.Enlazar(valores);
        grupo.Ejecutar();
        for (const QString& id : c.Texto(textos).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            clave.Enlazar({orden, id.toLongLong()});
            clave.Ejecutar();
        }
    }
}

SentenciaLista PrepararPorPuntoMovimiento(BaseDatos& bd, const PedidoMovimientoSuministros& pedido)
{
    bd.EjecutarGuion(kCrearOrdenMovimiento);
    const QString filtro = pedido.clasificada ? QStringLiteral("WHERE d.SelCla = 1 ") : QString();
    NumerarGruposMovimiento(bd, QString::fromLatin1(kGruposSuministrosMovimiento).arg(filtro).toStdString(),
                            kAgregarSuministrosMovimiento, kAgregarSuministroMovimiento);
    NumerarGruposMovimiento(bd, kGruposPuntosMovimiento, kAgregarPuntosMovimiento, kAgregarPuntoMovimiento);
    return {.sql = QString::fromLatin1(kPorPuntoMovimiento)
                       .arg(SumasMesesMovimiento(MedidaMovimiento(pedido.fuente, pedido.tipo))),
            .valores = {GestionActual},
            .corte = std::nullopt};
}

}  // namespace

QStringList TiposMovimientoSuministros()
{
    return {QStringLiteral("Saldo Inicio del Mes"), QStringLiteral("Recibido en el Mes"),
            QStringLiteral("Consumo del Mes"),      QStringLiteral("Ajustes Positivos"),
            QStringLiteral("Ajustes Negativos"),    QStringLiteral("Saldo Final del Mes")};
}

SentenciaLista PrepararMovimientoSuministros(BaseDatos& bd, const PedidoMovimientoSuministros& pedido)
{
    if (pedido.porPunto) return PrepararPorPuntoMovimiento(bd, pedido);
    if (pedido.punto != 0) return SentenciaPuntoMovimiento(pedido);
    return PrepararTodosMovimiento(bd, pedido);
}

QString TextoSinInformeMovimiento(BaseDatos& bd, const PedidoMovimientoSuministros& pedido)
{
    static const char* const kSqlHayImmPunto = "SELECT 1 FROM TblIMMs AS a WHERE a.IMMGes = ? AND a.PunId = ? LIMIT 1";
    static const char* const kSqlHayImm = "SELECT 1 FROM TblIMMs AS a WHERE a.IMMGes = ? AND a.PunId > 0 LIMIT 1";
    const bool unPunto = pedido.punto > 0 && !pedido.porPunto;
    const QVariant hay =
        unPunto ? bd.Valor(kSqlHayImmPunto, {GestionActual, pedido.punto}) : bd.Valor(kSqlHayImm, {GestionActual});
    if (!hay.isNull()) return QString();
    return (unPunto ? QStringLiteral("No hay IMM del punto de información registrados en la gestión %1.")
                    : QStringLiteral("No hay IMM de los puntos de información registrados en la gestión %1."))
        .arg(GestionActual);
}
