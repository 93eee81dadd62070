/*
 * Turns the option code of a per-source report into the query that lists its saved IMM-F or CPT-F
 * headers. One table ties each code to its family and source; the menu choice, the code lookup and
 * the help registration all read it. Four descriptions hold what differs between the lists, and a
 * single builder joins the chosen one with the year, the search and the order. The descriptions of
 * one family return the same number of columns, so its grid can read either of them by position.
 */
#include "points/ReportesFuentePuntos.h"

#include "shared/ListaReportesGuardados.h"

#include <QStringList>

namespace {

// Within a family the row order is the menu order: CodigoDeFuenteElegida counts these rows, so
// moving one changes which source an option opens.
constexpr CodigoFuentePunto kCodigosFuentePuntos[] = {
    {"QumPunRepIms", "QumPunRepImf", FamiliaFuente::Imf, FuenteInforme::S},
    {"QumPunRepImp", "QumPunRepImf", FamiliaFuente::Imf, FuenteInforme::P},
    {"QumPunRepImv", "QumPunRepImf", FamiliaFuente::Imf, FuenteInforme::V},
    {"QumPunRepImo", "QumPunRepImf", FamiliaFuente::Imf, FuenteInforme::Todas},
    {"QumPunRepCps", "QumPunRepCpf", FamiliaFuente::Cpf, FuenteInforme::S},
    {"QumPunRepCpp", "QumPunRepCpf", FamiliaFuente::Cpf, FuenteInforme::P},
    {"QumPunRepCpv", "QumPunRepCpf", FamiliaFuente::Cpf, FuenteInforme::V},
    {"QumPunRepCpo", "QumPunRepCpf", FamiliaFuente::Cpf, FuenteInforme::Todas},
};

// La ayuda de un código de fuente es la página de su familia.
const bool familiasFuentePuntos = [] {
    // Runs during static initialization, before any window asks; the table is constexpr and
    // therefore already filled by then.
    for (const CodigoFuentePunto& codigo : kCodigosFuentePuntos) RegistrarFamiliaReporte(codigo.codigo, codigo.familia);
    return true;
}();

// Las filas de una lista: lo común de las dos familias; P lee los encabezados por programa.
struct ListaFuentePuntos {
    const char* campos;  // la columna de la fuente va vacía: la ventana escribe su texto
    // Alias a must be the header table and b TblPuntos, because the builder joins every list with
    // a.PunId = b.PunId.
    const char* tablas;
    // Only the joins and limits beyond the point and the year, which the builder adds itself.
    const char* condiciones;
    const char* gestion;
    const char* periodo;  // "Mes" / "Trimestre"
    // The first key is read without a null check and must be present; the other two may be nullptr
    // and are then skipped.
    const char* orden[3];
};

// Each part of a name goes through ifnull because in SQL one Null joined with || would turn the
// whole text into Null. The two closing constants take the places that the programme lists fill
// with '2' and the programme id.
const ListaFuentePuntos kListaImfPuntos =
    {"a.IMMId, a.IMMNro, ifnull(b.PunCla, '') || ' ' || ifnull(b.PunNom, ''), a.IMMMes, '', a.IMMReg, a.IMMRep, "
     "a.IMMCon, ifnull(c.RepNom, '') || ' ' || ifnull(c.RepApe, '') || ' ' || ifnull(c.RepApm, ''), '1', '0'",
     "TblIMMs AS a, TblPuntos AS b, TblRepresentantes AS c",
     "a.RepId = c.RepId",
     "a.IMMGes",
     "a.IMMMes",
     {"a.IMMNro", "b.PunNom", nullptr}};
// The programme is an inner join, so a header whose PrgId is not in TblProgramas does not appear.
const ListaFuentePuntos kListaImpPuntos =
    {"a.IMMPId, a.IMMPNro, ifnull(b.PunCla, '') || ' ' || ifnull(b.PunNom, ''), a.IMMPMes, c.PrgSgs, a.IMMPReg, "
     "a.IMMPRep, a.IMMPCon, ifnull(d.RepNom, '') || ' ' || ifnull(d.RepApe, '') || ' ' || ifnull(d.RepApm, ''), '2', "
     "a.PrgId",
     "TblIMMPs AS a, TblPuntos AS b, TblProgramas AS c, TblRepresentantes AS d",
     "a.PrgId = c.PrgId AND a.RepId = d.RepId",
     "a.IMMPGes",
     "a.IMMPMes",
     {"a.IMMPNro", "b.PunNom", "c.PrgSgs"}};
// La lista del CPT-F por fuente deja fuera el CPT del almacén (punto 0).
const ListaFuentePuntos kListaCpfPuntos = {
    "a.CPTId, a.CPTNro, ifnull(b.PunCla, '') || ' ' || ifnull(b.PunNom, ''), a.CPTTri, '', a.CPTReg, a.CPTRep, "
    "a.CPTCon, a.CPTMax, a.CPTMin, ifnull(c.RepNom, '') || ' ' || ifnull(c.RepApe, '') || ' ' || ifnull(c.RepApm, ''), "
    "'1', '0'",
    "TblCPTs AS a, TblPuntos AS b, TblRepresentantes AS c",
    "a.RepId = c.RepId AND b.PunId > 0",
    "a.CPTGes",
    "a.CPTTri",
    {"a.CPTNro", "b.PunNom", nullptr}};
// After the number this list is sorted by programme, not by point name.
const ListaFuentePuntos kListaCppPuntos =
    {"a.CPTPId, a.CPTPNro, ifnull(b.PunCla, '') || ' ' || ifnull(b.PunNom, ''), a.CPTPTri, c.PrgSgs, a.CPTPReg, "
     "a.CPTPRep, a.CPTPCon, a.CPTPMax, a.CPTPMin, ifnull(d.RepNom, '') || ' ' || ifnull(d.RepApe, '') || ' ' || "
     "ifnull(d.RepApm, ''), '2', a.PrgId",
     "TblCPTPs AS a, TblPuntos AS b, TblProgramas AS c, TblRepresentantes AS d",
     "a.PrgId = c.PrgId AND a.RepId = d.RepId",
     "a.CPTPGes",
     "a.CPTPTri",
     {"a.CPTPNro", "c.PrgSgs", nullptr}};

}  // namespace

