/*
 * Edits one existing record of the class named by the window's code: the current user's account,
 * an information point, or a representative, programme, supplier, receiver, supply or lot. "Nuevo"
 * gets the record through a picker or directly, and a loader spreads it over the grid as one row
 * per field. EditarRegistro takes a row into the editor its component calls for, and "Agregar"
 * checks the value and writes it back to the grid. The database is written when "Aceptar" passes
 * the whole-record checks and calls Guardar. Two pieces of state steer this: the yellow selection
 * colour marks a row being edited, and estadoInicial_ decides whether "Cancelar" resets the window
 * or closes it.
 */
#include "admin/widgets/FrmAdmMod.h"

#include "admin/widgets/FrmOtrLisLot.h"
#include "contacts/widgets/FrmOtrLisPro.h"
#include "contacts/widgets/FrmOtrLisRec.h"
#include "contacts/widgets/FrmOtrLisRep.h"
#include "lists/widgets/FrmOtrLisPun.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "platform/widgets/SelectorFecha.h"
#include "selection/widgets/FrmOtrLisSel.h"
#include "setup/Puntos.h"
#include "setup/Usuarios.h"
#include "shared/Claves.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Errores.h"
#include "shared/FiltrosTeclado.h"
#include "shared/Mensajes.h"
#include "shared/NivelesExistencia.h"
#include "shared/Programa.h"
#include "shared/Saldos.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/CombosReferencia.h"
#include "shared/widgets/ComprobacionesFecha.h"
#include "shared/widgets/ControlesNombrados.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/Teclas.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/CajaClave.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/PerfilesMenu.h"
#include "shell/Ventanas.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// These codes are compared with codigo_ throughout to choose the picker, the checks and the save
// routine, and codigo_ itself is handed to the record load and save functions. A new class
// therefore needs its code here, in the title table, in the registration and in ElegirRegistro.
constexpr const char* kModUsuarios = "AdmModUsu";
constexpr const char* kModPuntos = "AdmModPun";
constexpr const char* kModRepresentantes = "AdmModRep";
constexpr const char* kModProgramas = "AdmModPrg";
constexpr const char* kModProveedores = "AdmModPro";
constexpr const char* kModReceptores = "AdmModRec";
constexpr const char* kModSuministros = "AdmModSum";
constexpr const char* kModLotes = "AdmModLot";

// Los códigos que abren esta ventana, con su título y su imagen.
struct ClaseModificacion {
    const char* codigo;
    // Decoded with fromUtf8 because the titles carry accented letters; the code and the image path
    // are plain ASCII and are read as Latin-1.
    const char* titulo;
    const char* imagen;
};
// A code missing from this table would open the window with no title text of its own and an empty
// image path, since CrearControles fills both only on a match.
const ClaseModificacion kClasesModificacion[] = {
    {kModUsuarios, "Administración > Modificaciones > Usuario", "\\Imagenes\\AdmModUsu.jpg"},
    {kModPuntos, "Administración > Modificaciones > Puntos de Información (PI)", "\\Imagenes\\AdmModPun.jpg"},
    {kModRepresentantes, "Administración > Modificaciones > Representantes", "\\Imagenes\\AdmModRep.jpg"},
    {kModProgramas, "Administración > Modificaciones > Programas de Salud", "\\Imagenes\\AdmModPrg.jpg"},
    {kModProveedores, "Administración > Modificaciones > Proveedores", "\\Imagenes\\AdmModPro.jpg"},
    {kModReceptores, "Administración > Modificaciones > Receptores", "\\Imagenes\\AdmModRec.jpg"},
    {kModSuministros, "Administración > Modificaciones > Suministros", "\\Imagenes\\AdmModSum.jpg"},
    {kModLotes, "Administración > Modificaciones > Lotes", "\\Imagenes\\AdmModLot.jpg"},
};

// A static object, so the codes are registered during program start-up, before any window is asked
// for. The factory passes the code on because one class serves all eight.
const RegistroVentana registroFrmAdmMod({kModUsuarios, kModPuntos, kModRepresentantes, kModProgramas, kModProveedores,
                                         kModReceptores, kModSuministros, kModLotes},
                                        [](const QString& codigo) { return new FrmAdmMod(codigo); });

// The order must match the rows built in MostrarFilas and read in LeerFilas. The closing
// kColumnasMod is the column count, 6, not a column.
enum ColumnaModificacion { kColRotulo, kColNroTxt, kColValor, kColComponente, kColPalabra, kColMod, kColumnasMod };

// El filtro de teclas de las filas de texto, por su palabra.
struct FiltroModificacion {
    // Matched against the text in the row's kColPalabra cell; a word found in no entry leaves the
    // box without a filter.
    const char* palabra;
    // Limit in characters for typing. PrepararCajaTexto replaces it for the account name and
    // password rows, and raises it when the stored value is already longer.
    int largo;
    Conversion conversion;
    FiltroTecla filtro;
};
const FiltroModificacion kFiltrosModificacion[] = {
    {"RegistrarTexto", 45, Conversion::Mayusculas, FiltrarTeclaLetras},
    {"RegistrarNumeros", 15, Conversion::Mayusculas, FiltrarTeclaDigitos},
    {"RegistrarTextoSignos", 200, Conversion::Mayusculas, FiltrarTeclaTexto},
    {"RegistrarTextoNumeros", 50, Conversion::Mayusculas, FiltrarTeclaLetrasDigitos},
    // El nombre de usuario: sólo lo que la caja de ingreso deja escribir.
    {"RegistrarUsuario", kLargoIngreso, Conversion::Mayusculas, kFiltroIngreso},
    {"RegistrarCorreo", 50, Conversion::Minusculas, FiltrarTeclaUsuario},
    {"RegistrarCosto", 10, Conversion::Ninguna, FiltrarTeclaDecimal},
    {"RegistrarLote", 20, Conversion::Ninguna, FiltrarTeclaCodigo},
};
// Las contraseñas y el nombre de usuario: a lo sumo lo que la caja de ingreso deja escribir.
constexpr int kLargoCuenta = kLargoIngreso;

