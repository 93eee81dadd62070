#pragma once

#include "admin/AperturaPreparada.h"

#include <QString>
#include <QStringList>

#include <optional>

class BaseDatos;

// Abrir la gestión siguiente: la gestión que se cierra queda entera en su propio archivo
// junto al programa ("\bdQuma_<año>.mdb"), y la base principal empieza la gestión nueva
// sin los documentos, lotes, consolidaciones y registros del año, con los saldos de los
// lotes al 31 de diciembre como inventario inicial. Todo lo que cambia la base principal
// corre en una sola transacción: queda la gestión de antes o la nueva, nunca una mezcla.

constexpr const char* kCodigoAbrirGestion = "AdmHerGesAbr";
// GesDir de la gestión abierta, que vive en la base principal.
constexpr const char* kDireccionGestionAbierta = "0";

// Los títulos de las columnas de los contadores y lo que cuenta cada uno (la ayuda de su
// título), con los nombres de las fuentes cargados.
QStringList TitulosContadoresGestion();
QStringList AyudasContadoresGestion();

// "\bdQuma_<año>.mdb": el archivo de una gestión cerrada, relativo a la carpeta del programa.
QString DireccionGestion(int anio);
// La ruta de ese archivo en la carpeta del programa; vacía si la dirección no es
// exactamente "\bdQuma_" con cuatro cifras y ".mdb" (un dato nunca sale de la carpeta).
QString RutaArchivoGestion(const QString& direccion);

// Los reportes de fin de año de la gestión, sobre la base dada.
bool ExisteIMMCDiciembre(BaseDatos& bd, int anio);
bool ExisteRAACDiciembre(BaseDatos& bd, int anio);
bool ExisteCPTCCuartoTrimestre(BaseDatos& bd, int anio);

// Lo que la apertura escribirá, leído de la base principal con su progreso "Cargando...":
// GestionActual de nuevo, el estado de los lotes, los contadores de la gestión que se
// cierra, la fila de la que se abre y los saldos de los lotes de suministros y lotes
// activos al 31 de diciembre. Dentro de cada lote de un suministro, lo que un grupo de fuente
// y programa debe (saldo negativo) lo paga otro grupo del mismo lote: el del mismo programa
// en otra fuente, después el mayor (a igual saldo, el de menor fuente y programa); las deudas
// de un lote se pagan en el orden de su fuente y su programa, y pasa sólo lo que queda
// positivo, así cada lote y cada suministro pasan con su saldo exacto. Si la gestión más
// nueva ya está cerrada lo avisa y no devuelve nada. Si el inventario de apertura dejaría
// fuera algo que el libro guarda (sólo deja fuera un lote que su suministro, activo o quitado
// de la selección, dejó en 0) o no lo llevaría tal como está (un lote con saldo negativo, un
// suministro quitado con saldo, un saldo que no cabría en su fila, un vencimiento que no es
// fecha), o si una fila del libro, pase o no, nombra una fuente o un programa que no existen
// o un lote repetido o con un costo que no es costo, avisa la primera fila que no pasaría y
// no devuelve nada, sin escribir. Escribe sólo el estado de los lotes. Deja la marca de la
// base con que la apertura sabrá si alguien confirmó algo desde entonces.
std::optional<AperturaPreparada> PrepararApertura();

// Lo que impide abrir la gestión, con su advertencia: el IMMC y el RAAC de diciembre y el
// CPTC del cuarto trimestre (salvo en una instalación sólo de almacén), y el archivo de la
// gestión cerrada o la copia de respaldo que no son un archivo común. true si se puede.
bool ComprobarApertura(const AperturaPreparada& apertura);

enum class ResultadoApertura {
    NoAbierta,            // algo falló antes de cambiar la base (ya se avisó): nada cambió
    Abierta,              // la gestión nueva quedó abierta y la base compactada
    AbiertaSinCompactar,  // abierta; la compactación final falló (ya se avisó)
    AbiertaSinCargar,     // abierta; no se pudo volver a leer la base (ya se avisó que ingrese de nuevo)
};

// Abre la gestión siguiente con su progreso "Abriendo Gestión <año>...": pone al día la
// copia de respaldo y, en una transacción, escribe el archivo de la gestión cerrada
// (completo y comprobado: la copia de respaldo si nadie guardó nada desde ella), cierra la gestión con sus contadores, agrega la
// nueva, borra lo del año, escribe el inventario de apertura, registra la etapa 13 y la
// marca del último uso; después compacta la base y vuelve a cargar GestionActual. El
// inventario lleva los saldos del libro con la base tomada: los preparados si nadie confirmó
// nada desde la preparación; si no, los lee otra vez y lo que no pasaría deshace todo y se
// avisa como en la preparación. Antes de confirmar mide lo escrito por suministro y lote: si
// no es el saldo al cierre de esos saldos, deshace todo y avisa el suministro con datos
// dañados. Un error de la base deshace la transacción (la etapa en memoria también) y sube.
ResultadoApertura AbrirGestionSiguiente(const AperturaPreparada& apertura);
