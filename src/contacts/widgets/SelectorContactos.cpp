/*
 * Runs the common behaviour of contact selectors: searching, registering, modifying and
 * inactivating, while derived classes supply the data, the texts and the registration dialog. The
 * register button turns a menu choice into a call to Registrar, and an id returned by the dialog
 * goes to CargarNuevoRegistro, which loads that contact and selects it. Inactivation is split in
 * two: Quitar asks and writes, and AlQuitar reports the result and adjusts the controls. Row 0 of
 * the grid does not count as a contact, so a usable list has at least two rows.
 */
#include "contacts/widgets/SelectorContactos.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/FamiliaListas.h"
#include "shared/Mensajes.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/ToolTips.h"
#include "shell/FrmOtrMnuFij.h"

#include <QCheckBox>
#include <QPushButton>

SelectorContactos::SelectorContactos(const QString& nombre, const QString& titulo, const char* lista,
                                     const QString& codigo, const QString& ayudaRegistrar)
    : VentanaEleccion(nombre, titulo, {"CboCol", "TxtBus", {"TxtBu1", "TxtBu2", "TxtBu3"}, "CmdBuscar"}, "VfxLis"),
      codigo_(codigo),
      lista_(lista)
{
    cmdRegistrar_ = CrearBotonAyuda("CmdRegistrar", QStringLiteral("&Registrar"), ayudaRegistrar);
    AgregarBoton(cmdRegistrar_);
    barra_->SinTecleo();
}

void SelectorContactos::LlenarColumnas() { barra_->LlenarColumnas(ColumnasLista(QString::fromUtf8(lista_))); }

// The key is in the first column. Text that is not a number gives 0.
int SelectorContactos::IdFila(int fila) const { return grilla_->Texto(fila, 0).trimmed().toInt(); }

BusquedaContacto SelectorContactos::Busqueda(bool buscar) const
{
    BusquedaContacto busqueda;
    // The column and texts below are filled in even when this is false, so the flag is what tells
    // a search from a plain listing.
    busqueda.buscar = buscar;
    busqueda.columna = barra_->Columna();
    busqueda.texto = barra_->Texto();
    busqueda.partes = barra_->Textos();
    return busqueda;
}

bool SelectorContactos::ListaHabilitada() const { return grilla_->isEnabled(); }

void SelectorContactos::HabilitarLista(bool habilitada)
{
    barra_->Habilitar(habilitada);
    chkBus_->setEnabled(habilitada);
    grilla_->setEnabled(habilitada);
    cmdAceptar_->setEnabled(habilitada);
    // Con la búsqueda automática el "?" sigue deshabilitado.
    barra_->Boton()->setEnabled(habilitada && !chkBus_->isChecked());
}

bool SelectorContactos::Quitar(int fila)
{
    const TextosInactivacion textos = Textos(fila);
    // A necessary record is refused before any question is asked and before the database is opened
    // for the change.
    if (Necesario(fila)) {
        MostrarError(textos.necesario);
        return false;
    }
    const int id = IdFila(fila);
    // The second question appears only after a yes to the first, and a no to either leaves the
    // record untouched.
    if (!Preguntar(textos.pregunta, QStringLiteral("Que")) || !Preguntar(textos.confirmacion, QStringLiteral("Exc")))
        return false;
    AbrirBaseDatos();
    Inactivar(id);
    return true;
}

void SelectorContactos::AlQuitar()
{
    MostrarInformacion(Inactivado());
    // Two rows mean row 0 and one remaining contact, so work goes on in the grid. With a single
    // row there is nothing left to choose: the list is disabled and the focus goes to the cancel
    // button.
    if (grilla_->Filas() >= 2) {
        grilla_->setFocus();
        return;
    }
    HabilitarLista(false);
    // The button has just been disabled, so it also gives up its role as the default for Enter.
    cmdAceptar_->setDefault(false);
    FijarColorFondo(cmdAceptar_, kColorCaraBoton);
    cmdCancelar_->setFocus();
    FijarColorFondo(cmdCancelar_, kColorAmarillo);
}

