/*
 * Runs the window that replaces a reference catalogue from an update file. The steps go in order:
 * Nuevo fixes the programme or the required date, Examinar reads the chosen file into examen_, and
 * Aceptar confirms and applies what examen_ holds. tipo_ supplies the texts and rules of the
 * catalogue throughout, and estadoInicial_ tells Cancelar whether to close or to discard the work
 * in hand.
 */
#include "reference/widgets/FrmAdmAct.h"

#include "platform/widgets/ColoresQt.h"
#include "reference/AplicarActualizacion.h"
#include "reference/ExamenActualizacion.h"
#include "shared/BaseDatos.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/Programa.h"
#include "shared/Servicios.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresMenu.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/FranjaTitulo.h"
#include "shared/widgets/ToolTips.h"
#include "shared/widgets/VentanaOcupada.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Ties the menu codes to the factory of this window. Each code must also be known to
// BuscarTipoActualizacion, or the constructor throws.
const RegistroVentana registroFrmAdmAct({"AdmActPar", "AdmActMed", "AdmActIns", "AdmActRea", "AdmActPre", "AdmActPrp",
                                         "AdmActDia", "AdmActRed", "AdmActEqu", "AdmActSup"},
                                        [](const QString& codigo) { return new FrmAdmAct(codigo); });

const QString kFiltro = QStringLiteral("Archivo de Actualización (*.act)|*.act");

// Turns an unknown code into an exception. tipo_ is a reference and can't be null, so the search
// has to fail here, before the window is built.
const TipoActualizacion& TipoDe(const QString& codigo)
{
    const TipoActualizacion* tipo = BuscarTipoActualizacion(codigo);
    if (!tipo) throw std::invalid_argument("no es un código de actualización: " + codigo.toStdString());
    return *tipo;
}

// Las cajas del archivo sólo muestran; su color dice el estado de la ventana.
QLineEdit* Caja(const char* nombre, bool centrada, QWidget* padre)
{
    auto* caja = new QLineEdit(padre);
    caja->setObjectName(QLatin1String(nombre));
    BloquearCaja(caja);
    // Tab and mouse clicks skip these boxes, so the keyboard goes from one button to the next.
    caja->setFocusPolicy(Qt::NoFocus);
    if (centrada) caja->setAlignment(Qt::AlignCenter);
    return caja;
}

}  // namespace

// tipo_ is bound, not copied: the description it refers to must outlive the window. Every control
// receives this window as parent, which deletes it.
FrmAdmAct::FrmAdmAct(const QString& codigo) : tipo_(TipoDe(codigo))
{
    setObjectName(QStringLiteral("FrmAdmAct"));
    setWindowTitle(TituloActualizacion(tipo_));

    picTit_ = new QLabel(this);
    picTit_->setObjectName(QStringLiteral("PicTit"));
    MostrarTituloVentana(picTit_, this, RutaPrograma(ImagenActualizacion(tipo_)));

    cmdExaminar_ = CrearBotonAyuda("CmdExaminar", QStringLiteral("..."),
                                   QStringLiteral("Buscar el archivo de actualización (*.act)"), this);
    txtExa_ = Caja("TxtExa", false, this);
    txtNro_ = Caja("TxtNro", true, this);
    txtNom_ = Caja("TxtNom", false, this);
    txtFch_ = Caja("TxtFch", true, this);
    txtNro_->setMaximumWidth(80);
    txtFch_->setMaximumWidth(100);

    lblTex_ = new QLabel(QString::fromUtf8(tipo_.aviso), this);
    lblTex_->setObjectName(QStringLiteral("LblTex"));
    lblTex_->setWordWrap(true);

    cmdAceptar_ = CrearBotonAyuda("CmdAceptar", QStringLiteral("&Aceptar"), QStringLiteral("AC3"), this);
    cmdNuevo_ = CrearBotonAyuda("CmdNuevo", QStringLiteral("&Nuevo"), QStringLiteral("NU3"), this);
    cmdCancelar_ = CrearBotonAyuda("CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"), this);

    auto* archivo = new QGridLayout;
    archivo->addWidget(new QLabel(QStringLiteral("Archivo de actualización:"), this), 0, 0);
    auto* filaArchivo = new QHBoxLayout;
    filaArchivo->addWidget(cmdExaminar_);
    filaArchivo->addWidget(txtExa_, 1);
    archivo->addLayout(filaArchivo, 0, 1);
    archivo->addWidget(new QLabel(QStringLiteral("Actualización:"), this), 1, 0);
    auto* filaDatos = new QHBoxLayout;
    filaDatos->addWidget(txtNro_);
    filaDatos->addWidget(txtNom_, 1);
    filaDatos->addWidget(new QLabel(QStringLiteral("Fecha:"), this));
    filaDatos->addWidget(txtFch_);
    archivo->addLayout(filaDatos, 1, 1);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdAceptar_);
    botones->addWidget(cmdNuevo_);
    botones->addWidget(cmdCancelar_);

    auto* ventana = new QVBoxLayout(this);
    ventana->addWidget(picTit_);
    ventana->addLayout(archivo);
    ventana->addWidget(lblTex_);
    ventana->addStretch(1);
    ventana->addLayout(botones);

    // examen_ is prepared for this catalogue before any button can use it. The slots are connected
    // last, by object name, when the named controls already exist; it can be done in this
    // constructor because the slots belong to this same class.
    examen_.Preparar(tipo_);
    EstadoInicialVentana();
    PrepararCampos(this);
    QMetaObject::connectSlotsByName(this);
}

