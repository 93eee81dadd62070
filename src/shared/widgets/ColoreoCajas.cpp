/*
 * Each entry point opens the connection if asked, gets a color result for the supply and hands it
 * to Aplicar, which paints and locks the box. Consumption and cost are judged from the text
 * already in the box, so it must be filled before the call.
 */
#include "shared/widgets/ColoreoCajas.h"

#include "platform/widgets/ColoresQt.h"
#include "shared/AyudaColor.h"
#include "shared/Conexion.h"
#include "shared/Consultas.h"
#include "shared/Consumos.h"
#include "shared/Costos.h"
#include "shared/ValoresIngreso.h"
#include "shared/widgets/Campos.h"

namespace {

void Aplicar(QWidget* caja, const ColoreoCaja& coloreo)
{
    GuardarAyudasColor(coloreo);
    // The help values were handed over above even when no color was decided; only painting and
    // locking are skipped.
    if (!coloreo.color) return;
    FijarColorFondo(caja, *coloreo.color);
    BloquearCaja(caja);
}

}  // namespace

void ColorearSaldoTexto(QWidget* caja, int suministro, int fuente, int programa, bool conexionPropia)
{
    AbrirConexionPropia(conexionPropia);
    Aplicar(caja, ColorSaldoFuente(ConexionActual(), suministro, fuente, programa));
}

void ColorearConsumoTexto(QWidget* caja, int suministro, bool conexionPropia)
{
    AbrirConexionPropia(conexionPropia);
    Aplicar(caja, ColorConsumo(ConexionActual(), suministro, TextoCampo(caja), NivelMaximo, NivelMinimo));
}

void ColorearCostoTexto(QWidget* caja, int suministro, const QString& tipo, bool conexionPropia)
{
    AbrirConexionPropia(conexionPropia);
    Aplicar(caja, ColorCosto(ConexionActual(), suministro, tipo, TextoCampo(caja)));
}
