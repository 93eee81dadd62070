// El IMMC a escala nacional: 500 puntos de información que reportan cada mes los 2.000
// suministros durante 12 meses (12 millones de líneas de IMM), con su parte por programa y
// un lote por suministro. Generar un mes con los 500 puntos debe quedar por debajo de 2 s
// y guardarlo por debajo de 1 s.
#include "GeneradorDatos.h"

#include "consolidation/ConsolidacionMensual.h"
#include "shared/Etapas.h"
#include "shared/Programa.h"
#include "shared/ValoresCompartidos.h"

#include <benchmark/benchmark.h>

namespace {

const generador::ParametrosLibro kLibro;
constexpr int kPuntos = 500;
constexpr int kMes = 11;  // el libro base tiene IMMA de enero a noviembre

// Agrega a la base del libro los puntos y sus reportes, de una vez con INSERT ... SELECT.
void AgregarReportes(const QString& ruta)
{
    auto bd = BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos());
    bd->EjecutarGuion("PRAGMA cache_size = -262144;");
    Transaccion transaccion(*bd);
    bd->Ejecutar("DELETE FROM TblPuntos");
    bd->Ejecutar("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                 "INSERT INTO TblPuntos (PunId, PunCod, PunNom, PunCla, PunSts, PunAct) "
                 "SELECT i, 'P' || i, 'Punto ' || i, 'C.S.', 1, 1 FROM n",
                 {kPuntos});
    bd->Ejecutar("WITH RECURSIVE m(mes) AS (SELECT 1 UNION ALL SELECT mes + 1 FROM m WHERE mes < 12) "
                 "INSERT INTO TblIMMs (IMMId, PunId, IMMNro, IMMMes, IMMGes, IMMReg, IMMRep, IMMCon) "
                 "SELECT (mes - 1) * 1000 + p.PunId + 1, p.PunId, mes, 'mes', ?, 1, 1, 1 FROM m, TblPuntos AS p",
                 {kLibro.anio});
    bd->Ejecutar("INSERT INTO TblIMM (IMMId, SelId, IMMSMS, IMMSMP, IMMSMV, IMMRMS, IMMRMP, IMMRMV, IMMCMS, IMMCMP, "
                 "IMMCMV, IMMAPS, IMMAPP, IMMAPV, IMMANS, IMMANP, IMMANV) "
                 "SELECT h.IMMId, s.SelId, (h.IMMId + s.SelId) % 90, (h.IMMId * 3 + s.SelId) % 40, s.SelId % 7, "
                 "(h.IMMId + s.SelId) % 30, s.SelId % 11, 0, (h.IMMId * 7 + s.SelId) % 25, s.SelId % 5, 0, "
                 "(s.SelId % 13 = 0), 0, 0, (h.IMMId % 17 = 0), 0, 0 "
                 "FROM TblIMMs AS h, TblSeleccion AS s WHERE s.SelId > 0");
    bd->Ejecutar("WITH RECURSIVE g(prg) AS (SELECT 1 UNION ALL SELECT prg + 1 FROM g WHERE prg < ?) "
                 "INSERT INTO TblIMMPs (IMMPId, PunId, PrgId, IMMPNro, IMMPMes, IMMPGes, IMMPReg, IMMPRep, IMMPCon) "
                 "SELECT p.PunId * 10 + prg, p.PunId, prg, ?, 'mes', ?, 1, 1, 1 FROM g, TblPuntos AS p",
                 {kLibro.programas, kMes, kLibro.anio});
    bd->Ejecutar("INSERT INTO TblIMMP (IMMPId, SelId, IMMPSM, IMMPRM, IMMPCM, IMMPAP, IMMPAN) "
                 "SELECT h.IMMPId, s.SelId, s.SelId % 20, h.IMMPId % 9, s.SelId % 4, 0, 0 "
                 "FROM TblIMMPs AS h, TblSeleccion AS s WHERE s.SelId > 0 AND s.SelId % 4 = h.PrgId % 4");
    bd->Ejecutar("INSERT INTO TblIFVs (IfvId, PunId, IfvNro, IfvMes, IfvGes, IfvReg, IfvRep, IfvCon) "
                 "SELECT p.PunId + 1, p.PunId, ?, 'mes', ?, 1, 1, 1 FROM TblPuntos AS p",
                 {kMes, kLibro.anio});
    bd->Ejecutar("INSERT INTO TblIFV (IfvId, SelId, LotNro, LotGen, LotNac, LotVto, LotCos, LotSdo) "
                 "SELECT h.IfvId, s.SelId, 'L' || s.SelId || '-' || (h.IfvId % 3), 1, 0, "
                 "'2026-0' || (1 + s.SelId % 9) || '-28', s.SelCos, (h.IfvId + s.SelId) % 60 "
                 "FROM TblIFVs AS h, TblSeleccion AS s WHERE s.SelId > 0");
    transaccion.Confirmar();
}

