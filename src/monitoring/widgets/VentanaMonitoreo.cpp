/*
 * Carries the panel, the grid and the life cycle shared by the monitoring windows; each derived
 * window supplies a DatosVentanaMonitoreo and overrides a few hooks. The window starts locked,
 * "&Nuevo" loads and unlocks the lists, "&Generar" checks the panel and fills the grid, and
 * "&Imprimir" exports it. Entering a place list reloads it from the one above and empties those
 * below. Changes to the panel disable printing so that the export matches what was generated.
 * estadoInicial_ records whether the window is locked and decides if "&Cancelar" closes or resets.
 */
#include "monitoring/widgets/VentanaMonitoreo.h"

#include "export/ParametrosReporte.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Marcas.h"
#include "shared/Mensajes.h"
#include "shared/Servicios.h"
#include "shared/ValoresMenu.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/CombosReferencia.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/Teclas.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"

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
#include <QSignalBlocker>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// Los anchos con que cada casilla vuelve a mostrar su columna.
constexpr int kAnchoDepartamentoMonitoreo = 1200;
constexpr int kAnchoRedMonitoreo = 2000;
constexpr int kAnchoCodigoMonitoreo = 680;

// Clearing a list would emit currentIndexChanged and run the handlers of a user's choice. The
// blocker silences the combo until the function returns, so a caller that needs printing disabled
// must see to it itself, as AlEntrarLugar does.
void VaciarListaMonitoreo(QComboBox* combo)
{
    const QSignalBlocker bloqueo(combo);
    combo->clear();
}

}  // namespace

// datos_ is set first because it decides which controls exist. The hooks are not called from here:
// during a base constructor, virtual calls do not reach the derived class.
VentanaMonitoreo::VentanaMonitoreo(DatosVentanaMonitoreo datos) : datos_(std::move(datos))
{
    setWindowTitle(datos_.titulo);
    cboIns_ = CrearCombo("CboIns");
    cboMon_ = CrearCombo("CboMon");
    cboDep_ = CrearCombo("CboDep");
    cboCoo_ = CrearCombo("CboCoo");
    cboMun_ = CrearCombo("CboMun");
    cboEst_ = CrearCombo("CboEst");
    cboCla_ = CrearCombo("CboCla");
    // The object name changes with the period because the focus table in datos_.enter finds
    // controls by name.
    cboPer_ = CrearCombo(datos_.porMes ? "CboMes" : "CboTri");
    // The optional controls exist just in the windows that ask for them; the other methods test
    // the pointers, not these flags.
    if (datos_.trazadores) cboSum_ = CrearCombo("CboSum");
    if (datos_.preguntas) {
        cboPta_ = CrearCombo("CboPta");
        txtRes_ = new QLineEdit(this);
        txtRes_->setObjectName(QStringLiteral("TxtRes"));
        txtRes_->setEnabled(false);
    }
    vfx_ = new Grilla(this);
    vfx_->setObjectName(QString::fromLatin1(datos_.grilla));
    cmdGenerar_ = CrearBotonAyuda("CmdGenerar", QStringLiteral("&Generar"), datos_.ayudaGenerar, this);
    cmdImprimir_ = CrearBotonAyuda("CmdImprimir", QStringLiteral("&Imprimir"), QStringLiteral("IM1"), this);
    cmdNuevo_ = CrearBotonAyuda("CmdNuevo", QStringLiteral("&Nuevo"), QStringLiteral("NU1"), this);
    cmdCancelar_ = CrearBotonAyuda("CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"), this);
    chkAgr_ = CrearCasilla("ChkAgr", QStringLiteral("Agrupar"), QString());
    chkDep_ = CrearCasilla("ChkDep", QStringLiteral("Dep"), QStringLiteral("Mostrar/Ocultar Columna (Departamento)."));
    chkCoo_ =
        CrearCasilla("ChkCoo", QStringLiteral("Coo"), QStringLiteral("Mostrar/Ocultar Columna (Coordinación de Red)."));
    chkMun_ = CrearCasilla("ChkMun", QStringLiteral("Mun"), QStringLiteral("Mostrar/Ocultar Columna (Municipio)."));
    chkCod_ = CrearCasilla("ChkCod", QStringLiteral("Cod"), QStringLiteral("Mostrar/Ocultar Columna (Código)."));
    // CrearCasilla ticks each box, which suits the visible columns; grouping has to start off.
    chkAgr_->setChecked(false);
    ArmarPanel();
    PrepararCampos(this);
    ConectarPanel();
    // Links slots such as on_CmdNuevo_clicked to the child whose object name is "CmdNuevo", so it
    // must run after the controls exist. Renaming a button or its slot breaks the link without a
    // compile error.
    QMetaObject::connectSlotsByName(this);

    // Al cargarse: todo gris y bloqueado, sólo "&Nuevo" y "&Cancelar".
    ColorearFiltros(kColorSombraBoton);
    GrillaBloqueadaSimple(vfx_);
    HabilitarFiltros(false);
    HabilitarColumnas(false);
    cmdGenerar_->setEnabled(false);
    cmdImprimir_->setEnabled(false);
}

