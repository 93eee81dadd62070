#pragma once

#include "PruebaImmDatos.h"

#include <QString>
#include <QStringList>

// La base de los informes mensuales manuales (PruebaImmDatos.h: puntos 101 a 103,
// representantes 1 y 2, gestiones 2025 y 2026) con lo que pide el RAA:
//
//   fuentes   1 SUS, 2 PROGRAMAS, 3 VENTAS
//   programas 101 MAL (con prestaciones en el catálogo), 102 TB (sin ellas)
//
//   PreId  código  prestación (catálogo)   costo  fuente  programa  tipo
//   1      A10     CONSULTA EXTERNA        12     1       0         1
//   2      A11     CURACION                0      1       0         2
//   3      A12     VACUNACION              2.5    1       0         1
//   4      M10     GOTA GRUESA             3      2       101       2
class BaseRaa : public BaseImm {
protected:
    BaseRaa();

    // Cabecera de un RAA manual y una de sus líneas.
    void Raa(int raaId, int punto, int mes, int fuente = 1, int programa = 0, int gestion = 2026,
             int representante = 1);
    void LineaRaa(int raaId, int preId, int cantidad, const QString& costo, const QString& suministros);
    void Raac(int mes, int fuente = 1, int programa = 0);  // RAAC de la gestión 2026
    // Las líneas guardadas de un RAA: "PreId|RAANro|RAACos|RAASum" en el orden de escritura.
    QStringList LineasRaaGuardadas(int raaId);
};
