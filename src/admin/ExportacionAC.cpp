/*
 * Answers what a month's consolidation holds (report states, counts, row labels) and writes the
 * consolidation file itself, a copy of the whole database in use. The month queries filter by
 * GestionActual, so that global has to hold the wanted year beforehand. The export settles the
 * destination first and asks its questions before the long work starts. The copy is then written
 * under a temporary name, stripped of passwords, closed, checked and flushed, and only after that
 * does it take the chosen name. The shared connection moves during this: it is closed on the
 * source, then opened on the copy, so the order of the steps matters.
 */
#include "admin/ExportacionAC.h"

#include "database/Respaldos.h"
#include "shared/BackUp.h"
#include "shared/BaseDatos.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Consultas.h"
#include "shared/DatosIngreso.h"
#include "shared/Fechas.h"
#include "shared/Mensajes.h"
#include "shared/Programa.h"
#include "shared/ReportesOrden.h"
#include "shared/Servicios.h"
#include "shared/Temporales.h"
#include "shared/ValoresConexion.h"
#include "shared/ValoresIngreso.h"

#include <QDir>
#include <QFileInfo>

#include <climits>

namespace {

// Las clases de suministro de cada clave: SelTip entre los dos valores.
struct ClaseSuministro {
    const char* clave;
    // Both ends are inclusive because they feed a BETWEEN. The open-ended ranges overlap the
    // narrow ones: a line with SelTip 2 counts in "SumEse" (up to 3) and also in "InsEse" (2 to
    // 2).
    int desde;
    int hasta;
};
// The order is part of the contract: IndicadoresMes uses the position here as the grid row, and
// RotulosIndicadores lists its first eight labels in the same order.
constexpr ClaseSuministro kClases[] = {
    {"SumEse", INT_MIN, 3}, {"SumNoe", 4, INT_MAX}, {"MedEse", 1, 1}, {"MedNoe", 4, 4},
    {"InsEse", 2, 2},       {"InsNoe", 5, 5},       {"ReaEse", 3, 3}, {"ReaNoe", 6, 6},
};

// Las tablas que el nivel superior lee del archivo: sin ellas no es un AC.
const QStringList kTablasAC = {
    QStringLiteral("TblPuntos"),   QStringLiteral("TblAdministrativos"),
    QStringLiteral("TblGestion"),  QStringLiteral("TblIMMCs"),
    QStringLiteral("TblIMMC"),     QStringLiteral("TblRAACs"),
    QStringLiteral("TblCPTCs"),    QStringLiteral("TblSupervisiones"),
    QStringLiteral("TblUsuarios"),
};

QString Ruta(const QString& ruta) { return QDir::toNativeSeparators(ruta); }

// La copia ya escrita: la fecha y hora de la exportación y las contraseñas vacías. Lo
// borrado se sobrescribe, para que no quede nada de ellas en el archivo.
void PrepararCopia(const QString& copia)
{
    // From here ConexionActual() is the copy, so the stamp and the deletions below land in the
    // exported file and the live database keeps its passwords.
    AbrirBaseDatosArchivo(copia);
    // Has to run before the UPDATE and the DROP: the setting belongs to this connection and only
    // affects content deleted after it.
    ConexionActual().Ejecutar("PRAGMA secure_delete = ON");
    GuardarUltimoIngreso();
    ConexionActual().Ejecutar("UPDATE TblUsuarios SET UsuPsw = ''");
    // Las cuentas de una importación pendiente son sólo de esta instalación.
    ConexionActual().Ejecutar("DROP TABLE IF EXISTS TblConsolidacionCnt");
    // Closed before CopiaCompleta reopens the file read-only and before it is renamed.
    CerrarBaseDatos(copia);
}

// Lo que el nivel superior necesita del mes está en la copia y nada de las contraseñas.
bool CopiaCompleta(const QString& copia, int mes)
{
    if (!ComprobarArchivoBaseDatos(copia, kTablasAC)) return false;
    try {
        auto bd = BaseDatos::Abrir(copia, Configuracion::ClaveBaseDatos(), BaseDatos::Modo::SoloLectura);
        // Looks for the IMMC header of the month in the current year. A month without one makes
        // the whole export end as Fallido, even if the copy itself is sound.
        const bool conIMMC = bd->Valor(
                                   "SELECT count(*) FROM TblIMMCs AS a, TblGestion AS b WHERE a.GesId = b.GesId "
                                   "AND a.IMMCNro = ? AND b.GesNro = ?",
                                   {mes, GestionActual})
                                 .toInt() > 0;
        // ifnull makes a NULL password count as empty, so only a non-empty text fails the check.
        const bool sinClaves =
            bd->Valor("SELECT count(*) FROM TblUsuarios WHERE ifnull(UsuPsw, '') <> ''").toInt() == 0;
        return conIMMC && sinClaves;
    } catch (const ErrorBaseDatos&) {
        // A copy that cannot be opened or queried is treated like an incomplete one; the caller
        // shows the message.
        return false;
    }
}

// The text states that no file was written, so it may only be called before PonerEnLugar has
// succeeded.
void AvisarFallo(const QString& destino, const QString& motivo)
{
    MostrarError(QStringLiteral("No se pudo exportar el archivo de consolidación (AC).\n(%1).\n%2\nNo se escribió "
                                "ningún archivo.")
                     .arg(Ruta(destino), motivo));
}

}  // namespace

