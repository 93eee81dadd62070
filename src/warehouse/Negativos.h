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

// Niega con el error "¡El registro Nº ... ya fue guardado!" (OperacionRechazada) si ese
// número ya está en TblNegativos (otra copia del programa lo guardó después de proponerse).
void ExigirNumeroNegativoLibre(int numero);

// Niega con el error "¡Alguno de los lotes ya no tiene saldo suficiente!"
// (OperacionRechazada) si algún lote ya no tiene saldo para lo que las líneas le sacan
// (sumadas las del mismo lote).
void ExigirSaldosNegativo(const std::vector<LineaNegativo>& lineas);

// Guarda el ajuste en una sola transacción y devuelve true. Dentro de ella, antes de
// escribir, vuelve a pasar los controles de fecha, el del número y el de los saldos de los
// lotes; el que niega sube como OperacionRechazada y un error de la base como
// ErrorBaseDatos: nada queda escrito (y la etapa en memoria vuelve a la de antes). Escritas
// las filas, cierra los lotes del documento que quedaron en 0. Guardado, deja en
// IdObservacion la clave de su observación (0 sin observación).
bool GuardarNegativo(const DatosNegativo& negativo);
