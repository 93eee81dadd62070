/*
 * Stacks a focusable label above an MDI area with one child window, then shows the window and
 * tries to leave the focus on the child's accept button.
 */
#include "support/PrincipalConHija.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

PrincipalConHija::PrincipalConHija()
    : area(new QMdiArea),
      hija(new QWidget),
      aceptar(new QPushButton(QStringLiteral("&Aceptar"))),
      cancelar(new QPushButton(QStringLiteral("&Cancelar")))
{
    auto* central = new QWidget;
    auto* fondo = new QLabel;
    // A QLabel accepts no focus by default; with this policy both tabbing and clicking can give it
    // the focus.
    fondo->setFocusPolicy(Qt::StrongFocus);
    auto* partes = new QVBoxLayout(central);
    partes->addWidget(fondo);
    partes->addWidget(area);
    setCentralWidget(central);
    auto* disposicion = new QVBoxLayout(hija);
    disposicion->addWidget(new QLineEdit);
    disposicion->addWidget(aceptar);
    disposicion->addWidget(cancelar);
    QObject::connect(cancelar, &QPushButton::clicked, [this] { ++cancelados; });
    area->addSubWindow(hija)->show();
}

bool PrincipalConHija::MostrarConFocoEnAceptar()
{
    show();
    QApplication::setActiveWindow(this);
    // A widget reports hasFocus only while its window is active, so the activation must be
    // confirmed before the focus is set and read.
    if (!QTest::qWaitForWindowActive(this)) return false;
    aceptar->setFocus();
    return aceptar->hasFocus();
}
