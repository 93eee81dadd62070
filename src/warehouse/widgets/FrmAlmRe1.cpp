#include "warehouse/widgets/FrmAlmRe1.h"

#include "export/ParametrosReporte.h"
#include "export/widgets/ExportarGrilla.h"
#include "lists/widgets/BajadaDocumentos.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "platform/widgets/SelectorFecha.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Consumos.h"
#include "shared/Errores.h"
#include "shared/Fechas.h"
#include "shared/Lotes.h"
#include "shared/Marcas.h"
#include "shared/Mensajes.h"
#include "shared/Programa.h"
#include "shared/Saldos.h"
#include "shared/ValoresConteo.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/widgets/BarraLista.h"
#include "shared/widgets/BusquedaUsuario.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/CombosReferencia.h"
#include "shared/widgets/ComprobacionesFecha.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/Teclas.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/FrmOtrMnuFij.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"
#include "warehouse/ImpresionAlmacen.h"
#include "warehouse/IndicadoresExistencia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <array>

// Otros nombres con que se conocen las partes de esta ventana: ReporteVacio es
// VentanaInicial, BusquedaEscrita es TextoEscrito (la bandera de tecleo de BarraLista),
// ColumnaAnterior es IndiceColumnaAnterior, OpcionValorizado y OpcionSinCantidad son
// MostrarValorizado y OcultarSinCantidad, TipoCosto y TipoLista son OpcionCosto y OpcionLista
// (ReporteAlmacen::opcion), FechaInventario es FechaReferencia, FormatearGrilla... es
// IniciarGrilla... (títulos y anchos de DescripcionReporte), HabilitarBusquedaAutomatica es
// HabilitarCasillaBusqueda, TotalizarPeriodoMovimientos y TotalizarValorInventario son
// AgregarTotalGrilla y TotalizarGestionCostos es AgregarTotalMeses.

namespace {

const RegistroVentana registroFrmAlmRe1({"AlmRepIni",    "AlmRepGmoEnt", "AlmRepGmoPos", "AlmRepGmoNeg", "AlmRepGmoDis",
                                         "AlmRepGcoEnt", "AlmRepGcoPos", "AlmRepGcoNeg", "AlmRepGcoDis", "AlmRepPmoEnt",
                                         "AlmRepPmoPos", "AlmRepPmoNeg", "AlmRepPmoDis", "AlmRepSdo",    "AlmRepLot",
                                         "AlmRepCos",    "AlmRepVid",    "AlmRepDis",    "AlmRepPro",    "AlmRepRec",
                                         "AlmRepRep",    "AlmRepInv"},
                                        [](const QString& codigo) { return new FrmAlmRe1(codigo); });

constexpr quint32 kColorTotalesAlmRe1 = 0xC07000;

bool VisibleEnAlmRe1(const QWidget* control) { return control->isVisibleTo(control->window()); }

QString TextoFechaAlmRe1(const QDate& fecha) { return fecha.toString(QStringLiteral("dd/MM/yyyy")); }

// Una celda leída como número: un texto que no lo es vale 0.
double NumeroCeldaAlmRe1(const Grilla* grilla, int fila, int columna)
{
    return grilla->Texto(fila, columna).remove(QLatin1Char(',')).toDouble();
}

}  // namespace

// Lo que "&Nuevo" ofrece antes de preparar el reporte: nada, las fuentes o las vistas de
// un menú de FrmOtrMnuFij (ClaveAlmRe1::menu).
enum class NuevoAlmRe1 { Nada, Fuentes, Menu };

// Una fila de la tabla de claves. La leyenda es la de MenuGrilla(3) a (8). La impresión y la
// bajada a los documentos de cada clave son las tablas de ImpresionAlmacen.
struct FrmAlmRe1::ClaveAlmRe1 {
    const char* clave;
    const char* titulo;  // tras "Almacenamiento > Reportes > "
    NuevoAlmRe1 nuevo = NuevoAlmRe1::Nada;
    const char* menu = nullptr;              // con NuevoAlmRe1::Menu
    void (FrmAlmRe1::*antes)() = nullptr;    // antes de llenar CboCol
    void (FrmAlmRe1::*despues)() = nullptr;  // tras la carga, antes de los totales
    std::array<const char*, 6> leyenda = {};
    bool dobleClic = false;  // el menú de la grilla dice que el doble clic baja a los documentos
    // La fuente o el programa elegidos en CboBus reemplazan el saldo de las filas a la vista.
    bool saldoPorFuente = false;
};

