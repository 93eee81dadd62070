/*
 * Records the opening stock of one supply as a set of lots, a row of controls per lot, and lists,
 * searches and deletes the stocks already saved. "Nuevo" loads the list and allows a supply to be
 * chosen, CargarSuministro opens the rows, edits recompute the totals through CambiarFila and
 * ElegirFuente, and "Aceptar" reviews the rows before Datos() gathers them for saving. valorizado_
 * carries the last costing from the totals to the save. reiniciada_ tells "Cancelar" whether to
 * reset or close, and the background colour of txtCod_ tells a deletion whether an entry is open.
 */
#include "warehouse/widgets/FrmAlmIni.h"

#include "lists/widgets/ListaRegistrados.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "platform/widgets/SelectorFecha.h"
#include "selection/widgets/FrmOtrLisSel.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Decimales.h"
#include "shared/Errores.h"
#include "shared/Fechas.h"
#include "shared/Guardas.h"
#include "shared/Mensajes.h"
#include "shared/Moneda.h"
#include "shared/Programa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/widgets/BarraLista.h"
#include "shared/widgets/BusquedaUsuario.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/CombosReferencia.h"
#include "shared/widgets/ComprobacionesFecha.h"
#include "shared/widgets/ControlesNombrados.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/Teclas.h"
#include "shared/widgets/ToolTips.h"
#include "shell/AyudaSupr.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const RegistroVentana registroFrmAlmIni({"AlmIni"}, [](const QString& codigo) { return new FrmAlmIni(codigo); });

// Columnas de la lista que lee la ventana.
constexpr int kColumnaSelId = 1;

// Rows count from 0 in the code and from 1 in object names: prefix "TxtCa" with k = 2 gives
// "TxtCa3".
QString Nombre(const char* prefijo, int k) { return QString::fromLatin1(prefijo) + QString::number(k + 1); }

QLineEdit* CajaFila(const char* prefijo, int k, int largo)
{
    QLineEdit* caja = CrearCaja("", largo);
    caja->setObjectName(Nombre(prefijo, k));
    return caja;
}

QComboBox* ComboFila(const char* prefijo, int k)
{
    QComboBox* combo = CrearCombo("");
    combo->setObjectName(Nombre(prefijo, k));
    return combo;
}

QLineEdit* CajaTotal(const char* nombre)
{
    QLineEdit* caja = CrearCajaDato(nombre);
    caja->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return caja;
}

}  // namespace

FrmAlmIni::FrmAlmIni(const QString& codigo) : codigo_(codigo), receptor_({codigo}, this)
{
    setObjectName(QStringLiteral("FrmAlmIni"));
    setWindowTitle(QStringLiteral("Almacenamiento > Inventario Fisíco Inicial"));
    CrearControles();
    // Looks for children by object name, so it has to follow CrearControles.
    QMetaObject::connectSlotsByName(this);
    // La carga deja la ventana reiniciada: todo gris y sólo "&Nuevo" y "&Cancelar" a mano.
    reiniciada_ = false;
    // With the flag false this call takes the reset path; with it true it would close the window.
    on_CmdCancelar_clicked();
    // The reset paints "Cancelar" yellow, which is undone for a window just opened.
    FijarColorFondo(cmdCancelar_, kColorCaraBoton);
}

// --- Controles -------------------------------------------------------------------------------

