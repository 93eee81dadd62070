#pragma once

#include "ApoyoAperturaGestion.h"

#include <QByteArray>
#include <QString>

// La institución de AperturaPrueba con el archivo de la gestión cerrada 2025 como lo deja
// la apertura de 2026: la base con 2025 abierta y sus reportes de fin de año.
class GestionCerradaPrueba : public AperturaPrueba {
protected:
    GestionCerradaPrueba();

    // El archivo de la gestión en la ruta relativa dada, de la versión de hoy.
    void CrearArchivoGestion(const QString& relativa, int anio = 2025);
    // El mismo, de la versión 10 u 11, con lo que sus actualizaciones llevan a la gestión
    // abierta y a los tres reportes de fin de año.
    void CrearArchivoGestionAnterior(const QString& relativa, int version, int anio = 2025);

    QByteArray Bytes(const QString& relativa) const;
    QString Archivo2025() const { return Ruta(QStringLiteral("bdQuma_2025.mdb")); }
};
