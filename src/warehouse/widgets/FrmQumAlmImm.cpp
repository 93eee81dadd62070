/*
 * Generates, checks and saves the monthly warehouse movement report (IMMA). The window goes
 * through three states: initial, with just Nuevo and Cancelar available; editable, where a month
 * is chosen and generated; and saved. The report in informe_ is the shared data: Generar fills it,
 * MostrarGrilla draws it, and Guardar checks it, reconciles it if needed and stores it. December
 * also closes the year and requires a backup first. The grid leads on to the documents behind a
 * figure, and F5 leads to the saved report.
 */
#include "warehouse/widgets/FrmQumAlmImm.h"

#include "warehouse/widgets/ListaDocumentosAlmacen.h"

#include "database/Respaldos.h"
#include "lists/widgets/BajadaDocumentos.h"
#include "lists/widgets/ListaRegistrados.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Errores.h"
#include "shared/Lotes.h"
#include "shared/Mensajes.h"
#include "shared/Receptores.h"
#include "shared/Servicios.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/copias/ArchivosEnEspera.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/Teclas.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/AparienciaVentanas.h"
#include "shell/FrmMdi.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <optional>

namespace {

// Makes the window available under its code "QumAlmImm"; the factory has no use for the code it
// receives.
const RegistroVentana registroFrmQumAlmImm({"QumAlmImm"}, [](const QString&) { return new FrmQumAlmImm; });

// El visor de informes guardados, que F5 abre sobre el informe recién guardado.
constexpr const char* kVisorImm = "QumAlmRepImm";

// One width per column, in the order of TitulosImm. The zeros at both ends keep the first and last
// columns out of sight, though their cells can still be read.
const QList<int> kAnchosImm = {0,   900, 1800, 1700, 1700, 800, 800, 800, 800, 800, 800, 800, 800, 800,
                               800, 800, 800,  800,  800,  800, 800, 800, 800, 800, 800, 800, 800, 0};

// Casillas de columnas: nombre, título, código de ayuda, columnas y ancho al mostrarlas.
struct Casilla {
    // Becomes the checkbox's object name.
    const char* nombre;
    const char* titulo;
    // Every column in this list is shown or hidden together by the one checkbox.
    QList<int> columnas;
    int ancho;
};
// The constructor creates the checkboxes in this order and then reaches them by index for their
// help: 0 to 2 are the descriptive columns, 3 to 5 the sources and 6 the total. Reordering the
// table means changing those indexes. The total has four columns and not six because positive and
// negative adjustments have no total column.
const Casilla kCasillas[] = {
    {"ChkSum", "Nom", {ColImm::Suministro}, 1700},
    {"ChkFof", "For", {ColImm::Forma}, 1700},
    {"ChkCon", "Con", {ColImm::Concentracion}, 1700},
    {"ChkSeg", "S", {ColImm::SimS, ColImm::RmS, ColImm::DmS, ColImm::ApS, ColImm::AnS, ColImm::SfmS}, 800},
    {"ChkPro", "P", {ColImm::SimP, ColImm::RmP, ColImm::DmP, ColImm::ApP, ColImm::AnP, ColImm::SfmP}, 800},
    {"ChkVen", "V", {ColImm::SimV, ColImm::RmV, ColImm::DmV, ColImm::ApV, ColImm::AnV, ColImm::SfmV}, 800},
    {"ChkTot", "T", {ColImm::SimT, ColImm::RmT, ColImm::DmT, ColImm::SfmT}, 800},
};

// Takes the position of a column inside its family of figures: 0, 1 and 2 are the three sources,
// and anything else, in practice 3, is the total.
QString NombreFuente(int fuente)
{
    return fuente == 0   ? NombreFuenteS
           : fuente == 1 ? NombreFuenteP
           : fuente == 2 ? NombreFuenteV
                         : QStringLiteral("TOTAL");
}

// Makes a centred, read-only box for a count; its maximum width is measured with the text
// "00000/00000" in the current font.
QLineEdit* CajaConteo(const char* nombre)
{
    auto* caja = new QLineEdit;
    caja->setObjectName(QString::fromLatin1(nombre));
    caja->setReadOnly(true);
    caja->setEnabled(false);
    caja->setAlignment(Qt::AlignCenter);
    caja->setMaximumWidth(caja->fontMetrics().horizontalAdvance(QStringLiteral("00000/00000")) + 16);
    return caja;
}

}  // namespace

