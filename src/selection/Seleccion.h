#pragma once

#include "shared/SentenciaLista.h"

#include <QString>

#include <array>

class BaseDatos;

// La lista de suministros elegidos por la institución (TblSeleccion), clase por clase:
// 1 a 3 medicamentos, insumos y reactivos esenciales; 4 a 6 los no esenciales. Un código
// tiene a lo sumo una fila; nunca se borra: quitar la deja con SelAct 0 y volver a elegirla
// la reactiva con su SelId, su clase y sus textos.

// Lo que cada clase toma de su catálogo y muestra en las ventanas de selección.
struct ClaseSeleccion {
    int tipo;                 // SelTip
    const char* opcion;       // código de opción del menú "&Selección"
    const char* titulo;       // título de la ventana del menú
    const char* imagen;       // imagen de la ventana del menú (en la carpeta del programa)
    const char* tituloModal;  // título de la ventana abierta desde el selector
    const char* imagenModal;
    const char* tabla;         // catálogo
    const char* prefijo;       // de sus campos: Cod, Nom, Fof y Con
    const char* palabra;       // entrada de búsqueda por nombre del catálogo
    bool medicamento;          // títulos de columnas de medicamentos
    const char* sinDatos;      // catálogo vacío
    const char* sinResultado;  // búsqueda sin filas
    int (*contar)();           // activos de la clase, sobre ConexionActual()
};

// nullptr para una clase o un código que no es de las seis.
const ClaseSeleccion* ClasePorTipo(int tipo);
const ClaseSeleccion* ClasePorOpcion(const QString& opcion);

// Filas de la primera carga de cada lista (más las que empatan con la última).
constexpr int kPrimerosSeleccion = 50;

// Lo que piden las cajas de búsqueda de un lado. Sin buscar: los primeros de la lista. Por
// código: los que empiezan con "codigo"; si no, nombre, forma y concentración empiezan con
// las tres partes (una parte vacía pide que el campo tenga valor). El texto es literal.
struct BusquedaSuministro {
    bool buscar = false;
    bool porCodigo = false;
    QString codigo;
    std::array<QString, 3> partes;
};

// Código, nombre, forma y concentración del catálogo, en orden de nombre, forma y
// concentración (alias Cod, Nom, Fof, Con).
SentenciaLista SentenciaCatalogo(const ClaseSeleccion& clase, const BusquedaSuministro& busqueda);
// Los activos de la clase: SelId, código, nombre, forma y concentración, en el mismo orden.
SentenciaLista SentenciaSeleccion(int tipo, const BusquedaSuministro& busqueda);

struct SuministroCatalogo {
    QString codigo;
    QString nombre;
    QString forma;
    QString concentracion;
};

enum class ResultadoAgregar {
    Agregado,    // fila nueva con el SelId siguiente
    Reactivado,  // la fila que ya tenía el código, de nuevo activa
    Repetido     // el código ya está activo (en cualquier clase): nada escrito
};

struct SuministroAgregado {
    ResultadoAgregar resultado;
    int selId = 0;
};

// Elige un suministro del catálogo en la clase, en una transacción sobre ConexionActual()
// (bd): la fila nueva o reactivada, la etapa 6 si pasoEtapa y la etapa actual es 5, y el
// sello de último uso. Un error deshace todo (también la etapa en memoria) y sube.
SuministroAgregado AgregarSuministroSeleccion(BaseDatos& bd, int clase, const SuministroCatalogo& suministro,
                                              bool pasoEtapa);

enum class ResultadoQuitar {
    Quitado,
    ConSaldo  // la última fila del kárdex tiene saldo mayor que 0: nada escrito
};

// Quita un suministro de la lista (SelAct 0) y sella el último uso, en una transacción
// sobre ConexionActual() (bd); el saldo se lee dentro de ella.
ResultadoQuitar QuitarSuministroSeleccion(BaseDatos& bd, int selId);
