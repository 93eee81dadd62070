/*
 * Shows the saved reports of one class in a modal list, opens the chosen one in the viewer and can
 * delete the newest. The description in lista_, picked from VentanaActual, supplies titles,
 * widths, queries and the action that opens a row; it may be null, and then nothing is loaded. The
 * constructor builds the controls and loads the rows, so Ejecutar already knows whether there is
 * anything to show. Row 0 of the grid holds the titles, which is why fewer than two rows means an
 * empty list. A search clears listaCompleta_, and that blocks deletion.
 */
#include "lists/widgets/FrmOtrLisRsi.h"

#include "consolidation/EliminacionReportes.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/ListaReportesGuardados.h"
#include "shared/Mensajes.h"
#include "shared/Programa.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresMenu.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/BarraLista.h"
#include "shared/widgets/BusquedaUsuario.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"
#include "shared/widgets/ToolTips.h"
#include "shell/AyudaSupr.h"
#include "shell/FrmOtrMnuVar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

// The list is chosen once, here, so VentanaActual must already hold the right code when the dialog
// is constructed.
FrmOtrLisRsi::FrmOtrLisRsi(QObject* visor, QWidget* padre)
    : QDialog(padre),
      visor_(visor),
      lista_(BuscarListaReportes(VentanaActual))
{
    setObjectName(QStringLiteral("FrmOtrLisRsi"));
    setWindowTitle(QStringLiteral("Lista de Reportes"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    picTit_ = new QLabel;
    picTit_->setObjectName(QStringLiteral("PicTit"));
    chkBus_ = new QCheckBox;
    chkBus_->setObjectName(QStringLiteral("ChkBus"));
    chkBus_->setToolTip(QStringLiteral("Búsqueda automática (F2)."));
    barra_ = new BarraLista({"CboCol", "TxtBus", {"TxtBu1", "TxtBu2", "TxtBu3"}, "CmdBuscar"}, chkBus_, this);
    barra_->MostrarCajas(false);
    vfxLis_ = new Grilla;
    vfxLis_->setObjectName(QStringLiteral("VfxLis"));
    vfxLis_->setMinimumSize(vfxLis_->PixelesAncho(7050), vfxLis_->PixelesAncho(1560));
    cmdAceptar_ = CrearBotonAyuda("CmdAceptar", QStringLiteral("&Aceptar"), QStringLiteral("AC4"));
    cmdCancelar_ = CrearBotonAyuda("CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));
    // Qt makes buttons in a dialog auto-default; with that off, Enter does not trigger these two
    // unless the grid's focus handler makes "&Aceptar" the default.
    for (QPushButton* boton : {cmdAceptar_, cmdCancelar_}) boton->setAutoDefault(false);

    auto* busqueda = new QHBoxLayout;
    busqueda->addStretch(1);
    busqueda->addWidget(new QLabel(QStringLiteral("Buscar por:")));
    for (QWidget* control : barra_->Controles()) busqueda->addWidget(control);
    busqueda->addWidget(barra_->Boton());
    busqueda->addWidget(chkBus_);
    busqueda->addStretch(1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdAceptar_);
    botones->addWidget(cmdCancelar_);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(picTit_);
    disposicion->addLayout(busqueda);
    disposicion->addWidget(vfxLis_, 1);
    disposicion->addLayout(botones);
    setTabOrder(barra_->Combo(), barra_->Caja());
    setTabOrder(barra_->Caja(), vfxLis_);
    setTabOrder(vfxLis_, cmdAceptar_);
    setTabOrder(cmdAceptar_, cmdCancelar_);
    setTabOrder(cmdCancelar_, barra_->Boton());
    setTabOrder(barra_->Boton(), chkBus_);

    PrepararCampos(this);
    barra_->FijarGrilla(vfxLis_);
    connect(barra_, &BarraLista::buscar, this, &FrmOtrLisRsi::Buscar);
    // Con el foco en la barra no hay fila elegida: "&Aceptar" deja de ser el botón por omisión.
    connect(barra_, &BarraLista::enfocada, this, [this] {
        GrillaHabilitadaSimple(vfxLis_);
        SoltarAceptar();
    });
    vfxLis_->FijarExportable(true);
    // Without tracking, Qt reports mouse moves only while a button is held, and the cell tooltip
    // below could not follow the pointer.
    vfxLis_->setMouseTracking(true);
    // La lista que elimina lo dice: Supr no se ve en ningún otro lado.
    if (ReporteEliminableDe(VentanaActual))
        MostrarAyudaSupr(vfxLis_, QStringLiteral("Supr elimina el reporte más reciente (la primera fila)."));
    // The tooltip gives the full text of the cell under the pointer; over the titles (row 0) or
    // outside the cells it is cleared.
    connect(vfxLis_, &Grilla::mouseMoved, this, [this](int fila, int columna) {
        vfxLis_->setToolTip(fila >= 1 && columna >= 0 ? vfxLis_->Texto(fila, columna) : QString());
    });
    connect(vfxLis_, &Grilla::focusIn, this, [this] {
        ResaltarFila(vfxLis_);
        FijarColorFondo(cmdAceptar_, kColorAmarillo);
        cmdAceptar_->setDefault(true);
    });
    connect(vfxLis_, &Grilla::keyUp, this, [this](int tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F2) barra_->EnfocarCaja();
        if (tecla == Qt::Key_Delete) EliminarReporte();
    });
    vfxLis_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(vfxLis_, &QWidget::customContextMenuRequested, this, &FrmOtrLisRsi::MenuDeGrilla);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& posicion) { MostrarMenuDerecho(this, mapToGlobal(posicion)); });

    // Binds the on_<name>_<signal> slots by object name, so it must come after the controls are
    // named and the layout has made them children of the dialog. From here on, a change in ChkBus
    // reaches its slot.
    QMetaObject::connectSlotsByName(this);
    Cargar();
}

