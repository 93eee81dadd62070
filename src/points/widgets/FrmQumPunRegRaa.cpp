/*
 * Registers the monthly report of grouped attentions (RAA) of one information point, or corrects a
 * stored one, depending on the window's code. After source, program and month, ElegirPunto lets
 * DecidirPuntoRaa settle whether the report may go on and with which month and id. Prestaciones
 * pass through the entry boxes, Agregar moves them to the grid, and Guardar reads the grid back.
 * State lives in three places: ventanaInicial_ makes Cancelar close instead of reset, an enabled
 * Agregar button means a line is half entered, and the grid's selection colour tells a correction
 * (yellow) from a saved report (celeste).
 */
#include "points/widgets/FrmQumPunRegRaa.h"

#include "contacts/widgets/FrmOtrLisRep.h"
#include "lists/widgets/FrmOtrLisPun.h"
#include "lists/widgets/ListaRegistrados.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "points/InformesAtenciones.h"
#include "selection/widgets/FrmOtrLisPre.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Costos.h"
#include "shared/Decimales.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/Moneda.h"
#include "shared/ReceptorInformesPunto.h"
#include "shared/Selecciones.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresMenu.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/CombosReferencia.h"
#include "shared/widgets/ControlesNombrados.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/Teclas.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/AyudaSupr.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Both codes share this factory, and the code handed to the constructor is what later separates
// registration from modification.
const RegistroVentana registroFrmQumPunRegRaa({"QumPunRegRaa", "AdmModRaa"},
                                              [](const QString& codigo) { return new FrmQumPunRegRaa(codigo); });

constexpr const char* kCodigoRegistroRaa = "QumPunRegRaa";
constexpr const char* kCodigoModificacionRaa = "AdmModRaa";
// El reporte de los puntos de información que F5 abre sobre el RAA guardado.
constexpr const char* kReporteRaa = "QumPunRepRaa";
const QString kRegistroManualRaa = QStringLiteral("Registro Manual");
// El fondo de la fila de totales.
constexpr quint32 kColorTotalesRaa = 0xC07000;
// Filas que la grilla muestra de una vez: tras agregar, la última línea y los totales quedan a la vista.
constexpr int kFilasVisibles = 17;

const QString kSinFuente = QStringLiteral("Seleccionar la fuente de reposición.");
const QString kSinMes = QStringLiteral("Seleccionar el mes a reportar.");

}  // namespace

