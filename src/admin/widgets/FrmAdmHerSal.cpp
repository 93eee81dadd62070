/*
 * Lets the user count stock: the grid lists the system balance of the supplies, the user types the
 * physical one, and the differences are valued at cost. Nuevo loads the data, ElegirTipo sets the
 * rules for the chosen type, and the pick windows give back the people through CargarResponsable
 * and CargarRepresentante. Counts go through an editor placed over the grid cell. Aceptar requires
 * every row to be counted and then Guardar stores the control. inicial_ and guardado_ tell
 * Cancelar and F5 which stage the window is in.
 */
#include "admin/widgets/FrmAdmHerSal.h"

#include "admin/ControlSaldos.h"
#include "admin/widgets/FrmOtrLisDsr.h"
#include "contacts/widgets/FrmOtrLisRep.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "platform/widgets/SelectorFecha.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Consultas.h"
#include "shared/Decimales.h"
#include "shared/Errores.h"
#include "shared/FiltrosTeclado.h"
#include "shared/Mensajes.h"
#include "shared/Moneda.h"
#include "shared/Programa.h"
#include "shared/ReceptorControlSaldos.h"
#include "shared/ValoresConexion.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/ComprobacionesFecha.h"
#include "shared/widgets/ControlesNombrados.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/Teclas.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"

#include <QComboBox>
#include <QCursor>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const RegistroVentana registroFrmAdmHerSal({"AdmHerSal"}, [](const QString&) { return new FrmAdmHerSal; });

// Used both to set up the two receptors and to fill VentanaActual before a pick window opens, so
// both sides work with the same code.
const char* const kCodigoControlSaldos = "AdmHerSal";
const char* const kReporteControlSaldos = "AdmRe1Sal";
// Sorting by id in descending order and keeping one row gives the highest id; Nuevo adds 1 to
// propose the next number.
const char* const kSqlUltimoNumeroControl = "SELECT a.SalId AS Id FROM TblSaldos AS a ORDER BY 1 DESC LIMIT 1";

// Columnas de la grilla de saldos.
enum ColumnaSaldo {
    // The order must match the titles and widths in IniciarGrillaSaldos. An empty kSalFisico means
    // the row has not been counted, which is different from a count of 0.
    kSalSelId = 0,
    kSalCodigo,
    kSalNombre,
    kSalForma,
    kSalConcentracion,
    kSalCosto,
    kSalSistema,
    kSalFisico,
    kSalDiferencia
};

// The bytes read blue, green, red from the left: C0 of blue, 70 of green and no red.
constexpr quint32 kColorRegistrado = 0xC07000;  // azul: el saldo físico ya se registró
// Nine digits reach 999999999 at most, which fits the 32-bit integer that Guardar converts the
// text to; a tenth digit could overflow it.
constexpr int kLargoSaldoFisico = 9;
constexpr int kLargoObservacionSaldos = 250;
// Real types start at 1, which is why the type list is indexed with tipo - 1.
constexpr int kSinTipo = 0;

}  // namespace

// The slots are connected by name after the controls exist, and Reiniciar runs last because it
// sets the flags and disables controls that must already be there.
FrmAdmHerSal::FrmAdmHerSal()
    : receptorResponsable_({QString::fromLatin1(kCodigoControlSaldos)}, this),
      receptorRepresentante_({QString::fromLatin1(kCodigoControlSaldos)}, this)
{
    CrearControles();
    ConectarEventos();
    QMetaObject::connectSlotsByName(this);
    // La carga: todo gris y bloqueado; sólo "&Nuevo" y "&Cancelar".
    ColorearTextos(kColorSombraBoton);
    ColorearDatosControl(kColorSombraBoton);
    GrillaBloqueadaSimple(vfxSal_);
    Reiniciar();
}

