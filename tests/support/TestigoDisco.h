#pragma once

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

// Mientras vive, anota en orden lo que el programa lleva al disco (cada archivo y cada
// carpeta, desde el hilo que sea) y los avisos que la prueba le pasa. Cada paso guarda qué
// archivo nombraba en ese momento cada nombre mirado (su número de nodo; 0 si ninguno): así
// se ve si la carpeta llegó al disco después de que el archivo nuevo tomó su nombre.
class TestigoDisco {
public:
    explicit TestigoDisco(QStringList mirados);
    ~TestigoDisco();
    TestigoDisco(const TestigoDisco&) = delete;
    TestigoDisco& operator=(const TestigoDisco&) = delete;

    // Un aviso que el usuario ve (desde ServiciosGuionados::AlMostrar).
    void Anotar(const QString& aviso);

    // El nombre mirado quedó en el disco como está ahora: lo primero que el testigo ve con él
    // así es su carpeta llevada al disco, y el archivo que ahora nombra (si no se borró) llegó
    // antes al disco con el nombre que tenía. Con aviso, éste viene después de la carpeta.
    testing::AssertionResult QuedoEnDisco(const QString& mirado, const QString& aviso = {}) const;

private:
    enum class Clase { Archivo, Carpeta, Aviso };
    struct Paso {
        Clase clase;
        QString texto;                 // la ruta llevada, o el aviso
        quint64 nodo;                  // el de la ruta llevada
        std::vector<quint64> mirados;  // el de cada nombre mirado
    };
    void Agregar(Clase clase, const QString& texto);

    QStringList mirados_;
    mutable std::mutex mutex_;
    std::vector<Paso> pasos_;
};
