#include "reference/TiposActualizacion.h"

#include "shared/ValoresCompartidos.h"

namespace {

// El aviso de las dos clases de prestaciones.
constexpr const char* kAvisoPrestaciones =
    "Todas las prestaciones que se actualicen en esta ventana  podrán ser consolidadas de forma automática en el "
    "Sistema (QUMA y KITUVA) del nivel superior, por  ser parte de la Lista de Prestaciones generada por el Sistema "
    "(PELAMOR).";
constexpr const char* kSinArchivoPrestaciones =
    "Busque el archivo de actualización (*.act) para actualizar la lista de prestaciones.";
constexpr const char* kSinDatosPrestaciones = "El archivo de actualización no contiene prestaciones para actualizar.";
constexpr const char* kPreguntaPrestaciones = "¿Desea actualizar prestaciones con este archivo?";

// Hasta estas fechas los archivos no traían el nivel de atención.
constexpr int kUmbralNivel = 20120101;
constexpr int kUmbralNivelInsumos = 20120901;

const LecturaActualizacion kPrestaciones{"TblPrestaciones", 1,
                                         {"PreCod", "PreTip", "FinId", "PrgId", "PreNom", "PreCos", "PreSts",
                                          "PreSbs", "GruCod", "TipCod", "NivCod"},
                                         kUmbralNivel};
const LecturaActualizacion kRelPreMed{"TblRelPreMed", 4, {"PreCod", "MedCod", "FinId", "PrgId"}};
const LecturaActualizacion kRelPreIns{"TblRelPreIns", 5, {"PreCod", "InsCod", "FinId", "PrgId"}};

std::vector<TipoActualizacion> ArmarTipos()
{
    return {
        {"AdmActPar", "Parámetros", "Imagenes/AdmActPar.jpg",
         "Todos los parámetros que se actualicen en esta ventana  podrán ser consolidados en el Sistema (QUMA) del "
         "nievel superior, por  ser parte de los Parámetros generados por el Sistema (PELAMOR).",
         "TblActualizaciones As a", "a.ActId", 60, 6, "Parámetros.",
         "Busque el archivo de actualización (*.act) para actualizar parámetros.",
         "El archivo de actualización no contiene parámetros para actualizar.",
         "¿Desea actualizar parámetros con este archivo?",
         {7, 3, 4, 4, 2, 2, 3, 6},
         {{"TblMovimientos", 1, {"MvsId", "MvsTip", "MvsSgs", "ClaNro", "MvsCla", "NomNro", "MvsNom"}},
          {"TblFinanciamiento", 2, {"FinId", "FinNom", "FinSgs"}},
          {"TblProgramas", 3, {"PrgId", "PrgNom", "PrgSgs", "PrgTip"}},
          // La tercera columna recibe, al aplicar, la fecha local de cada lista.
          {"TblActualizaciones", 4, {"ActId", "ActNom", "", "ActAct"}},
          {"TblCargos", 5, {"CarId", "CarNom"}},
          {"TblProfesiones", 6, {"ProId", "ProNom"}},
          {"TblNiveles", 7, {"NivCod", "NivNom", "NivSgs"}},
          {"TblProveedores", 8, {"ProId", "ProNom", "ProDir", "ProTel", "ProFax", "ProCor"}, 0, true}},
         1, false, false},
        {"AdmActMed", "Medicamentos Esenciales", "Imagenes/AdmActMed.jpg",
         "Todos los medicamentos que se actualicen en esta ventana  podrán ser consolidados de forma automática en el "
         "Sistema (QUMA) del nivel superior, por  ser parte de la Lista de Medicamentos Esenciales generada por el "
         "Sistema (PELAMOR).",
         "TblMedicamentos As a", "a.MedCod", 1, 1, "Medicamentos Esenciales.",
         "Busque el archivo de actualización (*.act) de medicamentos esenciales.",
         "El archivo de actualización no contiene medicamentos esenciales para actualizar.",
         "¿Desea actualizar medicamentos esenciales con este archivo?",
         {6},
         {{"TblMedicamentos", 1, {"MedCod", "MedNom", "MedFof", "MedCon", "MedCos", "NivCod"}, kUmbralNivel}},
         1, true, false},
        {"AdmActIns", "Insumos Esenciales", "Imagenes/AdmActIns.jpg",
         "Todos los insumos que se actualicen en esta ventana  podrán ser consolidados de forma automática en el "
         "Sistema (QUMA) del nivel superior, por  ser parte de la Lista de Insumos Esenciales generada por el Sistema "
         "(PELAMOR).",
         "TblInsumos As a", "a.InsCod", 2, 2, "Insumos Esenciales.",
         "Busque el archivo de actualización (*.act) para actualizar la lista de insumos esenciales.",
         "El archivo de actualización no contiene insumos esenciales para actualizar.",
         "¿Desea actualizar insumos esenciales con este archivo?",
         {6},
         {{"TblInsumos", 1, {"InsCod", "InsNom", "InsFof", "InsCon", "InsCos", "NivCod"}, kUmbralNivelInsumos}},
         1, true, false},
        {"AdmActRea", "Reactivos Esenciales", "Imagenes/AdmActRea.jpg",
         "Todos los reactivos que se actualicen en esta ventana  podrán ser consolidados de forma automática en el "
         "Sistema (QUMA) del nivel superior, por  ser parte de la Lista de Reactivos Esenciales generada por el "
         "Sistema (PELAMOR).",
         "TblReactivos As a", "a.ReaCod", 3, 3, "Reactivos Esenciales.",
         "Busque el archivo de actualización (*.act) para actualizar la lista de reactivos esenciales.",
         "El archivo de actualización no contiene reactivos esenciales para actualizar.",
         "¿Desea actualizar reactivos esenciales con este archivo?",
         {6},
         {{"TblReactivos", 1, {"ReaCod", "ReaNom", "ReaFof", "ReaCon", "ReaCos", "NivCod"}, kUmbralNivel}},
         1, true, false},
        {"AdmActPre", "Prestaciones ", "Imagenes/AdmActPre.jpg", kAvisoPrestaciones,
         "TblPrestaciones As a", "a.PreCod", 40, 4, "Prestaciones.", kSinArchivoPrestaciones, kSinDatosPrestaciones,
         kPreguntaPrestaciones,
         {11, 3, 3, 4, 4},
         {kPrestaciones,
          {"TblGrupos", 2, {"GruCod", "GruNom", "GruSgs"}},
          {"TblTipos", 3, {"TipCod", "TipNom", "TipSgs"}},
          kRelPreMed,
          kRelPreIns},
         1, true, false},
        {"AdmActPrp", "Prestaciones ", "Imagenes/AdmActPrp.jpg", kAvisoPrestaciones,
         "TblPrestaciones As a", "a.PreCod", 0, 0, "Prestaciones.", kSinArchivoPrestaciones, kSinDatosPrestaciones,
         kPreguntaPrestaciones,
         {11, 3, 3, 4, 4},
         {kPrestaciones, kRelPreMed, kRelPreIns},
         1, false, true},
        {"AdmActDia", "Diagnósticos", "Imagenes/AdmActDia.jpg",
         "Todos los diagnósticos que se actualicen en esta ventana  podrán ser consolidadas de forma automática en el "
         "Sistema (QUMA) del nivel superior, por  ser parte de la Lista de Prestaciones generada por el Sistema "
         "(PELAMOR).",
         "TblDiagnosticos As a", "a.DiaCod", 9, 9, "Diagnósticos.",
         "Busque el archivo de actualización (*.act) para actualizar la lista de diagnósticos.",
         "El archivo de actualización no contiene diagnósticos para actualizar.",
         "¿Desea actualizar diagnósticos con este archivo?",
         {2},
         {{"TblDiagnosticos", 1, {"DiaCod", "DiaNom"}}},
         1, true, false},
        {"AdmActRed", "Redes de Salud", "Imagenes/AdmActRed.jpg",
         "Todos las Redes de Salud que se actualicen en esta ventana corresponden a la información oficial del Sistema "
         "Nacional de Información en Salud y Vigilancia Epidemiológica (SNIS-VE).",
         "TblEstablecimientos As a", "a.EstCod", 70, 7, "Redes de Salud.",
         "Busque el archivo de actualización (*.act) para actualizar redes de salud.",
         "El archivo de actualización no contiene redes de salud para actualizar.",
         "¿Desea actualizar redes de salud con este archivo?",
         {7, 3, 3, 3, 3},
         {{"TblEstablecimientos", 1, {"EstCod", "MunCod", "RedCod", "EstNom", "EstAre", "EstNiv", "EstTip"}},
          {"TblMunicipios", 2, {"MunCod", "ProCod", "MunNom"}},
          {"TblProvincias", 3, {"ProCod", "DepCod", "ProNom"}},
          {"TblDepartamentos", 5, {"DepCod", "DepNom", "DepSgs"}},
          {"TblRedes", 4, {"RedCod", "DepCod", "RedNom"}}},
         4, true, false},
        {"AdmActEqu", "Equivalencias", "Imagenes/AdmActEqu.jpg",
         "Todas las Equicalencias que se actualicen en esta ventana corresponden a la información oficial de la Unidad "
         "de Medicamentos y Técnologia en Salud (UNIMED).",
         "TblEquivalencias As a", "a.MedCod", 8, 8, "Equivalencias.",
         "Busque el archivo de actualización (*.act) para actualizar equivalencias.",
         "El archivo de actualización no contiene equivalencias para actualizar.",
         "¿Desea actualizar equivalencias con este archivo?",
         {4},
         {{"TblEquivalencias", 1, {"MedCod", "EquEmp", "EquReg", "EquNom"}}},
         1, true, false},
        {"AdmActSup", "Supervisión Automática", "Imagenes/AdmActSup.jpg",
         "Todas las preguntas de supervisión automática que se actualicen en esta ventana corresponden a la "
         "información oficial de la Unidad de Medicamentos y Técnologia en Salud (UNIMED).",
         "TblPreguntas As a", "a.PtaCod", 10, 10, "Supervisión Automática.",
         "Busque el archivo de actualización (*.act) para actualizar supervisión automática.",
         "El archivo de actualización no contiene supervisión automática para actualizar.",
         "¿Desea actualizar supervisión automática con este archivo?",
         {7, 3, 3, 2, 3},
         {{"TblPreguntas", 1, {"PtaId", "PtaCod", "PtaTip", "PtaOrd", "PtaNom", "InsId", "RtaTip"}},
          {"TblRespuestas", 2, {"RtaId", "RtaTip", "RtaOpc"}},
          {"TblMonitoreos", 3, {"MonId", "MonTip", "MonNom"}},
          {"TblMonitoreo", 4, {"MonId", "MonCod"}},
          {"TblInstituciones", 5, {"InsId", "InsNom", "InsSgs"}}},
         1, true, false},
    };
}

// Las prestaciones de la fuente 1 y las de un programa llevan el nombre de su fuente.
QString NombreLista(const TipoActualizacion& tipo, const QString& siglaPrograma)
{
    const QString codigo = QString::fromLatin1(tipo.codigo);
    if (codigo == QLatin1String("AdmActPre")) return QString::fromUtf8(tipo.titulo) + NombreFuenteS;
    if (codigo == QLatin1String("AdmActPrp")) {
        QString nombre = QString::fromUtf8(tipo.titulo) + NombreFuenteP;
        if (!siglaPrograma.isEmpty()) nombre += QStringLiteral(" (") + siglaPrograma + QStringLiteral(")");
        return nombre;
    }
    return QString::fromUtf8(tipo.titulo);
}

}  // namespace

