/*
 * Builds the common window of a searchable list (title strip, search bar, grid, buttons) and the
 * handlers that join them. Nuevo gets the first list from the derived class through CargarNueva,
 * then QuedarCargada unlocks the bar; later searches, by Enter, button, group combo or typing,
 * meet in BuscarAhora and fill the grid through Cargar. textoTecleado_ keeps text changes the user
 * did not type from searching, while buscandoSola_ and vacioPendiente_ put off the empty-list
 * notice during typing. estadoInicial_ decides whether Cancelar resets the window or closes it.
 * Preparar must run after the derived object is fully built.
 */
#include "reference/VentanaLista.h"

#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/FiltrosTeclado.h"
#include "shared/Mensajes.h"
#include "shared/Programa.h"
#include "shared/ValoresCompartidos.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shared/widgets/BusquedaUsuario.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/ColoresQt.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/ToolTips.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace {

// Cada carácter que llega a una caja de búsqueda pasa a mayúsculas y sin comillas.
QLineEdit* CajaBusqueda(const char* nombre)
{
    auto* caja = new QLineEdit;
    caja->setObjectName(QLatin1String(nombre));
    FiltrarCampo(caja, FiltrarTeclaComillas, Conversion::Mayusculas);
    return caja;
}


bool EsEnter(int tecla) { return tecla == Qt::Key_Return || tecla == Qt::Key_Enter; }

// Sin teclear durante este tiempo, la búsqueda automática dio su resultado final.
constexpr int kPausaTecleo = 1200;  // ms

}  // namespace

// Leaves the window locked: of the four buttons, Nuevo and Cancelar stay enabled until a list is
// loaded. CrearControles goes first because the later steps work on the widgets it makes.
VentanaLista::VentanaLista(const QString& nombre, const QString& grilla, bool grupos)
{
    setObjectName(nombre);
    CrearControles(grilla, grupos);

    // El estado inicial de la carga.
    ColorearBusqueda(kColorSombraBoton);
    GrillaBloqueadaSimple(grilla_);
    HabilitarBusqueda(false);
    HabilitarCasillas(false);
    cmdBuscar_->setEnabled(false);
    cmdImprimir_->setEnabled(false);
    if (chkAgr_) chkAgr_->hide();
}

