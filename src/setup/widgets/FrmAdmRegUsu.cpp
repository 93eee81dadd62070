/*
 * Registers user accounts and inactivates existing ones from a single window, where estado_
 * (Inicial, Nuevo or Guardado) decides whether the list accepts inactivations and what Cancelar
 * does. Nuevo loads the combos and the list and unlocks the fields; Aceptar validates, asks and
 * saves, then leaves everything locked. Inactivating takes two steps: PedirInactivacion picks the
 * row, asks twice and opens the password request, and InactivarUsuarios, registered in the
 * constructor as the operation for this window, makes the change. They communicate through
 * cuentaPorInactivar_, set just before the request and returned to zero after it.
 */
#include "setup/widgets/FrmAdmRegUsu.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "setup/Usuarios.h"
#include "shared/Casillas.h"
#include "shared/Claves.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/FiltrosTeclado.h"
#include "shared/Mensajes.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/CombosReferencia.h"
#include "shared/widgets/ControlesNombrados.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/Teclas.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/AparienciaVentanas.h"
#include "shell/AyudaSupr.h"
#include "shell/CajaClave.h"
#include "shell/FrmOtrLog.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/OperacionesClave.h"
#include "shell/Ventanas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace {

// Shared by the window registration and the password operation, so both use the same code.
constexpr const char* kCodigo = "AdmRegUsu";

// Constructing this constant links the code to a function that builds a new window on each call.
const RegistroVentana registroFrmAdmRegUsu({kCodigo}, [](const QString&) { return new FrmAdmRegUsu; });

// Columnas de la lista.
enum Columna { kColId, kColNom, kColApe, kColApm, kColUsu, kColClave, kColActivo, kColumnas };

}  // namespace

// Controls come first, because the events, the slots and the initial state all use their pointers.
FrmAdmRegUsu::FrmAdmRegUsu()
{
    CrearControles();
    ConectarEventos();
    // Leaves the inactivation ready to be run by the password request; this window never calls it
    // directly.
    RegistrarOperacionClave(QString::fromLatin1(kCodigo), this, [this] { InactivarUsuarios(); });
    // Links the on_CmdX_clicked slots by object name, so the buttons must already exist as
    // children of the window.
    QMetaObject::connectSlotsByName(this);
    VolverInicial();
}

void FrmAdmRegUsu::CrearControles()
{
    setObjectName(QStringLiteral("FrmAdmRegUsu"));
    setWindowTitle(QStringLiteral("Administración > Registros > Usuarios"));

    txtNom_ = CrearCaja("TxtNom", 30);
    txtApe_ = CrearCaja("TxtApe", 40);
    txtApm_ = CrearCaja("TxtApm", 40);
    txtIde_ = CrearCaja("TxtIde", 10);
    cboExp_ = CrearCombo("CboExp");
    cboPro_ = CrearCombo("CboPro");
    cboCar_ = CrearCombo("CboCar");
    // Los nombres de profesiones y cargos se leen enteros.
    for (QComboBox* combo : {cboExp_, cboPro_, cboCar_}) combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    txtCel_ = CrearCaja("TxtCel", 20);
    txtCor_ = CrearCaja("TxtCor", 50);
    txtUsu_ = CrearCaja("TxtUsu", 10);
    txtCo1_ = CrearCaja("TxtCo1", 10);
    txtCo2_ = CrearCaja("TxtCo2", 10);

    vfxUsu_ = new Grilla;
    vfxUsu_->setObjectName(QStringLiteral("VfxUsu"));
    vfxUsu_->FijarExportable(true);
    vfxUsu_->setContextMenuPolicy(Qt::CustomContextMenu);

    cmdNuevo_ = CrearBoton("CmdNuevo", QStringLiteral("&Nuevo"));
    cmdAceptar_ = CrearBoton("CmdAceptar", QStringLiteral("&Aceptar"));
    cmdCancelar_ = CrearBoton("CmdCancelar", QStringLiteral("&Cancelar"));

    auto* franja = new QLabel(this);
    franja->setObjectName(QStringLiteral("PicTit"));
    MostrarTituloVentana(franja, this);

    // Dos campos por renglón, en el orden en que se llenan.
    const std::vector<std::pair<QString, QWidget*>> campos = {
        {QStringLiteral("Nombres:"), txtNom_},
        {QStringLiteral("Apellido Paterno:"), txtApe_},
        {QStringLiteral("Apellido Materno:"), txtApm_},
        {QStringLiteral("Número de Identidad:"), txtIde_},
        {QStringLiteral("Lugar de Expedición:"), cboExp_},
        {QStringLiteral("Profesión:"), cboPro_},
        {QStringLiteral("Cargo:"), cboCar_},
        {QStringLiteral("Teléfono/Celular:"), txtCel_},
        {QStringLiteral("Correo Electrónico:"), txtCor_},
        {QStringLiteral("Usuario:"), txtUsu_},
        {QStringLiteral("Contraseña:"), txtCo1_},
        {QStringLiteral("Confirmar Contraseña:"), txtCo2_},
    };
    auto* rejilla = new QGridLayout;
    for (int i = 0; i < int(campos.size()); ++i) {
        // Each field takes two columns, label and control: number 7, the telephone, falls in row 3
        // with its label in column 2 and its box in column 3.
        const int fila = i / 2;
        const int columna = (i % 2) * 2;
        rejilla->addWidget(CrearRotulo(campos[i].first, campos[i].second), fila, columna);
        rejilla->addWidget(campos[i].second, fila, columna + 1);
    }
    // Only the control columns grow with the window; the labels keep their own width.
    for (int columna : {1, 3}) rejilla->setColumnStretch(columna, 1);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    for (QPushButton* boton : {cmdNuevo_, cmdAceptar_, cmdCancelar_}) botones->addWidget(boton);

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(franja);
    disposicion->addLayout(rejilla);
    disposicion->addWidget(new QLabel(QStringLiteral("Usuarios registrados")));
    disposicion->addWidget(vfxUsu_, 1);
    disposicion->addLayout(botones);

    // Nuevo primero y Aceptar, Cancelar al final; la lista antes de los campos, que es
    // adonde lleva Enter desde ella.
    QWidget* orden[] = {cmdNuevo_, vfxUsu_, txtNom_, txtApe_, txtApm_, txtIde_, cboExp_,     cboPro_,
                        cboCar_,   txtCel_, txtCor_, txtUsu_, txtCo1_, txtCo2_, cmdAceptar_, cmdCancelar_};
    // Links consecutive pairs: sixteen controls give fifteen calls.
    for (size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);
}

