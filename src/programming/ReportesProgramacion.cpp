/*
 * Builds the SQL, headings, widths and search columns for saved programaciones and cotizaciones,
 * and deletes one of them. Both line listings go through SentenciaLineasReporte, which joins the
 * lines with TblSeleccion and adds the search; the two lists of saved documents go through
 * SentenciaListaGuardados, fed by the table that ListaGuardadosDe picks for the ClaseGuardado.
 * Titles, widths and selected fields are matched by position, so a column is added or moved in the
 * three at once. The statements are returned without running them; EliminarGuardado is the
 * exception and writes through ConexionActual().
 */
#include "programming/ReportesProgramacion.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"

#include <vector>

namespace {

// Lo programado: el total más su incremento (total × % / 100) redondeado al par, con
// enteros para que la impresión, que corre esta misma sentencia, dé lo mismo que la
// ventana que guardó la programación (CalcularProgramado).
const QString kProgramadoReporte = [] {
    // PgmCon 150 with PgmInc 5 gives 750: 750 / 100 is 7, the rest is 50 and 7 is odd, so 1 is
    // added and the result is 158. PgmCon 50 with 5 gives 250: 2 is even, nothing is added and the
    // result is 52. The integer division cuts towards zero, so for a negative product the
    // correction is -1.
    const QString x = QStringLiteral("(a.PgmCon * a.PgmInc)");
    return QStringLiteral(
               "(a.PgmCon + %1 / 100 + CASE WHEN abs(%1 % 100) > 50 OR (abs(%1 % 100) = 50 AND "
               "(%1 / 100) % 2 <> 0) THEN (CASE WHEN %1 < 0 THEN -1 ELSE 1 END) ELSE 0 END)")
        .arg(x);
}();

// The three supply entries search the same three columns; what tells them apart is the SelTip
// condition that SentenciaLineasReporte adds by comparing the label. Changing a label here without
// changing it there drops that condition. The cost label and its column are what differs between
// the two documents.
std::vector<EntradaBusqueda> BusquedaLineasReporte(const char* costo, const char* campoCosto)
{
    const QString nombre = QStringLiteral("b.SelNom");
    const QString forma = QStringLiteral("b.SelFof");
    const QString concentracion = QStringLiteral("b.SelCon");
    return {BusquedaUna("Código", QStringLiteral("b.SelCod")),
            BusquedaTres("Suministro", nombre, forma, concentracion),
            BusquedaTres("Suministro Esencial", nombre, forma, concentracion),
            BusquedaTres("Suministro NO Esencial", nombre, forma, concentracion),
            {costo, {{{QLatin1String(campoCosto), Comparacion::Costo}, {}, {}}}}};
}

const std::vector<EntradaBusqueda>& BusquedaLineasProgramacion()
{
    static const std::vector<EntradaBusqueda> entradas = BusquedaLineasReporte("Costo Promedio", "a.PgmCos");
    return entradas;
}

const std::vector<EntradaBusqueda>& BusquedaLineasCotizacion()
{
    static const std::vector<EntradaBusqueda> entradas = BusquedaLineasReporte("Costo Unitario", "a.CotCos");
    return entradas;
}

// The names in campos, tabla and clave are pasted into the SQL text, so they must come from
// constants in the code; numero is bound as a value. The join leaves out a line whose SelId has no
// row in TblSeleccion.
SentenciaLista SentenciaLineasReporte(const QString& campos, const QString& tabla, const char* clave, int numero,
                                      std::span<const EntradaBusqueda> entradas, const BarraBusqueda& barra)
{
    ConstructorLista lista(campos, tabla + QStringLiteral(" AS a, TblSeleccion AS b"));
    lista.Donde(QStringLiteral("a.SelId = b.SelId"))
        .Donde(QStringLiteral("a.%1 = ?").arg(QLatin1String(clave)), {numero});
    if (barra.buscar) {
        AplicarBusqueda(lista, entradas, barra);
        // The limit splits SelTip between 3 and 4: a supply with 3 is listed as essential, one
        // with 4 as not essential. These conditions are added to the text search made by
        // AplicarBusqueda, not in place of it.
        if (barra.columna == QLatin1String("Suministro Esencial")) lista.Donde(QStringLiteral("b.SelTip < 4"));
        if (barra.columna == QLatin1String("Suministro NO Esencial")) lista.Donde(QStringLiteral("b.SelTip > 3"));
    }
    lista.Ordenar({{QStringLiteral("b.SelTip")},
                   {QStringLiteral("b.SelNom")},
                   {QStringLiteral("b.SelFof")},
                   {QStringLiteral("b.SelCon")}});
    return lista.Sentencia();
}

// Lo que cambia de una lista de guardados a la otra.
struct ListaGuardados {
    DatosListaGuardados datos;
    QStringList titulos;
    QList<int> anchos;
    // SentenciaListaGuardados puts the number, the source and the programme first, so these fields
    // must follow titulos from the fourth heading on.
    QString campos;                         // sin el número, la fuente ni el programa
    const char* cabeceras;                  // "TblProgramaciones"
    const char* lineas;                     // "TblProgramacion"
    const char* clave;                      // "PgsId"
    std::vector<EntradaBusqueda> busqueda;  // sin "Nº", "F. / Reposición" ni "Programa de Salud"
};

// La fuente 0 es "TODAS": ninguna fila de fuentes la tiene, por eso las uniones son externas.
const QString kFuenteGuardado = QStringLiteral("CASE WHEN a.FinId = 0 THEN 'TODAS' ELSE b.FinNom END");

// Both tables are built on the first use and live until the program ends, so the references
// returned stay valid. A value other than Programacion takes the cotizaciones table; a new
// ClaseGuardado would need its own branch.
const ListaGuardados& ListaGuardadosDe(ClaseGuardado clase)
{
    static const ListaGuardados programaciones{{"ProRepCon", "Lista de Reportes (Consumo Histórico)",
                                                "\\Imagenes\\OtrLisPgsCon.jpg", "No hay programaciones registradas.",
                                                "No hay programaciones con esa búsqueda.", "programación"},
                                               {T("Nº"), T("F. / Reposición"), T("Programa de Salud"),
                                                T("Punto de Información"), T("Periodo"), T("Prog."), T("Clasificación"),
                                                T("Fecha")},
                                               {400, 1600, 1600, 4450, 2500, 700, 1500, 1000},
                                               QStringLiteral("a.PgsPun, a.PgsPer, a.PgsPro, a.PgsCla, a.PgsFch"),
                                               "TblProgramaciones",
                                               "TblProgramacion",
                                               "PgsId",
                                               {BusquedaUna("Punto de Información", QStringLiteral("a.PgsPun")),
                                                BusquedaUna("Periodo", QStringLiteral("a.PgsPer")),
                                                BusquedaUna("Clasificación", QStringLiteral("a.PgsCla")),
                                                BusquedaFecha("Fecha", "a.PgsFch")}};
    static const ListaGuardados cotizaciones{{"AdqRepCot", "Lista de Reportes (Solicitud de Cotización)",
                                              "\\Imagenes\\OtrLisAdqCot.jpg", "No hay cotizaciones registradas.",
                                              "No hay cotizaciones con esa búsqueda.", "solicitud de cotización"},
                                             {T("Nº"), T("F. / Reposición"), T("Programa de Salud"),
                                              T("Punto de Información"), T("Tipo Solicitud"), T("Lista Suministros"),
                                              T("Sol."), T("Clasificación"), T("Fecha")},
                                             {400, 1600, 1600, 3500, 1500, 1800, 850, 1500, 1000},
                                             QStringLiteral(
                                                 "a.CotPun, a.CotTip, a.CotLis, a.CotSol, a.CotCla, a.CotFch"),
                                             "TblCotizaciones",
                                             "TblCotizacion",
                                             "CotId",
                                             {BusquedaUna("Punto de Información", QStringLiteral("a.CotPun")),
                                              BusquedaUna("Tipo de Solicitud", QStringLiteral("a.CotTip")),
                                              BusquedaUna("Lista de Suministros", QStringLiteral("a.CotLis")),
                                              BusquedaUna("Clasificación", QStringLiteral("a.CotCla")),
                                              BusquedaFecha("Fecha", "a.CotFch")}};
    return clase == ClaseGuardado::Programacion ? programaciones : cotizaciones;
}

// The shared searches go first to keep "F. / Reposición" at position 1, where
// kColumnaInicialGuardados expects it. That search runs on the CASE expression rather than on
// FinNom, so "TODAS" finds the documents with source 0.
std::vector<EntradaBusqueda> BusquedaListaGuardados(ClaseGuardado clase)
{
    const ListaGuardados& lista = ListaGuardadosDe(clase);
    std::vector<EntradaBusqueda> entradas{BusquedaUna("Nº", QStringLiteral("a.") + QLatin1String(lista.clave)),
                                          BusquedaUna("F. / Reposición", kFuenteGuardado),
                                          BusquedaUna("Programa de Salud", QStringLiteral("c.PrgSgs"))};
    entradas.insert(entradas.end(), lista.busqueda.begin(), lista.busqueda.end());
    return entradas;
}

}  // namespace

