#pragma once

#include <QDialog>

class ArchivoConsolidacion;
class Grilla;
class QLineEdit;
class QPushButton;

// "Validar Información Reportada": antes de leer un archivo de consolidación (AC) de este
// sistema, el usuario aprueba vista por vista lo que la instalación que envía reporta en
// la gestión (sus IMM, los puntos que cada uno consolida, los suministros reportados y, en
// los meses que cierran un trimestre, sus CPT y supervisiones). Cada vista se arma de la
// copia privada del archivo; la ventana no escribe nada. El mes es MesSeleccionado.
class FrmOtrVal : public QDialog {
    Q_OBJECT

public:
    FrmOtrVal(const ArchivoConsolidacion& archivo, QWidget* dueno = nullptr);

    // Muestra la ventana de modo modal; true sólo si se aprobaron todas las vistas.
    static bool Aprobar(const ArchivoConsolidacion& archivo, QWidget* dueno);
    bool Aprobado() const { return aprobado_; }

private slots:
    void on_CmdAprobar_clicked();
    void on_CmdRechazar_clicked();

private:
    void CrearControles();
    void CargarVista(const QString& codigo);
    void AvanzarAprobacion();
    void ResaltarPeriodo(int columna);
    int VistasPorAprobar() const;

    const ArchivoConsolidacion& archivo_;
    int contadorAprobaciones_ = 0;
    bool aprobado_ = false;
    QLineEdit* txtInf_;
    QLineEdit* txtApr_;
    Grilla* vfxInf_;
    QPushButton* cmdAprobar_;
    QPushButton* cmdRechazar_;
};
