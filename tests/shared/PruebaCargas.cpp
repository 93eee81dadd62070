/*
 * Loads query results into a grid and reads the cells back, checking the text each value takes,
 * the messages and questions raised on the way, and what is left in the shared TotalRegistros. The
 * fixture prepares a connection, a small table and a grid with a heading row, and each test then
 * runs one or more loads over them. Loads append to whatever the grid already holds, so a test
 * that needs a fresh start calls IniciarGrilla again first. TotalRegistros begins at -1, which no
 * row count can equal, so an untouched total can be told from a total of zero.
 */
#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Casillas.h"
#include "shared/Conexion.h"
#include "shared/ValoresConsulta.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"
#include "support/EntornoPrueba.h"

#include <QEvent>
#include <QTest>

#include <vector>

namespace {

// Las consultas corren sobre la base de datos de verdad.
class CargasPrueba : public PruebaQuma {
protected:
    CargasPrueba()
    {
        CrearBasePrincipal();
        AbrirBaseDatos();
        // A TEMP table exists only in the connection that created it, so the loads must run on
        // this same one. The rows are picked for their edges: a quote inside a name, a Null in two
        // different columns, a real with no fraction, a text shaped like a date with month 13, and
        // a date with and without a time.
        EscribirGuionBase(ConexionActual(),
                          "CREATE TEMP TABLE Prueba (Id INTEGER, Nom TEXT, Cos REAL, Fch TEXT, Dat INTEGER);"
                          "INSERT INTO Prueba VALUES (1, 'O''Neil', 2.5, '2024-03-07', NULL);"
                          "INSERT INTO Prueba VALUES (2, NULL, 3.0, '2024-03-07 10:15:00', 0);"
                          "INSERT INTO Prueba VALUES (3, '2024-13-45', -0.1, '2024-03-07 00:00:00', 1);");
        IniciarGrilla(&grilla, 5, {"Id", "Nombre", "Costo", "Fecha", "Dato"});
        TotalRegistros = -1;
    }

    // Una consulta de n filas numeradas 1..n.
    static constexpr const char* kNumeros =
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < ?) SELECT x FROM n";

    Grilla grilla;
};

TEST_F(CargasPrueba, CadaValorSeMuestraEnSuFormaDeTexto)
{
    CargarGrillaNulos(&grilla, "SELECT Id, Nom, Cos, Fch, Dat FROM Prueba WHERE Id > ? ORDER BY Id", {0}, 5, "", false);
    // Three rows plus the heading, which is row 0; the data of Id n is therefore in row n.
    ASSERT_EQ(grilla.Filas(), 4);
    EXPECT_EQ(TotalRegistros, 3);
    EXPECT_EQ(grilla.Texto(1, 1), "O'Neil");
    EXPECT_EQ(grilla.Texto(1, 2), "2.5");
    EXPECT_EQ(grilla.Texto(1, 3), "07/03/2024");
    EXPECT_EQ(grilla.Texto(1, 4), "");  // Null: celda vacía
    EXPECT_EQ(grilla.Texto(2, 1), "");
    // A real without a fraction loses its decimals: 3.0 is shown as 3, while 2.5 and -0.1 keep
    // theirs.
    EXPECT_EQ(grilla.Texto(2, 2), "3");
    EXPECT_EQ(grilla.Texto(2, 3), "07/03/2024 10:15:00");
    EXPECT_EQ(grilla.Texto(3, 1), "2024-13-45");  // parece fecha pero no lo es
    EXPECT_EQ(grilla.Texto(3, 2), "-0.1");
    // A time of exactly midnight is dropped and only the date is shown, unlike the 10:15:00 of row
    // 2.
    EXPECT_EQ(grilla.Texto(3, 3), "07/03/2024");

    // Un Null en CargarGrilla tampoco rompe nada: queda vacío.
    IniciarGrilla(&grilla, 2, {"Id", "Nombre"});
    CargarGrilla(&grilla, "SELECT Id, Nom FROM Prueba WHERE Nom IS NULL", {}, 2, "", true);
    EXPECT_EQ(grilla.Texto(1, 1), "");
}

