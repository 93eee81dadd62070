#include "warehouse/widgets/FrmQumAlmRep.h"

#include "export/Exportar.h"
#include "lists/widgets/FrmOtrLisRsi.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Decimales.h"
#include "shared/Errores.h"
#include "shared/Marcas.h"
#include "shared/Programa.h"
#include "shared/ValoresCompartidos.h"
#include "shared/widgets/BarraLista.h"
#include "shared/widgets/BusquedaUsuario.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/CombosReferencia.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"
#include "warehouse/widgets/ListaDocumentosAlmacen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const RegistroVentana registroFrmQumAlmRep({"QumAlmRepImm", "QumAlmRepImf"},
                                           [](const QString& codigo) { return new FrmQumAlmRep(codigo); });

const QString kImm = QStringLiteral("QumAlmRepImm");
const QString kImf = QStringLiteral("QumAlmRepImf");
const QString kClasificaciones = QStringLiteral("Clasificaciones (Sum)");
constexpr quint32 kColorTotales = 0xC07000;

const QStringList kTitulosImm = {"Código",  "Suministro", "Forma F./Pres.", "Con./Unid.", "SIM-S",   "SIM-P",
                                 "SIM-V",   "SIM-T",      "RM-S",           "RM-P",       "RM-V",    "RM-T",
                                 "DM-S",    "DM-P",       "DM-V",           "DM-T",       "AP(+)-S", "AN(-)-S",
                                 "AP(+)-P", "AN(-)-P",    "AP(+)-V",        "AN(-)-V",    "SFM-S",   "SFM-P",
                                 "SFM-V",   "SFM-T",      "SelId",          "SdoMin"};
const QList<int> kAnchosImmAlmRep = {900, 1800, 1700, 1700, 800, 800, 800, 800, 800, 800, 800, 800, 800, 800,
                                     800, 800,  800,  800,  800, 800, 800, 800, 800, 800, 800, 800, 0,   0};
const QStringList kTitulosImf = {"Código", "Suministro", "Forma F./Pres.", "Con./Unid.", "C./Unitario", "SIM",
                                 "Costo",  "RM",         "Costo",          "DM",         "Costo",       "AP(+)",
                                 "Costo",  "AN(-)",      "Costo",          "SFM",        "Costo",       "SelId"};
const QList<int> kAnchosImf = {900, 5050, 2000, 2000, 0, 800, 0, 800, 0, 800, 0, 800, 0, 800, 0, 800, 0, 0};

const QStringList kColumnasImm = {"Código", "Suministro", "Suministro Esencial", "Suministro NO Esencial",
                                  "Clasificaciones (Sum)"};
const QStringList kColumnasImf = {"Código",
                                  "Suministro",
                                  "Suministro Esencial",
                                  "Suministro NO Esencial",
                                  "Costo Unitario",
                                  "Clasificaciones (Sum)"};

bool TresCajas(const QString& columna) { return columna.startsWith(QStringLiteral("Suministro")); }

bool EsEnterReporteAlmacen(int tecla) { return tecla == Qt::Key_Return || tecla == Qt::Key_Enter; }

bool Visible(const QWidget* control) { return control->isVisibleTo(control->window()); }

// Las familias de columnas que bajan a los documentos del mes: la lista y, en el IMMA, la
// fuente de cada columna (0 todas).
struct Bajada {
    int columna;
    const char* lista;
    int fuente;
};
const Bajada kBajadasImm[] = {
    {ColRepImm::RmS, "ListaEntradasPorSuministroMes", 1},
    {ColRepImm::RmP, "ListaEntradasPorSuministroMes", 2},
    {ColRepImm::RmV, "ListaEntradasPorSuministroMes", 3},
    {ColRepImm::RmT, "ListaEntradasPorSuministroMes", 0},
    {ColRepImm::DmS, "ListaDitribucionesPorSuministroMes", 1},
    {ColRepImm::DmP, "ListaDitribucionesPorSuministroMes", 2},
    {ColRepImm::DmV, "ListaDitribucionesPorSuministroMes", 3},
    {ColRepImm::DmT, "ListaDitribucionesPorSuministroMes", 0},
    {ColRepImm::ApS, "ListaPositivosPorSuministroMes", 1},
    {ColRepImm::ApP, "ListaPositivosPorSuministroMes", 2},
    {ColRepImm::ApV, "ListaPositivosPorSuministroMes", 3},
    {ColRepImm::AnS, "ListaNegativosPorSuministroMes", 1},
    {ColRepImm::AnP, "ListaNegativosPorSuministroMes", 2},
    {ColRepImm::AnV, "ListaNegativosPorSuministroMes", 3},
};
const Bajada kBajadasImf[] = {
    {ColRepImf::Rm, "ListaEntradasPorSuministroMes", 0},
    {ColRepImf::Dm, "ListaDitribucionesPorSuministroMes", 0},
    {ColRepImf::Ap, "ListaPositivosPorSuministroMes", 0},
    {ColRepImf::An, "ListaNegativosPorSuministroMes", 0},
};

}  // namespace

