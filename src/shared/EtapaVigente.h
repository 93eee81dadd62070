#pragma once

class BaseDatos;

// La etapa que esta sesión leyó frente a la guardada. Aparte de Etapas.h porque la conexión
// principal corre ExigirEtapaVigente al empezar cada transacción, y lo demás de las etapas
// usa la conexión.

// El código de la última fila de TblRestriccion en esa base; 0 si no hay ninguna. Una
// última fila sin código es un error de la base (ErrorBaseDatos).
int LeerEtapaGuardada(BaseDatos& bd);
// Otra sesión del programa sobre la misma base pudo cambiar la etapa desde que esta sesión
// la leyó, o cambiarla a una cuyo menú ya no abre la ventana que guarda (CaminoVentanaAbierta,
// CaminoHabilitadoEtapa), aunque esta sesión la haya leído después. Entonces avisa y
// devuelve false; la operación no debe escribir nada. Sin etapa leída (o en la etapa 16, que
// sólo lee) no hay nada que comparar.
bool EtapaSigueVigente(BaseDatos& bd);
// Lo mismo sin mostrar nada: si cambió, la operación se rechaza (OperacionRechazada con el
// aviso, que se muestra después de deshacer). Toda transacción de la base principal lo
// corre al empezar (Conexion).
void ExigirEtapaVigente(BaseDatos& bd);
