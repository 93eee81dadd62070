/*
 * A modal dialog in which the user searches a grid, picks one row and hands it over through
 * Entregar, or removes rows where that is allowed. Construction only builds the controls; Abrir
 * then connects the slots and loads the rows, and Ejecutar shows the dialog, in that order. The
 * grid's light grey selection colour is the shared mark of a chosen row: TomarGrilla checks for
 * it, OlvidarEleccion withdraws it and accepting requires it. Row 0 is the heading, so fewer than
 * two rows means an empty list.
 */
#include "lists/widgets/VentanaEleccion.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/Programa.h"
#include "shared/ValoresMenu.h"
#include "shared/widgets/BusquedaUsuario.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/ControlesNombrados.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/Teclas.h"
#include "shared/widgets/ToolTips.h"
#include "shell/AyudaSupr.h"
#include "shell/FrmOtrMnuVar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

// Nothing is loaded here, because a derived class's overrides are not active while its base is
// being built. That work waits for Abrir.
VentanaEleccion::VentanaEleccion(const QString& nombre, const QString& titulo, const BarraLista::Nombres& barra,
                                 const char* grilla)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
    // With CustomizeWindowHint only the decorations named here appear: a title and a close button,
    // with no maximise button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    chkBus_ = new QCheckBox;
    chkBus_->setObjectName(QStringLiteral("ChkBus"));
    barra_ = new BarraLista(barra, chkBus_, this);
    grilla_ = new Grilla;
    grilla_->setObjectName(QLatin1String(grilla));
    barra_->FijarGrilla(grilla_);
    cmdAceptar_ = CrearBotonAyuda("CmdAceptar", QStringLiteral("&Aceptar"), QStringLiteral("AC4"));
    cmdCancelar_ = CrearBotonAyuda("CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));
    // Enter sólo entrega desde la grilla (lo atiende ella), nunca por ser el predeterminado.
    for (QPushButton* boton : {barra_->Boton(), cmdAceptar_, cmdCancelar_}) boton->setAutoDefault(false);

    auto* busqueda = new QHBoxLayout;
    // El rótulo de las listas: sin él la caja de búsqueda no dice para qué es.
    busqueda->addWidget(CrearRotulo(QStringLiteral("Buscar por:"), barra_->Combo()));
    busqueda->addWidget(barra_->Combo());
    busqueda->addWidget(barra_->Caja(), 3);
    for (int i = 0; i < 3; ++i) busqueda->addWidget(barra_->Caja(i), 1);
    busqueda->addWidget(barra_->Boton());
    busqueda->addWidget(chkBus_);

    botones_ = new QHBoxLayout;
    botones_->addStretch(1);
    botones_->addWidget(cmdAceptar_);
    botones_->addWidget(cmdCancelar_);

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addLayout(busqueda);
    disposicion->addWidget(grilla_, 1);
    disposicion->addLayout(botones_);

    grilla_->FijarExportable(true);
    grilla_->setMouseTracking(true);
    grilla_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grilla_, &Grilla::focusIn, this, &VentanaEleccion::TomarGrilla);
    connect(grilla_, &Grilla::mouseMoved, this, [this](int fila, int columna) {
        ToolTipTextoPlano(grilla_, fila >= 1 && columna >= 0 ? grilla_->Texto(fila, columna) : QString());
    });
    connect(grilla_, &QWidget::customContextMenuRequested, this, &VentanaEleccion::MenuDeGrilla);
    connect(barra_, &BarraLista::buscar, this, &VentanaEleccion::Buscar);
    connect(barra_, &BarraLista::enfocada, this, &VentanaEleccion::OlvidarEleccion);

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& posicion) {
        EjecutarOperacion([this, posicion] {
            AbrirBaseDatos();
            OrigenMenu = QStringLiteral("Fondo");
            MostrarMenuDerecho(this, mapToGlobal(posicion));
        });
    });

    // Escape, Enter, F2 y Supr antes que los filtros de la barra y de los campos.
    PrepararCampos(this);
    // Qt runs the filter installed last first, so these calls must stay after the bar is built and
    // after PrepararCampos.
    for (QWidget* control : barra_->Controles()) control->installEventFilter(this);
    grilla_->installEventFilter(this);
}