void FrmAdmHerSal::CrearControles()
{
    setObjectName(QStringLiteral("FrmAdmHerSal"));
    setWindowTitle(QStringLiteral("Administración > Herramientas > Control de Saldos (Almacén/GAM)"));
    picTit_ = CrearControl<QLabel>("PicTit", this);
    MostrarTituloVentana(picTit_, this, RutaPrograma(QStringLiteral("\\Imagenes\\AdmHerSal.jpg")));

    txtNro_ = CrearCajaDato("TxtNro");
    cboTip_ = CrearCombo("CboTip");
    dtpFch_ = CrearControl<SelectorFecha>("DtpFch");
    // La fecha del documento es siempre la de hoy: se muestra, no se edita.
    dtpFch_->FijarSoloLectura(true);
    txtDsr_ = CrearCaja("TxtDsr");
    txtRep_ = CrearCaja("TxtRep");
    // The names can't be typed: they arrive from the pick windows together with the id that is
    // saved.
    for (QLineEdit* caja : {txtDsr_, txtRep_}) caja->setReadOnly(true);
    cmdResponsable_ = CrearBoton("CmdResponsable", QStringLiteral("..."));
    cmdRepresentante_ = CrearBoton("CmdRepresentante", QStringLiteral("..."));
    lblTex_ = CrearControl<QLabel>("LblTex");
    lblTex_->setWordWrap(true);
    lblTex_->setText(QStringLiteral("Seleccionar el tipo de control de saldos."));
    vfxSal_ = CrearControl<Grilla>("VfxSal");
    vfxSal_->FijarExportable(true);
    vfxSal_->setContextMenuPolicy(Qt::CustomContextMenu);
    vfxSal_->setMouseTracking(true);
    // El editor va sobre la celda del saldo físico, dentro de la grilla.
    txtRes_ = CrearCaja("TxtRes", kLargoSaldoFisico, vfxSal_->viewport());
    txtRes_->setAlignment(Qt::AlignRight);
    txtRes_->hide();
    txtSal_ = CrearCajaDato("TxtSal");
    txtPos_ = CrearCajaDato("TxtPos");
    txtNeg_ = CrearCajaDato("TxtNeg");
    txtTot_ = CrearCajaDato("TxtTot");
    for (QLineEdit* caja : {txtPos_, txtNeg_, txtTot_}) caja->setAlignment(Qt::AlignRight);
    txtObs_ = CrearCaja("TxtObs", kLargoObservacionSaldos);
    cmdAceptar_ = CrearBoton("CmdAceptar", QStringLiteral("&Aceptar"));
    cmdNuevo_ = CrearBoton("CmdNuevo", QStringLiteral("&Nuevo"));
    cmdCancelar_ = CrearBoton("CmdCancelar", QStringLiteral("&Cancelar"));

    auto* datos = new QGridLayout;
    datos->addWidget(CrearRotulo(QStringLiteral("Nº:"), txtNro_), 0, 0);
    datos->addWidget(txtNro_, 0, 1);
    datos->addWidget(CrearRotulo(QStringLiteral("Tipo:"), cboTip_), 0, 2);
    datos->addWidget(cboTip_, 0, 3, 1, 2);
    datos->addWidget(CrearRotulo(QStringLiteral("Fecha:"), dtpFch_), 0, 5);
    datos->addWidget(dtpFch_, 0, 6);
    datos->addWidget(CrearRotulo(QStringLiteral("Responsable (Almacén):"), txtDsr_), 1, 0, 1, 2);
    datos->addWidget(txtDsr_, 1, 2, 1, 5);
    datos->addWidget(cmdResponsable_, 1, 7);
    datos->addWidget(CrearRotulo(QStringLiteral("Representante (GAM):"), txtRep_), 2, 0, 1, 2);
    datos->addWidget(txtRep_, 2, 2, 1, 5);
    datos->addWidget(cmdRepresentante_, 2, 7);
    datos->setColumnStretch(3, 2);
    datos->setColumnStretch(6, 1);
    // The limit is given in grid width units and converted to pixels; 900 is also the width of the
    // code column.
    txtNro_->setMaximumWidth(vfxSal_->PixelesAncho(900));
    for (QPushButton* boton : {cmdResponsable_, cmdRepresentante_}) boton->setMaximumWidth(40);

    auto* totales = new QHBoxLayout;
    const std::pair<const char*, QLineEdit*> rotulos[] = {{"Registrados:", txtSal_},
                                                          {"Exedente (+):", txtPos_},
                                                          {"Faltante (-):", txtNeg_},
                                                          {"Total:", txtTot_}};
    for (const auto& [rotulo, caja] : rotulos) {
        totales->addWidget(CrearRotulo(QString::fromUtf8(rotulo), caja));
        totales->addWidget(caja, 1);
    }
    auto* observacion = new QHBoxLayout;
    observacion->addWidget(CrearRotulo(QStringLiteral("Observación:"), txtObs_));
    observacion->addWidget(txtObs_, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    for (QPushButton* boton : {cmdAceptar_, cmdNuevo_, cmdCancelar_}) botones->addWidget(boton);

    // Installing this layout and adding the others to it makes the controls children of the
    // window, and connectSlotsByName looks for the buttons among the children.
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(picTit_);
    disposicion->addLayout(datos);
    disposicion->addWidget(lblTex_);
    disposicion->addWidget(vfxSal_, 1);
    disposicion->addLayout(totales);
    disposicion->addLayout(observacion);
    disposicion->addLayout(botones);
    resize(1100, 640);
}

void FrmAdmHerSal::ConectarEventos()
{
    PrepararCampos(this);
    // Digits only: RegistrarSaldoFisico converts the text without checking it for signs or
    // letters.
    FiltrarCampo(txtRes_, FiltrarTeclaDigitos);
    FiltrarCampo(txtObs_, FiltrarTeclaTexto, Conversion::Mayusculas);
    // Después del comportamiento común: Enter, Escape y la salida del editor llegan aquí.
    txtRes_->installEventFilter(this);
    // These two buttons are the ones left enabled after saving, so F5 for the report is caught on
    // them.
    for (QPushButton* boton : {cmdNuevo_, cmdCancelar_}) boton->installEventFilter(this);
    ToolTipBoton(cmdAceptar_, QStringLiteral("AC1"));
    ToolTipBoton(cmdNuevo_, QStringLiteral("NU1"));
    ToolTipBoton(cmdCancelar_, QStringLiteral("CA1"));
    cmdRepresentante_->setToolTip(QStringLiteral("Seleccionar el representante."));
    connect(Comportamiento(txtObs_), &ComportamientoCampo::mouseMoved, this,
            [this] { ToolTipObservacion(txtObs_, QStringLiteral("OBS")); });
    connect(Comportamiento(cboTip_), &ComportamientoCampo::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) {
        if (EsEnter(tecla)) cmdResponsable_->setFocus();
    });
    connect(Comportamiento(txtObs_), &ComportamientoCampo::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) {
        if (EsEnter(tecla)) cmdAceptar_->setFocus();
    });
    // This signal also fires when the code changes the selection, so places that must not trigger
    // ElegirTipo block it first.
    connect(cboTip_, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { EjecutarOperacion([this] { ElegirTipo(); }); });
    // Changes made while the control is disabled are not validated.
    connect(dtpFch_, &QDateEdit::dateChanged, this, [this] {
        if (dtpFch_->isEnabled()) ValidarFechaActual(dtpFch_);
    });
    dtpFch_->installEventFilter(this);

    vfxSal_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    connect(vfxSal_, &Grilla::focusIn, this, [this] { ResaltarFila(vfxSal_); });
    // A click must be on the physical balance column to open the editor; Enter and digits work
    // from any column, because the editor moves to the right one.
    connect(vfxSal_, &Grilla::cellClicked, this, [this](int, int columna) {
        if (columna == kSalFisico) EditarSaldoFisico();
    });
    connect(vfxSal_, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers modificadores) {
        if (EsEnter(tecla)) EditarSaldoFisico();
        // Un dígito tecleado en la grilla empieza el saldo físico de la fila: no se pierde.
        if (tecla >= Qt::Key_0 && tecla <= Qt::Key_9 &&
            !(modificadores & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            // Opens the editor first and then writes the digit, replacing the old count: with 120
            // in the cell, pressing 5 leaves "5" and the next digits follow it.
            EditarSaldoFisico();
            // The focus test covers the case in which EditarSaldoFisico refused to open. Qt's
            // codes for the keys 0 to 9 equal the characters, so the key converts directly.
            if (txtRes_->hasFocus()) txtRes_->setText(QString(QChar(tecla)));
        }
    });
    connect(vfxSal_, &Grilla::mouseMoved, this, [this](int fila, int) {
        if (vfxSal_->Filas() < 2) return;
        vfxSal_->setToolTip(fila >= 1 ? QStringLiteral("(") + vfxSal_->Texto(fila, kSalCodigo) + QStringLiteral(") ") +
                                            vfxSal_->Texto(fila, kSalNombre) + QStringLiteral(", ") +
                                            vfxSal_->Texto(fila, kSalForma) + QStringLiteral(", ") +
                                            vfxSal_->Texto(fila, kSalConcentracion)
                                      : QString());
    });
    connect(vfxSal_, &QWidget::customContextMenuRequested, this, &FrmAdmHerSal::MenuDeGrilla);
}

