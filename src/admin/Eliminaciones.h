#pragma once

#include <QDate>
#include <QString>

#include <vector>

// Las eliminaciones de Administración, sobre ConexionActual(): el documento más nuevo del
// almacén y el mes más nuevo de un punto importado de un archivo de consolidación (AC).
// Cada eliminación es una transacción que vuelve a mirar sus rechazos dentro de ella: un
// reporte guardado entre la lista y el clic nunca queda sin lo que lo sostiene.

// Un documento del almacén por sus cuatro claves (sólo la de su clase es mayor que 0).
struct ClaveDocumentoAlmacen {
    int entrada = 0;
    int positivo = 0;
    int salida = 0;
    int negativo = 0;
    bool operator==(const ClaveDocumentoAlmacen&) const = default;
};

// Una fila de la lista: el documento con la fecha, el tipo y la fuente de su fila más
// nueva del libro; el número vacío si falta su encabezado.
struct DocumentoEliminable {
    ClaveDocumentoAlmacen clave;
    QDate fecha;
    QString movimiento;
    QString subMovimiento;
    QString tipo;
    QString siglas;
    QString fuente;  // fuente, un blanco y la sigla del programa
    QString numero;
};

// Los documentos de las 500 filas más nuevas del libro (sin inventario inicial ni
// apertura de gestión, tipos 20 y 33), uno por documento, el de la fila más nueva primero.
std::vector<DocumentoEliminable> ListarMovimientos();

// El rechazo del documento, o vacío si se puede eliminar: que siga siendo el primero de
// la lista y que su mes no tenga IMMA en la gestión actual.
QString RechazoMovimiento(const ClaveDocumentoAlmacen& clave);

// Elimina el documento con sus filas del libro, recalcula los lotes de sus suministros,
// deja la fila "Eliminación" en el registro de modificaciones y el sello de último uso.
// Devuelve el rechazo (nada cambió) o vacío si se eliminó.
QString EliminarMovimiento(const ClaveDocumentoAlmacen& clave);

// Un mes importado de un punto, como lo muestra la lista.
struct ArchivoEliminable {
    int imm = 0;
    QString mesTexto;  // el nombre del mes guardado con el reporte
    int gestion = 0;
    QString codigo;
    QString punto;  // clase, un blanco y nombre
    QString registrados;
    QString reportados;
    QString consolidados;
    int mes = 0;
    int puntoId = 0;
};

// Los meses importados de la gestión actual, los más nuevos primero y en cada mes los
// puntos por nombre.
std::vector<ArchivoEliminable> ListarArchivos();

// Lo que identifica el mes a eliminar; los textos sólo van en los mensajes.
struct ClaveArchivoImportado {
    int imm = 0;
    int mes = 0;
    int puntoId = 0;
    QString mesTexto;
    QString punto;
};

// "intermendios" si el mes ya no es el último del punto en la gestión; si no, el primer
// rechazo de IMMC, RAAC o, en un mes de cierre de trimestre, CPT del punto; vacío si se
// puede eliminar.
QString RechazoArchivoUltimo(const ClaveArchivoImportado& clave);
QString RechazoArchivoConsolidado(const ClaveArchivoImportado& clave);

// Quita todo lo que la importación guardó del punto en ese mes y gestión (y la supervisión
// del trimestre en los meses 3, 6, 9 y 12) con la fila del registro de modificaciones.
// Devuelve el rechazo (nada cambió) o vacío si se eliminó.
QString EliminarArchivo(const ClaveArchivoImportado& clave);
