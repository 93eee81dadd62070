#include "PruebaIngreso.h"

#include "consolidation/ConsolidacionMensual.h"
#include "consolidation/ConsolidacionRAA.h"
#include "consolidation/ConsolidacionTrimestral.h"
#include "consolidation/EliminacionReportes.h"
#include "consolidation/LecturaConsolidado.h"
#include "consolidation/Supervision.h"
#include "shared/BackUp.h"
#include "shared/BaseDatos.h"
#include "shared/BorradoSeguro.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Errores.h"
#include "shared/Etapas.h"
#include "shared/Lotes.h"
#include "shared/MarcaDatos.h"
#include "shared/Mensajes.h"
#include "shared/Programa.h"
#include "shared/ValoresEtapa.h"
#include "support/OtroProceso.h"
#include "warehouse/Distribuciones.h"
#include "warehouse/Entradas.h"
#include "warehouse/InventarioInicial.h"
#include "warehouse/Negativos.h"
#include "warehouse/Positivos.h"

#include <sqlcipher/sqlite3.h>

#include <QFile>

#include <filesystem>
#include <functional>
#include <limits>
#include <optional>

namespace {

const QString kEtapaVencida =
    "Otra sesión del Sistema QUMA cambió la etapa mientras esta ventana estaba abierta.\n"
    "No se guardó nada: ingrese nuevamente al Sistema QUMA.";

// Los defectos que el programa avisa mientras vive, que estas pruebas esperan.
class DefectosEsperados {
public:
    DefectosEsperados()
    {
        FijarAvisoDefecto([this](const QString& defecto) { avisados << defecto; });
    }
    ~DefectosEsperados() { FijarAvisoDefecto(FallarPorDefecto); }
    DefectosEsperados(const DefectosEsperados&) = delete;
    DefectosEsperados& operator=(const DefectosEsperados&) = delete;
    QStringList avisados;
};

class EscrituraComprobadaPrueba : public IngresoPrueba {
protected:
    static int Observaciones() { return Valor("SELECT count(*) FROM TblObservaciones").toInt(); }
    // Los bytes del archivo, leídos por el motor: lo que otra sesión leería.
    static QByteArray BytesArchivo(const BaseDatos& bd) { return bd.LeerArchivo(0, bd.TamanoArchivo()); }
};

constexpr const char* kAgregarObservacion = "INSERT INTO TblObservaciones (ObsId, ObsTxt) VALUES (?, 'nota')";

// Agrega una observación después de la última, en su propia transacción: confirma.
void AgregarObservacionSiguiente(BaseDatos& bd)
{
    EscribirBase(bd,
                 "INSERT INTO TblObservaciones (ObsId, ObsTxt) SELECT max(ObsId) + 1, 'nota' FROM TblObservaciones");
}

// Cambia un byte de la primera observación de a trozos, por el manejador: el motor no pasa
// por el autorizador. Lanza si el motor no la abrió para escribir, no la escribió o no la
// confirmó.
void EscribirBlobPorElManejador(BaseDatos& bd)
{
    sqlite3_blob* blob = nullptr;
    if (const int abierto = sqlite3_blob_open(bd.Manejador(), "main", "TblObservaciones", "ObsTxt", 1, 1, &blob);
        abierto != SQLITE_OK)
        throw ErrorBaseDatos(abierto, "el motor no abrió el blob para escribir");
    const int escrito = sqlite3_blob_write(blob, "Z", 1, 0);
    const int confirmado = sqlite3_blob_close(blob);
    if (escrito != SQLITE_OK || confirmado != SQLITE_OK)
        throw ErrorBaseDatos(escrito != SQLITE_OK ? escrito : confirmado, "el motor no escribió el blob");
}

// Copia otra base sobre la del manejador con sqlite3_backup: no pasa por ninguna sentencia.
// Lanza si el motor no la copió.
void CopiarOtraBasePorElManejador(BaseDatos& bd)
{
    const QString ruta = RutaPrograma(QStringLiteral("otra.mdb"));
    QFile::remove(ruta);
    auto otra = BaseDatos::Crear(ruta, Configuracion::ClaveBaseDatos());
    otra->EjecutarGuion("CREATE TABLE Otra (a)");
    sqlite3_backup* copia = sqlite3_backup_init(bd.Manejador(), "main", otra->Manejador(), "main");
    ASSERT_NE(copia, nullptr);
    const int paso = sqlite3_backup_step(copia, -1);
    sqlite3_backup_finish(copia);
    if (paso != SQLITE_DONE) throw ErrorBaseDatos(paso, "el motor no copió la otra base");
}

// Cambia la clave del archivo por el manejador. Lanza si el archivo no cambió.
void CambiarClavePorElManejador(BaseDatos& bd)
{
    const QByteArray antes = bd.LeerArchivo(0, bd.TamanoArchivo());
    sqlite3_rekey(bd.Manejador(), "otra", 4);
    if (bd.LeerArchivo(0, bd.TamanoArchivo()) == antes) throw ErrorBaseDatos(SQLITE_AUTH, "el archivo no cambió");
}

struct EscrituraSuelta {
    const char* nombre;
    std::function<void(BaseDatos&)> escribir;
    bool negada;
    int observacionesEscritas;
};

const EscrituraSuelta kEscriturasSueltas[] = {
    {"una sentencia fuera de toda transacción", [](BaseDatos& bd) { bd.Ejecutar(kAgregarObservacion, {90}); }, true, 0},
    {"un guion", [](BaseDatos& bd) { bd.EjecutarGuion("INSERT INTO TblObservaciones (ObsId) VALUES (91)"); }, true, 0},
    {"una tabla nueva", [](BaseDatos& bd) { bd.EjecutarGuion("CREATE TABLE TblNueva (a)"); }, true, 0},
    {"un punto de guardado propio (no comprueba la etapa)",
     [](BaseDatos& bd) {
         PuntoGuardadoPropio punto(bd);
         bd.Ejecutar(kAgregarObservacion, {92});
         punto.Confirmar();
     },
     true, 0},
    {"un COMMIT a mano dentro de una transacción comprobada y otra abierta a mano",
     [](BaseDatos& bd) {
         Transaccion transaccion(bd);
         bd.EjecutarGuion("COMMIT");
         bd.EjecutarGuion("BEGIN; INSERT INTO TblObservaciones (ObsId, ObsTxt) VALUES (86, 'nota'); COMMIT");
         transaccion.Confirmar();
     },
     true, 0},
    {"un ROLLBACK a mano dentro de una transacción comprobada y otra abierta a mano",
     [](BaseDatos& bd) {
         Transaccion transaccion(bd);
         bd.EjecutarGuion("ROLLBACK");
         bd.EjecutarGuion("BEGIN; INSERT INTO TblObservaciones (ObsId, ObsTxt) VALUES (87, 'nota'); COMMIT");
         transaccion.Confirmar();
     },
     true, 0},
    {"un punto de guardado a mano dentro de una transacción comprobada",
     [](BaseDatos& bd) {
         Transaccion transaccion(bd);
         bd.EjecutarGuion(
             "SAVEPOINT mano; INSERT INTO TblObservaciones (ObsId, ObsTxt) VALUES (88, 'nota'); "
             "RELEASE mano");
         transaccion.Confirmar();
     },
     true, 0},
    {"un punto de guardado propio después de que el motor deshizo la transacción comprobada",
     [](BaseDatos& bd) {
         Transaccion transaccion(bd);
         bd.EjecutarGuion("CREATE TEMP TABLE IF NOT EXISTS qUnicos (a UNIQUE)");
         EXPECT_THROW(bd.EjecutarGuion("INSERT OR ROLLBACK INTO temp.qUnicos VALUES (1), (1)"), ErrorBaseDatos);
         PuntoGuardadoPropio punto(bd);
         bd.Ejecutar(kAgregarObservacion, {89});
         punto.Confirmar();
     },
     true, 0},
    {"una sentencia preparada en una transacción y repetida fuera",
     [](BaseDatos& bd) {
         {
             Transaccion transaccion(bd);
             bd.Ejecutar(kAgregarObservacion, {93});
             transaccion.Confirmar();
         }
         bd.Ejecutar(kAgregarObservacion, {94});
     },
     true, 1},
    {"las tablas temporales de la conexión",
     [](BaseDatos& bd) {
         bd.EjecutarGuion("CREATE TEMP TABLE IF NOT EXISTS qNotas (a); INSERT INTO temp.qNotas VALUES (1);");
         bd.Ejecutar("UPDATE temp.qNotas SET a = a + 1");
         bd.Ejecutar("DELETE FROM temp.qNotas");
     },
     false, 0},
    {"un disparador temporal sobre una tabla de la base",
     [](BaseDatos& bd) {
         bd.EjecutarGuion(
             "CREATE TEMP TABLE IF NOT EXISTS qVistas (a); CREATE TEMP TRIGGER qVista AFTER INSERT ON "
             "main.TblObservaciones BEGIN INSERT INTO qVistas VALUES (new.ObsId); END;");
         bd.EjecutarGuion("DROP TRIGGER temp.qVista");
     },
     false, 0},
    {"un número del archivo (PRAGMA user_version)", [](BaseDatos& bd) { bd.EjecutarGuion("PRAGMA user_version = 7"); },
     true, 0},
    {"la marca de la aplicación (PRAGMA application_id)",
     [](BaseDatos& bd) { bd.EjecutarGuion("PRAGMA application_id = 7"); }, true, 0},
    {"la versión del esquema (PRAGMA schema_version)",
     [](BaseDatos& bd) { bd.EjecutarGuion("PRAGMA schema_version = 99"); }, true, 0},
    {"el diario WAL", [](BaseDatos& bd) { bd.EjecutarGuion("PRAGMA journal_mode = WAL"); }, true, 0},
    {"otra clave para el archivo (PRAGMA rekey, que el motor corre al preparar)",
     [](BaseDatos& bd) { bd.EjecutarGuion("PRAGMA rekey = 'otra'"); }, true, 0},
    {"una compactación sin su permiso", [](BaseDatos& bd) { bd.EjecutarGuion("VACUUM"); }, true, 0},
    {"el archivo mismo adjunto con otro nombre",
     [](BaseDatos& bd) {
         bd.Ejecutar("ATTACH DATABASE ? AS viva KEY ?", {RutaBaseDatos(), Configuracion::ClaveBaseDatos()});
         bd.Ejecutar("INSERT INTO viva.TblObservaciones (ObsId, ObsTxt) VALUES (96, 'nota')");
         bd.EjecutarGuion("DETACH DATABASE viva");
     },
     true, 0},
    {"una inserción temporal ya preparada que un disparador temporal nuevo lleva a la base",
     [](BaseDatos& bd) {
         bd.EjecutarGuion("CREATE TEMP TABLE IF NOT EXISTS qCola (a)");
         bd.Ejecutar("INSERT INTO temp.qCola VALUES (?)", {1});
         bd.EjecutarGuion(
             "CREATE TEMP TRIGGER qPasa AFTER INSERT ON qCola BEGIN "
             "INSERT INTO TblObservaciones (ObsId, ObsTxt) VALUES (new.a + 96, 'nota'); END");
         bd.Ejecutar("INSERT INTO temp.qCola VALUES (?)", {1});
     },
     true, 0},
    {"un guion que se intenta sin lanzar",
     [](BaseDatos& bd) {
         if (!bd.IntentarGuion("INSERT INTO TblObservaciones (ObsId, ObsTxt) VALUES (98, 'nota')"))
             throw ErrorBaseDatos(0, "el guion no corrió");
     },
     true, 0},
    {"una lectura directa que escribe",
     [](BaseDatos& bd) {
         LecturaDirecta lectura(bd, "INSERT INTO TblObservaciones (ObsId, ObsTxt) VALUES (99, 'nota')", {});
         lectura.Siguiente();
     },
     true, 0},
    {"los ajustes y las lecturas de la conexión que usa el programa",
     [](BaseDatos& bd) {
         const CacheMientras cache(bd, 4000);
         const SinBorradoSeguro sinBorrado(bd);
         bd.EjecutarGuion(
             "PRAGMA temp_store = FILE; PRAGMA cache_spill = OFF; PRAGMA temp_store = DEFAULT; "
             "PRAGMA cache_spill = ON;");
         bd.ColumnasTabla("TblObservaciones");
         bd.Valor("PRAGMA index_list(TblObservaciones)");
         bd.Valor("PRAGMA page_count");
         bd.Valor("PRAGMA freelist_count");
         LeerMarcaDatos(bd);
     },
     false, 0},
    {"la compactación con su permiso",
     [](BaseDatos& bd) {
         const PermisoEscrituraSinEtapa permiso(bd, EscrituraSinEtapa::Compactacion);
         bd.EjecutarGuion("VACUUM");
     },
     false, 0},
    {"una transacción comprobada",
     [](BaseDatos& bd) {
         Transaccion transaccion(bd);
         bd.Ejecutar(kAgregarObservacion, {95});
         transaccion.Confirmar();
     },
     false, 1},
    {"la marca del último ingreso",
     [](BaseDatos& bd) {
         const PermisoEscrituraSinEtapa permiso(bd, EscrituraSinEtapa::UltimoIngreso);
         bd.Ejecutar("UPDATE TblAdministrativos SET AdmHra = '10:00:00'");
     },
     false, 0},
    {"la búsqueda que eligió el usuario",
     [](BaseDatos& bd) {
         const PermisoEscrituraSinEtapa permiso(bd, EscrituraSinEtapa::PreferenciaUsuario);
         bd.Ejecutar("UPDATE TblUsuarios SET UsuBus = 2");
     },
     false, 0},
    // Al final: negada una, la conexión ya no escribe en su archivo.
    {"una escritura de a trozos en un blob, por el manejador", EscribirBlobPorElManejador, true, 0},
    {"una copia de otra base sobre el archivo, por el manejador", CopiarOtraBasePorElManejador, true, 0},
    {"otra clave para el archivo, por el manejador", CambiarClavePorElManejador, true, 0},
};

// La base principal niega, antes de correrla, toda sentencia que escribe en su archivo fuera
// de una transacción que comprobó la etapa, por el camino que sea, y la avisa como defecto:
// nada de ella queda escrito, ni un byte del archivo. Lo temporal de la conexión, sus ajustes
// y las escrituras nombradas que no dependen de la etapa se escriben.
TEST_F(EscrituraComprobadaPrueba, LaBasePrincipalNiegaLoQueEscribeFueraDeUnaTransaccionComprobada)
{
    for (const EscrituraSuelta& caso : kEscriturasSueltas) {
        SCOPED_TRACE(caso.nombre);
        BaseDatos& bd = ConexionActual();
        const int antes = Observaciones();
        const QByteArray bytes = BytesArchivo(bd);
        DefectosEsperados defectos;
        if (caso.negada) {
            EXPECT_THROW(caso.escribir(bd), ErrorBaseDatos);
            ASSERT_EQ(defectos.avisados.size(), 1);
            EXPECT_TRUE(defectos.avisados[0].startsWith("escritura fuera de una transacción comprobada"));
            if (caso.observacionesEscritas == 0) {
                EXPECT_TRUE(BytesArchivo(bd) == bytes);
            }
        } else {
            EXPECT_NO_THROW(caso.escribir(bd));
            EXPECT_TRUE(defectos.avisados.isEmpty()) << defectos.avisados.join(" | ").toStdString();
        }
        EXPECT_EQ(Observaciones(), antes + caso.observacionesEscritas);
        EXPECT_FALSE(bd.ExisteTabla("TblNueva"));
        EXPECT_FALSE(bd.EnTransaccion());
    }
    EXPECT_EQ(Valor("SELECT AdmHra FROM TblAdministrativos").toString(), "10:00:00");
    EXPECT_EQ(Valor("SELECT count(*) FROM TblUsuarios WHERE UsuBus <> 2").toInt(), 0);
    // Negado un camino por el manejador, ni una transacción comprobada escribe con lo que pudo
    // dejar cambiado (otra clave), y el archivo sigue abriendo con la suya.
    {
        DefectosEsperados defectos;
        EXPECT_THROW(EscribirBase(ConexionActual(), "DELETE FROM TblObservaciones"), ErrorBaseDatos);
    }
    EXPECT_EQ(BaseDatos::Abrir(RutaBaseDatos(), Configuracion::ClaveBaseDatos())
                  ->Valor("SELECT AdmHra FROM TblAdministrativos")
                  .toString(),
              "10:00:00");
}

// Un gancho del motor prestado dentro de otro avisa sólo al de adentro; al terminar, la
// conexión vuelve al de afuera, y al terminar éste a lo suyo: nada avisa y la base principal
// sigue negando al confirmar lo que nadie comprobó.
TEST_F(EscrituraComprobadaPrueba, UnGanchoPrestadoDentroDeOtroDevuelveElDeAfuera)
{
    const struct {
        GanchoMotor gancho;
        std::function<void(BaseDatos&)> provocar;
    } casos[] = {
        {GanchoMotor::Progreso,
         [](BaseDatos& bd) {
             bd.Valor(
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) "
                 "SELECT count(*) FROM n");
         }},
        {GanchoMotor::Confirmacion, AgregarObservacionSiguiente},
    };
    BaseDatos& bd = ConexionActual();
    for (const auto& caso : casos) {
        SCOPED_TRACE(int(caso.gancho));
        int afuera = 0;
        int adentro = 0;
        {
            const GanchoPrestado exterior(bd, caso.gancho, {.aviso = [&] { ++afuera; }, .instrucciones = 10});
            {
                const GanchoPrestado interior(bd, caso.gancho, {.aviso = [&] { ++adentro; }, .instrucciones = 10});
                caso.provocar(bd);
            }
            EXPECT_GT(adentro, 0);
            EXPECT_EQ(afuera, 0);
            caso.provocar(bd);
            EXPECT_GT(afuera, 0);
        }
        const int avisos = afuera + adentro;
        caso.provocar(bd);
        EXPECT_EQ(afuera + adentro, avisos);
    }
    const QByteArray bytes = BytesArchivo(bd);
    DefectosEsperados defectos;
    EXPECT_THROW(EscribirBlobPorElManejador(bd), ErrorBaseDatos);
    EXPECT_EQ(defectos.avisados.size(), 1);
    EXPECT_TRUE(BytesArchivo(bd) == bytes);
}

