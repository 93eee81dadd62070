#include "PruebaIngreso.h"
#include "shared/ValoresEtapa.h"

#include "admin/Modificaciones.h"
#include "points/InformesAtenciones.h"
#include "programming/Programaciones.h"
#include "setup/Usuarios.h"
#include "shared/BackUp.h"
#include "shared/Configuracion.h"
#include "shared/DatosIngreso.h"
#include "shared/Errores.h"
#include "shared/Etapas.h"
#include "shared/Modificaciones.h"
#include "shared/Programa.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "warehouse/Entradas.h"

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

const QString kEtapaCambiada =
    "Otra sesión del Sistema QUMA cambió la etapa mientras esta ventana estaba abierta.\n"
    "No se guardó nada: ingrese nuevamente al Sistema QUMA.";

// Otra sesión (otra conexión a la misma base) agrega la fila de una etapa nueva.
void OtraSesionRegistraEtapa(int clave, int etapa)
{
    BaseDatos::Abrir(RutaBaseDatos(), Configuracion::ClaveBaseDatos())
        ->Ejecutar("INSERT INTO TblRestriccion (RstId, RstCod, RstFch) VALUES (?, ?, '2026-12-13')", {clave, etapa});
}

// La prueba vuelve a poner la etapa guardada, como antes de que la sesión la lea, y la
// sesión la lee.
void SesionLeeEtapa(int etapa)
{
    EtapaCargada = false;
    EscribirBase(ConexionActual(), "DELETE FROM TblRestriccion WHERE RstId > 0");
    EscribirBase(ConexionActual(), "INSERT INTO TblRestriccion (RstId, RstCod, RstFch) VALUES (1, ?, '2026-01-01')",
                 {etapa});
    CargarEtapa();
}

int Filas(const char* tabla) { return ConexionActual().Valor(std::string("SELECT count(*) FROM ") + tabla).toInt(); }

// Guardados de varias áreas, cada uno con la tabla donde deja al menos una fila.
struct GuardadoConEtapa {
    const char* nombre;
    std::function<void()> guardar;
    const char* tabla;
};

const GuardadoConEtapa kGuardadosConEtapa[] = {
    {"registrar la etapa siguiente", [] { RegistrarEtapa(6); }, "TblRestriccion"},
    {"un guardado que depende de la etapa",
     [] {
         BaseDatos& bd = ConexionActual();
         Transaccion transaccion(bd);
         GuardaEtapa etapa;
         bd.Ejecutar("INSERT INTO TblObservaciones (ObsId, ObsTxt) VALUES (77, 'guardado')");
         transaccion.Confirmar();
         etapa.Confirmar();
     },
     "TblObservaciones"},
    {"una observación", [] { GuardarObservacion("LLEGO COMPLETO"); }, "TblObservaciones"},
    {"una programación",
     [] {
         GuardarProgramacion({.numero = SiguienteProgramacion(),
                              .fuente = 1,
                              .programa = 0,
                              .periodo = "enero - diciembre, 2026",
                              .programados = "12/150",
                              .punto = "TODOS",
                              .fecha = Hoy(),
                              .lineas = {{.suministro = 1, .costo = "2.5", .cpm = 3, .total = 36}}});
     },
     "TblProgramaciones"},
    {"la modificación de un representante",
     [] {
         const auto filas = CargarRegistroModificacion("AdmModRep", 0);
         ASSERT_TRUE(filas);
         GuardarRegistroModificacion("AdmModRep", 0, *filas);
     },
     "TblModificaciones"},
    {"el informe de atenciones de un punto",
     [] {
         GuardarRAA({.punto = 0,
                     .fuente = 1,
                     .mes = 11,
                     .mesTexto = "NOVIEMBRE",
                     .lineas = {{.prestacion = 1, .cantidad = 4, .costo = "0", .suministros = "0.00"}}});
     },
     "TblRAAs"},
    {"una entrada al almacén",
     [] {
         GuardarEntrada({.numero = NumeroEntradaSiguiente(),
                         .fuente = 1,
                         .fecha = Hoy(),
                         .lineas = {{.suministro = 1,
                                     .lote = "L-1",
                                     .generico = "SI",
                                     .nacional = "NO",
                                     .vencimiento = QDate(2028, 1, 31),
                                     .cantidad = 10,
                                     .costo = "2.5",
                                     .costoValor = "2.5"}}});
     },
     "TblEntradas"},
    {"el registro de un usuario",
     [] {
         RegistrarUsuario(
             {.nombres = "ANA", .apellidoPaterno = "ROJAS", .identidad = "123", .usuario = "ANA", .clave = "CLAVE1"});
     },
     "TblUsuarios"},
};

