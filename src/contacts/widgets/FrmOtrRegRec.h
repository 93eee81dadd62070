#pragma once

#include "contacts/widgets/RegistroContactoDireccion.h"

// El registro de un receptor, abierto sólo desde su selector (FrmOtrLisRec), modal sobre
// él. "Nuevo" guarda un receptor con un nombre que ningún otro tiene (activo o no);
// "Modificar" edita el receptor id y lo deja activo. Guardado, se cierra y el selector
// lista ese receptor, elegido.
class FrmOtrRegRec : public RegistroContactoDireccion {
    Q_OBJECT

public:
    FrmOtrRegRec(bool nuevo, int id);
};
