#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

// Colores de fondo de las cajas coloreadas, de 24 bits en orden azul-verde-rojo (el
// byte bajo es el rojo), como los guarda y compara el sistema.
namespace ColorCaja {
constexpr quint32 kBlanco = 0xFFFFFF;
constexpr quint32 kRojo = 0x0000FF;
constexpr quint32 kNaranja = 0x00C0FF;
constexpr quint32 kAmarilloClaro = 0x66FFFF;
}  // namespace ColorCaja

// Lo que un coloreo decide para una caja de texto: el color de fondo (vacío: la caja
// queda como estaba, color y estado) y los textos que deja en ValoresAyudaColor para la
// ayuda del color (sólo las posiciones que escribe; las demás conservan lo anterior).
struct ColoreoCaja {
    std::optional<quint32> color;
    std::array<std::optional<QString>, 8> ayudas;
};

// Escribe en ValoresAyudaColor las posiciones que el coloreo dejó.
void GuardarAyudasColor(const ColoreoCaja& coloreo);