// The constructor has already prepared its own controls, so a later button needs the same
// treatment here. Add it before Abrir if it has a slot that is connected by name.
void VentanaEleccion::AgregarBoton(QPushButton* boton)
{
    boton->setAutoDefault(false);
    PrepararCampo(boton);
    // Cancel stays last. With the stretch at 0, accept at 1 and cancel at 2, the new button enters
    // at 2 and cancel moves to 3.
    botones_->insertWidget(botones_->indexOf(cmdCancelar_), boton);
}

void VentanaEleccion::FijarImagen(const QString& imagen)
{
    // The label is created on the first call and placed on top; later calls only change what it
    // shows.
    if (!picTit_) {
        picTit_ = new QLabel;
        picTit_->setObjectName(QStringLiteral("PicTit"));
        if (auto* disposicion = qobject_cast<QVBoxLayout*>(layout())) disposicion->insertWidget(0, picTit_);
    }
    // El título se lee en la franja; una imagen que falta no es un error.
    MostrarTituloVentana(picTit_, this, RutaPrograma(imagen));
}

void VentanaEleccion::Abrir()
{
    // Done here and not in the constructor so that the derived class's slots and added buttons are
    // found too. Call Abrir once per dialog, since a second call would connect each slot twice.
    QMetaObject::connectSlotsByName(this);
    // Supr no se ve: la ayuda de la grilla y su menú lo ofrecen.
    if (QuitaFilas()) MostrarAyudaSupr(grilla_, QStringLiteral("Supr quita de la lista el registro elegido."));
    LlenarColumnas();
    {
        // Aplicar la preferencia al abrir no la guarda.
        const QSignalBlocker bloqueo(chkBus_);
        AplicarBusquedaUsuario(chkBus_, barra_->Boton());
    }
    GrillaHabilitadaSimple(grilla_);
    EjecutarOperacion([this] {
        AbrirBaseDatos();
        Cargar(false);
    });
    OlvidarEleccion();
    // Only the heading row is left, so there is nothing to search or accept.
    if (grilla_->Filas() < 2) Reducir();
}

// Cancel and the buttons added with AgregarBoton stay enabled.
void VentanaEleccion::Reducir()
{
    barra_->Habilitar(false);
    // The casts give the list a single element type, which the loop needs to deduce it.
    for (QWidget* control : {static_cast<QWidget*>(barra_->Boton()), static_cast<QWidget*>(chkBus_),
                             static_cast<QWidget*>(grilla_), static_cast<QWidget*>(cmdAceptar_)})
        control->setEnabled(false);
}

void VentanaEleccion::AvisarQuitada(const QString& aviso)
{
    MostrarInformacion(aviso);
    // Removing one of two records leaves 2 rows, and work goes on in the grid. Removing the last
    // leaves 1, and the default mark and the highlight leave accept so that cancel is the way out.
    if (grilla_->Filas() >= 2) {
        grilla_->setFocus();
        return;
    }
    Reducir();
    cmdAceptar_->setDefault(false);
    FijarColorFondo(cmdAceptar_, kColorCaraBoton);
    FijarColorFondo(cmdCancelar_, kColorAmarillo);
    cmdCancelar_->setFocus();
}

void VentanaEleccion::Ejecutar()
{
    // An empty list is rejected without ever being shown, unless AbreSinFilas allows it.
    if (!AbreSinFilas() && grilla_->Filas() < 2) {
        reject();
        return;
    }
    adjustSize();
    // The size is adjusted first because the position depends on it. For an active window centred
    // at (500, 400) and a 300 by 200 dialog, whose own centre is (149, 99), the corner goes to
    // (351, 301).
    if (QWidget* activa = QApplication::activeWindow(); activa && activa != this)
        move(activa->geometry().center() - rect().center());
    exec();
}

void VentanaEleccion::OlvidarEleccion()
{
    GrillaHabilitadaSimple(grilla_);
    cmdAceptar_->setDefault(false);
    // While accept has the focus it keeps its colour, although it is no longer the default button.
    if (!cmdAceptar_->hasFocus()) FijarColorFondo(cmdAceptar_, kColorCaraBoton);
}

void VentanaEleccion::TomarGrilla()
{
    ResaltarFila(grilla_);
    // If highlighting did not leave the row light grey, no row counts as chosen and accept must
    // not become the default.
    if (grilla_->ColorSeleccion() != kColorGrisClaro) return;
    // "&Aceptar" pasa a ser el botón que Enter pulsa desde la grilla.
    cmdAceptar_->setDefault(true);
    FijarColorFondo(cmdAceptar_, kColorAmarillo);
}

