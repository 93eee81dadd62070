#include "database/widgets/FrmAdmAce.h"

#include "database/ActualizarVersionAnterior.h"
#include "database/RepararDatos.h"
#include "database/RepararLotesNegativos.h"
#include "export/ParametrosReporte.h"
#include "export/widgets/ExportarGrilla.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Errores.h"
#include "shared/Etapas.h"
#include "shared/Fechas.h"
#include "shared/Mensajes.h"
#include "shared/Programa.h"
#include "shared/Servicios.h"
#include "shared/ValoresConsulta.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/ControlesNombrados.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/Teclas.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/AparienciaVentanas.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const RegistroVentana registroFrmAdmAce({"AdmAce"}, [](const QString&) { return new FrmAdmAce; });

constexpr int kIdActualizacionSistema = 6;

}  // namespace

const QString FrmAdmAce::kFechaPublicacion = QStringLiteral("Domingo 10 de Febrero de 2019 (04:47) - 1024x768");

FrmAdmAce::FrmAdmAce(QWidget* padre) : QWidget(padre)
{
    CrearControles();
    QMetaObject::connectSlotsByName(this);
    // El modo se lee una sola vez, al cargar.
    if (ExisteVersionSistema) CargarActualizacion();
    else CargarNormal();
}

FrmAdmAce::~FrmAdmAce() = default;

void FrmAdmAce::CrearControles()
{
    setObjectName(QStringLiteral("FrmAdmAce"));
    setWindowTitle(QStringLiteral("Administración > Acerca del Sistema QUMA"));

    txtVer_ = CrearCajaDato("TxtVer");
    txtBas_ = CrearCajaDato("TxtBas");
    txtFch_ = CrearCajaDato("TxtFch");

    vfxAct_ = new Grilla;
    vfxAct_->setObjectName(QStringLiteral("VfxAct"));
    vfxAct_->FijarExportable(true);
    vfxAct_->setContextMenuPolicy(Qt::CustomContextMenu);
    // La lista de trabajo de la corrección de lotes: nunca se muestra.
    vfxLot_ = new Grilla(this);
    vfxLot_->setObjectName(QStringLiteral("VfxLot"));
    vfxLot_->hide();

    cmdImprimir_ = CrearBoton("CmdImprimir", QStringLiteral("&Imprimir"));
    cmdNuevo_ = CrearBoton("CmdNuevo", QStringLiteral("&Nuevo"));
    cmdCancelar_ = CrearBoton("CmdCancelar", QStringLiteral("&Cancelar"));
    cmdImprimir_->setEnabled(false);
    ToolTipBoton(cmdNuevo_, QStringLiteral("NU4"));
    ToolTipBoton(cmdImprimir_, QStringLiteral("IM1"));
    ToolTipBoton(cmdCancelar_, QStringLiteral("CA1"));

    auto* titulo = new QLabel(QStringLiteral("Acerca del Sistema QUMA"));
    QFont letraTitulo = titulo->font();
    letraTitulo.setBold(true);
    letraTitulo.setPointSizeF(letraTitulo.pointSizeF() * 1.5);
    titulo->setFont(letraTitulo);

    auto* versiones = new QGridLayout;
    versiones->addWidget(CrearRotulo(QStringLiteral("Número de Versión del Sistema:")), 0, 0);
    versiones->addWidget(txtVer_, 0, 1);
    versiones->addWidget(CrearRotulo(QStringLiteral("Número de Versión de la Base de Datos:")), 0, 2);
    versiones->addWidget(txtBas_, 0, 3);
    versiones->addWidget(CrearRotulo(QStringLiteral("Fecha de Publicación del Instalador del Sistema:")), 1, 0, 1, 2);
    versiones->addWidget(txtFch_, 1, 2, 1, 2);
    versiones->setColumnStretch(1, 1);
    versiones->setColumnStretch(3, 1);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdImprimir_);
    botones->addWidget(cmdNuevo_);
    botones->addWidget(cmdCancelar_);

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(titulo, 0, Qt::AlignHCenter);
    disposicion->addLayout(versiones);
    disposicion->addWidget(vfxAct_, 1);
    disposicion->addLayout(botones);

    PrepararCampos(this);
    for (QWidget* campo :
         std::initializer_list<QWidget*>{txtVer_, txtBas_, txtFch_, cmdImprimir_, cmdNuevo_, cmdCancelar_})
        campo->setFont(LetraNegrita());

    connect(vfxAct_, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) {
        if (EsEnter(tecla)) cmdImprimir_->setFocus();
    });
    connect(vfxAct_, &Grilla::focusIn, this, [this] { ResaltarFila(vfxAct_); });
    connect(vfxAct_, &QWidget::customContextMenuRequested, this, &FrmAdmAce::MenuDeLista);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& posicion) {
        MostrarMenuDerecho(this, mapToGlobal(posicion));
        CerrarBaseDatos();
    });
}