// The pointer refers to the static table, so it stays valid for the whole run and must not be
// freed.
const CodigoFuentePunto* CodigoFuenteDe(const QString& codigo)
{
    for (const CodigoFuentePunto& c : kCodigosFuentePuntos)
        if (codigo == QLatin1String(c.codigo)) return &c;
    return nullptr;
}

QString CodigoDeFuenteElegida(FamiliaFuente tipo, int opcion)
{
    const QStringList codigos = CodigosDeFamilia(tipo);
    // Options count from 1: option 2 of Imf reads index 1, QumPunRepImp; 0 or 5 gives an empty
    // text.
    return opcion >= 1 && opcion <= codigos.size() ? codigos[opcion - 1] : QString();
}

QStringList CodigosDeFamilia(FamiliaFuente tipo)
{
    QStringList codigos;
    for (const CodigoFuentePunto& c : kCodigosFuentePuntos)
        if (c.tipo == tipo) codigos << QLatin1String(c.codigo);
    return codigos;
}

SentenciaLista ConsultaListaFuente(const CodigoFuentePunto& codigo, int gestion,
                                   const std::optional<BusquedaListaFuente>& busqueda)
{
    // Only P has headers per programme; S, V and Todas share the general list of their family.
    const bool p = codigo.fuente == FuenteInforme::P;
    const ListaFuentePuntos& l = codigo.tipo == FamiliaFuente::Imf ? (p ? kListaImpPuntos : kListaImfPuntos)
                                                                   : (p ? kListaCppPuntos : kListaCpfPuntos);
    ConstructorLista lista(QString::fromLatin1(l.campos), QString::fromLatin1(l.tablas));
    lista.Donde(QStringLiteral("a.PunId = b.PunId"))
        .Donde(QString::fromLatin1(l.condiciones))
        .Donde(QLatin1String(l.gestion) + QStringLiteral(" = ?"), {gestion});
    std::vector<ClaveOrden> orden = {{QString::fromLatin1(l.orden[0]), true}};
    for (int i = 1; i < 3; ++i)
        if (l.orden[i]) orden.push_back({QString::fromLatin1(l.orden[i])});
    if (busqueda) {
        // "Mes" and "Trimestre" both lead to the period field of the current list. "Programa"
        // counts only for P, the only lists where alias c is TblProgramas; elsewhere, as with an
        // unknown column, the field stays empty and no condition is added.
        const QString campo =
            busqueda->columna == QStringLiteral("Punto de Inf.")   ? QStringLiteral("b.PunNom")
            : busqueda->columna == QStringLiteral("Programa") && p ? QStringLiteral("c.PrgSgs")
            : busqueda->columna == QStringLiteral("Mes") || busqueda->columna == QStringLiteral("Trimestre")
                ? QString::fromLatin1(l.periodo)
                : QString();
        // The match is by beginning, also for the period: "1" in "Mes" finds months 1, 10, 11 and
        // 12.
        if (!campo.isEmpty()) lista.Parecido(campo, PatronInicio(busqueda->texto));
    }
    lista.Ordenar(std::move(orden));
    // What lifts the limit is that a search was given, not what it contains: an empty text or an
    // unused column still lists without the cut at 50.
    if (!busqueda) lista.Primeros(50);
    return lista.Sentencia();
}
