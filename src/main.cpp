#include "shell/Main.h"
#include "export/widgets/ExportarGrilla.h"
#include "platform/widgets/ColocacionVentanas.h"
#include "platform/widgets/ServiciosQt.h"
#include "shared/ProveedorCifrado.h"
#include "shell/FrmOtrPrg.h"

#include "shell/AplicacionQuma.h"

int main(int argc, char* argv[])
{
    // Antes de abrir cualquier base y de cualquier otro hilo. Sin el cifrado propio o sin la
    // capa de archivos propia el programa lee y escribe los mismos archivos, más despacio: queda
    // en el registro y el usuario sigue.
    if (!IniciarMotor())
        qWarning("El motor de base de datos arrancó sin el cifrado propio o sin la capa de archivos propia.");
    AplicacionQuma aplicacion(argc, argv);
    aplicacion.setApplicationName(QStringLiteral("QUMA"));
    // El programa termina sólo por sus propios caminos (Servicios::TerminarPrograma):
    // cerrar la ventana de ingreso para mostrar la principal no lo termina.
    aplicacion.setQuitOnLastWindowClosed(false);
    FijarIdiomaCastellano();
    CargarTraduccionesQt();  // los botones y diálogos de Qt en castellano
    InstalarColocacionVentanas();

    MensajesQt mensajes;
    ProgresoVentana progreso;
    ArchivosQt archivos;
    EscritorioQt escritorio;
    Servicios::Instalar(&mensajes, &progreso, &archivos, &escritorio);
    InstalarExportacionGrillas();  // F5 en las grillas

    Main();
    return aplicacion.exec();
}
