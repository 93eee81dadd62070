#include "admin/widgets/FrmAdmHerGes.h"

#include "database/Respaldos.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Fechas.h"
#include "shared/Mensajes.h"
#include "shared/ValoresCompartidos.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/ControlesNombrados.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/FrmOtrLog.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/OperacionesClave.h"
#include "shell/Ventanas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>
#include <vector>

namespace {

const RegistroVentana registroGestiones({kCodigoAbrirGestion},
                                        [](const QString& codigo) { return new FrmAdmHerGes(codigo); });

// Columnas de la grilla de las gestiones antes de los contadores.
enum ColumnaGestion { ColGesId, ColGesNro, ColGesDir, ColGesFch, ColGesEstado, ColGesContadores };

bool ModoAbrirGestion(const QString& codigo) { return codigo == QLatin1String(kCodigoAbrirGestion); }

}  // namespace

FrmAdmHerGes::FrmAdmHerGes(const QString& codigo) : codigo_(codigo)
{
    CrearControles();
    CargarModo();
    if (ModoAbrirGestion(codigo_)) RegistrarOperacionClave(codigo_, this, [this] { AbrirGestion(); });
    QMetaObject::connectSlotsByName(this);
    AspectoInicial();
}

void FrmAdmHerGes::CrearControles()
{
    setObjectName(QStringLiteral("FrmAdmHerGes"));
    setWindowTitle(QStringLiteral("Administración > Herramientas > Gestiones"));

    txtGes_ = CrearCajaDato("TxtGes", this);
    QFont negrita = txtGes_->font();
    negrita.setBold(true);
    txtGes_->setFont(negrita);
    vfxGes_ = new Grilla(this);
    vfxGes_->setObjectName(QStringLiteral("VfxGes"));
    vfxGes_->FijarExportable(true);
    vfxGes_->setContextMenuPolicy(Qt::CustomContextMenu);
    vfxGes_->setMouseTracking(true);
    // Los saldos de los lotes sólo cruzan el borrado del año: nunca se muestran.
    vfxInv_ = new Grilla(this);
    vfxInv_->setObjectName(QStringLiteral("VfxInv"));
    vfxInv_->setVisible(false);
    lblTex_ = new QLabel(QStringLiteral("Todos"), this);
    lblTex_->setObjectName(QStringLiteral("LblTex"));
    lblTex_->setWordWrap(true);
    cmdAceptar_ = CrearBoton("CmdAceptar", QStringLiteral("&Aceptar"), this);
    cmdNuevo_ = CrearBoton("CmdNuevo", QStringLiteral("&Nuevo"), this);
    cmdCancelar_ = CrearBoton("CmdCancelar", QStringLiteral("&Cancelar"), this);

    auto* franja = new QLabel(this);
    franja->setObjectName(QStringLiteral("PicTit"));
    MostrarTituloVentana(franja, this,
                         ModoAbrirGestion(codigo_) ? QStringLiteral("Imagenes/AdmHerGesAbr.jpg") : QString());

    auto* botones = new QHBoxLayout;
    botones->addWidget(lblTex_, 1);
    for (QPushButton* boton : {cmdAceptar_, cmdNuevo_, cmdCancelar_}) botones->addWidget(boton, 0, Qt::AlignBottom);

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(franja);
    disposicion->addWidget(txtGes_);
    disposicion->addWidget(vfxGes_, 1);
    disposicion->addWidget(vfxInv_);
    disposicion->addLayout(botones);

    PrepararCampos(this);
    ToolTipBoton(cmdCancelar_, QStringLiteral("CA1"));

    connect(vfxGes_, &Grilla::cellClicked, this, [this] {
        if (vfxGes_->Filas() > 1) ResaltarFila(vfxGes_);
    });
    connect(vfxGes_, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) {
        // Sólo con una fila elegida (gris); F5 exporta la grilla en todo estado.
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && vfxGes_->ColorSeleccion() == kColorGrisClaro)
            cmdAceptar_->setFocus();
    });
    connect(vfxGes_, &Grilla::mouseMoved, this, &FrmAdmHerGes::AyudaGrilla);
    connect(vfxGes_, &QWidget::customContextMenuRequested, this, &FrmAdmHerGes::MenuDeGestiones);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& posicion) {
        MostrarMenuDerecho(this, mapToGlobal(posicion));
        CerrarBaseDatos();
    });
}

void FrmAdmHerGes::CargarModo()
{
    if (!ModoAbrirGestion(codigo_)) return;
    const QString nueva = QString::number(GestionActual + 1);
    setWindowTitle(QStringLiteral("Administración > Herramientas > Abrir Gestión ") + nueva);
    lblTex_->setText(QStringLiteral("El Sistema QUMA creará una copia de la base de datos de la gestión ") +
                     QString::number(GestionActual) +
                     QStringLiteral(" para poder acceder a esta información más adelante, siempre y cuando no muevan "
                                    "el sistema a otra computadora."));
    ToolTipBoton(cmdAceptar_, QStringLiteral("Abrir gestión ") + nueva + '.');
    ToolTipBoton(cmdNuevo_, QStringLiteral("Habilitar ventana para abrir nueva gestión."));
}