FrmQumAlmImm::FrmQumAlmImm()
{
    setObjectName(QStringLiteral("FrmQumAlmImm"));
    setWindowTitle(QStringLiteral("QUMA > Almacén > Informe Mensual de Movimiento Almacén (IMMA)"));

    cboMes_ = new QComboBox;
    cboMes_->setObjectName(QStringLiteral("CboMes"));
    cboMes_->setMinimumWidth(cboMes_->fontMetrics().horizontalAdvance(QStringLiteral("septiembre")) + 60);
    txtMed_ = CajaConteo("TxtMed");
    txtIns_ = CajaConteo("TxtIns");
    txtRea_ = CajaConteo("TxtRea");
    cmdGenerar_ = CrearBotonAyuda("CmdGenerar", QStringLiteral("&Generar"),
                                  QStringLiteral("Generar informacion de movimiento de suministros."));
    vfxImm_ = new Grilla;
    vfxImm_->setObjectName(QStringLiteral("VfxImm"));
    vfxImm_->FijarColumnasALaVista(3);  // la clave oculta, el código y el nombre
    vfxImm_->setContextMenuPolicy(Qt::CustomContextMenu);
    vfxImm_->setMouseTracking(true);
    // Two filters are needed because Qt sends help events to the viewport, while focus events
    // reach the grid itself.
    vfxImm_->viewport()->installEventFilter(this);
    vfxImm_->installEventFilter(this);
    cmdAceptar_ = CrearBotonAyuda("CmdAceptar", QStringLiteral("&Aceptar"), QStringLiteral("AC1"));
    cmdNuevo_ = CrearBotonAyuda("CmdNuevo", QStringLiteral("&Nuevo"), QStringLiteral("NU1"));
    cmdCancelar_ = CrearBotonAyuda("CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));
    // The filter on these two buttons catches F5 after saving, when the focus is normally on
    // Nuevo.
    cmdNuevo_->installEventFilter(this);
    cmdCancelar_->installEventFilter(this);

    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(new QLabel(QStringLiteral("Mes a reportar:")));
    cabecera->addWidget(cboMes_);
    cabecera->addStretch(1);
    for (const auto& [texto, caja] :
         {std::pair{"Medicamentos:", txtMed_}, std::pair{"Insumos:", txtIns_}, std::pair{"Reactivos:", txtRea_}}) {
        cabecera->addWidget(new QLabel(QString::fromUtf8(texto)));
        cabecera->addWidget(caja);
        cabecera->addSpacing(12);
    }
    cabecera->addWidget(cmdGenerar_);

    auto* pie = new QHBoxLayout;
    for (const Casilla& definicion : kCasillas) {
        auto* casilla = new QCheckBox(QString::fromLatin1(definicion.titulo));
        casilla->setObjectName(QString::fromLatin1(definicion.nombre));
        casilla->setChecked(true);
        casilla->setEnabled(false);
        casillas_ << casilla;
        pie->addWidget(casilla);
        // The definition is captured by value, so each connection keeps its own columns and width.
        // The clicked signal reacts to the user and not to setChecked, so the initial check above
        // moves no column.
        connect(casilla, &QCheckBox::clicked, this, [this, casilla, definicion] {
            for (int columna : definicion.columnas) MostrarOcultarColumna(casilla, vfxImm_, columna, definicion.ancho);
        });
    }
    ToolTipColumna(casillas_[0], QStringLiteral("SUM"));
    ToolTipColumna(casillas_[1], QStringLiteral("FOF"));
    ToolTipColumna(casillas_[2], QStringLiteral("CON"));
    // Checkboxes 3, 4 and 5 match sources 0, 1 and 2, so the name in each help text comes from the
    // same function as the grid's help.
    for (int fuente = 0; fuente < 3; ++fuente)
        ToolTipColumna(casillas_[3 + fuente], QStringLiteral("Mostrar/Ocultar Columnas (Movimientos ") +
                                                  NombreFuente(fuente) + QStringLiteral(")."));
    ToolTipColumna(casillas_[6], QStringLiteral("Mostrar/Ocultar Columnas (Movimientos TOTAL)."));
    pie->addStretch(1);
    for (QPushButton* boton : {cmdAceptar_, cmdNuevo_, cmdCancelar_}) pie->addWidget(boton);

    auto* titulo = CrearTituloRegistro(QStringLiteral("Informe Mensual de Movimiento Almacén (IMMA)"));
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(titulo, 0, Qt::AlignHCenter);
    disposicion->addLayout(cabecera);
    disposicion->addWidget(vfxImm_, 1);
    disposicion->addLayout(pie);

    PrepararCampos(this);
    EnterPasaA(cboMes_, cmdGenerar_);
    PrepararMenuFondo(this);
    connect(vfxImm_, &QWidget::customContextMenuRequested, this, &FrmQumAlmImm::MenuDeGrilla);
    // The row is not passed on: MostrarMovimientosMes takes the grid's current row. The operation
    // wrapper is there because that method may query the database.
    connect(vfxImm_, &Grilla::cellDoubleClicked, this,
            [this](int, int columna) { EjecutarOperacion([this, columna] { MostrarMovimientosMes(columna); }); });
    connect(vfxImm_, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) {
        // Enter moves to Aceptar just while it is enabled; in the saved state it is not, and the
        // key does nothing here.
        if (EsEnter(tecla) && cmdAceptar_->isEnabled()) cmdAceptar_->setFocus();
    });

    QMetaObject::connectSlotsByName(this);
    // Needs all the controls in place, since it clears, colours and disables them.
    VolverInicial();
}

