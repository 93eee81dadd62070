/*
 * Builds and drives the heading, counters and buttons shared by the windows that assemble a needs
 * document. The constructor only creates the common controls; the derived class must then call
 * DisponerFiltros and DisponerConteos, which place them and also store its two own combos and its
 * count box. Until then those three pointers are null, and the methods that clear, colour or
 * enable the controls would dereference them. What cancelling does depends on cerrarAlCancelar_:
 * either the window closes or the derived Reiniciar runs.
 */
#include "programming/widgets/VentanaNecesidades.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/SelectorFecha.h"
#include "programming/widgets/FiltrosDocumento.h"
#include "shared/Colores.h"
#include "shared/Fechas.h"
#include "shared/Mensajes.h"
#include "shared/Programa.h"
#include "shared/widgets/ComprobacionesFecha.h"
#include "shared/widgets/ControlesNombrados.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/ToolTips.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

VentanaNecesidades::VentanaNecesidades(const QString& nombre, const QString& titulo, const QString& imagen)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
    // The control names match those inside slots such as on_CboFin_currentIndexChanged, the
    // pattern Qt uses to connect by name, so a control and its slots must be renamed together.
    picTit_ = CrearControl<QLabel>("PicTit");
    MostrarTituloVentana(picTit_, this, RutaPrograma(imagen));
    txtNro_ = CrearCajaDato("TxtNro");
    txtNro_->setAlignment(Qt::AlignCenter);
    txtNro_->setFixedWidth(90);
    cboFin_ = CrearCombo("CboFin");
    cboPrg_ = CrearCombo("CboPrg");
    dtpFch_ = CrearControl<SelectorFecha>("DtpFch");
    // La fecha del documento es siempre la de hoy: se muestra, no se edita.
    dtpFch_->FijarSoloLectura(true);
    cboPun_ = CrearCombo("CboPun");
    cboCla_ = CrearCombo("CboCla");
    cmdGenerar_ = CrearBotonAyuda("CmdGenerar", QStringLiteral("&Generar"),
                                  QStringLiteral("Generar información de consumo histórico."));
    txtTot_ = CrearCajaDato("TxtTot");
    txtTot_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmdAceptar_ = CrearBotonAyuda("CmdAceptar", QStringLiteral("&Aceptar"), QStringLiteral("AC1"));
    cmdNuevo_ = CrearBotonAyuda("CmdNuevo", QStringLiteral("&Nuevo"), QStringLiteral("NU1"));
    cmdCancelar_ = CrearBotonAyuda("CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));
}

QGridLayout* VentanaNecesidades::DisponerFiltros(const QString& rotuloPrimero, QComboBox* primero,
                                                 const QString& rotuloSegundo, QComboBox* segundo)
{
    // Stored first because the width loop and the placement below already work through the
    // members.
    primero_ = primero;
    segundo_ = segundo;
    for (QComboBox* combo : {cboFin_, cboPrg_, cboPun_, primero_, segundo_, cboCla_}) combo->setMinimumWidth(150);
    auto* filtros = new QGridLayout;
    filtros->addWidget(CrearRotulo(QStringLiteral("Fuente de Reposición:"), cboFin_), 0, 0);
    filtros->addWidget(cboFin_, 0, 1);
    filtros->addWidget(CrearRotulo(QStringLiteral("Programa de Salud:"), cboPrg_), 0, 2);
    filtros->addWidget(cboPrg_, 0, 3);
    filtros->addWidget(CrearRotulo(QStringLiteral("Fecha:"), dtpFch_), 0, 4);
    filtros->addWidget(dtpFch_, 0, 5);
    filtros->addWidget(CrearRotulo(QStringLiteral("Nº:"), txtNro_), 0, 6);
    filtros->addWidget(txtNro_, 0, 7);
    filtros->addWidget(CrearRotulo(QStringLiteral("Punto de Información (PI):"), cboPun_), 1, 0);
    // Spans columns 1 to 5, so the point combo ends level with the date above it and the
    // classification below it.
    filtros->addWidget(cboPun_, 1, 1, 1, 5);
    filtros->addWidget(CrearRotulo(rotuloPrimero, primero_), 2, 0);
    filtros->addWidget(primero_, 2, 1);
    filtros->addWidget(CrearRotulo(rotuloSegundo, segundo_), 2, 2);
    filtros->addWidget(segundo_, 2, 3);
    filtros->addWidget(CrearRotulo(QStringLiteral("Clasificación:"), cboCla_), 2, 4);
    filtros->addWidget(cboCla_, 2, 5);
    filtros->addWidget(cmdGenerar_, 2, 6, 1, 2);
    // Column 5, shared by the date and the classification, takes the spare width when the window
    // grows.
    filtros->setColumnStretch(5, 1);
    return filtros;
}

QHBoxLayout* VentanaNecesidades::DisponerConteos(const QString& rotulo, QLineEdit* conteo)
{
    // Kept so that LimpiarConteos and ColorearConteos can treat the derived window's box together
    // with the number and the total.
    conteo_ = conteo;
    auto* conteos = new QHBoxLayout;
    conteos->addStretch(1);
    conteos->addWidget(CrearRotulo(rotulo, conteo_));
    conteo_->setFixedWidth(110);
    conteo_->setAlignment(Qt::AlignCenter);
    conteos->addWidget(conteo_);
    conteos->addSpacing(16);
    conteos->addWidget(CrearRotulo(QStringLiteral("Total:"), txtTot_));
    txtTot_->setFixedWidth(130);
    conteos->addWidget(txtTot_);
    return conteos;
}

