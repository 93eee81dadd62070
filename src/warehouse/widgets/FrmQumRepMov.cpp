/*
 * Runs a stepwise report window: Nuevo loads and unlocks the filters, Generar turns them into a
 * request that fills the grid, Imprimir exports that same request, and Cancelar goes back to the
 * locked state and then closes. Generar keeps the request, its form (a row per supply, or per
 * point and supply) and the heading texts in pedido_, porPunto_ and cabecera_, so printing follows
 * the last generation and not what the combos show now. porPunto_ also shifts the supply columns
 * three places, which is why the grid titles and the column checkboxes both depend on it.
 */
#include "warehouse/widgets/FrmQumRepMov.h"

#include "export/ParametrosReporte.h"
#include "export/widgets/ExportarGrilla.h"
#include "lists/widgets/ListaRegistrados.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/Servicios.h"
#include "shared/ValoresMenu.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/ControlesNombrados.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/AparienciaVentanas.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"
#include "warehouse/MovimientoSuministros.h"
#include "warehouse/widgets/ReportesExistencias.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Registers the window during static initialization under the key QumRepMov; the factory ignores
// the text it is handed and makes a new window.
const RegistroVentana registroFrmQumRepMov({"QumRepMov"}, [](const QString&) { return new FrmQumRepMov; });

const QStringList kMesesMovimiento = {"Ene", "Feb", "Mar", "Abr", "May", "Jun",
                                      "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};
const QStringList kTitulosSuministroMovimiento = {"Código", "Suministro", "Forma F./Pres.", "Con./Unid. de M.",
                                                  "Total"};
// Paired by position with the five titles above; a title added there needs a width here, or the
// month widths that follow would slide onto the wrong columns.
const QList<int> kAnchosSuministroMovimiento = {800, 1900, 1400, 1400, 1000};

// Las casillas de columnas: la columna en la forma sumada (en la forma por punto, tres más)
// y su ancho al marcarla.
struct CasillaMovimiento {
    const char* nombre;
    const char* titulo;
    const char* ayuda;
    int columna;
    int ancho;
};
// AplicarCasillas pairs this table by index with casillas_, which the constructor fills in the
// same order. ChkFof governs column 2 in the summed form and 2 + 3 = 5 in the per-point form.
const CasillaMovimiento kCasillasMovimiento[] = {
    {"ChkSum", "Sum", "SUM", 1, 1900},
    {"ChkFof", "For", "FOF", 2, 1400},
    {"ChkCon", "Con", "CON", 3, 1400},
};
// Must equal the number of point columns that IniciarGrillaMovimiento puts before the supply ones.
constexpr int kColumnasPuntoMovimiento = 3;

}  // namespace