void FrmAdmAct::LimpiarDatosArchivo()
{
    for (QLineEdit* caja : {txtExa_, txtNro_, txtNom_, txtFch_}) caja->clear();
}

void FrmAdmAct::ColorearDatosArchivo(quint32 color)
{
    for (QLineEdit* caja : {txtExa_, txtNro_, txtNom_, txtFch_}) FijarColorFondo(caja, color);
}

// Only the colour, the flag and the buttons change here; the boxes and examen_ are emptied by the
// callers that need it.
void FrmAdmAct::EstadoInicialVentana()
{
    ColorearDatosArchivo(kColorSombraBoton);
    estadoInicial_ = true;
    cmdExaminar_->setEnabled(false);
    cmdAceptar_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
}

void FrmAdmAct::on_CmdNuevo_clicked()
{
    EjecutarOperacion([this] { Nuevo(); });
}

// Starts a round. Each one asks again for the programme or the required date, so a value from an
// earlier round is not reused.
void FrmAdmAct::Nuevo()
{
    LimpiarDatosArchivo();
    AbrirBaseDatos();
    if (tipo_.programa) {
        // El menú de los programas con prestaciones propias, sobre "&Nuevo"; sin programas,
        // o sin elegir uno, nada cambia. El programa elegido queda en ProgramaSeleccionado.
        if (!ElegirPrograma(cmdNuevo_)) {
            cmdNuevo_->setFocus();
            return;
        }
        // Both values are copied from shared variables that another menu may overwrite; Examinar
        // and Aceptar then work with the copies.
        programa_ = ProgramaSeleccionado;
        siglaPrograma_ = CodigoOpcionMenu;
        setWindowTitle(TituloActualizacion(tipo_, siglaPrograma_));
    } else {
        fechaRequerida_ = ConsultarFechaRequerida(tipo_.idLista);
    }
    // Discards what an earlier round read. Without this, Aceptar could apply the previous file
    // again without one having been chosen.
    examen_.Limpiar(tipo_);
    ColorearDatosArchivo(kColorBlanco);
    estadoInicial_ = false;
    cmdExaminar_->setEnabled(true);
    // Aceptar is enabled before there is a file, so its handler has to check for one itself.
    cmdAceptar_->setEnabled(true);
    cmdNuevo_->setEnabled(false);
    cmdExaminar_->setFocus();
}

void FrmAdmAct::on_CmdExaminar_clicked()
{
    EjecutarOperacion([this] { Examinar(); });
}

