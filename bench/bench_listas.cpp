// Mide las sentencias de las listas de referencia sobre catálogos de escala nacional:
// la primera carga (los primeros 50 con sus empates) y una búsqueda que lee todo lo que
// coincide. Los diagnósticos se miden también a 1.000.000 de filas y al lado de la vara
// cruda: la misma consulta con el motor tal cual (LIKE y ORDER BY ... LIMIT 50 propios).
#include "database/CrearBaseDatos.h"
#include "reference/ListasReferencia.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Programa.h"
#include "shared/SentenciaLista.h"

#include "ConexionCruda.h"
#include "TamanoBanco.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

constexpr int kDiagnosticos = 15000;
constexpr int kEstablecimientos = 4000;
constexpr int kMunicipios = 340;
constexpr int kMedicamentos = 1000;
constexpr int kEquivalencias = 20000;

// Una base con los catálogos; se crea una sola vez por corrida.
void PrepararBase()
{
    static QTemporaryDir carpeta;
    static bool lista = false;
    FijarCarpetaPrograma(carpeta.path());
    if (lista) {
        AbrirBaseDatos();
        return;
    }
    CrearBaseDatos(RutaBaseDatos());
    AbrirBaseDatos();
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    {
        Consulta diagnostico(bd, "INSERT INTO TblDiagnostico (DiaCod, DiaNom) VALUES (?, ?)");
        for (int i = 1; i <= kDiagnosticos; ++i) {
            // Nombres con empates: cada diez diagnósticos comparten el nombre.
            diagnostico.Enlazar(
                {QString("D%1").arg(i), QString("DIAGNÓSTICO NÚMERO %1").arg(i / 10, 5, 10, QChar('0'))});
            diagnostico.Ejecutar();
        }
    }
    bd.Ejecutar(
        "INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('1', 'CHUQUISACA', 'CH'), "
        "('2', 'LA PAZ', 'LP'), ('3', 'COCHABAMBA', 'CB')");
    bd.Ejecutar(
        "INSERT INTO TblProvincias (ProCod, DepCod, ProNom) VALUES ('11', '1', 'A'), ('21', '2', 'B'), "
        "('31', '3', 'C')");
    {
        Consulta municipio(bd, "INSERT INTO TblMunicipios (MunCod, ProCod, MunNom) VALUES (?, ?, ?)");
        for (int i = 1; i <= kMunicipios; ++i) {
            municipio.Enlazar(
                {QString("M%1").arg(i), QString::number(1 + i % 3) + QLatin1Char('1'), QString("MUNICIPIO %1").arg(i)});
            municipio.Ejecutar();
        }
        Consulta red(bd, "INSERT INTO TblRedes (RedCod, DepCod, RedNom) VALUES (?, ?, ?)");
        for (int i = 1; i <= 60; ++i) {
            red.Enlazar({QString("R%1").arg(i), QString::number(1 + i % 3), QString("RED %1").arg(i)});
            red.Ejecutar();
        }
        Consulta establecimiento(bd,
                                 "INSERT INTO TblEstablecimientos (EstCod, MunCod, RedCod, EstNom, EstAre, EstNiv, "
                                 "EstTip) VALUES (?, ?, ?, ?, 'U', 1, 'CS')");
        for (int i = 1; i <= kEstablecimientos; ++i) {
            establecimiento.Enlazar({QString("E%1").arg(i), QString("M%1").arg(1 + i % kMunicipios),
                                     QString("R%1").arg(1 + i % 60), QString("CENTRO DE SALUD %1").arg(i)});
            establecimiento.Ejecutar();
        }
    }
    {
        bd.Ejecutar("INSERT INTO TblNiveles (NivCod, NivNom, NivSgs) VALUES (1, 'Primer Nivel', 'I')");
        Consulta medicamento(bd,
                             "INSERT INTO TblMedicamentos (MedCod, MedNom, MedFof, MedCon, MedCos, NivCod) "
                             "VALUES (?, ?, 'COMPRIMIDO', '500 mg', '1.00', 1)");
        for (int i = 1; i <= kMedicamentos; ++i) {
            medicamento.Enlazar({QString("N%1").arg(i, 4, 10, QChar('0')), QString("MEDICAMENTO %1").arg(i)});
            medicamento.Ejecutar();
        }
        Consulta equivalencia(bd, "INSERT INTO TblEquivalencias (MedCod, EquEmp, EquReg, EquNom) VALUES (?, ?, ?, ?)");
        for (int i = 1; i <= kEquivalencias; ++i) {
            equivalencia.Enlazar({QString("N%1").arg(1 + i % kMedicamentos, 4, 10, QChar('0')),
                                  QString("EMPRESA %1").arg(i % 150), QString("RS-%1").arg(i),
                                  QString("MARCA %1").arg(i)});
            equivalencia.Ejecutar();
        }
    }
    transaccion.Confirmar();
    lista = true;
}