// Otra sesión sobre la misma base cambió la etapa desde que ésta la leyó: todo guardado de
// la base principal se niega con un solo aviso y no escribe nada. Sin cambio, o después de
// volver a leer la etapa, guarda como siempre.
TEST_F(EtapasPrueba, UnaSesionConLaEtapaVencidaNoGuardaNada)
{
    for (const GuardadoConEtapa& caso : kGuardadosConEtapa) {
        SCOPED_TRACE(caso.nombre);
        SesionLeeEtapa(5);
        OtraSesionRegistraEtapa(2, 6);
        const int antes = Filas(caso.tabla);
        servicios.Limpiar();

        EXPECT_FALSE(EjecutarOperacion(caso.guardar));
        EXPECT_EQ(servicios.Textos(), QStringList{kEtapaCambiada});
        if (!servicios.Mensajes().empty()) {
            EXPECT_EQ(servicios.Mensajes().back().icono, IconoMensaje::Informacion);
        }
        EXPECT_EQ(EtapaActual, 5);
        EXPECT_EQ(Filas("TblRestriccion"), 3);
        EXPECT_EQ(Filas(caso.tabla), antes);
        EXPECT_FALSE(ConexionActual().EnTransaccion());

        // La sesión que vuelve a leer la etapa guarda igual que siempre.
        CargarEtapa();
        servicios.Limpiar();
        EXPECT_TRUE(EjecutarOperacion(caso.guardar));
        EXPECT_TRUE(servicios.Mensajes().empty()) << servicios.UltimoTexto().toStdString();
        EXPECT_GT(Filas(caso.tabla), antes);
    }
}

// Con la etapa guardada igual a la leída, los mismos guardados pasan a la primera.
TEST_F(EtapasPrueba, UnaSesionConSuEtapaGuardaSinAvisos)
{
    for (const GuardadoConEtapa& caso : kGuardadosConEtapa) {
        SCOPED_TRACE(caso.nombre);
        SesionLeeEtapa(5);
        const int antes = Filas(caso.tabla);
        servicios.Limpiar();

        EXPECT_TRUE(EjecutarOperacion(caso.guardar));
        EXPECT_TRUE(servicios.Mensajes().empty()) << servicios.UltimoTexto().toStdString();
        EXPECT_GT(Filas(caso.tabla), antes);
    }
}

// La etapa guardada vuelve a ser la de la sesión (la sesión la leyó de nuevo), pero es una
// cuyo menú ya no abre la ventana que guarda: todo guardado por su camino se niega con el
// aviso de la etapa y no escribe nada; por un camino que esa etapa abre, guarda.
TEST_F(EtapasPrueba, UnaVentanaQueElMenuDeLaEtapaGuardadaYaNoAbreNoGuardaNada)
{
    for (const GuardadoConEtapa& caso : kGuardadosConEtapa) {
        SCOPED_TRACE(caso.nombre);
        SesionLeeEtapa(11);
        OtraSesionRegistraEtapa(2, 12);
        CargarEtapa();
        const int antes = Filas(caso.tabla);
        servicios.Limpiar();

        CaminoVentanaAbierta = QStringList{"MnuAdmHerCon", "MnuAdmHer", "MnuAdm"};
        EXPECT_FALSE(EjecutarOperacion(caso.guardar));
        EXPECT_EQ(servicios.Textos(), QStringList{kEtapaCambiada});
        EXPECT_EQ(Filas("TblRestriccion"), 3);
        EXPECT_EQ(Filas(caso.tabla), antes);
        EXPECT_FALSE(ConexionActual().EnTransaccion());

        CaminoVentanaAbierta = QStringList{"MnuQumImm", "MnuQum"};
        servicios.Limpiar();
        EXPECT_TRUE(EjecutarOperacion(caso.guardar));
        EXPECT_TRUE(servicios.Mensajes().empty()) << servicios.UltimoTexto().toStdString();
        EXPECT_GT(Filas(caso.tabla), antes);
    }
}

