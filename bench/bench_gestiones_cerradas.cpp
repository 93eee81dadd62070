// Comprobar el archivo de una gestión cerrada de unos 280 MB (el libro de un millón de
// filas) antes de abrirlo: la copia privada y las siete comprobaciones, frente a lo mínimo
// que cualquier lector de un archivo ajeno paga (la copia y "PRAGMA quick_check" del mismo
// archivo), y la apertura entera para reportes.
#include "GeneradorDatos.h"

#include "admin/AperturaGestion.h"
#include "admin/GestionesCerradas.h"
#include "database/CrearBaseDatos.h"
#include "shared/BackUp.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Programa.h"
#include "shared/ValoresConexion.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "EscritorioBanco.h"
#include "TamanoBanco.h"

#include <cstdio>

namespace {

const generador::ParametrosLibro kLibroGestion;

// La carpeta del programa con la base principal y el archivo de la gestión cerrada: el
// libro, con su gestión abierta y los reportes de fin de año.
struct EntornoGestionCerrada {
    QTemporaryDir carpeta;
    QString archivo;
    EscritorioBanco escritorio;

    EntornoGestionCerrada()
    {
        FijarCarpetaPrograma(carpeta.path());
        CrearBaseDatos(RutaBaseDatos());
        archivo = RutaPrograma(QStringLiteral("bdQuma_%1.mdb").arg(kLibroGestion.anio));
        QFile::copy(QDir(generador::CarpetaLibro(kLibroGestion)).filePath(kArchivoBaseDatos), archivo);
        auto bd = BaseDatos::Abrir(archivo, Configuracion::ClaveBaseDatos());
        bd->Ejecutar("UPDATE TblAdministrativos SET AdmCod = 'BANCO'");
        bd->Ejecutar("INSERT INTO TblIMMCs (IMMCId, IMMCNro, GesId) VALUES (9001, 12, 2)");
        bd->Ejecutar("INSERT INTO TblRAACs (RAACId, RAACNro, RAACMes, GesId) VALUES (9001, 12, 'diciembre', 2)");
        bd->Ejecutar("INSERT INTO TblCPTCs (CPTCId, CPTCNro, GesId) VALUES (9001, 4, 2)");
        bd.reset();
        BaseDatos::Abrir(RutaBaseDatos(), Configuracion::ClaveBaseDatos())
            ->Ejecutar("UPDATE TblAdministrativos SET AdmCod = 'BANCO'");
        VersionBaseDatos = 12;
        std::fprintf(stderr, "%s: %.1f MB\n", qPrintable(archivo), QFileInfo(archivo).size() / 1e6);
    }
    ~EntornoGestionCerrada()
    {
        CerrarBaseDatos();
        FijarCarpetaPrograma(QString());
    }
};

// Lo mínimo: la copia privada y quick_check sobre ella.
void CopiaYQuickCheck(benchmark::State& estado)
{
    EntornoGestionCerrada entorno;
    const QString copia = RutaPrograma(QStringLiteral("copia.quma-tmp"));
    for (auto _ : estado) {
        QFile::remove(copia);
        CopiarArchivoAjeno(entorno.archivo, copia);
        auto bd = BaseDatos::Abrir(copia, Configuracion::ClaveBaseDatos(), BaseDatos::Modo::SoloLectura);
        benchmark::DoNotOptimize(bd->Valor("PRAGMA quick_check"));
    }
    QFile::remove(copia);
}

// La copia privada y las siete comprobaciones (con la revisión de la copia: clave,
// quick_check, tablas simples y el esquema de su versión).
void CopiaYComprobaciones(benchmark::State& estado)
{
    EntornoGestionCerrada entorno;
    const QString copia = RutaPrograma(QStringLiteral("copia.quma-tmp"));
    const QString codigo = CodigoInstitucionGuardado();
    for (auto _ : estado) {
        QFile::remove(copia);
        CopiarArchivoAjeno(entorno.archivo, copia);
        const RevisionGestion revision = RevisarArchivoGestion(copia, kLibroGestion.anio, codigo, copia);
        if (!revision.Valida()) {
            estado.SkipWithError(qPrintable(revision.mensaje));
            break;
        }
    }
    QFile::remove(copia);
}

// La apertura entera: la copia comprobada en lugar del archivo, y el programa en la
// gestión cerrada (sólo lectura, con sus tablas de marcas).
void AbrirGestionCerradaEntera(benchmark::State& estado)
{
    EntornoGestionCerrada entorno;
    for (auto _ : estado) {
        CerrarBaseDatos();
        GestionCerradaAbierta = false;
        EtapaActual = 13;
        if (AbrirGestionCerrada(kLibroGestion.anio, DireccionGestion(kLibroGestion.anio)) !=
            ResultadoGestionCerrada::Hecho) {
            estado.SkipWithError("no se abrió la gestión cerrada");
            break;
        }
    }
    GestionCerradaAbierta = false;
}

BENCHMARK(CopiaYQuickCheck)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(3));
BENCHMARK(CopiaYComprobaciones)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(3));
BENCHMARK(AbrirGestionCerradaEntera)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(3));

}  // namespace
