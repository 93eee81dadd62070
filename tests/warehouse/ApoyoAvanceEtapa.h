#pragma once

#include "shared/BaseDatos.h"
#include "shared/ValoresEtapa.h"

#include <gtest/gtest.h>

#include <vector>

// Un caso del avance de etapa al guardar un documento del almacén: la etapa de antes, la de
// después y si el guardado escribe la fila de la etapa nueva en TblRestriccion.
struct CasoAvanceEtapa {
    int antes, despues;
    bool fila;
};

// Guarda un documento por caso con guardar(numero), numerados desde "primero", y comprueba
// la etapa que queda y la fila que el guardado deja o no deja.
template <class Guardar>
void ComprobarAvanceEtapa(BaseDatos& bd, const std::vector<CasoAvanceEtapa>& casos, int primero, Guardar guardar)
{
    const auto filas = [&bd] { return bd.Valor("SELECT count(*) FROM TblRestriccion").toInt(); };
    int numero = primero;
    for (const CasoAvanceEtapa& caso : casos) {
        EtapaActual = caso.antes;
        const int antes = filas();
        ASSERT_TRUE(guardar(numero++)) << caso.antes;
        EXPECT_EQ(EtapaActual, caso.despues) << caso.antes;
        EXPECT_EQ(filas(), antes + (caso.fila ? 1 : 0)) << caso.antes;
        if (caso.fila) {
            EXPECT_EQ(bd.Valor("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1").toInt(), caso.despues)
                << caso.antes;
        }
    }
}
