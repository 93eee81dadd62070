#pragma once

#include <QWidget>

class Grilla;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;

// El registro de errores y sugerencias: una fila de TblErrores por apertura, con el código
// de la ventana en que se trabajaba. Mientras se escribe muestra hasta 50 registros
// anteriores parecidos, para no registrar dos veces lo mismo.
class FrmAyuRep : public QWidget {
    Q_OBJECT

public:
    FrmAyuRep();
    ~FrmAyuRep() override;

    static constexpr int kLargoDescripcion = 250;

private slots:
    void on_CmdAceptar_clicked();
    void on_CmdCancelar_clicked();
    void on_TxtErr_textChanged();
    void on_VfxSim_mouseMoved(int fila, int columna);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void contextMenuEvent(QContextMenuEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void BuscarErroresSimilares();
    void GuardarError();
    void MostrarLetrasRestantes();

    Grilla* vfxSim_;
    QPlainTextEdit* txtErr_;
    QTextEdit* txtNro_;
    QComboBox* cboTip_;
    QPushButton* cmdAceptar_;
    QPushButton* cmdCancelar_;
    bool tecleado_ = false;  // la búsqueda de parecidos corre sólo después de teclear
    bool centrada_ = false;
};
