#include "database/AvanceRespaldo.h"

#include "shared/BackUp.h"
#include "shared/BaseDatos.h"

#include <sqlcipher/sqlite3.h>

#include <QScopeGuard>

#include <algorithm>
#include <utility>

namespace {

// Cada cuántas instrucciones del motor se mira lo que leyó.
constexpr int kInstruccionesAvisoRespaldo = 1000;
// Una confirmación de la copia (llevarla al disco) tarda como leer y copiar tantas páginas:
// medido en bases de 0,3 a 120 MB, entre 170 y 770 según lo ocupado que esté el disco.
constexpr qint64 kPaginasConfirmacionRespaldo = 256;

// Lo que cuesta cada parte en páginas, para repartirle la barra: la copia, su comprobación
// (leerla una vez, abrirla con su clave, y la revisión con que la recibiría la restauración,
// que lee otra vez el libro), la copia de seguridad (sus bytes) y ponerla en su lugar.
struct PartesRespaldo {
    qint64 exportacion;
    qint64 comprobacion;
    qint64 seguridad;
    qint64 final;
};

}  // namespace

AvanceRespaldo::AvanceRespaldo(const QString& titulo, bool conSeguridad)
    : progreso_(titulo, kPasos),
      conSeguridad_(conSeguridad)
{}

// Las páginas de la base, que la copia lee una vez, y sus confirmaciones: la de cada tabla e
// índice que crea, la de las filas de cada tabla y la de los datos de la base.
void AvanceRespaldo::Estimar(BaseDatos& origen)
{
    static const char* const kPaginasRespaldo = "PRAGMA page_count";
    static const char* const kConfirmacionesRespaldo =
        "SELECT count(*) + total(type = 'table') + 1 FROM sqlite_master WHERE rootpage > 0";
    const qint64 paginas = origen.Valor(kPaginasRespaldo).toLongLong();
    const qint64 confirmaciones = origen.Valor(kConfirmacionesRespaldo).toLongLong();
    estimadas_ = std::max<qint64>(paginas + confirmaciones * kPaginasConfirmacionRespaldo, 1);
    const PartesRespaldo partes{
        .exportacion = estimadas_,
        // Medido en la base nacional de 334 MB: 1,2 s la lectura y 2,2 s la revisión, frente a
        // 15 s de la copia.
        .comprobacion = paginas / 8 + paginas / 5 + kPaginasConfirmacionRespaldo,
        .seguridad = conSeguridad_ ? paginas / 16 + kPaginasConfirmacionRespaldo : 0,
        .final = kPaginasConfirmacionRespaldo,
    };
    const qint64 total = partes.exportacion + partes.comprobacion + partes.seguridad + partes.final;
    // Cada parte que hay tiene al menos un paso, y la última termina en el último.
    const auto fin = [total](qint64 hasta, int desde, int quedan) {
        return std::clamp(int(hasta * kPasos / total), desde + 1, kPasos - quedan);
    };
    finExportacion_ = fin(partes.exportacion, paso_, 2 + (conSeguridad_ ? 1 : 0));
    finComprobacion_ = fin(partes.exportacion + partes.comprobacion, finExportacion_, 1 + (conSeguridad_ ? 1 : 0));
    finSeguridad_ = conSeguridad_ ? fin(total - partes.final, finComprobacion_, 1) : finComprobacion_;
}

void AvanceRespaldo::Exportar(BaseDatos& origen, const QString& ruta)
{
    Estimar(origen);
    motor_ = origen.Manejador();
    int alto = 0;
    sqlite3_db_status(motor_, SQLITE_DBSTATUS_CACHE_MISS, &leidasAntes_, &alto, 0);
    confirmaciones_ = 0;
    {
        const auto soltar = qScopeGuard([this] { motor_ = nullptr; });
        const GanchoPrestado progreso(origen, GanchoMotor::Progreso,
                                      {.aviso = [this] { Contar(); }, .instrucciones = kInstruccionesAvisoRespaldo});
        const GanchoPrestado confirmacion(origen, GanchoMotor::Confirmacion, {.aviso = [this] {
                                              ++confirmaciones_;
                                              Contar();
                                          }});
        ExportarBaseDatos(origen, ruta);
    }
    AvanzarHasta(finExportacion_);
}

// Lo que lleva la exportación, sin llegar al fin de su parte hasta que termine.
// Lo que la barra lance corta la exportación: la conexión lo guarda y lo lanza al volver.
void AvanceRespaldo::Contar()
{
    int leidas = 0;
    int alto = 0;
    sqlite3_db_status(motor_, SQLITE_DBSTATUS_CACHE_MISS, &leidas, &alto, 0);
    const qint64 hechas = (leidas - leidasAntes_) + confirmaciones_ * kPaginasConfirmacionRespaldo;
    const double fraccion = std::min(1.0, double(hechas) / double(estimadas_));
    const int paso = std::min(int(fraccion * finExportacion_), finExportacion_ - 1);
    AvanzarHasta(paso);
}

void AvanceRespaldo::AvanzarHasta(int paso)
{
    if (paso <= paso_) return;
    paso_ = paso;
    progreso_.AvanzarHasta(paso_);
}
