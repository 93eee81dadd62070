#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// Las cuatro gráficas de "Almacenamiento > Gráficas", sobre ConexionActual(): el uso de los
// suministros elegidos, la tendencia mensual de uso por clase y los lotes movidos cada mes
// según su marca de genérico o de nacional. Sólo leen.

// Una fila de "Uso de Suministros": los elegidos activos del grupo y cuántos se movieron.
struct FilaUsoSuministros {
    QString seleccion;
    int total = 0;
    int utilizados = 0;
};

// Los elegidos activos con al menos una fila del libro, de cualquier tipo y fecha: clase 1
// los de SelTip > 0, 2 medicamentos, 3 insumos, 4 reactivos; otra clase, sin condición.
// Queda también en TotalRegistros.
int ContarSuministrosUtilizados(int clase);
// "Suministros", "Medicamentos", "Insumos" y "Reactivos", en ese orden.
std::array<FilaUsoSuministros, 4> CargarUsoSuministros();

// Las gráficas mensuales, una lista de textos por fila: la fila (clase o marca), la columna 1
// (vacía o el total del año) y los doce meses; un mes sin filas queda vacío.
constexpr int kColumnasGraficaMensual = 14;
// Las líneas de los informes mensuales del almacén de la gestión, por clase del suministro,
// en el orden de las clases.
std::vector<QStringList> CargarTendenciaUso(int gestion);
// Las filas del libro de entradas y ajustes positivos fechadas en la gestión, por la marca
// de su lote, de la mayor a la menor ("SI", 1, antes que "NO", 0); un lote sin marca da su
// propia fila, con sus meses en 0.
std::vector<QStringList> CargarLotesGenericos(int gestion);
std::vector<QStringList> CargarLotesNacionales(int gestion);

// Los rótulos de las filas cargadas según la gráfica: "Dos" el nombre y la sigla de la
// clase 1 a 6 (otra queda como vino); "Tres" y "Cuatro" "SI" para la marca 1 y "NO" para
// cualquier otra.
void RotularFilasGrafica(const QString& grafica, std::vector<QStringList>& filas);
