/*
 * Checks the viewer that crosses points with months, quarters or supplies, in its four modes:
 * information received, declared points, supplies used and availability. A test inserts its rows,
 * opens the mode with Abrir, enables the criteria with Nuevo and picks one with ElegirCriterio,
 * which reads the base and fills the grid; rows added later show up when a criterion is chosen
 * again. Further tests cover printing, cancelling and access from the main window. The base, the
 * recorded notices and the global VentanaActual are shared by these steps.
 */
#include "PruebaInformesAtencionesDatos.h"
#include "PruebaVentanaInforme.h"

#include "platform/widgets/Grilla.h"
#include "points/ResumenPuntos.h"
#include "points/widgets/FrmQumPunRe1.h"
#include "shared/Casillas.h"
#include "shared/Conexion.h"
#include "shared/Programa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"
#include "support/LectorXlsx.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

namespace {

// Closing a window with WA_DeleteOnClose only schedules its deletion. These rounds carry it out,
// so that a test can then ask whether the window is gone.
void ProcesarResumen()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Las filas de una sentencia de matriz en la conexión abierta, como textos.
QList<QStringList> FilasUsoResumen(const SentenciaMatriz& sentencia)
{
    // Needs the connection already open. The values are bound to the sentence by the query, and
    // each cell is read as text so that two results can be compared directly.
    QList<QStringList> filas;
    Consulta consulta(ConexionActual(), sentencia.sql, sentencia.valores);
    while (consulta.Siguiente()) {
        QStringList fila;
        for (int i = 0; i < consulta.Columnas(); ++i) fila << consulta.Texto(i);
        filas << fila;
    }
    return filas;
}

const QString kVaciaResumen = QString(kMarcaVacia);
const QString kLlenaResumen = QString(kMarcaLlena);

// Doce casillas, llenas en los meses dados.
QStringList MarcasResumen(std::initializer_list<int> meses, int periodos = 12)
{
    // Periods count from 1: {2, 5} fills the second and fifth of the twelve boxes. With periodos
    // at 4 the same function serves the quarters, and a number outside the range fills nothing.
    QStringList marcas;
    for (int p = 1; p <= periodos; ++p)
        marcas << (std::find(meses.begin(), meses.end(), p) != meses.end() ? kLlenaResumen : kVaciaResumen);
    return marcas;
}

// La base de los informes de los puntos (101, 102, 103, activos) con un programa de id 1,
// para que su RAA no se confunda con el de la fuente 1.
class VisorResumen : public VentanaInformePrueba<BaseRaa, FrmQumPunRe1> {
protected:
    VisorResumen()
    {
        // Program 5 is inactive, so it must not appear among the criteria, where CHA does.
        EscribirGuionBase(bd(),
                          "INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES "
                          "(1, 'CHAGAS', 'CHA', 3, 1), (5, 'VIEJO', 'VIE', 3, 0);");
    }

    void Abrir(const QString& codigo)
    {
        AbrirVentana(codigo);
        // Makes closing destroy the window, which is what lets a test see it through
        // ventana.isNull(). After that, rep, col and bus point to nothing usable until Abrir runs
        // again.
        ventana->setAttribute(Qt::WA_DeleteOnClose);
        ventana->resize(1200, 700);
        rep = Control<Grilla>("VfxRep");
        col = Control<QComboBox>("CboCol");
        bus = Control<QComboBox>("CboBus");
    }
    void Nuevo()
    {
        // Fills the criteria without choosing one; the matrix waits for ElegirCriterio.
        Clic(Boton("CmdNuevo"));
        ProcesarResumen();
    }
    void ElegirCriterio(const QString& texto)
    {
        bus->setCurrentIndex(bus->findText(texto));
        // findText gives -1 for a text that is not in the list. A failed assertion leaves this
        // helper and not the test that called it, so the checks that follow still run.
        ASSERT_GE(bus->currentIndex(), 0) << texto.toStdString();
        // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the
        // user, so the signal is sent by hand.
        emit bus->activated(bus->currentIndex());
        ProcesarResumen();
    }
    // In the matrices by period the first three columns describe the point, so starting at 3
    // leaves just the months or quarters.
    QStringList Fila(int fila, int desde = 0) const
    {
        QStringList textos;
        for (int columna = desde; columna < rep->Columnas(); ++columna) textos << rep->Texto(fila, columna);
        return textos;
    }
    // The availability matrix carries the code in column 1 and not in 0, hence the parameter.
    QStringList Codigos(int columna = 0) const
    {
        QStringList codigos;
        for (int fila = 1; fila < rep->Filas(); ++fila) codigos << rep->Texto(fila, columna);
        return codigos;
    }
    // The quarter is stored in SupNro. Repeating a point and quarter with another id adds one more
    // supervision to the same cell.
    void Supervision(int id, int punto, int trimestre)
    {
        EscribirBase(bd(),
                     "INSERT INTO TblSupervisiones (SupId, PunId, InsId, InsCod, SupNro, SupTri, SupGes, RepId) "
                     "VALUES (?, ?, 1, 'X', ?, 'T', 2026, 1)",
                     {id, punto, trimestre});
    }