// cboBus_ and chkAgr_ are made just when grupos is true, which is why the other methods here test
// them for null. The widgets start without a parent; placing them in the window's layout makes
// them its children, and the window then deletes them.
void VentanaLista::CrearControles(const QString& grilla, bool grupos)
{
    picTit_ = new QLabel;
    picTit_->setObjectName(QStringLiteral("PicTit"));
    MostrarTituloVentana(picTit_, this);

    cboCol_ = new QComboBox;
    cboCol_->setObjectName(QStringLiteral("CboCol"));
    cboCol_->setMinimumContentsLength(18);
    txtBus_ = CajaBusqueda("TxtBus");
    txtBu1_ = CajaBusqueda("TxtBu1");
    txtBu2_ = CajaBusqueda("TxtBu2");
    txtBu3_ = CajaBusqueda("TxtBu3");
    for (QLineEdit* caja : {txtBu1_, txtBu2_, txtBu3_}) caja->hide();
    if (grupos) {
        cboBus_ = new QComboBox;
        cboBus_->setObjectName(QStringLiteral("CboBus"));
        cboBus_->hide();
    }
    chkBus_ = new QCheckBox(QStringLiteral("Búsqueda automática"));
    chkBus_->setObjectName(QStringLiteral("ChkBus"));
    cmdBuscar_ = CrearBotonAyuda("CmdBuscar", QStringLiteral("?"), "BUS");
    cmdBuscar_->setFixedWidth(cmdBuscar_->sizeHint().height() + 8);

    grilla_ = new Grilla;
    grilla_->setObjectName(grilla);
    grilla_->setContextMenuPolicy(Qt::CustomContextMenu);
    if (grupos) {
        chkAgr_ = new QCheckBox(QStringLiteral("Agrupar"));
        chkAgr_->setObjectName(QStringLiteral("ChkAgr"));
    }
    cmdNuevo_ = CrearBotonAyuda("CmdNuevo", QStringLiteral("&Nuevo"), "NU4");
    cmdImprimir_ = CrearBotonAyuda("CmdImprimir", QStringLiteral("&Imprimir"), "IM1");
    cmdCancelar_ = CrearBotonAyuda("CmdCancelar", QStringLiteral("&Cancelar"), "CA1");

    // Las tres cajas y el combo de grupos ocupan el lugar de TxtBus.
    auto* barra = new QHBoxLayout;
    barra->addWidget(new QLabel(QStringLiteral("Buscar por:")));
    barra->addWidget(cboCol_);
    // Hidden widgets take no room, so the stretch of 3 given to TxtBus matches the 1 + 1 + 1 of
    // the three boxes, and the bar keeps its proportions when one input replaces another.
    barra->addWidget(txtBus_, 3);
    barra->addWidget(txtBu1_, 1);
    barra->addWidget(txtBu2_, 1);
    barra->addWidget(txtBu3_, 1);
    if (cboBus_) barra->addWidget(cboBus_, 3);
    barra->addWidget(chkBus_);
    barra->addWidget(cmdBuscar_);

    auto* botones = new QHBoxLayout;
    if (chkAgr_) botones->addWidget(chkAgr_);
    botones->addStretch(1);
    botones->addWidget(cmdNuevo_);
    botones->addWidget(cmdImprimir_);
    botones->addWidget(cmdCancelar_);

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(picTit_);
    disposicion->addLayout(barra);
    disposicion->addWidget(grilla_, 1);
    disposicion->addLayout(botones);

    // Has to follow the layouts: until they are installed the controls are not children of the
    // window, which is all this call receives.
    PrepararCampos(this);
    // Después del comportamiento común: las teclas llegan aquí primero.
    for (QWidget* control : ControlesBusqueda()) control->installEventFilter(this);

    for (QLineEdit* caja : {txtBus_, txtBu1_, txtBu2_, txtBu3_}) {
        // textChanged also fires when code clears or fills a box, so textoTecleado_ must be set
        // before a change counts as typing. eventFilter sees a key before the box does, so the
        // very first letter already finds the flag set.
        connect(caja, &QLineEdit::textChanged, this, [this] {
            if (textoTecleado_ && chkBus_->isChecked()) BuscarAutomatica();
        });
    }
    avisoVacio_ = new QTimer(this);
    avisoVacio_->setSingleShot(true);
    avisoVacio_->setInterval(kPausaTecleo);
    connect(avisoVacio_, &QTimer::timeout, this, &VentanaLista::AvisarListaVacia);
    if (cboBus_) {
        // Clearing the combo emits this signal too, with an empty text; the test keeps that, and
        // the choice of a blank entry, from starting a search.
        connect(cboBus_, &QComboBox::currentIndexChanged, this, [this] {
            if (!cboBus_->currentText().isEmpty()) BuscarAhora();
        });
    }
    connect(grilla_, &Grilla::focusIn, this, [this] { ResaltarFila(grilla_); });
    // La ayuda sigue al ratón aunque no se pulse ningún botón.
    grilla_->setMouseTracking(true);
    connect(grilla_, &Grilla::mouseMoved, this,
            [this](int fila, int columna) { grilla_->setToolTip(AyudaGrilla(fila, columna)); });
    // La fila de títulos se dibuja aparte: el ratón sobre ella también pide su ayuda.
    grilla_->horizontalHeader()->setMouseTracking(true);
    grilla_->horizontalHeader()->installEventFilter(this);
    connect(grilla_, &QWidget::customContextMenuRequested, this, &VentanaLista::MenuDeGrilla);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // This menu belongs to the window itself; the grid has its own policy and answers a right
    // click with MenuDeGrilla.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& posicion) { MostrarMenuDerecho(this, mapToGlobal(posicion)); });
}

// Connects the on_Control_signal slots by object name, so renaming a control silently cuts its
// handler off. It can't be done in the constructor, where the object still has the meta-object of
// the base class and slots of a derived class would not be found. A second call would connect each
// slot twice.
void VentanaLista::Preparar() { QMetaObject::connectSlotsByName(this); }

QList<QWidget*> VentanaLista::ControlesBusqueda() const
{
    QList<QWidget*> controles{cboCol_, txtBus_, txtBu1_, txtBu2_, txtBu3_};
    if (cboBus_) controles << cboBus_;
    return controles;
}

