#pragma once

#include "warehouse/CuboMovimientos.h"

#include <QString>

#include <functional>
#include <stdexcept>
#include <vector>

// El cubo del movimiento de suministros en un libro .xlsx: la hoja "QUMA" con la tabla tal
// como está pivoteada (títulos unidos, formatos de los datos, el pie "- Page &P of  &PP -")
// y la hoja "Datos" con lo leído de la base, una fila por registro.

constexpr const char* kTituloExportarCubo = "Exportar Cubo Dinamico (*.xlsx)";
constexpr const char* kFiltroExportarCubo = "Exportar Cubo Dinamio (*.xlsx)|*.xlsx";

struct ErrorLibroCubo : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// "Exportados/Movimiento-Suministros_dd-mm-yyyy.xlsx" con la fecha de hoy, al lado del programa.
QString RutaPropuestaCubo();

// Los pasos que avanzar recorre al escribir (uno por tramo de filas de cada hoja).
int PasosLibroCubo(const ModeloCubo& modelo, const std::vector<RegistroCuboMovimientos>& registros);

// Escribe el libro en ruta; lanza ErrorLibroCubo si no se pudo.
void EscribirLibroCubo(const QString& ruta, const ModeloCubo& modelo,
                       const std::vector<RegistroCuboMovimientos>& registros, const std::function<void()>& avanzar);

enum class ResultadoExportacionCubo {
    Exportado,      // el libro quedó escrito y comprobado con el nombre elegido
    Cancelado,      // el usuario canceló el diálogo
    NoReemplazado,  // no quiso reemplazar el archivo existente
    Fallido,        // algo falló y ya se avisó; el archivo anterior sigue como estaba
};

// Pide el archivo con el nombre propuesto, pregunta antes de reemplazar uno existente, lo
// escribe en un archivo de trabajo con progreso real, lo comprueba y sólo entonces le da el
// nombre elegido (ruta). alEmpezar corre al empezar el trabajo largo.
ResultadoExportacionCubo ExportarCuboMovimientos(const ModeloCubo& modelo,
                                                 const std::vector<RegistroCuboMovimientos>& registros, QString& ruta,
                                                 const std::function<void()>& alEmpezar = {});
