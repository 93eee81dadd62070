/*
 * Registers or modifies by hand the monthly movement report of an information point. The user
 * picks point, representative and month, then enters supplies one at a time in boxes that become
 * grid rows, and saving turns those rows into one report. The selection colour of the grid is
 * shared state: yellow means a row is being corrected, light blue means the report is saved, and
 * several handlers decide by it. A blank final balance marks a supply without data, so the order
 * in which boxes are cleared and filled matters. The window moves between reset, editing and
 * saved, and ventanaReiniciada_ tells Cancelar whether to empty it or close it.
 */
#include "points/widgets/FrmQumPunRegImm.h"

#include "contacts/widgets/FrmOtrLisRep.h"
#include "lists/widgets/FrmOtrLisPun.h"
#include "lists/widgets/ListaRegistrados.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "points/InformesMensuales.h"
#include "selection/widgets/FrmOtrLisSel.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/ReceptorInformesPunto.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/ControlesNombrados.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/AparienciaVentanas.h"
#include "shell/AyudaSupr.h"
#include "shell/FrmMdi.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Both codes open the same window; the constructor derives from the code whether it registers a
// new report or modifies a stored one.
const RegistroVentana registroFrmQumPunRegImm({"QumPunRegImm", "AdmModImm"},
                                              [](const QString& codigo) { return new FrmQumPunRegImm(codigo); });

constexpr const char* kCodigoRegistro = "QumPunRegImm";
constexpr const char* kCodigoModificacion = "AdmModImm";
// El reporte de los puntos de información que F5 abre sobre el informe guardado.
constexpr const char* kReporteImm = "QumPunRepImm";
const QString kRegistroManual = QStringLiteral("Registro Manual");

// First index the quantity, second the source (S, P, V), the same order as cajas_[c][f]. The help
// texts and kColumnaCantidad follow the same quantity order, so a change in one table must be made
// in the others.
const char* const kNombresCajas[5][3] = {{"TxtSIMS", "TxtSIMP", "TxtSIMV"},
                                         {"TxtRMS", "TxtRMP", "TxtRMV"},
                                         {"TxtCMS", "TxtCMP", "TxtCMV"},
                                         {"TxtAPS", "TxtAPP", "TxtAPV"},
                                         {"TxtANS", "TxtANP", "TxtANV"}};
const char* const kAyudasCajas[5] = {"Saldo Inicio del Mes ", "Recibido en el Mes ", "Consumo del Mes ",
                                     "Ajuste Positivo (+) ", "Ajuste Negativo (-) "};
// Primera columna de la grilla de cada cantidad (la fuente S; P y V le siguen).
constexpr int kColumnaCantidad[5] = {ColRegImm::SimS, ColRegImm::RmS, ColRegImm::CmS, ColRegImm::ApS, ColRegImm::AnS};

// One check box and the grid columns it shows or hides together; ancho is the width handed over
// for those columns.
struct CasillaImm {
    const char* nombre;
    const char* titulo;
    QList<int> columnas;
    int ancho;
};
// The position counts: the constructor gives the help texts by index, with 0 to 2 for the text
// columns, 3 to 5 for the sources and 6 for the totals. The adjustments have no total column, so
// the last entry lists four columns and not six.
const CasillaImm kCasillasImm[] = {
    {"ChkNom", "Nom", {ColRegImm::Suministro}, 1700},
    {"ChkFof", "For", {ColRegImm::Forma}, 1700},
    {"ChkCon", "Con", {ColRegImm::Concentracion}, 1700},
    {"ChkSus",
     "S",
     {ColRegImm::SimS, ColRegImm::RmS, ColRegImm::CmS, ColRegImm::ApS, ColRegImm::AnS, ColRegImm::SfmS},
     800},
    {"ChkPro",
     "P",
     {ColRegImm::SimP, ColRegImm::RmP, ColRegImm::CmP, ColRegImm::ApP, ColRegImm::AnP, ColRegImm::SfmP},
     800},
    {"ChkVen",
     "V",
     {ColRegImm::SimV, ColRegImm::RmV, ColRegImm::CmV, ColRegImm::ApV, ColRegImm::AnV, ColRegImm::SfmV},
     800},
    {"ChkTot", "T", {ColRegImm::SimT, ColRegImm::RmT, ColRegImm::CmT, ColRegImm::SfmT}, 800},
};

QString NombreFuenteImm(int fuente)
{
    // Any number other than 0 or 1 gives the V source, so callers must stay within 0 to 2.
    return fuente == 0 ? NombreFuenteS : fuente == 1 ? NombreFuenteP : NombreFuenteV;
}

// Valor de una caja o celda de cantidades: vacía cuenta 0.
qint64 Valor(const QString& texto) { return texto.trimmed().toLongLong(); }

// Las cantidades y sus totales comparten el ancho, para que cada total quede bajo su columna.
void AnchoCajaTabla(QLineEdit* caja)
{
    // Sized for a sign and nine digits in the font of the box, plus a margin, so a negative
    // balance also fits.
    caja->setFixedWidth(caja->fontMetrics().horizontalAdvance(QStringLiteral("-000000000")) + 16);
}

QLineEdit* CajaCantidad(const char* nombre, const QString& ayuda)
{
    QLineEdit* caja = CrearCaja(nombre, 8);
    caja->setAlignment(Qt::AlignCenter);
    caja->setToolTip(ayuda);
    AnchoCajaTabla(caja);
    // The filter takes digits, so a minus sign cannot be typed; negative adjustments have their
    // own boxes instead of a sign.
    FiltrarCampo(caja, FiltrarTeclaDigitos);
    return caja;
}

QLineEdit* CajaCalculada(const char* nombre)
{
    QLineEdit* caja = CrearCajaDato(nombre);
    AnchoCajaTabla(caja);
    return caja;
}

}  // namespace