void VentanaNecesidades::DisponerPie(QHBoxLayout* pie)
{
    // The stretch pushes the three buttons to the right; whatever the caller added to pie
    // beforehand stays on the left.
    pie->addStretch(1);
    for (QPushButton* boton : {cmdAceptar_, cmdNuevo_, cmdCancelar_}) pie->addWidget(boton);
}

void VentanaNecesidades::PasarAlSiguienteFiltro(QObject* filtro)
{
    // Gives null for a disabled control, so the focus stays put when neither candidate can take
    // it.
    const auto habilitado = [](QWidget* control) { return control->isEnabled() ? control : nullptr; };
    QWidget* destino = nullptr;
    // With the programme combo disabled, Enter on the source goes straight to the point combo. The
    // step from segundo_ works the same way: a disabled classification is skipped in favour of
    // "&Generar".
    if (filtro == cboFin_) destino = cboPrg_->isEnabled() ? cboPrg_ : habilitado(cboPun_);
    else if (filtro == cboPrg_) destino = cboPun_;
    else if (filtro == cboPun_ || filtro == dtpFch_) destino = primero_;
    else if (filtro == primero_) destino = segundo_;
    else if (filtro == segundo_) destino = cboCla_->isEnabled() ? cboCla_ : habilitado(cmdGenerar_);
    else if (filtro == cboCla_) destino = cmdGenerar_;
    // An object that is not one of these filters also leaves destino null, and the focus does not
    // move.
    if (destino) destino->setFocus();
}

void VentanaNecesidades::on_CboFin_currentIndexChanged(int posicion) { AcoplarProgramaFuente(cboPrg_, posicion); }

void VentanaNecesidades::on_CboCla_currentIndexChanged(int posicion) { MarcarClasificacionElegida(cboCla_, posicion); }

void VentanaNecesidades::on_DtpFch_dateChanged()
{
    // A date set by code while the control is disabled is not validated; the check applies only
    // when the filters are enabled.
    if (dtpFch_->isEnabled()) ValidarFechaActual(dtpFch_);
}

void VentanaNecesidades::on_CmdCancelar_clicked()
{
    // This branch asks nothing, and its return keeps Reiniciar from running on a window that has
    // just been told to close.
    if (cerrarAlCancelar_) {
        AplicarPerfilMenu();
        CerrarVentana(this);
        return;
    }
    // Asks only while the grid has rows and "&Aceptar" is enabled. With an empty grid, or with
    // rows but "&Aceptar" disabled, it resets at once; answering no leaves everything as it was.
    if (ConDatos() && cmdAceptar_->isEnabled() &&
        !Preguntar(QStringLiteral("¿Desea cancelar los datos registrados?"), QStringLiteral("Exc")))
        return;
    Reiniciar();
}

void VentanaNecesidades::LimpiarFiltros()
{
    // Clearing a combo that had a selection emits currentIndexChanged with -1, so the handlers for
    // the source and the classification must accept that position. The source is cleared before
    // the programme combo that depends on it.
    for (QComboBox* combo : {cboFin_, cboPrg_, cboPun_, primero_, segundo_, cboCla_}) combo->clear();
    dtpFch_->FijarFecha(Hoy());
}

void VentanaNecesidades::ColorearFiltros(quint32 color)
{
    for (QComboBox* combo : {cboFin_, cboPrg_, cboPun_, primero_, segundo_, cboCla_}) FijarColorFondo(combo, color);
}

void VentanaNecesidades::HabilitarFiltros(bool habilitados)
{
    // The element type is spelled out because the list mixes QComboBox and SelectorFecha pointers,
    // from which no common type would be deduced.
    for (QWidget* filtro :
         std::initializer_list<QWidget*>{cboFin_, cboPrg_, cboPun_, primero_, segundo_, cboCla_, dtpFch_})
        filtro->setEnabled(habilitados);
}

void VentanaNecesidades::LimpiarConteos()
{
    for (QLineEdit* caja : {txtNro_, conteo_, txtTot_}) caja->clear();
}

void VentanaNecesidades::ColorearConteos(quint32 color)
{
    for (QLineEdit* caja : {txtNro_, conteo_, txtTot_}) FijarColorFondo(caja, color);
}

void VentanaNecesidades::MarcarBoton(QPushButton* boton)
{
    // The yellow is not removed here; it lasts until other code sets the button's colour again.
    FijarColorFondo(boton, kColorAmarillo);
    boton->setFocus();
}

// El botón derecho sobre el fondo de la ventana muestra el menú de estado.
void VentanaNecesidades::mousePressEvent(QMouseEvent* evento)
{
    // Other buttons keep the default QWidget handling. The menu needs screen coordinates, hence
    // globalPosition rather than the position inside the window.
    if (evento->button() != Qt::RightButton) return QWidget::mousePressEvent(evento);
    MostrarMenuDerecho(this, evento->globalPosition().toPoint());
}
