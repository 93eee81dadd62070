/*
 * Builds a programming document from twelve months of past consumption: it lists supplies in a
 * grid, takes a percentage increase and a note per row, and saves the result under a number. Nuevo
 * loads the filters and proposes the number, Generar fills the grid and locks the filters, and
 * Aceptar stores the rows and locks the window until the next Nuevo. The grid cells are the
 * working data: calculations, totals and saving read their text back. Two editors float over the
 * cells, and eventFilter with TerminarEdicion decides whether an edit is applied or dropped.
 */
#include "programming/widgets/FrmProCon.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "platform/widgets/SelectorFecha.h"
#include "programming/widgets/FiltrosDocumento.h"
#include "programming/widgets/FrmOtrGra.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Decimales.h"
#include "shared/Errores.h"
#include "shared/Fechas.h"
#include "shared/Mensajes.h"
#include "shared/Moneda.h"
#include "shared/Programa.h"
#include "shared/ReceptorProgramacion.h"
#include "shared/Servicios.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresMenu.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/ComboRespuesta.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/CombosReferencia.h"
#include "shared/widgets/ComprobacionesFecha.h"
#include "shared/widgets/ControlesNombrados.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/Teclas.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/AyudaSupr.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"

#include <QAbstractItemView>
#include <QCheckBox>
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

#include <algorithm>
#include <utility>

namespace {

// Registers a factory for the code "ProCon" at static initialization, so opening the window by
// that code needs no direct reference to this class.
const RegistroVentana registroFrmProCon({"ProCon"}, [](const QString& codigo) { return new FrmProCon(codigo); });

const QString kTituloProCon = QStringLiteral("Programación > Consumo Historico");

// It is blue only when the bytes are read as blue, green, red (C0, 70, 00); read as RGB the same
// number would be an orange.
constexpr quint32 kColorProgramado = 0xC07000;  // azul: la fila tiene incremento

// Columnas de VfxCon.
enum ColumnaProCon {
    // Key of the supply, kept in a zero-width column. The consumption lookup, the chart and the
    // saved lines identify the row by it.
    kProSelId = 0,
    kProCodigo = 1,
    kProSuministro = 2,
    kProForma = 3,
    kProConcentracion = 4,
    kProCosto = 5,
    // First of twelve consecutive month columns, 6 to 17. Loops reach a month as kProMes1 + mes
    // with mes from 0 to 11, so nothing may be inserted between them and the next column starts at
    // 18.
    kProMes1 = 6,
    kProCPM = 18,
    kProTotal = 19,
    kProPorcentaje = 20,
    // The increase as a bare number in a zero-width column, so that saving does not have to parse
    // the text shown in kProPorcentaje.
    kProInc = 21,
    kProProgramado = 22,
    kProCostoProgramado = 23,
    kProObservaciones = 24,
    kProColumnas = 25
};

}  // namespace

FrmProCon::FrmProCon(const QString&)
    : VentanaNecesidades(QStringLiteral("FrmProCon"), kTituloProCon, QStringLiteral("\\Imagenes\\ProCon.jpg"))
{
    CrearControles();
    ConectarGrilla();
    // Qt pairs the on_Name_signal slots with child objects by object name, so the controls must
    // already exist and be named when this runs.
    QMetaObject::connectSlotsByName(this);

    // La carga: todo gris y vacío, sólo "&Nuevo" y "&Cancelar".
    ColorearConteos(kColorSombraBoton);
    ColorearFiltros(kColorSombraBoton);
    GrillaBloqueadaSimple(vfxCon_);
    vfxCon_->setEnabled(false);
    HabilitarFiltros(false);
    HabilitarColumnas(false);
    cmdGenerar_->setEnabled(false);
    cmdAceptar_->setEnabled(false);
}

