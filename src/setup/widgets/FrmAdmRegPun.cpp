/*
 * Runs the window that registers information points one at a time, switching between a locked
 * state and an entry state. Nuevo reads the consolidation level into nivel_, fills the combos and
 * stock levels from it and unlocks the fields. Aceptar runs Comprobar, which validates and asks
 * for confirmation, and then Guardar, which stores the point, reloads the list and locks the
 * fields again. During entry, edits to the name or the code query the list again, and the code
 * also refreshes the suggestions. tecleado_ keeps the clearing of the boxes from starting a
 * search, and reiniciado_ tells Cancelar whether to close or discard.
 */
#include "setup/widgets/FrmAdmRegPun.h"

#include "lists/widgets/ListaRegistrados.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "setup/Puntos.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Errores.h"
#include "shared/FiltrosTeclado.h"
#include "shared/Mensajes.h"
#include "shared/NivelesExistencia.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/ControlesNombrados.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/Teclas.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Constructing this constant ties the code "AdmRegPun" to a function that builds a new window on
// each call; the text argument it receives is ignored.
const RegistroVentana registroFrmAdmRegPun({"AdmRegPun"}, [](const QString&) { return new FrmAdmRegPun; });

constexpr int kAnchoSugerencias = 11300;  // twips

// Creates the box and attaches its key filter in one step; without an explicit conversion the text
// keeps the case it was typed in.
QLineEdit* CajaFiltrada(const char* nombre, int largo, FiltroTecla filtro, Conversion conversion = Conversion::Ninguna)
{
    QLineEdit* caja = CrearCaja(nombre, largo);
    FiltrarCampo(caja, filtro, conversion);
    return caja;
}

}  // namespace

// The order matters: the control pointers hold nothing usable until CrearControles has run, and
// every later step uses them.
FrmAdmRegPun::FrmAdmRegPun()
{
    setObjectName(QStringLiteral("FrmAdmRegPun"));
    setWindowTitle(QStringLiteral("Administración > Registros > Puntos de Información (PI)"));
    CrearControles();
    PrepararCampos(this);
    OrdenarEnter();
    ConectarListas();
    PrepararMenuFondo(this);
    // Finds the on_CmdX_clicked slots through the object names of the child buttons, so it must
    // come after the layout has made them children of this window.
    QMetaObject::connectSlotsByName(this);

    // La carga: campos grises y apagados, listas bloqueadas.
    ColorearCampos(kColorSombraBoton);
    HabilitarCampos(false);
    GrillaBloqueadaSimple(vfxPun_);
    GrillaBloqueada(vfxSim_);
    cmdAceptar_->setEnabled(false);
    // Nothing has been entered yet, so Cancelar closes the window straight away.
    reiniciado_ = true;
}

