/*
 * Exercises one viewer window that shows four consolidated reports (IMMC, RAAC, CPTC and IFVC),
 * chosen by the code passed to AbrirVisor. Tests load a report through Imm, Raa, Cpt or Ifv, then
 * read the header grid cab and the report grid rep, whose row 0 holds the headings, and go on to
 * search, colour, help texts, menus and drill-down. The last tests open the same viewer from the
 * main window, by menu key or straight from a consolidation. Several tests write global state such
 * as NivelConsolidacion or VentanaActual, and have to do so before the step that reads it.
 */
#include "ApoyoVisorConsolidados.h"

#include "consolidation/ReportesConsolidados.h"
#include "consolidation/VisorConsolidado.h"
#include "consolidation/widgets/FrmQumRep.h"
#include "lists/widgets/FrmOtrLisRsi.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Etapas.h"
#include "shared/Programa.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"
#include "shell/Ventanas.h"
#include "support/AlMostrarse.h"
#include "support/BasesAntiguas.h"
#include "support/GrillaALaVista.h"
#include "support/UsuarioSimulado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// La lista de documentos de la bajada, en lugar de la de verdad: anota lo que recibió y se cierra.
QStringList documentosPedidosQumRep;
class ListaDocumentosQumRep : public QDialog {
protected:
    // The close is queued with a zero timer, so it runs once control is back in an event loop and
    // not in the middle of the show event.
    void showEvent(QShowEvent* evento) override
    {
        QDialog::showEvent(evento);
        // The join comes before the append, so each opening adds a single entry, for example
        // "MovimientosIMMC| RM-P|2|3|M2|PARACETAMOL, TAB, 500 mg". The globals are read at the
        // moment of showing, so they must be set before the dialog opens.
        documentosPedidosQumRep << QStringList{ListaDocumentos,
                                               ParametroSeleccion,
                                               QString::number(IdSeleccionado),
                                               QString::number(MesSeleccionado),
                                               CodigoSuministroLista,
                                               DescripcionSuministroLista}
                                       .join(QLatin1Char('|'));
        QTimer::singleShot(0, this, &QDialog::reject);
    }
};

TEST_F(VisorConsolidados, ElImmcMuestraLosSaldosFinalesPorFuenteYEnTotalYCancelarVaEnDosPasos)
{
    AbrirVisor("QumRepImm");
    EXPECT_EQ(ventana->windowTitle(), "QUMA > Reportes > IMM Consolidado (IMMC)");
    EXPECT_FALSE(Boton("CmdImprimir")->isEnabled());
    EXPECT_FALSE(chkOpt->isVisibleTo(ventana));
    Imm();
    EXPECT_EQ(Cabecera(), QStringList({"Mes Reportado:marzo", "P./Inf. Registrados:12", "P./Inf. Reportados:9",
                                       "P./Inf. Consolidados:9"}));
    EXPECT_EQ(rep->Columnas(), 27);
    EXPECT_EQ(rep->Texto(0, ColImmPunto::SfS), " SFM-S");
    EXPECT_EQ(Columna(ColImmPunto::Codigo), QStringList({"M1", "M2", "I1"}));
    EXPECT_EQ(Columna(ColImmPunto::SfS), QStringList({"11", "0", "0"}));
    EXPECT_EQ(Columna(ColImmPunto::SfP), QStringList({"3", "7", "0"}));
    EXPECT_EQ(Columna(ColImmPunto::SfV), QStringList({"0", "0", "2"}));
    // The total adds the three sources row by row: 11 + 3 + 0 = 14 for M1, 0 + 7 + 0 = 7 for M2
    // and 0 + 0 + 2 = 2 for I1.
    EXPECT_EQ(Columna(ColImmPunto::SfT), QStringList({"14", "7", "2"}));
    EXPECT_EQ(Columna(ColImmPunto::SmT), QStringList({"14", "0", "2"}));
    EXPECT_EQ(Columna(ColImmPunto::SelId), QStringList({"1", "2", "3"}));
    // The identifier column has zero width but still holds its values, as the check above shows;
    // it is hidden, not removed.
    EXPECT_EQ(rep->AnchoColumna(ColImmPunto::SelId), 0);
    EXPECT_EQ(rep->ColorFondoCelda(1, 0), 0u);  // el IMMC no se colorea
    EXPECT_EQ(MesSeleccionado, 3);
    EXPECT_EQ(colRep->currentText(), "Suministro");
    EXPECT_TRUE(Caja("TxtBu1")->isVisibleTo(ventana));
    EXPECT_TRUE(Boton("CmdImprimir")->isEnabled());
    EXPECT_FALSE(Boton("CmdNuevo")->isEnabled());

    // The first press empties the grid down to 0 rows, without even the headings, and frees
    // CmdNuevo. The second one closes the window, and ventana turns null because the object is
    // destroyed, not merely hidden.
    Clic(Boton("CmdCancelar"));
    EXPECT_EQ(rep->Filas(), 0);
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    EXPECT_FALSE(colRep->isEnabled());
    Clic(Boton("CmdCancelar"));
    ProcesarVisorConsolidado();
    EXPECT_TRUE(ventana.isNull());
}

