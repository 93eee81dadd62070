#include "warehouse/widgets/FrmAlmNeg.h"

#include "contacts/Receptores.h"
#include "contacts/widgets/FrmOtrLisRec.h"
#include "contacts/widgets/FrmOtrLisRep.h"
#include "lists/widgets/ListaRegistrados.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "platform/widgets/SelectorFecha.h"
#include "selection/widgets/FrmOtrLisSel.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Fechas.h"
#include "shared/Guardas.h"
#include "shared/Mensajes.h"
#include "shared/Programa.h"
#include "shared/ValoresCompartidos.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/CombosReferencia.h"
#include "shared/widgets/ComprobacionesFecha.h"
#include "shared/widgets/ControlesNombrados.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/ToolTips.h"
#include "shell/Ventanas.h"
#include "warehouse/Negativos.h"
#include "warehouse/widgets/FrmAlmRep.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const RegistroVentana registroFrmAlmNeg({"AlmNeg"}, [](const QString& codigo) { return new FrmAlmNeg(codigo); });

}  // namespace

FrmAlmNeg::FrmAlmNeg(const QString& codigo)
    : codigo_(codigo),
      receptorSuministro_({codigo}, this),
      receptorReceptor_({codigo}, this),
      receptorRepresentante_({codigo}, this)
{
    setObjectName(QStringLiteral("FrmAlmNeg"));
    setWindowTitle(QStringLiteral("Almacenamiento > Ajustes Negativos"));
    CrearControles();
    QMetaObject::connectSlotsByName(this);
    // Carga: todo gris y deshabilitado salvo "&Nuevo" y "&Cancelar".
    reposo_ = false;
    VaciarGrilla(lineas_, false);
    Cancelar();
    FijarColorFondo(cmdCancelar_, kColorCaraBoton);
}

