#pragma once

#include <QString>

// Los archivos de trabajo del programa: copias a medio hacer que toman su nombre sólo
// cuando están completas. Todos terminan en ".quma-tmp", y los que quedan fuera de la
// carpeta del programa se anotan en ella mientras existen: si el programa se corta a
// mitad de una copia, el próximo inicio los encuentra y los borra (sólo esos nombres).

constexpr const char* kFinTemporal = ".quma-tmp";

// La ruta de trabajo de un archivo: la misma ruta con el final de los temporales.
QString RutaTemporal(const QString& ruta);

// Una ruta nueva en la carpeta del programa para la copia privada de un archivo que llega
// de fuera ("<nombre>-<único>.quma-tmp"): si el programa se corta mientras la usa, el
// próximo inicio la borra. Dos lecturas a la vez nunca comparten copia.
QString RutaCopiaPrivada(const QString& nombre);

// Un archivo de trabajo que se borra al salir de su alcance, salvo que ya haya tomado su
// lugar. Lo que hubiera con su nombre se borra al empezar.
class ArchivoTemporal {
public:
    explicit ArchivoTemporal(const QString& ruta);
    ~ArchivoTemporal();
    ArchivoTemporal(const ArchivoTemporal&) = delete;
    ArchivoTemporal& operator=(const ArchivoTemporal&) = delete;

    const QString& Ruta() const { return ruta_; }
    // Ya tomó su nombre definitivo (o su dueño lo cuida desde ahora): no se borra.
    void Soltar();

private:
    QString ruta_;
};

// Borra los archivos de trabajo que dejó un programa cortado: los de la carpeta del
// programa y de sus carpetas Seguridad y Exportados, y los anotados fuera de ella.
// Corre al iniciar, antes de abrir ninguna base.
void LimpiarTemporales();
