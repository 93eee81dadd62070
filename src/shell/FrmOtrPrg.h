#pragma once

#include "shared/Servicios.h"

#include <QPointer>
#include <QWidget>

class QLabel;

// La ventana de progreso de las operaciones largas: una barra de "|" y la cuenta de lo
// hecho, de 0 a 100. Muestra el avance real que la operación informa; no se puede usar,
// cerrar ni mover mientras la operación trabaja.
class FrmOtrPrg : public QWidget {
    Q_OBJECT

public:
    explicit FrmOtrPrg(QWidget* padre = nullptr);

    // Barras dibujadas (0 a 100); con medida desconocida la cuenta no se muestra.
    void FijarAvance(int avance, bool medido);
    int Avance() const { return avance_; }
    // Descarga la ventana.
    void Cerrar();

protected:
    void changeEvent(QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    QLabel* lblPrg_;
    QLabel* lblCar_;
    QLabel* lblNro_;
    QLabel* label4_;
    int avance_ = 0;
    bool cerrando_ = false;
};

// El servicio de progreso del programa, con esta ventana.
class ProgresoVentana : public ServicioProgreso {
public:
    ~ProgresoVentana() override;
    void Iniciar(const QString& titulo, int total) override;
    void Avanzar(int hecho) override;
    void Terminar() override;
    void Apartar() override;

    FrmOtrPrg* Ventana() const { return ventana_; }

private:
    QPointer<FrmOtrPrg> ventana_;
    int total_ = 0;
    int pasos_ = 0;  // avances informados sin medida conocida
};
