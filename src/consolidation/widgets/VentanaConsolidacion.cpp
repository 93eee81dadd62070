/*
 * Holds the common part of the consolidation windows: a period combo, three counts, a grid and the
 * buttons that move the window from one state to the next. Reiniciar leaves it at rest, Nuevo
 * opens it for input, AlElegirPeriodo fills the counts, QuedarGenerada locks the period and
 * QuedarGuardada shows the saved result. Steps that depend on the particular consolidation, such
 * as ContarPeriodo or CompletarNuevo, are called at fixed points of that path. The state is shared
 * through reposo_ and through which buttons are enabled, so changes to either affect the checks
 * made elsewhere.
 */
#include "consolidation/widgets/VentanaConsolidacion.h"

#include "consolidation/widgets/FrmOtrSelPun.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Decimales.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/Teclas.h"
#include "shared/widgets/ToolTips.h"
#include "shell/AparienciaVentanas.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Count box: disabled as well as read-only, so its value comes only from code and NumeroCaja can
// read it back as a number.
QLineEdit* CrearCaja(QWidget* padre, const char* nombre)
{
    auto* caja = new QLineEdit(padre);
    caja->setObjectName(QString::fromLatin1(nombre));
    caja->setReadOnly(true);
    caja->setEnabled(false);
    caja->setAlignment(Qt::AlignCenter);
    caja->setFixedWidth(60);
    return caja;
}

QPushButton* CrearBotonConsolidacion(QWidget* padre, const char* nombre, const QString& texto, const QString& ayuda)
{
    auto* boton = new QPushButton(texto, padre);
    boton->setObjectName(QString::fromLatin1(nombre));
    ToolTipBoton(boton, ayuda);
    return boton;
}

}  // namespace

