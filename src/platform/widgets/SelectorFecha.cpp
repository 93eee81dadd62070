#include "platform/widgets/SelectorFecha.h"

#include "platform/widgets/ColoresQt.h"
#include "shared/Colores.h"
#include "shared/Fechas.h"
#include "shared/Mensajes.h"
#include "shared/Programa.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

namespace {

constexpr Qt::KeyboardModifiers kModificadoresDeAtajo = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

bool EsDigito(const QKeyEvent* tecla)
{
    if (tecla->modifiers() & kModificadoresDeAtajo) return false;
    const QString texto = tecla->text();
    return texto.size() == 1 && texto[0] >= u'0' && texto[0] <= u'9';
}

// La barra que separa las secciones, tecleada como la escribe un usuario ("28/02/2027").
bool EsSeparador(const QKeyEvent* tecla)
{
    return !(tecla->modifiers() & kModificadoresDeAtajo) && tecla->text() == QLatin1String("/");
}

bool EsEnterFecha(const QKeyEvent* tecla) { return tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter; }

bool CambiaValor(int tecla)
{
    return tecla == Qt::Key_Up || tecla == Qt::Key_Down || tecla == Qt::Key_PageUp || tecla == Qt::Key_PageDown;
}

// Lo que escribiría en la caja sin pasar por lo tecleado: letras, pegar, deshacer.
bool EditaTexto(const QKeyEvent* tecla)
{
    for (const auto edicion :
         {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo,
          QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord, QKeySequence::DeleteCompleteLine})
        if (tecla->matches(edicion)) return true;
    return !(tecla->modifiers() & kModificadoresDeAtajo) && !tecla->text().isEmpty() && tecla->text()[0].isPrint();
}

// La tecla es el Alt+letra de un botón a la vista y habilitado de la ventana: Qt lo pulsaría
// sin sacar el foco del selector.
bool EsAtajoDeBoton(const QWidget* ventana, const QKeyEvent* tecla)
{
    if (!(tecla->modifiers() & Qt::AltModifier)) return false;
    const QKeySequence atajo(tecla->keyCombination());
    const QList<QAbstractButton*> botones = ventana->findChildren<QAbstractButton*>();
    return std::any_of(botones.cbegin(), botones.cend(), [&atajo](const QAbstractButton* boton) {
        return boton->isVisible() && boton->isEnabled() && boton->shortcut() == atajo;
    });
}

}  // namespace

SelectorFecha::SelectorFecha(QWidget* padre) : QDateEdit(padre)
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    setMinimumDate(TecleoFecha::Minima());
    setMaximumDate(TecleoFecha::Maxima());
    setDate(FechaVacia());
    // Lo tecleado lo lleva el selector: la caja sólo muestra su texto, sin que Qt lo acomode.
    lineEdit()->setValidator(nullptr);
    calendarWidget()->installEventFilter(this);
    lineEdit()->installEventFilter(this);
    paletaLinea_ = lineEdit()->palette();
    EmpezarTecleo(0);
}

QDate SelectorFecha::Fecha() const { return date(); }

void SelectorFecha::FijarFecha(const QDate& fecha) { setDate(fecha.isValid() ? fecha : FechaVacia()); }

QString SelectorFecha::Texto() const { return FechaTexto(date()); }

void SelectorFecha::FijarTexto(const QString& texto) { FijarFecha(FechaDeTexto(texto)); }

void SelectorFecha::Vaciar() { setDate(FechaVacia()); }

bool SelectorFecha::Vacio() const { return date() == FechaVacia(); }

// Sin fecha no se ve la marca 01/01/1900 mientras no se teclee sobre ella: la caja queda en
// blanco, también con el foco. Con el primer dígito se ven las secciones, para que lo
// tecleado se lea en la suya. Se decide al pintar la caja: así vale para toda fecha, también
// la puesta con las señales bloqueadas.
bool SelectorFecha::SinFechaNiTecleo() const { return Vacio() && !tecleo_.Tecleado(); }

