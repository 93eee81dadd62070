#include "shared/EtapaVigente.h"

#include "shared/BaseDatos.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/ValoresEtapa.h"

int LeerEtapaGuardada(BaseDatos& bd)
{
    Consulta etapa(bd, "SELECT a.RstCod AS Cod FROM TblRestriccion AS a ORDER BY a.RstId DESC LIMIT 1");
    return etapa.Siguiente() ? etapa.Entero("Cod") : 0;
}

bool EtapaSigueVigente(BaseDatos& bd)
{
    if (!EtapaCargada || ModoSoloLectura() || LeerEtapaGuardada(bd) == EtapaActual) return true;
    MostrarInformacion(
        QStringLiteral("Otra sesión del Sistema QUMA cambió la etapa mientras esta ventana estaba abierta.\n"
                       "No se guardó nada: ingrese nuevamente al Sistema QUMA."));
    return false;
}

void ExigirEtapaVigente(BaseDatos& bd)
{
    if (!EtapaSigueVigente(bd)) throw OperacionCancelada{};
}