void FrmAdmRegPun::CrearControles()
{
    cboCla_ = CrearCombo("CboCla");
    txtNom_ = CajaFiltrada("TxtNom", 40, FiltrarTeclaTexto, Conversion::Mayusculas);
    cboTip_ = CrearCombo("CboTip");
    cboNiv_ = CrearCombo("CboNiv");
    cboEnv_ = CrearCombo("CboEnv");
    txtCod_ = CajaFiltrada("TxtCod", 20, FiltrarTeclaDigitos);
    txtMax_ = CajaFiltrada("TxtMax", 4, FiltrarTeclaDecimal);
    txtMin_ = CajaFiltrada("TxtMin", 4, FiltrarTeclaDecimal);
    for (QLineEdit* caja : {txtMax_, txtMin_}) {
        caja->setAlignment(Qt::AlignCenter);
        // Wide enough for eight digits although the box takes four characters, so a value such as
        // "12.5" is shown with room to spare.
        caja->setMaximumWidth(caja->fontMetrics().horizontalAdvance(QStringLiteral("00000000")));
    }
    cboCla_->setMinimumContentsLength(6);
    cboTip_->setMinimumContentsLength(22);
    cboNiv_->setMinimumContentsLength(13);
    cboEnv_->setMinimumContentsLength(22);

    vfxPun_ = CrearControl<Grilla>("VfxPun");
    vfxPun_->FijarExportable(true);
    vfxSim_ = CrearControl<Grilla>("VfxSim");
    // The suggestions are only for reading: without focus they stay out of the Tab and Enter path.
    vfxSim_->setFocusPolicy(Qt::NoFocus);
    // Unas tres líneas de sugerencias.
    vfxSim_->setFixedHeight(vfxSim_->verticalHeader()->defaultSectionSize() * 3 + 2 * vfxSim_->frameWidth() + 2);

    cmdAceptar_ = CrearBotonAyuda("CmdAceptar", QStringLiteral("&Aceptar"), QStringLiteral("AC1"));
    cmdNuevo_ = CrearBotonAyuda("CmdNuevo", QStringLiteral("&Nuevo"), QStringLiteral("NU1"));
    cmdCancelar_ = CrearBotonAyuda("CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));

    auto* campos = new QGridLayout;
    campos->addWidget(new QLabel(QStringLiteral("Nombre:")), 0, 0);
    auto* nombre = new QHBoxLayout;
    nombre->addWidget(cboCla_);
    nombre->addWidget(txtNom_, 1);
    campos->addLayout(nombre, 0, 1, 1, 3);
    campos->addWidget(new QLabel(QStringLiteral("Tipo:")), 0, 4);
    campos->addWidget(cboTip_, 0, 5);
    campos->addWidget(new QLabel(QStringLiteral("Nivel de Atención:")), 1, 0);
    campos->addWidget(cboNiv_, 1, 1);
    campos->addWidget(new QLabel(QStringLiteral("Envío de Información:")), 1, 4);
    campos->addWidget(cboEnv_, 1, 5);
    campos->addWidget(new QLabel(QStringLiteral("Código (PI):")), 2, 0);
    campos->addWidget(txtCod_, 2, 1);
    auto* niveles = new QHBoxLayout;
    niveles->addStretch(1);
    niveles->addWidget(new QLabel(QStringLiteral("Nivel de Abastecimiento Máximo (Meses):")));
    niveles->addWidget(txtMax_);
    niveles->addSpacing(12);
    niveles->addWidget(new QLabel(QStringLiteral("Nivel de Abastecimiento Mínimo (Meses):")));
    niveles->addWidget(txtMin_);
    // Starts at column 2 and spans four, so both stock levels share the row of the code, under the
    // type and sending fields.
    campos->addLayout(niveles, 2, 2, 1, 4);
    campos->setColumnStretch(3, 1);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    for (QPushButton* boton : {cmdAceptar_, cmdNuevo_, cmdCancelar_}) botones->addWidget(boton);

    auto* disposicion = new QVBoxLayout(this);
    // La franja con el título de la ventana, como en los demás registros.
    auto* franja = new QLabel(this);
    franja->setObjectName(QStringLiteral("PicTit"));
    MostrarTituloVentana(franja, this);
    disposicion->addWidget(franja);
    disposicion->addWidget(CrearSeccionRegistro(QStringLiteral("Puntos de Información registrados")));
    disposicion->addWidget(vfxPun_, 1);
    disposicion->addLayout(campos);
    disposicion->addWidget(vfxSim_);
    disposicion->addLayout(botones);

    // The tab chain starts at Nuevo because it is the button that unlocks the rest.
    setTabOrder(cmdNuevo_, cboCla_);
    QWidget* anterior = cboCla_;
    for (QWidget* siguiente :
         {static_cast<QWidget*>(txtNom_), static_cast<QWidget*>(cboTip_), static_cast<QWidget*>(cboNiv_),
          static_cast<QWidget*>(cboEnv_), static_cast<QWidget*>(txtCod_), static_cast<QWidget*>(txtMax_),
          static_cast<QWidget*>(txtMin_), static_cast<QWidget*>(cmdAceptar_), static_cast<QWidget*>(cmdCancelar_),
          static_cast<QWidget*>(vfxPun_)}) {
        // Each call links one pair, so anterior has to advance every time; a skipped step would
        // break the chain at that control.
        setTabOrder(anterior, siguiente);
        anterior = siguiente;
    }
}

// Single list of the entry fields, in filling order. Colouring, enabling and the Enter path all go
// through it, so a new field added here gets the three at once.
QList<QWidget*> FrmAdmRegPun::Campos() const
{
    return {cboCla_, txtNom_, cboTip_, cboNiv_, cboEnv_, txtCod_, txtMax_, txtMin_};
}

// Enter lleva al campo siguiente y, desde el mínimo, a "&Aceptar"; una tecla en el nombre
// o el código (aunque el filtro la descarte) arma la búsqueda.
void FrmAdmRegPun::OrdenarEnter()
{
    // Eight fields plus the button make nine entries; the loop links pairs 0-1 to 7-8, and the
    // last one takes Enter from the minimum to Aceptar.
    const QList<QWidget*> orden = Campos() << cmdAceptar_;
    for (int i = 0; i + 1 < orden.size(); ++i) {
        QWidget* siguiente = orden[i + 1];
        connect(PrepararCampo(orden[i]), &ComportamientoCampo::keyDown, this,
                [siguiente](int tecla, Qt::KeyboardModifiers) {
                    if (EsEnter(tecla)) siguiente->setFocus(Qt::TabFocusReason);
                });
    }
    // The flag stays on after the first key; Nuevo and Reiniciar are what turn it off.
    for (QLineEdit* caja : {txtNom_, txtCod_})
        connect(PrepararCampo(caja), &ComportamientoCampo::keyDown, this,
                [this](int, Qt::KeyboardModifiers) { tecleado_ = true; });
}

void FrmAdmRegPun::ConectarListas()
{
    connect(vfxPun_, &Grilla::focusIn, this, [this] { ResaltarFila(vfxPun_); });
    connect(vfxPun_, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) { TeclaLista(tecla); });
    // La ayuda de cada celda sigue al ratón; sobre los títulos o fuera de las celdas, nada.
    vfxPun_->setMouseTracking(true);
    connect(vfxPun_, &Grilla::mouseMoved, this, [this](int fila, int columna) {
        // Row 0 holds the titles, so real data starts at row 1; an empty tooltip removes the one
        // left by the previous cell.
        vfxPun_->setToolTip(fila >= 1 && columna >= 0 ? vfxPun_->Texto(fila, columna) : QString());
    });
    vfxPun_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(vfxPun_, &QWidget::customContextMenuRequested, this, [this](const QPoint& posicion) {
        // The menu texts are shared with other grids, so they are emptied before setting the first
        // two.
        MenuGrilla.fill(QString());
        // The title row is discounted: a grid of 12 rows reports 11.
        MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(vfxPun_->Filas() - 1);
        MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(vfxPun_->Columnas() - 1);
        MostrarMenuGrilla(vfxPun_->viewport()->mapToGlobal(posicion));
    });
    // textChanged also fires when the program changes the text, which is why both handlers look at
    // tecleado_ first.
    connect(txtNom_, &QLineEdit::textChanged, this, [this] { CambioNombre(); });
    connect(txtCod_, &QLineEdit::textChanged, this, [this] { CambioCodigo(); });
}

