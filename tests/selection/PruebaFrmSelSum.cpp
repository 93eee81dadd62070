/*
 * Drives the window for choosing supplies, and its modal counterpart, through real widgets, then
 * checks both what the grids show and what TblSeleccion holds. A test first writes its catalogue
 * and selection rows, then opens the window and clicks CmdNuevo, which is the step that fills the
 * grids; from there it searches, adds and removes as a user would. Answers to questions are queued
 * in servicios before the click that asks them, and the messages shown are read back from it. The
 * globals EtapaActual, BusquedaUsuario and VentanaActual carry state between the window and the
 * checks, with the tests expecting to start at stage 5.
 */
#include "database/Filas.h"
#include "selection/widgets/FrmOtrSelSum.h"
#include "selection/widgets/FrmSelSum.h"

#include "export/widgets/ExportarGrilla.h"
#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Colores.h"
#include "shared/Computadora.h"
#include "shared/Conexion.h"
#include "shared/Etapas.h"
#include "shared/Selecciones.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"
#include "shell/Ventanas.h"
#include "support/EntornoPrueba.h"
#include "support/UsuarioSimulado.h"

#include "ApoyoVentanaSeleccion.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <ostream>

namespace {

// These texts are compared whole with what servicios recorded, so a change in an accent or a full
// stop of the window's message has to be made here too.
const QString kGuardada = "La selección se guardó correctamente.";
const QString kRepetido = "Este suministro ya fue seleccionado.";
const QString kConSaldoSelector = "No puede quitar este suministro por tener saldo en Kárdex Valorado.";
const QString kPreguntaQuitar = "¿Desea quitar este suministro de la lista de selección?";

// Cada clase con su catálogo, su palabra de búsqueda y el título de su columna de nombre.
struct Clase {
    // Serves three purposes: the option handed to Abrir, the label in failure messages and the
    // name of the parameterized test.
    const char* opcion;
    // The value stored in SelTip. From 4 upwards the class is non-essential, and Catalogo takes
    // another path for it.
    int tipo;
    const char* titulo;
    const char* tabla;
    // Joined to Cod, Nom, Fof and Con to form the column names in Catalogo, so "Ins" gives InsCod,
    // InsNom, InsFof and InsCon.
    const char* prefijo;
    const char* palabra;
    const char* columnaNombre;
};

// The order matters: each entry sits at index tipo - 1, and several tests pick classes by
// position, for instance kClases[1] for tipo 2 and kClases[4] for tipo 5.
const Clase kClases[] = {
    {"SelMedEse", 1, "Selección > Medicamentos > Medicamentos Esenciales", "TblMedicamentos", "Med", "Medicamento",
     "Nombre Genérico"},
    {"SelInsEse", 2, "Selección > Insumos > Insumos Esenciales", "TblInsumos", "Ins", "Insumo", "Nombre"},
    {"SelReaEse", 3, "Selección > Reactivos > Reactivos Esenciales", "TblReactivos", "Rea", "Reactivo", "Nombre"},
    {"SelMedNoe", 4, "Selección > Medicamentos > Medicamentos NO Esenciales", "TblMedicamentosNoe", "Med",
     "Medicamento", "Nombre Genérico"},
    {"SelInsNoe", 5, "Selección > Insumos > Insumos NO Esenciales", "TblInsumosNoe", "Ins", "Insumo", "Nombre"},
    {"SelReaNoe", 6, "Selección > Reactivos > Reactivos NO Esenciales", "TblReactivosNoe", "Rea", "Reactivo", "Nombre"},
};

// GoogleTest finds this overload by the argument's namespace and prints the option in its reports;
// without it a failing parameter would be shown as raw bytes.
void PrintTo(const Clase& clase, std::ostream* salida) { *salida << clase.opcion; }

// Un suministro del catálogo con sus textos de verdad.
struct SuministroCatalogo {
    const char* codigo;
    const char* nombre;
    const char* forma;
    const char* concentracion;
};

// Cada celda a la vista de las filas de datos se lee entera.
void EsperarTextosEnteros(const Grilla* grilla, const std::string& nombre)
{
    // Row 0 of a Grilla holds the column titles, so the data starts at 1.
    for (int fila = 1; fila < grilla->Filas(); ++fila)
        for (int columna = 0; columna < grilla->Columnas(); ++columna) {
            // A width of 0 is how a column is hidden, as with the key in the selection grid;
            // nothing of it can be read on screen.
            if (grilla->AnchoColumna(columna) == 0) continue;
            // EXPECT rather than ASSERT lets one run list each cut cell, with its grid, row and
            // column.
            EXPECT_EQ(grilla->TextoVisible(fila, columna), grilla->Texto(fila, columna))
                << nombre << " " << fila << "," << columna;
        }
}

// Una institución en la etapa 5 con la ventana principal abierta.
class SeleccionSuministros : public PruebaVentanaSeleccion<FrmSelSum> {
public:
    SeleccionSuministros() : PruebaVentanaSeleccion("VfxSum") { AbrirPrincipal(); }

    // Un registro del catálogo de la clase; los no esenciales, por su registro (códigos OM1...).
    static QString Catalogo(const Clase& clase, const QString& codigo, const QString& nombre, const QString& forma,
                            const QString& concentracion)
    {
        // Here the codigo argument is ignored: the code is generated and returned. Callers that
        // may pass a non-essential class must go on with the returned code, not the one they
        // supplied.
        if (clase.tipo >= 4) {
            // The new code is obtained and its row inserted within one transaction, so both belong
            // to the same confirmed unit.
            Transaccion transaccion(Base());
            const QString nuevo = CodigoNuevoNoEsencial(Base(), clase.tipo);
            AgregarNoEsencial(Base(), clase.tipo, nuevo, nombre, forma, concentracion);
            transaccion.Confirmar();
            return nuevo;
        }
        const QString p = clase.prefijo;
        // Table and column names cannot be bound as SQL parameters, so they are put into the text,
        // while the four values are bound. For the first class this gives INSERT INTO
        // TblMedicamentos (MedCod, MedNom, MedFof, MedCon).
        EscribirBase(Base(),
                     QString("INSERT INTO %1 (%2Cod, %2Nom, %2Fof, %2Con) VALUES (?, ?, ?, ?)")
                         .arg(clase.tabla, p)
                         .toStdString(),
                     {codigo, nombre, forma, concentracion});
        return codigo;
    }

