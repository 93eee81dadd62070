#include "shared/widgets/BusquedaUsuario.h"

#include "shared/DatosIngreso.h"
#include "shared/ValoresIngreso.h"

#include <QAbstractButton>
#include <QCheckBox>

void GuardarBusquedaUsuario(int valor, QAbstractButton* botonBuscar, QWidget* cajaBuscar)
{
    GuardarBusquedaUsuario(valor);
    if (botonBuscar) botonBuscar->setEnabled(valor != 1);
    // isVisible es falso mientras la ventana todavía no se muestra.
    if (cajaBuscar && cajaBuscar->isVisible() && cajaBuscar->isEnabled()) cajaBuscar->setFocus();
}

void AplicarBusquedaUsuario(QCheckBox* casilla, QAbstractButton* botonBuscar)
{
    const bool automatica = BusquedaUsuario == 1;
    if (casilla) casilla->setChecked(automatica);
    if (botonBuscar) botonBuscar->setEnabled(!automatica);
}