FrmQumAlmRep::FrmQumAlmRep(const QString& codigo) : codigo_(codigo)
{
    setObjectName(QStringLiteral("FrmQumAlmRep"));
    CrearControles();
    Cargar();
}

void FrmQumAlmRep::CrearControles()
{
    picTit_ = new QLabel;
    picTit_->setObjectName(QStringLiteral("PicTit"));
    vfxCab_ = new Grilla;
    vfxCab_->setObjectName(QStringLiteral("VfxCab"));
    // La cabecera tiene a lo sumo dos filas: el mes y la fuente.
    vfxCab_->setFixedHeight(2 * vfxCab_->verticalHeader()->defaultSectionSize() + 2 * vfxCab_->frameWidth() + 2);
    vfxRep_ = new Grilla;
    vfxRep_->setObjectName(QStringLiteral("VfxRep"));

    chkBus_ = new QCheckBox;
    chkBus_->setObjectName(QStringLiteral("ChkBus"));
    chkBus_->setToolTip(QStringLiteral("Búsqueda automática (F2)."));
    barra_ = new BarraLista({"CboCol", "TxtBus", {"TxtBu1", "TxtBu2", "TxtBu3"}, "CmdBuscar"}, chkBus_, this);
    barra_->FijarTresCajas(TresCajas);
    cboCol_ = barra_->Combo();
    cboCol_->setMinimumContentsLength(20);
    cmdBuscar_ = barra_->Boton();
    cboBus_ = new QComboBox;
    cboBus_->setObjectName(QStringLiteral("CboBus"));
    cboBus_->hide();

    chkOpt_ = new QCheckBox(QStringLiteral("Opciones"));
    chkOpt_->setObjectName(QStringLiteral("ChkOpt"));
    chkOpt_->hide();
    cmdImprimir_ = CrearBotonAyuda("CmdImprimir", QStringLiteral("&Imprimir"), QStringLiteral("IM1"));
    cmdNuevo_ = CrearBotonAyuda("CmdNuevo", QStringLiteral("&Nuevo"), QStringLiteral("NU4"));
    cmdCancelar_ = CrearBotonAyuda("CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));

    auto* busqueda = new QHBoxLayout;
    busqueda->addWidget(new QLabel(QStringLiteral("Buscar por:")));
    busqueda->addWidget(cboCol_);
    busqueda->addWidget(barra_->Caja(), 3);
    for (int i = 0; i < 3; ++i) busqueda->addWidget(barra_->Caja(i), 1);
    busqueda->addWidget(cboBus_, 3);
    busqueda->addWidget(cmdBuscar_);
    busqueda->addWidget(chkBus_);

    auto* botones = new QHBoxLayout;
    botones->addWidget(chkOpt_);
    botones->addStretch(1);
    for (QPushButton* boton : {cmdImprimir_, cmdNuevo_, cmdCancelar_}) botones->addWidget(boton);

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(picTit_);
    disposicion->addWidget(vfxCab_);
    disposicion->addLayout(busqueda);
    disposicion->addWidget(vfxRep_, 1);
    disposicion->addLayout(botones);

    PrepararCampos(this);
    barra_->FijarGrilla(vfxRep_);
    connect(barra_, &BarraLista::buscar, this, &FrmQumAlmRep::Buscar);
    connect(barra_, &BarraLista::columnaElegida, this, &FrmQumAlmRep::ElegirColumna);
    // Con el foco en la barra, la grilla deja su estado de fila elegida.
    connect(barra_, &BarraLista::enfocada, this, [this] { GrillaHabilitadaSimple(vfxRep_); });
    cboBus_->installEventFilter(this);
    cboCol_->installEventFilter(this);
    connect(cboBus_, &QComboBox::activated, this, &FrmQumAlmRep::ElegirClasificacion);

    for (Grilla* grilla : {vfxCab_, vfxRep_}) {
        grilla->setMouseTracking(true);
        grilla->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grilla, &Grilla::focusIn, this, [grilla] { ResaltarFila(grilla); });
        connect(grilla, &QWidget::customContextMenuRequested, this,
                [this, grilla](const QPoint& posicion) { MenuDeGrilla(grilla, posicion); });
    }
    // F5 en la cabecera la exporta; la grilla del reporte no se exporta (se imprime).
    vfxCab_->FijarExportable(true);
    connect(vfxCab_, &Grilla::mouseMoved, this, [this](int fila, int columna) {
        vfxCab_->setToolTip(fila >= 1 && columna >= 0 ? vfxCab_->Texto(fila, columna) : QString());
    });
    connect(vfxRep_, &Grilla::mouseMoved, this, [this](int fila, int columna) {
        if (vfxRep_->Filas() < 2) return;
        vfxRep_->setToolTip(AyudaReporte(fila, columna));
    });
    vfxRep_->horizontalHeader()->setMouseTracking(true);
    vfxRep_->horizontalHeader()->installEventFilter(this);
    connect(vfxCab_, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) { TeclaCabecera(tecla); });
    connect(vfxRep_, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) { TeclaReporte(tecla); });
    connect(vfxRep_, &Grilla::cellDoubleClicked, this,
            [this](int, int columna) { EjecutarOperacion([this, columna] { MostrarDocumentos(columna); }); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& posicion) { MostrarMenuDerecho(this, mapToGlobal(posicion)); });

    QMetaObject::connectSlotsByName(this);
}