QComboBox* VentanaMonitoreo::CrearCombo(const char* nombre)
{
    auto* combo = new QComboBox(this);
    combo->setObjectName(QString::fromLatin1(nombre));
    combo->setMinimumWidth(220);
    // The width does not follow the contents, so a long establishment or question does not stretch
    // the window.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return combo;
}

QCheckBox* VentanaMonitoreo::CrearCasilla(const char* nombre, const QString& titulo, const QString& ayuda)
{
    auto* casilla = new QCheckBox(titulo, this);
    casilla->setObjectName(QString::fromLatin1(nombre));
    casilla->setChecked(true);
    if (!ayuda.isEmpty()) ToolTipColumna(casilla, ayuda);
    return casilla;
}

void VentanaMonitoreo::ArmarPanel()
{
    auto* franja = new QLabel(this);
    franja->setObjectName(QStringLiteral("PicTit"));
    MostrarTituloVentana(franja, this);

    auto* panel = new QGridLayout;
    // Each logical column takes two grid columns, label then control: column 1 lands in grid
    // columns 2 and 3.
    const auto poner = [&](int fila, int columna, const QString& rotulo, QWidget* control) {
        auto* etiqueta = new QLabel(rotulo, this);
        etiqueta->setBuddy(control);
        panel->addWidget(etiqueta, fila, columna * 2);
        panel->addWidget(control, fila, columna * 2 + 1);
    };
    poner(0, 0, QStringLiteral("Institución:"), cboIns_);
    poner(0, 1, QStringLiteral("Monitorear:"), cboMon_);
    poner(1, 0, QStringLiteral("Departamento:"), cboDep_);
    poner(1, 1, QStringLiteral("Coordinación de Red:"), cboCoo_);
    poner(2, 0, QStringLiteral("Municipio:"), cboMun_);
    poner(2, 1, QStringLiteral("Establecimiento:"), cboEst_);
    int fila = 3;
    // El suministro, la pregunta y el supervisor ocupan las dos columnas: sus textos son largos.
    const auto ancho = [&](const QString& rotulo, QWidget* control) {
        auto* etiqueta = new QLabel(rotulo, this);
        etiqueta->setBuddy(control);
        panel->addWidget(etiqueta, fila, 0);
        // Spans grid columns 1 to 3 and then moves to the next row, so the optional rows close up
        // when a control is absent.
        panel->addWidget(control, fila++, 1, 1, 3);
    };
    if (cboSum_) ancho(QStringLiteral("Suministro:"), cboSum_);
    if (cboPta_) ancho(QStringLiteral("Pregunta:"), cboPta_);
    // These two and the button share one row, and fila advances just with the button. With a
    // question and no supply, the question is in row 3, this row is 4 and the supervisor is in row
    // 5.
    poner(fila, 0, QStringLiteral("Clasificación:"), cboCla_);
    poner(fila, 1, datos_.porMes ? QStringLiteral("Mes:") : QStringLiteral("Trimestre:"), cboPer_);
    panel->addWidget(cmdGenerar_, fila++, 4);
    if (txtRes_) ancho(QStringLiteral("Supervisor:"), txtRes_);
    panel->setColumnStretch(1, 1);
    panel->setColumnStretch(3, 1);

    auto* abajo = new QHBoxLayout;
    for (QCheckBox* casilla : {chkAgr_, chkDep_, chkCoo_, chkMun_, chkCod_}) abajo->addWidget(casilla);
    abajo->addStretch(1);
    for (QPushButton* boton : {cmdImprimir_, cmdNuevo_, cmdCancelar_}) abajo->addWidget(boton);

    auto* columna = new QVBoxLayout(this);
    columna->addWidget(franja);
    columna->addLayout(panel);
    columna->addWidget(vfx_, 1);
    columna->addLayout(abajo);
}

