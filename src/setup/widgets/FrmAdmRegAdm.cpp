/*
 * Shows and saves the registration data of a health institution: its details, its computer, its PI
 * code and the person in charge. The window alternates between a locked and an editing state, held
 * in bloqueado_; Nuevo clears, fills and unlocks the fields, Aceptar trims, checks and saves them,
 * and Cancelar either drops the edit or closes the window. Filling reads shared values that
 * CargarDatosAdministrativos must load first, and the handlers return early while bloqueado_ is
 * true, so the code can write into the fields without setting off searches. Choosing a handling
 * type during an edit can start the removal of the warehouse records, which passes through
 * questions, the password window and a Back Up before anything is deleted, or can enable the
 * initial inventory.
 */
#include "setup/widgets/FrmAdmRegAdm.h"

#include "database/Respaldos.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "setup/DatosAdministrativos.h"
#include "setup/EliminacionAlmacen.h"
#include "setup/NivelesConsolidacion.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Errores.h"
#include "shared/Fechas.h"
#include "shared/FiltrosTeclado.h"
#include "shared/Mensajes.h"
#include "shared/NivelesExistencia.h"
#include "shared/ValoresConteo.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/CombosReferencia.h"
#include "shared/widgets/ControlesNombrados.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/Teclas.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/FrmOtrLog.h"
#include "shell/OperacionesClave.h"
#include "shell/Ventanas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace {

// This constant exists for its constructor, which runs at program start and ties the key to a
// function that creates the window. The constructor of the window uses the same key for its
// password-protected operation.
const RegistroVentana registroFrmAdmRegAdm({"AdmRegAdm"}, [](const QString&) { return new FrmAdmRegAdm; });

// Shared by Limpiar and CargarCodigosSimilares, so the list keeps the same column width when it is
// emptied and when it is refilled.
constexpr int kAnchoSimilares = 11300;

const char* const kDondeEncontrar =
    "Este dato lo podrá encontrar en:\nClic en Inicio > Clic derecho en Mi PC/Equipo > Clic en Propiedades.";

// Las comprobaciones de los campos de la computadora explican además dónde ver el dato.
bool ValidarDatoComputadora(QLineEdit* caja, const char* mensaje)
{
    // As with the other Validar helpers, true means the field was rejected. The second message
    // appears just in that case, after the one that names the missing value.
    if (!ValidarTextoVacio(caja, QString::fromUtf8(mensaje))) return false;
    MostrarInformacion(QString::fromUtf8(kDondeEncontrar));
    return true;
}

// Returns true when it rejects the level. Emptiness is tested first so that an empty box gets its
// own message; text that is present but malformed gets the second one and a red box.
bool ValidarNivel(QLineEdit* caja, const char* vacio, const char* incorrecto)
{
    if (ValidarTextoVacio(caja, QString::fromUtf8(vacio))) return true;
    if (NivelExistenciaCorrecto(caja->text())) return false;
    RechazarRojo(caja, QString::fromUtf8(incorrecto));
    return true;
}

// Reads the data stored with the chosen item, not its visible text. With nothing chosen,
// currentData is an invalid QVariant and the result is an empty string.
QString DatoTexto(const QComboBox* combo) { return combo->currentData().toString(); }

}  // namespace

