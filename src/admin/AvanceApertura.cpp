#include "admin/AvanceApertura.h"

#include "shared/disco/CapaAvance.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Cada cuántas instrucciones del motor se mira el trabajo hecho.
constexpr int kInstruccionesAvance = 2000;
// En la compactación, armar la copia en el temporal (escribirla) cuesta por byte como tres
// de los que se leen o escriben en la base o se leen de la copia al ponerla en su lugar:
// en la base nacional, armarla tarda la mitad de la compactación.
constexpr qint64 kPesoCopiaCompactacion = 3;
// Un archivo que se achica lo hace de a tramos; cada uno cuenta como un octavo de sus bytes
// (en la base nacional, liberar 3 GB tarda un segundo, como leer y escribir 400 MB en el
// resto de la compactación).
constexpr qint64 kTramoTruncado = 128 << 20;
constexpr qint64 kPesoTruncado = 8;
// La ventana de progreso dibuja cien barras: un paso visible son diez de los finos.
constexpr int kPasoVisible = kPasosApertura / 100;

// Dónde termina la parte de la apertura (la copia de respaldo, la transacción, la
// compactación) de un tramo que termina en el paso fin. Lo que la barra se adelanta por su
// reloj no deja ver terminada una parte antes que su trabajo, pero sí pasa de un tramo al
// siguiente de la misma parte (de los borrados al inventario de apertura, de éste a la
// confirmación): el tramo siguiente sigue desde donde está la barra.
int FinParteApertura(int fin)
{
    for (const int parte : {kFinCopiasApertura, kFinTransaccionApertura})
        if (fin <= parte) return parte;
    return kPasosApertura;
}

AvanceApertura* avanceEnCurso = nullptr;

void ContarApertura(qint64 bytes)
{
    if (avanceEnCurso) avanceEnCurso->Contar(bytes);
}

// Lo que cuentan los archivos del motor mientras dura la apertura (CapaAvance): lo escrito en
// un temporal con su peso, y lo que se achica un archivo, a un octavo de sus bytes. Una
// espera al disco no suma, pero la barra mira su reloj; es lo único que oye una barra que no
// cuenta los archivos.
void ContarArchivoApertura(CapaAvance::Trabajo trabajo, qint64 bytes)
{
    if (!avanceEnCurso || (trabajo != CapaAvance::Trabajo::Espera && !avanceEnCurso->CuentaArchivos())) return;
    if (trabajo == CapaAvance::Trabajo::EscritoTemporal)
        avanceEnCurso->Contar(bytes * avanceEnCurso->PesoEscritoTemporal());
    else if (trabajo == CapaAvance::Trabajo::Achicado) avanceEnCurso->Contar(bytes / kPesoTruncado);
    else avanceEnCurso->Contar(bytes);
}

// Lo que la preparación hace en el motor, por las filas que recorre: el estado de los
// lotes busca en el libro las filas de cada lote, y la revisión del libro y los saldos al
// 31 de diciembre lo recorren entero (tres veces). Unas instrucciones por fila de cada uno,
// las que cuenta en la base nacional: con menos, la barra llegaba a su final con una décima
// parte del trabajo por hacer, y esperaba allí.
constexpr qint64 kInstruccionesFilaLibro = 113;
constexpr qint64 kInstruccionesLote = 100;

// Cada fila del inventario de apertura se arma en el programa (su lote, su fuente, su
// programa) más que en el motor, que cuenta por ella unas pocas instrucciones: en la barra
// vale lo que tarda, como tantos bytes de los borrados.
constexpr qint64 kBytesPorFilaInventario = 6 * kBytesPorAvisoApertura;

// Lo que la compactación lee y escribe en la base, su diario y su copia, por las páginas que
// la base ocupa sin las libres: las tablas se leen para armar la copia, y al ponerla en su
// lugar cada página se lee, se guarda en el diario y se escribe con la nueva (en la base
// nacional, algo menos de cuatro veces esas páginas). La copia pasa por su archivo en lo que
// no cabe en la cache de la compactación: se escribe una vez (con su peso,
// kPesoCopiaCompactacion) y se lee una vez. Lo estimado deja unos pasos de más para lo que no
// cuenta al final, borrar el diario, que la barra cubre adelantándose. La gestión nueva ya
// está confirmada: si la base no lo dice, vale el archivo entero.
qint64 BytesCopiaCompactacion(qint64 usadas)
{
    return std::max<qint64>(usadas - kCacheTrabajoKiB * 1024, 0) * (kPesoCopiaCompactacion + 1);
}

}  // namespace

