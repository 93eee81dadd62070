/*
 * Tests the repair of stored data: supply costs taken from their lots, rows spoilt by number
 * signs, and the rows with key 0. The tests damage or fill a newly created base, run the repair
 * inside EnTransaccion and read the tables back. The last one runs the whole repair twice and
 * compares the full contents, so a repair must leave alone what is already right.
 */
#include "database/RepararDatos.h"
#include "shared/Conexion.h"
#include "support/BasesAntiguas.h"
#include "support/EntornoPrueba.h"
#include "support/FilasPrueba.h"

namespace {

class RepararDatosPrueba : public PruebaQuma {
protected:
    RepararDatosPrueba()
    {
        CrearBasePrincipal();
        AbrirBaseDatos();
    }

    BaseDatos& Bd() { return ConexionActual(); }
    QVariant Valor(std::string_view sql, const QVariantList& valores = {}) { return Bd().Valor(sql, valores); }

    void Suministro(int id, const char* costo)
    {
        Insertar(Bd(), "TblSeleccion",
                 {{"SelId", id}, {"SelTip", 1}, {"SelCod", QString("M%1").arg(id)}, {"SelCos", costo}, {"SelAct", 1}});
    }

    // Un lote con una fila de entrada del suministro.
    void LoteConMovimiento(int suministro, int lote, const char* costo)
    {
        // The lot number also serves as MovId, so a test must not repeat it, not even for another
        // supply. The ledger row is what ties the lot to the supply, as TblLotes receives no SelId
        // here.
        Insertar(Bd(), "TblLotes",
                 {{"LotId", lote}, {"LotNro", "L"}, {"LotVto", QDate(2027, 1, 31)}, {"LotCos", costo}, {"LotAct", 1}});
        Insertar(Bd(), "TblMovimiento",
                 {{"MovId", lote},
                  {"MvsId", 10},
                  {"SelId", suministro},
                  {"MovEnt", 1},
                  {"MovPos", 0},
                  {"MovSal", 0},
                  {"MovNeg", 0},
                  {"LotId", lote},
                  {"MovFch", QDate(2026, 1, 1)}});
    }

