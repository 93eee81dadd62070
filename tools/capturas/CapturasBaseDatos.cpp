// Capturas de la base de datos: un Back Up con el que nadie trabajaría y la base en uso,
// rechazados al abrirlos.

#include "Capturas.h"

#include "database/Respaldos.h"
#include "shared/BackUp.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Programa.h"
#include "shell/FrmOtrPrg.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTimer>

#include <functional>

namespace {

// Corre "operar" con las cajas de verdad y, cuando su mensaje se muestra, lo captura con
// "capturar" y lo cierra. La comprobación muestra antes su barra: se espera la caja del mensaje.
void CapturarMensaje(const EntornoCaptura& e, const std::function<void()>& operar,
                     const std::function<void(QMessageBox*)>& capturar)
{
    MensajesQt cajas;
    Servicios::Instalar(&cajas, &e.progreso, &e.archivos, &e.escritorio);
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, [&] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caja) return;
        espera.stop();
        capturar(caja);
        QMetaObject::invokeMethod(caja, "reject", Qt::QueuedConnection);
    });
    espera.start(50);
    operar();
    e.RestablecerServicios();
}

// Un Back Up de la base de muestra cuya única cuenta es el par de sólo reportes: la
// institución sólo podría leer. Se rechaza con el mensaje del Back Up dañado y nada cambia.
void CapturarRespaldoSinSesion(const EntornoCaptura& e)
{
    const QString ruta = RutaPrograma(QStringLiteral("SoloReportes.qum"));
    CerrarBaseDatos();
    if (!CopiarBaseDatosSinAvisar(RutaBaseDatos(), ruta, {}).isEmpty()) return;
    BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos())
        ->EjecutarGuion(
            "UPDATE TblUsuarios SET UsuAct = 0;"
            "INSERT INTO TblUsuarios (UsuId, UsuNom, UsuPsw, UsuAct) VALUES (90, 'KWOTE', 'KWOTE', 1);"
            "INSERT INTO TblRestriccion (RstId, RstCod) VALUES (90, 7)");
    CapturarMensaje(
        e, [&ruta] { RestaurarRespaldo(ruta); },
        [&e](QMessageBox* caja) { e.capturas.Guardar(caja, QStringLiteral("Restaurar-sin-sesion")); });
    QFile::remove(ruta);
    AbrirBaseDatos();
}

const RegistroCaptura capturaRespaldoSinSesion(95, "RespaldoSinSesion", CapturarRespaldoSinSesion);

// La base en uso elegida como Back Up se rechaza: la pantalla entera muestra la caja sin la
// ventana de progreso de la comprobación detrás.
void CapturarRespaldoBaseEnUso(const EntornoCaptura& e)
{
    CapturarMensaje(
        e, [] { RestaurarRespaldo(RutaBaseDatos()); },
        [&e](QMessageBox* caja) {
            e.capturas.Guardar(caja, QStringLiteral("Restaurar-base-en-uso"));
            e.capturas.GuardarPantalla(QStringLiteral("Restaurar-base-en-uso-pantalla"));
        });
}

const RegistroCaptura capturaRespaldoBaseEnUso(96, "RespaldoBaseEnUso", CapturarRespaldoBaseEnUso);

}  // namespace