void FrmAdmRegUsu::ConectarEventos()
{
    PrepararCampos(this);
    // Names and surnames accept letters and are turned to upper case, so the list shows them in
    // one style.
    for (QLineEdit* caja : {txtNom_, txtApe_, txtApm_}) FiltrarCampo(caja, FiltrarTeclaLetras, Conversion::Mayusculas);
    FiltrarCampo(txtIde_, FiltrarTeclaDigitos);
    FiltrarCampo(txtCel_, FiltrarTeclaDigitoEspacio);
    FiltrarCampo(txtCor_, FiltrarTeclaUsuario, Conversion::Minusculas);
    FiltrarCampo(txtUsu_, kFiltroIngreso, Conversion::Mayusculas);
    // Both password boxes get the same preparation, so that the same keys give the same text when
    // they are compared.
    PrepararCajaClave(txtCo1_);
    PrepararCajaClave(txtCo2_);

    // Enter pasa al campo siguiente y, desde la confirmación, a Aceptar.
    const QList<QWidget*> campos = Campos();
    // Twelve fields give eleven links, the last one from the password to its confirmation; the
    // button is not a field, so its link is added separately.
    for (int i = 0; i + 1 < campos.size(); ++i) EnterPasaA(campos[i], campos[i + 1]);
    EnterPasaA(txtCo2_, cmdAceptar_);

    ToolTipBoton(cmdAceptar_, QStringLiteral("AC1"));
    ToolTipBoton(cmdNuevo_, QStringLiteral("NU1"));
    ToolTipBoton(cmdCancelar_, QStringLiteral("CA1"));

    connect(vfxUsu_, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) {
        if (EsEnter(tecla)) txtNom_->setFocus();
        // Only starts the request; PedirInactivacion checks the state and the row by itself.
        if (tecla == Qt::Key_Delete) PedirInactivacion();
    });
    connect(vfxUsu_, &Grilla::focusIn, this, [this] { ResaltarFila(vfxUsu_); });
    connect(vfxUsu_, &QWidget::customContextMenuRequested, this, &FrmAdmRegUsu::MenuDeLista);
    MostrarAyudaSupr(vfxUsu_, QStringLiteral("Supr inactiva al usuario elegido."));
    setContextMenuPolicy(Qt::CustomContextMenu);
    // Covers the background of the window; the list has its own context menu policy and signal.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& posicion) { MostrarMenuDerecho(this, mapToGlobal(posicion)); });
}

