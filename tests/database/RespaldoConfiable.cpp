/*
 * Prepares the starting state for backup tests and gives them small helpers over the program
 * folder. The constructor creates the main base, fills the administrative row, loads the globals
 * from it and closes the connection, so helpers and tests begin with it closed.
 */
#include "RespaldoConfiable.h"

#include "database/Respaldos.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/DatosIngreso.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

RespaldoConfiable::RespaldoConfiable()
{
    CrearBasePrincipal();
    AbrirBaseDatos();
    EscribirBase(ConexionActual(),
                 "UPDATE TblAdministrativos SET AdmNiv = 1, AdmCod = 'INS-01', AdmIns = 'Antes', AdmUlt = ?",
                 {QDate(2026, 11, 30)});
    // Loaded after the UPDATE, so the values read include the row just written.
    CargarDatosAdministrativos();
    CargarVersionBaseDatos();
    GestionActual = 2026;
    EtapaActual = 1;
    UsuarioActual = 1;
    CerrarBaseDatos();
    QDir().mkpath(Ruta("r"));
    servicios.Limpiar();
}

std::unique_ptr<BaseDatos> RespaldoConfiable::Abrir(const QString& relativa)
{
    return BaseDatos::Abrir(Ruta(relativa), Configuracion::ClaveBaseDatos());
}

QByteArray RespaldoConfiable::Contenido(const QString& relativa) const
{
    QFile archivo(Ruta(relativa));
    // A file that cannot be opened gives an empty array, the same result as an empty file.
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

void RespaldoConfiable::GuardarBackUp(const QString& relativa)
{
    servicios.ElegirArchivos({Ruta(relativa)});
    // ASSERT_EQ leaves only this function, which must therefore return void.
    ASSERT_EQ(GuardarRespaldo({}), ResultadoRespaldo::Guardado) << servicios.UltimoTexto().toStdString();
    servicios.Limpiar();
}

QStringList RespaldoConfiable::Archivos() const
{
    QStringList lista;
    QDirIterator it(carpeta.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) lista << QDir(carpeta.path()).relativeFilePath(it.next());
    lista.sort();
    return lista;
}
