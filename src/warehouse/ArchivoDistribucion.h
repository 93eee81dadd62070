#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class BaseDatos;

// El archivo de distribución (*.dis): lleva una distribución guardada a la instalación que
// recibe los suministros, cuya entrada del almacén lo lee. Es un archivo de base de datos
// con la clave de siempre y las dos tablas de EsquemaDistribucion: TblDistribucion (una
// cabecera) y TblEntrada (una fila por línea, en el orden de las líneas de la distribución).
// Las fechas van como texto ISO, como en toda base del sistema.
//
// Se escribe entero en un archivo de trabajo junto al destino, se comprueba y sólo entonces
// toma el nombre elegido: el archivo anterior sigue en su lugar hasta ese momento. Se lee de
// una copia privada, abierta sólo para leer y comprobada antes de leer nada.

constexpr const char* kTituloExportarDistribucion = "Exportar Archivo de Distribución (*.dis)";
constexpr const char* kFiltroExportarDistribucion = "Exportar Archivo de Distribución (*.dis)|*.dis";
constexpr const char* kTituloAbrirDistribucion = "Abrir Archivo de Distribución";
constexpr const char* kFiltroAbrirDistribucion = "Archivo de Distribución (*.dis)|*.dis";

struct CabeceraDistribucion {
    int documento = 0;    // DisDoc: el número de la distribución (SalId)
    int fuente = 0;       // FinId
    int programa = 0;     // PrgId
    QDate fecha;          // DisFch: la fecha de la distribución
    QString codigo;       // DisCod: el código del punto que la recibe
    QString observacion;  // vacía: sin observación (en el archivo, "0")
};

struct LineaDistribucion {
    QString codigo;    // EntCod
    QString lote;      // EntLot
    QString generico;  // EntGen, "SI" o "NO"
    QString nacional;  // EntNac, "SI" o "NO"
    QDate vencimiento;
    qint64 cantidad = 0;
    QString costo;  // EntCos, texto con "."
    int clase = 0;  // SelTip
    QString nombre, forma, concentracion;
};

struct DatosDistribucion {
    CabeceraDistribucion cabecera;
    std::vector<LineaDistribucion> lineas;
    // Lo que el nombre propuesto necesita del punto y de la fuente.
    QString clasePunto;   // PunCla
    QString siglaFuente;  // FinSgs, o FinSgs "-" PrgSgs con la fuente 2
};

// --- Escritura

// La distribución guardada salida tal como va al archivo: todas sus líneas, sin búsqueda,
// en el orden de la ventana que la muestra. Sobre ConexionActual().
DatosDistribucion LeerDatosDistribucion(int salida);

// El nombre que propone el diálogo (sin carpeta): "DIS-" número "_" dd-mm-yyyy de hoy "_"
// sigla sin puntos ni blancos "_" clase del punto sin puntos "-" código del punto; con un
// nivel de consolidación fuera de 1 a 6 sólo hasta la fecha. Lo que no vale en un nombre
// de archivo se cambia por "_".
QString NombreArchivoDistribucion(const DatosDistribucion& datos, int nivel);

// Escribe el archivo en destino (lo reemplaza si existe, de una vez). avanzar corre tras
// cada tramo de líneas. Un fallo se avisa con su causa y devuelve false; el destino queda
// como estaba.
bool EscribirArchivoDistribucion(const QString& destino, const DatosDistribucion& datos,
                                 const std::function<void()>& avanzar = {});

enum class ResultadoArchivoDistribucion {
    Exportado,      // el archivo quedó escrito y comprobado con su nombre
    Cancelado,      // el usuario canceló el diálogo
    NoReemplazado,  // no quiso reemplazar el archivo existente
    Fallido,        // algo falló y ya se avisó; el archivo anterior sigue como estaba
};

// Pide el archivo con el nombre propuesto, pregunta antes de reemplazar uno existente y lo
// escribe con progreso real. alEmpezar corre al empezar el trabajo largo. No muestra el
// mensaje de éxito: es de la ventana, y sólo tras Exportado.
ResultadoArchivoDistribucion ExportarArchivoDistribucion(const DatosDistribucion& datos,
                                                         const std::function<void()>& alEmpezar = {});

// --- Lectura

// Lee el archivo elegido para la institución de ese código. Rechaza, con su mensaje y sin
// cambiar nada, en este orden: un archivo que no es una base sana con la clave, con sólo
// tablas simples y las dos tablas con todos sus campos, o que tiene un nulo, un valor que
// no es de su tipo (un costo que no es un número), un texto más largo que su campo o una
// cantidad fuera de 0 a 9999999 (1: "no es valido"); una cabecera sin fila o con DisDoc 0 o
// menor (2: "esta dañado"); un DisCod que no es exactamente el código (3: "no esta
// destinado"). true si lo leyó.
bool LeerArchivoDistribucion(const QString& ruta, const QString& codigoInstitucion, DatosDistribucion& datos);

// Columnas de la grilla de la entrada que llena una línea del archivo.
enum ColumnaEntradaArchivo {
    kEntSelId,
    kEntCodigo,
    kEntSuministro,
    kEntLote,
    kEntGenerico,
    kEntNacional,
    kEntVencimiento,
    kEntCantidad,
    kEntUnitario,
    kEntTotal,
    kEntValorizar,
    kEntCosto,
    kEntRegistrado,  // el costo del archivo tal como viene; "C./Unitario" lo muestra
    kEntClase,
    kEntNombre,
    kEntForma,
    kEntConcentracion,
    kColumnasEntradaArchivo
};

struct LineasAtadas {
    std::vector<QStringList> filas;  // las 17 columnas de cada línea que halló su suministro
    QStringList sinSuministro;       // "código - nombre, forma, concentración" de las demás
};

// Ata cada línea a su suministro de la selección local: las clases 1 a 3 por código, las 4
// a 6 por nombre, forma y concentración (y toman el código local); aplica la regla del
// costo (columna "Valorizar" "1" cuando el costo del archivo supera el valorado). Las líneas
// sin suministro, o de otra clase, no quedan. Sobre la base abierta.
LineasAtadas AtarLineasDistribucion(BaseDatos& bd, const std::vector<LineaDistribucion>& lineas);

// El aviso de las líneas que no se cargaron; vacío si no hubo ninguna.
QString AvisoSinSuministro(const QStringList& sinSuministro);

// La entrada ya guardada con el número de la distribución como Nº de documento, su fuente y
// su programa (la que con toda probabilidad salió del mismo archivo); 0 si no hay.
int EntradaDeDistribucion(BaseDatos& bd, const CabeceraDistribucion& cabecera);