// --- Carga ------------------------------------------------------------------------

void FrmAdmAce::CargarNormal()
{
    ColorearVersiones(kColorSombraBoton);
    GrillaBloqueadaSimple(vfxAct_);
    estado_ = Estado::Inicial;
    cmdNuevo_->setEnabled(true);
}

void FrmAdmAce::CargarActualizacion()
{
    const bool terminada = EjecutarOperacion([this] {
        AbrirBaseDatos();
        ColorearVersiones(kColorSombraBoton);
        GrillaBloqueadaSimple(vfxAct_);
        // Los menús quedan apagados mientras se actualiza y hasta que se cierre la ventana.
        Desactivar();
        const bool actualizada = ActualizarVersionAnterior(VersionBaseDatos, [this] {
            VaciarGrilla(vfxAct_, true);
            IniciarGrillaActualizaciones();
            CargarGestion();
            CargarEtapa();
            CargarDatosAdministrativos();
            CargarNombresFuentes();
            CargarVersionBaseDatos();
            CargarVersionSistema();
            MostrarVersiones();
            // Recién actualizada, la fila de los parámetros no se marca en naranja.
            CargarActualizacionSistema();
            CargarActualizaciones();
            MarcarActualizacionesPendientes();
        });
        if (!actualizada) throw OperacionCancelada{};
        QuedarCargada();
    });
    if (!terminada) {
        // La base sigue en su versión vieja: con ella no se puede trabajar. El próximo
        // ingreso vuelve a ofrecer la actualización.
        CerrarBaseDatos();
        Servicios::TerminarPrograma();
    }
}

// --- Botones ----------------------------------------------------------------------

void FrmAdmAce::on_CmdNuevo_clicked()
{
    EjecutarOperacion([this] { Nuevo(); });
}

void FrmAdmAce::Nuevo()
{
    VaciarGrilla(vfxAct_, true);
    VaciarGrilla(vfxLot_, true);
    IniciarGrillaActualizaciones();
    IniciarGrillaLotes();
    AbrirBaseDatos();
    CargarVersionBaseDatos();
    CargarVersionSistema();
    MostrarVersiones();
    CargarActualizacionSistema();
    CargarActualizaciones();
    MarcarActualizacionSistema();
    MarcarActualizacionesPendientes();
    {
        // Las reparaciones silenciosas, todas o ninguna.
        BaseDatos& bd = ConexionActual();
        Transaccion transaccion(bd);
        RepararDatosGuardados(bd, TipoManejoInformacion < 2);
        transaccion.Confirmar();
    }
    CerrarBaseDatos();
    QuedarCargada();
    ColorTextoFila(vfxAct_, 1, kColorNegro);
    // Con la gestión cerrada y la siguiente sin abrir no se corrigen lotes.
    if (EtapaActual == 12) return;
    BuscarLotesNegativos();
}