// Single list of the fields in filling order: Enter, colouring, enabling and clearing all walk it,
// so a new field must be added here as well as in the layout.
QList<QWidget*> FrmAdmRegUsu::Campos() const
{
    return {txtNom_, txtApe_, txtApm_, txtIde_, cboExp_, cboPro_, cboCar_, txtCel_, txtCor_, txtUsu_, txtCo1_, txtCo2_};
}

// ---------------------------------------------------------------- estados

void FrmAdmRegUsu::FijarCampos(bool habilitados, quint32 color)
{
    for (QWidget* campo : Campos()) {
        FijarColorFondo(campo, color);
        campo->setEnabled(habilitados);
    }
}

void FrmAdmRegUsu::VaciarCampos()
{
    for (QWidget* campo : Campos()) {
        // Each cast gives null when the field is of the other kind, so only one of the two
        // branches acts on it.
        if (auto* caja = qobject_cast<QLineEdit*>(campo)) caja->clear();
        // Removes the options as well as the selection; Nuevo loads them again.
        if (auto* combo = qobject_cast<QComboBox*>(campo)) combo->clear();
    }
}

void FrmAdmRegUsu::VolverInicial()
{
    // Serves both the constructor and a cancelled entry, so it sets every control itself and
    // assumes nothing about the previous state.
    VaciarCampos();
    VaciarGrilla(vfxUsu_, false);
    FijarCampos(false, kColorSombraBoton);
    GrillaBloqueadaSimple(vfxUsu_);
    vfxUsu_->setEnabled(false);
    cmdAceptar_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
    estado_ = Estado::Inicial;
}

void FrmAdmRegUsu::CargarLista()
{
    // The titles follow the order of Columna, as do the widths and the values of each row; a new
    // column has to be added in all four places.
    IniciarGrilla(vfxUsu_, kColumnas,
                  {QStringLiteral("UsuId"), QStringLiteral("Nombres"), QStringLiteral("Apellido Paterno"),
                   QStringLiteral("Apellido Materno"), QStringLiteral("Usuario"), QStringLiteral("Contraseña"),
                   QStringLiteral("A")});
    // Width 0 hides the account number, which still has to be in the grid because
    // PedirInactivacion reads it from there.
    AnchoColumnas(vfxUsu_, kColumnas, {0, 4430, 3500, 3500, 1500, 1500, 320});
    std::vector<QStringList> filas;
    // The password column gets a fixed mask for every user, so the real one does not reach the
    // grid.
    for (const FilaUsuario& usuario : ListarUsuarios())
        filas.push_back({QString::number(usuario.cuenta), usuario.nombres, usuario.apellidoPaterno,
                         usuario.apellidoMaterno, usuario.usuario, QString::fromLatin1(kMascaraClave),
                         QString::number(usuario.activo)});
    vfxUsu_->AgregarFilas(std::move(filas));
    vfxUsu_->FijarAvisoSinFilas(QStringLiteral("No hay usuarios registrados."));
    // Replaces the stored number with a mark once the rows are in; PedirInactivacion compares
    // against that mark to tell whether the user is active.
    MarcarColumnaGrilla(vfxUsu_, kColActivo);
}

// ---------------------------------------------------------------- botones

void FrmAdmRegUsu::on_CmdNuevo_clicked()
{
    EjecutarOperacion([this] {
        VaciarGrilla(vfxUsu_, true);
        VaciarCampos();
        AbrirBaseDatos();
        // The combos were emptied by VaciarCampos, so their options are read again for each entry.
        CargarComboExpedido(cboExp_, false);
        CargarComboProfesiones(cboPro_, false);
        CargarComboCargos(cboCar_, false);
        CargarLista();
        FijarCampos(true, kColorBlanco);
        GrillaHabilitadaSimple(vfxUsu_);
        vfxUsu_->setEnabled(true);
        cmdAceptar_->setEnabled(true);
        cmdNuevo_->setEnabled(false);
        // From here on the list accepts inactivations and Cancelar discards instead of closing.
        estado_ = Estado::Nuevo;
        // The focus needs the field already enabled, so it is given at the end.
        txtNom_->setFocus();
    });
}

