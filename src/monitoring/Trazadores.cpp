#include "monitoring/Trazadores.h"

#include "shared/Conexion.h"

#include <QLatin1String>

namespace {

struct VistaTrazador {
    const char* texto;    // el de CboMon
    const char* palabra;  // la de su plantilla
    const char* campos;   // después de las columnas del lugar y del suministro
    bool agrupada;
    bool soloConCosto;  // promedia sólo los lotes con costo mayor que 0
    DisenoGrillaMonitoreo (*diseno)();
};

// El costo es texto con "." decimal: se lee como número, y se muestra como el dinero.
const VistaTrazador kVistasTrazador[] = {
    {"Inventario Físico", "Inv",
     "g.LotNro, g.LotVto, g.LotSdo, costounitario(g.LotCos), moneda(g.LotSdo * CAST(g.LotCos AS REAL)) ", false, false,
     [] {
         return DisenoGrillaMonitoreo{{"Nº de Lote", "Fecha Vto.", "Saldo", "C./Unitario", "C./Total"},
                                      {1200, 1000, 1000, 1000, 1000}};
     }},
    {"Saldo", "Sdo", "Sum(g.LotSdo) ", true, false,
     [] {
         return DisenoGrillaMonitoreo{{"Saldo"}, {1200}};
     }},
    {"Consumo Promedio (12 Meses)", "Con", "Max(g.ConPro) ", true, false,
     [] {
         return DisenoGrillaMonitoreo{{"Consumo"}, {1200}};
     }},
    {"Consumo Último Mes", "Con", "Max(g.ConMes) ", true, false,
     [] {
         return DisenoGrillaMonitoreo{{"Consumo"}, {1200}};
     }},
    {"Saldo/Promedio/Último Mes", "Spu", "Sum(g.LotSdo), Max(g.ConPro), Max(g.ConMes) ", true, false,
     [] {
         return DisenoGrillaMonitoreo{{"Saldo", "Co./Promedio", "Co./Último M."}, {1000, 1200, 1200}};
     }},
    {"Costo Promedio", "Cos", "costounitario(Avg(CAST(g.LotCos AS REAL))) ", true, true,
     [] {
         return DisenoGrillaMonitoreo{{"C./Promedio"}, {1200}};
     }},
    {"Todo", "Tod", "g.LotNro, g.LotVto, costounitario(g.LotCos), g.LotSdo, g.ConPro, g.ConMes ", false, false,
     [] {
         return DisenoGrillaMonitoreo{{"Nº de Lote", "Fecha Vto.", "C./Unitario", "Saldo", "Co./Promedio",
                                       "Co./Último M."},
                                      {1200, 1000, 1000, 1000, 1200, 1200}};
     }},
};

// Las familias. Los municipios y las redes llegan a su lugar por sus establecimientos: una
// subconsulta da cada unidad una sola vez por lugar, así cada lote cuenta una vez por
// mucho que la unidad tenga varios establecimientos (o varios marcados). CROSS JOIN fija
// el orden: las supervisiones, su lugar y después sus lotes, así el lugar se busca una vez
// por supervisión y no una vez por lote. Los grupos empiezan por los códigos de la unidad y
// del suministro: casi todas las comparaciones del agrupamiento terminan en ellos.
struct FamiliaTrazador {
    FamiliaTrazadores familia;
    const char* sufijo;
    const char* lugar;  // las columnas del lugar, antes de las del suministro
    const char* desdeSinClasificacion;
    const char* desdeConClasificacion;
    const char* uniones;
    std::span<const CondicionLugar> lugares;
    const char* agrupar;
    const char* rangos;  // el rango de cada nombre del lugar
    const char* orden;
    const char* ordenAgrupada;  // pocas filas ya agrupadas: por los nombres mismos
    DisenoGrillaMonitoreo (*diseno)();
};

constexpr CondicionLugar kLugaresTrazadorES[] = {{Lugar::Establecimiento, "a.EstCod"},
                                                 {Lugar::Municipio, "b.MunCod"},
                                                 {Lugar::Red, "e.RedCod"},
                                                 {Lugar::Departamento, "d.DepCod"}};
constexpr CondicionLugar kLugaresTrazadorMU[] = {{Lugar::Municipio, "b.MunCod"},
                                                 {Lugar::Red, "e.RedCod"},
                                                 {Lugar::Departamento, "d.DepCod"}};
constexpr CondicionLugar kLugaresTrazadorCR[] = {{Lugar::Red, "e.RedCod"}, {Lugar::Departamento, "d.DepCod"}};

#define QUMA_SUPERVISIONES_TRAZADOR "FROM TblSupervisiones AS f CROSS JOIN "
#define QUMA_MUNICIPIOS_TRAZADOR(condicion)                                                                   \
    QUMA_SUPERVISIONES_TRAZADOR "(SELECT DISTINCT x.MunCod, x.RedCod FROM TblEstablecimientos AS x" condicion \
                                ") AS a, TblMunicipios AS b, "                                                \
                                "TblProvincias AS c, TblDepartamentos AS d, TblRedes AS e "
#define QUMA_REDES_TRAZADOR(condicion)                                                                      \
    QUMA_SUPERVISIONES_TRAZADOR                                                                             \
    "(SELECT DISTINCT x.RedCod, z.DepCod FROM TblEstablecimientos AS x, TblMunicipios AS y, TblProvincias " \
    "AS z WHERE x.MunCod = y.MunCod AND y.ProCod = z.ProCod" condicion                                      \
    ") AS a, TblDepartamentos AS d, "                                                                       \
    "TblRedes AS e "

// Cada nombre del lugar con su rango en qRangosTrazador, comparado en binario: un solo rango
// por nombre. Van antes de los lotes: se buscan una vez por supervisión. Sin nombre, sin
// rango: primero, como antes.
#define QUMA_RANGO_TRAZADOR(alias, campo) \
    "LEFT JOIN qRangosTrazador AS " alias " ON " alias ".Nom = " campo " COLLATE BINARY "
#define QUMA_RANGOS_TRAZADOR QUMA_RANGO_TRAZADOR("r4", "d.DepNom") QUMA_RANGO_TRAZADOR("r5", "e.RedNom")

const FamiliaTrazador kFamiliasTrazador[] = {
    {FamiliaTrazadores::ES, "ES", "d.DepNom, e.RedNom, b.MunNom, a.EstCod, a.EstNom, ",
     QUMA_SUPERVISIONES_TRAZADOR "TblEstablecimientos AS a, TblMunicipios AS b, TblProvincias AS c, "
                                 "TblDepartamentos AS d, TblRedes AS e ",
     nullptr,
     "WHERE a.MunCod = b.MunCod AND b.ProCod = c.ProCod AND c.DepCod = d.DepCod AND a.RedCod = e.RedCod "
     "AND a.EstCod = f.InsCod ",
     kLugaresTrazadorES,
     "GROUP BY a.EstCod, g.SumCod, d.DepNom, e.RedNom, b.MunNom, a.EstNom, h.SelNom, h.SelFof, h.SelCon ",
     QUMA_RANGOS_TRAZADOR QUMA_RANGO_TRAZADOR("r6", "b.MunNom") QUMA_RANGO_TRAZADOR("r7", "a.EstNom"),
     "ORDER BY r1.Nom, r1.Fof, r1.Con, r4.Rango, r5.Rango, r6.Rango, r7.Rango ",
     "ORDER BY h.SelNom, h.SelFof, h.SelCon, d.DepNom, e.RedNom, b.MunNom, a.EstNom ",
     [] {
         return DisenoGrillaMonitoreo{{"Departamento", "Coordinación de Red", "Municipio", "Código",
                                       "Establecimiento de Salud"},
                                      {1200, 2000, 2070, 680, 2300}};
     }},
    {FamiliaTrazadores::MU, "MU", "d.DepNom, e.RedNom, b.MunCod, b.MunNom, ", QUMA_MUNICIPIOS_TRAZADOR(""),
     QUMA_MUNICIPIOS_TRAZADOR(" WHERE x.EstCla = 1"),
     "WHERE a.MunCod = b.MunCod AND b.ProCod = c.ProCod AND c.DepCod = d.DepCod AND a.RedCod = e.RedCod "
     "AND a.MunCod = f.InsCod ",
     kLugaresTrazadorMU, "GROUP BY b.MunCod, g.SumCod, d.DepNom, e.RedNom, b.MunNom, h.SelNom, h.SelFof, h.SelCon ",
     QUMA_RANGOS_TRAZADOR QUMA_RANGO_TRAZADOR("r6", "b.MunNom"),
     "ORDER BY r1.Nom, r1.Fof, r1.Con, r4.Rango, r5.Rango, r6.Rango ",
     "ORDER BY h.SelNom, h.SelFof, h.SelCon, d.DepNom, e.RedNom, b.MunNom ",
     [] {
         return DisenoGrillaMonitoreo{{"Departamento", "Coordinación de Red", "Código", "Municipio"},
                                      {1200, 2000, 680, 2070}};
     }},
    {FamiliaTrazadores::CR, "CR", "d.DepNom, e.RedCod, e.RedNom, ", QUMA_REDES_TRAZADOR(""),
     QUMA_REDES_TRAZADOR(" AND x.EstCla = 1"),
     "WHERE a.DepCod = d.DepCod AND a.RedCod = e.RedCod AND a.RedCod = f.InsCod ", kLugaresTrazadorCR,
     "GROUP BY e.RedCod, g.SumCod, d.DepNom, e.RedNom, h.SelNom, h.SelFof, h.SelCon ", QUMA_RANGOS_TRAZADOR,
     "ORDER BY r1.Nom, r1.Fof, r1.Con, r4.Rango, r5.Rango ",
     "ORDER BY h.SelNom, h.SelFof, h.SelCon, d.DepNom, e.RedNom ",
     [] {
         return DisenoGrillaMonitoreo{{"Departamento", "Código", "Coordinación de Red"}, {1200, 680, 2000}};
     }},
};

#undef QUMA_RANGOS_TRAZADOR
#undef QUMA_RANGO_TRAZADOR
#undef QUMA_REDES_TRAZADOR
#undef QUMA_MUNICIPIOS_TRAZADOR
#undef QUMA_SUPERVISIONES_TRAZADOR

const VistaTrazador* VistaDeTrazador(const QString& texto)
{
    for (const VistaTrazador& vista : kVistasTrazador)
        if (texto == QString::fromUtf8(vista.texto)) return &vista;
    return nullptr;
}

const FamiliaTrazador& FamiliaDeTrazador(FamiliaTrazadores familia)
{
    for (const FamiliaTrazador& f : kFamiliasTrazador)
        if (f.familia == familia) return f;
    return kFamiliasTrazador[0];
}

}  // namespace

