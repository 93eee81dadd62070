/*
 * Drives the warehouse document window the way a user does: open it from the menu, load a
 * document, search its lines, print it to a workbook and cancel. The tests share one fixture that
 * holds the open window and can save a sample entry. A document has to be in the database before
 * its Cargar call: that call passes the header texts, while the lines, costs and observation come
 * from the stored data. Parameterised tests repeat the opening and printing checks for entries,
 * positive adjustments and negative adjustments. The last test skips the menu and opens the window
 * directly from another one, with the globals VentanaActual and ImpresionDirecta set first.
 */
#include "ApoyoFrmAlmRep.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"
#include "shell/Ventanas.h"
#include "support/FilasPrueba.h"
#include "support/UsuarioSimulado.h"
#include "warehouse/widgets/FrmAlmRep.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// La ventana del documento abierta desde el menú, como la maneja el usuario.
class VentanaDocumentoAlmacen : public DocumentosAlmacenPrueba, protected ManejoDocumento {
protected:
    // Has to return void, because ASSERT_NE leaves the function with a plain return. The menu
    // option is added to the message so that a failure in a parameterised run shows which entry
    // did not open.
    void Abrir(const char* opcion)
    {
        vista = AbrirMenu(opcion);
        ASSERT_NE(vista.data(), nullptr) << opcion;
    }
    // Gives the inherited control helpers the window to search in, so vista must be set before a
    // test asks for a box, button or grid.
    QWidget* Vista() const override { return vista.data(); }
    // La entrada 4: cuatro líneas de tres clases, con observación.
    void GuardarEntrada4()
    {
        // Each line is supply, lot and quantity: {1, 2, 10} is ten units of supply 1 (M-002) from
        // lot 2 (L-200). The lines are stored in exactly the reverse of the order the grid must
        // show, so a window that kept the stored order would fail the test.
        Entrada({.id = 4,
                 .numero = "FAC-77",
                 .parte = 1,
                 .representante = 2,
                 .programa = 4,
                 .observacion = "Llegó con la caja dañada",
                 .lineas = {{4, 4, 3}, {3, 3, 2}, {1, 2, 10}, {2, 1, 4}}});
    }
    void MostrarEntrada4()
    {
        // The arguments are the header texts as the window shows them, including the space after
        // QUISPE. The observation is not among them, so seeing it in TxtObs proves it was read
        // from the saved entry.
        vista->CargarEntrada(4, "FAC-77", "SUS", "ITS", "DROGUERÍA ÑANDÚ", "MARÍA QUISPE ", "05/03/2026", 1);
        ProcesarEventos();
    }

    // A QPointer turns null by itself when Qt destroys the window, so it does not dangle after a
    // test closes it.
    QPointer<FrmAlmRep> vista;
};

struct CasoMenu {
    const char* opcion;
    const char* titulo;
};

class MenuDocumento : public VentanaDocumentoAlmacen, public ::testing::WithParamInterface<CasoMenu> {};

// Before a document is loaded both grids have no columns at all, not just no rows, and the boxes
// carry the button shade as well as being disabled.
TEST_P(MenuDocumento, AbreVaciaConSuTituloYSoloNuevoYCancelar)
{
    Abrir(GetParam().opcion);
    EXPECT_EQ(vista->windowTitle(), QString::fromUtf8(GetParam().titulo));
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    EXPECT_TRUE(Boton("CmdCancelar")->isEnabled());
    for (const char* nombre : {"CmdImprimir", "CmdBuscar"}) EXPECT_FALSE(Boton(nombre)->isEnabled()) << nombre;
    for (const char* nombre : {"TxtNro", "TxtDoc", "TxtObs", "TxtTot", "TxtBus"}) {
        EXPECT_FALSE(Caja(nombre)->isEnabled()) << nombre;
        EXPECT_EQ(ColorFondo(Caja(nombre)), kColorSombraBoton) << nombre;
    }
    EXPECT_FALSE(Control<QComboBox>("CboCol")->isEnabled());
    EXPECT_FALSE(Control<QCheckBox>("ChkBus")->isEnabled());
    EXPECT_EQ(Lineas()->Columnas(), 0);
    EXPECT_EQ(Cabecera()->Columnas(), 0);
}

INSTANTIATE_TEST_SUITE_P(Documentos, MenuDocumento,
                         ::testing::Values(CasoMenu{"MnuAlmRepEnt", "Almacenamiento > Reportes > Entradas"},
                                           CasoMenu{"MnuAlmRepPos", "Almacenamiento > Reportes > Ajustes Positivos"},
                                           CasoMenu{"MnuAlmRepNeg", "Almacenamiento > Reportes > Ajustes Negativos"}));