// ---------------------------------------------------------------- estados

void FrmAdmRegPun::VaciarCampos()
{
    // Clearing a combo removes its options and not just the selection; Nuevo has to load them
    // again.
    for (QComboBox* combo : {cboCla_, cboTip_, cboNiv_, cboEnv_}) combo->clear();
    for (QLineEdit* caja : {txtNom_, txtCod_, txtMax_, txtMin_}) caja->clear();
}

void FrmAdmRegPun::ColorearCampos(quint32 color)
{
    for (QWidget* campo : Campos()) FijarColorFondo(campo, color);
}

void FrmAdmRegPun::HabilitarCampos(bool habilitados)
{
    for (QWidget* campo : Campos()) campo->setEnabled(habilitados);
}

void FrmAdmRegPun::IniciarLista()
{
    // Sets up the columns and titles before the widths; CargarLista and BuscarLista then fill rows
    // under this layout.
    IniciarGrilla(vfxPun_, kColumnasPuntos, TitulosPuntos());
    AnchoColumnas(vfxPun_, kColumnasPuntos, AnchosPuntos());
}

void FrmAdmRegPun::CargarLista()
{
    const SentenciaPuntos lista = ListaPuntos();
    // Uses the column layout already in place, so callers run IniciarLista beforehand.
    CargarGrilla(vfxPun_, lista.sql, lista.valores, kColumnasPuntos, QString(), false);
    // Works on loaded rows, so it has to follow the load.
    MarcarColumnaGrilla(vfxPun_, kColumnaActivo);
}

