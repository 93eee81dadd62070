/*
 * Window that builds a request for quotation: Nuevo loads the filters, Generar fills vfxCot_ with
 * supplies, Analizar opens the panel for one row, on_CmdAgregar_clicked writes its quantity back
 * and on_CmdAceptar_clicked saves the rows that have one. The stage is kept in the controls:
 * cmdGenerar_ enabled means there is no list yet, cmdAgregar_ enabled means an analysis is open,
 * and the selection of vfxCot_ is yellow during an analysis and kColorCeleste once saved. Enabling
 * a button or repainting the grid therefore changes what other methods decide. filtros_,
 * suministroAnalizado_ and costoUnitario_ carry values between steps.
 */
#include "programming/widgets/FrmAdqCot.h"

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
#include "shared/FiltrosTeclado.h"
#include "shared/Mensajes.h"
#include "shared/Moneda.h"
#include "shared/Programa.h"
#include "shared/ReceptorCotizacion.h"
#include "shared/Servicios.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/ColoreoCajas.h"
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

#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <utility>

namespace {

const RegistroVentana registroFrmAdqCot({"AdqCot"}, [](const QString& codigo) { return new FrmAdqCot(codigo); });

const QString kTituloAdqCot = QStringLiteral("Adquisición > Solicitud de Cotización");

constexpr quint32 kColorSolicitado = 0xC07000;  // azul: la fila tiene cantidad

// Columnas de VfxCot.
enum ColumnaAdqCot {
    // Carries the key of the supply in a column of zero width; Analizar and DatosGuardado read it
    // from there. The values of this enum are positions and must match the order of the headings
    // in IniciarGrillaCotizacion.
    kCotSelId = 0,
    kCotCodigo = 1,
    kCotSuministro = 2,
    kCotForma = 3,
    kCotConcentracion = 4,
    kCotCantidad = 5,
    kCotUnitario = 6,
    kCotTotal = 7,
    kCotColumnas = 8
};

QLineEdit* CrearCajaAdqCot(const char* nombre, Qt::Alignment alineacion)
{
    QLineEdit* caja = CrearCajaDato(nombre);
    caja->setAlignment(alineacion);
    return caja;
}

}  // namespace

FrmAdqCot::FrmAdqCot(const QString&)
    : VentanaNecesidades(QStringLiteral("FrmAdqCot"), kTituloAdqCot, QStringLiteral("\\Imagenes\\AdqCot.jpg"))
{
    CrearControles();
    ConectarGrillas();
    // Links slots such as on_CmdGenerar_clicked to child widgets by object name, so it has to come
    // after CrearControles has created and named them.
    QMetaObject::connectSlotsByName(this);

    // La carga: nada se lee; sólo "&Nuevo" y "&Cancelar".
    ColorearConteos(kColorSombraBoton);
    ColorearFiltros(kColorSombraBoton);
    ColorearAnalisis(kColorSombraBoton);
    GrillaBloqueadaSimple(vfxCot_);
    HabilitarFiltros(false);
    HabilitarCantidad(false);
    vfxDat_->setEnabled(false);
    for (QPushButton* boton : {cmdGenerar_, cmdAgregar_, cmdAceptar_}) boton->setEnabled(false);
}

void FrmAdqCot::CrearControles()
{
    cboTip_ = CrearCombo("CboTip");
    cboSum_ = CrearCombo("CboSum");
    vfxCot_ = CrearControl<Grilla>("VfxCot");
    vfxCot_->setMouseTracking(true);
    vfxCot_->FijarExportable(true);
    txtSol_ = CrearCajaDato("TxtSol");

    QGridLayout* filtros = DisponerFiltros(QStringLiteral("Tipo:"), cboTip_, QStringLiteral("Suministros:"), cboSum_);
    QHBoxLayout* totales = DisponerConteos(QStringLiteral("Nº de Suministros solicitados:"), txtSol_);
    auto* pie = new QHBoxLayout;
    DisponerPie(pie);

    auto* columna = new QVBoxLayout(this);
    columna->addWidget(picTit_);
    columna->addLayout(filtros);
    columna->addLayout(CrearAnalisis());
    columna->addWidget(vfxCot_, 1);
    columna->addLayout(totales);
    columna->addLayout(pie);

    // Tab order follows the work: new, filters, generate, grid, quantity, analysis, add, save,
    // cancel. setTabOrder needs both widgets in the same window, which is why it runs after the
    // layouts are in place.
    const QWidget* orden[] = {cmdNuevo_,   cboFin_, cboPrg_, dtpFch_, cboPun_,     cboTip_,     cboSum_,     cboCla_,
                              cmdGenerar_, vfxCot_, txtCan_, vfxDat_, cmdAgregar_, cmdAceptar_, cmdCancelar_};
    for (std::size_t i = 1; i < std::size(orden); ++i)
        setTabOrder(const_cast<QWidget*>(orden[i - 1]), const_cast<QWidget*>(orden[i]));

    PrepararCampos(this);
    FiltrarCampo(txtCan_, FiltrarTeclaDigitos);
    const std::pair<QLineEdit*, const char*> ayudasColor[] = {{txtPro_, "CostoPro"}, {txtSge_, "Saldo"}};
    for (const auto& [caja, tipo] : ayudasColor) {
        QLineEdit* coloreada = caja;
        const QString clase = QString::fromLatin1(tipo);
        connect(PrepararCampo(caja), &ComportamientoCampo::mouseMoved, caja,
                [coloreada, clase] { ToolTipColorTexto(coloreada, clase); });
    }
    // Recalculates the total on each change of the quantity with the costoUnitario_ of that
    // moment. That is why Analizar shows the costs first and fills txtCan_ afterwards.
    connect(txtCan_, &QLineEdit::textChanged, this,
            [this] { txtTtl_->setText(TextoImporte(costoUnitario_, txtCan_->text())); });
    // Enter en los filtros, las teclas de la cantidad y de "&Agregar" y F5 en los botones
    // llegan aquí antes que el comportamiento común.
    for (QWidget* control : std::initializer_list<QWidget*>{cboFin_, cboPrg_, dtpFch_, cboPun_, cboTip_, cboSum_,
                                                            cboCla_, txtCan_, cmdAgregar_, cmdNuevo_, cmdCancelar_})
        control->installEventFilter(this);
    ExigirFuenteAntesDelPrograma(cboPrg_, cboFin_);
}