TEST_F(VisorConsolidados, UnImmcSinLineasLoAvisaYQuedaMostrado)
{
    AbrirVisor("QumRepImm");
    // Loads a consolidation that has no stored lines. The warning does not undo the load: the
    // heading row stays, the month is filled in and printing is allowed.
    ventana->CargarImm(2, 4, "abril", 12, 0, 0);
    EXPECT_EQ(servicios.UltimoTexto(), "Este (IMMC) no se guardó correctamente.");
    EXPECT_EQ(rep->Filas(), 1);
    EXPECT_EQ(cab->Texto(0, 1), "abril");
    EXPECT_TRUE(Boton("CmdImprimir")->isEnabled());
}

TEST_F(VisorConsolidados, ElRaacCosteaSinCostoUnitarioYTotalizaConMiles)
{
    AbrirVisor("QumRepRaa");
    EXPECT_EQ(ventana->windowTitle(), "QUMA > Reportes > RAA Consolidado (RAAC)");
    Raa();
    EXPECT_EQ(Cabecera(), QStringList({"Mes Reportado:marzo", "Fuente de Reposición:S SUS", "P./Inf. Registrados:12",
                                       "P./Inf. Reportados:9", "P./Inf. Consolidados:9", "Nº de prestaciones:3",
                                       "Nº de atenciones:303"}));
    // The empty code at the end belongs to the totals row, which this report adds under its
    // services.
    EXPECT_EQ(Columna(ColRaaPunto::Codigo), QStringList({"A10", "A11", "A12", ""}));
    EXPECT_EQ(Columna(ColRaaPunto::Numero), QStringList({"1", "2", "3", ""}));
    EXPECT_EQ(Columna(ColRaaPunto::CostoUnitario), QStringList({"4.50", "0.00", "0.00", ""}));
    // Cada costo como el total de abajo, con miles; sin costo unitario, el de los suministros.
    EXPECT_EQ(Columna(ColRaaPunto::CostoTotal), QStringList({"1,350.00", "700.25", "3.00", "2,053.25"}));
    EXPECT_EQ(Columna(ColRaaPunto::CostoSuministros), QStringList({"12.00", "700.25", "3.00", "715.25"}));
    // The attentions are 300 + 2 + 1 = 303. The 300 of A10 follows from its costs, 1,350.00 /
    // 4.50, and the 2 of A11 shows up in the header after the search below.
    EXPECT_EQ(rep->Texto(4, ColRaaPunto::Atenciones), "303");
    EXPECT_EQ(rep->ColorFondoCelda(4, 0), 0xC07000u);
    EXPECT_EQ(rep->ColorTextoCelda(4, ColRaaPunto::CostoTotal), kColorBlanco);
    EXPECT_EQ(colRep->currentText(), "Prestación");
    EXPECT_EQ(rep->AnchoColumna(ColRaaPunto::Prestacion), 9950);

    // "Costo de uso de Suministros": la columna 7 y el nombre más angosto; desmarcada, 6580.
    ASSERT_TRUE(chkOpt->isVisibleTo(ventana));
    EXPECT_EQ(chkOpt->text(), "Costo de uso de Suministros");
    // Ticking the box gives the supplies column 1500 and leaves the name 5080. Unticking it at the
    // end returns those 1500 to the name, 5080 + 1500 = 6580, and not the 9950 it had on loading.
    Clic(chkOpt);
    EXPECT_EQ(rep->AnchoColumna(ColRaaPunto::CostoSuministros), 1500);
    EXPECT_EQ(rep->AnchoColumna(ColRaaPunto::Prestacion), 5080);
    // Una búsqueda vuelve a armar la grilla: la columna 7 oculta aunque la casilla siga marcada.
    BuscarEn("Prestación", {"cu"});
    EXPECT_EQ(Columna(ColRaaPunto::Codigo), QStringList({"A11", ""}));
    EXPECT_TRUE(chkOpt->isChecked());
    EXPECT_EQ(rep->AnchoColumna(ColRaaPunto::CostoSuministros), 0);
    // The header counts follow the search: one service with 2 attentions. The totals row is not
    // counted as a service.
    EXPECT_EQ(cab->Texto(5, 1), "1");
    EXPECT_EQ(cab->Texto(6, 1), "2");
    Clic(chkOpt);
    EXPECT_EQ(rep->AnchoColumna(ColRaaPunto::Prestacion), 6580);
}

TEST_F(VisorConsolidados, UnaBusquedaDelRaacSinFilasDejaLaFilaDeTotalesEnCero)
{
    AbrirVisor("QumRepRaa");
    Raa();
    servicios.Limpiar();
    BuscarEn("Código", {"Z"});
    EXPECT_EQ(servicios.UltimoTexto(), "No hay prestaciones con esa búsqueda.");
    // The heading and the totals row remain, hence 2 rows where a report without totals would keep
    // 1.
    EXPECT_EQ(rep->Filas(), 2);
    EXPECT_EQ(rep->Texto(1, ColRaaPunto::Atenciones), "0");
    EXPECT_EQ(rep->Texto(1, ColRaaPunto::CostoTotal), "0.00");
    EXPECT_EQ(cab->Texto(5, 1), "0");
    EXPECT_EQ(cab->Texto(0, 1), "marzo");  // la cabecera de la carga sigue
}

