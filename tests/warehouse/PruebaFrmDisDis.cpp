/*
 * Drives the distribution window through its own buttons, fields and grid, over a database seeded
 * with entries, and checks what the user sees and what reaches the tables. The fixture fixes the
 * clock, adds lots with telling expiry dates and enters their stock before a test opens the
 * window. From there a document normally goes from Nuevo, which fills the header, to Escribir and
 * Agregar, which put lines in the grid, and then to Aceptar, which saves it. Answers to message
 * boxes are queued before the action that asks, and the texts shown are read back afterwards. The
 * clock, the alert flags and the current stage are globals shared with the window, so a test sets
 * them before the step that reads them.
 */
#include "ApoyoFrmDisRep.h"
#include "ApoyoVentanaDocumento.h"

#include "database/Filas.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "platform/widgets/SelectorFecha.h"
#include "shared/BaseDatos.h"
#include "shared/Colores.h"
#include "shared/Programa.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresSaldo.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"
#include "support/LocaleCambiado.h"
#include "support/UsuarioSimulado.h"
#include "warehouse/ConsultasAlmacen.h"
#include "warehouse/Distribuciones.h"
#include "warehouse/Kardex.h"
#include "warehouse/widgets/FrmDisDis.h"
#include "warehouse/widgets/FrmDisRep.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// La ventana de distribución abierta desde el menú, hoy 10 de marzo de 2026. La entrada 1
// del 5 de marzo deja:
//   suministro 1: lote 1 L-100 (vence 31/03/2027, 1.50) con 60 y lote 2 L-200 (30/06/2027,
//                 2.25) con 40: saldo 100;
//   suministro 2: lote 4 L-300 (31/10/2027, 0.25) con 10 y lote 7 L-301 (el mismo
//                 vencimiento, 0.75) con 5;
//   suministro 3: lote 5 HOY (vence hoy, 3.00) y lote 6 AYER (vencido ayer, 5.00), 8 cada uno;
//   suministro 4: sólo el lote 8, inactivo.
class DistribucionEnVentana : public VentanaDocumentoPrueba<FrmDisDis, DistribucionesPrueba> {
protected:
    // The order matters: the clock comes first, then the lots, then the entry that gives those
    // lots their stock. Lots 1, 2 and 4 are not inserted here, so the base data must already hold
    // them.
    DistribucionEnVentana()
    {
        // HOY and AYER have fixed dates that mean "today" and "yesterday" only under this clock.
        // Moving it without moving them would break the tests on expired lots.
        FijarAhora(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
        struct Lote {
            int id;
            const char *numero, *costo;
            QDate vencimiento;
            int activo;
        };
        const Lote lotes[] = {{5, "HOY", "3.00", {2026, 3, 10}, 1},
                              {6, "AYER", "5.00", {2026, 3, 9}, 1},
                              {7, "L-301", "0.75", {2027, 10, 31}, 1},
                              {8, "CERRADO", "1.00", {2027, 1, 31}, 0}};
        // The lots are committed before the entry is written, because its lines refer to them by
        // id.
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
        // A line reads supply, lot, quantity. Supply 1 adds up to 60 + 40 = 100 and supply 2 to 10
        // + 5 = 15. Lot 8 receives 3 units although it is inactive, so supply 4 has stock that the
        // window must not offer.
        Entrada({.id = 1,
                 .numero = "F-1",
                 .lineas = {{1, 1, 60}, {1, 2, 40}, {2, 4, 10}, {2, 7, 5}, {3, 5, 8}, {3, 6, 8}, {4, 8, 3}}});
        // With the alerts at zero no colour depends on them; a test that looks at expiry colours
        // turns AlertaVencimiento on itself.
        AlertaSaldo = AlertaCosto = AlertaDisponibilidad = AlertaVencimiento = 0;
    }
    // Clock and alerts outlive the fixture object, so they are put back here; otherwise the next
    // test in the process would start with the values of this one.
    ~DistribucionEnVentana() override
    {
        FijarAhora({});
        AlertaSaldo = AlertaCosto = AlertaDisponibilidad = AlertaVencimiento = 0;
    }

    void Abrir(int etapa = 8)
    {
        // The stage is set on opening because saving may move it: tests that expect a change start
        // at 7. The four tables are the ones whose new rows are later counted with Nuevas.
        AbrirOpcion("MnuDisDis", "VfxDis", etapa,
                    {"TblSalidas", "TblMovimiento", "TblObservaciones", "TblRestriccion"});
    }
    using VentanaDocumentoPrueba::Escribir;
    // "&Nuevo" y la cabecera: fuente (y programa), punto y representante.
    void Nuevo(const QString& fuente = "SUMI", const QString& programa = "ITS")
    {
        Clic("CmdNuevo");
        // The source goes before the programme, since the programme list is only enabled once SUMI
        // is chosen.
        Elegir("CboFin", fuente);
        // An empty programme skips the choice, which sources such as VENTA need because their
        // programme list stays disabled.
        if (!programa.isEmpty()) Elegir("CboPrg", programa);
        // Point and representative are handed over directly, as their pick lists would do, without
        // opening those lists. The final 1 of the representative marks a complete record; with 0
        // the field turns pink.
        ventana->CargarPunto(2, "P.S. ÑUÑOA (20102)");
        ventana->CargarRepresentante(1, "JUAN PÉREZ GÓMEZ, 123 LPZ", 1);
    }
    // Lo que el selector de suministros devuelve del suministro.
    void Cargar(int suministro)
    {
        // The description is joined as name, form and concentration, for example "PARACETAMOL,
        // TABLETA, 500 mg", and this same text must show up later in the grid and in the delete
        // question.
        Consulta fila(bd(),
                      "SELECT SelCod, SelNom || ', ' || SelFof || ', ' || SelCon, printf('%.2f', SelCos) "
                      "FROM TblSeleccion WHERE SelId = ?",
                      {suministro});
        // A fatal assertion inside a helper only leaves the helper: if the supply does not exist
        // the test fails but goes on without it loaded.
        ASSERT_TRUE(fila.Siguiente());
        ventana->CargarSuministro(suministro, fila.Texto(0), fila.Texto(1), fila.Texto(2));
        // Loading moves the focus and fills fields, so pending events are run before anything is
        // typed or checked.
        ProcesarEventos();
    }
    // El suministro, el lote de la lista (vacío: el que queda elegido) y la cantidad.
    void Escribir(int suministro, const QString& lote, const QString& cantidad)
    {
        Cargar(suministro);
        // With an empty lot the window's own choice stands, that is, the first of the list, the
        // one that expires soonest.
        if (!lote.isEmpty()) Elegir("CboLot", lote);
        // This two-argument overload belongs to the base class. The using declaration above keeps
        // it visible; without it the three-argument version declared here would hide it.
        Escribir("TxtCnt", cantidad);
    }
    void Agregar(int suministro, const QString& lote, const QString& cantidad)
    {
        Escribir(suministro, lote, cantidad);
        Clic("CmdAgregar");
    }
    QStringList Fila(int fila, int columnas = 11) const
    {
        // Row 0 is the header, so lines start at 1. After the cost and the amount come three
        // hidden values: the lot id, a 1 when the line uses up the lot, and the position of the
        // lot in the list.
        QStringList celdas;
        for (int c = 0; c < columnas; ++c) celdas << Lineas()->Texto(fila, c);
        return celdas;
    }
    static QStringList Items(const QComboBox* combo)
    {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
        return items;
    }
    QWidget* Foco() const { return QApplication::focusWidget(); }
    static int LoteActivo(int lote)
    {
        return bd().Valor("SELECT LotAct FROM TblLotes WHERE LotId = ?", {lote}).toInt();
    }
};

TEST_F(DistribucionEnVentana, AlAbrirQuedaBloqueadaYNuevoProponeElNumero)
{
    // An earlier distribution with number 4 must make the window propose 5, which tells "highest
    // plus one" from a plain 1.
    Distribucion({.id = 4, .lineas = {{1, 1, 1, "1.50"}}});
    Abrir();
    EXPECT_EQ(ventana->windowTitle(), "Distribución > Distribución");
    // Before Nuevo the window accepts no data: only the button that starts a document is usable,
    // and grey backgrounds show the lock.
    for (const char* nombre : {"CmdAceptar", "CmdSuministro", "CmdAgregar", "CmdPunto", "CmdRepresentante"})
        EXPECT_FALSE(Boton(nombre)->isEnabled()) << nombre;
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    EXPECT_FALSE(Control<QComboBox>("CboFin")->isEnabled());
    EXPECT_EQ(ColorFondo(Control("TxtPun")), kColorSombraBoton);
    EXPECT_EQ(Lineas()->ColorSeleccion(), kColorSombraBoton);

    Clic("CmdNuevo");
    EXPECT_EQ(Control("TxtNro")->text(), "5");
    EXPECT_EQ(Lineas()->Columnas(), 11);
    EXPECT_EQ(Lineas()->Filas(), 1);
    EXPECT_EQ(Lineas()->Texto(0, 3), " Nº de Lote");
    EXPECT_EQ(Lineas()->Texto(0, 10), " Lote Index");
    // These columns carry data for the window itself (supply id, lot id, exhausted mark, lot
    // position), so they exist with width 0 and the user does not see them.
    for (int columna : {0, 8, 9, 10}) EXPECT_EQ(Lineas()->AnchoColumna(columna), 0) << columna;
    EXPECT_EQ(Control<SelectorFecha>("DtpFch")->Fecha(), QDate(2026, 3, 10));
    EXPECT_EQ(ColorFondo(Control("TxtPun")), kColorBlanco);
    EXPECT_EQ(ColorFondo(Control("TxtCod")), kColorSombraBoton);
    EXPECT_FALSE(Boton("CmdNuevo")->isEnabled());
    // Nothing can be added until a supply is loaded, which is also why the code field is still
    // grey while the header is white.
    EXPECT_FALSE(Boton("CmdAgregar")->isEnabled());
    for (const char* nombre : {"CmdAceptar", "CmdSuministro", "CmdPunto", "CmdRepresentante"})
        EXPECT_TRUE(Boton(nombre)->isEnabled()) << nombre;
    EXPECT_EQ(Control<QComboBox>("CboFin")->count(), 3);
    EXPECT_EQ(Control<QComboBox>("CboFin")->currentIndex(), -1);
    EXPECT_EQ(Control<QComboBox>("CboPrg")->count(), 1);

    // El programa sólo con la segunda fuente; volver a otra fuente lo vacía.
    Elegir("CboFin", "SUMI");
    EXPECT_TRUE(Control<QComboBox>("CboPrg")->isEnabled());
    Elegir("CboPrg", "ITS");
    Elegir("CboFin", "VENTA");
    EXPECT_FALSE(Control<QComboBox>("CboPrg")->isEnabled());
    EXPECT_EQ(Control<QComboBox>("CboPrg")->currentIndex(), -1);
    EXPECT_EQ(ColorFondo(Control<QComboBox>("CboPrg")), kColorSombraBoton);

    // La fecha es siempre la de hoy.
    servicios.Limpiar();
    // Any other date is undone at once and explained with a message; the value read back must be
    // today again, not the 9th that was just set.
    Control<SelectorFecha>("DtpFch")->FijarFecha(QDate(2026, 3, 9));
    ProcesarEventos();
    EXPECT_EQ(Control<SelectorFecha>("DtpFch")->Fecha(), QDate(2026, 3, 10));
    EXPECT_EQ(servicios.UltimoTexto(), "Si desea cambiar esta fecha, primero debe cambiar la fecha de la computadora.");
}

TEST_F(DistribucionEnVentana, ElPuntoYElRepresentanteLleganDeSusListasYElIncompletoQuedaRosado)
{
    Abrir();
    Clic("CmdNuevo");
    ventana->CargarPunto(2, "P.S. ÑUÑOA (20102)");
    EXPECT_EQ(Control("TxtPun")->text(), "P.S. ÑUÑOA (20102)");
    EXPECT_EQ(QApplication::focusWidget(), Boton("CmdRepresentante"));

    // The 0 says the representative's record is incomplete. The field turns pink and stays
    // enabled, yet the focus still moves on to the supply, so the document is not held up.
    ventana->CargarRepresentante(2, "MARÍA QUISPE , 456 LPZ", 0);
    EXPECT_EQ(Control("TxtRep")->text(), "MARÍA QUISPE , 456 LPZ");
    EXPECT_EQ(ColorFondo(Control("TxtRep")), kColorRosado);
    EXPECT_TRUE(Control("TxtRep")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), Boton("CmdSuministro"));

