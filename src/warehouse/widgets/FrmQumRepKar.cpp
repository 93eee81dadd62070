/*
 * Shows the valued movement ledger of one supply for a range of months, with a totals row, and
 * exports it. The supply arrives from the selector through CargarSuministro, which proposes the
 * last month with movements; after that a month change in CambiarMes rebuilds the grid. Both
 * routes run IniciarGrillaKardex, ConsultarKardex and TotalizarKardex in that order, because the
 * totals add up rows already loaded. Whether the grid is enabled tells the month handler if a
 * ledger is on screen, and sentencia_ keeps the query of the visible period so that printing runs
 * the same one.
 */
#include "warehouse/widgets/FrmQumRepKar.h"

#include "export/widgets/ExportarGrilla.h"
#include "lists/widgets/BajadaDocumentos.h"
#include "lists/widgets/ListaRegistrados.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "selection/widgets/FrmOtrLisSel.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/Moneda.h"
#include "shared/Saldos.h"
#include "shared/ValoresConsulta.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresKardex.h"
#include "shared/ValoresMenu.h"
#include "shared/ValoresReporteMensual.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/ControlesNombrados.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/Teclas.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/AparienciaVentanas.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"
#include "warehouse/Kardex.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const RegistroVentana registroFrmQumRepKar({"QumRepKar"}, [](const QString&) { return new FrmQumRepKar; });

// Titles and kAnchosKardex are parallel lists of 17 entries, indexed by the ColKar columns. A new
// column has to be added to both, at the same position, or titles and widths shift against the
// data.
const QStringList kTitulosKardex = {"Id",          "Fecha",      "Entradas",   "Salidas",       "Ajustes (+)",
                                    "Ajustes (-)", "Saldo",      "Nº de Doc.", "Recib./Exped.", "C./Unit.",
                                    "S./Val.",     "Fecha Vto.", "Nº de Lote", "SalId",         "EntId",
                                    "PosId",       "NegId"};
// Width 0 hides a column but keeps its text readable. The last four entries depend on this:
// AbrirDocumento takes the document ids from those hidden cells.
const QList<int> kAnchosKardex = {0,    1000, 1000, 1000, 1000, 1000, 1000, 2200, 2000,
                                  1000, 1000, 1000, 1500, 0,    0,    0,    0};

// Las casillas de las cuatro cantidades: su columna, su ancho al marcarla, su ayuda y a qué
// documento baja un doble clic en ella (la clave en su columna oculta).
struct CantidadKardex {
    const char* nombre;
    const char* titulo;
    int columna;
    // Width given back when the box is ticked again. It is separate from the starting width in
    // kAnchosKardex: Entradas starts at 1000 and returns at 840.
    int ancho;
    const char* ayuda;
    // Hidden column, in the same row, that holds the id of the document behind the quantity.
    int columnaClave;
    const char* visor;
};
// The position in this table is also the position in casillas_, since the constructor creates the
// boxes in this order. IniciarGrillaKardex pairs the two by index, and MenuDeGrilla reads exactly
// four entries, so adding or removing one means revisiting that loop.
const CantidadKardex kCantidadesKardex[] = {
    {"ChkEnt", "Entradas", ColKar::Entradas, 840, "Mostrar/Ocultar columna entradas.", ColKar::EntId, "OtrMovEnt"},
    {"ChkSal", "Salidas", ColKar::Salidas, 750, "Mostrar/Ocultar columna salidas.", ColKar::SalId, "OtrMovDis"},
    {"ChkPos", "Ajustes (+)", ColKar::Positivos, 800, "Mostrar/Ocultar columna ajustes positivos.", ColKar::PosId,
     "OtrMovPos"},
    {"ChkNeg", "Ajustes (-)", ColKar::Negativos, 750, "Mostrar/Ocultar columna ajustes negativos.", ColKar::NegId,
     "OtrMovNeg"},
};

}  // namespace

