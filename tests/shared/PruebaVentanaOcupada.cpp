#include "shared/widgets/VentanaOcupada.h"
#include "support/PrincipalConHija.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

// Mientras trabaja la ventana se deshabilita y suelta el foco; al terminar vuelve al control
// que lo tenía (Alt+C pulsa su Cancelar, como el ratón), salvo que el trabajo lo haya dado a
// otra ventana, que lo conserva.
TEST(VentanaOcupada, AlTerminarDevuelveElFocoQueLaVentanaTenia)
{
    const struct {
        const char* caso;
        bool abreOtraHija;  // el trabajo abre otra hija, que toma el foco
    } casos[] = {
        {"un trabajo", false},
        {"un trabajo que abre otra ventana", true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        PrincipalConHija principal;
        ASSERT_TRUE(principal.MostrarConFocoEnAceptar());

        QWidget* otraCaja = nullptr;
        {
            const VentanaOcupada ocupada(principal.hija);
            EXPECT_FALSE(principal.hija->isEnabled());
            if (caso.abreOtraHija) {
                auto* otra = new QWidget;
                otraCaja = new QLineEdit(otra);
                principal.area->addSubWindow(otra)->show();
                otraCaja->setFocus();
            }
        }
        QApplication::processEvents();

        EXPECT_TRUE(principal.hija->isEnabled());
        if (caso.abreOtraHija) {
            EXPECT_EQ(QApplication::focusWidget(), otraCaja);
            continue;
        }
        ASSERT_EQ(QApplication::focusWidget(), principal.aceptar);
        QTest::keyClick(principal.aceptar, Qt::Key_C, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&principal] { return principal.cancelados == 1; }));
    }
}
