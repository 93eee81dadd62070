#pragma once

#include "contacts/widgets/RegistroContactoDireccion.h"

// El registro de un proveedor, abierto sólo desde su selector (FrmOtrLisPro), modal sobre
// él. "Nuevo" guarda un proveedor de tipo 1 con un nombre que ningún otro tiene (de la
// referencia o del usuario, activo o no); "Modificar" edita el proveedor id, lo deja activo
// y no toca su tipo. Guardado, se cierra y el selector lista ese proveedor, elegido.
class FrmOtrRegPro : public RegistroContactoDireccion {
    Q_OBJECT

public:
    FrmOtrRegPro(bool nuevo, int id);
};
