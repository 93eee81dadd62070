/*
 * Checks how a receiver is found by code while its registration object lives: the newest
 * registration for a code wins, and destroying an older one removes just the codes that still lead
 * to its own receiver.
 */
#include "shared/ReceptorSuministro.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class Receptor : public ReceptorSuministro {};

TEST(Receptores, ElUltimoInscritoRecibeYAlIrseNoBorraAlQueLoReemplazo)
{
    Receptor primero;
    Receptor segundo;
    EXPECT_EQ(ReceptoresSuministro::Buscar("AlmEnt"), nullptr);
    // Held by pointer so that it can end before nueva, against the usual reverse order of scope.
    auto vieja = std::make_unique<InscripcionReceptor<ReceptorSuministro>>(QStringList{"AlmEnt", "AlmPos"}, &primero);
    EXPECT_EQ(ReceptoresSuministro::Buscar("AlmEnt"), &primero);
    EXPECT_EQ(ReceptoresSuministro::Buscar("AlmPos"), &primero);
    {
        InscripcionReceptor<ReceptorSuministro> nueva({"AlmEnt"}, &segundo);
        EXPECT_EQ(ReceptoresSuministro::Buscar("AlmEnt"), &segundo);
        // La ventana vieja se cierra después de abrirse la nueva con el mismo código.
        vieja.reset();
        EXPECT_EQ(ReceptoresSuministro::Buscar("AlmEnt"), &segundo);
        EXPECT_EQ(ReceptoresSuministro::Buscar("AlmPos"), nullptr);
    }
    EXPECT_EQ(ReceptoresSuministro::Buscar("AlmEnt"), nullptr);
}

}  // namespace
