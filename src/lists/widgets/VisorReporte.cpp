/*
 * Shows a report in two grids, a short header above and the report below, with a search bar, an
 * option box and the print, new and cancel buttons. sinReporte_ holds the state: CargarMarco and
 * Reiniciar leave the window locked with no report, and HabilitarReporte unlocks it. A load goes
 * through EmpezarCarga, then EscribirCabecera and the rows of vfxRep_, then HabilitarReporte.
 * Choosing a column swaps the text boxes for cboBus_ when needed, and choosing a value there
 * writes the marks in the database before Buscar runs. filaTotales_ records whether
 * MostrarValorizado has added its totals row, so it must be cleared whenever the grid is emptied.
 */
#include "lists/widgets/VisorReporte.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/InformesPuntosConsolidados.h"
#include "shared/Marcas.h"
#include "shared/Moneda.h"
#include "shared/Programa.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresMenu.h"
#include "shared/ValoresReporteMensual.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/BarraLista.h"
#include "shared/widgets/BusquedaUsuario.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/CombosReferencia.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/Teclas.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Background of the row that AgregarFilaTotales adds, under white text.
constexpr quint32 kColorTotalesVisor = 0xC07000;

// La marca que toca cada columna de clasificaciones ("SUM" o "PRE") y el tipo de su combo.
struct ClasificacionesVisor {
    // Compared as UTF-8 with the whole caption in the column combo, so a changed caption turns the
    // column into an ordinary text search.
    const char* columna;
    // Tells MarcarGrupoSeleccion and LimpiarClasificaciones which set of marks to work on.
    const char* marca;
    int tipo;
};
constexpr ClasificacionesVisor kClasificacionesVisor[] = {
    {"Clasificaciones (Sum)", "SUM", 1},
    {"Clasificaciones (Pre)", "PRE", 2},
};

// The result points into the constant table, so it stays valid and nobody frees it. Null means
// that the column has no classifications, and callers use it as that test.
const ClasificacionesVisor* ClasificacionesDe(const QString& columna)
{
    for (const ClasificacionesVisor& c : kClasificacionesVisor)
        if (columna == QString::fromUtf8(c.columna)) return &c;
    return nullptr;
}

// Las columnas que buscan en tres cajas: el suministro (nombre, forma, concentración) y
// una fecha de vencimiento (día, mes, año).
bool TresCajasVisor(const QString& columna)
{
    // The supply test looks at the beginning, so any caption starting with "Suministro" gets three
    // boxes, while the expiry date has to match in full.
    return columna.startsWith(QStringLiteral("Suministro")) || columna == QStringLiteral("Fecha de Vencimiento");
}

// Asks whether the control would show once its window does, so the answer depends on its own hide
// or show and not on the window being on screen yet.
bool VisibleEnVisor(const QWidget* control) { return control->isVisibleTo(control->window()); }

}  // namespace

VisorReporte::VisorReporte(const QString& codigo, const char* nombre, int filasCabecera)
    : codigo_(codigo),
      filasCabecera_(filasCabecera)
{
    setObjectName(QString::fromLatin1(nombre));
    CrearControles(filasCabecera);
}

