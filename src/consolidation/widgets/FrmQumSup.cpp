/*
 * Runs a questionnaire that lives in a grid: "&Nuevo" validates the person in charge and opens the
 * password window, CargarSupervision fills three grids from the database, an editor placed over
 * the answer cell writes each reply, and "&Aceptar" saves the whole set. The grids are the working
 * state, since answers, ids and derived values sit in their columns and saving reads them back by
 * position. Two hidden grids only carry rows from the load to the save. Nuevo has to run first,
 * because it sets trimestre_ for the load and responsable_ for the save. The CPTC receptor is
 * looked up at each stage and takes over again after a save.
 */
#include "consolidation/widgets/FrmQumSup.h"

#include "consolidation/ReceptorSupervision.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Decimales.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/Receptores.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/ComboRespuesta.h"
#include "shared/widgets/ComboSql.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/Teclas.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/AparienciaVentanas.h"
#include "shell/FrmMdi.h"
#include "shell/FrmOtrLog.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/OperacionesClave.h"
#include "shell/Ventanas.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Ties the code "OtrSup" to a factory during static initialisation, so no other line here needs to
// name this object. The code given to the factory reaches the constructor, which stores it in
// VentanaActual and uses it as the key of the password-protected load.
const RegistroVentana registroFrmQumSup(
    {"OtrSup"}, [](const QString& codigo) { return new FrmQumSup(codigo); }, FormaVentana::Independiente);

constexpr quint32 kColorRespondida = 0xC07000;  // azul: la pregunta ya tiene respuesta
// Nine digits keep the largest entry, 999999999, under the 32-bit limit of 2147483647; a tenth
// digit could go past it.
constexpr int kLargoRespuesta = 9;

// Columnas de la grilla de preguntas.
enum ColumnaPregunta { kCodigo = 0, kPregunta, kTipo, kRespuesta, kRtaId, kRtaSup, kSaldo };

// The parameter is the question type. The aliases Cod and Nom are the column names
// CargarComboRespuesta hands to the combo loader, so both places must change together.
const char* const kSqlRespuestas =
    "SELECT a.RtaId AS Cod, a.RtaOpc AS Nom FROM TblRespuestas AS a WHERE a.RtaTip = ? ORDER BY a.RtaId";

// Display box: its text changes only through setText, and NoFocus keeps it out of the Tab order
// and of mouse focus.
QLineEdit* CrearCajaVista(QWidget* padre, const char* nombre)
{
    auto* caja = new QLineEdit(padre);
    caja->setObjectName(QString::fromLatin1(nombre));
    caja->setReadOnly(true);
    caja->setFocusPolicy(Qt::NoFocus);
    return caja;
}

QPushButton* CrearBotonSupervision(QWidget* padre, const char* nombre, const QString& texto, const QString& ayuda)
{
    auto* boton = new QPushButton(texto, padre);
    boton->setObjectName(QString::fromLatin1(nombre));
    ToolTipBoton(boton, ayuda);
    return boton;
}

// Grid used as row storage and never shown. It is still a child of the window, so Qt destroys it
// along with its parent.
Grilla* CrearGrillaTrabajo(QWidget* padre, const char* nombre)
{
    auto* grilla = new Grilla(padre);
    grilla->setObjectName(QString::fromLatin1(nombre));
    grilla->hide();
    return grilla;
}

// Los datos de la persona que los dos avisos de "&Nuevo" muestran después del documento.
QString DatosPersona(const DatosResponsable& r)
{
    // The text starts with the bare identity number because each caller writes its own label
    // before it, and ends in "NOTA:" because each caller appends its own sentence after it.
    // Changing either end affects both messages.
    return r.identidad + QStringLiteral(" ") + r.siglaDepartamento + QStringLiteral("\n\nProfesión: ") + r.profesion +
           QStringLiteral("\n\nCargo: ") + r.cargo + QStringLiteral("\n\nTeléfono/Celular: ") + r.telefono +
           QStringLiteral("\n\nCorreo Electrónico: ") + r.correo + QStringLiteral("\n\nNOTA:\n");
}

