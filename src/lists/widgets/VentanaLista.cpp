/*
 * Drives a read-only list window through two states, kept in estadoInicial_: empty with the search
 * bar locked, and loaded. "&Nuevo" asks the subclass for a list through CargarNueva, and
 * QuedarCargada then unlocks the controls; searches and printing go to the subclass's Buscar and
 * Exportar. These steps run inside EjecutarOperacion with AbrirBaseDatos called first, so the
 * hooks find the connection open. Cargar shapes and fills the grid and keeps the query in
 * consulta_ for printing. "&Cancelar" undoes a load, or closes the window when there is none.
 */
#include "lists/widgets/VentanaLista.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/FiltrosTeclado.h"
#include "shared/Programa.h"
#include "shared/ValoresMenu.h"
#include "shared/widgets/BarraLista.h"
#include "shared/widgets/BusquedaUsuario.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/Teclas.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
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
#include <QVBoxLayout>

VentanaLista::VentanaLista(const QString& nombre, const QString& grilla, bool grupos)
{
    setObjectName(nombre);
    CrearControles(grilla, grupos);

    // El estado inicial de la carga.
    ColorearBusqueda(kColorSombraBoton);
    GrillaBloqueadaSimple(grilla_);
    HabilitarBusqueda(false);
    HabilitarCasillas(false);
    // The search button is not among ControlesBusqueda, because its state follows the user's
    // preference once a list is loaded; it therefore needs its own line here and in "&Cancelar".
    cmdBuscar_->setEnabled(false);
    cmdImprimir_->setEnabled(false);
    if (chkAgr_) chkAgr_->hide();
    // Aquí metaObject() es todavía el de VentanaLista: sólo se unen sus manejadores.
    QMetaObject::connectSlotsByName(this);
}

void VentanaLista::CrearControles(const QString& grilla, bool grupos)
{
    picTit_ = new QLabel;
    picTit_->setObjectName(QStringLiteral("PicTit"));
    MostrarTituloVentana(picTit_, this);

    chkBus_ = new QCheckBox(QStringLiteral("Búsqueda automática"));
    chkBus_->setObjectName(QStringLiteral("ChkBus"));
    // The bar is given chkBus_, so the check box has to exist first. The pointers taken below
    // refer to the bar's own controls and are shortcuts to them, not second copies.
    barra_ = new BarraLista({"CboCol", "TxtBus", {"TxtBu1", "TxtBu2", "TxtBu3"}, "CmdBuscar"}, chkBus_, this);
    cboCol_ = barra_->Combo();
    cboCol_->setMinimumContentsLength(18);
    txtBus_ = barra_->Caja();
    txtBu1_ = barra_->Caja(0);
    txtBu2_ = barra_->Caja(1);
    txtBu3_ = barra_->Caja(2);
    cmdBuscar_ = barra_->Boton();
    // Without grupos, cboBus_ and chkAgr_ stay null for the life of the window; code that can run
    // in both kinds of window has to test them.
    if (grupos) {
        cboBus_ = new QComboBox;
        cboBus_->setObjectName(QStringLiteral("CboBus"));
        cboBus_->hide();
    }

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
    // Stretch 3 for TxtBus and CboBus equals the 1 + 1 + 1 of the three boxes, so the search area
    // keeps its share of the width whichever form is visible.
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

    // Widgets added to this layout become children of the window, which then owns them. The
    // constructor's connectSlotsByName also relies on this, since it searches among the children.
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(picTit_);
    disposicion->addLayout(barra);
    disposicion->addWidget(grilla_, 1);
    disposicion->addLayout(botones);

    PrepararCampos(this);
    barra_->FijarGrilla(grilla_);
    connect(barra_, &BarraLista::buscar, this, &VentanaLista::BuscarAhora);
    connect(barra_, &BarraLista::columnaElegida, this, &VentanaLista::ElegirColumna);
    // Con el foco en la barra, la grilla deja su estado de fila elegida.
    connect(barra_, &BarraLista::enfocada, this, [this] { GrillaHabilitadaSimple(grilla_); });
    if (cboBus_) {
        // Después del comportamiento común y de la barra: las teclas llegan aquí primero.
        cboBus_->installEventFilter(this);
        cboCol_->installEventFilter(this);
        // The signal also fires when the combo is emptied, for instance by LimpiarBusqueda; the
        // test for an empty text keeps that from starting a search. MarcarGrupo runs before Buscar
        // so that the subclass can note the group first.
        connect(cboBus_, &QComboBox::currentIndexChanged, this, [this] {
            if (cboBus_->currentText().isEmpty()) return;
            EjecutarOperacion([this] {
                AbrirBaseDatos();
                MarcarGrupo();
                Buscar();
            });
        });
    }
    if (chkAgr_) connect(chkAgr_, &QCheckBox::toggled, this, &VentanaLista::AplicarAgrupacion);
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
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& posicion) { MostrarMenuDerecho(this, mapToGlobal(posicion)); });
}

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