void FrmProCon::CrearControles()
{
    cboAno_ = CrearCombo("CboAno");
    cboPer_ = CrearCombo("CboPer");
    vfxCon_ = CrearControl<Grilla>("VfxCon");
    // Qt widgets report mouse moves without a pressed button only when tracking is on, and the row
    // tooltip is refreshed from mouseMoved.
    vfxCon_->setMouseTracking(true);
    vfxCon_->FijarExportable(true);
    txtPro_ = CrearCajaDato("TxtPro");
    // Los editores van sobre la celda, dentro de la grilla.
    cboInc_ = new ComboRespuesta(vfxCon_->viewport());
    cboInc_->setObjectName(QStringLiteral("CboInc"));
    cboInc_->hide();
    txtObs_ = CrearCaja("TxtObs", 250, vfxCon_->viewport());
    txtObs_->hide();

    // Los rótulos y el título, que antes iban dibujados en el fondo.
    QGridLayout* filtros = DisponerFiltros(QStringLiteral("Año:"), cboAno_, QStringLiteral("Periodo:"), cboPer_);
    QHBoxLayout* conteos = DisponerConteos(QStringLiteral("Nº de Suministros programados:"), txtPro_);
    auto* pie = new QHBoxLayout;
    CrearCasillas(pie);
    DisponerPie(pie);

    auto* columna = new QVBoxLayout(this);
    columna->addWidget(picTit_);
    columna->addLayout(filtros);
    columna->addWidget(vfxCon_, 1);
    columna->addLayout(conteos);
    columna->addLayout(pie);

    setTabOrder(cmdNuevo_, cboFin_);
    // Each pair starts with the widget that ended the previous one. setTabOrder only places the
    // second widget after the first, so a new control has to be linked on both sides or the chain
    // breaks.
    const std::pair<QWidget*, QWidget*> orden[] = {{cboFin_, cboPrg_},          {cboPrg_, dtpFch_},
                                                   {dtpFch_, cboPun_},          {cboPun_, cboAno_},
                                                   {cboAno_, cboPer_},          {cboPer_, cboCla_},
                                                   {cboCla_, cmdGenerar_},      {cmdGenerar_, cmdAceptar_},
                                                   {cmdAceptar_, cmdCancelar_}, {cmdCancelar_, chkFof_},
                                                   {chkFof_, chkCon_},          {chkCon_, chkCos_},
                                                   {chkCos_, chkMen_},          {chkMen_, chkSum_},
                                                   {chkSum_, vfxCon_}};
    for (const auto& [antes, despues] : orden) setTabOrder(antes, despues);

    // Has to stay ahead of the installEventFilter loop: Qt calls the most recently installed
    // filter first, so with the order swapped the common key handling would see Enter and Escape
    // before this window does.
    PrepararCampos(this);
    FiltrarCampo(txtObs_, FiltrarTeclaTexto, Conversion::Mayusculas);
    // Después del comportamiento común: Enter, Escape y la salida de los editores, Enter en
    // los filtros y F5 en los botones llegan aquí primero.
    for (QWidget* control : std::initializer_list<QWidget*>{cboInc_, txtObs_, cboFin_, cboPrg_, dtpFch_, cboPun_,
                                                            cboAno_, cboPer_, cboCla_, cmdNuevo_, cmdCancelar_})
        control->installEventFilter(this);
    // Qt emits activated for a choice by the user, not for setCurrentIndex, so resetting the combo
    // while closing the editor does not apply anything. When Desplegada() is false the choice is
    // left for Enter, which eventFilter handles.
    connect(cboInc_, qOverload<int>(&QComboBox::activated), this, [this] {
        if (!cboInc_->Desplegada() || cboInc_->isHidden()) return;
        cboInc_->Olvidar();
        AplicarIncremento(false);
    });
}

// Creates the column checkboxes from one table. Each box shows or hides the columns desde to
// hasta: four of them cover a single column, and the month box covers 6 to 17.
void FrmProCon::CrearCasillas(QHBoxLayout* fila)
{
    struct CasillaProCon {
        // Address of the member that receives the new checkbox, which lets the loop assign chkSum_
        // and the others without naming them.
        QCheckBox** casilla;
        const char* nombre;
        const char* titulo;
        int desde;
        int hasta;
        int ancho;
        QString ayuda;
    };
    const CasillaProCon casillas[] = {
        {&chkSum_, "ChkSum", "Sum", kProSuministro, kProSuministro, 2300, QStringLiteral("SUM")},
        {&chkFof_, "ChkFof", "For", kProForma, kProForma, 1700, QStringLiteral("FOF")},
        {&chkCon_, "ChkCon", "Con", kProConcentracion, kProConcentracion, 2000, QStringLiteral("CON")},
        {&chkCos_, "ChkCos", "Cos", kProCosto, kProCosto, 1000, QStringLiteral("UNI")},
        {&chkMen_, "ChkMen", "Men", kProMes1, kProMes1 + 11, 800,
         QStringLiteral("Mostrar/Ocultar Columnas (Consumo Mensual)")},
    };
    for (const CasillaProCon& c : casillas) {
        auto* casilla = CrearControl<QCheckBox>(c.nombre, this);
        casilla->setText(QString::fromLatin1(c.titulo));
        // Ticked before toggled is connected, so the initial state does not touch the grid, whose
        // columns are only set up by IniciarGrillaConsumo.
        casilla->setChecked(true);
        ToolTipColumna(casilla, c.ayuda);
        // The lambda outlives this table and the loop reference, so it captures copies of the
        // values instead of c.
        const int desde = c.desde;
        const int hasta = c.hasta;
        const int ancho = c.ancho;
        connect(casilla, &QCheckBox::toggled, this, [this, casilla, desde, hasta, ancho] {
            for (int columna = desde; columna <= hasta; ++columna)
                MostrarOcultarColumna(casilla, vfxCon_, columna, ancho);
        });
        *c.casilla = casilla;
        fila->addWidget(casilla);
    }
}