// Corre la sentencia sobre la conexión actual hasta la última fila, en cada vuelta.
void Leer(benchmark::State& estado, const std::string& sql, const QVariantList& valores)
{
    for (auto _ : estado) {
        Consulta filas(ConexionActual(), sql, valores);
        int leidas = 0;
        while (filas.Siguiente()) ++leidas;
        benchmark::DoNotOptimize(leidas);
        estado.counters["filas"] = leidas;
    }
}

// Lee la lista como la carga la grilla: con Primeros, por la lectura corta.
void LeerLista(benchmark::State& estado, const SentenciaLista& sentencia)
{
    for (auto _ : estado) {
        LecturaLista filas(ConexionActual(), sentencia);
        int leidas = 0;
        while (filas.Siguiente()) ++leidas;
        benchmark::DoNotOptimize(leidas);
        estado.counters["filas"] = leidas;
    }
}

void Correr(benchmark::State& estado, const CargaLista& carga)
{
    PrepararBase();
    LeerLista(estado, carga.sentencia);
}

BarraBusqueda Busqueda(const char* columna, const char* texto)
{
    BarraBusqueda barra;
    barra.buscar = true;
    barra.columna = QString::fromUtf8(columna);
    barra.caja = QString::fromUtf8(texto);
    return barra;
}

void PrimeraCargaDiagnosticos(benchmark::State& estado) { Correr(estado, kListaDiagnosticos.listar({}, {})); }
void PrimeraCargaEstablecimientos(benchmark::State& estado) { Correr(estado, kListaEstablecimientos.listar({}, {})); }
void PrimeraCargaMunicipios(benchmark::State& estado) { Correr(estado, kListaMunicipios.listar({}, {})); }
void PrimeraCargaEquivalencias(benchmark::State& estado) { Correr(estado, kListaEquivalencias.listar({}, {})); }
void BusquedaEstablecimientoContiene(benchmark::State& estado)
{
    Correr(estado, kListaEstablecimientos.listar(Busqueda("Establecimiento", "SALUD 1"), {}));
}
void BusquedaDiagnosticoNombre(benchmark::State& estado)
{
    Correr(estado, kListaDiagnosticos.listar(Busqueda("Nombre", "DIAG"), {}));
}

// Diagnósticos a escala: nombres con acentos (no ASCII) y empates de diez en diez, y su
// copia sin colación para la vara cruda, que no tiene la colación ES.
struct Escala {
    QTemporaryDir carpeta;
    std::unique_ptr<ConexionCruda> cruda;
};

ConexionCruda& PrepararEscala(int pedidas)
{
    const int filas = Tamano(pedidas, kDiagnosticos);
    static std::map<int, std::unique_ptr<Escala>> escalas;
    auto& escala = escalas[filas];
    const bool nueva = !escala;
    if (nueva) escala = std::make_unique<Escala>();
    FijarCarpetaPrograma(escala->carpeta.path());
    if (nueva) {
        CrearBaseDatos(RutaBaseDatos());
        AbrirBaseDatos();
        BaseDatos& bd = ConexionActual();
        Transaccion transaccion(bd);
        bd.Ejecutar(
            "INSERT INTO TblDiagnostico (DiaCod, DiaNom) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
            "SELECT i + 1 FROM n WHERE i < ?) SELECT 'D' || i, 'DIAGNÓSTICO NÚMERO ' || "
            "substr('000000' || (i / 10), -7) FROM n",
            {filas});
        bd.Ejecutar("CREATE TABLE DiaCrudo AS SELECT DiaCod, DiaNom FROM TblDiagnostico");
        transaccion.Confirmar();
        escala->cruda = std::make_unique<ConexionCruda>(RutaBaseDatos());
    }
    AbrirBaseDatos();
    return *escala->cruda;
}

