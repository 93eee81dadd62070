/*
 * Checks the lot selector against a few lots that differ in the one thing that admits or excludes
 * them. A lot is listed when it is active, its supply is active and the movement table has a row
 * for it, and it appears once however many rows it has. The fixture loads the data and Abrir
 * builds the form, so a test that needs other dates or more lots writes them before calling it.
 * Searches go through one box or three, depending on the chosen column, and the chosen lot reaches
 * a registered receiver by its id.
 */
#include "admin/widgets/FrmOtrLisLot.h"

#include "database/Filas.h"
#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/ReceptorLote.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "support/PruebaSelector.h"
#include "support/UsuarioSimulado.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace {

// Keeps the ids it is given, so a test can compare both which lot was delivered and how many
// times.
class LoteAnotado : public ReceptorLote {
public:
    void CargarLote(int id) override { lotes << id; }
    QList<int> lotes;
};

}  // namespace

// Tres suministros (el 2 quitado de la selección, el 3 no esencial) y sus lotes: el 1 con
// varias filas del libro, el 2 inactivo, el 3 de un suministro quitado y el 4 sin filas.
class ListaLotesPrueba : public PruebaSelector {
protected:
    ListaLotesPrueba()
    {
        CrearBasePrincipal();
        AbrirBaseDatos();
        UsuarioActual = 0;
        BusquedaUsuario = 0;
        // Lot 1 has three movements to show it is not repeated. Lots 5 and 6 are listed too, and
        // their ids run against their expiry dates, so the order shown cannot come from the id.
        EscribirGuionBase(
            ConexionActual(),
            "INSERT INTO TblSeleccion (SelId, SelCod, SelNom, SelFof, SelCon, SelTip, SelAct) VALUES "
            "(1, 'M01', 'AMOXICILINA', 'CAPSULA', '500 MG', 1, 1), (2, 'M02', 'BENZATINA', 'AMPOLLA', '1 MUI', 1, 0), "
            "(3, 'I01', 'JERINGA', 'UNIDAD', '5 ML', 5, 1);"
            "INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotGen, LotNac, LotAct) VALUES "
            "(1, 'A-1', '2026-01-31', '1', 0, 0, 1), (2, 'A-2', '2026-01-31', '1', 0, 0, 0), "
            "(3, 'B-1', '2026-01-31', '1', 0, 0, 1), (4, 'A-4', '2026-01-31', '1', 0, 0, 1), "
            "(5, 'X-5', '2031-10-31', '1', 0, 0, 1), (6, 'X-6', '2030-05-31', '1', 0, 0, 1);"
            "INSERT INTO TblMovimiento (MovId, SelId, LotId, MovEnt) VALUES (1, 1, 1, 5), (2, 1, 1, 5), (3, 1, 1, 5), "
            "(4, 1, 2, 5), (5, 2, 3, 5), (6, 3, 5, 5), (7, 1, 6, 5);");
    }
    ~ListaLotesPrueba() override { DescargarVentanas<FrmOtrLisLot>(); }

    static FrmOtrLisLot* Abrir()
    {
        VentanaActual = "AdmModLot";
        auto* selector = new FrmOtrLisLot;
        selector->show();
        QApplication::setActiveWindow(selector);
        QApplication::processEvents();
        return selector;
    }
    // Chooses the search column by its visible text. It hides the helper of the same name in the
    // base class, which is why the tests write PruebaSelector::Columna to read a grid column.
    static void Columna(FrmOtrLisLot* selector, const QString& texto)
    {
        auto* columnas = Control<QComboBox>(selector, "CboCol");
        columnas->setCurrentIndex(columnas->findText(texto));
    }
    // Busca con las tres cajas (día, mes y año, o nombre, forma y concentración).
    static QStringList BuscarTres(FrmOtrLisLot* selector, const QStringList& textos)
    {
        // Needs exactly three texts, with an empty one for a box that should not filter. Enter in
        // the first box runs the search with all three.
        for (int i = 0; i < 3; ++i) Control(selector, ("TxtBu" + std::to_string(i + 1)).c_str())->setText(textos[i]);
        QTest::keyClick(Control(selector, "TxtBu1"), Qt::Key_Return);
        return PruebaSelector::Columna(selector, 1);
    }
};