// No selection has index -1 and becomes kSinTipo, so callers can use the result as an index
// without a separate test.
int FrmAdmHerSal::TipoElegido() const { return cboTip_->currentIndex() < 0 ? kSinTipo : DatoCombo(cboTip_); }

// ---------------------------------------------------------------- nuevo

void FrmAdmHerSal::on_CmdNuevo_clicked()
{
    EjecutarOperacion([this] { Nuevo(); });
}

// Starts a new control: clears the screen, loads the supplies, then enables the controls. The
// enabling comes last, so a failed load does not leave a half-filled form ready to accept.
void FrmAdmHerSal::Nuevo()
{
    FijarColorFondo(cmdNuevo_, kColorCaraBoton);
    LimpiarTextos();
    // Emptying the list can fire ElegirTipo, which finds no type and just clears the people.
    cboTip_->clear();
    txtObs_->clear();
    OcultarEditor();
    VaciarGrilla(vfxSal_, true);
    IniciarGrillaSaldos();
    {
        // Blocks dateChanged while the program itself sets today's date, so the date check does
        // not run.
        const QSignalBlocker sinAviso(dtpFch_);
        dtpFch_->FijarFecha(Hoy());
    }
    AbrirBaseDatos();
    // A provisional number for display: if the highest is 41 it shows 42. Guardar replaces it with
    // the one really assigned.
    numero_ = ConsultarId(kSqlUltimoNumeroControl) + 1;
    // Todos los suministros, sin preguntas: un control a medias pasaría la cuenta de Aceptar.
    CargarGrilla(vfxSal_, SentenciaSaldosSistema(), {}, 7, QStringLiteral("No hay saldos registrados."), false);
    // The cost is rewritten in its display form; CalcularTotales and Guardar turn it back into a
    // number with ValorMostrado.
    for (int fila = 1; fila < vfxSal_->Filas(); ++fila)
        vfxSal_->FijarTexto(fila, kSalCosto, TextoCosto(vfxSal_->Texto(fila, kSalCosto)));
    txtNro_->setText(QString::number(numero_));
    responsable_ = 0;
    representante_ = 0;
    QStringList tipos;
    for (const TipoControlSaldos& tipo : TiposControlSaldos()) tipos << QString::fromUtf8(tipo.texto);
    {
        // Loading the types must not count as choosing one; -1 leaves the list without a
        // selection.
        const QSignalBlocker sinElegir(cboTip_);
        CargarComboLista(cboTip_, int(tipos.size()), tipos, -1);
    }
    // Rows counted out of the total, without the title row: 350 supplies start as "0/350".
    txtSal_->setText(QStringLiteral("0/%1").arg(vfxSal_->Filas() - 1));
    ColorearTextos(kColorBlanco);
    ColorearDatosControl(kColorBlanco);
    GrillaHabilitadaSimple(vfxSal_);
    inicial_ = false;
    // Until this control is saved, F5 must not open a report.
    guardado_ = false;
    HabilitarDatosControl(true);
    for (QWidget* control : {static_cast<QWidget*>(vfxSal_), static_cast<QWidget*>(cmdResponsable_),
                             static_cast<QWidget*>(cmdRepresentante_), static_cast<QWidget*>(cmdAceptar_)})
        control->setEnabled(true);
    cmdNuevo_->setEnabled(false);
    cboTip_->setFocus();
}

