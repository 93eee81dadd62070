#include "shared/widgets/Campos.h"

#include "platform/widgets/ColoresQt.h"
#include "shared/Colores.h"
#include "shared/Decimales.h"
#include "shared/Mensajes.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/Teclas.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

namespace {

constexpr const char* kNombreComportamiento = "quma_comportamiento";
// Una comprobación que deja el campo rojo pide que el foco que le da no lo vuelva amarillo.
constexpr const char* kConservarColor = "quma_conservarColor";

bool EsCaja(const QWidget* campo)
{
    return qobject_cast<const QLineEdit*>(campo) || qobject_cast<const QPlainTextEdit*>(campo);
}

bool SoloLectura(const QWidget* campo)
{
    if (const auto* linea = qobject_cast<const QLineEdit*>(campo)) return linea->isReadOnly();
    if (const auto* texto = qobject_cast<const QPlainTextEdit*>(campo)) return texto->isReadOnly();
    return true;
}

// El campo perdió el foco sólo porque su ventana dejó de ser la activa (un mensaje encima).
constexpr const char* kFocoSuelto = "quma_focoSuelto";

// El foco pasa de un control a otro de la ventana. Un menú emergente o un mensaje que se
// abre y se cierra no lo mueven: el campo sigue amarillo y su texto no queda seleccionado
// (la tecla siguiente no lo reemplaza). El primer foco de una ventana que se muestra sí cuenta.
bool CambioDeFoco(QWidget* campo, const QFocusEvent* evento)
{
    if (evento->reason() == Qt::PopupFocusReason) return false;
    if (evento->reason() != Qt::ActiveWindowFocusReason) {
        campo->setProperty(kFocoSuelto, QVariant());
        return true;
    }
    if (evento->lostFocus()) {
        campo->setProperty(kFocoSuelto, true);
        return false;
    }
    const bool vuelve = campo->property(kFocoSuelto).toBool();
    campo->setProperty(kFocoSuelto, QVariant());
    return !vuelve;
}

// Los campos que quedaron amarillos al pasar su ventana a segundo plano (un mensaje o un
// selector encima). Si al volver el foco va a otro campo, ellos no se enteran: el que lo
// recibe los devuelve a su color, y sólo uno queda amarillo.
QList<QPointer<QWidget>>& CamposSueltos()
{
    static QList<QPointer<QWidget>> sueltos;
    return sueltos;
}

void RestaurarColorReposo(QWidget* campo)
{
    if (qobject_cast<QPushButton*>(campo)) {
        if (ColorFondo(campo) == kColorAmarillo) FijarColorFondo(campo, kColorCaraBoton);
    } else if (auto* combo = qobject_cast<QComboBox*>(campo)) {
        RestaurarColorCombo(combo);
    } else {
        RestaurarColorTexto(campo);
    }
}

void SoltarOtrosAmarillos(const QWidget* conFoco)
{
    CamposSueltos().removeIf([conFoco](const QPointer<QWidget>& campo) {
        if (!campo) return true;
        if (campo == conFoco || campo->window() != conFoco->window() || campo->hasFocus()) return false;
        campo->setProperty(kFocoSuelto, QVariant());
        RestaurarColorReposo(campo);
        return true;
    });
    // En un botón el amarillo sólo señala el foco: un botón que lo perdió mientras un menú
    // emergente o un selector tapaban su ventana no se enteró, y no queda amarillo junto al nuevo.
    for (QPushButton* boton : conFoco->window()->findChildren<QPushButton*>())
        if (boton != conFoco && !boton->hasFocus() && ColorFondo(boton) == kColorAmarillo)
            FijarColorFondo(boton, kColorCaraBoton);
}

// La ventana de un campo: la hija de la principal en la que está, o su ventana propia.
QWidget* VentanaDe(QWidget* campo)
{
    for (QWidget* w = campo; w; w = w->parentWidget())
        if (w->isWindow() || (w->parentWidget() && w->parentWidget()->inherits("QMdiSubWindow"))) return w;
    return campo;
}

// Un campo que el usuario llena: caja editable, combo o fecha.
bool SeLlena(QWidget* w)
{
    return qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) || (EsCaja(w) && !SoloLectura(w));
}

