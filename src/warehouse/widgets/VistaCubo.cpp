/*
 * Shows a pivot table in a table view and lets the user move a field between rows and columns, by
 * dragging its name or from a context menu. The model inside the view holds the pivot and a flag
 * that says whether there is one to show. Menu and drop both end in MoverCampo, which changes the
 * pivot within a model reset and then rebuilds spans and title widths. A drag goes from the press,
 * which remembers the field, to the move, which sends its number, to the drop, which turns the
 * cell under the cursor into an axis and a position.
 */
#include "warehouse/widgets/VistaCubo.h"

#include "platform/widgets/ColoresQt.h"
#include "shared/Colores.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

// Las celdas del cubo para la vista; cada una se arma cuando se pinta.
class TablaCubo : public QAbstractTableModel {
public:
    explicit TablaCubo(QObject* padre) : QAbstractTableModel(padre) {}

    // The flag wins over the pivot: while it is set the table measures 0 by 0 whatever the pivot
    // holds. A valid parent also gives 0, because cells of a table have no children.
    int rowCount(const QModelIndex& padre = {}) const override { return padre.isValid() || vacio ? 0 : cubo.Filas(); }
    int columnCount(const QModelIndex& padre = {}) const override
    {
        return padre.isValid() || vacio ? 0 : cubo.Columnas();
    }

    QVariant data(const QModelIndex& indice, int rol) const override
    {
        if (!indice.isValid()) return {};
        switch (rol) {
        case Qt::DisplayRole: return cubo.Celda(indice.row(), indice.column()).texto;
        case Qt::BackgroundRole: return Fondo(cubo.Celda(indice.row(), indice.column()).tipo);
        case Qt::ForegroundRole: {
            const TipoCeldaCubo tipo = cubo.Celda(indice.row(), indice.column()).tipo;
            // These two types get the dark grey background in Fondo, so their letters must be
            // white to be read.
            const bool gris = tipo == TipoCeldaCubo::Campo || tipo == TipoCeldaCubo::Total;
            return gris ? QColor(Qt::white) : ColorQt(kColorTextoVentana);
        }
        case Qt::FontRole: {
            if (cubo.Celda(indice.row(), indice.column()).tipo != TipoCeldaCubo::Total) return {};
            QFont letra = letraCubo;
            letra.setItalic(true);
            return letra;
        }
        case Qt::TextAlignmentRole: {
            const TipoCeldaCubo tipo = cubo.Celda(indice.row(), indice.column()).tipo;
            // Only figures go to the right, so their digits line up; the title of a total stays on
            // the left like the other titles.
            const bool numero = tipo == TipoCeldaCubo::Dato || tipo == TipoCeldaCubo::DatoTotal;
            return QVariant::fromValue(Qt::AlignVCenter | (numero ? Qt::AlignRight : Qt::AlignLeft));
        }
        default: return {};
        }
    }

    static QVariant Fondo(TipoCeldaCubo tipo)
    {
        switch (tipo) {
        case TipoCeldaCubo::Campo:
        case TipoCeldaCubo::Total: return QColor(128, 128, 128);
        case TipoCeldaCubo::Elemento:
        case TipoCeldaCubo::NombreDato:
        case TipoCeldaCubo::Vacia: return ColorQt(kColorCaraBoton);
        case TipoCeldaCubo::DatoTotal: return ColorQt(kColorFondoAyuda);
        case TipoCeldaCubo::Dato: return QColor(Qt::white);
        }
        return {};
    }

    void Cambiar(const std::function<void()>& cambio)
    {
        // Rows and columns can all change at once, so the change has to happen between these two
        // calls; outside them the view would keep indexes and counts of the previous table.
        beginResetModel();
        cambio();
        endResetModel();
    }

    ModeloCubo cubo;
    bool vacio = true;
    QFont letraCubo;
};

