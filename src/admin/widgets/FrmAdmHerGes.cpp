/*
 * Runs one window in two modes, chosen by the code given to the constructor: closing the current
 * year to open the next, or listing closed years to open, delete or recover. In the first, Nuevo
 * asks for the password, AbrirGestion keeps the prepared data in apertura_, and Aceptar uses it
 * after checks, questions and a backup. In the second, the text of the grid's state column decides
 * which actions are allowed. direcciones_ runs parallel to the grid rows, and ventanaInicial_
 * decides whether Cancelar closes the window or returns it to the start.
 */
#include "admin/widgets/FrmAdmHerGes.h"

#include "admin/GestionesCerradas.h"

#include "database/Respaldos.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Fechas.h"
#include "shared/Mensajes.h"
#include "shared/Servicios.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/ControlesNombrados.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/Teclas.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/AyudaSupr.h"
#include "shell/FrmOtrLog.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/OperacionesClave.h"
#include "shell/Ventanas.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>
#include <vector>

namespace {

// Both menu codes share one factory; the code is passed on because the constructor picks the mode
// from it.
const RegistroVentana registroGestiones({kCodigoAbrirGestion, kCodigoGestionesCerradas},
                                        [](const QString& codigo) { return new FrmAdmHerGes(codigo); });

// Columnas de la grilla de las gestiones antes de los contadores.
enum ColumnaGestion { ColGesId, ColGesNro, ColGesDir, ColGesFch, ColGesEstado, ColGesContadores };

// The two mode tests compare the whole code. A code that matches neither leaves the window with
// its generic title, and Aceptar then answers with an error.
bool ModoAbrirGestion(const QString& codigo) { return codigo == QLatin1String(kCodigoAbrirGestion); }
bool ModoGestionesCerradas(const QString& codigo) { return codigo == QLatin1String(kCodigoGestionesCerradas); }

// Los estados del archivo de una gestión cerrada en la columna "Estado".
const QString kEstadoGesActiva = QStringLiteral("Activa");
// These texts are the row's state as well as its label: EstadoFila reads the cell back and
// TeclaGestion and AceptarGestionCerrada compare it with these constants, so writing a state in
// other words would disable its actions.
const QString kEstadoGesNoEncontrada = QStringLiteral("NO encontrada");
const QString kEstadoGesEliminada = QStringLiteral("Eliminada");
const QString kEstadoGesRecuperada = QStringLiteral("Recuperada");

}  // namespace

// The order matters: the controls must exist before CargarModo writes their texts, and must have
// their object names before the slots are connected by name.
FrmAdmHerGes::FrmAdmHerGes(const QString& codigo) : codigo_(codigo)
{
    CrearControles();
    CargarModo();
    // The password window runs whatever operation is registered under this window's code, so each
    // mode registers its own: opening the next year here, deleting a closed year's file below.
    if (ModoAbrirGestion(codigo_)) RegistrarOperacionClave(codigo_, this, [this] { AbrirGestion(); });
    if (ModoGestionesCerradas(codigo_)) RegistrarOperacionClave(codigo_, this, [this] { EliminarBaseDatos(); });
    // Qt pairs on_CmdAceptar_clicked with the child named "CmdAceptar", and so on; renaming a
    // button without its slot would leave it unconnected.
    QMetaObject::connectSlotsByName(this);
    AspectoInicial();
}

