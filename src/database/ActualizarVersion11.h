#pragma once

// Lleva la base que tiene abierta la conexión actual de la versión 11 a la versión 12,
// de una vez y en una sola transacción. gestion es el año de la base: hasta 2013 el
// catálogo de prestaciones se conserva y gana una columna; desde 2014 se crea de nuevo,
// vacío. Si algo falla, la base queda como estaba (en la versión 11) y un mensaje lo
// dice. Devuelve true si la base quedó en la versión 12. La conexión queda abierta: el
// que llama la cierra y compacta el archivo.
bool ActualizarVersion11(int gestion);
