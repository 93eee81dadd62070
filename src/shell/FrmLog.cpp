/*
 * Shows the login window, checks the typed user and password, and hands over to the main window.
 * Accepting runs Aceptar, which first tries the reports-only pair and then the account, and ends
 * in IngresarModoReportes or IngresarSistema; the latter picks a path from the entry kind of the
 * session it has read. Paths that let the user in go through Descargar, which closes this window
 * and shows the FrmMdi, and then set up its menus and greeting. A path that returns before
 * Descargar leaves the login open for another try. The outcome travels in shared globals such as
 * EtapaActual, UsuarioActual and VentanaActual, so they must be set before the main window applies
 * its profile.
 */
#include "shell/FrmLog.h"

#include "shell/FormularioIngreso.h"

#include "platform/widgets/ColoresQt.h"
#include "shared/BaseDatos.h"
#include "shared/Claves.h"
#include "shared/Colores.h"
#include "shared/Computadora.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Errores.h"
#include "shared/Etapas.h"
#include "shared/Fechas.h"
#include "shared/Mensajes.h"
#include "shared/Programa.h"
#include "shared/Servicios.h"
#include "shared/SesionIngreso.h"
#include "shared/ValoresConexion.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/Teclas.h"
#include "shell/CajaClave.h"
#include "shell/FrmMdi.h"
#include "shell/Ingreso.h"
#include "shell/Ventanas.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Joins the parts with one line break each. A part that already ends in "\n" therefore leaves a
// blank line: "a\n" and "b" become "a", an empty line, "b".
QString Mensaje(std::initializer_list<QString> lineas) { return QStringList(lineas).join(QLatin1Char('\n')); }

}  // namespace

// CustomizeWindowHint drops the default title bar buttons, so only the title and the close button
// asked for here remain. The frame hint goes with the fixed size set further down.
FrmLog::FrmLog()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("FrmLog"));
    setWindowTitle(QStringLiteral("QUMA"));
    // Closing the window also deletes it, so it must be created with new and not touched once
    // control is back in the event loop.
    setAttribute(Qt::WA_DeleteOnClose);

    QFont negrita = font();
    negrita.setBold(true);

    const FormularioIngreso formulario = CrearFormularioIngreso(this, QStringLiteral("Sistema QUMA"));
    // Only these four widgets are kept as members, because the slots and the event filter need
    // them later; the labels and layouts are styled here and then left to their parent.
    txtUsu_ = formulario.txtUsu;
    txtCon_ = formulario.txtCon;
    cmdAceptar_ = formulario.cmdAceptar;
    cmdCancelar_ = formulario.cmdCancelar;

    QLabel* titulo = formulario.titulo;
    titulo->setObjectName(QStringLiteral("LblTitulo"));
    QFont grande = negrita;
    // The title scales with the system font: a 9 point base gives 14.4 points.
    grande.setPointSizeF(negrita.pointSizeF() * 1.6);
    titulo->setFont(grande);
    QPalette azul = titulo->palette();
    azul.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    titulo->setPalette(azul);

    formulario.lblUsu->setFont(negrita);
    formulario.lblCon->setFont(negrita);
    for (QLineEdit* caja : {txtUsu_, txtCon_}) {
        caja->setMaxLength(kLargoIngreso);
        caja->setFont(negrita);
        caja->setContextMenuPolicy(Qt::NoContextMenu);
        // With the filter on both boxes and, below, on both buttons, Escape, F1 and Enter reach
        // this window's eventFilter whichever of the four has the focus.
        caja->installEventFilter(this);
    }

    cmdAceptar_->setToolTip(QStringLiteral("Ingresar al sistema."));
    cmdCancelar_->setToolTip(QStringLiteral("Cancelar ventana."));
    for (QPushButton* boton : {cmdAceptar_, cmdCancelar_}) {
        boton->setFont(negrita);
        boton->setCursor(Qt::WhatsThisCursor);
        boton->setAutoDefault(false);
        boton->setMinimumSize(113, 25);
        boton->installEventFilter(this);
    }

    formulario.campos->setHorizontalSpacing(10);
    formulario.campos->setVerticalSpacing(6);
    formulario.botones->insertSpacing(2, 8);
    formulario.botones->addStretch();
    formulario.disposicion->setContentsMargins(18, 12, 18, 14);
    formulario.disposicion->setSpacing(10);

    // El fondo de siempre, si está en la carpeta de imágenes.
    const QString fondo = RutaPrograma(QStringLiteral("Imagenes/FrmLog.jpg"));
    if (QFileInfo::exists(fondo)) {
        QPalette paleta = palette();
        paleta.setBrush(QPalette::Window, QPixmap(fondo));
        setPalette(paleta);
        setAutoFillBackground(true);
    }
    // The size has to be fixed before the move, since the centring subtracts the centre of the
    // window's own rectangle.
    setFixedSize(400, 168);
    if (const QScreen* pantalla = screen()) move(pantalla->availableGeometry().center() - rect().center());

    // Connects the on_..._clicked slots by object name, so the buttons must already exist and be
    // named CmdAceptar and CmdCancelar. Renaming a button or a slot on one side alone leaves it
    // unconnected.
    QMetaObject::connectSlotsByName(this);
    PrepararCampos(this);
    FiltrarCampo(txtUsu_, kFiltroIngreso, Conversion::Mayusculas);
    PrepararCajaClave(txtCon_);

    // Al cargar: los datos de la computadora.
    if (ConectarRegistro(NombreComputadora()) == 0) DetectarVersionWindows();
    ventanaLimpia_ = true;
}

