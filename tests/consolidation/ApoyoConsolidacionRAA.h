#pragma once

#include "ApoyoConsolidacionMensual.h"

#include <array>

// Las atenciones agrupadas (RAA) de los puntos con su catálogo de prestaciones, fuentes y
// programas, armadas a mano sobre la gestión 2024. Trae las fuentes 1 ("SUS") y 2 ("PRG").
class PruebaConsolidacionRAA : public PruebaConsolidacionMensual {
protected:
    PruebaConsolidacionRAA();
    void Programa(int prgId, const QString& sigla, int tipo = 3);
    // La prestación elegida y su fila del catálogo, con la misma fuente y programa.
    void Prestacion(int preId, const QString& codigo, const QString& nombre, int fuente, int programa,
                    const QString& costo);
    void Raa(int raaId, int punId, int fuente, int programa, int mes, std::array<int, 3> conteos = {1, 1, 1},
             int gestion = 2024);
    void LineaRaa(int raaId, int preId, int numero, const QString& costoSuministros, const QString& costo = "99");
    void Raac(int raacId, int mes, int gesId = 7);
};
