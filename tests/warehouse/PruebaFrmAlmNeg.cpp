/*
 * Drives the negative stock adjustment window through its widgets and checks the grid, the
 * messages and the rows it leaves in the database. The fixture fixes the clock, loads lots and one
 * stock entry, and zeroes the global alerts; its helpers then open the window, start a document,
 * fill lines and accept. Calls go in that order: Abrir, Nuevo, Agregar, Aceptar. Messages and
 * queued answers pass through servicios, and row counts are compared with a baseline in inicio, so
 * a test that simulates another program must refresh that baseline before saving.
 */
#include "ApoyoVentanaDocumento.h"

#include "contacts/widgets/FrmOtrLisRec.h"
#include "database/Filas.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "platform/widgets/SelectorFecha.h"
#include "shared/Colores.h"
#include "shared/Programa.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresSaldo.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"
#include "support/UsuarioSimulado.h"
#include "warehouse/widgets/FrmAlmNeg.h"
#include "warehouse/widgets/FrmAlmRep.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Una línea como la arma el usuario: el suministro del selector, el lote de la lista (vacío:
// el primero, que viene elegido) y la cantidad.
struct LineaSalida {
    // The defaults let a case name just what matters to it: {.cantidad = "0"} means supply 1, the
    // lot already selected, and zero units. The quantity is text because the empty box is also a
    // case to check.
    int suministro = 1;
    QString lote{};
    QString cantidad = "1";
};

struct SuministroNegativo {
    const char* codigo;
    const char* descripcion;
};
// The keys are the supply ids used in the stock entry of the fixture, so a new key here also needs
// entry lines there to have any balance.
const std::map<int, SuministroNegativo> kSuministros = {{1, {"M-002", "PARACETAMOL, TABLETA, 500 mg"}},
                                                        {2, {"M-001", "AMOXICILINA, CAPSULA, 500 mg"}},
                                                        {3, {"I-001", "JERINGA, DESCARTABLE, 5 ml"}},
                                                        {4, {"N-001", "ZINC, JARABE, 20 mg"}}};

