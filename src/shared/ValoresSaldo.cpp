#include "shared/ValoresSaldo.h"

// Sin valor inicial aquí: los valores de arranque están una sola vez, en el reinicio.
int UltimoSaldo;
std::array<QString, 8> ValoresAyudaColor;

void ReiniciarValoresSaldo()
{
    UltimoSaldo = 0;
    ValoresAyudaColor.fill(QString());
}

namespace {
// Corre al cargar el programa, después de las definiciones de arriba.
[[maybe_unused]] const bool kValoresSaldoIniciados = (ReiniciarValoresSaldo(), true);
}  // namespace
