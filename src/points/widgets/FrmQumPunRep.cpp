/*
 * Shows, searches and prints the periodic reports of the information points in one window, where
 * codigo_ and tipoReporte_ decide through VistaActual which report is meant. A load method fixes
 * those keys, blanks the grids, writes the header and runs the query; a search repeats the grid
 * set-up and the query with a filter. The header is also the store that printing reads by row
 * number, so its rows and the print table must change together. consultaReporte_ keeps the query
 * last shown, and printing exports that same query, except for the RAA of one point, which goes
 * out from the grid.
 */
#include "points/widgets/FrmQumPunRep.h"

#include "export/ParametrosReporte.h"
#include "export/widgets/ExportarGrilla.h"
#include "lists/widgets/FrmOtrLisRsi.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "points/ReportesFuentePuntos.h"
#include "points/ReportesPuntos.h"
#include "points/widgets/FrmOtrLisCpf.h"
#include "points/widgets/FrmOtrLisImf.h"
#include "points/widgets/FrmOtrLisRpu.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/Programa.h"
#include "shared/ValoresConteo.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/ValoresReporteMensual.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/BarraLista.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"
#include "shared/widgets/GrillaColores.h"
#include "shell/FrmOtrMnuFij.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"

#include <QCheckBox>
#include <QDate>
#include <QDialog>
#include <QPushButton>

#include <array>
#include <vector>

