/*
 * Runs the window that creates or edits a classification: a number, a name, siglas and a set of
 * marked grid rows. The code it was opened with picks the kind, whose table, columns and messages
 * come from clase_. "&Nuevo" loads either a fresh classification or one picked in FrmOtrLisCla,
 * searches refill the grid, and Marcar writes marks straight to the database. "&Aceptar"
 * validates, asks and saves, counting members in the database and not in the grid. reiniciada_
 * separates idle from editing, and the searches and "&Cancelar" depend on it, so it must change
 * together with the enabled controls.
 */
#include "admin/widgets/FrmAdmCla.h"

#include "admin/Clasificaciones.h"
#include "admin/widgets/FrmOtrLisCla.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Casillas.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Consultas.h"
#include "shared/Errores.h"
#include "shared/FamiliaListas.h"
#include "shared/FiltrosTeclado.h"
#include "shared/Marcas.h"
#include "shared/Mensajes.h"
#include "shared/Programa.h"
#include "shared/ValoresMenu.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/BarraLista.h"
#include "shared/widgets/BusquedaUsuario.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/ControlesNombrados.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/Teclas.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Los códigos que abren esta ventana, con su título y su imagen.
struct VentanaClasificacion {
    // Compared and decoded as Latin-1, so codes must stay plain ASCII.
    const char* codigo;
    // Decoded with fromUtf8 because the titles carry accents; a Latin-1 conversion would garble
    // them.
    const char* titulo;
    const char* imagen;
};
// Creating and modifying share an image per kind, so AdmClaSum and AdmModClaSum differ only in
// code and title.
const VentanaClasificacion kVentanasClasificacion[] = {
    {"AdmClaSum", "Administración > Clasificaciones > Suministros", "\\Imagenes\\AdmClaSum.jpg"},
    {"AdmClaPre", "Administración > Clasificaciones > Prestaciones", "\\Imagenes\\AdmClaPre.jpg"},
    {"AdmClaEst", "Administración > Clasificaciones > Establecimientos de Salud", "\\Imagenes\\AdmClaEst.jpg"},
    {"AdmModClaSum", "Administración > Modificaciones > Clasificaciones > Suministros", "\\Imagenes\\AdmClaSum.jpg"},
    {"AdmModClaPre", "Administración > Modificaciones > Clasificaciones > Prestaciones", "\\Imagenes\\AdmClaPre.jpg"},
    {"AdmModClaEst", "Administración > Modificaciones > Clasificaciones > Establecimientos de Salud",
     "\\Imagenes\\AdmClaEst.jpg"},
};

// Runs during static initialization. A code added here also needs a row in kVentanasClasificacion,
// or the window opens without its title and image, and a class from ClaseClasificacionDeCodigo,
// whose result the constructor dereferences unchecked.
const RegistroVentana registroFrmAdmCla({"AdmClaSum", "AdmClaPre", "AdmClaEst", "AdmModClaSum", "AdmModClaPre",
                                         "AdmModClaEst"},
                                        [](const QString& codigo) { return new FrmAdmCla(codigo); });

constexpr int kLargoNombreVentanaClasificacion = 50;
constexpr int kLargoSiglasVentanaClasificacion = 20;
// Must equal, letter for letter, the entry text that columnaElegida delivers; otherwise choosing
// it no longer searches at once.
const char* const kEntradaClasificados = "Clasificados";

}  // namespace

// The code must belong to a known class, because the lookup result is dereferenced directly. Only
// a modifying code is handed to inscripcion_; a creating one passes an empty list.
FrmAdmCla::FrmAdmCla(const QString& codigo)
    : codigo_(codigo),
      clase_(*ClaseClasificacionDeCodigo(codigo)),
      modifica_(CodigoModificaClasificacion(codigo)),
      inscripcion_(modifica_ ? QStringList{codigo} : QStringList{}, this)
{
    CrearControles();
    ConectarEventos();
    // Finds the on_ChkBus_toggled and on_Cmd..._clicked slots by object name, so the controls must
    // already exist with their names. Renaming a control or a slot silently breaks the link.
    // Connecting any of these by hand as well would run the slot twice.
    QMetaObject::connectSlotsByName(this);
    Reiniciar();
}

