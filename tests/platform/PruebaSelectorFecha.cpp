#include "platform/widgets/SelectorFecha.h"
#include "platform/widgets/ServiciosQt.h"
#include "shared/Fechas.h"
#include "shared/Programa.h"
#include "support/EntornoPrueba.h"
#include "support/Tinta.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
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

const QString kFechaIncorrectaSelector = "La fecha registrada es incorrecta.";

// Los puntos del texto del selector que no son del color de su fondo: cero si no se lee nada.
int TintaSelector(SelectorFecha* selector)
{
    QApplication::processEvents();
    return Tinta(selector->findChild<QLineEdit*>());
}

// Lo que se lee en el selector: su texto, o nada si en la caja no hay más que el cursor.
QString TextoALaVista(SelectorFecha* selector)
{
    auto* linea = selector->findChild<QLineEdit*>();
    return ColumnasConTinta(linea) <= 2 ? QString() : linea->text();
}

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

TEST_F(SelectorFechaPrueba, LoTecleadoDaEsaFechaOSeRechazaALaVista)
{
    const struct {
        const char* caso;
        const char* formato;
        const char* teclas;                 // "\t" sale de la sección o del selector; "\b" es Retroceso
        QDate esperada;                     // nula: se rechaza y vuelve la de antes
        QDate desde = QDate(2026, 12, 13);  // la que muestra antes de teclear
    } casos[] = {
        {"el mes 1 y el año 2027 dan 12/0", "MM/yyyy", "12027", {}},
        {"un mes que no existe", "MM/yyyy", "13", {}},
        {"el mes 0", "MM/yyyy", "0\t\t", {}},
        {"un año a medias", "MM/yyyy", "01202\t", {}},
        {"un quinto dígito del año", "MM/yyyy", "0120271", {}},
        {"mes y año completos", "MM/yyyy", "012027", QDate(2027, 1, 13)},
        {"el mes de un dígito que no admite otro", "MM/yyyy", "32028", QDate(2028, 3, 13)},
        {"un mes de un dígito con el tabulador", "MM/yyyy", "1\t2027", QDate(2027, 1, 13)},
        {"29 de febrero en un año bisiesto", "dd/MM/yyyy", "29022028", QDate(2028, 2, 29)},
        {"29 de febrero en un año que no lo tiene", "dd/MM/yyyy", "29022027", {}},
        {"un día que el mes no tiene", "dd/MM/yyyy", "31042028", {}},
        {"un día que el mes tecleado después no tiene", "dd/MM/yyyy", "3102\t\t", {}},
        {"una fecha completa", "dd/MM/yyyy", "15032028", QDate(2028, 3, 15)},
        // Con las barras, como se escribe a mano: día y mes de uno o dos dígitos.
        {"con barras", "dd/MM/yyyy", "28/02/2027", QDate(2027, 2, 28)},
        {"con barras, enero", "dd/MM/yyyy", "15/01/2026", QDate(2026, 1, 15)},
        {"con barras, diciembre", "dd/MM/yyyy", "01/12/2028", QDate(2028, 12, 1)},
        {"día y mes de un dígito", "dd/MM/yyyy", "5/3/2027", QDate(2027, 3, 5)},
        {"día de un dígito que admite otro", "dd/MM/yyyy", "1/12/2028", QDate(2028, 12, 1)},
        {"mes de un dígito que admite otro", "dd/MM/yyyy", "15/1/2026", QDate(2026, 1, 15)},
        {"día y mes de un dígito que admiten otro", "dd/MM/yyyy", "2/1/2027", QDate(2027, 1, 2)},
        {"29 de febrero con barras en un año bisiesto", "dd/MM/yyyy", "29/2/2028", QDate(2028, 2, 29)},
        {"29 de febrero con barras en un año que no lo tiene", "dd/MM/yyyy", "29/02/2027", {}},
        {"un día con barras que el mes no tiene", "dd/MM/yyyy", "31/04/2028", {}},
        {"el día 0 con barras", "dd/MM/yyyy", "0/3/2027", {}},
        {"el mes 0 con barras", "dd/MM/yyyy", "5/0/2027", {}},
        {"mes con barra", "MM/yyyy", "03/2028", QDate(2028, 3, 13)},
        {"mes de un dígito con barra", "MM/yyyy", "3/2028", QDate(2028, 3, 13)},
        {"mes de un dígito que admite otro con barra", "MM/yyyy", "1/2027", QDate(2027, 1, 13)},
        {"diciembre con barra", "MM/yyyy", "12/2027", QDate(2027, 12, 13)},
        {"el mes 0 con barra", "MM/yyyy", "0/2027", {}},
        // Qt acorta el día al mes que se ve mientras se teclea: cuenta lo tecleado.
        {"29 de febrero sobre un febrero sin él", "dd/MM/yyyy", "29/02/2027", {}, QDate(2027, 2, 28)},
        {"29 de febrero sin barras sobre un febrero sin él", "dd/MM/yyyy", "29022027", {}, QDate(2027, 2, 28)},
        {"30 de febrero sobre febrero", "dd/MM/yyyy", "30/02/2027", {}, QDate(2027, 2, 28)},
        {"30 de febrero sobre un mes de 31 días", "dd/MM/yyyy", "30/02/2028", {}, QDate(2027, 3, 31)},
        {"31 de abril sobre abril", "dd/MM/yyyy", "31/04/2027", {}, QDate(2027, 4, 15)},
        {"31 de abril sobre febrero", "dd/MM/yyyy", "31/04/2027", {}, QDate(2027, 2, 28)},
        {"31 sobre abril, sin mes ni año", "dd/MM/yyyy", "31\t\t", {}, QDate(2027, 4, 15)},
        {"29 de febrero bisiesto sobre un febrero sin él", "dd/MM/yyyy", "29/02/2028", QDate(2028, 2, 29),
         QDate(2027, 2, 28)},
        {"29 de febrero bisiesto sin barras sobre un febrero sin él", "dd/MM/yyyy", "29022028", QDate(2028, 2, 29),
         QDate(2027, 2, 28)},
        {"31 de mayo sobre abril", "dd/MM/yyyy", "31/05/2027", QDate(2027, 5, 31), QDate(2027, 4, 15)},
        {"30 de abril sobre febrero", "dd/MM/yyyy", "30/04/2027", QDate(2027, 4, 30), QDate(2027, 2, 28)},
        {"31 de enero sobre febrero", "dd/MM/yyyy", "31/01/2027", QDate(2027, 1, 31), QDate(2027, 2, 28)},
        {"el día 3 sobre febrero", "dd/MM/yyyy", "3/01/2027", QDate(2027, 1, 3), QDate(2027, 2, 28)},
        {"el día 35 sobre febrero", "dd/MM/yyyy", "35/01/2027", {}, QDate(2027, 2, 28)},
        {"30 de abril sin año sobre febrero", "dd/MM/yyyy", "30/04\t", QDate(2027, 4, 30), QDate(2027, 2, 15)},
        {"un año antes de 1900", "dd/MM/yyyy", "01/01/1899", {}, QDate(2027, 3, 28)},
        {"febrero sobre un 31", "MM/yyyy", "02/2028", QDate(2028, 2, 29), QDate(2027, 3, 31)},
        {"un año antes de 1900 en un mes", "MM/yyyy", "01/1899", {}, QDate(1900, 1, 1)},
        {"un mes que no existe sobre febrero", "MM/yyyy", "13/2027", {}, QDate(2028, 2, 29)},
        {"febrero de un año sin 29 sobre el 29/02", "MM/yyyy", "2/2027", QDate(2027, 2, 28), QDate(2028, 2, 29)},
        {"sólo el año sobre el 29/02", "MM/yyyy", "\t2027", QDate(2027, 2, 28), QDate(2028, 2, 29)},
        {"la fecha que ya se ve, con día y mes de un dígito", "dd/MM/yyyy", "5/3/2027", QDate(2027, 3, 5),
         QDate(2027, 3, 5)},
        {"el mes que ya se ve, de un dígito", "MM/yyyy", "3/2028", QDate(2028, 3, 13), QDate(2028, 3, 13)},
        {"sólo el año sobre el 29/02 que se ve: el día no tecleado se acorta", "dd/MM/yyyy", "\t\t2027",
         QDate(2027, 2, 28), QDate(2028, 2, 29)},
        // Retroceso tras el salto solo a la sección siguiente corrige la sección recién tecleada.
        {"el mes corregido con dos retrocesos", "dd/MM/yyyy", "20/02\b\b01/2027", QDate(2027, 1, 20)},
        {"el mes corregido con un retroceso", "dd/MM/yyyy", "20/02\b01/2027", QDate(2027, 1, 20)},
        {"el día corregido tras la barra", "dd/MM/yyyy", "3/\b\b5/3/2027", QDate(2027, 3, 5)},
        {"el mes de un selector de mes corregido", "MM/yyyy", "04\b\b3/2027", QDate(2027, 3, 13)},
        {"un dígito a medias corregido", "dd/MM/yyyy", "20/0\b1/2027", QDate(2027, 1, 20)},
        {"el año marcado con el tabulador se borra entero", "MM/yyyy", "\t\b2027", QDate(2027, 12, 13)},
        {"el año marcado con el tabulador tras teclear el mes", "dd/MM/yyyy", "20/\t\b2027", QDate(2027, 12, 20)},
        {"un día que el mes no tiene, corregido a otro que tampoco", "dd/MM/yyyy", "31/05\b\b04/2027", {}},
        // Sin fecha, lo que no se tecleó no tiene valor: una fecha a medias se rechaza.
        {"un mes sin año sobre ninguna fecha", "MM/yyyy", "03", {}, FechaVacia()},
        {"un día y un mes sin año sobre ninguna fecha", "dd/MM/yyyy", "15/03", {}, FechaVacia()},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        selector->setDisplayFormat(caso.formato);
        selector->FijarFecha(caso.desde);
        antes->setFocus();
        QTest::keyClick(antes, Qt::Key_Tab);
        ASSERT_TRUE(selector->hasFocus());
        servicios.Limpiar();
        QString alAvisar;
        servicios.AlMostrar([&] { alAvisar = TextoALaVista(selector); });
        // El usuario deja de teclear cuando aparece el mensaje.
        for (const char* tecla = caso.teclas; *tecla && servicios.Textos().isEmpty(); ++tecla) {
            if (*tecla == '\t') QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            else if (*tecla == '\b') QTest::keyClick(selector, Qt::Key_Backspace);
            else QTest::keyClicks(selector, QString(QChar(*tecla)));
        }
        // Lo que quede se cierra saliendo del selector.
        if (selector->hasFocus()) antes->setFocus(Qt::TabFocusReason);
        const QDate fecha = selector->Fecha();
        if (caso.esperada.isValid()) {
            EXPECT_EQ(fecha, caso.esperada) << fecha.toString(Qt::ISODate).toStdString();
            EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.UltimoTexto().toStdString();
        } else {
            EXPECT_EQ(fecha, caso.desde) << fecha.toString(Qt::ISODate).toStdString();
            EXPECT_EQ(servicios.Textos(), QStringList{kFechaIncorrectaSelector});
            // Mientras avisa, la caja ya muestra la fecha a la que vuelve: sin fecha, nada.
            EXPECT_EQ(alAvisar, caso.desde == FechaVacia() ? QString() : caso.desde.toString(caso.formato));
        }
        // Lo que se ve es la fecha que guarda (sin fecha, nada).
        EXPECT_EQ(TextoALaVista(selector), fecha == FechaVacia() ? QString() : fecha.toString(caso.formato));
    }
}

