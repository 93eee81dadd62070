/*
 * Runs the window that records a negative stock adjustment: a header with funding source, program,
 * adjustment type, receiver and representative, then a grid of supply lines taken out by lot.
 * "Nuevo" clears everything, reserves the next number in memory and opens the form; lines then
 * pass the editor's checks one by one. "Aceptar" reviews the whole document first and writes it
 * only if the review ends in a yes. Controls, ids and the number are the shared state, and Datos()
 * gathers them afresh each time they are checked or saved. The printed view is filled from the
 * same controls, so it has to be opened before they are cleared.
 */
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
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresObservacion.h"
#include "shared/ValoresVentanaPrincipal.h"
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

// Building this constant during static initialization is what registers the window, so it can be
// created from the code "AlmNeg" without the caller naming the class.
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
    // Qt matches the on_<object>_<signal> slots against the names of child objects that already
    // exist, so this must come after CrearControles. It also means that signals sent while the
    // controls are being built do not reach those slots.
    QMetaObject::connectSlotsByName(this);
    EmpezarBloqueada();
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
    // La fecha del documento es siempre la de hoy: se muestra, no se edita.
    dtpFch_->FijarSoloLectura(true);
    cboAju_ = CrearCombo("CboAju");
    cmdReceptor_ = CrearBotonSelector("CmdReceptor", QStringLiteral("Seleccionar el receptor."));
    txtRec_ = CrearCajaMuestra("TxtRec");
    cmdRepresentante_ = CrearBotonSelector("CmdRepresentante", QStringLiteral("Seleccionar el representante."));
    txtRep_ = CrearCajaMuestra("TxtRep");
    txtObs_ = CrearCaja("TxtObs", 95);
    CrearEditorSalida("VfxNeg");
    CrearBotonesDocumento();
    // The shared header operations work on these groups, so a control added to the header has to
    // be listed here too. The designated names must keep the order in which the structure declares
    // them.
    FijarCabeceraSalida({.muestras = {txtNro_, txtRec_, txtRep_, txtTot_},
                         .elegidos = {txtRec_, txtRep_},
                         .fuente = cboFin_,
                         .programa = cboPrg_,
                         .fecha = dtpFch_,
                         .otras = {cboAju_},
                         .observacion = txtObs_});

    // Room for ten digits in the current font, plus 16 pixels for the margins of the box.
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
    // The next control is worked out when it is needed, because the program combo can be disabled
    // depending on the source. With it disabled, focus goes on to the adjustment type, and with
    // both disabled there is no target.
    EncadenarEnter(cboFin_, [this]() -> QWidget* {
        if (cboPrg_->isEnabled()) return cboPrg_;
        return cboAju_->isEnabled() ? cboAju_ : nullptr;
    });
    EncadenarEnter(cboPrg_, [this] { return cboAju_; });
    EncadenarEnter(dtpFch_, [this] { return cboAju_; });
    EncadenarEnter(cboAju_, [this] { return cmdReceptor_; });
    EncadenarEnter(txtObs_, [this] { return cmdAceptar_; });
}

// An empty combo text counts as program 0, so a source without a chosen program is saved with 0
// instead of whatever the combo would return with nothing selected.
int FrmAlmNeg::ProgramaDocumento() const { return cboPrg_->currentText().isEmpty() ? 0 : DatoCombo(cboPrg_); }

// --- Cabecera --------------------------------------------------------------------------------

void FrmAlmNeg::on_CboFin_currentIndexChanged(int posicion) { HabilitarPrograma(cboPrg_, posicion); }

void FrmAlmNeg::on_DtpFch_dateChanged()
{
    // A date set by code while the control is disabled is not validated; the check applies only
    // once the control is enabled.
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
    // The supply button may still be disabled when the representative arrives, and a disabled
    // control cannot take the focus.
    if (cmdSuministro_->isEnabled()) cmdSuministro_->setFocus();
}

void FrmAlmNeg::on_CmdRepresentante_clicked() { FrmOtrLisRep::Elegir(); }

void FrmAlmNeg::on_CmdSuministro_clicked() { FrmOtrLisSel::Elegir(); }

// --- Editor de líneas ------------------------------------------------------------------------

