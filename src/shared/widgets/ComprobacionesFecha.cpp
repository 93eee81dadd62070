/*
 * Checks the dates chosen in the date selectors and corrects some of them. The bool checks share
 * one rejection step that warns, moves the focus and returns true, so a caller can stop as soon as
 * one of them gives true.
 */
#include "shared/widgets/ComprobacionesFecha.h"

#include "platform/widgets/SelectorFecha.h"
#include "shared/Fechas.h"
#include "shared/Mensajes.h"
#include "shared/Programa.h"
#include "shared/ValoresIngreso.h"

namespace {

// Its result is always true, so that a check can be written as "condition && RechazarFecha(...)":
// when the condition is false, nothing is shown and the check gives false.
bool RechazarFecha(SelectorFecha* selector, const QString& mensaje)
{
    MostrarAdvertencia(mensaje);
    selector->setFocus(Qt::OtherFocusReason);
    return true;
}

}  // namespace

void FechaFinMes(SelectorFecha* selector) { selector->FijarFecha(UltimoDiaMes(selector->Fecha())); }

bool ValidarFechaVacia(SelectorFecha* selector, const QString& mensaje)
{
    return selector->Vacio() && RechazarFecha(selector, mensaje);
}

bool ValidarVencimiento(SelectorFecha* selector)
{
    // Today is already rejected: on 10 May, a lot expiring on 10 May fails and one expiring on 11
    // May passes.
    const QDate manana = SumarFecha(Hoy(), 0, 0, 1);
    return selector->Fecha() < manana &&
           RechazarFecha(selector, QStringLiteral("La fecha de vencimiento esta expirada."));
}

bool ValidarFechaGestion(SelectorFecha* selector)
{
    return selector->Fecha().year() != GestionActual &&
           RechazarFecha(selector,
                         QStringLiteral("La fecha no puede estar fuera de la gestión %1.").arg(GestionActual));
}

bool ValidarPeriodo(SelectorFecha* inicio, SelectorFecha* fin)
{
    // Both ends must lie in GestionActual, so a period can never cross from one year into the
    // next.
    if (inicio->Fecha().year() != GestionActual || fin->Fecha().year() != GestionActual)
        return RechazarFecha(inicio,
                             QStringLiteral("La periodo no puede estar fuera de la gestión %1.").arg(GestionActual));
    // Equal dates pass, which allows a period of a single day.
    if (fin->Fecha() < inicio->Fecha())
        return RechazarFecha(inicio, QStringLiteral("El periodo seleccionado es incorrecto."));
    return false;
}

void ValidarFechaActual(SelectorFecha* selector)
{
    // This exit also ends the chain when setting today's date below runs the change handler again.
    if (selector->Fecha() == Hoy()) return;
    MostrarAdvertencia(QStringLiteral("Si desea cambiar esta fecha, primero debe cambiar la fecha de la computadora."));
    selector->FijarFecha(Hoy());
    selector->setFocus(Qt::OtherFocusReason);
}