// La ventana de ajustes negativos abierta desde el menú, hoy 10 de marzo de 2026. La entrada
// 1 del 5 de marzo dejó:
//   suministro 1: L-150 (12.00, vence 31/03/2027) 5, L-160 (9.50, el mismo día) 6,
//                 L-100 (1.50, el mismo día) 10 y L-200 (2.25, 30/06/2027) 20: saldo 41;
//   suministro 2: X_9 (1000.00) 4 y L-300 (0.25) 8: saldo 12;
//   suministro 3: sólo el lote L-INA, ya inactivo, 2;
//   suministro 4: V-AYER (vence el 9 de marzo) 5 y V-HOY (vence hoy) 5.
class VentanaNegativo : public VentanaDocumentoPrueba<FrmAlmNeg> {
protected:
    // Lots go in before the entry because its lines refer to them by id. Lots 1 to 4 (L-100,
    // L-200, X_9 and L-300) are not inserted here: they must already exist when this constructor
    // runs, and ids 5 to 9 follow them.
    VentanaNegativo()
    {
        // The expiry cases depend on this date: V-AYER expired the day before and V-HOY expires on
        // the day itself. Moving it means moving those two lots as well.
        FijarAhora(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
        struct Lote {
            int id;
            const char *numero, *costo;
            QDate vencimiento;
            int activo;
        };
        const Lote lotes[] = {{5, "L-150", "12.00", {2027, 3, 31}, 1},
                              {6, "L-160", "9.50", {2027, 3, 31}, 1},
                              {7, "L-INA", "3.00", {2027, 3, 31}, 0},
                              {8, "V-AYER", "1.00", {2026, 3, 9}, 1},
                              {9, "V-HOY", "2.00", {2026, 3, 10}, 1}};
        Transaccion transaccion(bd());
        for (const Lote& l : lotes)
            InsertarFila(bd(), "TblLotes",
                         {{"LotId", l.id},
                          {"LotNro", l.numero},
                          {"LotVto", l.vencimiento},
                          {"LotCos", l.costo},
                          {"LotAct", l.activo},
                          {"LotGen", 1},
                          {"LotNac", 0}});
        transaccion.Confirmar();
        // Each line is supply, lot id and quantity: {1, 5, 5} puts 5 units of L-150 under supply
        // 1. The balances asserted below all start from here, for instance 5 + 6 + 10 + 20 = 41
        // for supply 1.
        Entrada({.id = 1,
                 .numero = "F-1",
                 .lineas = {{1, 5, 5},
                            {1, 6, 6},
                            {1, 1, 10},
                            {1, 2, 20},
                            {2, 3, 4},
                            {2, 4, 8},
                            {3, 7, 2},
                            {4, 8, 5},
                            {4, 9, 5}}});
        // With the alerts at zero no expiry question or colour gets into tests about something
        // else; the tests that need the expiry alert set it to 1 themselves.
        for (int* alerta : {&AlertaSaldo, &AlertaCosto, &AlertaDisponibilidad, &AlertaVencimiento}) *alerta = 0;
    }
    ~VentanaNegativo() override
    {
        // The clock and the alert live outside the fixture, so they are put back here to keep one
        // test from changing the next.
        FijarAhora({});
        AlertaVencimiento = 0;
    }

    // Stage 8 is the default because saving leaves it as it is; a test that wants the stage change
    // opens with 7. The tables listed are the ones whose new rows are counted with Nuevas, and the
    // count starts again at each opening.
    void Abrir(int etapa = 8)
    {
        AbrirOpcion("MnuAlmNeg", "VfxNeg", etapa,
                    {"TblNegativos", "TblMovimiento", "TblObservaciones", "TblRestriccion"});
    }
    QComboBox* Lotes() const { return Control<QComboBox>("CboLot"); }
    QString Texto(const char* caja) const { return Control(caja)->text(); }
    // "&Nuevo" y la cabecera: fuente (y programa), tipo, receptor y representante.
    void Nuevo(const QString& fuente = "SUS", const QString& programa = {})
    {
        // This has to come first: the adjustment type is disabled until a new document begins.
        Clic("CmdNuevo");
        Elegir("CboFin", fuente);
        // The program box is enabled for SUMI and disabled for SUS, so a program is chosen just
        // when the caller gives one.
        if (!programa.isEmpty()) Elegir("CboPrg", programa);
        Elegir("CboAju", "Vencimiento");
        // Receiver 1 and representative 2 are handed straight to the window, without going through
        // their selectors. The save test looks for these same ids in the header row.
        ventana->CargarReceptor(1, "HOSPITAL DEL SUR", 1);
        ventana->CargarRepresentante(2, "MARÍA QUISPE, 123 LP", 1);
    }
    // Lo que devuelve el selector de suministros.
    void SuministroNegativo(int id)
    {
        // Inside the class this method hides the struct of the same name, so auto is what lets the
        // line compile without writing "struct". An id that is not in the map throws
        // std::out_of_range.
        const auto& suministro = kSuministros.at(id);
        // The "1.00" is the same for all supplies and is not the cost the line uses: with supply 1
        // the unit box shows 12.00, the cost of the selected lot.
        ventana->CargarSuministro(id, suministro.codigo, suministro.descripcion, "1.00");
        ProcesarEventos();
    }
    // Carga el suministro, elige el lote y escribe la cantidad, sin agregar.
    void EscribirLinea(const LineaSalida& linea)
    {
        SuministroNegativo(linea.suministro);
        // The lot must follow the supply, since loading the supply is what fills the list. An
        // empty name keeps the first lot.
        if (!linea.lote.isEmpty()) Elegir("CboLot", linea.lote);
        Escribir("TxtCnt", linea.cantidad);
    }
    // It does not check that the line went in. When the window refuses it, the line stays in the
    // editor and the caller has to look at the grid or the messages.
    void Agregar(const LineaSalida& linea)
    {
        EscribirLinea(linea);
        Clic("CmdAgregar");
    }
    QStringList ElementosLote() const
    {
        QStringList textos;
        for (int i = 0; i < Lotes()->count(); ++i) textos << Lotes()->itemText(i);
        return textos;
    }
    QWidget* Foco() const { return QApplication::focusWidget(); }
    // Reads the table and not the list of the window, so it shows what was really saved.
    static int LoteActivo(int lote)
    {
        return bd().Valor("SELECT LotAct FROM TblLotes WHERE LotId = ?", {lote}).toInt();
    }
};

// Supply 1 has three lots with the same expiry date, which forces the tie to be settled by cost:
// 12.00, 9.50, 1.50. As text "9.50" would sort above "12.00", so a comparison by letters would put
// L-160 first.
TEST_F(VentanaNegativo, LosLotesVanPorVencimientoYCostoYSeEligeElPrimero)
{
    Abrir();
    Nuevo();
    SuministroNegativo(1);
    // Los activos que el suministro movió; a igual vencimiento el más caro por su valor (12.00
    // antes que 9.50), no por sus letras.
    EXPECT_EQ(ElementosLote(), (QStringList{"L-150", "L-160", "L-100", "L-200"}));
    EXPECT_EQ(Lotes()->currentIndex(), 0);
    EXPECT_EQ(Texto("TxtSal"), "41");
    EXPECT_EQ(Texto("TxtVto"), "31/03/2027");
    EXPECT_EQ(Texto("TxtCan"), "5");
    EXPECT_EQ(Texto("TxtUni"), "12.00");
    EXPECT_EQ(Foco(), Control("TxtCnt"));
    EXPECT_TRUE(Boton("CmdAgregar")->isEnabled());
    Escribir("TxtCnt", "3");
    // 3 units at 12.00. The quantity survives the change of lot below, where the same 3 units at
    // 2.25 give 6.75.
    EXPECT_EQ(Texto("TxtTtl"), "36.00");

    // Otro lote de la lista trae su vencimiento, su saldo y su costo.
    Elegir("CboLot", "L-200");
    EXPECT_EQ(Texto("TxtVto"), "30/06/2027");
    EXPECT_EQ(Texto("TxtCan"), "20");
    EXPECT_EQ(Texto("TxtUni"), "2.25");
    EXPECT_EQ(Texto("TxtTtl"), "6.75");
}

TEST_F(VentanaNegativo, AlAbrirQuedaBloqueadaYNuevoPreparaElDocumento)
{
    // A saved document with number 4 makes the next one 5, so the test tells a number taken from
    // the table from a fixed 1.
    Negativo({.id = 4, .tipo = 41, .lineas = {{2, 4, 1}}});
    Abrir();
    EXPECT_EQ(ventana->windowTitle(), "Almacenamiento > Ajustes Negativos");
    for (const char* nombre : {"CmdAceptar", "CmdSuministro", "CmdAgregar", "CmdReceptor", "CmdRepresentante"})
        EXPECT_FALSE(Boton(nombre)->isEnabled()) << nombre;
    EXPECT_FALSE(Control<QComboBox>("CboAju")->isEnabled());
    EXPECT_EQ(ColorFondo(Control<QComboBox>("CboAju")), kColorSombraBoton);
    EXPECT_EQ(Lineas()->ColorSeleccion(), kColorSombraBoton);

    Clic("CmdNuevo");
    EXPECT_EQ(Texto("TxtNro"), "5");
    EXPECT_FALSE(Control("TxtNro")->isEnabled());
    EXPECT_EQ(Lineas()->Columnas(), 11);
    // The header counts as a row: an empty grid has 1 and a grid with two lines has 3. The row
    // counts in the other tests follow the same rule.
    EXPECT_EQ(Lineas()->Filas(), 1);
    EXPECT_EQ(Lineas()->Texto(0, 10), " Lote Index");
    auto* tipos = Control<QComboBox>("CboAju");
    ASSERT_EQ(tipos->count(), 2);
    EXPECT_EQ(tipos->itemText(0), "Vencimiento");
    EXPECT_EQ(tipos->itemText(1), "Corrección de Lotes");
    // No type comes preselected, so the user has to choose one; saving without it is refused with
    // its own message.
    EXPECT_EQ(tipos->currentIndex(), -1);
    EXPECT_EQ(Control("TxtObs")->maxLength(), 95);
    EXPECT_EQ(Control("TxtCnt")->maxLength(), 7);
    EXPECT_EQ(Control<SelectorFecha>("DtpFch")->Fecha(), QDate(2026, 3, 10));
    EXPECT_FALSE(Boton("CmdNuevo")->isEnabled());
    EXPECT_TRUE(Boton("CmdAceptar")->isEnabled());
    EXPECT_FALSE(Boton("CmdAgregar")->isEnabled());
    Elegir("CboFin", "SUS");
    EXPECT_FALSE(Control<QComboBox>("CboPrg")->isEnabled());
    Elegir("CboFin", "SUMI");
    EXPECT_TRUE(Control<QComboBox>("CboPrg")->isEnabled());
}

// Supply 3 does have 2 units on record, but in L-INA, which is inactive. The list therefore stays
// empty, the supply is cleared from the editor and the focus returns to the button that picks
// another one.
TEST_F(VentanaNegativo, UnSuministroSinLotesActivosAvisaYDejaElEditorLibre)
{
    Abrir();
    Nuevo();
    servicios.Limpiar();
    SuministroNegativo(3);
    EXPECT_EQ(servicios.Textos(), QStringList{"Este suministro no tiene saldo en Kárdex Valorado."});
    EXPECT_EQ(Lotes()->count(), 0);
    EXPECT_TRUE(Texto("TxtCod").isEmpty());
    EXPECT_FALSE(Boton("CmdAgregar")->isEnabled());
    EXPECT_FALSE(Control("TxtCnt")->isEnabled());
    EXPECT_EQ(Foco(), Boton("CmdSuministro"));
    EXPECT_EQ(ColorFondo(Boton("CmdSuministro")), kColorAmarillo);
}

TEST_F(VentanaNegativo, UnLoteConSaldoNegativoAvisaPeroDejaEscribir)
{
    // Turns the 8 units that entered for L-300 into -3, while X_9 keeps its 4. The lot must still
    // be listed, and first, so that the warning and the negative balance show as soon as the
    // supply loads.
    EscribirBase(bd(), "UPDATE TblMovimiento SET MovEnt = -3 WHERE LotId = 4");
    Abrir();
    Nuevo();
    servicios.Limpiar();
    SuministroNegativo(2);
    ASSERT_EQ(ElementosLote(), (QStringList{"L-300", "X_9"}));
    EXPECT_EQ(Texto("TxtCan"), "-3");
    ASSERT_EQ(servicios.Textos().size(), 1);
    EXPECT_TRUE(servicios.UltimoTexto().startsWith("¡Este suministro registro un lote con saldo negativo!"));
    EXPECT_TRUE(Boton("CmdAgregar")->isEnabled());
    EXPECT_EQ(Foco(), Control("TxtCnt"));
}

// The window deducts what the grid already holds, although nothing has been saved. With 4 of L-100
// and 7 of L-200 in the grid, supply 1 goes from 41 to 30, L-100 from 10 to 6 and L-200 from 20 to
// 13.
TEST_F(VentanaNegativo, LosSaldosDescuentanLaGrillaYUnaFilaTomadaCuentaLoSuyo)
{
    Abrir();
    Nuevo();
    Agregar({.suministro = 1, .lote = "L-100", .cantidad = "4"});
    Agregar({.suministro = 1, .lote = "L-200", .cantidad = "7"});

    // Una línea nueva del mismo suministro: el saldo sin lo de las dos filas y cada lote sin
    // lo suyo.
    SuministroNegativo(1);
    EXPECT_EQ(Texto("TxtSal"), "30");
    const std::pair<const char*, const char*> lotes[] = {{"L-150", "5"}, {"L-100", "6"}, {"L-200", "13"}};
    for (const auto& [lote, disponible] : lotes) {
        Elegir("CboLot", lote);
        EXPECT_EQ(Texto("TxtCan"), disponible) << lote;
    }
    // Drops the unfinished line, so that taking a row starts from a free editor.
    QTest::keyClick(Control("TxtCnt"), Qt::Key_Escape);

    // La fila 1 tomada: su propia cantidad vuelve a estar disponible en su lote y en el
    // suministro; en otro lote de la lista sigue descontada la fila 2.
    TomarFila(1);
    EXPECT_EQ(Lineas()->ColorSeleccion(), kColorAmarillo);
    EXPECT_EQ(Lotes()->currentText(), "L-100");
    EXPECT_EQ(Texto("TxtCnt"), "4");
    // 30 plus the 4 units of the row being corrected. Without giving them back, the row would
    // compete with itself and could not be raised to the full 10 of its lot.
    EXPECT_EQ(Texto("TxtSal"), "34");
    EXPECT_EQ(Texto("TxtCan"), "10");
    Elegir("CboLot", "L-200");
    EXPECT_EQ(Texto("TxtCan"), "13");
    Elegir("CboLot", "L-100");
    EXPECT_EQ(Texto("TxtCan"), "10");

    // Todo el lote cabe en la fila corregida y la marca como la que lo agota.
    Escribir("TxtCnt", "10");
    Clic("CmdAgregar");
    EXPECT_EQ(Lineas()->Filas(), 3);
    EXPECT_EQ(Lineas()->Texto(1, 5), "10");
    // Column 9 is 1 when the line takes what the lot had available, here 10 of 10. It is a mark
    // made when the line is written; the save decides on its own which lots to close.
    EXPECT_EQ(Lineas()->Texto(1, 9), "1");
    EXPECT_EQ(Foco(), Lineas());
}

// Checks the columns by position because the save and the row editor work on the same grid. Column
// 10 is the place of the lot in the list counting from zero: X_9 comes after L-300 and L-160 after
// L-150, so both give 1.
TEST_F(VentanaNegativo, LaLineaEscribeSusOnceColumnasYElTotal)
{
    Abrir();
    Nuevo();
    Agregar({.suministro = 2, .lote = "X_9", .cantidad = "3"});
    Agregar({.suministro = 1, .lote = "L-160", .cantidad = "6"});
    ASSERT_EQ(Lineas()->Filas(), 3);
    QStringList fila;
    for (int c = 0; c < 11; ++c) fila << Lineas()->Texto(1, c);
    EXPECT_EQ(fila, (QStringList{"2", "M-001", "AMOXICILINA, CAPSULA, 500 mg", "X_9", "28/02/2028", "3", "1,000.00",
                                 "3,000.00", "3", "0", "1"}));
    EXPECT_EQ(Lineas()->Texto(2, 8), "6");
    EXPECT_EQ(Lineas()->Texto(2, 9), "1");
    EXPECT_EQ(Lineas()->Texto(2, 10), "1");
    // 3 x 1,000.00 plus 6 x 9.50, that is 3,000.00 + 57.00. The thousands separator in the line
    // values must not break the sum.
    EXPECT_EQ(Texto("TxtTot"), "3,057.00");
    EXPECT_FALSE(Boton("CmdAgregar")->isEnabled());
    EXPECT_EQ(Lineas()->ColorSeleccion(), kColorGrisClaro);
    EXPECT_EQ(Foco(), Boton("CmdSuministro"));
}

// The first line uses up L-150, which leaves 36 units in the supply and none in that lot. The
// cases also fix the order of the checks: quantity first, then the supply balance, then the lot
// balance, and each refusal marks in yellow the control to correct.
TEST_F(VentanaNegativo, CadaComprobacionDeLaLineaAvisaYDejaLaGrillaIgual)
{
    Abrir();
    Nuevo();
    Agregar({.suministro = 1, .lote = "L-150", .cantidad = "5"});
    const struct {
        const char* caso;
        LineaSalida linea;
        const char* mensaje;
        const char* campo;
    } casos[] = {
        {.caso = "sin cantidad", .linea = {.cantidad = ""}, .mensaje = "Registrar la cantidad.", .campo = "TxtCnt"},
        {.caso = "cantidad cero", .linea = {.cantidad = "0"}, .mensaje = "Registrar la cantidad.", .campo = "TxtCnt"},
        {.caso = "más que el suministro",
         .linea = {.lote = "L-200", .cantidad = "37"},
         .mensaje = "No hay saldo suficiente para esta cantidad.",
         .campo = "TxtCnt"},
        {.caso = "más que el lote",
         .linea = {.lote = "L-160", .cantidad = "7"},
         .mensaje = "El lote (L-160) no tiene saldo suficiente para esta cantidad.",
         .campo = "TxtCnt"},
        // El lote ya entregó todo a la fila 1: la lista toma el foco para elegir otro.
        {.caso = "lote en cero",
         .linea = {.lote = "L-150", .cantidad = "1"},
         .mensaje = "El lote (L-150) no tiene saldo suficiente para esta cantidad.",
         .campo = "CboLot"},
    };
    for (const auto& caso : casos) {
        servicios.Limpiar();
        EscribirLinea(caso.linea);
        Clic("CmdAgregar");
        EXPECT_EQ(servicios.Textos(), QStringList{QString::fromUtf8(caso.mensaje)}) << caso.caso;
        EXPECT_EQ(Lineas()->Filas(), 2) << caso.caso;
        QWidget* campo = ventana->findChild<QWidget*>(caso.campo);
        EXPECT_EQ(Foco(), campo) << caso.caso;
        EXPECT_EQ(ColorFondo(campo), kColorAmarillo) << caso.caso;
    }
    // Lo que el lote tiene disponible pasa; uno más no.
    EscribirLinea({.lote = "L-160", .cantidad = "6"});
    Clic("CmdAgregar");
    EXPECT_EQ(Lineas()->Filas(), 3);
}

// A lot can appear once per document. The search for repeats must not depend on the selection
// colour of the grid, so the test gives the grid the focus before trying the same lot again.
TEST_F(VentanaNegativo, ElLoteRepetidoSeRechazaTambienConLaGrillaElegida)
{
    Abrir();
    Nuevo();
    Agregar({.suministro = 1, .lote = "L-100", .cantidad = "2"});
    Agregar({.suministro = 1, .lote = "L-200", .cantidad = "2"});
    // La grilla tuvo el foco: su selección es gris, no blanca.
    Lineas()->setFocus();
    ProcesarEventos();
    ASSERT_EQ(Lineas()->ColorSeleccion(), kColorGrisClaro);
    servicios.Limpiar();
    Agregar({.suministro = 1, .lote = "L-100", .cantidad = "3"});
    EXPECT_EQ(servicios.Textos(), QStringList{"El Nº de lote (L-100) ya fue registrado."});
    EXPECT_EQ(Lineas()->Filas(), 3);
    EXPECT_EQ(Foco(), Lotes());
    // El mismo número de lote de otro suministro no choca.
    QTest::keyClick(Control("TxtCnt"), Qt::Key_Escape);
    Agregar({.suministro = 2, .lote = "L-300", .cantidad = "1"});
    EXPECT_EQ(Lineas()->Filas(), 4);

    // Una fila corregida se compara sólo con las demás: con su lote pasa, con el de otra no.
    TomarFila(1);
    Escribir("TxtCnt", "3");
    Clic("CmdAgregar");
    EXPECT_EQ(Lineas()->Texto(1, 5), "3");
    TomarFila(1);
    Elegir("CboLot", "L-200");
    servicios.Limpiar();
    Clic("CmdAgregar");
    EXPECT_EQ(servicios.Textos(), QStringList{"El Nº de lote (L-200) ya fue registrado."});
    // The refused correction leaves the row as it was, with its earlier lot.
    EXPECT_EQ(Lineas()->Texto(1, 3), "L-100");
}

// With the alert on, a lot that expires today is painted orange and goes in without a question,
// while one that expired yesterday is red and needs a yes. With the alert off, the same expired
// lot is white and goes in directly. The colour of the expiry box must pass to the line in the
// grid.
TEST_F(VentanaNegativo, ElVencimientoPintaLaLineaYPreguntaPorElLoteVencidoSoloConLaAlerta)
{
    const struct {
        const char* caso;
        int alerta;
        const char* lote;
        std::initializer_list<bool> respuestas;
        bool agregada;
        quint32 color;
    } casos[] = {
        {.caso = "vence hoy", .alerta = 1, .lote = "V-HOY", .respuestas = {}, .agregada = true, .color = kColorNaranja},
        {.caso = "vencido, sí",
         .alerta = 1,
         .lote = "V-AYER",
         .respuestas = {true},
         .agregada = true,
         .color = kColorRojo},
        {.caso = "vencido, no",
         .alerta = 1,
         .lote = "V-AYER",
         .respuestas = {false},
         .agregada = false,
         .color = kColorRojo},
        {.caso = "vencido sin alerta",
         .alerta = 0,
         .lote = "V-AYER",
         .respuestas = {},
         .agregada = true,
         .color = kColorBlanco},
        {.caso = "dentro de un año",
         .alerta = 1,
         .lote = "L-200",
         .respuestas = {},
         .agregada = true,
         .color = kColorBlanco},
    };
    Abrir();
    for (const auto& caso : casos) {
        // Set before the supply loads, because the colour is worked out when the lot is shown.
        AlertaVencimiento = caso.alerta;
        Nuevo();
        servicios.Limpiar();
        servicios.Responder(caso.respuestas);
        // The lots whose name starts with "V-" belong to supply 4; L-200 belongs to supply 1.
        EscribirLinea({.suministro = QString(caso.lote).startsWith("V-") ? 4 : 1, .lote = caso.lote, .cantidad = "1"});
        EXPECT_EQ(ColorFondo(Control("TxtVto")), caso.color) << caso.caso;
        Clic("CmdAgregar");
        // No answer may be left over: a pending one would mean that the question about expired
        // supplies was not asked.
        EXPECT_EQ(servicios.RespuestasPendientes(), 0) << caso.caso;
        if (caso.respuestas.size() > 0) {
            EXPECT_EQ(servicios.Textos().value(0), "Esta seguro que desea registrar suministros vencidos.")
                << caso.caso;
        }
        if (caso.agregada) {
            ASSERT_EQ(Lineas()->Filas(), 2) << caso.caso;
            EXPECT_EQ(Lineas()->ColorFondoCelda(1, 2), caso.color) << caso.caso;
        } else {
            EXPECT_EQ(Lineas()->Filas(), 1) << caso.caso;
            EXPECT_EQ(Foco(), Lotes()) << caso.caso;
        }
        // Cancelling asks for confirmation when the grid has lines. In the "no" case the grid is
        // empty, and an answer queued for nothing would remain for the next case.
        if (Lineas()->Filas() > 1) servicios.Responder({true});
        Clic("CmdCancelar");
    }
}

// ValoresAyudaColor is global and keeps what the last colouring wrote. Loading a supply must
// replace position 5 with the consumption of that supply, which is 0 here, before painting the lot
// balance.
TEST_F(VentanaNegativo, ElRiesgoDeVencimientoUsaElConsumoDelSuministroElegido)
{
    // Otro coloreo dejó un consumo enorme: con él, nada del lote vencería.
    ValoresAyudaColor[5] = "100000";
    AlertaVencimiento = 1;
    Abrir();
    Nuevo();
    // Sin consumo propio todo el saldo del lote vencería antes de usarse.
    SuministroNegativo(1);
    EXPECT_EQ(ColorFondo(Control("TxtCan")), kColorRojo);
    EXPECT_EQ(ValoresAyudaColor[5], "0");
}

// Follows a full save from stage 7: header, observation, one movement per line, the closing of the
// emptied lot and the change of stage.
TEST_F(VentanaNegativo, DosLotesDeUnSuministroBajanElSaldoAlCostoDeCadaLoteYCierranElQueVacian)
{
    Abrir(7);
    Nuevo("SUMI", "ITS");
    Escribir("TxtObs", "vencidos en farmacia");
    Agregar({.suministro = 1, .lote = "L-160", .cantidad = "6"});
    Agregar({.suministro = 1, .lote = "L-200", .cantidad = "5"});
    // 6 x 9.50 = 57.00 plus 5 x 2.25 = 11.25.
    EXPECT_EQ(Texto("TxtTot"), "68.25");
    // One answer is enough: with two lines the question about a single supply is not asked, and
    // just the final confirmation remains.
    Aceptar({true});
    EXPECT_EQ(servicios.Textos(),
              (QStringList{"¿Desea guardar los registros del ajuste negativo Nº 1 para SUMI ITS por Vencimiento?",
                           "Los registros del ajuste negativo Nº Doc: 1 se guardaron correctamente."}));

    Consulta cabecera(bd(),
                      "SELECT a.RecId, a.RepId, b.ObsTxt FROM TblNegativos AS a "
                      "JOIN TblObservaciones AS b ON b.ObsId = a.ObsId WHERE a.NegId = 1");
    ASSERT_TRUE(cabecera.Siguiente());
    EXPECT_EQ(cabecera.Entero(0), 1);
    EXPECT_EQ(cabecera.Entero(1), 2);
    EXPECT_EQ(cabecera.Texto(2), "VENCIDOS EN FARMACIA");
    Consulta filas(bd(),
                   "SELECT MvsId, SelId, FinId, PrgId, EntId + PosId + SalId, MovEnt + MovPos + MovSal, MovNeg, "
                   "MovSdo, MovCos, MovVal, LotId, MovFch, MovRec FROM TblMovimiento WHERE NegId = 1 ORDER BY MovId");
    const struct {
        int cantidad, saldo;
        const char *costo, *valor;
        // The balance is that of the whole supply and runs from line to line: 41 - 6 = 35, then 35
        // - 5 = 30. Its value uses the cost of the lot in that line: 35 x 9.50 = 332.5 and 30 x
        // 2.25 = 67.5.
        int lote;
    } esperadas[] = {{6, 35, "9.50", "332.5", 6}, {5, 30, "2.25", "67.5", 2}};
    for (const auto& fila : esperadas) {
        ASSERT_TRUE(filas.Siguiente());
        EXPECT_EQ(filas.Entero(0), 41);
        EXPECT_EQ(filas.Entero(1), 1);
        EXPECT_EQ(filas.Entero(2), 2);
        EXPECT_EQ(filas.Entero(3), 4);
        // The ids of the other document kinds are added together to check in one go that they are
        // zero; the next column does the same with their quantities.
        EXPECT_EQ(filas.Entero(4), 0);
        EXPECT_EQ(filas.Entero(5), 0);
        EXPECT_EQ(filas.Entero(6), fila.cantidad);
        EXPECT_EQ(filas.Entero(7), fila.saldo);
        EXPECT_EQ(filas.Texto(8), fila.costo);
        EXPECT_EQ(filas.Texto(9), fila.valor);
        EXPECT_EQ(filas.Entero(10), fila.lote);
        EXPECT_EQ(filas.Fecha(11), QDate(2026, 3, 10));
        EXPECT_EQ(filas.Entero(12), 0);
    }
    EXPECT_FALSE(filas.Siguiente());
    EXPECT_EQ(Nuevas("TblMovimiento"), 2);
    // Nada se crea: las filas van sobre los lotes elegidos; el vaciado se cierra.
    EXPECT_EQ(LoteActivo(6), 0);
    EXPECT_EQ(LoteActivo(2), 1);
    EXPECT_EQ(Nuevas("TblRestriccion"), 1);
    EXPECT_EQ(bd().Valor("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1").toInt(), 8);
    EXPECT_EQ(EtapaActual, 8);

    // Guardado: celeste, sólo "&Nuevo" y "&Cancelar".
    EXPECT_EQ(Lineas()->ColorSeleccion(), kColorCeleste);
    EXPECT_EQ(ColorFondo(Control<QComboBox>("CboAju")), kColorCeleste);
    for (const char* nombre : {"CmdAceptar", "CmdSuministro", "CmdReceptor", "CmdRepresentante"})
        EXPECT_FALSE(Boton(nombre)->isEnabled()) << nombre;
    EXPECT_EQ(Foco(), Boton("CmdNuevo"));
    // El lote cerrado ya no se ofrece.
    Clic("CmdNuevo");
    SuministroNegativo(1);
    EXPECT_EQ(ElementosLote(), (QStringList{"L-150", "L-100", "L-200"}));
}

// Closing goes by the balance at the time of saving, not by the mark in column 9. L-150 ends with
// 5 + 2 - 5 = 2 and stays open although its line is marked; L-100 ends with 10 - 7 - 3 = 0 and
// closes although its line is not.
TEST_F(VentanaNegativo, SeCierranLosLotesQueQuedanEnCeroNoLosQueLaLineaCreyoAgotar)
{
    Abrir();
    Nuevo();
    // Se lleva todo L-150 (la línea lo marca) y 3 de los 10 de L-100.
    Agregar({.suministro = 1, .lote = "L-150", .cantidad = "5"});
    Agregar({.suministro = 1, .lote = "L-100", .cantidad = "3"});
    ASSERT_EQ(Lineas()->Texto(1, 9), "1");
    ASSERT_EQ(Lineas()->Texto(2, 9), "0");
    // Entretanto otro programa devuelve 2 a L-150 y saca 7 de L-100.
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblMovimiento",
                 {{"MovId", 90},
                  {"MvsId", 21},
                  {"SelId", 1},
                  {"FinId", 1},
                  {"PrgId", 0},
                  {"EntId", 0},
                  {"PosId", 9},
                  {"SalId", 0},
                  {"NegId", 0},
                  {"MovEnt", 0},
                  {"MovPos", 2},
                  {"MovSal", 0},
                  {"MovNeg", 0},
                  {"MovSdo", 0},
                  {"MovCos", "0"},
                  {"MovVal", "0"},
                  {"LotId", 5},
                  {"MovRec", 0},
                  {"MovFch", QDate(2026, 3, 9)},
                  {"UsuId", 0}});
    InsertarFila(bd(), "TblMovimiento",
                 {{"MovId", 91},
                  {"MvsId", 41},
                  {"SelId", 1},
                  {"FinId", 1},
                  {"PrgId", 0},
                  {"EntId", 0},
                  {"PosId", 0},
                  {"SalId", 0},
                  {"NegId", 9},
                  {"MovEnt", 0},
                  {"MovPos", 0},
                  {"MovSal", 0},
                  {"MovNeg", 7},
                  {"MovSdo", 0},
                  {"MovCos", "0"},
                  {"MovVal", "0"},
                  {"LotId", 1},
                  {"MovRec", 0},
                  {"MovFch", QDate(2026, 3, 9)},
                  {"UsuId", 0}});
    transaccion.Confirmar();
    Aceptar({true});
    EXPECT_EQ(Nuevas("TblNegativos"), 1);
    EXPECT_EQ(LoteActivo(5), 1);
    EXPECT_EQ(LoteActivo(1), 0);
}

