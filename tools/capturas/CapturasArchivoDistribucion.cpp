// Captura de una entrada del almacén leída de un archivo de distribución: la cabecera que trae
// el archivo, las líneas atadas a la selección local y en azul las que valorizan su costo.

#include "Capturas.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Programa.h"
#include "shared/ValoresCompartidos.h"
#include "shell/FrmMdi.h"
#include "shell/FrmOtrPrg.h"
#include "warehouse/ArchivoDistribucion.h"
#include "warehouse/widgets/FrmAlmEnt.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTimer>

namespace {

// El diálogo de abrir devuelve siempre el archivo preparado.
class ArchivoPreparado : public ArchivosQt {
public:
    explicit ArchivoPreparado(QString ruta) : ruta_(std::move(ruta)) {}
    QString ElegirArchivoAbrir(const QString&, const QString&, const QString&) override { return ruta_; }

private:
    QString ruta_;
};

// La distribución que manda el almacén que abastece: tres suministros esenciales de la
// selección (uno a un costo mayor que el valorado) y uno que aquí no existe.
QString CrearArchivo(const QString& codigo)
{
    DatosDistribucion datos;
    datos.cabecera = {.documento = 312,
                      .fuente = 1,
                      .programa = 0,
                      .fecha = QDate(2026, 2, 6),
                      .codigo = codigo,
                      .observacion = QStringLiteral("ENVIO DEL ALMACEN DEPARTAMENTAL")};
    // The limit of 3 matches the three entries of lotes and cantidades below, which the loop reads
    // with i and no bounds check. Raising it means lengthening both arrays.
    Consulta consulta(ConexionActual(),
                      "SELECT SelCod, SelTip, SelNom, SelFof, SelCon, SelCos FROM TblSeleccion "
                      "WHERE SelTip BETWEEN 1 AND 3 ORDER BY SelId LIMIT 3");
    const char* const lotes[] = {"DA-4471", "DA-4502", "DA-4519"};
    const int cantidades[] = {600, 250, 1200};
    int i = 0;
    while (consulta.Siguiente()) {
        // El primero llega más caro que su costo valorado.
        const double costo = consulta.Texto(5).toDouble() + (i == 0 ? 0.15 : 0.0);
        // An unreadable cost converts to 0. With a stored cost of 0.40 the first line carries
        // 0.55, while a second or third line whose cost is 0 falls back to 0.50. Expiry years
        // follow i: 2027, 2028 and 2029.
        datos.lineas.push_back({.codigo = consulta.Texto(0),
                                .lote = QString::fromLatin1(lotes[i]),
                                .generico = QStringLiteral("SI"),
                                .nacional = i == 1 ? QStringLiteral("SI") : QStringLiteral("NO"),
                                .vencimiento = QDate(2027 + i, 8, 31),
                                .cantidad = cantidades[i],
                                .costo = QString::number(costo > 0 ? costo : 0.5, 'f', 2),
                                .clase = consulta.Entero(1),
                                .nombre = consulta.Texto(2),
                                .forma = consulta.Texto(3),
                                .concentracion = consulta.Texto(4)});
        ++i;
    }
    // Added outside the loop, so it comes last and is written even when the selection returns no
    // rows.
    datos.lineas.push_back({.codigo = QStringLiteral("M9999"),
                            .lote = QStringLiteral("DA-4600"),
                            .generico = QStringLiteral("NO"),
                            .nacional = QStringLiteral("NO"),
                            .vencimiento = QDate(2027, 12, 31),
                            .cantidad = 50,
                            .costo = QStringLiteral("4.10"),
                            .clase = 1,
                            .nombre = QStringLiteral("SUMINISTRO QUE NO ESTA EN LA SELECCION"),
                            .forma = QStringLiteral("AMPOLLA"),
                            .concentracion = QStringLiteral("1 ml")});
    const QString ruta = QDir(CarpetaPrograma()).filePath(QStringLiteral("captura-distribucion.dis"));
    // Clears what an interrupted run may have left. Removing a file that does not exist just
    // returns false, which is ignored.
    QFile::remove(ruta);
    // An empty path is the failure signal: the caller tests it before pressing anything in the
    // window.
    return EscribirArchivoDistribucion(ruta, datos) ? ruta : QString();
}

void CapturarEntradaDesdeArchivo(const EntornoCaptura& e)
{
    AbrirBaseDatos();
    const int gestion = GestionActual;
    // The year agrees with the header date, 6 February 2026, and with the moment fixed on the next
    // line, four days later. The previous year is kept in gestion and put back at the end.
    GestionActual = 2026;
    FijarAhora(QDateTime(QDate(2026, 2, 10), QTime(11, 40)));
    CargarDatosAdministrativos();
    const QString ruta = CrearArchivo(CodigoInstitucion);
    EtapaActual = 11;
    e.principal->AplicarPerfilMenu();
    ArchivoPreparado archivos(ruta);
    // Only the file service is replaced; messages, progress and desktop stay those of the
    // environment. Since archivos is a local, RestablecerServicios has to run before this function
    // returns.
    Servicios::Instalar(&e.mensajes, &e.progreso, &archivos, &e.escritorio);
    auto* ventana = qobject_cast<FrmAlmEnt*>(AbrirVentana(e.principal, "AlmEnt"));
    if (ventana && !ruta.isEmpty()) {
        // Armed before the click because the menu that "&Nuevo" opens holds that call until it
        // closes. The timer fires inside the menu's own event loop, and with no popup on screen it
        // does nothing.
        QTimer::singleShot(0, [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            for (QAction* accion : menu->actions())
                if (accion->text() == QStringLiteral("Archivo de Distribución")) accion->trigger();
            // Triggering an action from code does not close its menu, so it is closed here to let
            // the pending click return.
            menu->close();
        });
        Pulsar(ventana, "CmdNuevo");
        Procesar();
        e.capturas.Guardar(e.principal, "FrmAlmEnt-archivo-distribucion");
        Pulsar(ventana, "CmdCancelar");
        Pulsar(ventana, "CmdCancelar");
        Procesar();
    }
    // From here on the cleanup runs whether or not the window opened or the distribution file
    // could be written.
    e.RestablecerServicios();
    QFile::remove(ruta);
    FijarAhora({});
    GestionActual = gestion;
    e.principal->AplicarPerfilMenu();
}

const RegistroCaptura capturaArchivo(86, "ArchivoDistribucion", CapturarEntradaDesdeArchivo);

}  // namespace
