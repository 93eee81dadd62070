#include "PruebaIngreso.h"

#include "shared/Etapas.h"

namespace {

class EtapasPrueba : public IngresoPrueba {};

TEST_F(EtapasPrueba, LaBaseEntregadaEstaEnLaEtapaCeroSinEtapaRegistrada)
{
    EtapaActual = 7;
    CargarEtapa();
    EXPECT_EQ(EtapaActual, 0);
    // La fila de entrega tiene clave 0: todavía no hay etapa registrada.
    EXPECT_TRUE(NoExisteEtapa());
    Ejecutar("DELETE FROM TblRestriccion");
    EXPECT_TRUE(NoExisteEtapa());
    EtapaActual = 7;
    CargarEtapa();
    EXPECT_EQ(EtapaActual, 0);
}

TEST_F(EtapasPrueba, RegistrarAgregaUnaFilaConLaClaveSiguienteYLaFechaDeHoy)
{
    Ejecutar("DELETE FROM TblRestriccion");
    for (int clave = 1; clave <= 8; ++clave)
        Ejecutar("INSERT INTO TblRestriccion (RstId, RstCod, RstFch) VALUES (?, ?, '2026-01-01')", {clave, clave});
    RegistrarEtapa(9);
    EXPECT_EQ(EtapaActual, 9);
    EXPECT_EQ(IdRestriccion, 9);
    EXPECT_EQ(Valor("SELECT RstCod FROM TblRestriccion WHERE RstId = 9").toInt(), 9);
    EXPECT_EQ(Valor("SELECT RstFch FROM TblRestriccion WHERE RstId = 9").toString(), "2026-12-13");
    EXPECT_FALSE(NoExisteEtapa(true));

    // Un código más bajo vuelve a ser el actual: manda la clave, no el código.
    RegistrarEtapa(12);
    RegistrarEtapa(11);
    CargarEtapa();
    EXPECT_EQ(EtapaActual, 11);
    // El mismo código dos veces son dos filas.
    RegistrarEtapa(11);
    EXPECT_EQ(Valor("SELECT count(*) FROM TblRestriccion WHERE RstCod = 11").toInt(), 2);
    EXPECT_EQ(Valor("SELECT max(RstId) FROM TblRestriccion").toInt(), 12);
}

TEST_F(EtapasPrueba, UnaEtapaDentroDeUnGuardadoQueSeDeshaceNoQueda)
{
    RegistrarEtapa(1);
    {
        Transaccion guardado(ConexionActual());
        RegistrarEtapa(2);
        EXPECT_EQ(EtapaActual, 2);
    }
    CargarEtapa();
    EXPECT_EQ(EtapaActual, 1);
    EXPECT_EQ(Valor("SELECT count(*) FROM TblRestriccion").toInt(), 2);
}

}  // namespace
