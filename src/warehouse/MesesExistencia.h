#pragma once

#include "shared/SentenciaLista.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class BaseDatos;

// Meses de existencia disponible (MED): por suministro, el saldo del último informe mensual
// de la gestión de un punto (o del consolidado para "TODOS"), el consumo de los n meses que
// terminan en ese mes, que llegan hasta dos gestiones atrás por los pedidos trimestrales, el
// consumo promedio mensual (CPM) y los meses que cubre el saldo. Cada parte se lee de una
// vez para todos los suministros, nunca celda por celda.

// Columnas de la grilla del MED (32).
namespace ColMed {
enum : int {
    SelId,
    Codigo,
    Suministro,
    Forma,
    Concentracion,
    Saldo,
    PrimerMes,  // "Mes 1" a "Mes 24": el más nuevo de la ventana de meses en la columna 29
    UltimoMes = PrimerMes + 23,
    Cpm,
    Med,
    Total
};
}

struct PedidoMed {
    int fuente = 0;      // 1 a 3; 0 las tres sumadas
    int punto = 0;       // PunId; sin uso con "TODOS"
    bool todos = false;  // el consolidado de todos los puntos
    int meses = 1;       // 1 a 24
};

// El mes (1 a 12) del informe de clave más alta de la gestión actual, sea cual sea su mes;
// 0 sin informe.
int MesReporteMed(BaseDatos& bd, const PedidoMed& pedido);

// Sin informe mensual en la gestión (mes 0) no hay saldo que medir: el aviso que nombra el
// informe que falta, el consolidado (IMMC) o el IMM del punto.
QString TextoSinInformeMed(const PedidoMed& pedido);

// Los suministros elegidos activos (con la marca de clasificación si se filtra), en las
// columnas 0 a 4.
SentenciaLista SentenciaSuministrosMed(bool clasificada);

// Completa las filas (columnas 0 a 4 ya leídas) hasta la 31: saldo, meses, CPM y MED. Un
// mes o un saldo sin fila de informe vale "0"; un valor nulo queda vacío; los meses que no
// se leen quedan vacíos. "avanzar" corre al terminar cada una de las cinco partes.
void CalcularMesesExistencia(BaseDatos& bd, const PedidoMed& pedido, int mes, std::vector<QStringList>& filas,
                             const std::function<void()>& avanzar = {});

// El promedio de los meses con consumo de la ventana de n meses, redondeado al entero más
// cercano (las mitades lejos del cero); "0" sin consumo.
QString CalcularCpm(const QStringList& fila, int meses);
// "0" sin saldo ni consumo, "0.0" sin saldo, "00" sin consumo; si no, saldo ÷ CPM con un decimal.
QString CalcularMed(const QString& saldo, const QString& cpm);

// El mes y la gestión de una columna de meses (6 a 29) para el título impreso ("mar/2026"):
// la última columna es el mes del informe, o diciembre de la gestión anterior sin informe.
QString TituloMesMed(int columna, int mes);

// El periodo impreso: "12 meses (marzo/2026)", o "(Diciembre/<gestión anterior>)" sin informe.
QString TextoPeriodoMed(const QString& textoMeses, int mes);
