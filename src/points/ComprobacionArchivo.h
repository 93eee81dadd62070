#pragma once

#include "shared/BaseDatos.h"

#include <QDate>
#include <QString>

#include <map>

// Las comprobaciones de un archivo de consolidación (AC) elegido para un punto de
// información, antes de leerlo: quién lo produjo y en qué nivel, qué mes toca importar,
// lo que el trimestre exige, las consolidaciones locales que lo impiden y la lista de
// actualizaciones. Cada una devuelve un veredicto con su código y su mensaje; ninguna
// escribe nada. Las del archivo corren sobre la copia privada abierta sólo para leer.

// El resultado de una comprobación. Código vacío: pasa.
struct VeredictoArchivo {
    QString codigo;      // "F1" ... "U3"
    QString mensaje;     // el texto de la caja
    bool error = false;  // caja de error (F1 a F3) o advertencia

    bool Aceptado() const { return codigo.isEmpty(); }
    static VeredictoArchivo Paso() { return {}; }
};

// Lo que las comprobaciones saben del punto, de la instalación y del archivo.
struct ContextoComprobacion {
    int nivel = 0;              // NivelConsolidacion local
    QString codigoInstitucion;  // el código propio de la instalación
    QString codigoPunto;        // TxtCod
    QString nombrePunto;        // TxtNom
    QString archivo;            // nombre del archivo elegido, sin carpeta
    int gestion = 0;            // GestionActual
    int integral = 1;           // AdmCt3: 0 consolida por programa de salud
    int programa = 0;           // el programa elegido cuando AdmCt3 es 0
    QString claseInstitucion;
    QString nombreInstitucion;
};

// Lo que las comprobaciones dejan para la aprobación y la lectura.
struct ResultadoComprobacion {
    QString codigoArchivo;                          // TxtPun
    int nivelEmisor = 0;                            // 0 para un archivo de otro sistema
    int mes = 0;                                    // el mes a importar
    QString mesTexto;                               // TxtMes
    QString registrados, reportados, consolidados;  // TxtReg, TxtRep, TxtCon
};

// El texto nuevo del rechazo de un archivo del sistema PEVA, que nada puede leer.
QString MensajePeva(const QString& archivo);
// El archivo no se reconoce (F1).
VeredictoArchivo VeredictoDanado(const QString& archivo);

// --- Identidad y nivel ---

enum class LectorCodigo { Ninguno, Codigo, CodigoNivel };
// Qué se lee del archivo según el nivel local y el origen.
LectorCodigo LectorCodigoArchivo(int nivel, const QString& origen);
// El código (y el nivel, si se pide) de la fila administrativa del archivo abierto: "0" y
// 0 si no tiene fila o no se deja leer.
void LeerCodigoArchivo(BaseDatos& archivo, bool conNivel, QString& codigo, int& nivelEmisor);
// Si el nivel local acepta archivos de ese nivel de productor.
bool NivelEmisorAceptado(int nivel, int nivelEmisor);
// F2 a F5. Lee el código y el nivel del archivo (según LectorCodigoArchivo) a resultado.
VeredictoArchivo ComprobarIdentidad(BaseDatos& archivo, const QString& origen, const ContextoComprobacion& contexto,
                                    ResultadoComprobacion& resultado);

// --- Período ---

// La familia de cabeceras de mes que miran las reglas del período.
enum class FamiliaMeses { Ninguna, IMM, IMMC };
FamiliaMeses FamiliaArchivo(int nivel, const QString& origen);

// Primer y último mes (1 a 12) que el archivo tiene en la gestión; 0 y 0 sin ninguno.
std::pair<int, int> MesesArchivo(BaseDatos& archivo, FamiliaMeses familia, int gestion);
// Si el archivo tiene la cabecera de ese mes; si la tiene llena el mes y la cabecera de
// resultado (el nombre del mes es siempre el castellano de la tabla fija).
bool BuscarMesArchivo(BaseDatos& archivo, FamiliaMeses familia, int mes, int gestion, ResultadoComprobacion& resultado);
// El pedido trimestral (CPT o CPTC) del trimestre del mes.
bool ExisteTrimestralArchivo(BaseDatos& archivo, FamiliaMeses familia, int mes, int gestion);
// La supervisión del trimestre del mes: cualquiera (IMM) o la propia del que envía (IMMC).
bool ExisteSupervisionArchivo(BaseDatos& archivo, FamiliaMeses familia, int mes, int gestion);

// P1 a P6: el mes a importar a partir del último que el punto reportó (0 ninguno).
VeredictoArchivo ComprobarPeriodo(BaseDatos& archivo, FamiliaMeses familia, int ultimoMes,
                                  const ContextoComprobacion& contexto, ResultadoComprobacion& resultado);

// El último mes de la gestión que el punto de ese código reportó en la base local; 0 ninguno.
int ConsultarUltimoMesPunto(BaseDatos& local, const QString& codigoPunto, int gestion);

// L1 a L3 sobre la base abierta: el IMMC o el RAAC del mes, o el CPTC de su trimestre.
VeredictoArchivo ComprobarConsolidacionesLocales(int mes, const QString& nombrePunto, const QString& mesTexto);
// El rechazo de un mes que ya no se puede guardar para el punto: el consolidado del mes
// (IMMC, RAAC) o del trimestre (CPTC) ya existe, o el punto ya tiene el mes. Vacío si
// se puede. nombrePunto y mesTexto arman los avisos.
QString RechazoMesImportacion(BaseDatos& bd, int puntoId, int mes, int gestion, const QString& nombrePunto,
                              const QString& mesTexto);

// --- Actualizaciones ---

struct Actualizacion {
    QString nombre;
    QString fechaTexto;  // tal como está guardada
    QDate fecha;         // nula si falta o no se deja leer
};
// Por ActId, sin tope: un id por encima de 150 es uno más.
// "struct": la función Actualizacion del menú no debe taparla donde ambas se incluyen.
using ListaActualizaciones = std::map<qint64, struct Actualizacion>;
// Las actualizaciones de TblActualizaciones; vacía si no hay o no se dejan leer.
ListaActualizaciones LeerActualizaciones(BaseDatos& bd);
// U1 a U3: cada actualización del archivo que se compara debe estar en la lista local con
// la misma fecha. Una actualización local que el archivo no tiene no se compara.
VeredictoArchivo CompararActualizaciones(const ListaActualizaciones& delArchivo, const ListaActualizaciones& locales,
                                         const ContextoComprobacion& contexto);

// --- Aprobación ---

// Cuenta las líneas de IMM de suministros de clase 1 a 6 por IMMId en la tabla temporal
// LineasAprobacion(IMMId, Lineas) de la conexión (el archivo no se toca): la vista de
// suministros reportados se arma sobre ella. Una pasada por TblIMM, sin ordenar ni unir
// fila por fila: un archivo nacional tiene millones de líneas.
void ContarLineasAprobacion(BaseDatos& archivo);
