/*
 * Manages a window with a catalogue grid on the left and a grid of selected rows on the right,
 * each with its own search bar. Abrir loads both sides through the subclass; "Agregar >>" and "<<
 * Quitar" first let the subclass do its part and change the right-hand grid only if it agrees, and
 * "&Aceptar" finishes through AlAceptar. reposo_ tells the resting state from the working one. The
 * window is either a Hija, which returns to rest and reopens with "&Nuevo", or a Modal, which
 * Ejecutar keeps waiting until it closes. Differences in keys, help and export between windows
 * come from miembro_.
 */
#include "lists/widgets/VentanaSeleccion.h"

#include "export/widgets/ExportarGrilla.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/FamiliaListas.h"
#include "shared/Mensajes.h"
#include "shared/Programa.h"
#include "shared/ValoresMenu.h"
#include "shared/widgets/BarraLista.h"
#include "shared/widgets/BusquedaUsuario.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/Teclas.h"
#include "shared/widgets/ToolTips.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Fills one column of the grid layout: the search line in row 0 and the grid in row 1, so both
// sides line up. The single box has stretch 3 and the three boxes 1 each, which gives either form
// the same width.
void Lado(QGridLayout* disposicion, int columna, BarraLista* barra, Grilla* grilla)
{
    auto* fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("Buscar por:")));
    fila->addWidget(barra->Combo());
    fila->addWidget(barra->Caja(), 3);
    for (int i = 0; i < 3; ++i) fila->addWidget(barra->Caja(i), 1);
    fila->addWidget(barra->Boton());
    disposicion->addLayout(fila, 0, columna);
    disposicion->addWidget(grilla, 1, columna);
}

}  // namespace

// miembro_ is looked up by nombre, so that name decides the keys, help text and export options.
// The controls are only built here; Preparar must run later to connect the named slots and set up
// the chosen forma.
VentanaSeleccion::VentanaSeleccion(const QString& nombre, const NombresLado& catalogo, Forma forma,
                                   const QString& tituloInterruptor)
    : forma_(forma),
      miembro_(MiembroLista(nombre))
{
    setObjectName(nombre);
    CrearControles(catalogo, tituloInterruptor);
}

