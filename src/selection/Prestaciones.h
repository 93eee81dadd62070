#pragma once

#include "shared/SentenciaLista.h"

#include <QString>

#include <array>
#include <optional>

class BaseDatos;
struct EntradaColumna;

// Las prestaciones que la institución brinda (TblPrestacion), de la fuente S (FinId 1,
// programa 0) y de la fuente P por programa de salud (FinId 2), y los programas que
// atiende (TblProgramas.PrgAct). Una prestación nunca se borra: quitarla la deja con
// PreAct 0 y volver a elegirla reactiva su fila, con su PreId.

// Lo que pide la barra de un lado. Sin buscar: los primeros 50 de la lista (la selección
// de programas, todos). Buscando: cada fila que cumple la entrada elegida; una entrada
// desconocida no agrega condición. El texto es literal.
struct BusquedaPrestaciones {
    bool buscar = false;
    const EntradaColumna* entrada = nullptr;
    QString texto;                  // la caja única
    std::array<QString, 3> partes;  // las tres cajas: prestación, grupo, tipo
    bool automatica = false;        // la casilla de búsqueda automática
};

// Código, prestación, grupo, tipo y nivel del catálogo de la fuente y el programa, por nombre.
SentenciaLista SentenciaCatalogoPrestaciones(int fuente, int programa, const BusquedaPrestaciones& busqueda);
// Las elegidas activas de la fuente y el programa cuyo código sigue en ese catálogo: PreId
// y las columnas del catálogo, por el nombre del catálogo.
SentenciaLista SentenciaSeleccionPrestaciones(int fuente, int programa, const BusquedaPrestaciones& busqueda);
// Lo que lista el selector de prestaciones: las elegidas activas de la fuente y el programa
// (en la selección y en el catálogo), con id, código, nombre, costo, grupo y tipo, por
// nombre; siempre las primeras 50, también al buscar.
SentenciaLista SentenciaListaPrestaciones(int fuente, int programa, const BusquedaPrestaciones& busqueda);
// Programas de tipo 2 y 3, activos o no: código, nombre, siglas y el tipo dos veces.
SentenciaLista SentenciaCatalogoProgramas(const BusquedaPrestaciones& busqueda);
// Los programas de tipo 2 y 3 activos, con el código delante como clave; nunca limitada.
SentenciaLista SentenciaSeleccionProgramas(const BusquedaPrestaciones& busqueda);

enum class ResultadoPrestacion {
    Agregada,    // fila nueva con el PreId siguiente, y sus relacionados
    Reactivada,  // la fila quitada de ese código, fuente y programa, activa otra vez
    Repetida     // ya activa: nada escrito
};

struct PrestacionAgregada {
    ResultadoPrestacion resultado = ResultadoPrestacion::Repetida;
    int preId = 0;
    // Medicamentos e insumos relacionados agregados a TblSeleccion; nada si la prestación
    // no tiene relacionados (o no se agregó como nueva).
    std::optional<int> medicamentos;
    std::optional<int> insumos;
};

// Elige una prestación del catálogo, en una transacción sobre bd: la fila nueva (con sus
// medicamentos y después sus insumos relacionados que faltan en la lista de suministros)
// o la quitada reactivada (sin relacionados), la etapa 6 si la etapa actual es 5 y el
// sello de último uso. Un error deshace todo (también la etapa en memoria) y sube.
// Con solaLaFila (la selección modal) se escribe sólo la fila de la prestación y el sello:
// ni relacionados ni etapa.
PrestacionAgregada AgregarPrestacionSeleccion(BaseDatos& bd, int fuente, int programa, const QString& codigo,
                                              const QString& nombre, bool solaLaFila = false);

// Tope de programas de tipo 1 (los que registra la institución) para elegir otro.
constexpr int kLimiteProgramas = 25;

enum class ResultadoPrograma {
    Agregado,
    Repetido,  // ya activo
    SoloUno,   // consolidación por programa de salud y ya hay un programa activo
    Limite     // 25 o más programas de tipo 1
};

// Elige un programa de tipo 2 o 3 (PrgAct 1) en una transacción sobre bd, con la etapa 6
// si la etapa actual es 5 y el sello; las reglas se leen en la base, no en una lista que
// una búsqueda pudo filtrar. Tras confirmar, PrestacionesPVisibles se vuelve a calcular.
ResultadoPrograma AgregarProgramaSeleccion(BaseDatos& bd, int programa);

// Los avisos de lo que agregó una prestación nueva.
QString AvisoMedicamentosAgregados(int cantidad);
QString AvisoInsumosAgregados(int cantidad);

// La imagen del título de la ventana de selección según su código y el nombre de la
// fuente S (comparado tal cual: "Ley Nº 475" con el ordinal º, "SUS").
QString ImagenSeleccionPrestaciones(const QString& codigo, const QString& nombreFuenteS);
// La de la selección modal según la fuente (2 P, otra S) y el nombre de la fuente S.
QString ImagenSeleccionModal(int fuente, const QString& nombreFuenteS);
// La del selector de prestaciones según la fuente (2 P, otra S).
QString ImagenListaPrestaciones(int fuente);

// Quita una prestación de la selección (PreAct 0) y sella el último uso, en una
// transacción sobre bd. Sus medicamentos e insumos quedan en la lista de suministros.
void QuitarPrestacionSeleccion(BaseDatos& bd, int preId);

// Lo que impide quitar un programa de la selección, en el orden en que se revisa.
enum class BloqueoPrograma {
    Ninguno,
    Consolidacion,  // la institución consolida por programa de salud
    Saldo,          // algún suministro tiene saldo en el programa
    Prestaciones    // el programa tiene prestaciones elegidas activas
};
BloqueoPrograma RevisarQuitaPrograma(BaseDatos& bd, int programa);

// Quita un programa de la selección en una transacción sobre bd: PrgAct 0, el registro de
// la actualización que cargó su catálogo (sólo de un programa de 99 en adelante: debajo
// están las listas fijas), sus relaciones y su catálogo de la fuente P, sus IMMA por
// programa (líneas y encabezados) y el sello. Un error deshace todo y sube. Tras confirmar,
// PrestacionesPVisibles se vuelve a calcular. No revisa los bloqueos.
void QuitarPrograma(BaseDatos& bd, int programa);
