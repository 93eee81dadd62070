/*
 * Runs the window that exports the monthly consolidation file: it shows the state of the chosen
 * month and writes the file once the checks pass. The window alternates between a locked and an
 * open state, tracked by ventanaInicial_ together with the enabled state of the combo, the grid
 * and the buttons. Nuevo reloads the data and opens it, choosing a month fills the state boxes and
 * the grid, and Aceptar checks those boxes before handing over to Exportar. A finished export or
 * Cancelar locks it again. The text in the boxes is working state as well as display, since the
 * checks read it back.
 */
#include "admin/widgets/FrmAdmHerExp.h"

#include "admin/ExportacionAC.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/ControlesNombrados.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/GrillaIndicadores.h"
#include "shared/widgets/Teclas.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace {

// Built during static initialization, before any window is requested. The factory ignores its text
// argument and creates a new window without a parent on each call.
const RegistroVentana registroFrmAdmHerExp({"AdmHerExp"}, [](const QString&) { return new FrmAdmHerExp; });

}  // namespace

// Leaves the window locked, with Nuevo and Cancelar as the only enabled buttons, which matches the
// initial true of ventanaInicial_.
FrmAdmHerExp::FrmAdmHerExp()
{
    CrearControles();
    // Qt pairs each on_Name_signal slot with the child whose objectName is Name, so the controls
    // must already exist and be named. Renaming CmdNuevo, for example, would leave
    // on_CmdNuevo_clicked without a connection.
    QMetaObject::connectSlotsByName(this);
    ColorCajas(kColorSombraBoton);
    GrillaBloqueadaSimple(vfxInd_);
    cboMes_->setEnabled(false);
    vfxInd_->setEnabled(false);
    cmdAceptar_->setEnabled(false);
}

void FrmAdmHerExp::CrearControles()
{
    setObjectName(QStringLiteral("FrmAdmHerExp"));
    setWindowTitle(QStringLiteral("Administración > Herramientas > Exportar Archivo de Conslolidación (AC)"));

    cboMes_ = new QComboBox(this);
    cboMes_->setObjectName(QStringLiteral("CboMes"));
    txtGes_ = CrearCajaDato("TxtGes", this);
    txtCod_ = CrearCajaDato("TxtCod", this);
    txtImm_ = CrearCajaDato("TxtImm", this);
    txtRep_ = CrearCajaDato("TxtRep", this);
    txtCpt_ = CrearCajaDato("TxtCpt", this);
    vfxInd_ = new Grilla(this);
    vfxInd_->setObjectName(QStringLiteral("VfxInd"));
    PrepararGrillaIndicadores(vfxInd_);
    cmdAceptar_ = CrearBoton("CmdAceptar", QStringLiteral("&Aceptar"), this);
    cmdNuevo_ = CrearBoton("CmdNuevo", QStringLiteral("&Nuevo"), this);
    cmdCancelar_ = CrearBoton("CmdCancelar", QStringLiteral("&Cancelar"), this);

    auto* datos = new QGridLayout;
    datos->addWidget(CrearRotulo(QStringLiteral("Mes que desea exportar")), 0, 0);
    datos->addWidget(cboMes_, 0, 1);
    datos->addWidget(CrearRotulo(QStringLiteral("Gestión")), 0, 2);
    datos->addWidget(txtGes_, 0, 3);
    datos->addWidget(CrearRotulo(QStringLiteral("Código PI (Punto de Información)")), 0, 4);
    datos->addWidget(txtCod_, 0, 5);
    datos->addWidget(CrearRotulo(QStringLiteral("IMM Consolidado (IMMC)")), 1, 0);
    datos->addWidget(txtImm_, 1, 1);
    datos->addWidget(CrearRotulo(QStringLiteral("RAA Consolidado (RAAC)")), 1, 2);
    datos->addWidget(txtRep_, 1, 3);
    datos->addWidget(CrearRotulo(QStringLiteral("CPT Consolidado (CPTC)")), 1, 4);
    datos->addWidget(txtCpt_, 1, 5);
    for (int columna : {1, 3, 5}) datos->setColumnStretch(columna, 1);
    DisponerVentanaIndicadores(this, datos, vfxInd_, {cmdAceptar_, cmdNuevo_, cmdCancelar_});

    PrepararCampos(this);
    ToolTipBoton(cmdAceptar_, QStringLiteral("Exportar archivo de consolidación (AC)."));
    ToolTipBoton(cmdNuevo_, QStringLiteral("Habilitar ventana para exportar un archivo de consolidación (AC)."));
    ToolTipBoton(cmdCancelar_, QStringLiteral("CA1"));
    cboMes_->installEventFilter(this);

    // Second step of the keyboard path: Enter goes from the month combo to the grid through
    // eventFilter, and from the grid to Aceptar here.
    connect(vfxInd_, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) {
        if (EsEnter(tecla)) cmdAceptar_->setFocus();
    });
    connect(vfxInd_, &QWidget::customContextMenuRequested, this, &FrmAdmHerExp::MenuDeIndicadores);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& posicion) {
        MostrarMenuDerecho(this, mapToGlobal(posicion));
        CerrarBaseDatos();
    });
}

