#include "warehouse/InventarioInicial.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Costos.h"
#include "shared/DatosIngreso.h"
#include "shared/Decimales.h"
#include "shared/Errores.h"
#include "shared/Etapas.h"
#include "shared/Fechas.h"
#include "shared/Guardas.h"
#include "shared/Lotes.h"
#include "shared/Moneda.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "warehouse/DocumentosAlmacen.h"
#include "warehouse/Libro.h"

#include <set>
#include <utility>

namespace {

// El ajuste positivo 1 es el documento de todo el inventario inicial.
constexpr int kDocumentoInventario = 1;

const char* const kExisteCabecera = "SELECT a.PosId AS Id FROM TblPositivos AS a WHERE a.PosId = 1";
const char* const kAgregarCabeceraInventario =
    "INSERT INTO TblPositivos (PosId, ProId, RepId, PosDoc, ObsId) VALUES (1, 0, 0, '1', 0)";
const char* const kConMovimientos = "SELECT a.SelId FROM TblMovimiento AS a WHERE a.SelId = ? LIMIT 1";
const char* const kOtrosMovimientos =
    "SELECT a.MovId FROM TblMovimiento AS a WHERE a.SelId = ? AND a.MvsId <> 20 LIMIT 1";
const char* const kFechasInventario =
    "SELECT DISTINCT a.MovFch AS Fch FROM TblMovimiento AS a WHERE a.SelId = ? AND a.MvsId = 20";
const char* const kQuitarInventario = "DELETE FROM TblMovimiento WHERE SelId = ? AND MvsId = 20";

qint64 Cantidad(const QString& texto) { return RedondearPar(ValorTexto(texto)); }

EntradaBusqueda Suministro(const char* texto)
{
    return {texto, {{{QStringLiteral("b.SelNom")}, {QStringLiteral("b.SelFof")}, {QStringLiteral("b.SelCon")}}}};
}

const std::vector<EntradaBusqueda>& BusquedaInventario()
{
    static const std::vector<EntradaBusqueda> entradas{
        BusquedaUna("Código", QStringLiteral("b.SelCod")),
        Suministro("Suministro"),
        Suministro("Suministro Esencial"),
        Suministro("Suministro NO Esencial"),
        BusquedaUna("F. / Reposición", QStringLiteral("c.FinNom")),
        BusquedaUna("Programa", QStringLiteral("d.PrgSgs")),
        BusquedaUna("Nº de Lote", QStringLiteral("e.LotNro")),
        BusquedaFecha("Fecha de Vencimiento", "e.LotVto"),
        BusquedaUna("Cantidad", QStringLiteral("a.MovPos")),
        // Exacto salvo con la búsqueda automática: "1.5" no encuentra "1.50" al pulsar "?".
        {"Costo Unitario", {{{QStringLiteral("a.MovCos"), Comparacion::Costo}, {}, {}}}},
    };
    return entradas;
}

}  // namespace

// --- Totales ---------------------------------------------------------------------------------

QString TotalFilaInventario(const QString& cantidad, const QString& costo)
{
    return TextoMoneda(ValorTexto(ValorSaldo(Cantidad(cantidad), costo)));
}

SubtotalesInventario SumarFuentesInventario(const FilasTotalInventario& filas)
{
    SubtotalesInventario subtotales;
    for (const FilaTotalInventario& fila : filas) {
        const qint64 cantidad = Cantidad(fila.cantidad);
        subtotales.total += cantidad;
        if (!fila.marcada) continue;
        if (fila.fuente == 0) subtotales.seguro += cantidad;
        else if (fila.fuente == 1) subtotales.programa += cantidad;
        else if (fila.fuente == 2) subtotales.venta += cantidad;
    }
    return subtotales;
}

CostoValorizadoInventario CalcularCostoValorizadoInventario(const FilasTotalInventario& filas)
{
    CostoValorizadoInventario valorizado;
    for (int k = 0; k < kFilasInventario; ++k) {
        // Sólo un costo estrictamente mayor gana: a igual valor queda el texto de la primera fila.
        if (ValorTexto(filas[size_t(k)].costo) > ValorTexto(valorizado.costo))
            valorizado.costo = filas[size_t(k)].costo;
        valorizado.porFila[size_t(k)] = valorizado.costo;
    }
    return valorizado;
}

QString ValorInventario(qint64 total, const QString& costoValorizado)
{
    return TextoMoneda(ValorTexto(ValorSaldo(total, costoValorizado)));
}

// --- Guardado y eliminación ------------------------------------------------------------------

void ExigirSuministroSinMovimientos(int suministro)
{
    if (ConexionActual().Valor(kConMovimientos, {suministro}).isValid())
        Rechazar(IconoMensaje::Exclamacion, QStringLiteral("Este suministro ya tiene movimientos registrados."));
}