    // Loading a complete representative over the incomplete one must undo both marks, the colour
    // and the enabled field, and not just replace the text.
    ventana->CargarRepresentante(1, "JUAN PÉREZ GÓMEZ, 123 LPZ", 1);
    EXPECT_EQ(ColorFondo(Control("TxtRep")), kColorBlanco);
    EXPECT_FALSE(Control("TxtRep")->isEnabled());
}

TEST_F(DistribucionEnVentana, LosControlesDeLaCabeceraNieganElGuardadoEnOrden)
{
    Abrir();
    Clic("CmdNuevo");
    struct Caso {
        const char* caso;
        std::function<void()> preparar;
        const char* mensaje;
        const char* foco;
    };
    // The cases build on each other: a preparation fixes only what the previous message complained
    // about and leaves the rest filled in. Reordering them would change which check speaks first.
    const Caso casos[] = {
        {.caso = "sin fuente", .preparar = [] {}, .mensaje = "Seleccionar la fuente de reposición.", .foco = "CboFin"},
        {.caso = "segunda fuente sin programa",
         .preparar = [this] { Elegir("CboFin", "SUMI"); },
         .mensaje = "Seleccionar el programa de salud.",
         .foco = "CboPrg"},
        {.caso = "sin punto",
         .preparar = [this] { Elegir("CboPrg", "ITS"); },
         .mensaje = "Seleccione un punto de información (PI) de la lista de puntos de información.",
         .foco = "CmdPunto"},
        {.caso = "sin representante",
         .preparar = [this] { ventana->CargarPunto(2, "P.S. ÑUÑOA (20102)"); },
         .mensaje = "Seleccione un representante de la lista de representantes.",
         .foco = "CmdRepresentante"},
        {.caso = "sin líneas",
         .preparar = [this] { ventana->CargarRepresentante(1, "JUAN", 1); },
         .mensaje = "No hay suministros registrados.",
         .foco = "CmdSuministro"},
    };
    for (const Caso& caso : casos) {
        caso.preparar();
        // No answers are queued because a refusal is a notice and not a question.
        Aceptar({});
        // The whole list is compared, so a second message after the first refusal would also fail:
        // saving stops at the first missing item.
        EXPECT_EQ(servicios.Textos(), QStringList{QString::fromUtf8(caso.mensaje)}) << caso.caso;
        EXPECT_EQ(QApplication::focusWidget(), ventana->findChild<QWidget*>(caso.foco)) << caso.caso;
    }
    EXPECT_EQ(Nuevas("TblSalidas"), 0);
}