void FrmProCon::ConectarGrilla()
{
    vfxCon_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    connect(vfxCon_, &Grilla::focusIn, this, [this] { ResaltarFila(vfxCon_); });
    // A click on the percentage or the notes opens that cell's editor. A click elsewhere puts back
    // the focus-bound highlight, which ColocarEditor had changed to Siempre.
    connect(vfxCon_, &Grilla::cellClicked, this, [this](int, int columna) {
        if (!ConDatos()) return;
        if (columna == kProPorcentaje) AbrirIncremento();
        else if (columna == kProObservaciones) AbrirObservacion();
        else {
            vfxCon_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
            ResaltarFila(vfxCon_);
        }
    });
    connect(vfxCon_, &Grilla::cellDoubleClicked, this, [this] {
        if (ConDatos()) EjecutarOperacion([this] { AbrirGrafica(); });
    });
    connect(vfxCon_, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) {
        if (!ConDatos()) return;
        if (EsEnter(tecla) || tecla == Qt::Key_I) AbrirIncremento();
        else if (tecla == Qt::Key_O) AbrirObservacion();
        else if (tecla == Qt::Key_Delete) EliminarSinConsumo();
    });
    MostrarAyudaSupr(vfxCon_, QStringLiteral("Supr quita todos los suministros sin consumo histórico."));
    // Row 0 is the heading. Over it, or outside the rows, the tooltip is emptied so that the text
    // of the last supply does not linger.
    connect(vfxCon_, &Grilla::mouseMoved, this, [this](int fila, int) {
        if (!ConDatos()) return;
        vfxCon_->setToolTip(
            fila >= 1 ? QStringList({vfxCon_->Texto(fila, kProCodigo), vfxCon_->Texto(fila, kProSuministro),
                                     vfxCon_->Texto(fila, kProForma), vfxCon_->Texto(fila, kProConcentracion)})
                            .join(QStringLiteral(", "))
                      : QString());
    });
    connect(vfxCon_, &Grilla::mouseDown, this, [this](Qt::MouseButton boton, int, int) {
        if (boton == Qt::RightButton) MenuDeGrilla(QCursor::pos());
    });
}

// ---------------------------------------------------------------- filtros

