/*
 * Adapts the shared address-contact selector to suppliers. The description gives the base class
 * its texts, columns and the supplier functions for listing, delivering and inactivating; the
 * class itself adds only the rule for protected rows and the opening of the registration form.
 */
#include "contacts/widgets/FrmOtrLisPro.h"

#include "contacts/Proveedores.h"
#include "contacts/widgets/FrmOtrRegPro.h"
#include "platform/widgets/Grilla.h"

namespace {

// Position of ProTip in the titles below. Its width is 0 in both width lists, so it stays out of
// sight but can still be read from the grid.
constexpr int kColumnaTipo = 7;

const SelectorContactoDireccion::Descripcion& DescripcionProveedores()
{
    // The second width list takes 320 from the name column (5800 to 5480) and gives it to the "A"
    // column, so both add up to 13800.
    static const SelectorContactoDireccion::Descripcion descripcion = {
        "FrmOtrLisPro",
        "Lista de Proveedores",
        "proveedor",
        "proveedores",
        "Proveedores",
        "AdmModPro",
        {QStringLiteral("Id"), QStringLiteral("Nombre"), QStringLiteral("Dirección"), QStringLiteral("Teléfono"),
         QStringLiteral("Correo Electrónico"), QStringLiteral("ProSts"), QStringLiteral("A"), QStringLiteral("ProTip")},
        {0, 5800, 4500, 1500, 2000, 0, 0, 0},
        {0, 5480, 4500, 1500, 2000, 0, 320, 0},
        SentenciaListaProveedores,
        SentenciaProveedorGuardado,
        EntregarProveedor,
        InactivarProveedor,
    };
    return descripcion;
}

}  // namespace

FrmOtrLisPro::FrmOtrLisPro() : SelectorContactoDireccion(DescripcionProveedores()) {}

void FrmOtrLisPro::Elegir()
{
    FrmOtrLisPro selector;
    selector.Ejecutar();
}

bool FrmOtrLisPro::Necesario(int fila) const
{
    // A blank or non-numeric cell converts to type 0.
    return ProveedorNecesario(IdFila(fila), grilla_->Texto(fila, kColumnaTipo).trimmed().toInt());
}

std::optional<int> FrmOtrLisPro::AbrirRegistro(bool nuevo, int id)
{
    FrmOtrRegPro registro(nuevo, id);
    return registro.Ejecutar();
}
