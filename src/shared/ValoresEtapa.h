#pragma once

// Etapas de implementación (Etapas.h).
extern int EtapaActual;    // RstCod de la última fila; 16 sólo en memoria (reportes, gestión cerrada)
extern int IdRestriccion;  // clave de la próxima fila de etapa
extern bool EtapaCargada;  // la sesión leyó su etapa de la base (CargarEtapa)
// La etapa 16 (reportes, o una gestión cerrada abierta) sólo lee: la base se abre sólo
// para lectura y nada de lo que se guarda o elimina llega al archivo.
bool ModoSoloLectura();

// Vuelve los valores de arriba a los de arranque del programa.
void ReiniciarValoresEtapa();
