#include "points/RevisionArchivoConsolidacion.h"

#include "shared/ColumnasArchivo.h"
#include "shared/Fechas.h"
#include "shared/LecturaEnPartes.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

const QStringList kColumnasImmRevision = {"IMMId",  "SelId",  "IMMSMS", "IMMSMP", "IMMSMV", "IMMRMS",
                                          "IMMRMP", "IMMRMV", "IMMCMS", "IMMCMP", "IMMCMV", "IMMAPS",
                                          "IMMAPP", "IMMAPV", "IMMANS", "IMMANP", "IMMANV"};
const QStringList kColumnasImmcRevision = {"IMMCId",  "SelId",   "IMMCSMS", "IMMCSMP", "IMMCSMV", "IMMCRMS",
                                           "IMMCRMP", "IMMCRMV", "IMMCCMS", "IMMCCMP", "IMMCCMV", "IMMCAPS",
                                           "IMMCAPP", "IMMCAPV", "IMMCANS", "IMMCANP", "IMMCANV"};
const QStringList kPersonaDsrRevision = {"DsrId",  "DsrNom", "DsrApe", "DsrApm", "DsrIde",
                                         "DepCod", "PrfId",  "CarId",  "DsrCel", "DsrCor"};
const QStringList kResponsablesRevision = {"ResId",  "ResNom", "ResApe", "ResApM", "ResIde",
                                           "DepCod", "PrfId",  "CarId",  "ResCel", "ResCor"};
const QStringList kErroresRevision = {"ErrVen", "ErrNom", "ErrTip", "ErrSis", "ErrFch"};

// Los errores van al registro sin repetir su texto (así lo pide su guardado): dos filas con el
// mismo texto dan una, por regla, y su cuenta no se compara.
const TablaRequerida kErroresArchivo{.tabla = "TblErrores",
                                     .columnas = kErroresRevision,
                                     .periodo = "CAST(strftime('%m', a.ErrFch) AS INTEGER) = :mes"};
// Del responsable se lee el más nuevo.
const TablaRequerida kResponsablesArchivo{.tabla = "TblResponsables",
                                          .columnas = kResponsablesRevision,
                                          .clave = {"ResId"}};

}  // namespace

