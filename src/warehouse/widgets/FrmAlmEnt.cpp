#include "warehouse/widgets/FrmAlmEnt.h"

#include "platform/widgets/Grilla.h"
#include "platform/widgets/SelectorFecha.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Costos.h"
#include "shared/DatosIngreso.h"
#include "shared/Decimales.h"
#include "shared/Errores.h"
#include "shared/Fechas.h"
#include "shared/Guardas.h"
#include "shared/Mensajes.h"
#include "shared/Programa.h"
#include "shared/Saldos.h"
#include "shared/Servicios.h"
#include "shared/ValoresCompartidos.h"
#include "contacts/widgets/FrmOtrLisPro.h"
#include "contacts/widgets/FrmOtrLisRep.h"
#include "selection/widgets/FrmOtrLisSel.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/ColoreoCajas.h"
#include "shared/widgets/ColoresQt.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/CombosReferencia.h"
#include "shared/widgets/ComprobacionesFecha.h"
#include "shared/widgets/ControlesNombrados.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/ListaRegistrados.h"
#include "shared/widgets/ToolTips.h"
#include "shell/FrmOtrMnuFij.h"
#include "shell/Ventanas.h"
#include "warehouse/ArchivoDistribucion.h"
#include "warehouse/Entradas.h"
#include "warehouse/widgets/FrmAlmRep.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace {

const RegistroVentana registro({"AlmEnt"}, [](const QString& codigo) { return new FrmAlmEnt(codigo); });

// Columnas de la grilla de líneas.
enum Columna {
    kSelId,
    kCodigo,
    kSuministro,
    kLote,
    kGenerico,
    kNacional,
    kVencimiento,
    kCantidad,
    kUnitario,
    kTotal,
    kValorizar,
    kCosto,
    kColumnas = 16
};

const QStringList kTitulos = {"SelId",    "Código",      "Suministro", "Nº de Lote", "G",      "N",
                              "Fecha Vto", "Cantidad",   "C./Unitario", "C./Total",  "Valorizar", "Costo",
                              "SelTip",   "SelNom",      "SelFof",     "SelCon"};
const QList<int> kAnchos = {0, 900, 6950, 2000, 350, 350, 1000, 1000, 1000, 1200, 0, 0, 0, 0, 0, 0};

QString ConPunto(QString texto) { return texto.replace(QLatin1Char(','), QLatin1Char('.')); }

// La primera fila que el editor rechazaría (lote, marcas, vencimiento, cantidad y costo, con
// el ancho de sus campos); 0 si todas pasan.
int PrimeraLineaInvalida(const Grilla* grilla)
{
    const QDate manana = SumarFecha(Hoy(), 0, 0, 1);
    QSet<QPair<QString, QString>> lotes;
    const auto siNo = [](const QString& marca) { return marca == QLatin1String("SI") || marca == QLatin1String("NO"); };
    for (int fila = 1; fila < grilla->Filas(); ++fila) {
        const QString lote = grilla->Texto(fila, kLote);
        const QString costo = grilla->Texto(fila, kUnitario);
        const QString cantidad = grilla->Texto(fila, kCantidad);
        const QDate vencimiento = FechaDeTexto(grilla->Texto(fila, kVencimiento));
        const QPair<QString, QString> clave{grilla->Texto(fila, kSelId), lote};
        const bool mala = lote.isEmpty() || lote.size() > 20 || lotes.contains(clave) ||
                          !siNo(grilla->Texto(fila, kGenerico)) || !siNo(grilla->Texto(fila, kNacional)) ||
                          !vencimiento.isValid() || UltimoDiaMes(vencimiento) < manana || cantidad.size() > 7 ||
                          ValorTexto(cantidad) == 0.0 || costo.isEmpty() || costo.size() > 8 ||
                          !MotivoCostoIncorrecto(costo).isEmpty();
        if (mala) return fila;
        lotes.insert(clave);
    }
    return 0;
}

QLineEdit* CajaMuestra(const char* nombre)
{
    QLineEdit* caja = CrearCajaDato(nombre);
    caja->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return caja;
}

}  // namespace

FrmAlmEnt::FrmAlmEnt(const QString& codigo)
    : codigo_(codigo), receptorSuministro_({codigo}, this),
      receptorProveedor_({codigo}, this),
      receptorRepresentante_({codigo}, this)
{
    setObjectName(QStringLiteral("FrmAlmEnt"));
    setWindowTitle(QStringLiteral("Almacenamiento > Entradas"));
    CrearControles();
    QMetaObject::connectSlotsByName(this);
    // Carga: todo gris y deshabilitado salvo "&Nuevo" y "&Cancelar".
    reposo_ = false;
    VaciarGrilla(vfxEnt_, false);
    Cancelar();
    FijarColorFondo(cmdCancelar_, kColorCaraBoton);
}

