/*
 * Exports reports from a test database through small templates and reads the resulting xlsx back
 * to check positions, cell types, protection, file names and error notices. The fixture first
 * builds the table and the template; a test then inserts rows, exports, and opens the book with
 * LectorXlsx. TotalRegistros is shared with the exporter and has to be set before the export,
 * since the number of announced records decides how the rows below the data move. The recorder in
 * servicios keeps messages, opened files and progress notices, so tests that loop over failures
 * clear it between rounds. Later tests swap the small template for the real ones in the resources.
 */
#include "ApoyoExportar.h"

#include "export/DisenosExportacion.h"
#include "export/Exportar.h"
#include "export/LibroReporte.h"
#include "export/Plantilla.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/ValoresConsulta.h"

#include <QDir>
#include <QFile>

namespace {

// Filas de datos en 5 y 6; debajo, un total en A8 y una firma combinada en A10:C10.
const QByteArray kPlantilla = R"({
  "formatos": {
    "titulo": {"negrita": true},
    "dato": {"borde": 1},
    "importe": {"borde": 1, "numero": "0.00"},
    "fecha": {"borde": 1, "numero": "dd/mm/yyyy"}
  },
  "celdas": [
    {"celda": "A1", "texto": "Reporte de prueba", "formato": "titulo"},
    {"celda": "A3", "texto": "Departamento:"},
    {"celda": "A8", "texto": "Total"},
    {"celda": "A10", "texto": "Firma", "formato": "titulo"}
  ],
  "combinadas": [{"rango": "A10:C10", "formato": "titulo"}],
  "datos": {
    "filaInicial": 5,
    "columnas": [
      {"columnas": "A", "tipo": "texto", "formato": "dato"},
      {"columnas": "B", "tipo": "entero", "formato": "dato"},
      {"columnas": "C", "tipo": "decimal", "formato": "importe"},
      {"columnas": "D", "tipo": "fecha", "formato": "fecha"}
    ]
  }
})";

// Shared by several failures: a bad template, an unusable output folder and a missing program to
// open the book. Only in the last case does a book exist, and there the message is followed by a
// line with its path.
const QString kSinExcel =
    "No se puede imprimir este reporte, por que su computadora no tiene instalado Microsoft Office Excel.";

// The template is written once per test, so a test that needs another one overwrites or removes
// the file before exporting.
class PruebaExportarReporte : public PruebaExportar {
protected:
    PruebaExportarReporte()
    {
        PrepararInstitucion();
        // The four columns after Id follow the order of the template's columns A to D: text,
        // integer, decimal and date. Cos and Fch are stored as text, so the exporter has to
        // convert them.
        EscribirGuionBase(ConexionActual(),
                          "CREATE TABLE TblPrueba (Id INTEGER, Cod TEXT, Can INTEGER, Cos TEXT, Fch TEXT);");
        EscribirPlantilla("Reportes/Prueba.zok", kPlantilla);
    }

    // Row i gets a four-digit code, i * 10 as quantity, "i.50" as cost and a day of March 2026.
    // Row 1 is "0001", 10, "1.50", "2026-03-02". The day is 1 + i % 9, which stays a single digit
    // and keeps the date valid for any count. Ids start at 1 on each call, so the table must be
    // empty beforehand or the codes repeat.
    void AgregarFilas(int cuantas)
    {
        Transaccion t(ConexionActual());
        for (int i = 1; i <= cuantas; ++i)
            ConexionActual().Ejecutar("INSERT INTO TblPrueba VALUES (?, ?, ?, ?, ?)",
                                      {i, QString("%1").arg(i, 4, 10, QChar('0')), i * 10, QString("%1.50").arg(i),
                                       "2026-03-0" + QString::number(1 + i % 9)});
        t.Confirmar();
        // Keeps the announced count equal to the inserted rows. A test that wants them to differ
        // must change it after this call.
        TotalRegistros = cuantas;
    }

