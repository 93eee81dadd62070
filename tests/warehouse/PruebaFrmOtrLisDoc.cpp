/*
 * Checks the reference document list against a small database in which supply 1 is received,
 * distributed and adjusted. The fixture fills the tables and freezes the clock; a test then sets
 * the globals that a report cell would leave, opens the list through MostrarListaDocumentos and
 * inspects it in a callback while it is on screen. Double clicks lead on to a second window, the
 * movement viewer, which is captured in the same way. TotalRegistros and BusquedaUsuario are
 * globals shared with the windows, so tests read them again after closing to see what was restored
 * or kept.
 */
#include "ApoyoFrmDisRep.h"

#include "database/Filas.h"
#include "lists/widgets/BajadaDocumentos.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Programa.h"
#include "shared/ValoresConsulta.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "warehouse/widgets/FrmOtrLisDoc.h"
#include "warehouse/widgets/FrmOtrMov.h"

#include "support/AlMostrarse.h"
#include "support/UsuarioSimulado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// La lista de documentos de referencia abierta como la abre un informe: los valores de la
// celda y MostrarListaDocumentos.
class ListaReferencia : public DistribucionesPrueba {
protected:
    ListaReferencia()
    {
        // Expiry colours are measured from the current date, so the clock is fixed to keep them
        // the same on whatever day the tests run. The destructor clears it again, or later tests
        // would inherit this date.
        FijarAhora(QDateTime(QDate(2027, 4, 20), QTime(10, 0)));
        // The three numbers of a line are supply, lot and quantity. For supply 1, lot 1 receives
        // 5, 7 and 6, and lot 2 receives 3 but gives up 10 in the distribution and 1 in the
        // negative adjustment. The balances are therefore 18 and 3 - 10 - 1 = -8, with a sum of
        // 10, and the lots case expects the negative one with its sign.
        Entrada({.id = 1, .numero = "F-1", .lineas = {{1, 1, 5}, {1, 2, 3}}});
        Entrada({.id = 12, .numero = "F-12", .fecha = {2026, 3, 20}, .fuente = 2, .lineas = {{1, 1, 7}}});
        Positivo({.id = 2, .numero = "D-2", .tipo = 21, .lineas = {{1, 1, 6}}});
        Negativo({.id = 4, .tipo = 41, .fuente = 3, .lineas = {{1, 2, 1}}});
        GuardarDistribucion7();
        Transaccion transaccion(bd());
        InsertarFila(bd(), "TblIMMs",
                     {{"IMMId", 1}, {"PunId", 1}, {"IMMNro", 3}, {"IMMGes", 2026}, {"IMMTip", "Registro Manual"}});
        // The amounts sit in separate columns so that the cell's parameter makes a difference: "
        // SIM-T" adds 40 + 2 + 1 = 43, while " SIM-S" takes the 40 alone. The 5 in IMMRMS enters
        // neither result.
        InsertarFila(bd(), "TblIMM",
                     {{"IMMId", 1}, {"SelId", 1}, {"IMMSMS", 40}, {"IMMSMP", 2}, {"IMMSMV", 1}, {"IMMRMS", 5}});
        InsertarFila(bd(), "TblIMMs",
                     {{"IMMId", 2}, {"PunId", 2}, {"IMMNro", 3}, {"IMMGes", 2026}, {"IMMTip", "Registro Automático"}});
        InsertarFila(bd(), "TblIMM", {{"IMMId", 2}, {"SelId", 1}, {"IMMSMS", 8}});
        transaccion.Confirmar();
    }
    ~ListaReferencia() override { FijarAhora(QDateTime()); }