// El primer campo que el usuario llena, en el orden del tabulador.
QWidget* PrimerCampoEditable(QWidget* ventana)
{
    for (QWidget* w = ventana->nextInFocusChain(); w && w != ventana; w = w->nextInFocusChain()) {
        if (!ventana->isAncestorOf(w) || !w->isEnabled() || !w->isVisible() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        QWidget* padre = w->parentWidget();
        if (qobject_cast<QAbstractSpinBox*>(padre) || qobject_cast<QComboBox*>(padre)) continue;
        if (SeLlena(w)) return w;
    }
    return nullptr;
}

// Un botón que se apaga teniendo el foco lo pasa al siguiente de la cadena, casi siempre
// otro botón ("&Cancelar"), donde el teclado no escribe nada. "&Nuevo" pulsado con Alt+N
// lo deja donde estaba: en un botón o en la grilla bloqueada. Si la ventana no lo llevó a
// otro lado, va al primer campo que el usuario llena.
void FocoTrasApagarse(QWidget* boton)
{
    QPointer<QWidget> siguiente = QApplication::focusWidget();
    QPointer<QWidget> ventana = VentanaDe(boton);
    if (!siguiente || !ventana->isAncestorOf(siguiente)) return;
    const bool enBoton = qobject_cast<QAbstractButton*>(siguiente.data());
    const bool nuevoSinFoco = boton->objectName() == QLatin1String("CmdNuevo") && !SeLlena(siguiente);
    if (!enBoton && !nuevoSinFoco) return;
    QTimer::singleShot(0, ventana.data(), [siguiente, ventana] {
        if (!siguiente || !ventana || QApplication::focusWidget() != siguiente) return;
        if (QWidget* campo = PrimerCampoEditable(ventana)) campo->setFocus(Qt::OtherFocusReason);
    });
}

constexpr const char* kNombreRotulo = "quma_rotuloDeCampo";

// La tecla Alt+letra de un rótulo lleva el foco a su campo; con el campo apagado la tecla
// queda sólo para el botón que la comparte ("Ca&ntidad:" y "&Nuevo"), como en el escritorio
// de siempre. El rótulo se apaga con su campo sin cambiar de aspecto.
class RotuloDeCampo : public QObject {
public:
    RotuloDeCampo(QLabel* rotulo, QWidget* campo) : QObject(campo), rotulo_(rotulo)
    {
        setObjectName(QLatin1String(kNombreRotulo));
        QPalette paleta = rotulo->palette();
        paleta.setColor(QPalette::Disabled, QPalette::WindowText, paleta.color(QPalette::Active, QPalette::WindowText));
        rotulo->setPalette(paleta);
        campo->installEventFilter(this);
        Seguir(campo);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::EnabledChange) Seguir(static_cast<QWidget*>(objeto));
        return false;
    }

private:
    void Seguir(const QWidget* campo)
    {
        if (rotulo_) rotulo_->setEnabled(campo->isEnabled());
    }
    QPointer<QLabel> rotulo_;
};

// Habilitado por sí mismo, como la propiedad de siempre, aunque su ventana no lo esté.
bool Habilitado(const QWidget* campo) { return !campo->testAttribute(Qt::WA_ForceDisabled); }

void InsertarTexto(QWidget* caja, const QString& texto)
{
    if (auto* linea = qobject_cast<QLineEdit*>(caja)) linea->insert(texto);
    else if (auto* multilinea = qobject_cast<QPlainTextEdit*>(caja)) multilinea->insertPlainText(texto);
}

void DarFoco(QWidget* campo)
{
    if (Habilitado(campo)) campo->setFocus(Qt::OtherFocusReason);
}

// Rojo y foco; el rojo queda hasta que el campo vuelva a tomar el foco y lo pierda.
void DarFocoRojo(QWidget* campo)
{
    FijarColorFondo(campo, kColorRojo);
    if (!campo->hasFocus()) campo->setProperty(kConservarColor, true);
    DarFoco(campo);
}

// Mensaje, amarillo y foco: el orden de todas las comprobaciones.
bool Rechazar(QWidget* campo, const QString& mensaje)
{
    MostrarAdvertencia(mensaje);
    FijarColorFondo(campo, kColorAmarillo);
    DarFoco(campo);
    return true;
}

}  // namespace