// Lo tecleado se lee igual por donde se salga del selector: el tabulador, un clic en otro
// campo, el Alt+letra de un botón, Enter o el cierre de la ventana. Lo que se rechaza deja la
// fecha de antes y el foco en el selector, y nada más corre: ni el botón se pulsa, ni la
// ventana recibe el Enter, ni se cierra.
TEST_F(SelectorFechaPrueba, LoTecleadoSeLeeIgualPorDondeSeSalga)
{
    enum class Salida { Tabulador, Clic, Atajo, Enter, Cierre };
    const QDate mostrada(2026, 5, 29);
    const struct {
        const char* caso;
        const char* teclas;
        QDate esperada;  // nula: se rechaza
    } casos[] = {
        {"nada tecleado", "", mostrada},
        {"el mes de un dígito a medias", "15/1", QDate(2026, 1, 15)},
        {"el día de un dígito a medias", "3", QDate(2026, 5, 3)},
        {"una fecha completa", "28/02/2027", QDate(2027, 2, 28)},
        {"el mes 0", "15/0", {}},
        {"un año a medias", "1505202", {}},
        {"un día que el mes no tiene", "31/04", {}},
    };
    const struct {
        const char* nombre;
        Salida salida;
    } salidas[] = {{"tabulador", Salida::Tabulador},
                   {"clic", Salida::Clic},
                   {"atajo", Salida::Atajo},
                   {"Enter", Salida::Enter},
                   {"cierre", Salida::Cierre}};
    auto* guardar = new QPushButton("&Guardar");
    ventana.layout()->addWidget(guardar);
    guardar->show();
    int pulsado = 0;
    QObject::connect(guardar, &QPushButton::clicked, [&] { ++pulsado; });
    // Las ventanas atienden Enter en el selector antes que él.
    struct EntersDeLaVentana : QObject {
        int cuenta = 0;
        bool eventFilter(QObject*, QEvent* evento) override
        {
            if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Return)
                ++cuenta;
            return false;
        }
    } enters;
    selector->installEventFilter(&enters);
    for (const auto& salida : salidas)
        for (const auto& caso : casos) {
            SCOPED_TRACE(std::string(salida.nombre) + ": " + caso.caso);
            ventana.show();
            ventana.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
            selector->FijarFecha(mostrada);
            antes->setFocus();
            QTest::keyClick(antes, Qt::Key_Tab);
            ASSERT_TRUE(selector->hasFocus());
            servicios.Limpiar();
            pulsado = 0;
            enters.cuenta = 0;
            QTest::keyClicks(selector, caso.teclas);
            ASSERT_TRUE(servicios.Textos().isEmpty()) << servicios.UltimoTexto().toStdString();
            switch (salida.salida) {
            case Salida::Tabulador:
                for (int vez = 0; vez < 3 && selector->hasFocus() && servicios.Textos().isEmpty(); ++vez)
                    QTest::keyClick(selector, Qt::Key_Tab);
                break;
            case Salida::Clic: QTest::mouseClick(antes, Qt::LeftButton); break;
            case Salida::Atajo: QTest::keyClick(selector, Qt::Key_G, Qt::AltModifier); break;
            case Salida::Enter: QTest::keyClick(selector, Qt::Key_Return); break;
            case Salida::Cierre: ventana.close(); break;
            }
            if (!caso.esperada.isValid()) {
                EXPECT_EQ(selector->Fecha(), mostrada);
                EXPECT_EQ(servicios.Textos(), QStringList{kFechaIncorrectaSelector});
                EXPECT_TRUE(selector->hasFocus());
                EXPECT_TRUE(ventana.isVisible());
                EXPECT_EQ(enters.cuenta, 0);
                // Un botón pulsado con su atajo queda hundido hasta soltarse.
                EXPECT_FALSE(guardar->isDown());
                EXPECT_EQ(pulsado, 0);
                continue;
            }
            EXPECT_EQ(selector->Fecha(), caso.esperada);
            EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.UltimoTexto().toStdString();
            switch (salida.salida) {
            case Salida::Tabulador:
            case Salida::Clic: EXPECT_FALSE(selector->hasFocus()); break;
            case Salida::Atajo: EXPECT_TRUE(QTest::qWaitFor([&] { return pulsado == 1; })); break;
            case Salida::Enter: EXPECT_EQ(enters.cuenta, 1); break;
            case Salida::Cierre: EXPECT_FALSE(ventana.isVisible()); break;
            }
        }
    selector->removeEventFilter(&enters);
}

