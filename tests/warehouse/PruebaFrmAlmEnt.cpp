/*
 * Exercises the stock entry window from an empty document to its rows in the database, through the
 * same buttons, keys and fields a user has. The fixture fixes the clock and stores one earlier
 * entry; a test then opens the window, starts a document with Nuevo, adds lines with Agregar and
 * saves with Aceptar, whose list holds the replies to the questions in order. Results are checked
 * on screen, in the message texts, in the focus and in the tables. The clock, EtapaActual and
 * GestionActual are shared by the whole program, so a test that changes them affects what follows.
 */
#include "ApoyoVentanaDocumento.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"

#include "contacts/widgets/FrmOtrLisPro.h"
#include "platform/widgets/ColoresQt.h"
#include "selection/widgets/FrmOtrLisSel.h"
#include "shared/Colores.h"
#include "shared/Programa.h"
#include "support/LocaleCambiado.h"
#include "warehouse/widgets/FrmAlmEnt.h"
#include "warehouse/widgets/FrmAlmRep.h"

#include <QApplication>
#include <QDateTime>

namespace {

void Procesar() { ProcesarEventos(); }

// La ventana de entradas abierta desde el menú, hoy 10 de marzo de 2026, con el suministro 1
// en 10 unidades (la entrada 1 del 5 de marzo).
class VentanaEntrada : public VentanaDocumentoPrueba<FrmAlmEnt> {
protected:
    // The earlier entry sets the numbers used throughout: the next entry is number 2, hence EntId
    // = 2 in the queries, and running balances of supply 1 start from 10, so a first line of 5
    // leaves 15.
    VentanaEntrada()
    {
        FijarAhora(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
        Entrada({.id = 1, .numero = "F-1", .lineas = {{1, 1, 10}}});
    }
    // The fixed time is global and would outlive the fixture, so it is released here for the tests
    // that run later.
    ~VentanaEntrada() override { FijarAhora({}); }

    // The tables listed here are the ones the tests later ask Nuevas about. The stage is a
    // parameter because saving in stage 6 also moves the program on to stage 7, while the default
    // 8 leaves it alone.
    void Abrir(int etapa = 8)
    {
        AbrirOpcion("MnuAlmEnt", "VfxEnt", etapa,
                    {"TblEntradas", "TblMovimiento", "TblLotes", "TblObservaciones", "TblRestriccion"});
    }
    // "&Nuevo" > "Registro Manual" y la cabecera: documento, fuente (y programa), proveedor
    // y representante.
    void Nuevo(const QString& fuente = "SUS", const QString& programa = {})
    {
        // The menu choice is set before the click, because the popup opens and waits inside it.
        AlAbrirMenuOpcion("Registro Manual");
        Clic("CmdNuevo");
        // El menú emergente cerrado deja sin ventana activa a la plataforma de pruebas.
        QApplication::setActiveWindow(mdi.get());
        Procesar();
        Escribir("TxtDoc", "4455");
        Elegir("CboFin", fuente);
        // The programme comes after the source, since its list stays disabled until the source
        // that uses programmes is chosen.
        if (!programa.isEmpty()) Elegir("CboPrg", programa);
        // Supplier and representative are loaded directly, without opening their selectors; the
        // last test covers the way through the buttons.
        ventana->CargarProveedor(1, "DROGUERÍA ÑANDÚ", 1);
        ventana->CargarRepresentante(2, "MARÍA QUISPE, 123 LP", 1);
    }
};

TEST_F(VentanaEntrada, AlAbrirQuedaBloqueadaYNuevoProponeElNumero)
{
    Abrir();
    EXPECT_EQ(ventana->windowTitle(), "Almacenamiento > Entradas");
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    EXPECT_TRUE(Boton("CmdCancelar")->isEnabled());
    for (const char* nombre : {"CmdAceptar", "CmdSuministro", "CmdAgregar", "CmdProveedor", "CmdRepresentante"})
        EXPECT_FALSE(Boton(nombre)->isEnabled()) << nombre;
    EXPECT_FALSE(Control("TxtDoc")->isEnabled());
    EXPECT_EQ(ColorFondo(Control("TxtDoc")), kColorSombraBoton);
    EXPECT_EQ(Lineas()->ColorSeleccion(), kColorSombraBoton);

    // El menú cerrado sin elegir no empieza nada.
    AlAbrirMenuOpcion("");
    Clic("CmdNuevo");
    EXPECT_FALSE(Control("TxtDoc")->isEnabled());

    Nuevo();
    // Number 2 is proposed because the fixture has already stored entry 1.
    EXPECT_EQ(Control("TxtNro")->text(), "2");
    EXPECT_EQ(Lineas()->Columnas(), 17);
    EXPECT_EQ(Lineas()->Texto(0, 8), " C./Unitario");
    EXPECT_EQ(Control<SelectorFecha>("DtpFch")->Fecha(), QDate(2026, 3, 10));
    EXPECT_FALSE(Boton("CmdNuevo")->isEnabled());
    EXPECT_TRUE(Boton("CmdAceptar")->isEnabled());
    EXPECT_FALSE(Boton("CmdAgregar")->isEnabled());
    // El programa sólo con la segunda fuente.
    EXPECT_FALSE(Control<QComboBox>("CboPrg")->isEnabled());
    Elegir("CboFin", "SUMI");
    EXPECT_TRUE(Control<QComboBox>("CboPrg")->isEnabled());
}

TEST_F(VentanaEntrada, UnaEntradaEscritaSeGuardaConSaldoCorridoYQuedaCeleste)
{
    Abrir();
    Nuevo("SUMI", "ITS");
    Escribir("TxtObs", "llego completo");
    Agregar({.lote = "A", .cantidad = "5"});
    Agregar({.lote = "B", .cantidad = "3", .unitario = "0.5"});
    // The total adds quantity by unit cost: 5 at the default 1.00 plus 3 at 0.5 gives 6.50.
    EXPECT_EQ(Control("TxtTot")->text(), "6.50");
    // Two replies for two questions, saving and the total amount. The third text is a notice that
    // needs no reply. An entry with one line asks one question more, and it comes first.
    Aceptar({true, true});
    EXPECT_EQ(servicios.Textos(),
              (QStringList{"¿Desea guardar los registros de la entrada Nº Doc: 4455 para SUMI ITS?",
                           "¿Esta totalmente seguro que el monto total de su factura o documento es de 6.50 Bs.?",
                           "La entrada Nº Doc: 4455 se guardó correctamente."}));

    Consulta cabecera(bd(),
                      "SELECT a.ProId, a.RepId, a.EntDoc, b.ObsTxt FROM TblEntradas AS a "
                      "JOIN TblObservaciones AS b ON b.ObsId = a.ObsId WHERE a.EntId = 2");
    ASSERT_TRUE(cabecera.Siguiente());
    EXPECT_EQ(cabecera.Entero(0), 1);
    EXPECT_EQ(cabecera.Entero(1), 2);
    EXPECT_EQ(cabecera.Texto(2), "4455");
    // The note was typed in lower case and is stored in capitals.
    EXPECT_EQ(cabecera.Texto(3), "LLEGO COMPLETO");
    Consulta filas(bd(),
                   "SELECT a.MovEnt, a.MovSdo, a.MovCos, a.MovVal, a.FinId, a.PrgId, b.LotNro, b.LotVto "
                   "FROM TblMovimiento AS a JOIN TblLotes AS b ON b.LotId = a.LotId "
                   "WHERE a.EntId = 2 ORDER BY a.MovId");
    ASSERT_TRUE(filas.Siguiente());
    EXPECT_EQ(filas.Entero(0), 5);
    // The balance runs on from the 10 units already in stock: 10 + 5 = 15, valued at 1.00, gives
    // 15.
    EXPECT_EQ(filas.Entero(1), 15);
    EXPECT_EQ(filas.Texto(2), "1.00");
    EXPECT_EQ(filas.Texto(3), "15");
    EXPECT_EQ(filas.Entero(4), 2);
    EXPECT_EQ(filas.Entero(5), 4);
    EXPECT_EQ(filas.Texto(6), "A");
    EXPECT_EQ(filas.Fecha(7), QDate(2027, 6, 30));
    ASSERT_TRUE(filas.Siguiente());
    EXPECT_EQ(filas.Entero(1), 18);
    EXPECT_EQ(filas.Texto(2), "0.5");
    // The second line keeps its own cost of 0.5, but its balance of 15 + 3 = 18 is valued at the
    // supply's 1.00. A lower cost does not bring the valuation down, so the result is 18 and not
    // 9.
    EXPECT_EQ(filas.Texto(3), "18");
    EXPECT_FALSE(filas.Siguiente());

    // Guardada: celeste, sólo "&Nuevo" y "&Cancelar".
    EXPECT_EQ(Lineas()->ColorSeleccion(), kColorCeleste);
    EXPECT_EQ(ColorFondo(Control("TxtDoc")), kColorCeleste);
    EXPECT_FALSE(Boton("CmdAceptar")->isEnabled());
    EXPECT_FALSE(Boton("CmdSuministro")->isEnabled());
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), Boton("CmdNuevo"));
}

