#include "consolidation/ConsolidacionMensual.h"

#include "shared/Consultas.h"
#include "shared/DatosIngreso.h"
#include "shared/Decimales.h"
#include "shared/Etapas.h"
#include "shared/Fechas.h"
#include "shared/Mensajes.h"
#include "shared/Saldos.h"
#include "shared/ValoresCompartidos.h"

#include <string>

namespace {

// El saldo de cierre de cada suministro en el IMMA del mes. Si el mes tuviera dos IMMA,
// cuenta la primera línea escrita del suministro (la fila de rowid menor).
const char* const kSaldoAlmacen =
    "SELECT a.SelId AS SelId, min(a.rowid) AS Primero, "
    "ifnull(a.IMMASMS, 0) + ifnull(a.IMMARMS, 0) + ifnull(a.IMMAAPS, 0) - ifnull(a.IMMACMS, 0) - ifnull(a.IMMAANS, 0) AS S, "
    "ifnull(a.IMMASMP, 0) + ifnull(a.IMMARMP, 0) + ifnull(a.IMMAAPP, 0) - ifnull(a.IMMACMP, 0) - ifnull(a.IMMAANP, 0) AS P, "
    "ifnull(a.IMMASMV, 0) + ifnull(a.IMMARMV, 0) + ifnull(a.IMMAAPV, 0) - ifnull(a.IMMACMV, 0) - ifnull(a.IMMAANV, 0) AS V "
    "FROM TblIMMA AS a JOIN TblIMMAs AS b ON a.IMMAId = b.IMMAId JOIN TblGestion AS c ON b.GesId = c.GesId "
    "WHERE b.IMMANro = ? AND c.GesNro = ? GROUP BY a.SelId";

// Las sumas del mes de los puntos elegidos, con el saldo del almacén al lado (cero si no
// corresponde: el primer valor enlazado es 1 sólo cuando se suma).
// Las líneas se leen desde los puntos elegidos hacia sus encabezados y sus líneas (CROSS
// JOIN fija ese orden): sólo se tocan las líneas del mes, no las de todo el año.
const std::string kSumarIMM =
    std::string("SELECT a.SelId AS SelId, a.SelCod AS Cod, a.SelNom AS Nom, a.SelFof AS Fof, a.SelCon AS Con, "
                "a.SelTip AS Tip, s.*, ifnull(w.S, 0) AS WS, ifnull(w.P, 0) AS WP, ifnull(w.V, 0) AS WV FROM ("
                "SELECT b.SelId AS Sel, "
                "ifnull(sum(b.IMMSMS), 0) AS SMS, ifnull(sum(b.IMMSMP), 0) AS SMP, ifnull(sum(b.IMMSMV), 0) AS SMV, "
                "ifnull(sum(b.IMMRMS), 0) AS RMS, ifnull(sum(b.IMMRMP), 0) AS RMP, ifnull(sum(b.IMMRMV), 0) AS RMV, "
                "ifnull(sum(b.IMMCMS), 0) AS CMS, ifnull(sum(b.IMMCMP), 0) AS CMP, ifnull(sum(b.IMMCMV), 0) AS CMV, "
                "ifnull(sum(b.IMMAPS), 0) AS APS, ifnull(sum(b.IMMANS), 0) AS ANS, "
                "ifnull(sum(b.IMMAPP), 0) AS APP, ifnull(sum(b.IMMANP), 0) AS ANP, "
                "ifnull(sum(b.IMMAPV), 0) AS APV, ifnull(sum(b.IMMANV), 0) AS ANV "
                "FROM TblPuntos AS d CROSS JOIN TblIMMs AS c CROSS JOIN TblIMM AS b "
                "WHERE d.PunSts = 1 AND c.PunId = d.PunId AND c.IMMGes = ? AND c.IMMNro = ? AND b.IMMId = c.IMMId "
                "GROUP BY b.SelId) AS s JOIN TblSeleccion AS a ON a.SelId = s.Sel "
                "LEFT JOIN (") +
    kSaldoAlmacen + ") AS w ON w.SelId = s.Sel AND ? = 1 ORDER BY a.SelTip, a.SelNom";

const char* const kSumarIMMP =
    "SELECT s.*, ifnull(w.Sdo, 0) AS WSdo FROM ("
    "SELECT b.SelId AS SelId, c.PrgId AS PrgId, ifnull(sum(b.IMMPSM), 0) AS SM, ifnull(sum(b.IMMPRM), 0) AS RM, "
    "ifnull(sum(b.IMMPCM), 0) AS CM, ifnull(sum(b.IMMPAP), 0) AS AP, ifnull(sum(b.IMMPAN), 0) AS AN "
    "FROM TblPuntos AS d CROSS JOIN TblIMMPs AS c CROSS JOIN TblIMMP AS b "
    "WHERE d.PunSts = 1 AND c.PunId = d.PunId AND c.IMMPGes = ? AND c.IMMPNro = ? AND b.IMMPId = c.IMMPId "
    "AND EXISTS (SELECT 1 FROM TblSeleccion AS a WHERE a.SelId = b.SelId) GROUP BY b.SelId, c.PrgId) AS s "
    "LEFT JOIN (SELECT a.SelId AS SelId, b.PrgId AS PrgId, min(a.rowid) AS Primero, "
    "ifnull(a.IMMAPSM, 0) + ifnull(a.IMMAPRM, 0) - ifnull(a.IMMAPCM, 0) + ifnull(a.IMMAPAP, 0) - ifnull(a.IMMAPAN, 0) AS Sdo "
    "FROM TblIMMAP AS a JOIN TblIMMAPs AS b ON a.IMMAPId = b.IMMAPId JOIN TblGestion AS c ON b.GesId = c.GesId "
    "WHERE b.IMMAPNro = ? AND c.GesNro = ? GROUP BY a.SelId, b.PrgId) AS w "
    "ON w.SelId = s.SelId AND w.PrgId = s.PrgId AND ? = 1 ORDER BY s.PrgId";

// Los inventarios por lote del mes (de cualquier gestión) de los puntos elegidos.
const char* const kDesdeIFV =
    " AS Cos, ifnull(sum(a.LotSdo), 0) AS Sdo FROM TblPuntos AS c CROSS JOIN TblIFVs AS b CROSS JOIN TblIFV AS a "
    "WHERE c.PunSts = 1 AND b.PunId = c.PunId AND b.IfvNro = ? AND a.IfvId = b.IfvId ";
const std::string kSumarIFVPorLote =
    std::string("SELECT a.SelId AS SelId, a.LotNro AS Nro, a.LotGen AS Gen, a.LotNac AS Nac, a.LotVto AS Vto, "
                "avg(CAST(a.LotCos AS REAL))") +
    kDesdeIFV + "GROUP BY a.SelId, a.LotNro, a.LotGen, a.LotNac, a.LotVto";
const std::string kSumarIFVPorVencimiento =
    std::string("SELECT a.SelId AS SelId, '0' AS Nro, 0 AS Gen, 0 AS Nac, a.LotVto AS Vto, "
                "avg(CAST(a.LotCos AS REAL))") +
    kDesdeIFV + "GROUP BY a.SelId, a.LotVto";

QString Entero(qint64 valor) { return QString::number(valor); }

qint64 EnteroCelda(const QString& texto) { return static_cast<qint64>(ValorTexto(texto)); }

// Una fecha guardada se muestra "dd/mm/yyyy"; lo que no se lee como fecha queda tal cual.
QString FechaGrilla(const QString& guardada)
{
    const QDate fecha = FechaDeIso(guardada);
    return fecha.isValid() ? FechaTexto(fecha) : guardada;
}

std::vector<QStringList> SumarIMM(BaseDatos& bd, int mes, bool conAlmacen)
{
    std::vector<QStringList> filas;
    Consulta c(bd, kSumarIMM, {GestionActual, mes, mes, GestionActual, conAlmacen ? 1 : 0});
    while (c.Siguiente()) {
        const qint64 sm[3] = {c.Largo("SMS") + c.Largo("WS"), c.Largo("SMP") + c.Largo("WP"),
                              c.Largo("SMV") + c.Largo("WV")};
        const qint64 rm[3] = {c.Largo("RMS"), c.Largo("RMP"), c.Largo("RMV")};
        const qint64 cm[3] = {c.Largo("CMS"), c.Largo("CMP"), c.Largo("CMV")};
        const qint64 ap[3] = {c.Largo("APS"), c.Largo("APP"), c.Largo("APV")};
        const qint64 an[3] = {c.Largo("ANS"), c.Largo("ANP"), c.Largo("ANV")};
        QStringList f{Entero(c.Largo("SelId")), c.Texto("Cod"), c.Texto("Nom"), c.Texto("Fof"), c.Texto("Con")};
        f.reserve(28);
        f << Entero(sm[0]) << Entero(sm[1]) << Entero(sm[2]) << Entero(sm[0] + sm[1] + sm[2]);
        f << Entero(rm[0]) << Entero(rm[1]) << Entero(rm[2]) << Entero(rm[0] + rm[1] + rm[2]);
        f << Entero(cm[0]) << Entero(cm[1]) << Entero(cm[2]) << Entero(cm[0] + cm[1] + cm[2]);
        for (int i = 0; i < 3; ++i) f << Entero(ap[i]) << Entero(an[i]);
        qint64 total = 0;
        for (int i = 0; i < 3; ++i) {
            const qint64 sf = sm[i] + rm[i] - cm[i] + ap[i] - an[i];
            total += sf;
            f << Entero(sf);
        }
        f << Entero(total) << Entero(c.Largo("Tip"));
        filas.push_back(std::move(f));
    }
    return filas;
}

std::vector<QStringList> SumarIMMP(BaseDatos& bd, int mes, bool conAlmacen)
{
    std::vector<QStringList> filas;
    Consulta c(bd, kSumarIMMP, {GestionActual, mes, mes, GestionActual, conAlmacen ? 1 : 0});
    while (c.Siguiente())
        filas.push_back({Entero(c.Largo("SelId")), Entero(c.Largo("PrgId")), Entero(c.Largo("SM") + c.Largo("WSdo")),
                         Entero(c.Largo("RM")), Entero(c.Largo("CM")), Entero(c.Largo("AP")), Entero(c.Largo("AN"))});
    return filas;
}

std::vector<QStringList> SumarIFV(BaseDatos& bd, int mes, bool porLote)
{
    std::vector<QStringList> filas;
    Consulta c(bd, porLote ? kSumarIFVPorLote : kSumarIFVPorVencimiento, {mes});
    while (c.Siguiente())
        filas.push_back({Entero(c.Largo("SelId")), c.Texto("Nro"), Entero(c.Largo("Gen")), Entero(c.Largo("Nac")),
                         FechaGrilla(c.Texto("Vto")), TextoNumero(c.Decimal("Cos")), Entero(c.Largo("Sdo"))});
    return filas;
}

// El texto que se compara para saltar una fila: todas sus celdas "0", una tras otra.
bool TodoCeros(const QStringList& fila, int desde, int hasta)
{
    QString unidas;
    for (int i = desde; i <= hasta && i < fila.size(); ++i) unidas += fila[i];
    return unidas == QString(hasta - desde + 1, QLatin1Char('0'));
}

QString Celda(const QStringList& fila, int columna) { return columna < fila.size() ? fila[columna] : QString(); }

int SiguienteClave(BaseDatos& bd, std::string_view sql) { return bd.Valor(sql).toInt() + 1; }

}  // namespace

