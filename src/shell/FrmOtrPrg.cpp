#include "shell/FrmOtrPrg.h"

#include "shell/AparienciaVentanas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {

constexpr int kBarrasLlenas = 100;

// La barra: su texto es una "|" por barra; se dibuja como rayas finas para que las cien
// quepan en el ancho de la ventana. Cada raya ocupa píxeles enteros y todas están a la misma
// distancia: en posiciones fraccionarias se veían franjas de anchos distintos. El fondo gris
// mide lo que miden las cien rayas y queda centrado.
class BarraProgreso : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override
    {
        constexpr int kBorde = 2;
        const int paso = std::max(2, (width() - 2 * kBorde) / kBarrasLlenas);
        const int raya = paso / 2;
        const int fondo = 2 * kBorde + paso * (kBarrasLlenas - 1) + raya;
        const int izquierda = std::max(0, (width() - fondo) / 2);
        QPainter pintor(this);
        pintor.fillRect(QRect(izquierda, 0, fondo, height()), QColor(0x80, 0x80, 0x80));
        const int barras = int(text().size());
        for (int i = 0; i < barras; ++i)
            pintor.fillRect(QRect(izquierda + kBorde + paso * i, 3, raya, height() - 6), Qt::white);
    }
};

constexpr int kAnchoVentana = 260;

// Lo más que se espera a que el escritorio muestre la ventana recién abierta.
constexpr int kEsperaExposicion = 1000;

void Repintar(QWidget* ventana)
{
    // Una ventana recién mostrada no se ve hasta que el escritorio la expone: mientras tanto
    // se atienden los repintados (también los de lo que tapaba un diálogo que se cerró).
    QElapsedTimer espera;
    espera.start();
    while (ventana->windowHandle() && !ventana->windowHandle()->isExposed() && espera.elapsed() < kEsperaExposicion)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    ventana->repaint();
    // Sólo lo que se dibuja: el usuario no puede tocar nada mientras la operación trabaja.
    AtenderRepintados();
}

}  // namespace

FrmOtrPrg::FrmOtrPrg(QWidget* padre)
    : QWidget(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("FrmOtrPrg"));
    setWindowTitle(QStringLiteral("Cargando..."));
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);

    lblPrg_ = new BarraProgreso(this);
    lblPrg_->setObjectName(QStringLiteral("LblPrg"));
    lblPrg_->setFixedHeight(16);
    lblCar_ = new QLabel(QStringLiteral("Cargado: "), this);
    lblCar_->setObjectName(QStringLiteral("LblCar"));
    lblNro_ = new QLabel(QStringLiteral("0"), this);
    lblNro_->setObjectName(QStringLiteral("LblNro"));
    lblNro_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblNro_->setMinimumWidth(lblNro_->fontMetrics().horizontalAdvance(QStringLiteral("100")));
    label4_ = new QLabel(QStringLiteral("%"), this);
    label4_->setObjectName(QStringLiteral("Label4"));
    QPalette azul = palette();
    azul.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    lblCar_->setPalette(azul);
    lblNro_->setPalette(azul);
    QPalette oscuro = palette();
    oscuro.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x40));
    label4_->setPalette(oscuro);

    auto* cuenta = new QHBoxLayout;
    cuenta->setSpacing(2);
    cuenta->addWidget(lblCar_);
    cuenta->addWidget(lblNro_);
    cuenta->addWidget(label4_);
    cuenta->addStretch();
    auto* disposicion = new QVBoxLayout(this);
    disposicion->setContentsMargins(9, 9, 9, 6);
    disposicion->setSpacing(6);
    disposicion->addWidget(lblPrg_);
    disposicion->addLayout(cuenta);
    setFixedSize(kAnchoVentana, 64);
}

void FrmOtrPrg::changeEvent(QEvent* evento)
{
    QWidget::changeEvent(evento);
    // El escritorio dibuja el título en negrita junto a su icono y sus botones: la ventana se
    // ensancha lo necesario para que se lea entero ("Guardando copia de respaldo...").
    if (evento->type() != QEvent::WindowTitleChange) return;
    QFont negrita = font();
    negrita.setBold(true);
    const int barra = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    const int titulo = QFontMetrics(negrita).horizontalAdvance(windowTitle()) + 5 * barra;
    setFixedSize(std::max(kAnchoVentana, titulo), height());
}

void FrmOtrPrg::FijarAvance(int avance, bool medido)
{
    avance_ = std::clamp(avance, 0, kBarrasLlenas);
    lblPrg_->setText(QString(avance_, QLatin1Char('|')));
    lblNro_->setText(QString::number(avance_));
    lblCar_->setVisible(medido);
    lblNro_->setVisible(medido);
    label4_->setVisible(medido);
}

void FrmOtrPrg::Cerrar()
{
    cerrando_ = true;
    close();
}

void FrmOtrPrg::closeEvent(QCloseEvent* evento)
{
    // El usuario no la cierra: se va cuando termina la operación.
    if (cerrando_) evento->accept();
    else evento->ignore();
}

ProgresoVentana::~ProgresoVentana() { delete ventana_.data(); }

void ProgresoVentana::Iniciar(const QString& titulo, int total)
{
    const bool nueva = !ventana_;
    if (nueva) ventana_ = new FrmOtrPrg(QApplication::activeWindow());
    ventana_->setWindowTitle(titulo);
    if (nueva || ventana_->isHidden()) {
        ventana_->show();
        if (const QScreen* pantalla = ventana_->screen())
            ventana_->move(pantalla->availableGeometry().center() - ventana_->rect().center());
    }
    total_ = total;
    pasos_ = 0;
    ventana_->FijarAvance(0, total_ > 0);
    Repintar(ventana_);
}

void ProgresoVentana::Avanzar(int hecho)
{
    if (!ventana_) return;
    const bool apartada = ventana_->isHidden();
    if (apartada) ventana_->show();
    int avance = 0;
    if (total_ > 0) {
        avance = int(std::clamp<qint64>(qint64(hecho) * kBarrasLlenas / total_, 0, kBarrasLlenas));
    } else {
        // Sin medida conocida la barra sólo muestra que la operación sigue viva.
        avance = ++pasos_ % (kBarrasLlenas + 1);
    }
    if (avance == ventana_->Avance() && !apartada) return;
    ventana_->FijarAvance(avance, total_ > 0);
    Repintar(ventana_);
}

void ProgresoVentana::Apartar()
{
    if (ventana_) ventana_->hide();
}

void ProgresoVentana::Terminar()
{
    if (!ventana_) return;
    ventana_->Cerrar();
    ventana_ = nullptr;
}
