/*
 * Modal window that asks the user which local supply matches one reported non-essential supply. It
 * lists active supplies of the same class, searched by code, by names or by the reported texts,
 * and lets the user accept one, register the reported one or remove one from the list. Consultar
 * runs it and returns an answer with three outcomes: accepted, whole process cancelled, or simply
 * closed. The grid's selection colour and `buscarAlEscribir_` are the state that the key, focus
 * and button handlers share. The tie itself is not stored here; the caller does that with the
 * returned id.
 */
#include "points/widgets/FrmOtrCon.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "selection/Seleccion.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/ValoresMenu.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/BusquedaEnPausa.h"
#include "shared/widgets/BusquedaUsuario.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/ControlesNombrados.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/Teclas.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/AyudaSupr.h"
#include "shell/FrmOtrMnuVar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace {

// This text is both the label in the combo and the value that Buscar and eventFilter compare with,
// so all of them must use this constant.
const QString kModoAutomatico = QStringLiteral("Búsqueda Automática (F3, Q, A, Z)");

// Los textos reportados se muestran y comparan sin apóstrofos.
QString SinApostrofos(QString texto) { return texto.replace(QLatin1Char('\''), QLatin1Char(' ')).trimmed(); }

// The wording that changes with the class: window title, heading image and the three text columns
// of the list.
struct TextosClase {
    const char* titulo;
    const char* imagen;
    const char* columnas[3];
};
// Returns null for a class outside 4 to 6. Callers must check it: the title falls back to a
// general text and the list headings to those of class 5.
const TextosClase* Textos(int clase)
{
    static const TextosClase medicamento{"Consolidación de Medicamentos NO Esenciales (",
                                         "\\Imagenes\\OtrConMed.jpg",
                                         {"Nombre Genérico", "Forma Farmacéutica", "Concentración"}};
    static const TextosClase insumo{"Consolidación de Insumos NO Esenciales (",
                                    "\\Imagenes\\OtrConIns.jpg",
                                    {"Nombre", "Presentación", "Unidad de Manejo"}};
    static const TextosClase reactivo{"Consolidación de Reactivos NO Esenciales (",
                                      "\\Imagenes\\OtrConRea.jpg",
                                      {"Nombre", "Presentación", "Unidad de Manejo"}};
    if (clase == 4) return &medicamento;
    if (clase == 5) return &insumo;
    if (clase == 6) return &reactivo;
    return nullptr;
}

}  // namespace

FrmOtrCon::FrmOtrCon(const ConsultaNoEsencial& consulta) : consulta_(consulta)
{
    // The controls must exist, with their object names, before connectSlotsByName, which pairs
    // slots such as on_CmdAceptar_clicked with a child called CmdAceptar. In the reverse order the
    // buttons would do nothing.
    CrearControles();
    QMetaObject::connectSlotsByName(this);
    txtNom_->setText(SinApostrofos(consulta_.NombreSuministro));
    txtFof_->setText(SinApostrofos(consulta_.FormaSuministro));
    txtCon_->setText(SinApostrofos(consulta_.PuntosConsolidados));
    txtNro_->setText(consulta_.ObservacionAuxiliar);
    CargarComboLista(cboCol_, 3,
                     {QStringLiteral("Código"), QStringLiteral("Suministro NO Esencial (F4)"), kModoAutomatico}, 2);
    // The window starts in automatic mode, but the first search passes true and ignores the mode:
    // it shows the first supplies of the class without a condition, and the search boxes stay
    // empty.
    ElegirModo(2);
    AplicarBusquedaUsuario(chkBus_, cmdBuscar_);
    Buscar(true);
    GrillaHabilitadaSimple(vfxSum_);
}

RespuestaNoEsencial FrmOtrCon::Consultar(const ConsultaNoEsencial& consulta)
{
    // exec blocks until the window closes, and its result code is not used. Everything is in the
    // answer, whose flags both start false, so Escape returns "no choice" and the review goes on
    // with the next row.
    FrmOtrCon ventana(consulta);
    ventana.exec();
    return ventana.Respuesta();
}

