/*
 * Offers three maintenance tools in one window: transferring the movements of one supply to
 * another, moving the information of one health program to another, and saving three system
 * options. All of it stays locked until "&Nuevo" confirms the password and CargarConfiguraciones
 * fills the lists. In each tool a choice enables the next control or the tool's button, which
 * refuses read-only mode, validates and runs the change through EjecutarOperacion; the first two
 * tools also ask for confirmation. A tool that succeeds ends in AspectoTerminado. The tools share
 * ventanaLimpia_, which decides whether "&Cancelar" closes the window or locks it again.
 */
#include "admin/widgets/FrmAdmHerCon.h"

#include "admin/Herramientas.h"
#include "database/Respaldos.h"
#include "platform/widgets/ColoresQt.h"
#include "selection/widgets/FrmOtrLisSel.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/Programa.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/CombosReferencia.h"
#include "shared/widgets/ControlesNombrados.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/Teclas.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/FrmOtrLog.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/OperacionesClave.h"
#include "shell/Ventanas.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace {

constexpr const char* kHerConfiguraciones = "AdmHerCon";

const RegistroVentana registroFrmAdmHerCon({kHerConfiguraciones}, [](const QString&) { return new FrmAdmHerCon; });

// Una opción guardada fuera de 0 y 1 no se muestra: la lista queda sin elemento elegido.
int PosicionOpcionHer(int valor) { return valor == 0 || valor == 1 ? valor : -1; }

QLabel* SeccionHer(const QString& texto)
{
    QLabel* seccion = CrearEncabezado(texto);
    seccion->setContentsMargins(0, 8, 0, 2);
    return seccion;
}

}  // namespace

// The password callback is registered before the user can press "&Nuevo", and connectSlotsByName
// runs after CrearControles because it matches slots such as on_CmdMover_clicked to the object
// names of children that already exist. AspectoBloqueado comes last, as it colours and disables
// controls that must have been created.
FrmAdmHerCon::FrmAdmHerCon() : inscripcion_({QString::fromLatin1(kHerConfiguraciones)}, this)
{
    CrearControles();
    ConectarEventos();
    RegistrarOperacionClave(QString::fromLatin1(kHerConfiguraciones), this, [this] { CargarConfiguraciones(); });
    QMetaObject::connectSlotsByName(this);
    AspectoBloqueado();
}

