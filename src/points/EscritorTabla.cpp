/*
 * Builds and runs INSERTs from rows of text, using the version 12 schema to convert each cell to
 * its column's type.
 */
#include "points/EscritorTabla.h"

#include "database/Esquema.h"
#include "shared/Fechas.h"

#include <stdexcept>

// A field that is unknown, not text or without a positive length returns the text unchanged.
QString Cortar(const char* tabla, const char* campo, const QString& texto)
{
    const DefinicionCampo* definicion = EsquemaVersion12().Campo(QLatin1StringView(tabla), QLatin1StringView(campo));
    if (definicion && definicion->tipo == TipoCampo::Texto && definicion->longitud > 0)
        return texto.left(definicion->longitud);
    return texto;
}

EscritorTabla::EscritorTabla(BaseDatos& bd, const char* tabla, std::vector<const char*> campos) : bd_(bd)
{
    sql_ = std::string("INSERT INTO ") + tabla + " (";
    std::string marcas;
    for (size_t i = 0; i < campos.size(); ++i) {
        sql_ += (i ? ", " : "") + std::string(campos[i]);
        marcas += i ? ", ?" : "?";
        definiciones_.push_back(EsquemaVersion12().Campo(QLatin1StringView(tabla), QLatin1StringView(campos[i])));
        // A misspelt field stops at construction, before any row is written.
        if (!definiciones_.back()) throw std::logic_error(std::string("campo sin definición: ") + campos[i]);
    }
    sql_ += ") VALUES (" + marcas + ")";
}

void EscritorTabla::Agregar(const QStringList& valores)
{
    QVariantList enlazados;
    enlazados.reserve(valores.size());
    for (qsizetype i = 0; i < valores.size(); ++i) {
        // Cells are matched to fields by position: valores must follow the constructor's order and
        // hold no more cells than it has fields.
        const DefinicionCampo& campo = *definiciones_[size_t(i)];
        switch (campo.tipo) {
        // Text that is not a whole number is stored as 0.
        case TipoCampo::Entero: enlazados << valores[i].trimmed().toLongLong(); break;
        case TipoCampo::FechaHora: enlazados << FechaIso(FechaDeTexto(valores[i])); break;
        case TipoCampo::Texto: enlazados << valores[i].left(campo.longitud); break;
        }
    }
    bd_.Ejecutar(sql_, enlazados);
}