QStringList VistasTrazadores()
{
    QStringList textos;
    for (const VistaTrazador& vista : kVistasTrazador) textos << QString::fromUtf8(vista.texto);
    return textos;
}

bool FamiliaDeTrazadores(int institucion, FamiliaTrazadores& familia)
{
    switch (institucion) {
    case 1: familia = FamiliaTrazadores::ES; return true;
    case 3:
    case 4: familia = FamiliaTrazadores::MU; return true;
    case 2:
    case 5: familia = FamiliaTrazadores::CR; return true;
    default: return false;
    }
}

void PrepararOrdenTrazadores()
{
    // El orden por los nombres con la colación "ES" en cada comparación era lo más caro de la
    // lista. Los nombres distintos son pocos: se ordenan aquí una vez con la misma colación y
    // los iguales para ella toman el mismo rango (el del primero), así las filas ordenadas por
    // rangos salen en el mismo orden y con los mismos empates. De los establecimientos, sólo
    // los supervisados.
    ConexionActual().EjecutarGuion(
        "DROP TABLE IF EXISTS temp.qRangosTrazador;"
        "CREATE TEMP TABLE qRangosTrazador (Nom TEXT PRIMARY KEY, Rango INTEGER);"
        "INSERT INTO qRangosTrazador (Nom) SELECT Nom FROM ("
        "SELECT SelNom COLLATE BINARY AS Nom FROM TblSeleccion UNION SELECT SelFof COLLATE BINARY FROM TblSeleccion "
        "UNION SELECT SelCon COLLATE BINARY FROM TblSeleccion UNION SELECT DepNom COLLATE BINARY FROM "
        "TblDepartamentos UNION SELECT RedNom COLLATE BINARY FROM TblRedes UNION SELECT MunNom COLLATE BINARY FROM "
        "TblMunicipios UNION SELECT EstNom COLLATE BINARY FROM TblEstablecimientos WHERE EstCod IN (SELECT InsCod "
        "FROM TblSupervisiones)) WHERE Nom IS NOT NULL ORDER BY Nom COLLATE ES;"
        "CREATE INDEX temp.qRangosTrazadorES ON qRangosTrazador (Nom COLLATE ES);"
        "UPDATE qRangosTrazador SET Rango = (SELECT min(u.rowid) FROM qRangosTrazador AS u "
        "WHERE u.Nom = qRangosTrazador.Nom COLLATE ES);"
        // Los tres rangos de cada suministro, por su fila: una sola búsqueda por lote.
        "DROP TABLE IF EXISTS temp.qRangosSeleccion;"
        "CREATE TEMP TABLE qRangosSeleccion (Fila INTEGER PRIMARY KEY, Nom INTEGER, Fof INTEGER, Con INTEGER);"
        "INSERT INTO qRangosSeleccion SELECT s.rowid, r1.Rango, r2.Rango, r3.Rango FROM TblSeleccion AS s "
        "LEFT JOIN qRangosTrazador AS r1 ON r1.Nom = s.SelNom COLLATE BINARY "
        "LEFT JOIN qRangosTrazador AS r2 ON r2.Nom = s.SelFof COLLATE BINARY "
        "LEFT JOIN qRangosTrazador AS r3 ON r3.Nom = s.SelCon COLLATE BINARY;");
}