void SelectorContactos::CargarNuevoRegistro(int id)
{
    // If loading fails, the method stops here and neither enables the list nor selects a row.
    if (!EjecutarOperacion([this, id] {
            AbrirBaseDatos();
            CargarGuardado(id);
        }))
        return;
    // The list may be disabled since AlQuitar found it empty. It must be enabled before
    // ElegirGrilla, because a disabled widget cannot take the focus.
    if (!ListaHabilitada()) HabilitarLista(true);
    ElegirGrilla();
}

void SelectorContactos::ElegirGrilla()
{
    grilla_->setFocus();
    // El botón que abrió el registro perdió el foco mientras su ventana lo tapaba: no queda
    // amarillo junto a "&Aceptar", que es el que Enter pulsa ahora.
    for (QPushButton* boton : findChildren<QPushButton*>())
        if (boton != cmdAceptar_ && ColorFondo(boton) == kColorAmarillo) FijarColorFondo(boton, kColorCaraBoton);
    // La fila queda elegida aunque la ventana aún no haya vuelto a ser la activa.
    ResaltarFila(grilla_);
    // This selection colour is the sign that a row is chosen; Registrar applies the same test.
    // Without it the accept button does not become the default.
    if (grilla_->ColorSeleccion() != kColorGrisClaro) return;
    cmdAceptar_->setDefault(true);
    FijarColorFondo(cmdAceptar_, kColorAmarillo);
}

void SelectorContactos::on_CmdRegistrar_clicked()
{
    FijarColorFondo(cmdAceptar_, kColorCaraBoton);
    // Stays empty if the operation fails before the assignment; Registrar then takes the branch
    // for no choice.
    QString opcion;
    EjecutarOperacion([this, &opcion] {
        AbrirBaseDatos();
        // Reset before showing the menu, so a choice left from an earlier use is not read again.
        // "0" matches neither "Nuevo" nor "Modificar".
        CodigoOpcionMenu = QStringLiteral("0");
        {
            // The inner block destroys the menu object before its result is read.
            FrmOtrMnuFij menus;
            menus.MostrarSobreBoton(QStringLiteral("MnuReg"), cmdRegistrar_);
        }
        opcion = CodigoOpcionMenu;
    });
    Registrar(opcion);
}

void SelectorContactos::Registrar(const QString& opcion)
{
    std::optional<int> guardado;
    if (opcion == QLatin1String("Nuevo")) {
        guardado = AbrirRegistro(true, 0);
    } else if (opcion == QLatin1String("Modificar")) {
        const int fila = grilla_->Fila();
        // Modifying needs a highlighted row, at least one contact and a row beyond row 0. With
        // only row 0 present, Filas() is 1 and the warning is shown.
        if (grilla_->ColorSeleccion() != kColorGrisClaro || grilla_->Filas() < 2 || fila < 1) {
            MostrarAdvertencia(QStringLiteral("ACListaMod"));
            // A disabled grid cannot receive the focus, so in that case it goes to the register
            // button.
            if (grilla_->isEnabled()) {
                grilla_->setFocus();
            } else {
                FijarColorFondo(cmdRegistrar_, kColorAmarillo);
                cmdRegistrar_->setFocus();
            }
            return;
        }
        if (!PuedeModificar(fila)) return;
        // The id is published in the shared IdSeleccionado before the dialog opens, as well as
        // being passed as an argument.
        IdSeleccionado = IdFila(fila);
        guardado = AbrirRegistro(false, IdSeleccionado);
    } else {
        FijarColorFondo(cmdRegistrar_, kColorAmarillo);
        cmdRegistrar_->setFocus();
        return;
    }
    // A cancelled dialog returns nothing, which leaves the list and its selection as they were.
    if (guardado) CargarNuevoRegistro(*guardado);
}
