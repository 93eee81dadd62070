/*
 * Takes an error report or suggestion of limited length, looks for similar ones while its first
 * characters are typed, and stores it as a row of TblErrores. Every change of the text goes
 * through on_TxtErr_textChanged, which cuts the excess, refreshes the counter and may start the
 * search. Accepting validates, asks for confirmation and runs GuardarError; if that succeeds, the
 * inputs stay disabled and the window can just be closed. The flag tecleado_, set by the event
 * filter, keeps the search off until a key has been typed.
 */
#include "shell/FrmAyuRep.h"

#include "database/Esquema.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Colacion.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Consultas.h"
#include "shared/DatosIngreso.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/Programa.h"
#include "shared/SinCaminoMenu.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"
#include "shared/widgets/ToolTips.h"
#include "shell/AparienciaVentanas.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// At the 15 twips per pixel of the window size below (9300 to 620), this is about 753 pixels.
constexpr int kAnchoSimilares = 11300;   // twips: más ancho que la lista, que se desplaza
constexpr int kCaracteresBusqueda = 10;  // sólo se busca mientras se escriben los primeros
constexpr int kPocasLetras = 10;         // desde aquí el contador se pone rojo

// El texto se busca literal: un % o un _ escritos no son comodines.
const char* const kSqlSimilares =
    "SELECT a.ErrNom AS Nom FROM TblErrores AS a WHERE a.ErrNom LIKE ? ESCAPE '\\' ORDER BY a.ErrNom LIMIT 50";
// ORDER BY 1 sorts by the first selected column, ErrId, so the single row holds the highest id.
const char* const kSqlUltimoId = "SELECT a.ErrId AS Id FROM TblErrores AS a ORDER BY 1 DESC LIMIT 1";
const char* const kSqlGuardar =
    "INSERT INTO TblErrores (ErrId, ErrVen, ErrNom, ErrTip, ErrSis, ErrFch) VALUES (?, ?, ?, ?, ?, ?)";

// Un texto compuesto más largo que su columna se corta al ancho de la columna.
QString CortarAlCampo(const QString& texto, const char* campo)
{
    // A column that is not in the schema, or has length 0, leaves the text whole.
    const DefinicionCampo* definicion = EsquemaVersion12().Campo("TblErrores", campo);
    return definicion && definicion->longitud > 0 ? texto.left(definicion->longitud) : texto;
}

const RegistroVentana registroFrmAyuRep(
    {"AyuRep"}, [](const QString&) { return new FrmAyuRep; }, FormaVentana::Independiente);

QString TextoLetrasRestantes(int restantes)
{
    return QStringLiteral("              Letras Restantes:              (%1)").arg(restantes);
}

}  // namespace

