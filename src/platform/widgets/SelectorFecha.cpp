#include "platform/widgets/SelectorFecha.h"

#include "shared/Fechas.h"

SelectorFecha::SelectorFecha(QWidget* padre) : QDateEdit(padre)
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    setMinimumDate(FechaVacia());
    setMaximumDate(QDate(9999, 12, 31));
    setDate(FechaVacia());
}

QDate SelectorFecha::Fecha() const { return date(); }

void SelectorFecha::FijarFecha(const QDate& fecha) { setDate(fecha.isValid() ? fecha : FechaVacia()); }

QString SelectorFecha::Texto() const { return FechaTexto(date()); }

void SelectorFecha::FijarTexto(const QString& texto) { FijarFecha(FechaDeTexto(texto)); }

void SelectorFecha::Vaciar() { setDate(FechaVacia()); }

bool SelectorFecha::Vacio() const { return date() == FechaVacia(); }
