#pragma once

#include <QString>

#include <span>

// El árbol de menús de la ventana principal, como datos: diez menús principales con sus
// submenús, opciones y separadores, en el orden de la barra de menús.

enum class TipoEntrada {
    Submenu,  // encabezado de un submenú (o menú principal)
    Separador,
    Ventana,  // abre la ventana de un área con su código de opción
    Ayuda,    // abre una ventana de ayuda sin Desactivar ni código de opción
    Salir,
    Nada  // opciones que no hacen nada
};

struct EntradaMenu {
    const char* nombre;   // "MnuAlmRepGmoEnt": extiende el nombre de su padre
    int nivel;            // 1 el menú principal; 2, 3 y 4 las entradas de submenús
    const char* titulo;   // tal como se muestra, con sus espacios
    const char* atajo;    // acelerador del menú ("Ctrl+E", "F9") o ""
    const char* codigo;   // código de opción que guarda en VentanaActual, o ""
    const char* ventana;  // clase de la ventana que abre, o ""
    TipoEntrada tipo;
    bool oculta;  // creada oculta; nada la muestra
};

// Las 223 entradas del árbol.
std::span<const EntradaMenu> ArbolMenu();

// La entrada de ese nombre, o nullptr.
const EntradaMenu* BuscarEntradaMenu(const QString& nombre);
// La entrada que guarda ese código de opción, o nullptr.
const EntradaMenu* BuscarEntradaCodigo(const QString& codigo);
// El nombre del padre de una entrada ("" para un menú principal).
QString PadreEntrada(const QString& nombre);

// Las entradas que gobiernan los perfiles: todo menos separadores y el menú "Ayuda".
bool EsEntradaGobernada(const EntradaMenu& entrada);
