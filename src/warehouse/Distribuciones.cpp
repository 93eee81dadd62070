#include "warehouse/Distribuciones.h"

#include "warehouse/DocumentosAlmacen.h"

#include <vector>

namespace {

const std::vector<EntradaBusqueda>& BusquedaLista()
{
    static const std::vector<EntradaBusqueda> entradas{
        BusquedaUna("Nº", QStringLiteral("a.SalId")),
        BusquedaUna("Nº Documento", QStringLiteral("a.SalId")),
        BusquedaUna("F. / Reposición", QStringLiteral("c.FinNom")),
        BusquedaUna("Programa", QStringLiteral("d.PrgSgs")),
        // Sólo el nombre del punto, no su clase.
        BusquedaUna("Punto de Información", QStringLiteral("e.PunNom")),
        BusquedaRepresentante("f"),
        BusquedaFecha("Fecha", "b.MovFch"),
    };
    return entradas;
}

}  // namespace

// --- Líneas -------------------------------------------------------------------------------

// Las de los documentos del almacén y, ocultas, las tres marcas del lote y del suministro.
QStringList TitulosLineasDistribucion()
{
    return TitulosLineas() + QStringList{QStringLiteral("Gen"), QStringLiteral("Nac"), QStringLiteral("SelTip")};
}

QList<int> AnchosLineasDistribucion() { return AnchosLineas() + QList<int>{0, 0, 0}; }

SentenciaLista SentenciaLineasDistribucion(int salida, const BarraBusqueda& barra)
{
    // El costo de la línea es el del libro (texto con "."), no el del lote.
    return SentenciaLineasAlmacen(
        QStringLiteral("b.SelCod, b.SelNom, b.SelFof, b.SelCon, c.LotNro, c.LotVto, a.MovSal, a.MovCos, "
                       "printf('%.2f', a.MovSal * CAST(a.MovCos AS REAL)) AS Tot, c.LotGen, c.LotNac, b.SelTip"),
        "SalId", salida, barra);
}

// --- Lista de distribuciones guardadas ------------------------------------------------------

QStringList TitulosListaDistribuciones()
{
    return {QStringLiteral("Nº"),
            QStringLiteral("Nº Doc."),
            QStringLiteral("F. / Reposición"),
            QStringLiteral("Programa"),
            QStringLiteral("Punto de Información"),
            QStringLiteral("Representante"),
            QStringLiteral("Fecha"),
            QStringLiteral("ObsId")};
}

QList<int> AnchosListaDistribuciones() { return {700, 1000, 1970, 2000, 3100, 4000, 1000, 0}; }

QStringList ColumnasBusquedaListaDistribuciones() { return TextosBusqueda(BusquedaLista()); }

SentenciaLista SentenciaListaDistribuciones(const BarraBusqueda& barra)
{
    // Las cabeceras y sus personas primero (CROSS JOIN fija el orden): una búsqueda por
    // punto, representante o fecha descarta la distribución antes de leer sus filas del libro.
    ConstructorLista lista(
        QStringLiteral(
            "a.SalId, a.SalId AS Doc, c.FinNom, d.PrgSgs, ifnull(e.PunCla, '') || ' ' || ifnull(e.PunNom, '') "
            "AS Pun, ") +
            NombreRepresentante("f") + QStringLiteral(" AS Rep, b.MovFch, a.ObsId"),
        QStringLiteral("TblSalidas AS a CROSS JOIN TblPuntos AS e CROSS JOIN TblRepresentantes AS f "
                       "CROSS JOIN TblMovimiento AS b CROSS JOIN TblFinanciamiento AS c CROSS JOIN TblProgramas AS d"));
    lista.Distinta();
    lista.Donde(QStringLiteral("a.SalId = b.SalId"))
        .Donde(QStringLiteral("a.SalId > 0"))
        .Donde(QStringLiteral("b.FinId = c.FinId"))
        .Donde(QStringLiteral("b.PrgId = d.PrgId"))
        .Donde(QStringLiteral("a.PunId = e.PunId"))
        .Donde(QStringLiteral("a.RepId = f.RepId"));
    if (barra.buscar) AplicarBusqueda(lista, BusquedaLista(), barra);
    FiltrarFechaDocumento(lista, "SalId", "FinId, PrgId, MovFch", barra);
    lista.Ordenar({{QStringLiteral("a.SalId"), true}}).Primeros(50);
    return lista.Sentencia();
}