    Grilla* rep = nullptr;
    QComboBox* col = nullptr;
    QComboBox* bus = nullptr;
};

TEST_F(VisorResumen, SinImmListaLosPuntosActivosConCasillasVaciasYLosSinReporteAlFinal)
{
    Abrir("QumPunRepInf");
    EXPECT_EQ(ventana->windowTitle(),
              "QUMA > Puntos de Información (PI) > Reportes > Información Importada (AC) / Registrada (RM)");
    Nuevo();
    EXPECT_EQ(Foco(), "CboBus");
    QStringList textos;
    for (int i = 0; i < bus->count(); ++i) textos << bus->itemText(i);
    // Besides the fixed criteria there is one for the first source and one for the active program.
    EXPECT_EQ(textos,
              (QStringList{"IMM", "RAA (" + NombreFuenteS + ")", "RAA (CHA)", "IFV", "CPT", "Supervisión Automática"}));
    // Nothing is chosen in advance, so no matrix has been read yet.
    EXPECT_EQ(bus->currentIndex(), -1);

    ElegirCriterio("IMM");
    // Three columns for the point and twelve for the months.
    ASSERT_EQ(rep->Columnas(), 15);
    EXPECT_EQ(Codigos(), (QStringList{"101", "102", "103"}));  // el almacén (0) nunca
    EXPECT_EQ(Fila(1, 3), MarcasResumen({}));

    // Un punto dado de baja con informes sigue; los que tienen informes van primero.
    EscribirBase(bd(), "UPDATE TblPuntos SET PunAct = 0 WHERE PunId = 3");
    // The arguments are the report id, the point and the month: point 3 reports in February and
    // May, point 2 in December.
    Informe(1, 3, 2);
    Informe(2, 3, 5);
    Informe(3, 2, 12);
    Informe(4, 1, 1, 2025);                   // otra gestión
    Clic(Control<QPushButton>("CmdBuscar"));  // "?" vuelve a armar la matriz
    ProcesarResumen();
    // Point 103 is inactive but has reports, so it stays. Point 101 goes to the end because its
    // only report belongs to 2025.
    EXPECT_EQ(Codigos(), (QStringList{"103", "102", "101"}));
    EXPECT_EQ(Fila(1, 3), MarcasResumen({2, 5}));
    EXPECT_EQ(Fila(2, 3), MarcasResumen({12}));
    EXPECT_EQ(Fila(3, 3), MarcasResumen({}));
    EXPECT_EQ(Fila(1, 1), (QStringList{"C.S. ESTE", "Registro Manual"} + MarcasResumen({2, 5})));
}

// Both criteria carry the number 1, one as a source and the other as a program. The third RAA has
// source 1 and program 1 at once: filtering by just one of the two would mark July for point 103.
TEST_F(VisorResumen, ElRaaDeLaFuenteUnoYElDelProgramaDeIdUnoDanMatricesDistintas)
{
    Raa(1, 1, 2);        // fuente 1, sin programa
    Raa(2, 2, 5, 2, 1);  // programa 1 en la fuente 2
    Raa(3, 3, 7, 1, 1);  // ni uno ni otro
    Abrir("QumPunRepInf");
    Nuevo();
    ElegirCriterio("RAA (" + NombreFuenteS + ")");
    // Point 103 is among the points without a report, although its RAA is of source 1.
    EXPECT_EQ(Codigos(), (QStringList{"101", "102", "103"}));
    EXPECT_EQ(Fila(1, 3), MarcasResumen({2}));
    EXPECT_EQ(Fila(2, 3), MarcasResumen({}));
    ElegirCriterio("RAA (CHA)");
    // Only 102 has the program in source 2, so it moves to the front and the other two follow by
    // code.
    EXPECT_EQ(Codigos(), (QStringList{"102", "101", "103"}));
    EXPECT_EQ(Fila(1, 3), MarcasResumen({5}));
}

TEST_F(VisorResumen, ElCptTieneCuatroTrimestresYLasSupervisionesSeCuentanConTotales)
{
    // The arguments are the point and the quarter.
    Pedido(1, 2);
    Pedido(2, 4);
    Supervision(1, 0, 1);  // las de la institución van en la fila del almacén
    Supervision(2, 1, 1);
    Supervision(3, 1, 1);
    Supervision(4, 1, 3);
    Abrir("QumPunRepInf");
    Nuevo();
    ElegirCriterio("CPT");
    // Three columns for the point and four for the quarters.
    ASSERT_EQ(rep->Columnas(), 7);
    EXPECT_EQ(rep->Texto(0, 3).trimmed(), "1T");
    EXPECT_EQ(Codigos(), (QStringList{"101", "102", "103"}));
    EXPECT_EQ(Fila(1, 3), MarcasResumen({2}, 4));
    EXPECT_EQ(Fila(3, 3), MarcasResumen({}, 4));

    ElegirCriterio("Supervisión Automática");
    ASSERT_EQ(rep->Columnas(), 7);
    // Unlike the box matrices, this one leaves out the points without supervisions: 102 and 103
    // have no row.
    ASSERT_EQ(rep->Filas(), 4);  // el almacén, 101 y los totales
    EXPECT_EQ(Fila(2, 3), (QStringList{"2", "", "1", ""}));
    // First quarter: 1 of the warehouse + 2 of point 101 = 3. A quarter without supervisions is
    // blank in the row of a point but "0" in the totals.
    EXPECT_EQ(Fila(3), (QStringList{"", "", "", "3", "0", "1", "0"}));
    EXPECT_EQ(Fila(1, 3), (QStringList{"1", "", "", ""}));
}

// These cells hold the numbers declared in each report, added by month, and not a count of
// reports.
TEST_F(VisorResumen, LosPuntosDeclaradosSeSumanConTotalesYSinImmDanCeros)
{
    Abrir("QumPunRepPun");
    Nuevo();
    EXPECT_EQ(col->currentText(), "Puntos de Información");
    ElegirCriterio("Registrados (Reg)");
    EXPECT_EQ(servicios.UltimoTexto(), "No hay Puntos de Información (Reg).");
    // Even without reports the grid keeps its totals row, filled with zeros, below the titles.
    ASSERT_EQ(rep->Filas(), 2);
    EXPECT_EQ(Fila(1, 3), QStringList(12, "0"));

    Informe(1, 1, 3);
    Informe(2, 2, 3);
    Informe(3, 2, 4);
    // Report 2 gets three different numbers, so reading the wrong column changes the total for
    // March: 1 + 4 = 5 registered, 1 + 3 = 4 reported and 1 + 2 = 3 consolidated.
    EscribirBase(bd(), "UPDATE TblIMMs SET IMMReg = 4, IMMRep = 3, IMMCon = 2 WHERE IMMId = 2");
    struct Caso {
        const char* criterio;
        const char* marzo;
    };
    for (const Caso caso : {Caso{"Registrados (Reg)", "5"}, {"Reportados (Rep)", "4"}, {"Consolidados (Con)", "3"}}) {
        ElegirCriterio(caso.criterio);
        ASSERT_EQ(rep->Filas(), 4) << caso.criterio;
        // The totals row comes last and has no code.
        EXPECT_EQ(Codigos(), (QStringList{"101", "102", ""}));
        EXPECT_EQ(rep->Texto(1, 6), "");  // abril sin IMM del 101
        EXPECT_EQ(rep->Texto(3, 5), caso.marzo) << caso.criterio;
        // April has just report 3, which declares 1 in the three columns. January is column 3, so
        // March is 5 and April 6.
        EXPECT_EQ(rep->Texto(3, 6), "1");
    }
}

TEST_F(VisorResumen, ElUsoCuentaLasLineasPorTipoYClase)
{
    // Clases: M1, M2, M3 esenciales (1); I1 insumo esencial (2); X4 insumo no esencial (5).
    EscribirBase(bd(),
                 "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelCos, SelPor, SelSal, SelDis, SelCla, "
                 "SelAct) VALUES (6, 5, 'X4', 'X4', '0', 10, 0, 0, 0, 1)");
    Informe(1, 1, 3);
    // Point 101 uses five supplies in March: four essential ones, three of them medicines, and one
    // that is not essential. Those are the 5, 4, 3 and 1 expected below.
    for (int sel : {1, 2, 3, 4, 6}) Linea(1, sel, {1});
    Informe(2, 2, 4);
    // Point 102 uses only X4, so it must disappear when essential supplies are chosen.
    Linea(2, 6, {1});
    Abrir("QumPunRepUso");
    Nuevo();
    EXPECT_EQ(Foco(), "CboCol");
    EXPECT_EQ(col->currentText(), "Suministros");
    EXPECT_EQ(bus->currentIndex(), -1);
    // Having "Suministros" preselected is not enough to run the query.
    EXPECT_EQ(rep->Filas(), 1);  // nada corre hasta elegir la clase
    struct Caso {
        const char* tipo;
        const char* clase;
        QStringList codigos;
        const char* marzo101;
    };
    const Caso casos[] = {
        {"Suministros", "Todos", {"101", "102"}, "5"},
        {"Insumos", "NO Esenciales", {"101", "102"}, "1"},
        {"Suministros", "Esenciales", {"101"}, "4"},
        {"Medicamentos", "Esenciales", {"101"}, "3"},
    };
    for (const Caso& caso : casos) {
        col->setCurrentIndex(col->findText(caso.tipo));
        ProcesarResumen();
        // Changing the type clears the class, so each round has to choose it again, even when it
        // repeats the previous one.
        EXPECT_EQ(bus->currentIndex(), -1);
        ElegirCriterio(caso.clase);
        EXPECT_EQ(Codigos(), caso.codigos) << caso.tipo << caso.clase;
        EXPECT_EQ(rep->Texto(1, 5), caso.marzo101) << caso.tipo << caso.clase;
    }
    servicios.Limpiar();
    // No line belongs to this type, which gives the notice and leaves only the titles.
    col->setCurrentIndex(col->findText("Reactivos"));
    ElegirCriterio("Todos");
    EXPECT_EQ(servicios.UltimoTexto(), "No hay suministros utilizados.");
    EXPECT_EQ(rep->Filas(), 1);

    // La sentencia que se imprime da las mismas filas que la grilla, contada en partes.
    Linea(1, 77, {1});  // un suministro que ya no está en la selección no cuenta
    // The functions below read from the current connection, so it is opened for this part of the
    // test and closed at its end.
    AbrirBaseDatos();
    for (const std::vector<int>& clases :
         {std::vector<int>{1, 4, 2, 5, 3, 6}, std::vector<int>{5}, std::vector<int>{}}) {
        const QList<QStringList> impresas = FilasUsoResumen(SentenciaUsoSuministros(clases, 2026));
        // There are two ways to the same matrix, one for the grid and one for the printed sheet;
        // if they differed, the paper would not match the screen.
        EXPECT_EQ(FilasUsoResumen(LeerUsoSuministros(ConexionActual(), clases, 2026)), impresas);
        EXPECT_EQ(impresas.size(), 2);
    }
    // An empty list of classes sets no filter and counts the five valid lines of March. The result
    // is 5 and not 6 because supply 77 is left out. With value(), a missing row gives an empty
    // text and the check fails without a crash.
    EXPECT_EQ(FilasUsoResumen(SentenciaUsoSuministros({}, 2026)).value(0).value(5), "5");
    CerrarBaseDatos();
}

// The matrix takes the quarter of the newest consolidation and shows the availability text of the
// supplies in a classification, up to thirty columns.
TEST_F(VisorResumen, LaDisponibilidadDaSuTextoPorSuministroHastaTreinta)
{
    PedidoConsolidado(1);
    PedidoConsolidado(2);  // el más nuevo: segundo trimestre
    Pedido(1, 2);
    Pedido(2, 2);
    Pedido(3, 1);  // otro trimestre
    // Adds 32 supplies, S10 to S41, which together with M1, M2, M3 and I1 exceed the thirty
    // columns.
    for (int sel = 10; sel < 42; ++sel)
        EscribirBase(bd(),
                     "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelCos, SelPor, SelSal, SelDis, "
                     "SelCla, SelAct) VALUES (?, 1, ?, 'S', '0', 10, 0, 0, 0, 1)",
                     {sel, QStringLiteral("S%1").arg(sel)});
    // The report id joins point and quarter: 12 is point 1 in quarter 2, and 31 is point 3 in
    // quarter 1.
    const auto lineaCpt = [this](int cpt, int sel, const char* med) {
        EscribirBase(bd(), "INSERT INTO TblCPT (CPTId, SelId, CPTMED) VALUES (?, ?, ?)", {cpt, sel, med});
    };
    // Three ways of writing zero that the matrix must not confuse: "0" reads as no stock, "00" as
    // stock without consumption and "0.0" as a real level of zero.
    lineaCpt(12, 1, "0");
    lineaCpt(12, 2, "00");
    lineaCpt(12, 3, "0.0");
    lineaCpt(22, 4, "2.5");
    // Belongs to the first quarter: neither this 3.0 nor point 103 may appear in the matrix of the
    // second.
    lineaCpt(31, 1, "3.0");
    EscribirGuionBase(bd(),
                      "INSERT INTO TblClasificaciones (ClaId, ClaTip, ClaNom, ClaSgs) "
                      "VALUES (1, 1, 'B', 'BASICOS'), (2, 1, 'T', 'TODOS');"
                      "INSERT INTO TblClasificacion (ClaId, SelId, PreId, EstCod) "
                      "SELECT 1, SelId, 0, '' FROM TblSeleccion WHERE SelId BETWEEN 1 AND 4;"
                      "INSERT INTO TblClasificacion (ClaId, SelId, PreId, EstCod) "
                      "SELECT 2, SelId, 0, '' FROM TblSeleccion WHERE SelId > 0;");

    Abrir("QumPunRepDis");
    Nuevo();
    EXPECT_EQ(ventana->Periodo().gestion, 2026);
    EXPECT_EQ(ventana->Periodo().trimestre, 2);
    // Antes de la clasificación la grilla vacía dice qué falta.
    EXPECT_EQ(rep->AvisoVisible(), "Seleccionar la clasificación.");
    ElegirCriterio("BASICOS");
    EXPECT_EQ(rep->AvisoVisible(), "");
    // Four columns before the supplies and thirty places for them, whether they are used or not.
    ASSERT_EQ(rep->Columnas(), 34);
    EXPECT_EQ(Fila(0, 4).mid(0, 5), (QStringList{" M1", " M2", " M3", " I1", " "}));
    ASSERT_EQ(Codigos(1), (QStringList{"101", "102"}));
    // I1 has no line in the report of point 101, and that reads the same as a stored "0".
    EXPECT_EQ(Fila(1, 4).mid(0, 4), (QStringList{"No (S/E)", "Sí (S/C)", "Sí (0.0)", "No (S/E)"}));
    EXPECT_EQ(Fila(2, 4).mid(0, 4), (QStringList{"No (S/E)", "No (S/E)", "No (S/E)", "Sí (2.5)"}));
    // Column 8 would be the fifth supply; this classification has four, so the cell stays blank.
    EXPECT_EQ(rep->Texto(1, 8), "");
    // Sólo se ven las columnas que tienen suministro: ninguna columna sin título.
    for (int columna = 1; columna < rep->Columnas(); ++columna)
        EXPECT_EQ(rep->AnchoColumna(columna) > 0, !rep->Texto(0, columna).trimmed().isEmpty()) << columna;

    ElegirCriterio("TODOS");
    // M1, M2 and M3 take the first three places and S10 to S36 the other 27. I1 is of another
    // class and goes after S41, so it is left out.
    EXPECT_EQ(Fila(0, 4).last(), " S36");  // 36 marcados: los 30 primeros por clase y código
    EXPECT_EQ(rep->Texto(0, 33), " S36");
    EXPECT_GT(rep->AnchoColumna(33), 0);

    servicios.Limpiar();
    // The classification still exists but has no supplies. Choosing it again has to drop the
    // previous matrix and not leave it on screen.
    EscribirBase(bd(), "DELETE FROM TblClasificacion WHERE ClaId = 1");
    ElegirCriterio("BASICOS");
    EXPECT_EQ(servicios.UltimoTexto(), "Noy hay suministros registrados en la clasificación: (BASICOS).");
    EXPECT_EQ(rep->Filas(), 1);
    EXPECT_EQ(rep->AvisoVisible(), "");
}

// The point has its request and its line, but the period comes from the consolidation. Without one
// the year stays at 0 and no request matches it.
TEST_F(VisorResumen, SinConsolidacionDeCptLaGestionEsCeroYNoHayFilas)
{
    Pedido(1, 2);
    EscribirBase(bd(), "INSERT INTO TblCPT (CPTId, SelId, CPTMED) VALUES (12, 1, '1.0')");
    EscribirBase(bd(), "INSERT INTO TblClasificaciones (ClaId, ClaTip, ClaNom, ClaSgs) VALUES (1, 1, 'B', 'BASICOS')");
    EscribirBase(bd(), "INSERT INTO TblClasificacion (ClaId, SelId, PreId, EstCod) VALUES (1, 1, 0, '')");
    Abrir("QumPunRepDis");
    Nuevo();
    EXPECT_EQ(ventana->Periodo().gestion, 0);
    servicios.Limpiar();
    ElegirCriterio("BASICOS");
    // The titles depend on the classification alone, so the supply is shown even though there are
    // no rows below it.
    EXPECT_EQ(rep->Texto(0, 4), " M1");
    EXPECT_EQ(rep->Filas(), 1);
    // La grilla vacía lo dice.
    EXPECT_EQ(servicios.Textos(), QStringList{"No hay registros con los filtros elegidos."});
}

TEST_F(VisorResumen, ElPrimerCancelarReiniciaYElSegundoCierra)
{
    Abrir("QumPunRepPun");
    Nuevo();
    ElegirCriterio("Registrados (Reg)");
    Clic(Boton("CmdCancelar"));
    ProcesarResumen();
    // The rest of the test uses the window, so it stops here if the first cancel has already
    // closed it.
    ASSERT_FALSE(ventana.isNull());
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    EXPECT_FALSE(Boton("CmdImprimir")->isEnabled());
    // Back to the state before Nuevo: no criteria, and a grid without even its titles.
    EXPECT_EQ(bus->count(), 0);
    EXPECT_EQ(rep->Filas(), 0);
    // Set by hand just before closing, so the "Mdi" read afterwards can only come from the second
    // cancel.
    VentanaActual = "QumPunRepPun";
    Clic(Boton("CmdCancelar"));
    ProcesarResumen();
    EXPECT_TRUE(ventana.isNull());
    EXPECT_EQ(VentanaActual, "Mdi");
}

TEST_F(VisorResumen, ElPuntoCeroNuncaSeAgregaYLosSinReporteVanPorCodigo)
{
    // Point 3 gets the lowest code, which separates ordering by code from ordering by id.
    EscribirBase(bd(), "UPDATE TblPuntos SET PunCod = '099' WHERE PunId = 3");
    Abrir("QumPunRepInf");
    Nuevo();
    ElegirCriterio("IFV");
    // With no IFV at all the three points are listed, but the warehouse is not: it has no row
    // unless it has a report of its own.
    EXPECT_EQ(Codigos(), (QStringList{"099", "101", "102"}));

    // El almacén guarda "0" como envío: su fila no lleva una casilla en esa columna.
    EscribirBase(bd(), "UPDATE TblPuntos SET PunEnv = '0' WHERE PunId = 0");
    Informe(9, 0, 2);
    ElegirCriterio("IMM");
    ASSERT_GE(rep->Filas(), 2);
    // Sending mode, January and February: the warehouse now has a February report and takes the
    // first row.
    EXPECT_EQ(Fila(1).mid(2, 3), (QStringList{"Registro Automático", kVaciaResumen, kLlenaResumen}));
    EXPECT_EQ(Fila(2).value(2), "Registro Manual");
}

TEST_F(VisorResumen, CadaMatrizSeImprimeEnSuPlantillaYUnaVaciaNo)
{
    Informe(1, 1, 3);
    Supervision(1, 1, 2);
    Pedido(1, 1);
    PedidoConsolidado(1);
    EscribirGuionBase(bd(),
                      "INSERT INTO TblCPT (CPTId, SelId, CPTMED) VALUES (11, 1, '1.5');"
                      "INSERT INTO TblClasificaciones (ClaId, ClaTip, ClaNom, ClaSgs) VALUES (1, 1, 'B', 'BASICOS');"
                      "INSERT INTO TblClasificacion (ClaId, SelId, PreId, EstCod) VALUES (1, 1, 0, '');");
    // Printing looks for its templates in the folder of the program, so they are copied there from
    // the resources. QFile::copy does not overwrite, so the folder must not hold them beforehand.
    QDir().mkpath(RutaPrograma("Reportes"));
    for (const char* plantilla :
         {"QumPunRepInfMes", "QumPunRepInfTri", "QumPunRepInfSup", "QumPunRepPun", "QumPunRepUso", "QumPunRepDis"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUMA_RECURSOS "/Reportes/%1.zok").arg(plantilla),
                                RutaPrograma(QStringLiteral("Reportes/%1.zok").arg(plantilla))));
    // Prints and returns the workbook, or null when no file was opened, which is how a refused
    // print is recognised. The count is taken after Limpiar, so that clearing the records cannot
    // be mistaken for a print.
    const auto imprimir = [this]() -> std::unique_ptr<LectorXlsx> {
        servicios.Limpiar();
        const qsizetype antes = servicios.ArchivosAbiertos().size();
        Clic(Boton("CmdImprimir"));
        ProcesarResumen();
        if (servicios.ArchivosAbiertos().size() == antes) return nullptr;
        return std::make_unique<LectorXlsx>(servicios.ArchivosAbiertos().last());
    };
    Abrir("QumPunRepInf");
    Nuevo();
    ElegirCriterio("IMM");
    auto libro = imprimir();
    ASSERT_TRUE(libro);
    EXPECT_EQ(libro->Texto("A2"), "INFORMACIÓN IMPORTADA (AC) / REGISTRADA (RM)");
    EXPECT_EQ(libro->Texto("F7"), "IMM (2026)");
    EXPECT_EQ(libro->Texto("A10"), "101");
    // January is column D, so March is F, and the first point is in row 10.
    EXPECT_EQ(libro->Texto("F10"), kLlenaResumen);  // marzo
    EXPECT_EQ(libro->Texto("E10"), kVaciaResumen);
    EXPECT_EQ(libro->Texto("A12"), "103");  // los puntos sin reporte también
    ElegirCriterio("Supervisión Automática");
    libro = imprimir();
    ASSERT_TRUE(libro);
    EXPECT_EQ(libro->Texto("A2"), "SUPERVISIONES AUTOMÁTICAS");
    EXPECT_EQ(libro->Texto("D7"), "Supervisión Automática (2026)");
    // With quarters, D is the first one and E the second, where the supervision was recorded.
    EXPECT_EQ(libro->Texto("E10"), "1");
    ElegirCriterio("CPT");
    libro = imprimir();
    ASSERT_TRUE(libro);
    // The title was changed by the supervisions; going back to a box matrix has to restore it.
    EXPECT_EQ(libro->Texto("A2"), "INFORMACIÓN IMPORTADA (AC) / REGISTRADA (RM)");
    EXPECT_EQ(libro->Texto("D10"), kLlenaResumen);
    // Closes this mode before the next one is opened, since the fixture follows one window at a
    // time.
    ventana->close();

