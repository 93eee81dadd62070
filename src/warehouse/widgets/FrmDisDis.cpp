/*
 * Entry window for a distribution: supplies leave the store by lot for an information point and a
 * representative. The pickers hand back their choice through CargarPunto and CargarRepresentante,
 * on_CmdAgregar_clicked checks a line and adds it to the grid, and Accept saves what Datos gathers
 * once RevisarDistribucion has agreed. numero_, punto_ and representante_ hold the values to be
 * saved, while the text boxes only show them. The line editor, the locking and the save state come
 * from VentanaSalidaLotes, which works on the header widgets registered in CrearControles.
 */
#include "warehouse/widgets/FrmDisDis.h"

#include "contacts/widgets/FrmOtrLisRep.h"
#include "lists/widgets/FrmOtrLisPun.h"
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
#include "warehouse/Distribuciones.h"
#include "warehouse/widgets/FrmDisRep.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Identifies this window to the point picker and is compared with VentanaActual before saving.
const QString kOpcion = QStringLiteral("DisDis");

const RegistroVentana registroFrmDisDis({"DisDis"}, [](const QString& codigo) { return new FrmDisDis(codigo); });

}  // namespace

// The order matters: connectSlotsByName finds the on_ slots through the object names that
// CrearControles assigns, and EmpezarBloqueada needs the controls to exist. The three receivers
// are registered under the window's own code.
FrmDisDis::FrmDisDis(const QString& codigo)
    : codigo_(codigo),
      receptorSuministro_({codigo}, this),
      receptorPunto_({codigo}, this),
      receptorRepresentante_({codigo}, this)
{
    setObjectName(QStringLiteral("FrmDisDis"));
    setWindowTitle(QStringLiteral("Distribución > Distribución"));
    CrearControles();
    QMetaObject::connectSlotsByName(this);
    EmpezarBloqueada();
}

void FrmDisDis::CrearControles()
{
    picTit_ = new QLabel;
    picTit_->setObjectName(QStringLiteral("PicTit"));
    MostrarTituloVentana(picTit_, this, RutaPrograma(QStringLiteral("\\Imagenes\\DisDis.jpg")));

    txtNro_ = CrearCajaDato("TxtNro");
    cboFin_ = CrearCombo("CboFin");
    cboPrg_ = CrearCombo("CboPrg");
    dtpFch_ = CrearControl<SelectorFecha>("DtpFch");
    // La fecha del documento es siempre la de hoy: se muestra, no se edita.
    dtpFch_->FijarSoloLectura(true);
    cmdPunto_ = CrearBotonSelector("CmdPunto", QStringLiteral("Seleccionar el punto de información."));
    txtPun_ = CrearCajaMuestra("TxtPun");
    cmdRepresentante_ = CrearBotonSelector("CmdRepresentante", QStringLiteral("Seleccionar el representante."));
    txtRep_ = CrearCajaMuestra("TxtRep");
    txtObs_ = CrearCaja("TxtObs", 95);
    CrearEditorSalida("VfxDis");
    CrearBotonesDocumento();
    // Hands the header widgets to the base class, so it comes after all of them have been created.
    // The total box is inherited from the base and is listed with the display boxes, although
    // nothing here creates it directly.
    FijarCabeceraSalida({.muestras = {txtNro_, txtPun_, txtRep_, txtTot_},
                         .elegidos = {txtPun_, txtRep_},
                         .fuente = cboFin_,
                         .programa = cboPrg_,
                         .fecha = dtpFch_,
                         .otras = {},
                         .observacion = txtObs_});

    // Room for ten digits in the current font, plus 16 pixels for the frame and margins.
    txtNro_->setFixedWidth(txtNro_->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16);

    QGridLayout* cabecera = CrearCabeceraSalida(cboFin_, cboPrg_, dtpFch_);
    AgregarElegido(cabecera, 1, 0, QStringLiteral("Punto de Información:"), txtPun_, cmdPunto_, 5);
    AgregarElegido(cabecera, 2, 0, QStringLiteral("Representante:"), txtRep_, cmdRepresentante_, 5);

    DisponerVentanaSalida(picTit_, QStringLiteral("Nº Distribución:"), txtNro_, cabecera, txtObs_);

    PrepararCampos(this);
    PrepararMenuFondo(this);
    FiltrarCampo(txtObs_, FiltrarTeclaTexto, Conversion::Mayusculas);
    connect(PrepararCampo(txtObs_), &ComportamientoCampo::mouseMoved, txtObs_,
            [this] { ToolTipObservacion(txtObs_, QStringLiteral("OBS")); });
    VigilarPrograma(cboFin_, cboPrg_);

    PrepararEditorSalida(cmdAceptar_, cmdNuevo_, cmdCancelar_);
    // The target is worked out in a function because the program combo is enabled or disabled
    // according to the chosen source. The cast gives both branches of the conditional a common
    // type, since a combo pointer and a button pointer do not convert to each other.
    EncadenarEnter(cboFin_,
                   [this]() -> QWidget* { return cboPrg_->isEnabled() ? static_cast<QWidget*>(cboPrg_) : cmdPunto_; });
    EncadenarEnter(cboPrg_, [this] { return cmdPunto_; });
    EncadenarEnter(dtpFch_, [this] { return cmdPunto_; });
    EncadenarEnter(txtObs_, [this] { return cmdAceptar_; });
}

