/*
 * Runs the window for goods entries on top of VentanaIngreso, which supplies the grid, the header
 * fields and the saving routine. An entry starts from the "Nuevo" menu, either empty or from a
 * distribution file; the file is read, looked up among the registered entries and matched to
 * supplies first, and its rows then go into the same grid as typed lines. LineasInvalidas puts the
 * first row that breaks a limit back in the editor. Accepting reviews the entry and saves it only
 * if the review passes, and MostrarGuardado hands the header to the report window.
 */
#include "warehouse/widgets/FrmAlmEnt.h"

#include "platform/widgets/Grilla.h"
#include "platform/widgets/SelectorFecha.h"
#include "shared/DatosIngreso.h"
#include "shared/Decimales.h"
#include "shared/Errores.h"
#include "shared/Fechas.h"
#include "shared/Mensajes.h"
#include "shared/Programa.h"
#include "shared/Servicios.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/ComprobacionesFecha.h"
#include "shared/widgets/GrillaColores.h"
#include "shell/FrmOtrMnuFij.h"
#include "shell/Ventanas.h"
#include "warehouse/ArchivoDistribucion.h"
#include "warehouse/Entradas.h"
#include "warehouse/widgets/FrmAlmRep.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

namespace {

const RegistroVentana registroFrmAlmEnt({"AlmEnt"}, [](const QString& codigo) { return new FrmAlmEnt(codigo); });

// Las trece columnas de todo documento de ingreso y cuatro ocultas que sólo llena un
// archivo de distribución.
const VentanaIngreso::Forma kForma = {
    .opcion = "AlmEnt",
    .grilla = "VfxEnt",
    .titulos = {"SelId", "Código", "Suministro", "Nº de Lote", "G", "N", "Fecha Vto", "Cantidad", "C./Unitario",
                "C./Total", "Valorizar", "Costo", "Unitario", "SelTip", "SelNom", "SelFof", "SelCon"},
    .anchos = {0, 900, 6950, 2000, 350, 350, 1000, 1000, 1000, 1200, 0, 0, 0, 0, 0, 0, 0},
    .largoDocumento = 20,
    .rotuloTipo = nullptr,
};

}  // namespace

FrmAlmEnt::FrmAlmEnt(const QString& codigo) : VentanaIngreso(codigo, kForma)
{
    setObjectName(QStringLiteral("FrmAlmEnt"));
    setWindowTitle(QStringLiteral("Almacenamiento > Entradas"));
    // Connects the two slots by matching their names to the children's object names, so the base
    // constructor must have built the buttons already, and renaming a button or a slot breaks the
    // link.
    QMetaObject::connectSlotsByName(this);
}

void FrmAlmEnt::on_CmdNuevo_clicked()
{
    EjecutarOperacion([] {
        AbrirBaseDatos();
        CargarDatosAdministrativos();
    });
    {
        // The inner block destroys the menu before its result is used; the choice comes back in
        // the global CodigoOpcionMenu, and a value other than "Manual" or "Archivo" starts
        // nothing.
        FrmOtrMnuFij menus;
        menus.MostrarSobreBoton(QStringLiteral("MnuEnt"), cmdNuevo_);
    }
    grilla_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    if (CodigoOpcionMenu == QLatin1String("Manual")) NuevaEntradaManual();
    else if (CodigoOpcionMenu == QLatin1String("Archivo")) AbrirArchivoDistribucion();
}

bool FrmAlmEnt::NuevaEntradaManual() { return EmpezarIngreso(NumeroEntradaSiguiente); }

