#include "points/ArchivoConsolidacion.h"

#include "points/EscritorTabla.h"

#include "database/Esquema.h"
#include "shared/BackUp.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Decimales.h"
#include "shared/Fechas.h"
#include "shared/LecturaEnPartes.h"
#include "shared/Mensajes.h"
#include "shared/Programa.h"
#include "shared/Selecciones.h"
#include "shared/Servicios.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace {

// Agrega a la tabla una fila por fila de la consulta; devuelve cuántas.
int Cargar(BaseDatos& bd, std::string_view sql, const QVariantList& valores, const char* tipos, TablaTrabajo& tabla)
{
    const int columnas = int(std::char_traits<char>::length(tipos));
    Consulta consulta(bd, sql, valores);
    int filas = 0;
    while (consulta.Siguiente()) {
        QStringList fila;
        fila.reserve(columnas);
        for (int i = 0; i < columnas; ++i) fila << CeldaArchivo(consulta, i, tipos[i]);
        tabla.push_back(std::move(fila));
        ++filas;
    }
    return filas;
}

QString Iso(const QDate& fecha) { return FechaIso(fecha); }

// --- Lectores de un archivo DUVOR ---

constexpr const char* kImmDuvor =
    "SELECT b.SelTip, b.SelCod, a.IMMSMS, a.IMMSMP, a.IMMSMV, a.IMMRMS, a.IMMRMP, a.IMMRMV, a.IMMCMS, a.IMMCMP, "
    "a.IMMCMV, a.IMMAPS, a.IMMAPP, a.IMMAPV, a.IMMANS, a.IMMANP, a.IMMANV, '', '', b.SelNom, b.SelFof, b.SelCon "
    "FROM TblIMM AS a JOIN TblSeleccion AS b ON a.SelId = b.SelId JOIN TblIMMs AS c ON a.IMMId = c.IMMId "
    "JOIN TblGestion AS d ON c.GesId = d.GesId WHERE c.IMMNro = ? AND d.GesNro = ? "
    "ORDER BY b.SelTip, b.SelNom, b.SelFof, b.SelCon";
// Con AdmCt3 0 sólo los suministros con movimientos de la fuente 2 y del programa.
constexpr const char* kImmDuvorPrograma =
    "SELECT b.SelTip, b.SelCod, a.IMMSMS, a.IMMSMP, a.IMMSMV, a.IMMRMS, a.IMMRMP, a.IMMRMV, a.IMMCMS, a.IMMCMP, "
    "a.IMMCMV, a.IMMAPS, a.IMMAPP, a.IMMAPV, a.IMMANS, a.IMMANP, a.IMMANV, '', '', b.SelNom, b.SelFof, b.SelCon "
    "FROM TblIMM AS a JOIN TblSeleccion AS b ON a.SelId = b.SelId JOIN TblIMMs AS c ON a.IMMId = c.IMMId "
    "JOIN TblGestion AS d ON c.GesId = d.GesId WHERE EXISTS (SELECT 1 FROM TblMovimiento AS e "
    "WHERE e.SelId = a.SelId AND e.FinId = 2 AND e.PrgId = ?) AND c.IMMNro = ? AND d.GesNro = ? "
    "ORDER BY b.SelTip, b.SelNom, b.SelFof, b.SelCon";
// Los saldos iniciales por fuente pueden ser negativos (sólo el total final se controla);
// lo recibido, lo consumido y los ajustes no.
constexpr const char* kTiposImm = "ETEEENNNNNNNNNNNNVVTTT";

constexpr const char* kImpDuvor =
    "SELECT b.SelCod, c.PrgId, a.IMPSM, a.IMPRM, a.IMPCM, a.IMPAP, a.IMPAN, '0' FROM TblIMP AS a "
    "JOIN TblSeleccion AS b ON a.SelId = b.SelId JOIN TblIMPs AS c ON a.IMPId = c.IMPId "
    "JOIN TblGestion AS d ON c.GesId = d.GesId JOIN TblProgramas AS e ON c.PrgId = e.PrgId "
    "WHERE c.IMPNro = ? AND d.GesNro = ? AND e.PrgTip > 1 ORDER BY c.PrgId, b.SelNom, b.SelFof, b.SelCon";
constexpr const char* kImpDuvorPrograma =
    "SELECT b.SelCod, c.PrgId, a.IMPSM, a.IMPRM, a.IMPCM, a.IMPAP, a.IMPAN, '0' FROM TblIMP AS a "
    "JOIN TblSeleccion AS b ON a.SelId = b.SelId JOIN TblIMPs AS c ON a.IMPId = c.IMPId "
    "JOIN TblGestion AS d ON c.GesId = d.GesId JOIN TblProgramas AS e ON c.PrgId = e.PrgId "
    "WHERE c.IMPNro = ? AND d.GesNro = ? AND e.PrgId = ? ORDER BY c.PrgId, b.SelNom, b.SelFof, b.SelCon";
constexpr const char* kTiposImp = "TEENNNNV";

// Las atenciones del mes salen de las dispensaciones de clase 1 a 7: las de la fuente 1 sin
// programa y las de la fuente 2 de cada programa de clase 3, en una sola pasada por el mes.
constexpr const char* kRaaDuvor =
    "SELECT c.PreCod, a.FinId, a.PrgId, SUM(b.RelNro), d.PreCos, SUM(b.RelCos), '', '', d.PreNom "
    "FROM TblSalidas AS a JOIN TblRelSalPre AS b ON a.SalId = b.SalId JOIN TblPrestacion AS c ON b.PreId = c.PreId "
    "JOIN TblPrestaciones AS d ON c.PreCod = d.PreCod WHERE a.SalTip > 0 AND a.SalTip < 8 "
    "AND ((a.FinId = 1 AND a.PrgId = 0) OR (a.FinId = 2 AND a.PrgId IN "
    "(SELECT e.PrgId FROM TblProgramas AS e WHERE e.PrgTip = 3))) AND c.FinId = a.FinId AND c.PrgId = a.PrgId "
    "AND d.FinId = a.FinId AND d.PrgId = a.PrgId AND a.SalFch >= ? AND a.SalFch < ? "
    "GROUP BY a.FinId, a.PrgId, b.PreId, c.PreCod, d.PreNom, d.PreCos "
    "ORDER BY a.FinId, a.PrgId, b.PreId, c.PreCod, d.PreNom, d.PreCos";
constexpr const char* kTiposRaa = "TEENCCVVT";
constexpr const char* kProgramasDuvor = "SELECT a.PrgId FROM TblProgramas AS a WHERE a.PrgTip = 3";

// Saldo de cada lote hasta el corte; una suma sin filas vale 0, no nulo. El libro se
// recorre una sola vez y se agrupa por sus claves enteras en una tabla temporal de la
// conexión (el archivo no se toca): agrupar un millón de filas por textos con la
// colación del sistema tomaría segundos, y los lotes y el monitoreo parten del mismo saldo.
// Cada extremo en su subconsulta: así el motor lo toma del borde del árbol sin recorrerlo.
constexpr const char* kTramoLibro =
    "SELECT (SELECT min(a.rowid) FROM TblMovimiento AS a), (SELECT max(b.rowid) FROM TblMovimiento AS b)";
constexpr const char* kCrearSaldosLibro = "CREATE TEMP TABLE SaldosLibro (SelId INTEGER, LotId INTEGER, Saldo INTEGER)";
constexpr const char* kAgregarSaldoLibro = "INSERT INTO temp.SaldosLibro (SelId, LotId, Saldo) VALUES (?, ?, ?)";
constexpr const char* kQuitarSaldosLibro = "DROP TABLE IF EXISTS temp.SaldosLibro";
constexpr const char* kLotesDuvor =
    "SELECT '0', b.SelCod, c.LotNro, c.LotGen, c.LotNac, c.LotVto, c.LotCos, SUM(s.Saldo) FROM temp.SaldosLibro AS s "
    "JOIN TblSeleccion AS b ON s.SelId = b.SelId JOIN TblLotes AS c ON s.LotId = c.LotId "
    "WHERE s.SelId > 0 AND s.LotId > 0 AND b.SelAct = 1 "
    "GROUP BY b.SelCod, b.SelNom, b.SelFof, b.SelCon, c.LotNro, c.LotGen, c.LotNac, c.LotVto, c.LotCos, b.SelTip "
    "ORDER BY b.SelTip, b.SelNom, b.SelFof, b.SelCon, c.LotVto";
