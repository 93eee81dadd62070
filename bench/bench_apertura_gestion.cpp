// Abrir la gestión siguiente en una base de escala nacional (un millón de filas de libro y
// un año de reportes de 500 puntos): la preparación (estado de los lotes, contadores y
// saldos al 31 de diciembre), y de la apertura la copia de respaldo, la transacción
// (gestiones, borrados e inventario de apertura, mientras otro hilo revisa esa copia y hace
// de ella el archivo de la gestión cerrada) y la compactación, por separado, con la mayor
// pausa del progreso desde el clic (la preparación
// incluida) y dónde termina; además, en cada ronda, cada pausa de más de un segundo y cada
// sentencia que tardó más que eso, con los pasos que la barra avanzó mientras corría.
//
// La vara de medida, en la misma corrida y sobre el mismo archivo, alternada ronda a ronda
// con la apertura: los borrados del año como sentencias DELETE sin más, en una transacción
// (base:1), y el piso de borrar en el mismo archivo: vaciar sin más las tablas que la
// apertura vacía o rehace, que obliga al motor a leer cada una de sus páginas. Cinco
// rondas; se informan las medianas. QUMA_RONDAS_APERTURA cambia las rondas y base:0 corre
// sólo la apertura (para perfilarla). Con QUMA_TRAZA_APERTURA=<archivo>, cada paso fino de la
// barra de cada ronda se agrega a ese archivo: la ronda, los segundos desde el clic, el paso
// y la ventana ("p" la preparación, "a" la apertura), para ver dónde se queda quieta.
//
// De cada parte de la apertura también el pico de memoria del proceso y lo que leyó de los
// archivos de base frente a lo que el motor pidió (LecturasBanco): cifras que no cambian con
// la carga de la máquina.
//
// En cada ronda, el saldo de cada suministro al 31 de diciembre antes de la apertura y en el
// inventario de apertura después: la apertura no crea ni pierde existencias, y una ronda en
// que difieren falla.
//
// En cada ronda, aparte y sobre una copia preparada otra vez: lo que cuesta, con la base tomada,
// saber que el libro sigue como lo leyó la preparación, y lo que cuesta leerlo otra vez cuando
// otra copia del programa confirmó algo entretanto.
//
// Aparte, el archivo de la gestión cerrada solo: el del programa alternado con el de antes.
#include "EscritorioBanco.h"
#include "GeneradorDatos.h"
#include "LecturasBanco.h"
#include "MedidaProceso.h"

#include "admin/AperturaGestion.h"
#include "admin/InventarioApertura.h"
#include "shared/BackUp.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/DatosIngreso.h"
#include "shared/Programa.h"
#include "shared/ValoresIngreso.h"
#include "shared/copias/CopiaArchivo.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kAnioBanco = 2021;
// La ventana de progreso se mueve cuando cambia su barra, de cien.
constexpr qint64 kBarrasBanco = 100;
// Las pausas que se informan una por una.
constexpr double kPausaLarga = 1.0;

// Anota, desde que empieza la preparación ("Cargando...") hasta que se cierra la ventana
// de la apertura, la mayor pausa entre dos movimientos visibles del progreso (una ventana
// que se abre o se cierra, su barra que cambia) y dónde termina: el título, el paso y los
// segundos desde el comienzo. También cuándo aparece el archivo de la gestión cerrada y
// cuándo se confirma la transacción. De cada parte (la preparación, la copia de respaldo,
// la transacción y la compactación, que empieza con la confirmación) anota el pico de
// memoria y lo leído.
class EscritorioApertura : public EscritorioBanco {
public:
    enum Parte { Preparacion, Copia, Transaccion, Compactacion, kPartes };
    struct MedidaParte {
        double picoMiB = 0;
        LecturasBanco::Cuenta desde;
        LecturasBanco::Cuenta hasta;
    };

    explicit EscritorioApertura(const LecturasBanco& lecturas) : lecturas_(lecturas) {}