// Works in a fixed order: widgets, layouts, key filters, focus order, signal connections and
// finally the locked state. Later steps depend on earlier ones, since campos_ needs its widgets
// created and the connections by name need the object names in place.
FrmAdmRegAdm::FrmAdmRegAdm()
{
    setObjectName(QStringLiteral("FrmAdmRegAdm"));
    setWindowTitle(QStringLiteral("Administración > Registros > Administrativos"));

    cmdNuevo_ = CrearBotonAyuda("CmdNuevo", QStringLiteral("&Nuevo"), QStringLiteral("NU1"), this);

    auto* institucion = new QGroupBox(QStringLiteral("Datos de la Institución de Salud"), this);
    // The fields start as children of the window; adding them to the layout of a group box further
    // down makes them children of that box.
    cboDep_ = CrearCombo("CboDep", this);
    txtCoo_ = CrearCaja("TxtCoo", 40, this);
    txtMun_ = CrearCaja("TxtMun", 40, this);
    cboCla_ = CrearCombo("CboCla", this);
    txtIns_ = CrearCaja("TxtIns", 50, this);
    txtDir_ = CrearCaja("TxtDir", 90, this);
    txtTel_ = CrearCaja("TxtTel", 20, this);
    txtMax_ = CrearCaja("TxtMax", 30, this);
    txtMin_ = CrearCaja("TxtMin", 40, this);
    cboTip_ = CrearCombo("CboTip", this);
    txtCpu_ = CrearCaja("TxtCpu", 250, this);
    txtRam_ = CrearCaja("TxtRam", 250, this);
    txtWin_ = CrearCaja("TxtWin", 250, this);
    auto* codigo = new QGroupBox(QStringLiteral("Código PI (Punto de Informción)"), this);
    txtCod_ = CrearCaja("TxtCod", 10, this);
    auto* responsable = new QGroupBox(QStringLiteral("Datos del Responsable de la Institución de Salud"), this);
    txtNom_ = CrearCaja("TxtNom", 30, this);
    txtApe_ = CrearCaja("TxtApe", 40, this);
    txtApm_ = CrearCaja("TxtApm", 40, this);
    txtIde_ = CrearCaja("TxtIde", 10, this);
    cboExp_ = CrearCombo("CboExp", this);
    cboPro_ = CrearCombo("CboPro", this);
    cboCar_ = CrearCombo("CboCar", this);
    txtCel_ = CrearCaja("TxtCel", 20, this);
    txtCor_ = CrearCaja("TxtCor", 50, this);
    cmdAceptar_ = CrearBotonAyuda("CmdAceptar", QStringLiteral("&Aceptar"), QStringLiteral("AC1"), this);
    cmdCancelar_ = CrearBotonAyuda("CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"), this);

    // The list is for reading, so it takes no focus and stays out of both the Tab order and the
    // Enter path. It is also absent from campos_, which is why the methods that walk that list
    // handle it separately.
    vfxSim_ = new Grilla(this);
    vfxSim_->setObjectName(QStringLiteral("VfxSim"));
    vfxSim_->setFocusPolicy(Qt::NoFocus);
    vfxSim_->setMinimumHeight(80);

    // Sección de la institución: rótulo y campo, dos por línea.
    auto* rejilla = new QGridLayout(institucion);
    // Created without a parent: it belongs to nobody until addLayout places it in the grid, which
    // then owns it. It puts the class combo and the institution name in a single cell.
    auto* clase = new QHBoxLayout;
    clase->addWidget(cboCla_);
    clase->addWidget(txtIns_, 1);
    rejilla->addWidget(new QLabel(QString::fromUtf8("Servicio Departamental de Salud (SEDES):"), institucion), 0, 0);
    rejilla->addWidget(cboDep_, 0, 1);
    rejilla->addWidget(new QLabel(QString::fromUtf8("Coordinación de Red (CR):"), institucion), 0, 2);
    rejilla->addWidget(txtCoo_, 0, 3);
    rejilla->addWidget(new QLabel(QString::fromUtf8("Municipio (MU):"), institucion), 1, 0);
    rejilla->addWidget(txtMun_, 1, 1);
    rejilla->addWidget(new QLabel(QString::fromUtf8("Institución de Salud (IS):"), institucion), 1, 2);
    rejilla->addLayout(clase, 1, 3);
    rejilla->addWidget(new QLabel(QString::fromUtf8("Dirección:"), institucion), 2, 0);
    rejilla->addWidget(txtDir_, 2, 1, 1, 3);
    rejilla->addWidget(new QLabel(QString::fromUtf8("Teléfono/Celular:"), institucion), 3, 0);
    rejilla->addWidget(txtTel_, 3, 1);
    rejilla->addWidget(new QLabel(QString::fromUtf8("Manejo de Información:"), institucion), 3, 2);
    rejilla->addWidget(cboTip_, 3, 3);
    rejilla->addWidget(new QLabel(QString::fromUtf8("Nivel de Abastecimiento Máximo (Meses):"), institucion), 4, 0);
    rejilla->addWidget(txtMax_, 4, 1);
    rejilla->addWidget(new QLabel(QString::fromUtf8("Nivel de Abastecimiento Mínimo (Meses):"), institucion), 4, 2);
    rejilla->addWidget(txtMin_, 4, 3);
    rejilla->addWidget(new QLabel(QString::fromUtf8("CPU:"), institucion), 5, 0);
    rejilla->addWidget(txtCpu_, 5, 1, 1, 3);
    rejilla->addWidget(new QLabel(QString::fromUtf8("RAM:"), institucion), 6, 0);
    rejilla->addWidget(txtRam_, 6, 1);
    rejilla->addWidget(new QLabel(QString::fromUtf8("SO:"), institucion), 6, 2);
    rejilla->addWidget(txtWin_, 6, 3);
    rejilla->setColumnStretch(1, 1);
    rejilla->setColumnStretch(3, 1);
    for (QLineEdit* centrada : {txtMax_, txtMin_}) centrada->setAlignment(Qt::AlignCenter);
    // Los tipos de manejo y los nombres de departamento se leen enteros.
    cboTip_->setMinimumContentsLength(32);
    cboDep_->setMinimumContentsLength(12);
    for (QComboBox* combo : {cboTip_, cboDep_})
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    auto* rejillaCodigo = new QGridLayout(codigo);
    rejillaCodigo->addWidget(new QLabel(QString::fromUtf8("Código PI:"), codigo), 0, 0);
    rejillaCodigo->addWidget(txtCod_, 0, 1);
    // Column 2 holds nothing in the first row, so giving it the stretch keeps the code box narrow,
    // while the list below spans the three columns.
    rejillaCodigo->setColumnStretch(2, 1);
    rejillaCodigo->addWidget(vfxSim_, 1, 0, 1, 3);

    auto* rejillaResponsable = new QGridLayout(responsable);
    const std::pair<const char*, QWidget*> filas[] = {
        {"Nombres:", txtNom_},
        {"Apellido Paterno:", txtApe_},
        {"Apellido Materno:", txtApm_},
        {"Documento de Identidad:", txtIde_},
        {"Lugar de Expedición:", cboExp_},
        {"Profesión:", cboPro_},
        {"Cargo:", cboCar_},
        {"Teléfono/Celular:", txtCel_},
        {"Correo Electrónico:", txtCor_},
    };
    // Two label and field pairs fit on each row, so i / 2 gives the row and (i % 2) * 2 the label
    // column. For i = 3, the identity document, the label goes to row 1, column 2 and its box to
    // column 3; the ninth entry, i = 8, stands alone on row 4.
    for (int i = 0; i < int(std::size(filas)); ++i) {
        rejillaResponsable->addWidget(new QLabel(QString::fromUtf8(filas[i].first), responsable), i / 2, (i % 2) * 2);
        rejillaResponsable->addWidget(filas[i].second, i / 2, (i % 2) * 2 + 1);
    }
    rejillaResponsable->setColumnStretch(1, 1);
    rejillaResponsable->setColumnStretch(3, 1);

    auto* franja = new QLabel(this);
    franja->setObjectName(QStringLiteral("PicTit"));
    MostrarTituloVentana(franja, this);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(franja);
    principal->addWidget(institucion);
    principal->addWidget(codigo);
    principal->addWidget(responsable);
    principal->addStretch(1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    for (QPushButton* boton : {cmdNuevo_, cmdAceptar_, cmdCancelar_}) botones->addWidget(boton);
    principal->addLayout(botones);

    // Teclas de cada caja: la conversión antes del filtro.
    const Conversion mayusculas = Conversion::Mayusculas;
    for (QLineEdit* caja : {txtCoo_, txtMun_, txtIns_, txtDir_, txtCpu_, txtRam_, txtWin_})
        FiltrarCampo(caja, FiltrarTeclaTexto, mayusculas);
    for (QLineEdit* caja : {txtNom_, txtApe_, txtApm_}) FiltrarCampo(caja, FiltrarTeclaLetras, mayusculas);
    for (QLineEdit* caja : {txtTel_, txtCel_}) FiltrarCampo(caja, FiltrarTeclaDigitoEspacio);
    for (QLineEdit* caja : {txtMax_, txtMin_}) FiltrarCampo(caja, FiltrarTeclaDecimal);
    for (QLineEdit* caja : {txtCod_, txtIde_}) FiltrarCampo(caja, FiltrarTeclaDigitos);
    FiltrarCampo(txtCor_, FiltrarTeclaUsuario, Conversion::Minusculas);

    // Orden de tabulación: Nuevo, los campos en orden, Aceptar y Cancelar.
    campos_ = {cboDep_, txtCoo_, txtMun_, cboCla_, txtIns_, txtDir_, txtTel_, txtMax_,
               txtMin_, cboTip_, txtCpu_, txtRam_, txtWin_, txtCod_, txtNom_, txtApe_,
               txtApm_, txtIde_, cboExp_, cboPro_, cboCar_, txtCel_, txtCor_};
    // The chain follows campos_, which also decides what gets enabled, coloured and cleared
    // elsewhere. A new field has to be added to that list at its visual position, or it is left
    // out of all of this.
    QWidget* anterior = cmdNuevo_;
    for (QWidget* campo : campos_) {
        setTabOrder(anterior, campo);
        anterior = campo;
    }
    setTabOrder(anterior, cmdAceptar_);
    setTabOrder(cmdAceptar_, cmdCancelar_);

    // Enter pasa al campo siguiente; desde el tipo y el SO salta al código, así los
    // datos de la computadora se alcanzan con Tab o el ratón.
    PrepararCampos(this);
    // By default the next field is the following entry of campos_, and the last one, txtCor_,
    // leads to Aceptar. cboTip_ is entry 9, so without the exception Enter would go to txtCpu_ at
    // 10 instead of txtCod_ at 13.
    for (std::size_t i = 0; i < campos_.size(); ++i) {
        QWidget* campo = campos_[i];
        QWidget* siguiente = i + 1 < campos_.size() ? campos_[i + 1] : cmdAceptar_;
        if (campo == cboTip_ || campo == txtWin_) siguiente = txtCod_;
        connect(Comportamiento(campo), &ComportamientoCampo::keyDown, this,
                [siguiente](int tecla, Qt::KeyboardModifiers) {
                    if (EsEnter(tecla)) siguiente->setFocus();
                });
    }

    // Registered here but run later: OfrecerEliminarAlmacen opens the password window, and a
    // correct password leads to this call. The key must stay equal to the one that window looks
    // up.
    RegistrarOperacionClave(QStringLiteral("AdmRegAdm"), this, [this] { EliminarAlmacen(); });
    // Qt matches slots such as on_CmdNuevo_clicked with child widgets by object name at the moment
    // of the call, so it has to come after the widgets are created. Renaming a widget or its slot
    // on one side breaks the connection without a compile error.
    QMetaObject::connectSlotsByName(this);
    // The window opens locked, in agreement with the initial true of bloqueado_. Nuevo is the way
    // into editing.
    FijarCampos(false, kColorSombraBoton);
    GrillaBloqueada(vfxSim_);
    cmdAceptar_->setEnabled(false);
}