// Copies the data rows as text, column by column, in grid order. Row 0 is the heading and Filas()
// counts it, so a grid with headings alone gives an empty list.
std::vector<QStringList> FilasGrilla(const Grilla* grilla)
{
    std::vector<QStringList> filas;
    for (int fila = 1; fila < grilla->Filas(); ++fila) {
        QStringList textos;
        for (int columna = 0; columna < grilla->Columnas(); ++columna) textos << grilla->Texto(fila, columna);
        filas.push_back(std::move(textos));
    }
    return filas;
}

}  // namespace

// Builds and wires the controls and leaves the questionnaire locked: the grid and "&Aceptar" stay
// disabled until CargarSupervision has filled the rows.
FrmQumSup::FrmQumSup(const QString& codigo)
{
    setObjectName(QStringLiteral("FrmQumSup"));
    setWindowTitle(QStringLiteral("Supervisión Automática"));

    lblTex_ = new QLabel(this);
    lblTex_->setObjectName(QStringLiteral("LblTex"));
    lblTex_->setWordWrap(true);
    txtPer_ = CrearCajaVista(this, "TxtPer");
    txtNro_ = CrearCajaVista(this, "TxtNro");
    txtNro_->setAlignment(Qt::AlignCenter);
    txtNro_->setFixedWidth(80);
    vfxSup_ = new Grilla(this);
    vfxSup_->setObjectName(QStringLiteral("VfxSup"));
    vfxAut_ = CrearGrillaTrabajo(this, "VfxAut");
    vfxMon_ = CrearGrillaTrabajo(this, "VfxMon");

    // Los editores van sobre la celda de la respuesta, dentro de la grilla.
    txtRes_ = new QLineEdit(vfxSup_->viewport());
    txtRes_->setObjectName(QStringLiteral("TxtRes"));
    txtRes_->setMaxLength(kLargoRespuesta);
    txtRes_->setAlignment(Qt::AlignCenter);
    txtRes_->hide();
    cboRes_ = new ComboRespuesta(vfxSup_->viewport());
    cboRes_->setObjectName(QStringLiteral("CboRes"));
    cboRes_->hide();

    cmdNuevo_ = CrearBotonSupervision(this, "CmdNuevo", QStringLiteral("&Nuevo"), QStringLiteral("NU1"));
    cmdAceptar_ = CrearBotonSupervision(this, "CmdAceptar", QStringLiteral("&Aceptar"), QStringLiteral("AC1"));
    cmdCancelar_ = CrearBotonSupervision(this, "CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));

    auto* columna = new QVBoxLayout(this);
    columna->addWidget(CrearFranjaSuperior(this));
    columna->addWidget(lblTex_);
    // Los rótulos de las cajas, que antes iban dibujados en el fondo.
    auto* cajas = new QHBoxLayout;
    cajas->addWidget(new QLabel(QStringLiteral("Responsable:"), this));
    cajas->addWidget(txtPer_, 1);
    cajas->addSpacing(24);
    cajas->addWidget(new QLabel(QStringLiteral("Respuestas:"), this));
    cajas->addWidget(txtNro_);
    columna->addLayout(cajas);
    columna->addWidget(vfxSup_, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    for (QPushButton* boton : {cmdNuevo_, cmdAceptar_, cmdCancelar_}) botones->addWidget(boton);
    columna->addLayout(botones);
    // Cabe en el ancho de la principal.
    resize(std::min(1080, FrmMdi::AnchoMaximoVentana(this)), 620);

    PrepararCampos(this);
    // RegistrarRespuestaNumero converts the text without checking for a failed conversion, so it
    // depends on this digit filter and on the length limit above.
    FiltrarCampo(txtRes_, FiltrarTeclaDigitos);
    // Después del comportamiento común: Enter, Escape y la salida llegan aquí primero.
    for (QWidget* editor : std::initializer_list<QWidget*>{txtRes_, cboRes_}) editor->installEventFilter(this);
    // A choice is recorded at once only when Desplegada() holds. Other activations change the
    // combo and nothing else, and the answer waits for Enter, which eventFilter handles.
    connect(cboRes_, qOverload<int>(&QComboBox::activated), this, [this] {
        if (!cboRes_->Desplegada()) return;
        cboRes_->Olvidar();
        EjecutarOperacion([this] { RegistrarRespuestaOpcion(); });
    });
    vfxSup_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    connect(vfxSup_, &Grilla::focusIn, this, [this] { ResaltarFila(vfxSup_); });
    // Only a click on the answer column opens an editor; a click elsewhere just selects the row.
    // Enter, connected below, opens it from whichever column is current.
    connect(vfxSup_, &Grilla::cellClicked, this, [this](int, int columna) {
        if (columna == kRespuesta) EjecutarOperacion([this] { EditarRespuesta(); });
    });
    connect(vfxSup_, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) {
        if (EsEnter(tecla)) EjecutarOperacion([this] { EditarRespuesta(); });
    });
    // The tooltip gives the full question of the row under the mouse. Over the heading or outside
    // the rows it is emptied, so the text of the last question doesn't linger.
    connect(vfxSup_, &Grilla::mouseMoved, this, [this](int fila, int) {
        if (vfxSup_->Filas() > 1) vfxSup_->setToolTip(fila >= 1 ? vfxSup_->Texto(fila, kPregunta) : QString());
    });
    connect(vfxSup_, &Grilla::mouseDown, this, [this](Qt::MouseButton boton, int, int) {
        if (boton == Qt::RightButton) MenuDeGrilla(QCursor::pos());
    });
    // Qt links slots such as on_CmdNuevo_clicked to the child whose object name is CmdNuevo. The
    // children must already exist with their names at this point, and renaming one leaves its
    // button with no action.
    QMetaObject::connectSlotsByName(this);

    // La carga de la ventana.
    lblTex_->setText(QStringLiteral(
        "Las preguntas expresadas a continuación deberán ser respondidas a conciencia y con responsabilidad por la "
        "persona RESPONSABLE  de la Consilidación y/o Almacén en el (QUMA) y no así por otra persona, ya que esta "
        "información será corroborada más adelante."));
    IniciarGrillaSupervision();
    IniciarGrillaIndicadores();
    IniciarGrillaMonitoreo();
    ColorearCajasSupervision(kColorSombraBoton);
    GrillaBloqueadaSimple(vfxSup_);
    vfxSup_->setEnabled(false);
    cmdAceptar_->setEnabled(false);
    VentanaActual = codigo;
    // The load isn't called from "&Nuevo" directly. It is left registered under the window's code,
    // and the password window that Nuevo opens is what runs it.
    RegistrarOperacionClave(codigo, this, [this] { CargarSupervision(); });
}

FrmQumSup::~FrmQumSup() = default;

ReceptorSupervision* FrmQumSup::Cpt() const
{
    // The receptor is looked up on every call instead of being stored. The result is null when
    // nothing is registered under "QumCpt", so each caller tests it before going on.
    return ReceptoresRegistrados<ReceptorSupervision>::Buscar(QStringLiteral("QumCpt"));
}

void FrmQumSup::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Show events also arrive when a window is shown again after being hidden. Centring only the
    // first time respects the place where the user has moved it.
    if (colocada_) return;
    colocada_ = true;
    CentrarVentana(this, parentWidget() ? parentWidget()->window() : nullptr);
}