void FrmAlmEnt::CrearControles()
{
    picTit_ = new QLabel;
    picTit_->setObjectName(QStringLiteral("PicTit"));
    MostrarTituloVentana(picTit_, this);

    txtNro_ = CrearCajaDato("TxtNro");
    txtDoc_ = CrearCaja("TxtDoc", 20);
    cboFin_ = CrearCombo("CboFin");
    cboPrg_ = CrearCombo("CboPrg");
    dtpFch_ = CrearControl<SelectorFecha>("DtpFch");
    cmdProveedor_ = CrearBotonAyuda("CmdProveedor", QStringLiteral("..."), QStringLiteral("Seleccionar el proveedor."));
    txtPro_ = CajaMuestra("TxtPro");
    cmdRepresentante_ =
        CrearBotonAyuda("CmdRepresentante", QStringLiteral("..."), QStringLiteral("Seleccionar el representante."));
    txtRep_ = CajaMuestra("TxtRep");
    txtObs_ = CrearCaja("TxtObs", 250);
    txtTot_ = CrearCajaDato("TxtTot");
    txtTot_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    cmdSuministro_ = CrearBotonAyuda("CmdSuministro", QStringLiteral("..."), QStringLiteral("SSU"));
    txtCod_ = CrearCajaDato("TxtCod");
    txtSel_ = CajaMuestra("TxtSel");
    txtCos_ = CrearCajaDato("TxtCos");
    txtSal_ = CrearCajaDato("TxtSal");
    txtLot_ = CrearCaja("TxtLot", 20);
    cboGen_ = CrearCombo("CboGen");
    cboNac_ = CrearCombo("CboNac");
    dtpVto_ = CrearControl<SelectorFecha>("DtpVto");
    dtpVto_->setDisplayFormat(QStringLiteral("MM/yyyy"));
    txtCan_ = CrearCaja("TxtCan", 7);
    txtUni_ = CrearCaja("TxtUni", 8);
    txtTtl_ = CrearCajaDato("TxtTtl");
    for (QLineEdit* caja : {txtCan_, txtUni_, txtTtl_, txtCos_, txtSal_}) caja->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmdAgregar_ = CrearBotonAyuda("CmdAgregar", QStringLiteral("&Agregar"), QStringLiteral("AG1"));

    vfxEnt_ = CrearControl<Grilla>("VfxEnt");
    cmdAceptar_ = CrearBotonAyuda("CmdAceptar", QStringLiteral("&Aceptar"), QStringLiteral("AC1"));
    cmdNuevo_ = CrearBotonAyuda("CmdNuevo", QStringLiteral("&Nuevo"), QStringLiteral("NU1"));
    cmdCancelar_ = CrearBotonAyuda("CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));

    const int anchoNumero = txtNro_->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16;
    txtNro_->setFixedWidth(anchoNumero);
    txtTot_->setFixedWidth(txtTot_->fontMetrics().horizontalAdvance(QStringLiteral("000,000,000.00")) + 16);
    txtCod_->setFixedWidth(anchoNumero);
    for (QLineEdit* caja : {txtCos_, txtSal_, txtCan_, txtUni_, txtTtl_}) caja->setMinimumWidth(anchoNumero);
    for (QPushButton* boton : {cmdProveedor_, cmdRepresentante_, cmdSuministro_})
        boton->setFixedWidth(boton->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 20);

    auto* numero = new QHBoxLayout;
    numero->addStretch(1);
    numero->addWidget(CrearRotulo(QStringLiteral("Nº Entrada:"), txtNro_));
    numero->addWidget(txtNro_);

    auto* cabecera = new QGridLayout;
    cabecera->addWidget(CrearRotulo(QStringLiteral("Nº Doc.:"), txtDoc_), 0, 0);
    cabecera->addWidget(txtDoc_, 0, 1);
    cabecera->addWidget(CrearRotulo(QStringLiteral("Fuente:"), cboFin_), 0, 2);
    cabecera->addWidget(cboFin_, 0, 3);
    cabecera->addWidget(CrearRotulo(QStringLiteral("Programa:"), cboPrg_), 0, 4);
    cabecera->addWidget(cboPrg_, 0, 5);
    cabecera->addWidget(CrearRotulo(QStringLiteral("Fecha:"), dtpFch_), 0, 6);
    cabecera->addWidget(dtpFch_, 0, 7);
    auto* proveedor = new QHBoxLayout;
    proveedor->addWidget(txtPro_, 1);
    proveedor->addWidget(cmdProveedor_);
    auto* representante = new QHBoxLayout;
    representante->addWidget(txtRep_, 1);
    representante->addWidget(cmdRepresentante_);
    cabecera->addWidget(CrearRotulo(QStringLiteral("Proveedor:")), 1, 0);
    cabecera->addLayout(proveedor, 1, 1, 1, 3);
    cabecera->addWidget(CrearRotulo(QStringLiteral("Representante:")), 1, 4);
    cabecera->addLayout(representante, 1, 5, 1, 3);
    cabecera->setColumnStretch(1, 1);
    cabecera->setColumnStretch(3, 2);
    cabecera->setColumnStretch(5, 1);

    auto* detalle = new QGridLayout;
    detalle->addWidget(CrearRotulo(QStringLiteral("Suministro:")), 0, 0);
    detalle->addWidget(cmdSuministro_, 0, 1);
    detalle->addWidget(txtCod_, 0, 2);
    detalle->addWidget(txtSel_, 0, 3, 1, 5);
    detalle->addWidget(CrearRotulo(QStringLiteral("Costo Val.:"), txtCos_), 0, 8);
    detalle->addWidget(txtCos_, 0, 9);
    detalle->addWidget(CrearRotulo(QStringLiteral("Saldo:"), txtSal_), 0, 10);
    detalle->addWidget(txtSal_, 0, 11);
    detalle->addWidget(CrearRotulo(QStringLiteral("Nº Lote:"), txtLot_), 1, 0, 1, 2);
    detalle->addWidget(txtLot_, 1, 2, 1, 2);
    detalle->addWidget(CrearRotulo(QStringLiteral("Genérico:"), cboGen_), 1, 4);
    detalle->addWidget(cboGen_, 1, 5);
    detalle->addWidget(CrearRotulo(QStringLiteral("Nacional:"), cboNac_), 1, 6);
    detalle->addWidget(cboNac_, 1, 7);
    detalle->addWidget(CrearRotulo(QStringLiteral("Vence:"), dtpVto_), 1, 8);
    detalle->addWidget(dtpVto_, 1, 9);
    detalle->addWidget(CrearRotulo(QStringLiteral("Cantidad:"), txtCan_), 1, 10);
    detalle->addWidget(txtCan_, 1, 11);
    detalle->addWidget(CrearRotulo(QStringLiteral("C./Unitario:"), txtUni_), 2, 8);
    detalle->addWidget(txtUni_, 2, 9);
    detalle->addWidget(CrearRotulo(QStringLiteral("C./Total:"), txtTtl_), 2, 10);
    detalle->addWidget(txtTtl_, 2, 11);
    detalle->addWidget(cmdAgregar_, 2, 12);
    detalle->setColumnStretch(3, 2);

    auto* pie = new QGridLayout;
    pie->addWidget(CrearRotulo(QStringLiteral("Observación:"), txtObs_), 0, 0);
    pie->addWidget(txtObs_, 0, 1);
    pie->addWidget(CrearRotulo(QStringLiteral("Total Bs.:"), txtTot_), 0, 2);
    pie->addWidget(txtTot_, 0, 3);
    pie->setColumnStretch(1, 1);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    for (QPushButton* boton : {cmdAceptar_, cmdNuevo_, cmdCancelar_}) botones->addWidget(boton);

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(picTit_);
    disposicion->addLayout(numero);
    disposicion->addLayout(cabecera);
    disposicion->addLayout(detalle);
    disposicion->addWidget(vfxEnt_, 1);
    disposicion->addLayout(pie);
    disposicion->addLayout(botones);

    PrepararCampos(this);
    PrepararMenuFondo(this);
    FiltrarCampo(txtDoc_, FiltrarTeclaDigitos, Conversion::Mayusculas);
    FiltrarCampo(txtObs_, FiltrarTeclaTexto, Conversion::Mayusculas);
    FiltrarCampo(txtLot_, FiltrarTeclaCodigo, Conversion::Mayusculas);
    FiltrarCampo(txtCan_, FiltrarTeclaDigitos);
    FiltrarCampo(txtUni_, FiltrarTeclaDecimal);
    connect(PrepararCampo(txtObs_), &ComportamientoCampo::mouseMoved, txtObs_,
            [this] { ToolTipObservacion(txtObs_, QStringLiteral("OBS")); });
    const std::pair<QLineEdit*, const char*> ayudasColor[] = {
        {txtCod_, "Codigo"}, {txtCos_, "CostoVal"}, {txtSal_, "Saldo"}};
    for (const auto& [caja, tipo] : ayudasColor) {
        QLineEdit* coloreada = caja;
        const QString clase = QString::fromLatin1(tipo);
        connect(PrepararCampo(caja), &ComportamientoCampo::mouseMoved, caja,
                [coloreada, clase] { ToolTipColorTexto(coloreada, clase); });
    }
    for (QLineEdit* caja : {txtCan_, txtUni_})
        connect(caja, &QLineEdit::textChanged, this, [this] { txtTtl_->setText(MultiplicarTexto(txtUni_->text(), txtCan_->text())); });
    cboPrg_->installEventFilter(this);

    PrepararDocumento(vfxEnt_, cmdSuministro_, cmdAgregar_, cmdAceptar_, cmdNuevo_, cmdCancelar_,
                      {txtLot_, cboGen_, cboNac_, dtpVto_, txtCan_, txtUni_});
    EncadenarEnter(txtDoc_, [this] { return cboFin_; });
    EncadenarEnter(cboFin_, [this]() -> QWidget* { return cboPrg_->isEnabled() ? static_cast<QWidget*>(cboPrg_) : cmdProveedor_; });
    EncadenarEnter(cboPrg_, [this] { return cmdProveedor_; });
    EncadenarEnter(dtpFch_, [this] { return cmdProveedor_; });
    EncadenarEnter(txtObs_, [this] { return cmdAceptar_; });
    EncadenarEnter(txtLot_, [this] { return cboGen_; });
    EncadenarEnter(cboGen_, [this] { return cboNac_; });
    EncadenarEnter(cboNac_, [this] { return dtpVto_; });
    EncadenarEnter(dtpVto_, [this] { return txtCan_; });
    EncadenarEnter(txtCan_, [this] { return txtUni_; });
    EncadenarEnter(txtUni_, [this] { return cmdAgregar_; });
}

bool FrmAlmEnt::eventFilter(QObject* objeto, QEvent* evento)
{
    // Sin fuente elegida el programa no se elige: el aviso lleva el foco a la fuente.
    if (objeto == cboPrg_ && evento->type() == QEvent::FocusIn) {
        ValidarComboVacio(cboFin_, QStringLiteral("Seleccionar la fuente de reposición."));
        return false;
    }
    return VentanaDocumento::eventFilter(objeto, evento);
}

// --- Grupos de controles ---------------------------------------------------------------------

void FrmAlmEnt::LimpiarCabecera()
{
    for (QLineEdit* caja : {txtNro_, txtPro_, txtRep_, txtTot_}) caja->clear();
}

void FrmAlmEnt::LimpiarDatosDocumento()
{
    txtDoc_->clear();
    cboFin_->clear();
    cboPrg_->clear();
    dtpFch_->FijarFecha(Hoy());
    txtObs_->clear();
}

void FrmAlmEnt::LimpiarDetalle()
{
    for (QLineEdit* caja : {txtCod_, txtSel_, txtCos_, txtSal_, txtLot_, txtCan_, txtUni_, txtTtl_}) caja->clear();
    cboGen_->clear();
    cboNac_->clear();
    dtpVto_->FijarFecha(Hoy());
    for (QLineEdit* caja : {txtCod_, txtCos_, txtSal_}) {
        caja->setEnabled(false);
        caja->setToolTip(QString());
    }
}

void FrmAlmEnt::ColorearCabecera(quint32 color)
{
    for (QWidget* campo : {txtNro_, txtPro_, txtRep_, txtTot_}) FijarColorFondo(campo, color);
}

void FrmAlmEnt::ColorearDatosDocumento(quint32 color)
{
    for (QWidget* campo : std::initializer_list<QWidget*>{txtDoc_, cboFin_, cboPrg_, txtObs_}) FijarColorFondo(campo, color);
}

void FrmAlmEnt::ColorearDetalle(quint32 color)
{
    for (QWidget* campo : std::initializer_list<QWidget*>{txtCod_, txtSel_, txtSal_, txtCos_, txtLot_, cboGen_, cboNac_,
                                                         txtCan_, txtUni_, txtTtl_})
        FijarColorFondo(campo, color);
}

void FrmAlmEnt::HabilitarContactos(bool habilitado)
{
    txtPro_->setEnabled(habilitado);
    txtRep_->setEnabled(habilitado);
}

void FrmAlmEnt::HabilitarDatosDocumento(bool habilitado)
{
    for (QWidget* campo : std::initializer_list<QWidget*>{txtDoc_, cboFin_, cboPrg_, dtpFch_, txtObs_})
        campo->setEnabled(habilitado);
}

void FrmAlmEnt::HabilitarDetalle(bool habilitado)
{
    for (QWidget* campo : std::initializer_list<QWidget*>{txtLot_, dtpVto_, cboGen_, cboNac_, txtCan_, txtUni_})
        campo->setEnabled(habilitado);
}

QWidget* FrmAlmEnt::PrimerCampoDetalle() const { return txtLot_; }

void FrmAlmEnt::CalcularTotal() { txtTot_->setText(TotalColumnaTexto(vfxEnt_, kTotal)); }

QStringList FrmAlmEnt::LeyendaGrilla() const { return {QStringLiteral("Azul: (Valorizando el Costo)")}; }

void FrmAlmEnt::LlenarSiNo()
{
    for (QComboBox* combo : {cboGen_, cboNac_}) {
        combo->clear();
        AgregarItemCombo(combo, QStringLiteral("SI"), 1);
        AgregarItemCombo(combo, QStringLiteral("NO"), 2);
    }
}

void FrmAlmEnt::IniciarGrillaEntrada()
{
    IniciarGrilla(vfxEnt_, kColumnas, kTitulos);
    AnchoColumnas(vfxEnt_, kColumnas, kAnchos);
}

// --- Cabecera --------------------------------------------------------------------------------

void FrmAlmEnt::on_CboFin_currentIndexChanged(int posicion) { HabilitarPrograma(cboPrg_, posicion); }

void FrmAlmEnt::on_DtpFch_dateChanged()
{
    if (dtpFch_->isEnabled()) ValidarFechaActual(dtpFch_);
}

void FrmAlmEnt::CargarProveedor(int id, const QString& nombre, int estado)
{
    proveedor_ = id;
    txtPro_->setText(nombre);
    MarcarEstadoTexto(txtPro_, estado);
    cmdRepresentante_->setFocus();
}

void FrmAlmEnt::CargarRepresentante(int id, const QString& texto, int estado)
{
    representante_ = id;
    txtRep_->setText(texto);
    MarcarEstadoTexto(txtRep_, estado);
    if (cmdSuministro_->isEnabled()) cmdSuministro_->setFocus();
}

void FrmAlmEnt::on_CmdProveedor_clicked() { FrmOtrLisPro::Elegir(); }

void FrmAlmEnt::on_CmdRepresentante_clicked() { FrmOtrLisRep::Elegir(); }

void FrmAlmEnt::on_CmdSuministro_clicked() { FrmOtrLisSel::Elegir(); }

// --- Editor de líneas ------------------------------------------------------------------------

void FrmAlmEnt::ColorearAlertas(bool disponibilidad)
{
    if (AlertaSaldo == 1 && cboFin_->currentIndex() >= 0) {
        const int fuente = DatoCombo(cboFin_);
        if (fuente == 1 || fuente == 3) ColorearSaldoTexto(txtCod_, suministro_, fuente, 0, true);
        else if (fuente == 2 && cboPrg_->currentIndex() >= 0)
            ColorearSaldoTexto(txtCod_, suministro_, 2, DatoCombo(cboPrg_), true);
    }
    if (AlertaCosto == 1) ColorearCostoTexto(txtCos_, suministro_, QStringLiteral("Valorizado"), true);
    if (disponibilidad && AlertaDisponibilidad == 1) ColorearConsumoTexto(txtSal_, suministro_, true);
}

void FrmAlmEnt::CargarSuministro(qint64 id, const QString& codigo, const QString& descripcion, const QString& costo)
{
    EjecutarOperacion([&] {
        LimpiarDetalle();
        suministro_ = int(id);
        txtCod_->setText(codigo);
        txtSel_->setText(descripcion);
        txtCos_->setText(costo);
        AbrirBaseDatos();
        txtSal_->setText(QString::number(SaldoSuministro(ConexionActual(), suministro_)));
        LlenarSiNo();
        ColorearDetalle(kColorBlanco);
        ColorearAlertas(true);
    });
    HabilitarDetalle(true);
    cmdAgregar_->setEnabled(true);
    txtLot_->setFocus();
}

void FrmAlmEnt::TomarLinea(int fila)
{
    LlenarSiNo();
    suministro_ = vfxEnt_->Texto(fila, kSelId).toInt();
    txtCod_->setText(vfxEnt_->Texto(fila, kCodigo));
    txtSel_->setText(vfxEnt_->Texto(fila, kSuministro));
    txtLot_->setText(vfxEnt_->Texto(fila, kLote));
    SeleccionarComboTexto(cboGen_, vfxEnt_->Texto(fila, kGenerico));
    SeleccionarComboTexto(cboNac_, vfxEnt_->Texto(fila, kNacional));
    dtpVto_->FijarTexto(vfxEnt_->Texto(fila, kVencimiento));
    txtCan_->setText(vfxEnt_->Texto(fila, kCantidad));
    txtUni_->setText(vfxEnt_->Texto(fila, kUnitario));
    EjecutarOperacion([this] {
        AbrirBaseDatos();
        txtCos_->setText(CostoSeleccion(ConexionActual(), suministro_));
        txtSal_->setText(QString::number(SaldoSuministro(ConexionActual(), suministro_)));
        ColorearDetalle(kColorBlanco);
        ColorearAlertas(false);
    });
}

void FrmAlmEnt::on_CmdAgregar_clicked()
{
    FechaFinMes(dtpVto_);
    ColorearDetalle(kColorBlanco);
    FijarColorFondo(cmdAgregar_, kColorCaraBoton);
    if (DetalleInvalido()) return;

    const double valorado = ValorTexto(txtCos_->text());
    const double unitario = ValorTexto(txtUni_->text());
    if (valorado > 0 && valorado < unitario &&
        !Preguntar("¿Desea valorizar el costo unitario de " + txtCos_->text() + " a " + txtUni_->text() + "?",
                   QStringLiteral("Que")))
        return;

    QStringList textos{QString::number(suministro_), txtCod_->text(), txtSel_->text(), txtLot_->text(),
                       cboGen_->currentText(),         cboNac_->currentText(), dtpVto_->Texto(), txtCan_->text(),
                       ConPunto(txtUni_->text()),      txtTtl_->text()};
    // Valorar: la línea cuyo costo supera al valorado lo sube y valora su saldo a su costo.
    const bool sube = valorado < unitario;
    textos << (sube ? QStringLiteral("1") : QStringLiteral("0"))
           << ConPunto(sube ? txtUni_->text() : txtCos_->text());
    const int fila = EscribirLinea(textos);
    ColorFondoFila(vfxEnt_, fila, sube ? kColorValorizando : 0, false);
    TerminarLinea();
}

bool FrmAlmEnt::DetalleInvalido()
{
    return ValidarTextoVacio(txtLot_, QStringLiteral("Registrar el Nº de lote.")) ||
           ValidarLoteRepetido(txtLot_, txtLot_->text(), txtLot_->text(), kLote, suministro_, kSelId) ||
           ValidarComboVacio(cboGen_, QStringLiteral("Seleccionar si el suministro es genérico.")) ||
           ValidarComboVacio(cboNac_, QStringLiteral("Seleccionar si el suministro es nacional.")) ||
           ValidarVencimiento(dtpVto_) || ValidarCeroTexto(txtCan_, QStringLiteral("Registrar la cantidad.")) ||
           ValidarTextoVacio(txtUni_, QStringLiteral("Registrar el costo unitario.")) || ValidarCosto(txtUni_);
}

bool FrmAlmEnt::LineasInvalidas()
{
    // Las líneas leídas de un archivo no pasaron por el editor: se miran como él las miraría.
    const int fila = PrimeraLineaInvalida(vfxEnt_);
    if (fila < 1) return false;
    vfxEnt_->FijarFila(fila);
    ModificarFila();
    FechaFinMes(dtpVto_);
    DetalleInvalido();
    return true;
}

// --- Documento -------------------------------------------------------------------------------

void FrmAlmEnt::on_CmdNuevo_clicked()
{
    EjecutarOperacion([] {
        AbrirBaseDatos();
        CargarDatosAdministrativos();
    });
    {
        FrmOtrMnuFij menus;
        menus.MostrarSobreBoton(QStringLiteral("MnuEnt"), cmdNuevo_);
    }
    vfxEnt_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    if (CodigoOpcionMenu == QLatin1String("Manual")) NuevaEntradaManual();
    else if (CodigoOpcionMenu == QLatin1String("Archivo")) AbrirArchivoDistribucion();
}

void FrmAlmEnt::AbrirArchivoDistribucion()
{
    const QString ruta = Servicios::Archivos().ElegirArchivoAbrir(
        QString::fromUtf8(kTituloAbrirDistribucion), QString::fromUtf8(kFiltroAbrirDistribucion), QString());
    if (ruta.isEmpty()) return;
    DatosDistribucion datos;
    LineasAtadas atadas;
    bool leido = false;
    int registrada = 0;
    EjecutarOperacion([&] {
        leido = LeerArchivoDistribucion(ruta, CodigoInstitucion, datos);
        if (!leido) return;
        AbrirBaseDatos();
        registrada = EntradaDeDistribucion(ConexionActual(), datos.cabecera);
    });
    if (!leido) {
        cmdAceptar_->setEnabled(false);
        return;
    }
    // Cargar dos veces el mismo archivo duplicaría las existencias: se pregunta antes.
    if (registrada > 0 &&
        !Preguntar(QStringLiteral("La distribución Nº Doc: %1 ya se registró en la entrada Nº %2.\n¿Desea "
                                  "registrarla otra vez?")
                       .arg(datos.cabecera.documento)
                       .arg(registrada),
                   QStringLiteral("Exc")))
        return;
    if (datos.lineas.empty()) MostrarInformacion(QStringLiteral("Noy hay suministros registrados."));
    if (!EjecutarOperacion([&] {
            AbrirBaseDatos();
            atadas = AtarLineasDistribucion(ConexionActual(), datos.lineas);
        }))
        return;
    if (!NuevaEntradaManual()) return;
    const int primera = vfxEnt_->Filas();
    vfxEnt_->AgregarFilas(std::move(atadas.filas));
    for (int fila = primera; fila < vfxEnt_->Filas(); ++fila)
        if (vfxEnt_->Texto(fila, kValorizar) == QLatin1String("1")) ColorFondoFila(vfxEnt_, fila, kColorValorizando, false);
    const CabeceraDistribucion& cabecera = datos.cabecera;
    txtDoc_->setText(QString::number(cabecera.documento));
    SeleccionarComboDato(cboFin_, cabecera.fuente);
    SeleccionarComboDato(cboPrg_, cabecera.programa);
    txtObs_->setText(cabecera.observacion);
    CalcularTotal();
    // Lo que no tiene suministro aquí no entra al almacén: quien recibe debe saberlo.
    if (!atadas.sinSuministro.isEmpty()) MostrarInformacion(AvisoSinSuministro(atadas.sinSuministro));
    cmdProveedor_->setFocus();
}

bool FrmAlmEnt::NuevaEntradaManual()
{
    LimpiarCabecera();
    LimpiarDatosDocumento();
    LimpiarDetalle();
    VaciarGrilla(vfxEnt_, true);
    IniciarGrillaEntrada();
    dtpFch_->FijarFecha(Hoy());
    dtpVto_->FijarFecha(Hoy());
    proveedor_ = 0;
    representante_ = 0;
    if (!EjecutarOperacion([this] {
            AbrirBaseDatos();
            numero_ = NumeroEntradaSiguiente();
            CargarComboFuentes(cboFin_, false);
            CargarComboProgramas(cboPrg_, false);
        }))
        return false;
    txtNro_->setText(QString::number(numero_));
    ColorearCabecera(kColorBlanco);
    ColorearDatosDocumento(kColorBlanco);
    ColorearDetalle(kColorSombraBoton);
    EmpezarDocumento();
    HabilitarDatosDocumento(true);
    for (QPushButton* boton : {cmdProveedor_, cmdRepresentante_, cmdSuministro_, cmdAceptar_}) boton->setEnabled(true);
    cmdAgregar_->setEnabled(false);
    cmdNuevo_->setEnabled(false);
    return true;
}

void FrmAlmEnt::BloquearCabecera()
{
    LimpiarCabecera();
    LimpiarDatosDocumento();
    LimpiarDetalle();
    ColorearCabecera(kColorSombraBoton);
    ColorearDatosDocumento(kColorSombraBoton);
    ColorearDetalle(kColorSombraBoton);
    for (QPushButton* boton : {cmdProveedor_, cmdRepresentante_}) {
        FijarColorFondo(boton, kColorCaraBoton);
        boton->setEnabled(false);
    }
    HabilitarContactos(false);
    HabilitarDatosDocumento(false);
    HabilitarDetalle(false);
}

void FrmAlmEnt::on_CmdCancelar_clicked() { Cancelar(); }

bool FrmAlmEnt::RevisarEntrada()
{
    RestaurarColorTexto(txtDoc_);
    RestaurarColorTexto(txtObs_);
    RestaurarColorCombo(cboFin_);
    RestaurarColorCombo(cboPrg_);
    for (QPushButton* boton : {cmdProveedor_, cmdRepresentante_, cmdSuministro_, cmdAgregar_, cmdAceptar_, cmdNuevo_,
                               cmdCancelar_})
        FijarColorFondo(boton, kColorCaraBoton);
    if (ValidarTextoVacio(txtDoc_, QStringLiteral("Registrar el número de documento."))) return false;
    if (ValidarComboVacio(cboFin_, QStringLiteral("Seleccionar la fuente de reposición."))) return false;
    if (ValidarProgramaCombo(cboPrg_, cboFin_)) return false;
    if (NegarFechaVentana(dtpFch_)) return false;
    if (txtPro_->text().isEmpty()) {
        MostrarAdvertencia(QStringLiteral("Seleccione un proveedor de la lista de proveedores."));
        cmdProveedor_->setFocus();
        return false;
    }
    if (txtRep_->text().isEmpty()) {
        MostrarAdvertencia(QStringLiteral("Seleccione un representante de la lista de representantes."));
        cmdRepresentante_->setFocus();
        return false;
    }
    if (NegarLineasDocumento()) return false;
    if (LineasInvalidas()) return false;
    if (ValidarObservacion(txtObs_)) return false;
    if (EntradaGuardada(numero_)) return false;
    if (vfxEnt_->Filas() == 2 &&
        !Preguntar(QStringLiteral("¿Esta seguro que desea guardar la entrada con un solo suministro?"),
                   QStringLiteral("Exc"))) {
        cmdSuministro_->setFocus();
        return false;
    }
    if (VentanaActual != QLatin1String("AlmEnt")) {
        MostrarError(QStringLiteral("ACError"));
        return false;
    }
    return Preguntar("¿Desea guardar los registros de la entrada Nº Doc: " + txtDoc_->text() + " para " +
                         cboFin_->currentText() + " " + cboPrg_->currentText() + "?",
                     QStringLiteral("Que")) &&
           Preguntar("¿Esta totalmente seguro que el monto total de su factura o documento es de " +
                         txtTot_->text() + " Bs.?",
                     QStringLiteral("Exc"));
}

DatosEntrada FrmAlmEnt::Datos() const
{
    DatosEntrada datos{.numero = numero_,
                       .proveedor = proveedor_,
                       .representante = representante_,
                       .documento = txtDoc_->text(),
                       .fuente = DatoCombo(cboFin_),
                       .programa = cboPrg_->currentText().isEmpty() ? 0 : DatoCombo(cboPrg_),
                       .fecha = dtpFch_->Fecha(),
                       .observacion = txtObs_->text(),
                       .lineas = {}};
    for (int fila = 1; fila < vfxEnt_->Filas(); ++fila) {
        datos.lineas.push_back({.suministro = vfxEnt_->Texto(fila, kSelId).toInt(),
                                .lote = vfxEnt_->Texto(fila, kLote),
                                .generico = vfxEnt_->Texto(fila, kGenerico),
                                .nacional = vfxEnt_->Texto(fila, kNacional),
                                .vencimiento = FechaDeTexto(vfxEnt_->Texto(fila, kVencimiento)),
                                .cantidad = vfxEnt_->Texto(fila, kCantidad).toLongLong(),
                                .costo = vfxEnt_->Texto(fila, kUnitario),
                                .valorizar = vfxEnt_->Texto(fila, kValorizar) == QLatin1String("1"),
                                .costoValor = vfxEnt_->Texto(fila, kCosto)});
    }
    return datos;
}

void FrmAlmEnt::on_CmdAceptar_clicked()
{
    bool seguir = false;
    EjecutarOperacion([this, &seguir] { seguir = RevisarEntrada(); });
    if (!seguir) return;
    Guardar();
}

void FrmAlmEnt::Guardar()
{
    const bool guardada = GuardarOcupada([this] {
        AbrirBaseDatos();
        return GuardarEntrada(Datos());
    });
    if (!guardada) return;
    observacion_ = IdObservacion;
    MostrarInformacion("La entrada Nº Doc: " + txtDoc_->text() + " se guardó correctamente.");
    QuedarGuardado();
    ColorearCabecera(kColorCeleste);
    ColorearDatosDocumento(kColorCeleste);
    ColorearDetalle(kColorCeleste);
    HabilitarContactos(false);
    HabilitarDatosDocumento(false);
    HabilitarDetalle(false);
    cmdProveedor_->setEnabled(false);
    cmdRepresentante_->setEnabled(false);
    FijarColorFondo(cmdNuevo_, kColorAmarillo);
    cmdNuevo_->setFocus();
}

void FrmAlmEnt::MostrarGuardado()
{
    ImpresionDirecta = true;
    ReceptorDocumentoAlmacen* vista = FrmAlmRep::AbrirDirecta(QStringLiteral("AlmRepEnt"));
    if (!vista) {
        ImpresionDirecta = false;
        return;
    }
    vista->CargarEntrada(numero_, txtDoc_->text(), cboFin_->currentText(), cboPrg_->currentText(), txtPro_->text(),
                         txtRep_->text(), dtpFch_->Texto(), observacion_);
}