// The code fixes the mode for the life of the window. An unknown code still builds a usable window
// with a generic title, but codigoConocido_ stays false and Guardar stops there with an error
// before anything is written.
FrmQumPunRegRaa::FrmQumPunRegRaa(const QString& codigo)
    : codigo_(codigo),
      modificacion_(codigo == QLatin1String(kCodigoModificacionRaa)),
      codigoConocido_(codigo == QLatin1String(kCodigoRegistroRaa) || codigo == QLatin1String(kCodigoModificacionRaa)),
      inscripcionPunto_({codigo}, this),
      inscripcionRepresentante_({codigo}, this),
      inscripcionPrestacion_({codigo}, this)
{
    setObjectName(QStringLiteral("FrmQumPunRegRaa"));
    if (codigo == QLatin1String(kCodigoRegistroRaa))
        setWindowTitle(
            QStringLiteral("QUMA > Puntos de Información (PI) > Registro Manual (RM) > Reporte de Atenciones "
                           "Agrupadas (RAA)"));
    else if (modificacion_)
        setWindowTitle(QStringLiteral("Administración > Modificaciones > Reporte de Atenciones Agrupadas (RAA)"));
    else setWindowTitle(QStringLiteral("Reporte de Atenciones Agrupadas (RAA)"));

    cboFin_ = CrearCombo("CboFin");
    cboPrg_ = CrearCombo("CboPrg");
    cboMes_ = CrearCombo("CboMes");
    // The lists are still empty at this point, so their widths come from sample text: "septiembre"
    // is the longest Spanish month name, and the other two use a number of M widths.
    cboMes_->setMinimumWidth(cboMes_->fontMetrics().horizontalAdvance(QStringLiteral("septiembre")) + 60);
    cboFin_->setMinimumWidth(cboFin_->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 14);
    cboPrg_->setMinimumWidth(cboPrg_->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 10);
    txtPun_ = CrearCaja("TxtPun");
    txtRep_ = CrearCaja("TxtRep");
    txtCod_ = CrearCaja("TxtCod");
    txtPre_ = CrearCaja("TxtPre");
    txtTtl_ = CrearCaja("TxtTtl");
    // La ventana las llena; nadie escribe en ellas (la del representante se abre rosada si
    // sus datos están incompletos).
    for (QLineEdit* caja : {txtPun_, txtRep_, txtCod_, txtPre_, txtTtl_}) {
        caja->setReadOnly(true);
        caja->setEnabled(false);
    }
    for (QLineEdit* caja : {txtPun_, txtRep_})
        caja->setMinimumWidth(caja->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 30);
    // Nine digits reach at most 999,999,999, under the 32-bit limit of 2,147,483,647; a tenth
    // digit could pass it.
    txtCan_ = CrearCaja("TxtCan", 9);  // RAANro es un entero de 32 bits
    txtUni_ = CrearCaja("TxtUni", 10);
    FiltrarCampo(txtCan_, FiltrarTeclaDigitos);
    FiltrarCampo(txtUni_, FiltrarTeclaDecimal);
    const int anchoNumero = txtCan_->fontMetrics().horizontalAdvance(QStringLiteral("0000000000.00")) + 16;
    for (QLineEdit* caja : {txtCan_, txtUni_, txtTtl_}) {
        caja->setAlignment(Qt::AlignRight);
        caja->setMaximumWidth(anchoNumero);
    }
    txtCod_->setMaximumWidth(txtCod_->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMMM")) + 16);

    cmdPunto_ =
        CrearBotonAyuda("CmdPunto", QStringLiteral("..."), QStringLiteral("Seleccionar el punto de información (PI)."));
    cmdRepresentante_ = CrearBotonAyuda("CmdRepresentante", QStringLiteral("..."),
                                        QStringLiteral("Seleccionar el representante del punto de información (PI)."));
    cmdPrestacion_ =
        CrearBotonAyuda("CmdPrestacion", QStringLiteral("..."), QStringLiteral("Seleccionar el suministro."));
    for (QPushButton* boton : {cmdPunto_, cmdRepresentante_, cmdPrestacion_})
        boton->setFixedWidth(boton->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    cmdAgregar_ = CrearBotonAyuda("CmdAgregar", QStringLiteral("A&gregar"), QStringLiteral("AG1"));
    vfxRaa_ = CrearControl<Grilla>("VfxRaa");
    cmdAceptar_ = CrearBotonAyuda("CmdAceptar", QStringLiteral("&Aceptar"), QStringLiteral("AC1"));
    cmdNuevo_ = CrearBotonAyuda("CmdNuevo", QStringLiteral("&Nuevo"), QStringLiteral("NU1"));
    cmdCancelar_ = CrearBotonAyuda("CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));

    auto* listas = new QHBoxLayout;
    listas->addWidget(CrearRotulo(QStringLiteral("Fuente de Reposición:"), cboFin_));
    listas->addWidget(cboFin_);
    listas->addSpacing(12);
    listas->addWidget(CrearRotulo(QStringLiteral("Programa de Salud:"), cboPrg_));
    listas->addWidget(cboPrg_);
    listas->addSpacing(12);
    listas->addWidget(CrearRotulo(QStringLiteral("Mes:"), cboMes_));
    listas->addWidget(cboMes_);
    listas->addStretch(1);

    auto* cabecera = new QGridLayout;
    cabecera->addWidget(CrearRotulo(QStringLiteral("Punto de Información:")), 0, 0);
    cabecera->addWidget(txtPun_, 0, 1);
    cabecera->addWidget(cmdPunto_, 0, 2);
    cabecera->addWidget(CrearRotulo(QStringLiteral("Representante:")), 1, 0);
    cabecera->addWidget(txtRep_, 1, 1);
    cabecera->addWidget(cmdRepresentante_, 1, 2);
    cabecera->setColumnStretch(1, 1);

    auto* prestacion = new QHBoxLayout;
    prestacion->addWidget(CrearRotulo(QStringLiteral("Prestación:")));
    prestacion->addWidget(txtCod_);
    prestacion->addWidget(txtPre_, 1);
    prestacion->addWidget(cmdPrestacion_);
    auto* cantidades = new QHBoxLayout;
    cantidades->addStretch(1);
    cantidades->addWidget(CrearRotulo(QStringLiteral("Cantidad:"), txtCan_));
    cantidades->addWidget(txtCan_);
    cantidades->addWidget(CrearRotulo(QStringLiteral("C./Unitario:"), txtUni_));
    cantidades->addWidget(txtUni_);
    cantidades->addWidget(CrearRotulo(QStringLiteral("C./Total:")));
    cantidades->addWidget(txtTtl_);
    cantidades->addWidget(cmdAgregar_);

    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    for (QPushButton* boton : {cmdAceptar_, cmdNuevo_, cmdCancelar_}) pie->addWidget(boton);

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(CrearTituloRegistro(QStringLiteral("Reporte de Atenciones Agrupadas (RAA)")), 0,
                           Qt::AlignHCenter);
    disposicion->addLayout(listas);
    disposicion->addLayout(cabecera);
    disposicion->addLayout(prestacion);
    disposicion->addLayout(cantidades);
    disposicion->addWidget(vfxRaa_, 1);
    disposicion->addLayout(pie);

    PrepararCampos(this);
    PrepararMenuFondo(this);
    PrepararGrilla();
    ExigirFuenteAntesDelPrograma(cboPrg_, cboFin_);
    // F5 is caught on these two buttons because they are the ones that stay enabled once the
    // report is saved, when the grid and the boxes are closed.
    for (QWidget* boton : {cmdNuevo_, cmdCancelar_}) boton->installEventFilter(this);

    // This signal also fires when code changes the list, for instance when a reset clears it, so
    // ElegirFuente must cope with a list that has no current item.
    connect(cboFin_, &QComboBox::currentIndexChanged, this, [this] { ElegirFuente(); });
    connect(Comportamiento(cboFin_), &ComportamientoCampo::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) {
        // Enter walks through the fields in the order they are needed; the program is skipped when
        // its list is disabled.
        if (!EsEnter(tecla)) return;
        if (cboPrg_->isEnabled()) cboPrg_->setFocus();
        else if (cboMes_->isEnabled()) cboMes_->setFocus();
    });
    connect(Comportamiento(cboPrg_), &ComportamientoCampo::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) {
        if (EsEnter(tecla)) cboMes_->setFocus();
    });
    connect(Comportamiento(cboMes_), &ComportamientoCampo::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) {
        if (EsEnter(tecla)) cmdPunto_->setFocus();
    });
    for (QWidget* campo : std::initializer_list<QWidget*>{txtCan_, txtUni_, cmdAgregar_})
        connect(Comportamiento(campo), &ComportamientoCampo::keyDown, this,
                [this, campo](int tecla, Qt::KeyboardModifiers) {
                    // Enter goes from the quantity to the unit cost if that box is open, otherwise
                    // straight to Agregar. On Agregar itself Enter moves nothing. Other keys fall
                    // through to TeclaEntrada, so Escape and Supr behave the same in the three
                    // controls.
                    if (EsEnter(tecla)) {
                        if (campo == txtCan_ && txtUni_->isEnabled()) txtUni_->setFocus();
                        else if (campo != cmdAgregar_ && cmdAgregar_->isEnabled()) cmdAgregar_->setFocus();
                        return;
                    }
                    TeclaEntrada(tecla);
                });
    connect(Comportamiento(cmdPrestacion_), &ComportamientoCampo::keyDown, this,
            [this](int tecla, Qt::KeyboardModifiers) {
                // Escape is handled here too because this button has no TeclaEntrada. F2 jumps to
                // the grid if it has more than its title row; TeclaGrilla makes the return trip
                // with the same key.
                if (tecla == Qt::Key_Escape) CancelarFila();
                if (tecla == Qt::Key_F2 && vfxRaa_->Filas() > 1) vfxRaa_->setFocus();
            });
    // Cualquiera de las dos cajas rehace el total: así no depende del orden en que se escriben.
    for (QLineEdit* caja : {txtCan_, txtUni_})
        connect(caja, &QLineEdit::textChanged, this, [this] { CalcularTotalLinea(); });

    // Ties each on_CmdX_clicked slot to the child with that object name. It has to run after the
    // buttons exist and the layouts have made them children of this window; a renamed button or
    // slot would still compile but lose its click.
    QMetaObject::connectSlotsByName(this);
    ReiniciarVentanaRaa();
    // Undoes the yellow that ReiniciarVentanaRaa has just put on Cancelar, so a newly opened
    // window highlights no button.
    FijarColorFondo(cmdCancelar_, kColorCaraBoton);
}

