#pragma once

#include <QAnyStringView>

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class BaseDatos;

// El esquema de una base de datos como datos: una fila por campo. De aquí salen las
// sentencias que crean sus tablas; nada más en el programa define tablas.
//
// Tipos: un entero es INTEGER; un texto es "TEXT COLLATE ES" (comparación sin
// mayúsculas, con acentos y la ñ en su lugar; el largo se controla al escribirlo);
// una fecha o una fecha con hora se declara TEXT sin colación: se guarda como texto ISO
// ("yyyy-mm-dd" o "yyyy-mm-dd hh:mm:ss") y así comparar y ordenar fechas es comparar
// textos. No hay claves, relaciones ni contadores: el programa asigna cada clave.
enum class TipoCampo { Entero, Texto, FechaHora };

// Las versiones anteriores del esquema en que un campo ya estaba tal como lo define la 12
// (en la 12 está siempre). Una tabla está en una versión si alguno de sus campos está: las
// actualizaciones de la 10 y de la 11 crean las que su versión no tenía, y los campos que
// agregan paso a paso, con sus datos, son los que aquí no están en su versión.
struct Versiones {
    bool version10 = true;
    bool version11 = true;
};
constexpr Versiones Desde11{.version10 = false};
constexpr Versiones Solo12{.version10 = false, .version11 = false};
// Estaba en la 10, la 11 no lo tenía y la 12 lo volvió a traer.
constexpr Versiones Sin11{.version11 = false};

struct DefinicionCampo {
    const char* tabla;
    const char* campo;
    TipoCampo tipo;
    int longitud;    // caracteres de un texto; 0 en los demás tipos
    bool requerido;  // NOT NULL: una fila sin este campo se rechaza
    Versiones versiones = {};

    // Si el campo está en esa versión del esquema (10, 11 o 12).
    bool EnVersion(int version) const;
};

// Un índice para las uniones y búsquedas; nunca único, así no rechaza ninguna fila.
struct DefinicionIndice {
    const char* tabla;
    const char* campos;  // "SelId" o "PunId, IMMGes, IMMNro"
};

constexpr bool Requerido = true;
constexpr bool Opcional = false;

class Esquema {
public:
    // Los campos de cada tabla van seguidos y en su orden.
    Esquema(std::vector<DefinicionCampo> campos, std::vector<DefinicionIndice> indices);

    // Tablas en su orden. Los nombres se comparan sin distinguir mayúsculas.
    const std::vector<const char*>& Tablas() const { return tablas_; }
    bool TieneTabla(QAnyStringView tabla) const;
    // Campos de la tabla en su orden; vacío si la tabla no es de este esquema.
    std::span<const DefinicionCampo> Campos(QAnyStringView tabla) const;
    const DefinicionCampo* Campo(QAnyStringView tabla, QAnyStringView campo) const;
    const std::vector<DefinicionCampo>& Definiciones() const { return campos_; }
    std::span<const DefinicionIndice> Indices(QAnyStringView tabla) const;

    // Si la tabla está en esa versión del esquema: alguno de sus campos está.
    bool TablaEnVersion(QAnyStringView tabla, int version) const;
    // Las tablas que esa versión no tenía (las que su actualización crea), en su orden.
    std::vector<const char*> TablasNuevasDesde(int version) const;

    // "CREATE TABLE ..." de una tabla, sólo con los nombres de esta definición; con una base
    // de la conexión ("temp"), la tabla y sus índices se crean en ella.
    // Lanza std::invalid_argument si la tabla no es de este esquema.
    std::string SqlCrearTabla(QAnyStringView tabla, std::string_view base = {}) const;
    std::vector<std::string> SqlCrearIndices(QAnyStringView tabla, std::string_view base = {}) const;

    // Crea la tabla y sus índices; falla si ya existe (nada la reemplaza en silencio).
    void CrearTabla(BaseDatos& bd, QAnyStringView tabla) const;
    // Crea los índices de la tabla (después de reconstruirla).
    void CrearIndices(BaseDatos& bd, QAnyStringView tabla) const;
    // Crea todas las tablas y sus índices, todo o nada.
    void Crear(BaseDatos& bd) const;

private:
    struct Rango {
        size_t inicio = 0;
        size_t fin = 0;
    };
    const Rango* BuscarTabla(QAnyStringView tabla) const;
    std::vector<DefinicionCampo> campos_;
    std::vector<DefinicionIndice> indices_;
    std::vector<const char*> tablas_;
    std::vector<Rango> rangosCampos_;                     // por tabla, en el orden de tablas_
    std::vector<Rango> rangosIndices_;                    // por tabla, en el orden de tablas_
    std::unordered_map<std::string, size_t> posiciones_;  // nombre en minúsculas -> tabla
};

// La definición de un campo en SQL: "NivNom TEXT COLLATE ES NOT NULL"; lo que sigue al
// nombre sale de su tipo y su obligatoriedad.
std::string SqlCampo(const DefinicionCampo& campo);
std::string SqlTipoCampo(TipoCampo tipo, bool requerido);
// El nombre de un índice ("IdxTblIMMs_PunId_IMMGes_IMMNro") y la sentencia que lo crea.
std::string NombreIndice(const DefinicionIndice& indice);
std::string SqlCrearIndice(const DefinicionIndice& indice, std::string_view base = {});

// El esquema de la versión 12: la base principal y sus copias (respaldos, gestiones
// cerradas, archivos de consolidación de este sistema).
constexpr int kVersionEsquema = 12;
const Esquema& EsquemaVersion12();