bool ArmarTrazadores(FamiliaTrazadores familia, const PanelMonitoreo& panel, ConsultaTrazadores& consulta)
{
    const VistaTrazador* vista = VistaDeTrazador(panel.textoMonitoreo);
    if (!vista) return false;
    if (!vista->agrupada) PrepararOrdenTrazadores();
    const FamiliaTrazador& f = FamiliaDeTrazador(familia);

    consulta.diseno = f.diseno();
    consulta.diseno.titulos << QStringLiteral("Código") << QStringLiteral("Suministro")
                            << QStringLiteral("Forma Farmacéutica") << QStringLiteral("Concentración");
    consulta.diseno.anchos << 680 << 2300 << 1600 << 1400;
    const DisenoGrillaMonitoreo propia = vista->diseno();
    consulta.diseno.titulos << propia.titulos;
    consulta.diseno.anchos << propia.anchos;
    consulta.columnas = int(consulta.diseno.titulos.size());
    consulta.claveReporte = QStringLiteral("MonSum") + QLatin1String(f.sufijo);
    consulta.plantilla =
        QStringLiteral("\\Reportes\\MonSum%1%2.zok").arg(QLatin1String(vista->palabra), QLatin1String(f.sufijo));

    SentenciaMonitoreo& s = consulta.sentencia;
    s = {};
    s.Agregar("SELECT ");
    s.Agregar(f.lugar);
    s.Agregar("g.SumCod, h.SelNom, h.SelFof, h.SelCon, ");
    s.Agregar(vista->campos);
    // La marca de la clasificación va dentro de la subconsulta de las familias que la tienen.
    const bool marcaEnSubconsulta = panel.clasificacion && f.desdeConClasificacion;
    s.Agregar(marcaEnSubconsulta ? f.desdeConClasificacion : f.desdeSinClasificacion);
    // Las vistas agrupadas ordenan pocas filas: los rangos buscados en cada lote costarían más.
    if (!vista->agrupada) s.Agregar(f.rangos);
    s.Agregar("CROSS JOIN TblMonitorear AS g, TblSeleccion AS h ");
    if (!vista->agrupada) s.Agregar("LEFT JOIN qRangosSeleccion AS r1 ON r1.Fila = h.rowid ");
    s.Agregar(f.uniones);
    s.Agregar("AND f.SupId = g.SupId AND g.SumCod = h.SelCod ");
    s.Condicion("f.InsId", panel.institucion);
    FiltrarLugar(s, f.lugares, panel);
    if (!panel.trazador.isEmpty()) s.Condicion("g.SumCod", panel.trazador);
    if (panel.clasificacion && !f.desdeConClasificacion) s.Agregar("AND a.EstCla = 1 ");
    if (panel.trimestre != QLatin1String("Todos")) s.Condicion("f.SupTri", panel.trimestre);
    if (vista->soloConCosto) s.Agregar("AND CAST(g.LotCos AS REAL) > 0 ");
    if (vista->agrupada) s.Agregar(f.agrupar);
    s.Agregar(vista->agrupada ? f.ordenAgrupada : f.orden);
    return true;
}
