#pragma once

#include "lists/widgets/VentanaEleccion.h"

#include <QString>

// "Lista de Puntos de Información (PI)": la lista modal de la que una ventana toma un punto.
// Muestra sólo los puntos que puede usar la ventana que la abre (por su código de opción)
// y le entrega el elegido por su ReceptorPunto (shared/ReceptorPunto.h). No tiene código
// de opción propio: su ayuda es la de la ventana que la abrió. Cada carga (también la de
// "?" con una fila elegida) deja la grilla sin nada elegido: la fila se elige otra vez.
class FrmOtrLisPun : public VentanaEleccion {
    Q_OBJECT

public:
    // codigo: el código de opción de la ventana que abre la lista.
    explicit FrmOtrLisPun(const QString& codigo);

    // Muestra la lista de modo modal y vuelve cuando se cerró (y se descargó).
    static void Elegir(const QString& codigo);

protected:
    void LlenarColumnas() override;
    void Cargar(bool buscar) override;
    void Entregar(int fila) override;

private:
    QString codigo_;
};
