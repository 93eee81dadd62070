#include "shared/ProveedorCifrado.h"

// Cada banco abre sus bases con el cifrado del programa. Los bancos usan el main de Google
// Benchmark: el proveedor se instala al iniciar el programa, antes de main y de cualquier hilo.
namespace {
const bool proveedorBancoInstalado = ProveedorCifrado::Instalar();
}