// Each window supplies its titles and the names of its combo and grid, while the buttons have
// fixed names so that the slots here can be linked to them. The resting state isn't set here; that
// is the work of Reiniciar.
VentanaConsolidacion::VentanaConsolidacion(const QString& codigo, const QString& titulo, const char* nombreCombo,
                                           const QString& rotuloCombo, const char* nombreGrilla,
                                           const QString& ayudaGenerar)
    : codigo_(codigo)
{
    setWindowTitle(titulo);
    cbo_ = new QComboBox(this);
    cbo_->setObjectName(QString::fromLatin1(nombreCombo));
    cbo_->setMinimumWidth(160);
    txtReg_ = CrearCaja(this, "TxtReg");
    txtRep_ = CrearCaja(this, "TxtRep");
    txtCon_ = CrearCaja(this, "TxtCon");
    cmdGenerar_ = CrearBotonConsolidacion(this, "CmdGenerar", QStringLiteral("&Generar"), ayudaGenerar);
    vfx_ = new Grilla(this);
    vfx_->setObjectName(QString::fromLatin1(nombreGrilla));
    cmdAceptar_ = CrearBotonConsolidacion(this, "CmdAceptar", QStringLiteral("&Aceptar"), QStringLiteral("AC1"));
    cmdNuevo_ = CrearBotonConsolidacion(this, "CmdNuevo", QStringLiteral("&Nuevo"), QStringLiteral("NU1"));
    cmdCancelar_ = CrearBotonConsolidacion(this, "CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));

    auto* franja = new QLabel(this);
    franja->setObjectName(QStringLiteral("PicTit"));
    MostrarTituloVentana(franja, this);
    // Four rows: title, header, grid and buttons. The buttons take column 1 of the last row, which
    // leaves column 0 for the check boxes of CrearCasillas.
    rejilla_ = new QGridLayout(this);
    rejilla_->addWidget(franja, 0, 0, 1, 2);
    // Los rótulos de las cajas, que antes iban dibujados en el fondo.
    auto* arriba = new QHBoxLayout;
    auto* rotuloPeriodo = new QLabel(rotuloCombo, this);
    // With a buddy, an & in the label text gives a shortcut that takes the focus to the combo.
    rotuloPeriodo->setBuddy(cbo_);
    arriba->addWidget(rotuloPeriodo);
    arriba->addWidget(cbo_);
    const std::pair<QLineEdit*, QString> cajas[] = {{txtReg_, QStringLiteral("P./Inf. Registrados:")},
                                                    {txtRep_, QStringLiteral("P./Inf. Reportados:")},
                                                    {txtCon_, QStringLiteral("P./Inf. Consolidados:")}};
    for (const auto& [caja, rotulo] : cajas) {
        arriba->addSpacing(12);
        arriba->addWidget(new QLabel(rotulo, this));
        arriba->addWidget(caja);
    }
    arriba->addSpacing(12);
    arriba->addWidget(cmdGenerar_);
    arriba->addStretch(1);
    // A vertical box, though it starts with one line, so that AgregarCaja can add another below
    // without moving the rest of the grid layout.
    cabecera_ = new QVBoxLayout;
    cabecera_->addLayout(arriba);
    rejilla_->addLayout(cabecera_, 1, 0, 1, 2);
    rejilla_->addWidget(vfx_, 2, 0, 1, 2);
    rejilla_->setRowStretch(2, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    for (QPushButton* boton : {cmdAceptar_, cmdNuevo_, cmdCancelar_}) botones->addWidget(boton);
    rejilla_->addLayout(botones, 3, 1);

    vfx_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    connect(vfx_, &Grilla::focusIn, this, [this] { ResaltarFila(vfx_); });
    // The tooltip is asked for again at every cell the mouse enters, and an empty answer clears
    // the previous one.
    connect(vfx_, &Grilla::mouseMoved, this,
            [this](int fila, int columna) { vfx_->setToolTip(AyudaGrilla(fila, columna)); });
    connect(vfx_, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) {
        if (EsEnter(tecla)) cmdAceptar_->setFocus();
    });
    connect(vfx_, &Grilla::mouseDown, this, [this](Qt::MouseButton boton, int, int) {
        if (boton == Qt::RightButton) MenuDeGrilla(QCursor::pos());
    });
    EnterPasaA(cbo_, cmdGenerar_);
    // activated comes only from a choice by the user. Thus clearing or resetting the combo from
    // code, as Nuevo and RechazarPeriodo do, doesn't start a count.
    connect(cbo_, qOverload<int>(&QComboBox::activated), this,
            [this] { EjecutarOperacion([this] { AlElegirPeriodo(); }); });
    // These are the two buttons on which eventFilter listens for F5.
    for (QPushButton* boton : {cmdNuevo_, cmdCancelar_}) boton->installEventFilter(this);

    PrepararCampos(this);
    // Links the on_Cmd... slots by object name, so it has to come after the buttons are created
    // and named.
    QMetaObject::connectSlotsByName(this);
}

QLineEdit* VentanaConsolidacion::AgregarCaja(const char* nombre, const QString& rotulo)
{
    QLineEdit* caja = CrearCaja(this, nombre);
    // En una línea propia, bajo el combo: en la de los conteos la ventana no cabría.
    if (!propias_) {
        // The line is created with the first box and keeps a stretch as its last item. Hence a
        // count of 1 means no boxes yet, and inserting at count - 1 places things before the
        // stretch. After one box the line holds label, box and stretch; a second adds its spacing
        // at 2, label at 3 and box at 4.
        propias_ = new QHBoxLayout;
        propias_->addStretch(1);
        cabecera_->addLayout(propias_);
    }
    auto* rotuloCaja = new QLabel(rotulo, this);
    // Alineadas con los conteos: el rótulo a la derecha del ancho del combo.
    if (propias_->count() == 1) {
        rotuloCaja->setMinimumWidth(cbo_->minimumWidth());
        rotuloCaja->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    } else {
        propias_->insertSpacing(propias_->count() - 1, 12);
    }
    propias_->insertWidget(propias_->count() - 1, rotuloCaja);
    propias_->insertWidget(propias_->count() - 1, caja);
    // Boxes in this list are cleared by Reiniciar and Nuevo and painted by ColorearCajas along
    // with the common ones.
    cajasPropias_.push_back(caja);
    return caja;
}

// Creates one check box per group of columns and places them in the free cell beside the buttons.
// They start ticked but disabled, and Nuevo enables them.
void VentanaConsolidacion::CrearCasillas(const std::vector<CasillaColumnas>& casillas)
{
    auto* fila = new QHBoxLayout;
    for (const CasillaColumnas& c : casillas) {
        auto* casilla = new QCheckBox(c.titulo, this);
        casilla->setObjectName(QString::fromLatin1(c.nombre));
        casilla->setChecked(true);
        casilla->setEnabled(false);
        ToolTipColumna(casilla, c.ayuda);
        // The lambda outlives this call and the vector it receives, so it captures copies of the
        // lists and not a reference to c.
        const QList<int> columnas = c.columnas;
        const int ancho = c.ancho;
        const QList<int> anchos = c.anchos;
        connect(casilla, &QCheckBox::toggled, this, [this, casilla, columnas, ancho, anchos] {
            // Each column takes its own width while anchos lasts, and the common one afterwards:
            // columns 3, 4 and 5 with anchos 900 and 1200 and ancho 700 are given 900, 1200 and
            // 700.
            for (qsizetype i = 0; i < columnas.size(); ++i)
                MostrarOcultarColumna(casilla, vfx_, columnas[i], i < anchos.size() ? anchos[i] : ancho);
        });
        casillas_.push_back(casilla);
        fila->addWidget(casilla);
    }
    fila->addStretch(1);
    rejilla_->addLayout(fila, 3, 0);
}

void VentanaConsolidacion::GenerarConEleccion(const QString& sinPeriodo, const std::function<bool()>& comprobar,
                                              std::function<void()> generar)
{
    // Removes the yellow that an earlier rejected attempt may have left on the combo or the
    // button.
    FijarColorFondo(cbo_, kColorBlanco);
    FijarColorFondo(cmdGenerar_, kColorCaraBoton);
    if (ValidarComboVacio(cbo_, sinPeriodo)) return;
    // Starts false so that a check that fails with an error stops the generation just like one
    // that answers no.
    bool seguir = false;
    EjecutarOperacion([&] { seguir = comprobar(); });
    if (!seguir) return;
    IdSeleccionado = Periodo();
    // The generation is handed to the dialog instead of being run here. exec() doesn't return
    // until the dialog closes, so both this window and the local object are still alive while it
    // works.
    FrmOtrSelPun eleccion(codigo_, Periodo(), std::move(generar), this);
    eleccion.exec();
    SalirReposo();
}

void VentanaConsolidacion::RechazarPeriodo(const QString& mensaje)
{
    MostrarAdvertencia(mensaje);
    FijarColorFondo(cbo_, kColorAmarillo);
    // Removing the selection from code doesn't call AlElegirPeriodo, so the counts are set to 0 by
    // hand on the next line.
    cbo_->setCurrentIndex(-1);
    for (QLineEdit* caja : {txtReg_, txtRep_, txtCon_}) caja->setText(QStringLiteral("0"));
    cbo_->setFocus();
}

// Checks common to every save, from the ones that forbid it to the ones that only ask. The first
// that fails stops the rest, and true means the window may save.
bool VentanaConsolidacion::ComprobarAceptarComun(const QString& sinPeriodo, const QString& sinGenerar)
{
    if (ValidarComboVacio(cbo_, sinPeriodo)) return false;
    if (NumeroCaja(txtReg_) == 0) {
        MostrarAdvertencia(QStringLiteral("No hay puntos de información (PI) registrados o activos."));
        return false;
    }
    if (NumeroCaja(txtRep_) == 0) {
        MostrarAdvertencia(QStringLiteral("No hay puntos de información (PI) reportados."));
        return false;
    }
    // QuedarGenerada disables this button, so finding it enabled means that the current period
    // hasn't been generated yet.
    if (cmdGenerar_->isEnabled()) {
        MostrarAdvertencia(sinGenerar);
        cmdGenerar_->setFocus();
        return false;
    }
    // Asks only when fewer points were consolidated than reported: 10 reported and 8 consolidated
    // ask, 10 and 10 don't. With 12 registered as well, the next check asks its own question too,
    // and both must be accepted.
    if (NumeroCaja(txtRep_) > NumeroCaja(txtCon_) &&
        !Preguntar(QStringLiteral("Los puntos de información (PI) consolidados no deben ser menor a los reportados.\n"
                                  "¿Desea guardar esta consolidación de todas formas?"),
                   QStringLiteral("Exc"))) {
        EnfocarAceptar();
        return false;
    }
    if (NumeroCaja(txtReg_) > NumeroCaja(txtRep_) &&
        !Preguntar(QStringLiteral("Los puntos de información (PI) reportados no deben ser menor a los registrados.\n"
                                  "¿Desea guardar esta consolidación de todas formas?"),
                   QStringLiteral("Exc"))) {
        EnfocarAceptar();
        return false;
    }
    return true;
}

void VentanaConsolidacion::EnfocarAceptar()
{
    FijarColorFondo(cmdAceptar_, kColorAmarillo);
    cmdAceptar_->setFocus();
}

Grilla* VentanaConsolidacion::CrearGrillaOculta(const char* nombre)
{
    auto* grilla = new Grilla(this);
    grilla->setObjectName(QString::fromLatin1(nombre));
    grilla->hide();
    return grilla;
}

std::vector<QStringList> VentanaConsolidacion::FilasDe(const Grilla* grilla)
{
    std::vector<QStringList> filas;
    // Filas() includes the heading, hence the minus one. The max matters for a grid with no rows
    // at all, where -1 would turn into an enormous unsigned size and reserve would throw.
    filas.reserve(std::max(0, grilla->Filas() - 1));
    for (int fila = 1; fila < grilla->Filas(); ++fila) {
        QStringList textos;
        for (int columna = 0; columna < grilla->Columnas(); ++columna) textos << grilla->Texto(fila, columna);
        filas.push_back(std::move(textos));
    }
    return filas;
}

// The cast drops any decimals; the boxes are compared as whole counts.
qint64 VentanaConsolidacion::NumeroCaja(const QLineEdit* caja) { return static_cast<qint64>(ValorTexto(caja->text())); }

// Zero stands for no period chosen, and AlElegirPeriodo relies on that. The index is tested first
// so that no data is read from an empty selection.
int VentanaConsolidacion::Periodo() const { return cbo_->currentIndex() < 0 ? 0 : DatoCombo(cbo_); }

QString VentanaConsolidacion::AyudaGrilla(int, int) const { return QString(); }

void VentanaConsolidacion::ColorearCajas(quint32 color)
{
    for (QWidget* campo : std::initializer_list<QWidget*>{cbo_, txtReg_, txtRep_, txtCon_})
        FijarColorFondo(campo, color);
    for (QLineEdit* caja : cajasPropias_) FijarColorFondo(caja, color);
}

// Inicial: todo vacío y gris, sólo "&Nuevo" y "&Cancelar".
void VentanaConsolidacion::Reiniciar()
{
    // The boxes and grids are emptied before the controls are locked, so nothing from the previous
    // period stays in view.
    for (QLineEdit* caja : {txtReg_, txtRep_, txtCon_}) caja->clear();
    for (QLineEdit* caja : cajasPropias_) caja->clear();
    cbo_->clear();
    VaciarGrillas();
    ColorearCajas(kColorSombraBoton);
    GrillaBloqueadaSimple(vfx_);
    for (QPushButton* boton : {cmdGenerar_, cmdAceptar_, cmdNuevo_}) FijarColorFondo(boton, kColorCaraBoton);
    // From here "&Cancelar" closes the window instead of resetting it.
    reposo_ = true;
    cbo_->setEnabled(false);
    for (QCheckBox* casilla : casillas_) casilla->setEnabled(false);
    vfx_->setEnabled(false);
    cmdGenerar_->setEnabled(false);
    cmdAceptar_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
}

void VentanaConsolidacion::on_CmdNuevo_clicked()
{
    EjecutarOperacion([this] { Nuevo(); });
}

// Empties everything again before loading, since it may start from a saved consolidation still in
// view and not only from a clean window.
void VentanaConsolidacion::Nuevo()
{
    for (QLineEdit* caja : {txtReg_, txtRep_, txtCon_}) caja->clear();
    for (QLineEdit* caja : cajasPropias_) caja->clear();
    cbo_->clear();
    VaciarGrillas();
    IniciarGrillas();
    CargarPeriodos(cbo_);
    // Qt selects the first item when an empty combo is filled; removing that choice makes the user
    // pick the period.
    cbo_->setCurrentIndex(-1);
    if (RecargaDatosAdministrativos()) {
        AbrirBaseDatos();
        CargarDatosAdministrativos();
    }
    ColorearCajas(kColorBlanco);
    GrillaHabilitadaSimple(vfx_);
    reposo_ = false;
    cbo_->setEnabled(true);
    // setChecked emits toggled only when the value changes, so columns hidden by an unticked box
    // are shown again and the others aren't touched.
    for (QCheckBox* casilla : casillas_) {
        casilla->setEnabled(true);
        casilla->setChecked(true);
    }
    vfx_->setEnabled(true);
    cmdGenerar_->setEnabled(true);
    cmdAceptar_->setEnabled(true);
    cmdNuevo_->setEnabled(false);
    FijarColorFondo(cmdNuevo_, kColorCaraBoton);
    // Runs once the common controls are filled and enabled, so it can adjust them; only the focus
    // is set after it.
    CompletarNuevo();
    cbo_->setFocus();
}

void VentanaConsolidacion::AlElegirPeriodo()
{
    // With no period the counts are 0 and the database isn't opened.
    if (Periodo() == 0) {
        txtReg_->setText(QStringLiteral("0"));
        txtRep_->setText(QStringLiteral("0"));
    } else {
        AbrirBaseDatos();
        ContarPeriodo(Periodo());
    }
    // The consolidated count belongs to a generation, so choosing a period sets it back to 0
    // whatever it was.
    txtCon_->setText(QStringLiteral("0"));
    reposo_ = false;
}

void VentanaConsolidacion::on_CmdGenerar_clicked() { Generar(); }

void VentanaConsolidacion::on_CmdAceptar_clicked() { Aceptar(); }

void VentanaConsolidacion::on_CmdCancelar_clicked()
{
    // Cancelling takes two steps: in the middle of the work the first press only resets, and since
    // Reiniciar sets reposo_, the second closes the window.
    if (reposo_) {
        AplicarPerfilMenu();
        CerrarVentana(this);
        return;
    }
    Reiniciar();
    FijarColorFondo(cmdCancelar_, kColorAmarillo);
    cmdCancelar_->setFocus();
}

// Locks the period so that it keeps matching the rows generated for it. The disabled "&Generar" is
// also what ComprobarAceptarComun takes as proof of generation, and the way to choose another
// period is "&Cancelar".
void VentanaConsolidacion::QuedarGenerada()
{
    cbo_->setEnabled(false);
    cmdGenerar_->setEnabled(false);
    cmdNuevo_->setEnabled(false);
    cmdAceptar_->setEnabled(true);
    FijarColorFondo(cmdGenerar_, kColorCaraBoton);
    FijarColorFondo(cmdAceptar_, kColorAmarillo);
    cmdAceptar_->setFocus();
}

// The result stays visible but can't be changed or saved twice. As nothing is pending, the window
// counts as at rest: "&Nuevo" starts another and "&Cancelar" closes directly.
void VentanaConsolidacion::QuedarGuardada()
{
    ColorearCajas(kColorCeleste);
    GrillaGuardadaSimple(vfx_);
    vfx_->setEnabled(false);
    cbo_->setEnabled(false);
    for (QCheckBox* casilla : casillas_) casilla->setEnabled(false);
    cmdGenerar_->setEnabled(false);
    cmdAceptar_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
    reposo_ = true;
    FijarColorFondo(cmdNuevo_, kColorAmarillo);
    cmdNuevo_->setFocus();
}

bool VentanaConsolidacion::eventFilter(QObject* objeto, QEvent* evento)
{
    // F5 sobre "&Nuevo" o "&Cancelar" abre el documento guardado, sólo con la grilla celeste.
    if (evento->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F5 &&
        (objeto == cmdNuevo_ || objeto == cmdCancelar_)) {
        // The grid colour serves as the record of whether there is a saved document, so changing
        // the saved look would also change this key. F5 is consumed on these buttons even when
        // there is nothing to open.
        if (vfx_->ColorSeleccion() == kColorCeleste) AbrirGuardado();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void VentanaConsolidacion::MenuDeGrilla(const QPoint& posicion)
{
    OrigenMenu = QStringLiteral("Grilla");
    MenuGrilla.fill(QString());
    MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(vfx_->Filas() - 1);
    MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(vfx_->Columnas() - 1);
    // Goes after the fill, which would erase whatever it adds to the menu, and before the menu is
    // shown.
    LeyendaGrilla();
    MostrarMenuGrilla(posicion);
}

void VentanaConsolidacion::mousePressEvent(QMouseEvent* evento)
{
    // Other buttons follow the base handling; only the right one opens the background menu, at the
    // screen position of the click.
    if (evento->button() != Qt::RightButton) return QWidget::mousePressEvent(evento);
    OrigenMenu = QStringLiteral("Fondo");
    MostrarMenuEmergente(QStringLiteral("MnuDer"), this, evento->globalPosition().toPoint());
}