void VentanaLista::FijarImagen(const QString& imagen)
{
    // El título de la ventana se lee en la franja; una imagen que falta no es un error.
    MostrarTituloVentana(picTit_, this, RutaPrograma(imagen));
}

// --- Barra de búsqueda ----------------------------------------------------------------

void VentanaLista::LimpiarBusqueda()
{
    cboCol_->clear();
    if (cboBus_) cboBus_->clear();
    for (QLineEdit* caja : {txtBus_, txtBu1_, txtBu2_, txtBu3_}) caja->clear();
}

void VentanaLista::ColorearBusqueda(quint32 color)
{
    for (QWidget* control : ControlesBusqueda()) FijarColorFondo(control, color);
}

void VentanaLista::HabilitarBusqueda(bool habilitada)
{
    for (QWidget* control : ControlesBusqueda()) control->setEnabled(habilitada);
}

void VentanaLista::HabilitarCasillas(bool habilitadas)
{
    chkBus_->setEnabled(habilitadas);
    if (chkAgr_) chkAgr_->setEnabled(habilitadas);
}

void VentanaLista::LlenarColumnas(const QStringList& entradas, int inicial)
{
    CargarComboLista(cboCol_, int(entradas.size()), entradas, inicial);
}

void VentanaLista::on_CboCol_currentIndexChanged(int indice)
{
    // Vaciar la lista no es elegir: las cajas quedan como estaban.
    if (indice < 0) return;
    ElegirColumna(cboCol_->currentText());
}

// Swaps the input to suit the chosen column: TxtBus alone, or the three boxes when TresCajas says
// so. The group combo is hidden here, so a derived class that uses it must show it in its own
// version of this method.
void VentanaLista::ElegirColumna(const QString& entrada)
{
    const bool tres = TresCajas(entrada);
    txtBus_->setVisible(!tres);
    for (QLineEdit* caja : {txtBu1_, txtBu2_, txtBu3_}) caja->setVisible(tres);
    if (cboBus_) cboBus_->hide();
}

// Takes a snapshot of the bar for building a query. Visibility is not checked: text left in a
// hidden box is copied as well. buscar comes from the caller, and grupo keeps its default when the
// window has no group combo.
BarraBusqueda VentanaLista::Barra(bool buscar) const
{
    BarraBusqueda barra;
    barra.buscar = buscar;
    barra.columna = cboCol_->currentText();
    barra.caja = txtBus_->text();
    barra.cajas = {txtBu1_->text(), txtBu2_->text(), txtBu3_->text()};
    barra.automatica = chkBus_->isChecked();
    if (cboBus_) barra.grupo = DatoCombo(cboBus_);
    return barra;
}

// Stores the user's preference as 1 or 0. With no columns loaded, as after Cancelar empties the
// combo, a change of the box is not saved.
void VentanaLista::on_ChkBus_toggled(bool marcada)
{
    if (cboCol_->count() == 0) return;
    EjecutarOperacion([this, marcada] {
        AbrirBaseDatos();
        GuardarBusquedaUsuario(marcada ? 1 : 0, cmdBuscar_, txtBus_);
    });
}

void VentanaLista::on_CmdBuscar_clicked() { BuscarAhora(); }

// Meeting point of the manual, automatic and group searches. The database is opened here so that
// Buscar, supplied by the derived class, can query at once.
void VentanaLista::BuscarAhora()
{
    EjecutarOperacion([this] {
        AbrirBaseDatos();
        Buscar();
    });
}

// While buscandoSola_ is true, Cargar does not show the empty-list message but leaves it in
// vacioPendiente_. That text is cleared first, so what remains afterwards belongs to this search
// and not to the one before.
void VentanaLista::BuscarAutomatica()
{
    buscandoSola_ = true;
    vacioPendiente_.clear();
    BuscarAhora();
    buscandoSola_ = false;
    if (vacioPendiente_.isEmpty()) avisoVacio_->stop();
    else avisoVacio_->start();
}

void VentanaLista::AvisarListaVacia()
{
    avisoVacio_->stop();
    // The pending text is taken out before the message opens, so the same notice can't be shown
    // twice.
    const QString aviso = std::exchange(vacioPendiente_, QString());
    if (aviso.isEmpty()) return;
    // The focused box is noted now because the message takes the focus away. It gets it back
    // afterwards only if it is still visible and in this same top-level window.
    auto* caja = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    MostrarInformacion(aviso);
    // El usuario sigue escribiendo donde estaba: nada queda seleccionado.
    if (caja && caja->window() == window() && caja->isVisible()) {
        caja->setFocus(Qt::OtherFocusReason);
        caja->deselect();
        caja->end(false);
    }
}

