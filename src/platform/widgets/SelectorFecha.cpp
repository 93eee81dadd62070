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

#include <algorithm>
#include <utility>

namespace {

// Los dígitos de una sección completa: el año lleva cuatro, el día y el mes dos.
int AnchoSeccion(QDateTimeEdit::Section seccion) { return seccion == QDateTimeEdit::YearSection ? 4 : 2; }

// Shift, Ctrl, Alt o AltGr solos: llegan antes de la tecla que acompañan ("/" es Shift+7 en
// un teclado español) y no cambian lo tecleado.
bool EsModificador(int tecla)
{
    return tecla == Qt::Key_Shift || tecla == Qt::Key_Control || tecla == Qt::Key_Alt || tecla == Qt::Key_Meta ||
           tecla == Qt::Key_AltGr;
}

bool EsDigito(const QKeyEvent* tecla)
{
    if (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString texto = tecla->text();
    return texto.size() == 1 && texto[0] >= u'0' && texto[0] <= u'9';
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

// La barra que separa las secciones, tecleada como la escribe un usuario ("28/02/2027").
bool EsSeparador(const QKeyEvent* tecla)
{
    if (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    return tecla->text() == QLatin1String("/");
}

bool CambiaValor(int tecla)
{
    return tecla == Qt::Key_Up || tecla == Qt::Key_Down || tecla == Qt::Key_PageUp || tecla == Qt::Key_PageDown;
}

}  // namespace

SelectorFecha::SelectorFecha(QWidget* padre) : QDateEdit(padre)
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    setMinimumDate(FechaVacia());
    setMaximumDate(QDate(9999, 12, 31));
    setDate(FechaVacia());
    // Un dígito que no forma fecha no la cambia a otra: al salir vuelve la que había.
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    calendarWidget()->installEventFilter(this);
    lineEdit()->installEventFilter(this);
    anterior_ = date();
    paletaLinea_ = lineEdit()->palette();
    MostrarTexto();
    // Una fecha puesta por el programa, el calendario o la rueda no es tecleada: desde ella
    // se vuelve si lo que se teclee después no es una fecha.
    connect(this, &QDateEdit::dateChanged, this, [this](const QDate& fecha) {
        MostrarTexto();
        if (enTecla_) return;
        anterior_ = fecha;
        tecleado_.clear();
    });
}

QDate SelectorFecha::Fecha() const { return date(); }

void SelectorFecha::FijarFecha(const QDate& fecha) { setDate(fecha.isValid() ? fecha : FechaVacia()); }

QString SelectorFecha::Texto() const { return FechaTexto(date()); }

void SelectorFecha::FijarTexto(const QString& texto) { FijarFecha(FechaDeTexto(texto)); }

void SelectorFecha::Vaciar() { setDate(FechaVacia()); }

bool SelectorFecha::Vacio() const { return date() == FechaVacia(); }

// Sin fecha y sin el foco no se ve la marca 01/01/1900: la caja queda en blanco. Con el foco
// se ve, para que los dígitos tecleados se lean en su sección.
void SelectorFecha::MostrarTexto()
{
    const bool oculto = Vacio() && !hasFocus();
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

// Al entrar, la primera sección queda marcada: los dígitos la reemplazan y pasan solos a la
// siguiente, así "03" y "2028" dan 03/2028 sin elegir antes ninguna sección con el ratón.
void SelectorFecha::focusInEvent(QFocusEvent* evento)
{
    QDateEdit::focusInEvent(evento);
    MostrarTexto();
    if (evento->reason() == Qt::PopupFocusReason) return;
    saltoSolo_ = false;
    saltoTecleado_ = false;
    setSelectedSection(sectionAt(0));
    focoConRaton_ = evento->reason() == Qt::MouseFocusReason;
    if (evento->reason() == Qt::ActiveWindowFocusReason) return;
    anterior_ = date();
    tecleado_.clear();
    OlvidarDigitos();
}

// Al salir, una sección a medias que no se completa sola ("202" como año, "0" como mes) o
// un día que quedó cambiado por el mes tecleado después se rechazan: Qt volvería callado a
// la fecha anterior o se quedaría con otra.
void SelectorFecha::focusOutEvent(QFocusEvent* evento)
{
    const bool revisar = !isReadOnly() && isEnabled() && isVisible() && evento->reason() != Qt::PopupFocusReason &&
                         evento->reason() != Qt::ActiveWindowFocusReason;
    const bool completa = !revisar || !TextoAMedias();
    const QDate tecleada = completa ? FechaTecleada() : QDate();
    tecleado_.clear();
    OlvidarDigitos();
    const QDate anterior = anterior_;
    enTecla_ = true;
    QDateEdit::focusOutEvent(evento);
    enTecla_ = false;
    MostrarTexto();
    if (!revisar) return;
    if (tecleada.isValid()) {
        if (tecleada != date()) {
            enTecla_ = true;
            setDate(tecleada);
            enTecla_ = false;
        }
        anterior_ = date();
        return;
    }
    anterior_ = anterior;
    RechazarTecleo();
}

bool SelectorFecha::event(QEvent* evento)
{
    if (evento->type() == QEvent::ShortcutOverride && !isReadOnly() && isEnabled()) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (EsAtajoDeBoton(window(), tecla) && !AplicarTecleo()) {
            // Aceptarlo aquí deja el atajo sin correr: la tecla llega al selector, que la descarta.
            atajoRechazado_ = true;
            evento->accept();
            RechazarTecleo();
            return true;
        }
        // Enter lo atiende antes la ventana (busca o pasa con la fecha): la fecha ya debe ser la
        // tecleada, o rechazarse, y no la que Qt acortó al mes que se ve ("31/04" sobre marzo).
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && !tecleado_.isEmpty() &&
            !TextoAMedias() && !AplicarTecleo())
            RechazarTecleo();
    }
    return QDateEdit::event(evento);
}

// Lo tecleado hasta ahora es una fecha completa y es la que el selector da, como lo pide la
// salida del foco.
bool SelectorFecha::TecleoEsLaFecha() const { return !TextoAMedias() && FechaTecleada() == date(); }

// La fecha que dan las secciones tecleadas con las que no se tocaron; nula si no existe o
// queda fuera del selector. Un día no tecleado se acorta al mes tecleado; el de un selector
// sin día (mm/yyyy) es el de antes de teclear, que Qt pudo haber acortado por el camino.
QDate SelectorFecha::FechaTecleada() const
{
    if (tecleado_.isEmpty()) return date();
    const int anio = tecleado_.value(YearSection, date().year());
    const int mes = tecleado_.value(MonthSection, date().month());
    const QDate primero(anio, mes, 1);
    const int diaAntes = (displayedSections() & DaySection) || !anterior_.isValid() ? date().day() : anterior_.day();
    const int dia = tecleado_.contains(DaySection) ? tecleado_.value(DaySection)
                                                   : std::min(diaAntes, primero.isValid() ? primero.daysInMonth() : 1);
    const QDate fecha(anio, mes, dia);
    if (!fecha.isValid() || fecha < minimumDate() || fecha > maximumDate()) return {};
    return fecha;
}

// Como la salida del foco, sin salir: la fecha tecleada queda en el selector, o no es una fecha.
bool SelectorFecha::AplicarTecleo()
{
    if (TextoAMedias()) return false;
    const QDate fecha = FechaTecleada();
    if (!fecha.isValid()) return false;
    if (fecha != date()) {
        enTecla_ = true;
        setDate(fecha);
        enTecla_ = false;
    }
    return true;
}

void SelectorFecha::OlvidarDigitos()
{
    digitos_.clear();
    seccionDigitos_ = NoSection;
    diaPendiente_ = false;
}

// Lo que se ve no es una fecha ni se completa sola ("0" como mes, "202" como año).
bool SelectorFecha::TextoAMedias() const
{
    QString texto = lineEdit()->displayText();
    int posicion = lineEdit()->cursorPosition();
    if (validate(texto, posicion) == QValidator::Acceptable) return false;
    fixup(texto);
    return validate(texto, posicion) != QValidator::Acceptable;
}

// Pasar de sección (el tabulador, las flechas, "/") con una sección a medias hace que Qt
// la cambie callado por la que había: se rechaza a la vista.
bool SelectorFecha::focusNextPrevChild(bool siguiente)
{
    const bool aMedias = !isReadOnly() && TextoAMedias();
    const int rechazos = rechazos_;
    OlvidarDigitos();
    saltoTecleado_ = false;
    enTecla_ = true;
    const bool resultado = QDateEdit::focusNextPrevChild(siguiente);
    enTecla_ = false;
    // Si el foco salió del selector, la salida ya lo revisó.
    if (aMedias && rechazos == rechazos_ && hasFocus() && !TextoAMedias()) RechazarTecleo();
    return resultado;
}

void SelectorFecha::keyPressEvent(QKeyEvent* evento)
{
    if (std::exchange(atajoRechazado_, false) && (evento->modifiers() & Qt::AltModifier)) {
        evento->accept();
        return;
    }
    if (EsModificador(evento->key())) {
        QDateEdit::keyPressEvent(evento);
        return;
    }
    // Tras una sección que se completó sola ("28", "5" como día) la barra ya está pasada: no
    // salta otra sección. Tras una sección a medias ("1" como mes) la cierra y pasa a la
    // siguiente, como el tabulador.
    const bool saltoSolo = std::exchange(saltoSolo_, false);
    const bool diaPendiente = std::exchange(diaPendiente_, false);
    const bool saltoTecleado = std::exchange(saltoTecleado_, false);
    if (!isReadOnly() && EsSeparador(evento)) {
        evento->accept();
        const Section seccion = currentSection();
        const QString digitos = std::exchange(digitos_, {});
        if (saltoSolo || seccion == NoSection || currentSectionIndex() + 1 >= sectionCount()) return;
        if (TextoAMedias()) {
            RechazarTecleo();
            return;
        }
        const int valor = (seccionDigitos_ == seccion && !digitos.isEmpty() ? digitos : sectionText(seccion)).toInt();
        enTecla_ = true;
        QDateEdit::keyPressEvent(evento);
        enTecla_ = false;
        if (currentSection() != seccion) {
            tecleado_[seccion] = valor;
            saltoTecleado_ = true;
        }
        return;
    }
    // Retroceso al comienzo de una sección a la que se llegó tecleando la anterior ("20/02" y
    // el año marcado) vuelve a esa sección y la marca entera: Qt borraría el año, y la corrección
    // es de lo recién tecleado. El próximo Retroceso o dígito la reemplaza.
    if (saltoTecleado && !isReadOnly() && evento->key() == Qt::Key_Backspace &&
        !(evento->modifiers() & ~Qt::KeypadModifier) && VolverSeccionTecleada()) {
        evento->accept();
        return;
    }
    // El "3" de un día sobre un febrero mostrado pasó solo al mes: el dígito que sigue es el
    // del día (30, 31), que se anota tecleado aunque el mes mostrado no lo tenga.
    if (diaPendiente && !isReadOnly() && EsDigito(evento)) {
        evento->accept();
        const int dia = 30 + evento->text().toInt();
        if (dia > 31) {
            RechazarTecleo();
            return;
        }
        tecleado_[DaySection] = dia;
        saltoSolo_ = true;
        saltoTecleado_ = true;
        CerrarTecleo();
        return;
    }
    if (isReadOnly() || !EsDigito(evento)) {
        OlvidarDigitos();
        const bool aMedias = !isReadOnly() && TextoAMedias();
        const int rechazos = rechazos_;
        const QString antes = lineEdit()->text();
        const bool enTecla = std::exchange(enTecla_, true);
        QDateEdit::keyPressEvent(evento);
        enTecla_ = enTecla;
        // Las flechas cambian la sección sin teclearla: lo tecleado antes ya no cuenta.
        if (CambiaValor(evento->key())) tecleado_.clear();
        if (aMedias && rechazos == rechazos_ && hasFocus() && lineEdit()->text() != antes && !TextoAMedias())
            RechazarTecleo();
        return;
    }
    const Section seccion = currentSection();
    const QString antes = lineEdit()->text();
    // Lo tecleado en la sección: el dígito sigue a los anteriores o, con la sección entera
    // marcada, empieza de nuevo. Qt acorta el día al mes que se ve (29 sobre febrero de 2027 da
    // 28): lo que cuenta es lo tecleado.
    QString digitos;
    if (seccionDigitos_ == seccion && !digitos_.isEmpty()) digitos = digitos_ + evento->text();
    else if (seccion != NoSection && lineEdit()->selectedText() == sectionText(seccion)) digitos = evento->text();
    enTecla_ = true;
    QDateEdit::keyPressEvent(evento);
    enTecla_ = false;
    // Qt descarta en silencio el dígito que no cabe ("3" tras el mes "1", un quinto dígito
    // del año): se rechaza a la vista. El que repite la sección que se veía ("5" sobre el día
    // 05) deja el mismo texto pero pasa a la sección siguiente.
    if (lineEdit()->text() == antes && currentSection() == seccion) {
        RechazarTecleo();
        return;
    }
    saltoSolo_ = currentSection() != seccion;
    saltoTecleado_ = saltoSolo_;
    if (digitos.isEmpty()) digitos = sectionText(seccion);
    // Un día de un dígito que en un mes de 31 días admitiría otro ("3") y que Qt cerró por el
    // mes que se ve: el próximo dígito aún es del día.
    diaPendiente_ =
        saltoSolo_ && seccion == DaySection && digitos.size() == 1 && digitos.toInt() * 10 <= 31 && digitos.toInt() > 0;
    if (saltoSolo_ || digitos.size() >= AnchoSeccion(seccion)) {
        digitos_.clear();
        seccionDigitos_ = NoSection;
    } else {
        digitos_ = digitos;
        seccionDigitos_ = seccion;
    }
    AnotarDigito(seccion, digitos);
}

// La sección actual está marcada entera y la anterior se terminó de teclear: vuelve a la
// anterior, marcada entera, y la deja sin teclear.
bool SelectorFecha::VolverSeccionTecleada()
{
    const int indice = currentSectionIndex();
    if (indice < 1) return false;
    const QString texto = sectionText(currentSection());
    if (texto.isEmpty() || lineEdit()->selectedText() != texto) return false;
    const Section anterior = sectionAt(indice - 1);
    if (!tecleado_.contains(anterior)) return false;
    tecleado_.remove(anterior);
    OlvidarDigitos();
    setSelectedSection(anterior);
    return true;
}

// Tras Enter (que la ventana pudo haber atendido antes, buscando con la fecha) el selector que
// sigue con el foco y tiene una fecha entera vuelve a su primera sección: la próxima fecha se
// teclea desde el día y no sobre el año.
void SelectorFecha::keyReleaseEvent(QKeyEvent* evento)
{
    QDateEdit::keyReleaseEvent(evento);
    if ((evento->key() != Qt::Key_Return && evento->key() != Qt::Key_Enter) || !hasFocus() || isReadOnly() ||
        !TecleoEsLaFecha())
        return;
    tecleado_.clear();
    OlvidarDigitos();
    saltoSolo_ = false;
    saltoTecleado_ = false;
    anterior_ = date();
    setSelectedSection(sectionAt(0));
}

// Anota la sección que el dígito completó con lo tecleado en ella (no con lo que Qt muestra).
void SelectorFecha::AnotarDigito(Section seccion, const QString& digitos)
{
    if (seccion == NoSection) return;
    if (currentSection() != seccion || digitos.size() >= AnchoSeccion(seccion)) tecleado_[seccion] = digitos.toInt();
    else tecleado_.remove(seccion);
    CerrarTecleo();
}

// Con todas las secciones tecleadas, la fecha es la tecleada (Qt pudo haber acortado el día por
// el mes que se veía, o al llegar el mes: 29/02 con el año de antes) o se rechaza.
void SelectorFecha::CerrarTecleo()
{
    for (int i = 0; i < sectionCount(); ++i)
        if (!tecleado_.contains(sectionAt(i))) return;
    const QDate fecha = FechaTecleada();
    if (!fecha.isValid()) {
        RechazarTecleo();
        return;
    }
    tecleado_.clear();
    if (fecha == date()) return;
    enTecla_ = true;
    setDate(fecha);
    enTecla_ = false;
}

void SelectorFecha::RechazarTecleo()
{
    ++rechazos_;
    tecleado_.clear();
    OlvidarDigitos();
    FijarFecha(anterior_);
    MostrarAdvertencia(QStringLiteral("La fecha registrada es incorrecta."));
    if (!hasFocus()) setFocus(Qt::OtherFocusReason);
    setSelectedSection(sectionAt(0));
}

bool SelectorFecha::eventFilter(QObject* objeto, QEvent* evento)
{
    // Un clic marca una sección entera (el que trae el foco, la primera): sin eso el cursor
    // queda en medio de una sección y los dígitos no entran.
    if (objeto == lineEdit() && evento->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        if (!hasFocus()) setFocus(Qt::MouseFocusReason);
        saltoTecleado_ = false;
        if (std::exchange(focoConRaton_, false)) {
            setSelectedSection(sectionAt(0));
        } else {
            lineEdit()->setCursorPosition(
                lineEdit()->cursorPositionAt(static_cast<QMouseEvent*>(evento)->position().toPoint()));
            setSelectedSection(currentSection());
        }
        return true;
    }
    // Sin fecha, el calendario se abre en el mes de hoy y no en enero de 1900.
    if (objeto == calendarWidget() && evento->type() == QEvent::Show && Vacio())
        calendarWidget()->setCurrentPage(Hoy().year(), Hoy().month());
    return QDateEdit::eventFilter(objeto, evento);
}