// --- Cabecera --------------------------------------------------------------------------------

void FrmDisDis::on_CboFin_currentIndexChanged(int posicion) { HabilitarPrograma(cboPrg_, posicion); }

// Date changes made while the selector is disabled are not checked against today.
void FrmDisDis::on_DtpFch_dateChanged()
{
    if (dtpFch_->isEnabled()) ValidarFechaActual(dtpFch_);
}

// The id is what gets saved; the text is only for display and for the messages. Moving the focus
// leads the user on to the representative, the next choice in the header.
void FrmDisDis::CargarPunto(int id, const QString& texto)
{
    punto_ = id;
    txtPun_->setText(texto);
    cmdRepresentante_->setFocus();
}

void FrmDisDis::CargarRepresentante(int id, const QString& texto, int estado)
{
    // Un representante con datos incompletos se marca rosado pero no se rechaza.
    representante_ = id;
    MostrarElegido(txtRep_, texto, estado);
    // The supply button can still be disabled at this point, and a disabled widget does not take
    // the focus.
    if (cmdSuministro_->isEnabled()) cmdSuministro_->setFocus();
}

void FrmDisDis::on_CmdPunto_clicked() { FrmOtrLisPun::Elegir(kOpcion); }

void FrmDisDis::on_CmdRepresentante_clicked() { FrmOtrLisRep::Elegir(); }

void FrmDisDis::on_CmdSuministro_clicked() { FrmOtrLisSel::Elegir(); }

// --- Editor de líneas ------------------------------------------------------------------------

int FrmDisDis::ProgramaDocumento() const { return cboPrg_->currentIndex() >= 0 ? DatoCombo(cboPrg_) : 0; }

// Adds a line only if it passes each check in turn: expired lot, missing lot, quantity, supply
// balance, lot balance, maximum level and repeated lot. The first one that fails returns, so the
// grid is left untouched and the user deals with one problem at a time.
void FrmDisDis::on_CmdAgregar_clicked()
{
    FijarColorFondo(cmdAgregar_, kColorCaraBoton);
    // Un lote vencido a la fecha del documento no sale, esté o no encendida la alerta que
    // lo pinta de rojo.
    if (LoteVencido()) {
        MostrarAdvertencia(QStringLiteral("No se puede distribuir suministros vencidos."));
        FijarColorFondo(cboLot_, kColorAmarillo);
        cboLot_->setFocus();
        return;
    }
    // These helpers return true when they reject, and the short circuit keeps the later ones from
    // running once one has done so.
    if (RechazarSinLote() || RechazarCantidad() || RechazarSaldoSuministro()) return;
    if (RechazarSaldoLote("El lote (" + cboLot_->currentText() +
                          ") no tiene saldo suficiente para distribuir esta cantidad."))
        return;
    // Filled in by the operation below. If the lookup itself fails, the line is not added either,
    // because the level could not be checked.
    bool supera = false;
    if (!EjecutarOperacion([&] {
            AbrirBaseDatos();
            supera = SuperaNivelDistribucion(ConexionActual(), suministro_, txtCnt_->text());
        }))
        return;
    // Going over the maximum level is a question and not a ban: yes carries on to the repeated lot
    // check, no goes back to the quantity with the line still in the editor.
    if (supera && !Preguntar("¡La cantidad distribuida a superado el nivel máximo de distribución!\n¿Esta seguro que "
                             "desea distribuir esta cantidad (" +
                                 txtCnt_->text() + ")?",
                             QStringLiteral("Exc"))) {
        txtCnt_->setFocus();
        return;
    }
    if (RechazarLoteRepetido()) return;
    AgregarLineaSalida();
}

// --- Documento -------------------------------------------------------------------------------

