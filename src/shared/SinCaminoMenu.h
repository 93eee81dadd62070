#pragma once

#include <QStringList>

// Mientras vive, lo que se guarda no va por el camino del menú de la ventana de área activa
// (CaminoVentanaAbierta): es de una ventana que ningún perfil apaga y que se abre sobre
// cualquier otra sin ser hija de la principal (el registro de errores del menú "Ayuda"). Al
// terminar, salga como salga, vuelve el camino de antes.
class SinCaminoMenu {
public:
    SinCaminoMenu();
    ~SinCaminoMenu();
    SinCaminoMenu(const SinCaminoMenu&) = delete;
    SinCaminoMenu& operator=(const SinCaminoMenu&) = delete;

private:
    QStringList anterior_;
};
