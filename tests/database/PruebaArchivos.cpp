/*
 * Checks the creation of the separate database files: update, consolidation, yearly and
 * distribution archives. Each is created in the test directory and examined through the connection
 * that its creation returns. The table names are read from SQLite's own catalogue, while columns
 * are tested with queries that throw if a name is missing. Failures are covered too: an unknown
 * type, a path already in use and a schema that cannot be built.
 */
#include "database/ArchivosBaseDatos.h"
#include "database/Esquema.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "support/EntornoPrueba.h"

#include <QFileInfo>

namespace {

class ArchivosPrueba : public PruebaQuma {
protected:
    // Returns the names in the order of their catalogue rows, which for a new file is the order of
    // creation. The comparisons therefore check the sequence of the tables as well as their
    // presence.
    QStringList Tablas(BaseDatos& bd)
    {
        QStringList tablas;
        Consulta consulta(bd, "SELECT name AS Nombre FROM sqlite_master WHERE type = 'table' ORDER BY rowid");
        while (consulta.Siguiente()) tablas << consulta.Texto("Nombre");
        return tablas;
    }
};

TEST_F(ArchivosPrueba, CadaArchivoDeActualizacionTieneSuEncabezadoYSusTablas)
{
    // Expected shape of one update archive; the header table is left out of tablas because it is
    // common to them and is added when comparing.
    struct Caso {
        const char* tipo;
        QStringList tablas;
        const char* consulta;  // la tabla y el campo con que se reconoce el tipo
    };
    const Caso casos[] = {
        {.tipo = "AdmActPar",
         .tablas = {"TblMovimientos", "TblFinanciamiento", "TblProgramas", "TblActualizaciones", "TblCargos",
                    "TblProfesiones", "TblNiveles", "TblProveedores"},
         .consulta = "SELECT ActId FROM TblActualizaciones"},
        {.tipo = "AdmActMed", .tablas = {"TblMedicamentos"}, .consulta = "SELECT MedCod, NivCod FROM TblMedicamentos"},
        {.tipo = "AdmActIns", .tablas = {"TblInsumos"}, .consulta = "SELECT InsCod, NivCod FROM TblInsumos"},
        {.tipo = "AdmActRea", .tablas = {"TblReactivos"}, .consulta = "SELECT ReaCod, NivCod FROM TblReactivos"},
        {.tipo = "AdmActPre",
         .tablas = {"TblPrestaciones", "TblGrupos", "TblTipos", "TblRelPreMed", "TblRelPreIns"},
         .consulta = "SELECT PreCod, PreTip, FinId, PrgId, PreNom, PreCos, PreSts, PreSbs, GruCod, TipCod, NivCod FROM "
                     "TblPrestaciones"},
        {.tipo = "AdmActPrp",
         .tablas = {"TblPrestaciones", "TblRelPreMed", "TblRelPreIns"},
         .consulta = "SELECT PreCod FROM TblPrestaciones"},
        {.tipo = "AdmActDia", .tablas = {"TblDiagnosticos"}, .consulta = "SELECT DiaCod, DiaNom FROM TblDiagnosticos"},
        {.tipo = "AdmActRed",
         .tablas = {"TblEstablecimientos", "TblMunicipios", "TblProvincias", "TblDepartamentos", "TblRedes"},
         .consulta = "SELECT EstCod, MunCod, RedCod, EstNom, EstAre, EstNiv, EstTip FROM TblEstablecimientos"},
        {.tipo = "AdmActEqu", .tablas = {"TblEquivalencias"}, .consulta = "SELECT MedCod FROM TblEquivalencias"},
        {.tipo = "AdmActSup",
         .tablas = {"TblPreguntas", "TblRespuestas", "TblMonitoreos", "TblMonitoreo", "TblInstituciones"},
         .consulta = "SELECT PtaCod FROM TblPreguntas"},
    };
    // Makes a newly added type fail here until it gets its own case in the list above.
    EXPECT_EQ(TiposActualizacion().size(), std::size(casos));
    for (const Caso& caso : casos) {
        const QString ruta = Ruta(QString(caso.tipo) + ".act");
        auto bd = CrearArchivoActualizacion(ruta, caso.tipo);
        // The header goes first: for AdmActMed the expected list is TblActualizacion,
        // TblMedicamentos.
        EXPECT_EQ(Tablas(*bd), QStringList{"TblActualizacion"} + caso.tablas) << caso.tipo;
        // The tables are still empty, so the value does not matter; SQLite rejects the query if
        // the table or one of the named columns is missing.
        EXPECT_NO_THROW(bd->Valor(caso.consulta)) << caso.tipo;
        EscribirBase(*bd, "INSERT INTO TblActualizacion (ActCod, ActNom, ActFch) VALUES (?, ?, ?)",
                     {1, "Medicamentos", QDate(2024, 3, 1)});
        // Releases the connection before the file is checked by its path, so that the check works
        // on a closed and complete archive.
        bd.reset();
        EXPECT_TRUE(ComprobarArchivoBaseDatos(ruta, {"TblActualizacion"})) << caso.tipo;
    }
    // Los archivos que vienen de fuera no imponen campos obligatorios.
    auto bd = BaseDatos::Abrir(Ruta("AdmActSup.act"), Configuracion::ClaveBaseDatos());
    // Fills only PtaId; a required field in any other column would make the insertion fail.
    EXPECT_NO_THROW(EscribirBase(*bd, "INSERT INTO TblPreguntas (PtaId) VALUES (1)"));
    // The counterpart of the queries in the loop: a column that does not exist does throw, so
    // their silence means something.
    EXPECT_THROW(bd->Valor("SELECT PtaCla FROM TblPreguntas"), ErrorBaseDatos);
    // An unknown type is a wrong argument and not a database error, hence the different exception.
    EXPECT_THROW(EsquemaActualizacion("AdmActXyz"), std::invalid_argument);
}

// The two origins differ in a pair of tables: Quma has TblPuntos and lacks TblMovimientoBot, Duvor
// the reverse.
TEST_F(ArchivosPrueba, LosArchivosDeConsolidacionSeDistinguenPorSusTablas)
{
    auto quma = CrearArchivoConsolidacion(Ruta("quma.con"), OrigenConsolidacion::Quma);
    EXPECT_EQ(Tablas(*quma).size(), 103);  // las de la versión 12
    EXPECT_TRUE(quma->ExisteTabla("TblPuntos"));
    EXPECT_FALSE(quma->ExisteTabla("TblMovimientoBot"));
    // Table and column names are matched without regard to case.
    EXPECT_TRUE(quma->TieneColumna("tblpuntos", "punid"));
    EXPECT_FALSE(quma->TieneColumna("TblPuntos", "PunXyz"));
    // Asking about a column of a table that does not exist gives false and does not throw, so
    // callers need not check the table first.
    EXPECT_FALSE(quma->TieneColumna("TblMovimientoBot", "MvbId"));

    auto duvor = CrearArchivoConsolidacion(Ruta("duvor.con"), OrigenConsolidacion::Duvor);
    EXPECT_FALSE(duvor->ExisteTabla("TblPuntos"));
    EXPECT_NO_THROW(duvor->Valor("SELECT MvbId FROM TblMovimientoBot"));
    EXPECT_NO_THROW(duvor->Valor("SELECT IMMId, GesId, IMMNro FROM TblIMMs"));
    EXPECT_NO_THROW(duvor->Valor("SELECT IMPId, GesId, PrgId, IMPNro FROM TblIMPs"));
    EXPECT_NO_THROW(duvor->Valor("SELECT SupId, GesId, DsrId, SupNro, SupTri FROM TblSupervisiones"));
    EXPECT_NO_THROW(duvor->Valor("SELECT SalId, SalTip, FinId, PrgId, SalFch FROM TblSalidas"));
    EXPECT_NO_THROW(duvor->Valor("SELECT SalId, PreId, RelNro, RelCos FROM TblRelSalPre"));
    // The supervisions of this origin refer to the year through GesId, queried above, and have no
    // SupGes column.
    EXPECT_THROW(duvor->Valor("SELECT SupGes FROM TblSupervisiones"), ErrorBaseDatos);

    auto gestion = CrearArchivoGestion(Ruta("bdQuma_2023.mdb"));
    // A yearly archive must have the same tables as a Quma consolidation, in the same order.
    EXPECT_EQ(Tablas(*gestion), Tablas(*quma));
}

TEST_F(ArchivosPrueba, ElArchivoDeDistribucionTieneEncabezadoYLineas)
{
    auto bd = CrearArchivoDistribucion(Ruta("envio.dis"));
    EXPECT_EQ(Tablas(*bd), (QStringList{"TblDistribucion", "TblEntrada"}));
    EscribirBase(*bd,
                 "INSERT INTO TblDistribucion (DisDoc, FinId, PrgId, DisFch, DisCod, DisObs) VALUES (?, ?, ?, ?, ?, ?)",
                 {3, 1, 0, QDate(2026, 5, 2), "20101", "0"});
    EscribirBase(*bd,
                 "INSERT INTO TblEntrada (EntCod, EntLot, EntGen, EntNac, EntVto, EntCan, EntCos, SelTip, SelNom, "
                 "SelFof, "
                 "SelCon) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {"M001", "L-1", "SI", "NO", QDate(2027, 1, 31), 50, "1.50", 1, "PARACETAMOL", "TABLETA", "500 mg"});
    // The two tables have no linking field: the join pairs the header with every line, which gives
    // one row here because there is one of each. Searching "m001" must find "M001", so the
    // comparison of codes ignores case.
    Consulta consulta(*bd,
                      "SELECT a.DisCod AS Cod, b.EntCan AS Can FROM TblDistribucion AS a, TblEntrada AS b "
                      "WHERE b.EntCod = ?",
                      {"m001"});
    ASSERT_TRUE(consulta.Siguiente());
    EXPECT_EQ(consulta.Texto("Cod"), "20101");
    EXPECT_EQ(consulta.Entero("Can"), 50);
    // The path is already taken by the archive created above; creating it again must fail instead
    // of replacing its contents.
    EXPECT_THROW(CrearArchivoDistribucion(Ruta("envio.dis")), ErrorBaseDatos);
}

TEST_F(ArchivosPrueba, UnEsquemaQueNoSePuedeCrearNoDejaArchivo)
{
    // El índice nombra una columna que la tabla no tiene: falla después de crear el archivo.
    const Esquema roto({{"TblUna", "UnaId", TipoCampo::Entero, 0, Requerido}}, {{"TblUna", "NoExiste"}});
    EXPECT_THROW(CrearArchivoBaseDatos(Ruta("roto.mdb"), roto), ErrorBaseDatos);
    // The creation has to remove what it had begun, or a half-built file would occupy the name and
    // block the next attempt, as the repeated path does in the distribution test.
    EXPECT_FALSE(QFileInfo::exists(Ruta("roto.mdb")));
    // El mismo nombre sirve después para un archivo sano.
    CrearArchivoDistribucion(Ruta("roto.mdb"));
    EXPECT_TRUE(QFileInfo::exists(Ruta("roto.mdb")));
}

}  // namespace
