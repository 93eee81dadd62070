/*
 * Checks the suministros selector as its calling windows use it: what each window code lists,
 * which receiver method it calls and with what arguments, how searches match, and when a supply
 * may be taken off the list. The fixture writes four known supplies and their movements straight
 * into the tables. VentanaActual and ParametroSeleccion tell the dialog who is calling, so they
 * must be set before it is created. Two parameterised suites repeat delivery and removal over the
 * codes. The modal paths go through Elegir, which blocks, so their steps are queued on timers
 * before the call.
 */
#include "database/Filas.h"
#include "selection/widgets/FrmOtrLisSel.h"
#include "selection/widgets/FrmOtrSelSum.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/ReceptorSuministro.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "support/PruebaSelector.h"
#include "support/UsuarioSimulado.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <ostream>
#include <stdexcept>

namespace {

// These texts are compared whole with the recorded messages, so a change of wording in the
// selector has to be repeated here.
const QString kElegirSuministro = "Seleccionar el registro de la lista.";
const QString kVacia = "No hay suministros seleccionados.";
const QString kSinResultado = "No hay suministros con esa búsqueda.";
const QString kPregunta = "¿Desea quitar este suministro de la lista de selección?";
const QString kConSaldo = "No puede quitar este suministro por tener saldo en Kárdex Valorado.";
const QString kQuitado = "El suministro se quitó correctamente.";

// Un receptor que anota cada llamada con sus argumentos.
class ReceptorSuministroAnotador : public ReceptorSuministro {
public:
    // Five overloads share this name, and a recorded call is told apart by its number of fields:
    // one, three, four, five or six.
    void CargarSuministro(qint64 id, const QString& c, const QString& d, const QString& costo) override
    {
        Anotar("CargarSuministro", {QString::number(id), c, d, costo});
    }
    void CargarSuministro(qint64 id, const QString& c, const QString& d) override
    {
        Anotar("CargarSuministro", {QString::number(id), c, d});
    }
    void CargarSuministro(qint64 id, const QString& c, const QString& n, const QString& f, const QString& k) override
    {
        Anotar("CargarSuministro", {QString::number(id), c, n, f, k});
    }
    void CargarSuministro(qint64 id, const QString& c, const QString& n, const QString& f, const QString& k,
                          const QString& costo) override
    {
        Anotar("CargarSuministro", {QString::number(id), c, n, f, k, costo});
    }
    void CargarSuministro(qint64 id) override { Anotar("CargarSuministro", {QString::number(id)}); }
    void CargarSuministroOriginal(qint64 id, const QString& c, const QString& d, const QString& costo) override
    {
        Anotar("CargarSuministroOriginal", {QString::number(id), c, d, costo});
    }
    void CargarSuministroNuevo(qint64 id, const QString& c, const QString& d) override
    {
        Anotar("CargarSuministroNuevo", {QString::number(id), c, d});
    }

    QStringList llamadas;
    bool selectorVisible = false;

private:
    // Produces the method name and its arguments in one string, such as "CargarSuministro(7)" or
    // "CargarSuministro(40000 | B-2 | BETA, FRASCO, 5 ML)", the form used in kEntregas.
    void Anotar(const QString& metodo, const QStringList& argumentos)
    {
        llamadas << metodo + "(" + argumentos.join(" | ") + ")";
        // Looked at while the call is in progress; once it returns the selector is hidden in
        // either case and the order could no longer be told.
        for (auto* selector : VentanasDeClase<FrmOtrLisSel>()) selectorVisible |= selector->isVisible();
    }
};

// Corre "accion" en cuanto se vea una ventana de esa clase (un diálogo modal que otro abre).
template <typename T>
void CuandoSeMuestre(std::function<void()> accion)
{
    auto* espera = new QTimer;
    // Captured by value because this function returns before the timer first fires.
    QObject::connect(espera, &QTimer::timeout, [espera, accion] {
        for (T* ventana : VentanasDeClase<T>()) {
            if (!ventana->isVisible()) continue;
            // The timer stops before the action runs, since the action may process events and a
            // live timer would start it a second time. deleteLater is needed because deleting the
            // timer here would destroy the lambda that is executing.
            espera->stop();
            espera->deleteLater();
            accion();
            return;
        }
    });
    // Polls every 5 ms. If the window never shows, the action never runs and nothing fails by
    // itself, so the caller needs a flag of its own.
    espera->start(5);
}

class SelectorSuministros : public PruebaSelector {
public:
    SelectorSuministros()
    {
        CrearBasePrincipal();
        AbrirBaseDatos();
        UsuarioActual = 0;
        BusquedaUsuario = 0;
        // ALFA con kárdex en 0, BETA sin kárdex y costo "0" (clave mayor que 32767), GAMA
        // no esencial con kárdex en 3 y costo "0", DELTA quitada con kárdex.
        Suministro(5, 1, "A-1", "ALFA", "TABLETA", "10 MG", "12.5", 1);
        Suministro(40000, 2, "B-2", "BETA", "FRASCO", "5 ML", "0", 1);
        Suministro(7, 4, "OM1", "GAMA", "AMPOLLA", "1 G", "0", 1);
        Suministro(8, 1, "D-4", "DELTA", "JARABE", "2 ML", "3", 0);
        // Supply 5 goes from 10 to 0. The last movement decides, so ALFA counts as having no
        // balance despite the earlier 10.
        Movimiento(1, 5, 10);
        Movimiento(2, 5, 0);
        Movimiento(3, 7, 3);
        Movimiento(4, 8, 1);
    }
    ~SelectorSuministros() override { DescargarVentanas<FrmOtrLisSel>(); }

