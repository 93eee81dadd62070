/*
 * Registers non-essential medicines, supplies or reagents through one window class whose texts,
 * names and checks come from a row of kGemelos chosen by option code. Nuevo loads a first list and
 * opens the three boxes; typing near the start of a box refreshes the list through BuscarAlEditar
 * and Buscar. Aceptar trims the texts, runs Revisar, asks and calls Guardar, which stores the item
 * and locks the boxes. inicial_ tells Cancelar whether to reset or close, and tecleando_ holds
 * searches back until a key with text has been pressed.
 */
#include "setup/widgets/FrmAdmRegNoe.h"

#include "lists/widgets/ListaRegistrados.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "setup/NoEsenciales.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/FiltrosTeclado.h"
#include "shared/Mensajes.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/AparienciaVentanas.h"
#include "shell/Ventanas.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Todo lo que distingue a una ventana gemela de las otras dos.
struct GemeloNoEsencial {
    // Una comprobación de Aceptar: la caja (0 nombre, 1 segunda, 2 tercera) y si mira que
    // no esté vacía o que no empiece ni termine con un signo.
    struct RevisionCaja {
        int caja;
        bool signos;
    };

    // Key that Gemelo compares with the option code.
    const char* codigo;
    const char* ventana;
    // Passed to every search, duplicate check and registration, so it decides which of the three
    // kinds of item the window works on.
    int clase;  // en la selección: 4, 5 o 6
    const char* titulo;
    const char* grilla;
    std::array<const char*, 3> cajas;
    std::array<int, 3> largos;
    const char* tituloFondo;
    const char* sobreLista;
    const char* sobreCajas;
    std::array<const char*, 3> rotulos;
    std::array<const char*, 4> encabezados;
    // Run in this order, and the first failure stops the rest, so the order decides which message
    // the user sees first.
    std::array<RevisionCaja, 5> revisiones;
    // Needed because unused slots are zero-filled and read as a valid check, {0, false}. Supplies
    // and reagents use 4 of the 5 slots; going through all five would test the name box twice.
    int cantidadRevisiones;
    std::array<const char*, 3> vacias;  // el mensaje de cada caja vacía
    const char* registrado;
    const char* esencial;
    const char* pregunta;
};

