/*
 * Adapts the shared address-contact selector to receivers by handing it a description with texts,
 * columns and the receiver functions. Apart from opening the registration form, it overrides
 * nothing.
 */
#include "contacts/widgets/FrmOtrLisRec.h"

#include "contacts/Receptores.h"
#include "contacts/widgets/FrmOtrRegRec.h"

namespace {

const SelectorContactoDireccion::Descripcion& DescripcionReceptores()
{
    // La columna de activos no tiene título.
    static const SelectorContactoDireccion::Descripcion descripcion = {
        "FrmOtrLisRec",
        "Lista de Receptores",
        "receptor",
        "receptores",
        "Receptores",
        "AdmModRec",
        {QStringLiteral("Id"), QStringLiteral("Nombre"), QStringLiteral("Dirección"), QStringLiteral("Teléfono"),
         QStringLiteral("Correo Electrónico"), QStringLiteral("RecSts"), QString()},
        {0, 5800, 4500, 1500, 2000, 0, 0},
        {0, 5480, 4500, 1500, 2000, 0, 320},
        SentenciaListaReceptores,
        SentenciaReceptorGuardado,
        EntregarReceptor,
        InactivarReceptor,
    };
    return descripcion;
}

}  // namespace

FrmOtrLisRec::FrmOtrLisRec() : SelectorContactoDireccion(DescripcionReceptores()) {}

void FrmOtrLisRec::Elegir()
{
    FrmOtrLisRec selector;
    selector.Ejecutar();
}

std::optional<int> FrmOtrLisRec::AbrirRegistro(bool nuevo, int id)
{
    FrmOtrRegRec registro(nuevo, id);
    return registro.Ejecutar();
}
