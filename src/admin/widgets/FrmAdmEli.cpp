/*
 * Runs the window that deletes the record chosen in a grid, a stock document or an imported
 * consolidation file, depending on the menu code it was opened with. The window starts locked;
 * "&Nuevo" asks for the password, and the operation registered for the code then fills the grid
 * and unlocks deletion. A request passes the row checks, turns the cells into a key, checks it
 * against the database, asks twice and deletes. The list is then read again. estadoInicial_
 * decides whether "&Cancelar" locks the window or closes it.
 */
#include "admin/widgets/FrmAdmEli.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Fechas.h"
#include "shared/Mensajes.h"
#include "shared/Programa.h"
#include "shared/ValoresMenu.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/ControlesNombrados.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/AyudaSupr.h"
#include "shell/FrmOtrLog.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/OperacionesClave.h"
#include "shell/Ventanas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr const char* kEliMovimientos = "AdmEliMov";
constexpr const char* kEliArchivos = "AdmEliArc";

// Both menu codes lead to the same class; the code handed to the factory decides whether the
// window deletes movements or files. The code names are constexpr, so they already have their
// value when this object is constructed at start-up.
const RegistroVentana registroFrmAdmEli({kEliMovimientos, kEliArchivos},
                                        [](const QString& codigo) { return new FrmAdmEli(codigo); });

// Las columnas ocultas que la eliminación lee de la fila.
enum ColumnaEliMovimiento {
    // The numbers must match the headings in IniciarGrillaMovimientos and the cells pushed in
    // MostrarMovimientos. Column 5 ("Movimiento") is skipped by setting kColEliSub = 6, so
    // kColEliTipo becomes 7. Inserting a column means shifting these values too, or the key would
    // be built from the wrong cells.
    kColEliEnt,
    kColEliPos,
    kColEliSal,
    kColEliNeg,
    kColEliFecha,
    kColEliSub = 6,
    kColEliTipo,
    kColEliNumero = 10,
    kColumnasEliMov = 12
};
// The implicit values give 0 and 1, then 4, then 8 and 9, so kColumnasEliArc comes out as 10, the
// number of headings in IniciarGrillaArchivos. kColEliMes is the month as text, kColEliNroMes as a
// number.
enum ColumnaEliArchivo { kColEliImm, kColEliMes, kColEliPunto = 4, kColEliNroMes = 8, kColEliPunId, kColumnasEliArc };

const QString kEliNoHayMovimientos = QStringLiteral("No hay movimientos para eliminar.");
const QString kEliMovIntermedios = QStringLiteral("No se puede eliminar movimientos intermendios.");
const QString kEliNoHayArchivos = QStringLiteral("No hay archivos de consolidación (AC) para eliminar.");
const QString kEliArcIntermedios = QStringLiteral("No se puede eliminar archivos de consolidación (AC) intermendios.");

QString NumeroEli(int valor) { return QString::number(valor); }

}  // namespace

// connectSlotsByName finds slots such as on_CmdNuevo_clicked through the object names of existing
// children, so it has to follow CrearControles. Only the load operation that fits the code is
// registered; with a code that is neither of the two, "&Nuevo" does nothing.
FrmAdmEli::FrmAdmEli(const QString& codigo) : codigo_(codigo)
{
    CrearControles();
    ConectarEventos();
    if (EsMovimiento()) RegistrarOperacionClave(codigo_, this, [this] { CargarMovimiento(); });
    if (EsArchivo()) RegistrarOperacionClave(codigo_, this, [this] { CargarArchivo(); });
    QMetaObject::connectSlotsByName(this);
    AspectoInicial();
}

bool FrmAdmEli::EsMovimiento() const { return codigo_ == QLatin1String(kEliMovimientos); }

bool FrmAdmEli::EsArchivo() const { return codigo_ == QLatin1String(kEliArchivos); }

