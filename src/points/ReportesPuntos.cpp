#include "points/ReportesPuntos.h"

namespace {

// Las cantidades del IMM de la línea (alias de TblIMM) y del suministro, con su saldo mínimo.
QStringList CamposImmPuntos(const QString& linea, const QString& sel)
{
    return CamposImm(linea, QStringLiteral("IMM"), sel) << sel + QStringLiteral(".SelSal");
}

// El punto como se muestra: clase y nombre; un dato Null queda vacío.
const QString kPuntoReportesPuntos = QStringLiteral("ifnull(a.PunCla, '') || ' ' || ifnull(a.PunNom, '')");

}  // namespace

SentenciaLista ConsultaImmPunto(int idImm, const std::optional<BusquedaReporte>& busqueda)
{
    ConstructorLista lista(CamposImmPuntos(QStringLiteral("a"), QStringLiteral("b")).join(QStringLiteral(", ")),
                           QStringLiteral("TblIMM AS a, TblSeleccion AS b"));
    lista.Donde(QStringLiteral("a.SelId = b.SelId")).Donde(QStringLiteral("a.IMMId = ?"), {idImm});
    if (busqueda) AgregarBusquedaReporte(lista, *busqueda, CondicionesSuministro(QStringLiteral("b"), false));
    return lista.Ordenar(OrdenSuministros(QStringLiteral("b"))).Sentencia();
}

SentenciaLista ConsultaImmPuntos(int mes, int gestion, const std::optional<BusquedaReporte>& busqueda)
{
    QStringList campos = {QStringLiteral("a.PunCod"), kPuntoReportesPuntos, QStringLiteral("a.PunEnv")};
    campos << CamposImmPuntos(QStringLiteral("c"), QStringLiteral("d"));
    // Los suministros por fuera, en el orden de su índice: la lista sale ordenada por
    // suministro y los primeros no esperan a que se ordene todo el mes (CROSS JOIN fija el orden).
    ConstructorLista lista(campos.join(QStringLiteral(", ")),
                           QStringLiteral("TblSeleccion AS d CROSS JOIN TblIMMs AS b CROSS JOIN TblIMM AS c "
                                          "CROSS JOIN TblPuntos AS a"));
    lista.Donde(QStringLiteral("a.PunId = b.PunId"))
        .Donde(QStringLiteral("b.IMMId = c.IMMId"))
        .Donde(QStringLiteral("c.SelId = d.SelId"))
        .Donde(QStringLiteral("b.IMMNro = ?"), {mes})
        .Donde(QStringLiteral("b.IMMGes = ?"), {gestion});
    if (busqueda) AgregarBusquedaReporte(lista, *busqueda, CondicionesSuministro(QStringLiteral("d"), false));
    std::vector<ClaveOrden> orden = OrdenSuministros(QStringLiteral("d"));
    orden.push_back({QStringLiteral("a.PunCla")});
    orden.push_back({QStringLiteral("a.PunNom")});
    lista.Ordenar(std::move(orden));
    if (!busqueda) lista.Primeros(kPrimerosAgrupado);
    return lista.Sentencia();
}

SentenciaLista ConsultaRaaPunto(int idRaa, int fuente, int programa, const std::optional<BusquedaReporte>& busqueda)
{
    ConstructorLista lista(QStringLiteral("'', b.PreCod, c.PreNom, '', a.RAANro, a.RAACos, %1, a.RAASum, b.PreId")
                               .arg(CostoTotalRaa(QStringLiteral("a"), QStringLiteral("RAA"))),
                           QStringLiteral("TblRAA AS a, TblPrestacion AS b, TblPrestaciones AS c"));
    lista.Donde(QStringLiteral("a.PreId = b.PreId"))
        .Donde(QStringLiteral("b.PreCod = c.PreCod"))
        .Donde(QStringLiteral("a.RAAId = ?"), {idRaa})
        .Donde(QStringLiteral("a.RAANro > 0"))
        .Donde(QStringLiteral("b.FinId = ?"), {fuente})
        .Donde(QStringLiteral("b.PrgId = ?"), {programa})
        .Donde(QStringLiteral("c.FinId = ?"), {fuente})
        .Donde(QStringLiteral("c.PrgId = ?"), {programa});
    if (busqueda)
        AgregarBusquedaReporte(lista, *busqueda,
                               CondicionesPrestacion(QStringLiteral("a"), QStringLiteral("RAA"), QStringLiteral("b"),
                                                     QStringLiteral("c")));
    return lista.Ordenar({{QStringLiteral("c.PreNom")}}).Sentencia();
}

SentenciaLista ConsultaRaaPuntos(int mes, int gestion, int fuente, int programa,
                                 const std::optional<BusquedaReporte>& busqueda)
{
    ConstructorLista lista(QStringLiteral(
                               "a.PunCod, %1, a.PunEnv, d.PreCod, e.PreNom, c.RAANro, c.RAACos, %2, c.RAASum, c.PreId")
                               .arg(kPuntoReportesPuntos, CostoTotalRaa(QStringLiteral("c"), QStringLiteral("RAA"))),
                           QStringLiteral(
                               "TblPuntos AS a, TblRAAs AS b, TblRAA AS c, TblPrestacion AS d, TblPrestaciones AS e"));
    lista.Donde(QStringLiteral("a.PunId = b.PunId"))
        .Donde(QStringLiteral("b.RAAId = c.RAAId"))
        .Donde(QStringLiteral("c.PreId = d.PreId"))
        .Donde(QStringLiteral("d.PreCod = e.PreCod"));
    for (const char* alias : {"b", "d", "e"})
        lista.Donde(QStringLiteral("%1.FinId = ?").arg(QLatin1String(alias)), {fuente})
            .Donde(QStringLiteral("%1.PrgId = ?").arg(QLatin1String(alias)), {programa});
    lista.Donde(QStringLiteral("b.RAANro = ?"), {mes}).Donde(QStringLiteral("b.RAAGes = ?"), {gestion});
    if (busqueda)
        AgregarBusquedaReporte(lista, *busqueda,
                               CondicionesPrestacion(QStringLiteral("c"), QStringLiteral("RAA"), QStringLiteral("d"),
                                                     QStringLiteral("e")));
    lista.Ordenar({{QStringLiteral("e.PreNom")}});
    if (!busqueda) lista.Primeros(kPrimerosAgrupado);
    return lista.Sentencia();
}