void FrmOtrLisRsi::Ejecutar()
{
    // Sin reportes ya lo dijo al cargar: no se abre vacía y el visor vuelve como con Cancelar.
    if (lista_ && vfxLis_->Filas() < 2) {
        // Goes through the override below, so VentanaActual is restored even though the dialog was
        // never shown.
        reject();
        return;
    }
    // setParent without flags would turn the dialog into an embedded child widget; passing the
    // current flags keeps it a window of its own.
    if (QWidget* activa = QApplication::activeWindow(); activa && activa != this && !parentWidget())
        setParent(activa, windowFlags());
    exec();
}

// Needs lista_ to be set, which the callers ensure. It runs before each load, so the titles and
// widths are in place when the rows arrive.
void FrmOtrLisRsi::IniciarLista()
{
    VaciarGrilla(vfxLis_, false);
    IniciarGrilla(vfxLis_, int(lista_->titulos.size()), lista_->titulos);
    AnchoColumnas(vfxLis_, int(lista_->anchos.size()), lista_->anchos);
}

void FrmOtrLisRsi::Cargar()
{
    if (lista_) {
        EjecutarOperacion([this] {
            AbrirBaseDatos();
            setWindowTitle(lista_->titulo);
            // La imagen es un adorno: si falta, la franja muestra el título.
            MostrarTituloVentana(picTit_, this, RutaPrograma(lista_->imagen));
            barra_->LlenarColumnas(lista_->columnasBusqueda, 0);
            IniciarLista();
            // nullopt asks for the query without search criteria; Buscar passes a column and a
            // text instead.
            const SentenciaLista sentencia = lista_->consulta(std::nullopt);
            CargarGrilla(vfxLis_, sentencia.sql.toStdString(), sentencia.valores, int(lista_->titulos.size()),
                         lista_->avisoVacio, false);
        });
    } else {
        MostrarTituloVentana(picTit_, this);
    }
    {
        // Aplicar la preferencia no la guarda de nuevo.
        const QSignalBlocker bloqueo(chkBus_);
        AplicarBusquedaUsuario(chkBus_, barra_->Boton());
    }
    GrillaHabilitadaSimple(vfxLis_);
    // Reached after a failed load too, so the row count alone decides whether the controls stay
    // usable.
    if (vfxLis_->Filas() < 2) {
        DeshabilitarListaVacia();
    } else {
        barra_->Combo()->setFocus();
    }
    listaCompleta_ = true;
    ImpresionDirecta = false;
}

