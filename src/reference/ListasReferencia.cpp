/*
 * Builds the lists of the reference catalogues: medicines, supplies, reagents, services with their
 * related supplies, diagnoses, programs, places and equivalences. Each DefinicionLista constant at
 * the end names the search labels and a listing function, which turns the search bar into a
 * statement with its titles and messages. The lists of services also depend on the source and
 * program in EsquemaLista. Supplies, services and diagnoses can be filtered by a monitoring group,
 * and that filter takes the place of the text search. The label constants tie those filters to the
 * combo entries and to TipoMonitoreo, which gives each label its number.
 */
#include "reference/ListasReferencia.h"

namespace {

using C = Comparacion;

// These texts work both as combo entries and as keys, compared in EsEntrada and TipoMonitoreo.
// Using the constants in each place keeps the comparisons matching when a text changes.
const char* const kMonitoreoSuministros = "Monitoreos (Sum)";
const char* const kMonitoreoPrestaciones = "Monitoreos (Pre)";
const char* const kMonitoreoDiagnosticos = "Monitoreos (Dia)";

// Tells whether a search is under way with this label chosen. The test of buscar matters: on a
// first load, a group label still selected in the bar must not filter the list.
bool EsEntrada(const BarraBusqueda& barra, const char* entrada)
{
    return barra.buscar && barra.columna == QString::fromUtf8(entrada);
}

// Los miembros del grupo de monitoreo elegido: el código de la fila está en TblMonitoreo
// con ese grupo.
void FiltrarMonitoreo(ConstructorLista& lista, const QString& codigo, const char* alias, int grupo)
{
    // The table is appended to the tables already set, which is why the text starts with a comma.
    // For medicines, codigo "a.MedCod" and alias "c" add ", TblMonitoreo AS c", "a.MedCod =
    // c.MonCod" and "c.MonId = ?", with the group bound as a value. The alias must be one the list
    // doesn't use yet.
    const QString a = QString::fromLatin1(alias);
    lista.Tablas(QStringLiteral(", TblMonitoreo AS ") + a)
        .Donde(codigo + QStringLiteral(" = ") + a + QStringLiteral(".MonCod"))
        .Donde(a + QStringLiteral(".MonId = ?"), {grupo});
}

// El combo de grupos de las prestaciones trae también las clasificaciones (cada elemento
// dice qué es): una clasificación lista las prestaciones de la lista que la institución
// clasificó ahí entre sus prestaciones seleccionadas.
void FiltrarGrupoPrestaciones(ConstructorLista& lista, const char* alias, const BarraBusqueda& barra)
{
    // This number is the id of a group or of a classification, and elemento says which of the two.
    // It has no meaning until that has been tested.
    const int grupo = barra.grupo;
    if (barra.elemento == ElementoMarca::Clasificacion) {
        // EXISTS checks a row without joining to it, so a service classified twice under the same
        // id still comes out once. Code, source and program are compared together, because the
        // code alone could match a service of another scheme. The subquery refers to the outer
        // alias a, so the calling list must have TblPrestaciones under that name.
        lista.Donde(QStringLiteral("EXISTS (SELECT 1 FROM TblPrestacion AS p, TblClasificacion AS k "
                                   "WHERE p.PreCod = a.PreCod AND p.FinId = a.FinId AND p.PrgId = a.PrgId "
                                   "AND k.PreId = p.PreId AND k.ClaId = ?)"),
                    {grupo});
        // Leaves without using alias. Going on would also demand that the service belong to a
        // monitoring group that happens to have the same number.
        return;
    }
    FiltrarMonitoreo(lista, QStringLiteral("a.PreCod"), alias, grupo);
}

// Medicamentos, insumos y reactivos esenciales: la misma lista con el prefijo de cada clase.
struct ClaseEsencial {
    // Follows the alias a to form the column names, and also decides which titles ListarEsenciales
    // uses.
    const char* prefijo;
    const char* tabla;
    const char* entrada;
    // Goes into the messages: "medicamentos" gives "No hay medicamentos esenciales con esa
    // búsqueda." It is read as Latin-1, so keep it to plain letters; an accent stored as UTF-8
    // would come out as two wrong characters.
    const char* plural;
};

// Serves the three classes with one statement, and either a group filter or a text search narrows
// it. Unlike ListarDiagnosticos, it sets no limit on the first load.
CargaLista ListarEsenciales(const ClaseEsencial& clase, const BarraBusqueda& barra)
{
    const QString p = QStringLiteral("a.") + QString::fromLatin1(clase.prefijo);
    const QString tabla = QString::fromLatin1(clase.tabla);
    // costounitario isn't a built-in function of SQLite, so the connection must have it registered
    // before this statement runs. arg() fills in each %1: with "Med", the fifth field is
    // costounitario(a.MedCos).
    ConstructorLista lista(QStringLiteral("%1Cod, %1Nom, %1Fof, %1Con, costounitario(%1Cos), b.NivSgs").arg(p),
                           tabla + QStringLiteral(" AS a, TblNiveles AS b"));
    // An item whose NivCod has no row in TblNiveles is left out by this join.
    lista.Donde(QStringLiteral("a.NivCod = b.NivCod"));
    // Tested before the text search because the table of entries below has no line for the group
    // label.
    if (EsEntrada(barra, kMonitoreoSuministros)) {
        FiltrarMonitoreo(lista, p + QStringLiteral("Cod"), "c", barra.grupo);
    } else if (barra.buscar) {
        // "Costo" is compared with the stored column through its own kind of comparison, while the
        // select shows the result of costounitario. The label of the class covers name, form and
        // concentration, so it must also be listed in EntradaTresCajas.
        const EntradaBusqueda entradas[] = {
            {"Código", {{{p + "Cod"}}}},
            {clase.entrada, {{{p + "Nom"}, {p + "Fof"}, {p + "Con"}}}},
            {"Costo", {{{p + "Cos", C::Costo}}}},
            {"Nivel de Atención", {{{QStringLiteral("b.NivSgs")}}}},
        };
        AplicarBusqueda(lista, entradas, barra);
    }
    lista.Ordenar({{p + "Nom"}, {p + "Fof"}, {p + "Con"}});
    // Compares the text, since each caller passes a temporary ClaseEsencial whose address
    // identifies nothing.
    const bool medicamentos = QLatin1String(clase.prefijo) == QLatin1String("Med");
    return ArmarCarga({T("Código"), medicamentos ? T("Nombre Genérico") : T("Nombre"),
                       medicamentos ? T("Forma Farmacéutica") : T("Presentación"),
                       medicamentos ? T("Concentración") : T("Unidad de Manejo"), T("P./Ref."), T("Nivel")},
                      {700, 6000, 3500, 3100, 750, 700}, 6, lista.Sentencia(), barra,
                      QStringLiteral("No hay %1 esenciales con esa búsqueda.").arg(QLatin1String(clase.plural)),
                      MensajeSinActualizacion(QStringLiteral("%1 esenciales").arg(QLatin1String(clase.plural))));
}

// Una mitad de las prestaciones relacionadas: las de los medicamentos ("M") o las de los
// insumos ("I"), con la relación del mismo esquema que la prestación.
ConstructorLista MitadRelacionadas(bool medicamentos, int fuente, int programa, const BarraBusqueda& barra)
{
    // Both halves give their supply table the alias c, so one table of entries serves the two:
    // "c.Med" leads to c.MedNom and "c.Ins" to c.InsNom.
    const QString c = medicamentos ? QStringLiteral("c.Med") : QStringLiteral("c.Ins");
    // The first arg() replaces %1 with the letter and the second replaces each %2 with the prefix.
    // For medicines the last five fields become 'M', c.MedCod, c.MedNom, c.MedFof, c.MedCon. Both
    // halves must keep these eight fields in the same order, as the union joins them by position.
    ConstructorLista mitad(QStringLiteral(
                               "a.PreCod, a.PreNom, costounitario(a.PreCos), '%1', %2Cod, %2Nom, %2Fof, %2Con")
                               .arg(medicamentos ? QLatin1Char('M') : QLatin1Char('I'))
                               .arg(c),
                           medicamentos
                               ? QStringLiteral("TblPrestaciones AS a, TblRelPreMed AS b, TblMedicamentos AS c")
                               : QStringLiteral("TblPrestaciones AS a, TblRelPreIns AS b, TblInsumos AS c"));
    // Source and program are required of the service and of the relation alike. With the condition
    // on a alone, a relation of another scheme that shares the service code would add its supplies
    // here.
    mitad.Donde(QStringLiteral("a.PreCod = b.PreCod"))
        .Donde(medicamentos ? QStringLiteral("b.MedCod = c.MedCod") : QStringLiteral("b.InsCod = c.InsCod"))
        .Donde(QStringLiteral("a.FinId = ?"), {fuente})
        .Donde(QStringLiteral("a.PrgId = ?"), {programa})
        .Donde(QStringLiteral("b.FinId = ?"), {fuente})
        .Donde(QStringLiteral("b.PrgId = ?"), {programa});
    if (EsEntrada(barra, kMonitoreoPrestaciones)) {
        // Las dos mitades se limitan a las prestaciones del grupo elegido.
        FiltrarGrupoPrestaciones(mitad, "e", barra);
    } else if (barra.buscar) {
        // "Suministro" searches name, form and concentration at once, while the last two entries
        // look at form or concentration alone. The two codes have different labels because the
        // service and the supply each have one.
        const EntradaBusqueda entradas[] = {
            {"Código (Prestación)", {{{QStringLiteral("a.PreCod")}}}},
            {"Prestaciones", {{{QStringLiteral("a.PreNom")}}}},
            {"Costo", {{{QStringLiteral("a.PreCos"), C::Costo}}}},
            {"Código (Suministro)", {{{c + "Cod"}}}},
            {"Suministro", {{{c + "Nom"}, {c + "Fof"}, {c + "Con"}}}},
            {"Forma Farmacéutica/Presentación", {{{c + "Fof"}}}},
            {"Concentración/Unidad de Manejo", {{{c + "Con"}}}},
        };
        AplicarBusqueda(mitad, entradas, barra);
    }
    // A search leaves the half without order or limit; the order then comes from the union. On a
    // first load the half needs its own order, since that decides which rows the limit keeps.
    if (!barra.buscar) {
        // En la primera carga cada mitad trae sus propios primeros: los de una clase no
        // desplazan a los de la otra.
        mitad.Ordenar({{QStringLiteral("a.PreNom")}, {c + "Nom"}, {c + "Fof"}, {c + "Con"}}).Primeros(kPrimeros);
    }
    return mitad;
}

CargaLista ListarMedicamentos(const BarraBusqueda& barra, const EsquemaLista&)
{
    // The values are prefix, table, search label and plural, in the order of the members. The
    // label has to match the one in kListaMedicamentos; the same goes for the other two classes.
    return ListarEsenciales({"Med", "TblMedicamentos", "Medicamento", "medicamentos"}, barra);
}

CargaLista ListarInsumos(const BarraBusqueda& barra, const EsquemaLista&)
{
    return ListarEsenciales({"Ins", "TblInsumos", "Insumo", "insumos"}, barra);
}

CargaLista ListarReactivos(const BarraBusqueda& barra, const EsquemaLista&)
{
    return ListarEsenciales({"Rea", "TblReactivos", "Reactivo", "reactivos"}, barra);
}

CargaLista ListarPrestaciones(const BarraBusqueda& barra, const EsquemaLista& esquema)
{
    // A structured binding takes the values by position, not by name, so the source must come
    // before the program in EsquemaLista. Swapping them there would still compile and would filter
    // by the wrong ids.
    const auto [fuente, programa] = esquema;
    ConstructorLista lista(QStringLiteral("a.PreCod, a.PreNom, costounitario(a.PreCos), b.GruNom, c.TipNom, d.NivSgs"),
                           QStringLiteral("TblPrestaciones AS a, TblGrupos AS b, TblTipos AS c, TblNiveles AS d"));
    // The three joins replace codes with names, and a service whose group, type or level has no
    // row is left out. The last two conditions keep the list to one source and one program.
    lista.Donde(QStringLiteral("a.GruCod = b.GruCod"))
        .Donde(QStringLiteral("a.TipCod = c.TipCod"))
        .Donde(QStringLiteral("a.NivCod = d.NivCod"))
        .Donde(QStringLiteral("a.FinId = ?"), {fuente})
        .Donde(QStringLiteral("a.PrgId = ?"), {programa});
    if (EsEntrada(barra, kMonitoreoPrestaciones)) {
        // The alias "e" is free because the four tables of this list use a to d.
        FiltrarGrupoPrestaciones(lista, "e", barra);
    } else if (barra.buscar) {
        // "Prestación" spans the service, its group and its type, which come from three tables.
        // The level uses Exacta, so typing part of a level finds nothing, unlike "Nivel de
        // Atención" in ListarEsenciales, which uses the default comparison.
        const EntradaBusqueda entradas[] = {
            {"Código", {{{QStringLiteral("a.PreCod")}}}},
            {"Prestación",
             {{{QStringLiteral("a.PreNom")}, {QStringLiteral("b.GruNom")}, {QStringLiteral("c.TipNom")}}}},
            {"Costo", {{{QStringLiteral("a.PreCos"), C::Costo}}}},
            {"Grupo", {{{QStringLiteral("b.GruNom")}}}},
            {"Tipo", {{{QStringLiteral("c.TipNom")}}}},
            {"Nivel de Atención", {{{QStringLiteral("d.NivSgs"), C::Exacta}}}},
        };
        AplicarBusqueda(lista, entradas, barra);
    }
    lista.Ordenar({{QStringLiteral("a.PreNom")}});
    return ArmarCarga({T("Código"), T("Prestaciones"), T("Costo"), T("Grupo"), T("Tipo"), T("Nivel")},
                      {700, 7000, 600, 4350, 1500, 600}, 6, lista.Sentencia(), barra,
                      T("No hay de prestaciones con esa búsqueda."), MensajeSinActualizacion(T("prestaciones")));
}

// Fills the CargaLista member by member instead of calling ArmarCarga, and sets preguntar for
// first loads and searches alike.
CargaLista ListarPrestacionesRelacionadas(const BarraBusqueda& barra, const EsquemaLista& esquema)
{
    const auto [fuente, programa] = esquema;
    CargaLista carga;
    carga.titulos = {T("Código"),
                     T("Prestación"),
                     T("Costo"),
                     T("T"),
                     T("Código"),
                     T("Suministro"),
                     T("Forma F./Presentación"),
                     T("Concentr./Unidad de M.")};
    carga.anchos = {700, 5000, 600, 300, 700, 3450, 2000, 2000};
    carga.campos = 8;
    // The medicine half goes first and the supply half second. {2, 6, 7, 8} are positions counted
    // from one: service name, then supply name, form and concentration. This is the order each
    // half uses for its limit, so a service's medicines and supplies end up together.
    carga.sentencia = UnirPartes({MitadRelacionadas(true, fuente, programa, barra).Parte(),
                                  MitadRelacionadas(false, fuente, programa, barra).Parte()},
                                 {2, 6, 7, 8});
    // An empty search and an empty catalogue need different messages: the first says nothing
    // matched, the second comes from MensajeSinActualizacion.
    carga.mensajeVacio = barra.buscar ? T("No hay prestaciones relacionadas con esa búsqueda.")
                                      : MensajeSinActualizacion(T("prestaciones"));
    carga.preguntar = true;
    return carga;
}

CargaLista ListarDiagnosticos(const BarraBusqueda& barra, const EsquemaLista&)
{
    ConstructorLista lista(QStringLiteral("a.DiaCod, a.DiaNom"), QStringLiteral("TblDiagnostico AS a"));
    // The alias "b" is free here, as the list has a single table.
    if (EsEntrada(barra, kMonitoreoDiagnosticos)) {
        FiltrarMonitoreo(lista, QStringLiteral("a.DiaCod"), "b", barra.grupo);
    } else if (barra.buscar) {
        const EntradaBusqueda entradas[] = {
            {"Código", {{{QStringLiteral("a.DiaCod")}}}},
            {"Nombre", {{{QStringLiteral("a.DiaNom")}}}},
        };
        AplicarBusqueda(lista, entradas, barra);
    }
    lista.Ordenar({{QStringLiteral("a.DiaNom")}});
    // Set after the order by name, so a first load brings the first names of the alphabet. A
    // search or a group filter gets no limit, because both need barra.buscar to be true.
    if (!barra.buscar) lista.Primeros(kPrimeros);
    return ArmarCarga({T("Código"), T("Nombre")}, {700, 14050}, 2, lista.Sentencia(), barra,
                      T("No hay diagnósticos con esa búsqueda."), MensajeSinActualizacion(T("diagnósticos")));
}

CargaLista ListarProgramas(const BarraBusqueda& barra, const EsquemaLista&)
{
    ConstructorLista lista(QStringLiteral("a.PrgId, a.PrgNom, a.PrgSgs"), QStringLiteral("TblProgramas AS a"));
    // Type 2 is the counterpart of the type 1 programs that ListarProgramasPropios shows. Ids of
    // zero or below are left out in both lists.
    lista.Donde(QStringLiteral("a.PrgId > 0")).Donde(QStringLiteral("a.PrgTip = 2"));
    const EntradaBusqueda entradas[] = {
        {"Código", {{{QStringLiteral("a.PrgId")}}}},
        {"Nombre", {{{QStringLiteral("a.PrgNom")}}}},
        {"Siglas", {{{QStringLiteral("a.PrgSgs")}}}},
    };
    const SentenciaLista sentencia = SentenciaBuscada(lista, entradas, barra, {{QStringLiteral("a.PrgSgs")}});
    return ArmarCarga({T("Código"), T("Nombre"), T("Siglas")}, {700, 12000, 2050}, 3, sentencia, barra,
                      T("No hay programas de salud con esa búsqueda."), T("No hay programas de salud registrados."));
}

// Las tablas y uniones de los lugares: establecimiento, municipio, provincia, departamento y red.
ConstructorLista Lugares(const QString& campos)
{
    // The caller chooses the fields, so it must use the aliases fixed here: a for the
    // establishment, b municipality, c province, d department and e network.
    ConstructorLista lista(campos, QStringLiteral("TblEstablecimientos AS a, TblMunicipios AS b, TblProvincias AS c, "
                                                  "TblDepartamentos AS d, TblRedes AS e"));
    // The joins climb from establishment to municipality, province and department, and go
    // separately to the network. A break at one step removes the row: an establishment whose
    // network code has no match doesn't appear, even if its municipality does.
    lista.Donde(QStringLiteral("a.MunCod = b.MunCod"))
        .Donde(QStringLiteral("b.ProCod = c.ProCod"))
        .Donde(QStringLiteral("c.DepCod = d.DepCod"))
        .Donde(QStringLiteral("a.RedCod = e.RedCod"));
    return lista;
}

CargaLista ListarEstablecimientos(const BarraBusqueda& barra, const EsquemaLista&)
{
    ConstructorLista lista =
        Lugares(QStringLiteral("a.EstCod, a.EstNom, a.EstAre, a.EstNiv, b.MunNom, e.RedNom, d.DepNom"));
    // The code is compared as text, so it is the exact value '0' that is left out; '00' or '01'
    // would stay.
    lista.Donde(QStringLiteral("a.EstCod <> '0'"));
    // The name of the establishment uses Contiene, so "Central" finds "Hospital Central". Within
    // "ES/MU/CR" just that first expression does so; municipality and network keep the default
    // comparison.
    const EntradaBusqueda entradas[] = {
        {"Código", {{{QStringLiteral("a.EstCod")}}}},
        {"ES/MU/CR",
         {{{QStringLiteral("a.EstNom"), C::Contiene}, {QStringLiteral("b.MunNom")}, {QStringLiteral("e.RedNom")}}}},
        {"Establecimiento", {{{QStringLiteral("a.EstNom"), C::Contiene}}}},
        {"Área", {{{QStringLiteral("a.EstAre"), C::Contiene}}}},
        {"Nivel", {{{QStringLiteral("a.EstNiv"), C::Contiene}}}},
        {"Municipio", {{{QStringLiteral("b.MunNom")}}}},
        {"Coordinación de Red", {{{QStringLiteral("e.RedNom")}}}},
        {"Departamento", {{{QStringLiteral("d.DepNom")}}}},
    };
    const SentenciaLista sentencia =
        SentenciaBuscada(lista, entradas, barra,
                         {{QStringLiteral("d.DepNom")}, {QStringLiteral("b.MunNom")}, {QStringLiteral("a.EstNom")}});
    return ArmarCarga({T("Código"), T("Establecimiento de Salud"), T("A"), T("N"), T("Municipio"),
                       T("Coordinación de Red"), T("Departamento")},
                      {700, 5900, 300, 300, 3250, 3000, 1300}, 7, sentencia, barra,
                      T("No hay establecimientos de salud con esa búsqueda."),
                      MensajeSinActualizacion(T("redes de salud")));
}

CargaLista ListarMunicipios(const BarraBusqueda& barra, const EsquemaLista&)
{
    // Un municipio sale una vez por cada red de sus establecimientos.
    ConstructorLista lista = Lugares(QStringLiteral("b.MunCod, b.MunNom, e.RedNom, d.DepNom"));
    // Lugares gives one row per establishment, so Distinta is what removes the repeats. A
    // municipality with five establishments, three in one network and two in another, comes out as
    // two rows instead of five. One without establishments has no row to start from and isn't
    // listed.
    lista.Distinta().Donde(QStringLiteral("a.MunCod <> '0'"));
    const EntradaBusqueda entradas[] = {
        {"Código", {{{QStringLiteral("b.MunCod")}}}},
        {"MU/CR/DE", {{{QStringLiteral("b.MunNom")}, {QStringLiteral("e.RedNom")}, {QStringLiteral("d.DepNom")}}}},
        {"Municipio", {{{QStringLiteral("b.MunNom")}}}},
        {"Coordinación de Red", {{{QStringLiteral("e.RedNom")}}}},
        {"Departamento", {{{QStringLiteral("d.DepNom")}}}},
    };
    // The three sort columns are also among the selected fields. Keep it so: with DISTINCT, a sort
    // column outside the select has no single value for a merged row.
    const SentenciaLista sentencia =
        SentenciaBuscada(lista, entradas, barra,
                         {{QStringLiteral("d.DepNom")}, {QStringLiteral("e.RedNom")}, {QStringLiteral("b.MunNom")}});
    // preguntarAlBuscar is turned off here, in ListarCoordinaciones and in ListarEquivalencias;
    // ListarEstablecimientos leaves its default.
    return ArmarCarga({T("Código"), T("Municipio"), T("Coordinación de Red"), T("Departamento")},
                      {700, 8000, 4750, 1300}, 4, sentencia, barra, T("No hay municipios con esa búsqueda."),
                      MensajeSinActualizacion(T("redes de salud")), {.preguntarAlBuscar = false});
}

CargaLista ListarCoordinaciones(const BarraBusqueda& barra, const EsquemaLista&)
{
    ConstructorLista lista(QStringLiteral("a.RedCod, a.RedNom, b.DepNom"),
                           QStringLiteral("TblRedes AS a, TblDepartamentos AS b"));
    // The department comes straight from the network here, not through province and municipality
    // as in Lugares. A network without establishments is therefore still listed.
    lista.Donde(QStringLiteral("a.DepCod = b.DepCod")).Donde(QStringLiteral("a.RedCod <> '0'"));
    const EntradaBusqueda entradas[] = {
        {"Código", {{{QStringLiteral("a.RedCod")}}}},
        {"Coordinación de Red", {{{QStringLiteral("a.RedNom")}}}},
        {"Departamento", {{{QStringLiteral("b.DepNom")}}}},
    };
    const SentenciaLista sentencia =
        SentenciaBuscada(lista, entradas, barra, {{QStringLiteral("b.DepNom")}, {QStringLiteral("a.RedNom")}});
    return ArmarCarga({T("Código"), T("Coordinación de Red"), T("Departamento")}, {700, 12750, 1300}, 3, sentencia,
                      barra, T("No hay coordinaciones de red con esa búsqueda."),
                      MensajeSinActualizacion(T("redes de salud")), {.preguntarAlBuscar = false});
}

CargaLista ListarEquivalencias(const BarraBusqueda& barra, const EsquemaLista&)
{
    ConstructorLista lista(QStringLiteral("a.MedCod, a.MedNom, a.MedFof, a.MedCon, b.EquEmp, b.EquReg, b.EquNom"),
                           QStringLiteral("TblMedicamentos AS a, TblEquivalencias AS b"));
    // Gives one row per equivalence: a medicine with three equivalences appears three times, and
    // one with none doesn't appear.
    lista.Donde(QStringLiteral("a.MedCod = b.MedCod"));
    const EntradaBusqueda entradas[] = {
        {"Código", {{{QStringLiteral("a.MedCod")}}}},
        {"Medicamento", {{{QStringLiteral("a.MedNom")}, {QStringLiteral("a.MedFof")}, {QStringLiteral("a.MedCon")}}}},
        {"Empresa", {{{QStringLiteral("b.EquEmp")}}}},
        {"Registro Sanitario", {{{QStringLiteral("b.EquReg")}}}},
        {"Nombre Comercial", {{{QStringLiteral("b.EquNom")}}}},
    };
    // Sorting by the three columns that describe the medicine keeps the equivalences of one
    // product next to each other.
    const SentenciaLista sentencia =
        SentenciaBuscada(lista, entradas, barra,
                         {{QStringLiteral("a.MedNom")}, {QStringLiteral("a.MedFof")}, {QStringLiteral("a.MedCon")}});
    return ArmarCarga({T("Código"), T("Nombre Genérico"), T("Forma Farmacéutica"), T("Concentración"), T("Empresa"),
                       T("Reg. Sanitario"), T("Nombre Comercial")},
                      {700, 3550, 2000, 2000, 2000, 1500, 3000}, 7, sentencia, barra,
                      T("No hay equivalencias con esa búsqueda."), MensajeSinActualizacion(T("equivalencias")),
                      {.preguntarAlBuscar = false});
}

}  // namespace

