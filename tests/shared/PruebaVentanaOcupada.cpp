#include "shared/widgets/VentanaOcupada.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Una ventana hija con una caja, "&Aceptar" y "&Cancelar", que cuenta los Cancelar.
struct HijaOcupada {
    explicit HijaOcupada(QMdiArea* area)
    {
        auto* disposicion = new QVBoxLayout(ventana);
        disposicion->addWidget(new QLineEdit);
        disposicion->addWidget(aceptar);
        disposicion->addWidget(cancelar);
        QObject::connect(cancelar, &QPushButton::clicked, [this] { ++cancelados; });
        area->addSubWindow(ventana)->show();
    }
    QWidget* ventana = new QWidget;
    QPushButton* aceptar = new QPushButton(QStringLiteral("&Aceptar"));
    QPushButton* cancelar = new QPushButton(QStringLiteral("&Cancelar"));
    int cancelados = 0;
};

}  // namespace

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
        // La principal: sus hijas y el fondo que toma el foco cuando ninguna lo tiene.
        QMainWindow principal;
        auto* central = new QWidget;
        auto* fondo = new QLabel;
        fondo->setFocusPolicy(Qt::StrongFocus);
        auto* area = new QMdiArea;
        auto* partes = new QVBoxLayout(central);
        partes->addWidget(fondo);
        partes->addWidget(area);
        principal.setCentralWidget(central);
        HijaOcupada hija(area);
        principal.show();
        QApplication::setActiveWindow(&principal);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&principal));
        hija.aceptar->setFocus();
        ASSERT_TRUE(hija.aceptar->hasFocus());

        QWidget* otraCaja = nullptr;
        {
            const VentanaOcupada ocupada(hija.ventana);
            EXPECT_FALSE(hija.ventana->isEnabled());
            if (caso.abreOtraHija) {
                auto* otra = new QWidget;
                otraCaja = new QLineEdit(otra);
                area->addSubWindow(otra)->show();
                otraCaja->setFocus();
            }
        }
        QApplication::processEvents();

        EXPECT_TRUE(hija.ventana->isEnabled());
        if (caso.abreOtraHija) {
            EXPECT_EQ(QApplication::focusWidget(), otraCaja);
            continue;
        }
        ASSERT_EQ(QApplication::focusWidget(), hija.aceptar);
        QTest::keyClick(hija.aceptar, Qt::Key_C, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&hija] { return hija.cancelados == 1; }));
    }
}