// El saldo de un lote conserva su signo: el de DUVOR sale del libro y puede quedar negativo,
// y así sube en los inventarios de los niveles de arriba.
constexpr const char* kTiposInv = "VTTEEFCE";

constexpr const char* kDispensadorDuvor =
    "SELECT c.DsrNom, c.DsrApe, c.DsrApm, c.DsrIde, c.DepCod, c.PrfId, c.CarId, c.DsrCel, c.DsrCor "
    "FROM TblMovimiento AS a JOIN TblUsuarios AS b ON a.UsuId = b.UsuId JOIN TblDispensadores AS c "
    "ON b.DsrId = c.DsrId ORDER BY a.MovId DESC LIMIT 1";
// Casi siempre el usuario del movimiento más nuevo tiene persona: se prueba primero ése,
// que no obliga a unir cada fila del libro con los usuarios.
constexpr const char* kDispensadorUsuario =
    "SELECT c.DsrNom, c.DsrApe, c.DsrApm, c.DsrIde, c.DepCod, c.PrfId, c.CarId, c.DsrCel, c.DsrCor "
    "FROM TblUsuarios AS b JOIN TblDispensadores AS c ON b.DsrId = c.DsrId WHERE b.UsuId = ? LIMIT 1";
constexpr const char* kTiposPersona = "TTTTTOOTT";

constexpr const char* kSupervisionesDuvor =
    "SELECT a.SupId, '1', ?, a.SupNro, a.SupTri, b.GesNro, '', c.DsrNom, c.DsrApe, c.DsrApm, c.DsrIde, c.DepCod, "
    "c.PrfId, c.CarId, c.DsrCel, c.DsrCor FROM TblSupervisiones AS a JOIN TblGestion AS b ON a.GesId = b.GesId "
    "JOIN TblDispensadores AS c ON a.DsrId = c.DsrId WHERE a.SupNro = ? AND b.GesNro = ? ORDER BY a.SupId";
constexpr const char* kTiposSus = "EVVETEVTTTTTOOTT";
constexpr const char* kRespuestasDuvor =
    "SELECT a.SupId, a.PtaCod, a.RtaId, a.RtaSup FROM TblSupervision AS a JOIN TblSupervisiones AS b "
    "ON a.SupId = b.SupId JOIN TblGestion AS c ON b.GesId = c.GesId WHERE b.SupNro = ? AND c.GesNro = ? "
    "ORDER BY a.SupId";
constexpr const char* kTiposSup = "ETET";
constexpr const char* kMonitoreoDuvor =
    "SELECT ?, b.SelCod, c.LotNro, c.LotVto, c.LotCos, SUM(s.Saldo), '0', '0' FROM temp.SaldosLibro AS s "
    "JOIN TblSeleccion AS b ON s.SelId = b.SelId JOIN TblLotes AS c ON s.LotId = c.LotId "
    "JOIN TblMonitoreo AS d ON b.SelCod = d.MonCod WHERE d.MonId = 102 GROUP BY b.SelCod, c.LotNro, c.LotVto, c.LotCos";
constexpr const char* kTiposMonDuvor = "VTTFCEVV";
// Los pedidos de los trazadores, del más nuevo al más viejo de cada suministro.
constexpr const char* kConsumosTrazadores =
    "SELECT b.SelCod, COALESCE(a.CPTCS1, 0) + COALESCE(a.CPTCP1, 0) + COALESCE(a.CPTCV1, 0), "
    "COALESCE(a.CPTCS2, 0) + COALESCE(a.CPTCP2, 0) + COALESCE(a.CPTCV2, 0), "
    "COALESCE(a.CPTCS3, 0) + COALESCE(a.CPTCP3, 0) + COALESCE(a.CPTCV3, 0) "
    "FROM TblCPT AS a JOIN TblSeleccion AS b ON a.SelId = b.SelId "
    "WHERE b.SelCod IN (SELECT d.MonCod FROM TblMonitoreo AS d WHERE d.MonId = 102) ORDER BY a.CPTId DESC";

// --- Lectores de un archivo de este sistema ---

constexpr const char* kImmcQuma =
    "SELECT b.SelTip, b.SelCod, a.IMMCSMS, a.IMMCSMP, a.IMMCSMV, a.IMMCRMS, a.IMMCRMP, a.IMMCRMV, a.IMMCCMS, "
    "a.IMMCCMP, a.IMMCCMV, a.IMMCAPS, a.IMMCAPP, a.IMMCAPV, a.IMMCANS, a.IMMCANP, a.IMMCANV, '', '', b.SelNom, "
    "b.SelFof, b.SelCon FROM TblIMMC AS a JOIN TblSeleccion AS b ON a.SelId = b.SelId JOIN TblIMMCs AS c "
    "ON a.IMMCId = c.IMMCId JOIN TblGestion AS d ON c.GesId = d.GesId WHERE c.IMMCNro = ? AND d.GesNro = ? "
    "ORDER BY b.SelTip, b.SelNom, b.SelFof, b.SelCon";
constexpr const char* kImmcpQuma =
    "SELECT b.SelCod, c.PrgId, a.IMMCPSM, a.IMMCPRM, a.IMMCPCM, a.IMMCPAP, a.IMMCPAN, '0' FROM TblIMMCP AS a "
    "JOIN TblSeleccion AS b ON a.SelId = b.SelId JOIN TblIMMCPs AS c ON a.IMMCPId = c.IMMCPId "
    "JOIN TblGestion AS d ON c.GesId = d.GesId JOIN TblProgramas AS e ON c.PrgId = e.PrgId "
    "WHERE c.IMMCPNro = ? AND d.GesNro = ? AND e.PrgTip > 1 ORDER BY c.PrgId, b.SelNom, b.SelFof, b.SelCon";
// Por fuente y programa: las fuentes 1 y 3 no se entremezclan.
constexpr const char* kRaacQuma =
    "SELECT b.PreCod, c.FinId, c.PrgId, a.RAACNro, a.RAACCos, a.RAACSum, '', '', b.PreNom FROM TblRAAC AS a "
    "JOIN TblPrestacion AS b ON a.PreId = b.PreId JOIN TblRAACs AS c ON a.RAACId = c.RAACId "
    "JOIN TblGestion AS d ON c.GesId = d.GesId WHERE c.RAACNro = ? AND d.GesNro = ? "
    "ORDER BY c.FinId, c.PrgId, b.PreCod";
constexpr const char* kContadoresRaac =
    "SELECT a.RAACReg, a.RAACRep, a.RAACCon FROM TblRAACs AS a JOIN TblGestion AS b ON a.GesId = b.GesId "
    "WHERE b.GesNro = ? AND a.RAACNro = ? LIMIT 1";
constexpr const char* kIfvcQuma =
    "SELECT '0', b.SelCod, a.LotNro, a.LotGen, a.LotNac, a.LotVto, a.LotCos, a.LotSdo FROM TblIFVC AS a "
    "JOIN TblSeleccion AS b ON a.SelId = b.SelId JOIN TblIFVCs AS c ON a.IfvId = c.IfvId "
    "JOIN TblGestion AS d ON c.GesId = d.GesId WHERE b.SelTip < 4 AND c.IfvNro = ? AND d.GesNro = ?";
constexpr const char* kContadoresIfvc =
    "SELECT a.IfvReg, a.IfvRep, a.IfvCon FROM TblIFVCs AS a JOIN TblGestion AS b ON a.GesId = b.GesId "
    "WHERE b.GesNro = ? AND a.IfvNro = ? LIMIT 1";