void FrmAdmRegPun::BuscarLista()
{
    IniciarLista();
    // Both boxes go into the query whichever one changed, so a name and a code typed together are
    // searched together. The active column is not marked here: each caller does it after the load.
    const SentenciaPuntos busqueda = BuscarPuntos(txtNom_->text(), txtCod_->text());
    CargarGrilla(vfxPun_, busqueda.sql, busqueda.valores, kColumnasPuntos, QString(), false);
}

void FrmAdmRegPun::Sugerir()
{
    // Sin nivel conocido las sugerencias quedan como estaban.
    const std::optional<TablaCodigo> tabla = TablaCodigoPunto(nivel_, cboCla_->currentText());
    // Leaves before the grid is restarted; otherwise the previous suggestions would be wiped with
    // nothing to replace them.
    if (!tabla) return;
    IniciarGrillaUnaColumna(vfxSim_, kAnchoSugerencias);
    const SentenciaPuntos sugerencias = SugerenciasCodigo(*tabla, txtCod_->text());
    CargarPrimeraColumna(vfxSim_, sugerencias.sql, sugerencias.valores);
}

// ---------------------------------------------------------------- búsquedas

void FrmAdmRegPun::CambioNombre()
{
    // What counts is the cursor and not the length of the text: typing past the limit stops the
    // queries, while correcting the beginning of a long name searches again.
    if (!tecleado_ || txtNom_->cursorPosition() > kLargoBusquedaNombre) return;
    EjecutarOperacion([this] {
        AbrirBaseDatos();
        BuscarLista();
        MarcarColumnaGrilla(vfxPun_, kColumnaActivo);
    });
}

void FrmAdmRegPun::CambioCodigo()
{
    // Same rule as for the name, with the limit that belongs to the code.
    if (!tecleado_ || txtCod_->cursorPosition() > kLargoBusquedaCodigo) return;
    EjecutarOperacion([this] {
        AbrirBaseDatos();
        BuscarLista();
        // Only the code has suggestions; they depend on the class chosen at this moment as well as
        // on the typed digits.
        Sugerir();
        MarcarColumnaGrilla(vfxPun_, kColumnaActivo);
    });
}

// ---------------------------------------------------------------- botones

void FrmAdmRegPun::on_CmdNuevo_clicked()
{
    EjecutarOperacion([this] { Nuevo(); });
}

