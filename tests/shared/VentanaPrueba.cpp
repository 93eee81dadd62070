/*
 * Builds the shared test window: lays out its fields, shows it and waits until it is active, so
 * keys and focus behave as in use.
 */
#include "VentanaPrueba.h"

#include "shared/widgets/Campos.h"

VentanaPrueba::VentanaPrueba()
{
    auto* disposicion = new QVBoxLayout(&ventana);
    for (QWidget* campo : std::initializer_list<QWidget*>{caja, otra, combo, fuente, boton, notas})
        disposicion->addWidget(campo);
    combo->addItems({"uno", "dos"});
    // Runs once the fields belong to the window, which is the argument it gets.
    PrepararCampos(&ventana);
    ventana.show();
    ventana.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&ventana));
}

void VentanaPrueba::Teclear(QWidget* campo, const QString& texto)
{
    for (QChar caracter : texto)
        QTest::sendKeyEvent(QTest::Click, campo, Qt::Key(caracter.toUpper().unicode()), QString(caracter),
                            Qt::NoModifier);
}
