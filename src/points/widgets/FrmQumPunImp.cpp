/*
 * Imports a monthly consolidation file into a chosen information point, reviews its non-essential
 * supplies and saves the result. Control starts at Nuevo, which either resumes a pending
 * consolidation or opens the point list; CargarPunto then prepares datos_ and the grid, and
 * on_CmdArchivo_clicked checks and reads the file. Both that path and the resumed one end in
 * RevisarNoEsenciales, which fills the indicators and enables Aceptar. The steps share datos_
 * (whose file and for which point), tablas_ (the rows read) and ventanaInicial_ (whether Cancelar
 * closes the window or empties it). Database work runs inside EjecutarOperacion, and
 * CerrarBaseDatos follows it outside, so the connection is closed after a failure too.
 */
#include "points/widgets/FrmQumPunImp.h"

#include "lists/widgets/FrmOtrLisPun.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "points/ComprobacionArchivo.h"
#include "points/ConsolidacionPendiente.h"
#include "points/EleccionArchivo.h"
#include "points/GuardarImportacion.h"
#include "points/RevisionNoEsenciales.h"
#include "points/widgets/FrmOtrCon.h"
#include "points/widgets/FrmOtrVal.h"
#include "setup/Puntos.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/Servicios.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/ControlesNombrados.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaColores.h"
#include "shared/widgets/GrillaIndicadores.h"
#include "shared/widgets/Teclas.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/FrmOtrMnuFij.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <optional>

namespace {

// Constructing this namespace-level object registers the window under its key, with a factory that
// ignores the text it receives. on_CmdNuevo_clicked passes the same key to the point list, so the
// two literals must stay equal.
const RegistroVentana registroFrmQumPunImp({"QumPunImp"}, [](const QString&) { return new FrmQumPunImp; });

// The order is a contract with IndicadoresImportacion: the label at index i sits on grid row i +
// 1, and RevisarNoEsenciales writes count i beside it. Moving a label without moving its count
// would put a number next to the wrong text.
const char* const kIndicadores[kIndicadoresImportacion] = {
    "Número de suministros esenciales para importar",
    "Número de suministros NO esenciales para importar",
    "Número de medicamentos esenciales para importar",
    "Número de medicamentos NO esenciales para importar",
    "Número de insumos esenciales para importar",
    "Número de insumos NO esenciales para importar",
    "Número de reactivos esenciales para importar",
    "Número de reactivos NO esenciales para importar",
    "Número de lotes para importar",
    "Número de (IMM) de Programas de Salud",
    "Número de (RAA) de Fuentes de Reposición",
    "Número de Supervisiones",
    "Número de Reporte de Errores y Sugerencias",
};

// El programa de prestaciones que consolida una instalación de un solo programa; 0 sin él.
int BuscarProgramaPrestaciones()
{
    // When several active programs of type 3 exist, the lowest rowid wins, so repeated calls
    // agree: with rowids 4 and 9 the program at 4 is taken. A query without rows converts to 0,
    // which CargarPunto treats as a reason to stop.
    AbrirBaseDatos();
    return ConexionActual()
        .Valor(
            "SELECT a.PrgId AS Id FROM TblProgramas AS a WHERE a.PrgAct = 1 AND a.PrgTip = 3 "
            "ORDER BY a.rowid LIMIT 1")
        .toInt();
}

}  // namespace

// CrearControles has to come first, because connectSlotsByName pairs slots such as
// on_CmdArchivo_clicked with child objects named CmdArchivo; controls created later would stay
// unconnected. The window then starts grey and locked, with Nuevo and Cancelar as the ways on.
FrmQumPunImp::FrmQumPunImp()
{
    CrearControles();
    QMetaObject::connectSlotsByName(this);
    ColorearCabeceraImportacion(kColorSombraBoton);
    GrillaBloqueadaSimple(vfxArc_);
    vfxArc_->setEnabled(false);
    cmdArchivo_->setEnabled(false);
    cmdAceptar_->setEnabled(false);
}

