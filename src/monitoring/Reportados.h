#pragma once

#include "monitoring/PanelMonitoreo.h"

#include <QString>

// El monitor de puntos de información: qué unidades reportaron cada mes y cómo
// (TblReportados). Un alcance es una clase de institución (1 a 6) o el almacén de una de
// las cinco superiores, que reporta con InsId diez veces su clase y usa su diseño, su
// columna de cuenta, su clave y su plantilla.
struct AlcanceReportados {
    const char* nombre;  // "ES", "CRU", "MUU", "MUR", "CRR", "SEDES"
    int clase;           // InsId de la unidad
    int columnas;        // las que la grilla muestra
    int columnaCuenta;   // la del nombre de la unidad, que la fila de cuenta usa
    bool almacen;        // InsId diez veces la clase

    int TipoReportado() const { return almacen ? clase * 10 : clase; }
    QString ClaveReporte() const;  // "MonPunES" ...
    QString Plantilla() const;     // "\\Reportes\\MonPunES.zok" ...
    DisenoGrillaMonitoreo Diseno() const;
};

// Orígenes de la lista de establecimientos (textos de CboMon).
inline constexpr const char* kOrigenArchivoConsolidacion = "Archivo de Consolidación (AC)";
inline constexpr const char* kOrigenRegistroManual = "Registro Manual (RM)";

// El alcance de lo elegido: CboIns 1 a 6 su clase; 0 el almacén de la clase que nombra
// CboMon (1 "Almacén (CRU)" a 5 "Almacén (SEDES)"). false si lo elegido no es un alcance.
bool AlcanceDeReportados(int institucion, int monitoreo, AlcanceReportados& alcance);

// La lista del alcance con los filtros del panel: origen (sólo establecimientos), el
// lugar más preciso que el alcance lee, clasificación y mes.
SentenciaMonitoreo ConsultaReportados(const AlcanceReportados& alcance, const PanelMonitoreo& panel);
