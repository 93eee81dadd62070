/*
 * Builds the refusal once, then throws it or shows it on the spot.
 */
#include "shared/AvisoNegacion.h"

#include "shared/BaseDatos.h"
#include "shared/Errores.h"

void AvisarNegacion(IconoMensaje icono, const QString& mensaje)
{
    const OperacionRechazada negacion{{}, mensaje, icono};
    if (HayEscrituraComprobadaAbierta()) throw negacion;
    MostrarRechazo(negacion);
}