void FrmQumPunImp::CrearControles()
{
    setObjectName(QStringLiteral("FrmQumPunImp"));
    setWindowTitle(QStringLiteral("QUMA > Puntos de Información > Importar Archivo de Consolidación (AC)"));

    txtCod_ = CrearCajaDato("TxtCod", this);
    txtTip_ = CrearCajaDato("TxtTip", this);
    txtNom_ = CrearCajaDato("TxtNom", this);
    txtArc_ = CrearCajaDato("TxtArc", this);
    txtPun_ = CrearCajaDato("TxtPun", this);
    txtMes_ = CrearCajaDato("TxtMes", this);
    txtGes_ = CrearCajaDato("TxtGes", this);
    txtReg_ = CrearCajaDato("TxtReg", this);
    txtRep_ = CrearCajaDato("TxtRep", this);
    txtCon_ = CrearCajaDato("TxtCon", this);
    for (QLineEdit* caja : {txtNom_, txtArc_}) caja->setAlignment(Qt::AlignLeft);
    // El tipo más largo que puede tener un punto ("Establecimiento de Salud") se lee entero.
    int tipoMasLargo = 0;
    // Measures the type names of levels 1 to 6 in the font of the box itself. The result of
    // OpcionesPuntoNivel is dereferenced without a test, so the loop must stay within levels that
    // have options.
    for (int nivel = 1; nivel <= 6; ++nivel)
        for (const QString& tipo : OpcionesPuntoNivel(nivel)->tipos)
            tipoMasLargo = std::max(tipoMasLargo, txtTip_->fontMetrics().horizontalAdvance(tipo));
    // The 16 extra pixels leave room around the text: a widest name of 150 pixels gives a box at
    // least 166 wide.
    txtTip_->setMinimumWidth(tipoMasLargo + 16);
    cmdArchivo_ = CrearBoton("CmdArchivo", QStringLiteral("..."), this);
    vfxArc_ = CrearControl<Grilla>("VfxArc", this);
    PrepararGrillaIndicadores(vfxArc_);
    cmdAceptar_ = CrearBoton("CmdAceptar", QStringLiteral("&Aceptar"), this);
    cmdNuevo_ = CrearBoton("CmdNuevo", QStringLiteral("&Nuevo"), this);
    cmdCancelar_ = CrearBoton("CmdCancelar", QStringLiteral("&Cancelar"), this);

    auto* cabecera = new QGridLayout;
    cabecera->addWidget(CrearRotulo(QStringLiteral("Código PI")), 0, 0);
    cabecera->addWidget(txtCod_, 0, 1);
    cabecera->addWidget(CrearRotulo(QStringLiteral("Tipo")), 0, 2);
    cabecera->addWidget(txtTip_, 0, 3);
    cabecera->addWidget(CrearRotulo(QStringLiteral("Punto de Información")), 0, 4);
    cabecera->addWidget(txtNom_, 0, 5, 1, 3);
    cabecera->addWidget(CrearRotulo(QStringLiteral("Archivo (AC)")), 1, 0);
    auto* archivo = new QHBoxLayout;
    archivo->addWidget(txtArc_, 1);
    archivo->addWidget(cmdArchivo_);
    // The header grid has eight columns. The file row spans columns 1 to 5 and the counts below
    // span 4 to 7, so a new field must respect these spans or it will overlap them.
    cabecera->addLayout(archivo, 1, 1, 1, 5);
    cabecera->addWidget(CrearRotulo(QStringLiteral("Código PI (AC)")), 1, 6);
    cabecera->addWidget(txtPun_, 1, 7);
    cabecera->addWidget(CrearRotulo(QStringLiteral("Mes")), 2, 0);
    cabecera->addWidget(txtMes_, 2, 1);
    cabecera->addWidget(CrearRotulo(QStringLiteral("Gestión")), 2, 2);
    cabecera->addWidget(txtGes_, 2, 3);
    auto* cuentas = new QHBoxLayout;
    cuentas->addWidget(CrearRotulo(QStringLiteral("P./Inf. Registrados")));
    cuentas->addWidget(txtReg_);
    cuentas->addWidget(CrearRotulo(QStringLiteral("Reportados")));
    cuentas->addWidget(txtRep_);
    cuentas->addWidget(CrearRotulo(QStringLiteral("Consolidados")));
    cuentas->addWidget(txtCon_);
    cabecera->addLayout(cuentas, 2, 4, 1, 4);
    // Column 5 takes the spare width, which goes to the two long texts that cross it, the point
    // name and the file path.
    cabecera->setColumnStretch(5, 1);
    DisponerVentanaIndicadores(this, cabecera, vfxArc_, {cmdAceptar_, cmdNuevo_, cmdCancelar_});

    PrepararCampos(this);
    ToolTipBoton(cmdArchivo_, QStringLiteral("Buscar el archivo de consolidación (AC) (*.con)"));
    ToolTipBoton(cmdAceptar_, QStringLiteral("Guardar la consolidación registrada."));
    ToolTipBoton(cmdNuevo_, QStringLiteral("Habilitar ventana para importar un archivo de consolidación (AC)."));
    ToolTipBoton(cmdCancelar_, QStringLiteral("CA1"));

    connect(vfxArc_, &Grilla::keyDown, this, [this](int tecla, Qt::KeyboardModifiers) { TeclaIndicadores(tecla); });
    connect(vfxArc_, &QWidget::customContextMenuRequested, this, &FrmQumPunImp::MenuIndicadores);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The window's own menu needs the database open while it is built and shown.
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& posicion) {
        EjecutarOperacion([&] {
            AbrirBaseDatos();
            MostrarMenuDerecho(this, mapToGlobal(posicion));
        });
        CerrarBaseDatos();
    });
}

