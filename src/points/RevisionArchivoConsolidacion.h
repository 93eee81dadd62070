#pragma once

#include "shared/BaseDatos.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <string_view>
#include <vector>

// Lo que un archivo de consolidación (AC) puede traer, tabla por tabla, según lo que leen los
// lectores de cada origen: la clave de cada tabla, lo que nombra de las otras, qué filas se
// leen y cuáles se dejan por regla, y lo que cada una deja en las tablas de consolidación.
// De esta sola lista salen las revisiones del archivo antes de leerlo y lo que la importación
// compara con lo que escribió: cada fila se lee una vez, o el archivo está dañado.

// Los orígenes de un archivo: una instalación de este sistema, DUVOR o PEVA.
inline const QString kSistemaQuma = QStringLiteral("SistemaQUMA");
inline const QString kSistemaDuvor = QStringLiteral("SistemaDUVOR");
inline const QString kSistemaPeva = QStringLiteral("SistemaPEVA");

// Una referencia: las columnas de la fila, y después las `delEncabezado` de la fila de su
// encabezado, nombran en ese orden las columnas `en` de la otra tabla (vacío: su clave). Donde
// `sinNombrar` vale, la fila no nombra nada, por regla.
struct ReferenciaArchivo {
    QStringList columnas;
    const char* tabla;
    QStringList en = {};
    const char* sinNombrar = nullptr;
    QStringList delEncabezado = {};
};

// Lo que las filas leídas de una tabla dejan en una tabla de consolidación. Las condiciones y
// expresiones van sobre la tabla como "a" y pueden usar los valores del período (PeriodoArchivo).
struct DestinoArchivo {
    const char* consolidacion;
    const char* leida = "1";           // lo que suma cada fila que se lee: una, o su cantidad
    const char* escrita = "count(*)";  // lo mismo, sumado en la tabla de consolidación
    const char* lee = nullptr;         // las filas que este lector lee; las demás, por regla
    int propias = 0;                   // filas que la importación agrega por su cuenta
};

// Un encabezado del mes que nombra la gestión de otro año. Un archivo de DUVOR abarca varios
// años: el encabezado es de otro período y no se lee. Uno de este sistema es de un solo año: el
// archivo está dañado, porque sus líneas quedarían fuera del mes sin aviso.
enum class OtroAnioArchivo { OtroPeriodo, Danado };

// Una tabla que los lectores de un origen leen. Cada columna tiene su tipo (los de
// ColumnasArchivo: E, N, M, O, C, F, D, T), uno por columna en `tipos`: toda celda guarda lo que
// el escritor del programa pondría ahí, o el archivo está dañado. Cada fila se lee una sola vez
// si su clave (la de una línea, entre las del período) y su clave única no se repiten, y si
// encuentra exactamente una fila de cada tabla de `nombra` y a lo sumo una de cada tabla de
// `puedeNombrar` (sin ésa no se lee, por regla). Lo que no se lee por regla lo dicen
// `periodo`, `filas`, `puedeNombrar`, `sinNombrar` y la condición de cada destino; lo demás
// que un lector deje fuera daña el archivo.
struct TablaRequerida {
    const char* tabla;
    QStringList columnas;
    const char* tipos = nullptr;
    QStringList clave = {};  // por la que la nombran otras, o la de una línea
    QStringList unica = {};  // otra que no se repite: un encabezado por período y tipo, un código
    // Las filas del período que se lee, sobre "a"; una línea es del período de su encabezado.
    const char* periodo = nullptr;
    // La columna que nombra la fila de TblGestion: una fila del período es además del año que se
    // importa.
    const char* gestion = nullptr;
    // Lo que es una fila del mes que nombra la gestión de otro año.
    OtroAnioArchivo otroAnio = OtroAnioArchivo::Danado;
    std::vector<ReferenciaArchivo> nombra = {};
    std::vector<ReferenciaArchivo> puedeNombrar = {};
    const char* filas = nullptr;  // las filas que los lectores leen, sobre "a"
    // Si los lectores no leen la tabla misma sino lo que se armó de ella en la conexión (ya del
    // período), dónde está; su clave la revisa la pasada que lo arma.
    const char* leidas = nullptr;
    std::vector<DestinoArchivo> destinos = {};
};
const std::vector<TablaRequerida>& TablasRequeridas(const QString& origen);

// Los valores que las condiciones de la lista nombran: :mes y :anio; :trimestre (nulo si el mes
// no cierra un trimestre); :desde y :corte, el primer día del mes y el del siguiente como se
// guardan las fechas; :integral (AdmCt3) y :programa (el programa elegido cuando es 0).
struct PeriodoArchivo {
    int mes = 0;
    int anio = 0;
    int integral = 1;
    int programa = 0;

    QVariant Valor(const QString& nombre) const;
};

// Lo que una tabla de consolidación debe recibir de lo leído.
struct LineasArchivo {
    QString consolidacion;
    QString escrita;
    qint64 valor = 0;
};
// Revisa los tipos, las claves y las referencias de las tablas de la lista en el archivo
// abierto y cuenta lo que cada destino recibe de las filas que se leen, con una sola pasada
// por cada tabla; lanza ValorArchivoIlegible si una celda no es de su tipo o si una fila se
// leería dos veces o quedaría fuera sin regla. Los tipos de una tabla leída de lo armado en la
// conexión los revisa la pasada que lo arma (ColumnasRevision, TiposRevision).
std::vector<LineasArchivo> RevisarTablasArchivo(BaseDatos& archivo, const std::vector<TablaRequerida>& tablas,
                                                const PeriodoArchivo& periodo);
// La tabla de la lista con ese nombre.
const TablaRequerida& TablaDeLista(const std::vector<TablaRequerida>& tablas, const char* nombre);
// Las columnas de la tabla, para leerlas como "a": "a.X, a.Y, ...".
QString ColumnasRevision(const TablaRequerida& t);
// Los tipos de las columnas de la tabla, uno por columna en su orden, para revisar sus celdas
// con CeldasExactas.
std::string_view TiposRevision(const TablaRequerida& t);

// Lo que cada tabla de consolidación de las líneas tiene, antes de escribir en ellas.
std::vector<qint64> MedirLineasEscritas(BaseDatos& local, const std::vector<LineasArchivo>& lineas);
// Lo escrito en cada tabla de consolidación desde que se midió antes, contra lo contado en el
// archivo (en la transacción que escribió); lanza ValorArchivoIlegible si difieren.
void CompararLineasEscritas(BaseDatos& local, const std::vector<LineasArchivo>& lineas,
                            const std::vector<qint64>& antes);
