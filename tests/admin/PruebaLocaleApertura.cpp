#include "ApoyoAperturaGestion.h"

#include "support/LocaleCambiado.h"

namespace {

// Un tema del escritorio o un diálogo vuelve a poner todo el locale del usuario después del
// arranque: con la coma decimal de es_BO la apertura llevaba un saldo valorado de 0 en cada
// fila.
class AperturaEnLocale : public AperturaPrueba, public ::testing::WithParamInterface<const char*> {};

TEST_P(AperturaEnLocale, LosValoresLlevadosNoDependenDelLocale)
{
    SembrarReportesFinAnio();
    SembrarSuministro(7);
    const char* const costos[] = {"0.75", "0.045", "2.34567", "1234.5"};
    for (int i = 0; i < 4; ++i) {
        SembrarLote(11 + i, QString("L%1").arg(i), QString::fromLatin1(costos[i]));
        SembrarMovimiento(7, 11 + i, 10 * (i + 1), 1, 0, QDate(2026, 3, 1 + i));
    }
    const LocaleCambiado cambiado(GetParam());
    ASSERT_EQ(AbrirGestionSinVentana(), ResultadoApertura::Abierta);
    auto bd = Abrir();
    QStringList llevadas;
    // Cada lote con su cantidad, el saldo corrido del suministro, su costo y el saldo valorado.
    Consulta libro(*bd,
                   "SELECT MovPos || ' ' || MovSdo || ' ' || MovCos || ' ' || MovVal FROM TblMovimiento "
                   "ORDER BY MovId");
    while (libro.Siguiente()) llevadas << libro.Texto(0);
    EXPECT_EQ(llevadas,
              (QStringList{"10 10 0.75 7.5", "20 30 0.045 1.35", "30 60 2.34567 140.7402", "40 100 1234.5 123450"}));
}

INSTANTIATE_TEST_SUITE_P(Locales, AperturaEnLocale, ::testing::ValuesIn(kLocalesPrueba));

}  // namespace
