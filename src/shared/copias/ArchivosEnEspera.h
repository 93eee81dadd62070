#pragma once

#include <QString>

#include <memory>
#include <vector>

class ArchivoTemporal;

// Archivos que protegen una operación sin vuelta atrás (el Back Up obligatorio y su copia de
// seguridad): se escriben completos y comprobados con un nombre de trabajo propio y toman su
// nombre recién cuando la operación puede seguir, dentro de la transacción que la guarda,
// después de que comprobó la etapa. Una operación rechazada (otra sesión cambió la etapa) no
// los pone: los archivos de esos nombres quedan como estaban. Lo que no tomó su nombre se
// borra al terminar la espera.
class ArchivosEnEspera {
public:
    ArchivosEnEspera();
    ~ArchivosEnEspera();
    ArchivosEnEspera(const ArchivosEnEspera&) = delete;
    ArchivosEnEspera& operator=(const ArchivosEnEspera&) = delete;

    // La ruta de un archivo de trabajo nuevo junto al destino, de nombre único (otra sesión
    // que espera el mismo destino no lo pisa): quien lo pide lo deja completo y comprobado.
    QString Agregar(const QString& destino);
    // Los archivos toman su nombre, en el orden en que se agregaron. Si uno no puede, la
    // operación se rechaza (OperacionRechazada, que se avisa después de deshacer); los que
    // ya tomaron su nombre quedan.
    void Poner();
    // La operación no sigue: lo que esperaba se borra ya, antes de que se avise por qué.
    void Descartar();

private:
    struct Archivo;
    std::vector<std::unique_ptr<Archivo>> archivos_;
};
