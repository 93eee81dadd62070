#pragma once

#include "shared/SentenciaLista.h"

#include <QDate>

// "Almacenamiento > Reportes > Fechas de Vencimiento": los lotes activos de los suministros
// activos con su saldo en todo el libro, elegidos por el mes de calendario en que vencen,
// contado desde el mes de hoy, o los ya vencidos.

// Lo elegido en los dos combos de meses: 0 el elemento vacío, n (1 a 60) el mes n − 1
// meses después del actual; vencido cuando cualquiera de los dos dice "Vencido".
struct MesesVencimiento {
    int primero = 0;
    int ultimo = 0;
    bool vencido = false;
};

// Los dos meses elegidos y el último antes que el primero: la selección es incorrecta.
bool MesesInvertidos(const MesesVencimiento& meses);

// El primer y el último día (con el 29 de febrero de los bisiestos) del mes n contado desde
// el mes de hoy.
QDate PrimerDiaMesVencimiento(int mes, const QDate& hoy);
QDate UltimoDiaMesVencimiento(int mes, const QDate& hoy);

// Un solo mes (el primero igual al último) se muestra sin colores.
bool ColorearVencimientos(const MesesVencimiento& meses);

// La sentencia de los lotes del periodo elegido; con clasificación, sólo los suministros
// marcados.
SentenciaLista SentenciaVencimientos(const MesesVencimiento& meses, bool clasificacion, const QDate& hoy);

// Las columnas de la grilla: la fecha de vencimiento es la 5.
constexpr int kColumnaVencimientoLotes = 5;
