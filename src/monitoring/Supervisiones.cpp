#include "monitoring/Supervisiones.h"

#include "shared/BaseDatos.h"

#include <QStringList>

#include <array>

namespace {

// Un lugar del panel que filtra: la pieza lleva su "?" para el código.
struct FiltroSupervision {
    Lugar lugar;
    const char* pieza;
};

// Lo que distingue a cada alcance. Los municipios y las redes llegan a su lugar por sus
// establecimientos: una subconsulta DISTINCT da cada unidad una vez por lugar, así cada
// respuesta guardada sale una vez (por municipio en CRU, por red en MUR). Las supervisiones
// van primero (CROSS JOIN fija el orden): son pocas frente a los establecimientos. Las
// respuestas van después del lugar: así el lugar se busca una vez por supervisión y no
// una vez por respuesta.
struct DatosAlcanceSupervision {
    const char* nombre;                        // "ES" ... "SEDES", "Ind"
    const char* lugar;                         // las columnas antes de las de la pregunta
    const char* desde;                         // hasta la unión con TblSupervisiones (alias f)
    std::array<FiltroSupervision, 3> filtros;  // el primero con código filtra
    int cantidadFiltros;
    const char* clasificacion;  // la marca de la clasificación; nullptr: no la lee
    bool clasificacionSoloDatosTecnicos;
    bool ordenErrorSinPtaOrd;  // el porcentaje de error no lleva PtaOrd al final
    const char* orden;         // después de PtaOrd
};

// Una respuesta tecleada (número 1001, dato técnico 2001, porcentaje 3001) no necesita su
// fila en TblRespuestas: la lista de actualización puede no traerla. Una opción elegida
// sin su fila no sale.
constexpr const char* kUnionRespuestasSupervision =
    "CROSS JOIN TblSupervision AS g ON f.SupId = g.SupId "
    "JOIN TblPreguntas AS h ON g.PtaCod = h.PtaCod "
    "LEFT JOIN TblRespuestas AS i ON g.RtaId = i.RtaId ";
constexpr const char* kRespuestaConocidaSupervision = "AND (i.RtaId IS NOT NULL OR g.RtaId IN (1001, 2001, 3001)) ";

constexpr const char* kGeografiaSupervision =
    "JOIN TblMunicipios AS b ON a.MunCod = b.MunCod "
    "JOIN TblProvincias AS c ON b.ProCod = c.ProCod "
    "JOIN TblDepartamentos AS d ON c.DepCod = d.DepCod ";

const DatosAlcanceSupervision kAlcancesSupervision[] = {
    {"ES",
     "d.DepNom, e.RedNom, b.MunNom, a.EstCod, a.EstNom, ",
     "FROM TblSupervisiones AS f CROSS JOIN TblEstablecimientos AS a ON a.EstCod = f.InsCod "
     "{geo}JOIN TblRedes AS e ON a.RedCod = e.RedCod ",
     {{{Lugar::Municipio, "AND b.MunCod = ? "},
       {Lugar::Red, "AND e.RedCod = ? "},
       {Lugar::Departamento, "AND d.DepCod = ? "}}},
     3,
     "AND a.EstCla = 1 ",
     false,
     true,
     "8, 1, 3, 5"},
    {"CRU",
     "d.DepNom, b.MunNom, e.RedCod, e.RedNom, ",
     "FROM TblSupervisiones AS f CROSS JOIN (SELECT DISTINCT RedCod, MunCod FROM TblEstablecimientos) AS a "
     "ON a.RedCod = f.InsCod {geo}JOIN TblRedes AS e ON a.RedCod = e.RedCod ",
     {{{Lugar::Departamento, "AND d.DepCod = ? "}}},
     1,
     nullptr,
     false,
     false,
     "7, 1, 2, 4"},
    {"MUU",
     "d.DepNom, b.MunCod, b.MunNom, ",
     "FROM TblSupervisiones AS f CROSS JOIN (SELECT DISTINCT MunCod FROM TblEstablecimientos) AS a "
     "ON a.MunCod = f.InsCod {geo}",
     {{{Lugar::Red, "AND b.MunCod IN (SELECT MunCod FROM TblEstablecimientos WHERE RedCod = ?) "},
       {Lugar::Departamento, "AND d.DepCod = ? "}}},
     2,
     "AND b.MunCod IN (SELECT MunCod FROM TblEstablecimientos WHERE EstCla = 1) ",
     true,
     false,
     "6, 1, 3"},
    {"MUR",
     "d.DepNom, e.RedNom, b.MunCod, b.MunNom, ",
     "FROM TblSupervisiones AS f CROSS JOIN (SELECT DISTINCT MunCod, RedCod FROM TblEstablecimientos) AS a "
     "ON a.MunCod = f.InsCod {geo}JOIN TblRedes AS e ON a.RedCod = e.RedCod ",
     {{{Lugar::Red, "AND e.RedCod = ? "}, {Lugar::Departamento, "AND d.DepCod = ? "}}},
     2,
     nullptr,
     false,
     false,
     "7, 1, 2, 4"},
    {"CRR",
     "d.DepNom, e.RedCod, e.RedNom, ",
     "FROM TblRedes AS e JOIN TblDepartamentos AS d ON e.DepCod = d.DepCod "
     "JOIN TblSupervisiones AS f ON e.RedCod = f.InsCod ",
     {{{Lugar::Departamento, "AND d.DepCod = ? "}}},
     1,
     nullptr,
     false,
     true,
     "6, 1, 3"},
    {"SEDES",
     "d.DepCod, d.DepNom, ",
     "FROM TblDepartamentos AS d JOIN TblSupervisiones AS f ON d.DepCod = f.InsCod ",
     {},
     0,
     nullptr,
     false,
     true,
     "5, 1"},
    // La unidad se elige por su clase y su código: los códigos se repiten entre clases.
    {"Ind", "", "FROM TblSupervisiones AS f ", {}, 0, nullptr, false, true, "3"},
};

struct DatosVistaSupervision {
    VistaSupervision vista;
    const char* texto;      // el de CboMon
    const char* condicion;  // las preguntas de la vista
    const char* respuesta;  // la columna de la respuesta
    // Tras el orden del alcance: las respuestas escritas antes que las elegidas; nullptr sin él.
    const char* desempate;
};

// La logística lee lo escrito (número entero) y lo elegido entre opciones, que se muestra
// por su texto, en una sola pasada por las respuestas.
const DatosVistaSupervision kVistasSupervision[] = {
    {VistaSupervision::PorcentajeError, "Porcentaje de Error", "AND h.RtaTip = 3 ", "g.RtaSup", nullptr},
    {VistaSupervision::Logistica, "Supervicion Logística", "AND h.PtaTip = 1 AND (h.RtaTip = 1 OR h.RtaTip > 3) ",
     "CASE WHEN h.RtaTip = 1 THEN g.RtaSup ELSE i.RtaOpc END", "CASE WHEN h.RtaTip = 1 THEN 0 ELSE 1 END"},
    {VistaSupervision::Indicadores, "Indicadores", "AND h.PtaTip = 2 ", "g.RtaSup", nullptr},
    {VistaSupervision::DatosTecnicos, "Datos Técnicos", "AND h.PtaTip = 3 ", "g.RtaSup", nullptr},
};

const DatosAlcanceSupervision& DatosDeAlcance(AlcanceSupervision alcance)
{
    return kAlcancesSupervision[static_cast<size_t>(alcance)];
}

const DatosVistaSupervision& DatosDeVista(VistaSupervision vista)
{
    for (const DatosVistaSupervision& datos : kVistasSupervision)
        if (datos.vista == vista) return datos;
    return kVistasSupervision[0];
}

bool LlevaPtaOrd(VistaSupervision vista, AlcanceSupervision alcance)
{
    return vista != VistaSupervision::PorcentajeError || !DatosDeAlcance(alcance).ordenErrorSinPtaOrd;
}

void AgregarConsultaSupervision(SentenciaMonitoreo& sentencia, VistaSupervision vista, AlcanceSupervision alcance,
                                const PanelMonitoreo& panel)
{
    const DatosAlcanceSupervision& datos = DatosDeAlcance(alcance);
    const DatosVistaSupervision& propia = DatosDeVista(vista);
    sentencia.Agregar("SELECT ");
    sentencia.Agregar(datos.lugar);
    sentencia.Agregar("g.PtaCod, ifnull(h.PtaNom, ''), f.SupNro || 'ºT', ifnull(");
    sentencia.Agregar(propia.respuesta);
    sentencia.Agregar(", '')");
    if (LlevaPtaOrd(vista, alcance)) sentencia.Agregar(", h.PtaOrd");
    sentencia.Agregar(" ");
    std::string desde = datos.desde;
    if (const auto geo = desde.find("{geo}"); geo != std::string::npos) desde.replace(geo, 5, kGeografiaSupervision);
    sentencia.sql += desde;
    sentencia.Agregar(kUnionRespuestasSupervision);
    sentencia.Agregar("WHERE f.InsId = ? ");
    if (alcance == AlcanceSupervision::Institucion) {
        sentencia.valores << panel.institucion;
        sentencia.Condicion("f.InsCod", panel.Codigo(LugarDeUnidad(panel.institucion)));
    } else {
        sentencia.valores << static_cast<int>(alcance) + 1;
    }
    sentencia.Agregar(kRespuestaConocidaSupervision);
    sentencia.Agregar(propia.condicion);
    // Las preguntas de la vista se eligen una vez: las respuestas de las otras vistas (las
    // más) se descartan sin buscar su pregunta en TblPreguntas.
    sentencia.Agregar("AND g.PtaCod IN (SELECT h.PtaCod FROM TblPreguntas AS h WHERE 1 ");
    sentencia.Agregar(propia.condicion);
    sentencia.Agregar(") ");
    for (int i = 0; i < datos.cantidadFiltros; ++i) {
        const QString& codigo = panel.Codigo(datos.filtros[size_t(i)].lugar);
        if (codigo.isEmpty()) continue;
        sentencia.Agregar(datos.filtros[size_t(i)].pieza);
        sentencia.valores << codigo;
        break;
    }
    if (!panel.pregunta.isNull()) sentencia.Condicion("h.PtaId", panel.pregunta);
    if (datos.clasificacion && panel.clasificacion &&
        (!datos.clasificacionSoloDatosTecnicos || vista == VistaSupervision::DatosTecnicos))
        sentencia.Agregar(datos.clasificacion);
    if (panel.trimestre != QLatin1String("Todos")) sentencia.Condicion("f.SupTri", panel.trimestre);
}

}  // namespace

