#pragma once

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/ValoresIngreso.h"
#include "support/EntornoPrueba.h"

#include <QVariant>

#include <string_view>

// La base principal de la versión 12 con sus filas de entrega, abierta.
class IngresoPrueba : public PruebaQuma {
protected:
    IngresoPrueba()
    {
        GestionActual = 2026;
        CrearBasePrincipal();
        AbrirBaseDatos();
    }

    // Lo que la prueba prepara se escribe como todo guardado: en una transacción comprobada.
    static int Ejecutar(std::string_view sql, const QVariantList& valores = {})
    {
        return EscribirBase(ConexionActual(), sql, valores);
    }
    static QVariant Valor(std::string_view sql, const QVariantList& valores = {})
    {
        return ConexionActual().Valor(sql, valores);
    }
};