void VisorReporte::CrearControles(int filasCabecera)
{
    picTit_ = new QLabel;
    picTit_->setObjectName(QStringLiteral("PicTit"));
    vfxCab_ = new Grilla;
    vfxCab_->setObjectName(QStringLiteral("VfxCab"));
    // Height of the given rows plus both frame edges and 2 spare pixels: 4 rows of 30 with a frame
    // of 1 give 120 + 2 + 2 = 124.
    vfxCab_->setFixedHeight(filasCabecera * vfxCab_->verticalHeader()->defaultSectionSize() +
                            2 * vfxCab_->frameWidth() + 2);
    vfxRep_ = new Grilla;
    vfxRep_->setObjectName(QStringLiteral("VfxRep"));

    chkBus_ = new QCheckBox;
    chkBus_->setObjectName(QStringLiteral("ChkBus"));
    chkBus_->setToolTip(QStringLiteral("Búsqueda automática (F2)."));
    barra_ = new BarraLista({"CboCol", "TxtBus", {"TxtBu1", "TxtBu2", "TxtBu3"}, "CmdBuscar"}, chkBus_, this);
    barra_->FijarTresCajas(TresCajasVisor);
    cboCol_ = barra_->Combo();
    cboCol_->setMinimumContentsLength(20);
    cmdBuscar_ = barra_->Boton();
    cboBus_ = new QComboBox;
    cboBus_->setObjectName(QStringLiteral("CboBus"));
    // Stays hidden until ElegirColumna meets a column that searches by list.
    cboBus_->hide();

    chkOpt_ = new QCheckBox(QStringLiteral("Opciones"));
    chkOpt_->setObjectName(QStringLiteral("ChkOpt"));
    chkOpt_->hide();
    cmdImprimir_ = CrearBotonAyuda("CmdImprimir", QStringLiteral("&Imprimir"), QStringLiteral("IM1"));
    cmdNuevo_ = CrearBotonAyuda("CmdNuevo", QStringLiteral("&Nuevo"), QStringLiteral("NU4"));
    cmdCancelar_ = CrearBotonAyuda("CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));

    auto* busqueda = new QHBoxLayout;
    busqueda->addWidget(new QLabel(QStringLiteral("Buscar por:")));
    busqueda->addWidget(cboCol_);
    busqueda->addWidget(barra_->Caja(), 3);
    for (int i = 0; i < 3; ++i) busqueda->addWidget(barra_->Caja(i), 1);
    // Sits in the same row as the text boxes, so it takes their space when ElegirColumna hides
    // them and shows it.
    busqueda->addWidget(cboBus_, 3);
    busqueda->addWidget(cmdBuscar_);
    busqueda->addWidget(chkBus_);

    auto* botones = new QHBoxLayout;
    botones->addWidget(chkOpt_);
    botones->addStretch(1);
    for (QPushButton* boton : {cmdImprimir_, cmdNuevo_, cmdCancelar_}) botones->addWidget(boton);

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(picTit_);
    disposicion->addWidget(vfxCab_);
    disposicion->addLayout(busqueda);
    disposicion->addWidget(vfxRep_, 1);
    disposicion->addLayout(botones);

    PrepararCampos(this);
    barra_->FijarGrilla(vfxRep_);
    connect(barra_, &BarraLista::buscar, this, [this] { Buscar(); });
    connect(barra_, &BarraLista::columnaElegida, this, &VisorReporte::ElegirColumna);
    // Con el foco en la barra, la grilla deja su estado de fila elegida.
    connect(barra_, &BarraLista::enfocada, this, [this] { GrillaHabilitadaSimple(vfxRep_); });
    cboBus_->installEventFilter(this);
    cboCol_->installEventFilter(this);
    // activated comes from a choice by the user and not from setCurrentIndex, so clearing the
    // choice in ElegirColumna starts no search.
    connect(cboBus_, &QComboBox::activated, this, &VisorReporte::ElegirClasificacion);

    for (Grilla* grilla : {vfxCab_, vfxRep_}) {
        // Without tracking, Qt sends mouse moves only while a button is pressed, and the help
        // under the pointer would not follow it.
        grilla->setMouseTracking(true);
        grilla->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grilla, &Grilla::focusIn, this, [grilla] { ResaltarFila(grilla); });
        connect(grilla, &QWidget::customContextMenuRequested, this,
                [this, grilla](const QPoint& posicion) { MenuDeGrilla(grilla, posicion); });
    }
    // F5 en la cabecera la exporta; la grilla del reporte no se exporta (se imprime).
    vfxCab_->FijarExportable(true);
    connect(vfxCab_, &Grilla::mouseMoved, this, [this](int fila, int columna) {
        vfxCab_->setToolTip(fila >= 1 && columna >= 0 ? vfxCab_->Texto(fila, columna) : QString());
    });
    connect(vfxRep_, &Grilla::mouseMoved, this, [this](int fila, int columna) {
        // With fewer than two rows there is no data under the title row, so the help is left as it
        // is.
        if (vfxRep_->Filas() < 2) return;
        vfxRep_->setToolTip(AyudaReporte(fila, columna));
    });
    // The header is a widget of its own: its mouse moves do not arrive through mouseMoved, so
    // eventFilter picks them up and asks for the help of row 0.
    vfxRep_->horizontalHeader()->setMouseTracking(true);
    vfxRep_->horizontalHeader()->installEventFilter(this);
    connect(vfxCab_, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) { TeclaCabecera(tecla); });
    connect(vfxRep_, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) { TeclaReporte(tecla); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& posicion) { MostrarMenuDerecho(this, mapToGlobal(posicion)); });

    // Connects the on_<name>_<signal> slots by object name. It has to come after the names are set
    // and the layouts have made the controls children of this window; a control renamed or left
    // outside would lose its slot without a compile error.
    QMetaObject::connectSlotsByName(this);
}