const FrmAlmRe1::ClaveAlmRe1* FrmAlmRe1::BuscarClave(const QString& codigo)
{
    static const ClaveAlmRe1 kClaves[] = {
        {.clave = "AlmRepIni", .titulo = "Inventario Físico Inicial", .despues = &FrmAlmRe1::ColorearInventarioInicial},
        {.clave = "AlmRepGmoEnt", .titulo = "Gestión de Movimientos > Entradas", .nuevo = NuevoAlmRe1::Fuentes},
        {.clave = "AlmRepGmoPos",
         .titulo = "Gestión de Movimientos > Ajustes Positivos",
         .nuevo = NuevoAlmRe1::Fuentes},
        {.clave = "AlmRepGmoNeg",
         .titulo = "Gestión de Movimientos > Ajustes Negativos",
         .nuevo = NuevoAlmRe1::Fuentes},
        {.clave = "AlmRepGmoDis", .titulo = "Gestión de Movimientos > Distribuciones", .nuevo = NuevoAlmRe1::Fuentes},
        {.clave = "AlmRepGcoEnt", .titulo = "Gestión de Costos > Entradas", .nuevo = NuevoAlmRe1::Fuentes},
        {.clave = "AlmRepGcoPos", .titulo = "Gestión de Costos > Ajustes Positivos", .nuevo = NuevoAlmRe1::Fuentes},
        {.clave = "AlmRepGcoNeg", .titulo = "Gestión de Costos > Ajustes Negativos", .nuevo = NuevoAlmRe1::Fuentes},
        {.clave = "AlmRepGcoDis", .titulo = "Gestión de Costos > Distribuciones", .nuevo = NuevoAlmRe1::Fuentes},
        {.clave = "AlmRepPmoEnt",
         .titulo = "Periodo de Movimientos > Entradas",
         .nuevo = NuevoAlmRe1::Fuentes,
         .antes = &FrmAlmRe1::PrepararPeriodo},
        {.clave = "AlmRepPmoPos",
         .titulo = "Periodo de Movimientos > Ajustes Positivos",
         .nuevo = NuevoAlmRe1::Fuentes,
         .antes = &FrmAlmRe1::PrepararPeriodo},
        {.clave = "AlmRepPmoNeg",
         .titulo = "Periodo de Movimientos > Ajustes Negativos",
         .nuevo = NuevoAlmRe1::Fuentes,
         .antes = &FrmAlmRe1::PrepararPeriodo},
        {.clave = "AlmRepPmoDis",
         .titulo = "Periodo de Movimientos > Distribuciones",
         .nuevo = NuevoAlmRe1::Fuentes,
         .antes = &FrmAlmRe1::PrepararPeriodo},
        {.clave = "AlmRepSdo",
         .titulo = "Saldos",
         .despues = &FrmAlmRe1::ColorearSaldos,
         .leyenda = {"DosColores", "Rojo: (Saldo Cero)", "Naranja: (Saldo Mínimo)"},
         .dobleClic = true,
         .saldoPorFuente = true},
        {.clave = "AlmRepLot", .titulo = "Lotes"},
        {.clave = "AlmRepCos", .titulo = "Costos", .nuevo = NuevoAlmRe1::Menu, .menu = "MnuCos"},
        {.clave = "AlmRepVid",
         .titulo = "Vida Útil",
         .despues = &FrmAlmRe1::CalcularVidaUtil,
         .leyenda = {"CuatroColores", "Blanco: (Adecuado)", "Amarillo: (Hasta 20% de Pérdida)",
                     "Naranja: (De 21% a 50% Pérdida)", "Rojo: (Más del 50% de Pérdida)"}},
        {.clave = "AlmRepDis",
         .titulo = "Disponibilidad",
         .despues = &FrmAlmRe1::CalcularDisponibilidad,
         .leyenda = {"CuatroColores", "Blanco: (Adecuado)", "Amarillo: (Sobreabastecido)", "Naranja: (Desabastecido)",
                     "Rojo: (Sin Saldo/Sin Consumo)"},
         .dobleClic = true},
        {.clave = "AlmRepPro", .titulo = "Proveedores", .nuevo = NuevoAlmRe1::Menu, .menu = "MnuPro"},
        {.clave = "AlmRepRec", .titulo = "Receptores", .nuevo = NuevoAlmRe1::Menu, .menu = "MnuRec"},
        {.clave = "AlmRepRep", .titulo = "Representantes", .nuevo = NuevoAlmRe1::Menu, .menu = "MnuRep"},
        {.clave = "AlmRepInv",
         .titulo = "Inventario Físico",
         .antes = &FrmAlmRe1::PrepararInventarioFisico,
         .despues = &FrmAlmRe1::ColorearInventarioFisico,
         .leyenda = {"CincoColores", "Blanco: (Vencimiento Mayor a 1 Año)", "Verde: (Vencimiento de 7 a 12 Meses)",
                     "Amarillo: (Vencimiento de 4 a 6 Meses)", "Naranja: (Vencimiento de 1 a 3 Meses)",
                     "Rojo: (Vencido)"}},
    };
    for (const ClaveAlmRe1& clave : kClaves)
        if (codigo == QLatin1String(clave.clave)) return &clave;
    return nullptr;
}

FrmAlmRe1::FrmAlmRe1(const QString& codigo) : codigo_(codigo), clave_(BuscarClave(codigo))
{
    setObjectName(QStringLiteral("FrmAlmRe1"));
    CrearControles();
    Cargar();
}

