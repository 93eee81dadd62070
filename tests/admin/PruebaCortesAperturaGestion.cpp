#include "ApoyoAperturaGestion.h"

#include "admin/AperturaGestion.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/DatosIngreso.h"
#include "shared/Errores.h"
#include "shared/Programa.h"
#include "shared/Temporales.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/disco/PasoArchivos.h"
#include "support/ArchivosHostiles.h"
#include "support/ProcesoCortado.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <sqlcipher/sqlite3.h>

#include <atomic>

// El programa cortado de golpe (kill -9) en cualquier momento de la apertura de la gestión:
// la base principal queda sana con la gestión de antes o con la nueva, el archivo de la
// gestión cerrada y la copia de respaldo faltan o están enteros, y el próximo inicio no
// encuentra restos. Con otro programa guardando mientras tanto, cada guardado que ese
// programa dio por hecho está en la base o en la gestión cerrada.

namespace {

constexpr const char* kCarpetaCorteApertura = "QUMA_CORTE_APERTURA_CARPETA";
constexpr const char* kCarpetaGuardadoApertura = "QUMA_GUARDADO_APERTURA_CARPETA";
constexpr const char* kGuardadosApertura = "guardados.txt";
constexpr const char* kFinGuardadosApertura = "basta";
constexpr int kPrimerGuardadoApertura = 5000;
const QByteArray kRespaldoAnterior = "la copia de respaldo de antes";

PRUEBA_HIJO(CorteHijoApertura, Abrir, kCarpetaCorteApertura)
{
    FijarCarpetaPrograma(qEnvironmentVariable(kCarpetaCorteApertura));
    FijarAhora(QDateTime(QDate(2026, 12, 13), QTime(10, 30, 0)));
    ServiciosGuionados servicios;
    TipoManejoInformacion = 0;
    UsuarioActual = 1;
    const auto apertura = PrepararApertura();
    ASSERT_TRUE(apertura.has_value());
    EXPECT_EQ(AbrirGestionSiguiente(*apertura), ResultadoApertura::Abierta);
}

// La otra instalación del programa sobre la misma carpeta: guarda una observación tras otra
// y anota cada una que se confirmó, hasta que le piden que pare.
PRUEBA_HIJO(GuardadoHijoApertura, Guardar, kCarpetaGuardadoApertura)
{
    const QDir corrida(qEnvironmentVariable(kCarpetaGuardadoApertura));
    FijarCarpetaPrograma(corrida.path());
    QFile anotados(corrida.filePath(kGuardadosApertura));
    ASSERT_TRUE(anotados.open(QIODevice::WriteOnly | QIODevice::Append));
    for (int id = kPrimerGuardadoApertura; !QFile::exists(corrida.filePath(kFinGuardadosApertura)); ++id) {
        try {
            auto bd = BaseDatos::Abrir(corrida.filePath("bdQuma.mdb"), Configuracion::ClaveBaseDatos());
            Transaccion transaccion(*bd);
            bd->Ejecutar("INSERT INTO TblObservaciones (ObsId, ObsTxt) VALUES (?, ?)",
                         {id, QStringLiteral("guardado %1").arg(id)});
            transaccion.Confirmar();
            anotados.write(QByteArray::number(id) + '\n');
            anotados.flush();
        } catch (const ErrorBaseDatos& error) {
            // Esperó y no pudo: el guardado no se dio por hecho, igual que en la ventana.
            if (!error.EsBloqueo()) ADD_FAILURE() << error.what();
        }
        QThread::msleep(10);
    }
}

class CortesApertura : public AperturaPrueba {
protected:
    CortesApertura()
    {
        SembrarReportesFinAnio();
        SembrarLibroGrande(12000);
        CerrarBaseDatos();
        antes_ = HuellaTablas(Ruta("bdQuma.mdb"));
    }

    QString Preparar(const QString& nombre)
    {
        const QString corrida = Ruta(QStringLiteral("corridas/") + nombre);
        QDir().mkpath(corrida);
        QFile::copy(Ruta("bdQuma.mdb"), corrida + "/bdQuma.mdb");
        QFile respaldo(corrida + "/bdRespaldo.mdb");
        respaldo.open(QIODevice::WriteOnly);
        respaldo.write(kRespaldoAnterior);
        return corrida;
    }

