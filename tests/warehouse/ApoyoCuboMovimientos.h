#pragma once

#include "database/Filas.h"
#include "shared/BaseDatos.h"

#include <QDate>
#include <QString>

// El libro de las pruebas del cubo, sobre una base de LibroAlmacen (o de una derivada): dos
// suministros activos y uno inactivo, movimientos de las cuatro clases con costos, de las
// gestiones 2025 y 2026, de las tres fuentes y de dos programas.
template <class Base>
class LibroCuboMovimientos : public Base {
protected:
    LibroCuboMovimientos()
    {
        Transaccion transaccion(this->bd());
        this->Suministro(21, 1, "S-1");
        this->Suministro(22, 1, "S-2");
        this->Suministro(23, 1, "S-3", 0);
        this->Programa(1);
        this->Programa(2);
        MovimientoCosto(10, 21, 1, 0, 100, "2.50", {2026, 1, 15});
        MovimientoCosto(10, 21, 1, 0, 50, "2.50", {2026, 1, 20});
        MovimientoCosto(10, 21, 1, 0, 10, "3.00", {2026, 2, 3});
        MovimientoCosto(10, 22, 2, 1, 40, "1.00", {2025, 11, 10});
        MovimientoCosto(10, 23, 1, 0, 99, "1.00", {2026, 1, 1});  // suministro inactivo
        MovimientoCosto(10, 0, 1, 0, 77, "1.00", {2026, 1, 1});   // sin suministro
        MovimientoCosto(20, 21, 1, 0, 5, "2.50", {2026, 4, 1});
        MovimientoCosto(28, 22, 3, 0, 7, "1.00", {2026, 7, 1});
        MovimientoCosto(30, 21, 1, 0, 30, "2.50", {2026, 1, 25});
        MovimientoCosto(44, 22, 1, 0, 2, "1.00", {2026, 3, 10});
        transaccion.Confirmar();
    }

    // Una fila del libro con su costo unitario; 28 y 44 son de las clases 2 y 4.
    void MovimientoCosto(int tipo, int selId, int fuente, int programa, int cantidad, const QString& costo,
                         const QDate& fecha)
    {
        const int clase = tipo / 10;
        Transaccion transaccion(this->bd());
        this->Movimiento(clase * 10, selId, fuente, programa, cantidad, 0, fecha);
        this->bd().Ejecutar(
            "UPDATE TblMovimiento SET MvsId = ?, MovCos = ? WHERE MovId = (SELECT max(MovId) FROM "
            "TblMovimiento)",
            {tipo, costo});
        transaccion.Confirmar();
    }
};