TEST_F(DistribucionEnVentana, CancelarCierraSinPreguntarMientrasNoHayLineas)
{
    // Cancel works in two steps. The first click drops the document and locks the window, the
    // second closes it, and neither asks anything because there are no lines to lose.
    Abrir();
    Clic("CmdNuevo");
    servicios.Limpiar();
    Clic("CmdCancelar");
    // Fatal because the lines below use the window; if the first click had closed it they would
    // follow a null pointer.
    ASSERT_FALSE(ventana.isNull());
    EXPECT_TRUE(servicios.Textos().isEmpty());
    EXPECT_EQ(Lineas()->Columnas(), 0);
    EXPECT_FALSE(Boton("CmdAceptar")->isEnabled());
    Clic("CmdCancelar");
    // Pending events are run before the pointer is checked, so that a closure completed by the
    // event loop has taken place.
    ProcesarEventos();
    EXPECT_TRUE(ventana.isNull());
    EXPECT_EQ(VentanaActual, "Mdi");
}

TEST_F(DistribucionEnVentana, UnaDistribucionEscritaSeGuardaCierraElLoteVaciadoYF5LaMuestra)
{
    // Stage 7 is the one that saving moves on to 8, and that step also leaves one row in
    // TblRestriccion. Opened at 8, a save adds none.
    Abrir(7);
    Nuevo();
    Escribir("TxtObs", "entregado en mano");
    // 30 × 1.50 = 45.00 leaves 30 units in L-100, so its exhausted mark is 0. The next line takes
    // the 40 of L-200 for 40 × 2.25 = 90.00 and its mark is 1, which gives the total 45 + 90 =
    // 135.00.
    Agregar(1, "L-100", "30");
    Agregar(1, "L-200", "40");
    EXPECT_EQ(Fila(1), (QStringList{"1", "M-002", "PARACETAMOL, TABLETA, 500 mg", "L-100", "31/03/2027", "30", "1.50",
                                    "45.00", "1", "0", "0"}));
    EXPECT_EQ(Fila(2), (QStringList{"1", "M-002", "PARACETAMOL, TABLETA, 500 mg", "L-200", "30/06/2027", "40", "2.25",
                                    "90.00", "2", "1", "1"}));
    EXPECT_EQ(Control("TxtTot")->text(), "135.00");

    // F5 antes de guardar no abre nada.
    QTest::keyClick(Boton("CmdCancelar"), Qt::Key_F5);
    ProcesarEventos();
    EXPECT_EQ(mdi->findChild<FrmDisRep*>(), nullptr);

    // A single answer is enough: the warning about a single supply goes by lines in the grid, and
    // there are two here, even though both belong to supply 1.
    Aceptar({true});
    EXPECT_EQ(servicios.Textos(),
              (QStringList{"¿Desea guardar los registros de la distribución Nº 1 para: (P.S. ÑUÑOA (20102))?",
                           "Los registros de la distribución Nº 1 se guardaron correctamente."}));
    Consulta cabecera(bd(),
                      "SELECT a.PunId, a.RepId, b.ObsTxt FROM TblSalidas AS a "
                      "JOIN TblObservaciones AS b ON b.ObsId = a.ObsId WHERE a.SalId = 1");
    ASSERT_TRUE(cabecera.Siguiente());
    EXPECT_EQ(cabecera.Entero(0), 2);
    EXPECT_EQ(cabecera.Entero(1), 1);
    // The text was typed in lower case and must be stored in capitals.
    EXPECT_EQ(cabecera.Texto(2), "ENTREGADO EN MANO");
    // 100 − 30 = 70 valorado a 1.50 y 70 − 40 = 30 valorado a 2.25.
    Consulta filas(bd(),
                   "SELECT MvsId, MovSal, MovSdo, MovCos, MovVal, LotId, FinId, PrgId FROM TblMovimiento "
                   "WHERE SalId = 1 ORDER BY MovId");
    // The third field is the balance of the whole supply and not of the lot: the second row says
    // 30 although L-200 is down to 0. The last two fields repeat on both rows the source and
    // programme chosen in the header.
    const QStringList esperadas = {"30|30|70|1.50|105|1|2|4", "30|40|30|2.25|67.5|2|2|4"};
    for (const QString& esperada : esperadas) {
        ASSERT_TRUE(filas.Siguiente());
        QStringList campos;
        for (int c = 0; c < 8; ++c) campos << filas.Texto(c);
        EXPECT_EQ(campos.join('|'), esperada);
    }
    EXPECT_FALSE(filas.Siguiente());
    EXPECT_EQ(LoteActivo(1), 1);
    // Lot 2 is closed because its last unit left; lot 1 still has 30 and stays active.
    EXPECT_EQ(LoteActivo(2), 0);
    EXPECT_EQ(Nuevas("TblRestriccion"), 1);
    EXPECT_EQ(EtapaActual, 8);

    // Guardada: celeste, sólo "&Nuevo" y "&Cancelar".
    EXPECT_EQ(Lineas()->ColorSeleccion(), kColorCeleste);
    EXPECT_EQ(ColorFondo(Control("TxtPun")), kColorCeleste);
    EXPECT_EQ(ColorFondo(Control<QComboBox>("CboFin")), kColorCeleste);
    // Las filas pierden el color de su vencimiento.
    EXPECT_EQ(Lineas()->ColorFondoCelda(1, 1), 0u);
    for (const char* nombre : {"CmdAceptar", "CmdSuministro", "CmdPunto", "CmdRepresentante"})
        EXPECT_FALSE(Boton(nombre)->isEnabled()) << nombre;
    EXPECT_EQ(Foco(), Boton("CmdNuevo"));

    // The same key that did nothing before saving now opens the report on the document just
    // stored, with its number and both lines.
    QTest::keyClick(Boton("CmdNuevo"), Qt::Key_F5);
    ProcesarEventos();
    auto* vista = mdi->findChild<FrmDisRep*>();
    ASSERT_NE(vista, nullptr);
    EXPECT_EQ(VentanaActual, "DisRepDis");
    EXPECT_EQ(vista->findChild<QLineEdit*>("TxtNro")->text(), "1");
    EXPECT_EQ(vista->findChild<QLineEdit*>("TxtObs")->text(), "ENTREGADO EN MANO");
    EXPECT_EQ(Filas(vista->findChild<Grilla*>("VfxRep")).size(), 2);
}