TEST_F(VentanaNegativo, UnLoteQueOtroProgramaVacioNiegaElGuardadoSinEscribir)
{
    Abrir(7);
    Nuevo();
    Agregar({.suministro = 1, .lote = "L-160", .cantidad = "6"});
    Agregar({.suministro = 2, .lote = "L-300", .cantidad = "2"});
    // Takes 1 unit of L-160 after the line was written: 5 remain for a line that asks for 6.
    Negativo({.id = 7, .tipo = 41, .fecha = {2026, 3, 9}, .lineas = {{1, 6, 1}}});
    // The document just inserted also adds rows; counting from here leaves just what the window
    // writes.
    inicio["TblNegativos"] = Contar("TblNegativos");
    inicio["TblMovimiento"] = Contar("TblMovimiento");
    // No answers are queued, since the refusal must come before any confirmation is asked.
    Aceptar({});
    EXPECT_EQ(servicios.Textos(),
              QStringList{"¡Alguno de los lotes ya no tiene saldo suficiente!\n\nNo podrá guardar estos movimientos, "
                          "posiblemente esta utilizando múltiples sistemas abiertos que podrían generar saldos "
                          "negativos.\nPor favor cancele la ventana y vuelva a intentarlo."});
    for (const char* tabla : {"TblNegativos", "TblMovimiento", "TblRestriccion"}) EXPECT_EQ(Nuevas(tabla), 0) << tabla;
    EXPECT_EQ(LoteActivo(6), 1);
    EXPECT_EQ(Lineas()->Filas(), 3);
    EXPECT_TRUE(Boton("CmdAceptar")->isEnabled());
}