// --- Grillas ----------------------------------------------------------------------

void FrmAdmHerGes::IniciarGrillaGestiones()
{
    QStringList titulos{QStringLiteral("Nº"), QStringLiteral("Gestión"), QStringLiteral("Dirección"),
                        QStringLiteral("Fecha"), QStringLiteral("Estado")};
    titulos << TitulosContadoresGestion();
    IniciarGrilla(vfxGes_, titulos);
    QList<int> anchos{400, 720, 1700, 1000, 1250};
    for (int i = 0; i < kContadoresGestion; ++i) anchos << (i < 6 ? 720 : 600);
    AnchoColumnas(vfxGes_, anchos);
}

void FrmAdmHerGes::IniciarGrillaLotes()
{
    IniciarGrilla(vfxInv_,
                  {QStringLiteral("SelId"), QStringLiteral("LotId"), QStringLiteral("LotNro"), QStringLiteral("LotGen"),
                   QStringLiteral("LotNac"), QStringLiteral("LotVto"), QStringLiteral("LotCos"),
                   QStringLiteral("LotSdo"), QStringLiteral("FinId"), QStringLiteral("PrgId")});
    AnchoColumnas(vfxInv_, {800, 800, 1500, 800, 800, 1500, 1500, 1500, 800, 800});
}

void FrmAdmHerGes::LimpiarTextoGestion() { txtGes_->clear(); }

void FrmAdmHerGes::ColorearTextoGestion(quint32 color) { FijarColorFondo(txtGes_, color); }

void FrmAdmHerGes::AgregarFilaGestion(const FilaGestion& fila, const QString& direccion, const QString& estado)
{
    QStringList textos{QString::number(fila.id), QString::number(fila.numero), direccion, FechaTexto(fila.fecha),
                       estado};
    for (int contador : fila.contadores) textos << QString::number(contador);
    vfxGes_->AgregarFila(textos);
}

void FrmAdmHerGes::MostrarApertura(const AperturaPreparada& apertura)
{
    LimpiarTextoGestion();
    VaciarGrilla(vfxGes_, true);
    VaciarGrilla(vfxInv_, true);
    IniciarGrillaGestiones();
    IniciarGrillaLotes();
    txtGes_->setText(QStringLiteral(" Abrir gestión ") + QString::number(apertura.nueva.numero));
    AgregarFilaGestion(apertura.cierre, DireccionGestion(apertura.cierre.numero), QStringLiteral("Abierta"));
    AgregarFilaGestion(apertura.nueva, QStringLiteral("\\bdQuma.mdb"), QStringLiteral("Por abrir"));
    std::vector<QStringList> lotes;
    lotes.reserve(apertura.lotes.size());
    const auto marca = [](bool valor) { return valor ? QStringLiteral("SI") : QStringLiteral("NO"); };
    for (const SaldoLoteApertura& lote : apertura.lotes)
        lotes.push_back({QString::number(lote.suministro), QString::number(lote.lote), lote.numero,
                         marca(lote.generico), marca(lote.nacional), FechaTexto(lote.vencimiento), lote.costo,
                         QString::number(lote.saldo), QString::number(lote.fuente), QString::number(lote.programa)});
    vfxInv_->AgregarFilas(std::move(lotes));

    ColorearTextoGestion(kColorBlanco);
    GrillaHabilitadaSimple(vfxGes_);
    ventanaInicial_ = false;
    vfxGes_->setEnabled(true);
    cmdAceptar_->setEnabled(true);
    cmdNuevo_->setEnabled(false);
    FijarColorFondo(cmdAceptar_, kColorAmarillo);
    cmdAceptar_->setFocus();
}

void FrmAdmHerGes::AyudaGrilla(int fila, int columna)
{
    // Sin filas de datos la ayuda queda como estaba.
    if (vfxGes_->Filas() <= 1 || columna < 0) return;
    if (fila > 0) {
        vfxGes_->setToolTip(vfxGes_->Texto(fila, ColGesNro));
        return;
    }
    const QStringList ayudas = AyudasContadoresGestion();
    const int contador = columna - ColGesContadores;
    vfxGes_->setToolTip(contador >= 0 && contador < ayudas.size() ? ayudas[contador] : QString());
}

void FrmAdmHerGes::MenuDeGestiones(const QPoint& posicion)
{
    MenuGrilla.fill(QString());
    MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(vfxGes_->Filas() - 1);
    MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(vfxGes_->Columnas() - 1);
    MenuGrilla[10] = QStringLiteral("Exportar");
    MostrarMenuGrilla(vfxGes_->viewport()->mapToGlobal(posicion));
}

// --- Estados ----------------------------------------------------------------------

void FrmAdmHerGes::AspectoInicial()
{
    ColorearTextoGestion(kColorSombraBoton);
    GrillaBloqueadaSimple(vfxGes_);
    ventanaInicial_ = true;
    vfxGes_->setEnabled(false);
    cmdAceptar_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
}

void FrmAdmHerGes::DetenerEnAceptar()
{
    FijarColorFondo(cmdAceptar_, kColorAmarillo);
    cmdAceptar_->setFocus();
}