int UltimoNumeroIMMC(BaseDatos& bd, const QString& clase)
{
    QVariant valor;
    if (clase == QLatin1String("IMMC"))
        valor = bd.Valor("SELECT a.IMMCNro FROM TblIMMCs AS a JOIN TblGestion AS b ON a.GesId = b.GesId "
                         "WHERE b.GesNro = ? ORDER BY a.IMMCNro DESC LIMIT 1",
                         {GestionActual});
    else if (clase == QLatin1String("IMM"))
        valor = bd.Valor("SELECT a.IMMNro FROM TblIMMs AS a WHERE a.IMMGes = ? AND a.IMMNro IS NOT NULL "
                         "ORDER BY a.IMMNro LIMIT 1",
                         {GestionActual});
    return valor.isNull() ? 0 : valor.toInt();
}

QString ComprobarMesIMMC(BaseDatos& bd, int mes)
{
    const QString correspondeGenerar = QStringLiteral("El (IMMC) que corresponde generar es el (IMMC) del mes de %1.");
    const int ultimo = UltimoNumeroIMMC(bd, QStringLiteral("IMMC"));
    if (ultimo != 0) {
        if (ultimo == 12)
            return QStringLiteral("Ya fueron generados todos los (IMMC) de la gestión %1.").arg(GestionActual);
        if (ultimo == mes) return QStringLiteral("Este mes ya fue reportado.");
        if (ultimo + 1 == mes) return QString();
        return correspondeGenerar.arg(NombreMes(ultimo + 1));
    }
    const int primero = UltimoNumeroIMMC(bd, QStringLiteral("IMM"));
    if (primero == 0) return QStringLiteral("No hay puntos de información (PI) reportados.");
    if (primero == mes) return QString();
    return correspondeGenerar.arg(NombreMes(primero));
}