// ---------------------------------------------------------------- grillas

void FrmQumSup::IniciarGrillaSupervision()
{
    // Columns of zero width keep the type, the ids and the balance in the row without showing
    // them. The order must match ColumnaPregunta and the order in which CargarSupervision pushes
    // the fields, since everything else reads by index.
    IniciarGrilla(vfxSup_, 7, {"Código", "Pregunta", "RtaTip", "Respuesta", "RtaId", "RtaSup", "Saldo"});
    AnchoColumnas(vfxSup_, 7, {700, 11000, 0, 3050, 0, 0, 0});
}

void FrmQumSup::IniciarGrillaIndicadores()
{
    // Same three positions that CargarSupervision fills and Aceptar reads as f[0] to f[2]; the
    // titles are only labels.
    IniciarGrilla(vfxAut_, 3, {"PtaCod", "RtaId", "RtaSup"});
    AnchoColumnas(vfxAut_, 3, {1000, 1000, 1000});
}

void FrmQumSup::IniciarGrillaMonitoreo()
{
    // Seven positions shared with the load and the save of the lots. Adding or moving a column
    // means changing the three places at once.
    IniciarGrilla(vfxMon_, 7, {"SumCod", "LotNro", "LotVto", "LotCos", "LotSdo", "ConPro", "ConMes"});
    AnchoColumnas(vfxMon_, 7, QList<int>(7, 900));
}