    Abrir("QumPunRepPun");
    Nuevo();
    ElegirCriterio("Reportados (Rep)");
    libro = imprimir();
    ASSERT_TRUE(libro);
    EXPECT_EQ(libro->Texto("F7"), "Puntos de Información Reportados (Rep) (2026)");
    EXPECT_EQ(libro->Texto("A10"), "101");
    EXPECT_EQ(libro->Texto("F10"), "1");
    EXPECT_EQ(libro->Texto("A11"), "");  // sin la fila de totales
    ventana->close();

    Abrir("QumPunRepUso");
    Nuevo();
    ElegirCriterio("Todos");
    // The report exists but has no lines yet, so the matrix is empty and no file is produced.
    EXPECT_FALSE(imprimir());
    EXPECT_EQ(servicios.UltimoTexto(), "No hay registros para imprimir.");
    Linea(1, 1, {1});
    // The line has just been inserted, and choosing a class reads the base again.
    ElegirCriterio("Esenciales");
    libro = imprimir();
    ASSERT_TRUE(libro);
    EXPECT_EQ(libro->Texto("H7"), "Suministros Esenciales (2026)");
    EXPECT_EQ(libro->Texto("F10"), "1");  // marzo
    ventana->close();

    Abrir("QumPunRepDis");
    Nuevo();
    ElegirCriterio("BASICOS");
    libro = imprimir();
    ASSERT_TRUE(libro);
    EXPECT_EQ(libro->Texto("H7"), "BASICOS (Gestión: 2026, Trimestre: 1)");
    // Los valores de la cabecera se leen en su tamaño, no reducidos a lo ancho de una columna,
    // justo a la derecha de sus rótulos.
    for (const char* celda : {"H5", "H6", "H7"}) EXPECT_FALSE(libro->Formato(celda).reducir) << celda;
    EXPECT_EQ(QStringList({libro->Texto("E5"), libro->Texto("E6"), libro->Texto("E7")}),
              QStringList({"Red de Salud:", "Establecimiento:", "Reporte:"}));
    for (const char* rotulo : {"E5:G5", "E6:G6", "E7:G7"}) EXPECT_TRUE(libro->Combinadas().contains(rotulo)) << rotulo;
    // This sheet has its titles in row 10 and its points from row 11. It starts at the code, which
    // is column 1 of the grid, so the first supply falls in D.
    EXPECT_EQ(libro->Texto("D10"), " M1");
    EXPECT_EQ(libro->Texto("A11"), "101");
    EXPECT_EQ(libro->Texto("D11"), "Sí (1.5)");
    // Un solo suministro: la hoja termina en su columna, también el título, y se lee.
    EXPECT_FALSE(libro->TieneFormato("E10"));
    // La hoja impresa termina en H, la de los valores de la cabecera: nada vacío la ensancha.
    EXPECT_TRUE(libro->Archivo("xl/worksheets/sheet1.xml").contains("<dimension ref=\"A1:H"));
    EXPECT_FALSE(libro->TieneFormato("E11"));
    // The title spans exactly the columns in use: three for the point and one for the supply.
    EXPECT_TRUE(libro->Combinadas().contains("A2:D2")) << libro->Combinadas().join(' ').toStdString();
    EXPECT_GE(libro->Formato("D11").tamano, 10);
}

