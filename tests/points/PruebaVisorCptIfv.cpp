/*
 * Drives the FrmQumPunRep window through its CPT and IFV reports, for one point and grouped, and
 * checks what the user would see and print. Each window test writes its rows in the test base,
 * opens the window with Abrir, loads a report with one of the Cargar calls and lets pending events
 * run before reading the grids. The colors, periods and expiry bands depend on the date set with
 * FijarAhora and on global values such as NivelConsolidacion, which the fixture restores on
 * leaving. Printing goes through Imprimir, which returns the opened workbook so that single cells
 * can be compared. The final test checks the period and column help functions without a window.
 */
#include "PruebaInformesAtencionesDatos.h"
#include "PruebaVentanaInforme.h"

#include "platform/widgets/Grilla.h"
#include "points/ReportesPuntos.h"
#include "points/widgets/FrmQumPunRep.h"
#include "shared/Colores.h"
#include "shared/Programa.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresIngreso.h"
#include "support/GrillaALaVista.h"
#include "support/UsuarioSimulado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QTest>

namespace {

// Lets the window finish the work it has queued before a test reads its grids. Deferred deletions
// are sent explicitly, because processEvents does not ordinarily carry them out, and the rounds
// are repeated because handling one event may queue another.
void ProcesarVisorCptIfv()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// La base de los informes de los puntos (PruebaInformesAtencionesDatos.h) con un CPT y
// un IFV del punto 101:
//
//   CPT 12 (segundo trimestre, niveles "4.5" y "1.5"), un MED por suministro:
//     SelId  1 "5.0"  2 "4.5"  3 "1.5"  4 "1.2"  5 "0.0"  6 "0"  7 "00"
//     M1: saldo S 45 P 2 V 1, máximo S 30 P 5 V 0 (se pide -15, 3 y -1: total -13).
//   IFV 1 (junio): un lote por suministro con los vencimientos de las bandas.
class VisorCptIfv : public VentanaInformePrueba<BaseRaa, FrmQumPunRep> {
protected:
    VisorCptIfv()
    {
        // These three supplies are added so that MED can hold "0.0", "0" and "00", three texts
        // with the same numeric value that the grid has to tell apart.
        for (int sel = 5; sel <= 7; ++sel)
            EscribirBase(bd(),
                         "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelPor, "
                         "SelSal, "
                         "SelDis, SelCla, SelAct) VALUES (?, 1, ?, ?, 'TAB', '1 mg', '0', 10, 0, 0, 0, 1)",
                         {sel, QStringLiteral("M%1").arg(sel), QStringLiteral("SUMINISTRO M%1").arg(sel)});
        Cpt(12, 1, 2, "segundo trimestre");
        const char* const meds[] = {"5.0", "4.5", "1.5", "1.2", "0.0", "0", "00"};
        // The position in meds gives the SelId, starting at 1: meds[0], "5.0", goes to supply 1
        // and meds[6], "00", to supply 7.
        for (int sel = 1; sel <= 7; ++sel) LineaCpt(12, sel, meds[sel - 1]);
        // LineaCpt writes equal balances and maximums of 10, which would make every requested
        // quantity 0. Supply 1 gets uneven figures so that signs and totals can be checked.
        EscribirBase(bd(),
                     "UPDATE TblCPT SET CPTSFPS = 45, CPTSFPP = 2, CPTSFPV = 1, CPTCMS = 30, CPTCMP = 5, CPTCMV = 0 "
                     "WHERE SelId = 1");
        // A fixed date keeps the results independent of the day the tests run: the periods expect
        // the year 2026 and the expiry bands start from June.
        FijarAhora(QDateTime(QDate(2026, 6, 20), QTime(10, 0)));
    }
    // These are globals that outlive the test, so a value left here would reach the next one. This
    // body runs before the base class destructor deletes the window.
    ~VisorCptIfv() override
    {
        FijarAhora(QDateTime());
        ImpresionDirecta = false;
        NivelConsolidacion = 0;
    }

