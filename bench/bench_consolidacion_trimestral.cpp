// El CPTC y el RAAC a escala nacional (la carpeta nacional del generador): 500 puntos de
// información con el CPT de cada trimestre de los 2.000 suministros (un millón de líneas
// por trimestre) y su parte por programa, y un RAA por punto, mes y fuente con 300
// prestaciones. Generar el CPTC de los 500 puntos debe quedar por debajo de 2 s, el RAAC
// por debajo de 0,5 s, y cada guardado por debajo de 0,5 s. La supervisión automática del
// trimestre, sobre los mismos datos (el libro de un millón de filas, los IMM de los puntos y
// el CPTC generado): cargarla con sus 45 indicadores debe quedar por debajo de 2 s y
// guardarla por debajo de 0,1 s.
#include "EscritorioBanco.h"
#include "GeneradorDatos.h"
#include "TamanoBanco.h"

#include "consolidation/ConsolidacionRAA.h"
#include "consolidation/ConsolidacionTrimestral.h"
#include "consolidation/EliminacionReportes.h"
#include "consolidation/Supervision.h"
#include "shared/Etapas.h"
#include "shared/Programa.h"
#include "shared/ValoresIngreso.h"

#include <benchmark/benchmark.h>

namespace {

const generador::ParametrosNacional kNacional;
const int kPuntos = kNacional.puntos;
constexpr int kTrimestre = 3;
constexpr int kMes = 7;

BaseDatos& Base()
{
    static const QString carpeta = generador::CarpetaNacional(kNacional);
    FijarCarpetaPrograma(carpeta);
    GestionActual = kNacional.libro.anio;
    NivelConsolidacion = 1;
    TipoManejoInformacion = 0;
    UsuarioActual = 1;
    AbrirBaseDatos();
    return ConexionActual();
}

// Sólo el trimestre que guarda este banco: las consolidaciones guardadas de la carpeta quedan.
void BorrarTrimestreGuardado(BaseDatos& bd)
{
    const int id = bd.Valor("SELECT CPTCId FROM TblCPTCs WHERE CPTCNro = ?", {kTrimestre}).toInt();
    EliminarReporte({.clase = ReporteEliminable::Cptc, .id = id, .periodo = kTrimestre});
}

void GenerarCPTC(benchmark::State& estado)
{
    BaseDatos& bd = Base();
    size_t filas = 0;
    for (auto _ : estado) {
        const ConsolidadoTrimestral c = GenerarConsolidadoTrimestral(bd, kTrimestre, 0, QStringLiteral("4.5"));
        filas = c.suministros.size() + c.programas.size();
        benchmark::DoNotOptimize(filas);
    }
    estado.counters["filas"] = double(filas);
}
BENCHMARK(GenerarCPTC)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(3));

void GuardarCPTC(benchmark::State& estado)
{
    BaseDatos& bd = Base();
    PedidoGuardadoCPTC pedido;
    pedido.trimestre = kTrimestre;
    pedido.nombreTrimestre = NombreTrimestre(kTrimestre);
    pedido.maximo = QStringLiteral("4.5");
    pedido.minimo = QStringLiteral("1.5");
    pedido.ventana = {kPuntos + 1, kPuntos + 1, kPuntos + 1};
    pedido.filas = GenerarConsolidadoTrimestral(bd, kTrimestre, 0, pedido.maximo);
    for (auto _ : estado) {
        estado.PauseTiming();
        BorrarTrimestreGuardado(bd);
        CargarEtapa();
        estado.ResumeTiming();
        benchmark::DoNotOptimize(GuardarConsolidadoTrimestral(bd, pedido));
    }
    // La carpeta nacional la comparten otros bancos: queda sin el CPTC que guardó.
    BorrarTrimestreGuardado(bd);
}
BENCHMARK(GuardarCPTC)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(3));