    QString Costo(int suministro)
    {
        return Valor("SELECT SelCos FROM TblSeleccion WHERE SelId = ?", {suministro}).toString();
    }
};

TEST_F(RepararDatosPrueba, ElCostoDelSuministroEsElMasAltoDeSusLotes)
{
    // The highest cost wins and is written with at least two decimals, so 12.5 becomes 12.50.
    Suministro(1, "10.00");  // lotes 10.00 y 12.5: pasa a 12.50
    LoteConMovimiento(1, 1, "10.00");
    LoteConMovimiento(1, 2, "12.5");
    // Costs are compared as numbers: 12.5 equals 12.50, and the stored text stays as it was.
    Suministro(2, "12.5");  // ya vale lo mismo escrito de otra forma: no cambia
    LoteConMovimiento(2, 3, "12.50");
    // A highest cost of 0 still counts and replaces 3.00 with 0.00; only a supply without lots
    // keeps its own.
    Suministro(3, "3.00");  // su único lote cuesta 0
    LoteConMovimiento(3, 4, "0");
    Suministro(4, "7");     // sin lotes: conserva su costo
    Suministro(5, "0.04");  // su lote de 0.045 le da 0.045, no 0.05
    LoteConMovimiento(5, 5, "0.045");
    EnTransaccion(Bd(), [&] { return CorregirCostosSeleccion(Bd()); });
    EXPECT_EQ(Costo(1), "12.50");
    EXPECT_EQ(Costo(2), "12.5");
    EXPECT_EQ(Costo(3), "0.00");
    EXPECT_EQ(Costo(4), "7");
    EXPECT_EQ(Costo(5), "0.045");
}

TEST_F(RepararDatosPrueba, SoloSeBorranLasFilasDeDieciseisNumerales)
{
    // 15 and 17 are the neighbours of the length that is deleted, so a match on "16 or more" or on
    // any run of signs would fail here.
    for (int numerales : {15, 16, 17})
        Insertar(Bd(), "TblLotes", {{"LotId", numerales}, {"LotNro", QString(numerales, '#')}, {"LotCos", "1"}});
    // The signs in either MovCos or MovVal are enough to delete the row; rows 1 and 2 try one
    // column each.
    Insertar(Bd(), "TblMovimiento", {{"MovId", 1}, {"MovCos", QString(16, '#')}, {"MovVal", "1"}});
    Insertar(Bd(), "TblMovimiento", {{"MovId", 2}, {"MovCos", "1"}, {"MovVal", QString(16, '#')}});
    Insertar(Bd(), "TblMovimiento", {{"MovId", 3}, {"MovCos", "1"}, {"MovVal", "1"}});
    EnTransaccion(Bd(), [&] { return RepararDatosGuardados(Bd(), true); });
    EXPECT_EQ(Valor("SELECT group_concat(LotId) FROM TblLotes WHERE LotId > 0").toString(), "15,17");
    EXPECT_EQ(Valor("SELECT group_concat(MovId) FROM TblMovimiento").toString(), "3");
    // The table and column are checked against what may be cleaned, and another pair throws
    // instead of deleting.
    EXPECT_THROW(EliminarRegistrosNumeral(Bd(), "TblUsuarios", "UsuPsw"), std::invalid_argument);
}

TEST_F(RepararDatosPrueba, LasFilasCeroRecuperanSusTextos)
{
    // Two rows are missing and three are altered, so the repair has to insert as well as update. A
    // wrong name or a wrong active mark is enough to trigger it: the receiver has only the first,
    // the representative only the second.
    EscribirBase(Bd(), "DELETE FROM TblSeleccion WHERE SelId = 0");
    EscribirBase(Bd(), "DELETE FROM TblDispensadores WHERE DsrId = 0");
    EscribirBase(Bd(), "UPDATE TblReceptores SET RecNom = 'Otro nombre' WHERE RecId = 0");
    EscribirBase(Bd(), "UPDATE TblProveedores SET ProTip = 2 WHERE ProId = 0");
    EscribirBase(Bd(), "UPDATE TblRepresentantes SET RepAct = 0 WHERE RepId = 0");
    EnTransaccion(Bd(), [&] { return RepararDatosGuardados(Bd(), false); });

    auto fila = [&](std::string_view sql) { return LeerFila(Bd(), sql); };
    EXPECT_EQ(fila("SELECT SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelPor, SelCla, SelAct FROM TblSeleccion "
                   "WHERE SelId = 0"),
              QStringList({"0", "0", "Sin", "Suministro", "Definido", "0", "0", "0", "0"}));
    EXPECT_EQ(fila("SELECT DsrNom, DsrApe, DsrApm, DsrAct FROM TblDispensadores WHERE DsrId = 0"),
              QStringList({"Sin", "Dispensador", "Definido", "1"}));
    EXPECT_EQ(fila("SELECT RecNom, RecAct FROM TblReceptores WHERE RecId = 0"), QStringList({"Sin Receptor", "1"}));
    // Nombre y estado correctos: el tipo del proveedor no se toca.
    EXPECT_EQ(fila("SELECT ProNom, ProTip FROM TblProveedores WHERE ProId = 0"), QStringList({"Sin Proveedor", "2"}));
    EXPECT_EQ(fila("SELECT RepNom, RepApe, RepApm, RepAct FROM TblRepresentantes WHERE RepId = 0"),
              QStringList({"Sin", "Representante", "Definido", "1"}));
    // The missing row must come back once, not be duplicated.
    EXPECT_EQ(Valor("SELECT count(*) FROM TblSeleccion WHERE SelId = 0").toInt(), 1);
}

TEST_F(RepararDatosPrueba, ReparadaUnaVezLaSegundaNoCambiaNada)
{
    Suministro(1, "1");
    LoteConMovimiento(1, 1, "2.5");
    EnTransaccion(Bd(), [&] { return RepararDatosGuardados(Bd(), true); });
    // The reference is taken after the first pass, since that one may change the data; only the
    // second has to leave everything equal.
    const QStringList despues = ContenidoBase(Bd());
    EnTransaccion(Bd(), [&] { return RepararDatosGuardados(Bd(), true); });
    EXPECT_EQ(ContenidoBase(Bd()), despues);
}

}  // namespace
