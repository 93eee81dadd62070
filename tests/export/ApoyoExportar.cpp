/*
 * Supplies export tests with sample grids, a populated institution and template files, then gives
 * access to what was exported. Templates are placed under the test folder, and results are found
 * through the files the services recorded as opened or by listing Exportados.
 */
#include "ApoyoExportar.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/ValoresIngreso.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

GrillaPrueba GrillaPrueba::Generada(int filasDatos, int columnas)
{
    // Row 0 holds the titles, so Generada(2, 3) yields three rows: C0 C1 C2, then f1c0 to f1c2,
    // then f2c0 to f2c2.
    std::vector<QStringList> filas;
    QStringList titulos;
    for (int c = 0; c < columnas; ++c) titulos << QString("C%1").arg(c);
    filas.push_back(titulos);
    for (int i = 1; i <= filasDatos; ++i) {
        QStringList fila;
        for (int c = 0; c < columnas; ++c) fila << QString("f%1c%2").arg(i).arg(c);
        filas.push_back(fila);
    }
    return GrillaPrueba(std::move(filas));
}

PruebaExportar::PruebaExportar() { CopiarRecurso("Reportes/OtrRep.zok"); }

void PruebaExportar::PrepararInstitucion()
{
    CrearBasePrincipal();
    AbrirBaseDatos();
    BaseDatos& bd = ConexionActual();
    // The rows are written in one transaction, each parent before the row that points to it:
    // department '02' and person 1 before the UPDATE, dispenser 5 before user 0.
    Transaccion transaccion(bd);
    bd.Ejecutar("INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('02', 'La Paz', 'LPZ')");
    bd.Ejecutar("INSERT INTO TblResponsables (ResId, ResNom, ResApe, ResApm) VALUES (1, 'Ana', 'Mamani', 'Quispe')");
    bd.Ejecutar(
        "UPDATE TblAdministrativos SET DepCod = '02', AdmRed = 'Red Norte', AdmMun = 'El Alto', "
        "AdmCla = 'Hospital', AdmIns = 'del Norte', ResId = 1");
    bd.Ejecutar(
        "INSERT INTO TblDispensadores (DsrId, DsrNom, DsrApe, DsrApm, DsrSts) "
        "VALUES (5, 'Luis', 'Choque', 'Flores', 1)");
    bd.Ejecutar("UPDATE TblUsuarios SET DsrId = 5 WHERE UsuId = 0");
    transaccion.Confirmar();
    UsuarioActual = 0;
}

void PruebaExportar::CopiarRecurso(const QString& relativa)
{
    QDir().mkpath(QFileInfo(Ruta(relativa)).path());
    // QFile::copy refuses to overwrite, so an earlier copy has to go first.
    QFile::remove(Ruta(relativa));
    ASSERT_TRUE(QFile::copy(QString(QUMA_RECURSOS) + "/" + relativa, Ruta(relativa))) << relativa.toStdString();
}

void PruebaExportar::EscribirPlantilla(const QString& relativa, const QByteArray& json)
{
    QDir().mkpath(QFileInfo(Ruta(relativa)).path());
    EscribirArchivo(relativa, json);
}

LectorXlsx PruebaExportar::UltimoLibro() const
{
    EXPECT_FALSE(servicios.ArchivosAbiertos().isEmpty()) << "no se abrió ningún libro";
    // With an empty list the index is -1, and value() returns an empty string instead of reading
    // out of range.
    return LectorXlsx(servicios.ArchivosAbiertos().value(servicios.ArchivosAbiertos().size() - 1));
}

QStringList PruebaExportar::Exportados() const
{
    // Hidden files are listed too, so a leftover with such a name would show up in comparisons.
    return QDir(Ruta("Exportados")).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}
