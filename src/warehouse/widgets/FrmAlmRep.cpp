#include "warehouse/widgets/FrmAlmRep.h"

#include "export/Exportar.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Modificaciones.h"
#include "shared/Programa.h"
#include "shared/ValoresCompartidos.h"
#include "shared/widgets/BarraLista.h"
#include "shared/widgets/BusquedaUsuario.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/ColoresQt.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/ListaRegistrados.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/FrmMdi.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"
#include "warehouse/widgets/FrmOtrLisAlm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const RegistroVentana registro({"AlmRepEnt", "AlmRepPos", "AlmRepNeg"},
                               [](const QString& codigo) { return new FrmAlmRep(codigo); });

constexpr int kAnchoRotulo = 3000;
constexpr int kAnchoValor = 11750;
constexpr int kFilasCabecera = 6;

bool EsEnter(int tecla) { return tecla == Qt::Key_Return || tecla == Qt::Key_Enter; }

QLineEdit* CajaMuestra(const char* nombre)
{
    auto* caja = new QLineEdit;
    caja->setObjectName(QLatin1String(nombre));
    caja->setReadOnly(true);
    caja->setEnabled(false);
    return caja;
}

}  // namespace

FrmAlmRep::FrmAlmRep(const QString& codigo)
{
    setObjectName(QStringLiteral("FrmAlmRep"));
    setWindowTitle(QStringLiteral("Almacenamiento > Reportes"));
    CrearControles();
    QMetaObject::connectSlotsByName(this);
    CargarVentana(codigo);
}

void FrmAlmRep::CrearControles()
{
    picTit_ = new QLabel;
    picTit_->setObjectName(QStringLiteral("PicTit"));
    MostrarTituloVentana(picTit_, this);

    txtNro_ = CajaMuestra("TxtNro");
    txtDoc_ = CajaMuestra("TxtDoc");
    txtObs_ = CajaMuestra("TxtObs");
    txtTot_ = CajaMuestra("TxtTot");
    txtNro_->setAlignment(Qt::AlignCenter);
    txtDoc_->setAlignment(Qt::AlignCenter);
    txtTot_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int anchoNumero = txtNro_->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16;
    txtNro_->setFixedWidth(anchoNumero);
    txtDoc_->setMinimumWidth(anchoNumero * 2);
    txtTot_->setFixedWidth(txtTot_->fontMetrics().horizontalAdvance(QStringLiteral("000,000,000.00")) + 16);

    vfxCab_ = new Grilla;
    vfxCab_->setObjectName(QStringLiteral("VfxCab"));
    vfxRep_ = new Grilla;
    vfxRep_->setObjectName(QStringLiteral("VfxRep"));
    for (Grilla* grilla : {vfxCab_, vfxRep_}) PrepararGrilla(grilla);
    // La cabecera es lo único exportable con F5 en esta ventana.
    vfxCab_->FijarExportable(true);
    vfxCab_->setFixedHeight(vfxCab_->verticalHeader()->defaultSectionSize() * kFilasCabecera + 2 * vfxCab_->frameWidth());

    chkBus_ = new QCheckBox(QStringLiteral("Búsqueda automática"));
    chkBus_->setObjectName(QStringLiteral("ChkBus"));
    barra_ = new BarraLista({"CboCol", "TxtBus", {"TxtBu1", "TxtBu2", "TxtBu3"}, "CmdBuscar"}, chkBus_, this);
    barra_->Combo()->setMinimumContentsLength(20);
    barra_->FijarGrilla(vfxRep_);
    barra_->FijarTresCajas(TresCajasLineas);
    cmdBuscar_ = barra_->Boton();

    cmdImprimir_ = CrearBotonAyuda("CmdImprimir", QStringLiteral("&Imprimir"), QStringLiteral("IM1"));
    cmdNuevo_ = CrearBotonAyuda("CmdNuevo", QStringLiteral("&Nuevo"), QStringLiteral("NU4"));
    cmdCancelar_ = CrearBotonAyuda("CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));

    auto* numeros = new QHBoxLayout;
    numeros->addStretch(1);
    numeros->addWidget(new QLabel(QStringLiteral("Nº Doc.:")));
    numeros->addWidget(txtDoc_);
    numeros->addSpacing(12);
    numeros->addWidget(new QLabel(QStringLiteral("Nº:")));
    numeros->addWidget(txtNro_);

    auto* busqueda = new QHBoxLayout;
    busqueda->addWidget(new QLabel(QStringLiteral("Buscar por:")));
    busqueda->addWidget(barra_->Combo());
    busqueda->addWidget(barra_->Caja(), 3);
    for (int i = 0; i < 3; ++i) busqueda->addWidget(barra_->Caja(i), 1);
    busqueda->addWidget(chkBus_);
    busqueda->addWidget(cmdBuscar_);

    auto* pie = new QHBoxLayout;
    pie->addWidget(new QLabel(QStringLiteral("Observación:")));
    pie->addWidget(txtObs_, 1);
    pie->addSpacing(12);
    pie->addWidget(new QLabel(QStringLiteral("Total:")));
    pie->addWidget(txtTot_);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    for (QPushButton* boton : {cmdImprimir_, cmdNuevo_, cmdCancelar_}) botones->addWidget(boton);

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(picTit_);
    disposicion->addLayout(numeros);
    disposicion->addWidget(vfxCab_);
    disposicion->addLayout(busqueda);
    disposicion->addWidget(vfxRep_, 1);
    disposicion->addLayout(pie);
    disposicion->addLayout(botones);

    PrepararCampos(this);
    PrepararMenuFondo(this);
    connect(barra_, &BarraLista::buscar, this, [this] { EjecutarOperacion([this] { Buscar(); }); });
    // Con el foco en la barra, las líneas dejan su estado de fila elegida.
    connect(barra_, &BarraLista::enfocada, this, [this] { GrillaHabilitadaSimple(vfxRep_); });
}

void FrmAlmRep::PrepararGrilla(Grilla* grilla)
{
    grilla->setMouseTracking(true);
    connect(grilla, &Grilla::mouseMoved, grilla, [grilla](int fila, int columna) {
        grilla->setToolTip(fila >= 1 && columna >= 0 ? grilla->Texto(fila, columna) : QString());
    });
    connect(grilla, &Grilla::focusIn, grilla, [grilla] { ResaltarFila(grilla); });
    connect(grilla, &Grilla::keyDown, this, [this, grilla](int tecla, Qt::KeyboardModifiers) { TeclaGrilla(grilla, tecla); });
    grilla->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grilla, &QWidget::customContextMenuRequested, grilla, [grilla](const QPoint& posicion) {
        OrigenMenu = QStringLiteral("Grilla");
        MenuGrilla.fill(QString());
        MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(grilla->Filas() - 1);
        MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(grilla->Columnas() - 1);
        MostrarMenuGrilla(grilla->viewport()->mapToGlobal(posicion));
    });
}

