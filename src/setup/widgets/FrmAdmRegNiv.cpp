/*
 * Shows one framed row for each of the six consolidation levels and saves the level the user
 * picks. The window alternates between rest and choosing; reposo_ records which, and
 * HabilitarEleccion switches buttons and flag together. Nuevo loads the stored data and preselects
 * the saved level, clicks and digit keys both end in ElegirNivel, and Aceptar confirms, saves and
 * goes back to rest with the choice still visible. Levels run from 1 to 6 while the arrays run
 * from 0 to 5, so crossing between them adds or subtracts one.
 */
#include "setup/widgets/FrmAdmRegNiv.h"

#include "platform/widgets/ColoresQt.h"
#include "setup/NivelesConsolidacion.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/ValoresIngreso.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/Ventanas.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

const RegistroVentana registroFrmAdmRegNiv({"AdmRegNiv"}, [](const QString&) { return new FrmAdmRegNiv; });

// The texts are UTF-8 literals with accents, so they must go through QString::fromUtf8. The title
// and description are shown from the start; importacion appears in the row's box only while that
// level is chosen.
struct FilaNivel {
    const char* titulo;
    const char* descripcion;
    const char* importacion;
};

// The position is the level number minus one: index 0 is level 1 (CRU) and index 5 is level 6
// (SNS). Reordering the rows would change what an already saved number means.
const std::array<FilaNivel, 6> kFilas{{
    {"Coordinación de Red Urbana (CRU):",
     "Esta opción permite consolidar información de Establecimientos de Salud (ES) de a una coordinacion de red "
     "dentro de un municipio urbano que manejan información mediante Sistema DUVOR/Registro Manual.",
     "Importar (AC) DUVOR y/o Transcribir (RM)."},
    {"Municipio Urbano (MUU):",
     "Esta opción permite consolidar información de Coordinaciones de Red Urbanas (CRU) que manejan el Sistema "
     "QUMA y/o Establecimientos de Salud (ES) que manejan información mediante Sistema DUVOR/Registro Manual.",
     "Importar (AC) DUVOR/QUMA (CRU) y/o Transcribir (RM)."},
    {"Municipio Rural (MUR):",
     "Esta opción permite consolidar información de Establecimientos de Salud (ES) de un municipio rural que "
     "manejan información mediante Sistema DUVOR/Registro Manual.",
     "Importar (AC) DUVOR y/o Transcribir (RM)."},
    {"Coordinación de Red Rural (CRR):",
     "Esta opción permite consolidar información de Municipios Rurales (MUR) y/o Municipios Urbanos (MUU) que "
     "manejan el Sistema QUMA.",
     "Importar (AC) QUMA (MUR) y/o QUMA (MUU)."},
    {"Servicio Departamental de Salud (SEDES):",
     "Esta opción permite consolidar información de Coordinaciones de Red Rurales (CRR) y/o Municipios Urbanos "
     "(MUU) y/o Municipios Rurales (MUR) que manejan el Sistema QUMA.",
     "Importar (AC) QUMA (CRR) y/o QUMA (MUU)."},
    {"Servicio Nacional de Salud (SNS):",
     "Esta opción permite consolidar información de Servisios Departamentales de Salud (SEDES) que manejan el "
     "Sistema QUMA.",
     "Importar (AC) QUMA (SEDES)."},
}};

}  // namespace