void FrmAdmAce::BuscarLotesNegativos()
{
    AbrirBaseDatos();
    std::vector<LoteNegativo> lotes = CargarLotesNegativos(ConexionActual());
    CerrarBaseDatos();
    for (const LoteNegativo& lote : lotes)
        vfxLot_->AgregarFila({QString::number(lote.suministro), QString::number(lote.lote),
                              QString::number(lote.ajuste), lote.costo, lote.estado});
    if (lotes.empty()) return;
    TotalRegistros = int(lotes.size());
    if (!Preguntar(QStringLiteral("¡Hay (%1) lotes con saldos negativos!\n\n¿Desea que el sistema QUMA corrija estos "
                                  "lotes mediante ajustes positivos y negativos?")
                       .arg(lotes.size()),
                   QStringLiteral("Exc")))
        return;
    AbrirBaseDatos();
    CorregirLotesNegativos(ConexionActual(), lotes, UsuarioActual);
    CerrarBaseDatos();
    MostrarInformacion(QStringLiteral("La corección se realizó correctamente."));
}

void FrmAdmAce::on_CmdImprimir_clicked()
{
    if (ValidarGrillaVacia(vfxAct_)) return;
    cmdNuevo_->setEnabled(false);
    {
        VentanaOcupada ocupada(this);
        EjecutarOperacion([this] { Imprimir(); });
    }
    cmdImprimir_->setFocus();
}

void FrmAdmAce::Imprimir()
{
    ParametrosReporte parametros;
    parametros[0] = txtVer_->text();
    parametros[1] = txtBas_->text();
    parametros[2] = txtFch_->text();
    AbrirBaseDatos();
    ExportarGrilla(*vfxAct_, {.Plantilla = "\\Reportes\\AdmAce.zok",
                              .FilaInicial = 13,
                              .ClaveReporte = "AdmAce",
                              .ProtegerHoja = true,
                              .Parametros = &parametros});
    CerrarBaseDatos();
}

void FrmAdmAce::on_CmdCancelar_clicked()
{
    if (estado_ == Estado::Cargada) {
        LimpiarVersiones();
        VaciarGrilla(vfxAct_, false);
        VaciarGrilla(vfxLot_, false);
        ColorearVersiones(kColorSombraBoton);
        estado_ = Estado::Inicial;
        vfxAct_->setEnabled(false);
        cmdImprimir_->setEnabled(false);
        cmdNuevo_->setEnabled(true);
        return;
    }
    EjecutarOperacion([this] {
        // Sin ninguna etapa registrada la instalación todavía está en sus actualizaciones.
        if (NoExisteEtapa(true)) Actualizacion();
        else AplicarPerfilMenu();
        CerrarBaseDatos();
    });
    CerrarVentana(this);
}

// --- Versiones y lista de actualizaciones -----------------------------------------

void FrmAdmAce::ColorearVersiones(quint32 color)
{
    for (QLineEdit* caja : {txtVer_, txtBas_, txtFch_}) {
        FijarColorFondo(caja, color);
        // Deshabilitadas sólo para no editarse: la versión y la fecha son lo que el usuario
        // viene a leer, en negro y no en el gris de los campos deshabilitados.
        QPalette paleta = caja->palette();
        paleta.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
        caja->setPalette(paleta);
    }
}

void FrmAdmAce::LimpiarVersiones()
{
    for (QLineEdit* caja : {txtVer_, txtBas_, txtFch_}) caja->clear();
}

void FrmAdmAce::MostrarVersiones()
{
    txtVer_->setText(VersionSistema);
    txtBas_->setText(QString::number(VersionBaseDatos));
    txtFch_->setText(kFechaPublicacion);
}

void FrmAdmAce::IniciarGrillaActualizaciones()
{
    IniciarGrilla(vfxAct_, 5,
                  {QStringLiteral("NroAct"), QStringLiteral("Lista de Actualizaciones"), QStringLiteral("  Actual"),
                   QStringLiteral("Necesita"), QString()});
    AnchoColumnas(vfxAct_, 5, {0, 12450, 1150, 1150, 0});
}