void FrmAlmRep::TeclaGrilla(Grilla* grilla, int tecla)
{
    if (grilla->ColorSeleccion() != kColorGrisClaro) return;
    if (tecla == Qt::Key_F2 || (grilla == vfxCab_ && EsEnter(tecla))) {
        barra_->EnfocarCaja();
    } else if (grilla == vfxRep_ && EsEnter(tecla) && cmdImprimir_->isEnabled()) {
        cmdImprimir_->setFocus();
    }
}

// --- Estados ----------------------------------------------------------------------------------

void FrmAlmRep::CargarVentana(const QString& codigo)
{
    codigo_ = codigo;
    clase_ = ClaseDeCodigo(codigo);
    inscripcion_.reset();
    inscripcion_ = std::make_unique<InscripcionReceptor<ReceptorDocumentoAlmacen>>(QStringList{codigo}, this);
    if (clase_) {
        const DatosClaseDocumento& datos = DatosClase(*clase_);
        setWindowTitle(QString::fromUtf8(datos.titulo));
        // El título se lee en la franja; una imagen que falta no es un error.
        MostrarTituloVentana(picTit_, this, RutaPrograma(QString::fromLatin1(datos.imagen)));
    }
    VolverInicial();
}

void FrmAlmRep::HabilitarBusqueda(bool habilitada)
{
    barra_->Habilitar(habilitada);
    chkBus_->setEnabled(habilitada);
}

void FrmAlmRep::VolverInicial()
{
    // Sin texto tecleado, vaciar las cajas no busca.
    barra_->OlvidarTecleo();
    barra_->Limpiar();
    for (QLineEdit* caja : {txtNro_, txtDoc_, txtObs_, txtTot_}) {
        caja->clear();
        FijarColorFondo(caja, kColorSombraBoton);
    }
    barra_->Colorear(kColorSombraBoton);
    for (Grilla* grilla : {vfxCab_, vfxRep_}) {
        VaciarGrilla(grilla, false);
        GrillaBloqueadaSimple(grilla);
        grilla->setEnabled(false);
    }
    HabilitarBusqueda(false);
    cmdBuscar_->setEnabled(false);
    cmdImprimir_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
    consulta_ = {};
    id_ = 0;
    mostrando_ = false;
}

