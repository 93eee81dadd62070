#include "platform/widgets/ColoresQt.h"

#include "shared/Colores.h"

#include <QApplication>
#include <QPalette>
#include <QPushButton>
#include <QVariant>
#include <QWidget>

#include <cmath>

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

double Luminancia(const QColor& color)
{
    const auto canal = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * canal(color.redF()) + 0.7152 * canal(color.greenF()) + 0.0722 * canal(color.blueF());
}

// El gris del texto deshabilitado, o negro donde el gris no se lee (el rojo de un código
// rechazado, la sombra de botón): siempre un contraste de al menos 4,5 a 1.
QColor TextoDeshabilitadoSobre(const QColor& fondo)
{
    const QColor gris(0x59, 0x59, 0x59);
    const double claro = Luminancia(fondo) + 0.05;
    return claro / (Luminancia(gris) + 0.05) >= 4.5 ? gris : QColor(Qt::black);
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
    // Un campo deshabilitado muestra un valor guardado: su texto tiene que leerse sobre el
    // celeste de lo guardado y sobre los colores de alerta. Un botón apagado no muestra nada
    // guardado: conserva el gris claro de siempre, que dice que no se puede pulsar.
    for (const QPalette::ColorRole papel : {QPalette::Text, QPalette::ButtonText})
        if (papel != QPalette::ButtonText || !qobject_cast<QPushButton*>(campo))
            paleta.setColor(QPalette::Disabled, papel, TextoDeshabilitadoSobre(qt));
    campo->setPalette(paleta);
}

quint32 ColorFondo(const QWidget* campo)
{
    if (!campo) return kColorBlanco;
    const QVariant valor = campo->property(kPropiedadFondo);
    if (valor.isValid()) return valor.value<quint32>();
    return qobject_cast<const QPushButton*>(campo) ? kColorCaraBoton : kColorBlanco;
}