// ---------------------------------------------------------------- estados

void FrmAdmRegAdm::FijarCampos(bool habilitados, quint32 color)
{
    // The colour tells the state apart: kColorSombraBoton with no edit under way, white while
    // editing and kColorCeleste once saved. The list is enabled along with the fields, but its
    // look is set by the separate Grilla calls that accompany this method.
    for (QWidget* campo : campos_) {
        campo->setEnabled(habilitados);
        FijarColorFondo(campo, color);
    }
    vfxSim_->setEnabled(habilitados);
}

// Combos lose their items as well as their selection, so Llenar has to load them again before
// anything can be chosen. It must run with bloqueado_ true, because clearing txtCod_ emits
// textChanged and would otherwise start a search.
void FrmAdmRegAdm::Limpiar()
{
    for (QWidget* campo : campos_) {
        // The static_cast is valid because campos_ holds just combos and line edits. A widget of
        // another type in that list would be undefined behaviour here, not a visible error.
        if (auto* combo = qobject_cast<QComboBox*>(campo)) combo->clear();
        else static_cast<QLineEdit*>(campo)->clear();
    }
    IniciarGrillaUnaColumna(vfxSim_, kAnchoSimilares);
}

// Fills the window in two layers: first the combos, then the values. The combos go first because
// LlenarGuardado selects among items that must already be there.
void FrmAdmRegAdm::Llenar()
{
    // The order of these texts has meaning: the index is what gets saved as the type, and
    // on_CboTip_activated compares it with 0 and 2. Reordering them would change the sense of the
    // stored values.
    CargarComboLista(cboTip_, 3,
                     {QStringLiteral("Información de ALMACÉN y CONSOLIDACIÓN"),
                      QStringLiteral("Información solo de ALMACÉN"),
                      QStringLiteral("Información solo de CONSOLIDACIÓN")},
                     -1);
    AbrirBaseDatos();
    // Has to precede the reads of NivelConsolidacion and EtapaActual below. nivel_ keeps a copy of
    // the level, so the code searches and the save use the one the window was filled with.
    CargarDatosAdministrativos();
    nivel_ = NivelConsolidacion;
    CargarComboExpedido(cboExp_, false);
    CargarComboProfesiones(cboPro_, false);
    CargarComboCargos(cboCar_, false);
    CargarComboSedes(cboDep_, false);
    const NivelInstitucion* nivel = DatosNivel(nivel_);
    // The class combo offers a single entry, the sigla of the level. If the level has no data the
    // combo stays empty, and so do the proposed maximum and minimum.
    if (nivel) CargarComboLista(cboCla_, 1, {nivel->sigla}, -1);

    if (EtapaActual <= 2) {
        // Primer registro: los niveles de existencia que se proponen para el nivel.
        if (nivel) {
            txtMax_->setText(nivel->maximoInicial);
            txtMin_->setText(nivel->minimoInicial);
        }
        // The 0 also works as a mark: CargarComputadora, which Nuevo calls next, takes a CPU of 0
        // to mean that nothing has been read yet.
        for (QLineEdit* caja : {txtCpu_, txtRam_, txtWin_}) caja->setText(QStringLiteral("0"));
        return;
    }
    LlenarGuardado();
}