// Lo que lanza un aviso prestado no cruza el motor: la conexión lo guarda, corta la sentencia (la
// confirmación se deshace) y lo lanza tal cual cuando la sentencia vuelve. La conexión sigue
// sirviendo y lo que escribe después no arrastra lo deshecho.
TEST_F(EscrituraComprobadaPrueba, LoQueLanzaUnAvisoPrestadoSaleCuandoLaSentenciaVuelve)
{
    struct AvisoFallido {};
    const struct {
        GanchoMotor gancho;
        std::function<void(BaseDatos&)> provocar;
    } casos[] = {
        {GanchoMotor::Progreso,
         [](BaseDatos& bd) {
             EscribirBase(bd,
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) "
                          "INSERT INTO TblObservaciones (ObsId, ObsTxt) "
                          "SELECT (SELECT max(ObsId) FROM TblObservaciones) + i, 'nota' FROM n");
         }},
        {GanchoMotor::Confirmacion, AgregarObservacionSiguiente},
    };
    BaseDatos& bd = ConexionActual();
    for (const auto& caso : casos) {
        SCOPED_TRACE(int(caso.gancho));
        const int antes = Observaciones();
        int avisos = 0;
        {
            const GanchoPrestado prestado(bd, caso.gancho,
                                          {.aviso =
                                               [&] {
                                                   ++avisos;
                                                   throw AvisoFallido{};
                                               },
                                           .instrucciones = 10});
            EXPECT_THROW(caso.provocar(bd), AvisoFallido);
        }
        EXPECT_EQ(avisos, 1);
        EXPECT_EQ(Observaciones(), antes);
        EXPECT_FALSE(bd.EnTransaccion());
        EXPECT_FALSE(HayEscrituraComprobadaAbierta());
        const int escritas = caso.gancho == GanchoMotor::Progreso ? 100 : 1;
        EXPECT_NO_THROW(caso.provocar(bd));
        EXPECT_EQ(Observaciones(), antes + escritas);
    }
}