FrmAdmRegNiv::FrmAdmRegNiv()
{
    setObjectName(QStringLiteral("FrmAdmRegNiv"));
    setWindowTitle(QStringLiteral("Administración > Registros > Nivel de Consolidación"));

    auto* principal = new QVBoxLayout(this);
    auto* franja = new QLabel(this);
    franja->setObjectName(QStringLiteral("PicTit"));
    MostrarTituloVentana(franja, this);
    principal->addWidget(franja);

    // Una sola opción elegida a la vez; sin grupo no se podrían dejar todas vacías.
    auto* grupo = new QButtonGroup(this);
    std::vector<QLabel*> rotulos;
    for (int i = 0; i < 6; ++i) {
        const FilaNivel& fila = kFilas[std::size_t(i)];
        // Object names count from 1, so the first row gets TxtNi1, OptNi1 and LblNiv1, in step
        // with the level and not with the index.
        const QString n = QString::number(i + 1);
        auto* marco = new QFrame(this);
        marco->setFrameShape(QFrame::StyledPanel);
        auto* rejilla = new QGridLayout(marco);
        auto* rotulo = new QLabel(QString::fromUtf8(fila.titulo), marco);
        QFont negrita = rotulo->font();
        negrita.setBold(true);
        rotulo->setFont(negrita);
        auto* caja = new QLineEdit(marco);
        caja->setObjectName(QStringLiteral("TxtNi") + n);
        // Sólo muestra: de sólo lectura y sin foco, así su texto se lee sobre cualquier color.
        caja->setReadOnly(true);
        caja->setFocusPolicy(Qt::NoFocus);
        caja->setMinimumWidth(330);
        auto* opcion = new QRadioButton(marco);
        opcion->setObjectName(QStringLiteral("OptNi") + n);
        // Radio buttons exclude each other by themselves only among siblings, and here each sits
        // in its own frame. The group is what makes the six act as one choice.
        grupo->addButton(opcion, i + 1);
        auto* descripcion = new QLabel(QString::fromUtf8(fila.descripcion), marco);
        descripcion->setObjectName(QStringLiteral("LblNiv") + n);
        descripcion->setWordWrap(true);
        descripcion->setFont(negrita);
        // Disabled just to look grey; HabilitarEleccion leaves the descriptions alone, so they
        // stay grey in both states.
        descripcion->setEnabled(false);
        // Kept for a second pass, because the widest title is known only once all six labels
        // exist.
        rotulos.push_back(rotulo);
        rejilla->addWidget(rotulo, 0, 0);
        rejilla->addWidget(caja, 0, 1);
        rejilla->addWidget(opcion, 0, 2, Qt::AlignRight);
        rejilla->addWidget(descripcion, 1, 0, 1, 3);
        rejilla->setColumnStretch(1, 1);
        principal->addWidget(marco);
        opciones_[std::size_t(i)] = opcion;
        cajas_[std::size_t(i)] = caja;
        descripciones_[std::size_t(i)] = descripcion;
        // clicked comes from the user or from click(), not from setChecked(). ElegirNivel and
        // VolverReposo can therefore change the marks without calling this again.
        connect(opcion, &QRadioButton::clicked, this, [this, i] { ElegirNivel(i + 1); });
    }
    grupo->setExclusive(true);
    // Las cajas de las seis filas empiezan a la misma altura.
    int ancho = 0;
    // sizeHint is read after the bold font was set; measured earlier, it would give the narrower
    // width of the normal font.
    for (QLabel* rotulo : rotulos) ancho = std::max(ancho, rotulo->sizeHint().width());
    for (QLabel* rotulo : rotulos) rotulo->setMinimumWidth(ancho);

    cmdNuevo_ = CrearBotonAyuda("CmdNuevo", QStringLiteral("&Nuevo"), QStringLiteral("NU1"), this);
    cmdAceptar_ = CrearBotonAyuda("CmdAceptar", QStringLiteral("&Aceptar"),
                                  QStringLiteral("Guardar el nivel de consolidación seleccionado."), this);
    cmdCancelar_ = CrearBotonAyuda("CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"), this);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    for (QPushButton* boton : {cmdNuevo_, cmdAceptar_, cmdCancelar_}) botones->addWidget(boton);
    principal->addStretch(1);
    principal->addLayout(botones);

    // Tab goes through Nuevo, Aceptar and Cancelar first and then down the six options, although
    // the buttons are placed below the rows.
    setTabOrder(cmdNuevo_, cmdAceptar_);
    setTabOrder(cmdAceptar_, cmdCancelar_);
    QWidget* anterior = cmdCancelar_;
    for (QRadioButton* opcion : opciones_) {
        setTabOrder(anterior, opcion);
        anterior = opcion;
    }

    PrepararCampos(this);
    // Lets eventFilter see the digit keys released while Aceptar has the focus.
    cmdAceptar_->installEventFilter(this);
    // Binds slots such as on_CmdNuevo_clicked by the object names of existing children, so it has
    // to come after the buttons are created.
    QMetaObject::connectSlotsByName(this);
    VolverReposo();
}

// ---------------------------------------------------------------- estados

int FrmAdmRegNiv::NivelElegido() const
{
    // The group allows one checked option at most, so the first match is the answer; the third
    // button, index 2, gives level 3.
    for (int i = 0; i < 6; ++i)
        if (opciones_[std::size_t(i)]->isChecked()) return i + 1;
    return 0;
}

// Paints all six alike, so a highlighted row has to be coloured after this call, as ElegirNivel
// does.
void FrmAdmRegNiv::PintarCajas(quint32 color)
{
    for (QLineEdit* caja : cajas_) FijarColorFondo(caja, color);
}

// Flag and buttons change in one place so that Cancelar, which decides by reposo_, agrees with
// what is enabled on screen. Cancelar itself stays enabled in both states.
void FrmAdmRegNiv::HabilitarEleccion(bool eleccion)
{
    reposo_ = !eleccion;
    for (QRadioButton* opcion : opciones_) opcion->setEnabled(eleccion);
    cmdAceptar_->setEnabled(eleccion);
    cmdNuevo_->setEnabled(!eleccion);
}

// Throws away the choice on screen without touching what is stored. The constructor uses it for
// the first state, and Cancelar to abandon a choice.
void FrmAdmRegNiv::VolverReposo()
{
    // Dejar todas las opciones vacías exige soltar la exclusión un momento.
    QButtonGroup* grupo = opciones_[0]->group();
    grupo->setExclusive(false);
    for (QRadioButton* opcion : opciones_) opcion->setChecked(false);
    grupo->setExclusive(true);
    for (QLineEdit* caja : cajas_) caja->clear();
    PintarCajas(kColorSombraBoton);
    HabilitarEleccion(false);
}

