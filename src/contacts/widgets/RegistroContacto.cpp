/*
 * Builds the modal dialog that contact registration windows share and drives their save. A derived
 * constructor creates its inputs, hands them in order to FijarCampos and finishes with Abrir; the
 * stored order then serves Tab, Enter, initial focus and recolouring. Accepting runs the derived
 * checks, question and save in sequence, and the resulting id leaves through guardado_, which
 * Ejecutar returns once the dialog closes.
 */
#include "contacts/widgets/RegistroContacto.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/Programa.h"
#include "shared/ValoresMenu.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/Teclas.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/FrmOtrMnuVar.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kAnchoSimilares = 9000;

}  // namespace

RegistroContacto::RegistroContacto(const QString& nombre, bool nuevo, const QString& titulo, const QString& imagen)
    : nuevo_(nuevo)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    picTit_ = new QLabel(this);
    picTit_->setObjectName(QStringLiteral("PicTit"));
    MostrarTituloVentana(picTit_, this, CarpetaPrograma() + QStringLiteral("/Imagenes/") + imagen);

    vfxSim_ = new Grilla(this);
    vfxSim_->setObjectName(QStringLiteral("VfxSim"));
    // Neither Tab nor a click can move the focus into this list, so it stays out of the keyboard
    // path through the fields.
    vfxSim_->setFocusPolicy(Qt::NoFocus);
    vfxSim_->setMinimumHeight(110);
    IniciarGrillaUnaColumna(vfxSim_, kAnchoSimilares);

    cmdAceptar_ = CrearBotonAyuda("CmdAceptar", QStringLiteral("&Aceptar"), QStringLiteral("AC1"), this);
    cmdCancelar_ = CrearBotonAyuda("CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"), this);
    // Enter en un campo pasa al siguiente: ningún botón es el predeterminado.
    for (QPushButton* boton : {cmdAceptar_, cmdCancelar_}) boton->setAutoDefault(false);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(picTit_);
    principal->addWidget(new QLabel(QStringLiteral("Registros Similares"), this));
    principal->addWidget(vfxSim_);
    // The grid is still empty here: adding it now fixes its place between the list and the
    // buttons, and the derived constructor fills it later.
    campos_ = new QGridLayout;
    principal->addLayout(campos_);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdAceptar_);
    botones->addWidget(cmdCancelar_);
    principal->addLayout(botones);

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& posicion) {
        // The position arrives in this widget's coordinates, hence the mapToGlobal before the menu
        // is placed on screen. OrigenMenu is set before the menu is shown.
        EjecutarOperacion([this, posicion] {
            AbrirBaseDatos();
            OrigenMenu = QStringLiteral("Fondo");
            MostrarMenuDerecho(this, mapToGlobal(posicion));
        });
    });
}

QLineEdit* RegistroContacto::Caja(const char* nombre, int largo)
{
    // The dialog is the parent, so Qt deletes the box with it. The maximum length also cuts text
    // set by code, not just typed text.
    auto* caja = new QLineEdit(this);
    caja->setObjectName(QLatin1String(nombre));
    caja->setMaxLength(largo);
    return caja;
}

void RegistroContacto::FijarCampos(std::vector<QWidget*> campos)
{
    orden_ = std::move(campos);
    PrepararCampos(this);
    QWidget* anterior = nullptr;
    for (size_t i = 0; i < orden_.size(); ++i) {
        QWidget* campo = orden_[i];
        // The last field is followed by the accept button. With fields A, B and C, Enter goes from
        // A to B, from B to C and from C to the button.
        QWidget* siguiente = i + 1 < orden_.size() ? orden_[i + 1] : cmdAceptar_;
        // Tab order is chained pair by pair from the front (A to B, then B to C), the sequence in
        // which setTabOrder has to be called for the chain to hold.
        if (anterior) setTabOrder(anterior, campo);
        anterior = campo;
        connect(Comportamiento(campo), &ComportamientoCampo::keyDown, this,
                [siguiente](int tecla, Qt::KeyboardModifiers) {
                    if (EsEnter(tecla)) siguiente->setFocus();
                });
    }
    if (anterior) setTabOrder(anterior, cmdAceptar_);
    setTabOrder(cmdAceptar_, cmdCancelar_);
}

