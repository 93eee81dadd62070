#pragma once

#include <QComboBox>

// Una lista que se pone sobre una celda de la grilla para elegir su valor. Sólo la
// elección en la lista desplegada cuenta como respuesta (además de Enter, que la ventana
// atiende): las flechas o la rueda con la lista cerrada muestran otra opción sin tomarla.
class ComboRespuesta : public QComboBox {
public:
    using QComboBox::QComboBox;
    bool Desplegada() const { return desplegada_; }
    void Olvidar() { desplegada_ = false; }

protected:
    void showPopup() override;
    void keyPressEvent(QKeyEvent* evento) override;
    void wheelEvent(QWheelEvent* evento) override;

private:
    bool desplegada_ = false;
};