void FrmAdmHerCon::CrearControles()
{
    setObjectName(QStringLiteral("FrmAdmHerCon"));
    setWindowTitle(QStringLiteral("Administración > Herramientas > Configuraciones"));
    auto* picTit = new QLabel(this);
    picTit->setObjectName(QStringLiteral("PicTit"));
    MostrarTituloVentana(picTit, this, RutaPrograma(QStringLiteral("\\Imagenes\\AdmHerCon.jpg")));

    cmdNuevo_ = CrearBoton("CmdNuevo", QStringLiteral("&Nuevo"), this);
    cmdSumOri_ = CrearBoton("CmdSumOri", QStringLiteral("..."), this);
    txtCoo_ = CrearCajaDato("TxtCoo", this);
    txtSuo_ = CrearCajaDato("TxtSuo", this);
    cmdSumNue_ = CrearBoton("CmdSumNue", QStringLiteral("..."), this);
    txtCon_ = CrearCajaDato("TxtCon", this);
    txtSun_ = CrearCajaDato("TxtSun", this);
    cmdTransferir_ = CrearBoton("CmdTransferir", QStringLiteral("Transferir"), this);
    cboPro_ = CrearCombo("CboPro", this);
    cboPrd_ = CrearCombo("CboPrd", this);
    cmdMover_ = CrearBoton("CmdMover", QStringLiteral("Mover"), this);
    cboAle_ = CrearCombo("CboAle", this);
    cboAde_ = CrearCombo("CboAde", this);
    cboCon_ = CrearCombo("CboCon", this);
    cmdConfigurar_ = CrearBoton("CmdConfigurar", QStringLiteral("Configurar"), this);
    cmdCancelar_ = CrearBoton("CmdCancelar", QStringLiteral("&Cancelar"), this);
    for (QLineEdit* codigo : {txtCoo_, txtCon_}) codigo->setMaximumWidth(140);
    for (QPushButton* elegir : {cmdSumOri_, cmdSumNue_}) elegir->setMaximumWidth(40);

    auto* rejilla = new QGridLayout;
    rejilla->setColumnStretch(3, 1);
    // fila is the next free row, shared by reference with both lambdas, which advance it after
    // placing their last widget. The heading takes row 0 and the two supplies rows 1 and 2,
    // leaving fila at 3, so fila - 1 puts "Transferir" on row 2 beside the new supply. By the same
    // count "Mover" lands on row 5 and "Configurar" on row 9.
    int fila = 0;
    rejilla->addWidget(SeccionHer(QStringLiteral("Transferir movimientos de suministros")), fila++, 0, 1, 5);
    const auto filaSuministro = [&](const QString& rotulo, QPushButton* elegir, QLineEdit* codigo, QLineEdit* nombre) {
        rejilla->addWidget(CrearRotulo(rotulo), fila, 0);
        rejilla->addWidget(elegir, fila, 1);
        rejilla->addWidget(codigo, fila, 2);
        rejilla->addWidget(nombre, fila++, 3);
    };
    filaSuministro(QStringLiteral("Suministro original:"), cmdSumOri_, txtCoo_, txtSuo_);
    filaSuministro(QStringLiteral("Nuevo suministro:"), cmdSumNue_, txtCon_, txtSun_);
    rejilla->addWidget(cmdTransferir_, fila - 1, 4);

    rejilla->addWidget(SeccionHer(QStringLiteral("Mover información de un programa de salud a otro")), fila++, 0, 1, 5);
    const auto filaLista = [&](const QString& rotulo, QComboBox* lista) {
        rejilla->addWidget(CrearRotulo(rotulo, lista), fila, 0, 1, 2);
        rejilla->addWidget(lista, fila++, 2, 1, 2);
    };
    filaLista(QStringLiteral("Programa de salud de origen:"), cboPro_);
    filaLista(QStringLiteral("Programa de salud de destino:"), cboPrd_);
    rejilla->addWidget(cmdMover_, fila - 1, 4);

    rejilla->addWidget(SeccionHer(QStringLiteral("Configuración del Sistema QUMA")), fila++, 0, 1, 5);
    filaLista(QStringLiteral("Mostrar alertas:"), cboAle_);
    filaLista(QStringLiteral("Ajustar la selección al guardar el IMMC:"), cboAde_);
    filaLista(QStringLiteral("Proceso de consolidación:"), cboCon_);
    rejilla->addWidget(cmdConfigurar_, fila - 1, 4);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdNuevo_);
    botones->addWidget(cmdCancelar_);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(picTit);
    disposicion->addLayout(rejilla);
    disposicion->addStretch(1);
    disposicion->addLayout(botones);

    const QWidget* orden[] = {cmdNuevo_, cmdSumOri_, cmdSumNue_, cmdTransferir_, cboPro_,        cboPrd_,
                              cmdMover_, cboAle_,    cboAde_,    cboCon_,        cmdConfigurar_, cmdCancelar_};
    // Chains neighbours pairwise, so 12 entries give 11 links. A new control has to be inserted in
    // orden at its place to be reached in sequence.
    for (size_t i = 1; i < std::size(orden); ++i)
        setTabOrder(const_cast<QWidget*>(orden[i - 1]), const_cast<QWidget*>(orden[i]));
}