// Un lote de 0.045 se distribuye a 0.045: la línea, el libro, el reporte, el Kardex, la
// gestión de costos y el periodo de movimientos dan un solo valor (no 0.05 × 300 = 15.00
// junto a 13.50).
TEST_F(DistribucionEnVentana, UnCostoDeTresDecimalesDaUnSoloValorEnElLibroYEnLosReportes)
{
    {
        // The inner block ends the transaction before Entrada writes its own rows.
        Transaccion transaccion(bd());
        InsertarFila(bd(), "TblLotes",
                     {{"LotId", 9},
                      {"LotNro", "L-045"},
                      {"LotVto", QDate(2027, 12, 31)},
                      {"LotCos", "0.045"},
                      {"LotAct", 1},
                      {"LotGen", 1},
                      {"LotNac", 0}});
        transaccion.Confirmar();
    }
    // Supply 1 goes up to 60 + 40 + 1000 = 1100, the starting point for the balance checked after
    // saving.
    Entrada({.id = 2, .numero = "F-2", .lineas = {{1, 9, 1000}}});
    Abrir();
    Nuevo();
    Escribir(1, "L-045", "300");
    // The unit cost must show its third decimal. The amount has two: 300 × 0.045 = 13.50.
    EXPECT_EQ(Control("TxtUni")->text(), "0.045");
    EXPECT_EQ(Control("TxtTtl")->text(), "13.50");
    Clic("CmdAgregar");
    EXPECT_EQ(Fila(1).mid(5, 3), (QStringList{"300", "0.045", "13.50"}));
    EXPECT_EQ(Control("TxtTot")->text(), "13.50");
    // Two answers, because a document with one line first asks whether to save with a single
    // supply and only then whether to save.
    Aceptar({true, true});
    // 60 + 40 + 1000 − 300 = 800 valorado a 0.045.
    EXPECT_EQ(bd().Valor("SELECT MovCos || '|' || MovVal FROM TblMovimiento WHERE SalId = 1").toString(), "0.045|36");

    // The numbers in braces choose columns, and Correr returns them joined with a bar, one text
    // for each row of the result.
    EXPECT_EQ(Correr(SentenciaLineasDistribucion(1, {}), {6, 7, 8}), QStringList{"300|0.045|13.50"});
    // The Kardex also lists the entries, so the row is searched for instead of comparing the whole
    // result. Its last value is the balance, 800 × 0.045 = 36.00, and not the 13.50 of the line.
    EXPECT_TRUE(Correr(SentenciaKardex(1, 3, 3), {3, 9, 10}).contains("300|0.045|36.00"));
    // The range covers both the entries and the distribution, which carries the date of the fixed
    // clock, 10 March.
    const BusquedaAlmacen marzo{.barra = {}, .inicio = QDate(2026, 3, 1), .fin = QDate(2026, 3, 31)};
    const auto reporte = [&marzo](const char* clave) {
        return DescribirReporte({.clave = QString::fromLatin1(clave), .fuente = 4, .opcion = {}, .gestion = 2026})
            ->Sentencia(marzo);
    };
    EXPECT_EQ(Correr(reporte("AlmRepPmoDis"), {8, 9, 10}), QStringList{"300|0.045|13.50"});
    EXPECT_EQ(Correr(reporte("AlmRepGcoDis"), {5, 8}), QStringList{"13.50|13.50"});
}

