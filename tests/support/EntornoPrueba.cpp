#include "support/EntornoPrueba.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Programa.h"
#include "shared/ValoresCompartidos.h"

#include <QDir>
#include <QFile>

PruebaQuma::PruebaQuma()
{
    CerrarBaseDatos();
    GestionCerradaAbierta = false;
    BaseDatosGestion.clear();
    FijarCarpetaPrograma(carpeta.path());
    FijarAhora(QDateTime(QDate(2026, 12, 13), QTime(10, 30, 0)));
}

PruebaQuma::~PruebaQuma()
{
    CerrarBaseDatos();
    FijarCarpetaPrograma(QString());
    FijarAhora(QDateTime());
}

QString PruebaQuma::Ruta(const QString& relativa) const { return QDir(carpeta.path()).filePath(relativa); }

void PruebaQuma::CrearBasePrincipal()
{
    auto bd = BaseDatos::Crear(Ruta("bdQuma.mdb"), Configuracion::ClaveBaseDatos());
    bd->EjecutarGuion("CREATE TABLE TblAdministrativos (AdmVer INTEGER, AdmNom TEXT COLLATE ES);"
                      "INSERT INTO TblAdministrativos VALUES (12, 'Hospital');");
}

void PruebaQuma::EscribirArchivo(const QString& relativa, const QByteArray& contenido) const
{
    QFile archivo(Ruta(relativa));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write(contenido);
}

void PruebaQuma::EscribirConfiguracion(const QString& contenido) const
{
    EscribirArchivo("quma.ini", contenido.toUtf8());
}
