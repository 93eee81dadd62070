/*
 * Draws a monthly consumption chart inside a modal dialog. CargarGrafica reads the data, stores
 * the computed chart in grafica_ and requests a repaint; the painting itself happens in the event
 * filter installed on the picture widget. That filter works in chart units and converts them to
 * pixels at the last moment, so the computed limits in grafica_ govern the whole layout.
 */
#include "programming/widgets/FrmOtrGra.h"

#include "platform/widgets/ColoresQt.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/ToolTips.h"
#include "shell/AparienciaVentanas.h"
#include "shell/FrmAyuMod.h"
#include "shell/FrmOtrMnuVar.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Medidas en twips de la ventana de siempre (15 twips = 1 píxel).
constexpr int kAnchoPicGra = 9180 / 15;
// Integer division drops the fraction: 4000 / 15 gives 266, while the width comes out exact at
// 612.
constexpr int kAltoPicGra = 4000 / 15;

}  // namespace

FrmOtrGra::FrmOtrGra(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("FrmOtrGra"));
    setWindowTitle(QStringLiteral("  Consumo Histórico"));
    setWindowFlags(kMarcoFijo);
    setModal(true);

    auto* titulo = new QLabel(QStringLiteral("Consumo Histórico"), this);
    titulo->setObjectName(QStringLiteral("LblTit"));
    QFont letra = titulo->font();
    letra.setBold(true);
    letra.setPointSizeF(letra.pointSizeF() * 1.4);
    titulo->setFont(letra);
    picGra_ = new QWidget(this);
    picGra_->setObjectName(QStringLiteral("PicGra"));
    picGra_->setFixedSize(kAnchoPicGra, kAltoPicGra);
    // El fondo es el color de ventana del sistema (el de las cajas de texto).
    QPalette paleta = picGra_->palette();
    paleta.setColor(QPalette::Window, ColorQt(kColorVentana));
    picGra_->setPalette(paleta);
    // A plain child widget does not paint its palette background by itself; with this, Qt fills it
    // before the paint event reaches the filter, which then only adds lines and text.
    picGra_->setAutoFillBackground(true);
    picGra_->installEventFilter(this);
    cmdCancelar_ = CrearBotonAyuda("CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"), this);
    cmdCancelar_->setFont(LetraNegrita());
    cmdCancelar_->setFixedSize(1460 / 15, 375 / 15);

    auto* columna = new QVBoxLayout(this);
    columna->addWidget(titulo);
    columna->addWidget(picGra_);
    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(cmdCancelar_);
    columna->addLayout(pie);
    columna->setSizeConstraint(QLayout::SetFixedSize);
    PrepararCampos(this);
    // Links on_CmdCancelar_clicked through the object name, so the button must already exist under
    // that name.
    QMetaObject::connectSlotsByName(this);
    cmdCancelar_->setDefault(true);
    cmdCancelar_->setFocus();
}

void FrmOtrGra::CargarGrafica(int suministro, int fuente, int programa, int punto)
{
    AbrirBaseDatos();
    grafica_ = CalcularGraficaConsumo(LeerConsumosGrafica(suministro, fuente, programa, punto));
    DibujarGrafica();
}

// Only schedules a paint event; the drawing runs later in eventFilter, where Qt allows a painter
// on this widget.
void FrmOtrGra::DibujarGrafica() { picGra_->update(); }

