#pragma once

#include "shared/SentenciaLista.h"
#include "warehouse/ModeloCubo.h"

#include <QString>

#include <vector>

class BaseDatos;

// El cubo dinámico del movimiento de suministros: las cantidades y los valores del libro de
// una clase de movimiento (1 entradas, 2 ajustes positivos, 3 distribuciones, 4 ajustes
// negativos), sumados por suministro, año, trimestre, mes y costo unitario, de todos los
// años del libro. Se lee de la base de la ventana (la de la gestión cerrada abierta, si la
// hay) con una sola sentencia.

// Las clases de movimiento 1 a 4 con su nombre guardado ("Id", "Tip").
extern const char* const kSqlClasesCuboMovimientos;
// Los tipos de una clase ("Id", "Tip"); un valor: la clase.
extern const char* const kSqlTiposCuboMovimientos;

struct PedidoCuboMovimientos {
    int clase = 0;             // 1 a 4
    int tipo = 0;              // MvsId; 0 todos los tipos (la clase 1 no mira el tipo)
    int fuente = 0;            // FinId; 0 todas
    int programa = 0;          // PrgId, sólo con la fuente 2
    bool clasificada = false;  // sólo los suministros con la marca de clasificación
};

// Una fila de lo que se pivotea: suma de la cantidad de la clase y de cantidad por costo.
struct RegistroCuboMovimientos {
    QString suministro;  // nombre, forma y concentración unidos por ", "
    int anio = 0;
    int trimestre = 0;
    int mes = 0;
    QString costo;  // MovCos tal como está guardado
    qint64 cantidad = 0;
    double total = 0;
};

// Los campos del cubo, en el orden de las columnas de lo leído.
enum CampoCuboMovimientos { kCuboSuministros, kCuboAnio, kCuboTrimestre, kCuboMes, kCuboUnitario };

// La sentencia de la clase con sus valores; lanza std::invalid_argument con otra clase.
SentenciaLista SentenciaCuboMovimientos(const PedidoCuboMovimientos& pedido);
std::vector<RegistroCuboMovimientos> LeerCuboMovimientos(BaseDatos& bd, const PedidoCuboMovimientos& pedido);

// Los títulos de los elementos: "1er.", "2do.", "3er.", "4to."; los meses abreviados
// ("Ene" ... "Dic"); el costo seguido de " Bs.".
QString TituloTrimestreCubo(int trimestre);
QString TituloMesCubo(int mes);
QString TituloCostoCubo(const QString& costo);

// El cubo como se genera: "Suministros" en las filas; "Año", "Trimestre", "Mes" y
// "C./Unitario" en las columnas; los datos "Cantidad " y "C./Total ".
ModeloCubo ArmarCuboMovimientos(const std::vector<RegistroCuboMovimientos>& registros);