QLayout* FrmAdqCot::CrearAnalisis()
{
    vfxDat_ = CrearControl<Grilla>("VfxDat");
    vfxDat_->FijarExportable(true);
    vfxDat_->setMinimumHeight(vfxDat_->fontMetrics().height() * 12);
    txtRef_ = CrearCajaAdqCot("TxtRef", Qt::AlignRight | Qt::AlignVCenter);
    txtPro_ = CrearCajaAdqCot("TxtPro", Qt::AlignRight | Qt::AlignVCenter);
    txtMax_ = CrearCajaAdqCot("TxtMax", Qt::AlignRight | Qt::AlignVCenter);
    txtSge_ = CrearCajaAdqCot("TxtSge", Qt::AlignRight | Qt::AlignVCenter);
    txtSfu_ = CrearCajaAdqCot("TxtSfu", Qt::AlignRight | Qt::AlignVCenter);
    txtCan_ = CrearCaja("TxtCan", 7);
    txtCan_->setAlignment(Qt::AlignCenter);
    txtUni_ = CrearCajaAdqCot("TxtUni", Qt::AlignRight | Qt::AlignVCenter);
    txtTtl_ = CrearCajaAdqCot("TxtTtl", Qt::AlignRight | Qt::AlignVCenter);
    cmdAgregar_ = CrearBotonAyuda("CmdAgregar", QString(), QStringLiteral("AG1"));
    cmdAgregar_->setIcon(QIcon::fromTheme(QStringLiteral("list-add"), style()->standardIcon(QStyle::SP_ArrowDown)));
    cmdAgregar_->setAccessibleName(QStringLiteral("Agregar registros a la grilla."));

    auto* cajas = new QGridLayout;
    const std::pair<const char*, QLineEdit*> filas[] = {{"Precio Referencial:", txtRef_},
                                                        {"Costo Promedio Compras:", txtPro_},
                                                        {"Nivel Máximo:", txtMax_},
                                                        {"Saldo General:", txtSge_},
                                                        {"Saldo Fuente de Reposición:", txtSfu_},
                                                        {"Cantidad Solicitada:", txtCan_},
                                                        {"C./Unitario:", txtUni_},
                                                        {"C./Total:", txtTtl_}};
    int fila = 0;
    for (const auto& [rotulo, caja] : filas) {
        cajas->addWidget(CrearRotulo(QString::fromUtf8(rotulo), caja), fila, 0);
        // The sample text sets the width, so amounts of up to seven whole digits and two decimals
        // fit whatever the font.
        caja->setFixedWidth(caja->fontMetrics().horizontalAdvance(QStringLiteral("0,000,000.00")) + 12);
        cajas->addWidget(caja, fila, 1);
        ++fila;
    }
    // Row 5 counted from 0 is that of txtCan_, so the button sits beside the quantity; moving a
    // row of filas means changing this number.
    cajas->addWidget(cmdAgregar_, 5, 2);
    // After the loop fila is 8, the first free row; giving it the stretch keeps the boxes together
    // at the top.
    cajas->setRowStretch(fila, 1);

    auto* analisis = new QHBoxLayout;
    analisis->addWidget(vfxDat_, 1);
    analisis->addLayout(cajas);
    return analisis;
}

