/*
 * Keeps EtapaActual, the stage held in memory, in step with the last row of TblRestriccion: it is
 * reloaded from the table, moved on after an insert, or put back by a guard destroyed without
 * Confirmar.
 */
#include "shared/Etapas.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Consultas.h"
#include "shared/Programa.h"
#include "shared/ValoresEtapa.h"

namespace {
constexpr const char* kUltimaRestriccion = "SELECT a.RstId AS Id FROM TblRestriccion AS a ORDER BY 1 DESC LIMIT 1";
}  // namespace

void CargarEtapa()
{
    EtapaActual = LeerEtapaGuardada(ConexionActual());
    EtapaCargada = true;
}

void SiguienteRestriccion() { IdRestriccion = ConsultarId(kUltimaRestriccion) + 1; }

void RegistrarEtapa(int etapa)
{
    // La clave se lee dentro de la misma transacción que escribe la fila.
    Transaccion transaccion(ConexionActual());
    SiguienteRestriccion();
    ConexionActual().Ejecutar("INSERT INTO TblRestriccion (RstId, RstCod, RstFch) VALUES (?, ?, ?)",
                              {IdRestriccion, etapa, Hoy()});
    transaccion.Confirmar();
    // Assigned last, so an exception from the insert or Confirmar leaves the old stage in memory.
    EtapaActual = etapa;
}

bool NoExisteEtapa(bool conexionPropia)
{
    AbrirConexionPropia(conexionPropia);
    return ConsultarId(kUltimaRestriccion) == 0;
}

GuardaEtapa::GuardaEtapa() : antes_(EtapaActual) {}

GuardaEtapa::~GuardaEtapa()
{
    if (!confirmada_) EtapaActual = antes_;
}
