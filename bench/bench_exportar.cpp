// Mide la exportación de un reporte grande a un libro .xlsx desde su plantilla: la
// consulta, el libro escrito en memoria constante y el archivo guardado en Exportados. Al
// lado del tiempo, el pico de memoria de la exportación y el de la vara cruda.
#include "export/Exportar.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/LocaleNumericoC.h"
#include "shared/Programa.h"
#include "shared/Servicios.h"
#include "shared/ValoresConsulta.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "ConexionCruda.h"
#include "EscritorioBanco.h"

#include "MedidaProceso.h"
#include "TamanoBanco.h"

#include <xlsxwriter.h>

#include <cstdio>
#include <cstring>

namespace {

// Una plantilla como la de los movimientos del almacén: nueve columnas con tipo y formato.
const char* const kPlantilla = R"({
  "formatos": {"texto": {"borde": 1}, "entero": {"borde": 1, "numero": "#,##0"},
               "importe": {"borde": 1, "numero": "#,##0.00"}, "fecha": {"borde": 1, "numero": "dd/mm/yyyy"},
               "titulo": {"negrita": true, "tamano": 14}},
  "columnas": [{"columnas": "A", "ancho": 10}, {"columnas": "B", "ancho": 40}, {"columnas": "C:I", "ancho": 14}],
  "celdas": [{"celda": "A2", "texto": "Movimientos", "formato": "titulo"}, {"celda": "A15", "texto": "Impreso por:"}],
  "datos": {"filaInicial": 10, "columnas": [
    {"columnas": "A:E", "tipo": "texto", "formato": "texto"}, {"columnas": "F", "tipo": "fecha", "formato": "fecha"},
    {"columnas": "G", "tipo": "entero", "formato": "entero"}, {"columnas": "H:I", "tipo": "decimal", "formato": "importe"}]},
  "impresion": {"orientacion": "horizontal", "ajustarAncho": true, "filasTitulo": "9", "pie": "&CPágina &P de &N"}
})";

// Members are destroyed in reverse order after the destructor body, so the temporary folder,
// declared first, goes last, once the database is closed.
struct Entorno {
    QTemporaryDir carpeta;
    EscritorioBanco escritorio;

    // Leaves the program ready to export: folder set, template written, table filled and shared
    // connection open. With zero rows the insert loop does not run and the table stays empty,
    // which is enough for the grid measurement.
    explicit Entorno(int filas)
    {
        FijarCarpetaPrograma(carpeta.path());
        QDir(carpeta.path()).mkpath("Reportes");
        QFile plantilla(carpeta.filePath("Reportes/Movimientos.zok"));
        plantilla.open(QIODevice::WriteOnly);
        plantilla.write(kPlantilla);
        plantilla.close();

        // The table is created through its own handle before AbrirBaseDatos opens the shared
        // connection, which the inserts below and the reports then use.
        BaseDatos::Crear(RutaBaseDatos(), Configuracion::ClaveBaseDatos())
            ->EjecutarGuion(
                "CREATE TABLE TblMovimiento (MovId INTEGER, SelCod TEXT, SelNom TEXT, SelFof TEXT, "
                "SelCon TEXT, LotNro TEXT, LotVen TEXT, MovCan INTEGER, MovCos TEXT);");
        AbrirBaseDatos();
        // One transaction covers all the inserts; without it SQLite would commit every row on its
        // own and the preparation would take far longer.
        Transaccion t(ConexionActual());
        Consulta alta(ConexionActual(), "INSERT INTO TblMovimiento VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (int i = 1; i <= filas; ++i) {
            // The values depend only on i, so every run gets the same data. For i = 3001: code
            // MED0001 (3001 % 3000 = 1), lot L-10, expiry 2027-02-15, quantity 2 and cost 32.01.
            // The month stays within 01 to 12 and the quantity within 1 to 500.
            alta.Enlazar({i, QString("MED%1").arg(i % 3000, 4, 10, QChar('0')),
                          QString("Suministro de prueba número %1").arg(i), "Tableta", "500 mg",
                          QString("L-%1").arg(i % 997), QString("2027-%1-15").arg(1 + i % 12, 2, 10, QChar('0')),
                          i % 500 + 1, QString("%1.%2").arg(i % 90 + 1).arg(i % 100, 2, 10, QChar('0'))});
            alta.Ejecutar();
        }
        t.Confirmar();
        // Equals the number of rows the report query returns, since ids start at 1 and its
        // condition is MovId > 0.
        TotalRegistros = filas;
    }
    // The connection must be closed while the folder still exists, because the database file lives
    // inside it; clearing the program folder afterwards leaves no path to a deleted directory.
    ~Entorno()
    {
        CerrarBaseDatos();
        FijarCarpetaPrograma(QString());
    }
};

