/*
 * Lets the user build, check and save the quarterly order (CPT) of a point. The window moves
 * through three states: initial, with grey and locked controls; new, where point, representative
 * and quarter are chosen and Generar fills the grid; and saved, in light blue, where F5 opens the
 * report. The selectors answer through CargarPuntoCpt and CargarRepresentante. The generated order
 * is kept in pedido_, which Guardar writes with the header, and ventanaReiniciada_ tells Cancelar
 * whether to reset the window or close it.
 */
#include "points/widgets/FrmQumPunCpt.h"

#include "contacts/widgets/FrmOtrLisRep.h"
#include "lists/widgets/FrmOtrLisPun.h"
#include "lists/widgets/ListaRegistrados.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/ReceptorCpt.h"
#include "shared/Servicios.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/ControlesNombrados.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/Teclas.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/AparienciaVentanas.h"
#include "shell/FrmMdi.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// Built during static initialisation, which ties the window code to a function that creates the
// window; no other code here needs to call it.
const RegistroVentana registroFrmQumPunCpt({"QumPunCpt"},
                                           [](const QString& codigo) { return new FrmQumPunCpt(codigo); });

// Los reportes de los puntos, que F5 abre sobre el CPT recién guardado.
constexpr const char* kReporteCpt = "QumPunRepCpt";

// Widths by column position, 31 in total, so the list must keep the order of ColCpt. The first
// column gets width 0.
const QList<int> kAnchosCpt = {0,   700, 1700, 1700, 1300, 800, 800, 800, 800, 800, 800,  800, 800, 800,  800, 800,
                               800, 800, 800,  800,  800,  800, 800, 800, 800, 800, 1000, 800, 800, 1000, 1000};

// Casillas de columnas: nombre, título, y cada columna con el ancho que la casilla le devuelve.
struct Casilla {
    const char* nombre;
    const char* titulo;
    QList<std::pair<int, int>> columnas;
};
// The order is part of the contract: casillas_ is filled in this order, IniciarGrillaCPT pairs
// both lists by index, and the constructor gives help texts to positions 0 to 2 and then to 3 +
// source. The widths are those a column gets back when it is shown again.
const Casilla kCasillas[] = {
    {"ChkNom", "Nom", {{ColCpt::Suministro, 2300}}},
    {"ChkFof", "For", {{ColCpt::Forma, 1700}}},
    {"ChkCon", "Con", {{ColCpt::Concentracion, 1300}}},
    {"ChkSum",
     "S",
     {{ColCpt::SfpS, 800},
      {ColCpt::Cs1, 800},
      {ColCpt::Cs2, 800},
      {ColCpt::Cs3, 800},
      {ColCpt::CpmS, 800},
      {ColCpt::CmS, 800},
      {ColCpt::CsS, 800}}},
    {"ChkPro",
     "P",
     {{ColCpt::SfpP, 800},
      {ColCpt::Cp1, 800},
      {ColCpt::Cp2, 800},
      {ColCpt::Cp3, 800},
      {ColCpt::CpmP, 800},
      {ColCpt::CmP, 800},
      {ColCpt::CsP, 800}}},
    {"ChkVen",
     "V",
     {{ColCpt::SfpV, 800},
      {ColCpt::Cv1, 800},
      {ColCpt::Cv2, 800},
      {ColCpt::Cv3, 800},
      {ColCpt::CpmV, 800},
      {ColCpt::CmV, 800},
      {ColCpt::CsV, 800}}},
    {"ChkTot",
     "T",
     {{ColCpt::SfpT, 1000}, {ColCpt::CpmT, 800}, {ColCpt::Med, 800}, {ColCpt::CmT, 1000}, {ColCpt::CsT, 1000}}},
};

// Any number other than 0, 1 or 2 gives the total, so index 3 of a column family can be passed as
// it is.
QString NombreFuente(int fuente)
{
    return fuente == 0   ? NombreFuenteS
           : fuente == 1 ? NombreFuenteP
           : fuente == 2 ? NombreFuenteV
                         : QStringLiteral("TOTAL");
}