void FrmAlmNeg::CrearControles()
{
    picTit_ = new QLabel;
    picTit_->setObjectName(QStringLiteral("PicTit"));
    MostrarTituloVentana(picTit_, this);

    txtNro_ = CrearCajaDato("TxtNro");
    cboFin_ = CrearCombo("CboFin");
    cboPrg_ = CrearCombo("CboPrg");
    dtpFch_ = CrearControl<SelectorFecha>("DtpFch");
    cboAju_ = CrearCombo("CboAju");
    cmdReceptor_ = CrearBotonSelector("CmdReceptor", QStringLiteral("Seleccionar el receptor."));
    txtRec_ = CrearCajaMuestra("TxtRec");
    cmdRepresentante_ = CrearBotonSelector("CmdRepresentante", QStringLiteral("Seleccionar el representante."));
    txtRep_ = CrearCajaMuestra("TxtRep");
    txtObs_ = CrearCaja("TxtObs", 95);
    CrearEditorSalida("VfxNeg");
    CrearBotonesDocumento();

    txtNro_->setFixedWidth(txtNro_->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16);
    cboAju_->setMinimumWidth(cboAju_->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMMMMMMMMMMMMM")));

    QGridLayout* cabecera = CrearCabeceraSalida(cboFin_, cboPrg_, dtpFch_);
    cabecera->addWidget(CrearRotulo(QStringLiteral("Tipo de Ajuste:"), cboAju_), 0, 6);
    cabecera->addWidget(cboAju_, 0, 7);
    AgregarElegido(cabecera, 1, 0, QStringLiteral("Receptor:"), txtRec_, cmdReceptor_, 3);
    AgregarElegido(cabecera, 1, 4, QStringLiteral("Representante:"), txtRep_, cmdRepresentante_, 3);
    cabecera->setColumnStretch(7, 2);

    DisponerVentanaSalida(picTit_, QStringLiteral("Nº Ajuste:"), txtNro_, cabecera, txtObs_);

    PrepararCampos(this);
    PrepararMenuFondo(this);
    FiltrarCampo(txtObs_, FiltrarTeclaTexto, Conversion::Mayusculas);
    connect(PrepararCampo(txtObs_), &ComportamientoCampo::mouseMoved, txtObs_,
            [this] { ToolTipObservacion(txtObs_, QStringLiteral("OBS")); });
    VigilarPrograma(cboFin_, cboPrg_);

    PrepararEditorSalida(cmdAceptar_, cmdNuevo_, cmdCancelar_);
    EncadenarEnter(cboFin_, [this]() -> QWidget* {
        if (cboPrg_->isEnabled()) return cboPrg_;
        return cboAju_->isEnabled() ? cboAju_ : nullptr;
    });
    EncadenarEnter(cboPrg_, [this] { return cboAju_; });
    EncadenarEnter(dtpFch_, [this] { return cboAju_; });
    EncadenarEnter(cboAju_, [this] { return cmdReceptor_; });
    EncadenarEnter(txtObs_, [this] { return cmdAceptar_; });
}

QDate FrmAlmNeg::FechaDocumento() const { return dtpFch_->Fecha(); }

int FrmAlmNeg::FuenteDocumento() const { return cboFin_->currentIndex() >= 0 ? DatoCombo(cboFin_) : 0; }

int FrmAlmNeg::ProgramaDocumento() const { return cboPrg_->currentText().isEmpty() ? 0 : DatoCombo(cboPrg_); }

// --- Grupos de controles ---------------------------------------------------------------------

void FrmAlmNeg::LimpiarCabecera()
{
    for (QLineEdit* caja : {txtNro_, txtRec_, txtRep_, txtTot_}) caja->clear();
}

void FrmAlmNeg::LimpiarDatosDocumento()
{
    cboFin_->clear();
    cboPrg_->clear();
    dtpFch_->FijarFecha(Hoy());
    cboAju_->clear();
    txtObs_->clear();
}

void FrmAlmNeg::ColorearCabecera(quint32 color)
{
    for (QWidget* campo : {txtNro_, txtRec_, txtRep_, txtTot_}) FijarColorFondo(campo, color);
}

void FrmAlmNeg::ColorearDatosDocumento(quint32 color)
{
    for (QWidget* campo : std::initializer_list<QWidget*>{cboFin_, cboPrg_, cboAju_, txtObs_})
        FijarColorFondo(campo, color);
}

void FrmAlmNeg::HabilitarContactos(bool habilitado)
{
    txtRec_->setEnabled(habilitado);
    txtRep_->setEnabled(habilitado);
}

void FrmAlmNeg::HabilitarDatosDocumento(bool habilitado)
{
    for (QWidget* campo : std::initializer_list<QWidget*>{cboFin_, cboPrg_, dtpFch_, cboAju_, txtObs_})
        campo->setEnabled(habilitado);
}

// --- Cabecera --------------------------------------------------------------------------------

void FrmAlmNeg::on_CboFin_currentIndexChanged(int posicion) { HabilitarPrograma(cboPrg_, posicion); }

void FrmAlmNeg::on_DtpFch_dateChanged()
{
    if (dtpFch_->isEnabled()) ValidarFechaActual(dtpFch_);
}

void FrmAlmNeg::on_CmdReceptor_clicked()
{
    // El receptor 0 se ofrece siempre como "Sin Receptor", aunque otro lo haya cambiado.
    if (!EjecutarOperacion([] {
            if (!ExisteSinReceptor()) {
                AbrirBaseDatos();
                RestaurarSinReceptor();
            }
        }))
        return;
    FrmOtrLisRec::Elegir();
}

void FrmAlmNeg::CargarReceptor(int id, const QString& nombre, int estado)
{
    receptor_ = id;
    MostrarElegido(txtRec_, nombre, estado);
    cmdRepresentante_->setFocus();
}

void FrmAlmNeg::CargarRepresentante(int id, const QString& texto, int estado)
{
    representante_ = id;
    MostrarElegido(txtRep_, texto, estado);
    if (cmdSuministro_->isEnabled()) cmdSuministro_->setFocus();
}

void FrmAlmNeg::on_CmdRepresentante_clicked() { FrmOtrLisRep::Elegir(); }

void FrmAlmNeg::on_CmdSuministro_clicked() { FrmOtrLisSel::Elegir(); }

// --- Editor de líneas ------------------------------------------------------------------------

void FrmAlmNeg::on_CmdAgregar_clicked()
{
    FijarColorFondo(cmdAgregar_, kColorCaraBoton);
    if (RechazarSinLote()) return;
    if (RechazarCantidad()) return;
    // Sólo se pregunta si la alerta de vencimiento pintó de rojo el lote.
    if (VencimientoRojo() &&
        !Preguntar(QStringLiteral("Esta seguro que desea registrar suministros vencidos."), QStringLiteral("Exc"))) {
        cboLot_->setFocus();
        return;
    }
    if (RechazarSaldoSuministro()) return;
    if (RechazarSaldoLote("El lote (" + cboLot_->currentText() + ") no tiene saldo suficiente para esta cantidad."))
        return;
    if (RechazarLoteRepetido()) return;
    AgregarLineaSalida();
}

// --- Documento -------------------------------------------------------------------------------

void FrmAlmNeg::on_CmdNuevo_clicked()
{
    LimpiarCabecera();
    LimpiarDetalle();
    LimpiarDatosDocumento();
    VaciarGrilla(lineas_, true);
    IniciarGrillaSalida();
    dtpFch_->FijarFecha(Hoy());
    if (!EjecutarOperacion([this] {
            AbrirBaseDatos();
            numero_ = NumeroNegativoSiguiente();
            CargarComboFuentes(cboFin_, false);
            CargarComboProgramas(cboPrg_, false);
            CargarComboAjustesNegativos(cboAju_, false);
        }))
        return;
    txtNro_->setText(QString::number(numero_));
    receptor_ = 0;
    representante_ = 0;
    ColorearCabecera(kColorBlanco);
    ColorearDatosDocumento(kColorBlanco);
    ColorearDetalle(kColorSombraBoton);
    EmpezarDocumento();
    HabilitarDatosDocumento(true);
    for (QPushButton* boton : {cmdReceptor_, cmdRepresentante_, cmdSuministro_, cmdAceptar_}) boton->setEnabled(true);
    cmdAgregar_->setEnabled(false);
    cmdNuevo_->setEnabled(false);
}

void FrmAlmNeg::BloquearCabecera()
{
    LimpiarCabecera();
    LimpiarDetalle();
    LimpiarDatosDocumento();
    ColorearCabecera(kColorSombraBoton);
    ColorearDetalle(kColorSombraBoton);
    ColorearDatosDocumento(kColorSombraBoton);
    for (QPushButton* boton : {cmdReceptor_, cmdRepresentante_}) {
        FijarColorFondo(boton, kColorCaraBoton);
        boton->setEnabled(false);
    }
    HabilitarContactos(false);
    HabilitarDatosDocumento(false);
    HabilitarDetalle(false);
}

void FrmAlmNeg::on_CmdCancelar_clicked() { Cancelar(); }

bool FrmAlmNeg::RevisarNegativo()
{
    RestaurarColorCombo(cboFin_);
    RestaurarColorCombo(cboPrg_);
    RestaurarColorCombo(cboAju_);
    RestaurarColorTexto(txtObs_);
    for (QPushButton* boton :
         {cmdReceptor_, cmdRepresentante_, cmdSuministro_, cmdAgregar_, cmdAceptar_, cmdNuevo_, cmdCancelar_})
        FijarColorFondo(boton, kColorCaraBoton);
    if (ValidarComboVacio(cboFin_, QStringLiteral("Seleccionar la fuente de reposición."))) return false;
    if (ValidarProgramaCombo(cboPrg_, cboFin_)) return false;
    if (NegarFechaVentana(dtpFch_)) return false;
    if (ValidarComboVacio(cboAju_, QStringLiteral("Seleccione el tipo de ajuste negativo."))) return false;
    if (NegarContactos(txtRec_, cmdReceptor_, QStringLiteral("Seleccione un receptor de la lista de receptores."),
                       txtRep_, cmdRepresentante_))
        return false;
    if (NegarLineasDocumento() || ValidarObservacion(txtObs_)) return false;
    if (NegativoGuardado(numero_)) return false;
    if (NegarSaldosLotes(Datos().lineas)) return false;
    if (lineas_->Filas() == 2 &&
        !Preguntar(QStringLiteral("¿Esta seguro que desea guardar el ajuste negativo con un solo suministro?"),
                   QStringLiteral("Exc"))) {
        cmdSuministro_->setFocus();
        return false;
    }
    if (VentanaActual != QLatin1String("AlmNeg")) {
        MostrarError(QStringLiteral("ACError"));
        return false;
    }
    return Preguntar("¿Desea guardar los registros del ajuste negativo Nº " + txtNro_->text() + " para " +
                         cboFin_->currentText() + " " + cboPrg_->currentText() + " por " + cboAju_->currentText() + "?",
                     QStringLiteral("Que"));
}

DatosNegativo FrmAlmNeg::Datos() const
{
    DatosNegativo datos{.numero = numero_,
                        .receptor = receptor_,
                        .representante = representante_,
                        .tipo = DatoCombo(cboAju_),
                        .fuente = DatoCombo(cboFin_),
                        .programa = ProgramaDocumento(),
                        .fecha = dtpFch_->Fecha(),
                        .observacion = txtObs_->text(),
                        .lineas = {}};
    for (int fila = 1; fila < lineas_->Filas(); ++fila)
        datos.lineas.push_back({.suministro = lineas_->Texto(fila, kSelId).toInt(),
                                .lote = lineas_->Texto(fila, kLotId).toInt(),
                                .cantidad = lineas_->Texto(fila, kCantidad).toLongLong(),
                                .costo = lineas_->Texto(fila, kUnitario)});
    return datos;
}

void FrmAlmNeg::on_CmdAceptar_clicked()
{
    bool seguir = false;
    EjecutarOperacion([this, &seguir] { seguir = RevisarNegativo(); });
    if (!seguir) return;
    Guardar();
}

void FrmAlmNeg::Guardar()
{
    const bool guardado = GuardarOcupada([this] {
        AbrirBaseDatos();
        return GuardarNegativo(Datos());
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
    cmdReceptor_->setEnabled(false);
    cmdRepresentante_->setEnabled(false);
    MostrarInformacion("Los registros del ajuste negativo Nº Doc: " + txtNro_->text() + " se guardaron correctamente.");
    FijarColorFondo(cmdNuevo_, kColorAmarillo);
    cmdNuevo_->setFocus();
}

void FrmAlmNeg::MostrarGuardado()
{
    ImpresionDirecta = true;
    ReceptorDocumentoAlmacen* vista = FrmAlmRep::AbrirDirecta(QStringLiteral("AlmRepNeg"));
    if (!vista) {
        ImpresionDirecta = false;
        return;
    }
    vista->CargarNegativo(numero_, txtNro_->text(), cboFin_->currentText(), cboPrg_->currentText(),
                          cboAju_->currentText(), txtRec_->text(), txtRep_->text(), dtpFch_->Texto(), observacion_);
}