// --- Grilla de indicadores --------------------------------------------------------

void FrmAdmHerExp::IniciarGrillaIndicadores()
{
    IniciarColumnasIndicadores(vfxInd_, QStringLiteral("Indicadores del archivo de consolidación (AC)"));
}

void FrmAdmHerExp::CargarFilasIndicadores() { AgregarFilasIndicadores(vfxInd_, RotulosIndicadores()); }

// Reads the value from column 2 of the row, so it must run after that cell has been written. The
// row numbers come from a fixed list and may exceed the rows present, for instance in an emptied
// grid; those are skipped. Empty or non-numeric text counts as 0.
void FrmAdmHerExp::ColorearFilaNoEsenciales(int fila)
{
    if (fila >= vfxInd_->Filas()) return;
    ColorFondoFila(vfxInd_, fila, ColorNoEsenciales(vfxInd_->Texto(fila, 2).toInt()), true);
}

void FrmAdmHerExp::MenuDeIndicadores(const QPoint& posicion)
{
    // MenuGrilla is shared, so entries left by an earlier menu are wiped first. Positions matter:
    // the legends start at 4 and position 10 is written afterwards, which leaves room for six
    // legends (4 to 9).
    MenuGrilla.fill(QString());
    MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(vfxInd_->Filas() - 1);
    MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(vfxInd_->Columnas() - 1);
    MenuGrilla[3] = QStringLiteral("CuatroColores");
    const QStringList leyendas = LeyendasNoEsenciales();
    for (int i = 0; i < leyendas.size(); ++i) MenuGrilla[4 + i] = leyendas[i];
    MenuGrilla[10] = QStringLiteral("Exportar");
    MostrarMenuGrilla(vfxInd_->viewport()->mapToGlobal(posicion));
}

// --- Estados ----------------------------------------------------------------------

void FrmAdmHerExp::ColorCajas(quint32 color)
{
    FijarColorFondo(cboMes_, color);
    for (QLineEdit* caja : {txtGes_, txtCod_, txtImm_, txtRep_, txtCpt_}) FijarColorFondo(caja, color);
}

void FrmAdmHerExp::VaciarDatos()
{
    cboMes_->clear();
    for (QLineEdit* caja : {txtGes_, txtCod_, txtImm_, txtRep_, txtCpt_}) caja->clear();
}

QString FrmAdmHerExp::MesElegido() const { return cboMes_->currentText(); }

void FrmAdmHerExp::on_CmdNuevo_clicked()
{
    EjecutarOperacion([this] {
        VaciarGrilla(vfxInd_, true);
        cboMes_->clear();
        IniciarGrillaIndicadores();
        // El código puede haber quedado con el de un archivo importado: se lee de nuevo.
        AbrirBaseDatos();
        CargarDatosAdministrativos();
        CargarComboMeses(cboMes_);
        // Without this the combo could keep an entry selected after being filled; -1 forces the
        // user to pick a month.
        cboMes_->setCurrentIndex(-1);
        CargarFilasIndicadores();
        txtGes_->setText(QString::number(GestionActual));
        txtCod_->setText(CodigoInstitucion);
        for (QLineEdit* caja : {txtImm_, txtRep_, txtCpt_}) caja->clear();
        ColorCajas(kColorBlanco);
        GrillaHabilitadaSimple(vfxInd_);
        // Neither this warning nor the next one stops the opening: the window is enabled further
        // down in both cases.
        if (FaltanActualizaciones(true)) {
            FijarColorFondo(cmdNuevo_, kColorCaraBoton);
            MostrarAdvertencia(
                QStringLiteral("¡El Sistema QUMA no tiene las actualizaciones necesarias para enviar "
                               "información al nivel superior!\n\nVea actualizaciones en:\n"
                               "Administración > Acerca del Sistema QUMA o presione (F11)."));
        }
        // Checks the code just placed in the box. The red must come after ColorCajas, which would
        // otherwise paint the box white again.
        if (!CodigoRegistradoEnRedes(NivelConsolidacion, txtCod_->text())) {
            FijarColorFondo(txtCod_, kColorRojo);
            MostrarAdvertencia(QStringLiteral("EL código PI (") + txtCod_->text() +
                               QStringLiteral(") no se encuentra registrado en la estructura de redes de salud del "
                                              "SNIS-VE."));
        }
        ventanaInicial_ = false;
        vfxInd_->setEnabled(true);
        cboMes_->setEnabled(true);
        cmdAceptar_->setEnabled(true);
        cmdNuevo_->setEnabled(false);
    });
}