void FrmOtrLisRsi::Buscar()
{
    if (!lista_) return;
    EjecutarOperacion([this] {
        AbrirBaseDatos();
        IniciarLista();
        const SentenciaLista sentencia = lista_->consulta(std::pair{barra_->Columna(), barra_->Texto()});
        barra_->Cargar(vfxLis_, sentencia, int(lista_->titulos.size()), lista_->avisoBusqueda, false);
    });
    // Cleared even if the search failed, and only Cargar sets it again; after one search, deletion
    // stays off until the list is opened anew.
    listaCompleta_ = false;
}

void FrmOtrLisRsi::SoltarAceptar()
{
    FijarColorFondo(cmdAceptar_, kColorCaraBoton);
    cmdAceptar_->setDefault(false);
}

void FrmOtrLisRsi::on_ChkBus_toggled(bool)
{
    // The combo is empty when there is no list or its load failed before filling it; the change is
    // then not saved.
    if (barra_->Combo()->count() == 0) return;
    EjecutarOperacion([this] {
        AbrirBaseDatos();
        GuardarBusquedaUsuario(chkBus_->isChecked() ? 1 : 0, barra_->Boton(), barra_->Caja());
    });
}

void FrmOtrLisRsi::on_CmdAceptar_clicked()
{
    // A current row is not enough: the light grey selection colour is the mark of a chosen row, so
    // one that is not highlighted is refused.
    if (vfxLis_->ColorSeleccion() != kColorGrisClaro || vfxLis_->Filas() < 2 || vfxLis_->Fila() < 1) {
        MostrarAdvertencia(QStringLiteral("Seleccionar el registro de la lista."));
        return;
    }
    QStringList fila;
    // Hidden columns are copied as well, since they carry the keys, and each text keeps its grid
    // column as its index.
    for (int c = 0; c < vfxLis_->Columnas(); ++c) fila << vfxLis_->Texto(vfxLis_->Fila(), c);
    // La lista sigue a la vista mientras el visor carga el reporte; un visor sin la
    // interfaz del código no recibe nada y la lista igual se cierra.
    if (lista_ && !EjecutarOperacion([&] { lista_->abrir(visor_, fila); })) return;
    // Accepting does not pass through reject, so VentanaActual keeps the code it has.
    done(QDialog::Accepted);
}

void FrmOtrLisRsi::on_CmdCancelar_clicked() { reject(); }

// The family code is put back only while VentanaActual still holds this list's own code; a value
// set elsewhere in the meantime is left alone.
void FrmOtrLisRsi::reject()
{
    // También Esc y el botón de cierre: el visor vuelve a su código de familia, y su
    // "&Nuevo" vuelve a ofrecer las fuentes.
    if (lista_ && !lista_->familia.isEmpty() && VentanaActual == lista_->codigo) VentanaActual = lista_->familia;
    QDialog::reject();
}

void FrmOtrLisRsi::MenuDeGrilla(const QPoint& posicion)
{
    // MenuGrilla is shared, so it is emptied first to keep texts of an earlier menu from showing
    // up here.
    MenuGrilla.fill(QString());
    MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(vfxLis_->Filas() - 1);
    // Las claves, el número del mes y los códigos de fuente van ocultos: se cuentan las que se ven.
    int visibles = 0;
    for (int columna = 0; columna < vfxLis_->Columnas(); ++columna)
        if (vfxLis_->AnchoColumna(columna) > 0) ++visibles;
    MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(visibles);
    std::function<void()> eliminar;
    if (ReporteEliminableDe(VentanaActual)) eliminar = [this] { EliminarReporte(); };
    MostrarMenuGrilla(vfxLis_->viewport()->mapToGlobal(posicion), eliminar);
}

// --- Eliminación del reporte más nuevo --------------------------------------------------

