/*
 * Turns a label into the title strip of a window, with the image as background or a gradient when
 * there is no such file. It can be called again to change the image.
 */
#include "shared/widgets/FranjaTitulo.h"

#include <QFileInfo>
#include <QLabel>
#include <QWidget>

namespace {

// Marca de la franja ya unida a su ventana: una segunda llamada sólo cambia la imagen.
constexpr const char* kUnida = "quma_tituloUnido";

}  // namespace

void MostrarTituloVentana(QLabel* franja, QWidget* ventana, const QString& rutaImagen)
{
    if (!franja || !ventana) return;
    franja->setPixmap(QPixmap());
    franja->setText(ventana->windowTitle());
    franja->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    franja->setWordWrap(false);
    QString fondo = QStringLiteral(
        "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgb(0, 51, 102), "
        "stop:1 rgb(96, 140, 190));");
    if (!rutaImagen.isEmpty() && QFileInfo(rutaImagen).isFile())
        fondo = QStringLiteral("border-image: url(\"%1\") 0 0 0 0 stretch stretch;").arg(rutaImagen);
    franja->setStyleSheet(QStringLiteral("QLabel { %1 color: white; padding: 2px 10px; }").arg(fondo));
    // The steps below must run once per strip. Repeated, the font would grow each time (10, 12,
    // 14.4 points) and the title would be connected again.
    if (franja->property(kUnida).toBool()) return;
    franja->setProperty(kUnida, true);
    QFont letra = franja->font();
    letra.setBold(true);
    letra.setPointSizeF(letra.pointSizeF() * 1.2);
    franja->setFont(letra);
    // Measured after the larger font is set, so the height fits it.
    franja->setMinimumHeight(franja->fontMetrics().height() * 2);
    QObject::connect(ventana, &QWidget::windowTitleChanged, franja, &QLabel::setText);
}