void FrmAlmRe1::CrearControles()
{
    picTit_ = new QLabel;
    picTit_->setObjectName(QStringLiteral("PicTit"));
    vfxRep_ = new Grilla;
    vfxRep_->setObjectName(QStringLiteral("VfxRep"));

    chkBus_ = new QCheckBox;
    chkBus_->setObjectName(QStringLiteral("ChkBus"));
    chkBus_->setToolTip(QStringLiteral("Búsqueda automática (F2)."));
    barra_ = new BarraLista({"CboCol", "TxtBus", {"TxtBu1", "TxtBu2", "TxtBu3"}, "CmdBuscar"}, chkBus_, this);
    cboCol_ = barra_->Combo();
    cboCol_->setMinimumContentsLength(20);
    cmdBuscar_ = barra_->Boton();
    ToolTipBoton(cmdBuscar_, QStringLiteral("BUS"));
    cboBus_ = new QComboBox;
    cboBus_->setObjectName(QStringLiteral("CboBus"));
    cboBus_->setMinimumContentsLength(25);
    dtpIni_ = new SelectorFecha;
    dtpIni_->setObjectName(QStringLiteral("DtpIni"));
    dtpFin_ = new SelectorFecha;
    dtpFin_->setObjectName(QStringLiteral("DtpFin"));

    cmdImprimir_ = CrearBotonAyuda("CmdImprimir", QStringLiteral("&Imprimir"), QStringLiteral("IM1"));
    cmdNuevo_ = CrearBotonAyuda("CmdNuevo", QStringLiteral("&Nuevo"), QStringLiteral("NU4"));
    cmdCancelar_ = CrearBotonAyuda("CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));

    auto* busqueda = new QHBoxLayout;
    busqueda->addWidget(new QLabel(QStringLiteral("Buscar por:")));
    busqueda->addWidget(cboCol_);
    busqueda->addWidget(barra_->Caja(), 3);
    for (int i = 0; i < 3; ++i) busqueda->addWidget(barra_->Caja(i), 1);
    busqueda->addWidget(cboBus_, 3);
    busqueda->addWidget(dtpIni_);
    busqueda->addWidget(dtpFin_);
    busqueda->addStretch(0);
    busqueda->addWidget(cmdBuscar_);
    busqueda->addWidget(chkBus_);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    for (QPushButton* boton : {cmdImprimir_, cmdNuevo_, cmdCancelar_}) botones->addWidget(boton);

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(picTit_);
    disposicion->addLayout(busqueda);
    disposicion->addWidget(vfxRep_, 1);
    disposicion->addLayout(botones);

    PrepararCampos(this);
    barra_->FijarGrilla(vfxRep_);
    connect(barra_, &BarraLista::buscar, this, &FrmAlmRe1::Buscar);
    connect(barra_, &BarraLista::columnaElegida, this, &FrmAlmRe1::ElegirColumna);
    // Con el foco en la barra, la grilla deja su estado de fila elegida.
    connect(barra_, &BarraLista::enfocada, this, [this] { GrillaHabilitadaSimple(vfxRep_); });
    for (QWidget* control : std::initializer_list<QWidget*>{cboCol_, cboBus_, dtpIni_, dtpFin_})
        control->installEventFilter(this);

    vfxRep_->setMouseTracking(true);
    vfxRep_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(vfxRep_, &Grilla::focusIn, this, [this] { ResaltarFila(vfxRep_); });
    connect(vfxRep_, &QWidget::customContextMenuRequested, this, &FrmAlmRe1::MenuDeGrilla);
    connect(vfxRep_, &Grilla::mouseMoved, this, [this](int fila, int columna) {
        vfxRep_->setToolTip(fila >= 1 && columna >= 0 ? vfxRep_->Texto(fila, columna) : QString());
    });
    connect(vfxRep_, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) { TeclaGrilla(tecla); });
    connect(vfxRep_, &Grilla::cellDoubleClicked, this, [this](int fila, int columna) {
        if (ventanaInicial_ || !descripcion_) return;
        EjecutarOperacion([this, fila, columna] { BajarDocumentos(fila, columna); });
    });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& posicion) { MostrarMenuDerecho(this, mapToGlobal(posicion)); });

    QMetaObject::connectSlotsByName(this);
}

// La carga: título e imagen de la clave (otra clave deja los de siempre), la barra gris y
// la grilla bloqueada.
void FrmAlmRe1::Cargar()
{
    QString titulo = QStringLiteral("Almacenamiento > Reportes");
    QString imagen;
    if (clave_) {
        titulo += QStringLiteral(" > ") + QString::fromUtf8(clave_->titulo);
        imagen = RutaPrograma(QStringLiteral("\\Imagenes\\") + codigo_ + QStringLiteral(".jpg"));
    }
    setWindowTitle(titulo);
    MostrarTituloVentana(picTit_, this, imagen);
    MostrarEntradas(true, false, false, false);
    ColorearBusqueda(kColorSombraBoton);
    GrillaBloqueadaSimple(vfxRep_);
    HabilitarBusqueda(false);
    HabilitarCasillaBusqueda(false);
    vfxRep_->setEnabled(false);
    cmdBuscar_->setEnabled(false);
    cmdImprimir_->setEnabled(false);
    ventanaInicial_ = true;
}

// --- Nuevo --------------------------------------------------------------------------------

void FrmAlmRe1::on_CmdNuevo_clicked()
{
    if (!clave_) return;
    int fuente = 0;
    if (clave_->nuevo == NuevoAlmRe1::Fuentes) {
        if (!EjecutarOperacion([this, &fuente] { fuente = ElegirFuente(cmdNuevo_); })) return;
        if (fuente < 1 || fuente > 4) {
            // El menú se cerró sin elegir: la ventana sigue vacía.
            FijarColorFondo(cmdNuevo_, kColorAmarillo);
            cmdNuevo_->setFocus();
            return;
        }
    }
    QString opcion;
    if (clave_->nuevo == NuevoAlmRe1::Menu) {
        if (!EjecutarOperacion([this, &opcion] { opcion = ElegirOpcionMenu(); })) return;
        if (opcion.isEmpty()) {
            FijarColorFondo(cmdNuevo_, kColorAmarillo);
            cmdNuevo_->setFocus();
            return;
        }
    }
    reporte_ = ReporteAlmacen{.clave = codigo_, .fuente = fuente, .opcion = opcion, .gestion = GestionActual};
    bool preparado = false;
    EjecutarOperacion([this, &preparado] {
        AbrirBaseDatos();
        preparado = Preparar();
    });
    if (preparado) HabilitarReporte();
}

