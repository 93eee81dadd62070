/*
 * Opens FrmSelPre modally for the source and programme held in shared globals, which must be set
 * before Seleccionar is called.
 */
#include "selection/widgets/FrmOtrSelPre.h"

#include "selection/Prestaciones.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"

namespace {

bool FuenteP() { return FuenteSeleccionada == 2; }

}  // namespace

// The code passed here is what makes the base's Fuente() answer 2 or 1; source 1 takes programme
// 0.
FrmOtrSelPre::FrmOtrSelPre()
    : FrmSelPre(QStringLiteral("FrmOtrSelPre"), FuenteP() ? QStringLiteral("SelPrePrp") : QStringLiteral("SelPrePrs"),
                Forma::Modal, FuenteP() ? ProgramaSeleccionado : 0)
{
    // El título lleva sólo el nombre de la fuente, nunca la sigla del programa.
    setWindowTitle(QStringLiteral("Selección de Prestaciones ") + (FuenteP() ? NombreFuenteP : NombreFuenteS));
    FijarImagen(ImagenSeleccionModal(FuenteSeleccionada, NombreFuenteS));
    Preparar();
    Abrir();
}

void FrmOtrSelPre::Seleccionar()
{
    FrmOtrSelPre ventana;
    ventana.Ejecutar();
}
