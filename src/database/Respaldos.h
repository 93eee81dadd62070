#pragma once

#include "shared/copias/CopiaArchivo.h"

#include <QString>

#include <functional>
#include <utility>

class ArchivosEnEspera;

// Los respaldos de la base principal. Un Back Up (*.qum) es una copia completa y
// compactada de la base que el usuario guarda donde quiere, con el nombre que el sistema
// propone; una copia de seguridad es una copia que el sistema deja sin preguntar en la
// carpeta "Seguridad" del programa antes de una operación que no tiene vuelta atrás.
// Todo lo que se escribe se escribe completo o no se escribe: una copia sólo toma su
// nombre cuando está entera.

constexpr const char* kCarpetaSeguridad = "Seguridad";
constexpr const char* kFiltroRespaldo = "Back Up Sistema QUMA (*.qum)|*.qum";
// Sólo la copia de seguridad que se toma antes de abrir un Back Up termina así.
constexpr const char* kFinCopiaSeguridad = "_bdSeg.qum";

enum class ClaseRespaldo {
    Ordinario,              // la ventana de Back Up; no deja copia de seguridad
    AntesEliminarAlmacen,   // quitar todos los registros de almacén
    AntesCerrarGestion,     // el IMMA o el IMMC de diciembre
    AntesAbrirGestion,      // abrir la gestión siguiente
    AntesMoverInformacion,  // pasar los datos de un programa de salud a otro
};

struct PedidoRespaldo {
    PedidoRespaldo(ClaseRespaldo clase_ = ClaseRespaldo::Ordinario, QString origen = {}, QString destino = {})
        : clase(clase_),
          programaOrigen(std::move(origen)),
          programaDestino(std::move(destino))
    {}

    ClaseRespaldo clase;
    // AntesMoverInformacion: los dos programas como los muestra su lista.
    QString programaOrigen;
    QString programaDestino;
    // Corre al empezar el trabajo largo, después del diálogo y de la pregunta de
    // reemplazo: la ventana que lo pidió muestra el reloj y se deshabilita.
    std::function<void()> alEmpezar;
    // El guardado que sigue al Back Up sin otra pregunta (el IMMA o el IMMC de diciembre): el
    // Back Up y su copia de seguridad esperan ahí y toman su nombre en la transacción de ese
    // guardado. Sin espera toman su nombre al terminar el Back Up.
    ArchivosEnEspera* espera = nullptr;
};

enum class ResultadoRespaldo {
    Guardado,       // el Back Up (y su copia de seguridad) quedó escrito y comprobado
    Cancelado,      // el usuario canceló el diálogo: no se escribió nada
    NoReemplazado,  // no quiso reemplazar el Back Up existente: no se escribió nada
    Fallido,        // algo no se pudo escribir y ya se avisó; lo que protege no debe seguir
};

// Guarda un Back Up de la base principal: propone su nombre en el diálogo "Guardar Back
// Up (Sistema QUMA)", pregunta antes de reemplazar uno existente, cierra la conexión,
// compacta la base, deja la copia de seguridad (salvo el ordinario) y escribe el Back Up
// comprobado (abre con la clave, está sano, tiene las tablas del sistema). No muestra el
// mensaje de éxito: cada ventana tiene el suyo. Una operación sin vuelta atrás sólo sigue
// con Guardado.
// Salvo el ordinario, que no protege nada, el Back Up se niega antes de empezar en una
// sesión cuya etapa cambió otra copia del programa (su operación se rechazaría), y sus
// archivos sólo toman su nombre con la base tomada y la etapa comprobada: una sesión
// vencida deja los archivos de esos nombres como estaban.
ResultadoRespaldo GuardarRespaldo(const PedidoRespaldo& pedido);

// El nombre que se propone para el Back Up, sin extensión, con los datos cargados
// (FechaUltimoIngreso, NivelConsolidacion, CodigoInstitucion, GestionActual).
QString NombreRespaldo(const PedidoRespaldo& pedido);
// El nombre de su copia de seguridad; vacío para el ordinario.
QString NombreCopiaSeguridad(const PedidoRespaldo& pedido);
// La copia de seguridad que se toma antes de abrir un Back Up: fecha y hora de ahora, con
// segundos (dos restauraciones seguidas no comparten copia).
QString NombreCopiaSeguridadRestauracion();
// Ruta de una copia en la carpeta Seguridad; vacía si el nombre no queda dentro de ella.
QString RutaCopiaSeguridad(const QString& nombre);
// Los caracteres que no valen en un nombre de archivo (separadores de carpeta incluidos)
// se cambian por "_": un nombre armado con datos nunca sale de su carpeta.
QString LimpiarNombreArchivo(const QString& nombre);

// Si el destino es una base del propio programa (la principal, su copia de respaldo, la de
// una gestión cerrada u otra, la que se exporta): ningún archivo exportado la reemplaza.
bool EsBasePropia(const QString& destino, const QString& otra = {});

// Actualiza en su lugar una copia privada de la versión 10 u 11: la abre, la actualiza
// (la 11 con el año de su gestión más nueva), la compacta y comprueba que quedó entera en
// la versión de hoy. Los valores compartidos que la actualización carga de la copia
// vuelven a los de antes. Los fallos de la actualización ya avisaron; true si quedó.
bool ActualizarCopiaAnterior(const QString& copia, int version);

// Pone el archivo en lugar del destino de una vez: el destino queda el de antes o el
// nuevo, nunca una mezcla ni un hueco. Un fallo se avisa con el error del sistema.
bool PonerEnLugar(const QString& origen, const QString& destino,
                  DestinoNombre destinoNombre = DestinoNombre::Reemplazar);

// Reemplaza la base principal por un Back Up o una copia de seguridad. Trabaja sobre una
// copia privada del archivo, que comprueba antes de cambiar nada; muestra lo último que
// registró, pregunta dos veces, deja la copia de seguridad de la base actual (salvo que el
// archivo sea él mismo una copia de seguridad) y pone la copia privada en lugar de la base
// de una vez. Luego deja anotada en la base restaurada la versión del programa.
// Devuelve la versión del esquema del archivo restaurado, o 0 si no se restauró (ya se
// dijo por qué, o el usuario no quiso).
int RestaurarRespaldo(const QString& ruta, const std::function<void()>& alEmpezar = {});

// Después de restaurar: ofrece actualizar una base de la versión 10 u 11 (No termina el
// programa y la actualización se ofrece al volver a ingresar) y termina la sesión: el
// usuario vuelve a ingresar con los datos de la base restaurada.
[[noreturn]] void TerminarRestauracion(int version);