bool EntradaTresCajas(const QString& entrada)
{
    // These labels are the ones whose search tables above give three expressions. "Prestación" is
    // here but "Prestaciones", from the related list, isn't, since that one searches the name
    // alone. A new label with three expressions must be added.
    static const QStringList tres = {T("Medicamento"), T("Insumo"),   T("Reactivo"), T("Suministro"),
                                     T("Prestación"),  T("ES/MU/CR"), T("MU/CR/DE")};
    return tres.contains(entrada);
}

// Turns a group label into a number: 1 for supplies, 2 for services, 3 for diagnoses. Other texts,
// including an empty one, give 0, so 0 means the label doesn't filter by group.
int TipoMonitoreo(const QString& entrada)
{
    if (entrada == T(kMonitoreoSuministros)) return 1;
    if (entrada == T(kMonitoreoPrestaciones)) return 2;
    if (entrada == T(kMonitoreoDiagnosticos)) return 3;
    return 0;
}

// The last label is handled by the group filter and not by the search table, so it has no line
// there. Medicines, supplies and reagents share it, and TipoMonitoreo gives 1 for the three.
const DefinicionLista kListaMedicamentos{.entradas = {T("Código"), T("Medicamento"), T("Costo"), T("Nivel de Atención"),
                                                      T(kMonitoreoSuministros)},
                                         .listar = ListarMedicamentos};
