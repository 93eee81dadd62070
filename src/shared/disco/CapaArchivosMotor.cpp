/*
 * Stacks four SQLite file layers over the default one and registers only the outermost, so each
 * call enters at the top and passes down through the pointers.
 */
#include "shared/disco/CapaArchivosMotor.h"

#include "shared/disco/EscrituraJunta.h"
#include "shared/disco/LecturaAnticipada.h"
#include "shared/disco/PuertaEscritura.h"
#include "shared/disco/TemporalCifrado.h"

#include <sqlcipher/sqlite3.h>

namespace CapaArchivosMotor {

namespace {

// La capa envuelta y las partes, de abajo arriba; sólo la de arriba se registra.
sqlite3_vfs* deSiempre = nullptr;
// These need static storage: SQLite keeps the registered pointer, and each layer holds the address
// of the one below.
sqlite3_vfs cifrada;
sqlite3_vfs anticipada;
sqlite3_vfs junta;
sqlite3_vfs puerta;

}  // namespace

bool Instalar()
{
    // Runs once, and a failure is remembered too; looking up the default again after registering
    // would find this layer and wrap it around itself.
    static const bool armada = [] {
        if (sqlite3_initialize() != SQLITE_OK) return false;
        deSiempre = sqlite3_vfs_find(nullptr);
        if (!deSiempre) return false;
        cifrada = TemporalCifrado::Sistema(deSiempre, "quma-cifrada");
        anticipada = LecturaAnticipada::Sistema(&cifrada, "quma-anticipada");
        junta = EscrituraJunta::Sistema(&anticipada, "quma-junta");
        puerta = PuertaEscritura::Sistema(&junta, kNombre);
        return true;
    }();
    return armada && sqlite3_vfs_register(&puerta, 1) == SQLITE_OK;
}

void UsarLaDeSiempre()
{
    if (deSiempre) sqlite3_vfs_register(deSiempre, 1);
}

}  // namespace CapaArchivosMotor
