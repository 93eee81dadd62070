/*
 * Checks which texts count as a stock level and that the maximum is compared with the other level
 * by numeric value.
 */
#include "shared/NivelesExistencia.h"

#include <gtest/gtest.h>

namespace {

TEST(NivelesExistencia, SoloDigitosConUnPuntoEntreEllos)
{
    const std::pair<const char*, bool> casos[] = {
        {"4", true},   {"4.5", true},   {"24", true},     {"0.25", true}, {"", false},   {"4.", false},
        {".5", false}, {"1..5", false}, {"1.2.3", false}, {".", false},   {" 4", false}, {"4,5", false},
    };
    for (const auto& [nivel, correcto] : casos) EXPECT_EQ(NivelExistenciaCorrecto(nivel), correcto) << nivel;
}

TEST(NivelesExistencia, ElMaximoSeComparaComoNumero)
{
    EXPECT_TRUE(NivelMaximoMayor("12", "9"));  // como texto "12" < "9"
    EXPECT_TRUE(NivelMaximoMayor("4.5", "1.5"));
    // Equal values fail, however they are written: the maximum must be strictly greater.
    EXPECT_FALSE(NivelMaximoMayor("4", "4.0"));
    EXPECT_FALSE(NivelMaximoMayor("3", "4.5"));
}

}  // namespace