void VentanaMonitoreo::ConectarPanel()
{
    // Takes a pointer to member, so each handler runs inside EjecutarOperacion when the selection
    // changes.
    const auto alElegir = [this](QComboBox* combo, auto accion) {
        connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this,
                [this, accion] { EjecutarOperacion([this, accion] { (this->*accion)(); }); });
    };
    alElegir(cboIns_, &VentanaMonitoreo::AlElegirInstitucionPanel);
    alElegir(cboCla_, &VentanaMonitoreo::AlElegirClasificacion);
    // Toda otra elección deshabilita la impresión: lo impreso es siempre lo generado.
    for (QComboBox* combo : Listas()) {
        // These two have their own handlers, which end by disabling printing.
        if (combo != cboIns_ && combo != cboCla_)
            connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), cmdImprimir_,
                    [this] { cmdImprimir_->setEnabled(false); });
        // The filter gives the lists their Enter key and their reload on entry.
        combo->installEventFilter(this);
    }
    // clicked answers the user's action and not setChecked, so ticking a box from code does not
    // touch the grid.
    for (QCheckBox* casilla : {chkDep_, chkCoo_, chkMun_, chkCod_})
        connect(casilla, &QCheckBox::clicked, this, [this, casilla] { AplicarCasilla(casilla); });
    connect(chkAgr_, &QCheckBox::clicked, this, [this] { AplicarAgrupar(); });

    vfx_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    connect(vfx_, &Grilla::focusIn, this, [this] { ResaltarFila(vfx_); });
    connect(vfx_, &Grilla::mouseMoved, this, [this](int fila, int) { AyudaFila(fila); });
    connect(vfx_, &Grilla::mouseDown, this, [this](Qt::MouseButton boton, int, int) {
        if (boton == Qt::RightButton) MenuDeGrilla();
    });
}

// The one list of panel combos: colouring, enabling, clearing, the event filter and the print lock
// all go through it, so a new combo has to be added here.
std::vector<QComboBox*> VentanaMonitoreo::Listas() const
{
    std::vector<QComboBox*> listas{cboIns_, cboMon_, cboDep_, cboCoo_, cboMun_, cboEst_, cboCla_, cboPer_};
    // Position 6 is right after cboEst_ and before cboCla_. If both optional lists existed, the
    // question would end up ahead of the supply.
    if (cboSum_) listas.insert(listas.begin() + 6, cboSum_);
    if (cboPta_) listas.insert(listas.begin() + 6, cboPta_);
    return listas;
}

void VentanaMonitoreo::ColorearFiltros(quint32 color)
{
    for (QComboBox* combo : Listas()) FijarColorFondo(combo, color);
    if (txtRes_) FijarColorFondo(txtRes_, color);
}

void VentanaMonitoreo::HabilitarFiltros(bool habilitar)
{
    // txtRes_ is left out on purpose of the rule: it just displays the supervisor and stays
    // disabled from the constructor on.
    for (QComboBox* combo : Listas()) combo->setEnabled(habilitar);
}

