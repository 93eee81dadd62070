/*
 * Lets the user pick a removable drive and clears the hidden state of its files, then reports how
 * that went. Control moves in a fixed order: the search fills the combo and unidades_, a
 * successful search enables the combo and the accept button, and accepting runs the change on the
 * chosen drive. The combo and unidades_ share positions, so both must be filled together. The
 * drive work itself is done by UnidadesExtraibles; this code drives the controls, the progress
 * display and the messages.
 */
#include "shell/FrmOtrUsb.h"

#include "platform/widgets/ColoresQt.h"
#include "shared/Colores.h"
#include "shared/Mensajes.h"
#include "shared/Servicios.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/ToolTips.h"
#include "shell/AparienciaVentanas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Cuántos de los archivos que no se pudieron cambiar se nombran en el mensaje.
constexpr int kFallidosNombrados = 3;

}  // namespace

FrmOtrUsb::FrmOtrUsb() : QWidget(nullptr, kMarcoFijo)
{
    setObjectName(QStringLiteral("FrmOtrUsb"));
    setWindowTitle(QStringLiteral("Archivos Ocultos USB"));
    // Closing the window also deletes it, so a pointer kept from Mostrar is no longer valid after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);

    QWidget* picSho = CrearFranjaSuperior(this);

    auto* titulo = new QLabel(QStringLiteral("Archivos Ocultos USB"), this);
    QFont letraTitulo = LetraNegrita();
    letraTitulo.setPointSizeF(12);
    titulo->setFont(letraTitulo);
    titulo->setAlignment(Qt::AlignCenter);

    cmdBuscar_ = new QPushButton(QStringLiteral("&Buscar unidades (USB)"), this);
    cmdBuscar_->setObjectName(QStringLiteral("CmdBuscar"));
    cboUni_ = new QComboBox(this);
    cboUni_->setObjectName(QStringLiteral("CboUni"));
    // The combo and the accept button start disabled because there is nothing to choose until a
    // search finds a drive.
    cboUni_->setEnabled(false);
    cmdAceptar_ = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar_->setObjectName(QStringLiteral("CmdAceptar"));
    cmdAceptar_->setEnabled(false);
    cmdCancelar_ = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar_->setObjectName(QStringLiteral("CmdCancelar"));
    // The list type is spelled out because the elements are different pointer types, from which
    // the loop could not deduce one.
    for (QWidget* control : std::initializer_list<QWidget*>{cmdBuscar_, cboUni_, cmdAceptar_, cmdCancelar_})
        control->setFont(LetraNegrita());
    // Outside a QDialog a button is not auto-default by itself; with this set, Enter presses the
    // button that has the focus.
    for (QPushButton* boton : {cmdBuscar_, cmdAceptar_, cmdCancelar_}) boton->setAutoDefault(true);

    auto* controles = new QGridLayout;
    controles->addWidget(cmdBuscar_, 0, 0);
    controles->addWidget(cboUni_, 0, 1);
    controles->addWidget(cmdAceptar_, 1, 0);
    controles->addWidget(cmdCancelar_, 1, 1);
    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 6);
    principal->addWidget(picSho);
    principal->addWidget(titulo);
    auto* margen = new QVBoxLayout;
    margen->setContentsMargins(8, 0, 8, 0);
    margen->addLayout(controles);
    principal->addLayout(margen);
    // At 15 twips per pixel, 5250 / 15 = 350 and 1665 / 15 = 111.
    setFixedSize(350, 111);  // 5250 x 1665 twips

    PrepararCampos(this);
    EnterPasaA(cboUni_, cmdAceptar_);
    ToolTipBoton(cmdBuscar_, QStringLiteral("Buscar unidades (USB) activas."));
    ToolTipBoton(cmdAceptar_, QStringLiteral("AC3"));
    ToolTipBoton(cmdCancelar_, QStringLiteral("CA1"));
    // Connects the on_<objectName>_clicked slots, so it must run after the buttons exist and have
    // their names. Changing an object name without its slot leaves that button unconnected.
    QMetaObject::connectSlotsByName(this);
}

FrmOtrUsb::~FrmOtrUsb() = default;

FrmOtrUsb* FrmOtrUsb::Mostrar()
{
    auto* herramienta = new FrmOtrUsb;
    herramienta->show();
    herramienta->activateWindow();
    return herramienta;
}