TEST_F(VentanaEntrada, RegistroManualConAltNDejaElFocoEnElDocumento)
{
    Abrir();
    // The focus starts on another button, so finding it in TxtDoc at the end shows that the window
    // moved it there.
    Boton("CmdCancelar")->setFocus();
    AlAbrirMenuOpcion("Registro Manual");
    Clic("CmdNuevo");  // Alt+N pulsa el botón sin darle el foco
    QApplication::setActiveWindow(mdi.get());
    Procesar();
    EXPECT_EQ(QApplication::focusWidget(), Control("TxtDoc"));
}

TEST_F(VentanaEntrada, LaValoracionMarcaPintaYPreguntaSoloSobreUnCostoMayorQueCero)
{
    Abrir();
    Nuevo();
    RevisarValoracion({
        {.caso = "mayor, sí",
         .valorado = "1.00",
         .unitario = "3",
         .respuestas = {true},
         .agregada = true,
         .marca = "1",
         .costo = "3"},
        {.caso = "mayor, no",
         .valorado = "1.00",
         .unitario = "3",
         .respuestas = {false},
         .agregada = false,
         .marca = "",
         .costo = ""},
        {.caso = "igual",
         .valorado = "1.00",
         .unitario = "1.00",
         .respuestas = {},
         .agregada = true,
         .marca = "0",
         .costo = "1.00"},
        {.caso = "menor",
         .valorado = "2.50",
         .unitario = "2",
         .respuestas = {},
         .agregada = true,
         .marca = "0",
         .costo = "2.50"},
        {.caso = "valorado cero",
         .valorado = "0.00",
         .unitario = "4.5",
         .respuestas = {},
         .agregada = true,
         .marca = "1",
         .costo = "4.5"},
    });
}

