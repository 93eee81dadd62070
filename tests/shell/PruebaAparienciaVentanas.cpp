#include "shell/AparienciaVentanas.h"

#include <QDialog>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct CasoCentrado {
    const char* nombre;
    QRect principal;  // la ventana principal, en la pantalla
    bool desdeHijo;   // se centra sobre un control lejos del origen de la principal
};

}  // namespace

// Un diálogo abierto desde una ventana hija del MDI se centra sobre la ventana principal, no
// sobre la posición del control relativa a su padre, y nunca sale de la pantalla.
TEST(CentrarVentana, SeCentraSobreLaVentanaPrincipalDentroDeLaPantalla)
{
    QWidget referencia;
    const QRect area = referencia.screen()->availableGeometry();
    const QSize dialogo(240, 120);
    const CasoCentrado casos[] = {
        {"hijo lejos del origen", QRect(area.topLeft() + QPoint(60, 40), QSize(500, 400)), true},
        {"la ventana misma", QRect(area.topLeft() + QPoint(30, 20), QSize(400, 300)), false},
        {"principal contra el borde", QRect(area.bottomRight() - QPoint(150, 100), QSize(400, 300)), true},
    };
    for (const CasoCentrado& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        QWidget principal;
        principal.setGeometry(caso.principal);
        auto* hijo = new QWidget(&principal);
        hijo->setGeometry(caso.principal.width() - 110, caso.principal.height() - 60, 100, 50);
        principal.show();
        QDialog ventana;
        ventana.resize(dialogo);
        CentrarVentana(&ventana, caso.desdeHijo ? hijo : &principal);
        const QRect marco = ventana.frameGeometry();
        EXPECT_TRUE(area.contains(marco)) << marco.x() << "," << marco.y();
        if (area.contains(principal.frameGeometry())) {
            EXPECT_LE((marco.center() - principal.frameGeometry().center()).manhattanLength(), 2);
        }
    }
    QDialog sinBase;
    sinBase.resize(dialogo);
    CentrarVentana(&sinBase, nullptr);
    EXPECT_LE((sinBase.frameGeometry().center() - area.center()).manhattanLength(), 2);
}
