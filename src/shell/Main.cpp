#include "shell/Main.h"

#include "shared/BloqueoBaseDatos.h"
#include "shared/Mensajes.h"
#include "shared/Servicios.h"
#include "shared/Temporales.h"
#include "shell/FrmLog.h"

#include <QPointer>

void Main()
{
    // Dos personas sobre una misma base rara vez es lo buscado: la segunda copia lo sabe y
    // elige. Sigue sin tocar lo que la otra copia tiene a medias.
    if (TomarBloqueoBaseDatos()) {
        // Lo que dejó a medias un programa cortado (copias, restauraciones) no se queda.
        LimpiarTemporales();
    } else if (!Preguntar(QStringLiteral("La base de datos del Sistema QUMA ya está abierta en otra ventana de esta "
                                         "computadora.\n¿Desea continuar de todos modos?"),
                          QStringLiteral("Exc"))) {
        Servicios::TerminarPrograma();
    }
    static QPointer<FrmLog> ingreso;
    if (!ingreso) ingreso = new FrmLog;
    ingreso->show();
}