    // Los valores que deja la celda de un informe del suministro 1 en marzo.
    static void Celda(int id = 1, const char* parametro = "")
    {
        // The cell's choice reaches the list through these globals and not as arguments, so Celda
        // has to run before ConLista. The three are written together, which keeps a parameter from
        // an earlier call out of the next one.
        IdSeleccionado = id;
        MesSeleccionado = 3;
        ParametroSeleccion = QString::fromLatin1(parametro);
    }
    // Abre la lista y corre "usar" con ella a la vista; false si no se abrió.
    static bool ConLista(const char* clave, int fuente, const std::function<void(FrmOtrLisDoc*)>& usar)
    {
        // The hook must exist before the list is shown, because "usar" runs from it while the
        // window is up. Expectations inside "usar" are simply not evaluated if the window never
        // appears, which is why the result of Atendido is returned.
        AlMostrarse<FrmOtrLisDoc> lista([&](FrmOtrLisDoc* ventana) { usar(ventana); });
        // La fila de donde se baja es la del suministro 1; la lista de un contacto no lo muestra.
        MostrarListaDocumentos(QString::fromLatin1(clave), fuente, 0,
                               {QStringLiteral("M-002"), QStringLiteral("PARACETAMOL, TABLETA, 500 mg")});
        ProcesarEventos();
        return lista.Atendido();
    }
    template <class T>
    static T* Control(QWidget* ventana, const char* nombre)
    {
        // EXPECT_NE records the missing name without stopping the test, so a null pointer still
        // goes back to the caller.
        T* control = ventana->findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }
    // Doble clic en una fila de la lista: el título y la cabecera del visor que se abrió, o vacío.
    static QStringList DobleClic(Grilla* lista, int fila)
    {
        // Stays empty unless the viewer appears, so comparing the result with an empty QStringList
        // shows that nothing opened. Otherwise it holds the title, TxtNro and then the second
        // column of the header rows; for entry 12 the fourth item is the blank programme.
        QStringList visto;
        AlMostrarse<FrmOtrMov> visor([&](FrmOtrMov* ventana) {
            auto* cabecera = ventana->findChild<Grilla*>("VfxCab");
            visto << ventana->windowTitle() << ventana->findChild<QLineEdit*>("TxtNro")->text();
            for (int f = 0; f < cabecera->Filas(); ++f) visto << cabecera->Texto(f, 1);
        });
        lista->FijarFila(fila);
        // The signal is emitted directly, so the result does not depend on cell positions or
        // scrolling. The row is selected first, as a real click would leave it.
        emit lista->cellDoubleClicked(fila, 1);
        ProcesarEventos();
        return visto;
    }
};

// One opening of the list and what it must show. The id goes through Celda and the source through
// MostrarListaDocumentos; the rest is compared with the window.
struct CasoLista {
    const char* clave;
    int fuente;
    // A supply or a contact, depending on the key. Even among contacts the same 1 names different
    // ones: the supplier for entries and positives, the receiver for negatives.
    int id;
    const char* parametro;
    const char* codigo;  // TxtCod
    const char* nombre;  // TxtNom
    // When empty, the search columns and the chosen one are not compared for this case.
    QStringList entradas;
    const char* elegida;
    int columnas;  // las que se comparan de cada fila
    // Cells joined with "|", without the title row but with the totals row where the list has one.
    QStringList filas;
};