void FrmOtrLisRsi::EliminarReporte()
{
    // Sólo la primera fila de la lista completa: el reporte más nuevo de la gestión.
    const std::optional<ReporteEliminable> clase = ReporteEliminableDe(VentanaActual);
    // After a search, row 1 is just the first match and need not be the newest report, hence the
    // check on listaCompleta_.
    if (!clase || !listaCompleta_ || vfxLis_->Fila() != 1 || vfxLis_->Filas() < 2) return;
    if (RechazarEliminacionSoloConsulta()) return;
    ReporteElegido reporte{.clase = *clase, .listados = vfxLis_->Filas() - 1};
    // Las columnas de la clave, del número del período y de su etiqueta en cada lista.
    struct Columnas {
        int periodo;
        int etiqueta;
    };
    // Indexed by the numeric value of ReporteEliminable, so both orders must change together.
    // Index 2, for example, reads the period number from column 6 and its label from column 1.
    static const Columnas kColumnas[] = {{1, 2}, {1, 2}, {6, 1}, {7, 1}};
    const Columnas columnas = kColumnas[int(*clase)];
    bool idOk = false;
    bool periodoOk = false;
    reporte.id = vfxLis_->Texto(1, 0).trimmed().toInt(&idOk);
    reporte.periodo = vfxLis_->Texto(1, columnas.periodo).trimmed().toInt(&periodoOk);
    reporte.etiqueta = vfxLis_->Texto(1, columnas.etiqueta);
    // A key or period that is not a whole number stops here, before a 0 from the failed conversion
    // could be used to delete.
    if (!idOk || !periodoOk) return;

    // Red marks the row at stake during the questions; each way out from here on has to restore
    // the normal highlight.
    ResaltarFilaRojo(vfxLis_);
    QString aviso;
    // Only Imma has a prior check. For the other classes the operation does nothing and aviso
    // stays empty; a check that fails leaves revisado false.
    const bool revisado = EjecutarOperacion([&] {
        if (*clase == ReporteEliminable::Imma) {
            AbrirBaseDatos();
            aviso = RevisarEliminacionImma(reporte.periodo, reporte.etiqueta);
        }
    });
    if (!aviso.isEmpty()) MostrarAdvertencia(aviso);
    const TextosEliminacion textos = TextosEliminacionReporte(*clase);
    const QString periodo = reporte.etiqueta + QLatin1Char('?');
    // Evaluation stops at the first obstacle: no question is asked after a failed check or a
    // warning, and the second one comes only after a yes to the first.
    if (!revisado || !aviso.isEmpty() || !Preguntar(textos.pregunta + periodo, QStringLiteral("Que")) ||
        !Preguntar(textos.confirmacion + periodo, QStringLiteral("Exc"))) {
        ResaltarFila(vfxLis_);
        return;
    }
    bool eliminado = false;
    EjecutarOperacion([&] {
        AbrirBaseDatos();
        // The :: selects the free function; the bare name would find this method, which takes no
        // arguments. If the call throws, eliminado stays false, the same as a refusal.
        eliminado = ::EliminarReporte(reporte);
    });
    if (!eliminado) {
        ResaltarFila(vfxLis_);
        return;
    }
    if (*clase == ReporteEliminable::Raac) {
        // Se fueron todas las filas del mes: la lista se vuelve a leer entera.
        EjecutarOperacion([this] {
            AbrirBaseDatos();
            IniciarLista();
            const SentenciaLista sentencia = lista_->consulta(std::nullopt);
            CargarGrilla(vfxLis_, sentencia.sql.toStdString(), sentencia.valores, int(lista_->titulos.size()),
                         lista_->avisoVacio, false);
        });
    } else {
        // Here one row is one report, so no new query is needed; the next report moves up to row 1
        // and can be deleted in turn.
        vfxLis_->QuitarFila(1);
    }
    ResaltarFila(vfxLis_);
    MostrarInformacion(textos.exito);
    if (vfxLis_->Filas() >= 2) {
        vfxLis_->setFocus();
        return;
    }
    DeshabilitarListaVacia();
}

// Used both when the first load brings nothing and when the last report is deleted. The class has
// no step that enables these controls again, so the dialog can then only be cancelled.
void FrmOtrLisRsi::DeshabilitarListaVacia()
{
    barra_->Habilitar(false);
    for (QWidget* control : std::initializer_list<QWidget*>{barra_->Boton(), vfxLis_, chkBus_, cmdAceptar_})
        control->setEnabled(false);
    SoltarAceptar();
    FijarColorFondo(cmdCancelar_, kColorAmarillo);
    cmdCancelar_->setFocus();
}