void VentanaSeleccion::CrearControles(const NombresLado& catalogo, const QString& tituloInterruptor)
{
    picTit_ = new QLabel;
    picTit_->setObjectName(QStringLiteral("PicTit"));
    chkBus_ = new QCheckBox(tituloInterruptor);
    chkBus_->setObjectName(QStringLiteral("ChkBus"));

    // Both bars receive the same chkBus_, so a single preference governs the searches on the two
    // sides.
    barraCatalogo_ = new BarraLista({catalogo.combo, catalogo.caja, catalogo.cajas, catalogo.boton}, chkBus_, this);
    barraSeleccion_ = new BarraLista({"CboSel", "TxtSel", {"TxtSe1", "TxtSe2", "TxtSe3"}, "CmdSel"}, chkBus_, this);
    barraSeleccion_->CompartirTecleo(*barraCatalogo_);
    grillaCatalogo_ = new Grilla;
    grillaCatalogo_->setObjectName(QLatin1String(catalogo.grilla));
    grillaSeleccion_ = new Grilla;
    grillaSeleccion_->setObjectName(QStringLiteral("VfxSel"));

    // This box is more than a display: adding and removing rows read the count back from its text.
    // It is read-only and disabled so that the user cannot alter it.
    txtNro_ = new QLineEdit;
    txtNro_->setObjectName(QStringLiteral("TxtNro"));
    txtNro_->setEnabled(false);
    txtNro_->setReadOnly(true);
    txtNro_->setAlignment(Qt::AlignCenter);
    txtNro_->setMaximumWidth(90);

    cmdAgregar_ =
        CrearBotonAyuda("CmdAgregar", QStringLiteral("Agregar >>"), QStringLiteral("Agregar registro seleccionado."));
    cmdQuitar_ =
        CrearBotonAyuda("CmdQuitar", QStringLiteral("<< Quitar"), QStringLiteral("Quitar registro seleccionado."));
    cmdAceptar_ = CrearBotonAyuda("CmdAceptar", QStringLiteral("&Aceptar"), QStringLiteral("AC1"));
    // A modal window has no "&Nuevo" and cmdNuevo_ is not created for it, which is why shared code
    // tests the pointer. AntesDeNuevo can refuse, and then nothing is reloaded.
    if (forma_ == Forma::Hija) {
        cmdNuevo_ = CrearBotonAyuda("CmdNuevo", QStringLiteral("&Nuevo"), QStringLiteral("NU1"));
        connect(cmdNuevo_, &QPushButton::clicked, this, [this] {
            if (AntesDeNuevo()) Abrir();
        });
    }
    cmdCancelar_ = CrearBotonAyuda("CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));

    auto* listas = new QGridLayout;
    Lado(listas, 0, barraCatalogo_, grillaCatalogo_);
    auto* medio = new QVBoxLayout;
    medio->addStretch(1);
    medio->addWidget(cmdAgregar_);
    medio->addWidget(cmdQuitar_);
    medio->addStretch(1);
    listas->addLayout(medio, 1, 1);
    Lado(listas, 2, barraSeleccion_, grillaSeleccion_);
    // Only the outer columns stretch, so the two lists share the spare width equally and the
    // middle one stays as wide as its buttons.
    listas->setColumnStretch(0, 1);
    listas->setColumnStretch(2, 1);

    auto* botones = new QHBoxLayout;
    botones->addWidget(chkBus_);
    botones->addStretch(1);
    botones->addWidget(new QLabel(QStringLiteral("Seleccionados:")));
    botones->addWidget(txtNro_);
    botones->addStretch(1);
    botones->addWidget(cmdAceptar_);
    if (cmdNuevo_) botones->addWidget(cmdNuevo_);
    botones->addWidget(cmdCancelar_);

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(picTit_);
    disposicion->addLayout(listas, 1);
    disposicion->addLayout(botones);

    PrepararCampos(this);
    // The two calls mirror each other: the button that is propio for one grid is otro for the
    // other. Swapping them would make Enter in the catalogue remove rows instead of adding them.
    PrepararGrilla(grillaCatalogo_, barraCatalogo_, cmdAgregar_, cmdQuitar_);
    PrepararGrilla(grillaSeleccion_, barraSeleccion_, cmdQuitar_, cmdAgregar_);
    connect(barraCatalogo_, &BarraLista::buscar, this, [this] { BuscarLado(true); });
    connect(barraSeleccion_, &BarraLista::buscar, this, [this] { BuscarLado(false); });
    // La columna del nombre muestra las tres cajas; "Código", la caja única.
    for (BarraLista* barra : {barraCatalogo_, barraSeleccion_}) {
        barra->FijarTresCajas([](const QString& entrada) { return entrada != QStringLiteral("Código"); });
        connect(barra, &BarraLista::enfocada, this, &VentanaSeleccion::SoltarBotones);
    }
    // "&Aceptar" con el foco tampoco deja agregar ni quitar.
    cmdAceptar_->installEventFilter(this);

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& posicion) {
        EjecutarOperacion([this, posicion] {
            AbrirBaseDatos();
            OrigenMenu = QStringLiteral("Fondo");
            MostrarMenuDerecho(this, mapToGlobal(posicion));
        });
    });
}

