/*
 * Drives the program's windows without a user and saves what they show as PNG files. The gesture
 * functions find controls by object name, act on them and mostly finish in Procesar, so that the
 * window has been redrawn before Capturas takes its image. Console services stand in for dialogs
 * that would otherwise wait for an answer. Area captures register themselves in a shared list,
 * which CorrerTodas sorts and runs one after another on the same session.
 */
#include "Capturas.h"

#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Programa.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"
#include "shell/FrmOtrPrg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

void MensajesConsola::Mostrar(IconoMensaje, const QString& texto) { std::printf("Mensaje: %s\n", qPrintable(texto)); }

bool MensajesConsola::Preguntar(IconoMensaje, const QString& texto)
{
    std::printf("Pregunta (Sí): %s\n", qPrintable(texto));
    return true;
}

// The callback for a failed opening is ignored, since nothing is opened.
void EscritorioCaptura::AbrirArchivo(const QString& ruta, const std::function<void()>&)
{
    std::printf("Abriría: %s\n", qPrintable(ruta));
}

// Exits with code 1 so that whoever launched the captures sees a failure instead of a short but
// apparently good run.
void EscritorioCaptura::TerminarPrograma()
{
    std::fprintf(stderr, "El programa terminó antes de las capturas.\n");
    std::exit(1);
}

QString ArchivosFijos::ElegirArchivoGuardar(const QString&, const QString&, const QString& propuesta)
{
    // fileName() drops any folder from the proposal and the extension is added as given: with
    // ".pdf", "informes/Kardex" becomes "Kardex.pdf".
    return RutaPrograma(QFileInfo(propuesta).fileName() + extension_);
}

bool PantallaReal() { return QGuiApplication::platformName() != QLatin1String("offscreen"); }

// Offscreen the wait is 0, so the loop body runs once. On a real screen it keeps handling events
// for 400 ms, with short sleeps to spare the processor. The last call picks up events queued by
// the final round.
void Procesar()
{
    QElapsedTimer reloj;
    reloj.start();
    const int espera = PantallaReal() ? 400 : 0;
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (espera) QThread::msleep(10);
    } while (reloj.elapsed() < espera);
    QCoreApplication::processEvents();
}

namespace {

// Offscreen only the control itself is drawn; on a real screen the whole window that contains it
// is taken, even when a child control was passed.
QPixmap Imagen(QWidget* control)
{
    Procesar();
    if (!PantallaReal()) return control->grab();
    // En pantalla, la ventana con el marco que le puso el gestor de ventanas.
    QWidget* ventana = control->window();
    const QRect marco = ventana->frameGeometry();
    return ventana->screen()->grabWindow(0, marco.x(), marco.y(), marco.width(), marco.height());
}

}  // namespace

void Capturas::Guardar(QWidget* control, const QString& nombre) { Escribir(Imagen(control), nombre); }

void Capturas::GuardarPantalla(const QString& nombre)
{
    // Offscreen there is no desktop to photograph; skipping it does not count as a failure.
    if (!PantallaReal()) return;
    Procesar();
    Escribir(QGuiApplication::primaryScreen()->grabWindow(0), nombre);
}

// A modal dialog normally holds abrir() until it is closed, so the timer has to be running
// beforehand. It ticks inside the dialog's own event loop, every 50 ms, until a modal widget is
// active; then it takes the images and calls cerrar, which lets abrir() return.
void Capturas::GuardarDialogo(const QString& nombre, const std::function<void()>& abrir,
                              const std::function<void(QWidget*)>& cerrar)
{
    auto* espera = new QTimer;
    QObject::connect(espera, &QTimer::timeout, espera, [this, espera, nombre, cerrar] {
        QWidget* dialogo = QApplication::activeModalWidget();
        if (!dialogo) return;
        // The timer is still delivering its signal here, so its deletion is left to the event
        // loop.
        espera->deleteLater();
        Guardar(dialogo, nombre);
        GuardarPantalla(nombre + "-pantalla");
        cerrar(dialogo);
    });
    espera->start(50);
    abrir();
}

void Capturas::Escribir(const QPixmap& imagen, const QString& nombre)
{
    const QString ruta = salida_.filePath(nombre + ".png");
    const bool guardada = !imagen.isNull() && imagen.save(ruta);
    std::printf("%s %s\n", guardada ? "Guardada" : "NO se pudo guardar", qPrintable(ruta));
    // One failed image leaves the result false for good, but the remaining captures still run.
    bien_ &= guardada;
}

