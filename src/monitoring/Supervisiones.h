#pragma once

#include "monitoring/PanelMonitoreo.h"

#include <QString>

class BaseDatos;

// El monitor de supervisiones: las respuestas de las supervisiones automáticas que las
// unidades inferiores enviaron (TblSupervisiones, TblSupervision, TblPreguntas,
// TblRespuestas), en cuatro vistas y siete alcances: las unidades de una clase (1 a 6) o
// una sola unidad.

enum class VistaSupervision { PorcentajeError, Logistica, Indicadores, DatosTecnicos };

// La vista del texto de CboMon; false si no es ninguna de las cuatro.
bool VistaDeSupervision(const QString& textoMonitoreo, VistaSupervision& vista);

// Los alcances, en el orden de las clases; Institucion es una sola unidad de cualquiera.
enum class AlcanceSupervision { ES = 0, CRU, MUU, MUR, CRR, SEDES, Institucion };

// El alcance de una clase de institución (1 a 6): la unidad elegida o la lista de la clase.
// false para otra clase.
bool AlcanceDeSupervision(int institucion, bool unaUnidad, AlcanceSupervision& alcance);

// El lugar del panel que nombra una unidad de la clase (1 a 6).
Lugar LugarDeUnidad(int institucion);

// Títulos y anchos de la grilla; las columnas que se cargan son las del diseño.
DisenoGrillaMonitoreo DisenoSupervision(VistaSupervision vista, AlcanceSupervision alcance);

// La sentencia de la vista y el alcance con los filtros del panel; todo valor va enlazado.
// Sus primeras columnas son las del diseño; donde sigue PtaOrd sólo ordena.
SentenciaMonitoreo ConsultaSupervision(VistaSupervision vista, AlcanceSupervision alcance, const PanelMonitoreo& panel);

// Quien hizo la última supervisión de la unidad (clase y código): nombre, documento con la
// sigla de su departamento, profesión, cargo y celular, separados por ", "; "0" sin
// supervisión.
QString LineaSupervisor(BaseDatos& bd, int institucion, const QString& codigo);

// La clave de su reporte ("MonSupInd", "MonSupAgrES" ...), su plantilla y su fila inicial.
QString ClaveReporteSupervision(AlcanceSupervision alcance);
QString PlantillaSupervision(AlcanceSupervision alcance);
int FilaInicialSupervision(AlcanceSupervision alcance);
