#pragma once

// El procedimiento de inicio: muestra la ventana de ingreso (sin esperar) y vuelve. Antes
// toma el bloqueo de la base de datos; si otra copia del programa lo tiene, pregunta si
// seguir (No termina el programa). La base de datos se abre recién al ingresar.
void Main();
