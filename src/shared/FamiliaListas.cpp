/*
 * Holds the search columns of the lists and the behaviour of their windows as constant tables, and
 * finds rows in them by text. MiembroLista gives a window its row and ColumnasLista gives a list
 * its entries; EntradaLista then turns a combo text into one entry, whose Coincidencia tells
 * PatronEntrada which LIKE pattern to build for a box. The results of the first two refer to
 * static tables, so callers own nothing and must not free them. An unknown name gives a fallback,
 * not an error.
 */
#include "shared/FamiliaListas.h"

#include "shared/SentenciaLista.h"

namespace {

using C = CajasEntrada;
using M = Coincidencia;
using T = TeclasGrilla;
using A = AyudaGrilla;

// "Nivel" es la sigla entera: "A" no trae las prestaciones de nivel "AB".
constexpr EntradaColumna kPrestaciones[] = {{"Código", C::Una, M::Prefijo},
                                            {"Prestación", C::Tres, M::Prefijo},
                                            {"Nivel", C::Una, M::Entera}};
// The text of an entry is both the combo label and the key that EntradaLista compares, so
// rewording it also breaks lookups that still pass the old wording.
constexpr EntradaColumna kProgramas[] = {{"Código", C::Una, M::Prefijo},
                                         {"Programa", C::Una, M::Prefijo},
                                         {"Siglas", C::Una, M::Prefijo}};
// "Costo" is matched whole while the automatic search is off, because a prefix 1 would also bring
// 10 and 150.
constexpr EntradaColumna kSelectorPrestaciones[] = {{"Código", C::Una, M::Prefijo},
                                                    {"Prestación", C::Tres, M::Prefijo},
                                                    {"Costo", C::Una, M::EnteraSinAutomatica}};
constexpr EntradaColumna kRepresentantes[] = {{"Representante", C::Tres, M::Prefijo},
                                              {"Documento de Identidad", C::Una, M::Prefijo},
                                              {"Teléfono/Celular", C::Una, M::Prefijo}};
constexpr EntradaColumna kReceptores[] = {{"Receptor", C::Tres, M::Prefijo},
                                          {"Correo Electrónico", C::Una, M::Prefijo}};
constexpr EntradaColumna kProveedores[] = {{"Proveedor", C::Tres, M::Prefijo},
                                           {"Correo Electrónico", C::Una, M::Prefijo}};
// El vencimiento se busca por día, mes y año; el suministro por nombre, forma y concentración.
constexpr EntradaColumna kLotes[] = {{"Nº de Lote", C::Una, M::Prefijo},
                                     {"Fecha de Vencimiento", C::Tres, M::Prefijo},
                                     {"Código", C::Una, M::Prefijo},
                                     {"Suministro", C::Tres, M::Prefijo},
                                     {"Suministro Esencial", C::Tres, M::Prefijo},
                                     {"Suministro NO Esencial", C::Tres, M::Prefijo}};
// Las clasificaciones: el nombre de un establecimiento se busca en cualquier lugar; el costo
// entero salvo con la búsqueda automática. "Clasificados" no lee ninguna caja.
constexpr EntradaColumna kClasificacionSuministros[] = {{"Código", C::Una, M::Prefijo},
                                                        {"Suministro", C::Tres, M::Prefijo},
                                                        {"Suministro Esencial", C::Tres, M::Prefijo},
                                                        {"Suministro NO Esencial", C::Tres, M::Prefijo},
                                                        {"C./Val.", C::Una, M::EnteraSinAutomatica},
                                                        {"Clasificados", C::Una, M::Prefijo}};
constexpr EntradaColumna kClasificacionPrestaciones[] = {{"Código", C::Una, M::Prefijo},
                                                         {"Prestación", C::Tres, M::Prefijo},
                                                         {"F. / Reposición", C::Una, M::Prefijo},
                                                         {"Programa de Salud", C::Una, M::Prefijo},
                                                         {"Clasificados", C::Una, M::Prefijo}};
// In "ES/MU/CR" the box with caja 0 finds its text anywhere in the field, while boxes 1 and 2
// match from the start; "Establecimiento" has a single box and always searches anywhere.
constexpr EntradaColumna kClasificacionEstablecimientos[] = {{"Código", C::Una, M::Prefijo},
                                                             {"ES/MU/CR", C::Tres, M::ContieneNombre},
                                                             {"Establecimiento", C::Una, M::Contiene},
                                                             {"Municipio", C::Una, M::Prefijo},
                                                             {"Coordinación de Red", C::Una, M::Prefijo},
                                                             {"Departamento", C::Una, M::Prefijo},
                                                             {"Clasificados", C::Una, M::Prefijo}};
// The number is compared as a prefix too: 1 brings 1, 10 and 12.
constexpr EntradaColumna kClasificaciones[] = {{"Nº", C::Una, M::Prefijo},
                                               {"Nombre", C::Una, M::Prefijo},
                                               {"Siglas", C::Una, M::Prefijo}};

// The last value is a zero-based position in the entries: 1 in "Prestaciones" selects "Prestación"
// and 2 in "FrmOtrLisCla" selects "Siglas". Inserting or reordering entries in an array above
// therefore means revising this number as well.
const ColumnasBusqueda kListas[] = {
    {"Prestaciones", kPrestaciones, 1},           // FrmSelPre (fuentes S y P) y FrmOtrSelPre
    {"Programas", kProgramas, 1},                 // FrmSelPre, programas de salud
    {"FrmOtrLisPre", kSelectorPrestaciones, -1},  // la entrada recordada en ColumnaBusquedaPrestacion
    {"FrmOtrLisRep", kRepresentantes, 0},
    {"FrmOtrLisRec", kReceptores, 0},
    {"FrmOtrLisPro", kProveedores, 0},
    {"FrmOtrLisLot", kLotes, 0},
    {"ClasificacionSuministros", kClasificacionSuministros, 1},
    {"ClasificacionPrestaciones", kClasificacionPrestaciones, 1},
    {"ClasificacionEstablecimientos", kClasificacionEstablecimientos, 1},
    {"FrmOtrLisCla", kClasificaciones, 2},
};
// With no entries, EntradaLista returns nullptr for whatever text it gets, so an unknown list
// leads to no search condition.
const ColumnasBusqueda kSinColumnas{"", {}, -1};

// ventana, casilla, tecleo, reinicio, límite al buscar, teclas, F2 sólo gris, F5, menú
// exporta, ayuda, guardados de la preferencia, Esc cierra, la barra blanquea la grilla.
const MiembroFamilia kMiembros[] = {
    {"FrmSelPre", "Búsqueda Automática (F2)", true, true, false, T::AlSoltar, true, true, true, A::CodigoNombre, 2,
     false, false},
    {"FrmOtrSelPre", "Búsqueda Automática", true, false, false, T::AlSoltar, true, true, true, A::CodigoNombre, 2,
     false, false},
    {"FrmOtrLisPre", "", false, false, true, T::AlBajar, false, true, true, A::Celda, 1, true, true},
    {"FrmOtrLisRep", "", false, false, true, T::AlBajar, false, true, false, A::Celda, 1, true, true},
    {"FrmOtrLisRec", "", false, false, true, T::AlBajar, false, true, false, A::Celda, 1, true, true},
    {"FrmOtrLisPro", "", false, false, true, T::AlBajar, false, true, true, A::Celda, 1, true, true},
    {"FrmOtrLisLot", "", false, false, true, T::AlBajar, false, true, false, A::Celda, 1, true, true},
    {"FrmSelRep", "", true, true, false, T::AlBajar, false, false, false, A::Celda, 1, false, true},
    {"FrmSelGra", "", false, false, false, T::AlBajar, false, false, false, A::Celda, 0, false, false},
    // La selección de suministros usa la misma ventana base.
    {"FrmSelSum", "Búsqueda Automática (F2)", true, true, false, T::AlBajar, false, true, true, A::Visibles, 2, false,
     false},
    {"FrmOtrSelSum", "Búsqueda Automática", true, false, false, T::AlSoltar, true, true, true, A::Visibles, 2, false,
     false},
};

}  // namespace