// Las claves son las columnas por las que los lectores unen una tabla; la de una línea, su
// encabezado y lo que informa (el guardado escribe una línea por suministro o prestación). Lo
// que por regla no se lee sin su fila va en puedeNombrar: la persona de una unidad que reportó
// o de una supervisión (la del almacén puede no tenerla), la fila de la lista de referencia de
// una prestación de DUVOR, la persona del que grabó, los pedidos de un trazador.
const std::vector<TablaRequerida>& TablasRequeridas(const QString& origen)
{
    static const std::vector<TablaRequerida> duvor = {
        {.tabla = "TblGestion", .columnas = {"GesId", "GesNro"}, .clave = {"GesId"}, .unica = {"GesNro"}},
        {.tabla = "TblSeleccion",
         .columnas = {"SelId", "SelTip", "SelCod", "SelNom", "SelFof", "SelCon", "SelAct"},
         .clave = {"SelId"},
         .unica = {"SelCod"}},
        {.tabla = "TblIMMs",
         .columnas = {"IMMId", "GesId", "IMMNro"},
         .clave = {"IMMId"},
         .unica = {"GesId", "IMMNro"},
         .periodo = "a.IMMNro = :mes AND a.GesId IN (SELECT g.GesId FROM TblGestion AS g WHERE g.GesNro = :anio)",
         .nombra = {{{"GesId"}, "TblGestion"}}},
        // Con AdmCt3 0 sólo se leen los suministros con movimientos de la fuente 2 del programa.
        {.tabla = "TblIMM",
         .columnas = kColumnasImmRevision,
         .clave = {"IMMId", "SelId"},
         .nombra = {{{"IMMId"}, "TblIMMs"}, {{"SelId"}, "TblSeleccion"}},
         .destinos = {{.consolidacion = "TblConsolidacionImm",
                       .lee = "CASE WHEN :integral <> 0 THEN 1 ELSE a.SelId IN (SELECT e.SelId FROM "
                              "TblMovimiento AS e WHERE e.FinId = 2 AND e.PrgId = :programa) END"}}},
        {.tabla = "TblIMPs",
         .columnas = {"IMPId", "GesId", "PrgId", "IMPNro"},
         .clave = {"IMPId"},
         .unica = {"GesId", "PrgId", "IMPNro"},
         .periodo = "a.IMPNro = :mes AND a.GesId IN (SELECT g.GesId FROM TblGestion AS g WHERE g.GesNro = :anio)",
         .nombra = {{{"GesId"}, "TblGestion"}, {{"PrgId"}, "TblProgramas"}}},
        // Los programas de clase 2 o más; con AdmCt3 0, sólo el elegido.
        {.tabla = "TblIMP",
         .columnas = {"IMPId", "SelId", "IMPSM", "IMPRM", "IMPCM", "IMPAP", "IMPAN"},
         .clave = {"IMPId", "SelId"},
         .nombra = {{{"IMPId"}, "TblIMPs"}, {{"SelId"}, "TblSeleccion"}},
         .destinos = {{.consolidacion = "TblConsolidacionImp",
                       .lee = "a.IMPId IN (SELECT h.IMPId FROM TblIMPs AS h JOIN TblProgramas AS e "
                              "ON h.PrgId = e.PrgId WHERE CASE WHEN :integral <> 0 THEN e.PrgTip > 1 "
                              "ELSE e.PrgId = :programa END)"}}},
        {.tabla = "TblProgramas", .columnas = {"PrgId", "PrgTip"}, .clave = {"PrgId"}},
        {.tabla = "TblSalidas",
         .columnas = {"SalId", "SalTip", "FinId", "PrgId", "SalFch"},
         .clave = {"SalId"},
         .periodo = "a.SalFch >= :desde AND a.SalFch < :corte"},
        // Las atenciones salen de las dispensaciones de clase 1 a 7: las de la fuente 1 sin
        // programa y las de la fuente 2 de un programa de clase 3, de prestaciones de esa fuente
        // y programa que la lista de referencia tiene. Una prestación se da una vez por salida.
        {.tabla = "TblRelSalPre",
         .columnas = {"SalId", "PreId", "RelNro", "RelCos"},
         .clave = {"SalId", "PreId"},
         .nombra = {{{"SalId"}, "TblSalidas"}, {{"PreId"}, "TblPrestacion"}},
         .destinos = {{.consolidacion = "TblConsolidacionRaa",
                       .leida = "ifnull(sum(a.RelNro), 0)",
                       .escrita = "ifnull(sum(PreNro), 0)",
                       .lee = "a.rowid IN (SELECT r.rowid FROM TblRelSalPre AS r JOIN TblSalidas AS s "
                              "ON s.SalId = r.SalId JOIN TblPrestacion AS c ON c.PreId = r.PreId AND c.FinId = s.FinId "
                              "AND c.PrgId = s.PrgId JOIN TblPrestaciones AS d ON d.PreCod = c.PreCod "
                              "AND d.FinId = c.FinId AND d.PrgId = c.PrgId WHERE s.SalFch >= :desde "
                              "AND s.SalFch < :corte AND s.SalTip > 0 AND s.SalTip < 8 AND ((s.FinId = 1 "
                              "AND s.PrgId = 0) OR (s.FinId = 2 AND s.PrgId IN (SELECT e.PrgId FROM "
                              "TblProgramas AS e WHERE e.PrgTip = 3))))"}}},
        {.tabla = "TblPrestacion",
         .columnas = {"PreId", "PreCod", "FinId", "PrgId"},
         .clave = {"PreId"},
         .unica = {"PreCod", "FinId", "PrgId"},
         .puedeNombrar = {{{"PreCod", "FinId", "PrgId"}, "TblPrestaciones"}}},
        {.tabla = "TblPrestaciones",
         .columnas = {"PreCod", "PreNom", "PreCos", "FinId", "PrgId"},
         .clave = {"PreCod", "FinId", "PrgId"}},
        // El libro se lee una vez a los saldos de cada suministro y lote hasta el corte: lo que
        // nombra se revisa ahí, sin recorrer otra vez sus filas. Un movimiento de ningún
        // suministro o de ningún lote (0) no es de un lote. Los lotes son los de los suministros
        // que siguen en la lista; el monitoreo, el de los trazadores, cuando hay una supervisión
        // del trimestre con su persona.
        {.tabla = "TblMovimiento",
         .columnas = {"MovId", "SelId", "LotId", "FinId", "PrgId", "UsuId", "MovFch", "MovEnt", "MovPos", "MovSal",
                      "MovNeg"},
         .clave = {"MovId"},
         .nombra = {{{"SelId"}, "TblSeleccion"}, {{"LotId"}, "TblLotes"}},
         .filas = "NOT (a.SelId IS 0 OR a.LotId IS 0)",
         .leidas = "temp.SaldosLibro",
         .destinos = {{.consolidacion = "TblConsolidacionInv",
                       .leida = "ifnull(sum(a.Saldo), 0)",
                       .escrita = "ifnull(sum(LotSdo), 0)",
                       .lee = "a.SelId NOT IN (SELECT b.SelId FROM TblSeleccion AS b WHERE b.SelAct = 0 "
                              "AND b.SelId IS NOT NULL)"},
                      {.consolidacion = "TblConsolidacionMon",
                       .leida = "ifnull(sum(a.Saldo), 0)",
                       .escrita = "ifnull(sum(LotSdo), 0)",
                       .lee = "EXISTS (SELECT 1 FROM TblSupervisiones AS s JOIN TblGestion AS g ON s.GesId = g.GesId "
                              "JOIN TblDispensadores AS p ON s.DsrId = p.DsrId WHERE s.SupNro = :trimestre "
                              "AND g.GesNro = :anio) AND a.SelId IN (SELECT b.SelId FROM TblSeleccion AS b "
                              "JOIN TblMonitoreo AS d ON b.SelCod = d.MonCod WHERE d.MonId = 102)"}}},
        {.tabla = "TblLotes",
         .columnas = {"LotId", "LotNro", "LotGen", "LotNac", "LotVto", "LotCos"},
         .clave = {"LotId"}},
        {.tabla = "TblUsuarios",
         .columnas = {"UsuId", "DsrId"},
         .clave = {"UsuId"},
         .puedeNombrar = {{{"DsrId"}, "TblDispensadores"}}},
        {.tabla = "TblDispensadores", .columnas = kPersonaDsrRevision, .clave = {"DsrId"}},
        // Una supervisión sin su persona no se lee.
        {.tabla = "TblSupervisiones",
         .columnas = {"SupId", "GesId", "DsrId", "SupNro", "SupTri"},
         .clave = {"SupId"},
         .periodo = "a.SupNro = :trimestre AND a.GesId IN (SELECT g.GesId FROM TblGestion AS g WHERE g.GesNro = :anio)",
         .nombra = {{{"GesId"}, "TblGestion"}},
         .puedeNombrar = {{{"DsrId"}, "TblDispensadores"}},
         .destinos = {{.consolidacion = "TblConsolidacionSus"}}},
        // Una respuesta por pregunta.
        {.tabla = "TblSupervision",
         .columnas = {"SupId", "PtaCod", "RtaId", "RtaSup"},
         .clave = {"SupId", "PtaCod"},
         .nombra = {{{"SupId"}, "TblSupervisiones"}},
         .destinos = {{.consolidacion = "TblConsolidacionSup"}}},
        {.tabla = "TblMonitoreo", .columnas = {"MonId", "MonCod"}, .clave = {"MonId", "MonCod"}},
        {.tabla = "TblCPT",
         .columnas = {"CPTId", "SelId", "CPTCS1", "CPTCP1", "CPTCV1", "CPTCS2", "CPTCP2", "CPTCV2", "CPTCS3", "CPTCP3",
                      "CPTCV3"},
         .clave = {"CPTId", "SelId"},
         .puedeNombrar = {{{"SelId"}, "TblSeleccion"}}},
        kErroresArchivo,
        kResponsablesArchivo,
    };
    static const std::vector<TablaRequerida> quma = {
        {.tabla = "TblGestion", .columnas = {"GesId", "GesNro"}, .clave = {"GesId"}, .unica = {"GesNro"}},
        {.tabla = "TblSeleccion",
         .columnas = {"SelId", "SelTip", "SelCod", "SelNom", "SelFof", "SelCon"},
         .clave = {"SelId"},
         .unica = {"SelCod"}},
        {.tabla = "TblIMMCs",
         .columnas = {"IMMCId", "GesId", "IMMCNro", "UsuId"},
         .clave = {"IMMCId"},
         .unica = {"GesId", "IMMCNro"},
         .periodo = "a.IMMCNro = :mes AND a.GesId IN (SELECT g.GesId FROM TblGestion AS g WHERE g.GesNro = :anio)",
         .nombra = {{{"GesId"}, "TblGestion"}},
         .puedeNombrar = {{{"UsuId"}, "TblUsuarios"}}},
        {.tabla = "TblIMMC",
         .columnas = kColumnasImmcRevision,
         .clave = {"IMMCId", "SelId"},
         .nombra = {{{"IMMCId"}, "TblIMMCs"}, {{"SelId"}, "TblSeleccion"}},
         .destinos = {{.consolidacion = "TblConsolidacionImm"}}},
        {.tabla = "TblIMMCPs",
         .columnas = {"IMMCPId", "GesId", "PrgId", "IMMCPNro"},
         .clave = {"IMMCPId"},
         .unica = {"GesId", "PrgId", "IMMCPNro"},
         .periodo = "a.IMMCPNro = :mes AND a.GesId IN (SELECT g.GesId FROM TblGestion AS g WHERE g.GesNro = :anio)",
         .nombra = {{{"GesId"}, "TblGestion"}, {{"PrgId"}, "TblProgramas"}}},
        // Los programas de clase 2 o más.
        {.tabla = "TblIMMCP",
         .columnas = {"IMMCPId", "SelId", "IMMCPSM", "IMMCPRM", "IMMCPCM", "IMMCPAP", "IMMCPAN"},
         .clave = {"IMMCPId", "SelId"},
         .nombra = {{{"IMMCPId"}, "TblIMMCPs"}, {{"SelId"}, "TblSeleccion"}},
         .destinos = {{.consolidacion = "TblConsolidacionImp",
                       .lee = "a.IMMCPId IN (SELECT h.IMMCPId FROM TblIMMCPs AS h JOIN TblProgramas AS e "
                              "ON h.PrgId = e.PrgId WHERE e.PrgTip > 1)"}}},
        {.tabla = "TblProgramas", .columnas = {"PrgId", "PrgTip"}, .clave = {"PrgId"}},
        {.tabla = "TblFinanciamiento", .columnas = {"FinId"}, .clave = {"FinId"}},
        // Un RAAC por fuente y programa; las fuentes 1 y 3 no tienen programa (0).
        {.tabla = "TblRAACs",
         .columnas = {"RAACId", "GesId", "FinId", "PrgId", "RAACNro", "RAACReg", "RAACRep", "RAACCon"},
         .clave = {"RAACId"},
         .unica = {"GesId", "FinId", "PrgId", "RAACNro"},
         .periodo = "a.RAACNro = :mes AND a.GesId IN (SELECT g.GesId FROM TblGestion AS g WHERE g.GesNro = :anio)",
         .nombra = {{{"GesId"}, "TblGestion"},
                    {{"FinId"}, "TblFinanciamiento"},
                    {.columnas = {"PrgId"}, .tabla = "TblProgramas", .sinNombrar = "a.PrgId IS 0"}}},
        {.tabla = "TblRAAC",
         .columnas = {"RAACId", "PreId", "RAACNro", "RAACCos", "RAACSum"},
         .clave = {"RAACId", "PreId"},
         .nombra = {{{"RAACId"}, "TblRAACs"}, {{"PreId"}, "TblPrestacion"}},
         .destinos = {{.consolidacion = "TblConsolidacionRaa"}}},
        {.tabla = "TblPrestacion",
         .columnas = {"PreId", "PreCod", "PreNom", "FinId", "PrgId"},
         .clave = {"PreId"},
         .unica = {"PreCod", "FinId", "PrgId"}},
        {.tabla = "TblIFVCs",
         .columnas = {"IfvId", "GesId", "IfvNro", "IfvReg", "IfvRep", "IfvCon"},
         .clave = {"IfvId"},
         .unica = {"GesId", "IfvNro"},
         .periodo = "a.IfvNro = :mes AND a.GesId IN (SELECT g.GesId FROM TblGestion AS g WHERE g.GesNro = :anio)",
         .nombra = {{{"GesId"}, "TblGestion"}}},
        // Un lote es el suministro con su número, marcas y vencimiento (el costo no lo separa).
        // Los lotes de los no esenciales no se leen.
        {.tabla = "TblIFVC",
         .columnas = {"IfvId", "SelId", "LotNro", "LotGen", "LotNac", "LotVto", "LotCos", "LotSdo"},
         .clave = {"IfvId", "SelId", "LotNro", "LotGen", "LotNac", "LotVto"},
         .nombra = {{{"IfvId"}, "TblIFVCs"}, {{"SelId"}, "TblSeleccion"}},
         .destinos = {{.consolidacion = "TblConsolidacionInv",
                       .lee = "a.SelId IN (SELECT b.SelId FROM TblSeleccion AS b WHERE b.SelTip < 4)"}}},
        {.tabla = "TblUsuarios",
         .columnas = {"UsuId", "DsrId"},
         .clave = {"UsuId"},
         .puedeNombrar = {{{"DsrId"}, "TblDispensadores"}}},
        {.tabla = "TblDispensadores", .columnas = kPersonaDsrRevision, .clave = {"DsrId"}},
        // Una unidad reporta una vez por mes y tipo de reporte; la fila del que envía la agrega
        // la importación.
        {.tabla = "TblReportados",
         .columnas = {"InsId", "InsCod", "RdoTip", "RdoNro", "RdoMes", "RdoGes", "RdoFch", "RepId"},
         .clave = {"InsId", "InsCod", "RdoTip", "RdoNro", "RdoGes"},
         .periodo = "a.RdoNro = :mes AND a.RdoGes = :anio",
         .puedeNombrar = {{{"RepId"}, "TblRepresentantes"}},
         .destinos = {{.consolidacion = "TblConsolidacionRdo", .propias = 1}}},
        {.tabla = "TblRepresentantes",
         .columnas = {"RepId", "RepNom", "RepApe", "RepApm", "RepIde", "DepCod", "PrfId", "CarId", "RepCel", "RepCor"},
         .clave = {"RepId"}},
        {.tabla = "TblSupervisiones",
         .columnas = {"SupId", "InsId", "InsCod", "SupNro", "SupTri", "SupGes", "RepId"},
         .clave = {"SupId"},
         .periodo = "a.SupNro = :trimestre AND a.SupGes = :anio",
         .puedeNombrar = {{{"RepId"}, "TblRepresentantes"}},
         .destinos = {{.consolidacion = "TblConsolidacionSus"}}},
        {.tabla = "TblSupervision",
         .columnas = {"SupId", "PtaCod", "RtaId", "RtaSup"},
         .clave = {"SupId", "PtaCod"},
         .nombra = {{{"SupId"}, "TblSupervisiones"}},
         .destinos = {{.consolidacion = "TblConsolidacionSup"}}},
        // Un lote monitoreado de un suministro que el archivo lleva, una vez por supervisión.
        {.tabla = "TblMonitorear",
         .columnas = {"SupId", "SumCod", "LotNro", "LotVto", "LotCos", "LotSdo", "ConPro", "ConMes"},
         .clave = {"SupId", "SumCod", "LotNro", "LotVto", "LotCos"},
         .nombra = {{{"SupId"}, "TblSupervisiones"},
                    {.columnas = {"SumCod"}, .tabla = "TblSeleccion", .en = {"SelCod"}}},
         .destinos = {{.consolidacion = "TblConsolidacionMon"}}},
        kErroresArchivo,
        kResponsablesArchivo,
    };
    static const std::vector<TablaRequerida> otro = {kResponsablesArchivo};
    if (origen == kSistemaDuvor) return duvor;
    if (origen == kSistemaQuma) return quma;
    return otro;
}

