#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

class ServiciosGuionados;

// Lo que miran las pruebas de una sesión cuya etapa cambió otra copia del programa.

// El aviso con que se niega lo que esa sesión guarda.
extern const QString kAvisoEtapaCambiada;

// Otra copia del programa sobre la misma base (otra conexión) registra una etapa nueva: la
// sesión de la prueba queda con la etapa que leyó antes, vencida.
void OtraSesionRegistraEtapa(int etapa);

// Lo que otra copia deja al cerrar la gestión: su Back Up en la ruta respaldo y su copia de
// seguridad en la carpeta Seguridad, con textos que se reconocen.
void ArchivosCierreOtraCopia(const QString& respaldo);

// Los archivos de la carpeta y de sus subcarpetas, por su ruta relativa, con sus bytes;
// salvo la base principal y lo que queda a su lado, que la otra sesión cambia.
QMap<QString, QByteArray> ArchivosConContenido(const QString& carpeta);

// Mientras vive, anota cómo están los archivos de la carpeta (ArchivosConContenido) cada vez
// que se muestra un aviso: lo que el usuario tiene a la vista mientras lo lee.
class ArchivosAlAvisar {
public:
    ArchivosAlAvisar(ServiciosGuionados& servicios, const QString& carpeta);
    ~ArchivosAlAvisar();
    ArchivosAlAvisar(const ArchivosAlAvisar&) = delete;
    ArchivosAlAvisar& operator=(const ArchivosAlAvisar&) = delete;

    QMap<QString, QByteArray> archivos;

private:
    ServiciosGuionados& servicios_;
};