// Double click and the grid's keys lead to the same correction and deletion methods. The event
// filter is installed as well because gaining focus has its own effect here: it abandons a
// correction in progress.
void FrmQumPunRegRaa::PrepararGrilla()
{
    vfxRaa_->setContextMenuPolicy(Qt::CustomContextMenu);
    vfxRaa_->setMouseTracking(true);
    vfxRaa_->FijarExportable(true);
    vfxRaa_->installEventFilter(this);
    connect(vfxRaa_, &QWidget::customContextMenuRequested, this, &FrmQumPunRegRaa::MenuDeGrilla);
    connect(vfxRaa_, &Grilla::cellDoubleClicked, this,
            [this](int, int) { EjecutarOperacion([this] { CorregirFila(); }); });
    connect(vfxRaa_, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) { TeclaGrilla(tecla); });
    connect(vfxRaa_, &Grilla::mouseMoved, this,
            [this](int fila, int columna) { vfxRaa_->setToolTip(AyudaGrilla(fila, columna)); });
    MostrarAyudaSupr(vfxRaa_, QStringLiteral("Supr quita del reporte la fila elegida."));
}

// --- Estados de la ventana -------------------------------------------------------------

void FrmQumPunRegRaa::ReiniciarVentanaRaa()
{
    // Takes the window back to its closed state, from the constructor, from Cancelar and after a
    // rejected point. The stored ids are not touched; on_CmdNuevo_clicked zeroes them before
    // another report begins.
    txtPun_->clear();
    txtRep_->clear();
    for (QComboBox* lista : {cboFin_, cboPrg_, cboMes_}) lista->clear();
    CerrarEntrada();
    VaciarGrilla(vfxRaa_, false);
    for (QWidget* campo : std::initializer_list<QWidget*>{txtPun_, txtRep_, cboFin_, cboPrg_, cboMes_})
        FijarColorFondo(campo, kColorSombraBoton);
    GrillaBloqueadaSimple(vfxRaa_);
    for (QPushButton* boton : {cmdPunto_, cmdRepresentante_, cmdPrestacion_, cmdAgregar_, cmdAceptar_, cmdNuevo_})
        FijarColorFondo(boton, kColorCaraBoton);
    FijarColorFondo(cmdCancelar_, kColorAmarillo);
    // From here the next Cancelar closes the window, since there is no work left to drop.
    ventanaInicial_ = true;
    FijarListas(false);
    vfxRaa_->setEnabled(false);
    txtRep_->setEnabled(false);
    for (QPushButton* boton : {cmdPunto_, cmdRepresentante_, cmdPrestacion_, cmdAgregar_, cmdAceptar_})
        boton->setEnabled(false);
    cmdNuevo_->setEnabled(true);
}

void FrmQumPunRegRaa::FijarListas(bool habilitadas)
{
    for (QComboBox* lista : {cboFin_, cboPrg_, cboMes_}) lista->setEnabled(habilitadas);
}

void FrmQumPunRegRaa::on_CmdNuevo_clicked()
{
    // Empties what a saved or cancelled report left behind, then loads the lists, and changes the
    // state last. If a load throws, the lines below it do not run, so ventanaInicial_ keeps its
    // value and the buttons are not opened over half-filled lists.
    EjecutarOperacion([this] {
        txtPun_->clear();
        txtRep_->clear();
        for (QComboBox* lista : {cboFin_, cboPrg_, cboMes_}) lista->clear();
        CerrarEntrada();
        CargarComboMeses(cboMes_);
        VaciarGrilla(vfxRaa_, true);
        IniciarGrilla(vfxRaa_, ColRaa::Total, TitulosRaa());
        AnchoColumnas(vfxRaa_, ColRaa::Total, AnchosRaa());
        AbrirBaseDatos();
        CargarComboFuentes(cboFin_, false);
        CargarComboProgramas(cboPrg_, false);

        vfxRaa_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
        for (QWidget* campo : std::initializer_list<QWidget*>{txtPun_, txtRep_, cboFin_, cboPrg_, cboMes_})
            FijarColorFondo(campo, kColorBlanco);
        GrillaHabilitadaSimple(vfxRaa_);
        for (QPushButton* boton : {cmdNuevo_, cmdCancelar_}) FijarColorFondo(boton, kColorCaraBoton);
        ventanaInicial_ = false;
        FijarListas(true);
        vfxRaa_->setEnabled(true);
        txtRep_->setEnabled(false);
        // Agregar is left out on purpose of meaning: it is enabled by AbrirEntrada once a
        // prestación is chosen, and Guardar reads an enabled Agregar as a line in progress.
        for (QPushButton* boton : {cmdPunto_, cmdRepresentante_, cmdPrestacion_, cmdAceptar_}) boton->setEnabled(true);
        cmdNuevo_->setEnabled(false);
        idPunto_ = 0;
        idRepresentante_ = 0;
        idRaa_ = 0;
        cboFin_->setFocus();
    });
}