// La vista elegida en el menú de la clave (OpcionCosto, OpcionLista); vacía si se cerró
// sin elegir o si la palabra no es de un reporte de la clave.
QString FrmAlmRe1::ElegirOpcionMenu()
{
    FrmOtrMnuFij menus;
    menus.MostrarSobreBoton(QString::fromLatin1(clave_->menu), cmdNuevo_);
    // Cerrado con Escape o un clic fuera, el código queda en "0": nada que preparar.
    const QString codigo = CodigoOpcionMenu;
    if (codigo == QLatin1String("0")) return QString();
    if (!DescribirReporte(ReporteAlmacen{.clave = codigo_, .fuente = 0, .opcion = codigo, .gestion = GestionActual}))
        return QString();
    return codigo;
}

// El preparador del reporte: CboCol con sus columnas (la inicial muestra sus entradas), la
// grilla vacía y la primera carga sin búsqueda.
bool FrmAlmRe1::Preparar()
{
    descripcion_ = DescribirReporte(reporte_);
    if (!descripcion_) return false;
    mostrarValorizado_ = false;
    ocultarSinCantidad_ = false;
    if (clave_->antes) (this->*clave_->antes)();
    indiceColumnaAnterior_ = descripcion_->entradaInicial;
    barra_->LlenarColumnas(descripcion_->entradas, descripcion_->entradaInicial);
    VaciarGrilla(vfxRep_, true);
    CargarReporte(false);
    return true;
}

void FrmAlmRe1::HabilitarReporte()
{
    vfxRep_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    {
        // Aplicar la preferencia del usuario no la guarda de nuevo.
        const QSignalBlocker bloqueo(chkBus_);
        AplicarBusquedaUsuario(chkBus_, cmdBuscar_);
    }
    GrillaHabilitadaSimple(vfxRep_);
    ColorearBusqueda(kColorBlanco);
    ventanaInicial_ = false;
    HabilitarBusqueda(true);
    HabilitarCasillaBusqueda(true);
    vfxRep_->setEnabled(true);
    cmdImprimir_->setEnabled(true);
    cmdNuevo_->setEnabled(false);
}

// La forma de la grilla, la sentencia con o sin la búsqueda, la carga, lo que la clave pide
// después y la fila de totales.
void FrmAlmRe1::CargarReporte(bool buscar)
{
    const DescripcionReporte& descripcion = *descripcion_;
    IniciarGrilla(vfxRep_, descripcion.Columnas(), descripcion.titulos);
    AnchoColumnas(vfxRep_, descripcion.Columnas(), AnchosReporte());
    const BusquedaAlmacen busqueda = Busqueda(buscar);
    AnotarCabecera(busqueda);
    consultaReporte_ = descripcion.Sentencia(busqueda);
    barra_->Cargar(vfxRep_, consultaReporte_, descripcion.Campos(), descripcion.Aviso(buscar), true);
    if (clave_->despues) (this->*clave_->despues)();
    if (descripcion.columnaIncompletos >= 0) {
        ColorearCeroGrilla(vfxRep_, descripcion.columnaIncompletos);
        GrillaHabilitadaSimple(vfxRep_);
    }
    if (descripcion.totales == TotalesAlmacen::Valor ||
        (descripcion.totales == TotalesAlmacen::ValorSiValorizado && mostrarValorizado_))
        AgregarTotalGrilla();
    else if (descripcion.totales == TotalesAlmacen::Meses) AgregarTotalMeses();
}

QList<int> FrmAlmRe1::AnchosReporte() const
{
    if (mostrarValorizado_ && !descripcion_->anchosValorizado.isEmpty()) return descripcion_->anchosValorizado;
    return descripcion_->anchos;
}

// Lo que la impresión dirá de esta carga: la clasificación, el programa o el tipo de ajuste
// con que filtró y su periodo; no lo que la barra muestre al imprimir.
void FrmAlmRe1::AnotarCabecera(const BusquedaAlmacen& busqueda)
{
    cabecera_ = CabeceraAlmRe1();
    cabecera_.inicio = busqueda.inicio;
    cabecera_.fin = busqueda.fin;
    if (!busqueda.barra.buscar || cboBus_->currentIndex() < 0) return;
    const QString columna = busqueda.barra.columna;
    const QString texto = cboBus_->currentText();
    if (columna == QLatin1String("Clasificaciones (Sum)")) cabecera_.clasificacion = texto;
    else if (columna == QLatin1String("Programa de Salud")) cabecera_.programa = texto;
    else if (columna == QLatin1String("Ajustes Positivos") || columna == QLatin1String("Ajustes Negativos"))
        cabecera_.ajuste = texto;
}

// La búsqueda: "?", Enter o cada cambio en una caja, una elección en CboBus, Enter en un
// selector de fecha. Una columna de lista sin nada elegido no busca.
void FrmAlmRe1::Buscar()
{
    if (ventanaInicial_ || !descripcion_) return;
    if (EntradaDeColumna(cboCol_->currentText()) == EntradaAlmacen::Lista && cboBus_->currentIndex() < 0) return;
    const ListaAlmacen lista = ListaDeColumna(cboCol_->currentText());
    if (clave_->saldoPorFuente && (lista == ListaAlmacen::Fuentes || lista == ListaAlmacen::Programas)) {
        const int dato = DatoCombo(cboBus_);
        EjecutarOperacion([this, lista, dato] {
            AbrirBaseDatos();
            if (lista == ListaAlmacen::Fuentes) CargarSaldosInforme(dato, 0);
            else CargarSaldosInforme(2, dato);
        });
        return;
    }
    EjecutarOperacion([this] {
        AbrirBaseDatos();
        CargarReporte(true);
    });
}

