#include "VentanaPrueba.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/widgets/Campos.h"

#include <QApplication>
#include <QLabel>

#include <cmath>

namespace {

// Una ventana de documento como las de siempre: una caja bloqueada, el código que "&Nuevo"
// habilita, otra caja y los botones al final.
class DocumentoFocoPrueba : public PruebaQuma {
protected:
    DocumentoFocoPrueba()
    {
        auto* disposicion = new QVBoxLayout(&documento);
        for (QWidget* campo : std::initializer_list<QWidget*>{numero, codigo, nombre, lineas, nuevo, cancelar})
            disposicion->addWidget(campo);
        numero->setReadOnly(true);
        codigo->setEnabled(false);
        PrepararCampos(&documento);
        documento.show();
        documento.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&documento));
    }

    QWidget documento;
    QLineEdit* numero = new QLineEdit;
    QLineEdit* codigo = new QLineEdit;
    QLineEdit* nombre = new QLineEdit;
    Grilla* lineas = new Grilla;
    QPushButton* nuevo = new QPushButton("&Nuevo");
    QPushButton* cancelar = new QPushButton("&Cancelar");
};

double Luminancia(const QColor& color)
{
    const auto canal = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * canal(color.redF()) + 0.7152 * canal(color.greenF()) + 0.0722 * canal(color.blueF());
}

double Contraste(const QColor& a, const QColor& b)
{
    const double claro = std::max(Luminancia(a), Luminancia(b));
    const double oscuro = std::min(Luminancia(a), Luminancia(b));
    return (claro + 0.05) / (oscuro + 0.05);
}

}  // namespace

TEST_F(DocumentoFocoPrueba, TrasNuevoElFocoVaAlPrimerCampoQueSeLlenaSalvoQueLaVentanaLoPonga)
{
    nuevo->setObjectName("CmdNuevo");
    // Con el ratón "&Nuevo" toma el foco; Alt+N lo pulsa sin tomarlo y el foco queda donde
    // estaba: en "&Cancelar" o en la grilla bloqueada.
    const struct {
        const char* caso;
        QWidget* focoAntes;
        bool ventanaPoneFoco;
        QWidget* esperado;
    } casos[] = {
        {"sin foco propio", nuevo, false, codigo},          {"con foco propio", nuevo, true, nombre},
        {"Alt+N desde Cancelar", cancelar, false, codigo},  {"Alt+N desde la grilla", lineas, false, codigo},
        {"Alt+N, con foco propio", cancelar, true, nombre},
    };
    for (const auto& caso : casos) {
        codigo->setEnabled(false);
        nuevo->setEnabled(true);
        const auto conexion = QObject::connect(nuevo, &QPushButton::clicked, [&] {
            codigo->setEnabled(true);
            nuevo->setEnabled(false);  // Qt pasa el foco al siguiente: "&Cancelar"
            if (caso.ventanaPoneFoco) nombre->setFocus();
        });
        caso.focoAntes->setFocus();
        if (caso.focoAntes == nuevo) QTest::keyClick(nuevo, Qt::Key_Space);
        else nuevo->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), caso.esperado) << caso.caso;
        EXPECT_EQ(ColorFondo(caso.esperado), kColorAmarillo) << caso.caso;
        QObject::disconnect(conexion);
    }
    // Lo que se teclea llega al código.
    codigo->setFocus();
    QTest::keyClicks(codigo, "A01");
    EXPECT_EQ(codigo->text(), "A01");
}

TEST_F(DocumentoFocoPrueba, SoloElCampoConElFocoQuedaAmarilloAlVolverDeOtraVentana)
{
    // "..." elige con otra ventana encima; al volver, la ventana lleva el foco a otro campo.
    cancelar->setFocus();
    EXPECT_EQ(ColorFondo(cancelar), kColorAmarillo);
    QWidget selector;
    selector.show();
    QApplication::setActiveWindow(&selector);
    EXPECT_EQ(ColorFondo(cancelar), kColorAmarillo);  // el mensaje o el selector no lo apagan
    nombre->setFocus();
    QApplication::setActiveWindow(&documento);
    EXPECT_TRUE(nombre->hasFocus());
    EXPECT_EQ(ColorFondo(nombre), kColorAmarillo);
    EXPECT_EQ(ColorFondo(cancelar), kColorCaraBoton);
}

TEST_F(DocumentoFocoPrueba, AlTomarElFocoUnCampoNingunOtroBotonQuedaAmarillo)
{
    // "&Cancelar" perdió el foco bajo un menú emergente y un selector, sin enterarse.
    nuevo->setFocus();
    FijarColorFondo(cancelar, kColorAmarillo);
    nombre->setFocus();
    EXPECT_EQ(ColorFondo(nombre), kColorAmarillo);
    EXPECT_EQ(ColorFondo(nuevo), kColorCaraBoton);
    EXPECT_EQ(ColorFondo(cancelar), kColorCaraBoton);
    // Un campo amarillo por su estado, no por el foco, se queda como está.
    FijarColorFondo(codigo, kColorAmarillo);
    cancelar->setFocus();
    EXPECT_EQ(ColorFondo(cancelar), kColorAmarillo);
    EXPECT_EQ(ColorFondo(codigo), kColorAmarillo);
}

TEST_F(DocumentoFocoPrueba, ElRotuloDeUnCampoApagadoNoLeQuitaSuTeclaAlBoton)
{
    auto* rotulo = new QLabel("Ca&ntidad:", &documento);
    rotulo->setBuddy(codigo);
    rotulo->show();
    PrepararCampos(&documento);
    // Con la cantidad apagada, Alt+N es sólo de "&Nuevo", que se hunde para pulsarse.
    ASSERT_FALSE(codigo->isEnabled());
    cancelar->setFocus();
    QTest::keyClick(cancelar, Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(nuevo->isDown());
    EXPECT_FALSE(rotulo->isEnabled());
    EXPECT_EQ(rotulo->palette().color(QPalette::Disabled, QPalette::WindowText),
              rotulo->palette().color(QPalette::Active, QPalette::WindowText));
    // Con la cantidad encendida el rótulo vuelve a tener su tecla.
    codigo->setEnabled(true);
    EXPECT_TRUE(rotulo->isEnabled());
}

TEST_F(DocumentoFocoPrueba, ElTextoDeUnaCajaDeshabilitadaSeLeeSobreElCelesteYLosColoresDeAlerta)
{
    for (const quint32 fondo : {kColorCeleste, kColorBlanco, kColorRojo, kColorNaranja, kColorSombraBoton}) {
        FijarColorFondo(codigo, fondo);
        const QPalette paleta = codigo->palette();
        EXPECT_GE(Contraste(paleta.color(QPalette::Disabled, QPalette::Text),
                            paleta.color(QPalette::Disabled, QPalette::Base)),
                  4.5)
            << std::hex << fondo;
    }
}

TEST_F(DocumentoFocoPrueba, UnaCajaAngostaMuestraElComienzoDelTextoQuePoneElPrograma)
{
    numero->setFixedWidth(60);
    numero->setText("Red de Salud Urbana Sucre");
    EXPECT_EQ(numero->cursorPosition(), 0);
    // En una caja que se llena, el cursor sigue a lo tecleado.
    nombre->setFocus();
    QTest::keyClicks(nombre, "Centro");
    EXPECT_EQ(nombre->cursorPosition(), 6);
}