    // Returns the path of the book, or an empty string when no book could be made; a failing query
    // throws instead. Id > 0 selects the rows that AgregarFilas inserts, and the order by Id is
    // what puts row i on sheet row 4 + i. The bound 0 also exercises query parameters.
    QString Exportar(bool proteger = false, const QString& clave = "SinDiseno", bool cabecera = true)
    {
        return ExportarReporte(
            "SELECT Cod AS Cod, Can AS Can, Cos AS Cos, Fch AS Fch FROM TblPrueba "
            "WHERE Id > ? ORDER BY Id",
            {0},
            {.Plantilla = "\\Reportes\\Prueba.zok",
             .FilaInicial = 5,
             .EscribirCabecera = cabecera,
             .ClaveReporte = clave,
             .ProtegerHoja = proteger});
    }
};

// The template formats two data rows, so n records shift what lies below by n - 2: with 40, the
// total goes from 8 to 46 and the signature from 10 to 48. One record pulls them up by one row, to
// 7 and 9. Zero is the exception: both empty rows stay and nothing moves.
TEST_F(PruebaExportarReporte, LasFilasOcupanSuLugarYLoDeAbajoSeMueve)
{
    // Filas, dónde queda el total (fila 8 de la plantilla) y dónde la firma (fila 10).
    struct Caso {
        int filas;
        int total;
        int firma;
    };
    for (const Caso caso : {Caso{0, 8, 10}, Caso{1, 7, 9}, Caso{2, 8, 10}, Caso{3, 9, 11}, Caso{40, 46, 48}}) {
        SCOPED_TRACE(caso.filas);
        // Without this, the rows of the previous case would be exported too and the codes would
        // repeat, because the Ids start again at 1.
        EscribirBase(ConexionActual(), "DELETE FROM TblPrueba");
        AgregarFilas(caso.filas);
        ASSERT_FALSE(Exportar().isEmpty());
        const LectorXlsx libro = UltimoLibro();
        ASSERT_TRUE(libro.Abierto());
        EXPECT_EQ(libro.NombreHoja(), "QUMA");
        EXPECT_EQ(libro.Texto("A1"), "Reporte de prueba");
        EXPECT_EQ(libro.Texto("A3"), "Departamento:");
        for (int i = 1; i <= caso.filas; ++i)
            EXPECT_EQ(libro.Texto(QString("A%1").arg(4 + i)), QString("%1").arg(i, 4, 10, QChar('0')));
        EXPECT_EQ(libro.Texto(QString("A%1").arg(caso.total)), "Total");
        EXPECT_EQ(libro.Texto(QString("A%1").arg(caso.firma)), "Firma");
        // The single arg replaces both %1 marks, giving A46:C46 style ranges on one row. Comparing
        // the whole list also proves that the merge moved and left no copy at row 10.
        EXPECT_EQ(libro.Combinadas(), QStringList{QString("A%1:C%1").arg(caso.firma)});
        // The signature must be the last value in the sheet; a row left behind by the move would
        // show up here.
        EXPECT_EQ(libro.UltimaFilaConValor(), caso.firma);
        // Sin datos quedan las dos filas con formato, vacías; con uno, una sola.
        const int filasArea = caso.filas == 1 ? 1 : std::max(caso.filas, 2);
        // The last row of the data area keeps its format and the next one has none: D6 and D7 with
        // no records, D5 and D6 with one, D44 and D45 with forty.
        EXPECT_TRUE(libro.TieneFormato(QString("D%1").arg(4 + filasArea)));
        EXPECT_FALSE(libro.TieneFormato(QString("D%1").arg(5 + filasArea)));
    }
}