// Focuses whichever input the current column shows; TxtBu1 stands for the group of three.
// isVisibleTo asks about visibility inside this window, so the answer is right even before the
// window itself is on screen. With no input visible, the focus stays where it was.
void VentanaLista::FocoCajaBusqueda()
{
    if (txtBus_->isVisibleTo(this)) txtBus_->setFocus();
    else if (txtBu1_->isVisibleTo(this)) txtBu1_->setFocus();
    else if (cboBus_ && cboBus_->isVisibleTo(this)) cboBus_->setFocus();
}

// Serves the title row of the grid and the controls of the search bar. Returning true swallows the
// key; false lets the control handle it as usual.
bool VentanaLista::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == grilla_->horizontalHeader()) {
        if (evento->type() == QEvent::MouseMove) {
            QHeaderView* titulos = grilla_->horizontalHeader();
            const int seccion = titulos->logicalIndexAt(static_cast<QMouseEvent*>(evento)->position().toPoint());
            // Header sections don't count the fixed columns, while AyudaGrilla does: section 2
            // with one fixed column is grid column 3. Outside the sections -1 is passed, which
            // yields no help.
            titulos->setToolTip(AyudaGrilla(0, seccion < 0 ? -1 : seccion + grilla_->ColumnasFijas()));
        }
        return false;
    }
    if (evento->type() == QEvent::FocusIn) {
        // Con el foco en la barra, la grilla deja su estado de fila elegida.
        GrillaHabilitadaSimple(grilla_);
        return false;
    }
    if (evento->type() != QEvent::KeyPress) return false;
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    // Combinations with Ctrl or Alt are left alone, so shortcuts such as copy or the Alt letters
    // of the buttons keep working.
    if (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    if (objeto == cboCol_) {
        if (!EsEnter(tecla->key())) return false;
        FocoCajaBusqueda();
        return true;
    }
    // From the group combo Backspace steps back to the column and Enter goes on to the grid;
    // picking the group has already run the search.
    if (cboBus_ && objeto == cboBus_) {
        if (tecla->key() == Qt::Key_Backspace) cboCol_->setFocus();
        else if (EsEnter(tecla->key())) grilla_->setFocus();
        else return false;
        return true;
    }
    bool consumida = false;
    TeclaCaja(tecla->key(), tecla->text(), consumida);
    return consumida;
}

// Una tecla en una caja de búsqueda: primero lo que hace la tecla misma y después, si es
// un carácter (también Enter y el retroceso), queda anotado que se tecleó.
void VentanaLista::TeclaCaja(int tecla, const QString& texto, bool& consumida)
{
    consumida = true;
    switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // La búsqueda de Enter avisa ella misma si la lista queda vacía.
        avisoVacio_->stop();
        vacioPendiente_.clear();
        if (textoTecleado_) BuscarAhora();
        break;
    case Qt::Key_Up: cboCol_->setFocus(); break;
    case Qt::Key_Down: grilla_->setFocus(); break;
    case Qt::Key_F2: chkBus_->setChecked(!chkBus_->isChecked()); break;
    default: consumida = false; break;
    }
    // The mark is set after the switch, so the key being handled doesn't count for itself. After
    // Cancelar, a first Enter in an untouched box searches nothing but sets the flag, and a second
    // Enter does search.
    if (EsEnter(tecla) || tecla == Qt::Key_Backspace || (!texto.isEmpty() && texto[0].isPrint()))
        textoTecleado_ = true;
}

// --- Grilla -----------------------------------------------------------------------------

QString VentanaLista::AyudaGrilla(int fila, int columna) const
{
    if (fila < 1 || columna < 0) return QString();
    return grilla_->Texto(fila, columna);
}

void VentanaLista::MenuDeGrilla(const QPoint& posicion)
{
    MenuGrilla.fill(QString());
    // The title row and one column are left out of the counts: a grid of 11 rows by 6 columns
    // reports 10 and 5.
    MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(grilla_->Filas() - 1);
    MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(grilla_->Columnas() - 1);
    MostrarMenuGrilla(grilla_->viewport()->mapToGlobal(posicion));
}