// --- Cabecera y grilla de indicadores ---------------------------------------------

void FrmQumPunImp::ColorearCabeceraImportacion(quint32 color)
{
    for (QLineEdit* caja : {txtCod_, txtTip_, txtNom_, txtArc_, txtPun_, txtMes_, txtGes_, txtReg_, txtRep_, txtCon_})
        FijarColorFondo(caja, color);
}

void FrmQumPunImp::LimpiarCabeceraImportacion()
{
    for (QLineEdit* caja : {txtCod_, txtTip_, txtNom_, txtArc_, txtPun_, txtMes_, txtGes_, txtReg_, txtRep_, txtCon_})
        caja->clear();
}

void FrmQumPunImp::IniciarGrillaIndicadores()
{
    IniciarColumnasIndicadores(vfxArc_, QStringLiteral("Indicadores del archivo de consolidación (AC) a importar"));
}

void FrmQumPunImp::CargarIndicadoresImportacion()
{
    QStringList indicadores;
    for (const char* indicador : kIndicadores) indicadores << QString::fromUtf8(indicador);
    AgregarFilasIndicadores(vfxArc_, indicadores);
}

void FrmQumPunImp::MenuIndicadores(const QPoint& posicion)
{
    // MenuGrilla is shared, so it is emptied first; otherwise entries left by another grid could
    // appear below these two. The subtraction leaves out the heading row and column: a grid of 14
    // rows reports 13.
    MenuGrilla.fill(QString());
    MenuGrilla[0] = QStringLiteral("Número de Filas: %1").arg(vfxArc_->Filas() - 1);
    MenuGrilla[1] = QStringLiteral("Número de Columnas: %1").arg(vfxArc_->Columnas() - 1);
    MostrarMenuGrilla(vfxArc_->viewport()->mapToGlobal(posicion));
}

void FrmQumPunImp::TeclaIndicadores(int tecla)
{
    // Enter moves the focus to the first enabled button in the order listed, so the order is the
    // priority. After a finished review Aceptar is enabled and takes it before Cancelar.
    if (!EsEnter(tecla)) return;
    for (QPushButton* boton : {cmdAceptar_, cmdNuevo_, cmdCancelar_, cmdArchivo_})
        if (boton->isEnabled()) {
            boton->setFocus();
            return;
        }
}

// Lo que queda cuando el punto o la importación se abandonan: la cabecera vacía y gris,
// los indicadores sin filas ni columnas y sólo "&Nuevo" para seguir.
void FrmQumPunImp::DejarSinPunto()
{
    LimpiarCabeceraImportacion();
    // Only memory and the window are emptied here. Rows stored in the database stay, which is why
    // Nuevo can still find a pending consolidation afterwards. datos_ and ventanaInicial_ are not
    // touched either: the next point or resumed process replaces the first, and callers decide the
    // second.
    tablas_.Vaciar();
    VaciarGrilla(vfxArc_, false);
    ColorearCabeceraImportacion(kColorSombraBoton);
    vfxArc_->setEnabled(false);
    cmdArchivo_->setEnabled(false);
    cmdAceptar_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
}

// --- Elección y comprobaciones del archivo ------------------------------------------