// Builds the controls, lays them out, connects the keys and ends in the reset state. The code
// fixes modificacion_ for the life of the window, and the three subscriptions use it so that the
// lists can deliver a point, a representative or a supply here. An unknown code still opens the
// window, but Guardar stops with an error before writing.
FrmQumPunRegImm::FrmQumPunRegImm(const QString& codigo)
    : codigo_(codigo),
      modificacion_(codigo == QLatin1String(kCodigoModificacion)),
      codigoConocido_(codigo == QLatin1String(kCodigoRegistro) || codigo == QLatin1String(kCodigoModificacion)),
      inscripcionPunto_({codigo}, this),
      inscripcionRepresentante_({codigo}, this),
      inscripcionSuministro_({codigo}, this)
{
    setObjectName(QStringLiteral("FrmQumPunRegImm"));
    setWindowTitle(modificacion_
                       ? QStringLiteral("Administración > Modificaciones > Informe Mensual de Movimiento (IMM)")
                       : QStringLiteral("QUMA > Puntos de Información (PI) > Registro Manual de Información > "
                                        "Informe Mensual de Movimiento (IMM)"));

    txtPun_ = CrearCaja("TxtPun");
    txtRep_ = CrearCaja("TxtRep");
    // These two boxes show what was chosen in a list and cannot be typed in; FaltaEleccion relies
    // on their text to know whether a choice was made.
    for (QLineEdit* caja : {txtPun_, txtRep_}) {
        caja->setReadOnly(true);
        caja->setEnabled(false);
        caja->setMinimumWidth(caja->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 30);
    }
    cboMes_ = CrearCombo("CboMes");
    cboMes_->setMinimumWidth(cboMes_->fontMetrics().horizontalAdvance(QStringLiteral("septiembre")) + 60);
    cmdPunto_ = CrearBotonAyuda("CmdPunto", QStringLiteral("..."),
                                QString::fromUtf8("Seleccionar el punto de información (PI)."));
    cmdRepresentante_ =
        CrearBotonAyuda("CmdRepresentante", QStringLiteral("..."),
                        QString::fromUtf8("Seleccionar el representante del punto de información (PI)."));
    cmdSuministro_ = CrearBotonAyuda("CmdSuministro", QStringLiteral("..."), QStringLiteral("SSU"));
    for (QPushButton* boton : {cmdPunto_, cmdRepresentante_, cmdSuministro_})
        boton->setFixedWidth(boton->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    // Must come before the layouts, which place the boxes created here.
    CrearCajas();
    cmdAgregar_ = CrearBotonAyuda("CmdAgregar", QStringLiteral("A&gregar"), QStringLiteral("AG1"));
    vfxImm_ = CrearControl<Grilla>("VfxImm");
    vfxImm_->FijarColumnasALaVista(ColRegImm::Suministro + 1);
    cmdAceptar_ = CrearBotonAyuda("CmdAceptar", QStringLiteral("&Aceptar"), QStringLiteral("AC1"));
    cmdNuevo_ = CrearBotonAyuda("CmdNuevo", QStringLiteral("&Nuevo"), QStringLiteral("NU1"));
    cmdCancelar_ = CrearBotonAyuda("CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));

    auto* cabecera = new QGridLayout;
    cabecera->addWidget(CrearRotulo(QString::fromUtf8("Punto de Información:")), 0, 0);
    cabecera->addWidget(txtPun_, 0, 1);
    cabecera->addWidget(cmdPunto_, 0, 2);
    cabecera->addWidget(CrearRotulo(QStringLiteral("Mes:"), cboMes_), 0, 3);
    cabecera->addWidget(cboMes_, 0, 4);
    cabecera->addWidget(CrearRotulo(QStringLiteral("Representante:")), 1, 0);
    cabecera->addWidget(txtRep_, 1, 1);
    cabecera->addWidget(cmdRepresentante_, 1, 2);
    cabecera->setColumnStretch(1, 1);

    // Las cajas forman la tabla de la grilla puesta de lado: una columna por cantidad y una
    // fila por fuente, con los totales abajo.
    auto* entrada = new QGridLayout;
    auto* suministro = new QHBoxLayout;
    suministro->addWidget(txtCod_);
    suministro->addWidget(txtSel_, 1);
    suministro->addWidget(cmdSuministro_);
    entrada->addWidget(CrearRotulo(QStringLiteral("Suministro:")), 0, 0);
    entrada->addLayout(suministro, 0, 1, 1, 6);
    const char* const titulos[6] = {"SIM", "RM", "CM", "AP(+)", "AN(-)", "SFM"};
    for (int c = 0; c < 6; ++c) {
        auto* titulo = new QLabel(QString::fromLatin1(titulos[c]));
        titulo->setAlignment(Qt::AlignCenter);
        entrada->addWidget(titulo, 1, c + 1);
    }
    // Two rows are taken by the supply and the titles and one column by the labels, hence f + 2
    // and c + 1: the CM box of source P (c = 2, f = 1) goes to row 3, column 3.
    for (int f = 0; f < 3; ++f) {
        entrada->addWidget(CrearRotulo(NombreFuenteImm(f) + QStringLiteral(":")), f + 2, 0);
        for (int c = 0; c < 5; ++c) entrada->addWidget(cajas_[c][f], f + 2, c + 1);
        entrada->addWidget(txtSfm_[f], f + 2, 6);
    }
    entrada->addWidget(CrearRotulo(QStringLiteral("TOTAL:")), 5, 0);
    entrada->addWidget(txtSimT_, 5, 1);
    entrada->addWidget(txtRmT_, 5, 2);
    entrada->addWidget(txtCmT_, 5, 3);
    // The overall final balance is index 3 of txtSfm_; indexes 0 to 2 were placed with their
    // sources. AP and AN leave their cells in this row empty because they have no total.
    entrada->addWidget(txtSfm_[3], 5, 6);
    entrada->addWidget(cmdAgregar_, 5, 7);
    entrada->setColumnStretch(8, 1);

    auto* pie = new QHBoxLayout;
    for (const CasillaImm& definicion : kCasillasImm) {
        auto* casilla = CrearControl<QCheckBox>(definicion.nombre);
        casilla->setText(QString::fromLatin1(definicion.titulo));
        casilla->setChecked(true);
        casillas_ << casilla;
        pie->addWidget(casilla);
        // The signal is clicked and not toggled, so checking the boxes from code, as
        // IniciarGrillaIMM does, does not touch the columns. The definition is captured by copy.
        connect(casilla, &QCheckBox::clicked, this, [this, casilla, definicion] {
            for (int columna : definicion.columnas) MostrarOcultarColumna(casilla, vfxImm_, columna, definicion.ancho);
        });
    }
    ToolTipColumna(casillas_[0], QString::fromUtf8("Mostrar/Ocultar Columna (Nombre Genérico)"));
    ToolTipColumna(casillas_[1], QString::fromUtf8("Mostrar/Ocultar Columna (Forma Farmacéutica)"));
    ToolTipColumna(casillas_[2], QString::fromUtf8("Mostrar/Ocultar Columna (Concentración)"));
    for (int f = 0; f < 3; ++f)
        ToolTipColumna(casillas_[3 + f], QStringLiteral("Mostrar/Ocultar Columnas (Movimientos ") + NombreFuenteImm(f) +
                                             QStringLiteral(")"));
    ToolTipColumna(casillas_[6], QStringLiteral("Mostrar/Ocultar Columnas (Movimientos TOTAL)"));
    pie->addStretch(1);
    for (QPushButton* boton : {cmdAceptar_, cmdNuevo_, cmdCancelar_}) pie->addWidget(boton);

    // El título largo de la ventana se lee entero en su franja: en la barra del marco se corta.
    auto* franja = new QLabel(this);
    franja->setObjectName(QStringLiteral("PicTit"));
    MostrarTituloVentana(franja, this);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(franja);
    disposicion->addLayout(cabecera);
    disposicion->addLayout(entrada);
    disposicion->addWidget(vfxImm_, 1);
    disposicion->addLayout(pie);

    PrepararCampos(this);
    // Enter in the month goes on to the supply button, the next step of the entry.
    EnterPasaA(cboMes_, cmdSuministro_);
    PrepararMenuFondo(this);
    PrepararGrilla();
    // One connection per box, with its two indexes captured, lets a single method work out the
    // neighbour for the arrow keys.
    for (int c = 0; c < 5; ++c)
        for (int f = 0; f < 3; ++f)
            connect(Comportamiento(cajas_[c][f]), &ComportamientoCampo::keyDown, this,
                    [this, c, f](int tecla, Qt::KeyboardModifiers) { TeclaCaja(c, f, tecla); });
    connect(Comportamiento(cmdAgregar_), &ComportamientoCampo::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) {
        // The add button answers Escape and Delete like the boxes do, because Enter in a box
        // brings the focus here. Delete needs a row under correction; otherwise there is no row it
        // refers to.
        if (tecla == Qt::Key_Escape) CancelarFilaImm();
        if (tecla == Qt::Key_Delete && vfxImm_->ColorSeleccion() == kColorAmarillo) EliminarFilaImm();
    });
    connect(Comportamiento(cmdSuministro_), &ComportamientoCampo::keyDown, this,
            [this](int tecla, Qt::KeyboardModifiers) {
                // F2 goes from the button to the grid when there are rows, and TeclaGrilla brings
                // it back with the same key.
                if (tecla == Qt::Key_F2 && HayFilasDatos()) vfxImm_->setFocus();
            });
    // F5 is caught on these two buttons because they are the ones left enabled once the report is
    // saved.
    for (QPushButton* boton : {cmdNuevo_, cmdCancelar_}) boton->installEventFilter(this);

    // La tabulación recorre las cajas columna por columna y termina en Agregar.
    QWidget* anterior = nullptr;
    // The order is S, P and V of the first quantity, then those of the next one, although each
    // source is a row on screen.
    for (int c = 0; c < 5; ++c)
        for (int f = 0; f < 3; ++f) {
            if (anterior) setTabOrder(anterior, cajas_[c][f]);
            anterior = cajas_[c][f];
        }
    setTabOrder(anterior, cmdAgregar_);

    // Qt joins the on_..._clicked slots to child controls by object name. The layouts must already
    // have made the buttons children of this window, and renaming a control or its slot would
    // break the link without a compile error.
    QMetaObject::connectSlotsByName(this);
    ReiniciarVentanaImm();
}

void FrmQumPunRegImm::CrearCajas()
{
    txtCod_ = CrearCajaDato("TxtCod");
    txtCod_->setMaximumWidth(txtCod_->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16);
    txtSel_ = CrearCaja("TxtSel");
    txtSel_->setReadOnly(true);
    txtSel_->setEnabled(false);
    // Creates the 15 quantity boxes by quantity and source; the help text joins the quantity with
    // the name of its source.
    for (int c = 0; c < 5; ++c)
        for (int f = 0; f < 3; ++f)
            cajas_[c][f] = CajaCantidad(kNombresCajas[c][f], QString::fromUtf8(kAyudasCajas[c]) + NombreFuenteImm(f));
    txtSimT_ = CajaCalculada("TxtSIMT");
    txtRmT_ = CajaCalculada("TxtRMT");
    txtCmT_ = CajaCalculada("TxtCMT");
    const char* const finales[4] = {"TxtSFMS", "TxtSFMP", "TxtSFMV", "TxtSFMT"};
    for (int i = 0; i < 4; ++i) txtSfm_[i] = CajaCalculada(finales[i]);
    // textChanged also fires when code changes the text, not just when the user types. Loading or
    // clearing a box therefore recalculates the balances, and methods that need a particular final
    // balance must write or clear it last.
    for (const auto& cantidad : cajas_)
        for (QLineEdit* caja : cantidad)
            connect(caja, &QLineEdit::textChanged, this, [this] { CalcularSaldoFinalImm(); });
}

void FrmQumPunRegImm::PrepararGrilla()
{
    vfxImm_->setContextMenuPolicy(Qt::CustomContextMenu);
    vfxImm_->setMouseTracking(true);
    vfxImm_->FijarExportable(true);
    // The filter watches for focus entering the grid, which abandons a correction in progress.
    vfxImm_->installEventFilter(this);
    connect(vfxImm_, &QWidget::customContextMenuRequested, this, &FrmQumPunRegImm::MenuDeGrilla);
    connect(vfxImm_, &Grilla::cellDoubleClicked, this, [this](int fila, int) {
        // Row 0 is the title row and has nothing to correct.
        if (fila >= 1) CorregirFilaImm();
    });
    connect(vfxImm_, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) { TeclaGrilla(tecla); });
    connect(vfxImm_, &Grilla::mouseMoved, this,
            [this](int fila, int columna) { vfxImm_->setToolTip(AyudaGrilla(fila, columna)); });
    MostrarAyudaSupr(vfxImm_, QStringLiteral("Supr quita del reporte la fila elegida."));
}