    qint64 Correr(const QString& corrida, int corte)
    {
        return CorrerProcesoHijo(QStringLiteral("CorteHijoApertura.*"), {{kCarpetaCorteApertura, corrida}}, corte);
    }

    // El próximo inicio borra los restos; la base principal está sana.
    QStringList Reiniciar(const QString& corrida)
    {
        FijarCarpetaPrograma(corrida);
        LimpiarTemporales();
        FijarCarpetaPrograma(carpeta.path());
        EXPECT_EQ(RestosCorte(corrida), QStringList());
        auto bd = BaseDatos::Abrir(corrida + "/bdQuma.mdb", Configuracion::ClaveBaseDatos());
        EXPECT_EQ(bd->Valor("PRAGMA integrity_check").toString(), "ok");
        return HuellaTablas(*bd);
    }

    // Un archivo que falta, el de antes, o una copia entera de la base de antes.
    void ComprobarCopia(const QString& ruta, const QByteArray& anterior = {})
    {
        QFile archivo(ruta);
        if (!archivo.exists()) return;
        if (!anterior.isEmpty() && archivo.open(QIODevice::ReadOnly) && archivo.readAll() == anterior) return;
        EXPECT_EQ(HuellaTablas(ruta), antes_) << ruta.toStdString();
    }

    // La otra instalación, guardando en la corrida desde antes de empezar.
    std::unique_ptr<QProcess> EmpezarGuardados(const QString& corrida)
    {
        auto guardando =
            IniciarProcesoHijo(QStringLiteral("GuardadoHijoApertura.*"), {{kCarpetaGuardadoApertura, corrida}});
        for (int vez = 0; vez < 3000 && Guardados(corrida).isEmpty(); ++vez) QThread::msleep(10);
        EXPECT_FALSE(Guardados(corrida).isEmpty());
        return guardando;
    }

    // Para la otra instalación y devuelve lo que dio por guardado.
    QList<int> TerminarGuardados(const QString& corrida, QProcess& guardando)
    {
        QFile(corrida + '/' + kFinGuardadosApertura).open(QIODevice::WriteOnly);
        EXPECT_TRUE(guardando.waitForFinished(60000));
        EXPECT_EQ(guardando.exitCode(), 0) << guardando.readAll().toStdString();
        return Guardados(corrida);
    }

    QList<int> Guardados(const QString& corrida)
    {
        QFile archivo(corrida + '/' + kGuardadosApertura);
        QList<int> ids;
        if (archivo.open(QIODevice::ReadOnly))
            for (const QByteArray& linea : archivo.readAll().split('\n'))
                if (!linea.isEmpty()) ids << linea.toInt();
        return ids;
    }

    // Las observaciones guardadas por la otra instalación que tiene un archivo (sano).
    QSet<int> ObservacionesGuardadas(const QString& ruta)
    {
        QSet<int> ids;
        if (!QFile::exists(ruta)) return ids;
        auto bd = BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos(), BaseDatos::Modo::SoloLectura);
        EXPECT_EQ(bd->Valor("PRAGMA integrity_check").toString(), "ok") << ruta.toStdString();
        Consulta consulta(*bd, "SELECT ObsId AS Id FROM TblObservaciones WHERE ObsId >= ?", {kPrimerGuardadoApertura});
        while (consulta.Siguiente()) ids << consulta.Entero("Id");
        return ids;
    }

    // Cada guardado dado por hecho está en la base principal o en la gestión cerrada.
    void ComprobarGuardados(const QString& corrida, const QList<int>& guardados)
    {
        const QSet<int> base = ObservacionesGuardadas(corrida + "/bdQuma.mdb");
        const QSet<int> cerrada = ObservacionesGuardadas(corrida + "/bdQuma_2026.mdb");
        for (const int id : guardados) EXPECT_TRUE(base.contains(id) || cerrada.contains(id)) << id;
    }

    QStringList antes_;
};