namespace {

// The codes are spelled out here because the constants below are not yet built: namespace objects
// of one source file are initialised in the order they are written. A new code needs its entry
// here as well as its constant and its row in kModosPunRep.
const RegistroVentana registroFrmQumPunRep({"QumPunRepImm", "QumPunRepRaa", "QumPunRepCpt", "QumPunRepIfv",
                                            "QumPunRepImf", "QumPunRepCpf"},
                                           [](const QString& codigo) { return new FrmQumPunRep(codigo); });

const QString kImmPunRep = QStringLiteral("QumPunRepImm");
const QString kRaaPunRep = QStringLiteral("QumPunRepRaa");
const QString kCptPunRep = QStringLiteral("QumPunRepCpt");
const QString kIfvPunRep = QStringLiteral("QumPunRepIfv");
const QString kImfPunRep = QStringLiteral("QumPunRepImf");
const QString kCpfPunRep = QStringLiteral("QumPunRepCpf");
// These two texts are compared with what the "MnuRet" menu leaves in CodigoOpcionMenu, so they
// must match it letter by letter; with another text VistaActual finds no view.
const QString kIndividualPunRep = QStringLiteral("Individual");
const QString kAgrupadoPunRep = QStringLiteral("Agrupado");
const QString kAgruparPunRep = QStringLiteral("Agrupar");

// Los modos de la ventana por su código de opción (el IFV además por el nivel de
// consolidación): el final del título, la imagen y si "&Nuevo" ofrece las fuentes en vez
// del menú "Reporte".
struct ModoPunRep {
    const char* codigo;
    int nivelDesde;  // 0: cualquier nivel
    int nivelHasta;
    const char* titulo;
    const char* imagen;
    bool fuentes;
};
// The two IFV rows cover levels 1 to 4 and 5 to 6 without overlapping. The codes of the individual
// sources are not here, only those of their families, which is why AlReiniciar has to restore the
// family code.
const ModoPunRep kModosPunRep[] = {
    {"QumPunRepImm", 0, 0, "Informe Mensual de Movimiento (IMM)", "QumPunRepImm.jpg", false},
    {"QumPunRepRaa", 0, 0, "Reporte de Atenciones Agrupadas (RAA)", "QumPunRepRaa.jpg", false},
    {"QumPunRepCpt", 0, 0, "Consolidado de Pedido Trimestral (CPT)", "QumPunRepCpt.jpg", false},
    {"QumPunRepIfv", 1, 4, "Inventario Físico Valorizado (IFV)", "QumPunRepIfvLot.jpg", false},
    {"QumPunRepIfv", 5, 6, "Inventario por Fecha de Vencimiento (IFV)", "QumPunRepIfvFch.jpg", false},
    {"QumPunRepImf", 0, 0, "IMM por F. / Reposición (IMM-F)", "QumPunRepImf.jpg", true},
    {"QumPunRepCpf", 0, 0, "CPT por F. / Reposición (CPT-F)", "QumPunRepCpf.jpg", true},
};

// Takes the first row whose code matches and whose level range admits NivelConsolidacion.
// "QumPunRepIfv" at level 3 gives the batch row, at level 5 the expiry row, and at level 0 or 7
// nothing; callers must be ready for null.
const ModoPunRep* ModoDePunRep(const QString& codigo)
{
    for (const ModoPunRep& modo : kModosPunRep) {
        if (codigo != QLatin1String(modo.codigo)) continue;
        if (modo.nivelDesde == 0 || (NivelConsolidacion >= modo.nivelDesde && NivelConsolidacion <= modo.nivelHasta))
            return &modo;
    }
    return nullptr;
}

// These are the columns offered in the bar, not the titles of the grid: the IMM shows 28 columns
// or more but offers these five.
const QStringList kColumnasSumPunRep = {"Código", "Suministro", "Suministro Esencial", "Suministro NO Esencial",
                                        "Clasificaciones (Sum)"};
const QStringList kColumnasPrePunRep = {"Código", "Prestación", "Nº de Prestaciones", "Costo Unitario",
                                        "Clasificaciones (Pre)"};

// Las 28 columnas del IMM de un punto; el agrupado antepone las tres del punto.
QStringList TitulosImmPunRep(bool agrupado)
{
    // The count is 4 for the supply, 12 for the amounts, 6 for the adjustments, 4 for the final
    // balance and 2 hidden, 28 in all, or 31 when grouped. The positions must agree with
    // ColImmPunto, whose indices are used to colour and merge this grid.
    QStringList titulos;
    if (agrupado)
        titulos << "Código"
                << "Punto de Información"
                << "Envio de Inf.";
    titulos << "Código"
            << "Suministro"
            << "Forma F./Pres."
            << "Con./Unid.";
    // The inner loop runs over the sources, so the titles come out as SIM-S, SIM-P, SIM-V, SIM-T,
    // then RM-S and so on: 12 titles.
    for (const char* cantidad : {"SIM", "RM", "CM"})
        for (const char* fuente : {"S", "P", "V", "T"})
            titulos << QStringLiteral("%1-%2").arg(QLatin1String(cantidad), QLatin1String(fuente));
    // Here the two adjustments of one source stay together, AP(+)-S, AN(-)-S, AP(+)-P and so on,
    // and there is no T column, which gives 6 titles instead of 8.
    for (const char* fuente : {"S", "P", "V"})
        titulos << QStringLiteral("AP(+)-%1").arg(QLatin1String(fuente))
                << QStringLiteral("AN(-)-%1").arg(QLatin1String(fuente));
    for (const char* fuente : {"S", "P", "V", "T"}) titulos << QStringLiteral("SFM-%1").arg(QLatin1String(fuente));
    titulos << "SelId"
            << "SelSal";
    return titulos;
}

QList<int> AnchosImmPunRep(bool agrupado)
{
    // There must be one width for each title of TitulosImmPunRep, because IniciarGrilla takes the
    // column count from the titles and passes it along with this list.
    QList<int> anchos;
    if (agrupado) anchos << 700 << 2850 << 1100;
    anchos << 900 << 1800 << 1700 << 1700;
    // The 22 equal columns are the 12 amounts, the 6 adjustments and the 4 final balances.
    for (int i = 0; i < 22; ++i) anchos << 800;
    // SelId and SelSal are loaded with width 0. SelSal still matters: Consultar compares the final
    // balance with it to colour the row.
    anchos << 0 << 0;
    return anchos;
}

// It has a name because two places need the same number: the opening width of the column and the
// width AlMarcarOpcion gives back when the option is unticked.
constexpr int kAnchoPrestacionPunRep = 10100;
const QStringList kTitulosRaaPunRep = {"Nº",          "Código",   "Prestación",     "Col",  "Nro de P.",
                                       "C./Unitario", "C./Total", "C./Suministros", "PreId"};
// The zeros hide "Col", "C./Suministros" and "PreId". AlMarcarOpcion brings "C./Suministros" into
// view, so that column must be loaded even while hidden.
const QList<int> kAnchosRaaPunRep = {750, 900, kAnchoPrestacionPunRep, 0, 1000, 1000, 1000, 0, 0};
const QStringList kTitulosRaaAgrPunRep = {"Código",         "Punto de Información",
                                          "Envio de Inf.",  "Código",
                                          "Prestación",     "Nro de P.",
                                          "C./Unitario",    "C./Total",
                                          "C./Suministros", "PreId"};
const QList<int> kAnchosRaaAgrPunRep = {700, 3500, 1490, 900, 4800, 850, 1000, 1500, 0, 0};

// El agrupado antepone las tres columnas del punto a las del CPT.
const QStringList kTitulosPuntoPunRep = {"Código", "Punto de Información", "Envio de Inf."};
// IniciarGrillaPunRep puts these three in front of the CPT and IFV widths. They repeat the first
// three of AnchosImmPunRep, so the point columns look alike in the three grouped supply reports.
const QList<int> kAnchosPuntoPunRep = {700, 2850, 1100};

// El IFV: 10 columnas; en los niveles 5 y 6 el lote y sus marcas no se ven (se cargan igual).
const QStringList kTitulosIfvPunRep = {"Código", "Suministro", "Forma F./Pres.", "Con./Unid.", "Nº de Lote",
                                       "G",      "N",          "Fecha Vto.",     "C./Unit.",   "Cantidad"};
// A function and not a constant, because NivelConsolidacion has to be read when the grid is
// prepared and not when the program starts.
QList<int> AnchosIfvPunRep()
{
    // Both sets add up to 11320: the 2000 taken by the batch and its two marks (1400 + 300 + 300)
    // are shared out among the supply (+500), the form (+900) and the concentration (+600). Keep
    // the sum when changing a width if the grid is to stay equally wide.
    if (NivelConsolidacion >= 5 && NivelConsolidacion <= 6) return {840, 3080, 2400, 2000, 0, 0, 0, 1000, 800, 1200};
    return {840, 2580, 1500, 1400, 1400, 300, 300, 1000, 800, 1200};
}

const QStringList kColumnasFuentePunRep = {"Código",
                                           "Suministro",
                                           "Suministro Esencial",
                                           "Suministro NO Esencial",
                                           "Costo Unitario",
                                           "Clasificaciones (Sum)"};
const QStringList kColumnasIfvPunRep =
    {"Código", "Suministro", "Suministro Esencial",  "Suministro NO Esencial", "Nº de Lote", "Fecha de Vencimiento",
     "Costo",  "Cantidad",   "Clasificaciones (Sum)"};

// Las filas de la cabecera con las fechas del periodo, si el trimestre es uno de los cuatro.
void AgregarPeriodoPunRep(std::vector<std::pair<QString, QString>>& filas,
                          const std::optional<PeriodoTrimestre>& periodo)
{
    // Without a period no rows are added at all, so this helper suits only headers where the
    // period comes last. Placed in the middle, a missing period would shift the rows below it, and
    // printing finds them by number.
    if (!periodo) return;
    filas.emplace_back(QStringLiteral("Periodo Inicio:"), periodo->inicio);
    filas.emplace_back(QStringLiteral("Periodo Final:"), periodo->fin);
}

// Gives the window the codes it also answers to while a report of one source is open. For the IMM,
// RAA, CPT and IFV windows the list is empty, and the second registration of the constructor then
// names no code.
QStringList CodigosFuentePunRep(const QString& codigo)
{
    if (codigo == kImfPunRep) return CodigosDeFamilia(FamiliaFuente::Imf);
    if (codigo == kCpfPunRep) return CodigosDeFamilia(FamiliaFuente::Cpf);
    return {};
}

const QString kSinSuministrosPunRep = QStringLiteral("No hay suministros con esa búsqueda.");
const QString kSinPrestacionesPunRep = QStringLiteral("No hay prestaciones con esa búsqueda.");

// Lo que imprime cada reporte: la clave (que es también el nombre de su plantilla), la
// primera fila de datos, si la hoja queda protegida, qué filas de la cabecera (columna 1)
// van a qué valor y qué columnas de la fila de totales. opcion: ChkOpt marcada (1),
// desmarcada (0) o cualquiera (-1); el IFV elige además por el nivel de consolidación.
struct CopiaPunRep {
    // When variable is set this holds -1, which must never be used as an index; Imprimir looks at
    // variable first and reaches the index only when it is null. Index 0 is kept for the
    // classification, so the tables start at 1.
    int parametro;      // el índice del parámetro del reporte, salvo que vaya a una variable
    QString* variable;  // MesReportado, PuntosRegistrados...
    // A row of vfxCab_ counted from 0, in the order in which the load method wrote the header.
    int fila;
};
struct TotalPunRep {
    int parametro;
    int columna;
};
// The table fills this struct with designated initialisers, which C++ accepts only in declaration
// order: moving a field here means reordering it in each row that names it.
struct ImpresionPunRep {
    FrmQumPunRep::Vista vista;
    int opcion = -1;
    int nivelDesde = 0;  // 0: cualquier nivel
    int nivelHasta = 0;
    const char* clave;
    int filaInicial;
    bool proteger = false;
    bool grilla = false;  // ExportarGrilla con la grilla en vez de ExportarReporte con la consulta
    std::vector<CopiaPunRep> copias;
    // The empty default lets the reports without totals leave this out, and the totals loop in
    // Imprimir then does nothing.
    std::vector<TotalPunRep> totales = {};
};

// Los parámetros del reporte desde..hasta, desde las filas seguidas de la cabecera
// que empiezan en fila.
std::vector<CopiaPunRep> ParametrosPunRep(std::initializer_list<std::array<int, 3>> tramos)
{
    // Each stretch is {first parameter, last parameter, first row}. For {{1, 3, 0}, {4, 6, 4}}
    // parameters 1 to 3 come from rows 0 to 2 and parameters 4 to 6 from rows 4 to 6. Row 3, the
    // sending of the information in the IMM, is skipped.
    std::vector<CopiaPunRep> copias;
    for (const auto& [desde, hasta, fila] : tramos)
        for (int indice = desde; indice <= hasta; ++indice) copias.push_back({indice, nullptr, fila + indice - desde});
    return copias;
}

// Each row joins a view with its template and its sources of data. The row numbers inside are
// those of the header written by the matching load method, so adding or moving a header row there
// means correcting the stretches here.
std::vector<ImpresionPunRep> TablaImpresionPunRep()
{
    using V = FrmQumPunRep::Vista;
    // El mes y los puntos que reportaron de los agrupados del IMM y del IFV.
    const std::vector<CopiaPunRep> mesAgrupado = {{-1, &MesReportado, 0}, {1, nullptr, 1}};
    // El IFV de un punto: el mes y las cuentas en sus variables; el punto y su representante
    // en los índices 1 y 2, para que la hoja muestre el punto y no la institución.
    const std::vector<CopiaPunRep> ifvPunto = {{1, nullptr, 0},
                                               {2, nullptr, 1},
                                               {-1, &MesReportado, 2},
                                               {-1, &PuntosRegistrados, 3},
                                               {-1, &PuntosReportados, 4},
                                               {-1, &PuntosConsolidados, 5}};
    // Rows 0 to 4 go to parameters 1 to 5 and rows 6 to 8 to parameters 6 to 8; row 5, the sending
    // of the information, is not printed. The counts in rows 9 and 10 are not copied either:
    // parameters 9 to 11 come from the totals row of the grid.
    const std::vector<CopiaPunRep> raaPunto = ParametrosPunRep({{1, 5, 0}, {6, 8, 6}});
    const std::vector<TotalPunRep> totalesRaa = {{9, ColRaaPunto::Atenciones},
                                                 {10, ColRaaPunto::CostoTotal},
                                                 {11, ColRaaPunto::CostoSuministros}};
    // The seven header rows of CargarImf fill parameters 1 to 7 in their order, which leaves 8 as
    // the first free index for the totals.
    const std::vector<CopiaPunRep> imf = ParametrosPunRep({{1, 7, 0}});
    // El índice 7 del CPT-F es el texto del periodo, que junta las filas 6 y 7.
    const std::vector<CopiaPunRep> cpf = ParametrosPunRep({{1, 6, 0}, {8, 10, 8}});
    // The totals continue right after the header parameters, one for each value column: from index
    // 8 in the IMM-F, since its header uses 1 to 7, and from 11 in the CPT-F, since its header
    // uses 1 to 10. A parameter added to either header moves these starting points.
    std::vector<TotalPunRep> totalesImf;
    for (size_t i = 0; i < std::size(kValoresImfFuente); ++i) totalesImf.push_back({int(i) + 8, kValoresImfFuente[i]});
    std::vector<TotalPunRep> totalesCpf;
    for (size_t i = 0; i < std::size(kValoresCpfFuente); ++i) totalesCpf.push_back({int(i) + 11, kValoresCpfFuente[i]});
    // The month goes to its global and not to an index, so the source in row 1 takes parameter 1
    // and the number of points that reported in row 2 takes parameter 2.
    const std::vector<CopiaPunRep> raaAgrupado = {{-1, &MesReportado, 0}, {1, nullptr, 1}, {2, nullptr, 2}};
    // Every view except Ninguna has at least one row. Where a view has two, they are told apart by
    // the option (RAA of one point, IMM-F, CPT-F) or by the level (IFV), never by their order, so
    // no row hides another.
    return {
        {.vista = V::ImmInd,
         .clave = "QumPunRepImm",
         .filaInicial = 12,
         .proteger = true,
         .copias = ParametrosPunRep({{1, 3, 0}, {4, 6, 4}})},
        {.vista = V::ImmAgr, .clave = "QumPunRepImmAgr", .filaInicial = 12, .proteger = true, .copias = mesAgrupado},
        {.vista = V::RaaInd,
         .opcion = 0,
         .clave = "QumPunRepRaa",
         .filaInicial = 12,
         .proteger = true,
         .grilla = true,
         .copias = raaPunto,
         .totales = totalesRaa},
        {.vista = V::RaaInd,
         .opcion = 1,
         .clave = "QumPunRepRaaSum",
         .filaInicial = 12,
         .proteger = true,
         .grilla = true,
         .copias = raaPunto,
         .totales = totalesRaa},
        {.vista = V::RaaAgr, .clave = "QumPunRepRaaAgr", .filaInicial = 12, .proteger = true, .copias = raaAgrupado},
        {.vista = V::CptInd,
         .clave = "QumPunRepCpt",
         .filaInicial = 14,
         .proteger = true,
         .copias = ParametrosPunRep({{1, 8, 0}})},
        {.vista = V::CptAgr,
         .clave = "QumPunRepCptAgr",
         .filaInicial = 14,
         .proteger = true,
         .copias = ParametrosPunRep({{1, 6, 0}})},
        {.vista = V::Imf, .opcion = 0, .clave = "QumPunRepImf", .filaInicial = 15, .proteger = true, .copias = imf},
        {.vista = V::Imf,
         .opcion = 1,
         .clave = "QumPunRepImfVal",
         .filaInicial = 14,
         .copias = imf,
         .totales = totalesImf},
        {.vista = V::Cpf, .opcion = 0, .clave = "QumPunRepCpf", .filaInicial = 15, .proteger = true, .copias = cpf},
        {.vista = V::Cpf,
         .opcion = 1,
         .clave = "QumPunRepCpfVal",
         .filaInicial = 16,
         .copias = cpf,
         .totales = totalesCpf},
        {.vista = V::IfvInd,
         .nivelDesde = 1,
         .nivelHasta = 4,
         .clave = "QumPunRepIfvLot",
         .filaInicial = 10,
         .copias = ifvPunto},
        {.vista = V::IfvInd,
         .nivelDesde = 5,
         .nivelHasta = 6,
         .clave = "QumPunRepIfvFch",
         .filaInicial = 10,
         .copias = ifvPunto},
        {.vista = V::IfvAgr,
         .nivelDesde = 1,
         .nivelHasta = 4,
         .clave = "QumPunRepIfvLotAgr",
         .filaInicial = 10,
         .copias = mesAgrupado},
        {.vista = V::IfvAgr,
         .nivelDesde = 5,
         .nivelHasta = 6,
         .clave = "QumPunRepIfvFchAgr",
         .filaInicial = 10,
         .copias = mesAgrupado},
    };
}

const ImpresionPunRep* ImpresionDePunRep(FrmQumPunRep::Vista vista, bool opcion, int nivel)
{
    // Built on the first call and never changed afterwards, so the pointers returned stay good for
    // the rest of the run. The globals are kept by address, and each print writes to them afresh.
    static const std::vector<ImpresionPunRep> tabla = TablaImpresionPunRep();
    for (const ImpresionPunRep& impresion : tabla) {
        if (impresion.vista != vista) continue;
        // -1 lets any state of the checkbox through; otherwise the bool is compared as 0 or 1.
        // Thus the RAA of one point with the box ticked skips "QumPunRepRaa" and ends in
        // "QumPunRepRaaSum".
        if (impresion.opcion >= 0 && impresion.opcion != int(opcion)) continue;
        // Only the IFV rows have a range. At level 5 the IFV of one point passes over the 1 to 4
        // row and takes "QumPunRepIfvFch".
        if (impresion.nivelDesde > 0 && (nivel < impresion.nivelDesde || nivel > impresion.nivelHasta)) continue;
        return &impresion;
    }
    return nullptr;
}

}  // namespace

