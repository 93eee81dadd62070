#pragma once

#include "shared/SentenciaLista.h"

#include <QString>

#include <array>

struct EntradaColumna;

// La lista de lotes que se pueden corregir: los activos de suministros seleccionados que
// tienen filas en el libro, una vez cada uno, con el suministro de sus filas.
struct BusquedaLotes {
    bool buscar = false;
    const EntradaColumna* entrada = nullptr;
    QString texto;                  // la caja única: número de lote o código
    std::array<QString, 3> partes;  // día, mes y año del vencimiento, o nombre, forma y concentración
};

// LotId, número, vencimiento ("dd/mm/yyyy"), código, nombre, forma y concentración; los
// primeros 50 por vencimiento, nombre, forma y concentración. Los textos buscados son
// literales y van enlazados; el día, el mes y el año se comparan como números sin ceros
// a la izquierda (el día "1" trae el 1 y del 10 al 19).
SentenciaLista SentenciaListaLotes(const BusquedaLotes& busqueda);
