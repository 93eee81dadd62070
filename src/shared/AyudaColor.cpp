/*
 * Walks the eight optional texts, storing those present under their own index.
 */
#include "shared/AyudaColor.h"

#include "shared/ValoresSaldo.h"

void GuardarAyudasColor(const ColoreoCaja& coloreo)
{
    for (size_t i = 0; i < coloreo.ayudas.size(); ++i)
        if (coloreo.ayudas[i]) ValoresAyudaColor[i] = *coloreo.ayudas[i];
}