void FrmQumPunRegImm::IniciarGrillaIMM()
{
    // The widths are set again for the whole grid, which also shows hidden columns, so the check
    // boxes go back to checked to agree with it.
    IniciarGrilla(vfxImm_, ColRegImm::Total, TitulosRegistroImm());
    AnchoColumnas(vfxImm_, ColRegImm::Total, AnchosRegistroImm());
    for (QCheckBox* casilla : casillas_) casilla->setChecked(true);
}

// --- Cajas de la entrada --------------------------------------------------------------

void FrmQumPunRegImm::LimpiarSaldoInicialImm()
{
    // Clearing a box that had text recalculates the balances and can write final balances again.
    // That is why callers that empty the whole entry run this method before LimpiarMovimientosImm.
    for (QLineEdit* caja : cajas_[Sim]) caja->clear();
    txtSimT_->clear();
}

void FrmQumPunRegImm::LimpiarMovimientosImm()
{
    txtCod_->clear();
    txtSel_->clear();
    // The calculated boxes are cleared after the quantities: each change in a quantity rewrites
    // them through textChanged, and the final balance would otherwise be left as "0" instead of
    // blank.
    for (int c = Rm; c <= An; ++c)
        for (QLineEdit* caja : cajas_[c]) caja->clear();
    for (QLineEdit* caja : {txtRmT_, txtCmT_}) caja->clear();
    for (QLineEdit* caja : txtSfm_) caja->clear();
}

void FrmQumPunRegImm::ColorearSaldoInicialImm(quint32 color)
{
    for (QLineEdit* caja : cajas_[Sim]) FijarColorFondo(caja, color);
    FijarColorFondo(txtSimT_, color);
}

void FrmQumPunRegImm::ColorearMovimientosImm(quint32 color)
{
    for (QLineEdit* caja : {txtCod_, txtSel_, txtRmT_, txtCmT_}) FijarColorFondo(caja, color);
    for (int c = Rm; c <= An; ++c)
        for (QLineEdit* caja : cajas_[c]) FijarColorFondo(caja, color);
    for (QLineEdit* caja : txtSfm_) FijarColorFondo(caja, color);
}

// Handled apart from the movements because the opening balance can be fixed by an earlier report
// while the rest stays open. The total is calculated, so it is not enabled.
void FrmQumPunRegImm::HabilitarSaldoInicialImm(bool habilitar)
{
    for (QLineEdit* caja : cajas_[Sim]) caja->setEnabled(habilitar);
}

void FrmQumPunRegImm::HabilitarMovimientosImm(bool habilitar)
{
    for (int c = Rm; c <= An; ++c)
        for (QLineEdit* caja : cajas_[c]) caja->setEnabled(habilitar);
}

void FrmQumPunRegImm::HabilitarColumnasImm(bool habilitar)
{
    for (QCheckBox* casilla : casillas_) casilla->setEnabled(habilitar);
}

// Las cajas vacías, grises y cerradas; Agregar apagado y el suministro libre.
void FrmQumPunRegImm::CerrarEntrada()
{
    // Opening balance first, movements second, since the second call leaves the final balances
    // blank and the first could fill them again. Agregar and the Enter key read that blank as
    // nothing entered. The method does not touch the supply button; callers enable it when they
    // need it.
    LimpiarSaldoInicialImm();
    LimpiarMovimientosImm();
    ColorearSaldoInicialImm(kColorSombraBoton);
    ColorearMovimientosImm(kColorSombraBoton);
    HabilitarSaldoInicialImm(false);
    HabilitarMovimientosImm(false);
    cmdAgregar_->setEnabled(false);
}

