#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <vector>

// El guardado de un ajuste negativo: la cabecera (TblNegativos), una fila del libro por
// línea sobre el lote que eligió, los lotes que el documento vació cerrados, la etapa y la
// marca del último uso. Corre sobre ConexionActual().

// Una línea de la grilla del ajuste: cuánto saca de un lote existente.
struct LineaNegativo {
    int suministro = 0;
    int lote = 0;
    qint64 cantidad = 0;
    QString costo;  // el costo unitario del lote, con "."
};

struct DatosNegativo {
    int numero = 0;  // NegId propuesto al empezar el documento
    int receptor = 0;
    int representante = 0;
    int tipo = 0;  // MvsId: un tipo de ajuste negativo (clase 4)
    int fuente = 0;
    int programa = 0;  // 0 sin programa
    QDate fecha;
    QString observacion;  // vacía: sin observación
    std::vector<LineaNegativo> lineas;
};

// El número que "&Nuevo" propone: el NegId más alto más uno (1 sin ajustes negativos).
int NumeroNegativoSiguiente();

// true, tras el error "¡El registro Nº ... ya fue guardado!", si ese número ya está en
// TblNegativos (otra copia del programa lo guardó después de proponerse).
bool NegativoGuardado(int numero);

// true, tras el error "¡Alguno de los lotes ya no tiene saldo suficiente!", si algún lote
// ya no tiene saldo para lo que las líneas le sacan (sumadas las del mismo lote).
bool NegarSaldosLotes(const std::vector<LineaNegativo>& lineas);

// Guarda el ajuste en una sola transacción. Dentro de ella, antes de escribir, vuelve a
// pasar los controles de fecha, el del número y el de los saldos de los lotes; si alguno
// niega, muestra su mensaje, no escribe nada y devuelve false. Escritas las filas, cierra
// los lotes del documento que quedaron en 0. Un error de la base deshace todo (y la etapa
// en memoria) y sube como ErrorBaseDatos. Guardado, deja en IdObservacion la clave de su
// observación (0 sin observación).
bool GuardarNegativo(const DatosNegativo& negativo);
