#pragma once

#include "shared/BaseDatos.h"
// Un archivo ocupado cancela la operación con OperacionCancelada y MensajeBaseOcupada.
#include "shared/Errores.h"
#include "shared/Programa.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// La conexión compartida. Cada operación "abre" la base con AbrirBaseDatos; el archivo
// queda abierto entre operaciones mientras sea el mismo y con la misma clave, porque
// derivar la clave es lento.
constexpr const char* kArchivoRespaldo = "bdRespaldo.mdb";

// La base sobre la que trabaja la operación en curso; lanza si no hay ninguna abierta.
BaseDatos& ConexionActual();

// Apunta la conexión a la base principal, o a la de la gestión cerrada abierta.
// Una base principal dañada lleva a RestaurarBaseDatos; una gestión cerrada dañada
// termina el programa; un archivo ocupado avisa y cancela la operación.
void AbrirBaseDatos();
// Apunta la conexión a otro archivo de base de datos; los fallos llegan al llamador.
void AbrirBaseDatosArchivo(const QString& ruta, BaseDatos::Modo modo = BaseDatos::Modo::LecturaEscritura);
void AbrirBaseDatosRespaldo(const QString& ruta, BaseDatos::Modo modo = BaseDatos::Modo::SoloLectura);
// Suelta todos los archivos abiertos (antes de copiar, compactar o reemplazar uno).
void CerrarBaseDatos();
// Suelta el archivo de esa ruta si la conexión lo tiene abierto.
void CerrarBaseDatos(const QString& ruta);
// Ofrece restaurar la base principal desde su copia de respaldo y termina el programa.
[[noreturn]] void RestaurarBaseDatos();

// Una tabla del programa como la crea su esquema en la base temporal de la conexión.
struct TablaTemporalPrograma {
    std::string crear;                 // CREATE TABLE temp....
    std::vector<std::string> indices;  // CREATE INDEX temp....
    std::string campos;                // "LotId, LotNro, ...": la copia toma cada campo por su nombre
};
// La etapa 16 tapa las tablas que escribe al leer con copias temporales hechas con el
// esquema del programa, nunca con el texto que guarda el archivo. El esquema vive encima de
// esta capa (src/database) y se fija aquí al cargarse el programa.
using EsquemaTablaTemporal = TablaTemporalPrograma (*)(const char* tabla);
void FijarEsquemaTablasTemporales(EsquemaTablaTemporal esquema);

// Un archivo de base de datos está sano si abre con la clave, pasa "PRAGMA quick_check",
// sólo tiene tablas simples (sin vistas ni disparadores) y tiene las tablas esperadas.
bool ComprobarArchivoBaseDatos(const QString& ruta, const QStringList& tablasEsperadas);

QString RutaBaseDatos();  // la base principal de la carpeta del programa
QString RutaRespaldo();   // su copia de respaldo
