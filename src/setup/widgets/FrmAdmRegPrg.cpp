/*
 * Registers health programmes by name and initials, showing the ones already registered in a list.
 * Nuevo loads the list and opens both boxes; Aceptar trims and validates them, asks
 * RevisarPrograma for a reason to refuse, confirms with the user and passes the texts to Guardar,
 * which stores them and reloads the list. nuevo_ is true only while an entry is open, and it makes
 * Cancelar discard that entry instead of closing the window.
 */
#include "setup/widgets/FrmAdmRegPrg.h"

#include "lists/widgets/ListaRegistrados.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "setup/ProgramasSalud.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/FiltrosTeclado.h"
#include "shared/Mensajes.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/ControlesNombrados.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/AparienciaVentanas.h"
#include "shell/Ventanas.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const RegistroVentana registroFrmAdmRegPrg({"AdmRegPrg"}, [](const QString&) { return new FrmAdmRegPrg; });

// Cada rechazo de los duplicados y del límite: su mensaje y la caja que se pone roja y
// recibe el foco; el límite pone rojas las dos.
struct Rechazo {
    RechazoPrograma motivo;
    const char* mensaje;
    // true sends the red colour and the focus to the initials box, false to the name box.
    bool enSiglas;
};
// Each reason appears once, so the order of the rows does not matter. A result without a row here
// counts as acceptance in on_CmdAceptar_clicked, so a new reason for refusal must also be added to
// this table.
const Rechazo kRechazos[] = {
    {RechazoPrograma::NombrePropio, "Este programa ya se encuentra registrado.", false},
    {RechazoPrograma::SiglasPropias, "Estas siglas ya se encuentran registradas.", true},
    {RechazoPrograma::NombreRegistrado,
     "Este programa ya se encuentra registrado en el menú: Selección > Programas de Salud.", false},
    {RechazoPrograma::SiglasRegistradas,
     "Estas siglas ya se encuentran registradas en el menú: Selección > Programas de Salud.", true},
    {RechazoPrograma::Limite, "El Sistema QUMA no permitirá registrar o seleccionar más de 25 programas de Salud.",
     true},
};

}  // namespace

