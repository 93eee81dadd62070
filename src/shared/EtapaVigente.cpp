#include "shared/EtapaVigente.h"

#include "shared/BaseDatos.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/PerfilesEtapa.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresVentanaPrincipal.h"

#include <sqlcipher/sqlite3.h>

int LeerEtapaGuardada(BaseDatos& bd)
{
    Consulta etapa(bd, "SELECT a.RstCod AS Cod FROM TblRestriccion AS a ORDER BY a.RstId DESC LIMIT 1");
    if (!etapa.Siguiente()) return 0;
    // Una etapa sin código no es la 0: nadie la guarda así, y leerla como 0 dejaría a todos
    // en el perfil de las actualizaciones.
    if (etapa.EsNulo("Cod"))
        throw ErrorBaseDatos(SQLITE_MISMATCH, QStringLiteral("La etapa guardada no tiene código."));
    return etapa.Entero("Cod");
}

namespace {

// La etapa guardada es la que la sesión leyó, y su menú sigue abriendo la ventana que
// guarda: otra sesión pudo cambiarla sin que ésta lo sepa, o esta misma la leyó de nuevo con
// la ventana ya abierta.
bool EtapaPermiteGuardar(BaseDatos& bd)
{
    if (!EtapaCargada || ModoSoloLectura()) return true;
    const int guardada = LeerEtapaGuardada(bd);
    return guardada == EtapaActual && CaminoHabilitadoEtapa(CaminoVentanaAbierta, guardada);
}

QString MensajeEtapaCambiada()
{
    return QStringLiteral(
        "Otra sesión del Sistema QUMA cambió la etapa mientras esta ventana estaba abierta.\n"
        "No se guardó nada: ingrese nuevamente al Sistema QUMA.");
}

}  // namespace

bool EtapaSigueVigente(BaseDatos& bd)
{
    if (EtapaPermiteGuardar(bd)) return true;
    MostrarInformacion(MensajeEtapaCambiada());
    return false;
}

void ExigirEtapaVigente(BaseDatos& bd)
{
    // Corre con la base tomada para escribir: el aviso lo muestra quien atrapa el rechazo,
    // después de deshacer.
    if (!EtapaPermiteGuardar(bd)) throw OperacionRechazada{MensajeEtapaCambiada(), IconoMensaje::Informacion};
}