    // El clic del usuario: empieza la cuenta de las pausas.
    void Empezar()
    {
        reloj_.start();
        ultimo_ = 0;
        mayorPausa = 0;
        movimientos = 0;
        abierta = transaccion = confirmada = fin = -1;
        dondePausa.clear();
        pausasLargas.clear();
        partes = {};
        parte_ = Preparacion;
        ReiniciarPicoMemoria();
        partes[size_t(parte_)].desde = lecturas_.Tomar();
    }
    void Iniciar(const QString& titulo, int total) override
    {
        titulo_ = titulo;
        abriendo_ = titulo.startsWith(QLatin1String("Abriendo"));
        total_ = total;
        barra_ = 0;
        Mover(0);
        if (abriendo_) {
            abierta = ultimo_;
            PasarA(Copia);
        }
    }
    void Avanzar(int hecho) override
    {
        paso = hecho;
        const double ahora = Ahora();
        if (trazando_)
            traza +=
                QStringLiteral("%1 %2 %3 %4\n").arg(ronda).arg(ahora, 0, 'f', 3).arg(hecho).arg(abriendo_ ? 'a' : 'p');
        if (abriendo_ && transaccion < 0 && QFile::exists(RutaBaseDatos() + QStringLiteral("-journal"))) {
            transaccion = ahora;
            PasarA(Transaccion);
        }
        const qint64 barra = total_ > 0 ? qint64(hecho) * kBarrasBanco / total_ : hecho;
        if (barra == barra_) return;
        barra_ = barra;
        Mover(hecho);
    }
    // La transacción de la apertura: la primera que cambia la base principal después de que
    // la apertura empezó a escribir en ella.
    void Confirmada(sqlite3* db)
    {
        if (!abriendo_ || transaccion < 0 || confirmada >= 0) return;
        if (QFileInfo(QString::fromUtf8(sqlite3_db_filename(db, "main"))) != QFileInfo(RutaBaseDatos())) return;
        confirmada = Ahora();
        PasarA(Compactacion);
    }
    void Terminar() override
    {
        Mover(total_);
        if (abriendo_) {
            fin = ultimo_;
            PasarA(kPartes);
        }
        abriendo_ = false;
    }

    // El pico de la apertura entera: el mayor de sus partes.
    double PicoMiB() const
    {
        double pico = 0;
        for (const MedidaParte& medida : partes) pico = std::max(pico, medida.picoMiB);
        return pico;
    }

    int paso = 0;  // el último paso recibido, se vea o no en la barra
    double mayorPausa = 0;
    QString dondePausa;        // dónde termina la mayor pausa
    QStringList pausasLargas;  // cada pausa de más de un segundo y dónde termina
    int movimientos = 0;
    double abierta = -1;      // se abre la ventana de la apertura
    double transaccion = -1;  // la transacción de la apertura ya escribe (existe su diario)
    double confirmada = -1;   // la transacción de la apertura se confirmó
    double fin = -1;
    std::array<MedidaParte, kPartes> partes;
    int ronda = 0;
    QString traza;

private:
    double Ahora() const { return double(reloj_.nsecsElapsed()) / 1e9; }
    // La parte en curso termina: su pico y lo leído; el pico vuelve a contar desde aquí.
    void PasarA(int siguiente)
    {
        if (parte_ >= kPartes) return;
        const LecturasBanco::Cuenta ahora = lecturas_.Tomar();
        partes[size_t(parte_)].picoMiB = MemoriaKiB("VmHWM:") / 1024;
        partes[size_t(parte_)].hasta = ahora;
        ReiniciarPicoMemoria();
        parte_ = siguiente;
        if (parte_ < kPartes) partes[size_t(parte_)].desde = ahora;
    }
    void Mover(int hecho)
    {
        if (!reloj_.isValid()) return;
        const double ahora = Ahora();
        ++movimientos;
        const QString donde = QStringLiteral("\"%1\" paso %2 de %3, a los %4 s")
                                  .arg(titulo_)
                                  .arg(hecho)
                                  .arg(total_)
                                  .arg(ahora, 0, 'f', 1);
        if (ahora - ultimo_ > kPausaLarga)
            pausasLargas << QStringLiteral("%1 s hasta %2").arg(ahora - ultimo_, 0, 'f', 2).arg(donde);
        if (ahora - ultimo_ > mayorPausa) {
            mayorPausa = ahora - ultimo_;
            dondePausa = donde;
        }
        ultimo_ = ahora;
    }