void FrmAdmHerCon::ConectarEventos()
{
    PrepararCampos(this);
    ToolTipBoton(cmdNuevo_, QStringLiteral("NU3"));
    ToolTipBoton(cmdCancelar_, QStringLiteral("CA1"));
    ToolTipBoton(cmdSumOri_, QStringLiteral("Seleccionar el suministro original."));
    ToolTipBoton(cmdSumNue_, QStringLiteral("Seleccionar el nuevo suministro."));
    ToolTipBoton(cmdTransferir_, QStringLiteral("Transferir movimientos de un suministro a otro."));
    ToolTipBoton(cmdMover_, QStringLiteral("Mover información de un programa de salud a otro."));
    ToolTipBoton(cmdConfigurar_, QStringLiteral("Configurar el sistema QUMA."));
    // Elegir el origen habilita el destino; elegir el destino, "Mover"; una opción, "Configurar".
    connect(cboPro_, &QComboBox::activated, this, [this] { cboPrd_->setEnabled(true); });
    // activated is emitted for a choice by the user, not for setCurrentIndex, so filling or
    // clearing the lists from code does not switch these controls on.
    connect(cboPrd_, &QComboBox::activated, this, [this] { cmdMover_->setEnabled(true); });
    for (QComboBox* opcion : {cboAle_, cboAde_, cboCon_})
        connect(opcion, &QComboBox::activated, this, [this] { cmdConfigurar_->setEnabled(true); });
    for (QComboBox* lista : {cboPro_, cboPrd_, cboAle_, cboAde_, cboCon_}) lista->installEventFilter(this);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& posicion) {
        MostrarMenuDerecho(this, mapToGlobal(posicion));
        CerrarBaseDatos();
    });
}

// Turns Enter on one of the five lists into a move to the next step. Returning true consumes the
// key even when the target is disabled: Enter on cboPrd_ before any destination is chosen leaves
// the focus where it is, since cmdMover_ is still off. From cboCon_ the focus goes to "&Cancelar"
// when "Configurar" is off.
bool FrmAdmHerCon::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress) return QWidget::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (!EsEnter(tecla)) return QWidget::eventFilter(objeto, evento);
    // Enter lleva el foco por cada herramienta; un destino deshabilitado no lo toma.
    QWidget* siguiente = nullptr;
    if (objeto == cboPro_) siguiente = cboPrd_;
    else if (objeto == cboPrd_) siguiente = cmdMover_;
    else if (objeto == cboAle_) siguiente = cboAde_;
    else if (objeto == cboAde_) siguiente = cboCon_;
    else if (objeto == cboCon_) siguiente = cmdConfigurar_->isEnabled() ? cmdConfigurar_ : cmdCancelar_;
    if (!siguiente) return QWidget::eventFilter(objeto, evento);
    if (siguiente->isEnabled()) siguiente->setFocus();
    return true;
}

// --- Estados ------------------------------------------------------------------------

void FrmAdmHerCon::LimpiarTextos()
{
    for (QLineEdit* caja : {txtCoo_, txtCon_, txtSuo_, txtSun_}) caja->clear();
}

// Los programas quedan sin elegir; las tres opciones vuelven a mostrar lo guardado, que una
// transferencia o un cambio de programa no tocan.
void FrmAdmHerCon::LimpiarSeleccionListas()
{
    for (QComboBox* lista : {cboPro_, cboPrd_}) lista->setCurrentIndex(-1);
    // Pairs each list with its position in OpcionesConfiguracion, the same 1, 2 and 3 that
    // CargarConfiguraciones uses. A stored 1 selects the second item ("SI" in cboAle_); a stored 7
    // becomes -1 and shows nothing.
    const std::pair<QComboBox*, int> opciones[] = {{cboAle_, 1}, {cboAde_, 2}, {cboCon_, 3}};
    for (const auto& [lista, opcion] : opciones)
        lista->setCurrentIndex(PosicionOpcionHer(OpcionesConfiguracion[opcion]));
}

void FrmAdmHerCon::LimpiarListas()
{
    for (QComboBox* lista : {cboPro_, cboPrd_, cboAle_, cboAde_, cboCon_}) lista->clear();
}

