// Mide la actualización de la lista de medicamentos esenciales con 5.000 medicamentos:
// la aplicación (quitar la lista, escribirla, conciliar 2.000 seleccionados, registrar la
// actualización, todo en una transacción) y el examen del archivo.
#include "database/CrearBaseDatos.h"
#include "reference/AplicarActualizacion.h"
#include "reference/ArchivoActualizacion.h"
#include "reference/ExamenActualizacion.h"
#include "reference/TiposActualizacion.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Programa.h"
#include "shared/Servicios.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "EscritorioBanco.h"
#include "TamanoBanco.h"

#include <cstdlib>

namespace {

constexpr int kMedicamentos = 5000;
constexpr int kSeleccionados = 2000;
const QDate kFecha(2025, 1, 15);

QString Codigo(int i) { return QStringLiteral("M%1").arg(i, 5, 10, QLatin1Char('0')); }

// Una base nueva que espera la lista de medicamentos y tiene suministros seleccionados
// de esa lista, y el archivo de la lista.
struct Entorno {
    QTemporaryDir carpeta;
    EscritorioBanco escritorio;
    QString archivo;

    Entorno()
    {
        FijarCarpetaPrograma(carpeta.path());
        CrearBaseDatos(RutaBaseDatos());
        AbrirBaseDatos();
        BaseDatos& bd = ConexionActual();
        Transaccion transaccion(bd);
        bd.Ejecutar("INSERT INTO TblActualizaciones (ActId, ActNom, ActFch, ActAct) VALUES (1, 'Medicamentos', ?, ?)",
                    {QDate(2000, 1, 1), kFecha});
        Consulta
            seleccionar(bd,
                        "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, "
                        "SelPor, SelSal, SelDis, SelCla, SelAct) VALUES (?, 1, ?, 'x', 'x', 'x', '0', 0, 0, 0, 0, 1)");
        for (int i = 1; i <= kSeleccionados; ++i) {
            seleccionar.Enlazar({i, Codigo(i * 2)});
            seleccionar.Ejecutar();
        }
        transaccion.Confirmar();

        ContenidoActualizacion contenido{"AdmActMed", -1, "Medicamentos 2025", kFecha, false, {}};
        TablaArchivo tabla{{"MedCod", "MedNom", "MedFof", "MedCon", "MedCos", "NivCod"}, {}};
        for (int i = 1; i <= kMedicamentos; ++i)
            tabla.filas.push_back({Codigo(i), QStringLiteral("Medicamento genérico número %1").arg(i),
                                   QStringLiteral("Comprimido recubierto"), QStringLiteral("%1 mg").arg(i % 900 + 5),
                                   QStringLiteral("%1.%2").arg(i % 40).arg(i % 100, 2, 10, QLatin1Char('0')),
                                   i % 3 + 1});
        contenido.tablas.emplace("TblMedicamentos", std::move(tabla));
        archivo = carpeta.filePath("Medicamentos.act");
        EscribirArchivoActualizacion(archivo, contenido);
    }

    ~Entorno()
    {
        CerrarBaseDatos();
        FijarCarpetaPrograma(QString());
    }

    ExamenActualizacion Examinar() const
    {
        ExamenActualizacion examen;
        if (ExaminarArchivoActualizacion(*BuscarTipoActualizacion("AdmActMed"), archivo, 0, kFecha, examen) !=
            ResultadoExamen::Aceptado)
            std::abort();
        return examen;
    }
};

void AplicarMedicamentos(benchmark::State& estado)
{
    Entorno entorno;
    ExamenActualizacion examen = entorno.Examinar();
    const TipoActualizacion& tipo = *BuscarTipoActualizacion("AdmActMed");
    for (auto _ : estado) AplicarActualizacion(tipo, examen, 0);
    estado.SetItemsProcessed(estado.iterations() * kMedicamentos);
}
BENCHMARK(AplicarMedicamentos)->Iterations(Vueltas(10))->Unit(benchmark::kMillisecond);

// El examen: la copia privada, su revisión (abrir con la clave, quick_check) y la lectura.
void ExaminarMedicamentos(benchmark::State& estado)
{
    Entorno entorno;
    for (auto _ : estado) benchmark::DoNotOptimize(entorno.Examinar());
    estado.SetItemsProcessed(estado.iterations() * kMedicamentos);
}
BENCHMARK(ExaminarMedicamentos)->Iterations(Vueltas(10))->Unit(benchmark::kMillisecond);

}  // namespace
