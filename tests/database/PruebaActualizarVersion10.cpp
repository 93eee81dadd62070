/*
 * Runs the upgrade of a version 10 database to version 12 on a real file in the test folder and
 * checks the schema, the converted rows and the session values it leaves. The fixture creates the
 * old database, opens it and loads the versions; tests that need data call Llenar before
 * ActualizarVersion10 and read the result through Fila or Valor. Two tests without the fixture
 * check the surname and department rules that the converted people also follow. Tests that need
 * another old database close the connection, remove the file, create it and open it again, in that
 * order.
 */
#include "database/ActualizarDatos10.h"
#include "database/ActualizarVersion10.h"
#include "database/CrearBaseDatos.h"
#include "shared/Claves.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/DatosIngreso.h"
#include "shared/Etapas.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "support/BasesAntiguas.h"
#include "support/EntornoPrueba.h"

#include <QFile>
#include <QRegularExpression>

namespace {

class Version10Prueba : public PruebaQuma {
protected:
    Version10Prueba()
    {
        // The file has to exist before AbrirBaseDatos, and the two version loads need the open
        // connection. ActualizarVersion10 takes no arguments, so the tests prepare its input
        // through this shared state.
        CrearBaseVersion10(Ruta("bdQuma.mdb"));
        AbrirBaseDatos();
        // Lo que el ingreso al sistema deja cargado antes de ofrecer la actualización.
        CargarVersionBaseDatos();
        CargarVersionSistema();
    }

    // Asks for the current connection on each call instead of keeping a reference, because some
    // tests close the database and open another one halfway.
    BaseDatos& Bd() { return ConexionActual(); }
    QVariant Valor(std::string_view sql, const QVariantList& valores = {}) { return Bd().Valor(sql, valores); }

