#pragma once

#include "shared/BaseDatos.h"
#include "support/EntornoPrueba.h"

#include <QDate>
#include <QString>

// Una base nueva con un libro pequeño, hecho a mano para que cada saldo se pueda sacar
// con lápiz (gestión 2021; la 2020 ya cerrada):
//
//  MovId tipo  Sel Fue Prg  Ent Pos Sal Neg  Lote fecha
//    1    20    1   1   0    .  100  .   .    1   15/12/2020  inventario inicial
//    2    10    1   1   0   50   .   .   .    2   10/01/2021
//    3    30    1   1   0    .   .  30   .    1   31/01/2021  último día del mes
//    4    30    1   1   0    .   .  20   .    1   01/02/2021  primer día del siguiente
//    5    40    1   1   0    .   .   .   5    2   31/03/2021
//    6    10    1   2   4   40   .   .   .    3   15/02/2021  programa 4 de la fuente 2
//    7    30    1   2   4    .   .  15   .    3   01/04/2021
//    8    10    1   2   5   12   .   .   .    3   10/03/2021  programa 5
//    9    10    1   3   0    7   .   .   .    2   05/05/2021
//   10    10    2   1   0   10   .   .   .    4   01/03/2021
//   11    30    2   1   0    .   .  13   .    4   20/03/2021  el lote 4 queda en -3
//   12    10    2   1   0    4   .   .   .    5   31/12/2020  gestión anterior
//   13    30    5   1   0    .   .   3   .    6   05/01/2021
//
// Saldos: suministro 1 = 139 (lotes 1: 50, 2: 52, 3: 37); suministro 2 = 1 (lote 4: -3,
// lote 5: 4); suministro 5 = -3 (lote 6); el 4 nunca se movió.
//
// Informes mensuales del almacén (saldo final = inicial + recibido − distribuido + ajustes):
//   IMMA 1, diciembre 2020: suministro 1 S 100, V 5; suministro 5 S 8.
//   IMMA 2, enero 2021:     suministro 1 S 100+50−30 = 120, P 0, V 5.
//   IMMAP 1, diciembre 2020, programa 4: suministro 1, 6.
//   IMMAP 2, febrero 2021, programa 4:   suministro 1, 6 + 40 = 46.
class LibroPrueba : public PruebaQuma {
protected:
    LibroPrueba();

    BaseDatos& bd();

    void CargarLibro();

    // Filas sueltas para los casos que necesitan algo más.
    void Suministro(int selId, int clase, const QString& codigo, int saldoMinimo = 0, int nivelDistribucion = 0,
                    int activo = 1, const QString& costo = "0");
    void Lote(int lotId, const QString& numero, const QDate& vencimiento, const QString& costo, int activo = 1);
    // Una fila del libro; la cantidad va a la columna de su tipo: 10 entrada, 20 y 21
    // ajuste positivo, 30 distribución, 40 ajuste negativo.
    void Movimiento(int movId, int tipo, int selId, int fuente, int programa, int cantidad, int lotId,
                    const QDate& fecha, int saldo = 0);
    void Gestion(int gesId, int anio);
    void Informe(int immaId, int gesId, int mes);
    // Línea del IMMA con el saldo inicial y lo recibido por fuente (el resto en 0).
    void LineaInforme(int immaId, int selId, int inicialS, int recibidoS, int distribuidoS, int inicialP, int inicialV);
    void InformePrograma(int immapId, int gesId, int mes, int programa);
    void LineaInformePrograma(int immapId, int selId, int inicial, int recibido);
    void LineaCPTC(int cptcId, int selId, int mes1, int mes2, int mes3);

    int Entero(const QString& sql, const QVariantList& valores = {});
    QString Texto(const QString& sql, const QVariantList& valores = {});
};
