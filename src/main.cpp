#include "platform/widgets/ServiciosQt.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    aplicacion.setApplicationName(QStringLiteral("QUMA"));

    MensajesQt mensajes;
    ProgresoQt progreso;
    ArchivosQt archivos;
    EscritorioQt escritorio;
    Servicios::Instalar(&mensajes, &progreso, &archivos, &escritorio);

    if (!EjecutarOperacion([] { AbrirBaseDatos(); })) return 1;

    QMainWindow ventana;
    ventana.setWindowTitle(QStringLiteral("QUMA"));
    ventana.resize(1024, 700);
    ventana.show();
    return aplicacion.exec();
}