void FrmAdmHerSal::IniciarGrillaSaldos()
{
    IniciarGrilla(vfxSal_, 9,
                  {"SelId", "Código", "Suministro", "Forma F./Presentación", "Consentración/Unidad", "C./Pro.",
                   "Saldo Sistema", "Saldo Físico", "Diferencia"});
    // Width 0 hides the first and last columns; SelId stays readable and Guardar takes each line's
    // id from it.
    AnchoColumnas(vfxSal_, 9, {0, 900, 5050, 2600, 2600, 1000, 1300, 1300, 0});
}

// ---------------------------------------------------------------- tipo y personas

void FrmAdmHerSal::ElegirTipo()
{
    // A change of type discards both people. The ids stay, but ComprobarControl requires the
    // texts, so a new choice is needed before saving.
    txtDsr_->clear();
    txtRep_->clear();
    MarcarEstadoTexto(txtDsr_, 1);
    MarcarEstadoTexto(txtRep_, 1);
    const int tipo = TipoElegido();
    const QString ayudas[] = {QString(), QStringLiteral("Seleccionar el responsble ACTUAL del Almacén."),
                              QStringLiteral("Seleccionar el responsble ANTERIOR del Almacén."),
                              QStringLiteral("Seleccionar el responsble del Almacén.")};
    // The type is used directly as an index, so it must be between 0 and 3; a new type would need
    // its own entry here.
    cmdResponsable_->setToolTip(ayudas[tipo]);
    // Reached when the combo is emptied; going on would index the type list with -1.
    if (tipo == kSinTipo) return;
    // RechazarTipo returns true in all cases, so it can sit at the end of the condition: it shows
    // the message, undoes the choice and lets this method return.
    if (tipo < 3 && NivelConsolidacion > 3 &&
        RechazarTipo(QStringLiteral("Esta opción no esta disponible para su nivel de consolidación.")))
        return;
    // Type 1 can be registered once. It is checked here to warn before any counting, and the save
    // reports it again in case another user got there first.
    if (tipo == 1) {
        AbrirBaseDatos();
        if (ExisteControlInicial(ConexionActual()) &&
            RechazarTipo(QStringLiteral("El control de saldos (") + cboTip_->currentText() +
                         QStringLiteral(") ya se encuentra registrado.")))
            return;
    }
    lblTex_->setText(QString::fromUtf8(TiposControlSaldos()[size_t(tipo - 1)].explicacion));
    cmdResponsable_->setEnabled(true);
    // Type 3 has no representative. The fixed text fills the box so that the check for missing
    // people passes, and the id is 0.
    cmdRepresentante_->setEnabled(tipo != 3);
    if (tipo == 3) {
        txtRep_->setText(QStringLiteral("No necesita"));
        representante_ = 0;
    }
}

// El tipo vuelve a ninguno y los dos botones de personas se apagan; siempre true.
bool FrmAdmHerSal::RechazarTipo(const QString& mensaje)
{
    MostrarAdvertencia(mensaje);
    {
        // Without the block, removing the selection would call ElegirTipo again from inside
        // itself. That is why the tip and the buttons are reset by hand below.
        const QSignalBlocker sinElegir(cboTip_);
        cboTip_->setCurrentIndex(-1);
    }
    cmdResponsable_->setToolTip(QString());
    cmdResponsable_->setEnabled(false);
    cmdRepresentante_->setEnabled(false);
    return true;
}

