#include "shared/Modificaciones.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Consultas.h"
#include "shared/Programa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresObservacion.h"

void GuardarObservacion(const QString& texto)
{
    if (texto.isEmpty()) {
        IdObservacion = 0;
        return;
    }
    // La clave se lee dentro de la misma transacción que escribe la fila.
    Transaccion transaccion(ConexionActual());
    SiguienteObservacion();
    ConexionActual().Ejecutar("INSERT INTO TblObservaciones (ObsId, ObsTxt) VALUES (?, ?)", {IdObservacion, texto});
    transaccion.Confirmar();
}

QString TextoObservacion(int clave)
{
    Consulta observacion(ConexionActual(),
                         "SELECT a.ObsTxt AS Obs FROM TblObservaciones AS a WHERE a.ObsId = ? ORDER BY a.rowid LIMIT 1",
                         {clave});
    if (!observacion.Siguiente()) return QString();
    const QString texto = observacion.Texto("Obs");
    return texto == QLatin1String("0") ? QString() : texto;
}

void SiguienteObservacion()
{
    IdObservacion = ConsultarId("SELECT a.ObsId AS Id FROM TblObservaciones AS a ORDER BY 1 DESC LIMIT 1") + 1;
}

int SiguienteModificacion()
{
    return ConsultarId("SELECT a.ModId AS Id FROM TblModificaciones AS a ORDER BY 1 DESC LIMIT 1") + 1;
}

void RegistrarModificacion(int clave, const QString& registro, const QString& accion, int numero)
{
    ConexionActual().Ejecutar(
        "INSERT INTO TblModificaciones (ModId, ModNom, ModTip, ModNro, ModFch, UsuId) VALUES (?, ?, ?, ?, ?, ?)",
        {clave, registro, accion, numero, Hoy(), UsuarioActual});
}