const DefinicionLista kListaInsumos{.entradas = {T("Código"), T("Insumo"), T("Costo"), T("Nivel de Atención"),
                                                 T(kMonitoreoSuministros)},
                                    .listar = ListarInsumos};
const DefinicionLista kListaReactivos{.entradas = {T("Código"), T("Reactivo"), T("Costo"), T("Nivel de Atención"),
                                                   T(kMonitoreoSuministros)},
                                      .listar = ListarReactivos};
// The group label goes in entradasFuenteS, apart from the ordinary labels. ListarPrestaciones
// handles it whenever it arrives as the chosen one.
const DefinicionLista kListaPrestaciones{.entradas = {T("Código"), T("Prestación"), T("Costo"), T("Grupo"), T("Tipo"),
                                                      T("Nivel de Atención")},
                                         .entradasFuenteS = {T(kMonitoreoPrestaciones)},
                                         .listar = ListarPrestaciones};
// These labels must keep the exact text of the search table in MitadRelacionadas, including the
// part in brackets that tells the two codes apart.
const DefinicionLista kListaPrestacionesRelacionadas{.entradas = {T("Código (Prestación)"), T("Prestaciones"),
                                                                  T("Costo"), T("Código (Suministro)"), T("Suministro"),
                                                                  T("Forma Farmacéutica/Presentación"),
                                                                  T("Concentración/Unidad de Manejo")},
                                                     .entradasFuenteS = {T(kMonitoreoPrestaciones)},
                                                     .listar = ListarPrestacionesRelacionadas};
