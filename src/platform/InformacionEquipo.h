#pragma once

#include <QString>

// Lo que el sistema operativo dice de la computadora, leído con Qt y con los archivos
// del propio sistema (el registro en Windows, /proc en Linux, sysctl en macOS).
// Un dato que no se puede leer da texto vacío o 0, nunca un error.
namespace InformacionEquipo {

QString NombreEquipo();
// Se puede leer la información de esta computadora.
bool Disponible();
bool EsWindows();
// El número de versión de Windows tal como lo guarda el registro ("5.1", "6.3");
// vacío fuera de Windows.
QString VersionWindows();
// Nombre del producto del sistema operativo. En Windows, familiaNT elige la clave del
// registro de donde se lee.
QString NombreProducto(bool familiaNT);
QString NombreProcesador();
int VelocidadProcesadorMHz();  // 0 si no se sabe
qint64 MemoriaTotalBytes();    // 0 si no se sabe

// Lectura del texto de /proc/cpuinfo y /proc/meminfo (separadas para probarlas).
QString ProcesadorDeCpuinfo(const QString& contenido);
int MHzDeCpuinfo(const QString& contenido);
qint64 MemoriaDeMeminfo(const QString& contenido);

}  // namespace InformacionEquipo
