#pragma once

#include "shared/BusquedaLista.h"
#include "shared/SentenciaLista.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

struct ParametrosReporte;

// Los documentos guardados del almacén (entradas, ajustes positivos y ajustes negativos):
// las sentencias de sus líneas, para la ventana que muestra e imprime uno, y las de las
// listas de los últimos guardados, para su lista de elección. Todo valor va enlazado; el
// texto buscado es literal (un % o un _ no son comodines) y se compara como prefijo.

enum class ClaseDocumento { Entrada, Positivo, Negativo };

// Lo que cambia con la clase: el código de opción de la ventana y sus textos.
struct DatosClaseDocumento {
    const char* codigo;       // "AlmRepEnt", también la clave del reporte
    const char* titulo;       // el título de la ventana del documento
    const char* imagen;       // la imagen de su título
    const char* plantilla;    // la plantilla de la impresión
    const char* tituloLista;  // el título de la lista de elección
    const char* imagenLista;
    const char* sinGuardados;  // la lista sin documentos guardados
    const char* sinBusqueda;   // una búsqueda de la lista que no encuentra nada
};

// nullopt para un código que no es de un documento del almacén.
std::optional<ClaseDocumento> ClaseDeCodigo(const QString& codigo);
const DatosClaseDocumento& DatosClase(ClaseDocumento clase);

// --- Las líneas de un documento: código, suministro, forma, concentración, lote,
// vencimiento, cantidad, costo unitario y costo total (cantidad por costo del lote), en el
// orden de clase, nombre, forma y concentración del suministro.
constexpr int kColumnasLineas = 9;
constexpr int kFilaInicialDocumento = 12;
QStringList TitulosLineas();
QList<int> AnchosLineas();
// Las seis columnas de búsqueda de las líneas; la inicial es "Suministro".
QStringList ColumnasBusquedaLineas();
constexpr int kColumnaInicialLineas = 1;
bool TresCajasLineas(const QString& columna);
// Sin búsqueda (barra.buscar false) todas las líneas; con ella, las de la columna elegida.
SentenciaLista SentenciaLineasDocumento(ClaseDocumento clase, int documento, const BarraBusqueda& barra);

// --- La lista de los documentos guardados: los 50 de número más alto (con los que
// empatan con el último) que cumplen la búsqueda, el más alto primero. Cada fila es una
// combinación distinta de fuente, programa, tipo y fecha de las líneas del documento.
// El ajuste positivo 1 (el inventario físico inicial) y los documentos 0 nunca salen.
int ColumnasLista(ClaseDocumento clase);  // 8 las entradas, 9 los ajustes
QStringList TitulosLista(ClaseDocumento clase);
QList<int> AnchosLista(ClaseDocumento clase);
// La segunda, "Nº Documento", es la que se elige al abrir.
QStringList ColumnasBusquedaLista(ClaseDocumento clase);
constexpr int kColumnaInicialLista = 1;
bool TresCajasLista(const QString& columna);
SentenciaLista SentenciaListaDocumentos(ClaseDocumento clase, const BarraBusqueda& barra);

// --- Piezas que también usan las distribuciones guardadas (Distribuciones.h).
// Las líneas de un documento con esos campos (a la fila del libro, b el suministro, c el
// lote), las filas del libro cuya clave vale documento: con la búsqueda encendida, las de
// la columna elegida ("Suministro Esencial" y "NO Esencial" agregan su clase); en el orden
// de clase, nombre, forma y concentración.
SentenciaLista SentenciaLineasAlmacen(const QString& campos, const char* clave, int documento,
                                      const BarraBusqueda& barra);
// Nombre y apellidos del representante de ese alias unidos por un espacio; la parte que
// falta es texto vacío.
QString NombreRepresentante(const char* tabla);
EntradaBusqueda BusquedaRepresentante(const char* tabla);
// Con la búsqueda por la entrada de fecha (columnaFecha), descarta antes de leer sus filas del libro los documentos de
// la cabecera a cuya fecha no coincide, mirada sólo en el índice de su clave ("SalId"), que
// sigue con esas columnas ("FinId, PrgId, MovFch"). Las filas de un documento llevan casi
// siempre una sola combinación de esas columnas: entonces basta su primera entrada. Si la
// primera y la última difieren, el documento pasa y sus filas se miran una por una. Con
// pocos días posibles (DiasFechaBusqueda), sólo se miran los documentos que tienen filas de
// esos días en el índice de la fecha.
void FiltrarFechaDocumento(ConstructorLista& lista, const char* clave, const char* columnasIndice,
                           const BarraBusqueda& barra, const char* columnaFecha = "Fecha");

// --- La impresión de un documento guardado: los parámetros que llenan su plantilla.
// Una entrada no tiene tipo de ajuste; parte es el proveedor, el receptor o el punto.
struct ImpresionDocumento {
    QString numero;  // TxtNro
    QString documento;
    QString fuente;
    QString programa;
    QString tipo;
    QString parte;
    QString representante;
    QString fecha;
    QString total;
    QString observacion;
};
ParametrosReporte ParametrosDocumento(ClaseDocumento clase, const ImpresionDocumento& valores);

// --- El visor de un documento del almacén ("OtrMovEnt", "OtrMovDis", "OtrMovPos",
// "OtrMovNeg"): de sólo lectura, se imprime con la plantilla y la clave de su reporte.
enum class ClaseMovimiento { Entrada, Distribucion, Positivo, Negativo };
struct DatosMovimiento {
    const char* codigo;
    const char* titulo;
    const char* imagen;
};
std::optional<ClaseMovimiento> ClaseDeVisor(const QString& codigo);
const DatosMovimiento& DatosVisor(ClaseMovimiento clase);
// La clase de los documentos del almacén de un visor; nullopt para las distribuciones.
std::optional<ClaseDocumento> ClaseDocumentoDeVisor(ClaseMovimiento clase);

// La cabecera que muestra el visor, de la primera fila del libro del documento. Lo que falta
// (proveedor, punto, receptor, representante, tipo, fuente o programa) sale vacío; fecha
// "dd/mm/yyyy".
struct CabeceraMovimiento {
    QString documento;
    QString fuente;
    QString programa;
    QString tipo;
    QString parte;
    QString representante;
    QString fecha;
    int observacion = 0;
};
// nullopt si no hay documento de esa clase con esa clave. Corre sobre ConexionActual().
std::optional<CabeceraMovimiento> LeerCabeceraMovimiento(ClaseMovimiento clase, int id);