void FrmAlmRep::CargarEntrada(int id, const QString& documento, const QString& fuente, const QString& programa,
                              const QString& proveedor, const QString& representante, const QString& fecha,
                              int observacion)
{
    Mostrar(ClaseDocumento::Entrada, id, documento,
            {{"F. / Reposición:", fuente},
             {"Programa:", programa},
             {"Fecha:", fecha},
             {"Proveedor:", proveedor},
             {"Representante:", representante}},
            observacion);
}

void FrmAlmRep::CargarPositivo(int id, const QString& documento, const QString& fuente, const QString& programa,
                               const QString& tipo, const QString& proveedor, const QString& representante,
                               const QString& fecha, int observacion)
{
    Mostrar(ClaseDocumento::Positivo, id, documento,
            {{"F. / Reposición:", fuente},
             {"Programa:", programa},
             {"Fecha:", fecha},
             {"Tipo de Ajuste:", tipo},
             {"Proveedor:", proveedor},
             {"Representante:", representante}},
            observacion);
}

void FrmAlmRep::CargarNegativo(int id, const QString& documento, const QString& fuente, const QString& programa,
                               const QString& tipo, const QString& receptor, const QString& representante,
                               const QString& fecha, int observacion)
{
    Mostrar(ClaseDocumento::Negativo, id, documento,
            {{"F. / Reposición:", fuente},
             {"Programa:", programa},
             {"Fecha:", fecha},
             {"Tipo de Ajuste:", tipo},
             {"Receptor:", receptor},
             {"Representante:", representante}},
            observacion);
}

void FrmAlmRep::Mostrar(ClaseDocumento clase, int id, const QString& documento,
                        std::initializer_list<FilaCabecera> filas, int observacion)
{
    if (ImpresionDirecta) {
        // Abierta con F5: guarda el código de quien la abrió y se muestra bajo el suyo.
        codigoAnterior_ = VentanaActual;
        const QString propio = QString::fromLatin1(DatosClase(clase).codigo);
        VentanaActual = propio;
        CargarVentana(propio);
        directa_ = true;
    }
    clase_ = clase;
    VaciarGrilla(vfxCab_, true);
    VaciarGrilla(vfxRep_, true);
    IniciarGrillaDosColumnas(vfxCab_, kAnchoRotulo, kAnchoValor);
    IniciarGrilla(vfxRep_, kColumnasLineas, TitulosLineas());
    AnchoColumnas(vfxRep_, kColumnasLineas, AnchosLineas());
    for (QLineEdit* caja : {txtNro_, txtDoc_, txtObs_, txtTot_}) caja->clear();
    id_ = id;
    txtDoc_->setText(documento);
    txtNro_->setText(QString::number(id));
    int fila = 0;
    for (const FilaCabecera& cabecera : filas) {
        if (fila > 0) vfxCab_->AgregarFila();
        vfxCab_->FijarTexto(fila, 0, QString::fromUtf8(cabecera.rotulo));
        vfxCab_->FijarTexto(fila, 1, cabecera.valor);
        ++fila;
    }
    EjecutarOperacion([this, observacion] {
        AbrirBaseDatos();
        txtObs_->setText(TextoObservacion(observacion));
        ConsultarDocumentoAlmacen(false);
    });
    QuedarMostrando();
}

void FrmAlmRep::QuedarMostrando()
{
    for (Grilla* grilla : {vfxCab_, vfxRep_}) grilla->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    barra_->OlvidarTecleo();
    barra_->Limpiar();
    barra_->LlenarColumnas(ColumnasBusquedaLineas(), kColumnaInicialLineas);
    AplicarBusquedaUsuario(chkBus_, cmdBuscar_);
    for (QLineEdit* caja : {txtNro_, txtDoc_, txtObs_, txtTot_}) FijarColorFondo(caja, kColorBlanco);
    barra_->Colorear(kColorBlanco);
    for (Grilla* grilla : {vfxCab_, vfxRep_}) {
        GrillaHabilitadaSimple(grilla);
        grilla->setEnabled(true);
    }
    HabilitarBusqueda(true);
    cmdImprimir_->setEnabled(true);
    cmdNuevo_->setEnabled(false);
    mostrando_ = true;
    barra_->EnfocarCaja();
}

// --- Líneas y búsqueda ---------------------------------------------------------------------------