void FrmQumPunRegImm::CalcularSaldoFinalImm()
{
    // Reads the 15 boxes as numbers, with blanks counting as 0, and gets four balances back: one
    // for each source and the total at index 3. They are written even when the boxes are blank, so
    // any change in a quantity makes the final balance non-empty.
    std::array<std::array<qint64, 3>, 5> q{};
    for (int c = 0; c < 5; ++c)
        for (int f = 0; f < 3; ++f) q[c][f] = Valor(cajas_[c][f]->text());
    const std::array<qint64, 4> saldos = SaldosFinalesImm(q);
    for (int i = 0; i < 4; ++i) txtSfm_[i]->setText(QString::number(saldos[i]));
    // Una columna sin cantidades deja su total en blanco: borrar las cajas no deja un "0" viejo.
    const auto total = [this, &q](int c) {
        // The test is on the text and not on the value: 10, blank and 5 give "15", three zeros
        // give "0", and three blanks give a blank total.
        const bool vacia = std::all_of(cajas_[c].begin(), cajas_[c].end(),
                                       [](const QLineEdit* caja) { return caja->text().isEmpty(); });
        return vacia ? QString() : QString::number(q[c][0] + q[c][1] + q[c][2]);
    };
    txtSimT_->setText(total(Sim));
    txtRmT_->setText(total(Rm));
    txtCmT_->setText(total(Cm));
}

// --- Estados de la ventana -------------------------------------------------------------

void FrmQumPunRegImm::ReiniciarVentanaImm()
{
    // Puts the window in its resting state, with just Nuevo and Cancelar usable. It discards the
    // rows and the chosen identifiers without asking, so a caller that may lose data must ask
    // first, as on_CmdCancelar_clicked does.
    txtPun_->clear();
    txtRep_->clear();
    cboMes_->clear();
    LimpiarSaldoInicialImm();
    LimpiarMovimientosImm();
    VaciarGrilla(vfxImm_, false);
    for (QWidget* campo : std::initializer_list<QWidget*>{txtPun_, txtRep_, cboMes_})
        FijarColorFondo(campo, kColorSombraBoton);
    ColorearSaldoInicialImm(kColorSombraBoton);
    ColorearMovimientosImm(kColorSombraBoton);
    GrillaBloqueadaSimple(vfxImm_);
    for (QPushButton* boton : {cmdPunto_, cmdRepresentante_, cmdSuministro_, cmdAceptar_, cmdNuevo_})
        FijarColorFondo(boton, kColorCaraBoton);
    // While this is true, Cancelar closes the window instead of emptying it.
    ventanaReiniciada_ = true;
    cboMes_->setEnabled(false);
    HabilitarSaldoInicialImm(false);
    HabilitarMovimientosImm(false);
    HabilitarColumnasImm(false);
    vfxImm_->setEnabled(false);
    for (QPushButton* boton : {cmdPunto_, cmdRepresentante_, cmdSuministro_, cmdAgregar_, cmdAceptar_})
        boton->setEnabled(false);
    cmdNuevo_->setEnabled(true);
    // Without these resets the next report could be saved with the point, representative or report
    // of the previous one.
    idPunto_ = 0;
    codigoPunto_.clear();
    idRepresentante_ = 0;
    ultimoMesImm_ = 0;
    idImm_ = 0;
}

void FrmQumPunRegImm::on_CmdNuevo_clicked()
{
    // Starts from the resting state so that nothing from a saved report remains, and then opens
    // the fields one by one.
    ReiniciarVentanaImm();
    CargarComboMeses(cboMes_);
    // The month begins unselected; FaltaEleccion takes index -1 as month not chosen.
    ElegirEnCombo(cboMes_, -1);
    VaciarGrilla(vfxImm_, true);
    IniciarGrillaIMM();
    vfxImm_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    for (QWidget* campo : std::initializer_list<QWidget*>{txtPun_, txtRep_, cboMes_})
        FijarColorFondo(campo, kColorBlanco);
    GrillaHabilitadaSimple(vfxImm_);
    ventanaReiniciada_ = false;
    cboMes_->setEnabled(true);
    HabilitarColumnasImm(true);
    vfxImm_->setEnabled(true);
    // Agregar is not in this list: it stays off until a supply is loaded, and Guardar uses its
    // enabled state to detect an unfinished entry.
    for (QPushButton* boton : {cmdPunto_, cmdRepresentante_, cmdSuministro_, cmdAceptar_}) boton->setEnabled(true);
    cmdNuevo_->setEnabled(false);
    cmdPunto_->setFocus();
}

void FrmQumPunRegImm::on_CmdCancelar_clicked()
{
    // Cancelling works in two steps: the first press empties the window and the next one closes
    // it. After a save the flag is already true, so one press is enough.
    if (ventanaReiniciada_) {
        AplicarPerfilMenu();
        CerrarVentana(this);
        return;
    }
    // Asks for confirmation when there are rows that could still be saved; an entry without rows
    // is dropped without a question.
    if (HayFilasDatos() && cmdAceptar_->isEnabled() &&
        !Preguntar(QStringLiteral("¿Desea cancelar los datos registrados?"), QStringLiteral("Exc")))
        return;
    ReiniciarVentanaImm();
    FijarColorFondo(cmdCancelar_, kColorAmarillo);
    cmdCancelar_->setFocus();
}

// --- Punto, representante y mes --------------------------------------------------------

void FrmQumPunRegImm::on_CmdPunto_clicked()
{
    // Removes the yellow that an earlier warning may have left on the button.
    FijarColorFondo(cmdPunto_, kColorCaraBoton);
    FrmOtrLisPun::Elegir(codigo_);
}

void FrmQumPunRegImm::on_CmdRepresentante_clicked()
{
    FijarColorFondo(cmdRepresentante_, kColorCaraBoton);
    // Set before opening the list, so that the window in use is known when the representative is
    // chosen.
    VentanaActual = codigo_;
    FrmOtrLisRep::Elegir();
}

void FrmQumPunRegImm::CargarPunto(int id, const QString& texto, const QString& codigo)
{
    // Runs the choice inside EjecutarOperacion because it reads the database.
    EjecutarOperacion([&] { ElegirPunto(id, texto, codigo); });
}