// Leaves examen_ filled for Aceptar. Since the old data goes first, closing the dialog without
// choosing also loses the file examined before.
void FrmAdmAct::Examinar()
{
    // Lo leído de un archivo anterior se descarta antes de elegir otro.
    LimpiarDatosArchivo();
    examen_.Limpiar(tipo_);
    // El diálogo empieza en la carpeta de las actualizaciones, si la hay.
    QString carpeta = RutaPrograma(QStringLiteral("Actualizaciones"));
    if (!QFileInfo(carpeta).isDir()) carpeta.clear();
    const QString ruta =
        Servicios::Archivos().ElegirArchivoAbrir(TituloDialogoActualizacion(tipo_, siglaPrograma_), kFiltro, carpeta);
    if (ruta.isEmpty()) {
        cmdExaminar_->setFocus();
        return;
    }
    // The native separators are just for display; the examination receives the path as the dialog
    // returned it.
    txtExa_->setText(QDir::toNativeSeparators(ruta));
    const ResultadoExamen resultado = ExaminarArchivoActualizacion(tipo_, ruta, programa_, fechaRequerida_, examen_);
    // Name and date are shown even for a rejected file, so the user can see which one it was. The
    // record count appears only on acceptance; after a rejection its box stays empty.
    txtNom_->setText(examen_.nombre);
    txtFch_->setText(examen_.fecha);
    if (resultado != ResultadoExamen::Aceptado) {
        cmdExaminar_->setFocus();
        return;
    }
    txtNro_->setText(QString::number(examen_.Registros(tipo_)));
    cmdAceptar_->setEnabled(true);
    cmdAceptar_->setFocus();
}

// Three checks come before any change: a file was examined, no table it must bring is empty, and
// the user agrees. Failing one returns the focus to the file button with the window still in use.
void FrmAdmAct::on_CmdAceptar_clicked()
{
    if (examen_.archivo.isEmpty()) {
        MostrarAdvertencia(QString::fromUtf8(tipo_.sinArchivo));
        cmdExaminar_->setFocus();
        return;
    }
    // Any result other than 0 stops the update, since it would replace the catalogue with nothing.
    if (TablaRetenidaVacia(tipo_, examen_) != 0) {
        MostrarAdvertencia(QString::fromUtf8(tipo_.sinDatos));
        cmdExaminar_->setFocus();
        return;
    }
    if (!Preguntar(QString::fromUtf8(tipo_.pregunta), QStringLiteral("Que"))) {
        cmdExaminar_->setFocus();
        return;
    }
    bool aplicada = false;
    {
        // The block limits the busy state to the update itself, so it is over before the final
        // message opens.
        VentanaOcupada ocupada(this);
        aplicada = EjecutarOperacion([this] { AplicarActualizacion(tipo_, examen_, programa_); });
    }
    // After a failure the file and the buttons stay as they were, and Aceptar can be pressed
    // again.
    if (!aplicada) return;
    ColorearDatosArchivo(kColorCeleste);
    // Back to the initial state, but with the boxes in light blue and still showing the applied
    // file until Nuevo clears them. Cancelar now closes at the first press.
    estadoInicial_ = true;
    cmdExaminar_->setEnabled(false);
    cmdAceptar_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
    MostrarInformacion(QStringLiteral("La actualización se realizo correctamente."));
    cmdCancelar_->setFocus();
}

// With a round under way the first press drops the file and what was read from it; the window
// closes on the next.
void FrmAdmAct::on_CmdCancelar_clicked()
{
    if (estadoInicial_) {
        // En la etapa 0 sólo se puede actualizar: el menú vuelve a ese perfil.
        if (EtapaActual == 0) Actualizacion();
        else AplicarPerfilMenu();
        CerrarVentana(this);
        return;
    }
    LimpiarDatosArchivo();
    examen_.Limpiar(tipo_);
    EstadoInicialVentana();
}

void FrmAdmAct::mousePressEvent(QMouseEvent* evento)
{
    if (evento->button() == Qt::RightButton)
        MostrarMenuEmergente(QStringLiteral("MnuDer"), this, evento->globalPosition().toPoint());
}