void FrmQumPunRegRaa::on_CmdCancelar_clicked()
{
    // Cancelar works in two steps: with a report open it resets the window, and with the window
    // reset or the report saved it closes it.
    if (ventanaInicial_) {
        AplicarPerfilMenu();
        CerrarVentana(this);
        return;
    }
    // Filas() counts the title row, so a grid with just titles is dropped without a question.
    if (vfxRaa_->Filas() > 1 && cmdAceptar_->isEnabled() &&
        !Preguntar(QStringLiteral("¿Desea cancelar los datos registrados?"), QStringLiteral("Que")))
        return;
    ReiniciarVentanaRaa();
    cmdCancelar_->setFocus();
}

// --- Fuente, programa, mes y punto -----------------------------------------------------

void FrmQumPunRegRaa::ElegirFuente() { SeguirFuenteCombo(cboPrg_, cboFin_); }

// Fuente, programa (con la segunda fuente) y mes elegidos, en ese orden; si falta uno avisa,
// lo pone amarillo y le da el foco. Tras la gestión completa las listas quedan fijas y el
// mes vacío: entonces sólo avisa, pues no hay mes que elegir.
bool FrmQumPunRegRaa::FaltaFuenteProgramaMes()
{
    // A true result means something is missing and the user has been told, so callers just return.
    // The point, representative, prestación and save steps all start with this check.
    if (ValidarComboVacio(cboFin_, kSinFuente)) return true;
    if (ValidarProgramaCombo(cboPrg_, cboFin_)) return true;
    if (!cboMes_->currentText().isEmpty()) return false;
    if (!cboMes_->isEnabled()) {
        MostrarAdvertencia(kSinMes);
        return true;
    }
    return ValidarComboVacio(cboMes_, kSinMes);
}

void FrmQumPunRegRaa::on_CmdPunto_clicked()
{
    FijarColorFondo(cmdPunto_, kColorCaraBoton);
    if (FaltaFuenteProgramaMes()) return;
    FrmOtrLisPun::Elegir(codigo_);
}

void FrmQumPunRegRaa::on_CmdRepresentante_clicked()
{
    FijarColorFondo(cmdRepresentante_, kColorCaraBoton);
    if (FaltaFuenteProgramaMes()) return;
    // Elegir takes no argument here, so the window's code has to be in this global before the
    // selector opens.
    VentanaActual = codigo_;
    FrmOtrLisRep::Elegir();
}

void FrmQumPunRegRaa::CargarPuntoRaa(int id, const QString& texto, const QString& codigo, const QString& nivel)
{
    // The lambda captures the parameters by reference, so it must run before this method returns;
    // it could not be queued for later as it stands.
    EjecutarOperacion([&] { ElegirPunto(id, texto, codigo, nivel); });
}

void FrmQumPunRegRaa::ElegirPunto(int id, const QString& texto, const QString& codigo, const QString& nivel)
{
    idPunto_ = id;
    txtPun_->setText(texto);
    codigoPunto_ = codigo;
    nivelPunto_ = nivel;
    // Source and program are frozen when the point is chosen, and later steps use these fields
    // instead of the lists. They stay in agreement because the accepted cases lock the lists, and
    // SinInformes, which leaves them open, drops the point so that it must be chosen again. The
    // program counts just for source 2; with source 1, for example, programa_ is 0.
    fuente_ = DatoCombo(cboFin_);
    programa_ = fuente_ == 2 ? DatoCombo(cboPrg_) : 0;

    AbrirBaseDatos();
    const DecisionPuntoRaa decision = DecidirPuntoRaa(modificacion_, id, fuente_, programa_, DatoCombo(cboMes_), texto);
    // In a modification this is the report that LineasRaa reads and ModificarRAA rewrites, so it
    // is taken before the cases are handled.
    idRaa_ = decision.idRaa;
    if (!decision.aviso.isEmpty()) MostrarAdvertencia(decision.aviso);

    using Caso = DecisionPuntoRaa::Caso;
    switch (decision.caso) {
    // Returns instead of breaking: the reset has set ventanaInicial_ to true, and the assignment
    // after the switch would turn it back to false.
    case Caso::Rechazado: ReiniciarVentanaRaa(); return;
    case Caso::GestionCompleta:
        // With the month empty and its list locked, FaltaFuenteProgramaMes stops the point,
        // representative, prestación and save buttons. Cancelar is the way out.
        ElegirEnCombo(cboMes_, -1);
        FijarListas(false);
        break;
    case Caso::SinInformes:
        // Sin RAA que corregir el punto no queda tomado; se puede probar otra fuente o punto.
        ElegirEnCombo(cboMes_, -1);
        idPunto_ = 0;
        txtPun_->clear();
        break;
    case Caso::MesFijado:
        // Months count from 1 and list positions from 0: March, month 3, is position 2. Guardar
        // adds the 1 back, so the list must keep the months in calendar order with no blank first
        // item.
        ElegirEnCombo(cboMes_, decision.mes - 1);
        FijarListas(false);
        cmdRepresentante_->setFocus();
        break;
    case Caso::Modificar: {
        ElegirEnCombo(cboMes_, decision.mes - 1);
        FijarListas(false);
        const RepresentanteInforme representante = LeerRepresentanteInforme(decision.representante);
        idRepresentante_ = representante.id;
        txtRep_->setText(representante.texto);
        // Leaves just the title row, so the stored lines are not appended after rows already in
        // the grid.
        vfxRaa_->FijarFilas(1);
        std::vector<QStringList> lineas = LineasRaa(idRaa_, fuente_, programa_);
        // The emptiness test has to come before the move below, which leaves the vector in an
        // unspecified state.
        if (lineas.empty()) MostrarInformacion(QStringLiteral("Este (RAA) no tiene prestaciones registradas."));
        vfxRaa_->AgregarFilas(std::move(lineas));
        AgregarTotales();
        // The lines on view belong to idRaa_, which belongs to this point; with the button closed
        // the user cannot pair them with another point.
        cmdPunto_->setEnabled(false);
        cmdPrestacion_->setFocus();
        break;
    }
    }
    ventanaInicial_ = false;
}

void FrmQumPunRegRaa::CargarRepresentante(int id, const QString& texto, int estado)
{
    idRepresentante_ = id;
    txtRep_->setText(texto);
    // The marking follows the text because it depends on the representative's state, not on what
    // the box says.
    MarcarEstadoTexto(txtRep_, estado);
    cmdPrestacion_->setFocus();
    ventanaInicial_ = false;
}