void FrmAdmRegUsu::on_CmdAceptar_clicked()
{
    EjecutarOperacion([this] {
        // Returns the fields to white, clearing the red or yellow of the previous attempt.
        FijarCampos(true, kColorBlanco);
        // Trimmed before checking, so a box with only spaces counts as empty. The passwords are
        // not trimmed.
        for (QLineEdit* caja : {txtNom_, txtApe_, txtApm_, txtCel_}) caja->setText(caja->text().trimmed());
        if (!Comprobar()) return;
        // The question comes after all the checks, so a Yes leads straight to saving.
        if (!Preguntar(QStringLiteral("¿Desea guardar los registros del usuario (%1)?").arg(txtUsu_->text()),
                       QStringLiteral("Que")))
            return;
        Guardar();
    });
}

// Goes through the fields in filling order and stops at the first failure, leaving one message per
// attempt.
bool FrmAdmRegUsu::Comprobar()
{
    if (ValidarTextoVacio(txtNom_, QStringLiteral("Registrar el o los nombres."))) return false;
    if (ValidarTextoVacio(txtApe_, QStringLiteral("Registrar el apellido paterno."))) return false;
    if (ValidarTextoVacio(txtApm_, QStringLiteral("Registrar el apellido materno."))) return false;
    if (ValidarTextoVacio(txtIde_, QStringLiteral("Registrar el número de documento de identidad."))) return false;
    if (ValidarComboVacio(cboExp_, QStringLiteral("Seleccionar el lugar de expedición."))) return false;
    if (ValidarComboVacio(cboPro_, QStringLiteral("Seleccionar la profesión."))) return false;
    if (ValidarComboVacio(cboCar_, QStringLiteral("Seleccionar el cargo."))) return false;
    if (ValidarTextoVacio(txtCel_, QStringLiteral("Registrar el número de teléfono o celular."))) return false;
    if (ValidarTextoVacio(txtCor_, QStringLiteral("Registrar la dirección de correo electrónico."))) return false;
    if (ValidarTextoVacio(txtUsu_, QStringLiteral("Registrar el nombre de usuario."))) return false;
    // Opened only when the ten checks above have passed, because the user name has to be looked
    // up.
    AbrirBaseDatos();
    if (ExisteNombreUsuario(txtUsu_->text())) {
        RechazarRojo(txtUsu_, QStringLiteral("EL nombre de usuario (%1) ya fue registrado.").arg(txtUsu_->text()));
        return false;
    }
    if (ValidarTextoVacio(txtCo1_, QStringLiteral("Registrar la contraseña."))) return false;
    if (ValidarTextoVacio(txtCo2_, QStringLiteral("Registrar la confirmación de la contraseña."))) return false;
    // The comparison distinguishes upper and lower case: "Abc1" and "abc1" do not match.
    if (txtCo2_->text() != txtCo1_->text()) {
        // Amarillo, no rojo: no choca con nada guardado.
        MostrarAdvertencia(QStringLiteral("La contraseña de confirmación es incorrecta."));
        FijarColorFondo(txtCo2_, kColorAmarillo);
        txtCo2_->setFocus();
        return false;
    }
    return true;
}

// Expects data already accepted by Comprobar and confirmed by the user.
void FrmAdmRegUsu::Guardar()
{
    DatosUsuario datos;
    datos.nombres = txtNom_->text();
    datos.apellidoPaterno = txtApe_->text();
    datos.apellidoMaterno = txtApm_->text();
    datos.identidad = txtIde_->text();
    // Takes the data attached to the option and not the visible text, so the stored value does not
    // depend on how the place is displayed.
    datos.expedido = cboExp_->currentData().toString();
    datos.profesion = DatoCombo(cboPro_);
    datos.cargo = DatoCombo(cboCar_);
    datos.celular = txtCel_->text();
    datos.correo = txtCor_->text();
    datos.usuario = txtUsu_->text();
    datos.clave = txtCo1_->text();
    {
        // Busy only inside this block, so the state ends before the message that follows.
        const VentanaOcupada ocupada(this);
        AbrirBaseDatos();
        // Stored before the list is reloaded, so the new user appears in it. If it throws, the
        // rest is skipped and the entry stays open.
        const UsuarioRegistrado nuevo = RegistrarUsuario(datos);
        CargarLista();
        // La cuenta recién registrada pasa a ser la del usuario actual, sea quien sea el que ingresó.
        UsuarioActual = nuevo.cuenta;
        // Changes together with the account number, so both keep referring to the same user.
        NombreUsuario = datos.usuario;
    }
    FijarCampos(false, kColorCeleste);
    GrillaGuardadaSimple(vfxUsu_);
    vfxUsu_->setEnabled(false);
    FijarColorFondo(cmdAceptar_, kColorCaraBoton);
    cmdAceptar_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
    // Neither inactivation nor discarding applies any more: Cancelar now closes the window.
    estado_ = Estado::Guardado;
    MostrarInformacion(QStringLiteral("ACGuardar"));
    FijarColorFondo(cmdNuevo_, kColorAmarillo);
    cmdNuevo_->setFocus();
}

