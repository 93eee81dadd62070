#pragma once

#include "shared/BaseDatos.h"
#include "support/EntornoPrueba.h"

#include <QString>

#include <array>

// Una base con las fuentes 1 "SUS", 2 "SUMI" y 3 "VENTA", los programas 4 "ITS" y 5 "TB",
// las gestiones 2023 (GesId 6) y 2024 (GesId 7), los puntos 1 y 2 y tres suministros:
// 10 "Amoxicilina", 11 "Gasa" y 12 "Zinc". Los lotes, los CPT y los CPTC los pone cada prueba.
class PruebaProgramacion : public PruebaQuma {
protected:
    PruebaProgramacion();
    ~PruebaProgramacion() override;

    static BaseDatos& bd();
    static int Contar(const char* sql);

    void Suministro(int selId, const QString& nombre);
    // Un lote del informe del punto (IFV) o del consolidado (punto 0, IFVC) con ese costo.
    void Lote(int punId, int selId, const QString& costo);
    // El CPT del punto, la gestión y el trimestre (clave cptId) y una línea: S, P y V de los
    // meses 1 a 3 del trimestre.
    void Cpt(int cptId, int punId, int gestion, int trimestre);
    void LineaCpt(int cptId, int selId, std::array<int, 3> s, std::array<int, 3> p = {}, std::array<int, 3> v = {});
    void CptPrograma(int cptpId, int punId, int programa, int gestion, int trimestre);
    void LineaCptPrograma(int cptpId, int selId, std::array<int, 3> consumos);
    // El CPTC de la gestión (GesId) y el trimestre.
    void Cptc(int cptcId, int gesId, int trimestre);
    void LineaCptc(int cptcId, int selId, std::array<int, 3> s, std::array<int, 3> p = {}, std::array<int, 3> v = {});
    void CptcPrograma(int cptcpId, int gesId, int programa, int trimestre);
    void LineaCptcPrograma(int cptcpId, int selId, std::array<int, 3> consumos);

    // El informe mensual del punto (clave immId) con una línea: saldo inicial S, P y V, sin
    // movimientos, que es su saldo final.
    void Imm(int immId, int punId, int selId, int s, int p = 0, int v = 0);
    void ImmPrograma(int immpId, int punId, int programa, int selId, int saldo);

private:
    int lotes_ = 0;
};
