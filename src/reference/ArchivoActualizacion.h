#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <vector>

// Arma archivos de actualización (*.act) como los que se emiten fuera de la instalación:
// la herramienta de las actualizaciones de muestra y las pruebas los escriben con esto.
// El programa nunca escribe uno.

// Una tabla del archivo: sus campos (de la definición del archivo) y sus filas.
struct TablaArchivo {
    QStringList campos;
    std::vector<QVariantList> filas;
};

struct ContenidoActualizacion {
    QString tipo;                            // código de opción de la clase: "AdmActMed"
    int codigo = -1;                         // ActCod del encabezado; -1: el de la clase
    QString nombre;                          // ActNom
    QDate fecha;                             // ActFch
    bool sinEncabezado = false;              // deja TblActualizacion sin filas
    std::map<QString, TablaArchivo> tablas;  // por nombre de tabla; las que faltan quedan vacías
};

// Escribe el archivo con la clave de las bases de datos. Aparece completo o no aparece;
// nunca reemplaza un archivo existente. Lanza ante cualquier fallo.
void EscribirArchivoActualizacion(const QString& ruta, const ContenidoActualizacion& contenido);

// Lee un archivo CSV (UTF-8, separado por comas, con comillas dobles; la primera fila
// nombra los campos). Lanza std::runtime_error con el archivo y la línea de un error.
TablaArchivo LeerCsv(const QString& ruta);

// El conjunto de muestra: la carpeta de datos tiene "actualizaciones.csv" (Archivo, Tipo,
// Nombre, Fecha y Carpeta de cada archivo) y en cada carpeta un "<tabla>.csv" por tabla de
// la clase; los textos de los enteros y de las fechas ("yyyy-mm-dd") se convierten según
// la definición del archivo. El encabezado lleva el código de la clase; el de las prestaciones
// de un programa, el programa de sus prestaciones. Escribe cada archivo en la carpeta de
// destino, reemplazando el que hubiera, y devuelve sus rutas.
QStringList EscribirActualizacionesMuestra(const QString& carpetaDatos, const QString& carpetaDestino);
