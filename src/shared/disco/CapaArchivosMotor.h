#pragma once

// La capa de archivos propia del motor (un VFS de SQLite), instalada junto al cifrado propio
// antes de abrir la primera base. Envuelve a la capa de siempre de SQLite con una parte por
// asunto, cada una con su contrato en su cabecera; de arriba abajo:
// - PuertaEscritura: la base de una conexión que puso su puerta sólo se toma para escribir
//   cuando la conexión lo deja.
// - EscrituraJunta: junta lo que se escribe en orden, de a 64 KB por llamada, con el orden
//   entre cada base y su diario de OrdenDiario.
// - LecturaAnticipada: lee por adelantado las bases y temporales que se recorren en orden.
// - TemporalCifrado: cifra lo que se escribe en los temporales del motor, con una clave del
//   proceso que no se guarda.
// Toda lectura o escritura llega a la capa de siempre de a menos de 128 KB (PasoArchivos).
// Pasan por las partes los archivos principales de base (los adjuntos también), sus diarios
// y los temporales del motor; los diarios WAL y demás van directo a la capa de siempre. La
// memoria compartida, los mapas y lo demás pasan tal cual; la versión de los métodos es la
// de la capa de siempre.
namespace CapaArchivosMotor {

// El nombre de la capa entre las de SQLite.
constexpr const char* kNombre = "quma-archivos";

// Registra la capa como la de omisión para las bases que se abran desde ahora (envuelve a
// la que era la de omisión la primera vez). El programa lo llama al empezar, antes de abrir
// el primer archivo y de crear otro hilo. Se puede llamar más de una vez.
bool Instalar();

// Vuelve a dejar como la de omisión a la capa envuelta, para las bases que se abran desde
// ahora (las abiertas siguen con la suya): para medir una contra otra.
void UsarLaDeSiempre();

}  // namespace CapaArchivosMotor