void FrmAdmHerSal::on_CmdResponsable_clicked()
{
    if (ValidarComboVacio(cboTip_, QStringLiteral("Seleccionar el tipo de control de saldos."))) return;
    const int tipo = TipoElegido();
    const QString tipoTexto = QStringLiteral("El control de saldos (") + cboTip_->currentText();
    if (tipo == 1)
        MostrarInformacion(tipoTexto + QStringLiteral(") necesita que registre el responsable ACTUAL del Almacén."));
    else if (tipo == 2)
        MostrarInformacion(tipoTexto + QStringLiteral(") necesita que registre el responsable ANTERIOR del Almacén."));
    // Set before opening the list, so that the choice is addressed to this window.
    VentanaActual = QString::fromLatin1(kCodigoControlSaldos);
    FrmOtrLisDsr::Elegir();
}

// Takes the person chosen in the list. For types 1 and 2 the user must confirm whether this is the
// current or the previous person in charge; type 3 is accepted without a question.
void FrmAdmHerSal::CargarResponsable(int id, const QString& texto, int estado)
{
    const int tipo = TipoElegido();
    if (tipo == 1 || tipo == 2) {
        const QString cual = tipo == 1 ? QStringLiteral("ACTUAL") : QStringLiteral("ANTERIOR");
        if (!Preguntar(QStringLiteral("¿Es (") + texto + QStringLiteral(") el responsable ") + cual +
                           QStringLiteral(" del (Almacén)?"),
                       QStringLiteral("Exc"))) {
            txtDsr_->clear();
            MarcarEstadoTexto(txtDsr_, 1);
            // A "no" opens the list again, and the return below keeps the rejected id from being
            // stored.
            on_CmdResponsable_clicked();
            return;
        }
    }
    responsable_ = id;
    txtDsr_->setText(texto);
    MarcarEstadoTexto(txtDsr_, estado);
    // The representative's button is enabled for types 1 and 2 and comes next; with type 3 the
    // focus goes straight to the grid.
    if (cmdRepresentante_->isEnabled()) cmdRepresentante_->setFocus();
    else if (vfxSal_->isEnabled()) vfxSal_->setFocus();
}

void FrmAdmHerSal::on_CmdRepresentante_clicked()
{
    if (ValidarComboVacio(cboTip_, QStringLiteral("Seleccionar el tipo de control de saldos."))) return;
    VentanaActual = QString::fromLatin1(kCodigoControlSaldos);
    FrmOtrLisRep::Elegir();
}

// No question is asked here, and once the person is set the counting can begin in the grid.
void FrmAdmHerSal::CargarRepresentante(int id, const QString& texto, int estado)
{
    representante_ = id;
    txtRep_->setText(texto);
    MarcarEstadoTexto(txtRep_, estado);
    if (vfxSal_->isEnabled()) vfxSal_->setFocus();
}

// ---------------------------------------------------------------- saldos físicos

void FrmAdmHerSal::EditarSaldoFisico()
{
    const int fila = vfxSal_->Fila();
    // Leaves without opening when there are no data rows, the title row is current or the grid is
    // locked; callers detect this by the editor not having the focus.
    if (vfxSal_->Filas() < 2 || fila < 1 || !vfxSal_->isEnabled()) return;
    // The focus is about to move to the editor, and the row must stay highlighted without it.
    vfxSal_->FijarModoResaltado(Grilla::Resaltado::Siempre);
    vfxSal_->FijarColumna(kSalFisico);
    // The grid counts the title row and its model does not, so grid row 1 is model row 0.
    const QModelIndex indice = vfxSal_->model()->index(fila - 1, kSalFisico);
    // Scroll first: the rectangle is measured afterwards and has to describe the cell where it
    // finally stands.
    vfxSal_->scrollTo(indice);
    // The rectangle is in viewport coordinates and the editor is a child of the viewport, so it
    // fits without conversion.
    txtRes_->setGeometry(vfxSal_->visualRect(indice));
    txtRes_->setText(vfxSal_->Texto(fila, kSalFisico));
    txtRes_->show();
    txtRes_->raise();
    // Must follow show(), because a hidden control does not receive the keyboard focus.
    txtRes_->setFocus();
    ResaltarFilaAmarillo(vfxSal_);
}

