#pragma once

#include "shared/AyudaColor.h"
#include "shared/BaseDatos.h"

#include <QString>

#include <vector>

// Costos: el referencial del catálogo nacional, el de valoración del suministro
// elegido (SelCos), el de los lotes y el de las prestaciones. Son textos con "." decimal;
// un texto que no empieza con un número vale 0. Corren sobre la conexión que el
// llamador tiene abierta.

// Costo referencial del suministro tal como lo tiene su catálogo (clases 1 a 3); texto
// vacío para las demás clases, un código que falta en el catálogo o un costo vacío.
QString CostoReferencialSuministro(BaseDatos& bd, int selId);

// Promedio de los costos distintos de los lotes que el suministro movió, con los decimales
// de un costo (CostoExacto, hasta cinco); "0" si no movió ningún lote.
QString CostoPromedioLotes(BaseDatos& bd, int selId);

// SelCos del suministro con todos sus decimales (CostoExacto: 0.045 no se vuelve 0.05, que
// otra línea compararía o valoraría); "0" si el suministro no está en la selección.
QString CostoSeleccion(BaseDatos& bd, int selId);

// PreCos de la primera prestación del catálogo con ese código, tal como está; "0" si no hay.
QString CostoPrestacion(BaseDatos& bd, const QString& codigo);

// Color de una caja de costo por cuánto supera al referencial:
// p = costo ÷ referencial × 100 − 100 con dos decimales (mitades lejos del cero); más de 30
// rojo, más de 15 naranja, más de 0 amarillo claro, si no blanco. Tipo "Valorizado",
// "Unitario" o "Promedio" deja p en la ayuda 1, 2 o 3; toda caja coloreada deja el
// referencial en la ayuda 4. Sin referencial, o con costo o referencial no mayores que 0,
// la caja queda como estaba.
ColoreoCaja ColorCosto(BaseDatos& bd, int selId, const QString& tipo, const QString& costo);

// Escribe el costo como SelCos del suministro, cada "," cambiada por ".".
void GuardarCostoSeleccion(BaseDatos& bd, int selId, const QString& costo);

// El costo de un suministro que un documento guarda como su costo de valoración.
struct CostoValoracion {
    int selId = 0;
    QString costo;
};
// Escribe cada costo en orden; un suministro repetido queda con el último.
void GuardarCostosSeleccion(BaseDatos& bd, const std::vector<CostoValoracion>& costos);
