#include "shared/widgets/Campos.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// En cualquier ventana (no sólo en los diálogos) Enter pulsa el botón que tiene el foco,
// como la barra espaciadora; en un botón deshabilitado o con Ctrl no hace nada.
TEST(EnterEnBotones, EnterPulsaElBotonConElFocoUnaVez)
{
    QWidget ventana;
    auto* caja = new QLineEdit(&ventana);
    auto* aceptar = new QPushButton(QStringLiteral("&Aceptar"), &ventana);
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), &ventana);
    auto* disposicion = new QHBoxLayout(&ventana);
    for (QWidget* control : std::initializer_list<QWidget*>{caja, aceptar, cancelar}) disposicion->addWidget(control);
    PrepararCampos(&ventana);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    QSignalSpy aceptados(aceptar, &QPushButton::clicked);
    QSignalSpy cancelados(cancelar, &QPushButton::clicked);

    aceptar->setFocus();
    QTest::keyClick(aceptar, Qt::Key_Return);
    QTest::keyClick(aceptar, Qt::Key_Enter);  // el del teclado numérico
    EXPECT_EQ(aceptados.count(), 2);
    QTest::keyClick(aceptar, Qt::Key_Space);
    EXPECT_EQ(aceptados.count(), 3);
    EXPECT_EQ(cancelados.count(), 0);

    QTest::keyClick(aceptar, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(aceptados.count(), 3);
    cancelar->setFocus();
    cancelar->setEnabled(false);
    QTest::keyClick(cancelar, Qt::Key_Return);
    EXPECT_EQ(cancelados.count(), 0);
    // En una caja, Enter sigue siendo de la caja.
    caja->setFocus();
    QTest::keyClick(caja, Qt::Key_Return);
    EXPECT_EQ(aceptados.count(), 3);
}
