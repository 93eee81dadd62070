#include "PruebaIngreso.h"

#include "consolidation/Supervision.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Etapas.h"
#include "shared/Lotes.h"
#include "shared/Mensajes.h"
#include "shared/ValoresEtapa.h"
#include "support/OtroProceso.h"

#include <functional>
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
    ~DefectosEsperados()
    {
        if (qEnvironmentVariableIsEmpty("QUMA_DEFECTOS_FALLAN")) FijarAvisoDefecto({});
        else FijarAvisoDefecto(FallarPorDefecto);
    }
    DefectosEsperados(const DefectosEsperados&) = delete;
    DefectosEsperados& operator=(const DefectosEsperados&) = delete;
    QStringList avisados;
};

class EscrituraComprobadaPrueba : public IngresoPrueba {
protected:
    static int Observaciones() { return Valor("SELECT count(*) FROM TblObservaciones").toInt(); }
};

constexpr const char* kAgregarObservacion = "INSERT INTO TblObservaciones (ObsId, ObsTxt) VALUES (?, 'nota')";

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
};

// La base principal niega, antes de correrla, toda sentencia que escribe en su archivo fuera
// de una transacción que comprobó la etapa, y la avisa como defecto: nada de ella queda
// escrito. Lo temporal de la conexión y las escrituras nombradas que no dependen de la etapa
// se escriben.
TEST_F(EscrituraComprobadaPrueba, LaBasePrincipalNiegaLoQueEscribeFueraDeUnaTransaccionComprobada)
{
    for (const EscrituraSuelta& caso : kEscriturasSueltas) {
        SCOPED_TRACE(caso.nombre);
        BaseDatos& bd = ConexionActual();
        const int antes = Observaciones();
        DefectosEsperados defectos;
        if (caso.negada) {
            EXPECT_THROW(caso.escribir(bd), ErrorBaseDatos);
            ASSERT_EQ(defectos.avisados.size(), 1);
            EXPECT_TRUE(defectos.avisados[0].startsWith("escritura fuera de una transacción comprobada"));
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
}

// Una caja que se muestra con la base principal tomada para escribir se avisa como defecto;
// fuera de la transacción, no.
TEST_F(EscrituraComprobadaPrueba, UnaCajaConLaBaseTomadaSeAvisa)
{
    const std::function<void()> cajas[] = {
        [] { MostrarInformacion("dentro"); },
        [] { MostrarAdvertencia("dentro"); },
        [] { MostrarError("dentro"); },
    };
    for (const auto& caja : cajas) {
        DefectosEsperados defectos;
        EXPECT_TRUE(EjecutarOperacion([&] {
            Transaccion transaccion(ConexionActual());
            EXPECT_TRUE(HayEscrituraComprobadaAbierta());
            caja();
            transaccion.Confirmar();
        }));
        EXPECT_EQ(defectos.avisados.size(), 1);
        EXPECT_FALSE(HayEscrituraComprobadaAbierta());
    }
    DefectosEsperados defectos;
    MostrarInformacion("fuera");
    EXPECT_TRUE(defectos.avisados.isEmpty());
}

// Otro proceso movió la etapa: la transacción se niega y su aviso se muestra con la base ya
// suelta, así que otro proceso escribe en ese momento sin esperar.
TEST_F(EscrituraComprobadaPrueba, ElAvisoDeLaEtapaVencidaSeMuestraConLaBaseSuelta)
{
    Ejecutar("INSERT INTO TblRestriccion (RstId, RstCod, RstFch) VALUES (1, 5, '2026-01-01')");
    CargarEtapa();
    OtroProcesoRegistraEtapa(RutaBaseDatos(), 6);
    const int antes = Observaciones();
    bool mostrado = false;
    servicios.AlMostrar([&] {
        mostrado = true;
        OtroProcesoEscribeEnSeguida(RutaBaseDatos());
    });
    EXPECT_FALSE(EjecutarOperacion([] {
        Transaccion transaccion(ConexionActual());
        ConexionActual().Ejecutar(kAgregarObservacion, {70});
        transaccion.Confirmar();
    }));
    servicios.AlMostrar({});
    EXPECT_TRUE(mostrado);
    EXPECT_EQ(servicios.Textos(), QStringList{kEtapaVencida});
    // Sólo la observación del otro proceso.
    EXPECT_EQ(Observaciones(), antes + 1);
    EXPECT_EQ(Valor("SELECT count(*) FROM TblObservaciones WHERE ObsId = 70").toInt(), 0);
    EXPECT_EQ(EtapaActual, 5);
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

// Un texto que no es sólo un entero no se lee como número: "12abc" era 0.
TEST_F(EscrituraComprobadaPrueba, UnTextoQueNoEsUnEnteroNoSeLeeComoNumero)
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
