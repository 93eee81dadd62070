#pragma once

#include "shared/ReceptorMovimiento.h"
#include "shared/SentenciaLista.h"
#include "warehouse/DocumentosAlmacen.h"

#include <QDialog>

#include <optional>

class Grilla;
class QLabel;
class QLineEdit;
class QPushButton;

// El visor de un documento guardado del almacén (entrada, distribución, ajuste positivo o
// negativo): modal y de sólo lectura, con su número, la cabecera VfxCab, las líneas VfxSum
// con su fila de totales y la observación; "&Imprimir" lo imprime en la plantilla de su
// reporte. No cambia VentanaActual; al cerrarse, de cualquier forma, devuelve a
// TotalRegistros el valor que tenía al cargar, el que la ventana que lo abrió imprime.
class FrmOtrMov : public QDialog, public ReceptorMovimiento {
    Q_OBJECT

public:
    FrmOtrMov();

    void CargarVentana(const QString& codigo, int id) override;
    void done(int resultado) override;

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private slots:
    void on_CmdImprimir_clicked();
    void on_CmdCancelar_clicked();

private:
    void CrearControles();
    void IniciarGrillaCabecera(int filas);
    void IniciarGrillaDetalle();
    void ConsultarCabecera();
    void ConsultarDetalle();
    void TotalizarDetalle();
    void Imprimir();

    std::optional<ClaseMovimiento> clase_;
    int id_ = 0;
    int registrosGuardados_ = 0;
    bool encontrado_ = false;
    SentenciaLista consulta_;
    QLabel* picTit_;
    QLineEdit* txtDoc_;
    QLineEdit* txtNro_;
    QLineEdit* txtObs_;
    Grilla* vfxCab_;
    Grilla* vfxSum_;
    QPushButton* cmdImprimir_;
    QPushButton* cmdCancelar_;
};