TEST_F(PruebaExportarReporte, CadaColumnaLlevaElTipoDeLaPlantilla)
{
    AgregarFilas(2);
    // Id 2 lands on sheet row 6, leaving row 5 with the ordinary values for comparison.
    EscribirBase(ConexionActual(), "UPDATE TblPrueba SET Cos = '1,234.56', Fch = 'sin fecha' WHERE Id = 2");
    Exportar();
    const LectorXlsx libro = UltimoLibro();
    EXPECT_EQ(libro.Texto("A5"), "0001");  // un código sigue siendo texto
    // Row 5 holds record 1: the quantity is 1 * 10, and the cost "1.50" stored as text must arrive
    // as the number 1.5.
    EXPECT_EQ(libro.Numero("B5"), 10.0);
    EXPECT_EQ(libro.Numero("C5"), 1.5);
    EXPECT_EQ(libro.Numero("C6"), 1234.56);
    EXPECT_EQ(libro.Numero("D5"), 46083.0);     // 02/03/2026 como fecha de Excel
    EXPECT_EQ(libro.Texto("D6"), "sin fecha");  // lo que no es fecha no se pierde
}

// Una columna de importes toma los números escritos como texto, con miles o sin ellos; lo que no
// tiene esa forma queda como texto.
TEST_F(PruebaExportarReporte, LosImportesEscritosComoTextoSeLeenComoNumeros)
{
    struct Caso {
        const char* texto;
        // Without a value, the cell must keep the original text unchanged.
        std::optional<double> numero;
    };
    // The accepted shape allows a sign, surrounding spaces and a missing integer part, but a
    // decimal point needs digits after it. A comma is only valid before a group of three digits,
    // so "1,234.56" is a number and "1,23" is not. Exponents stay as text.
    const Caso casos[] = {
        {"12.50", 12.5},
        {"-3", -3.0},
        {"+4.25", 4.25},
        {".5", 0.5},
        {"0.1", 0.1},
        {"1,234.56", 1234.56},
        {" 7 ", 7.0},
        {"5.", std::nullopt},
        {"1.2.3", std::nullopt},
        {"12abc", std::nullopt},
        {"-", std::nullopt},
        {"1,23", std::nullopt},
        {"1e5", std::nullopt},
    };
    // Inserts one row per case, so the count announced to the exporter matches and case i can be
    // written over Id i + 1.
    AgregarFilas(int(std::size(casos)));
    Transaccion transaccion(ConexionActual());
    for (int i = 0; i < int(std::size(casos)); ++i)
        ConexionActual().Ejecutar("UPDATE TblPrueba SET Cos = ? WHERE Id = ?", {casos[i].texto, i + 1});
    transaccion.Confirmar();
    Exportar();
    const LectorXlsx libro = UltimoLibro();
    for (int i = 0; i < int(std::size(casos)); ++i) {
        SCOPED_TRACE(casos[i].texto);
        // Case i was stored in Id i + 1, which falls on sheet row 5 + i.
        const QString celda = QString("C%1").arg(5 + i);
        // The comparison is exact, so the text "0.1" must produce the same double as the literal
        // 0.1.
        if (casos[i].numero) EXPECT_EQ(libro.Numero(celda), *casos[i].numero);
        else EXPECT_EQ(libro.Texto(celda), QString(casos[i].texto));
    }
}

// Una columna de fechas toma las formas de la base y de las ventanas; lo demás queda como texto.
TEST_F(PruebaExportarReporte, LasFechasSeLeenEnSusDosFormasYLoDemasQuedaComoTexto)
{
    struct Caso {
        const char* texto;
        double serial;  // 0: se escribe como texto
    };
    // The integer part counts days and the fraction is the time: 18:00 is 18 / 24, hence 46083.75.
    // February 29 is a date in 2024 but not in 2026, hour 24 is rejected, and month and day need
    // two digits.
    const Caso casos[] = {
        {"2026-03-02", 46083.0},   {"02/03/2026", 46083.0}, {"2026-03-02 18:00:00", 46083.75},
        {" 2026-03-02 ", 46083.0}, {"2024-02-29", 45351.0}, {"2026-02-29", 0},
        {"2026-13-01", 0},         {"1899-12-31", 0},       {"2026-03-02 24:00:00", 0},
        {"2026/03/02", 0},         {"2026-3-2", 0},         {"2026-03-0x", 0},
    };
    AgregarFilas(int(std::size(casos)));
    Transaccion transaccion(ConexionActual());
    for (int i = 0; i < int(std::size(casos)); ++i)
        ConexionActual().Ejecutar("UPDATE TblPrueba SET Fch = ? WHERE Id = ?", {casos[i].texto, i + 1});
    transaccion.Confirmar();
    Exportar();
    const LectorXlsx libro = UltimoLibro();
    for (int i = 0; i < int(std::size(casos)); ++i) {
        SCOPED_TRACE(casos[i].texto);
        const QString celda = QString("D%1").arg(5 + i);
        // Zero can mark the text cases because no date in the table has that serial.
        if (casos[i].serial > 0) EXPECT_EQ(libro.Numero(celda), casos[i].serial);
        else EXPECT_EQ(libro.Texto(celda), QString(casos[i].texto));
    }
}