void VentanaEleccion::Buscar()
{
    EjecutarOperacion([this] {
        AbrirBaseDatos();
        Cargar(true);
    });
    // The rows have just been replaced, so an earlier choice no longer points to the same record.
    OlvidarEleccion();
}

void VentanaEleccion::on_ChkBus_toggled(bool marcada)
{
    EjecutarOperacion([this, marcada] {
        AbrirBaseDatos();
        GuardarBusquedaUsuario(marcada ? 1 : 0, barra_->Boton(), barra_->Caja());
    });
}

void VentanaEleccion::on_CmdAceptar_clicked()
{
    const int fila = grilla_->Fila();
    // All three are needed: a row can be current without being chosen, and row 0 is only the
    // heading.
    if (grilla_->ColorSeleccion() != kColorGrisClaro || grilla_->Filas() < 2 || fila < 1) {
        MostrarAdvertencia(QStringLiteral("ACLista"));
        return;
    }
    // The dialog is hidden while Entregar works, and the accepted result is set only afterwards,
    // by done.
    hide();
    EjecutarOperacion([this, fila] { Entregar(fila); });
    done(QDialog::Accepted);
}

void VentanaEleccion::on_CmdCancelar_clicked() { reject(); }

// The base version removes nothing. An override returns true only when the record is really gone,
// because the grid row is deleted on that answer.
bool VentanaEleccion::Quitar(int fila)
{
    Q_UNUSED(fila)
    return false;
}

void VentanaEleccion::QuitarFilaActual()
{
    // Sin fila de datos (una búsqueda sin resultado) no hay nada que quitar.
    const int fila = grilla_->Fila();
    if (!QuitaFilas() || grilla_->Filas() < 2 || fila < 1) return;
    // Starts as false, so if the check ends before giving an answer the row stays.
    bool puede = false;
    EjecutarOperacion([&] { puede = PuedeQuitar(fila); });
    if (!puede) return;
    // The row is red while Quitar runs, which shows the user which record is at stake.
    ResaltarFilaRojo(grilla_);
    bool quitada = false;
    EjecutarOperacion([&] { quitada = Quitar(fila); });
    // The grid follows the data: a refused or failed removal leaves the row in place.
    if (quitada) grilla_->QuitarFila(fila);
    // The red has to go in either case. Grey marks the current row as chosen again, without which
    // accept would refuse it; with only the heading left there is no row to mark.
    if (grilla_->Filas() < 2) GrillaHabilitadaSimple(grilla_);
    else ResaltarFila(grilla_);
    // Called last, when the grid already has its final rows and colour.
    if (quitada) AlQuitar();
}

void VentanaEleccion::MenuDeGrilla(const QPoint& posicion)
{
    OrigenMenu = QStringLiteral("Grilla");
    MenuGrilla.fill(QString());
    MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(grilla_->Filas() - 1);
    MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(grilla_->Columnas() - 1);
    if (MenuExporta()) MenuGrilla[10] = QStringLiteral("Exportar");
    // Stays empty when rows can't be removed, so the menu receives no action for it.
    std::function<void()> eliminar;
    if (QuitaFilas()) eliminar = [this] { QuitarFilaActual(); };
    MostrarMenuGrilla(grilla_->viewport()->mapToGlobal(posicion), eliminar);
}

// QDialog would click the default button on Enter, and accept keeps that role after the grid has
// had the focus. Enter in the grid does not get this far, because the event filter consumes it.
void VentanaEleccion::keyPressEvent(QKeyEvent* evento)
{
    // Enter no pulsa ningún botón por su cuenta; Escape cierra como siempre.
    if (EsEnter(evento->key()) && evento->modifiers() == Qt::NoModifier) return;
    QDialog::keyPressEvent(evento);
}

// Returning true consumes the key and false lets the control handle it. Escape is taken from the
// search controls as well as the grid.
bool VentanaEleccion::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress) return QDialog::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla == Qt::Key_Escape) {
        reject();
        return true;
    }
    // The other keys belong to the grid alone: in the search box Delete must erase text and Enter
    // must reach the bar.
    if (objeto != grilla_) return false;
    if (EsEnter(tecla)) {
        on_CmdAceptar_clicked();
        return true;
    }
    if (tecla == Qt::Key_F2) {
        barra_->EnfocarCaja();
        return true;
    }
    if (tecla == Qt::Key_Delete) {
        QuitarFilaActual();
        return true;
    }
    return false;
}