constexpr const char* kDispensadorQuma =
    "SELECT c.DsrNom, c.DsrApe, c.DsrApm, c.DsrIde, c.DepCod, c.PrfId, c.CarId, c.DsrCel, c.DsrCor "
    "FROM TblIMMCs AS a JOIN TblUsuarios AS b ON a.UsuId = b.UsuId JOIN TblDispensadores AS c "
    "ON b.DsrId = c.DsrId ORDER BY a.IMMCId DESC LIMIT 1";
constexpr const char* kReportadosQuma =
    "SELECT a.InsId, a.InsCod, a.RdoTip, a.RdoNro, a.RdoMes, a.RdoGes, '', a.RdoFch, b.RepNom, b.RepApe, "
    "b.RepApm, b.RepIde, b.DepCod, b.PrfId, b.CarId, b.RepCel, b.RepCor FROM TblReportados AS a "
    "JOIN TblRepresentantes AS b ON a.RepId = b.RepId WHERE a.RdoNro = ? AND a.RdoGes = ? ORDER BY a.InsId";
constexpr const char* kTiposRdo = "ETEETEVFTTTTTOOTT";
constexpr const char* kSupervisionesQuma =
    "SELECT a.SupId, a.InsId, a.InsCod, a.SupNro, a.SupTri, a.SupGes, '', b.RepNom, b.RepApe, b.RepApm, "
    "b.RepIde, b.DepCod, b.PrfId, b.CarId, b.RepCel, b.RepCor FROM TblSupervisiones AS a "
    "JOIN TblRepresentantes AS b ON a.RepId = b.RepId WHERE a.SupNro = ? AND a.SupGes = ? ORDER BY a.SupId";
constexpr const char* kTiposSusQuma = "EETETEVTTTTTOOTT";
constexpr const char* kRespuestasQuma =
    "SELECT a.SupId, a.PtaCod, a.RtaId, a.RtaSup FROM TblSupervision AS a JOIN TblSupervisiones AS b "
    "ON a.SupId = b.SupId WHERE b.SupNro = ? AND b.SupGes = ? ORDER BY a.SupId";
constexpr const char* kMonitoreoQuma =
    "SELECT a.SupId, a.SumCod, a.LotNro, a.LotVto, a.LotCos, a.LotSdo, a.ConPro, a.ConMes FROM TblMonitorear AS a "
    "JOIN TblSupervisiones AS b ON a.SupId = b.SupId WHERE b.SupNro = ? AND b.SupGes = ? ORDER BY a.SupId";
constexpr const char* kTiposMonQuma = "ETTFCENN";

// --- Los dos orígenes ---

constexpr const char* kErroresArchivo =
    "SELECT a.ErrVen, a.ErrNom, a.ErrTip, a.ErrSis, a.ErrFch FROM TblErrores AS a "
    "WHERE CAST(strftime('%m', a.ErrFch) AS INTEGER) = ?";
constexpr const char* kTiposErr = "TTTTF";
constexpr const char* kResponsableArchivo =
    "SELECT a.ResNom, a.ResApe, a.ResApM, a.ResIde, a.DepCod, a.PrfId, a.CarId, a.ResCel, a.ResCor "
    "FROM TblResponsables AS a ORDER BY a.ResId DESC LIMIT 1";

void LeerContadores(BaseDatos& bd, const char* sql, const DatosImportacion& datos, std::array<int, 3>& conteos)
{
    TablaTrabajo fila;
    Cargar(bd, sql, {datos.gestion, datos.mes}, "NNN", fila);
    conteos = {0, 0, 0};
    if (!fila.empty())
        for (int i = 0; i < 3; ++i) conteos[size_t(i)] = fila[0][i].toInt();
}

// La fila del que envía: la persona que grabó lo último (la de persona, si ya se leyó), o nueve "0".
void LeerDispensador(BaseDatos& bd, const char* sql, const DatosImportacion& datos, const QString& clase,
                     TablaTrabajo& rdo, TablaTrabajo persona = {})
{
    if (persona.empty()) Cargar(bd, sql, {}, kTiposPersona, persona);
    QStringList fila{clase,
                     datos.codigoPunto,
                     QStringLiteral("1"),
                     QString::number(datos.mes),
                     datos.mesTexto,
                     QString::number(datos.gestion),
                     QStringLiteral("0"),
                     FechaTexto(Hoy())};
    if (persona.empty())
        for (int i = 0; i < kValoresPersonaAc; ++i) fila << QStringLiteral("0");
    else fila << persona[0];
    rdo.push_back(std::move(fila));
}

// El consumo promedio y el del último mes de cada trazador, de sus cuatro pedidos más nuevos.
void CalcularConsumosDuvor(BaseDatos& bd, TablaTrabajo& mon, size_t desde)
{
    TablaTrabajo pedidos;
    Cargar(bd, kConsumosTrazadores, {}, "TEEE", pedidos);
    QHash<QString, std::vector<qint64>> consumos;  // por código, en minúsculas como compara la base
    for (const QStringList& pedido : pedidos) {
        std::vector<qint64>& meses = consumos[pedido[0].toLower()];
        for (int c = 3; c >= 1 && meses.size() < 12; --c) meses.push_back(pedido[c].toLongLong());
    }
    for (size_t i = desde; i < mon.size(); ++i) {
        std::vector<qint64> meses = consumos.value(mon[i][ColAcMon::Codigo].toLower());
        meses.resize(12, 0);
        qint64 suma = 0;
        int conConsumo = 0;
        for (qint64 valor : meses) {
            suma += valor;
            if (valor > 0) ++conConsumo;
        }
        const qint64 promedio =
            (suma == 0 || conConsumo == 0) ? 0 : qint64(std::floor(double(suma) / conConsumo + 0.5));
        mon[i][ColAcMon::ConsumoPromedio] = QString::number(promedio);
        mon[i][ColAcMon::ConsumoMes] = QString::number(meses[0]);
    }
}

// Las líneas del RAA del mes: primero la fuente 1, después cada programa en el orden en
// que el archivo los guarda.
void LeerRaaDuvor(BaseDatos& bd, const QString& desde, const QString& corte, TablaTrabajo& raa)
{
    TablaTrabajo programas;
    Cargar(bd, kProgramasDuvor, {}, "E", programas);
    QHash<QString, int> posicion;
    for (const QStringList& programa : programas)
        if (!posicion.contains(programa[0])) posicion.insert(programa[0], int(posicion.size()));
    const size_t antes = raa.size();
    Cargar(bd, kRaaDuvor, {desde, corte}, kTiposRaa, raa);
    const auto lugar = [&](const QStringList& fila) {
        return fila[ColAcRaa::Fuente] == QLatin1String("1") ? -1 : posicion.value(fila[ColAcRaa::Programa]);
    };
    std::stable_sort(raa.begin() + std::ptrdiff_t(antes), raa.end(),
                     [&](const QStringList& a, const QStringList& b) { return lugar(a) < lugar(b); });
}

// Lo que un tramo del libro aporta: el saldo de cada suministro y lote hasta el corte, en el
// orden en que aparecen, y el usuario del movimiento más nuevo del tramo. De sus MovId basta
// el primero y el último mientras crecen: entonces ninguno se repite. Si no crecen, se miran
// todos aparte (ComprobarMovimientosUnicos): guardar un millón por si acaso costaría más que
// leerlos otra vez.
struct ParteLibro {
    QHash<QPair<qint64, qint64>, qint64> saldos;
    std::vector<QPair<qint64, qint64>> orden;
    qint64 leidos = 0;
    qint64 primero = 0;
    qint64 ultimo = std::numeric_limits<qint64>::min();  // el mayor
    bool crecientes = true;
    std::optional<qint64> usuario;