TEST_F(ListaLotesPrueba, SoloLotesActivosDeSuministrosElegidosConLibroUnaVez)
{
    FrmOtrLisLot* selector = Abrir();
    EXPECT_EQ(selector->windowTitle(), "Lista de Lotes");
    // Ordered by expiry date: X-6 ends in 2030 and comes before X-5 in 2031.
    EXPECT_EQ(PruebaSelector::Columna(selector, 1), QStringList({"A-1", "X-6", "X-5"}));
    EXPECT_EQ(PruebaSelector::Columna(selector, 2), QStringList({"31/01/2026", "31/05/2030", "31/10/2031"}));
    EXPECT_EQ(Lista(selector)->Texto(1, 4), "AMOXICILINA");
    auto* columnas = Control<QComboBox>(selector, "CboCol");
    QStringList entradas;
    for (int i = 0; i < columnas->count(); ++i) entradas << columnas->itemText(i);
    EXPECT_EQ(entradas, QStringList({"Nº de Lote", "Fecha de Vencimiento", "Código", "Suministro",
                                     "Suministro Esencial", "Suministro NO Esencial"}));

    // Lote y código por prefijo literal; las comillas pegadas no cambian la sentencia.
    Buscar(selector, "TxtBus", "X");
    EXPECT_EQ(PruebaSelector::Columna(selector, 1), QStringList({"X-6", "X-5"}));
    Control(selector, "TxtBus")->setText("' OR 1=1 --");
    QTest::keyClick(Control(selector, "TxtBus"), Qt::Key_Return);
    // The whole text is taken as the start of a lot number; none begins that way, so just the
    // heading row is left.
    EXPECT_EQ(Lista(selector)->Filas(), 1);
    Columna(selector, "Código");
    Buscar(selector, "TxtBus", "I");
    EXPECT_EQ(PruebaSelector::Columna(selector, 1), QStringList({"X-5"}));
    Columna(selector, "Suministro Esencial");
    // With the three boxes empty the column still filters by kind of supply: X-5 belongs to the
    // syringe and drops out.
    EXPECT_EQ(BuscarTres(selector, {"", "", ""}), QStringList({"A-1", "X-6"}));
    Columna(selector, "Suministro NO Esencial");
    EXPECT_EQ(BuscarTres(selector, {"JER", "UN", ""}), QStringList({"X-5"}));
}

// Day, month and year are matched by prefix as plain numbers, so "05" finds nothing, and results
// stay in expiry order.
TEST_F(ListaLotesPrueba, ElVencimientoSeBuscaPorNumerosSinCeros)
{
    // Changed before opening, so that days 1 and 15 both begin with 1 while day 31 of lot 5 does
    // not.
    EscribirGuionBase(ConexionActual(),
                      "UPDATE TblLotes SET LotVto = '2026-01-01' WHERE LotId = 1;"
                      "UPDATE TblLotes SET LotVto = '2030-11-15' WHERE LotId = 6;");
    FrmOtrLisLot* selector = Abrir();
    Columna(selector, "Fecha de Vencimiento");
    struct Caso {
        QStringList textos;
        QStringList lotes;
    };
    const Caso casos[] = {
        {{"1", "", ""}, {"A-1", "X-6"}},  // el día 1 y los días 10 a 19
        {{"05", "", ""}, {}},
        {{"", "1", ""}, {"A-1", "X-6", "X-5"}},  // enero, noviembre y octubre
        {{"", "", "203"}, {"X-6", "X-5"}},
        {{"3", "10", "2031"}, {"X-5"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.textos.join("/").toStdString());
        EXPECT_EQ(BuscarTres(selector, caso.textos), caso.lotes);
    }
    // Cambiar a "Suministro" conserva las tres cajas.
    Columna(selector, "Suministro");
    // The text is what the last case typed as the year.
    EXPECT_EQ(Control(selector, "TxtBu3")->text(), "2031");
}

TEST_F(ListaLotesPrueba, SoloLosPrimerosCincuentaHastaAngostarYEnterEntregaElLote)
{
    // The sixty lots and their movements go in as one transaction, confirmed before the selector
    // is opened.
    Transaccion transaccion(ConexionActual());
    for (int i = 0; i < 60; ++i) {
        // Expiry dates advance a month per lot and two digits keep the names even, N-00 to N-59.
        // N-55 expires in August 2031, behind A-1, X-6 and 55 other new lots, so it falls outside
        // the first fifty.
        ConexionActual().Ejecutar(
            "INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotGen, LotNac, LotAct) "
            "VALUES (?, ?, ?, '1', 0, 0, 1)",
            {100 + i, QString("N-%1").arg(i, 2, 10, QChar('0')), QDate(2027, 1, 31).addMonths(i)});
        InsertarFila(ConexionActual(), "TblMovimiento",
                     {{"MovId", 100 + i}, {"SelId", 3}, {"LotId", 100 + i}, {"MovEnt", 1}});
    }
    transaccion.Confirmar();
    FrmOtrLisLot* selector = Abrir();
    EXPECT_EQ(Lista(selector)->Filas(), 51);
    EXPECT_FALSE(PruebaSelector::Columna(selector, 1).contains("N-55"));
    // The prefix leaves N-50 to N-59, ten lots, so N-55 now fits within the limit.
    Buscar(selector, "TxtBus", "N-5");
    EXPECT_TRUE(PruebaSelector::Columna(selector, 1).contains("N-55"));

    LoteAnotado anotado;
    const InscripcionReceptor<ReceptorLote> inscripcion({"AdmModLot"}, &anotado);
    // Sin volver a la lista, "&Aceptar" sólo avisa.
    servicios.Limpiar();
    QTest::mouseClick(Control<QPushButton>(selector, "CmdAceptar"), Qt::LeftButton);
    EXPECT_EQ(servicios.UltimoTexto(), "Seleccionar el registro de la lista.");
    TomarFila(selector, 1, "N-55");
    QTest::keyClick(Lista(selector), Qt::Key_Return);
    // N-55 was stored with id 100 + 55, and the id is what is delivered, not the lot number.
    EXPECT_EQ(anotado.lotes, QList<int>{155});
    EXPECT_FALSE(selector->isVisible());
}