bool ConsultarIMMAMes(BaseDatos& bd, int mes)
{
    return !bd.Valor("SELECT 1 FROM TblIMMAs AS a JOIN TblGestion AS b ON a.GesId = b.GesId "
                     "WHERE a.IMMANro = ? AND b.GesNro = ? LIMIT 1",
                     {mes, GestionActual})
                .isNull();
}

QString ComprobarInstalacionIMMC(BaseDatos& bd, int mes, int tipoManejo, const QString& textoMes)
{
    if (tipoManejo == 0) {
        if (!ExistenMovimientosAntes(bd, mes))
            return QStringLiteral("El Sistema QUMA no tiene registrado movimientos de almacén el mes de %1.\n\n"
                                  "AVISO:\n"
                                  "Antes de consolidar información debe canbiar el manejo de información a: "
                                  "(Información solo de CONSOLIDACIÓN) en:\n"
                                  "Administración > Registros > Datos Administrativos.")
                .arg(textoMes);
        if (!ConsultarIMMAMes(bd, mes))
            return QStringLiteral("El Sistema QUMA esta configurado para el manejo de almacén.\n"
                                  "Antes de consolidar información debe generar el (IMMA) de %1 del almacén en:\n"
                                  "QUMA > Almacén > IMM de Almacén (IMMA).\n\n"
                                  "AVISO:\n"
                                  "Si los datos de almacén NO son correctos, el sistema le permitirá eliminar todos "
                                  "estos registros\n"
                                  "cambiando el manejo de información a: (Información solo de CONSOLIDACIÓN) en:\n"
                                  "Administración > Registros > Datos Administrativos.")
                .arg(NombreMes(mes));
    } else if (tipoManejo == 2 && ExistenMovimientosAntes(bd, mes)) {
        return QStringLiteral("El Sistema QUMA tiene registrado movimientos de almacén el mes de %1.\n\n"
                              "AVISO:\n"
                              "Para consolidar información de almacén debe canbiar el manejo de información a: "
                              "(Información de ALMACÉN y CONSOLIDACIÓN) en:\n"
                              "Administración > Registros > Datos Administrativos.")
            .arg(textoMes);
    }
    return QString();
}