// La carga de la ventana: título e imagen por el código, la barra gris y las grillas bloqueadas.
void FrmQumAlmRep::Cargar()
{
    QString titulo = QStringLiteral("QUMA > Almacén > Reportes");
    QString imagen;
    if (codigo_ == kImm) {
        titulo += QStringLiteral(" > IMM de Almacén (IMMA)");
        imagen = QStringLiteral("\\Imagenes\\QumAlmRepImm.jpg");
    } else if (codigo_ == kImf) {
        titulo += QStringLiteral(" > IMMA por F. / Reposición (IMMA-F)");
        imagen = QStringLiteral("\\Imagenes\\QumAlmRepImf.jpg");
    }
    setWindowTitle(titulo);
    // La imagen es un adorno: si falta, la franja muestra el título. Otro código deja la que había.
    if (!imagen.isEmpty() || !primeraCarga_)
        MostrarTituloVentana(picTit_, this, imagen.isEmpty() ? QString() : RutaPrograma(imagen));
    primeraCarga_ = true;
    ColorearBusqueda(kColorSombraBoton);
    GrillaBloqueadaSimple(vfxCab_);
    GrillaBloqueadaSimple(vfxRep_);
    HabilitarBusqueda(false);
    HabilitarOpciones(false);
    cmdBuscar_->setEnabled(false);
    cmdImprimir_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
    sinReporte_ = true;
}

// --- Carga de un informe -----------------------------------------------------------------

void FrmQumAlmRep::CargarImm(int id, int mes, const QString& mesTexto)
{
    if (ImpresionDirecta) {
        ventanaAnterior_ = VentanaActual;
        VentanaActual = kImm;
        codigo_ = kImm;
        Cargar();
    }
    EmpezarCarga(id, mes, mesTexto, true);
    barra_->LlenarColumnas(kColumnasImm, 1);
    EjecutarOperacion([this] {
        AbrirBaseDatos();
        ConsultarIMMA(false);
    });
    HabilitarReporte();
}

void FrmQumAlmRep::CargarImf(int id, int mes, const QString& mesTexto, const QString& fuenteTexto, int fuente,
                             int programa)
{
    EmpezarCarga(id, mes, mesTexto, false);
    fuenteReporte_ = fuente;
    programaReporte_ = programa;
    vfxCab_->AgregarFila({QStringLiteral("F. / Reposición:"), fuenteTexto});
    barra_->LlenarColumnas(kColumnasImf, 1);
    EjecutarOperacion([this] {
        AbrirBaseDatos();
        ConsultarIMMAF(false);
    });
    HabilitarReporte();
    chkOpt_->setText(QStringLiteral("Valorizado"));
    chkOpt_->show();
}