    // Filas de muestra en las tablas que la actualización cambia o quita.
    void Llenar()
    {
        // Has to run before the upgrade, since it writes to tables and columns that exist only in
        // the old schema, such as TblFOPO. Many rows leave columns out on purpose of coverage: the
        // upgrade must also give a value to what was blank.
        BaseDatos& bd = Bd();
        // These two values are followed to the end by the tests: SedId 4 becomes department 1, and
        // AdmNiv 2 becomes 3.
        EscribirBase(bd, "UPDATE TblAdministrativos SET SedId = 4, AdmNiv = 2");
        // The new database already holds the row with GesId 1, so it is updated and not inserted.
        // The eight counts all differ, so two columns crossed by the upgrade would show up in the
        // result.
        EscribirBase(bd,
                     "UPDATE TblGestion SET GesREs = 7, GesMEs = 10, GesMNo = 2, GesIEs = 3, GesINo = 1, GesRNo = 4, "
                     "GesPrs = 5, GesPrp = 6, GesSts = 0, UsuId = 1");
        Insertar(bd, "TblGestion",
                 {{"GesId", 2}, {"GesNro", 2009}, {"GesDir", "bdQuma_2009.mdb"}, {"GesREs", 3}, {"GesSts", -1}});
        // Leaves GesSts out, to set a blank state beside the 0 of row 1 and the -1 of row 2.
        Insertar(bd, "TblGestion", {{"GesId", 3}, {"GesNro", 2008}, {"GesREs", 1}});
        Insertar(bd, "TblResponsables",
                 {{"ResId", 1},
                  {"ResNom", "ANA"},
                  {"ResApe", "PEREZ LOPEZ"},
                  {"ResIde", 123},
                  {"SedId", 4},
                  {"CarId", 2}});
        // The four dispensers cover the edges of the conversion: key 0 without SedId, an ordinary
        // row, a surname that starts with a blank, and a negative key that the upgrade leaves
        // unconverted.
        Insertar(bd, "TblDispensadores", {{"DsrId", 0}, {"DsrNom", "SIN"}, {"DsrApe", "DISPENSADOR"}});
        Insertar(bd, "TblDispensadores",
                 {{"DsrId", 1}, {"DsrNom", "JUAN"}, {"DsrApe", "ROJAS"}, {"DsrIde", 11}, {"SedId", 1}});
        Insertar(bd, "TblDispensadores", {{"DsrId", 2}, {"DsrNom", "LUIS"}, {"DsrApe", " MAMANI"}, {"SedId", 9}});
        Insertar(bd, "TblDispensadores", {{"DsrId", -1}, {"DsrNom", "OTRO"}, {"DsrApe", "A B"}, {"SedId", 2}});
        Insertar(bd, "TblRepresentantes",
                 {{"RepId", 1},
                  {"RepNom", "EVA"},
                  {"RepApe", "QUISPE DE LA CRUZ"},
                  {"RepIde", 555},
                  {"RepCel", 777},
                  {"SedId", 3},
                  {"RepTel", "222"}});
        Insertar(bd, "TblUsuarios",
                 {{"UsuId", 1},
                  {"UsuNom", "ADMIN"},
                  {"UsuPsw", "CLAVE1"},
                  {"UsuBus", "S"},
                  {"DsrId", 1},
                  {"UsuFch", QDate(2009, 1, 1)}});
        Insertar(bd, "TblUsuarios", {{"UsuId", 2}, {"UsuNom", "OPERA"}, {"UsuPsw", "OTRA2"}, {"DsrId", 2}});
        Insertar(bd, "TblPrestaciones",
                 {{"PreCod", "P001"}, {"PreNom", "Consulta"}, {"PreCos", "10.5"}, {"PreTip", 1}, {"PreOtr", "x"}});
        // Three states of SelSts follow: 0, -1 and left out. Only the 0 ends as an active row,
        // with SelAct 1.
        Insertar(bd, "TblSeleccion",
                 {{"SelId", 1},
                  {"SelTip", 1},
                  {"SelCod", "M001"},
                  {"SelNom", "PARACETAMOL"},
                  {"SelCos", "1.50"},
                  {"SelPor", 10},
                  {"SelSts", 0}});
        Insertar(bd, "TblSeleccion", {{"SelId", 2}, {"SelTip", 2}, {"SelCod", "I001"}, {"SelSts", -1}});
        Insertar(bd, "TblSeleccion", {{"SelId", 3}, {"SelTip", 3}, {"SelCod", "R001"}});
        Insertar(bd, "TblPrestacion",
                 {{"PreId", 1},
                  {"PreCod", "P001"},
                  {"PreNom", "Consulta"},
                  {"PreTip", 1},
                  {"PreOtr", "a"},
                  {"PreSts", 0}});
        Insertar(bd, "TblPrestacion", {{"PreId", 2}, {"PreCod", "P002"}, {"PreSts", -1}});
        Insertar(bd, "TblProgramas", {{"PrgId", 0}, {"PrgNom", "Ninguno"}, {"PreTip", 0}});
        Insertar(bd, "TblProgramas",
                 {{"PrgId", 1},
                  {"PrgNom", "Programa X"},
                  {"PrgSgs", "PX"},
                  {"PreTip", 2},
                  {"PrgCod", "PX1"},
                  {"PrgFch", QDate(2009, 5, 1)}});
        // PunTip and PunInf vary across the four points because the upgrade turns them into texts.
        // PunTip 1 gives "FIM" and 5 gives "SEDES", while 0 and 6 give null; PunInf 0 gives
        // "Archivo de Consolidación", and 1 or a blank gives "Registro Manual".
        Insertar(bd, "TblPuntos",
                 {{"PunId", 0},
                  {"PunTip", 0},
                  {"PunCod", "INS-01"},
                  {"PunNom", "Almacen"},
                  {"NivCod", 1},
                  {"PunCon", "x"},
                  {"PunSts", -1},
                  {"PunInf", 1}});
        Insertar(bd, "TblPuntos",
                 {{"PunId", 1}, {"PunTip", 1}, {"PunCod", "E01"}, {"PunNom", "Centro A"}, {"PunInf", 0}});
        Insertar(bd, "TblPuntos", {{"PunId", 2}, {"PunTip", 6}, {"PunCod", "E02"}, {"PunNom", "Centro B"}});
        Insertar(bd, "TblPuntos", {{"PunId", 3}, {"PunTip", 5}, {"PunCod", "D01"}, {"PunNom", "Sedes"}, {"PunInf", 1}});
        // The expiry dates fall in the middle of a month so that the move to its last day can be
        // seen. Lots 1 and 2 carry the same LotSts, so a difference in their final state can come
        // only from their movements.
        Insertar(bd, "TblLotes",
                 {{"LotId", 1},
                  {"LotNro", "L1"},
                  {"LotVto", QDate(2024, 2, 15)},
                  {"LotCos", "2.50"},
                  {"LotSts", 0},
                  {"LotGen", 1},
                  {"LotNac", 0}});
        Insertar(bd, "TblLotes",
                 {{"LotId", 2}, {"LotNro", "L2"}, {"LotVto", QDate(2023, 6, 10)}, {"LotCos", "3"}, {"LotSts", 0}});
        Insertar(bd, "TblLotes",
                 {{"LotId", 3}, {"LotNro", "L3"}, {"LotVto", QDate(2025, 4, 10)}, {"LotCos", "1"}, {"LotSts", -1}});
        // The movements set the balances the lot test relies on: this one brings 10 into lot 1,
        // the next brings 5 into lot 2, and the third takes those 5 out again, 5 - 5 = 0. Lot 3
        // has none.
        Insertar(bd, "TblMovimiento",
                 {{"MovId", 1},
                  {"MvsId", 10},
                  {"SelId", 1},
                  {"FinId", 1},
                  {"PrgId", 0},
                  {"EntId", 1},
                  {"PosId", 0},
                  {"SalId", 0},
                  {"NegId", 0},
                  {"MovEnt", 10},
                  {"MovPos", 0},
                  {"MovSal", 0},
                  {"MovNeg", 0},
                  {"LotId", 1},
                  {"MovFch", QDate(2010, 3, 1)}});
        Insertar(bd, "TblMovimiento",
                 {{"MovId", 2},
                  {"MvsId", 10},
                  {"SelId", 1},
                  {"FinId", 1},
                  {"PrgId", 0},
                  {"EntId", 2},
                  {"PosId", 0},
                  {"SalId", 0},
                  {"NegId", 0},
                  {"MovEnt", 5},
                  {"MovPos", 0},
                  {"MovSal", 0},
                  {"MovNeg", 0},
                  {"LotId", 2},
                  {"MovFch", QDate(2010, 3, 2)}});
        Insertar(bd, "TblMovimiento",
                 {{"MovId", 3},
                  {"MvsId", 30},
                  {"SelId", 1},
                  {"FinId", 1},
                  {"PrgId", 0},
                  {"EntId", 0},
                  {"PosId", 0},
                  {"SalId", 1},
                  {"NegId", 0},
                  {"MovEnt", 0},
                  {"MovPos", 0},
                  {"MovSal", 5},
                  {"MovNeg", 0},
                  {"LotId", 2},
                  {"MovFch", QDate(2010, 3, 3)}});
        Insertar(bd, "TblProveedores", {{"ProId", 0}, {"ProNom", "Sin Proveedor"}});
        Insertar(bd, "TblProveedores", {{"ProId", 1}, {"ProNom", "FARMA"}, {"ProEma", "ventas@farma.bo"}});
        Insertar(bd, "TblReceptores", {{"RecId", 1}, {"RecNom", "POSTA"}, {"RecEma", "posta@salud.bo"}});
        // PgsInt and PgsAno end up joined in one text, "enero - diciembre, 2012", and the "10/100"
        // of PgsPro moves to PgsCla.
        Insertar(bd, "TblProgramaciones",
                 {{"PgsId", 1},
                  {"PgsPro", "10/100"},
                  {"PgsFch", QDate(2010, 1, 5)},
                  {"UsuId", 1},
                  {"PgsFin", 1},
                  {"PgsAno", 2012},
                  {"PgsInt", "enero - diciembre"}});
        Insertar(bd, "TblProgramacion", {{"PgsId", 1}, {"SelId", 1}, {"PgmCos", "1.50"}, {"ObsId", 3}});
        Insertar(bd, "TblIMMs",
                 {{"IMMId", 1},
                  {"PunId", 1},
                  {"IMMNro", 3},
                  {"IMMMes", "MARZO"},
                  {"IMMGes", 2010},
                  {"IMMTip", 1},
                  {"IMMFch", QDate(2010, 4, 2)},
                  {"UsuId", 1}});
        Insertar(bd, "TblIMMCs",
                 {{"IMMCId", 1},
                  {"IMMCNro", 3},
                  {"IMMCMes", "MARZO"},
                  {"GesId", 1},
                  {"UsuId", 1},
                  {"IMMCFch", QDate(2010, 4, 5)}});
        Insertar(bd, "TblCPTs",
                 {{"CPTId", 1},
                  {"PunId", 1},
                  {"CPTNro", 1},
                  {"CPTGes", 2010},
                  {"CPTFch", QDate(2010, 4, 2)},
                  {"UsuId", 1}});
        Insertar(bd, "TblRelPreMed", {{"PreCod", "P001"}, {"MedCod", "M001"}, {"RelCan", 2}, {"RelPor", "50"}});
        Insertar(bd, "TblMedicamentos", {{"MedCod", "M001"}, {"MedNom", "PARACETAMOL"}});
        // The three headers try FOPOTip with 2, 1 and left out. The 2 becomes "Archivo de
        // Consolidación"; the other two become "Registro Manual".
        Insertar(bd, "TblFOPOs",
                 {{"FOPOId", 1},
                  {"PunId", 1},
                  {"FOPONro", 3},
                  {"FOPOMes", "MARZO"},
                  {"FOPOGes", 2010},
                  {"FOPOReg", 1},
                  {"FOPORep", 1},
                  {"FOPOCon", 0},
                  {"FOPOTip", 2}});
        Insertar(bd, "TblFOPOs",
                 {{"FOPOId", 2},
                  {"PunId", 2},
                  {"FOPONro", 3},
                  {"FOPOMes", "MARZO"},
                  {"FOPOGes", 2010},
                  {"FOPOTip", 1}});
        Insertar(bd, "TblFOPOs",
                 {{"FOPOId", 3}, {"PunId", 3}, {"FOPONro", 4}, {"FOPOMes", "ABRIL"}, {"FOPOGes", 2010}});
        Insertar(bd, "TblFOPO",
                 {{"FOPOId", 1}, {"PreId", 1}, {"FOPONro", 5}, {"FOPOCos", "2.00"}, {"FOPOSum", "10.00"}});
        // Has no FOPOCos, unlike the detail before it, to show what a blank cost turns into in the
        // new table.
        Insertar(bd, "TblFOPO", {{"FOPOId", 1}, {"PreId", 2}, {"FOPONro", 3}, {"FOPOSum", "6.00"}});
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
        Insertar(bd, "TblSedes", {{"SedId", 4}, {"SedNom", "COCHABAMBA"}});
        // TblRETO and TblSedes get a row so that their removal is tried on tables that hold data.
        Insertar(bd, "TblRETO", {{"Id", 1}, {"Dato", "viejo"}});
    }

