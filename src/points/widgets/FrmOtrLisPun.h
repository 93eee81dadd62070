#pragma once

#include <QDialog>
#include <QString>

class BarraLista;
class Grilla;
class QCheckBox;
class QPushButton;

// "Lista de Puntos de Información (PI)": la lista modal de la que una ventana toma un punto.
// Muestra sólo los puntos que puede usar la ventana que la abre (por su código de opción)
// y le entrega el elegido por su ReceptorPunto (shared/ReceptorPunto.h). No tiene código
// de opción propio: su ayuda es la de la ventana que la abrió.
//
// Estado de la grilla: blanca, nada elegido (al cargar, tras cada búsqueda y cuando la
// barra toma el foco); gris, la fila actual elegida (la grilla tomó el foco con filas).
// "&Aceptar" sólo entrega en el estado gris. Cualquier otra salida no entrega nada.
class FrmOtrLisPun : public QDialog {
    Q_OBJECT

public:
    // codigo: el código de opción de la ventana que abre la lista.
    explicit FrmOtrLisPun(const QString& codigo, QWidget* padre = nullptr);

    // Muestra la lista de modo modal y vuelve cuando se cerró (y se descargó).
    static void Elegir(const QString& codigo, QWidget* padre = nullptr);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private slots:
    void on_CmdAceptar_clicked();
    void on_CmdCancelar_clicked();
    void on_ChkBus_toggled(bool marcada);

private:
    void CrearControles();
    void PrepararGrilla();
    void Cargar();
    void IniciarGrillaPuntos();
    void ListarPuntos(bool buscar);
    void Buscar();
    void Habilitar(bool habilitada);
    void SoltarAceptar();

    QString codigo_;
    QCheckBox* chkBus_;
    BarraLista* barra_;
    Grilla* vfxLis_;
    QPushButton* cmdAceptar_;
    QPushButton* cmdCancelar_;
};