void FrmOtrCon::CrearControles()
{
    setObjectName(QStringLiteral("FrmOtrCon"));
    setModal(true);
    const TextosClase* textos = Textos(consulta_.TipoNoEsencial);
    setWindowTitle(textos ? QString::fromUtf8(textos->titulo) + consulta_.mesTexto + ')'
                          : QStringLiteral("Consolidación de Suministros NO Esenciales"));

    auto* picTit = new QLabel(this);
    picTit->setObjectName(QStringLiteral("PicTit"));
    MostrarTituloVentana(picTit, this, textos ? QString::fromLatin1(textos->imagen) : QString());
    txtNom_ = CrearCajaDato("TxtNom", this);
    txtFof_ = CrearCajaDato("TxtFof", this);
    txtCon_ = CrearCajaDato("TxtCon", this);
    txtNro_ = CrearCajaDato("TxtNro", this);
    // Only the three reported texts are aligned left; the pending count keeps the alignment given
    // by CrearCajaDato.
    for (QLineEdit* caja : {txtNom_, txtFof_, txtCon_}) caja->setAlignment(Qt::AlignLeft);
    cboCol_ = CrearCombo("CboCol", this);
    txtBus_ = CrearCaja("TxtBus", 20, this);
    txtBu1_ = CrearCaja("TxtBu1", 100, this);
    txtBu2_ = CrearCaja("TxtBu2", 50, this);
    txtBu3_ = CrearCaja("TxtBu3", 50, this);
    chkBus_ = CrearControl<QCheckBox>("ChkBus", this);
    cmdBuscar_ = CrearBoton("CmdBuscar", QStringLiteral("?"), this);
    vfxSum_ = CrearControl<Grilla>("VfxSum", this);
    vfxSum_->FijarExportable(true);
    vfxSum_->setContextMenuPolicy(Qt::CustomContextMenu);
    vfxSum_->setMouseTracking(true);
    cmdAceptar_ = CrearBoton("CmdAceptar", QStringLiteral("&Aceptar"), this);
    cmdRegistrar_ = CrearBoton("CmdRegistrar", QStringLiteral("&Registrar"), this);
    cmdCancelar_ = CrearBoton("CmdCancelar", QStringLiteral("&Cancelar"), this);
    // Enter lo atiende cada control: ningún botón se pulsa solo por ser el predeterminado.
    for (QPushButton* boton : {cmdBuscar_, cmdAceptar_, cmdRegistrar_, cmdCancelar_}) boton->setAutoDefault(false);

    // The labels repeat the wording of Textos for class 4 and for the rest, so a change of wording
    // has to be made in both places.
    const bool medicamento = consulta_.TipoNoEsencial == 4;
    auto* reportado = new QGridLayout;
    reportado->addWidget(CrearRotulo(medicamento ? QStringLiteral("Nombre Genérico") : QStringLiteral("Nombre")), 0, 0);
    reportado->addWidget(txtNom_, 0, 1, 1, 3);
    reportado->addWidget(CrearRotulo(medicamento ? QStringLiteral("Forma Farmacéutica")
                                                 : QStringLiteral("Presentación")),
                         1, 0);
    reportado->addWidget(txtFof_, 1, 1);
    reportado->addWidget(CrearRotulo(medicamento ? QStringLiteral("Concentración")
                                                 : QStringLiteral("Unidad de Manejo")),
                         1, 2);
    reportado->addWidget(txtCon_, 1, 3);
    reportado->addWidget(CrearRotulo(QStringLiteral("Pendientes")), 0, 4);
    reportado->addWidget(txtNro_, 0, 5);
    reportado->setColumnStretch(1, 1);
    reportado->setColumnStretch(3, 1);

    auto* busqueda = new QHBoxLayout;
    busqueda->addWidget(cboCol_);
    busqueda->addWidget(txtBus_, 1);
    busqueda->addWidget(txtBu1_, 3);
    busqueda->addWidget(txtBu2_, 2);
    busqueda->addWidget(txtBu3_, 2);
    busqueda->addWidget(chkBus_);
    busqueda->addWidget(cmdBuscar_);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    for (QPushButton* boton : {cmdAceptar_, cmdRegistrar_, cmdCancelar_}) botones->addWidget(boton);

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(picTit);
    disposicion->addLayout(reportado);
    disposicion->addLayout(busqueda);
    disposicion->addWidget(vfxSum_, 1);
    disposicion->addLayout(botones);
    resize(1000, 520);

    PrepararCampos(this);
    for (QLineEdit* caja : {txtBus_, txtBu1_, txtBu2_, txtBu3_}) FiltrarBusqueda(caja);
    ToolTipBoton(cmdBuscar_, QStringLiteral("BUS"));
    ToolTipBoton(cmdAceptar_, QStringLiteral("Consolidar el suministro seleccionado."));
    ToolTipBoton(cmdRegistrar_, QStringLiteral("Registrar y/o selecionar un suministro no esencial."));
    ToolTipBoton(cmdCancelar_, QStringLiteral("CA1"));
    // Después de PrepararCampos: este filtro ve las teclas primero y puede quedárselas.
    for (QWidget* control : std::initializer_list<QWidget*>{cboCol_, txtBus_, txtBu1_, txtBu2_, txtBu3_})
        control->installEventFilter(this);
    // Both conditions are tested again when the pause ends, because the mode or the check box may
    // have changed since the key was pressed.
    pausa_ = new BusquedaEnPausa(
        [this] {
            if (buscarAlEscribir_ && chkBus_->isChecked()) Buscar();
        },
        this);
    for (QLineEdit* caja : {txtBus_, txtBu1_, txtBu2_, txtBu3_})
        connect(caja, &QLineEdit::textChanged, this, [this] {
            if (buscarAlEscribir_ && chkBus_->isChecked()) pausa_->Pedir();
        });

    // The heading counts as a row, so Filas() <= 1 means an empty list. With data, entering the
    // grid highlights the row and marks Aceptar as the button Enter would press.
    connect(vfxSum_, &Grilla::focusIn, this, [this] {
        if (vfxSum_->Filas() <= 1) return;
        ResaltarFila(vfxSum_);
        Predeterminado(cmdAceptar_);
    });
    connect(vfxSum_, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) { TeclaLista(tecla); });
    connect(vfxSum_, &Grilla::mouseMoved, this, [this](int fila, int columna) {
        // Shows the whole text of the cell under the pointer, useful when a column is too narrow
        // for it. Row 0 is the heading and clears the tip.
        vfxSum_->setToolTip(fila > 0 && columna >= 0 ? vfxSum_->Texto(fila, columna) : QString());
    });
    connect(vfxSum_, &QWidget::customContextMenuRequested, this, [this](const QPoint& posicion) {
        // MenuGrilla is shared, so it is emptied first; otherwise entries left by another window
        // could appear here. The figures subtract 1 to leave out the heading row and the first
        // column.
        MenuGrilla.fill(QString());
        MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(vfxSum_->Filas() - 1);
        MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(vfxSum_->Columnas() - 1);
        MenuGrilla[10] = QStringLiteral("Exportar");
        // The menu action goes through TeclaLista as if Supr had been pressed, so it obeys the
        // same highlight check and the same confirmations.
        MostrarMenuGrilla(vfxSum_->viewport()->mapToGlobal(posicion), [this] { TeclaLista(Qt::Key_Delete); });
    });
    MostrarAyudaSupr(vfxSum_, QStringLiteral("Supr quita de la lista el suministro elegido."));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& posicion) {
        EjecutarOperacion([&] {
            AbrirBaseDatos();
            MostrarMenuDerecho(this, mapToGlobal(posicion));
        });
        CerrarBaseDatos();
    });
}

