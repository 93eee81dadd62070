#pragma once

#include <QString>

#include <array>

// Menús emergentes (shell/FrmOtrMnuVar.h, shell/FrmOtrMnuFij.h): sobre qué se abre el
// menú y lo que se eligió. La elección dura hasta la próxima carga de un menú de botón.
extern QString OrigenMenu;                  // "Fondo", "Grilla" o "Boton"
extern std::array<QString, 17> MenuGrilla;  // descripción del menú de la grilla
extern int NumeroOpcionMenu;                // 0: nada elegido
extern QString CodigoOpcionMenu;            // "0": nada elegido
extern int ProgramaSeleccionado;            // PrgId del programa elegido
extern QString SiglaProgramaSeleccionado;   // PrgSgs del programa elegido

// Vuelve los valores de arriba a los de arranque del programa.
void ReiniciarValoresMenu();
