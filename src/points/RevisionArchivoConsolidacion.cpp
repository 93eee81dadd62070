#include "points/RevisionArchivoConsolidacion.h"

#include "shared/Colacion.h"
#include "shared/ColumnasArchivo.h"
#include "shared/Fechas.h"
#include "shared/LecturaEnPartes.h"

#include <QDate>
#include <QRegularExpression>
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <bit>
#include <optional>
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
// Los saldos iniciales por fuente pueden ser negativos; lo recibido, lo consumido y los ajustes no.
constexpr const char* kTiposImm = "EEEEENNNNNNNNNNNN";
// La profesión y el cargo de una persona son opcionales.
constexpr const char* kTiposPersona = "ETTTTTOOTT";

// Los errores van al registro sin repetir su texto (así lo pide su guardado): dos filas con el
// mismo texto dan una, por regla, y su cuenta no se compara.
const TablaRequerida kErroresArchivo{.tabla = "TblErrores",
                                     .columnas = kErroresRevision,
                                     .tipos = "TTTTF",
                                     .periodo = "CAST(strftime('%m', a.ErrFch) AS INTEGER) = :mes"};
// Del responsable se lee el más nuevo.
const TablaRequerida kResponsablesArchivo{.tabla = "TblResponsables",
                                          .columnas = kResponsablesRevision,
                                          .tipos = kTiposPersona,
                                          .clave = {"ResId"}};

// La prestación de una atención es de la fuente y el programa de su encabezado: así la unen
// los lectores, y con otra se guardaría bajo una fuente que no es la suya.
const ReferenciaArchivo kPrestacionDelEncabezado{.columnas = {"PreId"},
                                                 .tabla = "TblPrestacion",
                                                 .en = {"PreId", "FinId", "PrgId"},
                                                 .delEncabezado = {"FinId", "PrgId"}};

}  // namespace

