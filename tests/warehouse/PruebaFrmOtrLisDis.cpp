/*
 * Checks the list dialog from which the distribution window picks a stored distribution. The
 * window is opened before each test, and the data is written afterwards, so the dialog has to read
 * the database when it opens. Tests then act inside the dialog through a callback and compare its
 * rows, its selection colour and the notices collected in servicios. Where nothing is chosen, the
 * window behind must stay empty.
 */
#include "ApoyoFrmDisRep.h"

#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/ValoresIngreso.h"
#include "support/UsuarioSimulado.h"
#include "warehouse/widgets/FrmDisRep.h"
#include "warehouse/widgets/FrmOtrLisDis.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// La lista de distribuciones abierta con "&Nuevo" de la ventana de la distribución.
class ListaDistribuciones : public DistribucionesPrueba, protected ManejoDocumento {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use vista
    // without checking it again.
    void SetUp() override
    {
        vista = AbrirVentana();
        ASSERT_NE(vista.data(), nullptr);
    }
    QWidget* Vista() const override { return vista.data(); }
    // Text boxes are the default type, so only other controls need it spelled out. This looks
    // inside the dialog; controls of the window behind it are reached with Caja and Boton.
    template <class T = QLineEdit>
    static T* En(QDialog* lista, const char* nombre)
    {
        T* control = lista->findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }
    static QStringList Numeros(QDialog* lista) { return Filas(En<Grilla>(lista, "VfxLis"), 1); }

    QPointer<FrmDisRep> vista;
};

TEST_F(ListaDistribuciones, ListaLasCincuentaMasAltasConNumeroDocumentoElegidoYBuscaConLaCaja)
{
    Distribuciones(55);
    ConLista([&](QDialog* lista) {
        EXPECT_EQ(lista->windowTitle(), "Lista de Reportes (Distribución)");
        auto* columnas = En<QComboBox>(lista, "CboCol");
        EXPECT_EQ(columnas->count(), 7);
        EXPECT_EQ(columnas->currentText(), "Nº Documento");
        EXPECT_TRUE(En(lista, "TxtBus")->isVisible());
        Grilla* grilla = En<Grilla>(lista, "VfxLis");
        EXPECT_EQ(grilla->Columnas(), 8);
        EXPECT_EQ(grilla->AnchoColumna(7), 0);
        // The whole row is compared, including the hidden last column, which holds 0 here. The gap
        // between two bars is an empty programme.
        EXPECT_EQ(Filas(grilla).value(0), "55|55|SUS||C.S. VILLA ADELA|JUAN PÉREZ GÓMEZ|05/03/2026|0");
        QStringList esperados;
        // 55 down to 6 makes fifty rows, leaving 5 to 1 out.
        for (int n = 55; n >= 6; --n) esperados << QString::number(n);
        EXPECT_EQ(Numeros(lista), esperados);

        QLineEdit* caja = En(lista, "TxtBus");
        caja->setFocus();
        Teclear(caja, "5");
        QTest::keyClick(caja, Qt::Key_Return);
        // Number 5 was outside the fifty rows shown, yet it is found; 15, 25, 35 and 45 are not,
        // because the text must match from the start.
        EXPECT_EQ(Numeros(lista), QStringList({"55", "54", "53", "52", "51", "50", "5"}));
        // "Representante" busca con tres cajas.
        columnas->setCurrentIndex(columnas->findText("Representante"));
        EXPECT_FALSE(En(lista, "TxtBus")->isVisible());
        EXPECT_TRUE(En(lista, "TxtBu1")->isVisible());
    });
}

TEST_F(ListaDistribuciones, SinDistribucionesAvisaYSoloQuedaCancelar)
{
    // Cleared before opening the dialog, because the notice about the empty list is given while it
    // opens.
    servicios.Limpiar();
    ConLista([&](QDialog* lista) {
        EXPECT_EQ(servicios.Textos(), QStringList({"No hay distribuciones externas registradas."}));
        for (const char* nombre : {"CboCol", "TxtBus", "VfxLis", "ChkBus", "CmdBuscar", "CmdAceptar"})
            EXPECT_FALSE(lista->findChild<QWidget*>(QString::fromLatin1(nombre))->isEnabled()) << nombre;
        QTest::mouseClick(En<QPushButton>(lista, "CmdCancelar"), Qt::LeftButton);
        EXPECT_FALSE(lista->isVisible());
    });
    EXPECT_EQ(Caja("TxtNro")->text(), "");
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
}

TEST_F(ListaDistribuciones, TrasRecargarConInterrogacionNadaQuedaElegidoYUnaBusquedaVaciaAvisa)
{
    Distribuciones(3);
    ConLista([&](QDialog* lista) {
        auto* aceptar = En<QPushButton>(lista, "CmdAceptar");
        Grilla* grilla = En<Grilla>(lista, "VfxLis");
        QLineEdit* caja = En(lista, "TxtBus");
        caja->setFocus();
        QTest::keyClick(caja, Qt::Key_Down);
        ProcesarEventos();
        // Grey shows that the arrow marked a row. The reload below must turn it white again, and
        // accepting then asks for a choice instead of closing.
        EXPECT_EQ(grilla->ColorSeleccion(), kColorGrisClaro);
        QTest::mouseClick(En<QPushButton>(lista, "CmdBuscar"), Qt::LeftButton);
        EXPECT_EQ(grilla->ColorSeleccion(), kColorBlanco);
        servicios.Limpiar();
        QTest::mouseClick(aceptar, Qt::LeftButton);
        EXPECT_EQ(servicios.Textos(), QStringList({"Seleccionar el registro de la lista."}));
        EXPECT_TRUE(lista->isVisible());

        servicios.Limpiar();
        // Only 1, 2 and 3 exist, so "9" finds nothing: a notice is given and the grid ends up
        // empty.
        Teclear(caja, "9");
        QTest::keyClick(caja, Qt::Key_Return);
        EXPECT_EQ(servicios.Textos(), QStringList({"No hay distribuciones externas con esa búsqueda."}));
        EXPECT_EQ(Numeros(lista), QStringList());
    });
    EXPECT_EQ(Caja("TxtNro")->text(), "");
}

TEST_F(ListaDistribuciones, AbreConLaBusquedaAutomaticaDelUsuario)
{
    Distribuciones(2);
    // The setting is written both to the user's row and to the BusquedaUsuario variable, so that
    // the database and the running session agree before the dialog opens.
    EscribirBase(bd(), "UPDATE TblUsuarios SET UsuBus = 1 WHERE UsuId = 0");
    BusquedaUsuario = 1;
    ConLista([&](QDialog* lista) {
        EXPECT_TRUE(En<QCheckBox>(lista, "ChkBus")->isChecked());
        EXPECT_FALSE(En<QPushButton>(lista, "CmdBuscar")->isEnabled());
        // Cada tecla busca.
        QLineEdit* caja = En(lista, "TxtBus");
        caja->setFocus();
        Teclear(caja, "2");
        // No Enter was sent, so the single row can only come from the search started by typing.
        EXPECT_EQ(Numeros(lista), QStringList({"2"}));
    });
}

}  // namespace