// Una caja pedida con la base principal tomada para escribir no se muestra: es un defecto que
// se avisa y sube como error, la transacción se deshace y el único mensaje es el error de
// sistema, ya con la base suelta. Fuera de la transacción la caja se muestra.
TEST_F(EscrituraComprobadaPrueba, UnaCajaConLaBaseTomadaSeNiegaYLaTransaccionSeDeshace)
{
    const struct {
        const char* nombre;
        std::function<void()> caja;
    } cajas[] = {
        {"información", [] { MostrarInformacion("dentro"); }},
        {"advertencia", [] { MostrarAdvertencia("dentro"); }},
        {"error", [] { MostrarError("dentro"); }},
        {"pregunta", [] { Preguntar("¿dentro?", "Que"); }},
    };
    const QString errorSistema = "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.";
    for (const auto& caso : cajas) {
        SCOPED_TRACE(caso.nombre);
        servicios.Limpiar();
        const int antes = Observaciones();
        bool conLaBaseSuelta = false;
        servicios.AlMostrar([&] { conLaBaseSuelta = !HayEscrituraComprobadaAbierta(); });
        DefectosEsperados defectos;
        EXPECT_FALSE(EjecutarOperacion([&] {
            Transaccion transaccion(ConexionActual());
            ConexionActual().Ejecutar(kAgregarObservacion, {80});
            caso.caja();
            transaccion.Confirmar();
        }));
        servicios.AlMostrar({});
        ASSERT_EQ(defectos.avisados.size(), 1);
        EXPECT_TRUE(defectos.avisados[0].startsWith("caja con la base tomada para escribir"));
        EXPECT_EQ(servicios.Textos(), QStringList{errorSistema});
        EXPECT_TRUE(conLaBaseSuelta);
        EXPECT_EQ(Observaciones(), antes);
        EXPECT_FALSE(ConexionActual().EnTransaccion());
    }
    servicios.Limpiar();
    DefectosEsperados defectos;
    MostrarInformacion("fuera");
    EXPECT_TRUE(defectos.avisados.isEmpty());
    EXPECT_EQ(servicios.Textos(), QStringList{"fuera"});
}