// Qt emits activated only when the user picks an entry, even the same one again, so clearing and
// refilling the combo in Nuevo does not get here.
void FrmAdmHerExp::on_CboMes_activated(int)
{
    const int mes = DatoCombo(cboMes_);
    if (mes > 0) {
        EjecutarOperacion([&] {
            FijarColorFondo(cboMes_, kColorBlanco);
            AbrirBaseDatos();
            const EstadosExportacion estados = EstadosMes(mes);
            const auto respuestas = IndicadoresMes(mes);
            txtImm_->setText(estados.imm);
            txtRep_->setText(estados.rep);
            txtCpt_->setText(estados.cpt);
            // Row 0 is the header, so row 1 takes respuestas[0], row 2 takes respuestas[1], and so
            // on. The second limit avoids writing past the rows the grid really has.
            for (int fila = 1; fila <= kFilasIndicadores && fila < vfxInd_->Filas(); ++fila)
                vfxInd_->FijarTexto(fila, 2, QString::number(respuestas[fila - 1]));
        });
    }
    // Goes after the loop because the colour depends on the values just written.
    for (int fila : kFilasNoEsenciales) ColorearFilaNoEsenciales(fila);
    FijarColorFondo(cboMes_, kColorAmarillo);
    cboMes_->setFocus();
}

// The checks run in order and the first that fails ends the attempt. A missing IMMC or CPTC and a
// code of 0 block the export, whereas a missing RAAC only asks for confirmation. They compare the
// texts left by on_CboMes_activated with kEstadoFalta, so changing how those boxes are filled
// affects what is allowed through.
void FrmAdmHerExp::on_CmdAceptar_clicked()
{
    if (ValidarComboVacio(cboMes_, QStringLiteral("Seleccione el mes que desea exportar."))) return;
    const QString falta = QString::fromUtf8(kEstadoFalta);
    if (txtImm_->text() == falta) {
        MostrarAdvertencia(QStringLiteral("Falta generar el (IMMC) del mes de ") + MesElegido() + '.');
        cboMes_->setFocus();
        return;
    }
    if (txtRep_->text() == falta &&
        !Preguntar(QStringLiteral("Falta generar el (RAAC) del mes de ") + MesElegido() +
                       QStringLiteral(".\n¿Desea exportar el archivo de consolidación (AC) de todas formas?"),
                   "Exc")) {
        cboMes_->setFocus();
        return;
    }
    if (txtCpt_->text() == falta) {
        MostrarAdvertencia(QStringLiteral("Falta generar el (CPTC) del mes de correspondiente."));
        cboMes_->setFocus();
        return;
    }
    if (txtCod_->text() == QLatin1String("0")) {
        MostrarAdvertencia(QStringLiteral("El código PI es incorrecto."));
        cboMes_->setFocus();
        return;
    }
    if (!Preguntar(QStringLiteral("¿Desea exportar el archivo de consolidación (AC) de ") + MesElegido() +
                       QStringLiteral(" de ") + txtGes_->text() + '?',
                   "Que")) {
        FijarColorFondo(cmdAceptar_, kColorAmarillo);
        return;
    }
    Exportar();
}

// Expects the month to be already validated by on_CmdAceptar_clicked. Any result other than
// Exportado leaves the window open with its data, so the user can try again.
void FrmAdmHerExp::Exportar()
{
    const int mes = DatoCombo(cboMes_);
    const QString nombreMes = MesElegido();
    // Starts empty; the exporter receives a callback that creates the busy window at the moment it
    // chooses. The reset after the operation removes it before any message appears, and does
    // nothing if it was never created.
    std::optional<VentanaOcupada> ocupada;
    // Starting as Fallido means that an operation ending before the assignment is treated as a
    // failure.
    ResultadoExportacionAC resultado = ResultadoExportacionAC::Fallido;
    EjecutarOperacion([&] { resultado = ExportarArchivoConsolidacion(mes, [&] { ocupada.emplace(this); }); });
    ocupada.reset();
    if (resultado != ResultadoExportacionAC::Exportado) {
        FijarColorFondo(cmdAceptar_, kColorAmarillo);
        return;
    }
    LimpiarColoresGrilla(vfxInd_);
    ColorCajas(kColorCeleste);
    GrillaGuardadaSimple(vfxInd_);
    FijarColorFondo(cmdAceptar_, kColorCaraBoton);
    // The window is locked but keeps the exported data in view. With this flag true, the next
    // Cancelar closes the window instead of clearing it.
    ventanaInicial_ = true;
    cboMes_->setEnabled(false);
    vfxInd_->setEnabled(false);
    cmdAceptar_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
    MostrarInformacion(QStringLiteral("El archivo de consolidación (AC) de ") + nombreMes +
                       QStringLiteral(" se exporto correctamente."));
    FijarColorFondo(cmdCancelar_, kColorAmarillo);
    cmdCancelar_->setFocus();
}

// Works in two steps: with the window open, the first click discards the data and locks it, and a
// second click restores the menu profile and closes it.
void FrmAdmHerExp::on_CmdCancelar_clicked()
{
    if (ventanaInicial_) {
        AplicarPerfilMenu();
        CerrarVentana(this);
        return;
    }
    VaciarDatos();
    VaciarGrilla(vfxInd_, false);
    ColorCajas(kColorSombraBoton);
    ventanaInicial_ = true;
    cboMes_->setEnabled(false);
    vfxInd_->setEnabled(false);
    cmdAceptar_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
}

bool FrmAdmHerExp::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == cboMes_ && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (EsEnter(tecla)) {
            vfxInd_->setFocus();
            // Returning true consumes Enter so that the combo does not process it too; other keys
            // follow their normal course.
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}