void FrmAdmHerGes::CrearControles()
{
    setObjectName(QStringLiteral("FrmAdmHerGes"));
    setWindowTitle(QStringLiteral("Administración > Herramientas > Gestiones"));

    txtGes_ = CrearCajaDato("TxtGes", this);
    QFont negrita = txtGes_->font();
    negrita.setBold(true);
    txtGes_->setFont(negrita);
    vfxGes_ = new Grilla(this);
    vfxGes_->setObjectName(QStringLiteral("VfxGes"));
    vfxGes_->FijarExportable(true);
    vfxGes_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Without tracking, Qt reports mouse moves only while a button is pressed, and AyudaGrilla
    // would not follow the pointer.
    vfxGes_->setMouseTracking(true);
    // Los saldos de los lotes sólo cruzan el borrado del año: nunca se muestran.
    vfxInv_ = new Grilla(this);
    vfxInv_->setObjectName(QStringLiteral("VfxInv"));
    vfxInv_->setVisible(false);
    lblTex_ = new QLabel(QStringLiteral("Todos"), this);
    lblTex_->setObjectName(QStringLiteral("LblTex"));
    lblTex_->setWordWrap(true);
    cmdAceptar_ = CrearBoton("CmdAceptar", QStringLiteral("&Aceptar"), this);
    cmdNuevo_ = CrearBoton("CmdNuevo", QStringLiteral("&Nuevo"), this);
    cmdCancelar_ = CrearBoton("CmdCancelar", QStringLiteral("&Cancelar"), this);

    auto* franja = new QLabel(this);
    franja->setObjectName(QStringLiteral("PicTit"));
    MostrarTituloVentana(franja, this,
                         ModoAbrirGestion(codigo_)        ? QStringLiteral("Imagenes/AdmHerGesAbr.jpg")
                         : ModoGestionesCerradas(codigo_) ? QStringLiteral("Imagenes/AdmHerGesCer.jpg")
                                                          : QString());

    auto* botones = new QHBoxLayout;
    botones->addWidget(lblTex_, 1);
    // The label takes the spare width and may wrap over several lines; bottom alignment keeps the
    // buttons on one base line whatever its height.
    for (QPushButton* boton : {cmdAceptar_, cmdNuevo_, cmdCancelar_}) botones->addWidget(boton, 0, Qt::AlignBottom);

    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(franja);
    disposicion->addWidget(txtGes_);
    disposicion->addWidget(vfxGes_, 1);
    disposicion->addWidget(vfxInv_);
    disposicion->addLayout(botones);

    PrepararCampos(this);
    ToolTipBoton(cmdCancelar_, QStringLiteral("CA1"));

    // Filas counts the title row, so 1 means there is no data. In closed-years mode a click also
    // looks for the file again, which refreshes a state that has gone stale.
    connect(vfxGes_, &Grilla::cellClicked, this, [this] {
        if (vfxGes_->Filas() <= 1) return;
        ResaltarFila(vfxGes_);
        if (ModoGestionesCerradas(codigo_)) VerificarArchivoGestion();
    });
    // The selection colour doubles as a flag: grey means a row is chosen, while yellow or red
    // means a question about it is pending, and keys are then ignored.
    connect(vfxGes_, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) {
        // Sólo con una fila elegida (gris); F5 exporta la grilla en todo estado.
        if (vfxGes_->ColorSeleccion() != kColorGrisClaro) return;
        if (EsEnter(tecla)) cmdAceptar_->setFocus();
        else TeclaGestion(tecla);
    });
    connect(vfxGes_, &Grilla::mouseMoved, this, &FrmAdmHerGes::AyudaGrilla);
    connect(vfxGes_, &QWidget::customContextMenuRequested, this, &FrmAdmHerGes::MenuDeGestiones);
    if (ModoGestionesCerradas(codigo_))
        MostrarAyudaSupr(vfxGes_, QStringLiteral("Supr elimina la base de datos de la gestión elegida."));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& posicion) {
        // The request brings a position relative to this window, while the menu is placed in
        // screen coordinates.
        MostrarMenuDerecho(this, mapToGlobal(posicion));
        CerrarBaseDatos();
    });
}

