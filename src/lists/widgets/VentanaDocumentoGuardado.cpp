/*
 * Shows one stored document in a header grid and a line grid, and moves between an empty initial
 * state and a displaying state. Mostrar fills the header, loads the lines with the derived class's
 * query and ends in QuedarMostrando; VolverInicial undoes that. Each load goes through
 * CargarLineas, which keeps its query in consulta_ so that printing can reuse the same selection.
 * The globals ImpresionDirecta and VentanaActual are shared with the window that opened this one,
 * and CerrarDirecta has to put them back.
 */
#include "lists/widgets/VentanaDocumentoGuardado.h"

#include "lists/widgets/ListaRegistrados.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Modificaciones.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresMenu.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/BarraLista.h"
#include "shared/widgets/BusquedaUsuario.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/Teclas.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/FrmMdi.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kAnchoRotuloGuardado = 3000;
constexpr int kAnchoValorGuardado = 11750;
// Al mostrar un documento se busca por "Suministro".
constexpr int kColumnaInicialGuardado = 1;

// Being disabled as well as read-only, the box can't take the focus; the code still fills it with
// setText. It gets its parent later, from the layout.
QLineEdit* CajaMuestra(const char* nombre)
{
    auto* caja = new QLineEdit;
    caja->setObjectName(QLatin1String(nombre));
    caja->setReadOnly(true);
    caja->setEnabled(false);
    return caja;
}

}  // namespace

// The controls must exist before the slots are connected, because Qt matches them by object name
// among the window's children. At this point the object is still only the base class, so just the
// on_ slots declared here are connected, and the derived class's hooks can't be called yet.
VentanaDocumentoGuardado::VentanaDocumentoGuardado(FormaDocumento forma) : forma_(std::move(forma))
{
    setObjectName(QLatin1String(forma_.nombre));
    CrearControles();
    QMetaObject::connectSlotsByName(this);
}

// TxtDoc and TxtObs stay null when the form leaves them out, and this list skips them, so loops
// over it need no null test. A form without either one yields two boxes.
QList<QLineEdit*> VentanaDocumentoGuardado::Cajas() const
{
    QList<QLineEdit*> cajas;
    for (QLineEdit* caja : {txtNro_, txtDoc_, txtObs_, txtTot_})
        if (caja) cajas.append(caja);
    return cajas;
}