ConsolidadoMensual GenerarConsolidadoMensual(BaseDatos& bd, int mes, int nivel, int tipoManejo)
{
    const bool almacenElegido =
        !bd.Valor("SELECT 1 FROM TblPuntos AS a WHERE a.PunId = 0 AND a.PunSts = 1 LIMIT 1").isNull();
    // Sin suministros no se suma el almacén a nada, tampoco a los programas.
    ConsolidadoMensual resultado;
    resultado.suministros = SumarIMM(bd, mes, almacenElegido && tipoManejo == 0);
    const bool conAlmacen = almacenElegido && tipoManejo == 0 && !resultado.suministros.empty();
    resultado.programas = SumarIMMP(bd, mes, conAlmacen);
    if (nivel < 1 || nivel > 6) {
        resultado.nivelDefinido = false;
        return resultado;
    }
    resultado.lotes = SumarIFV(bd, mes, nivel <= 3);
    return resultado;
}

ConteosPuntos ConteosEncabezado(int nivel, const ConteosPuntos& ventana, const ConteosPuntos& sumas)
{
    if (nivel == 1 || nivel == 3) return ventana;
    if (nivel == 2) return ventana.registrados >= sumas.registrados ? ventana : sumas;
    return sumas;
}

ConteosPuntos SumarConteosReportes(BaseDatos& bd, const QString& clase, int mes)
{
    std::string_view sql;
    if (clase == QLatin1String("IMM"))
        sql = "SELECT ifnull(sum(a.IMMReg), 0) AS Reg, ifnull(sum(a.IMMRep), 0) AS Rep, "
              "ifnull(sum(CASE WHEN b.PunSts = 1 THEN a.IMMCon END), 0) AS Con "
              "FROM TblIMMs AS a JOIN TblPuntos AS b ON a.PunId = b.PunId WHERE a.IMMNro = ? AND a.IMMGes = ?";
    else if (clase == QLatin1String("IMMP"))
        sql = "SELECT ifnull(sum(a.IMMPReg), 0) AS Reg, ifnull(sum(a.IMMPRep), 0) AS Rep, "
              "ifnull(sum(CASE WHEN b.PunSts = 1 THEN a.IMMPCon END), 0) AS Con "
              "FROM TblIMMPs AS a JOIN TblPuntos AS b ON a.PunId = b.PunId WHERE a.IMMPNro = ? AND a.IMMPGes = ?";
    else
        sql = "SELECT ifnull(sum(a.IfvReg), 0) AS Reg, ifnull(sum(a.IfvRep), 0) AS Rep, "
              "ifnull(sum(CASE WHEN b.PunSts = 1 THEN a.IfvCon END), 0) AS Con "
              "FROM TblIFVs AS a JOIN TblPuntos AS b ON a.PunId = b.PunId WHERE a.IfvNro = ? AND a.IfvGes = ?";
    Consulta c(bd, sql, {mes, GestionActual});
    ConteosPuntos conteos;
    if (c.Siguiente()) conteos = {c.Largo("Reg"), c.Largo("Rep"), c.Largo("Con")};
    return conteos;
}

