#pragma once

#include <QtGlobal>
#include <benchmark/benchmark.h>

#include <algorithm>

// Con QUMA_BANCO_MINIMO=1 cada banco corre en su tamaño mínimo: los catálogos como siempre,
// unas pocas filas de cada clase y una vuelta de cada medida. Así las pruebas corren cada banco
// una vez, en segundos, y uno que aborta las hace fallar; lo que mide ahí no dice nada.
inline bool BancoMinimo() { return qEnvironmentVariableIntValue("QUMA_BANCO_MINIMO") == 1; }

// Un tamaño del banco, o en el tamaño mínimo el que le basta para correr (a lo sumo el pedido).
inline int Tamano(int pedido, int minimo) { return BancoMinimo() ? std::min(pedido, minimo) : pedido; }

// Las vueltas que una medida fija, o una sola en el tamaño mínimo.
inline benchmark::IterationCount Vueltas(benchmark::IterationCount pedidas) { return BancoMinimo() ? 1 : pedidas; }

// El tiempo mínimo que una medida fija (en segundos); en el tamaño mínimo, el de una vuelta.
inline double TiempoMedida(double segundos) { return BancoMinimo() ? 1e-9 : segundos; }