// Builds the controls, connects them and ends in the state without a supply. receptor_ enrols the
// window under "QumRepKar", the key with which the selector delivers its choice.
FrmQumRepKar::FrmQumRepKar() : receptor_({QStringLiteral("QumRepKar")}, this)
{
    setObjectName(QStringLiteral("FrmQumRepKar"));
    setWindowTitle(QStringLiteral("QUMA > Reportes > Kardex Valorado (KV)"));

    txtCod_ = CrearCajaDato("TxtCod");
    txtNom_ = CrearCajaDato("TxtNom");
    txtNom_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    txtCos_ = CrearCajaDato("TxtCos");
    txtSal_ = CrearCajaDato("TxtSal");
    cboMe1_ = CrearCombo("CboMe1");
    cboMe2_ = CrearCombo("CboMe2");
    // "septiembre" is the longest Spanish month name, so a combo that fits it fits the other
    // months too.
    for (QComboBox* combo : {cboMe1_, cboMe2_})
        combo->setMinimumWidth(combo->fontMetrics().horizontalAdvance(QStringLiteral("septiembre")) + 40);
    vfxKar_ = CrearControl<Grilla>("VfxKar");
    vfxKar_->setContextMenuPolicy(Qt::CustomContextMenu);
    vfxKar_->setMouseTracking(true);
    vfxKar_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    cmdNuevo_ = CrearBotonAyuda("CmdNuevo", QStringLiteral("&Nuevo"), QStringLiteral("NU4"));
    cmdImprimir_ = CrearBotonAyuda("CmdImprimir", QStringLiteral("&Imprimir"), QStringLiteral("IM1"));
    cmdCancelar_ = CrearBotonAyuda("CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));

    auto* datos = new QGridLayout;
    datos->addWidget(CrearRotulo(QStringLiteral("Código:"), txtCod_), 0, 0);
    datos->addWidget(txtCod_, 0, 1);
    datos->addWidget(CrearRotulo(QStringLiteral("Suministro:"), txtNom_), 0, 2);
    datos->addWidget(txtNom_, 0, 3, 1, 3);
    datos->addWidget(CrearRotulo(QStringLiteral("Costo Valorizado:"), txtCos_), 1, 0);
    datos->addWidget(txtCos_, 1, 1);
    datos->addWidget(CrearRotulo(QStringLiteral("Saldo:"), txtSal_), 1, 2);
    datos->addWidget(txtSal_, 1, 3);
    datos->addWidget(CrearRotulo(QStringLiteral("Del mes:"), cboMe1_), 1, 4);
    auto* meses = new QHBoxLayout;
    meses->addWidget(cboMe1_);
    meses->addWidget(CrearRotulo(QStringLiteral("al mes:"), cboMe2_));
    meses->addWidget(cboMe2_);
    meses->addStretch(1);
    datos->addLayout(meses, 1, 5);
    datos->setColumnStretch(3, 1);
    datos->setColumnStretch(5, 1);

    auto* pie = new QHBoxLayout;
    for (const CantidadKardex& cantidad : kCantidadesKardex) {
        auto* casilla = CrearControl<QCheckBox>(cantidad.nombre);
        casilla->setText(QString::fromUtf8(cantidad.titulo));
        casilla->setChecked(true);
        ToolTipColumna(casilla, QString::fromUtf8(cantidad.ayuda));
        casillas_ << casilla;
        pie->addWidget(casilla);
        // The handler listens to clicked, which Qt emits for user actions and not for setChecked,
        // so ticking the box from code leaves the column width alone. The table entry is captured
        // by value along with the box.
        connect(casilla, &QCheckBox::clicked, this, [this, casilla, cantidad] {
            MostrarOcultarColumna(casilla, vfxKar_, cantidad.columna, cantidad.ancho);
        });
    }
    pie->addStretch(1);
    for (QPushButton* boton : {cmdNuevo_, cmdImprimir_, cmdCancelar_}) pie->addWidget(boton);

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(CrearTituloRegistro(QStringLiteral("Kardex Valorado (KV)")), 0, Qt::AlignHCenter);
    disposicion->addLayout(datos);
    disposicion->addWidget(vfxKar_, 1);
    disposicion->addLayout(pie);

    PrepararCampos(this);
    PrepararMenuFondo(this);
    EnterPasaA(cboMe1_, cboMe2_);
    for (QComboBox* combo : {cboMe1_, cboMe2_}) {
        // Clearing a combo or setting it to -1 also emits this signal. The test on the position
        // drops those cases, so VolverInicial can empty the combos without starting CambiarMes.
        connect(combo, &QComboBox::currentIndexChanged, this, [this, combo](int posicion) {
            if (posicion >= 0) EjecutarOperacion([this, combo] { CambiarMes(combo); });
        });
        connect(Comportamiento(combo), &ComportamientoCampo::keyDown, this,
                [this, combo](int tecla, Qt::KeyboardModifiers) { TeclaCombo(combo, tecla); });
    }
    connect(vfxKar_, &QWidget::customContextMenuRequested, this, &FrmQumRepKar::MenuDeGrilla);
    connect(vfxKar_, &Grilla::focusIn, this, [this] { ResaltarFila(vfxKar_); });
    connect(vfxKar_, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) { TeclaGrilla(tecla); });
    connect(vfxKar_, &Grilla::cellDoubleClicked, this,
            [this](int, int columna) { EjecutarOperacion([this, columna] { AbrirDocumento(columna); }); });
    // Row 0 is the header; there, and outside the rows, the tooltip is emptied so that the text of
    // the last row visited does not linger.
    connect(vfxKar_, &Grilla::mouseMoved, this, [this](int fila, int) {
        vfxKar_->setToolTip(fila >= 1 ? vfxKar_->Texto(fila, ColKar::Origen) : QString());
    });

    // Qt matches the on_CmdNuevo_clicked style of slot against the object names of the window's
    // children. It therefore has to run after the buttons are named and placed in the layout, and
    // renaming a button or its slot breaks the link without a compile error.
    QMetaObject::connectSlotsByName(this);
    VolverInicial();
    GrillaBloqueadaSimple(vfxKar_);
}

