#pragma once

#include "export/LectorGrilla.h"

#include <QString>
#include <QVariantList>

struct ParametrosReporte;

// Reportes, grillas y gráficas a libros de Excel llenados desde sus plantillas
// ("\Reportes\<nombre>.zok", "\Graficas\<nombre>.zok", relativas a la carpeta del programa).
// El libro queda en "Exportados" al lado del programa con el nombre de la plantilla y la
// fecha y hora, y se abre con la hoja de cálculo del escritorio. Antes de escribir la
// cabecera se recargan los datos de la institución y la persona del usuario.
// Devuelven la ruta del libro escrito; vacía si no se pudo escribir (ya avisaron).
// Un error de la base de datos en la consulta llega al llamador sin dejar archivo.

// Cómo se llena la plantilla. Se escribe con nombres, en este orden:
//   ExportarReporte(sql, valores, {.Plantilla = "\\Reportes\\AdmRef.zok", .FilaInicial = 6,
//                                  .ClaveReporte = "AdmRef", .Parametros = &parametros});
struct OpcionesExportacion {
    QString Plantilla;             // "\\Reportes\\<nombre>.zok" o "\\Graficas\\<nombre>.zok"
    int FilaInicial = 1;           // fila de Excel (desde 1) de la primera fila de datos
    bool EscribirCabecera = true;  // los valores de la cabecera del diseño de ClaveReporte
    bool CopiarDatos = true;       // sólo reportes: falso no escribe filas
    QString ClaveReporte;          // el diseño de la cabecera y del recorrido de la grilla
    bool ProtegerHoja = false;
    // Los valores que la cabecera lee por índice (export/ParametrosReporte.h), armados por quien
    // imprime para esta exportación; sin ellos esas celdas quedan vacías.
    const ParametrosReporte* Parametros = nullptr;
};

// Las filas de una consulta con sus valores enlazados, desde la columna A de FilaInicial.
QString ExportarReporte(const QString& SqlReporte, const QVariantList& valores, const OpcionesExportacion& opciones);

// Las filas de datos de una grilla (la fila 0 es la de títulos) con el recorrido de la clave.
QString ExportarGrilla(const LectorGrilla& Grilla, const OpcionesExportacion& opciones);

// Los datos de una gráfica en su plantilla con la gráfica; no se mueve ninguna fila.
// EscribirCabecera no cambia nada: estas plantillas no llevan cabecera.
QString ExportarGrafica(const LectorGrilla& Grilla, const OpcionesExportacion& opciones);

// F5 en cualquier grilla: pregunta, y con Sí exporta la grilla con sus títulos en la
// plantilla genérica "OtrRep" (el título y los títulos de las columnas van en sus Parametros).
void ExportarGrillaExcel(const LectorGrilla& Grilla, const QString& titulo);

// "Exportados/<plantilla>_<yyyymmdd-hhmmss>.xlsx" al lado del programa; si algo ya tiene ese
// nombre o el de su libro a medio escribir (".parcial"), aunque sea un enlace que no lleva a
// nada, se le agrega "_2", "_3"... para no pisar ni seguir nada.
QString RutaExportacion(const QString& plantilla);