void FrmQumPunImp::on_CmdArchivo_clicked()
{
    for (QPushButton* boton : {cmdArchivo_, cmdAceptar_, cmdNuevo_, cmdCancelar_})
        FijarColorFondo(boton, kColorCaraBoton);
    const QString ruta =
        Servicios::Archivos().ElegirArchivoAbrir("Abrir Archivo de Consolidación (AC) - Código PI: (" +
                                                     txtCod_->text() + ')',
                                                 QStringLiteral("Archivo de Consolidación (*.con)|*.con"), QString());
    // An empty path means the dialog was cancelled: the earlier header is kept and the file button
    // stays ready for another try.
    if (ruta.isEmpty()) {
        FijarColorFondo(cmdArchivo_, kColorAmarillo);
        cmdArchivo_->setFocus();
        return;
    }
    txtArc_->setText(ruta);
    // The snapshot must be taken before the checks and FijarComprobados overwrite the boxes,
    // datos_ and MesSeleccionado; it is what ReponerCabecera puts back if the file proves damaged
    // while being read.
    const CabeceraAnterior anterior = GuardarCabecera();
    ContextoComprobacion contexto;
    contexto.nivel = NivelConsolidacion;
    contexto.codigoInstitucion = CodigoInstitucion;
    contexto.codigoPunto = txtCod_->text();
    contexto.nombrePunto = txtNom_->text();
    contexto.archivo = QFileInfo(ruta).fileName();
    contexto.gestion = GestionActual;
    contexto.integral = OpcionesConfiguracion[3];
    contexto.programa = ProgramaSeleccionado;
    contexto.claseInstitucion = ClaseInstitucion;
    contexto.nombreInstitucion = NombreInstitucion;

    EleccionArchivo eleccion;
    // The busy state is optional because it starts inside the callback, at the moment
    // ElegirArchivoConsolidacion calls it, and not when the button is pressed. If the callback is
    // not reached there is nothing to release.
    std::optional<VentanaOcupada> ocupada;
    const bool elegido = EjecutarOperacion([&] {
        ElegirArchivoConsolidacion(archivo_, ruta, contexto, datos_, tablas_, eleccion, [&] {
            cmdArchivo_->setEnabled(false);
            ocupada.emplace(this);
        });
    });
    CerrarBaseDatos();
    // The busy state ends before any message or the approval window below, which need the user to
    // answer.
    ocupada.reset();
    if (!elegido || eleccion.veredicto != VeredictoEleccion::Aceptado) {
        // Un archivo rechazado, como uno dañado, no deja nada suyo en la cabecera. Un error de
        // una base ya mostró "ACError": con otro archivo se puede seguir.
        RechazarArchivo(elegido ? eleccion.aviso : VeredictoArchivo{},
                        elegido && eleccion.veredicto == VeredictoEleccion::SoloCancelar);
        return;
    }
    // Lo que las comprobaciones leyeron queda a la vista.
    const ResultadoComprobacion& resultado = eleccion.resultado;
    txtPun_->setText(resultado.codigoArchivo);
    txtMes_->setText(resultado.mesTexto);
    txtGes_->setText(QString::number(contexto.gestion));
    txtReg_->setText(resultado.registrados);
    txtRep_->setText(resultado.reportados);
    txtCon_->setText(resultado.consolidados);
    // El archivo de este sistema pasó las comprobaciones y su lectura: el mes y lo comprobado
    // quedan fijados para la aprobación.
    if (eleccion.datos.origen == kSistemaQuma) {
        MesSeleccionado = eleccion.datos.mes;
        FijarComprobados(eleccion.datos);
    }
    // Aceptado: el archivo de DUVOR va a la lectura; el de este sistema, antes, a la aprobación.
    if (eleccion.datos.origen != kSistemaQuma) {
        // This path has no approval step: ImportarInformacion fixes the checked data and reads the
        // tables from the open file, so the file is discarded only after it returns.
        if (!ImportarInformacion(archivo_, eleccion.datos)) ReponerCabecera(anterior);
        archivo_.Descartar();
        return;
    }
    // The approval window works with archivo_, so it must run before the file is discarded. The
    // tables were already read into eleccion.lectura, which is why the import below can go on
    // without the file.
    const bool aprobado = FrmOtrVal::Aprobar(archivo_, this);
    // Sin aprobar no se escribe nada; se sigue con los botones de la ventana.
    archivo_.Descartar();
    if (aprobado && !ImportarLeido(std::move(eleccion.lectura), VeredictoDanado(contexto.archivo).mensaje))
        ReponerCabecera(anterior);
}

FrmQumPunImp::CabeceraAnterior FrmQumPunImp::GuardarCabecera() const
{
    // Keeps what a file can change: six boxes, datos_, the origin and the shared selected month.
    // The point's code, type and name are left out because they belong to the chosen point, not to
    // the file.
    CabeceraAnterior anterior{{}, datos_, sistemaOrigen_, MesSeleccionado};
    for (const QLineEdit* caja : {txtPun_, txtMes_, txtGes_, txtReg_, txtRep_, txtCon_})
        anterior.textos << caja->text();
    return anterior;
}

void FrmQumPunImp::ReponerCabecera(const CabeceraAnterior& anterior)
{
    // Texts are restored by position, so this list of boxes must have the same order and length as
    // the one in GuardarCabecera.
    int i = 0;
    for (QLineEdit* caja : {txtPun_, txtMes_, txtGes_, txtReg_, txtRep_, txtCon_}) caja->setText(anterior.textos[i++]);
    datos_ = anterior.datos;
    sistemaOrigen_ = anterior.origen;
    MesSeleccionado = anterior.mesSeleccionado;
}