// The name must match in full, including upper and lower case.
const MiembroFamilia& MiembroLista(const QString& ventana)
{
    for (const MiembroFamilia& miembro : kMiembros)
        if (ventana == QLatin1String(miembro.ventana)) return miembro;
    // The first row doubles as the default, so FrmSelPre has to stay at the top of kMiembros;
    // another row placed there would change how unknown windows behave.
    return kMiembros[0];
}

const ColumnasBusqueda& ColumnasLista(const QString& lista)
{
    for (const ColumnasBusqueda& columnas : kListas)
        if (lista == QLatin1String(columnas.lista)) return columnas;
    return kSinColumnas;
}

const EntradaColumna* EntradaLista(const ColumnasBusqueda& columnas, const QString& texto)
{
    // The labels carry accents and are UTF-8, so they are decoded here; QLatin1String, enough for
    // the plain names in the other two lookups, would read the "ó" of "Código" as two characters
    // and never match.
    for (const EntradaColumna& entrada : columnas.entradas)
        if (texto == QString::fromUtf8(entrada.texto)) return &entrada;
    return nullptr;
}

// Reduces the five kinds of match to three patterns: anywhere, whole or from the start. The caja
// argument only matters for ContieneNombre, and automatica only for EnteraSinAutomatica.
QString PatronEntrada(Coincidencia coincidencia, const QString& texto, bool automatica, int caja)
{
    // ContieneNombre with caja 0 ends here; with caja 1 or 2 it goes on, does not count as whole
    // below, and gets the prefix pattern.
    if (coincidencia == Coincidencia::Contiene || (coincidencia == Coincidencia::ContieneNombre && caja == 0))
        return PatronContiene(texto);
    // For a cost of 15 with automatica false this is true and 150 stays out. With automatica true
    // it is false, so a half-typed 15 already brings 150.
    const bool entera =
        coincidencia == Coincidencia::Entera || (coincidencia == Coincidencia::EnteraSinAutomatica && !automatica);
    return entera ? PatronExacto(texto) : PatronInicio(texto);
}
