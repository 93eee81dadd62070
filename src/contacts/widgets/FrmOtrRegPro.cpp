/*
 * Configures the shared address-contact registration form for suppliers: its texts plus the
 * functions that read, compare, insert and rewrite a supplier.
 */
#include "contacts/widgets/FrmOtrRegPro.h"

#include "contacts/Proveedores.h"

namespace {

const RegistroContactoDireccion::Descripcion kDescripcionProveedor = {
    "FrmOtrRegPro",        "proveedor",
    "Proveedor",           "Pro",
    "Teléfono/Celular:",   50,
    LeerProveedor,         ListarProveedoresSimilares,
    ExisteNombreProveedor, GuardarProveedor,
    ModificarProveedor,
};

}  // namespace

FrmOtrRegPro::FrmOtrRegPro(bool nuevo, int id) : RegistroContactoDireccion(kDescripcionProveedor, nuevo, id) {}