// Returns the window to the state without a supply, both at construction and on the first cancel.
// The column boxes are disabled but keep their ticks, so a column hidden for one supply is still
// hidden when the next one is loaded.
void FrmQumRepKar::VolverInicial()
{
    for (QLineEdit* caja : {txtCod_, txtNom_, txtCos_, txtSal_}) {
        caja->clear();
        FijarColorFondo(caja, kColorSombraBoton);
    }
    for (QComboBox* combo : {cboMe1_, cboMe2_}) {
        combo->clear();
        FijarColorFondo(combo, kColorSombraBoton);
        combo->setEnabled(false);
    }
    VaciarGrilla(vfxKar_, false);
    inicial_ = true;
    selId_ = 0;
    sentencia_ = {};
    for (QCheckBox* casilla : casillas_) casilla->setEnabled(false);
    vfxKar_->setEnabled(false);
    cmdImprimir_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
}

// Nothing is returned here: the chosen supply comes back later through CargarSuministro.
void FrmQumRepKar::on_CmdNuevo_clicked() { FrmOtrLisSel::Elegir(); }

// Fills the window with the chosen supply and opens its latest month. Controls are enabled at the
// very end, so a supply without movements, or a failure halfway, leaves inicial_ true and "&Nuevo"
// still available.
void FrmQumRepKar::CargarSuministro(qint64 id, const QString& codigo, const QString& nombre, const QString& forma,
                                    const QString& concentracion, const QString& costo)
{
    EjecutarOperacion([&] {
        VaciarGrilla(vfxKar_, true);
        for (QComboBox* combo : {cboMe1_, cboMe2_}) {
            // Adding the first item to an empty combo makes Qt select it. The blocker keeps that
            // selection, and the reset to -1, from reaching CambiarMes while the list is being
            // filled.
            const QSignalBlocker quieto(combo);
            combo->clear();
            CargarComboMeses(combo);
            combo->setCurrentIndex(-1);
        }
        selId_ = id;
        txtCod_->setText(codigo);
        txtNom_->setText(nombre + QStringLiteral(", ") + forma + QStringLiteral(", ") + concentracion);
        txtCos_->setText(TextoCosto(costo));
        IniciarGrillaKardex();
        AbrirBaseDatos();
        txtSal_->setText(QString::number(SaldoSuministro(ConexionActual(), int(selId_))));
        // These variables live outside the class. PuntosConsolidados receives the concentration
        // here, whatever its name says, and CostoSuministro takes the formatted text of the box,
        // not the raw costo.
        CodigoSuministro = codigo;
        NombreSuministro = nombre;
        FormaSuministro = forma;
        PuntosConsolidados = concentracion;
        CostoSuministro = txtCos_->text();

        const int mes = UltimoMesKardex(ConexionActual(), int(selId_));
        // Zero means the supply has no month to show. Its data stay visible in the boxes, but the
        // grid, the months and "&Imprimir" remain disabled, and the next cancel closes the window.
        if (mes == 0) {
            MostrarAdvertencia(QStringLiteral("NoReg"));
            for (QComboBox* combo : {cboMe1_, cboMe2_}) FijarColorFondo(combo, kColorSombraBoton);
            return;
        }
        // Fijar los meses aquí no corre consulta: la grilla sigue deshabilitada.
        ElegirEnCombo(cboMe1_, mes - 1);
        // Both combos get the same position, so the first ledger covers a single month. For month
        // 3 the value passed is 2, and ConsultarKardex adds the 1 back.
        ElegirEnCombo(cboMe2_, mes - 1);
        ConsultarKardex();
        for (QLineEdit* caja : {txtCod_, txtNom_, txtCos_, txtSal_}) FijarColorFondo(caja, kColorBlanco);
        for (QComboBox* combo : {cboMe1_, cboMe2_}) FijarColorFondo(combo, kColorBlanco);
        GrillaHabilitadaSimple(vfxKar_);
        TotalizarKardex();
        inicial_ = false;
        for (QComboBox* combo : {cboMe1_, cboMe2_}) combo->setEnabled(true);
        for (QCheckBox* casilla : casillas_) casilla->setEnabled(true);
        // From this point CambiarMes reacts to month changes. Enabling the grid before the months
        // were set would run the query once for each combo.
        vfxKar_->setEnabled(true);
        cmdImprimir_->setEnabled(true);
        cmdNuevo_->setEnabled(false);
    });
}