// Receives the finished description of a list and rebuilds the grid from it: titles and widths
// first, then rows. Both the first load and later searches can come through here, so nothing may
// depend on the previous columns.
void VentanaLista::Cargar(const CargaLista& carga)
{
    IniciarGrilla(grilla_, int(carga.titulos.size()), carga.titulos);
    AnchoColumnas(grilla_, int(carga.anchos.size()), carga.anchos);
    // La sentencia queda aunque la carga no traiga filas o se detenga en una pregunta.
    consulta_ = carga.sentencia;
    CargarGrilla(grilla_, consulta_.sql.toStdString(), consulta_.valores, carga.campos,
                 buscandoSola_ ? QString() : carga.mensajeVacio, carga.preguntar);
    // No rows beyond the fixed ones means an empty result. In an automatic search the message was
    // withheld above, so it is kept for the timer to show.
    if (buscandoSola_ && grilla_->Filas() <= grilla_->FilasFijas()) vacioPendiente_ = carga.mensajeVacio;
    if (carga.columnaMarcas >= 0) MarcarColumnaGrilla(grilla_, carga.columnaMarcas);
}

// --- Botones ----------------------------------------------------------------------------

void VentanaLista::on_CmdNuevo_clicked()
{
    EjecutarOperacion([this] { Nuevo(); });
}

// CargarNueva decides the outcome: a loaded list unlocks the window, an aborted choice leaves it
// as it was with Nuevo focused and in yellow, and Ninguna changes nothing.
void VentanaLista::Nuevo()
{
    AbrirBaseDatos();
    switch (CargarNueva()) {
    case ResultadoNuevo::Cargada: QuedarCargada(); break;
    case ResultadoNuevo::Abortada:
        FijarColorFondo(cmdNuevo_, kColorAmarillo);
        cmdNuevo_->setFocus();
        break;
    case ResultadoNuevo::Ninguna: break;
    }
}

// Opposite of the reset in on_CmdCancelar_clicked; a control added to one normally needs its line
// in the other. From here on Cancelar resets the window instead of closing it.
void VentanaLista::QuedarCargada()
{
    AplicarBusquedaUsuario(chkBus_, cmdBuscar_);
    GrillaHabilitadaSimple(grilla_);
    ColorearBusqueda(kColorBlanco);
    estadoInicial_ = false;
    HabilitarBusqueda(true);
    HabilitarCasillas(true);
    grilla_->setEnabled(true);
    cmdImprimir_->setEnabled(true);
    // Comes after HabilitarBusqueda, since a disabled box can't take the focus, and before Nuevo
    // is disabled, since Qt moves the focus on its own when the focused button goes off.
    FocoCajaBusqueda();
    cmdNuevo_->setEnabled(false);
}

void VentanaLista::on_CmdImprimir_clicked()
{
    if (ValidarGrillaVacia(grilla_)) {
        FijarColorFondo(cmdImprimir_, kColorAmarillo);
        return;
    }
    {
        // The inner block ends the busy state before the button is coloured and focused again.
        VentanaOcupada ocupada(this);
        cmdNuevo_->setEnabled(false);
        EjecutarOperacion([this] {
            AbrirBaseDatos();
            Exportar();
        });
    }
    FijarColorFondo(cmdImprimir_, kColorAmarillo);
    cmdImprimir_->setFocus();
}

// Works in two steps: with a list loaded, the first press goes back to the initial state and the
// next one restores the menu and closes the window.
void VentanaLista::on_CmdCancelar_clicked()
{
    if (estadoInicial_) {
        AplicarPerfilMenu();
        CerrarVentana(this);
        return;
    }
    // Sin texto tecleado, vaciar las cajas no busca.
    textoTecleado_ = false;
    // Also drops a notice still waiting, which would otherwise appear over the emptied window.
    avisoVacio_->stop();
    vacioPendiente_.clear();
    LimpiarBusqueda();
    ReiniciarVentana();
    VaciarGrilla(grilla_, false);
    ColorearBusqueda(kColorSombraBoton);
    GrillaBloqueadaSimple(grilla_);
    estadoInicial_ = true;
    HabilitarBusqueda(false);
    HabilitarCasillas(false);
    grilla_->setEnabled(false);
    cmdBuscar_->setEnabled(false);
    cmdImprimir_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
}
