/*
 * Opens FrmSelSum modally for one class; ElegirClase must run first, because Seleccionar reads the
 * menu number it leaves.
 */
#include "selection/widgets/FrmOtrSelSum.h"

#include "selection/Seleccion.h"
#include "shared/ValoresMenu.h"
#include "shell/FrmOtrMnuFij.h"

#include <QComboBox>

// The base needs a real class to dereference, so an unknown number falls back to class 1.
FrmOtrSelSum::FrmOtrSelSum(int clase)
    : FrmSelSum(QStringLiteral("FrmOtrSelSum"), *(ClasePorTipo(clase) ? ClasePorTipo(clase) : ClasePorTipo(1)),
                Forma::Modal, QStringLiteral("Búsqueda Automática"))
{
    setWindowTitle(QString::fromUtf8(clase_.tituloModal));
    FijarImagen(QString::fromUtf8(clase_.imagenModal));
    Preparar();
    Abrir();
}

int FrmOtrSelSum::ElegirClase(const QWidget* boton)
{
    FrmOtrMnuFij menus;
    menus.MostrarSobreBoton(QStringLiteral("MnuSum"), boton);
    return NumeroOpcionMenu;
}

void FrmOtrSelSum::Seleccionar()
{
    if (!ClasePorTipo(NumeroOpcionMenu)) return;
    FrmOtrSelSum ventana(NumeroOpcionMenu);
    ventana.Ejecutar();
}