void VentanaLista::MostrarAgrupar()
{
    if (!chkAgr_) return;
    chkAgr_->show();
    AplicarAgrupacion();
}

// Agrupada, el código, el nombre y el costo que se repiten en filas vecinas se ven una vez.
void VentanaLista::AplicarAgrupacion()
{
    if (!chkAgr_) return;
    // The three columns are marked as combinable whatever the check box says; only the grid-wide
    // switch on the next line follows it, so unchecking needs no change per column.
    for (int columna = 0; columna < 3; ++columna) grilla_->FijarCombinarColumna(columna, true);
    grilla_->FijarCombinarCeldas(chkAgr_->isChecked());
}

// --- Barra de búsqueda ----------------------------------------------------------------

void VentanaLista::LimpiarBusqueda()
{
    barra_->Limpiar();
    // Emptying the combo changes its index, but the handler connected in CrearControles ignores
    // the empty text.
    if (cboBus_) cboBus_->clear();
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
    barra_->LlenarColumnas(entradas, inicial);
}

void VentanaLista::ElegirColumna(const QString& entrada)
{
    // The base version knows only the text boxes, so it hides the group combo on each change of
    // column. A subclass with a column searched by group has to show cboBus_ in its override.
    barra_->MostrarCajas(TresCajas(entrada));
    if (cboBus_) cboBus_->hide();
}

// Takes a snapshot of the whole bar, including boxes that are hidden at the moment; the reader has
// to pick the right ones from columna. grupo and elemento keep their default values in a window
// without CboBus.
BarraBusqueda VentanaLista::Barra(bool buscar) const
{
    BarraBusqueda barra;
    barra.buscar = buscar;
    barra.columna = cboCol_->currentText();
    barra.caja = txtBus_->text();
    barra.cajas = {txtBu1_->text(), txtBu2_->text(), txtBu3_->text()};
    barra.automatica = chkBus_->isChecked();
    if (cboBus_) {
        barra.grupo = DatoCombo(cboBus_);
        barra.elemento = ElementoCombo(cboBus_);
    }
    return barra;
}

void VentanaLista::on_ChkBus_toggled(bool marcada)
{
    // An empty column combo means there is nothing to search yet, so a change of the box is not
    // stored as the user's preference.
    if (cboCol_->count() == 0) return;
    EjecutarOperacion([this, marcada] {
        AbrirBaseDatos();
        GuardarBusquedaUsuario(marcada ? 1 : 0, cmdBuscar_, txtBus_);
    });
}

void VentanaLista::BuscarAhora()
{
    EjecutarOperacion([this] {
        AbrirBaseDatos();
        Buscar();
    });
}

void VentanaLista::FocoCajaBusqueda()
{
    // isVisibleTo asks whether the combo would be seen if the window were, so the choice also
    // holds before the window itself is on screen. The combo gets its turn only when the bar
    // reports that no box took the focus.
    if (!barra_->EnfocarCaja() && cboBus_ && cboBus_->isVisibleTo(this)) cboBus_->setFocus();
}