// Totals follow from the fixture. Entries of supply 1 give 5 + 3 + 7 = 15, and source 2 leaves
// just the 7 of F-12. An entry with two lots takes two rows, so F-1 appears twice in the supply
// list but once in the supplier's, where rows are documents. With " SIM-T" the two reports add 8 +
// 43 = 51.
const CasoLista kCasosLista[] = {
    {"ListaEntradasPorSuministroMes",
     0,
     1,
     "",
     "M-002",
     "PARACETAMOL, TABLETA, 500 mg",
     {"Nº Entrada", "Nº Documento", "Proveedor", "Fecha Registro"},
     "Nº Documento",
     4,
     {"1|1|F-1|5", "2|1|F-1|3", "3|12|F-12|7", "|||15"}},
    {"ListaEntradasPorSuministroMes",
     2,
     1,
     "",
     "M-002",
     "PARACETAMOL, TABLETA, 500 mg",
     {},
     "",
     4,
     {"1|12|F-12|7", "|||7"}},
    {"ListaDitribucionesPorSuministroMes",
     0,
     1,
     "",
     "M-002",
     "PARACETAMOL, TABLETA, 500 mg",
     {"Nº Documento", "Punto de Información", "Fecha Registro"},
     "Nº Documento",
     6,
     {"1|7|7|10|Distribución (S ITS)|P.S. ÑUÑOA", "|||10||"}},
    {"ListaPositivosPorSuministroMes",
     1,
     1,
     "",
     "M-002",
     "PARACETAMOL, TABLETA, 500 mg",
     {"Nº Positivo", "Nº Documento", "Proveedor", "Fecha Registro"},
     "Nº Documento",
     4,
     {"1|2|D-2|6", "|||6"}},
    {"ListaNegativosPorSuministroMes",
     3,
     1,
     "",
     "M-002",
     "PARACETAMOL, TABLETA, 500 mg",
     {"Nº Negativo", "Nº Documento", "Receptor", "Fecha Registro"},
     "Nº Documento",
     6,
     {"1|4|4|1|Vencimiento (V )|HOSPITAL DEL SUR", "|||1||"}},
    {"ListaLotesFechasSaldo",
     0,
     1,
     "",
     "M-002",
     "PARACETAMOL, TABLETA, 500 mg",
     {"Nº de Lote"},
     "Nº de Lote",
     5,
     {"M-002|PARACETAMOL, TABLETA, 500 mg|L-100|31/03/2027|18",
      "M-002|PARACETAMOL, TABLETA, 500 mg|L-200|30/06/2027|-8", "||||10"}},
    // Los contactos no tienen código: se ve su nombre.
    {"ListaProveedorEntradas",
     0,
     1,
     "",
     "",
     "DROGUERÍA ÑANDÚ",
     {"Nº de Documento", "F. / Reposición", "Programa de Salud", "Observaciones", "Fecha Registro"},
     "Nº de Documento",
     4,
     {"1|12|F-12|SUMI", "2|1|F-1|SUS"}},
    {"ListaProveedorPositivos", 0, 1, "", "", "DROGUERÍA ÑANDÚ", {}, "", 3, {"1|2|D-2"}},
    {"ListaProveedorNegativos", 0, 1, "", "", "HOSPITAL DEL SUR", {}, "", 4, {"1|4|4|VENTA"}},
    {"MovimientosIMMC",
     0,
     1,
     " SIM-T",
     "M-002",
     "PARACETAMOL, TABLETA, 500 mg",
     {"Código", "Punto de Información"},
     "Punto de Información",
     4,
     {"20102|ÑUÑOA|Registro Automático|8", "20101|VILLA ADELA|Registro Manual|43", "|||51"}},
};

class ListaReferenciaPorClave : public ListaReferencia, public ::testing::WithParamInterface<CasoLista> {};