    bool abriendo_ = false;
    QString titulo_;
    int total_ = 0;
    qint64 barra_ = 0;
    QElapsedTimer reloj_;
    double ultimo_ = 0;
    const LecturasBanco& lecturas_;
    int parte_ = kPartes;
    const bool trazando_ = !qEnvironmentVariableIsEmpty("QUMA_TRAZA_APERTURA");
};

EscritorioApertura* escritorioEnCurso = nullptr;

// Una sola sentencia que dura más que una pausa larga se informa con su texto: es la que
// no deja moverse a la barra.
// Con los pasos que la barra avanzó mientras corría.
int pasoSentencia = 0;
int AnotarSentenciaLarga(unsigned tipo, void*, void* sentencia, void* nanosegundos)
{
    if (!escritorioEnCurso) return 0;
    if (tipo == SQLITE_TRACE_STMT) {
        pasoSentencia = escritorioEnCurso->paso;
        // La confirmación empieza con su COMMIT: el gancho de confirmación es de la conexión.
        // Las sentencias internas de SQLCipher no guardan su texto.
        auto* confirmacion = static_cast<sqlite3_stmt*>(sentencia);
        const char* texto = sqlite3_sql(confirmacion);
        if (texto && std::string_view(texto) == "COMMIT")
            escritorioEnCurso->Confirmada(sqlite3_db_handle(confirmacion));
        return 0;
    }
    const double segundos = double(*static_cast<sqlite3_int64*>(nanosegundos)) / 1e9;
    if (segundos > kPausaLarga)
        std::fprintf(stderr, "  sentencia de %.2f s, pasos %d a %d: %.160s\n", segundos, pasoSentencia,
                     escritorioEnCurso->paso, sqlite3_sql(static_cast<sqlite3_stmt*>(sentencia)));
    return 0;
}

// Cada conexión que se abre avisa al banco cuando confirma una transacción, y de cada
// sentencia larga.
int VigilarConfirmaciones(sqlite3* db, char**, const sqlite3_api_routines*)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, &AnotarSentenciaLarga, nullptr);
    return SQLITE_OK;
}

// Los borrados del año como los escribiría cualquiera: cada tabla vaciada o con su
// condición, en el orden de las líneas antes que sus encabezados.
const char* const kBorradosSimples[] = {
    "DELETE FROM TblMovimiento",
    "DELETE FROM TblModificaciones",
    "DELETE FROM TblErrores",
    "DELETE FROM TblIMMC",
    "DELETE FROM TblIMMCs",
    "DELETE FROM TblIMMCP",
    "DELETE FROM TblIMMCPs",
    "DELETE FROM TblRAAC",
    "DELETE FROM TblRAACs",
    "DELETE FROM TblRAA",
    "DELETE FROM TblRAAs",
    "DELETE FROM TblIFVC",
    "DELETE FROM TblIFVCs",
    "DELETE FROM TblIFV",
    "DELETE FROM TblIFVs",
    "DELETE FROM TblEntradas WHERE EntId > 0",
    "DELETE FROM TblPositivos WHERE PosId > 0",
    "DELETE FROM TblNegativos WHERE NegId > 0",
    "DELETE FROM TblSalidas WHERE SalId > 0",
    "DELETE FROM TblLotes WHERE LotId > 0",
    "DELETE FROM TblIMM WHERE IMMId IN (SELECT IMMId FROM TblIMMs WHERE IMMGes < ?1 OR (IMMGes = ?1 AND IMMNro < 12))",
    "DELETE FROM TblIMMs WHERE IMMGes < ?1 OR (IMMGes = ?1 AND IMMNro < 12)",
    "DELETE FROM TblIMMP WHERE IMMPId IN (SELECT IMMPId FROM TblIMMPs WHERE IMMPGes < ?1 OR (IMMPGes = ?1 AND "
    "IMMPNro < 12))",
    "DELETE FROM TblIMMPs WHERE IMMPGes < ?1 OR (IMMPGes = ?1 AND IMMPNro < 12)",
    "DELETE FROM TblCotizacion",
    "DELETE FROM TblCotizaciones",
    "DELETE FROM TblProgramacion",
    "DELETE FROM TblProgramaciones",
    "DELETE FROM TblSupervision",
    "DELETE FROM TblSupervisiones",
    "DELETE FROM TblMonitorear",
    "DELETE FROM TblReportados",
};