// Las claves son las columnas por las que los lectores unen una tabla; la de una línea, su
// encabezado y lo que informa (el guardado escribe una línea por suministro o prestación). Lo
// que por regla no se lee sin su fila va en puedeNombrar: la persona de una unidad que reportó
// o de una supervisión (la del almacén puede no tenerla), la fila de la lista de referencia de
// una prestación de DUVOR, la persona del que grabó, los pedidos de un trazador.
const std::vector<TablaRequerida>& TablasRequeridas(const QString& origen)
{
    static const std::vector<TablaRequerida> duvor = {
        {.tabla = "TblGestion",
         .columnas = {"GesId", "GesNro"},
         .tipos = "EE",
         .clave = {"GesId"},
         .unica = {"GesNro"}},
        {.tabla = "TblSeleccion",
         .columnas = {"SelId", "SelTip", "SelCod", "SelNom", "SelFof", "SelCon", "SelAct"},
         .tipos = "EETTTTM",
         .clave = {"SelId"},
         .unica = {"SelCod"}},
        {.tabla = "TblIMMs",
         .columnas = {"IMMId", "GesId", "IMMNro"},
         .tipos = "EEE",
         .clave = {"IMMId"},
         .unica = {"GesId", "IMMNro"},
         .periodo = "a.IMMNro = :mes",
         .gestion = "GesId",
         .otroAnio = OtroAnioArchivo::OtroPeriodo,
         .nombra = {{{"GesId"}, "TblGestion"}}},
        // Con AdmCt3 0 sólo se leen los suministros con movimientos de la fuente 2 del programa.
        {.tabla = "TblIMM",
         .columnas = kColumnasImmRevision,
         .tipos = kTiposImm,
         .clave = {"IMMId", "SelId"},
         .nombra = {{{"IMMId"}, "TblIMMs"}, {{"SelId"}, "TblSeleccion"}},
         .destinos = {{.consolidacion = "TblConsolidacionImm",
                       .lee = "CASE WHEN :integral <> 0 THEN 1 ELSE a.SelId IN (SELECT e.SelId FROM "
                              "TblMovimiento AS e WHERE e.FinId = 2 AND e.PrgId = :programa) END"}}},
        {.tabla = "TblIMPs",
         .columnas = {"IMPId", "GesId", "PrgId", "IMPNro"},
         .tipos = "EEEE",
         .clave = {"IMPId"},
         .unica = {"GesId", "PrgId", "IMPNro"},
         .periodo = "a.IMPNro = :mes",
         .gestion = "GesId",
         .otroAnio = OtroAnioArchivo::OtroPeriodo,
         .nombra = {{{"GesId"}, "TblGestion"}, {{"PrgId"}, "TblProgramas"}}},
        // Los programas de clase 2 o más; con AdmCt3 0, sólo el elegido.
        {.tabla = "TblIMP",
         .columnas = {"IMPId", "SelId", "IMPSM", "IMPRM", "IMPCM", "IMPAP", "IMPAN"},
         .tipos = "EEENNNN",
         .clave = {"IMPId", "SelId"},
         .nombra = {{{"IMPId"}, "TblIMPs"}, {{"SelId"}, "TblSeleccion"}},
         .destinos = {{.consolidacion = "TblConsolidacionImp",
                       .lee = "a.IMPId IN (SELECT h.IMPId FROM TblIMPs AS h JOIN TblProgramas AS e "
                              "ON h.PrgId = e.PrgId WHERE CASE WHEN :integral <> 0 THEN e.PrgTip > 1 "
                              "ELSE e.PrgId = :programa END)"}}},
        {.tabla = "TblProgramas", .columnas = {"PrgId", "PrgTip"}, .tipos = "EE", .clave = {"PrgId"}},
        {.tabla = "TblSalidas",
         .columnas = {"SalId", "SalTip", "FinId", "PrgId", "SalFch"},
         .tipos = "EEEED",
         .clave = {"SalId"},
         .periodo = "a.SalFch >= :desde AND a.SalFch < :corte"},
        // Las atenciones salen de las dispensaciones de clase 1 a 7: las de la fuente 1 sin
        // programa y las de la fuente 2 de un programa de clase 3, de prestaciones de esa fuente
        // y programa que la lista de referencia tiene. Una prestación se da una vez por salida.
        // Que la prestación sea de la fuente y el programa de su salida lo exige su referencia:
        // el lector la lee si su salida es de ésas y su prestación tiene su fila en la lista de
        // referencia, sin que el motor junte la tabla entera con las otras tres.
        {.tabla = "TblRelSalPre",
         .columnas = {"SalId", "PreId", "RelNro", "RelCos"},
         .tipos = "EENC",
         .clave = {"SalId", "PreId"},
         .nombra = {{{"SalId"}, "TblSalidas"}, kPrestacionDelEncabezado},
         .destinos = {{.consolidacion = "TblConsolidacionRaa",
                       .leida = "a.RelNro",
                       .escrita = "ifnull(sum(PreNro), 0)",
                       .lee = "a.SalId IN (SELECT s.SalId FROM TblSalidas AS s WHERE s.SalFch >= :desde "
                              "AND s.SalFch < :corte AND s.SalTip > 0 AND s.SalTip < 8 AND ((s.FinId = 1 "
                              "AND s.PrgId = 0) OR (s.FinId = 2 AND s.PrgId IN (SELECT e.PrgId FROM "
                              "TblProgramas AS e WHERE e.PrgTip = 3)))) AND a.PreId IN (SELECT c.PreId FROM "
                              "TblPrestacion AS c JOIN TblPrestaciones AS d ON d.PreCod = c.PreCod "
                              "AND d.FinId = c.FinId AND d.PrgId = c.PrgId)"}}},
        {.tabla = "TblPrestacion",
         .columnas = {"PreId", "PreCod", "FinId", "PrgId"},
         .tipos = "ETEE",
         .clave = {"PreId"},
         .unica = {"PreCod", "FinId", "PrgId"},
         .puedeNombrar = {{{"PreCod", "FinId", "PrgId"}, "TblPrestaciones"}}},
        {.tabla = "TblPrestaciones",
         .columnas = {"PreCod", "PreNom", "PreCos", "FinId", "PrgId"},
         .tipos = "TTCEE",
         .clave = {"PreCod", "FinId", "PrgId"}},
        // El libro se lee una vez a los saldos de cada suministro y lote hasta el corte: lo que
        // nombra se revisa ahí, sin recorrer otra vez sus filas. Un movimiento de ningún
        // suministro o de ningún lote (0) no es de un lote. Los lotes son los de los suministros
        // que siguen en la lista; el monitoreo, el de los trazadores, cuando hay una supervisión
        // del trimestre con su persona.
        {.tabla = "TblMovimiento",
         .columnas = {"MovId", "SelId", "LotId", "FinId", "PrgId", "UsuId", "MovFch", "MovEnt", "MovPos", "MovSal",
                      "MovNeg"},
         .tipos = "EEEEEEDNNNN",
         .clave = {"MovId"},
         .nombra = {{{"SelId"}, "TblSeleccion"}, {{"LotId"}, "TblLotes"}},
         .filas = "NOT (a.SelId IS 0 OR a.LotId IS 0)",
         .leidas = "temp.SaldosLibro",
         .destinos = {{.consolidacion = "TblConsolidacionInv",
                       .leida = "a.Saldo",
                       .escrita = "ifnull(sum(LotSdo), 0)",
                       .lee = "a.SelId NOT IN (SELECT b.SelId FROM TblSeleccion AS b WHERE b.SelAct = 0 "
                              "AND b.SelId IS NOT NULL)"},
                      {.consolidacion = "TblConsolidacionMon",
                       .leida = "a.Saldo",
                       .escrita = "ifnull(sum(LotSdo), 0)",
                       .lee = "EXISTS (SELECT 1 FROM TblSupervisiones AS s JOIN TblGestion AS g ON s.GesId = g.GesId "
                              "JOIN TblDispensadores AS p ON s.DsrId = p.DsrId WHERE s.SupNro = :trimestre "
                              "AND g.GesNro = :anio) AND a.SelId IN (SELECT b.SelId FROM TblSeleccion AS b "
                              "JOIN TblMonitoreo AS d ON b.SelCod = d.MonCod WHERE d.MonId = 102)"}}},
        {.tabla = "TblLotes",
         .columnas = {"LotId", "LotNro", "LotGen", "LotNac", "LotVto", "LotCos"},
         .tipos = "ETEEFC",
         .clave = {"LotId"}},
        {.tabla = "TblUsuarios",
         .columnas = {"UsuId", "DsrId"},
         .tipos = "EE",
         .clave = {"UsuId"},
         .puedeNombrar = {{{"DsrId"}, "TblDispensadores"}}},
        {.tabla = "TblDispensadores", .columnas = kPersonaDsrRevision, .tipos = kTiposPersona, .clave = {"DsrId"}},
        // Una supervisión sin su persona no se lee.
        {.tabla = "TblSupervisiones",
         .columnas = {"SupId", "GesId", "DsrId", "SupNro", "SupTri"},
         .tipos = "EEEET",
         .clave = {"SupId"},
         .periodo = "a.SupNro = :trimestre",
         .gestion = "GesId",
         .otroAnio = OtroAnioArchivo::OtroPeriodo,
         .nombra = {{{"GesId"}, "TblGestion"}},
         .puedeNombrar = {{{"DsrId"}, "TblDispensadores"}},
         .destinos = {{.consolidacion = "TblConsolidacionSus"}}},
        // Una respuesta por pregunta.
        {.tabla = "TblSupervision",
         .columnas = {"SupId", "PtaCod", "RtaId", "RtaSup"},
         .tipos = "ETET",
         .clave = {"SupId", "PtaCod"},
         .nombra = {{{"SupId"}, "TblSupervisiones"}},
         .destinos = {{.consolidacion = "TblConsolidacionSup"}}},
        {.tabla = "TblMonitoreo", .columnas = {"MonId", "MonCod"}, .tipos = "ET", .clave = {"MonId", "MonCod"}},
        {.tabla = "TblCPT",
         .columnas = {"CPTId", "SelId", "CPTCS1", "CPTCP1", "CPTCV1", "CPTCS2", "CPTCP2", "CPTCV2", "CPTCS3", "CPTCP3",
                      "CPTCV3"},
         .tipos = "EENNNNNNNNN",
         .clave = {"CPTId", "SelId"},
         .puedeNombrar = {{{"SelId"}, "TblSeleccion"}}},
        kErroresArchivo,
        kResponsablesArchivo,
    };
    static const std::vector<TablaRequerida> quma = {
        {.tabla = "TblGestion",
         .columnas = {"GesId", "GesNro"},
         .tipos = "EE",
         .clave = {"GesId"},
         .unica = {"GesNro"}},
        {.tabla = "TblSeleccion",
         .columnas = {"SelId", "SelTip", "SelCod", "SelNom", "SelFof", "SelCon"},
         .tipos = "EETTTT",
         .clave = {"SelId"},
         .unica = {"SelCod"}},
        {.tabla = "TblIMMCs",
         .columnas = {"IMMCId", "GesId", "IMMCNro", "UsuId"},
         .tipos = "EEEE",
         .clave = {"IMMCId"},
         .unica = {"GesId", "IMMCNro"},
         .periodo = "a.IMMCNro = :mes",
         .gestion = "GesId",
         .otroAnio = OtroAnioArchivo::Danado,
         .nombra = {{{"GesId"}, "TblGestion"}},
         .puedeNombrar = {{{"UsuId"}, "TblUsuarios"}}},
        {.tabla = "TblIMMC",
         .columnas = kColumnasImmcRevision,
         .tipos = kTiposImm,
         .clave = {"IMMCId", "SelId"},
         .nombra = {{{"IMMCId"}, "TblIMMCs"}, {{"SelId"}, "TblSeleccion"}},
         .destinos = {{.consolidacion = "TblConsolidacionImm"}}},
        {.tabla = "TblIMMCPs",
         .columnas = {"IMMCPId", "GesId", "PrgId", "IMMCPNro"},
         .tipos = "EEEE",
         .clave = {"IMMCPId"},
         .unica = {"GesId", "PrgId", "IMMCPNro"},
         .periodo = "a.IMMCPNro = :mes",
         .gestion = "GesId",
         .otroAnio = OtroAnioArchivo::Danado,
         .nombra = {{{"GesId"}, "TblGestion"}, {{"PrgId"}, "TblProgramas"}}},
        // Los programas de clase 2 o más.
        {.tabla = "TblIMMCP",
         .columnas = {"IMMCPId", "SelId", "IMMCPSM", "IMMCPRM", "IMMCPCM", "IMMCPAP", "IMMCPAN"},
         .tipos = "EEENNNN",
         .clave = {"IMMCPId", "SelId"},
         .nombra = {{{"IMMCPId"}, "TblIMMCPs"}, {{"SelId"}, "TblSeleccion"}},
         .destinos = {{.consolidacion = "TblConsolidacionImp",
                       .lee = "a.IMMCPId IN (SELECT h.IMMCPId FROM TblIMMCPs AS h JOIN TblProgramas AS e "
                              "ON h.PrgId = e.PrgId WHERE e.PrgTip > 1)"}}},
        {.tabla = "TblProgramas", .columnas = {"PrgId", "PrgTip"}, .tipos = "EE", .clave = {"PrgId"}},
        {.tabla = "TblFinanciamiento", .columnas = {"FinId"}, .tipos = "E", .clave = {"FinId"}},
        // Un RAAC por fuente y programa; las fuentes 1 y 3 no tienen programa (0).
        {.tabla = "TblRAACs",
         .columnas = {"RAACId", "GesId", "FinId", "PrgId", "RAACNro", "RAACReg", "RAACRep", "RAACCon"},
         .tipos = "EEEEENNN",
         .clave = {"RAACId"},
         .unica = {"GesId", "FinId", "PrgId", "RAACNro"},
         .periodo = "a.RAACNro = :mes",
         .gestion = "GesId",
         .otroAnio = OtroAnioArchivo::Danado,
         .nombra = {{{"GesId"}, "TblGestion"},
                    {{"FinId"}, "TblFinanciamiento"},
                    {.columnas = {"PrgId"}, .tabla = "TblProgramas", .sinNombrar = "a.PrgId IS 0"}}},
        {.tabla = "TblRAAC",
         .columnas = {"RAACId", "PreId", "RAACNro", "RAACCos", "RAACSum"},
         .tipos = "EENCC",
         .clave = {"RAACId", "PreId"},
         .nombra = {{{"RAACId"}, "TblRAACs"}, kPrestacionDelEncabezado},
         .destinos = {{.consolidacion = "TblConsolidacionRaa"}}},
        {.tabla = "TblPrestacion",
         .columnas = {"PreId", "PreCod", "PreNom", "FinId", "PrgId"},
         .tipos = "ETTEE",
         .clave = {"PreId"},
         .unica = {"PreCod", "FinId", "PrgId"}},
        {.tabla = "TblIFVCs",
         .columnas = {"IfvId", "GesId", "IfvNro", "IfvReg", "IfvRep", "IfvCon"},
         .tipos = "EEENNN",
         .clave = {"IfvId"},
         .unica = {"GesId", "IfvNro"},
         .periodo = "a.IfvNro = :mes",
         .gestion = "GesId",
         .otroAnio = OtroAnioArchivo::Danado,
         .nombra = {{{"GesId"}, "TblGestion"}}},
        // Un lote es el suministro con su número, marcas y vencimiento (el costo no lo separa).
        // Los lotes de los no esenciales no se leen.
        {.tabla = "TblIFVC",
         .columnas = {"IfvId", "SelId", "LotNro", "LotGen", "LotNac", "LotVto", "LotCos", "LotSdo"},
         .tipos = "EETEEFCE",
         .clave = {"IfvId", "SelId", "LotNro", "LotGen", "LotNac", "LotVto"},
         .nombra = {{{"IfvId"}, "TblIFVCs"}, {{"SelId"}, "TblSeleccion"}},
         .destinos = {{.consolidacion = "TblConsolidacionInv",
                       .lee = "a.SelId IN (SELECT b.SelId FROM TblSeleccion AS b WHERE b.SelTip < 4)"}}},
        {.tabla = "TblUsuarios",
         .columnas = {"UsuId", "DsrId"},
         .tipos = "EE",
         .clave = {"UsuId"},
         .puedeNombrar = {{{"DsrId"}, "TblDispensadores"}}},
        {.tabla = "TblDispensadores", .columnas = kPersonaDsrRevision, .tipos = kTiposPersona, .clave = {"DsrId"}},
        // Una unidad reporta una vez por mes y tipo de reporte; la fila del que envía la agrega
        // la importación.
        {.tabla = "TblReportados",
         .columnas = {"InsId", "InsCod", "RdoTip", "RdoNro", "RdoMes", "RdoGes", "RdoFch", "RepId"},
         .tipos = "ETEETEFE",
         .clave = {"InsId", "InsCod", "RdoTip", "RdoNro", "RdoGes"},
         .periodo = "a.RdoNro = :mes AND a.RdoGes = :anio",
         .puedeNombrar = {{{"RepId"}, "TblRepresentantes"}},
         .destinos = {{.consolidacion = "TblConsolidacionRdo", .propias = 1}}},
        {.tabla = "TblRepresentantes",
         .columnas = {"RepId", "RepNom", "RepApe", "RepApm", "RepIde", "DepCod", "PrfId", "CarId", "RepCel", "RepCor"},
         .tipos = kTiposPersona,
         .clave = {"RepId"}},
        {.tabla = "TblSupervisiones",
         .columnas = {"SupId", "InsId", "InsCod", "SupNro", "SupTri", "SupGes", "RepId"},
         .tipos = "EETETEE",
         .clave = {"SupId"},
         .periodo = "a.SupNro = :trimestre AND a.SupGes = :anio",
         .puedeNombrar = {{{"RepId"}, "TblRepresentantes"}},
         .destinos = {{.consolidacion = "TblConsolidacionSus"}}},
        {.tabla = "TblSupervision",
         .columnas = {"SupId", "PtaCod", "RtaId", "RtaSup"},
         .tipos = "ETET",
         .clave = {"SupId", "PtaCod"},
         .nombra = {{{"SupId"}, "TblSupervisiones"}},
         .destinos = {{.consolidacion = "TblConsolidacionSup"}}},
        // Un lote monitoreado de un suministro que el archivo lleva, una vez por supervisión.
        {.tabla = "TblMonitorear",
         .columnas = {"SupId", "SumCod", "LotNro", "LotVto", "LotCos", "LotSdo", "ConPro", "ConMes"},
         .tipos = "ETTFCENN",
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

const TablaRequerida& TablaDeLista(const std::vector<TablaRequerida>& tablas, const char* nombre)
{
    for (const TablaRequerida& t : tablas)
        if (std::string_view(t.tabla) == nombre) return t;
    throw std::logic_error(std::string("tabla nombrada fuera de la lista: ") + nombre);
}

QString ColumnasRevision(const TablaRequerida& t) { return "a." + t.columnas.join(QStringLiteral(", a.")); }

std::string_view TiposRevision(const TablaRequerida& t)
{
    if (!t.tipos || std::char_traits<char>::length(t.tipos) != size_t(t.columnas.size()))
        throw std::logic_error(std::string("columnas sin su tipo en ") + t.tabla);
    return t.tipos;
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

// Las columnas de la otra tabla que la referencia nombra.
const QStringList& NombradasRevision(const TablaRequerida& otra, const ReferenciaArchivo& referencia)
{
    const QStringList& en = referencia.en.isEmpty() ? otra.clave : referencia.en;
    if (en.isEmpty() || en.size() != referencia.columnas.size() + referencia.delEncabezado.size())
        throw std::logic_error(std::string("referencia que no nombra columnas de ") + otra.tabla);
    return en;
}

QString TablaLeidaRevision(const TablaRequerida& t) { return QLatin1String(t.leidas ? t.leidas : t.tabla); }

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
    if (t.periodo && t.gestion)
        return QStringLiteral("%1 AND a.%2 IN (SELECT g.GesId FROM TblGestion AS g WHERE g.GesNro = :anio)")
            .arg(QLatin1String(t.periodo), QLatin1String(t.gestion));
    if (t.periodo) return QLatin1String(t.periodo);
    const ReferenciaArchivo* encabezado = ReferenciaEncabezado(tablas, t);
    if (!encabezado) return QString();
    const TablaRequerida& otra = TablaDeLista(tablas, encabezado->tabla);
    return QStringLiteral("a.%1 IN (SELECT a.%2 FROM %3 AS a WHERE %4)")
        .arg(encabezado->columnas[0], NombradasRevision(otra, *encabezado)[0], QLatin1String(otra.tabla),
             PeriodoRevision(tablas, otra));
}

// Una celda de una clave, como la compara el motor una vez revisado su tipo: nula, número o
// texto (el texto, en la lista de textos de su tabla).
struct CeldaClave {
    enum Clase : quint8 { Nula, Entera, Decimal, Texto } clase = Nula;
    qint64 valor = 0;  // el entero, los bits del decimal o el lugar del texto
};

// Lo que la pasada por una tabla guarda: las celdas de las columnas que una clave o una
// referencia comparan, y por fila sus marcas (ver ArmarPasada) y lo que suma a cada destino.
struct PasadaTabla {
    QStringList guardadas;
    std::vector<CeldaClave> celdas;
    std::vector<QString> textos;
    std::vector<quint8> marcas;
    std::vector<qint64> sumas;
    qint64 filas = 0;
    // De una línea, las celdas con que cada fila de la tabla entera (de cualquier período) nombra
    // su encabezado.
    std::vector<CeldaClave> encabezados;

    int Posicion(const QString& columna) const
    {
        const int i = int(guardadas.indexOf(columna));
        if (i < 0) throw std::logic_error("columna sin guardar: " + columna.toStdString());
        return i;
    }
    const CeldaClave& Celda(qint64 fila, int posicion) const
    {
        return celdas[size_t(fila * guardadas.size() + posicion)];
    }
};

// Las marcas de una fila, en este orden: del período, de las filas que se leen, del mes en
// cualquier año; por cada referencia (nombra, después puedeNombrar), si nombra algo; por cada
// destino, si su lector la lee.
enum MarcaFila : int { kDelPeriodo, kDeFilas, kDelMes, kPrimeraReferencia };

std::vector<const ReferenciaArchivo*> ReferenciasRevision(const TablaRequerida& t)
{
    std::vector<const ReferenciaArchivo*> todas;
    for (const auto* lista : {&t.nombra, &t.puedeNombrar})
        for (const ReferenciaArchivo& referencia : *lista) todas.push_back(&referencia);
    return todas;
}

int MarcasRevision(const TablaRequerida& t)
{
    return kPrimeraReferencia + int(ReferenciasRevision(t).size() + t.destinos.size());
}

// Las columnas de la tabla que alguna clave o referencia compara: las suyas y las que otras
// nombran de ella o toman de ella como encabezado.
QStringList GuardadasRevision(const std::vector<TablaRequerida>& tablas, const TablaRequerida& t)
{
    QStringList guardadas;
    const auto agregar = [&](const QStringList& columnas) {
        for (const QString& columna : columnas)
            if (!guardadas.contains(columna)) guardadas << columna;
    };
    if (!t.leidas) {
        agregar(t.clave);
        agregar(t.unica);
    }
    for (const ReferenciaArchivo* referencia : ReferenciasRevision(t)) agregar(referencia->columnas);
    for (const TablaRequerida& otra : tablas)
        for (const ReferenciaArchivo* referencia : ReferenciasRevision(otra)) {
            if (std::string_view(referencia->tabla) == t.tabla) agregar(NombradasRevision(t, *referencia));
            const ReferenciaArchivo* encabezado = ReferenciaEncabezado(tablas, otra);
            if (encabezado && std::string_view(encabezado->tabla) == t.tabla) agregar(referencia->delEncabezado);
        }
    return guardadas;
}

QString MarcaRevision(const QString& condicion)
{
    return condicion.isEmpty() ? QStringLiteral("1") : QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END").arg(condicion);
}

// La consulta de la pasada: las columnas (todas, para revisar su tipo; de lo armado en la
// conexión, sólo las guardadas), las marcas y lo que cada fila suma a cada destino.
// Una línea (la de un encabezado) se lee sólo en el período: la pasada toma sólo esas filas, por
// el índice de su encabezado si el archivo lo tiene; de las demás, sólo con qué nombran su encabezado.
bool EsLinea(const std::vector<TablaRequerida>& tablas, const TablaRequerida& t)
{
    return !t.periodo && !t.leidas && ReferenciaEncabezado(tablas, t);
}

QString ArmarPasada(const std::vector<TablaRequerida>& tablas, const TablaRequerida& t, const QStringList& guardadas)
{
    const bool linea = EsLinea(tablas, t);
    QStringList partes{t.leidas ? "a." + guardadas.join(QStringLiteral(", a.")) : ColumnasRevision(t)};
    partes << (linea ? QStringLiteral("1") : MarcaRevision(PeriodoRevision(tablas, t)))
           << MarcaRevision(QLatin1String(t.filas))
           << (t.gestion ? MarcaRevision(QLatin1String(t.periodo)) : QStringLiteral("0"));
    for (const ReferenciaArchivo* referencia : ReferenciasRevision(t))
        partes << MarcaRevision(
            referencia->sinNombrar ? QStringLiteral("NOT (%1)").arg(QLatin1String(referencia->sinNombrar)) : QString());
    for (const DestinoArchivo& destino : t.destinos) partes << MarcaRevision(QLatin1String(destino.lee));
    for (const DestinoArchivo& destino : t.destinos) partes << QLatin1String(destino.leida);
    return QStringLiteral("SELECT %1 FROM %2 AS a%3")
        .arg(partes.join(QStringLiteral(", ")), TablaLeidaRevision(t),
             linea ? " WHERE " + PeriodoRevision(tablas, t) : QString());
}

CeldaClave LeerCeldaClave(sqlite3_value* celda, std::vector<QString>& textos)
{
    switch (sqlite3_value_type(celda)) {
    case SQLITE_INTEGER: return {CeldaClave::Entera, sqlite3_value_int64(celda)};
    case SQLITE_FLOAT: return {CeldaClave::Decimal, std::bit_cast<qint64>(sqlite3_value_double(celda))};
    case SQLITE_TEXT:
        textos.push_back(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(celda)), sqlite3_value_bytes(celda)));
        return {CeldaClave::Texto, qint64(textos.size() - 1)};
    default: return {};
    }
}

// Una celda de una clave que se compara por lo que la lectura toma de ella (LeidaComoGuardada):
// el texto que lee CeldaArchivo, o nula si está vacía.
CeldaClave LeerCeldaLeida(const Consulta& filas, int columna, char tipo, std::vector<QString>& textos)
{
    if (filas.EsNulo(columna)) return {};
    textos.push_back(CeldaArchivo(filas, columna, tipo));
    return {CeldaClave::Texto, qint64(textos.size() - 1)};
}

// Cuántas filas reservar para una pasada por la tabla: el ancho de sus rowid, que en un archivo
// van seguidos. Reservarlas una vez evita copiar lo guardado a memoria nueva cada vez que crece
// (reservar no toca la memoria); rowid salteados no reservan más que un tope, y desde ahí crece.
size_t FilasReservadas(BaseDatos& bd, const QString& tabla)
{
    constexpr qint64 kTope = qint64(1) << 20;
    const QString sql =
        QStringLiteral("SELECT (SELECT max(a.rowid) FROM %1 AS a) - (SELECT min(b.rowid) FROM %1 AS b)");
    Consulta ancho(bd, sql.arg(tabla).toStdString());
    if (!ancho.Siguiente() || ancho.EsNulo(0)) return 0;
    return size_t(std::clamp(ancho.Largo(0), qint64(0), kTope - 1) + 1);
}

// Las celdas con que cada línea de la tabla entera nombra su encabezado: una que no nombra
// ninguno quedaría fuera de todo período (lo revisa RevisarPasada contra las filas del
// encabezado, sin que el motor las junte otra vez). Van revisadas por su tipo para compararse
// como las compara el motor: una clave escrita como texto no es otra clave.
void LeerEncabezadosLinea(BaseDatos& bd, const std::vector<TablaRequerida>& tablas, const TablaRequerida& t,
                          PasadaTabla& pasada)
{
    const QStringList& columnas = ReferenciaEncabezado(tablas, t)->columnas;
    std::string tipos;
    for (const QString& columna : columnas) tipos += t.tipos[t.columnas.indexOf(columna)];
    const QString sql = QStringLiteral("SELECT a.%1 FROM %2 AS a%3")
                            .arg(columnas.join(QStringLiteral(", a.")), QLatin1String(t.tabla),
                                 t.filas ? QStringLiteral(" WHERE ") + QLatin1String(t.filas) : QString());
    pasada.encabezados.reserve(FilasReservadas(bd, QLatin1String(t.tabla)) * tipos.size());
    Consulta filas(bd, sql.toStdString());
    std::vector<sqlite3_value*> celdas(tipos.size());
    while (filas.Siguiente()) {
        if (!CeldasExactas(filas, 0, tipos, celdas.data())) throw ValorArchivoIlegible{};
        for (sqlite3_value* celda : celdas) pasada.encabezados.push_back(LeerCeldaClave(celda, pasada.textos));
    }
}

// Una pasada por la tabla: revisa el tipo de cada celda y guarda lo que las revisiones comparan.
PasadaTabla LeerPasada(BaseDatos& bd, const std::vector<TablaRequerida>& tablas, const TablaRequerida& t,
                       const PeriodoArchivo& periodo)
{
    PasadaTabla pasada;
    pasada.guardadas = GuardadasRevision(tablas, t);
    const SentenciaRevision sentencia = ArmarRevision(ArmarPasada(tablas, t, pasada.guardadas), periodo);
    const int columnas = t.leidas ? int(pasada.guardadas.size()) : int(t.columnas.size());
    std::vector<int> posiciones;
    for (const QString& columna : pasada.guardadas)
        posiciones.push_back(t.leidas ? int(posiciones.size()) : int(t.columnas.indexOf(columna)));
    const int marcas = MarcasRevision(t);
    // De una línea se guardan sólo las del período: no se sabe cuántas son.
    if (!EsLinea(tablas, t)) {
        const size_t filasTabla = FilasReservadas(bd, TablaLeidaRevision(t));
        pasada.celdas.reserve(filasTabla * posiciones.size());
        pasada.marcas.reserve(filasTabla * size_t(marcas));
        pasada.sumas.reserve(filasTabla * t.destinos.size());
    }
    Consulta filas(bd, sentencia.sql, sentencia.valores);
    sqlite3_stmt* crudo = filas.Sentencia();
    // Lo armado en la conexión ya se revisó al armarlo.
    const std::string_view tipos = t.leidas ? std::string_view() : TiposRevision(t);
    std::vector<bool> comoLeidas;
    for (int posicion : posiciones) comoLeidas.push_back(!t.leidas && !LeidaComoGuardada(tipos[size_t(posicion)]));
    std::vector<sqlite3_value*> celdas(static_cast<size_t>(columnas));
    while (filas.Siguiente()) {
        if (!CeldasExactas(filas, 0, tipos, celdas.data())) throw ValorArchivoIlegible{};
        for (size_t k = 0; k < posiciones.size(); ++k) {
            const int posicion = posiciones[k];
            if (t.leidas) celdas[size_t(posicion)] = sqlite3_column_value(crudo, posicion);
            pasada.celdas.push_back(comoLeidas[k]
                                        ? LeerCeldaLeida(filas, posicion, tipos[size_t(posicion)], pasada.textos)
                                        : LeerCeldaClave(celdas[size_t(posicion)], pasada.textos));
        }
        for (int m = 0; m < marcas; ++m) pasada.marcas.push_back(quint8(sqlite3_column_int(crudo, columnas + m)));
        for (int d = 0; d < int(t.destinos.size()); ++d)
            pasada.sumas.push_back(sqlite3_column_int64(crudo, columnas + marcas + d));
        ++pasada.filas;
    }
    if (EsLinea(tablas, t)) LeerEncabezadosLinea(bd, tablas, t, pasada);
    return pasada;
}

int CompararCeldas(const PasadaTabla& pa, const CeldaClave& a, const PasadaTabla& pb, const CeldaClave& b)
{
    const bool numeroA = a.clase == CeldaClave::Entera || a.clase == CeldaClave::Decimal;
    const bool numeroB = b.clase == CeldaClave::Entera || b.clase == CeldaClave::Decimal;
    if (numeroA && numeroB) {
        if (a.clase == CeldaClave::Entera && b.clase == CeldaClave::Entera)
            return a.valor < b.valor ? -1 : a.valor > b.valor ? 1 : 0;
        const auto doble = [](const CeldaClave& c) {
            return c.clase == CeldaClave::Entera ? double(c.valor) : std::bit_cast<double>(c.valor);
        };
        return doble(a) < doble(b) ? -1 : doble(a) > doble(b) ? 1 : 0;
    }
    const auto orden = [](CeldaClave::Clase c) { return c == CeldaClave::Decimal ? int(CeldaClave::Entera) : int(c); };
    if (orden(a.clase) != orden(b.clase)) return orden(a.clase) < orden(b.clase) ? -1 : 1;
    if (a.clase == CeldaClave::Texto) return CompararES(pa.textos[size_t(a.valor)], pb.textos[size_t(b.valor)]);
    return 0;
}

// Una clave buscada: sus celdas, de la fila o de su encabezado (nula si no hay).
using ClaveCompuesta = std::vector<std::pair<const PasadaTabla*, const CeldaClave*>>;

ClaveCompuesta CeldasClave(const PasadaTabla& pasada, qint64 fila, const std::vector<int>& posiciones)
{
    ClaveCompuesta clave;
    for (int p : posiciones) clave.push_back({&pasada, &pasada.Celda(fila, p)});
    return clave;
}

// Las filas de una tabla ordenadas por unas columnas, para contar las que tienen una clave.
class IndiceClave {
public:
    IndiceClave(const PasadaTabla& pasada, const QStringList& columnas, const std::vector<quint8>* solo = nullptr)
        : pasada_(pasada)
    {
        for (const QString& columna : columnas) posiciones_.push_back(pasada.Posicion(columna));
        for (qint64 fila = 0; fila < pasada.filas; ++fila)
            if (!solo || (*solo)[size_t(fila)]) filas_.push_back(fila);
        // Un archivo suele guardar sus filas en el orden de su clave: entonces basta mirarlas.
        const auto menor = [&](qint64 a, qint64 b) { return CompararFilas(a, b) < 0; };
        if (!std::is_sorted(filas_.begin(), filas_.end(), menor)) std::sort(filas_.begin(), filas_.end(), menor);
    }
    // Si dos filas tienen la misma clave (dos nulos son iguales, como al agrupar).
    bool Repetida() const
    {
        for (size_t i = 1; i < filas_.size(); ++i)
            if (CompararFilas(filas_[i - 1], filas_[i]) == 0) return true;
        return false;
    }
    // Las filas con esa clave; ninguna si tiene un nulo, que no es igual a nada.
    std::pair<std::vector<qint64>::const_iterator, std::vector<qint64>::const_iterator> Buscar(
        const ClaveCompuesta& clave) const
    {
        if (ConNulo(clave)) return {filas_.end(), filas_.end()};
        const auto menor = [&](qint64 fila, const ClaveCompuesta& c) { return CompararConClave(fila, c) < 0; };
        const auto mayor = [&](const ClaveCompuesta& c, qint64 fila) { return CompararConClave(fila, c) > 0; };
        const auto desde = std::lower_bound(filas_.begin(), filas_.end(), clave, menor);
        return {desde, std::upper_bound(desde, filas_.end(), clave, mayor)};
    }
    qint64 Contar(const ClaveCompuesta& clave) const
    {
        const auto [desde, hasta] = Buscar(clave);
        return hasta - desde;
    }
    // Si alguna fila tiene esa clave. Claves buscadas en su orden, como las guarda un archivo, se
    // hallan en el lugar de la anterior (pista) o en el siguiente, sin buscarlas.
    bool Contiene(const ClaveCompuesta& clave, size_t& pista) const
    {
        if (ConNulo(clave)) return false;
        for (const size_t cerca : {pista, pista + 1})
            if (cerca < filas_.size() && CompararConClave(filas_[cerca], clave) == 0) {
                pista = cerca;
                return true;
            }
        const auto [desde, hasta] = Buscar(clave);
        pista = size_t(desde - filas_.begin());
        return desde != hasta;
    }

private:
    static bool ConNulo(const ClaveCompuesta& clave)
    {
        for (const auto& [pasada, celda] : clave)
            if (!celda || celda->clase == CeldaClave::Nula) return true;
        return false;
    }
    int CompararFilas(qint64 a, qint64 b) const
    {
        for (int p : posiciones_)
            if (const int c = CompararCeldas(pasada_, pasada_.Celda(a, p), pasada_, pasada_.Celda(b, p))) return c;
        return 0;
    }
    int CompararConClave(qint64 fila, const ClaveCompuesta& clave) const
    {
        for (size_t k = 0; k < posiciones_.size(); ++k)
            if (const int c =
                    CompararCeldas(pasada_, pasada_.Celda(fila, posiciones_[k]), *clave[k].first, *clave[k].second))
                return c;
        return 0;
    }

    const PasadaTabla& pasada_;
    std::vector<int> posiciones_;
    std::vector<qint64> filas_;
};

// La marca `m` de cada fila de la pasada.
std::vector<quint8> MarcasDe(const PasadaTabla& pasada, int marcas, int m)
{
    std::vector<quint8> de(size_t(pasada.filas));
    for (qint64 fila = 0; fila < pasada.filas; ++fila) de[size_t(fila)] = pasada.marcas[size_t(fila * marcas + m)];
    return de;
}

// Lo que una tabla deja al revisarla: cuántas filas del mes y del período tiene, y lo que
// suma a cada destino.
struct RevisionTabla {
    qint64 delMes = 0, delPeriodo = 0;
    std::vector<qint64> destinos;
};

// Las claves, las referencias y las sumas de una tabla, sobre las pasadas de todas.
RevisionTabla RevisarPasada(const std::vector<TablaRequerida>& tablas, const std::vector<PasadaTabla>& pasadas,
                            size_t indice)
{
    const TablaRequerida& t = tablas[indice];
    const PasadaTabla& pasada = pasadas[indice];
    const int marcas = MarcasRevision(t);
    const auto marca = [&](qint64 fila, int m) { return pasada.marcas[size_t(fila * marcas + m)] != 0; };
    const auto pasadaDe = [&](const char* nombre) -> const PasadaTabla& {
        return pasadas[size_t(&TablaDeLista(tablas, nombre) - tablas.data())];
    };
    RevisionTabla revision;
    for (qint64 fila = 0; fila < pasada.filas; ++fila) {
        revision.delMes += marca(fila, kDelMes);
        revision.delPeriodo += marca(fila, kDelPeriodo);
    }
    // La clave de un encabezado, en la tabla entera: una línea nombra uno solo.
    for (const TablaRequerida& linea : tablas)
        if (EsLinea(tablas, linea) && std::string_view(ReferenciaEncabezado(tablas, linea)->tabla) == t.tabla &&
            IndiceClave(pasada, NombradasRevision(t, *ReferenciaEncabezado(tablas, linea))).Repetida())
            throw ValorArchivoIlegible{};
    // Sólo las del período: revisar las del año entero costaría más que leerlo.
    if (!t.leidas) {
        const std::vector<quint8> delPeriodo = MarcasDe(pasada, marcas, kDelPeriodo);
        for (const QStringList* clave : {&t.clave, &t.unica})
            if (!clave->isEmpty() && IndiceClave(pasada, *clave, &delPeriodo).Repetida()) throw ValorArchivoIlegible{};
    }
    // Cada fila encuentra exactamente una fila de la otra tabla (a lo sumo una, si puede faltar).
    // Todas las filas nombran su encabezado (las de las líneas de otros períodos, con las celdas que
    // guardó su pasada); lo demás, sólo las líneas del período, las que se leen.
    const ReferenciaArchivo* encabezado = ReferenciaEncabezado(tablas, t);
    std::optional<IndiceClave> filaEncabezado;
    std::vector<int> clavePropia;
    if (encabezado) {
        const TablaRequerida& otra = TablaDeLista(tablas, encabezado->tabla);
        filaEncabezado.emplace(pasadaDe(encabezado->tabla), NombradasRevision(otra, *encabezado));
        for (const QString& columna : encabezado->columnas) clavePropia.push_back(pasada.Posicion(columna));
        ClaveCompuesta clave(encabezado->columnas.size());
        size_t pista = 0;
        for (size_t i = 0; i < pasada.encabezados.size(); i += clave.size()) {
            for (size_t k = 0; k < clave.size(); ++k) clave[k] = {&pasada, &pasada.encabezados[i + k]};
            if (!filaEncabezado->Contiene(clave, pista)) throw ValorArchivoIlegible{};
        }
    }
    const std::vector<const ReferenciaArchivo*> referencias = ReferenciasRevision(t);
    std::vector<std::vector<quint8>> nombradas;
    for (size_t r = 0; r < referencias.size(); ++r) {
        const ReferenciaArchivo& referencia = *referencias[r];
        const TablaRequerida& otra = TablaDeLista(tablas, referencia.tabla);
        std::optional<IndiceClave> propio;
        if (&referencia != encabezado) propio.emplace(pasadaDe(referencia.tabla), NombradasRevision(otra, referencia));
        const IndiceClave& indice = propio ? *propio : *filaEncabezado;
        const bool exigida = r < t.nombra.size();
        const bool deLinea = !t.periodo && encabezado != &referencia;
        std::vector<int> propias;
        for (const QString& columna : referencia.columnas) propias.push_back(pasada.Posicion(columna));
        std::vector<quint8> nombrada(size_t(pasada.filas));
        for (qint64 fila = 0; fila < pasada.filas; ++fila) {
            ClaveCompuesta clave = CeldasClave(pasada, fila, propias);
            if (!referencia.delEncabezado.isEmpty()) {
                // Las columnas de la fila de su encabezado, si tiene exactamente una.
                const PasadaTabla& deEncabezado = pasadaDe(encabezado->tabla);
                const auto [desde, hasta] = filaEncabezado->Buscar(CeldasClave(pasada, fila, clavePropia));
                for (const QString& columna : referencia.delEncabezado)
                    clave.push_back({&deEncabezado, hasta - desde == 1
                                                        ? &deEncabezado.Celda(*desde, deEncabezado.Posicion(columna))
                                                        : nullptr});
            }
            const qint64 cuenta = indice.Contar(clave);
            nombrada[size_t(fila)] = cuenta == 1;
            const bool revisada = marca(fila, kDeFilas) && marca(fila, kPrimeraReferencia + int(r)) &&
                                  (!deLinea || marca(fila, kDelPeriodo));
            if (revisada && (cuenta > 1 || (exigida && cuenta != 1))) throw ValorArchivoIlegible{};
        }
        nombradas.push_back(std::move(nombrada));
    }
    // Lo que cada destino recibe: las filas del período que su lector lee y que nombran lo que
    // pueden nombrar.
    const int primerDestino = kPrimeraReferencia + int(referencias.size());
    for (size_t d = 0; d < t.destinos.size(); ++d) {
        qint64 suma = 0;
        for (qint64 fila = 0; fila < pasada.filas; ++fila) {
            bool leida = marca(fila, kDelPeriodo) && marca(fila, kDeFilas) && marca(fila, primerDestino + int(d));
            for (size_t r = t.nombra.size(); r < referencias.size() && leida; ++r) leida = nombradas[r][size_t(fila)];
            if (leida) suma += pasada.sumas[size_t(fila) * t.destinos.size() + d];
        }
        revision.destinos.push_back(suma);
    }
    return revision;
}

constexpr int kConexionesRevision = 4;

}  // namespace

