/*
 * Gives stock-issue windows their line editor, their line checks and the states of their header. A
 * supply arrives through CargarSuministro, or through TomarLinea when a grid row is corrected;
 * both load its lots, and choosing one runs ElegirLote, which sets the availability, cost and row
 * colour that AgregarLineaSalida later writes to the grid. Balances on screen already discount
 * what the grid holds, because those lines are not yet saved. The editor's controls must be
 * created before they are laid out or prepared, and cabecera_ must be filled before any method
 * that touches the header.
 */
#include "warehouse/widgets/VentanaSalidaLotes.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "platform/widgets/SelectorFecha.h"
#include "shared/Conexion.h"
#include "shared/Consumos.h"
#include "shared/Costos.h"
#include "shared/Decimales.h"
#include "shared/Errores.h"
#include "shared/Fechas.h"
#include "shared/Lotes.h"
#include "shared/Mensajes.h"
#include "shared/Moneda.h"
#include "shared/Programa.h"
#include "shared/Saldos.h"
#include "shared/ValoresSaldo.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/ColoreoCajas.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/CombosReferencia.h"
#include "shared/widgets/ComprobacionesLote.h"
#include "shared/widgets/ControlesNombrados.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/ToolTips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The order of these titles is also the order of the texts in AgregarLineaSalida and of the widths
// below, so a column is added or moved in the three places at once.
const QStringList kTitulos = {"SelId",       "Código",   "Suministro", "Nº de Lote", "Fecha Vto", "Cantidad",
                              "C./Unitario", "C./Total", "LotId",      "LotAct",     "Lote Index"};
// Width 0 hides SelId, LotId, LotAct and Lote Index. They still carry data: the supply and lot
// keys and the lot's position are read back when a row is corrected, and both keys when the lines
// are gathered for saving.
const QList<int> kAnchos = {0, 900, 7650, 2000, 1000, 1000, 1000, 1200, 0, 0, 0};

QLineEdit* CajaNumero(const char* nombre)
{
    QLineEdit* caja = CrearCajaDato(nombre);
    caja->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return caja;
}

}  // namespace

