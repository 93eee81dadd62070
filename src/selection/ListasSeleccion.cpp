/*
 * Defines the lists of selected supplies, services and health programmes: the search entries each
 * one offers and the function that turns the search bar into a query with its column titles,
 * widths and empty messages. The four supply lists share ListarClase and differ only in a
 * ClaseListaSeleccion record. The services with their related supplies join two partial queries,
 * one for medicines and one for other supplies. The entry texts link everything: the same text
 * fills the combo, selects the fields to search and triggers the extra conditions, so a change in
 * one place must reach the others.
 */
#include "selection/ListasSeleccion.h"

#include "shared/BaseDatos.h"
#include "shared/Marcas.h"

namespace {

using C = Comparacion;

// Used to fill the combo, to add the condition and to recognise the entry in
// TipoClasificacionesSeleccion, so these uses cannot drift apart.
const char* const kClasificacionesSum = "Clasificaciones (Sum)";
const char* const kClasificacionesPre = "Clasificaciones (Pre)";

bool EsColumna(const BarraBusqueda& barra, const char* entrada) { return barra.columna == T(entrada); }

// Una clase de la lista de selección: qué clases (SelTip) lista y cómo se llaman su
// columna de nombre, sus entradas de esenciales y no esenciales y su grilla.
struct ClaseListaSeleccion {
    // Goes into the query as it stands; the parentheses keep its OR together beside the other
    // conditions.
    const char* clases;  // nulo: todas
    // Both the combo entry and the key that ListarClase searches by, unlike tituloNombre, which
    // only heads the grid column.
    const char* nombre;
    const char* esencial;
    // Added on top of clases, so it only has to tell essentials from non-essentials within the
    // class.
    const char* condicionEsencial;
    const char* noEsencial;
    const char* condicionNoEsencial;
    const char* tituloNombre;
    const char* tituloForma;
    const char* tituloConcentracion;
    // Completes the two messages for an empty list, so it is written in lower case.
    const char* plural;
};

// Covers all the classes, so its conditions split the range: 1 to 3 essential, 4 to 6 not. The
// records below name a single class instead.
const ClaseListaSeleccion kSuministros{nullptr,
                                       "Suministro",
                                       "Suministro Esencial",
                                       "a.SelTip < 4",
                                       "Suministro NO Esencial",
                                       "a.SelTip > 3",
                                       "Suministro",
                                       "Forma Farmacéutica/Presentación",
                                       "Concentración/Unidad de M.",
                                       "suministros"};
// Each kind pairs an essential class with the one three above it: 1 with 4 here, 2 with 5 for
// insumos and 3 with 6 for reactivos.
const ClaseListaSeleccion kMedicamentos{"(a.SelTip = 1 OR a.SelTip = 4)",
                                        "Medicamento",
                                        "Medicamento Esencial",
                                        "a.SelTip = 1",
                                        "Medicamento NO Esencial",
                                        "a.SelTip = 4",
                                        "Nombre Genérico",
                                        "Forma Farmacéutica",
                                        "Concentración",
                                        "medicamentos"};
const ClaseListaSeleccion kInsumos{"(a.SelTip = 2 OR a.SelTip = 5)",
                                   "Insumo",
                                   "Insumo Esencial",
                                   "a.SelTip = 2",
                                   "Insumo NO Esencial",
                                   "a.SelTip = 5",
                                   "Nombre",
                                   "Presentación",
                                   "Unidad de Manejo",
                                   "insumos"};
const ClaseListaSeleccion kReactivos{"(a.SelTip = 3 OR a.SelTip = 6)",
                                     "Reactivo",
                                     "Reactivo Esencial",
                                     "a.SelTip = 3",
                                     "Reactivo NO Esencial",
                                     "a.SelTip = 6",
                                     "Nombre",
                                     "Presentación",
                                     "Unidad de Manejo",
                                     "reactivos"};

// Starts from the active supplies, narrows them to the class, adds the search if there is one, and
// sorts by class before name, so essentials come ahead of non-essentials.
CargaLista ListarClase(const ClaseListaSeleccion& clase, const BarraBusqueda& barra)
{
    ConstructorLista lista(QStringLiteral("a.SelCod, a.SelNom, a.SelFof, a.SelCon, costounitario(a.SelCos)"),
                           QStringLiteral("TblSeleccion AS a"));
    lista.Donde(QStringLiteral("a.SelAct = 1"));
    if (clase.clases) lista.Donde(QString::fromLatin1(clase.clases));
    if (barra.buscar) {
        // The name entry and both essential variants search the same three fields; what separates
        // them is the condition added afterwards.
        const std::array<CampoBusqueda, 3> tres{
            {{QStringLiteral("a.SelNom")}, {QStringLiteral("a.SelFof")}, {QStringLiteral("a.SelCon")}}};
        const EntradaBusqueda entradas[] = {
            {"Código", {{{QStringLiteral("a.SelCod")}}}},
            {clase.nombre, tres},
            {clase.esencial, tres},
            {clase.noEsencial, tres},
            {"Costo Valorizado", {{{QStringLiteral("a.SelCos"), C::Costo}}}},
        };
        AplicarBusqueda(lista, entradas, barra);
        // For insumos, "Insumo NO Esencial" adds SelTip = 5 to the class condition of 2 or 5,
        // which leaves only 5. The classifications entry is not in the table above, so its whole
        // filter is the SelCla condition.
        if (EsColumna(barra, clase.esencial)) lista.Donde(QString::fromLatin1(clase.condicionEsencial));
        else if (EsColumna(barra, clase.noEsencial)) lista.Donde(QString::fromLatin1(clase.condicionNoEsencial));
        else if (EsColumna(barra, kClasificacionesSum)) lista.Donde(QStringLiteral("a.SelCla = 1"));
    }
    lista.Ordenar({{QStringLiteral("a.SelTip")},
                   {QStringLiteral("a.SelNom")},
                   {QStringLiteral("a.SelFof")},
                   {QStringLiteral("a.SelCon")}});
    // Only the first load is cut to the first rows; a search has to reach the supplies beyond
    // them.
    if (!barra.buscar) lista.Primeros(kPrimeros);
    const QString plural = QString::fromLatin1(clase.plural);
    // Titles, widths and the count of 5 follow the order of the selected fields, so adding a field
    // means changing all of them.
    return ArmarCarga({T("Código"), T(clase.tituloNombre), T(clase.tituloForma), T(clase.tituloConcentracion),
                       T("C./Val.")},
                      {900, 6000, 3800, 3300, 750}, 5, lista.Sentencia(), barra,
                      T("No hay %1 con esa búsqueda.").arg(plural), T("No hay %1 seleccionados.").arg(plural));
}

// Las prestaciones elegidas activas de la fuente y el programa, en la selección y en el catálogo.
void CondicionesEsquema(ConstructorLista& lista, const EsquemaLista& esquema)
{
    // The tables are joined by PreCod alone, so source and programme must be fixed on both sides.
    // Fixing only one would let a chosen service pair with the catalogue row of another source
    // that has the same code.
    lista.Donde(QStringLiteral("a.FinId = ?"), {esquema.fuente})
        .Donde(QStringLiteral("a.PrgId = ?"), {esquema.programa})
        .Donde(QStringLiteral("b.FinId = ?"), {esquema.fuente})
        .Donde(QStringLiteral("b.PrgId = ?"), {esquema.programa});
}

CargaLista ListarPrestaciones(const BarraBusqueda& barra, const EsquemaLista& esquema)
{
    // Selection and catalogue supply the service itself; the other three tables turn its group,
    // type and level codes into names.
    ConstructorLista
        lista(QStringLiteral("a.PreCod, b.PreNom, costounitario(b.PreCos), c.GruNom, d.TipNom, e.NivSgs"),
              QStringLiteral(
                  "TblPrestacion AS a, TblPrestaciones AS b, TblGrupos AS c, TblTipos AS d, TblNiveles AS e"));
    // These are inner joins: a service whose group, type or level code has no row in its table
    // does not appear.
    lista.Donde(QStringLiteral("a.PreAct = 1"))
        .Donde(QStringLiteral("a.PreCod = b.PreCod"))
        .Donde(QStringLiteral("b.GruCod = c.GruCod"))
        .Donde(QStringLiteral("b.TipCod = d.TipCod"))
        .Donde(QStringLiteral("b.NivCod = e.NivCod"));
    CondicionesEsquema(lista, esquema);
    if (barra.buscar) {
        // "Prestación" has three fields, name, group and type, because that entry is typed in
        // three boxes.
        const EntradaBusqueda entradas[] = {
            {"Código", {{{QStringLiteral("a.PreCod")}}}},
            {"Prestación",
             {{{QStringLiteral("b.PreNom")}, {QStringLiteral("c.GruNom")}, {QStringLiteral("d.TipNom")}}}},
            {"Costo", {{{QStringLiteral("b.PreCos"), C::Costo}}}},
            {"Nivel", {{{QStringLiteral("e.NivSgs")}}}},
        };
        AplicarBusqueda(lista, entradas, barra);
        // PreCla is read from the selection and not from the catalogue, so it filters by how the
        // service was marked when chosen.
        if (EsColumna(barra, kClasificacionesPre)) lista.Donde(QStringLiteral("a.PreCla = 1"));
    }
    lista.Ordenar({{QStringLiteral("b.PreNom")}});
    if (!barra.buscar) lista.Primeros(kPrimeros);
    return ArmarCarga({T("Código"), T("Prestaciones"), T("Costo"), T("Grupo"), T("Tipo"), T("Nivel")},
                      {700, 7000, 600, 4350, 1500, 600}, 6, lista.Sentencia(), barra,
                      T("No hay prestaciones con esa búsqueda."), T("No hay prestaciones seleccionadas."));
}

// Una parte de las relacionadas: las prestaciones con sus medicamentos ("M") o con sus
// insumos ("I"), con la relación del mismo esquema que la prestación.
SentenciaLista ParteRelacionadas(bool medicamentos, const BarraBusqueda& barra, const EsquemaLista& esquema)
{
    // A prefix, not a full field: adding "Nom", "Fof", "Con" or "Cod" gives the column, as in
    // d.MedNom or d.InsNom. It works because both catalogues name their columns alike.
    const QString d = medicamentos ? QStringLiteral("d.Med") : QStringLiteral("d.Ins");
    const QString c = medicamentos ? QStringLiteral("c.MedCod") : QStringLiteral("c.InsCod");
    // The letter fills %1 first, then c and d fill %2 and %3 together. For medicines the tail
    // becomes 'M', c.MedCod, d.MedNom, d.MedFof, d.MedCon. Both parts must give the same eight
    // fields in the same order to be united.
    ConstructorLista parte(QStringLiteral("a.PreCod, b.PreNom, costounitario(b.PreCos), '%1', %2, %3Nom, %3Fof, %3Con")
                               .arg(medicamentos ? QLatin1Char('M') : QLatin1Char('I'))
                               .arg(c, d),
                           medicamentos ? QStringLiteral("TblPrestacion AS a, TblPrestaciones AS b, "
                                                         "TblRelPreMed AS c, TblMedicamentos AS d")
                                        : QStringLiteral("TblPrestacion AS a, TblPrestaciones AS b, "
                                                         "TblRelPreIns AS c, TblInsumos AS d"));
    // The relation table sits in the middle, so a service without related items gives no row in
    // that part.
    parte.Donde(QStringLiteral("a.PreAct = 1"))
        .Donde(QStringLiteral("a.PreCod = b.PreCod"))
        .Donde(QStringLiteral("b.PreCod = c.PreCod"))
        .Donde(c + QStringLiteral(" = ") + d + QStringLiteral("Cod"));
    CondicionesEsquema(parte, esquema);
    // The relation carries its own source and programme; without these conditions a service would
    // also bring the items related to it under another scheme.
    parte.Donde(QStringLiteral("c.FinId = ?"), {esquema.fuente})
        .Donde(QStringLiteral("c.PrgId = ?"), {esquema.programa});
    if (barra.buscar) {
        const EntradaBusqueda entradas[] = {
            {"Código (Prestación)", {{{QStringLiteral("a.PreCod")}}}},
            {"Prestaciones Relacionadas", {{{QStringLiteral("b.PreNom")}}}},
            {"Costo", {{{QStringLiteral("b.PreCos"), C::Costo}}}},
            {"Código (Suministro)", {{{c}}}},
            {"Suministro", {{{d + "Nom"}, {d + "Fof"}, {d + "Con"}}}},
        };
        AplicarBusqueda(parte, entradas, barra);
        // The mark belongs to the service, so the same condition applies to both parts.
        if (EsColumna(barra, kClasificacionesPre)) parte.Donde(QStringLiteral("a.PreCla = 1"));
    } else {
        // En la primera carga cada parte trae sus propios primeros: los medicamentos no
        // desplazan a los insumos.
        parte.Ordenar({{QStringLiteral("b.PreNom")}, {d + "Nom"}, {d + "Fof"}, {d + "Con"}}).Primeros(kPrimeros);
    }
    return parte.Parte();
}

CargaLista ListarRelacionadas(const BarraBusqueda& barra, const EsquemaLista& esquema)
{
    const SentenciaLista sentencia =
        UnirPartes({ParteRelacionadas(true, barra, esquema), ParteRelacionadas(false, barra, esquema)}, {2, 6, 7, 8});
    // The two columns titled "Código" are different: the first is the service and the second the
    // related item, with its letter just before it.
    return ArmarCarga({T("Código"), T("Prestación"), T("Costo"), T("T"), T("Código"), T("Suministro"),
                       T("Forma F./Presentación"), T("Concentr./Unidad de M.")},
                      {700, 5000, 600, 300, 700, 3450, 2000, 2000}, 8, sentencia, barra,
                      T("No hay prestaciones con esa búsqueda."), T("No hay prestaciones seleccionadas."));
}

CargaLista ListarProgramas(const BarraBusqueda& barra, const EsquemaLista&)
{
    ConstructorLista lista(QStringLiteral("a.PrgId, a.PrgNom, a.PrgSgs"), QStringLiteral("TblProgramas AS a"));
    // Lists active programmes with a positive identifier and a type above 1; rows with identifier
    // 0 stay out even if active.
    lista.Donde(QStringLiteral("a.PrgId > 0"))
        .Donde(QStringLiteral("a.PrgTip > 1"))
        .Donde(QStringLiteral("a.PrgAct = 1"));
    const EntradaBusqueda entradas[] = {
        {"Código", {{{QStringLiteral("a.PrgId")}}}},
        {"Programa", {{{QStringLiteral("a.PrgNom")}}}},
        {"Siglas", {{{QStringLiteral("a.PrgSgs")}}}},
    };
    const SentenciaLista sentencia = SentenciaBuscada(lista, entradas, barra, {{QStringLiteral("a.PrgNom")}});
    // La cuarta columna, sin título ni ancho, queda vacía.
    return ArmarCarga({T("Código"), T("Programa"), T("Siglas"), QString()}, {700, 12000, 2050, 0}, 3, sentencia, barra,
                      T("No hay programas de salud con esa búsqueda."), T("No hay programas de salud seleccionados."));
}

// This wrapper and the three below fit ListarClase to the signature DefinicionLista expects; the
// scheme is ignored because supplies do not depend on source or programme.
CargaLista ListarSuministros(const BarraBusqueda& barra, const EsquemaLista&)
{
    return ListarClase(kSuministros, barra);
}
CargaLista ListarMedicamentos(const BarraBusqueda& barra, const EsquemaLista&)
{
    return ListarClase(kMedicamentos, barra);
}
CargaLista ListarInsumos(const BarraBusqueda& barra, const EsquemaLista&) { return ListarClase(kInsumos, barra); }
CargaLista ListarReactivos(const BarraBusqueda& barra, const EsquemaLista&) { return ListarClase(kReactivos, barra); }

// Builds the combo from the same record ListarClase searches with, so each entry offered has its
// fields or its condition there.
QStringList EntradasClase(const ClaseListaSeleccion& clase)
{
    return {T("Código"),         T(clase.nombre),       T(clase.esencial),
            T(clase.noEsencial), T("Costo Valorizado"), T(kClasificacionesSum)};
}

}  // namespace

