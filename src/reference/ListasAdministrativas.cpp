/*
 * Builds the statement, titles, widths and empty-list messages for the lists of points, own
 * programs, non-essential supplies, closed periods and modifications. Each DefinicionLista
 * constant at the end pairs the labels of a search combo with a listing function. That function
 * receives the state of the search bar, adds its conditions, search and order to a
 * ConstructorLista, and returns the result as a CargaLista through ArmarCarga. The three classes
 * of non-essential supply share one builder, ClaseNoe, whose output is used alone or as one part
 * of a union. Calls share constants, not mutable state.
 */
#include "reference/ListasAdministrativas.h"

namespace {

// The columns of the three tables differ just in their prefix, so "Med" gives a.MedCod and
// a.MedNom where "Rea" gives a.ReaCod and a.ReaNom. The members point to string literals, which
// last as long as the program, so there is nothing to free.
struct ClaseNoEsencial {
    const char* prefijo;
    const char* tabla;
    const char* entrada;
};

constexpr ClaseNoEsencial kMedicamentos{"Med", "TblMedicamentosNoe", "Medicamento"};
constexpr ClaseNoEsencial kInsumos{"Ins", "TblInsumosNoe", "Insumo"};
constexpr ClaseNoEsencial kReactivos{"Rea", "TblReactivosNoe", "Reactivo"};

// Los cuatro campos de una clase con su búsqueda; entrada es el texto de CboCol que
// busca por nombre, forma y concentración.
ConstructorLista ClaseNoe(const ClaseNoEsencial& clase, const char* entrada, const BarraBusqueda& barra)
{
    // With the prefix "Ins", p is "a.Ins", and arg() replaces each %1, giving "a.InsCod, a.InsNom,
    // a.InsFof, a.InsCon". The alias in the table clause has to stay the same as the one in p.
    const QString p = QStringLiteral("a.") + QString::fromLatin1(clase.prefijo);
    ConstructorLista lista(QStringLiteral("%1Cod, %1Nom, %1Fof, %1Con").arg(p),
                           QString::fromLatin1(clase.tabla) + QStringLiteral(" AS a"));
    if (barra.buscar) {
        // The label in entrada covers three expressions, so it must also be known to
        // EntradaTresCajasAdministrativa.
        const EntradaBusqueda entradas[] = {
            {"Código", {{{p + "Cod"}}}},
            {entrada, {{{p + "Nom"}, {p + "Fof"}, {p + "Con"}}}},
        };
        AplicarBusqueda(lista, entradas, barra);
    }
    // Items can share a name, so form and concentration settle the order between them.
    lista.Ordenar({{p + "Nom"}, {p + "Fof"}, {p + "Con"}});
    return lista;
}

CargaLista ListarClaseNoe(const ClaseNoEsencial& clase, const BarraBusqueda& barra, const char* sinResultado,
                          const char* sinDatos)
{
    ConstructorLista lista = ClaseNoe(clase, clase.entrada, barra);
    // A search gets no limit here. The limit relies on the order ClaseNoe has already set, because
    // that order decides which rows count as the first ones.
    if (!barra.buscar) lista.Primeros(kPrimeros);
    // Compares addresses, not text, so the caller must pass the constant itself by reference. A
    // copy with the same texts would get the titles of supplies and reagents.
    const bool medicamentos = &clase == &kMedicamentos;
    return ArmarCarga({T("Código"), medicamentos ? T("Nombre Genérico") : T("Nombre"),
                       medicamentos ? T("Forma Farmacéutica") : T("Presentación"),
                       medicamentos ? T("Concentración") : T("Unidad de Manejo")},
                      {750, 6000, 4000, 4000}, 4, lista.Sentencia(), barra, sinResultado, sinDatos);
}

// In SQLite, || with a NULL operand gives NULL, hence the IFNULL in the select: a point with no
// class and the name 'Central' shows as ' Central', with the space kept. Titles and widths follow
// the nine fields by position, so a new field has to be added to them at the same place and
// counted.
CargaLista ListarPuntos(const BarraBusqueda& barra, const EsquemaLista&)
{
    // La clase y el nombre en un texto; una parte que falta cuenta como vacía.
    ConstructorLista lista(QStringLiteral("a.PunId, a.PunCod, IFNULL(a.PunCla, '') || ' ' || IFNULL(a.PunNom, ''), "
                                          "a.PunTno, a.PunNiv, a.PunEnv, a.PunMax, a.PunMin, a.PunAct"),
                           QStringLiteral("TblPuntos AS a"));
    lista.Donde(QStringLiteral("a.PunId > 0"));
    // "Nombre" looks in PunNom alone, although the column on screen joins class and name. Text
    // that is just in the class isn't found through this label.
    const EntradaBusqueda entradas[] = {
        {"Código", {{{QStringLiteral("a.PunCod")}}}},
        {"Nombre", {{{QStringLiteral("a.PunNom")}}}},
        {"Tipo", {{{QStringLiteral("a.PunTno")}}}},
        {"Nivel de Atención", {{{QStringLiteral("a.PunNiv")}}}},
        {"Envio de Información", {{{QStringLiteral("a.PunEnv")}}}},
    };
    const SentenciaLista sentencia =
        SentenciaBuscada(lista, entradas, barra,
                         {{QStringLiteral("a.PunEnv")}, {QStringLiteral("a.PunCla")}, {QStringLiteral("a.PunNom")}});
    // columnaMarcas counts from zero: 8 is the ninth field, PunAct, under the title "A".
    // ListarProgramasPropios uses 3 in the same way for PrgAct, its fourth field.
    return ArmarCarga({T("Nº"), T("Código"), T("Nombre"), T("Tipo"), T("Nivel de Atención"), T("Envío de Información"),
                       T("Máx."), T("Mín."), T("A")},
                      {400, 880, 6700, 1950, 1480, 1950, 520, 520, 320}, 9, sentencia, barra,
                      "No hay puntos de información (PI) con esa búsqueda.",
                      "No hay puntos de información (PI) registrados.", {.columnaMarcas = 8});
}

CargaLista ListarProgramasPropios(const BarraBusqueda& barra, const EsquemaLista&)
{
    ConstructorLista lista(QStringLiteral("a.PrgId, a.PrgNom, a.PrgSgs, a.PrgAct"),
                           QStringLiteral("TblProgramas AS a"));
    // PrgTip = 1 separates these programs from those with PrgTip = 2, which ListarProgramas reads
    // from the same table. Without it both kinds would be mixed in one list.
    lista.Donde(QStringLiteral("a.PrgId > 0")).Donde(QStringLiteral("a.PrgTip = 1"));
    const EntradaBusqueda entradas[] = {
        {"Código", {{{QStringLiteral("a.PrgId")}}}},
        {"Nombre", {{{QStringLiteral("a.PrgNom")}}}},
        {"Siglas", {{{QStringLiteral("a.PrgSgs")}}}},
    };
    const SentenciaLista sentencia = SentenciaBuscada(lista, entradas, barra, {{QStringLiteral("a.PrgSgs")}});
    // La quinta columna, sin título ni ancho, nunca se llena.
    return ArmarCarga({T("Código"), T("Nombre"), T("Siglas"), T("A"), QString()}, {700, 10730, 3000, 320, 0}, 4,
                      sentencia, barra, "No hay programas de salud con esa búsqueda.",
                      "No hay programas de salud registrados.", {.columnaMarcas = 3});
}

CargaLista ListarNoEsenciales(const BarraBusqueda& barra, const EsquemaLista&)
{
    std::vector<SentenciaLista> partes;
    // The loop takes pointers, so it visits the constants themselves without copying them.
    // "Suministro" replaces the label of each class because this list offers one entry for the
    // three.
    for (const ClaseNoEsencial* clase : {&kMedicamentos, &kInsumos, &kReactivos}) {
        ConstructorLista parte = ClaseNoe(*clase, "Suministro", barra);
        // En la primera carga, los primeros 50 de cada clase en su orden.
        if (!barra.buscar) parte.Primeros(kPrimeros);
        // The limit is set on each part before the union. Set on the joined result instead, it
        // could be used up by names from a single class, hiding the other two.
        partes.push_back(parte.Parte());
    }
    // A union needs the same number of fields in each part, and ClaseNoe gives four in the same
    // order for the three classes. {2, 3, 4} are positions counted from one: name, form and
    // concentration, the order each part already uses.
    return ArmarCarga({T("Código"), T("Suministro"), T("Forma Farmacéutica/Presentación"),
                       T("Concentración/Unidad de Manejo")},
                      {750, 6000, 4000, 4000}, 4, UnirPartes(partes, {2, 3, 4}), barra,
                      "No hay suministros NO esenciales con esa búsqueda.",
                      "No hay suministros NO esenciales registrados.");
}

CargaLista ListarMedicamentosNoe(const BarraBusqueda& barra, const EsquemaLista&)
{
    return ListarClaseNoe(kMedicamentos, barra, "No hay medicamentos NO esenciales con esa búsqueda.",
                          "No hay medicamentos NO esenciales registrados.");
}

CargaLista ListarInsumosNoe(const BarraBusqueda& barra, const EsquemaLista&)
{
    return ListarClaseNoe(kInsumos, barra, "No hay insumo NO esenciales con esa búsqueda.",
                          "No hay insumo NO esenciales registrados.");
}

CargaLista ListarReactivosNoe(const BarraBusqueda& barra, const EsquemaLista&)
{
    return ListarClaseNoe(kReactivos, barra, "No hay reactivos NO esenciales con esa búsqueda.",
                          "No hay reactivos NO esenciales registrados.");
}

CargaLista ListarGestionesCerradas(const BarraBusqueda& barra, const EsquemaLista&)
{
    // Twenty fields, matched by position to twenty titles and twenty widths: GesMee, the third,
    // goes under "Med/E" with width 750, and GesFch, the last, under "Fecha" with 1000.
    ConstructorLista lista(QStringLiteral("a.GesId, a.GesNro, a.GesMee, a.GesMen, a.GesIne, a.GesInn, a.GesRee, "
                                          "a.GesRen, a.GesPre, a.GesDia, a.GesRes, a.GesRep, a.GesRev, a.GesEnt, "
                                          "a.GesPos, a.GesNeg, a.GesDis, a.GesPac, a.GesAte, a.GesFch"),
                           QStringLiteral("TblGestion AS a"));
    lista.Donde(QStringLiteral("a.GesAct = 0"));
    const EntradaBusqueda entradas[] = {
        {"Nº", {{{QStringLiteral("a.GesId")}}}},
        {"Gestión", {{{QStringLiteral("a.GesNro")}}}},
    };
    const SentenciaLista sentencia = SentenciaBuscada(lista, entradas, barra, {{QStringLiteral("a.GesId")}});
    return ArmarCarga({T("Nº"),    T("Gestión"), T("Med/E"), T("Med/N"), T("Ins/E"), T("Ins/N"), T("Rea/E"),
                       T("Rea/N"), T("Pre."),    T("Dia."),  T("R/S"),   T("R/P"),   T("R/V"),   T("Ent."),
                       T("Pos."),  T("Neg."),    T("Dis."),  T("Pac."),  T("Ate."),  T("Fecha")},
                      {400, 1100, 750, 750, 750, 750, 750, 750, 700, 700,
                       700, 700,  700, 700, 700, 700, 700, 700, 700, 1000},
                      20, sentencia, barra, "No hay gestiones cerradas con esa búsqueda.",
                      "No hay gestiones cerradas.");
}

// The person is reached through the user who made the change. For the search by "Fecha", strftime
// gives text such as '07' and the cast turns it into 7, so the date 2021-03-07 offers 7, 3 and
// 2021 as its three expressions.
CargaLista ListarModificaciones(const BarraBusqueda& barra, const EsquemaLista&)
{
    // El nombre completo de la persona; una parte que falta cuenta como vacía.
    ConstructorLista lista(QStringLiteral("a.ModId, a.ModNom, a.ModTip, a.ModNro, a.ModFch, "
                                          "IFNULL(c.DsrNom, '') || ' ' || IFNULL(c.DsrApe, '') || ' ' || "
                                          "IFNULL(c.DsrApm, '')"),
                           QStringLiteral("TblModificaciones AS a, TblUsuarios AS b, TblDispensadores AS c"));
    // These are inner joins: a modification whose user, or whose user's person, has no row doesn't
    // appear in the list.
    lista.Donde(QStringLiteral("a.UsuId = b.UsuId")).Donde(QStringLiteral("b.DsrId = c.DsrId"));
    // Día, mes y año de la fecha como números sin ceros a la izquierda.
    const EntradaBusqueda entradas[] = {
        {"Nº", {{{QStringLiteral("a.ModId")}}}},
        {"Nombre del Registro", {{{QStringLiteral("a.ModNom")}}}},
        {"Acción", {{{QStringLiteral("a.ModTip")}}}},
        {"Nro. de Registro", {{{QStringLiteral("a.ModNro")}}}},
        {"Fecha",
         {{{QStringLiteral("CAST(strftime('%d', a.ModFch) AS INTEGER)")},
           {QStringLiteral("CAST(strftime('%m', a.ModFch) AS INTEGER)")},
           {QStringLiteral("CAST(strftime('%Y', a.ModFch) AS INTEGER)")}}}},
        {"Usuario", {{{QStringLiteral("c.DsrNom")}, {QStringLiteral("c.DsrApe")}, {QStringLiteral("c.DsrApm")}}}},
    };
    const SentenciaLista sentencia = SentenciaBuscada(lista, entradas, barra, {{QStringLiteral("a.ModId"), true}});
    return ArmarCarga({T("Nº"), T("Nombre del Registro"), T("Acción"), T("Nro. Registro"), T("Fecha"), T("Usuario")},
                      {800, 4000, 2750, 1200, 1000, 5000}, 6, sentencia, barra,
                      "No hay modificaciones o eliminaciones con esa búsqueda.",
                      "No hay modificaciones o eliminaciones registradas.");
}

}  // namespace

