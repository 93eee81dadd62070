#pragma once

#include <QString>

#include <span>

// La familia de las listas con barra de búsqueda (selección de prestaciones y programas,
// sus selectores, los de contactos, los reportes de la selección y la gráfica): lo que
// cada miembro hace distinto, como datos. Las ventanas toman de aquí sus entradas de
// búsqueda y su conducta; lo que un miembro no dice aquí es lo de FrmSelPre.

// Qué muestra una entrada del combo de columnas en lugar de la caja única.
enum class CajasEntrada {
    Una,     // la caja única
    Tres,    // las tres cajas, comparadas campo por campo
    Valores  // el combo de valores CboBus
};

// Cómo se compara el texto de una caja con su campo (siempre literal y sin distinguir
// mayúsculas).
enum class Coincidencia {
    Prefijo,              // el campo empieza con el texto
    Entera,               // el campo es el texto
    EnteraSinAutomatica,  // entera con la búsqueda automática apagada, prefijo con ella
    Contiene,             // el campo contiene el texto en cualquier lugar
    ContieneNombre        // tres cajas: la primera (el nombre) contiene, las otras empiezan
};

struct EntradaColumna {
    const char* texto;  // tal como lo muestra el combo
    CajasEntrada cajas;
    Coincidencia coincidencia;
};

// Las entradas de una lista, en el orden del combo, y la que se elige al llenarlo
// (-1: la que el selector recuerda).
struct ColumnasBusqueda {
    const char* lista;  // "Prestaciones", "Programas", "FrmOtrLisPre", ...
    std::span<const EntradaColumna> entradas;
    int inicial;
};

enum class TeclasGrilla {
    AlBajar,  // F2 y F5 al bajar la tecla
    AlSoltar  // F2 y F5 al soltarla
};

enum class AyudaGrilla {
    CodigoNombre,  // las dos primeras columnas visibles de la fila: el código y el nombre
    Celda,         // el texto de la celda bajo el puntero
    Visibles       // todas las columnas visibles de la fila
};

struct MiembroFamilia {
    const char* ventana;
    const char* interruptor;    // título de ChkBus; vacío, la casilla sin título
    bool tecleo;                // bandera de tecleo: sin tecleo, Enter y los cambios no buscan
    bool reinicioOlvidaTecleo;  // el reinicio de "&Cancelar" baja la bandera
    bool limiteAlBuscar;        // los primeros 50 también al buscar
    TeclasGrilla teclas;
    bool f2SoloResaltada;  // F2 en la grilla sólo con la fila gris (&HCCCCCC)
    bool exportaF5;        // F5 en la grilla exporta a Excel
    bool menuExporta;      // el menú de la grilla trae "Exportar Grilla a Excel (F5)"
    AyudaGrilla ayuda;
    int guardadosPreferencia;  // GuardarBusquedaUsuario por clic de la casilla (1 o 2)
    bool escCierra;            // Esc en la barra o la grilla cierra la ventana
    bool barraBlanqueaGrilla;  // un control de la barra con el foco deja la grilla blanca
};

// El miembro de esa ventana; una ventana que no es de la familia toma la conducta de FrmSelPre.
const MiembroFamilia& MiembroLista(const QString& ventana);
// Las entradas de esa lista; una lista desconocida no tiene entradas.
const ColumnasBusqueda& ColumnasLista(const QString& lista);
// La entrada de ese texto en la lista, o nullptr (una entrada desconocida no agrega condición).
const EntradaColumna* EntradaLista(const ColumnasBusqueda& columnas, const QString& texto);

// El patrón LIKE de una caja según la coincidencia de su entrada (texto literal); caja es
// 0 para la caja única o la primera de las tres.
QString PatronEntrada(Coincidencia coincidencia, const QString& texto, bool automatica, int caja = 0);
