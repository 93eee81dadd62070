#include "warehouse/widgets/VentanaIngreso.h"

#include "contacts/widgets/FrmOtrLisPro.h"
#include "contacts/widgets/FrmOtrLisRep.h"
#include "lists/widgets/ListaRegistrados.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "platform/widgets/SelectorFecha.h"
#include "selection/widgets/FrmOtrLisSel.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Costos.h"
#include "shared/Decimales.h"
#include "shared/Errores.h"
#include "shared/Fechas.h"
#include "shared/Mensajes.h"
#include "shared/Moneda.h"
#include "shared/Programa.h"
#include "shared/Saldos.h"
#include "shared/ValoresObservacion.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/CombosReferencia.h"
#include "shared/widgets/ComprobacionesFecha.h"
#include "shared/widgets/ControlesNombrados.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/ToolTips.h"
#include "warehouse/Entradas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString ConPunto(QString texto) { return texto.replace(QLatin1Char(','), QLatin1Char('.')); }

}  // namespace

VentanaIngreso::VentanaIngreso(const QString& codigo, const Forma& forma)
    : opcion_(QString::fromLatin1(forma.opcion)),
      titulos_(forma.titulos),
      anchos_(forma.anchos),
      receptorSuministro_({codigo}, this),
      receptorProveedor_({codigo}, this),
      receptorRepresentante_({codigo}, this)
{
    CrearControles(forma);
    // Carga: todo gris y deshabilitado salvo "&Nuevo" y "&Cancelar".
    reposo_ = false;
    VaciarGrilla(grilla_, false);
    Cancelar();
    FijarColorFondo(cmdCancelar_, kColorCaraBoton);
}

