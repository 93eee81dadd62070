#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Las unidades extraíbles montadas (memorias USB, disquetes, tarjetas) y el quitado de
// los atributos oculto, de sistema y de sólo lectura de sus archivos y carpetas, dentro
// del programa: en Windows con la interfaz de atributos de archivo; en Linux con las
// órdenes ioctl de los sistemas de archivos FAT. Otros sistemas de archivos no guardan
// esos atributos o el sistema no deja cambiarlos: se dice, nunca se da por hecho.
namespace UnidadesExtraibles {

struct Unidad {
    QString nombre;           // lo que ve el usuario: "D:" en Windows, el punto de montaje en Linux
    QString raiz;             // carpeta raíz de la unidad
    QString sistemaArchivos;  // "vfat", "exfat", "FAT32", "NTFS"...
};

// El sistema sabe buscar unidades extraíbles en esta plataforma.
bool Disponible();

// Las unidades extraíbles montadas, en orden de nombre. En Linux: los dispositivos de
// bloque marcados como extraíbles (/sys/block/*/removable) y sus particiones montadas
// según /proc/mounts; un disco USB que se declara fijo no aparece.
QList<Unidad> Buscar();

// Las pruebas apuntan la búsqueda de Linux a otro /sys/block y otro /proc/mounts;
// textos vacíos vuelven a los del sistema.
void FijarOrigen(const QString& carpetaBloques, const QString& archivoMontajes);

// Lectura de /proc/mounts (separada para probarla): dispositivo, punto de montaje y
// sistema de archivos de cada línea, con los escapes octales ("\040") resueltos.
struct Montaje {
    QString dispositivo;
    QString puntoMontaje;
    QString sistemaArchivos;
};
QList<Montaje> LeerMontajes(const QByteArray& contenido);

struct Resultado {
    enum class Estado {
        Hecho,         // todo lo recorrido quedó sin esos atributos
        SinAtributos,  // el sistema de archivos no tiene atributos que el sistema pueda cambiar
        Fallo,         // la unidad no se pudo leer o algún archivo no se pudo cambiar
    };
    Estado estado = Estado::Hecho;
    int revisados = 0;     // archivos y carpetas recorridos
    int habilitados = 0;   // los que tenían alguno de los atributos y ya no
    QStringList fallidos;  // "ruta: motivo" de cada uno que no se pudo leer o cambiar
};

// Recorre la unidad (sin la raíz, sin seguir enlaces ni entrar en otros sistemas de
// archivos montados dentro) y quita los atributos oculto, de sistema y de sólo lectura.
// avance recibe cuántos lleva recorridos, de vez en cuando.
Resultado HabilitarArchivosOcultos(const QString& raiz, const std::function<void(int)>& avance = {});

}  // namespace UnidadesExtraibles
