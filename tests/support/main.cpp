#include "shared/LecturaAnticipada.h"
#include "shared/ProveedorCifrado.h"
#include "shared/widgets/BusquedaEnPausa.h"

#include <QApplication>
#include <gtest/gtest.h>

// Todas las pruebas corren con una aplicación Qt (ventanas reales, sin pantalla).
int main(int argc, char* argv[])
{
    // Como el programa: el cifrado propio y la lectura anticipada antes de abrir cualquier
    // base y de otro hilo.
    ProveedorCifrado::Instalar();
    LecturaAnticipada::Instalar();
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication aplicacion(argc, argv);
    // Las pruebas no esperan relojes: la búsqueda automática corre con cada cambio, salvo
    // en las que fijan una pausa y la adelantan.
    FijarPausaBusquedaAutomatica(0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
