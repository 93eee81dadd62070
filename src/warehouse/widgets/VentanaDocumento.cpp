/*
 * Runs the shared behaviour of windows that record a document with lines in a grid: a line is
 * taken from the grid into the detail fields, corrected or removed, written back, and the whole
 * document is then checked and saved. The stage is read from the grid's selection colour by
 * Estado(), so colouring calls are also state changes and their order counts. origen_ remembers
 * whether a line came from the grid or the button, to return the focus there, and reposo_ decides
 * whether Cancelar clears the document or closes the window. PrepararDocumento must run first,
 * since the line handling uses the pointers it stores.
 */
#include "warehouse/widgets/VentanaDocumento.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "platform/widgets/SelectorFecha.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Guardas.h"
#include "shared/Mensajes.h"
#include "shared/ValoresMenu.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/ColoreoCajas.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/ComprobacionesFecha.h"
#include "shared/widgets/ControlesNombrados.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/Teclas.h"
#include "shared/widgets/ToolTips.h"
#include "shell/AyudaSupr.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Call it once, with the controls already created: a second call would connect the grid signals
// again, and each action would run twice.
void VentanaDocumento::PrepararDocumento(Grilla* lineas, QPushButton* suministro, QPushButton* agregar,
                                         QPushButton* aceptar, QPushButton* nuevo, QPushButton* cancelar,
                                         const QList<QWidget*>& detalle)
{
    lineas_ = lineas;
    cmdSuministro_ = suministro;
    cmdAgregar_ = agregar;
    cmdAceptar_ = aceptar;
    cmdNuevo_ = nuevo;
    cmdCancelar_ = cancelar;
    detalle_ = detalle;
    detalle_ << suministro << agregar;
    for (QWidget* campo : detalle_) campo->installEventFilter(this);
    nuevo->installEventFilter(this);
    cancelar->installEventFilter(this);

    // F5 en la grilla exporta sus líneas (la grilla llama al exportador registrado).
    lineas_->FijarExportable(true);
    lineas_->setMouseTracking(true);
    connect(lineas_, &Grilla::mouseMoved, this, [this](int fila, int columna) {
        lineas_->setToolTip(fila >= 1 && columna >= 0 ? lineas_->Texto(fila, columna) : QString());
    });
    connect(lineas_, &Grilla::cellDoubleClicked, this, [this](int, int) { ModificarFila(); });
    connect(lineas_, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) { TeclaGrilla(tecla); });
    // Going back to the grid in the middle of a correction abandons it; the line keeps its old
    // texts, because they change only when EscribirLinea runs.
    connect(lineas_, &Grilla::focusIn, this, [this] {
        if (Estado() == EstadoLineas::Corrigiendo) CancelarDetalle();
        ResaltarFila(lineas_);
    });
    lineas_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lineas_, &QWidget::customContextMenuRequested, this, [this](const QPoint& posicion) {
        OrigenMenu = QStringLiteral("Grilla");
        MenuGrilla.fill(QString());
        MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(lineas_->Filas() - 1);
        MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(lineas_->Columnas() - 1);
        MenuGrilla[3] = ClaseLeyenda();
        const QStringList leyenda = LeyendaGrilla();
        // At most five legend texts go to positions 4 to 8; a sixth is ignored, so the legend
        // can't reach position 10, used by Exportar.
        for (int i = 0; i < leyenda.size() && i < 5; ++i) MenuGrilla[4 + i] = leyenda[i];
        MenuGrilla[10] = QStringLiteral("Exportar");
        MostrarMenuGrilla(lineas_->viewport()->mapToGlobal(posicion), [this] { TeclaGrilla(Qt::Key_Delete); });
    });
    MostrarAyudaSupr(lineas_, QStringLiteral("Supr quita del documento la línea elegida."));
}

// There is no state field: white is Libre, yellow is Corrigiendo and so on, and a colour not
// listed here counts as Bloqueada. Changing a selection colour in the colouring helpers therefore
// changes what keys and buttons do.
VentanaDocumento::EstadoLineas VentanaDocumento::Estado() const
{
    switch (lineas_->ColorSeleccion()) {
    case kColorBlanco: return EstadoLineas::Libre;
    case kColorGrisClaro: return EstadoLineas::Elegida;
    case kColorAmarillo: return EstadoLineas::Corrigiendo;
    case kColorRojo: return EstadoLineas::Eliminando;
    case kColorCeleste: return EstadoLineas::Guardada;
    default: return EstadoLineas::Bloqueada;
    }
}