// Las listas que se llenan desde las tablas, por su palabra.
struct ListaTablaModificacion {
    // Also compared with the row's kColPalabra cell, this time by CargarComboRegistro.
    const char* palabra;
    void (*llenar)(QComboBox*, bool);
};
const ListaTablaModificacion kListasTablaModificacion[] = {
    {"CargarComboExpedicion", CargarComboExpedido},
    {"CargarComboProfesiones", CargarComboProfesiones},
    {"CargarComboCargos", CargarComboCargos},
};
// Kept out of the table above because its items come from RutasVentanasOfrecidas, and because
// EscribirFila must turn the chosen path back into a window code.
constexpr const char* kListaVentanas = "CargarComboVentana";

const QString kMensajeFilaVacia = QStringLiteral("Registrar la modificación correspontiente.");
const QString kMensajeListaVacia = QStringLiteral("Seleccionar la modificación correspontiente.");
const QString kMensajeCodigoTomado = QStringLiteral("Este código ya fue registrado.");

QString MensajeNombreTomado(const QString& nombre)
{
    return QStringLiteral("EL nombre de usuario (%1) ya fue registrado.").arg(nombre);
}

QString MensajeNombreNoValido(const QString& nombre)
{
    return QStringLiteral("El nombre de usuario (%1) no es válido: sólo puede llevar letras y números, sin espacios.")
        .arg(nombre);
}

// Shared by the check made before saving and by the refusal that the save itself can return, so
// both give the user the same explanation.
const QString kMensajeSaldoPrograma = QStringLiteral(
    "No puede inactivar un programa de salud mientras tenga saldos a favor o en contra.\nRegularice "
    "estos saldos para poder inactivar el programa.");

// Sólo para este código: la ventana se inscribe con el suyo en el receptor de su selector.
QStringList CodigoSi(const QString& codigo, const char* clase)
{
    // An empty list leaves that receiver without a code, so of the six registrations made in the
    // constructor at most one carries the window's own code; for users and programmes none does.
    return codigo == QLatin1String(clase) ? QStringList{codigo} : QStringList{};
}

// Relies on the three password rows being consecutive, with the current password first and the
// confirmation last. A row inserted between them would be treated as a password.
bool EsFilaClave(int fila) { return fila >= kFilaUsuClaveActual && fila <= kFilaUsuClaveConfirmacion; }

}  // namespace

// The controls must exist before their events are connected and before connectSlotsByName looks
// them up. The window starts locked: with no record loaded, "Nuevo" and "Cancelar" are the buttons
// left enabled.
FrmAdmMod::FrmAdmMod(const QString& codigo)
    : codigo_(codigo),
      inscripcionPunto_(CodigoSi(codigo, kModPuntos), this),
      inscripcionRepresentante_(CodigoSi(codigo, kModRepresentantes), this),
      inscripcionProveedor_(CodigoSi(codigo, kModProveedores), this),
      inscripcionReceptor_(CodigoSi(codigo, kModReceptores), this),
      inscripcionSuministro_(CodigoSi(codigo, kModSuministros), this),
      inscripcionLote_(CodigoSi(codigo, kModLotes), this)
{
    CrearControles();
    ConectarEventos();
    // Binds the on_CmdXxx_clicked slots by object name, so renaming a button in CrearControles
    // without its slot silently disconnects it.
    QMetaObject::connectSlotsByName(this);
    ColorearEditor(kColorSombraBoton);
    GrillaBloqueadaSimple(vfxMod_);
    HabilitarEditor(false);
    cmdAgregar_->setEnabled(false);
    cmdAceptar_->setEnabled(false);
    estadoInicial_ = true;
}

bool FrmAdmMod::EsUsuario() const { return codigo_ == QLatin1String(kModUsuarios); }

bool FrmAdmMod::EsClase(const char* codigo) const { return codigo_ == QLatin1String(codigo); }

void FrmAdmMod::CrearControles()
{
    setObjectName(QStringLiteral("FrmAdmMod"));
    QString imagen;
    for (const ClaseModificacion& clase : kClasesModificacion) {
        if (codigo_ != QLatin1String(clase.codigo)) continue;
        setWindowTitle(QString::fromUtf8(clase.titulo));
        imagen = RutaPrograma(QString::fromLatin1(clase.imagen));
    }
    picTit_ = new QLabel(this);
    picTit_->setObjectName(QStringLiteral("PicTit"));
    MostrarTituloVentana(picTit_, this, imagen);

    txtReg_ = CrearCaja("TxtReg");
    cboReg_ = CrearCombo("CboReg");
    dtpReg_ = CrearControl<SelectorFecha>("DtpReg");
    auto* editor = new QWidget;
    // The three editors share one place and one shows at a time. The current widget is also how
    // on_CmdAgregar_clicked and EscribirFila know which kind of value is being edited.
    editores_ = new QStackedLayout(editor);
    for (QWidget* control :
         {static_cast<QWidget*>(txtReg_), static_cast<QWidget*>(cboReg_), static_cast<QWidget*>(dtpReg_)})
        editores_->addWidget(control);
    cmdAgregar_ = CrearBoton("CmdAgregar", QString());
    cmdAgregar_->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    // The button has an icon and no text, so screen readers need this name.
    cmdAgregar_->setAccessibleName(QStringLiteral("Agregar"));

    vfxMod_ = CrearControl<Grilla>("VfxMod");
    vfxMod_->FijarExportable(true);
    vfxMod_->setContextMenuPolicy(Qt::CustomContextMenu);
    vfxMod_->setMouseTracking(true);

    cmdAceptar_ = CrearBoton("CmdAceptar", QStringLiteral("&Aceptar"));
    cmdNuevo_ = CrearBoton("CmdNuevo", QStringLiteral("&Nuevo"));
    cmdCancelar_ = CrearBoton("CmdCancelar", QStringLiteral("&Cancelar"));

    auto* linea = new QHBoxLayout;
    // The same 3150 that IniciarGrillaModificacion gives the label column, so the editor lines up
    // with the value column below it.
    linea->addSpacing(vfxMod_->PixelesAncho(3150));
    linea->addWidget(editor, 1);
    linea->addWidget(cmdAgregar_);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    for (QPushButton* boton : {cmdAceptar_, cmdNuevo_, cmdCancelar_}) botones->addWidget(boton);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(picTit_);
    disposicion->addLayout(linea);
    disposicion->addWidget(vfxMod_, 1);
    disposicion->addLayout(botones);

    QWidget* orden[] = {txtReg_, cboReg_, dtpReg_, cmdAgregar_, vfxMod_, cmdAceptar_, cmdNuevo_, cmdCancelar_};
    // Chains each control to the one before it: eight controls make seven calls. Reordering the
    // array reorders the Tab key.
    for (size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);
}