TEST_P(ListaReferenciaPorClave, MuestraLasFilasDeLaCeldaConSuTotal)
{
    const CasoLista& caso = GetParam();
    Celda(caso.id, caso.parametro);
    // An arbitrary count standing for the window that opens the list. The list uses the same
    // global for its own rows, so finding 77 after closing shows that it was put back.
    TotalRegistros = 77;
    const bool abierta = ConLista(caso.clave, caso.fuente, [&](FrmOtrLisDoc* lista) {
        EXPECT_EQ(lista->windowTitle(), "Lista de Documentos de Referencia");
        EXPECT_EQ(Control<QLineEdit>(lista, "TxtCod")->text(), caso.codigo);
        EXPECT_EQ(Control<QLineEdit>(lista, "TxtNom")->text(), caso.nombre);
        auto* combo = Control<QComboBox>(lista, "CboCol");
        if (!caso.entradas.isEmpty()) {
            QStringList entradas;
            for (int i = 0; i < combo->count(); ++i) entradas << combo->itemText(i);
            EXPECT_EQ(entradas, caso.entradas);
            EXPECT_EQ(combo->currentText(), caso.elegida);
        }
        auto* grilla = Control<Grilla>(lista, "VfxLis");
        EXPECT_EQ(Filas(grilla, caso.columnas), caso.filas);
        // Contact lists have no totals row, so their last row is an ordinary document and must not
        // carry the totals colour.
        const bool totales = QString::fromLatin1(caso.clave).startsWith("ListaProveedor") == false;
        EXPECT_EQ(grilla->ColorFondoCelda(grilla->Filas() - 1, 0) == kColorAzulTotales, totales);
        EXPECT_TRUE(combo->isEnabled());
    });
    EXPECT_TRUE(abierta);
    EXPECT_EQ(TotalRegistros, 77);
    EXPECT_EQ(servicios.Textos(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Claves, ListaReferenciaPorClave, ::testing::ValuesIn(kCasosLista),
                         [](const auto& info) { return "n" + std::to_string(info.index); });

TEST_F(ListaReferencia, ElDobleClicEnUnDocumentoAbreElVisorYLasDemasFilasNoAbrenNada)
{
    Celda();
    ConLista("ListaEntradasPorSuministroMes", 0, [&](FrmOtrLisDoc* lista) {
        auto* grilla = Control<Grilla>(lista, "VfxLis");
        // Row 3 is the third data row, since row 0 holds the titles; it belongs to F-12, whose id
        // 12 is what TxtNro shows.
        EXPECT_EQ(DobleClic(grilla, 3),
                  QStringList({"Entradas", "12", "SUMI", "", "20/03/2026", "DROGUERÍA ÑANDÚ", "JUAN PÉREZ GÓMEZ"}));
        EXPECT_EQ(TotalRegistros, 3);                    // el visor devuelve el conteo de la lista
        EXPECT_EQ(DobleClic(grilla, 4), QStringList());  // totales
        EXPECT_EQ(DobleClic(grilla, 0), QStringList());  // títulos
    });
    ConLista("ListaDitribucionesPorSuministroMes", 0, [&](FrmOtrLisDoc* lista) {
        EXPECT_EQ(DobleClic(Control<Grilla>(lista, "VfxLis"), 1).mid(0, 2), QStringList({"Distribuciones", "7"}));
    });
    ConLista("ListaProveedorNegativos", 0, [&](FrmOtrLisDoc* lista) {
        EXPECT_EQ(DobleClic(Control<Grilla>(lista, "VfxLis"), 1).mid(0, 5),
                  QStringList({"Ajustes Negativos", "4", "VENTA", "", "Vencimiento"}));
    });
    // Rows here are lots or monthly reports and not documents, so even a data row opens nothing.
    for (const char* clave : {"ListaLotesFechasSaldo", "MovimientosIMMC"}) {
        Celda(1, " SIM-S");
        ConLista(clave, 0, [&](FrmOtrLisDoc* lista) {
            auto* grilla = Control<Grilla>(lista, "VfxLis");
            EXPECT_EQ(DobleClic(grilla, 1), QStringList()) << clave;
            // Leaves only the callback, not the loop: the colour checks below apply to lots.
            if (QLatin1String(clave) != QLatin1String("ListaLotesFechasSaldo")) return;
            // Contra el primero del mes de hoy (01/04/2027): vencido en rojo, a menos de tres meses en naranja.
            EXPECT_EQ(grilla->ColorFondoCelda(1, 2), kColorRojo);
            EXPECT_EQ(grilla->ColorFondoCelda(2, 2), kColorNaranja);
        });
    }
}

TEST_F(ListaReferencia, BuscaConLaBarraYLaBusquedaAutomaticaQuedaParaElUsuario)
{
    Celda();
    ConLista("ListaEntradasPorSuministroMes", 0, [&](FrmOtrLisDoc* lista) {
        auto* caja = Control<QLineEdit>(lista, "TxtBus");
        auto* grilla = Control<Grilla>(lista, "VfxLis");
        caja->setFocus();
        // Typed in lower case and still finds F-12; the total drops from 15 to 7 because it is
        // computed over the rows found.
        Teclear(caja, "f-12");
        QTest::keyClick(caja, Qt::Key_Return);
        ProcesarEventos();
        EXPECT_EQ(Filas(grilla, 4), QStringList({"1|12|F-12|7", "|||7"}));
        // Fecha Registro: día y mes como números, por su comienzo.
        auto* combo = Control<QComboBox>(lista, "CboCol");
        combo->setCurrentIndex(combo->findText("Fecha Registro"));
        EXPECT_FALSE(caja->isVisible());
        auto* dia = Control<QLineEdit>(lista, "TxtBu1");
        dia->setFocus();
        // The F-1 entry is dated 05/03/2026, yet "05" finds nothing: its day is compared as the
        // number 5, which does not begin with "05".
        Teclear(dia, "05");
        QTest::keyClick(dia, Qt::Key_Return);
        ProcesarEventos();
        EXPECT_EQ(servicios.UltimoTexto(), "No hay entradas con esa búsqueda.");
        EXPECT_EQ(Filas(grilla, 4), QStringList({"|||0"}));
        EXPECT_TRUE(combo->isEnabled());
        // F2 marca la búsqueda automática y la guarda.
        QTest::keyClick(dia, Qt::Key_F2);
        EXPECT_TRUE(Control<QCheckBox>(lista, "ChkBus")->isChecked());
        EXPECT_FALSE(Control<QPushButton>(lista, "CmdBuscar")->isEnabled());
        dia->clear();
        // No Enter this time, as the automatic search filters while typing. "2" is the beginning
        // of day 20, so F-12 remains, followed by the totals row.
        Teclear(dia, "2");
        ProcesarEventos();
        EXPECT_EQ(Filas(grilla, 2), QStringList({"1|12", "|"}));
        QTest::keyClick(dia, Qt::Key_Escape);
    });
    EXPECT_EQ(BusquedaUsuario, 1);
    Consulta guardada(bd(), "SELECT UsuBus FROM TblUsuarios WHERE UsuId = 0");
    ASSERT_TRUE(guardada.Siguiente());
    EXPECT_EQ(guardada.Entero(0), 1);
    // A different key is opened on purpose: the preference belongs to the user and not to one
    // list.
    ConLista("ListaLotesFechasSaldo", 0, [&](FrmOtrLisDoc* lista) {
        EXPECT_TRUE(Control<QCheckBox>(lista, "ChkBus")->isChecked());
        EXPECT_FALSE(Control<QPushButton>(lista, "CmdBuscar")->isEnabled());
    });
}

TEST_F(ListaReferencia, UnaListaVaciaAlAbrirSoloAvisaYSeApagaEnLosContactos)
{
    // Id 2 has no positive adjustments, either as a supply or as a contact, so both lists below
    // open empty.
    Celda(2);
    TotalRegistros = 5;
    ConLista("ListaPositivosPorSuministroMes", 1, [&](FrmOtrLisDoc* lista) {
        EXPECT_EQ(Filas(Control<Grilla>(lista, "VfxLis"), 4), QStringList({"|||0"}));
        EXPECT_TRUE(Control<QComboBox>(lista, "CboCol")->isEnabled());
    });
    EXPECT_EQ(servicios.Textos(), QStringList());
    ConLista("ListaProveedorPositivos", 0, [&](FrmOtrLisDoc* lista) {
        // Just the title row is left. Without a totals row there is nothing to show, so this list
        // warns and disables its controls, whereas the supply list shows a total of 0 and stays
        // silent.
        EXPECT_EQ(Control<Grilla>(lista, "VfxLis")->Filas(), 1);
        for (const char* control : {"CboCol", "TxtBus", "CmdBuscar", "ChkBus", "VfxLis"})
            EXPECT_FALSE(Control<QWidget>(lista, control)->isEnabled()) << control;
        EXPECT_TRUE(Control<QPushButton>(lista, "CmdCancelar")->isEnabled());
    });
    EXPECT_EQ(servicios.Textos(), QStringList({"No hay ajustes positivos registrados."}));
    EXPECT_EQ(TotalRegistros, 5);
}

TEST_F(ListaReferencia, UnErrorDeLaBaseMuestraACErrorYLaListaSigueUsable)
{
    Celda(1, " SIM-S");
    // Renaming the table makes the list's query fail while keeping the rows, so they can be
    // brought back later.
    EscribirBase(bd(), "ALTER TABLE TblIMMs RENAME TO TblIMMsAparte");
    ConLista("MovimientosIMMC", 0, [&](FrmOtrLisDoc* lista) {
        EXPECT_EQ(servicios.UltimoTexto(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
        // The name is restored while the same window is still open, so the search button repeats
        // the query that failed. With " SIM-S" the total is 8 + 40 = 48.
        EscribirBase(bd(), "ALTER TABLE TblIMMsAparte RENAME TO TblIMMs");
        QTest::mouseClick(Control<QPushButton>(lista, "CmdBuscar"), Qt::LeftButton);
        ProcesarEventos();
        EXPECT_EQ(Filas(Control<Grilla>(lista, "VfxLis"), 4),
                  QStringList({"20102|ÑUÑOA|Registro Automático|8", "20101|VILLA ADELA|Registro Manual|40", "|||48"}));
    });
}

}  // namespace
