/*
 * Checks a grid that counts its header as a row, pads or cuts added rows to the column count, and
 * answers empty text outside its bounds.
 */
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "support/EntornoPrueba.h"

#include <QTest>

namespace {

using GrillaPrueba = PruebaQuma;

TEST_F(GrillaPrueba, FilasColumnasYTextoComoLaGrillaDeSiempre)
{
    Grilla grilla;
    grilla.FijarColumnas(3);
    grilla.FijarFilas(1);
    grilla.FijarFilasFijas(1);
    grilla.FijarTexto(0, 0, " Código");
    grilla.AgregarFila({"1", "Uno"});
    grilla.AgregarFila({"2", "Dos", "x", "sobra"});
    EXPECT_EQ(grilla.Filas(), 3);
    EXPECT_EQ(grilla.Texto(0, 0), " Código");
    EXPECT_EQ(grilla.Texto(1, 1), "Uno");
    EXPECT_EQ(grilla.Texto(1, 2), "");
    EXPECT_EQ(grilla.Texto(2, 2), "x");
    EXPECT_EQ(grilla.Texto(9, 9), "");
    // The model leaves out the fixed row: Filas() gives 3 with the header, rowCount() gives 2
    // without it.
    EXPECT_EQ(grilla.model()->rowCount(), 2);
    EXPECT_EQ(grilla.model()->headerData(0, Qt::Horizontal).toString(), " Código");
    // The rows below move up, so "Dos" passes from row 2 to row 1.
    grilla.QuitarFila(1);
    EXPECT_EQ(grilla.Texto(1, 1), "Dos");
    EXPECT_EQ(grilla.Fila(), 0);
    grilla.FijarFila(1);
    EXPECT_EQ(grilla.Fila(), 1);
}

}  // namespace