VistaCubo::VistaCubo(QWidget* padre) : QTableView(padre), tabla_(new TablaCubo(this))
{
    // La apariencia de siempre del cubo: letra sans de 8 puntos, borde simple, líneas grises
    // y el fondo en cara de botón.
    QFont letra(QStringLiteral("MS Sans Serif"), 8);
    letra.setStyleHint(QFont::SansSerif);
    setFont(letra);
    tabla_->letraCubo = letra;
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    setStyleSheet(QStringLiteral("QTableView { gridline-color: rgb(128, 128, 128); }"));
    QPalette colores = palette();
    colores.setColor(QPalette::Base, ColorQt(kColorCaraBoton));
    setPalette(colores);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(QFontMetrics(letra).height() + 6);
    // Wide enough for a figure of that length plus 12 pixels. Rearmar takes this same width as the
    // minimum for the title columns.
    horizontalHeader()->setDefaultSectionSize(QFontMetrics(letra).horizontalAdvance(QStringLiteral("999,999,999.99")) +
                                              12);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(true);
    // With this policy the view emits the signal with the point in viewport coordinates, which is
    // what indexAt and mapToGlobal need in MenuCampo.
    setContextMenuPolicy(Qt::CustomContextMenu);
    setModel(tabla_);
    connect(this, &QWidget::customContextMenuRequested, this, &VistaCubo::MenuCampo);
}

void VistaCubo::Mostrar(ModeloCubo cubo)
{
    tabla_->Cambiar([&] {
        tabla_->cubo = std::move(cubo);
        // The flag drops inside the same reset as the pivot, so the view never measures one
        // without the other.
        tabla_->vacio = false;
    });
    // Has to wait until the reset is closed, since spans and widths are set against the new rows
    // and columns.
    Rearmar();
}

void VistaCubo::Vaciar()
{
    tabla_->Cambiar([this] {
        tabla_->cubo = ModeloCubo();
        tabla_->vacio = true;
    });
    clearSpans();
}

// The reference points at the pivot held by the model, which Mostrar, Vaciar and MoverCampo change
// in place; copy it to keep an earlier state.
const ModeloCubo& VistaCubo::Cubo() const { return tabla_->cubo; }

bool VistaCubo::Vacio() const { return tabla_->vacio; }

void VistaCubo::MoverCampo(int campo, EjeCubo eje, int posicion)
{
    if (tabla_->vacio) return;
    tabla_->Cambiar([&] { tabla_->cubo.Mover(campo, eje, posicion); });
    Rearmar();
}

void VistaCubo::Rearmar()
{
    // The spans belong to the view and not to the model, so those of the previous layout are
    // removed before the new ones are set.
    clearSpans();
    const ModeloCubo& cubo = tabla_->cubo;
    for (const UnionCubo& u : cubo.Uniones()) setSpan(u.fila, u.columna, u.filas, u.columnas);
    // Los títulos de las filas, al ancho de los textos a la vista, sin pasar de un tope.
    const int ancho = horizontalHeader()->defaultSectionSize();
    for (int c = 0; c < cubo.ColumnasEncabezado(); ++c) {
        resizeColumnToContents(c);
        // With a default width of 100, a title that needs 40 gets 100, one that needs 250 keeps
        // 250 and one that needs 900 stops at 600.
        setColumnWidth(c, std::clamp(columnWidth(c), ancho, ancho * 6));
    }
}

int VistaCubo::CampoEn(const QPoint& posicion) const
{
    const QModelIndex indice = indexAt(posicion);
    // A point outside the cells gives an invalid index; -1 tells the menu and the press that there
    // is no field there.
    if (!indice.isValid() || tabla_->vacio) return -1;
    const CeldaCubo celda = tabla_->cubo.Celda(indice.row(), indice.column());
    return celda.tipo == TipoCeldaCubo::Campo ? celda.campo : -1;
}

void VistaCubo::MenuCampo(const QPoint& posicion)
{
    const int campo = CampoEn(posicion);
    if (campo < 0) return;
    QMenu menu(this);
    const bool enFilas = tabla_->cubo.Eje(campo) == EjeCubo::Filas;
    QAction* mover =
        menu.addAction(enFilas ? QStringLiteral("Mover a las columnas") : QStringLiteral("Mover a las filas"));
    // Closing the menu without choosing returns null, which differs from the action, so nothing
    // moves.
    if (menu.exec(viewport()->mapToGlobal(posicion)) != mover) return;
    MoverCampo(campo, enFilas ? EjeCubo::Columnas : EjeCubo::Filas, 1000);
}

