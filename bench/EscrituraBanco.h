#pragma once

#include "shared/BaseDatos.h"

#include <QVariantList>

#include <string_view>

// Lo que un banco prepara o deshace entre sus medidas se escribe como todo guardado del
// programa: en una transacción que comprueba la etapa.
inline int EscribirBanco(BaseDatos& bd, std::string_view sql, const QVariantList& valores = {})
{
    Transaccion transaccion(bd);
    const int cambiadas = bd.Ejecutar(sql, valores);
    transaccion.Confirmar();
    return cambiadas;
}

inline void EscribirGuionBanco(BaseDatos& bd, std::string_view sql)
{
    Transaccion transaccion(bd);
    bd.EjecutarGuion(sql);
    transaccion.Confirmar();
}