void ExportarReporteGrande(benchmark::State& estado)
{
    Entorno entorno(int(estado.range(0)));
    // Created after the environment, when the rows are already inserted, and reported once the
    // loop ends.
    const PicoMemoria memoria;
    for (auto _ : estado) {
        const QString ruta = ExportarReporte(
            "SELECT SelCod AS Cod, SelNom AS Nom, SelFof AS Fof, SelCon AS Con, LotNro AS Lot, LotVen AS Ven, "
            "MovCan AS Can, MovCos AS Cos, MovCan * MovCos AS Val FROM TblMovimiento WHERE MovId > ? ORDER BY MovId",
            {0},
            {.Plantilla = "\\Reportes\\Movimientos.zok",
             .FilaInicial = 10,
             .ClaveReporte = "Movimientos",
             .ProtegerHoja = true});
        if (ruta.isEmpty()) {
            estado.SkipWithError("no se escribió el libro");
            break;
        }
        // Deleting the book stays out of the measured time, and each round starts without the
        // previous one.
        estado.PauseTiming();
        QFile::remove(ruta);
        estado.ResumeTiming();
    }
    memoria.Contar(estado);
    // Counts rows, not books: five rounds of 10000 rows give 50000 items.
    estado.SetItemsProcessed(estado.iterations() * estado.range(0));
}
BENCHMARK(ExportarReporteGrande)->Arg(10000)->Arg(20000)->Iterations(Vueltas(5))->Unit(benchmark::kMillisecond);