void VentanaMonitoreo::HabilitarColumnas(bool habilitar)
{
    for (QCheckBox* casilla : {chkAgr_, chkDep_, chkCoo_, chkMun_, chkCod_}) casilla->setEnabled(habilitar);
}

void VentanaMonitoreo::LimpiarFiltros()
{
    for (QComboBox* combo : Listas()) VaciarListaMonitoreo(combo);
    if (txtRes_) txtRes_->clear();
}

// Takes a snapshot of the choices, which the query builders use and AlEntrarLugar compares before
// and after a reload.
PanelMonitoreo VentanaMonitoreo::Panel() const
{
    PanelMonitoreo panel;
    panel.institucion = DatoCombo(cboIns_);
    panel.monitoreo = DatoCombo(cboMon_);
    panel.textoMonitoreo = cboMon_->currentText();
    const std::pair<Lugar, QComboBox*> lugares[] = {{Lugar::Departamento, cboDep_},
                                                    {Lugar::Red, cboCoo_},
                                                    {Lugar::Municipio, cboMun_},
                                                    {Lugar::Establecimiento, cboEst_}};
    // A place with no text keeps the default value of its slot, which is how "not chosen" travels.
    // The slot is the value of Lugar, not the position in this array.
    for (const auto& [lugar, combo] : lugares)
        if (!combo->currentText().isEmpty()) panel.lugares[static_cast<size_t>(lugar)] = CodigoCombo(combo);
    // Just whether there is a classification: which one was chosen is handled by
    // AlElegirClasificacion when it marks the group.
    panel.clasificacion = !cboCla_->currentText().isEmpty();
    panel.mes = datos_.porMes ? DatoCombo(cboPer_) : 0;
    panel.trimestre = cboPer_->currentText();
    if (cboSum_ && !cboSum_->currentText().isEmpty()) panel.trazador = CodigoCombo(cboSum_);
    if (cboPta_ && !cboPta_->currentText().isEmpty()) panel.pregunta = DatoCombo(cboPta_);
    return panel;
}

// --- Nuevo y Cancelar ------------------------------------------------------------------

void VentanaMonitoreo::on_CmdNuevo_clicked()
{
    EjecutarOperacion([this] { Nuevo(); });
}

void VentanaMonitoreo::Nuevo()
{
    // Emptied silently before loading, so nothing from an earlier round stays in the lists.
    LimpiarFiltros();
    AbrirBaseDatos();
    CargarComboInstituciones(cboIns_, false);
    CargarComboDepartamentos(cboDep_, false);
    if (cboSum_) CargarComboSuministrosMonitoreo(cboSum_, false);
    CargarComboClasificaciones(cboCla_, 5, false);
    if (datos_.porMes) {
        CargarComboMeses(cboPer_);
        AgregarItemCombo(cboPer_, QStringLiteral("Todos"), 0);
    } else {
        // The quarter is read back as text by Panel(), so these words are values as well as
        // labels.
        CargarComboLista(cboPer_, 5,
                         {QStringLiteral("primer trimestre"), QStringLiteral("segundo trimestre"),
                          QStringLiteral("tercer trimestre"), QStringLiteral("cuarto trimestre"),
                          QStringLiteral("Todos")},
                         -1);
    }
    // Comes after the shared lists so that a derived window can add to them, as FrmMonSum does
    // with a blank supply. The list of cboMon_ is filled by this hook.
    CompletarNuevo();
    ColorearFiltros(kColorBlanco);
    GrillaHabilitadaSimple(vfx_);
    // From here on "&Cancelar" resets the panel instead of closing the window.
    estadoInicial_ = false;
    // Enables all the lists; choosing an institution then narrows the place lists to those its
    // class uses.
    HabilitarFiltros(true);
    HabilitarColumnas(true);
    cmdGenerar_->setEnabled(true);
    cmdImprimir_->setEnabled(datos_.imprimirTrasNuevo);
    // Stays disabled until Reiniciar, so the lists are not reloaded over a panel in use.
    cmdNuevo_->setEnabled(false);
    PrepararComboClasificacion(cboCla_);
}

