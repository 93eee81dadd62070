#pragma once

// Identificadores y consultas generales (Consultas.h).
extern int IdConsultado;    // resultado del último ConsultarId
extern int TotalRegistros;  // resultado del último ConsultarNro (y filas de la última carga de grilla)

// Vuelve los valores de arriba a los de arranque del programa.
void ReiniciarValoresConsulta();
