#pragma once

#include "shared/BaseDatos.h"
#include "support/EntornoPrueba.h"

#include <QString>
#include <QVariantList>

#include <array>
#include <ostream>

// Una base nueva de la gestión 2026 con las fuentes S, P y V y lo justo para armar a mano
// los IMM de cada caso del pedido trimestral:
//
//   punto 1 "NORTE" (7), máximo "3" y mínimo "1.5"; punto 2 "SUR" (8), máximo "4.5" y "2"
//   suministros 1 "M-1" AMOXICILINA, 2 "M-2" PARACETAMOL (medicamentos), 3 "I-1" JERINGA (insumo)
//   programas 4 y 5; representante 1 "ANA PEREZ ROJAS, 123 LP"
class PruebaPedido : public PruebaQuma {
protected:
    PruebaPedido();
    ~PruebaPedido() override;

    BaseDatos& bd();

    // La cabecera de un IMM del punto (reg/rep/con 5, 4 y 3).
    void Imm(int immId, int punto, int mes, int gestion = 2026);
    // Una línea: saldo inicial y consumo de cada fuente S, P y V (lo demás 0).
    void Linea(int immId, int selId, std::array<int, 3> inicial, std::array<int, 3> consumo);
    void ImmPrograma(int immpId, int programa, int punto, int mes, int gestion = 2026);
    void LineaPrograma(int immpId, int selId, int inicial, int consumo);
    // Un CPT ya guardado del punto.
    void Cpt(int cptId, int punto, int trimestre, int gestion = 2026);
    void CptPrograma(int cptpId);

    int Entero(const QString& sql, const QVariantList& valores = {});
};