// nivel must be 1 to 6, because nivel - 1 indexes the arrays unchecked. Level 4, for example,
// checks opciones_[3] and puts the import text of the CRR row into cajas_[3], leaving the other
// five boxes empty and white.
void FrmAdmRegNiv::ElegirNivel(int nivel)
{
    // After a click the option is already checked; this matters when the level comes from the
    // stored data.
    opciones_[std::size_t(nivel - 1)]->setChecked(true);
    for (QLineEdit* caja : cajas_) caja->clear();
    PintarCajas(kColorBlanco);
    QLineEdit* caja = cajas_[std::size_t(nivel - 1)];
    caja->setText(QString::fromUtf8(kFilas[std::size_t(nivel - 1)].importacion));
    FijarColorFondo(caja, kColorAmarillo);
    // Returning the focus to Aceptar keeps the digit keys working, since eventFilter listens only
    // there, and leaves the button ready to confirm.
    if (cmdAceptar_->isEnabled()) cmdAceptar_->setFocus();
}

// ---------------------------------------------------------------- eventos

void FrmAdmRegNiv::on_CmdNuevo_clicked()
{
    // The choice is enabled only after the database steps, so an exception in them leaves the
    // window at rest.
    EjecutarOperacion([this] {
        PintarCajas(kColorBlanco);
        AbrirBaseDatos();
        CargarDatosAdministrativos();
        // Aceptar se habilita antes de elegir el nivel guardado: así toma el foco.
        HabilitarEleccion(true);
        // A stored value outside 1 to 6 has no row. Then nothing is preselected, and the focus
        // goes to Aceptar so that a digit can still pick a level.
        if (NivelConsolidacion >= 1 && NivelConsolidacion <= 6) ElegirNivel(NivelConsolidacion);
        else cmdAceptar_->setFocus();
    });
}

void FrmAdmRegNiv::on_CmdAceptar_clicked()
{
    const int nivel = NivelElegido();
    if (nivel == 0) {
        MostrarAdvertencia(QStringLiteral("Seleccionar un nivel de consolidación."));
        return;
    }
    if (!Preguntar(QStringLiteral("¿Desea guardar el nivel de consolidación seleccionado?"), QStringLiteral("Que")))
        return;
    // ocupada lives only inside the lambda, so it is gone before the success message is shown.
    const bool guardado = EjecutarOperacion([&] {
        const VentanaOcupada ocupada(this);
        AbrirBaseDatos();
        GuardarNivelConsolidacion(nivel);
    });
    // After a failed save the window stays in the choosing state with the same option marked, so
    // Aceptar can be pressed again.
    if (!guardado) return;
    // VolverReposo is not used here because it would clear the marked option and its text, which
    // should remain visible after saving.
    PintarCajas(kColorCeleste);
    FijarColorFondo(cmdAceptar_, kColorCaraBoton);
    HabilitarEleccion(false);
    MostrarInformacion(QStringLiteral("La selección se guardó correctamente."));
    FijarColorFondo(cmdCancelar_, kColorAmarillo);
    // Aceptar has just been disabled, so the focus needs a new place. With reposo_ now true,
    // Cancelar closes the window on its next press.
    cmdCancelar_->setFocus();
}

// Works in two steps: while choosing, the first press drops the choice and the next one closes.
// After a save the window is already at rest, so one press closes it.
void FrmAdmRegNiv::on_CmdCancelar_clicked()
{
    if (!reposo_) {
        VolverReposo();
        return;
    }
    EjecutarOperacion([this] {
        AplicarPerfilMenu();
        CerrarVentana(this);
    });
}

bool FrmAdmRegNiv::eventFilter(QObject* objeto, QEvent* evento)
{
    // Sobre Aceptar, los dígitos 1 a 6 del teclado principal eligen la fila de ese nivel;
    // los del teclado numérico no.
    if (objeto == cmdAceptar_ && evento->type() == QEvent::KeyRelease) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        // Holding a key down produces repeated releases marked as auto-repeat; skipping them makes
        // one press count once.
        if (tecla->key() >= Qt::Key_1 && tecla->key() <= Qt::Key_6 && !tecla->isAutoRepeat() &&
            !(tecla->modifiers() & Qt::KeypadModifier)) {
            // Key_3 - Key_1 is 2, the third option. click() emits clicked as the mouse would, so
            // ElegirNivel(3) runs through the same connection.
            opciones_[std::size_t(tecla->key() - Qt::Key_1)]->click();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// Buttons other than the right one keep the default handling; the menu opens at the pointer's
// screen position.
void FrmAdmRegNiv::mousePressEvent(QMouseEvent* evento)
{
    if (evento->button() != Qt::RightButton) return QWidget::mousePressEvent(evento);
    MostrarMenuEmergente(QStringLiteral("MnuDer"), this, evento->globalPosition().toPoint());
}