double BorrarSimple(const QString& ruta)
{
    QElapsedTimer reloj;
    reloj.start();
    auto bd = BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos());
    // La cache de la conexión principal con un archivo de este tamaño.
    bd->FijarCache(std::clamp<qint64>(QFileInfo(ruta).size() / 1024, kCacheTrabajoKiB, 256000));
    Transaccion transaccion(*bd);
    for (const char* sql : kBorradosSimples) {
        const bool conAnio = std::string_view(sql).find("?1") != std::string_view::npos;
        bd->Ejecutar(sql, conAnio ? QVariantList{kAnioBanco} : QVariantList{});
    }
    transaccion.Confirmar();
    return double(reloj.nsecsElapsed()) / 1e9;
}

// El piso de una apertura que borra en el mismo archivo: vaciar sin condición cada tabla
// que la apertura vacía o rehace (el motor lee cada página para liberarla), deshecho al
// final para que la misma copia sirva a la vara de medida.
const char* const kTablasVaciadas[] = {
    "TblMovimiento",     "TblModificaciones",
    "TblErrores",        "TblIMMC",
    "TblIMMCs",          "TblIMMCP",
    "TblIMMCPs",         "TblRAAC",
    "TblRAACs",          "TblRAA",
    "TblRAAs",           "TblIFVC",
    "TblIFVCs",          "TblIFV",
    "TblIFVs",           "TblIMM",
    "TblIMMP",           "TblCotizacion",
    "TblCotizaciones",   "TblProgramacion",
    "TblProgramaciones", "TblSupervision",
    "TblSupervisiones",  "TblMonitorear",
    "TblReportados",
};

// Pasa el archivo por la memoria del sistema, como lo dejan la copia de respaldo y el
// archivo de la gestión cerrada antes de la transacción de la apertura.
void LeerArchivoEntero(const QString& ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) return;
    while (!archivo.read(1 << 20).isEmpty()) {}
}

double VaciarSinCondicion(const QString& ruta)
{
    LeerArchivoEntero(ruta);
    QElapsedTimer reloj;
    reloj.start();
    auto bd = BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos());
    bd->FijarCache(std::clamp<qint64>(QFileInfo(ruta).size() / 1024, kCacheTrabajoKiB, 256000));
    // Como la apertura: sin sobrescribir lo borrado y sin volcar páginas a mitad.
    bd->EjecutarGuion("PRAGMA secure_delete = OFF; PRAGMA temp_store = MEMORY; PRAGMA cache_spill = OFF;");
    bd->EjecutarGuion("BEGIN IMMEDIATE");
    for (const char* tabla : kTablasVaciadas) bd->Ejecutar(std::string("DELETE FROM ") + tabla);
    const double segundos = double(reloj.nsecsElapsed()) / 1e9;
    bd->EjecutarGuion("ROLLBACK");
    return segundos;
}