void FrmAdmHerGes::CargarModo()
{
    if (ModoGestionesCerradas(codigo_)) {
        setWindowTitle(QStringLiteral("Administración > Herramientas > Abrir Gestiones Cerradas"));
        lblTex_->setText(QStringLiteral(
            "La gestión que seleccione para abrir solo estará disponible para reportes, gráficas y exportación de "
            "archivos de consolidación. Una vez abierta alguna gestión cerrada, para volver a la gestión actual solo "
            "debe salir del sistema y volver a ingresar nuevamente. Si el Estado de la gestón es: NO encontrada, "
            "presinando la tecla INSERT tiene la opción de recuperarla con el Back Up correspondiente. Tambien tiena "
            "la opción de eliminarla presinando la tacla DELETE o SUPR."));
        ToolTipBoton(cmdAceptar_, QStringLiteral("Abrir gestiones cerradas."));
        ToolTipBoton(cmdNuevo_, QStringLiteral("Habilitar ventana para abrir una gestión cerrada."));
        return;
    }
    if (!ModoAbrirGestion(codigo_)) return;
    // Used for the labels alone: with 2025 as the current year they say 2026. The year really
    // opened is the one in apertura_, filled by PrepararApertura.
    const QString nueva = QString::number(GestionActual + 1);
    setWindowTitle(QStringLiteral("Administración > Herramientas > Abrir Gestión ") + nueva);
    lblTex_->setText(QStringLiteral("El Sistema QUMA creará una copia de la base de datos de la gestión ") +
                     QString::number(GestionActual) +
                     QStringLiteral(" para poder acceder a esta información más adelante, siempre y cuando no muevan "
                                    "el sistema a otra computadora."));
    ToolTipBoton(cmdAceptar_, QStringLiteral("Abrir gestión ") + nueva + '.');
    ToolTipBoton(cmdNuevo_, QStringLiteral("Habilitar ventana para abrir nueva gestión."));
}

// --- Grillas ----------------------------------------------------------------------

void FrmAdmHerGes::IniciarGrillaGestiones()
{
    QStringList titulos{QStringLiteral("Nº"), QStringLiteral("Gestión"), QStringLiteral("Dirección"),
                        QStringLiteral("Fecha"), QStringLiteral("Estado")};
    // The counter titles follow the five fixed columns, so counter i sits in column
    // ColGesContadores + i, a rule AyudaGrilla relies on.
    titulos << TitulosContadoresGestion();
    IniciarGrilla(vfxGes_, titulos);
    // Widths are in twips, 15 to a pixel as in AnchoEstado, so 720 is 48 pixels. The loop adds one
    // width per counter: the first six get 720 and the rest 600.
    QList<int> anchos{400, 720, 1700, 1000, 1250};
    for (int i = 0; i < kContadoresGestion; ++i) anchos << (i < 6 ? 720 : 600);
    AnchoColumnas(vfxGes_, anchos);
}

// The column order here must match the order in which MostrarApertura builds each lot row, because
// the values are placed by position.
void FrmAdmHerGes::IniciarGrillaLotes()
{
    IniciarGrilla(vfxInv_,
                  {QStringLiteral("SelId"), QStringLiteral("LotId"), QStringLiteral("LotNro"), QStringLiteral("LotGen"),
                   QStringLiteral("LotNac"), QStringLiteral("LotVto"), QStringLiteral("LotCos"),
                   QStringLiteral("LotSdo"), QStringLiteral("FinId"), QStringLiteral("PrgId")});
    AnchoColumnas(vfxInv_, {800, 800, 1500, 800, 800, 1500, 1500, 1500, 800, 800});
}

void FrmAdmHerGes::LimpiarTextoGestion() { txtGes_->clear(); }

// Row 0 holds the titles, so data row 3 is entry 2 of the list. value() gives an empty string
// instead of failing when the index is out of range.
QString FrmAdmHerGes::DireccionFila() const { return direcciones_.value(vfxGes_->Fila() - 1); }

void FrmAdmHerGes::VaciarGrillasGestion()
{
    // The addresses are emptied together with the rows; leftovers would shift the pairing and
    // DireccionFila would return another year's file.
    direcciones_.clear();
    LimpiarTextoGestion();
    VaciarGrilla(vfxGes_, true);
    VaciarGrilla(vfxInv_, true);
    IniciarGrillaGestiones();
    IniciarGrillaLotes();
}

void FrmAdmHerGes::ColorearTextoGestion(quint32 color) { FijarColorFondo(txtGes_, color); }