// Reads the institution from the shared values and the person in charge and the computer from
// their own queries. It relies on Llenar having loaded both the shared values and the combos.
void FrmAdmRegAdm::LlenarGuardado()
{
    if (!DepartamentoInstitucion.isEmpty()) SeleccionarComboTexto(cboDep_, DepartamentoInstitucion);
    txtCoo_->setText(RedInstitucion);
    txtMun_->setText(MunicipioInstitucion);
    SeleccionarComboTexto(cboCla_, ClaseInstitucion);
    txtIns_->setText(NombreInstitucion);
    txtDir_->setText(DireccionInstitucion);
    txtTel_->setText(TelefonoInstitucion);
    txtMax_->setText(NivelMaximo);
    txtMin_->setText(NivelMinimo);
    // A stored type outside 0 to 2 becomes -1, meaning no selection: a 3, for example, leaves the
    // combo without a choice, and the user has to pick one.
    ElegirEnCombo(cboTip_, TipoManejoInformacion >= 0 && TipoManejoInformacion <= 2 ? TipoManejoInformacion : -1);
    txtCod_->setText(CodigoInstitucion);
    // Called explicitly because Nuevo fills the window with bloqueado_ still true, and then the
    // textChanged handler of txtCod_ returns without searching.
    CargarCodigosSimilares();
    // Without a stored person the fields keep the empty state left by Limpiar, with the combos
    // loaded but not selected by this method.
    if (const auto persona = LeerResponsableActual()) {
        txtNom_->setText(persona->nombres);
        txtApe_->setText(persona->paterno);
        txtApm_->setText(persona->materno);
        txtIde_->setText(persona->documento);
        SeleccionarComboTexto(cboExp_, persona->expedido);
        SeleccionarComboTexto(cboPro_, persona->profesion);
        SeleccionarComboTexto(cboCar_, persona->cargo);
        txtCel_->setText(persona->celular);
        txtCor_->setText(persona->correo);
    }
    const DatosComputadora computadora = LeerComputadoraGuardada();
    txtCpu_->setText(computadora.cpu);
    txtRam_->setText(computadora.ram);
    txtWin_->setText(computadora.sistema);
}