TEST_F(CargasPrueba, SoloUnaFechaIsoValidaCambiaDeForma)
{
    struct Caso {
        const char* guardado;
        const char* mostrado;
    };
    // A text that is not an exact, existing date must come back untouched. 2024 is a leap year and
    // 2023 is not, so the two 29 February cases part ways. "+024-03-07" and "2024-3-007" have the
    // ten characters of a real date, so checking the length or converting the pieces to numbers is
    // not enough to reject them.
    const Caso casos[] = {
        {"2024-02-29", "29/02/2024"},
        {"0001-01-01", "01/01/0001"},
        {"2024-03-07 23:59:59", "07/03/2024 23:59:59"},
        {"2023-02-29", "2023-02-29"},  // no existe
        {"0000-01-01", "0000-01-01"},
        {"2024-04-31", "2024-04-31"},
        {"2024/03/07", "2024/03/07"},
        {"+024-03-07", "+024-03-07"},
        {"2024-3-007", "2024-3-007"},
        {"2024-03-07 24:00:00", "2024-03-07 24:00:00"},
        {"2024-03-07 10:15:60", "2024-03-07 10:15:60"},
        {"2024-03-07T10:15:00", "2024-03-07T10:15:00"},
        {"2024-03-07 10:15", "2024-03-07 10:15"},
    };
    for (const Caso& caso : casos) {
        IniciarGrilla(&grilla, 1, {"Fecha"});
        // The value is the bound parameter itself, so the column has no declared type and only the
        // text can decide whether it is a date.
        CargarGrilla(&grilla, "SELECT ?", {QString::fromLatin1(caso.guardado)}, 1, "", false);
        EXPECT_EQ(grilla.Texto(1, 0), QString::fromLatin1(caso.mostrado)) << caso.guardado;
    }
}

TEST_F(CargasPrueba, LasComillasViajanComoValoresEnlazados)
{
    // The quote travels in the bound value and never becomes part of the SQL, so it needs no
    // doubling here, unlike in the fixture's INSERT.
    CargarGrilla(&grilla, "SELECT Id, Nom FROM Prueba WHERE Nom = ?", {"O'Neil"}, 2, "", false);
    EXPECT_EQ(grilla.Filas(), 2);
    EXPECT_EQ(grilla.Texto(1, 0), "1");
}

TEST_F(CargasPrueba, SinFilasSoloAvisaSiHayMensajeYNoTocaElTotal)
{
    CargarGrilla(&grilla, "SELECT Id FROM Prueba WHERE Id > 99", {}, 1, "", true);
    EXPECT_TRUE(servicios.Mensajes().empty());
    EXPECT_EQ(TotalRegistros, -1);
    // Only the heading is left: an empty result adds no blank row.
    EXPECT_EQ(grilla.Filas(), 1);
    CargarGrillaNulos(&grilla, "SELECT Id FROM Prueba WHERE Id > 99", {}, 1, "No hay proveedores registrados.", true);
    ASSERT_EQ(servicios.Mensajes().size(), 1u);
    EXPECT_EQ(servicios.Mensajes()[0].icono, IconoMensaje::Informacion);
    EXPECT_EQ(servicios.UltimoTexto(), "No hay proveedores registrados.");
    EXPECT_EQ(TotalRegistros, -1);

    // Counting does write a zero, whereas an empty load leaves the previous total alone.
    ContarRegistros("SELECT Id FROM Prueba WHERE Id > 99", {});
    EXPECT_EQ(TotalRegistros, 0);
    ContarRegistros("SELECT Id FROM Prueba", {});
    EXPECT_EQ(TotalRegistros, 3);
}

TEST_F(CargasPrueba, LasCargasSeAgreganYRespetanElTopeDeColumnas)
{
    CargarGrilla(&grilla, "SELECT Id, Nom FROM Prueba WHERE Id < 3 ORDER BY Id", {}, 2, "", false);
    CargarGrilla(&grilla, "SELECT Id, Nom FROM Prueba WHERE Id = 3", {}, 2, "", false);
    // The second load goes below the first: heading + 2 + 1 = 4 rows. The total is not accumulated
    // and holds just the 1 row of the last load.
    EXPECT_EQ(grilla.Filas(), 4);
    EXPECT_EQ(TotalRegistros, 1);
    EXPECT_EQ(grilla.Texto(3, 0), "3");

    // Cero columnas: una fila vacía por cada fila del resultado.
    CargarGrilla(&grilla, "SELECT Id FROM Prueba", {}, 0, "", false);
    EXPECT_EQ(grilla.Filas(), 7);
    EXPECT_EQ(TotalRegistros, 3);

    QString cuarenta;
    // Column i holds the number i, so a cell's text tells which result column it came from.
    for (int i = 0; i < 40; ++i) cuarenta += (i ? ", " : "") + QString::number(i);
    const std::string sql = "SELECT " + cuarenta.toStdString();
    IniciarGrilla(&grilla, 40, {});
    CargarGrilla(&grilla, sql, {}, 40, "", false);
    // The two loads stop at different columns even when 40 are requested: this one fills up to
    // index 34, CargarGrillaNulos up to index 33.
    EXPECT_EQ(grilla.Texto(1, 34), "34");
    EXPECT_EQ(grilla.Texto(1, 35), "");
    IniciarGrilla(&grilla, 40, {});
    CargarGrillaNulos(&grilla, sql, {}, 40, "", false);
    EXPECT_EQ(grilla.Texto(1, 33), "33");
    EXPECT_EQ(grilla.Texto(1, 34), "");
}