BusquedaAlmacen FrmAlmRe1::Busqueda(bool buscar) const
{
    BusquedaAlmacen busqueda;
    busqueda.barra.buscar = buscar;
    busqueda.barra.columna = barra_->Columna();
    busqueda.barra.caja = barra_->Texto();
    busqueda.barra.cajas = barra_->Textos();
    busqueda.barra.automatica = chkBus_->isChecked();
    busqueda.barra.grupo = cboBus_->currentIndex() >= 0 ? DatoCombo(cboBus_) : 0;
    busqueda.inicio = dtpIni_->Fecha();
    busqueda.fin = dtpFin_->Fecha();
    busqueda.mostrarValorizado = mostrarValorizado_;
    busqueda.ocultarSinCantidad = ocultarSinCantidad_;
    return busqueda;
}

// El periodo inicial: del primer al último movimiento de la fuente en la gestión.
void FrmAlmRe1::PrepararPeriodo()
{
    CargarPeriodoFuente(reporte_.fuente, reporte_.gestion);
    dtpIni_->FijarFecha(FechaInicio);
    dtpFin_->FijarFecha(FechaFin);
}

// Los vencimientos contra el primer día del mes del inventario; sin inventario no hay
// fecha con qué comparar y nada se colorea.
void FrmAlmRe1::ColorearInventarioInicial()
{
    const QDate inventario = FechaInventarioInicial(ConexionActual());
    if (inventario.isValid())
        ColorearVencimientoGrilla(vfxRep_, kColumnaVencimientoInicial, QDate(inventario.year(), inventario.month(), 1));
    GrillaHabilitadaSimple(vfxRep_);
}

// Los estados de los lotes desde sus saldos (en memoria en los modos de sólo lectura) y la
// fecha del inventario: la del último movimiento, o 01/01/2000 con el libro vacío.
void FrmAlmRe1::PrepararInventarioFisico()
{
    ActualizarEstadoLotes(ConexionActual());
    QDate fecha = UltimaFechaMovimiento(ConexionActual());
    if (!fecha.isValid()) fecha = QDate(2000, 1, 1);
    dtpIni_->FijarFecha(fecha);
    dtpFin_->FijarFecha(fecha);
}

// Los vencimientos contra el primer día del mes de la fecha del inventario.
void FrmAlmRe1::ColorearInventarioFisico()
{
    const QDate fecha = cabecera_.inicio;
    ColorearVencimientoGrilla(vfxRep_, kColumnaVencimientoInventario, QDate(fecha.year(), fecha.month(), 1));
    GrillaHabilitadaSimple(vfxRep_);
}

// Rojo el saldo cero, naranja el saldo bajo el mínimo de la columna oculta.
void FrmAlmRe1::ColorearSaldos() { ColorearMayorGrilla(vfxRep_, kColumnaSaldoAlmacen, kColumnaSaldoAlmacen + 1); }

// El saldo de cada fila ya cargada en la fuente o el programa, sin volver a consultar la
// lista: las filas y su orden quedan como estaban.
void FrmAlmRe1::CargarSaldosInforme(int fuente, int programa)
{
    LimpiarColoresGrilla(vfxRep_);
    QList<int> suministros;
    for (int fila = 1; fila < vfxRep_->Filas(); ++fila) suministros << vfxRep_->Texto(fila, 0).toInt();
    const QHash<int, int> saldos = SaldosActualesFuente(ConexionActual(), suministros, fuente, programa);
    for (int fila = 1; fila < vfxRep_->Filas(); ++fila)
        vfxRep_->FijarTexto(fila, kColumnaSaldoAlmacen, QString::number(saldos.value(suministros[fila - 1])));
    cabecera_.saldoFuente = cboBus_->currentText();
    ColorearSaldos();
    GrillaHabilitadaSimple(vfxRep_);
}

// Los indicadores de existencia de las filas cargadas, con el consumo de todos los
// suministros leído de una vez.
void FrmAlmRe1::CalcularVidaUtil()
{
    EscribirIndicadores(kPrimeraCalculadaVidaUtil,
                        [](const QList<QStringList>& filas, const QHash<int, int>& consumos) {
                            return ::CalcularVidaUtil(filas, consumos, Hoy());
                        });
}

void FrmAlmRe1::CalcularDisponibilidad()
{
    EscribirIndicadores(kPrimeraCalculadaDisponibilidad,
                        [](const QList<QStringList>& filas, const QHash<int, int>& consumos) {
                            return ::CalcularDisponibilidad(filas, consumos, NivelMinimo, NivelMaximo);
                        });
}

