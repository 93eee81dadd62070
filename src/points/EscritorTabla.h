#pragma once

#include "shared/BaseDatos.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

struct DefinicionCampo;

// Un texto cortado al largo de su columna local (versión 12).
QString Cortar(const char* tabla, const char* campo, const QString& texto);

// Agrega filas de texto a una tabla local con una sentencia preparada: cada celda se
// convierte al tipo de su columna (los enteros se leen, los textos se cortan a su largo,
// las fechas "dd/mm/yyyy" pasan a ISO). Los campos deben existir en la versión 12.
class EscritorTabla {
public:
    EscritorTabla(BaseDatos& bd, const char* tabla, std::vector<const char*> campos);
    void Agregar(const QStringList& valores);

private:
    BaseDatos& bd_;
    std::vector<const DefinicionCampo*> definiciones_;
    std::string sql_;
};