// --- Lista y búsqueda --------------------------------------------------------------

void FrmOtrCon::IniciarListaNoEsenciales()
{
    const TextosClase* textos = Textos(consulta_.TipoNoEsencial);
    // An unknown class borrows the headings of class 5, so `titulos` is never null below.
    const TextosClase* titulos = textos ? textos : Textos(5);
    IniciarGrilla(vfxSum_, 5,
                  {QStringLiteral("Id"), QStringLiteral("Código"), QString::fromUtf8(titulos->columnas[0]),
                   QString::fromUtf8(titulos->columnas[1]), QString::fromUtf8(titulos->columnas[2])});
    // The Id column has width 0: the user does not see it, but Aceptar and QuitarDeLaLista read
    // the SelId from it. The column positions are fixed by the SELECT in
    // BuscarNoEsencialesElegidos.
    AnchoColumnas(vfxSum_, 5, {0, 800, 5500, 3600, 3880});
}

void FrmOtrCon::Buscar(bool cargaInicial)
{
    // The grid is reset before the query, so if the query fails the user sees an empty list and
    // not the results of the previous search.
    IniciarListaNoEsenciales();
    BusquedaNoEsencial modo = BusquedaNoEsencial::Todos;
    if (!cargaInicial) {
        const QString texto = cboCol_->currentText();
        modo = texto == QStringLiteral("Código") ? BusquedaNoEsencial::Codigo
               : texto == kModoAutomatico        ? BusquedaNoEsencial::Automatica
                                                 : BusquedaNoEsencial::Nombre;
    }
    TablaTrabajo filas;
    EjecutarOperacion([&] {
        AbrirBaseDatos();
        filas = BuscarNoEsencialesElegidos(ConexionActual(), consulta_.TipoNoEsencial, modo, txtBus_->text(),
                                           txtBu1_->text(), txtBu2_->text(), txtBu3_->text());
    });
    CerrarBaseDatos();
    vfxSum_->AgregarFilas(std::move(filas));
    // With no results, the first load tells the user that nothing is selected for the class, while
    // later searches only highlight Registrar as the likely next step.
    if (vfxSum_->Filas() > 1) return;
    if (cargaInicial) MostrarInformacion(QStringLiteral("No hay suministros NO esenciales seleccionados."));
    else Predeterminado(cmdRegistrar_);
}