TEST_F(CargasPrueba, LasPreguntasDeUnaCargaLarga)
{
    IniciarGrilla(&grilla, 1, {"N"});
    // Exactly 2,000 rows pass without a question; it takes one more row, as in the next load, to
    // raise it.
    CargarGrilla(&grilla, kNumeros, {2000}, 1, "", true);
    EXPECT_TRUE(servicios.Mensajes().empty());
    EXPECT_EQ(TotalRegistros, 2000);

    IniciarGrilla(&grilla, 1, {"N"});
    // The answer has to be queued before the load, because the question comes up in the middle of
    // it.
    servicios.Responder({false});
    CargarGrilla(&grilla, kNumeros, {2001}, 1, "", true);
    // Answering no keeps what was already read: 2,000 rows and the heading, with row 2,001 left
    // out.
    EXPECT_EQ(grilla.Filas(), 2001);
    EXPECT_EQ(TotalRegistros, 2000);
    EXPECT_EQ(servicios.UltimoTexto(), "Ya se cargaron (2,000) registros.\n\n¿desea continuar cargando más registros?");

    IniciarGrilla(&grilla, 1, {"N"});
    servicios.Limpiar();
    servicios.Responder({true, true, true, true});
    CargarGrillaNulos(&grilla, kNumeros, {25000}, 1, "", true);
    EXPECT_EQ(TotalRegistros, 25000);
    EXPECT_EQ(grilla.Filas(), 25001);
    EXPECT_EQ(grilla.Texto(25000, 0), "25000");
    const auto& preguntas = servicios.Mensajes();
    // A load of 25,000 rows stops to ask four times, and the icon grows more serious as the count
    // rises.
    ASSERT_EQ(preguntas.size(), 4u);
    EXPECT_EQ(preguntas[0].icono, IconoMensaje::Pregunta);
    EXPECT_EQ(preguntas[1].icono, IconoMensaje::Pregunta);
    EXPECT_EQ(preguntas[2].icono, IconoMensaje::Exclamacion);
    EXPECT_EQ(preguntas[2].texto, "Ya se cargaron (10,000) registros.\n\n¿desea continuar cargando más registros?");
    EXPECT_EQ(preguntas[3].icono, IconoMensaje::Critico);
    EXPECT_EQ(preguntas[3].texto,
              "Ya se cargaron (20,000) registros.\n\n¿desea continuar cargando todos los registros?");

    IniciarGrilla(&grilla, 1, {"N"});
    servicios.Limpiar();
    // With the last argument false there are no questions, however long the result is.
    CargarGrilla(&grilla, kNumeros, {30000}, 1, "", false);
    EXPECT_TRUE(servicios.Mensajes().empty());
    EXPECT_EQ(TotalRegistros, 30000);
}

// Una lista larga se pinta con su primera pantalla de filas mientras el resto todavía se
// lee; al terminar tiene todas, en su orden.
TEST_F(CargasPrueba, UnaCargaLargaPintaSuPrimeraPantallaAntesDeLeerElResto)
{
    struct Pintura : QObject {
        Grilla* grilla = nullptr;
        std::vector<int> filas;  // las de la grilla en cada pintura
        bool eventFilter(QObject*, QEvent* evento) override
        {
            if (evento->type() == QEvent::Paint) filas.push_back(grilla->Filas());
            // Returning false lets the paint event continue to the grid; the filter only takes
            // note of the row count.
            return false;
        }
    } pintura;
    pintura.grilla = &grilla;
    IniciarGrilla(&grilla, 1, {"N"});
    grilla.resize(300, 400);
    grilla.show();
    // The window must be on screen before the load, otherwise there would be no paint to observe.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grilla));
    grilla.viewport()->installEventFilter(&pintura);
    pintura.filas.clear();

    CargarGrilla(&grilla, kNumeros, {3000}, 1, "", false);
    grilla.viewport()->removeEventFilter(&pintura);

    ASSERT_FALSE(pintura.filas.empty());
    // More than the heading but fewer than 3,001 rows means the first paint came with data present
    // and reading still under way.
    EXPECT_GT(pintura.filas.front(), 1);
    EXPECT_LT(pintura.filas.front(), 3001);
    EXPECT_EQ(grilla.Filas(), 3001);
    EXPECT_EQ(TotalRegistros, 3000);
    EXPECT_EQ(grilla.Texto(1, 0), "1");
    EXPECT_EQ(grilla.Texto(3000, 0), "3000");
}

