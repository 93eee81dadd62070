#pragma once

#include "shared/ReceptorSuministro.h"
#include "shared/SentenciaLista.h"

#include <QList>
#include <QWidget>

class Grilla;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// QUMA > Reportes > Kardex Valorado (KV): el libro de movimientos valorado de un suministro
// elegido en el selector, por un periodo de meses de la gestión, con la fila de totales, las
// columnas de cantidad que se ocultan, la bajada de una cantidad a su documento y la
// impresión en "QumRepKar". Sólo lee.
class FrmQumRepKar : public QWidget, public ReceptorSuministro {
    Q_OBJECT

public:
    FrmQumRepKar();

    using ReceptorSuministro::CargarSuministro;
    // El selector ("QumRepKar") entrega el suministro elegido.
    void CargarSuministro(qint64 id, const QString& codigo, const QString& nombre, const QString& forma,
                          const QString& concentracion, const QString& costo) override;

private slots:
    void on_CmdNuevo_clicked();
    void on_CmdImprimir_clicked();
    void on_CmdCancelar_clicked();

private:
    void IniciarGrillaKardex();
    void ConsultarKardex();
    void TotalizarKardex();
    void CambiarMes(QComboBox* combo);
    void VolverInicial();
    void AbrirDocumento(int columna);
    void MenuDeGrilla(const QPoint& posicion);
    void TeclaCombo(QComboBox* combo, int tecla);
    void TeclaGrilla(int tecla);

    QLineEdit* txtCod_;
    QLineEdit* txtNom_;
    QLineEdit* txtCos_;
    QLineEdit* txtSal_;
    QComboBox* cboMe1_;
    QComboBox* cboMe2_;
    QList<QCheckBox*> casillas_;
    Grilla* vfxKar_;
    QPushButton* cmdNuevo_;
    QPushButton* cmdImprimir_;
    QPushButton* cmdCancelar_;

    InscripcionReceptor<ReceptorSuministro> receptor_;
    qint64 selId_ = 0;
    SentenciaLista sentencia_;
    bool inicial_ = true;
};
