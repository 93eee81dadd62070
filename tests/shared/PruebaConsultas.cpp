/*
 * Checks the small query helpers against a test database: highest ids and counts, existence
 * checks, guarded updates and deletes, and the filling of a combo. The helpers work on the shared
 * connection, so the rows are put in first, and AbrirBaseDatosRespaldo can point the same helpers
 * at another file. Some results are also left in globals: ConsultarId sets IdConsultado and
 * ConsultarNro sets TotalRegistros. Values travel as bound parameters, while several helpers that
 * take table or column names as text accept only known ones and throw std::invalid_argument for
 * others.
 */
#include "PruebaIngreso.h"
#include "shared/ValoresConsulta.h"

#include "database/Filas.h"
#include "shared/Consultas.h"
#include "shared/widgets/ComboSql.h"
#include "support/FilasPrueba.h"

#include <QComboBox>

#include <stdexcept>

namespace {

class ConsultasPrueba : public IngresoPrueba {
protected:
    // The ids go in out of order, with the highest not last (3, 7, 5 and 10, 11, 4), so a helper
    // that took the last row inserted would give itself away.
    void AgregarLotesYMovimientos()
    {
        Ejecutar("INSERT INTO TblLotes (LotId, LotNro, LotAct) VALUES (3, 'A1', 1), (7, 'B2', 1), (5, 'C3', 0)");
        InsertarFilaBase(ConexionActual(), "TblMovimiento", {{"MovId", 10}, {"SelId", 1}, {"MovEnt", 5}});
        InsertarFilaBase(ConexionActual(), "TblMovimiento", {{"MovId", 11}, {"SelId", 2}, {"MovEnt", 6}});
        InsertarFilaBase(ConexionActual(), "TblMovimiento", {{"MovId", 4}, {"SelId", 1}, {"MovEnt", 1}});
    }
};

TEST_F(ConsultasPrueba, LaClaveMasAltaYLaSiguiente)
{
    // A new base already has a lot, so the tables are emptied to test the result with no rows.
    Ejecutar("DELETE FROM TblLotes");
    Ejecutar("DELETE FROM TblMovimiento");
    EXPECT_EQ(UltimoLote(), 0);
    EXPECT_EQ(UltimoMovimiento(), 0);
    AgregarLotesYMovimientos();

    // A marker that no query here would produce, to show whether a helper touched the global.
    IdConsultado = -1;
    EXPECT_EQ(UltimoLote(), 7);
    EXPECT_EQ(IdConsultado, -1);  // el lote no pasa por IdConsultado
    EXPECT_EQ(UltimoMovimiento(), 11);
    EXPECT_EQ(IdConsultado, 11);

    // Con condición: la más alta de un suministro; sin coincidencias, 0 aunque haya filas.
    EXPECT_EQ(ConsultarId("SELECT a.MovId AS Id FROM TblMovimiento AS a WHERE a.SelId = ? ORDER BY 1 DESC", {1}), 10);
    EXPECT_EQ(ConsultarId("SELECT a.MovId AS Id FROM TblMovimiento AS a WHERE a.SelId = ? ORDER BY 1 DESC", {9}), 0);
    // Finding nothing overwrites the 10 of the earlier query, so the global does not keep an old
    // id.
    EXPECT_EQ(IdConsultado, 0);
    // Un máximo sin filas es nulo y cuenta como 0.
    EXPECT_EQ(ConsultarId("SELECT max(a.MovId) AS Id FROM TblMovimiento AS a WHERE a.SelId = 9"), 0);
}

TEST_F(ConsultasPrueba, ConteosEnTotalRegistros)
{
    AgregarLotesYMovimientos();
    // Lots 3 and 7 are active and lot 5 is not, hence 2.
    EXPECT_EQ(ConsultarNro("SELECT count(*) AS Nro FROM TblLotes AS a WHERE a.LotAct = ?", {1}), 2);
    EXPECT_EQ(TotalRegistros, 2);
    // Una consulta sin filas da 0.
    TotalRegistros = 9;
    // The global was set to 9 just before, so the 0 checked next must come from this call.
    EXPECT_EQ(ConsultarNro("SELECT a.LotId AS Nro FROM TblLotes AS a WHERE a.LotId = 99"), 0);
    EXPECT_EQ(TotalRegistros, 0);
}

TEST_F(ConsultasPrueba, ExisteRegistroComparaTextosLiteralesSinMayusculas)
{
    Ejecutar("INSERT INTO TblPuntos (PunId, PunCod, PunNom, PunAct) VALUES (1, 'PI-01', 'Centro de Salud Ñuñoa', 1)");
    const char* const porCodigoYNombre =
        "SELECT a.PunCod FROM TblPuntos AS a WHERE a.PunCod = ? AND a.PunNom = ? AND a.PunAct = ?";
    // Case is ignored for Ñ as well, which SQLite's built-in NOCASE does not do because it folds
    // only ASCII letters. Ñ and N remain different letters, as the next check shows.
    EXPECT_TRUE(ExisteRegistro(porCodigoYNombre, {"pi-01", "CENTRO DE SALUD ÑUÑOA", 1}));
    EXPECT_FALSE(ExisteRegistro(porCodigoYNombre, {"PI-01", "Centro de Salud Nunoa", 1}));
    EXPECT_FALSE(ExisteRegistro(porCodigoYNombre, {"PI-01", "Centro de Salud Ñuñoa", 0}));
    // Una comilla o un comodín en el valor es texto, no SQL.
    EXPECT_FALSE(ExisteRegistro("SELECT a.PunCod FROM TblPuntos AS a WHERE a.PunCod = ?", {"x' OR '1'='1"}));
    // The comparison uses =, where % has no special meaning; as a pattern it would match the
    // existing rows.
    EXPECT_FALSE(ExisteRegistro("SELECT a.PunCod FROM TblPuntos AS a WHERE a.PunCod = ?", {"%"}));
    EXPECT_TRUE(ExisteRegistro("SELECT a.PunId FROM TblPuntos AS a WHERE a.PunId = ? AND a.PunAct = ?", {0, 1}, true));
}

TEST_F(ConsultasPrueba, ProbarConsultaReconoceLaClaseDelArchivo)
{
    EXPECT_TRUE(ProbarConsulta("TblPuntos As a", "a.PunId"));
    EXPECT_TRUE(ProbarConsulta("TblPuntos", "PunId"));

    // Un archivo sin la tabla o sin el campo no es de esa clase.
    auto otro = BaseDatos::Crear(Ruta("otro.act"), "wombatquillzen");
    otro->EjecutarGuion("CREATE TABLE TblMedicamentos (MedNom TEXT);");
    // Releases the file before the shared connection opens it.
    otro.reset();
    AbrirBaseDatosRespaldo(Ruta("otro.act"));
    // A missing table is a plain false here and not an error, since the answer is used to tell
    // kinds of file apart.
    EXPECT_FALSE(ProbarConsulta("TblPuntos As a", "a.PunId"));
    EXPECT_FALSE(ProbarConsulta("TblMedicamentos As a", "a.MedCod"));

    // Nombres fuera de la lista fija se rechazan antes de tocar la base.
    const std::pair<QString, QString> rechazados[] = {
        {"TblPuntos As a", "a.PunNom"}, {"TblPuntos; DROP TABLE TblPuntos", "PunId"},
        {"TblPuntos As a", "b.PunId"},  {"TblPuntos As a", "a.PunId, (SELECT 1)"},
        {"sqlite_master", "name"},
    };
    // "a.PunNom" is a real column and is still refused: what counts is the fixed list, not whether
    // the name exists in the base.
    for (const auto& [tabla, campo] : rechazados)
        EXPECT_THROW(ProbarConsulta(tabla, campo), std::invalid_argument) << tabla.toStdString();
}

TEST_F(ConsultasPrueba, ExisteFechaPorDia)
{
    Ejecutar("DELETE FROM TblActualizaciones");
    EXPECT_FALSE(ExisteFecha("TblActualizaciones As a", "a.ActFch", QDate(2000, 1, 1)));
    Ejecutar(
        "INSERT INTO TblActualizaciones (ActId, ActNom, ActFch, ActAct) VALUES "
        "(1, 'Medicamentos', '2000-01-01 00:00:00', '2026-02-01')");
    // The stored text includes a time of day, yet the search is made with a date alone.
    EXPECT_TRUE(ExisteFecha("TblActualizaciones As a", "a.ActFch", QDate(2000, 1, 1)));
    EXPECT_FALSE(ExisteFecha("TblActualizaciones As a", "a.ActFch", QDate(2000, 2, 1)));
    EXPECT_THROW(ExisteFecha("TblActualizaciones As a", "a.ActAct", QDate(2000, 1, 1)), std::invalid_argument);
}

TEST_F(ConsultasPrueba, GuardarCampoEnteroCambiaSoloLaPrimeraFila)
{
    Ejecutar(
        "INSERT INTO TblRepresentantes (RepId, RepNom, RepAct) VALUES (2, 'Primero', 1), (2, 'Repetido', 1), "
        "(3, 'Otro', 1)");
    // Two rows share RepId 2, and just the first one changes from 1 to 0.
    GuardarCampoEntero("TblRepresentantes", "RepAct", 2, 0);
    EXPECT_EQ(Valor("SELECT RepAct FROM TblRepresentantes WHERE RepNom = 'Primero'").toInt(), 0);
    EXPECT_EQ(Valor("SELECT RepAct FROM TblRepresentantes WHERE RepNom = 'Repetido'").toInt(), 1);
    EXPECT_EQ(Valor("SELECT RepAct FROM TblRepresentantes WHERE RepNom = 'Otro'").toInt(), 1);

    // Id 0 belongs to a real row and must not be taken to mean "no row".
    GuardarCampoEntero("TblPuntos", "PunSts", 0, 1);
    EXPECT_EQ(Valor("SELECT PunSts FROM TblPuntos WHERE PunId = 0").toInt(), 1);
    // Sin la fila no escribe nada.
    GuardarCampoEntero("TblPuntos", "PunAct", 99, 0);
    EXPECT_EQ(Valor("SELECT count(*) FROM TblPuntos WHERE PunAct = 0").toInt(), 0);
    EXPECT_THROW(GuardarCampoEntero("TblPuntos", "PunNom", 0, 1), std::invalid_argument);
    EXPECT_THROW(GuardarCampoEntero("TblAdministrativos", "AdmVer", 0, 1), std::invalid_argument);
}

TEST_F(ConsultasPrueba, LimpiarMarcaDatPoneCeroEnLasMarcasVacias)
{
    Ejecutar(
        "INSERT INTO TblSeleccion (SelId, SelCod, SelCla, SelAct) VALUES (1, 'A', NULL, 1), (2, 'B', 1, 1), "
        "(3, 'C', NULL, 0)");
    LimpiarMarcaDat("TblSeleccion", true);
    EXPECT_EQ(Valor("SELECT count(*) FROM TblSeleccion WHERE SelCla IS NULL").toInt(), 0);
    // Ordered by SelId, the first 0 is from a row the base already had. Then come 1 (empty, now
    // 0), 2 (keeps its 1) and 3 (empty, now 0 even though the row is inactive).
    EXPECT_EQ(Valor("SELECT group_concat(SelCla) FROM (SELECT SelCla FROM TblSeleccion ORDER BY SelId)").toString(),
              "0,0,1,0");
    EXPECT_THROW(LimpiarMarcaDat("TblPuntos"), std::invalid_argument);
}

TEST_F(ConsultasPrueba, EliminarRegistrosSqlSoloBorra)
{
    AgregarLotesYMovimientos();
    // Returns how many rows were deleted: lots 3 and 7.
    EXPECT_EQ(EliminarRegistrosSql("DELETE FROM TblLotes WHERE LotAct = ?", {1}), 2);
    EXPECT_EQ(Valor("SELECT count(*) FROM TblLotes").toInt(), 2);  // el lote 0 de entrega y el inactivo
    // Text that is not a DELETE is refused, so the helper cannot be used to change rows.
    EXPECT_THROW(EliminarRegistrosSql("UPDATE TblLotes SET LotAct = 0"), std::invalid_argument);
}

TEST_F(ConsultasPrueba, CargarComboSqlConDatoPorElemento)
{
    QComboBox combo;
    // An old item, to prove that loading replaces the list instead of adding to it.
    combo.addItem("viejo", 99);
    const char* const sql =
        "SELECT a.PrgId AS Cod, a.PrgSgs AS Sgs FROM TblProgramas AS a WHERE a.PrgAct = ? "
        "ORDER BY a.PrgSgs";
    Ejecutar(
        "INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (4, 'Tuberculosis', 'TB', 1, 1), "
        "(2, 'Malaria', 'MAL', 1, 1), (3, 'Chagas', 'CH', 1, 0)");
    // Chagas is inactive and is left out, and MAL comes before TB by the ORDER BY although it was
    // inserted later. The -1 leaves nothing selected, whereas a QComboBox normally selects the
    // first item added to an empty list.
    CargarComboSql(&combo, "Cod", "Sgs", sql, {1}, -1);
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), "MAL");
    EXPECT_EQ(combo.itemData(0).toInt(), 2);
    EXPECT_EQ(combo.itemText(1), "TB");
    EXPECT_EQ(combo.itemData(1).toInt(), 4);
    EXPECT_EQ(combo.currentIndex(), -1);

    // No program has PrgAct 7, so the combo must end up empty and not keep the two earlier items.
    CargarComboSql(&combo, "Cod", "Sgs", sql, {7}, -1);
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.currentIndex(), -1);
}

}  // namespace