// With automatic search off, a unit cost must match its whole text, so "4.5" misses 4.50; with it
// on, "4" is enough. The number column goes by the beginning even with it off: "3" finds A10
// through its 300 attentions, not A12, which is third in the list. The empty code closing each
// expected list is the totals row.
TEST_F(VisorConsolidados, LosCostosBuscanExactosOPorComienzoSegunLaBusquedaAutomatica)
{
    AbrirVisor("QumRepRaa");
    Raa();
    struct Caso {
        bool automatica;
        const char* columna;
        const char* texto;
        QStringList codigos;
    };
    const Caso casos[] = {
        {false, "Costo Unitario", "4.5", {""}},
        {false, "Costo Unitario", "4.50", {"A10", ""}},
        {false, "Nº de Prestaciones", "3", {"A10", ""}},
        {true, "Costo Unitario", "4", {"A10", ""}},
        {true, "Costo Unitario", "'", {"A10", "A11", "A12", ""}},  // la comilla no llega a la caja
    };
    for (const Caso& caso : casos) {
        // The box is a toggle, so it is clicked only when its state differs from the one the case
        // asks for.
        if (chkBus->isChecked() != caso.automatica) Clic(chkBus);
        BuscarEn(caso.columna, {caso.texto});
        EXPECT_EQ(Columna(ColRaaPunto::Codigo), caso.codigos) << caso.columna << caso.texto;
    }
    // The last case typed a lone quote, which the key filter dropped, so the search ran with an
    // empty box and returned all three services.
    EXPECT_EQ(Caja("TxtBus")->text(), "");
}

TEST_F(VisorConsolidados, ElCptcColoreaPorMesesContraLosNivelesDeLaInstitucion)
{
    AbrirVisor("QumRepCpt");
    EXPECT_EQ(ventana->windowTitle(), "QUMA > Reportes > CPT Consolidado (CPTC)");
    Cpt();
    // The header shows the levels saved with the consolidation, 6 and 2, while the row colours
    // further down use the institution's own. The two period rows are worked out from the
    // quarter's name.
    EXPECT_EQ(Cabecera(), QStringList({"Trimestre Reportado:segundo trimestre", "Nivel Máximo:6", "Nivel Mínimo:2",
                                       "P./Inf. Registrados:12", "P./Inf. Reportados:9", "P./Inf. Consolidados:9",
                                       "Periodo Inicio:01/04/2024", "Periodo Final:30/06/2024"}));
    EXPECT_EQ(rep->Columnas(), 31);
    EXPECT_EQ(rep->Texto(0, ColCptPunto::CsT), "      CS  T");
    // Por clase y nombre: la jeringa (no esencial) al final.
    EXPECT_EQ(Columna(ColCptPunto::Med), QStringList({"6.2", "1.0", "1.5", "0", "00", "0.0", "4.5"}));
    // Con 4.5 y 1.5 de la institución (no el 6 y el 2 guardados): el límite no colorea y
    // "0.0" vale 0, bajo el mínimo, sin ser el texto "0".
    const quint32 colores[] = {kColorAmarilloClaro, kColorNaranja, 0, kColorRojo,
                               kColorAmarilloClaro, kColorNaranja, 0};
    // Data rows start at 1 and the array at 0, hence the fila - 1. For example, 6.2 months is over
    // the maximum of 4.5 and gets light yellow, 1.0 is under the minimum of 1.5 and gets orange,
    // and the text "0" gets red.
    for (int fila = 1; fila <= 7; ++fila)
        EXPECT_EQ(rep->ColorFondoCelda(fila, ColCptPunto::Codigo), colores[fila - 1]) << fila;
    // La cantidad a solicitar es la máxima menos el saldo, sin piso.
    EXPECT_EQ(rep->Texto(1, ColCptPunto::CsS), "-3");
    // The negative amount of one source is carried into the total: -3 and 3 cancel out, and CsT
    // shows 0.
    EXPECT_EQ(rep->Texto(1, ColCptPunto::CsP), "3");
    EXPECT_EQ(rep->Texto(1, ColCptPunto::CsT), "0");
    EXPECT_EQ(rep->Texto(1, ColCptPunto::SpT), "9");
    EXPECT_EQ(rep->Texto(1, ColCptPunto::CpmT), "3");
    EXPECT_EQ(rep->Texto(1, ColCptPunto::Cs3), "3");
    EXPECT_EQ(rep->AnchoColumna(ColCptPunto::CsV), 1000);
    EXPECT_EQ(rep->AnchoColumna(ColCptPunto::SelId), 0);
    // Una búsqueda vuelve a colorear lo encontrado.
    BuscarEn("Código", {"M6"});
    EXPECT_EQ(Columna(ColCptPunto::Codigo), QStringList({"M6"}));
    EXPECT_EQ(rep->ColorFondoCelda(1, 0), kColorAmarilloClaro);
}

