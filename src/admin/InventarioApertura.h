#pragma once

#include "admin/AperturaPreparada.h"

#include <functional>
#include <map>
#include <optional>
#include <utility>

class BaseDatos;

// El inventario de apertura: los saldos de los lotes al 31 de diciembre que la apertura de la
// gestión lleva del libro de la gestión que se cierra al de la nueva, y la prueba de que lo
// escrito es lo que el libro llevaba.

// Un rechazo dentro de la transacción de la apertura viaja como error: la transacción se
// deshace y recién entonces se avisa, sin la base tomada mientras el aviso espera al usuario.
struct RechazoApertura {
    std::function<void()> avisar;
};

// Los lotes y saldos de la apertura, en el orden de suministro, lote, fuente y programa, de
// los suministros activos y los lotes con saldo en todo el libro (los que el estado de los
// lotes deja activos). Antes de escribir nada, ni el estado de los lotes, se compara lo que el
// inventario toma de cada suministro, lote, fuente y programa con lo que el libro lleva en
// todas sus fechas: sólo queda fuera lo que no pierde nada, un lote (de un suministro activo
// o quitado de la selección) en el que a su suministro no le queda nada. Cualquier otra
// diferencia (un lote con saldo negativo, un suministro quitado que guarda saldo), un saldo
// que no cabe en la fila que lo lleva, un lote o una fila que el inventario no llevaría como
// la escribió el programa (y, pase o no, una fila con una fuente o un programa que no existen
// o de un lote repetido o con un costo que no es costo) se avisa nombrando la primera fila que
// no pasaría y no se carga nada.
bool CargarSaldosLotesApertura(BaseDatos& bd, AperturaPreparada& apertura);

// Lo mismo con la base tomada para escribir: lo que no pasaría lanza RechazoApertura con el
// mismo aviso.
void ExigirSaldosLotesApertura(BaseDatos& bd, AperturaPreparada& apertura);

// Lo que la apertura lleva es lo que el libro tiene cuando confirma. La preparación lee el
// libro sin tomar la base; la apertura, ya con la base tomada, usa esos saldos sólo si nadie
// confirmó nada desde entonces (otra copia del programa pudo mover existencias) y si no los
// lee otra vez (ExigirSaldosLotesApertura).
//
// El PRAGMA data_version de bd: cambia con lo que otra conexión u otro programa confirma en la
// base, nunca con lo que bd misma confirma. La preparación lo lee antes de leer el libro.
qint64 VersionDatosApertura(BaseDatos& bd);
// La marca de la base al terminar la preparación, leída por la misma conexión que leyó
// versionAntes; vacía si otra confirmó algo desde entonces: lo leído ya no sería la base de la
// marca.
std::optional<MarcaBaseApertura> MarcarBaseApertura(BaseDatos& bd, qint64 versionAntes);
// Con la base tomada para escribir: si la base sigue con la marca de la preparación, el libro
// es el que la preparación leyó.
bool LibroComoPreparado(const BaseDatos& bd, const AperturaPreparada& apertura);

// Suministro y lote de la gestión que se cierra, y el lote nuevo que los lleva.
using LotesNuevosApertura = std::map<std::pair<int, int>, int>;

// El inventario de apertura: la cabecera 1 y una fila de tipo 20 por lote, fuente y
// programa con saldo positivo, fechada el 31 de diciembre de la gestión cerrada. Un solo
// escritor lleva la clave y los saldos de fila en fila; cada fila lleva su fuente y su
// programa. Devuelve en qué lote nuevo quedó cada lote.
LotesNuevosApertura GuardarInventarioApertura(BaseDatos& bd, const AperturaPreparada& apertura);

// Antes de confirmar, como la importación de un archivo de consolidación con lo que armó: lo
// que el inventario escribió en cada lote nuevo de cada suministro (y así en cada suministro)
// es el saldo al cierre de los lotes que lleva. Un lote con saldo sin lote nuevo cuenta en el
// lote 0, que el inventario nunca escribe. Si no, lanza RechazoApertura con el aviso que
// nombra el suministro.
void ExigirInventarioApertura(BaseDatos& bd, const AperturaPreparada& apertura, const LotesNuevosApertura& nuevos);
