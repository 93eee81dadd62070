#pragma once

// Lleva la base que tiene abierta la conexión actual de la versión 10 a la versión 12,
// de una vez y en una sola transacción. Si algo falla, la base queda como estaba (en la
// versión 10, para que vuelva a ofrecerse la actualización) y un mensaje lo dice.
// Devuelve true si la base quedó en la versión 12. La conexión queda abierta: el que
// llama la cierra y compacta el archivo.
bool ActualizarVersion10();