void FrmAdmRegAdm::CargarCodigosSimilares()
{
    // No value and an empty list differ: without a value the rows on screen stay as they were,
    // while an empty list clears them.
    const std::optional<QStringList> similares = CodigosSimilares(nivel_, txtCod_->text());
    if (!similares) return;
    IniciarGrillaUnaColumna(vfxSim_, kAnchoSimilares);
    if (similares->isEmpty()) return;
    // The freshly started grid already has a row 0, so the first code is written there and the
    // others are appended. With three similar codes, one goes into the existing cell and two
    // become new rows.
    vfxSim_->FijarTexto(0, 0, similares->front());
    std::vector<QStringList> resto;
    for (qsizetype i = 1; i < similares->size(); ++i) resto.push_back({similares->at(i)});
    vfxSim_->AgregarFilas(std::move(resto));
}

void FrmAdmRegAdm::CargarComputadora()
{
    const DatosComputadora mostrados{txtCpu_->text(), txtRam_->text(), txtWin_->text()};
    // Decided from the box on screen: a CPU of 0 asks for a first load and other text for an
    // update. When CargarDatosComputadora returns nothing, the three boxes keep what they show.
    const QString modo = mostrados.cpu == QLatin1String("0") ? QStringLiteral("Cargar") : QStringLiteral("Actualizar");
    if (const auto leidos = CargarDatosComputadora(modo, mostrados)) {
        txtCpu_->setText(leidos->cpu);
        txtRam_->setText(leidos->ram);
        txtWin_->setText(leidos->sistema);
    }
}

// ---------------------------------------------------------------- eventos

void FrmAdmRegAdm::on_CmdNuevo_clicked()
{
    // The order matters: clearing and filling happen with bloqueado_ still true, so writing the
    // code does not trigger a search. If filling throws, the later steps do not run and the window
    // stays locked with Aceptar disabled. The focus comes last because a disabled field cannot
    // receive it.
    EjecutarOperacion([this] {
        Limpiar();
        GrillaHabilitada(vfxSim_);
        Llenar();
        CargarComputadora();
        FijarCampos(true, kColorBlanco);
        bloqueado_ = false;
        cmdAceptar_->setEnabled(true);
        cmdNuevo_->setEnabled(false);
        cboDep_->setFocus();
    });
}

void FrmAdmRegAdm::on_TxtCod_textChanged(const QString&)
{
    // Pasados los seis primeros dígitos la lista ya no cambia lo bastante para buscar de nuevo.
    if (bloqueado_ || txtCod_->cursorPosition() > 6) return;
    EjecutarOperacion([this] {
        AbrirBaseDatos();
        CargarCodigosSimilares();
    });
}

// ---------------------------------------------------------------- tipo de manejo

void FrmAdmRegAdm::SenalarTipo()
{
    FijarColorFondo(cboTip_, kColorAmarillo);
    cboTip_->setFocus();
}

void FrmAdmRegAdm::on_CboTip_activated(int posicion)
{
    // La elección queda como está, respondan lo que respondan: el tipo se guarda con Aceptar.
    if (bloqueado_) return;
    // Positions 0 and 2 are the two choices that involve the warehouse in a new way; position 1,
    // warehouse only, offers nothing.
    EjecutarOperacion([this, posicion] {
        if (posicion == 2) OfrecerEliminarAlmacen();
        else if (posicion == 0) OfrecerInventarioInicial();
    });
}

// Leaves silently when the stage is too early, when the earlier gestión has its IMMA or when there
// are no movements. Otherwise it takes two confirmations and hands over to the password window;
// nothing is deleted in this method.
void FrmAdmRegAdm::OfrecerEliminarAlmacen()
{
    // Con el IMMA de la gestión anterior los movimientos ya son parte de lo informado.
    if (EtapaActual < 7 || ExisteIMMAGestion(GestionActual - 1)) return;
    AbrirBaseDatos();
    if (ContarMovimientosAlmacen() == 0) return;
    // Must come before the question, whose text shows FechaInicio and FechaFin.
    CargarPeriodoMovimientos();
    // A No to either question ends the offer and points at the combo, which still shows the
    // consolidation choice. The second question appears just after a Yes to the first.
    if (!Preguntar(QStringLiteral("El Sistema QUMA tiene registrado movimientos de almacén del ") +
                       FechaTexto(FechaInicio) + QStringLiteral(" al ") + FechaTexto(FechaFin) +
                       QStringLiteral(".\n\nAVISO:\nSi los datos de almacén NO son correctos, el sistema le "
                                      "permitirá eliminar todos estos registros.\n¿Desea eliminar todos los "
                                      "registros de almacén?"),
                   QStringLiteral("Exc")) ||
        !Preguntar(QStringLiteral("¿Esta seguro que desea eliminar todos los registros de almacén?"),
                   QStringLiteral("Exc"))) {
        SenalarTipo();
        return;
    }
    // Con la contraseña correcta corre EliminarAlmacen; cancelada, nada.
    FrmOtrLog::Confirmar(this);
}