TEST_F(VentanaEntrada, ElUltimoCostoMarcadoQuedaComoCostoDelSuministro)
{
    Abrir();
    Nuevo();
    // These replies are for the valuation question of the two lines below; the ones for saving are
    // passed to Aceptar.
    servicios.Responder({true, true});
    Agregar({.suministro = 2, .codigo = "M-001", .lote = "A", .unitario = "10"});
    Agregar({.suministro = 2, .codigo = "M-001", .lote = "B", .unitario = "8"});
    Aceptar({true, true});
    // Both lines are marked and the last one wins, even though it is lower than the first: 8
    // stays, not 10.
    EXPECT_EQ(bd().Valor("SELECT SelCos FROM TblSeleccion WHERE SelId = 2").toString(), "8");
    Consulta valores(bd(), "SELECT MovVal FROM TblMovimiento WHERE EntId = 2 ORDER BY MovId");
    // Supply 2 has no earlier stock, and each line brings 5 units: 5 at 10 gives 50, then 10 at 8
    // gives 80.
    for (const char* valor : {"50", "80"}) {
        ASSERT_TRUE(valores.Siguiente());
        EXPECT_EQ(valores.Texto(0), valor);
    }
}

TEST_F(VentanaEntrada, UnaLineaIgualEnOtraEntradaReusaSuLote)
{
    Abrir();
    // The expiry is moved to the last day of its month, and 2028 is a leap year, so 3 February is
    // shown as 29/02/2028.
    const LineaTecleada linea{.lote = "R-7", .vencimiento = QDate(2028, 2, 3)};
    for (int entrada = 0; entrada < 2; ++entrada) {
        Nuevo();
        Agregar(linea);
        EXPECT_EQ(Lineas()->Texto(1, 6), "29/02/2028");
        Aceptar({true, true, true});
    }
    // Entries 2 and 3 carry the same lot data, so both movements must point to a single row of
    // TblLotes.
    EXPECT_EQ(bd().Valor("SELECT count(DISTINCT LotId) FROM TblMovimiento WHERE EntId IN (2, 3)").toInt(), 1);
    EXPECT_EQ(bd().Valor("SELECT count(*) FROM TblLotes WHERE LotNro = 'R-7'").toInt(), 1);
}

TEST_F(VentanaEntrada, LaEntradaDeUnaSolaLineaPregunta)
{
    Abrir();
    Nuevo();
    Agregar({});
    // The no stops at the first question. The document stays as it was, so the same window can be
    // accepted again below with other replies.
    Aceptar({false});
    EXPECT_EQ(servicios.Textos(), QStringList{"¿Esta seguro que desea guardar la entrada con un solo suministro?"});
    EXPECT_EQ(Nuevas("TblEntradas"), 0);
    EXPECT_EQ(QApplication::focusWidget(), Boton("CmdSuministro"));
    // Un No a cualquiera de las confirmaciones tampoco escribe.
    Aceptar({true, true, false});
    EXPECT_EQ(Nuevas("TblEntradas"), 0);
    Aceptar({true, true, true});
    EXPECT_EQ(Nuevas("TblEntradas"), 1);
}

TEST_F(VentanaEntrada, UnaLineaPendienteOEnCorreccionDetieneElGuardado)
{
    Abrir();
    Nuevo();
    Agregar({.lote = "A"});
    Agregar({.lote = "B"});
    // This line is typed into the fields but not added to the grid, which is what makes it
    // pending.
    EscribirLinea(LineaTecleada{.lote = "C"});
    // No replies are queued: a pending line must be reported before any question is asked.
    Aceptar({});
    EXPECT_TRUE(servicios.UltimoTexto().startsWith("¡Hay un suministro en proceso de registro de datos!"));
    EXPECT_EQ(QApplication::focusWidget(), Boton("CmdAgregar"));
    // Escape drops the line being typed. Without it the pending line would still hold back the
    // correction that follows.
    QTest::keyClick(Control("TxtUni"), Qt::Key_Escape);
    EXPECT_FALSE(Boton("CmdAgregar")->isEnabled());

    TomarFila(2);
    EXPECT_EQ(Lineas()->ColorSeleccion(), kColorAmarillo);
    EXPECT_EQ(Control("TxtLot")->text(), "B");
    Aceptar({});
    EXPECT_TRUE(servicios.UltimoTexto().startsWith("¡Hay un suministro en proceso de corrección de datos!"));
    EXPECT_EQ(Nuevas("TblEntradas"), 0);
}

