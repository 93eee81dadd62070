/*
 * Writes only positions 11 to 16 of the shared MenuGrilla, so a caller that clears that list must
 * do it before this call.
 */
#include "warehouse/widgets/ListaDocumentosAlmacen.h"

#include "shared/ValoresMenu.h"

void DescribirBajadaImm()
{
    MenuGrilla[11] = QStringLiteral("DobleClic");
    MenuGrilla[12] = QStringLiteral("CuatroColumnas");
    MenuGrilla[13] = QStringLiteral("RM-S, P, V, T");
    MenuGrilla[14] = QStringLiteral("DM-S, P, V, T");
    MenuGrilla[15] = QStringLiteral("AP(+)-S, P, V");
    MenuGrilla[16] = QStringLiteral("AN(-)-S, P, V");
}
