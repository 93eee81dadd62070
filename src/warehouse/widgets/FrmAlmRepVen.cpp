/*
 * Window that lists stock lots by expiry month and prints the list. The constructor leaves only
 * New and Cancel usable; New fills the combos and enables the rest, Generate turns the choices
 * into a statement and loads the grid with it, and Print runs that stored statement again instead
 * of reading the grid. The statement, the range text and the classification text are stored
 * together during a load, so combo changes made afterwards do not reach the printout.
 * ventanaInicial_ separates the locked state from the prepared one and decides whether Cancel
 * closes the window or resets it.
 */
#include "warehouse/widgets/FrmAlmRepVen.h"

#include "export/Exportar.h"
#include "export/ParametrosReporte.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Marcas.h"
#include "shared/Mensajes.h"
#include "shared/Programa.h"
#include "shared/Servicios.h"
#include "shared/ValoresMenu.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/CombosReferencia.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/Teclas.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"
#include "warehouse/ReporteVencimientos.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const RegistroVentana registroFrmAlmRepVen({"AlmRepVen"}, [](const QString&) { return new FrmAlmRepVen; });

// Has to agree with the seven titles and seven widths in IniciarGrillaVencimientos and with the
// columns that the statement returns to CargarGrilla.
constexpr int kColumnasVencimientos = 7;
// Upper end of the month numbers that New loads into both month combos, starting at 1; the expired
// entry is added after them.
constexpr int kMesesVencimiento = 60;

}  // namespace

FrmAlmRepVen::FrmAlmRepVen()
{
    setObjectName(QStringLiteral("FrmAlmRepVen"));
    setWindowTitle(QStringLiteral("Almacenamiento > Reportes > Fechas de Vencimiento"));
    picTit_ = new QLabel;
    picTit_->setObjectName(QStringLiteral("PicTit"));
    cboMe1_ = CrearCombo("CboMe1");
    cboMe2_ = CrearCombo("CboMe2");
    cboCla_ = CrearCombo("CboCla");
    cboCla_->setMinimumContentsLength(30);
    vfxVen_ = new Grilla;
    vfxVen_->setObjectName(QStringLiteral("VfxVen"));
    cmdGenerar_ = CrearBotonAyuda("CmdGenerar", QStringLiteral("&Generar"),
                                  QStringLiteral("Generar información de fechas de vencimiento."));
    cmdImprimir_ = CrearBotonAyuda("CmdImprimir", QStringLiteral("&Imprimir"), QStringLiteral("IM1"));
    cmdNuevo_ = CrearBotonAyuda("CmdNuevo", QStringLiteral("&Nuevo"), QStringLiteral("NU4"));
    cmdCancelar_ = CrearBotonAyuda("CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));

    auto* filtros = new QGridLayout;
    // Each filter takes two grid columns, the label at columna * 2 and its combo right after. The
    // third filter (2) therefore lands on 4 and 5, which is why Generate goes at 6 and the stretch
    // is given to 5, the classification combo.
    const auto poner = [&](int columna, const QString& rotulo, QComboBox* combo) {
        auto* etiqueta = new QLabel(rotulo);
        etiqueta->setBuddy(combo);
        filtros->addWidget(etiqueta, 0, columna * 2);
        filtros->addWidget(combo, 0, columna * 2 + 1);
    };
    poner(0, QStringLiteral("Desde:"), cboMe1_);
    poner(1, QStringLiteral("Hasta:"), cboMe2_);
    poner(2, QStringLiteral("Clasificación:"), cboCla_);
    filtros->addWidget(cmdGenerar_, 0, 6);
    filtros->setColumnStretch(5, 1);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    for (QPushButton* boton : {cmdImprimir_, cmdNuevo_, cmdCancelar_}) botones->addWidget(boton);

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(picTit_);
    disposicion->addLayout(filtros);
    disposicion->addWidget(vfxVen_, 1);
    disposicion->addLayout(botones);
    MostrarTituloVentana(picTit_, this);

    PrepararCampos(this);
    // The window sees the key presses of the combos first; eventFilter uses them to move the focus
    // with Enter and Backspace.
    for (QComboBox* combo : {cboMe1_, cboMe2_, cboCla_}) combo->installEventFilter(this);
    vfxVen_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    // Without tracking, Qt reports mouse moves only while a button is held, and the cell tooltip
    // has to follow a pointer that is just hovering.
    vfxVen_->setMouseTracking(true);
    vfxVen_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(vfxVen_, &Grilla::focusIn, this, [this] { ResaltarFila(vfxVen_); });
    // Row 0 holds the titles, so cell text is shown from row 1 on. Over the titles or outside the
    // cells an empty string replaces the tooltip of the last cell.
    connect(vfxVen_, &Grilla::mouseMoved, this, [this](int fila, int columna) {
        vfxVen_->setToolTip(fila >= 1 && columna >= 0 ? vfxVen_->Texto(fila, columna) : QString());
    });
    // Enter jumps to Print only while the selection has the light grey colour and Print is
    // enabled; otherwise this handler does nothing.
    connect(vfxVen_, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) {
        if (EsEnter(tecla) && vfxVen_->ColorSeleccion() == kColorGrisClaro && cmdImprimir_->isEnabled())
            cmdImprimir_->setFocus();
    });
    connect(vfxVen_, &QWidget::customContextMenuRequested, this, &FrmAlmRepVen::MenuDeGrilla);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& posicion) { MostrarMenuDerecho(this, mapToGlobal(posicion)); });
    // Connects the on_ slots by object name, so it must run once the widgets have their names and
    // the layouts have made them children of this window. A renamed widget would leave its slot
    // unconnected.
    QMetaObject::connectSlotsByName(this);

    // Al cargarse: combos grises y apagados, grilla bloqueada, sólo "&Nuevo" y "&Cancelar".
    ColorearCombosVencimiento(kColorSombraBoton);
    GrillaBloqueadaSimple(vfxVen_);
    HabilitarCombosVencimiento(false);
    vfxVen_->setEnabled(false);
    cmdGenerar_->setEnabled(false);
    cmdImprimir_->setEnabled(false);
}

