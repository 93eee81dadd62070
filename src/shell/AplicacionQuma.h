#pragma once

#include <QApplication>

// La aplicación del programa (y de las pruebas): entrega cada evento con la última red de
// Errores (EntregarConRed), así lo que escapa de un manejador es un defecto que se registra y
// se muestra con "ACError", y la ventana sigue usable.
class AplicacionQuma : public QApplication {
public:
    AplicacionQuma(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;
};