    static BaseDatos& Base()
    {
        AbrirBaseDatos();
        return ConexionActual();
    }
    // The type carries the class and also whether the supply is essential: in the searches below,
    // types 1, 2 and 3 come out as essential and 4 does not. It is also the first sorting key of
    // the list.
    static void Suministro(qint64 id, int tipo, const QString& codigo, const QString& nombre, const QString& forma,
                           const QString& concentracion, const QString& costo, int activo)
    {
        EscribirBase(Base(),
                     "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelPor, "
                     "SelSal, SelDis, SelCla, SelAct) VALUES (?, ?, ?, ?, ?, ?, ?, 10, 0, 0, 0, ?)",
                     {id, tipo, codigo, nombre, forma, concentracion, costo, activo});
    }
    static void Movimiento(int movId, qint64 selId, int saldo)
    {
        Transaccion transaccion(Base());
        InsertarFila(Base(), "TblMovimiento", {{"MovId", movId}, {"SelId", selId}, {"MovSdo", saldo}});
        transaccion.Confirmar();
    }
    // Reads the stored flag, so a removal is checked in the table and not just by what the grid
    // shows.
    static int Activo(qint64 selId)
    {
        return Base().Valor("SELECT SelAct FROM TblSeleccion WHERE SelId = ?", {selId}).toInt();
    }

