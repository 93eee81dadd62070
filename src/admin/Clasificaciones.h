#pragma once

#include "shared/SentenciaLista.h"

#include <QString>

#include <array>

class BaseDatos;
struct EntradaColumna;

// Las clasificaciones: grupos con nombre de suministros elegidos, prestaciones elegidas o
// establecimientos de salud. Las marcas de la clase (SelCla, PreCla, EstCla en 1) son el
// grupo que se edita; guardar escribe como miembros las filas marcadas que la lista de la
// clase muestra. Nada de esto deja fila en el registro de modificaciones.

// Lo que cambia entre las tres clases de miembros.
struct ClaseClasificacion {
    const char* palabra;   // "SUM", "PRE", "EST" (shared/Marcas.h)
    int tipo;              // ClaTip: 1, 2 o 5
    const char* columnas;  // las entradas de búsqueda (FamiliaListas)
    const char* tabla;     // la de los candidatos, con su clave y su marca
    const char* clave;
    const char* marca;
    std::array<const char*, 7> titulos;  // la grilla: la clave oculta, ..., "Cla."
    std::array<int, 7> anchos;           // twips
    const char* sinResultado;            // el aviso de una búsqueda sin filas
    const char* sinDatos;                // el de la primera carga y la de los marcados
    const char* sinMarcados;             // "No hay ... para: (" + siglas + ")."
};

inline constexpr int kColumnaMarcaClasificacion = 6;

// La clase de un código de opción ("AdmClaSum", "AdmModClaSum", ...), o nullptr.
const ClaseClasificacion* ClaseClasificacionDeCodigo(const QString& codigo);
// "AdmModClaSum", "AdmModClaPre" y "AdmModClaEst" cambian una clasificación guardada.
bool CodigoModificaClasificacion(const QString& codigo);

// La búsqueda de la lista de candidatos: sin los dos interruptores, los primeros 50 en el
// orden de la clase; cualquiera de ellos quita el límite.
struct BusquedaClasificados {
    bool soloClasificados = false;
    bool conBusqueda = false;
    const EntradaColumna* entrada = nullptr;  // la elegida en CboCol
    QString texto;                            // TxtBus
    std::array<QString, 3> partes;            // TxtBu1 a TxtBu3
    bool automatica = false;                  // ChkBus marcada
};

// La lista de candidatos: clave, cinco columnas a la vista y la marca 1/0. Los textos
// buscados son literales y van enlazados.
SentenciaLista SentenciaClasificados(const ClaseClasificacion& clase, const BusquedaClasificados& busqueda);

// El siguiente número: el mayor ClaId de cualquier clase más 1 (1 sin clasificaciones).
int SiguienteClasificacion(BaseDatos& bd);
// Escribe la marca de un candidato (la clave de la columna 0: SelId, PreId o EstCod), en su
// propia transacción, como todo guardado.
void GuardarMarca(BaseDatos& bd, const ClaseClasificacion& clase, const QString& clave, int marca);
// Cuántas filas marcadas muestra la lista de la clase: las que se guardarían como miembros.
int ContarClasificados(BaseDatos& bd, const ClaseClasificacion& clase);

struct ClasificacionEditada {
    const ClaseClasificacion* clase = nullptr;
    int numero = 0;
    bool nueva = true;
    QString nombre;
    QString siglas;
};

enum class ResultadoClasificacion { Guardada, SinMiembros };

struct GuardadoClasificacion {
    ResultadoClasificacion resultado;
    int numero;  // el guardado: el de una nueva cambia si otro guardado lo tomó
};

// Guarda en una transacción: el número de una nueva (leído de nuevo), la cabecera nueva o
// reescrita (también si se borró mientras tanto), los miembros de antes fuera y los
// marcados que la lista muestra como miembros, y el sello de último uso. Sin ningún
// miembro no escribe nada.
GuardadoClasificacion GuardarClasificacion(BaseDatos& bd, const ClasificacionEditada& editada);

// --- La lista de clasificaciones guardadas (FrmOtrLisCla).

struct BusquedaClasificaciones {
    bool buscar = false;
    int columna = -1;  // 0 número, 1 nombre, 2 siglas; otra no agrega condición
    QString texto;
};

// Número, nombre, siglas y cuántos miembros tiene (0 sin ninguno), de la clase del tipo
// (0: todas); los primeros 50 por siglas, también al buscar.
SentenciaLista SentenciaListaClasificaciones(int tipo, const BusquedaClasificaciones& busqueda);
// Borra los miembros y la cabecera en una transacción.
void EliminarClasificacion(BaseDatos& bd, int numero);
