/*
 * Tests date arithmetic and the date rules of entry forms, in two groups. The first calls free
 * functions on day/month/year text and compares the results with fixed values. The second drives
 * two date pickers in a visible, active window: a case sets a date, calls a validator, then checks
 * its result, the message recorded in servicios and often the focus. A validator returns true when
 * it rejects the value, so EXPECT_FALSE marks the accepted case.
 */
#include "platform/widgets/SelectorFecha.h"
#include "shared/Fechas.h"
#include "shared/Programa.h"
#include "shared/ValoresIngreso.h"
#include "shared/widgets/ComprobacionesFecha.h"
#include "support/EntornoPrueba.h"

#include <QTest>

namespace {

QDate F(const char* texto) { return FechaDeTexto(QString::fromLatin1(texto)); }

TEST(Fechas, ConversionesDeTextos)
{
    // The conversion swaps day and month, so applying it twice gives the original text back.
    EXPECT_EQ(ConvertirFechaSql("07/03/2010"), "03/07/2010");
    EXPECT_EQ(ConvertirFechaSql(ConvertirFechaSql("07/03/2010")), "07/03/2010");
    EXPECT_EQ(PrimerDiaMesSql("15/11/2019"), "11/01/2019");
    // The February rows cover the century rule: 2000, divisible by 400, has 29 days, while 2100
    // has 28.
    const std::pair<const char*, const char*> ultimos[] = {
        {"15/11/2019", "11/30/2019"}, {"10/02/2024", "02/29/2024"}, {"10/02/2023", "02/28/2023"},
        {"01/12/2019", "12/31/2019"}, {"10/02/2100", "02/28/2100"}, {"10/02/2000", "02/29/2000"},
    };
    for (const auto& [fecha, ultimo] : ultimos) EXPECT_EQ(UltimoDiaMesSql(fecha), ultimo) << fecha;
    EXPECT_EQ(ConvertirFechaSql(UltimoDiaMesSql("10/02/2024")), "29/02/2024");
    EXPECT_EQ(NombreMes(1), "enero");
    EXPECT_EQ(NombreMes(9), "septiembre");
    EXPECT_EQ(NombreMes(12), "diciembre");
    // A month number past 12 gives an empty name instead of wrapping round to January.
    EXPECT_EQ(NombreMes(13), "");
}

TEST(Fechas, SumarFechaNormalizaMesesYDias)
{
    struct Caso {
        const char* fecha;
        int anios, meses, dias;
        const char* resultado;
    };
    // The day is not clamped to the target month; its surplus spills into the next one. 31/01/2019
    // plus one month is 31/02, three days past the 28th, hence 03/03/2019. Months also carry into
    // the year: 3 + 59 = 62 is five years and month 2, so 15/03/2024 becomes 15/02/2029.
    const Caso casos[] = {
        {.fecha = "31/01/2019", .anios = 0, .meses = 1, .dias = 0, .resultado = "03/03/2019"},
        {.fecha = "31/01/2020", .anios = 0, .meses = 1, .dias = 0, .resultado = "02/03/2020"},
        {.fecha = "31/12/2019", .anios = 0, .meses = 1, .dias = 0, .resultado = "31/01/2020"},
        {.fecha = "15/06/2019", .anios = 0, .meses = 12, .dias = 0, .resultado = "15/06/2020"},
        {.fecha = "31/03/2019", .anios = 0, .meses = 1, .dias = 0, .resultado = "01/05/2019"},
        {.fecha = "15/01/2019", .anios = 0, .meses = -1, .dias = 0, .resultado = "15/12/2018"},
        {.fecha = "15/01/2019", .anios = 0, .meses = -13, .dias = 0, .resultado = "15/12/2017"},
        {.fecha = "01/03/2024", .anios = 0, .meses = 0, .dias = -1, .resultado = "29/02/2024"},
        {.fecha = "31/12/2024", .anios = 0, .meses = 0, .dias = 1, .resultado = "01/01/2025"},
        {.fecha = "29/02/2024", .anios = 1, .meses = 0, .dias = 0, .resultado = "01/03/2025"},
        {.fecha = "15/03/2024", .anios = 0, .meses = 59, .dias = 0, .resultado = "15/02/2029"},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(FechaTexto(SumarFecha(F(caso.fecha), caso.anios, caso.meses, caso.dias)), caso.resultado)
            << caso.fecha << " + " << caso.meses << "m " << caso.dias << "d";
}

TEST(Fechas, TiempoTranscurridoEnAniosMesesYDias)
{
    // When the end day is smaller, the expected values borrow the length of the start month. From
    // 15/03/2020 to 10/03/2021 the days are 10 - 15 + 31 = 26 and the months drop to 11. With the
    // dates reversed only the years turn negative: 10/05/2021 to 05/03/2020 gives 2020 - 2021 - 1
    // = -2 years and 3 - 5 - 1 + 12 = 9 months.
    const std::tuple<const char*, const char*, const char*> casos[] = {
        {"15/03/2020", "10/03/2021", "0a. 11m. 26d."}, {"31/01/2023", "01/03/2023", "0a. 1m. 1d."},
        {"28/02/2023", "01/03/2023", "0a. 0m. 1d."},   {"28/02/2024", "01/03/2024", "0a. 0m. 2d."},
        {"01/06/2018", "20/09/2019", "1a. 3m. 19d."},  {"05/05/2020", "05/05/2020", "0a. 0m. 0d."},
        {"10/05/2021", "05/03/2020", "-2a. 9m. 26d."},
    };
    for (const auto& [inicio, fin, texto] : casos)
        EXPECT_EQ(CalcularTiempoTranscurrido(F(inicio), F(fin)), texto) << inicio << " a " << fin;
}

// Los selectores de fecha en una ventana visible, como los usa un documento.
class SelectoresPrueba : public PruebaQuma {
protected:
    SelectoresPrueba()
    {
        GestionActual = 2026;
        // Both pickers are children of ventana, which deletes them when the fixture is destroyed.
        inicio = new SelectorFecha(&ventana);
        fin = new SelectorFecha(&ventana);
        fin->move(0, 40);
        ventana.show();
        ventana.activateWindow();
        // hasFocus() is true only inside the active window, so the focus checks need the
        // activation to have finished.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&ventana));
    }

    QWidget ventana;
    SelectorFecha* inicio;
    SelectorFecha* fin;
};

TEST_F(SelectoresPrueba, SinFechaEs01011900YSoloEsaCuentaComoVacia)
{
    EXPECT_TRUE(inicio->Vacio());
    EXPECT_EQ(inicio->Texto(), "01/01/1900");
    EXPECT_TRUE(ValidarFechaVacia(inicio, "Registrar la fecha de vencimiento."));
    EXPECT_EQ(servicios.UltimoTexto(), "Registrar la fecha de vencimiento.");
    EXPECT_TRUE(inicio->hasFocus());
    inicio->FijarTexto("02/01/1900");
    // Drops the earlier message, so that the empty list below proves this second call showed none.
    servicios.Limpiar();
    EXPECT_FALSE(ValidarFechaVacia(inicio, "Registrar la fecha de vencimiento."));
    EXPECT_TRUE(servicios.Mensajes().empty());
    // Text that is not a date leaves the picker empty instead of keeping the 02/01/1900 set
    // before.
    inicio->FijarTexto("no es fecha");
    EXPECT_TRUE(inicio->Vacio());
}

TEST_F(SelectoresPrueba, FinDeMesConAniosBisiestos)
{
    const std::pair<const char*, const char*> casos[] = {{"05/02/2024", "29/02/2024"},
                                                         {"05/02/2100", "28/02/2100"},
                                                         {"01/04/2019", "30/04/2019"}};
    for (const auto& [fecha, ultimo] : casos) {
        inicio->FijarTexto(fecha);
        FechaFinMes(inicio);
        EXPECT_EQ(inicio->Texto(), ultimo);
    }
}

TEST_F(SelectoresPrueba, ElVencimientoDebeSerDesdeManiana)
{
    // Today already counts as expired; tomorrow is the first date accepted.
    inicio->FijarFecha(Hoy());
    EXPECT_TRUE(ValidarVencimiento(inicio));
    EXPECT_EQ(servicios.UltimoTexto(), "La fecha de vencimiento esta expirada.");
    inicio->FijarFecha(Hoy().addDays(1));
    servicios.Limpiar();
    EXPECT_FALSE(ValidarVencimiento(inicio));
    EXPECT_TRUE(servicios.Mensajes().empty());
}

TEST_F(SelectoresPrueba, GestionYPeriodo)
{
    inicio->FijarTexto("31/12/2025");
    // Focus starts on the other picker, so finding it on inicio afterwards shows that the
    // validator moved it.
    fin->setFocus();
    EXPECT_TRUE(ValidarFechaGestion(inicio));
    EXPECT_EQ(servicios.UltimoTexto(), "La fecha no puede estar fuera de la gestión 2026.");
    EXPECT_TRUE(inicio->hasFocus());

    // Con el inicio fuera de la gestión manda el mensaje de la gestión, aunque el fin sea anterior.
    fin->FijarTexto("01/01/2025");
    fin->setFocus();
    EXPECT_TRUE(ValidarPeriodo(inicio, fin));
    EXPECT_EQ(servicios.UltimoTexto(), "La periodo no puede estar fuera de la gestión 2026.");
    EXPECT_TRUE(inicio->hasFocus());

    inicio->FijarTexto("10/05/2026");
    fin->FijarTexto("09/05/2026");
    fin->setFocus();
    EXPECT_TRUE(ValidarPeriodo(inicio, fin));
    EXPECT_EQ(servicios.UltimoTexto(), "El periodo seleccionado es incorrecto.");
    EXPECT_TRUE(inicio->hasFocus());

    // Equal start and end dates make a valid one-day period.
    fin->FijarTexto("10/05/2026");
    servicios.Limpiar();
    EXPECT_FALSE(ValidarPeriodo(inicio, fin));
    EXPECT_FALSE(ValidarFechaGestion(inicio));
    EXPECT_TRUE(servicios.Mensajes().empty());
}

TEST_F(SelectoresPrueba, UnDocumentoLlevaSiempreLaFechaDelDia)
{
    QObject::connect(inicio, &QDateEdit::dateChanged, [this] { ValidarFechaActual(inicio); });
    inicio->FijarFecha(Hoy());
    servicios.Limpiar();
    fin->setFocus();
    // The change runs the connected validator at once, which puts today back. Exactly one message
    // is expected, so restoring the date must not add a second one.
    inicio->FijarFecha(Hoy().addDays(-3));
    EXPECT_EQ(inicio->Fecha(), Hoy());
    EXPECT_EQ(servicios.Textos(),
              QStringList{"Si desea cambiar esta fecha, primero debe cambiar la fecha de la computadora."});
    EXPECT_TRUE(inicio->hasFocus());
}

}  // namespace