void VisorReporte::CargarMarco(const QString& titulo, const QString& imagen)
{
    setWindowTitle(titulo);
    // La imagen es un adorno: si falta, la franja muestra el título. Otro código deja la que había.
    if (!imagen.isEmpty() || !primeraCarga_)
        MostrarTituloVentana(picTit_, this, imagen.isEmpty() ? QString() : RutaPrograma(imagen));
    // Despite its name, true means that a first load has already happened: from then on an empty
    // imagen keeps the current strip, while a given one still replaces it.
    primeraCarga_ = true;
    ColorearBusqueda(kColorSombraBoton);
    GrillaBloqueadaSimple(vfxCab_);
    GrillaBloqueadaSimple(vfxRep_);
    HabilitarBusqueda(false);
    HabilitarOpciones(false);
    cmdBuscar_->setEnabled(false);
    cmdImprimir_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
    sinReporte_ = true;
}

// Gives false and changes nothing unless ImpresionDirecta is set. Otherwise the window takes over
// VentanaActual, keeping the previous code first so that on_CmdCancelar_clicked can put it back.
bool VisorReporte::AbrirDirecto(const QString& codigo)
{
    if (!ImpresionDirecta) return false;
    ventanaAnterior_ = VentanaActual;
    VentanaActual = codigo;
    codigo_ = codigo;
    return true;
}

void VisorReporte::EmpezarCarga()
{
    VaciarGrilla(vfxCab_, true);
    VaciarGrilla(vfxRep_, true);
    // The totals row went with the grid. If this stayed true, MostrarValorizado would skip the new
    // totals, or remove a data row when the option is unchecked.
    filaTotales_ = false;
    IniciarGrillaDosColumnas(vfxCab_, 3000, 11750);
    LimpiarBusqueda();
}

// Expects the grid as EmpezarCarga leaves it, with its first row already there: the first pair
// goes into row 0 and a row is added from the second on, so 3 pairs add 2 rows.
void VisorReporte::EscribirCabecera(const std::vector<std::pair<QString, QString>>& filas)
{
    for (size_t i = 0; i < filas.size(); ++i) {
        if (i > 0) vfxCab_->AgregarFila();
        vfxCab_->FijarTexto(int(i), 0, filas[i].first);
        vfxCab_->FijarTexto(int(i), 1, filas[i].second);
    }
    // La cabecera muestra todas sus filas sin barra de desplazamiento.
    const int filas2 = std::max(filasCabecera_, vfxCab_->Filas());
    // The height grows with the rows but does not go below the size set at construction: with
    // filasCabecera_ at 4, 6 rows give room for 6 and 2 rows still give room for 4.
    vfxCab_->setFixedHeight(filas2 * vfxCab_->verticalHeader()->defaultSectionSize() + 2 * vfxCab_->frameWidth() + 2);
}

// Call it once the grids are filled. It undoes the locking of CargarMarco and Reiniciar, and swaps
// "&Nuevo" for "&Imprimir" as the available button.
void VisorReporte::HabilitarReporte()
{
    vfxCab_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    vfxRep_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    ColorearBusqueda(kColorBlanco);
    GrillaHabilitadaSimple(vfxCab_);
    GrillaHabilitadaSimple(vfxRep_);
    {
        // Aplicar la preferencia del usuario no la guarda de nuevo.
        const QSignalBlocker bloqueo(chkBus_);
        AplicarBusquedaUsuario(chkBus_, cmdBuscar_);
    }
    // From here "&Cancelar" empties the report instead of closing the window, and ChkOpt reaches
    // AlMarcarOpcion.
    sinReporte_ = false;
    HabilitarBusqueda(true);
    HabilitarOpciones(true);
    vfxCab_->setEnabled(true);
    vfxRep_->setEnabled(true);
    cmdImprimir_->setEnabled(true);
    cmdNuevo_->setEnabled(false);
}

BusquedaReporte VisorReporte::Busqueda() const
{
    BusquedaReporte busqueda;
    busqueda.columna = barra_->Columna();
    busqueda.texto = barra_->Texto();
    busqueda.textos = barra_->Textos();
    busqueda.automatica = chkBus_->isChecked();
    return busqueda;
}

// Keeps the chosen classification for a search by one of those columns. In other cases it empties
// ClasificacionReportada, so a value from an earlier search does not remain.
void VisorReporte::AnotarClasificacion(bool buscar)
{
    ClasificacionReportada = buscar && ClasificacionesDe(cboCol_->currentText()) ? cboBus_->currentText() : QString();
}