// Returning true consumes the key, so the control never sees it. At most one of caja and boton is
// non-null, which tells where the key was pressed.
bool FrmLog::eventFilter(QObject* objeto, QEvent* evento)
{
    auto* caja = qobject_cast<QLineEdit*>(objeto);
    auto* boton = qobject_cast<QPushButton*>(objeto);
    switch (evento->type()) {
    case QEvent::KeyPress: {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Escape) {
            cmdCancelar_->click();
            return true;
        }
        if (tecla->key() == Qt::Key_F1) {
            MostrarAyuda();
            return true;
        }
        const bool intro = EsEnter(tecla->key());
        // Any key that carries text marks the form as used, Enter and Backspace included, even if
        // the box stays empty. Escape and F1 have already returned by this point and leave the
        // mark alone.
        if (caja && !tecla->text().isEmpty()) ventanaLimpia_ = false;
        // Enter walks the form: from the user to the password, from there to the accept button,
        // and only a further Enter on the button clicks it.
        if (caja && intro) {
            (caja == txtUsu_ ? static_cast<QWidget*>(txtCon_) : cmdAceptar_)->setFocus();
            return true;
        }
        if (boton && intro) {
            boton->click();
            return true;
        }
        break;
    }
    default: break;
    }
    return QWidget::eventFilter(objeto, evento);
}

void FrmLog::mousePressEvent(QMouseEvent* evento)
{
    // El clic derecho en el fondo muestra las sugerencias de ingreso.
    if (evento->button() == Qt::RightButton)
        MostrarMenuEmergente(QStringLiteral("MnuIng"), this, evento->globalPosition().toPoint());
    QWidget::mousePressEvent(evento);
}

// Descargar sets ingresado_ before it closes the window, which is how a successful login gets past
// this check.
void FrmLog::closeEvent(QCloseEvent* evento)
{
    // Cerrar la ventana sin haber ingresado termina el programa.
    if (!ingresado_) Servicios::TerminarPrograma();
    evento->accept();
}

void FrmLog::MostrarAyuda()
{
    VentanaActual = QStringLiteral("Log");
    MostrarVentanaIndependiente(QStringLiteral("AyuMod"), this);
}

// Works in two steps: on a used form the first cancel empties both boxes and marks it clean, and
// the next one closes the window, which ends the program through closeEvent.
void FrmLog::on_CmdCancelar_clicked()
{
    if (ventanaLimpia_) {
        close();
        return;
    }
    txtUsu_->clear();
    txtCon_->clear();
    ventanaLimpia_ = true;
}

void FrmLog::on_CmdAceptar_clicked()
{
    // Runs the whole login as one guarded operation, so a failure while opening or reading the
    // database is reported to the user instead of bringing the program down.
    EjecutarOperacion([this] { Aceptar(); });
}

// Focus comes first and colour second; the other way round, the box would lose its red on
// receiving the focus.
void FrmLog::MarcarError(QLineEdit* caja)
{
    // Queda roja con el foco: el rojo sólo se va cuando la caja vuelve a recibirlo.
    caja->setFocus();
    FijarColorFondo(caja, kColorRojo);
}

