#pragma once

#include <QString>

// Lo que el nivel de consolidación de la instalación (1 a 6: CRU, MUU, MUR, CRR, SEDES,
// SNS) decide en el registro de la institución, y su registro.

struct NivelInstitucion {
    QString sigla;          // clase de la institución (AdmCla)
    QString nombreAlmacen;  // PunNom del punto 0
    QString siglaAlmacen;   // PunCla del punto 0
    QString maximoInicial;  // niveles de existencia propuestos la primera vez
    QString minimoInicial;
};

// Los datos del nivel; nullptr fuera de 1..6.
const NivelInstitucion* DatosNivel(int nivel);

// Guarda el nivel en la fila de la institución, en una transacción: en la etapa 1 pasa a
// la 2 y sella el último uso. No cambia NivelConsolidacion: se lee en la próxima carga
// de los datos de ingreso. Sin fila de la institución no escribe nada y lanza un error.
void GuardarNivelConsolidacion(int nivel);
