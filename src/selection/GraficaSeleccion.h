#pragma once

#include <QString>

#include <array>

// Los suministros elegidos activos (SelAct 1) contados por clase, en las cuatro filas de
// "Selección > Gráficas": "Suministros" (todas las clases), "Medicamentos" (1 y 4),
// "Insumos" (2 y 5) y "Reactivos" (3 y 6), cada una con su total, sus esenciales (clases
// 1 a 3) y sus no esenciales (4 a 6). Sobre ConexionActual().
struct FilaGraficaSeleccion {
    QString seleccion;
    int total = 0;
    int esenciales = 0;
    int noEsenciales = 0;
};

std::array<FilaGraficaSeleccion, 4> ContarGraficaSuministros();