// Leaves filaTotales_ alone: MostrarValorizado sets it for the row it can later remove, while the
// row added by CompletarRaa is not counted there.
void VisorReporte::AgregarFilaTotales(const QStringList& textos)
{
    vfxRep_->AgregarFila(textos);
    const int fila = vfxRep_->Filas() - 1;
    ColorTextoFila(vfxRep_, fila, kColorBlanco);
    ColorFondoFila(vfxRep_, fila, kColorTotalesVisor, true);
}

// Copies the data rows, adjusts their costs together, writes four columns back and adds up the
// adjusted values. Run it once per load and before any totals row exists, since every row from 1
// on is taken as data. filaCabecera and the row after it must already exist in the header.
void VisorReporte::CompletarRaa(int filaCabecera)
{
    std::vector<QStringList> filas;
    for (int fila = 1; fila < vfxRep_->Filas(); ++fila) {
        QStringList textos;
        for (int columna = 0; columna < ColRaaPunto::Total; ++columna) textos << vfxRep_->Texto(fila, columna);
        filas.push_back(textos);
    }
    AjustarCostosRaa(filas);
    // Copy i belongs to grid row i + 1, because row 0 holds the titles: filas[0] goes back to row
    // 1. This relies on the adjustment keeping the number and order of the rows.
    for (size_t i = 0; i < filas.size(); ++i)
        for (int columna :
             {ColRaaPunto::Numero, ColRaaPunto::CostoUnitario, ColRaaPunto::CostoTotal, ColRaaPunto::CostoSuministros})
            vfxRep_->FijarTexto(int(i) + 1, columna, filas[i][columna]);
    const TotalesRaa totales = SumarRaa(filas);
    vfxCab_->FijarTexto(filaCabecera, 1, totales.prestaciones);
    vfxCab_->FijarTexto(filaCabecera + 1, 1, totales.atenciones);
    AgregarFilaTotales(FilaTotalesRaa(totales));
}

// Shows or hides the cost columns by width, 0 being hidden, and keeps the totals row in step.
// Repeating the call with the same option adds or removes nothing more, thanks to filaTotales_.
// Each index in valores must be below Columnas().
void VisorReporte::MostrarValorizado(int columnaCosto, std::span<const int> valores)
{
    const bool valorizado = chkOpt_->isChecked();
    vfxRep_->FijarAnchoColumna(columnaCosto, valorizado ? 1000 : 0);
    for (int columna : valores) vfxRep_->FijarAnchoColumna(columna, valorizado ? 1300 : 0);
    if (valorizado && !filaTotales_) {
        QStringList totales;
        // One empty text per column, so each total can be placed by its index: with 8 columns and
        // valores {5, 6}, only cells 5 and 6 carry text.
        for (int columna = 0; columna < vfxRep_->Columnas(); ++columna) totales << QString();
        for (int columna : valores) totales[columna] = TotalColumnaTexto(vfxRep_, columna);
        AgregarFilaTotales(totales);
        filaTotales_ = true;
    } else if (!valorizado && filaTotales_ && vfxRep_->Filas() > 1) {
        // Sólo se quita la fila de totales: la última fila de datos se queda.
        vfxRep_->QuitarFila(vfxRep_->Filas() - 1);
        filaTotales_ = false;
    }
}

void VisorReporte::FormatearValores(std::span<const int> valores)
{
    // Starts after the title row; empty cells are skipped and stay empty instead of turning into
    // an amount.
    for (int fila = 1; fila < vfxRep_->Filas(); ++fila)
        for (int columna : valores)
            if (const QString valor = vfxRep_->Texto(fila, columna); !valor.isEmpty())
                vfxRep_->FijarTexto(fila, columna, TextoMoneda(ValorMostrado(valor)));
}

// By default there is no help, and the empty text clears whatever the tooltip showed before.
QString VisorReporte::AyudaReporte(int, int) const { return QString(); }

// --- Barra de búsqueda ----------------------------------------------------------------

void VisorReporte::LimpiarBusqueda()
{
    barra_->Limpiar();
    cboBus_->clear();
}

void VisorReporte::ColorearBusqueda(quint32 color)
{
    barra_->Colorear(color);
    FijarColorFondo(cboBus_, color);
}

void VisorReporte::HabilitarBusqueda(bool habilitada)
{
    barra_->Habilitar(habilitada);
    cboBus_->setEnabled(habilitada);
}