// Adds a row and its stored address in one step, which keeps direcciones_ aligned with the grid.
// Adding rows by another route would break DireccionFila.
void FrmAdmHerGes::AgregarFilaGestion(const FilaGestion& fila, const QString& direccion, const QString& estado)
{
    // Se guarda con la barra invertida de siempre delante ("\bdQuma_2026.mdb"); se muestra el
    // archivo dentro de la carpeta del programa, con las barras del sistema.
    QString visible = direccion;
    if (visible.startsWith(QLatin1Char('\\'))) visible.remove(0, 1);
    visible = QDir::toNativeSeparators(visible.replace(QLatin1Char('\\'), QLatin1Char('/')));
    direcciones_ << direccion;
    // The cell order follows ColumnaGestion; the counters come last because they start at
    // ColGesContadores.
    QStringList textos{QString::number(fila.id), QString::number(fila.numero), visible, FechaTexto(fila.fecha), estado};
    for (int contador : fila.contadores) textos << QString::number(contador);
    vfxGes_->AgregarFila(textos);
}

// Shows the prepared opening: the year being closed goes in row 1 and the new one in row 2.
// QuedarAbierta later changes the states by those fixed positions, so the order must stay.
void FrmAdmHerGes::MostrarApertura(const AperturaPreparada& apertura)
{
    VaciarGrillasGestion();
    txtGes_->setText(QStringLiteral(" Abrir gestión ") + QString::number(apertura.nueva.numero));
    // The closing year is listed under its own yearly file name, while the new year takes over the
    // working file, bdQuma.mdb.
    AgregarFilaGestion(apertura.cierre, DireccionGestion(apertura.cierre.numero), QStringLiteral("Abierta"));
    AgregarFilaGestion(apertura.nueva, QStringLiteral("\\bdQuma.mdb"), QStringLiteral("Por abrir"));
    // The rows are built first and handed to the grid in a single call, moved rather than copied.
    std::vector<QStringList> lotes;
    lotes.reserve(apertura.lotes.size());
    const auto marca = [](bool valor) { return valor ? QStringLiteral("SI") : QStringLiteral("NO"); };
    for (const SaldoLoteApertura& lote : apertura.lotes)
        lotes.push_back({QString::number(lote.suministro), QString::number(lote.lote), lote.numero,
                         marca(lote.generico), marca(lote.nacional), FechaTexto(lote.vencimiento), lote.costo,
                         QString::number(lote.saldo), QString::number(lote.fuente), QString::number(lote.programa)});
    vfxInv_->AgregarFilas(std::move(lotes));

    AspectoLista();
}

void FrmAdmHerGes::AspectoLista()
{
    ColorearTextoGestion(kColorBlanco);
    GrillaHabilitadaSimple(vfxGes_);
    // From here Cancelar empties the list and goes back to the initial state instead of closing
    // the window.
    ventanaInicial_ = false;
    vfxGes_->setEnabled(true);
    cmdAceptar_->setEnabled(true);
    cmdNuevo_->setEnabled(false);
    FijarColorFondo(cmdAceptar_, kColorAmarillo);
    cmdAceptar_->setFocus();
}

// Over a data row the tip is that row's year. Over the titles it is the counter's help: column 7
// gives counter 2, while a fixed column such as 3 gives -2 and clears the tip.
void FrmAdmHerGes::AyudaGrilla(int fila, int columna)
{
    // Sin filas de datos la ayuda queda como estaba.
    if (vfxGes_->Filas() <= 1 || columna < 0) return;
    if (fila > 0) {
        vfxGes_->setToolTip(vfxGes_->Texto(fila, ColGesNro));
        return;
    }
    const QStringList ayudas = AyudasContadoresGestion();
    const int contador = columna - ColGesContadores;
    vfxGes_->setToolTip(contador >= 0 && contador < ayudas.size() ? ayudas[contador] : QString());
}

void FrmAdmHerGes::MenuDeGestiones(const QPoint& posicion)
{
    // MenuGrilla is shared and its entries have fixed positions, so it is wiped first to keep
    // another menu's texts from showing up here.
    MenuGrilla.fill(QString());
    MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(vfxGes_->Filas() - 1);
    MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(vfxGes_->Columnas() - 1);
    MenuGrilla[10] = QStringLiteral("Exportar");
    std::function<void()> eliminar;
    // The menu's delete goes through TeclaGestion, so the state test and the two questions apply
    // just as with the key. In the other mode the function stays empty.
    if (ModoGestionesCerradas(codigo_)) eliminar = [this] { TeclaGestion(Qt::Key_Delete); };
    MostrarMenuGrilla(vfxGes_->viewport()->mapToGlobal(posicion), eliminar);
}