// Cuatro programas de tipo 3 con la mitad de los RAA y el catálogo de prestaciones, dentro
// de una transacción que se deshace al final: la carpeta queda como estaba.
void PrepararPrestaciones(BaseDatos& bd)
{
    if (bd.Valor("SELECT count(*) FROM TblFinanciamiento WHERE FinId IN (1, 2)").toInt() < 2)
        bd.EjecutarGuion(
            "DELETE FROM TblFinanciamiento WHERE FinId IN (1, 2);"
            "INSERT INTO TblFinanciamiento (FinId, FinNom, FinSgs) VALUES (1, 'SUS', 'S'), (2, 'SUMI', 'P');");
    bd.EjecutarGuion(
        "DELETE FROM TblProgramas WHERE PrgId BETWEEN 0 AND 4;"
        "INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (0, 'Sin', '', 0, 0), "
        "(1, 'P1', 'P1', 3, 1), (2, 'P2', 'P2', 3, 1), (3, 'P3', 'P3', 3, 1), (4, 'P4', 'P4', 3, 1);"
        "UPDATE TblPrestacion SET PrgId = 1 + PreId % 4 WHERE FinId = 2;"
        "UPDATE TblRAAs SET PrgId = 1 + PunId % 4 WHERE FinId = 2;"
        "DELETE FROM TblPrestaciones;"
        "INSERT INTO TblPrestaciones (PreCod, PreNom, PreCos, FinId, PrgId) "
        "SELECT PreCod, 'Prestación ' || PreId, '12.50', FinId, PrgId FROM TblPrestacion WHERE PreId > 0;");
}

void GenerarRAAC(benchmark::State& estado)
{
    BaseDatos& bd = Base();
    Transaccion transaccion(bd);
    PrepararPrestaciones(bd);
    size_t filas = 0;
    for (auto _ : estado) {
        const std::vector<QStringList> c = GenerarConsolidadoRAA(bd, kMes);
        filas = c.size();
        benchmark::DoNotOptimize(filas);
    }
    estado.counters["filas"] = double(filas);
}
BENCHMARK(GenerarRAAC)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(3));

void GuardarRAAC(benchmark::State& estado)
{
    BaseDatos& bd = Base();
    Transaccion transaccion(bd);
    PrepararPrestaciones(bd);
    PedidoGuardadoRAAC pedido;
    pedido.mes = kMes;
    pedido.nombreMes = QStringLiteral("julio");
    pedido.ventana = {kPuntos, kPuntos, kPuntos};
    pedido.filas = GenerarConsolidadoRAA(bd, kMes);
    for (auto _ : estado) {
        estado.PauseTiming();
        bd.EjecutarGuion("DELETE FROM TblRAAC; DELETE FROM TblRAACs;");
        estado.ResumeTiming();
        benchmark::DoNotOptimize(GuardarConsolidadoRAA(bd, pedido));
    }
    estado.counters["filas"] = double(pedido.filas.size());
}
BENCHMARK(GuardarRAAC)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(3));

PedidoSupervision Pedido(BaseDatos& bd)
{
    PedidoSupervision pedido;
    pedido.trimestre = kTrimestre;
    pedido.tipoManejo = 0;
    pedido.gestion = kNacional.libro.anio;
    pedido.nivelMaximo = QStringLiteral("4.5");
    pedido.nivelMinimo = QStringLiteral("1.5");
    pedido.filasCPTC = GenerarConsolidadoTrimestral(bd, kTrimestre, 0, pedido.nivelMaximo).suministros;
    return pedido;
}

void CargarSupervisionNacional(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    BaseDatos& bd = Base();
    const PedidoSupervision pedido = Pedido(bd);
    // Las marcas del monitoreo se deshacen al final: la carpeta queda como estaba.
    Transaccion transaccion(bd);
    CargaSupervision carga;
    for (auto _ : estado) {
        carga = CargarSupervision(bd, pedido, [](int) { return 0; });
        benchmark::DoNotOptimize(carga);
    }
    estado.counters["preguntas"] = double(carga.preguntas.size());
    estado.counters["lotes"] = double(carga.lotes.size());
}
BENCHMARK(CargarSupervisionNacional)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(3));

void GuardarSupervisionNacional(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    BaseDatos& bd = Base();
    Transaccion transaccion(bd);
    const CargaSupervision carga = CargarSupervision(bd, Pedido(bd), [](int) { return 0; });
    SupervisionPorGuardar supervision;
    supervision.trimestre = kTrimestre;
    supervision.nombreTrimestre = NombreTrimestre(kTrimestre);
    supervision.preguntas = carga.preguntas;
    for (PreguntaSupervision& p : supervision.preguntas) {
        p.respuesta = p.rtaSup = QStringLiteral("1");
        p.rtaId = QStringLiteral("1001");
    }
    supervision.indicadores = carga.indicadores;
    supervision.lotes = carga.lotes;
    for (auto _ : estado) {
        estado.PauseTiming();
        bd.EjecutarGuion("DELETE FROM TblMonitorear; DELETE FROM TblSupervision; DELETE FROM TblSupervisiones;");
        estado.ResumeTiming();
        benchmark::DoNotOptimize(GuardarSupervision(bd, supervision));
    }
    estado.counters["lotes"] = double(supervision.lotes.size());
}
BENCHMARK(GuardarSupervisionNacional)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(3));

}  // namespace