void FrmQumPunImp::RechazarArchivo(const VeredictoArchivo& aviso, bool soloCancelar)
{
    // An empty message means there is nothing to tell, either because an error was already shown
    // or because the check gave no text.
    if (!aviso.mensaje.isEmpty()) {
        if (aviso.error) MostrarError(aviso.mensaje);
        else MostrarAdvertencia(aviso.mensaje);
    }
    archivo_.Descartar();
    CerrarBaseDatos();
    txtArc_->clear();
    // In this case another file would not help: the file button is locked and the focus goes to
    // Cancelar. Otherwise the user can choose again at once.
    if (soloCancelar) {
        cmdArchivo_->setEnabled(false);
        cmdCancelar_->setEnabled(true);
        FijarColorFondo(cmdCancelar_, kColorAmarillo);
        cmdCancelar_->setFocus();
        return;
    }
    cmdArchivo_->setEnabled(true);
    FijarColorFondo(cmdArchivo_, kColorAmarillo);
    cmdArchivo_->setFocus();
}

// --- Punto, lectura y repaso ------------------------------------------------------

void FrmQumPunImp::CargarPunto(int id, const QString& codigo, const QString& nombre, const QString& tipo)
{
    EjecutarOperacion([&] {
        AbrirBaseDatos();
        // Called before the shared settings are copied into datos_, here as in
        // ContinuarConsolidacion; keep that order.
        CargarDatosAdministrativos();
        // Una instalación de un solo programa importa con su programa de prestaciones.
        if (OpcionesConfiguracion[3] == 0) {
            ProgramaSeleccionado = BuscarProgramaPrestaciones();
            if (ProgramaSeleccionado == 0) {
                MostrarAdvertencia(
                    QStringLiteral("No se puede importar el Archivo de Consolidación (AC) sin "
                                   "seleccionar el Programa de Salud."));
                // Leaves the lambda only, so the database is still closed below. As nothing has
                // been cleared yet, the window keeps its previous content.
                return;
            }
        }
        LimpiarCabeceraImportacion();
        VaciarGrilla(vfxArc_, true);
        IniciarGrillaIndicadores();
        tablas_.Vaciar();
        // Starting from a fresh value keeps the origin, month and counts of an earlier file from
        // passing to this point.
        datos_ = DatosImportacion{};
        datos_.puntoId = id;
        datos_.codigoPunto = codigo;
        datos_.nivel = NivelConsolidacion;
        datos_.integral = OpcionesConfiguracion[3];
        datos_.programa = ProgramaSeleccionado;
        datos_.gestion = GestionActual;
        nombrePunto_ = nombre;
        txtCod_->setText(codigo);
        txtTip_->setText(tipo);
        txtNom_->setText(nombre);
        CargarIndicadoresImportacion();
        GrillaHabilitadaSimple(vfxArc_);
        ColorearCabeceraImportacion(kColorBlanco);
        // From here Cancelar empties the window instead of closing it.
        ventanaInicial_ = false;
        vfxArc_->setEnabled(true);
        cmdArchivo_->setEnabled(true);
        cmdAceptar_->setEnabled(false);
        cmdNuevo_->setEnabled(false);
    });
    CerrarBaseDatos();
}

void FrmQumPunImp::FijarComprobados(const DatosImportacion& comprobados)
{
    // Copies just what came from the file. The point, level, program and integral setting remain
    // those fixed by CargarPunto, so a file cannot redirect the import to another point.
    datos_.origen = comprobados.origen;
    datos_.nivelEmisor = comprobados.nivelEmisor;
    datos_.mes = comprobados.mes;
    datos_.mesTexto = comprobados.mesTexto;
    datos_.gestion = comprobados.gestion;
    datos_.registrados = comprobados.registrados;
    datos_.reportados = comprobados.reportados;
    datos_.consolidados = comprobados.consolidados;
    sistemaOrigen_ = comprobados.origen;
    txtMes_->setText(datos_.mesTexto);
    txtGes_->setText(QString::number(datos_.gestion));
    txtReg_->setText(datos_.registrados);
    txtRep_->setText(datos_.reportados);
    txtCon_->setText(datos_.consolidados);
    cmdArchivo_->setEnabled(false);
}

bool FrmQumPunImp::ImportarLeido(TablasImportacion leidas, const QString& avisoDanado)
{
    // Moving leidas inside the lambda is valid because Importar runs it exactly once; a second run
    // would find the tables already emptied.
    return Importar([&] { return ::ImportarLectura(datos_, std::move(leidas), tablas_, {}, avisoDanado); });
}