// The colour of the boxes tells the state of the window: kColorSombraBoton before the load,
// kColorBlanco while answering and kColorCeleste once saved.
void FrmQumSup::ColorearCajasSupervision(quint32 color)
{
    for (QLineEdit* caja : {txtNro_, txtPer_}) FijarColorFondo(caja, color);
}

// Counts again from the grid every time, so answering the same row twice doesn't raise the total.
// An answer of "0" is text and counts as answered; only an empty cell doesn't.
int FrmQumSup::ContarRespuestas() const
{
    int respondidas = 0;
    for (int fila = 1; fila < vfxSup_->Filas(); ++fila)
        if (!vfxSup_->Texto(fila, kRespuesta).isEmpty()) ++respondidas;
    return respondidas;
}

// ---------------------------------------------------------------- nuevo

void FrmQumSup::on_CmdNuevo_clicked()
{
    // The flag starts false and stays so if Nuevo refuses or if the operation fails before
    // assigning it. In either case the button is painted yellow and focused for another try,
    // unless the load has already disabled it.
    bool cargada = false;
    EjecutarOperacion([this, &cargada] { cargada = Nuevo(); });
    if (!cargada && cmdNuevo_->isEnabled()) {
        FijarColorFondo(cmdNuevo_, kColorAmarillo);
        cmdNuevo_->setFocus();
    }
}

// Goes through the gates in order: pending updates, the CPTC receptor, the identity of the person
// and finally the password. A refusal at one of them returns false before the next is tried, with
// the questionnaire still unloaded.
bool FrmQumSup::Nuevo()
{
    if (FaltanActualizaciones(true)) {
        MostrarAdvertencia(
            QStringLiteral("¡No se puede iniciar la Supervisión Automática sin las actualizaciones "
                           "correspondientes!\n\nVea actualizaciones en:\nAdministración > Acerca del "
                           "Sistema QUMA o presione (F11)."));
        return false;
    }
    ReceptorSupervision* cpt = Cpt();
    if (!cpt) return false;
    // Kept now because CargarSupervision runs later, from the password window, and takes no
    // arguments.
    trimestre_ = cpt->TrimestreSupervisado();
    AbrirBaseDatos();
    CargarDispensador();
    // Held in a member since Aceptar needs its dsrId to say who answered.
    responsable_ = CargarResponsableFIM(ConexionActual(), UsuarioActual);
    if (!ConfirmarResponsable()) return false;
    txtPer_->setText(NombreDispensador);
    FrmOtrLog::Confirmar(this);
    // The result is deduced from the button: CargarSupervision disables it as one of its last
    // steps, so a button still enabled means that the password wasn't confirmed or the load didn't
    // finish.
    return !cmdNuevo_->isEnabled();
}

// La persona del usuario dice ser la responsable y confirma sus datos, que deben tener
// el documento de identidad.
bool FrmQumSup::ConfirmarResponsable()
{
    // Two questions with a completeness check between them. Answering no to the first ends it
    // without showing personal data, and incomplete data ends it before the second question, so
    // only a complete record can be confirmed.
    const DatosResponsable& r = responsable_;
    if (!Preguntar(QStringLiteral("Para iniciar la supervisión automática es necesario validar los datos del "
                                  "responsable de la Consolidación y/o Almacén en el (QUMA).\n\n¿Es usted (") +
                       NombreDispensador +
                       QStringLiteral("), el reponsable de la Consolidación y/o Almacén en el (QUMA)?\n\nNOTA:\nSi "
                                      "usted no es (") +
                       NombreDispensador +
                       QStringLiteral("), por favor salga del sistema he ingrese nuevamente con su usuario.\nSi no "
                                      "tiene un usuario propio, registre uno en:\nAdministración > Registros > "
                                      "Usuarios."),
                   QStringLiteral("Exc")))
        return false;
    // The message lists what is stored, blanks included, so the user can see which item is missing
    // before going to fill it in.
    if (!ResponsableCompleto(r)) {
        MostrarInformacion(
            QStringLiteral("El Sistema a detectado que existen datos incompletos.\n\nDocuemnto de "
                           "Identidad: ") +
            DatosPersona(r) +
            QStringLiteral("Para completar estos datos ir a:\nAdministración > Modificaciones > Usuarios."));
        return false;
    }
    return Preguntar(QStringLiteral("¿Son correctos estos datos, los cuales serán anexados a la supervisión "
                                    "automática?\n\nResponsable: ") +
                         r.nombre + QStringLiteral(" ") + r.apellidoPaterno + QStringLiteral(" ") + r.apellidoMaterno +
                         QStringLiteral("\n\nDocumento de Identidad: ") + DatosPersona(r) +
                         QStringLiteral("Si desea modificar algún dato ir a:\nAdministración > Modificaciones > "
                                        "Usuarios."),
                     QStringLiteral("Exc"));
}

