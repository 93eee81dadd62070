#include "database/Esquema.h"

#include "shared/BaseDatos.h"

#include <QString>

#include <stdexcept>

namespace {

std::string Minusculas(QAnyStringView nombre) { return nombre.toString().toLower().toStdString(); }

bool MismoNombre(const char* nombre, QAnyStringView otro)
{
    return QAnyStringView::compare(QLatin1StringView(nombre), otro, Qt::CaseInsensitive) == 0;
}

// El nombre de una tabla o un índice que se crea, en la base pedida si hay una.
std::string EnBase(std::string_view base, std::string_view nombre)
{
    return base.empty() ? std::string(nombre) : std::string(base) + '.' + std::string(nombre);
}

}  // namespace

Esquema::Esquema(std::vector<DefinicionCampo> campos, std::vector<DefinicionIndice> indices)
    : campos_(std::move(campos)),
      indices_(std::move(indices))
{
    for (size_t i = 0; i < campos_.size(); ++i) {
        const std::string clave = Minusculas(QLatin1StringView(campos_[i].tabla));
        auto [it, nueva] = posiciones_.try_emplace(clave, tablas_.size());
        if (nueva) {
            tablas_.push_back(campos_[i].tabla);
            rangosCampos_.push_back({i, i + 1});
        } else if (it->second + 1 != tablas_.size() || rangosCampos_.back().fin != i) {
            throw std::logic_error("los campos de la tabla " + clave + " no van seguidos");
        } else {
            rangosCampos_.back().fin = i + 1;
        }
    }
    rangosIndices_.resize(tablas_.size(), Rango{indices_.size(), indices_.size()});
    // Los índices de una tabla también van seguidos.
    for (size_t i = 0; i < indices_.size(); ++i) {
        const Rango* rango = BuscarTabla(QLatin1StringView(indices_[i].tabla));
        if (!rango) throw std::logic_error(std::string("índice de una tabla desconocida: ") + indices_[i].tabla);
        Rango& propio = rangosIndices_[size_t(rango - rangosCampos_.data())];
        if (propio.inicio == indices_.size()) propio = {i, i + 1};
        else if (propio.fin == i) propio.fin = i + 1;
        else throw std::logic_error(std::string("los índices no van seguidos: ") + indices_[i].tabla);
    }
}

const Esquema::Rango* Esquema::BuscarTabla(QAnyStringView tabla) const
{
    const auto it = posiciones_.find(Minusculas(tabla));
    return it == posiciones_.end() ? nullptr : &rangosCampos_[it->second];
}

bool Esquema::TieneTabla(QAnyStringView tabla) const { return BuscarTabla(tabla) != nullptr; }

std::span<const DefinicionCampo> Esquema::Campos(QAnyStringView tabla) const
{
    const Rango* rango = BuscarTabla(tabla);
    if (!rango) return {};
    return std::span<const DefinicionCampo>(campos_).subspan(rango->inicio, rango->fin - rango->inicio);
}

const DefinicionCampo* Esquema::Campo(QAnyStringView tabla, QAnyStringView campo) const
{
    for (const DefinicionCampo& definicion : Campos(tabla))
        if (MismoNombre(definicion.campo, campo)) return &definicion;
    return nullptr;
}

std::span<const DefinicionIndice> Esquema::Indices(QAnyStringView tabla) const
{
    const Rango* rango = BuscarTabla(tabla);
    if (!rango) return {};
    const Rango& propio = rangosIndices_[size_t(rango - rangosCampos_.data())];
    return std::span<const DefinicionIndice>(indices_).subspan(propio.inicio, propio.fin - propio.inicio);
}

bool DefinicionCampo::EnVersion(int version) const
{
    if (version == 10) return versiones.version10;
    if (version == 11) return versiones.version11;
    return version == kVersionEsquema;
}

bool Esquema::TablaEnVersion(QAnyStringView tabla, int version) const
{
    for (const DefinicionCampo& campo : Campos(tabla))
        if (campo.EnVersion(version)) return true;
    return false;
}

std::vector<const char*> Esquema::TablasNuevasDesde(int version) const
{
    std::vector<const char*> nuevas;
    for (const char* tabla : tablas_)
        if (!TablaEnVersion(QLatin1StringView(tabla), version)) nuevas.push_back(tabla);
    return nuevas;
}

std::string SqlTipoCampo(TipoCampo tipo, bool requerido)
{
    std::string sql;
    switch (tipo) {
    case TipoCampo::Entero: sql = "INTEGER"; break;
    case TipoCampo::Texto: sql = "TEXT COLLATE ES"; break;
    case TipoCampo::FechaHora: sql = "TEXT"; break;
    }
    if (requerido) sql += " NOT NULL";
    return sql;
}

std::string SqlCampo(const DefinicionCampo& campo)
{
    return std::string(campo.campo) + ' ' + SqlTipoCampo(campo.tipo, campo.requerido);
}

std::string Esquema::SqlCrearTabla(QAnyStringView tabla, std::string_view base) const
{
    const auto campos = Campos(tabla);
    if (campos.empty()) throw std::invalid_argument("tabla desconocida: " + tabla.toString().toStdString());
    std::string sql = "CREATE TABLE " + EnBase(base, campos.front().tabla) + " (";
    for (size_t i = 0; i < campos.size(); ++i) {
        if (i > 0) sql += ", ";
        sql += SqlCampo(campos[i]);
    }
    return sql + ")";
}

std::string NombreIndice(const DefinicionIndice& indice)
{
    std::string nombre = std::string("Idx") + indice.tabla + "_";
    for (const char* c = indice.campos; *c; ++c) {
        if (*c == ',') nombre += '_';
        else if (*c != ' ') nombre += *c;
    }
    return nombre;
}

std::string SqlCrearIndice(const DefinicionIndice& indice, std::string_view base)
{
    // La tabla de un índice es siempre de su misma base: el motor no acepta otra.
    return "CREATE INDEX " + EnBase(base, NombreIndice(indice)) + " ON " + indice.tabla + " (" + indice.campos + ")";
}

std::vector<std::string> Esquema::SqlCrearIndices(QAnyStringView tabla, std::string_view base) const
{
    std::vector<std::string> sentencias;
    for (const DefinicionIndice& indice : Indices(tabla)) sentencias.push_back(SqlCrearIndice(indice, base));
    return sentencias;
}

void Esquema::CrearTabla(BaseDatos& bd, QAnyStringView tabla) const
{
    bd.EjecutarGuion(SqlCrearTabla(tabla));
    CrearIndices(bd, tabla);
}

void Esquema::CrearIndices(BaseDatos& bd, QAnyStringView tabla) const
{
    for (const std::string& sql : SqlCrearIndices(tabla)) bd.EjecutarGuion(sql);
}

void Esquema::Crear(BaseDatos& bd) const
{
    Transaccion transaccion(bd);
    for (const char* tabla : tablas_) CrearTabla(bd, QLatin1StringView(tabla));
    transaccion.Confirmar();
}
