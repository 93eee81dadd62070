/*
 * Prepares the rows that the distribution report window reads and opens that window through its
 * menu entry. The constructor stores two points and copies the report template, the other helpers
 * add headers with their ledger lines, and AbrirVentana drives the main window.
 */
#include "ApoyoFrmDisRep.h"

#include "database/Filas.h"
#include "shell/FrmMdi.h"
#include "warehouse/widgets/FrmDisRep.h"

#include <QFile>

#include <gtest/gtest.h>

DistribucionesPrueba::DistribucionesPrueba()
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblPuntos",
                 {{"PunId", 1},
                  {"PunTip", 1},
                  {"PunCod", "20101"},
                  {"PunNom", "VILLA ADELA"},
                  {"PunCla", "C.S."},
                  {"PunSts", 1},
                  {"PunAct", 1}});
    InsertarFila(bd(), "TblPuntos",
                 {{"PunId", 2},
                  {"PunTip", 1},
                  {"PunCod", "20102"},
                  {"PunNom", "ÑUÑOA"},
                  {"PunCla", "P.S."},
                  {"PunSts", 1},
                  {"PunAct", 1}});
    QFile::copy(QStringLiteral(QUMA_RECURSOS "/Reportes/DisRepDis.zok"), Ruta("Reportes/DisRepDis.zok"));
    transaccion.Confirmar();
}

void DistribucionesPrueba::Distribucion(const Documento& documento)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblSalidas",
                 {{"SalId", documento.id},
                  {"PunId", documento.parte},
                  {"RepId", documento.representante},
                  {"ObsId", Observacion(documento.observacion)}});
    LineasLibro("SalId", "MovSal", 30, documento);
    transaccion.Confirmar();
}

void DistribucionesPrueba::Distribuciones(int cantidad)
{
    Transaccion transaccion(bd());
    // Distribucion opens its own Transaccion inside this one, so the outer Confirmar comes after
    // the whole loop. Document 3 gets one line whose third value is 3, which tells it apart from
    // document 2.
    for (int i = 1; i <= cantidad; ++i) Distribucion({.id = i, .lineas = {{1, 1, i, "1.50"}}});
    transaccion.Confirmar();
}

void DistribucionesPrueba::GuardarDistribucion7()
{
    Distribucion({.id = 7,
                  .parte = 2,
                  .representante = 2,
                  .programa = 4,
                  .observacion = "Entregado en mano",
                  .lineas = {{4, 4, 3, "0.25"}, {3, 3, 2, "1000.00"}, {1, 2, 10, "2.125"}, {2, 1, 4, "1.50"}}});
}

FrmDisRep* DistribucionesPrueba::AbrirVentana()
{
    // A main window already opened by the test is reused.
    if (!mdi) AbrirPrincipal();
    EXPECT_TRUE(mdi->EjecutarEntrada(QStringLiteral("MnuDisRepDis")));
    // EXPECT_TRUE does not stop the test, and findChild gives null when there is no such child, so
    // the caller may receive null.
    return mdi->findChild<FrmDisRep*>();
}