const DefinicionLista kListaDiagnosticos{.entradas = {T("Código"), T("Nombre"), T(kMonitoreoDiagnosticos)},
                                         .listar = ListarDiagnosticos};
const DefinicionLista kListaProgramas{.entradas = {T("Código"), T("Nombre"), T("Siglas")}, .listar = ListarProgramas};
// "ES/MU/CR" searches establishment, municipality and network, and its text is also a key in
// EntradaTresCajas, so a change has to reach the three places.
const DefinicionLista kListaEstablecimientos{.entradas = {T("Código"), T("ES/MU/CR"), T("Establecimiento"), T("Área"),
                                                          T("Nivel"), T("Municipio"), T("Coordinación de Red"),
                                                          T("Departamento")},
                                             .listar = ListarEstablecimientos};
// "MU/CR/DE" follows the same rule for municipality, network and department.
const DefinicionLista kListaMunicipios{.entradas = {T("Código"), T("MU/CR/DE"), T("Municipio"),
                                                    T("Coordinación de Red"), T("Departamento")},
                                       .listar = ListarMunicipios};
const DefinicionLista kListaCoordinaciones{.entradas = {T("Código"), T("Coordinación de Red"), T("Departamento")},
                                           .listar = ListarCoordinaciones};
// "Medicamento" is the same text that kListaMedicamentos uses, and both search three expressions,
// which lets EntradaTresCajas give one answer for the two lists.
const DefinicionLista kListaEquivalencias{.entradas = {T("Código"), T("Medicamento"), T("Empresa"),
                                                       T("Registro Sanitario"), T("Nombre Comercial")},
                                          .listar = ListarEquivalencias};