// Una operación que corre dentro de la transacción de otra no muestra su error con la base
// tomada: sube hasta la de afuera, que deshace todo y lo muestra una sola vez, ya suelta.
TEST_F(EscrituraComprobadaPrueba, UnaOperacionDentroDeOtraDejaElAvisoALaDeAfuera)
{
    const std::function<void()> fallas[] = {
        [] { Rechazar(IconoMensaje::Exclamacion, "negado"); },
        [] { throw ErrorBaseDatos(1, "falla"); },
        // Quien calla las cancelaciones no calla un rechazo: su mensaje llega al usuario.
        [] {
            try {
                Rechazar(IconoMensaje::Exclamacion, "negado");
            } catch (const OperacionCancelada&) {}
        },
    };
    const QStringList esperados[] = {{"negado"},
                                     {"Error de sistema, por favor cancele la ventana y vuelva a intentarlo."},
                                     {"negado"}};
    for (size_t i = 0; i < std::size(fallas); ++i) {
        SCOPED_TRACE(i);
        servicios.Limpiar();
        const int antes = Observaciones();
        bool conLaBaseSuelta = false;
        servicios.AlMostrar([&] { conLaBaseSuelta = !HayEscrituraComprobadaAbierta(); });
        EXPECT_FALSE(EjecutarOperacion([&] {
            Transaccion transaccion(ConexionActual());
            ConexionActual().Ejecutar(kAgregarObservacion, {81});
            EjecutarOperacion(fallas[i]);
            transaccion.Confirmar();
        }));
        servicios.AlMostrar({});
        EXPECT_EQ(servicios.Textos(), esperados[i]);
        EXPECT_TRUE(conLaBaseSuelta);
        EXPECT_EQ(Observaciones(), antes);
    }
}