// The steps that can fail or be refused come before the rows and the header are filled in, so
// giving up on the file leaves no half-filled entry behind.
void FrmAlmEnt::AbrirArchivoDistribucion()
{
    const QString ruta =
        Servicios::Archivos().ElegirArchivoAbrir(QString::fromUtf8(kTituloAbrirDistribucion),
                                                 QString::fromUtf8(kFiltroAbrirDistribucion), QString());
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
    // Taken before adding, so just the file's rows are looked at for colouring: with only the
    // title row present Filas() is 1, and three added lines take rows 1 to 3.
    const int primera = grilla_->Filas();
    grilla_->AgregarFilas(std::move(atadas.filas));
    for (int fila = primera; fila < grilla_->Filas(); ++fila)
        if (grilla_->Texto(fila, kValorizar) == QLatin1String("1"))
            ColorFondoFila(grilla_, fila, kColorValorizando, false);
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

// The keys seen so far are pairs of supply and lot, so one lot number may serve two supplies but
// not repeat within one. The tests run left to right and stop at the first failure, which keeps an
// invalid date away from UltimoDiaMes and an empty cost away from MotivoCostoIncorrecto.
int FrmAlmEnt::PrimeraLineaInvalida(const Grilla* grilla)
{
    // A lot must last past today: on 31 March a March expiry ends on 31 March, before 1 April, and
    // is refused; on 30 March it ends on tomorrow's date and passes.
    const QDate manana = SumarFecha(Hoy(), 0, 0, 1);
    QSet<QPair<QString, QString>> lotes;
    const auto siNo = [](const QString& marca) { return marca == QLatin1String("SI") || marca == QLatin1String("NO"); };
    for (int fila = 1; fila < grilla->Filas(); ++fila) {
        const QString lote = grilla->Texto(fila, kLote);
        const QString costo = grilla->Texto(fila, kRegistrado);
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

bool FrmAlmEnt::LineasInvalidas()
{
    // Las líneas leídas de un archivo no pasaron por el editor: se miran como él las miraría.
    const int fila = PrimeraLineaInvalida(grilla_);
    if (fila < 1) return false;
    // ModificarFila takes no row number, so the failing row has to be made current first.
    grilla_->FijarFila(fila);
    ModificarFila();
    FechaFinMes(dtpVto_);
    DetalleInvalido();
    return true;
}

// The && chain stops at the first refusal, so the two questions are put only after RevisarIngreso
// has passed, and the one about the total comes last.
bool FrmAlmEnt::RevisarEntrada()
{
    return RevisarIngreso(
               {}, [this] { ExigirNumeroEntradaLibre(numero_); },
               QStringLiteral("¿Esta seguro que desea guardar la entrada con un solo suministro?")) &&
           Preguntar("¿Desea guardar los registros de la entrada Nº Doc: " + txtDoc_->text() + " para " +
                         cboFin_->currentText() + " " + cboPrg_->currentText() + "?",
                     QStringLiteral("Que")) &&
           Preguntar("¿Esta totalmente seguro que el monto total de su factura o documento es de " + txtTot_->text() +
                         " Bs.?",
                     QStringLiteral("Exc"));
}

void FrmAlmEnt::on_CmdAceptar_clicked()
{
    bool seguir = false;
    EjecutarOperacion([this, &seguir] { seguir = RevisarEntrada(); });
    if (!seguir) return;
    // The success text is built before the call, from the document number then on screen; the data
    // are gathered when GuardarIngreso runs the lambda.
    GuardarIngreso([this] { return GuardarEntrada(DatosIngreso()); },
                   "La entrada Nº Doc: " + txtDoc_->text() + " se guardó correctamente.");
}

void FrmAlmEnt::MostrarGuardado()
{
    // The flag is raised before the report is opened and lowered here only if no report comes
    // back.
    ImpresionDirecta = true;
    ReceptorDocumentoAlmacen* vista = FrmAlmRep::AbrirDirecta(QStringLiteral("AlmRepEnt"));
    if (!vista) {
        ImpresionDirecta = false;
        return;
    }
    vista->CargarEntrada(numero_, txtDoc_->text(), cboFin_->currentText(), cboPrg_->currentText(), txtPro_->text(),
                         txtRep_->text(), dtpFch_->Texto(), observacion_);
}