void FrmAdmMod::ConectarEventos()
{
    PrepararCampos(this);
    // La caja muestra "?" sólo mientras edita una contraseña (EditarRegistro).
    PrepararCajaClave(txtReg_);
    for (QWidget* editor : {static_cast<QWidget*>(txtReg_), static_cast<QWidget*>(cboReg_)})
        connect(Comportamiento(editor), &ComportamientoCampo::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) {
            // Enter only moves the focus to the add button; the value reaches the grid when that
            // button is pressed.
            if (EsEnter(tecla)) cmdAgregar_->setFocus();
            if (tecla == Qt::Key_Escape) CancelarEdicion();
        });
    connect(Comportamiento(cmdAgregar_), &ComportamientoCampo::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_Escape) CancelarEdicion();
    });
    // The date picker gets its Enter and Escape handling from eventFilter instead of the keyDown
    // signal used for the other two editors.
    dtpReg_->installEventFilter(this);

    ToolTipBoton(cmdAgregar_, QStringLiteral("AG1"));
    ToolTipBoton(cmdAceptar_, QStringLiteral("AC2"));
    ToolTipBoton(cmdNuevo_, QStringLiteral("NU2"));
    ToolTipBoton(cmdCancelar_, QStringLiteral("CA1"));

    connect(vfxMod_, &Grilla::cellDoubleClicked, this, [this] { EditarRegistro(); });
    connect(vfxMod_, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) {
        // The light grey test lets Enter start an edit only on a normally highlighted row; a row
        // already taken is yellow and is left alone.
        if (EsEnter(tecla) && vfxMod_->ColorSeleccion() == kColorGrisClaro) EditarRegistro();
    });
    connect(vfxMod_, &Grilla::focusIn, this, [this] {
        // Going back to the grid in the middle of an edit abandons that edit. Code that returns
        // the focus here after a successful change must release the row first.
        if (FilaTomada()) CancelarEdicion();
        ResaltarFila(vfxMod_);
    });
    connect(vfxMod_, &Grilla::mouseMoved, this, [this](int fila, int columna) {
        // Shows the full cell text, useful when it is wider than the column. Row 0 is the heading,
        // and outside the data rows the tooltip is emptied so that an old one does not linger.
        vfxMod_->setToolTip(fila >= 1 && columna >= 0 ? vfxMod_->Texto(fila, columna) : QString());
    });
    connect(vfxMod_, &QWidget::customContextMenuRequested, this, &FrmAdmMod::MenuDeGrilla);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& posicion) { MostrarMenuDerecho(this, mapToGlobal(posicion)); });
}