    // Gives the values of the first row as text, with a null shown as "<nulo>". A query that
    // matches several rows therefore needs a WHERE or an ORDER BY to settle which one is compared.
    QStringList Fila(std::string_view sql) { return LeerFila(Bd(), sql); }
};

TEST(ApellidosVersion10, SeDividenEnElPrimerBlanco)
{
    struct Caso {
        QString apellido, primero, segundo;
    };
    // The part after the first blank stays whole, so "QUISPE DE LA CRUZ" gives "QUISPE" and "DE LA
    // CRUZ". A missing second part becomes "0", also after a trailing blank as in "ROJAS ". A
    // missing first part stays empty: " MAMANI" gives "" and "MAMANI".
    for (const Caso& c : std::vector<Caso>{{"PEREZ LOPEZ", "PEREZ", "LOPEZ"},
                                           {"ROJAS", "ROJAS", "0"},
                                           {"ROJAS ", "ROJAS", "0"},
                                           {" MAMANI", "", "MAMANI"},
                                           {"QUISPE DE LA CRUZ", "QUISPE", "DE LA CRUZ"},
                                           {"", "", "0"}}) {
        const Apellidos partes = DividirApellidos(c.apellido);
        EXPECT_EQ(partes.primero, c.primero) << c.apellido.toStdString();
        EXPECT_EQ(partes.segundo, c.segundo) << c.apellido.toStdString();
    }
}

TEST(SedesVersion10, SeTraducenAlDepartamento)
{
    // The numbers 1 to 9 map one to one onto 1 to 9 in another order, and only 2 and 3 keep their
    // value. Anything outside that range, and a null, gives "0". The last case shows that the text
    // "4" is read as the number 4.
    const std::vector<std::pair<QVariant, QString>> casos = {{1, "7"},          {2, "2"},  {3, "3"},  {4, "1"},
                                                             {5, "6"},          {6, "8"},  {7, "4"},  {8, "9"},
                                                             {9, "5"},          {0, "0"},  {10, "0"}, {-1, "0"},
                                                             {QVariant(), "0"}, {"4", "1"}};
    for (const auto& [sede, departamento] : casos)
        EXPECT_EQ(DepartamentoDeSede(sede), departamento) << sede.toString().toStdString();
}

TEST_F(Version10Prueba, QuedaConElEsquemaDeUnaBaseNuevaYLaVersion12)
{
    Llenar();
    // An ASSERT, because after a failed upgrade the comparisons below would add nothing but noise.
    ASSERT_TRUE(ActualizarVersion10());

    // The reference is a database created from scratch in a second file, so a change to the new
    // schema that is not carried into the upgrade makes this test fail.
    CrearBaseDatos(Ruta("nueva.mdb"));
    auto nueva = BaseDatos::Abrir(Ruta("nueva.mdb"), Configuracion::ClaveBaseDatos());
    EXPECT_EQ(EsquemaGuardado(Bd()), EsquemaGuardado(*nueva));
    // Equal schemas alone would not show a table missing from both, so the number of tables is
    // checked too. It must be updated when a table is added or removed.
    EXPECT_EQ(EsquemaGuardado(Bd()).filter(QRegularExpression("^table")).size(),
              103);  // con la tabla propia de cuentas

    EXPECT_EQ(Valor("SELECT AdmVer FROM TblAdministrativos").toInt(), 12);
    EXPECT_EQ(VersionBaseDatos, 12);
    // La versión del programa que la base tenía al ingresar queda guardada.
    EXPECT_EQ(Valor("SELECT AdmVSi FROM TblAdministrativos").toString(), "10.2.1");
    EXPECT_EQ(VersionSistema, "10.2.1");
    // A successful upgrade shows no message. It opens one progress window and has to close it
    // again.
    EXPECT_TRUE(servicios.Mensajes().empty());
    EXPECT_FALSE(servicios.ProgresoAbierto());
    ASSERT_EQ(servicios.Progresos().size(), 1u);
    EXPECT_EQ(servicios.Progresos()[0].first, "Actualizando...");
}

TEST_F(Version10Prueba, UnaBaseSinFilasTambienSeActualiza)
{
    // Llenar is not called, so the rows counted below come from the upgrade itself and not from
    // converted data. TblRAAs, filled from old rows, stays empty.
    ASSERT_TRUE(ActualizarVersion10());
    EXPECT_EQ(Valor("SELECT count(*) FROM TblRAAs").toInt(), 0);
    EXPECT_EQ(Valor("SELECT count(*) FROM TblNiveles").toInt(), 1);
    EXPECT_EQ(Valor("SELECT count(*) FROM TblProfesiones").toInt(), 1);
    EXPECT_EQ(Valor("SELECT count(*) FROM TblActualizaciones").toInt(), 6);
}

TEST_F(Version10Prueba, LasPersonasDividenSusApellidosYTomanElDepartamentoDeSuSede)
{
    Llenar();
    ASSERT_TRUE(ActualizarVersion10());

    // The surname "PEREZ LOPEZ" is split in two and SedId 4 gives department 1. CarId keeps its 2,
    // but the old ResIde 123 is not carried over and ends as "0".
    EXPECT_EQ(Fila("SELECT ResApe, ResApm, ResIde, DepCod, PrfId, CarId, ResCel, ResCor FROM TblResponsables"),
              QStringList({"PEREZ", "LOPEZ", "0", "1", "0", "2", "0", "0"}));
    EXPECT_EQ(Fila("SELECT DsrApe, DsrApm, DsrIde, DepCod, DsrSts, DsrAct FROM TblDispensadores WHERE DsrId = 1"),
              QStringList({"ROJAS", "0", "0", "7", "0", "1"}));
    // " MAMANI" starts with a blank, so the first surname is empty and the second takes the whole
    // name. SedId 9 gives department 5.
    EXPECT_EQ(Fila("SELECT DsrApe, DsrApm, DepCod FROM TblDispensadores WHERE DsrId = 2"),
              QStringList({"", "MAMANI", "5"}));
    // Sin sede, el departamento 0; una clave negativa no se convierte.
    EXPECT_EQ(Fila("SELECT DsrApm, DepCod FROM TblDispensadores WHERE DsrId = 0"), QStringList({"0", "0"}));
    // The surname "A B" would split if the row were converted; it stays whole, and the new columns
    // stay null.
    EXPECT_EQ(Fila("SELECT DsrApe, DsrApm, DepCod, DsrAct FROM TblDispensadores WHERE DsrId = -1"),
              QStringList({"A B", "<nulo>", "<nulo>", "<nulo>"}));
    EXPECT_EQ(Fila("SELECT RepApe, RepApm, RepIde, RepCel, DepCod, RepCor, RepSts, RepAct FROM TblRepresentantes"),
              QStringList({"QUISPE", "DE LA CRUZ", "0", "0", "3", "0", "0", "1"}));
    // Llenar sets only SedId and AdmNiv in this row, so the remaining values are the ones the
    // upgrade puts there or leaves as they were.
    EXPECT_EQ(Fila("SELECT DepCod, AdmNiv, AdmCla, AdmCpu, AdmRam, AdmWin, AdmCt1, AdmCt5, AdmUlt, AdmHra "
                   "FROM TblAdministrativos"),
              QStringList({"1", "3", "0", "0", "0", "0", "1", "1", "2026-12-13", "10:30:00"}));
}

TEST_F(Version10Prueba, ElNivelDeConsolidacionSubeDesdeElDos)
{
    for (const auto& [antes, despues] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 3}, {5, 6}}) {
        // An upgraded file cannot serve as the old database of the next case, so each pass builds
        // a new one. The connection is closed first because the file under it is about to be
        // removed.
        CerrarBaseDatos();
        QFile::remove(Ruta("bdQuma.mdb"));
        CrearBaseVersion10(Ruta("bdQuma.mdb"));
        AbrirBaseDatos();
        EscribirBase(Bd(), "UPDATE TblAdministrativos SET AdmNiv = ?", {antes});
        ASSERT_TRUE(ActualizarVersion10());
        // Levels 0 and 1 stay, and from 2 on the level goes up by one: 2 gives 3 and 5 gives 6.
        // The old level is printed to tell which pass failed.
        EXPECT_EQ(Valor("SELECT AdmNiv FROM TblAdministrativos").toInt(), despues) << antes;
    }
}

