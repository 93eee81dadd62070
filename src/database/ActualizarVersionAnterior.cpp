/*
 * Picks the upgrade for the version found, runs the caller's callback while the connection is
 * still open, then closes, compacts and informs.
 */
#include "database/ActualizarVersionAnterior.h"

#include "database/ActualizarVersion10.h"
#include "database/ActualizarVersion11.h"
#include "database/Esquema.h"
#include "shared/BackUp.h"
#include "shared/Conexion.h"
#include "shared/Mensajes.h"
#include "shared/Programa.h"
#include "shared/ValoresIngreso.h"

bool ActualizarVersionAnterior(int version, const std::function<void()>& conBaseActualizada)
{
    // Starts as true, so a version other than 10 or 11 skips both upgrades yet still gets the
    // callback, compaction and message.
    bool actualizada = true;
    if (version == 10) actualizada = ActualizarVersion10();
    else if (version == 11) actualizada = ActualizarVersion11(GestionActual);
    if (actualizada && conBaseActualizada) conBaseActualizada();
    // Comes before the failure return, so both outcomes leave the connection closed.
    CerrarBaseDatos();
    if (!actualizada) return false;
    // Se compacta sólo con la conexión cerrada.
    CompactarBaseDatos(RutaBaseDatos(), RutaPrograma(QStringLiteral("bdQumaTem.mdb")));
    MostrarInformacion(
        QStringLiteral("La base de datos se actualizó a la versión %1 correctamente.").arg(kVersionEsquema));
    return true;
}
