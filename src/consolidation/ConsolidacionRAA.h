#pragma once

#include "consolidation/ConsolidacionMensual.h"
#include "shared/BaseDatos.h"

#include <QString>
#include <QStringList>

#include <vector>

// El RAAC: la suma de los reportes de atenciones agrupadas (RAA) del mes de los puntos de
// información elegidos (PunSts = 1), por prestación: primero las de la fuente 1, después
// un bloque por cada programa de tipo 3 (en orden de PrgId). El costo unitario y el total
// salen del catálogo, no de los RAA. El guardado escribe un encabezado por grupo y una
// línea por fila, en una sola transacción.

// "RAAC": el último mes consolidado de la gestión; "RAA": el primer mes de la gestión con
// un RAA de cualquier punto. 0 si no hay.
int UltimoNumeroRAAC(BaseDatos& bd, const QString& clase);

// Si el mes puede consolidarse ahora (los RAAC van en orden, sin saltos): vacío si pasa,
// si no el texto de la negativa.
QString ComprobarMesRAAC(BaseDatos& bd, int mes);

// Las filas de la grilla, 10 columnas: FinId, PrgId, PreId, sigla, PreCod, PreNom, número,
// costo unitario (el texto del catálogo), total y costo de suministros ("0.00").
std::vector<QStringList> GenerarConsolidadoRAA(BaseDatos& bd, int mes);
// Las mismas filas como las muestra la grilla: el costo unitario, el total y el costo de
// suministros como se muestra el dinero ("720.00", "5,940.00").
std::vector<QStringList> FilasRaacMostradas(std::vector<QStringList> filas);

// El costo de suministros se guarda en un texto de 10 caracteres: vacío si todas las filas
// caben, si no el aviso que nombra la primera prestación que no cabe.
QString ComprobarCostosRAAC(const std::vector<QStringList>& filas);

struct PedidoGuardadoRAAC {
    int mes = 0;
    QString nombreMes;
    ConteosPuntos ventana;  // TxtReg, TxtRep, TxtCon
    std::vector<QStringList> filas;
};

// Guarda el RAAC (sin filas: un solo encabezado de la fuente 1 con los conteos de la
// ventana) y el sello de último uso; todo o nada. Devuelve la clave del primer encabezado.
// Si un costo de suministros no cabe avisa cuál y devuelve 0 antes de tomar la base; si el
// mes ya tiene RAAC lo niega con "Este mes ya fue reportado." (OperacionRechazada). En
// ambos casos no escribe nada. Un rechazo o un error de la base sube al llamador.
int GuardarConsolidadoRAA(BaseDatos& bd, const PedidoGuardadoRAAC& pedido);
