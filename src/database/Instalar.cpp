/*
 * Creates each of the two database files only when its path does not exist, and lists a name after
 * its creation returns, so finding both present yields an empty list.
 */
#include "database/Instalar.h"

#include "database/ArchivosBaseDatos.h"
#include "database/CrearBaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Programa.h"

#include <QFileInfo>

QStringList InstalarBasesDatos()
{
    QStringList escritos;
    if (!QFileInfo::exists(RutaBaseDatos())) {
        CrearBaseDatos(RutaBaseDatos());
        escritos << kArchivoBaseDatos;
    }
    const QString distribucion = RutaPrograma(kArchivoDistribucion);
    if (!QFileInfo::exists(distribucion)) {
        CrearArchivoCompleto(distribucion, EsquemaDistribucion());
        escritos << kArchivoDistribucion;
    }
    return escritos;
}