// The size policy takes the width from the minimum contents length, not from the longest entry, so
// loading long texts does not widen the window. The classification combo raises the length from 10
// to 30.
QComboBox* FrmAlmRepVen::CrearCombo(const char* nombre)
{
    auto* combo = new QComboBox;
    combo->setObjectName(QString::fromLatin1(nombre));
    combo->setMinimumContentsLength(10);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return combo;
}

void FrmAlmRepVen::IniciarGrillaVencimientos()
{
    IniciarGrilla(vfxVen_, kColumnasVencimientos,
                  {QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Forma F./Pres."),
                   QStringLiteral("Con./Unid."), QStringLiteral("Nº de Lote"), QStringLiteral("Fecha Vto."),
                   QStringLiteral("Cantidad")});
    AnchoColumnas(vfxVen_, kColumnasVencimientos, {900, 5350, 2500, 2500, 1500, 1000, 1000});
}

void FrmAlmRepVen::LimpiarCombosVencimiento()
{
    for (QComboBox* combo : {cboMe1_, cboMe2_, cboCla_}) {
        // Clearing a combo changes its current index; the blocker keeps that change from reaching
        // slots as if the user had chosen something.
        const QSignalBlocker bloqueo(combo);
        combo->clear();
    }
}

void FrmAlmRepVen::ColorearCombosVencimiento(quint32 color)
{
    for (QComboBox* combo : {cboMe1_, cboMe2_, cboCla_}) FijarColorFondo(combo, color);
}

void FrmAlmRepVen::HabilitarCombosVencimiento(bool habilitados)
{
    for (QComboBox* combo : {cboMe1_, cboMe2_, cboCla_}) combo->setEnabled(habilitados);
}

// "Vencido" es el último elemento de cada combo de meses; el vacío y nada elegido son 0.
MesesVencimiento FrmAlmRepVen::MesesElegidos() const
{
    // The expired entry has to be recognised by its text, because its data is 0, the same value a
    // blank combo gives.
    const auto vencido = [](const QComboBox* combo) { return combo->currentText() == QLatin1String("Vencido"); };
    const auto mes = [&vencido](const QComboBox* combo) { return vencido(combo) ? 0 : DatoCombo(combo); };
    // The flag is set when either combo holds the expired entry. With that entry in the first
    // combo and one whose data is 3 in the second, the result is primero 0, ultimo 3, vencido
    // true.
    return {.primero = mes(cboMe1_), .ultimo = mes(cboMe2_), .vencido = vencido(cboMe1_) || vencido(cboMe2_)};
}

// --- Nuevo ---------------------------------------------------------------------------------