void FrmQumRepKar::IniciarGrillaKardex()
{
    IniciarGrilla(vfxKar_, ColKar::Total, kTitulosKardex);
    // This puts back the standard widths, hidden columns included, so the loop that hides the
    // unticked ones has to come after it.
    AnchoColumnas(vfxKar_, ColKar::Total, kAnchosKardex);
    // Una columna que el usuario ocultó sigue oculta en el periodo siguiente.
    for (int i = 0; i < casillas_.size(); ++i)
        if (!casillas_[i]->isChecked()) vfxKar_->FijarAnchoColumna(kCantidadesKardex[i].columna, 0);
}

void FrmQumRepKar::ConsultarKardex()
{
    // Combo positions start at 0 and months at 1, hence the + 1: positions 0 and 2 ask for January
    // to March. The sentence is stored because on_CmdImprimir_clicked runs it again.
    sentencia_ = SentenciaKardex(int(selId_), cboMe1_->currentIndex() + 1, cboMe2_->currentIndex() + 1);
    // Counting the difference leaves the header out. With 1 row before and 13 after,
    // TotalRegistros is 12; the totals row is added later and does not enter the count.
    const int antes = vfxKar_->Filas();
    CargarGrilla(vfxKar_, sentencia_, ColKar::Total, QStringLiteral("No hay movimientos en el periodo seleccionado."),
                 true);
    // El conteo que lee la impresión es el de este periodo, también cuando no tiene filas.
    TotalRegistros = vfxKar_->Filas() - antes;
}

// Appends one totals row under the movements. It must run once per load and after ConsultarKardex,
// because it sums what the grid holds at that moment.
void FrmQumRepKar::TotalizarKardex()
{
    QStringList totales;
    for (int columna = 0; columna < ColKar::Total; ++columna) totales << QString();
    // The loop relies on the four quantity columns being contiguous in ColKar, from Entradas to
    // Negativos.
    for (int columna = ColKar::Entradas; columna <= ColKar::Negativos; ++columna)
        totales[columna] = TotalColumna(vfxKar_, columna);
    // The balance is not a sum of its column. It is the supply's balance read in CargarSuministro,
    // so it stays the same whichever months are chosen.
    totales[ColKar::Saldo] = txtSal_->text();
    vfxKar_->AgregarFila(totales);
    const int fila = vfxKar_->Filas() - 1;
    ColorTextoFila(vfxKar_, fila, kColorBlanco);
    ColorFondoFila(vfxKar_, fila, kColorAzulTotales, true);
}

// Rebuilds the ledger when a month changes; combo is the one just changed, which is the one marked
// if the range is reversed.
void FrmQumRepKar::CambiarMes(QComboBox* combo)
{
    for (QComboBox* mes : {cboMe1_, cboMe2_}) FijarColorFondo(mes, kColorBlanco);
    // With the grid disabled the change came from code, not from the user, and CargarSuministro
    // runs the query itself.
    if (!vfxKar_->isEnabled()) return;
    // From April (3) to March (2) is rejected; the same month in both is valid. The return comes
    // before the grid and sentencia_ are touched, so the previous ledger stays and printing still
    // matches it.
    if (cboMe2_->currentIndex() < cboMe1_->currentIndex()) {
        MostrarAdvertencia(QStringLiteral("La selección del mes es incorrecto."));
        FijarColorFondo(combo, kColorRojo);
        return;
    }
    AbrirBaseDatos();
    IniciarGrillaKardex();
    ConsultarKardex();
    GrillaHabilitadaSimple(vfxKar_);
    TotalizarKardex();
}

