/*
 * Pins down three lookup tables shared by a family of list windows: the search entries of each
 * list, the match pattern built for each kind of comparison, and the behaviour flags of each
 * window. The first test goes from list name to columns to a single entry, whose Coincidencia is
 * the kind of value the second test feeds to PatronEntrada along with the typed text. The third
 * reads window flags through MiembroLista. The tests share no state, so they can run in any order.
 */
#include "shared/FamiliaListas.h"

#include <gtest/gtest.h>

namespace {

// Cada entrada de cada lista: sus cajas y cómo compara. Las entradas se reconocen por su
// texto exacto.
TEST(FamiliaListas, LasEntradasDicenSusCajasYSuComparacion)
{
    struct Caso {
        const char* lista;
        const char* entrada;
        CajasEntrada cajas;
        // Independent of cajas: three boxes go with Prefijo for "Prestación" but with
        // ContieneNombre for "ES/MU/CR".
        Coincidencia coincidencia;
    };
    const Caso casos[] = {
        {"Prestaciones", "Código", CajasEntrada::Una, Coincidencia::Prefijo},
        {"Prestaciones", "Prestación", CajasEntrada::Tres, Coincidencia::Prefijo},
        {"Prestaciones", "Nivel", CajasEntrada::Una, Coincidencia::Entera},
        {"Programas", "Programa", CajasEntrada::Una, Coincidencia::Prefijo},
        {"Programas", "Siglas", CajasEntrada::Una, Coincidencia::Prefijo},
        {"FrmOtrLisPre", "Costo", CajasEntrada::Una, Coincidencia::EnteraSinAutomatica},
        {"FrmOtrLisRep", "Representante", CajasEntrada::Tres, Coincidencia::Prefijo},
        {"FrmOtrLisRec", "Correo Electrónico", CajasEntrada::Una, Coincidencia::Prefijo},
        {"FrmOtrLisPro", "Proveedor", CajasEntrada::Tres, Coincidencia::Prefijo},
        {"ClasificacionSuministros", "C./Val.", CajasEntrada::Una, Coincidencia::EnteraSinAutomatica},
        {"ClasificacionEstablecimientos", "ES/MU/CR", CajasEntrada::Tres, Coincidencia::ContieneNombre},
        {"ClasificacionEstablecimientos", "Establecimiento", CajasEntrada::Una, Coincidencia::Contiene},
        {"FrmOtrLisCla", "Nº", CajasEntrada::Una, Coincidencia::Prefijo},
    };
    for (const Caso& caso : casos) {
        const EntradaColumna* entrada = EntradaLista(ColumnasLista(caso.lista), QString::fromUtf8(caso.entrada));
        // ASSERT rather than EXPECT, because the next checks dereference the pointer; a missing
        // entry ends the test here and leaves the later rows unchecked.
        ASSERT_NE(entrada, nullptr) << caso.lista << " " << caso.entrada;
        EXPECT_EQ(entrada->cajas, caso.cajas) << caso.entrada;
        EXPECT_EQ(entrada->coincidencia, caso.coincidencia) << caso.entrada;
    }
    // A different initial case is enough to miss, and the miss comes back as a null pointer that
    // callers must check.
    EXPECT_EQ(EntradaLista(ColumnasLista("Prestaciones"), "prestación"), nullptr);
    EXPECT_EQ(EntradaLista(ColumnasLista("Programas"), "Prestación"), nullptr);
    EXPECT_TRUE(ColumnasLista("Desconocida").entradas.empty());
    // The value is set per list and may be negative, so it can't be taken as a position without a
    // check.
    EXPECT_EQ(ColumnasLista("Prestaciones").inicial, 1);
    EXPECT_EQ(ColumnasLista("FrmOtrLisPre").inicial, -1);
    EXPECT_EQ(ColumnasLista("FrmOtrLisRep").inicial, 0);
}

TEST(FamiliaListas, ElPatronEsLiteralYEnteroOPrefijoSegunLaEntrada)
{
    struct Caso {
        Coincidencia coincidencia;
        const char* texto;
        // Matters for EnteraSinAutomatica: "1.5" stays whole when this is false and becomes "1.5%"
        // when true, whereas Entera stays whole even when true.
        bool automatica;
        const char* patron;
        // Rows that omit it use box 0. It changes the result for ContieneNombre, where box 0 gives
        // "%HOSP%" and box 1 only the prefix "LA%".
        int caja = 0;
    };
    const Caso casos[] = {
        {Coincidencia::Prefijo, "AB", false, "AB%"},
        {Coincidencia::Entera, "AB", true, "AB"},
        {Coincidencia::EnteraSinAutomatica, "1.5", false, "1.5"},
        {Coincidencia::EnteraSinAutomatica, "1.5", true, "1.5%"},
        {Coincidencia::Prefijo, "5%_", false, "5\\%\\_%"},
        {Coincidencia::Entera, "", false, ""},
        // El establecimiento se busca en cualquier parte de su nombre; en las tres cajas, sólo
        // la primera (el nombre) contiene.
        {Coincidencia::Contiene, "NOR_TE", false, "%NOR\\_TE%"},
        {Coincidencia::ContieneNombre, "HOSP", false, "%HOSP%", 0},
        {Coincidencia::ContieneNombre, "LA", false, "LA%", 1},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(PatronEntrada(caso.coincidencia, caso.texto, caso.automatica, caso.caja), caso.patron) << caso.texto;
}

// Lo que cada miembro hace distinto de FrmSelPre.
TEST(FamiliaListas, LosMiembrosDicenEnQueDifieren)
{
    // Kept as a reference because the last check compares addresses: an unknown name must yield
    // this same object, not an equal copy.
    const MiembroFamilia& selPre = MiembroLista("FrmSelPre");
    EXPECT_EQ(selPre.teclas, TeclasGrilla::AlSoltar);
    EXPECT_TRUE(selPre.f2SoloResaltada);
    EXPECT_EQ(selPre.ayuda, AyudaGrilla::CodigoNombre);
    EXPECT_EQ(selPre.guardadosPreferencia, 2);
    // STREQ compares the characters; EXPECT_EQ on C strings would compare pointers.
    EXPECT_STREQ(selPre.interruptor, "Búsqueda Automática (F2)");

    const MiembroFamilia& lisPre = MiembroLista("FrmOtrLisPre");
    EXPECT_FALSE(lisPre.tecleo);
    EXPECT_TRUE(lisPre.limiteAlBuscar);
    EXPECT_TRUE(lisPre.escCierra);
    EXPECT_EQ(lisPre.guardadosPreferencia, 1);
    EXPECT_TRUE(lisPre.menuExporta);
    // This window has exportaF5 without menuExporta, so neither flag can be deduced from the
    // other.
    EXPECT_FALSE(MiembroLista("FrmOtrLisRep").menuExporta);
    EXPECT_TRUE(MiembroLista("FrmOtrLisRep").exportaF5);
    EXPECT_FALSE(MiembroLista("FrmSelRep").exportaF5);
    EXPECT_FALSE(MiembroLista("FrmOtrSelPre").reinicioOlvidaTecleo);
    EXPECT_STREQ(MiembroLista("FrmOtrSelPre").interruptor, "Búsqueda Automática");
    // Una ventana que no es de la familia se porta como FrmSelPre.
    EXPECT_EQ(&MiembroLista("FrmOtra"), &selPre);
}

}  // namespace