TEST_F(CortesApertura, LaBaseQuedaConUnaGestionUOtraYLasCopiasEnteras)
{
    const QString completa = Preparar(QStringLiteral("completa"));
    const qint64 duracion = Correr(completa, -1);
    const QStringList despues = Reiniciar(completa);
    ASSERT_NE(despues, antes_);
    EXPECT_EQ(HuellaTablas(completa + "/bdQuma_2026.mdb"), antes_);
    EXPECT_EQ(HuellaTablas(completa + "/bdRespaldo.mdb"), antes_);

    int i = 0;
    for (const int corte : MomentosCorte(duracion, 64)) {
        SCOPED_TRACE(QStringLiteral("cortado a los %1 ms").arg(corte).toStdString());
        const QString corrida = Preparar(QString::number(i++));
        Correr(corrida, corte);
        const QStringList huella = Reiniciar(corrida);
        EXPECT_TRUE(huella == antes_ || huella == despues);
        ComprobarCopia(corrida + "/bdQuma_2026.mdb");
        ComprobarCopia(corrida + "/bdRespaldo.mdb", kRespaldoAnterior);
    }
}

TEST_F(CortesApertura, OtroProgramaGuardandoEsperaYNingunGuardadoSePierde)
{
    const QString completa = Preparar(QStringLiteral("completa"));
    auto guardando = EmpezarGuardados(completa);
    const qint64 duracion = Correr(completa, -1);
    const QList<int> guardados = TerminarGuardados(completa, *guardando);
    EXPECT_NE(Reiniciar(completa), antes_);
    EXPECT_TRUE(QFile::exists(completa + "/bdQuma_2026.mdb"));
    ComprobarGuardados(completa, guardados);

    int i = 0;
    for (const int corte : MomentosCorte(duracion, 97)) {
        SCOPED_TRACE(QStringLiteral("cortado a los %1 ms").arg(corte).toStdString());
        const QString corrida = Preparar(QStringLiteral("guardando") + QString::number(i++));
        auto otro = EmpezarGuardados(corrida);
        Correr(corrida, corte);
        const QList<int> anotados = TerminarGuardados(corrida, *otro);
        Reiniciar(corrida);
        ComprobarGuardados(corrida, anotados);
    }
}

// Un disco que deja de dar la base principal después de que la apertura confirmó: desde la
// confirmación (la compactación no puede leerla) o desde que termina la barra (no se puede
// volver a leer la gestión abierta). Cada lectura de bdQuma.mdb falla entonces como un EIO del
// sistema. La capa envuelve la de omisión mientras vive; la de la barra de la apertura la
// envuelve a ella.
class DiscoQueFallaTrasConfirmar : public ServicioProgreso {
public:
    enum class Desde { Confirmacion, FinBarra };

    explicit DiscoQueFallaTrasConfirmar(Desde desde) : desde_(desde)
    {
        enCurso_ = this;
        anterior_ = sqlite3_vfs_find(nullptr);
        capa_ = CapaQueFalla::Sistema(anterior_, "quma-disco-falla", sizeof(ArchivoQueFalla));
        capa_.xDelete = BorrarArchivo;
        sqlite3_vfs_register(&capa_, 1);
    }
    ~DiscoQueFallaTrasConfirmar() override
    {
        CerrarBaseDatos();
        sqlite3_vfs_unregister(&capa_);
        sqlite3_vfs_register(anterior_, 1);
        enCurso_ = nullptr;
    }

    void Iniciar(const QString& titulo, int total) override
    {
        abriendo_ = titulo.startsWith("Abriendo");
        total_ = total;
    }
    void Avanzar(int hecho) override
    {
        if (abriendo_ && hecho == total_) fallando_ = desde_ == Desde::FinBarra;
    }
    void Terminar() override {}

private:
    struct ArchivoQueFalla {
        ArchivoPaso paso;
        bool base;
    };
    struct CapaQueFalla : PasoArchivos<CapaQueFalla> {
        static int Leer(sqlite3_file* f, void* datos, int largo, sqlite3_int64 desde)
        {
            if (reinterpret_cast<ArchivoQueFalla*>(f)->base && enCurso_->fallando_) return SQLITE_IOERR_READ;
            return PasoArchivos::Leer(f, datos, largo, desde);
        }
        static int Abrir(sqlite3_vfs* sistema, const char* nombre, sqlite3_file* f, int banderas, int* salida)
        {
            auto* archivo = reinterpret_cast<ArchivoQueFalla*>(f);
            archivo->base = nombre && QString::fromUtf8(nombre).endsWith("/bdQuma.mdb");
            return AbrirReal(sistema, nombre, &archivo->paso, Desplazamiento(sizeof(ArchivoQueFalla)), banderas,
                             salida);
        }
    };