// Una pasada por cada tabla, repartidas entre varias conexiones, salvo las de lo armado en esta
// conexión (sólo ella lo ve); después, las revisiones sobre lo que guardaron.
std::vector<LineasArchivo> RevisarTablasArchivo(BaseDatos& archivo, const std::vector<TablaRequerida>& tablas,
                                                const PeriodoArchivo& periodo)
{
    std::vector<PasadaTabla> pasadas(tablas.size());
    std::vector<size_t> delArchivo;
    for (size_t i = 0; i < tablas.size(); ++i) {
        if (tablas[i].leidas) pasadas[i] = LeerPasada(archivo, tablas, tablas[i], periodo);
        else delArchivo.push_back(i);
    }
    LecturaEnPartes lectura(archivo, kConexionesRevision);
    std::vector<PasadaTabla> leidas = lectura.Leer(int(delArchivo.size()), [&](BaseDatos& conexion, int parte, int) {
        return LeerPasada(conexion, tablas, tablas[delArchivo[size_t(parte)]], periodo);
    });
    for (size_t k = 0; k < delArchivo.size(); ++k) pasadas[delArchivo[k]] = std::move(leidas[k]);

    std::vector<LineasArchivo> lineas;
    std::vector<RevisionTabla> revisiones;
    for (size_t i = 0; i < tablas.size(); ++i) {
        revisiones.push_back(RevisarPasada(tablas, pasadas, i));
        for (size_t d = 0; d < tablas[i].destinos.size(); ++d) {
            const DestinoArchivo& destino = tablas[i].destinos[d];
            lineas.push_back({QLatin1String(destino.consolidacion), QLatin1String(destino.escrita),
                              destino.propias + revisiones.back().destinos[d]});
        }
    }
    // Un mes se importa entero: en un archivo de un solo año, un encabezado del mes que nombra
    // otra gestión dejaría fuera sus líneas.
    for (size_t i = 0; i < tablas.size(); ++i)
        if (tablas[i].gestion && tablas[i].otroAnio == OtroAnioArchivo::Danado &&
            revisiones[i].delMes != revisiones[i].delPeriodo)
            throw ValorArchivoIlegible{};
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