void FrmAdqCot::ConectarGrillas()
{
    vfxCot_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    connect(vfxCot_, &Grilla::focusIn, this, [this] {
        // Volver a la grilla durante un análisis lo cancela.
        if (vfxCot_->ColorSeleccion() == kColorAmarillo) CancelarAnalisisSuministro();
        if (ConDatos()) ResaltarFila(vfxCot_);
    });
    connect(vfxCot_, &Grilla::cellDoubleClicked, this, [this] { EjecutarOperacion([this] { Analizar(); }); });
    connect(vfxCot_, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) {
        // Enter starts an analysis from the normal highlight, kColorGrisClaro. During an analysis
        // the row is yellow and after saving it is kColorCeleste, so in those states the key does
        // nothing here.
        if (EsEnter(tecla) && vfxCot_->ColorSeleccion() == kColorGrisClaro) EjecutarOperacion([this] { Analizar(); });
        else if (tecla == Qt::Key_Delete) EliminarSuministroSolicitud();
    });
    MostrarAyudaSupr(vfxCot_, QStringLiteral("Supr quita de la solicitud el suministro elegido."));
    connect(vfxCot_, &Grilla::mouseMoved, this, [this](int fila, int columna) {
        vfxCot_->setToolTip(fila >= 1 && columna >= 0 ? vfxCot_->Texto(fila, columna) : QString());
    });
    connect(vfxCot_, &Grilla::mouseDown, this, [this](Qt::MouseButton boton, int, int) {
        if (boton == Qt::RightButton) MenuDeGrilla(vfxCot_, QCursor::pos());
    });

    connect(vfxDat_, &Grilla::focusIn, this, [this] {
        ResaltarFila(vfxDat_);
        vfxDat_->FijarModoResaltado(Grilla::Resaltado::Siempre);
    });
    connect(vfxDat_, &Grilla::focusOut, this, [this] {
        GrillaHabilitadaSimple(vfxDat_);
        vfxDat_->FijarModoResaltado(Grilla::Resaltado::Nunca);
    });
    connect(vfxDat_, &Grilla::cellDoubleClicked, this, [this] { EjecutarOperacion([this] { AbrirGrafica(); }); });
    connect(vfxDat_, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) {
        // F2 or F5 goes to the quantity, and F2 in txtCan_ comes back here through eventFilter.
        // The check matters because a disabled box cannot take the focus.
        if (EsEnter(tecla)) EjecutarOperacion([this] { AbrirGrafica(); });
        else if (tecla == Qt::Key_Escape) CancelarAnalisisSuministro();
        else if ((tecla == Qt::Key_F2 || tecla == Qt::Key_F5) && txtCan_->isEnabled()) txtCan_->setFocus();
    });
    connect(vfxDat_, &Grilla::mouseDown, this, [this](Qt::MouseButton boton, int, int) {
        if (boton == Qt::RightButton) MenuDeGrilla(vfxDat_, QCursor::pos());
    });
}

// ---------------------------------------------------------------- filtros

bool FrmAdqCot::eventFilter(QObject* objeto, QEvent* evento)
{
    // Returning true consumes the key, so neither the control nor the filters installed earlier
    // see it; the calls to the base class let it go on.
    if (evento->type() != QEvent::KeyPress) return QWidget::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (objeto == txtCan_) {
        if (EsEnter(tecla)) {
            cmdAgregar_->setFocus();
            return true;
        }
        // Up and Down leave the analysis just like Escape, and the quantity typed is lost.
        if (tecla == Qt::Key_Escape || tecla == Qt::Key_Up || tecla == Qt::Key_Down) {
            CancelarAnalisisSuministro();
            return true;
        }
        if (tecla == Qt::Key_F2 && vfxDat_->isEnabled()) {
            vfxDat_->FijarModoResaltado(Grilla::Resaltado::Siempre);
            vfxDat_->setFocus();
            return true;
        }
        return QWidget::eventFilter(objeto, evento);
    }
    if (objeto == cmdAgregar_) {
        // Delete removes the row under analysis, so it is taken here while vfxCot_ is yellow;
        // other keys keep their usual effect on a button.
        if (tecla == Qt::Key_Escape) CancelarAnalisisSuministro();
        else if (tecla == Qt::Key_Delete && vfxCot_->ColorSeleccion() == kColorAmarillo) EliminarSuministroSolicitud();
        else return QWidget::eventFilter(objeto, evento);
        return true;
    }
    if (objeto == cmdNuevo_ || objeto == cmdCancelar_) {
        if (tecla != Qt::Key_F5) return QWidget::eventFilter(objeto, evento);
        // Sólo la solicitud guardada (grilla celeste) se abre en su reporte.
        if (vfxCot_->ColorSeleccion() == kColorCeleste) AbrirReporte();
        return true;
    }
    if (!EsEnter(tecla)) return QWidget::eventFilter(objeto, evento);
    PasarAlSiguienteFiltro(objeto);
    return true;
}

// ---------------------------------------------------------------- generación

void FrmAdqCot::on_CmdGenerar_clicked()
{
    // Puts the filters back to white before checking them. ColorearFiltros whitens the programme
    // too, so a disabled one is set back to grey.
    ColorearFiltros(kColorBlanco);
    if (!cboPrg_->isEnabled()) FijarColorFondo(cboPrg_, kColorSombraBoton);
    FijarColorFondo(cmdGenerar_, kColorCaraBoton);
    if (!ComprobarFiltros()) return;
    EjecutarOperacion([this] { Generar(); });
}