void FrmAdmHerCon::ColorearListas(quint32 color)
{
    for (QComboBox* lista : {cboPro_, cboPrd_, cboAle_, cboAde_, cboCon_}) FijarColorFondo(lista, color);
}

void FrmAdmHerCon::ColorearTextos(quint32 color)
{
    for (QLineEdit* caja : {txtCoo_, txtCon_, txtSuo_, txtSun_}) FijarColorFondo(caja, color);
}

void FrmAdmHerCon::HabilitarListas(bool habilitar)
{
    for (QComboBox* lista : {cboPro_, cboPrd_, cboAle_, cboAde_, cboCon_}) lista->setEnabled(habilitar);
}

void FrmAdmHerCon::AspectoBloqueado()
{
    // The lists lose their items as well as their selection, unlike in LimpiarSeleccionListas, so
    // nothing can be chosen until CargarConfiguraciones fills them again.
    LimpiarTextos();
    LimpiarListas();
    HabilitarListas(false);
    ColorearListas(kColorSombraBoton);
    ColorearTextos(kColorSombraBoton);
    ventanaLimpia_ = true;
    for (QPushButton* boton : {cmdSumOri_, cmdSumNue_, cmdTransferir_, cmdMover_, cmdConfigurar_})
        boton->setEnabled(false);
    cmdNuevo_->setEnabled(true);
}

// Después de una herramienta: "&Cancelar" cierra; las opciones guardadas siguen a la vista.
void FrmAdmHerCon::AspectoTerminado(bool opcionesGuardadas)
{
    // El botón de la herramienta se apaga: el foco no queda en él mientras tanto.
    cmdCancelar_->setFocus();
    // After a transfer or a move, the programs go back to unselected and the options to their
    // stored values. After configuring, the picks stay as the user left them.
    if (!opcionesGuardadas) LimpiarSeleccionListas();
    LimpiarTextos();
    ColorearListas(kColorBlanco);
    ventanaLimpia_ = true;
    // Everything goes off first, then only the starting points come back: another run has to begin
    // at cmdSumOri_, cboPro_ or an option. cboCon_ returns only after configuring, so after the
    // other tools Enter on cboAde_ does not move the focus.
    HabilitarListas(false);
    for (QWidget* control : {static_cast<QWidget*>(cmdSumOri_), static_cast<QWidget*>(cboPro_),
                             static_cast<QWidget*>(cboAle_), static_cast<QWidget*>(cboAde_)})
        control->setEnabled(true);
    cboCon_->setEnabled(opcionesGuardadas);
    for (QPushButton* boton : {cmdSumNue_, cmdTransferir_, cmdMover_, cmdConfigurar_}) boton->setEnabled(false);
}

void FrmAdmHerCon::MarcarBoton(QPushButton* boton)
{
    FijarColorFondo(boton, kColorAmarillo);
    boton->setFocus();
}

void FrmAdmHerCon::on_CmdNuevo_clicked()
{
    // Con la contraseña correcta corre CargarConfiguraciones; cancelada, nada cambia.
    FrmOtrLog::Confirmar(this);
}