void FrmAlmRe1::EscribirIndicadores(int primera, const CalculoIndicadores& calcular)
{
    QList<QStringList> filas;
    QList<int> suministros;
    for (int fila = 1; fila < vfxRep_->Filas(); ++fila) {
        QStringList textos;
        for (int columna = 0; columna < primera; ++columna) textos << vfxRep_->Texto(fila, columna);
        suministros << textos[0].toInt();
        filas << textos;
    }
    if (filas.isEmpty()) return;
    const QList<IndicadorFila> indicadores = calcular(filas, ConsumosPromedioCPTC(ConexionActual(), suministros));
    const int filaActual = vfxRep_->Fila();
    const int columnaActual = vfxRep_->Columna();
    for (int fila = 1; fila < vfxRep_->Filas(); ++fila) {
        const IndicadorFila& indicador = indicadores[fila - 1];
        for (int i = 0; i < indicador.textos.size(); ++i) vfxRep_->FijarTexto(fila, primera + i, indicador.textos[i]);
        if (indicador.color != 0) ColorFondoFila(vfxRep_, fila, indicador.color, false);
    }
    // Pintar no mueve la fila actual.
    vfxRep_->FijarFila(filaActual);
    vfxRep_->FijarColumna(columnaActual);
    GrillaHabilitadaSimple(vfxRep_);
}

// --- Totales --------------------------------------------------------------------------------

void FrmAlmRe1::AgregarTotalGrilla() { AgregarFilaTotales(kColumnaValorAlmacen, kColumnaValorAlmacen); }

void FrmAlmRe1::AgregarTotalMeses() { AgregarFilaTotales(kPrimeraColumnaMeses, kUltimaColumnaMeses); }

void FrmAlmRe1::AgregarFilaTotales(int desde, int hasta)
{
    QStringList textos;
    for (int columna = 0; columna < vfxRep_->Columnas(); ++columna)
        textos << (columna >= desde && columna <= hasta ? TotalColumnaTexto(vfxRep_, columna) : QString());
    vfxRep_->AgregarFila(textos);
    const int fila = vfxRep_->Filas() - 1;
    ColorTextoFila(vfxRep_, fila, kColorBlanco);
    ColorFondoFila(vfxRep_, fila, kColorTotalesAlmRe1, true);
    // Pintar dejó la última columna como actual: la grilla vuelve a mostrar la primera
    // (también cuando la primera es una columna oculta).
    vfxRep_->FijarColumna(0);
    vfxRep_->horizontalScrollBar()->setValue(0);
}

// --- Barra de búsqueda ----------------------------------------------------------------------

void FrmAlmRe1::ElegirColumna(const QString& columna)
{
    switch (EntradaDeColumna(columna)) {
    case EntradaAlmacen::Caja: MostrarEntradas(true, false, false, false); break;
    case EntradaAlmacen::TresCajas: MostrarEntradas(false, true, false, false); break;
    case EntradaAlmacen::Lista:
        MostrarEntradas(false, false, true, false);
        EjecutarOperacion([this, &columna] { LlenarLista(ListaDeColumna(columna)); });
        break;
    case EntradaAlmacen::Periodo:
    case EntradaAlmacen::FechaInventario:
        MostrarEntradas(false, false, false, true);
        dtpFin_->setEnabled(EntradaDeColumna(columna) == EntradaAlmacen::Periodo && !ventanaInicial_);
        break;
    case EntradaAlmacen::Opcion: ElegirOpcion(columna); break;
    }
}

// Las opciones de un solo sentido: la primera vez se anotan, CboCol vuelve a la columna que
// tenía y el reporte cambia; después no hacen nada hasta el próximo "&Nuevo".
void FrmAlmRe1::ElegirOpcion(const QString& columna)
{
    const bool valorizado = columna == QLatin1String("Valorizado");
    bool& opcion = valorizado ? mostrarValorizado_ : ocultarSinCantidad_;
    if (opcion) return;
    opcion = true;
    cboCol_->setCurrentIndex(indiceColumnaAnterior_);
    if (valorizado) {
        AnchoColumnas(vfxRep_, descripcion_->Columnas(), AnchosReporte());
        AgregarTotalGrilla();
    } else {
        Buscar();
    }
}

void FrmAlmRe1::MostrarEntradas(bool caja, bool tres, bool lista, bool fechas)
{
    barra_->Caja()->setVisible(caja);
    for (int i = 0; i < 3; ++i) barra_->Caja(i)->setVisible(tres);
    cboBus_->setVisible(lista);
    dtpIni_->setVisible(fechas);
    dtpFin_->setVisible(fechas);
}

// La lista de la columna, sin nada elegido; cada una con su propia conexión.
void FrmAlmRe1::LlenarLista(ListaAlmacen lista)
{
    switch (lista) {
    case ListaAlmacen::Fuentes: CargarComboFuentes(cboBus_, true); break;
    case ListaAlmacen::Programas: CargarComboProgramas(cboBus_, true); break;
    case ListaAlmacen::Clasificaciones: CargarComboClasificaciones(cboBus_, 1, true); break;
    case ListaAlmacen::Puntos: CargarComboPuntos(cboBus_, true); break;
    case ListaAlmacen::AjustesPositivos: CargarComboAjustesPositivos(cboBus_, true); break;
    case ListaAlmacen::AjustesNegativos: CargarComboAjustesNegativos(cboBus_, true); break;
    case ListaAlmacen::Ninguna: cboBus_->clear(); break;
    }
    cboBus_->setCurrentIndex(-1);
}

// Elegir en la lista busca siempre, con o sin la búsqueda automática. Una clasificación
// limpia y marca sus suministros en una transacción; el separador deja las marcas que había.
void FrmAlmRe1::on_CboBus_activated(int)
{
    if (ventanaInicial_ || cboBus_->currentIndex() < 0) return;
    const ListaAlmacen lista = ListaDeColumna(cboCol_->currentText());
    if (lista == ListaAlmacen::Ninguna) return;
    if (lista == ListaAlmacen::Clasificaciones) {
        const int dato = DatoCombo(cboBus_);
        if (dato == 0) return;
        const ElementoMarca elemento = ElementoCombo(cboBus_);
        if (!EjecutarOperacion([dato, elemento] {
                AbrirBaseDatos();
                MarcarGrupoSeleccion(ConexionActual(), QStringLiteral("SUM"), dato, elemento);
            }))
            return;
    }
    Buscar();
}