// --- Prestación y línea ----------------------------------------------------------------

void FrmQumPunRegRaa::on_CmdPrestacion_clicked()
{
    EjecutarOperacion([this] { ElegirPrestacion(); });
}

// Checks what a line depends on in the order the user fills it in, and stops at the first gap with
// the focus on the control that solves it. A non-empty point box also means ElegirPunto has run,
// so fuente_ and programa_ are set when they are read below.
void FrmQumPunRegRaa::ElegirPrestacion()
{
    for (QComboBox* lista : {cboFin_, cboPrg_, cboMes_}) FijarColorFondo(lista, kColorBlanco);
    FijarColorFondo(cmdPrestacion_, kColorCaraBoton);
    if (FaltaFuenteProgramaMes()) return;
    if (txtPun_->text().isEmpty()) {
        MostrarAdvertencia(
            QStringLiteral("Seleccione un punto de información (PI) de la lista de puntos de información."));
        cmdPunto_->setFocus();
        return;
    }
    if (txtRep_->text().isEmpty()) {
        MostrarAdvertencia(QStringLiteral("Seleccione un representante de la lista de representantes."));
        cmdRepresentante_->setFocus();
        return;
    }
    if (fuente_ == 1) {
        // The selector is opened without arguments, so source and program travel in these globals
        // and must be set before Elegir. Source 1 has no program and sends 0. Source 2 first needs
        // its program to have prestaciones in the catalogue, and any other source opens nothing.
        FuenteSeleccionada = 1;
        ProgramaSeleccionado = 0;
    } else if (fuente_ == 2) {
        AbrirBaseDatos();
        if (!ExistenPrestacionesCatalogo(ConexionActual(), programa_)) {
            MostrarAdvertencia(
                QStringLiteral("Este programa de salud no tiene establecido el registro de prestaciones."));
            cmdPrestacion_->setFocus();
            return;
        }
        FuenteSeleccionada = 2;
        ProgramaSeleccionado = programa_;
    } else {
        return;
    }
    VentanaActual = codigo_;
    FrmOtrLisPre::Elegir();
}

void FrmQumPunRegRaa::CargarPrestacion(qint64 id, const QString& codigo, const QString& nombre, const QString& costo)
{
    EjecutarOperacion([&] {
        // A prestación may appear once per report, compared by id. A correction does not trip over
        // its own row, because the button that opens the selector is disabled while it lasts.
        if (ExisteNumeroGrilla(vfxRaa_, ColRaa::PreId, int(id))) {
            MostrarAdvertencia(QStringLiteral("Esta prestación ya fue registrada."));
            FijarColorFondo(cmdPrestacion_, kColorAmarillo);
            cmdPrestacion_->setFocus();
            return;
        }
        idPrestacion_ = id;
        AbrirBaseDatos();
        // The id and the type have no box of their own; they wait in fields until Agregar writes
        // them into the row.
        tipoPrestacion_ = TipoPrestacionCatalogo(codigo, fuente_, programa_);
        txtCod_->setText(codigo);
        txtPre_->setText(nombre);
        AbrirEntrada(costo);
        GrillaHabilitadaSimple(vfxRaa_);
        txtCan_->setFocus();
    });
}

void FrmQumPunRegRaa::ColorearEntrada(quint32 color)
{
    for (QLineEdit* caja : {txtCod_, txtPre_, txtCan_, txtUni_, txtTtl_}) FijarColorFondo(caja, color);
}

// El costo del catálogo (mayor que 0) queda fijo; si no, se escribe.
void FrmQumPunRegRaa::AbrirEntrada(const QString& costo)
{
    // El del catálogo sólo se muestra, como el dinero; el que se escribe queda como se escribe.
    const bool escrito = ValorTexto(costo) <= 0;
    // A catalogue cost of "0" leaves the box open showing "0", which Agregar refuses until a cost
    // is typed. A cost of "12.5" is shown formatted and locked.
    txtUni_->setText(escrito ? costo : TextoCosto(costo));
    ColorearEntrada(kColorBlanco);
    txtCan_->setEnabled(true);
    // Whether this box is open is read again by Agregar to decide which of the two cost columns
    // receives the amount, so it must not be opened or closed in between for other reasons.
    txtUni_->setEnabled(escrito);
    cmdAgregar_->setEnabled(true);
}

// Las cajas de la línea vacías, grises y cerradas; Agregar apagado.
void FrmQumPunRegRaa::CerrarEntrada()
{
    // The total goes last on purpose of order: clearing the quantity or the cost fires
    // textChanged, and CalcularTotalLinea may write a new total that this final clear removes.
    for (QLineEdit* caja : {txtCod_, txtPre_, txtCan_, txtUni_, txtTtl_}) caja->clear();
    ColorearEntrada(kColorSombraBoton);
    txtCan_->setEnabled(false);
    txtUni_->setEnabled(false);
    cmdAgregar_->setEnabled(false);
}

void FrmQumPunRegRaa::CalcularTotalLinea() { txtTtl_->setText(TotalLineaRaa(txtCan_->text(), txtUni_->text())); }

void FrmQumPunRegRaa::on_CmdAgregar_clicked()
{
    EjecutarOperacion([this] { Agregar(); });
}

