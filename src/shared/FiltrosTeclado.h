#pragma once

#include <QChar>

// Los diez filtros de teclas. Cada uno recibe el código de un carácter tecleado (su
// código en la página de Windows-1252) y lo deja igual si pasa o lo pone en 0 si no.
// Nunca cambian un carácter por otro: la conversión a mayúsculas o minúsculas la hace
// el campo antes de filtrar (shared/widgets/Campos.h).
void FiltrarTeclaUsuario(int& codigo);        // a-z 0-9 _ @ - .
void FiltrarTeclaDigitoEspacio(int& codigo);  // 0-9 y blanco
void FiltrarTeclaLetras(int& codigo);         // A-Z Ñ y blanco
void FiltrarTeclaLetrasDigitos(int& codigo);  // A-Z Ñ 0-9
void FiltrarTeclaDigitos(int& codigo);        // 0-9
void FiltrarTeclaCodigo(int& codigo);         // A-Z Ñ / 0-9 - blanco
void FiltrarTeclaDecimal(int& codigo);        // 0-9 .
void FiltrarTeclaComillas(int& codigo);       // todo menos ' " ` ´
void FiltrarTeclaTexto(int& codigo);          // A-Z Ñ ( ) * + , - . / 0-9 : blanco # %
void FiltrarTeclaTextoSinComa(int& codigo);   // como el anterior, sin la coma

using FiltroTecla = void (*)(int& codigo);

// Código de Windows-1252 de un carácter; 63 ("?") si la página no lo tiene.
int CodigoAnsi(QChar caracter);
// Códigos de control que llegan como teclas: retroceso, Enter y los atajos del
// portapapeles (copiar, pegar, cortar).
constexpr int kCodigoRetroceso = 8;
constexpr int kCodigoEnter = 13;
constexpr int kCodigoCopiar = 3;
constexpr int kCodigoPegar = 22;
constexpr int kCodigoCortar = 24;

// true si el filtro deja pasar el carácter.
bool PasaFiltro(FiltroTecla filtro, QChar caracter);

// La vocal sin su tilde, acento o diéresis (É → E, ü → u); cualquier otro carácter (la Ñ
// también) queda igual.
QChar VocalSinMarca(QChar caracter);