// --- Desde el menú --------------------------------------------------------------------

class VisorResumenEnMenu : public VisorResumen {
protected:
    // The rows of the base fixture are already in place when the main window is created.
    VisorResumenEnMenu()
    {
        mdi = std::make_unique<FrmMdi>();
        mdi->show();
        QApplication::setActiveWindow(mdi.get());
    }
    ~VisorResumenEnMenu() override
    {
        // Releases the main window and its viewers before the base fixture is torn down.
        mdi.reset();
        ProcesarResumen();
    }
    // Finds the viewer by its class inside the main window, whatever its mode, and gives null if
    // there is none.
    FrmQumPunRe1* Abierta() const { return mdi->findChild<FrmQumPunRe1*>(); }
    std::unique_ptr<FrmMdi> mdi;
};

TEST_F(VisorResumenEnMenu, SoloLasEtapasDeSuPerfilLaAbrenPorMenuYPorTecla)
{
    struct Caso {
        int etapa;
        bool abre;
    };
    struct Tecla {
        Qt::Key tecla;
        const char* codigo;
    };
    for (const Caso caso : {Caso{9, true}, {12, true}, {14, true}, {16, true}, {13, false}, {6, false}}) {
        Etapa(caso.etapa);
        // The menu is recalculated after each change of stage, before its entries and keys are
        // tried.
        mdi->AplicarPerfilMenu();
        for (const char* entrada : {"MnuQumPunRepInf", "MnuQumPunRepPun", "MnuQumPunRepUso", "MnuQumPunRepDis"})
            EXPECT_EQ(mdi->EntradaAlcanzable(entrada), caso.abre) << caso.etapa << entrada;
        for (const Tecla tecla :
             {Tecla{Qt::Key_U, "QumPunRepInf"}, {Qt::Key_P, "QumPunRepPun"}, {Qt::Key_S, "QumPunRepUso"}}) {
            QApplication::setActiveWindow(mdi.get());
            QTest::keyClick(mdi->PicSho(), tecla.tecla, Qt::ShiftModifier);
            ProcesarResumen();
            EXPECT_EQ(Abierta() != nullptr, caso.abre) << caso.etapa << tecla.codigo;
            // In a stage without access there is no window to check or close.
            if (!Abierta()) continue;
            EXPECT_EQ(Abierta()->Codigo(), tecla.codigo);
            // One cancel is enough here because Nuevo was not pressed; with a matrix on screen the
            // first would only reset the viewer.
            QTest::mouseClick(Abierta()->findChild<QPushButton*>("CmdCancelar"), Qt::LeftButton);
            ProcesarResumen();
            EXPECT_EQ(Abierta(), nullptr);
        }
    }
    Etapa(9);
    mdi->AplicarPerfilMenu();
    // Availability is not in the table of keys, so it is opened through its menu entry.
    ASSERT_TRUE(mdi->EjecutarEntrada("MnuQumPunRepDis"));
    ASSERT_NE(Abierta(), nullptr);
    EXPECT_EQ(Abierta()->Codigo(), "QumPunRepDis");
}

