#pragma once

// El procedimiento de inicio: muestra la ventana de ingreso (sin esperar) y vuelve.
// Nada más corre al iniciar; la base de datos se abre recién al ingresar.
void Main();
