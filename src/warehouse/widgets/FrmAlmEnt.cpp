#include "warehouse/widgets/FrmAlmEnt.h"

#include "platform/widgets/Grilla.h"
#include "platform/widgets/SelectorFecha.h"
#include "shared/DatosIngreso.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/ValoresCompartidos.h"
#include "shell/FrmOtrMnuFij.h"
#include "shell/Ventanas.h"
#include "warehouse/Entradas.h"
#include "warehouse/widgets/FrmAlmRep.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

const RegistroVentana registro({"AlmEnt"}, [](const QString& codigo) { return new FrmAlmEnt(codigo); });

// Las doce columnas de todo documento de ingreso y cuatro ocultas que sólo llena un
// archivo de distribución.
const VentanaIngreso::Forma kForma = {
    .opcion = "AlmEnt",
    .grilla = "VfxEnt",
    .titulos = {"SelId", "Código", "Suministro", "Nº de Lote", "G", "N", "Fecha Vto", "Cantidad", "C./Unitario",
                "C./Total", "Valorizar", "Costo", "SelTip", "SelNom", "SelFof", "SelCon"},
    .anchos = {0, 900, 6950, 2000, 350, 350, 1000, 1000, 1000, 1200, 0, 0, 0, 0, 0, 0},
    .largoDocumento = 20,
    .rotuloTipo = nullptr,
};

}  // namespace

FrmAlmEnt::FrmAlmEnt(const QString& codigo) : VentanaIngreso(codigo, kForma)
{
    setObjectName(QStringLiteral("FrmAlmEnt"));
    setWindowTitle(QStringLiteral("Almacenamiento > Entradas"));
    QMetaObject::connectSlotsByName(this);
}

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
    grilla_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    // "Archivo" (la entrada desde un archivo de distribución) todavía no tiene lector.
    if (CodigoOpcionMenu == QLatin1String("Manual")) NuevaEntradaManual();
}

void FrmAlmEnt::NuevaEntradaManual() { EmpezarIngreso(NumeroEntradaSiguiente); }

bool FrmAlmEnt::RevisarEntrada()
{
    return RevisarIngreso({}, [this] { return EntradaGuardada(numero_); },
                          QStringLiteral("¿Esta seguro que desea guardar la entrada con un solo suministro?")) &&
           Preguntar("¿Desea guardar los registros de la entrada Nº Doc: " + txtDoc_->text() + " para " +
                         cboFin_->currentText() + " " + cboPrg_->currentText() + "?",
                     QStringLiteral("Que")) &&
           Preguntar("¿Esta totalmente seguro que el monto total de su factura o documento es de " +
                         txtTot_->text() + " Bs.?",
                     QStringLiteral("Exc"));
}

void FrmAlmEnt::on_CmdAceptar_clicked()
{
    bool seguir = false;
    EjecutarOperacion([this, &seguir] { seguir = RevisarEntrada(); });
    if (!seguir) return;
    GuardarIngreso([this] { return GuardarEntrada(DatosIngreso()); },
                   "La entrada Nº Doc: " + txtDoc_->text() + " se guardó correctamente.");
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
