// Back Up de una base de unos 200 MB (el libro de escala nacional con 1,15 millones de
// filas): guardar es escribir la base compactada a través del motor y comprobar la copia
// (sana, sus tablas, y la revisión con que la recibiría la restauración) antes de darle su
// nombre; abrir es copiar el Back Up, comprobarlo, dejar la copia de seguridad de la base y
// ponerlo en su lugar. Al lado, la
// base cruda: sqlcipher_export del mismo archivo a uno nuevo, sin ninguna comprobación.
#include "GeneradorDatos.h"

#include "database/Respaldos.h"
#include "shared/BackUp.h"
#include "shared/Colacion.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Programa.h"
#include "shared/Servicios.h"
#include "shared/ValoresIngreso.h"

#include <QFile>
#include <QFileInfo>

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include "ConexionCruda.h"
#include "EscritorioBanco.h"
#include "MedidaProceso.h"
#include "TamanoBanco.h"

#include <cstdio>
#include <cstdlib>

namespace {

generador::ParametrosLibro Parametros()
{
    generador::ParametrosLibro p;
    p.filas = 1'150'000;
    return p;
}

// Una carpeta de programa propia con una copia de la base generada (que no se toca).
struct Instalacion {
    Instalacion()
    {
        const QString origen = QDir(generador::CarpetaLibro(Parametros())).filePath(kArchivoBaseDatos);
        FijarCarpetaPrograma(carpeta.path());
        QFile::copy(origen, RutaBaseDatos());
        NivelConsolidacion = 1;
        CodigoInstitucion = QStringLiteral("BANCO");
        VersionBaseDatos = kVersionEsquema;
        servicios.ruta = carpeta.filePath(QStringLiteral("respaldo.qum"));
    }
    ~Instalacion() { FijarCarpetaPrograma(QString()); }

    double Megas() const { return double(QFileInfo(RutaBaseDatos()).size()) / 1e6; }

