#pragma once

#include "export/LectorGrilla.h"

#include <QString>
#include <QVariantList>

class Grilla;

// Reportes, grillas y gráficas a libros de Excel llenados desde sus plantillas
// ("\Reportes\<nombre>.zok", "\Graficas\<nombre>.zok", relativas a la carpeta del programa).
// El libro queda en "Exportados" al lado del programa con el nombre de la plantilla y la
// fecha y hora, y se abre con la hoja de cálculo del escritorio. Antes de escribir la
// cabecera se recargan los datos de la institución y la persona del usuario.
// Devuelven la ruta del libro escrito; vacía si no se pudo escribir (ya avisaron).
// Un error de la base de datos en la consulta llega al llamador sin dejar archivo.

// Las filas de una consulta con sus valores enlazados, desde la columna A de la fila
// FilaInicial (fila de Excel, desde 1). CopiarDatos falso no escribe filas.
QString ExportarReporte(const QString& SqlReporte, const QVariantList& valores, const QString& Plantilla,
                        int FilaInicial, bool EscribirCabecera, bool CopiarDatos, const QString& ClaveReporte,
                        bool ProtegerHoja);

// Las filas de datos de una grilla (la fila 0 es la de títulos) con el recorrido de la clave.
QString ExportarGrilla(const LectorGrilla& Grilla, const QString& Plantilla, int FilaInicial,
                       bool EscribirCabecera, const QString& ClaveReporte, bool ProtegerHoja);

// Los datos de una gráfica en su plantilla con la gráfica; no se mueve ninguna fila.
// EscribirCabecera no cambia nada: estas plantillas no llevan cabecera.
QString ExportarGrafica(const LectorGrilla& Grilla, const QString& Plantilla, int FilaInicial,
                        bool EscribirCabecera, const QString& ClaveReporte, bool ProtegerHoja);

// F5 en cualquier grilla: pregunta, y con Sí exporta la grilla con sus títulos en la
// plantilla genérica "OtrRep".
void ExportarGrillaExcel(const LectorGrilla& Grilla, const QString& titulo);

// Lo mismo sobre la grilla de las ventanas.
QString ExportarGrilla(const Grilla& Grilla, const QString& Plantilla, int FilaInicial, bool EscribirCabecera,
                       const QString& ClaveReporte, bool ProtegerHoja);
QString ExportarGrafica(const Grilla& Grilla, const QString& Plantilla, int FilaInicial, bool EscribirCabecera,
                        const QString& ClaveReporte, bool ProtegerHoja);
void ExportarGrillaExcel(const Grilla& Grilla, const QString& titulo);

// Conecta F5 de toda grilla exportable con ExportarGrillaExcel y el título de su ventana.
// El programa lo llama una vez al arrancar.
void InstalarExportacionGrillas();

// "Exportados/<plantilla>_<yyyymmdd-hhmmss>.xlsx" al lado del programa; si ese nombre ya
// existe, se le agrega "_2", "_3"... para no pisar un libro anterior.
QString RutaExportacion(const QString& plantilla);
