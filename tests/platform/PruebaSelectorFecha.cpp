#include "platform/widgets/SelectorFecha.h"
#include "platform/widgets/ServiciosQt.h"
#include "shared/Programa.h"
#include "support/EntornoPrueba.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

class SelectorFechaPrueba : public PruebaQuma {
protected:
    SelectorFechaPrueba()
    {
        auto* disposicion = new QVBoxLayout(&ventana);
        disposicion->addWidget(antes);
        disposicion->addWidget(selector);
        ventana.show();
        ventana.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&ventana));
    }

    QWidget ventana;
    QLineEdit* antes = new QLineEdit;
    SelectorFecha* selector = new SelectorFecha;
};

}  // namespace

TEST_F(SelectorFechaPrueba, LosDigitosTecleadosLlenanLaFechaSinElegirSeccion)
{
    const struct {
        const char* formato;
        bool conRaton;  // el foco llega con un clic en medio del texto, o con el tabulador
        const char* digitos;
        QDate esperada;
    } casos[] = {
        {"dd/MM/yyyy", false, "15032028", QDate(2028, 3, 15)},
        {"dd/MM/yyyy", true, "01122025", QDate(2025, 12, 1)},
        {"MM/yyyy", false, "032028", QDate(2028, 3, 1)},
        {"MM/yyyy", true, "112027", QDate(2027, 11, 1)},
    };
    for (const auto& caso : casos) {
        selector->setDisplayFormat(caso.formato);
        selector->Vaciar();
        antes->setFocus();
        if (caso.conRaton) {
            const QPoint medio = selector->findChild<QLineEdit*>()->rect().center();
            QTest::mouseClick(selector->findChild<QLineEdit*>(), Qt::LeftButton, {}, medio);
        } else {
            QTest::keyClick(antes, Qt::Key_Tab);
        }
        ASSERT_TRUE(selector->hasFocus()) << caso.formato;
        QTest::keyClicks(selector, caso.digitos);
        QTest::keyClick(selector, Qt::Key_Tab);
        EXPECT_EQ(selector->Fecha(), caso.esperada) << caso.formato << " " << caso.digitos;
    }
}

TEST_F(SelectorFechaPrueba, UnMesQueNoExisteNoDejaOtraFecha)
{
    selector->setDisplayFormat("MM/yyyy");
    selector->FijarFecha(QDate(2027, 5, 1));
    antes->setFocus();
    QTest::keyClick(antes, Qt::Key_Tab);
    QTest::keyClicks(selector, "13");
    QTest::keyClick(selector, Qt::Key_Tab);
    // El "1" queda como mes y el "3" no forma ningún mes: la fecha es la que se ve, 01/2027,
    // nunca otra que el usuario no tecleó.
    const QDate fecha = selector->Fecha();
    EXPECT_EQ(fecha, QDate(2027, 1, 1)) << fecha.toString(Qt::ISODate).toStdString();
    // Lo que se ve es la fecha que guarda.
    EXPECT_EQ(selector->findChild<QLineEdit*>()->text(), fecha.toString("MM/yyyy"));
}

TEST_F(SelectorFechaPrueba, SinFechaElCalendarioAbreEnElMesDeHoyYEnCastellano)
{
    const QLocale anterior;
    FijarIdiomaCastellano();
    SelectorFecha nuevo;  // creado con el idioma del programa
    FijarAhora(QDateTime(QDate(2026, 3, 9), QTime(10, 0)));
    EXPECT_EQ(nuevo.calendarWidget()->locale().monthName(1), "enero");
    EXPECT_EQ(nuevo.calendarWidget()->locale().dayName(1, QLocale::ShortFormat).left(3), "lun");
    nuevo.show();
    // La flecha de la derecha abre el calendario.
    QTest::mouseClick(&nuevo, Qt::LeftButton, {}, QPoint(nuevo.width() - 4, nuevo.height() / 2));
    EXPECT_TRUE(nuevo.calendarWidget()->isVisible());
    EXPECT_EQ(nuevo.calendarWidget()->yearShown(), 2026);
    EXPECT_EQ(nuevo.calendarWidget()->monthShown(), 3);
    EXPECT_TRUE(nuevo.Vacio());  // abrir el calendario no elige ninguna fecha
    QLocale::setDefault(anterior);
    FijarAhora(QDateTime());
}