// Checks the entry, then writes it either over the row being corrected or into a new one. The
// totals row is taken off first and rebuilt afterwards, so lines stay together and the sums
// include the change.
void FrmQumPunRegRaa::Agregar()
{
    ColorearEntrada(kColorBlanco);
    FijarColorFondo(cmdAgregar_, kColorCaraBoton);
    if (ValidarCeroTexto(txtCan_, QStringLiteral("Registrar la cantidad."))) return;
    const bool costoEscrito = txtUni_->isEnabled();
    // Un costo escrito y luego borrado no es un costo: se guardaría vacío.
    if (txtUni_->text() == QLatin1String("0") || (costoEscrito && txtUni_->text().isEmpty())) {
        MostrarAdvertencia(QStringLiteral("Registrar el costo unitario."));
        FijarColorFondo(txtUni_, kColorAmarillo);
        txtUni_->setFocus();
        return;
    }
    if (ValidarCosto(txtUni_)) return;

    // Must be worked out while the totals row is still there, because EsFilaDatos discounts the
    // last row. With titles, two lines and totals there are 4 rows and row 2 is data (2 < 3); once
    // the totals are gone there are 3 rows and the same test fails (2 < 2).
    const bool correccion = vfxRaa_->ColorSeleccion() == kColorAmarillo && EsFilaDatos(vfxRaa_->Fila());
    volverAGrilla_ = correccion;
    QuitarTotales();
    if (!correccion) vfxRaa_->AgregarFila();
    // For a new line after two existing ones: 4 rows drop to 3 without the totals, AgregarFila
    // makes them 4, and the line lands in row 3, with the totals going back to row 4.
    const int fila = correccion ? vfxRaa_->Fila() : vfxRaa_->Filas() - 1;
    const QString costo = txtUni_->text();
    // The order must be that of ColRaa, with one cell per column, since the loop below copies by
    // position. The fifth cell takes a catalogue cost and the sixth a typed one, and the other
    // gets zero: a typed "7.50" goes in the sixth and the fifth holds TextoCosto(0).
    const QStringList celdas = {QString::number(idPrestacion_),
                                txtCod_->text(),
                                txtPre_->text(),
                                txtCan_->text(),
                                costoEscrito ? TextoCosto(0) : costo,
                                costoEscrito ? costo : QStringLiteral("0"),
                                txtTtl_->text(),
                                tipoPrestacion_};
    for (int c = 0; c < ColRaa::Total; ++c) vfxRaa_->FijarTexto(fila, c, celdas[c]);
    AgregarTotales();
    vfxRaa_->FijarFila(fila);
    if (!correccion && vfxRaa_->Filas() > kFilasVisibles) vfxRaa_->scrollToBottom();

    vfxRaa_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    // Closing the entry empties the boxes, so it comes after the cells have been read. It also
    // disables Agregar, which lets Guardar proceed again.
    CerrarEntrada();
    ResaltarFila(vfxRaa_);
    cmdPrestacion_->setEnabled(true);
    // A correction returns to the grid, where it began, and a new line returns to the button for
    // the next prestación. The highlight is renewed before this, because a selection still yellow
    // when the grid gains focus makes eventFilter call CancelarFila.
    if (volverAGrilla_) vfxRaa_->setFocus();
    else cmdPrestacion_->setFocus();
}

// --- Filas de la grilla ----------------------------------------------------------------

bool FrmQumPunRegRaa::HayLineas() const { return vfxRaa_->Filas() > 2; }

// Row 0 holds the titles and the last row the totals, so with 5 rows the data are rows 1 to 3. The
// answer holds just while the totals row is in place.
bool FrmQumPunRegRaa::EsFilaDatos(int fila) const { return fila >= 1 && fila < vfxRaa_->Filas() - 1; }

// Removes the last row without looking at what it is. Each call needs an AgregarTotales before the
// next one, or a data line would be lost. With titles alone, as before the first line, it does
// nothing.
void FrmQumPunRegRaa::QuitarTotales()
{
    if (vfxRaa_->Filas() > 1) vfxRaa_->QuitarFila(vfxRaa_->Filas() - 1);
}

void FrmQumPunRegRaa::AgregarTotales()
{
    // Las sumas se toman antes de que la fila de totales entre en la cuenta.
    const QString cantidad = TotalColumna(vfxRaa_, ColRaa::Cantidad);
    const QString suministros = TotalColumnaTexto(vfxRaa_, ColRaa::CostoSuministros);
    const QString total = TotalColumnaTexto(vfxRaa_, ColRaa::CostoTotal);
    QStringList celdas;
    // Columns without a sum stay blank, the id included, so the totals row carries no prestación.
    for (int c = 0; c < ColRaa::Total; ++c) celdas << QString();
    celdas[ColRaa::Cantidad] = cantidad;
    celdas[ColRaa::CostoSuministros] = suministros;
    celdas[ColRaa::CostoTotal] = total;
    vfxRaa_->AgregarFila(celdas);
    const int fila = vfxRaa_->Filas() - 1;
    // "1,234.00" no se lee como número: sin esto quedaría a la izquierda.
    for (int c : {int(ColRaa::Cantidad), int(ColRaa::CostoSuministros), int(ColRaa::CostoTotal)})
        vfxRaa_->FijarAlineacionCelda(fila, c, Qt::AlignRight | Qt::AlignVCenter);
    ColorTextoFila(vfxRaa_, fila, kColorBlanco);
    ColorFondoFila(vfxRaa_, fila, kColorTotalesRaa, true);
}

void FrmQumPunRegRaa::CorregirFila()
{
    const int fila = vfxRaa_->Fila();
    // Enter or a double click on the titles or the totals ends here with no message.
    if (!EsFilaDatos(fila)) return;
    // The focus is about to move to the quantity box, and the row under correction has to stay
    // marked without it.
    vfxRaa_->FijarModoResaltado(Grilla::Resaltado::Siempre);
    // El costo vuelve a salir del catálogo: uno escrito hay que escribirlo otra vez.
    AbrirBaseDatos();
    const QString costo = CostoPrestacion(ConexionActual(), vfxRaa_->Texto(fila, ColRaa::Codigo));
    idPrestacion_ = vfxRaa_->Texto(fila, ColRaa::PreId).toLongLong();
    tipoPrestacion_ = vfxRaa_->Texto(fila, ColRaa::Tipo);
    txtCod_->setText(vfxRaa_->Texto(fila, ColRaa::Codigo));
    txtPre_->setText(vfxRaa_->Texto(fila, ColRaa::Prestacion));
    txtCan_->setText(vfxRaa_->Texto(fila, ColRaa::Cantidad));
    // Yellow is more than decoration: Agregar reads it to overwrite instead of append,
    // TeclaEntrada to allow Supr, Guardar to choose its warning, and CancelarFila and eventFilter
    // to know there is a correction to leave.
    ResaltarFilaAmarillo(vfxRaa_);
    AbrirEntrada(costo);
    CalcularTotalLinea();
    // A correction keeps its prestación and changes the quantity and, if the box is open, the
    // cost. Agregar, EliminarFila and CancelarFila enable the button again.
    cmdPrestacion_->setEnabled(false);
    txtCan_->setFocus();
}