void VentanaDocumentoGuardado::CrearControles()
{
    picTit_ = new QLabel;
    picTit_->setObjectName(QStringLiteral("PicTit"));
    MostrarTituloVentana(picTit_, this);

    txtNro_ = CajaMuestra("TxtNro");
    if (forma_.documento) txtDoc_ = CajaMuestra("TxtDoc");
    if (forma_.observacion) txtObs_ = CajaMuestra("TxtObs");
    txtTot_ = CajaMuestra("TxtTot");
    txtNro_->setAlignment(Qt::AlignCenter);
    txtTot_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for ten digits in the current font plus 16 pixels of margin, so the width follows the
    // font instead of being a fixed number.
    const int anchoNumero = txtNro_->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16;
    txtNro_->setFixedWidth(anchoNumero);
    if (txtDoc_) {
        txtDoc_->setAlignment(Qt::AlignCenter);
        txtDoc_->setMinimumWidth(anchoNumero * 2);
    }
    txtTot_->setFixedWidth(txtTot_->fontMetrics().horizontalAdvance(QStringLiteral("000,000,000.00")) + 16);

    vfxCab_ = new Grilla;
    vfxCab_->setObjectName(QStringLiteral("VfxCab"));
    vfxRep_ = new Grilla;
    vfxRep_->setObjectName(QStringLiteral("VfxRep"));
    for (Grilla* grilla : {vfxCab_, vfxRep_}) PrepararGrilla(grilla);
    // La cabecera es lo único exportable con F5 en estas ventanas.
    vfxCab_->FijarExportable(true);
    // Exactly tall enough for the rows that must be seen without scrolling, plus the frame above
    // and below. With 24 pixel rows, 5 header rows and a 1 pixel frame it is 24 * 5 + 2 = 122.
    vfxCab_->setFixedHeight(vfxCab_->verticalHeader()->defaultSectionSize() * forma_.filasCabecera +
                            2 * vfxCab_->frameWidth());

    chkBus_ = new QCheckBox(QStringLiteral("Búsqueda automática"));
    chkBus_->setObjectName(QStringLiteral("ChkBus"));
    barra_ = new BarraLista({"CboCol", "TxtBus", {"TxtBu1", "TxtBu2", "TxtBu3"}, "CmdBuscar"}, chkBus_, this);
    barra_->Combo()->setMinimumContentsLength(20);
    barra_->FijarGrilla(vfxRep_);
    barra_->FijarTresCajas(forma_.tresCajas);
    cmdBuscar_ = barra_->Boton();

    cmdImprimir_ = CrearBotonAyuda("CmdImprimir", QStringLiteral("&Imprimir"), forma_.ayudaImprimir);
    cmdNuevo_ = CrearBotonAyuda("CmdNuevo", QStringLiteral("&Nuevo"), QStringLiteral("NU4"));
    cmdCancelar_ = CrearBotonAyuda("CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));

    auto* numeros = new QHBoxLayout;
    numeros->addStretch(1);
    if (txtDoc_) {
        numeros->addWidget(new QLabel(QStringLiteral("Nº Doc.:")));
        numeros->addWidget(txtDoc_);
        numeros->addSpacing(12);
    }
    numeros->addWidget(new QLabel(QStringLiteral("Nº:")));
    numeros->addWidget(txtNro_);

    auto* busqueda = new QHBoxLayout;
    busqueda->addWidget(new QLabel(QStringLiteral("Buscar por:")));
    busqueda->addWidget(barra_->Combo());
    busqueda->addWidget(barra_->Caja(), 3);
    for (int i = 0; i < 3; ++i) busqueda->addWidget(barra_->Caja(i), 1);
    busqueda->addWidget(chkBus_);
    busqueda->addWidget(cmdBuscar_);

    auto* pie = new QHBoxLayout;
    if (txtObs_) {
        pie->addWidget(new QLabel(QStringLiteral("Observación:")));
        pie->addWidget(txtObs_, 1);
        pie->addSpacing(12);
    } else {
        pie->addStretch(1);
    }
    pie->addWidget(new QLabel(QStringLiteral("Total:")));
    pie->addWidget(txtTot_);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    for (QPushButton* boton : {cmdImprimir_, cmdNuevo_, cmdCancelar_}) botones->addWidget(boton);

    // Widgets created above without a parent become children of the window as they enter this
    // layout. The connection by name in the constructor depends on it.
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(picTit_);
    disposicion->addLayout(numeros);
    disposicion->addWidget(vfxCab_);
    disposicion->addLayout(busqueda);
    disposicion->addWidget(vfxRep_, 1);
    disposicion->addLayout(pie);
    disposicion->addLayout(botones);

    PrepararCampos(this);
    PrepararMenuFondo(this);
    connect(barra_, &BarraLista::buscar, this, [this] { EjecutarOperacion([this] { Buscar(); }); });
    // Con el foco en la barra, las líneas dejan su estado de fila elegida.
    connect(barra_, &BarraLista::enfocada, this, [this] { GrillaHabilitadaSimple(vfxRep_); });
}

// Wiring shared by both grids. Each lambda captures its own grid, so one TeclaGrilla can tell from
// which of them the key came.
void VentanaDocumentoGuardado::PrepararGrilla(Grilla* grilla)
{
    grilla->setMouseTracking(true);
    connect(grilla, &Grilla::mouseMoved, grilla, [grilla](int fila, int columna) {
        // Row 0 and points outside the cells give an empty text, so the previous cell's tooltip
        // does not linger.
        ToolTipTextoPlano(grilla, fila >= 1 && columna >= 0 ? grilla->Texto(fila, columna) : QString());
    });
    connect(grilla, &Grilla::focusIn, grilla, [grilla] { ResaltarFila(grilla); });
    connect(grilla, &Grilla::keyDown, this,
            [this, grilla](int tecla, Qt::KeyboardModifiers) { TeclaGrilla(grilla, tecla); });
    grilla->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grilla, &QWidget::customContextMenuRequested, grilla, [grilla](const QPoint& posicion) {
        // The menu reads shared globals, so all of them are set before it is shown. Clearing the
        // array first drops entries left by another grid's menu.
        OrigenMenu = QStringLiteral("Grilla");
        MenuGrilla.fill(QString());
        MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(grilla->Filas() - 1);
        MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(grilla->Columnas() - 1);
        MostrarMenuGrilla(grilla->viewport()->mapToGlobal(posicion));
    });
}

void VentanaDocumentoGuardado::TeclaGrilla(Grilla* grilla, int tecla)
{
    // The selection colour doubles as state: light grey means that a row is chosen, and with any
    // other colour the keys do nothing.
    if (grilla->ColorSeleccion() != kColorGrisClaro) return;
    // The keys lead the user onwards: F2 in either grid, or Enter in the header, goes to the
    // search box, and Enter in the lines goes to the print button while it is enabled.
    if (tecla == Qt::Key_F2 || (grilla == vfxCab_ && EsEnter(tecla))) {
        barra_->EnfocarCaja();
    } else if (grilla == vfxRep_ && EsEnter(tecla) && cmdImprimir_->isEnabled()) {
        cmdImprimir_->setFocus();
    }
}

