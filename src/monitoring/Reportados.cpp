/*
 * Turns a choice of institution class into the SQL that lists its monthly reports, plus the grid
 * layout and report names that go with it. One table holds the SQL fragments of each class;
 * AlcanceDeReportados picks a row, and ConsultaReportados finds it again by name and joins its
 * fragments with the panel's filters. The tables are inner joined, so a unit without reports, or a
 * report whose representative has no row, yields no line. Diseno and ConsultaReportados
 * dereference the row they find, so their scope must come from a successful AlcanceDeReportados.
 */
#include "monitoring/Reportados.h"

#include <QLatin1String>

namespace {

// El nombre completo del representante: Null se lee vacío, como al juntar textos en el
// programa de siempre.
#define QUMA_REPRESENTANTE(x) \
    "ifnull(" x ".RepNom, '') || ' ' || ifnull(" x ".RepApe, '') || ' ' || ifnull(" x ".RepApm, '')"

constexpr const char* kDesdeReportadosLugares =
    "FROM TblEstablecimientos AS a, TblMunicipios AS b, TblProvincias AS c, TblDepartamentos AS d, TblRedes AS e, "
    "TblReportados AS f, TblRepresentantes AS g ";
// Las redes y los municipios sólo usan de sus establecimientos el par municipio y red: la
// lista sale igual (es DISTINCT) juntando cada par una vez en vez de cada establecimiento.
#define QUMA_PARES_REPORTADOS(condicion) \
    "FROM (SELECT DISTINCT x.MunCod, x.RedCod FROM TblEstablecimientos AS x" condicion ") AS a, "
#define QUMA_LUGARES_REPORTADOS "TblMunicipios AS b, TblProvincias AS c, TblDepartamentos AS d, "
constexpr const char* kDesdeReportadosPares =
    QUMA_PARES_REPORTADOS("") QUMA_LUGARES_REPORTADOS "TblRedes AS e, TblReportados AS f, TblRepresentantes AS g ";
// The mark goes inside the subquery because its alias a exposes only MunCod and RedCod. A pair
// stays if at least one of its establishments is marked.
constexpr const char* kDesdeReportadosParesMarcados = QUMA_PARES_REPORTADOS(" WHERE x.EstCla = 1")
    QUMA_LUGARES_REPORTADOS "TblRedes AS e, TblReportados AS f, TblRepresentantes AS g ";
// Without TblRedes the aliases shift: reports are e and representatives f. A municipality in two
// networks gives two pairs, which the outer SELECT DISTINCT folds back into one line per report.
constexpr const char* kDesdeReportadosMUU =
    QUMA_PARES_REPORTADOS("") QUMA_LUGARES_REPORTADOS "TblReportados AS e, TblRepresentantes AS f ";
constexpr const char* kDesdeReportadosMUUMarcados =
    QUMA_PARES_REPORTADOS(" WHERE x.EstCla = 1") QUMA_LUGARES_REPORTADOS "TblReportados AS e, TblRepresentantes AS f ";
#undef QUMA_LUGARES_REPORTADOS
#undef QUMA_PARES_REPORTADOS
constexpr const char* kUnionesReportadosLugares =
    "WHERE a.MunCod = b.MunCod AND b.ProCod = c.ProCod AND c.DepCod = d.DepCod AND a.RedCod = e.RedCod ";

// Las piezas de cada alcance, en el orden en que se juntan.
struct PiezasReportados {
    const char* nombre;
    int clase;
    // Can be one less than the SELECT returns: CRU shows 8 and reads a ninth, f.RdoNro, only to
    // sort by it.
    int columnas;
    // Counted from 0: 4 in ES is a.EstNom, the fifth column.
    int columnaCuenta;
    const char* seleccion;
    const char* desde;
    const char* desdeMarcados;  // con la marca de la clasificación dentro; nulo: la marca va aparte
    const char* uniones;
    // Joins by InsCod alone; the InsId condition added in ConsultaReportados keeps out units of
    // another class with the same code.
    const char* unidad;     // une la unidad al reporte y al representante
    const char* reportado;  // el alias de TblReportados
    // Empty in SEDES: a department chosen in the panel does not filter that list.
    std::span<const CondicionLugar> lugares;
    // False where the query has no alias a (CRR, SEDES), since a.EstCla would not resolve there.
    bool clasificacion;
    const char* orden;
    // Builds the Qt lists on each call; titles and widths must be as many as columnas.
    DisenoGrillaMonitoreo (*diseno)();
};

// Order matters, because FiltrarLugar stops at the first place with a code: with a municipality
// and its department both chosen, only b.MunCod = ? is added.
constexpr CondicionLugar kLugaresReportadosES[] = {{Lugar::Establecimiento, "a.EstCod"},
                                                   {Lugar::Municipio, "b.MunCod"},
                                                   {Lugar::Red, "e.RedCod"},
                                                   {Lugar::Departamento, "d.DepCod"}};
constexpr CondicionLugar kLugaresReportadosDepartamento[] = {{Lugar::Departamento, "d.DepCod"}};
// Municipality is not listed, so choosing one has no effect in this scope.
constexpr CondicionLugar kLugaresReportadosMUU[] = {{Lugar::Red, "a.RedCod"}, {Lugar::Departamento, "d.DepCod"}};
constexpr CondicionLugar kLugaresReportadosMUR[] = {{Lugar::Red, "e.RedCod"}, {Lugar::Departamento, "d.DepCod"}};

// The numbers in ORDER BY are SELECT positions, from 1: in CRU, 1, 2, 4, 9 sort by department,
// municipality, network name and f.RdoNro. Inserting a column means renumbering them, along with
// columnas, columnaCuenta and the layout.
const PiezasReportados kPiezasReportados[] = {
    {"ES", 1, 9, 4,
     "SELECT d.DepNom, e.RedNom, b.MunNom, a.EstCod, a.EstNom, f.RdoTip, f.RdoMes, f.RdoFch, " QUMA_REPRESENTANTE(
         "g") " ",
     kDesdeReportadosLugares, nullptr, kUnionesReportadosLugares, "AND a.EstCod = f.InsCod AND f.RepId = g.RepId ", "f",
     kLugaresReportadosES, true, "ORDER BY d.DepNom, e.RedNom, b.MunNom, a.EstNom, f.RdoNro ",
     [] {
         return DisenoGrillaMonitoreo{{"Departamento", "Coordinación de Red", "Municipio", "Código",
                                       "Establecimiento de Salud", "R", "Mes Rep.", "Fecha Rep.", "Responsable"},
                                      {1200, 2200, 2200, 700, 3000, 300, 900, 1000, 3230}};
     }},
    {"CRU", 2, 8, 3,
     "SELECT DISTINCT d.DepNom, b.MunNom, e.RedCod, e.RedNom, f.RdoTip, f.RdoMes, f.RdoFch, " QUMA_REPRESENTANTE(
         "g") ", f.RdoNro ",
     kDesdeReportadosPares, kDesdeReportadosParesMarcados, kUnionesReportadosLugares,
     "AND e.RedCod = f.InsCod AND f.RepId = g.RepId ", "f", kLugaresReportadosDepartamento, true,
     "ORDER BY 1, 2, 4, 9 ",
     [] {
         return DisenoGrillaMonitoreo{{"Departamento", "Municipio", "Código", "Coordinación de Red", "R", "Mes Rep.",
                                       "Fecha Rep.", "Responsable"},
                                      {1200, 3000, 700, 3000, 300, 900, 1000, 4650}};
     }},
    {"MUU", 3, 7, 2,
     "SELECT DISTINCT d.DepNom, b.MunCod, b.MunNom, e.RdoTip, e.RdoMes, e.RdoFch, " QUMA_REPRESENTANTE(
         "f") ", e.RdoNro ",
     kDesdeReportadosMUU, kDesdeReportadosMUUMarcados,
     "WHERE a.MunCod = b.MunCod AND b.ProCod = c.ProCod AND c.DepCod = d.DepCod ",
     "AND b.MunCod = e.InsCod AND e.RepId = f.RepId ", "e", kLugaresReportadosMUU, true, "ORDER BY 1, 3, 8 ",
     [] {
         return DisenoGrillaMonitoreo{{"Departamento", "Código", "Municipio", "R", "Mes Rep.", "Fecha Rep.",
                                       "Responsable"},
                                      {1200, 700, 4000, 300, 900, 1000, 6650}};
     }},
    {"MUR", 4, 8, 3,
     "SELECT DISTINCT d.DepNom, e.RedNom, b.MunCod, b.MunNom, f.RdoTip, f.RdoMes, f.RdoFch, " QUMA_REPRESENTANTE(
         "g") ", f.RdoNro ",
     kDesdeReportadosPares, kDesdeReportadosParesMarcados, kUnionesReportadosLugares,
     "AND b.MunCod = f.InsCod AND f.RepId = g.RepId ", "f", kLugaresReportadosMUR, true, "ORDER BY 1, 2, 4, 9 ",
     [] {
         return DisenoGrillaMonitoreo{{"Departamento", "Coordinación de Red", "Código", "Municipio", "R", "Mes Rep.",
                                       "Fecha Rep.", "Responsable"},
                                      {1200, 3000, 700, 3000, 300, 900, 1000, 4650}};
     }},
    {"CRR", 5, 7, 2, "SELECT d.DepNom, e.RedCod, e.RedNom, f.RdoTip, f.RdoMes, f.RdoFch, " QUMA_REPRESENTANTE("g") " ",
     "FROM TblDepartamentos AS d, TblRedes AS e, TblReportados AS f, TblRepresentantes AS g ", nullptr,
     "WHERE d.DepCod = e.DepCod ", "AND e.RedCod = f.InsCod AND f.RepId = g.RepId ", "f",
     kLugaresReportadosDepartamento, false, "ORDER BY d.DepNom, e.RedNom, f.RdoNro ",
     [] {
         return DisenoGrillaMonitoreo{{"Departamento", "Código", "Coordinación de Red", "R", "Mes Rep.", "Fecha Rep.",
                                       "Responsable"},
                                      {1200, 700, 4000, 300, 900, 1000, 6650}};
     }},
    {"SEDES",
     6,
     6,
     1,
     "SELECT d.DepCod, d.DepNom, f.RdoTip, f.RdoMes, f.RdoFch, " QUMA_REPRESENTANTE("g") " ",
     "FROM TblDepartamentos AS d, TblReportados AS f, TblRepresentantes AS g ",
     nullptr,
     "WHERE d.DepCod = f.InsCod ",
     "AND f.RepId = g.RepId ",
     "f",
     {},
     false,
     "ORDER BY d.DepNom, f.RdoNro ",
     [] {
         // The widths add up to 14750 twips, as in the other scopes except ES (14730).
         return DisenoGrillaMonitoreo{{"Código", "Departamento", "R", "Mes Rep.", "Fecha Rep.", "Responsable"},
                                      {700, 2500, 300, 900, 1000, 9350}};
     }},
};

#undef QUMA_REPRESENTANTE

const PiezasReportados* PiezasDeReportados(const QString& nombre)
{
    for (const PiezasReportados& piezas : kPiezasReportados)
        if (nombre == QLatin1String(piezas.nombre)) return &piezas;
    return nullptr;
}

}  // namespace

