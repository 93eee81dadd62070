#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QTextBrowser;
class QToolButton;

// El visor de ayuda: la página "Ayuda/<código de opción>.htm" de la carpeta del programa
// para el código de VentanaActual ("Mdi" sin ventana abierta, "Log" desde el ingreso).
// Es una ventana propia y no modal, registrada con el código "AyuMod": pedirla otra vez
// mientras está abierta sólo la trae al frente, con su página y su tamaño.
class FrmAyuMod : public QWidget {
    Q_OBJECT

public:
    FrmAyuMod();
    ~FrmAyuMod() override;

    // La muestra sobre su dueña con la página del código actual, o trae al frente la que
    // está abierta; el foco queda en su franja superior.
    static FrmAyuMod* Mostrar(QWidget* duena);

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
    bool event(QEvent* evento) override;

private:
    void CargarPagina();
    // Un paso más grande (+1) o más chico (-1), con las proporciones del visor.
    void CambiarTamano(int sentido);
    void AplicarTamano();
    // Sube de paso mientras la ventana quepa al lado de "junto" (o en media pantalla).
    void AgrandarHastaCaber(const QWidget* junto);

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
    bool marcoRevisado_ = false;
    QPointer<QWidget> llamador_;  // la ventana activa al pedir la ayuda
};
