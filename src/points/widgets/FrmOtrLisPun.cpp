#include "points/widgets/FrmOtrLisPun.h"

#include "platform/widgets/Grilla.h"
#include "points/PuntosInformacion.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/ValoresCompartidos.h"
#include "shared/widgets/BarraLista.h"
#include "shared/widgets/BusquedaUsuario.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/ColoresQt.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/ToolTips.h"
#include "shell/AparienciaVentanas.h"
#include "shell/FrmOtrMnuVar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <memory>

namespace {

bool EsEnter(int tecla) { return tecla == Qt::Key_Return || tecla == Qt::Key_Enter; }

int FilasDatos(const Grilla* grilla) { return grilla->Filas() - 1; }

}  // namespace

FrmOtrLisPun::FrmOtrLisPun(const QString& codigo, QWidget* padre) : QDialog(padre), codigo_(codigo)
{
    setObjectName(QStringLiteral("FrmOtrLisPun"));
    setWindowTitle(QString::fromUtf8("Lista de Puntos de Información (PI)"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    CrearControles();
    QMetaObject::connectSlotsByName(this);
    Cargar();
}

void FrmOtrLisPun::CrearControles()
{
    chkBus_ = new QCheckBox(QString::fromUtf8("Búsqueda automática"));
    chkBus_->setObjectName(QStringLiteral("ChkBus"));
    barra_ = new BarraLista({"CboCol", "TxtBus", {"TxtBu1", "TxtBu2", "TxtBu3"}, "CmdBuscar"}, chkBus_, this);
    barra_->Combo()->setMinimumContentsLength(18);
    // "Punto de Información" muestra las tres cajas (nombre, tipo, envío); "Código", una.
    barra_->FijarTresCajas([](const QString& entrada) { return entrada == kBuscarPunto; });
    vfxLis_ = new Grilla;
    vfxLis_->setObjectName(QStringLiteral("VfxLis"));
    cmdAceptar_ = CrearBotonAyuda("CmdAceptar", QStringLiteral("&Aceptar"), QStringLiteral("AC4"));
    cmdCancelar_ = CrearBotonAyuda("CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));

    auto* busqueda = new QHBoxLayout;
    busqueda->addWidget(new QLabel(QStringLiteral("Buscar por:")));
    busqueda->addWidget(barra_->Combo());
    busqueda->addWidget(barra_->Caja(), 4);
    // El nombre más ancho que el tipo y el envío.
    busqueda->addWidget(barra_->Caja(0), 2);
    busqueda->addWidget(barra_->Caja(1), 1);
    busqueda->addWidget(barra_->Caja(2), 1);
    busqueda->addWidget(barra_->Boton());
    busqueda->addWidget(chkBus_);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdAceptar_);
    botones->addWidget(cmdCancelar_);

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addLayout(busqueda);
    disposicion->addWidget(vfxLis_, 1);
    disposicion->addLayout(botones);

    PrepararCampos(this);
    PrepararGrilla();
    barra_->FijarGrilla(vfxLis_);
    connect(barra_, &BarraLista::buscar, this, &FrmOtrLisPun::Buscar);
    // Con el foco en la barra la grilla deja de tener una fila elegida.
    connect(barra_, &BarraLista::enfocada, this, [this] {
        GrillaHabilitadaSimple(vfxLis_);
        SoltarAceptar();
    });
    // Las teclas de la lista, también con el foco en los botones: Enter pulsa el botón
    // (Campos.h), nunca un botón predeterminado del diálogo.
    for (QPushButton* boton : findChildren<QPushButton*>()) boton->setAutoDefault(false);

    // El clic derecho en el fondo: el menú de estado, que lee la base.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& posicion) {
        EjecutarOperacion([this, posicion] {
            AbrirBaseDatos();
            OrigenMenu = QStringLiteral("Fondo");
            MostrarMenuDerecho(this, mapToGlobal(posicion));
        });
    });
}

void FrmOtrLisPun::PrepararGrilla()
{
    vfxLis_->FijarExportable(true);
    vfxLis_->setMouseTracking(true);
    vfxLis_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Las nueve columnas enteras a la vista, con la barra de desplazamiento vertical.
    vfxLis_->setMinimumSize(vfxLis_->PixelesAncho(13800) + 24, 320);
    connect(vfxLis_, &Grilla::focusIn, this, [this] {
        ResaltarFila(vfxLis_);
        FijarColorFondo(cmdAceptar_, kColorAmarillo);
        cmdAceptar_->setDefault(true);
    });
    connect(vfxLis_, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) {
        if (EsEnter(tecla)) on_CmdAceptar_clicked();
        else if (tecla == Qt::Key_F2) barra_->EnfocarCaja();
    });
    connect(vfxLis_, &Grilla::mouseMoved, this, [this](int fila, int columna) {
        const bool celda = fila >= 1 && fila < vfxLis_->Filas() && columna >= 0 && columna < vfxLis_->Columnas();
        vfxLis_->setToolTip(celda ? vfxLis_->Texto(fila, columna) : QString());
    });
    connect(vfxLis_, &QWidget::customContextMenuRequested, this, [this](const QPoint& posicion) {
        OrigenMenu = QStringLiteral("Grilla");
        MenuGrilla.fill(QString());
        MenuGrilla[0] = QString::fromUtf8("Número de Filas: %1").arg(FilasDatos(vfxLis_));
        MenuGrilla[1] = QString::fromUtf8("Número de Columnas: %1").arg(vfxLis_->Columnas() - 1);
        MostrarMenuGrilla(vfxLis_->viewport()->mapToGlobal(posicion));
    });
}