void FrmLog::Aceptar()
{
    FijarColorFondo(txtUsu_, kColorBlanco);
    FijarColorFondo(txtCon_, kColorBlanco);
    // A true result means the box was empty and the attempt stops, before the database is opened.
    if (ValidarTextoVacio(txtUsu_, QStringLiteral("Registrar el USUARIO."))) return;
    if (ValidarTextoVacio(txtCon_, QStringLiteral("Registrar la CONTRASEÑA."))) return;

    AbrirBaseDatos();
    CargarVersionBaseDatos();
    CargarEtapa();
    // Holds the typed name from here on, even if the attempt then fails, so it does not prove that
    // anyone has entered. The main window uses it for its title.
    NombreUsuario = txtUsu_->text();

    // El par de sólo reportes va antes que las cuentas y gana a una cuenta del mismo nombre.
    if (EsParReportes(txtUsu_->text(), txtCon_->text())) {
        VentanaActual = QStringLiteral("Mdi");
        IngresarModoReportes();
        return;
    }

    const std::optional<CuentaUsuario> cuenta = BuscarUsuario(txtUsu_->text());
    if (!cuenta) {
        MostrarAdvertencia(QStringLiteral("Este usuario no esta registrado en el Sistema QUMA."));
        MarcarError(txtUsu_);
        return;
    }
    // Only Incorrecta stops the login; CorrectaPorReescribir is also a right password and carries
    // on to the entry after the rewrite.
    const ResultadoClave resultado = VerificarClave(txtCon_->text(), cuenta->claveGuardada);
    if (resultado == ResultadoClave::Incorrecta) {
        MostrarAdvertencia(QStringLiteral("La contraseña no es correcta."));
        MarcarError(txtCon_);
        return;
    }
    // Una contraseña guardada en claro (base actualizada o importada) queda como resumen.
    if (resultado == ResultadoClave::CorrectaPorReescribir) GuardarClave(ConexionActual(), cuenta->id, txtCon_->text());
    // La cuenta es la del usuario sólo después de su contraseña.
    FijarUsuarioActual(*cuenta);
    VentanaActual = QStringLiteral("Mdi");
    IngresarSistema();
}

void FrmLog::IngresarModoReportes()
{
    // The main window adds "Gestión cerrada" to its title while this flag is set, so it is cleared
    // before entering.
    GestionCerradaAbierta = false;
    AbrirBaseDatos();
    CargarGestion();
    CargarEtapa();
    CargarNombresFuentes();
    CargarDatosAdministrativos();
    // Stage 6 is still refused and stage 7 gets in. The check comes before Descargar, so after a
    // refusal the login window is still there.
    if (EtapaActual <= 6) {
        MostrarAdvertencia(QStringLiteral("El Sistema QUMA no esta disponible aun para el modo REPORTES."));
        return;
    }
    // Sin cuenta: nada de un intento anterior queda como usuario del modo de reportes.
    UsuarioActual = 0;
    FrmMdi* principal = Descargar();
    // Must come after the check on the real stage and before AplicarPerfilMenu, which derives the
    // menu profile from EtapaActual. The next login attempt loads the stored stage again.
    EtapaActual = 16;  // sólo en memoria
    ColumnaBusquedaPrestacion = 1;
    ColumnaBusquedaSuministro = 1;
    principal->AplicarPerfilMenu();
    MostrarInformacion(QStringLiteral("¡Bienvenido! Estas ingresando al Sistema QUMA en modo REPORTES."));
    EnfocarPrincipal(principal);
}

void FrmLog::IngresarSistema()
{
    GestionCerradaAbierta = false;
    AbrirBaseDatos();
    // La sesión se lee entera, con lo que admite cada valor, antes de elegir el camino: la
    // misma lectura con que se comprueba un Back Up.
    const SesionIngreso sesion = LeerSesionIngreso(ConexionActual(), UsuarioActual);
    FijarSesionIngreso(sesion);
    // Without a default branch, the compiler can warn when a new entry kind is added and not
    // handled here.
    switch (sesion.entrada) {
    case EntradaSesion::Actualizacion: OfrecerActualizacion(); break;
    case EntradaSesion::Normal: IngresarNormal(sesion); break;
    case EntradaSesion::PrimeraCuenta:
    case EntradaSesion::CuentaInactiva: IngresarPrimeraCuenta(sesion); break;
    case EntradaSesion::OtraVersion: PreguntarOtraVersion(); break;
    // Warns and nothing more: Descargar is not called, so the user stays at the login window.
    case EntradaSesion::OtraVersionPrimeraCuenta:
        MostrarAdvertencia(Mensaje({QStringLiteral("¡AVISO IMPORTANTE!"),
                                    QStringLiteral("El Sistema QUMA se instaló con una base de datos no recomendada."),
                                    QStringLiteral("Es probable que se presenten errores que eviten el correcto "
                                                   "funcionamiento del sistema.\n"),
                                    QStringLiteral("Por favor desinstale el sistema y vuelva a instalarlo.")}));
        break;
    }
}