bool VistaDeSupervision(const QString& textoMonitoreo, VistaSupervision& vista)
{
    for (const DatosVistaSupervision& datos : kVistasSupervision) {
        if (textoMonitoreo == QString::fromUtf8(datos.texto)) {
            vista = datos.vista;
            return true;
        }
    }
    return false;
}

bool AlcanceDeSupervision(int institucion, bool unaUnidad, AlcanceSupervision& alcance)
{
    if (institucion < 1 || institucion > 6) return false;
    alcance = unaUnidad ? AlcanceSupervision::Institucion : static_cast<AlcanceSupervision>(institucion - 1);
    return true;
}

Lugar LugarDeUnidad(int institucion)
{
    switch (institucion) {
    case 1: return Lugar::Establecimiento;
    case 2:
    case 5: return Lugar::Red;
    case 3:
    case 4: return Lugar::Municipio;
    default: return Lugar::Departamento;
    }
}

DisenoGrillaMonitoreo DisenoSupervision(VistaSupervision vista, AlcanceSupervision alcance)
{
    // Por alcance: las columnas del lugar con sus anchos, el ancho del nombre de la unidad en
    // los datos técnicos (0: el mismo) y, para el porcentaje de error, los anchos del lugar y
    // de "Suministro".
    struct DisenoAlcance {
        QStringList lugar;
        QList<int> anchos;
        int columnaUnidad;  // la del nombre tras el código; -1 sin ella
        int anchoIndicadores;
        QList<int> anchosError;
        int anchoSuministro;
    };
    static const DisenoAlcance kDisenos[] = {
        {{"Departamento", "Coordinación de Red", "Municipio", "Código", "Establecimiento de Salud"},
         {1200, 2000, 2070, 680, 2300},
         -1,
         0,
         {1200, 2000, 2070, 680, 2300},
         1000},
        {{"Departamento", "Municipio", "Código", "Coordinación de Red"},
         {1200, 2300, 680, 4070},
         3,
         4000,
         {1200, 2300, 680, 4070},
         1000},
        {{"Departamento", "Código", "Municipio"}, {1200, 680, 4000}, 2, 0, {1200, 680, 6300}, 1000},
        {{"Departamento", "Coordinación de Red", "Código", "Municipio"},
         {1200, 2000, 680, 4000},
         3,
         0,
         {1200, 2000, 680, 4300},
         1000},
        {{"Departamento", "Código", "Coordinación de Red"}, {1200, 680, 4000}, 2, 0, {1200, 680, 6300}, 1000},
        {{"Código", "Departamento"}, {680, 1200}, -1, 0, {680, 1200}, 1000},
        {{}, {}, -1, 0, {}, 9200},
    };
    const DisenoAlcance& d = kDisenos[static_cast<size_t>(alcance)];
    const bool unidad = alcance == AlcanceSupervision::Institucion;
    DisenoGrillaMonitoreo diseno;
    diseno.titulos = d.lugar;
    if (vista == VistaSupervision::PorcentajeError) {
        diseno.anchos = d.anchosError;
        diseno.titulos << "Código"
                       << "Suministro"
                       << "Tri."
                       << "(%) de Error";
        diseno.anchos << 680 << d.anchoSuministro << 400 << 1000;
        return diseno;
    }
    diseno.anchos = d.anchos;
    const bool tecnicos = vista == VistaSupervision::DatosTecnicos;
    if (vista == VistaSupervision::Indicadores && d.anchoIndicadores)
        diseno.anchos[d.columnaUnidad] = d.anchoIndicadores;
    if (tecnicos && d.columnaUnidad >= 0) diseno.anchos[d.columnaUnidad] = 2300;
    diseno.titulos << "Código"
                   << "Pregunta"
                   << "Tri."
                   << "Respuesta";
    diseno.anchos << 680 << (tecnicos ? (unidad ? 5750 : 3000) : 7800) << 400
                  << (tecnicos ? (unidad ? 4500 : 4300) : 2450);
    return diseno;
}