// The protection is off unless asked for. The key is compared through its hash, first the one in
// force with no change to the configuration and then the one written by the test.
TEST_F(PruebaExportarReporte, ProtegeLaHojaConLaClaveDeLaConfiguracion)
{
    AgregarFilas(2);
    Exportar(false);
    EXPECT_FALSE(UltimoLibro().Protegida());

    Exportar(true);
    EXPECT_TRUE(UltimoLibro().Protegida());
    EXPECT_EQ(UltimoLibro().ClaveProteccion(), LectorXlsx::HashClave("tovu"));
    // Protecting the sheet must not take away the use of its filters.
    EXPECT_TRUE(UltimoLibro().AutofiltroPermitido());

    // The configuration changes between two exports of the same process, so the key has to be read
    // again rather than kept from the first export.
    EscribirConfiguracion("[Reportes]\nClaveHoja=otra\n");
    Exportar(true);
    EXPECT_EQ(UltimoLibro().ClaveProteccion(), LectorXlsx::HashClave("otra"));
}

// The expected names carry a fixed time, so the clock must stand still during the test; that is
// what makes both exports want the same name and forces the _2 suffix.
TEST_F(PruebaExportarReporte, GuardaEnExportadosConElNombreDeLaPlantillaYLaHora)
{
    AgregarFilas(2);
    const QString primero = Exportar();
    const QString segundo = Exportar();  // en el mismo segundo: no pisa el primero
    EXPECT_EQ(primero, Ruta("Exportados/Prueba_20261213-103000.xlsx"));
    EXPECT_EQ(segundo, Ruta("Exportados/Prueba_20261213-103000_2.xlsx"));
    EXPECT_EQ(servicios.ArchivosAbiertos(), (QStringList{primero, segundo}));
    // The exact list also shows that no partially written book remains in the folder.
    EXPECT_EQ(Exportados(), (QStringList{"Prueba_20261213-103000.xlsx", "Prueba_20261213-103000_2.xlsx"}));
    EXPECT_TRUE(servicios.Mensajes().empty());
    // Each export opens one progress notice, and the last one must be closed by the time the
    // export returns.
    ASSERT_EQ(servicios.Progresos().size(), 2u);
    EXPECT_EQ(servicios.Progresos()[0].first, "Exportando...");
    EXPECT_FALSE(servicios.ProgresoAbierto());
}

