#pragma once

#include <QDialog>

#include <functional>

class Grilla;
class QLineEdit;
class QPushButton;

// "Puntos de Información (PI)": el usuario pasa a la lista de la derecha los puntos que
// entran en la consolidación. Al abrirse ningún punto queda elegido; "&Aceptar" marca los
// elegidos (PunSts = 1) y corre la generación de la ventana que lo abrió.
class FrmOtrSelPun : public QDialog {
    Q_OBJECT

public:
    // codigo: "QumImm", "QumRaa" o "QumCpt"; periodo: el mes o el trimestre elegido;
    // generar: lo que corre "&Aceptar" una vez marcados los puntos.
    FrmOtrSelPun(const QString& codigo, int periodo, std::function<void()> generar, QWidget* padre = nullptr);

    // true si la lista de puntos a consolidar ya tiene ese PunId.
    bool BuscarRepetidos(const QString& identificador) const;

protected:
    void mousePressEvent(QMouseEvent* evento) override;
    void reject() override;

private slots:
    void on_CmdTodos_clicked();
    void on_CmdAgregar_clicked();
    void on_CmdQuitar_clicked();
    void on_CmdAceptar_clicked();
    void on_CmdCancelar_clicked();

private:
    void Cargar();
    void PrepararLista(Grilla* lista);
    void AlEntrarLista(Grilla* lista);
    void MostrarCantidad();
    void FocoEnTodos();
    bool MarcarElegidos();

    QString codigo_;
    int periodo_;
    std::function<void()> generar_;
    Grilla* vfxRep_;
    Grilla* vfxCon_;
    QPushButton* cmdTodos_;
    QPushButton* cmdAgregar_;
    QLineEdit* txtNro_;
    QPushButton* cmdQuitar_;
    QPushButton* cmdAceptar_;
    QPushButton* cmdCancelar_;
    bool reposo_ = true;
};
