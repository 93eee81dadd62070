// El instalador de las bases de datos: quma_instalar <carpeta del programa>
// Escribe en la carpeta las bases de datos con que se entrega el programa, si faltan.

#include "database/Instalar.h"
#include "shared/BaseDatos.h"
#include "shared/Errores.h"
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
    if (argc != 2) {
        std::fprintf(stderr, "Uso: quma_instalar <carpeta del programa>\n");
        return 2;
    }
    const QString carpeta = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(carpeta)) {
        std::fprintf(stderr, "No se pudo crear la carpeta %s\n", argv[1]);
        return 1;
    }
    // quma.ini, si está al lado del programa, da la clave y la cuenta del primer ingreso.
    FijarCarpetaPrograma(carpeta);
    try {
        for (const QString& archivo : InstalarBasesDatos())
            std::printf("Escrito %s\n", qPrintable(QDir(carpeta).filePath(archivo)));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "No se pudo escribir la base de datos: %s\n", error.what());
        return 1;
    } catch (const GuardadoConFallaDisco& falla) {
        // El archivo quedó con su nombre, pero el disco informó un error: no es un éxito.
        std::fprintf(stderr, "%s\n", qPrintable(MensajeGuardadoConFallaDisco(falla)));
        return 1;
    }
    return 0;
}