QString AlcanceReportados::ClaveReporte() const { return QStringLiteral("MonPun") + QLatin1String(nombre); }

QString AlcanceReportados::Plantilla() const
{
    return QStringLiteral("\\Reportes\\") + ClaveReporte() + QStringLiteral(".zok");
}

DisenoGrillaMonitoreo AlcanceReportados::Diseno() const { return PiezasDeReportados(nombre)->diseno(); }

bool AlcanceDeReportados(int institucion, int monitoreo, AlcanceReportados& alcance)
{
    const bool almacen = institucion == 0;
    // Warehouse entry 1 becomes class 2 (CRU) and entry 5 class 6 (SEDES); for a nonzero
    // institution, monitoreo plays no part.
    const int clase = almacen ? monitoreo + 1 : institucion;
    // El almacén es de las clases 2 a 6; la lista de establecimientos no tiene almacén.
    if (almacen && (monitoreo < 1 || monitoreo > 5)) return false;
    for (const PiezasReportados& piezas : kPiezasReportados) {
        if (piezas.clase != clase) continue;
        alcance = {piezas.nombre, piezas.clase, piezas.columnas, piezas.columnaCuenta, almacen};
        return true;
    }
    // Reached with an institution such as 7; alcance is left untouched.
    return false;
}

SentenciaMonitoreo ConsultaReportados(const AlcanceReportados& alcance, const PanelMonitoreo& panel)
{
    const PiezasReportados& piezas = *PiezasDeReportados(alcance.nombre);
    const std::string reportado = piezas.reportado;
    SentenciaMonitoreo sentencia;
    const bool marcados = piezas.clasificacion && panel.clasificacion;
    sentencia.Agregar(piezas.seleccion);
    sentencia.Agregar(marcados && piezas.desdeMarcados ? piezas.desdeMarcados : piezas.desde);
    sentencia.Agregar(piezas.uniones);
    sentencia.Agregar(piezas.unidad);
    // TipoReportado gives 2 for CRU and 20 for its warehouse. The temporary string lives until the
    // call ends, and Condicion copies its text into sql.
    sentencia.Condicion((reportado + ".InsId").c_str(), alcance.TipoReportado());
    // The alias f is fixed here because it is the one ES gives TblReportados. Another origin text
    // adds no condition.
    if (alcance.clase == 1) {
        if (panel.textoMonitoreo == QString::fromUtf8(kOrigenArchivoConsolidacion))
            sentencia.Agregar("AND f.RdoTip = 1 ");
        else if (panel.textoMonitoreo == QString::fromUtf8(kOrigenRegistroManual))
            sentencia.Agregar("AND f.RdoTip = 0 ");
    }
    FiltrarLugar(sentencia, piezas.lugares, panel);
    // Only ES gets here: its alias a is the whole establishments table, so EstCla can be tested
    // directly.
    if (marcados && !piezas.desdeMarcados) sentencia.Agregar("AND a.EstCla = 1 ");
    // A month of 3 binds 3 to f.RdoNro, or to e.RdoNro in MUU; 0 adds nothing.
    if (panel.mes > 0) sentencia.Condicion((reportado + ".RdoNro").c_str(), panel.mes);
    // Must go last: a condition appended after ORDER BY would break the statement.
    sentencia.Agregar(piezas.orden);
    return sentencia;
}