// Answers for all the lists of the selection at once, by text alone. "Suministro" is also an entry
// of the related services, where it likewise searches name, form and concentration, so one answer
// suits both.
bool EntradaTresCajasSeleccion(const QString& entrada)
{
    for (const ClaseListaSeleccion* clase : {&kSuministros, &kMedicamentos, &kInsumos, &kReactivos})
        for (const char* tres : {clase->nombre, clase->esencial, clase->noEsencial})
            if (entrada == T(tres)) return true;
    // "Prestaciones Relacionadas" is left out because it searches the service name only.
    return entrada == T("Prestación");
}

// Gives 1 for supplies, 2 for services and 0 for an entry that is not a classification, so the
// result can also be tested as a condition.
int TipoClasificacionesSeleccion(const QString& entrada)
{
    if (entrada == T(kClasificacionesSum)) return 1;
    if (entrada == T(kClasificacionesPre)) return 2;
    return 0;
}

// EntradasClase runs while the program starts; the class records hold only constant pointers and
// are ready by then.
const DefinicionLista kListaSelSuministros{.entradas = EntradasClase(kSuministros), .listar = ListarSuministros};
const DefinicionLista kListaSelMedicamentos{.entradas = EntradasClase(kMedicamentos), .listar = ListarMedicamentos};
const DefinicionLista kListaSelInsumos{.entradas = EntradasClase(kInsumos), .listar = ListarInsumos};
const DefinicionLista kListaSelReactivos{.entradas = EntradasClase(kReactivos), .listar = ListarReactivos};
// These texts must equal the ones in the table of ListarPrestaciones, as the search finds its
// fields by them.
const DefinicionLista kListaSelPrestaciones{.entradas = {T("Código"), T("Prestación"), T("Costo"), T("Nivel"),
                                                         T(kClasificacionesPre)},
                                            .listar = ListarPrestaciones};
// The entry names say which code is meant, service or supply, since the grid titles both "Código".
const DefinicionLista kListaSelRelacionadas{.entradas = {T("Código (Prestación)"), T("Prestaciones Relacionadas"),
                                                         T("Costo"), T("Código (Suministro)"), T("Suministro"),
                                                         T(kClasificacionesPre)},
                                            .listar = ListarRelacionadas};
const DefinicionLista kListaSelProgramas{.entradas = {T("Código"), T("Programa"), T("Siglas")},
                                         .entradaInicial = 0,
                                         .listar = ListarProgramas};