// Column 0 holds the caption and column 1 the value. Rows count from 0 in the order given to
// Mostrar, so Cabecera(2) is the value of the third one.
QString VentanaDocumentoGuardado::Cabecera(int fila) const { return vfxCab_->Texto(fila, 1); }

// --- Estados ----------------------------------------------------------------------------------

void VentanaDocumentoGuardado::HabilitarBusqueda(bool habilitada)
{
    barra_->Habilitar(habilitada);
    chkBus_->setEnabled(habilitada);
}

void VentanaDocumentoGuardado::VolverInicial()
{
    // Sin texto tecleado, vaciar las cajas no busca.
    barra_->OlvidarTecleo();
    barra_->Limpiar();
    for (QLineEdit* caja : Cajas()) {
        caja->clear();
        FijarColorFondo(caja, kColorSombraBoton);
    }
    barra_->Colorear(kColorSombraBoton);
    for (Grilla* grilla : {vfxCab_, vfxRep_}) {
        VaciarGrilla(grilla, false);
        GrillaBloqueadaSimple(grilla);
        grilla->setEnabled(false);
    }
    HabilitarBusqueda(false);
    cmdBuscar_->setEnabled(false);
    cmdImprimir_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
    // Forgetting the query and the number keeps SentenciaCargada and Documento from answering for
    // the document just left. With mostrando_ off, a search loads nothing and the next cancel
    // closes the window.
    consulta_ = {};
    id_ = 0;
    mostrando_ = false;
}

void VentanaDocumentoGuardado::Mostrar(const QString& propio, int id, const QString& documento,
                                       std::initializer_list<FilaCabecera> filas, int observacion)
{
    if (ImpresionDirecta) {
        // Abierta con F5: guarda el código de quien la abrió y se muestra bajo el suyo.
        ventanaAnterior_ = VentanaActual;
        // The opener's code has to be saved before this line overwrites it. CargarVentana then
        // runs with the new code already in place.
        VentanaActual = propio;
        CargarVentana(propio);
        // From now on cancel goes to CerrarDirecta instead of back to the initial state.
        // VolverInicial does not reset this flag.
        directa_ = true;
    }
    VaciarGrilla(vfxCab_, true);
    VaciarGrilla(vfxRep_, true);
    IniciarGrillaDosColumnas(vfxCab_, kAnchoRotuloGuardado, kAnchoValorGuardado);
    IniciarGrillaLineas();
    for (QLineEdit* caja : Cajas()) caja->clear();
    id_ = id;
    if (txtDoc_) txtDoc_->setText(documento);
    txtNro_->setText(QString::number(id));
    int fila = 0;
    for (const FilaCabecera& cabecera : filas) {
        // The first item uses the row the grid already has, so three items add only two rows.
        if (fila > 0) vfxCab_->AgregarFila();
        vfxCab_->FijarTexto(fila, 0, QString::fromUtf8(cabecera.rotulo));
        vfxCab_->FijarTexto(fila, 1, cabecera.valor);
        ++fila;
    }
    EjecutarOperacion([this, observacion] {
        AbrirBaseDatos();
        // The observation arrives as a number and its text is looked up, which is why this waits
        // for the open database. A window without the box ignores the number.
        if (txtObs_) txtObs_->setText(TextoObservacion(observacion));
        CargarLineas(false);
    });
    QuedarMostrando();
}

// The mirror image of VolverInicial: the search and the print button go on and the new button goes
// off, so another document can't be chosen until this one is cancelled.
void VentanaDocumentoGuardado::QuedarMostrando()
{
    for (Grilla* grilla : {vfxCab_, vfxRep_}) grilla->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    barra_->OlvidarTecleo();
    barra_->Limpiar();
    // Position 1 is the second entry, as the combo counts from 0.
    barra_->LlenarColumnas(forma_.columnasBusqueda, kColumnaInicialGuardado);
    AplicarBusquedaUsuario(chkBus_, cmdBuscar_);
    for (QLineEdit* caja : Cajas()) FijarColorFondo(caja, kColorBlanco);
    barra_->Colorear(kColorBlanco);
    for (Grilla* grilla : {vfxCab_, vfxRep_}) {
        GrillaHabilitadaSimple(grilla);
        grilla->setEnabled(true);
    }
    HabilitarBusqueda(true);
    cmdImprimir_->setEnabled(true);
    cmdNuevo_->setEnabled(false);
    mostrando_ = true;
    // Comes last because a disabled box can't take the focus, and the search is enabled only a few
    // lines above.
    barra_->EnfocarCaja();
}

// --- Líneas y búsqueda ---------------------------------------------------------------------------