void VentanaIngreso::CrearControles(const Forma& forma)
{
    picTit_ = new QLabel;
    picTit_->setObjectName(QStringLiteral("PicTit"));
    MostrarTituloVentana(picTit_, this);

    txtNro_ = CrearCajaDato("TxtNro");
    txtDoc_ = CrearCaja("TxtDoc", forma.largoDocumento);
    cboFin_ = CrearCombo("CboFin");
    cboPrg_ = CrearCombo("CboPrg");
    dtpFch_ = CrearControl<SelectorFecha>("DtpFch");
    // La fecha del documento es siempre la de hoy: se muestra, no se edita.
    dtpFch_->FijarSoloLectura(true);
    if (forma.rotuloTipo) {
        cboAju_ = CrearCombo("CboAju");
        // Los nombres de los tipos vienen de la referencia: el combo se ajusta a ellos.
        cboAju_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    }
    cmdProveedor_ = CrearBotonSelector("CmdProveedor", QStringLiteral("Seleccionar el proveedor."));
    txtPro_ = CrearCajaMuestra("TxtPro");
    cmdRepresentante_ = CrearBotonSelector("CmdRepresentante", QStringLiteral("Seleccionar el representante."));
    txtRep_ = CrearCajaMuestra("TxtRep");
    txtObs_ = CrearCaja("TxtObs", 250);
    txtTot_ = CrearCajaDato("TxtTot");

    cmdSuministro_ = CrearBotonSelector("CmdSuministro", QStringLiteral("SSU"));
    txtCod_ = CrearCajaDato("TxtCod");
    txtSel_ = CrearCajaMuestra("TxtSel");
    txtCos_ = CrearCajaDato("TxtCos");
    txtSal_ = CrearCajaDato("TxtSal");
    txtLot_ = CrearCaja("TxtLot", 20);
    cboGen_ = CrearCombo("CboGen");
    cboNac_ = CrearCombo("CboNac");
    dtpVto_ = CrearControl<SelectorFecha>("DtpVto");
    dtpVto_->setDisplayFormat(QStringLiteral("MM/yyyy"));
    txtCan_ = CrearCaja("TxtCan", 7);
    txtCan_->setAlignment(Qt::AlignCenter);
    txtUni_ = CrearCaja("TxtUni", 8);
    txtTtl_ = CrearCajaDato("TxtTtl");
    for (QLineEdit* caja : {txtUni_, txtTtl_, txtCos_, txtSal_, txtTot_})
        caja->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmdAgregar_ = CrearBotonAyuda("CmdAgregar", QStringLiteral("&Agregar"), QStringLiteral("AG1"));

    grilla_ = CrearControl<Grilla>(forma.grilla);
    CrearBotonesDocumento();

    const int anchoNumero = txtNro_->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16;
    txtNro_->setFixedWidth(anchoNumero);
    txtCod_->setFixedWidth(anchoNumero);
    txtTot_->setFixedWidth(txtTot_->fontMetrics().horizontalAdvance(QStringLiteral("000,000,000.00")) + 16);
    for (QLineEdit* caja : {txtCos_, txtSal_, txtCan_, txtUni_, txtTtl_}) caja->setMinimumWidth(anchoNumero);
    // El vencimiento (mes y año) con el mismo ancho que la fecha del documento.
    dtpVto_->setMinimumWidth(dtpFch_->sizeHint().width());

    // La fecha y el número arriba, a la derecha; la cabecera en dos renglones debajo.
    auto* numero = new QHBoxLayout;
    numero->addStretch(1);
    numero->addWidget(CrearRotulo(QStringLiteral("Fecha:"), dtpFch_));
    numero->addWidget(dtpFch_);
    numero->addSpacing(12);
    numero->addWidget(CrearRotulo(QStringLiteral("Nº:"), txtNro_));
    numero->addWidget(txtNro_);

    auto* cabecera = new QGridLayout;
    cabecera->addWidget(CrearRotulo(QStringLiteral("Nº Doc:"), txtDoc_), 0, 0);
    cabecera->addWidget(txtDoc_, 0, 1);
    cabecera->addWidget(CrearRotulo(QStringLiteral("Fuente de Reposición:"), cboFin_), 0, 2);
    cabecera->addWidget(cboFin_, 0, 3);
    cabecera->addWidget(CrearRotulo(QStringLiteral("Programa de Salud:"), cboPrg_), 0, 4);
    cabecera->addWidget(cboPrg_, 0, 5);
    // Con tipo, el tipo toma un renglón propio, fuera de las columnas de la cabecera: el
    // proveedor y el representante conservan el ancho que necesitan sus nombres, y el rótulo
    // largo del tipo no ensancha la columna de los rótulos.
    int filaContactos = 1;
    if (cboAju_) {
        auto* tipo = new QHBoxLayout;
        tipo->addWidget(CrearRotulo(QString::fromUtf8(forma.rotuloTipo), cboAju_));
        tipo->addWidget(cboAju_);
        tipo->addStretch(1);
        cabecera->addLayout(tipo, 1, 0, 1, -1);
        filaContactos = 2;
    }
    AgregarElegido(cabecera, filaContactos, 0, QStringLiteral("Proveedor:"), txtPro_, cmdProveedor_, 3);
    AgregarElegido(cabecera, filaContactos, 4, QStringLiteral("Representante:"), txtRep_, cmdRepresentante_);
    // El representante lleva nombre, documento y expedición: su columna es la más ancha.
    cabecera->setColumnStretch(1, 1);
    cabecera->setColumnStretch(3, 2);
    cabecera->setColumnStretch(5, 4);

    // El editor de líneas, renglón por renglón: el suministro, el lote y las cantidades.
    const auto renglon = [](std::initializer_list<std::pair<QString, QWidget*>> campos) {
        auto* fila = new QHBoxLayout;
        for (const auto& [rotulo, campo] : campos) {
            fila->addWidget(CrearRotulo(rotulo, campo));
            fila->addWidget(campo);
        }
        return fila;
    };
    auto* suministro = new QHBoxLayout;
    suministro->addWidget(CrearRotulo(QStringLiteral("Suministro:")));
    suministro->addWidget(cmdSuministro_);
    suministro->addWidget(txtCod_);
    suministro->addWidget(txtSel_, 1);
    suministro->addWidget(CrearRotulo(QStringLiteral("Costo Valorado:"), txtCos_));
    suministro->addWidget(txtCos_);
    suministro->addWidget(CrearRotulo(QStringLiteral("Saldo:"), txtSal_));
    suministro->addWidget(txtSal_);
    QHBoxLayout* lote = renglon({{QStringLiteral("Nº de Lote:"), txtLot_},
                                 {QStringLiteral("Lote Genérico:"), cboGen_},
                                 {QStringLiteral("Lote Nacional:"), cboNac_},
                                 {QStringLiteral("Fecha de Vencimiento:"), dtpVto_}});
    lote->addStretch(1);
    QHBoxLayout* cantidades = renglon({{QStringLiteral("Cantidad:"), txtCan_},
                                       {QStringLiteral("Costo Unitario:"), txtUni_},
                                       {QStringLiteral("Costo Total:"), txtTtl_}});
    cantidades->addStretch(1);
    cantidades->addWidget(cmdAgregar_);
    auto* detalle = new QVBoxLayout;
    for (QHBoxLayout* fila : {suministro, lote, cantidades}) detalle->addLayout(fila);

    DisponerDocumento(picTit_, numero, cabecera, detalle, grilla_, QStringLiteral("Observaciones:"), txtObs_,
                      QStringLiteral("Total:"), txtTot_);

    QList<QWidget*> orden = {cmdNuevo_, txtDoc_, cboFin_, cboPrg_, dtpFch_};
    if (cboAju_) orden << cboAju_;
    orden << cmdProveedor_ << cmdRepresentante_ << cmdSuministro_ << CamposDetalle() << txtTtl_ << cmdAgregar_
          << grilla_ << txtObs_ << cmdAceptar_ << cmdCancelar_;
    for (int i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);

    PrepararCampos(this);
    PrepararMenuFondo(this);
    FiltrarCampo(txtDoc_, FiltrarTeclaDigitos, Conversion::Mayusculas);
    FiltrarCampo(txtObs_, FiltrarTeclaTexto, Conversion::Mayusculas);
    FiltrarCampo(txtLot_, FiltrarTeclaCodigo, Conversion::Mayusculas);
    FiltrarCampo(txtCan_, FiltrarTeclaDigitos);
    FiltrarCampo(txtUni_, FiltrarTeclaDecimal);
    connect(PrepararCampo(txtObs_), &ComportamientoCampo::mouseMoved, txtObs_,
            [this] { ToolTipObservacion(txtObs_, QStringLiteral("OBS")); });
    const std::pair<QLineEdit*, const char*> ayudasColor[] = {{txtCod_, "Codigo"},
                                                              {txtCos_, "CostoVal"},
                                                              {txtSal_, "Saldo"}};
    for (const auto& [caja, tipo] : ayudasColor) {
        QLineEdit* coloreada = caja;
        const QString clase = QString::fromLatin1(tipo);
        connect(PrepararCampo(caja), &ComportamientoCampo::mouseMoved, caja,
                [coloreada, clase] { ToolTipColorTexto(coloreada, clase); });
    }
    for (QLineEdit* caja : {txtCan_, txtUni_})
        connect(caja, &QLineEdit::textChanged, this,
                [this] { txtTtl_->setText(TextoImporte(txtUni_->text(), txtCan_->text())); });
    VigilarPrograma(cboFin_, cboPrg_);

    PrepararDocumento(grilla_, cmdSuministro_, cmdAgregar_, cmdAceptar_, cmdNuevo_, cmdCancelar_, CamposDetalle());
    // La cabecera: Nº Doc, fuente, programa (sólo con la segunda fuente), tipo y proveedor.
    EncadenarEnter(txtDoc_, [this] { return cboFin_; });
    EncadenarEnter(cboFin_, [this] { return cboPrg_->isEnabled() ? static_cast<QWidget*>(cboPrg_) : TrasFuente(); });
    EncadenarEnter(cboPrg_, [this] { return TrasFuente(); });
    EncadenarEnter(dtpFch_, [this] { return TrasFuente(); });
    if (cboAju_) EncadenarEnter(cboAju_, [this] { return cmdProveedor_; });
    EncadenarEnter(txtObs_, [this] { return cmdAceptar_; });
    const QList<QWidget*> linea = CamposDetalle() << cmdAgregar_;
    for (int i = 0; i + 1 < linea.size(); ++i) {
        QWidget* siguiente = linea[i + 1];
        EncadenarEnter(linea[i], [siguiente] { return siguiente; });
    }
}

