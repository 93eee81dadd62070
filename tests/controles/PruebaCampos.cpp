/*
 * Sends real key, clipboard and input method events to Qt fields in a visible window, then
 * compares the text and background colours they end up with. The fixture builds the window and
 * hands it to PrepararCampos. The filter tests call FiltrarCampo on a field before sending input
 * and call it again to swap the filter, so a new filter has to replace the former one. The last
 * tests move the focus between widgets and read the colours back.
 */
#include "shared/Colores.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/ColoresQt.h"
#include "support/EntornoPrueba.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Teclea cualquier texto, también letras que no son ASCII (ñ, á, ´).
void Teclear(QWidget* campo, const QString& texto)
{
    // Latin letters have a Qt::Key value equal to their upper case code, so 'a' travels as key
    // 0x41 while the event text stays "a" and keeps its case for the conversion to act on.
    for (QChar caracter : texto)
        QTest::sendKeyEvent(QTest::Click, campo, Qt::Key(caracter.toUpper().unicode()), QString(caracter),
                            Qt::NoModifier);
}

// Una ventana con campos de verdad, visible y activa, para teclear en ella.
class CamposPrueba : public PruebaQuma {
protected:
    CamposPrueba()
    {
        auto* disposicion = new QVBoxLayout(&ventana);
        // The layout already belongs to ventana, so addWidget also makes the window the parent of
        // these widgets. The window deletes them, and the raw pointers must not be deleted by
        // hand.
        for (QWidget* campo : {static_cast<QWidget*>(caja), static_cast<QWidget*>(otra),
                               static_cast<QWidget*>(combo), static_cast<QWidget*>(boton),
                               static_cast<QWidget*>(notas)})
            disposicion->addWidget(campo);
        combo->addItems({"uno", "dos"});
        PrepararCampos(&ventana);
        ventana.show();
        ventana.activateWindow();
        // hasFocus() is false in a window that is not active. This is an EXPECT because a fatal
        // ASSERT cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&ventana));
    }

    QWidget ventana;
    QLineEdit* caja = new QLineEdit;
    QLineEdit* otra = new QLineEdit;
    QComboBox* combo = new QComboBox;
    QPushButton* boton = new QPushButton("&Aceptar");
    QPlainTextEdit* notas = new QPlainTextEdit;
};

TEST_F(CamposPrueba, CadaFiltroDejaSoloSusCaracteresTecleados)
{
    struct Caso {
        const char* nombre;
        FiltroTecla filtro;
        Conversion conversion;
        QString tecleado;
        QString queda;
    };
    // For Letras, "josé ñu1" loses é and 1, keeps the space and ñ, and goes to upper case: "JOS
    // ÑU". Decimal accepts a second point, so it judges characters and not the shape of the
    // number.
    const Caso casos[] = {
        {"Usuario", FiltrarTeclaUsuario, Conversion::Minusculas, "Ana.B_1@x-y ñ'", "ana.b_1@x-y"},
        {"DigitoEspacio", FiltrarTeclaDigitoEspacio, Conversion::Ninguna, "12 a-3", "12 3"},
        {"Letras", FiltrarTeclaLetras, Conversion::Mayusculas, "josé ñu1", "JOS ÑU"},
        {"LetrasDigitos", FiltrarTeclaLetrasDigitos, Conversion::Mayusculas, "ab 12ñ", "AB12Ñ"},
        {"Digitos", FiltrarTeclaDigitos, Conversion::Ninguna, "1a2.3-", "123"},
        {"Codigo", FiltrarTeclaCodigo, Conversion::Mayusculas, "l-23/b x.y", "L-23/B XY"},
        {"Decimal", FiltrarTeclaDecimal, Conversion::Ninguna, "1.2.3a,4", "1.2.34"},
        {"Comillas", FiltrarTeclaComillas, Conversion::Mayusculas, "o'neil \"x\" `a´b ñ;", "ONEIL X AB Ñ;"},
        {"Texto", FiltrarTeclaTexto, Conversion::Mayusculas, "av. 6, #12 (b); 50%", "AV. 6, #12 (B) 50%"},
        {"TextoSinComa", FiltrarTeclaTextoSinComa, Conversion::Mayusculas, "a,b:c;d", "AB:CD"},
        {"Sin filtro", nullptr, Conversion::Ninguna, "o'neil ñ", "o'neil ñ"},
    };
    for (const Caso& caso : casos) {
        caja->clear();
        // The null filter of the last case must also clear what the case before it installed, or
        // "o'neil ñ" would come out in upper case.
        FiltrarCampo(caja, caso.filtro, caso.conversion);
        caja->setFocus();
        Teclear(caja, caso.tecleado);
        EXPECT_EQ(caja->text(), caso.queda) << caso.nombre;
    }
}

