#pragma once

#include "warehouse/InformeAlmacen.h"

#include <QWidget>

class ArchivosEnEspera;
class Grilla;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// Consolidación > Almacén > IMM de Almacén (IMMA): genera del libro de movimientos el informe
// mensual del almacén de un mes de la gestión, por fuente y por programa de salud, y lo
// guarda; el de diciembre cierra la gestión detrás de un Back Up obligatorio.
// Estados: Inicial (al abrir), Nuevo, Generado y Guardado; la grilla muestra cuál por su color.
class FrmQumAlmImm : public QWidget {
    Q_OBJECT

public:
    FrmQumAlmImm();

    // Las grillas de trabajo (VfxPrg, VfxImp, VfxInv) no se muestran: viven aquí.
    const InformeAlmacen& Informe() const { return informe_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private slots:
    void on_CmdNuevo_clicked();
    void on_CmdGenerar_clicked();
    void on_CmdAceptar_clicked();
    void on_CmdCancelar_clicked();

private:
    void IniciarGrillas();
    void VolverInicial();
    // Colores de las cajas y del mes, y qué se puede usar: editable en Nuevo, no en Inicial
    // ni Guardado (donde Cancelar cierra).
    void FijarEstado(quint32 color, bool editable);
    void Generar();
    void Guardar();
    bool GuardarBackUpAntesCerrar(ArchivosEnEspera& respaldo);
    void QuedarGuardado();
    void MostrarGrilla();
    void RechazarMes(const QString& mensaje);
    void DetenerEn(QPushButton* boton);
    int Mes() const;
    void MostrarMovimientosMes(int columna);
    void MenuDeGrilla(const QPoint& posicion);
    QString AyudaGrilla(const QPoint& posicion) const;
    void AbrirVisorImm();

    QComboBox* cboMes_;
    QLineEdit* txtMed_;
    QLineEdit* txtIns_;
    QLineEdit* txtRea_;
    QPushButton* cmdGenerar_;
    Grilla* vfxImm_;
    QList<QCheckBox*> casillas_;
    QPushButton* cmdAceptar_;
    QPushButton* cmdNuevo_;
    QPushButton* cmdCancelar_;

    InformeAlmacen informe_;
    bool cerrarAlCancelar_ = true;
    int idImma_ = 0;
};