void FrmAlmRep::ConsultarDocumentoAlmacen(bool filtro)
{
    IniciarGrilla(vfxRep_, kColumnasLineas, TitulosLineas());
    AnchoColumnas(vfxRep_, kColumnasLineas, AnchosLineas());
    BarraBusqueda busqueda;
    busqueda.buscar = filtro;
    busqueda.columna = barra_->Columna();
    busqueda.caja = barra_->Texto();
    busqueda.cajas = barra_->Textos();
    busqueda.automatica = chkBus_->isChecked();
    // La sentencia queda para la impresión aunque la carga no traiga filas.
    consulta_ = SentenciaLineasDocumento(*clase_, id_, busqueda);
    barra_->Cargar(vfxRep_, consulta_, kColumnasLineas,
                   filtro ? QStringLiteral("No hay suministros con esa búsqueda.")
                          : QStringLiteral("No hay suministros registrados."),
                   true);
    txtTot_->setText(TotalColumnaTexto(vfxRep_, kColumnasLineas - 1));
}

void FrmAlmRep::Buscar()
{
    AbrirBaseDatos();
    if (clase_ && mostrando_) ConsultarDocumentoAlmacen(true);
}

void FrmAlmRep::on_ChkBus_toggled(bool marcada)
{
    if (barra_->Combo()->count() == 0) return;
    EjecutarOperacion([this, marcada] {
        AbrirBaseDatos();
        GuardarBusquedaUsuario(marcada ? 1 : 0, cmdBuscar_, barra_->Caja());
    });
}

// --- Botones ---------------------------------------------------------------------------------------

void FrmAlmRep::on_CmdImprimir_clicked()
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

void FrmAlmRep::Imprimir()
{
    if (!clase_) return;
    const auto cabecera = [this](int fila) { return vfxCab_->Texto(fila, 1); };
    ParametrosReporte[1] = txtNro_->text();
    ParametrosReporte[2] = txtDoc_->text();
    ParametrosReporte[3] = cabecera(0);
    ParametrosReporte[4] = cabecera(1);
    ParametrosReporte[10] = cabecera(2);
    ParametrosReporte[5] = cabecera(3);
    ParametrosReporte[6] = cabecera(4);
    if (vfxCab_->Filas() > 5) ParametrosReporte[7] = cabecera(5);
    ParametrosReporte[8] = txtTot_->text();
    ParametrosReporte[9] = txtObs_->text();
    const DatosClaseDocumento& datos = DatosClase(*clase_);
    AbrirBaseDatos();
    ExportarReporte(consulta_.sql, consulta_.valores,
                    {.Plantilla = QString::fromLatin1(datos.plantilla),
                     .FilaInicial = kFilaInicialDocumento,
                     .EscribirCabecera = true,
                     .CopiarDatos = true,
                     .ClaveReporte = QString::fromLatin1(datos.codigo),
                     .ProtegerHoja = true});
}

void FrmAlmRep::on_CmdNuevo_clicked()
{
    if (!clase_) return;
    FrmOtrLisAlm lista(codigo_);
    lista.Ejecutar();
}

void FrmAlmRep::on_CmdCancelar_clicked()
{
    if (directa_) return CerrarDirecta();
    if (!mostrando_) {
        AplicarPerfilMenu();
        CerrarVentana(this);
        return;
    }
    VolverInicial();
}

void FrmAlmRep::CerrarDirecta()
{
    ImpresionDirecta = false;
    const QString anterior = codigoAnterior_;
    VentanaActual = anterior;
    // La ventana principal aplica el perfil al cerrarse una hija que no lo aplicó; la ventana
    // del documento sigue abierta debajo: sus menús siguen apagados y el código es el suyo.
    FrmMdi* mdi = FrmMdi::Principal();
    if (auto* hija = qobject_cast<QMdiSubWindow*>(parentWidget()); mdi && hija) {
        connect(hija, &QObject::destroyed, mdi, [mdi, anterior] {
            mdi->Desactivar();
            VentanaActual = anterior;
        });
    }
    CerrarVentana(this);
}

ReceptorDocumentoAlmacen* FrmAlmRep::AbrirDirecta(const QString& codigo)
{
    QWidget* ventana = nullptr;
    if (FrmMdi* mdi = FrmMdi::Principal()) {
        ventana = mdi->MostrarVentana(codigo);
    } else if ((ventana = CrearVentana(codigo))) {
        ventana->setAttribute(Qt::WA_DeleteOnClose);
        ventana->show();
    }
    return dynamic_cast<ReceptorDocumentoAlmacen*>(ventana);
}