void VentanaSeleccion::PrepararGrilla(Grilla* grilla, BarraLista* barra, QPushButton* propio, QPushButton* otro)
{
    barra->FijarGrilla(grilla);
    // F5 al bajar la tecla lo atiende la grilla misma; al soltarla, la ventana.
    grilla->FijarExportable(miembro_.exportaF5 && miembro_.teclas == TeclasGrilla::AlBajar);
    grilla->setMouseTracking(true);
    grilla->setContextMenuPolicy(Qt::CustomContextMenu);
    // Giving the focus to a grid arms its own button and disarms the opposite one, so the two are
    // not enabled together. When Fila() is below 1 there is no data row to act on and both stay
    // off.
    connect(grilla, &Grilla::focusIn, this, [grilla, propio, otro] {
        ResaltarFila(grilla);
        FijarColorFondo(otro, kColorCaraBoton);
        otro->setEnabled(false);
        const bool hayFila = grilla->Fila() >= 1;
        propio->setEnabled(hayFila);
        FijarColorFondo(propio, hayFila ? kColorAmarillo : kColorCaraBoton);
    });
    // Enter counts as a click only while the button is enabled; otherwise it falls through to
    // TeclaGrilla, which ignores it.
    connect(grilla, &Grilla::keyDown, this, [this, grilla, barra, propio](int tecla, Qt::KeyboardModifiers) {
        // Enter en la grilla es el botón de su lado, el predeterminado mientras tiene el foco.
        if (EsEnter(tecla) && propio->isEnabled()) propio->click();
        else TeclaGrilla(grilla, barra, tecla, false);
    });
    connect(grilla, &Grilla::keyUp, this,
            [this, grilla, barra](int tecla, Qt::KeyboardModifiers) { TeclaGrilla(grilla, barra, tecla, true); });
    connect(grilla, &Grilla::mouseMoved, this, [this, grilla](int fila, int columna) {
        // With nothing but the title row there is no cell to describe, and the help text is left
        // as it was.
        if (grilla->Filas() <= 1) return;
        grilla->setToolTip(fila >= 1 ? AyudaFila(grilla, fila, columna) : QString());
    });
    connect(grilla, &QWidget::customContextMenuRequested, this,
            [this, grilla](const QPoint& posicion) { MenuDeGrilla(grilla, posicion); });
}

void VentanaSeleccion::Preparar()
{
    // Call Preparar once per window: a second call would connect the slots again, and each click
    // would then run its handler twice.
    QMetaObject::connectSlotsByName(this);
    if (forma_ == Forma::Modal) {
        // Qt hides a visible window when its flags change, and a new modality takes effect only on
        // the next show, so both are set before Ejecutar.
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
        setWindowModality(Qt::ApplicationModal);
        // Las dos listas con sus columnas enteras a la vista.
        setMinimumSize(1040, 560);
        return;
    }
    QuedarReposo();
    cmdNuevo_->setEnabled(true);
}

void VentanaSeleccion::FijarImagen(const QString& imagen)
{
    // La hija no tiene marco: su título va en la franja, sobre la imagen si está.
    if (forma_ == Forma::Hija) {
        MostrarTituloVentana(picTit_, this, RutaPrograma(imagen));
        return;
    }
    // El diálogo tiene su título en el marco; una imagen que falta no muestra nada.
    const QPixmap imagenClase(RutaPrograma(imagen));
    picTit_->setPixmap(imagenClase);
    // The strip is hidden when the image could not be read, so the dialog does not keep an empty
    // band at the top.
    picTit_->setVisible(!imagenClase.isNull());
}

// --- Estados ---------------------------------------------------------------------------

void VentanaSeleccion::Habilitar(bool habilitada)
{
    barraCatalogo_->Habilitar(habilitada);
    barraSeleccion_->Habilitar(habilitada);
    chkBus_->setEnabled(habilitada);
    grillaCatalogo_->setEnabled(habilitada);
    grillaSeleccion_->setEnabled(habilitada);
    // The search buttons are switched off here but not on: in the working state each one follows
    // the preference applied by Abrir, and enabling them here would override it.
    if (!habilitada) {
        barraCatalogo_->Boton()->setEnabled(false);
        barraSeleccion_->Boton()->setEnabled(false);
    }
    // Both stay off even when the window is enabled, because only a grid that takes the focus can
    // arm its button.
    cmdAgregar_->setEnabled(false);
    cmdQuitar_->setEnabled(false);
    cmdAceptar_->setEnabled(habilitada);
    // "&Nuevo" works exactly when the rest does not, so a list in progress has to be accepted or
    // cancelled before another is opened.
    if (cmdNuevo_) cmdNuevo_->setEnabled(!habilitada);
}

// Runs when the focus goes to a search bar or to "&Aceptar", and at the start of both click
// handlers, so a button does not stay armed for a grid that is no longer in use.
void VentanaSeleccion::SoltarBotones()
{
    for (QPushButton* boton : {cmdAgregar_, cmdQuitar_}) {
        FijarColorFondo(boton, kColorCaraBoton);
        boton->setEnabled(false);
    }
}

