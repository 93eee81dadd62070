// Mide la lista de los reportes de un punto con 500 puntos y sus IMM de los 12 meses
// (abrirla con su primera carga) y la eliminación de un CPT de 2,000 líneas con sus
// líneas por programa.
#include "database/CrearBaseDatos.h"
#include "platform/widgets/Grilla.h"
#include "points/EliminacionInformesPunto.h"
#include "points/widgets/FrmOtrLisRpu.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Programa.h"
#include "shared/ValoresIngreso.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Both benchmarks run on one temporary database that is filled on first use and then shared
// through the current connection. One opens the list window over the stored IMMs again and again;
// the other writes a CPT and deletes it in each turn. Only the deletion is timed there, so each
// turn must start with the CPT absent and then stored.
constexpr int kPuntosRpu = 500;
constexpr int kLineasCptRpu = 2000;

void PrepararBaseRpu()
{
    // Static, so the folder holding the open database outlives the call and serves the later
    // benchmarks.
    static QTemporaryDir carpeta;
    static bool lista = false;
    // Set ahead of the early return, so every caller gets 2026, the year stored in the rows, even
    // when the base already exists.
    GestionActual = 2026;
    if (lista) return;
    FijarCarpetaPrograma(carpeta.path());
    CrearBaseDatos(RutaBaseDatos());
    AbrirBaseDatos();
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    bd.Ejecutar("INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm) VALUES (1, 'ANA', 'PEREZ', 'ROJAS')");
    Consulta punto(bd, "INSERT INTO TblPuntos (PunId, PunTip, PunCod, PunNom, PunCla) VALUES (?, 0, ?, ?, 'C.S.')");
    Consulta imm(bd,
                 "INSERT INTO TblIMMs (IMMId, PunId, IMMNro, IMMMes, IMMGes, IMMReg, IMMRep, IMMCon, IMMTip, RepId) "
                 "VALUES (?, ?, ?, 'mes', 2026, 1, 1, 1, 'Registro Manual', 1)");
    for (int p = 1; p <= kPuntosRpu; ++p) {
        // 7919 shares no factor with 500, so the names are all different and out of Id order:
        // point 1 is CENTRO 419, point 2 is CENTRO 338.
        punto.Enlazar({p, QString::number(800000 + p), QString("CENTRO %1").arg((p * 7919) % kPuntosRpu)});
        punto.Ejecutar();
        for (int mes = 1; mes <= 12; ++mes) {
            // The month stays below 100, so Ids can't collide: point 1 ends at 112 and point 2
            // starts at 201.
            imm.Enlazar({p * 100 + mes, p, mes});
            imm.Ejecutar();
        }
    }
    transaccion.Confirmar();
    // Raised only after the commit, so the early return implies that the rows are stored.
    lista = true;
}

void BM_AbrirListaRpu(benchmark::State& estado)
{
    PrepararBaseRpu();
    int filas = 0;
    for (auto _ : estado) {
        // The window lives for one turn, so its destruction is timed along with its opening.
        FrmOtrLisRpu lista(QStringLiteral("QumPunRepImm"));
        filas = lista.findChild<Grilla*>("VfxLis")->Filas() - 1;
    }
    estado.SetLabel(QString("%1 reportes").arg(filas).toStdString());
}
BENCHMARK(BM_AbrirListaRpu)->Unit(benchmark::kMillisecond);

// Uses fixed Ids, so the previous CPT has to be deleted before the next call. A single transaction
// covers both headers and their 2,000 lines each.
void GuardarCptRpu(BaseDatos& bd)
{
    Transaccion transaccion(bd);
    bd.Ejecutar(
        "INSERT INTO TblCPTs (CPTId, PunId, CPTNro, CPTTri, CPTGes, RepId) "
        "VALUES (1, 1, 1, 'primer trimestre', 2026, 1)");
    bd.Ejecutar(
        "INSERT INTO TblCPTPs (CPTPId, PunId, PrgId, CPTPNro, CPTPTri, CPTPGes, CPTPMax, CPTPMin) "
        "VALUES (1, 1, 1, 1, 'primer trimestre', 2026, '4', '2')");
    Consulta linea(bd, "INSERT INTO TblCPT (CPTId, SelId) VALUES (1, ?)");
    Consulta programa(bd, "INSERT INTO TblCPTP (CPTPId, SelId, CPTPMED) VALUES (1, ?, '0')");
    for (int sel = 1; sel <= kLineasCptRpu; ++sel) {
        linea.Enlazar({sel});
        linea.Ejecutar();
        programa.Enlazar({sel});
        programa.Ejecutar();
    }
    transaccion.Confirmar();
}

void BM_EliminarCptRpu(benchmark::State& estado)
{
    PrepararBaseRpu();
    BaseDatos& bd = ConexionActual();
    // El banco borra por Id: el código y la etiqueta del punto no cuentan.
    const InformePuntoElegido cpt{.clase = ClaseListaPunto::Cpt,
                                  .id = 1,
                                  .codigoPunto = QString(),
                                  .punto = 1,
                                  .periodo = 1,
                                  .periodoTexto = "primer trimestre",
                                  .etiqueta = QString()};
    for (auto _ : estado) {
        // Storing the CPT again stays off the clock.
        estado.PauseTiming();
        GuardarCptRpu(bd);
        estado.ResumeTiming();
        if (!EliminarInformePunto(cpt)) estado.SkipWithError("no se eliminó");
    }
    estado.SetLabel(QString("%1 líneas").arg(kLineasCptRpu).toStdString());
}
BENCHMARK(BM_EliminarCptRpu)->Unit(benchmark::kMillisecond);

}  // namespace