// Passes the editor's text to the cell, colours the row, updates the totals and moves on to the
// next row.
void FrmAdmHerSal::RegistrarSaldoFisico()
{
    const int fila = vfxSal_->Fila();
    // Sólo dígitos y a lo sumo nueve: el valor cabe entero; "007" queda 7.
    const QString texto = txtRes_->text();
    // An empty text stays empty and makes the row uncounted again; turning it into 0 would record
    // a count that nobody made.
    const QString valor = texto.isEmpty() ? QString() : QString::number(texto.toLongLong());
    vfxSal_->FijarTexto(fila, kSalFisico, valor);
    quint32 color = 0;
    if (!valor.isEmpty()) {
        const qint64 fisico = valor.toLongLong();
        const qint64 sistema = vfxSal_->Texto(fila, kSalSistema).toLongLong();
        // With 120 in the system, a count of 100 is a shortage and turns orange, 150 is a surplus
        // and turns light yellow, and 120 keeps colour 0, the same as an uncounted row.
        if (fisico < sistema) color = kColorNaranja;
        else if (fisico > sistema) color = kColorAmarilloClaro;
    }
    ColorFondoFila(vfxSal_, fila, color, false);
    // Goes after the row colour, which would otherwise cover it. The code cell shows that the row
    // is counted even when both balances are equal.
    ColorFondoCelda(vfxSal_, kSalCodigo, fila, valor.isEmpty() ? 0 : kColorRegistrado, false);
    // CalcularTotales also refreshes the three amounts while it counts, so this call keeps them up
    // to date after each entry.
    txtSal_->setText(QStringLiteral("%1/%2").arg(CalcularTotales()).arg(vfxSal_->Filas() - 1));
    vfxSal_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    // On the last row it stays where it is instead of moving past the end.
    vfxSal_->FijarFila(fila < vfxSal_->Filas() - 1 ? fila + 1 : fila);
    vfxSal_->FijarColumna(kSalFisico);
    // Moving the focus makes the editor lose it, and eventFilter then clears its text, so the
    // value must already be in the grid.
    vfxSal_->setFocus();
    ResaltarFila(vfxSal_);
    OcultarEditor();
}

void FrmAdmHerSal::OcultarEditor()
{
    txtRes_->clear();
    txtRes_->hide();
}

// Values each difference at its cost and returns how many rows are counted. With 10 in the system,
// 12 counted and cost 2.50 it adds 5.00 to the surplus; with 8, 5 and cost 4 it adds 12.00 to the
// shortage; the total is -7.00 and the result 2.
int FrmAdmHerSal::CalcularTotales()
{
    double positivos = 0;
    double negativos = 0;
    int contados = 0;
    for (int fila = 1; fila < vfxSal_->Filas(); ++fila) {
        const QString fisicoTexto = vfxSal_->Texto(fila, kSalFisico);
        // Uncounted rows are left out entirely; a count of 0 does enter and makes the whole system
        // balance a shortage.
        if (fisicoTexto.isEmpty()) continue;
        ++contados;
        const double fisico = fisicoTexto.toDouble();
        const double sistema = vfxSal_->Texto(fila, kSalSistema).toDouble();
        const double costo = ValorMostrado(vfxSal_->Texto(fila, kSalCosto));
        if (fisico > sistema) positivos += (fisico - sistema) * costo;
        else if (fisico < sistema) negativos += (sistema - fisico) * costo;
    }
    txtPos_->setText(TextoMoneda(positivos));
    txtNeg_->setText(TextoMoneda(negativos));
    txtTot_->setText(TextoMoneda(positivos - negativos));
    return contados;
}

bool FrmAdmHerSal::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (objeto == txtRes_ && tecla == Qt::Key_Escape) {
            // The focus goes to the grid explicitly; hiding the editor while it had the focus
            // would let Qt pass it to some other control.
            vfxSal_->setFocus();
            OcultarEditor();
            return true;
        }
        if (objeto == txtRes_ && EsEnter(tecla)) {
            EjecutarOperacion([this] { RegistrarSaldoFisico(); });
            // Returning true ends the handling of the key here, so Enter does nothing else in the
            // editor.
            return true;
        }
        if (objeto == dtpFch_ && EsEnter(tecla)) {
            cmdResponsable_->setFocus();
            return true;
        }
        if ((objeto == cmdNuevo_ || objeto == cmdCancelar_) && tecla == Qt::Key_F5) {
            // The report needs a saved number, so F5 does nothing before that, though the key is
            // consumed either way.
            if (guardado_) EjecutarOperacion([this] { AbrirReporte(); });
            return true;
        }
    } else if (objeto == txtRes_ && evento->type() == QEvent::FocusOut) {
        // Pasar a otra aplicación no es salir del editor; cualquier otra salida descarta lo tecleado.
        if (static_cast<QFocusEvent*>(evento)->reason() != Qt::ActiveWindowFocusReason) OcultarEditor();
    }
    return QWidget::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------- aceptar

void FrmAdmHerSal::on_CmdAceptar_clicked()
{
    if (!ComprobarControl()) return;
    if (!Preguntar(QStringLiteral("¿Desea guardar el control de saldos?"), QStringLiteral("Que"))) {
        FijarColorFondo(cmdAceptar_, kColorAmarillo);
        cmdAceptar_->setFocus();
        return;
    }
    Guardar();
}