void FrmAdmRegUsu::on_CmdCancelar_clicked()
{
    // Only an entry in progress is discarded; from Inicial or Guardado the window closes.
    if (estado_ == Estado::Nuevo) {
        VolverInicial();
        return;
    }
    EjecutarOperacion([this] {
        AplicarPerfilMenu();
        CerrarVentana(this);
    });
}

// ---------------------------------------------------------------- inactivación

void FrmAdmRegUsu::PedirInactivacion()
{
    // Row 0 is the title: fewer than two rows means an empty list, and a row below 1 means no user
    // is chosen.
    if (estado_ != Estado::Nuevo || vfxUsu_->Filas() < 2 || vfxUsu_->Fila() < 1) return;
    const int fila = vfxUsu_->Fila();
    // Without the full mark the user is already inactive, so it is reported and no password is
    // requested.
    if (vfxUsu_->Texto(fila, kColActivo) != QString(kMarcaLlena)) {
        MostrarInformacion(QStringLiteral("Este usuario ya fué desactivado."));
        vfxUsu_->setFocus();
        return;
    }
    ResaltarFilaRojo(vfxUsu_);
    const QString usuario = vfxUsu_->Texto(fila, kColUsu) + QStringLiteral(" - ") + vfxUsu_->Texto(fila, kColClave);
    // The second question appears only if the first gets a Yes; a No to either one leaves the
    // account as it was.
    const bool confirmado =
        Preguntar(QStringLiteral("¿Desea inactivar el usuario: (%1)?\n\nAVISO:\nSi desactiva el usuario, este "
                                 "quedará inactivo DEFINITIVAMENTE.")
                      .arg(usuario),
                  QStringLiteral("Que")) &&
        Preguntar(QStringLiteral("¿Esta totalmente seguro que desea inactivar el usuario: (%1)?").arg(usuario),
                  QStringLiteral("Exc"));
    if (confirmado) {
        // Read from the hidden column. A text that is not a number would give 0, which
        // InactivarUsuarios takes as no request.
        cuentaPorInactivar_ = vfxUsu_->Texto(fila, kColId).toInt();
        IdSeleccionado = cuentaPorInactivar_;
        // The inactivation has to run before this call returns, because the account is cleared on
        // the next line.
        FrmOtrLog::Confirmar(this);
        // Closes the request, so a later run of the registered operation finds no account to act
        // on.
        cuentaPorInactivar_ = 0;
    }
    // Sin inactivar (No, contraseña cancelada o rechazada) la fila vuelve al gris.
    ResaltarFila(vfxUsu_);
    vfxUsu_->setFocus();
}

void FrmAdmRegUsu::InactivarUsuarios()
{
    // Sólo la cuenta cuya contraseña se pidió; fuera de ese pedido no hay nada que inactivar.
    if (cuentaPorInactivar_ == 0) return;
    AbrirBaseDatos();
    // The last active user is refused: the warning is shown and the list stays as it was, with no
    // reload.
    if (InactivarUsuario(cuentaPorInactivar_) == ResultadoInactivacion::UltimoActivo) {
        MostrarAdvertencia(QStringLiteral("No se puede inactivar el último usuario activo del Sistema QUMA."));
        return;
    }
    // Reads the users again so that the row shows its new mark.
    CargarLista();
    ResaltarFila(vfxUsu_);
    MostrarInformacion(QStringLiteral("El usuario se inactivó correctamente."));
    vfxUsu_->setFocus();
}

void FrmAdmRegUsu::MenuDeLista(const QPoint& posicion)
{
    MenuGrilla.fill(QString());
    // Discounts the title row: with 5 users the grid has 6 rows and the menu says 5.
    MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(vfxUsu_->Filas() - 1);
    MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(vfxUsu_->Columnas() - 1);
    // The menu option runs the same function as Supr, so the same checks and questions apply to
    // both.
    MostrarMenuGrilla(vfxUsu_->viewport()->mapToGlobal(posicion), [this] { PedirInactivacion(); });
}