// Only creates the controls and fixes their widths; DisposicionEditorSalida places them and
// PrepararEditorSalida connects them, so this has to run before either. The grid's name is the one
// part that the caller decides.
void VentanaSalidaLotes::CrearEditorSalida(const char* nombreGrilla)
{
    cmdSuministro_ = CrearBotonSelector("CmdSuministro", QStringLiteral("SSU"));
    txtCod_ = CrearCajaDato("TxtCod");
    txtSel_ = CrearCajaMuestra("TxtSel");
    txtCos_ = CajaNumero("TxtCos");
    txtSal_ = CajaNumero("TxtSal");
    cboLot_ = CrearCombo("CboLot");
    // La lista de vencimientos sólo acompaña a la de lotes: no se ve.
    cboVto_ = CrearCombo("CboVto", this);
    cboVto_->hide();
    txtVto_ = CrearCajaDato("TxtVto");
    txtCan_ = CajaNumero("TxtCan");
    txtUni_ = CajaNumero("TxtUni");
    txtCnt_ = CrearCaja("TxtCnt", 7);
    txtCnt_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtTtl_ = CajaNumero("TxtTtl");
    cmdAgregar_ = CrearBotonAyuda("CmdAgregar", QStringLiteral("&Agregar"), QStringLiteral("AG1"));
    txtTot_ = CajaNumero("TxtTot");
    lineas_ = CrearControl<Grilla>(nombreGrilla);

    // Room for ten digits in the box's own font plus 16 pixels of margin, so the width follows the
    // font instead of being a fixed number of pixels.
    const int anchoNumero = txtCod_->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16;
    txtCod_->setFixedWidth(anchoNumero);
    // Los números no se estiran: el ancho que queda es del nombre del suministro.
    for (QLineEdit* caja : {txtCos_, txtSal_, txtVto_, txtCan_, txtUni_, txtCnt_, txtTtl_})
        caja->setFixedWidth(anchoNumero);
    txtTot_->setFixedWidth(txtTot_->fontMetrics().horizontalAdvance(QStringLiteral("000,000,000.00")) + 16);
    cboLot_->setMinimumWidth(cboLot_->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMMMMMMMMMM")));
}

void VentanaSalidaLotes::DisponerVentanaSalida(QWidget* titulo, const QString& rotuloNumero, QLineEdit* numero,
                                               QGridLayout* cabecera, QLineEdit* observacion)
{
    auto* fila = new QHBoxLayout;
    // The stretch goes in first and takes the spare width, which pushes the label and the number
    // to the right edge of the row.
    fila->addStretch(1);
    fila->addWidget(CrearRotulo(rotuloNumero, numero));
    fila->addWidget(numero);

    DisponerDocumento(titulo, fila, cabecera, DisposicionEditorSalida(), lineas_, QStringLiteral("Observación:"),
                      observacion, QStringLiteral("Total Bs.:"), txtTot_);
}

QGridLayout* VentanaSalidaLotes::CrearCabeceraSalida(QComboBox* fuente, QComboBox* programa, SelectorFecha* fecha)
{
    auto* cabecera = new QGridLayout;
    cabecera->addWidget(CrearRotulo(QStringLiteral("Fuente:"), fuente), 0, 0);
    cabecera->addWidget(fuente, 0, 1);
    cabecera->addWidget(CrearRotulo(QStringLiteral("Programa:"), programa), 0, 2);
    cabecera->addWidget(programa, 0, 3);
    cabecera->addWidget(CrearRotulo(QStringLiteral("Fecha:"), fecha), 0, 4);
    cabecera->addWidget(fecha, 0, 5);
    // Spare width is shared two to one between the source and programme lists; the labels and the
    // date have no stretch, so the lists grow before they do.
    cabecera->setColumnStretch(1, 2);
    cabecera->setColumnStretch(3, 1);
    return cabecera;
}

QGridLayout* VentanaSalidaLotes::DisposicionEditorSalida()
{
    auto* detalle = new QGridLayout;
    detalle->addWidget(CrearRotulo(QStringLiteral("Suministro:")), 0, 0);
    detalle->addWidget(cmdSuministro_, 0, 1);
    detalle->addWidget(txtCod_, 0, 2);
    // The supply's name spans columns 3 to 5, the ones given stretch below, so it is the box that
    // gains when the window widens.
    detalle->addWidget(txtSel_, 0, 3, 1, 3);
    detalle->addWidget(CrearRotulo(QStringLiteral("Costo Val.:"), txtCos_), 0, 6);
    detalle->addWidget(txtCos_, 0, 7);
    detalle->addWidget(CrearRotulo(QStringLiteral("Saldo:"), txtSal_), 0, 8);
    detalle->addWidget(txtSal_, 0, 9);
    detalle->addWidget(CrearRotulo(QStringLiteral("Nº &Lote:"), cboLot_), 1, 0, 1, 2);
    detalle->addWidget(cboLot_, 1, 2, 1, 2);
    detalle->addWidget(CrearRotulo(QStringLiteral("Vence:"), txtVto_), 1, 4);
    detalle->addWidget(txtVto_, 1, 5);
    detalle->addWidget(CrearRotulo(QStringLiteral("Saldo Lote:"), txtCan_), 1, 6);
    detalle->addWidget(txtCan_, 1, 7);
    detalle->addWidget(CrearRotulo(QStringLiteral("C./Unitario:"), txtUni_), 1, 8);
    detalle->addWidget(txtUni_, 1, 9);
    detalle->addWidget(CrearRotulo(QStringLiteral("Ca&ntidad:"), txtCnt_), 2, 6);
    detalle->addWidget(txtCnt_, 2, 7);
    detalle->addWidget(CrearRotulo(QStringLiteral("C./Total:"), txtTtl_), 2, 8);
    detalle->addWidget(txtTtl_, 2, 9);
    // "Agregar" bajo la fecha y no en una columna propia: ese ancho es del nombre del suministro.
    detalle->addWidget(cmdAgregar_, 2, 5);
    detalle->setColumnStretch(3, 2);
    detalle->setColumnStretch(5, 1);
    return detalle;
}

void VentanaSalidaLotes::PrepararEditorSalida(QPushButton* aceptar, QPushButton* nuevo, QPushButton* cancelar)
{
    // Only digits can be typed as a quantity, which fits LineasSalida reading it back as a whole
    // number.
    FiltrarCampo(txtCnt_, FiltrarTeclaDigitos);
    const std::pair<QLineEdit*, const char*> ayudasColor[] = {{txtCod_, "Codigo"},          {txtCos_, "CostoVal"},
                                                              {txtSal_, "Saldo"},           {txtVto_, "Vencimiento"},
                                                              {txtCan_, "VencimientoLote"}, {txtUni_, "CostoUni"}};
    for (const auto& [caja, tipo] : ayudasColor) {
        // Copies of the structured binding, since the lambda runs long after the loop has ended;
        // it keeps the pointer and the text by value.
        QLineEdit* coloreada = caja;
        const QString clase = QString::fromLatin1(tipo);
        connect(PrepararCampo(caja), &ComportamientoCampo::mouseMoved, caja,
                [coloreada, clase] { ToolTipColorTexto(coloreada, clase); });
    }
    // textChanged also fires when the code sets the text, not just when the user types. The total
    // is worked out with the costoLote_ of that moment, so a change of cost alone does not refresh
    // it: ElegirLote and TomarLinea recalculate it themselves.
    connect(txtCnt_, &QLineEdit::textChanged, this,
            [this] { txtTtl_->setText(TextoImporte(costoLote_, txtCnt_->text())); });
    // Runs for the user's choice and for changes of index made by the code, including the -1 that
    // Qt sends when the list is cleared.
    connect(cboLot_, &QComboBox::currentIndexChanged, this, [this](int posicion) { ElegirLote(posicion); });

    PrepararDocumento(lineas_, cmdSuministro_, cmdAgregar_, aceptar, nuevo, cancelar, {cboLot_, txtCnt_});
    // Enter goes from the lot to the quantity and from there to the add button.
    EncadenarEnter(cboLot_, [this] { return txtCnt_; });
    EncadenarEnter(txtCnt_, [this] { return cmdAgregar_; });
}

void VentanaSalidaLotes::IniciarGrillaSalida()
{
    IniciarGrilla(lineas_, kColumnasSalida, kTitulos);
    AnchoColumnas(lineas_, kColumnasSalida, kAnchos);
}

// --- Los grupos del editor -------------------------------------------------------------------

void VentanaSalidaLotes::LimpiarDetalle()
{
    // Forgets the row being corrected. TomarLinea therefore sets filaCorregida_ after calling this
    // method, not before.
    filaCorregida_ = -1;
    // TxtCnt has to be cleared before TxtTtl: emptying the quantity fires the recalculation of the
    // total, and clearing TxtTtl afterwards removes whatever that wrote.
    for (QLineEdit* caja : {txtCod_, txtSel_, txtCos_, txtSal_, txtVto_, txtCan_, txtCnt_, txtUni_, txtTtl_})
        caja->clear();
    costoLote_.clear();
    // Clearing the list sends index -1 to ElegirLote, which ignores it, so no lot is looked up
    // here.
    cboLot_->clear();
    cboVto_->clear();
    // The tooltips describe the previous supply's alerts and would otherwise stay on the empty
    // boxes.
    for (QLineEdit* caja : {txtCod_, txtCos_, txtSal_, txtVto_, txtCan_, txtUni_}) {
        caja->setEnabled(false);
        caja->setToolTip(QString());
    }
}

void VentanaSalidaLotes::ColorearDetalle(quint32 color)
{
    for (QWidget* campo : std::initializer_list<QWidget*>{txtCod_, txtSel_, txtCos_, txtSal_, txtVto_, txtCan_, txtUni_,
                                                          cboLot_, txtCnt_, txtTtl_})
        FijarColorFondo(campo, color);
}

// Just the lot and the quantity are entered by hand; the other boxes show values worked out by the
// code and are left alone.
void VentanaSalidaLotes::HabilitarDetalle(bool habilitado)
{
    cboLot_->setEnabled(habilitado);
    txtCnt_->setEnabled(habilitado);
}

// The quantity, although the lot comes before it in the Enter chain: a lot is already proposed
// when the supply loads, so the quantity is what remains to be entered.
QWidget* VentanaSalidaLotes::PrimerCampoDetalle() const { return txtCnt_; }

void VentanaSalidaLotes::CalcularTotal() { txtTot_->setText(TotalColumnaTexto(lineas_, kTotal)); }

QString VentanaSalidaLotes::ClaseLeyenda() const { return QStringLiteral("CincoColores"); }

QStringList VentanaSalidaLotes::LeyendaGrilla() const
{
    return {QStringLiteral("Blanco: (Vencimiento Mayor a 1 Año)"),
            QStringLiteral("Verde: (Vencimiento de 7 a 12 Meses)"),
            QStringLiteral("Amarillo: (Vencimiento de 4 a 6 Meses)"),
            QStringLiteral("Naranja: (Vencimiento de 1 a 3 Meses)"), QStringLiteral("Rojo: (Vencido)")};
}

// --- El suministro y su lote -----------------------------------------------------------------

void VentanaSalidaLotes::ColorearAlertas()
{
    // Sources 1 and 3 are checked with programme 0. Source 2 needs a chosen programme; without
    // one, or with no source at all (FuenteDocumento gives 0), the code box keeps its colour.
    if (AlertaSaldo == 1) {
        const int fuente = FuenteDocumento();
        if (fuente == 1 || fuente == 3) ColorearSaldoTexto(txtCod_, suministro_, fuente, 0, false);
        else if (fuente == 2 && ProgramaDocumento() > 0)
            ColorearSaldoTexto(txtCod_, suministro_, 2, ProgramaDocumento(), false);
    }
    if (AlertaCosto == 1) ColorearCostoTexto(txtCos_, suministro_, QStringLiteral("Valorizado"), false);
    if (AlertaDisponibilidad == 1) ColorearConsumoTexto(txtSal_, suministro_, false);
}

// Needs suministro_ already set and the database open. Both callers run it before a lot is chosen,
// because ElegirLote uses promedio_ to measure the expiry risk.
void VentanaSalidaLotes::LeerConsumoPromedio()
{
    // El riesgo de vencimiento se mide con el consumo de este suministro, nunca con el que
    // dejó el último coloreo de disponibilidad (de otro suministro o de otra ventana).
    promedio_ = AlertaVencimiento == 1 ? ConsumoPromedioCPTC(ConexionActual(), suministro_) : 0;
}

// Receives the supply picked in the selector and leaves the editor ready for a quantity, with the
// first lot proposed. If reading fails it stops before enabling anything; if the supply has no
// lots it warns and sends the user back to the selector button.
void VentanaSalidaLotes::CargarSuministro(qint64 id, const QString& codigo, const QString& descripcion,
                                          const QString& costo)
{
    const bool leido = EjecutarOperacion([&] {
        // Also drops any correction in progress, since it resets filaCorregida_.
        LimpiarDetalle();
        suministro_ = int(id);
        txtCod_->setText(codigo);
        txtSel_->setText(descripcion);
        txtCos_->setText(TextoCosto(costo));
        AbrirBaseDatos();
        // Discounts what the grid already takes of this supply. With a balance of 100 and two
        // lines of 30 and 20, it shows 50.
        txtSal_->setText(QString::number(SaldoSuministro(ConexionActual(), suministro_) -
                                         TotalColumnaSi(lineas_, kCantidad, suministro_, kSelId)));
        // White goes first: applied after the alerts, it would wipe their colours from the same
        // boxes.
        ColorearDetalle(kColorBlanco);
        ColorearAlertas();
        LeerConsumoPromedio();
        CargarComboLotes(suministro_, cboLot_, cboVto_, false);
    });
    if (!leido) return;
    if (cboLot_->count() == 0) {
        txtCan_->setText(QStringLiteral("0"));
        MostrarAdvertencia(QStringLiteral("Este suministro no tiene saldo en Kárdex Valorado."));
        CancelarDetalle();
        FijarColorFondo(cmdSuministro_, kColorAmarillo);
        cmdSuministro_->setFocus();
        return;
    }
    // The lot must be chosen before AvisoLoteNegativo, which looks at the availability that
    // ElegirLote writes in TxtCan.
    ElegirEnCombo(cboLot_, 0);
    HabilitarDetalle(true);
    cmdAgregar_->setEnabled(true);
    AvisoLoteNegativo(txtCan_);
    txtCnt_->setFocus();
}

// Brings everything that depends on the lot up to date: expiry, availability, unit cost, total and
// the colour its row will have. It relies on suministro_, filaCorregida_ and promedio_ being
// already those of the line in the editor.
void VentanaSalidaLotes::ElegirLote(int posicion)
{
    if (posicion < 0) return;
    // Both lists are loaded together and run in parallel: the same position gives a lot and its
    // expiry date.
    ElegirEnCombo(cboVto_, posicion);
    txtVto_->setText(cboVto_->currentText());
    const int lote = DatoCombo(cboLot_);
    EjecutarOperacion([&] {
        AbrirBaseDatos();
        // Lot balance less what the grid takes from that same lot. With 40 in the lot and a line
        // of 15, 25 remain; if that line is the one being corrected, its 15 are added back below
        // and 40 are available again.
        int disponible = SaldoLote(ConexionActual(), suministro_, lote) -
                         TotalColumnaSiDos(lineas_, kCantidad, suministro_, kSelId, lote, kLotId);
        // La fila en corrección se reescribe: lo que saca de su lote vuelve a estar disponible.
        if (filaCorregida_ >= 1 && lineas_->Texto(filaCorregida_, kSelId).toInt() == suministro_ &&
            lineas_->Texto(filaCorregida_, kLotId).toInt() == lote)
            disponible += int(ValorTexto(lineas_->Texto(filaCorregida_, kCantidad)));
        txtCan_->setText(QString::number(disponible));
        costoLote_ = CostoLote(ConexionActual(), lote);
        txtUni_->setText(TextoCosto(costoLote_));
        if (AlertaCosto == 1) ColorearCostoTexto(txtUni_, suministro_, QStringLiteral("Unitario"), false);
    });
    // The cost has changed but perhaps not the quantity, so textChanged cannot be relied on to
    // refresh the total.
    txtTtl_->setText(TextoImporte(costoLote_, txtCnt_->text()));
    // With the expiry alert off the row is white; colorFila_ must be set even so, or the new line
    // would take the colour of the previous lot.
    if (AlertaVencimiento != 1) {
        colorFila_ = kColorBlanco;
        return;
    }
    // Kept for AgregarLineaSalida, which paints the whole row with it. The date compared is the
    // document's, not today's.
    colorFila_ = ColorearVencimientoTexto(txtVto_, FechaDocumento()).toUInt();
    // El riesgo pinta sólo cuando hay parte que vencerá: si no, el blanco, no el del lote anterior.
    FijarColorFondo(txtCan_, kColorBlanco);
    // The call below is not given the average as an argument, so this supply's value is put in the
    // shared array just before it.
    ValoresAyudaColor[5] = QString::number(promedio_);
    ColorearRiesgoVencimiento(txtCan_, txtVto_->text(), FechaDocumento());
}

// Brings a grid row back to the editor. The row stays in the grid while it is corrected, which is
// why the balances must leave out its own quantity.
void VentanaSalidaLotes::TomarLinea(int fila)
{
    LimpiarDetalle();
    filaCorregida_ = fila;
    suministro_ = lineas_->Texto(fila, kSelId).toInt();
    txtCod_->setText(lineas_->Texto(fila, kCodigo));
    txtSel_->setText(lineas_->Texto(fila, kSuministro));
    txtCnt_->setText(lineas_->Texto(fila, kCantidad));
    const int loteFila = lineas_->Texto(fila, kLotId).toInt();
    const bool leido = EjecutarOperacion([&] {
        AbrirBaseDatos();
        // Hasta que se elija su lote, la línea muestra el costo valorizado.
        costoLote_ = CostoSeleccion(ConexionActual(), suministro_);
        txtCos_->setText(TextoCosto(costoLote_));
        txtUni_->setText(txtCos_->text());
        // Discounts only this supply's lines from other lots, so the row's own quantity stays
        // available. With a balance of 100, this row at 30 and another lot at 20, it shows 80.
        txtSal_->setText(
            QString::number(SaldoSuministro(ConexionActual(), suministro_) -
                            TotalColumnaSiDistinto(lineas_, kCantidad, suministro_, kSelId, loteFila, kLotId)));
        ColorearDetalle(kColorBlanco);
        ColorearAlertas();
        LeerConsumoPromedio();
        CargarComboLotes(suministro_, cboLot_, cboVto_, false);
    });
    if (!leido) return;
    // El mismo lote de la fila: por su posición guardada si la lista no cambió, si no por su
    // clave (otro programa pudo cerrar un lote anterior en la lista).
    int posicion = lineas_->Texto(fila, kLoteIndex).toInt();
    // For example, a row saved with position 2 finds its lot at position 1 if an earlier one has
    // gone: the key there differs and findData locates it. findData gives -1 when the lot is no
    // longer listed.
    if (posicion >= cboLot_->count() || DatoCombo(cboLot_, posicion) != loteFila)
        posicion = cboLot_->findData(loteFila);
    ElegirEnCombo(cboLot_, posicion);
    // Uses the cost of the lot if one was chosen just now, or the valued cost read above if not;
    // the total written when the quantity was set had no cost yet.
    txtTtl_->setText(TextoImporte(costoLote_, txtCnt_->text()));
}

// --- Las comprobaciones y el agregado --------------------------------------------------------

bool VentanaSalidaLotes::RechazarSinLote()
{
    // As in the checks that follow, true means that the line is rejected and the user has been
    // told.
    return ValidarComboVacio(cboLot_, QStringLiteral("Este suministro no tiene saldo en Kárdex Valorado."));
}

bool VentanaSalidaLotes::RechazarCantidad()
{
    return ValidarCeroTexto(txtCnt_, QStringLiteral("Registrar la cantidad."));
}

bool VentanaSalidaLotes::RechazarSaldoSuministro()
{
    // TxtSal already discounts the grid, so the comparison covers the document as a whole and not
    // just this line.
    return ValidarMayorTexto(txtCnt_, txtSal_, QStringLiteral("No hay saldo suficiente para esta cantidad."));
}

// The message comes from the caller. When the lot has exactly 0 available no quantity would do, so
// the mark and the focus go to the lot list, where another can be chosen.
bool VentanaSalidaLotes::RechazarSaldoLote(const QString& mensaje)
{
    if (!ValidarMayorTexto(txtCnt_, txtCan_, mensaje)) return false;
    if (txtCan_->text() == QLatin1String("0")) {
        FijarColorFondo(cboLot_, kColorAmarillo);
        cboLot_->setFocus();
    }
    return true;
}

// A lot counts as repeated by its key together with the supply's, not by the lot number shown,
// which serves for the message.
bool VentanaSalidaLotes::RechazarLoteRepetido()
{
    return ValidarLoteRepetido(cboLot_, QString::number(DatoCombo(cboLot_)), cboLot_->currentText(), kLotId,
                               suministro_, kSelId);
}

bool VentanaSalidaLotes::LoteVencido() const
{
    const QDate vencimiento = FechaDeTexto(txtVto_->text());
    // A lot that expires on the document's own date is not expired: the comparison is strict. A
    // text that gives no valid date counts as not expired.
    return vencimiento.isValid() && vencimiento < FechaDocumento();
}

// Takes its answer from the colour that ElegirLote left on the box, so it depends on the expiry
// alert: with it off the box keeps its white and this is false, even where LoteVencido, which
// compares dates, is true.
bool VentanaSalidaLotes::VencimientoRojo() const { return ColorFondo(txtVto_) == kColorRojo; }

void VentanaSalidaLotes::AgregarLineaSalida()
{
    // Marks whether the line empties the lot: 25 available and 25 requested give "1", 24 requested
    // give "0". It goes to the LotAct column.
    const bool agota = ValorTexto(txtCan_->text()) - ValorTexto(txtCnt_->text()) == 0;
    // One text per column, in the order of kTitulos. The last is the lot's position in the list,
    // which TomarLinea tries first when the row is corrected.
    const QStringList textos{QString::number(suministro_),
                             txtCod_->text(),
                             txtSel_->text(),
                             cboLot_->currentText(),
                             txtVto_->text(),
                             txtCnt_->text(),
                             txtUni_->text(),
                             txtTtl_->text(),
                             QString::number(DatoCombo(cboLot_)),
                             agota ? QStringLiteral("1") : QStringLiteral("0"),
                             QString::number(cboLot_->currentIndex())};
    const int fila = EscribirLinea(textos);
    // colorFila_ is the one from the last lot chosen, which is the lot of this line.
    ColorFondoFila(lineas_, fila, colorFila_, false);
    TerminarLinea();
}

std::vector<LineaSalidaLote> VentanaSalidaLotes::LineasSalida() const
{
    std::vector<LineaSalidaLote> lineas;
    // Row 0 holds the titles, so the lines start at 1; a grid without lines gives an empty vector.
    // Only keys and quantity are passed on, not the costs shown.
    for (int fila = 1; fila < lineas_->Filas(); ++fila)
        lineas.push_back({.selId = lineas_->Texto(fila, kSelId).toInt(),
                          .lotId = lineas_->Texto(fila, kLotId).toInt(),
                          .cantidad = lineas_->Texto(fila, kCantidad).toLongLong()});
    return lineas;
}

// Opens the header for writing while the line editor stays grey: it turns white when a supply is
// loaded, and that is also when the add button is enabled.
void VentanaSalidaLotes::EmpezarSalida(std::initializer_list<QPushButton*> selectores)
{
    ColorearCabeceraSalida(kColorBlanco);
    ColorearDatosSalida(kColorBlanco);
    ColorearDetalle(kColorSombraBoton);
    EmpezarDocumento();
    HabilitarDatosSalida(true);
    for (QPushButton* boton : selectores) boton->setEnabled(true);
    for (QPushButton* boton : {cmdSuministro_, cmdAceptar_}) boton->setEnabled(true);
    cmdAgregar_->setEnabled(false);
    cmdNuevo_->setEnabled(false);
}

// True if the header is not valid. It first removes the marks left by an earlier attempt, so that
// a field already corrected does not stay yellow.
bool VentanaSalidaLotes::NegarCabeceraSalida(std::initializer_list<QPushButton*> selectores)
{
    RestaurarColorCombo(cabecera_.fuente);
    RestaurarColorCombo(cabecera_.programa);
    for (QComboBox* lista : cabecera_.otras) RestaurarColorCombo(lista);
    RestaurarColorTexto(cabecera_.observacion);
    for (QPushButton* boton : selectores) FijarColorFondo(boton, kColorCaraBoton);
    for (QPushButton* boton : {cmdSuministro_, cmdAgregar_, cmdAceptar_, cmdNuevo_, cmdCancelar_})
        FijarColorFondo(boton, kColorCaraBoton);
    // The chain stops at the first failure, so the user gets one warning at a time. The source
    // goes first because the programme is checked against it.
    return ValidarComboVacio(cabecera_.fuente, QStringLiteral("Seleccionar la fuente de reposición.")) ||
           ValidarProgramaCombo(cabecera_.programa, cabecera_.fuente) || NegarFechaVentana(cabecera_.fecha);
}

QDate VentanaSalidaLotes::FechaDocumento() const { return cabecera_.fecha->Fecha(); }

int VentanaSalidaLotes::FuenteDocumento() const
{
    // 0 stands for no source chosen and matches none of the cases in ColorearAlertas.
    return cabecera_.fuente->currentIndex() >= 0 ? DatoCombo(cabecera_.fuente) : 0;
}

void VentanaSalidaLotes::EmpezarBloqueada()
{
    reposo_ = false;
    VaciarGrilla(lineas_, false);
    Cancelar();
    FijarColorFondo(cmdCancelar_, kColorCaraBoton);
}

void VentanaSalidaLotes::LimpiarCabeceraSalida()
{
    for (QLineEdit* caja : cabecera_.muestras) caja->clear();
}

// Empties the lists themselves, not just their selection, so they have to be loaded again before
// another document. The date has no empty state here and returns to today.
void VentanaSalidaLotes::LimpiarDatosSalida()
{
    cabecera_.fuente->clear();
    cabecera_.programa->clear();
    cabecera_.fecha->FijarFecha(Hoy());
    for (QComboBox* lista : cabecera_.otras) lista->clear();
    cabecera_.observacion->clear();
}

void VentanaSalidaLotes::ColorearCabeceraSalida(quint32 color)
{
    for (QLineEdit* caja : cabecera_.muestras) FijarColorFondo(caja, color);
}

void VentanaSalidaLotes::ColorearDatosSalida(quint32 color)
{
    FijarColorFondo(cabecera_.fuente, color);
    FijarColorFondo(cabecera_.programa, color);
    for (QComboBox* lista : cabecera_.otras) FijarColorFondo(lista, color);
    FijarColorFondo(cabecera_.observacion, color);
}

// Works on cabecera_.elegidos, while clearing and colouring go through cabecera_.muestras: a
// header box has to be in the list of each treatment it needs.
void VentanaSalidaLotes::HabilitarCabeceraSalida(bool habilitado)
{
    for (QLineEdit* caja : cabecera_.elegidos) caja->setEnabled(habilitado);
}

void VentanaSalidaLotes::HabilitarDatosSalida(bool habilitado)
{
    cabecera_.fuente->setEnabled(habilitado);
    cabecera_.programa->setEnabled(habilitado);
    cabecera_.fecha->setEnabled(habilitado);
    for (QComboBox* lista : cabecera_.otras) lista->setEnabled(habilitado);
    cabecera_.observacion->setEnabled(habilitado);
}

// Leaves the window empty, grey and closed to input. LimpiarDetalle also ends any correction in
// progress, so no row stays pending from the abandoned document.
void VentanaSalidaLotes::BloquearSalida(std::initializer_list<QPushButton*> selectores)
{
    LimpiarCabeceraSalida();
    LimpiarDetalle();
    LimpiarDatosSalida();
    ColorearCabeceraSalida(kColorSombraBoton);
    ColorearDetalle(kColorSombraBoton);
    ColorearDatosSalida(kColorSombraBoton);
    for (QPushButton* boton : selectores) {
        FijarColorFondo(boton, kColorCaraBoton);
        boton->setEnabled(false);
    }
    HabilitarCabeceraSalida(false);
    HabilitarDatosSalida(false);
    HabilitarDetalle(false);
}

// Unlike BloquearSalida, it clears nothing: the saved document stays in view, light blue and not
// editable. The yellow and the focus on the new-document button come after the message, so that
// the user ends up there.
void VentanaSalidaLotes::QuedarSalidaGuardada(std::initializer_list<QPushButton*> selectores, const QString& mensaje)
{
    QuedarGuardado();
    ColorearCabeceraSalida(kColorCeleste);
    ColorearDatosSalida(kColorCeleste);
    ColorearDetalle(kColorCeleste);
    HabilitarCabeceraSalida(false);
    HabilitarDatosSalida(false);
    HabilitarDetalle(false);
    for (QPushButton* boton : selectores) boton->setEnabled(false);
    MostrarInformacion(mensaje);
    FijarColorFondo(cmdNuevo_, kColorAmarillo);
    cmdNuevo_->setFocus();
}