void VentanaMonitoreo::on_CmdCancelar_clicked()
{
    // Cancelling takes two steps: with the panel open it goes back to the locked state, and from
    // there it closes. The return keeps the reset from running on a window already told to close.
    if (estadoInicial_) {
        AplicarPerfilMenu();
        CerrarVentana(this);
        return;
    }
    Reiniciar();
    FijarColorFondo(cmdCancelar_, kColorAmarillo);
    cmdCancelar_->setFocus();
}

// Goes back to the locked state the constructor left. The checkboxes keep their ticks, and
// DisponerGrilla applies them to the next layout.
void VentanaMonitoreo::Reiniciar()
{
    LimpiarFiltros();
    VaciarGrilla(vfx_, false);
    ColorearFiltros(kColorSombraBoton);
    for (QPushButton* boton : {cmdGenerar_, cmdImprimir_, cmdNuevo_}) FijarColorFondo(boton, kColorCaraBoton);
    estadoInicial_ = true;
    HabilitarFiltros(false);
    HabilitarColumnas(false);
    vfx_->setEnabled(false);
    cmdGenerar_->setEnabled(false);
    cmdImprimir_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
}

// --- El panel --------------------------------------------------------------------------

void VentanaMonitoreo::AlElegirInstitucionPanel()
{
    // Places chosen for one class may have no meaning in another, so the selection is dropped but
    // the department list stays loaded.
    for (QComboBox* combo : {cboDep_, cboCoo_, cboMun_, cboEst_}) ElegirEnCombo(combo, -1);
    // Los lugares que cada clase usa: departamento, red, municipio, establecimiento.
    static const std::map<int, std::array<bool, 4>> kLugaresPorClase = {{0, {true, true, true, true}},
                                                                        {1, {true, true, true, true}},
                                                                        {2, {true, true, false, false}},
                                                                        {3, {true, true, true, false}},
                                                                        {4, {true, true, true, false}},
                                                                        {5, {true, true, false, false}},
                                                                        {6, {true, false, false, false}}};
    const auto lugares = kLugaresPorClase.find(DatoCombo(cboIns_));
    // The index is tested as well as the key because 0 is a real class and must not be confused
    // with no selection. An unknown class leaves the lists as they are. For class 2, department
    // and network turn white and enabled, municipality and establishment grey and disabled.
    if (cboIns_->currentIndex() >= 0 && lugares != kLugaresPorClase.end()) {
        QComboBox* const combos[] = {cboDep_, cboCoo_, cboMun_, cboEst_};
        for (size_t i = 0; i < 4; ++i) {
            QComboBox* combo = combos[i];
            combo->setEnabled(lugares->second[i]);
            FijarColorFondo(combo, lugares->second[i] ? kColorBlanco : kColorSombraBoton);
        }
    }
    // Otra clase, otras preguntas: se cargan de nuevo al entrar.
    if (cboPta_) VaciarListaMonitoreo(cboPta_);
    // The hook runs once the place lists are set, so a derived window can still adjust them.
    AlElegirInstitucion(DatoCombo(cboIns_));
    cmdImprimir_->setEnabled(false);
}

void VentanaMonitoreo::AlElegirClasificacion()
{
    const ElementoMarca elemento = ElementoCombo(cboCla_);
    // With no element to mark, the database is not opened at all.
    if (elemento != ElementoMarca::Ninguno) {
        AbrirBaseDatos();
        MarcarGrupoSeleccion(ConexionActual(), QStringLiteral("EST"), DatoCombo(cboCla_), elemento);
    }
    cmdImprimir_->setEnabled(false);
}

void VentanaMonitoreo::AlEntrarLugar(QComboBox* combo)
{
    // Vaciar o recargar una lista le quita lo elegido sin su Click: si con eso cambia lo que
    // el panel muestra, lo impreso ya no sería lo generado.
    const PanelMonitoreo antes = Panel();
    RecargarLugar(combo);
    const PanelMonitoreo despues = Panel();
    // Places and question are compared because those are the lists RecargarLugar can empty or
    // reload. Entering the department with a network chosen empties the network, so printing is
    // disabled; entering it with nothing chosen below changes nothing.
    if (despues.lugares != antes.lugares || despues.pregunta != antes.pregunta) cmdImprimir_->setEnabled(false);
}

