#include "selection/widgets/FrmSelGra.h"

#include "export/widgets/ExportarGrilla.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "selection/GraficaSeleccion.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Programa.h"
#include "shared/ValoresCompartidos.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/FrmOtrMnuFij.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const RegistroVentana registroFrmSelGra({"SelGra"}, [](const QString&) { return new FrmSelGra; });

const QString kTitulo = QStringLiteral("Selección > Gráficas");

void IniciarGrillaGrafica(Grilla* grilla)
{
    IniciarGrilla(grilla, 5,
                  {QStringLiteral("Nro"), QStringLiteral("Selección"), QStringLiteral("Seleccionados Total"),
                   QStringLiteral("Seleccionados Esenciales"), QStringLiteral("Seleccionados NO Esenciales")});
    AnchoColumnas(grilla, 5, {0, 7250, 2500, 2500, 2500});
}

}  // namespace

FrmSelGra::FrmSelGra()
{
    setObjectName(QStringLiteral("FrmSelGra"));
    setWindowTitle(kTitulo);
    CrearControles();
    GrillaBloqueadaSimple(grilla_);
    grilla_->setEnabled(false);
    cmdImprimir_->setEnabled(false);
    QMetaObject::connectSlotsByName(this);
}

void FrmSelGra::CrearControles()
{
    picTit_ = new QLabel;
    picTit_->setObjectName(QStringLiteral("PicTit"));
    MostrarTituloVentana(picTit_, this, RutaPrograma(QStringLiteral("\\Imagenes\\SelGra.jpg")));

    grilla_ = new Grilla;
    grilla_->setObjectName(QStringLiteral("VfxGra"));
    grilla_->setContextMenuPolicy(Qt::CustomContextMenu);
    grilla_->setMouseTracking(true);
    cmdNuevo_ = CrearBotonAyuda("CmdNuevo", QStringLiteral("&Nuevo"), "NU5");
    cmdImprimir_ = CrearBotonAyuda("CmdImprimir", QStringLiteral("&Imprimir"), "GR1");
    cmdCancelar_ = CrearBotonAyuda("CmdCancelar", QStringLiteral("&Cancelar"), "CA1");

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdNuevo_);
    botones->addWidget(cmdImprimir_);
    botones->addWidget(cmdCancelar_);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(picTit_);
    disposicion->addWidget(grilla_, 1);
    disposicion->addLayout(botones);
    PrepararCampos(this);

    connect(grilla_, &Grilla::focusIn, this, [this] { ResaltarFila(grilla_); });
    connect(grilla_, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) { TeclaGrilla(tecla); });
    connect(grilla_, &Grilla::mouseMoved, this, [this](int fila, int columna) {
        grilla_->setToolTip(fila >= 1 && columna >= 0 ? grilla_->Texto(fila, columna) : QString());
    });
    connect(grilla_, &QWidget::customContextMenuRequested, this, &FrmSelGra::MenuDeGrilla);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& posicion) { MostrarMenuDerecho(this, mapToGlobal(posicion)); });
}

void FrmSelGra::MarcarBoton(QPushButton* boton)
{
    FijarColorFondo(boton, kColorAmarillo);
    boton->setFocus();
}

void FrmSelGra::on_CmdNuevo_clicked()
{
    {
        FrmOtrMnuFij menus;
        for (const char* oculta : {"MnuOpcNr4", "MnuOpcNr3", "MnuOpcNr2"}) menus.Opcion(oculta)->setVisible(false);
        menus.Opcion(QStringLiteral("MnuOpcNr1"))->setText(QStringLiteral("Selección de Suministros"));
        menus.MostrarSobreBoton(QStringLiteral("MnuOpc"), cmdNuevo_);
    }
    grafica_ = CodigoOpcionMenu;
    if (grafica_ != QLatin1String("Uno")) {
        setWindowTitle(kTitulo);
        MostrarTituloVentana(picTit_, this, RutaPrograma(QStringLiteral("\\Imagenes\\SelGra.jpg")));
        MarcarBoton(cmdNuevo_);
        return;
    }
    setWindowTitle(kTitulo + QStringLiteral(" > Selección de Suministros"));
    MostrarTituloVentana(picTit_, this, RutaPrograma(QStringLiteral("\\Imagenes\\SelGraNr1.jpg")));
    const bool cargada = EjecutarOperacion([this] {
        AbrirBaseDatos();
        VaciarGrilla(grilla_, true);
        IniciarGrillaGrafica(grilla_);
        CargarGraficaSuministros();
    });
    if (!cargada) return;
    GrillaHabilitadaSimple(grilla_);
    grilla_->setEnabled(true);
    estadoInicial_ = false;
    cmdImprimir_->setEnabled(true);
    cmdNuevo_->setEnabled(false);
}

void FrmSelGra::CargarGraficaSuministros()
{
    for (const FilaGraficaSeleccion& fila : ContarGraficaSuministros())
        grilla_->AgregarFila({QStringLiteral("1"), fila.seleccion, QString::number(fila.total),
                              QString::number(fila.esenciales), QString::number(fila.noEsenciales)});
}

void FrmSelGra::on_CmdImprimir_clicked()
{
    if (ValidarGrillaVacia(grilla_)) {
        FijarColorFondo(cmdImprimir_, kColorAmarillo);
        return;
    }
    {
        FrmOtrMnuFij menus;
        menus.MostrarSobreBoton(QStringLiteral("MnuImp"), cmdImprimir_);
    }
    const QString elegida = CodigoOpcionMenu;
    if (elegida != QLatin1String("0")) {
        VentanaOcupada ocupada(this);
        cmdNuevo_->setEnabled(false);
        EjecutarOperacion([this, &elegida] {
            AbrirBaseDatos();
            if (grafica_ != QLatin1String("Uno")) return;
            if (elegida == QLatin1String("Datos"))
                ExportarGrilla(*grilla_, {.Plantilla = QStringLiteral("\\Graficas\\SelGraSelDat.zok"),
                                          .FilaInicial = 10,
                                          .ClaveReporte = QStringLiteral("SelGraSel")});
            else if (elegida == QLatin1String("Grafica"))
                ExportarGrafica(*grilla_, {.Plantilla = QStringLiteral("\\Graficas\\SelGraSelGra.zok"),
                                           .FilaInicial = 6,
                                           .EscribirCabecera = false,
                                           .ClaveReporte = QStringLiteral("SelGraSel"),
                                           .ProtegerHoja = true});
        });
    }
    MarcarBoton(cmdImprimir_);
}

void FrmSelGra::on_CmdCancelar_clicked()
{
    if (estadoInicial_) {
        AplicarPerfilMenu();
        CerrarVentana(this);
        return;
    }
    // Sin preguntar: el título y la imagen quedan como los dejó "&Nuevo".
    VaciarGrilla(grilla_, false);
    GrillaBloqueadaSimple(grilla_);
    grilla_->setEnabled(false);
    estadoInicial_ = true;
    cmdImprimir_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
}

// Enter pasa a "&Imprimir" sólo con la fila gris de la grilla enfocada.
void FrmSelGra::TeclaGrilla(int tecla)
{
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && grilla_->ColorSeleccion() == kColorGrisClaro &&
        cmdImprimir_->isEnabled())
        cmdImprimir_->setFocus();
}

void FrmSelGra::MenuDeGrilla(const QPoint& posicion)
{
    MenuGrilla.fill(QString());
    MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(grilla_->Filas() - 1);
    MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(grilla_->Columnas() - 1);
    MostrarMenuGrilla(grilla_->viewport()->mapToGlobal(posicion));
}