// --- Líneas ------------------------------------------------------------------------------------

QStringList ColumnasBusquedaProgramacion() { return TextosBusqueda(BusquedaLineasProgramacion()); }

QStringList ColumnasBusquedaCotizacion() { return TextosBusqueda(BusquedaLineasCotizacion()); }

bool TresCajasLineasReporte(const QString& columna) { return columna.startsWith(QLatin1String("Suministro")); }

QStringList TitulosLineasProgramacion()
{
    // Five supply columns, twelve months, six results and three untitled ones add up to
    // kColumnasProgramacion: 5 + 12 + 6 + 3 = 26.
    QStringList titulos{T("Código"), T("Suministro"), T("Forma F./Pres."), T("Con./Unid."), T("C./Promedio")};
    for (int mes = 1; mes <= 12; ++mes) titulos << QStringLiteral("Mes %1").arg(mes);
    titulos << T("CPM") << T("Total") << T("%/Inc.") << T("Programado") << T("Costo") << T("Observaciones") << QString()
            << QString() << QString();
    return titulos;
}

QList<int> AnchosLineasProgramacion()
{
    // One width per title of TitulosLineasProgramacion, in the same order; the three zeros belong
    // to the untitled columns.
    QList<int> anchos{900, 2000, 1700, 1700, 1000};
    for (int mes = 1; mes <= 12; ++mes) anchos << 800;
    anchos << 800 << 1100 << 800 << 1100 << 1100 << 5000 << 0 << 0 << 0;
    return anchos;
}