bool FrmQumPunImp::ImportarInformacion(const ArchivoConsolidacion& archivo, const DatosImportacion& comprobados)
{
    FijarComprobados(comprobados);
    // The leading :: is needed because the member of the same name hides the free function that
    // does the reading.
    return Importar([&] { return ::ImportarInformacion(archivo, datos_, tablas_); });
}

bool FrmQumPunImp::Importar(const std::function<bool()>& importar)
{
    // Two flags separate three results. Read: the review starts and true is returned. Database
    // error: leido and sinError are both false, another file is allowed and true is returned.
    // Damaged file: sinError is true and leido false, so false is returned and the caller restores
    // the header.
    bool leido = false;
    bool sinError = false;
    {
        VentanaOcupada ocupada(this);
        sinError = EjecutarOperacion([&] { leido = importar(); });
        CerrarBaseDatos();
    }
    if (leido) RevisarNoEsenciales(false);
    else PermitirOtroArchivo();
    // Un error de la base ya avisó y no es un archivo dañado.
    const bool danado = sinError && !leido;
    return !danado;
}

void FrmQumPunImp::PermitirOtroArchivo()
{
    // Nada se escribió: se puede elegir otro archivo.
    txtArc_->clear();
    cmdArchivo_->setEnabled(true);
    FijarColorFondo(cmdArchivo_, kColorAmarillo);
    cmdArchivo_->setFocus();
}

void FrmQumPunImp::RevisarNoEsenciales(bool reanudacion)
{
    const bool automatica = RevisionAutomatica(datos_.nivel, sistemaOrigen_);
    // Stays false if the operation fails, so an error ends like an unfinished review.
    bool completa = false;
    {
        VentanaOcupada ocupada(this);
        EjecutarOperacion([&] {
            // Non-essential supplies that need a decision are put to the user through the
            // callback; automatica, derived from the level and the origin, and reanudacion tell
            // the free function how to proceed.
            completa = ::RevisarNoEsenciales(tablas_, automatica, reanudacion, txtMes_->text(),
                                             [](const ConsultaNoEsencial& consulta) {
                                                 return FrmOtrCon::Consultar(consulta);
                                             });
        });
        CerrarBaseDatos();
    }
    if (!completa) {
        // Lo atado hasta aquí quedó guardado: "&Nuevo" ofrece continuar.
        DejarSinPunto();
        return;
    }
    const auto cantidades = IndicadoresImportacion(tablas_);
    // Row 0 is the heading, hence the shift: row 3 shows cantidades[2], the essential medicines.
    // The second limit avoids writing past a grid with fewer rows.
    for (int fila = 1; fila <= kIndicadoresImportacion && fila < vfxArc_->Filas(); ++fila)
        vfxArc_->FijarTexto(fila, 2, QString::number(cantidades[size_t(fila - 1)]));
    for (int fila : kFilasNoEsenciales)
        if (fila < vfxArc_->Filas())
            if (const quint32 color = ColorNoEsenciales(vfxArc_->Texto(fila, 2).toInt()))
                ColorFondoFila(vfxArc_, fila, color, true);
    txtArc_->setText(QStringLiteral("Terminado"));
    ventanaInicial_ = false;
    vfxArc_->setEnabled(true);
    cmdArchivo_->setEnabled(false);
    // Besides allowing the save, this enabled state is what on_CmdCancelar_clicked reads to know
    // that an import is finished and still unsaved.
    cmdAceptar_->setEnabled(true);
    cmdNuevo_->setEnabled(false);
    MostrarInformacion(QStringLiteral("La información se importó y consolidó correctamente."));
    cmdAceptar_->setFocus();
    FijarColorFondo(cmdAceptar_, kColorAmarillo);
}

// --- Nuevo: empezar, continuar o eliminar -----------------------------------------