    // Un movimiento leído; el de mayor MovId da el usuario.
    void Movimiento(qint64 mov, std::optional<qint64> usuarioMovimiento)
    {
        if (leidos++ == 0) primero = mov;
        else if (mov <= ultimo) {
            crecientes = false;
            return;
        }
        ultimo = mov;
        usuario = usuarioMovimiento;
    }
    void Sumar(const QPair<qint64, qint64>& clave, qint64 cantidad)
    {
        auto it = saldos.find(clave);
        if (it == saldos.end()) {
            it = saldos.insert(clave, 0);
            orden.push_back(clave);
        }
        *it += cantidad;
    }
    // El tramo que sigue, como si la pasada no se hubiera cortado.
    void Juntar(const ParteLibro& otra)
    {
        if (otra.leidos > 0) {
            if (leidos == 0) primero = otra.primero;
            crecientes = crecientes && otra.crecientes && (leidos == 0 || ultimo < otra.primero);
            if (leidos == 0 || otra.ultimo > ultimo) {
                ultimo = otra.ultimo;
                usuario = otra.usuario;
            }
            leidos += otra.leidos;
        }
        for (const auto& clave : otra.orden) Sumar(clave, otra.saldos.value(clave));
    }
};

// El libro se lee con las columnas y los tipos que la lista le da.
const TablaRequerida& LibroDuvor() { return TablaDeLista(TablasRequeridas(kSistemaDuvor), "TblMovimiento"); }

// El corte del mes y cómo se compara con la fecha de cada movimiento: byte a byte aquí, sobre el
// texto ya revisado (D: cifras, guiones, un espacio y dos puntos), si el archivo declara la
// fecha sin colación o con una del motor que no cambia esos bytes; si no, en el motor, con la
// colación que declara. Compararla aquí le ahorra al motor una columna en cada fila del libro.
struct CorteLibro {
    QByteArray fecha;
    bool enBytes = false;

    CorteLibro(BaseDatos& bd, const QString& corte) : fecha(corte.toUtf8())
    {
        const char* colacion = nullptr;
        if (sqlite3_table_column_metadata(bd.Manejador(), "main", "TblMovimiento", "MovFch", nullptr, &colacion,
                                          nullptr, nullptr, nullptr) != SQLITE_OK ||
            !colacion)
            return;
        for (const char* deBytes : {"BINARY", "NOCASE", "RTRIM"})
            enBytes = enBytes || sqlite3_stricmp(colacion, deBytes) == 0;
    }
    // Si la fecha (un texto) es de antes del corte.
    bool Antes(sqlite3_value* fechaMovimiento) const
    {
        const auto* texto = sqlite3_value_text(fechaMovimiento);
        const int largo = sqlite3_value_bytes(fechaMovimiento);
        const int orden = std::memcmp(texto, fecha.constData(), size_t(std::min(largo, int(fecha.size()))));
        return orden < 0 || (orden == 0 && largo < fecha.size());
    }
};

// Una fila sin su número, su suministro, su lote o su fecha no es de ningún lote ni de ningún
// período: no se deja fuera, el archivo está dañado; tampoco una celda que no es de su tipo
// ("12abc", bytes, 1.9 o el texto "6" donde va un entero). Una cantidad nula vale 0. Las de
// después del corte no se leen.
ParteLibro LeerTramoLibro(BaseDatos& bd, const CorteLibro& corte, qint64 desde, qint64 hasta)
{
    const TablaRequerida& t = LibroDuvor();
    static const QString columnas = ColumnasRevision(t);
    static const std::string enBytes =
        QStringLiteral("SELECT %1 FROM TblMovimiento AS a WHERE a.rowid BETWEEN ?2 AND ?3").arg(columnas).toStdString();
    static const std::string enMotor =
        QStringLiteral("SELECT %1, a.MovFch < ?1 FROM TblMovimiento AS a WHERE a.rowid BETWEEN ?2 AND ?3")
            .arg(columnas)
            .toStdString();
    const auto columna = [&](const char* nombre) { return int(t.columnas.indexOf(QLatin1String(nombre))); };
    static const int mov = columna("MovId"), usuario = columna("UsuId"), seleccion = columna("SelId"),
                     lote = columna("LotId"), fecha = columna("MovFch"), entrada = columna("MovEnt"),
                     positivo = columna("MovPos"), salida = columna("MovSal"), negativo = columna("MovNeg");
    const int antesDelCorte = int(t.columnas.size());
    ParteLibro parte;
    Consulta libro(bd, corte.enBytes ? enBytes : enMotor, {QString::fromUtf8(corte.fecha), desde, hasta});
    const std::string_view tipos = TiposRevision(t);
    std::vector<sqlite3_value*> celdas(t.columnas.size());
    const auto nula = [&](int c) { return sqlite3_value_type(celdas[size_t(c)]) == SQLITE_NULL; };
    const auto entero = [&](int c) { return sqlite3_value_int64(celdas[size_t(c)]); };
    while (libro.Siguiente()) {
        if (!CeldasExactas(libro, 0, tipos, celdas.data())) throw ArchivoConsolidacionIlegible{};
        for (int c : {mov, seleccion, lote, fecha})
            if (nula(c)) throw ArchivoConsolidacionIlegible{};
        parte.Movimiento(entero(mov), nula(usuario) ? std::nullopt : std::optional<qint64>(entero(usuario)));
        if (corte.enBytes ? !corte.Antes(celdas[size_t(fecha)])
                          : sqlite3_column_int64(libro.Sentencia(), antesDelCorte) == 0)
            continue;
        parte.Sumar({entero(seleccion), entero(lote)},
                    entero(entrada) + entero(positivo) - entero(salida) - entero(negativo));
    }
    return parte;
}

// Cada movimiento una vez: un MovId repetido sumaría dos veces su fila. Los tramos llegan en
// el orden del libro, casi siempre el de sus MovId; si no, se leen todos otra vez (ya
// revisados por su tipo) y se ordenan.
constexpr const char* kMovimientosLibro = "SELECT a.MovId FROM TblMovimiento AS a";

void ComprobarMovimientosUnicos(BaseDatos& bd, const ParteLibro& libro)
{
    if (libro.crecientes) return;
    std::vector<qint64> movimientos;
    movimientos.reserve(size_t(libro.leidos));
    for (Consulta filas(bd, kMovimientosLibro); filas.Siguiente();) movimientos.push_back(filas.Largo(0));
    std::sort(movimientos.begin(), movimientos.end());
    if (std::adjacent_find(movimientos.begin(), movimientos.end()) != movimientos.end())
        throw ArchivoConsolidacionIlegible{};
}

// El primer rowid de cada tramo cuando [primero, ultimo] se parte en `partes`, sin desbordar
// aunque los rowid ocupen todo el rango de 64 bits.
qint64 InicioTramo(qint64 primero, qint64 ultimo, int parte, int partes)
{
    const quint64 ancho = quint64(ultimo) - quint64(primero);
    const quint64 p = quint64(parte), n = quint64(partes);
    return qint64(quint64(primero) + ancho / n * p + ancho % n * p / n);
}

constexpr int kPartesLibro = 32;
constexpr int kConexionesLibro = 8;
// Con un libro chico, abrir conexiones y hilos cuesta más que leerlo de una vez.
constexpr quint64 kFilasEnPartes = 100'000;

// El libro de rowid `desde` a `hasta` (un tramo de kFilasEnPartes o más) en tramos, cada uno
// en su conexión: descifrar un millón de filas es lo que más cuesta de la importación.
ParteLibro LeerLibroEnPartes(BaseDatos& bd, const CorteLibro& corte, qint64 desde, qint64 hasta)
{
    LecturaEnPartes lectura(bd, kConexionesLibro);
    auto partes = lectura.Leer(kPartesLibro, [&](BaseDatos& conexion, int parte, int total) {
        const qint64 fin = parte + 1 == total ? hasta : InicioTramo(desde, hasta, parte + 1, total) - 1;
        return LeerTramoLibro(conexion, corte, InicioTramo(desde, hasta, parte, total), fin);
    });
    // Cada tramo se suelta apenas se junta: el que sigue crece en la memoria que ése dejó.
    ParteLibro libro;
    for (ParteLibro& parte : partes) {
        libro.Juntar(parte);
        parte = ParteLibro{};
    }
    return libro;
}