TEST_F(VentanaDocumentoAlmacen, MuestraLaCabeceraLasLineasEnOrdenDeSuministroYElTotal)
{
    GuardarEntrada4();
    Abrir("MnuAlmRepEnt");
    MostrarEntrada4();
    // Total by hand: 4 × 1.50 = 6.00, 10 × 2.25 = 22.50, 2 × 1,000.00 = 2,000.00 and 3 × 0.25 =
    // 0.75, which add up to 2,029.25.
    EXPECT_EQ(Caja("TxtNro")->text(), "4");
    EXPECT_EQ(Caja("TxtDoc")->text(), "FAC-77");
    EXPECT_EQ(Caja("TxtObs")->text(), "Llegó con la caja dañada");
    EXPECT_EQ(Filas(Cabecera()), QStringList({"F. / Reposición:|SUS", "Programa:|ITS", "Fecha:|05/03/2026",
                                              "Proveedor:|DROGUERÍA ÑANDÚ", "Representante:|MARÍA QUISPE "}));
    EXPECT_EQ(Lineas()->Texto(0, 1), " Suministro");
    // Costo y total con dos decimales, como en la ventana de la entrada.
    EXPECT_EQ(Filas(Lineas()), QStringList({"M-001|AMOXICILINA|CAPSULA|500 mg|L-100|31/03/2027|4|1.50|6.00",
                                            "M-002|PARACETAMOL|TABLETA|500 mg|L-200|30/06/2027|10|2.25|22.50",
                                            "I-001|JERINGA|DESCARTABLE|5 ml|X_9|28/02/2028|2|1,000.00|2,000.00",
                                            "N-001|ZINC|JARABE|20 mg|L-300|31/10/2027|3|0.25|0.75"}));
    // Más de 999: con separador de miles.
    EXPECT_EQ(Caja("TxtTot")->text(), "2,029.25");
    // Mostrando: la barra lista con "Suministro" (tres cajas), Imprimir sí, Nuevo no.
    auto* columnas = Control<QComboBox>("CboCol");
    EXPECT_EQ(columnas->count(), 6);
    EXPECT_EQ(columnas->currentText(), "Suministro");
    EXPECT_TRUE(Caja("TxtBu1")->isVisible());
    EXPECT_FALSE(Caja("TxtBus")->isVisible());
    EXPECT_TRUE(Boton("CmdImprimir")->isEnabled());
    EXPECT_TRUE(Boton("CmdBuscar")->isEnabled());
    EXPECT_FALSE(Boton("CmdNuevo")->isEnabled());
    EXPECT_EQ(ColorFondo(Caja("TxtNro")), kColorBlanco);
}

// Un costo guardado sin ceros de más (357.5) se ve como lo mostró la ventana de la entrada.
TEST_F(VentanaDocumentoAlmacen, UnCostoSinCerosDeMasSeVeConDosDecimales)
{
    GuardarEntrada4();
    // The cost is changed before the window loads the entry. Ten units at 357.50 give 3,575.00,
    // and with the other lines (6.00, 2,000.00 and 0.75) the total becomes 5,581.75.
    EscribirBase(bd(), "UPDATE TblLotes SET LotCos = '357.5' WHERE LotNro = 'L-200'");
    Abrir("MnuAlmRepEnt");
    MostrarEntrada4();
    EXPECT_EQ(Filas(Lineas())[1], "M-002|PARACETAMOL|TABLETA|500 mg|L-200|30/06/2027|10|357.50|3,575.00");
    EXPECT_EQ(Caja("TxtTot")->text(), "5,581.75");
}

TEST_F(VentanaDocumentoAlmacen, UnAjusteNegativoMuestraSuNumeroDosVecesYSuReceptor)
{
    // Supply 1 from lot 1, three units at 1.50, gives the 4.50 expected in the total. No
    // observation is set, so TxtObs must stay empty.
    Negativo({.id = 9, .tipo = 41, .lineas = {{1, 1, 3}}});
    Abrir("MnuAlmRepNeg");
    vista->CargarNegativo(9, "9", "SUS", "", "Vencimiento", "HOSPITAL DEL SUR", "JUAN PÉREZ GÓMEZ", "05/03/2026", 0);
    ProcesarEventos();
    EXPECT_EQ(Caja("TxtNro")->text(), "9");
    EXPECT_EQ(Caja("TxtDoc")->text(), "9");
    EXPECT_EQ(Caja("TxtObs")->text(), "");
    EXPECT_EQ(Cabecera()->Filas(), 6);
    EXPECT_EQ(Cabecera()->Texto(4, 0), "Receptor:");
    EXPECT_EQ(Cabecera()->Texto(4, 1), "HOSPITAL DEL SUR");
    EXPECT_EQ(Filas(Lineas(), 1), QStringList({"M-002"}));
    EXPECT_EQ(Caja("TxtTot")->text(), "4.50");
}

