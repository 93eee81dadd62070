#pragma once

#include "shared/BusquedaReporte.h"
#include "shared/SentenciaLista.h"

#include <QString>

#include <array>
#include <optional>

// Las consultas del visor de informes guardados del almacén: el IMMA con las tres fuentes
// lado a lado y el IMMA-F de una fuente (o de un programa de la fuente 2, o de todas
// sumadas) con sus valores al costo unitario de hoy. Cada consulta queda como sentencia con
// sus valores enlazados: la grilla se llena con ella y la impresión la vuelve a correr tal
// cual, con la búsqueda incluida.

// Columnas de la grilla del IMMA (28).
namespace ColRepImm {
enum : int {
    Codigo,
    Suministro,
    Forma,
    Concentracion,
    SimS,
    SimP,
    SimV,
    SimT,
    RmS,
    RmP,
    RmV,
    RmT,
    DmS,
    DmP,
    DmV,
    DmT,
    ApS,
    AnS,
    ApP,
    AnP,
    ApV,
    AnV,
    SfmS,
    SfmP,
    SfmV,
    SfmT,
    SelId,
    SaldoMinimo,
    Total
};
}

// Columnas de la grilla del IMMA-F (18): cada cantidad seguida de su valor.
namespace ColRepImf {
enum : int {
    Codigo,
    Suministro,
    Forma,
    Concentracion,
    CostoUnitario,
    Sim,
    CostoSim,
    Rm,
    CostoRm,
    Dm,
    CostoDm,
    Ap,
    CostoAp,
    An,
    CostoAn,
    Sfm,
    CostoSfm,
    SelId,
    Total
};
}

// Las columnas de valores del IMMA-F, en el orden en que la impresión las lleva a la cabecera.
constexpr std::array<int, 6> kColumnasCostoImf = {ColRepImf::CostoSim, ColRepImf::CostoRm, ColRepImf::CostoDm,
                                                  ColRepImf::CostoAp,  ColRepImf::CostoAn, ColRepImf::CostoSfm};

// El IMMA guardado idImma; sin búsqueda, todas sus líneas.
SentenciaLista ConsultaIMMA(int idImma, const std::optional<BusquedaReporte>& busqueda);

// El IMMA-F del código de la fuente: "QumAlmRepIms", "QumAlmRepImv" y "QumAlmRepImo" leen
// las líneas del IMMA idReporte (fuente S, V o la suma de las tres), "QumAlmRepImp" las del
// informe del programa idReporte (IMMAPId). Otro código no tiene consulta.
std::optional<SentenciaLista> ConsultaIMMAF(const QString& codigo, int idReporte,
                                            const std::optional<BusquedaReporte>& busqueda);

// Los códigos del IMMA-F por fuente.
bool EsCodigoFuenteImf(const QString& codigo);
