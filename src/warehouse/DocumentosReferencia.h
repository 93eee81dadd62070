#pragma once

#include "shared/BusquedaLista.h"
#include "shared/SentenciaLista.h"

#include <QString>
#include <QStringList>

// Las nueve listas de lo que hay detrás de una cifra de un informe (la lista de documentos
// de referencia): los documentos de un suministro en un mes de la gestión, sus lotes con
// su saldo, los documentos de un proveedor o de un receptor y los puntos cuyos IMM forman
// una celda del IMMC. Todo valor va enlazado; el texto buscado es literal y se compara
// como prefijo.

enum class FormaReferencia { Mes, Lotes, Contacto, Immc };

// Lo que la ventana que llama deja para la lista (los valores compartidos de la bajada).
struct SeleccionReferencia {
    int id = 0;           // SelId; ProId o RecId en las listas de un proveedor o receptor
    int mes = 0;          // 1 a 12
    int fuente = 0;       // 0 todas, 1 a 3
    int programa = 0;     // 0 todos; sólo cuenta con una fuente
    int gestion = 0;      // el año de la gestión actual
    QString parametro{};  // el título de la columna del IMMC (" SIM-S")
};
SeleccionReferencia SeleccionCompartida();

// Una clave de lista: su forma, las entradas de CboCol con la que se elige al abrir, la
// columna de la fila de totales (-1 sin ella) y el código del visor que abre el doble clic
// (vacío: ninguno).
struct DefinicionReferencia {
    const char* clave;
    FormaReferencia forma;
    QStringList entradas;
    int entradaInicial;
    int columnaTotal;
    const char* visor;
};

// nullptr con una clave que no es de ninguna lista.
const DefinicionReferencia* DefinicionListaReferencia(const QString& clave);
// "Fecha Registro" busca con tres cajas (día, mes y año).
bool TresCajasReferencia(const QString& entrada);

// La forma, la sentencia y los avisos de la lista con la búsqueda de la barra (sin ella, la
// carga al abrir). Las filas de un mes y de un proveedor van numeradas en la columna 0.
CargaLista CargaReferencia(const DefinicionReferencia& definicion, const SeleccionReferencia& seleccion,
                           const BarraBusqueda& barra);

// El nombre del proveedor (o del receptor en los ajustes negativos) de una lista de un
// contacto, leído por su clave en ConexionActual(); vacío si no existe.
QString NombreContactoReferencia(const DefinicionReferencia& definicion, int id);