// Un nombre que algo ocupa, también un enlace que no lleva a ninguna parte (con el nombre del
// libro o con el de su libro a medio escribir), está tomado: el libro va al siguiente nombre
// libre, y nada se escribe a través del enlace ni lo renombra.
TEST_F(PruebaExportarReporte, UnEnlaceConElNombreDelLibroLoTomaYElLibroVaAlSiguiente)
{
    AgregarFilas(2);
    const QString afuera = Ruta("afuera.xlsx");
    // The first round occupies the final name and the second the name used while writing. Either
    // one is enough to discard the candidate, so both end in _2.
    for (const QString nombre : {"Prueba_20261213-103000.xlsx", "Prueba_20261213-103000.xlsx.parcial"}) {
        SCOPED_TRACE(nombre.toStdString());
        servicios.Limpiar();
        // Starting from an empty folder keeps the rounds independent; otherwise the _2 book of the
        // first round would already occupy the name expected in the second.
        QDir(Ruta("Exportados")).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Ruta("Exportados")));
        const QString enlace = Ruta("Exportados/" + nombre);
        // The target is never created, so the link dangles. A check that follows links would take
        // the name for free.
        ASSERT_TRUE(QFile::link(afuera, enlace));
        EXPECT_EQ(Exportar(), Ruta("Exportados/Prueba_20261213-103000_2.xlsx"));
        EXPECT_TRUE(servicios.Mensajes().empty()) << servicios.Textos().join(" | ").toStdString();
        // The target would exist if the export had written through the link.
        EXPECT_FALSE(QFileInfo::exists(afuera));
        // The link must still be there with its old target, neither replaced by the book nor
        // renamed.
        EXPECT_EQ(QFileInfo(enlace).symLinkTarget(), afuera);
        EXPECT_EQ(UltimoLibro().Texto("A5"), "0001");
    }
}

TEST_F(PruebaExportarReporte, SinProgramaParaAbrirloAvisaQueNoHayExcel)
{
    AgregarFilas(2);
    // Has to be set before exporting, because the attempt to open the book is part of the export
    // itself.
    servicios.FijarEscritorioDisponible(false);
    const QString ruta = Exportar();
    EXPECT_TRUE(QFile::exists(ruta));  // el libro queda en Exportados, y el aviso dice dónde
    EXPECT_EQ(servicios.Textos(), QStringList{kSinExcel + "\n" + QDir::toNativeSeparators(ruta)});
    EXPECT_EQ(servicios.Mensajes().back().icono, IconoMensaje::Critico);
}

// Four ways to fail: no file, broken JSON, a cell beyond the last column of a sheet, and a data
// area at row 7 when Exportar asks for row 5. The caller gets an empty path and one message
// without a path, as there is no book to point to.
TEST_F(PruebaExportarReporte, UnaPlantillaQueFaltaOEstaMalNoDejaNada)
{
    AgregarFilas(2);
    for (const QByteArray& contenido :
         {QByteArray(), QByteArray("{ no es json"), QByteArray(R"({"celdas": [{"celda": "ZZZZ1"}]})"),
          QByteArray(R"({"datos": {"filaInicial": 7}})")}) {
        SCOPED_TRACE(contenido.toStdString());
        servicios.Limpiar();
        QFile::remove(Ruta("Reportes/Prueba.zok"));
        // The empty content stands for the missing template: the file was just removed and is not
        // written again.
        if (!contenido.isEmpty()) EscribirPlantilla("Reportes/Prueba.zok", contenido);
        EXPECT_TRUE(Exportar().isEmpty());
        EXPECT_EQ(servicios.Textos(), QStringList{kSinExcel});
        EXPECT_TRUE(Exportados().isEmpty());
        EXPECT_FALSE(servicios.ProgresoAbierto());
    }
}

TEST_F(PruebaExportarReporte, SinPoderEscribirEnExportadosAvisaQueNoHayExcel)
{
    AgregarFilas(2);
    // A plain file with the folder's name prevents both creating the folder and writing inside it.
    EscribirArchivo("Exportados", "un archivo donde debería ir la carpeta");
    EXPECT_TRUE(Exportar().isEmpty());
    EXPECT_EQ(servicios.Textos(), QStringList{kSinExcel});
    EXPECT_TRUE(servicios.ArchivosAbiertos().isEmpty());
}

// A template failure ends in a message and an empty path, but a database error must reach the
// caller as an exception. The template is valid here, so the query is the only cause, and the
// progress notice must be closed even when the exception leaves the function.
TEST_F(PruebaExportarReporte, UnaConsultaQueFallaLlegaAlLlamadorSinDejarLibro)
{
    EXPECT_THROW(ExportarReporte("SELECT Nada FROM TblNoExiste", {},
                                 {.Plantilla = "\\Reportes\\Prueba.zok",
                                  .FilaInicial = 5,
                                  .ClaveReporte = "SinDiseno"}),
                 ErrorBaseDatos);
    EXPECT_TRUE(Exportados().isEmpty());
    EXPECT_FALSE(servicios.ProgresoAbierto());
}

