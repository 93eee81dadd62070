#pragma once

#include "ApoyoFrmDisRep.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

// Archivos de distribución para las pruebas: los que escribe el sistema a partir de una
// distribución guardada y los que se arman a mano, fila por fila, para probar la lectura.

// La cabecera de un archivo armado a mano: la distribución 8 de la fuente 2 y el programa 4
// al punto "20102".
struct CabeceraPrueba {
    QVariant documento = 8;
    QVariant fuente = 2;
    QVariant programa = 4;
    QVariant fecha = QStringLiteral("2026-03-05");
    QVariant codigo = QStringLiteral("20102");
    QVariant observacion = QStringLiteral("0");
};

// Una línea armada a mano: por omisión el PARACETAMOL (M-002, clase 1) del lote L-9.
struct LineaPrueba {
    QVariant codigo = QStringLiteral("M-002");
    QVariant lote = QStringLiteral("L-9");
    QVariant generico = QStringLiteral("SI");
    QVariant nacional = QStringLiteral("NO");
    QVariant vencimiento = QStringLiteral("2027-06-30");
    QVariant cantidad = 5;
    QVariant costo = QStringLiteral("1.50");
    QVariant clase = 1;
    QVariant nombre = QStringLiteral("PARACETAMOL");
    QVariant forma = QStringLiteral("TABLETA");
    QVariant concentracion = QStringLiteral("500 mg");
};

// Escribe el archivo con las dos tablas, la cabecera (ninguna fila sin ella) y las líneas,
// con esa clave ("" sin cifrar).
void EscribirArchivoPrueba(const QString& ruta, const std::optional<CabeceraPrueba>& cabecera,
                           const std::vector<LineaPrueba>& lineas, const QString& clave = {});

// Las distribuciones de DistribucionesPrueba y la instalación que las recibe: su código es
// el del punto 2 ("20102"), como en la institución de destino.
class ArchivoDistribucionPrueba : public DistribucionesPrueba {
protected:
    ArchivoDistribucionPrueba();
    ~ArchivoDistribucionPrueba() override;

    // La distribución 8 al punto 2, fuente 2 y programa 4, sin observación: cuatro líneas
    // de tres clases con sus costos del libro.
    void GuardarDistribucion8();
    // Escribe el archivo de la distribución como lo hace la exportación (sin diálogos).
    void Exportar(int salida, const QString& ruta);
    // La base pasa a ser la de la institución con ese código.
    void SerInstitucion(const QString& codigo);
};
