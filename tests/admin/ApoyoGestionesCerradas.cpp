/*
 * Builds database files that stand for closed years, each with its year marked open and three
 * year-end reports: two for month 12 and one for quarter 4. One path copies the current main
 * database and trims it back to the year, the other creates the file in the version 10 or 11
 * schema, and Bytes returns the raw content for exact comparisons.
 */
#include "ApoyoGestionesCerradas.h"

#include "support/BasesAntiguas.h"

#include <QFile>

GestionCerradaPrueba::GestionCerradaPrueba() = default;

void GestionCerradaPrueba::CrearArchivoGestion(const QString& relativa, int anio)
{
    // QFile::copy refuses to overwrite, so an earlier file at that path has to go first.
    QFile::remove(Ruta(relativa));
    EXPECT_TRUE(QFile::copy(Ruta("bdQuma.mdb"), Ruta(relativa)));
    auto bd = Abrir(relativa);
    // With 2025, a 2026 row is deleted and 2025 becomes the open year, with GesDir back at '0'.
    bd->Ejecutar("DELETE FROM TblGestion WHERE GesNro > ?", {anio});
    bd->Ejecutar("UPDATE TblGestion SET GesAct = 1, GesDir = '0' WHERE GesNro = ?", {anio});
    const int gesId = bd->Valor("SELECT GesId FROM TblGestion WHERE GesNro = ?", {anio}).toInt();
    Insertar(*bd, "TblIMMCs", {{"IMMCId", 801}, {"IMMCNro", 12}, {"GesId", gesId}});
    Insertar(*bd, "TblRAACs", {{"RAACId", 801}, {"RAACNro", 12}, {"GesId", gesId}});
    Insertar(*bd, "TblCPTCs", {{"CPTCId", 801}, {"CPTCNro", 4}, {"GesId", gesId}});
    if (!bd->Valor("SELECT count(*) FROM TblDepartamentos").toInt())
        Insertar(*bd, "TblDepartamentos", {{"DepCod", 2}, {"DepNom", QStringLiteral("LA PAZ")}});
}

void GestionCerradaPrueba::CrearArchivoGestionAnterior(const QString& relativa, int version, int anio)
{
    QFile::remove(Ruta(relativa));
    if (version == 10) CrearBaseVersion10(Ruta(relativa), anio);
    else CrearBaseVersion11(Ruta(relativa), anio);
    auto bd = Abrir(relativa);
    AgregarCuentaIngreso(*bd);
    bd->Ejecutar("UPDATE TblAdministrativos SET AdmCod = '123'");
    // La 10 guarda la gestión abierta como GesSts 0; la 11 ya tiene GesAct.
    if (bd->TieneColumna("TblGestion", "GesSts")) bd->Ejecutar("UPDATE TblGestion SET GesSts = 0");
    if (bd->TieneColumna("TblGestion", "GesAct")) bd->Ejecutar("UPDATE TblGestion SET GesAct = 1");
    ::Insertar(*bd, "TblIMMCs", {{"IMMCId", 801}, {"IMMCNro", 12}, {"GesId", 1}});
    // A schema without TblRAACs receives the report in TblFOPOCs instead, with the same id 801 and
    // number 12.
    if (bd->ExisteTabla("TblRAACs")) ::Insertar(*bd, "TblRAACs", {{"RAACId", 801}, {"RAACNro", 12}, {"GesId", 1}});
    else ::Insertar(*bd, "TblFOPOCs", {{"FOPOCId", 801}, {"FOPOCNro", 12}, {"GesId", 1}});
    ::Insertar(*bd, "TblCPTCs", {{"CPTCId", 801}, {"CPTCNro", 4}, {"GesId", 1}});
}

QByteArray GestionCerradaPrueba::Bytes(const QString& relativa) const
{
    QFile archivo(Ruta(relativa));
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}