// Returns null when the window cannot be opened. Cerrar accepts that null; the other gestures use
// the pointer at once and need a real window.
QWidget* AbrirVentana(FrmMdi* principal, const QString& codigo)
{
    principal->Desactivar();
    VentanaActual = codigo;
    QWidget* ventana = principal->MostrarVentana(codigo);
    if (!ventana) std::fprintf(stderr, "No se pudo abrir %s\n", qPrintable(codigo));
    Procesar();
    return ventana;
}

// If escribir throws, Confirmar is not reached and the rows already written are undone.
void EscribirMuestra(const std::function<void(BaseDatos&)>& escribir)
{
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    escribir(bd);
    transaccion.Confirmar();
}

void EscribirGuionMuestra(std::string_view sql)
{
    EscribirMuestra([sql](BaseDatos& bd) { bd.EjecutarGuion(sql); });
}

void FijarEtapaCaptura(int etapa)
{
    EtapaActual = etapa;
    EtapaCargada = false;
}

QWidget* AbrirEnEtapa(FrmMdi* principal, int etapa, const QString& codigo)
{
    FijarEtapaCaptura(etapa);
    principal->AplicarPerfilMenu();
    return AbrirVentana(principal, codigo);
}

// A button that is not found is skipped without notice, and click() has no effect on a disabled
// one.
void Pulsar(QWidget* ventana, const char* boton)
{
    if (auto* b = ventana->findChild<QAbstractButton*>(QLatin1String(boton))) b->click();
    Procesar();
}

void DesplazarGrilla(QWidget* ventana, const char* grilla, bool aLaDerecha)
{
    auto* propia = ventana->findChild<Grilla*>(QLatin1String(grilla));
    if (!propia) return;
    QScrollBar* barra = propia->horizontalScrollBar();
    barra->setValue(aLaDerecha ? barra->maximum() : 0);
    Procesar();
}

void Cerrar(FrmMdi* principal, QWidget* ventana)
{
    if (!ventana) return;
    principal->CerrarVentana(ventana);
    principal->AplicarPerfilMenu();
    Procesar();
}

// The name may belong to a text box or a combo. In a combo that is not editable, a text missing
// from its list leaves the selection as it was.
void Poner(QWidget* ventana, const char* campo, const QString& texto)
{
    if (auto* caja = ventana->findChild<QLineEdit*>(QString::fromLatin1(campo))) caja->setText(texto);
    if (auto* combo = ventana->findChild<QComboBox*>(QString::fromLatin1(campo))) combo->setCurrentText(texto);
}

void NuevoConPrimerPeriodo(QWidget* ventana, const char* combo)
{
    Pulsar(ventana, "CmdNuevo");
    if (auto* periodos = ventana->findChild<QComboBox*>(QLatin1String(combo))) {
        periodos->setCurrentIndex(0);
        // Changing the index from code does not emit activated, which Qt reserves for a choice
        // made by the user, so it is emitted by hand.
        emit periodos->activated(0);
    }
    Procesar();
}

void Teclear(QWidget* control, const QString& texto)
{
    control->setFocus();
    for (const QChar c : texto) {
        QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(control, &tecla);
    }
}

// The services are installed by address, so the objects behind the references must outlive their
// use.
void EntornoCaptura::RestablecerServicios() const { Servicios::Instalar(&mensajes, &progreso, &archivos, &escritorio); }

namespace {

struct CapturaInscrita {
    int orden;
    const char* nombre;
    RegistroCaptura::Funcion funcion;
};

// A static inside the function is built on first use, so registrations made during static
// initialization in other files find the list ready, whatever their order.
std::vector<CapturaInscrita>& Inscritas()
{
    static std::vector<CapturaInscrita> inscritas;
    return inscritas;
}

}  // namespace

RegistroCaptura::RegistroCaptura(int orden, const char* nombre, Funcion funcion)
{
    Inscritas().push_back({orden, nombre, funcion});
}

void RegistroCaptura::CorrerTodas(const EntornoCaptura& entorno)
{
    // Sorts a copy, because registration order can depend on linking. Names are compared as text,
    // not as pointers: (10, "b"), (10, "a"), (5, "z") run as z, a, b.
    std::vector<CapturaInscrita> enOrden = Inscritas();
    std::sort(enOrden.begin(), enOrden.end(), [](const CapturaInscrita& a, const CapturaInscrita& b) {
        return a.orden != b.orden ? a.orden < b.orden : QLatin1String(a.nombre) < QLatin1String(b.nombre);
    });
    for (const CapturaInscrita& captura : enOrden) captura.funcion(entorno);
}
