#pragma once

#include "shared/BaseDatos.h"

#include <QDate>
#include <QString>

#include <vector>

// La corrección de los lotes con saldo negativo: por cada uno, un ajuste positivo lo
// lleva a 0, y un ajuste negativo saca la misma cantidad de los otros lotes del
// suministro, primero del que vence antes, mientras el suministro tenga saldo.

// Una fila de la lista de trabajo: un par suministro-lote negativo y los valores de su
// corrección.
struct LoteNegativo {
    int suministro = 0;
    int lote = 0;
    int ajuste = 0;  // el saldo del lote (negativo); luego lo que falta ajustar
    QString costo;   // LotCos del lote negativo
    QString estado;  // "N", "P", "X" u "OK"
    int fuente = 0;  // FinId y PrgId de la primera fila del lote en el libro
    int programa = 0;
    int positivo = 0;      // número del ajuste positivo
    int movimiento = 0;    // número de la fila del ajuste positivo
    int saldoInicial = 0;  // saldo del suministro justo antes del ajuste positivo
    QDate fecha;           // fecha de todos los documentos generados
    int negativo = 0;      // número del ajuste negativo
    int loteTomado = 0;    // el lote del que se saca en la pasada
    int saldoLoteTomado = 0;
    QString costoLoteTomado;
    int saldoFinal = 0;        // saldo del suministro leído en la pasada
    QString cabeceraNegativa;  // "N" hasta escribir la cabecera del ajuste negativo, luego "OK"
};

// Los pares suministro-lote (suministro mayor que 0, lote existente) con saldo menor
// que 0, por suministro y vencimiento, con estado "N".
std::vector<LoteNegativo> CargarLotesNegativos(BaseDatos& bd);

// Escribe los ajustes, todo en una transacción (un fallo no deja nada a medias). Los
// documentos llevan la fecha del último movimiento del libro y el usuario dado.
void CorregirLotesNegativos(BaseDatos& bd, std::vector<LoteNegativo>& lotes, int usuario);