// Lo escrito es lo que se guarda: 0.045 llega entero al lote, al libro y al costo del
// suministro, y la línea lo muestra así, con su total en la forma del pie (no "1700.00"
// junto a "1,745.00").
TEST_F(VentanaEntrada, UnCostoDeTresDecimalesSeGuardaEnteroYLaLineaMuestraElDineroComoElPie)
{
    Abrir();
    Nuevo();
    // With a valued cost of 0 the typed cost is taken without a question, so no replies are needed
    // while adding.
    Agregar({.costo = "0", .lote = "B", .cantidad = "1700", .unitario = "1"});
    Agregar({.costo = "0", .lote = "A", .cantidad = "1000", .unitario = "0.045"});
    // Columns 8 and 9 hold the unit cost and the line total. Amounts get at least two decimals and
    // thousands separators, while longer costs such as 0.045 keep all their digits.
    EXPECT_EQ(Linea(1).mid(8, 2), (QStringList{"1.00", "1,700.00"}));
    EXPECT_EQ(Linea(2).mid(8, 2), (QStringList{"0.045", "45.00"}));
    EXPECT_EQ(Control("TxtTot")->text(), "1,745.00");
    Aceptar({true, true});
    Consulta filas(bd(),
                   "SELECT b.LotNro, b.LotCos, a.MovCos, a.MovVal FROM TblMovimiento AS a "
                   "JOIN TblLotes AS b ON b.LotId = a.LotId WHERE a.EntId = 2 ORDER BY a.MovId");
    QStringList guardadas;
    while (filas.Siguiente())
        guardadas << QStringList{filas.Texto(0), filas.Texto(1), filas.Texto(2), filas.Texto(3)}.join('|');
    // 10 + 1700 = 1710 al costo 1, y 1710 + 1000 = 2710 al costo 0.045.
    EXPECT_EQ(guardadas, (QStringList{"B|1|1|1710", "A|0.045|0.045|121.95"}));
    // The last marked line, lot A, sets the cost of the supply, with its three decimals intact.
    EXPECT_EQ(bd().Valor("SELECT SelCos FROM TblSeleccion WHERE SelId = 1").toString(), "0.045");
}

// El costo valorizado de 0.045 se compara entero: una línea a 0.05 lo sube, también al
// tomarla de vuelta, que lo lee otra vez del suministro.
TEST_F(VentanaEntrada, UnCostoMayorQueElValorizadoDeTresDecimalesLoSube)
{
    EscribirBase(bd(), "UPDATE TblSeleccion SET SelCos = '0.045' WHERE SelId = 1");
    Abrir();
    Nuevo();
    servicios.Responder({true});
    Agregar({.costo = "0.045", .lote = "A", .unitario = "0.05"});
    // Columns 10 and 11 hold the valuation mark and the cost that the line is valued at.
    EXPECT_EQ(Linea(1).mid(10, 2), (QStringList{"1", "0.05"}));
    TomarFila(1);
    EXPECT_EQ(Control("TxtCos")->text(), "0.045");
    // Adding the row again repeats the question, so the earlier text is cleared and a new yes is
    // queued. The question must quote 0.045, the stored cost, and not the 0.05 the line already
    // had.
    servicios.Limpiar();
    servicios.Responder({true});
    Clic("CmdAgregar");
    EXPECT_EQ(servicios.Textos(), QStringList{"¿Desea valorizar el costo unitario de 0.045 a 0.05?"});
    EXPECT_EQ(Linea(1).mid(10, 2), (QStringList{"1", "0.05"}));
    // Una línea que no lo sube se valora al valorizado entero, no a 0.05.
    Agregar({.costo = "0.045", .lote = "C", .unitario = "0.04"});
    EXPECT_EQ(Linea(2).mid(10, 2), (QStringList{"0", "0.045"}));
}

// Un tema del escritorio o un diálogo vuelve a poner todo el locale del usuario después del
// arranque: con la coma decimal de es_BO un costo tecleado vale lo mismo en la línea, en el
// total, en la pregunta y en el libro (se guardaba 0.00 y un saldo valorado de 0).
class VentanaEntradaEnLocale : public VentanaEntrada, public ::testing::WithParamInterface<const char*> {};