    // La transacción de la apertura confirma al borrar su diario.
    static int BorrarArchivo(sqlite3_vfs* sistema, const char* ruta, int sincronizar)
    {
        if (enCurso_->abriendo_ && enCurso_->desde_ == Desde::Confirmacion &&
            QString::fromUtf8(ruta).endsWith("/bdQuma.mdb-journal"))
            enCurso_->fallando_ = true;
        return CapaQueFalla::Envuelta(sistema)->xDelete(CapaQueFalla::Envuelta(sistema), ruta, sincronizar);
    }

    static inline DiscoQueFallaTrasConfirmar* enCurso_ = nullptr;
    const Desde desde_;
    sqlite3_vfs* anterior_ = nullptr;
    sqlite3_vfs capa_{};
    std::atomic<bool> abriendo_ = false;
    int total_ = 0;
    std::atomic<bool> fallando_ = false;
};

class FallasTrasConfirmarApertura : public AperturaPrueba {};

// Lo que falla después de confirmar no deshace nada: la gestión nueva queda abierta y entera,
// y el aviso lo dice en castellano, sin el "vuelva a intentarlo" de un error de sistema.
TEST_F(FallasTrasConfirmarApertura, LaGestionQuedaAbiertaYElAvisoLoDice)
{
    SembrarReportesFinAnio();
    SembrarSuministro(7);
    SembrarLote(11, QStringLiteral("A"), QStringLiteral("2.50"));
    SembrarMovimiento(7, 11, 30, 1, 0, QDate(2026, 3, 1));
    const QString respaldo = Ruta("antes.mdb");
    ASSERT_TRUE(QFile::copy(Ruta("bdQuma.mdb"), respaldo));
    const struct {
        const char* nombre;
        DiscoQueFallaTrasConfirmar::Desde desde;
        ResultadoApertura resultado;
        QString aviso;
    } casos[] = {
        {.nombre = "la compactación no puede leer la base",
         .desde = DiscoQueFallaTrasConfirmar::Desde::Confirmacion,
         .resultado = ResultadoApertura::AbiertaSinCompactar,
         .aviso = "No se pudo compactar la base de datos del Sistema QUMA.\nLa base de datos quedó como estaba."},
        {.nombre = "la gestión abierta no se puede volver a leer",
         .desde = DiscoQueFallaTrasConfirmar::Desde::FinBarra,
         .resultado = ResultadoApertura::AbiertaSinCargar,
         .aviso = "La gestión 2027 se abrió, pero la Base de Datos del Sistema QUMA no se pudo volver a leer.\n"
                  "Salga del Sistema QUMA e ingrese nuevamente."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        CerrarBaseDatos();
        QFile::remove(Ruta("bdQuma.mdb"));
        ASSERT_TRUE(QFile::copy(respaldo, Ruta("bdQuma.mdb")));
        QFile::remove(Ruta("bdQuma_2026.mdb"));
        EtapaActual = 12;
        GestionActual = 2026;
        servicios.Limpiar();
        ResultadoApertura resultado = ResultadoApertura::NoAbierta;
        {
            DiscoQueFallaTrasConfirmar disco(caso.desde);
            Servicios::Instalar(&servicios, &disco, &servicios, &servicios);
            EXPECT_TRUE(EjecutarOperacion([&] {
                const auto apertura = PrepararApertura();
                ASSERT_TRUE(apertura.has_value());
                resultado = AbrirGestionSiguiente(*apertura);
            }));
            Servicios::Instalar(&servicios, &servicios, &servicios, &servicios);
        }
        EXPECT_EQ(resultado, caso.resultado);
        EXPECT_EQ(servicios.Textos(), QStringList{caso.aviso});
        EXPECT_EQ(EtapaActual, 13);
        auto bd = Abrir();
        EXPECT_EQ(bd->Valor("PRAGMA integrity_check").toString(), "ok");
        EXPECT_EQ(bd->Valor("SELECT GesNro FROM TblGestion WHERE GesAct = 1").toInt(), 2027);
        EXPECT_EQ(bd->Valor("SELECT sum(MovPos) FROM TblMovimiento WHERE SelId = 7").toInt(), 30);
    }
}

}  // namespace