TEST_F(Version10Prueba, LaGestionConservaLaCuentaDeReactivosEsenciales)
{
    Llenar();
    ASSERT_TRUE(ActualizarVersion10());
    // The counts can be traced by value to the old columns: 10 from GesMEs, 2 from GesMNo, 3 from
    // GesIEs, 1 from GesINo, 7 from GesREs, 4 from GesRNo and 5 from GesPrs. GesAct is 1 because
    // GesSts was 0.
    EXPECT_EQ(Fila("SELECT GesMee, GesMen, GesIne, GesInn, GesRee, GesRen, GesPre, GesDia, GesRes, GesAte, GesAct "
                   "FROM TblGestion WHERE GesId = 1"),
              QStringList({"10", "2", "3", "1", "7", "4", "5", "0", "0", "0", "1"}));
    // Estado viejo verdadero o vacío: gestión cerrada.
    EXPECT_EQ(Fila("SELECT GesRee, GesAct, GesDir FROM TblGestion WHERE GesId = 2"),
              QStringList({"3", "0", "bdQuma_2009.mdb"}));
    EXPECT_EQ(Fila("SELECT GesRee, GesAct FROM TblGestion WHERE GesId = 3"), QStringList({"1", "0"}));
}

TEST_F(Version10Prueba, LosRegistrosTomanSusMarcasNuevas)
{
    Llenar();
    ASSERT_TRUE(ActualizarVersion10());
    // The old mark and the new one run in opposite directions: SelSts 0 means SelAct 1, and -1
    // means 0. The cost keeps its text "1.50" with the final zero.
    EXPECT_EQ(Fila("SELECT SelAct, SelSal, SelDis, SelCla, SelCos FROM TblSeleccion WHERE SelId = 1"),
              QStringList({"1", "0", "0", "0", "1.50"}));
    EXPECT_EQ(Valor("SELECT SelAct FROM TblSeleccion WHERE SelId = 2").toInt(), 0);
    EXPECT_EQ(Valor("SELECT SelAct FROM TblSeleccion WHERE SelId = 3").toInt(), 0);
    EXPECT_EQ(Fila("SELECT FinId, PrgId, PreCla, PreAct FROM TblPrestacion WHERE PreId = 1"),
              QStringList({"1", "0", "0", "1"}));
    EXPECT_EQ(Valor("SELECT PreAct FROM TblPrestacion WHERE PreId = 2").toInt(), 0);
    // Two programs match, but Fila returns the first, which is the one with key 0. It ends
    // inactive, while program 1 on the next line ends active.
    EXPECT_EQ(Fila("SELECT PrgTip, PrgAct FROM TblProgramas ORDER BY PrgId"), QStringList({"0", "0"}));
    EXPECT_EQ(Fila("SELECT PrgTip, PrgAct, PrgSgs FROM TblProgramas WHERE PrgId = 1"), QStringList({"1", "1", "PX"}));
    // PunNiv holds a text, "PRIMER NIVEL", where the old row had NivCod 1. The old PunSts of -1
    // ends as PunSts 0 and PunAct 0.
    EXPECT_EQ(Fila("SELECT PunCla, PunNiv, PunTno, PunEnv, PunSts, PunAct FROM TblPuntos WHERE PunId = 0"),
              QStringList({"0", "PRIMER NIVEL", "<nulo>", "Registro Manual", "0", "0"}));
    EXPECT_EQ(Fila("SELECT PunTno, PunEnv, PunAct FROM TblPuntos WHERE PunId = 1"),
              QStringList({"FIM", "Archivo de Consolidación", "1"}));
    EXPECT_EQ(Fila("SELECT PunTno, PunEnv FROM TblPuntos WHERE PunId = 2"), QStringList({"<nulo>", "Registro Manual"}));
    EXPECT_EQ(Valor("SELECT PunTno FROM TblPuntos WHERE PunId = 3").toString(), "SEDES");
    // The mail address changes column: ProEma passes to ProCor here, and RecEma to RecCor in the
    // next check.
    EXPECT_EQ(Fila("SELECT ProTip, ProCor, ProSts, ProAct FROM TblProveedores WHERE ProId = 1"),
              QStringList({"1", "ventas@farma.bo", "0", "1"}));
    EXPECT_EQ(Fila("SELECT RecCor, RecSts, RecAct FROM TblReceptores"), QStringList({"posta@salud.bo", "0", "1"}));
    // The old UsuBus held the letter "S" and now reads "1".
    EXPECT_EQ(Fila("SELECT UsuBus, UsuVe1, UsuVe6, UsuVto, UsuDis, UsuSdo, UsuCos, UsuAct FROM TblUsuarios "
                   "WHERE UsuId = 1"),
              QStringList({"1", "0", "0", "1", "1", "1", "1", "1"}));
    // This 0 is the key of the "Sin Nivel" row that the upgrade adds to TblNiveles.
    EXPECT_EQ(Valor("SELECT NivCod FROM TblMedicamentos").toInt(), 0);
}