// Lo común de las dos cargas: las grillas en blanco, el mes en la cabecera y la barra vacía.
void FrmQumAlmRep::EmpezarCarga(int id, int mes, const QString& mesTexto, bool imm)
{
    VaciarGrilla(vfxCab_, true);
    VaciarGrilla(vfxRep_, true);
    IniciarCabecera();
    if (imm) IniciarGrillaIMMA();
    else IniciarGrillaIMMAF();
    LimpiarBusqueda();
    idReporte_ = id;
    mesReporte_ = mes;
    MesSeleccionado = mes;
    vfxCab_->FijarTexto(0, 0, QStringLiteral("Mes Reportado:"));
    vfxCab_->FijarTexto(0, 1, mesTexto);
}

void FrmQumAlmRep::IniciarCabecera() { IniciarGrillaDosColumnas(vfxCab_, 3000, 11750); }

void FrmQumAlmRep::IniciarGrillaIMMA()
{
    IniciarGrilla(vfxRep_, ColRepImm::Total, kTitulosImm);
    AnchoColumnas(vfxRep_, ColRepImm::Total, kAnchosImmAlmRep);
    filaTotales_ = false;
}

void FrmQumAlmRep::IniciarGrillaIMMAF()
{
    IniciarGrilla(vfxRep_, ColRepImf::Total, kTitulosImf);
    AnchoColumnas(vfxRep_, ColRepImf::Total, kAnchosImf);
    filaTotales_ = false;
}

// La clasificación que la impresión pone en la cabecera es la que filtró esta carga.
void FrmQumAlmRep::AnotarClasificacion(bool buscar)
{
    ClasificacionReportada = buscar && cboCol_->currentText() == kClasificaciones ? cboBus_->currentText() : QString();
}

void FrmQumAlmRep::ConsultarIMMA(bool buscar)
{
    AnotarClasificacion(buscar);
    consultaReporte_ = ::ConsultaIMMA(idReporte_, buscar ? Busqueda() : std::nullopt);
    barra_->Cargar(vfxRep_, consultaReporte_, ColRepImm::Total,
                   buscar ? QStringLiteral("No hay suministros con esa búsqueda.")
                          : QStringLiteral("El (IMM) no se guardó correctamente."),
                   true);
    // Rojo sin saldo final; naranja por debajo del saldo mínimo del suministro.
    ColorearMayorGrilla(vfxRep_, ColRepImm::SfmT, ColRepImm::SaldoMinimo);
}

void FrmQumAlmRep::ConsultarIMMAF(bool buscar)
{
    AnotarClasificacion(buscar);
    const std::optional<SentenciaLista> consulta =
        ::ConsultaIMMAF(codigo_, idReporte_, buscar ? Busqueda() : std::nullopt);
    // Un código que no es de una fuente no consulta nada: la grilla queda con sus títulos.
    if (!consulta) return;
    consultaReporte_ = *consulta;
    barra_->Cargar(vfxRep_, consultaReporte_, ColRepImf::Total,
                   buscar ? QStringLiteral("No hay suministros con esa búsqueda.")
                          : QStringLiteral("El (IMMA-F) se guardó sin el registro de suministros."),
                   true);
    // Los valores se muestran con dos decimales ("0.00"); un costo vacío deja el valor vacío.
    for (int fila = 1; fila < vfxRep_->Filas(); ++fila)
        for (int columna : kColumnasCostoImf)
            if (const QString valor = vfxRep_->Texto(fila, columna); !valor.isEmpty())
                vfxRep_->FijarTexto(fila, columna, FormatoDecimal(ValorTexto(valor), 2));
}

void FrmQumAlmRep::HabilitarReporte()
{
    vfxCab_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    vfxRep_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    ColorearBusqueda(kColorBlanco);
    GrillaHabilitadaSimple(vfxCab_);
    GrillaHabilitadaSimple(vfxRep_);
    {
        // Aplicar la preferencia del usuario no la guarda de nuevo.
        const QSignalBlocker bloqueo(chkBus_);
        AplicarBusquedaUsuario(chkBus_, cmdBuscar_);
    }
    sinReporte_ = false;
    HabilitarBusqueda(true);
    HabilitarOpciones(true);
    vfxCab_->setEnabled(true);
    vfxRep_->setEnabled(true);
    cmdImprimir_->setEnabled(true);
    cmdNuevo_->setEnabled(false);
}

