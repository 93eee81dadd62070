#pragma once

#include "shared/Servicios.h"

#include <QString>

#include <functional>

struct GuardadoConFallaDisco;

// Una operación que ya avisó al usuario de por qué no sigue (con su propio mensaje)
// y sólo debe deshacerse en silencio.
struct OperacionCancelada {};

// Una operación que no sigue por una razón que el usuario debe leer. Viaja como error y el
// que la atrapa muestra el mensaje (MostrarRechazo) cuando la transacción ya se deshizo:
// ningún mensaje espera al usuario con la base tomada para escribir. No es una cancelación:
// quien calla las cancelaciones no calla su mensaje.
struct OperacionRechazada {
    QString mensaje;
    IconoMensaje icono = IconoMensaje::Informacion;
};
void MostrarRechazo(const OperacionRechazada& rechazo);
// Niega la operación en curso con ese mensaje y su ícono (lanza OperacionRechazada).
[[noreturn]] void Rechazar(IconoMensaje icono, const QString& mensaje);

// Corre una operación que el usuario empezó (el cuerpo de un manejador de evento).
// Un error inesperado de la base de datos ya deshizo su transacción al subir: aquí se
// muestra "ACError" y la ventana sigue usable; uno que llegó con lo escrito ya guardado
// (GuardadoConFallaDisco) lo dice. Devuelve true si terminó bien. Dentro de
// la transacción de otra operación no muestra nada: el error sigue hasta ésa, que lo
// muestra después de deshacerla.
bool EjecutarOperacion(const std::function<void()>& operacion);

// La última red, bajo todos los manejadores de eventos (la aplicación entrega cada evento por
// aquí): lo que escapa de uno es un defecto del programa, porque todo manejador que llega a los
// datos pasa por EjecutarOperacion. Se informa como defecto (AvisarDefecto), se muestra
// "ACError" y la ventana sigue usable. Sólo deja subir ProgramaTerminado.
void EntregarConRed(const std::function<void()>& entrega);

// Lo que se responde a un guardado o una eliminación en la etapa 16.
QString MensajeSoloLectura();
// Lo que se responde a un guardado cuando otra sesión restauró la base principal: la
// conexión sigue sobre el archivo reemplazado.
QString MensajeBaseRestaurada();

// La gestión abierta sólo para consulta (una gestión cerrada o el ingreso de sólo
// reportes) no se modifica: las listas de reportes guardados muestran el aviso al eliminar
// y devuelven true.
bool RechazarEliminacionSoloConsulta();

// El aviso de una base ocupada por otro programa (el motor lo diría en inglés).
QString MensajeBaseOcupada();
// Lo que se responde a un guardado que quedó hecho aunque el disco informó un error al
// terminar (GuardadoConFallaDisco): repetirlo lo haría dos veces.
QString MensajeGuardadoConFallaDisco();
// El mismo aviso para lo que la falla dice: los registros de la base principal, o el archivo
// que quedó con su nombre o se borró.
QString MensajeGuardadoConFallaDisco(const GuardadoConFallaDisco& falla);
// Lo registra y lo muestra.
void AvisarGuardadoConFallaDisco(const GuardadoConFallaDisco& falla);