void FrmAlmIni::CrearControles()
{
    picTit_ = new QLabel;
    picTit_->setObjectName(QStringLiteral("PicTit"));
    MostrarTituloVentana(picTit_, this);

    cmdSuministro_ = CrearBotonAyuda("CmdSuministro", QStringLiteral("..."), QStringLiteral("SSU"));
    cmdSuministro_->setFixedWidth(cmdSuministro_->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 20);
    txtCod_ = CrearCajaDato("TxtCod");
    txtSel_ = CrearCajaDato("TxtSel");
    txtSel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    dtpFch_ = CrearControl<SelectorFecha>("DtpFch");
    // La fecha del documento es siempre la de hoy: se muestra, no se edita.
    dtpFch_->FijarSoloLectura(true);
    dtpFch_->setDateRange(QDate(2000, 1, 1), QDate(2050, 12, 31));

    auto* suministro = new QHBoxLayout;
    suministro->addWidget(CrearRotulo(QStringLiteral("Suministro:")));
    suministro->addWidget(cmdSuministro_);
    suministro->addWidget(txtCod_);
    suministro->addWidget(txtSel_, 1);
    suministro->addWidget(CrearRotulo(QStringLiteral("Fecha:"), dtpFch_));
    suministro->addWidget(dtpFch_);

    auto* lotes = new QGridLayout;
    const QStringList titulos = {"Cantidad",  "F. / Reposición", "Programa de Salud", "Número de Lote", "Lote Gen.",
                                 "Lote Nac.", "Fecha Vto.",      "C./Unitario",       "C./Total"};
    for (int c = 0; c < titulos.size(); ++c) {
        auto* titulo = new QLabel(titulos[c]);
        titulo->setAlignment(Qt::AlignCenter);
        lotes->addWidget(titulo, 0, c + 1);
    }
    for (int k = 0; k < kFilasInventario; ++k) {
        CrearFila(k);
        const Fila& fila = filas_[size_t(k)];
        // The order has to follow the titles: column 0 holds the check box and has no title, txtCa
        // at index 1 falls under titulos[0], and the row goes to line k + 1 below them.
        const QList<QWidget*> controles{fila.chk,   fila.txtCa, fila.cboFi, fila.cboPr, fila.txtLo,
                                        fila.cboGe, fila.cboNa, fila.dtpVt, fila.txtCo, fila.txtTo};
        for (int c = 0; c < controles.size(); ++c) lotes->addWidget(controles[c], k + 1, c);
    }
    lotes->setColumnStretch(3, 1);
    lotes->setColumnStretch(5, 2);

    txtSeg_ = CajaTotal("TxtSeg");
    txtPro_ = CajaTotal("TxtPro");
    txtVen_ = CajaTotal("TxtVen");
    txtSal_ = CajaTotal("TxtSal");
    txtCos_ = CajaTotal("TxtCos");
    txtTot_ = CajaTotal("TxtTot");
    auto* totales = new QHBoxLayout;
    const std::pair<const char*, QLineEdit*> rotulados[] = {{"S:", txtSeg_},
                                                            {"P:", txtPro_},
                                                            {"V:", txtVen_},
                                                            {"Total:", txtSal_},
                                                            {"Costo Valorizado:", txtCos_},
                                                            {"Costo Total:", txtTot_}};
    for (const auto& [rotulo, caja] : rotulados) {
        totales->addWidget(CrearRotulo(QString::fromUtf8(rotulo), caja));
        totales->addWidget(caja, 1);
    }

    chkBus_ = new QCheckBox(QStringLiteral("Búsqueda Automática (F2)"));
    chkBus_->setObjectName(QStringLiteral("ChkBus"));
    barra_ = new BarraLista({"CboCol", "TxtBus", {"TxtBu1", "TxtBu2", "TxtBu3"}, "CmdBuscar"}, chkBus_, this);
    barra_->FijarTresCajas(TresCajasInventario);
    barra_->Combo()->setMinimumContentsLength(20);
    auto* busqueda = new QHBoxLayout;
    busqueda->addWidget(CrearRotulo(QStringLiteral("Buscar:"), barra_->Combo()));
    busqueda->addWidget(barra_->Combo());
    busqueda->addWidget(barra_->Caja(), 3);
    for (int i = 0; i < 3; ++i) busqueda->addWidget(barra_->Caja(i), 1);
    busqueda->addWidget(barra_->Boton());
    busqueda->addWidget(chkBus_);

    vfxIni_ = CrearControl<Grilla>("VfxIni");
    cmdAceptar_ = CrearBotonAyuda("CmdAceptar", QStringLiteral("&Aceptar"), QStringLiteral("AC1"));
    cmdNuevo_ = CrearBotonAyuda("CmdNuevo", QStringLiteral("&Nuevo"), QStringLiteral("NU1"));
    cmdCancelar_ = CrearBotonAyuda("CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    for (QPushButton* boton : {cmdAceptar_, cmdNuevo_, cmdCancelar_}) botones->addWidget(boton);

    // Attaching the layouts makes the window the parent of the controls, which setTabOrder below
    // and connectSlotsByName in the constructor depend on.
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(picTit_);
    disposicion->addLayout(suministro);
    disposicion->addLayout(lotes);
    disposicion->addLayout(totales);
    disposicion->addLayout(busqueda);
    disposicion->addWidget(vfxIni_, 1);
    disposicion->addLayout(botones);

    PrepararCampos(this);
    PrepararMenuFondo(this);
    for (int k = 0; k < kFilasInventario; ++k) PrepararTeclasFila(k);
    PrepararLista();
    barra_->FijarGrilla(vfxIni_);
    connect(barra_, &BarraLista::buscar, this, &FrmAlmIni::Buscar);
    connect(barra_, &BarraLista::enfocada, this, [this] { GrillaHabilitadaSimple(vfxIni_); });

    // El orden de tabulación recorre cada fila de izquierda a derecha.
    QWidget* anterior = dtpFch_;
    // anterior carries over between rows, so the cost of one row leads to the check box of the
    // next, and the last cost to cmdAceptar_.
    for (const Fila& fila : filas_) {
        for (QWidget* campo : std::initializer_list<QWidget*>{fila.chk, fila.txtCa, fila.cboFi, fila.cboPr, fila.txtLo,
                                                              fila.cboGe, fila.cboNa, fila.dtpVt, fila.txtCo}) {
            setTabOrder(anterior, campo);
            anterior = campo;
        }
    }
    setTabOrder(anterior, cmdAceptar_);
}

// Keeps the row's widgets in filas_[k]; the signal handlers capture k and look the row up again
// when they run.
void FrmAlmIni::CrearFila(int k)
{
    Fila& fila = filas_[size_t(k)];
    fila.chk = new QCheckBox;
    fila.chk->setObjectName(Nombre("Chk", k));
    // Las cantidades de todas las filas tienen el largo de la primera: así sus sumas caben.
    fila.txtCa = CajaFila("TxtCa", k, 7);
    fila.cboFi = ComboFila("CboFi", k);
    fila.cboPr = ComboFila("CboPr", k);
    fila.txtLo = CajaFila("TxtLo", k, 20);
    fila.cboGe = ComboFila("CboGe", k);
    fila.cboNa = ComboFila("CboNa", k);
    fila.dtpVt = new SelectorFecha;
    fila.dtpVt->setObjectName(Nombre("DtpVt", k));
    // Shows month and year only; the day is settled by FechaFinMes when the row is reviewed.
    fila.dtpVt->setDisplayFormat(QStringLiteral("MM/yyyy"));
    fila.dtpVt->setMaximumDate(QDate(2050, 12, 31));
    fila.txtCo = CajaFila("TxtCo", k, 8);
    // Set before textChanged is connected: CambiarFila writes to total boxes that CrearControles
    // creates after the rows.
    fila.txtCo->setText(QStringLiteral("0"));
    fila.txtTo = CajaTotal("");
    fila.txtTo->setObjectName(Nombre("TxtTo", k));
    for (QLineEdit* caja : {fila.txtCa, fila.txtCo}) caja->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int ancho = fila.txtCa->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 16;
    for (QLineEdit* caja : {fila.txtCa, fila.txtCo, fila.txtTo}) caja->setMinimumWidth(ancho);

    connect(fila.chk, &QCheckBox::toggled, this, [this, k](bool marcada) { MarcarFila(k, marcada); });
    // Clearing a chosen source also lands here, with position -1, which ElegirFuente handles like
    // a source without programme.
    connect(fila.cboFi, &QComboBox::currentIndexChanged, this, [this, k](int posicion) { ElegirFuente(k, posicion); });
    for (QLineEdit* caja : {fila.txtCa, fila.txtCo})
        connect(caja, &QLineEdit::textChanged, this, [this, k] { CambiarFila(k); });
}

// Gives the row its typing filters and the path of the Enter key. enter_ maps a field to a
// function rather than to a widget, so the target is chosen when the key is pressed; the functions
// hold a reference into filas_, whose elements must stay in place while the window lives.
void FrmAlmIni::PrepararTeclasFila(int k)
{
    const Fila& fila = filas_[size_t(k)];
    FiltrarCampo(fila.txtCa, FiltrarTeclaDigitos);
    FiltrarCampo(fila.txtLo, FiltrarTeclaCodigo, Conversion::Mayusculas);
    FiltrarCampo(fila.txtCo, FiltrarTeclaDecimal);
    // Después del comportamiento común: este filtro ve las teclas antes que el filtro de la caja.
    for (QWidget* campo : std::initializer_list<QWidget*>{fila.txtCa, fila.cboFi, fila.cboPr, fila.txtLo, fila.cboGe,
                                                          fila.cboNa, fila.dtpVt, fila.txtCo})
        campo->installEventFilter(this);
    enter_.insert(fila.txtCa, [&fila] { return fila.cboFi; });
    // The programme box is enabled just for the second source, so with another source Enter goes
    // from the source straight to the lot.
    enter_.insert(fila.cboFi, [&fila]() -> QWidget* {
        return fila.cboPr->isEnabled() ? static_cast<QWidget*>(fila.cboPr) : fila.txtLo;
    });
    enter_.insert(fila.cboPr, [&fila] { return fila.txtLo; });
    enter_.insert(fila.txtLo, [&fila] { return fila.cboGe; });
    enter_.insert(fila.cboGe, [&fila] { return fila.cboNa; });
    enter_.insert(fila.cboNa, [&fila] { return fila.dtpVt; });
    enter_.insert(fila.dtpVt, [&fila] { return fila.txtCo; });
    enter_.insert(fila.txtCo, [this] { return cmdAceptar_; });
}

void FrmAlmIni::PrepararLista()
{
    vfxIni_->FijarExportable(true);
    vfxIni_->setMouseTracking(true);
    connect(vfxIni_, &Grilla::focusIn, this, [this] { ResaltarFila(vfxIni_); });
    connect(vfxIni_, &Grilla::mouseMoved, this, [this](int fila, int) {
        // Filas() counts the title row, so 1 means an empty list.
        if (vfxIni_->Filas() <= 1) return;
        vfxIni_->setToolTip(fila < 1 ? QString()
                                     : QStringList{vfxIni_->Texto(fila, 2), vfxIni_->Texto(fila, 3),
                                                   vfxIni_->Texto(fila, 4), vfxIni_->Texto(fila, 5)}
                                           .join(QStringLiteral(", ")));
    });
    connect(vfxIni_, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) { TeclaLista(tecla); });
    vfxIni_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(vfxIni_, &QWidget::customContextMenuRequested, this, [this](const QPoint& posicion) {
        // MenuGrilla is shared, so earlier entries are wiped before the two used here are written.
        MenuGrilla.fill(QString());
        MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(vfxIni_->Filas() - 1);
        MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(vfxIni_->Columnas() - 1);
        MostrarMenuGrilla(vfxIni_->viewport()->mapToGlobal(posicion), [this] { EliminarInventario(); });
    });
    MostrarAyudaSupr(vfxIni_, QStringLiteral("Supr elimina el inventario del suministro elegido."));
}