// El saldo de cada suministro en el libro de un archivo hasta el 31 de diciembre del año del
// banco: antes de la apertura, lo del cierre; después, el inventario de apertura.
std::map<int, qint64> SaldosSuministros(const QString& ruta)
{
    auto bd = BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos(), BaseDatos::Modo::SoloLectura);
    Consulta consulta(*bd,
                      "SELECT a.SelId AS Sel, sum(ifnull(a.MovEnt, 0) + ifnull(a.MovPos, 0) - ifnull(a.MovSal, 0) - "
                      "ifnull(a.MovNeg, 0)) AS Sdo FROM TblMovimiento AS a WHERE a.MovFch < ? GROUP BY a.SelId",
                      {QDate(kAnioBanco + 1, 1, 1)});
    std::map<int, qint64> saldos;
    while (consulta.Siguiente())
        if (consulta.Largo("Sdo") != 0) saldos[consulta.Entero("Sel")] = consulta.Largo("Sdo");
    return saldos;
}

qint64 TotalSaldos(const std::map<int, qint64>& saldos)
{
    qint64 total = 0;
    for (const auto& [suministro, saldo] : saldos) total += saldo;
    return total;
}

// Los suministros cuyo saldo cambió.
int SuministrosDistintos(const std::map<int, qint64>& antes, const std::map<int, qint64>& despues)
{
    std::map<int, qint64> diferencias = antes;
    for (const auto& [suministro, saldo] : despues) diferencias[suministro] -= saldo;
    return int(std::count_if(diferencias.begin(), diferencias.end(), [](const auto& d) { return d.second != 0; }));
}

double Mediana(std::vector<double> valores)
{
    if (valores.empty()) return 0;
    std::sort(valores.begin(), valores.end());
    const size_t medio = valores.size() / 2;
    return valores.size() % 2 ? valores[medio] : (valores[medio - 1] + valores[medio]) / 2;
}

const char* const kNombresPartes[] = {"preparacion", "copia", "transaccion", "compactacion"};

// Una línea por parte: su pico de memoria y lo que leyó frente a lo que el motor pidió.
void InformarPartes(const EscritorioApertura& escritorio)
{
    for (int parte = 0; parte < EscritorioApertura::kPartes; ++parte) {
        const EscritorioApertura::MedidaParte& medida = escritorio.partes[size_t(parte)];
        const double pedidos = double(medida.hasta.pedidos - medida.desde.pedidos) / 1e9;
        const double leidos = double(medida.hasta.leidos - medida.desde.leidos) / 1e9;
        std::fprintf(stderr, "  %-12s pico %4.0f MiB, leídos %7.2f GB de %7.2f GB pedidos (%.2f veces)\n",
                     kNombresPartes[parte], medida.picoMiB, leidos, pedidos, pedidos > 0 ? leidos / pedidos : 0.0);
    }
}

void AgregarTraza(const QString& traza)
{
    QFile archivo(qEnvironmentVariable("QUMA_TRAZA_APERTURA"));
    if (traza.isEmpty() || !archivo.open(QIODevice::Append)) return;
    archivo.write(traza.toUtf8());
}

// Lo que cuesta, con la base tomada como la toma la apertura, saber que el libro sigue como lo
// leyó la preparación (la marca de la base): la primera vez y en promedio de muchas. Y lo que
// cuesta leerlo otra vez cuando no sigue, con lo que la relectura halla: los mismos saldos.
struct ComprobacionLibro {
    bool comoPreparado = false;
    bool mismosSaldos = false;
    double primeraUs = 0;
    double promedioUs = 0;
    double relecturaS = 0;
};

ComprobacionLibro MedirComprobacionLibro()
{
    ComprobacionLibro medida;
    const auto apertura = PrepararApertura();
    if (!apertura) return medida;
    CerrarBaseDatos();
    auto bd = BaseDatos::Abrir(RutaBaseDatos(), Configuracion::ClaveBaseDatos());
    bd->EjecutarGuion("BEGIN IMMEDIATE");
    QElapsedTimer reloj;
    reloj.start();
    medida.comoPreparado = LibroComoPreparado(*bd, *apertura);
    medida.primeraUs = double(reloj.nsecsElapsed()) / 1e3;
    constexpr int kVeces = 1000;
    reloj.restart();
    for (int vez = 0; vez < kVeces; ++vez)
        medida.comoPreparado = medida.comoPreparado && LibroComoPreparado(*bd, *apertura);
    medida.promedioUs = double(reloj.nsecsElapsed()) / 1e3 / kVeces;
    AperturaPreparada releida;
    releida.cierre = apertura->cierre;
    reloj.restart();
    ExigirSaldosLotesApertura(*bd, releida);
    medida.relecturaS = double(reloj.nsecsElapsed()) / 1e9;
    medida.mismosSaldos = releida.saldosCierre == apertura->saldosCierre;
    bd->EjecutarGuion("ROLLBACK");
    return medida;
}