// Las filas vecinas repiten casi todo; cada celda muestra lo suyo y sigue siendo suya:
// cambiar una no cambia la de al lado que decía lo mismo.
TEST_F(CargasPrueba, LosTextosRepetidosDeFilasVecinasSiguenSiendoDeCadaCelda)
{
    IniciarGrilla(&grilla, 3, {"Lugar", "Valor", "Nota"});
    // Neighbours look alike for different reasons: Null and '' both show as empty, the number 2.5
    // and the text '2.5' match, and an ISO date ends up equal to a text already written as
    // 07/03/2024.
    CargarGrilla(&grilla,
                 "VALUES ('Sucre', 1, NULL), ('Sucre', 1, ''), ('Sucre', 2.5, 'x'), ('Potosí', 2.5, 'x'), "
                 "('Sucre', '2.5', 'x'), ('2024-03-07', '07/03/2024', 'x')",
                 {}, 3, "", false);
    const QStringList esperadas[] = {
        {"Sucre", "1", ""},     {"Sucre", "1", ""},    {"Sucre", "2.5", "x"},
        {"Potosí", "2.5", "x"}, {"Sucre", "2.5", "x"}, {"07/03/2024", "07/03/2024", "x"},
    };
    ASSERT_EQ(grilla.Filas(), 1 + int(std::size(esperadas)));
    for (int fila = 1; fila < grilla.Filas(); ++fila)
        for (int columna = 0; columna < 3; ++columna)
            EXPECT_EQ(grilla.Texto(fila, columna), esperadas[fila - 1][columna]) << fila << "," << columna;

    // Row 2 shares "Sucre" with rows 1 and 3, and row 3 shares "2.5" with rows 4 and 5, so a text
    // shared by mistake would show up in the checks below.
    grilla.FijarTexto(2, 0, "Oruro");
    grilla.FijarTexto(3, 1, "9");
    EXPECT_EQ(grilla.Texto(1, 0), "Sucre");
    EXPECT_EQ(grilla.Texto(3, 0), "Sucre");
    EXPECT_EQ(grilla.Texto(4, 1), "2.5");
    EXPECT_EQ(grilla.Texto(5, 1), "2.5");
}

TEST_F(CargasPrueba, CasillasDeLaMatrizDeRecepcion)
{
    IniciarGrilla(&grilla, 5, {});
    CargarGrillaMarcas(&grilla, "SELECT NULL, 0, NULL, 'abc', '12' UNION ALL SELECT 7, 'x', 1.5, NULL, NULL", {}, 5,
                       "");
    ASSERT_EQ(grilla.Filas(), 3);
    EXPECT_EQ(TotalRegistros, 2);
    // The first column is not a mark: its Null becomes 0 and its 7 stays 7. From the second column
    // on, numbers and numeric texts such as '12' become the full mark, Null the empty one, and
    // other text stays as it is.
    EXPECT_EQ(grilla.Texto(1, 0), "0");
    EXPECT_EQ(grilla.Texto(1, 1), QString(kMarcaLlena));  // cualquier número cuenta como presente
    EXPECT_EQ(grilla.Texto(1, 2), QString(kMarcaVacia));
    EXPECT_EQ(grilla.Texto(1, 3), "abc");
    EXPECT_EQ(grilla.Texto(1, 4), QString(kMarcaLlena));
    EXPECT_EQ(grilla.AlineacionCelda(1, 2), Qt::AlignCenter);
    EXPECT_EQ(grilla.AlineacionCelda(1, 3), Qt::Alignment());  // el texto conserva la letra de la grilla
    EXPECT_EQ(grilla.Texto(2, 0), "7");
    EXPECT_EQ(grilla.Texto(2, 1), "x");
    EXPECT_EQ(grilla.Texto(2, 2), QString(kMarcaLlena));
}

TEST_F(CargasPrueba, PrimeraColumnaDeUnaListaCorta)
{
    IniciarGrillaUnaColumna(&grilla, 9000);
    CargarPrimeraColumna(&grilla, "SELECT Nom FROM Prueba WHERE Id <> 2 ORDER BY Id", {});
    // This grid has no heading, so data starts at row 0 and two results give two rows. The total
    // is not touched.
    ASSERT_EQ(grilla.Filas(), 2);
    EXPECT_EQ(grilla.Texto(0, 0), "O'Neil");
    EXPECT_EQ(grilla.Texto(1, 0), "2024-13-45");
    EXPECT_EQ(TotalRegistros, -1);

    IniciarGrillaUnaColumna(&grilla, 9000);
    CargarPrimeraColumna(&grilla, "SELECT Nom FROM Prueba WHERE Id > 99", {});
    // With no results one blank row remains, so a count of 1 does not prove that something was
    // loaded.
    EXPECT_EQ(grilla.Filas(), 1);
    EXPECT_EQ(grilla.Texto(0, 0), "");
}

}  // namespace