bool GuardarInventarioInicial(const DatosInventario& inventario)
{
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    GuardaEtapa etapa;
    // Otra copia del programa pudo mover el suministro o el libro desde que se eligió.
    ExigirFechaDocumento(bd, inventario.fecha);
    ExigirSuministroSinMovimientos(inventario.suministro);

    if (!bd.Valor(kExisteCabecera).isValid()) bd.Ejecutar(kAgregarCabeceraInventario);
    for (const LoteInventario& lote : inventario.lotes) {
        // Cada lote lleva su propia fuente y programa: un escritor por fila, que lee la
        // clave y el saldo ya escritos por la fila anterior.
        EscritorLibro libro(bd, {.clase = DocumentoLibro::Positivo,
                                 .numero = kDocumentoInventario,
                                 .movimiento = kMovimientoInventario,
                                 .fuente = lote.fuente,
                                 .programa = lote.programa,
                                 .fecha = inventario.fecha,
                                 .usuario = UsuarioActual});
        const int lotId = BuscarOAgregarLote(bd, inventario.suministro, lote.lote, lote.generico, lote.nacional,
                                             lote.vencimiento, lote.costo);
        libro.Escribir({inventario.suministro, lotId, lote.cantidad, lote.costo, lote.costoValor});
    }
    GuardarCostoSeleccion(bd, inventario.suministro, inventario.costoValorizado);
    if (EtapaActual == 6) RegistrarEtapa(7);
    GuardarUltimoIngreso();
    transaccion.Confirmar();
    etapa.Confirmar();
    return true;
}

bool EliminarInventarioInicial(int suministro)
{
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    if (bd.Valor(kOtrosMovimientos, {suministro}).isValid())
        Rechazar(IconoMensaje::Exclamacion,
                 QStringLiteral(
                     "No se puede eliminar este suministro por que ya tiene registrados otros movimientos."));
    // El IMMA de un mes ya cerrado suma este saldo inicial: quitarlo lo dejaría desfasado.
    std::set<std::pair<int, int>> meses;
    Consulta fechas(bd, kFechasInventario, {suministro});
    while (fechas.Siguiente()) {
        const QDate fecha = fechas.Fecha("Fch");
        if (fecha.isValid()) meses.insert({fecha.year(), fecha.month()});
    }
    for (const auto& [anio, mes] : meses) ExigirMesSinIMMA(bd, QDate(anio, mes, 1));

    GuardarCostoSeleccion(bd, suministro, QStringLiteral("0"));
    bd.Ejecutar(kQuitarInventario, {suministro});
    transaccion.Confirmar();
    return true;
}

// --- Lista -----------------------------------------------------------------------------------

QStringList TitulosListaInventario()
{
    return {QStringLiteral("MovId"),      QStringLiteral("SelId"),           QStringLiteral("Código"),
            QStringLiteral("Suministro"), QStringLiteral("F. / Reposición"), QStringLiteral("Programa"),
            QStringLiteral("Nº de Lote"), QStringLiteral("Fecha Vto."),      QStringLiteral("Cantidad"),
            QStringLiteral("Saldo"),      QStringLiteral("C./Unitario")};
}

QList<int> AnchosListaInventario() { return {0, 0, 900, 4650, 1500, 1500, 2000, 1000, 1000, 1200, 1000}; }

QStringList ColumnasBusquedaInventario() { return TextosBusqueda(BusquedaInventario()); }

bool TresCajasInventario(const QString& columna) { return TresCajasLineas(columna); }

SentenciaLista SentenciaInventariosIniciales(const BarraBusqueda& barra)
{
    ConstructorLista lista(QStringLiteral("a.MovId, a.SelId, b.SelCod, b.SelNom || ', ' || b.SelFof || ', ' || "
                                          "b.SelCon AS Sel, c.FinNom, d.PrgSgs, e.LotNro, e.LotVto, a.MovPos, "
                                          "a.MovSdo, costounitario(a.MovCos) AS MovCos"),
                           QStringLiteral("TblMovimiento AS a, TblSeleccion AS b, TblFinanciamiento AS c, "
                                          "TblProgramas AS d, TblLotes AS e"));
    // Todo el inventario cuelga del ajuste 1: con su clave la lista recorre sólo esas filas
    // por el índice del documento y no el libro entero.
    lista.Donde(QStringLiteral("a.PosId = ?"), {kDocumentoInventario})
        .Donde(QStringLiteral("a.MvsId = ?"), {kMovimientoInventario})
        .Donde(QStringLiteral("a.SelId = b.SelId"))
        .Donde(QStringLiteral("a.FinId = c.FinId"))
        .Donde(QStringLiteral("a.PrgId = d.PrgId"))
        .Donde(QStringLiteral("a.LotId = e.LotId"));
    if (barra.buscar) {
        AplicarBusqueda(lista, BusquedaInventario(), barra);
        if (barra.columna == QLatin1String("Suministro Esencial")) lista.Donde(QStringLiteral("b.SelTip < 4"));
        if (barra.columna == QLatin1String("Suministro NO Esencial")) lista.Donde(QStringLiteral("b.SelTip > 3"));
    }
    // Las 50 primeras se leen por el índice de MovId, que se corta en cuanto las tiene. Una
    // búsqueda las quiere todas: "+" le quita al orden ese índice, así el motor recorre sólo
    // las filas del inventario por el índice del documento y ordena ésas, en lugar de leer el
    // libro entero en orden buscando las que lo son.
    lista.Ordenar({{barra.buscar ? QStringLiteral("+a.MovId") : QStringLiteral("a.MovId")}});
    SentenciaLista sentencia = lista.Sentencia();
    // MovId no se repite: las 50 primeras no tienen empates que agregar.
    if (!barra.buscar) sentencia.sql += QStringLiteral(" LIMIT %1").arg(kPrimeros);
    return sentencia;
}
