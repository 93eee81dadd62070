/*
 * Checks which points a selection window lists, how a search narrows that list, and how a chosen
 * row is read back. The database tests go through Listados, which runs the statement built by
 * SentenciaListaPuntos on the open connection and returns its PunId values, so both membership and
 * order are compared. The fixture prepares and fills the base before each of those tests and
 * closes it afterwards. The last two tests open no database: they check column widths, titles and
 * the reading of a row from plain values.
 */
#include "points/PuntosInformacion.h"

#include "FrmOtrLisPunDatos.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "support/EntornoPrueba.h"

namespace {

class PuntosInformacionPrueba : public PruebaQuma {
protected:
    // The order matters: the base has to exist before it is opened, and ConexionActual is used to
    // fill the points only once it is open.
    PuntosInformacionPrueba()
    {
        CrearBasePrincipal();
        AbrirBaseDatos();
        LlenarRegistroPuntos(ConexionActual());
    }
    ~PuntosInformacionPrueba() override { CerrarBaseDatos(); }

    // Los PunId que la lista muestra, en su orden.
    static QStringList Listados(const QString& codigo, const BusquedaPuntos& busqueda = {})
    {
        // The searched texts travel in valores, apart from the SQL, and are bound when the query
        // is built. With the default busqueda only the window's own filter applies.
        const SentenciaLista sentencia = SentenciaListaPuntos(codigo, busqueda);
        Consulta consulta(ConexionActual(), sentencia.sql.toStdString(), sentencia.valores);
        // Column 0 of the statement must stay PunId, since each expected list in these tests is
        // written with those ids.
        QStringList ids;
        while (consulta.Siguiente()) ids << consulta.Texto(0);
        return ids;
    }

    static BusquedaPuntos PorCodigo(const QString& codigo) { return {true, kBuscarCodigo, codigo, {}}; }
    // The three texts keep the order name, type, sending mode; swapping them would search the
    // wrong fields without any compile error, as all are strings.
    static BusquedaPuntos PorPunto(const QString& nombre, const QString& tipo, const QString& envio)
    {
        return {true, kBuscarPunto, {}, {nombre, tipo, envio}};
    }
};

struct CasoVentanaPuntos {
    const char* codigo;
    QStringList listados;
};

}  // namespace

TEST_F(PuntosInformacionPrueba, CadaVentanaVeSoloLosPuntosQuePuedeUsar)
{
    // El registro de FrmOtrLisPunDatos.h: el 3 y el 4 inactivos, el 2 envía archivo.
    const QStringList activos = {"2", "5", "6", "1", "8", "7"};
    const QStringList manuales = {"5", "6", "1", "8", "7"};
    const QStringList todos = {"2", "3", "5", "6", "1", "8", "4", "7"};
    const CasoVentanaPuntos casos[] = {
        {"DisDis", activos},
        {"QumPunCpt", activos},
        {"QumPunImp", {"2"}},
        {"QumPunRegImm", manuales},
        {"QumPunRegRaa", manuales},
        {"AdmModImm", manuales},
        {"AdmModRaa", manuales},
        {"AdmModPun", todos},
        {"AlmEnt", todos},  // cualquier otro código
        {"disdis", todos},  // el código se compara tal cual
        {"", todos},
    };
    // EXPECT rather than ASSERT lets the remaining codes run after a mismatch, and the code is
    // printed to tell which one failed.
    for (const CasoVentanaPuntos& caso : casos) EXPECT_EQ(Listados(caso.codigo), caso.listados) << caso.codigo;
}

TEST_F(PuntosInformacionPrueba, LaBusquedaSeSumaAlFiltroDeLaVentana)
{
    struct Caso {
        const char* codigo;
        BusquedaPuntos busqueda;
        QStringList listados;
    };
    const Caso casos[] = {
        {.codigo = "DisDis", .busqueda = PorCodigo("12"), .listados = {"2"}},  // el 120 es inactivo
        {.codigo = "AdmModPun", .busqueda = PorCodigo("12"), .listados = {"2", "3"}},
        {.codigo = "QumPunRegImm", .busqueda = PorCodigo("12"), .listados = {}},  // el 12 envía archivo
        {.codigo = "DisDis", .busqueda = PorCodigo(""), .listados = {"2", "5", "6", "1", "8", "7"}},
        // Las tres cajas juntas, cada una el comienzo de su campo; una vacía, cualquiera.
        {.codigo = "DisDis", .busqueda = PorPunto("", "centro", ""), .listados = {"2", "5", "6"}},
        {.codigo = "DisDis", .busqueda = PorPunto("", "CENTRO", "REG"), .listados = {"5", "6"}},
        {.codigo = "AdmModPun", .busqueda = PorPunto("b", "", ""), .listados = {"3"}},
        {.codigo = "DisDis", .busqueda = PorPunto("ñ", "", ""), .listados = {"5"}},
        // El nombre no incluye la clase que se muestra delante.
        {.codigo = "DisDis", .busqueda = PorPunto("H", "", ""), .listados = {}},
        {.codigo = "DisDis", .busqueda = PorPunto("NORTE", "HOSP", "Registro"), .listados = {"1"}},
        // Comodines y comillas pegados son texto literal.
        {.codigo = "DisDis", .busqueda = PorPunto("SAN_", "", ""), .listados = {"6"}},
        {.codigo = "DisDis", .busqueda = PorPunto("%", "", ""), .listados = {}},
        {.codigo = "DisDis", .busqueda = PorPunto("O'H", "", ""), .listados = {"8"}},
        {.codigo = "DisDis", .busqueda = PorCodigo("'; DROP TABLE TblPuntos; --"), .listados = {}},
        {.codigo = "DisDis", .busqueda = PorCodigo("\"21"), .listados = {}},
        // Una columna del buscador que no es de la lista no agrega nada.
        {.codigo = "DisDis", .busqueda = {true, "Otra", "12", {}}, .listados = {"2", "5", "6", "1", "8", "7"}},
    };
    for (const Caso& caso : casos) {
        // The trace names the window, the searched code and the first of the three boxes, because
        // several cases share the code DisDis.
        SCOPED_TRACE(std::string(caso.codigo) + " " + caso.busqueda.codigo.toStdString() + " " +
                     caso.busqueda.punto[0].toStdString());
        EXPECT_EQ(Listados(caso.codigo, caso.busqueda), caso.listados);
    }
    // The nine rows are still there, so the text with DROP TABLE was handled as a value to compare
    // and not run as SQL.
    EXPECT_EQ(ConexionActual().Valor("SELECT count(*) FROM TblPuntos").toInt(), 9);
}