void FrmAdmCla::CrearControles()
{
    setObjectName(QStringLiteral("FrmAdmCla"));
    QString imagen;
    for (const VentanaClasificacion& ventana : kVentanasClasificacion) {
        // No match leaves the title untouched and the image path empty; the loop goes on after a
        // match, which is harmless while codes are unique.
        if (codigo_ != QLatin1String(ventana.codigo)) continue;
        setWindowTitle(QString::fromUtf8(ventana.titulo));
        imagen = RutaPrograma(QString::fromLatin1(ventana.imagen));
    }
    picTit_ = new QLabel(this);
    picTit_->setObjectName(QStringLiteral("PicTit"));
    MostrarTituloVentana(picTit_, this, imagen);

    txtNro_ = CrearCajaDato("TxtNro");
    txtNom_ = CrearCaja("TxtNom", kLargoNombreVentanaClasificacion);
    txtSgs_ = CrearCaja("TxtSgs", kLargoSiglasVentanaClasificacion);
    chkBus_ = CrearControl<QCheckBox>("ChkBus");
    // chkBus_ is created before the bar because the bar takes it in its constructor; the grid
    // comes later and is attached through FijarGrilla.
    barra_ = new BarraLista({"CboCol", "TxtBus", {"TxtBu1", "TxtBu2", "TxtBu3"}, "CmdBuscar"}, chkBus_, this);
    vfxCla_ = CrearControl<Grilla>("VfxCla");
    barra_->FijarGrilla(vfxCla_);
    vfxCla_->FijarExportable(true);
    vfxCla_->setContextMenuPolicy(Qt::CustomContextMenu);
    vfxCla_->setMouseTracking(true);
    cmdAceptar_ = CrearBoton("CmdAceptar", QStringLiteral("&Aceptar"));
    cmdNuevo_ = CrearBoton("CmdNuevo", QStringLiteral("&Nuevo"));
    cmdCancelar_ = CrearBoton("CmdCancelar", QStringLiteral("&Cancelar"));

    auto* datos = new QGridLayout;
    datos->addWidget(CrearRotulo(QStringLiteral("Nº:"), txtNro_), 0, 0);
    datos->addWidget(txtNro_, 0, 1);
    datos->addWidget(CrearRotulo(QStringLiteral("Nombre:"), txtNom_), 0, 2);
    datos->addWidget(txtNom_, 0, 3);
    datos->addWidget(CrearRotulo(QStringLiteral("Siglas:"), txtSgs_), 0, 4);
    datos->addWidget(txtSgs_, 0, 5);
    datos->setColumnStretch(3, 3);
    datos->setColumnStretch(5, 1);
    // The grid does the width conversion, so this has to come after vfxCla_ is created.
    txtNro_->setMaximumWidth(vfxCla_->PixelesAncho(900));

    auto* busqueda = new QHBoxLayout;
    busqueda->addWidget(CrearRotulo(QStringLiteral("Buscar por:"), barra_->Combo()));
    busqueda->addWidget(barra_->Combo());
    busqueda->addWidget(barra_->Caja(), 3);
    for (int i = 0; i < 3; ++i) busqueda->addWidget(barra_->Caja(i), 1);
    busqueda->addWidget(barra_->Boton());
    busqueda->addWidget(chkBus_);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    for (QPushButton* boton : {cmdAceptar_, cmdNuevo_, cmdCancelar_}) botones->addWidget(boton);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(picTit_);
    disposicion->addLayout(datos);
    disposicion->addLayout(busqueda);
    disposicion->addWidget(vfxCla_, 1);
    disposicion->addLayout(botones);
}

