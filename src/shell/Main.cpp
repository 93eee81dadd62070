#include "shell/Main.h"

#include "shared/Temporales.h"
#include "shell/FrmLog.h"

#include <QPointer>

void Main()
{
    // Lo que dejó a medias un programa cortado (copias, restauraciones) no se queda.
    LimpiarTemporales();
    static QPointer<FrmLog> ingreso;
    if (!ingreso) ingreso = new FrmLog;
    ingreso->show();
}
