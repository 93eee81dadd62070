/*
 * Shows the documents behind a figure, driven by a definition looked up from the shared
 * ListaDocumentos value. The definition decides the search columns, the query, whether rows are
 * numbered or coloured, which column is totalled and which viewer a double click opens. Cargar
 * does the first listing and Buscar repeats it with the search bar's contents, both through
 * Listar. The caller must set the shared selection values before creating the window, because the
 * constructor already reads them and runs the query.
 */
#include "warehouse/widgets/FrmOtrLisDoc.h"

#include "lists/widgets/BajadaDocumentos.h"
#include "lists/widgets/ListaRegistrados.h"
#include "lists/widgets/VentanaDocumentoGuardado.h"
#include "platform/widgets/Grilla.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Programa.h"
#include "shared/ValoresConsulta.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/widgets/BarraLista.h"
#include "shared/widgets/BusquedaUsuario.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/Teclas.h"
#include "shared/widgets/ToolTips.h"
#include "shell/Ventanas.h"
#include "warehouse/DocumentosReferencia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Lets the window be created by its code "OtrLisDoc"; the code passed to the factory is ignored
// because the list comes from shared values.
const RegistroVentana registroFrmOtrLisDoc({"OtrLisDoc"}, [](const QString&) { return new FrmOtrLisDoc; });

}  // namespace