    // Writes the header of a CPT, which carries the levels and the quarter both as a number and as
    // text. The year is fixed at 2026; a test that needs another one changes it with an UPDATE
    // afterwards. The lines are added apart with LineaCpt, using the same id.
    void Cpt(int id, int punto, int trimestre, const QString& texto, const QString& maximo = "4.5",
             const QString& minimo = "1.5")
    {
        EscribirBase(bd(),
                     "INSERT INTO TblCPTs (CPTId, PunId, CPTNro, CPTTri, CPTGes, CPTMax, CPTMin, CPTReg, CPTRep, "
                     "CPTCon, RepId) "
                     "VALUES (?, ?, ?, ?, 2026, ?, ?, 1, 1, 1, 1)",
                     {id, punto, trimestre, texto, maximo, minimo});
    }
    // Una línea con consumos de 1 en cada mes y fuente, promedios de 2 y saldos y máximos de 10.
    void LineaCpt(int id, int sel, const QString& med)
    {
        // MED is stored as given and is not worked out from the consumptions, so a test can choose
        // any text without keeping the other figures consistent with it.
        EscribirBase(bd(),
                     "INSERT INTO TblCPT (CPTId, SelId, CPTSFPS, CPTSFPP, CPTSFPV, CPTCS1, CPTCS2, CPTCS3, CPTCPMS, "
                     "CPTCP1, "
                     "CPTCP2, CPTCP3, CPTCPMP, CPTCV1, CPTCV2, CPTCV3, CPTCPMV, CPTMED, CPTCMS, CPTCMP, CPTCMV) "
                     "VALUES (?, ?, 10, 10, 10, 1, 1, 1, 2, 1, 1, 1, 2, 1, 1, 1, 2, ?, 10, 10, 10)",
                     {id, sel, med});
    }
    // The month is stored as a number in IfvNro, while IfvMes always gets the text 'mes'. The
    // month name seen in the header therefore comes from the argument of the Cargar call and not
    // from this row.
    void Ifv(int id, int punto, int mes)
    {
        EscribirBase(bd(),
                     "INSERT INTO TblIFVs (IfvId, PunId, IfvNro, IfvMes, IfvGes, IfvReg, IfvRep, IfvCon, RepId) "
                     "VALUES (?, ?, ?, 'mes', 2026, 1, 1, 1, 1)",
                     {id, punto, mes});
    }
    // vence is given as yyyy-MM-dd and the midnight time is appended before storing it. The grid
    // shows the same date turned round, 2026-05-31 as 31/05/2026.
    void Lote(int id, int sel, const QString& lote, const QString& vence, const QString& costo = "2.5",
              int cantidad = 10)
    {
        EscribirBase(bd(),
                     "INSERT INTO TblIFV (IfvId, SelId, LotNro, LotGen, LotNac, LotVto, LotCos, LotSdo) "
                     "VALUES (?, ?, ?, 1, 0, ?, ?, ?)",
                     {id, sel, lote, vence + QStringLiteral(" 00:00:00"), costo, cantidad});
    }

    // Must come before any Cargar call, Buscar or reading of a grid, since it creates the window
    // and fills the pointers those use. Calling it again points them at the controls of the new
    // window.
    void Abrir(const QString& codigo)
    {
        AbrirVentana(codigo);
        ventana->resize(1200, 700);
        cab = Control<Grilla>("VfxCab");
        rep = Control<Grilla>("VfxRep");
        col = Control<QComboBox>("CboCol");
        chkBus = Control<QCheckBox>("ChkBus");
        chkOpt = Control<QCheckBox>("ChkOpt");
    }
    // The numbers 5, 4 and 3 are the registered, reported and consolidated points. They differ
    // from one another so that a swap would show up in the header or in the printed sheet. The
    // levels repeat those stored with CPT 12.
    void CargarCpt(const QString& trimestre = "segundo trimestre")
    {
        ventana->CargarCptInd(12, "C.S. NORTE (101) ", trimestre, 5, 4, 3, "4.5", "1.5", "ANA PEREZ ROJAS");
        ProcesarVisorCptIfv();
    }
    // A single text goes to TxtBus and several go in order to the three boxes, so textos must hold
    // one or three entries. An empty text still clears its box, which keeps an earlier search from
    // leaking into the next.
    void Buscar(const QString& columna, const QStringList& textos)
    {
        col->setCurrentIndex(col->findText(columna));
        const char* tres[] = {"TxtBu1", "TxtBu2", "TxtBu3"};
        for (int i = 0; i < textos.size(); ++i) Escribir(textos.size() == 1 ? "TxtBus" : tres[i], textos[i]);
        // Return goes to the widget with the focus, which is the last box written, because
        // Escribir gives the focus to each box before typing.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ProcesarVisorCptIfv();
    }
    QStringList Columna(int columna) const
    {
        QStringList textos;
        // Row 0 holds the column titles, so the data start at row 1. This is also why the tests
        // subtract 1 from Filas when they count lines.
        for (int fila = 1; fila < rep->Filas(); ++fila) textos << rep->Texto(fila, columna);
        return textos;
    }
    QStringList Cabecera() const
    {
        QStringList filas;
        // The header grid has no title row, so it is read from row 0, with each label joined to
        // its value.
        for (int fila = 0; fila < cab->Filas(); ++fila) filas << cab->Texto(fila, 0) + cab->Texto(fila, 1);
        return filas;
    }
    // El color de fondo de cada fila de datos (0: sin color).
    QList<quint32> Colores() const
    {
        QList<quint32> colores;
        for (int fila = 1; fila < rep->Filas(); ++fila) {
            // Column 0 stands for the whole row. White is turned into 0 so that a cell painted
            // white and one without a color compare equal.
            const quint32 color = rep->ColorFondoCelda(fila, 0);
            colores << (color == kColorBlanco ? 0 : color);
        }
        return colores;
    }