void FrmAdmHerCon::CargarConfiguraciones()
{
    // A failure inside the operation leaves the window locked with "&Nuevo" on, because the
    // controls are enabled only after cargada is checked. The lists may then be empty or half
    // filled; the next attempt clears them first.
    const bool cargada = EjecutarOperacion([this] {
        LimpiarTextos();
        LimpiarListas();
        AbrirBaseDatos();
        CargarComboProgramas(cboPro_, false);
        CargarComboProgramas(cboPrd_, false);
        // The position of each text is its stored value: "NO" is 0 and "SI" is 1, and Configurar
        // saves the index as it is. Reordering the items or adding one in front would change the
        // meaning of options already saved.
        CargarComboLista(cboAle_, 2, {QStringLiteral("NO"), QStringLiteral("SI")},
                         PosicionOpcionHer(OpcionesConfiguracion[1]));
        CargarComboLista(cboAde_, 2, {QStringLiteral("NO"), QStringLiteral("SI")},
                         PosicionOpcionHer(OpcionesConfiguracion[2]));
        CargarComboLista(cboCon_, 2, {QStringLiteral("Programa de Salud"), QStringLiteral("Integral")},
                         PosicionOpcionHer(OpcionesConfiguracion[3]));
    });
    if (!cargada) return;
    ColorearListas(kColorBlanco);
    ColorearTextos(kColorBlanco);
    ventanaLimpia_ = false;
    for (QWidget* control :
         {static_cast<QWidget*>(cmdSumOri_), static_cast<QWidget*>(cboPro_), static_cast<QWidget*>(cboAle_),
          static_cast<QWidget*>(cboAde_), static_cast<QWidget*>(cboCon_)})
        control->setEnabled(true);
    cmdConfigurar_->setEnabled(false);
    cmdNuevo_->setEnabled(false);
    cmdSumOri_->setFocus();
}

void FrmAdmHerCon::on_CmdCancelar_clicked()
{
    // While the tools are loaded and none has finished, the first click only locks the window
    // again. From the clean state it closes, and EtapaActual chooses what runs before:
    // Actualizacion for 0, the menu profile for any other value.
    if (ventanaLimpia_) {
        if (EtapaActual == 0) Actualizacion();
        else AplicarPerfilMenu();
        CerrarVentana(this);
        return;
    }
    AspectoBloqueado();
    cmdNuevo_->setFocus();
}

bool FrmAdmHerCon::RechazarSoloLectura(QPushButton* boton)
{
    // En la etapa 16 ninguna herramienta escribe: se dice antes de preguntar nada.
    if (!ModoSoloLectura()) return false;
    MostrarInformacion(MensajeSoloLectura());
    MarcarBoton(boton);
    return true;
}

// --- Transferencia de movimientos -----------------------------------------------------

void FrmAdmHerCon::ElegirSuministro(const QString& parametro)
{
    // Elegir takes no arguments, so the shared text has to be set before the call; "Original" and
    // "Nuevo" tell the two uses apart.
    ParametroSeleccion = parametro;
    FrmOtrLisSel::Elegir();
}

void FrmAdmHerCon::on_CmdSumOri_clicked() { ElegirSuministro(QStringLiteral("Original")); }

void FrmAdmHerCon::on_CmdSumNue_clicked() { ElegirSuministro(QStringLiteral("Nuevo")); }

// Choosing an original starts the transfer over. The new supply is dropped as well, because
// CargarSuministroNuevo compared it with the previous original, and "Transferir" stays off until
// another one has been accepted. The focus moves to cmdSumNue_ only after it is enabled, since a
// disabled button cannot take it.
void FrmAdmHerCon::CargarSuministroOriginal(qint64 id, const QString& codigo, const QString& descripcion,
                                            const QString& costo)
{
    Q_UNUSED(costo)  // el costo se lee guardado, con todos sus decimales, al transferir
    LimpiarTextos();
    idSuministroOriginal_ = int(id);
    idSuministroNuevo_ = 0;
    txtCoo_->setText(codigo);
    txtSuo_->setText(descripcion);
    ColorearTextos(kColorBlanco);
    cmdTransferir_->setEnabled(false);
    cmdSumNue_->setEnabled(true);
    cmdSumNue_->setFocus();
}