void FrmAdmCla::ConectarEventos()
{
    PrepararCampos(this);
    FiltrarCampo(txtNom_, FiltrarTeclaTexto, Conversion::Mayusculas);
    FiltrarCampo(txtSgs_, FiltrarTeclaTexto, Conversion::Mayusculas);
    // Enter walks through the entry fields: name, then siglas, then the search box.
    connect(Comportamiento(txtNom_), &ComportamientoCampo::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) {
        if (EsEnter(tecla)) txtSgs_->setFocus();
    });
    connect(Comportamiento(txtSgs_), &ComportamientoCampo::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) {
        if (EsEnter(tecla)) barra_->EnfocarCaja();
    });
    ToolTipBoton(cmdAceptar_, QStringLiteral("AC1"));
    ToolTipBoton(cmdNuevo_, QStringLiteral("NU1"));
    ToolTipBoton(cmdCancelar_, QStringLiteral("CA1"));

    // While the window is idle a search request is dropped, so the grid keeps the saved list or
    // stays empty.
    connect(barra_, &BarraLista::buscar, this, [this] {
        if (!reiniciada_) Buscar();
    });
    // "Clasificados" no lee ninguna caja: busca en cuanto se elige.
    connect(barra_, &BarraLista::columnaElegida, this, [this](const QString& entrada) {
        if (!reiniciada_ && entrada == QLatin1String(kEntradaClasificados)) Buscar();
    });
    // Row 0 is the heading, so a click marks only from row 1 and only when there are at least two
    // rows, heading included.
    connect(vfxCla_, &Grilla::cellClicked, this, [this](int fila, int) {
        if (fila >= 1 && vfxCla_->Filas() >= 2) Marcar();
    });
    connect(vfxCla_, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) {
        // The selection colour doubles as a state check: with any colour other than light grey,
        // Space marks nothing and F2 does not move to the search box.
        if (vfxCla_->ColorSeleccion() != kColorGrisClaro) return;
        if (tecla == Qt::Key_Space) Marcar();
        else if (tecla == Qt::Key_F2) barra_->EnfocarCaja();
    });
    connect(vfxCla_, &Grilla::focusIn, this, [this] { ResaltarFila(vfxCla_); });
    connect(vfxCla_, &Grilla::mouseMoved, this, [this](int fila, int columna) {
        vfxCla_->setToolTip(fila >= 1 && columna >= 0 ? vfxCla_->Texto(fila, columna) : QString());
    });
    connect(vfxCla_, &QWidget::customContextMenuRequested, this, &FrmAdmCla::MenuDeGrilla);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // Right-clicking the background and the grid lead to different menus; OrigenMenu is shared
    // state that tells them apart, so it is set before the menu is shown.
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& posicion) {
        EjecutarOperacion([this, posicion] {
            AbrirBaseDatos();
            OrigenMenu = QStringLiteral("Fondo");
            MostrarMenuDerecho(this, mapToGlobal(posicion));
        });
    });
}

// ---------------------------------------------------------------- cargadores

void FrmAdmCla::CargarSumunistros(int numero, const QString& nombre, const QString& siglas)
{
    // The three loaders do the same thing, because the kind comes from clase_ and not from the
    // method called.
    CargarClasificacion(numero, nombre, siglas);
}

void FrmAdmCla::CargarPrestaciones(int numero, const QString& nombre, const QString& siglas)
{
    CargarClasificacion(numero, nombre, siglas);
}

void FrmAdmCla::CargarEstablecimientos(int numero, const QString& nombre, const QString& siglas)
{
    CargarClasificacion(numero, nombre, siglas);
}

