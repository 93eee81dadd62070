#include "platform/widgets/SelectorFecha.h"

#include "shared/Fechas.h"
#include "shared/Programa.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <utility>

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
}

QDate SelectorFecha::Fecha() const { return date(); }

void SelectorFecha::FijarFecha(const QDate& fecha) { setDate(fecha.isValid() ? fecha : FechaVacia()); }

QString SelectorFecha::Texto() const { return FechaTexto(date()); }

void SelectorFecha::FijarTexto(const QString& texto) { FijarFecha(FechaDeTexto(texto)); }

void SelectorFecha::Vaciar() { setDate(FechaVacia()); }

bool SelectorFecha::Vacio() const { return date() == FechaVacia(); }

// Al entrar, la primera sección queda marcada: los dígitos la reemplazan y pasan solos a la
// siguiente, así "03" y "2028" dan 03/2028 sin elegir antes ninguna sección con el ratón.
void SelectorFecha::focusInEvent(QFocusEvent* evento)
{
    QDateEdit::focusInEvent(evento);
    if (evento->reason() == Qt::PopupFocusReason) return;
    setSelectedSection(sectionAt(0));
    focoConRaton_ = evento->reason() == Qt::MouseFocusReason;
}

bool SelectorFecha::eventFilter(QObject* objeto, QEvent* evento)
{
    // Un clic marca una sección entera (el que trae el foco, la primera): sin eso el cursor
    // queda en medio de una sección y los dígitos no entran.
    if (objeto == lineEdit() && evento->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        if (!hasFocus()) setFocus(Qt::MouseFocusReason);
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
