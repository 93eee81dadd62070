/*
 * Checks a reader that runs a function once for each numbered part, using up to a given number of
 * connections, and returns the results in part order. The fixture builds a table whose sums are
 * known beforehand; the cases cover repeated reads, an open transaction and a part that throws.
 */
#include "shared/LecturaEnPartes.h"

#include "support/EntornoPrueba.h"

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Un archivo con los números del 1 al 1000; la parte p de 10 suma los de su centena.
class LecturaEnPartesPrueba : public PruebaQuma {
protected:
    LecturaEnPartesPrueba() : bd(BaseDatos::Crear(Ruta("partes.db"), "clave"))
    {
        bd->EjecutarGuion(
            "CREATE TABLE T (n INTEGER); WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c "
            "WHERE n < 1000) INSERT INTO T SELECT n FROM c");
    }

    static qint64 SumarCentena(BaseDatos& conexion, int parte)
    {
        // The lower bound is exclusive and the upper one inclusive, so neighbouring parts share no
        // number; ifnull turns the NULL sum of an empty range into 0.
        return conexion
            .Valor("SELECT ifnull(sum(n), 0) FROM T WHERE n > ? AND n <= ?", {parte * 100, parte * 100 + 100})
            .toLongLong();
    }

    std::unique_ptr<BaseDatos> bd;
};

TEST_F(LecturaEnPartesPrueba, CadaParteSeLeeUnaVezYVuelveEnSuOrden)
{
    std::vector<qint64> esperadas;
    // The numbers 1 to 100 add up to 5050, and part p raises each by 100 * p: part 1 gives 15050.
    for (int parte = 0; parte < 10; ++parte) esperadas.push_back(10000 * parte + 5050);
    for (const int conexiones : {1, 2, 4}) {
        SCOPED_TRACE(conexiones);
        LecturaEnPartes lectura(*bd, conexiones);
        EXPECT_EQ(lectura.Leer(10, [](BaseDatos& c, int parte, int) { return SumarCentena(c, parte); }), esperadas);
        // Una segunda lectura reusa las conexiones ya abiertas.
        EXPECT_EQ(lectura.Leer(10, [](BaseDatos& c, int parte, int) { return SumarCentena(c, parte); }), esperadas);
    }
}

// Otra conexión no vería lo que la transacción todavía no confirmó.
TEST_F(LecturaEnPartesPrueba, DentroDeUnaTransaccionSeLeeLoNoConfirmado)
{
    Transaccion transaccion(*bd);
    // Moves 1..100 to 1001..1100, which empties part 0 and gives part 10 its 105050; the confirmed
    // data would give 5050 and 0.
    bd->Ejecutar("UPDATE T SET n = n + 1000 WHERE n <= 100");
    LecturaEnPartes lectura(*bd, 4);
    const auto sumas = lectura.Leer(11, [](BaseDatos& c, int parte, int) { return SumarCentena(c, parte); });
    EXPECT_EQ(sumas.front(), 0);
    EXPECT_EQ(sumas.back(), 105050);
}

TEST_F(LecturaEnPartesPrueba, ElErrorDeUnaParteSeRelanzaAlTerminar)
{
    LecturaEnPartes lectura(*bd, 4);
    std::vector<int> leidas(8, 0);
    EXPECT_THROW(lectura.Leer(8,
                              [&](BaseDatos&, int parte, int) {
                                  ++leidas[size_t(parte)];
                                  if (parte == 2) throw std::runtime_error("parte dañada");
                                  return parte;
                              }),
                 std::runtime_error);
    // The part that failed is not tried again.
    EXPECT_EQ(leidas[2], 1);
}

}  // namespace
