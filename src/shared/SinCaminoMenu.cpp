#include "shared/SinCaminoMenu.h"

#include "shared/ValoresVentanaPrincipal.h"

#include <utility>

SinCaminoMenu::SinCaminoMenu() : anterior_(std::exchange(CaminoVentanaAbierta, {})) {}

SinCaminoMenu::~SinCaminoMenu() { CaminoVentanaAbierta = std::move(anterior_); }