namespace {

constexpr std::array<int, 3> kLargos{80, 50, 50};
// La búsqueda sólo corre mientras el cursor está en los primeros caracteres de la caja.
constexpr std::array<int, 3> kLimitesBusqueda{8, 3, 3};

// Values are matched to fields by position, so a new field in the struct must be added at the same
// place in all three rows. Medicines test the first two boxes for emptiness and then signs, one
// box at a time; the other two kinds test all three for emptiness before checking signs in the
// second box.
const GemeloNoEsencial kGemelos[] = {
    {"AdmRegMed",
     "FrmAdmRegMed",
     4,
     "Administración > Registros > Medicamentos NO Esenciales",
     "VfxMed",
     {"TxtNom", "TxtFof", "TxtCon"},
     kLargos,
     "Medicamentos NO Esenciales",
     "Medicamentos NO Esenciales Registrados",
     "Datos del Medicamento NO Esencial",
     {"Nombre Genérico:", "Forma Farmacéutica:", "Concentración:"},
     {"Código", "Nombre Genérico", "Forma Farmacéutica", "Concentración"},
     {{{0, false}, {0, true}, {1, false}, {1, true}, {2, false}}},
     5,
     {"Registrar el nombre genérico.", "Registrar la forma farmacéutica.", "Registrar la concentración."},
     "Este medicamento ya se encuentra registrado.",
     "Este medicamento ya se encuentra registrado en el menú: Selección > Medicamentos > Medicamentos Esenciales.",
     "¿Desea guardar los registros del medicamento no esencial?"},
    {"AdmRegIns",
     "FrmAdmRegIns",
     5,
     "Administración > Registros > Insumos NO Esenciales",
     "VfxIns",
     {"TxtNom", "TxtPre", "TxtUni"},
     kLargos,
     "Insumos NO Esenciales",
     "Insumos NO Esenciales Registrados:",
     "Datos del Insumo NO Esencial",
     {"Nombre:", "Presentación:", "Unidad de manejo:"},
     {"Código", "Nombre", "Presentación", "Unidad de Manejo"},
     {{{0, false}, {1, false}, {2, false}, {1, true}}},
     4,
     {"Registrar el nombre.", "Registrar la presentación.", "Registrar la unidad de manejo."},
     "Este insumo ya se encuentra registrado.",
     "Este insumo ya se encuentra registrado en el menú: Selección > Insumos > Insumos Esenciales.",
     "¿Desea guardar los registros del insumo no esencial?"},
    {"AdmRegRea",
     "FrmAdmRegRea",
     6,
     "Administración > Registros > Reactivos NO Esenciales",
     "VfxRea",
     {"TxtNom", "TxtPre", "TxtUni"},
     kLargos,
     "Reactivos NO Esenciales",
     "Reactivos NO Esenciales Registrados",
     "Datos del Reactivo NO esencial",
     {"Nombre:", "Presentación:", "Unidad de manejo:"},
     {"Código", "Nombre", "Presentación", "Unidad de Manejo"},
     {{{0, false}, {1, false}, {2, false}, {1, true}}},
     4,
     {"Registrar el nombre.", "Registrar la presentación.", "Registrar la unidad de manejo."},
     "Este reactivo ya se encuentra registrado.",
     "Este reactivo ya se encuentra registrado en el menú: Selección > Reactivos > Reactivos Esenciales.",
     "¿Desea guardar los registros del reactivo no esencial?"},
};

// Returns a reference into the static table, which outlives every window, so gemelo_ can keep it
// without a copy. An unknown code gets the first row, medicines.
const GemeloNoEsencial& Gemelo(const QString& codigo)
{
    for (const GemeloNoEsencial& gemelo : kGemelos)
        if (codigo == QLatin1String(gemelo.codigo)) return gemelo;
    return kGemelos[0];
}

// Three option codes share one factory; handing the code on to the constructor is what selects the
// twin.
const RegistroVentana registroFrmAdmRegNoe({"AdmRegMed", "AdmRegIns", "AdmRegRea"},
                                           [](const QString& codigo) { return new FrmAdmRegNoe(codigo); });

QString Texto(const char* texto) { return QString::fromUtf8(texto); }

}  // namespace

