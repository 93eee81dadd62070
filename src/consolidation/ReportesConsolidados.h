#pragma once

#include "shared/BusquedaReporte.h"
#include "shared/InformesFuente.h"
#include "shared/InformesPuntosConsolidados.h"
#include "shared/SentenciaLista.h"

#include <optional>

// Las consultas del visor de los reportes consolidados guardados: el IMMC y el RAAC de un mes,
// el CPTC de un trimestre y el IFVC de los lotes. Cada consulta queda como sentencia con sus
// valores enlazados: la grilla se llena con ella y la impresión la vuelve a correr tal cual.
// Con búsqueda agregan la condición de la columna elegida en la barra.

// El IMMC tiene las columnas del IMM de un punto hasta SelId (ColImmPunto).
constexpr int kColumnasImmc = ColImmPunto::SelId + 1;

// El CPTC y el IFVC tienen las columnas del CPT y del IFV de un punto (ColCptPunto, ColIfvPunto).

SentenciaLista ConsultaImmc(int idImmc, const std::optional<BusquedaReporte>& busqueda);
// Las prestaciones con atenciones del RAAC, de su fuente y programa en las tres tablas.
SentenciaLista ConsultaRaac(int idRaac, int fuente, int programa, const std::optional<BusquedaReporte>& busqueda);
// La cantidad a solicitar (CS) es la máxima menos el saldo, sin piso: puede ser negativa.
SentenciaLista ConsultaCptc(int idCptc, const std::optional<BusquedaReporte>& busqueda);
// Los lotes del IFVC, dentro de cada suministro el que vence primero.
SentenciaLista ConsultaIfvc(int idIfvc, const std::optional<BusquedaReporte>& busqueda);

// Los códigos del IMMC-F ("QumRepImf") y del CPTC-F ("QumRepCpf") angostados por la fuente
// elegida en el menú "Fuentes": s la fuente 1, p un programa de la fuente 2, v la fuente 3 y
// o todas ("QumRepIms" ... "QumRepImo", "QumRepCps" ... "QumRepCpo").
struct CodigoFuenteConsolidado {
    const char* codigo;
    const char* familia;
    bool cptc;  // CPTC-F; si no, IMMC-F
    FuenteInforme fuente;
};
// nullptr si no es uno de los ocho.
const CodigoFuenteConsolidado* CodigoFuenteConsolidadoDe(const QString& codigo);
// El código de la opción 1 a 4 del menú de las fuentes en esa familia; vacío fuera de ellas.
QString CodigoDeFuenteConsolidado(const QString& familia, int opcion);

// El IMMC-F (id: IMMCId, o IMMCPId de un programa) y el CPTC-F (CPTCId o CPTCPId) del código.
SentenciaLista ConsultaFuenteConsolidado(const CodigoFuenteConsolidado& codigo, int id,
                                         const std::optional<BusquedaReporte>& busqueda);