// Una fecha puesta por el programa se ve, también con las señales del selector bloqueadas.
TEST_F(SelectorFechaPrueba, UnaFechaPuestaConLasSenalesBloqueadasSeVe)
{
    antes->setFocus();
    selector->Vaciar();
    ASSERT_EQ(TintaSelector(selector), 0);
    {
        const QSignalBlocker sinAviso(selector);
        selector->FijarFecha(QDate(2026, 5, 14));
    }
    EXPECT_GT(TintaSelector(selector), 0);
    {
        const QSignalBlocker sinAviso(selector);
        selector->Vaciar();
    }
    EXPECT_EQ(TintaSelector(selector), 0);
}

// En un teclado español la barra es Shift+7: Shift llega solo antes que ella y no cambia lo
// tecleado (tras "28" la barra no salta otra sección).
TEST_F(SelectorFechaPrueba, LaBarraConShiftComoEnUnTecladoEspanol)
{
    const struct {
        const char* formato;
        const char* teclas;
        QDate esperada;
    } casos[] = {
        {"dd/MM/yyyy", "28/02/2027", QDate(2027, 2, 28)}, {"dd/MM/yyyy", "5/3/2027", QDate(2027, 3, 5)},
        {"dd/MM/yyyy", "30/04/2027", QDate(2027, 4, 30)}, {"MM/yyyy", "03/2028", QDate(2028, 3, 28)},
        {"MM/yyyy", "1/2029", QDate(2029, 1, 28)},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.teclas);
        selector->setDisplayFormat(caso.formato);
        selector->FijarFecha(QDate(2027, 2, 28));
        antes->setFocus();
        QTest::keyClick(antes, Qt::Key_Tab);
        ASSERT_TRUE(selector->hasFocus());
        servicios.Limpiar();
        for (const char* tecla = caso.teclas; *tecla; ++tecla) {
            if (*tecla != '/') {
                QTest::keyClicks(selector, QString(QChar(*tecla)));
                continue;
            }
            QTest::keyPress(selector, Qt::Key_Shift);
            QTest::keyClick(selector, '/', Qt::ShiftModifier);
            QTest::keyRelease(selector, Qt::Key_Shift);
        }
        antes->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(selector->Fecha(), caso.esperada);
        EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.UltimoTexto().toStdString();
    }
}