// La ayuda del título de una columna de movimientos; vacía para las columnas del suministro.
QString AyudaColumna(int columna)
{
    struct Familia {
        std::array<int, 4> columnas;  // S, P, V y total (-1 sin total)
        const char* texto;
    };
    static const Familia kFamilias[] = {
        {{ColCpt::SfpS, ColCpt::SfpP, ColCpt::SfpV, ColCpt::SfpT}, "Saldo Final del Periodo "},
        {{ColCpt::CpmS, ColCpt::CpmP, ColCpt::CpmV, ColCpt::CpmT}, "Consumo Promedio Mensual "},
        {{ColCpt::CmS, ColCpt::CmP, ColCpt::CmV, ColCpt::CmT}, "Cantidad Máxima "},
        {{ColCpt::CsS, ColCpt::CsP, ColCpt::CsV, ColCpt::CsT}, "Cantidad a Solicitar "},
    };
    // The position inside the family is the source number. ColCpt::CsT sits at position 3 of the
    // last family and gives "Cantidad a Solicitar TOTAL."
    for (const Familia& familia : kFamilias)
        for (int fuente = 0; fuente < 4; ++fuente)
            if (familia.columnas[size_t(fuente)] == columna)
                return QString::fromUtf8(familia.texto) + NombreFuente(fuente) + QStringLiteral(".");
    static const std::array<int, 3> kConsumos[] = {{ColCpt::Cs1, ColCpt::Cs2, ColCpt::Cs3},
                                                   {ColCpt::Cp1, ColCpt::Cp2, ColCpt::Cp3},
                                                   {ColCpt::Cv1, ColCpt::Cv2, ColCpt::Cv3}};
    // The row is the source and the position is the month, counted from 1 in the text: ColCpt::Cp2
    // is row 1, position 1, and ends in "(IMM-2)."
    for (int fuente = 0; fuente < 3; ++fuente)
        for (int mes = 0; mes < 3; ++mes)
            if (kConsumos[fuente][size_t(mes)] == columna)
                return QStringLiteral("Consumo ") + NombreFuente(fuente) + QStringLiteral(" (IMM-%1).").arg(mes + 1);
    if (columna == ColCpt::Med) return QStringLiteral("Meses de Existencia Disponble.");
    return QString();
}

// A centred box has a fixed width of six digits in its own font plus 16 pixels of margin; the
// others are free to stretch with the layout.
QLineEdit* CajaCabecera(const char* nombre, bool centrada)
{
    QLineEdit* caja = CrearCaja(nombre);
    BloquearCaja(caja);
    if (centrada) {
        caja->setAlignment(Qt::AlignCenter);
        caja->setFixedWidth(caja->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    }
    return caja;
}

}  // namespace