void SelectorFecha::MostrarTexto()
{
    const bool oculto = SinFechaNiTecleo();
    if (oculto == textoOculto_) return;
    textoOculto_ = oculto;
    QPalette paleta = paletaLinea_;
    if (oculto) paleta.setColor(QPalette::Text, Qt::transparent);
    lineEdit()->setPalette(paleta);
}

void SelectorFecha::FijarSoloLectura(bool soloLectura)
{
    setReadOnly(soloLectura);
    setCalendarPopup(!soloLectura);
    setButtonSymbols(soloLectura ? QAbstractSpinBox::NoButtons : QAbstractSpinBox::UpDownArrows);
    lineEdit()->setCursor(soloLectura ? Qt::ArrowCursor : Qt::IBeamCursor);
    FijarColorFondo(this, soloLectura ? kColorCaraBoton : kColorBlanco);
}

bool SelectorFecha::ConDia() const { return displayedSections() & DaySection; }

void SelectorFecha::EmpezarTecleo(int seccion)
{
    tecleo_ = TecleoFecha(date(), ConDia(), seccion, minimumDate(), maximumDate());
    fechaTecleo_ = date();
    if (hasFocus()) MostrarTecleo();
}

void SelectorFecha::SeguirFecha()
{
    if (date() != fechaTecleo_ || tecleo_.Secciones() != (ConDia() ? 3 : 2)) EmpezarTecleo(tecleo_.Seccion());
}

// Lo tecleado a la vista: la sección actual marcada entera, o el cursor tras sus dígitos.
// Sin fecha ni tecleo no se marca nada: el cursor espera al comienzo de la caja en blanco.
void SelectorFecha::MostrarTecleo()
{
    QLineEdit* linea = lineEdit();
    const QSignalBlocker sinInterpretar(linea);
    linea->setText(tecleo_.Texto());
    if (SinFechaNiTecleo()) {
        linea->setCursorPosition(0);
        return;
    }
    const int seccion = tecleo_.Seccion();
    const int inicio = tecleo_.InicioSeccion(seccion);
    const int largo = tecleo_.LargoSeccion(seccion);
    if (tecleo_.Marcada()) linea->setSelection(inicio, largo);
    else linea->setCursorPosition(inicio + largo);
}

void SelectorFecha::Atender(TecleoFecha::Paso paso)
{
    if (paso == TecleoFecha::Paso::Rechazo) {
        RechazarTecleo();
        return;
    }
    // Todas las secciones tecleadas: la fecha ya es la tecleada y su Change corre (y pudo
    // poner otra).
    if (paso == TecleoFecha::Paso::Fecha) {
        AplicarFecha(tecleo_.AlSalir());
        SeguirFecha();
    }
    MostrarTecleo();
}

void SelectorFecha::AplicarFecha(const QDate& fecha)
{
    fechaTecleo_ = fecha;
    setDate(fecha);
}

bool SelectorFecha::CerrarTecleo()
{
    SeguirFecha();
    if (!tecleo_.Tecleado()) return true;
    const QDate fecha = tecleo_.AlSalir();
    if (!fecha.isValid()) {
        RechazarTecleo();
        return false;
    }
    AplicarFecha(fecha);
    EmpezarTecleo(0);
    return true;
}

// Lo tecleado se deja antes del aviso: mientras se lee, la caja ya muestra la fecha a la que
// vuelve (sin fecha, nada) y no la que Qt escribió por su cuenta.
void SelectorFecha::RechazarTecleo()
{
    FijarFecha(tecleo_.Mostrada());
    EmpezarTecleo(0);
    MostrarAdvertencia(QStringLiteral("La fecha registrada es incorrecta."));
    if (!hasFocus()) setFocus(Qt::OtherFocusReason);
}

