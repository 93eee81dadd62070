#pragma once

#include "shared/SentenciaLista.h"

#include <QString>
#include <QtGlobal>

#include <array>

class BaseDatos;

// La lista del selector de suministros (FrmOtrLisSel): qué suministros de la selección
// ofrece según el código de opción de la ventana que lo abrió, cómo se buscan y a quién
// se entrega el elegido.

// Las entradas del combo de columnas, en su orden (ColumnaBusquedaSuministro es el índice).
enum class ColumnaSuministro { Codigo, Suministro, Esencial, NoEsencial, Costo };
QStringList EntradasColumnaSuministro();

// Filas que la lista muestra a lo sumo, también al buscar.
constexpr int kFilasListaSuministros = 50;

struct BusquedaListaSuministros {
    bool buscar = false;
    ColumnaSuministro columna = ColumnaSuministro::Suministro;
    QString texto;                  // código o costo
    std::array<QString, 3> partes;  // comienzos de nombre, forma y concentración
    bool automatica = false;        // el costo se busca como comienzo y no como texto exacto
};

// Los activos de la selección que el código ofrece: todos ("AlmEnt", "AlmPos",
// "QumPunRegImm", "AdmModImm" y cualquier otro), sólo los que tienen filas en el kárdex
// ("AlmNeg", "DisDis", "QumRepKar", "AdmModSum") o sólo los de costo guardado "0"
// ("AlmIni"). Campos: SelId, código, nombre, forma, concentración y costo guardado, en el
// orden de clase, nombre, forma y concentración; los primeros kFilasListaSuministros. El
// texto buscado es literal y va enlazado. Para los códigos del kárdex lee antes en bd
// (abierta) cuáles son esos primeros, así la sentencia los nombra por su SelId.
SentenciaLista SentenciaListaSuministros(BaseDatos& bd, const QString& codigo,
                                         const BusquedaListaSuministros& busqueda);

// El costo guardado como se muestra ("12.5" da "12.50", "0.045" queda así); un texto que no
// es número queda igual. Sólo se muestra: el selector entrega el costo guardado.
QString CostoListaSuministros(const QString& costo);

// La fila elegida, tal como la muestra la lista.
struct SuministroElegido {
    qint64 id = 0;
    QString codigo;
    QString nombre;
    QString forma;
    QString concentracion;
    QString costo;  // con dos decimales

    // nombre & ", " & forma & ", " & concentración
    QString Descripcion() const;
};

// Llama al receptor inscrito con el código (ReceptorSuministro.h) con los argumentos que
// ese código recibe; "AdmHerCon" elige el método por el parámetro ("Original", "Nuevo").
// false si no llamó a nadie: un código o un parámetro que no son de la tabla, o un código
// sin receptor inscrito.
bool EntregarSuministro(const QString& codigo, const QString& parametro, const SuministroElegido& suministro);