void VisorReporte::HabilitarOpciones(bool habilitada)
{
    chkBus_->setEnabled(habilitada);
    chkOpt_->setEnabled(habilitada);
}

// A column searches in the boxes of the bar, in a classification list or in a combo whose values
// are already loaded. In the last two cases the boxes are hidden and cboBus_ takes their place
// with nothing chosen, so no search runs until the user picks a value.
void VisorReporte::ElegirColumna(const QString& columna)
{
    const ClasificacionesVisor* clasificaciones = ClasificacionesDe(columna);
    const bool combo = ColumnaConCombo(columna);
    if (clasificaciones || combo) {
        barra_->Caja()->hide();
        for (int i = 0; i < 3; ++i) barra_->Caja(i)->hide();
    }
    // Otra columna del combo propio deja sus valores y borra la elección.
    if (combo) cboBus_->setCurrentIndex(-1);
    else if (clasificaciones) {
        EjecutarOperacion([this, clasificaciones] {
            CargarComboClasificaciones(cboBus_, clasificaciones->tipo, true);
            cboBus_->setCurrentIndex(-1);
        });
    }
    cboBus_->setVisible(clasificaciones != nullptr || combo);
    // If it was checked and a report is on view, this also fires on_ChkOpt_toggled, so
    // AlMarcarOpcion runs for the new column.
    chkOpt_->setChecked(false);
}

// Writes the marks for the chosen value and then searches. For a column without classifications
// the operation ends early without marking, and Buscar still runs with the value chosen in the
// combo.
void VisorReporte::ElegirClasificacion()
{
    if (cboBus_->currentIndex() < 0) return;
    const bool hecho = EjecutarOperacion([this] {
        AbrirBaseDatos();
        const ClasificacionesVisor* clasificaciones = ClasificacionesDe(cboCol_->currentText());
        if (!clasificaciones) return;
        const QString marca = QString::fromLatin1(clasificaciones->marca);
        const int dato = DatoCombo(cboBus_);
        // El separador (dato 0) no marca nada: o se busca con las marcas que hay, o sin ninguna.
        if (dato == 0 && separadorLimpiaMarcas_) LimpiarClasificaciones(ConexionActual(), marca);
        else MarcarGrupoSeleccion(ConexionActual(), marca, dato, ElementoCombo(cboBus_));
    });
    // The search depends on the marks just written, so it is skipped when the operation did not
    // succeed.
    if (hecho) Buscar();
}

void VisorReporte::on_ChkBus_toggled(bool marcada)
{
    // With no columns in the combo there is nothing to search, and the change is not stored as the
    // user's preference.
    if (cboCol_->count() == 0) return;
    EjecutarOperacion([this, marcada] {
        AbrirBaseDatos();
        GuardarBusquedaUsuario(marcada ? 1 : 0, cmdBuscar_, barra_->Caja());
    });
}

void VisorReporte::on_ChkOpt_toggled(bool)
{
    if (!sinReporte_) AlMarcarOpcion();
}

// --- Botones --------------------------------------------------------------------------

void VisorReporte::on_CmdImprimir_clicked()
{
    if (ValidarGrillaVacia(vfxRep_)) {
        FijarColorFondo(cmdImprimir_, kColorAmarillo);
        return;
    }
    {
        // Its life ends with this block, before the button is coloured and gets the focus back.
        VentanaOcupada ocupada(this);
        cmdNuevo_->setEnabled(false);
        EjecutarOperacion([this] { Imprimir(); });
    }
    FijarColorFondo(cmdImprimir_, kColorAmarillo);
    cmdImprimir_->setFocus();
}

void VisorReporte::on_CmdNuevo_clicked() { Nuevo(); }

void VisorReporte::on_CmdCancelar_clicked()
{
    // With a report on view, a first "&Cancelar" empties it and a second one closes the window.
    // Under ImpresionDirecta it closes at once, whether or not there is a report.
    if (sinReporte_ || ImpresionDirecta) {
        if (ImpresionDirecta) {
            // Abierta con F5: la ventana del documento sigue abierta y recupera su código.
            ImpresionDirecta = false;
            VentanaActual = ventanaAnterior_;
            CerrarVentanaSinPerfil(this);
            return;
        }
        AplicarPerfilMenu();
        CerrarVentana(this);
        return;
    }
    Reiniciar();
}