// Alt+letra pulsa el botón sin sacar el foco del selector: con una fecha a medias el botón no
// se pulsa y el usuario sigue en el selector con el aviso; con la fecha completa se pulsa.
TEST_F(SelectorFechaPrueba, ElAtajoDeUnBotonNoCorreConUnaFechaAMedias)
{
    auto* guardar = new QPushButton("&Guardar");
    ventana.layout()->addWidget(guardar);
    guardar->show();
    int pulsado = 0;
    QDate fechaAlPulsar;
    QObject::connect(guardar, &QPushButton::clicked, [&] {
        ++pulsado;
        fechaAlPulsar = selector->Fecha();
    });
    const struct {
        const char* caso;
        const char* formato;
        const char* digitos;
        QDate esperada;  // nula: se rechaza y vuelve la de antes
    } casos[] = {
        {"un año a medias", "MM/yyyy", "01202", {}},
        {"el mes 0", "MM/yyyy", "0", {}},
        {"un año a medias en una fecha con día", "dd/MM/yyyy", "1503202", {}},
        {"mes y año completos", "MM/yyyy", "012027", QDate(2027, 1, 13)},
        {"una fecha completa", "dd/MM/yyyy", "15032028", QDate(2028, 3, 15)},
        {"nada tecleado", "dd/MM/yyyy", "", QDate(2026, 12, 13)},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        selector->setDisplayFormat(caso.formato);
        selector->FijarFecha(QDate(2026, 12, 13));
        antes->setFocus();
        QTest::keyClick(antes, Qt::Key_Tab);
        ASSERT_TRUE(selector->hasFocus());
        QTest::keyClicks(selector, caso.digitos);
        servicios.Limpiar();
        pulsado = 0;
        QTest::keyClick(selector, Qt::Key_G, Qt::AltModifier);
        if (caso.esperada.isValid()) {
            // Qt hunde el botón y lo pulsa al soltarlo.
            EXPECT_TRUE(guardar->isDown());
            EXPECT_TRUE(QTest::qWaitFor([&] { return pulsado == 1; }));
            EXPECT_EQ(fechaAlPulsar, caso.esperada);
            EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.UltimoTexto().toStdString();
        } else {
            EXPECT_FALSE(guardar->isDown());
            EXPECT_EQ(pulsado, 0);
            EXPECT_EQ(servicios.Textos(), QStringList{kFechaIncorrectaSelector});
            EXPECT_TRUE(selector->hasFocus());
            EXPECT_EQ(selector->Fecha(), QDate(2026, 12, 13));
            // La tecla no se escribió en el selector.
            EXPECT_EQ(selector->findChild<QLineEdit*>()->text(), QDate(2026, 12, 13).toString(caso.formato));
        }
    }
}