bool FrmProCon::eventFilter(QObject* objeto, QEvent* evento)
{
    // Returning true ends the key's journey here, so an Enter or Escape used by an editor or a
    // filter does not also reach the control itself.
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        const bool enter = EsEnter(tecla);
        if (objeto == cboInc_ || objeto == txtObs_) {
            if (tecla == Qt::Key_Escape) {
                // Escape writes nothing to the row: TerminarEdicion only restores the grid state,
                // and closing the editors discards what was typed.
                TerminarEdicion(false);
                return true;
            }
            if (enter) {
                if (objeto == cboInc_) AplicarIncremento(true);
                else EscribirObservacion();
                return true;
            }
        } else if (tecla == Qt::Key_F5 && (objeto == cmdNuevo_ || objeto == cmdCancelar_)) {
            // Sólo la programación guardada (grilla celeste) se abre en su reporte.
            if (vfxCon_->ColorSeleccion() == kColorCeleste) AbrirReporte();
            // F5 is consumed on these two buttons even when there is no saved document and no
            // report opens.
            return true;
        } else if (enter && objeto != cmdNuevo_ && objeto != cmdCancelar_) {
            // Enter works as a step to the next filter. Nuevo and Cancelar are excluded by the
            // condition, so there the key goes on to the button.
            PasarAlSiguienteFiltro(objeto);
            return true;
        }
    } else if (evento->type() == QEvent::FocusOut && (objeto == cboInc_ || objeto == txtObs_)) {
        // Abrir la lista, elegir en ella o pasar a otra aplicación no es salir del editor.
        const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
        // Any other way of leaving drops the edit: the editor is emptied and hidden, and the row
        // keeps its old values. Unlike TerminarEdicion, this branch does not pull the focus back
        // to the grid, because the user has already gone to another control.
        if (razon != Qt::PopupFocusReason && razon != Qt::ActiveWindowFocusReason && !cboInc_->view()->isVisible()) {
            if (objeto == txtObs_) {
                txtObs_->clear();
                txtObs_->hide();
            } else {
                cboInc_->Olvidar();
                if (cboInc_->count() > 0) cboInc_->setCurrentIndex(0);
                cboInc_->hide();
            }
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------- generación

void FrmProCon::on_CmdGenerar_clicked()
{
    ColorearFiltros(kColorBlanco);
    FijarColorFondo(cmdGenerar_, kColorCaraBoton);
    if (!ComprobarFiltros()) return;
    EjecutarOperacion([this] { Generar(); });
}

// Stops at the first filter that fails, so one message appears at a time; the Validar helpers
// return true when there is a problem. The classification is not checked, because Filtros accepts
// a blank one as clasificada = false.
bool FrmProCon::ComprobarFiltros()
{
    if (ValidarComboVacio(cboFin_, QStringLiteral("Seleccionar la fuente de reposición."))) return false;
    if (ValidarProgramaCombo(cboPrg_, cboFin_)) return false;
    if (ValidarComboVacio(cboPun_, QStringLiteral("Seleccionar el punto de información."))) return false;
    if (ValidarComboVacio(cboAno_, QStringLiteral("Seleccionar el año."))) return false;
    if (ValidarComboVacio(cboPer_, QStringLiteral("Seleccionar el periodo."))) return false;
    return true;
}

FiltrosProgramacion FrmProCon::Filtros() const
{
    FiltrosProgramacion f;
    f.fuente = DatoCombo(cboFin_);
    f.programa = f.fuente == 2 ? DatoCombo(cboPrg_) : 0;
    f.punto = DatoCombo(cboPun_);
    f.clasificada = !cboCla_->currentText().isEmpty();
    f.anio = cboAno_->currentText().toInt();
    // The period travels as its position in the combo, which follows the order of TextosPeriodos,
    // so reordering those texts changes what is queried. With nothing chosen it would be -1, hence
    // ComprobarFiltros runs first.
    f.periodo = cboPer_->currentIndex();
    return f;
}

void FrmProCon::Generar()
{
    const FiltrosProgramacion filtros = Filtros();
    {
        // Los suministros, los trimestres del período (a lo sumo cinco) y los cálculos.
        ProgresoEnCurso progreso(QStringLiteral("Generando..."), 8);
        AbrirBaseDatos();
        CargarSuministrosProgramables(filtros);
        progreso.Avanzar();
        CargarConsumos(filtros, progreso);
        // An empty list or a period with fewer quarters advances the bar fewer times, so it is
        // brought to its total here.
        progreso.AvanzarHasta(8);
    }
    // El aviso va cuando el progreso ya se cerró: no queda su caja vacía detrás. Sin pedidos
    // trimestrales nombra el informe que falta.
    if (!ConDatos()) {
        const QString sinInforme = TextoSinInformeProgramacion(filtros);
        MostrarInformacion(sinInforme.isEmpty() ? QStringLiteral("No hay suministros que se puedan programar.")
                                                : sinInforme);
    }
    RefrescarTotales();
    FijarColorFondo(cmdGenerar_, kColorCaraBoton);
    // The disabled button is also the sign that the grid has been generated: on_CmdAceptar_clicked
    // refuses to save while it is enabled.
    cmdGenerar_->setEnabled(false);
    HabilitarFiltros(false);
    cmdAceptar_->setEnabled(true);
    cmdNuevo_->setEnabled(false);
    vfxCon_->setEnabled(true);
    ResaltarFila(vfxCon_);
    vfxCon_->setFocus();
}

// Runs the query twice at most: the variant with true is tried only when the first one leaves the
// grid without data rows.
void FrmProCon::CargarSuministrosProgramables(const FiltrosProgramacion& filtros)
{
    const SentenciaProgramacion lista = SentenciaSuministrosProgramables(filtros, false);
    CargarGrilla(vfxCon_, lista.sql, lista.valores, 6, QString(), true);
    // El promedio de los costos se muestra como un costo, con sus decimales (hasta cinco).
    for (int fila = 1; fila < vfxCon_->Filas(); ++fila)
        vfxCon_->FijarTexto(fila, kProCosto, TextoCosto(ValorTexto(vfxCon_->Texto(fila, kProCosto))));
    if (ConDatos()) return;
    const SentenciaProgramacion respaldo = SentenciaSuministrosProgramables(filtros, true);
    CargarGrilla(vfxCon_, respaldo.sql, respaldo.valores, 6, QString(), true);
}

void FrmProCon::CargarConsumos(const FiltrosProgramacion& filtros, ProgresoEnCurso& progreso)
{
    if (!ConDatos()) return;
    // One read brings the consumption of all the supplies, keyed by SelId, so the loop below does
    // a lookup per row instead of a query. The callback moves the progress bar as the reading goes
    // on.
    const auto consumos = LeerConsumosPeriodo(filtros, [&progreso] { progreso.Avanzar(); });
    const QString cero = QStringLiteral("0");
    for (int fila = 1; fila < vfxCon_->Filas(); ++fila) {
        const auto encontrado = consumos.find(vfxCon_->Texto(fila, kProSelId).toInt());
        // A supply without recorded consumption stays in the list with a default ConsumosMeses
        // instead of being dropped; the user can take such rows out later with EliminarSinConsumo.
        const ConsumosMeses meses = encontrado == consumos.end() ? ConsumosMeses{} : encontrado->second;
        for (int mes = 0; mes < 12; ++mes) vfxCon_->FijarTexto(fila, kProMes1 + mes, QString::number(meses[mes]));
        const qint64 cpm = CalcularCPMProgramacion(meses);
        // EliminarSinConsumo recognises a row without consumption by comparing this text with
        // exactly "0", so a zero must not be written blank or with decimals.
        vfxCon_->FijarTexto(fila, kProCPM, cpm == 0 ? cero : QString::number(cpm));
        // The total comes from the CPM, not from adding the months: a CPM of 8 gives 96, whatever
        // the twelve cells add up to.
        vfxCon_->FijarTexto(fila, kProTotal, QString::number(cpm * 12));
    }
}

// ---------------------------------------------------------------- grilla

void FrmProCon::IniciarGrillaConsumo()
{
    // Headings and widths must follow ColumnaProCon position by position: 6 fixed columns, 12
    // months and 7 more make the 25 of kProColumnas. Adding a column means changing the enum and
    // both lists together.
    QStringList titulos = {QStringLiteral("SelId"),
                           QStringLiteral("Código"),
                           QStringLiteral("Suministro"),
                           QStringLiteral("Forma Farm./Present."),
                           QStringLiteral("Concent./Unidad de M."),
                           QStringLiteral("Costo/Pro.")};
    for (int mes = 1; mes <= 12; ++mes) titulos << QStringLiteral("Mes %1").arg(mes);
    titulos << QStringLiteral("CPM") << QStringLiteral("Total") << QStringLiteral("% de Inc.") << QStringLiteral("Inc")
            << QStringLiteral("Programado") << QStringLiteral("Costo") << QStringLiteral("Observaciones");
    IniciarGrilla(vfxCon_, kProColumnas, titulos);
    // Width 0 hides SelId and Inc. The widths of columns 2 to 5 and of the months are repeated in
    // the table of CrearCasillas, which passes them when a column is toggled, so both places have
    // to change together.
    QList<int> anchos = {0, 900, 2300, 1700, 2000, 1000};
    for (int mes = 1; mes <= 12; ++mes) anchos << 800;
    anchos << 800 << 1100 << 900 << 0 << 1100 << 1100 << 3000;
    AnchoColumnas(vfxCon_, kProColumnas, anchos);
}

// Filas counts the heading row: 1 means no supplies and 2 means one supply. The 0 rows left by
// Reiniciar also give false.
bool FrmProCon::ConDatos() const { return vfxCon_->Filas() > 1; }

// Lays an editor over a cell of the current row. Both editors use it, and the caller must have
// checked that the current row is a data row.
void FrmProCon::ColocarEditor(QWidget* editor, int columna)
{
    // The editor is about to take the focus from the grid, so the row highlight cannot depend on
    // it; TerminarEdicion puts ConFoco back.
    vfxCon_->FijarModoResaltado(Grilla::Resaltado::Siempre);
    vfxCon_->FijarColumna(columna);
    // The model does not count the heading, so grid row 1 is model row 0.
    const QModelIndex indice = vfxCon_->model()->index(vfxCon_->Fila() - 1, columna);
    // Scrolling comes before measuring, because visualRect depends on the scroll position. Its
    // rectangle is in viewport coordinates, and the editors are children of that viewport, so it
    // needs no conversion.
    vfxCon_->scrollTo(indice);
    const QRect celda = vfxCon_->visualRect(indice);
    // The combo grows to its size hint when the cell is lower, while the text box keeps the cell
    // height. With a cell of 20 and a hint of 24, the combo is 24 high and the text box 20.
    editor->setGeometry(celda.left(), celda.top(), celda.width(),
                        std::max(celda.height(), editor == txtObs_ ? 0 : editor->sizeHint().height()));
    editor->show();
    editor->raise();
    editor->setFocus();
    ResaltarFilaAmarillo(vfxCon_);
}

void FrmProCon::AbrirIncremento()
{
    if (vfxCon_->Fila() < 1) return;
    // The combo is not loaded with the row's present percentage, unlike the note in
    // AbrirObservacion. Pressing Enter without choosing therefore takes the blank path of
    // AplicarIncremento.
    cboInc_->Olvidar();
    ColocarEditor(cboInc_, kProPorcentaje);
}

void FrmProCon::AbrirObservacion()
{
    if (vfxCon_->Fila() < 1) return;
    txtObs_->setText(vfxCon_->Texto(vfxCon_->Fila(), kProObservaciones));
    ColocarEditor(txtObs_, kProObservaciones);
    SeleccionarTexto(txtObs_);
}

// Writes the chosen increase into the current row and works out quantity and cost from the row's
// own Total and Costo/Pro. cells. The index is read at the start because closing the editor resets
// it.
void FrmProCon::AplicarIncremento(bool conEnter)
{
    const int fila = vfxCon_->Fila();
    const int posicion = cboInc_->currentIndex();
    // Position 0 is the blank, and -1 means that nothing is chosen; both take the branch that
    // clears the row.
    if (posicion > 0) {
        const int incremento = DatoCombo(cboInc_, posicion);
        const Programado p = CalcularProgramado(static_cast<qint64>(ValorTexto(vfxCon_->Texto(fila, kProTotal))),
                                                incremento, vfxCon_->Texto(fila, kProCosto));
        vfxCon_->FijarTexto(fila, kProPorcentaje, cboInc_->itemText(posicion));
        vfxCon_->FijarTexto(fila, kProInc, QString::number(incremento));
        vfxCon_->FijarTexto(fila, kProProgramado, QString::number(p.cantidad));
        vfxCon_->FijarTexto(fila, kProCostoProgramado, p.costo);
        ColorFondoCelda(vfxCon_, kProCodigo, fila, kColorProgramado, false);
    } else {
        // El blanco quita el incremento y, con él, la observación de la fila.
        vfxCon_->FijarTexto(fila, kProPorcentaje, QString());
        vfxCon_->FijarTexto(fila, kProInc, QStringLiteral("0"));
        // Emptying the programmed quantity is what takes the row out of the count and out of a
        // normal save, since both test that cell.
        for (int columna : {kProProgramado, kProCostoProgramado, kProObservaciones})
            vfxCon_->FijarTexto(fila, columna, QString());
        ColorFondoCelda(vfxCon_, kProCodigo, fila, 0, false);
    }
    // The totals are recomputed from the grid cells, so this has to come after they are written.
    RefrescarTotales();
    TerminarEdicion(conEnter);
}

void FrmProCon::EscribirObservacion()
{
    // The text must be copied first: TerminarEdicion moves the focus to the grid, and the
    // resulting FocusOut already empties the box.
    vfxCon_->FijarTexto(vfxCon_->Fila(), kProObservaciones, txtObs_->text());
    TerminarEdicion(true);
}

// Enter baja una fila (si no es la última); Escape y el clic en la lista la dejan.
void FrmProCon::TerminarEdicion(bool bajar)
{
    const int fila = vfxCon_->Fila();
    vfxCon_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    vfxCon_->FijarColumna(kProCodigo);
    // The heading makes the last row Filas() - 1: with 10 supplies Filas() is 11, so row 9 moves
    // on to 10 and row 10 stays.
    if (bajar && fila < vfxCon_->Filas() - 1) vfxCon_->FijarFila(fila + 1);
    ResaltarFila(vfxCon_);
    // The grid takes the focus before the editor is hidden; hiding a focused widget makes Qt pass
    // the focus on to some other control.
    vfxCon_->setFocus();
    OcultarEditores();
}

void FrmProCon::OcultarEditores()
{
    txtObs_->clear();
    txtObs_->hide();
    cboInc_->Olvidar();
    // Position 0 is the one AplicarIncremento reads as no increase. The combo has no items before
    // the first Nuevo or after LimpiarCombos, hence the count check.
    if (cboInc_->count() > 0) cboInc_->setCurrentIndex(0);
    cboInc_->hide();
}

// Removes the rows whose CPM is 0 after a single question. Only when there are none does it offer
// to remove the current row instead. It changes the grid alone; nothing is deleted from the
// database here.
void FrmProCon::EliminarSinConsumo()
{
    bool conSinConsumo = false;
    // Goes from the bottom up because removing a row shifts those below it: after taking out row
    // 5, row 3 is still row 3.
    for (int fila = vfxCon_->Filas() - 1; fila >= 1; --fila) {
        if (vfxCon_->Texto(fila, kProCPM) != QLatin1String("0")) continue;
        // The question is asked at the first match, before any row is removed, so answering no
        // leaves the grid untouched.
        if (!conSinConsumo) {
            conSinConsumo = true;
            if (!Preguntar(QStringLiteral("¿Desea eliminar todos los suministros sin consumo histórico?"),
                           QStringLiteral("Que"))) {
                vfxCon_->setFocus();
                return;
            }
        }
        vfxCon_->QuitarFila(fila);
    }
    if (!conSinConsumo && vfxCon_->Fila() >= 1) {
        const int fila = vfxCon_->Fila();
        // The row is kept highlighted in red while the question has the focus, so the user sees
        // which supply is meant.
        vfxCon_->FijarModoResaltado(Grilla::Resaltado::Siempre);
        ResaltarFilaRojo(vfxCon_);
        if (Preguntar(QStringLiteral("¿Desea eliminar el suministro (") + vfxCon_->Texto(fila, kProSuministro) +
                          QStringLiteral(", ") + vfxCon_->Texto(fila, kProForma) + QStringLiteral(", ") +
                          vfxCon_->Texto(fila, kProConcentracion) + QStringLiteral(")?"),
                      QStringLiteral("Que")))
            vfxCon_->QuitarFila(fila);
        vfxCon_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
        ResaltarFila(vfxCon_);
    }
    RefrescarTotales();
    // When the last supply is gone the grid has no row to work on, so the focus goes to Cancelar.
    if (ConDatos()) vfxCon_->setFocus();
    else cmdCancelar_->setFocus();
}

// A row counts by its programmed quantity, not by having a percentage, so one whose quantity comes
// out as 0 is left out. DatosGuardado applies the same test, which keeps the count and the saved
// lines in step.
int FrmProCon::ContarSuministrosProgramados() const
{
    int programados = 0;
    for (int fila = 1; fila < vfxCon_->Filas(); ++fila)
        if (ValorTexto(vfxCon_->Texto(fila, kProProgramado)) > 0) ++programados;
    return programados;
}

void FrmProCon::RefrescarTotales()
{
    // Shows programmed rows over all rows without the heading, such as 3/40. This text is also
    // stored with the document and passed to the report, so its format matters beyond the screen.
    txtPro_->setText(QStringLiteral("%1/%2").arg(ContarSuministrosProgramados()).arg(vfxCon_->Filas() - 1));
    txtTot_->setText(TotalColumnaTexto(vfxCon_, kProCostoProgramado));
}

void FrmProCon::MenuDeGrilla(const QPoint& posicion)
{
    OrigenMenu = QStringLiteral("Grilla");
    // Emptied first because only some positions are set below; 2 and 5 to 9, for instance, would
    // otherwise keep texts from an earlier menu.
    MenuGrilla.fill(QString());
    MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(vfxCon_->Filas() - 1);
    MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(vfxCon_->Columnas() - 1);
    MenuGrilla[3] = QStringLiteral("UnColor");
    MenuGrilla[4] = QStringLiteral("Azul: (Suministro Programado)");
    MenuGrilla[10] = QStringLiteral("Exportar");
    MenuGrilla[11] = QStringLiteral("DobleClic");
    MenuGrilla[12] = QStringLiteral("UnaColumna");
    MenuGrilla[13] = QStringLiteral("Cualquiera");
    MostrarMenuGrilla(posicion, [this] {
        if (ConDatos()) EliminarSinConsumo();
    });
}

void FrmProCon::AbrirGrafica()
{
    // The dialog is a local object, so it is destroyed on leaving this method, once exec() has
    // returned; its destructor takes it off the parent's list of children.
    FrmOtrGra grafica(this);
    grafica.CargarGrafica(vfxCon_->Texto(vfxCon_->Fila(), kProSelId).toInt(), DatoCombo(cboFin_),
                          cboPrg_->currentText().isEmpty() ? 0 : DatoCombo(cboPrg_), DatoCombo(cboPun_));
    grafica.exec();
}

// ---------------------------------------------------------------- guardar

void FrmProCon::on_CmdAceptar_clicked()
{
    ColorearFiltros(kColorBlanco);
    for (QPushButton* boton : {cmdGenerar_, cmdAceptar_, cmdNuevo_, cmdCancelar_})
        FijarColorFondo(boton, kColorCaraBoton);
    if (cmdGenerar_->isEnabled()) {
        MostrarAdvertencia(QStringLiteral("Falta generar esta información."));
        cmdGenerar_->setFocus();
        return;
    }
    // Decides what kind of document is saved: with no programmed row it becomes one of consumption
    // only, which DatosGuardado fills with all the rows.
    const bool soloConsumos = ContarSuministrosProgramados() == 0;
    const bool guardar =
        soloConsumos
            ? Preguntar(QStringLiteral("No hay suministros programados.\n¿Desea guardar la programación Nº ") +
                            txtNro_->text() + QStringLiteral(" de solo consumos?"),
                        QStringLiteral("Exc"))
            : Preguntar(QStringLiteral("¿Desea guardar la programación Nº ") + txtNro_->text() + QStringLiteral("?"),
                        QStringLiteral("Que"));
    if (!guardar) {
        MarcarBoton(cmdAceptar_);
        return;
    }
    const DatosProgramacion datos = DatosGuardado(soloConsumos);
    int numero = 0;
    bool guardada = false;
    {
        VentanaOcupada ocupada(this);
        guardada = EjecutarOperacion([&] {
            AbrirBaseDatos();
            numero = GuardarProgramacion(datos);
        });
    }
    // After a failed save the number, the grid and the buttons stay as they were, so the user can
    // try again.
    if (!guardada) return;
    // The number returned by the save replaces the one proposed by Nuevo, both on screen and for
    // later use.
    numeroProgramacion_ = numero;
    txtNro_->setText(QString::number(numero));
    ColorearConteos(kColorCeleste);
    ColorearFiltros(kColorCeleste);
    // The saved look is more than decoration: eventFilter reads the grid's selection colour to
    // decide whether F5 may open the report.
    GrillaGuardadaSimple(vfxCon_);
    HabilitarColumnas(false);
    vfxCon_->setEnabled(false);
    cmdGenerar_->setEnabled(false);
    cmdAceptar_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
    MostrarInformacion(QStringLiteral("La programación se guardó correctamente."));
    MarcarBoton(cmdNuevo_);
}

DatosProgramacion FrmProCon::DatosGuardado(bool soloConsumos) const
{
    DatosProgramacion d;
    d.numero = numeroProgramacion_;
    d.fuente = DatoCombo(cboFin_);
    d.programa = d.fuente == 2 ? DatoCombo(cboPrg_) : 0;
    d.periodo = TextoPeriodo();
    d.programados = txtPro_->text();
    d.clasificacion = cboCla_->currentText();
    d.punto = cboPun_->currentText();
    d.fecha = Hoy();
    for (int fila = 1; fila < vfxCon_->Filas(); ++fila) {
        const auto celda = [this, fila](int columna) { return vfxCon_->Texto(fila, columna); };
        // With 40 rows and 3 programmed, 3 lines are saved; with none programmed, all 40 are.
        if (!soloConsumos && ValorTexto(celda(kProProgramado)) <= 0) continue;
        LineaProgramacion l;
        l.suministro = celda(kProSelId).toInt();
        // El costo mostrado lleva sus cinco decimales: se guarda como dato, sin miles.
        l.costo = CostoExacto(ValorMostrado(celda(kProCosto)));
        for (int mes = 0; mes < 12; ++mes) l.meses[mes] = static_cast<qint64>(ValorTexto(celda(kProMes1 + mes)));
        l.cpm = static_cast<qint64>(ValorTexto(celda(kProCPM)));
        l.total = static_cast<qint64>(ValorTexto(celda(kProTotal)));
        // In a document of consumption only, the increase and the note keep the defaults of
        // LineaProgramacion, even if the row has a note written in it.
        if (!soloConsumos) {
            l.incremento = static_cast<int>(ValorTexto(celda(kProInc)));
            l.observacion = celda(kProObservaciones);
        }
        d.lineas.push_back(std::move(l));
    }
    return d;
}

QString FrmProCon::TextoPeriodo() const
{
    // Gives the period, a comma and the year. The saved document and the report both take this
    // text, so they name the period alike.
    return cboPer_->currentText() + QStringLiteral(", ") + cboAno_->currentText();
}

void FrmProCon::AbrirReporte()
{
    ImpresionDirecta = true;
    auto* reporte = AbrirReporteReceptor<ReceptorProgramacion>(QStringLiteral("ProRepCon"));
    if (!reporte) return;
    // The values come from the controls, not from the database. They still match the saved
    // document because Generar locks the filters and they stay locked until the next Nuevo.
    reporte->CargarProgramaciones(txtNro_->text().toInt(), cboFin_->currentText(), cboPrg_->currentText(),
                                  cboPun_->currentText(), TextoPeriodo(), txtPro_->text(), cboCla_->currentText(),
                                  FechaTexto(Hoy()));
}

// ---------------------------------------------------------------- nuevo y cancelar

void FrmProCon::on_CmdNuevo_clicked()
{
    EjecutarOperacion([this] { Nuevo(); });
}

void FrmProCon::Nuevo()
{
    OcultarEditores();
    LimpiarCombos();
    LimpiarConteos();
    VaciarGrilla(vfxCon_, true);
    IniciarGrillaConsumo();
    AbrirBaseDatos();
    // Only a proposal to show and to send with the data; the final number is the one
    // GuardarProgramacion returns.
    numeroProgramacion_ = SiguienteProgramacion();
    CargarComboFuentes(cboFin_, false);
    CargarComboProgramas(cboPrg_, false);
    CargarComboPuntos(cboPun_, false);
    CargarComboClasificaciones(cboCla_, 1, false);
    CargarAnosGestion();
    txtNro_->setText(QString::number(numeroProgramacion_));
    AgregarItemCombo(cboFin_, QStringLiteral("TODAS"), 0);
    AgregarItemCombo(cboPrg_, QStringLiteral("TODOS"), 0);
    AgregarItemCombo(cboPun_, QStringLiteral("TODOS"), 0);
    for (const QString& periodo : TextosPeriodos()) cboPer_->addItem(periodo);
    // No period is preselected, so ComprobarFiltros makes the user choose one before generating.
    ElegirEnCombo(cboPer_, -1);
    CargarComboNumeros(cboInc_, 0, 300, QStringLiteral("%"), QStringLiteral("%"), true);
    txtPro_->setText(QStringLiteral("0/0"));
    ColorearConteos(kColorBlanco);
    ColorearFiltros(kColorBlanco);
    GrillaHabilitadaSimple(vfxCon_);
    vfxCon_->setEnabled(true);
    cerrarAlCancelar_ = false;
    HabilitarFiltros(true);
    HabilitarColumnas(true);
    // The columns have just been set up again at full width, so the boxes are ticked to match.
    // This must follow IniciarGrillaConsumo, since a box that was unticked fires toggled and acts
    // on those columns.
    for (QCheckBox* casilla : {chkSum_, chkFof_, chkCon_, chkCos_, chkMen_}) casilla->setChecked(true);
    cmdGenerar_->setEnabled(true);
    // Enabled although there is nothing to save yet: pressing it gives the warning that generation
    // is pending and moves the focus to Generar.
    cmdAceptar_->setEnabled(true);
    cmdNuevo_->setEnabled(false);
    FijarColorFondo(cmdNuevo_, kColorCaraBoton);
    PrepararComboClasificacion(cboCla_);
    // El programa espera a que se elija la segunda fuente.
    on_CboFin_currentIndexChanged(cboFin_->currentIndex());
    cboFin_->setFocus();
}

void FrmProCon::CargarAnosGestion()
{
    const QList<int> anios = UltimasGestiones();
    // An empty list only warns. The rest of Nuevo still runs, but without a year to choose
    // ComprobarFiltros stops the generation.
    if (anios.isEmpty()) MostrarAdvertencia(QStringLiteral("No hay información de consumo."));
    for (int anio : anios) cboAno_->addItem(QString::number(anio));
    ElegirEnCombo(cboAno_, -1);
}

// Returns the window to the state the constructor leaves: grey, empty and with the filters locked.
// A control added to one of the two needs the same treatment in the other.
void FrmProCon::Reiniciar()
{
    OcultarEditores();
    LimpiarConteos();
    LimpiarCombos();
    VaciarGrilla(vfxCon_, false);
    // Dropping the heading too leaves 0 rows and 0 columns; the next Nuevo builds them again
    // through IniciarGrillaConsumo.
    vfxCon_->FijarFilas(0);
    vfxCon_->FijarColumnas(0);
    ColorearConteos(kColorSombraBoton);
    ColorearFiltros(kColorSombraBoton);
    for (QPushButton* boton : {cmdGenerar_, cmdAceptar_, cmdNuevo_}) FijarColorFondo(boton, kColorCaraBoton);
    // Counterpart of the false in Nuevo: the flag is off from the moment a document is started
    // until the window is empty again.
    cerrarAlCancelar_ = true;
    HabilitarFiltros(false);
    HabilitarColumnas(false);
    vfxCon_->setEnabled(false);
    cmdGenerar_->setEnabled(false);
    cmdAceptar_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
    MarcarBoton(cmdCancelar_);
}

// ---------------------------------------------------------------- estados

void FrmProCon::LimpiarCombos()
{
    LimpiarFiltros();
    cboInc_->clear();
}

void FrmProCon::HabilitarColumnas(bool habilitadas)
{
    // The same list of boxes is written out in Nuevo, so a new checkbox has to be added in both.
    for (QCheckBox* casilla : {chkSum_, chkFof_, chkCon_, chkCos_, chkMen_}) casilla->setEnabled(habilitadas);
}