void FrmAdmEli::CrearControles()
{
    setObjectName(QStringLiteral("FrmAdmEli"));
    setWindowTitle(QStringLiteral("Administración > Eliminaciones"));
    QString imagen;
    if (EsMovimiento()) {
        setWindowTitle(QStringLiteral("Administración > Eliminaciones > Movimiento de Suministros"));
        imagen = RutaPrograma(QStringLiteral("\\Imagenes\\AdmEliMov.jpg"));
    } else if (EsArchivo()) {
        setWindowTitle(QStringLiteral("Administración > Eliminaciones > Archivos de Consolidación (AC)"));
        imagen = RutaPrograma(QStringLiteral("\\Imagenes\\AdmEliArc.jpg"));
    }
    picTit_ = new QLabel(this);
    picTit_->setObjectName(QStringLiteral("PicTit"));
    MostrarTituloVentana(picTit_, this, imagen);

    vfxEli_ = CrearControl<Grilla>("VfxEli", this);
    vfxEli_->FijarExportable(true);
    vfxEli_->setContextMenuPolicy(Qt::CustomContextMenu);
    cmdEliminar_ = CrearBoton("CmdEliminar", QStringLiteral("&Eliminar"), this);
    cmdNuevo_ = CrearBoton("CmdNuevo", QStringLiteral("&Nuevo"), this);
    cmdCancelar_ = CrearBoton("CmdCancelar", QStringLiteral("&Cancelar"), this);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    for (QPushButton* boton : {cmdEliminar_, cmdNuevo_, cmdCancelar_}) botones->addWidget(boton);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(picTit_);
    disposicion->addWidget(vfxEli_, 1);
    disposicion->addLayout(botones);
    setTabOrder(vfxEli_, cmdEliminar_);
    setTabOrder(cmdEliminar_, cmdNuevo_);
    setTabOrder(cmdNuevo_, cmdCancelar_);
}

void FrmAdmEli::ConectarEventos()
{
    PrepararCampos(this);
    ToolTipBoton(cmdEliminar_, QStringLiteral("Eliminar el registro seleccionado."));
    ToolTipBoton(cmdNuevo_, QStringLiteral("NU4"));
    ToolTipBoton(cmdCancelar_, QStringLiteral("CA1"));
    connect(vfxEli_, &Grilla::focusIn, this, [this] { ResaltarFila(vfxEli_); });
    connect(vfxEli_, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_Delete) PedirEliminacion();
    });
    connect(vfxEli_, &QWidget::customContextMenuRequested, this, &FrmAdmEli::MenuDeGrilla);
    MostrarAyudaSupr(vfxEli_, QStringLiteral("Supr elimina el registro elegido."));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& posicion) {
        MostrarMenuDerecho(this, mapToGlobal(posicion));
        CerrarBaseDatos();
    });
}

void FrmAdmEli::MenuDeGrilla(const QPoint& posicion)
{
    MenuGrilla.fill(QString());
    // Row 0 holds the headings, so a grid with 5 rows reports 4; max keeps a fully empty grid at 0
    // instead of -1.
    MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(std::max(vfxEli_->Filas() - 1, 0));
    MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(std::max(vfxEli_->Columnas() - 1, 0));
    MostrarMenuGrilla(vfxEli_->viewport()->mapToGlobal(posicion), [this] { PedirEliminacion(); });
}

// --- Estados ------------------------------------------------------------------------

void FrmAdmEli::AspectoInicial()
{
    GrillaBloqueadaSimple(vfxEli_);
    estadoInicial_ = true;
    cmdEliminar_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
}

void FrmAdmEli::HabilitarEliminacion()
{
    // Runs only after a list loaded without failure. The grid is enabled before it gets the focus
    // because a disabled widget cannot take it, and "&Cancelar" may have left it disabled.
    // "&Nuevo" goes off, so a new load needs "&Cancelar" first.
    GrillaHabilitadaSimple(vfxEli_);
    estadoInicial_ = false;
    vfxEli_->setEnabled(true);
    cmdEliminar_->setEnabled(true);
    cmdNuevo_->setEnabled(false);
    vfxEli_->setFocus();
}