SentenciaMonitoreo ConsultaSupervision(VistaSupervision vista, AlcanceSupervision alcance, const PanelMonitoreo& panel)
{
    SentenciaMonitoreo sentencia;
    AgregarConsultaSupervision(sentencia, vista, alcance, panel);
    // Lo que no se selecciona ordena por su expresión.
    const int columnas = int(DisenoSupervision(vista, alcance).titulos.size());
    sentencia.Agregar("ORDER BY ");
    sentencia.sql += LlevaPtaOrd(vista, alcance) ? std::to_string(columnas + 1) : std::string("h.PtaOrd");
    sentencia.Agregar(", ");
    sentencia.Agregar(DatosDeAlcance(alcance).orden);
    if (const char* desempate = DatosDeVista(vista).desempate) {
        sentencia.Agregar(", ");
        sentencia.Agregar(desempate);
    }
    // Los trimestres de una unidad, en el orden en que se guardaron (de un año al otro).
    if (alcance == AlcanceSupervision::Institucion) sentencia.Agregar(", f.SupId");
    sentencia.Agregar(" ");
    return sentencia;
}

QString LineaSupervisor(BaseDatos& bd, int institucion, const QString& codigo)
{
    // La persona aunque falten su departamento, su cargo o su profesión: queda vacío.
    static const char* const kSqlSupervisorMonitoreo =
        "SELECT b.RepNom, b.RepApe, b.RepApm, b.RepIde, c.DepSgs, e.PrfNom, d.CarNom, b.RepCel "
        "FROM TblSupervisiones AS a JOIN TblRepresentantes AS b ON a.RepId = b.RepId "
        "LEFT JOIN TblDepartamentos AS c ON b.DepCod = c.DepCod "
        "LEFT JOIN TblCargos AS d ON b.CarId = d.CarId "
        "LEFT JOIN TblProfesiones AS e ON b.PrfId = e.PrfId "
        "WHERE a.InsId = ? AND a.InsCod = ? ORDER BY a.SupId DESC LIMIT 1";
    Consulta fila(bd, kSqlSupervisorMonitoreo, {institucion, codigo});
    if (!fila.Siguiente()) return QStringLiteral("0");
    const auto unidos = [&](std::initializer_list<int> campos) {
        QStringList partes;
        for (int campo : campos) {
            const QString parte = fila.Texto(campo).simplified();
            if (!parte.isEmpty()) partes << parte;
        }
        return partes.join(QLatin1Char(' '));
    };
    return QStringList{unidos({0, 1, 2}), unidos({3, 4}), unidos({5}), unidos({6}), unidos({7})}.join(
        QStringLiteral(", "));
}

QString ClaveReporteSupervision(AlcanceSupervision alcance)
{
    if (alcance == AlcanceSupervision::Institucion) return QStringLiteral("MonSupInd");
    return QStringLiteral("MonSupAgr") + QString::fromLatin1(DatosDeAlcance(alcance).nombre);
}

QString PlantillaSupervision(AlcanceSupervision alcance)
{
    return QStringLiteral("\\Reportes\\") + ClaveReporteSupervision(alcance) + QStringLiteral(".zok");
}

int FilaInicialSupervision(AlcanceSupervision alcance) { return alcance == AlcanceSupervision::Institucion ? 14 : 12; }