TEST_P(VentanaEntradaEnLocale, LosCostosTecleadosValenLoMismoEnCualquierLocale)
{
    // Changed before the window opens and kept until the test ends, so typing, showing, asking and
    // saving all happen under the same locale.
    const LocaleCambiado cambiado(GetParam());
    Abrir();
    Nuevo();
    for (const char* costo : {"0.75", "0.045", "2.34567", "1234.5"})
        Agregar({.costo = "0", .lote = QString("L-") + costo, .cantidad = "10", .unitario = costo});
    QStringList lineas;
    for (int fila = 1; fila <= 4; ++fila) lineas << Linea(fila).mid(8, 2).join('|');
    // Line totals are rounded to two decimals for display: 10 at 2.34567 is 23.4567 and shows as
    // 23.46.
    EXPECT_EQ(lineas, (QStringList{"0.75|7.50", "0.045|0.45", "2.34567|23.46", "1,234.50|12,345.00"}));
    EXPECT_EQ(Control("TxtTot")->text(), "12,376.41");
    Aceptar({true, true});
    EXPECT_EQ(servicios.Textos().value(1),
              "¿Esta totalmente seguro que el monto total de su factura o documento es de 12,376.41 Bs.?");
    // El saldo corrido del suministro (10 de la entrada 1) valorado al costo de cada línea.
    Consulta filas(bd(), "SELECT MovSdo, MovCos, MovVal FROM TblMovimiento WHERE EntId = 2 ORDER BY MovId");
    QStringList guardadas;
    while (filas.Siguiente()) guardadas << QStringList{filas.Texto(0), filas.Texto(1), filas.Texto(2)}.join('|');
    // The book keeps the amounts unrounded: 40 at 2.34567 is 93.8268, although the screen shows
    // two decimals. The balance grows by 10 with each line, starting from the 10 of entry 1.
    EXPECT_EQ(guardadas, (QStringList{"20|0.75|15", "30|0.045|1.35", "40|2.34567|93.8268", "50|1234.5|61725"}));
}

// Runs the test once for each locale in kLocalesPrueba, so adding one there extends the coverage
// without touching the test.
INSTANTIATE_TEST_SUITE_P(Locales, VentanaEntradaEnLocale, ::testing::ValuesIn(kLocalesPrueba));

TEST_F(VentanaEntrada, LaFilaCorregidaSeReescribeYSuLoteNoSeCompareConsigoMisma)
{
    Abrir();
    Nuevo();
    Agregar({.lote = "A", .cantidad = "5"});
    Agregar({.lote = "B", .cantidad = "3"});
    TomarFila(1);
    EXPECT_FALSE(Boton("CmdSuministro")->isEnabled());
    EXPECT_EQ(Control("TxtCan")->text(), "5");
    // The lot stays A, which is already in the grid in this very row. The duplicate check must
    // skip the row under correction, or no row could be corrected without changing its lot.
    Escribir("TxtCan", "7");
    Clic("CmdAgregar");
    // Row 0 is the heading, so two lines make three rows. The correction rewrites its row instead
    // of adding another.
    EXPECT_EQ(Lineas()->Filas(), 3);
    EXPECT_EQ(Linea(1).mid(3, 5), (QStringList{"A", "SI", "NO", "30/06/2027", "7"}));
    EXPECT_EQ(Control("TxtTot")->text(), "10.00");
    EXPECT_EQ(QApplication::focusWidget(), Lineas());

    // Tomar la fila 2 y darle el lote de la 1 sí choca.
    TomarFila(2);
    Escribir("TxtLot", "A");
    servicios.Limpiar();
    Clic("CmdAgregar");
    EXPECT_EQ(servicios.UltimoTexto(), "El Nº de lote (A) ya fue registrado.");
    // The refused correction leaves the row in the grid as it was, with lot B.
    EXPECT_EQ(Lineas()->Texto(2, 3), "B");
}

TEST_F(VentanaEntrada, SuprPreguntaYQuitaLaFila)
{
    Abrir();
    Nuevo();
    Agregar({.lote = "A", .cantidad = "5"});
    Agregar({.lote = "B", .cantidad = "3"});
    Lineas()->setFocus();
    Lineas()->FijarFila(1);
    servicios.Responder({false});
    QTest::keyClick(Lineas(), Qt::Key_Delete);
    EXPECT_EQ(servicios.UltimoTexto(), "¿Desea eliminar (SUMINISTRO M-002) de la grilla?");
    EXPECT_EQ(Lineas()->Filas(), 3);
    servicios.Responder({true});
    Lineas()->FijarFila(1);
    QTest::keyClick(Lineas(), Qt::Key_Delete);
    EXPECT_EQ(Lineas()->Filas(), 2);
    // Lot B has moved up into row 1 and the total has fallen from 8.00 to the 3.00 that is left.
    EXPECT_EQ(Lineas()->Texto(1, 3), "B");
    EXPECT_EQ(Control("TxtTot")->text(), "3.00");
    servicios.Responder({true});
    QTest::keyClick(Lineas(), Qt::Key_Delete);
    EXPECT_EQ(Lineas()->Filas(), 1);
    // With just the heading left there is no line to stand on, so the focus goes to the button
    // that starts a new one.
    EXPECT_EQ(QApplication::focusWidget(), Boton("CmdSuministro"));
}

