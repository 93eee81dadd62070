#pragma once

#include "support/ServiciosGuionados.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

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

class BaseDatos;

// Lo que una prueba escribe en una base abierta para armar su caso va en una transacción,
// como todo guardado del programa: la base principal niega escribir fuera de una
// transacción comprobada. Devuelve las filas cambiadas.
int EscribirBase(BaseDatos& bd, std::string_view sql, const QVariantList& valores = {});
void EscribirGuionBase(BaseDatos& bd, std::string_view sql);

// Un defecto del programa visto al correr (AvisarDefecto) hace fallar la prueba que lo
// provoca: es el aviso que el entorno de prueba fija al empezar.
void FallarPorDefecto(const QString& defecto);