SentenciaLista SentenciaLineasProgramacion(int numero, const BarraBusqueda& barra)
{
    // Put together once, because the text does not depend on the document. It yields 5 + 12 + 6 =
    // 23 fields, the value of kCamposProgramacion, and the cost lands at position 21, which is
    // kColumnaCostoProgramacion; adding a field means updating those constants.
    static const QString campos = [] {
        QString texto = QStringLiteral("b.SelCod, b.SelNom, b.SelFof, b.SelCon, costounitario(a.PgmCos), ");
        for (int mes = 1; mes <= 12; ++mes) texto += QStringLiteral("a.PgmMs%1, ").arg(mes);
        // The expression is written out again inside moneda() because a select list cannot refer
        // to its own alias Pro. The cast makes the product numeric even when PgmCos holds text.
        return texto + QStringLiteral("a.PgmCPM, a.PgmCon, a.PgmInc || ' %', ") + kProgramadoReporte +
               QStringLiteral(" AS Pro, moneda(") + kProgramadoReporte +
               QStringLiteral(" * CAST(a.PgmCos AS REAL)), a.PgmObs");
    }();
    return SentenciaLineasReporte(campos, QStringLiteral("TblProgramacion"), "PgsId", numero,
                                  BusquedaLineasProgramacion(), barra);
}