// Both inscriptions join this window to its code. The selectors are given that code and not a
// pointer, so this is how their choice can find its way back.
FrmQumPunCpt::FrmQumPunCpt(const QString& codigo)
    : codigo_(codigo),
      inscripcionPunto_({codigo}, this),
      inscripcionRepresentante_({codigo}, this)
{
    setObjectName(QStringLiteral("FrmQumPunCpt"));
    setWindowTitle(QStringLiteral("QUMA > Puntos de Información > Consolidado de Pedido Trimestral (CPT)"));

    txtPun_ = CajaCabecera("TxtPun", false);
    txtRet_ = CajaCabecera("TxtRet", false);
    txtMax_ = CajaCabecera("TxtMax", true);
    txtMin_ = CajaCabecera("TxtMin", true);
    txtReg_ = CajaCabecera("TxtReg", true);
    txtRep_ = CajaCabecera("TxtRep", true);
    txtCon_ = CajaCabecera("TxtCon", true);
    cboTri_ = CrearCombo("CboTri");
    cboTri_->setMinimumWidth(cboTri_->fontMetrics().horizontalAdvance(QStringLiteral("segundo trimestre")) + 60);
    cmdPunto_ =
        CrearBotonAyuda("CmdPunto", QStringLiteral("..."), QStringLiteral("Seleccionar el punto de información (PI)."));
    cmdRepresentante_ = CrearBotonAyuda("CmdRepresentante", QStringLiteral("..."),
                                        QStringLiteral("Seleccionar el representante del punto de información (PI)."));
    for (QPushButton* boton : {cmdPunto_, cmdRepresentante_})
        boton->setFixedWidth(boton->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    cmdGenerar_ = CrearBotonAyuda("CmdGenerar", QStringLiteral("&Generar"),
                                  QStringLiteral("Generar informacion de pedido de suministros."));
    vfxCpt_ = new Grilla;
    vfxCpt_->setObjectName(QStringLiteral("VfxCpt"));
    vfxCpt_->setContextMenuPolicy(Qt::CustomContextMenu);
    vfxCpt_->setMouseTracking(true);
    vfxCpt_->horizontalHeader()->viewport()->setMouseTracking(true);
    // Moves over the titles go to the viewport of the header and not to the grid, so mouseMoved
    // does not cover them; eventFilter picks them up. Tracking makes the moves arrive with no
    // button pressed.
    vfxCpt_->horizontalHeader()->viewport()->installEventFilter(this);
    // The count is one more than the index, so the columns up to and including the supply name
    // stay in place when scrolling sideways.
    vfxCpt_->FijarColumnasALaVista(ColCpt::Suministro + 1);
    cmdAceptar_ = CrearBotonAyuda("CmdAceptar", QStringLiteral("&Aceptar"), QStringLiteral("AC1"));
    cmdNuevo_ = CrearBotonAyuda("CmdNuevo", QStringLiteral("&Nuevo"), QStringLiteral("NU1"));
    cmdCancelar_ = CrearBotonAyuda("CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));
    // The filter catches F5 on these two buttons, the ones left enabled after saving.
    cmdNuevo_->installEventFilter(this);
    cmdCancelar_->installEventFilter(this);

    // Los rótulos que antes iban dibujados en el fondo de la ventana.
    auto* cabecera = new QGridLayout;
    cabecera->addWidget(CrearRotulo(QStringLiteral("Punto de Información:"), txtPun_), 0, 0);
    cabecera->addWidget(txtPun_, 0, 1);
    cabecera->addWidget(cmdPunto_, 0, 2);
    cabecera->addWidget(CrearRotulo(QStringLiteral("Nivel Máximo:"), txtMax_), 0, 3);
    cabecera->addWidget(txtMax_, 0, 4);
    cabecera->addWidget(CrearRotulo(QStringLiteral("Nivel Mínimo:"), txtMin_), 0, 5);
    cabecera->addWidget(txtMin_, 0, 6);
    cabecera->addWidget(CrearRotulo(QStringLiteral("Representante:"), txtRet_), 1, 0);
    cabecera->addWidget(txtRet_, 1, 1);
    cabecera->addWidget(cmdRepresentante_, 1, 2);
    cabecera->addWidget(CrearRotulo(QStringLiteral("Trimestre:"), cboTri_), 1, 3);
    cabecera->addWidget(cboTri_, 1, 4, 1, 3);
    cabecera->setColumnStretch(1, 1);
    auto* conteos = new QHBoxLayout;
    for (const auto& [caja, rotulo] :
         {std::pair{txtReg_, "P./Inf. Registrados:"}, std::pair{txtRep_, "P./Inf. Reportados:"},
          std::pair{txtCon_, "P./Inf. Consolidados:"}}) {
        conteos->addWidget(CrearRotulo(QString::fromUtf8(rotulo), caja));
        conteos->addWidget(caja);
        conteos->addSpacing(12);
    }
    conteos->addStretch(1);
    conteos->addWidget(cmdGenerar_);

    auto* pie = new QHBoxLayout;
    for (const Casilla& definicion : kCasillas) {
        auto* casilla = new QCheckBox(QString::fromLatin1(definicion.titulo));
        casilla->setObjectName(QString::fromLatin1(definicion.nombre));
        // Las columnas empiezan todas a la vista: cada casilla, marcada.
        casilla->setChecked(true);
        // Locked until Nuevo, like the rest of the controls in HabilitarControles.
        casilla->setEnabled(false);
        casillas_ << casilla;
        pie->addWidget(casilla);
        const QList<std::pair<int, int>> columnas = definicion.columnas;
        // Uses clicked and not toggled, so it answers to the user and not to setChecked. The
        // columns are captured by value and stay valid for as long as the connection exists.
        connect(casilla, &QCheckBox::clicked, this, [this, casilla, columnas] {
            for (const auto& [columna, ancho] : columnas) MostrarOcultarColumna(casilla, vfxCpt_, columna, ancho);
        });
    }
    ToolTipColumna(casillas_[0], QStringLiteral("SUM"));
    ToolTipColumna(casillas_[1], QStringLiteral("FOF"));
    ToolTipColumna(casillas_[2], QStringLiteral("CON"));
    // The boxes for S, P, V and the total are at positions 3 to 6, in the same order that
    // NombreFuente expects.
    for (int fuente = 0; fuente < 4; ++fuente)
        ToolTipColumna(casillas_[3 + fuente], QStringLiteral("Mostrar/Ocultar Columnas (Movimientos ") +
                                                  NombreFuente(fuente) + QStringLiteral(")"));
    pie->addStretch(1);
    for (QPushButton* boton : {cmdAceptar_, cmdNuevo_, cmdCancelar_}) pie->addWidget(boton);

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(CrearTituloRegistro(QStringLiteral("Consolidado de Pedido Trimestral (CPT)")), 0,
                           Qt::AlignHCenter);
    disposicion->addLayout(cabecera);
    disposicion->addLayout(conteos);
    disposicion->addWidget(vfxCpt_, 1);
    disposicion->addLayout(pie);

    PrepararCampos(this);
    EnterPasaA(cboTri_, cmdGenerar_);
    PrepararMenuFondo(this);
    connect(vfxCpt_, &QWidget::customContextMenuRequested, this, &FrmQumPunCpt::MenuDeGrilla);
    connect(vfxCpt_, &Grilla::focusIn, this, [this] { ResaltarFila(vfxCpt_); });
    // One tooltip serves the whole grid, so its text is worked out again as the mouse moves from
    // cell to cell.
    connect(vfxCpt_, &Grilla::mouseMoved, this,
            [this](int fila, int columna) { vfxCpt_->setToolTip(AyudaGrilla(fila, columna)); });
    connect(vfxCpt_, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) {
        if (EsEnter(tecla)) cmdAceptar_->setFocus();
    });

    // Must come after the layout is installed: many controls are created without a parent and
    // become children of the window through it, and connectSlotsByName searches children by name.
    QMetaObject::connectSlotsByName(this);
    // Al abrir: todo gris y bloqueado, sin columnas en la grilla.
    VaciarGrilla(vfxCpt_, false);
    Reiniciar();
}

// Sets the grid back to its titles and drops the generated order as well, so that what can be
// saved does not drift from what is on screen.
void FrmQumPunCpt::IniciarGrillaCPT()
{
    VaciarGrilla(vfxCpt_, true);
    IniciarGrilla(vfxCpt_, ColCpt::Total, TitulosCpt());
    AnchoColumnas(vfxCpt_, ColCpt::Total, kAnchosCpt);
    // Una columna cuya casilla está sin marcar sigue oculta con la nueva disposición: la
    // casilla dice siempre lo que se ve.
    for (qsizetype i = 0; i < casillas_.size(); ++i)
        if (!casillas_[i]->isChecked())
            for (const auto& [columna, ancho] : kCasillas[i].columnas)
                MostrarOcultarColumna(casillas_[i], vfxCpt_, columna, ancho);
    pedido_ = PedidoTrimestral();
}

// Clears the texts but not idPunto_ or idRepresentante_, which keep their last value. That is why
// Guardar checks the texts to know whether something was chosen.
void FrmQumPunCpt::LimpiarCabeceraCPT()
{
    for (QLineEdit* caja : {txtPun_, txtRet_, txtReg_, txtRep_, txtCon_, txtMax_, txtMin_}) caja->clear();
}

// The quarter combo is not included; callers colour it separately.
void FrmQumPunCpt::ColorearCabeceraCPT(quint32 color)
{
    for (QLineEdit* caja : {txtPun_, txtRet_, txtMax_, txtMin_, txtReg_, txtRep_, txtCon_})
        FijarColorFondo(caja, color);
}

// Lo que se puede usar en Nuevo y no en Inicial ni Guardado.
void FrmQumPunCpt::HabilitarControles(bool habilitar)
{
    cboTri_->setEnabled(habilitar);
    for (QCheckBox* casilla : casillas_) casilla->setEnabled(habilitar);
    // Cancelar is left out on purpose of the list, so it stays usable in the states that this
    // method sets.
    for (QWidget* control :
         std::initializer_list<QWidget*>{vfxCpt_, cmdPunto_, cmdRepresentante_, cmdGenerar_, cmdAceptar_})
        control->setEnabled(habilitar);
    // The opposite of the rest: a new CPT can be started just when none is being filled in.
    cmdNuevo_->setEnabled(!habilitar);
}

// Inicial: vacío y gris, sólo "&Nuevo" y "&Cancelar".
void FrmQumPunCpt::Reiniciar()
{
    LimpiarCabeceraCPT();
    cboTri_->clear();
    // When the window opens the grid has no columns and stays that way; after the first Nuevo it
    // keeps its titles and loses its rows.
    if (vfxCpt_->Columnas() > 0) IniciarGrillaCPT();
    pedido_ = PedidoTrimestral();
    ColorearCabeceraCPT(kColorSombraBoton);
    FijarColorFondo(cboTri_, kColorSombraBoton);
    GrillaBloqueadaSimple(vfxCpt_);
    for (QPushButton* boton : {cmdGenerar_, cmdAceptar_, cmdNuevo_}) FijarColorFondo(boton, kColorCaraBoton);
    // From here on, the next Cancelar closes the window.
    ventanaReiniciada_ = true;
    HabilitarControles(false);
}

// Starts an empty CPT. It clears the header and grid again because after a save the previous CPT
// is still on screen.
void FrmQumPunCpt::on_CmdNuevo_clicked()
{
    LimpiarCabeceraCPT();
    cboTri_->clear();
    IniciarGrillaCPT();
    vfxCpt_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    CargarComboLista(cboTri_, 4, TrimestresCpt(), -1);
    ColorearCabeceraCPT(kColorBlanco);
    BloquearCaja(txtRet_);
    FijarColorFondo(cboTri_, kColorBlanco);
    GrillaHabilitadaSimple(vfxCpt_);
    // With work in progress, Cancelar goes back to the initial state before it closes anything.
    ventanaReiniciada_ = false;
    HabilitarControles(true);
    FijarColorFondo(cmdNuevo_, kColorCaraBoton);
    // Last, because a disabled button cannot take the focus and HabilitarControles has just
    // enabled this one.
    cmdPunto_->setFocus();
}

// Works in two steps: with a CPT in progress the first press clears the window and leaves this
// button in yellow, and the second closes it. After a save one press is enough, because Guardar
// sets ventanaReiniciada_.
void FrmQumPunCpt::on_CmdCancelar_clicked()
{
    if (ventanaReiniciada_) {
        AplicarPerfilMenu();
        CerrarVentana(this);
        // Leaves at once, so nothing uses the window after it has been closed.
        return;
    }
    Reiniciar();
    FijarColorFondo(cmdCancelar_, kColorAmarillo);
    cmdCancelar_->setFocus();
}

// Passes the code directly, whereas the selector of representatives takes it from VentanaActual.
void FrmQumPunCpt::on_CmdPunto_clicked()
{
    EjecutarOperacion([this] { FrmOtrLisPun::Elegir(codigo_); });
}

void FrmQumPunCpt::on_CmdRepresentante_clicked()
{
    // El selector lee el código de la ventana que lo abre.
    VentanaActual = codigo_;
    EjecutarOperacion([] { FrmOtrLisRep::Elegir(); });
}

// Changing the point empties the grid and pedido_ first, since an order generated for another
// point must not be saved under this one. The maximum and minimum levels are kept as text in their
// boxes, where Generar and Guardar read them.
void FrmQumPunCpt::CargarPuntoCpt(int id, const QString& texto, const QString& maximo, const QString& minimo)
{
    IniciarGrillaCPT();
    idPunto_ = id;
    txtPun_->setText(texto);
    txtMax_->setText(maximo);
    txtMin_->setText(minimo);
    ventanaReiniciada_ = false;
    cmdRepresentante_->setFocus();
}

// Does not touch the grid, because the representative plays no part in generating the order and
// can still be changed afterwards.
void FrmQumPunCpt::CargarRepresentante(int id, const QString& texto, int estado)
{
    idRepresentante_ = id;
    txtRet_->setText(texto);
    MarcarEstadoTexto(txtRet_, estado);
    ventanaReiniciada_ = false;
    // The combo is disabled once the order has been generated; in that case the next step is to
    // save.
    if (cboTri_->isEnabled()) cboTri_->setFocus();
    else cmdAceptar_->setFocus();
}

// Clears the selection, so a refused quarter cannot go on to be generated or saved. An empty
// message refuses it without a dialog.
void FrmQumPunCpt::RechazarTrimestre(const QString& mensaje)
{
    if (!mensaje.isEmpty()) MostrarAdvertencia(mensaje);
    cboTri_->setCurrentIndex(-1);
    FijarColorFondo(cboTri_, kColorAmarillo);
    cboTri_->setFocus();
}

void FrmQumPunCpt::on_CmdGenerar_clicked()
{
    EjecutarOperacion([this] { Generar(); });
}

void FrmQumPunCpt::Generar()
{
    FijarColorFondo(cboTri_, kColorBlanco);
    FijarColorFondo(cmdGenerar_, kColorCaraBoton);
    // A true result means that nothing is selected, and the method stops there.
    if (ValidarComboVacio(cboTri_, QStringLiteral("Seleccione el trimestre a reportar."))) return;
    const int trimestre = DatoCombo(cboTri_);
    AbrirBaseDatos();
    // Having a value is what means refusal, even when the text is empty; no value means that the
    // quarter is accepted.
    if (const std::optional<QString> rechazo = RevisarTrimestreCPT(ConexionActual(), idPunto_, trimestre))
        return RechazarTrimestre(*rechazo);

    // Built in a local variable, so pedido_ is not replaced until the result is known to have
    // rows.
    PedidoTrimestral pedido;
    {
        // The block ends the progress display before any message or change in the grid.
        ProgresoEnCurso progreso(QStringLiteral("Generando..."), kPasosPedidoTrimestral);
        // The condition on NivelConsolidacion is repeated in Guardar as conProgramas; both must
        // agree, or the programs generated and the programs saved would not correspond.
        pedido = GenerarPedidoTrimestral(ConexionActual(), idPunto_, trimestre, txtMax_->text(), NivelConsolidacion < 6,
                                         [&progreso] { progreso.Avanzar(); });
    }
    if (pedido.cpt.isEmpty()) return QuedarSinSuministros();

    pedido_ = std::move(pedido);
    // Keeps the title row alone, so generating does not add to rows left from before.
    vfxCpt_->FijarFilas(1);
    // The grid gets its own copy of the rows; pedido_ keeps the originals, which Guardar needs
    // later.
    std::vector<QStringList> filas(pedido_.cpt.cbegin(), pedido_.cpt.cend());
    vfxCpt_->AgregarFilas(std::move(filas));
    txtReg_->setText(pedido_.registrados);
    txtRep_->setText(pedido_.reportados);
    txtCon_->setText(pedido_.consolidados);
    // Los colores de los meses de existencia sólo en los niveles de establecimiento a red.
    if (NivelConsolidacion >= 1 && NivelConsolidacion <= 4)
        ColorearMesesLimites(vfxCpt_, ColCpt::Med, txtMax_->text(), txtMin_->text());
    // Point and quarter are locked so that the header saved is the one the order was generated
    // for. The disabled Generar button also serves as the sign, read in Guardar, that the order
    // exists. The representative stays open to change.
    for (QWidget* control : std::initializer_list<QWidget*>{cboTri_, cmdPunto_, cmdGenerar_, cmdNuevo_})
        control->setEnabled(false);
    cmdAceptar_->setEnabled(true);
    DetenerEn(cmdAceptar_);
}

// Leaves Cancelar as the way out. Since ventanaReiniciada_ is still false, that button resets the
// window and a new attempt can begin.
void FrmQumPunCpt::QuedarSinSuministros()
{
    MostrarInformacion(QStringLiteral("No hay suministros seleccionados."));
    for (QWidget* control :
         std::initializer_list<QWidget*>{cboTri_, cmdPunto_, cmdRepresentante_, cmdGenerar_, cmdAceptar_, cmdNuevo_})
        control->setEnabled(false);
    MostrarAdvertencia(QStringLiteral("No hay suministros que se puedan consolidar."));
    DetenerEn(cmdCancelar_);
}

// The button must already be enabled, because setFocus has no effect on a disabled one; callers
// change the controls first.
void FrmQumPunCpt::DetenerEn(QPushButton* boton)
{
    FijarColorFondo(boton, kColorAmarillo);
    boton->setFocus();
}

void FrmQumPunCpt::on_CmdAceptar_clicked()
{
    EjecutarOperacion([this] { Guardar(); });
}

// Checks point, representative, quarter and generated order, in that sequence, and stops at the
// first one lacking with the focus on the control that solves it. Nothing is written before the
// user confirms.
void FrmQumPunCpt::Guardar()
{
    FijarColorFondo(cboTri_, kColorBlanco);
    for (QPushButton* boton : {cmdGenerar_, cmdAceptar_, cmdNuevo_, cmdCancelar_})
        FijarColorFondo(boton, kColorCaraBoton);
    // Looks at the text and not at idPunto_, which may still hold the point of an earlier CPT.
    if (txtPun_->text().isEmpty()) {
        MostrarAdvertencia(
            QStringLiteral("Seleccione un punto de información (PI) de la lista de puntos de información."));
        cmdPunto_->setFocus();
        return;
    }
    if (txtRet_->text().isEmpty()) {
        MostrarAdvertencia(QStringLiteral("Seleccione un representante de la lista de representantes."));
        cmdRepresentante_->setFocus();
        return;
    }
    if (ValidarComboVacio(cboTri_, QStringLiteral("Seleccione el trimestre a reportar."))) return;
    // Generar disables its own button when it succeeds, so finding it enabled means that there is
    // no order to save.
    if (cmdGenerar_->isEnabled()) {
        MostrarAdvertencia(QStringLiteral("Falta generar la información."));
        cmdGenerar_->setFocus();
        return;
    }
    const QString trimestre = cboTri_->currentText();
    if (!Preguntar(QStringLiteral("¿Desea guardar el (CPT) del ") + trimestre + QStringLiteral("?"),
                   QStringLiteral("Que")))
        return;

    CabeceraCpt cabecera;
    cabecera.punto = idPunto_;
    cabecera.trimestre = DatoCombo(cboTri_);
    cabecera.representante = idRepresentante_;
    cabecera.maximo = txtMax_->text();
    cabecera.minimo = txtMin_->text();
    cabecera.conProgramas = NivelConsolidacion < 6;
    {
        // The block limits the busy state to the save, so it is over before the messages that
        // follow.
        VentanaOcupada ocupada(this);
        AbrirBaseDatos();
        idCpt_ = GuardarPedidoTrimestral(ConexionActual(), pedido_, cabecera);
    }
    // An id of 0 means that this CPT already existed. The window stays unsaved, and with idCpt_ at
    // 0 F5 has nothing to open.
    if (idCpt_ == 0) {
        MostrarAdvertencia(QStringLiteral("Este (CPT) ya fue reportado."));
        return DetenerEn(cmdCancelar_);
    }

    // Light blue marks the saved state. It is more than decoration: eventFilter reads the
    // selection colour of the grid to decide whether F5 may open the report.
    ColorearCabeceraCPT(kColorCeleste);
    FijarColorFondo(cboTri_, kColorCeleste);
    LimpiarColoresGrilla(vfxCpt_);
    GrillaGuardadaSimple(vfxCpt_);
    // Quitar los colores deja la celda actual en la última columna: la grilla vuelve al principio.
    vfxCpt_->FijarFila(1);
    vfxCpt_->FijarColumna(ColCpt::Codigo);
    // Nothing is pending any more, so Cancelar closes at once, while HabilitarControles gives
    // Nuevo back and locks the rest.
    ventanaReiniciada_ = true;
    HabilitarControles(false);
    // Done separately because HabilitarControles does not cover this box.
    txtRet_->setEnabled(false);
    MostrarInformacion(QStringLiteral("El (CPT) del ") + trimestre + QStringLiteral(" se guardó correctamente."));
    // Mentions the programs just when they were requested and the order brought some.
    if (cabecera.conProgramas && !pedido_.prg.isEmpty())
        MostrarInformacion(QStringLiteral("Tambien se guardaron los (CPTP) de ") + QString::number(pedido_.prg.size()) +
                           QStringLiteral(" programas de salud."));
    DetenerEn(cmdNuevo_);
}

// Handles F5 on two buttons and mouse moves over the grid titles; other events go on to the base
// class.
bool FrmQumPunCpt::eventFilter(QObject* objeto, QEvent* evento)
{
    // F5 en "&Nuevo" o "&Cancelar" abre el CPT guardado, sólo con la grilla celeste.
    if ((objeto == cmdNuevo_ || objeto == cmdCancelar_) && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F5) {
        // The colour shows that the CPT on screen is the saved one: idCpt_ alone would not do,
        // because it keeps its value after Reiniciar. F5 is consumed on these buttons even when
        // nothing opens.
        if (vfxCpt_->ColorSeleccion() == kColorCeleste && idCpt_ > 0) EjecutarOperacion([this] { AbrirReporteCpt(); });
        return true;
    }
    // Sobre los títulos la ayuda nombra la columna.
    if (objeto == vfxCpt_->horizontalHeader()->viewport() && evento->type() == QEvent::MouseMove) {
        // Row 0 asks for the help of the title. The event is not consumed, so the header goes on
        // handling the mouse as usual.
        vfxCpt_->setToolTip(
            AyudaGrilla(0, vfxCpt_->ColumnaDeTitulo(static_cast<QMouseEvent*>(evento)->position().toPoint())));
    }
    return QWidget::eventFilter(objeto, evento);
}

// Over a data row it joins the cells from code to concentration with commas; over the titles, or
// outside any row, it uses the help of the column. A row of 1 or more with no data loaded gives an
// empty text.
QString FrmQumPunCpt::AyudaGrilla(int fila, int columna) const
{
    if (fila >= 1 && vfxCpt_->Filas() > 1) {
        QStringList partes;
        for (int c = ColCpt::Codigo; c <= ColCpt::Concentracion; ++c) partes << vfxCpt_->Texto(fila, c);
        return partes.join(QStringLiteral(", "));
    }
    return fila < 1 ? AyudaColumna(columna) : QString();
}

void FrmQumPunCpt::MenuDeGrilla(const QPoint& posicion)
{
    OrigenMenu = QStringLiteral("Grilla");
    // MenuGrilla is shared, so it is emptied first; otherwise entries not set here, such as index
    // 2, could keep text from another menu.
    MenuGrilla.fill(QString());
    // One is taken off for the title row: a grid of 26 rows shows 25. The next entry also takes
    // one off, for the first column, which has width 0.
    MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(vfxCpt_->Filas() - 1);
    MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(vfxCpt_->Columnas() - 1);
    MenuGrilla[3] = QStringLiteral("TresColores");
    MenuGrilla[4] = QStringLiteral("Blanco: (MED Adecuado)");
    MenuGrilla[5] = QStringLiteral("Amarillo: (MED Sobre el Nivel Máximo)");
    MenuGrilla[6] = QStringLiteral("Naranja: (MED Bajo el Nivel Mínimo)");
    // The position comes in coordinates of the viewport, as in any Qt scroll area, so it is the
    // viewport that converts it to the screen.
    MostrarMenuGrilla(vfxCpt_->viewport()->mapToGlobal(posicion));
}

void FrmQumPunCpt::AbrirReporteCpt()
{
    // Los reportes de los puntos llegan con su propio trabajo; hasta entonces F5 no hace nada.
    // Los reportes son otra hija de la ventana principal y esta sigue abierta detrás.
    auto* receptor = AbrirReporteReceptor<ReceptorCpt>(QString::fromLatin1(kReporteCpt));
    // With no window to receive the CPT it ends here, before ImpresionDirecta is changed.
    if (!receptor) return;
    ImpresionDirecta = true;
    // Point, quarter, counts and levels are read from the boxes, which still hold the saved CPT
    // while the grid is light blue; an empty count is passed as 0.
    receptor->CargarCptInd(idCpt_, txtPun_->text(), cboTri_->currentText(), txtReg_->text().toInt(),
                           txtRep_->text().toInt(), txtCon_->text().toInt(), txtMax_->text(), txtMin_->text(),
                           txtRet_->text());
}