void FrmOtrCon::on_CmdBuscar_clicked() { Buscar(); }

void FrmOtrCon::ElegirModo(int indice)
{
    // Index 0 shows the single code box; 1 and 2 show the three text boxes. Hidden boxes keep
    // their text, but Buscar passes all four and the chosen mode decides which are used.
    const bool codigo = indice == 0;
    txtBus_->setVisible(codigo);
    for (QLineEdit* caja : {txtBu1_, txtBu2_, txtBu3_}) {
        caja->setVisible(!codigo);
        // En la búsqueda automática los textos son los reportados: no se teclean.
        caja->setReadOnly(indice == 2);
    }
    // Code mode may search while typing from the start. The other modes begin with it off, and in
    // them it is switched on by the first printable key seen in eventFilter.
    buscarAlEscribir_ = codigo;
    ColumnaBusquedaSuministro = indice;
}

void FrmOtrCon::on_CboCol_activated(int indice) { ElegirModo(indice); }

void FrmOtrCon::on_ChkBus_clicked(bool marcada)
{
    EjecutarOperacion([&] {
        AbrirBaseDatos();
        GuardarBusquedaUsuario(marcada ? 1 : 0, cmdBuscar_, txtBus_);
    });
    CerrarBaseDatos();
}

void FrmOtrCon::BusquedaAutomatica()
{
    // Switched off before filling the boxes, since each of the three setText calls would otherwise
    // ask for a delayed search on top of the one made at the end.
    buscarAlEscribir_ = false;
    // setCurrentIndex does not emit `activated`, so on_CboCol_activated does not run and
    // ElegirModo has to be called by hand.
    cboCol_->setCurrentIndex(2);
    ElegirModo(2);
    txtBu1_->setText(txtNom_->text());
    txtBu2_->setText(txtFof_->text());
    txtBu3_->setText(txtCon_->text());
    Buscar();
}

// isHidden tells whether the box itself was hidden. isVisible would also be false while the window
// has not yet been shown, and the answer would be wrong at that point.
bool FrmOtrCon::NombresVisibles() const { return !txtBu1_->isHidden(); }