// Gathers the request, queries, and only then replaces the contents of the three grids. If the
// query throws, the grids keep what they had and "&Nuevo" stays enabled, which Nuevo reports as
// not loaded.
void FrmQumSup::CargarSupervision()
{
    ReceptorSupervision* cpt = Cpt();
    if (!cpt) return;
    PedidoSupervision pedido;
    pedido.trimestre = trimestre_;
    pedido.tipoManejo = TipoManejoInformacion;
    pedido.gestion = GestionActual;
    pedido.nivelMaximo = NivelMaximo;
    pedido.nivelMinimo = NivelMinimo;
    pedido.filasCPTC = cpt->FilasCPTC();
    AbrirBaseDatos();
    // The leading :: picks the free function. Without it the name would resolve to this member,
    // which takes no arguments, and the call wouldn't compile.
    CargaSupervision carga = ::CargarSupervision(ConexionActual(), pedido);

    // The editors float over a cell of the grid about to be emptied, so they are put away first.
    OcultarEditores();
    for (Grilla* grilla : {vfxSup_, vfxAut_, vfxMon_}) VaciarGrilla(grilla, true);
    IniciarGrillaSupervision();
    IniciarGrillaIndicadores();
    IniciarGrillaMonitoreo();
    std::vector<QStringList> preguntas;
    // Fields go in the order of ColumnaPregunta; a swap here would compile without complaint and
    // mix up answers and ids when saving.
    for (const PreguntaSupervision& p : carga.preguntas)
        preguntas.push_back({p.codigo, p.pregunta, p.tipoRespuesta, p.respuesta, p.rtaId, p.rtaSup, p.saldo});
    vfxSup_->AgregarFilas(std::move(preguntas));
    std::vector<QStringList> indicadores;
    // The value of the indicator goes in the third column, the one titled RtaSup.
    for (const IndicadorSupervision& i : carga.indicadores) indicadores.push_back({i.codigo, i.rtaId, i.valor});
    vfxAut_->AgregarFilas(std::move(indicadores));
    std::vector<QStringList> lotes;
    for (const LoteTrazador& l : carga.lotes)
        lotes.push_back({l.sumCod, l.lotNro, l.lotVto, l.lotCos, l.lotSdo, l.conPro, l.conMes});
    vfxMon_->AgregarFilas(std::move(lotes));

    // Filas() includes the heading: 12 questions make 13 rows and the box shows 0/12.
    txtNro_->setText(QStringLiteral("0/%1").arg(vfxSup_->Filas() - 1));
    ColorearCajasSupervision(kColorBlanco);
    GrillaHabilitadaSimple(vfxSup_);
    ResaltarFila(vfxSup_);
    vfxSup_->setEnabled(true);
    cmdAceptar_->setEnabled(true);
    // Besides blocking a second load, this is the signal Nuevo reads to know that the
    // questionnaire was loaded, so it belongs after the grids are filled.
    cmdNuevo_->setEnabled(false);
    FijarColorFondo(cmdNuevo_, kColorCaraBoton);
}

// ---------------------------------------------------------------- respuestas

void FrmQumSup::CargarComboRespuesta(int tipo)
{
    AbrirBaseDatos();
    CargarComboSql(cboRes_, "Cod", "Nom", kSqlRespuestas, {tipo}, -1);
}