ComportamientoCampo::ComportamientoCampo(QWidget* campo) : QObject(campo), campo_(campo)
{
    setObjectName(QLatin1String(kNombreComportamiento));
    campo->installEventFilter(this);
    campo->setMouseTracking(true);
    // Qt deja el cursor al final del texto que pone el programa: una caja angosta que sólo
    // muestra mostraría el final y no su comienzo ("ed de Salud Urbana").
    if (auto* linea = qobject_cast<QLineEdit*>(campo))
        connect(linea, &QLineEdit::textChanged, this, [linea] {
            if (linea->isReadOnly() || !linea->isEnabled()) linea->setCursorPosition(0);
        });
    // El menú, el ratón y lo que se suelta sobre una caja de varias líneas llegan a su área visible.
    if (auto* multilinea = qobject_cast<QPlainTextEdit*>(campo)) {
        multilinea->viewport()->installEventFilter(this);
        multilinea->viewport()->setMouseTracking(true);
        multilinea->setTabChangesFocus(true);
    }
}

void ComportamientoCampo::FijarFiltro(FiltroTecla filtro, Conversion conversion)
{
    filtro_ = filtro;
    conversion_ = conversion;
    // Arrastrar texto sobre la caja no pasaría por el filtro; las cajas de siempre no lo aceptaban.
    const bool aceptar = filtro_ == nullptr;
    campo_->setAcceptDrops(aceptar);
    if (auto* multilinea = qobject_cast<QPlainTextEdit*>(campo_)) multilinea->viewport()->setAcceptDrops(aceptar);
}

QString ComportamientoCampo::Filtrar(const QString& texto) const
{
    QString resultado;
    resultado.reserve(texto.size());
    for (QChar caracter : texto) {
        if (conversion_ == Conversion::Mayusculas) caracter = caracter.toUpper();
        else if (conversion_ == Conversion::Minusculas) caracter = caracter.toLower();
        if (PasaFiltro(filtro_, caracter)) {
            resultado += caracter;
            continue;
        }
        // "JOSÉ" no pierde su última letra en una caja que sólo toma mayúsculas: queda "JOSE".
        const QChar vocal = VocalSinMarca(caracter);
        if (vocal != caracter && vocal.isUpper() && PasaFiltro(filtro_, vocal)) resultado += vocal;
    }
    return resultado;
}

bool ComportamientoCampo::eventFilter(QObject* objeto, QEvent* evento)
{
    QWidget* campo = campo_;
    switch (evento->type()) {
    case QEvent::FocusIn: {
        if (objeto != campo) break;
        SoltarOtrosAmarillos(campo);
        if (!CambioDeFoco(campo, static_cast<QFocusEvent*>(evento))) break;
        if (campo->property(kConservarColor).toBool()) {
            campo->setProperty(kConservarColor, QVariant());
        } else {
            FijarColorFondo(campo, kColorAmarillo);
        }
        if (EsCaja(campo)) SeleccionarTexto(campo);
        break;
    }
    case QEvent::FocusOut: {
        if (objeto != campo) break;
        if (!CambioDeFoco(campo, static_cast<QFocusEvent*>(evento))) {
            if (campo->property(kFocoSuelto).toBool() && !CamposSueltos().contains(campo))
                CamposSueltos().append(campo);
            break;
        }
        campo->setProperty(kConservarColor, QVariant());
        if (qobject_cast<QPushButton*>(campo)) FijarColorFondo(campo, kColorCaraBoton);
        else RestaurarColorReposo(campo);
        if (qobject_cast<QPushButton*>(campo) && !campo->isEnabled()) FocoTrasApagarse(campo);
        break;
    }
    case QEvent::EnabledChange:
        if (objeto == campo && !campo->isEnabled() && campo->objectName() == QLatin1String("CmdNuevo"))
            FocoTrasApagarse(campo);
        // Lo tecleado deja el cursor al final: la caja que pasa a sólo mostrar (lo guardado)
        // muestra el comienzo de su texto, no "OORDINACION RED NORTE CENTRAL". Sólo la que se
        // apaga ella misma: la ventana ocupada un momento no mueve el cursor de lo que se teclea.
        if (auto* linea = qobject_cast<QLineEdit*>(campo);
            linea && objeto == campo && linea->testAttribute(Qt::WA_ForceDisabled))
            linea->setCursorPosition(0);
        break;
    case QEvent::ReadOnlyChange:
        if (auto* linea = qobject_cast<QLineEdit*>(campo); linea && objeto == campo && linea->isReadOnly())
            linea->setCursorPosition(0);
        break;
    case QEvent::KeyPress:
        if (objeto == campo) return FiltrarTecla(campo, static_cast<QKeyEvent*>(evento));
        break;
    case QEvent::InputMethod: {
        if (!filtro_ || reenviando_ || objeto != campo) break;
        auto* metodo = static_cast<QInputMethodEvent*>(evento);
        const QString filtrado = Filtrar(metodo->commitString());
        if (filtrado == metodo->commitString()) break;
        QInputMethodEvent corregido(metodo->preeditString(), metodo->attributes());
        corregido.setCommitString(filtrado, metodo->replacementStart(), metodo->replacementLength());
        reenviando_ = true;
        QCoreApplication::sendEvent(campo, &corregido);
        reenviando_ = false;
        return true;
    }
    case QEvent::ContextMenu:
        if (filtro_ && EsCaja(campo) && !SoloLectura(campo))
            return MenuContextual(campo, static_cast<QContextMenuEvent*>(evento));
        break;
    case QEvent::MouseButtonRelease: {
        // El botón del medio pega la selección del sistema.
        const auto* raton = static_cast<QMouseEvent*>(evento);
        if (filtro_ && raton->button() == Qt::MiddleButton && EsCaja(campo) && !SoloLectura(campo) &&
            QGuiApplication::clipboard()->supportsSelection()) {
            PegarFiltrado(campo, QClipboard::Selection);
            return true;
        }
        break;
    }
    case QEvent::MouseMove: emit mouseMoved(); break;
    default: break;
    }
    return false;
}