// La vara: un programa desnudo que lee las mismas filas con el motor tal cual y escribe
// las mismas celdas (textos, fecha, entero e importes con sus formatos) con libxlsxwriter.
void ExportarReporteCrudo(benchmark::State& estado)
{
    Entorno entorno(int(estado.range(0)));
    // A second connection to the same file; it sees the rows because Entorno has already confirmed
    // its transaction.
    ConexionCruda cruda(RutaBaseDatos());
    const QByteArray ruta = QDir(entorno.carpeta.path()).filePath("crudo.xlsx").toUtf8();
    const PicoMemoria memoria;
    for (auto _ : estado) {
        // Lives for the whole round, so it also covers workbook_close. libxlsxwriter prints
        // numbers with the C locale functions, and a decimal comma would spoil the sheet's XML.
        const LocaleNumericoC numerosC;  // como el programa
        lxw_workbook_options opciones{};
        // In this mode libxlsxwriter keeps only the current row in memory, so rows must be written
        // in increasing order, as the loop below does.
        opciones.constant_memory = LXW_TRUE;
        lxw_workbook* libro = workbook_new_opt(ruta.constData(), &opciones);
        lxw_worksheet* hoja = workbook_add_worksheet(libro, "QUMA");
        lxw_format* texto = workbook_add_format(libro);
        format_set_border(texto, LXW_BORDER_THIN);
        lxw_format* entero = workbook_add_format(libro);
        format_set_border(entero, LXW_BORDER_THIN);
        format_set_num_format(entero, "#,##0");
        lxw_format* importe = workbook_add_format(libro);
        format_set_border(importe, LXW_BORDER_THIN);
        format_set_num_format(importe, "#,##0.00");
        lxw_format* fecha = workbook_add_format(libro);
        format_set_border(fecha, LXW_BORDER_THIN);
        format_set_num_format(fecha, "dd/mm/yyyy");
        sqlite3_stmt* sentencia = nullptr;
        sqlite3_prepare_v2(cruda.Manejador(),
                           "SELECT SelCod, SelNom, SelFof, SelCon, LotNro, LotVen, MovCan, MovCos, MovCan * MovCos "
                           "FROM TblMovimiento WHERE MovId > 0 ORDER BY MovId",
                           -1, &sentencia, nullptr);
        // libxlsxwriter counts rows from zero, so 9 is row 10 of the sheet, where the template's
        // data also begin.
        lxw_row_t fila = 9;
        while (sqlite3_step(sentencia) == SQLITE_ROW) {
            for (lxw_col_t c = 0; c < 5; ++c)
                worksheet_write_string(hoja, fila, c, reinterpret_cast<const char*>(sqlite3_column_text(sentencia, c)),
                                       texto);
            // Starts at zero so the time part stays empty; the text 2027-02-15 fills year 2027,
            // month 2 and day 15.
            lxw_datetime dia{};
            std::sscanf(reinterpret_cast<const char*>(sqlite3_column_text(sentencia, 5)), "%d-%d-%d", &dia.year,
                        &dia.month, &dia.day);
            worksheet_write_datetime(hoja, fila, 5, &dia, fecha);
            worksheet_write_number(hoja, fila, 6, sqlite3_column_double(sentencia, 6), entero);
            // MovCos is stored as text, and SQLite converts it on reading: "32.01" arrives as
            // 32.01.
            worksheet_write_number(hoja, fila, 7, sqlite3_column_double(sentencia, 7), importe);
            worksheet_write_number(hoja, fila, 8, sqlite3_column_double(sentencia, 8), importe);
            ++fila;
        }
        sqlite3_finalize(sentencia);
        // Closing is what assembles the file, and it also frees the book with its sheet and
        // formats, so none of those pointers may be used afterwards.
        if (workbook_close(libro) != LXW_NO_ERROR) estado.SkipWithError("no se escribió el libro");
    }
    memoria.Contar(estado);
    estado.SetItemsProcessed(estado.iterations() * estado.range(0));
}
BENCHMARK(ExportarReporteCrudo)->Arg(10000)->Arg(20000)->Iterations(Vueltas(5))->Unit(benchmark::kMillisecond);

// Una grilla en memoria, como la que muestra una ventana.
class GrillaMedida : public LectorGrilla {
public:
    GrillaMedida(int filas, int columnas) : filas_(filas), columnas_(columnas) {}
    // One more than the data rows, because row 0 holds the headings: 20000 rows are reported as
    // 20001.
    int Filas() const override { return filas_ + 1; }
    int Columnas() const override { return columnas_; }
    QString Texto(int fila, int columna) const override
    {
        // Each text is built on request and nothing is stored; row 3, column 4 gives "3-4".
        return fila == 0 ? QString("Columna %1").arg(columna) : QString("%1-%2").arg(fila).arg(columna);
    }

private:
    int filas_, columnas_;
};

// F5 en una grilla grande: la plantilla genérica, respondiendo que sí a cada pregunta.
void ExportarGrillaGrande(benchmark::State& estado)
{
    Entorno entorno(0);
    // Needs the Reportes folder that Entorno has just created, since QFile::copy does not create
    // directories.
    QFile::copy(QStringLiteral(QUMA_RECURSOS "/Reportes/OtrRep.zok"), entorno.carpeta.filePath("Reportes/OtrRep.zok"));
    const GrillaMedida grilla(int(estado.range(0)), 12);
    for (auto _ : estado) {
        const QString ruta =
            ExportarGrilla(grilla, {.Plantilla = "\\Reportes\\OtrRep.zok", .FilaInicial = 5, .ClaveReporte = "OtrRep"});
        if (ruta.isEmpty()) {
            estado.SkipWithError("no se escribió el libro");
            break;
        }
        estado.PauseTiming();
        QFile::remove(ruta);
        estado.ResumeTiming();
    }
    // The heading row is left out of the count, so the rate refers to data rows of 12 cells each.
    estado.SetItemsProcessed(estado.iterations() * estado.range(0));
}
BENCHMARK(ExportarGrillaGrande)->Arg(20000)->Iterations(Vueltas(5))->Unit(benchmark::kMillisecond);

}  // namespace