void FrmAdmEli::on_CmdNuevo_clicked()
{
    // Con la contraseña correcta corre CargarMovimiento o CargarArchivo; cancelada, nada cambia.
    if (EsMovimiento() || EsArchivo()) FrmOtrLog::Confirmar(this);
}

void FrmAdmEli::on_CmdCancelar_clicked()
{
    // "&Cancelar" works in two steps: with a list loaded, the first click empties the grid and
    // locks the window, and the next one applies the menu profile and closes it.
    if (estadoInicial_) {
        AplicarPerfilMenu();
        CerrarVentana(this);
        return;
    }
    VaciarGrilla(vfxEli_, false);
    AspectoInicial();
    vfxEli_->setEnabled(false);
}

// --- Listas -------------------------------------------------------------------------

void FrmAdmEli::IniciarGrillaMovimientos()
{
    IniciarGrilla(vfxEli_, kColumnasEliMov,
                  {QStringLiteral("EntId"), QStringLiteral("PosId"), QStringLiteral("SalId"), QStringLiteral("NegId"),
                   QStringLiteral("Fecha"), QStringLiteral("Movimiento"), QStringLiteral("Sub-Movimiento"),
                   QStringLiteral("Tipo de Movimiento"), QStringLiteral("Siglas"), QStringLiteral("F. / Reposición"),
                   QStringLiteral("Nº Doc."), QStringLiteral("Sts")});
    AnchoColumnas(vfxEli_, kColumnasEliMov, {0, 0, 0, 0, 1000, 2200, 2800, 4450, 750, 2500, 1000, 0});
}

void FrmAdmEli::IniciarGrillaArchivos()
{
    IniciarGrilla(vfxEli_, kColumnasEliArc,
                  {QStringLiteral("ImmId"), QStringLiteral("Mes"), QStringLiteral("Gestión"), QStringLiteral("Código"),
                   QStringLiteral("Punto de Información"), QStringLiteral("PI/Reg"), QStringLiteral("PI/Rep"),
                   QStringLiteral("PI/Con"), QStringLiteral("NroMes"), QStringLiteral("PunId")});
    AnchoColumnas(vfxEli_, kColumnasEliArc, {0, 1400, 800, 900, 9250, 800, 800, 800, 0, 0});
}

void FrmAdmEli::MostrarMovimientos()
{
    // The old rows go before the query runs, so whatever stops the listing leaves no stale rows
    // that could still be picked for deletion. Each row's cells follow the heading order, because
    // the key is later read back by column number.
    VaciarGrilla(vfxEli_, true);
    IniciarGrillaMovimientos();
    AbrirBaseDatos();
    std::vector<QStringList> filas;
    for (const DocumentoEliminable& d : ListarMovimientos())
        filas.push_back({NumeroEli(d.clave.entrada), NumeroEli(d.clave.positivo), NumeroEli(d.clave.salida),
                         NumeroEli(d.clave.negativo), FechaTexto(d.fecha), d.movimiento, d.subMovimiento, d.tipo,
                         d.siglas, d.fuente, d.numero, QStringLiteral("1")});
    vfxEli_->AgregarFilas(std::move(filas));
}

void FrmAdmEli::MostrarArchivos()
{
    VaciarGrilla(vfxEli_, true);
    IniciarGrillaArchivos();
    AbrirBaseDatos();
    std::vector<QStringList> filas;
    for (const ArchivoEliminable& a : ListarArchivos())
        filas.push_back({NumeroEli(a.imm), a.mesTexto, NumeroEli(a.gestion), a.codigo, a.punto, a.registrados,
                         a.reportados, a.consolidados, NumeroEli(a.mes), NumeroEli(a.puntoId)});
    vfxEli_->AgregarFilas(std::move(filas));
}

void FrmAdmEli::CargarMovimiento()
{
    if (EjecutarOperacion([this] { MostrarMovimientos(); })) HabilitarEliminacion();
}

