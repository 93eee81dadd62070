#pragma once

#include "shared/BusquedaReporte.h"
#include "shared/InformesPuntosConsolidados.h"
#include "shared/SentenciaLista.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Las consultas de la ventana de reportes de los puntos de información: el IMM y el RAA
// de un punto (individual) o de todos los puntos de un periodo (agrupado). Cada consulta
// queda como sentencia con sus valores enlazados: la grilla se llena con ella y la
// impresión la vuelve a correr tal cual. El agrupado sin búsqueda trae los primeros 50 de
// su orden con sus empates; con búsqueda, aunque sea vacía, todas las filas.

namespace ColImmPuntos {
enum : int { PunCod, Punto, Envio };
constexpr int Desplazamiento = 3;
constexpr int Total = Desplazamiento + int(ColImmPunto::Total);
}  // namespace ColImmPuntos

// Columnas del IMM (ColImmPunto), del RAA (ColRaaPunto), del CPT (ColCptPunto) y del IFV
// (ColIfvPunto) de un punto: shared/InformesPuntosConsolidados.h. El IMM agrupado antepone
// el código, el nombre y el envío del punto (ColImmPuntos::Desplazamiento); los demás
// agrupados, las mismas tres.

// Columnas del RAA agrupado (10).
namespace ColRaaPuntos {
enum : int {
    PunCod,
    Punto,
    Envio,
    Codigo,
    Prestacion,
    Atenciones,
    CostoUnitario,
    CostoTotal,
    CostoSuministros,
    PreId,
    Total
};
}

// Las tres columnas del punto que anteponen los agrupados.
constexpr int kDesplazamientoAgrupado = 3;

// Las filas que trae el primer agrupado (más sus empates).
constexpr int kPrimerosAgrupado = 50;

// El IMM guardado idImm, sin mirar la gestión.
SentenciaLista ConsultaImmPunto(int idImm, const std::optional<BusquedaReporte>& busqueda);
// Los IMM de todos los puntos (el 0 del almacén incluido) del mes en la gestión.
SentenciaLista ConsultaImmPuntos(int mes, int gestion, const std::optional<BusquedaReporte>& busqueda);
// Las prestaciones con atenciones del RAA guardado idRaa.
SentenciaLista ConsultaRaaPunto(int idRaa, int fuente, int programa, const std::optional<BusquedaReporte>& busqueda);
// Todas las líneas (también las de cero atenciones) de los RAA del mes, fuente y programa.
SentenciaLista ConsultaRaaPuntos(int mes, int gestion, int fuente, int programa,
                                 const std::optional<BusquedaReporte>& busqueda);

// El CPT guardado idCpt: los totales y las cantidades a solicitar (máximo menos saldo, aun
// negativas) se calculan en la consulta.
SentenciaLista ConsultaCptPunto(int idCpt, const std::optional<BusquedaReporte>& busqueda);
// Los CPT de los puntos (el 0 incluido) del trimestre en la gestión, sean cuales sean sus niveles.
SentenciaLista ConsultaCptPuntos(int trimestre, int gestion, const std::optional<BusquedaReporte>& busqueda);
// Los lotes del IFV guardado idIfv, los de un suministro por vencimiento.
SentenciaLista ConsultaIfvPunto(int idIfv, const std::optional<BusquedaReporte>& busqueda);
// Los lotes de los IFV de todos los puntos (el 0 incluido) del mes en la gestión.
SentenciaLista ConsultaIfvPuntos(int mes, int gestion, const std::optional<BusquedaReporte>& busqueda);