// The window is registered twice: under the code it was opened with and under the codes of its
// family's sources, because codigo_ takes one of those while an IMM-F or CPT-F report is open.
FrmQumPunRep::FrmQumPunRep(const QString& codigo)
    : VisorReporte(codigo, "FrmQumPunRep", 2),
      inscripcion_({codigo}, this),
      inscripcionFuentes_(CodigosFuentePunRep(codigo), this)
{
    Cargar();
}

// La carga de la ventana: título e imagen por el modo; un código que la tabla no conoce
// deja el título de siempre y ninguna imagen.
void FrmQumPunRep::Cargar()
{
    QString titulo = QStringLiteral("QUMA > Puntos de Información (PI) > Reportes");
    QString imagen;
    if (const ModoPunRep* modo = ModoDePunRep(codigo_)) {
        // The titles carry accents ("Físico") and must be read as UTF-8; the image names are plain
        // ASCII, so Latin-1 is enough for them.
        titulo += QStringLiteral(" > ") + QString::fromUtf8(modo->titulo);
        imagen = QStringLiteral("\\Imagenes\\") + QLatin1String(modo->imagen);
    }
    CargarMarco(titulo, imagen);
}

// The view is worked out on each call and never stored, so codigo_ and tipoReporte_ must be set
// before the grid is prepared, queried or printed. Changing either of them changes at once what
// the other methods do.
FrmQumPunRep::Vista FrmQumPunRep::VistaActual() const
{
    // Los reportes por fuente se eligen por el código de la fuente, sin vista.
    if (const CodigoFuentePunto* fuente = CodigoFuenteDe(codigo_))
        return fuente->tipo == FamiliaFuente::Imf ? Vista::Imf : Vista::Cpf;
    const bool individual = tipoReporte_ == kIndividualPunRep;
    // Covers the window before its first report and a menu closed without a choice: with no known
    // type there is no view, and searching or printing then does nothing.
    if (!individual && tipoReporte_ != kAgrupadoPunRep) return Vista::Ninguna;
    if (codigo_ == kImmPunRep) return individual ? Vista::ImmInd : Vista::ImmAgr;
    if (codigo_ == kRaaPunRep) return individual ? Vista::RaaInd : Vista::RaaAgr;
    if (codigo_ == kCptPunRep) return individual ? Vista::CptInd : Vista::CptAgr;
    if (codigo_ == kIfvPunRep) return individual ? Vista::IfvInd : Vista::IfvAgr;
    return Vista::Ninguna;
}

