/*
 * Drives a selection dialog by keyboard and mouse and checks when a grid row counts as chosen.
 * SelectorPrueba loads its grid from a query over constant names and records what is handed over
 * or removed, while Eleccion prepares the database and moves the focus. The selection colour shows
 * the state: white after a load or with the focus in the search box, light grey once the grid is
 * entered, and red while a row is being removed. Accepting with a white selection only brings up
 * the notice in kElegir and leaves the dialog open.
 */
#include "lists/widgets/VentanaEleccion.h"

#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/SentenciaLista.h"
#include "shared/ValoresIngreso.h"
#include "shared/widgets/GrillaApariencia.h"
#include "support/EntornoPrueba.h"
#include "support/UsuarioSimulado.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString kElegir = "Seleccionar el registro de la lista.";

// Un selector mínimo sobre tres nombres fijos: anota lo que entrega y lo que quita.
class SelectorPrueba : public VentanaEleccion {
public:
    // With vacio the query gives no rows, and with quita the selector allows rows to be removed
    // with Supr.
    explicit SelectorPrueba(bool vacio, bool quita = false)
        : VentanaEleccion("FrmPrueba", "Selector de Prueba",
                          {"CboCol", "TxtBus", {"TxtBu1", "TxtBu2", "TxtBu3"}, "CmdBuscar"}, "VfxLis"),
          vacio_(vacio),
          quita_(quita)
    {
        // The call stands in the body because the load reaches Cargar, which reads vacio_. By now
        // the members are initialised and virtual calls arrive at the overrides of this class;
        // from the base constructor they would not.
        Abrir();
    }

    QStringList entregados;
    QList<int> quitados;
    int avisosQuitar = 0;

protected:
    void LlenarColumnas() override { barra_->LlenarColumnas({"Nombre"}, 0); }
    void Cargar(bool buscar) override
    {
        VaciarGrilla(grilla_, false);
        IniciarGrilla(grilla_, {"Id", "Nombre"});
        AnchoColumnas(grilla_, {0, 2000});
        // The second parameter switches the whole list off: with vacio_ it is 1, and 1 = 0 is
        // false for each row whatever the pattern. ESCAPE lets a pattern carry % or _ as plain
        // characters.
        const QString sql = QStringLiteral(
            "SELECT Id, Nom FROM (SELECT 1 AS Id, 'ALFA' AS Nom UNION ALL SELECT 2, 'BETA' UNION ALL "
            "SELECT 3, 'GAMMA') WHERE Nom LIKE ? ESCAPE '\\' AND ? = 0 ORDER BY Id");
        barra_->Cargar(grilla_, {sql, {PatronInicio(buscar ? barra_->Texto() : QString()), vacio_ ? 1 : 0}}, 2,
                       buscar ? "Sin resultado." : "Lista vacía.", false);
    }
    // Column 1 is the name; column 0 holds the Id and has width 0.
    void Entregar(int fila) override { entregados << grilla_->Texto(fila, 1); }
    bool QuitaFilas() const override { return quita_; }
    bool Quitar(int fila) override
    {
        // The colour has to be noted during the call, because once the removal ends the selection
        // is light grey again and the red can no longer be seen.
        colorAlQuitar = grilla_->ColorSeleccion();
        quitados << fila;
        return true;
    }
    void AlQuitar() override { ++avisosQuitar; }

public:
    quint32 colorAlQuitar = 0;

private:
    bool vacio_;
    bool quita_;
};

class Eleccion : public PruebaQuma {
public:
    Eleccion()
    {
        CrearBasePrincipal();
        AbrirBaseDatos();
        UsuarioActual = 0;
        BusquedaUsuario = 0;
    }

    // A widget only receives the keyboard focus in the active window, so the order is show,
    // activate and then focus. The pending events are processed before returning, so the test sees
    // the dialog settled.
    void Mostrar(SelectorPrueba& selector)
    {
        selector.show();
        QApplication::setActiveWindow(&selector);
        selector.findChild<QLineEdit*>("TxtBus")->setFocus();
        QApplication::processEvents();
    }
    static Grilla* Lista(SelectorPrueba& selector) { return selector.findChild<Grilla*>("VfxLis"); }
    static QLineEdit* Caja(SelectorPrueba& selector) { return selector.findChild<QLineEdit*>("TxtBus"); }
    // Chooses a row by setting it and giving the grid the focus. Row 0 holds the titles, so on the
    // full list 1 is ALFA and 2 is BETA.
    static void Tomar(SelectorPrueba& selector, int fila)
    {
        Lista(selector)->FijarFila(fila);
        Lista(selector)->setFocus();
        QApplication::processEvents();
    }
};