// Nombres de verdad: la forma y la concentración largas se leen enteras en sus columnas.
TEST_F(VentanaDocumentoAlmacen, LosNombresLargosDeUnAjusteNegativoSeLeenEnteros)
{
    const NombresSuministro suministros[] = {
        {.id = 1, .nombre = "AMOXICILINA", .forma = "Polvo para suspensión oral", .concentracion = "250 mg/5 mL"},
        {.id = 2, .nombre = "GUANTES DE EXAMEN DE LÁTEX", .forma = "Par", .concentracion = "Mediano, caja x 100"},
        {.id = 3, .nombre = "JERINGA DESCARTABLE CON AGUJA", .forma = "Unidad", .concentracion = "5 mL 21G x 1 1/2\""},
    };
    NombrarSuministros(bd(), suministros);
    Negativo({.id = 9, .tipo = 41, .lineas = {{1, 2, 3}, {2, 1, 4}, {3, 3, 2}}});
    Abrir("MnuAlmRepNeg");
    vista->CargarNegativo(9, "9", "SUS", "", "Vencimiento", "HOSPITAL DEL SUR", "JUAN PÉREZ GÓMEZ", "05/03/2026", 0);
    ProcesarEventos();
    Grilla* lineas = Lineas();
    // One heading row plus three lines. This has to be an ASSERT: with no lines loaded the loop
    // below would compare nothing and the test would pass.
    ASSERT_EQ(lineas->Filas(), 4);
    // TextoVisible must equal the full cell text, so a column too narrow for its content fails.
    // Row 0, the headings, is left out.
    for (int fila = 1; fila < lineas->Filas(); ++fila)
        for (int columna = 0; columna < lineas->Columnas(); ++columna)
            EXPECT_EQ(lineas->TextoVisible(fila, columna), lineas->Texto(fila, columna)) << fila << "," << columna;
}

TEST_F(VentanaDocumentoAlmacen, LaBusquedaDejaLasLineasYElTotalDeLoEncontrado)
{
    GuardarEntrada4();
    Abrir("MnuAlmRepEnt");
    MostrarEntrada4();
    // Supply searches take three texts. The lower-case "para" must end up as "PARA" in the box and
    // still find PARACETAMOL, whose 22.50 becomes the whole total.
    Buscar("Suministro", {"para", "", ""});
    EXPECT_EQ(Caja("TxtBu1")->text(), "PARA");
    EXPECT_EQ(Filas(Lineas(), 1), QStringList({"M-002"}));
    EXPECT_EQ(Caja("TxtTot")->text(), "22.50");
    // This finds three lines where the previous search left one, so each search starts again from
    // the whole document and not from the last result. Lot X_9 does not match "L", which drops
    // I-001.
    Buscar("Nº de Lote", {"L"});
    EXPECT_EQ(Filas(Lineas(), 1), QStringList({"M-001", "M-002", "N-001"}));
    // La cabecera no cambia con la búsqueda.
    EXPECT_EQ(Cabecera()->Texto(0, 1), "SUS");

    // Clears earlier messages so that the exact list compared below can hold just the one from
    // this search.
    servicios.Limpiar();
    Buscar("Código", {"Q"});
    EXPECT_EQ(servicios.Textos(), QStringList({"No hay suministros con esa búsqueda."}));
    // The one row left is the heading. With no lines under it, printing must give a message,
    // export no workbook and leave the window enabled.
    EXPECT_EQ(Lineas()->Filas(), 1);
    EXPECT_EQ(Caja("TxtTot")->text(), "0.00");
    Clic("CmdImprimir");
    EXPECT_EQ(servicios.UltimoTexto(), "No hay registros para imprimir.");
    EXPECT_EQ(LibrosExportados(), 0);
    EXPECT_EQ(ColorFondo(Boton("CmdImprimir")), kColorAmarillo);
    EXPECT_TRUE(vista->isEnabled());
}

