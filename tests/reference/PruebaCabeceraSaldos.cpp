/*
 * Exports a four-row balance report through a minimal template and reads the workbook back, to
 * check which cells receive the parameters and the institution's data. The template must be
 * written and the table filled before ExportarReporte runs, and UltimoLibro then opens the result.
 */
#include "support/ApoyoListas.h"

#include "export/Exportar.h"
#include "export/ParametrosReporte.h"
#include "shared/ValoresConsulta.h"

#include <QDir>
#include <QFile>

namespace {

// Una plantilla mínima de control de saldos: datos desde la fila 12.
const QByteArray kPlantilla = R"({
  "celdas": [{"celda": "A1", "texto": "Control de Saldos"}],
  "datos": {"filaInicial": 12, "columnas": [{"columnas": "A:B", "tipo": "texto"}]}
})";

}  // namespace

TEST_F(PruebaListas, LaCabeceraDeUnControlDeSaldosLlevaSusValoresYLaInstitucion)
{
    EscribirArchivo("Reportes/Saldos.zok", kPlantilla);
    Ejecutar("CREATE TABLE TblLineas (Cod TEXT, Nom TEXT)");
    for (int i = 1; i <= 4; ++i) Ejecutar("INSERT INTO TblLineas VALUES (?, ?)", {QString("C%1").arg(i), "X"});
    // The position in this list decides the cell: item 0 goes to I3, item 1 to B7, item 2 to F7,
    // item 3 to F8, and the last one to the foot.
    const QStringList valores = {"15",
                                 "Regularización personal (Debidamente respaldada)",
                                 "Ana Mamani",
                                 "Juan Perez",
                                 "",
                                 "1.5 %",
                                 "2 / 1 / 3",
                                 "12.50",
                                 "Conteo de fin de año"};
    ParametrosReporte parametros;
    for (int i = 0; i < int(valores.size()); ++i) parametros[size_t(i)] = valores[i];
    // A global set by hand to the number of rows the query returns.
    TotalRegistros = 4;
    ExportarReporte("SELECT Cod, Nom FROM TblLineas ORDER BY Cod", {},
                    {.Plantilla = "\\Reportes\\Saldos.zok",
                     .FilaInicial = 12,
                     .ClaveReporte = "AdmRepSal",
                     .Parametros = &parametros});
    const LectorXlsx libro = UltimoLibro();
    // Data starts at row 12, so four rows end at 15, with C1 in A12 and C4 in A15.
    const std::pair<const char*, QString> celdas[] = {
        {"I3", "15"},
        {"B5", "LA PAZ"},
        {"F5", "El Alto"},
        {"B6", "Red Norte"},
        {"F6", "Hospital del Norte"},
        {"B7", valores[1]},
        {"F7", "Ana Mamani"},
        {"B8", "1.5 %"},
        {"F8", "Juan Perez"},
        {"B9", "2 / 1 / 3"},
        {"F9", "12.50"},
        {"A12", "C1"},
        {"A15", "C4"},
        // El pie baja con las dos filas de datos de más.
        {"B17", "Conteo de fin de año"},
        {"B19", "Luis Choque Flores"},
    };
    for (const auto& [celda, texto] : celdas) EXPECT_EQ(libro.Texto(celda), texto) << celda;
}