void VentanaSeleccion::QuedarReposo()
{
    for (BarraLista* barra : {barraCatalogo_, barraSeleccion_}) barra->Colorear(kColorSombraBoton);
    FijarColorFondo(txtNro_, kColorSombraBoton);
    GrillaBloqueadaSimple(grillaCatalogo_);
    GrillaBloqueadaSimple(grillaSeleccion_);
    reposo_ = true;
    Habilitar(false);
}

// Loads both sides and moves the window from rest to work. The loading goes through
// EjecutarOperacion first; colours, flags and buttons change only if it succeeded.
void VentanaSeleccion::Abrir()
{
    const bool abierta = EjecutarOperacion([this] {
        AbrirBaseDatos();
        // "&Nuevo" can run this many times on the same window; without clearing the combos,
        // LlenarColumnas would add the columns to those of the previous opening.
        for (BarraLista* barra : {barraCatalogo_, barraSeleccion_}) barra->Combo()->clear();
        LlenarColumnas();
        VaciarGrilla(grillaCatalogo_, true);
        VaciarGrilla(grillaSeleccion_, true);
        CargarCatalogo(false);
        CargarSeleccion(false);
        // The count comes from Contar only here; afterwards it is kept by adding or subtracting
        // one.
        txtNro_->setText(QString::number(Contar()));
    });
    if (!abierta) return;
    {
        // Aplicar la preferencia no la guarda.
        const QSignalBlocker bloqueo(chkBus_);
        // One call per bar: the check box is the same, but each bar has its own search button to
        // set.
        AplicarBusquedaUsuario(chkBus_, barraSeleccion_->Boton());
        AplicarBusquedaUsuario(chkBus_, barraCatalogo_->Boton());
    }
    for (BarraLista* barra : {barraCatalogo_, barraSeleccion_}) barra->Colorear(kColorBlanco);
    FijarColorFondo(txtNro_, kColorBlanco);
    GrillaHabilitadaSimple(grillaCatalogo_);
    GrillaHabilitadaSimple(grillaSeleccion_);
    reposo_ = false;
    // Comes before EnfocarCaja because a disabled box cannot take the focus.
    Habilitar(true);
    if (cmdNuevo_) FijarColorFondo(cmdNuevo_, kColorCaraBoton);
    barraCatalogo_->EnfocarCaja();
}

void VentanaSeleccion::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // When Abrir ran before the dialog was on screen, its request for the focus is repeated now
    // that the dialog is being shown.
    if (forma_ == Forma::Modal && !reposo_) barraCatalogo_->EnfocarCaja();
}

void VentanaSeleccion::Ejecutar()
{
    if (QWidget* activa = QApplication::activeWindow()) {
        // The size has to be settled before the position is worked out. With an active window of
        // 1400 x 900 at (0, 0), whose centre is (699, 449), and a dialog of 1040 x 560, whose
        // centre is (519, 279), the dialog moves to (180, 170).
        adjustSize();
        move(activa->geometry().center() - rect().center());
    }
    show();
    QEventLoop bucle;
    // bucle_ points to a local object, so it is valid only while exec() runs and must return to
    // null before the function ends. closeEvent uses it to end the wait, and the caller continues
    // once the dialog is closed.
    bucle_ = &bucle;
    bucle.exec();
    bucle_ = nullptr;
}

bool VentanaSeleccion::eventFilter(QObject* objeto, QEvent* evento)
{
    // The result is always false: the filter only watches, and the button still receives its focus
    // event.
    if (objeto == cmdAceptar_ && evento->type() == QEvent::FocusIn) SoltarBotones();
    return false;
}

void VentanaSeleccion::closeEvent(QCloseEvent* evento)
{
    QWidget::closeEvent(evento);
    // The frame's close button, "&Cancelar" and a successful "&Aceptar" all arrive here in a modal
    // window. bucle_ is null when the window was not opened by Ejecutar, and then there is no wait
    // to end.
    if (bucle_) bucle_->quit();
}

// --- Búsquedas y preferencia -------------------------------------------------------------

void VentanaSeleccion::BuscarLado(bool catalogo)
{
    // The true passed on asks for a load that uses the contents of the bar, unlike the false that
    // Abrir passes for the first one.
    EjecutarOperacion([this, catalogo] {
        AbrirBaseDatos();
        if (catalogo) CargarCatalogo(true);
        else CargarSeleccion(true);
    });
}