TEST(ResumenPuntosEtiquetas, CadaReporteLlevaSuTipoYSuPrograma)
{
    const ReporteRecepcion fuente{"RAA (SUS)", TipoRecepcion::RaaFuente, 0};
    const ReporteRecepcion programa{"RAA (CHA)", TipoRecepcion::RaaPrograma, 1};
    // The label keeps type and program together and gives both back when read, so two criteria
    // with similar texts cannot be confused.
    EXPECT_NE(EtiquetaRecepcion(fuente), EtiquetaRecepcion(programa));
    EXPECT_EQ(LeerEtiquetaRecepcion(EtiquetaRecepcion(programa)).tipo, TipoRecepcion::RaaPrograma);
    EXPECT_EQ(LeerEtiquetaRecepcion(EtiquetaRecepcion(programa)).programa, 1);
    // The classes go in pairs, essential and then not essential: 1 and 4 are medicines, 2 and 5
    // are "Insumos". The order is part of the expected result.
    EXPECT_EQ(ClasesUsoSuministros("Suministros", "Todos"), (std::vector<int>{1, 4, 2, 5, 3, 6}));
    EXPECT_EQ(ClasesUsoSuministros("Insumos", "NO Esenciales"), (std::vector<int>{5}));
    // An unknown type gives an empty list. Take care when passing it on: SentenciaUsoSuministros
    // reads an empty list as no filter, not as no supplies.
    EXPECT_TRUE(ClasesUsoSuministros("Otro", "Todos").empty());
}

}  // namespace