TEST_F(VentanaEntrada, CadaComprobacionDeLaLineaAvisaYDejaLaGrillaIgual)
{
    Abrir();
    Nuevo();
    Agregar({.lote = "A"});
    // Each case spoils one value of an otherwise valid line, so the message and the field can only
    // come from that value. Yellow goes with something missing or repeated, red with a cost that
    // is written wrongly. Six decimals are refused here, while the locale test passes five.
    const struct {
        const char* caso;
        LineaTecleada linea;
        const char* mensaje;
        const char* campo;
        // Zero means that the background is not checked, as for the date field.
        quint32 color;
    } casos[] = {
        {.caso = "sin lote",
         .linea = {.lote = ""},
         .mensaje = "Registrar el Nº de lote.",
         .campo = "TxtLot",
         .color = kColorAmarillo},
        // La grilla tiene la selección gris: el lote repetido se mira igual.
        {.caso = "lote repetido",
         .linea = {.lote = "A"},
         .mensaje = "El Nº de lote (A) ya fue registrado.",
         .campo = "TxtLot",
         .color = kColorAmarillo},
        {.caso = "sin genérico",
         .linea = {.lote = "B", .generico = ""},
         .mensaje = "Seleccionar si el suministro es genérico.",
         .campo = "CboGen",
         .color = kColorAmarillo},
        {.caso = "sin nacional",
         .linea = {.lote = "B", .nacional = ""},
         .mensaje = "Seleccionar si el suministro es nacional.",
         .campo = "CboNac",
         .color = kColorAmarillo},
        {.caso = "vencido este mes",
         .linea = {.lote = "B", .vencimiento = {2026, 2, 1}},
         .mensaje = "La fecha de vencimiento esta expirada.",
         .campo = "DtpVto",
         .color = 0},
        {.caso = "cantidad cero",
         .linea = {.lote = "B", .cantidad = "0"},
         .mensaje = "Registrar la cantidad.",
         .campo = "TxtCan",
         .color = kColorAmarillo},
        {.caso = "sin cantidad",
         .linea = {.lote = "B", .cantidad = ""},
         .mensaje = "Registrar la cantidad.",
         .campo = "TxtCan",
         .color = kColorAmarillo},
        {.caso = "sin costo",
         .linea = {.lote = "B", .unitario = ""},
         .mensaje = "Registrar el costo unitario.",
         .campo = "TxtUni",
         .color = kColorAmarillo},
        {.caso = "cero sin punto",
         .linea = {.lote = "B", .unitario = "0"},
         .mensaje = "El costo registrado es incorrecto.",
         .campo = "TxtUni",
         .color = kColorRojo},
        {.caso = "seis decimales",
         .linea = {.lote = "B", .unitario = "1.123456"},
         .mensaje = "El costo registrado es incorrecto.",
         .campo = "TxtUni",
         .color = kColorRojo},
    };
    for (const auto& caso : casos) {
        servicios.Limpiar();
        EscribirLinea(caso.linea);
        Clic("CmdAgregar");
        EXPECT_TRUE(servicios.UltimoTexto().startsWith(QString::fromUtf8(caso.mensaje))) << caso.caso;
        EXPECT_EQ(Lineas()->Filas(), 2) << caso.caso;
        QWidget* campo = ventana->findChild<QWidget*>(caso.campo);
        // The focus may sit on an inner part of a compound field, such as the editor of a date or
        // a combo, so the search climbs through the parents until it meets the field or runs out.
        QWidget* foco = QApplication::focusWidget();
        while (foco && foco != campo) foco = foco->parentWidget();
        EXPECT_EQ(foco, campo) << caso.caso;
        if (caso.color) {
            EXPECT_EQ(ColorFondo(campo), caso.color) << caso.caso;
        }
    }
    // El costo 0.0 pasa.
    Agregar({.lote = "B", .unitario = "0.0"});
    EXPECT_EQ(Lineas()->Filas(), 3);
}

TEST_F(VentanaEntrada, LasCuatroFechasNieganElGuardadoSinEscribir)
{
    EscribirBase(bd(), "INSERT INTO TblGestion (GesId, GesNro) VALUES (99, 2026)");
    Abrir();
    // La fecha del documento es la de hoy.
    for (const FechaNegada& caso : FechasNegadas()) {
        // The document takes today's date, so each case moves the clock before Nuevo starts the
        // document.
        FijarAhora(QDateTime(caso.fecha, QTime(9, 0)));
        // The preparation is SQL text, and its first character tells whether there is any to run.
        if (*caso.preparar) EscribirBase(bd(), caso.preparar);
        Nuevo();
        GestionActual = caso.gestion;
        Agregar({.lote = "A"});
        Agregar({.lote = "B"});
        // No replies are queued, because the date must be refused before the window asks anything.
        Aceptar({});
        EXPECT_EQ(servicios.UltimoTexto(), QString::fromUtf8(caso.mensaje)) << caso.caso;
        EXPECT_EQ(Nuevas("TblEntradas"), 0) << caso.caso;
        EXPECT_EQ(Nuevas("TblMovimiento"), 0) << caso.caso;
        // The shared year and the rows a case may have added are put back before the next case,
        // which would otherwise be refused for the wrong reason.
        GestionActual = 2026;
        EscribirBase(bd(), "DELETE FROM TblIMMAs");
        // The document still has its two lines, so cancelling asks first. The yes returns the
        // window to idle, ready for the next Nuevo.
        servicios.Responder({true});
        Clic("CmdCancelar");
    }
}