EstadosExportacion EstadosMes(int mes)
{
    EstadosExportacion estados;
    estados.imm = QString::fromUtf8(ExisteIMMC(mes) ? kEstadoGenerado : kEstadoFalta);
    estados.rep = QString::fromUtf8(ExisteRAAC(mes) ? kEstadoGenerado : kEstadoFalta);
    // Only months divisible by 3 close a quarter: month 9 asks for CPTC number 3, while month 8
    // gets "No necesita".
    if (mes % 3 == 0) estados.cpt = QString::fromUtf8(ExisteCPTC(mes / 3) ? kEstadoGenerado : kEstadoFalta);
    else estados.cpt = QString::fromUtf8(kEstadoNoNecesita);
    return estados;
}

int ContarSuministrosIMMC(const QString& clave, int mes)
{
    static const char* const kSql =
        "SELECT count(*) AS Nro FROM TblSeleccion AS a, TblIMMC AS b, TblIMMCs AS c, TblGestion AS d "
        "WHERE a.SelId = b.SelId AND b.IMMCId = c.IMMCId AND c.GesId = d.GesId "
        "AND a.SelTip BETWEEN ? AND ? AND c.IMMCNro = ? AND d.GesNro = ?";
    // The 64-bit extremes stay in place when no key matches, so the BETWEEN then lets through
    // every line whose SelTip is not NULL.
    qint64 desde = LLONG_MIN;
    qint64 hasta = LLONG_MAX;
    for (const ClaseSuministro& clase : kClases)
        if (clave == QLatin1String(clase.clave)) {
            desde = clase.desde;
            hasta = clase.hasta;
        }
    return ConsultarNro(kSql, {desde, hasta, mes, GestionActual});
}

int ContarPrestacionesRAAC(int mes)
{
    return ConsultarNro(
        "SELECT count(*) AS Nro FROM TblPrestacion AS a, TblRAAC AS b, TblRAACs AS c, TblGestion AS d "
        "WHERE a.PreId = b.PreId AND b.RAACId = c.RAACId AND c.GesId = d.GesId "
        "AND c.RAACNro = ? AND d.GesNro = ?",
        {mes, GestionActual});
}

int ContarReportadosIMM(int mes)
{
    // Adds up the count stored in each report instead of counting rows: two reports with 3 and 5
    // give 8. With no reports, SUM still returns one row, holding NULL.
    return ConsultarNro("SELECT Sum(a.IMMCon) AS Nro FROM TblIMMs AS a WHERE a.IMMNro = ? AND a.IMMGes = ?",
                        {mes, GestionActual});
}

int ContarReportadosRAA(int mes)
{
    return ConsultarNro("SELECT Sum(a.RAACon) AS Nro FROM TblRAAs AS a WHERE a.RAANro = ? AND a.RAAGes = ?",
                        {mes, GestionActual});
}

int ContarReportadosIFV(int mes)
{
    return ConsultarNro("SELECT Sum(a.IFVCon) AS Nro FROM TblIFVs AS a WHERE a.IFVNro = ? AND a.IFVGes = ?",
                        {mes, GestionActual});
}

