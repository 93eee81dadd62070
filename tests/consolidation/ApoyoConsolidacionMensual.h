#pragma once

#include "support/EntornoPrueba.h"

#include "shared/BaseDatos.h"

#include <QDate>
#include <QString>

#include <array>

// Una instalación con la gestión 2024, sin puntos ni suministros, para armar a mano los
// reportes que el IMMC suma.
class PruebaConsolidacionMensual : public PruebaQuma {
protected:
    PruebaConsolidacionMensual();
    ~PruebaConsolidacionMensual() override;

    BaseDatos& bd();
    void Punto(int punId, bool activo = true, bool elegido = true);
    void Suministro(int selId, int clase, const QString& nombre, int activo = 1);
    // Un IMM del mes con una línea por suministro; las quince cantidades en el orden
    // SM S P V, RM S P V, CM S P V, AP S P V, AN S P V.
    void Imm(int immId, int punId, int mes, std::array<int, 3> conteos = {1, 1, 1});
    void LineaImm(int immId, int selId, std::array<int, 15> cantidades);
    void ImmPrograma(int immpId, int punId, int programa, int mes, std::array<int, 3> conteos = {1, 1, 1});
    void LineaImmPrograma(int immpId, int selId, std::array<int, 5> cantidades);
    void Ifv(int ifvId, int punId, int mes, std::array<int, 3> conteos = {1, 1, 1});
    void LineaIfv(int ifvId, int selId, const QString& lote, int generico, int nacional, const QDate& vence,
                  const QString& costo, int saldo);
    // Un IMMA del mes con el saldo de cierre por fuente puesto como saldo de inicio.
    void Imma(int immaId, int mes);
    void LineaImma(int immaId, int selId, int s, int p, int v);
    void ImmaPrograma(int immapId, int programa, int mes);
    void LineaImmaPrograma(int immapId, int selId, int saldo);
    void Immc(int immcId, int mes);
    void Movimiento(int movId, int selId, const QDate& fecha);
    int Contar(const char* sql);
};