// --- Barra de búsqueda ----------------------------------------------------------------

void FrmQumAlmRep::LimpiarBusqueda()
{
    barra_->Limpiar();
    cboBus_->clear();
}

void FrmQumAlmRep::ColorearBusqueda(quint32 color)
{
    barra_->Colorear(color);
    FijarColorFondo(cboBus_, color);
}

void FrmQumAlmRep::HabilitarBusqueda(bool habilitada)
{
    barra_->Habilitar(habilitada);
    cboBus_->setEnabled(habilitada);
}

void FrmQumAlmRep::HabilitarOpciones(bool habilitada)
{
    chkBus_->setEnabled(habilitada);
    chkOpt_->setEnabled(habilitada);
}

void FrmQumAlmRep::ElegirColumna(const QString& columna)
{
    const bool clasificaciones = columna == kClasificaciones;
    if (clasificaciones) {
        barra_->Caja()->hide();
        for (int i = 0; i < 3; ++i) barra_->Caja(i)->hide();
        EjecutarOperacion([this] {
            CargarComboClasificaciones(cboBus_, 1, true);
            cboBus_->setCurrentIndex(-1);
        });
    }
    cboBus_->setVisible(clasificaciones);
    DesmarcarValorizado();
}

std::optional<BusquedaReporte> FrmQumAlmRep::Busqueda() const
{
    BusquedaReporte busqueda;
    busqueda.columna = barra_->Columna();
    busqueda.texto = barra_->Texto();
    busqueda.textos = barra_->Textos();
    busqueda.automatica = chkBus_->isChecked();
    return busqueda;
}

void FrmQumAlmRep::Buscar()
{
    EjecutarOperacion([this] {
        if (codigo_ == kImm) {
            AbrirBaseDatos();
            IniciarGrillaIMMA();
            ConsultarIMMA(true);
        } else if (EsCodigoFuenteImf(codigo_)) {
            DesmarcarValorizado();
            AbrirBaseDatos();
            IniciarGrillaIMMAF();
            ConsultarIMMAF(true);
        }
    });
}

void FrmQumAlmRep::ElegirClasificacion()
{
    if (cboBus_->currentText().isEmpty()) return;
    const bool hecho = EjecutarOperacion([this] {
        AbrirBaseDatos();
        if (cboCol_->currentText() != kClasificaciones) return;
        BaseDatos& bd = ConexionActual();
        LimpiarClasificaciones(bd, QStringLiteral("SUM"));
        // Lo que está después del separador son grupos de monitoreo: se marcan sus miembros.
        const int separador = cboBus_->findData(0);
        const int dato = DatoCombo(cboBus_);
        if (separador >= 0 && cboBus_->currentIndex() > separador) MarcarMonitoreo(bd, dato, QStringLiteral("SUM"));
        else MarcarClasificacion(bd, dato, QStringLiteral("SUM"));
    });
    if (hecho) Buscar();
}

void FrmQumAlmRep::on_ChkBus_toggled(bool marcada)
{
    if (cboCol_->count() == 0) return;
    EjecutarOperacion([this, marcada] {
        AbrirBaseDatos();
        GuardarBusquedaUsuario(marcada ? 1 : 0, cmdBuscar_, barra_->Caja());
    });
}

// --- Valorizado -----------------------------------------------------------------------

void FrmQumAlmRep::DesmarcarValorizado() { chkOpt_->setChecked(false); }

void FrmQumAlmRep::on_ChkOpt_toggled(bool)
{
    if (!sinReporte_ && EsCodigoFuenteImf(codigo_)) MostrarValorizado();
}

void FrmQumAlmRep::MostrarValorizado()
{
    const bool valorizado = chkOpt_->isChecked();
    vfxRep_->FijarAnchoColumna(ColRepImf::CostoUnitario, valorizado ? 1000 : 0);
    for (int columna : kColumnasCostoImf) vfxRep_->FijarAnchoColumna(columna, valorizado ? 1300 : 0);
    if (valorizado) {
        AgregarTotalesValorizados();
    } else if (filaTotales_ && vfxRep_->Filas() > 1) {
        vfxRep_->QuitarFila(vfxRep_->Filas() - 1);
        filaTotales_ = false;
    }
}

