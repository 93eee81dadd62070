/*
 * Exercises saved observations and the modification log against the test database.
 * GuardarObservacion leaves the key of the saved text in the global IdObservacion, while a log
 * entry takes its key from SiguienteModificacion and its user from the global UsuarioActual, which
 * therefore has to be set before the entry is written.
 */
#include "PruebaIngreso.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresObservacion.h"
#include "support/FilasPrueba.h"

#include "shared/Modificaciones.h"

namespace {

class ModificacionesPrueba : public IngresoPrueba {};

TEST_F(ModificacionesPrueba, ObservacionesConClavesSeguidas)
{
    // A leftover key shows that saving an empty text resets it to 0 and adds no row.
    IdObservacion = 5;
    GuardarObservacion("");
    EXPECT_EQ(IdObservacion, 0);
    EXPECT_EQ(Valor("SELECT count(*) FROM TblObservaciones").toInt(), 1);  // sólo la fila 0 de entrega

    GuardarObservacion("Cajas dañadas por humedad");
    EXPECT_EQ(IdObservacion, 1);
    // The quotes and the semicolon must come back intact, as plain data.
    GuardarObservacion("Entrega 'parcial'; falta un lote");
    EXPECT_EQ(IdObservacion, 2);
    EXPECT_EQ(TextoObservacion(1), "Cajas dañadas por humedad");
    EXPECT_EQ(TextoObservacion(2), "Entrega 'parcial'; falta un lote");

    // Sin observación: la fila 0 guarda "0", y una clave que no existe, nada.
    EXPECT_EQ(TextoObservacion(0), "");
    EXPECT_EQ(TextoObservacion(77), "");
    // Key 0 must read as empty even when its row is gone.
    Ejecutar("DELETE FROM TblObservaciones WHERE ObsId = 0");
    EXPECT_EQ(TextoObservacion(0), "");
}

TEST_F(ModificacionesPrueba, RegistroDeModificaciones)
{
    EXPECT_EQ(SiguienteModificacion(), 1);
    UsuarioActual = 4;
    // Asking for a key does not reserve it: this second call still gives 1, and 2 comes only once
    // row 1 is written.
    const int clave = SiguienteModificacion();
    EnTransaccion(ConexionActual(),
                  [&] { return RegistrarModificacion(clave, "Transferir Mov. de Suministros", "(12) a (15)", 12); });
    EXPECT_EQ(SiguienteModificacion(), 2);
    EnTransaccion(ConexionActual(), [&] {
        return RegistrarModificacion(SiguienteModificacion(), "Manejo de Información", "Modificación", 0);
    });

    Consulta fila(ConexionActual(),
                  "SELECT ModId, ModNom, ModTip, ModNro, ModFch, UsuId FROM TblModificaciones "
                  "ORDER BY ModId");
    ASSERT_TRUE(fila.Siguiente());
    EXPECT_EQ(fila.Entero("ModId"), 1);
    EXPECT_EQ(fila.Texto("ModNom"), "Transferir Mov. de Suministros");
    EXPECT_EQ(fila.Texto("ModTip"), "(12) a (15)");
    EXPECT_EQ(fila.Entero("ModNro"), 12);
    // The date is not an argument of RegistrarModificacion, so this expects the day set by the
    // test environment.
    EXPECT_EQ(fila.Fecha("ModFch"), QDate(2026, 12, 13));
    EXPECT_EQ(fila.Entero("UsuId"), 4);
    ASSERT_TRUE(fila.Siguiente());
    EXPECT_EQ(fila.Entero("ModId"), 2);
    EXPECT_EQ(fila.Texto("ModNom"), "Manejo de Información");
    EXPECT_FALSE(fila.Siguiente());
}

}  // namespace