void FrmAlmRepVen::on_CmdNuevo_clicked()
{
    VaciarGrilla(vfxVen_, true);
    LimpiarCombosVencimiento();
    IniciarGrillaVencimientos();
    // A failed load returns here, before ventanaInicial_ and the enabled states change. The window
    // then stays in its initial state, with New still available for another try.
    if (!EjecutarOperacion([this] { CargarComboClasificaciones(cboCla_, 1, true); })) return;
    for (QComboBox* combo : {cboMe1_, cboMe2_}) {
        CargarComboNumeros(combo, 1, kMesesVencimiento, QStringLiteral("mes"), QStringLiteral("meses"), true);
        AgregarItemCombo(combo, QStringLiteral("Vencido"), 0);
        // Nothing is selected at the start, so currentText is empty and MesesElegidos yields 0
        // until the user picks a month.
        combo->setCurrentIndex(-1);
    }
    ColorearCombosVencimiento(kColorBlanco);
    GrillaHabilitadaSimple(vfxVen_);
    // From here on, choosing a classification writes marks and Cancel resets the window instead of
    // closing it.
    ventanaInicial_ = false;
    HabilitarCombosVencimiento(true);
    vfxVen_->setEnabled(true);
    cmdGenerar_->setEnabled(true);
    cmdImprimir_->setEnabled(true);
    cmdNuevo_->setEnabled(false);
    PrepararComboClasificacion(cboCla_);
    cboCla_->setCurrentIndex(-1);
    cboMe1_->setFocus();
}

// --- Generar -------------------------------------------------------------------------------

void FrmAlmRepVen::on_CmdGenerar_clicked()
{
    // Takes away the red that an earlier rejected range may have left on the month combos.
    for (QComboBox* combo : {cboMe1_, cboMe2_, cboCla_}) RestaurarColorCombo(combo);
    FijarColorFondo(cmdGenerar_, kColorCaraBoton);
    const MesesVencimiento meses = MesesElegidos();
    // An inverted range is turned down before anything is loaded, so the grid and the stored
    // statement of the previous generation stay as they were and can still be printed.
    if (MesesInvertidos(meses)) {
        MostrarAdvertencia(QStringLiteral("La selección de meses es incorrecta."));
        FijarColorFondo(cboMe1_, kColorRojo);
        FijarColorFondo(cboMe2_, kColorRojo);
        cboMe1_->setFocus();
        return;
    }
    const bool hecho = EjecutarOperacion([this, &meses] { CargarVencimientos(meses); });
    if (!hecho) {
        // Nada de una carga a medias queda para imprimirse.
        VaciarGrilla(vfxVen_, true);
        IniciarGrillaVencimientos();
        consultaVencimiento_ = SentenciaLista();
    }
    GrillaHabilitadaSimple(vfxVen_);
    cmdNuevo_->setEnabled(false);
    vfxVen_->setFocus();
    // The notice about an empty result belongs to a completed load only; after a failure the grid
    // is empty for another reason.
    if (hecho) AvisarSinRegistrosFiltros(vfxVen_);
}

// La carga con su progreso: la grilla desde sus títulos, la consulta y los colores.
void FrmAlmRepVen::CargarVencimientos(const MesesVencimiento& meses)
{
    // The 3 matches the three calls to Avanzar below; adding or removing a stage means changing
    // both.
    ProgresoEnCurso progreso(QStringLiteral("Generando..."), 3);
    IniciarGrillaVencimientos();
    progreso.Avanzar();
    AbrirBaseDatos();
    // The date is read once so that the statement and the colouring work from the same day, even
    // if midnight passes during the load.
    const QDate hoy = Hoy();
    consultaVencimiento_ = SentenciaVencimientos(meses, !cboCla_->currentText().isEmpty(), hoy);
    // Keeps the texts as they were at generation time for the report heading. With both months
    // blank the range is just " - ".
    rangoGenerado_ = cboMe1_->currentText() + QStringLiteral(" - ") + cboMe2_->currentText();
    clasificacionGenerada_ = cboCla_->currentText();
    CargarGrilla(vfxVen_, consultaVencimiento_, kColumnasVencimientos, QString(), false);
    progreso.Avanzar();
    if (ColorearVencimientos(meses))
        ColorearVencimientoGrilla(vfxVen_, kColumnaVencimientoLotes, PrimerDiaMesVencimiento(1, hoy));
    progreso.Avanzar();
}

// Elegir una clasificación marca sus suministros; el separador y el vacío no tocan las marcas.
void FrmAlmRepVen::on_CboCla_activated(int)
{
    // Qt emits activated for a choice by the user and not for setCurrentIndex, so New resetting
    // the combo does not come through here. An entry whose data is 0 is left out because it names
    // no group to mark.
    if (ventanaInicial_ || DatoCombo(cboCla_) == 0) return;
    const int dato = DatoCombo(cboCla_);
    const ElementoMarca elemento = ElementoCombo(cboCla_);
    EjecutarOperacion([dato, elemento] {
        AbrirBaseDatos();
        MarcarGrupoSeleccion(ConexionActual(), QStringLiteral("SUM"), dato, elemento);
    });
}

// --- Imprimir ------------------------------------------------------------------------------