void FrmLog::OfrecerActualizacion()
{
    // Only the first part of the program version is shown, so a program at 7.2.1 offers to update
    // the database to version 7.
    const QString pregunta =
        Mensaje({QStringLiteral("La versión de la Base de Datos que intenta abrir no corresponde a la versión del "
                                "Sistema QUMA."),
                 QStringLiteral("¿Desea que el Sistema QUMA actualice la Base de Datos de la versión %1 a la %2?")
                     .arg(VersionBaseDatos)
                     .arg(VersionPrograma().section(QLatin1Char('.'), 0, 0))});
    // Both this refusal and the missing window below return with the database still open and the
    // login in place; the close and the handover happen only once the update can go ahead.
    if (!Preguntar(pregunta, QStringLiteral("Exc"))) return;
    // La ventana "Acerca de" actualiza la base al cargarse.
    if (!ExisteVentana(QStringLiteral("AdmAce"))) {
        MostrarError(QStringLiteral("Este programa no puede actualizar la base de datos de la versión %1.")
                         .arg(VersionBaseDatos));
        return;
    }
    CerrarBaseDatos();
    FrmMdi* principal = Descargar();
    // Has to be set before the window is shown. The same window opened from the menu gets false
    // here and does not update the database. No profile is applied on this path, so a newly
    // created main window keeps the menus its constructor turned off.
    ExisteVersionSistema = true;
    principal->MostrarVentana(QStringLiteral("AdmAce"));
}

void FrmLog::IngresarNormal(const SesionIngreso& sesion)
{
    GuardarVersionSistema(VersionPrograma());
    FijarDatosAdministrativos(sesion.institucion, sesion.redesSalud);
    // Worked out before the handover and kept for the greeting further down.
    const bool nuevoMes = EmpiezaNuevoMes();
    FrmMdi* principal = Descargar();
    ColumnaBusquedaSuministro = 1;
    ColumnaBusquedaPrestacion = 1;
    principal->AplicarPerfilMenu();

    AbrirBaseDatos();
    const QString saludo = QStringLiteral("Estimado/a ") + sesion.nombreDispensador + QLatin1Char(':');
    // The implementation message wins over the new month one. The stage notices that follow are
    // separate checks, so the user may see one of them after this greeting.
    if (ImplementacionEnCurso())
        MostrarInformacion(QStringLiteral("¡Bienvenido! Estas en el proceso de implementación del Sistema QUMA."));
    else if (nuevoMes)
        MostrarInformacion(Mensaje({saludo, QStringLiteral("Estas por iniciar un nuevo mes en el Sistema QUMA.")}));
    // With GestionActual at 2023, the text says 2023 is closed and points to "Abrir Gestión 2024",
    // the same title the main window gives that menu option.
    if (EtapaActual == 12)
        MostrarInformacion(
            Mensaje({saludo,
                     QStringLiteral("Enhorabuena se a cerrado la gestión %1, el Sistema QUMA esta listo para abrir la "
                                    "gestión %2.\n")
                         .arg(GestionActual)
                         .arg(GestionActual + 1),
                     QStringLiteral("AVISO:"), QStringLiteral("Para abrir una nueva gestión ir a:"),
                     QStringLiteral("Administración > Herramientas > Abrir Gestión %1").arg(GestionActual + 1)}));
    // AvisarGestionNueva is consulted only in stage 13, because the stage is compared first.
    if (EtapaActual == 13 && AvisarGestionNueva())
        MostrarInformacion(Mensaje(
            {saludo, QStringLiteral("Estas por iniciar la gestión %1 en el Sistema QUMA.").arg(GestionActual)}));
    AvisarFaltanActualizaciones();
    EnfocarPrincipal(principal);
}