TEST_F(Version10Prueba, LosLotesVencenAFinDeMesYSuEstadoSaleDelSaldo)
{
    Llenar();
    ASSERT_TRUE(ActualizarVersion10());
    // Lote 1 con saldo 10; lote 2 con saldo 0; lote 3 sin movimientos conserva su marca vieja.
    EXPECT_EQ(Fila("SELECT LotVto, LotAct, LotGen FROM TblLotes WHERE LotId = 1"),
              QStringList({"2024-02-29", "1", "1"}));
    // Its old LotSts was 0, the same as lot 1, yet it ends inactive: a balance of 0 outweighs the
    // old mark.
    EXPECT_EQ(Fila("SELECT LotVto, LotAct FROM TblLotes WHERE LotId = 2"), QStringList({"2023-06-30", "0"}));
    EXPECT_EQ(Fila("SELECT LotVto, LotAct FROM TblLotes WHERE LotId = 3"), QStringList({"2025-04-30", "0"}));
}

TEST_F(Version10Prueba, LasAtencionesAgrupadasPasanALasTablasRAA)
{
    Llenar();
    ASSERT_TRUE(ActualizarVersion10());
    // The columns keep their values under new names, FOPONro as RAANro and FOPOMes as RAAMes.
    // FOPOTip 2 becomes a text, and FinId 1 and PrgId 0 have no counterpart in the old row.
    EXPECT_EQ(Fila("SELECT RAAId, PunId, FinId, PrgId, RAANro, RAAMes, RAAGes, RAAReg, RAARep, RAACon, RAATip, RepId "
                   "FROM TblRAAs WHERE RAAId = 1"),
              QStringList({"1", "1", "1", "0", "3", "MARZO", "2010", "1", "1", "0", "Archivo de Consolidación", "1"}));
    EXPECT_EQ(Valor("SELECT RAATip FROM TblRAAs WHERE RAAId = 2").toString(), "Registro Manual");
    EXPECT_EQ(Valor("SELECT RAATip FROM TblRAAs WHERE RAAId = 3").toString(), "Registro Manual");
    // Un costo vacío de la tabla vieja llega como "0", el texto obligatorio sin valor.
    EXPECT_EQ(Fila("SELECT RAAId, PreId, RAANro, RAACos, RAASum FROM TblRAA ORDER BY PreId"),
              QStringList({"1", "1", "5", "2.00", "10.00"}));
    EXPECT_EQ(Fila("SELECT RAACos, RAASum FROM TblRAA WHERE PreId = 2"), QStringList({"0", "6.00"}));
    EXPECT_EQ(Fila("SELECT RAACId, FinId, PrgId, RAACNro, RAACMes, RAACReg, RAACRep, RAACCon, GesId FROM TblRAACs"),
              QStringList({"1", "1", "0", "3", "MARZO", "2", "1", "1", "1"}));
    EXPECT_EQ(Fila("SELECT RAACId, PreId, RAACNro, RAACCos, RAACSum FROM TblRAAC"),
              QStringList({"1", "1", "8", "2.00", "16.00"}));
    // Once their rows are copied, the old tables must be gone. The name is printed because the
    // check runs in a loop.
    for (const char* tabla : {"TblFOPO", "TblFOPOs", "TblFOPOC", "TblFOPOCs", "TblSedes", "TblRETO"})
        EXPECT_FALSE(Bd().ExisteTabla(tabla)) << tabla;
}