TEST_F(CamposPrueba, PegarPasaPorElMismoFiltroQueTeclear)
{
    struct Caso {
        FiltroTecla filtro;
        Conversion conversion;
        QString portapapeles;
        QString queda;
    };
    const Caso casos[] = {
        {FiltrarTeclaComillas, Conversion::Mayusculas, "o'neil'; drop", "ONEIL; DROP"},
        {FiltrarTeclaDigitos, Conversion::Ninguna, "12ab\n34", "1234"},
        {FiltrarTeclaUsuario, Conversion::Minusculas, "Ana@Correo.BO", "ana@correo.bo"},
    };
    for (const Caso& caso : casos) {
        caja->clear();
        FiltrarCampo(caja, caso.filtro, caso.conversion);
        caja->setFocus();
        QGuiApplication::clipboard()->setText(caso.portapapeles);
        // The V of the shortcut is no digit, yet the paste must work under the digit filter, so
        // what gets judged is the pasted text and not the key.
        QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(caja->text(), caso.queda) << caso.portapapeles.toStdString();
    }
    // Lo pegado reemplaza la selección, como al teclear.
    FiltrarCampo(caja, FiltrarTeclaDigitos);
    caja->setText("1299");
    // Selects "99" in "1299". The clipboard's "x3x4" filters down to "34", which replaces the
    // selection and gives "1234".
    caja->setSelection(2, 2);
    QGuiApplication::clipboard()->setText("x3x4");
    QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(caja->text(), "1234");
}

TEST_F(CamposPrueba, LoEscritoPorUnMetodoDeEntradaTambienSeFiltra)
{
    FiltrarCampo(caja, FiltrarTeclaTexto, Conversion::Mayusculas);
    caja->setFocus();
    QInputMethodEvent evento;
    // A committed string arrives without a key press, so a filter that watched key events alone
    // would miss it.
    evento.setCommitString("á1'b");
    QApplication::sendEvent(caja, &evento);
    EXPECT_EQ(caja->text(), "1B");
}

TEST_F(CamposPrueba, ElTextoPuestoPorElProgramaNoSeFiltra)
{
    FiltrarCampo(caja, FiltrarTeclaLetras, Conversion::Mayusculas);
    caja->setText("josé o'neil");
    EXPECT_EQ(caja->text(), "josé o'neil");
}

TEST_F(CamposPrueba, EnterEnUnaCajaDeVariasLineasEsUnCaracterQueElFiltroQuita)
{
    FiltrarCampo(notas, FiltrarTeclaTexto, Conversion::Mayusculas);
    notas->setFocus();
    Teclear(notas, "ab");
    QTest::keyClick(notas, Qt::Key_Return);
    Teclear(notas, "c");
    EXPECT_EQ(notas->toPlainText(), "ABC");
    // Swapping the filter leaves the existing text alone. FiltrarTeclaComillas lets Enter through,
    // so the same key now adds a line break.
    FiltrarCampo(notas, FiltrarTeclaComillas);
    QTest::keyClick(notas, Qt::Key_Return);
    EXPECT_EQ(notas->toPlainText(), "ABC\n");
}

TEST_F(CamposPrueba, ElCampoConElFocoSePoneAmarilloYSeleccionaSuTexto)
{
    caja->setText("Hospital");
    // Takes the focus away first, because setFocus on a widget that already has it sends no focus
    // event.
    otra->setFocus();
    caja->setFocus();
    EXPECT_TRUE(caja->hasFocus());
    EXPECT_EQ(ColorFondo(caja), kColorAmarillo);
    EXPECT_EQ(caja->selectedText(), "Hospital");
    otra->setFocus();
    EXPECT_EQ(ColorFondo(caja), kColorBlanco);
    EXPECT_EQ(ColorFondo(otra), kColorAmarillo);
    EXPECT_EQ(caja->palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_EQ(otra->palette().color(QPalette::Base), QColor(255, 255, 0));

    combo->setFocus();
    EXPECT_EQ(ColorFondo(combo), kColorAmarillo);
    boton->setFocus();
    EXPECT_EQ(ColorFondo(combo), kColorBlanco);
    EXPECT_EQ(ColorFondo(boton), kColorAmarillo);
    caja->setFocus();
    // A button rests on the button face colour, not on white as the boxes and the combo do.
    EXPECT_EQ(ColorFondo(boton), kColorCaraBoton);
}

TEST_F(CamposPrueba, AlPerderElFocoSoloElAmarilloVuelveAlReposo)
{
    caja->setFocus();
    FijarColorFondo(caja, kColorRosado);
    otra->setFocus();
    EXPECT_EQ(ColorFondo(caja), kColorRosado);

    FijarColorFondo(caja, kColorAmarillo);
    // A disabled box rests on kColorSombraBoton, so it is disabled before RestaurarColorTexto
    // picks the colour. Red, tried next, stays even though the box is still disabled.
    caja->setEnabled(false);
    RestaurarColorTexto(caja);
    EXPECT_EQ(ColorFondo(caja), kColorSombraBoton);
    FijarColorFondo(caja, kColorRojo);
    RestaurarColorTexto(caja);
    EXPECT_EQ(ColorFondo(caja), kColorRojo);
}

}  // namespace