void FrmQumAlmRep::AgregarTotalesValorizados()
{
    vfxRep_->AgregarFila();
    const int fila = vfxRep_->Filas() - 1;
    for (int columna : kColumnasCostoImf) vfxRep_->FijarTexto(fila, columna, TotalColumnaTexto(vfxRep_, columna));
    ColorTextoFila(vfxRep_, fila, kColorBlanco);
    ColorFondoFila(vfxRep_, fila, kColorTotales, true);
    filaTotales_ = true;
}

// --- Impresión ------------------------------------------------------------------------

void FrmQumAlmRep::on_CmdImprimir_clicked()
{
    if (ValidarGrillaVacia(vfxRep_)) {
        FijarColorFondo(cmdImprimir_, kColorAmarillo);
        return;
    }
    {
        VentanaOcupada ocupada(this);
        cmdNuevo_->setEnabled(false);
        EjecutarOperacion([this] { Imprimir(); });
    }
    FijarColorFondo(cmdImprimir_, kColorAmarillo);
    cmdImprimir_->setFocus();
}

void FrmQumAlmRep::Imprimir()
{
    AbrirBaseDatos();
    MesReportado = vfxCab_->Texto(0, 1);
    if (codigo_ == kImm) {
        ExportarReporte(consultaReporte_.sql, consultaReporte_.valores,
                        {.Plantilla = "\\Reportes\\QumAlmRepImm.zok",
                         .FilaInicial = 12,
                         .ClaveReporte = kImm,
                         .ProtegerHoja = true});
        return;
    }
    if (!EsCodigoFuenteImf(codigo_)) return;
    FuenteReportada = vfxCab_->Texto(1, 1);
    PuntosRegistrados = PuntosReportados = PuntosConsolidados = QStringLiteral("1");
    if (chkOpt_->isChecked()) {
        // Los totales de los valores son los de la fila de totales que se ve.
        const int ultima = vfxRep_->Filas() - 1;
        for (size_t i = 0; i < kColumnasCostoImf.size(); ++i)
            ParametrosReporte[i + 1] = vfxRep_->Texto(ultima, kColumnasCostoImf[i]);
        ExportarReporte(consultaReporte_.sql, consultaReporte_.valores,
                        {.Plantilla = "\\Reportes\\QumAlmRepImfVal.zok",
                         .FilaInicial = 14,
                         .ClaveReporte = "QumAlmRepImfVal",
                         .ProtegerHoja = true});
    } else {
        ExportarReporte(consultaReporte_.sql, consultaReporte_.valores,
                        {.Plantilla = "\\Reportes\\QumAlmRepImf.zok",
                         .FilaInicial = 15,
                         .ClaveReporte = kImf,
                         .ProtegerHoja = true});
    }
}

// --- Nuevo y Cancelar -----------------------------------------------------------------

void FrmQumAlmRep::on_CmdNuevo_clicked()
{
    if (codigo_ == kImf) {
        int fuente = 0;
        if (!EjecutarOperacion([this, &fuente] { fuente = ElegirFuente(cmdNuevo_); })) return;
        static const char* const kCodigos[] = {"QumAlmRepIms", "QumAlmRepImp", "QumAlmRepImv", "QumAlmRepImo"};
        if (fuente < 1 || fuente > 4) {
            FijarColorFondo(cmdNuevo_, kColorAmarillo);
            cmdNuevo_->setFocus();
            return;
        }
        codigo_ = QString::fromLatin1(kCodigos[fuente - 1]);
        VentanaActual = codigo_;
    } else if (codigo_ != kImm) {
        return;
    }
    FrmOtrLisRsi lista(this, this);
    lista.Ejecutar();
    // Al cancelar, la lista devolvió el código de la familia.
    if (codigo_ != kImm) codigo_ = VentanaActual;
}

void FrmQumAlmRep::on_CmdCancelar_clicked()
{
    if (sinReporte_ || ImpresionDirecta) {
        if (ImpresionDirecta) {
            // Abierta con F5: la ventana del IMMA sigue abierta y recupera su código.
            ImpresionDirecta = false;
            VentanaActual = ventanaAnterior_;
            CerrarVentanaSinPerfil(this);
            return;
        }
        AplicarPerfilMenu();
        CerrarVentana(this);
        return;
    }
    Reiniciar();
}

