/*
 * Drives a window that either saves a copy of the whole database or replaces the database with a
 * saved copy. Nuevo leads from rest to the choice, a click on an option marks its text in yellow,
 * and Aceptar runs the choice: saving goes straight to GuardarBackUp, while opening asks first and
 * then goes through the password window, which comes back to AbrirBackUp. Both jobs hand over
 * EmpezarEspera as a callback and call TerminarEspera once the work returns. estadoReposo_ decides
 * whether Cancelar steps back to rest or closes the window.
 */
#include "database/widgets/FrmAdmHerBac.h"

#include "database/Respaldos.h"
#include "platform/widgets/ColoresQt.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/Servicios.h"
#include "shared/ValoresEtapa.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/ToolTips.h"
#include "shell/FrmOtrLog.h"
#include "shell/OperacionesClave.h"
#include "shell/Ventanas.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace {

// One key for two registrations: the window itself and the operation that runs after the password.
constexpr const char* kCodigo = "AdmHerBac";

// Constructing this constant at program start is what registers the window; the value isn't read
// below.
const RegistroVentana registroFrmAdmHerBac({kCodigo}, [](const QString&) { return new FrmAdmHerBac; });

// Works for controls whose constructor takes a text and then the parent, which is the owner that
// deletes them.
template <class Control>
Control* Crear(QWidget* padre, const char* nombre, const QString& texto = QString())
{
    auto* control = new Control(texto, padre);
    // connectSlotsByName looks for this name: "CmdNuevo" pairs with on_CmdNuevo_clicked. Renaming
    // one without the other leaves the button without its slot.
    control->setObjectName(QString::fromLatin1(nombre));
    return control;
}

QLineEdit* CrearTexto(QWidget* padre, const char* nombre)
{
    auto* texto = new QLineEdit(padre);
    texto->setObjectName(QString::fromLatin1(nombre));
    texto->setReadOnly(true);
    // With no focus policy, Tab and clicks skip these fields, which just show the state of each
    // option.
    texto->setFocusPolicy(Qt::NoFocus);
    return texto;
}

}  // namespace