void FrmAdmHerGes::QuedarAbierta()
{
    vfxGes_->FijarTexto(1, ColGesEstado, QStringLiteral("Cerrada"));
    vfxGes_->FijarTexto(2, ColGesEstado, QStringLiteral("Abierta"));
    ColorearTextoGestion(kColorCeleste);
    GrillaGuardadaSimple(vfxGes_);
    ventanaInicial_ = true;
    cmdAceptar_->setEnabled(false);
    cmdNuevo_->setEnabled(false);
    vfxGes_->setEnabled(false);
    apertura_.reset();
}

// --- Botones ----------------------------------------------------------------------

void FrmAdmHerGes::on_CmdNuevo_clicked()
{
    // Con la contraseña correcta corre AbrirGestion; cancelada, nada cambia.
    if (ModoAbrirGestion(codigo_)) FrmOtrLog::Confirmar(this);
}

void FrmAdmHerGes::AbrirGestion()
{
    EjecutarOperacion([this] {
        std::optional<AperturaPreparada> apertura;
        {
            const VentanaOcupada ocupada(this);
            apertura = PrepararApertura();
        }
        if (!apertura) return;
        apertura_ = std::move(apertura);
        MostrarApertura(*apertura_);
    });
}

void FrmAdmHerGes::on_CmdAceptar_clicked()
{
    FijarColorFondo(cmdAceptar_, kColorCaraBoton);
    if (!ModoAbrirGestion(codigo_) || !apertura_) {
        MostrarError("ACError");
        return;
    }
    if (!EjecutarOperacion([this] { AceptarApertura(); })) DetenerEnAceptar();
}

void FrmAdmHerGes::AceptarApertura()
{
    const QString nueva = QString::number(apertura_->nueva.numero);
    if (!ComprobarApertura(*apertura_) || !PreguntarApertura(nueva) || !GuardarBackUpAntesAbrir(nueva) ||
        !ContinuarApertura(nueva)) {
        DetenerEnAceptar();
        return;
    }
    ResultadoApertura resultado = ResultadoApertura::NoAbierta;
    {
        const VentanaOcupada ocupada(this);
        resultado = AbrirGestionSiguiente(*apertura_);
    }
    if (resultado == ResultadoApertura::NoAbierta) {
        DetenerEnAceptar();
        return;
    }
    QuedarAbierta();
    if (resultado == ResultadoApertura::Abierta)
        MostrarInformacion(QStringLiteral("La gestión ") + QString::number(GestionActual) +
                           QStringLiteral(" se abrió correctamente."));
    else
        MostrarAdvertencia(QStringLiteral("La gestión %1 se abrió, pero la Base de Datos del Sistema QUMA no se pudo "
                                          "compactar.")
                               .arg(GestionActual));
    FijarColorFondo(cmdCancelar_, kColorAmarillo);
    cmdCancelar_->setFocus();
}

bool FrmAdmHerGes::PreguntarApertura(const QString& nueva)
{
    return Preguntar(QStringLiteral("¿Desea abrir la Gestión ") + nueva + '?', QStringLiteral("Que")) &&
           Preguntar(QStringLiteral("¿Esta totalmente seguro de abrir la gestión ") + nueva + '?',
                     QStringLiteral("Exc")) &&
           Preguntar(QStringLiteral("Antes de abrir la gestión ") + nueva +
                         QStringLiteral(" es necesario que guarde un Back Up del Sistema QUMA.\n¿Desea guardar un "
                                        "Back Up del Sistema QUMA?"),
                     QStringLiteral("Exc"));
}

// El Back Up obligatorio: sólo uno escrito y comprobado en este intento deja seguir.
bool FrmAdmHerGes::GuardarBackUpAntesAbrir(const QString& nueva)
{
    PedidoRespaldo pedido(ClaseRespaldo::AntesAbrirGestion);
    std::optional<VentanaOcupada> ocupada;
    pedido.alEmpezar = [this, &ocupada] { ocupada.emplace(this); };
    const ResultadoRespaldo resultado = GuardarRespaldo(pedido);
    ocupada.reset();
    if (resultado != ResultadoRespaldo::Guardado) return false;
    MostrarInformacion(QStringLiteral("El Back Up antes de abrir gestión ") + nueva +
                       QStringLiteral(" se guardó correctamente."));
    return true;
}

bool FrmAdmHerGes::ContinuarApertura(const QString& nueva)
{
    return Preguntar(QStringLiteral("¿Desea continuar abriendo la gestión ") + nueva + '?', QStringLiteral("Que")) ||
           !Preguntar(QStringLiteral("¿Esta seguro que desea cancelar la apertura de la gestión ") + nueva + '?',
                      QStringLiteral("Exc"));
}

void FrmAdmHerGes::on_CmdCancelar_clicked()
{
    if (ventanaInicial_) {
        AplicarPerfilMenu();
        CerrarVentana(this);
        return;
    }
    LimpiarTextoGestion();
    VaciarGrilla(vfxGes_, false);
    VaciarGrilla(vfxInv_, false);
    apertura_.reset();
    AspectoInicial();
}