// Un guardado que se niega con la base tomada (otra sesión movió la etapa, o un control del
// almacén o de los consolidados que se vuelve a mirar dentro de la transacción) deshace su
// transacción y su aviso se muestra con la base ya suelta: otro proceso escribe en ese
// momento sin esperar, y del guardado negado no queda nada.
TEST_F(EscrituraComprobadaPrueba, ElAvisoDeUnGuardadoNegadoSeMuestraConLaBaseSuelta)
{
    const QDate dia(2026, 3, 10);
    const auto entrada = [dia](int numero, const QDate& fecha) {
        return DatosEntrada{.numero = numero,
                            .proveedor = 1,
                            .representante = 1,
                            .documento = "F-9",
                            .fuente = 1,
                            .programa = 0,
                            .fecha = fecha,
                            .observacion = "NO SE GUARDA",
                            .lineas = {}};
    };
    const struct {
        const char* nombre;
        const char* preparar;  // filas de la base que llevan al rechazo
        bool etapaMovida;      // otra sesión movió la etapa después de que ésta la leyó
        std::function<void()> guardar;
        QString mensaje;
        IconoMensaje icono;
    } casos[] = {
        {.nombre = "la etapa vencida",
         .preparar = "",
         .etapaMovida = true,
         .guardar =
             [] {
                 Transaccion transaccion(ConexionActual());
                 ConexionActual().Ejecutar(kAgregarObservacion, {70});
                 transaccion.Confirmar();
             },
         .mensaje = kEtapaVencida,
         .icono = IconoMensaje::Informacion},
        {.nombre = "una entrada fuera de la gestión",
         .preparar = "",
         .etapaMovida = false,
         .guardar =
             [&] {
                 GuardarEntrada(entrada(900, {2025, 3, 10}));
             },
         .mensaje = "La fecha no puede estar fuera de la gestión 2026.",
         .icono = IconoMensaje::Exclamacion},
        {.nombre = "una entrada con su número ya guardado",
         .preparar = "INSERT INTO TblEntradas (EntId, ProId, RepId, EntDoc, ObsId) VALUES (900, 1, 1, 'F-1', 0)",
         .etapaMovida = false,
         .guardar = [&] { GuardarEntrada(entrada(900, dia)); },
         .mensaje = "¡El registro Nº 900 ya fue guardado!\n\nNo podrá guardar este registro, posiblemente esta "
                    "utilizando múltiples sistemas abiertos que podrían generar datos duplicados.\nPor favor cancele "
                    "la ventana y vuelva a intentarlo.",
         .icono = IconoMensaje::Critico},
        {.nombre = "un ajuste positivo anterior al último movimiento",
         .preparar = "INSERT INTO TblMovimiento (MovId, MvsId, SelId, LotId, MovFch) "
                     "VALUES (900, 10, 900, 900, '2026-03-11')",
         .etapaMovida = false,
         .guardar =
             [&] {
                 DatosPositivo ajuste;
                 static_cast<DatosEntrada&>(ajuste) = entrada(900, dia);
                 ajuste.tipo = 21;
                 GuardarPositivo(ajuste);
             },
         .mensaje = "La fecha no puede ser menor a (11/03/2026).",
         .icono = IconoMensaje::Exclamacion},
        {.nombre = "un ajuste negativo en un mes con su IMMA",
         .preparar = "INSERT INTO TblGestion (GesId, GesNro) VALUES (900, 2026);"
                     "INSERT INTO TblIMMAs (IMMAId, IMMANro, IMMAMes, GesId) VALUES (900, 3, 'marzo', 900);",
         .etapaMovida = false,
         .guardar =
             [dia] {
                 GuardarNegativo({.numero = 900,
                                  .receptor = 1,
                                  .representante = 1,
                                  .tipo = 41,
                                  .fuente = 1,
                                  .programa = 0,
                                  .fecha = dia,
                                  .observacion = "NO SE GUARDA",
                                  .lineas = {}});
             },
         .mensaje = "No puede guardar registros el mes de marzo  sin antes elimiar el (IMMA) de marzo.",
         .icono = IconoMensaje::Exclamacion},
        {.nombre = "una distribución de un lote sin saldo",
         .preparar = "",
         .etapaMovida = false,
         .guardar =
             [dia] {
                 GuardarDistribucion({.numero = 900,
                                      .punto = 1,
                                      .representante = 1,
                                      .fuente = 1,
                                      .programa = 0,
                                      .fecha = dia,
                                      .observacion = "NO SE GUARDA",
                                      .lineas = {{.suministro = 900, .lote = 900, .cantidad = 1, .costo = "1"}}});
             },
         .mensaje = "¡Alguno de los lotes ya no tiene saldo suficiente!\n\nNo podrá guardar estos movimientos, "
                    "posiblemente esta utilizando múltiples sistemas abiertos que podrían generar saldos "
                    "negativos.\nPor favor cancele la ventana y vuelva a intentarlo.",
         .icono = IconoMensaje::Critico},
        {.nombre = "el inventario inicial de un suministro ya movido",
         .preparar = "INSERT INTO TblMovimiento (MovId, MvsId, SelId, LotId, MovFch) "
                     "VALUES (900, 10, 900, 900, '2026-03-01')",
         .etapaMovida = false,
         .guardar =
             [dia] {
                 GuardarInventarioInicial({.suministro = 900, .fecha = dia, .costoValorizado = "1", .lotes = {}});
             },
         .mensaje = "Este suministro ya tiene movimientos registrados.",
         .icono = IconoMensaje::Exclamacion},
        {.nombre = "quitar el inventario inicial de un suministro con otros movimientos",
         .preparar = "INSERT INTO TblMovimiento (MovId, MvsId, SelId, LotId, MovFch) "
                     "VALUES (900, 10, 900, 900, '2026-03-01')",
         .etapaMovida = false,
         .guardar = [] { EliminarInventarioInicial(900); },
         .mensaje = "No se puede eliminar este suministro por que ya tiene registrados otros movimientos.",
         .icono = IconoMensaje::Exclamacion},
        {.nombre = "un IMMC ya guardado",
         .preparar = "INSERT INTO TblGestion (GesId, GesNro) VALUES (900, 2026);"
                     "INSERT INTO TblIMMCs (IMMCId, IMMCNro, GesId) VALUES (900, 3, 900);",
         .etapaMovida = false,
         .guardar =
             [] {
                 PedidoGuardadoIMMC pedido;
                 pedido.mes = 3;
                 pedido.nombreMes = "marzo";
                 GuardarConsolidadoMensual(ConexionActual(), pedido);
             },
         .mensaje = "Este mes ya fue reportado.",
         .icono = IconoMensaje::Exclamacion},
        {.nombre = "un RAAC ya guardado",
         .preparar = "INSERT INTO TblGestion (GesId, GesNro) VALUES (900, 2026);"
                     "INSERT INTO TblRAACs (RAACId, RAACNro, RAACMes, GesId) VALUES (900, 3, 'marzo', 900);",
         .etapaMovida = false,
         .guardar =
             [] {
                 GuardarConsolidadoRAA(ConexionActual(), {.mes = 3, .nombreMes = "marzo", .ventana = {}, .filas = {}});
             },
         .mensaje = "Este mes ya fue reportado.",
         .icono = IconoMensaje::Exclamacion},
        {.nombre = "un CPTC ya guardado",
         .preparar = "INSERT INTO TblGestion (GesId, GesNro) VALUES (900, 2026);"
                     "INSERT INTO TblCPTCs (CPTCId, CPTCNro, GesId) VALUES (900, 1, 900);",
         .etapaMovida = false,
         .guardar =
             [] {
                 PedidoGuardadoCPTC pedido;
                 pedido.trimestre = 1;
                 pedido.nombreTrimestre = "primer trimestre";
                 GuardarConsolidadoTrimestral(ConexionActual(), pedido);
             },
         .mensaje = "Este trimestre ya fue reportado.",
         .icono = IconoMensaje::Exclamacion},
        {.nombre = "quitar el IMMA de un mes con su IMMC",
         .preparar = "INSERT INTO TblGestion (GesId, GesNro) VALUES (900, 2026);"
                     "INSERT INTO TblIMMCs (IMMCId, IMMCNro, GesId) VALUES (900, 3, 900);",
         .etapaMovida = false,
         .guardar =
             [] {
                 EliminarReporte(
                     {.clase = ReporteEliminable::Imma, .id = 900, .periodo = 3, .etiqueta = "marzo", .listados = 1});
             },
         .mensaje = "Antes de eliminar el (IMMA) de marzo debe eliminar el (IMMC) de marzo.",
         .icono = IconoMensaje::Exclamacion},
    };
    EscribirBase(ConexionActual(), "INSERT INTO TblRestriccion (RstId, RstCod, RstFch) VALUES (1, 5, '2026-01-01')");
    CargarEtapa();
    const char* const limpiar =
        "DELETE FROM TblEntradas WHERE EntId = 900; DELETE FROM TblMovimiento WHERE MovId = 900;"
        "DELETE FROM TblGestion WHERE GesId = 900; DELETE FROM TblIMMAs WHERE IMMAId = 900;"
        "DELETE FROM TblIMMCs WHERE IMMCId = 900; DELETE FROM TblRAACs WHERE RAACId = 900;"
        "DELETE FROM TblCPTCs WHERE CPTCId = 900;";
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        if (*caso.preparar) EscribirGuionBase(ConexionActual(), caso.preparar);
        if (caso.etapaMovida) OtroProcesoRegistraEtapa(RutaBaseDatos(), EtapaActual + 1);
        servicios.Limpiar();
        const int etapa = EtapaActual;
        const int antes = Observaciones();
        bool mostrado = false;
        servicios.AlMostrar([&] {
            mostrado = true;
            OtroProcesoEscribeEnSeguida(RutaBaseDatos());
        });
        EXPECT_FALSE(EjecutarOperacion(caso.guardar));
        servicios.AlMostrar({});
        EXPECT_TRUE(mostrado);
        ASSERT_EQ(servicios.Mensajes().size(), 1u);
        EXPECT_EQ(servicios.Mensajes()[0].texto, caso.mensaje);
        EXPECT_EQ(servicios.Mensajes()[0].icono, caso.icono);
        // Sólo la observación del otro proceso.
        EXPECT_EQ(Observaciones(), antes + 1);
        EXPECT_EQ(Valor("SELECT count(*) FROM TblObservaciones WHERE ObsId = 70").toInt(), 0);
        EXPECT_EQ(EtapaActual, etapa);
        // La sesión vuelve a leer la etapa que otra movió, como al ingresar de nuevo.
        CargarEtapa();
        EscribirGuionBase(ConexionActual(), limpiar);
    }
}