// Un guardado que lleva la etapa a una que cierra su propia opción (el IMMA de diciembre
// pasa a la 12) se compara con la etapa que había al empezar; lo siguiente que guarde esa
// ventana ya se compara con la nueva.
TEST_F(EtapasPrueba, ElGuardadoQueCierraSuOpcionPasaYLoQueSigueNo)
{
    Ejecutar("INSERT INTO TblRestriccion (RstId, RstCod, RstFch) VALUES (1, 11, '2026-01-01')");
    CargarEtapa();
    CaminoVentanaAbierta = QStringList{"MnuQumAlmImm", "MnuQumAlm", "MnuQum"};
    const int antes = Filas("TblObservaciones");
    const auto guardarCerrando = [] {
        Transaccion transaccion(ConexionActual());
        GuardarObservacion("DICIEMBRE");
        RegistrarEtapa(12);
        transaccion.Confirmar();
    };
    EXPECT_TRUE(EjecutarOperacion(guardarCerrando));
    EXPECT_EQ(EtapaActual, 12);
    EXPECT_EQ(Filas("TblObservaciones"), antes + 1);

    EXPECT_FALSE(EjecutarOperacion([] { GuardarObservacion("OTRA"); }));
    EXPECT_EQ(servicios.UltimoTexto(), kEtapaCambiada);
    EXPECT_EQ(Filas("TblObservaciones"), antes + 1);
}

// Lo que no es un guardado de una sesión con su etapa leída no compara nada: el ingreso
// (que todavía no leyó la etapa), otro archivo apuntado por la conexión, lo que una lectura
// guarda en sus tablas temporales y el modo de sólo lectura.
TEST_F(EtapasPrueba, LoQueNoDependeDeLaEtapaLeidaSigueAndandoConOtraEtapa)
{
    struct Caso {
        const char* nombre;
        std::function<void()> preparar;
        std::function<void()> escribir;
    };
    const Caso casos[] = {
        {"antes de leer la etapa", [] { EtapaCargada = false; },
         [] {
             Transaccion transaccion(ConexionActual());
             GuardarUltimoIngreso();
             transaccion.Confirmar();
         }},
        {"otro archivo",
         [] {
             ASSERT_TRUE(CopiarBaseDatos(RutaBaseDatos(), RutaPrograma("otra.mdb"), {}, Reemplazo::SinPreguntar));
             AbrirBaseDatosArchivo(RutaPrograma("otra.mdb"));
             EscribirBase(ConexionActual(),
                          "INSERT INTO TblRestriccion (RstId, RstCod, RstFch) VALUES (9, 9, '2026-12-13')");
         },
         [] {
             Transaccion transaccion(ConexionActual());
             ConexionActual().Ejecutar("INSERT INTO TblObservaciones (ObsId, ObsTxt) VALUES (78, 'copia')");
             transaccion.Confirmar();
         }},
        {"las tablas temporales de una lectura", [] {},
         [] {
             PuntoGuardadoPropio punto(ConexionActual());
             ConexionActual().EjecutarGuion("CREATE TEMP TABLE qLeido (a); INSERT INTO qLeido VALUES (1);");
             punto.Confirmar();
         }},
        {"el modo de sólo lectura",
         [] {
             EtapaActual = 16;
             AbrirBaseDatos();
         },
         [] {
             Transaccion transaccion(ConexionActual());
             ConexionActual().Ejecutar("UPDATE TblSeleccion SET SelCla = 1");
             transaccion.Confirmar();
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        AbrirBaseDatos();
        SesionLeeEtapa(5);
        OtraSesionRegistraEtapa(2, 6);
        caso.preparar();
        servicios.Limpiar();

        EXPECT_TRUE(EjecutarOperacion(caso.escribir));
        EXPECT_TRUE(servicios.Mensajes().empty()) << servicios.UltimoTexto().toStdString();
        EtapaActual = 5;
    }
}

}  // namespace