// Gives the date picker the same keys as the other editors. Returning true consumes the key so
// that the picker does not act on it as well; everything else goes on to QWidget.
bool FrmAdmMod::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == dtpReg_ && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (EsEnter(tecla)) {
            cmdAgregar_->setFocus();
            return true;
        }
        if (tecla == Qt::Key_Escape) {
            CancelarEdicion();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------- grilla y editor

void FrmAdmMod::IniciarGrillaModificacion()
{
    IniciarGrilla(vfxMod_, kColumnasMod,
                  {QStringLiteral("Lista de Registros "), QStringLiteral("NroTxt"), QStringLiteral("Registro"),
                   QStringLiteral("Compenente"), QStringLiteral("Combo"), QStringLiteral("Mod")});
    // Columns with width 0 stay hidden but still hold data: the code behind the value, the
    // component, the word that picks the filter or list, and the editable flag.
    AnchoColumnas(vfxMod_, kColumnasMod, {3150, 0, 11600, 0, 0, 0});
    vfxMod_->FijarAlineacionColumna(kColRotulo, Qt::AlignRight | Qt::AlignVCenter);
    vfxMod_->FijarAlineacionColumna(kColValor, Qt::AlignLeft | Qt::AlignVCenter);
}

void FrmAdmMod::MostrarFilas(const FilasModificacion& filas)
{
    std::vector<QStringList> textos;
    // The component and the editable flag are stored as text, since the grid is the one place
    // where the rows are kept between loading and saving; LeerFilas turns them back.
    for (const FilaModificacion& fila : filas)
        textos.push_back({fila.rotulo, fila.nroTxt, fila.valor, TextoComponente(fila.componente), fila.palabra,
                          fila.editable ? QStringLiteral("1") : QStringLiteral("0")});
    vfxMod_->AgregarFilas(std::move(textos));
}

FilasModificacion FrmAdmMod::LeerFilas() const
{
    FilasModificacion filas;
    // Starts at 1 to skip the heading, so a grid with Filas() equal to 4 gives three rows. Their
    // order is kept, which matters because the checks find fields by fixed row number.
    for (int fila = 1; fila < vfxMod_->Filas(); ++fila)
        filas.push_back({vfxMod_->Texto(fila, kColRotulo), vfxMod_->Texto(fila, kColNroTxt),
                         vfxMod_->Texto(fila, kColValor), LeerComponente(vfxMod_->Texto(fila, kColComponente)),
                         vfxMod_->Texto(fila, kColPalabra), vfxMod_->Texto(fila, kColMod).toInt() == 1});
    return filas;
}

void FrmAdmMod::LimpiarEditor()
{
    txtReg_->clear();
    cboReg_->clear();
    dtpReg_->Vaciar();
}

// Colours the text box and the combo; the date picker is not touched.
void FrmAdmMod::ColorearEditor(quint32 color)
{
    FijarColorFondo(txtReg_, color);
    FijarColorFondo(cboReg_, color);
}

void FrmAdmMod::HabilitarEditor(bool habilitado)
{
    for (QWidget* editor :
         {static_cast<QWidget*>(txtReg_), static_cast<QWidget*>(cboReg_), static_cast<QWidget*>(dtpReg_)})
        editor->setEnabled(habilitado);
}

// There is no separate flag for an edit in progress: the yellow set by ResaltarFilaAmarillo is the
// state. Using that colour for another kind of selection in this grid would block "Aceptar" and
// make the focus cancel edits.
bool FrmAdmMod::FilaTomada() const { return vfxMod_->ColorSeleccion() == kColorAmarillo; }

void FrmAdmMod::EditarRegistro()
{
    if (vfxMod_->Filas() < 2) return;
    const int fila = vfxMod_->Fila();
    // Leaves read-only rows and the heading alone; a cell that does not hold the number 1 counts
    // as not editable.
    if (fila < 1 || vfxMod_->Texto(fila, kColMod).toInt() != 1) return;
    // The focus is about to leave for the editor, and the row being changed must stay visible
    // meanwhile.
    vfxMod_->FijarModoResaltado(Grilla::Resaltado::Siempre);
    const QString palabra = vfxMod_->Texto(fila, kColPalabra);
    switch (LeerComponente(vfxMod_->Texto(fila, kColComponente))) {
    case Componente::Texto:
        PrepararCajaTexto(palabra, fila);
        editores_->setCurrentWidget(txtReg_);
        break;
    case Componente::Combo:
        // The list has to be filled before the row's current text can be selected in it.
        CargarComboRegistro(palabra);
        SeleccionarComboTexto(cboReg_, vfxMod_->Texto(fila, kColValor));
        editores_->setCurrentWidget(cboReg_);
        break;
    case Componente::Fecha:
        // El editor parte de la fecha que la fila tiene (vacía si no tiene ninguna).
        dtpReg_->FijarTexto(vfxMod_->Texto(fila, kColValor));
        editores_->setCurrentWidget(dtpReg_);
        break;
    case Componente::Ninguno: return;
    }
    ColorearEditor(kColorBlanco);
    ResaltarFilaAmarillo(vfxMod_);
    HabilitarEditor(true);
    cmdAgregar_->setEnabled(true);
    // Comes last because a disabled widget cannot take the focus, and HabilitarEditor has only
    // just enabled it.
    editores_->currentWidget()->setFocus();
}

void FrmAdmMod::PrepararCajaTexto(const QString& palabra, int fila)
{
    // The row number alone is not enough: in the other classes the same numbers belong to ordinary
    // fields.
    const bool clave = EsUsuario() && EsFilaClave(fila);
    txtReg_->setEchoMode(clave ? QLineEdit::Password : QLineEdit::Normal);
    txtReg_->setContextMenuPolicy(clave ? Qt::NoContextMenu : Qt::DefaultContextMenu);
    // QLineEdit's own default limit, kept when the word has no entry in the filter table.
    int largo = 32767;
    // The box is reused for every text row, so the filter of the previous row is removed before
    // looking for a new one.
    FiltrarCampo(txtReg_, nullptr);
    for (const FiltroModificacion& filtro : kFiltrosModificacion) {
        if (palabra != QLatin1String(filtro.palabra)) continue;
        FiltrarCampo(txtReg_, filtro.filtro, filtro.conversion);
        largo = filtro.largo;
    }
    if (EsUsuario() && (clave || fila == kFilaUsuNombre)) largo = kLargoCuenta;
    // Una contraseña nunca pasa por la caja: se escribe de nuevo.
    const QString valor = clave ? QString() : vfxMod_->Texto(fila, kColValor);
    // El límite es para lo que se teclea: el valor guardado no se corta.
    txtReg_->setMaxLength(std::max(largo, int(valor.size())));
    // Must follow setMaxLength, because QLineEdit cuts the text it is given to the limit in force.
    // With a limit of 45, a stored value of 60 characters raises it to 60 and shows whole, while
    // one of 30 leaves it at 45.
    txtReg_->setText(valor);
}

void FrmAdmMod::CargarComboRegistro(const QString& palabra)
{
    cboReg_->clear();
    // The word is tried against three sources in turn: the table lists, the window paths and the
    // fixed lists. If none knows it the combo stays empty, and "Agregar" then has no choice to
    // accept.
    for (const ListaTablaModificacion& lista : kListasTablaModificacion)
        if (palabra == QLatin1String(lista.palabra)) lista.llenar(cboReg_, true);
    if (palabra == QLatin1String(kListaVentanas))
        for (const QString& ruta : RutasVentanasOfrecidas()) AgregarItemCombo(cboReg_, ruta, 0);
    // The optional is empty when the word names no fixed list, which is the normal case for words
    // already served above.
    if (const std::optional<QStringList> fija = ListaFijaModificacion(palabra, NivelConsolidacion))
        CargarComboLista(cboReg_, int(fija->size()), *fija, -1);
}

// Undoes what EditarRegistro set up, without writing anything. It empties the editors, so a value
// that is to be kept must be copied to the grid beforehand.
void FrmAdmMod::SoltarFila()
{
    vfxMod_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    LimpiarEditor();
    ColorearEditor(kColorSombraBoton);
    GrillaHabilitadaSimple(vfxMod_);
    HabilitarEditor(false);
    cmdAgregar_->setEnabled(false);
}

void FrmAdmMod::CancelarEdicion()
{
    // With just the heading there is no row to release, so Escape does nothing.
    if (vfxMod_->Filas() < 2) return;
    // The row is released before the grid gets the focus; otherwise the focusIn handler would
    // still find it taken and cancel a second time.
    SoltarFila();
    vfxMod_->setFocus();
}

void FrmAdmMod::MenuDeGrilla(const QPoint& posicion)
{
    // MenuGrilla is shared with other grids, so entries left by the last one are wiped first.
    MenuGrilla.fill(QString());
    // The heading is not counted: 12 grid rows are shown as 11. The max keeps an empty grid from
    // showing -1. The column count leaves out one column in the same way.
    MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(std::max(vfxMod_->Filas() - 1, 0));
    MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(std::max(vfxMod_->Columnas() - 1, 0));
    // Scrolling widgets report this position relative to their viewport, so the viewport does the
    // conversion.
    MostrarMenuGrilla(vfxMod_->viewport()->mapToGlobal(posicion));
}

// ---------------------------------------------------------------- cargadores

void FrmAdmMod::CargarUsuarios()
{
    VaciarGrilla(vfxMod_, true);
    LimpiarEditor();
    IniciarGrillaModificacion();
    // No picker here: the account edited is the one in UsuarioActual.
    idRegistro_ = UsuarioActual;
    AbrirBaseDatos();
    const std::optional<CuentaCargada> cuenta = CargarCuenta(idRegistro_, ObtenerRutaVentana);
    // Leaves the grid with its heading alone, which on_CmdNuevo_clicked reads as nothing loaded.
    if (!cuenta) return;
    // This id and the name below are not taken from the grid again: Guardar sends them back as
    // they were loaded, next to the edited rows.
    idDispensador_ = cuenta->persona;
    usuarioCargado_ = cuenta->usuario;
    MostrarFilas(cuenta->filas);
}

void FrmAdmMod::CargarPunto(int id)
{
    VaciarGrilla(vfxMod_, true);
    LimpiarEditor();
    IniciarGrillaModificacion();
    idRegistro_ = id;
    AbrirBaseDatos();
    const std::optional<PuntoCargado> punto = CargarPuntoModificacion(id);
    if (!punto) return;
    // Kept as loaded so that ComprobarFilaPunto can tell an unchanged code from a new one, and so
    // that the save receives the old code too.
    codigoAnterior_ = punto->codigo;
    MostrarFilas(punto->filas);
}

// This loader and the next four drop the result of CargarRegistro. A record that cannot be loaded
// shows as an empty grid, which on_CmdNuevo_clicked detects.
void FrmAdmMod::CargarRepresentante(int id) { CargarRegistro(id); }

void FrmAdmMod::CargarProveedor(int id) { CargarRegistro(id); }

void FrmAdmMod::CargarReceptor(int id) { CargarRegistro(id); }

void FrmAdmMod::CargarSuministro(qint64 id) { CargarRegistro(id); }

void FrmAdmMod::CargarLote(int id) { CargarRegistro(id); }

void FrmAdmMod::CargarPrograma(int id)
{
    if (!CargarRegistro(id))
        MostrarAdvertencia(QStringLiteral("No se puede modificar los registros de este programa de salud."));
}

// The loader for the classes other than users and points. It clears the grid before reading, so a
// false result leaves no rows of the previous record behind.
bool FrmAdmMod::CargarRegistro(qint64 id)
{
    VaciarGrilla(vfxMod_, true);
    LimpiarEditor();
    IniciarGrillaModificacion();
    idRegistro_ = id;
    AbrirBaseDatos();
    const std::optional<FilasModificacion> filas = CargarRegistroModificacion(codigo_, id);
    if (filas) MostrarFilas(*filas);
    return filas.has_value();
}

// ---------------------------------------------------------------- botones

void FrmAdmMod::ElegirRegistro()
{
    // Users and programmes are loaded directly from here. The others open a picker, and the chosen
    // record comes back through the Cargar method of the matching receiver.
    if (EsUsuario()) CargarUsuarios();
    else if (EsClase(kModPuntos)) FrmOtrLisPun::Elegir(codigo_);
    else if (EsClase(kModRepresentantes)) FrmOtrLisRep::Elegir();
    else if (EsClase(kModProveedores)) FrmOtrLisPro::Elegir();
    else if (EsClase(kModReceptores)) FrmOtrLisRec::Elegir();
    else if (EsClase(kModSuministros)) FrmOtrLisSel::Elegir();
    else if (EsClase(kModLotes)) FrmOtrLisLot::Elegir();
    else if (EsClase(kModProgramas) && ElegirPrograma(cmdNuevo_)) CargarPrograma(ProgramaSeleccionado);
}

void FrmAdmMod::on_CmdNuevo_clicked()
{
    EjecutarOperacion([this] {
        ColorearEditor(kColorSombraBoton);
        VaciarGrilla(vfxMod_, false);
        vfxMod_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
        ElegirRegistro();
        // Fewer than two rows means that nothing was chosen or loaded. "Nuevo" is marked yellow
        // and keeps the focus, and the window stays in its previous state.
        if (vfxMod_->Filas() < 2) {
            FijarColorFondo(cmdNuevo_, kColorAmarillo);
            cmdNuevo_->setFocus();
            return;
        }
        ColorearEditor(kColorSombraBoton);
        GrillaHabilitadaSimple(vfxMod_);
        // From here "Cancelar" discards the edit instead of closing the window.
        estadoInicial_ = false;
        vfxMod_->setEnabled(true);
        // Stays off until the record is saved or cancelled, so another one cannot replace it
        // halfway.
        cmdNuevo_->setEnabled(false);
        vfxMod_->setFocus();
    });
}

// Moves the edited value into the grid, not into the database. Every early return leaves the row
// taken and the editor filled, so the user can correct the value and try again.
void FrmAdmMod::on_CmdAgregar_clicked()
{
    EjecutarOperacion([this] {
        ColorearEditor(kColorBlanco);
        FijarColorFondo(cmdAgregar_, kColorCaraBoton);
        FijarColorFondo(cmdAceptar_, kColorCaraBoton);
        QWidget* visible = editores_->currentWidget();
        if (visible == txtReg_) {
            // Trimming comes first, so a value of spaces alone counts as empty and is refused.
            txtReg_->setText(txtReg_->text().trimmed());
            if (ValidarTextoVacio(txtReg_, kMensajeFilaVacia)) return;
        } else if (visible == cboReg_) {
            if (ValidarComboVacio(cboReg_, kMensajeListaVacia)) return;
        } else if (ValidarFechaVacia(dtpReg_, kMensajeListaVacia)) {
            return;
        }
        const int fila = vfxMod_->Fila();
        if (!ComprobarFila(fila)) return;
        // El vencimiento queda en el último día del mes elegido.
        if (EsClase(kModLotes) && fila == kFilaLotVencimiento) FechaFinMes(dtpReg_);
        if (FilaTomada() && vfxMod_->Filas() >= 2) EscribirFila(fila);
        // Must come after EscribirFila, which reads the editors that this call empties, and before
        // the grid takes the focus, whose handler would cancel a row still taken.
        SoltarFila();
        // The one place that enables "Aceptar", so a record cannot be saved until at least one row
        // has gone through here.
        cmdAceptar_->setEnabled(true);
        vfxMod_->setFocus();
    });
}

bool FrmAdmMod::ComprobarFila(int fila)
{
    if (EsUsuario()) return ComprobarFilaUsuario(fila);
    if (EsClase(kModPuntos)) return ComprobarFilaPunto(fila);
    return ComprobarFilaRegistro(fila);
}

bool FrmAdmMod::ComprobarFilaRegistro(int fila)
{
    // The class is tested along with the row because row numbers repeat between classes. Classes
    // without a special row fall through to true.
    const bool costo =
        (EsClase(kModSuministros) && fila == kFilaSumCosto) || (EsClase(kModLotes) && fila == kFilaLotCosto);
    // ValidarCosto returns true when it rejects the value, hence the negation.
    if (costo) return !ValidarCosto(txtReg_);
    // El saldo mínimo y la distribución máxima se guardan como enteros de 32 bits.
    const bool entero = EsClase(kModSuministros) && (fila == kFilaSumSaldo || fila == kFilaSumDistribucion);
    if (entero && !EnteroModificacionValido(txtReg_->text()))
        return !RechazarRojo(txtReg_, QStringLiteral("El número registrado es muy grande, el máximo es 2147483647."));
    return true;
}

bool FrmAdmMod::ComprobarFilaUsuario(int fila)
{
    if (fila == kFilaUsuNombre) {
        const QString nombre = txtReg_->text();
        if (!EsNombreIngreso(nombre)) {
            RechazarRojo(txtReg_, MensajeNombreNoValido(nombre));
            return false;
        }
        AbrirBaseDatos();
        // The user's own name is skipped whatever its case, so changing "ANA" to "ana" is not
        // refused as a duplicate of itself.
        if (nombre.compare(usuarioCargado_, Qt::CaseInsensitive) != 0 && ExisteNombreUsuario(nombre)) {
            RechazarRojo(txtReg_, MensajeNombreTomado(nombre));
            return false;
        }
    }
    // Deactivating asks twice, and the second question appears only after a yes to the first. A no
    // to either returns false, so the grid keeps its old value.
    if (fila == kFilaUsuActivo && cboReg_->currentText() == kTextoInactivo) {
        // Read from the grid, so it shows a name changed in this session even if it is not saved
        // yet.
        const QString usuario = vfxMod_->Texto(kFilaUsuNombre, kColValor);
        return Preguntar(QStringLiteral("¿Esta seguro que desea INACTIVAR el usuario: %1?\nUna vez inactivado el "
                                        "usuario y cerrado el sistema este quedara inactivo ¡DEFINITIVAMENTE!")
                             .arg(usuario),
                         QStringLiteral("Que")) &&
               Preguntar(QStringLiteral("¿Esta totalmente seguro que desea INACTIVAR el usuario: %1?").arg(usuario),
                         QStringLiteral("Exc"));
    }
    return true;
}

bool FrmAdmMod::ComprobarFilaPunto(int fila)
{
    const QString texto = txtReg_->text();
    // An unchanged code skips the query, which would otherwise find this very point and report it
    // as taken.
    if (fila == kFilaPunCodigo && texto != codigoAnterior_) {
        AbrirBaseDatos();
        if (ExisteCodigoPunto(texto)) {
            RechazarRojo(txtReg_, kMensajeCodigoTomado);
            return false;
        }
    }
    // Each level is checked by itself here. The two rows are edited one at a time, so comparing
    // them is left to ComprobarNiveles, when both are final.
    if (fila == kFilaPunMaximo && !NivelExistenciaCorrecto(texto)) {
        RechazarRojo(txtReg_, QStringLiteral("El nivel máximo es incorrecto."));
        return false;
    }
    if (fila == kFilaPunMinimo && !NivelExistenciaCorrecto(texto)) {
        RechazarRojo(txtReg_, QStringLiteral("El nivel mínimo es incorrecto."));
        return false;
    }
    return true;
}

void FrmAdmMod::EscribirFila(int fila)
{
    const QWidget* visible = editores_->currentWidget();
    if (visible == dtpReg_) {
        vfxMod_->FijarTexto(fila, kColValor, dtpReg_->Texto());
        return;
    }
    if (visible == cboReg_) {
        const bool ventana = vfxMod_->Texto(fila, kColPalabra) == QLatin1String(kListaVentanas);
        // The hidden cell takes the code to be stored and the visible one the text. For window
        // lists the code is derived from the chosen path, because those items are all added with 0
        // as their data.
        vfxMod_->FijarTexto(fila, kColNroTxt,
                            ventana ? ObtenerCodigoVentana(cboReg_->currentText()) : cboReg_->currentData().toString());
        vfxMod_->FijarTexto(fila, kColValor, cboReg_->currentText());
        return;
    }
    const QString texto = txtReg_->text();
    // Ordinary text goes straight to the visible cell. The hidden code cell is left alone, as it
    // is for dates.
    if (!EsUsuario() || !EsFilaClave(fila)) {
        vfxMod_->FijarTexto(fila, kColValor, texto);
        return;
    }
    // Las contraseñas quedan en la ventana; la grilla sólo muestra la máscara fija.
    if (fila == kFilaUsuClaveActual) contrasenaActual_ = texto;
    // Each password row has its own member, which ComprobarClaves compares and Guardar sends; the
    // grid text could not serve, since all three rows show the same mask.
    if (fila == kFilaUsuClaveNueva) contrasenaNueva_ = texto;
    if (fila == kFilaUsuClaveConfirmacion) contrasenaConfirmacion_ = texto;
    vfxMod_->FijarTexto(fila, kColValor, QString::fromLatin1(kMascaraClave));
}

void FrmAdmMod::on_CmdAceptar_clicked()
{
    EjecutarOperacion([this] {
        ColorearEditor(kColorBlanco);
        for (QPushButton* boton : {cmdAgregar_, cmdAceptar_, cmdNuevo_, cmdCancelar_})
            FijarColorFondo(boton, kColorCaraBoton);
        // A half-finished edit exists only in the editor and would be left out of the save, so the
        // user has to add it or press Escape first.
        if (FilaTomada()) {
            MostrarAdvertencia(
                QStringLiteral("¡Hay un registro en proceso de modificación de dato!\n\nPresione el "
                               "botón agregar para modificar el dato o presione (ESCAPE) para "
                               "cancelarlo."));
            FijarColorFondo(cmdAgregar_, kColorAmarillo);
            cmdAgregar_->setFocus();
            return;
        }
        if (!ComprobarRegistro()) {
            vfxMod_->setFocus();
            return;
        }
        // A no changes nothing: the edits stay in the grid and "Aceptar" remains ready.
        if (!Preguntar(QStringLiteral("¿Desea guardar las modificaciones registradas?"), QStringLiteral("Que"))) {
            FijarColorFondo(cmdAceptar_, kColorAmarillo);
            cmdAceptar_->setFocus();
            return;
        }
        const ResultadoModificacion resultado = Guardar();
        if (resultado != ResultadoModificacion::Guardado) {
            RechazarGuardado(resultado);
            return;
        }
        MostrarGuardado();
    });
}

bool FrmAdmMod::ComprobarRegistro()
{
    if (EsUsuario()) return ComprobarClaves();
    if (EsClase(kModPuntos)) return ComprobarNiveles();
    // Checks across the whole record exist for users, points and programmes; the other classes
    // pass straight away.
    return !EsClase(kModProgramas) || ComprobarSaldoPrograma();
}

// Se revisa en cada guardado que deja el programa inactivo, también si ya lo estaba.
bool FrmAdmMod::ComprobarSaldoPrograma()
{
    // The balance matters only when the programme ends up inactive, so an active one needs no
    // query.
    if (vfxMod_->Texto(kFilaPrgActivo, kColValor) != kTextoInactivo) return true;
    AbrirBaseDatos();
    if (!TieneSaldoPrograma(ConexionActual(), int(idRegistro_))) return true;
    MostrarError(kMensajeSaldoPrograma);
    return false;
}

bool FrmAdmMod::ComprobarClaves()
{
    QString mensaje;
    // The checks run in order and the first failure is the one shown. With the new password and
    // its confirmation both empty, none of them applies and the other account fields can be saved.
    if (vfxMod_->Texto(kFilaUsuClaveActual, kColValor).isEmpty() &&
        (!contrasenaNueva_.isEmpty() || !contrasenaConfirmacion_.isEmpty())) {
        mensaje = QStringLiteral("Para cambiar de contraseña antes debe registrar su contraseña actual.");
    } else if (contrasenaNueva_ != contrasenaConfirmacion_) {
        mensaje = QStringLiteral("La contraseña de confirmación es incorrecta.");
    } else if (!contrasenaNueva_.isEmpty()) {
        AbrirBaseDatos();
        // The stored password is read at the moment of saving, not kept from the load, and only
        // when a new one was entered.
        const QString guardada =
            ConexionActual().Valor("SELECT a.UsuPsw FROM TblUsuarios AS a WHERE a.UsuId = ?", {idRegistro_}).toString();
        if (VerificarClave(contrasenaActual_, guardada) == ResultadoClave::Incorrecta)
            mensaje = QStringLiteral("La contraseña actual es incorrecta.");
    }
    if (mensaje.isEmpty()) return true;
    MostrarAdvertencia(mensaje);
    return false;
}

bool FrmAdmMod::ComprobarNiveles()
{
    // Both levels are read from the grid, so values that came from the database and were not
    // edited are checked too. They are compared only once each is correct by itself.
    const QString maximo = vfxMod_->Texto(kFilaPunMaximo, kColValor);
    const QString minimo = vfxMod_->Texto(kFilaPunMinimo, kColValor);
    QString mensaje;
    if (!NivelExistenciaCorrecto(maximo)) mensaje = QStringLiteral("El nivel máximo es incorrecto.");
    else if (!NivelExistenciaCorrecto(minimo)) mensaje = QStringLiteral("El nivel mínimo es incorrecto.");
    else if (!NivelMaximoMayor(maximo, minimo))
        mensaje = QStringLiteral("El nivel mínimo no puede ser mayor al nivel máximo.");
    if (mensaje.isEmpty()) return true;
    MostrarAdvertencia(mensaje);
    return false;
}

ResultadoModificacion FrmAdmMod::Guardar()
{
    // A scoped object: the busy state lasts until the function returns, whichever return that is.
    const VentanaOcupada ocupada(this);
    AbrirBaseDatos();
    // Three save routes: the general record classes, then points, then the user account, which is
    // what remains after both tests.
    if (EsClaseRegistro(codigo_)) return GuardarRegistroModificacion(codigo_, idRegistro_, LeerFilas());
    if (!EsUsuario()) return GuardarPuntoModificacion(int(idRegistro_), {codigoAnterior_, LeerFilas()});
    const CambioCuenta cambio{int(idRegistro_), {idDispensador_, usuarioCargado_, LeerFilas()}, contrasenaNueva_};
    const ResultadoModificacion resultado = GuardarCuenta(cambio);
    if (resultado == ResultadoModificacion::Guardado) {
        // Los favoritos y la búsqueda automática valen desde ya.
        RecargarUsuario();
        // The saved name becomes the reference for later duplicate checks. The passwords are
        // cleared here, on success only, so after a refusal the user can retry without typing them
        // again.
        usuarioCargado_ = vfxMod_->Texto(kFilaUsuNombre, kColValor);
        contrasenaActual_.clear();
        contrasenaNueva_.clear();
        contrasenaConfirmacion_.clear();
    }
    return resultado;
}

void FrmAdmMod::RechazarGuardado(ResultadoModificacion resultado)
{
    // Covers conditions that the save can report even though the earlier checks passed. A result
    // with no message here just returns the focus to the grid, where the edits are still in place.
    if (resultado == ResultadoModificacion::NombreTomado)
        MostrarAdvertencia(MensajeNombreTomado(vfxMod_->Texto(kFilaUsuNombre, kColValor)));
    if (resultado == ResultadoModificacion::NombreNoValido)
        MostrarAdvertencia(MensajeNombreNoValido(vfxMod_->Texto(kFilaUsuNombre, kColValor)));
    if (resultado == ResultadoModificacion::UltimoActivo)
        MostrarAdvertencia(QStringLiteral("No se puede inactivar el último usuario activo del Sistema QUMA."));
    if (resultado == ResultadoModificacion::CodigoTomado) MostrarAdvertencia(kMensajeCodigoTomado);
    if (resultado == ResultadoModificacion::ConSaldo) MostrarError(kMensajeSaldoPrograma);
    vfxMod_->setFocus();
}

// The saved rows stay on view but locked. "Nuevo" is the next step offered, and since
// estadoInicial_ is true again "Cancelar" now closes the window.
void FrmAdmMod::MostrarGuardado()
{
    ColorearEditor(kColorCeleste);
    GrillaGuardadaSimple(vfxMod_);
    estadoInicial_ = true;
    HabilitarEditor(false);
    vfxMod_->setEnabled(false);
    cmdAceptar_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
    MostrarInformacion(QStringLiteral("Las modificaciones se guardaron correctamente."));
    FijarColorFondo(cmdAceptar_, kColorCaraBoton);
    FijarColorFondo(cmdNuevo_, kColorAmarillo);
    cmdNuevo_->setFocus();
}

void FrmAdmMod::on_CmdCancelar_clicked()
{
    // With a record being edited, the first press goes back to the start and it takes a second one
    // to close.
    if (!estadoInicial_) {
        VolverInicial();
        return;
    }
    EjecutarOperacion([this] {
        contrasenaActual_.clear();
        AplicarPerfilMenu();
        // Kept as the last call, so no member is used once the window has been told to close.
        CerrarVentana(this);
    });
}

// Drops the record without touching the database and restores the locked state that the
// constructor leaves. "Cancelar" turns yellow because pressing it again closes the window.
void FrmAdmMod::VolverInicial()
{
    VaciarGrilla(vfxMod_, false);
    LimpiarEditor();
    ColorearEditor(kColorSombraBoton);
    for (QPushButton* boton : {cmdAgregar_, cmdAceptar_, cmdNuevo_}) FijarColorFondo(boton, kColorCaraBoton);
    FijarColorFondo(cmdCancelar_, kColorAmarillo);
    estadoInicial_ = true;
    vfxMod_->setEnabled(false);
    HabilitarEditor(false);
    cmdAgregar_->setEnabled(false);
    cmdAceptar_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
}