void FrmQumPunRegImm::ElegirPunto(int id, const QString& texto, const QString& codigo)
{
    // Cada elección empieza de nuevo: las filas y el mes de un punto anterior no quedan.
    vfxImm_->FijarFilas(1);
    // A previous row may have been left under correction in yellow; the grid returns to its normal
    // look before the new point is loaded.
    GrillaHabilitadaSimple(vfxImm_);
    vfxImm_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    CerrarEntrada();
    // Correcting a row disables this button, and the earlier point may have locked the month, so
    // both are opened again before the new decision is applied.
    cmdSuministro_->setEnabled(true);
    ElegirEnCombo(cboMes_, -1);
    cboMes_->setEnabled(true);

    idPunto_ = id;
    txtPun_->setText(texto);
    codigoPunto_ = codigo;
    AbrirBaseDatos();
    // The decision says which case applies, the month and the report to start from. Its values are
    // stored before the switch because the cases read idImm_, while the rejected ones clear it
    // again through the reset.
    const DecisionPuntoImm decision = DecidirPuntoImm(modificacion_, id, texto);
    ultimoMesImm_ = decision.ultimoMes;
    idImm_ = decision.idImm;
    if (!decision.aviso.isEmpty()) MostrarAdvertencia(decision.aviso);

    using Caso = DecisionPuntoImm::Caso;
    switch (decision.caso) {
    case Caso::Rechazado:
    case Caso::SinInformes:
        // Sin informe que reescribir la modificación no tiene nada que guardar.
        ReiniciarVentanaImm();
        // Returning here skips the last line of the method, so the flag stays true and Cancelar
        // closes the window.
        FijarColorFondo(cmdCancelar_, kColorAmarillo);
        return;
    // No month is selected and the combo is locked, so FaltaEleccion stops both adding supplies
    // and saving.
    case Caso::GestionCompleta: cboMes_->setEnabled(false); break;
    case Caso::MesSiguiente:
        // Months count from 1 and combo positions from 0: month 3 selects index 2.
        ElegirEnCombo(cboMes_, decision.mes - 1);
        cboMes_->setEnabled(false);
        // The rows come from the previous report as opening balances. Those without a final
        // balance must be corrected one by one before Guardar accepts the report.
        CargarFilas(SaldosImmAnterior(idImm_));
        EnfocarTrasPunto();
        break;
    case Caso::PrimerInforme:
        // A month of 0 means it is not fixed, and the combo stays open for the user to choose.
        if (decision.mes > 0) {
            ElegirEnCombo(cboMes_, decision.mes - 1);
            cboMes_->setEnabled(false);
        }
        // The second question appears just when the first is answered no, and the old balances are
        // loaded after a no followed by a yes. Any other combination leaves the grid empty for a
        // new report.
        if (!Preguntar(QString::fromUtf8(
                           "¿Desea registrar un nuevo (IMM)?\no prefiere cargar un (IMM) con los saldos de la "
                           "gestión anterior\n\nNOTA:\nEs recomendable registrar un nuevo (IMM) para evitar "
                           "arrastrar errores que se hayan generado la gestión anterior."),
                       QStringLiteral("Que")) &&
            Preguntar(QString::fromUtf8(
                          "¿Esta totalmente seguro que desea cargar un (IMM) con los saldos de la gestión "
                          "anterior?"),
                      QStringLiteral("Exc")))
            CargarFilas(SaldosImmAnterior(idImm_));
        EnfocarTrasPunto();
        break;
    case Caso::Modificar: {
        ElegirEnCombo(cboMes_, decision.mes - 1);
        cboMes_->setEnabled(false);
        // A modification starts from the stored report: its representative and its rows are
        // loaded, and the point is locked afterwards so the rows cannot end up under another one.
        const RepresentanteImm representante = LeerRepresentanteImm(idImm_);
        idRepresentante_ = representante.id;
        txtRep_->setText(representante.texto);
        CargarFilas(FilasImm(idImm_));
        cmdPunto_->setEnabled(false);
        cmdSuministro_->setFocus();
        break;
    }
    }
    // Reached by the cases that leave the window in use; from here Cancelar empties it first.
    ventanaReiniciada_ = false;
}

void FrmQumPunRegImm::CargarFilas(const std::vector<QStringList>& filas)
{
    // An empty report is announced and leaves the grid with its title row; the caller goes on as
    // usual.
    if (filas.empty()) {
        MostrarInformacion(QStringLiteral("Ese (IMM) no tiene suministros registrados."));
        return;
    }
    // AgregarFilas takes its rows by move and filas is constant, so a copy is handed over.
    std::vector<QStringList> copia(filas);
    vfxImm_->AgregarFilas(std::move(copia));
}

void FrmQumPunRegImm::EnfocarTrasPunto()
{
    // Choosing another point does not clear the representative, so the focus skips that step when
    // one is already there.
    if (txtRep_->text().isEmpty()) cmdRepresentante_->setFocus();
    else cmdSuministro_->setFocus();
}

void FrmQumPunRegImm::CargarRepresentante(int id, const QString& texto, int estado)
{
    idRepresentante_ = id;
    txtRep_->setText(texto);
    MarcarEstadoTexto(txtRep_, estado);
    // The focus goes to the next thing to do: the month if it can be chosen, then the supply if
    // there are no rows, or else the grid to complete the loaded ones.
    if (cboMes_->isEnabled()) cboMes_->setFocus();
    else if (!HayFilasDatos()) cmdSuministro_->setFocus();
    else vfxImm_->setFocus();
    ventanaReiniciada_ = false;
}

// --- Entrada de un suministro ----------------------------------------------------------

// Punto, representante y mes elegidos, en ese orden; si falta uno avisa con su mensaje y
// lleva el foco a su botón o al mes. El botón del suministro pinta el mes aunque esté
// deshabilitado (tras la gestión completa); el guardado sólo si se puede elegir.
bool FrmQumPunRegImm::FaltaEleccion(const QString& sinPunto, const QString& sinRepresentante, const QString& sinMes,
                                    bool pintarMesDeshabilitado)
{
    // True means something is missing and the caller must stop. The checks end at the first gap,
    // so the user sees one warning at a time.
    if (txtPun_->text().isEmpty()) {
        MostrarAdvertencia(sinPunto);
        cmdPunto_->setFocus();
        return true;
    }
    if (txtRep_->text().isEmpty()) {
        MostrarAdvertencia(sinRepresentante);
        cmdRepresentante_->setFocus();
        return true;
    }
    if (cboMes_->currentIndex() >= 0) return false;
    MostrarAdvertencia(sinMes);
    if (cboMes_->isEnabled() || pintarMesDeshabilitado) FijarColorFondo(cboMes_, kColorAmarillo);
    // A disabled control cannot take the focus, so it stays where it was when the month is locked.
    if (cboMes_->isEnabled()) cboMes_->setFocus();
    return true;
}

void FrmQumPunRegImm::on_CmdSuministro_clicked()
{
    FijarColorFondo(cmdSuministro_, kColorCaraBoton);
    // The same order of choices as when saving, but asked before opening the list, because the
    // opening balance of a supply depends on the point and its report.
    if (FaltaEleccion(QString::fromUtf8(
                          "Seleccione un punto de información (PI) de la lista de puntos de información."),
                      QStringLiteral("Seleccione un representante de la lista de representantes."),
                      QStringLiteral("Seleccione el mes a reportar."), true))
        return;
    VentanaActual = codigo_;
    FrmOtrLisSel::Elegir();
}

