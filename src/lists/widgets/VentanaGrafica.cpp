/*
 * Runs a chart window that alternates between an empty initial state and a loaded one, told apart
 * by ventanaInicial_. "&Nuevo" shows a menu, turns the chosen word into an index and, inside
 * EjecutarOperacion, has the subclass fill the grid through CargarGrafica; only a successful load
 * switches the state. "&Imprimir" works out the index again from graficaActual_ and hands it to
 * ImprimirGrafica. "&Cancelar" goes back one state: from loaded to empty, and from empty to
 * closed.
 */
#include "lists/widgets/VentanaGrafica.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Programa.h"
#include "shared/ValoresMenu.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/Teclas.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/FrmOtrMnuFij.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The position here is the index given to CargarGrafica and ImprimirGrafica and used in opciones,
// so the order matters: "Tres" is index 2, takes opciones[2] and shows the image ending in Nr3.
const char* const kCodigosVentanaGrafica[] = {"Uno", "Dos", "Tres", "Cuatro"};

}  // namespace

VentanaGrafica::VentanaGrafica(DisenoGrafica diseno) : diseno_(std::move(diseno))
{
    setObjectName(diseno_.nombre);
    setWindowTitle(diseno_.titulo);
    CrearControles();
    GrillaBloqueadaSimple(grilla_);
    grilla_->setEnabled(false);
    cmdImprimir_->setEnabled(false);
    // Matches the on_..._clicked slots to the object names of the child widgets, so it has to come
    // after CrearControles has named them and placed them under this window.
    QMetaObject::connectSlotsByName(this);
}

void VentanaGrafica::CrearControles()
{
    picTit_ = new QLabel;
    picTit_->setObjectName(QStringLiteral("PicTit"));
    MostrarTitulo(-1);

    grilla_ = new Grilla;
    grilla_->setObjectName(QStringLiteral("VfxGra"));
    grilla_->setContextMenuPolicy(Qt::CustomContextMenu);
    grilla_->setMouseTracking(true);
    cmdNuevo_ = CrearBotonAyuda("CmdNuevo", QStringLiteral("&Nuevo"), "NU5");
    cmdImprimir_ = CrearBotonAyuda("CmdImprimir", QStringLiteral("&Imprimir"), "GR1");
    cmdCancelar_ = CrearBotonAyuda("CmdCancelar", QStringLiteral("&Cancelar"), "CA1");

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    if (diseno_.imprimirPrimero) botones->addWidget(cmdImprimir_);
    botones->addWidget(cmdNuevo_);
    if (!diseno_.imprimirPrimero) botones->addWidget(cmdImprimir_);
    botones->addWidget(cmdCancelar_);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(picTit_);
    disposicion->addWidget(grilla_, 1);
    disposicion->addLayout(botones);
    PrepararCampos(this);

    connect(grilla_, &Grilla::focusIn, this, [this] { ResaltarFila(grilla_); });
    connect(grilla_, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) { TeclaGrilla(tecla); });
    // Row 0 and negative positions are not data cells; they clear the help text, so that of the
    // last cell does not linger.
    connect(grilla_, &Grilla::mouseMoved, this, [this](int fila, int columna) {
        grilla_->setToolTip(fila >= 1 && columna >= 0 ? grilla_->Texto(fila, columna) : QString());
    });
    connect(grilla_, &QWidget::customContextMenuRequested, this, &VentanaGrafica::MenuDeGrilla);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& posicion) { MostrarMenuDerecho(this, mapToGlobal(posicion)); });
}

// -1: el título y la imagen de la ventana; si no, los de esa gráfica.
void VentanaGrafica::MostrarTitulo(int indice)
{
    if (indice < 0) {
        setWindowTitle(diseno_.titulo);
        MostrarTituloVentana(picTit_, this, RutaPrograma(QStringLiteral("\\Imagenes\\%1.jpg").arg(diseno_.imagen)));
        return;
    }
    // With titulo "Selección > Gráficas", imagen "SelGra" and indice 1, the title gains " > " plus
    // opciones[1] and the image is SelGraNr2.jpg.
    setWindowTitle(diseno_.titulo + QStringLiteral(" > ") + diseno_.opciones[indice]);
    MostrarTituloVentana(picTit_, this,
                         RutaPrograma(QStringLiteral("\\Imagenes\\%1Nr%2.jpg").arg(diseno_.imagen).arg(indice + 1)));
}