// Clears the previous choice first, so each way out before the end leaves idSuministroNuevo_ at 0
// and "Transferir" off. A new supply is accepted only if it differs from the original and has no
// movements of its own; picking id 12 for both is refused without opening the database. The id and
// both texts are set together after the last check.
void FrmAdmHerCon::CargarSuministroNuevo(qint64 id, const QString& codigo, const QString& descripcion)
{
    txtCon_->clear();
    txtSun_->clear();
    cmdTransferir_->setEnabled(false);
    idSuministroNuevo_ = 0;
    if (int(id) == idSuministroOriginal_) {
        MostrarAdvertencia(QStringLiteral("Este suministro ya fue seleccionado."));
        FijarColorFondo(cmdSumNue_, kColorAmarillo);
        return;
    }
    // Starts at true, so only a query that was answered can let the supply through.
    bool conMovimientos = true;
    if (!EjecutarOperacion([&] {
            AbrirBaseDatos();
            conMovimientos = TieneMovimientosSuministro(int(id));
        }))
        return;
    CerrarBaseDatos();
    if (conMovimientos) {
        MostrarAdvertencia(MensajeSuministroConMovimientos());
        FijarColorFondo(cmdSumNue_, kColorAmarillo);
        return;
    }
    idSuministroNuevo_ = int(id);
    txtCon_->setText(codigo);
    txtSun_->setText(descripcion);
    ColorearTextos(kColorBlanco);
    cmdTransferir_->setEnabled(true);
    cmdTransferir_->setFocus();
}

void FrmAdmHerCon::on_CmdTransferir_clicked()
{
    if (RechazarSoloLectura(cmdTransferir_)) return;
    if (!Preguntar(QStringLiteral("¿Esta seguro que desea transferir movimientos de un suministro a otro?"),
                   QStringLiteral("Exc"))) {
        FijarColorFondo(cmdTransferir_, kColorAmarillo);
        return;
    }
    TransferirSuministro();
}

void FrmAdmHerCon::TransferirSuministro()
{
    // The names serve only for the questions; the transfer itself uses the ids stored by the two
    // loaders. Counting the question in on_CmdTransferir_clicked, three confirmations stand before
    // the change, and a "no" to any of them keeps both supplies chosen for another try.
    const QString de = txtSuo_->text();
    const QString a = txtSun_->text();
    if (!Preguntar(QStringLiteral("¿Esta seguro que desea transferir todos los movimientos?\n\nDe: ") + de +
                       QStringLiteral("\n\nA: ") + a,
                   QStringLiteral("Exc")) ||
        !Preguntar(QStringLiteral("Una vez transferidos todos los movimientos de: ") + de +
                       QStringLiteral(
                           "\nEste suministro será quitado de la lista de selección.\n\n¿Desea continuar con "
                           "la transferencia?"),
                   QStringLiteral("Exc"))) {
        FijarColorFondo(cmdTransferir_, kColorAmarillo);
        return;
    }
    FijarColorFondo(cmdTransferir_, kColorCaraBoton);
    QString rechazo;
    // hecho and rechazo report different things: hecho is false when the operation was cut short,
    // and rechazo holds the reason when the transfer ran and was declined. ocupada ends with the
    // lambda, before any message is shown.
    const bool hecho = EjecutarOperacion([&] {
        AbrirBaseDatos();
        const VentanaOcupada ocupada(this);
        rechazo = TransferirMovimientosSuministro(idSuministroOriginal_, idSuministroNuevo_);
    });
    CerrarBaseDatos();
    if (!hecho) return;
    if (!rechazo.isEmpty()) {
        // Otro guardado le dio movimientos al nuevo después de elegirlo: hay que elegir otro.
        MostrarAdvertencia(rechazo);
        // idSuministroNuevo_ keeps its value here, but "Transferir" is off and
        // CargarSuministroNuevo resets the id before accepting another. The original stays chosen.
        txtCon_->clear();
        txtSun_->clear();
        cmdTransferir_->setEnabled(false);
        MarcarBoton(cmdSumNue_);
        return;
    }
    AspectoTerminado(false);
    MostrarInformacion(QStringLiteral("La transferencia se realizó correctamente."));
    MarcarBoton(cmdSumOri_);
}

// --- Mover un programa de salud -----------------------------------------------------

void FrmAdmHerCon::on_CmdMover_clicked()
{
    if (RechazarSoloLectura(cmdMover_)) return;
    MoverInformacion();
}