// Discards the old report together with its rows, so the grid and informe_ cannot describe
// different months, and then sets up the titles and widths for the new one.
void FrmQumAlmImm::IniciarGrillas()
{
    informe_ = InformeAlmacen();
    VaciarGrilla(vfxImm_, true);
    IniciarGrilla(vfxImm_, ColImm::Total, TitulosImm());
    AnchoColumnas(vfxImm_, ColImm::Total, kAnchosImm);
    vfxImm_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
}

// Returns to the state the window had on opening. The month combo is emptied too; Nuevo fills it
// again.
void FrmQumAlmImm::VolverInicial()
{
    for (QLineEdit* caja : {txtMed_, txtIns_, txtRea_}) caja->clear();
    cboMes_->clear();
    informe_ = InformeAlmacen();
    VaciarGrilla(vfxImm_, false);
    GrillaBloqueadaSimple(vfxImm_);
    for (QPushButton* boton : {cmdGenerar_, cmdAceptar_, cmdNuevo_}) FijarColorFondo(boton, kColorCaraBoton);
    FijarEstado(kColorSombraBoton, false);
}

// Switches between editing and resting. Nuevo works in the opposite state to the rest of the
// controls, and Cancelar, which is not disabled here, changes its meaning through
// cerrarAlCancelar_. The initial and saved states differ just in colour.
void FrmQumAlmImm::FijarEstado(quint32 color, bool editable)
{
    for (QLineEdit* caja : {txtMed_, txtIns_, txtRea_}) FijarColorFondo(caja, color);
    FijarColorFondo(cboMes_, color);
    // While editing, Cancelar discards the work and stays; at rest it closes the window.
    cerrarAlCancelar_ = !editable;
    cboMes_->setEnabled(editable);
    for (QCheckBox* casilla : casillas_) casilla->setEnabled(editable);
    vfxImm_->setEnabled(editable);
    cmdGenerar_->setEnabled(editable);
    cmdAceptar_->setEnabled(editable);
    cmdNuevo_->setEnabled(!editable);
}