void FrmAdmRegPun::Nuevo()
{
    // Must precede VaciarCampos: clearing a box that has text emits textChanged, and with the flag
    // on that would start a search.
    tecleado_ = false;
    VaciarGrilla(vfxPun_, true);
    IniciarLista();
    IniciarGrillaUnaColumna(vfxSim_, kAnchoSugerencias);
    VaciarCampos();
    AbrirBaseDatos();
    // El nivel guardado ahora, aunque haya cambiado desde el ingreso.
    CargarDatosAdministrativos();
    // Copied for the whole entry, so the options offered, the suggestions and the check in
    // Comprobar all work with one level.
    nivel_ = NivelConsolidacion;
    CargarLista();
    // A level without options gives a null pointer: the combos stay empty and Comprobar stops at
    // the class.
    if (const OpcionesPunto* opciones = OpcionesPuntoNivel(nivel_)) {
        CargarComboLista(cboCla_, int(opciones->clases.size()), opciones->clases, -1);
        CargarComboLista(cboTip_, int(opciones->tipos.size()), opciones->tipos, -1);
        CargarComboLista(cboNiv_, int(opciones->nivelesAtencion.size()), opciones->nivelesAtencion, -1);
        CargarComboLista(cboEnv_, int(opciones->envios.size()), opciones->envios, -1);
        // The stock levels start with the values proposed for the level, and the user can change
        // them.
        txtMax_->setText(opciones->maximo);
        txtMin_->setText(opciones->minimo);
    }
    ColorearCampos(kColorBlanco);
    HabilitarCampos(true);
    GrillaHabilitadaSimple(vfxPun_);
    vfxPun_->setEnabled(true);
    GrillaHabilitada(vfxSim_);
    reiniciado_ = false;
    cmdAceptar_->setEnabled(true);
    // Comes after the fields are enabled, since a disabled control cannot take the focus, and
    // before Nuevo is disabled, so that Qt does not choose where the focus goes.
    cboCla_->setFocus();
    cmdNuevo_->setEnabled(false);
}

void FrmAdmRegPun::on_CmdAceptar_clicked()
{
    EjecutarOperacion([this] { Aceptar(); });
}

void FrmAdmRegPun::Aceptar()
{
    if (!Comprobar()) return;
    Guardar();
}

// Stops at the first failed check, so one message is shown per attempt. The checks follow the
// order of the fields, and the question comes last, once nothing is left to reject.
bool FrmAdmRegPun::Comprobar()
{
    // Removes the red left by a previous attempt before checking again.
    ColorearCampos(kColorBlanco);
    // Trimming comes before the empty check, so a name made only of spaces is refused.
    txtNom_->setText(txtNom_->text().trimmed());
    if (ValidarComboVacio(cboCla_, QStringLiteral("Seleccionar el tipo de institución de salud."))) return false;
    if (ValidarTextoVacio(txtNom_, QStringLiteral("Registrar el nombre del punto de informacion (PI)."))) return false;
    if (ValidarComboVacio(cboTip_, QStringLiteral("Seleccionar el tipo de punto de información (PI)."))) return false;
    if (ValidarComboVacio(cboNiv_, QStringLiteral("seleccionar el nivel de atención."))) return false;
    if (ValidarComboVacio(cboEnv_, QStringLiteral("Seleccionar como envía la información este punto de información.")))
        return false;
    if (ValidarTextoVacio(txtCod_, QStringLiteral("Registrar el código del punto de informacion (PI)."))) return false;
    const QString codigo = txtCod_->text();
    // The database is opened only when the fields up to the code are filled, as the duplicate
    // check needs it.
    AbrirBaseDatos();
    if (ExisteCodigoPunto(codigo)) {
        RechazarRojo(txtCod_, QStringLiteral("Este código ya fue registrado."));
        return false;
    }
    if (ValidarTextoVacio(txtMax_, QStringLiteral("Registrar el nivel máximo."))) return false;
    // Sólo cifras con a lo sumo un punto entre ellas: "1..5" tampoco es un nivel.
    if (!NivelExistenciaCorrecto(txtMax_->text())) {
        RechazarRojo(txtMax_, QStringLiteral("El nivel máximo es incorrecto."));
        return false;
    }
    if (ValidarTextoVacio(txtMin_, QStringLiteral("Registrar el nivel mínimo."))) return false;
    if (!NivelExistenciaCorrecto(txtMin_->text())) {
        RechazarRojo(txtMin_, QStringLiteral("El nivel mínimo es incorrecto."));
        return false;
    }
    // Both texts have already passed the format check, so the comparison works on well-formed
    // numbers.
    if (!NivelMaximoMayor(txtMax_->text(), txtMin_->text())) {
        RechazarRojo(txtMin_, QStringLiteral("El nivel mínimo no puede ser mayor al nivel máximo."));
        return false;
    }
    // Un código que no está en la estructura de redes de salud sólo se avisa.
    if (const std::optional<TablaCodigo> tabla = TablaCodigoPunto(nivel_, cboCla_->currentText());
        tabla && !ExisteCodigoReferencia(*tabla, codigo)) {
        // There is no return here: the red only marks the code and the flow goes on to the
        // question. If the user answers No, the mark stays until the next attempt.
        FijarColorFondo(txtCod_, kColorRojo);
        MostrarAdvertencia(QStringLiteral("EL código PI (") + codigo +
                           QStringLiteral(") no se encuentra registrado en la estructura de redes de salud del "
                                          "SNIS-VE."));
    }
    return Preguntar(QStringLiteral("¿Desea guardar los registros del punto de información (") +
                         cboCla_->currentText() + QLatin1Char(' ') + txtNom_->text() + QStringLiteral(")?"),
                     QStringLiteral("Que"));
}