namespace {

int GuardarEncabezadoYLineas(BaseDatos& bd, const PedidoGuardadoIMMC& p, int gesId)
{
    const ConteosPuntos conteos =
        ConteosEncabezado(NivelConsolidacion, p.ventana, SumarConteosReportes(bd, QStringLiteral("IMM"), p.mes));
    const int immcId = SiguienteClave(bd, "SELECT ifnull(max(a.IMMCId), 0) FROM TblIMMCs AS a");
    bd.Ejecutar("INSERT INTO TblIMMCs (IMMCId, IMMCNro, IMMCMes, IMMCReg, IMMCRep, IMMCCon, GesId, UsuId) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                {immcId, p.mes, p.nombreMes, conteos.registrados, conteos.reportados, conteos.consolidados, gesId,
                 UsuarioActual});
    const char* const insertar =
        "INSERT INTO TblIMMC (IMMCId, SelId, IMMCSMS, IMMCSMP, IMMCSMV, IMMCRMS, IMMCRMP, IMMCRMV, "
        "IMMCCMS, IMMCCMP, IMMCCMV, IMMCAPS, IMMCAPP, IMMCAPV, IMMCANS, IMMCANP, IMMCANV) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    static constexpr int kColumnas[] = {0, 5, 6, 7, 9, 10, 11, 13, 14, 15, 17, 19, 21, 18, 20, 22};
    for (const QStringList& fila : p.filas.suministros) {
        if (TodoCeros(fila, 5, 26)) continue;
        QVariantList valores{immcId};
        for (int columna : kColumnas) valores << EnteroCelda(Celda(fila, columna));
        Consulta(bd, insertar, valores).Ejecutar();
    }
    return immcId;
}