// Un tema del escritorio o un diálogo vuelve a poner todo el locale del usuario después del
// arranque: con la coma decimal de es_BO el costo de cada lote vale lo mismo en la línea, en
// el total y en el libro.
class DistribucionEnVentanaEnLocale : public DistribucionEnVentana,
                                      public ::testing::WithParamInterface<const char*> {};

TEST_P(DistribucionEnVentanaEnLocale, LosCostosDeLosLotesValenLoMismoEnCualquierLocale)
{
    // The costs have two, three, five and one decimals, and the last one passes a thousand, where
    // a mix-up between decimal and grouping signs would show.
    const char* const costos[] = {"0.75", "0.045", "2.34567", "1234.5"};
    {
        Transaccion transaccion(bd());
        // Ids run from 9 to 12, the ones the entry below uses. The lot number is built from the
        // cost, for example "L-0.045", so the loop that adds lines can find the lot by its cost.
        for (int i = 0; i < 4; ++i)
            InsertarFila(bd(), "TblLotes",
                         {{"LotId", 9 + i},
                          {"LotNro", QString("L-") + costos[i]},
                          {"LotVto", QDate(2027, 12, 31)},
                          {"LotCos", costos[i]},
                          {"LotAct", 1},
                          {"LotGen", 1},
                          {"LotNac", 0}});
        transaccion.Confirmar();
    }
    Entrada({.id = 2, .numero = "F-2", .lineas = {{1, 9, 100}, {1, 10, 100}, {1, 11, 100}, {1, 12, 100}}});
    // The locale changes after seeding and before the window opens, and the object lives to the
    // end of the test, so reading, adding up and saving all run under it.
    const LocaleCambiado cambiado(GetParam());
    Abrir();
    Nuevo();
    for (const char* costo : costos) Agregar(1, QString("L-") + costo, "10");
    QStringList lineas;
    for (int fila = 1; fila <= 4; ++fila) lineas << Fila(fila).mid(5, 3).join('|');
    // The amounts are rounded to cents: 10 × 2.34567 = 23.4567 shows as 23.46. Point for decimals
    // and comma for thousands are expected in any locale.
    EXPECT_EQ(lineas, (QStringList{"10|0.75|7.50", "10|0.045|0.45", "10|2.34567|23.46", "10|1,234.50|12,345.00"}));
    // 7.50 + 0.45 + 23.46 + 12,345.00 = 12,376.41, so a thousands comma in a line must not cut its
    // amount short in the total.
    EXPECT_EQ(Control("TxtTot")->text(), "12,376.41");
    Aceptar({true});
    // 60 + 40 + 400 del suministro, menos 10 por línea, valorado al costo de su lote.
    Consulta filas(bd(), "SELECT MovSdo, MovCos, MovVal FROM TblMovimiento WHERE SalId = 1 ORDER BY MovId");
    QStringList guardadas;
    while (filas.Siguiente()) guardadas << QStringList{filas.Texto(0), filas.Texto(1), filas.Texto(2)}.join('|');
    // The value is stored unrounded and without grouping: 470 × 2.34567 = 1102.4649 keeps its four
    // decimals, and 460 × 1234.50 is 567870.
    EXPECT_EQ(guardadas,
              (QStringList{"490|0.75|367.5", "480|0.045|21.6", "470|2.34567|1102.4649", "460|1234.50|567870"}));
}

// The test above runs once for each locale in the list.
INSTANTIATE_TEST_SUITE_P(Locales, DistribucionEnVentanaEnLocale, ::testing::ValuesIn(kLocalesPrueba));

TEST_F(DistribucionEnVentana, LosLotesVanPorVencimientoYCostoYElPrimeroQuedaElegido)
{
    Abrir();
    Nuevo();
    Cargar(2);
    // Igual vencimiento: primero el más caro.
    EXPECT_EQ(Items(Control<QComboBox>("CboLot")), (QStringList{"L-301", "L-300"}));
    // The expiry list runs parallel to the lot list, one entry per lot, which is why the same date
    // appears twice.
    EXPECT_EQ(Items(Control<QComboBox>("CboVto")), (QStringList{"31/10/2027", "31/10/2027"}));
    EXPECT_EQ(Control<QComboBox>("CboLot")->currentIndex(), 0);
    EXPECT_EQ(Control("TxtVto")->text(), "31/10/2027");
    // This is the balance of the chosen lot, 5, while TxtSal below gives that of the supply over
    // both lots, 10 + 5 = 15.
    EXPECT_EQ(Control("TxtCan")->text(), "5");
    EXPECT_EQ(Control("TxtUni")->text(), "0.75");
    EXPECT_EQ(Control("TxtSal")->text(), "15");
    EXPECT_EQ(Control("TxtCos")->text(), "1.00");
    EXPECT_TRUE(Control<QComboBox>("CboLot")->isEnabled());
    EXPECT_TRUE(Boton("CmdAgregar")->isEnabled());
    EXPECT_EQ(Foco(), Control("TxtCnt"));
    // 4 × 0.75 = 3.00: the amount follows the quantity as it is typed, before the line is added.
    Escribir("TxtCnt", "4");
    EXPECT_EQ(Control("TxtTtl")->text(), "3.00");

    // El vencido va primero en la lista y queda elegido; el lote inactivo no aparece.
    Cargar(3);
    EXPECT_EQ(Items(Control<QComboBox>("CboLot")), (QStringList{"AYER", "HOY"}));
    // The 4 typed for the previous supply must not pass to the new one.
    EXPECT_EQ(Control("TxtCnt")->text(), "");
    servicios.Limpiar();
    Cargar(4);
    // Lot 8 holds 3 units but is inactive, so for the window supply 4 has no balance; it clears
    // the fields and sends the user back to choose another supply.
    EXPECT_EQ(servicios.Textos(), QStringList{"Este suministro no tiene saldo en Kárdex Valorado."});
    EXPECT_EQ(Control("TxtCod")->text(), "");
    EXPECT_FALSE(Boton("CmdAgregar")->isEnabled());
    EXPECT_EQ(Foco(), Boton("CmdSuministro"));
}

