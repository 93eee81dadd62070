#pragma once

#include "reference/ArchivoActualizacion.h"
#include "reference/DatosActualizacion.h"
#include "reference/TiposActualizacion.h"
#include "support/EntornoPrueba.h"

#include <QDate>
#include <QString>
#include <QStringList>

// Archivos de actualización que llegan de fuera, examinados y aplicados como lo hace la
// ventana, sobre una base nueva que espera la lista de medicamentos de kFechaAjena.
inline const QDate kFechaAjena(2025, 1, 15);

ContenidoActualizacion MedicamentosAjenos();
ContenidoActualizacion ParametrosAjenos();

class ActualizacionAjena : public PruebaQuma {
protected:
    ActualizacionAjena();

    // Examina como la ventana; true si el archivo se acepta. Sus avisos salen sin la base tomada.
    static bool Examinar(const TipoActualizacion& tipo, const QString& ruta, ExamenActualizacion& examen);
    // Aplica lo examinado como la ventana; true si el archivo se aplicó.
    static bool Aplicar(const TipoActualizacion& tipo, ExamenActualizacion& examen);
    // La huella de la base después de leer el archivo, sin dejar nada escrito.
    QStringList Probar(const TipoActualizacion& tipo, const QString& ruta, bool& aplicado);
};