void GuardarProgramas(BaseDatos& bd, const PedidoGuardadoIMMC& p, int gesId)
{
    const ConteosPuntos conteos =
        ConteosEncabezado(NivelConsolidacion, p.ventana, SumarConteosReportes(bd, QStringLiteral("IMMP"), p.mes));
    int siguiente = SiguienteClave(bd, "SELECT ifnull(max(a.IMMCPId), 0) FROM TblIMMCPs AS a");
    // Las filas llegan ordenadas por programa: un encabezado por cada programa nuevo.
    std::vector<int> encabezadoDeFila;
    encabezadoDeFila.reserve(p.filas.programas.size());
    qint64 ultimoPrograma = 0;
    int encabezado = 0;
    for (const QStringList& fila : p.filas.programas) {
        const qint64 programa = EnteroCelda(Celda(fila, 1));
        if (programa != ultimoPrograma || encabezado == 0) {
            encabezado = siguiente++;
            bd.Ejecutar("INSERT INTO TblIMMCPs (IMMCPId, PrgId, IMMCPNro, IMMCPMes, IMMCPReg, IMMCPRep, IMMCPCon, GesId) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                        {encabezado, programa, p.mes, p.nombreMes, conteos.registrados, conteos.reportados,
                         conteos.consolidados, gesId});
            ultimoPrograma = programa;
        }
        encabezadoDeFila.push_back(encabezado);
    }
    for (size_t i = 0; i < p.filas.programas.size(); ++i) {
        const QStringList& fila = p.filas.programas[i];
        if (TodoCeros(fila, 2, 6)) continue;
        Consulta(bd,
                 "INSERT INTO TblIMMCP (IMMCPId, SelId, IMMCPSM, IMMCPRM, IMMCPCM, IMMCPAP, IMMCPAN) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?)",
                 {encabezadoDeFila[i], EnteroCelda(Celda(fila, 0)), EnteroCelda(Celda(fila, 2)),
                  EnteroCelda(Celda(fila, 3)), EnteroCelda(Celda(fila, 4)), EnteroCelda(Celda(fila, 5)),
                  EnteroCelda(Celda(fila, 6))})
            .Ejecutar();
    }
}

void GuardarLotes(BaseDatos& bd, const PedidoGuardadoIMMC& p, int gesId)
{
    // El IFVC lleva siempre las sumas de los reportes, en todos los niveles.
    const ConteosPuntos sumas = SumarConteosReportes(bd, QStringLiteral("IFV"), p.mes);
    const int ifvId = SiguienteClave(bd, "SELECT ifnull(max(a.IfvId), 0) FROM TblIFVCs AS a");
    bd.Ejecutar("INSERT INTO TblIFVCs (IfvId, IfvNro, IfvMes, IfvReg, IfvRep, IfvCon, GesId) VALUES (?, ?, ?, ?, ?, ?, ?)",
                {ifvId, p.mes, p.nombreMes, sumas.registrados, sumas.reportados, sumas.consolidados, gesId});
    for (const QStringList& fila : p.filas.lotes) {
        const auto suministro = NumeroEstricto(Celda(fila, 0));
        if (!suministro || *suministro <= 0) continue;
        const QDate vence = FechaDeTexto(Celda(fila, 4));
        Consulta(bd,
                 "INSERT INTO TblIFVC (IfvId, SelId, LotNro, LotGen, LotNac, LotVto, LotCos, LotSdo) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                 {ifvId, static_cast<qint64>(*suministro), Celda(fila, 1), EnteroCelda(Celda(fila, 2)),
                  EnteroCelda(Celda(fila, 3)), vence.isValid() ? QVariant(vence) : QVariant(Celda(fila, 4)),
                  FormatoDecimal(ValorTexto(Celda(fila, 5)), 2), EnteroCelda(Celda(fila, 6))})
            .Ejecutar();
    }
}