void FrmQumPunRegImm::CargarSuministro(qint64 id, const QString& codigo, const QString& nombre, const QString& forma,
                                       const QString& concentracion)
{
    EjecutarOperacion([&] {
        // A supply may appear once in the report; the search is by its identifier in the grid, not
        // by its name. The warning returns before the entry is touched, so what the boxes held
        // remains.
        if (ExisteNumeroGrilla(vfxImm_, ColRegImm::SelId, int(id))) {
            MostrarAdvertencia(QStringLiteral("Este suministro ya fue registrado."));
            FijarColorFondo(cmdSuministro_, kColorAmarillo);
            cmdSuministro_->setFocus();
            return;
        }
        // The parts are kept separately because txtSel_ shows them joined, while Agregar writes
        // them to different columns.
        idSuministro_ = id;
        nombre_ = nombre;
        forma_ = forma;
        concentracion_ = concentracion;
        txtCod_->setText(codigo);
        txtSel_->setText(nombre + QStringLiteral(", ") + forma + QStringLiteral(", ") + concentracion);

        // El saldo inicial es el final del mismo suministro en el informe de la ventana: si
        // está, queda fijo; si no, empieza en 0 y se puede escribir.
        AbrirBaseDatos();
        // With balances of 40, 0 and 5 the three boxes show those numbers in grey and locked. With
        // no result they show 0 in white and can be typed over.
        const auto saldos = SaldoFinalSuministroImm(idImm_, idPunto_, id);
        for (int f = 0; f < 3; ++f)
            cajas_[Sim][f]->setText(saldos ? QString::number((*saldos)[f]) : QStringLiteral("0"));
        ColorearSaldoInicialImm(saldos ? kColorSombraBoton : kColorBlanco);
        HabilitarSaldoInicialImm(!saldos);
        // Called directly because textChanged does not fire when the new text equals the old one.
        // It leaves the final balances filled, so the supply can be added even if no movement is
        // typed.
        CalcularSaldoFinalImm();

        ColorearMovimientosImm(kColorBlanco);
        HabilitarMovimientosImm(true);
        cmdAgregar_->setEnabled(true);
        ventanaReiniciada_ = false;
        // The focus starts in the opening balance when it can be typed, and otherwise goes
        // straight to the CM box of source S.
        if (cajas_[Sim][0]->isEnabled()) cajas_[Sim][0]->setFocus();
        else cajas_[Cm][0]->setFocus();
    });
}

void FrmQumPunRegImm::TeclaCaja(int cantidad, int fuente, int tecla)
{
    // The arrows move over the boxes as over a table and wrap around at the edges. A locked
    // opening balance is stepped over, because the focus cannot rest on it.
    const bool conSaldoInicial = cajas_[Sim][fuente]->isEnabled();
    switch (tecla) {
    case Qt::Key_Right: {
        // From AN (4) the next index is (4 + 1) % 5 = 0, the opening balance; if it is locked the
        // focus goes on to RM.
        int siguiente = (cantidad + 1) % 5;
        if (siguiente == Sim && !conSaldoInicial) siguiente = Rm;
        cajas_[siguiente][fuente]->setFocus();
        break;
    }
    case Qt::Key_Left: {
        // Adding 4 is stepping back one without going negative: from RM, (1 + 4) % 5 = 0, and a
        // locked opening balance sends the focus on to AN.
        int anterior = (cantidad + 4) % 5;
        if (anterior == Sim && !conSaldoInicial) anterior = An;
        cajas_[anterior][fuente]->setFocus();
        break;
    }
    case Qt::Key_Down: cajas_[cantidad][(fuente + 1) % 3]->setFocus(); break;
    // Up from S gives (0 + 2) % 3 = 2, the V source.
    case Qt::Key_Up: cajas_[cantidad][(fuente + 2) % 3]->setFocus(); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter leaves for the add button once there is a final balance; in a row carried over
        // without movements it stays until something is typed.
        if (!txtSfm_[0]->text().isEmpty()) cmdAgregar_->setFocus();
        break;
    case Qt::Key_Delete:
        // With a row under correction, Delete refers to that row of the grid and not just to the
        // text of the box.
        if (vfxImm_->ColorSeleccion() == kColorAmarillo) EliminarFilaImm();
        break;
    case Qt::Key_Escape: CancelarFilaImm(); break;
    default: break;
    }
}

void FrmQumPunRegImm::on_CmdAgregar_clicked()
{
    EjecutarOperacion([this] { Agregar(); });
}

void FrmQumPunRegImm::Agregar()
{
    ColorearMovimientosImm(kColorBlanco);
    FijarColorFondo(cmdAgregar_, kColorCaraBoton);
    // The final balance is blank when no quantity has changed since the row was loaded, as with a
    // row carried over from the previous report, so there is nothing to record yet.
    if (txtSfm_[0]->text().isEmpty()) {
        MostrarAdvertencia(QStringLiteral("Registrar los movimientos de realizados."));
        cajas_[Rm][0]->setFocus();
        return;
    }
    // The test is on the overall balance; the balances by source are not examined here.
    if (Valor(txtSfm_[3]->text()) < 0) {
        MostrarAdvertencia(QStringLiteral("El saldo final del mes no puede ser un valor negativo."));
        FijarColorFondo(txtSfm_[3], kColorAmarillo);
        (cajas_[Sim][0]->isEnabled() ? cajas_[Sim][0] : cajas_[Rm][0])->setFocus();
        return;
    }
    // A yellow selection with data rows means the entry came from a grid row, and that row is
    // overwritten. In the other case a row is appended at the end.
    const bool correccion = vfxImm_->ColorSeleccion() == kColorAmarillo && HayFilasDatos();
    origenEdicion_ = correccion ? QStringLiteral("Grilla") : QStringLiteral("Boton");
    if (!correccion) vfxImm_->AgregarFila();
    // Row 0 holds the titles, so with three supplies the grid has four rows and the last one is
    // row 3.
    const int fila = correccion ? vfxImm_->Fila() : vfxImm_->Filas() - 1;

    // The values must follow the column order of ColRegImm exactly: five descriptive cells and
    // then 22 numbers, 27 in all. The loop below indexes this list up to ColRegImm::Total, so a
    // column added there needs its value here. Blank boxes are written as 0, which gives the row a
    // final balance and lets ExisteFilaSinRegistrar accept it.
    QStringList celdas = {QString::number(idSuministro_), txtCod_->text(), nombre_, forma_, concentracion_};
    for (QLineEdit* caja : {cajas_[Sim][0], cajas_[Sim][1], cajas_[Sim][2], txtSimT_,      cajas_[Rm][0], cajas_[Rm][1],
                            cajas_[Rm][2],  txtRmT_,        cajas_[Cm][0],  cajas_[Cm][1], cajas_[Cm][2], txtCmT_,
                            cajas_[Ap][0],  cajas_[Ap][1],  cajas_[Ap][2],  cajas_[An][0], cajas_[An][1], cajas_[An][2],
                            txtSfm_[0],     txtSfm_[1],     txtSfm_[2],     txtSfm_[3]})
        celdas << QString::number(Valor(caja->text()));
    for (int c = 0; c < ColRegImm::Total; ++c) vfxImm_->FijarTexto(fila, c, celdas[c]);

    // Tras corregir, la fila siguiente queda lista para que Enter la tome.
    if (correccion && fila < vfxImm_->Filas() - 1) vfxImm_->FijarFila(fila + 1);
    if (!correccion) vfxImm_->FijarFila(fila);
    vfxImm_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    CerrarEntrada();
    // The highlight is renewed before the grid takes the focus: the event filter reads a yellow
    // selection at that moment as an open correction and would cancel it.
    ResaltarFila(vfxImm_);
    cmdSuministro_->setEnabled(true);
    // The origin was noted at the start because the colour that tells it has changed by now.
    // Corrections go on in the grid and new entries with the next supply.
    if (origenEdicion_ == QLatin1String("Grilla")) vfxImm_->setFocus();
    else cmdSuministro_->setFocus();
}

// --- Filas de la grilla ----------------------------------------------------------------

bool FrmQumPunRegImm::HayFilasDatos() const { return vfxImm_->Filas() > 1; }

bool FrmQumPunRegImm::ExisteFilaSinRegistrar() const
{
    // Rows written by Agregar have a total final balance, even if it is 0. A blank one belongs to
    // a loaded row that has not been completed yet.
    for (int fila = 1; fila < vfxImm_->Filas(); ++fila)
        if (vfxImm_->Texto(fila, ColRegImm::SfmT).isEmpty()) return true;
    return false;
}