// gemelo_ is bound before the body runs because nearly every widget created below takes its name
// or text from it.
FrmAdmRegNoe::FrmAdmRegNoe(const QString& codigo) : gemelo_(Gemelo(codigo))
{
    setObjectName(QString::fromLatin1(gemelo_.ventana));
    setWindowTitle(Texto(gemelo_.titulo));

    vfx_ = new Grilla;
    vfx_->setObjectName(QString::fromLatin1(gemelo_.grilla));
    auto* datos = new QFormLayout;
    for (int i = 0; i < 3; ++i) {
        cajas_[i] = new QLineEdit;
        cajas_[i]->setObjectName(QString::fromLatin1(gemelo_.cajas[i]));
        cajas_[i]->setMaxLength(gemelo_.largos[i]);
        datos->addRow(Texto(gemelo_.rotulos[i]), cajas_[i]);
    }
    cmdAceptar_ = CrearBotonAyuda("CmdAceptar", QStringLiteral("&Aceptar"), QStringLiteral("AC1"));
    cmdNuevo_ = CrearBotonAyuda("CmdNuevo", QStringLiteral("&Nuevo"), QStringLiteral("NU1"));
    cmdCancelar_ = CrearBotonAyuda("CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    for (QPushButton* boton : {cmdAceptar_, cmdNuevo_, cmdCancelar_}) botones->addWidget(boton);

    // The widgets above were created without a parent. Placing them in this layout makes them
    // children of the window, which connectSlotsByName further down needs in order to find the
    // buttons.
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(CrearTituloRegistro(Texto(gemelo_.tituloFondo)), 0, Qt::AlignHCenter);
    disposicion->addWidget(CrearSeccionRegistro(Texto(gemelo_.sobreLista)));
    disposicion->addWidget(vfx_, 1);
    disposicion->addWidget(CrearSeccionRegistro(Texto(gemelo_.sobreCajas)));
    disposicion->addLayout(datos);
    disposicion->addLayout(botones);

    PrepararCampos(this);
    for (int i = 0; i < 3; ++i) {
        QLineEdit* caja = cajas_[i];
        FiltrarCampo(caja, FiltrarTeclaTextoSinComa, Conversion::Mayusculas);
        // Enter moves from the first box to the second, to the third and then to Aceptar. The cast
        // gives both branches of the conditional the common type QWidget*.
        EnterPasaA(caja, i < 2 ? static_cast<QWidget*>(cajas_[i + 1]) : cmdAceptar_);
        // Después del comportamiento común y de Enter: toda tecla llega aquí primero.
        caja->installEventFilter(this);
        // textEdited fires for the user's edits and not for setText or clear, so emptying the
        // boxes in code starts no search. Each box brings its own cursor limit.
        connect(caja, &QLineEdit::textEdited, this, [this, caja, i] { BuscarAlEditar(caja, kLimitesBusqueda[i]); });
    }
    PrepararListaRegistrados(vfx_, cajas_[0]);
    PrepararMenuFondo(this);

    QMetaObject::connectSlotsByName(this);
    GrillaBloqueadaSimple(vfx_);
    // Comes last because it touches the grid, the boxes and the buttons, which must all exist by
    // then.
    VolverInicial();
}

// Only takes note of the key and lets it continue. Keys that carry no text, such as the arrows, do
// not set the flag.
bool FrmAdmRegNoe::eventFilter(QObject* objeto, QEvent* evento)
{
    // Toda tecla de carácter marca que se está escribiendo, también la que el filtro descarta.
    if (evento->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(evento)->text().isEmpty()) tecleando_ = true;
    return QWidget::eventFilter(objeto, evento);
}

void FrmAdmRegNoe::IniciarLista()
{
    QStringList encabezados;
    for (const char* encabezado : gemelo_.encabezados) encabezados << Texto(encabezado);
    IniciarGrilla(vfx_, 4, encabezados);
    AnchoColumnas(vfx_, 4, {750, 6000, 4000, 4000});
}

// Rebuilds the headings and reloads the rows from the current contents of the three boxes. It
// handles no errors itself; its callers run it inside EjecutarOperacion.
void FrmAdmRegNoe::Buscar()
{
    AbrirBaseDatos();
    IniciarLista();
    const CargaNoEsenciales carga =
        BuscarNoEsenciales(gemelo_.clase, cajas_[0]->text(), cajas_[1]->text(), cajas_[2]->text());
    CargarGrilla(vfx_, carga.sql, carga.valores, 4, QString(), false);
}

void FrmAdmRegNoe::BuscarAlEditar(QLineEdit* caja, int limite)
{
    // The cursor position counts, not the length of the text. In the name box, with limit 8, the
    // seventh character leaves the cursor at 7 and still searches, while the eighth puts it at 8
    // and the list stays as it was. Going back to correct the beginning searches again.
    if (!tecleando_ || caja->cursorPosition() >= limite) return;
    EjecutarOperacion([this] { Buscar(); });
}

void FrmAdmRegNoe::VolverInicial()
{
    // Forgets earlier typing, so that edits search again only after a new key press.
    tecleando_ = false;
    for (QLineEdit* caja : cajas_) caja->clear();
    VaciarGrilla(vfx_, false);
    for (QLineEdit* caja : cajas_) FijarColorFondo(caja, kColorSombraBoton);
    GrillaBloqueadaSimple(vfx_);
    inicial_ = true;
    for (QLineEdit* caja : cajas_) caja->setEnabled(false);
    vfx_->setEnabled(false);
    cmdAceptar_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
}

void FrmAdmRegNoe::on_CmdNuevo_clicked()
{
    // The list is loaded before inicial_ changes and the boxes are enabled. If the database step
    // throws, the window remains in its initial state and Cancelar still closes it.
    EjecutarOperacion([this] {
        VaciarGrilla(vfx_, true);
        for (QLineEdit* caja : cajas_) caja->clear();
        IniciarLista();
        AbrirBaseDatos();
        const CargaNoEsenciales carga = PrimerosNoEsenciales(gemelo_.clase);
        CargarGrilla(vfx_, carga.sql, carga.valores, 4, QString(), false);
        for (QLineEdit* caja : cajas_) FijarColorFondo(caja, kColorBlanco);
        GrillaHabilitadaSimple(vfx_);
        inicial_ = false;
        for (QLineEdit* caja : cajas_) caja->setEnabled(true);
        vfx_->setEnabled(true);
        cmdAceptar_->setEnabled(true);
        cmdNuevo_->setEnabled(false);
    });
}

// Returns true only if the texts may be saved; otherwise the user has already been told why. Box
// checks come first, so the duplicate lookups run only on texts that passed them.
bool FrmAdmRegNoe::Revisar()
{
    for (int i = 0; i < gemelo_.cantidadRevisiones; ++i) {
        const GemeloNoEsencial::RevisionCaja& revision = gemelo_.revisiones[i];
        QLineEdit* caja = cajas_[revision.caja];
        // Both validators return true when they find a problem, hence the false result here.
        if (revision.signos ? ValidarSignosTexto(caja) : ValidarTextoVacio(caja, Texto(gemelo_.vacias[revision.caja])))
            return false;
    }
    const QString nombre = cajas_[0]->text();
    const QString segundo = cajas_[1]->text();
    const QString tercero = cajas_[2]->text();
    const char* duplicado = nullptr;
    // Items registered here are looked up first, and the essential list only if that finds
    // nothing, so a match in both shows the first message.
    if (ExisteNoEsencial(gemelo_.clase, nombre, segundo, tercero)) duplicado = gemelo_.registrado;
    else if (ExisteEsencial(gemelo_.clase, nombre, segundo, tercero)) duplicado = gemelo_.esencial;
    if (duplicado) {
        MostrarAdvertencia(Texto(duplicado));
        // A duplicate concerns the three texts together, so the focus goes back to the first box
        // whichever one needs changing.
        cajas_[0]->setFocus();
        return false;
    }
    return true;
}

void FrmAdmRegNoe::on_CmdAceptar_clicked()
{
    // Trimming comes first so that Revisar and Guardar work on the same final texts. Returning
    // from the lambda at a failed check or a refused question leaves the boxes open for editing.
    EjecutarOperacion([this] {
        bool recortada = false;
        for (QLineEdit* caja : cajas_) {
            FijarColorFondo(caja, kColorBlanco);
            const QString recortado = caja->text().trimmed();
            // Skips unchanged boxes, so recortada becomes true only when some text really lost
            // spaces. For example, \" ABC \" becomes \"ABC\" and setText emits no textEdited,
            // which is why the search below is called by hand.
            if (recortado == caja->text()) continue;
            caja->setText(recortado);
            recortada = true;
        }
        // Recortar cambia el texto como lo haría el usuario: la lista lo sigue.
        if (recortada && tecleando_) Buscar();
        if (!Revisar()) return;
        if (!Preguntar(Texto(gemelo_.pregunta), QStringLiteral("Que"))) return;
        Guardar();
    });
}

// Expects texts already trimmed, checked and confirmed by on_CmdAceptar_clicked. The inner block
// ends the life of ocupada before the message is shown.
void FrmAdmRegNoe::Guardar()
{
    {
        VentanaOcupada ocupada(this);
        AbrirBaseDatos();
        // Storing precedes the search so that the refreshed list can include the new item. If it
        // throws, the boxes are still enabled and their texts intact.
        RegistrarNoEsencial(gemelo_.clase, cajas_[0]->text(), cajas_[1]->text(), cajas_[2]->text());
        // La lista muestra el registrado entre los que empiezan igual.
        Buscar();
        for (QLineEdit* caja : cajas_) {
            FijarColorFondo(caja, kColorCeleste);
            caja->setEnabled(false);
        }
        GrillaGuardadaSimple(vfx_);
        vfx_->setEnabled(false);
        FijarColorFondo(cmdAceptar_, kColorCaraBoton);
        cmdAceptar_->setEnabled(false);
        cmdNuevo_->setEnabled(true);
        // From here Cancelar closes the window, although the saved texts are still displayed;
        // Nuevo is what clears them.
        inicial_ = true;
    }
    MostrarInformacion(QStringLiteral("ACGuardar"));
    FijarColorFondo(cmdNuevo_, kColorAmarillo);
    // The focus moves to Nuevo because Aceptar was disabled, ready for another item.
    cmdNuevo_->setFocus();
}

// During an entry the first press only discards it; in the initial state, or after a save, the
// window closes.
void FrmAdmRegNoe::on_CmdCancelar_clicked()
{
    if (!inicial_) {
        VolverInicial();
        return;
    }
    AplicarPerfilMenu();
    CerrarVentana(this);
}