// Combo positions start at 0 and months at 1: position 0 gives 1, position 8 gives 9, and no
// selection gives 0. Callers that need a real month check the combo first.
int FrmQumAlmImm::Mes() const { return cboMes_->currentIndex() + 1; }

// Prepares a new report. The window becomes editable after the database has opened and the
// administrative data is loaded, so an exception in either leaves it in its resting state.
void FrmQumAlmImm::on_CmdNuevo_clicked()
{
    EjecutarOperacion([this] {
        for (QLineEdit* caja : {txtMed_, txtIns_, txtRea_}) caja->clear();
        cboMes_->clear();
        IniciarGrillas();
        CargarComboMeses(cboMes_);
        // No month is preselected, which forces a deliberate choice before Generar goes on.
        cboMes_->setCurrentIndex(-1);
        AbrirBaseDatos();
        CargarDatosAdministrativos();
        GrillaHabilitadaSimple(vfxImm_);
        FijarEstado(kColorBlanco, true);
        cboMes_->setFocus();
    });
}

void FrmQumAlmImm::on_CmdCancelar_clicked()
{
    // First press while editing: back to the initial state with the focus here, so a second press
    // closes the window.
    if (!cerrarAlCancelar_) {
        VolverInicial();
        FijarColorFondo(cmdCancelar_, kColorAmarillo);
        cmdCancelar_->setFocus();
        return;
    }
    AplicarPerfilMenu();
    CerrarVentana(this);
}

// Clears the choice so that the rejected month cannot be generated by pressing again. An empty
// message skips the warning, as when the user has just answered no to a question.
void FrmQumAlmImm::RechazarMes(const QString& mensaje)
{
    if (!mensaje.isEmpty()) MostrarAdvertencia(mensaje);
    cboMes_->setCurrentIndex(-1);
    FijarColorFondo(cboMes_, kColorAmarillo);
    cboMes_->setFocus();
}

void FrmQumAlmImm::on_CmdGenerar_clicked()
{
    EjecutarOperacion([this] { Generar(); });
}

// Checks the month, builds the report and locks the choice. Each check returns before informe_ is
// touched, so a rejected month leaves the data as it was.
void FrmQumAlmImm::Generar()
{
    FijarColorFondo(cboMes_, kColorBlanco);
    FijarColorFondo(cmdGenerar_, kColorCaraBoton);
    if (ValidarComboVacio(cboMes_, QStringLiteral("Seleccione el mes a reportar."))) return;
    const int mes = Mes();
    AbrirBaseDatos();
    // RevisarMesIMMA answers with the reason for refusing the month; an empty text means that it
    // can be generated.
    const QString rechazo = RevisarMesIMMA(ConexionActual(), mes);
    if (!rechazo.isEmpty()) return RechazarMes(rechazo);
    // The question appears just for a month with no movements, because && skips it otherwise.
    // Saying yes still generates the report.
    if (!ExistenMovimientosMes(ConexionActual(), mes) &&
        !Preguntar(QStringLiteral("Este mes no tiene movimientos en Kárdex Valorado.\n¿Desea generar el (IMMA) de "
                                  "todas formas?"),
                   QStringLiteral("Exc")))
        return RechazarMes(QString());

    {
        // The block limits the life of the progress display: it ends once the grid is filled,
        // before the counts and buttons are updated.
        ProgresoEnCurso progreso(QStringLiteral("Generando..."), 7);
        // Built in a local and moved afterwards, so an exception halfway leaves the former
        // informe_ whole.
        InformeAlmacen informe = GenerarInformeAlmacen(ConexionActual(), mes, [&progreso] { progreso.Avanzar(); });
        informe_ = std::move(informe);
        MostrarGrilla();
    }
    txtMed_->setText(informe_.medicamentos);
    txtIns_->setText(informe_.insumos);
    txtRea_->setText(informe_.reactivos);
    // Locking the month keeps Mes() equal to the month of informe_ until saving or cancelling. The
    // disabled Generar button also serves as a mark: Guardar reads it as proof that the report has
    // been generated.
    cboMes_->setEnabled(false);
    cmdGenerar_->setEnabled(false);
    cmdAceptar_->setEnabled(true);
    cmdNuevo_->setEnabled(false);
    FijarColorFondo(cmdAceptar_, kColorAmarillo);
    cmdAceptar_->setFocus();
}