// Zero asks for a new classification: it takes the next number, clears the marks and lists members
// and non-members alike. Any other number, say 7, keeps that number, fills in the name and siglas,
// marks its group and lists only what is classified.
void FrmAdmCla::CargarClasificacion(int numero, const QString& nombre, const QString& siglas)
{
    barra_->OlvidarTecleo();
    for (QLineEdit* caja : {txtNro_, txtNom_, txtSgs_}) caja->clear();
    barra_->Limpiar();
    VaciarGrilla(vfxCla_, true);
    IniciarGrillaClasificados();
    // The columns go in before the list is loaded, since CargarListaClasificados reads the chosen
    // entry from the bar.
    barra_->LlenarColumnas(ColumnasLista(QString::fromLatin1(clase_.columnas)));
    AbrirBaseDatos();
    BaseDatos& bd = ConexionActual();
    const QString palabra = QString::fromLatin1(clase_.palabra);
    nueva_ = numero == 0;
    if (nueva_) {
        numero_ = SiguienteClasificacion(bd);
        LimpiarClasificaciones(bd, palabra);
    } else {
        numero_ = numero;
        txtNom_->setText(nombre);
        txtSgs_->setText(siglas);
        MarcarGrupoSeleccion(bd, palabra, numero, ElementoMarca::Clasificacion);
    }
    txtNro_->setText(QString::number(numero_));
    CargarListaClasificados(!nueva_, false);
    // Set last, so a load that throws midway does not count as loaded for on_CmdNuevo_clicked.
    cargada_ = true;
}

void FrmAdmCla::IniciarGrillaClasificados()
{
    QStringList titulos;
    QList<int> anchos;
    // Titles and widths are parallel: the loop runs over the titles, so every title needs a width
    // at the same index.
    for (size_t i = 0; i < clase_.titulos.size(); ++i) {
        titulos << QString::fromUtf8(clase_.titulos[i]);
        anchos << clase_.anchos[i];
    }
    IniciarGrilla(vfxCla_, titulos);
    AnchoColumnas(vfxCla_, anchos);
}

// The first flag limits the list to classified rows; the second applies the bar's criteria and
// also picks the message for an empty list, sinResultado after a search and sinDatos otherwise.
void FrmAdmCla::CargarListaClasificados(bool soloClasificados, bool conBusqueda)
{
    const BusquedaClasificados busqueda{soloClasificados, conBusqueda,      barra_->Entrada(),
                                        barra_->Texto(),  barra_->Textos(), barra_->Automatica()};
    // Ninguna lista pregunta por la cantidad de filas: el guardado lee los miembros de la base.
    barra_->Cargar(vfxCla_, SentenciaClasificados(clase_, busqueda), int(clase_.titulos.size()),
                   QString::fromUtf8(conBusqueda ? clase_.sinResultado : clase_.sinDatos), false);
}

// ---------------------------------------------------------------- búsqueda y marcas

void FrmAdmCla::Buscar()
{
    EjecutarOperacion([this] {
        IniciarGrillaClasificados();
        AbrirBaseDatos();
        CargarListaClasificados(false, true);
        // The reload replaces the rows, so the mark column has to be painted again afterwards.
        MarcarColumnaGrilla(vfxCla_, kColumnaMarcaClasificacion);
    });
}

void FrmAdmCla::on_ChkBus_toggled(bool marcada)
{
    // An empty combo means no columns have been loaded yet, so the change is not stored as the
    // user's preference.
    if (barra_->Combo()->count() == 0) return;
    EjecutarOperacion([this, marcada] {
        AbrirBaseDatos();
        GuardarBusquedaUsuario(marcada ? 1 : 0, barra_->Boton(), barra_->Caja());
    });
}

// La marca se escribe en el momento; "&Cancelar" no la deshace.
void FrmAdmCla::Marcar()
{
    ResaltarFila(vfxCla_);
    const int fila = vfxCla_->Fila();
    if (fila < 1) return;
    // The cell itself tells the current state: kMarcaVacia gives marca 1 and ends as kMarcaLlena,
    // kMarcaLlena gives 0 and ends as kMarcaVacia. Any other content is not a mark and is left
    // alone.
    const QString celda = vfxCla_->Texto(fila, kColumnaMarcaClasificacion);
    int marca = 0;
    if (celda == QString(kMarcaVacia)) marca = 1;
    else if (celda != QString(kMarcaLlena)) return;
    EjecutarOperacion([this, fila, marca] {
        AbrirBaseDatos();
        // The database is written before the cell, so if the write throws the grid still shows the
        // old mark. Column 0 supplies the row's key.
        GuardarMarca(ConexionActual(), clase_, vfxCla_->Texto(fila, 0), marca);
        vfxCla_->FijarTexto(fila, kColumnaMarcaClasificacion, QString(marca == 1 ? kMarcaLlena : kMarcaVacia));
    });
}

