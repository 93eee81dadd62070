/*
 * Checks the upgrade of a version 11 database to version 12, on real files in the test directory.
 * The fixture builds an old base, opens it as the current connection, loads the version globals
 * and fills in sample rows; the tests then run the upgrade and read back the schema, the data, the
 * query plans and the recorded messages. The success tests compare against a newly created base or
 * literal rows. The failure tests expect the file, byte for byte, and the in-memory versions to be
 * as before, so they close the connection before reading the file.
 */
#include "database/ActualizarEsquema.h"
#include "database/ActualizarVersion11.h"
#include "database/CrearBaseDatos.h"
#include "shared/Claves.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/DatosIngreso.h"
#include "shared/Programa.h"
#include "shared/ValoresIngreso.h"
#include "support/BasesAntiguas.h"
#include "support/EntornoPrueba.h"

#include <QFile>

#include <stdexcept>

namespace {

class Version11Prueba : public PruebaQuma {
protected:
    // Can be called several times in one test, each time starting from a new file. The order
    // matters: the connection is closed before its file is removed, and the version globals are
    // loaded only after opening, so that they describe this base and not the one from the previous
    // call. The sample rows go in last because they are written through the current connection.
    void Crear(int gestion)
    {
        CerrarBaseDatos();
        QFile::remove(Ruta("bdQuma.mdb"));
        CrearBaseVersion11(Ruta("bdQuma.mdb"), gestion);
        AbrirBaseDatos();
        CargarVersionBaseDatos();
        CargarVersionSistema();
        Llenar();
    }

    // Asks for the current connection at every call, because Crear and the failure tests close and
    // reopen the base; a reference kept from before would point to the old connection.
    BaseDatos& Bd() { return ConexionActual(); }
    QVariant Valor(std::string_view sql) { return Bd().Valor(sql); }

    // Gives a row as texts in SELECT order, which lets a test compare it with one literal list; a
    // null column shows up as "<nulo>".
    QStringList Fila(std::string_view sql) { return LeerFila(Bd(), sql); }