bool ComportamientoCampo::FiltrarTecla(QWidget* campo, QKeyEvent* tecla)
{
    if (reenviando_) return false;
    // Tab sólo mueve el foco, como siempre: no es una tecla del campo.
    if (tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab) return false;
    const QPointer<QWidget> vivo(campo);
    emit keyDown(tecla->key(), tecla->modifiers());
    if (!vivo) return true;
    // Enter pulsa el botón que tiene el foco, como la barra espaciadora, en toda ventana.
    if (auto* boton = qobject_cast<QPushButton*>(campo)) {
        const bool intro = EsEnter(tecla->key());
        if (!intro || (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) return false;
        if (boton->isEnabled() && !tecla->isAutoRepeat()) boton->click();
        return true;
    }
    if (!filtro_ || !EsCaja(campo) || SoloLectura(campo)) return false;

    if (tecla->matches(QKeySequence::Paste)) {
        PegarFiltrado(campo, QClipboard::Clipboard);
        return true;
    }
    const Qt::KeyboardModifiers modificadores =
        tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // En una caja de varias líneas Enter es un carácter más (el 13).
    if (qobject_cast<QPlainTextEdit*>(campo) && !modificadores && EsEnter(tecla->key())) {
        int codigo = kCodigoEnter;
        filtro_(codigo);
        return codigo == 0;
    }
    const QString texto = tecla->text();
    if (modificadores || texto.isEmpty() || !texto[0].isPrint()) return false;
    const QString aceptado = Filtrar(texto);
    if (aceptado == texto) return false;
    if (aceptado.isEmpty()) return true;
    // La tecla convertida (mayúscula o minúscula) sigue el camino normal del campo.
    QKeyEvent convertida(QEvent::KeyPress, tecla->key(), tecla->modifiers(), aceptado, tecla->isAutoRepeat(),
                         ushort(tecla->count()));
    reenviando_ = true;
    QCoreApplication::sendEvent(campo, &convertida);
    reenviando_ = false;
    return true;
}

void ComportamientoCampo::PegarFiltrado(QWidget* campo, int modo)
{
    const QString texto = QGuiApplication::clipboard()->text(QClipboard::Mode(modo));
    if (!pegarEntero_) {
        InsertarTexto(campo, Filtrar(texto));
        return;
    }
    if (conversion_ == Conversion::Mayusculas) InsertarTexto(campo, texto.toUpper());
    else if (conversion_ == Conversion::Minusculas) InsertarTexto(campo, texto.toLower());
    else InsertarTexto(campo, texto);
}

bool ComportamientoCampo::MenuContextual(QWidget* campo, QContextMenuEvent* evento)
{
    QPointer<QMenu> menu;
    if (auto* linea = qobject_cast<QLineEdit*>(campo)) menu = linea->createStandardContextMenu();
    else if (auto* multilinea = qobject_cast<QPlainTextEdit*>(campo))
        menu = multilinea->createStandardContextMenu(multilinea->viewport()->mapFrom(campo, evento->pos()));
    if (!menu) return false;
    // El menú es nuestro: se borra al salir aunque lo que corre mientras está abierto falle;
    // si se fue con su campo, no queda nada que borrar.
    const auto borrarMenu = qScopeGuard([&menu] { delete menu.data(); });
    // El "Pegar" del menú pasa por el mismo filtro que las teclas.
    if (QAction* pegar = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        QObject::disconnect(pegar, &QAction::triggered, nullptr, nullptr);
        connect(pegar, &QAction::triggered, this, [this, campo] { PegarFiltrado(campo, QClipboard::Clipboard); });
    }
    menu->exec(evento->globalPos());
    return true;
}

ComportamientoCampo* Comportamiento(QWidget* campo)
{
    if (!campo) return nullptr;
    return campo->findChild<ComportamientoCampo*>(QLatin1String(kNombreComportamiento), Qt::FindDirectChildrenOnly);
}

ComportamientoCampo* PrepararCampo(QWidget* campo)
{
    if (!campo) return nullptr;
    if (ComportamientoCampo* existente = Comportamiento(campo)) return existente;
    return new ComportamientoCampo(campo);
}

void PrepararCampos(QWidget* ventana)
{
    if (!ventana) return;
    for (QWidget* campo : ventana->findChildren<QWidget*>()) {
        // Las cajas internas de los combos y de los selectores de fecha no son campos.
        QWidget* padre = campo->parentWidget();
        if (qobject_cast<QAbstractSpinBox*>(padre) || qobject_cast<QComboBox*>(padre)) continue;
        if (EsCaja(campo) || qobject_cast<QComboBox*>(campo) || qobject_cast<QPushButton*>(campo)) PrepararCampo(campo);
        auto* rotulo = qobject_cast<QLabel*>(campo);
        if (rotulo && rotulo->buddy() &&
            !rotulo->buddy()->findChild<QObject*>(QLatin1String(kNombreRotulo), Qt::FindDirectChildrenOnly))
            new RotuloDeCampo(rotulo, rotulo->buddy());
    }
}

ComportamientoCampo* FiltrarCampo(QWidget* caja, FiltroTecla filtro, Conversion conversion)
{
    ComportamientoCampo* comportamiento = PrepararCampo(caja);
    if (comportamiento) comportamiento->FijarFiltro(filtro, conversion);
    return comportamiento;
}

ComportamientoCampo* FiltrarBusqueda(QWidget* caja)
{
    ComportamientoCampo* comportamiento = FiltrarCampo(caja, FiltrarTeclaComillas, Conversion::Mayusculas);
    if (comportamiento) comportamiento->PegarEntero();
    return comportamiento;
}

QString TextoCampo(const QWidget* campo)
{
    if (const auto* linea = qobject_cast<const QLineEdit*>(campo)) return linea->text();
    if (const auto* multilinea = qobject_cast<const QPlainTextEdit*>(campo)) return multilinea->toPlainText();
    if (const auto* combo = qobject_cast<const QComboBox*>(campo)) return combo->currentText();
    if (const auto* boton = qobject_cast<const QAbstractButton*>(campo)) return boton->text();
    return QString();
}

void SeleccionarTexto(QWidget* caja)
{
    if (auto* linea = qobject_cast<QLineEdit*>(caja)) linea->selectAll();
    else if (auto* multilinea = qobject_cast<QPlainTextEdit*>(caja)) multilinea->selectAll();
}

void RestaurarColorTexto(QWidget* caja)
{
    if (!caja || ColorFondo(caja) != kColorAmarillo) return;
    FijarColorFondo(caja, Habilitado(caja) ? kColorBlanco : kColorSombraBoton);
}

void RestaurarColorCombo(QComboBox* combo) { RestaurarColorTexto(combo); }

void BloquearCaja(QWidget* caja)
{
    if (!caja) return;
    caja->setEnabled(true);
    if (auto* linea = qobject_cast<QLineEdit*>(caja)) linea->setReadOnly(true);
    else if (auto* multilinea = qobject_cast<QPlainTextEdit*>(caja)) {
        multilinea->setReadOnly(true);
        multilinea->viewport()->setCursor(Qt::ArrowCursor);
    }
    caja->setCursor(Qt::ArrowCursor);
}

bool ValidarTextoVacio(QWidget* caja, const QString& mensaje)
{
    if (!TextoCampo(caja).isEmpty()) return false;
    return Rechazar(caja, mensaje);
}

bool ValidarCeroTexto(QWidget* caja, const QString& mensaje)
{
    if (ValorTexto(TextoCampo(caja)) != 0.0) return false;
    return Rechazar(caja, mensaje);
}

bool ValidarMayorTexto(QWidget* caja, QWidget* limite, const QString& mensaje)
{
    if (ValorTexto(TextoCampo(caja)) <= ValorTexto(TextoCampo(limite))) return false;
    return Rechazar(caja, mensaje);
}

bool ValidarComboVacio(QComboBox* combo, const QString& mensaje)
{
    if (!combo->currentText().isEmpty()) return false;
    return Rechazar(combo, mensaje);
}

void SeguirFuenteCombo(QComboBox* programa, QComboBox* fuente)
{
    const bool porPrograma = fuente->currentIndex() == 1;
    if (!porPrograma) ElegirEnCombo(programa, -1);
    FijarColorFondo(programa, porPrograma ? kColorBlanco : kColorSombraBoton);
    programa->setEnabled(porPrograma);
}

namespace {

class FuenteAntesDelPrograma : public QObject {
public:
    FuenteAntesDelPrograma(QComboBox* programa, QComboBox* fuente) : QObject(programa), fuente_(fuente)
    {
        programa->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() != QEvent::FocusIn || !fuente_) return false;
        const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
        // Volver de la lista desplegada o de un mensaje no es entrar al programa.
        if (razon == Qt::PopupFocusReason || razon == Qt::ActiveWindowFocusReason) return false;
        const auto* programa = static_cast<QWidget*>(objeto);
        if (!fuente_->isEnabled() || !programa->isEnabled() || !fuente_->currentText().isEmpty()) return false;
        // El foco se va antes del aviso: al cerrarse, el aviso lo devuelve a la fuente.
        FijarColorFondo(fuente_, kColorAmarillo);
        fuente_->setFocus();
        MostrarAdvertencia(QStringLiteral("Seleccionar la fuente de reposición."));
        return false;
    }

private:
    QPointer<QComboBox> fuente_;
};

}  // namespace

