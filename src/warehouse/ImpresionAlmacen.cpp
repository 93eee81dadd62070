/*
 * Decides, from two constant tables, how a warehouse report is printed and what a double click on
 * its grid opens. ImpresionReporte and BajadaReporte both walk their table from the top and turn
 * the first row that matches the report's key and variant into a result, or return nullopt when no
 * row matches. They only look up: opening the template, reading the grid cells and testing the
 * condition column are left to the caller. No state is kept between calls.
 */
#include "warehouse/ImpresionAlmacen.h"

namespace {

// Una fila de la tabla de impresión: la clave de la ventana y su variante ("" la única; la
// palabra de "&Nuevo"; "Valorizado" la vista valorizada del inventario; "Fuente" los saldos
// reemplazados), la plantilla bajo \Reportes\ y lo que se le pasa.
struct FilaImpresionAlmacen {
    const char* clave;
    // Compared as exact text, so a row that leaves it empty matches only a report whose option is
    // empty too; it does not act as a wildcard.
    const char* variante = "";
    const char* plantilla;
    // Handed over as the clave of the result, and it may differ from the key searched for:
    // AlmRepGmoEnt, AlmRepGmoPos, AlmRepGmoNeg and AlmRepGmoDis all give AlmRepGmo.
    const char* reporte;
    // Becomes filaInicial. Rows that don't set it start at 10; the ones that start at 9 must say
    // so.
    int fila = 10;
    bool proteger = false;
    bool grilla = false;
    RanuraUnoAlmacen ranuraUno = RanuraUnoAlmacen::Ninguna;
    // Slot numbers count from 0 upwards, so -1 is free to stand for a report that sets no total
    // slot.
    int ranuraTotal = -1;
    bool fechaInicial = false;
    // Set in both AlmRepSdo rows, so it holds whether or not the balances were replaced; what
    // tells those two rows apart is grilla.
    bool fuenteSaldos = false;
    bool limpiarColores = false;
};

constexpr RanuraUnoAlmacen kFuenteImpresion = RanuraUnoAlmacen::Fuente;

// Each pair of clave and variante must appear once, because the search stops at the first match
// and a repeated pair further down would never be reached. The designated initializers have to
// follow the order of the struct's members. A member left out takes its default, but plantilla and
// reporte have none and would be null, so every row names them.
const FilaImpresionAlmacen kImpresionesAlmacen[] = {
    {.clave = "AlmRepIni",
     .plantilla = "AlmRepIni",
     .reporte = "AlmRepIni",
     .fila = 9,
     .proteger = true,
     .ranuraTotal = 2,
     .fechaInicial = true},
    {.clave = "AlmRepGmoEnt", .plantilla = "AlmRepGmoEnt", .reporte = "AlmRepGmo", .ranuraUno = kFuenteImpresion},
    {.clave = "AlmRepGmoPos", .plantilla = "AlmRepGmoPos", .reporte = "AlmRepGmo", .ranuraUno = kFuenteImpresion},
    {.clave = "AlmRepGmoNeg", .plantilla = "AlmRepGmoNeg", .reporte = "AlmRepGmo", .ranuraUno = kFuenteImpresion},
    {.clave = "AlmRepGmoDis", .plantilla = "AlmRepGmoDis", .reporte = "AlmRepGmo", .ranuraUno = kFuenteImpresion},
    {.clave = "AlmRepGcoEnt", .plantilla = "AlmRepGcoEnt", .reporte = "AlmRepGco", .ranuraUno = kFuenteImpresion},
    {.clave = "AlmRepGcoPos", .plantilla = "AlmRepGcoPos", .reporte = "AlmRepGco", .ranuraUno = kFuenteImpresion},
    {.clave = "AlmRepGcoNeg", .plantilla = "AlmRepGcoNeg", .reporte = "AlmRepGco", .ranuraUno = kFuenteImpresion},
    {.clave = "AlmRepGcoDis", .plantilla = "AlmRepGcoDis", .reporte = "AlmRepGco", .ranuraUno = kFuenteImpresion},
    {.clave = "AlmRepPmoEnt",
     .plantilla = "AlmRepPmoEnt",
     .reporte = "AlmRepPmo",
     .ranuraUno = kFuenteImpresion,
     .ranuraTotal = 3},
    {.clave = "AlmRepPmoPos",
     .plantilla = "AlmRepPmoPos",
     .reporte = "AlmRepPmo",
     .ranuraUno = kFuenteImpresion,
     .ranuraTotal = 3},
    {.clave = "AlmRepPmoNeg",
     .plantilla = "AlmRepPmoNeg",
     .reporte = "AlmRepPmo",
     .ranuraUno = kFuenteImpresion,
     .ranuraTotal = 3},
    {.clave = "AlmRepPmoDis",
     .plantilla = "AlmRepPmoDis",
     .reporte = "AlmRepPmo",
     .ranuraUno = kFuenteImpresion,
     .ranuraTotal = 3},
    {.clave = "AlmRepSdo", .plantilla = "AlmRepSdo", .reporte = "AlmRepSdo", .fuenteSaldos = true},
    {.clave = "AlmRepSdo",
     .variante = "Fuente",
     .plantilla = "AlmRepSdo",
     .reporte = "AlmRepSdo",
     .grilla = true,
     .fuenteSaldos = true},
    {.clave = "AlmRepLot", .plantilla = "AlmRepLot", .reporte = "AlmRepLot", .fila = 9},
    {.clave = "AlmRepCos", .variante = "Lote", .plantilla = "AlmRepCosLot", .reporte = "AlmRepCos"},
    {.clave = "AlmRepCos", .variante = "Promedio", .plantilla = "AlmRepCosPro", .reporte = "AlmRepCos"},
    {.clave = "AlmRepCos", .variante = "Valorizado", .plantilla = "AlmRepCosVal", .reporte = "AlmRepCos"},
    {.clave = "AlmRepVid",
     .plantilla = "AlmRepVid",
     .reporte = "AlmRepVid",
     .grilla = true,
     .ranuraUno = RanuraUnoAlmacen::Hoy},
    {.clave = "AlmRepDis",
     .plantilla = "AlmRepDis",
     .reporte = "AlmRepDis",
     .grilla = true,
     .ranuraUno = RanuraUnoAlmacen::Hoy},
    {.clave = "AlmRepInv",
     .plantilla = "AlmRepInv",
     .reporte = "AlmRepInv",
     .proteger = true,
     .ranuraUno = RanuraUnoAlmacen::FechaInventario},
    {.clave = "AlmRepInv",
     .variante = "Valorizado",
     .plantilla = "AlmRepInvVal",
     .reporte = "AlmRepInvVal",
     .fila = 9,
     .proteger = true,
     .ranuraUno = RanuraUnoAlmacen::FechaInventario,
     .ranuraTotal = 2},
    {.clave = "AlmRepPro",
     .variante = "Lista",
     .plantilla = "AlmRepProLis",
     .reporte = "AlmRepPro",
     .limpiarColores = true},
    {.clave = "AlmRepPro", .variante = "Entradas", .plantilla = "AlmRepProEnt", .reporte = "AlmRepPro"},
    {.clave = "AlmRepPro", .variante = "Positivos", .plantilla = "AlmRepProPos", .reporte = "AlmRepPro"},
    {.clave = "AlmRepRec",
     .variante = "Lista",
     .plantilla = "AlmRepRecLis",
     .reporte = "AlmRepRec",
     .limpiarColores = true},
    {.clave = "AlmRepRec", .variante = "Negativos", .plantilla = "AlmRepRecNeg", .reporte = "AlmRepRec"},
    {.clave = "AlmRepRep",
     .variante = "Lista",
     .plantilla = "AlmRepRepLis",
     .reporte = "AlmRepRep",
     .limpiarColores = true},
    {.clave = "AlmRepRep", .variante = "Entradas", .plantilla = "AlmRepRepEnt", .reporte = "AlmRepRep"},
    {.clave = "AlmRepRep", .variante = "Positivos", .plantilla = "AlmRepRepPos", .reporte = "AlmRepRep"},
    {.clave = "AlmRepRep", .variante = "Negativos", .plantilla = "AlmRepRepNeg", .reporte = "AlmRepRep"},
};

// Una fila de la tabla de bajadas: la clave y su variante, la columna donde se hace el doble
// clic (-1 cualquiera) y lo que abre.
struct FilaBajadaAlmacen {
    const char* clave;
    const char* variante = "";
    // Zero is a real column here, so a row that should answer to the whole grid must keep -1.
    int columna = -1;
    // Each row fills either lista or visor and leaves the other empty, which is how the result
    // tells what kind of window to open.
    const char* lista = "";
    const char* visor = "";
    // Column that holds the id to open, not the one clicked. In AlmRepLot it lies four to the
    // right: a click on 13 takes its id from 17.
    int columnaId;
    // Column whose value decides whether anything opens. It has no default, and leaving it out of
    // a row would silently mean column 0, so each row states it.
    int columnaCondicion;
    bool suministro = false;
};

// Los saldos y la disponibilidad: el saldo (columna 5) mayor que 0 abre los lotes del
// suministro de la columna 0. Los lotes: cada cantidad abre el documento de su clase.
const FilaBajadaAlmacen kBajadasAlmacen[] = {
    {.clave = "AlmRepSdo", .lista = "ListaLotesFechasSaldo", .columnaId = 0, .columnaCondicion = 5, .suministro = true},
    {.clave = "AlmRepDis", .lista = "ListaLotesFechasSaldo", .columnaId = 0, .columnaCondicion = 5, .suministro = true},
    {.clave = "AlmRepLot", .columna = 13, .visor = "OtrMovEnt", .columnaId = 17, .columnaCondicion = 17},
    {.clave = "AlmRepLot", .columna = 14, .visor = "OtrMovDis", .columnaId = 18, .columnaCondicion = 18},
    {.clave = "AlmRepLot", .columna = 15, .visor = "OtrMovPos", .columnaId = 19, .columnaCondicion = 19},
    {.clave = "AlmRepLot", .columna = 16, .visor = "OtrMovNeg", .columnaId = 20, .columnaCondicion = 20},
    {.clave = "AlmRepPro",
     .variante = "Entradas",
     .lista = "ListaProveedorEntradas",
     .columnaId = 6,
     .columnaCondicion = 6},
    {.clave = "AlmRepPro",
     .variante = "Positivos",
     .lista = "ListaProveedorPositivos",
     .columnaId = 6,
     .columnaCondicion = 6},
    // La lista de los ajustes negativos de un receptor lleva ese nombre.
    {.clave = "AlmRepRec",
     .variante = "Negativos",
     .lista = "ListaProveedorNegativos",
     .columnaId = 6,
     .columnaCondicion = 6},
};

}  // namespace