// --- Carga y búsqueda --------------------------------------------------------------------

void FrmOtrLisPun::Cargar()
{
    barra_->LlenarColumnas({kBuscarCodigo, kBuscarPunto}, 1);
    {
        // Aplicar la preferencia al abrir no la vuelve a guardar.
        const QSignalBlocker bloqueo(chkBus_);
        AplicarBusquedaUsuario(chkBus_, barra_->Boton());
    }
    GrillaHabilitadaSimple(vfxLis_);
    IniciarGrillaPuntos();
    const bool cargada = EjecutarOperacion([this] {
        AbrirBaseDatos();
        ListarPuntos(false);
    });
    // Sin puntos para esta ventana sólo queda "&Cancelar".
    if (!cargada || FilasDatos(vfxLis_) < 1) Habilitar(false);
}

void FrmOtrLisPun::IniciarGrillaPuntos()
{
    IniciarGrilla(vfxLis_, kColumnasListaPuntos, TitulosListaPuntos());
    AnchoColumnas(vfxLis_, kColumnasListaPuntos, AnchosListaPuntos(codigo_));
}

void FrmOtrLisPun::ListarPuntos(bool buscar)
{
    BusquedaPuntos busqueda;
    busqueda.buscar = buscar;
    busqueda.columna = barra_->Columna();
    busqueda.codigo = barra_->Texto();
    busqueda.punto = barra_->Textos();
    barra_->Cargar(vfxLis_, SentenciaListaPuntos(codigo_, busqueda), kColumnasListaPuntos,
                   buscar ? kSinPuntosBusqueda : kSinPuntosActivos, false);
    if (ListaConActivos(codigo_)) MarcarColumnaGrilla(vfxLis_, kPunActivo);
}

void FrmOtrLisPun::Buscar()
{
    IniciarGrillaPuntos();
    // Cada lista nueva vuelve a "nada elegido": la fila se elige otra vez en la grilla, así
    // nunca se entrega una fila que ya no está o la de títulos.
    GrillaHabilitadaSimple(vfxLis_);
    if (!vfxLis_->hasFocus()) SoltarAceptar();
    EjecutarOperacion([this] {
        AbrirBaseDatos();
        ListarPuntos(true);
    });
    if (vfxLis_->hasFocus()) ResaltarFila(vfxLis_);
}

void FrmOtrLisPun::on_ChkBus_toggled(bool marcada)
{
    if (barra_->Combo()->count() == 0) return;
    EjecutarOperacion([this, marcada] {
        AbrirBaseDatos();
        GuardarBusquedaUsuario(marcada ? 1 : 0, barra_->Boton(), barra_->Caja());
    });
}

// --- Estados -----------------------------------------------------------------------------

void FrmOtrLisPun::Habilitar(bool habilitada)
{
    barra_->Habilitar(habilitada);
    barra_->Boton()->setEnabled(habilitada && !chkBus_->isChecked());
    chkBus_->setEnabled(habilitada);
    vfxLis_->setEnabled(habilitada);
    cmdAceptar_->setEnabled(habilitada);
}

void FrmOtrLisPun::SoltarAceptar()
{
    FijarColorFondo(cmdAceptar_, kColorCaraBoton);
    cmdAceptar_->setDefault(false);
}

void FrmOtrLisPun::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (cmdAceptar_->isEnabled()) barra_->EnfocarCaja();
    else cmdCancelar_->setFocus();
}

// --- Botones y teclas --------------------------------------------------------------------

void FrmOtrLisPun::on_CmdAceptar_clicked()
{
    const int fila = vfxLis_->Fila();
    if (vfxLis_->ColorSeleccion() != kColorGrisClaro || FilasDatos(vfxLis_) < 1 || fila < 1 ||
        fila >= vfxLis_->Filas()) {
        MostrarAdvertencia(QStringLiteral("ACLista"));
        return;
    }
    QStringList celdas;
    for (int columna = 0; columna < kColumnasListaPuntos; ++columna) celdas << vfxLis_->Texto(fila, columna);
    const PuntoElegido punto = LeerPuntoElegido(celdas);
    hide();
    // La ventana que recibe muestra sus propios mensajes; un error suyo no deja la lista abierta.
    EjecutarOperacion([this, &punto] { EntregarPunto(codigo_, punto); });
    done(QDialog::Accepted);
}

void FrmOtrLisPun::on_CmdCancelar_clicked() { done(QDialog::Rejected); }

void FrmOtrLisPun::keyPressEvent(QKeyEvent* evento)
{
    // Enter lo atienden los controles (buscar, aceptar, pulsar el botón); el diálogo no
    // tiene botón predeterminado propio. Escape cierra sin elegir, desde cualquier control.
    if (EsEnter(evento->key()) && evento->modifiers() == Qt::NoModifier) return;
    QDialog::keyPressEvent(evento);
}

void FrmOtrLisPun::Elegir(const QString& codigo, QWidget* padre)
{
    // Se descarga en cada salida: la próxima vez carga todo de nuevo.
    auto lista = std::make_unique<FrmOtrLisPun>(codigo, padre);
    CentrarVentana(lista.get(), padre);
    lista->exec();
}
