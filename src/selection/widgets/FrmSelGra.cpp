/*
 * Shows the selected supplies as a table of counts and exports it to a template, either as data or
 * as a chart. The base window calls for both through CargarGrafica and ImprimirGrafica, which
 * share the grid returned by Tabla(), so the export carries what was last loaded.
 */
#include "selection/widgets/FrmSelGra.h"

#include "export/widgets/ExportarGrilla.h"
#include "platform/widgets/Grilla.h"
#include "selection/GraficaSeleccion.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shell/Ventanas.h"

namespace {

// Built at program start-up, it ties the code "SelGra" to the function that creates this window.
const RegistroVentana registroFrmSelGra({"SelGra"}, [](const QString&) { return new FrmSelGra; });

void IniciarGrillaGrafica(Grilla* grilla)
{
    IniciarGrilla(grilla, 5,
                  {QStringLiteral("Nro"), QStringLiteral("Selección"), QStringLiteral("Seleccionados Total"),
                   QStringLiteral("Seleccionados Esenciales"), QStringLiteral("Seleccionados NO Esenciales")});
    // The "Nro" column has width 0; its cells are filled all the same.
    AnchoColumnas(grilla, 5, {0, 7250, 2500, 2500, 2500});
}

}  // namespace

FrmSelGra::FrmSelGra()
    : VentanaGrafica({.nombre = QStringLiteral("FrmSelGra"),
                      .titulo = QStringLiteral("Selección > Gráficas"),
                      .imagen = QStringLiteral("SelGra"),
                      .opciones = {QStringLiteral("Selección de Suministros")},
                      .imprimirPrimero = false})
{}

void FrmSelGra::CargarGrafica(int)
{
    IniciarGrillaGrafica(Tabla());
    // Every row gets "1" under "Nro", so that column does not number the rows.
    for (const FilaGraficaSeleccion& fila : ContarGraficaSuministros())
        Tabla()->AgregarFila({QStringLiteral("1"), fila.seleccion, QString::number(fila.total),
                              QString::number(fila.esenciales), QString::number(fila.noEsenciales)});
}

void FrmSelGra::ImprimirGrafica(int, const QString& forma)
{
    // The two forms use different templates and first rows, 10 for data and 6 for the chart. A
    // form with another name exports nothing.
    if (forma == QLatin1String("Datos"))
        ExportarGrilla(*Tabla(), {.Plantilla = QStringLiteral("\\Graficas\\SelGraSelDat.zok"),
                                  .FilaInicial = 10,
                                  .ClaveReporte = QStringLiteral("SelGraSel")});
    else if (forma == QLatin1String("Grafica"))
        ExportarGrafica(*Tabla(), {.Plantilla = QStringLiteral("\\Graficas\\SelGraSelGra.zok"),
                                   .FilaInicial = 6,
                                   .EscribirCabecera = false,
                                   .ClaveReporte = QStringLiteral("SelGraSel"),
                                   .ProtegerHoja = true});
}
