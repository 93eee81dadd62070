#include "shared/BaseDatos.h"
#include "shared/ProveedorCifrado.h"
#include "shared/widgets/BusquedaEnPausa.h"
#include "support/EntornoPrueba.h"

#include "shell/AplicacionQuma.h"
#include <gtest/gtest.h>

// Todas las pruebas corren con una aplicación Qt (ventanas reales, sin pantalla).
int main(int argc, char* argv[])
{
    // Como el programa: el motor antes de abrir cualquier base y de otro hilo.
    IniciarMotor();
    // Una escritura sin comprobar o una caja con la base tomada hace fallar la prueba que la
    // provoca, aunque la ventana atrape el error y siga.
    FijarAvisoDefecto(FallarPorDefecto);
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    AplicacionQuma aplicacion(argc, argv);
    // Las pruebas no esperan relojes: la búsqueda automática corre con cada cambio, salvo
    // en las que fijan una pausa y la adelantan.
    FijarPausaBusquedaAutomatica(0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