    // Writes a selection row directly, without going through the window, so a test can fix its
    // key, class and active flag. The other values are deliberately recognizable: 'F', 'C', 12.5,
    // 3 and 7 differ from what the window writes for a new row (cost 0, SelPor 10, SelSal 0).
    static void Elegido(int selId, int tipo, const QString& codigo, const QString& nombre, int activo)
    {
        EscribirBase(Base(),
                     "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelPor, "
                     "SelSal, SelDis, SelCla, SelAct) VALUES (?, ?, ?, ?, 'F', 'C', '12.5', 3, 7, 0, 1, ?)",
                     {selId, tipo, codigo, nombre, activo});
    }

    // Adds one stock movement for a selection row. The movId is given by the caller because the
    // highest one decides which balance counts when a supply is removed.
    static void Movimiento(int movId, int selId, int saldo)
    {
        Transaccion transaccion(Base());
        InsertarFila(Base(), "TblMovimiento", {{"MovId", movId}, {"SelId", selId}, {"MovSdo", saldo}});
        transaccion.Confirmar();
    }

    // Selects the row by its code, which is in column 1 since column 0 is the hidden key, and
    // clicks CmdQuitar. The code must be in the selection grid, and the answer to the confirmation
    // must already be queued with servicios.Responder.
    void Quitar(const QString& codigo)
    {
        Tomar(seleccion, FilaDe(seleccion, 1, codigo));
        // A failed ASSERT leaves Quitar alone: the click is skipped but the calling test goes on
        // with its own checks.
        ASSERT_TRUE(Control<QPushButton>("CmdQuitar")->isEnabled());
        Clic("CmdQuitar");
    }
};

// Runs the same test body once per entry of kClases, each time with a newly built fixture.
class SeleccionPorClase : public SeleccionSuministros, public ::testing::WithParamInterface<Clase> {};

// Tres registros en el catálogo: BETA elegido, GAMMA quitado antes (con otros textos) y
// ALFA nuevo; otro código activo en otra clase.
TEST_P(SeleccionPorClase, CargaBuscaAgregaReactivaYRechazaRepetidos)
{
    const Clase& clase = GetParam();
    // The returned codes are kept because classes 4 to 6 replace "B-2", "G-3" and "A-1" with
    // generated ones.
    const QString beta = Catalogo(clase, "B-2", "BETA", "TABLETA", "10 MG");
    const QString gamma = Catalogo(clase, "G-3", "GAMMA", "FRASCO", "5 ML");
    const QString alfa = Catalogo(clase, "A-1", "ALFA", "AMPOLLA", "1 G");
    // The keys 3, 7 and 9 leave gaps on purpose: the next key must come from the highest one, 9,
    // and not from the number of rows.
    Elegido(3, clase.tipo, beta, "BETA", 1);
    // The old name differs from the catalogue's, which later shows which text the table keeps and
    // which one the grid displays.
    Elegido(7, clase.tipo, gamma, "GAMMA VIEJO", 0);
    // Active but in another class: 2 when testing class 1, and 1 otherwise. It must stay out of
    // this grid and its count, yet still push the next key to 10.
    Elegido(9, clase.tipo == 1 ? 2 : 1, "OTRO", "OTRO", 1);

    Abrir(clase.opcion);
    EXPECT_EQ(ventana->windowTitle(), QString(clase.titulo));
    EXPECT_FALSE(Control<QComboBox>("CboSum")->isEnabled());
    // Before CmdNuevo the grid lacks even its title row, hence 0 and not 1.
    EXPECT_EQ(catalogo->Filas(), 0);
    Clic("CmdNuevo");

    // The rows went in as BETA, GAMMA, ALFA, so this order shows that the catalogue is sorted by
    // name.
    EXPECT_EQ(Columna(catalogo, 1), QStringList({"ALFA", "BETA", "GAMMA"}));
    EXPECT_EQ(catalogo->Texto(0, 1).trimmed(), clase.columnaNombre);
    // Row 7 is left out for being inactive and row 9 for its class.
    EXPECT_EQ(Columna(seleccion, 0), QStringList({"3"}));
    EXPECT_EQ(seleccion->AnchoColumna(0), 0);
    EXPECT_EQ(Control("TxtNro")->text(), "1");
    auto* cboSum = Control<QComboBox>("CboSum");
    ASSERT_EQ(cboSum->count(), 2);
    EXPECT_EQ(cboSum->itemText(1), clase.palabra);
    EXPECT_EQ(cboSum->currentIndex(), 1);
    EXPECT_EQ(Control<QComboBox>("CboSel")->currentText(), "Suministro");
    EXPECT_TRUE(Control("TxtSu1")->hasFocus());

    // Por las tres cajas y por código (la entrada "Código" muestra la caja única).
    Buscar("TxtSu1", "ga");
    // Typing in lower case finds names stored in upper case.
    EXPECT_EQ(Columna(catalogo, 1), QStringList({"GAMMA"}));
    Buscar("TxtSu2", "x");
    // Filas counts the title row, so 1 means no match; the 4 expected further down means the three
    // supplies.
    EXPECT_EQ(catalogo->Filas(), 1);
    Control("TxtSu2")->clear();
    cboSum->setCurrentIndex(0);
    // isVisibleTo asks whether the box is hidden within the window, whatever the state of the
    // window itself on the screen.
    EXPECT_FALSE(Control("TxtSu1")->isVisibleTo(ventana));
    Buscar("TxtSum", alfa);
    EXPECT_EQ(Columna(catalogo, 0), QStringList({alfa}));
    Buscar("TxtSum", "");
    EXPECT_EQ(catalogo->Filas(), 4);
    Buscar("TxtSe1", "be");
    // The name is column 2 here but column 1 in the catalogue, because the selection grid carries
    // its key in front.
    EXPECT_EQ(Columna(seleccion, 2), QStringList({"BETA"}));

    // Nuevo: fila con la clave siguiente y los valores de la inserción; la etapa 6 una vez.
    servicios.Limpiar();
    // The highest key, 9, belongs to another class, so the new row takes 10: the numbering is
    // shared by all the classes.
    Agregar(alfa);
    Consulta nueva(Base(), "SELECT * FROM TblSeleccion WHERE SelId = 10");
    ASSERT_TRUE(nueva.Siguiente());
    EXPECT_EQ(nueva.Entero("SelTip"), clase.tipo);
    EXPECT_EQ(nueva.Texto("SelCod"), alfa);
    EXPECT_EQ(nueva.Texto("SelNom"), "ALFA");
    EXPECT_EQ(nueva.Texto("SelFof"), "AMPOLLA");
    EXPECT_EQ(nueva.Texto("SelCon"), "1 G");
    EXPECT_EQ(nueva.Texto("SelCos"), "0");
    EXPECT_EQ(nueva.Entero("SelPor"), 10);
    EXPECT_EQ(nueva.Entero("SelSal") + nueva.Entero("SelDis") + nueva.Entero("SelCla"), 0);
    EXPECT_EQ(nueva.Entero("SelAct"), 1);
    EXPECT_EQ(Columna(seleccion, 0), QStringList({"3", "10"}));
    EXPECT_EQ(Control("TxtNro")->text(), "2");
    EXPECT_EQ(EtapaActual, 6);
    // The focus returns to the single box because CboSum was left on its first entry; in the other
    // mode that box is hidden.
    EXPECT_TRUE(Control("TxtSum")->hasFocus());

    // Quitado antes: la misma fila vuelve, con sus textos; la grilla muestra los del catálogo.
    Agregar(gamma);
    // Reactivating sets SelAct back to 1 on row 7 instead of inserting a second row for the same
    // code.
    EXPECT_EQ(Numero("SELECT count(*) FROM TblSeleccion WHERE SelCod = ?", {gamma}), 1);
    EXPECT_EQ(Numero("SELECT SelAct FROM TblSeleccion WHERE SelId = 7"), 1);
    EXPECT_EQ(Base().Valor("SELECT SelNom FROM TblSeleccion WHERE SelId = 7").toString(), "GAMMA VIEJO");
    EXPECT_EQ(Columna(seleccion, 2).last(), "GAMMA");
    EXPECT_EQ(Control("TxtNro")->text(), "3");

    // Activo: rechazado, nada escrito.
    Agregar(beta);
    EXPECT_EQ(servicios.UltimoTexto(), kRepetido);
    // The four are keys 3, 7, 9 and 10; the rejected attempt added none.
    EXPECT_EQ(Numero("SELECT count(*) FROM TblSeleccion WHERE SelId > 0"), 4);
    EXPECT_EQ(Control("TxtNro")->text(), "3");
    EXPECT_FALSE(Control<QPushButton>("CmdAgregar")->isEnabled());
    // Two additions succeeded, but the stage was recorded with the first one alone.
    EXPECT_EQ(Etapas6(), 1);
    // Keys 3, 7 and 10 are active in this class. Row 9 is active too, but has another SelTip.
    EXPECT_EQ(Numero("SELECT count(*) FROM TblSeleccion WHERE SelAct = 1 AND SelTip = ?", {clase.tipo}), 3);
}

// The lambda turns the option into the test's suffix, so each opcion must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(SeisClases, SeleccionPorClase, ::testing::ValuesIn(kClases),
                         [](const auto& info) { return std::string(info.param.opcion); });