QWidget* VentanaIngreso::TrasFuente() const { return cboAju_ ? static_cast<QWidget*>(cboAju_) : cmdProveedor_; }

QList<QWidget*> VentanaIngreso::DatosDocumento() const
{
    QList<QWidget*> campos{txtDoc_, cboFin_, cboPrg_};
    if (cboAju_) campos << cboAju_;
    return campos << txtObs_;
}

QList<QWidget*> VentanaIngreso::CamposDetalle() const { return {txtLot_, cboGen_, cboNac_, dtpVto_, txtCan_, txtUni_}; }

// --- Grupos de controles ---------------------------------------------------------------------

void VentanaIngreso::LimpiarCabecera()
{
    for (QLineEdit* caja : {txtNro_, txtPro_, txtRep_, txtTot_}) caja->clear();
}

void VentanaIngreso::LimpiarDatosDocumento()
{
    txtDoc_->clear();
    txtObs_->clear();
    for (QComboBox* combo : {cboFin_, cboPrg_, cboAju_})
        if (combo) combo->clear();
    dtpFch_->FijarFecha(Hoy());
}

void VentanaIngreso::LimpiarDetalle()
{
    for (QLineEdit* caja : {txtCod_, txtSel_, txtCos_, txtSal_, txtLot_, txtCan_, txtUni_, txtTtl_}) caja->clear();
    costoValorado_.clear();
    cboGen_->clear();
    cboNac_->clear();
    dtpVto_->FijarFecha(Hoy());
    for (QLineEdit* caja : {txtCod_, txtCos_, txtSal_}) {
        caja->setEnabled(false);
        caja->setToolTip(QString());
    }
}

