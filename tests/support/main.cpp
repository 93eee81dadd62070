#include "shared/ProveedorCifrado.h"

#include <QApplication>
#include <gtest/gtest.h>

// Todas las pruebas corren con una aplicación Qt (ventanas reales, sin pantalla).
int main(int argc, char* argv[])
{
    // Como el programa: el cifrado propio antes de abrir cualquier base y de otro hilo.
    ProveedorCifrado::Instalar();
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication aplicacion(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
