#pragma once

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Servicios.h"

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <stdexcept>

// La memoria de las páginas que guarda la conexión principal, mirada en cada paso de la
// barra en que está abierta: la mayor.
class ProgresoCachePrincipal : public ServicioProgreso {
public:
    void Iniciar(const QString&, int) override {}
    void Avanzar(int) override
    {
        int actual = 0;
        int pico = 0;
        try {
            sqlite3_db_status(ConexionActual().Manejador(), SQLITE_DBSTATUS_CACHE_USED, &actual, &pico, 0);
        } catch (const std::logic_error&) {
            return;  // cerrada (la eliminación del almacén la cierra para copiar y compactar)
        }
        mayor = std::max(mayor, qint64(actual));
    }
    void Terminar() override {}

    qint64 mayor = 0;
};
