#pragma once

// Catálogos de referencia pequeños, con lo que las búsquedas necesitan ver: nombres con
// tilde y ñ, un "%" en una concentración, un apóstrofo en una empresa, un municipio con
// establecimientos en dos redes, relaciones de otro esquema y filas de clave "0".
void CargarReferencias();
// Registros propios: puntos de información, programas, no esenciales, gestiones y
// modificaciones (una de un usuario que ya no existe).
void CargarAdministrativos();
