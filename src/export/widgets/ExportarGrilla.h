#pragma once

#include "export/Exportar.h"

class Grilla;

// La exportación de export/Exportar.h sobre la grilla de las ventanas: la lee como
// cualquier otra grilla, sin que el código de exportación dependa de los controles.
QString ExportarGrilla(const Grilla& Grilla, const OpcionesExportacion& opciones);
// Sólo las primeras filasDatos filas de datos: la grilla sin la fila de totales de abajo.
QString ExportarGrilla(const Grilla& Grilla, int filasDatos, const OpcionesExportacion& opciones);
QString ExportarGrafica(const Grilla& Grilla, const OpcionesExportacion& opciones);
void ExportarGrillaExcel(const Grilla& Grilla, const QString& titulo);

// Conecta F5 de toda grilla exportable con ExportarGrillaExcel y el título de su ventana.
// El programa lo llama una vez al arrancar.
void InstalarExportacionGrillas();
