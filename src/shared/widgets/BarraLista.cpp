#include "shared/widgets/BarraLista.h"
#include "shared/widgets/LeerBarra.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/FamiliaListas.h"
#include "shared/FiltrosTeclado.h"
#include "shared/Mensajes.h"
#include "shared/SentenciaLista.h"
#include "shared/widgets/BusquedaEnPausa.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/GrillaCargas.h"
#include "shared/widgets/Teclas.h"
#include "shared/widgets/ToolTips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace {

QLineEdit* CajaBusqueda(const char* nombre)
{
    auto* caja = new QLineEdit;
    caja->setObjectName(QLatin1String(nombre));
    FiltrarBusqueda(caja);
    return caja;
}

bool Visible(const QWidget* control) { return control->isVisibleTo(control->window()); }

// Sin teclear durante este tiempo, la búsqueda automática dio su resultado final.
constexpr int kPausaTecleo = 1200;  // ms

}  // namespace

BarraLista::BarraLista(const Nombres& nombres, QCheckBox* interruptor, QObject* padre)
    : QObject(padre),
      interruptor_(interruptor)
{
    combo_ = new QComboBox;
    combo_->setObjectName(QLatin1String(nombres.combo));
    combo_->setMinimumContentsLength(12);
    caja_ = CajaBusqueda(nombres.caja);
    for (size_t i = 0; i < cajas_.size(); ++i) {
        cajas_[i] = CajaBusqueda(nombres.cajas[i]);
        cajas_[i]->hide();
    }
    boton_ = CrearBotonAyuda(nombres.boton, QStringLiteral("?"), QStringLiteral("BUS"));
    boton_->setFixedWidth(boton_->sizeHint().height() + 8);

    // El comportamiento común primero: este filtro, instalado después, ve las teclas antes.
    PrepararCampo(combo_);
    for (QWidget* control : Controles()) control->installEventFilter(this);

    connect(boton_, &QPushButton::clicked, this, &BarraLista::buscar);
    connect(combo_, &QComboBox::currentIndexChanged, this, [this](int indice) {
        // Vaciar el combo no es elegir: las cajas quedan como estaban.
        if (indice < 0) return;
        if (tres_) MostrarCajas(tres_(combo_->currentText()));
        emit columnaElegida(combo_->currentText());
    });
    pausa_ = new BusquedaEnPausa(
        [this] {
            if (*tecleado_ && Automatica()) BuscarAutomatica();
        },
        this);
    for (QLineEdit* caja : {caja_, cajas_[0], cajas_[1], cajas_[2]}) {
        connect(caja, &QLineEdit::textChanged, this, [this] {
            if (*tecleado_ && Automatica()) pausa_->Pedir();
        });
    }
    avisoVacio_ = new QTimer(this);
    avisoVacio_->setSingleShot(true);
    avisoVacio_->setInterval(kPausaTecleo);
    connect(avisoVacio_, &QTimer::timeout, this, &BarraLista::AvisarListaVacia);
}

void BarraLista::OlvidarTecleo()
{
    *tecleado_ = false;
    pausa_->Cancelar();
    avisoVacio_->stop();
    vacioPendiente_.clear();
}

void BarraLista::BuscarAutomatica()
{
    buscandoSola_ = true;
    vacioPendiente_.clear();
    emit buscar();
    buscandoSola_ = false;
    if (vacioPendiente_.isEmpty()) avisoVacio_->stop();
    else avisoVacio_->start();
}

void BarraLista::BuscarPendiente() { pausa_->Correr(); }

void BarraLista::Cargar(Grilla* grilla, const SentenciaLista& sentencia, int campos, const QString& avisoVacio,
                        bool preguntar)
{
    CargarGrilla(grilla, sentencia, campos, buscandoSola_ ? QString() : avisoVacio, preguntar);
    if (buscandoSola_ && grilla->Filas() <= grilla->FilasFijas()) vacioPendiente_ = avisoVacio;
}

void BarraLista::AvisarListaVacia()
{
    avisoVacio_->stop();
    const QString aviso = std::exchange(vacioPendiente_, QString());
    if (aviso.isEmpty()) return;
    auto* caja = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    MostrarInformacion(aviso);
    // El usuario sigue escribiendo donde estaba: nada queda seleccionado.
    if (caja && caja->window() == combo_->window() && caja->isVisible()) {
        caja->setFocus(Qt::OtherFocusReason);
        caja->deselect();
        caja->end(false);
    }
}