// --- Estados ----------------------------------------------------------------------

void FrmAdmHerGes::AspectoInicial()
{
    ColorearTextoGestion(kColorSombraBoton);
    GrillaBloqueadaSimple(vfxGes_);
    // With nothing loaded, Cancelar closes the window.
    ventanaInicial_ = true;
    vfxGes_->setEnabled(false);
    cmdAceptar_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
}

// Marks Aceptar as the next step after a refusal or failure. apertura_ is kept, so the user can
// try again without repeating the password and the preparation.
void FrmAdmHerGes::DetenerEnAceptar()
{
    FijarColorFondo(cmdAceptar_, kColorAmarillo);
    cmdAceptar_->setFocus();
}

void FrmAdmHerGes::QuedarAbierta()
{
    vfxGes_->FijarTexto(1, ColGesEstado, QStringLiteral("Cerrada"));
    vfxGes_->FijarTexto(2, ColGesEstado, QStringLiteral("Abierta"));
    AspectoHecho();
    // The preparation is spent once the year is open; dropping it makes a second Aceptar end in
    // the error branch instead of opening again.
    apertura_.reset();
}

// The work is finished: Aceptar and Nuevo are both off, and ventanaInicial_ goes back to true so
// that Cancelar closes the window at once.
void FrmAdmHerGes::AspectoHecho()
{
    ColorearTextoGestion(kColorCeleste);
    GrillaGuardadaSimple(vfxGes_);
    ventanaInicial_ = true;
    cmdAceptar_->setEnabled(false);
    cmdNuevo_->setEnabled(false);
    vfxGes_->setEnabled(false);
}

// --- Botones ----------------------------------------------------------------------

void FrmAdmHerGes::on_CmdNuevo_clicked()
{
    // Con la contraseña correcta corre AbrirGestion; cancelada, nada cambia.
    if (ModoAbrirGestion(codigo_)) FrmOtrLog::Confirmar(this);
    else if (ModoGestionesCerradas(codigo_)) EjecutarOperacion([this] { CargarGestionesCerradas(); });
}

void FrmAdmHerGes::AbrirGestion()
{
    EjecutarOperacion([this] {
        // Prepared in a local first, so a cancelled or failed preparation leaves apertura_ and the
        // screen as they were.
        std::optional<AperturaPreparada> apertura;
        {
            // The inner block ends the busy state before the result is shown.
            const VentanaOcupada ocupada(this);
            apertura = PrepararApertura();
        }
        if (!apertura) return;
        apertura_ = std::move(apertura);
        MostrarApertura(*apertura_);
    });
}

void FrmAdmHerGes::on_CmdAceptar_clicked()
{
    FijarColorFondo(cmdAceptar_, kColorCaraBoton);
    if (ModoGestionesCerradas(codigo_)) {
        EjecutarOperacion([this] { AceptarGestionCerrada(); });
        return;
    }
    // Covers an unknown mode and an opening that was not prepared; past this point apertura_ can
    // be dereferenced.
    if (!ModoAbrirGestion(codigo_) || !apertura_) {
        MostrarError("ACError");
        return;
    }
    // AceptarApertura handles the refusals itself; this covers an operation cut short, so the
    // button is highlighted in both cases.
    if (!EjecutarOperacion([this] { AceptarApertura(); })) DetenerEnAceptar();
}