void FrmAdmHerCon::MoverInformacion()
{
    if (ValidarComboVacio(cboPro_, QStringLiteral("Seleccione el programa de salud de origen.")) ||
        ValidarComboVacio(cboPrd_, QStringLiteral("Seleccione el programa de salud de destino.")))
        return;
    const QString origen = cboPro_->currentText();
    const QString destino = cboPrd_->currentText();
    // Compares the names shown, not the ids, so two entries with the same name are refused as
    // well.
    if (origen == destino) {
        MostrarAdvertencia(
            QStringLiteral("El programa de salud de ORIGEN no puede ser igual al programa de salud de DESTINO."));
        cboPro_->setFocus();
        return;
    }
    const int idOrigen = cboPro_->currentData().toInt();
    const int idDestino = cboPrd_->currentData().toInt();
    QString rechazo;
    // The destination is checked only when the origin passed, so a single reason is shown. This
    // runs before the questions, so a move refused here costs the user no Back Up. MoverPrograma
    // can still refuse later.
    if (!EjecutarOperacion([&] {
            AbrirBaseDatos();
            rechazo = RechazoProgramaOrigen(idOrigen, origen);
            if (rechazo.isEmpty()) rechazo = RechazoProgramaDestino(idDestino, destino);
        }))
        return;
    CerrarBaseDatos();
    if (!rechazo.isEmpty()) {
        MostrarError(rechazo);
        return;
    }
    if (!PreguntarMover(origen, destino)) return;
    // PreguntarMover marks the button itself, hence the plain return above; the other two steps
    // leave that to this block. The || matters: without a saved Back Up the last question is not
    // asked and nothing is moved.
    if (!GuardarBackUpAntesMover(origen, destino) || !ContinuarMover(origen, destino)) {
        MarcarBoton(cmdMover_);
        return;
    }
    FijarColorFondo(cmdMover_, kColorCaraBoton);
    const bool hecho = EjecutarOperacion([&] {
        AbrirBaseDatos();
        {
            const VentanaOcupada ocupada(this);
            rechazo = MoverPrograma(idOrigen, origen, idDestino, destino);
        }
        // Leaves only the lambda; the reason is shown below, once the connection is closed. The
        // lists are reloaded only after a move that went through.
        if (!rechazo.isEmpty()) return;
        // El origen, ya inactivo, deja de ofrecerse.
        CargarComboProgramas(cboPro_, false);
        CargarComboProgramas(cboPrd_, false);
    });
    CerrarBaseDatos();
    if (!hecho) return;
    if (!rechazo.isEmpty()) {
        MostrarError(rechazo);
        MarcarBoton(cmdMover_);
        return;
    }
    AspectoTerminado(false);
    MostrarInformacion(QStringLiteral("La información se movió correctamente."));
    cboPro_->setFocus();
}

// Four questions in a row, each asked only after a "yes" to the one before. A "no" to one of the
// first three paints "Mover" yellow; a "no" to the Back Up also gives it the focus. Only four
// "yes" answers return true.
bool FrmAdmHerCon::PreguntarMover(const QString& origen, const QString& destino)
{
    const QString exc = QStringLiteral("Exc");
    if (Preguntar(QStringLiteral("¿Esta seguro que desea mover información de un programa de salud a otro?"), exc) &&
        Preguntar(QStringLiteral("¿Esta seguro que desea mover información?\n\nDel programa de salud: ") + origen +
                      QStringLiteral("\n\nAl programa de salud: ") + destino,
                  exc) &&
        Preguntar(QStringLiteral("Una vez movida la información al programa de salud: ") + destino +
                      QStringLiteral("\nEl programa de salud ") + origen +
                      QStringLiteral(" será inactivado.\n\n¿Desea continuar moviendo la información?"),
                  exc)) {
        if (Preguntar(QStringLiteral("Antes de mover información es necesario que guarde un Back Up del Sistema "
                                     "QUMA.\n¿Desea guardar un Back Up del Sistema QUMA?"),
                      exc))
            return true;
        MarcarBoton(cmdMover_);
        return false;
    }
    FijarColorFondo(cmdMover_, kColorAmarillo);
    return false;
}