TEST_F(VentanaNegativo, UnNumeroQueOtroProgramaGuardoNiegaElGuardado)
{
    Abrir();
    Nuevo();
    Agregar({.suministro = 1, .lote = "L-100", .cantidad = "1"});
    Agregar({.suministro = 2, .cantidad = "1"});
    // Takes number 1, the one the open window had shown. It uses 1 unit of L-300, which leaves 7
    // for a line that asks for 1, so the balance is not what stops the save.
    Negativo({.id = 1, .tipo = 41, .fecha = {2026, 3, 9}, .lineas = {{2, 4, 1}}});
    inicio["TblMovimiento"] = Contar("TblMovimiento");
    Aceptar({});
    EXPECT_TRUE(servicios.UltimoTexto().startsWith("¡El registro Nº 1 ya fue guardado!\n\nNo podrá guardar"));
    EXPECT_EQ(Nuevas("TblMovimiento"), 0);
}

// Each case leaves out one thing and fills in the rest, so the message and the focus can be tied
// to that omission. The cases with lines use two supplies to keep the single supply question out
// of the way.
TEST_F(VentanaNegativo, CadaFaltaDeLaCabeceraNiegaElGuardadoConSuMensaje)
{
    const struct {
        const char* caso;
        const char* fuente;
        const char* tipo;
        bool receptor, representante, lineas;
        const char* mensaje;
        const char* foco;
    } casos[] = {
        {.caso = "sin fuente",
         .fuente = "",
         .tipo = "Vencimiento",
         .receptor = true,
         .representante = true,
         .lineas = true,
         .mensaje = "Seleccionar la fuente de reposición.",
         .foco = "CboFin"},
        {.caso = "sin programa",
         .fuente = "SUMI",
         .tipo = "Vencimiento",
         .receptor = true,
         .representante = true,
         .lineas = true,
         .mensaje = "Seleccionar el programa de salud.",
         .foco = "CboPrg"},
        {.caso = "sin tipo",
         .fuente = "SUS",
         .tipo = "",
         .receptor = true,
         .representante = true,
         .lineas = true,
         .mensaje = "Seleccione el tipo de ajuste negativo.",
         .foco = "CboAju"},
        {.caso = "sin receptor",
         .fuente = "SUS",
         .tipo = "Vencimiento",
         .receptor = false,
         .representante = true,
         .lineas = true,
         .mensaje = "Seleccione un receptor de la lista de receptores.",
         .foco = "CmdReceptor"},
        {.caso = "sin representante",
         .fuente = "SUS",
         .tipo = "Vencimiento",
         .receptor = true,
         .representante = false,
         .lineas = true,
         .mensaje = "Seleccione un representante de la lista de representantes.",
         .foco = "CmdRepresentante"},
        {.caso = "sin líneas",
         .fuente = "SUS",
         .tipo = "Vencimiento",
         .receptor = true,
         .representante = true,
         .lineas = false,
         .mensaje = "No hay suministros registrados.",
         .foco = "CmdSuministro"},
    };
    Abrir();
    for (const auto& caso : casos) {
        Clic("CmdNuevo");
        Elegir("CboFin", caso.fuente);
        Elegir("CboAju", caso.tipo);
        if (caso.receptor) ventana->CargarReceptor(1, "HOSPITAL DEL SUR", 1);
        if (caso.representante) ventana->CargarRepresentante(1, "JUAN PÉREZ GÓMEZ", 1);
        if (caso.lineas) {
            Agregar({.suministro = 1, .cantidad = "1"});
            Agregar({.suministro = 2, .cantidad = "1"});
        }
        Aceptar({});
        EXPECT_EQ(servicios.Textos(), QStringList{QString::fromUtf8(caso.mensaje)}) << caso.caso;
        EXPECT_EQ(Foco(), ventana->findChild<QWidget*>(caso.foco)) << caso.caso;
        EXPECT_EQ(Nuevas("TblNegativos"), 0) << caso.caso;
        if (caso.lineas) servicios.Responder({true});
        Clic("CmdCancelar");
    }
}