template <typename Paso>
void SelectorFecha::CambiarSeccion(Paso paso)
{
    const int seccion = tecleo_.Seccion();
    if (!CerrarTecleo()) return;
    EmpezarTecleo(seccion);
    setCurrentSection(sectionAt(seccion));
    paso();
    EmpezarTecleo(seccion);
}

// Al entrar, la primera sección queda marcada: los dígitos la reemplazan y pasan solos a la
// siguiente, así "03" y "2028" dan 03/2028 sin elegir antes ninguna sección con el ratón.
void SelectorFecha::focusInEvent(QFocusEvent* evento)
{
    QDateEdit::focusInEvent(evento);
    // Enter y el cierre de la ventana llegan aquí antes que a ella: lo tecleado se lee antes.
    installEventFilter(this);
    for (QWidget* ancestro = parentWidget(); ancestro; ancestro = ancestro->parentWidget())
        ancestro->installEventFilter(this);
    focoConRaton_ = evento->reason() == Qt::MouseFocusReason;
    // Volver del calendario o de otra ventana (un mensaje) sigue con lo tecleado.
    if (evento->reason() == Qt::PopupFocusReason || evento->reason() == Qt::ActiveWindowFocusReason) {
        SeguirFecha();
        MostrarTecleo();
        return;
    }
    EmpezarTecleo(0);
}

// Al salir, lo tecleado queda o se rechaza a la vista, como con cualquier otra salida. Un
// selector que se oculta o se apaga con el foco no avisa: nadie podría corregirlo.
void SelectorFecha::focusOutEvent(QFocusEvent* evento)
{
    const bool sale =
        !isReadOnly() && evento->reason() != Qt::PopupFocusReason && evento->reason() != Qt::ActiveWindowFocusReason;
    if (sale) SeguirFecha();
    const bool tecleado = sale && tecleo_.Tecleado();
    const QDate fecha = tecleado ? tecleo_.AlSalir() : QDate();
    QDateEdit::focusOutEvent(evento);
    if (!tecleado) return;
    if (fecha.isValid()) AplicarFecha(fecha);
    else if (isVisible() && isEnabled()) RechazarTecleo();
    else FijarFecha(tecleo_.Mostrada());
    EmpezarTecleo(0);
}

bool SelectorFecha::event(QEvent* evento)
{
    if (evento->type() == QEvent::ShortcutOverride && !isReadOnly() && isEnabled() &&
        EsAtajoDeBoton(window(), static_cast<QKeyEvent*>(evento)) && !CerrarTecleo()) {
        // Aceptarlo aquí deja el atajo sin correr: la tecla llega al selector, que la descarta.
        atajoRechazado_ = true;
        evento->accept();
        return true;
    }
    return QDateEdit::event(evento);
}

// El tabulador pasa de sección; en la última (la primera, hacia atrás) sale del selector.
bool SelectorFecha::focusNextPrevChild(bool siguiente)
{
    if (isReadOnly()) return QDateEdit::focusNextPrevChild(siguiente);
    SeguirFecha();
    const int destino = tecleo_.Seccion() + (siguiente ? 1 : -1);
    if (destino < 0 || destino >= tecleo_.Secciones()) return QWidget::focusNextPrevChild(siguiente);
    Atender(tecleo_.IrASeccion(destino));
    return true;
}