TEST_F(PruebaExportarReporte, SinCopiarDatosUnRegistroAnunciadoQuitaLaFilaSobrante)
{
    AgregarFilas(3);
    // Must follow AgregarFilas, which left 3. The table still has three rows, so the layout can
    // only come from the announced count: one of the two formatted rows goes and the total rises
    // from A8 to A7.
    TotalRegistros = 1;
    ExportarReporte("SELECT Cod FROM TblPrueba", {},
                    {.Plantilla = "\\Reportes\\Prueba.zok",
                     .FilaInicial = 5,
                     .EscribirCabecera = false,
                     .CopiarDatos = false,
                     .ClaveReporte = "SinDiseno"});
    const LectorXlsx libro = UltimoLibro();
    // The row that remains is empty because the data was not copied, although the query returns
    // codes.
    EXPECT_FALSE(libro.TieneValor("A5"));
    EXPECT_EQ(libro.Texto("A7"), "Total");
}

// El ejemplo completo de resources/Reportes/README.md hace lo que el documento dice.
TEST_F(PruebaExportarReporte, ElEjemploDelDocumentoDeLasPlantillas)
{
    QFile documento(QString(QUMA_RECURSOS) + "/Reportes/README.md");
    ASSERT_TRUE(documento.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(documento.readAll());
    // The search starts at the heading, so earlier json blocks are skipped; the 7 is the length of
    // the opening fence with its language.
    const int inicio = texto.indexOf("```json", texto.indexOf("## Ejemplo completo")) + 7;
    EscribirPlantilla("Reportes/Ejemplo.zok", texto.mid(inicio, texto.indexOf("```", inicio) - inicio).toUtf8());
    // The query uses SELECT *, so the order of these columns decides which sheet column each one
    // fills.
    EscribirGuionBase(ConexionActual(),
                      "CREATE TABLE TblLista (Cod TEXT, Nom TEXT, Fof TEXT, Con TEXT, Ven TEXT, Can INTEGER, Cos TEXT, "
                      "Val TEXT);");
    // Covers both directions: many rows push the footer down and a single one pulls it up.
    for (const int filas : {25, 1}) {
        SCOPED_TRACE(filas);
        EscribirBase(ConexionActual(), "DELETE FROM TblLista");
        Transaccion transaccion(ConexionActual());
        for (int i = 1; i <= filas; ++i)
            ConexionActual().Ejecutar(
                "INSERT INTO TblLista VALUES ('0001', 'Paracetamol', 'Tableta', '500 mg', "
                "'2027-01-31', ?, '0.25', ?)",
                {i, QString::number(i * 0.25, 'f', 2)});
        transaccion.Confirmar();
        TotalRegistros = filas;
        ExportarReporte("SELECT * FROM TblLista", {},
                        {.Plantilla = "\\Reportes\\Ejemplo.zok", .FilaInicial = 10, .ClaveReporte = "Ejemplo"});
        const LectorXlsx libro = UltimoLibro();
        EXPECT_EQ(libro.Combinadas(), QStringList{"A2:H2"});
        // Can is the sixth column and holds the row number, so the last data row shows the count:
        // 25 in F34, or 1 in F10.
        EXPECT_EQ(libro.Numero(QString("F%1").arg(9 + filas)), double(filas));
        // The total sits right under the last data row, 34 or 10, and the footer three rows
        // further down in both cases.
        EXPECT_EQ(libro.Texto(QString("G%1").arg(filas == 1 ? 11 : 35)), "Total:");
        EXPECT_EQ(libro.Texto(QString("A%1").arg(filas == 1 ? 14 : 38)), "Impreso por:");
    }
}

// Los diseños que marcan un valor como fecha (la fecha del inventario, el período) lo
// escriben como fecha de Excel, aunque la celda de la plantilla no tenga formato de fecha.
TEST_F(PruebaExportarReporte, UnaFechaDeLaCabeceraSeEscribeComoFecha)
{
    const Plantilla plantilla = LeerPlantillaTexto(kPlantilla, "Prueba");
    const QDate fecha(2026, 3, 2);
    {
        // The enclosing block destroys the writer before LectorXlsx opens the same file.
        LibroReporte libro(plantilla, Ruta("fecha.xlsx"), 4, LibroReporte::Modo::MoverFilas);
        // Rows and columns count from zero here, so 2 and 1 mean B3. The template gives that cell
        // no format, so the one found later comes from writing the date.
        libro.EscribirCabecera(2, 1, ComoFecha(fecha)({}));
        // Replaces the title in A1. With no serial available, the date must be written as
        // day/month/year text.
        libro.EscribirCabecera(0, 0, QDate(1899, 12, 1));  // antes de 1900 Excel no tiene fechas
        libro.Terminar(false, QString());
    }
    const LectorXlsx libro(Ruta("fecha.xlsx"));
    EXPECT_EQ(libro.Numero("B3"), 46083.0);
    EXPECT_TRUE(libro.TieneFormato("B3"));
    EXPECT_EQ(libro.Texto("A1"), "01/12/1899");
}

}  // namespace

