// Capturas de la base de datos: un Back Up con el que nadie trabajaría, rechazado al abrirlo.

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

namespace {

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
    MensajesQt cajas;
    Servicios::Instalar(&cajas, &e.progreso, &e.archivos, &e.escritorio);
    // La comprobación muestra antes su barra: se espera la caja del mensaje.
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, [&] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caja) return;
        espera.stop();
        e.capturas.Guardar(caja, QStringLiteral("Restaurar-sin-sesion"));
        QMetaObject::invokeMethod(caja, "reject", Qt::QueuedConnection);
    });
    espera.start(50);
    RestaurarRespaldo(ruta);
    e.RestablecerServicios();
    QFile::remove(ruta);
    AbrirBaseDatos();
}

const RegistroCaptura capturaRespaldoSinSesion(95, "RespaldoSinSesion", CapturarRespaldoSinSesion);

}  // namespace
