#pragma once

#include "shared/BusquedaReporte.h"
#include "shared/InformesImmRaa.h"
#include "shared/SentenciaLista.h"

#include <QString>

#include <optional>
#include <utility>

// Las consultas del visor de los reportes consolidados guardados: el IMMC y el RAAC de un mes,
// el CPTC de un trimestre y el IFVC de los lotes. Cada consulta queda como sentencia con sus
// valores enlazados: la grilla se llena con ella y la impresión la vuelve a correr tal cual.
// Con búsqueda agregan la condición de la columna elegida en la barra.

// El IMMC tiene las columnas del IMM de un punto hasta SelId (ColImmPunto).
constexpr int kColumnasImmc = ColImmPunto::SelId + 1;

// Columnas del CPTC (31).
namespace ColCptc {
enum : int {
    Codigo,
    Suministro,
    Forma,
    Concentracion,
    SfpS,
    SfpP,
    SfpV,
    SfpT,
    Cs1,
    Cs2,
    Cs3,
    CpmS,
    Cp1,
    Cp2,
    Cp3,
    CpmP,
    Cv1,
    Cv2,
    Cv3,
    CpmV,
    CpmT,
    Med,
    CmS,
    CmP,
    CmV,
    CmT,
    CsS,
    CsP,
    CsV,
    CsT,
    SelId,
    Total
};
}

// Columnas del IFVC (10).
namespace ColIfvc {
enum : int { Codigo, Suministro, Forma, Concentracion, Lote, Generico, Nacional, Vencimiento, Costo, Cantidad, Total };
}

SentenciaLista ConsultaImmc(int idImmc, const std::optional<BusquedaReporte>& busqueda);
// Las prestaciones con atenciones del RAAC, de su fuente y programa en las tres tablas.
SentenciaLista ConsultaRaac(int idRaac, int fuente, int programa, const std::optional<BusquedaReporte>& busqueda);
// La cantidad a solicitar (CS) es la máxima menos el saldo, sin piso: puede ser negativa.
SentenciaLista ConsultaCptc(int idCptc, const std::optional<BusquedaReporte>& busqueda);
// Los lotes del IFVC, dentro de cada suministro el que vence primero.
SentenciaLista ConsultaIfvc(int idIfvc, const std::optional<BusquedaReporte>& busqueda);

// El primer y el último día del trimestre de la gestión ("01/04/2014", "30/06/2014") por su
// texto exacto ("segundo trimestre"); otro texto no tiene periodo.
std::optional<std::pair<QString, QString>> PeriodoCptc(const QString& trimestre, int gestion);

// La ayuda del título de una columna del CPTC con los nombres de las tres fuentes; vacía en
// las columnas sin ayuda.
QString AyudaColumnaCptc(int columna, const QString& fuenteS, const QString& fuenteP, const QString& fuenteV);
