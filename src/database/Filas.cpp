/*
 * Writes one row into a table, taking the table and column names from the schema definition and
 * binding the values. InsertarFila checks the names before any SQL runs, then passes an engine
 * error to LanzarErrorEscritura, which always throws. A NOT NULL failure leaves as an error that
 * carries the table and field.
 */
#include "database/Filas.h"

#include <sqlcipher/sqlite3.h>

#include <QRegularExpression>

#include <stdexcept>

ErrorCampoRequerido::ErrorCampoRequerido(const QString& tabla, const QString& campo)
    : ErrorBaseDatos(SQLITE_CONSTRAINT_NOTNULL,
                     QStringLiteral("No se guardó el registro: falta el dato obligatorio \"%1\" de la tabla "
                                    "\"%2\".")
                         .arg(campo, tabla)),
      tabla_(tabla),
      campo_(campo)
{}

// The dynamic_cast comes first because throwing through the base reference would copy only the
// ErrorBaseDatos part and lose the table and field.
void LanzarErrorEscritura(const ErrorBaseDatos& error)
{
    // El motor lo informa como "NOT NULL constraint failed: Tabla.Campo".
    if (const auto* requerido = dynamic_cast<const ErrorCampoRequerido*>(&error)) throw *requerido;
    static const QRegularExpression kNoNulo(QStringLiteral("NOT NULL constraint failed: (\\w+)\\.(\\w+)"));
    if (error.Codigo() == SQLITE_CONSTRAINT_NOTNULL) {
        const auto coincidencia = kNoNulo.match(error.Mensaje());
        if (coincidencia.hasMatch()) throw ErrorCampoRequerido(coincidencia.captured(1), coincidencia.captured(2));
    }
    throw error;
}

void InsertarFila(BaseDatos& bd, std::string_view tabla, const ValoresFila& valores, const Esquema& esquema)
{
    const auto campos = esquema.Campos(QUtf8StringView(tabla));
    // The statement below takes the table name from campos.front(), so the list can't be empty
    // past this point.
    if (campos.empty()) throw std::invalid_argument("tabla desconocida: " + std::string(tabla));
    std::string nombres;
    std::string marcas;
    QVariantList enlazados;
    for (const auto& [campo, valor] : valores) {
        const DefinicionCampo* definicion = esquema.Campo(QUtf8StringView(tabla), QUtf8StringView(campo));
        if (!definicion)
            throw std::invalid_argument("campo desconocido: " + std::string(tabla) + "." + std::string(campo));
        if (!nombres.empty()) {
            nombres += ", ";
            marcas += ", ";
        }
        nombres += definicion->campo;
        marcas += '?';
        enlazados << valor;
    }
    // Two fields A and B give "(A, B) VALUES (?, ?)". With no values the row takes its defaults,
    // since SQLite rejects an empty column list.
    const std::string sql = std::string("INSERT INTO ") + campos.front().tabla +
                            (nombres.empty() ? " DEFAULT VALUES" : " (" + nombres + ") VALUES (" + marcas + ")");
    try {
        bd.Ejecutar(sql, enlazados);
    } catch (const ErrorBaseDatos& error) {
        LanzarErrorEscritura(error);
    }
}