TEST_F(VentanaDocumentoAlmacen, LaImpresionLlevaSoloLasLineasBuscadasConSuTotal)
{
    GuardarEntrada4();
    Abrir("MnuAlmRepEnt");
    MostrarEntrada4();
    // Even with its three texts empty this choice filters: the zinc line, N-001, drops out and the
    // total goes from 2,029.25 to 2,028.50.
    Buscar("Suministro Esencial", {"", "", ""});
    Clic("CmdImprimir");
    const LectorXlsx libro = UltimoLibro();
    ASSERT_TRUE(libro.Abierto());
    // Lines start at row 12, so three of them end at row 14. The total takes row 15, with column A
    // empty, and the observation sits two rows below it.
    EXPECT_EQ(libro.Texto("A12"), "M-001");
    EXPECT_EQ(libro.Texto("A14"), "I-001");
    EXPECT_FALSE(libro.TieneValor("A15"));
    EXPECT_EQ(libro.Texto("I15"), "2,028.50");
    EXPECT_EQ(libro.Texto("B17"), "Llegó con la caja dañada");
    EXPECT_TRUE(libro.Protegida());
    EXPECT_TRUE(vista->isEnabled());
    EXPECT_TRUE(Boton("CmdImprimir")->hasFocus());
}

// La hoja lleva el costo del lote con sus decimales y el total con sus miles: 0.045 × 1000
// se imprime 45.00 junto a 0.045, no junto a 0.05.
TEST_F(VentanaDocumentoAlmacen, LaImpresionLlevaElCostoConSusDecimalesYElDineroConMiles)
{
    GuardarEntrada4();
    EscribirBase(bd(), "UPDATE TblLotes SET LotCos = '0.045' WHERE LotNro = 'L-200'");
    // Lot 2 is L-200, the lot whose cost was just changed, so the line becomes 1000 × 0.045 =
    // 45.00 and the total 6.00 + 45.00 + 2,000.00 + 0.75 = 2,051.75.
    EscribirBase(bd(), "UPDATE TblMovimiento SET MovEnt = 1000 WHERE EntId = 4 AND LotId = 2");
    Abrir("MnuAlmRepEnt");
    MostrarEntrada4();
    EXPECT_EQ(Filas(Lineas())[1], "M-002|PARACETAMOL|TABLETA|500 mg|L-200|30/06/2027|1000|0.045|45.00");
    Clic("CmdImprimir");
    const LectorXlsx libro = UltimoLibro();
    ASSERT_TRUE(libro.Abierto());
    EXPECT_EQ(libro.Texto("A13"), "M-002");
    // Cost and amount are checked as numeric cells, with the display left to their formats. The
    // cost format shows at least two decimals and up to five, so 0.045 is not rounded on the
    // sheet.
    EXPECT_EQ(libro.Numero("H13"), 0.045);
    EXPECT_EQ(libro.Numero("I13"), 45.0);
    EXPECT_EQ(libro.Formato("H13").numero, "#,##0.00###");
    EXPECT_EQ(libro.Formato("I13").numero, "#,##0.00");
    EXPECT_EQ(libro.Texto("I16"), "2,051.75");
}

// La impresión de cada clase: las celdas de la cabecera y lo que va debajo de las líneas,
// que sube o baja con ellas.
struct CasoImpresion {
    const char* opcion;
    // How many of the test's three lines are saved, from the first on; it decides the rows
    // expected in celdas.
    int lineas;
    QStringList celdas;  // "celda=texto"
};

class ImpresionDocumento : public VentanaDocumentoAlmacen, public ::testing::WithParamInterface<CasoImpresion> {};

TEST_P(ImpresionDocumento, EscribeLaCabeceraYDebajoElTotalLaObservacionYElUsuario)
{
    const CasoImpresion& caso = GetParam();
    QList<Linea> lineas = {{1, 1, 2}, {2, 2, 2}, {3, 3, 1}};
    lineas = lineas.mid(0, caso.lineas);
    Documento documento{.id = 6,
                        .numero = "DOC-6",
                        .tipo = 21,
                        .representante = 2,
                        .programa = 4,
                        .observacion = "Revisado",
                        .lineas = lineas};
    // Here the window opens before the document exists. That works because the lines are read when
    // the Cargar call comes, so saving must stay ahead of that call.
    Abrir(caso.opcion);
    const QString opcion = QString::fromLatin1(caso.opcion);
    if (opcion.endsWith("Ent")) {
        Entrada(documento);
        vista->CargarEntrada(6, "DOC-6", "SUS", "ITS", "DROGUERÍA ÑANDÚ", "MARÍA QUISPE ", "05/03/2026", 1);
    } else if (opcion.endsWith("Pos")) {
        Positivo(documento);
        vista->CargarPositivo(6, "DOC-6", "SUS", "ITS", "Donación", "DROGUERÍA ÑANDÚ", "MARÍA QUISPE ", "05/03/2026",
                              1);
    } else {
        documento.tipo = 41;
        Negativo(documento);
        vista->CargarNegativo(6, "6", "SUS", "ITS", "Vencimiento", "HOSPITAL DEL SUR", "MARÍA QUISPE ", "05/03/2026",
                              1);
    }
    ProcesarEventos();
    Clic("CmdImprimir");
    const LectorXlsx libro = UltimoLibro();
    ASSERT_TRUE(libro.Abierto());
    ComprobarCeldas(libro, {"B5=LA PAZ", "D5=Red Norte", "B6=El Alto", "D6=Hospital del Norte", "B7=Ana Mamani Quispe",
                            "D7=05/03/2026", "G6=SUS", "G7=ITS", "I3=6"});
    ComprobarCeldas(libro, caso.celdas);
    // Supply 1 is M-002 and supply 2 is M-001. A single line therefore prints M-002, but with two
    // or more M-001 sorts ahead of it although it was saved second.
    EXPECT_EQ(libro.Texto("A12"), caso.lineas == 1 ? "M-002" : "M-001");
}

