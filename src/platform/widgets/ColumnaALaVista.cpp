/*
 * Lays a second table view over the grid, showing only its leading columns, so they stay readable
 * while the rest scrolls sideways. The overlay is a child of the grid and reads the same model
 * through the same delegate, so cell texts and formats are not copied. Its constructor ties it to
 * the grid's scroll bars, headers, model and events, and most of those links end in Acomodar,
 * which works out columns, position and visibility again from the grid's current state.
 */
#include "platform/widgets/ColumnaALaVista.h"

#include "platform/widgets/Grilla.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

namespace {

constexpr const char* kNombreVista = "ColumnaALaVista";

class VistaColumna : public QTableView {
public:
    VistaColumna(Grilla* grilla, int columna) : QTableView(grilla), grilla_(grilla), columna_(columna)
    {
        setObjectName(QString::fromLatin1(kNombreVista));
        setModel(grilla->model());
        setItemDelegate(grilla->itemDelegate());
        setFocusPolicy(Qt::NoFocus);
        setFrameShape(QFrame::NoFrame);
        setSelectionMode(QAbstractItemView::NoSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setAutoScroll(false);
        setShowGrid(false);
        setWordWrap(false);
        setCornerButtonEnabled(false);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Both vertical bars must count in the same unit, rows or pixels, because the value is
        // copied straight from one to the other.
        setVerticalScrollMode(grilla->verticalScrollMode());
        verticalHeader()->hide();
        horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        horizontalHeader()->setMinimumSectionSize(0);
        horizontalHeader()->setSectionsClickable(false);
        horizontalHeader()->setHighlightSections(false);
        horizontalHeader()->setTextElideMode(Qt::ElideRight);
        horizontalHeader()->setStretchLastSection(false);
        // El ratón y el teclado son de la grilla: un clic sobre la columna elige la fila de abajo.
        for (QWidget* parte : {static_cast<QWidget*>(this), viewport(), static_cast<QWidget*>(horizontalHeader()),
                               horizontalHeader()->viewport()})
            parte->setAttribute(Qt::WA_TransparentForMouseEvents);

        // Las filas que la grilla agranda para los renglones de una descripción, igual de altas aquí.
        verticalHeader()->setDefaultSectionSize(grilla->verticalHeader()->defaultSectionSize());
        // Only rows that differ from the default are copied: with a default of 17, a row of 43 is
        // set and one of 17 is skipped.
        for (int fila = 0; fila < grilla->model()->rowCount(); ++fila)
            if (grilla->rowHeight(fila) != verticalHeader()->defaultSectionSize())
                setRowHeight(fila, grilla->rowHeight(fila));
        connect(grilla->verticalHeader(), &QHeaderView::sectionResized, this, [this](int fila, int, int alto) {
            // Sin repintar en cada fila, como la grilla: la cabecera recalcularía todas las posiciones.
            verticalHeader()->setUpdatesEnabled(false);
            setRowHeight(fila, alto);
            verticalHeader()->setUpdatesEnabled(true);
        });
        connect(grilla->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
        connect(grilla->horizontalScrollBar(), &QScrollBar::valueChanged, this, &VistaColumna::Acomodar);
        connect(grilla->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &VistaColumna::Acomodar);
        connect(grilla->horizontalHeader(), &QHeaderView::sectionResized, this, &VistaColumna::Acomodar);
        connect(grilla->horizontalHeader(), &QHeaderView::sectionCountChanged, this, &VistaColumna::Acomodar);
        connect(grilla->horizontalHeader(), &QHeaderView::geometriesChanged, this, &VistaColumna::Acomodar);
        connect(grilla->model(), &QAbstractItemModel::modelReset, this, &VistaColumna::Acomodar);
        connect(grilla->model(), &QAbstractItemModel::layoutChanged, this, &VistaColumna::Acomodar);
        grilla->installEventFilter(this);
        grilla->horizontalHeader()->installEventFilter(this);
        Acomodar();
    }

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        switch (evento->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::PaletteChange:
        case QEvent::FontChange: Acomodar(); break;
        default: break;
        }
        return QTableView::eventFilter(objeto, evento);
    }

    void Acomodar()
    {
        // La primera columna fija es el rótulo de las filas: ya no se desplaza.
        const int ultima = columna_ - (grilla_->ColumnasFijas() > 0 ? 1 : 0);
        const int columnas = grilla_->model()->columnCount();
        // At scroll value 0 the grid still shows these columns itself. The bounds are checked on
        // each call because the column count can change after construction.
        if (ultima < 0 || ultima >= columnas || grilla_->horizontalScrollBar()->value() == 0) {
            hide();
            return;
        }
        // The delegate paints with the font of the view that calls it, so this one must match the
        // grid's.
        setFont(grilla_->font());
        viewport()->setPalette(grilla_->viewport()->palette());
        horizontalHeader()->setPalette(grilla_->horizontalHeader()->palette());
        horizontalHeader()->setVisible(grilla_->horizontalHeader()->isVisible());
        horizontalHeader()->setFixedHeight(grilla_->horizontalHeader()->height());
        int ancho = 0;
        for (int c = 0; c < columnas; ++c) {
            const bool oculta = c > ultima || grilla_->isColumnHidden(c);
            setColumnHidden(c, oculta);
            if (oculta) continue;
            setColumnWidth(c, grilla_->columnWidth(c));
            ancho += grilla_->columnWidth(c);
        }
        if (ancho == 0) {
            hide();
            return;
        }
        const QRect area = grilla_->viewport()->geometry();
        const int arriba = horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
        // The viewport begins below the header, so the overlay starts higher by the header's
        // height: top 20, height 300 and header 20 give top 0 and height 320. Its left edge leaves
        // the row labels uncovered.
        setGeometry(area.left(), area.top() - arriba, ancho, area.height() + arriba);
        // A bar clamps its value to its range, which depends on the view's size, so the position
        // is copied again after resizing.
        verticalScrollBar()->setValue(grilla_->verticalScrollBar()->value());
        show();
        raise();
    }

private:
    Grilla* grilla_;
    // Counted in grid columns, fixed ones included, while the views count sections: with a fixed
    // column, 3 becomes section 2 and 0 becomes -1, which keeps the overlay hidden.
    int columna_;
};

}  // namespace

void MantenerColumnaALaVista(Grilla* grilla, int columna)
{
    // A repeated call returns here even with another column: the first one stays in force.
    if (grilla->findChild<QTableView*>(QString::fromLatin1(kNombreVista), Qt::FindDirectChildrenOnly)) return;
    new VistaColumna(grilla, columna);
}
