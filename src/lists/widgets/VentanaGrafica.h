#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class Grilla;
class QLabel;
class QPushButton;

// La base de las ventanas de gráficas: "&Nuevo" elige la gráfica en el menú "Opciones" y
// carga su tabla en la grilla "VfxGra"; "&Imprimir" la lleva a Excel como "Datos" o
// "Gráfica"; "&Cancelar" vacía la grilla y, ya vacía, cierra la ventana. Los conteos se
// toman con "&Nuevo" y no siguen los cambios de la base hasta "&Cancelar" y "&Nuevo". No
// escribe nada en la base.
class VentanaGrafica : public QWidget {
    Q_OBJECT

protected:
    struct DisenoGrafica {
        QString nombre;        // "FrmSelGra"
        QString titulo;        // "Selección > Gráficas"
        QString imagen;        // "SelGra": la franja muestra SelGra.jpg y, con una gráfica, SelGraNr<n>.jpg
        QStringList opciones;  // los títulos de "Uno", "Dos", ... en el menú; las que faltan se ocultan
        bool imprimirPrimero;  // los botones en el orden Imprimir, Nuevo, Cancelar
    };
    explicit VentanaGrafica(DisenoGrafica diseno);

    // La gráfica elegida (0 es "Uno") sobre la conexión ya abierta: forma la grilla y la llena.
    virtual void CargarGrafica(int indice) = 0;
    // La tabla en pantalla a Excel, como "Datos" o "Grafica", con la conexión abierta.
    virtual void ImprimirGrafica(int indice, const QString& forma) = 0;

    Grilla* Tabla() const { return grilla_; }
    const QString& GraficaActual() const { return graficaActual_; }

private slots:
    void on_CmdNuevo_clicked();
    void on_CmdImprimir_clicked();
    void on_CmdCancelar_clicked();

private:
    void CrearControles();
    void MostrarTitulo(int indice);
    int IndiceGrafica() const;
    void MarcarBoton(QPushButton* boton);
    void TeclaGrilla(int tecla);
    void MenuDeGrilla(const QPoint& posicion);

    DisenoGrafica diseno_;
    QLabel* picTit_;
    Grilla* grilla_;
    QPushButton* cmdImprimir_;
    QPushButton* cmdNuevo_;
    QPushButton* cmdCancelar_;

    bool ventanaInicial_ = true;
    QString graficaActual_ = QStringLiteral("0");  // la palabra elegida en "Opciones": "Uno" ...
};