AvanceApertura::AvanceApertura(const QString& titulo, qint64 bytesEstimados, Archivos archivos, int fin)
    : progreso_(titulo, kPasosApertura),
      estimados_(std::max<qint64>(bytesEstimados, 1)),
      adelanto_(kPasoVisible),
      finTramo_(fin),
      archivos_(archivos == Archivos::Contados)
{
    capa_.emplace(ContarArchivoApertura, kTramoTruncado);
    avanceEnCurso = this;
}

AvanceApertura::~AvanceApertura() { SoltarArchivos(); }

void AvanceApertura::SoltarArchivos()
{
    if (avanceEnCurso != this) return;
    capa_.reset();
    avanceEnCurso = nullptr;
}

void AvanceApertura::Contar(qint64 bytes)
{
    if (std::this_thread::get_id() != hilo_) {
        ajenos_ += bytes * pesoAjeno_;
        return;
    }
    if (!porFilas_) hechos_ += bytes;
    Mover();
}

void AvanceApertura::ContarFila()
{
    ++hechos_;
    Mover();
}

void AvanceApertura::EmpezarPorFilas(qint64 filas, int fin)
{
    EmpezarParte(filas, fin);
    porFilas_ = true;
}

void AvanceApertura::EmpezarAjeno(qint64 bytesEstimados, int fin)
{
    ajenosTramo_ = ajenos_;
    estimadosAjenos_ = std::max<qint64>(bytesEstimados, 1);
    pasoAjeno_ = hecho_;
    finAjeno_ = fin;
    ajenoTerminado_ = false;
}

void AvanceApertura::TerminarPropio() { hechos_ = std::max(hechos_, hechosTramo_ + estimados_); }

void AvanceApertura::EmpezarParte(qint64 bytesEstimados, int fin)
{
    hechosTramo_ = hechos_;
    pasoTramo_ = hecho_;
    finTramo_ = std::max(fin, hecho_ + 1);
    estimados_ = std::max<qint64>(bytesEstimados, 1);
    porFilas_ = false;
}

void AvanceApertura::EmpezarCompactacion(qint64 bytesEstimados)
{
    EmpezarParte(bytesEstimados, kPasosApertura);
    pesoEscritoTemporal_ = kPesoCopiaCompactacion;
}

void AvanceApertura::Revisar()
{
    if (!falla_) return;
    std::exception_ptr falla = falla_;
    falla_ = nullptr;
    std::rethrow_exception(falla);
}

void AvanceApertura::TerminarParte()
{
    Revisar();
    AvanzarHasta(finTramo_);
    Revisar();
}

void AvanceApertura::Terminar()
{
    Revisar();
    AvanzarHasta(kPasosApertura);
    Revisar();
}

void AvanceApertura::Estimar(qint64 bytes) { estimados_ = std::max<qint64>(bytes, 1); }

void AvanceApertura::Mover()
{
    const double propia = std::min(double(hechos_ - hechosTramo_) / double(estimados_), 1.0);
    const int contado = std::min({pasoTramo_ + int(propia * (finTramo_ - pasoTramo_)), ContadoAjeno(), finTramo_ - 1});
    // Donde el motor trabaja más lento por byte o por instrucción de lo estimado (buscar
    // claves una por una, la espera al otro hilo) la barra se adelanta a lo contado.
    AvanzarHasta(adelanto_.Hasta(hecho_, contado, FinParteApertura(finTramo_)));
}

int AvanceApertura::ContadoAjeno() const
{
    if (ajenoTerminado_) return kPasosApertura;
    const double hecha = std::min(1.0, double(ajenos_ - ajenosTramo_) / double(estimadosAjenos_));
    return pasoAjeno_ + int(hecha * (finAjeno_ - pasoAjeno_));
}

void AvanceApertura::AvanzarHasta(int paso)
{
    // De a un paso: quien mira el progreso ve cada uno.
    while (hecho_ < paso && !falla_) {
        try {
            progreso_.AvanzarHasta(++hecho_);
        } catch (...) {
            falla_ = std::current_exception();
        }
        adelanto_.Llegar(hecho_);
    }
}