void FrmAdmCla::MenuDeGrilla(const QPoint& posicion)
{
    OrigenMenu = QStringLiteral("Grilla");
    MenuGrilla.fill(QString());
    // The heading is not counted: 13 grid rows show as 12, and an empty grid shows 0 instead of
    // -1.
    MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(std::max(vfxCla_->Filas() - 1, 0));
    MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(std::max(vfxCla_->Columnas() - 1, 0));
    MenuGrilla[10] = QStringLiteral("Exportar");
    // The position arrives in viewport coordinates, so it is mapped from the viewport and not from
    // the grid's frame.
    MostrarMenuGrilla(vfxCla_->viewport()->mapToGlobal(posicion));
}

// ---------------------------------------------------------------- botones

void FrmAdmCla::on_CmdNuevo_clicked()
{
    EjecutarOperacion([this] {
        vfxCla_->FijarModoResaltado(Grilla::Resaltado::ConFoco);
        LimpiarMarcaDat(QString::fromLatin1(clase_.tabla), true);
        // Lowered before choosing, so that afterwards it tells whether a loader really ran.
        cargada_ = false;
        if (modifica_) {
            VentanaActual = codigo_;
            FrmOtrLisCla::Elegir();
        } else {
            CargarClasificacion(0, QString(), QString());
        }
        // An empty number means nothing was chosen and nothing was open before, so the window
        // stays idle.
        if (txtNro_->text().isEmpty()) return;
        {
            // Aplicar la preferencia no la guarda.
            const QSignalBlocker bloqueo(chkBus_);
            AplicarBusquedaUsuario(chkBus_, barra_->Boton());
        }
        // Sin elegir en la lista sigue la guardada, con sus marcas ya dibujadas.
        if (cargada_) MarcarColumnaGrilla(vfxCla_, kColumnaMarcaClasificacion);
        Colorear(kColorBlanco);
        FijarColorFondo(txtNro_, kColorBlanco);
        GrillaHabilitadaSimple(vfxCla_);
        barra_->OlvidarTecleo();
        reiniciada_ = false;
        // Comes after the search preference is applied, because Habilitar reads chkBus_ to decide
        // whether the search button is enabled.
        Habilitar(true);
        cmdNuevo_->setEnabled(false);
        FijarColorFondo(cmdNuevo_, kColorCaraBoton);
        txtNom_->setFocus();
    });
}

void FrmAdmCla::on_CmdAceptar_clicked()
{
    EjecutarOperacion([this] {
        Colorear(kColorBlanco);
        FijarColorFondo(cmdAceptar_, kColorCaraBoton);
        // Trimming first makes a box holding only spaces count as empty in the checks, and the
        // question and the save both use the trimmed text.
        txtNom_->setText(txtNom_->text().trimmed());
        txtSgs_->setText(txtSgs_->text().trimmed());
        if (!ComprobarClasificacion()) return;
        if (!Preguntar(QStringLiteral("¿Desea guardar los registros de la clasificación: (%1)?").arg(txtSgs_->text()),
                       QStringLiteral("Que")))
            return;
        Guardar();
    });
}

// Los nombres y las siglas pueden repetirse entre clasificaciones.
bool FrmAdmCla::ComprobarClasificacion()
{
    // The Validar functions return true when they find a problem, hence the inverted result.
    if (ValidarTextoVacio(txtNom_, QStringLiteral("Registrar el nombre."))) return false;
    if (ValidarTextoVacio(txtSgs_, QStringLiteral("Registrar las siglas."))) return false;
    if (ValidarSignosTexto(txtSgs_)) return false;
    // Marcado es lo que se guardaría: una marca de un suministro inactivo no cuenta.
    AbrirBaseDatos();
    if (ContarClasificados(ConexionActual(), clase_) > 0) return true;
    AvisarSinClasificados();
    return false;
}

