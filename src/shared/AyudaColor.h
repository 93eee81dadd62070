#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

// Lo que un coloreo decide para una caja de texto: el color de fondo (shared/Colores.h;
// vacío: la caja queda como estaba, color y estado) y los textos que deja en
// ValoresAyudaColor para la ayuda del color (sólo las posiciones que escribe; las demás
// conservan lo anterior).
struct ColoreoCaja {
    std::optional<quint32> color;
    std::array<std::optional<QString>, 8> ayudas;
};

// Escribe en ValoresAyudaColor las posiciones que el coloreo dejó.
void GuardarAyudasColor(const ColoreoCaja& coloreo);