// The opposite case to the removal: it needs stage 9 or later and a warehouse with no movements at
// all.
void FrmAdmRegAdm::OfrecerInventarioInicial()
{
    if (EtapaActual < 9) return;
    AbrirBaseDatos();
    if (ContarMovimientosAlmacen() != 0) return;
    if (!Preguntar(QStringLiteral("¿Desea habilitar el registro de Inventario Físico Inicial?\n\nAVISO:\nEste "
                                  "registro permite realizar el inventario físico del almacén en:\nAlmacenamietno > "
                                  "Inventario Físico Inicial."),
                   QStringLiteral("Que"))) {
        SenalarTipo();
        return;
    }
    // The permission is this shared flag, set at once and without waiting for Aceptar. Cancelling
    // the edit afterwards does not clear it.
    InventarioInicialHabilitado = true;
    MostrarInformacion(QStringLiteral("El registro se habilitó correctamente."));
}

// The combo is marked once the operation returns, whatever its outcome, so that the user looks
// again at the type, which still has to be saved with Aceptar.
void FrmAdmRegAdm::EliminarAlmacen()
{
    EjecutarOperacion([this] { EliminarAlmacenConfirmado(); });
    SenalarTipo();
}

// A series of gates, each able to stop before the deletion: no IMMA in the current gestión,
// agreement to make a Back Up, a Back Up accepted by GuardarBackUpAntesEliminar and a last
// confirmation. The offer looked at the earlier gestión; here it is the current one that counts.
void FrmAdmRegAdm::EliminarAlmacenConfirmado()
{
    if (ExisteIMMAGestion(GestionActual)) {
        MostrarAdvertencia(
            QStringLiteral("Antes de eliminar los registros de almacén debe eliminar todos los (IMMA)."));
        return;
    }
    if (!Preguntar(QStringLiteral("Antes de eliminar todos los registros de almacén es necesario que guarde un Back Up "
                                  "del Sistema QUMA.\n¿Desea guardar un Back Up del Sistema QUMA?"),
                   QStringLiteral("Exc")))
        return;
    if (!GuardarBackUpAntesEliminar()) return;
    // The second question asks about cancelling, so its answers run the other way. Yes to the
    // first goes ahead; No and then Yes stops; No and then No also goes ahead with the deletion.
    if (!Preguntar(QStringLiteral("¿Desea continuar eliminando los registro de almacén?"), QStringLiteral("Que")) &&
        Preguntar(QStringLiteral("¿Esta seguro que desea cancelar la eliminación de registros del almacén?"),
                  QStringLiteral("Exc")))
        return;

    // Declared outside the block so that the result outlives the busy state, which ends at the
    // closing brace, before a message is shown.
    ResultadoEliminacion resultado = ResultadoEliminacion::NoEliminado;
    {
        const VentanaOcupada ocupada(this);
        resultado = EliminarRegistrosAlmacen();
    }
    switch (resultado) {
    case ResultadoEliminacion::Eliminado:
        MostrarInformacion(QStringLiteral("Los registros de almacén se eliminaron correctamente."));
        break;
    case ResultadoEliminacion::EliminadoSinCompactar:
        MostrarAdvertencia(
            QStringLiteral("Los registros de almacén se eliminaron, pero la Base de Datos del Sistema "
                           "QUMA no se pudo compactar."));
        break;
    case ResultadoEliminacion::NoEliminado:
        MostrarAdvertencia(
            QStringLiteral("No se eliminaron los registros de almacén: la información del Sistema "
                           "QUMA no cambió."));
        break;
    }
}