void FrmAlmRe1::on_ChkBus_toggled(bool marcada)
{
    if (cboCol_->count() == 0) return;
    EjecutarOperacion([this, marcada] {
        AbrirBaseDatos();
        GuardarBusquedaUsuario(marcada ? 1 : 0, cmdBuscar_, barra_->Caja());
    });
}

void FrmAlmRe1::LimpiarBusqueda()
{
    barra_->Limpiar();
    cboBus_->clear();
}

void FrmAlmRe1::ColorearBusqueda(quint32 color)
{
    barra_->Colorear(color);
    FijarColorFondo(cboBus_, color);
}

void FrmAlmRe1::HabilitarCasillaBusqueda(bool habilitada) { chkBus_->setEnabled(habilitada); }

void FrmAlmRe1::HabilitarBusqueda(bool habilitada)
{
    barra_->Habilitar(habilitada);
    cboBus_->setEnabled(habilitada);
    dtpIni_->setEnabled(habilitada);
    dtpFin_->setEnabled(habilitada && EntradaDeColumna(cboCol_->currentText()) != EntradaAlmacen::FechaInventario);
}

// Retroceso vuelve atrás (DtpIni a CboCol, DtpFin a DtpIni); Enter busca si el periodo pasa.
void FrmAlmRe1::TeclaFecha(SelectorFecha* selector, int tecla)
{
    if (tecla == Qt::Key_Backspace) {
        if (selector == dtpIni_) cboCol_->setFocus();
        else dtpIni_->setFocus();
    } else if (!ValidarPeriodo(dtpIni_, dtpFin_)) {
        Buscar();
    }
}

// --- Botones --------------------------------------------------------------------------------

// La impresión: la tabla de ImpresionAlmacen elige la plantilla por la clave y su variante.
// Un inventario inicial que no existe no tiene fecha ni filas: no se imprime.
void FrmAlmRe1::on_CmdImprimir_clicked()
{
    if (ventanaInicial_ || !descripcion_) return;
    const auto impresion = ImpresionReporte(reporte_, mostrarValorizado_, !cabecera_.saldoFuente.isEmpty());
    bool vacia = ValidarGrillaVacia(vfxRep_);
    if (!vacia && impresion && impresion->fechaInicial) {
        EjecutarOperacion([] {
            AbrirBaseDatos();
            FechaReporte = FechaInventarioInicial(ConexionActual());
        });
        vacia = !FechaReporte.isValid();
        if (vacia) MostrarAdvertencia(QStringLiteral("No hay registros para imprimir."));
    }
    if (!vacia && impresion) {
        const VentanaOcupada ocupada(this);
        EjecutarOperacion([this, &impresion] { Imprimir(*impresion); });
    }
    FijarColorFondo(cmdImprimir_, kColorAmarillo);
    cmdImprimir_->setFocus();
}

void FrmAlmRe1::Imprimir(const ImpresionAlmacen& impresion)
{
    ParametrosReporte parametros;
    parametros[0] = cabecera_.clasificacion;
    if (impresion.ranuraUno == RanuraUnoAlmacen::Fuente) parametros[1] = FuenteImpresa();
    else if (impresion.ranuraUno == RanuraUnoAlmacen::FechaInventario)
        parametros[1] = TextoFechaAlmRe1(cabecera_.inicio);
    else if (impresion.ranuraUno == RanuraUnoAlmacen::Hoy) parametros[1] = TextoFechaAlmRe1(Hoy());
    parametros[2] = TextoFechaAlmRe1(cabecera_.inicio) + QStringLiteral(" - ") + TextoFechaAlmRe1(cabecera_.fin);
    // El total es el de la fila de totales que se ve, la última de la grilla.
    if (impresion.ranuraTotal >= 0)
        parametros[size_t(impresion.ranuraTotal)] = vfxRep_->Texto(vfxRep_->Filas() - 1, kColumnaValorAlmacen);
    if (impresion.fuenteSaldos)
        parametros[4] = cabecera_.saldoFuente.isEmpty() ? QStringLiteral("TODAS") : cabecera_.saldoFuente;
    if (impresion.limpiarColores) LimpiarColoresGrilla(vfxRep_);
    const OpcionesExportacion opciones{.Plantilla = impresion.plantilla,
                                       .FilaInicial = impresion.filaInicial,
                                       .ClaveReporte = impresion.clave,
                                       .ProtegerHoja = impresion.proteger,
                                       .Parametros = &parametros};
    AbrirBaseDatos();
    if (impresion.grilla) ExportarGrilla(*vfxRep_, opciones);
    else ExportarReporte(consultaReporte_.sql, consultaReporte_.valores, opciones);
}

// La fuente de la carga: su nombre (con el programa de la fuente 2), o "TODAS"; y el tipo de
// ajuste con que se filtró.
QString FrmAlmRe1::FuenteImpresa() const
{
    QString fuente;
    switch (reporte_.fuente) {
    case 1: fuente = NombreFuenteS; break;
    case 2:
        fuente = NombreFuenteP;
        if (!cabecera_.programa.isEmpty()) fuente += QStringLiteral(" (") + cabecera_.programa + QLatin1Char(')');
        break;
    case 3: fuente = NombreFuenteV; break;
    case 4: fuente = QStringLiteral("TODAS"); break;
    default: break;
    }
    if (!cabecera_.ajuste.isEmpty()) fuente += QStringLiteral(" (") + cabecera_.ajuste + QLatin1Char(')');
    return fuente;
}