// Returns to the state without a report. The order matters: AlReiniciar and the unchecking of
// ChkOpt run while the grids still hold their data, and emptying and locking come afterwards.
void VisorReporte::Reiniciar()
{
    barra_->OlvidarTecleo();
    AlReiniciar();
    // sinReporte_ has not changed yet, so unchecking the box over a report still calls
    // AlMarcarOpcion, which finds the rows in place.
    chkOpt_->setChecked(false);
    filaTotales_ = false;
    LimpiarBusqueda();
    VaciarGrilla(vfxCab_, false);
    VaciarGrilla(vfxRep_, false);
    vfxCab_->FijarFilas(0);
    vfxCab_->FijarColumnas(0);
    vfxRep_->FijarFilas(0);
    vfxRep_->FijarColumnas(0);
    ColorearBusqueda(kColorSombraBoton);
    GrillaBloqueadaSimple(vfxCab_);
    GrillaBloqueadaSimple(vfxRep_);
    sinReporte_ = true;
    HabilitarBusqueda(false);
    HabilitarOpciones(false);
    // Goes further than CargarMarco, which locks the grids without disabling them;
    // HabilitarReporte enables both again.
    vfxCab_->setEnabled(false);
    vfxRep_->setEnabled(false);
    cmdBuscar_->setEnabled(false);
    cmdImprimir_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
    cboBus_->hide();
}

// --- Grillas --------------------------------------------------------------------------

void VisorReporte::MenuDeGrilla(Grilla* grilla, const QPoint& posicion)
{
    // MenuGrilla is shared, so it is emptied first to drop entries left by another grid.
    MenuGrilla.fill(QString());
    // Both counts leave one out: a grid of 11 rows and 9 columns shows 10 and 8.
    MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(grilla->Filas() - 1);
    MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(grilla->Columnas() - 1);
    if (grilla == vfxRep_) DescribirGrilla();
    MostrarMenuGrilla(grilla->viewport()->mapToGlobal(posicion));
}

// Tries the text box first and then the combo that replaces it; false means that neither could
// take the focus.
bool VisorReporte::EnfocarBusqueda()
{
    if (barra_->EnfocarCaja()) return true;
    if (!VisibleEnVisor(cboBus_)) return false;
    cboBus_->setFocus();
    return true;
}

void VisorReporte::TeclaCabecera(int tecla)
{
    // The keys act while the selection has this colour; in any other state of the grid they are
    // ignored.
    if (vfxCab_->ColorSeleccion() != kColorGrisClaro) return;
    if (tecla == Qt::Key_F2 || EsEnter(tecla)) barra_->EnfocarCaja();
}

void VisorReporte::TeclaReporte(int tecla)
{
    if (vfxRep_->ColorSeleccion() != kColorGrisClaro) return;
    if (tecla == Qt::Key_F2) EnfocarBusqueda();
    else if (EsEnter(tecla) && cmdImprimir_->isEnabled()) cmdImprimir_->setFocus();
}

// Serves three objects: the report header for its help, cboBus_ for focus and keys, and cboCol_
// for Enter. Returning false lets the event go on to its control; true consumes it, so the combo
// does not also react to the key.
bool VisorReporte::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == vfxRep_->horizontalHeader()) {
        if (evento->type() == QEvent::MouseMove && vfxRep_->Filas() >= 2) {
            const int columna = vfxRep_->ColumnaDeTitulo(static_cast<QMouseEvent*>(evento)->position().toPoint());
            vfxRep_->horizontalHeader()->setToolTip(AyudaReporte(0, columna));
        }
        return false;
    }
    if (evento->type() == QEvent::FocusIn) {
        // Does for cboBus_ what the enfocada signal does for the bar: the report grid leaves its
        // chosen-row state.
        if (objeto == cboBus_) GrillaHabilitadaSimple(vfxRep_);
        return false;
    }
    if (evento->type() != QEvent::KeyPress) return false;
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    // Combinations with Ctrl or Alt go on to the control; Shift does not prevent the handling
    // below.
    if (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    if (objeto == cboCol_) {
        // Enter en CboCol: sin cajas a la vista, al combo de clasificaciones.
        if (!EsEnter(tecla->key()) || !VisibleEnVisor(cboBus_)) return false;
        cboBus_->setFocus();
        return true;
    }
    if (objeto == cboBus_) {
        // Backspace goes back to the column combo and Enter goes forward to the report; other keys
        // stay with the combo, so arrows and letters still choose a value.
        if (tecla->key() == Qt::Key_Backspace) cboCol_->setFocus();
        else if (EsEnter(tecla->key())) vfxRep_->setFocus();
        else return false;
        return true;
    }
    return false;
}