// The validation functions return true when they object, hence the inverted reading. The first
// objection ends the check, so one message is shown at a time. The classification is not checked:
// leaving it empty means no filtering by marked supplies.
bool FrmAdqCot::ComprobarFiltros()
{
    if (ValidarComboVacio(cboFin_, QStringLiteral("Seleccionar la fuente de reposición."))) return false;
    if (ValidarProgramaCombo(cboPrg_, cboFin_)) return false;
    if (ValidarComboVacio(cboPun_, QStringLiteral("Seleccionar el punto de información."))) return false;
    if (ValidarComboVacio(cboTip_, QStringLiteral("Seleccionar el tipo de solicitud."))) return false;
    if (ValidarComboVacio(cboSum_, QStringLiteral("Seleccionar la lista de suministros."))) return false;
    return true;
}

void FrmAdqCot::Generar()
{
    // The choice is copied to filtros_ because it has to outlive this call: Analizar uses it for
    // the calculation and DatosGuardado for the saved header.
    filtros_.fuente = DatoCombo(cboFin_);
    // No programme chosen counts as 0, the same as for the sources that do not take one.
    filtros_.programa = cboPrg_->currentText().isEmpty() ? 0 : DatoCombo(cboPrg_);
    filtros_.punto = DatoCombo(cboPun_);
    filtros_.clasificada = !cboCla_->currentText().isEmpty();
    {
        ProgresoEnCurso progreso(QStringLiteral("Generando..."), 2);
        AbrirBaseDatos();
        // Datum 1 of cboSum_ takes the supplies from the CPT with the complete filtros_; with the
        // other choice what counts is whether a classification was chosen.
        const SentenciaCotizacion lista = DatoCombo(cboSum_) == 1 ? SentenciaSuministrosCPT(filtros_)
                                                                  : SentenciaSuministrosSeleccion(filtros_.clasificada);
        progreso.Avanzar();
        CargarGrilla(vfxCot_, lista.sql, lista.valores, 5,
                     DatoCombo(cboSum_) == 1 ? QStringLiteral("No hay suministros registrados en algún (CPT).")
                                             : QStringLiteral("No hay suministros seleccionados."),
                     true);
        progreso.AvanzarHasta(2);
    }
    RefrescarTotales();
    // From here the filters stay locked, because DatosGuardado takes the texts of the point, type,
    // list and classification from the combos and they must describe the list just loaded.
    HabilitarFiltros(false);
    // ComprobarGuardado reads this disabled button as proof that the list was generated.
    cmdGenerar_->setEnabled(false);
    cmdAceptar_->setEnabled(true);
    cmdNuevo_->setEnabled(false);
    vfxCot_->setEnabled(true);
    if (ConDatos()) ResaltarFila(vfxCot_);
    vfxCot_->setFocus();
}

// ---------------------------------------------------------------- análisis

bool FrmAdqCot::ConDatos() const { return vfxCot_->Filas() > 1; }

void FrmAdqCot::IniciarGrillaCotizacion()
{
    IniciarGrilla(vfxCot_, kCotColumnas,
                  {QStringLiteral("SelId"), QStringLiteral("Código"), QStringLiteral("Suministro"),
                   QStringLiteral("Forma F./Presentación"), QStringLiteral("Consentración/Unidad"),
                   QStringLiteral("Cantidad Sol."), QStringLiteral("C./Unitario"), QStringLiteral("C./Total")});
    AnchoColumnas(vfxCot_, kCotColumnas, {0, 900, 4250, 3000, 3000, 1200, 1000, 1400});
}

void FrmAdqCot::IniciarGrillaAnalisis()
{
    IniciarGrilla(vfxDat_, 4,
                  {QString(), QStringLiteral("Consumo Promedio Mensual"), QStringLiteral("Meses de Existencia Disp."),
                   QStringLiteral("Cantidad a Solicitar")});
    // The first column holds the row labels, so it is fixed and the data columns start at 1;
    // MostrarAnalisis colours number 2, the months.
    vfxDat_->FijarColumnasFijas(1);
    // Más angostas que en la ventana de siempre: el panel comparte el ancho con las cajas.
    AnchoColumnas(vfxDat_, 4, {1800, 2600, 2600, 1900});
    vfxDat_->FijarAlineacionColumna(0, Qt::AlignRight | Qt::AlignVCenter);
    for (int columna = 1; columna <= 3; ++columna) vfxDat_->FijarAlineacionColumna(columna, Qt::AlignCenter);
}

