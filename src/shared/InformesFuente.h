#pragma once

#include "shared/BusquedaReporte.h"
#include "shared/SentenciaLista.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// Los informes por fuente de reposición (IMM-F y CPT-F): una fuente, un programa de la fuente
// 2 o las tres sumadas, con el valor de cada cantidad al costo unitario de hoy. Las mismas
// columnas, consultas y ayudas sirven al consolidado (prefijos "IMMC", "CPTC") y a los
// puntos (prefijos "IMM", "CPT"): el programa lee la tabla del prefijo con una P al final.

enum class FuenteInforme { S, P, V, Todas };

// Columnas del IMM-F (18): cada cantidad seguida de su valor.
namespace ColImfFuente {
enum : int {
    Codigo,
    Suministro,
    Forma,
    Concentracion,
    CostoUnitario,
    Sim,
    ValorSim,
    Rm,
    ValorRm,
    Cm,
    ValorCm,
    Ap,
    ValorAp,
    An,
    ValorAn,
    Sfm,
    ValorSfm,
    SelId,
    Total
};
}

// Columnas del CPT-F (21): el MED no tiene valor.
namespace ColCpfFuente {
enum : int {
    Codigo,
    Suministro,
    Forma,
    Concentracion,
    CostoUnitario,
    Sfp,
    ValorSfp,
    Cm1,
    ValorCm1,
    Cm2,
    ValorCm2,
    Cm3,
    ValorCm3,
    Cpm,
    ValorCpm,
    Med,
    CantidadMaxima,
    ValorCantidadMaxima,
    Solicitar,
    ValorSolicitar,
    SelId,
    Total
};
}

// Las columnas de valores, en el orden en que la impresión lleva sus totales a la cabecera.
constexpr std::array<int, 6> kValoresImfFuente = {ColImfFuente::ValorSim, ColImfFuente::ValorRm,
                                                  ColImfFuente::ValorCm,  ColImfFuente::ValorAp,
                                                  ColImfFuente::ValorAn,  ColImfFuente::ValorSfm};
constexpr std::array<int, 7> kValoresCpfFuente = {ColCpfFuente::ValorSfp,      ColCpfFuente::ValorCm1,
                                                  ColCpfFuente::ValorCm2,      ColCpfFuente::ValorCm3,
                                                  ColCpfFuente::ValorCpm,      ColCpfFuente::ValorCantidadMaxima,
                                                  ColCpfFuente::ValorSolicitar};

// Los títulos y anchos de las grillas: el costo unitario y los valores ocultos (se ven en el
// valorizado).
QStringList TitulosImfFuente();
QList<int> AnchosImfFuente();
QStringList TitulosCpfFuente();
QList<int> AnchosCpfFuente();

// La ayuda del título de una columna de cantidad; vacía en las demás.
QString AyudaColumnaImfFuente(int columna);
QString AyudaColumnaCpfFuente(int columna);

// Las líneas del informe id de la fuente, ordenadas por clase, nombre, forma y concentración:
// prefijo "IMMC" lee TblIMMC por IMMCId (la fuente P, TblIMMCP por IMMCPId). El saldo final
// (IMM-F) y lo que se pide (CPT-F, máximo menos saldo, aunque salga negativo) se calculan en
// la consulta; con todas las fuentes, de las cantidades sumadas. El MED de S, V y todas es el
// guardado para la línea.
SentenciaLista ConsultaImfFuente(const QString& prefijo, FuenteInforme fuente, int id,
                                 const std::optional<BusquedaReporte>& busqueda);
SentenciaLista ConsultaCpfFuente(const QString& prefijo, FuenteInforme fuente, int id,
                                 const std::optional<BusquedaReporte>& busqueda);
