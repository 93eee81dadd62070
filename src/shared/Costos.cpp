/*
 * Reads, compares and stores supply costs, which travel as text and become numbers only for
 * calculation. The reference cost is found in two steps, first the code and type of the supply and
 * then the catalogue of that type, and the box colour is measured against it. A missing reference
 * is an empty text, while the other readers give "0" when there is nothing. Both writers use the
 * same UPDATE on SelCos.
 */
#include "shared/Costos.h"

#include "shared/Colores.h"
#include "shared/Decimales.h"
#include "shared/Moneda.h"

namespace {

const char* const kClaseSuministro = "SELECT a.SelCod AS Cod, a.SelTip AS Tip FROM TblSeleccion AS a WHERE a.SelId = ?";
const char* const kCostoMedicamento = "SELECT a.MedCos AS Cos FROM TblMedicamentos AS a WHERE a.MedCod = ? LIMIT 1";
const char* const kCostoInsumo = "SELECT a.InsCos AS Cos FROM TblInsumos AS a WHERE a.InsCod = ? LIMIT 1";
const char* const kCostoReactivo = "SELECT a.ReaCos AS Cos FROM TblReactivos AS a WHERE a.ReaCod = ? LIMIT 1";
// Dos lotes con el mismo costo cuentan una vez, y un lote con muchas filas también.
const char* const kCostosLotes =
    "SELECT DISTINCT b.LotCos AS Cos FROM TblMovimiento AS a JOIN TblLotes AS b ON b.LotId = a.LotId "
    "WHERE a.SelId = ? AND b.LotCos IS NOT NULL";
const char* const kCostoSeleccion = "SELECT a.SelCos AS Cos FROM TblSeleccion AS a WHERE a.SelId = ? LIMIT 1";
const char* const kCostoPrestacion = "SELECT a.PreCos AS Cos FROM TblPrestaciones AS a WHERE a.PreCod = ? LIMIT 1";
const char* const kGuardarCosto = "UPDATE TblSeleccion SET SelCos = ? WHERE SelId = ?";

}  // namespace

QString CostoReferencialSuministro(BaseDatos& bd, int selId)
{
    Consulta suministro(bd, kClaseSuministro, {selId});
    if (!suministro.Siguiente()) return QString();
    const char* sql = nullptr;
    // Only types 1 to 3 have a catalogue to look in; the rest leave before sql is used, so it is
    // never null at the query.
    switch (suministro.Entero("Tip")) {
    case 1: sql = kCostoMedicamento; break;
    case 2: sql = kCostoInsumo; break;
    case 3: sql = kCostoReactivo; break;
    default: return QString();
    }
    return bd.Valor(sql, {suministro.Texto("Cod")}).toString();
}

QString CostoPromedioLotes(BaseDatos& bd, int selId)
{
    Consulta costos(bd, kCostosLotes, {selId});
    double suma = 0;
    int cuantos = 0;
    while (costos.Siguiente()) {
        // A plain average, not weighted by quantity: lots at 2.00, 2.00 and 3.50 give (2 + 3.5) /
        // 2 = 2.75.
        suma += ValorTexto(costos.Texto("Cos"));
        ++cuantos;
    }
    return cuantos == 0 ? QStringLiteral("0") : CostoExacto(suma / cuantos);
}

QString CostoSeleccion(BaseDatos& bd, int selId)
{
    const QVariant costo = bd.Valor(kCostoSeleccion, {selId});
    return costo.isValid() ? CostoExacto(ValorTexto(costo.toString())) : QStringLiteral("0");
}

QString CostoPrestacion(BaseDatos& bd, const QString& codigo)
{
    // Checking for the row itself separates a code that is missing, which gives "0", from one that
    // is found, whose cost is returned as its text.
    Consulta consulta(bd, kCostoPrestacion, {codigo});
    return consulta.Siguiente() ? consulta.Texto("Cos") : QStringLiteral("0");
}

ColoreoCaja ColorCosto(BaseDatos& bd, int selId, const QString& tipo, const QString& costo)
{
    ColoreoCaja coloreo;
    const QString referencial = CostoReferencialSuministro(bd, selId);
    const double r = ValorTexto(referencial);
    // La caja muestra el costo como dinero ("1,234.50").
    const double c = ValorMostrado(costo);
    // Also keeps a zero reference out of the division below.
    if (referencial.isEmpty() || c <= 0 || r <= 0) return coloreo;
    // El color sale del porcentaje ya redondeado: 30.00 exacto es naranja.
    const double p = RedondearDecimales(c / r * 100 - 100, 2);
    // Against a reference of 2.00, a cost of 2.30 gives 15 and is light yellow, 2.32 gives 16 and
    // is orange, and 1.80 gives -10 and is white.
    coloreo.color = p > 30 ? kColorRojo : p > 15 ? kColorNaranja : p > 0 ? kColorAmarilloClaro : kColorBlanco;
    int ayuda = 0;
    if (tipo == "Valorizado") ayuda = 1;
    else if (tipo == "Unitario") ayuda = 2;
    else if (tipo == "Promedio") ayuda = 3;
    // Zero means an unknown tipo: the box still gets its colour, but no percentage is left. Place
    // 0 belongs to the balance that ColorSaldoFuente leaves.
    if (ayuda) coloreo.ayudas[size_t(ayuda)] = FormatoDecimal(p);
    coloreo.ayudas[4] = referencial;
    return coloreo;
}

void GuardarCostoSeleccion(BaseDatos& bd, int selId, const QString& costo)
{
    // Works on a copy, since replace changes the string in place. The cost must come without
    // thousands separators: "1,5" becomes "1.5", but "1,234.50" would become "1.234.50".
    bd.Ejecutar(kGuardarCosto, {QString(costo).replace(',', '.'), selId});
}

void GuardarCostosSeleccion(BaseDatos& bd, const std::vector<CostoValoracion>& costos)
{
    // The updates form one unit: Confirmar is reached only after all of them have run, so an
    // exception halfway skips it.
    Transaccion transaccion(bd);
    Consulta guardar(bd, kGuardarCosto);
    for (const CostoValoracion& costo : costos) {
        // Values follow the order of the "?" marks, cost first and then SelId. The statement is
        // prepared once and bound again for each cost.
        guardar.Enlazar({QString(costo.costo).replace(',', '.'), costo.selId});
        guardar.Ejecutar();
    }
    transaccion.Confirmar();
}