TEST_F(VentanaEntrada, ElCambioDeFechaSeNiegaYVuelveAHoy)
{
    Abrir();
    Nuevo();
    auto* fecha = Control<SelectorFecha>("DtpFch");
    // Sets the date from code, which read-only does not prevent. The window answers the change
    // with the warning and puts today back.
    fecha->FijarFecha(QDate(2026, 3, 8));
    Procesar();
    EXPECT_EQ(servicios.UltimoTexto(), "Si desea cambiar esta fecha, primero debe cambiar la fecha de la computadora.");
    EXPECT_EQ(fecha->Fecha(), QDate(2026, 3, 10));
}

TEST_F(VentanaEntrada, LaFechaDelDocumentoSeMuestraDeSoloLecturaYNoAvisaAlTeclear)
{
    Abrir();
    Nuevo();
    auto* fecha = Control<SelectorFecha>("DtpFch");
    // Enabled and read-only together: the field can take the focus, but typing and arrow keys must
    // neither change the date nor bring up the warning.
    EXPECT_TRUE(fecha->isEnabled());
    EXPECT_TRUE(fecha->isReadOnly());
    EXPECT_FALSE(fecha->calendarPopup());
    servicios.Limpiar();
    fecha->setFocus();
    QTest::keyClicks(fecha, "08032026");
    QTest::keyClick(fecha, Qt::Key_Down);
    Procesar();
    EXPECT_EQ(fecha->Fecha(), QDate(2026, 3, 10));
    EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.UltimoTexto().toStdString();
}

TEST_F(VentanaEntrada, LaEtapaSeisPasaASieteYLosMenusLaSiguenAlCerrar)
{
    Abrir(6);
    EXPECT_FALSE(mdi->EntradaHabilitada("MnuAlmRepEnt"));
    Nuevo();
    Agregar({.lote = "A"});
    Agregar({.lote = "B"});
    Aceptar({true, true});
    // Saving in stage 6 moves the program to 7, both in memory and as a new row of TblRestriccion.
    // The two have to agree.
    EXPECT_EQ(EtapaActual, 7);
    EXPECT_EQ(bd().Valor("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1").toInt(), 7);
    Clic("CmdCancelar");
    EXPECT_TRUE(ventana.isNull());
    EXPECT_EQ(VentanaActual, "Mdi");
    // The report entry was disabled in stage 6. It is checked after the window closes, which is
    // when the menus take up the new stage.
    EXPECT_TRUE(mdi->EntradaHabilitada("MnuAlmRepEnt"));
}

TEST_F(VentanaEntrada, FueraDeSeisYNueveNoSeAgregaEtapa)
{
    Abrir(8);
    Nuevo();
    Agregar({.lote = "A"});
    Agregar({.lote = "B"});
    Aceptar({true, true});
    EXPECT_EQ(Nuevas("TblEntradas"), 1);
    // In stage 8 the entry is saved but no stage row is added, and the current stage stays as it
    // was.
    EXPECT_EQ(Nuevas("TblRestriccion"), 0);
    EXPECT_EQ(EtapaActual, 8);
}

TEST_F(VentanaEntrada, F5SoloConLaEntradaGuardadaLaMuestraEnSuReporte)
{
    Abrir();
    Nuevo();
    Agregar({.lote = "A"});
    Agregar({.lote = "B"});
    // Before saving there is no stored entry to show, so F5 must not open the report.
    QTest::keyClick(Boton("CmdCancelar"), Qt::Key_F5);
    Procesar();
    EXPECT_EQ(mdi->findChild<FrmAlmRep*>(), nullptr);
    Aceptar({true, true});
    QTest::keyClick(Boton("CmdNuevo"), Qt::Key_F5);
    Procesar();
    auto* vista = mdi->findChild<FrmAlmRep*>();
    ASSERT_NE(vista, nullptr);
    EXPECT_EQ(VentanaActual, "AlmRepEnt");
    // The report opens on the entry just saved, number 2, and not on the earlier one from the
    // fixture.
    EXPECT_EQ(vista->findChild<QLineEdit*>("TxtNro")->text(), "2");
    EXPECT_EQ(vista->findChild<QLineEdit*>("TxtDoc")->text(), "4455");
    EXPECT_EQ(Filas(vista->findChild<Grilla*>("VfxRep")).size(), 2);
}

// Al cerrar el reporte abierto con F5 el foco vuelve a la entrada, al control que lo tenía:
// sus teclas Alt+letra siguen andando sin un clic.
TEST_F(VentanaEntrada, CerrarElReporteDeF5DevuelveElFocoALaEntrada)
{
    Abrir();
    Nuevo();
    Agregar({.lote = "A"});
    Agregar({.lote = "B"});
    Aceptar({true, true});
    // Gives the focus a known place, so that the check after closing the report can tell whether
    // it came back to the same control.
    Boton("CmdNuevo")->setFocus();
    QTest::keyClick(Boton("CmdNuevo"), Qt::Key_F5);
    Procesar();
    auto* vista = mdi->findChild<FrmAlmRep*>();
    ASSERT_NE(vista, nullptr);
    QTest::mouseClick(vista->findChild<QPushButton*>("CmdCancelar"), Qt::LeftButton);
    Procesar();
    EXPECT_EQ(mdi->findChild<FrmAlmRep*>(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), Boton("CmdNuevo"));
    // Alt+C llega a "&Cancelar", que se hunde para pulsarse.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    // Checked straight after the key: a button pressed by its shortcut stays down only for a
    // moment and comes up again once events run.
    EXPECT_TRUE(Boton("CmdCancelar")->isDown());
}