// Los insumos de verdad: medidas largas junto a nombres largos se leen enteras en las dos
// grillas, la del catálogo y la de la selección.
TEST_F(SeleccionSuministros, LasMedidasLargasDeLosInsumosSeLeenEnteras)
{
    const SuministroCatalogo insumos[] = {
        {"IN0102", "Jeringa descartable con aguja", "Unidad", "5 mL 21G x 1 1/2\""},
        {"IN0103", "Jeringa descartable con aguja", "Unidad", "10 mL 21G x 1 1/2\""},
        {"IN0401", "Guantes de examen de látex", "Par", "Mediano"},
        {"IN0702", "Equipo de venoclisis", "Unidad", "Adulto"},
    };
    // These are positions in kClases, not tipo values: 1 is tipo 2 and 4 is tipo 5.
    for (const int clase : {1, 4}) {  // Insumos Esenciales y NO Esenciales
        // Collected from Catalogo because the non-essential round does not keep the codes written
        // above.
        QStringList codigos;
        for (const SuministroCatalogo& i : insumos)
            codigos << Catalogo(kClases[clase], i.codigo, i.nombre, i.forma, i.concentracion);
        Abrir(kClases[clase].opcion);
        Clic("CmdNuevo");
        for (const QString& codigo : codigos) Agregar(codigo);
        for (const Grilla* grilla : {catalogo, seleccion}) {
            // Four supplies plus the title row, in the selection as well as in the catalogue.
            ASSERT_EQ(grilla->Filas(), 5) << kClases[clase].opcion;
            EsperarTextosEnteros(grilla, kClases[clase].opcion + (" " + grilla->objectName().toStdString()));
        }
        // The first Cancelar leaves editing and the second closes the window.
        Clic("CmdCancelar");
        Clic("CmdCancelar");
        // The closed window is destroyed through a deferred deletion. Delivering it here makes
        // sure the old window is gone before the next round opens its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// La ventana en el tamaño con que el programa muestra la principal (1030 x 690): el catálogo
// y la selección, lado a lado, no tienen ancho para los nombres largos de verdad.
class SeleccionTamanoReal : public PruebaVentanaSeleccion<FrmSelSum> {
public:
    // Differs from the other fixture in calling DetectarVersionWindows before the main window
    // opens; the test that follows requires the resulting size.
    SeleccionTamanoReal() : PruebaVentanaSeleccion("VfxSum")
    {
        DetectarVersionWindows();
        AbrirPrincipal();
    }
};

// Cada nombre largo se lee entero en las dos grillas, partido en renglones; las filas de
// nombres cortos quedan con su alto.
TEST_F(SeleccionTamanoReal, LosNombresLargosSeLeenEnterosEnLasDosGrillas)
{
    struct Caso {
        // A reference is enough because kClases has static storage and outlives each case.
        const Clase& clase;
        std::vector<SuministroCatalogo> suministros;
    };
    const Caso casos[] = {
        {kClases[0],
         {{"A0301", "SALES DE REHIDRATACION ORAL", "POLVO PARA SOLUCION ORAL", "27.9 G"},
          {"J0102", "AMOXICILINA", "POLVO PARA SUSPENSION ORAL", "250 MG/5 ML X 100 ML"},
          {"A0103", "HIDROXIDO DE ALUMINIO + HIDROXIDO DE MAGNESIO", "SUSPENSION ORAL",
           "200 MG + 200 MG/5 ML X 150 ML"},
          {"J0401", "RIFAMPICINA + ISONIACIDA + PIRAZINAMIDA + ETAMBUTOL", "COMPRIMIDO",
           "150 MG + 75 MG + 400 MG + 275 MG"},
          {"A0101", "OMEPRAZOL", "CAPSULA", "20 MG"}}},
        {kClases[1],
         {{"IN0102", "Jeringa descartable con aguja", "Unidad", "5 mL 21G x 1 1/2\""},
          {"IN0701", "Mascarilla quirúrgica descartable", "Unidad", "Tres pliegues"},
          {"IN0602", "Sutura de catgut crómico con aguja", "Sobre", "2/0"},
          {"IN0201", "Catéter intravenoso periférico", "Unidad", "20G"},
          {"IN0501", "Gasa", "Paquete", "Estéril"}}},
    };
    // The column widths, and with them which names have to wrap, depend on this size, so the test
    // stops here if it is different.
    ASSERT_EQ(mdi->size(), QSize(1030, 690));
    for (const Caso& caso : casos) {
        // The returned code can be dropped because both cases use essential classes, which keep
        // the code given.
        for (const SuministroCatalogo& s : caso.suministros)
            SeleccionSuministros::Catalogo(caso.clase, s.codigo, s.nombre, s.forma, s.concentracion);
        Abrir(caso.clase.opcion);
        Clic("CmdNuevo");
        for (const SuministroCatalogo& s : caso.suministros) Agregar(s.codigo);
        for (const Grilla* grilla : {catalogo, seleccion}) {
            const std::string nombre = caso.clase.opcion + std::string(" ") + grilla->objectName().toStdString();
            // Five supplies plus the title row.
            ASSERT_EQ(grilla->Filas(), 6) << nombre;
            EsperarTextosEnteros(grilla, nombre);
            int cortadas = 0;  // las que no cabían en un renglón
            for (int fila = 1; fila < grilla->Filas(); ++fila) {
                bool larga = false;
                for (int columna = 0; columna < grilla->Columnas(); ++columna) {
                    if (grilla->AnchoColumna(columna) == 0) continue;
                    // Compares the text's width in pixels with the column's width less 4. In a
                    // column of 100 pixels, a text of 97 counts as long and one of 96 does not.
                    // One long cell is enough to mark the whole row.
                    larga = larga || grilla->fontMetrics().horizontalAdvance(grilla->Texto(fila, columna)) >
                                         grilla->columnWidth(columna) - 4;
                }
                cortadas += larga ? 1 : 0;
                // The table view numbers its rows without the title row, so row 1 of the Grilla is
                // row 0 for rowHeight.
                const int alto = grilla->rowHeight(fila - 1);
                // A row with a long text must have grown beyond the default height, and one whose
                // texts all fit must have exactly that height; this also catches rows that grow
                // for no reason.
                if (larga) EXPECT_GT(alto, grilla->verticalHeader()->defaultSectionSize()) << nombre << " " << fila;
                else EXPECT_EQ(alto, grilla->verticalHeader()->defaultSectionSize()) << nombre << " " << fila;
            }
            EXPECT_GT(cortadas, 0) << nombre;  // la prueba vale si algún nombre no cabía
        }
        Clic("CmdCancelar");
        Clic("CmdCancelar");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Con los nombres largos de los insumos, lo que falta de ancho lo cede el nombre, que igual se
// parte: las medidas de las jeringas caben en un renglón junto a una presentación corta.
TEST_F(SeleccionTamanoReal, LasMedidasDeLosInsumosCabenEnUnRenglon)
{
    const SuministroCatalogo insumos[] = {
        {"IN0102", "Jeringa descartable con aguja", "Unidad", "5 mL 21G x 1 1/2\""},
        {"IN0103", "Jeringa descartable con aguja", "Unidad", "10 mL 21G x 1 1/2\""},
        {"IN0701", "Mascarilla quirúrgica descartable", "Unidad", "Tres pliegues"},
        {"IN0602", "Sutura de catgut crómico con aguja", "Sobre", "2/0"},
    };
    for (const SuministroCatalogo& i : insumos)
        SeleccionSuministros::Catalogo(kClases[1], i.codigo, i.nombre, i.forma, i.concentracion);
    Abrir(kClases[1].opcion);
    Clic("CmdNuevo");
    for (const SuministroCatalogo& i : insumos) Agregar(i.codigo);
    for (const Grilla* grilla : {catalogo, seleccion}) {
        // The measure is the last column in both grids, though its index differs: the selection
        // has the hidden key in front.
        const int medida = grilla->Columnas() - 1;
        // Uses the same 4-pixel allowance as the previous test, so a measure that passes here fits
        // on one line.
        for (int fila = 1; fila < grilla->Filas(); ++fila)
            EXPECT_LE(grilla->fontMetrics().horizontalAdvance(grilla->Texto(fila, medida)),
                      grilla->columnWidth(medida) - 4)
                << grilla->objectName().toStdString() << " " << grilla->Texto(fila, medida).toStdString();
        // Giving width to the measure must not cut the names: they may wrap, but have to be read
        // whole.
        EsperarTextosEnteros(grilla, grilla->objectName().toStdString());
    }
}

TEST_F(SeleccionSuministros, UnCodigoActivoEnOtraClaseNoSeAgrega)
{
    // The same code is in the catalogue of class 1 and active in the selection under class 2, so
    // the repeat check has to look beyond the open class.
    Catalogo(kClases[0], "X-1", "EQUIS", "TABLETA", "1 MG");
    Elegido(4, 2, "X-1", "EQUIS", 1);
    Abrir("SelMedEse");
    Clic("CmdNuevo");
    Agregar("X-1");
    EXPECT_EQ(servicios.UltimoTexto(), kRepetido);
    EXPECT_EQ(Numero("SELECT SelTip FROM TblSeleccion WHERE SelId = 4"), 2);
    EXPECT_EQ(seleccion->Filas(), 1);
    // A rejected addition leaves the stage where it was.
    EXPECT_EQ(EtapaActual, 5);
}

TEST_F(SeleccionSuministros, UnaTablaVaciaEmpiezaEnUnoYLosEmpatesDelCorteSeMuestran)
{
    // The number is padded to three digits, from C001 to C048, so that alphabetical order matches
    // numerical order.
    for (int i = 1; i <= 48; ++i)
        Catalogo(kClases[0], QString("C%1").arg(i, 3, 10, QChar('0')), QString("N%1").arg(i, 3, 10, QChar('0')), "F",
                 "C");
    // In name order these five equal names take positions 49 to 53. A cut that falls inside the
    // group must still show all of it, which gives 53 rows.
    for (int i = 1; i <= 5; ++i) Catalogo(kClases[0], QString("Z%1").arg(i), "ZETA", "F", "C");
    Abrir("SelMedEse");
    Clic("CmdNuevo");
    EXPECT_EQ(catalogo->Filas() - 1, 53);
    Agregar("Z3");
    // With no earlier selection to continue from, the first key is 1.
    EXPECT_EQ(Numero("SELECT SelId FROM TblSeleccion WHERE SelCod = 'Z3'"), 1);
}

TEST_F(SeleccionSuministros, QuitarDependeDelSaldoDeLaUltimaFilaDelKardex)
{
    struct Caso {
        const char* codigo;
        std::vector<std::pair<int, int>> filas;  // MovId, MovSdo
        bool quitado;
    };
    // CERO and POSITIVO each have an older movement that would give the opposite result: 8 before
    // 0, and 0 before 4. The balance is therefore taken from the highest MovId, not from a sum or
    // from the first row. No movements at all, or a negative balance such as -3, does not prevent
    // the removal.
    const Caso casos[] = {
        {.codigo = "SIN", .filas = {}, .quitado = true},
        {.codigo = "CERO", .filas = {{1, 8}, {5, 0}}, .quitado = true},
        {.codigo = "NEGATIVO", .filas = {{2, -3}}, .quitado = true},
        {.codigo = "POSITIVO", .filas = {{3, 0}, {6, 4}}, .quitado = false},
    };
    int selId = 0;
    for (const Caso& caso : casos) {
        Catalogo(kClases[1], caso.codigo, caso.codigo, "F", "C");
        // Keys run from 1 to 4 in the order of the cases; the second loop counts again in the same
        // order to find each row.
        Elegido(++selId, 2, caso.codigo, caso.codigo, 1);
        for (const auto& [movId, saldo] : caso.filas) Movimiento(movId, selId, saldo);
    }
    Abrir("SelInsEse");
    Clic("CmdNuevo");
    EXPECT_EQ(Control("TxtNro")->text(), "4");
    selId = 0;
    int activos = 4;
    for (const Caso& caso : casos) {
        ++selId;
        // Clearing the recorded texts makes first() the question asked in this round, and the
        // answer has to be queued before the click.
        servicios.Limpiar();
        servicios.Responder({true});
        Quitar(caso.codigo);
        EXPECT_EQ(servicios.Textos().first(), kPreguntaQuitar);
        // Removing does not delete the row, it sets SelAct to 0; that is what lets a later
        // addition bring the same row back.
        EXPECT_EQ(Numero("SELECT SelAct FROM TblSeleccion WHERE SelId = ?", {selId}), caso.quitado ? 0 : 1)
            << caso.codigo;
        // FilaDe gives a negative number when the code is not in the grid.
        EXPECT_EQ(FilaDe(seleccion, 1, caso.codigo) < 0, caso.quitado) << caso.codigo;
        // The count goes 3, 2, 1 and stays at 1 for POSITIVO, whose refusal is shown after the
        // user has already said yes.
        if (caso.quitado) --activos;
        else EXPECT_EQ(servicios.UltimoTexto(), kConSaldoSelector);
        EXPECT_EQ(Control("TxtNro")->text(), QString::number(activos));
        EXPECT_TRUE(Control("TxtSe1")->hasFocus());
    }
    // "No" a la pregunta no quita nada.
    servicios.Responder({false});
    Quitar("POSITIVO");
    EXPECT_EQ(Numero("SELECT SelAct FROM TblSeleccion WHERE SelId = 4"), 1);
    // Unlike adding or accepting, removing does not move the stage forward.
    EXPECT_EQ(EtapaActual, 5);
}

TEST_F(SeleccionSuministros, AceptarEscribeLaEtapaUnaVezYCancelarConservaLoHecho)
{
    Catalogo(kClases[0], "A-1", "ALFA", "F", "C");
    Catalogo(kClases[0], "B-1", "BETA", "F", "C");
    Abrir("SelMedEse");
    Clic("CmdNuevo");
    // Accepting without having added anything is already enough to record stage 6.
    Clic("CmdAceptar");
    EXPECT_EQ(servicios.UltimoTexto(), kGuardada);
    EXPECT_EQ(Etapas6(), 1);
    EXPECT_EQ(EtapaActual, 6);
    EXPECT_TRUE(Control<QPushButton>("CmdNuevo")->hasFocus());
    EXPECT_FALSE(Control<QComboBox>("CboSum")->isEnabled());
    EXPECT_EQ(catalogo->ColorSeleccion(), kColorCeleste);

    // Nuevo otra vez: cada combo con sus dos entradas y los textos de búsqueda que tenía.
    Control("TxtSu3")->setText("C");
    Clic("CmdNuevo");
    // Loading a second time must not append the entries again, which would give 4.
    EXPECT_EQ(Control<QComboBox>("CboSum")->count(), 2);
    EXPECT_EQ(Control("TxtSu3")->text(), "C");
    Agregar("A-1");
    Clic("CmdAceptar");
    // The stage was already 6, so neither the new addition nor the second Aceptar records it
    // again.
    EXPECT_EQ(Etapas6(), 1);

    Clic("CmdNuevo");
    Agregar("B-1");
    Clic("CmdCancelar");
    EXPECT_EQ(servicios.RespuestasPendientes(), 0);
    EXPECT_TRUE(Control<QPushButton>("CmdNuevo")->isEnabled());
    EXPECT_EQ(Control("TxtNro")->text(), "");
    // Cancelar empties the search box, whereas CmdNuevo had kept its text.
    EXPECT_EQ(Control("TxtSu3")->text(), "");
    // Each addition is written when it is made, so B-1 survives the Cancelar that followed it.
    EXPECT_EQ(Numero("SELECT count(*) FROM TblSeleccion WHERE SelId > 0 AND SelAct = 1"), 2);
    Clic("CmdCancelar");
    EXPECT_EQ(VentanaActual, "Mdi");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The window can be looked for once the deferred deletion has been delivered; before that, the
    // closed object could still be found.
    EXPECT_EQ(mdi->findChild<FrmSelSum*>(), nullptr);
}

// Después de Cancelar, "Agregar >>" y "<< Quitar" no se pueden pulsar y se ven apagados: su
// texto, el gris de un botón apagado, no el gris oscuro que se confunde con uno que responde.
TEST_F(SeleccionSuministros, TrasCancelarAgregarYQuitarSeVenApagados)
{
    Catalogo(kClases[0], "A-1", "ALFA", "F", "C");
    Elegido(3, 1, "B-1", "BETA", 1);
    Abrir("SelMedEse");
    Clic("CmdNuevo");
    // One round per grid, since taking a row in the catalogue and taking one in the selection
    // leave the window in different states before Cancelar.
    for (Grilla* grilla : {catalogo, seleccion}) {
        Tomar(grilla, 1);
        Clic("CmdCancelar");
        for (const char* nombre : {"CmdAgregar", "CmdQuitar"}) {
            auto* boton = Control<QPushButton>(nombre);
            EXPECT_FALSE(boton->isEnabled()) << nombre;
            // El gris de un botón apagado de la plataforma, no uno oscuro que lo hace ver vivo.
            EXPECT_EQ(boton->palette().color(QPalette::Disabled, QPalette::ButtonText),
                      QApplication::palette(boton).color(QPalette::Disabled, QPalette::ButtonText))
                << nombre;
        }
        // Returns to editing so that the next grid has rows to take.
        Clic("CmdNuevo");
    }
}

TEST_F(SeleccionSuministros, LasTeclasDeLaBarraYLaPreferencia)
{
    Catalogo(kClases[0], "A-1", "ALFA", "F", "C");
    Catalogo(kClases[0], "B-1", "BETA 5%", "F", "C");
    Catalogo(kClases[0], "C-1", "BETA 500", "F", "C");
    Abrir("SelMedEse");
    Clic("CmdNuevo");
    auto* caja = Control("TxtSu1");

    // Enter antes de teclear nada no busca; ese Enter cuenta como tecleo.
    caja->setText("BETA");
    QTest::keyClick(caja, Qt::Key_Return);
    // setText does not count as typing, so the first Enter leaves the three rows; the second one
    // filters and leaves the two BETA.
    EXPECT_EQ(catalogo->Filas() - 1, 3);
    QTest::keyClick(caja, Qt::Key_Return);
    EXPECT_EQ(catalogo->Filas() - 1, 2);

    // El texto es literal: "%" no es comodín; las comillas no llegan a la caja.
    Buscar("TxtSu1", "beta 5%");
    // If "%" worked as a wildcard, BETA 500 would match as well.
    EXPECT_EQ(Columna(catalogo, 0), QStringList({"B-1"}));
    Buscar("TxtSu1", "b'e\"ta");
    // Both kinds of quote are dropped and the letters become capitals: b'e"ta ends up as BETA.
    EXPECT_EQ(caja->text(), "BETA");

    // F2 marca la búsqueda automática, la guarda y deshabilita los "?"; cada letra busca.
    QTest::keyClick(caja, Qt::Key_F2);
    EXPECT_TRUE(Control<QCheckBox>("ChkBus")->isChecked());
    EXPECT_EQ(BusquedaUsuario, 1);
    // The preference is stored in the user's row as well as in the global, so both are checked.
    EXPECT_EQ(Numero("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 0"), 1);
    EXPECT_FALSE(Control<QPushButton>("CmdSum")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("CmdSel")->isEnabled());
    caja->clear();
    // With automatic search on, emptying the box by code also refreshes the grid.
    EXPECT_EQ(catalogo->Filas() - 1, 3);
    Teclear(caja, "a");
    // The BETA names contain an A too, so finding just A-1 shows that the search compares the
    // start of the name.
    EXPECT_EQ(Columna(catalogo, 0), QStringList({"A-1"}));

    // Arriba al combo, abajo a la grilla; F2 en la grilla vuelve a la caja.
    QTest::keyClick(caja, Qt::Key_Up);
    EXPECT_TRUE(Control<QComboBox>("CboSum")->hasFocus());
    QTest::keyClick(Control<QComboBox>("CboSum"), Qt::Key_Return);
    EXPECT_TRUE(caja->hasFocus());
    QTest::keyClick(caja, Qt::Key_Down);
    EXPECT_TRUE(catalogo->hasFocus());
    EXPECT_EQ(catalogo->ColorSeleccion(), kColorGrisClaro);
    // The button follows the focus: it is enabled on entering the grid and disabled on going back
    // to the box.
    EXPECT_TRUE(Control<QPushButton>("CmdAgregar")->isEnabled());
    QTest::keyClick(catalogo, Qt::Key_F2);
    EXPECT_TRUE(caja->hasFocus());
    EXPECT_FALSE(Control<QPushButton>("CmdAgregar")->isEnabled());

    // Enter en la grilla es "Agregar >>".
    QTest::keyClick(caja, Qt::Key_Down);
    QTest::keyClick(catalogo, Qt::Key_Return);
    EXPECT_EQ(Numero("SELECT count(*) FROM TblSeleccion WHERE SelCod = 'A-1' AND SelAct = 1"), 1);
}

// Con la búsqueda automática, el aviso de lista vacía no interrumpe el tecleo: llega cuando
// el usuario se detiene y le devuelve la caja sin texto seleccionado.
TEST_F(SeleccionSuministros, ElAvisoDeLaBusquedaAutomaticaEsperaAlUsuario)
{
    Catalogo(kClases[0], "A-1", "ALFA", "F", "C");
    // Has to be set before Abrir so that the window opens with the preference already on.
    BusquedaUsuario = 1;
    Abrir("SelMedEse");
    Clic("CmdNuevo");
    // Widgets report keyboard focus when their window is the active one, and this test checks the
    // focus after the message.
    QApplication::setActiveWindow(mdi);
    auto* caja = Control("TxtSu1");
    caja->setFocus();
    servicios.Limpiar();
    Teclear(caja, "qx");
    EXPECT_EQ(caja->text(), "QX");
    EXPECT_EQ(catalogo->Filas(), 1);
    EXPECT_TRUE(servicios.Textos().isEmpty());

    // La pausa llega: sin esperar el tiempo real, el temporizador corre ya.
    for (QTimer* pausa : ventana->findChildren<QTimer*>())
        if (pausa->isActive() && pausa->isSingleShot()) pausa->setInterval(0);
    // The shortened timer still needs the event loop in order to fire, and qWaitFor runs it until
    // the message appears or the wait expires.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !servicios.Textos().isEmpty(); }));
    EXPECT_EQ(servicios.Textos(), QStringList({"No hay medicamentos con esa búsqueda."}));
    EXPECT_TRUE(caja->hasFocus());
    // Selected text would be replaced by the next key: typing Z would leave just Z instead of QXZ.
    EXPECT_TRUE(caja->selectedText().isEmpty());
    Teclear(caja, "Z");
    EXPECT_EQ(caja->text(), "QXZ");
}

TEST_F(SeleccionSuministros, UnErrorDeLaBaseDeshaceLaAgregacionYLaEtapa)
{
    Catalogo(kClases[0], "A-1", "ALFA", "F", "C");
    Abrir("SelMedEse");
    Clic("CmdNuevo");
    // Makes any update of TblAdministrativos fail from now on. It is installed after CmdNuevo so
    // that the window loads normally and the failure falls on the addition.
    EscribirGuionBase(Base(),
                      "CREATE TRIGGER Falla BEFORE UPDATE ON TblAdministrativos BEGIN SELECT RAISE(ABORT, 'x'); END;");
    Agregar("A-1");
    EXPECT_EQ(servicios.UltimoTexto(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    // ABORT undoes just the statement that failed, so finding no row here shows that the insertion
    // shared a transaction with the stage and was rolled back with it.
    EXPECT_EQ(Numero("SELECT count(*) FROM TblSeleccion WHERE SelId > 0"), 0);
    EXPECT_EQ(Etapas6(), 0);
    EXPECT_EQ(EtapaActual, 5);
    // The screen has to agree with the database: count at 0 and nothing but the title row in the
    // grid.
    EXPECT_EQ(Control("TxtNro")->text(), "0");
    EXPECT_EQ(seleccion->Filas(), 1);
}

TEST_F(SeleccionSuministros, LasGrillasMuestranSuAyudaSuMenuYExportan)
{
    Catalogo(kClases[2], "R-1", "AGAR", "FRASCO", "500 G");
    Elegido(1, 3, "R-1", "AGAR", 1);
    Abrir("SelReaEse");
    Clic("CmdNuevo");

    // La ayuda de una fila de la selección no muestra la clave oculta.
    const QRect celda = seleccion->visualRect(seleccion->model()->index(0, 1));
    // El puntero pudo quedar en ese punto (otra vuelta de la prueba): moverse al mismo punto no
    // es un movimiento.
    QTest::mouseMove(seleccion->viewport(), celda.topLeft());
    QTest::mouseMove(seleccion->viewport(), celda.center());
    // F and C come from the row written by Elegido, not from the catalogue's FRASCO and 500 G. The
    // key, 1, does not appear.
    EXPECT_EQ(seleccion->toolTip(), "R-1, AGAR, F, C");

    QStringList opciones;
    // Must be registered before the event is sent, because the menu takes control while it is
    // open; its titles are copied during that time.
    AlAbrirMenuOpcion("", [&opciones](QMenu* menu) { opciones = TitulosVisibles(menu); });
    QContextMenuEvent clic(QContextMenuEvent::Mouse, celda.center(),
                           seleccion->viewport()->mapToGlobal(celda.center()));
    QApplication::sendEvent(seleccion->viewport(), &clic);
    // The menu counts what the user sees: the title row is not among the rows, nor the hidden key
    // among the columns.
    EXPECT_TRUE(opciones.contains("Número de Filas: 1")) << opciones.join(", ").toStdString();
    EXPECT_TRUE(opciones.contains("Número de Columnas: 4"));
    EXPECT_TRUE(opciones.contains("Exportar Grilla a Excel (F5)"));
    // Confirms that the awaited menu did open; otherwise the handler would still be pending.
    EXPECT_EQ(MenusSinAbrir(), 0);

    // F5 en la grilla pregunta antes de exportar.
    InstalarExportacionGrillas();
    servicios.Limpiar();
    servicios.Responder({false});
    catalogo->setFocus();
    QTest::keyClick(catalogo, Qt::Key_F5);
    // The queued "No" was used up, which shows that the question was asked.
    EXPECT_EQ(servicios.RespuestasPendientes(), 0);
}

// La forma modal, abierta con una elección del menú "Suministros".
TEST_F(SeleccionSuministros, LaFormaModalAbreCargadaYNoEscribeLaEtapa)
{
    Catalogo(kClases[1], "I-1", "GASA", "PAQUETE", "UNIDAD");
    Catalogo(kClases[1], "I-2", "JERINGA", "UNIDAD", "5 ML");
    Elegido(1, 2, "I-2", "JERINGA", 1);
    QPushButton boton("&Seleccionar", mdi);
    boton.show();

    // Closing the menu without choosing gives 0, which is not the tipo of any class.
    AlAbrirMenuOpcion("");
    EXPECT_EQ(FrmOtrSelSum::ElegirClase(&boton), 0);
    AlAbrirMenuOpcion("Insumos Esenciales");
    ASSERT_EQ(FrmOtrSelSum::ElegirClase(&boton), 2);

    bool revisada = false;
    // Seleccionar does not return until the modal window closes, so the checks are queued
    // beforehand and run from the window's own event loop.
    QTimer::singleShot(0, [&] {
        const auto abiertas = VentanasDeClase<FrmOtrSelSum>();
        ASSERT_EQ(abiertas.size(), 1);
        // The fixture's pointers are moved to the modal window so that Control, Clic and Agregar
        // work on it.
        ventana = abiertas.first();
        catalogo = ventana->findChild<Grilla*>("VfxSum");
        seleccion = ventana->findChild<Grilla*>("VfxSel");
        EXPECT_TRUE(ventana->isModal());
        EXPECT_EQ(ventana->windowTitle(), "Seleccionar > Insumos Esenciales");
        // There is no CmdNuevo here: the grids must be filled on opening.
        EXPECT_EQ(ventana->findChild<QPushButton*>("CmdNuevo"), nullptr);
        EXPECT_EQ(Control<QCheckBox>("ChkBus")->text(), "Búsqueda Automática");
        EXPECT_EQ(Columna(catalogo, 0), QStringList({"I-1", "I-2"}));
        EXPECT_EQ(catalogo->AnchoColumna(0), 700);
        EXPECT_EQ(Control("TxtNro")->text(), "1");
        // focusWidget gives the window's focused child even while the window is not active, which
        // is set on the next line.
        EXPECT_EQ(ventana->focusWidget(), Control("TxtSu1"));
        QApplication::setActiveWindow(ventana);
        Agregar("I-1");
        EXPECT_EQ(Control("TxtNro")->text(), "2");
        Clic("CmdAceptar");
        revisada = true;
        // If Aceptar left the window open, it is closed here, since otherwise Seleccionar would
        // keep waiting.
        if (ventana->isVisible()) ventana->close();
    });
    // Takes no class as argument; it opens the one just picked in ElegirClase, as the title
    // checked above shows.
    FrmOtrSelSum::Seleccionar();
    // Shows that the queued checks ran to the end; an ASSERT that fails inside the lambda leaves
    // the lambda, not the test.
    EXPECT_TRUE(revisada);
    EXPECT_EQ(servicios.UltimoTexto(), kGuardada);
    EXPECT_EQ(Numero("SELECT count(*) FROM TblSeleccion WHERE SelId > 0 AND SelAct = 1"), 2);
    // Adding and accepting from the modal window leave the stage at 5 with no record of stage 6,
    // unlike the same steps in FrmSelSum.
    EXPECT_EQ(EtapaActual, 5);
    EXPECT_EQ(Etapas6(), 0);
    EXPECT_TRUE(VentanasDeClase<FrmOtrSelSum>().isEmpty());
}

}  // namespace