QVariant PeriodoArchivo::Valor(const QString& nombre) const
{
    const QDate primero(anio, mes, 1);
    if (nombre == QLatin1String("mes")) return mes;
    if (nombre == QLatin1String("anio")) return anio;
    if (nombre == QLatin1String("trimestre")) return mes % 3 == 0 ? QVariant(mes / 3) : QVariant();
    if (nombre == QLatin1String("desde")) return FechaIso(primero);
    if (nombre == QLatin1String("corte")) return FechaIso(primero.addMonths(1));
    if (nombre == QLatin1String("integral")) return integral;
    if (nombre == QLatin1String("programa")) return programa;
    throw std::logic_error("valor de período desconocido: " + nombre.toStdString());
}

namespace {

// Una sentencia armada de la lista con los valores que nombra, en el orden en que el motor los
// numera: el de su primera aparición.
struct SentenciaRevision {
    std::string sql;
    QVariantList valores;
};

SentenciaRevision ArmarRevision(const QString& sql, const PeriodoArchivo& periodo)
{
    static const QRegularExpression nombre(QStringLiteral(":([a-z]+)"));
    QStringList vistos;
    SentenciaRevision sentencia{sql.toStdString(), {}};
    for (auto it = nombre.globalMatch(sql); it.hasNext();) {
        const QString valor = it.next().captured(1);
        if (vistos.contains(valor)) continue;
        vistos << valor;
        sentencia.valores << periodo.Valor(valor);
    }
    return sentencia;
}

qint64 ValorRevision(BaseDatos& bd, const QString& sql, const PeriodoArchivo& periodo)
{
    const SentenciaRevision sentencia = ArmarRevision(sql, periodo);
    return bd.Valor(sentencia.sql, sentencia.valores).toLongLong();
}

bool HayFilaRevision(BaseDatos& bd, const QString& sql, const PeriodoArchivo& periodo)
{
    const SentenciaRevision sentencia = ArmarRevision(sql, periodo);
    return bd.Valor(sentencia.sql, sentencia.valores).isValid();
}

const TablaRequerida& TablaDeLista(const std::vector<TablaRequerida>& tablas, const char* nombre)
{
    for (const TablaRequerida& t : tablas)
        if (std::string_view(t.tabla) == nombre) return t;
    throw std::logic_error(std::string("tabla nombrada fuera de la lista: ") + nombre);
}

// Las columnas de la otra tabla que la referencia nombra.
const QStringList& NombradasRevision(const TablaRequerida& otra, const ReferenciaArchivo& referencia)
{
    const QStringList& en = referencia.en.isEmpty() ? otra.clave : referencia.en;
    if (en.isEmpty() || en.size() != referencia.columnas.size())
        throw std::logic_error(std::string("referencia que no nombra columnas de ") + otra.tabla);
    return en;
}

QString TablaLeidaRevision(const TablaRequerida& t) { return QLatin1String(t.leidas ? t.leidas : t.tabla); }

QString DondeRevision(const QStringList& condiciones)
{
    QStringList dichas;
    for (const QString& condicion : condiciones)
        if (!condicion.isEmpty()) dichas << '(' + condicion + ')';
    return dichas.isEmpty() ? QString() : QStringLiteral(" WHERE ") + dichas.join(QStringLiteral(" AND "));
}

// La referencia de una línea a su encabezado: la primera a una tabla con período.
const ReferenciaArchivo* ReferenciaEncabezado(const std::vector<TablaRequerida>& tablas, const TablaRequerida& t)
{
    for (const ReferenciaArchivo& referencia : t.nombra)
        if (TablaDeLista(tablas, referencia.tabla).periodo) return &referencia;
    return nullptr;
}

// Las filas de la tabla (como "a") del período que se lee: las suyas, o las de su encabezado.
// Vacío: todas; lo armado en la conexión ya es del período.
QString PeriodoRevision(const std::vector<TablaRequerida>& tablas, const TablaRequerida& t)
{
    if (t.leidas) return QString();
    if (t.periodo) return QLatin1String(t.periodo);
    const ReferenciaArchivo* encabezado = ReferenciaEncabezado(tablas, t);
    if (!encabezado) return QString();
    const TablaRequerida& otra = TablaDeLista(tablas, encabezado->tabla);
    return QStringLiteral("a.%1 IN (SELECT a.%2 FROM %3 AS a WHERE %4)")
        .arg(encabezado->columnas[0], NombradasRevision(otra, *encabezado)[0], QLatin1String(otra.tabla),
             QLatin1String(otra.periodo));
}

// Si la fila (como "a") nombra una fila de la otra tabla. Con una columna, la otra se lee una
// sola vez y no por cada fila.
QString NombraRevision(const std::vector<TablaRequerida>& tablas, const ReferenciaArchivo& referencia)
{
    const TablaRequerida& otra = TablaDeLista(tablas, referencia.tabla);
    const QStringList& en = NombradasRevision(otra, referencia);
    if (en.size() == 1)
        return QStringLiteral("a.%1 IN (SELECT b.%2 FROM %3 AS b)")
            .arg(referencia.columnas[0], en[0], QLatin1String(otra.tabla));
    QStringList iguales;
    for (qsizetype k = 0; k < en.size(); ++k)
        iguales << QStringLiteral("b.%1 = a.%2").arg(en[k], referencia.columnas[k]);
    return QStringLiteral("EXISTS (SELECT 1 FROM %1 AS b WHERE %2)")
        .arg(QLatin1String(otra.tabla), iguales.join(QStringLiteral(" AND ")));
}

// Las filas que un lector lee: las del período, las que `filas` deja, las que nombran lo que
// pueden nombrar y las que la condición del lector deja.
QString FilasLeidasRevision(const std::vector<TablaRequerida>& tablas, const TablaRequerida& t, const char* lee)
{
    QStringList condiciones{PeriodoRevision(tablas, t), QLatin1String(t.filas), QLatin1String(lee)};
    for (const ReferenciaArchivo& referencia : t.puedeNombrar) condiciones << NombraRevision(tablas, referencia);
    return DondeRevision(condiciones);
}

// Si una clave se repite entre las filas del período: ésas se leerían dos veces. Sólo las del
// período, porque revisar las del año entero costaría más que leerlo.
bool ClaveRepetida(BaseDatos& bd, const std::vector<TablaRequerida>& tablas, const TablaRequerida& t,
                   const QStringList& clave, const PeriodoArchivo& periodo)
{
    return HayFilaRevision(bd,
                           QStringLiteral("SELECT 1 FROM %1 AS a%2 GROUP BY %3 HAVING count(*) > 1 LIMIT 1")
                               .arg(QLatin1String(t.tabla), DondeRevision({PeriodoRevision(tablas, t)}),
                                    "a." + clave.join(QStringLiteral(", a."))),
                           periodo);
}

// Si cada fila de la tabla encuentra exactamente una fila de la otra (a lo sumo una, si puede
// faltar). Unidas como las unen los lectores, una repetida agrega una fila y una que falta
// deja una nula: las dos cuentas son las de las filas sólo si no hay ni una ni otra. Todas las
// filas nombran su encabezado (sin él, una línea quedaría fuera de todo período); lo demás, sólo
// las líneas del período, las que se leen.
bool UnionExacta(BaseDatos& bd, const std::vector<TablaRequerida>& tablas, const TablaRequerida& t,
                 const ReferenciaArchivo& referencia, bool exigida, const PeriodoArchivo& periodo)
{
    const TablaRequerida& otra = TablaDeLista(tablas, referencia.tabla);
    const QStringList& en = NombradasRevision(otra, referencia);
    QStringList iguales;
    for (qsizetype k = 0; k < en.size(); ++k)
        iguales << QStringLiteral("b.%1 = a.%2").arg(en[k], referencia.columnas[k]);
    const bool deLinea = !t.periodo && ReferenciaEncabezado(tablas, t) != &referencia;
    const QString donde = DondeRevision(
        {QLatin1String(t.filas),
         referencia.sinNombrar ? QStringLiteral("NOT (%1)").arg(QLatin1String(referencia.sinNombrar)) : QString(),
         deLinea ? PeriodoRevision(tablas, t) : QString()});
    // Las filas, contadas aparte: así el motor las cuenta sin leerlas.
    const SentenciaRevision filas =
        ArmarRevision(QStringLiteral("SELECT count(*) FROM %1 AS a%2").arg(TablaLeidaRevision(t), donde), periodo);
    const SentenciaRevision unidas =
        ArmarRevision(QStringLiteral("SELECT count(*), count(b.%1) FROM %2 AS a LEFT JOIN %3 AS b ON %4%5")
                          .arg(en[0], TablaLeidaRevision(t), QLatin1String(otra.tabla),
                               iguales.join(QStringLiteral(" AND ")), donde),
                      periodo);
    const qint64 leidas = bd.Valor(filas.sql, filas.valores).toLongLong();
    Consulta cuenta(bd, unidas.sql, unidas.valores);
    cuenta.Siguiente();
    return cuenta.Largo(0) == leidas && (!exigida || cuenta.Largo(1) == leidas);
}

constexpr int kConexionesRevision = 4;

}  // namespace