// A document with one line asks twice: first about the single supply, then the usual confirmation.
// A no to either one writes nothing and the document stays open for another attempt.
TEST_F(VentanaNegativo, UnaSolaLineaPreguntaYSinProgramaNiObservacionGuardaCeros)
{
    Abrir();
    Nuevo("SUS");
    Agregar({.suministro = 2, .lote = "L-300", .cantidad = "8"});
    Aceptar({false});
    EXPECT_EQ(servicios.Textos(),
              QStringList{"¿Esta seguro que desea guardar el ajuste negativo con un solo suministro?"});
    EXPECT_EQ(Foco(), Boton("CmdSuministro"));
    EXPECT_EQ(Nuevas("TblNegativos"), 0);
    // Un No a la confirmación tampoco escribe.
    Aceptar({true, false});
    // The double space after SUS is where the program name would go. This is the second text
    // because the messages of the previous attempt were cleared on accepting.
    EXPECT_EQ(servicios.Textos().value(1),
              "¿Desea guardar los registros del ajuste negativo Nº 1 para SUS  por Vencimiento?");
    EXPECT_EQ(Nuevas("TblNegativos"), 0);
    Aceptar({true, true});
    EXPECT_EQ(bd().Valor("SELECT ObsId FROM TblNegativos WHERE NegId = 1").toInt(), 0);
    EXPECT_EQ(Nuevas("TblObservaciones"), 0);
    EXPECT_EQ(bd().Valor("SELECT PrgId FROM TblMovimiento WHERE NegId = 1").toInt(), 0);
    EXPECT_EQ(LoteActivo(4), 0);
}