TEST_F(Version10Prueba, ProgramacionesInformesYRelacionesTomanSusValores)
{
    Llenar();
    ASSERT_TRUE(ActualizarVersion10());
    EXPECT_EQ(Fila("SELECT PgsTip, FinId, PrgId, PgsPer, PgsPun, PgsCla, PgsPro FROM TblProgramaciones"),
              QStringList({"1", "1", "0", "enero - diciembre, 2012", "0", "10/100", "0"}));
    // The old row had ObsId 3, which is not carried over as a number: the new column starts with
    // the text "0".
    EXPECT_EQ(Valor("SELECT PgmObs FROM TblProgramacion").toString(), "0");
    EXPECT_EQ(Fila("SELECT IMMTip, RepId FROM TblIMMs"), QStringList({"Registro Manual", "0"}));
    EXPECT_EQ(Fila("SELECT RepId FROM TblCPTs"), QStringList({"0"}));
    EXPECT_EQ(Fila("SELECT UsuId FROM TblIMMCs"), QStringList({"1"}));
    EXPECT_EQ(Fila("SELECT FinId, PrgId FROM TblRelPreMed"), QStringList({"1", "0"}));
    // These two columns stay null in TblPrestaciones, although TblRelPreMed gets 1 and 0 for its
    // new columns.
    EXPECT_EQ(Fila("SELECT PreCod, FinId, NivCod FROM TblPrestaciones"), QStringList({"P001", "<nulo>", "<nulo>"}));
}

