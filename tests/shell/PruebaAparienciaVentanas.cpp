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

namespace {

struct CasoAlLado {
    const char* nombre;
    QRect principal;  // en coordenadas de la pantalla disponible
    bool cabeAlLado;  // hay lugar a la derecha o a la izquierda
};

}  // namespace

// La ventana que se pone al lado de otra antes de mostrarse (sin marco todavía) queda con
// todo su marco, el título incluido, dentro de la pantalla y sin tapar a la otra si cabe.
TEST(ColocarAlLado, ElMarcoQuedaDentroDeLaPantallaAunAntesDeTenerlo)
{
    QWidget referencia;
    const QRect area = referencia.screen()->availableGeometry();
    const QSize ayuda(300, 250);
    const CasoAlLado casos[] = {
        {"lugar a la derecha", QRect(area.topLeft(), QSize(300, 200)), true},
        {"lugar a la izquierda", QRect(area.topRight() - QPoint(300, 0), QSize(300, 200)), true},
        {"sin lugar, arriba", QRect(area.topLeft() + QPoint(60, 0), QSize(area.width() - 120, 200)), false},
        {"sin lugar, abajo", QRect(area.bottomLeft() - QPoint(-60, 120), QSize(area.width() - 120, 100)), false},
    };
    for (const CasoAlLado& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        QWidget principal;
        principal.show();
        MoverMarco(&principal, caso.principal.topLeft());
        principal.resize(caso.principal.size() - (principal.frameGeometry().size() - principal.size()));
        QWidget ventana;
        ventana.resize(ayuda);
        ColocarAlLado(&ventana, &principal);
        ventana.show();
        const QRect marco = ventana.frameGeometry();
        EXPECT_TRUE(area.contains(marco))
            << marco.x() << "," << marco.y() << " " << marco.width() << "x" << marco.height();
        if (caso.cabeAlLado) {
            EXPECT_FALSE(marco.intersects(principal.frameGeometry()));
        }
    }
}

// Una ventana cuyo marco quedó por encima o a un lado de la pantalla vuelve a ella entera.
TEST(MantenerMarcoEnPantalla, LaVentanaQueSaleDeLaPantallaVuelveConTodoSuMarco)
{
    QWidget referencia;
    const QRect area = referencia.screen()->availableGeometry();
    const QPoint fuera[] = {area.topLeft() - QPoint(0, 20), area.topLeft() - QPoint(30, 0),
                            area.bottomRight() - QPoint(100, 50)};
    for (const QPoint& esquina : fuera) {
        QWidget ventana;
        ventana.resize(300, 250);
        ventana.show();
        ventana.move(esquina);
        MantenerMarcoEnPantalla(&ventana);
        const QRect marco = ventana.frameGeometry();
        EXPECT_TRUE(area.contains(marco)) << marco.x() << "," << marco.y();
    }
}