void VentanaIngreso::ColorearCabecera(quint32 color)
{
    for (QWidget* campo : {txtNro_, txtPro_, txtRep_, txtTot_}) FijarColorFondo(campo, color);
}

void VentanaIngreso::ColorearDatosDocumento(quint32 color)
{
    for (QWidget* campo : DatosDocumento()) FijarColorFondo(campo, color);
}

void VentanaIngreso::ColorearDetalle(quint32 color)
{
    for (QWidget* campo : std::initializer_list<QWidget*>{txtCod_, txtSel_, txtSal_, txtCos_, txtLot_, cboGen_, cboNac_,
                                                          txtCan_, txtUni_, txtTtl_})
        FijarColorFondo(campo, color);
}

void VentanaIngreso::HabilitarContactos(bool habilitado)
{
    txtPro_->setEnabled(habilitado);
    txtRep_->setEnabled(habilitado);
}

void VentanaIngreso::HabilitarDatosDocumento(bool habilitado)
{
    QList<QWidget*> campos = DatosDocumento();
    campos << dtpFch_;
    for (QWidget* campo : campos) campo->setEnabled(habilitado);
}

void VentanaIngreso::HabilitarDetalle(bool habilitado)
{
    for (QWidget* campo : CamposDetalle()) campo->setEnabled(habilitado);
}

QWidget* VentanaIngreso::PrimerCampoDetalle() const { return txtLot_; }

void VentanaIngreso::CalcularTotal() { txtTot_->setText(TotalColumnaTexto(grilla_, kTotal)); }

QStringList VentanaIngreso::LeyendaGrilla() const { return {QStringLiteral("Azul: (Valorizando el Costo)")}; }

// --- Cabecera --------------------------------------------------------------------------------

void VentanaIngreso::on_CboFin_currentIndexChanged(int posicion) { HabilitarPrograma(cboPrg_, posicion); }

void VentanaIngreso::on_DtpFch_dateChanged()
{
    if (dtpFch_->isEnabled()) ValidarFechaActual(dtpFch_);
}

void VentanaIngreso::CargarProveedor(int id, const QString& nombre, int estado)
{
    proveedor_ = id;
    MostrarElegido(txtPro_, nombre, estado);
    cmdRepresentante_->setFocus();
}

void VentanaIngreso::CargarRepresentante(int id, const QString& texto, int estado)
{
    representante_ = id;
    MostrarElegido(txtRep_, texto, estado);
    if (cmdSuministro_->isEnabled()) cmdSuministro_->setFocus();
}

void VentanaIngreso::ElegirProveedor() { FrmOtrLisPro::Elegir(); }

void VentanaIngreso::on_CmdProveedor_clicked() { ElegirProveedor(); }

void VentanaIngreso::on_CmdRepresentante_clicked() { FrmOtrLisRep::Elegir(); }

void VentanaIngreso::on_CmdSuministro_clicked() { FrmOtrLisSel::Elegir(); }

// --- Editor de líneas ------------------------------------------------------------------------

void VentanaIngreso::CargarSuministro(qint64 id, const QString& codigo, const QString& descripcion,
                                      const QString& costo)
{
    EjecutarOperacion([&] {
        LimpiarDetalle();
        suministro_ = int(id);
        txtCod_->setText(codigo);
        txtSel_->setText(descripcion);
        MostrarCostoValorado(costo);
        AbrirBaseDatos();
        txtSal_->setText(QString::number(SaldoSuministro(ConexionActual(), suministro_)));
        LlenarSiNo(cboGen_, cboNac_);
        ColorearDetalle(kColorBlanco);
        ColorearAlertasSuministro(suministro_, cboFin_, cboPrg_, txtCod_, txtCos_, txtSal_, true);
    });
    HabilitarDetalle(true);
    cmdAgregar_->setEnabled(true);
    txtLot_->setFocus();
}