// Lo que el programa escribía sin transacción (el estado de los lotes al abrir el inventario o
// la gestión, las marcas del monitoreo de la supervisión) se niega, sin escribir nada, cuando
// otro proceso movió la etapa.
TEST_F(EscrituraComprobadaPrueba, LasEscriturasSueltasDelProgramaSeNieganConLaEtapaVencida)
{
    struct Caso {
        const char* nombre;
        std::function<void()> escribir;
        const char* leer;
    };
    const Caso casos[] = {
        {"el estado de los lotes", [] { ActualizarEstadoLotes(ConexionActual()); },
         "SELECT LotAct FROM TblLotes WHERE LotId = 7"},
        {"las marcas del monitoreo", [] { NumeroSumMonitoreo(ConexionActual(), "Tra", "I105"); },
         "SELECT SelCla FROM TblSeleccion WHERE SelId = 7"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        EtapaCargada = false;
        Ejecutar("DELETE FROM TblRestriccion");
        Ejecutar("INSERT INTO TblRestriccion (RstId, RstCod, RstFch) VALUES (1, 5, '2026-01-01')");
        Ejecutar("DELETE FROM TblLotes WHERE LotId = 7");
        Ejecutar("DELETE FROM TblMovimiento WHERE MovId = 7");
        Ejecutar("DELETE FROM TblSeleccion WHERE SelId = 7");
        // Un lote inactivo con saldo y un suministro marcado: escribir los cambiaría.
        Ejecutar("INSERT INTO TblLotes (LotId, LotNro, LotAct) VALUES (7, 'L7', 0)");
        Ejecutar("INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelCla, SelAct) VALUES (7, 1, 'M7', 1, 1)");
        Ejecutar("INSERT INTO TblMovimiento (MovId, SelId, LotId, MovEnt) VALUES (7, 7, 7, 5)");
        CargarEtapa();
        const QVariant antes = Valor(caso.leer);
        OtroProcesoRegistraEtapa(RutaBaseDatos(), 6);
        servicios.Limpiar();

        EXPECT_FALSE(EjecutarOperacion(caso.escribir));
        EXPECT_EQ(servicios.Textos(), QStringList{kEtapaVencida});
        EXPECT_EQ(Valor(caso.leer), antes);
        EXPECT_FALSE(ConexionActual().EnTransaccion());
    }
}

// Un valor que no es un entero exacto no se lee como número: "12abc" era 0, 1.9 era 1 y un
// blob "12" era 12.
TEST_F(EscrituraComprobadaPrueba, UnValorQueNoEsUnEnteroExactoNoSeLeeComoNumero)
{
    struct Caso {
        QVariant valor;
        std::optional<qint64> largo;
    };
    const Caso casos[] = {
        {QString("12"), 12},
        {QString("-40"), -40},
        {QString("9000000000"), 9000000000LL},
        {QString("12abc"), std::nullopt},
        {QString("abc"), std::nullopt},
        {QString("1.5"), std::nullopt},
        {QString(""), std::nullopt},
        {qlonglong(7), 7},
        {1.9, std::nullopt},
        {-2.5, std::nullopt},
        {2.0, 2},
        {1e19, std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {QByteArray("12"), std::nullopt},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.valor.toString().toStdString());
        Consulta consulta(ConexionActual(), "SELECT ? AS Valor", {caso.valor});
        ASSERT_TRUE(consulta.Siguiente());
        if (caso.largo) {
            EXPECT_EQ(consulta.Largo("Valor"), *caso.largo);
        } else {
            EXPECT_THROW(consulta.Largo("Valor"), ErrorBaseDatos);
            EXPECT_THROW(consulta.Entero("Valor"), ErrorBaseDatos);
        }
    }
}

// Otra sesión restauró la base: puso otro archivo con su nombre. Un guardado de esta sesión no
// escribe en el archivo reemplazado y lo dice, sin el aviso del modo de sólo consulta.
TEST_F(EscrituraComprobadaPrueba, UnGuardadoTrasLaRestauracionDeOtraSesionLoDice)
{
    const QString respaldo = Ruta("respaldo.mdb");
    ASSERT_EQ(CopiarBaseDatosSinAvisar(RutaBaseDatos(), respaldo, {}), QString());
    std::filesystem::rename(respaldo.toStdString(), RutaBaseDatos().toStdString());
    servicios.Limpiar();
    EXPECT_FALSE(EjecutarOperacion([] {
        Transaccion transaccion(ConexionActual());
        ConexionActual().Ejecutar(kAgregarObservacion, {72});
        transaccion.Confirmar();
    }));
    ASSERT_EQ(servicios.Mensajes().size(), 1u);
    EXPECT_EQ(servicios.Mensajes()[0].texto,
              "Otra sesión del Sistema QUMA restauró la base de datos mientras esta ventana estaba abierta.\n"
              "No se guardó nada: ingrese nuevamente al Sistema QUMA.");
    EXPECT_EQ(servicios.Mensajes()[0].icono, IconoMensaje::Informacion);
    CerrarBaseDatos();
    AbrirBaseDatos();
    EXPECT_EQ(Valor("SELECT count(*) FROM TblObservaciones WHERE ObsId = 72").toInt(), 0);
}

// Las claves derivadas que el proceso guarda se borran y se sueltan; la base se vuelve a abrir
// derivando la suya otra vez.
TEST_F(EscrituraComprobadaPrueba, LasClavesDerivadasSeBorranYLaBaseVuelveAAbrir)
{
    CerrarBaseDatos();
    OlvidarClavesDerivadas();
    AbrirBaseDatos();
    EXPECT_GE(OlvidarClavesDerivadas(), 1);
    EXPECT_EQ(OlvidarClavesDerivadas(), 0);
    CerrarBaseDatos();
    AbrirBaseDatos();
    EXPECT_GT(Valor("SELECT count(*) FROM TblAdministrativos").toInt(), 0);
}

}  // namespace

namespace {

class GanchoPrestadoDeathTest : public PruebaQuma {};

}  // namespace

// Un préstamo nombra su conexión y vuelve a ella al terminar: cerrarla con el préstamo abierto es
// un defecto que se avisa, y el programa se detiene en lugar de escribir en memoria suelta.
TEST_F(GanchoPrestadoDeathTest, CerrarLaConexionConUnPrestamoAbiertoSeNiegaComoDefecto)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString ruta = Ruta("prestada.db");
    EXPECT_DEATH(
        {
            auto bd = BaseDatos::Crear(ruta, QStringLiteral("clave"));
            const GanchoPrestado prestado(*bd, GanchoMotor::Progreso, {.aviso = [] {}, .instrucciones = 10});
            bd.reset();
        },
        "gancho prestado");
}