// La gráfica de graficaActual_ entre las que ofrece el menú; -1 sin elegir.
int VentanaGrafica::IndiceGrafica() const
{
    // Stops at the shorter of opciones and the four known words, so a word whose option is hidden,
    // or the starting "0", gives -1.
    for (int i = 0; i < int(diseno_.opciones.size()) && i < 4; ++i)
        if (graficaActual_ == QLatin1String(kCodigosVentanaGrafica[i])) return i;
    return -1;
}

void VentanaGrafica::MarcarBoton(QPushButton* boton)
{
    FijarColorFondo(boton, kColorAmarillo);
    boton->setFocus();
}

void VentanaGrafica::on_CmdNuevo_clicked()
{
    {
        // The menu lives only in this block and is destroyed before the load begins; the choice
        // outlives it in CodigoOpcionMenu.
        FrmOtrMnuFij menus;
        for (int i = 0; i < 4; ++i) {
            QAction* opcion = menus.Opcion(QStringLiteral("MnuOpcNr%1").arg(i + 1));
            if (i < diseno_.opciones.size()) opcion->setText(diseno_.opciones[i]);
            else opcion->setVisible(false);
        }
        menus.MostrarSobreBoton(QStringLiteral("MnuOpc"), cmdNuevo_);
    }
    graficaActual_ = CodigoOpcionMenu;
    const int indice = IndiceGrafica();
    MostrarTitulo(indice);
    if (indice < 0) {
        MarcarBoton(cmdNuevo_);
        return;
    }
    // On failure the state flag and the buttons stay as they were at the start, so "&Nuevo" can be
    // pressed again at once.
    const bool cargada = EjecutarOperacion([this, indice] {
        AbrirBaseDatos();
        VaciarGrilla(grilla_, true);
        CargarGrafica(indice);
    });
    if (!cargada) return;
    GrillaHabilitadaSimple(grilla_);
    grilla_->setEnabled(true);
    ventanaInicial_ = false;
    cmdImprimir_->setEnabled(true);
    cmdNuevo_->setEnabled(false);
}

void VentanaGrafica::on_CmdImprimir_clicked()
{
    if (ValidarGrillaVacia(grilla_)) {
        FijarColorFondo(cmdImprimir_, kColorAmarillo);
        return;
    }
    {
        FrmOtrMnuFij menus;
        menus.MostrarSobreBoton(QStringLiteral("MnuImp"), cmdImprimir_);
    }
    const QString forma = CodigoOpcionMenu;
    const int indice = IndiceGrafica();
    if (forma != QLatin1String("0") && indice >= 0) {
        VentanaOcupada ocupada(this);
        cmdNuevo_->setEnabled(false);
        EjecutarOperacion([this, &forma, indice] {
            AbrirBaseDatos();
            ImprimirGrafica(indice, forma);
        });
    }
    // Reached after a print, a failure or a choice of "0" alike, since the result of
    // EjecutarOperacion is not looked at.
    MarcarBoton(cmdImprimir_);
}

void VentanaGrafica::on_CmdCancelar_clicked()
{
    if (ventanaInicial_) {
        AplicarPerfilMenu();
        CerrarVentana(this);
        return;
    }
    // Sin preguntar: el título y la imagen quedan los de la última gráfica.
    VaciarGrilla(grilla_, false);
    // From here on the state left by the constructor is restored. graficaActual_ keeps its last
    // word, but "&Imprimir" stays disabled until the next load sets a new one.
    GrillaBloqueadaSimple(grilla_);
    grilla_->setEnabled(false);
    ventanaInicial_ = true;
    cmdImprimir_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
}

// Enter pasa a "&Imprimir" sólo con la fila gris de la grilla enfocada.
void VentanaGrafica::TeclaGrilla(int tecla)
{
    if (EsEnter(tecla) && grilla_->ColorSeleccion() == kColorGrisClaro && cmdImprimir_->isEnabled())
        cmdImprimir_->setFocus();
}

void VentanaGrafica::MenuDeGrilla(const QPoint& posicion)
{
    // MenuGrilla is shared, so entries left by another grid are wiped before the first two are
    // filled.
    MenuGrilla.fill(QString());
    MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(grilla_->Filas() - 1);
    MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(grilla_->Columnas() - 1);
    MostrarMenuGrilla(grilla_->viewport()->mapToGlobal(posicion));
}
