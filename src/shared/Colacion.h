#pragma once

#include <QString>

struct sqlite3;

// Comparación de textos como la del motor de siempre: sin distinguir mayúsculas, sí
// los acentos, en orden español (la ñ después de la n).
int CompararES(const QString& a, const QString& b);

// Registra en una conexión la colación "ES" y las versiones Unicode de like(),
// upper() y lower().
void RegistrarColacionES(sqlite3* db);

// Texto buscado literal para "LIKE ? ESCAPE '\'": % y _ pierden su sentido comodín.
QString EscaparLike(const QString& texto);