bool FrmOtrGra::eventFilter(QObject* objeto, QEvent* evento)
{
    // Until a chart marked as drawable is loaded, the paint event follows its normal course and
    // only the background appears.
    if (objeto != picGra_ || evento->type() != QEvent::Paint || !grafica_.dibujar)
        return QDialog::eventFilter(objeto, evento);
    const GraficaConsumo& g = grafica_;
    QPainter pintor(picGra_);
    const double ancho = picGra_->width();
    const double alto = picGra_->height();
    // Pixels per chart unit: a horizontal range of 17 units over 612 pixels would give 36. Both
    // ranges must differ from zero.
    const double escalaX = ancho / (g.xMaximo - g.xMinimo);
    const double escalaY = alto / (g.yMaximo - g.yMinimo);
    const auto punto = [&](double x, double y) {
        // The vertical axis is flipped, since pixels grow downwards: yMaximo lands on pixel 0 and
        // yMinimo on the bottom edge.
        return QPointF((x - g.xMinimo) * escalaX, (g.yMaximo - y) * escalaY);
    };
    const QFontMetricsF medidas(picGra_->font());
    // El alto del texto en unidades de la gráfica (hacia abajo, negativo).
    double h = -medidas.height() / escalaY;
    const QColor texto = ColorQt(kColorTextoVentana);
    pintor.setPen(QPen(texto, 1, Qt::SolidLine));
    pintor.drawLine(punto(1, static_cast<double>(g.maximo)), punto(1, 0));
    pintor.drawLine(punto(1, 0), punto(15, 0));
    for (qint64 k : g.marcas) {
        pintor.drawLine(punto(g.marcaDesde, static_cast<double>(k)), punto(g.marcaHasta, static_cast<double>(k)));
        const QString rotulo = QString::number(k);
        const double anchoRotulo = medidas.horizontalAdvance(rotulo) / escalaX;
        // Subtracting the width aligns the label's right edge with bordeRotulos. As h is negative,
        // subtracting half of it raises the top: with h = -10, the label of mark 50 spans 55 to
        // 45, centred on its mark.
        const QPointF arriba = punto(g.bordeRotulos - anchoRotulo, static_cast<double>(k) - h / 2);
        pintor.drawText(QRectF(arriba, QSizeF(anchoRotulo * escalaX, medidas.height())), Qt::AlignLeft | Qt::AlignTop,
                        rotulo);
    }
    // Sets the gap under the axis: an h of -10 becomes -12, and h / 3 puts the top of the month
    // labels at -4.
    h *= 1.2;
    pintor.setPen(QPen(texto, 1, Qt::DotLine));
    for (int mes = 1; mes <= 12; ++mes) {
        pintor.drawLine(punto(mes, 0), punto(mes, static_cast<double>(g.maximo)));
        const QString rotulo = QString::number(mes);
        const double anchoRotulo = medidas.horizontalAdvance(rotulo) / escalaX;
        const QPointF arriba = punto(mes - anchoRotulo / 2, h / 3);
        pintor.setPen(QPen(texto, 1, Qt::SolidLine));
        pintor.drawText(QRectF(arriba, QSizeF(anchoRotulo * escalaX, medidas.height())), Qt::AlignLeft | Qt::AlignTop,
                        rotulo);
        // Restores the dotted pen for the next month's vertical line, which would otherwise come
        // out solid from month 2 on.
        pintor.setPen(QPen(texto, 1, Qt::DotLine));
    }
    pintor.setPen(QPen(ColorQt(0xFF0000), 1, Qt::SolidLine));
    // Starting at 1 joins each point to the previous one and keeps i - 1 from wrapping; with no
    // points or just one, nothing is drawn.
    for (size_t i = 1; i < g.linea.size(); ++i)
        pintor.drawLine(punto(g.linea[i - 1].x(), g.linea[i - 1].y()), punto(g.linea[i].x(), g.linea[i].y()));
    return true;
}

void FrmOtrGra::on_CmdCancelar_clicked() { accept(); }

void FrmOtrGra::keyPressEvent(QKeyEvent* evento)
{
    // F1 muestra la ayuda de la ventana que abrió la gráfica.
    if (evento->key() == Qt::Key_F1) {
        FrmAyuMod::Mostrar(this);
        return;
    }
    if (evento->key() == Qt::Key_Escape) {
        // Closes with the same accepted result as the button, whereas QDialog's own handling of
        // Escape would reject.
        accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void FrmOtrGra::mousePressEvent(QMouseEvent* evento)
{
    if (evento->button() != Qt::RightButton) return QDialog::mousePressEvent(evento);
    MostrarMenuDerecho(this, evento->globalPosition().toPoint());
}
