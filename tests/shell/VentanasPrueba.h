#pragma once

#include "shell/Ventanas.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <ostream>

// Una ventana de área de prueba: anota el código con que se abrió.
class VentanaPrueba : public QWidget {
public:
    VentanaPrueba();
    QString codigo;
};

// Pone una ventana de prueba en cada código (y en las dos de "Ayuda") y devuelve el
// registro como estaba al destruirse.
class VentanasDePrueba {
public:
    VentanasDePrueba();
    ~VentanasDePrueba();
    // Quita un código mientras dure la prueba.
    void Quitar(const QString& codigo);

private:
    QHash<QString, std::pair<FabricaVentana, FormaVentana>> anteriores_;
    QStringList registrados_;
};