// Sees the events of the row fields before the fields do: it fills lists on focus, moves on with
// Enter and opens the next row with Space. Returning true swallows the key, while false lets the
// event continue.
bool FrmAlmIni::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn) {
        // Las listas de una fila se llenan la primera vez que su combo toma el foco.
        if (auto* combo = qobject_cast<QComboBox*>(objeto); combo && combo->count() == 0) LlenarCombo(combo);
        return false;
    }
    if (evento->type() != QEvent::KeyPress) return QWidget::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (EsEnter(tecla) && enter_.contains(objeto)) {
        // The key is swallowed even when the target is disabled, in which case the focus stays
        // where it is.
        QWidget* destino = enter_.value(objeto)();
        if (destino && destino->isEnabled()) destino->setFocus();
        return true;
    }
    for (int k = 0; k < kFilasInventario; ++k) {
        const Fila& fila = filas_[size_t(k)];
        // Cualquier tecla en una cantidad o un lote arma la búsqueda, como en sus cajas.
        if (objeto == fila.txtCa || objeto == fila.txtLo) barra_->SinTecleo();
        // Space in a cost opens the next lot: in row 1 it ticks row 2, whose toggled signal runs
        // MarcarFila and moves the focus to its quantity. In the last row, or if the next one is
        // ticked already, nothing opens, and in no case does the space reach the text.
        if (objeto == fila.txtCo && tecla == Qt::Key_Space) {
            if (k + 1 < kFilasInventario && !filas_[size_t(k + 1)].chk->isChecked())
                filas_[size_t(k + 1)].chk->setChecked(true);
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// --- Grupos de controles ---------------------------------------------------------------------

void FrmAlmIni::LimpiarCabeceraInventario()
{
    for (QLineEdit* caja : {txtCod_, txtSel_, txtSal_, txtCos_, txtTot_}) caja->clear();
}

void FrmAlmIni::DesmarcarFilasInventario()
{
    // Only rows that were ticked emit toggled, and MarcarFila then clears, greys and locks them.
    for (const Fila& fila : filas_) fila.chk->setChecked(false);
}

// Clearing has side effects: a changed quantity or cost recomputes the totals through CambiarFila,
// and dropping the source runs ElegirFuente, which empties and locks the programme. The combos are
// left with no items, so eventFilter reloads their lists at the next focus. The expiry date is not
// touched here; MarcarFila empties it.
void FrmAlmIni::LimpiarFilaInventario(int k)
{
    const Fila& fila = filas_[size_t(k)];
    fila.txtCa->clear();
    fila.cboFi->clear();
    fila.cboPr->clear();
    fila.txtLo->clear();
    fila.cboGe->clear();
    fila.cboNa->clear();
    fila.txtCo->clear();
}

void FrmAlmIni::LimpiarBusquedaInventario()
{
    barra_->Caja()->clear();
    for (int i = 0; i < 3; ++i) barra_->Caja(i)->clear();
}

// The colour is also read as state: EliminarInventario takes a white txtCod_ to mean that an entry
// is being prepared, so a new colour scheme has to keep that signal.
void FrmAlmIni::ColorearCabeceraInventario(quint32 color)
{
    for (QWidget* caja : {txtCod_, txtSel_, txtSeg_, txtPro_, txtVen_, txtSal_, txtCos_, txtTot_})
        FijarColorFondo(caja, color);
}

void FrmAlmIni::ColorearFilaInventario(int k, quint32 color)
{
    const Fila& fila = filas_[size_t(k)];
    for (QWidget* campo : std::initializer_list<QWidget*>{fila.txtCa, fila.cboFi, fila.cboPr, fila.txtLo, fila.cboGe,
                                                          fila.cboNa, fila.txtCo, fila.txtTo})
        FijarColorFondo(campo, color);
}

void FrmAlmIni::ColorearBusquedaInventario(quint32 color) { barra_->Colorear(color); }

void FrmAlmIni::HabilitarMarcasInventario(bool habilitado)
{
    for (const Fila& fila : filas_) fila.chk->setEnabled(habilitado);
}

// cboPr is left out because it depends on the chosen source and is switched apart from the rest.
void FrmAlmIni::HabilitarFilaInventario(int k, bool habilitado)
{
    const Fila& fila = filas_[size_t(k)];
    for (QWidget* campo : std::initializer_list<QWidget*>{fila.txtCa, fila.cboFi, fila.txtLo, fila.cboGe, fila.cboNa,
                                                          fila.dtpVt, fila.txtCo})
        campo->setEnabled(habilitado);
}

void FrmAlmIni::HabilitarProgramasInventario(bool habilitado)
{
    for (const Fila& fila : filas_) fila.cboPr->setEnabled(habilitado);
}

// The date follows the search bar, but on_CmdNuevo also enables it by itself, since with an empty
// list this is not called.
void FrmAlmIni::HabilitarBusquedaInventario(bool habilitado)
{
    dtpFch_->setEnabled(habilitado);
    barra_->Habilitar(habilitado);
}

void FrmAlmIni::HabilitarBusquedaAutomatica(bool habilitado) { chkBus_->setEnabled(habilitado); }

// --- Suministro y filas ----------------------------------------------------------------------

void FrmAlmIni::on_CmdSuministro_clicked() { FrmOtrLisSel::Elegir(); }

// Starts the lots of the given supply. The check for movements comes first, so a refused supply
// leaves the fields untouched.
void FrmAlmIni::CargarSuministro(qint64 id, const QString& codigo, const QString& descripcion)
{
    if (!EjecutarOperacion([id] {
            AbrirBaseDatos();
            ExigirSuministroSinMovimientos(int(id));
        }))
        return;
    // After a save the ticks remain, even through "Nuevo". Removing them here makes setChecked on
    // the first row below a real change, without which toggled would not be emitted and the row
    // would stay locked.
    DesmarcarFilasInventario();
    LimpiarCabeceraInventario();
    for (int k = 0; k < kFilasInventario; ++k) LimpiarFilaInventario(k);
    suministro_ = int(id);
    txtCod_->setText(codigo);
    txtSel_->setText(descripcion);
    dtpFch_->FijarFecha(Hoy());
    filas_[0].chk->setChecked(true);
    ColorearCabeceraInventario(kColorBlanco);
    reiniciada_ = false;
    HabilitarMarcasInventario(true);
    cmdAceptar_->setEnabled(true);
    cmdNuevo_->setEnabled(false);
}

void FrmAlmIni::on_DtpFch_dateChanged()
{
    if (dtpFch_->isEnabled()) ValidarFechaActual(dtpFch_);
}

void FrmAlmIni::MarcarFila(int k, bool marcada)
{
    const Fila& fila = filas_[size_t(k)];
    if (marcada) {
        ColorearFilaInventario(k, kColorBlanco);
        HabilitarFilaInventario(k, true);
        if (fila.txtCa->isEnabled()) fila.txtCa->setFocus();
    } else {
        LimpiarFilaInventario(k);
        ColorearFilaInventario(k, kColorSombraBoton);
        HabilitarFilaInventario(k, false);
        // Una fila apagada no deja su programa a mano aunque la segunda fuente lo hubiera encendido.
        fila.cboPr->setEnabled(false);
    }
    // Todo lote empieza sin vencimiento.
    fila.dtpVt->Vaciar();
}

void FrmAlmIni::ElegirFuente(int k, int posicion)
{
    // The choice goes by position in the list, not by its stored value: 1 is the second entry,
    // while 0 and -1 (nothing chosen) lock the programme. Loading the sources in another order
    // would change which one asks for it.
    QComboBox* programa = filas_[size_t(k)].cboPr;
    // El programa sólo corresponde a la segunda fuente.
    if (posicion == 1) {
        FijarColorFondo(programa, kColorBlanco);
        programa->setEnabled(true);
    } else {
        // Emptied as well as locked, because Datos() saves programme 0 when the text is empty.
        programa->clear();
        FijarColorFondo(programa, kColorSombraBoton);
        programa->setEnabled(false);
    }
    SumarFuentesInventario();
}

// Finds the kind of list by comparing the combo with the row pointers. A list that could not be
// loaded stays empty, so the next focus tries again.
void FrmAlmIni::LlenarCombo(QComboBox* combo)
{
    for (const Fila& fila : filas_) {
        if (combo == fila.cboGe || combo == fila.cboNa) {
            CargarComboLista(combo, 2, {QStringLiteral("SI"), QStringLiteral("NO")}, -1);
            return;
        }
        if (combo == fila.cboFi) {
            EjecutarOperacion([combo] { CargarComboFuentes(combo, true); });
            return;
        }
        if (combo == fila.cboPr) {
            EjecutarOperacion([combo] { CargarComboProgramas(combo, true); });
            return;
        }
    }
}

// Order matters: SumarFuentesInventario writes txtSal_, and CalcularCostoValorizadoInventario then
// reads that text to work out the total cost. Reversed, the total would use the quantity from
// before the edit.
void FrmAlmIni::CambiarFila(int k)
{
    const Fila& fila = filas_[size_t(k)];
    fila.txtTo->setText(TotalFilaInventario(fila.txtCa->text(), fila.txtCo->text()));
    SumarFuentesInventario();
    CalcularCostoValorizadoInventario();
}

// Takes every row, ticked or not, so index k means the same row in the results, as Datos() needs
// for porFila. Quantity and cost go as typed, and a row without a source has position -1.
FilasTotalInventario FrmAlmIni::FilasTotales() const
{
    FilasTotalInventario totales;
    for (int k = 0; k < kFilasInventario; ++k) {
        const Fila& fila = filas_[size_t(k)];
        totales[size_t(k)] = {.marcada = fila.chk->isChecked(),
                              .cantidad = fila.txtCa->text(),
                              .fuente = fila.cboFi->currentIndex(),
                              .costo = fila.txtCo->text()};
    }
    return totales;
}

void FrmAlmIni::SumarFuentesInventario()
{
    // The leading :: picks the free function; without it the name would resolve to this method,
    // which takes no arguments.
    const SubtotalesInventario subtotales = ::SumarFuentesInventario(FilasTotales());
    txtSal_->setText(QString::number(subtotales.total));
    txtSeg_->setText(QString::number(subtotales.seguro));
    txtPro_->setText(QString::number(subtotales.programa));
    txtVen_->setText(QString::number(subtotales.venta));
}

void FrmAlmIni::CalcularCostoValorizadoInventario()
{
    // The result is kept because Datos() saves its overall cost and its cost per row, not the
    // texts shown here.
    valorizado_ = ::CalcularCostoValorizadoInventario(FilasTotales());
    txtCos_->setText(TextoCosto(valorizado_.costo));
    txtTot_->setText(ValorInventario(qint64(ValorTexto(txtSal_->text())), valorizado_.costo));
}

// --- Guardado --------------------------------------------------------------------------------

bool FrmAlmIni::RevisarFila(int k)
{
    // The Validar functions return true on a fault, hence the return false after each. The order
    // is that of the fields on screen, so the user is led to the first one that needs attention.
    const Fila& fila = filas_[size_t(k)];
    ColorearFilaInventario(k, kColorBlanco);
    if (ValidarCeroTexto(fila.txtCa, QStringLiteral("Registrar la cantidad."))) return false;
    if (ValidarComboVacio(fila.cboFi, QStringLiteral("Seleccionar la fuente de reposición."))) return false;
    if (ValidarProgramaCombo(fila.cboPr, fila.cboFi)) return false;
    if (ValidarTextoVacio(fila.txtLo, QStringLiteral("Registrar el Nº de lote."))) return false;
    if (ValidarComboVacio(fila.cboGe, QStringLiteral("Seleccionar si el lote es genérico."))) return false;
    if (ValidarComboVacio(fila.cboNa, QStringLiteral("Seleccionar si el lote es nacional."))) return false;
    if (ValidarFechaVacia(fila.dtpVt, QStringLiteral("Seleccionar la fecha de vencimiento."))) return false;
    // An expiry that fails this test can still be accepted by the user; the other checks here
    // cannot be waived.
    if (ValidarVencimiento(fila.dtpVt) &&
        !Preguntar(QStringLiteral("¿Desea registrar esta fecha de todas formas?"), QStringLiteral("Que")))
        return false;
    if (ValidarCeroTexto(fila.txtCo, QStringLiteral("Registrar el costo unitario del lote."))) return false;
    if (ValidarCosto(fila.txtCo)) return false;
    // Done last, once the date is known to be present, so that Datos() reads the adjusted date.
    FechaFinMes(fila.dtpVt);
    return true;
}

bool FrmAlmIni::ValidarLotesInventario() const
{
    // Returns true if two ticked rows share a lot number but differ in expiry. The same lot may
    // appear twice, for example under two sources, if the dates agree. mid(3) drops the first
    // three characters: from a text like 31/05/2027 it compares 05/2027. A row compared with
    // itself is equal, so it needs no exception.
    for (const Fila& una : filas_) {
        if (!una.chk->isChecked()) continue;
        for (const Fila& otra : filas_) {
            if (!otra.chk->isChecked() || otra.txtLo->text() != una.txtLo->text()) continue;
            if (otra.dtpVt->Texto().mid(3) != una.dtpVt->Texto().mid(3)) return true;
        }
    }
    return false;
}

QString FrmAlmIni::ResumenInventario() const
{
    return QStringLiteral("¿Esta totalmente seguro que desea guardar estos datos?\n\n") + NombreFuenteS +
           QStringLiteral(" = ") + txtSeg_->text() + QStringLiteral("\n\n") + NombreFuenteP + QStringLiteral(" = ") +
           txtPro_->text() + QStringLiteral("\n\n") + NombreFuenteV + QStringLiteral(" = ") + txtVen_->text() +
           QStringLiteral("\n___________________\nTOTAL = ") + txtSal_->text() +
           QStringLiteral("\n\nCosto Valorizado = ") + txtCos_->text() + QStringLiteral(" Bs.");
}

bool FrmAlmIni::RevisarInventario()
{
    // Clears the yellow that an earlier attempt, a reset or a save left on a button.
    for (QPushButton* boton : {cmdSuministro_, cmdAceptar_, cmdNuevo_, cmdCancelar_})
        FijarColorFondo(boton, kColorCaraBoton);
    if (ValidarFechaGestion(dtpFch_)) return false;
    AbrirBaseDatos();
    // Each rule has its own EjecutarOperacion so that the failures can be told apart: a refused
    // date sends the focus to the date, a closed month sends it to "Aceptar".
    if (!EjecutarOperacion([this] { ExigirFechaMovimiento(ConexionActual(), dtpFch_->Fecha()); })) {
        dtpFch_->setFocus();
        return false;
    }
    if (!EjecutarOperacion([this] { ExigirMesAbierto(ConexionActual(), dtpFch_->Fecha()); })) {
        FijarColorFondo(cmdAceptar_, kColorAmarillo);
        cmdAceptar_->setFocus();
        return false;
    }
    // Zero also covers the case of no ticked row. The first row is ticked so that its quantity can
    // take the focus; if it was ticked already, toggled is not emitted, so colour and focus are
    // set here as well.
    if (ValorTexto(txtSal_->text()) == 0) {
        MostrarAdvertencia(QStringLiteral("Registrar el inventario para este suministro."));
        filas_[0].chk->setChecked(true);
        FijarColorFondo(filas_[0].txtCa, kColorAmarillo);
        filas_[0].txtCa->setFocus();
        return false;
    }
    for (int k = 0; k < kFilasInventario; ++k)
        if (filas_[size_t(k)].chk->isChecked() && !RevisarFila(k)) return false;
    // Needs the rows reviewed first, since it compares lots and dates that might still be empty.
    if (ValidarLotesInventario()) {
        MostrarAdvertencia(QStringLiteral("Hay un número de lote con fecha de vencimiento incorrecta."));
        return false;
    }
    return Preguntar(QStringLiteral("¿Desea guardar el inventario de este suministro?"), QStringLiteral("Que")) &&
           Preguntar(ResumenInventario(), QStringLiteral("Exc"));
}

DatosInventario FrmAlmIni::Datos() const
{
    // Meant to run after RevisarInventario has passed: the texts are converted here without
    // further checks.
    DatosInventario datos{.suministro = suministro_,
                          .fecha = dtpFch_->Fecha(),
                          .costoValorizado = valorizado_.costo,
                          .lotes = {}};
    for (int k = 0; k < kFilasInventario; ++k) {
        const Fila& fila = filas_[size_t(k)];
        if (!fila.chk->isChecked()) continue;
        // lotes holds ticked rows only, so its positions can differ from k: with rows 1 and 3
        // ticked, the second lot takes porFila[2], not porFila[1].
        datos.lotes.push_back({.cantidad = qint64(ValorTexto(fila.txtCa->text())),
                               .fuente = DatoCombo(fila.cboFi),
                               .programa = fila.cboPr->currentText().isEmpty() ? 0 : DatoCombo(fila.cboPr),
                               .lote = fila.txtLo->text(),
                               .generico = fila.cboGe->currentText(),
                               .nacional = fila.cboNa->currentText(),
                               .vencimiento = fila.dtpVt->Fecha(),
                               .costo = fila.txtCo->text(),
                               .costoValor = valorizado_.porFila[size_t(k)]});
    }
    return datos;
}

void FrmAlmIni::on_CmdAceptar_clicked()
{
    bool seguir = false;
    EjecutarOperacion([this, &seguir] { seguir = RevisarInventario(); });
    if (!seguir) return;

    // Locked after the questions and before saving, so a second click cannot start another save.
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool guardado = false;
    EjecutarOperacion([this, &guardado] {
        AbrirBaseDatos();
        // guardado is set before the list is refreshed: if the refresh fails, the save still
        // counts here and the window goes on to its saved state.
        guardado = GuardarInventarioInicial(Datos());
        if (!guardado) return;
        IniciarGrillaInventarios();
        ListarInventariosIniciales(false);
    });
    // Must come before the return below, or a failed save would leave the wait cursor and a locked
    // window.
    QApplication::restoreOverrideCursor();
    setEnabled(true);
    if (!guardado) return;
    // Las últimas filas de la lista quedan a la vista.
    if (vfxIni_->Filas() > 9) vfxIni_->scrollToBottom();
    QuedarGuardado();
    MostrarInformacion(QStringLiteral("Los registros se guardaron correctamente."));
    FijarColorFondo(cmdNuevo_, kColorAmarillo);
    cmdNuevo_->setFocus();
}

// Leaves the saved data in view and locks the fields and the list, with "Nuevo" as the way on. As
// reiniciada_ becomes true, the next "Cancelar" closes the window instead of resetting it.
void FrmAlmIni::QuedarGuardado()
{
    ColorearCabeceraInventario(kColorCeleste);
    for (int k = 0; k < kFilasInventario; ++k) ColorearFilaInventario(k, kColorCeleste);
    ColorearBusquedaInventario(kColorCeleste);
    GrillaGuardadaSimple(vfxIni_);
    reiniciada_ = true;
    HabilitarMarcasInventario(false);
    HabilitarBusquedaAutomatica(false);
    for (int k = 0; k < kFilasInventario; ++k) HabilitarFilaInventario(k, false);
    HabilitarProgramasInventario(false);
    HabilitarBusquedaInventario(false);
    barra_->Boton()->setEnabled(false);
    vfxIni_->setEnabled(false);
    cmdSuministro_->setEnabled(false);
    cmdAceptar_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
}

// --- Nuevo y Cancelar ------------------------------------------------------------------------

void FrmAlmIni::on_CmdNuevo_clicked()
{
    LimpiarCabeceraInventario();
    for (int k = 0; k < kFilasInventario; ++k) LimpiarFilaInventario(k);
    ColorearCabeceraInventario(kColorBlanco);
    for (int k = 0; k < kFilasInventario; ++k) ColorearFilaInventario(k, kColorSombraBoton);
    ColorearBusquedaInventario(kColorSombraBoton);
    IniciarGrillaInventarios();
    dtpFch_->setEnabled(true);
    dtpFch_->FijarFecha(Hoy());
    EjecutarOperacion([this] {
        AbrirBaseDatos();
        ListarInventariosIniciales(false);
    });
    // More than the title row means there is something to search. With an empty or failed listing
    // the search stays off, but a supply can still be chosen.
    if (vfxIni_->Filas() > 1) {
        barra_->Combo()->clear();
        barra_->LlenarColumnas(ColumnasBusquedaInventario(), kColumnaInicialInventario);
        {
            // Aplicar la preferencia del usuario no la guarda de nuevo.
            const QSignalBlocker bloqueo(chkBus_);
            AplicarBusquedaUsuario(chkBus_, barra_->Boton());
        }
        ColorearBusquedaInventario(kColorBlanco);
        GrillaHabilitadaSimple(vfxIni_);
        HabilitarBusquedaInventario(true);
        HabilitarBusquedaAutomatica(true);
        vfxIni_->setEnabled(true);
    }
    reiniciada_ = false;
    cmdSuministro_->setEnabled(true);
    cmdNuevo_->setEnabled(false);
    cmdSuministro_->setFocus();
}

// Works in two steps: with an entry or a list open it resets the window, and once reset or saved
// it closes it. The constructor uses the first path to set up the initial state.
void FrmAlmIni::on_CmdCancelar_clicked()
{
    if (reiniciada_) {
        AplicarPerfilMenu();
        CerrarVentana(this);
        return;
    }
    // Antes de vaciar las cajas de búsqueda: vaciarlas no debe buscar.
    barra_->OlvidarTecleo();
    // Comes before the header is blanked: unticking a filled row recomputes the totals, which
    // would otherwise be written into boxes just cleared.
    DesmarcarFilasInventario();
    VaciarGrilla(vfxIni_, false);
    LimpiarCabeceraInventario();
    for (int k = 0; k < kFilasInventario; ++k) LimpiarFilaInventario(k);
    LimpiarBusquedaInventario();
    ColorearCabeceraInventario(kColorSombraBoton);
    for (int k = 0; k < kFilasInventario; ++k) ColorearFilaInventario(k, kColorSombraBoton);
    ColorearBusquedaInventario(kColorSombraBoton);
    GrillaBloqueadaSimple(vfxIni_);
    for (QPushButton* boton : {cmdSuministro_, cmdAceptar_, cmdNuevo_}) FijarColorFondo(boton, kColorCaraBoton);
    FijarColorFondo(cmdCancelar_, kColorAmarillo);
    reiniciada_ = true;
    dtpFch_->setEnabled(false);
    HabilitarMarcasInventario(false);
    HabilitarBusquedaAutomatica(false);
    for (int k = 0; k < kFilasInventario; ++k) HabilitarFilaInventario(k, false);
    HabilitarProgramasInventario(false);
    HabilitarBusquedaInventario(false);
    barra_->Boton()->setEnabled(false);
    vfxIni_->setEnabled(false);
    cmdSuministro_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
    cmdAceptar_->setEnabled(false);
}

// --- Lista -----------------------------------------------------------------------------------

void FrmAlmIni::IniciarGrillaInventarios()
{
    // Called right before a listing. The column count, titles and widths have to agree with the
    // query that ListarInventariosIniciales loads.
    VaciarGrilla(vfxIni_, true);
    IniciarGrilla(vfxIni_, kColumnasListaInventario, TitulosListaInventario());
    AnchoColumnas(vfxIni_, kColumnasListaInventario, AnchosListaInventario());
}

void FrmAlmIni::ListarInventariosIniciales(bool buscar)
{
    const BarraBusqueda busqueda{.buscar = buscar,
                                 .columna = barra_->Columna(),
                                 .caja = barra_->Texto(),
                                 .cajas = barra_->Textos(),
                                 .automatica = chkBus_->isChecked(),
                                 .grupo = 0};
    barra_->Cargar(vfxIni_, SentenciaInventariosIniciales(busqueda), kColumnasListaInventario,
                   buscar ? QStringLiteral("No hay suministros con esa búsqueda.") : QString(), false);
}

void FrmAlmIni::Buscar()
{
    // The grid is emptied before the query, so a failed search leaves the titles and no stale
    // rows.
    EjecutarOperacion([this] {
        IniciarGrillaInventarios();
        AbrirBaseDatos();
        ListarInventariosIniciales(true);
    });
}

void FrmAlmIni::on_ChkBus_toggled(bool marcada)
{
    // The column list is empty until "Nuevo" finds stocks for the first time; before that, a
    // change of the box is not stored as a preference.
    if (barra_->Combo()->count() == 0) return;
    EjecutarOperacion([this, marcada] {
        AbrirBaseDatos();
        GuardarBusquedaUsuario(marcada ? 1 : 0, barra_->Boton(), barra_->Caja());
    });
}

void FrmAlmIni::TeclaLista(int tecla)
{
    // F2 depends on the selection colour, used here as a sign of the list's state, so changing
    // that grey would disable the key.
    if (tecla == Qt::Key_Delete) EliminarInventario();
    else if (tecla == Qt::Key_F2 && vfxIni_->ColorSeleccion() == kColorGrisClaro) barra_->EnfocarCaja();
}

// Reached by the Supr key and by the list's context menu. The row is red while the question is
// open, and goes back to normal on a refusal or a failure.
void FrmAlmIni::EliminarInventario()
{
    if (vfxIni_->Filas() <= 1) return;
    ResaltarFilaRojo(vfxIni_);
    if (!Preguntar(QStringLiteral("¿Desea eliminar el inventario de este suministro?"), QStringLiteral("Que"))) {
        ResaltarFila(vfxIni_);
        return;
    }
    // Read before deleting, because the refresh rebuilds the list and the current row may then be
    // another supply.
    const int suministro = vfxIni_->Texto(vfxIni_->Fila(), kColumnaSelId).toInt();
    bool eliminado = false;
    EjecutarOperacion([this, suministro, &eliminado] {
        AbrirBaseDatos();
        // Set before the refresh, so a deletion that worked is reported even if the list cannot be
        // reloaded.
        eliminado = EliminarInventarioInicial(suministro);
        if (!eliminado) return;
        IniciarGrillaInventarios();
        ListarInventariosIniciales(false);
    });
    if (!eliminado) {
        ResaltarFila(vfxIni_);
        return;
    }
    // Con la ventana abierta para un inventario nuevo, lo escrito se descarta y se bloquea.
    if (ColorFondo(txtCod_) == kColorBlanco) {
        // Same order as in "Cancelar": untick, blank the header, then clear the rows. The supply
        // button keeps its state, so another supply can be chosen at once, which unlocks the rows
        // again through CargarSuministro.
        DesmarcarFilasInventario();
        LimpiarCabeceraInventario();
        for (int k = 0; k < kFilasInventario; ++k) LimpiarFilaInventario(k);
        ColorearCabeceraInventario(kColorSombraBoton);
        for (int k = 0; k < kFilasInventario; ++k) ColorearFilaInventario(k, kColorSombraBoton);
        HabilitarMarcasInventario(false);
        for (int k = 0; k < kFilasInventario; ++k) HabilitarFilaInventario(k, false);
        HabilitarProgramasInventario(false);
    }
    ResaltarFila(vfxIni_);
    MostrarInformacion(QStringLiteral("El inventario se eliminó correctamente."));
    barra_->EnfocarCaja();
}
