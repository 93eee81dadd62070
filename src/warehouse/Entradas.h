#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <vector>

#include "warehouse/Libro.h"

// El guardado de una entrada del almacén: la cabecera (TblEntradas), una fila del libro
// por línea con su lote, el costo de valoración de los suministros que la entrada sube, la
// etapa y la marca del último uso. Corre sobre ConexionActual().

// Una línea de la grilla de la entrada (y del ajuste positivo, que ingresa igual).
struct LineaEntrada {
    int suministro = 0;
    QString lote;
    QString generico;  // "SI" o "NO"
    QString nacional;  // "SI" o "NO"
    QDate vencimiento;
    qint64 cantidad = 0;
    QString costo;           // costo unitario, con "."
    bool valorizar = false;  // su costo pasa a ser el de valoración del suministro
    QString costoValor;      // el costo de valoración que rige la línea
};

struct DatosEntrada {
    int numero = 0;  // EntId propuesto al empezar el documento
    int proveedor = 0;
    int representante = 0;
    QString documento = {};  // número de la factura o documento del proveedor
    int fuente = 0;
    int programa = 0;  // 0 sin programa
    QDate fecha;
    QString observacion = {};  // vacía: sin observación
    std::vector<LineaEntrada> lineas;
};

// El número que "&Nuevo" propone: el EntId más alto más uno (1 sin entradas).
int NumeroEntradaSiguiente();

// Niega con el error "¡El registro Nº ... ya fue guardado!" (OperacionRechazada) si ese
// número ya está en TblEntradas (otra copia del programa lo guardó después de proponerse).
void ExigirNumeroEntradaLibre(int numero);

// Guarda la entrada en una sola transacción y devuelve true. Dentro de ella, antes de
// escribir, vuelve a pasar los controles de fecha del documento y mira que el número no se
// haya guardado entretanto; el que niega sube como OperacionRechazada y un error de la base
// como ErrorBaseDatos: nada queda escrito (y la etapa en memoria vuelve a la de antes).
// Guardada, deja en IdObservacion la clave de su observación (0 sin observación).
bool GuardarEntrada(const DatosEntrada& entrada);

// Escribe un documento que ingresa existencias (la entrada, el ajuste positivo): su
// observación, su cabecera con la sentencia dada (número, proveedor, representante,
// documento y observación, en ese orden), sus filas del libro en orden, cada una con su
// lote (el que ya existe o uno nuevo), y después los costos de valoración de las líneas
// marcadas: la última marcada de un suministro deja el suyo. Dentro de la transacción.
void EscribirIngreso(BaseDatos& bd, const char* cabecera, const DatosEntrada& documento, DocumentoLibro clase,
                     int movimiento);
