#pragma once

#include "points/RevisionArchivoConsolidacion.h"
#include "shared/BaseDatos.h"
#include "shared/ColumnasArchivo.h"
#include "shared/Temporales.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

// La importación de un archivo de consolidación (AC) de un punto de información: el
// archivo de una instalación de este sistema o el del sistema de establecimientos DUVOR.
// El archivo viene de fuera: se lee de una copia privada comprobada, abierta sólo para
// leer y nunca unida a la base local. Primero se lee entero a las nueve tablas de
// trabajo; después, en una sola transacción de la base local, se atan sus suministros,
// prestaciones y personas a los registros locales y se guarda lo leído en las tablas de
// consolidación pendiente.

// El rechazo de un archivo que no se puede leer como archivo de consolidación.
inline const QString kArchivoConsolidacionDanado =
    QStringLiteral("El archivo de consolidación (AC) que intenta abrir esta dañado.");

// Filas de datos de una grilla de trabajo; cada celda es texto, columnas desde 0.
using TablaTrabajo = std::vector<QStringList>;

// Las columnas de las grillas de trabajo que la importación lee o completa por su nombre.
// Suministros (22): clase, código, las quince cantidades, agregado, SelId local y textos.
namespace ColAcImm {
enum : int { Clase = 0, Codigo = 1, Agregado = 17, SelId = 18, Nombre = 19, Forma = 20, Concentracion = 21 };
}
// Atenciones (9).
namespace ColAcRaa {
enum : int { Codigo, Fuente, Programa, Cantidad, Costo, Suma, Agregado, PreId, Nombre };
}
// Lotes (8): el código del suministro y, desde él, lo que se guarda.
namespace ColAcInv {
enum : int { Codigo = 1, Costo = 6 };
}
// Unidades que reportaron (17) y supervisiones (16): lo que se guarda hasta el RepId local y
// después la persona, en el orden de AtarPersona.
namespace ColAcRdo {
enum : int { RepId = 6, Persona = 8 };
}
namespace ColAcSus {
enum : int { RepId = 6, Persona = 7 };
}
// Lotes monitoreados (8): el código y los dos consumos que la lectura de DUVOR calcula.
namespace ColAcMon {
enum : int { Codigo = 1, ConsumoPromedio = 6, ConsumoMes = 7 };
}
// Errores y sugerencias (5): el nombre identifica el error.
namespace ColAcErr {
enum : int { Nombre = 1 };
}
// Nueve valores de una persona: nombre, apellidos, identidad, departamento, profesión,
// cargo, celular y correo.
constexpr int kValoresPersonaAc = 9;

// Las nueve grillas de trabajo y los valores que la lectura deja fuera de ellas.
struct TablasImportacion {
    TablaTrabajo imm;                        // 22 columnas: líneas del IMM del mes
    TablaTrabajo imp;                        // 8: líneas del IMM por programa
    TablaTrabajo raa;                        // 9: atenciones agrupadas
    TablaTrabajo inv;                        // 8: lotes
    TablaTrabajo rdo;                        // 17: unidades que reportaron
    TablaTrabajo sus;                        // 16: supervisiones del trimestre
    TablaTrabajo sup;                        // 4: respuestas de las supervisiones
    TablaTrabajo mon;                        // 8: lotes monitoreados
    TablaTrabajo err;                        // 5: errores y sugerencias
    std::array<int, 3> conteosRaa{1, 1, 1};  // registrados, reportados, consolidados
    std::array<int, 3> conteosIfv{1, 1, 1};
    // Nombre, apellidos, identidad, departamento, profesión, cargo, celular y correo del
    // responsable del establecimiento; "0" cada uno si el archivo no trae ninguno.
    std::array<QString, kValoresPersonaAc> responsable;
    int representante = 0;  // RepId local del responsable, tras la importación
    // Lo que cada tabla de consolidación debe recibir de lo leído: la importación lo compara
    // con lo que escribió.
    std::vector<LineasArchivo> lineasArchivo;

    void Vaciar();
};

// Lo que las comprobaciones del archivo y la elección del punto dejaron fijado.
struct DatosImportacion {
    QString origen;       // kSistemaQuma, kSistemaDuvor o kSistemaPeva
    int nivel = 0;        // nivel de consolidación local, 1 a 6
    int nivelEmisor = 0;  // nivel del que envía (archivo de este sistema)
    int mes = 0;          // 1 a 12
    int gestion = 0;      // año
    int integral = 1;     // AdmCt3: 0 programa de salud, 1 integral
    int programa = 0;     // programa elegido cuando AdmCt3 es 0
    int puntoId = 0;      // PunId local del punto que se importa
    QString codigoPunto;  // código del punto
    QString mesTexto;     // nombre del mes
    QString registrados = "1", reportados = "1", consolidados = "1";
};

// Si el par nivel local y origen tiene lectores: DUVOR en los niveles 1 a 3, este
// sistema en 2 y 4 a 6; ningún otro par.
bool TieneLector(int nivel, const QString& origen);

// La copia privada del archivo elegido, en la carpeta del programa. Vive mientras dura la
// importación (o hasta que se reinicia) y desaparece con el objeto; si el programa se corta,
// el próximo inicio la borra. La ruta elegida no se vuelve a leer.
class ArchivoConsolidacion {
public:
    ArchivoConsolidacion();
    ~ArchivoConsolidacion();
    ArchivoConsolidacion(const ArchivoConsolidacion&) = delete;
    ArchivoConsolidacion& operator=(const ArchivoConsolidacion&) = delete;

