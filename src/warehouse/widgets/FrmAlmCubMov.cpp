/*
 * Window that filters warehouse movements, shows them as a cube and exports that cube to a file.
 * Nuevo loads and enables the filters, Generar validates them, reads the records and shows the
 * cube, and Imprimir exports the shown cube together with the records kept in registros_. The
 * buttons are enabled and disabled to hold the user to that order. ventanaInicial_ decides whether
 * Cancelar closes the window or only takes it back to its starting state.
 */
#include "warehouse/widgets/FrmAlmCubMov.h"

#include "lists/widgets/ListaRegistrados.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/Servicios.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/ComboSql.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/CombosReferencia.h"
#include "shared/widgets/ControlesNombrados.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/Ventanas.h"
#include "warehouse/LibroCubo.h"
#include "warehouse/widgets/ReportesExistencias.h"
#include "warehouse/widgets/VistaCubo.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Its constructor runs at program start and ties the code "AlmCubMov" to a factory, so the window
// itself is created only when asked for.
const RegistroVentana registroFrmAlmCubMov({"AlmCubMov"}, [](const QString&) { return new FrmAlmCubMov; });

}  // namespace

FrmAlmCubMov::FrmAlmCubMov()
{
    setObjectName(QStringLiteral("FrmAlmCubMov"));
    setWindowTitle(QStringLiteral("Almacenamiento > Cubo Dinamico > Movimiento de Suministros"));

    // The names given to the controls are functional: connectSlotsByName pairs CboMov with
    // on_CboMov_currentIndexChanged, so renaming one side alone leaves the handler unconnected.
    cboFin_ = CrearCombo("CboFin");
    cboPrg_ = CrearCombo("CboPrg");
    cboMov_ = CrearCombo("CboMov");
    cboTip_ = CrearCombo("CboTip");
    cboCla_ = CrearCombo("CboCla");
    for (QComboBox* combo : Filtros()) {
        combo->setMinimumWidth(170);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    }
    cmdGenerar_ = CrearBotonAyuda("CmdGenerar", QStringLiteral("&Generar"),
                                  QStringLiteral("Generar informacion de movimiento de suministros."));
    cmdImprimir_ = CrearBotonAyuda("CmdImprimir", QStringLiteral("&Imprimir"), QStringLiteral("IM1"));
    cmdNuevo_ = CrearBotonAyuda("CmdNuevo", QStringLiteral("&Nuevo"), QStringLiteral("NU6"));
    cmdCancelar_ = CrearBotonAyuda("CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));
    cubRep_ = CrearControl<VistaCubo>("CubRep");
    vfxCub_ = CrearControl<Grilla>("VfxCub");

    auto* filtros = new QGridLayout;
    filtros->addWidget(CrearRotulo(QStringLiteral("F. / Reposición:"), cboFin_), 0, 0);
    filtros->addWidget(cboFin_, 0, 1);
    filtros->addWidget(CrearRotulo(QStringLiteral("Programa de Salud:"), cboPrg_), 0, 2);
    filtros->addWidget(cboPrg_, 0, 3);
    filtros->addWidget(CrearRotulo(QStringLiteral("Movimiento:"), cboMov_), 0, 4);
    filtros->addWidget(cboMov_, 0, 5);
    filtros->addWidget(CrearRotulo(QStringLiteral("Tipo:"), cboTip_), 1, 0);
    filtros->addWidget(cboTip_, 1, 1, 1, 2);
    filtros->addWidget(CrearRotulo(QStringLiteral("Clasificación:"), cboCla_), 1, 3);
    filtros->addWidget(cboCla_, 1, 4, 1, 2);
    filtros->addWidget(cmdGenerar_, 1, 6);
    filtros->setColumnStretch(7, 1);

    // El cubo va sobre la grilla vacía, en el mismo lugar.
    auto* area = new QGridLayout;
    area->addWidget(vfxCub_, 0, 0);
    area->addWidget(cubRep_, 0, 0);

    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    for (QPushButton* boton : {cmdImprimir_, cmdNuevo_, cmdCancelar_}) pie->addWidget(boton);

    // Installing the layouts on the window makes the controls its children, which the name-based
    // connection further down needs in order to find them.
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(CrearTituloRegistro(QStringLiteral("Movimiento de Suministros")), 0, Qt::AlignHCenter);
    disposicion->addLayout(filtros);
    disposicion->addLayout(area, 1);
    disposicion->addLayout(pie);
    resize(1000, 600);

    PrepararCampos(this);
    PrepararMenuFondo(this);
    // Each list goes on past the next control because that one may be disabled: cboTip_ is when
    // the chosen movement has no types, and Enter then has cboCla_ to go to.
    EnterPasaAlHabilitado(cboFin_, {cboPrg_, cboMov_});
    EnterPasaAlHabilitado(cboPrg_, {cboMov_});
    EnterPasaAlHabilitado(cboMov_, {cboTip_, cboCla_, cmdGenerar_});
    EnterPasaAlHabilitado(cboTip_, {cboCla_, cmdGenerar_});
    EnterPasaAlHabilitado(cboCla_, {cmdGenerar_});
    ExigirFuenteAntesDelPrograma(cboPrg_, cboFin_);
    connect(cboCla_, &QComboBox::currentIndexChanged, this,
            [this](int posicion) { MarcarClasificacionExistencias(cboCla_, posicion); });

    // Runs once all the controls exist, are named and belong to the window; a control added after
    // this call would not get its slot connected.
    QMetaObject::connectSlotsByName(this);
    ColorearFiltrosCubo(kColorSombraBoton);
    HabilitarFiltrosCubo(false);
    GrillaBloqueadaSimple(vfxCub_);
    MostrarCubo(false);
    cmdGenerar_->setEnabled(false);
    cmdImprimir_->setEnabled(false);
    ventanaInicial_ = true;
}

// The loops that colour, enable, clear and reset the filters go through this list, so a new filter
// combo has to be added here. It is usable only after the constructor has created the combos.
QList<QComboBox*> FrmAlmCubMov::Filtros() const { return {cboFin_, cboPrg_, cboMov_, cboTip_, cboCla_}; }

void FrmAlmCubMov::MostrarCubo(bool visible)
{
    // Cube and grid share one layout cell, so showing the cube is not enough: it must also be
    // raised above the grid.
    cubRep_->setVisible(visible);
    if (visible) cubRep_->raise();
}

void FrmAlmCubMov::ColorearFiltrosCubo(quint32 color)
{
    for (QComboBox* combo : Filtros()) FijarColorFondo(combo, color);
}

void FrmAlmCubMov::HabilitarFiltrosCubo(bool habilitado)
{
    for (QComboBox* combo : Filtros()) combo->setEnabled(habilitado);
}

void FrmAlmCubMov::LimpiarFiltrosCubo()
{
    for (QComboBox* combo : Filtros()) {
        // Without the blocker, clearing a combo would run the index-changed handlers, which act on
        // the other combos, in the middle of the reset.
        const QSignalBlocker quieto(combo);
        combo->clear();
    }
}

void FrmAlmCubMov::on_CmdNuevo_clicked()
{
    EjecutarOperacion([this] {
        LimpiarFiltrosCubo();
        AbrirBaseDatos();
        // The movement and type combos get nothing in this loop: the movement classes are loaded
        // just after it, and the types wait until a class is chosen.
        for (QComboBox* combo : Filtros()) {
            const QSignalBlocker quieto(combo);
            if (combo == cboFin_) CargarComboFuentes(cboFin_, false);
            else if (combo == cboPrg_) CargarComboProgramas(cboPrg_, false);
            else if (combo == cboCla_) CargarComboClasificaciones(cboCla_, 1, false);
        }
        CargarClasesMovimiento();
        ColorearFiltrosCubo(kColorBlanco);
        MostrarCubo(true);
        cubRep_->Vaciar();
        // From here Cancelar discards the filters and stays open instead of closing the window.
        ventanaInicial_ = false;
        HabilitarFiltrosCubo(true);
        cmdGenerar_->setEnabled(true);
        cmdImprimir_->setEnabled(false);
        // Stays disabled until Cancelar resets the window, the one place that enables it again.
        cmdNuevo_->setEnabled(false);
        PrepararComboClasificacion(cboCla_);
        cboFin_->setFocus();
    });
}

void FrmAlmCubMov::CargarClasesMovimiento()
{
    const QSignalBlocker quieto(cboMov_);
    CargarComboSql(cboMov_, "Id", "Tip", kSqlClasesCuboMovimientos, {}, -1);
}

// Lists the types of the movement class selected at that moment, so it has to run again whenever
// the class changes. The entry with empty text and datum 0 goes in last, after the ones read from
// the database.
void FrmAlmCubMov::CargarTiposMovimiento()
{
    const QSignalBlocker quieto(cboTip_);
    AbrirBaseDatos();
    CargarComboSql(cboTip_, "Id", "Tip", kSqlTiposCuboMovimientos, {DatoCombo(cboMov_)}, -1);
    AgregarItemCombo(cboTip_, QString(), 0);
}

void FrmAlmCubMov::on_CboFin_currentIndexChanged(int) { SeguirFuenteCombo(cboPrg_, cboFin_); }

void FrmAlmCubMov::on_CboMov_currentIndexChanged(int posicion)
{
    // A negative index means that nothing is selected, so there is no class to look types up for.
    if (posicion < 0) return;
    // Classes with datum 1 or less take no type: the combo is emptied, shaded and disabled.
    // Choosing class 2 after class 1 loads the types and enables it again.
    if (DatoCombo(cboMov_) <= 1) {
        const QSignalBlocker quieto(cboTip_);
        cboTip_->clear();
        FijarColorFondo(cboTip_, kColorSombraBoton);
        cboTip_->setEnabled(false);
        return;
    }
    EjecutarOperacion([this] {
        CargarTiposMovimiento();
        FijarColorFondo(cboTip_, kColorBlanco);
        cboTip_->setEnabled(true);
    });
}

void FrmAlmCubMov::on_CmdGenerar_clicked()
{
    for (QComboBox* combo : Filtros()) RestaurarColorCombo(combo);
    FijarColorFondo(cmdGenerar_, kColorCaraBoton);
    // The validators return true when something is missing, and || stops at the first one, so the
    // user gets one message at a time in the order of the form. Type and classification are not
    // checked and may stay empty.
    if (ValidarComboVacio(cboFin_, QStringLiteral("Seleccionar la fuente de reposición.")) ||
        ValidarProgramaCombo(cboPrg_, cboFin_) ||
        ValidarComboVacio(cboMov_, QStringLiteral("Seleccionar el tipo de movimiento.")))
        return;
    // The window changes state only after the cube was generated; on failure the filters stay
    // enabled and Generar can be pressed again.
    if (!EjecutarOperacion([this] { GenerarCuboMovimientos(); })) return;
    // With the cube on screen, Cancelar closes the window directly.
    ventanaInicial_ = true;
    vfxCub_->setVisible(false);
    HabilitarFiltrosCubo(false);
    cmdGenerar_->setEnabled(false);
    cmdImprimir_->setEnabled(true);
    cubRep_->setFocus();
}

// Reads the records, builds the cube from them and shows it, which are the three steps the
// progress counts.
void FrmAlmCubMov::GenerarCuboMovimientos()
{
    // Any text in the classification combo turns the classification filter on; which text it is
    // makes no difference.
    const PedidoCuboMovimientos pedido{.clase = DatoCombo(cboMov_),
                                       .tipo = DatoCombo(cboTip_),
                                       .fuente = DatoCombo(cboFin_),
                                       .programa = DatoCombo(cboPrg_),
                                       .clasificada = !cboCla_->currentText().isEmpty()};
    ProgresoEnCurso progreso(QStringLiteral("Generando..."), 3);
    // Una sola base para la ventana: la de las listas y las marcas, también en una gestión cerrada.
    AbrirBaseDatos();
    std::vector<RegistroCuboMovimientos> registros = LeerCuboMovimientos(ConexionActual(), pedido);
    progreso.Avanzar();
    ModeloCubo cubo = ArmarCuboMovimientos(registros);
    progreso.Avanzar();
    cubRep_->Mostrar(std::move(cubo));
    // Kept only after the cube is shown, so a failure while reading or building leaves registros_
    // as it was. The export needs these records as well as the cube.
    registros_ = std::move(registros);
    progreso.Avanzar();
}

void FrmAlmCubMov::on_CmdImprimir_clicked()
{
    FijarColorFondo(cmdImprimir_, kColorCaraBoton);
    if (registros_.empty()) {
        MostrarAdvertencia(QStringLiteral("No hay registros para imprimir."));
        return;
    }
    EjecutarOperacion([this] { ExportarCuboMovimientos(); });
}

void FrmAlmCubMov::ExportarCuboMovimientos()
{
    QString ruta;
    ResultadoExportacionCubo resultado;
    {
        // The inner block ends the busy state before the result is handled and the file is opened.
        VentanaOcupada ocupada(this);
        // The leading :: reaches the free function; without it the name would resolve to this
        // method, which takes no arguments.
        resultado = ::ExportarCuboMovimientos(cubRep_->Cubo(), registros_, ruta);
    }
    // Un fallo ya se avisó y el cubo sigue a la vista, listo para intentar otra vez.
    if (resultado != ResultadoExportacionCubo::Exportado) return;
    // The filters are emptied but the cube is left visible. Printing is disabled, so a generated
    // cube is exported successfully once, and Cancelar, now highlighted, closes the window.
    LimpiarFiltrosCubo();
    ColorearFiltrosCubo(kColorSombraBoton);
    ventanaInicial_ = true;
    vfxCub_->setVisible(true);
    cmdImprimir_->setEnabled(false);
    const QString aviso =
        QStringLiteral(
            "No se puede imprimir este reporte, por que su computadora no tiene instalado Microsoft Office "
            "Excel.\n") +
        QDir::toNativeSeparators(ruta);
    // The callback captures the message by value, so it stays valid even if it is called after
    // this method has returned.
    Servicios::Escritorio().AbrirArchivo(ruta, [aviso] { MostrarError(aviso); });
    FijarColorFondo(cmdCancelar_, kColorAmarillo);
    cmdCancelar_->setFocus();
}

void FrmAlmCubMov::on_CmdCancelar_clicked()
{
    // True at the start, after generating and after exporting. Between Nuevo and Generar it is
    // false, so the first press resets the window and a second one closes it.
    if (ventanaInicial_) {
        AplicarPerfilMenu();
        CerrarVentana(this);
        return;
    }
    LimpiarFiltrosCubo();
    ColorearFiltrosCubo(kColorSombraBoton);
    ventanaInicial_ = true;
    vfxCub_->setVisible(true);
    MostrarCubo(false);
    cubRep_->Vaciar();
    HabilitarFiltrosCubo(false);
    cmdGenerar_->setEnabled(false);
    cmdImprimir_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
}