void FrmAlmNeg::on_CmdAgregar_clicked()
{
    // The checks run in order and the first refusal ends the method, so AgregarLineaSalida
    // receives only a line that has a lot, a quantity, enough balance in both supply and lot, and
    // no repeated lot.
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
    LimpiarCabeceraSalida();
    LimpiarDetalle();
    LimpiarDatosSalida();
    VaciarGrilla(lineas_, true);
    IniciarGrillaSalida();
    // The date is taken again for each document because the user cannot edit it: a window left
    // open past midnight would otherwise keep yesterday's.
    dtpFch_->FijarFecha(Hoy());
    if (!EjecutarOperacion([this] {
            AbrirBaseDatos();
            // The number is only read here, not stored, so another user can take it before this
            // document is saved. That is why RevisarNegativo checks again that it is free.
            numero_ = NumeroNegativoSiguiente();
            CargarComboFuentes(cboFin_, false);
            CargarComboProgramas(cboPrg_, false);
            CargarComboAjustesNegativos(cboAju_, false);
        }))
        return;
    txtNro_->setText(QString::number(numero_));
    // Id 0 is also the valid "Sin Receptor", so the id cannot tell whether a receiver was chosen.
    // The review looks at the text boxes for that.
    receptor_ = 0;
    representante_ = 0;
    // Reached only when the number and the three combos loaded; after a failure the form stays
    // cleared and is not opened for entry. The same two buttons are passed on when blocking,
    // reviewing and finishing, so the lists must agree.
    EmpezarSalida({cmdReceptor_, cmdRepresentante_});
}

void FrmAlmNeg::BloquearCabecera() { BloquearSalida({cmdReceptor_, cmdRepresentante_}); }

void FrmAlmNeg::on_CmdCancelar_clicked() { Cancelar(); }

// Returns true only if every check passes and the user confirms. It queries the database, so it
// must run inside EjecutarOperacion, as on_CmdAceptar_clicked does.
bool FrmAlmNeg::RevisarNegativo()
{
    if (NegarCabeceraSalida({cmdReceptor_, cmdRepresentante_})) return false;
    if (ValidarComboVacio(cboAju_, QStringLiteral("Seleccione el tipo de ajuste negativo."))) return false;
    if (NegarContactos(txtRec_, cmdReceptor_, QStringLiteral("Seleccione un receptor de la lista de receptores."),
                       txtRep_, cmdRepresentante_))
        return false;
    if (NegarLineasDocumento() || ValidarObservacion(txtObs_)) return false;
    ExigirNumeroNegativoLibre(numero_);
    // Balances were checked as each line was added, but stock may have moved since then, so all
    // the lines are checked again together.
    ExigirSaldosNegativo(Datos().lineas);
    // The grid counts its heading row, so 2 rows mean a single supply.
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
    // Asked last, so the user confirms only a document that has passed all the checks.
    return Preguntar("¿Desea guardar los registros del ajuste negativo Nº " + txtNro_->text() + " para " +
                         cboFin_->currentText() + " " + cboPrg_->currentText() + " por " + cboAju_->currentText() + "?",
                     QStringLiteral("Que"));
}

DatosNegativo FrmAlmNeg::Datos() const
{
    return DatosNegativo{.numero = numero_,
                         .receptor = receptor_,
                         .representante = representante_,
                         .tipo = DatoCombo(cboAju_),
                         .fuente = DatoCombo(cboFin_),
                         .programa = ProgramaDocumento(),
                         .fecha = dtpFch_->Fecha(),
                         .observacion = txtObs_->text(),
                         .lineas = LineasGuardado<LineaNegativo>()};
}

void FrmAlmNeg::on_CmdAceptar_clicked()
{
    // Starts as false so that a refusal and an operation that fails halfway both end without
    // saving.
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
    // Copied after a successful save, so that MostrarGuardado passes this document's value even if
    // the shared one changes later.
    observacion_ = IdObservacion;
    QuedarSalidaGuardada({cmdReceptor_, cmdRepresentante_}, "Los registros del ajuste negativo Nº Doc: " +
                                                                txtNro_->text() + " se guardaron correctamente.");
}

void FrmAlmNeg::MostrarGuardado()
{
    // Set before the view is opened and withdrawn if none is returned; when there is a view, this
    // method leaves it set.
    ImpresionDirecta = true;
    ReceptorDocumentoAlmacen* vista = FrmAlmRep::AbrirDirecta(QStringLiteral("AlmRepNeg"));
    if (!vista) {
        ImpresionDirecta = false;
        return;
    }
    vista->CargarNegativo(numero_, txtNro_->text(), cboFin_->currentText(), cboPrg_->currentText(),
                          cboAju_->currentText(), txtRec_->text(), txtRep_->text(), dtpFch_->Texto(), observacion_);
}
