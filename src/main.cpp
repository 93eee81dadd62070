#include "export/Exportar.h"
#include "platform/widgets/ServiciosQt.h"
#include "shell/FrmOtrPrg.h"
#include "shell/Main.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    aplicacion.setApplicationName(QStringLiteral("QUMA"));
    // El programa termina sólo por sus propios caminos (Servicios::TerminarPrograma):
    // cerrar la ventana de ingreso para mostrar la principal no lo termina.
    aplicacion.setQuitOnLastWindowClosed(false);
    CargarTraduccionesQt();  // los botones y diálogos de Qt en castellano

    MensajesQt mensajes;
    ProgresoVentana progreso;
    ArchivosQt archivos;
    EscritorioQt escritorio;
    Servicios::Instalar(&mensajes, &progreso, &archivos, &escritorio);
    InstalarExportacionGrillas();  // F5 en las grillas

    Main();
    return aplicacion.exec();
}