// Desplazado a la derecha, el CPTC deja el código y el nombre de cada suministro junto a sus cifras.
TEST_F(VisorConsolidados, ElSuministroDelCptcQuedaALaVistaAlDesplazarse)
{
    AbrirVisor("QumRepCpt");
    Cpt();
    // With the heading row alone there would be no supply whose code and name could stay in view.
    ASSERT_GT(rep->Filas(), 1);
    // The helper takes a number of columns, and column indexes start at 0, so the index of the
    // name plus one covers everything up to and including it.
    EXPECT_TRUE(SiguenALaVista(rep, ColCptPunto::Suministro + 1));
}

TEST_F(VisorConsolidados, UnTrimestreEscritoDeOtraFormaNoTienePeriodo)
{
    AbrirVisor("QumRepCpt");
    Cpt("Segundo Trimestre");
    // The quarter is compared with its exact spelling, so the capitals leave it unrecognised: 8
    // header rows less the 2 of the period make 6. The report itself still has its 7 supplies plus
    // the headings.
    EXPECT_EQ(cab->Filas(), 6);  // sin filas de periodo, y nada falla
    EXPECT_EQ(rep->Filas(), 8);
}

TEST_F(VisorConsolidados, ElIfvcColoreaPorVencimientoDesdeElPrimerDiaDelMes)
{
    AbrirVisor("QumRepIfv");
    EXPECT_EQ(ventana->windowTitle(), "QUMA > Reportes > IFV Consolidado (IFVC)");
    Ifv();
    EXPECT_EQ(Cabecera(), QStringList({"Mes Reportado:marzo", "P./Inf. Registrados:12", "P./Inf. Reportados:9",
                                       "P./Inf. Consolidados:9"}));
    // El que vence primero, primero.
    EXPECT_EQ(Columna(ColIfvPunto::Lote), QStringList({"L8", "L7", "L6", "L5", "L4", "L3", "L9", "L2", "L1"}));
    EXPECT_EQ(Columna(ColIfvPunto::Vencimiento).first(), "29/02/2024");
    // Vencido; este mes aunque antes de hoy; 1 a 3 meses; 4 a 6; 7 a 12; doce meses justos.
    const quint32 colores[] = {kColorRojo,          kColorNaranja,       kColorNaranja,
                               kColorAmarilloClaro, kColorAmarilloClaro, kColorVerde,
                               kColorVerde,         kColorVerde,         0};
    for (int fila = 1; fila <= 9; ++fila)
        EXPECT_EQ(rep->ColorFondoCelda(fila, ColIfvPunto::Codigo), colores[fila - 1])
            << rep->Texto(fila, ColIfvPunto::Lote).toStdString();
    EXPECT_EQ(rep->AnchoColumna(ColIfvPunto::Lote), 1400);
    EXPECT_EQ(colRep->count(), 9);
}

TEST_F(VisorConsolidados, LasBusquedasDelIfvcBuscanPorComienzoTambienLasPartesDeLaFecha)
{
    // Set before the window opens and loads, because this level changes which columns the report
    // shows.
    NivelConsolidacion = 5;
    AbrirVisor("QumRepIfv");
    Ifv();
    // Por fecha de vencimiento las columnas del lote se ocultan, pero se buscan igual.
    EXPECT_EQ(rep->AnchoColumna(ColIfvPunto::Lote), 0);
    EXPECT_EQ(rep->AnchoColumna(ColIfvPunto::Generico), 0);
    EXPECT_EQ(rep->AnchoColumna(ColIfvPunto::Suministro), 5510);
    struct Caso {
        const char* columna;
        // One text for a plain search, or three for a date: day, month and year. An empty part
        // sets no condition, so {"", "1", "2024"} accepts any day of a 2024 month that begins with
        // 1.
        QStringList textos;
        QStringList lotes;
    };
    // Cost is matched whole while automatic search is off, so "12" finds L3 alone. The "%" finds
    // nothing because it is taken as plain text; as a wildcard it would have matched all the lots.
    const Caso casos[] = {
        {"Nº de Lote", {"l4"}, {"L4"}},
        {"Fecha de Vencimiento", {"", "1", "2024"}, {"L9"}},  // octubre: el mes sin cero delante
        {"Fecha de Vencimiento", {"", "08", ""}, {}},
        {"Fecha de Vencimiento", {"1", "", "2025"}, {"L1"}},
        {"Cantidad", {"5"}, {"L4", "L3", "L2", "L1"}},
        {"Costo", {"12"}, {"L3"}},
        {"Costo", {"%"}, {}},
    };
    for (const Caso& caso : casos) {
        // Clears the earlier messages, so that the text checked below can only come from this
        // search.
        servicios.Limpiar();
        BuscarEn(caso.columna, caso.textos);
        EXPECT_EQ(Columna(ColIfvPunto::Lote), caso.lotes) << caso.columna << caso.textos.join('|').toStdString();
        if (caso.lotes.isEmpty()) {
            EXPECT_EQ(servicios.UltimoTexto(), "No hay suministros con esa búsqueda.");
        }
    }
    // With automatic search on, the same "12" matches by its beginning and also brings in L4 and
    // L2, whose costs start that way.
    Clic(chkBus);
    BuscarEn("Costo", {"12"});
    EXPECT_EQ(Columna(ColIfvPunto::Lote), QStringList({"L4", "L3", "L2"}));
    // Lo encontrado se vuelve a colorear.
    EXPECT_EQ(rep->ColorFondoCelda(1, 0), kColorAmarilloClaro);
}

