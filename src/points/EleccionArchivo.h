#pragma once

#include "points/ArchivoConsolidacion.h"
#include "points/ComprobacionArchivo.h"

#include <QString>

#include <functional>

// La elección de un archivo de consolidación (AC) para un punto de información, de la
// ruta elegida hasta lo que queda para aprobar e importar: lo local que se compara, la
// copia privada, las comprobaciones en su orden y, en un archivo de este sistema, su
// lectura entera antes de la primera vista de la aprobación. Nada se escribe en la base.

// Cómo termina la elección.
enum class VeredictoEleccion {
    Aceptado,     // pasó todo: se sigue con la aprobación o directo a la importación
    OtroArchivo,  // rechazado: con otro archivo se puede seguir
    SoloCancelar  // rechazado sin arreglo con otro archivo (sin nivel definido, gestión ya reportada)
};

struct EleccionArchivo {
    VeredictoEleccion veredicto = VeredictoEleccion::OtroArchivo;
    // El aviso del rechazo para mostrar; sin mensaje cuando ya se avisó (archivo dañado).
    VeredictoArchivo aviso;
    bool danado = false;  // el archivo no se dejó copiar o leer: ya avisó
    // Lo que las comprobaciones leyeron del archivo.
    ResultadoComprobacion resultado;
    // Aceptado: los datos de la importación con lo que las comprobaciones fijaron (origen,
    // nivel del que envía, mes, su nombre, gestión y cuentas) y, en un archivo de este
    // sistema, lo ya leído.
    DatosImportacion datos;
    TablasImportacion lectura;
};

// Elige el archivo de la ruta para el punto del contexto: datos y tablas son los de la
// importación en curso (el punto elegido y sus grillas). archivo queda preparado sólo si
// el veredicto es Aceptado; quien llama lo descarta al terminar. alEmpezar corre después
// de leer lo local, cuando empieza el trabajo largo. Un error de una base sube al llamador
// (ACError) con lo que eleccion ya tenga, y el archivo queda para que lo descarte.
void ElegirArchivoConsolidacion(ArchivoConsolidacion& archivo, const QString& ruta,
                                const ContextoComprobacion& contexto, const DatosImportacion& datos,
                                const TablasImportacion& tablas, EleccionArchivo& eleccion,
                                const std::function<void()>& alEmpezar = {});
