#pragma once

#include "shared/SentenciaLista.h"

#include <QStringList>

class BaseDatos;

// El movimiento de suministros por mes: una cantidad de los informes mensuales (IMM) que los
// puntos enviaron en la gestión actual, por suministro (un punto o todos sumados) o por
// punto y suministro, con el total del año y los doce meses como columnas. Un mes sin línea
// de IMM queda vacío; uno con cantidad 0 muestra 0. La grilla y la impresión corren la
// misma sentencia.

// Los seis tipos de cantidad, con los datos 1 a 6 en este orden.
QStringList TiposMovimientoSuministros();

struct PedidoMovimientoSuministros {
    int fuente = 0;            // 1 a 3; otro valor, las tres sumadas
    int tipo = 1;              // 1 a 6
    int punto = 0;             // PunId del punto elegido; 0 todos
    bool porPunto = false;     // "AGRUPADOS": una fila por punto y suministro
    bool clasificada = false;  // sólo los suministros con la marca de clasificación
};

// Columnas de la forma sumada (17) y de la forma por punto (20).
constexpr int kColumnasMovimientoSumado = 17;
constexpr int kColumnasMovimientoPorPunto = 20;

// Deja en tablas temporales de la conexión lo que la sentencia del pedido lee y la devuelve.
// Todos los puntos sumados son los millones de líneas del año: se suman aquí, en partes
// leídas en paralelo. Por punto, la sentencia recorre los suministros y los puntos en el
// orden de la grilla y da sus primeras filas sin sumar el año entero. La sentencia vale
// hasta la próxima preparación en la misma conexión.
SentenciaLista PrepararMovimientoSuministros(BaseDatos& bd, const PedidoMovimientoSuministros& pedido);

// Sin IMM de la gestión (del punto elegido, o de ningún punto con "TODOS" y "AGRUPADOS") el
// cuadro no tiene de dónde salir: el aviso que nombra el informe que falta; vacío si hay.
QString TextoSinInformeMovimiento(BaseDatos& bd, const PedidoMovimientoSuministros& pedido);