void FrmAdqCot::Analizar()
{
    // Row 0 holds the headings, so a grid of one row has no supply to analyse.
    if (!ConDatos()) return;
    GrillaHabilitadaSimple(vfxDat_);
    // Without this the row would lose its highlight when the focus moves to txtCan_, and the user
    // would not see which supply the panel describes.
    vfxCot_->FijarModoResaltado(Grilla::Resaltado::Siempre);
    VaciarGrilla(vfxDat_, true);
    IniciarGrillaAnalisis();
    ColorearAnalisis(kColorBlanco);
    const int fila = vfxCot_->Fila();
    // Kept as a member because AbrirGrafica asks for the same supply later.
    suministroAnalizado_ = vfxCot_->Texto(fila, kCotSelId).toInt();
    txtMax_->setText(NivelMaximo);
    filtros_.punto = DatoCombo(cboPun_);
    AbrirBaseDatos();
    const AnalisisCotizacion analisis = AnalizarSuministroCotizacion(filtros_, suministroAnalizado_, NivelMaximo);
    MostrarAnalisis(analisis);
    // Un panel de guiones no dice por qué: se nombra el pedido trimestral que falta.
    const QString sinInforme = TextoSinInformeCotizacion(filtros_, analisis);
    // The notice is shown before the row turns yellow. Closing a dialog can give the focus back to
    // vfxCot_, and its focusIn cancels the analysis when it finds yellow.
    if (!sinInforme.isEmpty()) MostrarInformacion(sinInforme);
    // Loads the quantity already registered, or an empty text for a row without one, so that it
    // can be corrected.
    txtCan_->setText(vfxCot_->Texto(fila, kCotCantidad));
    if (AlertaCosto == 1) ColorearCostoTexto(txtPro_, suministroAnalizado_, QStringLiteral("Promedio"), false);
    if (AlertaDisponibilidad == 1) ColorearConsumoTexto(txtSge_, suministroAnalizado_, false);
    // Yellow is more than a look: the focusIn of vfxCot_ and eventFilter take it as the sign that
    // an analysis is open.
    ResaltarFilaAmarillo(vfxCot_);
    HabilitarCantidad(true);
    cmdAgregar_->setEnabled(true);
    vfxDat_->setEnabled(true);
    txtCan_->setFocus();
}

void FrmAdqCot::MostrarAnalisis(const AnalisisCotizacion& analisis)
{
    txtRef_->setText(TextoCosto(analisis.referencial));
    txtPro_->setText(TextoCosto(analisis.promedio));
    txtSge_->setText(QString::number(analisis.saldoGeneral));
    txtSfu_->setText(QString::number(analisis.saldoFuente));
    // The reference price wins when it is not zero; otherwise the average purchase cost is used.
    // With referencial "0" and promedio "1.25" the unit cost is 1.25; with referencial "0.80" it
    // is 0.80 whatever the average.
    costoUnitario_ = ValorTexto(analisis.referencial) != 0 ? analisis.referencial : analisis.promedio;
    txtUni_->setText(TextoCosto(costoUnitario_));
    std::vector<QStringList> filas;
    for (const FilaAnalisis& f : analisis.filas) filas.push_back({f.rotulo, f.cpm, f.meses, f.cantidad});
    vfxDat_->AgregarFilas(std::move(filas));
    ColorearMesesCelda(vfxDat_, 2);
}

// Registrar, cancelar y quitar terminan el análisis igual: panel vacío, cajas grises.
void FrmAdqCot::TerminarAnalisis()
{
    // The yellow row is not repainted here. Whoever calls this must highlight or reset vfxCot_
    // afterwards, or the other methods would go on seeing an open analysis.
    vfxCot_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    vfxDat_->FijarFilas(0);
    vfxDat_->FijarColumnas(0);
    LimpiarAnalisis();
    ColorearAnalisis(kColorSombraBoton);
    HabilitarCantidad(false);
    cmdAgregar_->setEnabled(false);
    vfxDat_->setEnabled(false);
}

void FrmAdqCot::on_CmdAgregar_clicked()
{
    FijarColorFondo(cmdAgregar_, kColorCaraBoton);
    RestaurarColorTexto(txtCan_);
    // An empty box is an error, not a zero: to take a quantity back the user registers 0.
    if (ValidarTextoVacio(txtCan_, QStringLiteral("Registrar la cantidad."))) return;
    const int fila = vfxCot_->Fila();
    // La cantidad vale por su número entero: "00" borra como "0" y "007" es 7.
    const qint64 cantidad = txtCan_->text().toLongLong();
    if (cantidad == 0) {
        // Emptying the three cells keeps the row in the grid but takes it out of the count, of the
        // total and of what is saved.
        for (int columna : {kCotCantidad, kCotUnitario, kCotTotal}) vfxCot_->FijarTexto(fila, columna, QString());
    } else {
        vfxCot_->FijarTexto(fila, kCotCantidad, QString::number(cantidad));
        // The cost and the total are copied from the panel before TerminarAnalisis empties it.
        vfxCot_->FijarTexto(fila, kCotUnitario, txtUni_->text());
        vfxCot_->FijarTexto(fila, kCotTotal, txtTtl_->text());
    }
    TerminarAnalisis();
    ColorFondoCelda(vfxCot_, kCotCodigo, fila, cantidad == 0 ? 0 : kColorSolicitado, false);
    RefrescarTotales();
    // Goes to the next supply for continuous entry and stays on the last one: with 4 rows counting
    // the headings, row 2 leads to 3 and row 3 stays.
    if (fila < vfxCot_->Filas() - 1) vfxCot_->FijarFila(fila + 1);
    ResaltarFila(vfxCot_);
    vfxCot_->setFocus();
}