QList<QWidget*> BarraLista::Controles() const { return {combo_, caja_, cajas_[0], cajas_[1], cajas_[2]}; }

void BarraLista::LlenarColumnas(const QStringList& entradas, int inicial)
{
    columnas_ = nullptr;
    CargarComboLista(combo_, int(entradas.size()), entradas, inicial);
}

void BarraLista::LlenarColumnas(const ColumnasBusqueda& columnas, int inicial)
{
    // La entrada se reconoce por su texto: sólo la de tres cajas las muestra.
    columnas_ = &columnas;
    tres_ = [this](const QString& texto) {
        const EntradaColumna* entrada = columnas_ ? EntradaLista(*columnas_, texto) : nullptr;
        return entrada && entrada->cajas == CajasEntrada::Tres;
    };
    QStringList textos;
    for (const EntradaColumna& entrada : columnas.entradas) textos << QString::fromUtf8(entrada.texto);
    CargarComboLista(combo_, int(textos.size()), textos, inicial >= 0 ? inicial : columnas.inicial);
}

const EntradaColumna* BarraLista::Entrada() const
{
    return columnas_ ? EntradaLista(*columnas_, combo_->currentText()) : nullptr;
}

bool BarraLista::Automatica() const { return interruptor_ && interruptor_->isChecked(); }

void BarraLista::MostrarCajas(bool tres)
{
    caja_->setVisible(!tres);
    for (QLineEdit* caja : cajas_) caja->setVisible(tres);
}

bool BarraLista::TresCajasVisibles() const { return Visible(cajas_[0]); }

QString BarraLista::Columna() const { return combo_->currentText(); }

QString BarraLista::Texto() const { return caja_->text(); }

std::array<QString, 3> BarraLista::Textos() const { return {cajas_[0]->text(), cajas_[1]->text(), cajas_[2]->text()}; }

void BarraLista::Limpiar()
{
    combo_->clear();
    for (QLineEdit* caja : {caja_, cajas_[0], cajas_[1], cajas_[2]}) caja->clear();
}

void BarraLista::Colorear(quint32 color)
{
    for (QWidget* control : Controles()) FijarColorFondo(control, color);
}

void BarraLista::Habilitar(bool habilitada)
{
    for (QWidget* control : Controles()) control->setEnabled(habilitada);
}

bool BarraLista::EnfocarCaja()
{
    if (Visible(caja_)) caja_->setFocus();
    else if (Visible(cajas_[0])) cajas_[0]->setFocus();
    else return false;
    return true;
}

bool BarraLista::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn) {
        emit enfocada();
        return false;
    }
    if (evento->type() != QEvent::KeyPress) return false;
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    if (objeto == combo_) return EsEnter(tecla->key()) && EnfocarCaja();
    return TeclaCaja(tecla->key(), tecla->text());
}

// Primero lo que hace la tecla misma y después, si es un carácter (también Enter y el
// retroceso), queda anotado que se tecleó: el primer Enter no busca.
bool BarraLista::TeclaCaja(int tecla, const QString& texto)
{
    bool consumida = true;
    switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // La búsqueda de Enter avisa ella misma si la lista queda vacía y toma el lugar de la
        // automática que esperaba la pausa.
        pausa_->Cancelar();
        avisoVacio_->stop();
        vacioPendiente_.clear();
        if (*tecleado_) emit buscar();
        break;
    case Qt::Key_Up: combo_->setFocus(); break;
    case Qt::Key_Down:
        if (grilla_) grilla_->setFocus();
        break;
    case Qt::Key_F2:
        if (interruptor_) interruptor_->setChecked(!interruptor_->isChecked());
        break;
    default: consumida = false; break;
    }
    if (EsEnter(tecla) || tecla == Qt::Key_Backspace || (!texto.isEmpty() && texto[0].isPrint())) *tecleado_ = true;
    return consumida;
}

BarraBusqueda LeerBarra(const BarraLista& barra, bool buscar)
{
    BarraBusqueda busqueda;
    busqueda.buscar = buscar;
    busqueda.columna = barra.Columna();
    busqueda.caja = barra.Texto();
    busqueda.cajas = barra.Textos();
    busqueda.automatica = barra.Automatica();
    return busqueda;
}
