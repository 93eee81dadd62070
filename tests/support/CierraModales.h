#pragma once

#include <QObject>
#include <QStringList>

// Mientras vive, un diálogo o menú modal que se muestra se cierra como lo cerraría el usuario
// (Esc), con lo pendiente del ciclo de eventos; la prueba anota cuál fue y sigue. Para abrir
// ventanas que al cargarse pueden preguntar algo con un diálogo propio.
class CierraModales : public QObject {
public:
    CierraModales();
    ~CierraModales() override;
    QStringList vistos;  // clase y nombre de cada modal que se cerró

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};