// Una pasada por el libro: el saldo de cada suministro y lote hasta el corte (en la tabla
// temporal SaldosLibro) y la persona del usuario del movimiento más nuevo. Las sumas de
// un grupo sin cantidades valen 0; las de ningún suministro o ningún lote (0) quedan también,
// y la lista dice que no se leen.
void LeerLibroDuvor(BaseDatos& bd, const QString& corte, TablaTrabajo& persona)
{
    qint64 desde = 0, hasta = -1;
    {
        Consulta tramo(bd, kTramoLibro);
        if (tramo.Siguiente() && !tramo.EsNulo(0)) {
            desde = tramo.Largo(0);
            hasta = tramo.Largo(1);
        }
    }
    const CorteLibro deCorte(bd, corte);
    ParteLibro libro;
    if (desde <= hasta)
        libro = quint64(hasta) - quint64(desde) < kFilasEnPartes ? LeerTramoLibro(bd, deCorte, desde, hasta)
                                                                 : LeerLibroEnPartes(bd, deCorte, desde, hasta);
    ComprobarMovimientosUnicos(bd, libro);
    bd.Ejecutar(kQuitarSaldosLibro);
    bd.Ejecutar(kCrearSaldosLibro);
    Consulta agregar(bd, kAgregarSaldoLibro);
    for (const auto& clave : libro.orden) {
        agregar.Enlazar({clave.first, clave.second, libro.saldos.value(clave)});
        agregar.Ejecutar();
    }
    if (libro.usuario) Cargar(bd, kDispensadorUsuario, {*libro.usuario}, kTiposPersona, persona);
}

// Lo que los lectores leen del período que se importa, para las condiciones de la lista.
PeriodoArchivo PeriodoImportacion(const DatosImportacion& d) { return {d.mes, d.gestion, d.integral, d.programa}; }

void LeerDuvor(BaseDatos& bd, const DatosImportacion& d, TablasImportacion& t)
{
    const QDate primero(d.gestion, d.mes, 1);
    const QString desde = Iso(primero), corte = Iso(primero.addMonths(1));
    // El libro se suma antes que nada: lo que sus filas nombran se revisa sobre esos saldos.
    // El corte es el último día verdadero del mes (29 de febrero en año bisiesto), con su hora.
    TablaTrabajo persona;
    LeerLibroDuvor(bd, corte, persona);
    const PeriodoArchivo periodo = PeriodoImportacion(d);
    t.lineasArchivo = RevisarTablasArchivo(bd, TablasRequeridas(kSistemaDuvor), periodo);
    if (d.integral == 0) Cargar(bd, kImmDuvorPrograma, {d.programa, d.mes, d.gestion}, kTiposImm, t.imm);
    else Cargar(bd, kImmDuvor, {d.mes, d.gestion}, kTiposImm, t.imm);
    if (d.integral == 0) Cargar(bd, kImpDuvorPrograma, {d.mes, d.gestion, d.programa}, kTiposImp, t.imp);
    else Cargar(bd, kImpDuvor, {d.mes, d.gestion}, kTiposImp, t.imp);

    LeerRaaDuvor(bd, desde, corte, t.raa);
    Cargar(bd, kLotesDuvor, {}, kTiposInv, t.inv);
    LeerDispensador(bd, kDispensadorDuvor, d, QStringLiteral("1"), t.rdo, persona);

    if (d.mes % 3 == 0) {
        const int trimestre = d.mes / 3;
        Cargar(bd, kSupervisionesDuvor, {d.codigoPunto, trimestre, d.gestion}, kTiposSus, t.sus);
        Cargar(bd, kRespuestasDuvor, {trimestre, d.gestion}, kTiposSup, t.sup);
        // Sin supervisión leída no hay a cuál atar los lotes monitoreados.
        if (!t.sus.empty()) {
            const size_t antes = t.mon.size();
            Cargar(bd, kMonitoreoDuvor, {t.sus.front()[0]}, kTiposMonDuvor, t.mon);
            CalcularConsumosDuvor(bd, t.mon, antes);
        }
    }
    bd.Ejecutar(kQuitarSaldosLibro);
}

void LeerQuma(BaseDatos& bd, const DatosImportacion& d, TablasImportacion& t)
{
    const PeriodoArchivo periodo = PeriodoImportacion(d);
    t.lineasArchivo = RevisarTablasArchivo(bd, TablasRequeridas(kSistemaQuma), periodo);
    Cargar(bd, kImmcQuma, {d.mes, d.gestion}, kTiposImm, t.imm);
    Cargar(bd, kImmcpQuma, {d.mes, d.gestion}, kTiposImp, t.imp);
    Cargar(bd, kRaacQuma, {d.mes, d.gestion}, kTiposRaa, t.raa);
    LeerContadores(bd, kContadoresRaac, d, t.conteosRaa);
    Cargar(bd, kIfvcQuma, {d.mes, d.gestion}, kTiposInv, t.inv);
    LeerContadores(bd, kContadoresIfvc, d, t.conteosIfv);
    LeerDispensador(bd, kDispensadorQuma, d, QString::number(d.nivelEmisor + 1), t.rdo);
    Cargar(bd, kReportadosQuma, {d.mes, d.gestion}, kTiposRdo, t.rdo);
    if (d.mes % 3 == 0) {
        const int trimestre = d.mes / 3;
        Cargar(bd, kSupervisionesQuma, {trimestre, d.gestion}, kTiposSusQuma, t.sus);
        Cargar(bd, kRespuestasQuma, {trimestre, d.gestion}, kTiposSup, t.sup);
        Cargar(bd, kMonitoreoQuma, {trimestre, d.gestion}, kTiposMonQuma, t.mon);
    }
}

// --- Escritura local ---

int Mayor(BaseDatos& bd, std::string_view sql) { return bd.Valor(sql).toInt(); }

// Cómo se atan las filas de una grilla a sus registros locales: la sentencia que busca el
// Id por la clave de la fila, la del mayor Id, la que dice si un Id (con el resto de la
// clave) está inactivo, y cómo se agrega o se reactiva un registro.
struct AtaduraLocal {
    int agregado;  // columna: "1" si el registro no existía al buscarlo
    int id;        // columna del Id local
    const char* sqlBuscar;
    const char* sqlMayor;
    const char* sqlInactivo;
    bool (*atable)(const QStringList& fila);
    QVariantList (*clave)(const QStringList& fila);
    void (*agregar)(BaseDatos& bd, int id, const QStringList& fila);
    void (*activar)(BaseDatos& bd, int id, int valor);
};

// Cada fila atable toma el Id local de su clave; las claves que faltan se agregan una vez
// cada una con los Id siguientes, y los registros inactivos que el archivo trae se reactivan.
void AtarRegistros(BaseDatos& bd, TablaTrabajo& tabla, const AtaduraLocal& atadura)
{
    for (QStringList& fila : tabla)
        for (int c : {atadura.agregado, atadura.id})
            if (fila[c].isEmpty()) fila[c] = QStringLiteral("0");
    const auto buscar = [&] {
        Consulta consulta(bd, atadura.sqlBuscar);
        for (QStringList& fila : tabla) {
            if (!atadura.atable(fila)) continue;
            consulta.Enlazar(atadura.clave(fila));
            if (consulta.Siguiente()) {
                fila[atadura.agregado] = QStringLiteral("0");
                fila[atadura.id] = QString::number(consulta.Entero(0));
            } else {
                fila[atadura.agregado] = QStringLiteral("1");
            }
        }
    };
    buscar();
    int ultimo = Mayor(bd, atadura.sqlMayor);
    {
        // Dos filas con la misma clave nueva agregan un solo registro.
        Consulta existe(bd, atadura.sqlBuscar);
        for (const QStringList& fila : tabla) {
            if (fila[atadura.agregado] != QLatin1String("1")) continue;
            existe.Enlazar(atadura.clave(fila));
            if (existe.Siguiente()) continue;
            atadura.agregar(bd, ++ultimo, fila);
        }
    }
    buscar();
    Consulta inactivo(bd, atadura.sqlInactivo);
    for (const QStringList& fila : tabla) {
        const int id = fila[atadura.id].toInt();
        if (id <= 0) continue;
        inactivo.Enlazar(QVariantList{id} + atadura.clave(fila).mid(1));
        if (inactivo.Siguiente()) atadura.activar(bd, id, 1);
    }
}

