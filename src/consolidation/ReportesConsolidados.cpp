/*
 * Builds the statements, with their values bound, that fill the grid of the saved consolidated
 * reports. Each query function starts a ConstructorLista with its columns and tables, adds the
 * joins and the report id, then the optional search, and closes with the sort. The source-filtered
 * variants go through a static table: a menu option becomes a code, the code becomes a table row,
 * and the row decides which shared query runs. Nothing here touches the database.
 */
#include "consolidation/ReportesConsolidados.h"

namespace {

// The order of the rows inside a family matters: CodigoDeFuenteConsolidado counts them, so the
// position of a row is its menu option, from 1 to 4. Moving a row changes what an option opens.
constexpr CodigoFuenteConsolidado kCodigosFuenteConsolidado[] = {
    {"QumRepIms", "QumRepImf", false, FuenteInforme::S}, {"QumRepImp", "QumRepImf", false, FuenteInforme::P},
    {"QumRepImv", "QumRepImf", false, FuenteInforme::V}, {"QumRepImo", "QumRepImf", false, FuenteInforme::Todas},
    {"QumRepCps", "QumRepCpf", true, FuenteInforme::S},  {"QumRepCpp", "QumRepCpf", true, FuenteInforme::P},
    {"QumRepCpv", "QumRepCpf", true, FuenteInforme::V},  {"QumRepCpo", "QumRepCpf", true, FuenteInforme::Todas},
};

}  // namespace

SentenciaLista ConsultaImmc(int idImmc, const std::optional<BusquedaReporte>& busqueda)
{
    ConstructorLista lista(CamposImm(QStringLiteral("a"), QStringLiteral("IMMC"), QStringLiteral("b"))
                               .join(QStringLiteral(", ")),
                           QStringLiteral("TblIMMC AS a, TblSeleccion AS b"));
    lista.Donde(QStringLiteral("a.SelId = b.SelId")).Donde(QStringLiteral("a.IMMCId = ?"), {idImmc});
    if (busqueda) AgregarBusquedaReporte(lista, *busqueda, CondicionesSuministro(QStringLiteral("b"), false));
    return lista.Ordenar(OrdenSuministros(QStringLiteral("b"))).Sentencia();
}

SentenciaLista ConsultaRaac(int idRaac, int fuente, int programa, const std::optional<BusquedaReporte>& busqueda)
{
    ConstructorLista lista(QStringLiteral("'', c.PreCod, d.PreNom, '', b.RAACNro, b.RAACCos, %1, b.RAACSum, c.PreId")
                               .arg(CostoTotalRaa(QStringLiteral("b"), QStringLiteral("RAAC"))),
                           QStringLiteral("TblRAACs AS a, TblRAAC AS b, TblPrestacion AS c, TblPrestaciones AS d"));
    lista.Donde(QStringLiteral("a.RAACId = b.RAACId"))
        .Donde(QStringLiteral("b.PreId = c.PreId"))
        .Donde(QStringLiteral("c.PreCod = d.PreCod"));
    // Each of the three tables gets its own source and program condition, and the values are added
    // in the same pass as their marks. The bound list is therefore source and program three times,
    // followed by idRaac.
    for (const char* alias : {"a", "c", "d"})
        lista.Donde(QStringLiteral("%1.FinId = ?").arg(QLatin1String(alias)), {fuente})
            .Donde(QStringLiteral("%1.PrgId = ?").arg(QLatin1String(alias)), {programa});
    lista.Donde(QStringLiteral("b.RAACId = ?"), {idRaac}).Donde(QStringLiteral("b.RAACNro > 0"));
    if (busqueda)
        AgregarBusquedaReporte(lista, *busqueda,
                               CondicionesPrestacion(QStringLiteral("b"), QStringLiteral("RAAC"), QStringLiteral("c"),
                                                     QStringLiteral("d")));
    return lista.Ordenar({{QStringLiteral("d.PreNom")}}).Sentencia();
}

SentenciaLista ConsultaCptc(int idCptc, const std::optional<BusquedaReporte>& busqueda)
{
    ConstructorLista lista(CamposCpt(QStringLiteral("a"), QStringLiteral("CPTC"), QStringLiteral("b"))
                               .join(QStringLiteral(", ")),
                           QStringLiteral("TblCPTC AS a, TblSeleccion AS b"));
    lista.Donde(QStringLiteral("a.SelId = b.SelId")).Donde(QStringLiteral("a.CPTCId = ?"), {idCptc});
    if (busqueda) AgregarBusquedaReporte(lista, *busqueda, CondicionesSuministro(QStringLiteral("b"), false));
    return lista.Ordenar(OrdenSuministros(QStringLiteral("b"))).Sentencia();
}

SentenciaLista ConsultaIfvc(int idIfvc, const std::optional<BusquedaReporte>& busqueda)
{
    ConstructorLista lista(CamposIfv(QStringLiteral("a"), QStringLiteral("b")).join(QStringLiteral(", ")),
                           QStringLiteral("TblIFVC AS a, TblSeleccion AS b"));
    lista.Donde(QStringLiteral("a.SelId = b.SelId")).Donde(QStringLiteral("a.IfvId = ?"), {idIfvc});
    if (busqueda) AgregarBusquedaReporte(lista, *busqueda, CondicionesIfv(QStringLiteral("a"), QStringLiteral("b")));
    // The expiry date goes in as the last key, so it only decides between lots that tie on the
    // usual supply order.
    std::vector<ClaveOrden> orden = OrdenSuministros(QStringLiteral("b"));
    orden.push_back({QStringLiteral("a.LotVto")});
    return lista.Ordenar(std::move(orden)).Sentencia();
}

const CodigoFuenteConsolidado* CodigoFuenteConsolidadoDe(const QString& codigo)
{
    // The pointer returned refers to the static table, so it stays valid for the whole run and
    // must not be released.
    for (const CodigoFuenteConsolidado& c : kCodigosFuenteConsolidado)
        if (codigo == QLatin1String(c.codigo)) return &c;
    return nullptr;
}

QString CodigoDeFuenteConsolidado(const QString& familia, int opcion)
{
    int n = 0;
    // The counter moves only when the family matches, because && stops earlier otherwise. With
    // "QumRepCpf" and option 2, the four IMMC-F rows are skipped and the second match gives
    // "QumRepCpp". Options 0 and 5 never equal the counter and end in the empty text.
    for (const CodigoFuenteConsolidado& c : kCodigosFuenteConsolidado)
        if (familia == QLatin1String(c.familia) && ++n == opcion) return QString::fromLatin1(c.codigo);
    return QString();
}

SentenciaLista ConsultaFuenteConsolidado(const CodigoFuenteConsolidado& codigo, int id,
                                         const std::optional<BusquedaReporte>& busqueda)
{
    return codigo.cptc ? ConsultaCpfFuente(QStringLiteral("CPTC"), codigo.fuente, id, busqueda)
                       : ConsultaImfFuente(QStringLiteral("IMMC"), codigo.fuente, id, busqueda);
}