void FrmAdqCot::CancelarAnalisisSuministro()
{
    // Zero rows, not even headings, is how Reiniciar leaves the grid; there is nothing to cancel
    // then.
    if (vfxCot_->Filas() < 1) return;
    TerminarAnalisis();
    // Takes the yellow away before setFocus, because the focusIn of vfxCot_ calls this method
    // again when it still finds yellow.
    GrillaHabilitadaSimple(vfxCot_);
    vfxCot_->setFocus();
    if (ConDatos()) ResaltarFila(vfxCot_);
}

void FrmAdqCot::EliminarSuministroSolicitud()
{
    if (!ConDatos()) return;
    const int fila = vfxCot_->Fila();
    // The row stays red while the question is open, to show what would be removed; the mode
    // Siempre keeps it visible although the dialog has the focus.
    vfxCot_->FijarModoResaltado(Grilla::Resaltado::Siempre);
    ResaltarFilaRojo(vfxCot_);
    if (Preguntar(QStringLiteral("¿Desea eliminar (") + vfxCot_->Texto(fila, kCotSuministro) +
                      QStringLiteral(") de la grilla?"),
                  QStringLiteral("Que"))) {
        vfxCot_->QuitarFila(fila);
        RefrescarTotales();
    }
    // También el panel: el análisis de una fila quitada ya no vale.
    TerminarAnalisis();
    // Runs after either answer, which also removes the red when the user says no.
    if (ConDatos()) ResaltarFila(vfxCot_);
    vfxCot_->setFocus();
}

int FrmAdqCot::ContarSuministrosSolicitados() const
{
    int solicitados = 0;
    for (int fila = 1; fila < vfxCot_->Filas(); ++fila)
        if (ValorTexto(vfxCot_->Texto(fila, kCotCantidad)) > 0) ++solicitados;
    return solicitados;
}

void FrmAdqCot::RefrescarTotales()
{
    // Shows requested over listed, as in "12/150" for 12 quantities in a grid of 151 rows with the
    // headings. A grid without rows would give -1, which max turns into 0. DatosGuardado saves
    // this text as it is.
    txtSol_->setText(
        QStringLiteral("%1/%2").arg(ContarSuministrosSolicitados()).arg(std::max(0, vfxCot_->Filas() - 1)));
    txtTot_->setText(TotalColumnaTexto(vfxCot_, kCotTotal));
}

void FrmAdqCot::MenuDeGrilla(Grilla* grilla, const QPoint& posicion)
{
    OrigenMenu = QStringLiteral("Grilla");
    // MenuGrilla is shared by both grids, so earlier texts are wiped before filling the positions
    // that this one uses.
    MenuGrilla.fill(QString());
    // Neither the heading row nor the first column is counted: that column is the hidden key in
    // vfxCot_ and the row labels in vfxDat_.
    MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(grilla->Filas() - 1);
    MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(grilla->Columnas() - 1);
    MenuGrilla[10] = QStringLiteral("Exportar");
    if (grilla == vfxCot_) {
        MenuGrilla[3] = QStringLiteral("UnColor");
        MenuGrilla[4] = QStringLiteral("Azul: (Suministro Programado)");
    } else {
        MenuGrilla[3] = QStringLiteral("TresColores");
        MenuGrilla[4] = QStringLiteral("Blanco: (MED Adecuado)");
        MenuGrilla[5] = QStringLiteral("Amarillo: (MED Sobre el Nivel Máximo)");
        MenuGrilla[6] = QStringLiteral("Naranja: (MED Bajo el Nivel Mínimo)");
        MenuGrilla[11] = QStringLiteral("DobleClic");
        MenuGrilla[12] = QStringLiteral("UnaColumna");
        MenuGrilla[13] = QStringLiteral("Cualquiera");
    }
    std::function<void()> eliminar;
    if (grilla == vfxCot_) eliminar = [this] { EliminarSuministroSolicitud(); };
    MostrarMenuGrilla(posicion, eliminar);
}

void FrmAdqCot::AbrirGrafica()
{
    // Uses the supply left by Analizar. This is reached from vfxDat_, which is enabled while an
    // analysis is open, so the value is current. exec() holds the flow until the dialog is closed.
    FrmOtrGra grafica(this);
    grafica.CargarGrafica(suministroAnalizado_, filtros_.fuente, filtros_.programa, DatoCombo(cboPun_));
    grafica.exec();
}

// ---------------------------------------------------------------- guardar