// The definition is held as a pointer and can be null when ListaDocumentos matches no list;
// Cargar, Buscar and the double click check for that. TotalRegistros is copied here, before the
// first query, so that done() can put it back.
FrmOtrLisDoc::FrmOtrLisDoc()
    : definicion_(DefinicionListaReferencia(ListaDocumentos)),
      registrosGuardados_(TotalRegistros)
{
    setObjectName(QStringLiteral("FrmOtrLisDoc"));
    setWindowTitle(QStringLiteral("Lista de Documentos de Referencia"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    CrearControles();
    QMetaObject::connectSlotsByName(this);
    // Goes last because it writes into the controls. The named slots are connected by now, which
    // is why Cargar has to block the checkbox signals.
    Cargar();
}

void FrmOtrLisDoc::CrearControles()
{
    auto* picTit = new QLabel;
    picTit->setObjectName(QStringLiteral("PicTit"));
    MostrarTituloVentana(picTit, this);

    txtCod_ = new QLineEdit;
    txtCod_->setObjectName(QStringLiteral("TxtCod"));
    txtCod_->setAlignment(Qt::AlignCenter);
    txtCod_->setFixedWidth(txtCod_->fontMetrics().horizontalAdvance(QStringLiteral("00000000000")) + 16);
    txtNom_ = new QLineEdit;
    txtNom_->setObjectName(QStringLiteral("TxtNom"));
    // These two boxes just show what the list is about, so they neither take text nor receive the
    // focus.
    for (QLineEdit* caja : {txtCod_, txtNom_}) {
        caja->setReadOnly(true);
        caja->setEnabled(false);
    }

    vfxLis_ = new Grilla;
    vfxLis_->setObjectName(QStringLiteral("VfxLis"));
    vfxLis_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    chkBus_ = new QCheckBox(QStringLiteral("Búsqueda automática"));
    chkBus_->setObjectName(QStringLiteral("ChkBus"));
    barra_ = new BarraLista({"CboCol", "TxtBus", {"TxtBu1", "TxtBu2", "TxtBu3"}, "CmdBuscar"}, chkBus_, this);
    barra_->Combo()->setMinimumContentsLength(22);
    barra_->FijarGrilla(vfxLis_);
    barra_->FijarTresCajas(TresCajasReferencia);
    cmdBuscar_ = barra_->Boton();
    ToolTipBoton(cmdBuscar_, QStringLiteral("BUS"));
    cmdCancelar_ = CrearBotonAyuda("CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));

    // The lambda describes this grid for its context menu: the colour legend and the double click
    // hint go into fixed positions of the shared MenuGrilla.
    PrepararListaRegistrados(vfxLis_, cmdCancelar_, [] {
        MenuGrilla[3] = QStringLiteral("UnColor");
        MenuGrilla[4] = QStringLiteral("Azul: (Totales)");
        MenuGrilla[11] = QStringLiteral("DobleClic");
        MenuGrilla[12] = QStringLiteral("UnaColumna");
        MenuGrilla[13] = QStringLiteral("Cualquiera");
    });
    connect(vfxLis_, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) { TeclaGrilla(tecla); });

    auto* suministro = new QHBoxLayout;
    suministro->addWidget(txtCod_);
    suministro->addWidget(txtNom_, 1);

    auto* busqueda = new QHBoxLayout;
    busqueda->addWidget(new QLabel(QStringLiteral("Buscar por:")));
    busqueda->addWidget(barra_->Combo());
    busqueda->addWidget(barra_->Caja(), 3);
    for (int i = 0; i < 3; ++i) busqueda->addWidget(barra_->Caja(i), 1);
    busqueda->addWidget(cmdBuscar_);
    busqueda->addWidget(chkBus_);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdCancelar_);

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(picTit);
    disposicion->addLayout(suministro);
    disposicion->addLayout(busqueda);
    disposicion->addWidget(vfxLis_, 1);
    disposicion->addLayout(botones);

    PrepararCampos(this);
    PrepararMenuFondo(this);
    connect(barra_, &BarraLista::buscar, this, [this] { EjecutarOperacion([this] { Buscar(); }); });
    // Con el foco en la barra, la lista deja su estado de fila elegida.
    connect(barra_, &BarraLista::enfocada, this, [this] { GrillaHabilitadaSimple(vfxLis_); });
    setFixedSize(1000, 440);
}

// Fills the heading boxes, the search bar and the first listing, in that order. With no definition
// it leaves the window empty but open, and "&Cancelar" still closes it.
void FrmOtrLisDoc::Cargar()
{
    if (!definicion_) return;
    const bool contacto = definicion_->forma == FormaReferencia::Contacto;
    // Los proveedores y receptores no tienen código: se muestra su nombre.
    if (!contacto) {
        txtCod_->setText(CodigoSuministroLista);
        txtNom_->setText(DescripcionSuministroLista);
    }
    // The result tells an empty list apart from a failed one: the controls are disabled further
    // down just when the operation succeeded and brought no rows.
    const bool cargada = EjecutarOperacion([this, contacto] {
        AbrirBaseDatos();
        if (contacto) txtNom_->setText(NombreContactoReferencia(*definicion_, IdSeleccionado));
        // The columns must be in the bar before Listar, which reads the bar to build its query.
        barra_->LlenarColumnas(definicion_->entradas, definicion_->entradaInicial);
        Listar(false);
    });
    {
        // Mostrar la preferencia no la vuelve a guardar.
        const QSignalBlocker bloqueo(chkBus_);
        AplicarBusquedaUsuario(chkBus_, cmdBuscar_);
    }
    GrillaHabilitadaSimple(vfxLis_);
    // Sólo una lista de un contacto puede quedar sin filas; tras un error la lista sigue usable.
    if (cargada && vfxLis_->Filas() <= 1) {
        barra_->Habilitar(false);
        cmdBuscar_->setEnabled(false);
        chkBus_->setEnabled(false);
        vfxLis_->setEnabled(false);
    }
}

// Rebuilds the grid from its titles each time, since the columns depend on the definition.
// Numbering, colouring and totals come after the load because they work on the rows it brought.
void FrmOtrLisDoc::Listar(bool buscar)
{
    const CargaLista carga = CargaReferencia(*definicion_, SeleccionCompartida(), LeerBarra(*barra_, buscar));
    IniciarGrilla(vfxLis_, int(carga.titulos.size()), carga.titulos);
    AnchoColumnas(vfxLis_, int(carga.titulos.size()), carga.anchos);
    barra_->Cargar(vfxLis_, carga.sentencia, carga.campos, carga.mensajeVacio, carga.preguntar);
    if (definicion_->forma == FormaReferencia::Mes || definicion_->forma == FormaReferencia::Contacto)
        NumerarGrilla(vfxLis_, 0);
    if (definicion_->forma == FormaReferencia::Lotes) {
        // The limit for colouring expiry dates in column 3 is the first day of the current month:
        // on 17 May it is 1 May, whatever the day of the month.
        const QDate hoy = Hoy();
        ColorearVencimientoGrilla(vfxLis_, 3, QDate(hoy.year(), hoy.month(), 1));
    }
    // A negative columnaTotal means the list has no total. The sum is worked out before the call
    // adds its row, so the totals row does not count itself.
    if (definicion_->columnaTotal >= 0)
        AgregarFilaTotales(vfxLis_, definicion_->columnaTotal, TotalColumna(vfxLis_, definicion_->columnaTotal));
}

void FrmOtrLisDoc::Buscar()
{
    if (!definicion_) return;
    AbrirBaseDatos();
    Listar(true);
}

void FrmOtrLisDoc::TeclaGrilla(int tecla)
{
    if (tecla == Qt::Key_F2) barra_->EnfocarCaja();
    else if (tecla == Qt::Key_Escape) reject();
}

void FrmOtrLisDoc::on_VfxLis_cellDoubleClicked(int fila, int)
{
    // An empty viewer name means the list has no documents to open. Row 0 holds the titles, so
    // valid rows start at 1.
    if (!definicion_ || !*definicion_->visor || fila < 1 || fila >= vfxLis_->Filas()) return;
    // La fila de títulos y la de totales no tienen número: no abren nada.
    if (vfxLis_->Texto(fila, 0).toInt() <= 0) return;
    // Column 0 proves that the row is a document row, and column 1 carries the number that the
    // viewer looks up.
    MostrarDocumentoMovimiento(QLatin1String(definicion_->visor), vfxLis_->Texto(fila, 1).toInt());
}

void FrmOtrLisDoc::on_ChkBus_toggled(bool marcada)
{
    // An empty combo means that Cargar did not get as far as filling the columns, so the
    // preference is not saved from a window that never loaded.
    if (barra_->Combo()->count() == 0) return;
    EjecutarOperacion([this, marcada] {
        AbrirBaseDatos();
        GuardarBusquedaUsuario(marcada ? 1 : 0, cmdBuscar_, barra_->Caja());
    });
}

void FrmOtrLisDoc::on_CmdCancelar_clicked() { reject(); }

// Enter no toca el botón por defecto del diálogo: en las grillas sólo pasa el foco, y un
// botón con el foco lo atiende él mismo.
void FrmOtrLisDoc::keyPressEvent(QKeyEvent* evento)
{
    if (EsEnter(evento->key())) return evento->accept();
    QDialog::keyPressEvent(evento);
}

void FrmOtrLisDoc::done(int resultado)
{
    // Done here and not in the Cancelar slot because a QDialog also passes through done() on
    // Escape and on the title bar's close button.
    TotalRegistros = registrosGuardados_;
    QDialog::done(resultado);
}