TEST_F(Version10Prueba, LosCatalogosNuevosTraenSusFilasIniciales)
{
    ASSERT_TRUE(ActualizarVersion10());
    EXPECT_EQ(Fila("SELECT NivCod, NivNom, NivSgs FROM TblNiveles"), QStringList({"0", "Sin Nivel", "SN"}));
    EXPECT_EQ(Fila("SELECT PrfId, PrfNom FROM TblProfesiones"), QStringList({"0", "OTRO"}));
    QStringList actualizaciones;
    // Reads with Consulta because Fila returns a single row. Ordering by rowid compares the order
    // of insertion as well; the keys jump from 4 to 6, so they cannot be derived from the
    // position.
    Consulta consulta(Bd(), "SELECT ActId, ActNom, ActFch, ActAct FROM TblActualizaciones ORDER BY rowid");
    while (consulta.Siguiente())
        actualizaciones << QStringLiteral("%1 %2 %3 %4")
                               .arg(consulta.Texto(0), consulta.Texto(1), consulta.Texto(2), consulta.Texto(3));
    EXPECT_EQ(actualizaciones, QStringList({"1 Actualización de Medicamentos Esenciales 2009-04-01 2010-01-01",
                                            "2 Actualización de Insumos Esenciales 2009-04-01 2010-01-01",
                                            "3 Actualización de Reactivos Esenciales 2009-04-01 2010-01-01",
                                            "4 Actualización de Prestaciones 2009-10-01 2010-01-01",
                                            "6 Actualización de Parámetros 2009-04-01 2010-01-01",
                                            "7 Actualización de Redes de Salud 2000-01-01 2010-01-01"}));
}

