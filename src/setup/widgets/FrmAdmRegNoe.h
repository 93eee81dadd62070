#pragma once

#include <QWidget>

#include <array>

class Grilla;
class QLineEdit;
class QPushButton;
struct GemeloNoEsencial;

// Administración > Registros > Medicamentos, Insumos o Reactivos NO Esenciales: las tres
// ventanas gemelas (FrmAdmRegMed, FrmAdmRegIns, FrmAdmRegRea) en una clase, con lo que las
// distingue como datos elegidos por el código de opción. Registra un suministro que la
// lista esencial de su clase no tiene, con un código propio; no lo selecciona, ni cambia
// o quita ninguno.
class FrmAdmRegNoe : public QWidget {
    Q_OBJECT

public:
    // "AdmRegMed", "AdmRegIns" o "AdmRegRea".
    explicit FrmAdmRegNoe(const QString& codigo);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private slots:
    void on_CmdNuevo_clicked();
    void on_CmdAceptar_clicked();
    void on_CmdCancelar_clicked();

private:
    void IniciarLista();
    // La búsqueda mientras se escribe, con los textos de las tres cajas.
    void Buscar();
    void BuscarAlEditar(QLineEdit* caja, int limite);
    // Cajas vacías, grises y apagadas, lista vacía y bloqueada, sólo Nuevo.
    void VolverInicial();
    bool Revisar();
    void Guardar();

    const GemeloNoEsencial& gemelo_;
    Grilla* vfx_;
    std::array<QLineEdit*, 3> cajas_;  // nombre, segunda y tercera caja
    QPushButton* cmdAceptar_;
    QPushButton* cmdNuevo_;
    QPushButton* cmdCancelar_;
    bool inicial_ = true;     // Cancelar cierra la ventana
    bool tecleando_ = false;  // se tecleó en alguna caja: la búsqueda sigue lo escrito
};
