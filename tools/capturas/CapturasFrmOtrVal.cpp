// Capturas de la elección del archivo de consolidación: un archivo rechazado en la ventana
// de importación y las vistas de la ventana de aprobación.

#include "Capturas.h"

#include "database/ArchivosBaseDatos.h"
#include "points/ArchivoConsolidacion.h"
#include "points/widgets/FrmOtrVal.h"
#include "points/widgets/FrmQumPunImp.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Fechas.h"
#include "shared/Programa.h"
#include "shared/ValoresCompartidos.h"
#include "shell/FrmMdi.h"
#include "shell/FrmOtrPrg.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

namespace {

// El diálogo de abrir devuelve siempre el mismo archivo.
class ArchivoElegido : public ArchivosQt {
public:
    explicit ArchivoElegido(QString ruta) : ruta_(std::move(ruta)) {}
    // The three arguments are ignored, so no dialog opens; the rest of the service is inherited
    // unchanged.
    QString ElegirArchivoAbrir(const QString&, const QString&, const QString&) override { return ruta_; }

private:
    QString ruta_;
};

// Un municipio que envía la gestión hasta junio: cuatro puntos con sus IMM, CPT y
// supervisiones, y uno activo que no reportó.
QString CrearArchivo(int gestion)
{
    const QString ruta = QDir(CarpetaPrograma()).filePath(QStringLiteral("captura-municipio.con"));
    // Clears a file left by an interrupted run, so the inserts with fixed ids start from a new
    // one. If there is none, remove just returns false.
    QFile::remove(ruta);
    auto bd = CrearArchivoConsolidacion(ruta, OrigenConsolidacion::Quma);
    bd->Ejecutar("INSERT INTO TblAdministrativos (AdmCod, AdmNiv, AdmUlt, AdmHra) VALUES ('030120', 2, ?, '08:00:00')",
                 {FechaIso(Hoy())});
    bd->Ejecutar("INSERT INTO TblGestion (GesId, GesNro) VALUES (1, ?)", {gestion});
    // Five points, but the loops below stop at 4: point 5 is the one that did not report.
    const char* const puntos[][4] = {
        {"1", "030101", "C.S.", "VILLA ADELA"}, {"2", "030102", "C.S.", "SENKATA"},
        {"3", "030103", "P.S.", "RIO SECO"},    {"4", "030104", "Hosp.", "CORAZON DE JESUS"},
        {"5", "030105", "P.S.", "BELLA VISTA"},
    };
    for (const auto& p : puntos)
        bd->Ejecutar(
            "INSERT INTO TblPuntos (PunId, PunCod, PunCla, PunNom, PunEnv, PunAct) "
            "VALUES (?, ?, ?, ?, 'Archivo de Consolidación', 1)",
            {QString::fromLatin1(p[0]).toInt(), p[1], p[2], p[3]});
    bd->Ejecutar("INSERT INTO TblSeleccion (SelId, SelTip, SelCod) VALUES (1, 1, 'M1'), (2, 2, 'I1'), (3, 4, 'X1')");
    int imm = 0;
    // Point 3 stops at month 6 - 2 = 4 and the others reach 6, which makes 6 + 6 + 4 + 6 = 22
    // IMMs. The counter runs on across points, so point 3 has ids 13 to 16.
    for (int punto = 1; punto <= 4; ++punto)
        for (int mes = 1; mes <= 6 - (punto == 3 ? 2 : 0); ++mes) {
            ++imm;
            bd->Ejecutar("INSERT INTO TblIMMs (IMMId, PunId, IMMNro, IMMGes, IMMCon) VALUES (?, ?, ?, ?, ?)",
                         {imm, punto, mes, gestion, punto == 4 ? 3 : 1});
            // The number of supplies varies with the id: IMM 1 gets 2, IMM 2 gets 3 and IMM 3 gets
            // 1. It never passes 3, the supplies inserted above.
            for (int sel = 1; sel <= 1 + (imm % 3); ++sel)
                bd->Ejecutar("INSERT INTO TblIMM (IMMId, SelId) VALUES (?, ?)", {imm, sel});
        }
    // The id joins point and quarter, so quarter 2 of point 4 is 42. Point 3 has only the first
    // quarter, in line with its four months.
    for (int punto = 1; punto <= 4; ++punto)
        for (int trimestre = 1; trimestre <= (punto == 3 ? 1 : 2); ++trimestre)
            bd->Ejecutar("INSERT INTO TblCPTs (CPTId, PunId, CPTNro, CPTGes) VALUES (?, ?, ?, ?)",
                         {punto * 10 + trimestre, punto, trimestre, gestion});
    bd->Ejecutar(
        "INSERT INTO TblSupervisiones (SupId, PunId, InsCod, SupNro, SupTri, SupGes) VALUES "
        "(1, 1, '030101', 2, 'Segundo', ?), (2, 2, '030102', 2, 'Segundo', ?), (3, 4, '030104', 1, 'Primer', ?)",
        {gestion, gestion, gestion});
    return ruta;
}

void CapturarAprobacion(const EntornoCaptura& e)
{
    const int gestion = Hoy().year();
    // The program and the file must speak of the same year, so both take the current one.
    GestionActual = gestion;
    const QString ruta = CrearArchivo(gestion);

    // Un archivo de otro punto: la ventana lo rechaza y deja "..." listo para otro.
    AbrirBaseDatos();
    BaseDatos& local = ConexionActual();
    // The level is kept because the capture changes it in the database; it is written back after
    // the rejection.
    const int nivel = local.Valor("SELECT AdmNiv FROM TblAdministrativos").toInt();
    local.Ejecutar("UPDATE TblAdministrativos SET AdmNiv = 4");
    local.Ejecutar(
        "INSERT INTO TblPuntos (PunId, PunTip, PunCod, PunNom, PunMax, PunMin, PunCla, PunNiv, PunTno, "
        "PunEnv, PunSts, PunAct) VALUES (96, 0, '030199', 'EL ALTO', '4', '2', 'Red', 'Primer Nivel', "
        "'Red de Salud', 'Archivo de Consolidación', 0, 1)");
    CerrarBaseDatos();
    if (auto* ventana = qobject_cast<FrmQumPunImp*>(AbrirVentana(e.principal, "QumPunImp"))) {
        // This point has code 030199, while the file was written with 030120. That mismatch is
        // what gets the file rejected.
        ventana->CargarPunto(96, "030199", "Red EL ALTO", "Red de Salud");
        ArchivoElegido archivos(ruta);
        // The service receives the address of a local object, so the usual services must be
        // restored before this block ends.
        Servicios::Instalar(&e.mensajes, &e.progreso, &archivos, &e.escritorio);
        Pulsar(ventana, "CmdArchivo");
        e.RestablecerServicios();
        Procesar();
        e.capturas.Guardar(e.principal, "FrmQumPunImp-rechazado");
        Cerrar(e.principal, ventana);
    }
    AbrirBaseDatos();
    // The connection is asked for again, since the reference taken above belongs to the database
    // that was closed.
    ConexionActual().Ejecutar("UPDATE TblAdministrativos SET AdmNiv = ?", {nivel});
    ConexionActual().Ejecutar("DELETE FROM TblPuntos WHERE PunId = 96");
    CerrarBaseDatos();

    // Las vistas de junio: cada "&Aprobar" (la consola responde Sí) pasa a la siguiente.
    ArchivoConsolidacion archivo;
    // If the file cannot be prepared, the views are skipped, but it is still discarded and deleted
    // below.
    if (archivo.Preparar(ruta)) {
        // June is the last month in the file, and it is set before the window is built.
        MesSeleccionado = 6;
        FrmOtrVal ventana(archivo);
        ventana.show();
        Procesar();
        e.capturas.Guardar(&ventana, "FrmOtrVal-imm");
        Pulsar(&ventana, "CmdAprobar");
        Procesar();
        e.capturas.Guardar(&ventana, "FrmOtrVal-puntos");
        // Two presses in a row: the view between the points and the CPT is passed without a
        // picture.
        Pulsar(&ventana, "CmdAprobar");
        Pulsar(&ventana, "CmdAprobar");
        Procesar();
        e.capturas.Guardar(&ventana, "FrmOtrVal-cpt");
    }
    // The prepared file is let go before it is deleted from disk.
    archivo.Descartar();
    QFile::remove(ruta);
}

// The function takes the whole environment, as it also needs the services, so no lambda is used.
const RegistroCaptura capturaAprobacion(62, "AprobacionArchivo", CapturarAprobacion);

}  // namespace