TEST_F(DistribucionEnVentana, ElLoteVencidoSeRechazaConLaAlertaEncendidaOApagadaYElQueVenceHoyPasa)
{
    // The alert only governs the colours. With it off the expired lot is no longer red, yet it
    // must be refused with the same message.
    const struct {
        int alerta;
        quint32 vencido, hoy;  // el color de su vencimiento; el de hoy pinta también la fila
    } casos[] = {{.alerta = 1, .vencido = kColorRojo, .hoy = kColorNaranja},
                 {.alerta = 0, .vencido = kColorBlanco, .hoy = kColorBlanco}};
    Abrir();
    for (const auto& caso : casos) {
        AlertaVencimiento = caso.alerta;
        Nuevo();
        // No lot is named, so AYER stays chosen as the first to expire, and that is the one the
        // refusal is about.
        Escribir(3, "", "2");
        EXPECT_EQ(ColorFondo(Control("TxtVto")), caso.vencido) << caso.alerta;
        servicios.Limpiar();
        Clic("CmdAgregar");
        EXPECT_EQ(servicios.Textos(), QStringList{"No se puede distribuir suministros vencidos."}) << caso.alerta;
        EXPECT_EQ(Foco(), Control<QComboBox>("CboLot")) << caso.alerta;
        EXPECT_EQ(Lineas()->Filas(), 1) << caso.alerta;

        // Only the lot is changed: the quantity 2 typed before the refusal is still there, and the
        // line goes in without retyping it. A lot is still valid on its expiry day.
        Elegir("CboLot", "HOY");
        Clic("CmdAgregar");
        ASSERT_EQ(Lineas()->Filas(), 2) << caso.alerta;
        EXPECT_EQ(Lineas()->Texto(1, 3), "HOY");
        for (int columna : {1, 5, 7}) EXPECT_EQ(Lineas()->ColorFondoCelda(1, columna), caso.hoy) << caso.alerta;
        // There is now a line, so cancelling asks. The Yes returns the window to its locked state,
        // which lets the next pass press Nuevo again.
        servicios.Responder({true});
        Clic("CmdCancelar");
    }
}

TEST_F(DistribucionEnVentana, ElRiesgoDelLoteUsaElConsumoDeSuPropioSuministro)
{
    // Un consumo alto que dejó otro coloreo: con él, los 60 del lote se consumirían a tiempo.
    ValoresAyudaColor[5] = "1000";
    // The colour under test depends on this alert, which the fixture leaves off.
    AlertaVencimiento = 1;
    Abrir();
    Nuevo();
    Cargar(1);
    // Sin consumo propio todo el saldo del lote vencerá antes de usarse.
    EXPECT_EQ(ColorFondo(Control("TxtCan")), kColorRojo);
    EXPECT_EQ(ValoresAyudaColor[7], "100.00");
}

TEST_F(DistribucionEnVentana, LosControlesDeUnaLineaRechazanEnOrdenYSusSaldosDescuentanLaGrilla)
{
    Abrir();
    Nuevo();
    // The two lines set up the balances for the cases: supply 1 keeps 100 − 50 = 50, with 10 in
    // L-100 and 40 in L-200, and L-301 is left at 0.
    Agregar(1, "L-100", "50");
    Agregar(2, "L-301", "5");
    // Lo que ya está en la grilla no se vuelve a ofrecer.
    Cargar(1);
    EXPECT_EQ(Control("TxtSal")->text(), "50");
    EXPECT_EQ(Control("TxtCan")->text(), "10");
    Elegir("CboLot", "L-200");
    EXPECT_EQ(Control("TxtCan")->text(), "40");

    // The quantities show which check comes first. 51 exceeds both the supply (50) and the lot
    // (40), and the supply speaks; 41 fits the supply and only fails on the lot. In the repeated
    // lot, 5 would fit in the 10 left, so the refusal can only come from the repetition.
    const struct {
        const char* caso;
        int suministro;
        const char *lote, *cantidad, *mensaje, *foco;
    } casos[] = {
        {.caso = "vacía",
         .suministro = 1,
         .lote = "L-200",
         .cantidad = "",
         .mensaje = "Registrar la cantidad.",
         .foco = "TxtCnt"},
        {.caso = "cero",
         .suministro = 1,
         .lote = "L-200",
         .cantidad = "0",
         .mensaje = "Registrar la cantidad.",
         .foco = "TxtCnt"},
        {.caso = "más que el suministro",
         .suministro = 1,
         .lote = "L-200",
         .cantidad = "51",
         .mensaje = "No hay saldo suficiente para esta cantidad.",
         .foco = "TxtCnt"},
        {.caso = "más que el lote",
         .suministro = 1,
         .lote = "L-200",
         .cantidad = "41",
         .mensaje = "El lote (L-200) no tiene saldo suficiente para distribuir esta cantidad.",
         .foco = "TxtCnt"},
        // El lote ya vaciado por la grilla manda a elegir otro.
        {.caso = "lote en cero",
         .suministro = 2,
         .lote = "L-301",
         .cantidad = "1",
         .mensaje = "El lote (L-301) no tiene saldo suficiente para distribuir esta cantidad.",
         .foco = "CboLot"},
        {.caso = "lote repetido",
         .suministro = 1,
         .lote = "L-100",
         .cantidad = "5",
         .mensaje = "El Nº de lote (L-100) ya fue registrado.",
         .foco = "CboLot"},
    };
    for (const auto& caso : casos) {
        Escribir(caso.suministro, caso.lote, caso.cantidad);
        // Cleared after typing, so the list holds only what the click on add says.
        servicios.Limpiar();
        Clic("CmdAgregar");
        EXPECT_EQ(servicios.Textos(), QStringList{QString::fromUtf8(caso.mensaje)}) << caso.caso;
        // The focus goes where the user can solve it: the quantity when a smaller one would do,
        // the lot list when no quantity would fit or the lot is already in the grid.
        EXPECT_EQ(Foco(), ventana->findChild<QWidget*>(caso.foco)) << caso.caso;
        EXPECT_EQ(ColorFondo(Foco()), kColorAmarillo) << caso.caso;
        EXPECT_EQ(Control("TxtCnt")->text(), caso.cantidad) << caso.caso;
        // Header plus the two starting lines: no refused case may leave a row behind.
        EXPECT_EQ(Lineas()->Filas(), 3) << caso.caso;
    }
}