void FrmDisDis::on_CmdNuevo_clicked()
{
    LimpiarCabeceraSalida();
    LimpiarDetalle();
    LimpiarDatosSalida();
    VaciarGrilla(lineas_, true);
    IniciarGrillaSalida();
    // Without this, the ids of the previous document would be saved under a header whose boxes
    // look empty.
    punto_ = 0;
    representante_ = 0;
    if (!EjecutarOperacion([this] {
            AbrirBaseDatos();
            // The number is only proposed here. RevisarDistribucion checks again that it is free,
            // since another document may have taken it while this one was being filled in.
            numero_ = NumeroSalidaSiguiente();
            CargarComboFuentes(cboFin_, false);
            CargarComboProgramas(cboPrg_, false);
        }))
        return;
    txtNro_->setText(QString::number(numero_));
    EmpezarSalida({cmdPunto_, cmdRepresentante_});
}

// Adds this window's two picker buttons to the lock, because they are not among the widgets given
// to FijarCabeceraSalida.
void FrmDisDis::BloquearCabecera() { BloquearSalida({cmdPunto_, cmdRepresentante_}); }

void FrmDisDis::on_CmdCancelar_clicked() { Cancelar(); }

// Returns true only when the document passes the checks and the user confirms. The Negar and
// Validar helpers return true for a fault, whereas the Exigir calls give no result to test and
// have to interrupt the review by exception, which the operation in on_CmdAceptar_clicked handles.
bool FrmDisDis::RevisarDistribucion()
{
    if (NegarCabeceraSalida({cmdPunto_, cmdRepresentante_})) return false;
    if (NegarContactos(txtPun_, cmdPunto_,
                       QStringLiteral("Seleccione un punto de información (PI) de la lista de puntos de información."),
                       txtRep_, cmdRepresentante_))
        return false;
    if (NegarLineasDocumento()) return false;
    if (ValidarObservacion(txtObs_)) return false;
    ExigirNumeroSalidaLibre(numero_);
    ExigirSaldosLotes(ConexionActual(), LineasSalida());
    // The title row counts, so 2 rows mean a single line; that is allowed, but only after asking.
    if (lineas_->Filas() == 2 &&
        !Preguntar(QStringLiteral("¿Esta seguro que desea guardar la distribución con un solo suministro?"),
                   QStringLiteral("Exc"))) {
        cmdSuministro_->setFocus();
        return false;
    }
    // VentanaActual is shared by the whole program; if it names another window, the save stops
    // with an error.
    if (VentanaActual != kOpcion) {
        MostrarError(QStringLiteral("ACError"));
        return false;
    }
    return Preguntar("¿Desea guardar los registros de la distribución Nº " + txtNro_->text() + " para: (" +
                         txtPun_->text() + ")?",
                     QStringLiteral("Que"));
}

DistribucionNueva FrmDisDis::Datos() const
{
    return DistribucionNueva{.numero = numero_,
                             .punto = punto_,
                             .representante = representante_,
                             .fuente = DatoCombo(cboFin_),
                             .programa = cboPrg_->currentText().isEmpty() ? 0 : DatoCombo(cboPrg_),
                             .fecha = dtpFch_->Fecha(),
                             .observacion = txtObs_->text(),
                             .lineas = LineasGuardado<LineaDistribucionNueva>()};
}

void FrmDisDis::on_CmdAceptar_clicked()
{
    // Starts as false so that a review cut short by an error counts as a refusal and nothing is
    // saved.
    bool seguir = false;
    EjecutarOperacion([this, &seguir] { seguir = RevisarDistribucion(); });
    if (!seguir) return;
    Guardar();
}

void FrmDisDis::Guardar()
{
    const bool guardada = GuardarOcupada([this] {
        AbrirBaseDatos();
        return GuardarDistribucion(Datos());
    });
    // After a failed save the document stays in preparation with its data, and Accept can be tried
    // again.
    if (!guardada) return;
    // IdObservacion is a shared value that the next save may overwrite, so it is copied at once;
    // MostrarGuardado passes the copy on later.
    observacion_ = IdObservacion;
    QuedarSalidaGuardada({cmdPunto_, cmdRepresentante_},
                         "Los registros de la distribución Nº " + txtNro_->text() + " se guardaron correctamente.");
}

void FrmDisDis::MostrarGuardado()
{
    // The shared flag has to be set before the report window opens, and it is taken back if no
    // window comes, so that it does not affect a later opening.
    ImpresionDirecta = true;
    ReceptorDistribucion* vista = FrmDisRep::AbrirDirecta();
    if (!vista) {
        ImpresionDirecta = false;
        return;
    }
    // The header goes over as the texts on screen, so they must still be those of the saved
    // document when this runs.
    vista->CargarDistribucion(numero_, txtNro_->text(), cboFin_->currentText(), cboPrg_->currentText(), txtPun_->text(),
                              txtRep_->text(), dtpFch_->Texto(), observacion_);
}
