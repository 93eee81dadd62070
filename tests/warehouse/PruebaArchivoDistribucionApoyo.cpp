/*
 * Supplies distribution files for the tests by two routes. EscribirArchivoPrueba builds one row by
 * row, so it can hold values an export would not produce, while the fixture saves a distribution
 * in the test database and exports it through the production writer. The fixture also sets global
 * state that its destructor puts back.
 */
#include "PruebaArchivoDistribucionApoyo.h"

#include "database/ArchivosBaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Programa.h"
#include "shared/ValoresIngreso.h"
#include "warehouse/ArchivoDistribucion.h"

#include <QDateTime>

void EscribirArchivoPrueba(const QString& ruta, const std::optional<CabeceraPrueba>& cabecera,
                           const std::vector<LineaPrueba>& lineas, const QString& clave)
{
    // A null key means the usual one and an empty, non-null key means no encryption. The call
    // below passes no key, so it arrives null and the recursion ends after one level.
    if (!clave.isNull() && clave.isEmpty()) {
        // Sin cifrar: el motor exporta a un archivo sin clave el armado con la de siempre.
        const QString cifrado = ruta + ".cifrado";
        EscribirArchivoPrueba(cifrado, cabecera, lineas);
        auto bd = BaseDatos::Abrir(cifrado, Configuracion::ClaveBaseDatos(), BaseDatos::Modo::CopiaAdjunta);
        bd->Ejecutar("ATTACH DATABASE ? AS otro KEY ''", {ruta});
        bd->Valor("SELECT sqlcipher_export('otro')");
        bd->EjecutarGuion("DETACH DATABASE otro");
        return;
    }
    auto bd = BaseDatos::Crear(ruta, clave.isNull() ? Configuracion::ClaveBaseDatos() : clave);
    EsquemaDistribucion().Crear(*bd);
    // Without a header the table still exists but stays empty.
    if (cabecera)
        bd->Ejecutar(
            "INSERT INTO TblDistribucion (DisDoc, FinId, PrgId, DisFch, DisCod, DisObs) VALUES (?, ?, ?, ?, ?, ?)",
            {cabecera->documento, cabecera->fuente, cabecera->programa, cabecera->fecha, cabecera->codigo,
             cabecera->observacion});
    for (const LineaPrueba& l : lineas)
        bd->Ejecutar(
            "INSERT INTO TblEntrada (EntCod, EntLot, EntGen, EntNac, EntVto, EntCan, EntCos, SelTip, SelNom, "
            "SelFof, SelCon) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {l.codigo, l.lote, l.generico, l.nacional, l.vencimiento, l.cantidad, l.costo, l.clase, l.nombre, l.forma,
             l.concentracion});
}

ArchivoDistribucionPrueba::ArchivoDistribucionPrueba()
{
    // Expiry checks depend on this clock: 2026-02-28 is already past, 2027-06-30 is not.
    FijarAhora(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
    NivelConsolidacion = 4;
}

ArchivoDistribucionPrueba::~ArchivoDistribucionPrueba()
{
    FijarAhora({});
    NivelConsolidacion = 0;
    CodigoInstitucion.clear();
}

void ArchivoDistribucionPrueba::GuardarDistribucion8()
{
    // Amounts are 0.75, 2000.00, 21.25 and 6.00, which add up to 2028.00.
    Distribucion({.id = 8,
                  .parte = 2,
                  .representante = 2,
                  .fuente = 2,
                  .programa = 4,
                  .lineas = {{4, 4, 3, "0.25"}, {3, 3, 2, "1000.00"}, {1, 2, 10, "2.125"}, {2, 1, 4, "1.50"}}});
}

void ArchivoDistribucionPrueba::Exportar(int salida, const QString& ruta)
{
    AbrirBaseDatos();
    ASSERT_TRUE(EscribirArchivoDistribucion(ruta, LeerDatosDistribucion(salida)));
}

void ArchivoDistribucionPrueba::SerInstitucion(const QString& codigo)
{
    // The stored code and the global must change together.
    EscribirBase(bd(), "UPDATE TblAdministrativos SET AdmCod = ?", {codigo});
    CodigoInstitucion = codigo;
}