// --- Carga de un reporte --------------------------------------------------------------

void FrmQumPunRep::CargarImmInd(int idImm, const QString& punto, const QString& mes, const QString& envio,
                                int registrados, int reportados, int consolidados, const QString& representante)
{
    // The title and the picture are redone only when AbrirDirecto answers true. This comes before
    // EmpezarCargaPunto, so the frame is settled before the grids are blanked and filled.
    if (AbrirDirecto(kImmPunRep)) Cargar();
    EmpezarCargaPunto(kImmPunRep, kIndividualPunRep, idImm);
    // The order of these rows is fixed by the print table: parameters 1 to 3 are rows 0 to 2 and
    // parameters 4 to 6 are rows 4 to 6. A row inserted in between would print the wrong values
    // without any error.
    EscribirCabecera({{QStringLiteral("Punto de Información:"), punto},
                      {QStringLiteral("Representante:"), representante},
                      {QStringLiteral("Mes Reportado:"), mes},
                      {QStringLiteral("Envío de Información:"), envio},
                      {QStringLiteral("P./Inf. Registrados:"), QString::number(registrados)},
                      {QStringLiteral("P./Inf. Reportados:"), QString::number(reportados)},
                      {QStringLiteral("P./Inf. Consolidados:"), QString::number(consolidados)}});
    TerminarCarga(kColumnasSumPunRep);
    // En el IMM de un punto "Opciones" no hace nada: no se muestra.
    chkOpt_->hide();
}

void FrmQumPunRep::CargarImmAgr(int nroMes, const QString& mes, int reportados)
{
    // In the grouped reports idReporte_ holds a month or quarter number and not the key of a
    // report; Consultar completes it with GestionActual to find the reports of all the points.
    EmpezarCargaPunto(kImmPunRep, kAgrupadoPunRep, nroMes);
    EscribirCabecera({{QStringLiteral("Mes Reportado:"), mes},
                      {QStringLiteral("Puntos de Inf. Reportados:"), QString::number(reportados)}});
    TerminarCarga(kColumnasSumPunRep);
    MostrarOpcion(kAgruparPunRep);
}

void FrmQumPunRep::CargarRaaInd(int idRaa, const QString& punto, const QString& mes, const QString& fuente,
                                const QString& envio, int registrados, int reportados, int consolidados,
                                const QString& representante, const QString& nivel, int idFuente, int idPrograma)
{
    if (AbrirDirecto(kRaaPunRep)) Cargar();
    EmpezarCargaPunto(kRaaPunRep, kIndividualPunRep, idRaa);
    // The source and the programme have to be in place before TerminarCarga, because the query it
    // runs filters by both.
    fuenteReporte_ = idFuente;
    programaReporte_ = idPrograma;
    // The last two rows, 9 and 10, start empty on purpose: the counts are known only once the
    // lines are loaded, and ConsultarRaaInd has them filled by passing 9, the number of the first
    // of the two.
    EscribirCabecera({{QStringLiteral("Punto de Información:"), punto},
                      {QStringLiteral("Fuente de Reposición:"), fuente},
                      {QStringLiteral("Representante:"), representante},
                      {QStringLiteral("Nivel de Atención:"), nivel},
                      {QStringLiteral("Mes Reportado:"), mes},
                      {QStringLiteral("Envío de Información:"), envio},
                      {QStringLiteral("P./Inf. Registrados:"), QString::number(registrados)},
                      {QStringLiteral("P./Inf. Reportados:"), QString::number(reportados)},
                      {QStringLiteral("P./Inf. Consolidados:"), QString::number(consolidados)},
                      {QStringLiteral("Nº de prestaciones:"), QString()},
                      {QStringLiteral("Nº de atenciones:"), QString()}});
    TerminarCarga(kColumnasPrePunRep);
    // Besides showing the cost column, ticking this option makes Imprimir choose the
    // "QumPunRepRaaSum" template.
    MostrarOpcion(QStringLiteral("Costo de uso de Suministros"));
}

void FrmQumPunRep::CargarRaaAgr(int nroMes, const QString& mes, const QString& fuente, int idFuente, int idPrograma,
                                int reportados)
{
    EmpezarCargaPunto(kRaaPunRep, kAgrupadoPunRep, nroMes);
    fuenteReporte_ = idFuente;
    programaReporte_ = idPrograma;
    EscribirCabecera({{QStringLiteral("Mes Reportado:"), mes},
                      {QStringLiteral("Fuente de Reposición:"), fuente},
                      {QStringLiteral("Puntos de Inf. Reportados:"), QString::number(reportados)}});
    TerminarCarga(kColumnasPrePunRep);
    MostrarOpcion(kAgruparPunRep);
}

void FrmQumPunRep::CargarCptInd(int idCpt, const QString& punto, const QString& trimestre, int registrados,
                                int reportados, int consolidados, const QString& maximo, const QString& minimo,
                                const QString& representante)
{
    if (AbrirDirecto(kCptPunRep)) Cargar();
    // The levels saved with the report must be set before TerminarCarga, since Consultar colours
    // the months of stock with them as soon as the rows are in.
    nivelMaximo_ = maximo;
    nivelMinimo_ = minimo;
    EmpezarCargaPunto(kCptPunRep, kIndividualPunRep, idCpt);
    std::vector<std::pair<QString, QString>> filas =
        {{QStringLiteral("Punto de Información:"), punto},
         {QStringLiteral("Representante:"), representante},
         {QStringLiteral("Trimestre Reportado:"), trimestre},
         {QStringLiteral("Nivel Máximo:"), maximo},
         {QStringLiteral("Nivel Mínimo:"), minimo},
         {QStringLiteral("P./Inf. Registrados:"), QString::number(registrados)},
         {QStringLiteral("P./Inf. Reportados:"), QString::number(reportados)},
         {QStringLiteral("P./Inf. Consolidados:"), QString::number(consolidados)}};
    // The period lands in rows 8 and 9, after the eight fixed ones. Imprimir reads exactly those
    // two to fill FechaInicio and FechaFin, while the parameters take rows 0 to 7.
    AgregarPeriodoPunRep(filas, PeriodoDeTrimestre(trimestre, GestionActual));
    EscribirCabecera(filas);
    TerminarCarga(kColumnasSumPunRep);
    chkOpt_->hide();
}

void FrmQumPunRep::CargarCptAgr(int nro, const QString& trimestre, int reportados, const QString& nivelMaximo,
                                const QString& nivelMinimo)
{
    nivelMaximo_ = nivelMaximo;
    nivelMinimo_ = nivelMinimo;
    EmpezarCargaPunto(kCptPunRep, kAgrupadoPunRep, nro);
    std::vector<std::pair<QString, QString>> filas = {{QStringLiteral("Trimestre Reportado:"), trimestre},
                                                      {QStringLiteral("Puntos de Inf. Reportados:"),
                                                       QString::number(reportados)},
                                                      {QStringLiteral("Nivel Máximo:"), nivelMaximo},
                                                      {QStringLiteral("Nivel Mínimo:"), nivelMinimo}};
    // Here the period follows four fixed rows, so it takes rows 4 and 5, which the print table
    // sends to parameters 5 and 6.
    AgregarPeriodoPunRep(filas, PeriodoDeTrimestre(trimestre, GestionActual));
    EscribirCabecera(filas);
    TerminarCarga(kColumnasSumPunRep);
    MostrarOpcion(kAgruparPunRep);
}

