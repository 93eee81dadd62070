/*
 * Loads four warehouse analyses into one grid and exports them through templates. One index ties
 * everything together: it picks the entry of kGraficasAlmGra, its place in the options list, the
 * branch of CargarGrafica and the template in ImprimirGrafica, so a change of order has to be made
 * in both the array and the branches. Exporting takes the grid as it stands, so the chart with
 * that index must have been loaded first.
 */
#include "warehouse/widgets/FrmAlmGra.h"

#include "export/widgets/ExportarGrilla.h"
#include "platform/widgets/Grilla.h"
#include "shared/Fechas.h"
#include "shared/ValoresIngreso.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shell/Ventanas.h"
#include "warehouse/GraficasAlmacen.h"

namespace {

const RegistroVentana registroFrmAlmGra({"AlmGra"}, [](const QString&) { return new FrmAlmGra; });

// Las cuatro gráficas en el orden del menú "Opciones" ("Uno" a "Cuatro"): su título, el
// nombre de sus plantillas (más "Dat" o "Gra"), la clave de exportación y la primera fila de
// la plantilla de la gráfica.
struct GraficaAlmGra {
    const char* titulo;
    const char* plantilla;
    // The two lot charts share one key although their templates differ.
    const char* clave;
    // Used for the chart export; the data export starts at row 10 whichever chart is chosen.
    int filaGrafica;
};

constexpr GraficaAlmGra kGraficasAlmGra[] = {
    {"Uso de Suministros", "AlmGraUso", "AlmGraUso", 6},
    {"Tendencia de Uso de Suministros", "AlmGraTus", "AlmGraTus", 2},
    {"Lotes Genéricos", "AlmGraGen", "AlmGraLot", 2},
    {"Lotes Nacionales", "AlmGraNac", "AlmGraLot", 2},
};

// Built from the array itself, so a position in this list is also a valid index into it.
QStringList OpcionesAlmGra()
{
    QStringList opciones;
    for (const GraficaAlmGra& grafica : kGraficasAlmGra) opciones << QString::fromUtf8(grafica.titulo);
    return opciones;
}

void IniciarGrillaUso(Grilla* grilla)
{
    IniciarGrilla(grilla, 5,
                  {QStringLiteral("Nro"), QStringLiteral("Selección"), QStringLiteral("Seleccionados Total"),
                   QStringLiteral("Seleccionados Utilizados"), QStringLiteral("Seleccionados NO Utilizados")});
    AnchoColumnas(grilla, 5, {0, 7250, 2500, 2500, 2500});
}

// Las tres gráficas mensuales: dos columnas de rótulo y los doce meses.
void IniciarGrillaMeses(Grilla* grilla, const QString& primera, const QString& segunda, int anchoPrimera,
                        int anchoSegunda)
{
    IniciarGrilla(grilla, kColumnasGraficaMensual, QStringList{primera, segunda} + AbreviaturasMeses());
    // Two label columns and twelve months of 800 make 14 widths, in the order of the titles above.
    QList<int> anchos{anchoPrimera, anchoSegunda};
    for (int mes = 1; mes <= 12; ++mes) anchos << 800;
    AnchoColumnas(grilla, kColumnasGraficaMensual, anchos);
}

void IniciarGrillaTendencia(Grilla* grilla)
{
    // Width 0 hides the second column but keeps its place, so the months begin at the third column
    // as in the lot charts.
    IniciarGrillaMeses(grilla, QStringLiteral("Suministros"), QStringLiteral("Sgs"), 5150, 0);
}

void IniciarGrillaLotesGenericos(Grilla* grilla)
{
    IniciarGrillaMeses(grilla, QStringLiteral("Genérico"), QStringLiteral("Total"), 4150, 1000);
}

void IniciarGrillaLotesNacionales(Grilla* grilla)
{
    IniciarGrillaMeses(grilla, QStringLiteral("Nacional"), QStringLiteral("Total"), 4150, 1000);
}

}  // namespace

FrmAlmGra::FrmAlmGra()
    : VentanaGrafica({.nombre = QStringLiteral("FrmAlmGra"),
                      .titulo = QStringLiteral("Almacenamiento > Gráficas"),
                      .imagen = QStringLiteral("AlmGra"),
                      .opciones = OpcionesAlmGra(),
                      .imprimirPrimero = true})
{}

void FrmAlmGra::CargarGrafica(int indice)
{
    if (indice == 0) {
        // The unused count is worked out here: 40 selected with 25 used shows 15. The first cell
        // is a constant "1" under a column of width 0.
        IniciarGrillaUso(Tabla());
        for (const FilaUsoSuministros& fila : CargarUsoSuministros())
            Tabla()->AgregarFila({QStringLiteral("1"), fila.seleccion, QString::number(fila.total),
                                  QString::number(fila.utilizados), QString::number(fila.total - fila.utilizados)});
        return;
    }
    // Sin filas en el año, sólo los títulos y sin aviso.
    std::vector<QStringList> filas;
    if (indice == 1) {
        IniciarGrillaTendencia(Tabla());
        filas = CargarTendenciaUso(GestionActual);
    } else if (indice == 2) {
        IniciarGrillaLotesGenericos(Tabla());
        filas = CargarLotesGenericos(GestionActual);
    } else {
        IniciarGrillaLotesNacionales(Tabla());
        filas = CargarLotesNacionales(GestionActual);
    }
    // Has to come before the rows are moved into the grid, after which filas can no longer be
    // relied on.
    RotularFilasGrafica(GraficaActual(), filas);
    Tabla()->AgregarFilas(std::move(filas));
}

void FrmAlmGra::ImprimirGrafica(int indice, const QString& forma)
{
    // indice must be 0 to 3. Index 2 with "Grafica" gives the template \Graficas\AlmGraGenGra.zok,
    // from row 2 and with the key AlmGraLot; a forma other than the two below exports nothing.
    const GraficaAlmGra& grafica = kGraficasAlmGra[indice];
    const QString plantilla = QStringLiteral("\\Graficas\\") + QLatin1String(grafica.plantilla);
    const QString clave = QLatin1String(grafica.clave);
    if (forma == QLatin1String("Datos"))
        ExportarGrilla(*Tabla(),
                       {.Plantilla = plantilla + QStringLiteral("Dat.zok"), .FilaInicial = 10, .ClaveReporte = clave});
    else if (forma == QLatin1String("Grafica"))
        ExportarGrafica(*Tabla(), {.Plantilla = plantilla + QStringLiteral("Gra.zok"),
                                   .FilaInicial = grafica.filaGrafica,
                                   .EscribirCabecera = false,
                                   .ClaveReporte = clave,
                                   .ProtegerHoja = true});
}