void VentanaIngreso::MostrarCostoValorado(const QString& costo)
{
    costoValorado_ = costo;
    txtCos_->setText(TextoCosto(costo));
}

void VentanaIngreso::TomarLinea(int fila)
{
    LlenarSiNo(cboGen_, cboNac_);
    suministro_ = grilla_->Texto(fila, kSelId).toInt();
    txtCod_->setText(grilla_->Texto(fila, kCodigo));
    txtSel_->setText(grilla_->Texto(fila, kSuministro));
    txtLot_->setText(grilla_->Texto(fila, kLote));
    SeleccionarComboTexto(cboGen_, grilla_->Texto(fila, kGenerico));
    SeleccionarComboTexto(cboNac_, grilla_->Texto(fila, kNacional));
    dtpVto_->FijarTexto(grilla_->Texto(fila, kVencimiento));
    txtCan_->setText(grilla_->Texto(fila, kCantidad));
    txtUni_->setText(grilla_->Texto(fila, kRegistrado));
    // El costo valorizado se lee otra vez del suministro: la línea corregida se juzga de nuevo.
    EjecutarOperacion([this] {
        AbrirBaseDatos();
        MostrarCostoValorado(CostoSeleccion(ConexionActual(), suministro_));
        txtSal_->setText(QString::number(SaldoSuministro(ConexionActual(), suministro_)));
        ColorearDetalle(kColorBlanco);
        ColorearAlertasSuministro(suministro_, cboFin_, cboPrg_, txtCod_, txtCos_, txtSal_, false);
    });
}

void VentanaIngreso::on_CmdAgregar_clicked()
{
    FechaFinMes(dtpVto_);
    ColorearDetalle(kColorBlanco);
    FijarColorFondo(cmdAgregar_, kColorCaraBoton);
    if (DetalleInvalido()) return;
    const QString lote = txtLot_->text();

    const double valorado = ValorTexto(costoValorado_);
    const double unitario = ValorTexto(txtUni_->text());
    if (PreguntaValorizar(valorado, unitario) &&
        !Preguntar("¿Desea valorizar el costo unitario de " + txtCos_->text() + " a " + txtUni_->text() + "?",
                   QStringLiteral("Que")))
        return;

    // La línea marcada valora su saldo a su propio costo; las demás al valorizado.
    const bool valoriza = Valoriza(valorado, unitario);
    const QString registrado = ConPunto(txtUni_->text());
    const QStringList textos{QString::number(suministro_),
                             txtCod_->text(),
                             txtSel_->text(),
                             lote,
                             cboGen_->currentText(),
                             cboNac_->currentText(),
                             dtpVto_->Texto(),
                             txtCan_->text(),
                             TextoCosto(registrado),
                             txtTtl_->text(),
                             valoriza ? QStringLiteral("1") : QStringLiteral("0"),
                             valoriza ? registrado : costoValorado_,
                             registrado};
    const int fila = EscribirLinea(textos);
    ColorFondoFila(grilla_, fila, valoriza ? kColorValorizando : 0, false);
    TerminarLinea();
}

bool VentanaIngreso::DetalleInvalido()
{
    const QString lote = txtLot_->text();
    return ValidarTextoVacio(txtLot_, QStringLiteral("Registrar el Nº de lote.")) ||
           ValidarLoteRepetido(txtLot_, lote, lote, kLote, suministro_, kSelId) ||
           ValidarComboVacio(cboGen_, QStringLiteral("Seleccionar si el suministro es genérico.")) ||
           ValidarComboVacio(cboNac_, QStringLiteral("Seleccionar si el suministro es nacional.")) ||
           ValidarVencimiento(dtpVto_) || ValidarCeroTexto(txtCan_, QStringLiteral("Registrar la cantidad.")) ||
           ValidarTextoVacio(txtUni_, QStringLiteral("Registrar el costo unitario.")) || ValidarCosto(txtUni_);
}

// --- Documento -------------------------------------------------------------------------------