// Opens the document behind a quantity. Double clicks on the header, or on a column that is not
// one of the four quantities, do nothing.
void FrmQumRepKar::AbrirDocumento(int columna)
{
    const int fila = vfxKar_->Fila();
    if (fila < 1) return;
    for (const CantidadKardex& cantidad : kCantidadesKardex) {
        if (cantidad.columna != columna) continue;
        // toInt gives 0 for empty text. A movement without that kind of document, and the totals
        // row, whose key cells are blank, end here.
        const int clave = vfxKar_->Texto(fila, cantidad.columnaClave).toInt();
        if (clave <= 0) return;
        IdSeleccionado = clave;
        MostrarDocumentoMovimiento(QString::fromLatin1(cantidad.visor), clave);
        return;
    }
}

void FrmQumRepKar::MenuDeGrilla(const QPoint& posicion)
{
    OrigenMenu = QStringLiteral("Grilla");
    MenuGrilla.fill(QString());
    // The header is subtracted but the totals row is not: 12 movements show as 13 rows.
    MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(vfxKar_->Filas() - 1);
    MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(vfxKar_->Columnas() - 1);
    MenuGrilla[11] = QStringLiteral("DobleClic");
    MenuGrilla[12] = QStringLiteral("CuatroColumnas");
    // The four quantity titles occupy positions 13 to 16.
    for (int i = 0; i < 4; ++i) MenuGrilla[size_t(13 + i)] = QString::fromUtf8(kCantidadesKardex[i].titulo);
    MostrarMenuGrilla(vfxKar_->viewport()->mapToGlobal(posicion));
}

// F2 works from both combos, while Enter and Backspace are handled here just for the second one.
// Enter on the first is covered by EnterPasaA in the constructor.
void FrmQumRepKar::TeclaCombo(QComboBox* combo, int tecla)
{
    // More than one row means there is something below the header to move to.
    if (tecla == Qt::Key_F2 && vfxKar_->Filas() > 1 && vfxKar_->isEnabled()) vfxKar_->setFocus();
    if (combo != cboMe2_) return;
    if (EsEnter(tecla) && vfxKar_->isEnabled()) vfxKar_->setFocus();
    if (tecla == Qt::Key_Backspace) cboMe1_->setFocus();
}

void FrmQumRepKar::TeclaGrilla(int tecla)
{
    // The keys act while the selection has the light grey colour; with another colour they are
    // ignored.
    if (vfxKar_->ColorSeleccion() != kColorGrisClaro) return;
    if (tecla == Qt::Key_F2) (cboMe1_->isVisible() ? cboMe1_ : cboMe2_)->setFocus();
    if (EsEnter(tecla) && cmdImprimir_->isEnabled()) cmdImprimir_->setFocus();
}

void FrmQumRepKar::on_CmdImprimir_clicked()
{
    if (ValidarGrillaVacia(vfxKar_)) {
        FijarColorFondo(cmdImprimir_, kColorAmarillo);
        return;
    }
    EjecutarOperacion([this] {
        {
            // The inner block ends the busy state before the button is coloured and receives the
            // focus again.
            VentanaOcupada ocupada(this);
            cmdNuevo_->setEnabled(false);
            AbrirBaseDatos();
            // The export runs the stored query again, not the grid cells, so hidden columns and
            // the totals row of the grid are not what feeds it.
            ExportarReporte(sentencia_.sql, sentencia_.valores,
                            {.Plantilla = QStringLiteral("\\Reportes\\QumRepKar.zok"),
                             .FilaInicial = 10,
                             .ClaveReporte = QStringLiteral("QumRepKar"),
                             .ProtegerHoja = true});
        }
        FijarColorFondo(cmdImprimir_, kColorAmarillo);
        cmdImprimir_->setFocus();
    });
}

void FrmQumRepKar::on_CmdCancelar_clicked()
{
    // Cancel works in two steps: with a ledger open it goes back to the empty state, and from
    // there it closes the window.
    if (inicial_) {
        AplicarPerfilMenu();
        CerrarVentana(this);
        return;
    }
    VolverInicial();
}