void FrmQumPunRegImm::CorregirFilaImm()
{
    // Takes the selected row back to the boxes. The grid keeps its values until Agregar overwrites
    // them, so cancelling just has to close the entry.
    if (!HayFilasDatos() || vfxImm_->Fila() < 1) return;
    vfxImm_->FijarModoResaltado(Grilla::Resaltado::Siempre);
    const int fila = vfxImm_->Fila();
    idSuministro_ = vfxImm_->Texto(fila, ColRegImm::SelId).toLongLong();
    txtCod_->setText(vfxImm_->Texto(fila, ColRegImm::Codigo));
    nombre_ = vfxImm_->Texto(fila, ColRegImm::Suministro);
    forma_ = vfxImm_->Texto(fila, ColRegImm::Forma);
    concentracion_ = vfxImm_->Texto(fila, ColRegImm::Concentracion);
    txtSel_->setText(nombre_ + QStringLiteral(", ") + forma_ + QStringLiteral(", ") + concentracion_);
    // Las cajas se llenan en orden y los saldos finales al último: una fila que llegó del
    // informe anterior sin movimientos queda sin saldo final hasta que se escriba algo.
    for (int c = 0; c < 5; ++c)
        for (int f = 0; f < 3; ++f) cajas_[c][f]->setText(vfxImm_->Texto(fila, kColumnaCantidad[c] + f));
    // Filling the boxes has already recalculated these balances through textChanged. The stored
    // texts replace the results, so a row that had no final balance is blank again.
    for (int f = 0; f < 4; ++f) txtSfm_[f]->setText(vfxImm_->Texto(fila, ColRegImm::SfmS + f));
    // Yellow is the mark of a correction: Agregar, the Delete key, the focus filter and Guardar
    // all look at it.
    ResaltarFilaAmarillo(vfxImm_);
    // Loading another supply now would mix its data with the row being corrected; the button
    // returns when the correction ends.
    cmdSuministro_->setEnabled(false);
    cmdAgregar_->setEnabled(true);
    // A locked month means the opening balances come from an earlier or stored report, so they
    // stay closed. While the month can be chosen they may be typed.
    const bool mesLibre = cboMes_->isEnabled();
    ColorearSaldoInicialImm(mesLibre ? kColorBlanco : kColorSombraBoton);
    HabilitarSaldoInicialImm(mesLibre);
    ColorearMovimientosImm(kColorBlanco);
    HabilitarMovimientosImm(true);
    (mesLibre ? cajas_[Sim][0] : cajas_[Rm][0])->setFocus();
}

void FrmQumPunRegImm::EliminarFilaImm()
{
    if (!HayFilasDatos() || vfxImm_->Fila() < 1) return;
    vfxImm_->FijarModoResaltado(Grilla::Resaltado::Siempre);
    // The row is shown in red while the question is open, so the user sees which one would go.
    ResaltarFilaRojo(vfxImm_);
    cmdSuministro_->setEnabled(true);
    const int fila = vfxImm_->Fila();
    if (Preguntar(QStringLiteral("¿Desea eliminar (") + vfxImm_->Texto(fila, ColRegImm::Suministro) +
                      QStringLiteral(") de la grilla?"),
                  QStringLiteral("Que")))
        vfxImm_->QuitarFila(fila);
    // From here on it makes no difference what was answered: the entry is closed and the normal
    // highlight returns, so answering no also abandons a correction in progress.
    vfxImm_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    CerrarEntrada();
    ResaltarFila(vfxImm_);
    if (HayFilasDatos()) vfxImm_->setFocus();
    else cmdSuministro_->setFocus();
}

void FrmQumPunRegImm::CancelarFilaImm()
{
    // With no rows at all, not even the title row, the window is not in use and there is nothing
    // to cancel.
    if (vfxImm_->Filas() == 0) return;
    // Noted before the grid is repainted, since the colour is the evidence of where the entry came
    // from.
    origenEdicion_ = vfxImm_->ColorSeleccion() == kColorAmarillo ? QStringLiteral("Grilla") : QStringLiteral("Boton");
    vfxImm_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    CerrarEntrada();
    // Takes the yellow away before the focus moves to the grid; otherwise the event filter would
    // call this method again.
    GrillaHabilitadaSimple(vfxImm_);
    cmdSuministro_->setEnabled(true);
    if (origenEdicion_ == QLatin1String("Grilla")) vfxImm_->setFocus();
    else cmdSuministro_->setFocus();
}

void FrmQumPunRegImm::TeclaGrilla(int tecla)
{
    switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter opens a correction when the selection has the ordinary light grey, and so does not
        // start another over a row already in yellow.
        if (vfxImm_->ColorSeleccion() == kColorGrisClaro) CorregirFilaImm();
        break;
    case Qt::Key_Delete: EliminarFilaImm(); break;
    case Qt::Key_Escape: CancelarFilaImm(); break;
    case Qt::Key_F2:
        // The other half of the F2 jump between the supply button and the grid; during a
        // correction the button is disabled and the key does nothing.
        if (cmdSuministro_->isEnabled()) cmdSuministro_->setFocus();
        break;
    default: break;
    }
}

QString FrmQumPunRegImm::AyudaGrilla(int fila, int columna) const
{
    // Over a data row the help gives its number and the four descriptive cells, as in "2.- code,
    // name, form, concentration". Over the titles it explains the quantity of the column.
    if (fila >= 1 && fila < vfxImm_->Filas()) {
        QStringList partes;
        for (int c = ColRegImm::Codigo; c <= ColRegImm::Concentracion; ++c) partes << vfxImm_->Texto(fila, c);
        return QString::number(fila) + QStringLiteral(".- ") + partes.join(QStringLiteral(", "));
    }
    struct Familia {
        int primera;
        int total;  // -1 sin columna de total
        const char* texto;
    };
    static const Familia kFamilias[] = {
        {ColRegImm::SimS, ColRegImm::SimT, "Saldo Inicio del Mes "},
        {ColRegImm::RmS, ColRegImm::RmT, "Recibido en el Mes "},
        {ColRegImm::CmS, ColRegImm::CmT, "Distribución del Mes "},
        {ColRegImm::ApS, -1, "Ajuste Positivo (+) "},
        {ColRegImm::AnS, -1, "Ajuste Negativo (-) "},
        {ColRegImm::SfmS, ColRegImm::SfmT, "Saldo Final del Mes "},
    };
    for (const Familia& familia : kFamilias) {
        // The three sources take consecutive columns from primera, so the distance to it is the
        // source: the second column of RM gives 1, which is P.
        if (columna >= familia.primera && columna < familia.primera + 3)
            return QString::fromUtf8(familia.texto) + NombreFuenteImm(columna - familia.primera) + QStringLiteral(".");
        if (columna == familia.total) return QString::fromUtf8(familia.texto) + QStringLiteral("TOTAL.");
    }
    return QString();
}

void FrmQumPunRegImm::MenuDeGrilla(const QPoint& posicion)
{
    OrigenMenu = QStringLiteral("Grilla");
    MenuGrilla.fill(QString());
    // The title row is not counted, so three supplies are reported as 3 although the grid has four
    // rows.
    MenuGrilla[0] = QString::fromUtf8("Número de Filas: %1").arg(vfxImm_->Filas() - 1);
    MenuGrilla[1] = QString::fromUtf8("Número de Columnas: %1").arg(vfxImm_->Columnas() - 1);
    MenuGrilla[10] = QStringLiteral("Exportar");
    // The menu reports a position within the visible area of the grid, which has to be turned into
    // screen coordinates. Its delete action goes through TeclaGrilla, so it asks the same question
    // as the key.
    MostrarMenuGrilla(vfxImm_->viewport()->mapToGlobal(posicion), [this] { TeclaGrilla(Qt::Key_Delete); });
}