// The three rounds share the database, so the quantities are small: 3 of the 20 units of L-200 and
// 3 of the 8 of L-300 are used in total, and neither lot closes along the way.
TEST_F(VentanaNegativo, LaEtapaSieteyNoOtraPasaAOcho)
{
    for (const int etapa : {7, 8, 9}) {
        Abrir(etapa);
        Nuevo();
        Agregar({.suministro = 1, .lote = "L-200", .cantidad = "1"});
        Agregar({.suministro = 2, .lote = "L-300", .cantidad = "1"});
        Aceptar({true});
        EXPECT_EQ(Nuevas("TblNegativos"), 1) << etapa;
        EXPECT_EQ(Nuevas("TblRestriccion"), etapa == 7 ? 1 : 0) << etapa;
        EXPECT_EQ(EtapaActual, etapa == 7 ? 8 : etapa) << etapa;
        // Destroys the main window so that the next round opens a new one with its own stage; the
        // pending events are handled before going on.
        mdi.reset();
        ProcesarEventos();
    }
}

TEST_F(VentanaNegativo, F5SoloConElAjusteGuardadoLoMuestraEnSuReporte)
{
    Abrir();
    Nuevo();
    Agregar({.suministro = 1, .lote = "L-200", .cantidad = "2"});
    Agregar({.suministro = 2, .lote = "L-300", .cantidad = "1"});
    // The key goes to the cancel button because the new document button is disabled while a
    // document is being written. After saving that button is enabled again and receives it.
    QTest::keyClick(Boton("CmdCancelar"), Qt::Key_F5);
    ProcesarEventos();
    EXPECT_EQ(mdi->findChild<FrmAlmRep*>(), nullptr);
    Aceptar({true});
    QTest::keyClick(Boton("CmdNuevo"), Qt::Key_F5);
    ProcesarEventos();
    auto* vista = mdi->findChild<FrmAlmRep*>();
    ASSERT_NE(vista, nullptr);
    EXPECT_TRUE(ImpresionDirecta);
    EXPECT_EQ(VentanaActual, "AlmRepNeg");
    EXPECT_EQ(vista->findChild<QLineEdit*>("TxtNro")->text(), "1");
    EXPECT_EQ(Filas(vista->findChild<Grilla*>("VfxRep")).size(), 2);
}