// Los suministros esenciales (clases 1 a 3), por su código; los no esenciales los empareja
// después el usuario.
const AtaduraLocal kAtaduraSuministros{
    ColAcImm::Agregado,
    ColAcImm::SelId,
    "SELECT a.SelId FROM TblSeleccion AS a WHERE a.SelCod = ? LIMIT 1",
    "SELECT COALESCE(MAX(SelId), 0) FROM TblSeleccion",
    "SELECT 1 FROM TblSeleccion AS a WHERE a.SelId = ? AND a.SelAct = 0 LIMIT 1",
    [](const QStringList& fila) {
        const int clase = fila[ColAcImm::Clase].toInt();
        return clase > 0 && clase < 4;
    },
    [](const QStringList& fila) { return QVariantList{Cortar("TblSeleccion", "SelCod", fila[ColAcImm::Codigo])}; },
    [](BaseDatos& bd, int id, const QStringList& fila) {
        AgregarSeleccion(bd, id, fila[ColAcImm::Clase].toInt(),
                         Cortar("TblSeleccion", "SelCod", fila[ColAcImm::Codigo]),
                         Cortar("TblSeleccion", "SelNom", fila[ColAcImm::Nombre]),
                         Cortar("TblSeleccion", "SelFof", fila[ColAcImm::Forma]),
                         Cortar("TblSeleccion", "SelCon", fila[ColAcImm::Concentracion]));
    },
    GuardarEstadoSeleccion,
};

// Las prestaciones, por código, fuente y programa.
const AtaduraLocal kAtaduraPrestaciones{
    ColAcRaa::Agregado,
    ColAcRaa::PreId,
    "SELECT a.PreId FROM TblPrestacion AS a WHERE a.PreCod = ? AND a.FinId = ? AND a.PrgId = ? LIMIT 1",
    "SELECT COALESCE(MAX(PreId), 0) FROM TblPrestacion",
    "SELECT 1 FROM TblPrestacion AS a WHERE a.PreId = ? AND a.FinId = ? AND a.PrgId = ? AND a.PreAct = 0 LIMIT 1",
    [](const QStringList&) { return true; },
    [](const QStringList& fila) {
        return QVariantList{Cortar("TblPrestacion", "PreCod", fila[ColAcRaa::Codigo]), fila[ColAcRaa::Fuente].toInt(),
                            fila[ColAcRaa::Programa].toInt()};
    },
    [](BaseDatos& bd, int id, const QStringList& fila) {
        AgregarPrestacion(bd, id, Cortar("TblPrestacion", "PreCod", fila[ColAcRaa::Codigo]),
                          Cortar("TblPrestacion", "PreNom", fila[ColAcRaa::Nombre]), fila[ColAcRaa::Fuente].toInt(),
                          fila[ColAcRaa::Programa].toInt());
    },
    GuardarEstadoPrestacion,
};

// Una persona del archivo: nombre, apellidos, identidad, departamento, profesión, cargo,
// celular y correo. Devuelve su RepId local; la agrega la primera vez.
int AtarPersona(BaseDatos& bd, const QStringList& persona)
{
    static const char* const kCampos[kValoresPersonaAc] = {"RepNom", "RepApe", "RepApm", "RepIde", "DepCod",
                                                           "PrfId",  "CarId",  "RepCel", "RepCor"};
    QStringList valores;
    for (int i = 0; i < kValoresPersonaAc; ++i) valores << Cortar("TblRepresentantes", kCampos[i], persona.value(i));
    const QString& identidad = valores[3];
    QVariant encontrado;
    if (identidad != QLatin1String("0"))
        encontrado = bd.Valor("SELECT a.RepId FROM TblRepresentantes AS a WHERE a.RepIde = ? LIMIT 1", {identidad});
    else
        encontrado = bd.Valor(
            "SELECT a.RepId FROM TblRepresentantes AS a WHERE a.RepNom = ? AND a.RepApe = ? "
            "AND a.RepApm = ? LIMIT 1",
            {valores[0], valores[1], valores[2]});
    if (!encontrado.isNull()) return encontrado.toInt();
    const int repId = Mayor(bd, "SELECT COALESCE(MAX(RepId), 0) FROM TblRepresentantes") + 1;
    EscritorTabla representantes(bd, "TblRepresentantes",
                                 {"RepId", "RepNom", "RepApe", "RepApm", "RepIde", "DepCod", "PrfId", "CarId", "RepCel",
                                  "RepCor", "RepSts", "RepAct"});
    representantes.Agregar(QStringList{QString::number(repId)} + valores +
                           QStringList{identidad == QLatin1String("0") ? "0" : "1", "1"});
    return repId;
}

QString CostoLote(const QString& costo)
{
    const double valor = ValorTexto(costo);
    return valor > 99999 ? QStringLiteral("0") : FormatoDecimal(valor, 2);
}

void GuardarErroresArchivo(BaseDatos& bd, const TablaTrabajo& err)
{
    int ultimo = Mayor(bd, "SELECT COALESCE(MAX(ErrId), 0) FROM TblErrores");
    EscritorTabla errores(bd, "TblErrores", {"ErrId", "ErrVen", "ErrNom", "ErrTip", "ErrSis", "ErrFch"});
    Consulta existe(bd, "SELECT 1 FROM TblErrores AS a WHERE a.ErrNom = ? LIMIT 1");
    for (const QStringList& fila : err) {
        existe.Enlazar({Cortar("TblErrores", "ErrNom", fila[ColAcErr::Nombre])});
        if (existe.Siguiente()) continue;
        errores.Agregar(QStringList{QString::number(++ultimo)} + fila.mid(0, 5));
    }
}

}  // namespace

void TablasImportacion::Vaciar()
{
    for (TablaTrabajo* tabla : {&imm, &imp, &raa, &inv, &rdo, &sus, &sup, &mon, &err}) tabla->clear();
    conteosRaa = conteosIfv = {1, 1, 1};
    responsable.fill(QString());
    representante = 0;
    lineasArchivo.clear();
}

bool TieneLector(int nivel, const QString& origen)
{
    if (origen == kSistemaDuvor) return nivel >= 1 && nivel <= 3;
    if (origen == kSistemaQuma) return nivel == 2 || (nivel >= 4 && nivel <= 6);
    return false;
}

namespace {

// Lo que leen, además de los lectores, las reglas del período y las vistas de la aprobación.
const std::vector<TablaRequerida>& TablasComprobaciones(const QString& origen)
{
    static const std::vector<TablaRequerida> duvor = {
        {"TblCPTs", {"CPTNro", "GesId"}},
    };
    static const std::vector<TablaRequerida> quma = {
        {"TblIMMCs", {"IMMCMes", "IMMCReg", "IMMCRep", "IMMCCon"}},
        {"TblCPTCs", {"GesId", "CPTCNro"}},
        {"TblPuntos", {"PunId", "PunCod", "PunCla", "PunNom", "PunEnv", "PunAct"}},
        {"TblIMMs", {"IMMId", "PunId", "IMMNro", "IMMGes", "IMMCon"}},
        {"TblIMM", {"IMMId", "SelId"}},
        {"TblCPTs", {"PunId", "CPTNro", "CPTGes"}},
        {"TblSupervisiones", {"PunId"}},
    };
    static const std::vector<TablaRequerida> otro;
    if (origen == kSistemaDuvor) return duvor;
    if (origen == kSistemaQuma) return quma;
    return otro;
}

}  // namespace

ArchivoConsolidacion::ArchivoConsolidacion() = default;

ArchivoConsolidacion::~ArchivoConsolidacion() { Descartar(); }

void ArchivoConsolidacion::Descartar()
{
    if (!copia_.isEmpty()) CerrarBaseDatos(copia_);
    copia_.clear();
    origen_.clear();
    temporal_.reset();
}