// Reached from the grid's Supr key, from its menu, and from the entry boxes during a correction.
// The row turns red while the question is on screen, so the user sees which line is meant.
void FrmQumPunRegRaa::EliminarFila()
{
    const int fila = vfxRaa_->Fila();
    if (!EsFilaDatos(fila)) return;
    vfxRaa_->FijarModoResaltado(Grilla::Resaltado::Siempre);
    ResaltarFilaRojo(vfxRaa_);
    cmdPrestacion_->setEnabled(true);
    if (Preguntar(QStringLiteral("¿Desea eliminar el registro de ") + vfxRaa_->Texto(fila, ColRaa::Prestacion) +
                      QStringLiteral("?"),
                  QStringLiteral("Que"))) {
        // The totals row is below the chosen one, so removing it first leaves the value of fila
        // valid.
        QuitarTotales();
        vfxRaa_->QuitarFila(fila);
        if (vfxRaa_->Filas() > 1) {
            AgregarTotales();
            // Keeps the selection on a data row. With three lines, deleting row 3 leaves 4 rows
            // counting totals, and min(3, 2) selects row 2; deleting row 1 gives min(1, 2), the
            // line that moved up.
            vfxRaa_->FijarFila(std::min(fila, vfxRaa_->Filas() - 2));
        }
    }
    // Runs after a "no" as well, so refusing the deletion also closes a correction that was open;
    // the row keeps the values it had.
    vfxRaa_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    CerrarEntrada();
    ResaltarFila(vfxRaa_);
    if (HayLineas()) vfxRaa_->setFocus();
    else cmdPrestacion_->setFocus();
}

void FrmQumPunRegRaa::CancelarFila()
{
    if (vfxRaa_->Filas() == 0) return;
    // Read before GrillaHabilitadaSimple restyles the grid. There is nothing to restore in the
    // row, because CorregirFila copies its values to the boxes and the grid changes just when
    // Agregar writes.
    volverAGrilla_ = vfxRaa_->ColorSeleccion() == kColorAmarillo;
    vfxRaa_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    CerrarEntrada();
    GrillaHabilitadaSimple(vfxRaa_);
    cmdPrestacion_->setEnabled(true);
    if (volverAGrilla_) vfxRaa_->setFocus();
    else cmdPrestacion_->setFocus();
}

void FrmQumPunRegRaa::TeclaEntrada(int tecla)
{
    if (tecla == Qt::Key_Escape) CancelarFila();
    // Outside a correction Supr is left to the text box as an ordinary editing key; during one it
    // asks to delete the whole line.
    if (tecla == Qt::Key_Delete && vfxRaa_->ColorSeleccion() == kColorAmarillo) EliminarFila();
}

void FrmQumPunRegRaa::TeclaGrilla(int tecla)
{
    switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Correction starts from the normal light grey selection, so Enter does nothing on a row
        // already yellow or on a grid in another state.
        if (vfxRaa_->ColorSeleccion() == kColorGrisClaro) EjecutarOperacion([this] { CorregirFila(); });
        break;
    case Qt::Key_Delete: EliminarFila(); break;
    case Qt::Key_Escape: CancelarFila(); break;
    case Qt::Key_F2:
        if (cmdPrestacion_->isEnabled()) cmdPrestacion_->setFocus();
        break;
    default: break;
    }
}

// The titles explain their column, and other rows show id and code: id 120 with code A5 reads
// "120.- A5". A negative row, with no cell under the pointer, gives an empty text.
QString FrmQumPunRegRaa::AyudaGrilla(int fila, int columna) const
{
    if (fila == 0) return AyudaTituloRaa(columna);
    if (fila > 0 && vfxRaa_->Filas() > 1)
        return vfxRaa_->Texto(fila, ColRaa::PreId) + QStringLiteral(".- ") + vfxRaa_->Texto(fila, ColRaa::Codigo);
    return QString();
}

void FrmQumPunRegRaa::MenuDeGrilla(const QPoint& posicion)
{
    OrigenMenu = QStringLiteral("Grilla");
    // The menu texts are shared between windows, so the slots not filled here are blanked to keep
    // another menu's entries from showing.
    MenuGrilla.fill(QString());
    MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(vfxRaa_->Filas() - 1);
    MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(vfxRaa_->Columnas() - 1);
    MenuGrilla[10] = QStringLiteral("Exportar");
    // The position arrives in viewport coordinates, hence the mapping from there. Deleting from
    // the menu goes through the Supr path and so asks the same confirmation.
    MostrarMenuGrilla(vfxRaa_->viewport()->mapToGlobal(posicion), [this] { TeclaGrilla(Qt::Key_Delete); });
}

