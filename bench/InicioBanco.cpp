#include "shared/ProveedorCifrado.h"

#include <cstdlib>
#include <cstring>

// Cada banco abre sus bases con el cifrado del programa. Los bancos usan el main de Google
// Benchmark: el proveedor se instala al iniciar el programa, antes de main y de cualquier hilo.
// Con QUMA_BANCO_CIFRADO=biblioteca abren sus bases con el proveedor de OpenSSL de la
// biblioteca: así un banco se mide con uno y con otro sin cambiar su código.
namespace {
bool ElegirProveedorBanco()
{
    const char* elegido = std::getenv("QUMA_BANCO_CIFRADO");
    if (elegido && std::strcmp(elegido, "biblioteca") == 0) return ProveedorCifrado::UsarElDeLaBiblioteca();
    return ProveedorCifrado::Instalar();
}

const bool proveedorBancoInstalado = ElegirProveedorBanco();
}  // namespace