// Row 0 holds the titles, so cutting to one row removes the old data and keeps the headings. The
// rows are copied because informe_.imm is still needed for checking and saving; what is moved into
// the grid is the copy.
void FrmQumAlmImm::MostrarGrilla()
{
    vfxImm_->FijarFilas(1);
    std::vector<QStringList> filas(informe_.imm.cbegin(), informe_.imm.cend());
    vfxImm_->AgregarFilas(std::move(filas));
}

// Shows where the process stopped, using the yellow background and the focus to point to the next
// button.
void FrmQumAlmImm::DetenerEn(QPushButton* boton)
{
    FijarColorFondo(boton, kColorAmarillo);
    boton->setFocus();
}

void FrmQumAlmImm::on_CmdAceptar_clicked()
{
    EjecutarOperacion([this] { Guardar(); });
}

// Runs the checks in order and returns at the first that fails, so nothing is stored until all of
// them pass. The balance checks send the user to Cancelar, since the data must be corrected
// elsewhere; a declined question or an unfinished month goes back to Aceptar, where saving can be
// tried again with the same report.
void FrmQumAlmImm::Guardar()
{
    FijarColorFondo(cboMes_, kColorBlanco);
    for (QPushButton* boton : {cmdGenerar_, cmdAceptar_, cmdNuevo_, cmdCancelar_})
        FijarColorFondo(boton, kColorCaraBoton);
    if (ValidarComboVacio(cboMes_, QStringLiteral("Seleccione el mes a reportar."))) return;
    // FijarEstado enables Generar and Aceptar together, so Aceptar can be pressed before there is
    // a report. Generar disables its own button when it finishes, and that is what is tested here.
    if (cmdGenerar_->isEnabled()) {
        MostrarAdvertencia(QStringLiteral("Falta generar la información."));
        cmdGenerar_->setFocus();
        return;
    }
    const int mes = Mes();
    const QString nombreMes = cboMes_->currentText();
    AbrirBaseDatos();
    if (ExistenLotesSaldoNegativo(ConexionActual())) {
        MostrarAdvertencia(
            QStringLiteral("¡Hay lotes con saldos negativos!\n\nAntes de guardar el (IMMA) debe correjir "
                           "estos saldos en:\nAdministración > Acerca del Sistema QUMA o presione (F11)."));
        return DetenerEn(cmdCancelar_);
    }
    // A difference with the Kárdex is reconciled once. The final balances depend on the reconciled
    // figures, so they are recalculated, and the grid is redrawn to show what would be saved.
    if (ExisteDiferenciaKardex(informe_.imm)) {
        ConciliarSaldoKardex(informe_.imm);
        CalcularSaldoFinalIMMA(informe_.imm);
        MostrarGrilla();
    }
    // Second look at the same condition: a difference that survived the reconciliation blocks the
    // saving.
    if (ExisteDiferenciaKardex(informe_.imm)) {
        MostrarAdvertencia(QStringLiteral("No puede guardar el (IMMA) de ") + nombreMes +
                           QStringLiteral(" por que existe diferencia de saldos con el Kárdex Valorado."));
        return DetenerEn(cmdCancelar_);
    }
    // Comes after the reconciliation because that step recalculates the final balances, and one of
    // them may have become negative.
    if (ExisteSaldoFinalNegativo(informe_.imm)) {
        MostrarAdvertencia(QStringLiteral("No se puede guardar el (IMMA) de ") + nombreMes +
                           QStringLiteral(" con saldos negativos en la columna SFM-T.\n\nPara correjir estos saldos ir "
                                          "a:\nAdministración > Acerca del Sistema QUMA o presione (F11)."));
        return DetenerEn(cmdCancelar_);
    }
    if (!Preguntar(QStringLiteral("¿Desea guardar el (IMMA) de ") + nombreMes + QStringLiteral("?"),
                   QStringLiteral("Que")))
        return DetenerEn(cmdAceptar_);
    const QString gestion = QString::number(GestionActual);
    // El Back Up del cierre toma su nombre con el guardado: si éste no sigue, no queda.
    ArchivosEnEspera respaldo;
    // January to November need the month to be over. December does not go through MesTerminado: it
    // takes the route that closes the year, with its own confirmations and backup.
    if (mes < 12) {
        if (!MesTerminado(mes)) {
            MostrarAdvertencia(QStringLiteral("No se puede guardar el (IMMA) de ") + nombreMes +
                               QStringLiteral(" sin fianlizar el mes, espere a los primeros dias del proximo mes."));
            return DetenerEn(cmdAceptar_);
        }
    } else {
        // The conditions run from left to right and stop at the first refusal. The backup is last,
        // so it is not written unless the three questions were answered yes, and a backup that
        // fails also stops the closing.
        if (!Preguntar(QStringLiteral("¿Desea guardar el (IMMA) de ") + nombreMes +
                           QStringLiteral(" y cerrar la gestión ") + gestion + QStringLiteral("?"),
                       QStringLiteral("Que")) ||
            !Preguntar(QStringLiteral("¿Esta totalmente seguro de cerrar la gestión ") + gestion + QStringLiteral("?"),
                       QStringLiteral("Exc")) ||
            !Preguntar(QStringLiteral("Antes de cerrar la gestión ") + gestion +
                           QStringLiteral(" es necesario que guarde un Back Up del Sistema QUMA.\n¿Desea guardar un "
                                          "Back Up del Sistema QUMA?"),
                       QStringLiteral("Exc")) ||
            !GuardarBackUpAntesCerrar(respaldo))
            return DetenerEn(cmdAceptar_);
    }
    {
        VentanaOcupada ocupada(this);
        AbrirBaseDatos();
        // For December the closing flag is true and the waiting backup goes along with the saving;
        // for months 1 to 11 the flag is false and the pointer is null. The returned id is what F5
        // uses later to open this report.
        idImma_ = GuardarInformeAlmacen(ConexionActual(), informe_, mes, mes == 12, mes == 12 ? &respaldo : nullptr);
        // Reached if the saving did not throw, so the saved colour is not shown for a report that
        // failed to be stored.
        QuedarGuardado();
    }
    // El Back Up recién está en su lugar con el guardado confirmado.
    if (mes == 12)
        MostrarInformacion(QStringLiteral("El Back Up antes de cerrar gestión ") + gestion +
                           QStringLiteral(" se guardó correctamente."));
    MostrarInformacion(QStringLiteral("El (IMMA) de ") + nombreMes + QStringLiteral(" se guardó correctamente."));
    // The programme reports were part of the same saving; with none in the list the message is
    // left out.
    if (!informe_.prg.isEmpty())
        MostrarInformacion(QStringLiteral("Tambien se guardaron los (IMMAP) de ") +
                           QString::number(informe_.prg.size()) + QStringLiteral(" programas de salud."));
    DetenerEn(cmdNuevo_);
}