const std::vector<TipoActualizacion>& TiposActualizacionReferencia()
{
    static const std::vector<TipoActualizacion> tipos = ArmarTipos();
    return tipos;
}

const TipoActualizacion* BuscarTipoActualizacion(const QString& codigo)
{
    for (const TipoActualizacion& tipo : TiposActualizacionReferencia())
        if (codigo == QLatin1String(tipo.codigo)) return &tipo;
    return nullptr;
}

QString TituloActualizacion(const TipoActualizacion& tipo, const QString& siglaPrograma)
{
    return QStringLiteral("Administración > Actualizaciones > ") + NombreLista(tipo, siglaPrograma);
}

QString ImagenActualizacion(const TipoActualizacion& tipo)
{
    if (QLatin1String(tipo.codigo) == QLatin1String("AdmActPre")) {
        if (NombreFuenteS == QStringLiteral("Ley Nº 475")) return QStringLiteral("Imagenes/AdmActPreL475.jpg");
        if (NombreFuenteS == QStringLiteral("SUS")) return QStringLiteral("Imagenes/AdmActPreSUS.jpg");
    }
    return QString::fromLatin1(tipo.imagen);
}

QString TituloDialogoActualizacion(const TipoActualizacion& tipo, const QString& siglaPrograma)
{
    // El diálogo de un programa lleva la sigla entre paréntesis aunque todavía no haya una.
    QString lista = NombreLista(tipo, QString());
    if (tipo.programa) lista += QStringLiteral(" (") + siglaPrograma + QStringLiteral(")");
    return QStringLiteral("Abrir Archivo de Actualización (") + lista + QStringLiteral(")");
}