// Los nombres largos de los documentos impresos no invaden la celda vecina: su columna ajusta
// el texto y la fila crece hasta mostrar todas sus líneas; los nombres cortos dejan la fila
// con su alto de siempre. Los valores de la cabecera se achican hasta caber.
TEST_F(PruebaExportarReporte, LosNombresLargosSeAjustanASuCeldaYLaFilaCrece)
{
    const QString largo = QStringLiteral("POLVO PARA SOLUCION ORAL CON SABOR A NARANJA, SOBRE DE 27.9 G");
    struct Caso {
        const char* plantilla;
        // Counts from 1, as the sheet shows it, while the column index below counts from 0.
        int filaInicial;
        int columnas;
        int nombre;  // la columna del nombre
    };
    const Caso casos[] = {
        {"AlmRepEnt", 12, 9, 1},     // Entradas
        {"DisRepDis", 12, 9, 1},     // Distribución
        {"AlmRepSdo", 10, 7, 2},     // Control de saldos
        {"AlmRepLot", 9, 17, 9},     // Lotes
        {"AlmRepDis", 10, 9, 1},     // Disponibilidad
        {"AlmRepVid", 10, 11, 1},    // Vida útil: el nombre,
        {"AlmRepVid", 10, 11, 2},    // la forma farmacéutica
        {"AlmRepInvVal", 9, 11, 3},  // Inventario físico valorizado: la concentración
        {"AdmRepSal1", 12, 10, 1},   // Control de saldos de cada tipo
        {"AdmRepSal2", 12, 10, 2},  {"AdmRepSal3", 12, 10, 3},
    };
    for (const Caso& caso : casos) {
        CopiarRecurso(QStringLiteral("Reportes/%1.zok").arg(caso.plantilla));
        QStringList campos;
        QVariantList valores;
        // Builds one bound field per column, with the long text in the column under test and "1"
        // in the others.
        for (int c = 0; c < caso.columnas; ++c) {
            campos << QStringLiteral("? AS c%1").arg(c);
            valores << (c == caso.nombre ? QVariant(largo) : QVariant(QStringLiteral("1")));
        }
        const QString sql = "SELECT " + campos.join(", ") + " UNION ALL SELECT " + campos.join(", ");
        // The two halves of the UNION have their own placeholders, so the values are needed twice,
        // one block per row.
        const QVariantList dos = valores + QVariantList(valores.begin(), valores.end());
        QVariantList conCorto = dos;
        // Skipping the first block reaches the second row: with 9 columns and the name in column
        // 1, index 10. That row gets a short name to show that only the long one makes its row
        // grow.
        conCorto[caso.columnas + caso.nombre] = QStringLiteral("GASA");
        TotalRegistros = 2;
        const QString ruta = ExportarReporte(sql, conCorto,
                                             {.Plantilla = QStringLiteral("\\Reportes\\%1.zok").arg(caso.plantilla),
                                              .FilaInicial = caso.filaInicial,
                                              .ClaveReporte = "SinDiseno"});
        ASSERT_FALSE(ruta.isEmpty()) << caso.plantilla;
        const LectorXlsx libro(ruta);
        // NombreCelda counts both indexes from zero, so starting row 12 and column 1 give B12.
        const QString celda = NombreCelda(caso.filaInicial - 1, caso.nombre);
        EXPECT_EQ(libro.Texto(celda), largo) << caso.plantilla;
        EXPECT_TRUE(libro.Formato(celda).ajustar) << caso.plantilla << " " << celda.toStdString();
        // At least two lines of 14 points; the exact height is left open because the columns
        // differ in width.
        EXPECT_GE(libro.AltoFila(caso.filaInicial), 2 * 14.0) << caso.plantilla;
        // Zero means that the row has no height of its own and keeps the default one.
        EXPECT_EQ(libro.AltoFila(caso.filaInicial + 1), 0) << caso.plantilla;
        // Los valores de la cabecera (la institución, el proveedor) se achican hasta caber
        // en su celda en lugar de cortarse.
        const Plantilla leida = LeerPlantilla(Ruta(QStringLiteral("Reportes/%1.zok").arg(caso.plantilla)));
        int rangosValor = 0;
        for (const RangoCombinado& rango : leida.combinadas) {
            // Keeps only the value ranges that end above the first data row, comparing zero-based
            // rows.
            if (rango.formato != "valor" || rango.filaHasta >= caso.filaInicial - 1) continue;
            ++rangosValor;
            // The format of a merged range is read from its top-left cell.
            EXPECT_TRUE(libro.Formato(NombreCelda(rango.filaDesde, rango.columnaDesde)).reducir)
                << caso.plantilla << " " << NombreCelda(rango.filaDesde, rango.columnaDesde).toStdString();
        }
        // Without this, a template with no matching range would pass without checking anything.
        EXPECT_GT(rangosValor, 0) << caso.plantilla;
    }
}