// Serves three objects: the grid header for its help text, and CboCol and CboBus for moving the
// focus by keyboard. Returning false lets the widget handle the event as usual, while true
// swallows the key.
bool VentanaLista::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == grilla_->horizontalHeader()) {
        if (evento->type() == QEvent::MouseMove) {
            const int columna = grilla_->ColumnaDeTitulo(static_cast<QMouseEvent*>(evento)->position().toPoint());
            // Row 0 stands for the titles. AyudaGrilla gives an empty text for it here, so help
            // over the titles appears only if a subclass overrides that method.
            grilla_->horizontalHeader()->setToolTip(AyudaGrilla(0, columna));
        }
        return false;
    }
    if (evento->type() == QEvent::FocusIn) {
        // CboBus does not belong to the bar, so the bar's enfocada signal does not cover it; the
        // same change to the grid is made here.
        if (objeto == cboBus_) GrillaHabilitadaSimple(grilla_);
        return false;
    }
    if (evento->type() != QEvent::KeyPress) return false;
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    // Combinations with Ctrl or Alt are left to the combo and to shortcuts such as the "&" letters
    // of the buttons.
    if (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    // cboBus_ is used below without a null test because CboCol gets this filter only in windows
    // that have the group combo.
    if (objeto == cboCol_) {
        // Enter en CboCol: sin cajas a la vista, al combo de grupos.
        if (!EsEnter(tecla->key()) || !cboBus_->isVisibleTo(this)) return false;
        cboBus_->setFocus();
        return true;
    }
    // CboBus: el retroceso vuelve a CboCol y Enter pasa a la grilla.
    if (tecla->key() == Qt::Key_Backspace) cboCol_->setFocus();
    else if (EsEnter(tecla->key())) grilla_->setFocus();
    else return false;
    return true;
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
    MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(grilla_->Filas() - 1);
    MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(grilla_->Columnas() - 1);
    MostrarMenuGrilla(grilla_->viewport()->mapToGlobal(posicion));
}

void VentanaLista::Cargar(const CargaLista& carga)
{
    // The grid gets its titles and widths before the rows arrive. The two counts come from
    // separate lists, so titulos and anchos need to describe the same columns in the same order.
    IniciarGrilla(grilla_, int(carga.titulos.size()), carga.titulos);
    AnchoColumnas(grilla_, int(carga.anchos.size()), carga.anchos);
    // La sentencia queda aunque la carga no traiga filas o se detenga en una pregunta.
    consulta_ = carga.sentencia;
    barra_->Cargar(grilla_, consulta_, carga.campos, carga.mensajeVacio, carga.preguntar);
    // A negative columnaMarcas means the list has no column of marks.
    if (carga.columnaMarcas >= 0) MarcarColumnaGrilla(grilla_, carga.columnaMarcas);
}

// --- Botones ----------------------------------------------------------------------------

void VentanaLista::on_CmdNuevo_clicked()
{
    EjecutarOperacion([this] { Nuevo(); });
}

void VentanaLista::Nuevo()
{
    AbrirBaseDatos();
    // Only Cargada changes the state of the window. Ninguna leaves the controls as they are, and
    // an error thrown by CargarNueva skips the switch altogether, so the window remains in its
    // initial state.
    switch (CargarNueva()) {
    case ResultadoNuevo::Cargada: QuedarCargada(); break;
    case ResultadoNuevo::Abortada:
        FijarColorFondo(cmdNuevo_, kColorAmarillo);
        cmdNuevo_->setFocus();
        break;
    case ResultadoNuevo::Ninguna: break;
    }
}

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
    // The boxes must be enabled before they can take the focus, and "&Nuevo" is disabled only
    // afterwards: disabling the button that holds the focus would make Qt move it to another
    // control by itself.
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
        // ocupada lasts until the end of this block, so it covers the whole export and is gone
        // before the button is coloured and focused.
        VentanaOcupada ocupada(this);
        cmdNuevo_->setEnabled(false);
        EjecutarOperacion([this] {
            AbrirBaseDatos();
            Exportar();
        });
    }
    // Also reached when the export fails, because the result of EjecutarOperacion is not used.
    FijarColorFondo(cmdImprimir_, kColorAmarillo);
    cmdImprimir_->setFocus();
}

void VentanaLista::on_CmdCancelar_clicked()
{
    if (estadoInicial_) {
        AplicarPerfilMenu();
        CerrarVentana(this);
        return;
    }
    // Sin texto tecleado, vaciar las cajas no busca.
    barra_->OlvidarTecleo();
    LimpiarBusqueda();
    if (chkAgr_) {
        // Unchecking fires toggled, which runs AplicarAgrupacion and turns the merging off, so the
        // next list starts ungrouped.
        chkAgr_->setChecked(false);
        chkAgr_->hide();
    }
    // The subclass's hook runs while the grid still holds the rows of the list; they are removed
    // on the next line.
    ReiniciarVentana();
    VaciarGrilla(grilla_, false);
    ColorearBusqueda(kColorSombraBoton);
    GrillaBloqueadaSimple(grilla_);
    // consulta_ is not cleared, so SentenciaCargada still returns the last query, although
    // "&Imprimir" is disabled until another list is loaded.
    estadoInicial_ = true;
    HabilitarBusqueda(false);
    HabilitarCasillas(false);
    grilla_->setEnabled(false);
    cmdBuscar_->setEnabled(false);
    cmdImprimir_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
}