TEST_F(Eleccion, AceptarSoloDesdeLaGrillaGrisYEnterEntregaLaFila)
{
    SelectorPrueba selector(false);
    Mostrar(selector);
    Grilla* lista = Lista(selector);
    // The three names plus the title row.
    ASSERT_EQ(lista->Filas(), 4);
    EXPECT_EQ(lista->ColorSeleccion(), kColorBlanco);

    // Recién tecleado en la caja (y la búsqueda hecha): la grilla no fue elegida.
    Teclear(Caja(selector), "BE");
    QTest::keyClick(Caja(selector), Qt::Key_Return);
    // "BE" matches only BETA, which leaves the titles and one row.
    ASSERT_EQ(lista->Filas(), 2);
    QTest::mouseClick(selector.findChild<QPushButton*>("CmdAceptar"), Qt::LeftButton);
    EXPECT_EQ(servicios.UltimoTexto(), kElegir);
    EXPECT_TRUE(selector.entregados.isEmpty());
    EXPECT_TRUE(selector.isVisible());

    // En la grilla la fila queda gris; volver a la caja la deja blanca otra vez.
    Tomar(selector, 1);
    EXPECT_EQ(lista->ColorSeleccion(), kColorGrisClaro);
    EXPECT_TRUE(selector.findChild<QPushButton*>("CmdAceptar")->isDefault());
    Caja(selector)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(lista->ColorSeleccion(), kColorBlanco);
    EXPECT_FALSE(selector.findChild<QPushButton*>("CmdAceptar")->isDefault());

    // The visit to the box undid the choice, so the row is taken again. The list is still
    // filtered, and that is why row 1 is BETA and not ALFA.
    Tomar(selector, 1);
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_EQ(selector.entregados, QStringList({"BETA"}));
    EXPECT_FALSE(selector.isVisible());
    EXPECT_EQ(selector.result(), QDialog::Accepted);
}

TEST_F(Eleccion, CadaCargaDejaLaGrillaSinNadaElegido)
{
    SelectorPrueba selector(false);
    Mostrar(selector);
    Tomar(selector, 2);
    // "?" con el ratón: la búsqueda vuelve a cargar y la fila gris de antes ya no vale.
    QTest::mouseClick(selector.findChild<QPushButton*>("CmdBuscar"), Qt::LeftButton);
    EXPECT_EQ(Lista(selector)->ColorSeleccion(), kColorBlanco);
    // The colour alone does not prove that the choice was dropped; pressing accept does, since it
    // must give the notice and hand over nothing.
    QTest::mouseClick(selector.findChild<QPushButton*>("CmdAceptar"), Qt::LeftButton);
    EXPECT_EQ(servicios.UltimoTexto(), kElegir);
    EXPECT_TRUE(selector.entregados.isEmpty());
}

TEST_F(Eleccion, EscapeCierraSinEntregarDesdeLaCajaElComboYLaGrilla)
{
    for (const char* control : {"TxtBus", "CboCol", "VfxLis"}) {
        // Escape closes the dialog, so each control needs a selector of its own.
        SelectorPrueba selector(false);
        Mostrar(selector);
        auto* destino = selector.findChild<QWidget*>(control);
        destino->setFocus();
        QTest::keyClick(destino, Qt::Key_Escape);
        EXPECT_FALSE(selector.isVisible()) << control;
        EXPECT_EQ(selector.result(), QDialog::Rejected) << control;
        EXPECT_TRUE(selector.entregados.isEmpty()) << control;
    }
}

TEST_F(Eleccion, F2VuelveALaCajaYLaListaVaciaDejaElSelectorReducido)
{
    SelectorPrueba selector(false);
    Mostrar(selector);
    Tomar(selector, 1);
    QTest::keyClick(Lista(selector), Qt::Key_F2);
    EXPECT_TRUE(Caja(selector)->hasFocus());

    // The notices are cleared so that the list below holds only those of the second selector. That
    // one is never shown: its constructor already loads the list and gives the notice.
    servicios.Limpiar();
    SelectorPrueba vacio(true);
    EXPECT_EQ(servicios.Textos(), QStringList({"Lista vacía."}));
    for (const char* nombre : {"CboCol", "TxtBus", "CmdBuscar", "ChkBus", "VfxLis", "CmdAceptar"})
        EXPECT_FALSE(vacio.findChild<QWidget*>(nombre)->isEnabled()) << nombre;
    // Cancel stays enabled so that a selector with nothing to offer can still be closed.
    EXPECT_TRUE(vacio.findChild<QWidget*>("CmdCancelar")->isEnabled());
}

TEST_F(Eleccion, SuprQuitaLaFilaEnRojoYSinFilaDeDatosNoHaceNada)
{
    SelectorPrueba selector(false, true);
    Mostrar(selector);
    Tomar(selector, 2);
    QTest::keyClick(Lista(selector), Qt::Key_Delete);
    EXPECT_EQ(selector.quitados, QList<int>({2}));
    EXPECT_EQ(selector.colorAlQuitar, kColorRojo);
    EXPECT_EQ(selector.avisosQuitar, 1);
    // The query would return the same three names again, so going from 4 rows to 3 means that the
    // row was taken out of the grid without a new load.
    EXPECT_EQ(Lista(selector)->Filas(), 3);
    // Unlike a load, a removal leaves the grid in its chosen state, grey and not white.
    EXPECT_EQ(Lista(selector)->ColorSeleccion(), kColorGrisClaro);

    // Una búsqueda sin resultado deja sólo los títulos: Supr no toca nada.
    Teclear(Caja(selector), "ZZ");
    QTest::keyClick(Caja(selector), Qt::Key_Return);
    ASSERT_EQ(Lista(selector)->Filas(), 1);
    Lista(selector)->setFocus();
    QTest::keyClick(Lista(selector), Qt::Key_Delete);
    // The count is still the 1 of the earlier removal: the title row is not passed to Quitar.
    EXPECT_EQ(selector.quitados.size(), 1);

    // Un selector que no quita ignora Supr.
    SelectorPrueba otro(false);
    Mostrar(otro);
    Tomar(otro, 1);
    QTest::keyClick(Lista(otro), Qt::Key_Delete);
    EXPECT_TRUE(otro.quitados.isEmpty());
    EXPECT_EQ(Lista(otro)->Filas(), 4);
}

}  // namespace