namespace {

// El origen por la primera tabla que el archivo tiene; "0" si no tiene ninguna.
QString DetectarSistemaOrigen(BaseDatos& bd)
{
    if (bd.ExisteTabla(QStringLiteral("TblPuntos"))) return kSistemaQuma;
    if (bd.ExisteTabla(QStringLiteral("TblIFVs"))) return kSistemaPeva;
    if (bd.ExisteTabla(QStringLiteral("TblMovimientoBot"))) return kSistemaDuvor;
    return QStringLiteral("0");
}

// La copia está sana (como la pide ComprobarArchivoBaseDatos: abre con la clave, pasa
// quick_check, sólo tablas simples) y tiene lo que leen los lectores de su origen; el
// origen, o vacío. Todo con una sola apertura: cada una deriva la clave otra vez.
QString ComprobarCopia(const QString& copia)
{
    try {
        auto bd = BaseDatos::Abrir(copia, Configuracion::ClaveBaseDatos(), BaseDatos::Modo::SoloLectura);
        if (bd->Valor("PRAGMA quick_check").toString() != QLatin1String("ok")) return QString();
        if (bd->Valor("SELECT count(*) FROM sqlite_master WHERE type NOT IN ('table', 'index')").toInt() != 0)
            return QString();
        const QString origen = DetectarSistemaOrigen(*bd);
        if (origen == QLatin1String("0")) return QString();
        ColumnasLeidas columnas(*bd);
        for (const auto* lista : {&TablasRequeridas(origen), &TablasComprobaciones(origen)})
            for (const TablaRequerida& requerida : *lista)
                for (const QString& columna : requerida.columnas)
                    if (!columnas.Tiene(QString::fromLatin1(requerida.tabla), columna)) return QString();
        return origen;
    } catch (const ErrorBaseDatos&) {
        return QString();
    }
}

}  // namespace

bool ArchivoConsolidacion::Preparar(const QString& rutaElegida, const QString& avisoDanado)
{
    Descartar();
    // Sólo un archivo común: ni carpeta, ni dispositivo, ni tubería.
    const QFileInfo elegido(rutaElegida);
    bool sano = elegido.exists() && elegido.isFile() && elegido.size() > 0;
    auto temporal = std::make_unique<ArchivoTemporal>(RutaCopiaPrivada(QStringLiteral("ConsolidacionPrivada")));
    sano = sano && CopiarArchivoAjeno(rutaElegida, temporal->Ruta());
    const QString origen = sano ? ComprobarCopia(temporal->Ruta()) : QString();
    if (origen.isEmpty()) {
        MostrarError(avisoDanado);
        return false;
    }
    copia_ = temporal->Ruta();
    temporal_ = std::move(temporal);
    origen_ = origen;
    return true;
}

void ArchivoConsolidacion::Abrir() const
{
    if (copia_.isEmpty()) throw std::logic_error("archivo de consolidación sin preparar");
    AbrirBaseDatosArchivo(copia_, BaseDatos::Modo::SoloLectura);
}

void LeerArchivoConsolidacion(BaseDatos& archivo, const DatosImportacion& datos, TablasImportacion& tablas)
{
    if (TieneLector(datos.nivel, datos.origen)) {
        if (datos.origen == kSistemaDuvor) LeerDuvor(archivo, datos, tablas);
        else LeerQuma(archivo, datos, tablas);
        Cargar(archivo, kErroresArchivo, {datos.mes}, kTiposErr, tablas.err);
    }
    // Sin responsable en el archivo no quedan valores de otra lectura: la persona es "0".
    tablas.responsable.fill(QStringLiteral("0"));
    TablaTrabajo responsable;
    Cargar(archivo, kResponsableArchivo, {}, kTiposPersona, responsable);
    if (!responsable.empty())
        for (int i = 0; i < kValoresPersonaAc; ++i) tablas.responsable[size_t(i)] = responsable[0][i];
}

void ConsolidarImportacion(BaseDatos& local, const DatosImportacion& datos, TablasImportacion& t,
                           const std::function<void()>& avanzar)
{
    const auto paso = [&] {
        if (avanzar) avanzar();
    };
    Transaccion transaccion(local);
    const std::vector<qint64> antes = MedirLineasEscritas(local, t.lineasArchivo);
    AtarRegistros(local, t.imm, kAtaduraSuministros);
    paso();
    AtarRegistros(local, t.raa, kAtaduraPrestaciones);
    paso();

    EscritorTabla imm(local, "TblConsolidacionImm",
                      {"SumTip", "SumCod", "SumSms", "SumSmp", "SumSmv", "SumRms", "SumRmp", "SumRmv",
                       "SumCms", "SumCmp", "SumCmv", "SumAps", "SumApp", "SumApv", "SumAns", "SumAnp",
                       "SumAnv", "SumAgr", "SelId",  "SelNom", "SelFof", "SelCon"});
    for (const QStringList& fila : t.imm) imm.Agregar(fila);
    EscritorTabla imp(local, "TblConsolidacionImp",
                      {"SumCod", "PrgId", "SumSmp", "SumRmp", "SumCmp", "SumApp", "SumAnp", "SelId"});
    for (const QStringList& fila : t.imp) imp.Agregar(fila);
    EscritorTabla raa(local, "TblConsolidacionRaa",
                      {"PreCod", "FinId", "PrgId", "PreNro", "PreCos", "PreSum", "PreAgr", "PreId", "PreNom"});
    for (QStringList fila : t.raa) {
        fila[ColAcRaa::Suma] = FormatoDecimal(ValorTexto(fila[ColAcRaa::Suma]), 2);
        raa.Agregar(fila);
    }
    EscritorTabla inv(local, "TblConsolidacionInv",
                      {"SelCod", "LotNro", "LotGen", "LotNac", "LotVto", "LotCos", "LotSdo"});
    for (QStringList fila : t.inv) {
        fila[ColAcInv::Costo] = CostoLote(fila[ColAcInv::Costo]);
        inv.Agregar(fila.mid(ColAcInv::Codigo));
    }
    paso();

    for (QStringList& fila : t.rdo)
        fila[ColAcRdo::RepId] = QString::number(AtarPersona(local, fila.mid(ColAcRdo::Persona, kValoresPersonaAc)));
    for (QStringList& fila : t.sus)
        fila[ColAcSus::RepId] = QString::number(AtarPersona(local, fila.mid(ColAcSus::Persona, kValoresPersonaAc)));
    t.representante = AtarPersona(local, QStringList(t.responsable.begin(), t.responsable.end()));
    paso();

    EscritorTabla rdo(local, "TblConsolidacionRdo",
                      {"InsId", "InsCod", "RdoTip", "RdoNro", "RdoMes", "RdoGes", "RepId", "RdoFch"});
    for (const QStringList& fila : t.rdo) rdo.Agregar(fila.mid(0, ColAcRdo::Persona));
    EscritorTabla sus(local, "TblConsolidacionSus",
                      {"SupId", "InsId", "InsCod", "SupNro", "SupTri", "SupGes", "RepId"});
    for (const QStringList& fila : t.sus) sus.Agregar(fila.mid(0, ColAcSus::Persona));
    EscritorTabla sup(local, "TblConsolidacionSup", {"SupId", "PtaCod", "RtaId", "RtaSup"});
    for (const QStringList& fila : t.sup) sup.Agregar(fila);
    EscritorTabla mon(local, "TblConsolidacionMon",
                      {"SupId", "SumCod", "LotNro", "LotVto", "LotCos", "LotSdo", "ConPro", "ConMes"});
    for (const QStringList& fila : t.mon) mon.Agregar(fila);
    // Las cuentas del RAA y del IFV del que envía, que el encabezado no guarda.
    GuardarConteosConsolidacion(local, t.conteosRaa, t.conteosIfv);
    EscritorTabla pun(local, "TblConsolidacionPun",
                      {"PunId", "PunCod", "PunNro", "PunGes", "PunMes", "PunReg", "PunRep", "PunCon", "RepId"});
    pun.Agregar({QString::number(datos.puntoId), datos.codigoPunto, QString::number(datos.mes),
                 QString::number(datos.gestion), datos.mesTexto, datos.registrados, datos.reportados,
                 datos.consolidados, QString::number(t.representante)});
    GuardarErroresArchivo(local, t.err);
    // Cada fila leída, escrita una vez: si no, el archivo está dañado y nada queda.
    CompararLineasEscritas(local, t.lineasArchivo, antes);
    paso();
    transaccion.Confirmar();
}