TEST_F(VisorConsolidados, LaClasificacionMarcaYBuscaSinBusquedaAutomaticaYElSeparadorNoEncuentraNada)
{
    // One classification points to its supply by identifier (2, which is M2) and one monitoring
    // list by code (I1, whose identifier is 3), so both ways of reaching a supply are covered.
    EscribirGuionBase(bd(),
                      "INSERT INTO TblClasificaciones (ClaId, ClaTip, ClaNom, ClaSgs) VALUES (1, 1, 'ANALGESICOS', "
                      "'ANALG');"
                      "INSERT INTO TblClasificacion (ClaId, SelId, PreId, EstCod) VALUES (1, 2, 0, '0');"
                      "INSERT INTO TblMonitoreos (MonId, MonTip, MonNom) VALUES (101, 1, 'TRAZADORES');"
                      "INSERT INTO TblMonitoreo (MonId, MonCod) VALUES (101, 'I1');");
    AbrirVisor("QumRepImm");
    Imm();
    ASSERT_FALSE(chkBus->isChecked());
    colRep->setCurrentIndex(colRep->findText("Clasificaciones (Sum)"));
    EXPECT_TRUE(bus->isVisibleTo(ventana));
    EXPECT_EQ(rep->Filas(), 4);  // elegir la columna no busca
    const auto elegir = [this](const char* texto) {
        bus->setCurrentIndex(bus->findText(texto));
        // Changing the index from code does not emit activated, which Qt keeps for a choice made
        // by the user, so the signal is sent by hand.
        emit bus->activated(bus->currentIndex());
        ProcesarVisorConsolidado();
    };
    elegir("ANALG");
    EXPECT_EQ(Columna(ColImmPunto::Codigo), QStringList({"M2"}));
    // Reads which supplies are flagged in TblSeleccion after a choice. The flags are replaced, not
    // added to: picking ANALG leaves 2, TRAZADORES leaves 3 without the earlier 2, and the
    // separator leaves none.
    const auto marcados = [this] {
        AbrirBaseDatos();
        return LeerFilas(bd(), "SELECT SelId FROM TblSeleccion WHERE SelCla = 1");
    };
    EXPECT_EQ(marcados(), QStringList({"2"}));
    elegir("TRAZADORES");
    EXPECT_EQ(Columna(ColImmPunto::Codigo), QStringList({"I1"}));
    EXPECT_EQ(marcados(), QStringList({"3"}));
    elegir("-------------------------");
    EXPECT_EQ(Columna(ColImmPunto::Codigo), QStringList());
    EXPECT_EQ(marcados(), QStringList());
}

TEST_F(VisorConsolidados, LaBusquedaEscritaSoloLaOlvidaElPrimerCancelarYF2GuardaLaPreferencia)
{
    AbrirVisor("QumRepImm");
    Imm();
    // The search ignores case: a lower-case "m" finds M1 and M2.
    BuscarEn("Código", {"m"});
    EXPECT_EQ(Columna(ColImmPunto::Codigo), QStringList({"M1", "M2"}));
    // Una carga nueva conserva lo tecleado: Enter en la caja vacía busca.
    Imm();
    colRep->setCurrentIndex(colRep->findText("Código"));
    Caja("TxtBus")->setFocus();
    QTest::keyClick(Caja("TxtBus"), Qt::Key_Return);
    ProcesarVisorConsolidado();
    EXPECT_EQ(rep->Filas(), 4);
    // F2 does two things at once: it flips the box and stores the choice in the user's row, where
    // the query below finds it as 1.
    QTest::keyClick(Caja("TxtBus"), Qt::Key_F2);
    EXPECT_TRUE(chkBus->isChecked());
    AbrirBaseDatos();
    EXPECT_EQ(bd().Valor("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 0").toInt(), 1);
    QTest::keyClick(Caja("TxtBus"), Qt::Key_F2);
    EXPECT_FALSE(chkBus->isChecked());

    // Tras el primer "&Cancelar", Enter no busca hasta que se teclee algo.
    Clic(Boton("CmdCancelar"));
    Imm();
    colRep->setCurrentIndex(colRep->findText("Código"));
    Caja("TxtBus")->setFocus();
    servicios.Limpiar();
    // A marker for telling whether a search ran. A search rebuilds the grid and would wipe the
    // "X", so finding it afterwards proves that Enter did nothing.
    rep->FijarTexto(1, 0, "X");
    QTest::keyClick(Caja("TxtBus"), Qt::Key_Return);
    ProcesarVisorConsolidado();
    EXPECT_EQ(rep->Texto(1, 0), "X");
}