// The type of the current row chooses the editor. Types 1 and 3 use the number box, those above 3
// use the combo filled with the options of that type, and the rest, such as 2 or 0, get no editor
// and the row is only highlighted.
void FrmQumSup::EditarRespuesta()
{
    const int fila = vfxSup_->Fila();
    // With the heading alone Filas() is 1, and row 0 is the heading itself; neither has anything
    // to answer.
    if (vfxSup_->Filas() < 2 || fila < 1) return;
    const int tipo = static_cast<int>(ValorTexto(vfxSup_->Texto(fila, kTipo)));
    QWidget* editor = nullptr;
    if (tipo == 1 || tipo == 3) {
        editor = txtRes_;
        // The number box opens with the current answer so that it can be corrected, while the
        // combo is loaded again without a choice.
        txtRes_->setText(vfxSup_->Texto(fila, kRespuesta));
    } else if (tipo > 3) {
        editor = cboRes_;
        CargarComboRespuesta(tipo);
    } else {
        vfxSup_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
        ResaltarFila(vfxSup_);
        OcultarEditores();
        return;
    }
    // Focus is about to pass from the grid to the editor, and a highlight tied to focus would be
    // lost just while the row is being answered. TerminarRespuesta sets ConFoco again.
    vfxSup_->FijarModoResaltado(Grilla::Resaltado::Siempre);
    vfxSup_->FijarColumna(kRespuesta);
    // The model doesn't count the heading, so grid row 1 is model row 0.
    const QModelIndex indice = vfxSup_->model()->index(fila - 1, kRespuesta);
    // Scrolling goes before measuring because visualRect depends on the scroll position; a
    // rectangle taken earlier could place the editor over another row.
    vfxSup_->scrollTo(indice);
    const QRect celda = vfxSup_->visualRect(indice);
    // The cell rectangle is in viewport coordinates and the editors are children of the viewport,
    // so it serves as it is. The number box takes the exact cell, while the combo may grow
    // downwards to its natural height: a 20-pixel cell and a 26-pixel hint give 26.
    if (editor == txtRes_) editor->setGeometry(celda);
    else
        editor->setGeometry(celda.left(), celda.top(), celda.width(),
                            std::max(celda.height(), editor->sizeHint().height()));
    editor->show();
    editor->raise();
    // Focus comes after show, since a hidden widget can't take the keyboard at once.
    editor->setFocus();
    ResaltarFilaAmarillo(vfxSup_);
}

void FrmQumSup::RegistrarRespuestaNumero()
{
    const int fila = vfxSup_->Fila();
    // Sólo dígitos y a lo sumo nueve: el valor cabe entero; "007" queda 7 y vacío, 0.
    const QString valor = QString::number(txtRes_->text().toLongLong());
    txtRes_->setText(valor);
    vfxSup_->FijarTexto(fila, kRespuesta, valor);
    // Type 3 stores id 3001 and, in RtaSup, the result of PorcentajeError between the answer and
    // the row's balance. The other type that reaches here stores 1001 and the number itself: "007"
    // in a type 1 question leaves 7 as the answer and 7 in RtaSup.
    if (static_cast<int>(ValorTexto(vfxSup_->Texto(fila, kTipo))) != 3) {
        vfxSup_->FijarTexto(fila, kRtaId, QStringLiteral("1001"));
        vfxSup_->FijarTexto(fila, kRtaSup, valor);
    } else {
        vfxSup_->FijarTexto(fila, kRtaId, QStringLiteral("3001"));
        vfxSup_->FijarTexto(fila, kRtaSup, PorcentajeError(valor, vfxSup_->Texto(fila, kSaldo)));
    }
    TerminarRespuesta();
}

void FrmQumSup::RegistrarRespuestaOpcion()
{
    // With no option or a blank one nothing is written and the editor stays open. A blank text
    // would leave the row counted as unanswered.
    if (cboRes_->currentIndex() < 0 || cboRes_->currentText().isEmpty()) return;
    const int fila = vfxSup_->Fila();
    vfxSup_->FijarTexto(fila, kRespuesta, cboRes_->currentText());
    // The id comes from the data attached to the option and not from its text. RtaSup is fixed at
    // "0" because an option has no number to compare.
    vfxSup_->FijarTexto(fila, kRtaId, QString::number(DatoCombo(cboRes_)));
    vfxSup_->FijarTexto(fila, kRtaSup, QStringLiteral("0"));
    TerminarRespuesta();
}

