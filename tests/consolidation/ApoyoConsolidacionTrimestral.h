#pragma once

#include "ApoyoConsolidacionMensual.h"

#include <array>

// Los pedidos trimestrales (CPT) de los puntos, sus partes por programa, los CPTC ya
// guardados y las supervisiones automáticas, armados a mano sobre la gestión 2024.
class PruebaConsolidacionTrimestral : public PruebaConsolidacionMensual {
protected:
    void Cpt(int cptId, int punId, int trimestre, std::array<int, 3> conteos = {1, 1, 1}, int gestion = 2024);
    // El saldo final S, P, V y los consumos S1 S2 S3, P1 P2 P3, V1 V2 V3.
    void LineaCpt(int cptId, int selId, std::array<int, 3> saldo, std::array<int, 9> consumos);
    void CptPrograma(int cptpId, int punId, int programa, int trimestre);
    void LineaCptPrograma(int cptpId, int selId, int saldo, std::array<int, 3> consumos);
    void Cptc(int cptcId, int trimestre, int gesId = 7);
    void Supervision(int supId, int trimestre, int punId = 0, int gestion = 2024);
};
