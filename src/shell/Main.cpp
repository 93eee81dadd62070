#include "shell/Main.h"

#include "shell/FrmLog.h"

#include <QPointer>

void Main()
{
    static QPointer<FrmLog> ingreso;
    if (!ingreso) ingreso = new FrmLog;
    ingreso->show();
}
