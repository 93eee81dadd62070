/*
 * Tests when a search bar runs its automatic search: after a pause in typing, at once on Enter, or
 * on each change when the pause is zero. The fixture sets a one-hour pause so the wait cannot run
 * out during a test, and BuscarPendiente takes the place of its end. Each buscar signal adds the
 * current box text to buscados, which therefore shows both how many searches ran and with what
 * text.
 */
#include "shared/widgets/BarraLista.h"
#include "shared/widgets/BusquedaEnPausa.h"
#include "support/EntornoPrueba.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Una barra de búsqueda con su casilla marcada en una ventana activa; cuenta cada búsqueda
// con el texto de la caja en ese momento.
class BusquedaEnPausaPrueba : public PruebaQuma {
protected:
    BusquedaEnPausaPrueba()
    {
        casilla->setChecked(true);
        barra.SinTecleo();
        auto* disposicion = new QVBoxLayout(&ventana);
        disposicion->addWidget(barra.Combo());
        disposicion->addWidget(barra.Caja());
        disposicion->addWidget(casilla);
        QObject::connect(&barra, &BarraLista::buscar, [this] { buscados << barra.Texto(); });
        ventana.show();
        ventana.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&ventana));
        barra.Caja()->setFocus();
        // Una pausa que ninguna prueba alcanza: sólo corre lo que la prueba adelanta.
        FijarPausaBusquedaAutomatica(3600 * 1000);
    }
    // The pause is set by a free function, not on the bar, so it is put back to zero here;
    // otherwise the hour would carry over to later tests.
    ~BusquedaEnPausaPrueba() override { FijarPausaBusquedaAutomatica(0); }

    QWidget ventana;
    // Created without a parent; adding it to the layout of ventana gives it one, so ventana
    // deletes it.
    QCheckBox* casilla = new QCheckBox;
    BarraLista barra{{"CboCol", "TxtBus", {"TxtBu1", "TxtBu2", "TxtBu3"}, "CmdBuscar"}, casilla, nullptr};
    QStringList buscados;
};

}  // namespace

TEST_F(BusquedaEnPausaPrueba, TeclearSeguidoBuscaUnaVezCuandoElTecleoHaceUnaPausa)
{
    QTest::keyClicks(barra.Caja(), "paracetamol");
    EXPECT_TRUE(buscados.isEmpty());
    barra.BuscarPendiente();
    EXPECT_EQ(buscados, QStringList({"PARACETAMOL"}));
    // Sin nada pendiente, adelantar no busca otra vez.
    barra.BuscarPendiente();
    EXPECT_EQ(buscados.size(), 1);
}

TEST_F(BusquedaEnPausaPrueba, UnPegadoLargoBuscaUnaSolaVez)
{
    const QString largo(10000, u'A');
    QGuiApplication::clipboard()->setText(largo);
    QTest::keyClick(barra.Caja(), Qt::Key_V, Qt::ControlModifier);
    // These keys fall within the same pause as the paste, so both end in one search of 10002
    // characters.
    QTest::keyClicks(barra.Caja(), "bc");
    EXPECT_TRUE(buscados.isEmpty());
    barra.BuscarPendiente();
    EXPECT_EQ(buscados, QStringList({largo + "BC"}));
}

TEST_F(BusquedaEnPausaPrueba, EnterBuscaEnElMomentoYNoDejaOtraPendiente)
{
    QTest::keyClicks(barra.Caja(), "amox");
    QTest::keyClick(barra.Caja(), Qt::Key_Return);
    EXPECT_EQ(buscados, QStringList({"AMOX"}));
    barra.BuscarPendiente();
    EXPECT_EQ(buscados.size(), 1);
}

TEST_F(BusquedaEnPausaPrueba, SinLaCasillaMarcadaTeclearNoBusca)
{
    casilla->setChecked(false);
    QTest::keyClicks(barra.Caja(), "amox");
    barra.BuscarPendiente();
    EXPECT_TRUE(buscados.isEmpty());
    // Desmarcada mientras esperaba la pausa, tampoco.
    casilla->setChecked(true);
    // Leaves a search waiting, which unticking the box must drop.
    QTest::keyClicks(barra.Caja(), "i");
    casilla->setChecked(false);
    barra.BuscarPendiente();
    EXPECT_TRUE(buscados.isEmpty());
}

TEST_F(BusquedaEnPausaPrueba, SinPausaCadaCambioBuscaEnElMomento)
{
    FijarPausaBusquedaAutomatica(0);
    QTest::keyClicks(barra.Caja(), "ab");
    EXPECT_EQ(buscados, QStringList({"A", "AB"}));
}