void FrmQumPunRep::CargarIfvInd(int idIfv, const QString& punto, const QString& mes, int registrados, int reportados,
                                int consolidados, const QString& representante)
{
    EmpezarCargaPunto(kIfvPunRep, kIndividualPunRep, idIfv);
    // Rows 0 and 1 are printed as parameters 1 and 2, and rows 2 to 5 go to the globals for the
    // month and the three counts, so this order too is tied to the print table.
    EscribirCabecera({{QStringLiteral("Punto de Información:"), punto},
                      {QStringLiteral("Representante:"), representante},
                      {QStringLiteral("Mes Reportado:"), mes},
                      {QStringLiteral("P./Inf. Registrados:"), QString::number(registrados)},
                      {QStringLiteral("P./Inf. Reportados:"), QString::number(reportados)},
                      {QStringLiteral("P./Inf. Consolidados:"), QString::number(consolidados)}});
    TerminarCarga(kColumnasIfvPunRep);
    chkOpt_->hide();
}

void FrmQumPunRep::CargarIfvAgr(int nro, const QString& mes, int reportados)
{
    EmpezarCargaPunto(kIfvPunRep, kAgrupadoPunRep, nro);
    EscribirCabecera({{QStringLiteral("Mes Reportado:"), mes},
                      {QStringLiteral("Puntos de Inf. Reportados:"), QString::number(reportados)}});
    TerminarCarga(kColumnasIfvPunRep);
    MostrarOpcion(kAgruparPunRep);
}

void FrmQumPunRep::CargarImf(int id, int nroMes, const QString& punto, const QString& mes, const QString& fuente,
                             int registrados, int reportados, int consolidados, const QString& representante,
                             int idFuente, int idPrograma)
{
    // La lista dejó el código de la fuente en VentanaActual.
    EmpezarCargaPunto(VentanaActual, QString(), id);
    // The type was passed empty because VistaActual recognises the IMM-F and the CPT-F by the
    // source's code alone. What does matter is that the source and the programme are set before
    // the query in TerminarCarga.
    fuenteReporte_ = idFuente;
    programaReporte_ = idPrograma;
    MesSeleccionado = nroMes;
    EscribirCabecera({{QStringLiteral("Punto de Información:"), punto},
                      {QStringLiteral("Representante:"), representante},
                      {QStringLiteral("Mes Reportado:"), mes},
                      {QStringLiteral("F. / Reposición:"), fuente},
                      {QStringLiteral("P./Inf. Registrados:"), QString::number(registrados)},
                      {QStringLiteral("P./Inf. Reportados:"), QString::number(reportados)},
                      {QStringLiteral("P./Inf. Consolidados:"), QString::number(consolidados)}});
    TerminarCarga(kColumnasFuentePunRep);
    MostrarOpcion(QStringLiteral("Valorizado"));
}

void FrmQumPunRep::CargarCpf(int id, int nroTrimestre, const QString& punto, const QString& trimestre,
                             const QString& fuente, int registrados, int reportados, int consolidados,
                             const QString& nivelMaximo, const QString& nivelMinimo, const QString& representante,
                             int idFuente, int idPrograma)
{
    EmpezarCargaPunto(VentanaActual, QString(), id);
    fuenteReporte_ = idFuente;
    programaReporte_ = idPrograma;
    // Fuera de los trimestres 1 a 4 las filas del periodo quedan vacías: la impresión lee
    // la cabecera por número de fila.
    const std::optional<PeriodoTrimestre> periodo = PeriodoDeTrimestre(nroTrimestre, GestionActual);
    // This header always has eleven rows. The period sits in rows 6 and 7, ahead of the counts, so
    // with quarter 5 those two are blank and the counts stay in rows 8 to 10, where the print
    // table looks for them.
    EscribirCabecera({{QStringLiteral("Punto de Información:"), punto},
                      {QStringLiteral("Representante:"), representante},
                      {QStringLiteral("Trimestre Reportado:"), trimestre},
                      {QStringLiteral("F. / Reposición:"), fuente},
                      {QStringLiteral("Nivel Máximo:"), nivelMaximo},
                      {QStringLiteral("Nivel Mínimo:"), nivelMinimo},
                      {QStringLiteral("Periodo Inicio:"), periodo ? periodo->inicio : QString()},
                      {QStringLiteral("Periodo Final:"), periodo ? periodo->fin : QString()},
                      {QStringLiteral("P./Inf. Registrados:"), QString::number(registrados)},
                      {QStringLiteral("P./Inf. Reportados:"), QString::number(reportados)},
                      {QStringLiteral("P./Inf. Consolidados:"), QString::number(consolidados)}});
    TerminarCarga(kColumnasFuentePunRep);
    MostrarOpcion(QStringLiteral("Valorizado"));
}

// Lo común de las cargas: la vista (también cuando la carga no viene de "&Nuevo"), la
// clave del reporte, las grillas en blanco y la grilla del reporte con sus columnas.
void FrmQumPunRep::EmpezarCargaPunto(const QString& codigo, const QString& tipo, int id)
{
    // The three keys go first: IniciarGrilla asks VistaActual for the view, and with the old keys
    // it would lay out the columns of the previous report.
    codigo_ = codigo;
    tipoReporte_ = tipo;
    idReporte_ = id;
    EmpezarCarga();
    IniciarGrilla();
}

void FrmQumPunRep::TerminarCarga(const QStringList& columnas)
{
    barra_->LlenarColumnas(columnas, 1);
    // The first load runs without a filter, whatever the bar shows; from then on Buscar is what
    // applies the search.
    EjecutarOperacion([this] {
        AbrirBaseDatos();
        Consultar(false);
    });
    HabilitarReporte();
}

void FrmQumPunRep::MostrarOpcion(const QString& titulo)
{
    // The same checkbox serves different options (grouping, valuing, cost of supplies), so each
    // load that uses it sets its text again, and the loads that do not use it hide it.
    chkOpt_->setText(titulo);
    chkOpt_->show();
}

void FrmQumPunRep::IniciarGrilla()
{
    // Inside this method the bare name IniciarGrilla means the member itself. The "::" in the
    // calls reaches the free function that lays out the grid; without it the member would hide
    // that function.
    switch (VistaActual()) {
    case Vista::ImmInd:
    case Vista::ImmAgr: {
        const bool agrupado = VistaActual() == Vista::ImmAgr;
        const QStringList titulos = TitulosImmPunRep(agrupado);
        ::IniciarGrilla(vfxRep_, int(titulos.size()), titulos);
        AnchoColumnas(vfxRep_, int(titulos.size()), AnchosImmPunRep(agrupado));
        break;
    }
    case Vista::RaaInd:
        ::IniciarGrilla(vfxRep_, ColRaaPunto::Total, kTitulosRaaPunRep);
        AnchoColumnas(vfxRep_, ColRaaPunto::Total, kAnchosRaaPunRep);
        break;
    case Vista::RaaAgr:
        ::IniciarGrilla(vfxRep_, ColRaaPuntos::Total, kTitulosRaaAgrPunRep);
        AnchoColumnas(vfxRep_, ColRaaPuntos::Total, kAnchosRaaAgrPunRep);
        break;
    case Vista::CptInd: IniciarGrillaPunRep(TitulosCptPunto(), AnchosCptPunto(), false); break;
    case Vista::CptAgr: IniciarGrillaPunRep(TitulosCptPunto(), AnchosCptPunto(), true); break;
    case Vista::IfvInd: IniciarGrillaPunRep(kTitulosIfvPunRep, AnchosIfvPunRep(), false); break;
    case Vista::IfvAgr: IniciarGrillaPunRep(kTitulosIfvPunRep, AnchosIfvPunRep(), true); break;
    case Vista::Imf: IniciarGrillaPunRep(TitulosImfFuente(), AnchosImfFuente(), false); break;
    case Vista::Cpf: IniciarGrillaPunRep(TitulosCpfFuente(), AnchosCpfFuente(), false); break;
    case Vista::Ninguna: break;
    }
    // El código y el nombre del suministro (tras las tres columnas del punto en los agrupados)
    // quedan a la vista al desplazar la grilla. El RAA nombra prestaciones.
    const Vista vista = VistaActual();
    // By the order of the titles two columns are frozen, code and supply, and in the grouped
    // reports five, with the three of the point. The RAA and the empty view pass 0, which is
    // needed because the same grid may still have columns frozen by an earlier report.
    const bool agrupado = vista == Vista::ImmAgr || vista == Vista::CptAgr || vista == Vista::IfvAgr;
    const bool suministros = vista != Vista::RaaInd && vista != Vista::RaaAgr && vista != Vista::Ninguna;
    vfxRep_->FijarColumnasALaVista(suministros ? (agrupado ? kDesplazamientoAgrupado : 0) + ColImmPunto::Suministro + 1
                                               : 0);
}

