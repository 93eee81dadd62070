#pragma once

#include <QWidget>

class QLabel;
class QTextBrowser;
class QToolButton;

// El visor de ayuda: la página "Ayuda/<código de opción>.htm" de la carpeta del programa
// para el código de VentanaActual ("Mdi" sin ventana abierta, "Log" desde el ingreso).
// Es una ventana propia, no modal y una sola: pedirla otra vez sólo la trae al frente.
class FrmAyuMod : public QWidget {
    Q_OBJECT

public:
    FrmAyuMod();
    ~FrmAyuMod() override;

    // La ventana abierta, o una nueva si no hay ninguna (sin mostrarla).
    static FrmAyuMod* Instancia();
    // La muestra con la página del código actual, o trae al frente la que está abierta.
    static FrmAyuMod* Mostrar();

    // La ruta de la página del código; vacía si el código no es sólo letras y dígitos.
    static QString RutaPagina(const QString& codigo);

    int Paso() const { return paso_; }

private slots:
    void on_ImgIni_clicked();
    void on_ImgMen_clicked();
    void on_ImgMas_clicked();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void CargarPagina();
    // Un paso más grande (+1) o más chico (-1), con las proporciones del visor.
    void CambiarTamano(int sentido);
    void AplicarTamano();

    QWidget* picSho_;
    QTextBrowser* web_;
    QToolButton* imgIni_;
    QToolButton* imgMen_;
    QLabel* lblNro_;
    QToolButton* imgMas_;
    int paso_ = 0;
    // Tamaño del visor en twips, como las medidas de siempre.
    double anchoWeb_ = 6000;
    double altoWeb_ = 4250;
    bool centrada_ = false;
};