    // Writes rows in the version 11 layout, with values that can be recognised after the upgrade.
    // Changing one here means changing the expected lists in LosDatosTomanSusValoresNuevos, which
    // repeat them literally.
    void Llenar()
    {
        BaseDatos& bd = Bd();
        // Header row that must reappear in TblRAAs with the same values, plus FinId 1 and PrgId 0,
        // which this table does not have.
        Insertar(bd, "TblFOPOs",
                 {{"FOPOId", 1},
                  {"PunId", 1},
                  {"FOPONro", 3},
                  {"FOPOMes", "MARZO"},
                  {"FOPOGes", 2012},
                  {"FOPOReg", 1},
                  {"FOPORep", 1},
                  {"FOPOCon", 0},
                  {"FOPOTip", "Archivo de Consolidación"},
                  {"RepId", 4}});
        // The detail hangs from the header through FOPOId 1, and its sum agrees with number by
        // cost: 5 x 2.00 = 10.00. The consolidated detail further down does the same with 8 x 2.00
        // = 16.00.
        Insertar(bd, "TblFOPO",
                 {{"FOPOId", 1}, {"PreId", 1}, {"FOPONro", 5}, {"FOPOCos", "2.00"}, {"FOPOSum", "10.00"}});
        Insertar(bd, "TblFOPOCs",
                 {{"FOPOCId", 1},
                  {"FOPOCNro", 3},
                  {"FOPOCMes", "MARZO"},
                  {"FOPOCReg", 2},
                  {"FOPOCRep", 1},
                  {"FOPOCCon", 1},
                  {"GesId", 1}});
        Insertar(bd, "TblFOPOC",
                 {{"FOPOCId", 1}, {"PreId", 1}, {"FOPOCNro", 8}, {"FOPOCCos", "2.00"}, {"FOPOCSum", "16.00"}});
        // The password is stored here as plain text; after the upgrade the column must hold a
        // digest that still accepts "CLAVE1".
        Insertar(bd, "TblUsuarios",
                 {{"UsuId", 1},
                  {"UsuNom", "ADMIN"},
                  {"UsuPsw", "CLAVE1"},
                  {"UsuBus", 0},
                  {"DsrId", 1},
                  {"UsuVe1", "AlmEnt"},
                  {"UsuFch", QDate(2011, 1, 1)},
                  {"UsuAct", 1}});
        // The upgrade rearranges these fields: "20/100" moves from PgsPro to PgsCla, PgsPro
        // becomes 0, and PgsInt "3" with PgsAno 2012 becomes PgsPer "3, 2012".
        Insertar(bd, "TblProgramaciones",
                 {{"PgsId", 1},
                  {"PgsPro", "20/100"},
                  {"PgsFch", QDate(2012, 1, 5)},
                  {"PgsFin", 1},
                  {"PgsAno", 2012},
                  {"PgsInt", "3"}});
        // Of the two update records, this one must have its ActFch set back to 2000-01-01 while
        // ActAct stays. The record with ActId 6 serves as the control whose date must not move.
        Insertar(bd, "TblActualizaciones",
                 {{"ActId", 4},
                  {"ActNom", "Actualización de Prestaciones"},
                  {"ActFch", QDate(2012, 5, 1)},
                  {"ActAct", QDate(2012, 5, 1)}});
        Insertar(bd, "TblActualizaciones",
                 {{"ActId", 6},
                  {"ActNom", "Actualización de Parámetros"},
                  {"ActFch", QDate(2012, 1, 1)},
                  {"ActAct", QDate(2012, 1, 1)}});
        Insertar(bd, "TblPrestaciones",
                 {{"PreCod", "P001"}, {"FinId", 1}, {"PrgId", 0}, {"PreNom", "Consulta"}, {"PreCos", "10.5"}});
        // The relations carry only the codes; the upgraded rows are expected with FinId 1 and
        // PrgId 0, the same pair as service P001 above.
        Insertar(bd, "TblRelPreMed", {{"PreCod", "P001"}, {"MedCod", "M001"}});
        Insertar(bd, "TblRelPreIns", {{"PreCod", "P001"}, {"InsCod", "I001"}});
        Insertar(bd, "TblPrestacion",
                 {{"PreId", 1}, {"PreCod", "P001"}, {"PreNom", "Consulta"}, {"PreCla", 0}, {"PreAct", 1}});
        Insertar(bd, "TblSeleccion", {{"SelId", 1}, {"SelTip", 1}, {"SelCod", "M001"}, {"SelAct", 1}});
        Insertar(bd, "TblProveedores", {{"ProId", 1}, {"ProNom", "FARMA"}, {"ProAct", 1}});
        Insertar(bd, "TblClasificacion", {{"ClaId", 1}, {"SelId", 1}, {"PreId", 0}});
        Insertar(bd, "TblEstablecimientos",
                 {{"EstCod", "E01"},
                  {"MunCod", "M01"},
                  {"RedCod", "R01"},
                  {"EstNom", "Centro"},
                  {"EstAre", "U"},
                  {"EstNiv", 1},
                  {"EstTip", "CS"}});
        Insertar(bd, "TblMedicamentos", {{"MedCod", "M001"}, {"MedNom", "PARACETAMOL"}});
        Insertar(bd, "TblIMMCs", {{"IMMCId", 1}, {"IMMCNro", 3}, {"IMMCMes", "MARZO"}, {"GesId", 1}});
        Insertar(bd, "TblIMMAs", {{"IMMAId", 1}, {"IMMANro", 3}, {"IMMAMes", "MARZO"}, {"GesId", 1}, {"UsuId", 1}});
        // Both tables hold an old row but end differently: TblCotizaciones remains and must be
        // empty, TblCorrecciones must disappear.
        Insertar(bd, "TblCotizaciones", {{"Id", 1}, {"Dato", "vieja"}});
        Insertar(bd, "TblCorrecciones", {{"Id", 1}, {"Dato", "vieja"}});
    }
};

// Covers both sides of the year limit, since 2013 and 2014 treat the data differently but must end
// with the same schema.
TEST_F(Version11Prueba, QuedaConElEsquemaDeUnaBaseNuevaCualquieraSeaSuAnio)
{
    // The reference is a base created directly in the current version, so the expected schema is
    // not written out here and follows any change made to it.
    CrearBaseDatos(Ruta("nueva.mdb"));
    auto nueva = BaseDatos::Abrir(Ruta("nueva.mdb"), Configuracion::ClaveBaseDatos());
    for (int gestion : {2013, 2014}) {
        Crear(gestion);
        ASSERT_TRUE(ActualizarVersion11(gestion)) << gestion;
        // Compares the stored definitions as a whole, so a table, column or index that exists on
        // only one side makes it fail.
        EXPECT_EQ(EsquemaGuardado(Bd()), EsquemaGuardado(*nueva)) << gestion;
        EXPECT_EQ(Valor("SELECT AdmVer FROM TblAdministrativos").toInt(), 12);
        // The version lives both in TblAdministrativos and in a global; checking only the stored
        // one would miss a program that goes on believing it has version 11 open.
        EXPECT_EQ(VersionBaseDatos, 12);
        // La 11 guarda la versión del programa que la actualizó.
        EXPECT_EQ(Valor("SELECT AdmVSi FROM TblAdministrativos").toString(), VersionPrograma());
        EXPECT_EQ(VersionSistema, VersionPrograma());
    }
    // Checked after the loop, so it covers both years: a successful upgrade shows no message and
    // leaves no progress window open.
    EXPECT_TRUE(servicios.Mensajes().empty());
    EXPECT_FALSE(servicios.ProgresoAbierto());
}

// Las lecturas del libro que recorrerían millones de filas usan sus índices también en una
// base actualizada.
TEST_F(Version11Prueba, ElLibroActualizadoSeLeePorSusIndices)
{
    Crear(2014);
    ASSERT_TRUE(ActualizarVersion11(2014));
    // Pairs each query with the text its plan must contain. COVERING INDEX means that SQLite
    // answers from the index alone, without visiting the table; plain INDEX accepts both forms,
    // because the longer text contains it.
    const struct {
        const char* sql;
        const char* indice;
    } casos[] = {
        {"SELECT a.SelId FROM TblMovimiento AS a WHERE a.PrgId = 5 GROUP BY a.SelId "
         "HAVING sum(a.MovEnt + a.MovPos - a.MovSal - a.MovNeg) <> 0",
         "COVERING INDEX IdxTblMovimiento_PrgId_SelId_MovEnt_MovPos_MovSal_MovNeg"},
        {"SELECT max(a.MovFch) FROM TblMovimiento AS a", "INDEX IdxTblMovimiento_MovFch"},
        {"SELECT b.FinId, b.PrgId, b.MovFch FROM TblMovimiento AS b WHERE b.EntId = 3",
         "COVERING INDEX IdxTblMovimiento_EntId_FinId_PrgId_MovFch"},
        {"SELECT b.MvsId, b.MovFch FROM TblMovimiento AS b WHERE b.NegId = 3",
         "COVERING INDEX IdxTblMovimiento_NegId_MvsId_FinId_PrgId_MovFch"},
        // Las listas de referencia leen sus primeras filas en el orden de un índice.
        {"SELECT a.DiaCod, a.DiaNom FROM TblDiagnostico AS a ORDER BY a.DiaNom LIMIT 50",
         "INDEX IdxTblDiagnostico_DiaNom"},
        {"SELECT a.MedCod FROM TblMedicamentos AS a ORDER BY a.MedNom, a.MedFof, a.MedCon LIMIT 50",
         "INDEX IdxTblMedicamentos_MedNom_MedFof_MedCon"},
        {"SELECT a.PreCod FROM TblPrestaciones AS a WHERE a.FinId = 1 AND a.PrgId = 0 ORDER BY a.PreNom LIMIT 50",
         "INDEX IdxTblPrestaciones_FinId_PrgId_PreNom"},
    };
    for (const auto& caso : casos) {
        QStringList plan;
        // EXPLAIN QUERY PLAN describes how SQLite would read the data without running the query.
        // It returns one row per step, and the detail texts are joined to search them together.
        Consulta consulta(Bd(), std::string("EXPLAIN QUERY PLAN ") + caso.sql);
        while (consulta.Siguiente()) plan << consulta.Texto("detail");
        EXPECT_TRUE(plan.join(" / ").contains(caso.indice)) << plan.join(" / ").toStdString();
        // SQLite announces a temporary B-tree when it has to sort or group by itself. With LIMIT
        // 50 that would mean reading all the matching rows before giving the first one.
        EXPECT_FALSE(plan.join(" / ").contains("TEMP B-TREE")) << plan.join(" / ").toStdString();
    }
}

// The year passed to the upgrade decides the fate of TblPrestaciones: with 2013 the row survives
// and its new NivCod is null, with 2014 the table ends up empty.
TEST_F(Version11Prueba, HastaDosMilTreceConservaElCatalogoDePrestaciones)
{
    Crear(2013);
    ASSERT_TRUE(ActualizarVersion11(2013));
    EXPECT_EQ(Fila("SELECT PreCod, PreNom, NivCod FROM TblPrestaciones"), QStringList({"P001", "Consulta", "<nulo>"}));

    // Rebuilds the old base, because the first upgrade has already turned the open one into
    // version 12.
    Crear(2014);
    ASSERT_TRUE(ActualizarVersion11(2014));
    EXPECT_EQ(Valor("SELECT count(*) FROM TblPrestaciones").toInt(), 0);
}

// Follows the rows of Llenar one by one to their version 12 form. It uses 2013, the year whose
// upgrade keeps the service catalogue.
TEST_F(Version11Prueba, LosDatosTomanSusValoresNuevos)
{
    Crear(2013);
    ASSERT_TRUE(ActualizarVersion11(2013));
    // The columns are named in the SELECT so that the two new ones, FinId and PrgId, can be seen
    // between the copied values: 1, 1, then 1 and 0, then 3, MARZO, 2012 and the rest.
    EXPECT_EQ(Fila("SELECT RAAId, PunId, FinId, PrgId, RAANro, RAAMes, RAAGes, RAAReg, RAARep, RAACon, RAATip, RepId "
                   "FROM TblRAAs"),
              QStringList({"1", "1", "1", "0", "3", "MARZO", "2012", "1", "1", "0", "Archivo de Consolidación", "4"}));
    EXPECT_EQ(Fila("SELECT RAAId, PreId, RAANro, RAACos, RAASum FROM TblRAA"),
              QStringList({"1", "1", "5", "2.00", "10.00"}));
    EXPECT_EQ(Fila("SELECT RAACId, FinId, PrgId, RAACNro, RAACMes, GesId FROM TblRAACs"),
              QStringList({"1", "1", "0", "3", "MARZO", "1"}));
    EXPECT_EQ(Fila("SELECT RAACId, PreId, RAACNro, RAACCos, RAACSum FROM TblRAAC"),
              QStringList({"1", "1", "8", "2.00", "16.00"}));
    // Level 0 has to exist as a row because the medicine checked below receives NivCod 0.
    EXPECT_EQ(Fila("SELECT NivCod, NivNom, NivSgs FROM TblNiveles"), QStringList({"0", "Sin Nivel", "SN"}));
    // The first four values belong to columns that the old row did not fill and must come out as
    // 1; UsuVe1 and UsuAct keep what they had.
    EXPECT_EQ(Fila("SELECT UsuVto, UsuDis, UsuSdo, UsuCos, UsuVe1, UsuAct FROM TblUsuarios"),
              QStringList({"1", "1", "1", "1", "AlmEnt", "1"}));
    EXPECT_EQ(Fila("SELECT PgsTip, FinId, PrgId, PgsPer, PgsPun, PgsCla, PgsPro FROM TblProgramaciones"),
              QStringList({"1", "1", "0", "3, 2012", "0", "20/100", "0"}));
    EXPECT_EQ(Fila("SELECT AdmCpu, AdmRam, AdmWin, AdmCt1, AdmCt2, AdmCt3, AdmCt4, AdmCt5, DepCod, AdmCla "
                   "FROM TblAdministrativos"),
              QStringList({"0", "0", "0", "1", "1", "1", "1", "1", "2", "C"}));
    EXPECT_EQ(Fila("SELECT FinId, PrgId FROM TblRelPreMed"), QStringList({"1", "0"}));
    EXPECT_EQ(Fila("SELECT FinId, PrgId FROM TblRelPreIns"), QStringList({"1", "0"}));
    EXPECT_EQ(Fila("SELECT FinId, PrgId, PreAct FROM TblPrestacion"), QStringList({"1", "0", "1"}));
    EXPECT_EQ(Fila("SELECT SelSal, SelDis FROM TblSeleccion"), QStringList({"0", "0"}));
    EXPECT_EQ(Fila("SELECT ProTip FROM TblProveedores"), QStringList({"1"}));
    EXPECT_EQ(Fila("SELECT EstCod FROM TblClasificacion"), QStringList({"0"}));
    EXPECT_EQ(Fila("SELECT EstCla FROM TblEstablecimientos"), QStringList({"0"}));
    EXPECT_EQ(Fila("SELECT NivCod FROM TblMedicamentos"), QStringList({"0"}));
    EXPECT_EQ(Fila("SELECT UsuId FROM TblIMMCs"), QStringList({"0"}));
    // La actualización de prestaciones queda pendiente; las demás, como estaban.
    EXPECT_EQ(Fila("SELECT ActFch, ActAct FROM TblActualizaciones WHERE ActId = 4"),
              QStringList({"2000-01-01", "2012-05-01"}));
    EXPECT_EQ(Fila("SELECT ActFch FROM TblActualizaciones WHERE ActId = 6"), QStringList({"2012-01-01"}));
    // A count of 0 also proves that the table still exists, since querying a missing one would be
    // an error.
    EXPECT_EQ(Valor("SELECT count(*) FROM TblCotizaciones").toInt(), 0);
    for (const char* tabla : {"TblFOPO", "TblFOPOs", "TblFOPOC", "TblFOPOCs", "TblCorrecciones"})
        EXPECT_FALSE(Bd().ExisteTabla(tabla)) << tabla;
    const QString guardada = Valor("SELECT UsuPsw FROM TblUsuarios").toString();
    // First the format and then the meaning: the stored text must be a digest, and the user's old
    // password must still verify against it.
    EXPECT_TRUE(EsResumenClave(guardada));
    EXPECT_EQ(VerificarClave("CLAVE1", guardada), ResultadoClave::Correcta);
}

TEST_F(Version11Prueba, UnFalloEnMedioDejaLaBaseComoEstaba)
{
    Crear(2014);
    // Una columna que la actualización agrega y ya está: falla a mitad de camino.
    EscribirGuionBase(Bd(), "ALTER TABLE TblSeleccion ADD COLUMN SelSal INTEGER");
    // Closing before the read gives a snapshot of the file with no connection working on it; the
    // comparison at the end is taken in the same way.
    CerrarBaseDatos();
    const QByteArray antes = LeerArchivo(Ruta("bdQuma.mdb"));
    AbrirBaseDatos();
    // A second snapshot, of the contents this time, allows a check through the connection that
    // remains open after the failure, before the bytes are compared.
    const QStringList contenidoAntes = ContenidoBase(Bd());

    EXPECT_FALSE(ActualizarVersion11(2014));

    EXPECT_EQ(ContenidoBase(Bd()), contenidoAntes);
    EXPECT_EQ(VersionBaseDatos, 11);
    EXPECT_FALSE(servicios.ProgresoAbierto());
    // This has to be an ASSERT, because the next line reads element 0 and an empty list would be
    // accessed out of range.
    ASSERT_EQ(servicios.Mensajes().size(), 1u);
    EXPECT_TRUE(servicios.Mensajes()[0].texto.startsWith(
        "No se pudo actualizar la Base de Datos de la versión 11 a la versión 12.\n"));
    CerrarBaseDatos();
    EXPECT_EQ(LeerArchivo(Ruta("bdQuma.mdb")), antes);
}

// Sólo se actualiza una base con el esquema de su versión, y sólo queda el de la 12: un
// índice que lleva otra sentencia, una restricción o un disparador no llegan a correr ni a
// pasar a la base actualizada, y una tabla que ningún paso quita tampoco. La base queda
// como estaba.
TEST_F(Version11Prueba, UnEsquemaQueNoEsElDeSuVersionNoSeActualiza)
{
    // With writable_schema on, an UPDATE of sqlite_master changes the stored text of a definition
    // without executing it. The index i thus ends with a DELETE after its own statement. The first
    // three cases are reported against version 11; the extra table is reported against version 12,
    // the schema it would spoil by remaining.
    const struct {
        const char* nombre;
        const char* sql;
        int version;  // la del esquema que no se cumple
    } casos[] = {
        {"índice con otra sentencia",
         "CREATE INDEX i ON TblIMMAs (IMMAId); PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = sql || "
         "'; DELETE FROM TblSeleccion' WHERE name = 'i'",
         11},
        {"restricción",
         "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, 'UsuPsw TEXT COLLATE ES', "
         "'UsuPsw TEXT COLLATE ES CHECK (length(UsuPsw) < 20)') WHERE name = 'TblUsuarios'",
         11},
        {"disparador", "CREATE TRIGGER t AFTER UPDATE ON TblSeleccion BEGIN DELETE FROM TblProveedores; END", 11},
        {"tabla que ningún paso quita", "CREATE TABLE TblOtra (OtrId INTEGER)", 12},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Crear(2014);
        CerrarBaseDatos();
        // The handle is a temporary that is released at the end of this statement, so the file is
        // already closed when its bytes are read.
        BaseDatos::Abrir(Ruta("bdQuma.mdb"), Configuracion::ClaveBaseDatos())->EjecutarGuion(caso.sql);
        const QByteArray antes = LeerArchivo(Ruta("bdQuma.mdb"));
        AbrirBaseDatos();
        // Drops earlier messages, so the text examined below can only come from this attempt.
        servicios.Limpiar();

        EXPECT_FALSE(ActualizarVersion11(2014));

        // Holds for the extra table too: although the message names version 12, the global must
        // still say 11.
        EXPECT_EQ(VersionBaseDatos, 11);
        // Searches inside the message, where %1 has become 11 or 12 according to the case.
        EXPECT_TRUE(servicios.UltimoTexto().contains(
            QStringLiteral("El esquema de la base de datos no es el de la versión %1: ").arg(caso.version)))
            << servicios.UltimoTexto().toStdString();
        CerrarBaseDatos();
        EXPECT_EQ(LeerArchivo(Ruta("bdQuma.mdb")), antes);
    }
}

// Restoring the file is not enough when a step has already changed the globals; this test alters
// all three and then fails.
TEST_F(Version11Prueba, UnFalloAlFinalDevuelveLasVersionesEnMemoria)
{
    Crear(2014);
    const QString versionSistema = VersionSistema;
    const bool existia = ExisteVersionSistema;
    // Todo lo que la actualización guarda al final, y después un fallo.
    EXPECT_FALSE(EjecutarActualizacion(11, 1, [](BaseDatos&, const AvanceActualizacion&) {
        GuardarVersionBaseDatos(12);
        GuardarVersionSistema("9.9.9");
        // Inverts the flag instead of setting a fixed value, so there is a change to undo whatever
        // it held before.
        ExisteVersionSistema = !ExisteVersionSistema;
        // The exception must not leave EjecutarActualizacion: it has to come back as false, and an
        // escape would fail the expectation around the call.
        throw std::runtime_error("falla al final");
    }));
    EXPECT_EQ(VersionBaseDatos, 11);
    EXPECT_EQ(VersionSistema, versionSistema);
    EXPECT_EQ(ExisteVersionSistema, existia);
    // The checks above look at memory only. Loading again from the base shows that "9.9.9" did not
    // stay stored either.
    CargarVersionSistema();
    EXPECT_EQ(VersionSistema, versionSistema);
}

}  // namespace