// Each level depends on the one above: entering a list reloads it from its parent's choice and
// empties the lists under it, which would otherwise show places of another parent.
void VentanaMonitoreo::RecargarLugar(QComboBox* combo)
{
    // The departments were loaded by Nuevo and have no parent, so entering this list just empties
    // the lower ones.
    if (combo == cboDep_) {
        for (QComboBox* debajo : {cboCoo_, cboMun_, cboEst_}) VaciarListaMonitoreo(debajo);
    } else if (combo == cboCoo_) {
        // Without a department there is nothing to filter by, and the list is left as it was.
        if (!cboDep_->currentText().isEmpty()) CargarComboRedes(cboCoo_, CodigoCombo(cboDep_), true);
        for (QComboBox* debajo : {cboMun_, cboEst_}) VaciarListaMonitoreo(debajo);
    } else if (combo == cboMun_) {
        if (!cboCoo_->currentText().isEmpty()) {
            // The municipalities are asked for by department and network; "0" goes in place of a
            // department that is not chosen.
            const QString departamento = cboDep_->currentText().isEmpty() ? QStringLiteral("0") : CodigoCombo(cboDep_);
            CargarComboMunicipios(cboMun_, departamento, CodigoCombo(cboCoo_), true);
        }
        VaciarListaMonitoreo(cboEst_);
    } else if (combo == cboEst_) {
        if (!cboMun_->currentText().isEmpty()) CargarComboEstablecimientos(cboEst_, CodigoCombo(cboMun_), true);
    } else if (combo == cboMon_) {
        // Otro tipo de supervisión, otras preguntas.
        if (cboPta_) VaciarListaMonitoreo(cboPta_);
    } else if (combo == cboPta_) {
        RecargarPreguntas();
    }
}

// The questions depend on both the class and the kind of supervision. If either is empty, the user
// is warned and sent to that list, and the questions are not loaded.
void VentanaMonitoreo::RecargarPreguntas()
{
    FijarColorFondo(cboPta_, kColorAmarillo);
    if (cboIns_->currentText().isEmpty()) {
        MostrarAdvertencia(QStringLiteral("Selecciones la institución de salud."));
        cboIns_->setFocus();
        return;
    }
    if (cboMon_->currentText().isEmpty()) {
        MostrarAdvertencia(QStringLiteral("Selecciones lo que desea monitorear."));
        cboMon_->setFocus();
        return;
    }
    CargarComboPreguntas(cboPta_, DatoCombo(cboIns_), cboMon_->currentText(), true);
}

// Moves to the first target that exists in this window and is enabled. If none qualifies, or the
// list has no entry in the table, the focus stays where it is.
void VentanaMonitoreo::PasarFoco(QComboBox* combo)
{
    const auto destinos = datos_.enter.find(combo->objectName());
    if (destinos == datos_.enter.end()) return;
    for (const char* nombre : destinos->second) {
        auto* control = findChild<QWidget*>(QString::fromLatin1(nombre));
        if (control && control->isEnabled()) {
            control->setFocus();
            return;
        }
    }
}

bool VentanaMonitoreo::eventFilter(QObject* objeto, QEvent* evento)
{
    auto* combo = qobject_cast<QComboBox*>(objeto);
    if (!combo) return QWidget::eventFilter(objeto, evento);
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (EsEnter(tecla)) {
            PasarFoco(combo);
            // The key ends here; otherwise the combo would also handle Enter.
            return true;
        }
    } else if (evento->type() == QEvent::FocusIn) {
        // Volver de la lista desplegada o de otra ventana no es entrar a la lista.
        const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
        // Closing the drop-down gives the focus back with PopupFocusReason. Without this test,
        // choosing an item would reload the list and lose the choice just made.
        if (razon != Qt::PopupFocusReason && razon != Qt::ActiveWindowFocusReason)
            EjecutarOperacion([this, combo] { AlEntrarLugar(combo); });
    }
    // The focus event goes on to the combo, which still needs it to draw itself as focused.
    return QWidget::eventFilter(objeto, evento);
}