void FrmAdmCla::AvisarSinClasificados()
{
    MostrarAdvertencia(QString::fromUtf8(clase_.sinMarcados) + txtSgs_->text() + QStringLiteral(")."));
}

void FrmAdmCla::Guardar()
{
    {
        const VentanaOcupada ocupada(this);
        AbrirBaseDatos();
        const GuardadoClasificacion guardado =
            GuardarClasificacion(ConexionActual(), {&clase_, numero_, nueva_, txtNom_->text(), txtSgs_->text()});
        // Membership is checked again while saving, as marks could change while the question was
        // open. On this exit reiniciada_ is still false and the controls stay enabled, so the user
        // can mark rows and accept again.
        if (guardado.resultado == ResultadoClasificacion::SinMiembros) {
            AvisarSinClasificados();
            return;
        }
        // The number shown while editing was provisional for a new classification; the one
        // returned by the save replaces it.
        numero_ = guardado.numero;
        nueva_ = false;
        txtNro_->setText(QString::number(numero_));
        barra_->OlvidarTecleo();
        IniciarGrillaClasificados();
        CargarListaClasificados(true, false);
        MarcarColumnaGrilla(vfxCla_, kColumnaMarcaClasificacion);
    }
    // The block above has closed, so VentanaOcupada is already destroyed when the information
    // message appears.
    Colorear(kColorCeleste);
    FijarColorFondo(txtNro_, kColorCeleste);
    GrillaGuardadaSimple(vfxCla_);
    reiniciada_ = true;
    Habilitar(false);
    cmdNuevo_->setEnabled(true);
    MostrarInformacion(QStringLiteral("ACGuardar"));
    FijarColorFondo(cmdNuevo_, kColorAmarillo);
    cmdNuevo_->setFocus();
}

void FrmAdmCla::on_CmdCancelar_clicked()
{
    // Works in two steps: while editing it empties the window and returns it to idle; pressed
    // again when idle, or after a save, it closes the window.
    if (!reiniciada_) {
        barra_->OlvidarTecleo();
        for (QLineEdit* caja : {txtNro_, txtNom_, txtSgs_}) caja->clear();
        barra_->Limpiar();
        VaciarGrilla(vfxCla_, false);
        Reiniciar();
        return;
    }
    EjecutarOperacion([this] {
        AplicarPerfilMenu();
        CerrarVentana(this);
    });
}

// El estado inicial: todo gris y deshabilitado salvo "&Nuevo" y "&Cancelar".
void FrmAdmCla::Reiniciar()
{
    Colorear(kColorSombraBoton);
    FijarColorFondo(txtNro_, kColorSombraBoton);
    GrillaBloqueadaSimple(vfxCla_);
    reiniciada_ = true;
    Habilitar(false);
    cmdNuevo_->setEnabled(true);
}

void FrmAdmCla::Colorear(quint32 color)
{
    for (QWidget* caja : {txtNom_, txtSgs_}) FijarColorFondo(caja, color);
    barra_->Colorear(color);
}

// Leaves "&Nuevo" and "&Cancelar" out: callers set the former themselves, and the latter must stay
// usable in both states.
void FrmAdmCla::Habilitar(bool habilitada)
{
    for (QWidget* control :
         {static_cast<QWidget*>(txtNom_), static_cast<QWidget*>(txtSgs_), static_cast<QWidget*>(chkBus_),
          static_cast<QWidget*>(vfxCla_), static_cast<QWidget*>(cmdAceptar_)})
        control->setEnabled(habilitada);
    barra_->Habilitar(habilitada);
    // Con la búsqueda automática el botón "?" queda deshabilitado.
    barra_->Boton()->setEnabled(habilitada && !chkBus_->isChecked());
}