void FrmAdmHerGes::AceptarApertura()
{
    const QString nueva = QString::number(apertura_->nueva.numero);
    // The order is the safeguard: check the data, ask, save the backup, ask again. The first false
    // stops the chain, and nothing has been opened yet at that point.
    if (!ComprobarApertura(*apertura_) || !PreguntarApertura(nueva) || !GuardarBackUpAntesAbrir(nueva) ||
        !ContinuarApertura(nueva)) {
        DetenerEnAceptar();
        return;
    }
    ResultadoApertura resultado = ResultadoApertura::NoAbierta;
    {
        const VentanaOcupada ocupada(this);
        resultado = AbrirGestionSiguiente(*apertura_);
    }
    if (resultado == ResultadoApertura::NoAbierta) {
        DetenerEnAceptar();
        return;
    }
    // The screen is updated before any message, because every result left here means the year is
    // open, even if compacting or reading it again failed.
    QuedarAbierta();
    // La gestión abierta que no se pudo volver a leer ya pidió ingresar de nuevo.
    if (resultado == ResultadoApertura::Abierta)
        MostrarInformacion(QStringLiteral("La gestión ") + QString::number(GestionActual) +
                           QStringLiteral(" se abrió correctamente."));
    else if (resultado == ResultadoApertura::AbiertaSinCompactar)
        MostrarAdvertencia(QStringLiteral("La gestión %1 se abrió, pero la Base de Datos del Sistema QUMA no se pudo "
                                          "compactar.")
                               .arg(GestionActual));
    FijarColorFondo(cmdCancelar_, kColorAmarillo);
    cmdCancelar_->setFocus();
}

// Three questions in a row; the first "no" ends them. The last one is the consent to the backup,
// so refusing the backup also refuses the opening.
bool FrmAdmHerGes::PreguntarApertura(const QString& nueva)
{
    return Preguntar(QStringLiteral("¿Desea abrir la Gestión ") + nueva + '?', QStringLiteral("Que")) &&
           Preguntar(QStringLiteral("¿Esta totalmente seguro de abrir la gestión ") + nueva + '?',
                     QStringLiteral("Exc")) &&
           Preguntar(QStringLiteral("Antes de abrir la gestión ") + nueva +
                         QStringLiteral(" es necesario que guarde un Back Up del Sistema QUMA.\n¿Desea guardar un "
                                        "Back Up del Sistema QUMA?"),
                     QStringLiteral("Exc"));
}

// El Back Up obligatorio: sólo uno escrito y comprobado en este intento deja seguir.
bool FrmAdmHerGes::GuardarBackUpAntesAbrir(const QString& nueva)
{
    PedidoRespaldo pedido(ClaseRespaldo::AntesAbrirGestion);
    // The busy state begins when the backup reports its start, not when it is requested. The
    // callback refers to this local, so it must not be called after this method returns.
    std::optional<VentanaOcupada> ocupada;
    pedido.alEmpezar = [this, &ocupada] { ocupada.emplace(this); };
    const ResultadoRespaldo resultado = GuardarRespaldo(pedido);
    // Ends the busy state before the message that waits for the user.
    ocupada.reset();
    if (resultado != ResultadoRespaldo::Guardado) return false;
    MostrarInformacion(QStringLiteral("El Back Up antes de abrir gestión ") + nueva +
                       QStringLiteral(" se guardó correctamente."));
    return true;
}

// Cancelling needs two answers: "yes" to the first question continues; "no" and then "yes"
// cancels; "no" and then "no" counts as a change of mind and continues.
bool FrmAdmHerGes::ContinuarApertura(const QString& nueva)
{
    return Preguntar(QStringLiteral("¿Desea continuar abriendo la gestión ") + nueva + '?', QStringLiteral("Que")) ||
           !Preguntar(QStringLiteral("¿Esta seguro que desea cancelar la apertura de la gestión ") + nueva + '?',
                      QStringLiteral("Exc"));
}

void FrmAdmHerGes::on_CmdCancelar_clicked()
{
    if (ventanaInicial_) {
        AplicarPerfilMenu();
        CerrarVentana(this);
        return;
    }
    LimpiarTextoGestion();
    VaciarGrilla(vfxGes_, false);
    VaciarGrilla(vfxInv_, false);
    // Without the preparation, opening a year needs Nuevo and the password again.
    apertura_.reset();
    AspectoInicial();
}

// --- Gestiones cerradas -----------------------------------------------------------