// Returning true swallows the key. The order matters: the Enter chain goes first, then the Nuevo
// and Cancelar buttons leave, so Escape pressed on them doesn't reach CancelarDetalle.
bool VentanaDocumento::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress) return QWidget::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    // Enter is consumed even when the destination is null or disabled; the focus then stays. The
    // destination is worked out on each press, so it can depend on the state of the window at that
    // moment.
    if (EsEnter(tecla) && enter_.contains(objeto)) {
        QWidget* destino = enter_.value(objeto)();
        if (destino && destino->isEnabled()) destino->setFocus();
        return true;
    }
    if (objeto == cmdNuevo_ || objeto == cmdCancelar_) {
        // F5 sólo con el documento recién guardado en pantalla.
        if (tecla == Qt::Key_F5 && Estado() == EstadoLineas::Guardada) {
            MostrarGuardado();
            return true;
        }
        return QWidget::eventFilter(objeto, evento);
    }
    if (tecla == Qt::Key_Escape) {
        CancelarDetalle();
        return true;
    }
    // Outside a correction Delete keeps its usual editing effect in the fields; during one it asks
    // to remove the whole line.
    if (tecla == Qt::Key_Delete && objeto != cmdSuministro_ && Estado() == EstadoLineas::Corrigiendo) {
        EliminarFila();
        return true;
    }
    if (tecla == Qt::Key_F2 && objeto == cmdSuministro_ && lineas_->Filas() > 1) {
        lineas_->setFocus();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

// Qt keeps a single installation of a repeated filter, so detail fields that already have it don't
// get each key twice. Fields from outside the detail list also gain the Escape and Delete handling
// of eventFilter.
void VentanaDocumento::EncadenarEnter(QWidget* campo, std::function<QWidget*()> destino)
{
    enter_.insert(campo, std::move(destino));
    campo->installEventFilter(this);
}

// Returns true when the lot is rejected. A repeat needs both the same lot text and the same supply
// number, so one lot may appear under two supplies. When row 3 is being corrected, row 3 is
// skipped; otherwise keeping its own lot would be reported as a repeat.
bool VentanaDocumento::ValidarLoteRepetido(QWidget* campo, const QString& lote, const QString& mostrado,
                                           int columnaLote, int suministro, int columnaSuministro)
{
    const int propia = Estado() == EstadoLineas::Corrigiendo ? lineas_->Fila() : -1;
    for (int fila = 1; fila < lineas_->Filas(); ++fila) {
        if (fila == propia || lineas_->Texto(fila, columnaLote) != lote) continue;
        if (lineas_->Texto(fila, columnaSuministro).toInt() != suministro) continue;
        MostrarAdvertencia("El Nº de lote (" + mostrado + ") ya fue registrado.");
        FijarColorFondo(campo, kColorAmarillo);
        campo->setFocus();
        return true;
    }
    return false;
}

void VentanaDocumento::TeclaGrilla(int tecla)
{
    if (EsEnter(tecla)) {
        if (Estado() == EstadoLineas::Elegida) ModificarFila();
    } else if (tecla == Qt::Key_Delete) {
        EliminarFila();
    } else if (tecla == Qt::Key_F2 && cmdSuministro_->isEnabled()) {
        cmdSuministro_->setFocus();
    }
}

// Starts a correction: the row goes to the detail through TomarLinea, and the yellow row tells
// EscribirLinea to overwrite it rather than add another. The supply button stays disabled until
// EditorLibre ends the correction.
void VentanaDocumento::ModificarFila()
{
    if (lineas_->Filas() <= 1) return;
    lineas_->FijarModoResaltado(Grilla::Resaltado::Siempre);
    if (lineas_->Fila() < 1) lineas_->FijarFila(1);
    TomarLinea(lineas_->Fila());
    ResaltarFilaAmarillo(lineas_);
    HabilitarDetalle(true);
    cmdSuministro_->setEnabled(false);
    cmdAgregar_->setEnabled(true);
    PrimerCampoDetalle()->setFocus();
}

// Common end of a cancelled, removed or finished line. Disabling cmdAgregar_ is also what tells
// LineaPendiente that nothing is half done.
void VentanaDocumento::EditorLibre()
{
    LimpiarDetalle();
    ColorearDetalle(kColorSombraBoton);
    HabilitarDetalle(false);
    cmdSuministro_->setEnabled(true);
    cmdAgregar_->setEnabled(false);
}

void VentanaDocumento::CancelarDetalle()
{
    if (lineas_->Filas() <= 0) return;
    // Read before the grid is recoloured, since Estado() depends on that colour.
    origen_ = Estado() == EstadoLineas::Corrigiendo ? QStringLiteral("Grilla") : QStringLiteral("Boton");
    lineas_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    GrillaHabilitadaSimple(lineas_);
    EditorLibre();
    if (origen_ == QLatin1String("Grilla")) lineas_->setFocus();
    else cmdSuministro_->setFocus();
}

// Accepting and refusing both end with the editor cleared, so a correction in progress is dropped
// even when the answer is no. The total is recalculated only after a removal.
void VentanaDocumento::EliminarFila()
{
    if (lineas_->Filas() <= 1) return;
    lineas_->FijarModoResaltado(Grilla::Resaltado::Siempre);
    if (lineas_->Fila() < 1) lineas_->FijarFila(1);
    ResaltarFilaRojo(lineas_);
    cmdSuministro_->setEnabled(true);
    const int fila = lineas_->Fila();
    if (Preguntar("¿Desea eliminar (" + lineas_->Texto(fila, ColumnaDescripcion()) + ") de la grilla?",
                  QStringLiteral("Que"))) {
        lineas_->QuitarFila(fila);
        CalcularTotal();
    }
    lineas_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    EditorLibre();
    ResaltarFila(lineas_);
    if (lineas_->Filas() <= 1) cmdSuministro_->setFocus();
    else lineas_->setFocus();
}

// Returns the row written and notes in origen_ where TerminarLinea will put the focus. With the
// title row and two lines, Filas() is 3; a new line makes it 4 and the result is 3. In a
// correction, columns beyond those in textos keep their content.
int VentanaDocumento::EscribirLinea(const QStringList& textos)
{
    int fila = lineas_->Fila();
    if (Estado() == EstadoLineas::Corrigiendo && lineas_->Filas() > 1 && fila >= 1) {
        origen_ = QStringLiteral("Grilla");
        for (int columna = 0; columna < textos.size(); ++columna) lineas_->FijarTexto(fila, columna, textos[columna]);
    } else {
        origen_ = QStringLiteral("Boton");
        lineas_->AgregarFila(textos);
        fila = lineas_->Filas() - 1;
        // Las últimas líneas quedan a la vista.
        lineas_->scrollToBottom();
    }
    return fila;
}

void VentanaDocumento::TerminarLinea()
{
    lineas_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    CalcularTotal();
    EditorLibre();
    // Recolours the row before the focus goes back: the focusIn handler would take a row still in
    // Corrigiendo as a correction to cancel.
    ResaltarFila(lineas_);
    if (origen_ == QLatin1String("Grilla")) lineas_->setFocus();
    else cmdSuministro_->setFocus();
}

// True means a line is still open and the caller must stop. An enabled cmdAgregar_ is the sign,
// for new and corrected lines alike; the colour only chooses the message.
bool VentanaDocumento::LineaPendiente()
{
    if (!cmdAgregar_->isEnabled()) return false;
    if (Estado() == EstadoLineas::Corrigiendo)
        MostrarAdvertencia(
            QStringLiteral("¡Hay un suministro en proceso de corrección de datos!\n\nPresione el botón "
                           "agregar para correjir los datos o presione (ESCAPE) para cancelarlo."));
    else
        MostrarAdvertencia(
            QStringLiteral("¡Hay un suministro en proceso de registro de datos!\n\nRegistre los datos y "
                           "presiones el botón agregar o presione (ESCAPE) para cancelarlo."));
    cmdAgregar_->setFocus();
    return true;
}

void VentanaDocumento::EmpezarDocumento()
{
    lineas_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
    GrillaHabilitadaSimple(lineas_);
    lineas_->setEnabled(true);
    reposo_ = false;
    origen_ = QStringLiteral("Boton");
}

// The saved colour puts Estado() in Guardada, which lets F5 on Nuevo or Cancelar show the document
// again. With reposo_ true, the next Cancelar closes the window.
void VentanaDocumento::QuedarGuardado()
{
    LimpiarColoresGrilla(lineas_);
    GrillaGuardadaSimple(lineas_);
    reposo_ = true;
    lineas_->setEnabled(false);
    for (QPushButton* boton : {cmdSuministro_, cmdAgregar_, cmdAceptar_}) boton->setEnabled(false);
    cmdNuevo_->setEnabled(true);
}

void VentanaDocumento::Cancelar()
{
    if (reposo_) {
        AplicarPerfilMenu();
        CerrarVentana(this);
        return;
    }
    // Asks only when there are lines that can still be accepted; refusing leaves everything as it
    // was.
    if (lineas_->Filas() > 1 && cmdAceptar_->isEnabled() &&
        !Preguntar(QStringLiteral("¿Desea cancelar los datos registrados?"), QStringLiteral("Exc")))
        return;
    VaciarGrilla(lineas_, false);
    GrillaBloqueadaSimple(lineas_);
    BloquearCabecera();
    for (QPushButton* boton : {cmdSuministro_, cmdAgregar_, cmdAceptar_, cmdNuevo_})
        FijarColorFondo(boton, kColorCaraBoton);
    FijarColorFondo(cmdCancelar_, kColorAmarillo);
    reposo_ = true;
    lineas_->setEnabled(false);
    for (QPushButton* boton : {cmdSuministro_, cmdAgregar_, cmdAceptar_}) boton->setEnabled(false);
    cmdNuevo_->setEnabled(true);
}

void VentanaDocumento::CrearBotonesDocumento()
{
    cmdAceptar_ = CrearBotonAyuda("CmdAceptar", QStringLiteral("&Aceptar"), QStringLiteral("AC1"));
    cmdNuevo_ = CrearBotonAyuda("CmdNuevo", QStringLiteral("&Nuevo"), QStringLiteral("NU1"));
    cmdCancelar_ = CrearBotonAyuda("CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));
}

// The footer uses the three buttons, so they must be created before this call. The grid is the one
// part with stretch and takes the extra height.
void VentanaDocumento::DisponerDocumento(QWidget* titulo, QLayout* numero, QLayout* cabecera, QLayout* detalle,
                                         Grilla* grilla, const QString& rotuloObservacion, QLineEdit* observacion,
                                         const QString& rotuloTotal, QLineEdit* total)
{
    auto* pie = new QGridLayout;
    pie->addWidget(CrearRotulo(rotuloObservacion, observacion), 0, 0);
    pie->addWidget(observacion, 0, 1);
    pie->addWidget(CrearRotulo(rotuloTotal, total), 0, 2);
    pie->addWidget(total, 0, 3);
    pie->setColumnStretch(1, 1);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    for (QPushButton* boton : {cmdAceptar_, cmdNuevo_, cmdCancelar_}) botones->addWidget(boton);

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(titulo);
    for (QLayout* parte : {numero, cabecera, detalle}) disposicion->addLayout(parte);
    disposicion->addWidget(grilla, 1);
    disposicion->addLayout(pie);
    disposicion->addLayout(botones);
}

QLineEdit* VentanaDocumento::CrearCajaMuestra(const char* nombre)
{
    QLineEdit* caja = CrearCajaDato(nombre);
    caja->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Un texto más largo que la caja se lee desde su comienzo, no desde su final.
    connect(caja, &QLineEdit::textChanged, caja, [caja] { caja->setCursorPosition(0); });
    return caja;
}

QPushButton* VentanaDocumento::CrearBotonSelector(const char* nombre, const QString& ayuda)
{
    QPushButton* boton = CrearBotonAyuda(nombre, QStringLiteral("..."), ayuda);
    boton->setFixedWidth(boton->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 20);
    return boton;
}

// With columna 2 and columnas 3, the label goes in column 2 and the box with its button spans
// columns 3 to 5.
void VentanaDocumento::AgregarElegido(QGridLayout* cabecera, int fila, int columna, const QString& rotulo,
                                      QLineEdit* caja, QPushButton* boton, int columnas)
{
    auto* elegido = new QHBoxLayout;
    elegido->addWidget(caja, 1);
    elegido->addWidget(boton);
    cabecera->addWidget(CrearRotulo(rotulo), fila, columna);
    cabecera->addLayout(elegido, fila, columna + 1, 1, columnas);
}

void VentanaDocumento::MostrarElegido(QLineEdit* caja, const QString& texto, int estado)
{
    caja->setText(texto);
    MarcarEstadoTexto(caja, estado);
}

void VentanaDocumento::VigilarPrograma(QComboBox* fuente, QComboBox* programa)
{
    ExigirFuenteAntesDelPrograma(programa, fuente);
}

// Looks at the position in the list, not the value: only the second item, position 1, enables the
// programme. Otherwise the choice is dropped too, so a disabled combo doesn't keep an earlier
// programme.
void VentanaDocumento::HabilitarPrograma(QComboBox* programa, int posicionFuente)
{
    const bool habilitado = posicionFuente == 1;
    if (!habilitado) ElegirEnCombo(programa, -1);
    FijarColorFondo(programa, habilitado ? kColorBlanco : kColorSombraBoton);
    programa->setEnabled(habilitado);
}

// Returns true to refuse the date. The checks run in order and stop at the first failure, which
// EjecutarOperacion reports as false. A refused movement date returns the focus to the date; a
// closed month leaves it on Aceptar.
bool VentanaDocumento::NegarFechaVentana(SelectorFecha* fecha)
{
    if (ValidarFechaGestion(fecha)) return true;
    AbrirBaseDatos();
    if (!EjecutarOperacion([fecha] { ExigirFechaMovimiento(ConexionActual(), fecha->Fecha()); })) {
        fecha->setFocus();
        return true;
    }
    if (!EjecutarOperacion([fecha] { ExigirMesAbierto(ConexionActual(), fecha->Fecha()); })) {
        FijarColorFondo(cmdAceptar_, kColorAmarillo);
        cmdAceptar_->setFocus();
        return true;
    }
    return false;
}

// Reports only the first missing contact and puts the focus on its button, not on the box. avisos
// must follow the order of elegidos, since one index reads both.
bool VentanaDocumento::NegarContactos(QLineEdit* parte, QPushButton* botonParte, const QString& avisoParte,
                                      QLineEdit* representante, QPushButton* botonRepresentante)
{
    const std::pair<QLineEdit*, QPushButton*> elegidos[] = {{parte, botonParte}, {representante, botonRepresentante}};
    const QString avisos[] = {avisoParte, QStringLiteral("Seleccione un representante de la lista de representantes.")};
    for (int i = 0; i < 2; ++i) {
        if (!elegidos[i].first->text().isEmpty()) continue;
        MostrarAdvertencia(avisos[i]);
        elegidos[i].second->setFocus();
        return true;
    }
    return false;
}

bool VentanaDocumento::NegarLineasDocumento()
{
    if (lineas_->Filas() <= 1) {
        MostrarAdvertencia(QStringLiteral("No hay suministros registrados."));
        cmdSuministro_->setFocus();
        return true;
    }
    return LineaPendiente();
}

// The window is disabled while saving, so its controls can't start a second save. guardado starts
// false and keeps that value if the operation fails before guardar returns.
bool VentanaDocumento::GuardarOcupada(const std::function<bool()>& guardar)
{
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool guardado = false;
    EjecutarOperacion([&] { guardado = guardar(); });
    QApplication::restoreOverrideCursor();
    setEnabled(true);
    return guardado;
}

void LlenarSiNo(QComboBox* generico, QComboBox* nacional)
{
    for (QComboBox* combo : {generico, nacional}) {
        combo->clear();
        AgregarItemCombo(combo, QStringLiteral("SI"), 1);
        AgregarItemCombo(combo, QStringLiteral("NO"), 2);
    }
}

// The three alerts are independent, each under its own setting. For the balance, values 1 and 3
// are passed with programme 0, value 2 waits for a chosen programme and passes it, and other
// values don't colour the code. Availability also needs the caller's disponibilidad.
void ColorearAlertasSuministro(int suministro, QComboBox* fuente, QComboBox* programa, QLineEdit* codigo,
                               QLineEdit* costo, QLineEdit* saldo, bool disponibilidad)
{
    if (AlertaSaldo == 1 && fuente->currentIndex() >= 0) {
        const int clave = DatoCombo(fuente);
        if (clave == 1 || clave == 3) ColorearSaldoTexto(codigo, suministro, clave, 0, true);
        else if (clave == 2 && programa->currentIndex() >= 0)
            ColorearSaldoTexto(codigo, suministro, 2, DatoCombo(programa), true);
    }
    if (AlertaCosto == 1) ColorearCostoTexto(costo, suministro, QStringLiteral("Valorizado"), true);
    if (disponibilidad && AlertaDisponibilidad == 1) ColorearConsumoTexto(saldo, suministro, true);
}
