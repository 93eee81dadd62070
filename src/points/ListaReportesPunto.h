#pragma once

#include "shared/BusquedaLista.h"
#include "shared/SentenciaLista.h"

#include <QList>
#include <QString>
#include <QStringList>

// La lista de los reportes guardados de un punto en la gestión (IMM, RAA, CPT o IFV),
// de la que se elige uno para la ventana de reportes de los puntos. El código de opción
// de la ventana de reportes ("QumPunRepImm"...) elige todo; el IMM y el CPT nunca listan
// el punto 0 (el almacén de la institución).

enum class ClaseListaPunto { Imm, Raa, Cpt, Ifv };

struct ModoListaPunto {
    const char* codigo;  // el código de la ventana de reportes
    ClaseListaPunto clase;
    const char* titulo;
    const char* imagen;
    const char* sinGuardados;
    const char* sinBusqueda;
    QStringList titulos;
    QList<int> anchos;  // twips; 0 oculta la columna
};

// nullptr para un código que no es de uno de los cuatro.
const ModoListaPunto* ModoListaPuntoDe(const QString& codigo);
// Las entradas de CboCol en su orden; se elige la segunda ("Punto de Información").
QStringList ColumnasBusquedaListaPunto(const ModoListaPunto& modo);
constexpr int kColumnaInicialListaPunto = 1;
// "PI/Reg/Rep/Con" lee las tres cajas.
bool TresCajasListaPunto(const QString& columna);
// Sin búsqueda, los 50 de período más alto (con sus empates); con ella, los que cumplen
// las condiciones de la columna elegida. Del más nuevo al más viejo y por nombre del punto.
SentenciaLista SentenciaListaPunto(const ModoListaPunto& modo, const BarraBusqueda& barra, int gestion);