// Títulos y anchos de un reporte; el agrupado antepone las tres columnas del punto.
void FrmQumPunRep::IniciarGrillaPunRep(const QStringList& titulos, const QList<int>& anchos, bool agrupado)
{
    // Titles and widths are extended under the same condition, so both lists keep the same length:
    // ten IFV columns become thirteen of each.
    const QStringList todos = agrupado ? kTitulosPuntoPunRep + titulos : titulos;
    const QList<int> todosAnchos = agrupado ? kAnchosPuntoPunRep + anchos : anchos;
    ::IniciarGrilla(vfxRep_, int(todos.size()), todos);
    AnchoColumnas(vfxRep_, int(todos.size()), todosAnchos);
}

// One query per view, followed by the colouring that belongs to it. The query is stored in
// consultaReporte_ before loading, filter included, so Imprimir exports the same selection that
// the grid shows.
void FrmQumPunRep::Consultar(bool buscar)
{
    // An empty optional asks for the whole report. The same flag chooses the message passed with
    // the load: a search without results is normal, while a first load without rows points to a
    // report saved with no lines.
    const std::optional<BusquedaReporte> busqueda = buscar ? std::optional(Busqueda()) : std::nullopt;
    AnotarClasificacion(buscar);
    switch (VistaActual()) {
    case Vista::ImmInd:
        consultaReporte_ = ConsultaImmPunto(idReporte_, busqueda);
        barra_->Cargar(vfxRep_, consultaReporte_, ColImmPunto::Total,
                       buscar ? kSinSuministrosPunRep : QStringLiteral("Este (IMM) no se guardó correctamente."), true);
        // Rojo sin saldo final; naranja por debajo del saldo mínimo del suministro.
        ColorearMayorGrilla(vfxRep_, ColImmPunto::SfT, ColImmPunto::SelSal);
        break;
    case Vista::ImmAgr:
        consultaReporte_ = ConsultaImmPuntos(idReporte_, GestionActual, busqueda);
        barra_->Cargar(vfxRep_, consultaReporte_, ColImmPuntos::Total,
                       buscar ? kSinSuministrosPunRep : QStringLiteral("Los (IMM) no se guardaron correctamente."),
                       true);
        // The same comparison as for one point, with both columns moved past those of the point.
        ColorearMayorGrilla(vfxRep_, ColImmPuntos::Desplazamiento + ColImmPunto::SfT,
                            ColImmPuntos::Desplazamiento + ColImmPunto::SelSal);
        break;
    case Vista::RaaInd: ConsultarRaaInd(buscar); break;
    case Vista::CptInd:
    case Vista::CptAgr: {
        const bool agrupado = VistaActual() == Vista::CptAgr;
        consultaReporte_ =
            agrupado ? ConsultaCptPuntos(idReporte_, GestionActual, busqueda) : ConsultaCptPunto(idReporte_, busqueda);
        // One case serves both CPT views: the offset moves the column count and the coloured
        // column together, so a change in the CPT columns does not have to be made twice.
        const int desplazamiento = agrupado ? kDesplazamientoAgrupado : 0;
        barra_->Cargar(vfxRep_, consultaReporte_, desplazamiento + ColCptPunto::Total,
                       buscar ? kSinSuministrosPunRep : QStringLiteral("El (CPT) no se guardó correctamente."), true);
        // Con los niveles guardados con el CPT, no con los de la institución.
        ColorearMesesLimites(vfxRep_, desplazamiento + ColCptPunto::Med, nivelMaximo_, nivelMinimo_);
        break;
    }
    case Vista::IfvInd:
    case Vista::IfvAgr: {
        const bool agrupado = VistaActual() == Vista::IfvAgr;
        consultaReporte_ =
            agrupado ? ConsultaIfvPuntos(idReporte_, GestionActual, busqueda) : ConsultaIfvPunto(idReporte_, busqueda);
        const int desplazamiento = agrupado ? kDesplazamientoAgrupado : 0;
        barra_->Cargar(vfxRep_, consultaReporte_, desplazamiento + ColIfvPunto::Total,
                       buscar     ? kSinSuministrosPunRep
                       : agrupado ? QStringLiteral("Los (IFV) no se guardaron correctamente.")
                                  : QStringLiteral("El (IFV) no se guardó correctamente."),
                       true);
        // Las bandas se miden desde el primer día del mes en que se mira, no del reporte.
        const QDate hoy = Hoy();
        // Taking day 1 gives the same colours on every day of a month: viewed on the 3rd or on the
        // 28th of March, the bands start from 1 March.
        ColorearVencimientoGrilla(vfxRep_, desplazamiento + ColIfvPunto::Vencimiento,
                                  QDate(hoy.year(), hoy.month(), 1));
        break;
    }
    case Vista::Imf:
    case Vista::Cpf: ConsultarFuente(buscar); break;
    case Vista::RaaAgr:
        consultaReporte_ = ConsultaRaaPuntos(idReporte_, GestionActual, fuenteReporte_, programaReporte_, busqueda);
        barra_->Cargar(vfxRep_, consultaReporte_, ColRaaPuntos::Total,
                       buscar ? kSinPrestacionesPunRep : QStringLiteral("Los (RAA) no se guardaron correctamente."),
                       true);
        break;
    case Vista::Ninguna: break;
    }
}

// El RAA de un punto: numerado, costeado, contado en la cabecera y con su fila de totales,
// también cuando no trae filas o el usuario cortó la carga.
void FrmQumPunRep::ConsultarRaaInd(bool buscar)
{
    consultaReporte_ = ConsultaRaaPunto(idReporte_, fuenteReporte_, programaReporte_,
                                        buscar ? std::optional(Busqueda()) : std::nullopt);
    barra_->Cargar(vfxRep_, consultaReporte_, ColRaaPunto::Total,
                   buscar ? kSinPrestacionesPunRep
                          : QStringLiteral("Este (RAA) se guardó sin prestaciones establecidas."),
                   true);
    // It has to follow the load, because it works on the rows already in the grid. 9 is the header
    // row "Nº de prestaciones". The totals row it leaves at the end is the one Imprimir reads for
    // parameters 9 to 11 and then keeps out of the export.
    CompletarRaa(9);
}