// Common end of both kinds of answer, called once the row has its values: it repaints the code
// cell, refreshes the count, moves to the next question and puts the editors away.
void FrmQumSup::TerminarRespuesta()
{
    const int fila = vfxSup_->Fila();
    ColorFondoCelda(vfxSup_, kCodigo, fila, vfxSup_->Texto(fila, kRespuesta).isEmpty() ? 0 : kColorRespondida, false);
    txtNro_->setText(QStringLiteral("%1/%2").arg(ContarRespuestas()).arg(vfxSup_->Filas() - 1));
    vfxSup_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    ResaltarFila(vfxSup_);
    // On the last question the row stays put: with 12 questions Filas() is 13, and 12 < 12 is
    // false.
    if (fila < vfxSup_->Filas() - 1) vfxSup_->FijarFila(fila + 1);
    // Moving the focus sends FocusOut to the editor, and eventFilter empties it. That does no harm
    // here because the answer is already in the grid.
    vfxSup_->setFocus();
    OcultarEditores();
}

// Clears and hides both editors, so callers needn't know which one was open.
void FrmQumSup::OcultarEditores()
{
    txtRes_->clear();
    txtRes_->hide();
    cboRes_->Olvidar();
    cboRes_->hide();
}

// Handles Enter, Escape and loss of focus for the two editors. Returning true consumes the key, so
// the common field behaviour doesn't act on it as well; whatever else arrives follows its normal
// course.
bool FrmQumSup::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto != txtRes_ && objeto != cboRes_) return QWidget::eventFilter(objeto, evento);
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Escape) {
            // Escape goes back to the grid without touching the row, so an earlier answer remains
            // as it was.
            vfxSup_->setFocus();
            OcultarEditores();
            return true;
        }
        if (EsEnter(tecla)) {
            if (objeto == txtRes_) EjecutarOperacion([this] { RegistrarRespuestaNumero(); });
            else EjecutarOperacion([this] { RegistrarRespuestaOpcion(); });
            return true;
        }
    } else if (evento->type() == QEvent::FocusOut) {
        // Abrir la lista de opciones o pasar a otra aplicación no es salir del editor.
        const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
        if (razon == Qt::PopupFocusReason || razon == Qt::ActiveWindowFocusReason || cboRes_->view()->isVisible())
            return QWidget::eventFilter(objeto, evento);
        // Sólo Enter escribe: al salir el editor se vacía y se oculta.
        if (objeto == txtRes_) {
            txtRes_->clear();
            txtRes_->hide();
        } else {
            cboRes_->Olvidar();
            // Changing the index from code doesn't emit activated, so this return to the first
            // option records no answer. The count test avoids selecting in an empty list.
            if (cboRes_->count() > 0) cboRes_->setCurrentIndex(0);
            cboRes_->hide();
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------- guardar

void FrmQumSup::on_CmdAceptar_clicked()
{
    // The heading is discounted before comparing: 12 questions with 11 answers refuse to save, and
    // 12 with 12 go on to the confirmation.
    if (vfxSup_->Filas() - 1 != ContarRespuestas()) {
        MostrarAdvertencia(
            QStringLiteral("No se puede guardar la supervisión sin antes responder todas las preguntas."));
        FijarColorFondo(cmdAceptar_, kColorAmarillo);
        cmdAceptar_->setFocus();
        return;
    }
    if (!Preguntar(QStringLiteral("¿Desea guardar la supervisión automática?"), QStringLiteral("Que"))) {
        FijarColorFondo(cmdAceptar_, kColorAmarillo);
        cmdAceptar_->setFocus();
        return;
    }
    Aceptar();
}

// Reads the grids back into one structure, saves it and, only if that succeeded, closes the window
// and returns control to the CPTC.
void FrmQumSup::Aceptar()
{
    ReceptorSupervision* cpt = Cpt();
    if (!cpt) return;
    SupervisionPorGuardar supervision;
    supervision.dsrId = responsable_.dsrId;
    // The quarter and its name are asked of the CPTC again here; trimestre_ serves only the load.
    supervision.trimestre = cpt->TrimestreSupervisado();
    supervision.nombreTrimestre = cpt->TextoTrimestreSupervisado();
    for (const QStringList& f : FilasGrilla(vfxSup_))
        supervision.preguntas.push_back(
            {f[kCodigo], f[kPregunta], f[kTipo], f[kRespuesta], f[kRtaId], f[kRtaSup], f[kSaldo]});
    // Positions follow the columns set by IniciarGrillaIndicadores, as those of the lots below
    // follow IniciarGrillaMonitoreo.
    for (const QStringList& f : FilasGrilla(vfxAut_)) supervision.indicadores.push_back({f[0], f[1], f[2]});
    for (const QStringList& f : FilasGrilla(vfxMon_))
        supervision.lotes.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6]});
    bool guardada = false;
    {
        // The block limits the life of this object: it is destroyed as soon as the save ends,
        // before the window is painted as saved or a message appears.
        VentanaOcupada ocupada(this);
        guardada = EjecutarOperacion([&] {
            AbrirBaseDatos();
            GuardarSupervision(ConexionActual(), supervision);
        });
    }
    // Sin guardar la ventana sigue con sus respuestas: se puede volver a aceptar o cancelar.
    if (!guardada) return;
    ColorearCajasSupervision(kColorCeleste);
    GrillaGuardadaSimple(vfxSup_);
    vfxSup_->setEnabled(false);
    cmdAceptar_->setEnabled(false);
    VentanaActual = QStringLiteral("QumCpt");
    MostrarInformacion(QStringLiteral("La supervisión automática se guardó correctamente."));
    // cpt is a local pointer, so the last call uses no member of this window once it is closed.
    // The order also matters: the CPTC reports are saved only after the supervision has been
    // stored.
    Cerrar();
    cpt->GuardarReportesCPTC();
}