void VentanaSeleccion::on_ChkBus_toggled(bool marcada)
{
    // The combos are filled by Abrir, so an empty one means nothing is loaded and the change is
    // not saved.
    if (barraCatalogo_->Combo()->count() == 0) return;
    EjecutarOperacion([this, marcada] {
        AbrirBaseDatos();
        // Las dos llamadas nombran la caja del catálogo: el foco va allí desde cualquier lado.
        GuardarBusquedaUsuario(marcada ? 1 : 0, barraCatalogo_->Boton(), barraCatalogo_->Caja());
        // The second call saves the same value and serves to pass the other bar's button too;
        // members with guardadosPreferencia at 1 or less skip it.
        if (miembro_.guardadosPreferencia > 1)
            GuardarBusquedaUsuario(marcada ? 1 : 0, barraSeleccion_->Boton(), barraCatalogo_->Caja());
    });
}

// --- Grillas -----------------------------------------------------------------------------

void VentanaSeleccion::TeclaGrilla(Grilla* grilla, BarraLista* barra, int tecla, bool alSoltar)
{
    // Each key arrives twice, from keyDown and from keyUp, and only one may act. With AlSoltar the
    // press compares false with true and leaves, while the release compares true with true and
    // goes on; with AlBajar it is the reverse.
    if (alSoltar != (miembro_.teclas == TeclasGrilla::AlSoltar)) return;
    if (tecla == Qt::Key_F2) {
        // Hay miembros que vuelven a la caja sólo desde una fila resaltada.
        if (miembro_.f2SoloResaltada && grilla->ColorSeleccion() != kColorGrisClaro) return;
        barra->EnfocarCaja();
    } else if (tecla == Qt::Key_F5 && alSoltar && miembro_.exportaF5) {
        EjecutarOperacion([&] { ExportarGrillaExcel(*grilla, windowTitle()); });
    }
}

QString VentanaSeleccion::AyudaFila(const Grilla* grilla, int fila, int columna) const
{
    if (miembro_.ayuda == AyudaGrilla::Celda) return grilla->Texto(fila, columna);
    // El código y el nombre son las dos primeras columnas visibles (la clave va oculta).
    const int cuantas = miembro_.ayuda == AyudaGrilla::CodigoNombre ? 2 : grilla->Columnas();
    // Hidden columns have width 0 and are skipped without counting. With widths 0, 60, 200, 80 and
    // texts 7, A1, Perno, 5, CodigoNombre gives "A1, Perno", and the mode without that limit gives
    // "A1, Perno, 5".
    QStringList textos;
    for (int c = 0; c < grilla->Columnas() && textos.size() < cuantas; ++c)
        if (grilla->AnchoColumna(c) > 0) textos << grilla->Texto(fila, c);
    return textos.join(QStringLiteral(", "));
}

void VentanaSeleccion::MenuDeGrilla(Grilla* grilla, const QPoint& posicion)
{
    // OrigenMenu and MenuGrilla are shared by the menus of the program, so both are set on each
    // opening. Clearing the entries first also removes an "Exportar" left by a grid whose menu had
    // it.
    OrigenMenu = QStringLiteral("Grilla");
    MenuGrilla.fill(QString());
    MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(grilla->Filas() - 1);
    MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(grilla->Columnas() - 1);
    if (miembro_.menuExporta) MenuGrilla[10] = QStringLiteral("Exportar");
    MostrarMenuGrilla(grilla->viewport()->mapToGlobal(posicion));
}

// --- Botones -----------------------------------------------------------------------------

void VentanaSeleccion::on_CmdAgregar_clicked()
{
    // Disarming comes first, so the button cannot be pressed again while the row is being added.
    // The row is still known afterwards because it is read from the grid and does not depend on
    // the focus.
    SoltarBotones();
    const int fila = grillaCatalogo_->Fila();
    if (fila >= 1) {
        // Stays empty both when the operation fails and when Agregar declines the row, so in
        // either case the grid and the count are left alone.
        std::optional<QStringList> agregada;
        EjecutarOperacion([&] {
            AbrirBaseDatos();
            agregada = Agregar(fila);
        });
        if (agregada) {
            // The row is copied to the right-hand list from the texts that Agregar returned; the
            // catalogue keeps its own row.
            grillaSeleccion_->AgregarFila(*agregada);
            txtNro_->setText(QString::number(txtNro_->text().toInt() + 1));
            grillaSeleccion_->scrollToBottom();
            GrillaHabilitadaSimple(grillaCatalogo_);
            GrillaHabilitadaSimple(grillaSeleccion_);
        }
    }
    // Done whether or not a row was added, so the user can go on typing the next search.
    barraCatalogo_->EnfocarCaja();
}