BaseDatos& Base()
{
    static const QString carpeta = [] {
        const QString base = generador::CarpetaLibro(kLibro);
        const QString propia = base + "-immc-v1";
        const QString ruta = QDir(propia).filePath(kArchivoBaseDatos);
        if (!QFile::exists(ruta)) {
            QDir().mkpath(propia);
            const QString temporal = ruta + ".generando";
            QFile::remove(temporal);
            QFile::copy(QDir(base).filePath(kArchivoBaseDatos), temporal);
            std::fprintf(stderr, "Generando los reportes de %d puntos en %s ...\n", kPuntos, qPrintable(propia));
            AgregarReportes(temporal);
            QFile::rename(temporal, ruta);
        }
        return propia;
    }();
    FijarCarpetaPrograma(carpeta);
    GestionActual = kLibro.anio;
    NivelConsolidacion = 1;
    TipoManejoInformacion = 0;
    UsuarioActual = 1;
    AbrirBaseDatos();
    // QUMA_CACHE="PRAGMA cache_size = ..." mide la generación con otra caché de la conexión.
    if (qEnvironmentVariableIsSet("QUMA_CACHE")) ConexionActual().EjecutarGuion(qgetenv("QUMA_CACHE").toStdString());
    return ConexionActual();
}

void GenerarMes(benchmark::State& estado)
{
    BaseDatos& bd = Base();
    size_t filas = 0;
    for (auto _ : estado) {
        const ConsolidadoMensual c = GenerarConsolidadoMensual(bd, kMes, 1, 0);
        filas = c.suministros.size() + c.programas.size() + c.lotes.size();
        benchmark::DoNotOptimize(filas);
    }
    estado.counters["filas"] = double(filas);
}
void LeerLineasMes(benchmark::State& estado)
{
    BaseDatos& bd = Base();
    for (auto _ : estado) {
        qint64 total = 0;
        Consulta c(bd, "SELECT b.SelId AS S, b.IMMSMS AS A FROM TblPuntos AS d CROSS JOIN TblIMMs AS c CROSS JOIN TblIMM AS b "
                       "WHERE d.PunSts = 1 AND c.PunId = d.PunId AND c.IMMGes = ? AND c.IMMNro = ? AND b.IMMId = c.IMMId",
                   {kLibro.anio, kMes});
        while (c.Siguiente()) total += c.Largo(1);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(LeerLineasMes)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK(GenerarMes)->Unit(benchmark::kMillisecond)->Iterations(3);

void GuardarMes(benchmark::State& estado)
{
    BaseDatos& bd = Base();
    const ConsolidadoMensual generado = GenerarConsolidadoMensual(bd, kMes, 1, 0);
    for (auto _ : estado) {
        estado.PauseTiming();
        bd.EjecutarGuion("DELETE FROM TblIMMC; DELETE FROM TblIMMCs; DELETE FROM TblIMMCP; DELETE FROM TblIMMCPs; "
                         "DELETE FROM TblIFVC; DELETE FROM TblIFVCs;");
        CargarEtapa();
        PedidoGuardadoIMMC pedido;
        pedido.mes = kMes;
        pedido.nombreMes = QStringLiteral("noviembre");
        pedido.ventana = {kPuntos + 1, kPuntos + 1, kPuntos + 1};
        pedido.filas = generado;
        estado.ResumeTiming();
        benchmark::DoNotOptimize(GuardarConsolidadoMensual(bd, pedido));
    }
}
BENCHMARK(GuardarMes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