bool EntradaTresCajasAdministrativa(const QString& entrada)
{
    // Built once, at the first call, and reused afterwards. A label is judged by its exact text
    // without knowing its list, so one text must not stand for three expressions in one list and a
    // single one in another.
    static const QStringList tres = {T("Suministro"), T("Medicamento"), T("Insumo"),
                                     T("Reactivo"),   T("Fecha"),       T("Usuario")};
    return tres.contains(entrada);
}

// These texts repeat the labels of the search table in ListarPuntos, including "Envio" without the
// accent that the column title has. Change both places together.
const DefinicionLista kListaPuntos{.entradas = {T("Código"), T("Nombre"), T("Tipo"), T("Nivel de Atención"),
                                                T("Envio de Información")},
                                   .listar = ListarPuntos};
// entradaInicial is set to 0, the position of "Código", so moving the labels around changes what
// it points at. kListaGestiones does the same with "Nº".
const DefinicionLista kListaProgramasInstitucion{.entradas = {T("Código"), T("Nombre"), T("Siglas")},
                                                 .entradaInicial = 0,
                                                 .listar = ListarProgramasPropios};
const DefinicionLista kListaNoEsenciales{.entradas = {T("Código"), T("Suministro")}, .listar = ListarNoEsenciales};
const DefinicionLista kListaMedicamentosNoe{.entradas = {T("Código"), T("Medicamento")},
                                            .listar = ListarMedicamentosNoe};
const DefinicionLista kListaInsumosNoe{.entradas = {T("Código"), T("Insumo")}, .listar = ListarInsumosNoe};
const DefinicionLista kListaReactivosNoe{.entradas = {T("Código"), T("Reactivo")}, .listar = ListarReactivosNoe};
const DefinicionLista kListaGestiones{.entradas = {T("Nº"), T("Gestión")},
                                      .entradaInicial = 0,
                                      .listar = ListarGestionesCerradas};
// "Fecha" and "Usuario" search three expressions each, so both must stay in the list of
// EntradaTresCajasAdministrativa.
const DefinicionLista kListaModificaciones{.entradas = {T("Nº"), T("Nombre del Registro"), T("Acción"),
                                                        T("Nro. de Registro"), T("Fecha"), T("Usuario")},
                                           .listar = ListarModificaciones};
