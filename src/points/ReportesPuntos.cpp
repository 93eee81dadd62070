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
