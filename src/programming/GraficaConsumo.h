#pragma once

#include <QPointF>
#include <QtGlobal>

#include <array>
#include <vector>

// La gráfica del consumo histórico de un suministro: los doce meses de sus cuatro pedidos
// trimestrales más nuevos (por la clave del pedido) y la geometría con que se dibuja, en
// las coordenadas de la gráfica (x de los meses 1 a 12, y de los consumos hacia arriba).

// Elemento 0 el mes más nuevo leído, 11 el más antiguo. fuente 0 (las tres), 1, 2 o 3; el
// programa cuenta sólo con la fuente 2 y distinto de 0; punto 0: los pedidos consolidados.
// Sobre ConexionActual().
std::array<qint64, 12> LeerConsumosGrafica(int suministro, int fuente, int programa, int punto);

struct GraficaConsumo {
    qint64 maximo = 0;     // el mayor de los doce (0 si ninguno pasa de 0)
    bool dibujar = false;  // sólo con un máximo mayor que 10
    qint64 paso = 0;       // el de la escala de valores: máximo / 10, al par
    double margen = 0;     // -12/15 en precisión simple
    // La ventana de coordenadas: de izquierda a derecha y de abajo arriba.
    double xMinimo = 0, xMaximo = 0, yMinimo = 0, yMaximo = 0;
    // Las marcas de la escala: cada valor k (paso, 2 pasos, ... sin pasar el máximo), con su
    // raya de x desde "marcaDesde" hasta "marcaHasta" y su rótulo terminado en "bordeRotulos".
    std::vector<qint64> marcas;
    double marcaDesde = 0, marcaHasta = 0, bordeRotulos = 0;
    // La línea del consumo: del mes más nuevo en x 12 al más antiguo en x 1.
    std::vector<QPointF> linea;
};

GraficaConsumo CalcularGraficaConsumo(const std::array<qint64, 12>& consumos);
