#pragma once

#include "admin/AperturaGestion.h"

#include <QString>

#include <vector>

class BaseDatos;

// Las gestiones cerradas: cada una vive en su archivo junto al programa
// ("\bdQuma_<año>.mdb"). Se abre sólo para reportes hasta que el programa termina, se
// elimina, o se recupera de un Back Up. El archivo (o el Back Up elegido) llega de fuera:
// todo se comprueba en una copia privada, con su propia conexión, y nada cambia
// (ni el archivo ni los valores del programa) hasta que pasa todas las comprobaciones.

constexpr const char* kCodigoGestionesCerradas = "AdmHerGesCer";

// Lo que dijo la comprobación de un archivo de gestión: la primera que falló (1 a 7; 0
// ninguna) con su mensaje, que termina con el nombre del archivo entre paréntesis.
struct RevisionGestion {
    int falla = 0;
    QString mensaje;
    bool advertencia = false;  // las comprobaciones 2b, 5, 6 y 7 avisan; las demás son error
    int version = 0;           // la versión leída por la comprobación 2
    bool Valida() const { return falla == 0; }
};

// Comprobaciones 1 a 3 (tabla de puntos, versión que se puede usar, código de esta
// institución) y 4 a 7 (la gestión abierta en el archivo, el IMMC y el RAAC de diciembre
// y el CPTC del cuarto trimestre) sobre una base abierta.
RevisionGestion ComprobarIdentidadGestion(BaseDatos& bd, const QString& codigoInstitucion, const QString& nombre);
RevisionGestion ComprobarContenidoGestion(BaseDatos& bd, int anio, const QString& nombre);
// Las siete, en orden, sobre un archivo ya copiado aparte: que esté sano (clave,
// quick_check, sólo tablas simples) y luego las siete, abierto sólo para lectura.
RevisionGestion RevisarArchivoGestion(const QString& ruta, int anio, const QString& codigoInstitucion,
                                      const QString& nombre);

// El código de la institución guardado en la base principal (no el de la memoria, que una
// importación pudo cambiar).
QString CodigoInstitucionGuardado();

enum class ResultadoGestionCerrada {
    Hecho,
    NoHecho,  // rechazado, no quiso actualizar o falló (ya se avisó): nada cambió
};

// Abre la gestión cerrada para reportes: comprueba una copia privada del archivo de la
// dirección (las tres primeras comprobaciones, la actualización de una versión 10 u 11
// después de preguntar, las otras cuatro) y sólo entonces pone la copia actualizada en
// lugar del archivo y cambia el programa a esa gestión: GestionCerradaAbierta,
// BaseDatosGestion, GestionActual, EtapaActual 16, datos administrativos y fuentes.
ResultadoGestionCerrada AbrirGestionCerrada(int anio, const QString& direccion);

// Recupera el archivo de la gestión desde un Back Up con las mismas comprobaciones (el
// nombre del Back Up en los mensajes); el Back Up no cambia. La copia toma el nombre del
// archivo de la gestión sólo si todavía no existe.
ResultadoGestionCerrada RecuperarGestionCerrada(int anio, const QString& respaldo);

// Elimina el archivo de la gestión; uno que ya no está cuenta como eliminado. Un archivo
// que no se puede eliminar se avisa y queda.
ResultadoGestionCerrada EliminarArchivoGestion(int anio);

// Las filas de TblGestion con ese GesAct, en el orden en que se guardaron.
std::vector<FilaGestion> CargarGestiones(BaseDatos& bd, int activa);

// Si el archivo de esa dirección está en la carpeta del programa.
bool ExisteArchivoGestion(const QString& direccion);