void RegistroContacto::Abrir()
{
    // Links on_CmdAceptar_clicked and on_CmdCancelar_clicked by matching object names, so renaming
    // a button or a slot breaks the link. Only children that already exist are searched, and slots
    // of a class further derived than the constructor now running are not seen.
    QMetaObject::connectSlotsByName(this);
    AspectoLista();
    if (!orden_.empty()) orden_.front()->setFocus();
}

void RegistroContacto::AspectoLista()
{
    if (nuevo_) GrillaHabilitada(vfxSim_);
    else GrillaBloqueada(vfxSim_);
}

std::optional<int> RegistroContacto::Ejecutar()
{
    // The size must be settled before centring, because rect().center() depends on it. For a 640
    // by 300 dialog over a window centred at (500, 400), the centre offset is (319, 149) and the
    // dialog moves to (181, 251).
    adjustSize();
    if (QWidget* activa = QApplication::activeWindow(); activa && activa != this)
        move(activa->geometry().center() - rect().center());
    exec();
    // Still empty unless the accept handler reached its end, so cancelling or closing the window
    // returns no id.
    return guardado_;
}

void RegistroContacto::Colorear(quint32 color)
{
    // Covers the fields only; the accept handler restores its button's colour separately.
    for (QWidget* campo : orden_) FijarColorFondo(campo, color);
}

void RegistroContacto::MostrarSimilares(const QStringList& lineas)
{
    // Resetting first removes the lines of the previous search. The first line then goes into the
    // row the reset leaves, and the others are appended: three lines mean one FijarTexto and two
    // added rows.
    IniciarGrillaUnaColumna(vfxSim_, kAnchoSimilares);
    if (lineas.isEmpty()) return;
    vfxSim_->FijarTexto(0, 0, lineas.front());
    std::vector<QStringList> resto;
    for (qsizetype i = 1; i < lineas.size(); ++i) resto.push_back({lineas.at(i)});
    vfxSim_->AgregarFilas(std::move(resto));
}

bool RegistroContacto::HaySimilares() const
{
    // The counts are tested first so that cell (0, 0) is read only when it exists.
    return vfxSim_->Filas() > 0 && vfxSim_->Columnas() > 0 && !vfxSim_->Texto(0, 0).isEmpty();
}

void RegistroContacto::Senalar(QWidget* campo)
{
    FijarColorFondo(campo, kColorAmarillo);
    campo->setFocus();
}

void RegistroContacto::SenalarAceptar()
{
    FijarColorFondo(cmdAceptar_, kColorAmarillo);
    cmdAceptar_->setFocus();
}

void RegistroContacto::on_CmdAceptar_clicked()
{
    EjecutarOperacion([this] {
        AspectoLista();
        // Clears the marks of an earlier rejected attempt before Comprobar can set new ones.
        Colorear(kColorBlanco);
        FijarColorFondo(cmdAceptar_, kColorCaraBoton);
        if (!Comprobar()) return;
        if (!Preguntar(Pregunta(), QStringLiteral("Que"))) {
            SenalarAceptar();
            return;
        }
        int id = 0;
        {
            // The inner block ends the busy state before the information message appears. If
            // Guardar throws, nothing after it runs: guardado_ stays empty and accept() is not
            // reached.
            VentanaOcupada ocupada(this);
            AbrirBaseDatos();
            id = Guardar();
        }
        Colorear(kColorCeleste);
        GrillaGuardada(vfxSim_);
        MostrarInformacion(nuevo_ ? QStringLiteral("ACGuardar") : QStringLiteral("ACModificar"));
        // Must be set before accept(), since Ejecutar reads it as soon as exec() returns.
        guardado_ = id;
        accept();
    });
}

void RegistroContacto::on_CmdCancelar_clicked() { reject(); }

void RegistroContacto::keyPressEvent(QKeyEvent* evento)
{
    // Enter no pulsa ningún botón por su cuenta (lo mueven los campos); Escape cancela.
    if (EsEnter(evento->key()) && evento->modifiers() == Qt::NoModifier) return;
    QDialog::keyPressEvent(evento);
}
