#include "shared/AdelantoProgreso.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;

// Una barra de cien marcas de diez pasos cada una, con el reloj que mueve la prueba.
class AdelantoProgresoPrueba : public ::testing::Test {
protected:
    AdelantoProgresoPrueba()
    {
        AdelantoProgreso::FijarReloj([this] { return ahora; });
    }
    ~AdelantoProgresoPrueba() override { AdelantoProgreso::FijarReloj({}); }

    static constexpr int kPasoVisible = 10;
    AdelantoProgreso::Momento ahora{};
};

// Quieta 700 ms, la barra va a la marca siguiente si queda a cuatro marcas de lo contado o
// menos, y a no más de un tercio de lo que le falta a su parte.
TEST_F(AdelantoProgresoPrueba, QuietaSeAdelantaUnaMarcaHastaDondeLaReglaDeja)
{
    const struct {
        const char* nombre;
        int hecho;
        int contado;
        int fin;
        int hasta;
    } casos[] = {
        {"a la par de lo contado", 100, 100, 1000, 110},
        {"entre dos marcas", 103, 103, 1000, 110},
        {"lo contado ya pasó la marca siguiente", 100, 157, 1000, 157},
        {"tres marcas por delante", 130, 100, 1000, 140},
        {"cuatro marcas por delante", 140, 100, 1000, 140},
        {"a un tercio de lo que falta", 950, 940, 1000, 960},
        {"más allá de un tercio de lo que falta", 960, 940, 1000, 960},
        {"la marca siguiente es el fin de la parte", 990, 990, 1000, 990},
        {"una parte que termina antes del fin de la barra", 150, 150, 190, 160},
        {"lo que falta de esa parte no deja otra", 160, 150, 190, 160},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const AdelantoProgreso adelanto(kPasoVisible);
        ahora += 700ms;
        EXPECT_EQ(adelanto.Hasta(caso.hecho, caso.contado, caso.fin), caso.hasta);
    }
}

// Por mucho que se adelante, ninguna parte se ve terminada antes que su trabajo.
TEST_F(AdelantoProgresoPrueba, NingunAdelantoLlegaAlFinDeSuParte)
{
    AdelantoProgreso adelanto(kPasoVisible);
    for (const int fin : {1, 9, 10, 11, 150, 1000}) {
        for (int contado = 0; contado < fin; ++contado) {
            int hecho = contado;
            // Quieta una y otra vez sin que lo contado avance.
            for (int vez = 0; vez < 10; ++vez) {
                ahora += 1s;
                hecho = adelanto.Hasta(hecho, contado, fin);
                adelanto.Llegar(hecho);
            }
            ASSERT_LT(hecho, fin) << contado << " de " << fin;
        }
    }
}

// La espera cuenta desde la última marca: un paso entre marcas no la renueva, y con el
// reloj quieto la barra sigue sólo lo contado.
TEST_F(AdelantoProgresoPrueba, SeAdelantaTrasSetecientosMilisegundosDesdeLaUltimaMarca)
{
    AdelantoProgreso adelanto(kPasoVisible);
    EXPECT_EQ(adelanto.Hasta(100, 100, 1000), 100);
    EXPECT_EQ(adelanto.Hasta(100, 104, 1000), 104);
    ahora += 699ms;
    EXPECT_EQ(adelanto.Hasta(100, 100, 1000), 100);
    ahora += 1ms;
    EXPECT_EQ(adelanto.Hasta(100, 100, 1000), 110);

    adelanto.Llegar(110);
    ahora += 699ms;
    EXPECT_EQ(adelanto.Hasta(110, 100, 1000), 110);
    adelanto.Llegar(115);
    ahora += 1ms;
    EXPECT_EQ(adelanto.Hasta(115, 100, 1000), 120);
}

}  // namespace