void FrmAdqCot::on_CmdAceptar_clicked()
{
    for (QComboBox* combo : {cboFin_, cboPrg_, cboTip_, cboSum_, cboCla_}) RestaurarColorCombo(combo);
    for (QPushButton* boton : {cmdAgregar_, cmdAceptar_, cmdNuevo_, cmdCancelar_})
        FijarColorFondo(boton, kColorCaraBoton);
    if (!ComprobarGuardado()) return;
    if (!Preguntar(QStringLiteral("¿Desea guardar los registros de la solicitud de cotización Nº: ") + txtNro_->text() +
                       QStringLiteral("?"),
                   QStringLiteral("Que"))) {
        MarcarBoton(cmdAceptar_);
        return;
    }
    const DatosCotizacion datos = DatosGuardado();
    int numero = 0;
    bool guardada = false;
    {
        VentanaOcupada ocupada(this);
        guardada = EjecutarOperacion([&] {
            AbrirBaseDatos();
            numero = GuardarCotizacion(datos);
        });
    }
    // After a failure the window stays as it was, with the quantities and cmdAceptar_ available
    // for another attempt.
    if (!guardada) return;
    // GuardarCotizacion returns the number it used, so it replaces the proposed one here and in
    // txtNro_, where the message and AbrirReporte read it.
    numeroCotizacion_ = numero;
    txtNro_->setText(QString::number(numero));
    LimpiarColoresGrilla(vfxCot_);
    ColorearConteos(kColorCeleste);
    ColorearFiltros(kColorCeleste);
    ColorearAnalisis(kColorCeleste);
    // Leaves the selection in kColorCeleste, which is what eventFilter looks for before opening
    // the report with F5.
    GrillaGuardadaSimple(vfxCot_);
    // Set here and in Reiniciar, when no unsaved request is left; Nuevo clears it.
    cerrarAlCancelar_ = true;
    HabilitarFiltros(false);
    HabilitarCantidad(false);
    vfxDat_->setEnabled(false);
    vfxCot_->setEnabled(false);
    for (QPushButton* boton : {cmdGenerar_, cmdAgregar_, cmdAceptar_}) boton->setEnabled(false);
    cmdNuevo_->setEnabled(true);
    MostrarInformacion(QStringLiteral("Los registros de la solicitud de cotización Nº: ") + txtNro_->text() +
                       QStringLiteral(" se guardaron correctamente."));
    MarcarBoton(cmdNuevo_);
}

bool FrmAdqCot::ComprobarGuardado()
{
    // The filters are checked here as well as before generating, because this button is enabled
    // from Nuevo on, before a list exists.
    if (ValidarComboVacio(cboFin_, QStringLiteral("Seleccionar la fuente de reposición."))) return false;
    if (ValidarProgramaCombo(cboPrg_, cboFin_)) return false;
    if (ValidarComboVacio(cboTip_, QStringLiteral("Seleccione el tipo de solicitud."))) return false;
    if (ValidarComboVacio(cboSum_, QStringLiteral("Seleccionar la lista de suministros."))) return false;
    if (cmdGenerar_->isEnabled()) {
        MostrarAdvertencia(QStringLiteral("Falta generar información para la solicitud."));
        cmdGenerar_->setFocus();
        return false;
    }
    if (!ConDatos()) {
        MostrarAdvertencia(QStringLiteral("No hay suministros registrados."));
        // The filters are locked after generating, so the source combo may be unable to take the
        // focus.
        if (cboFin_->isEnabled()) cboFin_->setFocus();
        else if (cmdAceptar_->isEnabled()) MarcarBoton(cmdAceptar_);
        return false;
    }
    // An open analysis has a quantity that has not reached the grid yet; saving now would leave it
    // out.
    if (cmdAgregar_->isEnabled()) {
        MostrarAdvertencia(
            QStringLiteral("¡Hay un suministro en proceso de registro de cantidad requerida!\n\nRegistre la cantidad y "
                           "presiones el botón agregar o presione (ESCAPE) para cancelarlo."));
        if (txtCan_->isEnabled()) txtCan_->setFocus();
        else cmdAgregar_->setFocus();
        return false;
    }
    if (ContarSuministrosSolicitados() == 0) {
        MostrarAdvertencia(QStringLiteral("No hay suministros solicitados."));
        if (cboFin_->isEnabled()) cboFin_->setFocus();
        else if (vfxCot_->isEnabled()) vfxCot_->setFocus();
        return false;
    }
    return true;
}

DatosCotizacion FrmAdqCot::DatosGuardado() const
{
    DatosCotizacion d;
    d.numero = numeroCotizacion_;
    d.fuente = filtros_.fuente;
    d.programa = filtros_.programa;
    d.punto = cboPun_->currentText();
    d.tipo = cboTip_->currentText();
    d.lista = cboSum_->currentText();
    d.solicitados = txtSol_->text();
    d.clasificacion = cboCla_->currentText();
    d.fecha = Hoy();
    for (int fila = 1; fila < vfxCot_->Filas(); ++fila) {
        const qint64 cantidad = static_cast<qint64>(ValorTexto(vfxCot_->Texto(fila, kCotCantidad)));
        // Rows without a quantity are listed but not requested. The rule is that of
        // ContarSuministrosSolicitados, so the number of lines saved agrees with txtSol_.
        if (cantidad <= 0) continue;
        // "C./Unitario" muestra el costo como dinero: se guarda su número en escritura simple.
        d.lineas.push_back({vfxCot_->Texto(fila, kCotSelId).toInt(), cantidad,
                            TextoNumero(ValorMostrado(vfxCot_->Texto(fila, kCotUnitario)))});
    }
    return d;
}