void FrmQumPunImp::on_CmdNuevo_clicked()
{
    bool pendiente = false;
    const bool bien = EjecutarOperacion([&] {
        AbrirBaseDatos();
        BaseDatos& local = ConexionActual();
        pendiente = ExisteConsolidacionPendiente(local);
        // Filas sin encabezado son restos de una lectura cortada.
        if (!pendiente) {
            Transaccion transaccion(local);
            VaciarTablasConsolidacion(local);
            transaccion.Confirmar();
        }
    });
    CerrarBaseDatos();
    // After an error pendiente is still false, so without this exit the point list would open as
    // if nothing were pending.
    if (!bien) return;
    if (!pendiente) {
        FrmOtrLisPun::Elegir(QStringLiteral("QumPunImp"));
        return;
    }
    {
        // The inner block destroys the menu before the choice is acted on; the choice itself
        // survives in the shared NumeroOpcionMenu.
        FrmOtrMnuFij menus;
        menus.MostrarSobreBoton(QStringLiteral("MnuCon"), cmdNuevo_);
    }
    if (NumeroOpcionMenu == 1) {
        ContinuarConsolidacion();
        return;
    }
    // Deleting takes two confirmations, and the second is asked only after a yes to the first. Any
    // other outcome, including a finished deletion, ends with the focus back on Nuevo.
    if (NumeroOpcionMenu == 2 &&
        Preguntar(QStringLiteral("Hay un proceso de consolidación de suministros NO esenciales sin finalizar.\n"
                                 "¿Desea eliminar este proceso consolidación?"),
                  QStringLiteral("Que")) &&
        Preguntar(QStringLiteral("¿Esta seguro que desea eliminar este proceso de consolidación?"),
                  QStringLiteral("Exc")))
        EliminarConsolidacion(QStringLiteral("Eliminando..."));
    FijarColorFondo(cmdNuevo_, kColorAmarillo);
    cmdNuevo_->setFocus();
}

void FrmQumPunImp::EliminarConsolidacion(const QString& titulo)
{
    bool eliminada = false;
    {
        VentanaOcupada ocupada(this);
        ProgresoEnCurso progreso(titulo, 1);
        eliminada = EjecutarOperacion([] {
            AbrirBaseDatos();
            BaseDatos& local = ConexionActual();
            Transaccion transaccion(local);
            VaciarTablasConsolidacion(local);
            transaccion.Confirmar();
        });
        CerrarBaseDatos();
    }
    if (!eliminada) return;
    // The progress title also selects the message, by exact comparison. Changing the literal
    // "Eliminando..." in on_CmdNuevo_clicked alone would show the text meant for a cancelled
    // import.
    MostrarInformacion(titulo == QLatin1String("Eliminando...")
                           ? QStringLiteral("El proceso de consolidación se eliminó correctamente.")
                           : QStringLiteral("La importación y consolidación se eliminó correctamente."));
}

void FrmQumPunImp::ContinuarConsolidacion()
{
    QString rechazo;
    std::optional<EncabezadoPendiente> encabezado;
    // Rows are loaded into a local first, so a rejected resumption does not mix them with tablas_.
    TablasImportacion cargadas;
    {
        VentanaOcupada ocupada(this);
        ProgresoEnCurso progreso(QStringLiteral("Cargando..."), 1);
        LimpiarCabeceraImportacion();
        VaciarGrilla(vfxArc_, true);
        IniciarGrillaIndicadores();
        ColorearCabeceraImportacion(kColorSombraBoton);
        EjecutarOperacion([&] {
            AbrirBaseDatos();
            CargarDatosAdministrativos();
            BaseDatos& local = ConexionActual();
            bool puntoExiste = false;
            encabezado = LeerEncabezadoPendiente(local, puntoExiste);
            if (!encabezado) {
                // El encabezado nombra un punto que ya no está: no se guarda en otro.
                rechazo = kPuntoPendienteNoExiste;
                return;
            }
            // Lo que pasó desde la lectura: el mes consolidado o ya reportado.
            rechazo =
                RechazoMesImportacion(local, encabezado->datos.puntoId, encabezado->datos.mes,
                                      encabezado->datos.gestion, encabezado->nombrePunto, encabezado->datos.mesTexto);
            // Tables are loaded only when the month can still be imported; a rejection leaves
            // cargadas empty.
            if (rechazo.isEmpty()) CargarTablasPendientes(local, cargadas);
        });
        CerrarBaseDatos();
    }
    // Covers a missing header with or without a reason: if the database failed before the header
    // was read, rechazo is empty and no warning is added here.
    if (!encabezado || !rechazo.isEmpty()) {
        if (!rechazo.isEmpty()) MostrarAdvertencia(rechazo);
        DejarSinPunto();
        return;
    }
    const DatosImportacion& leidos = encabezado->datos;
    datos_ = leidos;
    // Level, integral setting and program come from the installation as it is now, replacing
    // whatever the stored header carried.
    datos_.nivel = NivelConsolidacion;
    datos_.integral = OpcionesConfiguracion[3];
    datos_.programa = ProgramaSeleccionado;
    nombrePunto_ = encabezado->nombrePunto;
    tablas_ = std::move(cargadas);
    txtCod_->setText(leidos.codigoPunto);
    txtTip_->setText(encabezado->tipoPunto);
    txtNom_->setText(nombrePunto_);
    txtPun_->setText(leidos.codigoPunto);
    txtGes_->setText(QString::number(leidos.gestion));
    txtMes_->setText(leidos.mesTexto);
    txtReg_->setText(leidos.registrados);
    txtRep_->setText(leidos.reportados);
    txtCon_->setText(leidos.consolidados);
    txtArc_->setText(QStringLiteral("Continuando..."));
    CargarIndicadoresImportacion();
    GrillaHabilitadaSimple(vfxArc_);
    ColorearCabeceraImportacion(kColorBlanco);
    ventanaInicial_ = false;
    vfxArc_->setEnabled(true);
    cmdArchivo_->setEnabled(false);
    cmdAceptar_->setEnabled(false);
    cmdNuevo_->setEnabled(false);
    // Must be last: the review writes its counts into the rows added above and finally enables
    // Aceptar. The argument marks it as a resumption, not a fresh reading.
    RevisarNoEsenciales(true);
}