    // Not owned here: they are children of the window, found by Abrir, and null until it is
    // called.
    Grilla* cab = nullptr;
    Grilla* rep = nullptr;
    QComboBox* col = nullptr;
    QCheckBox* chkBus = nullptr;
    QCheckBox* chkOpt = nullptr;
};

TEST_F(VisorCptIfv, ElCptDeUnPuntoCalculaLoQueSePideYColoreaConLosNivelesDeSuCabecera)
{
    // Los niveles de la institución no cuentan en el CPT.
    NivelMaximo = "1";
    NivelMinimo = "0.5";
    Abrir("QumPunRepCpt");
    EXPECT_EQ(ventana->windowTitle(),
              "QUMA > Puntos de Información (PI) > Reportes > Consolidado de Pedido Trimestral (CPT)");
    CargarCpt();
    EXPECT_EQ(Cabecera(), QStringList({"Punto de Información:C.S. NORTE (101) ", "Representante:ANA PEREZ ROJAS",
                                       "Trimestre Reportado:segundo trimestre", "Nivel Máximo:4.5", "Nivel Mínimo:1.5",
                                       "P./Inf. Registrados:5", "P./Inf. Reportados:4", "P./Inf. Consolidados:3",
                                       "Periodo Inicio:01/04/2026", "Periodo Final:30/06/2026"}));
    ASSERT_EQ(rep->Columnas(), ColCptPunto::Total);
    EXPECT_EQ(rep->Texto(0, ColCptPunto::CsT), " " + QStringLiteral("     CS  T"));
    // A width of 0 keeps the id out of sight while the column remains in the grid.
    EXPECT_EQ(rep->AnchoColumna(ColCptPunto::SelId), 0);
    EXPECT_EQ(Columna(ColCptPunto::Codigo), QStringList({"M1", "M2", "M3", "M5", "M6", "M7", "I1"}));
    // M1: el saldo pasa el máximo y lo que se pide queda negativo; los totales suman con signo.
    const auto fila = [this](int f, std::initializer_list<int> columnas) {
        QStringList textos;
        for (int c : columnas) textos << rep->Texto(f, c);
        return textos;
    };
    // Each requested quantity is maximum less balance: 30 - 45 = -15, 5 - 2 = 3 and 0 - 1 = -1.
    // The total agrees by both routes, -15 + 3 - 1 and 35 - 48, which give -13.
    EXPECT_EQ(fila(1, {ColCptPunto::SpS, ColCptPunto::SpT, ColCptPunto::CpmT, ColCptPunto::CmT, ColCptPunto::CsS,
                       ColCptPunto::CsP, ColCptPunto::CsV, ColCptPunto::CsT}),
              QStringList({"45", "48", "6", "35", "-15", "3", "-1", "-13"}));
    EXPECT_EQ(fila(2, {ColCptPunto::Cs1, ColCptPunto::CpmS, ColCptPunto::CsT}), QStringList({"1", "2", "0"}));
    // MED sobre el máximo amarillo, bajo el mínimo naranja, "0" rojo, "00" amarillo; los
    // límites mismos quedan blancos. I1 ("00") es la última por su clase.
    EXPECT_EQ(Columna(ColCptPunto::Med), QStringList({"5.0", "4.5", "1.5", "0.0", "0", "00", "1.2"}));
    // With the institution's maximum of 1, the rows with 4.5 and 1.5 would turn yellow; they stay
    // white because the CPT's own 4.5 and 1.5 are used. The zeros show that the text counts too:
    // "0.0" is orange, "0" red and "00" yellow.
    EXPECT_EQ(Colores(), QList<quint32>({kColorAmarilloClaro, 0, 0, kColorNaranja, kColorRojo, kColorAmarilloClaro,
                                         kColorNaranja}));
    EXPECT_EQ(col->currentText(), "Suministro");
    // isVisibleTo asks whether the box would show inside its window, so the answer does not depend
    // on the window itself being on the screen.
    EXPECT_FALSE(chkOpt->isVisibleTo(ventana));

    // Las búsquedas vuelven a colorear con los mismos niveles.
    Buscar("Código", {"m6"});
    EXPECT_EQ(Columna(ColCptPunto::Codigo), QStringList({"M6"}));
    EXPECT_EQ(Colores(), QList<quint32>({kColorRojo}));
    // A search refills the report grid but must leave the header as the load wrote it.
    EXPECT_EQ(cab->Texto(2, 1), "segundo trimestre");
}

// Desplazado a la derecha, el CPT de un punto deja el código y el nombre de cada suministro
// junto a sus cifras.
TEST_F(VisorCptIfv, ElSuministroQuedaALaVistaAlDesplazarse)
{
    Abrir("QumPunRepCpt");
    CargarCpt();
    // Without data rows there would be no code or name to follow, so the check needs at least one
    // line.
    ASSERT_GT(rep->Filas(), 1);
    // The scroll starts at the first column after the name, the point where code and name would
    // otherwise leave the view.
    EXPECT_TRUE(SiguenALaVista(rep, ColCptPunto::Suministro + 1));
}

TEST_F(VisorCptIfv, UnMaximoVacioPintaAmarilloTodoMedPositivoYOtroTrimestreNoTienePeriodo)
{
    Abrir("QumPunRepCpt");
    // El texto en mayúsculas no es uno de los cuatro: sin filas del periodo, el reporte se ve.
    ventana->CargarCptInd(12, "C.S. NORTE (101) ", "SEGUNDO TRIMESTRE", 1, 1, 1, "", "1.5", "ANA PEREZ ROJAS");
    ProcesarVisorCptIfv();
    // The two period rows are left out, which makes eight rows instead of the ten of a recognized
    // quarter.
    EXPECT_EQ(cab->Filas(), 8);
    EXPECT_EQ(rep->Filas() - 1, 7);
    // The minimum wins over the empty maximum: 1.2 is positive but below 1.5, so it is orange,
    // while 1.5 itself is yellow. The three texts for zero keep the colors they have with a
    // maximum of 4.5.
    EXPECT_EQ(Colores(), QList<quint32>({kColorAmarilloClaro, kColorAmarilloClaro, kColorAmarilloClaro, kColorNaranja,
                                         kColorRojo, kColorAmarilloClaro, kColorNaranja}));
}

TEST_F(VisorCptIfv, ElCptAgrupadoTraePrimeroLos50DeTodosLosPuntosYBuscarLosTrae)
{
    // 30 suministros en el trimestre 3 de los tres puntos; el del almacén es de otro par de niveles.
    for (int sel = 10; sel < 40; ++sel)
        EscribirBase(bd(),
                     "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelPor, SelSal, "
                     "SelDis, SelCla, SelAct) VALUES (?, 1, ?, ?, 'TAB', '1 mg', '0', 10, 0, 0, 0, 1)",
                     {sel, QStringLiteral("S%1").arg(sel), QStringLiteral("SUMINISTRO S%1").arg(sel)});
    for (int punto = 1; punto <= 3; ++punto) {
        // Point 3 stores a maximum of 6, under which its MED of 5.0 would stay white. It is there
        // to tell the levels passed to the load from those of each CPT.
        Cpt(30 + punto, punto, 3, "tercer trimestre", punto == 3 ? "6" : "4.5");
        for (int sel = 10; sel < 40; ++sel) LineaCpt(30 + punto, sel, sel == 10 ? "5.0" : "3");
    }
    Cpt(99, 1, 3, "tercer trimestre", "4.5", "1.5");
    // CPT 99 shares the quarter and the supply S10 but belongs to 2025. If the year were not
    // filtered, a fourth S10 line would appear, with a MED of "0".
    EscribirBase(bd(), "UPDATE TblCPTs SET CPTGes = 2025 WHERE CPTId = 99");
    LineaCpt(99, 10, "0");
    Abrir("QumPunRepCpt");
    ventana->CargarCptAgr(3, "tercer trimestre", 3, "4.5", "1.5");
    ProcesarVisorCptIfv();
    EXPECT_EQ(Cabecera(),
              QStringList({"Trimestre Reportado:tercer trimestre", "Puntos de Inf. Reportados:3", "Nivel Máximo:4.5",
                           "Nivel Mínimo:1.5", "Periodo Inicio:01/07/2026", "Periodo Final:30/09/2026"}));
    ASSERT_EQ(rep->Columnas(), kDesplazamientoAgrupado + ColCptPunto::Total);
    // The base has 90 lines for this quarter, 30 supplies by 3 points, but the first load stops at
    // kPrimerosAgrupado.
    EXPECT_EQ(rep->Filas() - 1, kPrimerosAgrupado);
    EXPECT_EQ(ventana->TipoReporte(), "Agrupado");
    EXPECT_EQ(chkOpt->text(), "Agrupar");
    // Las líneas de un suministro juntas; todos los puntos con los niveles de la línea elegida.
    EXPECT_EQ(Columna(kDesplazamientoAgrupado + ColCptPunto::Codigo).mid(0, 4),
              QStringList({"S10", "S10", "S10", "S11"}));
    // The three S10 lines are yellow because 5.0 passes the 4.5 given to the load, point 3
    // included. S11 has a MED of 3, between 1.5 and 4.5, and stays white.
    EXPECT_EQ(Colores().mid(0, 4), QList<quint32>({kColorAmarilloClaro, kColorAmarilloClaro, kColorAmarilloClaro, 0}));

    // Three empty boxes match anything, so this search brings all 90 lines, and the query it
    // leaves behind no longer has a cut.
    Buscar("Suministro", {"", "", ""});
    EXPECT_EQ(rep->Filas() - 1, 90);
    EXPECT_EQ(ventana->ConsultaReporte().corte.has_value(), false);
}

TEST_F(VisorCptIfv, ElIfvSeColoreaPorBandasDesdeElMesEnQueSeMiraYBuscaPorPartesDeLaFecha)
{
    Ifv(1, 1, 1);
    // Un lote por banda y sus bordes, mirado el 20 de junio de 2026.
    const char* const lotes[][2] = {{"A", "2026-06-15"}, {"B", "2026-05-31"}, {"C", "2026-09-01"}, {"D", "2026-08-31"},
                                    {"E", "2026-12-01"}, {"F", "2027-06-01"}, {"G", "2027-05-31"}, {"H", "2026-10-19"}};
    for (const auto& lote : lotes) Lote(1, 1, QString::fromLatin1(lote[0]), QString::fromLatin1(lote[1]));
    // Supply 2 gets a lot that expires before F and G yet must be listed after them, because the
    // supply orders the rows before the expiry date does. Its cost and quantity also differ, for
    // the searches further down.
    Lote(1, 2, "P-1", "2026-12-31", "2", 7);
    NivelConsolidacion = 1;
    Abrir("QumPunRepIfv");
    EXPECT_EQ(ventana->windowTitle(),
              "QUMA > Puntos de Información (PI) > Reportes > Inventario Físico Valorizado (IFV)");
    ventana->CargarIfvInd(1, "C.S. NORTE (101) ", "enero", 1, 1, 1, "ANA PEREZ ROJAS");
    ProcesarVisorCptIfv();
    EXPECT_EQ(Cabecera(), QStringList({"Punto de Información:C.S. NORTE (101) ", "Representante:ANA PEREZ ROJAS",
                                       "Mes Reportado:enero", "P./Inf. Registrados:1", "P./Inf. Reportados:1",
                                       "P./Inf. Consolidados:1"}));
    // Los lotes de un suministro por vencimiento.
    EXPECT_EQ(Columna(ColIfvPunto::Lote), QStringList({"B", "A", "D", "C", "H", "E", "G", "F", "P-1"}));
    EXPECT_EQ(rep->Texto(1, ColIfvPunto::Vencimiento), "31/05/2026");
    // Whole months count, not days. From June 2026, earlier months are red, June to August orange,
    // September to November yellow, December to May green, and June 2027 has no color. Lot A
    // expired on the 15th, before the 20th on which it is viewed, and is still orange because its
    // month is the current one.
    EXPECT_EQ(Colores(), QList<quint32>({kColorRojo, kColorNaranja, kColorNaranja, kColorAmarilloClaro,
                                         kColorAmarilloClaro, kColorVerde, kColorVerde, 0, kColorVerde}));
    EXPECT_EQ(col->count(), 9);
    EXPECT_EQ(col->currentText(), "Suministro");

    // El mismo IFV mirado en octubre: las bandas se corren con el mes en que se mira.
    FijarAhora(QDateTime(QDate(2026, 10, 5), QTime(9, 0)));
    // An empty search lists every lot again and makes the window paint them with the new date.
    Buscar("Código", {""});
    // Seen from October, B, A, D and C fall in earlier months and are red. H in October and E and
    // P-1 in December are within the first three months, so orange; G and F, seven and eight
    // months ahead, are green.
    EXPECT_EQ(Colores(), QList<quint32>({kColorRojo, kColorRojo, kColorRojo, kColorRojo, kColorNaranja, kColorNaranja,
                                         kColorVerde, kColorVerde, kColorNaranja}));

    struct Caso {
        const char* columna;
        QStringList textos;
        QStringList lotes;
        bool automatica = false;
    };
    // The day is matched from its beginning: "1" finds 1, 15 and 19 but not 31. For the cost, "2"
    // finds just the lot at 2 when ChkBus is off, and also those at 2.5 when it is on.
    const Caso casos[] = {
        // El día "1" también halla 10 a 19; el mes y el año sin ceros a la izquierda.
        {.columna = "Fecha de Vencimiento", .textos = {"1", "", ""}, .lotes = {"A", "C", "H", "E", "F"}},
        {.columna = "Fecha de Vencimiento", .textos = {"", "8", "2026"}, .lotes = {"D"}},
        {.columna = "Fecha de Vencimiento", .textos = {"01", "", ""}, .lotes = {}},
        {.columna = "Nº de Lote", .textos = {"p-"}, .lotes = {"P-1"}},
        {.columna = "Costo", .textos = {"2"}, .lotes = {"P-1"}},
        {.columna = "Costo",
         .textos = {"2"},
         .lotes = {"B", "A", "D", "C", "H", "E", "G", "F", "P-1"},
         .automatica = true},
        {.columna = "Cantidad", .textos = {"7"}, .lotes = {"P-1"}},
    };
    for (const Caso& caso : casos) {
        // The box is set before searching, and cases that do not mention automatica turn it off
        // again, so the order of the cases does not alter their result.
        if (chkBus->isChecked() != caso.automatica) chkBus->setChecked(caso.automatica);
        Buscar(caso.columna, caso.textos);
        EXPECT_EQ(Columna(ColIfvPunto::Lote), caso.lotes) << caso.columna << caso.textos.join("/").toStdString();
    }
}

TEST_F(VisorCptIfv, PorFechaDeVencimientoElLoteNoSeVePeroSeCargaYSeBusca)
{
    // With level 5 the same option code opens the report by expiry date, with another title than
    // the one seen with level 1.
    NivelConsolidacion = 5;
    for (int punto : {1, 2}) {
        Ifv(punto, punto, 6);
        Lote(punto, 1, QStringLiteral("L-%1").arg(punto), "2027-01-31");
    }
    Abrir("QumPunRepIfv");
    EXPECT_EQ(ventana->windowTitle(),
              "QUMA > Puntos de Información (PI) > Reportes > Inventario por Fecha de Vencimiento (IFV)");
    ventana->CargarIfvAgr(6, "junio", 2);
    ProcesarVisorCptIfv();
    ASSERT_EQ(rep->Columnas(), kDesplazamientoAgrupado + ColIfvPunto::Total);
    for (int c : {ColIfvPunto::Lote, ColIfvPunto::Generico, ColIfvPunto::Nacional})
        EXPECT_EQ(rep->AnchoColumna(kDesplazamientoAgrupado + c), 0) << c;
    EXPECT_EQ(Columna(kDesplazamientoAgrupado + ColIfvPunto::Lote), QStringList({"L-1", "L-2"}));
    Buscar("Nº de Lote", {"l-2"});
    // The lower case "l-2" finds L-2, the lot of point 102, although the lot column has no width
    // and the user cannot see it.
    EXPECT_EQ(Columna(ColImmPuntos::PunCod), QStringList({"102"}));
    // Checked again after the search, since refilling the grid must not give the hidden column its
    // width back.
    EXPECT_EQ(rep->AnchoColumna(kDesplazamientoAgrupado + ColIfvPunto::Lote), 0);
}

TEST_F(VisorCptIfv, LosReportesVaciosDicenSuTextoYLaLeyendaNombraSusColores)
{
    Abrir("QumPunRepIfv");
    ventana->CargarIfvAgr(11, "noviembre", 0);
    ProcesarVisorCptIfv();
    EXPECT_EQ(servicios.UltimoTexto(), "Los (IFV) no se guardaron correctamente.");
    // Just the title row is left: a load without lines warns the user and shows an empty grid.
    EXPECT_EQ(rep->Filas(), 1);
    ventana->CargarIfvInd(77, "X", "mayo", 1, 1, 1, "R");
    EXPECT_EQ(servicios.UltimoTexto(), "El (IFV) no se guardó correctamente.");
    EXPECT_EQ(cab->Texto(2, 1), "mayo");  // la cabecera se llena igual
    // The window was opened for the IFV, yet the CPT load gives its own message, so the text
    // depends on the report loaded and not on the option code.
    ventana->CargarCptInd(77, "X", "primer trimestre", 1, 1, 1, "4", "1", "R");
    EXPECT_EQ(servicios.UltimoTexto(), "El (CPT) no se guardó correctamente.");
}

// --- Impresión ------------------------------------------------------------------------

TEST_F(VisorCptIfv, ElCptDeUnPuntoSeImprimeConSuPeriodoComoFechasYLimpiaSusColores)
{
    Abrir("QumPunRepCpt");
    CargarCpt();
    // Colors must be present before printing; otherwise the check that printing clears them would
    // pass without proving anything.
    ASSERT_NE(Colores(), QList<quint32>(7, 0));
    auto libro = Imprimir();
    ASSERT_TRUE(libro);
    EXPECT_EQ(PlantillaImpresa(), "QumPunRepCpt");
    EXPECT_TRUE(libro->Protegida());
    // Sheets store a date as a count of days. January 1, 2026 is 46023, so 90 days later, April 1,
    // is 46113, and another 90 days give 46203 for June 30.
    EXPECT_EQ(libro->Numero("E7"), 46113);  // 01/04/2026 como fecha
    EXPECT_EQ(libro->Numero("I7"), 46203);  // 30/06/2026
    EXPECT_EQ(libro->Texto("O7"), "segundo trimestre");
    EXPECT_EQ(libro->Texto("Y5"), "C.S. NORTE (101) ");
    EXPECT_EQ(libro->Texto("D6"), "ANA PEREZ ROJAS");
    EXPECT_EQ(libro->Texto("Y6"), "4.5");
    EXPECT_EQ(libro->Texto("Y7"), "1.5");
    EXPECT_EQ(libro->Texto("A14"), "M1");
    EXPECT_EQ(libro->Texto("V14"), "5.0");  // el MED como se ve
    // The data start at row 14, and the first line carries the same negative total as the grid.
    EXPECT_EQ(libro->Texto("AD14"), "-13");
    // Siete filas: las cuentas bajan de la fila 19 a la 24.
    EXPECT_EQ(QStringList({libro->Texto("F24"), libro->Texto("N24"), libro->Texto("W24")}),
              QStringList({"5", "4", "3"}));
    EXPECT_FALSE(libro->Texto("J26").isEmpty());
    // Como siempre, la impresión deja la grilla sin los colores del MED.
    EXPECT_EQ(Colores(), QList<quint32>(7, 0));

    // Un trimestre que no es uno de los cuatro se imprime con las fechas vacías.
    ventana->CargarCptInd(12, "C.S. NORTE (101) ", "SEGUNDO TRIMESTRE", 1, 1, 1, "4.5", "1.5", "ANA PEREZ ROJAS");
    ProcesarVisorCptIfv();
    libro = Imprimir();
    ASSERT_TRUE(libro);
    // Both cells must hold no value at all, while the quarter's text is still printed as it was
    // given.
    EXPECT_FALSE(libro->TieneValor("E7"));
    EXPECT_FALSE(libro->TieneValor("I7"));
    EXPECT_EQ(libro->Texto("O7"), "SEGUNDO TRIMESTRE");
}

TEST_F(VisorCptIfv, ElCptAgrupadoImprimeSuPeriodoComoTexto)
{
    Abrir("QumPunRepCpt");
    ventana->CargarCptAgr(2, "segundo trimestre", 1, "4.5", "1.5");
    ProcesarVisorCptIfv();
    auto libro = Imprimir();
    ASSERT_TRUE(libro);
    EXPECT_EQ(PlantillaImpresa(), "QumPunRepCptAgr");
    // Here the dates are read as text, unlike the report of one point, whose cells hold date
    // numbers.
    EXPECT_EQ(libro->Texto("C7"), "01/04/2026");
    EXPECT_EQ(libro->Texto("G7"), "30/06/2026");
    EXPECT_EQ(libro->Texto("O7"), "segundo trimestre");
    EXPECT_EQ(libro->Texto("Z6"), "4.5");
    EXPECT_EQ(libro->Texto("Z7"), "1.5");
    EXPECT_EQ(libro->Texto("A14"), "101");
    EXPECT_EQ(libro->Texto("Q24"), "1");  // siete filas: de la 19 a la 24
}

TEST_F(VisorCptIfv, ElIfvSeImprimePorElNivelDeConsolidacionYMuestraElPunto)
{
    Ifv(1, 1, 6);
    Lote(1, 1, "L-1", "2027-01-31");
    Lote(1, 2, "L-2", "2027-02-28");
    struct Caso {
        int nivel;
        bool agrupado;
        const char* plantilla;  // vacía: no se imprime
        const char* mes;        // la celda del mes
    };
    // The level picks the template: 1 and 4 print by lot, 5 and 6 by expiry date, and the grouped
    // loads use the template ending in Agr. Level 7 has no template.
    const Caso casos[] = {
        {.nivel = 4, .agrupado = false, .plantilla = "QumPunRepIfvLot", .mes = "E7"},
        {.nivel = 5, .agrupado = false, .plantilla = "QumPunRepIfvFch", .mes = "H7"},
        {.nivel = 1, .agrupado = true, .plantilla = "QumPunRepIfvLotAgr", .mes = "H7"},
        {.nivel = 6, .agrupado = true, .plantilla = "QumPunRepIfvFchAgr", .mes = "H7"},
        {.nivel = 7, .agrupado = false, .plantilla = "", .mes = ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nivel);
        NivelConsolidacion = caso.nivel;
        Abrir("QumPunRepIfv");
        if (caso.agrupado) ventana->CargarIfvAgr(6, "junio", 1);
        else ventana->CargarIfvInd(1, "C.S. NORTE (101) ", "junio", 3, 2, 1, "ANA PEREZ ROJAS");
        ProcesarVisorCptIfv();
        // Clearing after the load means that the text checked below for level 7 can only come from
        // the attempt to print.
        servicios.Limpiar();
        auto libro = Imprimir();
        // An empty template name marks the case in which no workbook may open, and the loop goes
        // on to the next case, as there are no cells to read.
        if (!*caso.plantilla) {
            EXPECT_FALSE(libro);
            EXPECT_EQ(servicios.UltimoTexto(), "El Sistema QUMA no tiene definido el nivel de consolidación.");
            continue;
        }
        ASSERT_TRUE(libro);
        EXPECT_EQ(PlantillaImpresa(), caso.plantilla);
        EXPECT_FALSE(libro->Protegida());
        EXPECT_EQ(libro->Texto(caso.mes), "junio");
        if (caso.agrupado) {
            EXPECT_EQ(libro->Texto("A10"), "101");
            EXPECT_EQ(libro->Texto("F13"), "1");
            EXPECT_TRUE(libro->Numero("K10").has_value());  // el vencimiento como fecha
        } else {
            // El punto y su representante, no la institución; dos lotes: el pie no se mueve.
            const QString derecha = caso.nivel == 4 ? "E" : "H";
            EXPECT_EQ(libro->Texto(derecha + "6"), "C.S. NORTE (101) ");
            EXPECT_EQ(libro->Texto("B7"), "ANA PEREZ ROJAS");
            EXPECT_EQ(QStringList({libro->Texto("B15"), libro->Texto("D15"), libro->Texto("I15")}),
                      QStringList({"3", "2", "1"}));
            // The lots fill rows 10 and 11 in order of supply, so L-2 is in the second. The lot
            // number is written in both templates for a single point.
            EXPECT_EQ(libro->Texto("E11"), "L-2");
            EXPECT_TRUE(libro->Numero("H10").has_value());
        }
    }
}

TEST(ReportesPuntosCpt, ElPeriodoSaleSoloDeLosCuatroTrimestresYLaAyudaNombraLaFuente)
{
    // Reading through -> needs a period to exist, which holds for these two calls. Quarter 4
    // starts in month 10 and quarter 2 ends on the last day of month 6.
    EXPECT_EQ(PeriodoDeTrimestre("cuarto trimestre", 2011)->inicio, "01/10/2011");
    EXPECT_EQ(PeriodoDeTrimestre(2, 2011)->fin, "30/06/2011");
    // The comparison is exact: a capital letter is enough to get no period, and so is an empty
    // text.
    for (const char* fuera : {"Primer trimestre", "quinto trimestre", ""})
        EXPECT_FALSE(PeriodoDeTrimestre(QString::fromUtf8(fuera), 2026).has_value()) << fuera;
    EXPECT_FALSE(PeriodoDeTrimestre(5, 2026).has_value());
    struct Caso {
        int columna;
        const char* ayuda;
    };
    // The first element names Caso so that the type of the braced list can be deduced; the others
    // then convert to it. The source names in the help come from the arguments, and columns that
    // need no help return an empty text.
    for (const Caso caso : {Caso{ColCptPunto::SpP, "Saldo Final del Periodo PROG."},
                            {ColCptPunto::Cs2, "Consumo SUS (IMM-2)."},
                            {ColCptPunto::Cv3, "Consumo VENTAS (IMM-3)."},
                            {ColCptPunto::CpmP, "Consumo Promedio Mensual PROG."},
                            {ColCptPunto::CpmT, "Consumo Promedio Mensual TOTAL."},
                            {ColCptPunto::Med, "Meses de Existencia Disponble."},
                            {ColCptPunto::CmT, "Cantidad Máxima TOTAL."},
                            {ColCptPunto::CsV, "Cantidad a Solicitar VENTAS."},
                            {ColCptPunto::Suministro, ""},
                            {ColCptPunto::SelId, ""}})
        EXPECT_EQ(AyudaColumnaCptPunto(caso.columna, "SUS", "PROG", "VENTAS"), QString::fromUtf8(caso.ayuda))
            << caso.columna;
}

}  // namespace