TEST_F(PuntosInformacionPrueba, ConSesentaPuntosSeVenLosPrimerosCincuentaPorClaseYNombre)
{
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    bd.Ejecutar("DELETE FROM TblPuntos WHERE PunId > 0");
    // Insertados al revés del orden de la lista; dos puntos empatan en clase y nombre.
    for (int i = 59; i >= 0; --i)
        bd.Ejecutar(
            "INSERT INTO TblPuntos (PunId, PunCod, PunCla, PunNom, PunTno, PunEnv, PunAct) "
            "VALUES (?, ?, 'C.S.', ?, 'CENTRO', 'Registro Manual', 1)",
            {100 - i, QStringLiteral("C%1").arg(i), QStringLiteral("N%1").arg(i, 2, 10, QLatin1Char('0'))});
    // After this, ids 51 and 50 both carry N49. N00 to N48 take 49 places, which leaves one place
    // for the two of them.
    bd.Ejecutar("UPDATE TblPuntos SET PunNom = 'N49' WHERE PunNom = 'N50'");
    transaccion.Confirmar();

    const QStringList lista = Listados("DisDis");
    ASSERT_EQ(lista.size(), kMaximoPuntosLista);
    EXPECT_EQ(lista.first(), "100");  // N00
    // N49 lo tienen el 51 y el 50: entra el de clave menor y nunca pasan de cincuenta.
    EXPECT_EQ(lista.last(), "50");
    EXPECT_FALSE(lista.contains("51"));
    EXPECT_EQ(Listados("DisDis", PorPunto("N5", "", "")).size(), 9);  // N51 a N59
    // All sixty codes begin with C, so the limit also applies to a search and not just to the
    // plain list.
    EXPECT_EQ(Listados("AdmModPun", PorCodigo("C")).size(), kMaximoPuntosLista);
}

TEST(PuntosInformacion, FormaDeLaGrillaPorVentana)
{
    const QList<int> comun = AnchosListaPuntos("DisDis");
    const QList<int> modificacion = AnchosListaPuntos("AdmModPun");
    EXPECT_EQ(comun, QList<int>({0, 1000, 6200, 2000, 1500, 2000, 550, 550, 0}));
    // The last column takes its 320 from the name column, 6200 - 320 = 5880, so both grids add up
    // to 13800.
    EXPECT_EQ(modificacion, QList<int>({0, 1000, 5880, 2000, 1500, 2000, 550, 550, 320}));
    EXPECT_EQ(std::accumulate(comun.begin(), comun.end(), 0), 13800);
    EXPECT_EQ(std::accumulate(modificacion.begin(), modificacion.end(), 0), 13800);
    EXPECT_TRUE(ListaConActivos("AdmModPun"));
    EXPECT_FALSE(ListaConActivos("admmodpun"));
    EXPECT_EQ(TitulosListaPuntos().size(), kColumnasListaPuntos);
}

TEST(PuntosInformacion, ElPuntoElegidoSeLeeDeLaFila)
{
    // The cells follow the order of the list's columns: id, code, name, type, level, sending mode,
    // maximum, minimum and active. Maximum and minimum stay as text, so "2.5" is returned just as
    // it was shown.
    const PuntoElegido punto =
        LeerPuntoElegido({"1", "7", "H NORTE", "HOSPITAL", "SEGUNDO NIVEL", "Registro Manual", "4", "2.5", "1"});
    EXPECT_EQ(punto.id, 1);
    EXPECT_EQ(punto.Texto(), "H NORTE (7)");
    EXPECT_EQ(punto.tipo, "HOSPITAL");
    EXPECT_EQ(punto.nivel, "SEGUNDO NIVEL");
    EXPECT_EQ(punto.maximo, "4");
    EXPECT_EQ(punto.minimo, "2.5");
}