// Cada revisión y cada cuenta es una consulta aparte: se reparten entre varias conexiones,
// salvo las de lo armado en esta conexión (sólo ella lo ve).
std::vector<LineasArchivo> RevisarTablasArchivo(BaseDatos& archivo, const std::vector<TablaRequerida>& tablas,
                                                const PeriodoArchivo& periodo)
{
    // Una revisión da 0 si el archivo está dañado; una cuenta, lo que el destino debe recibir.
    struct Trabajo {
        std::function<qint64(BaseDatos&)> hacer;
        int destino = -1;
    };
    std::vector<Trabajo> delArchivo, armados;
    std::vector<LineasArchivo> lineas;
    for (const TablaRequerida& t : tablas) {
        auto& trabajos = t.leidas ? armados : delArchivo;
        if (!t.leidas)
            for (const QStringList* clave : {&t.clave, &t.unica})
                if (!clave->isEmpty())
                    trabajos.push_back(
                        {[&, clave](BaseDatos& c) { return qint64(!ClaveRepetida(c, tablas, t, *clave, periodo)); }});
        for (const auto& [referencias, exigida] : {std::pair{&t.nombra, true}, {&t.puedeNombrar, false}})
            for (const ReferenciaArchivo& referencia : *referencias)
                trabajos.push_back({[&, exigida](BaseDatos& c) {
                    return qint64(UnionExacta(c, tablas, t, referencia, exigida, periodo));
                }});
        for (const DestinoArchivo& destino : t.destinos) {
            const QString sql = QStringLiteral("SELECT %1 FROM %2 AS a%3")
                                    .arg(QLatin1String(destino.leida), TablaLeidaRevision(t),
                                         FilasLeidasRevision(tablas, t, destino.lee));
            trabajos.push_back({[&, sql](BaseDatos& c) { return ValorRevision(c, sql, periodo); }, int(lineas.size())});
            lineas.push_back({QLatin1String(destino.consolidacion), QLatin1String(destino.escrita), destino.propias});
        }
    }
    const auto anotar = [&](const Trabajo& trabajo, qint64 valor) {
        if (trabajo.destino >= 0) lineas[size_t(trabajo.destino)].valor += valor;
        else if (valor == 0) throw ValorArchivoIlegible{};
    };
    for (const Trabajo& trabajo : armados) anotar(trabajo, trabajo.hacer(archivo));
    LecturaEnPartes lectura(archivo, kConexionesRevision);
    const std::vector<qint64> valores = lectura.Leer(int(delArchivo.size()), [&](BaseDatos& conexion, int parte, int) {
        return delArchivo[size_t(parte)].hacer(conexion);
    });
    for (size_t i = 0; i < delArchivo.size(); ++i) anotar(delArchivo[i], valores[i]);
    return lineas;
}

std::vector<qint64> MedirLineasEscritas(BaseDatos& local, const std::vector<LineasArchivo>& lineas)
{
    std::vector<qint64> medidas;
    for (const LineasArchivo& l : lineas)
        medidas.push_back(local.Valor(QStringLiteral("SELECT %1 FROM %2").arg(l.escrita, l.consolidacion).toStdString())
                              .toLongLong());
    return medidas;
}

void CompararLineasEscritas(BaseDatos& local, const std::vector<LineasArchivo>& lineas,
                            const std::vector<qint64>& antes)
{
    const std::vector<qint64> despues = MedirLineasEscritas(local, lineas);
    for (size_t i = 0; i < lineas.size(); ++i)
        if (despues[i] - antes[i] != lineas[i].valor) throw ValorArchivoIlegible{};
}
