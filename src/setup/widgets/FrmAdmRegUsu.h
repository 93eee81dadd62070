#pragma once

#include <QList>
#include <QWidget>

class Grilla;
class QComboBox;
class QLineEdit;
class QPushButton;

// Administración > Registros > Usuarios: registra a cada persona que trabaja con el
// sistema con su cuenta de ingreso, lista las cuentas y las inactiva. Una cuenta se
// inactiva con Suprimir sobre la lista, después de dos preguntas y de escribir la
// contraseña de esa misma cuenta en la ventana de contraseña, que corre InactivarUsuarios.
class FrmAdmRegUsu : public QWidget {
    Q_OBJECT

public:
    FrmAdmRegUsu();

    // Inactiva la cuenta cuya contraseña acaba de confirmar la ventana de contraseña
    // (no la fila que tenga ahora la lista) y vuelve a cargar la lista.
    void InactivarUsuarios();

private slots:
    void on_CmdNuevo_clicked();
    void on_CmdAceptar_clicked();
    void on_CmdCancelar_clicked();

private:
    enum class Estado { Inicial, Nuevo, Guardado };

    void CrearControles();
    void ConectarEventos();
    QList<QWidget*> Campos() const;
    void FijarCampos(bool habilitados, quint32 color);
    void VaciarCampos();
    void VolverInicial();
    // Títulos, anchos, filas y marcas de la lista (la fila 1 queda elegida).
    void CargarLista();
    bool Comprobar();
    void Guardar();
    void PedirInactivacion();
    void MenuDeLista(const QPoint& posicion);

    QLineEdit* txtNom_;
    QLineEdit* txtApe_;
    QLineEdit* txtApm_;
    QLineEdit* txtIde_;
    QComboBox* cboExp_;
    QComboBox* cboPro_;
    QComboBox* cboCar_;
    QLineEdit* txtCel_;
    QLineEdit* txtCor_;
    QLineEdit* txtUsu_;
    QLineEdit* txtCo1_;
    QLineEdit* txtCo2_;
    Grilla* vfxUsu_;
    QPushButton* cmdNuevo_;
    QPushButton* cmdAceptar_;
    QPushButton* cmdCancelar_;
    Estado estado_ = Estado::Inicial;
    int cuentaPorInactivar_ = 0;  // UsuId entregado a la ventana de contraseña
};