namespace {

// La lectura de la copia preparada; la conexión vuelve después a la base local.
bool LeerCopiaPreparada(const ArchivoConsolidacion& archivo, const DatosImportacion& datos, TablasImportacion& leidas)
{
    bool legible = true;
    try {
        archivo.Abrir();
        LeerArchivoConsolidacion(ConexionActual(), datos, leidas);
    } catch (const ArchivoConsolidacionIlegible&) {
        legible = false;
    } catch (const ErrorBaseDatos&) {
        legible = false;
    }
    if (archivo.Preparada()) CerrarBaseDatos(archivo.Copia());
    AbrirBaseDatos();
    return legible;
}

// Consolida lo leído; si lo escrito no es lo leído, todo se deshizo y se avisa después.
bool ConsolidarLectura(const DatosImportacion& datos, TablasImportacion& leidas, TablasImportacion& tablas,
                       ProgresoEnCurso& progreso, const std::function<void()>& alRevisar, const QString& avisoDanado)
{
    try {
        ConsolidarImportacion(ConexionActual(), datos, leidas, [&] { progreso.Avanzar(); });
    } catch (const ArchivoConsolidacionIlegible&) {
        progreso.Cerrar();
        MostrarError(avisoDanado);
        return false;
    }
    tablas = std::move(leidas);
    progreso.Cerrar();
    if (alRevisar) alRevisar();
    return true;
}

}  // namespace

bool LeerArchivoPreparado(const ArchivoConsolidacion& archivo, const DatosImportacion& datos, TablasImportacion& leidas,
                          const QString& avisoDanado)
{
    ProgresoEnCurso progreso(QStringLiteral("Importando..."), 1);
    if (!LeerCopiaPreparada(archivo, datos, leidas)) {
        progreso.Cerrar();
        leidas.Vaciar();
        MostrarError(avisoDanado);
        return false;
    }
    progreso.Avanzar();
    return true;
}

bool ImportarLectura(const DatosImportacion& datos, TablasImportacion leidas, TablasImportacion& tablas,
                     const std::function<void()>& alRevisar, const QString& avisoDanado)
{
    // Cinco grupos de escritura local.
    ProgresoEnCurso progreso(QStringLiteral("Importando..."), 5);
    AbrirBaseDatos();
    return ConsolidarLectura(datos, leidas, tablas, progreso, alRevisar, avisoDanado);
}

bool ImportarInformacion(const ArchivoConsolidacion& archivo, const DatosImportacion& datos, TablasImportacion& tablas,
                         const std::function<void()>& alRevisar)
{
    // Lectura (1), cinco grupos de escritura local.
    ProgresoEnCurso progreso(QStringLiteral("Importando..."), 6);
    TablasImportacion leidas = tablas;
    if (!LeerCopiaPreparada(archivo, datos, leidas)) {
        progreso.Cerrar();
        MostrarError(kArchivoConsolidacionDanado);
        return false;
    }
    progreso.Avanzar();
    return ConsolidarLectura(datos, leidas, tablas, progreso, alRevisar, kArchivoConsolidacionDanado);
}

void GuardarSeleccionConsolidacion(BaseDatos& local, const QString& codigo, int selId)
{
    local.Ejecutar("UPDATE TblConsolidacionImm SET SelId = ? WHERE SumCod = ?", {selId, codigo});
}

bool BuscarSeleccionNoEsencial(BaseDatos& bd, int clase, const QString& nombre, const QString& forma,
                               const QString& concentracion, int& id)
{
    const QVariant encontrado = bd.Valor(
        "SELECT a.SelId AS Id FROM TblSeleccion AS a WHERE a.SelTip = ? "
        "AND a.SelNom = ? AND a.SelFof = ? AND a.SelCon = ? LIMIT 1",
        {clase, nombre, forma, concentracion});
    id = encontrado.isNull() ? 0 : encontrado.toInt();
    return !encontrado.isNull();
}

bool BuscarCodigoNoEsencial(BaseDatos& bd, int clase, const QString& nombre, const QString& forma,
                            const QString& concentracion, QString& codigo)
{
    static const char* const kConsultas[3] = {
        "SELECT a.MedCod AS Cod FROM TblMedicamentosNoe AS a WHERE a.MedNom = ? AND a.MedFof = ? AND a.MedCon = ? "
        "LIMIT 1",
        "SELECT a.InsCod AS Cod FROM TblInsumosNoe AS a WHERE a.InsNom = ? AND a.InsFof = ? AND a.InsCon = ? LIMIT 1",
        "SELECT a.ReaCod AS Cod FROM TblReactivosNoe AS a WHERE a.ReaNom = ? AND a.ReaFof = ? AND a.ReaCon = ? "
        "LIMIT 1",
    };
    codigo = QStringLiteral("0");
    if (clase < 4 || clase > 6) return false;
    const QVariant encontrado = bd.Valor(kConsultas[clase - 4], {nombre, forma, concentracion});
    if (encontrado.isNull()) return false;
    codigo = encontrado.toString();
    return true;
}

namespace {
bool EsPendiente(const QStringList& fila)
{
    return fila[ColAcImm::Clase].toInt() > 3 && fila[ColAcImm::SelId].toInt() == 0;
}
}  // namespace

QString ResumenNoEsenciales(const TablaTrabajo& imm, int clase)
{
    int total = 0, pendientes = 0;
    for (const QStringList& fila : imm) {
        if (fila[ColAcImm::Clase].toInt() != clase) continue;
        ++total;
        if (fila[ColAcImm::SelId].toInt() == 0) ++pendientes;
    }
    return QString::number(pendientes) + QStringLiteral(" / ") + QString::number(total);
}

bool SeleccionYaConsolidada(const TablaTrabajo& imm, int clase, int selId)
{
    for (const QStringList& fila : imm)
        if (fila[ColAcImm::Clase].toInt() == clase && fila[ColAcImm::SelId].toInt() == selId) return true;
    return false;
}

void AnularConsolidacionNoEsencial(BaseDatos& local, TablaTrabajo& imm, int clase, int selId)
{
    for (QStringList& fila : imm) {
        if (fila[ColAcImm::Clase].toInt() != clase || fila[ColAcImm::SelId].toInt() != selId) continue;
        GuardarSeleccionConsolidacion(local, fila[ColAcImm::Codigo], 0);
        fila[ColAcImm::SelId] = QStringLiteral("0");
        return;
    }
}

bool QuedanNoEsencialesPendientes(const TablaTrabajo& imm, bool consolidacionCancelada)
{
    for (const QStringList& fila : imm)
        if (EsPendiente(fila)) return !consolidacionCancelada;
    return false;
}

bool ExistenNoEsencialesPendientes(const TablaTrabajo& imm)
{
    for (const QStringList& fila : imm)
        if (EsPendiente(fila)) return true;
    return false;
}

int ContarGruposColumna(const TablaTrabajo& tabla, int columna)
{
    int grupos = 0;
    qint64 anterior = 99;
    for (const QStringList& fila : tabla) {
        const qint64 valor = qint64(ValorTexto(fila.value(columna)));
        if (valor != anterior) {
            ++grupos;
            anterior = valor;
        }
    }
    return grupos;
}

void AsegurarTablaConteos(BaseDatos& bd)
{
    if (!bd.ExisteTabla(QStringLiteral("TblConsolidacionCnt")))
        EsquemaVersion12().CrearTabla(bd, QStringLiteral("TblConsolidacionCnt"));
}

void GuardarConteosConsolidacion(BaseDatos& bd, const std::array<int, 3>& raa, const std::array<int, 3>& ifv)
{
    AsegurarTablaConteos(bd);
    bd.Ejecutar("DELETE FROM TblConsolidacionCnt");
    bd.Ejecutar(
        "INSERT INTO TblConsolidacionCnt (RaaReg, RaaRep, RaaCon, IfvReg, IfvRep, IfvCon) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {raa[0], raa[1], raa[2], ifv[0], ifv[1], ifv[2]});
}