int RondasApertura()
{
    const int rondas = qEnvironmentVariableIntValue("QUMA_RONDAS_APERTURA");
    return rondas > 0 ? rondas : 5;
}

void AbrirGestionNacional(benchmark::State& estado)
{
    const bool conBase = estado.range(0) != 0;
    const QString origen = QDir(generador::CarpetaNacional()).filePath(kArchivoBaseDatos);
    QTemporaryDir carpeta;
    FijarCarpetaPrograma(carpeta.path());
    CodigoInstitucion = QStringLiteral("BANCO");
    UsuarioActual = 1;
    const LecturasBanco lecturas;
    EscritorioApertura escritorio(lecturas);
    escritorioEnCurso = &escritorio;
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&VigilarConfirmaciones));
    std::vector<double> preparacion, respaldo, transaccion, compactacion, total, pausa, base, piso;
    std::vector<double> pico, picos[EscritorioApertura::kPartes];
    std::vector<double> comprobacionPrimera, comprobacionPromedio, relectura;
    std::vector<EscritorioApertura::MedidaParte> compactaciones;
    int filasLotes = 0;
    int movimientos = 0;
    const std::map<int, qint64> saldosCierre = SaldosSuministros(origen);
    std::map<int, qint64> saldosApertura;
    const auto copiarOrigen = [&] {
        CerrarBaseDatos();
        for (const char* archivo : {"bdQuma.mdb", "bdRespaldo.mdb", "bdQuma_2021.mdb"})
            QFile::remove(RutaPrograma(archivo));
        QFile::copy(origen, RutaBaseDatos());
        // Como está la base de una instalación en reposo: entera en el disco. Lo que el banco
        // acaba de copiar, sin llevar, frenaría lo que la apertura escribe.
        LlevarArchivoADisco(RutaBaseDatos());
    };
    for (auto _ : estado) {
        for (int ronda = 0; ronda < RondasApertura(); ++ronda) {
            estado.PauseTiming();
            copiarOrigen();
            estado.ResumeTiming();
            QElapsedTimer reloj;
            reloj.start();
            escritorio.ronda = ronda + 1;
            escritorio.Empezar();
            const auto apertura = PrepararApertura();
            if (!apertura) {
                estado.SkipWithError("no se preparó la apertura");
                return;
            }
            const double preparada = double(reloj.nsecsElapsed()) / 1e9;
            filasLotes = int(apertura->lotes.size());
            if (AbrirGestionSiguiente(*apertura) != ResultadoApertura::Abierta) {
                estado.SkipWithError("no se abrió la gestión");
                return;
            }
            total.push_back(double(reloj.nsecsElapsed()) / 1e9);
            preparacion.push_back(preparada);
            pausa.push_back(escritorio.mayorPausa);
            std::fprintf(stderr, "Ronda %d: mayor pausa del progreso %.2f s, termina en %s\n", ronda + 1,
                         escritorio.mayorPausa, qPrintable(escritorio.dondePausa));
            InformarPartes(escritorio);
            AgregarTraza(escritorio.traza);
            escritorio.traza.clear();
            pico.push_back(escritorio.PicoMiB());
            for (int parte = 0; parte < EscritorioApertura::kPartes; ++parte)
                picos[parte].push_back(escritorio.partes[size_t(parte)].picoMiB);
            compactaciones.push_back(escritorio.partes[EscritorioApertura::Compactacion]);
            for (const QString& larga : escritorio.pausasLargas)
                std::fprintf(stderr, "  pausa de %s\n", qPrintable(larga));
            movimientos = escritorio.movimientos;
            estado.PauseTiming();
            CerrarBaseDatos();
            saldosApertura = SaldosSuministros(RutaBaseDatos());
            const int distintos = SuministrosDistintos(saldosCierre, saldosApertura);
            std::fprintf(stderr, "  saldo de %zu suministros: %lld al cierre, %lld en la apertura, %d distintos\n",
                         saldosCierre.size(), qlonglong(TotalSaldos(saldosCierre)),
                         qlonglong(TotalSaldos(saldosApertura)), distintos);
            estado.ResumeTiming();
            if (distintos > 0) {
                estado.SkipWithError("la apertura cambió el saldo de algún suministro");
                return;
            }
            if (escritorio.transaccion >= 0 && escritorio.confirmada >= 0) {
                respaldo.push_back(escritorio.transaccion - escritorio.abierta);
                transaccion.push_back(escritorio.confirmada - escritorio.transaccion);
                compactacion.push_back(escritorio.fin - escritorio.confirmada);
            }
            estado.PauseTiming();
            copiarOrigen();
            const ComprobacionLibro comprobacion = MedirComprobacionLibro();
            std::fprintf(stderr,
                         "  libro como se preparó: %.1f us la primera vez, %.2f us en promedio; releerlo %.2f s\n",
                         comprobacion.primeraUs, comprobacion.promedioUs, comprobacion.relecturaS);
            estado.ResumeTiming();
            if (!comprobacion.comoPreparado || !comprobacion.mismosSaldos) {
                estado.SkipWithError("la marca de la base o la relectura del libro no dan lo preparado");
                return;
            }
            comprobacionPrimera.push_back(comprobacion.primeraUs);
            comprobacionPromedio.push_back(comprobacion.promedioUs);
            relectura.push_back(comprobacion.relecturaS);
            if (!conBase) continue;
            estado.PauseTiming();
            copiarOrigen();
            piso.push_back(VaciarSinCondicion(RutaBaseDatos()));
            base.push_back(BorrarSimple(RutaBaseDatos()));
            estado.ResumeTiming();
        }
    }
    estado.counters["preparacion_s"] = Mediana(preparacion);
    // Desde que se abre la ventana: la copia de respaldo; después la transacción, con la
    // revisión de esa copia y el archivo de la gestión cerrada, que se hacen a la vez.
    estado.counters["copia_respaldo_s"] = Mediana(respaldo);
    estado.counters["transaccion_s"] = Mediana(transaccion);
    estado.counters["compactacion_s"] = Mediana(compactacion);
    estado.counters["apertura_total_s"] = Mediana(total);
    estado.counters["mayor_pausa_progreso_s"] = Mediana(pausa);
    estado.counters["movimientos_progreso"] = movimientos;
    estado.counters["pico_MiB"] = Mediana(pico);
    for (int parte = 0; parte < EscritorioApertura::kPartes; ++parte)
        estado.counters[std::string("pico_") + kNombresPartes[parte] + "_MiB"] = Mediana(picos[parte]);
    // La compactación de la ronda mediana por lo leído.
    std::sort(compactaciones.begin(), compactaciones.end(), [](const auto& a, const auto& b) {
        return a.hasta.leidos - a.desde.leidos < b.hasta.leidos - b.desde.leidos;
    });
    if (!compactaciones.empty()) {
        const auto& mediana = compactaciones[compactaciones.size() / 2];
        LecturasBanco::Informar(estado, "compactacion_", mediana.desde, mediana.hasta);
    }
    if (conBase) {
        estado.counters["base_borrados_simples_s"] = Mediana(base);
        estado.counters["transaccion_sobre_base"] = Mediana(transaccion) / Mediana(base);
        estado.counters["piso_vaciar_tablas_s"] = Mediana(piso);
    }
    estado.counters["libro_como_preparado_primera_us"] = Mediana(comprobacionPrimera);
    estado.counters["libro_como_preparado_promedio_us"] = Mediana(comprobacionPromedio);
    estado.counters["relectura_libro_s"] = Mediana(relectura);
    estado.counters["lotes_fuente_programa"] = filasLotes;
    estado.counters["saldo_cierre"] = double(TotalSaldos(saldosCierre));
    estado.counters["saldo_apertura"] = double(TotalSaldos(saldosApertura));
    estado.counters["MB"] = double(QFileInfo(origen).size()) / 1e6;
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&VigilarConfirmaciones));
    escritorioEnCurso = nullptr;
    CerrarBaseDatos();
    FijarCarpetaPrograma(QString());
}
BENCHMARK(AbrirGestionNacional)
    ->ArgName("base")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