void CorrerEscala(benchmark::State& estado, const CargaLista& carga)
{
    PrepararEscala(int(estado.range(0)));
    LeerLista(estado, carga.sentencia);
}

void CorrerCruda(benchmark::State& estado, const char* sql, const QByteArray& patron = QByteArray())
{
    ConexionCruda& cruda = PrepararEscala(int(estado.range(0)));
    for (auto _ : estado) {
        const int leidas = cruda.Leer(sql, patron);
        benchmark::DoNotOptimize(leidas);
        estado.counters["filas"] = leidas;
    }
}

// La búsqueda por nombre: empieza con "diag" (todas las filas) y contiene "0012" (pocas).
void BuscarDiagnosticoInicio(benchmark::State& estado)
{
    CorrerEscala(estado, kListaDiagnosticos.listar(Busqueda("Nombre", "diag"), {}));
}
void BuscarDiagnosticoInicioCrudo(benchmark::State& estado)
{
    CorrerCruda(estado,
                "SELECT a.DiaCod, a.DiaNom FROM DiaCrudo AS a WHERE a.DiaNom LIKE ? ESCAPE '\\' ORDER BY a.DiaNom",
                "diag%");
}
void PrimeraCargaDiagnosticosEscala(benchmark::State& estado)
{
    CorrerEscala(estado, kListaDiagnosticos.listar({}, {}));
}
// La sentencia completa, la que corre la impresión (y la lectura corta cuando los empates
// no caben en lo leído).
void PrimeraCargaDiagnosticosCompleta(benchmark::State& estado)
{
    PrepararEscala(int(estado.range(0)));
    const SentenciaLista sentencia = kListaDiagnosticos.listar({}, {}).sentencia;
    Leer(estado, sentencia.sql.toStdString(), sentencia.valores);
}
void PrimeraCargaDiagnosticosCruda(benchmark::State& estado)
{
    CorrerCruda(estado, "SELECT a.DiaCod, a.DiaNom FROM DiaCrudo AS a ORDER BY a.DiaNom LIMIT 50");
}
// El mismo corte sin empates en nuestro motor (con la colación ES): lo que cuesta ordenar
// una vez con tope, 50 como la vara cruda y 100 como la lectura corta.
void LimiteDiagnosticos(benchmark::State& estado)
{
    PrepararEscala(int(estado.range(0)));
    Leer(estado, "SELECT a.DiaCod, a.DiaNom FROM TblDiagnostico AS a ORDER BY a.DiaNom LIMIT ?",
         {int(estado.range(1))});
}
void LikeDiagnosticos(benchmark::State& estado)
{
    PrepararEscala(int(estado.range(0)));
    Leer(estado, "SELECT a.DiaCod, a.DiaNom FROM TblDiagnostico AS a WHERE a.DiaNom LIKE ? ESCAPE '\\'", {"%0012%"});
}
void LikeDiagnosticosCrudo(benchmark::State& estado)
{
    CorrerCruda(estado, "SELECT a.DiaCod, a.DiaNom FROM DiaCrudo AS a WHERE a.DiaNom LIKE ? ESCAPE '\\'", "%0012%");
}

BENCHMARK(BuscarDiagnosticoInicio)->Arg(15000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BuscarDiagnosticoInicioCrudo)->Arg(15000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(LikeDiagnosticos)->Arg(15000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(LikeDiagnosticosCrudo)->Arg(15000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(PrimeraCargaDiagnosticosEscala)->Arg(15000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(PrimeraCargaDiagnosticosCompleta)->Arg(15000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(LimiteDiagnosticos)->ArgsProduct({{15000, 1000000}, {50, 100}})->Unit(benchmark::kMillisecond);
BENCHMARK(PrimeraCargaDiagnosticosCruda)->Arg(15000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(PrimeraCargaDiagnosticos)->Unit(benchmark::kMillisecond);
BENCHMARK(PrimeraCargaEstablecimientos)->Unit(benchmark::kMillisecond);
BENCHMARK(PrimeraCargaMunicipios)->Unit(benchmark::kMillisecond);
BENCHMARK(PrimeraCargaEquivalencias)->Unit(benchmark::kMillisecond);
BENCHMARK(BusquedaEstablecimientoContiene)->Unit(benchmark::kMillisecond);
BENCHMARK(BusquedaDiagnosticoNombre)->Unit(benchmark::kMillisecond);

}  // namespace
