#pragma once

#include "shared/BaseDatos.h"

#include <QString>

#include <optional>

// Escritores de las listas de selección de la institución (suministros, prestaciones,
// programas), de los registros de no esenciales, y las búsquedas que las ventanas de
// selección hacen antes de escribir. Corren sobre la conexión que el llamador tiene
// abierta, dentro de su transacción de guardado.

// Agrega un suministro a la selección, sin costo ("0"), activo y sin marcas. No revisa
// duplicados: el llamador buscó el código antes.
void AgregarSeleccion(BaseDatos& bd, int selId, int clase, const QString& codigo, const QString& nombre,
                      const QString& forma, const QString& concentracion);
// Agrega una prestación elegida, activa y sin marca.
void AgregarPrestacion(BaseDatos& bd, int preId, const QString& codigo, const QString& nombre, int fuente,
                       int programa);
// Registra un no esencial de la clase 4, 5 o 6 (medicamento, insumo, reactivo), con los
// textos cortados a 10, 80, 50 y 50 caracteres. Otra clase es un error del llamador.
void AgregarNoEsencial(BaseDatos& bd, int clase, const QString& codigo, const QString& nombre, const QString& forma,
                       const QString& concentracion);
// El código siguiente de la clase: "OM", "OI" u "OR" y el primer número, desde la cantidad
// de registrados más uno, que no lleva ya una fila del registro ni un suministro de la
// selección (OM15 con 14 medicamentos numerados OM1 a OM14); vacío para otra clase.
QString CodigoNuevoNoEsencial(BaseDatos& bd, int clase);

// Agregan a la selección los medicamentos (clase 1) o insumos (clase 2) que el catálogo
// relaciona con la prestación y que aún no están en la lista (con cualquier clase o
// estado), en orden de código y numerados desde la clave mayor de la lista. Corren en la
// transacción del llamador y no avisan: el llamador avisa cuántos agregaron una vez
// confirmado todo. Devuelven cuántos agregaron; nada si la prestación no tiene relacionados.
std::optional<int> AgregarMedicamentosPrestacion(BaseDatos& bd, const QString& codigoPrestacion);
std::optional<int> AgregarInsumosPrestacion(BaseDatos& bd, const QString& codigoPrestacion);

// Ponen (1) o sacan (0) de la lista un suministro, una prestación o un programa.
void GuardarEstadoSeleccion(BaseDatos& bd, int selId, int valor);
void GuardarEstadoPrestacion(BaseDatos& bd, int preId, int valor);
void GuardarEstadoPrograma(BaseDatos& bd, int prgId, int valor);

// El suministro elegido con ese código, de cualquier clase y estado; lo deja también en
// IdSeleccionado. Sin él, IdSeleccionado no cambia.
std::optional<int> BuscarSeleccionCodigo(BaseDatos& bd, const QString& codigo);
// La prestación elegida con ese código, fuente y programa cuyo código sigue en el
// catálogo; la deja también en IdSeleccionado.
std::optional<int> BuscarPrestacion(BaseDatos& bd, const QString& codigo, int fuente, int programa);

// true si el programa tiene alguna prestación elegida activa.
bool ExistenPrestacionesPrograma(BaseDatos& bd, int programa);
// true si el catálogo tiene alguna prestación del programa.
bool ExistenPrestacionesCatalogo(BaseDatos& bd, int programa);

// Ningún punto de información queda elegido para consolidar (el 0 incluido).
void LimpiarEstadoPuntos(BaseDatos& bd);

// Borran los IMMA por programa de un programa: primero las líneas, después los encabezados.
void EliminarIMMAPDetalle(BaseDatos& bd, int programa);
void EliminarIMMAPPrograma(BaseDatos& bd, int programa);