// Returns true if the control can be saved. The checks run from general to specific and stop at
// the first failure, so the user gets one message at a time.
bool FrmAdmHerSal::ComprobarControl()
{
    RestaurarColorCombo(cboTip_);
    for (QPushButton* boton : {cmdResponsable_, cmdRepresentante_, cmdAceptar_, cmdNuevo_, cmdCancelar_})
        FijarColorFondo(boton, kColorCaraBoton);
    // Con la gestión cerrada abierta o en modo reportes nada se guarda.
    if (EtapaActual == 16 || GestionCerradaAbierta) {
        MostrarInformacion(MensajeSoloLectura());
        return false;
    }
    if (ValidarComboVacio(cboTip_, QStringLiteral("Seleccione el tipo de control de saldos."))) return false;
    // Returns true when the person is missing. Joined with ||, the second check is not reached if
    // the first one fails.
    const auto faltaPersona = [](QLineEdit* caja, QPushButton* boton, const QString& mensaje) {
        if (!caja->text().isEmpty()) return false;
        MostrarAdvertencia(mensaje);
        boton->setFocus();
        return true;
    };
    if (faltaPersona(txtDsr_, cmdResponsable_, QStringLiteral("Seleccione el responsable del Almacén.")) ||
        faltaPersona(txtRep_, cmdRepresentante_,
                     QStringLiteral("Seleccione el respresentante del Gobierno Municipal Autónomo (GMA).")))
        return false;
    // One uncounted row is enough to stop: 350 rows with 349 counts do not match. The call also
    // brings the totals up to date before saving.
    if (vfxSal_->Filas() - 1 != CalcularTotales()) {
        MostrarAdvertencia(
            QStringLiteral("No se puede guardar el control de saldos sin antes registrar todos los saldos físicos."));
        FijarColorFondo(cmdAceptar_, kColorAmarillo);
        cmdAceptar_->setFocus();
        return false;
    }
    // The negation turns "there is a problem with the text" into "it can be saved".
    return !ValidarObservacion(txtObs_);
}

void FrmAdmHerSal::Guardar()
{
    ControlSaldos control;
    control.tipo = TipoElegido();
    control.nombre = cboTip_->currentText();
    control.dsrId = responsable_;
    // Type 3 stores no representative, whatever id might remain from an earlier choice.
    control.repId = control.tipo == 3 ? 0 : representante_;
    control.fecha = dtpFch_->Fecha();
    control.observacion = txtObs_->text();
    // Row 0 is the title row. Conversion with toInt would give 0 for an empty count, but
    // ComprobarControl has already ruled out uncounted rows.
    for (int fila = 1; fila < vfxSal_->Filas(); ++fila)
        control.lineas.push_back({vfxSal_->Texto(fila, kSalSelId).toInt(), vfxSal_->Texto(fila, kSalSistema).toInt(),
                                  vfxSal_->Texto(fila, kSalFisico).toInt(),
                                  FormatoDecimal(ValorMostrado(vfxSal_->Texto(fila, kSalCosto)), 2)});
    // Two results are told apart: guardado says whether the operation finished, and a number of 0
    // says it finished without registering because the control already existed.
    int numero = 0;
    bool guardado = false;
    {
        VentanaOcupada ocupada(this);
        guardado = EjecutarOperacion([&] {
            AbrirBaseDatos();
            numero = GuardarControlSaldos(ConexionActual(), control);
        });
    }
    // A failure leaves the counts and buttons untouched, so the user can press Aceptar again.
    if (!guardado) return;
    if (numero == 0) {
        // Otro guardó el de una sola vez mientras se contaba.
        MostrarAdvertencia(QStringLiteral("El control de saldos (") + control.nombre +
                           QStringLiteral(") ya se encuentra registrado."));
        return;
    }
    // The assigned number replaces the provisional one on screen, and the report will use it.
    numero_ = numero;
    txtNro_->setText(QString::number(numero_));
    // The counting colours are removed before the saved look is applied to the grid.
    LimpiarColoresGrilla(vfxSal_);
    ColorearTextos(kColorCeleste);
    ColorearDatosControl(kColorCeleste);
    GrillaGuardadaSimple(vfxSal_);
    HabilitarDatosControl(false);
    for (QWidget* control : {static_cast<QWidget*>(vfxSal_), static_cast<QWidget*>(txtDsr_),
                             static_cast<QWidget*>(txtRep_), static_cast<QWidget*>(cmdResponsable_),
                             static_cast<QWidget*>(cmdRepresentante_), static_cast<QWidget*>(cmdAceptar_)})
        control->setEnabled(false);
    cmdNuevo_->setEnabled(true);
    // Enables F5. inicial_ stays false, so the next Cancelar clears the form and a second one
    // closes the window.
    guardado_ = true;
    MostrarInformacion(QStringLiteral("El control de saldos se guardó correctamente."));
    FijarColorFondo(cmdCancelar_, kColorAmarillo);
    cmdCancelar_->setFocus();
}

void FrmAdmHerSal::AbrirReporte()
{
    ImpresionDirecta = true;
    auto* reporte = AbrirReporteReceptor<ReceptorControlSaldos>(QString::fromLatin1(kReporteControlSaldos));
    // Without a report window there is nobody to receive the data.
    if (!reporte) return;
    // The report takes its header from what is still on screen, which the saved state keeps locked
    // against changes.
    reporte->CargarControlSaldos(numero_, cboTip_->currentText(), txtDsr_->text(), txtRep_->text(), txtObs_->text(),
                                 dtpFch_->Fecha().toString(QStringLiteral("dd/MM/yyyy")), TipoElegido());
}

