#include "LibroPrueba.h"

#include "platform/widgets/Grilla.h"
#include "shared/widgets/GrillaDocumento.h"
#include "support/Rechazos.h"

namespace {

class GrillaDocumento : public LibroPrueba {
protected:
    void SetUp() override { CargarLibro(); }
};

TEST_F(GrillaDocumento, ElGuardadoLeeLasLineasDeSuGrilla)
{
    Grilla grilla;
    grilla.FijarColumnas(11);
    grilla.FijarFilas(1);
    grilla.FijarFilasFijas(1);
    auto linea = [&](const QString& sel, const QString& cantidad, const QString& costo, const QString& lote,
                     const QString& marca) {
        QStringList textos(11);
        textos[0] = sel;
        textos[5] = cantidad;
        textos[8] = lote;
        textos[10] = marca;
        grilla.AgregarFila(textos);
        grilla.FijarTexto(grilla.Filas() - 1, 7, costo);
    };
    linea("1", "30", "3,25", "1", "1");
    linea("1", "20", "4,75", "1", "1");
    const auto niega = [&] { return RechazoDe([&] { ExigirSaldosLotes(&grilla, 0, 8, 5, false); }).has_value(); };
    EXPECT_FALSE(niega());  // 30 + 20 del lote 1, que tiene 50
    linea("1", "0.5", "9", "1", "0");
    EXPECT_TRUE(niega());  // media unidad más ya no cabe

    // Queda el costo de la última línea marcada; la que no tiene marca no se escribe.
    GuardarCostosGrilla(&grilla, 10, 0, 7);
    EXPECT_EQ(Texto("SELECT SelCos FROM TblSeleccion WHERE SelId = 1"), "4.75");
}

}  // namespace