void ContarFilaApertura()
{
    if (avanceEnCurso) avanceEnCurso->ContarFila();
}

VigiaApertura::VigiaApertura(BaseDatos& bd, qint64 bytesPorAviso)
    : gancho_(bd, GanchoMotor::Progreso,
              {.aviso = [bytesPorAviso] { ContarApertura(bytesPorAviso); }, .instrucciones = kInstruccionesAvance})
{}

qint64 BytesEstimadosPreparacion(BaseDatos& bd)
{
    const qint64 filas = bd.Valor("SELECT count(*) AS Nro FROM TblMovimiento AS a").toLongLong();
    const qint64 lotes = bd.Valor("SELECT count(*) AS Nro FROM TblLotes AS a").toLongLong();
    return (filas * kInstruccionesFilaLibro + lotes * kInstruccionesLote) * kBytesPorAvisoApertura /
           kInstruccionesAvance;
}

// Lo que lee la copia de respaldo: la base entera, una vez.
qint64 BytesEstimadosCopias(qint64 bytes) { return bytes; }

qint64 FilasInventarioApertura(const AperturaPreparada& apertura)
{
    return std::count_if(apertura.lotes.begin(), apertura.lotes.end(),
                         [](const SaldoLoteApertura& lote) { return lote.saldo > 0; });
}

// Los borrados recorren las páginas de las tablas que se vacían, lo que se rehace en la cache
// cuenta por sus instrucciones, los ordenamientos de los índices por sus archivos temporales
// y lo cambiado que no cabe en la cache por lo que se vuelca (en la base nacional, entre
// todo, 1,75 veces la base entera).
qint64 BytesEstimadosTransaccion(qint64 bytes) { return bytes * 7 / 4; }

// En la transacción cada aviso de instrucciones vale más que en la preparación.
qint64 BytesEstimadosRelectura(BaseDatos& bd)
{
    return BytesEstimadosPreparacion(bd) * kBytesPorAvisoTransaccion / kBytesPorAvisoApertura;
}

// El resto de la transacción, hasta su confirmación, es del inventario de apertura, que se
// cuenta por sus filas. Se reparten por lo que vale cada una.
int FinBorradosApertura(qint64 bytes, const AperturaPreparada& apertura)
{
    const qint64 borrados = BytesEstimadosTransaccion(bytes);
    const qint64 inventario = FilasInventarioApertura(apertura) * kBytesPorFilaInventario;
    constexpr int pasos = kFinTransaccionApertura - kPasosConfirmacionApertura - kFinCopiasApertura;
    return kFinCopiasApertura + int(pasos * borrados / std::max<qint64>(borrados + inventario, 1));
}

// Lo que escribe la confirmación: cada página cambiada que quedó en la cache, tantas como
// guardó el diario y a lo sumo la cache entera (las demás ya se volcaron).
qint64 BytesEstimadosConfirmacion(const BaseDatos& bd)
{
    return std::min(QFileInfo(bd.Ruta() + QStringLiteral("-journal")).size(), kCacheTransaccionAperturaKiB * 1024);
}

qint64 BytesEstimadosCopiasAjenas(qint64 bytes, bool archivoGestion)
{
    return bytes * kPesoRevisionCopias + (archivoGestion ? bytes * 2 : 0);
}

qint64 BytesEstimadosCompactacion(BaseDatos& bd)
{
    try {
        const qint64 pagina = bd.Valor("PRAGMA page_size").toLongLong();
        const qint64 libres = bd.Valor("PRAGMA freelist_count").toLongLong() * pagina;
        const qint64 usadas = bd.Valor("PRAGMA page_count").toLongLong() * pagina - libres;
        // Al final el archivo se achica en lo que estaba libre (de a tramos, CapaAvance), y
        // la confirmación lleva la base al disco y borra el diario.
        return usadas * 25 / 6 + BytesCopiaCompactacion(usadas) + libres / kPesoTruncado;
    } catch (const ErrorBaseDatos&) {
        const qint64 tamano = QFileInfo(bd.Ruta()).size();
        return tamano * 25 / 6 + BytesCopiaCompactacion(tamano);
    }
}
