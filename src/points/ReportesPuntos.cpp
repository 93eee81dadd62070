#include "points/ReportesPuntos.h"

namespace {

// Las cantidades del IMM de la línea (alias de TblIMM) y del suministro, con su saldo mínimo.
QStringList CamposImmPuntos(const QString& linea, const QString& sel)
{
    return CamposImm(linea, QStringLiteral("IMM"), sel) << sel + QStringLiteral(".SelSal");
}

// El punto como se muestra: clase y nombre; un dato Null queda vacío.
const QString kPuntoReportesPuntos = QStringLiteral("ifnull(a.PunCla, '') || ' ' || ifnull(a.PunNom, '')");

// Cómo lee un agrupado sin leer todo el periodo, según los índices de sus tablas:
// - SuministrosPorFuera: recorre los suministros en el orden de su índice y por cada uno
//   sus líneas del periodo (CROSS JOIN fija el orden; IMM);
// - PrimerosSuministros: la primera carga se limita a los primeros suministros con líneas
//   en el periodo, hallados por el índice de las líneas por suministro y clave (CPT, IFV).
enum class PlanAgrupado { SuministrosPorFuera, PrimerosSuministros };

// Las tablas de un reporte agrupado: encabezados (alias b) y líneas (alias c) con su clave,
// y los campos del periodo y de la gestión en el encabezado.
struct TablasAgrupado {
    const char* encabezados;
    const char* lineas;
    const char* clave;
    const char* periodo;
    const char* gestion;
    PlanAgrupado plan;
};

// Los primeros suministros en su orden (con sus empates) que tienen líneas en el periodo:
// entre ellos están todas las filas de la primera carga.
SentenciaLista PrimerosSuministrosAgrupado(const TablasAgrupado& t, int numero, int gestion)
{
    ConstructorLista lista(QStringLiteral("s.SelId"), QStringLiteral("TblSeleccion AS s"));
    lista.Donde(QStringLiteral("EXISTS (SELECT 1 FROM %1 AS x WHERE x.SelId = s.SelId AND x.%2 IN (SELECT y.%2 FROM %3 "
                               "AS y WHERE y.%4 = ? AND y.%5 = ?))")
                    .arg(QLatin1String(t.lineas), QLatin1String(t.clave), QLatin1String(t.encabezados),
                         QLatin1String(t.periodo), QLatin1String(t.gestion)),
                {numero, gestion});
    return lista.Ordenar(OrdenSuministros(QStringLiteral("s"))).Primeros(kPrimerosAgrupado).Sentencia();
}

// Lo común de los agrupados: el punto delante, las cuatro tablas unidas, el periodo y la
// gestión, la búsqueda y el orden por suministro y punto.
SentenciaLista ConsultaAgrupadaPuntos(const QStringList& camposLinea, const TablasAgrupado& t, int numero, int gestion,
                                      const std::optional<BusquedaReporte>& busqueda,
                                      const std::vector<CondicionBusqueda>& condiciones)
{
    QStringList campos = {QStringLiteral("a.PunCod"), kPuntoReportesPuntos, QStringLiteral("a.PunEnv")};
    campos << camposLinea;
    const QString tablas = t.plan == PlanAgrupado::SuministrosPorFuera
                               ? QStringLiteral(
                                     "TblSeleccion AS d CROSS JOIN %1 AS b CROSS JOIN %2 AS c CROSS JOIN "
                                     "TblPuntos AS a")
                               : QStringLiteral("TblPuntos AS a, %1 AS b, %2 AS c, TblSeleccion AS d");
    ConstructorLista lista(campos.join(QStringLiteral(", ")),
                           tablas.arg(QLatin1String(t.encabezados), QLatin1String(t.lineas)));
    lista.Donde(QStringLiteral("a.PunId = b.PunId"))
        .Donde(QStringLiteral("b.%1 = c.%1").arg(QLatin1String(t.clave)))
        .Donde(QStringLiteral("c.SelId = d.SelId"))
        .Donde(QStringLiteral("b.%1 = ?").arg(QLatin1String(t.periodo)), {numero})
        .Donde(QStringLiteral("b.%1 = ?").arg(QLatin1String(t.gestion)), {gestion});
    if (busqueda) AgregarBusquedaReporte(lista, *busqueda, condiciones);
    if (!busqueda && t.plan == PlanAgrupado::PrimerosSuministros) {
        const SentenciaLista primeros = PrimerosSuministrosAgrupado(t, numero, gestion);
        lista.Donde(QStringLiteral("c.SelId IN (%1)").arg(primeros.sql), primeros.valores);
    }
    std::vector<ClaveOrden> orden = OrdenSuministros(QStringLiteral("d"));
    orden.push_back({QStringLiteral("a.PunCla")});
    orden.push_back({QStringLiteral("a.PunNom")});
    lista.Ordenar(std::move(orden));
    if (!busqueda) lista.Primeros(kPrimerosAgrupado);
    return lista.Sentencia();
}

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
    return ConsultaAgrupadaPuntos(CamposImmPuntos(QStringLiteral("c"), QStringLiteral("d")),
                                  {"TblIMMs", "TblIMM", "IMMId", "IMMNro", "IMMGes", PlanAgrupado::SuministrosPorFuera},
                                  mes, gestion, busqueda, CondicionesSuministro(QStringLiteral("d"), false));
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
    // Los costos como se muestra el dinero.
    ConstructorLista lista(QStringLiteral(
                               "a.PunCod, %1, a.PunEnv, d.PreCod, e.PreNom, c.RAANro, costounitario(c.RAACos), "
                               "moneda(%2), moneda(c.RAASum), c.PreId")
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

SentenciaLista ConsultaCptPunto(int idCpt, const std::optional<BusquedaReporte>& busqueda)
{
    ConstructorLista lista(CamposCpt(QStringLiteral("a"), QStringLiteral("CPT"), QStringLiteral("b"))
                               .join(QStringLiteral(", ")),
                           QStringLiteral("TblCPT AS a, TblSeleccion AS b"));
    lista.Donde(QStringLiteral("a.SelId = b.SelId")).Donde(QStringLiteral("a.CPTId = ?"), {idCpt});
    if (busqueda) AgregarBusquedaReporte(lista, *busqueda, CondicionesSuministro(QStringLiteral("b"), false));
    return lista.Ordenar(OrdenSuministros(QStringLiteral("b"))).Sentencia();
}

SentenciaLista ConsultaCptPuntos(int trimestre, int gestion, const std::optional<BusquedaReporte>& busqueda)
{
    return ConsultaAgrupadaPuntos(CamposCpt(QStringLiteral("c"), QStringLiteral("CPT"), QStringLiteral("d")),
                                  {"TblCPTs", "TblCPT", "CPTId", "CPTNro", "CPTGes", PlanAgrupado::PrimerosSuministros},
                                  trimestre, gestion, busqueda, CondicionesSuministro(QStringLiteral("d"), false));
}

SentenciaLista ConsultaIfvPunto(int idIfv, const std::optional<BusquedaReporte>& busqueda)
{
    ConstructorLista lista(CamposIfv(QStringLiteral("a"), QStringLiteral("b")).join(QStringLiteral(", ")),
                           QStringLiteral("TblIFV AS a, TblSeleccion AS b"));
    lista.Donde(QStringLiteral("a.SelId = b.SelId")).Donde(QStringLiteral("a.IfvId = ?"), {idIfv});
    if (busqueda) AgregarBusquedaReporte(lista, *busqueda, CondicionesIfv(QStringLiteral("a"), QStringLiteral("b")));
    std::vector<ClaveOrden> orden = OrdenSuministros(QStringLiteral("b"));
    orden.push_back({QStringLiteral("a.LotVto")});
    return lista.Ordenar(std::move(orden)).Sentencia();
}

SentenciaLista ConsultaIfvPuntos(int mes, int gestion, const std::optional<BusquedaReporte>& busqueda)
{
    return ConsultaAgrupadaPuntos(CamposIfv(QStringLiteral("c"), QStringLiteral("d")),
                                  {"TblIFVs", "TblIFV", "IfvId", "IfvNro", "IfvGes", PlanAgrupado::PrimerosSuministros},
                                  mes, gestion, busqueda, CondicionesIfv(QStringLiteral("c"), QStringLiteral("d")));
}