TEST_F(VisorConsolidados, UnTextoPegadoConComillasBuscaLiteralYUnErrorDeLaBaseDejaLaVentanaUsable)
{
    AbrirVisor("QumRepCpt");
    Cpt();
    // Pegar no pasa por el filtro de teclas: la comilla llega a la consulta como texto.
    colRep->setCurrentIndex(colRep->findText("Código"));
    // If this text were spliced into the query, its OR condition would be true for all rows. Bound
    // as a value it is simply a code that no supply has, so the headings alone remain.
    Caja("TxtBus")->setText("M1' OR '1'='1");
    servicios.Limpiar();
    Clic(Boton("CmdBuscar"));
    ProcesarVisorConsolidado();
    EXPECT_EQ(rep->Filas(), 1);
    EXPECT_EQ(servicios.UltimoTexto(), "No hay suministros con esa búsqueda.");

    AbrirBaseDatos();
    // Renaming the table makes the next search fail inside the database. The window must report it
    // and keep CmdCancelar working, so that the user can get back to the starting state.
    EscribirBase(bd(), "ALTER TABLE TblCPTC RENAME TO TblCPTCAparte");
    servicios.Limpiar();
    Caja("TxtBus")->setText("M");
    Clic(Boton("CmdBuscar"));
    ProcesarVisorConsolidado();
    EXPECT_EQ(servicios.UltimoTexto(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    EXPECT_TRUE(Boton("CmdCancelar")->isEnabled());
    Clic(Boton("CmdCancelar"));
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
}

TEST_F(VisorConsolidados, LasAyudasDeLosTitulosNombranLasFuentesYLasLeyendasSonDeCadaReporte)
{
    AbrirVisor("QumRepImm");
    Imm();
    EXPECT_EQ(AyudaTitulo(ColImmPunto::AnS), "Ajuste Negativo (-) " + NombreFuenteS + ".");
    EXPECT_EQ(AyudaTitulo(ColImmPunto::SfT), "Saldo Final del Mes TOTAL.");
    EXPECT_EQ(AyudaTitulo(ColImmPunto::Forma), "");
    // The help describes the whole supply of row 2, with code, name, form and strength, whichever
    // column the mouse is over.
    emit rep->mouseMoved(2, 5);
    EXPECT_EQ(rep->toolTip(), "M2, PARACETAMOL, TAB, 500 mg");
    emit cab->mouseMoved(0, 1);
    EXPECT_EQ(cab->toolTip(), "");
    emit cab->mouseMoved(1, 1);
    EXPECT_EQ(cab->toolTip(), "12");

    struct Caso {
        const char* codigo;
        int lineas;
        const char* primera;
    };
    for (const Caso caso : {Caso{"QumRepImm", 2, "Rojo: (Saldo Cero)"},
                            {"QumRepRaa", 0, ""},
                            {"QumRepCpt", 4, "Blanco: (MED Adecuado)"},
                            {"QumRepIfv", 5, "Blanco: (Vencimiento Mayor a 1 Año)"}}) {
        // The previous viewer is destroyed before the next one opens, the first pass removing the
        // one opened at the top of the test. Deleting a null pointer does nothing, so it also
        // holds if the window is already gone.
        delete ventana.data();
        AbrirVisor(caso.codigo);
        if (QLatin1String(caso.codigo) == QLatin1String("QumRepImm")) Imm();
        else if (QLatin1String(caso.codigo) == QLatin1String("QumRepRaa")) Raa();
        else if (QLatin1String(caso.codigo) == QLatin1String("QumRepCpt")) Cpt();
        else Ifv();
        // Las líneas de la leyenda, en el submenú de los colores cuando se muestra.
        QStringList leyenda;
        QString filas;
        // Must be registered before the signal that opens the menu, since the menu is inspected
        // while it is open and its entries are copied out for the checks that follow.
        AlAbrirMenu({}, [&](QMenu* abierto) {
            filas = abierto->actions().value(0)->text();
            for (QAction* accion : abierto->actions()) {
                // Hidden entries and entries without a submenu are passed over, so a report
                // without a colour legend ends with an empty list, as the RAAC case expects.
                if (!accion->isVisible() || !accion->menu()) continue;
                if (accion->text() != QStringLiteral("Colores de Información Visual")) continue;
                for (QAction* color : accion->menu()->actions())
                    if (color->isVisible()) leyenda << color->text();
            }
        });
        emit rep->customContextMenuRequested(QPoint(5, 5));
        ProcesarVisorConsolidado();
        EXPECT_EQ(MenusSinAbrir(), 0);
        // The count leaves out the heading row but not the totals: the RAAC, with 5 rows in all,
        // announces 4.
        EXPECT_EQ(filas, QStringLiteral("Número de Filas: %1").arg(rep->Filas() - 1)) << caso.codigo;
        EXPECT_EQ(leyenda.size(), caso.lineas) << caso.codigo << leyenda.join('|').toStdString();
        // Asking for value(0) of an empty list returns an empty string instead of failing, which
        // is what the RAAC case compares with.
        EXPECT_EQ(leyenda.value(0), QString::fromUtf8(caso.primera)) << caso.codigo;
    }
    // Ni el RAAC ni el IFVC dan ayuda en su grilla.
    EXPECT_EQ(AyudaTitulo(ColIfvPunto::Cantidad), "");
    delete ventana.data();
    AbrirVisor("QumRepCpt");
    Cpt();
    EXPECT_EQ(AyudaTitulo(ColCptPunto::Cp2), "Consumo " + NombreFuenteP + " (IMM-2).");
    EXPECT_EQ(AyudaTitulo(ColCptPunto::CpmV), "Consumo Promedio Mensual " + NombreFuenteV + ".");
    EXPECT_EQ(AyudaTitulo(ColCptPunto::Med), "Meses de Existencia Disponble.");
    EXPECT_EQ(AyudaTitulo(ColCptPunto::CsT), "Cantidad a Solicitar TOTAL.");
}

TEST_F(VisorConsolidados, LasTeclasDeLasGrillasLlevanALaBusquedaYAImprimir)
{
    AbrirVisor("QumRepImm");
    Imm();
    // Sends one key to a grid and returns the name of the widget that ends up with the focus, or
    // an empty text if none has it. The events are processed before the key so that the grid
    // really holds the focus when it arrives.
    const auto tecla = [this](Grilla* grilla, Qt::Key cual) {
        QApplication::setActiveWindow(ventana);
        grilla->setFocus();
        QApplication::processEvents();
        QTest::keyClick(grilla, cual);
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    };
    EXPECT_EQ(tecla(rep, Qt::Key_F2), "TxtBu1");
    EXPECT_EQ(tecla(rep, Qt::Key_Return), "CmdImprimir");
    EXPECT_EQ(tecla(cab, Qt::Key_Return), "TxtBu1");
    // Con las clasificaciones, F2 lleva a su combo desde el reporte; desde la cabecera, a nada.
    colRep->setCurrentIndex(colRep->findText("Clasificaciones (Sum)"));
    EXPECT_EQ(tecla(rep, Qt::Key_F2), "CboBus");
    EXPECT_EQ(tecla(cab, Qt::Key_F2), "VfxCab");
}

TEST_F(VisorConsolidados, ElDobleClicEnUnaCantidadPositivaDelImmcBajaALosReportesDeLosPuntos)
{
    AbrirVisor("QumRepImm");
    Imm();
    const auto dobleClic = [this](int fila, int columna) {
        rep->FijarFila(fila);
        emit rep->cellDoubleClicked(fila, columna);
        ProcesarVisorConsolidado();
    };
    // Mientras la lista de documentos no se registre, nada se abre.
    const FabricaVentana antes = RegistrarVentana("OtrLisDoc", {});
    dobleClic(2, ColImmPunto::RmP);
    // The expected list below has to hold just the openings made with the recording dialog in
    // place.
    documentosPedidosQumRep.clear();
    RegistrarVentana("OtrLisDoc", [](const QString&) { return new ListaDocumentosQumRep; });
    dobleClic(2, ColImmPunto::RmS);         // 0: nada
    dobleClic(2, ColImmPunto::Suministro);  // no es una cantidad
    dobleClic(2, ColImmPunto::RmP);
    dobleClic(1, ColImmPunto::SfT);
    // Two of the four double clicks open the list. Each entry carries the column's heading with
    // its leading space, the supply identifier, month 3, and the supply's code and description. M2
    // has 0 in RmS, so that click adds nothing.
    EXPECT_EQ(documentosPedidosQumRep, QStringList({"MovimientosIMMC| RM-P|2|3|M2|PARACETAMOL, TAB, 500 mg",
                                                    "MovimientosIMMC| SFM-T|1|3|M1|AMOXICILINA, TAB, 500 mg"}));
    // Otros reportes no bajan.
    documentosPedidosQumRep.clear();
    delete ventana.data();
    AbrirVisor("QumRepCpt");
    Cpt();
    dobleClic(1, ColCptPunto::SpS);
    EXPECT_TRUE(documentosPedidosQumRep.isEmpty());
    RegistrarVentana("OtrLisDoc", antes);
}

TEST_F(VisorConsolidados, NuevoAbreLaListaGuardadaDeSuClaseYSuAceptarCargaElReporte)
{
    NivelConsolidacion = 4;
    struct Caso {
        const char* codigo;
        const char* periodo;  // el más nuevo de la lista
        int filas;
    };
    // The newest IMMC is the April one, which has no lines, so only the headings show. The others
    // add the heading to their rows: 3 services plus totals make 5, 7 supplies make 8, and 9 lots
    // make 10.
    for (const Caso caso : {Caso{"QumRepImm", "abril", 1},
                            {"QumRepRaa", "marzo", 5},
                            {"QumRepCpt", "segundo trimestre", 8},
                            {"QumRepIfv", "marzo", 10}}) {
        delete ventana.data();
        AbrirVisor(caso.codigo);
        // The handler has to be waiting before CmdNuevo is pressed, as the list is shown during
        // that press. It selects row 1, the first below the headings, and accepts.
        AlMostrarse<FrmOtrLisRsi> lista([](FrmOtrLisRsi* abierta) {
            auto* grilla = abierta->findChild<Grilla*>("VfxLis");
            QApplication::setActiveWindow(abierta);
            grilla->setFocus();
            QApplication::processEvents();
            grilla->FijarFila(1);
            QTest::mouseClick(abierta->findChild<QPushButton*>("CmdAceptar"), Qt::LeftButton);
        });
        Clic(Boton("CmdNuevo"));
        ProcesarVisorConsolidado();
        // Confirms that the list really appeared; otherwise a failure further down could not be
        // told apart from a wrong load.
        EXPECT_TRUE(lista.Atendido()) << caso.codigo;
        EXPECT_EQ(cab->Texto(0, 1), caso.periodo) << caso.codigo;
        EXPECT_EQ(rep->Filas(), caso.filas) << caso.codigo;
        EXPECT_FALSE(Boton("CmdNuevo")->isEnabled()) << caso.codigo;
        EXPECT_EQ(VentanaActual, caso.codigo);
    }
}

TEST_F(VisorConsolidadosEnMenu, CadaCodigoAbrePorMenuYTeclaSoloEnLasEtapasDeSuPerfil)
{
    struct Caso {
        const char* entrada;
        Qt::Key tecla;
        const char* codigo;
        std::vector<int> abren;
        std::vector<int> no;
    };
    const Caso casos[] = {
        {"MnuQumRepImm", Qt::Key_I, "QumRepImm", {10, 14, 16}, {9, 13}},
        {"MnuQumRepRaa", Qt::Key_R, "QumRepRaa", {12}, {9}},
        {"MnuQumRepIfv", Qt::Key_F, "QumRepIfv", {11}, {13}},
        {"MnuQumRepCpt", Qt::Key_C, "QumRepCpt", {11, 15}, {10, 14}},
    };
    for (const Caso& caso : casos) {
        // In each stage that allows the report, the entry must be reachable and Ctrl plus its
        // letter must open the viewer. It is closed again before the next stage, so that one
        // opening cannot be mistaken for another.
        for (int etapa : caso.abren) {
            EnEtapa(etapa);
            EXPECT_TRUE(mdi->EntradaAlcanzable(caso.entrada)) << caso.entrada << etapa;
            QTest::keyClick(mdi->PicSho(), caso.tecla, Qt::ControlModifier);
            ProcesarVisorConsolidado();
            // An ASSERT, because the next line uses the pointer and would crash on null.
            ASSERT_NE(Abierta(), nullptr) << caso.entrada << etapa;
            EXPECT_EQ(Abierta()->Codigo(), caso.codigo);
            EXPECT_EQ(VentanaActual, caso.codigo);
            Cerrar();
            EXPECT_EQ(Abierta(), nullptr);
        }
        for (int etapa : caso.no) {
            EnEtapa(etapa);
            EXPECT_FALSE(mdi->EntradaAlcanzable(caso.entrada)) << caso.entrada << etapa;
        }
    }
    // Una institución que sólo maneja su almacén no los ve.
    TipoManejoInformacion = 1;
    EnEtapa(11);
    for (const char* entrada : {"MnuQumRepImm", "MnuQumRepRaa", "MnuQumRepCpt", "MnuQumRepIfv"})
        EXPECT_FALSE(mdi->EntradaAlcanzable(entrada)) << entrada;
}

TEST_F(VisorConsolidadosEnMenu, ElF5DeLasConsolidacionesAbreElVisorDirectoYSuCancelarLoCierraSinTocarLosMenus)
{
    EnEtapa(11);
    struct Caso {
        const char* consolidacion;
        const char* codigo;
        // Stands for the F5 of a consolidation: it passes the saved header values straight to the
        // viewer, without going through the list of saved reports, and returns whether that
        // worked.
        std::function<bool()> f5;
        int filas;
    };
    const Caso casos[] = {
        {"QumImm", "QumRepImm",
         [] {
             return CargarImmGuardado({1, 3, "marzo", 12, 9, 9});
         },
         4},
        {"QumCpt", "QumRepCpt",
         [] {
             return CargarCptGuardado({1, "segundo trimestre", 12, 9, 9, "6", "2"});
         },
         8},
    };
    for (const Caso& caso : casos) {
        // Recreates the state a consolidation leaves while it is open: its own code as the current
        // window and the menus switched off. Both have to be the same again once the viewer
        // closes.
        VentanaActual = caso.consolidacion;
        Desactivar();
        ASSERT_TRUE(caso.f5()) << caso.codigo;
        ProcesarVisorConsolidado();
        ASSERT_NE(Abierta(), nullptr) << caso.codigo;
        EXPECT_EQ(VentanaActual, caso.codigo);
        EXPECT_EQ(Abierta()->windowTitle().isEmpty(), false);
        // The header grid has one row per value: 4 for the IMMC, and 8 for the CPTC, which adds
        // two levels and two period dates.
        EXPECT_EQ(Abierta()->findChild<Grilla*>("VfxCab")->Filas(), caso.filas);
        // A report is already loaded, so CmdNuevo starts disabled, and a single close is enough
        // here instead of the two steps of the normal opening.
        EXPECT_FALSE(Abierta()->findChild<QPushButton*>("CmdNuevo")->isEnabled());
        Cerrar();
        EXPECT_EQ(Abierta(), nullptr);
        EXPECT_EQ(VentanaActual, caso.consolidacion);
        EXPECT_FALSE(ImpresionDirecta);
        EXPECT_FALSE(mdi->EntradaAlcanzable("MnuQumRepImm"));  // los menús siguen apagados
    }
}

}  // namespace
