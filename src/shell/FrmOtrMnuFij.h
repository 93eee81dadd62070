#pragma once

#include "shell/VentanaMenus.h"

// Los menús de opciones fijas (clase de suministro, registro manual o archivo, datos o
// gráfica, nuevo o modificar, ...) y el menú de ayuda de la ventana de ingreso. Cargarla
// deja NumeroOpcionMenu en 0 y CodigoOpcionMenu en "0"; cada opción sólo anota su número y
// su código, y la ventana que abrió el menú actúa según ellos:
//
//     FrmOtrMnuFij menus;
//     menus.MostrarSobreBoton("MnuEnt", CmdNuevo);
//     // (fin de menus: CerrarMenu)
//     if (CodigoOpcionMenu == "Manual") ...
class FrmOtrMnuFij : public VentanaMenus {
    Q_OBJECT

public:
    FrmOtrMnuFij();
};

// El menú de ayuda de la ventana de ingreso en ese punto de la pantalla: sólo informa.
void MostrarMenuIngreso(const QPoint& posicionGlobal);