FrmAdmRegPrg::FrmAdmRegPrg()
{
    setObjectName(QStringLiteral("FrmAdmRegPrg"));
    setWindowTitle(QStringLiteral("Administración > Registros > Programas de Salud"));

    vfxPrg_ = new Grilla;
    vfxPrg_->setObjectName(QStringLiteral("VfxPrg"));
    txtNom_ = CrearCaja("TxtNom", 200);
    txtSgs_ = CrearCaja("TxtSgs", 15);
    txtSgs_->setAlignment(Qt::AlignCenter);
    cmdAceptar_ = CrearBotonAyuda("CmdAceptar", QStringLiteral("&Aceptar"), QStringLiteral("AC1"));
    cmdNuevo_ = CrearBotonAyuda("CmdNuevo", QStringLiteral("&Nuevo"), QStringLiteral("NU1"));
    cmdCancelar_ = CrearBotonAyuda("CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));

    auto* datos = new QFormLayout;
    datos->addRow(QStringLiteral("Nombre:"), txtNom_);
    datos->addRow(QStringLiteral("Siglas:"), txtSgs_);
    // Keeps the form from stretching the initials box to the width of the name box; sixteen times
    // the width of a W, a wide letter, leaves room for the text.
    txtSgs_->setMaximumWidth(txtSgs_->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 16);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    for (QPushButton* boton : {cmdAceptar_, cmdNuevo_, cmdCancelar_}) botones->addWidget(boton);

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(CrearTituloRegistro(QStringLiteral("Programas de Salud")), 0, Qt::AlignHCenter);
    disposicion->addWidget(CrearSeccionRegistro(QStringLiteral("Programas de Salud Registrados")));
    disposicion->addWidget(vfxPrg_, 1);
    disposicion->addWidget(CrearSeccionRegistro(QStringLiteral("Datos del Programa de Salud")));
    disposicion->addLayout(datos);
    disposicion->addLayout(botones);

    // Tab follows the order of work: Nuevo, name, initials, Aceptar, Cancelar.
    setTabOrder(cmdNuevo_, txtNom_);
    setTabOrder(txtNom_, txtSgs_);
    setTabOrder(txtSgs_, cmdAceptar_);
    setTabOrder(cmdAceptar_, cmdCancelar_);

    PrepararCampos(this);
    for (QLineEdit* caja : {txtNom_, txtSgs_}) FiltrarCampo(caja, FiltrarTeclaTexto, Conversion::Mayusculas);
    EnterPasaA(txtNom_, txtSgs_);
    EnterPasaA(txtSgs_, cmdAceptar_);
    PrepararListaRegistrados(vfxPrg_, txtNom_);
    PrepararMenuFondo(this);

    // Finds the buttons by object name among the window's children, so the layouts that adopt them
    // must already be in place.
    QMetaObject::connectSlotsByName(this);
    VolverInicial();
}

void FrmAdmRegPrg::IniciarLista()
{
    IniciarGrilla(vfxPrg_, 4,
                  {QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("Siglas"), QStringLiteral("A")});
    // The narrow fourth column, headed A, has index 3 and is the one CargarLista marks.
    AnchoColumnas(vfxPrg_, 4, {800, 10630, 3000, 320});
}

// Shows the same query whatever is typed in the boxes. Both callers run IniciarLista just before,
// which sets the headings and widths, and the column is marked once the rows are loaded.
void FrmAdmRegPrg::CargarLista()
{
    AbrirBaseDatos();
    CargarGrilla(vfxPrg_, kListaProgramasPropios, {}, 4, QString(), false);
    MarcarColumnaGrilla(vfxPrg_, 3);
}

// Serves as the first state of the window and as the way to abandon an entry. Clearing nuevo_
// means the next press of Cancelar closes the window.
void FrmAdmRegPrg::VolverInicial()
{
    nuevo_ = false;
    for (QLineEdit* caja : {txtNom_, txtSgs_}) {
        caja->clear();
        caja->setEnabled(false);
        FijarColorFondo(caja, kColorSombraBoton);
    }
    VaciarGrilla(vfxPrg_, false);
    GrillaBloqueadaSimple(vfxPrg_);
    vfxPrg_->setEnabled(false);
    cmdAceptar_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
}

void FrmAdmRegPrg::on_CmdNuevo_clicked()
{
    EjecutarOperacion([this] {
        VaciarGrilla(vfxPrg_, true);
        txtNom_->clear();
        txtSgs_->clear();
        IniciarLista();
        CargarLista();
        // Set only after the list has loaded; if that throws, the boxes stay disabled and Cancelar
        // closes instead of resetting.
        nuevo_ = true;
        for (QLineEdit* caja : {txtNom_, txtSgs_}) {
            caja->setEnabled(true);
            FijarColorFondo(caja, kColorBlanco);
        }
        GrillaHabilitadaSimple(vfxPrg_);
        vfxPrg_->setEnabled(true);
        cmdAceptar_->setEnabled(true);
        cmdNuevo_->setEnabled(false);
    });
}

void FrmAdmRegPrg::on_CmdAceptar_clicked()
{
    EjecutarOperacion([this] {
        for (QLineEdit* caja : {txtNom_, txtSgs_}) {
            FijarColorFondo(caja, kColorBlanco);
            // Trimming before the checks makes a box holding only spaces count as empty, and makes
            // the checked text the same one that is saved.
            caja->setText(caja->text().trimmed());
        }
        // The validator returns true when the box is empty, so return here abandons the save and
        // leaves the entry open.
        if (ValidarTextoVacio(txtNom_, QStringLiteral("Registrar el nombre del programa de salud."))) return;
        if (ValidarTextoVacio(txtSgs_, QStringLiteral("Registrar las sglas del programa de salud."))) return;
        const QString nombre = txtNom_->text();
        const QString siglas = txtSgs_->text();
        // Gives back a single reason, so one refusal is shown at a time even if the name and the
        // initials are both taken.
        const RechazoPrograma motivo = RevisarPrograma(nombre, siglas);
        for (const Rechazo& rechazo : kRechazos) {
            if (rechazo.motivo != motivo) continue;
            RechazarRojo(rechazo.enSiglas ? txtSgs_ : txtNom_, QString::fromUtf8(rechazo.mensaje));
            // The table sends the limit to the initials box, so RechazarRojo deals with that one
            // and the name box is painted here. Both end up red, with the focus on the initials.
            if (motivo == RechazoPrograma::Limite) FijarColorFondo(txtNom_, kColorRojo);
            return;
        }
        if (!Preguntar(QStringLiteral("¿Desea guardar los registros del programa de salud (") + siglas +
                           QStringLiteral(")?"),
                       QStringLiteral("Que")))
            return;
        Guardar(nombre, siglas);
    });
}

// Runs inside the EjecutarOperacion of on_CmdAceptar_clicked, with texts already checked and
// confirmed. The inner block releases ocupada before the message appears.
void FrmAdmRegPrg::Guardar(const QString& nombre, const QString& siglas)
{
    {
        VentanaOcupada ocupada(this);
        AbrirBaseDatos();
        RegistrarPrograma(nombre, siglas);
        // La lista se rehace sólo después de guardar: un fallo la deja como estaba.
        IniciarLista();
        CargarLista();
        // The entry is over, so Cancelar now closes the window. The saved texts stay visible in
        // disabled boxes until Nuevo clears them.
        nuevo_ = false;
        for (QLineEdit* caja : {txtNom_, txtSgs_}) {
            FijarColorFondo(caja, kColorCeleste);
            caja->setEnabled(false);
        }
        GrillaGuardadaSimple(vfxPrg_);
        vfxPrg_->setEnabled(false);
        FijarColorFondo(cmdAceptar_, kColorCaraBoton);
        cmdAceptar_->setEnabled(false);
        cmdNuevo_->setEnabled(true);
    }
    MostrarInformacion(QStringLiteral("ACGuardar"));
    FijarColorFondo(cmdNuevo_, kColorAmarillo);
    // Aceptar has just been disabled, so the focus goes to Nuevo, the way to start the next
    // programme.
    cmdNuevo_->setFocus();
}

// With an entry open it only resets, and a second press closes. After a save nuevo_ is already
// false, so a single press is enough.
void FrmAdmRegPrg::on_CmdCancelar_clicked()
{
    if (nuevo_) {
        VolverInicial();
        return;
    }
    AplicarPerfilMenu();
    CerrarVentana(this);
}