FrmQumRepMov::FrmQumRepMov()
{
    setObjectName(QStringLiteral("FrmQumRepMov"));
    setWindowTitle(QStringLiteral("QUMA > Reportes > Movimiento de Suministros"));

    cboFin_ = CrearCombo("CboFin");
    cboPun_ = CrearCombo("CboPun");
    cboTip_ = CrearCombo("CboTip");
    cboCla_ = CrearCombo("CboCla");
    cmdGenerar_ = CrearBotonAyuda("CmdGenerar", QStringLiteral("&Generar"),
                                  QStringLiteral("Generar información de consumo histórico."));
    chkAgr_ = CrearControl<QCheckBox>("ChkAgr");
    chkAgr_->setText(QStringLiteral("Agrupar"));
    vfxMov_ = CrearControl<Grilla>("VfxMov");
    vfxMov_->setContextMenuPolicy(Qt::CustomContextMenu);
    vfxMov_->setMouseTracking(true);
    vfxMov_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    cmdImprimir_ = CrearBotonAyuda("CmdImprimir", QStringLiteral("&Imprimir"), QStringLiteral("IM1"));
    cmdNuevo_ = CrearBotonAyuda("CmdNuevo", QStringLiteral("&Nuevo"), QStringLiteral("NU1"));
    cmdCancelar_ = CrearBotonAyuda("CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));

    auto* elecciones =
        CrearEleccionesExistencias(cboFin_, cboPun_, cboTip_, QStringLiteral("Movimiento:"), cboCla_, cmdGenerar_);

    auto* pie = new QHBoxLayout;
    for (const CasillaMovimiento& definicion : kCasillasMovimiento) {
        auto* casilla = CrearControl<QCheckBox>(definicion.nombre);
        casilla->setText(QString::fromLatin1(definicion.titulo));
        casilla->setChecked(true);
        ToolTipColumna(casilla, QString::fromLatin1(definicion.ayuda));
        casillas_ << casilla;
        pie->addWidget(casilla);
        connect(casilla, &QCheckBox::clicked, this, &FrmQumRepMov::AplicarCasillas);
    }
    pie->addWidget(chkAgr_);
    connect(chkAgr_, &QCheckBox::clicked, this, &FrmQumRepMov::AplicarCasillas);
    pie->addStretch(1);
    for (QPushButton* boton : {cmdImprimir_, cmdNuevo_, cmdCancelar_}) pie->addWidget(boton);

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(CrearTituloRegistro(QStringLiteral("Movimiento de Suministros")), 0, Qt::AlignHCenter);
    disposicion->addLayout(elecciones);
    disposicion->addWidget(vfxMov_, 1);
    disposicion->addLayout(pie);

    PrepararCampos(this);
    PrepararMenuFondo(this);
    EnterPasaAlHabilitado(cboFin_, {cboPun_});
    EnterPasaAlHabilitado(cboPun_, {cboTip_});
    EnterPasaAlHabilitado(cboTip_, {cboCla_, cmdGenerar_});
    EnterPasaAlHabilitado(cboCla_, {cmdGenerar_});
    // Also fires when code changes the choice, so the places that clear or refill this combo block
    // its signals first; otherwise loading the list could mark supplies.
    connect(cboCla_, &QComboBox::currentIndexChanged, this,
            [this](int posicion) { MarcarClasificacionExistencias(cboCla_, posicion); });
    connect(vfxMov_, &QWidget::customContextMenuRequested, this, &FrmQumRepMov::MenuDeGrilla);
    connect(vfxMov_, &Grilla::focusIn, this, [this] { ResaltarFila(vfxMov_); });
    // Columns 1 to 4 serve both forms: supply, form, unit and total when summed; point, sending,
    // supply code and supply when per point.
    connect(vfxMov_, &Grilla::mouseMoved, this, [this](int fila, int) { AyudaFilaExistencias(vfxMov_, fila, 1, 4); });

    // Matches slots such as on_CmdNuevo_clicked with child controls by object name. It runs after
    // the layouts are installed because the controls are created without a parent, and the layout
    // set on this window is what makes them its children.
    QMetaObject::connectSlotsByName(this);
    VolverInicial();
    GrillaBloqueadaSimple(vfxMov_);
}

// The constructor and the first press of Cancelar both come here. The request and the heading are
// dropped together with the rows, so they never describe a grid that has been emptied here.
void FrmQumRepMov::VolverInicial()
{
    for (QComboBox* combo : {cboFin_, cboPun_, cboTip_, cboCla_}) {
        const QSignalBlocker quieto(combo);
        combo->clear();
        FijarColorFondo(combo, kColorSombraBoton);
        combo->setEnabled(false);
    }
    VaciarGrilla(vfxMov_, false);
    vfxMov_->setEnabled(false);
    estadoInicial_ = true;
    pedido_.reset();
    cabecera_.clear();
    for (QCheckBox* casilla : casillas_) casilla->setEnabled(false);
    chkAgr_->setEnabled(false);
    cmdGenerar_->setEnabled(false);
    cmdImprimir_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
}

void FrmQumRepMov::on_CmdNuevo_clicked()
{
    EjecutarOperacion([this] {
        for (QComboBox* combo : {cboFin_, cboPun_, cboTip_, cboCla_}) {
            const QSignalBlocker quieto(combo);
            combo->clear();
        }
        AbrirBaseDatos();
        {
            const QSignalBlocker quieto(cboCla_);
            LlenarCombosExistencias(cboFin_, cboPun_, cboCla_);
        }
        AgregarItemCombo(cboPun_, QStringLiteral("AGRUPADOS"), 0);
        CargarComboLista(cboTip_, 6, TiposMovimientoSuministros(), -1);
        for (QComboBox* combo : {cboFin_, cboPun_, cboTip_, cboCla_}) {
            FijarColorFondo(combo, kColorBlanco);
            combo->setEnabled(true);
        }
        GrillaHabilitadaSimple(vfxMov_);
        estadoInicial_ = false;
        for (QCheckBox* casilla : casillas_) casilla->setEnabled(true);
        chkAgr_->setEnabled(true);
        cmdGenerar_->setEnabled(true);
        cmdImprimir_->setEnabled(true);
        cmdNuevo_->setEnabled(false);
        PrepararComboClasificacion(cboCla_);
        cboFin_->setFocus();
    });
}

void FrmQumRepMov::on_CmdGenerar_clicked()
{
    EjecutarOperacion([this] { Generar(); });
}

// Rebuilds titles and widths from porPunto_, so the caller sets that first. The summed form gives
// 5 + 12 = 17 columns; the per-point form gives 3 + 17 = 20.
void FrmQumRepMov::IniciarGrillaMovimiento()
{
    QStringList titulos;
    QList<int> anchos;
    if (porPunto_) {
        titulos = {"Código", "Punto de Información", "Envío de Inf."};
        anchos = {800, 2000, 1200};
    }
    titulos << kTitulosSuministroMovimiento << kMesesMovimiento;
    anchos << kAnchosSuministroMovimiento;
    for (int mes = 0; mes < 12; ++mes) anchos << 700;
    IniciarGrilla(vfxMov_, int(titulos.size()), titulos);
    AnchoColumnas(vfxMov_, int(anchos.size()), anchos);
}

// Validates first, so a missing filter leaves the earlier grid and request as they were. The
// checks stop at the first empty combo; the classification is optional and only sets a flag in the
// request.
void FrmQumRepMov::Generar()
{
    for (QComboBox* combo : {cboFin_, cboPun_, cboTip_, cboCla_}) FijarColorFondo(combo, kColorBlanco);
    FijarColorFondo(cmdGenerar_, kColorCaraBoton);
    if (ValidarComboVacio(cboFin_, QStringLiteral("Seleccionar la fuente de reposición.")) ||
        ValidarComboVacio(cboPun_, QStringLiteral("Seleccionar el punto de información.")) ||
        ValidarComboVacio(cboTip_, QStringLiteral("Seleccionar el tipo de movimiento.")))
        return;
    const PedidoMovimientoSuministros pedido{.fuente = DatoCombo(cboFin_),
                                             .tipo = DatoCombo(cboTip_),
                                             .punto = DatoCombo(cboPun_),
                                             .porPunto = cboPun_->currentText() == QLatin1String("AGRUPADOS"),
                                             .clasificada = !cboCla_->currentText().isEmpty()};
    {
        // The inner block ends the progress object before the focus change and the messages below.
        ProgresoEnCurso progreso(QStringLiteral("Generando..."), 3);
        VaciarGrilla(vfxMov_, true);
        // Must be set before the next two calls, which pick titles, widths and column offsets from
        // it.
        porPunto_ = pedido.porPunto;
        IniciarGrillaMovimiento();
        AplicarCasillas();
        progreso.Avanzar();
        AbrirBaseDatos();
        // Stored before the rows load, so a grid with rows has a request for Imprimir to repeat.
        pedido_ = pedido;
        const SentenciaLista sentencia = PrepararMovimientoSuministros(ConexionActual(), pedido);
        // The order matters, since each position becomes the report parameter with the same index:
        // 0 classification, 1 source, 2 point, 3 movement type.
        cabecera_ = {cboCla_->currentText(), cboFin_->currentText(), cboPun_->currentText(), cboTip_->currentText()};
        CargarGrillaNulos(vfxMov_, sentencia.sql.toStdString(), sentencia.valores,
                          porPunto_ ? kColumnasMovimientoPorPunto : kColumnasMovimientoSumado, QString(), true);
        progreso.Avanzar();
    }
    cmdImprimir_->setEnabled(true);
    cmdNuevo_->setEnabled(false);
    vfxMov_->setEnabled(true);
    ResaltarFila(vfxMov_);
    vfxMov_->setFocus();
    if (vfxMov_->Filas() > 1) return;
    // Un cuadro vacío porque falta el informe lo dice; si no, fueron los filtros.
    const QString sinInforme = TextoSinInformeMovimiento(ConexionActual(), pedido);
    if (sinInforme.isEmpty()) AvisarSinRegistrosFiltros(vfxMov_);
    else MostrarInformacion(sinInforme);
}

void FrmQumRepMov::AplicarCasillas()
{
    // The checkboxes are already enabled after Nuevo, before a generation has given the grid its
    // report columns; until then there is nothing to show or hide.
    if (vfxMov_->Columnas() < kColumnasMovimientoSumado) return;
    const int desplazamiento = porPunto_ ? kColumnasPuntoMovimiento : 0;
    for (int i = 0; i < casillas_.size(); ++i)
        MostrarOcultarColumna(casillas_[i], vfxMov_, kCasillasMovimiento[i].columna + desplazamiento,
                              kCasillasMovimiento[i].ancho);
    // Combinar sólo une el suministro de los puntos de la forma por punto.
    for (int columna = 4; columna <= 6; ++columna) vfxMov_->FijarCombinarColumna(columna, porPunto_);
    vfxMov_->FijarCombinarCeldas(porPunto_ && chkAgr_->isChecked());
}

void FrmQumRepMov::MenuDeGrilla(const QPoint& posicion)
{
    OrigenMenu = QStringLiteral("Grilla");
    MenuGrilla.fill(QString());
    MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(vfxMov_->Filas() - 1);
    MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(vfxMov_->Columnas() - 1);
    MostrarMenuGrilla(vfxMov_->viewport()->mapToGlobal(posicion));
}

void FrmQumRepMov::on_CmdImprimir_clicked()
{
    for (QPushButton* boton : {cmdGenerar_, cmdNuevo_, cmdCancelar_}) FijarColorFondo(boton, kColorCaraBoton);
    // The dereference of pedido_ below relies on this check: Generar sets the request before
    // loading rows, and VolverInicial resets it when it empties the grid.
    if (ValidarGrillaVacia(vfxMov_)) {
        FijarColorFondo(cmdImprimir_, kColorAmarillo);
        return;
    }
    EjecutarOperacion([this] {
        {
            VentanaOcupada ocupada(this);
            cmdNuevo_->setEnabled(false);
            ParametrosReporte parametros;
            for (int i = 0; i < cabecera_.size(); ++i) parametros[size_t(i)] = cabecera_[i];
            // Las dos claves escriben las mismas celdas: la forma generada elige la plantilla.
            const QString plantilla = porPunto_ ? QStringLiteral("QumRepMovAgr") : QStringLiteral("QumRepMovInd");
            const QString clave = porPunto_ ? QStringLiteral("QumRepMovInd") : QStringLiteral("QumRepMovAgr");
            AbrirBaseDatos();
            // Como la grilla: la sentencia del último "&Generar" corre otra vez.
            const SentenciaLista sentencia = PrepararMovimientoSuministros(ConexionActual(), *pedido_);
            ExportarReporte(sentencia.sql, sentencia.valores,
                            {.Plantilla = QStringLiteral("\\Reportes\\") + plantilla + QStringLiteral(".zok"),
                             .FilaInicial = 11,
                             .ClaveReporte = clave,
                             .Parametros = &parametros});
        }
        FijarColorFondo(cmdImprimir_, kColorAmarillo);
        cmdImprimir_->setFocus();
    });
}

// Works in two steps: a press with the filters unlocked clears the window, and the next one, back
// in the initial state, closes it.
void FrmQumRepMov::on_CmdCancelar_clicked()
{
    if (estadoInicial_) {
        AplicarPerfilMenu();
        CerrarVentana(this);
        return;
    }
    VolverInicial();
    for (QPushButton* boton : {cmdGenerar_, cmdImprimir_, cmdNuevo_}) FijarColorFondo(boton, kColorCaraBoton);
    FijarColorFondo(cmdCancelar_, kColorAmarillo);
}
