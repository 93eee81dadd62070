/*
 * Configures the shared address-contact registration form for receivers, supplying its texts and
 * the functions that read, compare, insert and rewrite one.
 */
#include "contacts/widgets/FrmOtrRegRec.h"

#include "contacts/Receptores.h"

namespace {

const RegistroContactoDireccion::Descripcion kDescripcionReceptor = {
    "FrmOtrRegRec",       "receptor",
    "Receptor",           "Rec",
    "Teléfono:",          45,
    LeerReceptor,         ListarReceptoresSimilares,
    ExisteNombreReceptor, GuardarReceptor,
    ModificarReceptor,
};

}  // namespace

FrmOtrRegRec::FrmOtrRegRec(bool nuevo, int id) : RegistroContactoDireccion(kDescripcionReceptor, nuevo, id) {}
