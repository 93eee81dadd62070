/*
 * Turns the line grid of a warehouse document into plain lists and passes them to the shared
 * routines that check lot balances and store valuation costs. Each function reads the whole grid
 * first and then makes one call on the current connection.
 */
#include "shared/widgets/GrillaDocumento.h"

#include "platform/widgets/Grilla.h"
#include "shared/Conexion.h"
#include "shared/Consultas.h"
#include "shared/Costos.h"
#include "shared/Decimales.h"
#include "shared/Guardas.h"

#include <cmath>
#include <vector>

void ExigirSaldosLotes(Grilla* grilla, int columnaSuministro, int columnaLote, int columnaCantidad, bool conexionPropia)
{
    std::vector<LineaSalidaLote> lineas;
    for (int fila = 1; fila < grilla->Filas(); ++fila)
        // Una cantidad con decimales pide la unidad entera siguiente: 10.5 no cabe en 10.
        lineas.push_back({int(ValorTexto(grilla->Texto(fila, columnaSuministro))),
                          int(ValorTexto(grilla->Texto(fila, columnaLote))),
                          qint64(std::ceil(ValorTexto(grilla->Texto(fila, columnaCantidad))))});
    AbrirConexionPropia(conexionPropia);
    // The connection and list arguments select the overload from Guardas.h, so this is not a
    // recursive call. ConexionActual() is read after AbrirConexionPropia, which may have just
    // opened the connection.
    ExigirSaldosLotes(ConexionActual(), lineas);
}

void GuardarCostosGrilla(Grilla* grilla, int columnaMarca, int columnaId, int columnaCosto)
{
    std::vector<CostoValoracion> costos;
    for (int fila = 1; fila < grilla->Filas(); ++fila)
        if (ValorTexto(grilla->Texto(fila, columnaMarca)) == 1)
            costos.push_back({int(ValorTexto(grilla->Texto(fila, columnaId))), grilla->Texto(fila, columnaCosto)});
    GuardarCostosSeleccion(ConexionActual(), costos);
}