int ConsolidadosIMMC(int mes)
{
    // Reads the figure stored in the consolidation header; it is not recounted from the reports
    // received.
    return ConsultarNro(
        "SELECT a.IMMCCon AS Nro FROM TblIMMCs AS a, TblGestion AS b WHERE a.GesId = b.GesId "
        "AND a.IMMCNro = ? AND b.GesNro = ? LIMIT 1",
        {mes, GestionActual});
}

int ConsolidadosRAAC(int mes)
{
    return ConsultarNro(
        "SELECT a.RAACCon AS Nro FROM TblRAACs AS a, TblGestion AS b WHERE a.GesId = b.GesId "
        "AND a.RAACNro = ? AND b.GesNro = ? LIMIT 1",
        {mes, GestionActual});
}

int ConsolidadosIFVC(int mes)
{
    return ConsultarNro(
        "SELECT a.IfvCon AS Nro FROM TblIFVCs AS a, TblGestion AS b WHERE a.GesId = b.GesId "
        "AND a.IfvNro = ? AND b.GesNro = ? LIMIT 1",
        {mes, GestionActual});
}

std::array<int, kFilasIndicadores> IndicadoresMes(int mes)
{
    std::array<int, kFilasIndicadores> respuestas{};
    // Rows 0 to 7 come straight from kClases; the fixed positions after them must keep matching
    // RotulosIndicadores.
    for (int i = 0; i < 8; ++i) respuestas[i] = ContarSuministrosIMMC(QLatin1String(kClases[i].clave), mes);
    respuestas[8] = ContarPrestacionesRAAC(mes);
    respuestas[9] = ContarReportadosIMM(mes);
    respuestas[10] = ContarReportadosRAA(mes);
    respuestas[11] = ContarReportadosIFV(mes);
    respuestas[12] = ConsolidadosIMMC(mes);
    respuestas[13] = ConsolidadosRAAC(mes);
    respuestas[14] = ConsolidadosIFVC(mes);
    return respuestas;
}

QStringList RotulosIndicadores()
{
    return {
        QStringLiteral("Número de Suministros esenciales para reportar"),
        QStringLiteral("Número de Suministros NO esenciales para reportar"),
        QStringLiteral("Número de Medicamentos esenciales para reportar"),
        QStringLiteral("Número de Medicamentos NO esenciales para reportar"),
        QStringLiteral("Número de Insumos esenciales para reportar"),
        QStringLiteral("Número de Insumos NO esenciales para reportar"),
        QStringLiteral("Número de Reactivos esenciales para reportar"),
        QStringLiteral("Número de Reactivos NO esenciales para reportar"),
        QStringLiteral("Número de Prestaciones ") + NombreFuenteS + QStringLiteral(" para reportar"),
        QStringLiteral("Información Importada (AC) / Registrada (RM) (IMM)"),
        QStringLiteral("Información Importada (AC) / Registrada (RM) (RAA)"),
        QStringLiteral("Información Importada (AC) / Registrada (RM) (IFV)"),
        QStringLiteral("Puntos de Información Consolidados (IMMC)"),
        QStringLiteral("Puntos de Información Consolidados (RAAC)"),
        QStringLiteral("Puntos de Información Consolidados (IFVC)"),
    };
}

bool CodigoRegistradoEnRedes(int nivel, const QString& codigo)
{
    // Tabla y campo salen de esta lista fija; el código va enlazado.
    switch (nivel) {
    case 1:
    case 4: return ExisteRegistro("SELECT a.RedCod FROM TblRedes AS a WHERE a.RedCod = ?", {codigo}, true);
    case 2:
    case 3: return ExisteRegistro("SELECT a.MunCod FROM TblMunicipios AS a WHERE a.MunCod = ?", {codigo}, true);
    case 5: return ExisteRegistro("SELECT a.DepCod FROM TblDepartamentos AS a WHERE a.DepCod = ?", {codigo}, true);
    // True here means that there is no table to check against, not that the code was found.
    default: return true;
    }
}

QString NombreArchivoConsolidacion(int mes)
{
    static const char* const kSufijos[] = {"_CRU-", "_MUU-", "_MUR-", "_CRR-", "_SEDES-", "_SNS-"};
    // Keeps the index into kSufijos between 0 and 5; level 5, for example, takes index 4,
    // "_SEDES-". Outside that range the proposal is just the last-use date, such as 05_03_2024.
    if (NivelConsolidacion < 1 || NivelConsolidacion > 6)
        return FechaUltimoIngreso.toString(QStringLiteral("dd_MM_yyyy"));
    return LimpiarNombreArchivo(QString::number(GestionActual) + '-' + NombreMes(mes) +
                                QLatin1String(kSufijos[NivelConsolidacion - 1]) + CodigoInstitucion);
}

