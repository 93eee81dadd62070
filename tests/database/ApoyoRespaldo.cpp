/*
 * Builds the database and session values that tests start from, and gives them helpers to read
 * databases and files in the test folder. ArchivosAnotados records the filter and proposed path of
 * file dialogs, then passes the call on to the service it wraps. The constructor installs that
 * recorder, fills the main database and closes the shared connection; the helpers open connections
 * of their own.
 */
#include "ApoyoRespaldo.h"

#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/DatosIngreso.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"

#include <QDirIterator>
#include <QFile>

QString ArchivosAnotados::ElegirArchivoAbrir(const QString& titulo, const QString& filtro, const QString& carpeta)
{
    filtros << filtro;
    return guion_.ElegirArchivoAbrir(titulo, filtro, carpeta);
}

QString ArchivosAnotados::ElegirArchivoGuardar(const QString& titulo, const QString& filtro,
                                               const QString& rutaPropuesta)
{
    filtros << filtro;
    propuestas << rutaPropuesta;
    return guion_.ElegirArchivoGuardar(titulo, filtro, rutaPropuesta);
}

QString ArchivosAnotados::ElegirCarpeta(const QString& titulo, const QString& carpeta)
{
    return guion_.ElegirCarpeta(titulo, carpeta);
}

RespaldoPrueba::RespaldoPrueba()
{
    Servicios::Instalar(&servicios, &servicios, &archivos, &servicios);
    CrearBasePrincipal();
    AbrirBaseDatos();
    // Una institución registrada, con su departamento y su responsable.
    BaseDatos& bd = ConexionActual();
    EscribirBase(bd, "INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('02', 'LA PAZ', 'LPZ')");
    EscribirBase(bd, "INSERT INTO TblResponsables (ResId, ResNom, ResApe, ResApm) VALUES (1, 'ANA', 'ROJAS', 'PAZ')");
    EscribirBase(bd,
                 "UPDATE TblAdministrativos SET AdmNiv = 1, AdmCod = 'INS-01', AdmUlt = ?, DepCod = '02', ResId = 1",
                 {QDate(2026, 11, 30)});
    CargarDatosAdministrativos();
    CargarVersionBaseDatos();
    GestionActual = 2026;
    EtapaActual = 1;
    UsuarioActual = 1;
    CerrarBaseDatos();
    // Runs after CerrarBaseDatos because it opens the same file through a separate connection.
    FijarInstitucion("Antes");
    servicios.Limpiar();
}

// archivos is destroyed before the base class part, so its place goes back to servicios, which
// outlives it.
RespaldoPrueba::~RespaldoPrueba() { Servicios::Instalar(&servicios, &servicios, &servicios, &servicios); }

void RespaldoPrueba::FijarInstitucion(const QString& nombre)
{
    // The unique_ptr returned by Abrir is a temporary, so this connection ends with the statement.
    Abrir("bdQuma.mdb")->Ejecutar("UPDATE TblAdministrativos SET AdmIns = ?", {nombre});
}

QString RespaldoPrueba::InstitucionGuardada(const QString& relativa)
{
    return Abrir(relativa)->Valor("SELECT AdmIns FROM TblAdministrativos").toString();
}

std::unique_ptr<BaseDatos> RespaldoPrueba::Abrir(const QString& relativa)
{
    return BaseDatos::Abrir(Ruta(relativa), Configuracion::ClaveBaseDatos());
}

QByteArray RespaldoPrueba::Contenido(const QString& relativa) const
{
    QFile archivo(Ruta(relativa));
    // A file that cannot be opened gives the same empty array as an empty file.
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

QStringList RespaldoPrueba::Archivos() const
{
    QStringList lista;
    QDirIterator it(carpeta.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) lista << QDir(carpeta.path()).relativeFilePath(it.next());
    // QDirIterator promises no order, so sorting makes two listings comparable.
    lista.sort();
    return lista;
}