TEST_F(VentanaEntrada, CancelarPreguntaSoloConLineas)
{
    Abrir();
    Nuevo();
    // With no lines there is nothing to lose, so the first cancel goes back to idle without a
    // question and the window stays open.
    Clic("CmdCancelar");
    EXPECT_TRUE(servicios.Textos().isEmpty());
    EXPECT_FALSE(Control("TxtDoc")->isEnabled());
    EXPECT_EQ(Lineas()->ColorSeleccion(), kColorSombraBoton);

    Nuevo();
    Agregar({});
    servicios.Responder({false});
    Clic("CmdCancelar");
    EXPECT_EQ(servicios.UltimoTexto(), "¿Desea cancelar los datos registrados?");
    EXPECT_EQ(Lineas()->Filas(), 2);
    servicios.Responder({true});
    Clic("CmdCancelar");
    // Going back to idle removes the heading too, so the count is 0 and not 1.
    EXPECT_EQ(Lineas()->Filas(), 0);
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    EXPECT_FALSE(Boton("CmdAceptar")->isEnabled());
    // En reposo cierra sin preguntar.
    servicios.Limpiar();
    Clic("CmdCancelar");
    EXPECT_TRUE(ventana.isNull());
    EXPECT_TRUE(servicios.Textos().isEmpty());
}

TEST_F(VentanaEntrada, UnFalloAlGuardarMuestraACErrorYConservaElDocumento)
{
    // Stage 6 is needed here, because it is the one in which saving also writes to TblRestriccion,
    // the table that the trigger below blocks.
    Abrir(6);
    Nuevo();
    Agregar({.lote = "A"});
    Agregar({.suministro = 2, .codigo = "M-001", .lote = "B", .unitario = "0.5"});
    // A temporary trigger fires only for the connection that created it and never reaches the
    // file. It makes the stage row fail, so what the save has already written must be undone with
    // it.
    bd().Ejecutar("CREATE TEMP TRIGGER Falla BEFORE INSERT ON TblRestriccion BEGIN SELECT RAISE(ABORT, 'falla'); END");
    Aceptar({true, true});
    EXPECT_EQ(servicios.UltimoTexto(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    for (const char* tabla : {"TblEntradas", "TblMovimiento", "TblLotes", "TblObservaciones", "TblRestriccion"})
        EXPECT_EQ(Nuevas(tabla), 0) << tabla;
    EXPECT_EQ(EtapaActual, 6);
    // The heading and both lines are still there, so once the trigger is gone the same document is
    // saved without typing it again.
    EXPECT_EQ(Lineas()->Filas(), 3);
    EXPECT_TRUE(ventana->isEnabled());
    EXPECT_TRUE(Boton("CmdAceptar")->isEnabled());
    bd().Ejecutar("DROP TRIGGER temp.Falla");
    Aceptar({true, true});
    EXPECT_EQ(Nuevas("TblEntradas"), 1);
}

TEST_F(VentanaEntrada, LosBotonesAbrenSusSelectoresYCarganLoElegido)
{
    Abrir();
    Nuevo();
    // The name contains % and _, which are wildcards in a LIKE search, and it still has to select
    // exactly this supplier.
    ASSERT_TRUE(ElegirConBoton<FrmOtrLisPro>(Boton("CmdProveedor"), "INTI 50%_A"));
    EXPECT_EQ(Control("TxtPro")->text(), "INTI 50%_A");
    // Asks the window for its own focus widget, which does not depend on the window being the
    // active one after the selector closes.
    EXPECT_EQ(ventana->focusWidget(), Boton("CmdRepresentante"));

    ASSERT_TRUE(ElegirConBoton<FrmOtrLisSel>(Boton("CmdSuministro"), "I-001"));
    EXPECT_EQ(Control("TxtCod")->text(), "I-001");
    EXPECT_EQ(Control("TxtSel")->text(), "JERINGA, DESCARTABLE, 5 ml");
    EXPECT_EQ(Control("TxtCos")->text(), "1.00");
    EXPECT_EQ(Control("TxtSal")->text(), "0");
    EXPECT_TRUE(Boton("CmdAgregar")->isEnabled());
    EXPECT_EQ(ventana->focusWidget(), Control("TxtLot"));

    // Guardada con el proveedor elegido en su selector.
    Agregar({.suministro = 3, .codigo = "I-001", .lote = "J-1"});
    Agregar({.suministro = 3, .codigo = "I-001", .lote = "J-2"});
    Aceptar({true, true});
    // Supplier 2 comes from the selector and replaces the supplier 1 that Nuevo had loaded.
    EXPECT_EQ(bd().Valor("SELECT ProId FROM TblEntradas WHERE EntId = 2").toInt(), 2);
}

}  // namespace