QStringList TitulosLineasCotizacion()
{
    return {T("Código"),
            T("Suministro"),
            T("Forma F./Presentación"),
            T("Consentración/Unidad"),
            T("Cantidad Sol."),
            T("C./Unitario"),
            T("C./Total")};
}

QList<int> AnchosLineasCotizacion() { return {900, 5000, 2750, 2500, 1200, 1000, 1400}; }

// The total is calculated from quantity and cost when the statement runs; it is the seventh field,
// position 6, as kColumnaTotalCotizacion says.
SentenciaLista SentenciaLineasCotizacion(int numero, const BarraBusqueda& barra)
{
    return SentenciaLineasReporte(QStringLiteral("b.SelCod, b.SelNom, b.SelFof, b.SelCon, a.CotCan, "
                                                 "costounitario(a.CotCos), moneda(a.CotCan * CAST(a.CotCos AS REAL))"),
                                  QStringLiteral("TblCotizacion"), "CotId", numero, BusquedaLineasCotizacion(), barra);
}

// --- Listas ------------------------------------------------------------------------------------

const DatosListaGuardados& DatosLista(ClaseGuardado clase) { return ListaGuardadosDe(clase).datos; }

QStringList TitulosListaGuardados(ClaseGuardado clase) { return ListaGuardadosDe(clase).titulos; }

QList<int> AnchosListaGuardados(ClaseGuardado clase) { return ListaGuardadosDe(clase).anchos; }

QStringList ColumnasBusquedaListaGuardados(ClaseGuardado clase)
{
    return TextosBusqueda(BusquedaListaGuardados(clase));
}

bool TresCajasListaGuardados(const QString& columna) { return columna == QLatin1String("Fecha"); }

SentenciaLista SentenciaListaGuardados(ClaseGuardado clase, const BarraBusqueda& barra)
{
    const ListaGuardados& datos = ListaGuardadosDe(clase);
    const QString clave = QStringLiteral("a.") + QLatin1String(datos.clave);
    // The outer joins keep the documents with source 0 or programme 0, which have no row to join;
    // the conditions below then discard those whose number is not 0 and finds no match. A document
    // with FinId 2 and PrgId 0 stays as long as source 2 exists.
    ConstructorLista lista(clave + QStringLiteral(", ") + kFuenteGuardado + QStringLiteral(", c.PrgSgs, ") +
                               datos.campos,
                           QLatin1String(datos.cabeceras) +
                               QStringLiteral(" AS a LEFT JOIN TblFinanciamiento AS b ON b.FinId = a.FinId "
                                              "LEFT JOIN TblProgramas AS c ON c.PrgId = a.PrgId"));
    // Una fuente o un programa que ya no existen dejan fuera al documento; "TODAS" no.
    lista.Donde(QStringLiteral("(a.FinId = 0 OR b.FinId IS NOT NULL)"))
        .Donde(QStringLiteral("(a.PrgId = 0 OR c.PrgId IS NOT NULL)"));
    if (barra.buscar) AplicarBusqueda(lista, BusquedaListaGuardados(clase), barra);
    // Sorting by the key in descending order before cutting at kPrimeros is what keeps the highest
    // numbers.
    lista.Ordenar({{clave, true}}).Primeros(kPrimeros);
    return lista.Sentencia();
}

void EliminarGuardado(ClaseGuardado clase, int numero)
{
    const ListaGuardados& datos = ListaGuardadosDe(clase);
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    // Lines go before their header, and both tables share the key column name, so one statement
    // text serves for the two.
    for (const char* tabla : {datos.lineas, datos.cabeceras})
        bd.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                        .arg(QLatin1String(tabla), QLatin1String(datos.clave))
                        .toStdString(),
                    {numero});
    // Reached when both deletions have run; an error in either leaves the function before
    // confirming.
    transaccion.Confirmar();
}