void FrmAdmHerGes::CargarGestionesCerradas()
{
    VaciarGrillasGestion();
    // ConexionActual is used on the next line, so the database has to be open first.
    AbrirBaseDatos();
    const std::vector<FilaGestion> filas = CargarGestiones(ConexionActual(), 0);
    // Cada año muestra desde el principio si su archivo está: un "Cerrada" sin buscarlo
    // escondía un archivo borrado hasta el clic.
    for (const FilaGestion& fila : filas) {
        // The active year is shown as open without looking for its file; for the others the file
        // decides between the two states.
        const QString estado = fila.activa != 0                       ? QStringLiteral("Abierta")
                               : ExisteArchivoGestion(fila.direccion) ? kEstadoGesActiva
                                                                      : kEstadoGesNoEncontrada;
        AnchoEstado(estado);
        AgregarFilaGestion(fila, fila.direccion, estado);
    }
    // An empty list still goes on to AspectoLista. Aceptar is then enabled, but
    // AceptarGestionCerrada stops because there are no data rows.
    if (filas.empty()) MostrarInformacion(QStringLiteral("El Sistema QUMA no tiene gestiones cerradas."));
    AspectoLista();
}

int FrmAdmHerGes::AnioFila() const { return vfxGes_->Texto(vfxGes_->Fila(), ColGesNro).toInt(); }

QString FrmAdmHerGes::EstadoFila() const { return vfxGes_->Texto(vfxGes_->Fila(), ColGesEstado); }

// Widens the column for the text and does not shrink it. A text 90 pixels wide needs (90 + 8) * 15
// = 1470 twips, so 1250 grows; one of 70 needs 1170 and changes nothing.
void FrmAdmHerGes::AnchoEstado(const QString& estado)
{
    // Con la letra de hoy "NO encontrada" no cabe en el ancho de siempre, y la grilla, más
    // ancha que la ventana, recorta los textos: la columna del estado crece hasta el texto.
    constexpr int kTwipsPixelEstado = 15;
    constexpr int kMargenEstado = 8;
    const int necesario = (vfxGes_->fontMetrics().horizontalAdvance(estado) + kMargenEstado) * kTwipsPixelEstado;
    if (vfxGes_->AnchoColumna(ColGesEstado) < necesario) vfxGes_->FijarAnchoColumna(ColGesEstado, necesario);
}

// Writes the state in the cell and in the box above together, so they agree: "Abrir gestión 2024
// (Base de datos Activa)".
void FrmAdmHerGes::FijarEstadoFila(const QString& estado)
{
    AnchoEstado(estado);
    vfxGes_->FijarTexto(vfxGes_->Fila(), ColGesEstado, estado);
    txtGes_->setText(QStringLiteral("Abrir gestión %1 (Base de datos %2)").arg(AnioFila()).arg(estado));
}

// Grey is the colour that Aceptar and the key handler test for; a row left yellow or red would
// stop responding to both.
void FrmAdmHerGes::VolverAFilaGris()
{
    ResaltarFila(vfxGes_);
    vfxGes_->setFocus();
}

// Replaces the state with what is on disk. This is how a row marked "Eliminada" becomes "NO
// encontrada" after a click and can then be recovered with Insert, and how "Recuperada" becomes
// "Activa" and can be deleted.
void FrmAdmHerGes::VerificarArchivoGestion()
{
    const bool existe = ExisteArchivoGestion(DireccionFila());
    FijarEstadoFila(existe ? kEstadoGesActiva : kEstadoGesNoEncontrada);
}

void FrmAdmHerGes::AceptarGestionCerrada()
{
    if (vfxGes_->Filas() <= 1 || vfxGes_->ColorSeleccion() != kColorGrisClaro) {
        MostrarAdvertencia(QStringLiteral("Seleccione la gestión que desea abrir."));
        return;
    }
    const int anio = AnioFila();
    const QString estado = EstadoFila();
    // The state is the one from the last check or action; the two states without a file stop here,
    // before the question.
    if (estado == kEstadoGesNoEncontrada || estado == kEstadoGesEliminada) {
        MostrarError(QStringLiteral("La base de datos de la gestión %1 no pudo ser encontrada.").arg(anio));
        return;
    }
    if (!Preguntar(QStringLiteral("¿Desea abrir la información de la gestión %1?").arg(anio), "Que")) return;
    // Uses the stored address, not the cell text, which was rewritten for display. On failure the
    // row goes back to grey, ready for another attempt.
    if (AbrirGestionCerrada(anio, DireccionFila()) != ResultadoGestionCerrada::Hecho) {
        VolverAFilaGris();
        return;
    }
    AspectoHecho();
    // La principal nombra la gestión abierta desde ahora, no cuando esta ventana se cierre.
    ActualizarTituloPrincipal();
    MostrarInformacion(QStringLiteral("La información de la gestión %1 se abrió correctamente.\n\nNOTA:\nPara volver "
                                      "a la gestión actual, debe salir del sistema he ingresar nuevamente.")
                           .arg(anio));
    FijarColorFondo(cmdCancelar_, kColorAmarillo);
    cmdCancelar_->setFocus();
}