ResultadoExportacionAC ExportarArchivoConsolidacion(int mes, const std::function<void()>& alEmpezar)
{
    QString destino = Servicios::Archivos().ElegirArchivoGuardar(QString::fromUtf8(kTituloExportacionAC),
                                                                 QString::fromUtf8(kFiltroExportacionAC),
                                                                 NombreArchivoConsolidacion(mes));
    if (destino.isEmpty()) return ResultadoExportacionAC::Cancelado;
    // El nivel superior sólo ve los archivos "*.con".
    if (QFileInfo(destino).suffix().compare(QLatin1String("con"), Qt::CaseInsensitive) != 0)
        destino += QStringLiteral(".con");
    // Made absolute after the extension is added, so the checks below see the final name:
    // "marzo.txt" has already become "marzo.txt.con".
    destino = QFileInfo(destino).absoluteFilePath();

    AbrirBaseDatos();
    const QString origen = ConexionActual().Ruta();
    // Comes before the replace question, so the user is never offered to overwrite one of the
    // system's own databases.
    if (EsBasePropia(destino, origen)) {
        MostrarAdvertencia(QStringLiteral("El archivo de consolidación (AC) no puede reemplazar una base de datos del "
                                          "Sistema QUMA.\n(%1).\nElija otro nombre o carpeta.")
                               .arg(QFileInfo(destino).fileName()));
        return ResultadoExportacionAC::Fallido;
    }
    if (QFileInfo::exists(destino) &&
        !Preguntar(QStringLiteral("Exite un archivo de consolidación (AC) con el mismo nombre.\n(") +
                       QFileInfo(destino).fileName() + QStringLiteral(").\n¿Desea remplazar el archivo existente?"),
                   "Exc"))
        return ResultadoExportacionAC::NoReemplazado;

    // Calling an empty std::function would throw, and the default argument is empty.
    if (alEmpezar) alEmpezar();
    ProgresoEnCurso progreso(QStringLiteral("Exportando..."), 4);
    // La fecha de uso de la base en curso, como en todo ingreso; una gestión cerrada no se toca.
    CargarDatosAdministrativos();
    if (!GestionCerradaAbierta) GuardarUltimoIngreso();
    progreso.Avanzar();

    // Until Soltar is called this object owns the working file, which covers every early return
    // below.
    ArchivoTemporal copia(RutaTemporal(destino));
    try {
        // The source path was saved in origen earlier, because the shared connection is released
        // before the engine opens that file for copying.
        CerrarBaseDatos();
        auto bd = BaseDatos::Abrir(origen, Configuracion::ClaveBaseDatos(), BaseDatos::Modo::CopiaAdjunta);
        ExportarBaseDatos(*bd, copia.Ruta());
        // Releases the source before PrepararCopia opens the copy as the current connection.
        bd.reset();
        progreso.Avanzar();
        PrepararCopia(copia.Ruta());
    } catch (const ErrorBaseDatos& error) {
        // The error may come from PrepararCopia with the copy still open, so the connection is
        // closed before the working file is discarded.
        CerrarBaseDatos();
        AvisarFallo(destino, error.EsBloqueo() ? MensajeBaseOcupada() : error.Mensaje());
        return ResultadoExportacionAC::Fallido;
    }
    progreso.Avanzar();
    // The flush comes before the rename, so the final name is not given to data still waiting to
    // reach the disk.
    if (!CopiaCompleta(copia.Ruta(), mes) || !LlevarArchivoADisco(copia.Ruta())) {
        AvisarFallo(destino, QStringLiteral("La copia escrita no se pudo comprobar."));
        return ResultadoExportacionAC::Fallido;
    }
    if (!PonerEnLugar(copia.Ruta(), destino)) return ResultadoExportacionAC::Fallido;
    // The file now lives under its final name, so the temporary's owner must let go of it.
    copia.Soltar();
    progreso.Avanzar();
    return ResultadoExportacionAC::Exportado;
}
