#pragma once

#include "support/ServiciosGuionados.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

// GoogleTest muestra los textos de las comprobaciones que fallan como texto entre comillas.
inline void PrintTo(const QString& texto, std::ostream* salida) { *salida << '"' << texto.toStdString() << '"'; }

// Una carpeta de programa temporal con su base de datos con clave y los servicios
// guionados. Cada prueba empieza con un estado global limpio.
class PruebaQuma : public ::testing::Test {
protected:
    PruebaQuma();
    ~PruebaQuma() override;

    QString Ruta(const QString& relativa) const;
    // Crea en la carpeta la base principal nueva de la versión 12, tal como se entrega
    // (CrearBaseDatos), con la hora, la clave y la cuenta inicial de ese momento.
    void CrearBasePrincipal();
    // Escribe un archivo cualquiera (para simular archivos dañados).
    void EscribirArchivo(const QString& relativa, const QByteArray& contenido) const;
    // Escribe quma.ini con esas líneas.
    void EscribirConfiguracion(const QString& contenido) const;

    QTemporaryDir carpeta;
    ServiciosGuionados servicios;
};
