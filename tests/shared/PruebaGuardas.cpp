#include "LibroPrueba.h"

#include "shared/Guardas.h"
#include "support/Rechazos.h"

namespace {

const QString kSinSaldo =
    "¡Alguno de los lotes ya no tiene saldo suficiente!\n\nNo podrá guardar estos movimientos, posiblemente "
    "esta utilizando múltiples sistemas abiertos que podrían generar saldos negativos.\n"
    "Por favor cancele la ventana y vuelva a intentarlo.";

class Guardas : public LibroPrueba {};

// Los controles niegan con su mensaje como rechazo: no muestran nada ellos mismos.
TEST_F(Guardas, FechaDelDocumentoContraLaUltimaFilaEscrita)
{
    const auto fecha = [this](const QDate& dia) { return RechazoDe([&] { ExigirFechaMovimiento(bd(), dia); }); };
    EXPECT_FALSE(fecha({2000, 1, 1}));  // libro vacío
    Movimiento(1, 10, 1, 1, 0, 5, 1, {2021, 6, 1});
    Movimiento(2, 10, 1, 1, 0, 5, 1, {2021, 5, 10});  // la última escrita, aunque más vieja
    EXPECT_FALSE(fecha({2021, 5, 10}));
    const auto rechazo = fecha({2021, 5, 9});
    ASSERT_TRUE(rechazo);
    EXPECT_EQ(rechazo->icono, IconoMensaje::Exclamacion);
    EXPECT_EQ(rechazo->mensaje, "La fecha no puede ser menor a (10/05/2021).");
    EXPECT_TRUE(servicios.Mensajes().empty());
}

TEST_F(Guardas, MesAbiertoSegunLosInformesDelAlmacen)
{
    const QString faltaFebrero = "No puede guardar registros el mes de marzo sin antes generar el (IMMA) de febrero.";
    const QString marzoGuardado = "No puede guardar registros el mes de marzo  sin antes elimiar el (IMMA) de marzo.";
    const QString eneroGuardado = "No puede guardar registros el mes de enero  sin antes elimiar el (IMMA) de enero.";
    Gestion(1, 2020);
    Gestion(2, 2021);

    const auto mes = [this](const QDate& dia) { return MensajeRechazo([&] { ExigirMesAbierto(bd(), dia); }); };

    // Sin movimientos ni informes, cualquier mes está abierto.
    EXPECT_EQ(mes({2021, 4, 10}), "");
    EXPECT_EQ(mes({2021, 2, 10}), "");

    // Con movimientos de febrero y sin su IMMA, marzo está cerrado.
    Movimiento(1, 10, 1, 1, 0, 5, 1, {2021, 2, 10});
    EXPECT_EQ(mes({2021, 3, 1}), faltaFebrero);
    // El IMMA de febrero de otra gestión no cuenta.
    Informe(1, 1, 2);
    EXPECT_EQ(mes({2021, 3, 1}), faltaFebrero);

    // Con el de febrero de 2021, marzo abre; con el de marzo guardado, vuelve a cerrarse.
    Informe(2, 2, 2);
    EXPECT_EQ(mes({2021, 3, 31}), "");
    Informe(3, 2, 3);
    EXPECT_EQ(mes({2021, 3, 31}), marzoGuardado);

    // Enero sólo mira su propio informe.
    EXPECT_EQ(mes({2021, 1, 5}), "");
    Informe(4, 2, 1);
    EXPECT_EQ(mes({2021, 1, 5}), eneroGuardado);
    EXPECT_TRUE(servicios.Mensajes().empty());
}

TEST_F(Guardas, SaldosDeLotesAlGuardarUnaSalida)
{
    CargarLibro();
    struct Caso {
        std::vector<LineaSalidaLote> lineas;
        bool niega;
        const char* porque;
    };
    const Caso casos[] = {
        {.lineas = {}, .niega = false, .porque = "sin líneas"},
        {.lineas = {{1, 2, 52}}, .niega = false, .porque = "todo el saldo del lote 2 (52)"},
        {.lineas = {{1, 2, 53}}, .niega = true, .porque = "uno más que el saldo"},
        {.lineas = {{2, 1, 0}}, .niega = true, .porque = "el lote no tiene filas de ese suministro"},
        {.lineas = {{2, 4, 1}}, .niega = true, .porque = "lote negativo"},
        {.lineas = {{1, 1, 30}, {1, 2, 10}, {1, 1, 30}},
         .niega = true,
         .porque = "dos líneas del lote 1 piden 60 de 50"},
        {.lineas = {{1, 1, 25}, {1, 3, 37}, {1, 1, 25}},
         .niega = false,
         .porque = "dos líneas del lote 1 piden justo 50"},
    };
    for (const Caso& c : casos) {
        const auto rechazo = RechazoDe([&] { ExigirSaldosLotes(bd(), c.lineas); });
        EXPECT_EQ(rechazo.has_value(), c.niega) << c.porque;
        if (rechazo) {
            EXPECT_EQ(rechazo->icono, IconoMensaje::Critico);
            EXPECT_EQ(rechazo->mensaje, kSinSaldo);
        }
    }
    EXPECT_TRUE(servicios.Mensajes().empty());
}

TEST_F(Guardas, SaldosDeLotesReleidosDentroDeLaTransaccionDelGuardado)
{
    CargarLibro();
    // Otra copia del programa sacó 10 del lote 2 después de que la ventana lo mostró.
    Movimiento(80, 30, 1, 1, 0, 10, 2, {2021, 6, 1});
    Transaccion guardado(bd());
    EXPECT_EQ(MensajeRechazo([this] { ExigirSaldosLotes(bd(), {{1, 2, 52}}); }), kSinSaldo);
    EXPECT_EQ(MensajeRechazo([this] { ExigirSaldosLotes(bd(), {{1, 2, 42}}); }), "");
}

TEST_F(Guardas, NivelMaximoDeDistribucion)
{
    CargarLibro();  // el suministro 1 tiene nivel 100; el 2, ninguno
    EXPECT_FALSE(SuperaNivelDistribucion(bd(), 1, "100"));
    EXPECT_TRUE(SuperaNivelDistribucion(bd(), 1, "101"));
    EXPECT_TRUE(SuperaNivelDistribucion(bd(), 1, "100.5"));
    EXPECT_FALSE(SuperaNivelDistribucion(bd(), 1, "abc"));
    EXPECT_FALSE(SuperaNivelDistribucion(bd(), 2, "100000"));
    EXPECT_FALSE(SuperaNivelDistribucion(bd(), 99, "100000"));
    EXPECT_TRUE(servicios.Mensajes().empty());
}

}  // namespace