TEST_F(DistribucionEnVentana, ElNivelMaximoDeDistribucionPreguntaSoloPorEncima)
{
    // The maximum is written before the window opens and the supply is loaded, so the window reads
    // it already set.
    EscribirBase(bd(), "UPDATE TblSeleccion SET SelDis = 20 WHERE SelId = 1");
    Abrir();
    Nuevo();
    servicios.Limpiar();
    // Exactly 20 is still within the limit and goes in without a question.
    Agregar(1, "L-100", "20");
    EXPECT_TRUE(servicios.Textos().isEmpty());
    EXPECT_EQ(Lineas()->Filas(), 2);

    const QString pregunta =
        "¡La cantidad distribuida a superado el nivel máximo de distribución!\n"
        "¿Esta seguro que desea distribuir esta cantidad (21)?";
    // 21 is one over the limit but fits the 40 of the lot, so the question about the maximum is
    // the only obstacle.
    Escribir(1, "L-200", "21");
    servicios.Responder({false});
    Clic("CmdAgregar");
    EXPECT_EQ(servicios.Textos(), QStringList{pregunta});
    EXPECT_EQ(Lineas()->Filas(), 2);
    EXPECT_EQ(Foco(), Control("TxtCnt"));

    servicios.Limpiar();
    servicios.Responder({true});
    // After the No the line is still in the fields, and a second click asks again instead of
    // remembering the answer; only the Yes adds it.
    Clic("CmdAgregar");
    EXPECT_EQ(servicios.Textos(), QStringList{pregunta});
    EXPECT_EQ(Lineas()->Filas(), 3);

    // Sin nivel máximo ninguna cantidad pregunta.
    servicios.Limpiar();
    Agregar(2, "L-300", "10");
    EXPECT_TRUE(servicios.Textos().isEmpty());
    EXPECT_EQ(Lineas()->Filas(), 4);
}

TEST_F(DistribucionEnVentana, UnaLineaTomadaDeVueltaCuentaLoSuyoComoDisponibleYSeReescribe)
{
    Abrir();
    Nuevo();
    Agregar(1, "L-100", "50");
    Agregar(2, "L-300", "4");
    Lineas()->setFocus();
    Lineas()->FijarFila(1);
    ProcesarEventos();
    // Enter on a row brings the line back to the fields for editing, and the yellow selection
    // marks it as the one being changed.
    QTest::keyClick(Lineas(), Qt::Key_Return);
    ProcesarEventos();
    EXPECT_EQ(Lineas()->ColorSeleccion(), kColorAmarillo);
    EXPECT_EQ(Control("TxtCnt")->text(), "50");
    // The line's own 50 units count as free while it is edited, so the supply shows 50 + 50 = 100
    // and the lot 10 + 50 = 60. Otherwise the line could not be raised, nor even kept as it was.
    EXPECT_EQ(Control("TxtSal")->text(), "100");
    EXPECT_EQ(Control("TxtCan")->text(), "60");
    // The supply is locked during the edit, since the row is rewritten for the same one.
    EXPECT_FALSE(Boton("CmdSuministro")->isEnabled());

    // Todo el lote: la fila queda marcada como la que lo agota.
    Escribir("TxtCnt", "60");
    Clic("CmdAgregar");
    // Still two lines plus the header: the row was rewritten in place and not added again, and the
    // repeated lot check did not trip over the line itself.
    ASSERT_EQ(Lineas()->Filas(), 3);
    EXPECT_EQ(Fila(1), (QStringList{"1", "M-002", "PARACETAMOL, TABLETA, 500 mg", "L-100", "31/03/2027", "60", "1.50",
                                    "90.00", "1", "1", "0"}));
    // 60 × 1.50 = 90.00 plus 4 × 0.25 = 1.00.
    EXPECT_EQ(Control("TxtTot")->text(), "91.00");
    EXPECT_EQ(Foco(), Lineas());

    // Supr con Sí quita la fila y el total baja.
    Lineas()->FijarFila(2);
    // The answer is queued before the key press, because the question is shown while the key is
    // being handled.
    servicios.Responder({true});
    QTest::keyClick(Lineas(), Qt::Key_Delete);
    ProcesarEventos();
    EXPECT_EQ(servicios.UltimoTexto(), "¿Desea eliminar (AMOXICILINA, CAPSULA, 500 mg) de la grilla?");
    EXPECT_EQ(Lineas()->Filas(), 2);
    EXPECT_EQ(Control("TxtTot")->text(), "90.00");
}