// El IMM-F o el CPT-F de la fuente del código: los valores con dos decimales y, en el
// CPT-F, los colores por los niveles de la institución.
void FrmQumPunRep::ConsultarFuente(bool buscar)
{
    // The pointer is used without a check because Consultar comes here only for the views Imf and
    // Cpf, and VistaActual returns those only when CodigoFuenteDe has found the code. A call from
    // elsewhere would have to guarantee the same.
    const CodigoFuentePunto* fuente = CodigoFuenteDe(codigo_);
    const std::optional<BusquedaReporte> busqueda = buscar ? std::optional(Busqueda()) : std::nullopt;
    if (fuente->tipo == FamiliaFuente::Imf) {
        consultaReporte_ = ConsultaImfFuente(QStringLiteral("IMM"), fuente->fuente, idReporte_, busqueda);
        barra_->Cargar(vfxRep_, consultaReporte_, ColImfFuente::Total,
                       buscar ? kSinSuministrosPunRep
                       : fuente->fuente == FuenteInforme::P
                           ? QStringLiteral("El (IMM-F) no se guardó correctamente.")
                           : QStringLiteral("El (IMM-F) se guardó sin el registro de suministros."),
                       true);
        // The IMM-F ends here with its values formatted; the colours by months of stock belong to
        // the CPT-F alone.
        FormatearValores(kValoresImfFuente);
        return;
    }
    consultaReporte_ = ConsultaCpfFuente(QStringLiteral("CPT"), fuente->fuente, idReporte_, busqueda);
    barra_->Cargar(vfxRep_, consultaReporte_, ColCpfFuente::Total,
                   buscar ? kSinSuministrosPunRep
                          : QStringLiteral("El (CPT-F) se guardó sin el registro de suministros."),
                   true);
    FormatearValores(kValoresCpfFuente);
    ColorearMesesGrilla(vfxRep_, ColCpfFuente::Med);
}

// --- Búsqueda y opciones --------------------------------------------------------------

void FrmQumPunRep::Buscar()
{
    EjecutarOperacion([this] {
        // Before a report is loaded there is no view, so a search leaves the grid as it is. For
        // the IMM-F and the CPT-F the option is then cleared: Imprimir takes the template with
        // totals from that checkbox and reads them in the last row, which after a search would be
        // an ordinary line.
        if (VistaActual() == Vista::Ninguna) return;
        // La búsqueda vuelve a la vista sin valores ni fila de totales.
        if (VistaActual() == Vista::Imf || VistaActual() == Vista::Cpf) chkOpt_->setChecked(false);
        AbrirBaseDatos();
        // The grid is laid out again before the query, so the filtered rows do not mix with the
        // layout or the totals of the previous load.
        IniciarGrilla();
        Consultar(true);
    });
}

void FrmQumPunRep::AlMarcarOpcion()
{
    const bool marcada = chkOpt_->isChecked();
    const auto agrupar = [this, marcada](std::initializer_list<int> columnas) {
        // Las filas seguidas con el mismo texto en esas columnas lo muestran una vez.
        vfxRep_->FijarCombinarCeldas(marcada);
        // Ticking sets the merge flag of each column; unticking only turns off the general switch
        // and leaves those flags as they were.
        if (marcada)
            for (int columna : columnas) vfxRep_->FijarCombinarColumna(columna, true);
    };
    switch (VistaActual()) {
    case Vista::ImmAgr:
    case Vista::CptAgr:
    case Vista::IfvAgr:
        // Las columnas del suministro van después de las tres del punto en los tres agrupados.
        agrupar({kDesplazamientoAgrupado + ColImmPunto::Codigo, kDesplazamientoAgrupado + ColImmPunto::Suministro,
                 kDesplazamientoAgrupado + ColImmPunto::Forma, kDesplazamientoAgrupado + ColImmPunto::Concentracion});
        break;
    // The valued view depends on the cost column and the list of value columns, the same list
    // ConsultarFuente formats and the print table uses for its totals.
    case Vista::Imf: MostrarValorizado(ColImfFuente::CostoUnitario, kValoresImfFuente); break;
    case Vista::Cpf: MostrarValorizado(ColCpfFuente::CostoUnitario, kValoresCpfFuente); break;
    case Vista::RaaAgr: agrupar({ColRaaPuntos::Codigo, ColRaaPuntos::Prestacion}); break;
    case Vista::RaaInd:
        // Desmarcada, la prestación vuelve al ancho con que se abrió el reporte.
        vfxRep_->FijarAnchoColumna(ColRaaPunto::CostoSuministros, marcada ? 1500 : 0);
        // The prestación column shrinks from 10100 to 5080 to make room for the 1500 of the cost
        // of supplies. Only widths change here, with no new query, since that cost is already in
        // the grid.
        vfxRep_->FijarAnchoColumna(ColRaaPunto::Prestacion, marcada ? 5080 : kAnchoPrestacionPunRep);
        break;
    // The loads of these views hide the checkbox, and without a report it has nothing to act on.
    case Vista::ImmInd:
    case Vista::CptInd:
    case Vista::IfvInd:
    case Vista::Ninguna: break;
    }
}

void FrmQumPunRep::AlReiniciar()
{
    // "&Cancelar" vuelve al código de la familia: "&Nuevo" sólo conoce ése.
    if (const CodigoFuentePunto* fuente = CodigoFuenteDe(codigo_)) {
        // Both are put back together: Nuevo looks up its mode by codigo_, and the table has only
        // family codes, while the loads of a source take their code from VentanaActual. In the
        // other reports CodigoFuenteDe finds nothing and the code stays.
        codigo_ = QLatin1String(fuente->familia);
        VentanaActual = codigo_;
    }
}

QString FrmQumPunRep::AyudaReporte(int fila, int columna) const
{
    const Vista vista = VistaActual();
    // Row 0 is the row of titles. Over a data row the help is the text of the supply; over the
    // titles it explains the column.
    const bool datos = fila >= 1 && fila < vfxRep_->Filas();
    // Sobre una fila: el suministro (en el IMM-F desde la columna 1, con el costo unitario).
    const auto suministro = [this, fila](int desde) {
        QStringList partes;
        // Joins four neighbouring columns. From 0 they are code, supply, form and concentration;
        // the IMM-F starts at 1, so it drops the code and gains the column that follows the
        // concentration.
        for (int c = desde; c < desde + 4; ++c) partes << vfxRep_->Texto(fila, c);
        return partes.join(QStringLiteral(", "));
    };
    switch (vista) {
    case Vista::ImmInd:
    case Vista::ImmAgr:
        if (datos) return suministro(0);
        // The explanations are written for the report of one point, so the grouped one subtracts
        // the three point columns: its column 3 is asked for as column 0.
        return AyudaColumnaImmPunto(columna - (vista == Vista::ImmAgr ? kDesplazamientoAgrupado : 0), NombreFuenteS,
                                    NombreFuenteP, NombreFuenteV);
    case Vista::CptInd:
    case Vista::CptAgr:
        if (datos) return suministro(0);
        return AyudaColumnaCptPunto(columna - (vista == Vista::CptAgr ? kDesplazamientoAgrupado : 0), NombreFuenteS,
                                    NombreFuenteP, NombreFuenteV);
    case Vista::Imf: return datos ? suministro(1) : AyudaColumnaImfFuente(columna);
    case Vista::Cpf: return datos ? suministro(0) : AyudaColumnaCpfFuente(columna);
    // The RAA and the IFV have no help text, nor does the window without a report.
    default: return QString();
    }
}

void FrmQumPunRep::DescribirGrilla()
{
    const Vista vista = VistaActual();
    // Slot 3 names how many colours there are and the slots after it hold one legend each: two
    // colours use 4 and 5, four use 4 to 7, five use 4 to 8. The CPT-F is recognised by its view
    // and not by its code, which is then that of a source. The RAA and the IMM-F write nothing
    // here.
    if (codigo_ == kImmPunRep) {
        MenuGrilla[3] = QStringLiteral("DosColores");
        MenuGrilla[4] = QStringLiteral("Rojo: (Saldo Cero)");
        MenuGrilla[5] = QStringLiteral("Naranja: (Saldo Mínimo)");
    } else if (codigo_ == kCptPunRep || vista == Vista::Cpf) {
        MenuGrilla[3] = QStringLiteral("CuatroColores");
        MenuGrilla[4] = QStringLiteral("Blanco: (MED Adecuado)");
        MenuGrilla[5] = QStringLiteral("Amarillo: (MED Sobre el Nivel Máximo)");
        MenuGrilla[6] = QStringLiteral("Naranja: (MED Bajo el Nivel Mínimo)");
        MenuGrilla[7] = QStringLiteral("Rojo: (Sin Saldo o Consumo)");
    } else if (codigo_ == kIfvPunRep) {
        // These legends must follow the bands that Consultar paints with
        // ColorearVencimientoGrilla, which are measured from the first day of the current month.
        MenuGrilla[3] = QStringLiteral("CincoColores");
        MenuGrilla[4] = QStringLiteral("Blanco: (Vencimiento Mayor a 1 Año)");
        MenuGrilla[5] = QStringLiteral("Verde: (Vencimiento de 7 a 12 Meses)");
        MenuGrilla[6] = QStringLiteral("Amarillo: (Vencimiento de 4 a 6 Meses)");
        MenuGrilla[7] = QStringLiteral("Naranja: (Vencimiento de 1 a 3 Meses)");
        MenuGrilla[8] = QStringLiteral("Rojo: (Vencido)");
    }
}

