#include "platform/widgets/ColoresQt.h"

#include "shared/Colores.h"

#include <QApplication>
#include <QPalette>
#include <QPushButton>
#include <QVariant>
#include <QWidget>

namespace {

constexpr const char* kPropiedadFondo = "quma_colorFondo";

QPalette::ColorRole RolSistema(quint32 indice)
{
    switch (indice) {
    case 0x05: return QPalette::Base;       // ventana
    case 0x08: return QPalette::Text;       // texto de ventana
    case 0x0C: return QPalette::Mid;        // fondo de la aplicación
    case 0x0D: return QPalette::Highlight;  // resaltado
    case 0x0E: return QPalette::HighlightedText;
    case 0x0F: return QPalette::Button;       // cara de botón
    case 0x10: return QPalette::Dark;         // sombra de botón
    case 0x12: return QPalette::ButtonText;   // texto de botón
    case 0x14: return QPalette::Light;        // luz de botón
    case 0x18: return QPalette::ToolTipBase;  // fondo de la ayuda
    default: return QPalette::Window;
    }
}

}  // namespace

QColor ColorQt(quint32 color)
{
    if (EsColorSistema(color)) return QApplication::palette().color(QPalette::Active, RolSistema(color & 0xFF));
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

void FijarColorFondo(QWidget* campo, quint32 color)
{
    if (!campo) return;
    campo->setProperty(kPropiedadFondo, QVariant::fromValue(color));
    const QColor qt = ColorQt(color);
    QPalette paleta = campo->palette();
    for (const QPalette::ColorGroup grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        paleta.setColor(grupo, QPalette::Base, qt);
        paleta.setColor(grupo, QPalette::Button, qt);
    }
    // Un campo deshabilitado muestra un valor guardado: su texto gris tiene que leerse
    // también sobre el celeste de lo guardado (contraste de al menos 4,5 a 1).
    for (const QPalette::ColorRole papel : {QPalette::Text, QPalette::ButtonText})
        paleta.setColor(QPalette::Disabled, papel, QColor(0x59, 0x59, 0x59));
    campo->setPalette(paleta);
}

quint32 ColorFondo(const QWidget* campo)
{
    if (!campo) return kColorBlanco;
    const QVariant valor = campo->property(kPropiedadFondo);
    if (valor.isValid()) return valor.value<quint32>();
    return qobject_cast<const QPushButton*>(campo) ? kColorCaraBoton : kColorBlanco;
}
