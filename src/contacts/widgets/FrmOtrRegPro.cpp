#include "contacts/widgets/FrmOtrRegPro.h"

#include "contacts/Proveedores.h"

namespace {

const RegistroContactoDireccion::Descripcion kDescripcion = {
    "FrmOtrRegPro",        "proveedor",
    "Proveedor",           "Pro",
    "Teléfono/Celular:",   50,
    LeerProveedor,         ListarProveedoresSimilares,
    ExisteNombreProveedor, GuardarProveedor,
    ModificarProveedor,
};

}  // namespace

FrmOtrRegPro::FrmOtrRegPro(bool nuevo, int id) : RegistroContactoDireccion(kDescripcion, nuevo, id) {}
