#pragma once

#include "database/Filas.h"
#include "shared/BaseDatos.h"

#include <span>
#include <string_view>
#include <type_traits>

// Una fila que la prueba prepara, escrita como todo guardado del programa: en una
// transacción comprobada (dentro de otra, en su punto de guardado).
inline void InsertarFilaBase(BaseDatos& bd, std::string_view tabla, const ValoresFila& valores,
                             const Esquema& esquema = EsquemaVersion12())
{
    Transaccion transaccion(bd);
    InsertarFila(bd, tabla, valores, esquema);
    transaccion.Confirmar();
}

// Una función del programa que escribe, llamada como la llama el programa: dentro de la
// transacción de un guardado. Devuelve lo que ella devuelve.
template <typename Funcion>
auto EnTransaccion(BaseDatos& bd, Funcion&& funcion)
{
    Transaccion transaccion(bd);
    if constexpr (std::is_void_v<decltype(funcion())>) {
        funcion();
        transaccion.Confirmar();
    } else {
        auto resultado = funcion();
        transaccion.Confirmar();
        return resultado;
    }
}

// Los nombres con que un suministro de la semilla se muestra: los largos de verdad, que las
// grillas y los reportes tienen que dejar leer enteros.
struct NombresSuministro {
    int id;
    const char* nombre;
    const char* forma;
    const char* concentracion;
};

inline void NombrarSuministros(BaseDatos& bd, std::span<const NombresSuministro> suministros)
{
    Transaccion transaccion(bd);
    for (const NombresSuministro& s : suministros)
        bd.Ejecutar("UPDATE TblSeleccion SET SelNom = ?, SelFof = ?, SelCon = ? WHERE SelId = ?",
                    {s.nombre, s.forma, s.concentracion, s.id});
    transaccion.Confirmar();
}
