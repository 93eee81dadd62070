#pragma once

#include "shared/BaseDatos.h"
#include "support/PruebaSelector.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <initializer_list>

// Una base de la gestión 2026 (hoy 13/12/2026) con lo justo para los informes mensuales
// manuales de los puntos:
//
//   PunId  código  punto                envío
//   1      101     C.S. NORTE (101)     Registro Manual
//   2      102     C.S. SUR (102)       Registro Manual
//   3      103     C.S. ESTE (103)      Registro Manual
//
//   RepId 1 ANA PEREZ ROJAS, 123 LP; RepId 2 LUIS MAMANI QUISPE, 456 CB.
//   SelId 1 a 4: códigos M1, M2, M3, I1 (clase 1, salvo I1 de clase 2), nombres "SUMINISTRO <código>".
class BaseImm : public PruebaSelector {
protected:
    BaseImm();
    ~BaseImm() override;

    BaseDatos& bd();

    // Cabecera de un IMM del punto, y una línea con sus 15 cantidades en el orden de
    // TblIMM (SMS, SMP, SMV, RMS, ..., ANV); las que faltan valen 0.
    void Informe(int immId, int punto, int mes, int gestion = 2026, int representante = 1);
    void Linea(int immId, int selId, std::initializer_list<int> cantidades);
    void Consolidado(int mes);              // IMMC de la gestión
    void PedidoConsolidado(int trimestre);  // CPTC de la gestión
    void Pedido(int punto, int trimestre);  // CPT del punto en la gestión
    void Etapa(int codigo);

    int Entero(const QString& sql, const QVariantList& valores = {});
    // Filas de una consulta, cada una con sus campos unidos por "|".
    QStringList Filas(const QString& sql, const QVariantList& valores = {});
    // Las líneas guardadas de un IMM: "SelId|SMS|SMP|...|ANV" por suministro.
    QStringList LineasGuardadas(int immId);
};