void SelectorFecha::keyPressEvent(QKeyEvent* evento)
{
    if (std::exchange(atajoRechazado_, false) && (evento->modifiers() & Qt::AltModifier)) {
        evento->accept();
        return;
    }
    if (isReadOnly()) {
        QDateEdit::keyPressEvent(evento);
        return;
    }
    SeguirFecha();
    const int tecla = evento->key();
    const bool conAtajo = evento->modifiers() & kModificadoresDeAtajo;
    if (EsDigito(evento)) {
        Atender(tecleo_.Digito(evento->text().toInt()));
    } else if (EsSeparador(evento)) {
        Atender(tecleo_.Barra());
    } else if (tecla == Qt::Key_Backspace && !conAtajo) {
        tecleo_.Retroceso();
        MostrarTecleo();
    } else if (tecla == Qt::Key_Delete && !conAtajo) {
        tecleo_.Borrar();
        MostrarTecleo();
    } else if ((tecla == Qt::Key_Left || tecla == Qt::Key_Right) && !(evento->modifiers() & Qt::AltModifier)) {
        Atender(tecleo_.IrASeccion(tecleo_.Seccion() + (tecla == Qt::Key_Right ? 1 : -1)));
    } else if ((tecla == Qt::Key_Home || tecla == Qt::Key_End) && !conAtajo) {
        Atender(tecleo_.IrASeccion(tecla == Qt::Key_Home ? 0 : tecleo_.Secciones() - 1));
    } else if (CambiaValor(tecla) && !conAtajo) {
        CambiarSeccion([this, evento] { QDateEdit::keyPressEvent(evento); });
    } else if (EditaTexto(evento)) {
        evento->accept();
    } else {
        // Enter (ya leído), el calendario, Escape y los atajos siguen su camino.
        QDateEdit::keyPressEvent(evento);
        if (hasFocus()) MostrarTecleo();
    }
}

void SelectorFecha::wheelEvent(QWheelEvent* evento)
{
    if (isReadOnly() || !hasFocus()) {
        QDateEdit::wheelEvent(evento);
        return;
    }
    CambiarSeccion([this, evento] { QDateEdit::wheelEvent(evento); });
}

bool SelectorFecha::eventFilter(QObject* objeto, QEvent* evento)
{
    // Enter: la ventana lo atiende (busca o pasa con la fecha) con lo tecleado ya leído; si
    // se rechaza, no le llega. La próxima fecha se teclea desde el día y no sobre el año.
    if (objeto == this) {
        if (evento->type() == QEvent::KeyPress && !isReadOnly() && EsEnterFecha(static_cast<QKeyEvent*>(evento))) {
            if (!CerrarTecleo()) return true;
            EmpezarTecleo(0);
        }
        return false;
    }
    // La ventana que se cierra con lo tecleado: se lee antes, y si se rechaza no se cierra.
    if (evento->type() == QEvent::Close && hasFocus() && !isReadOnly() && objeto->isWidgetType() &&
        static_cast<QWidget*>(objeto)->isAncestorOf(this)) {
        if (CerrarTecleo()) return false;
        evento->ignore();
        return true;
    }
    if (objeto == lineEdit()) {
        if (evento->type() == QEvent::Paint) MostrarTexto();
        // Un clic marca una sección entera (el que trae el foco, la primera): los dígitos que
        // siguen la llenan desde su comienzo. Arrastrar no marca otra cosa.
        const auto* raton = static_cast<QMouseEvent*>(evento);
        const bool pulsa = evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::MouseButtonDblClick;
        if (pulsa && raton->button() == Qt::LeftButton) {
            if (!hasFocus()) setFocus(Qt::MouseFocusReason);
            if (std::exchange(focoConRaton_, false)) {
                EmpezarTecleo(0);
            } else if (!isReadOnly()) {
                SeguirFecha();
                // En la caja en blanco no hay sección a la vista: se teclea desde el comienzo.
                const int posicion = lineEdit()->cursorPositionAt(raton->position().toPoint());
                Atender(tecleo_.IrASeccion(SinFechaNiTecleo() ? 0 : tecleo_.SeccionEn(posicion)));
            }
            return true;
        }
        if (evento->type() == QEvent::MouseMove && (raton->buttons() & Qt::LeftButton)) return true;
    }
    // Sin fecha, el calendario se abre en el mes de hoy y no en enero de 1900.
    if (objeto == calendarWidget() && evento->type() == QEvent::Show && Vacio())
        calendarWidget()->setCurrentPage(Hoy().year(), Hoy().month());
    return QDateEdit::eventFilter(objeto, evento);
}
