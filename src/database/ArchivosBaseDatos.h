#pragma once

#include "database/Esquema.h"
#include "shared/BaseDatos.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// Los demás archivos de base de datos que el programa lee o escribe, todos con la clave
// de las bases de datos. Sus tablas se definen aquí como datos, igual que la base
// principal.

// La base de trabajo de los archivos de distribución (*.dis), que se entrega con el programa.
constexpr const char* kArchivoDistribucion = "bdDistribucion.mdb";

// Archivo de distribución: TblDistribucion (un encabezado) y TblEntrada (sus líneas).
const Esquema& EsquemaDistribucion();

// Archivo de consolidación del sistema de establecimientos DUVOR: tablas con los nombres
// de las nuestras y otras columnas; TblMovimientoBot lo distingue.
const Esquema& EsquemaConsolidacionDuvor();

// Archivo de actualización (*.act) de un tipo, por su código de opción ("AdmActPar",
// "AdmActMed", "AdmActIns", "AdmActRea", "AdmActPre", "AdmActPrp", "AdmActDia",
// "AdmActRed", "AdmActEqu", "AdmActSup"): el encabezado TblActualizacion y las tablas
// del tipo. Lanza std::invalid_argument con otro código.
const Esquema& EsquemaActualizacion(const QString& tipo);
QStringList TiposActualizacion();

// Crea en la ruta un archivo con la clave y las tablas vacías del esquema, y lo deja
// abierto para llenarlo. Falla si el archivo ya existe.
std::unique_ptr<BaseDatos> CrearArchivoBaseDatos(const QString& ruta, const Esquema& esquema);

// Igual, pero el archivo sólo aparece en la ruta completo: se arma con otro nombre, se
// llena, se comprueba (abre con la clave, está sano y tiene sus tablas) y recién
// entonces toma su nombre. Si algo falla no queda nada. Nunca reemplaza un archivo.
void CrearArchivoCompleto(const QString& ruta, const Esquema& esquema,
                          const std::function<void(BaseDatos&)>& llenar = {});

std::unique_ptr<BaseDatos> CrearArchivoDistribucion(const QString& ruta);
std::unique_ptr<BaseDatos> CrearArchivoActualizacion(const QString& ruta, const QString& tipo);
// Un archivo de consolidación de este sistema y el de una gestión cerrada son copias de
// la base principal: tienen las tablas de la versión 12.
enum class OrigenConsolidacion { Quma, Duvor };
std::unique_ptr<BaseDatos> CrearArchivoConsolidacion(const QString& ruta, OrigenConsolidacion origen);
std::unique_ptr<BaseDatos> CrearArchivoGestion(const QString& ruta);