bool FrmQumPunRegImm::eventFilter(QObject* objeto, QEvent* evento)
{
    // The event is not consumed: after cancelling the correction and renewing the highlight it
    // goes on to the grid as usual.
    if (objeto == vfxImm_ && evento->type() == QEvent::FocusIn) {
        // Entrar a la grilla abandona la corrección en curso: la fila queda como estaba.
        if (vfxImm_->ColorSeleccion() == kColorAmarillo) CancelarFilaImm();
        ResaltarFila(vfxImm_);
    }
    if ((objeto == cmdNuevo_ || objeto == cmdCancelar_) && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F5) {
        // Light blue is the colour of the saved state, so the report opens for a report that
        // already has its number. In other states F5 is swallowed without effect.
        if (vfxImm_->ColorSeleccion() == kColorCeleste) EjecutarOperacion([this] { AbrirReporte(); });
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

// --- Guardado --------------------------------------------------------------------------

void FrmQumPunRegImm::on_CmdAceptar_clicked()
{
    EjecutarOperacion([this] { Guardar(); });
}

void FrmQumPunRegImm::Guardar()
{
    // Colours left by earlier warnings are removed first, so that a yellow control after this
    // attempt refers to this attempt.
    FijarColorFondo(cboMes_, kColorBlanco);
    for (QPushButton* boton : {cmdPunto_, cmdRepresentante_, cmdSuministro_, cmdAceptar_, cmdNuevo_, cmdCancelar_})
        FijarColorFondo(boton, kColorCaraBoton);
    if (FaltaEleccion(QString::fromUtf8("Seleccione el punto de información."),
                      QStringLiteral("Seleccione el representante."), QStringLiteral("Seleccione el mes a registrar."),
                      false))
        return;
    if (!HayFilasDatos()) return MostrarAdvertencia(QStringLiteral("No hay suministros registrados."));
    if (ExisteFilaSinRegistrar()) return MostrarAdvertencia(QStringLiteral("Hay suministros sin registrar datos."));
    // CerrarEntrada turns this button off, so finding it enabled means a supply is still in the
    // boxes. Saving then would leave it out without notice; the colour decides which of the two
    // messages applies.
    if (cmdAgregar_->isEnabled()) {
        if (vfxImm_->ColorSeleccion() == kColorAmarillo)
            MostrarAdvertencia(
                QString::fromUtf8("¡Hay un suministro en proceso de corrección de datos!\n\nPresione el "
                                  "botón agregar para correjir los datos o presione (ESCAPE) para "
                                  "cancelarlo."));
        else
            MostrarAdvertencia(
                QString::fromUtf8("¡Hay un suministro en proceso de registro de datos!\n\nRegistre los "
                                  "datos y presiones el botón agregar o presione (ESCAPE) para "
                                  "cancelarlo."));
        cmdAgregar_->setFocus();
        return;
    }
    const QString mes = cboMes_->currentText();
    // The code must be one of the two known ones; this stops before asking and before building the
    // report.
    if (!codigoConocido_) return MostrarError(QStringLiteral("ACError"));
    const QString pregunta = modificacion_
                                 ? QStringLiteral("¿Desea guardar las modificaciones registradas en el (IMM) de ")
                                 : QStringLiteral("¿Desea guardar los registros del (IMM) de ");
    if (!Preguntar(pregunta + mes + QStringLiteral("?\n") + txtPun_->text() + QStringLiteral("."),
                   QStringLiteral("Que")))
        return;

    InformeManual informe;
    informe.punto = idPunto_;
    informe.codigoPunto = codigoPunto_;
    informe.representante = idRepresentante_;
    // Combo positions start at 0 and months at 1: index 2 is saved as month 3.
    informe.mes = cboMes_->currentIndex() + 1;
    informe.mesTexto = mes;
    informe.idImm = idImm_;
    // The title row is not a line of the report, hence the minus one here and the loop that starts
    // at row 1.
    informe.lineas.reserve(size_t(vfxImm_->Filas() - 1));
    for (int fila = 1; fila < vfxImm_->Filas(); ++fila) {
        QStringList celdas;
        // The row is read in the same column order that Agregar used to write it, and
        // LineaImmDeFila receives the cells by position.
        for (int c = 0; c < ColRegImm::Total; ++c) celdas << vfxImm_->Texto(fila, c);
        informe.lineas.push_back(LineaImmDeFila(celdas));
    }
    {
        // The inner block ends the busy state before the message is shown. An exception while
        // writing skips the change to the saved state, so the rows stay in the grid for another
        // try.
        VentanaOcupada ocupada(this);
        AbrirBaseDatos();
        // A new report receives its number here, and AbrirReporte needs it afterwards; a
        // modification keeps the one it was loaded with.
        if (modificacion_) ModificarIMM(informe);
        else idImm_ = GuardarIMM(informe);
        QuedarGuardado();
    }
    MostrarInformacion(QStringLiteral("El (IMM) de ") + mes +
                       (modificacion_ ? QStringLiteral(" se modifico correctamente.")
                                      : QString::fromUtf8(" se guardó correctamente.")));
    // Points the user to starting another report, and leaves the focus on a button where F5 opens
    // the saved one.
    FijarColorFondo(cmdNuevo_, kColorAmarillo);
    cmdNuevo_->setFocus();
}

void FrmQumPunRegImm::QuedarGuardado()
{
    // Light blue marks what is already stored. The identifiers and texts are kept, unlike in a
    // reset, because the report opened with F5 still uses them.
    for (QWidget* campo : std::initializer_list<QWidget*>{txtPun_, txtRep_, cboMes_})
        FijarColorFondo(campo, kColorCeleste);
    ColorearSaldoInicialImm(kColorCeleste);
    ColorearMovimientosImm(kColorCeleste);
    GrillaGuardadaSimple(vfxImm_);
    // With nothing pending, Cancelar may close the window without a question.
    ventanaReiniciada_ = true;
    cboMes_->setEnabled(false);
    HabilitarSaldoInicialImm(false);
    HabilitarMovimientosImm(false);
    HabilitarColumnasImm(false);
    vfxImm_->setEnabled(false);
    txtRep_->setEnabled(false);
    for (QPushButton* boton : {cmdPunto_, cmdRepresentante_, cmdSuministro_, cmdAgregar_, cmdAceptar_})
        boton->setEnabled(false);
    cmdNuevo_->setEnabled(true);
}

void FrmQumPunRegImm::AbrirReporte()
{
    // El reporte de los puntos llega con su propio trabajo; hasta entonces F5 no hace nada.
    auto* receptor = AbrirReporteReceptor<ReceptorInformesPunto>(QString::fromLatin1(kReporteImm));
    // Without a window to receive the report there is nothing to load, and the direct print flag
    // stays as it was.
    if (!receptor) return;
    // Set before the data is loaded, so that it is already in force when the receiver handles the
    // report.
    ImpresionDirecta = true;
    receptor->CargarImmInd(idImm_, txtPun_->text(), cboMes_->currentText(), kRegistroManual, 1, 1, 1, txtRep_->text());
}