// --- Generar e Imprimir ----------------------------------------------------------------

void VentanaMonitoreo::on_CmdGenerar_clicked()
{
    FijarColorFondo(cmdGenerar_, kColorCaraBoton);
    // A failed check returns before anything is touched, so an earlier result stays in the grid.
    if (!ComprobarGenerar()) return;
    QString motivo;
    // There are two ways to fail: hecho is false when the operation did not complete, and motivo
    // carries the text when it did but there is nothing to show.
    const bool hecho = EjecutarOperacion([&] {
        // Lives inside the lambda, so the progress is gone before any message below appears.
        ProgresoEnCurso progreso(QStringLiteral("Generando..."), 3);
        AbrirBaseDatos();
        motivo = Generar(progreso);
    });
    if (!hecho || !motivo.isEmpty()) {
        // Nada de lo anterior queda a la vista para imprimirse como si fuera de lo elegido.
        VaciarGrilla(vfx_, false);
        cmdImprimir_->setEnabled(false);
        if (!motivo.isEmpty()) MostrarInformacion(motivo);
        return;
    }
    // Printing is unlocked at the end of a successful run, and the next change in the panel locks
    // it again.
    cmdImprimir_->setEnabled(true);
    cmdNuevo_->setEnabled(false);
    vfx_->setEnabled(true);
    ResaltarFila(vfx_);
    vfx_->setFocus();
    AvisarSinRegistrosFiltros(vfx_);
}

// Row 0 holds the titles, so more than one row means at least one record. It is virtual because a
// grid with a count row at the foot needs another test.
bool VentanaMonitoreo::FilasParaImprimir() const { return vfx_->Filas() > 1; }

void VentanaMonitoreo::on_CmdImprimir_clicked()
{
    for (QPushButton* boton : {cmdGenerar_, cmdNuevo_, cmdCancelar_}) FijarColorFondo(boton, kColorCaraBoton);
    if (!FilasParaImprimir()) {
        MostrarAdvertencia(QStringLiteral("No hay registros para imprimir."));
    } else {
        // Lasts until the end of this block, so the window is no longer marked busy when the focus
        // returns to the button.
        const VentanaOcupada ocupada(this);
        cmdNuevo_->setEnabled(false);
        EjecutarOperacion([this] {
            AbrirBaseDatos();
            Imprimir();
        });
    }
    FijarColorFondo(cmdImprimir_, kColorAmarillo);
    cmdImprimir_->setFocus();
}

// Numbers the texts in the order given: the third combo becomes parameter 2. The pointers are not
// tested, so an optional list may be passed just by a window that creates it.
ParametrosReporte VentanaMonitoreo::ParametrosPanel(std::initializer_list<const QComboBox*> combos)
{
    ParametrosReporte parametros;
    size_t indice = 0;
    for (const QComboBox* combo : combos) parametros[indice++] = combo->currentText();
    return parametros;
}

// --- La grilla y sus casillas ----------------------------------------------------------

int VentanaMonitoreo::ClaseColumnas() const { return cboIns_->currentIndex() < 0 ? -1 : DatoCombo(cboIns_); }

// The order matters: the layout's widths would bring hidden columns back, so the unticked boxes
// are applied after them. Ticked boxes are skipped because applying them would replace the
// layout's widths with the fixed ones.
void VentanaMonitoreo::DisponerGrilla(const DisenoGrillaMonitoreo& diseno)
{
    const int columnas = int(diseno.titulos.size());
    IniciarGrilla(vfx_, columnas, diseno.titulos);
    AnchoColumnas(vfx_, columnas, diseno.anchos);
    // Una columna cuya casilla está sin marcar sigue oculta con la nueva disposición.
    for (QCheckBox* casilla : {chkDep_, chkCoo_, chkMun_, chkCod_})
        if (!casilla->isChecked()) AplicarCasilla(casilla);
    if (chkAgr_->isChecked()) AplicarAgrupar();
}

