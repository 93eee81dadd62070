#pragma once

class Grilla;

// Deja a la vista las columnas de la grilla hasta "columna" (el código de un suministro)
// mientras el resto se desplaza a la derecha: una vista encima de la grilla, con su mismo
// modelo y su misma forma de pintar, que sólo se muestra con la grilla desplazada. Llamarla
// otra vez sobre la misma grilla no agrega otra vista.
void MantenerColumnaALaVista(Grilla* grilla, int columna);