// El doble clic en una fila: la tabla de ImpresionAlmacen dice qué abre; un id o un saldo
// que no es mayor que 0 (los títulos, la fila de totales) no abre nada.
void FrmAlmRe1::BajarDocumentos(int fila, int columna)
{
    const auto bajada = BajadaReporte(reporte_, columna);
    if (!bajada || fila < 1 || fila >= vfxRep_->Filas()) return;
    if (NumeroCeldaAlmRe1(vfxRep_, fila, bajada->columnaCondicion) <= 0) return;
    const int id = int(NumeroCeldaAlmRe1(vfxRep_, fila, bajada->columnaId));
    if (!bajada->visor.isEmpty()) {
        IdSeleccionado = id;
        MostrarDocumentoMovimiento(bajada->visor, id);
        return;
    }
    IdSeleccionado = id;
    const SuministroBajada suministro = bajada->suministro ? SuministroDeFila(*vfxRep_, fila, 1) : SuministroBajada{};
    // La lista guarda y devuelve TotalRegistros: la impresión de esta grilla sigue viendo el suyo.
    MostrarListaDocumentos(bajada->lista, 0, 0, suministro);
}

void FrmAlmRe1::on_CmdCancelar_clicked()
{
    if (ventanaInicial_) {
        AplicarPerfilMenu();
        CerrarVentana(this);
        return;
    }
    // Antes de vaciar las cajas: vaciarlas no busca.
    barra_->OlvidarTecleo();
    LimpiarBusqueda();
    VaciarGrilla(vfxRep_, false);
    vfxRep_->FijarFilas(0);
    vfxRep_->FijarColumnas(0);
    descripcion_.reset();
    consultaReporte_ = SentenciaLista();
    Cargar();
    cmdNuevo_->setEnabled(true);
    // El control que tenía el foco (un selector de fecha, una caja) quedó deshabilitado: sin
    // esto el foco no queda en ninguna parte y las teclas no llegan a los botones.
    cmdNuevo_->setFocus();
}

// --- Grilla ---------------------------------------------------------------------------------

void FrmAlmRe1::MenuDeGrilla(const QPoint& posicion)
{
    MenuGrilla.fill(QString());
    MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(vfxRep_->Filas() - 1);
    MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(vfxRep_->Columnas() - 1);
    if (descripcion_ && !descripcion_->leyenda.isEmpty()) {
        for (int i = 0; i < descripcion_->leyenda.size(); ++i) MenuGrilla[3 + i] = descripcion_->leyenda[i];
    } else if (clave_ && clave_->leyenda[0]) {
        for (size_t i = 0; i < clave_->leyenda.size() && clave_->leyenda[i]; ++i)
            MenuGrilla[3 + i] = QString::fromUtf8(clave_->leyenda[i]);
    }
    if (clave_ && clave_->dobleClic) {
        MenuGrilla[11] = QStringLiteral("DobleClic");
        MenuGrilla[12] = QStringLiteral("UnaColumna");
        MenuGrilla[13] = QStringLiteral("Cualquiera");
    }
    MostrarMenuGrilla(vfxRep_->viewport()->mapToGlobal(posicion));
}

// Las teclas de la grilla sólo con su fila elegida en gris: F2 a la búsqueda, Enter a
// "&Imprimir".
void FrmAlmRe1::TeclaGrilla(int tecla)
{
    if (vfxRep_->ColorSeleccion() != kColorGrisClaro) return;
    if (tecla == Qt::Key_F2) {
        if (barra_->EnfocarCaja()) return;
        if (VisibleEnAlmRe1(cboBus_)) cboBus_->setFocus();
    } else if (EsEnter(tecla) && cmdImprimir_->isEnabled()) {
        cmdImprimir_->setFocus();
    }
}

bool FrmAlmRe1::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn) {
        if (objeto == cboCol_) indiceColumnaAnterior_ = cboCol_->currentIndex();
        if (objeto == cboBus_ || objeto == dtpIni_ || objeto == dtpFin_) GrillaHabilitadaSimple(vfxRep_);
        return false;
    }
    if (evento->type() != QEvent::KeyPress) return false;
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    if (objeto == cboCol_) {
        // Enter en CboCol sin cajas a la vista: a la lista o al periodo.
        if (!EsEnter(tecla->key()) || VisibleEnAlmRe1(barra_->Caja()) || VisibleEnAlmRe1(barra_->Caja(0))) return false;
        if (VisibleEnAlmRe1(cboBus_)) cboBus_->setFocus();
        else if (VisibleEnAlmRe1(dtpIni_)) dtpIni_->setFocus();
        return true;
    }
    if (objeto == cboBus_) {
        if (tecla->key() == Qt::Key_Backspace) cboCol_->setFocus();
        else if (EsEnter(tecla->key())) vfxRep_->setFocus();
        else return false;
        return true;
    }
    if (objeto == dtpIni_ || objeto == dtpFin_) {
        if (tecla->key() != Qt::Key_Backspace && !EsEnter(tecla->key())) return false;
        TeclaFecha(static_cast<SelectorFecha*>(objeto), tecla->key());
        return true;
    }
    return false;
}
