#include "PruebaIngreso.h"

#include "shared/Configuracion.h"
#include "shared/Errores.h"
#include "shared/Etapas.h"

#include <functional>

namespace {

class EtapasPrueba : public IngresoPrueba {};

TEST_F(EtapasPrueba, LaBaseEntregadaEstaEnLaEtapaCeroSinEtapaRegistrada)
{
    EtapaActual = 7;
    CargarEtapa();
    EXPECT_EQ(EtapaActual, 0);
    // La fila de entrega tiene clave 0: todavía no hay etapa registrada.
    EXPECT_TRUE(NoExisteEtapa());
    Ejecutar("DELETE FROM TblRestriccion");
    EXPECT_TRUE(NoExisteEtapa());
    EtapaActual = 7;
    CargarEtapa();
    EXPECT_EQ(EtapaActual, 0);
}

TEST_F(EtapasPrueba, RegistrarAgregaUnaFilaConLaClaveSiguienteYLaFechaDeHoy)
{
    Ejecutar("DELETE FROM TblRestriccion");
    for (int clave = 1; clave <= 8; ++clave)
        Ejecutar("INSERT INTO TblRestriccion (RstId, RstCod, RstFch) VALUES (?, ?, '2026-01-01')", {clave, clave});
    RegistrarEtapa(9);
    EXPECT_EQ(EtapaActual, 9);
    EXPECT_EQ(IdRestriccion, 9);
    EXPECT_EQ(Valor("SELECT RstCod FROM TblRestriccion WHERE RstId = 9").toInt(), 9);
    EXPECT_EQ(Valor("SELECT RstFch FROM TblRestriccion WHERE RstId = 9").toString(), "2026-12-13");
    EXPECT_FALSE(NoExisteEtapa(true));

    // Un código más bajo vuelve a ser el actual: manda la clave, no el código.
    RegistrarEtapa(12);
    RegistrarEtapa(11);
    CargarEtapa();
    EXPECT_EQ(EtapaActual, 11);
    // El mismo código dos veces son dos filas.
    RegistrarEtapa(11);
    EXPECT_EQ(Valor("SELECT count(*) FROM TblRestriccion WHERE RstCod = 11").toInt(), 2);
    EXPECT_EQ(Valor("SELECT max(RstId) FROM TblRestriccion").toInt(), 12);
}

TEST_F(EtapasPrueba, UnaEtapaDentroDeUnGuardadoQueSeDeshaceNoQueda)
{
    RegistrarEtapa(1);
    {
        Transaccion guardado(ConexionActual());
        RegistrarEtapa(2);
        EXPECT_EQ(EtapaActual, 2);
    }
    CargarEtapa();
    EXPECT_EQ(EtapaActual, 1);
    EXPECT_EQ(Valor("SELECT count(*) FROM TblRestriccion").toInt(), 2);
}

// Otra sesión sobre la misma base cambió la etapa desde que ésta la leyó: lo que depende de
// la etapa se niega con un solo aviso y no escribe nada. Sin cambio, o sin etapa leída, pasa.
TEST_F(EtapasPrueba, UnaSesionConLaEtapaVencidaNoGuardaNada)
{
    struct Caso {
        const char* nombre;
        std::function<void()> guardar;
    };
    const Caso casos[] = {
        {"registrar la etapa siguiente", [] { RegistrarEtapa(6); }},
        {"un guardado que depende de la etapa",
         [] {
             BaseDatos& bd = ConexionActual();
             Transaccion transaccion(bd);
             GuardaEtapa etapa(bd);
             bd.Ejecutar("INSERT INTO TblObservaciones (ObsId, ObsTxt) VALUES (77, 'guardado')");
             transaccion.Confirmar();
             etapa.Confirmar();
         }},
    };
    const QString aviso =
        "Otra sesión del Sistema QUMA cambió la etapa mientras esta ventana estaba abierta.\n"
        "No se guardó nada: ingrese nuevamente al Sistema QUMA.";
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Ejecutar("DELETE FROM TblRestriccion WHERE RstId > 0");
        Ejecutar("DELETE FROM TblObservaciones WHERE ObsId = 77");
        Ejecutar("INSERT INTO TblRestriccion (RstId, RstCod, RstFch) VALUES (1, 5, '2026-01-01')");
        CargarEtapa();
        BaseDatos::Abrir(RutaBaseDatos(), Configuracion::ClaveBaseDatos())
            ->Ejecutar("INSERT INTO TblRestriccion (RstId, RstCod, RstFch) VALUES (2, 6, '2026-12-13')");
        servicios.Limpiar();

        EXPECT_FALSE(EjecutarOperacion(caso.guardar));
        EXPECT_EQ(servicios.Textos(), QStringList{aviso});
        EXPECT_EQ(servicios.Mensajes().back().icono, IconoMensaje::Informacion);
        EXPECT_EQ(EtapaActual, 5);
        EXPECT_EQ(Valor("SELECT count(*) FROM TblRestriccion").toInt(), 3);
        EXPECT_EQ(Valor("SELECT count(*) FROM TblObservaciones WHERE ObsId = 77").toInt(), 0);

        // La sesión que vuelve a leer la etapa guarda igual que siempre.
        CargarEtapa();
        servicios.Limpiar();
        EXPECT_TRUE(EjecutarOperacion(caso.guardar));
        EXPECT_TRUE(servicios.Mensajes().empty());
    }
}

}  // namespace
