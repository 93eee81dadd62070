#include "shared/BorradoSeguro.h"

#include "shared/BaseDatos.h"

#include <sqlcipher/sqlite3.h>

SinBorradoSeguro::SinBorradoSeguro(BaseDatos& bd) : bd_(bd) { bd_.EjecutarGuion("PRAGMA secure_delete = OFF"); }

SinBorradoSeguro::~SinBorradoSeguro()
{
    // Un destructor no lanza; la conexión se cierra con la compactación que sigue.
    sqlite3_exec(bd_.Manejador(), "PRAGMA secure_delete = ON", nullptr, nullptr, nullptr);
}