// --- Guardar y cancelar -----------------------------------------------------------

void FrmQumPunImp::on_CmdAceptar_clicked()
{
    // ValidarTextoVacio returns true when the box is empty. After a review the box holds
    // "Terminado" instead of a path, which is enough to pass.
    if (ValidarTextoVacio(txtArc_, QStringLiteral("Busque el archivo de consolidación (AC)."))) return;
    if (ExistenNoEsencialesPendientes(tablas_.imm)) {
        MostrarAdvertencia(
            QStringLiteral("El proceso de consolidacion de suministros no esenciales, no fue completado."));
        cmdArchivo_->setEnabled(false);
        cmdCancelar_->setFocus();
        return;
    }
    // Built once for both the question and the final message, for example "Centro Norte (Marzo de
    // 2024)."
    const QString punto = txtNom_->text() + " (" + txtMes_->text() + " de " + txtGes_->text() + ").";
    if (!Preguntar("¿Desea guardar los registros del archivo de consolidación (AC)?\n" + punto, QStringLiteral("Que")))
        return;
    QString rechazo;
    bool guardado = false;
    {
        VentanaOcupada ocupada(this);
        guardado = EjecutarOperacion([&] {
            AbrirBaseDatos();
            rechazo = GuardarImportacion(ConexionActual(), datos_, nombrePunto_, tablas_);
        });
        CerrarBaseDatos();
    }
    // Two different failures: guardado is false when the operation itself broke, while a non-empty
    // rechazo is a refusal by GuardarImportacion with its reason. Both leave Aceptar enabled and
    // the data in place for another try.
    if (!guardado) return;
    if (!rechazo.isEmpty()) {
        MostrarAdvertencia(rechazo);
        return;
    }
    LimpiarColoresGrilla(vfxArc_);
    ColorearCabeceraImportacion(kColorCeleste);
    GrillaGuardadaSimple(vfxArc_);
    FijarColorFondo(cmdAceptar_, kColorCaraBoton);
    vfxArc_->setEnabled(false);
    cmdArchivo_->setEnabled(false);
    // With Aceptar disabled, a later Cancelar sees nothing unsaved and empties the window without
    // asking.
    cmdAceptar_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
    MostrarInformacion("Los registros del archivo de consolidación (AC) se guardaron correctamente.\n" + punto);
    FijarColorFondo(cmdNuevo_, kColorAmarillo);
}

void FrmQumPunImp::on_CmdCancelar_clicked()
{
    if (ventanaInicial_) {
        AplicarPerfilMenu();
        CerrarVentana(this);
        return;
    }
    const int nivel = NivelConsolidacion;
    const bool leido = cmdAceptar_->isEnabled() && !tablas_.imm.empty();
    // The question depends on level and origin: level 5 always asks after a finished import, level
    // 2 only if the file came from kSistemaQuma, and level 3 never. Answering no leaves everything
    // as it was.
    const bool pregunta = leido && ((nivel == 2 && sistemaOrigen_ == kSistemaQuma) || (nivel >= 4 && nivel <= 6));
    if (pregunta) {
        if (!Preguntar(QStringLiteral("¿Desea cancelar la importación y consolidación realizada?"),
                       QStringLiteral("Exc")))
            return;
        EliminarConsolidacion(QStringLiteral("Cancelando..."));
    }
    DejarSinPunto();
    for (QPushButton* boton : {cmdArchivo_, cmdAceptar_, cmdNuevo_}) FijarColorFondo(boton, kColorCaraBoton);
    FijarColorFondo(cmdCancelar_, kColorAmarillo);
    // The window counts as initial again, so the next Cancelar closes it.
    ventanaInicial_ = true;
}
