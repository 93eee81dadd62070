#include "shell/FrmOtrLog.h"

#include "platform/widgets/ColoresQt.h"
#include "shared/BaseDatos.h"
#include "shared/Claves.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/ToolTips.h"
#include "shell/AparienciaVentanas.h"
#include "shell/CajaClave.h"
#include "shell/FormularioIngreso.h"
#include "shell/OperacionesClave.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Sin condición de cuenta activa: la contraseña de quien se inactiva se pide igual.
const char* const kSqlUsuario = "SELECT a.UsuNom AS Usu FROM TblUsuarios AS a WHERE a.UsuId = ?";
const char* const kSqlClave = "SELECT a.UsuPsw AS Psw FROM TblUsuarios AS a WHERE a.UsuId = ?";

}  // namespace

FrmOtrLog::FrmOtrLog(QWidget* duena) : QDialog(duena, kMarcoFijo | Qt::Dialog)
{
    setObjectName(QStringLiteral("FrmOtrLog"));
    setWindowTitle(QStringLiteral("Registrar Contraseña"));
    setFont(LetraNegrita());

    const FormularioIngreso formulario = CrearFormularioIngreso(this, QStringLiteral("Registrar Contraseña"));
    txtUsu_ = formulario.txtUsu;
    txtCon_ = formulario.txtCon;
    cmdAceptar_ = formulario.cmdAceptar;
    cmdCancelar_ = formulario.cmdCancelar;
    txtUsu_->setEnabled(false);
    // Enter pulsa el botón que tiene el foco; en la caja sólo pasa al botón.
    for (QPushButton* boton : {cmdAceptar_, cmdCancelar_}) boton->setAutoDefault(true);
    setFixedSize(400, 127);  // 6000 x 1905 twips

    PrepararCampos(this);
    PrepararCajaClave(txtCon_);
    EnterPasaA(txtCon_, cmdAceptar_);
    ToolTipBoton(cmdAceptar_, QStringLiteral("Acceder al proceso solicitado."));
    ToolTipBoton(cmdCancelar_, QStringLiteral("CA1"));
    QMetaObject::connectSlotsByName(this);

    cargada_ = Cargar();
    txtCon_->setFocus();
}

FrmOtrLog::~FrmOtrLog() = default;

bool FrmOtrLog::Cargar()
{
    // En el registro de usuarios se pide la contraseña del usuario que se inactiva.
    usuario_ = VentanaActual == QLatin1String("AdmRegUsu") ? IdSeleccionado : UsuarioActual;
    return EjecutarOperacion([this] {
        AbrirBaseDatos();
        txtUsu_->setText(ConexionActual().Valor(kSqlUsuario, {usuario_}).toString());
    });
}

void FrmOtrLog::Confirmar(QWidget* duena)
{
    FrmOtrLog dialogo(duena);
    if (dialogo.cargada_) dialogo.exec();
}

void FrmOtrLog::on_CmdAceptar_clicked()
{
    FijarColorFondo(txtCon_, kColorBlanco);
    if (ValidarTextoVacio(txtCon_, QStringLiteral("Registrar la contraseña."))) return;

    // La contraseña guardada se lee en el momento y no queda en la ventana.
    ResultadoClave resultado = ResultadoClave::Incorrecta;
    const QString clave = txtCon_->text();
    if (!EjecutarOperacion([&] {
            AbrirBaseDatos();
            resultado = VerificarClave(clave, ConexionActual().Valor(kSqlClave, {usuario_}).toString());
            // Lo guardado que no era un resumen al día se reescribe como resumen.
            if (resultado == ResultadoClave::CorrectaPorReescribir) GuardarClave(ConexionActual(), usuario_, clave);
        }))
        return;

    if (resultado == ResultadoClave::Incorrecta) {
        if (++fallidos_ >= kIntentosPermitidos) {
            MostrarAdvertencia(QStringLiteral("La contraseña no es correcta.\n"
                                              "Se superó el número de intentos permitidos (%1): el proceso "
                                              "solicitado no se realizó.")
                                   .arg(kIntentosPermitidos));
            reject();
            return;
        }
        MostrarAdvertencia(QStringLiteral("La contraseña no es correcta."));
        FijarColorFondo(txtCon_, kColorRojo);
        txtCon_->setFocus();
        return;
    }

    // Oculta primero: las preguntas y ventanas de la operación salen sobre la ventana que la pidió.
    hide();
    AtenderRepintados();  // sin el marco del diálogo sobre la ventana mientras la operación trabaja
    const QString codigo = VentanaActual;
    EjecutarOperacion([&codigo] { EjecutarOperacionClave(codigo); });
    accept();
}

void FrmOtrLog::on_CmdCancelar_clicked() { reject(); }
