#pragma once

#include <QtGlobal>

// Lo que una copia grande escribe se lleva al disco de a tramos de este tamaño: así el
// final de la copia no espera, de una vez, a que el disco reciba miles de megabytes. Con
// otro programa escribiendo en el mismo disco cada ida al disco cuesta más por sí misma que
// por sus bytes: de a 8 MB, la apertura de la base nacional tardaba 85 a 103 s junto a un
// dd; de a 64 MB, 58 a 68 s. La espera de un tramo no deja quieta una barra de avance: corre
// en otro hilo mientras la barra mira su reloj (CapaAvance).
constexpr qint64 kTramoDiscoCopia = 64 << 20;
