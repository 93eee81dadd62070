#pragma once

#include <QDate>

// Conteos y estado de reportes (Conteos.h).
extern int TotalProgramas;  // resultado del último ContarProgramas
extern QDate FechaInicio;   // período del reporte que se imprime
extern QDate FechaFin;
extern QDate FechaReporte;  // fecha que un reporte escribe como fecha en su cabecera

// Vuelve los valores de arriba a los de arranque del programa.
void ReiniciarValoresConteo();