    QTemporaryDir carpeta;
    EscritorioBanco servicios;
};

// Cada vuelta, de pared y de CPU, se informa aparte: lo que tarda guardar varía de una a otra
// más que lo que el promedio deja ver.
class VueltasRespaldo {
public:
    explicit VueltasRespaldo(const char* nombre) : nombre_(nombre) {}
    template <typename F>
    void Medir(F&& trabajo)
    {
        const MedidaProceso medida = MedirProceso(trabajo);
        pared_.push_back(medida.pared / 1e3);
        cpu_.push_back(medida.cpu / 1e3);
        std::fprintf(stderr, "%s, vuelta %zu: %.2f s de pared, %.2f s de CPU\n", nombre_, pared_.size(), pared_.back(),
                     cpu_.back());
    }
    void Informar(benchmark::State& estado) const
    {
        if (pared_.empty()) return;
        estado.counters["pared_mediana_s"] = Mediana(pared_);
        estado.counters["cpu_mediana_s"] = Mediana(cpu_);
    }

private:
    const char* nombre_;
    std::vector<double> pared_;
    std::vector<double> cpu_;
};

void GuardarBackUp(benchmark::State& estado)
{
    Instalacion instalacion;
    estado.counters["MB"] = instalacion.Megas();
    VueltasRespaldo vueltas("Back Up");
    for (auto _ : estado)
        vueltas.Medir([&] {
            if (GuardarRespaldo({}) != ResultadoRespaldo::Guardado) estado.SkipWithError("no se guardó el Back Up");
        });
    vueltas.Informar(estado);
}
BENCHMARK(GuardarBackUp)->Unit(benchmark::kSecond)->Iterations(Vueltas(3))->UseRealTime();

// La base cruda: sólo el motor, la clave, la colación y sqlcipher_export, como lo haría un
// programa mínimo.
void ExportarCrudo(benchmark::State& estado)
{
    Instalacion instalacion;
    estado.counters["MB"] = instalacion.Megas();
    const QByteArray origen = QFile::encodeName(RutaBaseDatos());
    const QByteArray destino = QFile::encodeName(instalacion.carpeta.filePath(QStringLiteral("crudo.qum")));
    const QByteArray clave = Configuracion::ClaveBaseDatos().toUtf8();
    VueltasRespaldo vueltas("Cruda");
    for (auto _ : estado)
        vueltas.Medir([&] {
            QFile::remove(QString::fromUtf8(destino));
            sqlite3* db = nullptr;
            sqlite3_open(origen.constData(), &db);
            sqlite3_key(db, clave.constData(), int(clave.size()));
            sqlite3_exec(db, "PRAGMA cipher_page_size = 1024; PRAGMA kdf_iter = 64000;", nullptr, nullptr, nullptr);
            // Las tablas y sus índices usan la colación ES: sin ella el motor no puede copiarlos.
            RegistrarColacionES(db);
            sqlite3_stmt* adjuntar = nullptr;
            sqlite3_prepare_v2(db, "ATTACH DATABASE ? AS copia KEY ?", -1, &adjuntar, nullptr);
            sqlite3_bind_text(adjuntar, 1, destino.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(adjuntar, 2, clave.constData(), -1, SQLITE_STATIC);
            sqlite3_step(adjuntar);
            sqlite3_finalize(adjuntar);
            sqlite3_exec(db, "PRAGMA copia.cipher_page_size = 1024; PRAGMA copia.kdf_iter = 64000;", nullptr, nullptr,
                         nullptr);
            if (sqlite3_exec(db, "SELECT sqlcipher_export('copia'); DETACH DATABASE copia;", nullptr, nullptr,
                             nullptr) != SQLITE_OK)
                estado.SkipWithError(sqlite3_errmsg(db));
            sqlite3_close(db);
        });
    vueltas.Informar(estado);
}
BENCHMARK(ExportarCrudo)->Unit(benchmark::kSecond)->Iterations(Vueltas(3))->UseRealTime();

// El camino de antes, para comparar: compactar la base en su lugar (VACUUM), copiar el
// archivo y comprobar la copia.
void CompactarYCopiar(benchmark::State& estado)
{
    Instalacion instalacion;
    estado.counters["MB"] = instalacion.Megas();
    for (auto _ : estado) {
        CompactarBaseDatos(RutaBaseDatos(), RutaPrograma(QStringLiteral("bdQumaTem.mdb")));
        if (!CopiarArchivo(RutaBaseDatos(), instalacion.servicios.ruta, Reemplazo::SinPreguntar) ||
            !ComprobarArchivoBaseDatos(instalacion.servicios.ruta, {QStringLiteral("TblPuntos")}))
            estado.SkipWithError("no se copió la base");
    }
}
BENCHMARK(CompactarYCopiar)->Unit(benchmark::kSecond)->Iterations(Vueltas(3))->UseRealTime();

void AbrirBackUp(benchmark::State& estado)
{
    Instalacion instalacion;
    if (GuardarRespaldo({}) != ResultadoRespaldo::Guardado) estado.SkipWithError("no se guardó el Back Up");
    estado.counters["MB"] = instalacion.Megas();
    for (auto _ : estado)
        if (RestaurarRespaldo(instalacion.servicios.ruta) == 0) estado.SkipWithError("no se abrió el Back Up");
}
BENCHMARK(AbrirBackUp)->Unit(benchmark::kSecond)->Iterations(Vueltas(3))->UseRealTime();

// La salida renueva la copia de respaldo: copiar el archivo cerrado con una lectura
// abierta y comprobar la copia antes de darle su nombre. Al lado, la vara cruda: copiar el
// archivo y un quick_check con el motor tal cual.
void SalirRenovandoRespaldo(benchmark::State& estado)
{
    Instalacion instalacion;
    estado.counters["MB"] = instalacion.Megas();
    for (auto _ : estado)
        if (!ActualizarRespaldo()) estado.SkipWithError("no se renovó la copia de respaldo");
}
BENCHMARK(SalirRenovandoRespaldo)->Unit(benchmark::kSecond)->Iterations(Vueltas(3))->UseRealTime();

void CopiarYComprobarCrudo(benchmark::State& estado)
{
    Instalacion instalacion;
    estado.counters["MB"] = instalacion.Megas();
    const QString copia = instalacion.carpeta.filePath(QStringLiteral("crudo.mdb"));
    for (auto _ : estado) {
        if (!CopiarYComprobarArchivoCrudo(RutaBaseDatos(), copia))
            estado.SkipWithError("la copia cruda no pasó quick_check");
    }
}
BENCHMARK(CopiarYComprobarCrudo)->Unit(benchmark::kSecond)->Iterations(Vueltas(3))->UseRealTime();

}  // namespace