    // El selector abierto como lo abre la ventana de ese código, a la vista y con el foco.
    FrmOtrLisSel* Abrir(const QString& codigo, const QString& parametro = {})
    {
        VentanaActual = codigo;
        // Written even when empty, so that a parameter left by an earlier case does not reach this
        // selector.
        ParametroSeleccion = parametro;
        auto* selector = new FrmOtrLisSel;
        selector->show();
        QApplication::setActiveWindow(selector);
        QApplication::processEvents();
        return selector;
    }
    static void Tomar(QWidget* selector, const QString& codigo) { TomarFila(selector, 1, codigo); }
};

// Qué lista cada código y qué recibe su receptor con la fila elegida.
struct Entrega {
    const char* codigo;
    // Matters for AdmHerCon, where it decides between CargarSuministroOriginal,
    // CargarSuministroNuevo and no call.
    const char* parametro;
    QStringList listados;
    const char* elegido;
    const char* llamada;  // vacía: nadie recibe nada
};

void PrintTo(const Entrega& entrega, std::ostream* salida) { *salida << entrega.codigo << "/" << entrega.parametro; }

// In grid order, by type and then by name. DELTA is absent because its SelAct is 0, although it
// has a movement.
const QStringList kActivos = {"A-1", "B-2", "OM1"};
// Having a movement is what counts, not its balance: A-1 stays with a last balance of 0, and B-2
// drops out because it has none.
const QStringList kConKardex = {"A-1", "OM1"};

// The codes differ in three ways. The list may be every active supply, those with kárdex, or for
// AlmIni the two whose cost is 0. The description may arrive joined by commas or as three separate
// fields. The cost may be added at the end, with 12.5 arriving as 12.50. "Otro" and AlmRepEnt
// close without calling anybody, even with a receiver registered.
const Entrega kEntregas[] = {
    {"AlmEnt", "", kActivos, "B-2", "CargarSuministro(40000 | B-2 | BETA, FRASCO, 5 ML | 0.00)"},
    {"AlmPos", "", kActivos, "A-1", "CargarSuministro(5 | A-1 | ALFA, TABLETA, 10 MG | 12.50)"},
    {"AlmNeg", "", kConKardex, "A-1", "CargarSuministro(5 | A-1 | ALFA, TABLETA, 10 MG | 12.50)"},
    {"AlmIni", "", {"B-2", "OM1"}, "B-2", "CargarSuministro(40000 | B-2 | BETA, FRASCO, 5 ML)"},
    {"DisDis", "", kConKardex, "OM1", "CargarSuministro(7 | OM1 | GAMA, AMPOLLA, 1 G | 0.00)"},
    {"QumPunRegImm", "", kActivos, "B-2", "CargarSuministro(40000 | B-2 | BETA | FRASCO | 5 ML)"},
    {"QumRepKar", "", kConKardex, "A-1", "CargarSuministro(5 | A-1 | ALFA | TABLETA | 10 MG | 12.50)"},
    {"AdmModImm", "", kActivos, "OM1", "CargarSuministro(7 | OM1 | GAMA | AMPOLLA | 1 G)"},
    {"AdmHerCon", "Original", kActivos, "A-1", "CargarSuministroOriginal(5 | A-1 | ALFA, TABLETA, 10 MG | 12.50)"},
    {"AdmHerCon", "Nuevo", kActivos, "B-2", "CargarSuministroNuevo(40000 | B-2 | BETA, FRASCO, 5 ML)"},
    {"AdmHerCon", "Otro", kActivos, "B-2", ""},
    {"AdmModSum", "", kConKardex, "OM1", "CargarSuministro(7)"},
    {"AlmRepEnt", "", kActivos, "A-1", ""},
};

class EntregaPorCodigo : public SelectorSuministros, public ::testing::WithParamInterface<Entrega> {};

TEST_P(EntregaPorCodigo, ListaLosSuyosYLlamaAlReceptorDelCodigo)
{
    const Entrega& entrega = GetParam();
    // Un receptor en el código y otro en un código vecino que nunca debe recibir nada.
    ReceptorSuministroAnotador receptor;
    ReceptorSuministroAnotador vecino;
    InscripcionReceptor<ReceptorSuministro> inscripcion({entrega.codigo}, &receptor);
    // The neighbour needs a code other than the one under test, so AlmEnt gets AlmPos and the rest
    // get AlmEnt. The QString makes this a comparison of text; two const char* would be compared
    // by address.
    InscripcionReceptor<ReceptorSuministro> otra({entrega.codigo == QString("AlmEnt") ? "AlmPos" : "AlmEnt"}, &vecino);

    FrmOtrLisSel* selector = Abrir(entrega.codigo, entrega.parametro);
    EXPECT_EQ(Columna(selector, 1), entrega.listados);
    Tomar(selector, entrega.elegido);
    QTest::keyClick(Lista(selector), Qt::Key_Return);

    // The list must hold exactly one call, so a delivery made twice, or through a second overload,
    // fails too.
    EXPECT_EQ(receptor.llamadas, QString(entrega.llamada).isEmpty() ? QStringList() : QStringList({entrega.llamada}));
    EXPECT_FALSE(receptor.selectorVisible) << "el selector se oculta antes de llamar";
    EXPECT_TRUE(vecino.llamadas.isEmpty());
    EXPECT_FALSE(selector->isVisible());
    EXPECT_TRUE(servicios.Textos().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Codigos, EntregaPorCodigo, ::testing::ValuesIn(kEntregas));

TEST_F(SelectorSuministros, UnCodigoSinReceptorNoLlamaANadieYCierra)
{
    // No receiver is registered in this test; accepting still closes the selector, and without a
    // message.
    FrmOtrLisSel* selector = Abrir("AlmEnt");
    Tomar(selector, "A-1");
    QTest::mouseClick(Control<QPushButton>(selector, "CmdAceptar"), Qt::LeftButton);
    EXPECT_FALSE(selector->isVisible());
    EXPECT_TRUE(servicios.Textos().isEmpty());
}

// Un receptor que falla (un error de la base a mitad de su trabajo) no deja el selector abierto.
TEST_F(SelectorSuministros, UnReceptorQueFallaDejaElSelectorCerradoYMuestraACError)
{
    // Overrides just the overload that AlmEnt calls. The using declaration keeps the other
    // overloads of the same name from being hidden by it.
    class ReceptorRoto : public ReceptorSuministro {
    public:
        using ReceptorSuministro::CargarSuministro;
        void CargarSuministro(qint64, const QString&, const QString&, const QString&) override
        {
            throw std::runtime_error("disco lleno");
        }
    } roto;
    InscripcionReceptor<ReceptorSuministro> inscripcion({"AlmEnt"}, &roto);
    FrmOtrLisSel* selector = Abrir("AlmEnt");
    Tomar(selector, "A-1");
    // The exception must not come out of this key press, because Qt does not support exceptions
    // passing through its event dispatch.
    QTest::keyClick(Lista(selector), Qt::Key_Return);
    EXPECT_FALSE(selector->isVisible());
    // The user sees one general message; the text of the exception, "disco lleno", does not appear
    // in it.
    EXPECT_EQ(servicios.Textos(),
              QStringList({"Error de sistema, por favor cancele la ventana y vuelva a intentarlo."}));
}

TEST_F(SelectorSuministros, LaVentanaLaGrillaYElCostoConDosDecimales)
{
    FrmOtrLisSel* selector = Abrir("AlmEnt");
    EXPECT_EQ(selector->windowTitle(), "Lista de Selección de Suministros");
    Grilla* lista = Lista(selector);
    // ASSERT and not EXPECT, because the loop below reads six columns by number.
    ASSERT_EQ(lista->Columnas(), 6);
    QStringList titulos;
    QList<int> anchos;
    for (int columna = 0; columna < 6; ++columna) {
        titulos << lista->Texto(0, columna).trimmed();
        anchos << lista->AnchoColumna(columna);
    }
    EXPECT_EQ(titulos,
              QStringList({"Id", "Código", "Nombre Genérico", "Forma Farmacéutica", "Concentración", "C./Val."}));
    // The Id column has width 0: out of sight, yet its text can still be read, as the next check
    // does.
    EXPECT_EQ(anchos, QList<int>({0, 1000, 5800, 3000, 3000, 980}));
    EXPECT_EQ(Columna(selector, 0), QStringList({"5", "40000", "7"}));
    EXPECT_EQ(Columna(selector, 5), QStringList({"12.50", "0.00", "0.00"}));
    auto* columnas = Control<QComboBox>(selector, "CboCol");
    QStringList entradas;
    for (int i = 0; i < columnas->count(); ++i) entradas << columnas->itemText(i);
    EXPECT_EQ(entradas, QStringList({"Código", "Suministro", "Suministro Esencial", "Suministro NO Esencial",
                                     "Costo Valorizado"}));
    EXPECT_EQ(columnas->currentText(), "Suministro");
    EXPECT_TRUE(Control(selector, "TxtBu1")->isVisible());
    EXPECT_FALSE(Control(selector, "TxtBus")->isVisible());

    // La columna elegida queda para el próximo selector y decide las cajas.
    columnas->setCurrentIndex(4);
    // The choice goes to a global and not to the dialog, which is how the second selector, opened
    // while this one is still on screen, starts on the same column.
    EXPECT_EQ(ColumnaBusquedaSuministro, 4);
    EXPECT_TRUE(Control(selector, "TxtBus")->isVisible());
    EXPECT_FALSE(Control(selector, "TxtBu1")->isVisible());
    FrmOtrLisSel* otro = Abrir("AlmEnt");
    EXPECT_EQ(Control<QComboBox>(otro, "CboCol")->currentText(), "Costo Valorizado");
}

// La lista muestra el costo como el dinero de las ventanas, con los decimales que tiene, y
// entrega el guardado: 0.045 no llega como 0.05 a la entrada que lo compara y lo valora.
TEST_F(SelectorSuministros, ElCostoSeMuestraComoDineroYSeEntregaComoSeGuardo)
{
    Suministro(9, 1, "E-5", "EPSILON", "CAPSULA", "5 MG", "0.045", 1);
    Suministro(10, 1, "F-6", "FI", "CAPSULA", "5 MG", "1234.5", 1);
    ReceptorSuministroAnotador receptor;
    InscripcionReceptor<ReceptorSuministro> inscripcion({"AlmEnt"}, &receptor);
    FrmOtrLisSel* selector = Abrir("AlmEnt");
    // Two decimals are a minimum and not a rounding: 12.5 gains a zero, 0.045 keeps its three
    // decimals, and 1234.5 also gets a thousands comma. The three rows of type 1 come first,
    // sorted by name.
    EXPECT_EQ(Columna(selector, 5), QStringList({"12.50", "0.045", "1,234.50", "0.00", "0.00"}));
    Tomar(selector, "E-5");
    QTest::keyClick(Lista(selector), Qt::Key_Return);
    EXPECT_EQ(receptor.llamadas, QStringList({"CargarSuministro(9 | E-5 | EPSILON, CAPSULA, 5 MG | 0.045)"}));
}

TEST_F(SelectorSuministros, AceptarTrasTeclearSeRechazaYEscapeCierraSinLlamar)
{
    ReceptorSuministroAnotador receptor;
    InscripcionReceptor<ReceptorSuministro> inscripcion({"AlmEnt"}, &receptor);
    FrmOtrLisSel* selector = Abrir("AlmEnt");
    Buscar(selector, "TxtBu1", "AL");
    // The search leaves a single row, but one match is not a choice: Aceptar still asks for a row
    // to be picked in the grid.
    ASSERT_EQ(Columna(selector, 1), QStringList({"A-1"}));
    QTest::mouseClick(Control<QPushButton>(selector, "CmdAceptar"), Qt::LeftButton);
    EXPECT_EQ(servicios.UltimoTexto(), kElegirSuministro);
    EXPECT_TRUE(selector->isVisible());

    QTest::keyClick(Control(selector, "TxtBu1"), Qt::Key_Escape);
    EXPECT_FALSE(selector->isVisible());
    EXPECT_TRUE(receptor.llamadas.isEmpty());
}

TEST_F(SelectorSuministros, SinSuministrosQuedanSoloSeleccionarYCancelar)
{
    // Con activos pero sin kárdex, los códigos que miran el kárdex no tienen nada que ofrecer.
    EscribirBase(Base(), "DELETE FROM TblMovimiento");
    // Cleared before opening, because the message about the empty list is shown while the selector
    // opens.
    servicios.Limpiar();
    FrmOtrLisSel* selector = Abrir("AlmNeg");
    EXPECT_EQ(servicios.Textos(), QStringList({kVacia}));
    EXPECT_EQ(Lista(selector)->Filas(), 1);
    for (const char* nombre :
         {"CboCol", "TxtBus", "TxtBu1", "TxtBu2", "TxtBu3", "CmdBuscar", "ChkBus", "VfxLis", "CmdAceptar"})
        EXPECT_FALSE(Control<QWidget>(selector, nombre)->isEnabled()) << nombre;
    // Selecting remains possible because it is the way to fill an empty list, and cancelling
    // because it is the way out.
    EXPECT_TRUE(Control<QPushButton>(selector, "CmdSeleccionar")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(selector, "CmdCancelar")->isEnabled());
}

TEST_F(SelectorSuministros, BuscaPorCodigoNombreClaseYCosto)
{
    // ALCOHOL comes before ALFA and ALGODON by name but has type 3, so finding it last in the
    // results shows that the class sorts first.
    Suministro(20, 3, "R-9", "ALCOHOL", "FRASCO", "1 L", "1.5", 1);
    Suministro(21, 2, "I-7", "ALGODON", "PAQUETE", "100 G", "12", 1);
    FrmOtrLisSel* selector = Abrir("AlmEnt");
    auto* columnas = Control<QComboBox>(selector, "CboCol");

    Buscar(selector, "TxtBu1", "AL");
    EXPECT_EQ(Columna(selector, 1), QStringList({"A-1", "I-7", "R-9"}));
    // TxtBu1 still holds "AL" and both boxes apply together. BETA is also a FRASCO but does not
    // begin with AL, so ALCOHOL is left alone.
    Buscar(selector, "TxtBu2", "FR");
    EXPECT_EQ(Columna(selector, 1), QStringList({"R-9"}));
    columnas->setCurrentIndex(3);  // NO esenciales
    // Without this, the "FR" typed before would go on narrowing the two class searches that
    // follow.
    Control(selector, "TxtBu2")->clear();
    Buscar(selector, "TxtBu1", "");
    EXPECT_EQ(Columna(selector, 1), QStringList({"OM1"}));
    columnas->setCurrentIndex(2);  // esenciales
    Buscar(selector, "TxtBu1", "");
    EXPECT_EQ(Columna(selector, 1), QStringList({"A-1", "I-7", "B-2", "R-9"}));

    columnas->setCurrentIndex(0);
    // Lower case finds OM1, so the search does not depend on case.
    Buscar(selector, "TxtBus", "om");
    EXPECT_EQ(Columna(selector, 1), QStringList({"OM1"}));
    // El texto es literal: "%" no es comodín.
    servicios.Limpiar();
    Buscar(selector, "TxtBus", "%");
    EXPECT_EQ(Lista(selector)->Filas(), 1);
    EXPECT_EQ(servicios.Textos(), QStringList({kSinResultado}));

    // El costo: sin búsqueda automática, el texto guardado exacto; con ella, su comienzo.
    columnas->setCurrentIndex(4);
    // R-9 costs 1.5 and the grid would show it as 1.50, yet this finds nothing: the comparison is
    // with the stored text, neither with the number nor with what is displayed.
    Buscar(selector, "TxtBus", "1.50");
    EXPECT_EQ(Lista(selector)->Filas(), 1);
    Buscar(selector, "TxtBus", "1.5");
    EXPECT_EQ(Columna(selector, 1), QStringList({"R-9"}));
    // No supply costs exactly 1, and without automatic search a beginning is not enough.
    Buscar(selector, "TxtBus", "1");
    EXPECT_EQ(Lista(selector)->Filas(), 1);
    Control<QCheckBox>(selector, "ChkBus")->click();
    EXPECT_EQ(BusquedaUsuario, 1);
    // With automatic search each change already searches, so the button is disabled.
    EXPECT_FALSE(Control<QPushButton>(selector, "CmdBuscar")->isEnabled());
    // The box still holds "1" from the previous search; typing over it would give "11".
    Control(selector, "TxtBus")->clear();
    Teclear(Control(selector, "TxtBus"), "1");
    // The three costs that begin with 1 are 12.5, 12 and 1.5.
    EXPECT_EQ(Columna(selector, 1), QStringList({"A-1", "I-7", "R-9"}));
}

TEST_F(SelectorSuministros, ListaLosPrimeros50PorClaseYNombreTambienAlBuscar)
{
    // The names are padded to two digits so that sorting by name follows the number; the codes are
    // not padded, which gives R-0, R-1 and so on.
    for (int i = 0; i < 60; ++i)
        Suministro(100 + i, 3, QString("R-%1").arg(i), QString("REACTIVO %1").arg(i, 2, 10, QChar('0')), "F", "C", "1",
                   1);
    FrmOtrLisSel* selector = Abrir("AlmEnt");
    // Fifty rows and the heading, out of 63 active supplies.
    ASSERT_EQ(Lista(selector)->Filas(), 51);
    EXPECT_EQ(Columna(selector, 1).mid(0, 4), QStringList({"A-1", "B-2", "R-0", "R-1"}));
    // OM1 has type 4 and sorts after the 60 reactivos, beyond the first 50.
    EXPECT_FALSE(Columna(selector, 1).contains("OM1"));
    Buscar(selector, "TxtBu1", "RE");
    EXPECT_EQ(Lista(selector)->Filas(), 51);
    // The sixtieth reactivo was not among the 50 rows just shown, so finding it means the search
    // goes back to the table and does not filter the loaded rows.
    Buscar(selector, "TxtBu1", "REACTIVO 59");
    EXPECT_EQ(Columna(selector, 1), QStringList({"R-59"}));
}

// Quitar desde el selector, con cualquier código: el último saldo del kárdex decide.
class QuitarPorCodigo : public SelectorSuministros, public ::testing::WithParamInterface<const char*> {};

TEST_P(QuitarPorCodigo, QuitaSinSaldoYRechazaConSaldo)
{
    const QString codigo = GetParam();
    FrmOtrLisSel* selector = Abrir(codigo);
    // ALFA (último saldo 0) o BETA (sin kárdex), lo que el código liste; GAMA tiene saldo 3.
    const QString libre = Columna(selector, 1).contains("A-1") ? "A-1" : "B-2";
    const qint64 idLibre = libre == "A-1" ? 5 : 40000;
    // Includes the heading row, which does not affect the comparison with filas - 1 below.
    const int filas = Lista(selector)->Filas();

    servicios.Responder({false});
    Tomar(selector, libre);
    QTest::keyClick(Lista(selector), Qt::Key_Delete);
    EXPECT_EQ(servicios.Textos(), QStringList({kPregunta}));
    EXPECT_EQ(Activo(idLibre), 1);
    // Answering "no" keeps the row chosen, so the next Supr acts on it without another Tomar.
    EXPECT_EQ(Lista(selector)->ColorSeleccion(), kColorGrisClaro);

    servicios.Limpiar();
    servicios.Responder({true});
    QTest::keyClick(Lista(selector), Qt::Key_Delete);
    EXPECT_EQ(servicios.Textos(), QStringList({kPregunta, kQuitado}));
    EXPECT_EQ(Activo(idLibre), 0);
    EXPECT_EQ(Lista(selector)->Filas(), filas - 1);
    EXPECT_FALSE(Columna(selector, 1).contains(libre));
    EXPECT_EQ(Lista(selector)->ColorSeleccion(), kColorGrisClaro);

    servicios.Limpiar();
    servicios.Responder({true});
    Tomar(selector, "OM1");
    QTest::keyClick(Lista(selector), Qt::Key_Delete);
    // The question comes first and the balance is looked at after the "yes": the last movement of
    // GAMA leaves 3, so the refusal follows and SelAct stays at 1.
    EXPECT_EQ(servicios.Textos(), QStringList({kPregunta, kConSaldo}));
    EXPECT_EQ(Activo(7), 1);
    EXPECT_TRUE(Columna(selector, 1).contains("OM1"));
    EXPECT_TRUE(selector->isVisible());
}

// AlmIni takes the BETA branch of the test, since its list leaves ALFA out; GAMA appears for the
// codes that look at the kárdex and for AlmIni alike.
INSTANTIATE_TEST_SUITE_P(Codigos, QuitarPorCodigo,
                         ::testing::Values("AlmEnt", "AlmPos", "AlmNeg", "AlmIni", "DisDis", "QumPunRegImm",
                                           "QumRepKar", "AdmModImm", "AdmHerCon", "AdmModSum"));

TEST_F(SelectorSuministros, QuitarLaUltimaFilaDejaLaListaVaciaYAceptarAvisa)
{
    // Leaves ALFA as the only active supply; its last balance of 0 allows the removal.
    EscribirBase(Base(), "UPDATE TblSeleccion SET SelAct = 0 WHERE SelId <> 5");
    FrmOtrLisSel* selector = Abrir("AlmEnt");
    ASSERT_EQ(Columna(selector, 1), QStringList({"A-1"}));
    servicios.Responder({true});
    Tomar(selector, "A-1");
    QTest::keyClick(Lista(selector), Qt::Key_Delete);
    EXPECT_EQ(Lista(selector)->Filas(), 1);
    servicios.Limpiar();
    // With just the headings left, Enter must not deliver row 0 as if it were a supply; it asks
    // for a choice and stays open.
    QTest::keyClick(Lista(selector), Qt::Key_Return);
    EXPECT_EQ(servicios.Textos(), QStringList({kElegirSuministro}));
    EXPECT_TRUE(selector->isVisible());
}

TEST_F(SelectorSuministros, SeleccionarSinElegirClaseDejaElBotonAmarilloYElSelectorAbierto)
{
    FrmOtrLisSel* selector = Abrir("AlmEnt");
    auto* boton = Control<QPushButton>(selector, "CmdSeleccionar");
    // Prepared before the click, because the menu runs inside it. The empty title picks no option,
    // and the lambda checks the titles while the menu is open.
    AlAbrirMenuOpcion("", [](QMenu* menu) {
        EXPECT_EQ(TitulosVisibles(menu),
                  QStringList({"Medicamentos Esenciales", "Medicamentos NO Esenciales", "Insumos Esenciales",
                               "Insumos NO Esenciales", "Reactivos Esenciales", "Reactivos NO Esenciales"}));
    });
    QTest::mouseClick(boton, Qt::LeftButton);
    // Zero means that the prepared menu did open, and so that the titles were checked.
    EXPECT_EQ(MenusSinAbrir(), 0);
    EXPECT_TRUE(selector->isVisible());
    // Cerrado el menú, el foco de la ventana vuelve al botón.
    EXPECT_EQ(selector->focusWidget(), boton);
    EXPECT_EQ(ColorFondo(boton), kColorAmarillo);
}

// Por "&Seleccionar" se agrega un insumo; el selector ya se fue y lo lista al abrirse de nuevo.
TEST_F(SelectorSuministros, SeleccionarConClaseAbreLaSeleccionYElAgregadoSeListaDespues)
{
    EscribirBase(Base(),
                 "INSERT INTO TblInsumos (InsCod, InsNom, InsFof, InsCon) VALUES ('I-50', 'VENDA', 'ROLLO', '5 CM')");
    // Registered so that the empty list of calls at the end proves that adding a supply delivers
    // nothing.
    ReceptorSuministroAnotador receptor;
    InscripcionReceptor<ReceptorSuministro> inscripcion({"AlmEnt"}, &receptor);
    VentanaActual = "AlmEnt";
    bool revisada = false;
    // Set before Elegir, which does not return until its dialog closes. Capturing by reference
    // works because the locals stay alive while that call is blocked.
    QTimer::singleShot(0, [&] {
        auto selectores = VentanasDeClase<FrmOtrLisSel>();
        ASSERT_EQ(selectores.size(), 1);
        FrmOtrLisSel* selector = selectores.first();
        // Both the menu choice and the wait for the next dialog are armed before the click, which
        // runs the two one inside the other.
        AlAbrirMenuOpcion("Insumos Esenciales");
        // A single zero timer would not do here: the menu opens first, and the timer could fire
        // before the selection dialog exists. Polling waits until it is visible.
        CuandoSeMuestre<FrmOtrSelSum>([&] {
            auto abiertas = VentanasDeClase<FrmOtrSelSum>();
            ASSERT_EQ(abiertas.size(), 1);
            FrmOtrSelSum* seleccion = abiertas.first();
            EXPECT_EQ(seleccion->windowTitle(), "Seleccionar > Insumos Esenciales");
            for (auto* s : VentanasDeClase<FrmOtrLisSel>()) EXPECT_FALSE(s->isVisible());
            auto* catalogo = seleccion->findChild<Grilla*>("VfxSum");
            int fila = -1;
            // Starts at 1 to skip the headings; fila stays at -1 if the catalogue does not offer
            // I-50.
            for (int f = 1; f < catalogo->Filas(); ++f)
                if (catalogo->Texto(f, 0) == "I-50") fila = f;
            ASSERT_GE(fila, 1);
            QApplication::setActiveWindow(seleccion);
            catalogo->FijarFila(fila);
            catalogo->setFocus();
            QApplication::processEvents();
            QTest::mouseClick(seleccion->findChild<QPushButton*>("CmdAgregar"), Qt::LeftButton);
            // Closes the dialog so that the click and then Elegir can return; the supply added
            // before it stays added.
            QTest::mouseClick(seleccion->findChild<QPushButton*>("CmdCancelar"), Qt::LeftButton);
            revisada = true;
        });
        QTest::mouseClick(Control<QPushButton>(selector, "CmdSeleccionar"), Qt::LeftButton);
    });
    FrmOtrLisSel::Elegir();
    // Without this check, a dialog that never appeared or an ASSERT that left the lambda early
    // could pass unnoticed.
    EXPECT_TRUE(revisada);
    EXPECT_TRUE(receptor.llamadas.isEmpty());
    EXPECT_TRUE(VentanasDeClase<FrmOtrLisSel>().isEmpty());

    FrmOtrLisSel* nuevo = Abrir("AlmEnt");
    EXPECT_TRUE(Columna(nuevo, 1).contains("I-50"));
}

// El selector modal de siempre: Elegir vuelve con lo elegido ya entregado.
TEST_F(SelectorSuministros, ElegirEsModalYVuelveConLaEntregaHecha)
{
    ReceptorSuministroAnotador receptor;
    InscripcionReceptor<ReceptorSuministro> inscripcion({"AdmModSum"}, &receptor);
    VentanaActual = "AdmModSum";
    QTimer::singleShot(0, [&] {
        auto selectores = VentanasDeClase<FrmOtrLisSel>();
        ASSERT_EQ(selectores.size(), 1);
        // Checked from inside the loop that Elegir runs, the one moment when the selector exists
        // and is open.
        EXPECT_TRUE(selectores.first()->isModal());
        QApplication::setActiveWindow(selectores.first());
        Tomar(selectores.first(), "OM1");
        QTest::keyClick(Lista(selectores.first()), Qt::Key_Return);
    });
    FrmOtrLisSel::Elegir();
    // Read right after Elegir returns and with no events processed in between, so the delivery
    // happened within the call.
    EXPECT_EQ(receptor.llamadas, QStringList({"CargarSuministro(7)"}));
    // Elegir also disposes of its selector, so no instance is left for the next opening to trip
    // over.
    EXPECT_TRUE(VentanasDeClase<FrmOtrLisSel>().isEmpty());
}

}  // namespace
