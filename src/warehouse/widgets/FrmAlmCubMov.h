#pragma once

#include "warehouse/CuboMovimientos.h"

#include <QWidget>

#include <vector>

class Grilla;
class QComboBox;
class QPushButton;
class VistaCubo;

// Almacenamiento > Cubo Dinamico > Movimiento de Suministros: las cantidades y los valores
// del libro de una clase de movimiento, por fuente, programa, tipo y clasificación,
// pivoteados por suministro, año, trimestre, mes y costo unitario, y exportados a un libro.
class FrmAlmCubMov : public QWidget {
    Q_OBJECT

public:
    FrmAlmCubMov();

private slots:
    void on_CmdNuevo_clicked();
    void on_CmdGenerar_clicked();
    void on_CmdImprimir_clicked();
    void on_CmdCancelar_clicked();
    void on_CboFin_currentIndexChanged(int posicion);
    void on_CboMov_currentIndexChanged(int posicion);

private:
    void CargarClasesMovimiento();
    void CargarTiposMovimiento();
    void GenerarCuboMovimientos();
    void ExportarCuboMovimientos();
    void LimpiarFiltrosCubo();
    void ColorearFiltrosCubo(quint32 color);
    void HabilitarFiltrosCubo(bool habilitado);
    void MostrarCubo(bool visible);
    QList<QComboBox*> Filtros() const;

    QComboBox* cboFin_;
    QComboBox* cboPrg_;
    QComboBox* cboMov_;
    QComboBox* cboTip_;
    QComboBox* cboCla_;
    QPushButton* cmdGenerar_;
    QPushButton* cmdImprimir_;
    QPushButton* cmdNuevo_;
    QPushButton* cmdCancelar_;
    VistaCubo* cubRep_;
    Grilla* vfxCub_;

    bool ventanaInicial_ = true;
    // Lo leído en el último "&Generar": la hoja de datos del libro exportado.
    std::vector<RegistroCuboMovimientos> registros_;
};
