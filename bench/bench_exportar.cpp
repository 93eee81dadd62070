// Mide la exportación de un reporte grande a un libro .xlsx desde su plantilla: la
// consulta, el libro escrito en memoria constante y el archivo guardado en Exportados.
#include "export/Exportar.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Programa.h"
#include "shared/Servicios.h"
#include "shared/ValoresCompartidos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "EscritorioBanco.h"

namespace {


// Una plantilla como la de los movimientos del almacén: nueve columnas con tipo y formato.
const char* const kPlantilla = R"({
  "formatos": {"texto": {"borde": 1}, "entero": {"borde": 1, "numero": "#,##0"},
               "importe": {"borde": 1, "numero": "#,##0.00"}, "fecha": {"borde": 1, "numero": "dd/mm/yyyy"},
               "titulo": {"negrita": true, "tamano": 14}},
  "columnas": [{"columnas": "A", "ancho": 10}, {"columnas": "B", "ancho": 40}, {"columnas": "C:I", "ancho": 14}],
  "celdas": [{"celda": "A2", "texto": "Movimientos", "formato": "titulo"}, {"celda": "A15", "texto": "Impreso por:"}],
  "datos": {"filaInicial": 10, "columnas": [
    {"columnas": "A:E", "tipo": "texto", "formato": "texto"}, {"columnas": "F", "tipo": "fecha", "formato": "fecha"},
    {"columnas": "G", "tipo": "entero", "formato": "entero"}, {"columnas": "H:I", "tipo": "decimal", "formato": "importe"}]},
  "impresion": {"orientacion": "horizontal", "ajustarAncho": true, "filasTitulo": "9", "pie": "&CPágina &P de &N"}
})";

struct Entorno {
    QTemporaryDir carpeta;
    EscritorioBanco escritorio;

    explicit Entorno(int filas)
    {
        FijarCarpetaPrograma(carpeta.path());
        QDir(carpeta.path()).mkpath("Reportes");
        QFile plantilla(carpeta.filePath("Reportes/Movimientos.zok"));
        plantilla.open(QIODevice::WriteOnly);
        plantilla.write(kPlantilla);
        plantilla.close();

        BaseDatos::Crear(RutaBaseDatos(), Configuracion::ClaveBaseDatos())
            ->EjecutarGuion("CREATE TABLE TblMovimiento (MovId INTEGER, SelCod TEXT, SelNom TEXT, SelFof TEXT, "
                            "SelCon TEXT, LotNro TEXT, LotVen TEXT, MovCan INTEGER, MovCos TEXT);");
        AbrirBaseDatos();
        Transaccion t(ConexionActual());
        Consulta alta(ConexionActual(), "INSERT INTO TblMovimiento VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (int i = 1; i <= filas; ++i) {
            alta.Enlazar({i, QString("MED%1").arg(i % 3000, 4, 10, QChar('0')),
                          QString("Suministro de prueba número %1").arg(i), "Tableta", "500 mg",
                          QString("L-%1").arg(i % 997), QString("2027-%1-15").arg(1 + i % 12, 2, 10, QChar('0')),
                          i % 500 + 1, QString("%1.%2").arg(i % 90 + 1).arg(i % 100, 2, 10, QChar('0'))});
            alta.Ejecutar();
        }
        t.Confirmar();
        TotalRegistros = filas;
    }
    ~Entorno()
    {
        CerrarBaseDatos();
        FijarCarpetaPrograma(QString());
    }
};

void ExportarReporteGrande(benchmark::State& estado)
{
    Entorno entorno(int(estado.range(0)));
    for (auto _ : estado) {
        const QString ruta = ExportarReporte(
            "SELECT SelCod AS Cod, SelNom AS Nom, SelFof AS Fof, SelCon AS Con, LotNro AS Lot, LotVen AS Ven, "
            "MovCan AS Can, MovCos AS Cos, MovCan * MovCos AS Val FROM TblMovimiento WHERE MovId > ? ORDER BY MovId",
            {0},
            {.Plantilla = "\\Reportes\\Movimientos.zok",
             .FilaInicial = 10,
             .ClaveReporte = "Movimientos",
             .ProtegerHoja = true});
        estado.PauseTiming();
        if (ruta.isEmpty()) estado.SkipWithError("no se escribió el libro");
        QFile::remove(ruta);
        estado.ResumeTiming();
    }
    estado.SetItemsProcessed(estado.iterations() * estado.range(0));
}
BENCHMARK(ExportarReporteGrande)->Arg(10000)->Arg(20000)->Iterations(5)->Unit(benchmark::kMillisecond);

// Una grilla en memoria, como la que muestra una ventana.
class GrillaMedida : public LectorGrilla {
public:
    GrillaMedida(int filas, int columnas) : filas_(filas), columnas_(columnas) {}
    int Filas() const override { return filas_ + 1; }
    int Columnas() const override { return columnas_; }
    QString Texto(int fila, int columna) const override
    {
        return fila == 0 ? QString("Columna %1").arg(columna) : QString("%1-%2").arg(fila).arg(columna);
    }

private:
    int filas_, columnas_;
};

// F5 en una grilla grande: la plantilla genérica, respondiendo que sí a cada pregunta.
void ExportarGrillaGrande(benchmark::State& estado)
{
    Entorno entorno(0);
    // La plantilla genérica del programa, junto a este fuente.
    const QString recursos = QFileInfo(QString::fromUtf8(__FILE__)).dir().filePath("../resources");
    QFile::copy(recursos + "/Reportes/OtrRep.zok", entorno.carpeta.filePath("Reportes/OtrRep.zok"));
    const GrillaMedida grilla(int(estado.range(0)), 12);
    for (auto _ : estado) {
        const QString ruta =
            ExportarGrilla(grilla, {.Plantilla = "\\Reportes\\OtrRep.zok", .FilaInicial = 5, .ClaveReporte = "OtrRep"});
        estado.PauseTiming();
        if (ruta.isEmpty()) estado.SkipWithError("no se escribió el libro");
        QFile::remove(ruta);
        estado.ResumeTiming();
    }
    estado.SetItemsProcessed(estado.iterations() * estado.range(0));
}
BENCHMARK(ExportarGrillaGrande)->Arg(20000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication aplicacion(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