// Returns false only if the user declines, and the caller then leaves the login open. A last
// gestión of 0 means there is none yet: both questions need a yes, and a no to the first skips the
// second. With any other value nothing is asked or registered, but the version and the last entry
// are still saved.
bool FrmLog::IniciarPrimeraGestion(int ultimaGestion)
{
    ultimaGestionLeida_ = ultimaGestion;
    if (ultimaGestionLeida_ == 0) {
        const QString mes = NombreMes(Hoy().month());
        const QString anio = QString::number(Hoy().year());
        if (!Preguntar(QStringLiteral("¿Desea iniciar el Sistema QUMA el mes de %1 de la gestión %2?").arg(mes, anio),
                       QStringLiteral("Que")) ||
            !Preguntar(QStringLiteral("¿Esta totalmente seguro de iniciar el Sistema QUMA el mes de %1 de la "
                                      "gestión %2?")
                           .arg(mes, anio),
                       QStringLiteral("Que")))
            return false;
    }
    // La primera gestión, la versión y el sello de uso: todo o nada.
    Transaccion transaccion(ConexionActual());
    if (ultimaGestionLeida_ == 0) RegistrarPrimeraGestion(ultimaGestionLeida_);
    GuardarVersionSistema(VersionPrograma());
    GuardarUltimoIngreso();
    transaccion.Confirmar();
    return true;
}

void FrmLog::IngresarPrimeraCuenta(const SesionIngreso& sesion)
{
    // Stage 0 is handled first for both entry kinds. It uses Actualizacion instead of the stage
    // profile, which is why it returns before the common ending.
    if (EtapaActual == 0) {
        if (!IniciarPrimeraGestion(sesion.ultimaGestion)) return;
        FrmMdi* principal = Descargar();
        principal->Actualizacion();
        MostrarInformacion(QStringLiteral("¡Bienvenido! Estas en el proceso de actualizaciones del Sistema QUMA."));
        EnfocarPrincipal(principal);
        return;
    }
    FrmMdi* principal = Descargar();
    // IngresarSistema sends only two entry kinds here, so the else branch is the inactive account.
    if (sesion.entrada == EntradaSesion::PrimeraCuenta) {
        MostrarInformacion(QStringLiteral("¡Bienvenido! Estas en el proceso de implementación del Sistema QUMA."));
    } else {
        EtapaActual = 0;  // sólo en memoria: el perfil bloqueado
        // La etapa en memoria ya no es la guardada: no hay con qué comparar al guardar.
        EtapaCargada = false;
        MostrarAdvertencia(Mensaje({QStringLiteral("Ingresaste al Sistema QUMA con un usuario inactivo."),
                                    QStringLiteral("Si olvidaste el usuario/contraseña intenta recordarlo, en ultimo "
                                                   "caso regístrate nuevamente.")}));
    }
    // Reads EtapaActual, so for an inactive account it must run after the stage was set to 0
    // above.
    principal->AplicarPerfilMenu();
    EnfocarPrincipal(principal);
}

void FrmLog::PreguntarOtraVersion()
{
    if (!Preguntar(Mensaje({QStringLiteral("La versión de la Base de Datos que intenta abrir no corresponde a la "
                                           "versión del Sistema QUMA."),
                            QStringLiteral("¿Desea ingresar al sistema de todas formas?")}),
                   QStringLiteral("Exc"))) {
        CerrarBaseDatos();
        // No return follows, so the method counts on this call not coming back; otherwise the main
        // window would open after a no.
        Servicios::TerminarPrograma();
    }
    FrmMdi* principal = Descargar();
    // Enters with the profile of the stage as loaded. Unlike the normal entry, this method does
    // not save the program version in the database.
    principal->AplicarPerfilMenu();
    MostrarAdvertencia(Mensaje({QStringLiteral("¡AVISO IMPORTANTE!"),
                                QStringLiteral("Estas iniciando el Sistema QUMA con una base de datos no recomendada."),
                                QStringLiteral("Es probable que se presenten errores que eviten el correcto "
                                               "funcionamiento del sistema.")}));
    EnfocarPrincipal(principal);
}

// The flag must be set before close(), or closeEvent would end the program. Deletion is deferred
// until control returns to the event loop, so the calling method can still finish its messages. An
// existing main window is reused; a new one starts with its menus off until a profile is applied.
FrmMdi* FrmLog::Descargar()
{
    ingresado_ = true;
    close();
    FrmMdi* principal = FrmMdi::Principal();
    if (!principal) principal = new FrmMdi;
    principal->show();
    return principal;
}

// Called after the messages, since a dialog takes the activation away. PicSho is the strip that
// receives the main window's own keys while no child window is open, so without the focus there
// those keys would not be handled.
void FrmLog::EnfocarPrincipal(FrmMdi* principal)
{
    principal->activateWindow();
    principal->PicSho()->setFocus();
}