TEST_F(DistribucionEnVentana, LosControlesDelGuardadoConLineasNieganSinEscribir)
{
    Abrir();
    Nuevo("SUS", "");
    Agregar(1, "", "5");
    // The supply is loaded and has a quantity but is not added, and saving now would lose it
    // without notice; hence the refusal that points at the add button.
    Escribir(2, "", "1");
    Aceptar({});
    EXPECT_TRUE(servicios.UltimoTexto().startsWith("¡Hay un suministro en proceso de registro de datos!"));
    EXPECT_EQ(Foco(), Boton("CmdAgregar"));
    // Escape drops the half-typed line; with it pending, the following checks would not be
    // reached.
    QTest::keyClick(Control("TxtCnt"), Qt::Key_Escape);

    // Four letters, below the minimum of 6. An empty observation is valid, so it is cleared
    // afterwards.
    Escribir("TxtObs", "poco");
    Aceptar({});
    EXPECT_EQ(servicios.Textos(), QStringList{"Si registra una observación esta debe tener entre 6 y 250 letras, caso "
                                              "contrario dejar en blanco."});
    EXPECT_EQ(Foco(), Control("TxtObs"));
    Escribir("TxtObs", "");

    // Con una sola línea pregunta primero; No vuelve al botón del suministro.
    Aceptar({false});
    EXPECT_EQ(servicios.Textos(),
              QStringList{"¿Esta seguro que desea guardar la distribución con un solo suministro?"});
    EXPECT_EQ(Foco(), Boton("CmdSuministro"));

    // Otra copia del programa sacó del mismo lote después de agregarse la línea.
    Distribucion({.id = 9, .fecha = {2026, 3, 10}, .lineas = {{1, 1, 58, "1.50"}}});
    Aceptar({});
    EXPECT_TRUE(servicios.UltimoTexto().startsWith("¡Alguno de los lotes ya no tiene saldo suficiente!"));
    // Y otra guardó con el mismo número.
    EscribirBase(bd(), "DELETE FROM TblMovimiento WHERE SalId = 9");
    Distribucion({.id = 1, .fecha = {2026, 3, 10}, .lineas = {{2, 4, 1, "0.25"}}});
    Aceptar({});
    EXPECT_TRUE(servicios.UltimoTexto().startsWith("¡El registro Nº 1 ya fue guardado!"));

    // Document 1 now exists, written by the other copy with supply 2. The search is therefore for
    // supply 1, the one this window would have written.
    EXPECT_EQ(bd().Valor("SELECT count(*) FROM TblMovimiento WHERE SalId = 1 AND SelId = 1").toInt(), 0);
    // After the refusals the user keeps the line and can try again.
    EXPECT_TRUE(Boton("CmdAceptar")->isEnabled());
    EXPECT_EQ(Lineas()->Filas(), 2);
}

TEST_F(DistribucionEnVentana, SinProgramaLasFilasLlevanProgramaCeroYFueraDeSieteNoHayEtapa)
{
    Abrir(8);
    Nuevo("VENTA", "");
    Agregar(2, "L-300", "10");
    // One line, so two answers: the single supply and the save itself.
    Aceptar({true, true});
    EXPECT_EQ(bd().Valor("SELECT FinId || '|' || PrgId FROM TblMovimiento WHERE SalId = 1").toString(), "3|0");
    // Without an observation the header keeps 0 and no row is created in TblObservaciones.
    EXPECT_EQ(bd().Valor("SELECT ObsId FROM TblSalidas WHERE SalId = 1").toInt(), 0);
    EXPECT_EQ(Nuevas("TblObservaciones"), 0);
    EXPECT_EQ(Nuevas("TblRestriccion"), 0);
    EXPECT_EQ(EtapaActual, 8);
    // The 10 units were all that L-300 had, so the lot is closed; the 5 of L-301 play no part in
    // it.
    EXPECT_EQ(LoteActivo(4), 0);

    // "&Nuevo" desde la guardada propone el número siguiente.
    Clic("CmdNuevo");
    EXPECT_EQ(Control("TxtNro")->text(), "2");
    EXPECT_EQ(Lineas()->Filas(), 1);
}

TEST_F(DistribucionEnVentana, UnFalloDeLaBaseAlGuardarAvisaACErrorYNoDejaNada)
{
    Abrir(7);
    Nuevo();
    // These 40 units empty L-200, which makes saving update TblLotes to close it. A quantity that
    // left stock would not need that update, and the failure set up below would not be certain to
    // fire.
    Agregar(1, "L-200", "40");
    Agregar(2, "L-300", "3");
    // In SQLite, ABORT undoes only the statement that fails and leaves the earlier ones of the
    // transaction in place. The tables can only end up without new rows if the save rolls back the
    // whole transaction.
    bd().Ejecutar("CREATE TEMP TRIGGER Falla BEFORE UPDATE ON TblLotes BEGIN SELECT RAISE(ABORT, 'falla'); END");
    Aceptar({true});
    EXPECT_EQ(servicios.UltimoTexto(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    for (const char* tabla : {"TblSalidas", "TblMovimiento", "TblObservaciones", "TblRestriccion"})
        EXPECT_EQ(Nuevas(tabla), 0) << tabla;
    EXPECT_EQ(LoteActivo(2), 1);
    // The stage is a variable in memory that no rollback restores, so it may only change once the
    // save has succeeded.
    EXPECT_EQ(EtapaActual, 7);
    EXPECT_TRUE(ventana->isEnabled());
    EXPECT_TRUE(Boton("CmdAceptar")->isEnabled());

    bd().Ejecutar("DROP TRIGGER temp.Falla");
    // The same document is saved without typing anything again: the failure must leave lines,
    // header and number usable. Exactly one header row shows that the first attempt left nothing
    // behind.
    Aceptar({true});
    EXPECT_EQ(Nuevas("TblSalidas"), 1);
    EXPECT_EQ(LoteActivo(2), 0);
    EXPECT_EQ(EtapaActual, 8);
}

TEST_F(DistribucionEnVentana, CancelarConLineasPreguntaYSoloConSiVuelveABloquear)
{
    Abrir();
    Nuevo();
    Agregar(1, "", "5");
    // The No comes first to check that the line survives the question; the Yes then works on that
    // same document.
    servicios.Responder({false});
    Clic("CmdCancelar");
    EXPECT_EQ(servicios.UltimoTexto(), "¿Desea cancelar los datos registrados?");
    EXPECT_EQ(Lineas()->Filas(), 2);
    servicios.Responder({true});
    Clic("CmdCancelar");
    // Zero rows means that the heading goes too, unlike the state just after Nuevo, where one row
    // remains.
    EXPECT_EQ(Lineas()->Filas(), 0);
    EXPECT_EQ(Lineas()->ColorSeleccion(), kColorSombraBoton);
    EXPECT_EQ(Control("TxtPun")->text(), "");
    // The window is back as it was on opening, ready for another document and with nothing to
    // save.
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    EXPECT_FALSE(Boton("CmdAceptar")->isEnabled());
}

}  // namespace