FrmAdmHerBac::FrmAdmHerBac()
{
    setObjectName(QStringLiteral("FrmAdmHerBac"));
    setWindowTitle(QStringLiteral("Administración > Herramientas > Back Up (Sistema QUMA)"));

    optGua_ = Crear<QRadioButton>(this, "OptGua", QStringLiteral("Guardar"));
    optAbr_ = Crear<QRadioButton>(this, "OptAbr", QStringLiteral("Abrir"));
    txtGua_ = CrearTexto(this, "TxtGua");
    txtAbr_ = CrearTexto(this, "TxtAbr");
    lblTex1_ = Crear<QLabel>(this, "LblTex1",
                             QStringLiteral("Esta opción le permite realizar Back Up (Copia de seguridad) del Sistema "
                                            "QUMA en cualquier momento. \n Este Back Up es una copia completa y "
                                            "exacta de la base de datos que tiene el sistema en el momento de "
                                            "realizar el Back Up."));
    lblTex2_ = Crear<QLabel>(this, "LblTex2",
                             QStringLiteral("Esta opción le permite realizar la restauración del Sistema QUMA en "
                                            "cualquier momento con un Back Up realizado con anterioridad. \n Esta "
                                            "restauración es una copia completa y exacta de la información guardada "
                                            "en la creación de un Back Up."));
    for (QLabel* etiqueta : {lblTex1_, lblTex2_}) etiqueta->setWordWrap(true);
    cmdAceptar_ = Crear<QPushButton>(this, "CmdAceptar", QStringLiteral("&Aceptar"));
    cmdNuevo_ = Crear<QPushButton>(this, "CmdNuevo", QStringLiteral("&Nuevo"));
    cmdCancelar_ = Crear<QPushButton>(this, "CmdCancelar", QStringLiteral("&Cancelar"));

    // Hija sin marco de la ventana principal: su título se lee en la franja de arriba.
    auto* franja = Crear<QLabel>(this, "PicTit");
    MostrarTituloVentana(franja, this);

    auto* rejilla = new QGridLayout(this);
    rejilla->addWidget(franja, 0, 0, 1, 2);
    rejilla->addWidget(optGua_, 1, 0);
    rejilla->addWidget(txtGua_, 1, 1);
    rejilla->addWidget(lblTex1_, 2, 1);
    rejilla->addWidget(optAbr_, 3, 0);
    rejilla->addWidget(txtAbr_, 3, 1);
    rejilla->addWidget(lblTex2_, 4, 1);
    // Row 5 is empty and takes the spare height, which keeps the buttons of row 6 at the bottom.
    rejilla->setRowStretch(5, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    for (QPushButton* boton : {cmdAceptar_, cmdNuevo_, cmdCancelar_}) botones->addWidget(boton);
    rejilla->addLayout(botones, 6, 0, 1, 2);

    PrepararCampos(this);
    ToolTipBoton(cmdAceptar_, QStringLiteral("Guardar/Abrir un Back Up (Sistema QUMA)."));
    ToolTipBoton(cmdNuevo_, QStringLiteral("Habilitar ventana para guardar/abrir un Back Up (Sistema QUMA)."));
    ToolTipBoton(cmdCancelar_, QStringLiteral("CA1"));
    cmdAceptar_->installEventFilter(this);
    // Tied to this instance, so the password window can come back to AbrirBackUp of the window
    // that asked for it.
    RegistrarOperacionClave(QString::fromLatin1(kCodigo), this, [this] { AbrirBackUp(); });

    // Has to follow the creation of the controls, since it pairs slots with children that already
    // exist and have a name.
    QMetaObject::connectSlotsByName(this);
    VolverReposo();
}

// ---------------------------------------------------------------- estados

void FrmAdmHerBac::LimpiarOpciones()
{
    // Dos opciones exclusivas sólo se pueden dejar las dos vacías quitando la exclusión.
    for (QRadioButton* opcion : {optGua_, optAbr_}) {
        opcion->setAutoExclusive(false);
        // setChecked emits toggled but not clicked, so clearing the options doesn't run
        // ElegirOpcion.
        opcion->setChecked(false);
        opcion->setAutoExclusive(true);
    }
}

void FrmAdmHerBac::VaciarTextos(quint32 color)
{
    for (QLineEdit* texto : {txtGua_, txtAbr_}) {
        texto->clear();
        FijarColorFondo(texto, color);
    }
}

// The state flag and the enabled controls change together here. A finished job also counts as
// rest: after MostrarHecho, Cancelar closes the window at once instead of going back a step.
void FrmAdmHerBac::HabilitarEleccion(bool eleccion)
{
    estadoReposo_ = !eleccion;
    optGua_->setEnabled(eleccion);
    optAbr_->setEnabled(eleccion);
    cmdAceptar_->setEnabled(eleccion);
    cmdNuevo_->setEnabled(!eleccion);
}

void FrmAdmHerBac::VolverReposo()
{
    LimpiarOpciones();
    VaciarTextos(kColorSombraBoton);
    HabilitarEleccion(false);
}

void FrmAdmHerBac::ElegirOpcion(QLineEdit* texto, const QString& leyenda)
{
    // Both fields go white first, which erases the caption and the yellow of an option chosen
    // before.
    VaciarTextos(kColorBlanco);
    texto->setText(leyenda);
    FijarColorFondo(texto, kColorAmarillo);
    // With the focus on Aceptar, the G and A keys handled in eventFilter can still switch the
    // option.
    if (cmdAceptar_->isEnabled()) cmdAceptar_->setFocus();
}

// Writes one field and leaves the other as it is, already emptied by ElegirOpcion. The option
// stays checked, though disabled, until Nuevo clears it.
void FrmAdmHerBac::MostrarHecho(QLineEdit* texto, const QString& resultado)
{
    texto->setText(resultado);
    for (QLineEdit* t : {txtGua_, txtAbr_}) FijarColorFondo(t, kColorCeleste);
    HabilitarEleccion(false);
}

void FrmAdmHerBac::EmpezarEspera()
{
    // Goes before setEnabled(false), because a disabled widget can't take the focus.
    cmdCancelar_->setFocus();
    setEnabled(false);
    // Override cursors are stacked, so this one needs exactly one restoreOverrideCursor;
    // esperando_ records that it is pending.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    esperando_ = true;
}

// Can be called even if the wait never began, for example when the job ended before calling its
// callback; then it leaves the cursor and the window alone.
void FrmAdmHerBac::TerminarEspera()
{
    if (!esperando_) return;
    esperando_ = false;
    QApplication::restoreOverrideCursor();
    setEnabled(true);
}

// ---------------------------------------------------------------- eventos

void FrmAdmHerBac::on_OptGua_clicked()
{
    ElegirOpcion(txtGua_, QStringLiteral("Guardar un archivo de respaldo (*.qum)"));
}

void FrmAdmHerBac::on_OptAbr_clicked()
{
    ElegirOpcion(txtAbr_, QStringLiteral("Abrir un archivo de respaldo (*.qum)"));
}

void FrmAdmHerBac::on_CmdNuevo_clicked()
{
    EjecutarOperacion([this] {
        // The choice is enabled last: if opening the database or loading its data throws, the
        // window stays in the state it had.
        AbrirBaseDatos();
        CargarDatosAdministrativos();
        LimpiarOpciones();
        VaciarTextos(kColorBlanco);
        HabilitarEleccion(true);
    });
}

void FrmAdmHerBac::on_CmdAceptar_clicked()
{
    EjecutarOperacion([this] {
        if (!optGua_->isChecked() && !optAbr_->isChecked()) {
            MostrarAdvertencia(QStringLiteral("Seleciones una opción de Back Up."));
            return;
        }
        // Removes the yellow that an earlier unfinished attempt left on the button.
        FijarColorFondo(cmdAceptar_, kColorCaraBoton);
        if (optGua_->isChecked()) {
            AbrirBaseDatos();
            CargarDatosAdministrativos();
            GuardarBackUp();
            return;
        }
        // Abrir: la ventana de contraseña corre AbrirBackUp si la contraseña es la del usuario.
        if (Preguntar(QStringLiteral("¿Esta seguro que desea abrir un Back Up del Sistema QUMA?"), "Exc"))
            FrmOtrLog::Confirmar(this);
        else FijarColorFondo(cmdAceptar_, kColorAmarillo);
    });
}

void FrmAdmHerBac::on_CmdCancelar_clicked()
{
    EjecutarOperacion([this] {
        // During the choice, the first Cancelar goes back to rest and a second one closes the
        // window.
        if (!estadoReposo_) {
            AbrirBaseDatos();
            CargarNombresFuentes();
            VolverReposo();
            return;
        }
        if (EtapaActual != 0) AplicarPerfilMenu();
        else Actualizacion();
        // La ventana ya no existe después de cerrarla.
        CerrarVentana(this);
        // Takes nothing from this object, so it can run after the close; a member used here would
        // belong to a deleted window.
        AvisarFaltanActualizaciones(true);
    });
}

bool FrmAdmHerBac::eventFilter(QObject* objeto, QEvent* evento)
{
    // Sobre Aceptar, G elige guardar y A abrir, como un clic en la opción.
    if (objeto == cmdAceptar_ && evento->type() == QEvent::KeyPress) {
        // key() gives the same code with or without Shift, so g and G are equal here.
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_G || tecla == Qt::Key_A) {
            (tecla == Qt::Key_G ? optGua_ : optAbr_)->click();
            // The key is consumed and doesn't reach the button; other keys follow their usual
            // path.
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void FrmAdmHerBac::mousePressEvent(QMouseEvent* evento)
{
    // El menú de estado del fondo, como en toda ventana.
    if (evento->button() != Qt::RightButton) return QWidget::mousePressEvent(evento);
    MostrarMenuEmergente(QStringLiteral("MnuDer"), this, evento->globalPosition().toPoint());
}

// ---------------------------------------------------------------- guardar y abrir

void FrmAdmHerBac::GuardarBackUp()
{
    PedidoRespaldo pedido;
    // The wait starts when GuardarRespaldo calls this, not before the function is entered.
    pedido.alEmpezar = [this] { EmpezarEspera(); };
    // Un error inesperado ya se mostró y cuenta como un Back Up que no se guardó.
    ResultadoRespaldo resultado = ResultadoRespaldo::Fallido;
    // It has its own EjecutarOperacion, inside the one of on_CmdAceptar_clicked, so that after an
    // error the lines below still run and TerminarEspera gives the window back.
    EjecutarOperacion([&] { resultado = GuardarRespaldo(pedido); });
    TerminarEspera();
    // Any other result keeps the option chosen and turns Aceptar yellow, ready for another try.
    if (resultado != ResultadoRespaldo::Guardado) {
        FijarColorFondo(cmdAceptar_, kColorAmarillo);
        return;
    }
    MostrarHecho(txtGua_, QStringLiteral("Back Up Guardado."));
    MostrarInformacion(QStringLiteral("El Back Up se guardó correctamente."));
    FijarColorFondo(cmdCancelar_, kColorAmarillo);
    cmdCancelar_->setFocus();
}

void FrmAdmHerBac::AbrirBackUp()
{
    const QString ruta = Servicios::Archivos().ElegirArchivoAbrir(QStringLiteral("Abrir Back Up (Sistema QUMA)"),
                                                                  QString::fromUtf8(kFiltroRespaldo), QString());
    // No file chosen: the wait hasn't begun, so there is nothing to undo and the choice stays
    // open.
    if (ruta.isEmpty()) {
        FijarColorFondo(cmdAceptar_, kColorAmarillo);
        return;
    }
    // Zero means not restored, and it is also what remains if RestaurarRespaldo throws before
    // returning.
    int version = 0;
    EjecutarOperacion([&] { version = RestaurarRespaldo(ruta, [this] { EmpezarEspera(); }); });
    TerminarEspera();
    if (version == 0) {
        FijarColorFondo(cmdAceptar_, kColorAmarillo);
        return;
    }
    MostrarHecho(txtAbr_, QStringLiteral("Back Up Abierto."));
    MostrarInformacion(QStringLiteral("La información contenida en el Back Up se abrió correctamente."));
    // Runs last, with the version that the restore returned, once the user has seen the result.
    TerminarRestauracion(version);
}