// Each key works in one state: Supr needs "Activa" and Insert needs "NO encontrada". Other
// combinations do nothing.
void FrmAdmHerGes::TeclaGestion(int tecla)
{
    if (!ModoGestionesCerradas(codigo_) || vfxGes_->Filas() <= 1) return;
    const QString estado = EstadoFila();
    if (tecla == Qt::Key_Delete && estado == kEstadoGesActiva) {
        PedirEliminacion();
    } else if (tecla == Qt::Key_Insert && estado == kEstadoGesNoEncontrada) {
        ResaltarFilaAmarillo(vfxGes_);
        if (Preguntar(QStringLiteral("¿Desea recuperar la base de datos de la gestión %1?").arg(AnioFila()), "Que"))
            EjecutarOperacion([this] { RecuperarGestion(); });
        // If the user said no, chose no file or the recovery failed, the row is still yellow and
        // must be restored. After a success RecuperarGestion has already turned it grey and moved
        // the focus, which this test leaves alone.
        if (vfxGes_->ColorSeleccion() != kColorGrisClaro) VolverAFilaGris();
    }
}

// The red row shows what is about to be deleted. Two questions and then the password stand before
// EliminarBaseDatos; a "no" to either question returns the row to grey.
void FrmAdmHerGes::PedirEliminacion()
{
    const int anio = AnioFila();
    ResaltarFilaRojo(vfxGes_);
    if (!Preguntar(QStringLiteral("¿Desea eliminar la base de datos de la gestión %1?").arg(anio), "Que") ||
        !Preguntar(QStringLiteral("¿Esta totalmente seguro de eliminar la base de datos de la gestión %1?").arg(anio),
                   "Exc")) {
        VolverAFilaGris();
        return;
    }
    // Con la contraseña correcta corre EliminarBaseDatos; cancelada, la fila sigue roja.
    FrmOtrLog::Confirmar(this);
}

void FrmAdmHerGes::EliminarBaseDatos()
{
    // A deletion that was not done is turned into a cancelled operation, so EjecutarOperacion
    // returns false and the success state and message are skipped.
    const bool eliminada = EjecutarOperacion([this] {
        if (EliminarArchivoGestion(AnioFila()) != ResultadoGestionCerrada::Hecho) throw OperacionCancelada{};
    });
    // Un archivo que no se pudo eliminar conserva su estado.
    if (eliminada) FijarEstadoFila(kEstadoGesEliminada);
    VolverAFilaGris();
    if (eliminada) MostrarInformacion(QStringLiteral("La base de datos se eliminó correctamente."));
    // The focus is given back to the grid once the message has been closed.
    vfxGes_->setFocus();
}

void FrmAdmHerGes::RecuperarGestion()
{
    const QString respaldo =
        Servicios::Archivos().ElegirArchivoAbrir(QStringLiteral("Recuperar (Gestión Cerrada)"),
                                                 QStringLiteral("Gestión Cerrada (*.qum)|*.qum"), QString());
    // An empty path means the file choice was cancelled; TeclaGestion then restores the row.
    if (respaldo.isEmpty()) return;
    if (RecuperarGestionCerrada(AnioFila(), respaldo) != ResultadoGestionCerrada::Hecho) return;
    FijarEstadoFila(kEstadoGesRecuperada);
    // Must come before the return to TeclaGestion: a row that is still not grey there would pull
    // the focus back to the grid.
    ResaltarFila(vfxGes_);
    // Pasadas las comprobaciones, "&Cancelar" toma el foco: la gestión recuperada se abre
    // después desde la lista.
    cmdCancelar_->setFocus();
    MostrarInformacion(QStringLiteral("La base de datos se recupero correctamente."));
}