void VentanaSeleccion::on_CmdQuitar_clicked()
{
    SoltarBotones();
    const int fila = grillaSeleccion_->Fila();
    if (fila >= 1) {
        bool quitada = false;
        // Unlike Agregar, Quitar is called without opening the database first, so an override that
        // needs the connection has to open it itself.
        EjecutarOperacion([&] { quitada = Quitar(fila); });
        if (quitada) {
            // fila was read before the call, so Quitar must not add or remove rows in this grid;
            // otherwise the number would point to a different row.
            grillaSeleccion_->QuitarFila(fila);
            GrillaHabilitadaSimple(grillaSeleccion_);
            txtNro_->setText(QString::number(txtNro_->text().toInt() - 1));
        }
    }
    barraSeleccion_->EnfocarCaja();
}

void VentanaSeleccion::on_CmdAceptar_clicked()
{
    for (BarraLista* barra : {barraCatalogo_, barraSeleccion_}) barra->Colorear(kColorCeleste);
    FijarColorFondo(txtNro_, kColorCeleste);
    GrillaGuardadaSimple(grillaCatalogo_);
    GrillaGuardadaSimple(grillaSeleccion_);
    for (QPushButton* boton : {cmdAgregar_, cmdQuitar_, cmdAceptar_}) FijarColorFondo(boton, kColorCaraBoton);
    // If AlAceptar fails the handler ends here: the window keeps its working state, no success
    // message appears, and the user can try again or cancel.
    if (!EjecutarOperacion([this] {
            AbrirBaseDatos();
            AlAceptar();
        }))
        return;
    // The window counts as resting although its lists remain in view, so in a Hija the next
    // "&Cancelar" closes it instead of clearing it.
    reposo_ = true;
    Habilitar(false);
    MostrarInformacion(QStringLiteral("La selección se guardó correctamente."));
    if (forma_ == Forma::Modal) {
        close();
        return;
    }
    // Only a Hija gets this far, so cmdNuevo_ exists, and Habilitar(false) has just enabled it,
    // which lets it take the focus.
    FijarColorFondo(cmdNuevo_, kColorAmarillo);
    cmdNuevo_->setFocus();
}

void VentanaSeleccion::on_CmdCancelar_clicked()
{
    // A modal window has no resting state to return to, so it closes directly and AlAceptar is not
    // called.
    if (forma_ == Forma::Modal) {
        close();
        return;
    }
    if (reposo_) {
        AplicarPerfilMenu();
        CerrarVentana(this);
        return;
    }
    // Sin la bandera de tecleo, vaciar las cajas no busca.
    for (BarraLista* barra : {barraCatalogo_, barraSeleccion_}) {
        barra->OlvidarTecleo();
        barra->Limpiar();
    }
    txtNro_->clear();
    VaciarGrilla(grillaCatalogo_, false);
    VaciarGrilla(grillaSeleccion_, false);
    // Setting rows and columns to 0 after emptying also takes away the title row, leaving both
    // grids blank until Abrir builds them again.
    grillaCatalogo_->FijarFilas(0);
    grillaCatalogo_->FijarColumnas(0);
    grillaSeleccion_->FijarFilas(0);
    grillaSeleccion_->FijarColumnas(0);
    // cmdNuevo_ needs no null test here, because the modal form has already returned above.
    for (QPushButton* boton : {cmdAgregar_, cmdQuitar_, cmdAceptar_, cmdNuevo_})
        FijarColorFondo(boton, kColorCaraBoton);
    FijarColorFondo(cmdCancelar_, kColorAmarillo);
    // Comes last so that the search boxes, which Limpiar has just emptied, end up with their
    // resting colour and locked.
    QuedarReposo();
}
