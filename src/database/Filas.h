#pragma once

#include "database/Esquema.h"
#include "shared/BaseDatos.h"

#include <QString>
#include <QVariant>

#include <string_view>
#include <utility>
#include <vector>

// Una fila que se quiso escribir sin un campo obligatorio. Nada de esa sentencia quedó
// escrito; el mensaje dice la tabla y el campo.
class ErrorCampoRequerido : public ErrorBaseDatos {
public:
    ErrorCampoRequerido(const QString& tabla, const QString& campo);
    const QString& Tabla() const { return tabla_; }
    const QString& Campo() const { return campo_; }

private:
    QString tabla_;
    QString campo_;
};

// Convierte el error del motor por un campo obligatorio vacío en ErrorCampoRequerido y
// lanza de nuevo cualquier otro error tal como vino.
[[noreturn]] void LanzarErrorEscritura(const ErrorBaseDatos& error);

using ValoresFila = std::vector<std::pair<std::string_view, QVariant>>;

// Agrega una fila: tabla y campos deben ser de la definición (el texto SQL sólo lleva
// esos nombres fijos) y los valores van enlazados. Un campo obligatorio que falta o
// vale nulo lanza ErrorCampoRequerido.
void InsertarFila(BaseDatos& bd, std::string_view tabla, const ValoresFila& valores,
                  const Esquema& esquema = EsquemaVersion12());