bool FrmAdmRegAdm::GuardarBackUpAntesEliminar()
{
    PedidoRespaldo pedido(ClaseRespaldo::AntesEliminarAlmacen);
    // The busy state starts when GuardarRespaldo invokes alEmpezar, not when this method begins.
    // The optional lets it end before the messages, and reset does nothing if it never started.
    // The callback refers to this local variable, so it must not be used after the method returns.
    std::optional<VentanaOcupada> ocupada;
    pedido.alEmpezar = [this, &ocupada] { ocupada.emplace(this); };
    const ResultadoRespaldo resultado = GuardarRespaldo(pedido);
    ocupada.reset();
    // respaldoGuardado_ remembers earlier attempts. After a Guardado, a NoReemplazado still
    // returns true; with a Cancelado in between, which clears the flag, it returns false. A
    // Fallido stops this attempt but leaves the flag as it was.
    switch (resultado) {
    case ResultadoRespaldo::Guardado:
        respaldoGuardado_ = true;
        MostrarInformacion(
            QStringLiteral("El Back Up antes de eliminar registros de almacén se guardó correctamente."));
        SenalarTipo();
        return true;
    case ResultadoRespaldo::Cancelado: respaldoGuardado_ = false; return false;
    case ResultadoRespaldo::NoReemplazado:
        // Sin copia nueva vale el Back Up que ya se guardó desde esta ventana, si lo hay.
        return respaldoGuardado_;
    case ResultadoRespaldo::Fallido:
        // Ya avisó: sin un Back Up comprobado de ahora no se borra nada.
        return false;
    }
    return false;
}

// The Validar helpers return true when they reject, so each true here ends in false. In the
// combined conditions the empty test goes first and the signs are examined just when there is
// text.
bool FrmAdmRegAdm::Comprobar()
{
    if (ValidarComboVacio(cboDep_, QStringLiteral("Seleccionar el servicio departamental de salud (SEDES).")))
        return false;
    if (ValidarTextoVacio(txtCoo_, QStringLiteral("Resgistrar la coordinación de red (CR).")) ||
        ValidarSignosTexto(txtCoo_))
        return false;
    if (ValidarTextoVacio(txtMun_, QStringLiteral("Registrar el municipio (MUN).")) || ValidarSignosTexto(txtMun_))
        return false;
    if (ValidarComboVacio(cboCla_, QStringLiteral("Seleccionar el tipo de institución de salud."))) return false;
    if (ValidarTextoVacio(txtIns_, QStringLiteral("Registrar el nombre de la institución de salud.")) ||
        ValidarSignosTexto(txtIns_))
        return false;
    if (ValidarTextoVacio(txtDir_, QStringLiteral("Registrar la dirección de la institución de salud.")) ||
        ValidarSignosTexto(txtDir_))
        return false;
    if (ValidarTextoVacio(txtTel_, QStringLiteral("Registrar el número de teléfono o celular de la institución de "
                                                  "salud, si no lo tuviera registrar el número de cualquier otro "
                                                  "teléfono o celular que sirva como referencia.")))
        return false;
    if (ValidarNivel(txtMax_, "Registrar el nivel máximo.", "El nivel máximo es incorrecto.")) return false;
    if (ValidarNivel(txtMin_, "Registrar el nivel mínimo.", "El nivel mínimo es incorrecto.")) return false;
    // Compares the levels once both have passed ValidarNivel, so neither is empty or malformed at
    // this point. The minimum is the one marked red.
    if (!NivelMaximoMayor(txtMax_->text(), txtMin_->text())) {
        RechazarRojo(txtMin_, QStringLiteral("El nivel mínimo no puede ser mayor al nivel máximo."));
        return false;
    }
    if (ValidarDatoComputadora(txtCpu_, "Registrar la velocidad del CPU de su computadora.") ||
        ValidarDatoComputadora(txtRam_, "Registrar la capacidad de la menoria RAM de su computadora.") ||
        ValidarDatoComputadora(txtWin_, "Registrar el sistema operativo de su computadora."))
        return false;
    if (ValidarComboVacio(cboTip_, QStringLiteral("Seleccionar el tipo de manejo de la información."))) return false;
    if (ValidarTextoVacio(txtCod_, QStringLiteral("Registrar el código de punto de información (PI)."))) return false;
    // Un código que la estructura de redes no conoce sólo se advierte: puede ser más nuevo
    // que la última actualización de redes.
    if (!CodigoRegistradoRedes(nivel_, txtCod_->text()))
        RechazarRojo(txtCod_,
                     QStringLiteral("EL código PI (") + txtCod_->text() +
                         QStringLiteral(") no se encuentra registrado en la estructura de redes de salud del SNIS-VE."
                                        "\n\nNOTA:\nSi está seguro que el código registrado es correcto, ignore el "
                                        "mensaje de advertencia.\n Este registro no impedirá el correcto "
                                        "funcionamiento del sistema.\nEste mensaje se mostrará hasta que se obtenga "
                                        "la última actualización de Redes de Salud."));
    // The chain stops at the first rejection, so the user sees one message at a time. The negation
    // turns no rejection into true.
    return !(
        ValidarTextoVacio(txtNom_,
                          QStringLiteral("Registrar el o los nombres del responsable de la institución de salud.")) ||
        ValidarTextoVacio(txtApe_, QStringLiteral(
                                       "Registrar el apellido paterno del responsable de la institución de salud.")) ||
        ValidarTextoVacio(txtApm_, QStringLiteral(
                                       "Registrar el apellido materno del responsable de la institución de salud.")) ||
        ValidarTextoVacio(txtIde_, QStringLiteral("Registrar el número de documento de identidad.")) ||
        ValidarComboVacio(cboExp_, QStringLiteral("Seleccionar donde fue expedido el documento de identidad.")) ||
        ValidarComboVacio(cboPro_, QStringLiteral("Seleccionar la profesión.")) ||
        ValidarComboVacio(cboCar_, QStringLiteral("Seleccionar el cargo.")) ||
        ValidarTextoVacio(txtCel_, QStringLiteral("Registrar el número de teléfono o celular del responsable de la "
                                                  "institución de salud.")) ||
        ValidarTextoVacio(txtCor_, QStringLiteral("Registrar la dirección de correo electrónico del responsable de "
                                                  "la institución de salud.")));
}