void FrmOtrCon::FocoBusqueda()
{
    // ElegirModo leaves visible either the code box or the three text boxes, so at most one branch
    // applies. In automatic mode the read-only box still takes the focus, which keeps its shortcut
    // keys working.
    if (!txtBus_->isHidden() && txtBus_->isEnabled()) txtBus_->setFocus();
    else if (NombresVisibles() && txtBu1_->isEnabled()) txtBu1_->setFocus();
}

// "Predeterminado" es el botón que el usuario ve amarillo: el que Enter pulsaría.
void FrmOtrCon::Predeterminado(QPushButton* boton)
{
    // Only the colours change; Qt's own default button is not touched. Passing null matches
    // neither button and so clears both.
    for (QPushButton* cual : {cmdAceptar_, cmdRegistrar_})
        FijarColorFondo(cual, cual == boton ? kColorAmarillo : kColorCaraBoton);
}

bool FrmOtrCon::eventFilter(QObject* objeto, QEvent* evento)
{
    // The filter is installed on the combo and the four search boxes only. Coming back to them
    // clears the highlighted button and resets the grid, while moving from the grid to a button
    // does not, so Aceptar still finds its row.
    if (evento->type() == QEvent::FocusIn) {
        GrillaHabilitadaSimple(vfxSum_);
        Predeterminado(nullptr);
    }
    if (evento->type() != QEvent::KeyPress) return QDialog::eventFilter(objeto, evento);
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    // The combo keeps the arrows and letters to change its own option; only Enter and Escape are
    // taken from it.
    if (objeto == cboCol_) {
        if (EsEnter(tecla->key())) {
            FocoBusqueda();
            return true;
        }
        if (tecla->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        return QDialog::eventFilter(objeto, evento);
    }
    // Returning true consumes the key, so neither the box nor the dialog acts on it a second time.
    switch (tecla->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_F2:
    case Qt::Key_F3:
    case Qt::Key_F4: TeclaBusqueda(tecla->key()); return true;
    case Qt::Key_Q:
    case Qt::Key_A:
    case Qt::Key_Z:
        // The letters are shortcuts only in automatic mode, where the boxes cannot be typed in,
        // and only without modifiers. In name mode a Q falls through and is written as text.
        if (cboCol_->currentText() == kModoAutomatico && tecla->modifiers() == Qt::NoModifier) {
            BusquedaAutomatica();
            return true;
        }
        break;
    default: break;
    }
    // Teclear en una caja arma la búsqueda al escribir.
    if (!tecla->text().isEmpty() && tecla->text().at(0).isPrint()) buscarAlEscribir_ = true;
    return QDialog::eventFilter(objeto, evento);
}

void FrmOtrCon::TeclaBusqueda(int tecla)
{
    switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Cancels the search waiting for the pause; without this, the same query would run again
        // just after the one made here.
        pausa_->Cancelar();
        Buscar();
        break;
    case Qt::Key_Escape: reject(); break;
    case Qt::Key_Down:
        // Going down into an empty list has no row to reach, so the focus stays in the box and
        // Registrar is highlighted.
        if (vfxSum_->Filas() <= 1) {
            Predeterminado(cmdRegistrar_);
        } else {
            vfxSum_->setFocus();
            vfxSum_->FijarColumna(1);
        }
        break;
    case Qt::Key_Up:
        cboCol_->setFocus();
        Predeterminado(nullptr);
        break;
    // click() toggles the box and also emits `clicked`, so on_ChkBus_clicked saves the preference.
    // setChecked would change the box without saving it.
    case Qt::Key_F2: chkBus_->click(); break;
    case Qt::Key_F3: BusquedaAutomatica(); break;
    case Qt::Key_F4:
        // Switched off first so that clearing the three boxes does not ask for a search. The list
        // keeps its previous rows until the user types or presses Enter.
        buscarAlEscribir_ = false;
        cboCol_->setCurrentIndex(1);
        ElegirModo(1);
        for (QLineEdit* caja : {txtBu1_, txtBu2_, txtBu3_}) caja->clear();
        Predeterminado(nullptr);
        txtBu1_->setFocus();
        break;
    default: break;
    }
}

