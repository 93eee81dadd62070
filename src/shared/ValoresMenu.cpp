#include "shared/ValoresMenu.h"

// Sin valor inicial aquí: los valores de arranque están una sola vez, en el reinicio.
QString OrigenMenu;
std::array<QString, 17> MenuGrilla;
int NumeroOpcionMenu;
QString CodigoOpcionMenu;
int ProgramaSeleccionado;
QString SiglaProgramaSeleccionado;

void ReiniciarValoresMenu()
{
    OrigenMenu.clear();
    MenuGrilla.fill(QString());
    NumeroOpcionMenu = 0;
    CodigoOpcionMenu = QStringLiteral("0");
    ProgramaSeleccionado = 0;
    SiglaProgramaSeleccionado.clear();
}

namespace {
// Corre al cargar el programa, después de las definiciones de arriba.
[[maybe_unused]] const bool kValoresMenuIniciados = (ReiniciarValoresMenu(), true);
}  // namespace
