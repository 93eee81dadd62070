#include "shell/FrmAyuMod.h"

#include "shared/ListaReportesGuardados.h"
#include "shared/Programa.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/AparienciaVentanas.h"
#include "shell/Ventanas.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwipsPorPixel = 15.0;
constexpr double kAltoBarra = 300;  // la franja de los botones, sobre el visor
constexpr double kPasoAncho = 1000;
constexpr double kAltoMaximo = 8490;  // desde aquí no crece más (paso 6)
constexpr double kAltoMinimo = 4500;  // hasta aquí no se achica más (paso 0)

int Pixeles(double twips) { return qRound(twips / kTwipsPorPixel); }

const RegistroVentana registroFrmAyuMod(
    {"AyuMod"}, [](const QString&) { return new FrmAyuMod; }, FormaVentana::Independiente);

QToolButton* BotonImagen(QWidget* padre, const char* nombre, double x, const QString& texto, const QString& ayuda)
{
    auto* boton = new QToolButton(padre);
    boton->setObjectName(QString::fromLatin1(nombre));
    boton->setAutoRaise(true);
    boton->setText(texto);
    boton->setToolTip(ayuda);
    boton->setFocusPolicy(Qt::NoFocus);
    boton->setGeometry(Pixeles(x), Pixeles(45), Pixeles(240), Pixeles(240));
    return boton;
}

}  // namespace

FrmAyuMod::FrmAyuMod()
{
    setObjectName(QStringLiteral("FrmAyuMod"));
    llamador_ = QApplication::activeWindow();
    setWindowTitle(QStringLiteral("Ayuda > Módulo de Ayuda QUMA"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty(kSoloAlFrente, true);
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, Qt::white);
    setPalette(fondo);

    // La franja negra de arriba tiene el foco del teclado (Escape cierra).
    picSho_ = CrearFranjaSuperior(this);
    picSho_->setFocusPolicy(Qt::StrongFocus);
    picSho_->installEventFilter(this);

    imgIni_ = BotonImagen(this, "ImgIni", 45, QString(), QStringLiteral("Página de inicio"));
    imgIni_->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    imgMen_ = BotonImagen(this, "ImgMen", 500, QStringLiteral("-"), QStringLiteral("Reducir ventana"));
    lblNro_ = new QLabel(QStringLiteral("0"), this);
    lblNro_->setObjectName(QStringLiteral("LblNro"));
    lblNro_->setAlignment(Qt::AlignCenter);
    lblNro_->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128); background: transparent;"));
    lblNro_->setGeometry(Pixeles(700), Pixeles(60), Pixeles(255), Pixeles(210));
    imgMas_ = BotonImagen(this, "ImgMas", 930, QStringLiteral("+"), QStringLiteral("Ampliar ventana"));

    web_ = new QTextBrowser(this);
    web_->setObjectName(QStringLiteral("Web"));
    web_->setOpenLinks(true);

    QMetaObject::connectSlotsByName(this);
    AplicarTamano();
    CargarPagina();
}

FrmAyuMod::~FrmAyuMod() = default;

FrmAyuMod* FrmAyuMod::Mostrar(QWidget* duena)
{
    auto* ayuda = qobject_cast<FrmAyuMod*>(MostrarVentanaIndependiente(QStringLiteral("AyuMod"), duena));
    if (ayuda) ayuda->picSho_->setFocus();
    return ayuda;
}

QString FrmAyuMod::RutaPagina(const QString& codigo)
{
    // El código forma un nombre de archivo: sólo letras y dígitos, nada de rutas.
    static const QRegularExpression kCodigo(QStringLiteral("^[A-Za-z0-9]+$"));
    if (!kCodigo.match(codigo).hasMatch()) return QString();
    return RutaPrograma(QStringLiteral("Ayuda/") + codigo + QStringLiteral(".htm"));
}

void FrmAyuMod::CargarPagina()
{
    // Sin página para el código el visor queda vacío, sin mensaje. Un código angostado a
    // una fuente muestra la página de su familia.
    const QString ruta = RutaPagina(CodigoFamiliaReporte(VentanaActual));
    if (!ruta.isEmpty() && QFileInfo(ruta).isFile()) {
        web_->setSource(QUrl::fromLocalFile(ruta));
    } else {
        web_->setSource(QUrl());
        web_->clear();
    }
}

void FrmAyuMod::on_ImgIni_clicked() { CargarPagina(); }

void FrmAyuMod::on_ImgMen_clicked() { CambiarTamano(-1); }

void FrmAyuMod::on_ImgMas_clicked() { CambiarTamano(+1); }

void FrmAyuMod::CambiarTamano(int sentido)
{
    if (sentido > 0 ? altoWeb_ >= kAltoMaximo : altoWeb_ <= kAltoMinimo) return;
    paso_ += sentido;
    lblNro_->setText(QString::number(paso_));
    const double anchoAnterior = std::round(anchoWeb_);
    anchoWeb_ += sentido * kPasoAncho;
    altoWeb_ = altoWeb_ * anchoWeb_ / anchoAnterior;
    AplicarTamano();
}

void FrmAyuMod::AplicarTamano()
{
    // La ventana crece desde su esquina: la posición no cambia.
    const int ancho = Pixeles(anchoWeb_);
    const int barra = Pixeles(kAltoBarra);
    picSho_->setGeometry(0, 0, ancho, 1);
    web_->setGeometry(0, barra, ancho, Pixeles(altoWeb_));
    setFixedSize(ancho, barra + Pixeles(altoWeb_));
}

bool FrmAyuMod::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == picSho_ && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void FrmAyuMod::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (centrada_) return;
    centrada_ = true;
    // Al lado de la ventana que pidió la ayuda, para leerla sin taparla, y en el paso más
    // grande que cabe allí: el tamaño de apertura no se lee en las pantallas de hoy.
    const QWidget* junto = parentWidget() ? parentWidget()->window() : llamador_.data();
    AgrandarHastaCaber(junto);
    ColocarAlLado(this, junto);
    picSho_->setFocus();
}

bool FrmAyuMod::event(QEvent* evento)
{
    const bool hecho = QWidget::event(evento);
    // Algunos gestores de ventanas ponen el marco por su cuenta después de colocarla (el
    // título quedaba sobre el borde de la pantalla): con el marco ya puesto se revisa una vez.
    const bool llegoMarco = evento->type() == QEvent::Move || evento->type() == QEvent::WindowActivate;
    if (llegoMarco && centrada_ && !marcoRevisado_ && frameGeometry() != geometry()) {
        marcoRevisado_ = true;
        MantenerMarcoEnPantalla(this);
    }
    return hecho;
}

void FrmAyuMod::AgrandarHastaCaber(const QWidget* junto)
{
    const QScreen* pantalla = junto ? junto->screen() : screen();
    if (!pantalla) return;
    const QRect area = pantalla->availableGeometry();
    int libre = area.width() / 2;
    if (junto) {
        const QRect otra = MarcoVentana(junto);
        libre = std::max({libre, area.right() - otra.right(), otra.left() - area.left()});
    }
    const QMargins margenes = BordeVentana(this, junto);
    const QSize borde(margenes.left() + margenes.right(), margenes.top() + margenes.bottom());
    while (altoWeb_ < kAltoMaximo) {
        const double ancho = anchoWeb_ + kPasoAncho;
        const int alto = Pixeles(kAltoBarra) + Pixeles(altoWeb_ * ancho / anchoWeb_);
        if (Pixeles(ancho) + borde.width() > libre || alto + borde.height() > area.height()) break;
        CambiarTamano(+1);
    }
}