void FrmQumAlmRep::Reiniciar()
{
    barra_->OlvidarTecleo();
    if (EsCodigoFuenteImf(codigo_)) {
        codigo_ = kImf;
        VentanaActual = kImf;
    }
    DesmarcarValorizado();
    LimpiarBusqueda();
    VaciarGrilla(vfxCab_, false);
    VaciarGrilla(vfxRep_, false);
    vfxCab_->FijarFilas(0);
    vfxCab_->FijarColumnas(0);
    vfxRep_->FijarFilas(0);
    vfxRep_->FijarColumnas(0);
    filaTotales_ = false;
    consultaReporte_ = SentenciaLista();
    ColorearBusqueda(kColorSombraBoton);
    GrillaBloqueadaSimple(vfxCab_);
    GrillaBloqueadaSimple(vfxRep_);
    sinReporte_ = true;
    HabilitarBusqueda(false);
    HabilitarOpciones(false);
    vfxCab_->setEnabled(false);
    vfxRep_->setEnabled(false);
    cmdBuscar_->setEnabled(false);
    cmdImprimir_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
    cboBus_->hide();
}

// --- Grillas --------------------------------------------------------------------------

void FrmQumAlmRep::MostrarDocumentos(int columna)
{
    const int fila = vfxRep_->Fila();
    if (vfxRep_->Filas() < 2 || fila < 1 || fila >= vfxRep_->Filas()) return;
    // La fila de totales del valorizado no es de ningún suministro.
    if (filaTotales_ && fila == vfxRep_->Filas() - 1) return;
    const bool imm = codigo_ == kImm;
    if (!imm && !EsCodigoFuenteImf(codigo_)) return;
    ParametrosReporte[0] = vfxRep_->Texto(fila, ColRepImm::Codigo);
    ParametrosReporte[1] =
        QStringList{vfxRep_->Texto(fila, ColRepImm::Suministro), vfxRep_->Texto(fila, ColRepImm::Forma),
                    vfxRep_->Texto(fila, ColRepImm::Concentracion)}
            .join(QStringLiteral(", "));
    IdSeleccionado = int(ValorTexto(vfxRep_->Texto(fila, imm ? int(ColRepImm::SelId) : int(ColRepImf::SelId))));
    MesSeleccionado = mesReporte_;
    const auto bajar = [&](const auto& bajadas, int fuente, int programa) {
        for (const Bajada& bajada : bajadas) {
            if (bajada.columna != columna) continue;
            if (ValorTexto(vfxRep_->Texto(fila, columna)) <= 0) return;
            MostrarListaDocumentos(QString::fromLatin1(bajada.lista), imm ? bajada.fuente : fuente, programa);
            return;
        }
    };
    if (imm) bajar(kBajadasImm, 0, 0);
    else bajar(kBajadasImf, fuenteReporte_, programaReporte_);
}

QString FrmQumAlmRep::AyudaReporte(int fila, int columna) const
{
    if (fila >= 1 && fila < vfxRep_->Filas()) {
        // Una fila de datos: el suministro (y en el IMMA-F su costo unitario).
        const int primera = codigo_ == kImm ? int(ColRepImm::Codigo) : int(ColRepImf::Suministro);
        QStringList partes;
        for (int c = primera; c < primera + 4; ++c) partes << vfxRep_->Texto(fila, c);
        return partes.join(QStringLiteral(", "));
    }
    if (codigo_ == kImm) {
        const QString nombres[] = {NombreFuenteS, NombreFuenteP, NombreFuenteV, QStringLiteral("TOTAL")};
        const auto familia = [&](int primera, int cantidad, const char* texto, int paso) -> QString {
            for (int i = 0; i < cantidad; ++i)
                if (columna == primera + i * paso) return QString::fromUtf8(texto) + nombres[i] + QStringLiteral(".");
            return QString();
        };
        for (const QString& texto : {familia(ColRepImm::SimS, 4, "Saldo Inicio del Mes ", 1),
                                     familia(ColRepImm::RmS, 4, "Recibido en el Mes ", 1),
                                     familia(ColRepImm::DmS, 4, "Distribución del Mes ", 1),
                                     familia(ColRepImm::ApS, 3, "Ajuste Positivo (+) ", 2),
                                     familia(ColRepImm::AnS, 3, "Ajuste Negativo (-) ", 2),
                                     familia(ColRepImm::SfmS, 4, "Saldo Final del Mes ", 1)})
            if (!texto.isEmpty()) return texto;
        return QString();
    }
    switch (columna) {
    case ColRepImf::Sim: return QStringLiteral("Saldo Inicio del Mes.");
    case ColRepImf::Rm: return QStringLiteral("Recibido en el Mes.");
    case ColRepImf::Dm: return QStringLiteral("Distribución del Mes.");
    case ColRepImf::Ap: return QStringLiteral("Ajuste Positivo (+).");
    case ColRepImf::An: return QStringLiteral("Ajuste Negativo (-).");
    case ColRepImf::Sfm: return QStringLiteral("Saldo Final del Mes.");
    default: return QString();
    }
}

