/*
 * Drives the point report window end to end against a small seeded database: it loads IMM and RAA
 * reports, for one point or grouped, and checks the grid, the searches, the colours, the totals
 * and the printed workbook. The base fixture seeds the data, opens the window under one of two
 * codes and keeps raw pointers to its controls, so a test opens first, then loads, then searches
 * or prints. A derived fixture hosts the same window in the real main window to check menus, keys
 * and direct opening. Two plain tests call the report functions without a window. Globals such as
 * VentanaActual and ImpresionDirecta are shared between window and tests.
 */
#include "PruebaInformesAtencionesDatos.h"
#include "PruebaVentanaInforme.h"

#include "lists/widgets/FrmOtrLisRsi.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "points/ReportesPuntos.h"
#include "points/widgets/FrmQumPunRep.h"
#include "shared/BaseDatos.h"
#include "shared/Colores.h"
#include "shared/DatosIngreso.h"
#include "shared/Etapas.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresReporteMensual.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"
#include "shell/Ventanas.h"
#include "support/AlMostrarse.h"
#include "support/UsuarioSimulado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QTest>

#include <memory>

namespace {

void ProcesarVisorPuntos()
{
    // Deferred deletions are dispatched explicitly because a plain processEvents() may leave them
    // queued. Repeating the pair lets a round handle what the previous one posted, for example a
    // deletion requested while a close event was being processed.
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// La base de los informes de los puntos (PruebaInformesAtencionesDatos.h) con lo que
// muestran los reportes:
//
//   SelId  código  tipo  saldo mínimo  IMM 1 (punto 101, marzo): saldo final
//   1      M1      1     0             0  (rojo)
//   2      M2      1     5             3  (naranja)
//   3      M3      1     3             3  (sin color)
//   5      M5      1     0             1  (forma y concentración Null)
//   4      I1      4     0             -2 (naranja)
//
//   RAA 1 (punto 101, marzo, SUS): A10 3 × 5 (sum. 2), A11 3 × 0 (sum. 12.50),
//   A12 0 atenciones, A13 2 × 5.50 (sum. 1), A14 1 × 50.00 (sum. 0).
class VisorPuntos : public VentanaInformePrueba<BaseRaa, FrmQumPunRep> {
protected:
    VisorPuntos()
    {
        // The minimum balances are set here so that the colours have something to compare against:
        // M2 ends under its minimum and M3 exactly on it. Type 4 moves I1 to the non-essential
        // supplies, and M5 gets a Null form and concentration to exercise the text searches.
        EscribirGuionBase(bd(),
                          "UPDATE TblSeleccion SET SelSal = 5 WHERE SelId = 2;"
                          "UPDATE TblSeleccion SET SelSal = 3 WHERE SelId = 3;"
                          "UPDATE TblSeleccion SET SelTip = 4 WHERE SelId = 4;"
                          "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelPor, "
                          "SelSal, SelDis, "
                          "SelCla, SelAct) VALUES (5, 1, 'M5', 'SUMINISTRO M5', NULL, NULL, '0', 10, 0, 0, 0, 1);"
                          "INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, PreCos, GruCod, TipCod) VALUES "
                          "('A13', 1, 0, 'INYECTABLE', '5.50', 1, 1), ('A14', 1, 0, 'SUTURA', '50.00', 1, 1);"
                          "INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreCla, PreAct) VALUES "
                          "(5, 'A13', 'INYECTABLE', 1, 0, 0, 1), (6, 'A14', 'SUTURA', 1, 0, 0, 1);");
        CargarNombresFuentes();
        Informe(1, 1, 3);
        // The first quantity opens the month and the seventh is taken away from it: M1 ends at 5 -
        // 5 = 0, and I1, with nothing to start from, ends at 0 - 2 = -2. Lines given a single
        // quantity end the month with that same balance.
        Linea(1, 1, {5, 0, 0, 0, 0, 0, 5});
        Linea(1, 2, {3});
        Linea(1, 3, {3});
        Linea(1, 5, {1});
        Linea(1, 4, {0, 0, 0, 0, 0, 0, 2});
        Raa(1, 1, 3);
        LineaRaa(1, 1, 3, "5", "2");
        // A unit cost of 0 with a supply cost of 12.50 covers the case where the line total comes
        // from the supplies. The next line has zero attendances, which the report of one point
        // drops and the grouped one keeps.
        LineaRaa(1, 2, 3, "0", "12.50");
        LineaRaa(1, 3, 0, "2.5", "0");
        LineaRaa(1, 5, 2, "5.50", "1");
        LineaRaa(1, 6, 1, "50.00", "0");
    }
    ~VisorPuntos() override
    {
        // Both are globals that outlive the window, so they are put back here; otherwise a test
        // that turned on automatic search or direct printing would change how the next one
        // behaves.
        ImpresionDirecta = false;
        BusquedaUsuario = 0;
    }

    void Abrir(const QString& codigo)
    {
        AbrirVentana(codigo);
        // Closing must destroy the window, since the cancel tests check that the pointer has
        // become null. The fixed size keeps the column widths comparable within a test.
        ventana->setAttribute(Qt::WA_DeleteOnClose);
        ventana->resize(1200, 700);
        TomarControles();
    }
    void TomarControles()
    {
        // These are plain pointers owned by the window. They hold from Abrir() until the window
        // closes and have to be taken again if another window is opened.
        cab = Control<Grilla>("VfxCab");
        rep = Control<Grilla>("VfxRep");
        col = Control<QComboBox>("CboCol");
        bus = Control<QComboBox>("CboBus");
        chkBus = Control<QCheckBox>("ChkBus");
        chkOpt = Control<QCheckBox>("ChkOpt");
    }
    void CargarImm()
    {
        // The three ones are the registered, reported and consolidated points shown at the foot of
        // the heading grid. The id must be that of a seeded report; 1 is the March IMM of point
        // 101.
        ventana->CargarImmInd(1, "C.S. NORTE (101)", "marzo", "Registro Manual", 1, 1, 1, "ANA PEREZ ROJAS");
        ProcesarVisorPuntos();
    }
    void CargarRaa(int id = 1)
    {
        // Report 1 is seeded by the fixture. Any other id has to be created with Raa() and
        // LineaRaa() before this call.
        ventana->CargarRaaInd(id, "C.S. NORTE (101)", "marzo", "S SUS", "Registro Manual", 1, 1, 1, "ANA PEREZ ROJAS",
                              "PRIMER NIVEL", 1, 0);
        ProcesarVisorPuntos();
    }
    // Una búsqueda tecleada: la columna, los textos de sus cajas (uno: TxtBus) y Enter.
    void Buscar(const QString& columna, const QStringList& textos)
    {
        // One text goes to the single box and several go to the numbered ones, so textos may hold
        // up to three entries. An empty string is still written, which clears what an earlier
        // search left in that box.
        col->setCurrentIndex(col->findText(columna));
        const char* tres[] = {"TxtBu1", "TxtBu2", "TxtBu3"};
        for (int i = 0; i < textos.size(); ++i) Escribir(textos.size() == 1 ? "TxtBus" : tres[i], textos[i]);
        // Enter goes to whichever widget has the focus after the writing, not to a named box, so
        // the search starts from the keyboard as it would for a user.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ProcesarVisorPuntos();
    }
    void ElegirClasificacion(const QString& texto)
    {
        // setCurrentIndex() does not emit activated(), which Qt reserves for a choice made by the
        // user. It is emitted by hand so that the window reacts as if the entry had been picked.
        bus->setCurrentIndex(bus->findText(texto));
        emit bus->activated(bus->currentIndex());
        ProcesarVisorPuntos();
    }
    QStringList Columna(int columna) const
    {
        QStringList textos;
        // Row 0 holds the column titles and is skipped. In the RAA of one point the last entry
        // returned belongs to the totals row, which is why the expected code lists there end in an
        // empty string.
        for (int fila = 1; fila < rep->Filas(); ++fila) textos << rep->Texto(fila, columna);
        return textos;
    }
    QStringList Cabecera() const
    {
        QStringList filas;
        // Label and value are joined with nothing between them, so an expected entry reads "Mes
        // Reportado:abril". The heading grid has no title row and is read from row 0.
        for (int fila = 0; fila < cab->Filas(); ++fila) filas << cab->Texto(fila, 0) + cab->Texto(fila, 1);
        return filas;
    }
    // 20 suministros más (S06 a S25) en los IMM de abril de los tres puntos y del almacén.
    void AbrilDeTodos()
    {
        // Numbers are padded to two digits so that text order matches numeric order, S06 before
        // S10. Ids start at 6 because 1 to 5 are already taken by the fixture.
        for (int sel = 6; sel <= 25; ++sel)
            EscribirBase(bd(),
                         "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelPor, "
                         "SelSal, "
                         "SelDis, SelCla, SelAct) VALUES (?, 1, ?, ?, 'TAB', '1 mg', '0', 10, 0, 0, 0, 1)",
                         {sel, QStringLiteral("S%1").arg(sel, 2, 10, QLatin1Char('0')),
                          QStringLiteral("SUMINISTRO S%1").arg(sel, 2, 10, QLatin1Char('0'))});
        // Reports 10 to 13 belong to points 0 to 3, each with 20 lines, 80 in all. The opening
        // balance equals the point number, so the warehouse, point 0, has a zero balance on all of
        // its lines and the others do not.
        for (int punto = 0; punto <= 3; ++punto) {
            Informe(10 + punto, punto, 4);
            for (int sel = 6; sel <= 25; ++sel) Linea(10 + punto, sel, {punto});
        }
    }

    Grilla* cab = nullptr;
    Grilla* rep = nullptr;
    QComboBox* col = nullptr;
    QComboBox* bus = nullptr;
    QCheckBox* chkBus = nullptr;
    QCheckBox* chkOpt = nullptr;
};

TEST_F(VisorPuntos, ElImmDeUnPuntoSeColoreaContraElSaldoMinimoYCancelarVaEnDosPasos)
{
    Abrir("QumPunRepImm");
    EXPECT_EQ(ventana->windowTitle(),
              "QUMA > Puntos de Información (PI) > Reportes > Informe Mensual de Movimiento (IMM)");
    EXPECT_FALSE(Boton("CmdImprimir")->isEnabled());
    EXPECT_FALSE(col->isEnabled());
    EXPECT_FALSE(chkOpt->isVisibleTo(ventana));

    CargarImm();
    EXPECT_EQ(Cabecera(), QStringList({"Punto de Información:C.S. NORTE (101)", "Representante:ANA PEREZ ROJAS",
                                       "Mes Reportado:marzo", "Envío de Información:Registro Manual",
                                       "P./Inf. Registrados:1", "P./Inf. Reportados:1", "P./Inf. Consolidados:1"}));
    // The RAA and the grouped reports have other column sets, so the column count shows that the
    // grid was laid out for the IMM of one point.
    EXPECT_EQ(rep->Columnas(), ColImmPunto::Total);
    EXPECT_EQ(Columna(ColImmPunto::Codigo), QStringList({"M1", "M2", "M3", "M5", "I1"}));
    EXPECT_EQ(Columna(ColImmPunto::SfT), QStringList({"0", "3", "3", "1", "-2"}));
    EXPECT_EQ(Columna(ColImmPunto::SmT), QStringList({"5", "3", "3", "1", "0"}));
    EXPECT_EQ(rep->Texto(4, ColImmPunto::Forma), "");  // una forma Null se ve vacía
    // The minimum balance travels in a column of zero width: the colouring can use it while the
    // user does not see it.
    EXPECT_EQ(rep->AnchoColumna(ColImmPunto::SelSal), 0);
    // Rojo sin saldo, naranja bajo el mínimo (también un saldo negativo), nada en el mínimo.
    EXPECT_EQ(rep->ColorFondoCelda(1, 0), kColorRojo);
    // M2 has 3 against a minimum of 5. M1, with 0 against a minimum of 0, is red although it is
    // not under its minimum, so an exact zero is decided apart from the comparison. I1, at -2
    // against 0, takes the orange of the comparison and not the red.
    EXPECT_EQ(rep->ColorFondoCelda(2, 0), kColorNaranja);
    EXPECT_EQ(rep->ColorFondoCelda(5, 0), kColorNaranja);
    for (int fila : {3, 4}) {
        EXPECT_NE(rep->ColorFondoCelda(fila, 0), kColorRojo) << fila;
        EXPECT_NE(rep->ColorFondoCelda(fila, 0), kColorNaranja) << fila;
    }
    EXPECT_EQ(col->currentText(), "Suministro");
    EXPECT_EQ(ventana->TipoReporte(), "Individual");
    EXPECT_FALSE(chkOpt->isVisibleTo(ventana));  // en el IMM de un punto no hace nada
    EXPECT_TRUE(Boton("CmdImprimir")->isEnabled());
    EXPECT_FALSE(Boton("CmdNuevo")->isEnabled());

    // The first Cancel empties the grid, title row included, and gives "Nuevo" back. Only with
    // nothing loaded does the second one close the window and return VentanaActual to the main
    // window.
    Clic(Boton("CmdCancelar"));
    EXPECT_EQ(rep->Filas(), 0);
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    EXPECT_FALSE(Boton("CmdImprimir")->isEnabled());
    EXPECT_FALSE(col->isEnabled());
    Clic(Boton("CmdCancelar"));
    ProcesarVisorPuntos();
    EXPECT_TRUE(ventana.isNull());
    EXPECT_EQ(VentanaActual, "Mdi");
}

TEST_F(VisorPuntos, LasBusquedasDeSuministrosSonLiteralesYDejanFueraLoNull)
{
    Abrir("QumPunRepImm");
    CargarImm();
    struct Caso {
        const char* columna;
        QStringList textos;
        QStringList codigos;
    };
    // The three-box searches compare name, form and concentration, so M5 with its Null values
    // drops out even when the boxes are empty. The search by code does not look at those columns
    // and finds M5 again. "%" has to match as a character, not as a wildcard, hence no rows.
    const Caso casos[] = {
        {.columna = "Suministro Esencial", .textos = {"", "", ""}, .codigos = {"M1", "M2", "M3"}},
        {.columna = "Suministro NO Esencial", .textos = {"", "", ""}, .codigos = {"I1"}},
        {.columna = "Suministro", .textos = {"suministro m2", "", ""}, .codigos = {"M2"}},
        {.columna = "Código", .textos = {"m"}, .codigos = {"M1", "M2", "M3", "M5"}},
        {.columna = "Código", .textos = {"%"}, .codigos = {}},
    };
    for (const Caso& caso : casos) {
        // Messages are cleared for each case so that a notice from an earlier search cannot
        // satisfy the check of this one.
        servicios.Limpiar();
        Buscar(caso.columna, caso.textos);
        EXPECT_EQ(Columna(ColImmPunto::Codigo), caso.codigos) << caso.columna;
        if (caso.codigos.isEmpty()) {
            EXPECT_EQ(servicios.UltimoTexto(), "No hay suministros con esa búsqueda.");
        }
    }
    // Lo tecleado se ve en mayúsculas; la cabecera y el estado siguen.
    EXPECT_EQ(Control("TxtBus")->text(), "%");
    Buscar("Suministro", {"suministro m2", "", ""});
    EXPECT_EQ(Control("TxtBu1")->text(), "SUMINISTRO M2");
    EXPECT_EQ(cab->Texto(2, 1), "marzo");
    EXPECT_TRUE(Boton("CmdImprimir")->isEnabled());
}

TEST_F(VisorPuntos, LaClasificacionMarcaYBuscaYElSeparadorNoTocaLasMarcas)
{
    // The two kinds of group are linked differently: a classification points to a supply by SelId,
    // here 2, and a monitoring group by its code, here I1. The list shows the first by its short
    // name, ANALG, and the second by its full name.
    EscribirGuionBase(bd(),
                      "INSERT INTO TblClasificaciones (ClaId, ClaTip, ClaNom, ClaSgs) VALUES (1, 1, 'ANALGESICOS', "
                      "'ANALG');"
                      "INSERT INTO TblClasificacion (ClaId, SelId, PreId, EstCod) VALUES (1, 2, 0, '0');"
                      "INSERT INTO TblMonitoreos (MonId, MonTip, MonNom) VALUES (101, 1, 'TRAZADORES');"
                      "INSERT INTO TblMonitoreo (MonId, MonCod) VALUES (101, 'I1');");
    Abrir("QumPunRepImm");
    CargarImm();
    col->setCurrentIndex(col->findText("Clasificaciones (Sum)"));
    EXPECT_TRUE(bus->isVisibleTo(ventana));
    EXPECT_FALSE(Control("TxtBu1")->isVisibleTo(ventana));
    EXPECT_EQ(Columna(0).size(), 5);  // elegir la columna no busca

    ElegirClasificacion("ANALG");
    EXPECT_EQ(Columna(ColImmPunto::Codigo), QStringList({"M2"}));
    // Choosing an entry writes the marks to SelCla in the database and the search then lists the
    // marked supplies. The marks are checked in the table as well as in the grid because they
    // persist beyond the window.
    EXPECT_EQ(Filas("SELECT SelId FROM TblSeleccion WHERE SelCla = 1"), QStringList({"2"}));
    EXPECT_EQ(ClasificacionReportada, "ANALG");

    // The separator is an ordinary entry of the list and can be picked. It must leave both the
    // marks and the rows of the previous choice as they were.
    ElegirClasificacion("-------------------------");
    EXPECT_EQ(Filas("SELECT SelId FROM TblSeleccion WHERE SelCla = 1"), QStringList({"2"}));
    EXPECT_EQ(Columna(ColImmPunto::Codigo), QStringList({"M2"}));

    // A new choice replaces the marks instead of adding to them: supply 2 loses its mark and
    // supply 4, which is I1, receives it.
    ElegirClasificacion("TRAZADORES");
    EXPECT_EQ(Filas("SELECT SelId FROM TblSeleccion WHERE SelCla = 1"), QStringList({"4"}));
    EXPECT_EQ(Columna(ColImmPunto::Codigo), QStringList({"I1"}));
}

TEST_F(VisorPuntos, LaBusquedaAutomaticaCorreAlTeclearYSeGuardaParaElUsuario)
{
    Abrir("QumPunRepImm");
    CargarImm();
    EXPECT_FALSE(chkBus->isChecked());
    Clic(chkBus);
    EXPECT_TRUE(chkBus->isChecked());
    // With automatic search on, typing itself runs the query, so the search button is switched
    // off. The setting is written to the user's row, here the user with id 0.
    EXPECT_FALSE(Boton("CmdBuscar")->isEnabled());
    EXPECT_EQ(Entero("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 0"), 1);
    Control("TxtBu1")->setFocus();
    Teclear(Control("TxtBu1"), "suministro m3");
    ProcesarVisorPuntos();
    EXPECT_EQ(Columna(ColImmPunto::Codigo), QStringList({"M3"}));
    // Una comilla no llega a la caja ni busca.
    Teclear(Control("TxtBu1"), "'");
    EXPECT_EQ(Control("TxtBu1")->text(), "SUMINISTRO M3");
}

TEST_F(VisorPuntos, ElImmAgrupadoTraePrimeroLos50YLaBusquedaTodosConElAlmacen)
{
    AbrilDeTodos();
    Abrir("QumPunRepImm");
    // The first argument is the month number and the last the count of reported points, shown as
    // given in the heading.
    ventana->CargarImmAgr(4, "abril", 4);
    ProcesarVisorPuntos();
    EXPECT_EQ(Cabecera(), QStringList({"Mes Reportado:abril", "Puntos de Inf. Reportados:4"}));
    EXPECT_EQ(rep->Columnas(), ColImmPuntos::Total);
    // The first load is cut to a fixed number of lines, not of supplies. At four lines per supply,
    // 50 lines hold twelve whole supplies and two lines of the thirteenth.
    EXPECT_EQ(rep->Filas() - 1, kPrimerosAgrupado);
    // Las líneas de un suministro juntas, los puntos por clase y nombre.
    const int codigo = ColImmPuntos::Desplazamiento + ColImmPunto::Codigo;
    EXPECT_EQ(rep->Texto(1, codigo), "S06");
    EXPECT_EQ(rep->Texto(4, codigo), "S06");
    EXPECT_EQ(rep->Texto(5, codigo), "S07");
    EXPECT_EQ(ventana->TipoReporte(), "Agrupado");
    EXPECT_TRUE(chkOpt->isVisibleTo(ventana));
    EXPECT_EQ(chkOpt->text(), "Agrupar");
    // El almacén (punto 0) no tiene saldo: rojo.
    const int sft = ColImmPuntos::Desplazamiento + ColImmPunto::SfT;
    for (int fila = 1; fila <= 4; ++fila) {
        // The place of the warehouse among the four lines of a supply is not assumed: rows with a
        // balance are passed over and the ones at zero must be red.
        if (rep->Texto(fila, sft) != "0") continue;
        EXPECT_EQ(rep->ColorFondoCelda(fila, 0), kColorRojo) << fila;
    }

    // An empty code matches everything, and a search is not subject to the cut of the first load:
    // 20 supplies by 4 points give 80 lines, 20 of them for each point.
    Buscar("Código", {""});
    EXPECT_EQ(rep->Filas() - 1, 80);
    EXPECT_EQ(Columna(ColImmPuntos::PunCod).count("101"), 20);
    EXPECT_EQ(Columna(sft).count("0"), 20);  // las líneas del almacén

    Clic(chkOpt);
    EXPECT_TRUE(rep->CombinarCeldas());
    for (int c = 3; c <= 6; ++c) EXPECT_TRUE(rep->CombinarColumna(c)) << c;
    Clic(chkOpt);
    EXPECT_FALSE(rep->CombinarCeldas());
}

// La primera carga del IMM agrupado no ordena el mes entero: recorre los suministros en el
// orden de su índice y sólo ordena los puntos de cada uno.
TEST_F(VisorPuntos, ElImmAgrupadoLeeLosSuministrosEnElOrdenDeSuIndice)
{
    AbrilDeTodos();
    const SentenciaLista sentencia = ConsultaImmPuntos(4, GestionActual, std::nullopt);
    // The cut-down statement is optional and is dereferenced below, so the test has to stop here
    // if it is absent.
    ASSERT_TRUE(sentencia.corte);
    QStringList plan;
    Consulta consulta(bd(), "EXPLAIN QUERY PLAN " + sentencia.corte->sql.toStdString(), sentencia.corte->valores);
    while (consulta.Siguiente()) plan << consulta.Texto("detail");
    const QString texto = plan.join(" / ");
    for (const char* indice :
         {"IdxTblSeleccion_SelTip_SelNom_SelFof_SelCon", "IdxTblIMMs_IMMGes_IMMNro", "IdxTblIMM_SelId_IMMId"})
        EXPECT_TRUE(texto.contains(indice)) << indice << ": " << texto.toStdString();
    // SQLite reports a full sort with exactly these words. A sort limited to the trailing terms is
    // worded differently, as "RIGHT PART OF ORDER BY" or similar, and does not match, so sorting
    // the points inside each supply is still allowed.
    EXPECT_FALSE(texto.contains("TEMP B-TREE FOR ORDER BY")) << texto.toStdString();
}

TEST_F(VisorPuntos, ElRaaDeUnPuntoCosteaSinCostoUnitarioYTotaliza)
{
    Abrir("QumPunRepRaa");
    EXPECT_EQ(ventana->windowTitle(),
              "QUMA > Puntos de Información (PI) > Reportes > Reporte de Atenciones Agrupadas (RAA)");
    CargarRaa();
    EXPECT_EQ(cab->Filas(), 11);
    EXPECT_EQ(cab->Texto(1, 1), "S SUS");
    EXPECT_EQ(cab->Texto(3, 1), "PRIMER NIVEL");
    // Rows 9 and 10 of the heading count what is listed: four services and 3 + 3 + 2 + 1 = 9
    // attendances. A12 has no attendances and is left out of both.
    EXPECT_EQ(cab->Texto(9, 1), "4");
    EXPECT_EQ(cab->Texto(10, 1), "9");
    EXPECT_EQ(Columna(ColRaaPunto::Codigo), QStringList({"A10", "A11", "A13", "A14", ""}));
    EXPECT_EQ(Columna(ColRaaPunto::Numero), QStringList({"1", "2", "3", "4", ""}));
    // Los costos como sus totales, no "5" y "15" junto a "88.50".
    EXPECT_EQ(Columna(ColRaaPunto::CostoUnitario), QStringList({"5.00", "0.00", "5.50", "50.00", ""}));
    // The total is attendances by unit cost, 3 × 5 = 15 and 2 × 5.50 = 11. With a unit cost of
    // zero the supply cost is taken as it stands, so A11 shows 12.50 and not three times that. The
    // sum is 15 + 12.50 + 11 + 50 = 88.50.
    EXPECT_EQ(Columna(ColRaaPunto::CostoTotal), QStringList({"15.00", "12.50", "11.00", "50.00", "88.50"}));
    EXPECT_EQ(Columna(ColRaaPunto::CostoSuministros), QStringList({"2.00", "12.50", "1.00", "0.00", "15.50"}));
    EXPECT_EQ(rep->Texto(5, ColRaaPunto::Atenciones), "9");
    EXPECT_EQ(rep->ColorFondoCelda(5, 0), 0xC07000u);
    EXPECT_EQ(rep->ColorTextoCelda(5, ColRaaPunto::CostoTotal), kColorBlanco);
    EXPECT_EQ(col->currentText(), "Prestación");

    // "Costo de uso de Suministros" muestra su columna y desmarcada deja el ancho del reporte.
    EXPECT_EQ(chkOpt->text(), "Costo de uso de Suministros");
    // The width is remembered first because showing the supply cost takes room from the service
    // column, and unticking has to restore exactly this value.
    const int anchoPrestacion = rep->AnchoColumna(ColRaaPunto::Prestacion);
    EXPECT_EQ(rep->AnchoColumna(ColRaaPunto::CostoSuministros), 0);
    Clic(chkOpt);
    EXPECT_EQ(rep->AnchoColumna(ColRaaPunto::CostoSuministros), 1500);
    EXPECT_LT(rep->AnchoColumna(ColRaaPunto::Prestacion), anchoPrestacion);
    Clic(chkOpt);
    EXPECT_EQ(rep->AnchoColumna(ColRaaPunto::CostoSuministros), 0);
    EXPECT_EQ(rep->AnchoColumna(ColRaaPunto::Prestacion), anchoPrestacion);
}

TEST_F(VisorPuntos, ElCostoUnitarioEsExactoSinBusquedaAutomaticaYPrefijoConElla)
{
    Abrir("QumPunRepRaa");
    CargarRaa();
    // Without automatic search the cost is compared whole: "5" finds A10, shown as 5.00, but
    // neither 5.50 nor 50.00. The trailing empty code is the totals row.
    Buscar("Costo Unitario", {"5"});
    EXPECT_EQ(Columna(ColRaaPunto::Codigo), QStringList({"A10", ""}));
    // La búsqueda vuelve a numerar, costear y contar sobre lo encontrado.
    EXPECT_EQ(cab->Texto(9, 1), "1");
    EXPECT_EQ(cab->Texto(10, 1), "3");
    Clic(chkBus);
    // With automatic search on, a half-typed number must already find something, so the same "5"
    // works as a prefix and brings 5, 5.50 and 50.00. The next search applies it to the
    // attendances, where A10 and A11 both have 3.
    Buscar("Costo Unitario", {"5"});
    EXPECT_EQ(Columna(ColRaaPunto::Codigo), QStringList({"A10", "A13", "A14", ""}));
    Buscar("Nº de Prestaciones", {"3"});
    EXPECT_EQ(Columna(ColRaaPunto::Codigo), QStringList({"A10", "A11", ""}));
}

TEST_F(VisorPuntos, UnRaaSinAtencionesLoAvisaConSuFilaDeTotalesEnCero)
{
    Raa(2, 2, 3);
    // The only line has zero attendances, so the report exists but has nothing to list. What
    // remains is the title row and a totals row, and printing stays available.
    LineaRaa(2, 1, 0, "12", "0");
    Abrir("QumPunRepRaa");
    CargarRaa(2);
    EXPECT_EQ(servicios.UltimoTexto(), "Este (RAA) se guardó sin prestaciones establecidas.");
    EXPECT_EQ(rep->Filas(), 2);
    EXPECT_EQ(cab->Texto(9, 1), "0");
    EXPECT_EQ(cab->Texto(10, 1), "0");
    EXPECT_EQ(rep->Texto(1, ColRaaPunto::Atenciones), "0");
    EXPECT_EQ(rep->Texto(1, ColRaaPunto::CostoTotal), "0.00");
    EXPECT_EQ(rep->Texto(1, ColRaaPunto::CostoSuministros), "0.00");
    EXPECT_TRUE(Boton("CmdImprimir")->isEnabled());
}

TEST_F(VisorPuntos, ElRaaAgrupadoListaTambienLasLineasSinAtenciones)
{
    Raa(2, 2, 3);
    LineaRaa(2, 1, 4, "12", "0");
    Raa(3, 3, 3, 2, 101);  // otra fuente: no entra
    LineaRaa(3, 4, 1, "3", "0");
    Abrir("QumPunRepRaa");
    // The fixture's March report brings five lines and the one of point 2 adds another A10, six in
    // all. Unlike the report of one point, this grid has no totals row and keeps the lines without
    // attendances.
    ventana->CargarRaaAgr(3, "marzo", "S SUS", 1, 0, 2);
    ProcesarVisorPuntos();
    EXPECT_EQ(Cabecera(),
              QStringList({"Mes Reportado:marzo", "Fuente de Reposición:S SUS", "Puntos de Inf. Reportados:2"}));
    EXPECT_EQ(rep->Columnas(), ColRaaPuntos::Total);
    // Por nombre de prestación; A12 con cero atenciones también.
    EXPECT_EQ(Columna(ColRaaPuntos::Codigo), QStringList({"A10", "A10", "A11", "A13", "A14", "A12"}));
    EXPECT_TRUE(Columna(ColRaaPuntos::Atenciones).contains("0"));  // A12 de cero atenciones
    EXPECT_EQ(Columna(ColRaaPuntos::Punto).count("C.S. SUR"), 1);
    EXPECT_EQ(rep->Filas() - 1, 6);
    EXPECT_EQ(chkOpt->text(), "Agrupar");
    Clic(chkOpt);
    EXPECT_TRUE(rep->CombinarColumna(ColRaaPuntos::Codigo));
    EXPECT_TRUE(rep->CombinarColumna(ColRaaPuntos::Prestacion));
}

TEST_F(VisorPuntos, NuevoSinEleccionPintaElBotonYAgrupadoAbreLaListaDeReportes)
{
    Abrir("QumPunRepImm");
    // The answer to the pop-up menu is arranged before the click that opens it. An empty answer
    // stands for closing the menu without choosing, which leaves the report type at "0".
    AlAbrirMenuOpcion(QString());
    Clic(Boton("CmdNuevo"));
    EXPECT_EQ(ventana->TipoReporte(), "0");
    EXPECT_EQ(ColorFondo(Boton("CmdNuevo")), kColorAmarillo);

    // The watcher has to exist before the click so that it catches the list when it appears. It
    // does nothing with it: the type is already "Agrupado" although no month has been picked.
    AlMostrarse<FrmOtrLisRsi> lista([](FrmOtrLisRsi*) {});
    AlAbrirMenuOpcion("Agrupado");
    Clic(Boton("CmdNuevo"));
    ProcesarVisorPuntos();
    EXPECT_TRUE(lista.Atendido());
    EXPECT_EQ(ventana->TipoReporte(), "Agrupado");
    // Confirms that both prepared menu answers were used up; one left over would mean that a click
    // did not open its menu.
    EXPECT_EQ(MenusSinAbrir(), 0);
}

TEST(ReportesPuntos, LosPasosDelRaaNumeranCosteanYTotalizan)
{
    // The rows arrive as text, with costs in mixed forms. The second has a unit cost of "0.00" and
    // the third an empty one, and both must take the supply cost as their total, 700.25 and 300.
    std::vector<QStringList> filas = {
        {"", "A", "X", "", "3", "5", "15", "2", "1"},
        {"", "B", "Y", "", "2", "0.00", "0", "700.25", "2"},
        {"", "C", "Z", "", "1", "", "", "300", "3"},
    };
    AjustarCostosRaa(filas);
    EXPECT_EQ(filas[0][0], "1");
    EXPECT_EQ(filas[2][0], "3");
    // Los costos como se muestra el dinero, no "15" y "300" junto a "1,015.25".
    EXPECT_EQ(filas[0][ColRaaPunto::CostoUnitario], "5.00");
    EXPECT_EQ(filas[0][ColRaaPunto::CostoTotal], "15.00");
    EXPECT_EQ(filas[1][ColRaaPunto::CostoUnitario], "0.00");
    EXPECT_EQ(filas[1][ColRaaPunto::CostoTotal], "700.25");
    EXPECT_EQ(filas[2][ColRaaPunto::CostoTotal], "300.00");
    EXPECT_EQ(filas[0][ColRaaPunto::CostoSuministros], "2.00");
    // Totals are read back from the already formatted rows: 15 + 700.25 + 300 = 1,015.25 for the
    // cost and 2 + 700.25 + 300 = 1,002.25 for the supplies. With no rows the sum is "0.00" and
    // not an empty text.
    const TotalesRaa totales = SumarRaa(filas);
    EXPECT_EQ(totales.prestaciones, "3");
    EXPECT_EQ(totales.atenciones, "6");
    EXPECT_EQ(totales.costoTotal, "1,015.25");  // pasado 999, con miles
    EXPECT_EQ(totales.costoSuministros, "1,002.25");
    EXPECT_EQ(SumarRaa({}).costoTotal, "0.00");
}

TEST(ReportesPuntos, LaAyudaDeLasColumnasDelImmNombraSuFuente)
{
    struct Caso {
        int columna;
        const char* ayuda;
    };
    // Quantity columns join the name of the quantity to that of the source. Three sources come
    // from the arguments and TOTAL is fixed. Columns that hold no quantity, such as the name or
    // the id, give an empty help text.
    for (const Caso caso : {Caso{ColImmPunto::SmS, "Saldo Inicio del Mes SUS."},
                            {ColImmPunto::RmT, "Recibido en el Mes TOTAL."},
                            {ColImmPunto::CmV, "Consumo del Mes VENTAS."},
                            {ColImmPunto::ApS, "Ajuste Positivo (+) SUS."},
                            {ColImmPunto::AnP, "Ajuste Negativo (-) PROG."},
                            {ColImmPunto::SfT, "Saldo Final del Mes TOTAL."},
                            {ColImmPunto::Suministro, ""},
                            {ColImmPunto::SelId, ""}})
        EXPECT_EQ(AyudaColumnaImmPunto(caso.columna, "SUS", "PROG", "VENTAS"), QString::fromUtf8(caso.ayuda))
            << caso.columna;
}

// --- Impresión ------------------------------------------------------------------------

TEST_F(VisorPuntos, ElImmDeUnPuntoSeImprimeConElPuntoYLaClasificacionDeLaCargaQueSeVe)
{
    EscribirGuionBase(bd(),
                      "INSERT INTO TblClasificaciones (ClaId, ClaTip, ClaNom, ClaSgs) VALUES (1, 1, 'ANALGESICOS', "
                      "'ANALG');"
                      "INSERT INTO TblClasificacion (ClaId, SelId, PreId, EstCod) VALUES (1, 2, 0, '0');");
    Abrir("QumPunRepImm");
    CargarImm();
    auto libro = Imprimir();
    ASSERT_TRUE(libro);
    EXPECT_EQ(PlantillaImpresa(), "QumPunRepImm");
    EXPECT_TRUE(libro->Protegida());
    EXPECT_EQ(libro->Texto("V3"), "");
    EXPECT_EQ(libro->Texto("V5"), "C.S. NORTE (101)");
    EXPECT_EQ(libro->Texto("D6"), "ANA PEREZ ROJAS");
    EXPECT_EQ(libro->Texto("V6"), "marzo");
    // Cinco filas desde la 12: las cuentas bajan de la fila 17 a la 20 y quien imprime a la 22.
    EXPECT_EQ(libro->Texto("A12"), "M1");
    EXPECT_EQ(libro->Texto("A16"), "I1");
    EXPECT_EQ(libro->Texto("Z13"), "3");
    // The template carries two data rows, 12 and 13. Five supplies need three more, so whatever
    // lies below moves down by three: 17 to 20 and 19 to 22.
    for (const char* cuenta : {"F20", "L20", "S20"}) EXPECT_EQ(libro->Texto(cuenta), "1") << cuenta;
    EXPECT_FALSE(libro->Texto("C22").isEmpty());
    // El envío de la información no se imprime.
    for (int fila = 1; fila <= libro->UltimaFilaConValor(); ++fila)
        for (const char* columna : {"D", "L", "V"})
            EXPECT_NE(libro->Texto(QStringLiteral("%1%2").arg(columna).arg(fila)), "Registro Manual");
    EXPECT_EQ(ColorFondo(Boton("CmdImprimir")), kColorAmarillo);
    EXPECT_EQ(Foco(), "CmdImprimir");
    EXPECT_FALSE(Boton("CmdNuevo")->isEnabled());

    // Una fila: la segunda fila de datos se va y las cuentas suben a la 16.
    col->setCurrentIndex(col->findText("Clasificaciones (Sum)"));
    ElegirClasificacion("ANALG");
    libro = Imprimir();
    ASSERT_TRUE(libro);
    EXPECT_EQ(libro->Texto("V3"), "ANALG");
    EXPECT_EQ(libro->Texto("A12"), "M2");
    // With one line the spare template row is removed, so the counts go from 17 to 16 and A13 is
    // blank.
    EXPECT_EQ(libro->Texto("F16"), "1");
    EXPECT_EQ(libro->Texto("A13"), "");
    // Otra búsqueda deja la celda vacía aunque la barra muestre la clasificación de antes.
    Buscar("Código", {"M"});
    libro = Imprimir();
    ASSERT_TRUE(libro);
    EXPECT_EQ(libro->Texto("V3"), "");
    EXPECT_EQ(libro->Texto("A15"), "M5");
}

TEST_F(VisorPuntos, ElImmAgrupadoImprimeLasFilasQueSeVen)
{
    AbrilDeTodos();
    Abrir("QumPunRepImm");
    ventana->CargarImmAgr(4, "abril", 4);
    ProcesarVisorPuntos();
    auto libro = Imprimir();
    ASSERT_TRUE(libro);
    EXPECT_EQ(PlantillaImpresa(), "QumPunRepImmAgr");
    EXPECT_TRUE(libro->Protegida());
    // The grouped sheet prints the month together with the current year of work, while the
    // single-point sheet prints the month alone.
    EXPECT_EQ(libro->Texto("W6"), QStringLiteral("abril %1").arg(GestionActual));
    EXPECT_EQ(libro->Texto("D12"), "S06");
    // Las 50 filas de la primera carga: quien imprime y los puntos bajan 48 filas.
    EXPECT_EQ(libro->Texto("D61"), rep->Texto(50, ColImmPuntos::Desplazamiento));
    EXPECT_EQ(libro->Texto("D62"), "");
    EXPECT_EQ(libro->Texto("M63"), "4");
    EXPECT_FALSE(libro->Texto("C63").isEmpty());
    Buscar("Código", {""});
    libro = Imprimir();
    ASSERT_TRUE(libro);
    // The template has two data rows, so 80 lines insert 78 and the count of points moves from row
    // 15 to row 93. The first print, with 50 lines, left it at 63.
    EXPECT_EQ(libro->Texto("M93"), "4");  // las 80 filas de la búsqueda
}

// Por "&Nuevo" > Agrupado, con las filas agrupadas e impreso: "&Cancelar" deja "&Imprimir"
// apagado, como en el IMM de un punto.
TEST_F(VisorPuntos, CancelarElImmAgrupadoImpresoApagaImprimir)
{
    AbrilDeTodos();
    Abrir("QumPunRepImm");
    // The list is answered from inside its own appearance: a month is selected and accepted, which
    // loads the grouped report just as a user would.
    AlMostrarse<FrmOtrLisRsi> lista([](FrmOtrLisRsi* l) {
        Grilla* meses = l->findChild<Grilla*>("VfxLis");
        meses->setFocus();
        meses->FijarFila(1);
        QTest::mouseClick(l->findChild<QPushButton*>("CmdAceptar"), Qt::LeftButton);
    });
    AlAbrirMenuOpcion("Agrupado");
    Clic(Boton("CmdNuevo"));
    ProcesarVisorPuntos();
    ASSERT_TRUE(lista.Atendido());
    ASSERT_EQ(ventana->TipoReporte(), "Agrupado");
    ASSERT_TRUE(Boton("CmdImprimir")->isEnabled());
    // The grouping box is ticked on purpose, since Cancel has to clear it together with the grid
    // and the print button. The assertions above make sure that this starting state was really
    // reached.
    Clic(chkOpt);
    ASSERT_TRUE(chkOpt->isChecked());
    ASSERT_TRUE(Imprimir());
    Clic(Boton("CmdCancelar"));
    ProcesarVisorPuntos();
    EXPECT_EQ(rep->Filas(), 0);
    EXPECT_FALSE(chkOpt->isChecked());
    EXPECT_FALSE(Boton("CmdImprimir")->isEnabled());
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
}

TEST_F(VisorPuntos, ElRaaDeUnPuntoImprimeSusPrestacionesSinTocarLaGrillaDosVecesIgual)
{
    Abrir("QumPunRepRaa");
    CargarRaa();
    auto primero = Imprimir();
    ASSERT_TRUE(primero);
    EXPECT_EQ(PlantillaImpresa(), "QumPunRepRaa");
    // Title row, four services and totals. The totals go to their own place in the sheet and not
    // among the services, and leaving them in the grid is what makes a second print come out the
    // same.
    EXPECT_EQ(rep->Filas(), 6);  // la fila de totales sigue en la grilla
    EXPECT_EQ(rep->ColorFondoCelda(5, 0), 0xC07000u);
    auto segundo = Imprimir();
    ASSERT_TRUE(segundo);
    for (auto* libro : {primero.get(), segundo.get()}) {
        EXPECT_TRUE(libro->Protegida());
        EXPECT_EQ(libro->Texto("E6"), "C.S. NORTE (101)");
        EXPECT_EQ(libro->Texto("C7"), "S SUS");
        EXPECT_EQ(libro->Texto("E7"), "marzo");
        EXPECT_EQ(libro->Texto("C8"), "ANA PEREZ ROJAS");
        EXPECT_EQ(libro->Texto("F8"), "PRIMER NIVEL");
        // Cuatro prestaciones desde la fila 12; los totales bajan de la 14 a la 16.
        EXPECT_EQ(libro->Texto("B12"), "A10");
        EXPECT_EQ(libro->Texto("B15"), "A14");
        EXPECT_EQ(libro->Texto("E16"), "9");
        EXPECT_EQ(libro->Texto("G16"), "88.50");
        // With the supply cost hidden, its total is not written to the sheet. Ticking the box
        // below switches to another template, which does carry that column.
        EXPECT_FALSE(libro->TieneValor("H16"));
        EXPECT_EQ(libro->Texto("E18"), "1");
    }
    Clic(chkOpt);
    auto conSuministros = Imprimir();
    ASSERT_TRUE(conSuministros);
    EXPECT_EQ(PlantillaImpresa(), "QumPunRepRaaSum");
    EXPECT_EQ(conSuministros->Texto("H16"), "15.50");
    EXPECT_EQ(conSuministros->Texto("H13"), "12.5");
}

TEST_F(VisorPuntos, UnRaaSinPrestacionesSeImprimeConSusTotalesEnCero)
{
    Raa(2, 2, 3);
    LineaRaa(2, 1, 0, "12", "0");
    Abrir("QumPunRepRaa");
    CargarRaa(2);
    auto libro = Imprimir();
    ASSERT_TRUE(libro);
    EXPECT_EQ(libro->Texto("B12"), "");
    // With no services nothing is inserted, so the totals stay on row 14 of the template. The
    // totals row does not count as a service: B12 is blank.
    EXPECT_EQ(libro->Texto("E14"), "0");
    EXPECT_EQ(libro->Texto("G14"), "0.00");
    EXPECT_EQ(rep->Filas(), 2);
}

TEST_F(VisorPuntos, ElRaaAgrupadoSeImprimeConSuFuenteYSusPuntos)
{
    Raa(2, 2, 3);
    LineaRaa(2, 1, 4, "12", "0");
    Abrir("QumPunRepRaa");
    ventana->CargarRaaAgr(3, "marzo", "S SUS", 1, 0, 2);
    ProcesarVisorPuntos();
    auto libro = Imprimir();
    ASSERT_TRUE(libro);
    EXPECT_EQ(PlantillaImpresa(), "QumPunRepRaaAgr");
    EXPECT_EQ(libro->Texto("B7"), "S SUS");
    EXPECT_EQ(libro->Texto("B8"), "marzo");
    EXPECT_EQ(libro->Texto("D12"), "A10");
    // The two template rows grow to six, so what was on row 15 moves down by four to row 19.
    EXPECT_EQ(libro->Texto("H19"), "2");  // seis filas: de la 15 a la 19
}

TEST_F(VisorPuntos, SinFilasNoSeImprimeYElBotonQuedaAmarillo)
{
    Abrir("QumPunRepImm");
    CargarImm();
    Buscar("Código", {"X"});
    // One row means that only the titles are left, which is what a search without results
    // produces; after Cancel there would be none. This is the case in which printing must refuse.
    ASSERT_EQ(rep->Filas(), 1);
    servicios.Limpiar();
    EXPECT_FALSE(Imprimir());
    EXPECT_EQ(servicios.UltimoTexto(), "No hay registros para imprimir.");
    EXPECT_EQ(ColorFondo(Boton("CmdImprimir")), kColorAmarillo);
}

// --- Desde el menú --------------------------------------------------------------------

class VisorPuntosEnMenu : public VisorPuntos {
protected:
    VisorPuntosEnMenu()
    {
        // The main window has to be visible and active before the keys are sent, because the
        // shortcuts are tried through real key events.
        mdi = std::make_unique<FrmMdi>();
        mdi->show();
        QApplication::setActiveWindow(mdi.get());
    }
    ~VisorPuntosEnMenu() override
    {
        // The main window goes first and its pending deletions are run here, while the base
        // fixture with its database is still alive; base destructors run after this body.
        mdi.reset();
        ProcesarVisorPuntos();
    }
    void EnEtapa(int etapa)
    {
        // Changing the stage does not by itself refresh the menus, so the profile is applied right
        // after it.
        Etapa(etapa);
        mdi->AplicarPerfilMenu();
    }
    // Looks the window up on each call and gives null when none is open, so the result should not
    // be kept across a close.
    FrmQumPunRep* Abierta() const { return mdi->findChild<FrmQumPunRep*>(); }
    std::unique_ptr<FrmMdi> mdi;
};

TEST_F(VisorPuntosEnMenu, SoloLasEtapasDeSuPerfilLaAbrenPorMenuYPorTecla)
{
    struct Caso {
        int etapa;
        bool abre;
    };
    // Menu and key must agree for each stage: 9, 12 and 16 open the window, 13 and 6 do not.
    for (const Caso caso : {Caso{9, true}, {12, true}, {16, true}, {13, false}, {6, false}}) {
        EnEtapa(caso.etapa);
        for (const char* entrada : {"MnuQumPunRepImm", "MnuQumPunRepRaa"})
            EXPECT_EQ(mdi->EntradaAlcanzable(entrada), caso.abre) << caso.etapa << entrada;
        QTest::keyClick(mdi->PicSho(), Qt::Key_R, Qt::ShiftModifier);
        ProcesarVisorPuntos();
        EXPECT_EQ(Abierta() != nullptr, caso.abre) << caso.etapa;
        if (Abierta()) {
            EXPECT_EQ(VentanaActual, "QumPunRepRaa");
            // One Cancel is enough because no report has been loaded. The window has to be gone
            // before the next stage, or Abierta() would find the old one and a forbidden stage
            // would look allowed.
            QTest::mouseClick(Abierta()->findChild<QPushButton*>("CmdCancelar"), Qt::LeftButton);
            ProcesarVisorPuntos();
        }
        EXPECT_EQ(Abierta(), nullptr);
    }
    EnEtapa(9);
    ASSERT_TRUE(mdi->EjecutarEntrada("MnuQumPunRepImm"));
    ASSERT_NE(Abierta(), nullptr);
    EXPECT_EQ(Abierta()->Codigo(), "QumPunRepImm");
}

TEST_F(VisorPuntosEnMenu, AbiertaDirectaSuPrimerCancelarLaCierraSinTocarLosMenus)
{
    EnEtapa(9);
    // This sets up what the calling screen leaves behind: its own code as the current window, the
    // menus disabled and direct printing on. All of it has to be in place before the viewer is
    // shown.
    VentanaActual = "QumPunRegImm";
    Desactivar();
    ImpresionDirecta = true;
    auto* visor = qobject_cast<FrmQumPunRep*>(mdi->MostrarVentana("QumPunRepImm"));
    ASSERT_NE(visor, nullptr);
    visor->CargarImmInd(1, "C.S. NORTE (101)", "marzo", "Registro Manual", 1, 1, 1, "ANA PEREZ ROJAS");
    EXPECT_EQ(VentanaActual, "QumPunRepImm");
    EXPECT_FALSE(visor->findChild<QPushButton*>("CmdNuevo")->isEnabled());
    // A report is loaded, so a normal viewer would need two Cancels. Opened directly it closes on
    // the first, gives VentanaActual back to the calling screen and clears ImpresionDirecta.
    QTest::mouseClick(visor->findChild<QPushButton*>("CmdCancelar"), Qt::LeftButton);
    ProcesarVisorPuntos();
    EXPECT_EQ(Abierta(), nullptr);
    EXPECT_EQ(VentanaActual, "QumPunRegImm");
    EXPECT_FALSE(ImpresionDirecta);
    EXPECT_FALSE(mdi->EntradaAlcanzable("MnuQumPunRepImm"));  // los menús siguen apagados
}

}  // namespace