void FrmOtrCon::TeclaLista(int tecla)
{
    // Escape is handled before the colour check, so it closes the window even when no row is
    // highlighted.
    if (tecla == Qt::Key_Escape) {
        reject();
        return;
    }
    // The light grey selection colour stands for "a row is chosen". Without it the other keys are
    // ignored, so Supr cannot remove a row the user does not see highlighted.
    if (vfxSum_->ColorSeleccion() != kColorGrisClaro) return;
    switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter: on_CmdAceptar_clicked(); break;
    case Qt::Key_Delete: QuitarDeLaLista(); break;
    case Qt::Key_F2:
    case Qt::Key_F3:
    case Qt::Key_Q:
    case Qt::Key_A:
    case Qt::Key_Z:
        // These keys only return to the search boxes; the automatic search starts when one of them
        // is pressed again there.
        Predeterminado(nullptr);
        FocoBusqueda();
        break;
    default: break;
    }
}

// --- Quitar, aceptar, registrar, cancelar ---------------------------------------

void FrmOtrCon::QuitarDeLaLista()
{
    const int fila = vfxSum_->Fila();
    // Row 0 is the heading, which cannot be removed.
    if (fila < 1) return;
    // The row is red while the two questions are open, so the user sees which one would go.
    // Refusing either question restores the normal highlight.
    ResaltarFilaRojo(vfxSum_);
    const QString terna = vfxSum_->Texto(fila, 2) + ", " + vfxSum_->Texto(fila, 3) + ", " + vfxSum_->Texto(fila, 4);
    if (!Preguntar("¿Desea quitar (" + terna + ") de la lista de selección?", QStringLiteral("Que")) ||
        !Preguntar("¿Esta totalmente seguro de quitar (" + terna + ") de la lista de selección?",
                   QStringLiteral("Exc"))) {
        ResaltarFila(vfxSum_);
        return;
    }
    // It stays empty if the operation ends before QuitarSuministroSeleccion returns, which
    // separates a failure from the two real results and prevents the success message from being
    // shown.
    std::optional<ResultadoQuitar> resultado;
    EjecutarOperacion([&] {
        AbrirBaseDatos();
        resultado = QuitarSuministroSeleccion(ConexionActual(), vfxSum_->Texto(fila, 0).toInt());
    });
    CerrarBaseDatos();
    if (!resultado) return;
    if (*resultado == ResultadoQuitar::ConSaldo) {
        MostrarAdvertencia(QStringLiteral("No puede quitar este suministro por tener saldo en Kárdex Valorado."));
        return;
    }
    // The row leaves the grid only once the database has answered. The grid is not loaded again,
    // so a list that was cut at 20 rows shows one fewer until the next search.
    vfxSum_->QuitarFila(fila);
    ResaltarFila(vfxSum_);
    MostrarInformacion(QStringLiteral("El suministro se quitó de la lista de selección correctamente."));
    FocoBusqueda();
}

