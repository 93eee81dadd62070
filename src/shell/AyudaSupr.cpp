/*
 * Keeps the Supr hint in a dynamic property of the list and joins it to the list's own tool-tip
 * when a tool-tip event arrives, so a later change to either text shows without reinstalling the
 * filter.
 */
#include "shell/AyudaSupr.h"

#include <QAbstractScrollArea>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace {

const char* const kPropiedadAyudaSupr = "quma_ayudaSupr";

// Muestra la ayuda de la lista con la de Supr, también sobre la parte con filas.
class FiltroAyudaSupr : public QObject {
public:
    FiltroAyudaSupr(QWidget* lista, QWidget* vista) : QObject(lista), lista_(lista)
    {
        lista->installEventFilter(this);
        // In a scroll area the rows are drawn on the viewport, a separate widget that gets its own
        // tool-tip events.
        if (vista != lista) vista->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() != QEvent::ToolTip) return false;
        QToolTip::showText(static_cast<QHelpEvent*>(evento)->globalPos(), AyudaConSupr(lista_), lista_);
        return true;
    }

private:
    QWidget* lista_;
};

}  // namespace

void MostrarAyudaSupr(QWidget* lista, const QString& ayuda)
{
    if (!lista || ayuda.isEmpty()) return;
    // Read before the property is written, because its presence marks the filter as installed; a
    // second call just replaces the text.
    const bool instalada = lista->property(kPropiedadAyudaSupr).isValid();
    lista->setProperty(kPropiedadAyudaSupr, ayuda);
    if (instalada) return;
    auto* area = qobject_cast<QAbstractScrollArea*>(lista);
    new FiltroAyudaSupr(lista, area ? area->viewport() : lista);
}

QString AyudaConSupr(const QWidget* lista)
{
    const QString propia = lista->toolTip();
    const QString supr = lista->property(kPropiedadAyudaSupr).toString();
    if (supr.isEmpty()) return propia;
    return propia.isEmpty() ? supr : propia + QLatin1Char('\n') + supr;
}