bool VentanaIngreso::EmpezarIngreso(const std::function<int()>& numero)
{
    LimpiarCabecera();
    LimpiarDatosDocumento();
    LimpiarDetalle();
    VaciarGrilla(grilla_, true);
    IniciarGrilla(grilla_, int(titulos_.size()), titulos_);
    AnchoColumnas(grilla_, int(titulos_.size()), anchos_);
    grilla_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    dtpFch_->FijarFecha(Hoy());
    dtpVto_->FijarFecha(Hoy());
    proveedor_ = 0;
    representante_ = 0;
    if (!EjecutarOperacion([&] {
            AbrirBaseDatos();
            numero_ = numero();
            CargarComboFuentes(cboFin_, false);
            CargarComboProgramas(cboPrg_, false);
            if (cboAju_) CargarComboAjustesPositivos(cboAju_, false);
        }))
        return false;
    // El tipo se elige: ninguno queda elegido de entrada.
    if (cboAju_) {
        ElegirEnCombo(cboAju_, -1);
        // Los nombres vienen de la referencia: la lista no se angosta por debajo del más largo.
        cboAju_->setMinimumWidth(cboAju_->sizeHint().width());
    }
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

void VentanaIngreso::BloquearCabecera()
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

void VentanaIngreso::on_CmdCancelar_clicked() { Cancelar(); }

bool VentanaIngreso::RevisarIngreso(const QString& avisoTipo, const std::function<void()>& exigirNumeroLibre,
                                    const QString& unaLinea)
{
    RestaurarColorTexto(txtDoc_);
    RestaurarColorTexto(txtObs_);
    for (QComboBox* combo : {cboFin_, cboPrg_, cboAju_})
        if (combo) RestaurarColorCombo(combo);
    for (QPushButton* boton :
         {cmdProveedor_, cmdRepresentante_, cmdSuministro_, cmdAgregar_, cmdAceptar_, cmdNuevo_, cmdCancelar_})
        FijarColorFondo(boton, kColorCaraBoton);
    if (ValidarTextoVacio(txtDoc_, QStringLiteral("Registrar el número de documento."))) return false;
    if (ValidarComboVacio(cboFin_, QStringLiteral("Seleccionar la fuente de reposición."))) return false;
    if (ValidarProgramaCombo(cboPrg_, cboFin_)) return false;
    if (NegarFechaVentana(dtpFch_)) return false;
    if (cboAju_ && ValidarComboVacio(cboAju_, avisoTipo)) return false;
    if (NegarContactos(txtPro_, cmdProveedor_, QStringLiteral("Seleccione un proveedor de la lista de proveedores."),
                       txtRep_, cmdRepresentante_))
        return false;
    if (NegarLineasDocumento() || LineasInvalidas() || ValidarObservacion(txtObs_)) return false;
    exigirNumeroLibre();
    if (grilla_->Filas() == 2 && !Preguntar(unaLinea, QStringLiteral("Exc"))) {
        cmdSuministro_->setFocus();
        return false;
    }
    if (VentanaActual != opcion_) {
        MostrarError(QStringLiteral("ACError"));
        return false;
    }
    return true;
}

DatosEntrada VentanaIngreso::DatosIngreso() const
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
    for (int fila = 1; fila < grilla_->Filas(); ++fila) {
        datos.lineas.push_back({.suministro = grilla_->Texto(fila, kSelId).toInt(),
                                .lote = grilla_->Texto(fila, kLote),
                                .generico = grilla_->Texto(fila, kGenerico),
                                .nacional = grilla_->Texto(fila, kNacional),
                                .vencimiento = FechaDeTexto(grilla_->Texto(fila, kVencimiento)),
                                .cantidad = grilla_->Texto(fila, kCantidad).toLongLong(),
                                .costo = grilla_->Texto(fila, kRegistrado),
                                .valorizar = grilla_->Texto(fila, kValorizar) == QLatin1String("1"),
                                .costoValor = grilla_->Texto(fila, kCosto)});
    }
    return datos;
}

void VentanaIngreso::GuardarIngreso(const std::function<bool()>& guardar, const QString& mensaje)
{
    const bool guardado = GuardarOcupada([&] {
        AbrirBaseDatos();
        return guardar();
    });
    if (!guardado) return;
    observacion_ = IdObservacion;
    QuedarGuardado();
    ColorearCabecera(kColorCeleste);
    ColorearDatosDocumento(kColorCeleste);
    ColorearDetalle(kColorCeleste);
    HabilitarContactos(false);
    HabilitarDatosDocumento(false);
    HabilitarDetalle(false);
    cmdProveedor_->setEnabled(false);
    cmdRepresentante_->setEnabled(false);
    MostrarInformacion(mensaje);
    FijarColorFondo(cmdNuevo_, kColorAmarillo);
    cmdNuevo_->setFocus();
}
