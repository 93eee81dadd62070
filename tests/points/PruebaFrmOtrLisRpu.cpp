/*
 * Checks the list of reports in its four modes (IMM, RAA, CPT, IFV) against a seeded database:
 * what it shows, how it searches, what it hands to the report window and when it lets a row be
 * deleted. ConLista opens a fresh list for the length of one lambda, so a test changes tables
 * between openings and the next list loads the new state. servicios gives the answers prepared
 * beforehand to the questions and keeps the messages for comparison. A few globals steer the
 * window and are set before it opens or put back after use.
 */
#include "PruebaInformesAtencionesDatos.h"
#include "PruebaVentanaInforme.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "points/widgets/FrmOtrLisRpu.h"
#include "points/widgets/FrmQumPunRep.h"
#include "shared/Colores.h"
#include "shared/Etapas.h"
#include "shared/ValoresConexion.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"
#include "support/AlMostrarse.h"
#include "support/UsuarioSimulado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

#include <memory>

namespace {

void ProcesarListaRpu()
{
    // processEvents alone can leave objects waiting for deleteLater, so those deletions are sent
    // explicitly. Several rounds let events queued by one deletion run in the next.
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// La base de los informes de los puntos con el punto 0 (el almacén) y, en 2026:
//   IMM 1 (punto 1, marzo, manual), IMM 2 (punto 2, febrero, por archivo), IMM 9 (punto 0, marzo);
//   RAA 1 (punto 1, febrero, S), RAA 2 (punto 1, marzo, P/MAL), RAA 9 (punto 0, marzo, S);
//   CPT 11 (punto 1, primer trimestre) con su CPTP 5; IFV 1 (punto 0, enero) y 2 (punto 1, febrero).
class ListaRpu : public VentanaInformePrueba<BaseRaa, FrmQumPunRep> {
protected:
    ListaRpu()
    {
        // Record 9 of IMM and of RAA belongs to point 0, to show which modes list it. CPTP 6
        // repeats the program of CPTP 5 in 2025, and TblReportados has both March and February for
        // the same point, so that a deletion can be seen to stop at its own year and month.
        // Details matter for the counts: IMM 1 has two rows in TblIMM and IMM 2 has one.
        EscribirGuionBase(
            bd(),
            "INSERT INTO TblIMMs (IMMId, PunId, IMMNro, IMMMes, IMMGes, IMMReg, IMMRep, IMMCon, IMMTip, RepId) VALUES "
            "(1, 1, 3, 'marzo', 2026, 1, 2, 3, 'Registro Manual', 1),"
            "(2, 2, 2, 'febrero', 2026, 12, 1, 1, 'Archivo de Consolidación', 2),"
            "(9, 0, 3, 'marzo', 2026, 1, 1, 1, 'Registro Manual', 1);"
            "INSERT INTO TblIMM (IMMId, SelId) VALUES (1, 1), (1, 2), (2, 1);"
            "INSERT INTO TblReportados (PunId, InsId, InsCod, RdoTip, RdoNro, RdoMes, RdoGes, RepId, RdoFch) VALUES "
            "(1, 1, '101', 1, 3, 'marzo', 2026, 1, '2026-04-01'), (1, 1, '101', 1, 2, 'febrero', 2026, 1, "
            "'2026-03-01');"
            "INSERT INTO TblRAAs (RAAId, PunId, FinId, PrgId, RAANro, RAAMes, RAAGes, RAAReg, RAARep, RAACon, RAATip, "
            "RepId) VALUES (1, 1, 1, 0, 2, 'febrero', 2026, 1, 1, 1, 'Registro Manual', 1),"
            "(2, 1, 2, 101, 3, 'marzo', 2026, 1, 1, 1, 'Registro Manual', 1),"
            "(9, 0, 1, 0, 3, 'marzo', 2026, 1, 1, 1, 'Registro Manual', 1);"
            "INSERT INTO TblRAA (RAAId, PreId, RAANro, RAACos, RAASum) VALUES (1, 1, 5, '1', '0'), (2, 4, 1, '1', '0');"
            "INSERT INTO TblCPTs (CPTId, PunId, CPTNro, CPTTri, CPTGes, CPTMax, CPTMin, CPTReg, CPTRep, CPTCon, RepId) "
            "VALUES (11, 1, 1, 'primer trimestre', 2026, '4', '2', 1, 1, 1, 1);"
            "INSERT INTO TblCPT (CPTId, SelId) VALUES (11, 1), (11, 2);"
            "INSERT INTO TblCPTPs (CPTPId, PunId, PrgId, CPTPNro, CPTPTri, CPTPGes, CPTPMax, CPTPMin, RepId) "
            "VALUES (5, 1, 101, 1, 'primer trimestre', 2026, '4', '2', 1), (6, 1, 101, 1, 'primer trimestre', 2025, "
            "'4', '2', 1);"
            "INSERT INTO TblCPTP (CPTPId, SelId, CPTPMED) VALUES (5, 1, '0'), (6, 1, '0');"
            "INSERT INTO TblIFVs (IfvId, PunId, IfvNro, IfvMes, IfvGes, IfvReg, IfvRep, IfvCon, RepId) "
            "VALUES (1, 0, 1, 'enero', 2026, 1, 1, 1, 2), (2, 1, 2, 'febrero', 2026, 1, 1, 1, 1);");
    }
    // The global outlives the fixture, and a value left on would change how the next test's list
    // searches.
    ~ListaRpu() override { BusquedaUsuario = 0; }

    // Abre la lista del código y corre la revisión con ella abierta.
    void ConLista(const QString& codigo, const std::function<void(FrmOtrLisRpu*)>& revisar)
    {
        // Set before the window is built. The list lives on the stack, so it is destroyed on
        // return and the next call loads whatever the test has written since.
        VentanaActual = codigo;
        FrmOtrLisRpu lista(codigo);
        lista.show();
        QApplication::setActiveWindow(&lista);
        revisar(&lista);
    }
    // Toma la fila y pulsa Supr en la lista.
    static void Suprimir(FrmOtrLisRpu* lista, int columna, const QString& texto)
    {
        // Column 0 holds the record id and column 1 the point code; deletion tests search by id
        // because one point can have several records.
        PruebaSelector::TomarFila(lista, columna, texto);
        QTest::keyClick(PruebaSelector::Lista(lista), Qt::Key_Delete);
    }
};

TEST_F(ListaRpu, CadaModoTieneSuTituloColumnasYFilasYElImmYElCptDejanFueraElPunto0)
{
    struct Caso {
        const char* codigo;
        const char* titulo;
        QStringList busqueda;
        int columnas;
        QStringList codigos;
    };
    // The codes come newest month first: IFV shows 101 (February) before 0 (January). Point 0 has
    // an IMM for March that must not appear, while its RAA and IFV must.
    const Caso casos[] = {
        {"QumPunRepImm",
         "Lista de Reportes (IMM)",
         {"Código", "Punto de Información", "Mes", "Envío de Información", "PI/Reg/Rep/Con"},
         11,
         {"101", "102"}},
        {"QumPunRepRaa",
         "Lista de Reportes (RAA)",
         {"Código", "Punto de Información", "Mes", "Envío de Información", "PI/Reg/Rep/Con"},
         15,
         {"0", "101", "101"}},
        {"QumPunRepCpt",
         "Lista de Reportes (CPT)",
         {"Código", "Punto de Información", "Trimestre", "PI/Reg/Rep/Con"},
         12,
         {"101"}},
        {"QumPunRepIfv",
         "Lista de Reportes (IFV)",
         {"Código", "Punto de Información", "Mes", "PI/Reg/Rep/Con"},
         8,
         {"101", "0"}},
    };
    for (const Caso& caso : casos) {
        ConLista(caso.codigo, [&](FrmOtrLisRpu* lista) {
            EXPECT_EQ(lista->windowTitle(), caso.titulo);
            auto* col = PruebaSelector::Control<QComboBox>(lista, "CboCol");
            QStringList entradas;
            for (int i = 0; i < col->count(); ++i) entradas << col->itemText(i);
            EXPECT_EQ(entradas, caso.busqueda) << caso.codigo;
            EXPECT_EQ(col->currentText(), "Punto de Información");
            EXPECT_EQ(Lista(lista)->Columnas(), caso.columnas) << caso.codigo;
            EXPECT_EQ(Columna(lista, 1), caso.codigos) << caso.codigo;
            // Cabe en el ancho de la principal.
            EXPECT_LE(lista->width(), FrmMdi::TamanoDisenio().width()) << caso.codigo;
        });
    }
    // La fila del RAA: siglas de la fuente y el programa, el representante entero y el nivel.
    ConLista("QumPunRepRaa", [](FrmOtrLisRpu* lista) {
        const Grilla* g = Lista(lista);
        const int fila = int(Columna(lista, 0).indexOf("2")) + 1;
        EXPECT_EQ(g->Texto(fila, 4), "P MAL");
        EXPECT_EQ(g->Texto(fila, 11), "ANA PEREZ ROJAS");
        // The full name is stored in a column of width 0, so it can be read from the row without
        // being shown.
        EXPECT_EQ(g->AnchoColumna(11), 0);
    });
}

TEST_F(ListaRpu, LaPrimeraCargaMuestraLosCincuentaMasNuevosConEmpatesYLaBusquedaLlegaALosDemas)
{
    // 49 puntos en abril, 3 de un mismo nombre en enero (empatan) y uno en enero que queda fuera.
    for (int p = 10; p < 63; ++p) {
        // 10 to 58 are the 49 points of April; 59, 60 and 61 share the name IGUAL and 62 is ZZZ,
        // all four in January.
        const int mes = p < 59 ? 4 : 1;
        const QString nombre = p < 59 ? QStringLiteral("P%1").arg(p) : p < 62 ? "IGUAL" : "ZZZ";
        EscribirBase(bd(), "INSERT INTO TblPuntos (PunId, PunTip, PunCod, PunNom, PunCla) VALUES (?, 1, ?, ?, 'C.S.')",
                     {p, QString::number(p), nombre});
        // The month text is the same for each row, so the order by month has to come from IMMNro.
        // Ids start at 110 to stay clear of the seeded 1, 2 and 9.
        EscribirBase(bd(),
                     "INSERT INTO TblIMMs (IMMId, PunId, IMMNro, IMMMes, IMMGes, IMMReg, IMMRep, IMMCon, IMMTip, "
                     "RepId) "
                     "VALUES (?, ?, ?, 'mes', 2026, 1, 1, 1, 'Registro Manual', 1)",
                     {100 + p, p, mes});
    }
    ConLista("QumPunRepImm", [](FrmOtrLisRpu* lista) {
        // 49 de abril, el de marzo y ninguno de febrero o enero: 50, sin empates que sumar.
        EXPECT_EQ(Lista(lista)->Filas() - 1, 50);
        EXPECT_FALSE(Columna(lista, 2).contains("C.S. ZZZ"));
        // ZZZ was cut from the first load, so finding it shows that the search goes back to the
        // database rather than filtering the loaded rows.
        Buscar(lista, "TxtBus", "ZZ");
        EXPECT_EQ(Columna(lista, 2), QStringList({"C.S. ZZZ"}));
    });
    // Without the March and February records the fiftieth place falls to a January IGUAL. Its two
    // namesakes tie with it, so 49 + 3 = 52 rows; ZZZ has the same month but sorts after them.
    EscribirBase(bd(), "DELETE FROM TblIMMs WHERE IMMId IN (1, 2)");
    ConLista("QumPunRepImm", [](FrmOtrLisRpu* lista) {
        // 49 de abril y los tres "IGUAL" de enero, que empatan con el 50.
        EXPECT_EQ(Lista(lista)->Filas() - 1, 52);
        EXPECT_FALSE(Columna(lista, 2).contains("C.S. ZZZ"));
    });
}

TEST_F(ListaRpu, LaBusquedaPorConteosAgregaLasTresCondicionesConUnaSolaCaja)
{
    ConLista("QumPunRepImm", [this](FrmOtrLisRpu* lista) {
        auto* col = PruebaSelector::Control<QComboBox>(lista, "CboCol");
        col->setCurrentIndex(col->findText("PI/Reg/Rep/Con"));
        EXPECT_FALSE(PruebaSelector::Control(lista, "TxtBus")->isVisibleTo(lista));
        EXPECT_TRUE(PruebaSelector::Control(lista, "TxtBu1")->isVisibleTo(lista));
        // Reg 1 (el 101) y 12 (el 102) empiezan con 1; las cajas vacías no excluyen.
        Buscar(lista, "TxtBu1", "1");
        EXPECT_EQ(Columna(lista, 1), QStringList({"101", "102"}));
        Buscar(lista, "TxtBu1", "12");
        EXPECT_EQ(Columna(lista, 1), QStringList({"102"}));
        servicios.Limpiar();
        // Neither seeded record has a count starting with 7 (1, 2, 3 and 12, 1, 1), so the grid
        // keeps just its heading row.
        Buscar(lista, "TxtBu2", "7");
        EXPECT_EQ(Lista(lista)->Filas(), 1);
        EXPECT_EQ(servicios.UltimoTexto(), "No hay reportes (IMM) con esa búsqueda.");
        // Sin fila no hay elección.
        QTest::mouseClick(PruebaSelector::Control<QPushButton>(lista, "CmdAceptar"), Qt::LeftButton);
        EXPECT_EQ(servicios.UltimoTexto(), "Seleccionar el registro de la lista.");
    });
}

TEST_F(ListaRpu, AceptarPasaLaFilaALaVentanaDeReportesConElEspacioFinal)
{
    struct Caso {
        const char* codigo;
        const char* punto;
    };
    for (const Caso caso : {Caso{"QumPunRepImm", "C.S. NORTE (101) "}, Caso{"QumPunRepRaa", "C.S. NORTE (101) "},
                            Caso{"QumPunRepCpt", "C.S. NORTE (101) "}, Caso{"QumPunRepIfv", "C.S. NORTE (101) "}}) {
        NivelConsolidacion = 4;
        AbrirVentana(caso.codigo);
        ventana->resize(1200, 700);
        // Must exist before the click on CmdNuevo: the list opens during that click and this
        // callback chooses the row and accepts.
        AlMostrarse<FrmOtrLisRpu> lista([](FrmOtrLisRpu* l) {
            PruebaSelector::TomarFila(l, 1, "101");
            QTest::mouseClick(l->findChild<QPushButton*>("CmdAceptar"), Qt::LeftButton);
        });
        AlAbrirMenuOpcion("Individual");
        Clic(Boton("CmdNuevo"));
        ProcesarListaRpu();
        QApplication::setActiveWindow(ventana);
        ASSERT_TRUE(lista.Atendido()) << caso.codigo;
        const Grilla* cab = Control<Grilla>("VfxCab");
        QStringList cabecera;
        // Label and value sit in two cells of a row and are joined, so the expected text is the
        // label, the point and its final space with nothing between.
        for (int f = 0; f < cab->Filas(); ++f) cabecera << cab->Texto(f, 0) + cab->Texto(f, 1);
        // El texto del punto llega entero, con el espacio final.
        EXPECT_TRUE(cabecera.contains(QStringLiteral("Punto de Información:") + QString::fromUtf8(caso.punto)))
            << cabecera.join('|').toStdString();
        EXPECT_EQ(ventana->TipoReporte(), "Individual") << caso.codigo;
        delete ventana.data();
    }
}

// --- Eliminación ---------------------------------------------------------------------------

TEST_F(ListaRpu, UnImmImportadoDaElErrorYUnoQueNoEsElUltimoNada)
{
    Informe(3, 1, 4);  // el 101 ya tiene abril: marzo no es su último
    ConLista("QumPunRepImm", [this](FrmOtrLisRpu* lista) {
        servicios.Limpiar();
        // IMM 2 came by file, so the refusal names the place where such records are removed.
        Suprimir(lista, 0, "2");
        EXPECT_EQ(servicios.UltimoTexto(),
                  "Esta ventana solo permite eliminar (IMM) registrados de forma manual.\n\n"
                  "Para eliminar (IMM) registrados por archivo de consolidación ir a:\n"
                  "Administración > Eliminaciones > Archivos de Consolidación (AC).");
        servicios.Limpiar();
        Suprimir(lista, 0, "1");
        // An IMM that is not the last of its point is refused in silence, and the row keeps the
        // light grey of a choice.
        EXPECT_TRUE(servicios.Mensajes().empty());
        EXPECT_EQ(Lista(lista)->ColorSeleccion(), kColorGrisClaro);
    });
    EXPECT_EQ(Entero("SELECT count(*) FROM TblIMMs"), 4);
}

TEST_F(ListaRpu, ElImmAvisaElImmcYElCptDelTrimestreConElPunto)
{
    // The obstacles are checked in order: with both an IMMC and a CPT present, the IMMC is named
    // first. Once it is deleted, the same key names the CPT.
    Consolidado(3);
    ConLista("QumPunRepImm", [this](FrmOtrLisRpu* lista) {
        servicios.Limpiar();
        Suprimir(lista, 0, "1");
        EXPECT_EQ(servicios.UltimoTexto(), "Antes de eliminar el (IMM) de marzo debe eliminar el (IMMC) de marzo.");
        EXPECT_EQ(Lista(lista)->ColorSeleccion(), kColorGrisClaro);
    });
    EscribirBase(bd(), "DELETE FROM TblIMMCs");
    ConLista("QumPunRepImm", [this](FrmOtrLisRpu* lista) {
        servicios.Limpiar();
        Suprimir(lista, 0, "1");
        // March belongs to the first quarter, the one CPT 11 of point 1 covers.
        EXPECT_EQ(servicios.UltimoTexto(),
                  "Antes de eliminar el (IMM) de marzo debe eliminar el (CPT) del primer trimestre del C.S. NORTE.");
    });
    EXPECT_EQ(Entero("SELECT count(*) FROM TblIMMs"), 3);
}

TEST_F(ListaRpu, UnNoNoCambiaNadaYUnSiBorraElImmConSusReportadosYEnfocaLaLista)
{
    // CPT 11 would stop the deletion before the first question.
    EscribirBase(bd(), "DELETE FROM TblCPTs");
    ConLista("QumPunRepImm", [this](FrmOtrLisRpu* lista) {
        // Two rounds: a no to the first question, then a yes followed by a no to the second.
        // Neither may delete.
        for (const auto& respuestas : {std::initializer_list<bool>{false}, {true, false}}) {
            servicios.Limpiar();
            servicios.Responder(respuestas);
            Suprimir(lista, 0, "1");
            // No answer left over means the window asked as many times as expected: once in the
            // first round and twice in the second.
            EXPECT_EQ(servicios.RespuestasPendientes(), 0);
            EXPECT_EQ(Lista(lista)->Filas() - 1, 2);
            EXPECT_EQ(Lista(lista)->ColorSeleccion(), kColorGrisClaro);
        }
        // Limpiar runs at the start of each round, so these are the two questions of the second
        // one.
        EXPECT_EQ(servicios.Textos(),
                  QStringList({"¿Desea eliminar el (IMM) de marzo del C.S. NORTE?",
                               "¿Esta totalmente seguro que desea eliminar el (IMM) de marzo del C.S. NORTE?"}));
        EXPECT_EQ(Entero("SELECT count(*) FROM TblIMMs WHERE IMMId = 1"), 1);
        bool rojaAlPreguntar = false;
        // The row turns red while the question is open, which can be seen just from inside the
        // callback; afterwards it is grey again or gone.
        servicios.AlPreguntar([&] { rojaAlPreguntar = Lista(lista)->ColorSeleccion() == kColorRojo; });
        servicios.Responder({true, true});
        // Clears the messages; the answers given above must survive it, since the deletion needs
        // both.
        servicios.Limpiar();
        Suprimir(lista, 0, "1");
        EXPECT_TRUE(rojaAlPreguntar);
        EXPECT_EQ(servicios.UltimoTexto(), "El (IMM) se eliminó correctamente.");
        EXPECT_EQ(Columna(lista, 0), QStringList({"2"}));
        EXPECT_EQ(QApplication::focusWidget(), Lista(lista));
    });
    EXPECT_EQ(Entero("SELECT count(*) FROM TblIMMs WHERE IMMId = 1"), 0);
    EXPECT_EQ(Entero("SELECT count(*) FROM TblIMM WHERE IMMId = 1"), 0);
    EXPECT_EQ(Entero("SELECT count(*) FROM TblIMM"), 1);
    // Sólo la fila de marzo del punto.
    EXPECT_EQ(Filas("SELECT RdoNro FROM TblReportados"), QStringList({"2"}));
}

TEST_F(ListaRpu, ElRaaEsElUltimoDeSuFuenteYProgramaYElCptSeVaConSusProgramas)
{
    // Gives the February RAA of source S a RAAC, which must be removed before it.
    Raac(2, 1, 0);
    ConLista("QumPunRepRaa", [this](FrmOtrLisRpu* lista) {
        // Febrero S es el último de S aunque el punto tenga marzo en P; su RAAC lo sostiene.
        servicios.Limpiar();
        Suprimir(lista, 0, "1");
        EXPECT_EQ(servicios.UltimoTexto(), "Antes de eliminar el (RAA) de febrero debe eliminar el (RAAC) de febrero.");
        servicios.Responder({true, true});
        Suprimir(lista, 0, "2");
        EXPECT_EQ(servicios.UltimoTexto(), "El (RAA) se eliminó correctamente.");
    });
    // RAA 2 is gone with its detail; 1 was held back and 9 belongs to point 0.
    EXPECT_EQ(Filas("SELECT RAAId FROM TblRAAs ORDER BY RAAId"), QStringList({"1", "9"}));
    EXPECT_EQ(Filas("SELECT RAAId FROM TblRAA"), QStringList({"1"}));

    PedidoConsolidado(1);
    ConLista("QumPunRepCpt", [this](FrmOtrLisRpu* lista) {
        servicios.Limpiar();
        Suprimir(lista, 0, "11");
        EXPECT_EQ(servicios.UltimoTexto(),
                  "Antes de eliminar el (CPT) del primer trimestre debe eliminar el (CPTC) del primer trimestre.");
    });
    EscribirBase(bd(), "DELETE FROM TblCPTCs");
    ConLista("QumPunRepCpt", [this](FrmOtrLisRpu* lista) {
        servicios.Limpiar();
        servicios.Responder({true, true});
        Suprimir(lista, 0, "11");
        EXPECT_EQ(servicios.Textos().first(), "¿Desea eliminar el (CPT) del primer trimestre del C.S. NORTE?");
        EXPECT_EQ(servicios.UltimoTexto(), "El (CPT) se eliminó correctamente.");
        // La única fila se fue: sólo queda "&Cancelar", amarillo y con el foco.
        EXPECT_FALSE(Lista(lista)->isEnabled());
        EXPECT_FALSE(PruebaSelector::Control<QPushButton>(lista, "CmdAceptar")->isEnabled());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "CmdCancelar");
        EXPECT_EQ(ColorFondo(PruebaSelector::Control<QPushButton>(lista, "CmdCancelar")), kColorAmarillo);
    });
    EXPECT_EQ(Entero("SELECT count(*) FROM TblCPTs"), 0);
    EXPECT_EQ(Entero("SELECT count(*) FROM TblCPT"), 0);
    // Las de otra gestión se quedan.
    EXPECT_EQ(Filas("SELECT CPTPId FROM TblCPTPs"), QStringList({"6"}));
    EXPECT_EQ(Filas("SELECT CPTPId FROM TblCPTP"), QStringList({"6"}));
}

TEST_F(ListaRpu, UnFalloNoCambiaNadaYLasGestionesDeSoloConsultaNoEliminan)
{
    EscribirBase(bd(), "DELETE FROM TblCPTs");
    // Un disparador hace fallar el último borrado del IMM: nada de lo anterior queda hecho.
    EscribirBase(bd(),
                 "CREATE TRIGGER FallaReportados BEFORE DELETE ON TblReportados BEGIN SELECT RAISE(ABORT, 'x'); END");
    ConLista("QumPunRepImm", [this](FrmOtrLisRpu* lista) {
        servicios.Limpiar();
        servicios.Responder({true, true});
        Suprimir(lista, 0, "1");
        EXPECT_EQ(servicios.UltimoTexto(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
        EXPECT_EQ(Lista(lista)->Filas() - 1, 2);
    });
    // Both details of IMM 1 are still there, although deleting from TblReportados comes last: the
    // steps are undone as one.
    EXPECT_EQ(Entero("SELECT count(*) FROM TblIMM WHERE IMMId = 1"), 2);
    EXPECT_EQ(Entero("SELECT count(*) FROM TblIMMs WHERE IMMId = 1"), 1);
    EscribirBase(bd(), "DROP TRIGGER FallaReportados");

    ConLista("QumPunRepImm", [this](FrmOtrLisRpu* lista) {
        // La gestión cerrada se abre con la lista ya cargada (la prueba no tiene su archivo).
        GestionCerradaAbierta = true;
        servicios.Limpiar();
        Suprimir(lista, 0, "1");
        // Put back before leaving, because the global would reach the next list and the next
        // tests.
        GestionCerradaAbierta = false;
        EXPECT_EQ(servicios.UltimoTexto(),
                  "Los reportes de una gestión abierta sólo para consulta no se pueden eliminar.");
    });
    // This stage leads to the same refusal without the closed-year flag. It stays set for the IFV
    // list below, where the key gives no message at all.
    EtapaActual = 16;
    ConLista("QumPunRepRaa", [this](FrmOtrLisRpu* lista) {
        servicios.Limpiar();
        Suprimir(lista, 0, "2");
        EXPECT_EQ(servicios.UltimoTexto(),
                  "Los reportes de una gestión abierta sólo para consulta no se pueden eliminar.");
    });
    // En el IFV Supr no hace nada.
    ConLista("QumPunRepIfv", [this](FrmOtrLisRpu* lista) {
        servicios.Limpiar();
        Suprimir(lista, 0, "1");
        EXPECT_TRUE(servicios.Mensajes().empty());
    });
    // Same counts as seeded, so none of the attempts removed a record.
    EXPECT_EQ(Entero("SELECT count(*) FROM TblIMMs"), 3);
    EXPECT_EQ(Entero("SELECT count(*) FROM TblRAAs"), 3);
}

}  // namespace
