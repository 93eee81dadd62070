#pragma once

#include <QWidget>

class Grilla;
class QLineEdit;
class QPushButton;

// Administración > Registros > Programas de Salud: registra los programas de salud propios
// de la institución (hasta 25, activos o no) y los lista por siglas. No cambia, quita ni
// inactiva ninguno.
class FrmAdmRegPrg : public QWidget {
    Q_OBJECT

public:
    FrmAdmRegPrg();

private slots:
    void on_CmdNuevo_clicked();
    void on_CmdAceptar_clicked();
    void on_CmdCancelar_clicked();

private:
    void IniciarLista();
    void CargarLista();
    // Inicial: cajas vacías, grises y apagadas, lista vacía y bloqueada, sólo Nuevo.
    void VolverInicial();
    void Guardar(const QString& nombre, const QString& siglas);

    Grilla* vfxPrg_;
    QLineEdit* txtNom_;
    QLineEdit* txtSgs_;
    QPushButton* cmdAceptar_;
    QPushButton* cmdNuevo_;
    QPushButton* cmdCancelar_;
    bool nuevo_ = false;  // registrando; si no, inicial o guardado
};
