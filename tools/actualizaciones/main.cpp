// Las actualizaciones de muestra:
//     quma_actualizaciones <carpeta de datos> <carpeta del programa>
// Arma, con los CSV de la carpeta de datos, los archivos de actualización que lista su
// "actualizaciones.csv" y los deja en "Actualizaciones/" dentro de la carpeta del
// programa, con la clave de las bases de datos (la de quma.ini si está allí).

#include "reference/ArchivoActualizacion.h"
#include "shared/Programa.h"
#include "shared/ProveedorCifrado.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <exception>

int main(int argc, char* argv[])
{
    IniciarMotor();  // como el programa: antes de abrir cualquier base y de cualquier otro hilo
    QCoreApplication aplicacion(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "Uso: quma_actualizaciones <carpeta de datos> <carpeta del programa>\n");
        return 2;
    }
    const QString datos = QString::fromLocal8Bit(argv[1]);
    const QString programa = QString::fromLocal8Bit(argv[2]);
    FijarCarpetaPrograma(programa);
    try {
        for (const QString& ruta : EscribirActualizacionesMuestra(datos, QDir(programa).filePath("Actualizaciones")))
            std::printf("Escrito %s\n", qPrintable(ruta));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "No se pudieron armar las actualizaciones: %s\n", error.what());
        return 1;
    }
    return 0;
}