// Rebuilds the list from nothing and returns whether any drive was found. Drives are added in the
// order of unidades_, so combo row 2 is unidades_[2]; sorting or filtering only one of them would
// make the user change the wrong drive.
bool FrmOtrUsb::BuscarUnidadesUsb()
{
    cboUni_->clear();
    unidades_ = UnidadesExtraibles::Buscar();
    for (const UnidadesExtraibles::Unidad& unidad : unidades_) cboUni_->addItem(unidad.nombre);
    // Adding the first item to an empty combo selects it, so the selection is removed to make the
    // user choose the drive.
    cboUni_->setCurrentIndex(-1);
    if (unidades_.isEmpty()) {
        MostrarInformacion(UnidadesExtraibles::Disponible()
                               ? QStringLiteral("No existen unidades USB conectadas a la computadora.")
                               : QStringLiteral("El Sistema QUMA no puede buscar unidades USB en este "
                                                "sistema operativo."));
        return false;
    }
    return true;
}

void FrmOtrUsb::on_CmdBuscar_clicked()
{
    // Takes off the yellow that an earlier search without results left on the button.
    FijarColorFondo(cmdBuscar_, kColorCaraBoton);
    if (!BuscarUnidadesUsb()) {
        // Se puede conectar una unidad y buscar otra vez.
        cboUni_->setEnabled(false);
        FijarColorFondo(cmdBuscar_, kColorAmarillo);
        return;
    }
    cboUni_->setEnabled(true);
    cmdBuscar_->setEnabled(false);
    cmdAceptar_->setEnabled(true);
    cboUni_->setFocus();
}

void FrmOtrUsb::on_CmdAceptar_clicked()
{
    FijarColorFondo(cmdAceptar_, kColorCaraBoton);
    if (ValidarComboVacio(cboUni_, QStringLiteral("Seleccione la unidad USB."))) return;
    // A copy, so the drive's data does not depend on the list. With an index outside the list,
    // value() would give a default-built Unidad instead of failing.
    const UnidadesExtraibles::Unidad unidad = unidades_.value(cboUni_->currentIndex());

    // The total is 0 because the number of files is not known beforehand; the callback only passes
    // on the running count.
    ProgresoEnCurso progreso(QStringLiteral("Habilitando archivos..."), 0);
    const UnidadesExtraibles::Resultado resultado =
        UnidadesExtraibles::HabilitarArchivosOcultos(unidad.raiz,
                                                     [&progreso](int revisados) { progreso.AvanzarHasta(revisados); });
    // Closed before the result is shown, so the progress display does not stay up behind the
    // message.
    progreso.Cerrar();
    MostrarResultado(unidad, resultado);
}

// Success returns early with only the cancel button left usable; the other two states leave the
// choice enabled and fall through to the focus change at the end.
void FrmOtrUsb::MostrarResultado(const UnidadesExtraibles::Unidad& unidad,
                                 const UnidadesExtraibles::Resultado& resultado)
{
    switch (resultado.estado) {
    case UnidadesExtraibles::Resultado::Estado::Hecho:
        cmdBuscar_->setEnabled(false);
        cboUni_->setEnabled(false);
        cmdAceptar_->setEnabled(false);
        MostrarInformacion(QStringLiteral("Los archivos ocultos de la unidad USB (") + unidad.nombre +
                           QStringLiteral(") se habilitaron correctamente."));
        FijarColorFondo(cmdCancelar_, kColorAmarillo);
        cmdCancelar_->setFocus();
        return;
    case UnidadesExtraibles::Resultado::Estado::SinAtributos:
        MostrarAdvertencia(QStringLiteral("El Sistema QUMA sólo puede habilitar archivos ocultos en unidades USB "
                                          "con el sistema de archivos FAT; la unidad USB (") +
                           unidad.nombre + QStringLiteral(") tiene el sistema de archivos ") +
                           (unidad.sistemaArchivos.isEmpty() ? QStringLiteral("desconocido") : unidad.sistemaArchivos) +
                           QStringLiteral("."));
        break;
    case UnidadesExtraibles::Resultado::Estado::Fallo:
        // Gives the full count but names only the first few: with 5 failures it says 5 and lists
        // 3. With fewer than 3, mid() returns them all.
        MostrarError(
            QStringLiteral("No se pudieron habilitar todos los archivos ocultos de la unidad USB (") + unidad.nombre +
            QStringLiteral(").\n") +
            QStringLiteral("Archivos o carpetas sin cambiar: %1, entre ellos:\n").arg(resultado.fallidos.size()) +
            resultado.fallidos.mid(0, kFallidosNombrados).join(QLatin1Char('\n')));
        break;
    }
    // La misma unidad u otra se puede intentar otra vez.
    cboUni_->setFocus();
}

void FrmOtrUsb::on_CmdCancelar_clicked() { close(); }

// A window can be shown more than once; centrada_ limits centring to the first time, so later
// shows leave it where the user moved it.
void FrmOtrUsb::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (centrada_) return;
    centrada_ = true;
    CentrarVentana(this);
}