void FrmAdmEli::CargarArchivo()
{
    if (!EjecutarOperacion([this] { MostrarArchivos(); })) return;
    HabilitarEliminacion();
    // Una lista vacía lo dice al abrirse, no recién al pulsar "&Eliminar".
    if (vfxEli_->Filas() < 2) MostrarAdvertencia(kEliNoHayArchivos);
}

// --- Eliminación --------------------------------------------------------------------

void FrmAdmEli::on_CmdEliminar_clicked() { PedirEliminacion(); }

// Single entry for the button, the Supr key and the grid menu. The last two do not look at whether
// cmdEliminar_ is enabled, so the row count checks in both branches are what stops a request made
// without a list.
void FrmAdmEli::PedirEliminacion()
{
    if (EsMovimiento()) PedirEliminacionMovimiento();
    else if (EsArchivo()) PedirEliminacionArchivo();
}

int FrmAdmEli::EnteroCelda(int fila, int columna) const
{
    // Una celda que no es un número entero no nombra ningún registro.
    bool numero = false;
    // toInt also fails on an empty text or a number too large for int. " 57 " gives 57 after
    // trimming, while "" and "12a" give -1 instead of the 0 that toInt itself returns on failure.
    const int valor = vfxEli_->Texto(fila, columna).trimmed().toInt(&numero);
    return numero ? valor : -1;
}

ClaveDocumentoAlmacen FrmAdmEli::ClaveMovimientoFila() const
{
    // Reads row 1 and not the current row: PedirEliminacionMovimiento has already refused any
    // other. The ids go back in the order in which MostrarMovimientos wrote them.
    return {EnteroCelda(1, kColEliEnt), EnteroCelda(1, kColEliPos), EnteroCelda(1, kColEliSal),
            EnteroCelda(1, kColEliNeg)};
}

ClaveArchivoImportado FrmAdmEli::ClaveArchivoFila(int fila) const
{
    return {EnteroCelda(fila, kColEliImm), EnteroCelda(fila, kColEliNroMes), EnteroCelda(fila, kColEliPunId),
            vfxEli_->Texto(fila, kColEliMes), vfxEli_->Texto(fila, kColEliPunto)};
}

void FrmAdmEli::PedirEliminacionMovimiento()
{
    if (vfxEli_->Filas() < 2) {
        MostrarAdvertencia(kEliNoHayMovimientos);
        return;
    }
    // The row must carry the light gray highlight and be row 1. With documents on rows 1 to 3, a
    // request on row 2 or 3 is refused, so documents can only be removed one at a time from the
    // top of the list.
    if (vfxEli_->ColorSeleccion() != kColorGrisClaro || vfxEli_->Fila() != 1) {
        MostrarAdvertencia(kEliMovIntermedios);
        return;
    }
    // The lambda returns nothing, so a refusal or a "no" inside it still counts as finished; those
    // paths repaint the row themselves. This call covers an operation that was cut short, which
    // could otherwise leave the row red.
    if (!EjecutarOperacion([this] { EliminarMovimientoFila(); })) VolverAFilaGris();
}

void FrmAdmEli::PedirEliminacionArchivo()
{
    if (vfxEli_->Filas() < 2) {
        MostrarAdvertencia(kEliNoHayArchivos);
        return;
    }
    if (!EjecutarOperacion([this] { EliminarArchivoFila(); })) VolverAFilaGris();
}

bool FrmAdmEli::ConfirmarEliminacion(const QString& primera, const QString& segunda)
{
    if (Preguntar(primera, QStringLiteral("Que")) && Preguntar(segunda, QStringLiteral("Exc"))) return true;
    VolverAFilaGris();
    return false;
}

void FrmAdmEli::VolverAFilaGris()
{
    // With headings only there is no row to paint. ResaltarFila is called directly because
    // setFocus raises no focus event when the grid already has the focus.
    if (vfxEli_->Filas() < 2) return;
    ResaltarFila(vfxEli_);
    vfxEli_->setFocus();
}