// --- Nuevo e Imprimir -----------------------------------------------------------------

void FrmQumPunRep::Nuevo()
{
    // No mode means there is nothing to offer, as with the IFV at a level outside 1 to 6, and the
    // button then does nothing.
    const ModoPunRep* modo = ModoDePunRep(codigo_);
    if (!modo) return;
    if (modo->fuentes) {
        ElegirFuenteReporte();
        return;
    }
    {
        // The braces end the life of the menu object before a list is opened; its answer survives
        // in the global CodigoOpcionMenu, read just below.
        FrmOtrMnuFij menus;
        menus.MostrarSobreBoton(QStringLiteral("MnuRet"), cmdNuevo_);
    }
    tipoReporte_ = CodigoOpcionMenu;
    if (tipoReporte_ == kIndividualPunRep) {
        AbrirListaIndividual();
    } else if (tipoReporte_ == kAgrupadoPunRep) {
        FrmOtrLisRsi lista(this, this);
        lista.Ejecutar();
    } else {
        // The menu was closed without a valid choice: the button is highlighted and gets the focus
        // back. tipoReporte_ keeps the unknown text, so VistaActual gives no view until another
        // report is loaded.
        FijarColorFondo(cmdNuevo_, kColorAmarillo);
        cmdNuevo_->setFocus();
    }
}

// "&Nuevo" del IMM-F y del CPT-F: la fuente del menú "Fuentes" angosta el código y la
// lista de esa fuente carga el reporte; al cancelar la lista, el código vuelve a la familia.
void FrmQumPunRep::ElegirFuenteReporte()
{
    // The choice travels out through a captured reference because the return value of
    // EjecutarOperacion only tells whether it went well. If it did not, the method leaves with the
    // code untouched.
    int opcion = 0;
    if (!EjecutarOperacion([this, &opcion] { opcion = ElegirFuente(cmdNuevo_); })) return;
    // Two cases are enough: only the modes marked with fuentes get here, and those are the IMM-F
    // and the CPT-F, with codigo_ still holding the family code.
    const FamiliaFuente familia = codigo_ == kImfPunRep ? FamiliaFuente::Imf : FamiliaFuente::Cpf;
    const QString codigo = CodigoDeFuenteElegida(familia, opcion);
    if (codigo.isEmpty()) {
        FijarColorFondo(cmdNuevo_, kColorAmarillo);
        cmdNuevo_->setFocus();
        return;
    }
    // It must be set before the list opens, because CargarImf and CargarCpf take the code of the
    // report from this global.
    VentanaActual = codigo;
    if (familia == FamiliaFuente::Imf) {
        FrmOtrLisImf lista(codigo);
        lista.Ejecutar();
    } else {
        FrmOtrLisCpf lista(codigo);
        lista.Ejecutar();
    }
    // Read only after the list has closed: if a report was loaded it is the code of the chosen
    // source, the same one EmpezarCargaPunto has already put in codigo_.
    codigo_ = VentanaActual;
}

void FrmQumPunRep::AbrirListaIndividual()
{
    // The list receives the family code, which tells it which kind of report to offer; the one
    // picked comes back through the matching load for one point.
    FrmOtrLisRpu lista(codigo_);
    lista.Ejecutar();
}

void FrmQumPunRep::Imprimir()
{
    // La clasificación es la que filtró la carga que se ve, no la que muestre la barra.
    ParametrosReporte parametros;
    parametros[0] = ClasificacionReportada;
    AbrirBaseDatos();
    const Vista vista = VistaActual();
    // The three CPT views lose their colours before the export; the others keep theirs.
    if (vista == Vista::CptInd || vista == Vista::CptAgr || vista == Vista::Cpf) LimpiarColoresGrilla(vfxRep_);
    const bool porNivel = vista == Vista::IfvInd || vista == Vista::IfvAgr;
    // Without this check, level 0 or 7 would match no IFV row in the table and printing would end
    // in silence; this way the user learns the reason.
    if (porNivel && (NivelConsolidacion < 1 || NivelConsolidacion > 6)) {
        MostrarAdvertencia(QStringLiteral("El Sistema QUMA no tiene definido el nivel de consolidación."));
        return;
    }
    // The state of the checkbox is passed for every view, even where it is hidden or only groups
    // rows; the rows of those views accept any state, so it does not affect them.
    const ImpresionPunRep* impresion = ImpresionDePunRep(vista, chkOpt_->isChecked(), NivelConsolidacion);
    if (!impresion) return;
    // Column 0 of the header has the label and column 1 the value.
    const auto cabecera = [this](int fila) { return vfxCab_->Texto(fila, 1); };
    for (const CopiaPunRep& copia : impresion->copias)
        (copia.variable ? *copia.variable : parametros[size_t(copia.parametro)]) = cabecera(copia.fila);
    // Los totales están en la última fila de la grilla.
    const int ultima = vfxRep_->Filas() - 1;
    for (const TotalPunRep& total : impresion->totales)
        parametros[size_t(total.parametro)] = vfxRep_->Texto(ultima, total.columna);
    // These adjustments come after the general copy because they complete what it left. In the
    // grouped IMM the year is appended to a MesReportado just copied from the header, so printing
    // twice does not add the year twice.
    if (vista == Vista::CptInd) {
        // Sin filas del periodo (un trimestre desconocido) las fechas quedan vacías.
        FechaInicio = QDate::fromString(cabecera(8), QStringLiteral("dd/MM/yyyy"));
        // fromString returns an invalid date when the text does not fit the pattern, so the period
        // written in the header has to keep the day/month/year form with two, two and four digits.
        FechaFin = QDate::fromString(cabecera(9), QStringLiteral("dd/MM/yyyy"));
    } else if (vista == Vista::Cpf) {
        // Fills the gap the table leaves at index 7: rows 6 and 7 become a single text, and the
        // copies go on with rows 8 to 10.
        parametros[7] = QStringLiteral("De: ") + cabecera(6) + QStringLiteral(" a: ") + cabecera(7);
    } else if (vista == Vista::ImmAgr) {
        // La hoja de todos los puntos sale sola de la ventana: el mes lleva su gestión.
        MesReportado += QLatin1Char(' ') + QString::number(GestionActual);
    }
    // The same key names the template file and identifies the report, so a new row in the table
    // needs a template called exactly like its key.
    const QString clave = QLatin1String(impresion->clave);
    // The options keep a pointer to the local parametros, so they are good only until this method
    // returns, and every parameter must be filled in before the export below.
    const OpcionesExportacion opciones{.Plantilla = QStringLiteral("\\Reportes\\") + clave + QStringLiteral(".zok"),
                                       .FilaInicial = impresion->filaInicial,
                                       .ClaveReporte = clave,
                                       .ProtegerHoja = impresion->proteger,
                                       .Parametros = &parametros};
    // El RAA de un punto va desde la grilla, sin su fila de totales (la grilla no cambia).
    if (impresion->grilla) ExportarGrilla(*vfxRep_, ultima - 1, opciones);
    else ExportarReporte(consultaReporte_.sql, consultaReporte_.valores, opciones);
}