void FrmQumAlmRep::MenuDeGrilla(Grilla* grilla, const QPoint& posicion)
{
    MenuGrilla.fill(QString());
    MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(grilla->Filas() - 1);
    MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(grilla->Columnas() - 1);
    if (grilla == vfxRep_ && (codigo_ == kImm || EsCodigoFuenteImf(codigo_))) {
        if (codigo_ == kImm) {
            MenuGrilla[3] = QStringLiteral("DosColores");
            MenuGrilla[4] = QStringLiteral("Rojo: (Saldo Cero)");
            MenuGrilla[5] = QStringLiteral("Naranja: (Saldo Mínimo)");
            DescribirBajadaImm();
        } else {
            MenuGrilla[11] = QStringLiteral("DobleClic");
            MenuGrilla[12] = QStringLiteral("CuatroColumnas");
            MenuGrilla[13] = QStringLiteral("RM");
            MenuGrilla[14] = QStringLiteral("DM");
            MenuGrilla[15] = QStringLiteral("AP(+)");
            MenuGrilla[16] = QStringLiteral("AN(-)");
        }
    }
    MostrarMenuGrilla(grilla->viewport()->mapToGlobal(posicion));
}

bool FrmQumAlmRep::EnfocarBusqueda()
{
    if (barra_->EnfocarCaja()) return true;
    if (!Visible(cboBus_)) return false;
    cboBus_->setFocus();
    return true;
}

void FrmQumAlmRep::TeclaCabecera(int tecla)
{
    if (vfxCab_->ColorSeleccion() != kColorGrisClaro) return;
    if (tecla == Qt::Key_F2 || EsEnterReporteAlmacen(tecla)) barra_->EnfocarCaja();
}

void FrmQumAlmRep::TeclaReporte(int tecla)
{
    if (vfxRep_->ColorSeleccion() != kColorGrisClaro) return;
    if (tecla == Qt::Key_F2) EnfocarBusqueda();
    else if (EsEnterReporteAlmacen(tecla) && cmdImprimir_->isEnabled()) cmdImprimir_->setFocus();
}

bool FrmQumAlmRep::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == vfxRep_->horizontalHeader()) {
        if (evento->type() == QEvent::MouseMove && vfxRep_->Filas() >= 2) {
            QHeaderView* titulos = vfxRep_->horizontalHeader();
            const int seccion = titulos->logicalIndexAt(static_cast<QMouseEvent*>(evento)->position().toPoint());
            titulos->setToolTip(AyudaReporte(0, seccion < 0 ? -1 : seccion + vfxRep_->ColumnasFijas()));
        }
        return false;
    }
    if (evento->type() == QEvent::FocusIn) {
        if (objeto == cboBus_) GrillaHabilitadaSimple(vfxRep_);
        return false;
    }
    if (evento->type() != QEvent::KeyPress) return false;
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    if (objeto == cboCol_) {
        // Enter en CboCol: sin cajas a la vista, al combo de clasificaciones.
        if (!EsEnterReporteAlmacen(tecla->key()) || !Visible(cboBus_)) return false;
        cboBus_->setFocus();
        return true;
    }
    if (objeto == cboBus_) {
        if (tecla->key() == Qt::Key_Backspace) cboCol_->setFocus();
        else if (EsEnterReporteAlmacen(tecla->key())) vfxRep_->setFocus();
        else return false;
        return true;
    }
    return false;
}