void FrmAdmAce::IniciarGrillaLotes()
{
    IniciarGrilla(vfxLot_, 17,
                  {QStringLiteral("SelId"), QStringLiteral("LotId"), QStringLiteral("Aju"), QStringLiteral("Costo"),
                   QStringLiteral("Sts"), QStringLiteral("FinId"), QStringLiteral("PrgId"), QStringLiteral("PosId"),
                   QStringLiteral("MovId"), QStringLiteral("SdoIni"), QStringLiteral("Fecha"), QStringLiteral("NegId"),
                   QStringLiteral("LotId"), QStringLiteral("SdoLot"), QStringLiteral("Costo"), QStringLiteral("SdoFin"),
                   QStringLiteral("Neg")});
    AnchoColumnas(vfxLot_, 17, {600, 600, 600, 750, 400, 600, 600, 600, 750, 750, 950, 600, 600, 900, 800, 800, 400});
}

void FrmAdmAce::CargarActualizacionSistema()
{
    CargarGrilla(vfxAct_, "SELECT a.ActId, a.ActNom, a.ActFch, a.ActAct FROM TblActualizaciones AS a WHERE a.ActId = ?",
                 {kIdActualizacionSistema}, 4, QString(), false);
}

void FrmAdmAce::CargarActualizaciones()
{
    CargarGrilla(vfxAct_,
                 "SELECT a.ActId, a.ActNom, a.ActFch, a.ActAct FROM TblActualizaciones AS a WHERE a.ActId <> ? "
                 "ORDER BY a.ActFch DESC, a.ActId ASC",
                 {kIdActualizacionSistema}, 4, QString(), false);
}

QDate FrmAdmAce::FechaLista(int fila, int columna) const
{
    // El día, aunque la fecha guardada traiga una hora.
    return FechaDeTexto(vfxAct_->Texto(fila, columna).left(10));
}

void FrmAdmAce::MarcarActualizacionSistema()
{
    // Una actualización más nueva que la de los parámetros pide actualizar los parámetros:
    // se pinta la fila de los parámetros, no la más nueva.
    int filaSistema = -1;
    QDate fechaSistema;
    for (int fila = 1; fila < vfxAct_->Filas(); ++fila) {
        if (vfxAct_->Texto(fila, 0) == QString::number(kIdActualizacionSistema)) {
            filaSistema = fila;
            fechaSistema = FechaLista(fila, 2);
            break;
        }
    }
    if (filaSistema < 0) return;
    for (int fila = 1; fila < vfxAct_->Filas(); ++fila)
        if (FechaLista(fila, 2) > fechaSistema) {
            ColorFondoFila(vfxAct_, filaSistema, kColorNaranja, false);
            break;
        }
}

void FrmAdmAce::MarcarActualizacionesPendientes()
{
    // Falta toda actualización cuya fecha necesaria no es la aplicada, en cualquier sentido.
    for (int fila = 1; fila < vfxAct_->Filas(); ++fila)
        if (FechaLista(fila, 3) != FechaLista(fila, 2)) ColorFondoFila(vfxAct_, fila, kColorRojo, false);
}

void FrmAdmAce::QuedarCargada()
{
    ColorearVersiones(kColorBlanco);
    GrillaHabilitadaSimple(vfxAct_);
    estado_ = Estado::Cargada;
    vfxAct_->setEnabled(true);
    cmdImprimir_->setEnabled(true);
    cmdNuevo_->setEnabled(false);
}

void FrmAdmAce::MenuDeLista(const QPoint& posicion)
{
    MenuGrilla.fill(QString());
    MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(vfxAct_->Filas() - 1);
    MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(vfxAct_->Columnas() - 1);
    MenuGrilla[3] = QStringLiteral("TresColores");
    MenuGrilla[4] = QStringLiteral("Blanco: (Actualizado)");
    MenuGrilla[5] = QStringLiteral("Naranja: (Falta Actualizar)");
    MenuGrilla[6] = QStringLiteral("Rojo: (Urgente Actualizar)");
    MenuGrilla[10] = QStringLiteral("Exportar");
    MostrarMenuGrilla(vfxAct_->viewport()->mapToGlobal(posicion));
}