// Los suministros del IMMA del mes que el IMMC no trae entran con su saldo de cierre como
// saldo de inicio y sin movimientos, aunque el saldo sea cero.
void CompletarSaldosAlmacenIMMC(BaseDatos& bd, int immcId, int mes)
{
    bd.Ejecutar(std::string("INSERT INTO TblIMMC (IMMCId, SelId, IMMCSMS, IMMCSMP, IMMCSMV, IMMCRMS, IMMCRMP, IMMCRMV, "
                            "IMMCCMS, IMMCCMP, IMMCCMV, IMMCAPS, IMMCAPP, IMMCAPV, IMMCANS, IMMCANP, IMMCANV) "
                            "SELECT ?, w.SelId, w.S, w.P, w.V, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 FROM (") +
                    kSaldoAlmacen +
                    ") AS w WHERE NOT EXISTS (SELECT 1 FROM TblIMMC AS x WHERE x.IMMCId = ? AND x.SelId = w.SelId) "
                    "ORDER BY w.SelId",
                {immcId, mes, GestionActual, immcId});
}

// Con AdmCt2 en 1 la selección sigue al IMMC: los no esenciales que el mes no trae salen
// de la lista, y todo suministro con filas en el libro del almacén vuelve a ella.
void AjustarSeleccion(BaseDatos& bd, int immcId)
{
    bd.Ejecutar("UPDATE TblSeleccion SET SelAct = CASE WHEN EXISTS (SELECT 1 FROM TblIMMC AS b "
                "WHERE b.IMMCId = ? AND b.SelId = TblSeleccion.SelId) THEN 1 ELSE 0 END "
                "WHERE SelId > 0 AND SelTip > 3 AND SelAct = 1",
                {immcId});
    bd.Ejecutar("UPDATE TblSeleccion SET SelAct = 1 WHERE SelAct = 0 AND SelId > 0 "
                "AND SelId IN (SELECT a.SelId FROM TblMovimiento AS a)");
}

}  // namespace

int GuardarConsolidadoMensual(BaseDatos& bd, PedidoGuardadoIMMC& pedido)
{
    const int etapaAntes = EtapaActual;
    try {
        Transaccion transaccion(bd);
        // Otra copia del programa pudo guardar el mes mientras esta ventana lo generaba.
        if (!bd.Valor("SELECT 1 FROM TblIMMCs AS a JOIN TblGestion AS b ON a.GesId = b.GesId "
                      "WHERE b.GesNro = ? AND a.IMMCNro = ? LIMIT 1",
                      {GestionActual, pedido.mes})
                 .isNull()) {
            MostrarAdvertencia(QStringLiteral("Este mes ya fue reportado."));
            return 0;
        }
        if (pedido.cerrarGestion) RegistrarEtapa(12);
        const int gesId = UltimaGestion();
        const int immcId = GuardarEncabezadoYLineas(bd, pedido, gesId);
        GuardarProgramas(bd, pedido, gesId);
        GuardarLotes(bd, pedido, gesId);
        CompletarSaldosAlmacenIMMC(bd, immcId, pedido.mes);
        if (EtapaActual == 9) RegistrarEtapa(10);
        if (EtapaActual == 14) RegistrarEtapa(15);
        if (OpcionesConfiguracion[2] == 1) AjustarSeleccion(bd, immcId);
        GuardarUltimoIngreso();
        transaccion.Confirmar();
        return immcId;
    } catch (...) {
        EtapaActual = etapaAntes;
        throw;
    }
}