// ---------------------------------------------------------------- cancelar

void FrmAdmHerSal::on_CmdCancelar_clicked()
{
    if (inicial_) {
        EjecutarOperacion([this] {
            AplicarPerfilMenu();
            CerrarVentana(this);
        });
        return;
    }
    // Aceptar is enabled between Nuevo and a successful save, so it tells unsaved work apart: a
    // saved control is cleared without asking.
    if (vfxSal_->Filas() > 1 && cmdAceptar_->isEnabled() &&
        !Preguntar(QStringLiteral("¿Desea cancelar los datos registrados?"), QStringLiteral("Exc")))
        return;
    LimpiarTextos();
    cboTip_->clear();
    txtObs_->clear();
    OcultarEditor();
    VaciarGrilla(vfxSal_, false);
    ColorearTextos(kColorSombraBoton);
    ColorearDatosControl(kColorSombraBoton);
    GrillaBloqueadaSimple(vfxSal_);
    Reiniciar();
    // Has to come after Reiniciar, which returns all the buttons to their normal colour.
    FijarColorFondo(cmdCancelar_, kColorAmarillo);
    cmdCancelar_->setFocus();
}

// El estado inicial: sólo "&Nuevo" y "&Cancelar" funcionan.
void FrmAdmHerSal::Reiniciar()
{
    for (QPushButton* boton : {cmdResponsable_, cmdRepresentante_, cmdAceptar_, cmdNuevo_, cmdCancelar_})
        FijarColorFondo(boton, kColorCaraBoton);
    // With this set, Cancelar closes the window instead of clearing it.
    inicial_ = true;
    guardado_ = false;
    HabilitarDatosControl(false);
    for (QWidget* control : {static_cast<QWidget*>(txtDsr_), static_cast<QWidget*>(txtRep_),
                             static_cast<QWidget*>(vfxSal_), static_cast<QWidget*>(cmdResponsable_),
                             static_cast<QWidget*>(cmdRepresentante_), static_cast<QWidget*>(cmdAceptar_)})
        control->setEnabled(false);
    cmdNuevo_->setEnabled(true);
}

void FrmAdmHerSal::LimpiarTextos()
{
    // The observation and the cell editor are not included; callers clear them separately.
    for (QLineEdit* caja : {txtNro_, txtDsr_, txtRep_, txtSal_, txtPos_, txtNeg_, txtTot_}) caja->clear();
}

// The colour tells the stage: grey when locked, white while entering data and light blue once
// saved.
void FrmAdmHerSal::ColorearTextos(quint32 color)
{
    for (QLineEdit* caja : {txtNro_, txtDsr_, txtRep_, txtSal_, txtPos_, txtNeg_, txtTot_})
        FijarColorFondo(caja, color);
}

void FrmAdmHerSal::ColorearDatosControl(quint32 color)
{
    FijarColorFondo(cboTip_, color);
    FijarColorFondo(txtObs_, color);
}

// The date is enabled with the rest, but it remains read-only, so this changes its look and focus
// rather than making it editable.
void FrmAdmHerSal::HabilitarDatosControl(bool habilitado)
{
    for (QWidget* control :
         {static_cast<QWidget*>(cboTip_), static_cast<QWidget*>(dtpFch_), static_cast<QWidget*>(txtObs_)})
        control->setEnabled(habilitado);
}

// ---------------------------------------------------------------- menús

void FrmAdmHerSal::MenuDeGrilla(const QPoint& posicion)
{
    OrigenMenu = QStringLiteral("Grilla");
    // The list is shared between windows and its positions are fixed, so it is emptied before
    // filling the ones used here.
    MenuGrilla.fill(QString());
    MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(vfxSal_->Filas() - 1);
    MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(vfxSal_->Columnas() - 1);
    // Announces the colour legend in the next four entries, which must agree with the colours
    // RegistrarSaldoFisico paints.
    MenuGrilla[3] = QStringLiteral("CuatroColores");
    MenuGrilla[4] = QStringLiteral("Blanco: (Saldos Iguales)");
    MenuGrilla[5] = QStringLiteral("Amarillo: (Exedente)");
    MenuGrilla[6] = QStringLiteral("Naranja: (Faltante)");
    MenuGrilla[7] = QStringLiteral("Azul: (Saldo Físico Registrado)");
    MenuGrilla[10] = QStringLiteral("Exportar");
    MostrarMenuGrilla(vfxSal_->viewport()->mapToGlobal(posicion));
}

void FrmAdmHerSal::mousePressEvent(QMouseEvent* evento)
{
    // Other buttons keep the standard behaviour; the background menu belongs to the right one.
    if (evento->button() != Qt::RightButton) return QWidget::mousePressEvent(evento);
    OrigenMenu = QStringLiteral("Fondo");
    // If the database can't be opened, the menu is not shown.
    if (!EjecutarOperacion([] { AbrirBaseDatos(); })) return;
    MostrarMenuEmergente(QStringLiteral("MnuDer"), this, evento->globalPosition().toPoint());
}
