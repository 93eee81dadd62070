/*
 * Ties the programme combo to the chosen source and turns a chosen classification into marks on
 * its supplies, which the clasificada filter relies on.
 */
#include "programming/widgets/FiltrosDocumento.h"

#include "platform/widgets/ColoresQt.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Marcas.h"
#include "shared/widgets/Combos.h"

#include <QComboBox>

void AcoplarProgramaFuente(QComboBox* cboPrg, int posicionFuente)
{
    if (posicionFuente == 1) {
        FijarColorFondo(cboPrg, kColorBlanco);
        cboPrg->setEnabled(true);
        return;
    }
    // Cleared before it is disabled, so a programme chosen earlier does not stay with a source
    // that takes none.
    ElegirEnCombo(cboPrg, -1);
    FijarColorFondo(cboPrg, kColorSombraBoton);
    cboPrg->setEnabled(false);
}

void MarcarClasificacionElegida(QComboBox* cboCla, int posicion)
{
    const int dato = DatoCombo(cboCla, posicion);
    if (posicion < 0 || dato == 0) return;
    const ElementoMarca elemento = ElementoCombo(cboCla, posicion);
    EjecutarOperacion([dato, elemento] {
        AbrirBaseDatos();
        MarcarGrupoSeleccion(ConexionActual(), QStringLiteral("SUM"), dato, elemento);
    });
}