// Se imprime lo del último "&Generar", con el rango y la clasificación con que se generó.
void FrmAlmRepVen::on_CmdImprimir_clicked()
{
    for (QPushButton* boton : {cmdGenerar_, cmdNuevo_, cmdCancelar_}) FijarColorFondo(boton, kColorCaraBoton);
    // A true result means there is nothing to print; the export is not started and only the button
    // colour changes.
    if (ValidarGrillaVacia(vfxVen_)) {
        FijarColorFondo(cmdImprimir_, kColorAmarillo);
        return;
    }
    {
        // The inner braces end the busy state before Print gets its colour and the focus back.
        const VentanaOcupada ocupada(this);
        cmdNuevo_->setEnabled(false);
        EjecutarOperacion([this] {
            AbrirBaseDatos();
            ParametrosReporte parametros;
            parametros[0] = rangoGenerado_;
            parametros[1] = clasificacionGenerada_;
            // Statement and bound values go together to the export, which queries the database
            // again. Stock changed since Generate can therefore make the printout differ from the
            // grid.
            ExportarReporte(consultaVencimiento_.sql, consultaVencimiento_.valores,
                            {.Plantilla = QStringLiteral("\\Reportes\\AlmRepVen.zok"),
                             .FilaInicial = 10,
                             .ClaveReporte = QStringLiteral("AlmRepVen"),
                             .ProtegerHoja = true,
                             .Parametros = &parametros});
        });
    }
    FijarColorFondo(cmdImprimir_, kColorAmarillo);
    cmdImprimir_->setFocus();
}

// --- Cancelar ------------------------------------------------------------------------------

void FrmAlmRepVen::on_CmdCancelar_clicked()
{
    // Cancel works in two steps: on a prepared window it goes back to the initial state, and only
    // from there does it restore the menu profile and close.
    if (ventanaInicial_) {
        AplicarPerfilMenu();
        CerrarVentana(this);
        return;
    }
    LimpiarCombosVencimiento();
    VaciarGrilla(vfxVen_, false);
    // Removes the title row and the columns as well, leaving a bare grid as when the window was
    // opened; New builds them again through IniciarGrillaVencimientos.
    vfxVen_->FijarFilas(0);
    vfxVen_->FijarColumnas(0);
    // Drops the statement along with the rows it produced, so the reset window keeps no query to
    // print.
    consultaVencimiento_ = SentenciaLista();
    ColorearCombosVencimiento(kColorSombraBoton);
    GrillaBloqueadaSimple(vfxVen_);
    for (QPushButton* boton : {cmdGenerar_, cmdImprimir_, cmdNuevo_}) FijarColorFondo(boton, kColorCaraBoton);
    FijarColorFondo(cmdCancelar_, kColorAmarillo);
    ventanaInicial_ = true;
    HabilitarCombosVencimiento(false);
    vfxVen_->setEnabled(false);
    cmdGenerar_->setEnabled(false);
    cmdImprimir_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
}

// --- Grilla y teclas -----------------------------------------------------------------------

void FrmAlmRepVen::MenuDeGrilla(const QPoint& posicion)
{
    // MenuGrilla is shared between windows, so entries left by another one are wiped before these
    // two are written.
    MenuGrilla.fill(QString());
    // The title row is not counted: a grid of 11 rows is reported as 10.
    MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(vfxVen_->Filas() - 1);
    MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(vfxVen_->Columnas() - 1);
    MostrarMenuGrilla(vfxVen_->viewport()->mapToGlobal(posicion));
}

// Enter adelante y Retroceso atrás: CboMe1, CboMe2, CboCla (si está habilitada), "&Generar".
bool FrmAlmRepVen::eventFilter(QObject* objeto, QEvent* evento)
{
    // Returning true consumes the key, so the combo does not act on it as well; false lets it
    // through. Backspace on the first month combo has nowhere to go back to and reaches the final
    // else.
    if (evento->type() != QEvent::KeyPress) return false;
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    const bool enter = EsEnter(tecla);
    const bool atras = tecla == Qt::Key_Backspace;
    if (objeto == cboMe1_ && enter) {
        cboMe2_->setFocus();
    } else if (objeto == cboMe2_ && atras) {
        cboMe1_->setFocus();
    } else if (objeto == cboMe2_ && enter) {
        if (cboCla_->isEnabled()) cboCla_->setFocus();
        else if (cmdGenerar_->isEnabled()) cmdGenerar_->setFocus();
    } else if (objeto == cboCla_ && atras) {
        cboMe2_->setFocus();
    } else if (objeto == cboCla_ && enter) {
        cmdGenerar_->setFocus();
    } else {
        return false;
    }
    return true;
}
