/*
 * Handles the positive adjustment document on top of VentanaIngreso, supplying what differs here:
 * the form description, the next number, the checks and the save. Accepting runs RevisarPositivo
 * first and reaches GuardarIngreso only if it returned true. MostrarGuardado then hands the
 * document's header to a report window. These steps share the inherited numero_ and header
 * controls.
 */
#include "warehouse/widgets/FrmAlmPos.h"

#include "contacts/Proveedores.h"
#include "contacts/widgets/FrmOtrLisPro.h"
#include "platform/widgets/SelectorFecha.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/ValoresDocumentos.h"
#include "shared/widgets/Combos.h"
#include "shell/Ventanas.h"
#include "warehouse/Positivos.h"
#include "warehouse/widgets/FrmAlmRep.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

const RegistroVentana registroFrmAlmPos({"AlmPos"}, [](const QString& codigo) { return new FrmAlmPos(codigo); });

// Las trece primeras columnas de la entrada.
const VentanaIngreso::Forma kFormaAlmPos = {
    .opcion = "AlmPos",
    .grilla = "VfxPos",
    .titulos = {"SelId", "Código", "Suministro", "Nº de Lote", "G", "N", "Fecha Vto", "Cantidad", "C./Unitario",
                "C./Total", "Valorizar", "Costo", "Unitario"},
    .anchos = {0, 900, 6950, 2000, 350, 350, 1000, 1000, 1000, 1200, 0, 0, 0},
    .largoDocumento = 45,
    .rotuloTipo = "Tipo de Ajuste Positivo:",
};

}  // namespace

// In kFormaAlmPos, titulos and anchos pair up by position, 13 each: 6950 belongs to "Suministro",
// and 0 to "SelId" and the last three. A new column needs an entry in both.
FrmAlmPos::FrmAlmPos(const QString& codigo) : VentanaIngreso(codigo, kFormaAlmPos)
{
    setObjectName(QStringLiteral("FrmAlmPos"));
    setWindowTitle(QStringLiteral("Almacenamiento > Ajustes Positivos"));
    // Binds by object name, and only to children that already exist at this point.
    QMetaObject::connectSlotsByName(this);
}

void FrmAlmPos::ElegirProveedor()
{
    // If the restore fails, the selector is not opened.
    if (!EjecutarOperacion([] {
            AbrirBaseDatos();
            RestaurarSinProveedor();
        }))
        return;
    FrmOtrLisPro::Elegir();
}

void FrmAlmPos::on_CmdNuevo_clicked() { EmpezarIngreso(NumeroPositivoSiguiente); }

bool FrmAlmPos::RevisarPositivo()
{
    // The && leaves the final question unasked unless RevisarIngreso passes.
    return RevisarIngreso(
               QStringLiteral("Seleccione el tipo de ajuste positivo."), [this] { ExigirNumeroPositivoLibre(numero_); },
               QStringLiteral("¿Esta seguro que desea guardar el ajuste positivo con un solo suministro?")) &&
           Preguntar("¿Desea guardar el ajuste positivo Nº Doc: " + txtDoc_->text() + " para " +
                         cboFin_->currentText() + " " + cboPrg_->currentText() + " por " + cboAju_->currentText() + "?",
                     QStringLiteral("Que"));
}

void FrmAlmPos::on_CmdAceptar_clicked()
{
    // Starts false so that an operation cut short before the assignment counts as a refusal.
    bool seguir = false;
    EjecutarOperacion([this, &seguir] { seguir = RevisarPositivo(); });
    if (!seguir) return;
    GuardarIngreso(
        [this] {
            DatosPositivo ajuste;
            // Fills only the DatosEntrada part; tipo must be set separately.
            static_cast<DatosEntrada&>(ajuste) = DatosIngreso();
            ajuste.tipo = DatoCombo(cboAju_);
            return GuardarPositivo(ajuste);
        },
        "El ajuste positivo Nº Doc: " + txtDoc_->text() + " se guardó correctamente.");
}

void FrmAlmPos::MostrarGuardado()
{
    // Set before the report opens and cleared here only when no view comes back.
    ImpresionDirecta = true;
    ReceptorDocumentoAlmacen* vista = FrmAlmRep::AbrirDirecta(QStringLiteral("AlmRepPos"));
    if (!vista) {
        ImpresionDirecta = false;
        return;
    }
    vista->CargarPositivo(numero_, txtDoc_->text(), cboFin_->currentText(), cboPrg_->currentText(),
                          cboAju_->currentText(), txtPro_->text(), txtRep_->text(), dtpFch_->Texto(), observacion_);
}