FrmAyuRep::FrmAyuRep() : QWidget(nullptr, kMarcoFijo)
{
    setObjectName(QStringLiteral("FrmAyuRep"));
    setWindowTitle(QStringLiteral("Ayuda > Reportar Error/Sugerencia"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Pedirla otra vez no borra lo que se lleva escrito.
    setProperty(kSoloAlFrente, true);

    auto* titulo = new QLabel(QStringLiteral("Reportar Error/Sugerencia"), this);
    QFont letraTitulo = LetraNegrita();
    letraTitulo.setPointSizeF(12);
    titulo->setFont(letraTitulo);
    titulo->setAlignment(Qt::AlignCenter);
    auto* lblSim = new QLabel(QStringLiteral("Errores/Sugerencias registrados parecidos:"), this);
    auto* lblErr = new QLabel(QStringLiteral("Descripción del error/sugerencia:"), this);
    auto* lblTip = new QLabel(QStringLiteral("Tipo de registro:"), this);

    vfxSim_ = new Grilla(this);
    vfxSim_->setObjectName(QStringLiteral("VfxSim"));
    txtErr_ = new QPlainTextEdit(this);
    txtErr_->setObjectName(QStringLiteral("TxtErr"));
    txtNro_ = new QTextEdit(this);
    txtNro_->setObjectName(QStringLiteral("TxtNro"));
    txtNro_->setReadOnly(true);
    txtNro_->setFocusPolicy(Qt::NoFocus);
    txtNro_->setFixedWidth(110);
    txtNro_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cboTip_ = new QComboBox(this);
    cboTip_->setObjectName(QStringLiteral("CboTip"));
    cmdAceptar_ = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar_->setObjectName(QStringLiteral("CmdAceptar"));
    cmdCancelar_ = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar_->setObjectName(QStringLiteral("CmdCancelar"));
    // Outside a QDialog auto-default is off unless set; with it, Enter presses the focused button,
    // which completes the Enter chain set up below.
    for (QPushButton* boton : {cmdAceptar_, cmdCancelar_}) boton->setAutoDefault(true);
    lblErr->setBuddy(txtErr_);
    lblTip->setBuddy(cboTip_);

    auto* descripcion = new QHBoxLayout;
    descripcion->addWidget(txtErr_);
    descripcion->addWidget(txtNro_);
    auto* pie = new QHBoxLayout;
    pie->addWidget(lblTip);
    pie->addWidget(cboTip_, 1);
    pie->addStretch();
    pie->addWidget(cmdAceptar_);
    pie->addWidget(cmdCancelar_);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(titulo);
    principal->addWidget(lblSim);
    principal->addWidget(vfxSim_, 1);
    principal->addWidget(lblErr);
    principal->addLayout(descripcion);
    principal->addLayout(pie);
    setFixedSize(620, 350);  // 9300 x 5250 twips

    PrepararCampos(this);
    FiltrarCampo(txtErr_, FiltrarTeclaTexto, Conversion::Mayusculas);
    // Después del comportamiento común: Enter y Escape llegan aquí primero.
    txtErr_->installEventFilter(this);
    EnterPasaA(txtErr_, cboTip_);
    EnterPasaA(cboTip_, cmdAceptar_);
    ToolTipBoton(cmdAceptar_, QStringLiteral("AC1"));
    ToolTipBoton(cmdCancelar_, QStringLiteral("CA1"));

    // Apertura: todo vacío, el tipo sin elegir y los controles de entrada habilitados.
    CargarComboLista(cboTip_, 2, {QStringLiteral("Error"), QStringLiteral("Sugerencia")}, -1);
    IniciarGrillaUnaColumna(vfxSim_, kAnchoSimilares);
    GrillaHabilitada(vfxSim_);
    MostrarLetrasRestantes();
    // The element type is written out because the pointers are of different classes and none could
    // be deduced.
    for (QWidget* control : std::initializer_list<QWidget*>{txtErr_, cboTip_, txtNro_})
        FijarColorFondo(control, kColorBlanco);
    // Links the on_<object name>_<signal> slots, so it needs the children created and named.
    // Renaming one of those objects disconnects its slot. Coming last, it also keeps the initial
    // loading from firing them.
    QMetaObject::connectSlotsByName(this);
}

FrmAyuRep::~FrmAyuRep() = default;

void FrmAyuRep::MostrarLetrasRestantes()
{
    const int restantes = kLargoDescripcion - int(txtErr_->toPlainText().size());
    txtNro_->setPlainText(TextoLetrasRestantes(restantes));
    // setAlignment() acts on the selected paragraphs, so everything is selected first; moving the
    // cursor to the start then removes the highlight.
    txtNro_->selectAll();
    txtNro_->setAlignment(Qt::AlignCenter);
    txtNro_->moveCursor(QTextCursor::Start);
    // With 11 characters left the counter is still white; with 10 it turns red.
    FijarColorFondo(txtNro_, restantes <= kPocasLetras ? kColorRojo : kColorBlanco);
}

void FrmAyuRep::on_TxtErr_textChanged()
{
    // Lo pegado o escrito de más se corta al largo de la descripción.
    const QString texto = txtErr_->toPlainText();
    // setPlainText() emits textChanged again, so a nested call of this slot refreshes the counter
    // with the cut text; the return avoids doing it twice.
    if (texto.size() > kLargoDescripcion) {
        QTextCursor cursor = txtErr_->textCursor();
        const int posicion = cursor.position();
        txtErr_->setPlainText(texto.left(kLargoDescripcion));
        cursor = txtErr_->textCursor();
        // Replacing the text sends the cursor to the start. It goes back to where it was, limited
        // to the new end because a position beyond the text is not valid.
        cursor.setPosition(qMin(posicion, kLargoDescripcion));
        txtErr_->setTextCursor(cursor);
        return;
    }
    MostrarLetrasRestantes();
    // The cursor position decides, not the length: at position 10 it still searches, at 11 it does
    // not, and editing the start of a long text searches again.
    if (tecleado_ && txtErr_->textCursor().position() <= kCaracteresBusqueda) BuscarErroresSimilares();
}

void FrmAyuRep::BuscarErroresSimilares()
{
    // An empty text gives the pattern "%%", which matches every non-null description, up to the 50
    // rows of the query.
    const QString patron = QStringLiteral("%") + EscaparLike(txtErr_->toPlainText()) + QStringLiteral("%");
    EjecutarOperacion([&] {
        AbrirBaseDatos();
        IniciarGrillaUnaColumna(vfxSim_, kAnchoSimilares);
        CargarPrimeraColumna(vfxSim_, kSqlSimilares, {patron});
    });
}

void FrmAyuRep::on_VfxSim_mouseMoved(int fila, int)
{
    // Shows in full a row that may run past the visible width. With fewer than two rows, or off
    // the rows, the previous tool-tip stays.
    if (vfxSim_->Filas() >= 2 && fila >= 0) vfxSim_->setToolTip(vfxSim_->Texto(fila, 0));
}

void FrmAyuRep::on_CmdAceptar_clicked()
{
    for (QWidget* control : std::initializer_list<QWidget*>{txtErr_, cboTip_, txtNro_})
        FijarColorFondo(control, kColorBlanco);
    FijarColorFondo(cmdAceptar_, kColorCaraBoton);
    const QString texto = txtErr_->toPlainText();
    // Rewritten only if trimming changes something, since that fires textChanged and moves the
    // cursor. A text of blanks alone reaches the next check empty.
    if (texto.trimmed() != texto) txtErr_->setPlainText(texto.trimmed());

    // Both checks return true when the field is empty, which ends the attempt before the question
    // is asked; the text is checked before the type.
    if (ValidarTextoVacio(txtErr_, QStringLiteral("Registrar el error/sugerencia."))) return;
    if (ValidarComboVacio(cboTip_, QStringLiteral("Seleccionar el tipo de registro."))) return;
    if (!Preguntar(QStringLiteral("¿Desea guardar el registro de error/sugerencia?"), QStringLiteral("Que"))) return;

    // A disabled window takes no clicks or keys, so a second save cannot start during this one. It
    // is enabled again before the result is tested, so a failure leaves the text ready for another
    // try.
    setEnabled(false);
    setCursor(Qt::WaitCursor);
    const bool guardado = EjecutarOperacion([this] { GuardarError(); });
    unsetCursor();
    setEnabled(true);
    if (!guardado) return;

    // Guardado: nada se puede cambiar; sólo "&Cancelar" actúa.
    for (QWidget* control : std::initializer_list<QWidget*>{txtErr_, cboTip_, txtNro_}) {
        FijarColorFondo(control, kColorCeleste);
        control->setEnabled(false);
    }
    GrillaGuardada(vfxSim_);
    cmdAceptar_->setEnabled(false);
    MostrarInformacion(QStringLiteral("ACGuardar"));
    FijarColorFondo(cmdCancelar_, kColorAmarillo);
    // The focused button may just have been disabled; from here Enter closes the window.
    cmdCancelar_->setFocus();
}

void FrmAyuRep::GuardarError()
{
    AbrirBaseDatos();
    CargarDatosAdministrativos();
    // Sin persona ligada al usuario el nombre queda vacío, no el de otra sesión.
    NombreDispensador.clear();
    CargarDispensador();
    CargarVersionSistema();

    BaseDatos& bd = ConexionActual();
    // Se abre sobre cualquier ventana y ningún perfil la apaga: no guarda por el camino de
    // la ventana de área activa, que la etapa pudo cerrar.
    const SinCaminoMenu ayuda;
    // Reading the last id, the insert and GuardarUltimoIngreso share one transaction, confirmed at
    // the very end. If the last id is 41, the new row gets 42. The SinCaminoMenu object above
    // lives until the function returns, so it covers them all.
    Transaccion transaccion(bd);
    const int id = ConsultarId(kSqlUltimoId) + 1;
    // Cutting to the column width drops characters from the right, so the user name is lost first.
    // With no linked person the text ends in "Usuario: ()".
    const QString ventana = QStringLiteral("Ventana: (") + VentanaActual + QStringLiteral("), PI: (") +
                            CodigoInstitucion + QStringLiteral("), Usuario: (") + NombreDispensador +
                            QStringLiteral(")");
    bd.Ejecutar(kSqlGuardar,
                {id, CortarAlCampo(ventana, "ErrVen"), CortarAlCampo(txtErr_->toPlainText(), "ErrNom"),
                 CortarAlCampo(cboTip_->currentText(), "ErrTip"),
                 CortarAlCampo(QStringLiteral("QUMA-(") + VersionSistema + QStringLiteral(")"), "ErrSis"), Hoy()});
    GuardarUltimoIngreso();
    transaccion.Confirmar();
}

// Closes without asking, before or after saving; WA_DeleteOnClose then destroys the window.
void FrmAyuRep::on_CmdCancelar_clicked() { close(); }

bool FrmAyuRep::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == txtErr_ && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Escape) {
            // Cierra en el acto, sin preguntar y sin guardar.
            close();
            // The deletion that close() brings is deferred, so the text box still exists here;
            // returning true keeps Escape from reaching it.
            return true;
        }
        // The key arrives before the text changes, so the first letter already triggers a search.
        // Keys without text, such as the arrows, do not count.
        if (!tecla->text().isEmpty()) tecleado_ = true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void FrmAyuRep::contextMenuEvent(QContextMenuEvent* evento) { MostrarMenuDerecho(this, evento->globalPos()); }

void FrmAyuRep::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Showing the window again after hiding it must not undo a move made by the user.
    if (centrada_) return;
    centrada_ = true;
    CentrarVentana(this, parentWidget() ? parentWidget()->window() : nullptr);
}