// ---------------------------------------------------------------- cancelar y cerrar

void FrmQumSup::on_CmdCancelar_clicked()
{
    if (ConfirmarCancelar()) Cerrar();
}

// Nada de la supervisión se escribe y el CPTC queda sin guardar.
bool FrmQumSup::ConfirmarCancelar()
{
    // On a refusal the button is marked and focused and the window stays. On acceptance
    // VentanaActual goes back to the CPTC before the window closes.
    if (!Preguntar(QStringLiteral("¿Desea cancelar el registro de supervisión automática?"), QStringLiteral("Exc"))) {
        FijarColorFondo(cmdCancelar_, kColorAmarillo);
        cmdCancelar_->setFocus();
        return false;
    }
    VentanaActual = QStringLiteral("QumCpt");
    return true;
}

void FrmQumSup::Cerrar()
{
    // The flag goes first because close() delivers closeEvent before returning, and without it a
    // window already saved or cancelled would ask for confirmation.
    cerrando_ = true;
    close();
}

// El cierre de la ventana por su marco es un "&Cancelar".
void FrmQumSup::closeEvent(QCloseEvent* evento)
{
    // With cerrando_ set the question is skipped. Otherwise the user came through the frame, and
    // ignoring the event is what keeps the window open when the answer is no.
    if (!cerrando_ && !ConfirmarCancelar()) {
        evento->ignore();
        return;
    }
    // Leaves the decision noted, so a further close event doesn't repeat the question.
    cerrando_ = true;
    QWidget::closeEvent(evento);
}

// ---------------------------------------------------------------- menús

void FrmQumSup::MenuDeGrilla(const QPoint& posicion)
{
    OrigenMenu = QStringLiteral("Grilla");
    // The menu array is shared, so it is emptied first; lines left by another grid would otherwise
    // appear in this menu.
    MenuGrilla.fill(QString());
    MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(vfxSup_->Filas() - 1);
    MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(vfxSup_->Columnas() - 1);
    MostrarMenuGrilla(posicion);
}

// La ventana es propia, fuera de la principal: su ayuda se abre desde aquí.
void FrmQumSup::keyPressEvent(QKeyEvent* evento)
{
    // Only F1 is taken; the remaining keys go to the base class so that their usual handling isn't
    // lost.
    if (evento->key() != Qt::Key_F1) return QWidget::keyPressEvent(evento);
    MostrarVentanaIndependiente(QStringLiteral("AyuMod"), this);
}

void FrmQumSup::mousePressEvent(QMouseEvent* evento)
{
    if (evento->button() != Qt::RightButton) return QWidget::mousePressEvent(evento);
    // OrigenMenu distinguishes a right click on the background from one on the grid, which
    // MenuDeGrilla marks as "Grilla".
    OrigenMenu = QStringLiteral("Fondo");
    MostrarMenuEmergente(QStringLiteral("MnuDer"), this, evento->globalPosition().toPoint());
}
