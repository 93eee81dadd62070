#pragma once

#include <QObject>

#include <functional>

class QTimer;

// La búsqueda automática de una caja corre cuando el tecleo hace una pausa, no con cada
// tecla: un texto largo tecleado o pegado busca una sola vez.
class BusquedaEnPausa : public QObject {
    Q_OBJECT

public:
    BusquedaEnPausa(std::function<void()> buscar, QObject* padre);

    // Un cambio de texto: la búsqueda espera a la pausa (sin pausa, corre ya).
    void Pedir();
    void Cancelar();
    bool Pendiente() const;
    // Corre ya la búsqueda que esperaba la pausa, si había una.
    void Correr();

private:
    std::function<void()> buscar_;
    QTimer* pausa_;
};

// La pausa de todas las cajas, en milisegundos; 0 busca con cada cambio (las pruebas).
int PausaBusquedaAutomatica();
void FijarPausaBusquedaAutomatica(int milisegundos);