void FrmAdmEli::EliminarMovimientoFila()
{
    ResaltarFilaRojo(vfxEli_);
    FijarColorFondo(cmdEliminar_, kColorCaraBoton);
    const ClaveDocumentoAlmacen clave = ClaveMovimientoFila();
    AbrirBaseDatos();
    QString rechazo = RechazoMovimiento(clave);
    if (!rechazo.isEmpty()) {
        MostrarAdvertencia(rechazo);
        VolverAFilaGris();
        return;
    }
    const QString numero = vfxEli_->Texto(1, kColEliNumero);
    if (!ConfirmarEliminacion(QStringLiteral("¿Desea eliminar el Nº Doc. (") + numero + QStringLiteral(") de: ") +
                                  vfxEli_->Texto(1, kColEliSub) + QStringLiteral(" por ") +
                                  vfxEli_->Texto(1, kColEliTipo) + QStringLiteral(" de fecha ") +
                                  vfxEli_->Texto(1, kColEliFecha) + '?',
                              QStringLiteral("¿Esta totalmente seguro que desea eliminar el Nº Doc. (") + numero +
                                  QStringLiteral(")?")))
        return;
    {
        // The inner block ends ocupada before any message is shown. EliminarMovimiento can still
        // refuse a key that RechazoMovimiento let pass, so its answer is checked too.
        const VentanaOcupada ocupada(this);
        rechazo = EliminarMovimiento(clave);
    }
    if (!rechazo.isEmpty()) {
        MostrarAdvertencia(rechazo);
        VolverAFilaGris();
        return;
    }
    MostrarMovimientos();
    TerminarEliminacion(QStringLiteral("El movimiento se eliminó correctamente."));
}

void FrmAdmEli::EliminarArchivoFila()
{
    const int fila = vfxEli_->Fila();
    const ClaveArchivoImportado clave = ClaveArchivoFila(fila);
    AbrirBaseDatos();
    // Evaluated left to right: the database is asked only when the current row is a data row with
    // the gray highlight. A refusal here returns with no repainting because the row has not been
    // turned red yet.
    if (vfxEli_->ColorSeleccion() != kColorGrisClaro || fila < 1 || !RechazoArchivoUltimo(clave).isEmpty()) {
        MostrarAdvertencia(kEliArcIntermedios);
        return;
    }
    ResaltarFilaRojo(vfxEli_);
    FijarColorFondo(cmdEliminar_, kColorCaraBoton);
    QString rechazo = RechazoArchivoConsolidado(clave);
    if (!rechazo.isEmpty()) {
        MostrarAdvertencia(rechazo);
        VolverAFilaGris();
        return;
    }
    const QString deQue = clave.mesTexto + QStringLiteral(" del ") + clave.punto + '?';
    if (!ConfirmarEliminacion(QStringLiteral("¿Desea eliminar el archivo de consolidación (AC) de ") + deQue,
                              QStringLiteral("¿Esta totalmente seguro que desea eliminar el archivo de consolidación "
                                             "(AC) de ") +
                                  deQue))
        return;
    {
        const VentanaOcupada ocupada(this);
        rechazo = EliminarArchivo(clave);
    }
    if (!rechazo.isEmpty()) {
        MostrarAdvertencia(rechazo);
        VolverAFilaGris();
        return;
    }
    MostrarArchivos();
    TerminarEliminacion(QStringLiteral("El archivo de consolidación (AC) se eliminó correctamente."));
}

void FrmAdmEli::TerminarEliminacion(const QString& mensaje)
{
    ResaltarFila(vfxEli_);
    MostrarInformacion(mensaje);
    // Two rows or more means at least one record is left, so the focus returns to the grid for
    // another deletion. After the last one, "&Cancelar" is the step offered.
    if (vfxEli_->Filas() >= 2) {
        vfxEli_->setFocus();
        return;
    }
    FijarColorFondo(cmdCancelar_, kColorAmarillo);
    cmdCancelar_->setFocus();
}