void VentanaMonitoreo::AplicarCasilla(QCheckBox* casilla)
{
    const int clase = ClaseColumnas();
    // The class is -1 with no institution chosen, and a class without an entry has no known
    // columns; in both cases the box has no effect on the grid.
    if (clase < 0 || clase >= int(datos_.columnas.size())) return;
    const ColumnasMonitoreo& columnas = datos_.columnas[size_t(clase)];
    int columna = -1;
    int ancho = 0;
    if (casilla == chkDep_) {
        columna = columnas.departamento;
        ancho = kAnchoDepartamentoMonitoreo;
    } else if (casilla == chkCoo_) {
        columna = columnas.red;
        ancho = kAnchoRedMonitoreo;
    } else if (casilla == chkMun_) {
        columna = columnas.municipio;
        // The municipality is the one width taken from the class's data; the others are shared by
        // the windows.
        ancho = columnas.anchoMunicipio;
    } else {
        columna = columnas.codigo;
        ancho = kAnchoCodigoMonitoreo;
    }
    // A negative number means the class lacks that column, and the upper limit covers a grid whose
    // current layout is narrower.
    if (columna >= 0 && columna < vfx_->Columnas()) MostrarOcultarColumna(casilla, vfx_, columna, ancho);
}

void VentanaMonitoreo::AplicarAgrupar()
{
    const int clase = ClaseColumnas();
    if (clase < 0 || clase >= int(datos_.columnas.size())) return;
    const std::vector<int>& agrupar = datos_.columnas[size_t(clase)].agrupar;
    if (agrupar.empty()) return;
    // Turning grouping off needs just the general switch; turning it on also marks the columns
    // listed for the class.
    if (!chkAgr_->isChecked()) {
        vfx_->FijarCombinarCeldas(false);
        return;
    }
    vfx_->FijarCombinarCeldas(true);
    for (int columna : agrupar)
        if (columna < vfx_->Columnas()) vfx_->FijarCombinarColumna(columna, true);
}

void VentanaMonitoreo::MenuDeGrilla()
{
    OrigenMenu = QStringLiteral("Grilla");
    // The menu entries are shared by the windows, so they are cleared first or a legend from
    // another grid could remain.
    MenuGrilla.fill(QString());
    // The title row is not counted: a grid with 11 rows shows 10.
    MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(vfx_->Filas() - 1);
    MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(vfx_->Columnas() - 1);
    // Called after the clearing and before the menu opens, so a derived window can add its legend
    // from the free entries.
    LeyendaGrilla();
    MostrarMenuGrilla(QCursor::pos());
}

void VentanaMonitoreo::AyudaFila(int fila)
{
    if (vfx_->Filas() < 2) return;
    // Over the titles or outside the rows the previous record's text is removed, so it does not
    // linger there.
    if (fila < 1) {
        vfx_->setToolTip(QString());
        return;
    }
    // Column 0 is left out: the help joins columns 1 to 3 of the row under the mouse, even if a
    // checkbox has hidden one of them.
    const QString texto =
        QStringList{vfx_->Texto(fila, 1), vfx_->Texto(fila, 2), vfx_->Texto(fila, 3)}.join(QStringLiteral(", "));
    ToolTipTextoPlano(vfx_, texto);
}

void VentanaMonitoreo::mousePressEvent(QMouseEvent* evento)
{
    if (evento->button() != Qt::RightButton) return QWidget::mousePressEvent(evento);
    // Set before the menu opens, to tell a click on the background from one on the grid, which
    // sets "Grilla".
    OrigenMenu = QStringLiteral("Fondo");
    MostrarMenuEmergente(QStringLiteral("MnuDer"), this, evento->globalPosition().toPoint());
}