// Un rótulo que no cabe en su celda y tiene un valor al lado se achica en lugar de cortarse.
TEST_F(PruebaExportarReporte, LosRotulosLargosSeAchicanJuntoASuValor)
{
    // F6 is above the data and E15 below it, so the second label is only found there if the rows
    // do not move.
    const struct {
        const char* plantilla;
        int filaInicial;
        const char* celda;
        const char* rotulo;
    } casos[] = {{"QumPunRepUso", 10, "F6", "Establecimiento:"}, {"QumRepIfvFch", 10, "E15", "P./Inf. Consolidados:"}};
    for (const auto& caso : casos) {
        CopiarRecurso(QStringLiteral("Reportes/%1.zok").arg(caso.plantilla));
        // Dos filas de datos: lo de abajo queda en su lugar.
        TotalRegistros = 2;
        const QString ruta =
            ExportarReporte("SELECT ? AS c0 UNION ALL SELECT ?", {QStringLiteral("1"), QStringLiteral("2")},
                            {.Plantilla = QStringLiteral("\\Reportes\\%1.zok").arg(caso.plantilla),
                             .FilaInicial = caso.filaInicial,
                             .ClaveReporte = "SinDiseno"});
        ASSERT_FALSE(ruta.isEmpty()) << caso.plantilla;
        const LectorXlsx libro(ruta);
        EXPECT_EQ(libro.Texto(caso.celda), QString::fromUtf8(caso.rotulo)) << caso.plantilla;
        EXPECT_TRUE(libro.Formato(caso.celda).reducir) << caso.plantilla;
    }
}