TEST_F(Version10Prueba, LasContraseniasEnClaroQuedanComoResumen)
{
    Llenar();
    ASSERT_TRUE(ActualizarVersion10());
    const QString guardada = Valor("SELECT UsuPsw FROM TblUsuarios WHERE UsuId = 1").toString();
    // Checks that the stored text has the form of a digest, then that the old password still opens
    // it through VerificarClave. The second user shows that the conversion does not stop at the
    // first row.
    EXPECT_TRUE(EsResumenClave(guardada));
    EXPECT_EQ(VerificarClave("CLAVE1", guardada), ResultadoClave::Correcta);
    EXPECT_EQ(VerificarClave("OTRA2", Valor("SELECT UsuPsw FROM TblUsuarios WHERE UsuId = 2").toString()),
              ResultadoClave::Correcta);
}

TEST_F(Version10Prueba, LaEtapaDoceSigueEnOnceYOtraEtapaNoCambia)
{
    ASSERT_TRUE(ActualizarVersion10());
    // Without a stage 12 on record the upgrade adds no restriction: the single row of the old
    // database is still the only one.
    EXPECT_EQ(EtapaActual, 9);
    EXPECT_EQ(Valor("SELECT count(*) FROM TblRestriccion").toInt(), 1);

    CerrarBaseDatos();
    QFile::remove(Ruta("bdQuma.mdb"));
    CrearBaseVersion10(Ruta("bdQuma.mdb"));
    AbrirBaseDatos();
    // Uses RstId 2 because the old database already comes with one row. With code 12 as the latest
    // stage, the upgrade has to add row 3 with code 11.
    Insertar(Bd(), "TblRestriccion", {{"RstId", 2}, {"RstCod", 12}, {"RstFch", QDate(2010, 12, 31)}, {"UsuId", 1}});
    // La otra base es otro ingreso: la sesión lee su etapa antes de actualizarla.
    CargarEtapa();
    ASSERT_TRUE(ActualizarVersion10());
    EXPECT_EQ(EtapaActual, 11);
    // The descending order puts the newest row first, which is the one Fila returns.
    EXPECT_EQ(Fila("SELECT RstId, RstCod, RstFch FROM TblRestriccion ORDER BY RstId DESC"),
              QStringList({"3", "11", "2026-12-13"}));
}

TEST_F(Version10Prueba, UnFalloEnMedioDejaLaBaseComoEstaba)
{
    Llenar();
    // Una columna que la actualización agrega y ya está: falla a mitad de camino.
    EscribirGuionBase(Bd(), "ALTER TABLE TblProveedores ADD COLUMN ProCor TEXT");
    CerrarBaseDatos();
    // The bytes are read with the connection closed, so that what SQLite had pending is already in
    // the file. They are taken after the extra column is added, which makes them the state just
    // before the upgrade.
    const QByteArray antes = LeerArchivo(Ruta("bdQuma.mdb"));
    AbrirBaseDatos();
    const QStringList contenidoAntes = ContenidoBase(Bd());

    EXPECT_FALSE(ActualizarVersion10());

    // Compares the contents through the connection that went through the failure, so leftovers of
    // an unfinished transaction would show. The session version must stay at 10 as well, in step
    // with the file.
    EXPECT_EQ(ContenidoBase(Bd()), contenidoAntes);
    EXPECT_EQ(VersionBaseDatos, 10);
    EXPECT_FALSE(servicios.ProgresoAbierto());
    // An ASSERT, because the lines below index the first message and there has to be one.
    ASSERT_EQ(servicios.Mensajes().size(), 1u);
    EXPECT_EQ(servicios.Mensajes()[0].icono, IconoMensaje::Critico);
    // Only the beginning and the end of the text are compared. What lies between them is left
    // free, so the test does not depend on the wording of the underlying error.
    EXPECT_TRUE(servicios.Mensajes()[0].texto.startsWith(
        "No se pudo actualizar la Base de Datos de la versión 10 a la versión 12.\n"));
    EXPECT_TRUE(servicios.Mensajes()[0].texto.endsWith("La Base de Datos no se modificó: sigue en la versión 10."));
    CerrarBaseDatos();
    // The stronger check comes last, after closing: the file must match byte for byte, not just
    // hold equal rows.
    EXPECT_EQ(LeerArchivo(Ruta("bdQuma.mdb")), antes);
}

}  // namespace
