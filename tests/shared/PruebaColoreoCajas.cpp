/*
 * Checks how cost, balance and months of stock colour a text box and lock it. The colouring
 * functions also leave figures in the shared ValoresAyudaColor, which ToolTipColorTexto later
 * reads, so the colouring call has to come before the tooltip one.
 */
#include "platform/widgets/ColoresQt.h"
#include "shared/BaseDatos.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresSaldo.h"
#include "shared/widgets/ColoreoCajas.h"
#include "shared/widgets/ToolTips.h"
#include "support/EntornoPrueba.h"

#include <QLineEdit>

namespace {

// Un suministro elegido (clase 1) con su costo referencial del catálogo.
class ColoreoCajasPrueba : public PruebaQuma {
protected:
    ColoreoCajasPrueba()
    {
        CrearBasePrincipal();
        AbrirBaseDatos();
        GestionActual = 2026;
        EscribirGuionBase(ConexionActual(),
                          "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelAct) VALUES (5, 1, 'M01', 1);"
                          "INSERT INTO TblMedicamentos (MedCod, MedCos) VALUES ('M01', '1.00');");
        // A known filler shows that the slots checked later were written by the call under test.
        ValoresAyudaColor.fill("previo");
    }

    QLineEdit caja;
};

TEST_F(ColoreoCajasPrueba, ElCostoPintaYBloqueaLaCajaYDejaLaAyuda)
{
    caja.setText("1.50");
    ColorearCostoTexto(&caja, 5, "Unitario", false);
    EXPECT_EQ(ColorFondo(&caja), kColorRojo);
    EXPECT_TRUE(caja.isReadOnly());
    EXPECT_TRUE(caja.isEnabled());
    // The box says 1.50 and the reference is 1.00, so the excess is 0.50 / 1.00 = 50.00%. Slot 2
    // holds that percentage and slot 4 the reference price.
    EXPECT_EQ(ValoresAyudaColor[2], "50.00");
    EXPECT_EQ(ValoresAyudaColor[4], "1.00");
    ToolTipColorTexto(&caja, "CostoUni");
    EXPECT_EQ(caja.toolTip(), "(50.00%) Superior al precio referencial (1.00).");

    // Sin costo que comparar la caja queda como estaba.
    QLineEdit vacia;
    ColorearCostoTexto(&vacia, 5, "Unitario", true);
    EXPECT_EQ(ColorFondo(&vacia), kColorBlanco);
    EXPECT_FALSE(vacia.isReadOnly());
}

TEST_F(ColoreoCajasPrueba, ElSaldoDeLaFuenteColoreaLaCajaDelCodigo)
{
    caja.setText("M01");
    ColorearSaldoTexto(&caja, 5, 1, 0, false);
    EXPECT_EQ(ColorFondo(&caja), kColorNaranja);  // sin movimientos: saldo 0
    EXPECT_TRUE(caja.isReadOnly());
    EXPECT_EQ(ValoresAyudaColor[0], "0");
}

TEST_F(ColoreoCajasPrueba, LosMesesDeExistenciaColoreanLaCajaDelSaldo)
{
    // The limits are global texts, so they must be set before colouring.
    NivelMaximo = "4.5";
    NivelMinimo = "1.5";
    // Sin consumo registrado y sin saldo: rojo.
    caja.setText("0");
    ColorearConsumoTexto(&caja, 5, false);
    EXPECT_EQ(ColorFondo(&caja), kColorRojo);
    EXPECT_TRUE(caja.isReadOnly());
}

}  // namespace