// El Back Up obligatorio: sólo uno escrito y comprobado en este intento deja seguir.
bool FrmAdmHerCon::GuardarBackUpAntesMover(const QString& origen, const QString& destino)
{
    PedidoRespaldo pedido(ClaseRespaldo::AntesMoverInformacion, origen, destino);
    // Stays empty until alEmpezar is called, so the window is marked busy from that moment and not
    // before. The callback holds a reference to this local variable and must not be called after
    // the function returns.
    std::optional<VentanaOcupada> ocupada;
    pedido.alEmpezar = [this, &ocupada] { ocupada.emplace(this); };
    // Starts as Fallido: if the operation is cut short before GuardarRespaldo returns, this value
    // still stops the move.
    ResultadoRespaldo resultado = ResultadoRespaldo::Fallido;
    EjecutarOperacion([&] { resultado = GuardarRespaldo(pedido); });
    ocupada.reset();
    if (resultado != ResultadoRespaldo::Guardado) return false;
    MostrarInformacion(QStringLiteral("El Back Up antes de mover información se guardó correctamente."));
    return true;
}

bool FrmAdmHerCon::ContinuarMover(const QString& origen, const QString& destino)
{
    // A "yes" continues at once. A "no" leads to a second question worded the other way round:
    // "yes" there cancels and returns false, while "no" returns true and the move goes on. Only
    // "no" followed by "yes" stops it.
    return Preguntar(QStringLiteral("¿Desea continuar moviendo información?\n\nDel programa de salud: ") + origen +
                         QStringLiteral("\n\nAl programa de salud: ") + destino,
                     QStringLiteral("Que")) ||
           !Preguntar(QStringLiteral("¿Esta seguro que desea cancelar el movimiento de información?"),
                      QStringLiteral("Exc"));
}

// --- Opciones del sistema -----------------------------------------------------------

void FrmAdmHerCon::on_CmdConfigurar_clicked()
{
    if (RechazarSoloLectura(cmdConfigurar_)) return;
    Configurar();
}

void FrmAdmHerCon::Configurar()
{
    FijarColorFondo(cmdConfigurar_, kColorCaraBoton);
    // Cada opción vale 0 o 1: una lista sin elemento elegido no se guarda.
    if (ValidarComboVacio(cboAle_, QStringLiteral("Seleccione si desea mostrar las alertas.")) ||
        ValidarComboVacio(cboAde_, QStringLiteral("Seleccione si desea ajustar la selección al guardar el IMMC.")) ||
        ValidarComboVacio(cboCon_, QStringLiteral("Seleccione el proceso de consolidación.")))
        return;
    // The list index is the value to store: "SI", "NO" and "Integral" give 1, 0 and 1. The checks
    // above rule out -1.
    const OpcionesSistema opciones{.alertas = cboAle_->currentIndex(),
                                   .ajusteSeleccion = cboAde_->currentIndex(),
                                   .consolidacion = cboCon_->currentIndex()};
    QString rechazo;
    const bool hecho = EjecutarOperacion([&] {
        AbrirBaseDatos();
        rechazo = GuardarOpcionesSistema(opciones);
    });
    CerrarBaseDatos();
    if (!hecho) return;
    if (!rechazo.isEmpty()) {
        MostrarAdvertencia(rechazo);
        MarcarBoton(cmdConfigurar_);
        return;
    }
    // Passing true keeps the three picks on screen and cboCon_ enabled, so another option can be
    // changed without the password. "Configurar" goes off until a list is used again.
    AspectoTerminado(true);
    MostrarInformacion(QStringLiteral("La configuración se realizó correctamente."));
    MarcarBoton(cmdCancelar_);
}