void FrmAdqCot::AbrirReporte()
{
    ImpresionDirecta = true;
    auto* reporte = AbrirReporteReceptor<ReceptorCotizacion>(QStringLiteral("AdqRepCot"));
    if (!reporte) return;
    reporte->CargarCotizaciones(txtNro_->text().toInt(), cboFin_->currentText(), cboPrg_->currentText(),
                                cboPun_->currentText(), FechaTexto(dtpFch_->Fecha()), cboTip_->currentText(),
                                cboSum_->currentText(), txtSol_->text(), cboCla_->currentText());
}

// ---------------------------------------------------------------- nuevo y cancelar

void FrmAdqCot::on_CmdNuevo_clicked()
{
    EjecutarOperacion([this] { Nuevo(); });
}

void FrmAdqCot::Nuevo()
{
    LimpiarConteos();
    LimpiarFiltros();
    LimpiarAnalisis();
    vfxDat_->FijarFilas(0);
    vfxDat_->FijarColumnas(0);
    VaciarGrilla(vfxCot_, true);
    IniciarGrillaCotizacion();
    vfxCot_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    AbrirBaseDatos();
    numeroCotizacion_ = SiguienteCotizacion();
    CargarComboFuentes(cboFin_, false);
    CargarComboProgramas(cboPrg_, false);
    CargarComboPuntos(cboPun_, false);
    CargarComboClasificaciones(cboCla_, 1, false);
    CargarComboLista(cboTip_, 2, {QStringLiteral("Trimestral"), QStringLiteral("Emergencia")}, -1);
    CargarComboLista(cboSum_, 2, {QStringLiteral("Lista (CPT)"), QStringLiteral("Lista Selección")}, -1);
    txtNro_->setText(QString::number(numeroCotizacion_));
    // Added after the points are loaded; its datum 0 reaches filtros_.punto as the choice of no
    // single point.
    AgregarItemCombo(cboPun_, QStringLiteral("TODOS"), 0);
    ColorearConteos(kColorBlanco);
    ColorearFiltros(kColorBlanco);
    ColorearAnalisis(kColorSombraBoton);
    GrillaHabilitadaSimple(vfxCot_);
    vfxCot_->setEnabled(true);
    cerrarAlCancelar_ = false;
    HabilitarFiltros(true);
    cmdGenerar_->setEnabled(true);
    cmdAgregar_->setEnabled(false);
    cmdAceptar_->setEnabled(true);
    cmdNuevo_->setEnabled(false);
    FijarColorFondo(cmdNuevo_, kColorCaraBoton);
    PrepararComboClasificacion(cboCla_);
    // El programa espera a que se elija la segunda fuente.
    AcoplarProgramaFuente(cboPrg_, cboFin_->currentIndex());
    cboFin_->setFocus();
}

void FrmAdqCot::Reiniciar()
{
    LimpiarConteos();
    LimpiarFiltros();
    LimpiarAnalisis();
    for (Grilla* grilla : {vfxDat_, vfxCot_}) {
        VaciarGrilla(grilla, false);
        grilla->FijarFilas(0);
        grilla->FijarColumnas(0);
    }
    ColorearConteos(kColorSombraBoton);
    ColorearFiltros(kColorSombraBoton);
    ColorearAnalisis(kColorSombraBoton);
    GrillaBloqueadaSimple(vfxCot_);
    for (QPushButton* boton : {cmdGenerar_, cmdAgregar_, cmdAceptar_, cmdNuevo_})
        FijarColorFondo(boton, kColorCaraBoton);
    cerrarAlCancelar_ = true;
    HabilitarFiltros(false);
    HabilitarCantidad(false);
    vfxDat_->setEnabled(false);
    vfxCot_->setEnabled(false);
    for (QPushButton* boton : {cmdGenerar_, cmdAgregar_, cmdAceptar_}) boton->setEnabled(false);
    cmdNuevo_->setEnabled(true);
    MarcarBoton(cmdCancelar_);
}

// ---------------------------------------------------------------- estados

void FrmAdqCot::LimpiarAnalisis()
{
    // The order matters: clearing txtCan_ fires textChanged, which writes into txtTtl_, so txtTtl_
    // has to be cleared after it.
    for (QLineEdit* caja : {txtRef_, txtPro_, txtMax_, txtSge_, txtSfu_, txtCan_, txtUni_, txtTtl_}) caja->clear();
    // Forgotten too, so a later change of the quantity is not multiplied by the cost of the
    // previous supply.
    costoUnitario_.clear();
    for (QLineEdit* caja : {txtPro_, txtSge_}) caja->setEnabled(false);
}

void FrmAdqCot::ColorearAnalisis(quint32 color)
{
    for (QLineEdit* caja : {txtRef_, txtPro_, txtMax_, txtSge_, txtSfu_, txtCan_, txtUni_, txtTtl_})
        FijarColorFondo(caja, color);
}

// Analizar is the caller that passes true; the others close the box, so a quantity is typed with a
// row under analysis.
void FrmAdqCot::HabilitarCantidad(bool habilitada) { txtCan_->setEnabled(habilitada); }
