#pragma once

#include "shared/BusquedaReporte.h"
#include "shared/SentenciaLista.h"

#include <QString>
#include <QStringList>

#include <vector>

// Lo que comparten el IMM y el RAA de un punto con sus consolidados (IMMC y RAAC): las
// mismas columnas, las mismas cantidades calculadas en la consulta, el mismo costeo del RAA
// y las mismas ayudas de columna.

// Columnas del IMM (28); el IMMC termina en SelId (27) y el agrupado de los puntos antepone
// tres columnas del punto.
namespace ColImmPunto {
enum : int {
    Codigo,
    Suministro,
    Forma,
    Concentracion,
    SmS,
    SmP,
    SmV,
    SmT,
    RmS,
    RmP,
    RmV,
    RmT,
    CmS,
    CmP,
    CmV,
    CmT,
    ApS,
    AnS,
    ApP,
    AnP,
    ApV,
    AnV,
    SfS,
    SfP,
    SfV,
    SfT,
    SelId,
    SelSal,
    Total
};
}

// Columnas del RAA de un punto y del RAAC (9).
namespace ColRaaPunto {
enum : int { Numero, Codigo, Prestacion, Col, Atenciones, CostoUnitario, CostoTotal, CostoSuministros, PreId, Total };
}

// Los campos del IMM hasta SelId: código, nombre, forma y concentración del suministro (alias
// sel de TblSeleccion) y las cantidades de la línea (alias linea, campos prefijo + "SMS" ...),
// con los totales y los saldos finales escritos enteros: el motor no deja usar un alias de
// la misma lista.
QStringList CamposImm(const QString& linea, const QString& prefijo, const QString& sel);
// El orden de los reportes de suministros: clase, nombre, forma y concentración.
std::vector<ClaveOrden> OrdenSuministros(const QString& sel);

// El costo total de una línea del RAA (campos prefijo + "Nro" y prefijo + "Cos"): el costo es
// texto con "." y se multiplica como número.
QString CostoTotalRaa(const QString& linea, const QString& prefijo);
// La barra del RAA: la prestación (su código y su marca), su nombre en el catálogo y las
// atenciones y el costo de la línea.
std::vector<CondicionBusqueda> CondicionesPrestacion(const QString& linea, const QString& prefijo,
                                                     const QString& prestacion, const QString& catalogo);

// --- Los pasos del RAA sobre sus filas de datos (columnas ColRaaPunto).

// Numera las filas y, donde el costo unitario vale 0, lo escribe "0" y costea la prestación
// por los suministros que usó.
void AjustarCostosRaa(std::vector<QStringList>& filas);

struct TotalesRaa {
    QString prestaciones;      // cuántas filas
    QString atenciones;        // la suma simple de las atenciones
    QString costoTotal;        // "0.00", o "0,0.00" pasado 999
    QString costoSuministros;  // igual
};
TotalesRaa SumarRaa(const std::vector<QStringList>& filas);
// La fila de totales de la grilla: las atenciones y los dos costos en sus columnas.
QStringList FilaTotalesRaa(const TotalesRaa& totales);

// La ayuda del título de una columna del IMM (ColImmPunto) con los nombres de las tres
// fuentes; vacía en las columnas sin ayuda.
QString AyudaColumnaImmPunto(int columna, const QString& fuenteS, const QString& fuenteP, const QString& fuenteV);
