#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

// Colores de 24 bits en orden azul-verde-rojo (el byte bajo es el rojo), como los guarda
// y compara el sistema. Se convierten a colores de Qt en un solo lugar, el de los controles
// (platform/widgets/ColoresQt.h).
constexpr quint32 kColorBlanco = 0xFFFFFF;
constexpr quint32 kColorNegro = 0x000000;
constexpr quint32 kColorCeleste = 0xFFFF00;    // guardado
constexpr quint32 kColorGrisClaro = 0xCCCCCC;  // fila elegida
constexpr quint32 kColorAmarillo = 0x00FFFF;   // foco; fila tomada para modificar
constexpr quint32 kColorRojo = 0x0000FF;
constexpr quint32 kColorNaranja = 0x00C0FF;
constexpr quint32 kColorAmarilloClaro = 0x66FFFF;
constexpr quint32 kColorVerde = 0x50B000;
constexpr quint32 kColorRosado = 0x9664FF;       // registro incompleto
constexpr quint32 kColorAzulTotales = 0xC07000;  // fila de totales (0, 112, 192)

// Colores del sistema: el bit alto más el índice del color, como los números de Windows.
// Una grilla o un campo devuelven exactamente el valor que recibieron, así las ventanas
// comparan su estado con estas constantes.
constexpr quint32 kColorSistema = 0x80000000u;
constexpr quint32 kColorVentana = 0x80000005u;
constexpr quint32 kColorTextoVentana = 0x80000008u;
constexpr quint32 kColorCaraBoton = 0x8000000Fu;    // reposo de los botones
constexpr quint32 kColorSombraBoton = 0x80000010u;  // campo deshabilitado; grilla bloqueada
constexpr quint32 kColorTextoBoton = 0x80000012u;
constexpr quint32 kColorFondoAyuda = 0x80000018u;

constexpr bool EsColorSistema(quint32 color) { return (color & kColorSistema) != 0; }

// Un color escrito como texto, como lo pasan las ventanas a los procedimientos de
// pintura: decimal ("255", "-2147483632") o hexadecimal ("&HCCCCCC", "&H80000010&").
// Un texto que no es un color da 0 (sin color propio).
quint32 LeerColorTexto(const QString& texto);

// Las grillas de indicadores del archivo de consolidación (AC), al exportarlo y al
// importarlo, colorean las filas de suministros no esenciales (filas desde 1) por su
// cantidad.
constexpr std::array<int, 4> kFilasNoEsenciales = {2, 4, 6, 8};
// El color de fondo de una de esas filas: 0 (sin color), amarillo claro, naranja o rojo.
quint32 ColorNoEsenciales(int cantidad);
// Las leyendas de los cuatro colores, en ese orden.
QStringList LeyendasNoEsenciales();