// El archivo de la gestión cerrada, solo, con la base tomada para escribir como en la
// apertura y la copia de respaldo recién puesta al día: el del programa (la copia de
// respaldo copiada y comparada byte a byte) alternado ronda a ronda con el de antes (la
// base exportada por el motor y revisada entera). El archivo es el nacional; con
// QUMA_APERTURA_LIBRO=1, el libro de un millón de filas con que empieza.
void ArchivoGestionCerrada(benchmark::State& estado)
{
    const QString origen = qEnvironmentVariableIntValue("QUMA_APERTURA_LIBRO") == 1
                               ? QDir(generador::CarpetaLibro()).filePath(kArchivoBaseDatos)
                               : QDir(generador::CarpetaNacional()).filePath(kArchivoBaseDatos);
    QTemporaryDir carpeta;
    FijarCarpetaPrograma(carpeta.path());
    EscritorioBanco escritorio;
    const QStringList tablas = {QStringLiteral("TblAdministrativos"), QStringLiteral("TblGestion"),
                                QStringLiteral("TblMovimiento"), QStringLiteral("TblPuntos")};
    const QString destino = RutaPrograma(QStringLiteral("bdQuma_%1.mdb").arg(kAnioBanco));
    std::vector<double> programa, programaCpu, antes, antesCpu;
    for (auto _ : estado) {
        for (int ronda = 0; ronda < RondasApertura(); ++ronda) {
            for (const bool delPrograma : {true, false}) {
                estado.PauseTiming();
                CerrarBaseDatos();
                for (const QString& archivo : {RutaBaseDatos(), RutaRespaldo(), destino}) QFile::remove(archivo);
                QFile::copy(origen, RutaBaseDatos());
                const bool respaldo = ActualizarRespaldo();
                auto bd = BaseDatos::Abrir(RutaBaseDatos(), Configuracion::ClaveBaseDatos());
                bd->EjecutarGuion("BEGIN IMMEDIATE");
                estado.ResumeTiming();
                QString motivo;
                const MedidaProceso medida = MedirProceso([&] {
                    motivo = delPrograma ? CopiarRespaldoRevisado(RutaRespaldo(), destino)
                                         : CopiarBaseDatosSinAvisar(RutaBaseDatos(), destino, tablas);
                });
                bd->EjecutarGuion("ROLLBACK");
                if (!respaldo || !motivo.isEmpty()) {
                    estado.SkipWithError("no se escribió el archivo de la gestión cerrada");
                    return;
                }
                (delPrograma ? programa : antes).push_back(medida.pared / 1e3);
                (delPrograma ? programaCpu : antesCpu).push_back(medida.cpu / 1e3);
                std::fprintf(stderr, "Ronda %d, %s: %.1f s de pared, %.1f s de CPU\n", ronda + 1,
                             delPrograma ? "copia de respaldo" : "exportada", medida.pared / 1e3, medida.cpu / 1e3);
            }
        }
    }
    estado.counters["programa_s"] = Mediana(programa);
    estado.counters["programa_cpu_s"] = Mediana(programaCpu);
    estado.counters["exportada_s"] = Mediana(antes);
    estado.counters["exportada_cpu_s"] = Mediana(antesCpu);
    estado.counters["MB"] = double(QFileInfo(origen).size()) / 1e6;
    CerrarBaseDatos();
    FijarCarpetaPrograma(QString());
}
BENCHMARK(ArchivoGestionCerrada)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