// Relies on Comprobar having accepted the data and checks nothing again; the levels are passed as
// text, just as they were typed.
void FrmAdmRegPun::Guardar()
{
    PuntoNuevo punto;
    punto.codigo = txtCod_->text();
    punto.nombre = txtNom_->text();
    punto.maximo = txtMax_->text();
    punto.minimo = txtMin_->text();
    punto.clase = cboCla_->currentText();
    punto.nivelAtencion = cboNiv_->currentText();
    punto.tipo = cboTip_->currentText();
    punto.envio = cboEnv_->currentText();
    {
        // The inner block ends the busy state before the final message is shown.
        VentanaOcupada ocupada(this);
        AbrirBaseDatos();
        // Goes before the reload so that the new point appears in the list. If it throws, the
        // locking below does not run and the entry stays open with its data.
        RegistrarPunto(punto);
        IniciarLista();
        CargarLista();
    }
    ColorearCampos(kColorCeleste);
    HabilitarCampos(false);
    GrillaGuardadaSimple(vfxPun_);
    vfxPun_->setEnabled(false);
    GrillaGuardada(vfxSim_);
    FijarColorFondo(cmdAceptar_, kColorCaraBoton);
    cmdAceptar_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
    // With the point stored there is nothing to discard, so Cancelar closes from here on.
    reiniciado_ = true;
    MostrarInformacion(QStringLiteral("ACGuardar"));
    FijarColorFondo(cmdNuevo_, kColorAmarillo);
    // Focus goes to Nuevo, enabled just above, so another point can be started with the keyboard.
    cmdNuevo_->setFocus();
}

void FrmAdmRegPun::on_CmdCancelar_clicked()
{
    // Locked or saved closes the window; halfway through an entry, the first Cancelar only
    // discards and a second one closes.
    if (reiniciado_) {
        AplicarPerfilMenu();
        CerrarVentana(this);
        return;
    }
    Reiniciar();
}

// Un punto a medio escribir se descarta sin preguntar: nada quedó pendiente.
void FrmAdmRegPun::Reiniciar()
{
    // As in Nuevo, it is turned off before the boxes are emptied so that clearing them does not
    // search.
    tecleado_ = false;
    VaciarGrilla(vfxPun_, false);
    VaciarCampos();
    IniciarGrillaUnaColumna(vfxSim_, kAnchoSugerencias);
    ColorearCampos(kColorSombraBoton);
    HabilitarCampos(false);
    GrillaBloqueadaSimple(vfxPun_);
    vfxPun_->setEnabled(false);
    GrillaBloqueada(vfxSim_);
    reiniciado_ = true;
    cmdAceptar_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
}

// ---------------------------------------------------------------- lista

void FrmAdmRegPun::TeclaLista(int tecla)
{
    // Antes de "&Nuevo" la clase está apagada: Enter no lleva a ningún lado.
    if (EsEnter(tecla) && cboCla_->isEnabled()) cboCla_->setFocus();
}