// Opens with stage 7 because that is when the save inserts into TblRestriccion, where the trigger
// makes it fail. Header, movements, observation and closed lots must all be undone together, while
// the lines stay in the window so the user can try again.
TEST_F(VentanaNegativo, UnFalloAlGuardarMuestraACErrorYNoDejaNada)
{
    Abrir(7);
    Nuevo();
    Escribir("TxtObs", "con observacion");
    Agregar({.suministro = 1, .lote = "L-160", .cantidad = "6"});
    Agregar({.suministro = 2, .lote = "L-300", .cantidad = "8"});
    bd().Ejecutar("CREATE TEMP TRIGGER Falla BEFORE INSERT ON TblRestriccion BEGIN SELECT RAISE(ABORT, 'falla'); END");
    Aceptar({true});
    EXPECT_EQ(servicios.UltimoTexto(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    for (const char* tabla : {"TblNegativos", "TblMovimiento", "TblObservaciones", "TblRestriccion"})
        EXPECT_EQ(Nuevas(tabla), 0) << tabla;
    EXPECT_EQ(LoteActivo(6), 1);
    EXPECT_EQ(LoteActivo(4), 1);
    EXPECT_EQ(EtapaActual, 7);
    EXPECT_EQ(Lineas()->Filas(), 3);
    EXPECT_TRUE(ventana->isEnabled());
    // With the cause removed, the same document is saved without typing it again, which proves
    // that the failure left the window usable.
    bd().Ejecutar("DROP TRIGGER temp.Falla");
    Aceptar({true});
    EXPECT_EQ(Nuevas("TblNegativos"), 1);
    EXPECT_EQ(LoteActivo(6), 0);
}

// Receiver 0 is a reserved row that the window must repair whether it was changed or deleted,
// leaving exactly one with its fixed values. It also has to be accepted as a real choice, since
// its id is zero.
TEST_F(VentanaNegativo, ElReceptorCeroSeRestauraYSeElige)
{
    const struct {
        const char* caso;
        const char* preparar;
    } casos[] = {
        {.caso = "renombrado",
         .preparar = "UPDATE TblReceptores SET RecNom = 'OTRO', RecAct = 0, RecTel = '77' WHERE RecId = 0"},
        {.caso = "borrado", .preparar = "DELETE FROM TblReceptores WHERE RecId = 0"},
    };
    Abrir();
    Nuevo();
    for (const auto& caso : casos) {
        EscribirBase(bd(), caso.preparar);
        bool elegido = false;
        // Scheduled before the click because the selector keeps control until it closes; the
        // function runs inside its event loop.
        QTimer::singleShot(0, [&] {
            auto selectores = VentanasDeClase<FrmOtrLisRec>();
            ASSERT_EQ(selectores.size(), 1);
            auto* lista = selectores.first()->findChild<Grilla*>("VfxLis");
            ASSERT_GE(lista->Filas(), 2);
            // Row 0 is the header, so the search starts at 1.
            int fila = 1;
            while (fila < lista->Filas() && lista->Texto(fila, 1) != "Sin Receptor") ++fila;
            ASSERT_LT(fila, lista->Filas());
            QApplication::setActiveWindow(selectores.first());
            lista->setFocus();
            lista->FijarFila(fila);
            QTest::mouseClick(selectores.first()->findChild<QPushButton*>("CmdAceptar"), Qt::LeftButton);
            elegido = true;
        });
        Clic("CmdReceptor");
        // An ASSERT that fails inside the lambda leaves just the lambda, not the test. This flag
        // carries the failure out here.
        ASSERT_TRUE(elegido) << caso.caso;
        EXPECT_EQ(Texto("TxtRec"), "Sin Receptor") << caso.caso;
        Consulta fila(bd(),
                      "SELECT RecNom, RecDir, RecTel, RecFax, RecCor, RecSts, RecAct FROM TblReceptores "
                      "WHERE RecId = 0");
        ASSERT_TRUE(fila.Siguiente()) << caso.caso;
        QStringList datos;
        for (int c = 0; c < 7; ++c) datos << fila.Texto(c);
        EXPECT_EQ(datos, (QStringList{"Sin Receptor", "0", "0", "0", "0", "1", "1"})) << caso.caso;
        EXPECT_FALSE(fila.Siguiente());
    }
    Agregar({.suministro = 1, .lote = "L-200", .cantidad = "2"});
    Agregar({.suministro = 2, .lote = "L-300", .cantidad = "1"});
    Aceptar({true});
    EXPECT_EQ(bd().Valor("SELECT RecId FROM TblNegativos WHERE NegId = 1").toInt(), 0);
}

}  // namespace

TEST_F(VentanaNegativo, ElNombreDelSuministroSeVeEntero)
{
    Abrir();
    Nuevo();
    const QString largo = "Amoxicilina, Polvo para suspensión oral, 250 mg/5 mL x 100 mL";
    // Calls the window directly because the names in kSuministros are too short for this check.
    ventana->CargarSuministro(2, "J0102", largo, "9.00");
    ProcesarEventos();
    QLineEdit* caja = Control("TxtSel");
    ASSERT_EQ(caja->text(), largo);
    // The text is measured with the font of the box itself and has to leave 8 pixels free; the box
    // would otherwise hold the whole name but show it cut.
    EXPECT_LE(caja->fontMetrics().horizontalAdvance(largo), caja->contentsRect().width() - 8);
    // Los números siguen enteros en sus cajas.
    EXPECT_LE(Control("TxtTtl")->fontMetrics().horizontalAdvance("999,999.99"), Control("TxtTtl")->width() - 8);
}