void FrmOtrCon::on_CmdAceptar_clicked()
{
    const int fila = vfxSum_->Fila();
    // Clicking the button does not go through TeclaLista, so the highlight is checked here again,
    // together with the empty list and the heading row.
    if (vfxSum_->ColorSeleccion() != kColorGrisClaro || vfxSum_->Filas() <= 1 || fila < 1) {
        MostrarAdvertencia(QStringLiteral("Seleccione el suministro que desea consolidar."));
        return;
    }
    // The listed texts are cleaned like the reported ones; otherwise "D'OR" in the list would
    // differ from a reported "D OR". The cleaned text is written to the grid only, and the
    // database keeps its own.
    for (int columna = 2; columna <= 4; ++columna)
        vfxSum_->FijarTexto(fila, columna, SinApostrofos(vfxSum_->Texto(fila, columna)));
    const QStringList reportados{txtNom_->text(), txtFof_->text(), txtCon_->text()};
    const QStringList listados{vfxSum_->Texto(fila, 2), vfxSum_->Texto(fila, 3), vfxSum_->Texto(fila, 4)};
    // The comparison is exact, including case. If the three texts are equal, the supply is
    // accepted without questions.
    if (reportados != listados) {
        QString detalle;
        bool otraInicial = false;
        for (int i = 0; i < 3; ++i) {
            detalle += "\n\nP./I. >> " + reportados[i] + "\nQUMA >> " + listados[i];
            // One different first character in any of the three texts adds a third question. "500
            // MG" against "500 MG/5 ML" asks twice, "500 MG" against "250 MG" three times, and an
            // empty text against a filled one also counts as different.
            if (reportados[i].left(1) != listados[i].left(1)) otraInicial = true;
        }
        if (!Preguntar("¿Desea consolidar estos suministros?" + detalle, QStringLiteral("Que")) ||
            !Preguntar("¿Esta seguro que estos registros son el mismo suministro?" + detalle, QStringLiteral("Exc")))
            return;
        if (otraInicial &&
            !Preguntar("¿Esta totalmente seguro que son el mismo suministro?" + detalle, QStringLiteral("Cri")))
            return;
    }
    // Filled in only after all the confirmations: any refusal above returns with the answer
    // untouched and the window open, so the user can pick another row.
    respuesta_.ConsolidacionAceptada = true;
    respuesta_.ConsolidacionCancelada = false;
    respuesta_.IdSeleccionado = vfxSum_->Texto(fila, 0).toInt();
    respuesta_.CodigoSuministro = vfxSum_->Texto(fila, 1);
    respuesta_.NombreSuministro = listados[0];
    respuesta_.FormaSuministro = listados[1];
    respuesta_.PuntosConsolidados = listados[2];
    accept();
}

void FrmOtrCon::on_CmdRegistrar_clicked()
{
    // Stays false when the user refuses, when the supply was already in the list and when the
    // operation fails; in all three cases the list has not changed and only the focus moves.
    bool escrito = false;
    {
        // The inner block ends the busy state before the focus is moved and the list searched
        // again.
        VentanaOcupada ocupada(this);
        EjecutarOperacion([&] {
            // The texts sent are those on screen, already without apostrophes, and they are the
            // ones that will be registered.
            escrito = RegistrarNoEsencialReportado(consulta_.TipoNoEsencial, txtNom_->text(), txtFof_->text(),
                                                   txtCon_->text());
        });
        CerrarBaseDatos();
    }
    if (!escrito) {
        FocoBusqueda();
        return;
    }
    // With text in the first name box, the current search is repeated so that the new supply can
    // appear. If it is empty, the boxes are filled with the reported texts, ready for the user to
    // search.
    if (!txtBu1_->text().isEmpty()) {
        Buscar();
    } else {
        txtBu1_->setText(txtNom_->text());
        txtBu2_->setText(txtFof_->text());
        txtBu3_->setText(txtCon_->text());
    }
    FocoBusqueda();
    FijarColorFondo(cmdRegistrar_, kColorCaraBoton);
}

void FrmOtrCon::on_CmdCancelar_clicked()
{
    Predeterminado(nullptr);
    // Refusing either question leaves the window open with the answer unchanged.
    if (!Preguntar(QStringLiteral("¿Desea cancelar el proceso de consolidación de suministros NO esenciales?\n\n"
                                  "AVISO:\nUna vez cancelado este proceso, el Sistema QUMA le permitirá continuar\n"
                                  "o eliminar este proceso la próxima ves que ingrese a esta ventana."),
                   QStringLiteral("Que")))
        return;
    if (!Preguntar(QStringLiteral("¿Esta seguro que desea cancelar el proceso de consolidación?"),
                   QStringLiteral("Exc")))
        return;
    // This flag is what tells the review to stop; closing with Escape leaves it false and only
    // postpones the row. accept() merely closes the window, as Consultar reads the answer and not
    // the dialog's result.
    respuesta_.ConsolidacionCancelada = true;
    accept();
}