    // Copia el archivo una vez y comprueba la copia: un archivo común que abre con la
    // clave, pasa quick_check, tiene sólo tablas simples, se reconoce su origen (por
    // TblPuntos, TblIFVs o TblMovimientoBot) y tiene todas las tablas y columnas que leen
    // los lectores de ese origen. Si algo falla muestra el mensaje de archivo dañado (o
    // el aviso dado), descarta la copia y devuelve false.
    bool Preparar(const QString& rutaElegida, const QString& avisoDanado = kArchivoConsolidacionDanado);
    bool Preparada() const { return !copia_.isEmpty(); }
    const QString& Origen() const { return origen_; }
    const QString& Copia() const { return copia_; }
    // Apunta la conexión a la copia, sólo para leer.
    void Abrir() const;
    // Suelta la copia y la borra.
    void Descartar();

private:
    std::unique_ptr<ArchivoTemporal> temporal_;
    QString copia_;
    QString origen_;
};

// Lee el archivo abierto en la conexión a las tablas de trabajo, con los lectores que
// el nivel y el origen eligen, y cuenta lo que cada tabla de consolidación debe recibir. Un
// valor que no es de su tipo (un texto donde va un número, una fecha ilegible), una línea sin
// su encabezado o una clave repetida (ver TablaRequerida) lanza ArchivoConsolidacionIlegible.
using ArchivoConsolidacionIlegible = ValorArchivoIlegible;
void LeerArchivoConsolidacion(BaseDatos& archivo, const DatosImportacion& datos, TablasImportacion& tablas);

// Ata lo leído a los registros locales y guarda las tablas de consolidación, todo en
// una transacción sobre la base local: nada queda escrito si algo falla. Lo escrito en cada
// tabla de consolidación se compara con lo contado en el archivo; una diferencia lanza
// ArchivoConsolidacionIlegible con todo deshecho. avanzar se llama tras cada grupo de pasos.
void ConsolidarImportacion(BaseDatos& local, const DatosImportacion& datos, TablasImportacion& tablas,
                           const std::function<void()>& avanzar = {});

// La importación completa: lee la copia ya preparada, vuelve a la base local, consolida
// con progreso real y entrega al repaso de no esenciales por alRevisar. Un archivo que no
// se deja leer, o cuyas filas no quedan escritas cada una una vez, muestra el mensaje de
// archivo dañado, no escribe nada y devuelve false.
// Un error de la base local sube al manejador del evento (ACError) con todo deshecho.
bool ImportarInformacion(const ArchivoConsolidacion& archivo, const DatosImportacion& datos, TablasImportacion& tablas,
                         const std::function<void()>& alRevisar = {});

// Sólo la lectura de la copia preparada (con su progreso), antes de mostrar nada para
// aprobar: todo lo que puede rechazar el archivo se comprueba aquí, sin escribir nada. Un
// archivo que no se deja leer muestra el mensaje de archivo dañado, deja leidas vacías y
// devuelve false. leidas parte de lo que trae (como tablas en ImportarInformacion).
bool LeerArchivoPreparado(const ArchivoConsolidacion& archivo, const DatosImportacion& datos, TablasImportacion& leidas,
                          const QString& avisoDanado = kArchivoConsolidacionDanado);
// El resto de la importación con lo ya leído: consolida con progreso real y entrega al repaso.
// Si lo escrito no es lo leído muestra el mensaje de archivo dañado (o el aviso dado), no
// escribe nada y devuelve false.
bool ImportarLectura(const DatosImportacion& datos, TablasImportacion leidas, TablasImportacion& tablas,
                     const std::function<void()>& alRevisar = {},
                     const QString& avisoDanado = kArchivoConsolidacionDanado);

// Pone el SelId de la fila pendiente de ese código de suministro.
void GuardarSeleccionConsolidacion(BaseDatos& local, const QString& codigo, int selId);

// Búsquedas de los no esenciales (clases 4 a 6) sobre la base abierta.
// Un suministro elegido de esa clase con ese nombre, forma y concentración, activo o no;
// su SelId en id (0 si no hay).
bool BuscarSeleccionNoEsencial(BaseDatos& bd, int clase, const QString& nombre, const QString& forma,
                               const QString& concentracion, int& id);
// El código del registro de no esenciales de la clase con esos textos ("0" si no hay).
bool BuscarCodigoNoEsencial(BaseDatos& bd, int clase, const QString& nombre, const QString& forma,
                            const QString& concentracion, QString& codigo);

// Repasos de la grilla de suministros (por su clase y su SelId).
// "pendientes / total" de la clase.
QString ResumenNoEsenciales(const TablaTrabajo& imm, int clase);
bool SeleccionYaConsolidada(const TablaTrabajo& imm, int clase, int selId);
// Deshace el primer emparejamiento de la clase con ese SelId, en la grilla y en la tabla
// pendiente; nada si no hay.
void AnularConsolidacionNoEsencial(BaseDatos& local, TablaTrabajo& imm, int clase, int selId);
bool QuedanNoEsencialesPendientes(const TablaTrabajo& imm, bool consolidacionCancelada);
bool ExistenNoEsencialesPendientes(const TablaTrabajo& imm);
// Grupos de valores iguales seguidos de la columna (el primero se compara con 99).
int ContarGruposColumna(const TablaTrabajo& tabla, int columna);

// La tabla propia con las cuentas del RAA y del IFV del que envía; se crea al usarse en
// una base que todavía no la tiene.
void AsegurarTablaConteos(BaseDatos& bd);
// Guarda las seis cuentas de la importación pendiente (en la transacción del llamador).
void GuardarConteosConsolidacion(BaseDatos& bd, const std::array<int, 3>& raa, const std::array<int, 3>& ifv);