// Sin fecha, el selector queda en blanco (ni 01/01/1900 ni 01/1900, tampoco en el gris de
// uno deshabilitado) mientras no se teclee: con el foco también, llegue con el tabulador o
// con un clic, y sólo se ve el cursor. El primer dígito muestra las secciones.
TEST_F(SelectorFechaPrueba, SinFechaNoMuestraNadaHastaQueSeTeclea)
{
    for (const char* formato : {"dd/MM/yyyy", "MM/yyyy"}) {
        SCOPED_TRACE(formato);
        selector->setDisplayFormat(formato);
        selector->setEnabled(true);
        antes->setFocus();
        selector->Vaciar();
        EXPECT_EQ(TintaSelector(selector), 0);
        selector->FijarFecha(QDate(2027, 3, 5));
        EXPECT_GT(TintaSelector(selector), 0);
        selector->Vaciar();
        EXPECT_EQ(TintaSelector(selector), 0);
        // Con el foco sólo se ve el cursor, a lo sumo dos columnas de puntos.
        QTest::keyClick(antes, Qt::Key_Tab);
        ASSERT_TRUE(selector->hasFocus());
        EXPECT_LE(ColumnasConTinta(selector->findChild<QLineEdit*>()), 2);
        QTest::mouseClick(antes, Qt::LeftButton);
        QTest::mouseClick(selector->findChild<QLineEdit*>(), Qt::LeftButton);
        ASSERT_TRUE(selector->hasFocus());
        EXPECT_LE(ColumnasConTinta(selector->findChild<QLineEdit*>()), 2);
        QTest::keyClicks(selector, "1");
        EXPECT_GT(ColumnasConTinta(selector->findChild<QLineEdit*>()), 2);
        EXPECT_FALSE(selector->findChild<QLineEdit*>()->text().contains("1900"));
        // El tabulador pasa de sección: se sale con un clic en la otra caja. Una fecha a
        // medias se rechaza y la caja queda sin fecha.
        QTest::mouseClick(antes, Qt::LeftButton);
        EXPECT_EQ(servicios.Textos(), QStringList{kFechaIncorrectaSelector});
        EXPECT_TRUE(selector->Vacio());
        servicios.Limpiar();
        QTest::mouseClick(antes, Qt::LeftButton);
        ASSERT_FALSE(selector->hasFocus());
        EXPECT_EQ(TintaSelector(selector), 0);
        selector->setEnabled(false);
        EXPECT_EQ(TintaSelector(selector), 0);
        selector->FijarFecha(QDate(2027, 3, 5));
        EXPECT_GT(TintaSelector(selector), 0);
        selector->Vaciar();
    }
    selector->setEnabled(true);
}

TEST_F(SelectorFechaPrueba, UnaFechaDeSoloLecturaNoCambiaConTeclasNiAbreElCalendario)
{
    selector->FijarFecha(QDate(2026, 12, 13));
    selector->FijarSoloLectura(true);
    EXPECT_TRUE(selector->isReadOnly());
    EXPECT_FALSE(selector->calendarPopup());
    EXPECT_EQ(selector->buttonSymbols(), QAbstractSpinBox::NoButtons);
    selector->setFocus();
    QTest::keyClicks(selector, "01012027");
    QTest::keyClick(selector, Qt::Key_Up);
    QTest::mouseClick(selector, Qt::LeftButton, {}, QPoint(selector->width() - 4, selector->height() / 2));
    antes->setFocus();
    EXPECT_EQ(selector->Fecha(), QDate(2026, 12, 13));
    EXPECT_TRUE(servicios.Textos().isEmpty());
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