// With 2 column fields and 3 title columns: rows 0 and 1 give that position among the columns; row
// 2 from column 3 on gives the end of the columns, position 2; from row 2 down, columns 0 to 2
// give that position among the rows; the data below and to the right takes nothing. The outputs
// are written only when it returns true.
bool VistaCubo::DestinoCampo(int fila, int columna, EjeCubo& eje, int& posicion) const
{
    if (tabla_->vacio || fila < 0 || columna < 0) return false;
    const ModeloCubo& cubo = tabla_->cubo;
    const int m = int(cubo.CamposColumnas().size());
    const int ancho = cubo.ColumnasEncabezado();
    if (fila < m) {
        eje = EjeCubo::Columnas;
        posicion = fila;
        return true;
    }
    if (fila == m && columna >= ancho) {
        eje = EjeCubo::Columnas;
        posicion = m;
        return true;
    }
    if (columna < ancho) {
        eje = EjeCubo::Filas;
        posicion = columna;
        return true;
    }
    return false;
}

void VistaCubo::mousePressEvent(QMouseEvent* evento)
{
    // Any other button leaves -1, so only the left one can start a drag.
    campoArrastre_ = evento->button() == Qt::LeftButton ? CampoEn(evento->position().toPoint()) : -1;
    inicioArrastre_ = evento->position().toPoint();
    QTableView::mousePressEvent(evento);
}

void VistaCubo::mouseMoveEvent(QMouseEvent* evento)
{
    // Until the pointer has moved the system's drag distance from the press, the event follows its
    // usual course and a click still selects.
    if (campoArrastre_ < 0 || !(evento->buttons() & Qt::LeftButton) ||
        (evento->position().toPoint() - inicioArrastre_).manhattanLength() < QApplication::startDragDistance()) {
        QTableView::mouseMoveEvent(evento);
        return;
    }
    auto* datos = new QMimeData;
    datos->setData(QString::fromLatin1(kTipoCampoArrastrado), QByteArray::number(campoArrastre_));
    // Cleared before exec, which does not return until the drag ends, so later moves do not start
    // a second drag with the same field.
    campoArrastre_ = -1;
    auto* arrastre = new QDrag(this);
    arrastre->setMimeData(datos);
    arrastre->exec(Qt::MoveAction);
}

void VistaCubo::dragEnterEvent(QDragEnterEvent* evento)
{
    if (evento->mimeData()->hasFormat(QString::fromLatin1(kTipoCampoArrastrado))) evento->acceptProposedAction();
}

void VistaCubo::dragMoveEvent(QDragMoveEvent* evento)
{
    // Outside the cells the index has row and column -1, which DestinoCampo refuses. The answer is
    // given again on each move, so the cursor follows the cell beneath it.
    const QModelIndex indice = indexAt(evento->position().toPoint());
    EjeCubo eje;
    int posicion = 0;
    if (evento->mimeData()->hasFormat(QString::fromLatin1(kTipoCampoArrastrado)) &&
        DestinoCampo(indice.row(), indice.column(), eje, posicion))
        evento->acceptProposedAction();
    else evento->ignore();
}

void VistaCubo::dropEvent(QDropEvent* evento)
{
    const QByteArray campo = evento->mimeData()->data(QString::fromLatin1(kTipoCampoArrastrado));
    const QModelIndex indice = indexAt(evento->position().toPoint());
    EjeCubo eje;
    int posicion = 0;
    bool numero = false;
    const int elegido = campo.toInt(&numero);
    // Without the field's format the data is empty, the conversion fails and the drop is refused
    // before looking for a destination.
    if (!numero || !DestinoCampo(indice.row(), indice.column(), eje, posicion)) {
        evento->ignore();
        return;
    }
    evento->acceptProposedAction();
    MoverCampo(elegido, eje, posicion);
}