bool FrmQumPunRegRaa::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == vfxRaa_ && evento->type() == QEvent::FocusIn) {
        // Entrar a la grilla abandona la corrección en curso: la línea queda como estaba.
        if (vfxRaa_->ColorSeleccion() == kColorAmarillo) CancelarFila();
        ResaltarFila(vfxRaa_);
    }
    if ((objeto == cmdNuevo_ || objeto == cmdCancelar_) && evento->type() == QEvent::KeyRelease &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F5) {
        // The grid is disabled after saving, but its celeste selection still marks the report as
        // stored. F5 is consumed in either case, so it goes no further from these buttons.
        if (vfxRaa_->ColorSeleccion() == kColorCeleste) EjecutarOperacion([this] { AbrirReporte(); });
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

// --- Guardado --------------------------------------------------------------------------

void FrmQumPunRegRaa::on_CmdAceptar_clicked()
{
    EjecutarOperacion([this] { Guardar(); });
}

// Goes through the missing data first, then a line in progress, then the confirmations, and
// touches the database after the last "yes". Each early return leaves what was entered as it was.
void FrmQumPunRegRaa::Guardar()
{
    for (QComboBox* lista : {cboFin_, cboPrg_, cboMes_}) FijarColorFondo(lista, kColorBlanco);
    for (QPushButton* boton : {cmdPunto_, cmdRepresentante_, cmdPrestacion_, cmdAceptar_, cmdNuevo_, cmdCancelar_})
        FijarColorFondo(boton, kColorCaraBoton);
    if (FaltaFuenteProgramaMes()) return;
    if (txtPun_->text().isEmpty()) {
        MostrarAdvertencia(QStringLiteral("Seleccione el punto de información (PI)."));
        cmdPunto_->setFocus();
        return;
    }
    if (txtRep_->text().isEmpty()) {
        MostrarAdvertencia(QStringLiteral("Seleccione el representante de la lista de representantes."));
        cmdRepresentante_->setFocus();
        return;
    }
    // An enabled Agregar means the boxes hold a line that is not in the grid, or a change not yet
    // applied to it; saving now would leave it out.
    if (cmdAgregar_->isEnabled()) {
        if (vfxRaa_->ColorSeleccion() == kColorAmarillo)
            MostrarAdvertencia(
                QStringLiteral("¡Hay una prestación en proceso de corrección de datos!\n\nPresione el "
                               "botón agregar para correjir los datos o presione (ESCAPE) para "
                               "cancelarlo."));
        else
            MostrarAdvertencia(
                QStringLiteral("¡Hay una prestación en proceso de registro de datos!\n\nRegistre los "
                               "datos y presiones el botón agregar o presione (ESCAPE) para "
                               "cancelarlo."));
        cmdAgregar_->setFocus();
        return;
    }
    const QString mes = cboMes_->currentText();
    if (vfxRaa_->Filas() <= 1 &&
        !Preguntar(QStringLiteral("No hay prestaciones registradas este mes.\n¿Desea guardar el (RAA) de ") + mes +
                       QStringLiteral(" de todas formas?"),
                   QStringLiteral("Exc")))
        return;
    if (!codigoConocido_) return MostrarError(QStringLiteral("ACError"));
    const QString pregunta = modificacion_
                                 ? QStringLiteral("¿Desea guardar las modificaciones registradas en el (RAA) de ")
                                 : QStringLiteral("¿Desea guardar los registros del (RAA) de ");
    if (!Preguntar(pregunta + mes + QStringLiteral("?\n") + txtPun_->text() + QStringLiteral("."),
                   QStringLiteral("Que")))
        return;

    InformeAtenciones informe;
    informe.punto = idPunto_;
    // Source and program come from the fields fixed with the point, the same ones used to choose
    // the prestaciones, not from a fresh reading of the lists.
    informe.fuente = fuente_;
    informe.programa = programa_;
    informe.mes = cboMes_->currentIndex() + 1;
    informe.mesTexto = mes;
    informe.representante = idRepresentante_;
    informe.idRaa = idRaa_;
    // The loop also reaches the totals row, so keeping it out of the report rests on
    // LineaRaaDeFila returning no line for it.
    for (int fila = 1; fila < vfxRaa_->Filas(); ++fila) {
        QStringList celdas;
        for (int c = 0; c < ColRaa::Total; ++c) celdas << vfxRaa_->Texto(fila, c);
        if (const auto linea = LineaRaaDeFila(celdas)) informe.lineas.push_back(*linea);
    }
    {
        // The inner block ends the busy state before the closing message is shown, and also if
        // saving throws. In that case QuedarGuardado is not reached and the window stays open for
        // another try.
        VentanaOcupada ocupada(this);
        AbrirBaseDatos();
        // A new report gets its id from GuardarRAA, while a modified one already has it from
        // ElegirPunto; either way idRaa_ is what F5 later opens.
        if (modificacion_) ModificarRAA(informe);
        else idRaa_ = GuardarRAA(informe);
        QuedarGuardado();
    }
    MostrarInformacion(
        QStringLiteral("El (RAA) de ") + mes +
        (modificacion_ ? QStringLiteral(" se modifico correctamente.") : QStringLiteral(" se guardó correctamente.")));
    FijarColorFondo(cmdNuevo_, kColorAmarillo);
    // The focus rests on a button watched by eventFilter, so F5 works at once without moving.
    cmdNuevo_->setFocus();
}

// Closes the window to editing but keeps the data on view, since AbrirReporte takes its texts from
// these same boxes and lists.
void FrmQumPunRegRaa::QuedarGuardado()
{
    for (QWidget* campo : std::initializer_list<QWidget*>{txtPun_, txtRep_, cboFin_, cboPrg_, cboMes_})
        FijarColorFondo(campo, kColorCeleste);
    ColorearEntrada(kColorCeleste);
    GrillaGuardadaSimple(vfxRaa_);
    // The report is stored, so Cancelar closes the window without asking.
    ventanaInicial_ = true;
    FijarListas(false);
    txtCan_->setEnabled(false);
    txtUni_->setEnabled(false);
    txtRep_->setEnabled(false);
    vfxRaa_->setEnabled(false);
    for (QPushButton* boton : {cmdPunto_, cmdRepresentante_, cmdPrestacion_, cmdAgregar_, cmdAceptar_})
        boton->setEnabled(false);
    cmdNuevo_->setEnabled(true);
}

void FrmQumPunRegRaa::AbrirReporte()
{
    // El reporte de los puntos llega con su propio trabajo; hasta entonces F5 no hace nada.
    auto* receptor = AbrirReporteReceptor<ReceptorInformesPunto>(QString::fromLatin1(kReporteRaa));
    if (!receptor) return;
    // Set after the null check, so the global does not stay on when no report window was opened to
    // use it.
    ImpresionDirecta = true;
    receptor->CargarRaaInd(idRaa_, txtPun_->text(), cboMes_->currentText(),
                           cboFin_->currentText() + QStringLiteral(" ") + cboPrg_->currentText(), kRegistroManualRaa, 1,
                           1, 1, txtRep_->text(), nivelPunto_, fuente_, programa_);
}