// The two flags count only for their own report: valorizado is ignored outside AlmRepInv and
// porFuente outside AlmRepSdo.
std::optional<ImpresionAlmacen> ImpresionReporte(const ReporteAlmacen& reporte, bool valorizado, bool porFuente)
{
    // The report's option is the variant unless one of the two flags below replaces it; the
    // replacement discards the option altogether.
    QString variante = reporte.opcion;
    if (reporte.clave == QLatin1String("AlmRepInv") && valorizado) variante = QStringLiteral("Valorizado");
    if (reporte.clave == QLatin1String("AlmRepSdo") && porFuente) variante = QStringLiteral("Fuente");
    for (const FilaImpresionAlmacen& fila : kImpresionesAlmacen) {
        if (reporte.clave != QLatin1String(fila.clave) || variante != QLatin1String(fila.variante)) continue;
        // AlmRepCos with the option "Promedio" yields \Reportes\AlmRepCosPro.zok as template and
        // AlmRepCos as key. The path begins with a backslash and has no base folder.
        return ImpresionAlmacen{.plantilla = QStringLiteral("\\Reportes\\%1.zok").arg(QLatin1String(fila.plantilla)),
                                .clave = QLatin1String(fila.reporte),
                                .filaInicial = fila.fila,
                                .proteger = fila.proteger,
                                .grilla = fila.grilla,
                                .ranuraUno = fila.ranuraUno,
                                .ranuraTotal = fila.ranuraTotal,
                                .fechaInicial = fila.fechaInicial,
                                .fuenteSaldos = fila.fuenteSaldos,
                                .limpiarColores = fila.limpiarColores};
    }
    // Reached when the key is unknown or its variant has no row, for example AlmRepCos with an
    // empty option. Callers must check the result before using it.
    return std::nullopt;
}

std::optional<BajadaAlmacen> BajadaReporte(const ReporteAlmacen& reporte, int columna)
{
    for (const FilaBajadaAlmacen& fila : kBajadasAlmacen) {
        // The option is compared as it comes, without the replacements made in ImpresionReporte,
        // so the variants "Valorizado" and "Fuente" play no part here.
        if (reporte.clave != QLatin1String(fila.clave) || reporte.opcion != QLatin1String(fila.variante)) continue;
        // For AlmRepLot a click on column 14 skips the row for 13 and stops at the next, giving
        // OtrMovDis with its id in column 18. A click on column 12 passes over all four rows and
        // opens nothing.
        if (fila.columna >= 0 && fila.columna != columna) continue;
        return BajadaAlmacen{.lista = QLatin1String(fila.lista),
                             .visor = QLatin1String(fila.visor),
                             .columnaId = fila.columnaId,
                             .columnaCondicion = fila.columnaCondicion,
                             .suministro = fila.suministro};
    }
    // Also the answer for reports that can be printed but have no drill-down, such as AlmRepPro
    // with the option "Lista".
    return std::nullopt;
}