void VentanaDocumentoGuardado::CargarLineas(bool filtro)
{
    // The grid is prepared before the query runs because its column count is passed to the load
    // below.
    IniciarGrillaLineas();
    // La sentencia queda para la impresión aunque la carga no traiga filas.
    consulta_ = SentenciaLineas(LeerBarra(*barra_, filtro));
    // A search that finds nothing and a document that has no lines get different notices.
    barra_->Cargar(vfxRep_, consulta_, vfxRep_->Columnas(),
                   filtro ? QStringLiteral("No hay suministros con esa búsqueda.") : forma_.sinLineas, true);
    // The total is taken from the grid and not from the query, so it must follow the load. After a
    // search it covers only the lines found: with lines of 10.00 and 5.00, a search that leaves
    // the first shows 10.00.
    txtTot_->setText(TotalColumnaTexto(vfxRep_, ColumnaTotal()));
}

void VentanaDocumentoGuardado::Buscar()
{
    AbrirBaseDatos();
    // In the initial state id_ is 0, so there is no document whose lines could be searched.
    if (mostrando_) CargarLineas(true);
}

void VentanaDocumentoGuardado::on_ChkBus_toggled(bool marcada)
{
    // QuedarMostrando fills the combo. While it has no columns, a change of the check box is not
    // stored as the user's preference.
    if (barra_->Combo()->count() == 0) return;
    EjecutarOperacion([this, marcada] {
        AbrirBaseDatos();
        GuardarBusquedaUsuario(marcada ? 1 : 0, cmdBuscar_, barra_->Caja());
    });
}

// --- Botones ---------------------------------------------------------------------------------------

void VentanaDocumentoGuardado::on_CmdImprimir_clicked() { PulsarImprimir(); }

// The button's slot passes through this virtual method, so an override can ask something first and
// still call ImprimirLineas for the work.
void VentanaDocumentoGuardado::PulsarImprimir() { ImprimirLineas(); }

void VentanaDocumentoGuardado::ImprimirLineas()
{
    // With no lines the method stops before the database is opened or the window marked as busy.
    if (ValidarGrillaVacia(vfxRep_)) {
        FijarColorFondo(cmdImprimir_, kColorAmarillo);
        return;
    }
    {
        // The inner braces matter: ocupada is destroyed at their end, before the focus is moved,
        // since a button in a disabled window can't take it.
        VentanaOcupada ocupada(this);
        cmdNuevo_->setEnabled(false);
        EjecutarOperacion([this] {
            AbrirBaseDatos();
            Imprimir();
        });
    }
    FijarColorFondo(cmdImprimir_, kColorAmarillo);
    cmdImprimir_->setFocus();
}

void VentanaDocumentoGuardado::on_CmdNuevo_clicked() { AbrirLista(); }

void VentanaDocumentoGuardado::on_CmdCancelar_clicked()
{
    // The order of these tests decides the outcome. A direct window closes at once, even while it
    // displays a document. Otherwise the first cancel clears the document and the second, with
    // mostrando_ already false, applies the profile and closes.
    if (directa_) return CerrarDirecta();
    if (!mostrando_) {
        AplicarPerfilMenu();
        CerrarVentana(this);
        return;
    }
    VolverInicial();
}

void VentanaDocumentoGuardado::CerrarDirecta()
{
    // Left on, this flag would make the next Mostrar treat its window as opened directly.
    ImpresionDirecta = false;
    // A local copy, because the lambda below runs when the subwindow is destroyed, and by then
    // this window and its member are gone.
    const QString anterior = ventanaAnterior_;
    VentanaActual = anterior;
    // La ventana principal aplica el perfil al cerrarse una hija que no lo aplicó; la ventana
    // del documento sigue abierta debajo: sus menús siguen apagados y el código es el suyo.
    FrmMdi* mdi = FrmMdi::Principal();
    // The parent is a subwindow only when the main window hosts this one. Opened on its own, the
    // cast gives null and the assignment above is enough.
    if (auto* hija = qobject_cast<QMdiSubWindow*>(parentWidget()); mdi && hija) {
        // Using mdi as the context drops the connection if the main window disappears first. The
        // code is set again here because closing the child may have changed it.
        connect(hija, &QObject::destroyed, mdi, [mdi, anterior] {
            mdi->Desactivar();
            VentanaActual = anterior;
        });
    }
    CerrarVentana(this);
}

// The caller gets a pointer that it does not own and must test for null before passing the
// document on.
QWidget* VentanaDocumentoGuardado::AbrirVentanaDirecta(const QString& codigo)
{
    QWidget* ventana = nullptr;
    if (FrmMdi* mdi = FrmMdi::Principal()) {
        ventana = mdi->MostrarVentana(codigo);
    } else if ((ventana = CrearVentana(codigo))) {
        // Without a main window nobody else would free this top-level widget, so it deletes itself
        // when closed.
        ventana->setAttribute(Qt::WA_DeleteOnClose);
        ventana->show();
    }
    return ventana;
}