// El Back Up obligatorio del cierre: sólo uno escrito y comprobado deja seguir. Espera en
// respaldo a que el guardado le dé su nombre.
bool FrmQumAlmImm::GuardarBackUpAntesCerrar(ArchivosEnEspera& respaldo)
{
    PedidoRespaldo pedido(ClaseRespaldo::AntesCerrarGestion);
    // The request keeps a pointer to the caller's object, which therefore has to outlive this
    // function and last until the saving.
    pedido.espera = &respaldo;
    // The busy state starts when the backup calls alEmpezar and not before, and ends when this
    // function returns, by any route.
    std::optional<VentanaOcupada> ocupada;
    pedido.alEmpezar = [this, &ocupada] { ocupada.emplace(this); };
    // Any result other than Guardado counts as a refusal, so Guardar stops before closing the
    // year.
    return GuardarRespaldo(pedido) == ResultadoRespaldo::Guardado;
}

void FrmQumAlmImm::QuedarGuardado()
{
    GrillaGuardadaSimple(vfxImm_);
    // Light blue marks the saved state. With editable set to false, Nuevo is available again and
    // Cancelar closes the window.
    FijarEstado(kColorCeleste, false);
}

// Handles three things: F5 on two buttons, the row highlight when the grid gains the focus, and
// the help over the cells. F5 and the help are consumed; the focus event goes on to the base
// class.
bool FrmQumAlmImm::eventFilter(QObject* objeto, QEvent* evento)
{
    // F5 en Nuevo (al soltar) o Cancelar (al pulsar) abre el informe guardado en su visor.
    if ((objeto == cmdNuevo_ && evento->type() == QEvent::KeyRelease) ||
        (objeto == cmdCancelar_ && evento->type() == QEvent::KeyPress)) {
        if (static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F5) {
            // The grid's selection colour tells whether the report on screen is the saved one. The
            // id alone is not enough, because it keeps its value when a new report is started.
            if (vfxImm_->ColorSeleccion() == kColorCeleste && idImma_ > 0) AbrirVisorImm();
            return true;
        }
    }
    if (objeto == vfxImm_ && evento->type() == QEvent::FocusIn) ResaltarFila(vfxImm_);
    if (objeto == vfxImm_->viewport() && evento->type() == QEvent::ToolTip) {
        auto* ayuda = static_cast<QHelpEvent*>(evento);
        const QString texto = AyudaGrilla(ayuda->pos());
        if (texto.isEmpty()) QToolTip::hideText();
        else QToolTip::showText(ayuda->globalPos(), texto, vfxImm_->viewport());
        // Consuming the event keeps the standard help from replacing or hiding this text.
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

// Over a data row it joins the cells from the code to the concentration, so a supply can be
// identified while scrolled far to the right. Over the titles, or below the last row, it explains
// the column instead.
QString FrmQumAlmImm::AyudaGrilla(const QPoint& posicion) const
{
    const int fila = vfxImm_->rowAt(posicion.y());
    if (fila >= 1 && vfxImm_->Filas() > 1) {
        QStringList partes;
        for (int c = ColImm::Codigo; c <= ColImm::Concentracion; ++c) partes << vfxImm_->Texto(fila, c);
        return partes.join(QStringLiteral(", "));
    }
    const int columna = vfxImm_->columnAt(posicion.x());
    // The distance from the first column of the family gives the source: over RmP, RmP minus RmS
    // is 1, so the text ends with the name of the second source; over RmT it is 3 and ends with
    // TOTAL.
    const auto familia = [columna](int primera, const char* texto) -> QString {
        const int fuente = columna - primera;
        return QString::fromUtf8(texto) + NombreFuente(fuente) + QStringLiteral(".");
    };
    if (columna == ColImm::Concentracion) return QStringLiteral("Concentración/Unidad de Manejo.");
    if (columna >= ColImm::SimS && columna <= ColImm::SimT) return familia(ColImm::SimS, "Saldo Inicio del Mes ");
    if (columna >= ColImm::RmS && columna <= ColImm::RmT) return familia(ColImm::RmS, "Recibido en el Mes ");
    if (columna >= ColImm::DmS && columna <= ColImm::DmT) return familia(ColImm::DmS, "Distribución del Mes ");
    // Both adjustment families end at V because they have no total column.
    if (columna >= ColImm::ApS && columna <= ColImm::ApV) return familia(ColImm::ApS, "Ajuste Positivo (+) ");
    if (columna >= ColImm::AnS && columna <= ColImm::AnV) return familia(ColImm::AnS, "Ajuste Negativo (-) ");
    if (columna >= ColImm::SfmS && columna <= ColImm::SfmT) return familia(ColImm::SfmS, "Saldo Final del Mes ");
    return QString();
}

void FrmQumAlmImm::MenuDeGrilla(const QPoint& posicion)
{
    OrigenMenu = QStringLiteral("Grilla");
    // MenuGrilla is shared between grids, so entries left by another one are cleared before these
    // are written.
    MenuGrilla.fill(QString());
    // Less one because the title row is not data: a grid with 51 rows announces 50.
    MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(vfxImm_->Filas() - 1);
    MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(vfxImm_->Columnas() - 1);
    DescribirBajadaImm();
    MostrarMenuGrilla(vfxImm_->viewport()->mapToGlobal(posicion));
}

// Opens the list of documents behind the double-clicked figure. It leaves the supply's id and the
// month in shared variables, which must be set before the list opens because the list reads them.
void FrmQumAlmImm::MostrarMovimientosMes(int columna)
{
    const int fila = vfxImm_->Fila();
    // Leaves out the title row, a row beyond the end and a window with no month chosen.
    if (fila < 1 || fila >= vfxImm_->Filas() || cboMes_->currentIndex() < 0) return;
    IdSeleccionado = int(NumeroCelda(vfxImm_->Texto(fila, ColImm::SelId)));
    const SuministroBajada suministro = SuministroDeFila(*vfxImm_, fila, ColImm::Codigo);
    MesSeleccionado = DatoCombo(cboMes_);
    struct Familia {
        int primera;
        int ultima;
        const char* lista;
    };
    // Each family ties a range of columns to the name of its document list. Opening and final
    // balances are not here, so a double click on them opens nothing.
    static const Familia kFamilias[] = {
        {ColImm::RmS, ColImm::RmT, "ListaEntradasPorSuministroMes"},
        {ColImm::DmS, ColImm::DmT, "ListaDitribucionesPorSuministroMes"},
        {ColImm::ApS, ColImm::ApV, "ListaPositivosPorSuministroMes"},
        {ColImm::AnS, ColImm::AnV, "ListaNegativosPorSuministroMes"},
    };
    for (const Familia& familia : kFamilias) {
        if (columna < familia.primera || columna > familia.ultima) continue;
        // A figure of zero has no documents behind it, so no empty list is opened.
        if (NumeroCelda(vfxImm_->Texto(fila, columna)) <= 0) return;
        // Sources count from 1 here: RmS gives 1, RmP 2 and RmV 3. RmT gives 4, which is passed as
        // 0, the value for a total with no particular source.
        const int fuente = columna - familia.primera + 1;
        MostrarListaDocumentos(QString::fromLatin1(familia.lista), fuente == 4 ? 0 : fuente, 0, suministro);
        return;
    }
}

// Opens the viewer and hands it the saved report through the ReceptorImm interface, so this window
// does not depend on the viewer's class.
void FrmQumAlmImm::AbrirVisorImm()
{
    // El visor de informes guardados llega con su propio trabajo; hasta entonces F5 no hace nada.
    const QString codigo = QString::fromLatin1(kVisorImm);
    if (!ExisteVentana(codigo)) return;
    // El visor es otra hija de la ventana principal y esta sigue abierta detrás de él.
    FrmMdi* principal = FrmMdi::Principal();
    QWidget* visor = principal ? principal->MostrarVentana(codigo) : CrearVentana(codigo);
    auto* receptor = dynamic_cast<ReceptorImm*>(visor);
    // The cast gives null both when no window was created and when the window cannot receive a
    // report.
    if (!receptor) {
        CerrarVentana(visor);
        return;
    }
    // With no main window to hold it, the viewer is shown on its own and has to delete itself on
    // closing.
    if (!principal) {
        visor->setAttribute(Qt::WA_DeleteOnClose);
        visor->show();
    }
    // Set before CargarImm so that the viewer already finds it true while it loads.
    ImpresionDirecta = true;
    receptor->CargarImm(idImma_, Mes(), cboMes_->currentText());
}