void ExigirFuenteAntesDelPrograma(QComboBox* programa, QComboBox* fuente)
{
    new FuenteAntesDelPrograma(programa, fuente);
}

bool ValidarProgramaCombo(QComboBox* programa, QComboBox* fuente)
{
    // La fuente 2 (segundo elemento) siempre va con un programa de salud.
    if (fuente->currentIndex() != 1 || !programa->currentText().isEmpty()) return false;
    return Rechazar(programa, QStringLiteral("Seleccionar el programa de salud."));
}

bool ValidarComboRojo(QWidget* caja, QComboBox* combo, const QString& mensaje)
{
    if (ColorFondo(caja) != kColorRojo) return false;
    return Rechazar(combo, mensaje);
}

bool ValidarObservacion(QWidget* caja)
{
    const qsizetype largo = TextoCampo(caja).size();
    if (largo == 0 || largo > 5) return false;
    return Rechazar(caja, QStringLiteral("Si registra una observación esta debe tener entre 6 y 250 letras, caso "
                                         "contrario dejar en blanco."));
}

bool ValidarSignosTexto(QWidget* caja)
{
    const QString texto = TextoCampo(caja);
    if (texto.isEmpty()) return false;
    static const QString kSignos = QStringLiteral(".,-#/");
    if (!kSignos.contains(texto.front()) && !kSignos.contains(texto.back())) return false;
    return Rechazar(caja, QStringLiteral("No puede registrar signos al comienzo o al final del texto.\n\n>>|") + texto +
                              QStringLiteral("|<<"));
}

bool ValidarCosto(QWidget* caja)
{
    const QString motivo = MotivoCostoIncorrecto(TextoCampo(caja));
    if (motivo.isEmpty()) return false;
    FijarColorFondo(caja, kColorRojo);
    MostrarAdvertencia(QStringLiteral("El costo registrado es incorrecto.\n") + motivo);
    DarFocoRojo(caja);
    return true;
}

bool RechazarRojo(QWidget* campo, const QString& mensaje)
{
    MostrarAdvertencia(mensaje);
    DarFocoRojo(campo);
    return true;
}

void MarcarEstadoTexto(QWidget* caja, int estado)
{
    if (!caja) return;
    if (estado != 0) {
        FijarColorFondo(caja, kColorBlanco);
        caja->setEnabled(false);
        if (auto* linea = qobject_cast<QLineEdit*>(caja)) linea->setReadOnly(true);
        return;
    }
    FijarColorFondo(caja, kColorRosado);
    BloquearCaja(caja);
}

int PosicionMenuBoton(int arriba, int elementos) { return arriba - elementos * 320 - 40; }