void FrmAdmRegAdm::on_CmdAceptar_clicked()
{
    EjecutarOperacion([this] {
        // Removes the red left by an earlier attempt; otherwise a field already corrected would
        // still look wrong.
        for (QWidget* campo : campos_) FijarColorFondo(campo, kColorBlanco);
        // Trimming comes before the checks so that a box with nothing but spaces counts as empty,
        // and so that what is saved has no outer blanks. The levels, the code, the identity
        // document and the email are not trimmed.
        for (QLineEdit* caja : {txtCoo_, txtMun_, txtIns_, txtDir_, txtTel_, txtCpu_, txtRam_, txtWin_, txtNom_,
                                txtApe_, txtApm_, txtCel_})
            caja->setText(caja->text().trimmed());
        if (!Comprobar()) return;
        if (!Preguntar(QStringLiteral("¿Desea guardar el registro de datos administrativos?"), QStringLiteral("Que")))
            return;
        Guardar();
    });
}

// Expects fields already trimmed and accepted by Comprobar, because it copies them without
// checking again. After saving it returns the window to the locked state, with the data still
// visible.
void FrmAdmRegAdm::Guardar()
{
    DatosAdministrativos datos;
    datos.nivel = nivel_;
    datos.codigo = txtCod_->text();
    // The type is stored by its position in the combo, the department by the data of its item and
    // the class by its visible text; each has to match the way LlenarGuardado selects it again.
    datos.tipo = cboTip_->currentIndex();
    datos.departamento = DatoTexto(cboDep_);
    datos.red = txtCoo_->text();
    datos.municipio = txtMun_->text();
    datos.clase = cboCla_->currentText();
    datos.institucion = txtIns_->text();
    datos.direccion = txtDir_->text();
    datos.telefono = txtTel_->text();
    datos.maximo = txtMax_->text();
    datos.minimo = txtMin_->text();
    datos.cpu = txtCpu_->text();
    datos.ram = txtRam_->text();
    datos.sistema = txtWin_->text();
    // Filled by position, so the order must follow the members of the responsable structure. Two
    // texts swapped here would compile without complaint.
    datos.responsable = {txtNom_->text(),    txtApe_->text(),    txtApm_->text(), txtIde_->text(), DatoTexto(cboExp_),
                         DatoCombo(cboPro_), DatoCombo(cboCar_), txtCel_->text(), txtCor_->text()};
    {
        // The busy state covers just the opening and the save. If either throws, the steps after
        // the block are skipped and the window stays in editing with what the user typed.
        const VentanaOcupada ocupada(this);
        AbrirBaseDatos();
        GuardarDatosAdministrativos(datos);
    }
    FijarCampos(false, kColorCeleste);
    GrillaGuardada(vfxSim_);
    FijarColorFondo(cmdAceptar_, kColorCaraBoton);
    cmdAceptar_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
    // From here on Cancelar closes the window instead of discarding an edit, which is why it is
    // then highlighted and given the focus.
    bloqueado_ = true;
    MostrarInformacion(QStringLiteral("ACGuardar"));
    FijarColorFondo(cmdCancelar_, kColorAmarillo);
    cmdCancelar_->setFocus();
}

// Has two uses according to bloqueado_: the first press during an edit discards it and locks the
// window, and a press while locked closes it.
void FrmAdmRegAdm::on_CmdCancelar_clicked()
{
    if (!bloqueado_) {
        // Set before Limpiar because emptying txtCod_ emits textChanged, and its handler would
        // query the database in the middle of the cancellation.
        bloqueado_ = true;
        Limpiar();
        FijarCampos(false, kColorSombraBoton);
        GrillaBloqueada(vfxSim_);
        cmdAceptar_->setEnabled(false);
        cmdNuevo_->setEnabled(true);
        return;
    }
    EjecutarOperacion([this] {
        // The menu profile is applied first and closing comes last, so nothing uses the window
        // after CerrarVentana.
        AplicarPerfilMenu();
        CerrarVentana(this);
    });
}

void FrmAdmRegAdm::mousePressEvent(QMouseEvent* evento)
{
    // Buttons other than the right one keep the normal QWidget handling. The menu opens at the
    // global position of the pointer, not at coordinates relative to the window.
    if (evento->button() != Qt::RightButton) return QWidget::mousePressEvent(evento);
    MostrarMenuEmergente(QStringLiteral("MnuDer"), this, evento->globalPosition().toPoint());
}
