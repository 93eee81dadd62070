#include "points/ReportesPuntos.h"

#include "shared/Decimales.h"

namespace {

// Las cantidades del IMM de la línea (alias de TblIMM) y del suministro (alias de
// TblSeleccion), con los totales y los saldos finales escritos enteros: el motor no deja
// usar un alias de la misma lista.
QStringList CamposImmPuntos(const QString& linea, const QString& sel)
{
    const auto campo = [&linea](const char* cantidad, const char* fuente) {
        return QStringLiteral("%1.IMM%2%3").arg(linea, QLatin1String(cantidad), QLatin1String(fuente));
    };
    const auto suma = [&campo](const char* cantidad) {
        return QStringLiteral("(%1 + %2 + %3)").arg(campo(cantidad, "S"), campo(cantidad, "P"), campo(cantidad, "V"));
    };
    const auto saldoFinal = [&campo](const char* fuente) {
        return QStringLiteral("(%1 + %2 + %3 - %4 - %5)")
            .arg(campo("SM", fuente), campo("RM", fuente), campo("AP", fuente), campo("CM", fuente),
                 campo("AN", fuente));
    };
    QStringList campos;
    for (const char* nombre : {"SelCod", "SelNom", "SelFof", "SelCon"})
        campos << sel + QLatin1Char('.') + QLatin1String(nombre);
    for (const char* cantidad : {"SM", "RM", "CM"}) {
        for (const char* fuente : {"S", "P", "V"}) campos << campo(cantidad, fuente);
        campos << suma(cantidad);
    }
    for (const char* fuente : {"S", "P", "V"}) campos << campo("AP", fuente) << campo("AN", fuente);
    QStringList finales;
    for (const char* fuente : {"S", "P", "V"}) finales << saldoFinal(fuente);
    campos << finales << QStringLiteral("(%1 + %2 + %3)").arg(finales[0], finales[1], finales[2]);
    campos << sel + QStringLiteral(".SelId") << sel + QStringLiteral(".SelSal");
    return campos;
}

std::vector<ClaveOrden> OrdenSuministros(const QString& sel)
{
    std::vector<ClaveOrden> orden;
    for (const char* nombre : {"SelTip", "SelNom", "SelFof", "SelCon"})
        orden.push_back({sel + QLatin1Char('.') + QLatin1String(nombre)});
    return orden;
}

// El punto como se muestra: clase y nombre; un dato Null queda vacío.
const QString kPuntoReportesPuntos = QStringLiteral("ifnull(a.PunCla, '') || ' ' || ifnull(a.PunNom, '')");

// El costo es texto con "." y se multiplica como número.
QString CostoTotalRaa(const QString& linea) { return QStringLiteral("%1.RAANro * CAST(%1.RAACos AS REAL)").arg(linea); }

// La barra del RAA: la prestación (su código y su marca) y su nombre en el catálogo.
std::vector<CondicionBusqueda> CondicionesPrestacion(const QString& linea, const QString& prestacion,
                                                     const QString& catalogo)
{
    return {
        {.columna = QStringLiteral("Código"), .campos = {prestacion + QStringLiteral(".PreCod")}},
        {.columna = QStringLiteral("Prestación"), .campos = {catalogo + QStringLiteral(".PreNom")}},
        {.columna = QStringLiteral("Nº de Prestaciones"), .campos = {linea + QStringLiteral(".RAANro")}},
        {.columna = QStringLiteral("Costo Unitario"), .campos = {linea + QStringLiteral(".RAACos")}, .costo = true},
        {.columna = QStringLiteral("Clasificaciones (Pre)"), .fija = prestacion + QStringLiteral(".PreCla = 1")},
    };
}

// Las cantidades del CPT: los totales y lo que se pide (máximo menos saldo, sin tope en
// cero) escritos enteros, como en el IMM.
QStringList CamposCptPuntos(const QString& linea, const QString& sel)
{
    const auto campo = [&linea](const QString& nombre) { return linea + QStringLiteral(".CPT") + nombre; };
    // Las tres fuentes de una cantidad y su suma.
    const auto porFuente = [&campo](const char* cantidad) {
        QStringList tres;
        for (const char* fuente : {"S", "P", "V"}) tres << campo(QLatin1String(cantidad) + QLatin1String(fuente));
        return tres << QStringLiteral("(%1 + %2 + %3)").arg(tres[0], tres[1], tres[2]);
    };
    QStringList campos;
    for (const char* nombre : {"SelCod", "SelNom", "SelFof", "SelCon"})
        campos << sel + QLatin1Char('.') + QLatin1String(nombre);
    const QStringList saldos = porFuente("SFP");
    campos << saldos;
    // Los tres meses de cada fuente seguidos de su promedio, y el promedio total.
    const QStringList promedios = porFuente("CPM");
    for (int f = 0; f < 3; ++f) {
        for (const char* mes : {"1", "2", "3"})
            campos << campo(QStringLiteral("C") + QLatin1Char("SPV"[f]) + QLatin1String(mes));
        campos << promedios[f];
    }
    campos << promedios[3] << campo(QStringLiteral("MED"));
    const QStringList maximos = porFuente("CM");
    campos << maximos;
    QStringList pedidos;
    for (int f = 0; f < 3; ++f) pedidos << QStringLiteral("(%1 - %2)").arg(maximos[f], saldos[f]);
    campos << pedidos << QStringLiteral("(%1 + %2 + %3)").arg(pedidos[0], pedidos[1], pedidos[2]);
    return campos << sel + QStringLiteral(".SelId");
}

// Un número de fecha (día, mes o año) como se escribe, sin ceros a la izquierda.
QString ParteFechaSql(const QString& fecha, const char* parte)
{
    return QStringLiteral("CAST(CAST(strftime('%%1', %2) AS INTEGER) AS TEXT)").arg(QLatin1String(parte), fecha);
}

// La barra del IFV: la de los suministros y la de los lotes de la línea.
std::vector<CondicionBusqueda> CondicionesIfv(const QString& linea, const QString& sel)
{
    std::vector<CondicionBusqueda> condiciones = CondicionesSuministro(sel, false);
    const QString vence = linea + QStringLiteral(".LotVto");
    condiciones.push_back({.columna = QStringLiteral("Nº de Lote"), .campos = {linea + QStringLiteral(".LotNro")}});
    condiciones.push_back(
        {.columna = QStringLiteral("Fecha de Vencimiento"),
         .campos = {ParteFechaSql(vence, "d"), ParteFechaSql(vence, "m"), ParteFechaSql(vence, "Y")}});
    condiciones.push_back(
        {.columna = QStringLiteral("Costo"), .campos = {linea + QStringLiteral(".LotCos")}, .costo = true});
    condiciones.push_back({.columna = QStringLiteral("Cantidad"), .campos = {linea + QStringLiteral(".LotSdo")}});
    return condiciones;
}

QStringList CamposIfvPuntos(const QString& linea, const QString& sel)
{
    QStringList campos;
    for (const char* nombre : {"SelCod", "SelNom", "SelFof", "SelCon"})
        campos << sel + QLatin1Char('.') + QLatin1String(nombre);
    for (const char* nombre : {"LotNro", "LotGen", "LotNac", "LotVto", "LotCos", "LotSdo"})
        campos << linea + QLatin1Char('.') + QLatin1String(nombre);
    return campos;
}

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

QString TextoCosto(double valor) { return valor > 999 ? FormatoMiles(valor) : FormatoDecimal(valor, 2); }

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
                               .arg(CostoTotalRaa(QStringLiteral("a"))),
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
                               CondicionesPrestacion(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")));
    return lista.Ordenar({{QStringLiteral("c.PreNom")}}).Sentencia();
}

SentenciaLista ConsultaRaaPuntos(int mes, int gestion, int fuente, int programa,
                                 const std::optional<BusquedaReporte>& busqueda)
{
    ConstructorLista lista(QStringLiteral(
                               "a.PunCod, %1, a.PunEnv, d.PreCod, e.PreNom, c.RAANro, c.RAACos, %2, c.RAASum, c.PreId")
                               .arg(kPuntoReportesPuntos, CostoTotalRaa(QStringLiteral("c"))),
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
                               CondicionesPrestacion(QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e")));
    lista.Ordenar({{QStringLiteral("e.PreNom")}});
    if (!busqueda) lista.Primeros(kPrimerosAgrupado);
    return lista.Sentencia();
}

void AjustarCostosRaa(std::vector<QStringList>& filas)
{
    for (size_t i = 0; i < filas.size(); ++i) {
        QStringList& fila = filas[i];
        while (fila.size() < ColRaaPunto::Total) fila << QString();
        fila[ColRaaPunto::Numero] = QString::number(i + 1);
        // Una prestación sin costo unitario se costea por los suministros que usó.
        if (ValorTexto(fila[ColRaaPunto::CostoUnitario]) == 0) {
            fila[ColRaaPunto::CostoUnitario] = QStringLiteral("0");
            fila[ColRaaPunto::CostoTotal] = fila[ColRaaPunto::CostoSuministros];
        }
    }
}

TotalesRaa SumarRaa(const std::vector<QStringList>& filas)
{
    double atenciones = 0;
    double total = 0;
    double suministros = 0;
    for (const QStringList& fila : filas) {
        atenciones += ValorTexto(fila.value(ColRaaPunto::Atenciones));
        total += ValorTexto(fila.value(ColRaaPunto::CostoTotal));
        suministros += ValorTexto(fila.value(ColRaaPunto::CostoSuministros));
    }
    return {QString::number(filas.size()), TextoNumero(atenciones), TextoCosto(total), TextoCosto(suministros)};
}

QStringList FilaTotalesRaa(const TotalesRaa& totales)
{
    QStringList fila;
    for (int i = 0; i < ColRaaPunto::Total; ++i) fila << QString();
    fila[ColRaaPunto::Atenciones] = totales.atenciones;
    fila[ColRaaPunto::CostoTotal] = totales.costoTotal;
    fila[ColRaaPunto::CostoSuministros] = totales.costoSuministros;
    return fila;
}

QString AyudaColumnaImmPunto(int columna, const QString& fuenteS, const QString& fuenteP, const QString& fuenteV)
{
    const QString nombres[] = {fuenteS, fuenteP, fuenteV, QStringLiteral("TOTAL")};
    // Cada familia de columnas: la primera, cuántas, su texto y el paso entre ellas.
    struct FamiliaAyuda {
        int primera;
        int cantidad;
        const char* texto;
        int paso;
    };
    static const FamiliaAyuda kFamiliasAyudaImmPunto[] = {
        {ColImmPunto::SmS, 4, "Saldo Inicio del Mes ", 1}, {ColImmPunto::RmS, 4, "Recibido en el Mes ", 1},
        {ColImmPunto::CmS, 4, "Consumo del Mes ", 1},      {ColImmPunto::ApS, 3, "Ajuste Positivo (+) ", 2},
        {ColImmPunto::AnS, 3, "Ajuste Negativo (-) ", 2},  {ColImmPunto::SfS, 4, "Saldo Final del Mes ", 1},
    };
    for (const FamiliaAyuda& familia : kFamiliasAyudaImmPunto)
        for (int i = 0; i < familia.cantidad; ++i)
            if (columna == familia.primera + i * familia.paso)
                return QString::fromUtf8(familia.texto) + nombres[i] + QStringLiteral(".");
    return QString();
}

SentenciaLista ConsultaCptPunto(int idCpt, const std::optional<BusquedaReporte>& busqueda)
{
    ConstructorLista lista(CamposCptPuntos(QStringLiteral("a"), QStringLiteral("b")).join(QStringLiteral(", ")),
                           QStringLiteral("TblCPT AS a, TblSeleccion AS b"));
    lista.Donde(QStringLiteral("a.SelId = b.SelId")).Donde(QStringLiteral("a.CPTId = ?"), {idCpt});
    if (busqueda) AgregarBusquedaReporte(lista, *busqueda, CondicionesSuministro(QStringLiteral("b"), false));
    return lista.Ordenar(OrdenSuministros(QStringLiteral("b"))).Sentencia();
}

SentenciaLista ConsultaCptPuntos(int trimestre, int gestion, const std::optional<BusquedaReporte>& busqueda)
{
    return ConsultaAgrupadaPuntos(CamposCptPuntos(QStringLiteral("c"), QStringLiteral("d")),
                                  {"TblCPTs", "TblCPT", "CPTId", "CPTNro", "CPTGes", PlanAgrupado::PrimerosSuministros},
                                  trimestre, gestion, busqueda, CondicionesSuministro(QStringLiteral("d"), false));
}

SentenciaLista ConsultaIfvPunto(int idIfv, const std::optional<BusquedaReporte>& busqueda)
{
    ConstructorLista lista(CamposIfvPuntos(QStringLiteral("a"), QStringLiteral("b")).join(QStringLiteral(", ")),
                           QStringLiteral("TblIFV AS a, TblSeleccion AS b"));
    lista.Donde(QStringLiteral("a.SelId = b.SelId")).Donde(QStringLiteral("a.IfvId = ?"), {idIfv});
    if (busqueda) AgregarBusquedaReporte(lista, *busqueda, CondicionesIfv(QStringLiteral("a"), QStringLiteral("b")));
    std::vector<ClaveOrden> orden = OrdenSuministros(QStringLiteral("b"));
    orden.push_back({QStringLiteral("a.LotVto")});
    return lista.Ordenar(std::move(orden)).Sentencia();
}

SentenciaLista ConsultaIfvPuntos(int mes, int gestion, const std::optional<BusquedaReporte>& busqueda)
{
    return ConsultaAgrupadaPuntos(CamposIfvPuntos(QStringLiteral("c"), QStringLiteral("d")),
                                  {"TblIFVs", "TblIFV", "IfvId", "IfvNro", "IfvGes", PlanAgrupado::PrimerosSuministros},
                                  mes, gestion, busqueda, CondicionesIfv(QStringLiteral("c"), QStringLiteral("d")));
}

std::optional<PeriodoTrimestre> PeriodoDeTrimestre(int trimestre, int gestion)
{
    static const char* const kLimitesTrimestre[4][2] = {{"01/01/", "31/03/"},
                                                        {"01/04/", "30/06/"},
                                                        {"01/07/", "30/09/"},
                                                        {"01/10/", "31/12/"}};
    if (trimestre < 1 || trimestre > 4) return std::nullopt;
    const QString anio = QString::number(gestion);
    return PeriodoTrimestre{QLatin1String(kLimitesTrimestre[trimestre - 1][0]) + anio,
                            QLatin1String(kLimitesTrimestre[trimestre - 1][1]) + anio};
}

std::optional<PeriodoTrimestre> PeriodoDeTrimestre(const QString& trimestre, int gestion)
{
    static const char* const kTextosTrimestre[] = {"primer trimestre", "segundo trimestre", "tercer trimestre",
                                                   "cuarto trimestre"};
    for (int i = 0; i < 4; ++i)
        if (trimestre == QLatin1String(kTextosTrimestre[i])) return PeriodoDeTrimestre(i + 1, gestion);
    return std::nullopt;
}

QString AyudaColumnaCptPunto(int columna, const QString& fuenteS, const QString& fuenteP, const QString& fuenteV)
{
    const QString nombres[] = {fuenteS, fuenteP, fuenteV};
    const auto conFuente = [&nombres](const char* texto, int fuente, const QString& fin) {
        return QString::fromUtf8(texto) + (fuente < 3 ? nombres[fuente] : QStringLiteral("TOTAL")) + fin;
    };
    if (columna >= ColCptPunto::SpS && columna <= ColCptPunto::SpT)
        return conFuente("Saldo Final del Periodo ", columna - ColCptPunto::SpS, QStringLiteral("."));
    // Los consumos de cada fuente: tres meses y su promedio.
    if (columna >= ColCptPunto::Cs1 && columna <= ColCptPunto::CpmV) {
        const int fuente = (columna - ColCptPunto::Cs1) / 4;
        const int mes = (columna - ColCptPunto::Cs1) % 4;
        if (mes == 3) return conFuente("Consumo Promedio Mensual ", fuente, QStringLiteral("."));
        return conFuente("Consumo ", fuente, QStringLiteral(" (IMM-%1).").arg(mes + 1));
    }
    if (columna == ColCptPunto::CpmT) return QStringLiteral("Consumo Promedio Mensual TOTAL.");
    if (columna == ColCptPunto::Med) return QStringLiteral("Meses de Existencia Disponble.");
    if (columna >= ColCptPunto::CmS && columna <= ColCptPunto::CmT)
        return conFuente("Cantidad Máxima ", columna - ColCptPunto::CmS, QStringLiteral("."));
    if (columna >= ColCptPunto::CsS && columna <= ColCptPunto::CsT)
        return conFuente("Cantidad a Solicitar ", columna - ColCptPunto::CsS, QStringLiteral("."));
    return QString();
}