// With n lines the total is in row 12 + n, the observation in 14 + n and the user in 16 + n; for n
// = 3 that is I15, B17 and B19. The totals build up from 2 × 1.50 = 3.00, then 2 × 2.25 more for
// 7.50, then 1,000.00 more for 1,007.50. An entry prints its number in G5 and leaves G3 empty,
// while adjustments print the number in G3 and the reason in G5. An expectation with nothing after
// the equals sign, such as "A13=", means an empty text.
const CasoImpresion kImpresiones[] = {
    {.opcion = "MnuAlmRepEnt",
     .lineas = 1,
     .celdas = {"G5=DOC-6", "B9=DROGUERÍA ÑANDÚ", "E9=MARÍA QUISPE ", "G3=", "I13=3.00", "B15=Revisado",
                "B17=Luis Choque Flores", "A13="}},
    {.opcion = "MnuAlmRepEnt", .lineas = 2, .celdas = {"I14=7.50", "B16=Revisado", "B18=Luis Choque Flores"}},
    {.opcion = "MnuAlmRepPos",
     .lineas = 3,
     .celdas = {"G3=DOC-6", "G5=Donación", "B9=DROGUERÍA ÑANDÚ", "E9=MARÍA QUISPE ", "I15=1,007.50", "B17=Revisado",
                "B19=Luis Choque Flores"}},
    {.opcion = "MnuAlmRepNeg",
     .lineas = 2,
     .celdas = {"G3=6", "G5=Vencimiento", "B9=HOSPITAL DEL SUR", "E9=MARÍA QUISPE ", "I14=7.50", "B16=Revisado",
                "B18=Luis Choque Flores"}},
};

INSTANTIATE_TEST_SUITE_P(Documentos, ImpresionDocumento, ::testing::ValuesIn(kImpresiones));

TEST_F(VentanaDocumentoAlmacen, DesdeElMenuElPrimerCancelarVaciaYElSegundoCierra)
{
    GuardarEntrada4();
    Abrir("MnuAlmRepEnt");
    VentanaActual = "AlmRepEnt";
    MostrarEntrada4();
    CancelarVaciaYCierra(*mdi, "MnuAlm");
}

TEST_F(VentanaDocumentoAlmacen, AbiertaConF5SeMuestraConSuCodigoYCancelarDevuelveElDeQuienLaAbrio)
{
    GuardarEntrada4();
    AbrirPrincipal();
    // Lo que hace la ventana de entradas que acaba de guardar la 4.
    Desactivar();
    // Stands for the window that asks for the print. It must be set before AbrirDirecta, since
    // this is the code that cancelling has to bring back.
    VentanaActual = "AlmEnt";
    ImpresionDirecta = true;
    ReceptorDocumentoAlmacen* receptor = FrmAlmRep::AbrirDirecta("AlmRepEnt");
    ASSERT_NE(receptor, nullptr);
    receptor->CargarEntrada(4, "FAC-77", "SUS", "ITS", "DROGUERÍA ÑANDÚ", "MARÍA QUISPE ", "05/03/2026", 1);
    ProcesarEventos();
    // This path does not go through Abrir, so vista is filled in by hand before the checks that
    // follow.
    vista = mdi->findChild<FrmAlmRep*>();
    ASSERT_NE(vista.data(), nullptr);
    EXPECT_EQ(vista->windowTitle(), "Almacenamiento > Reportes > Entradas");
    CancelarDirecta(*mdi, "AlmRepEnt", "AlmEnt", "MnuAlm", 4);
}

}  // namespace
