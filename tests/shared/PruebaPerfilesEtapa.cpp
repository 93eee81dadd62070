#include "shared/PerfilesEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "support/EntornoPrueba.h"

#include <QStringList>

// La regla de las etapas vista desde un guardado: el camino del menú por el que se abrió la
// ventana que guarda, frente al menú de la etapa guardada con los ajustes del tipo de manejo.
namespace {

using CaminoEtapaPrueba = PruebaQuma;

const QStringList kCaminoConfiguraciones = {"MnuAdmHerCon", "MnuAdmHer", "MnuAdm"};
const QStringList kCaminoParametros = {"MnuAdmActPar", "MnuAdmAct", "MnuAdm"};
const QStringList kCaminoUsuarios = {"MnuAdmRegUsu", "MnuAdmReg", "MnuAdm"};
const QStringList kCaminoImmfPuntos = {"MnuQumPunRepImf", "MnuQumPunRep", "MnuQumPun", "MnuQum"};
const QStringList kCaminoInventarioInicial = {"MnuAlmIni", "MnuAlm"};
const QStringList kCaminoEntradas = {"MnuAlmEnt", "MnuAlm"};

TEST_F(CaminoEtapaPrueba, CadaEntradaDelCaminoDebeSeguirHabilitadaEnLaEtapaGuardada)
{
    struct Caso {
        const char* nombre;
        QStringList camino;
        int etapa;
        int tipo = 0;
        bool inventarioRehabilitado = false;
        bool guarda;
    };
    const Caso casos[] = {
        {.nombre = "sin ventana abierta por el menú", .camino = {}, .etapa = 12, .guarda = true},
        {.nombre = "configuraciones en la 11", .camino = kCaminoConfiguraciones, .etapa = 11, .guarda = true},
        {.nombre = "configuraciones en la 12", .camino = kCaminoConfiguraciones, .etapa = 12, .guarda = false},
        {.nombre = "configuraciones en la 13", .camino = kCaminoConfiguraciones, .etapa = 13, .guarda = true},
        // Sin etapa todavía el menú es el de las actualizaciones, no el bloqueado.
        {.nombre = "parámetros sin etapa", .camino = kCaminoParametros, .etapa = 0, .guarda = true},
        {.nombre = "usuarios sin etapa", .camino = kCaminoUsuarios, .etapa = 0, .guarda = false},
        // La entrada sigue encendida en la 13, pero el menú que la contiene no.
        {.nombre = "IMM-F de los puntos en la 12", .camino = kCaminoImmfPuntos, .etapa = 12, .guarda = true},
        {.nombre = "IMM-F de los puntos en la 13", .camino = kCaminoImmfPuntos, .etapa = 13, .guarda = false},
        {.nombre = "inventario inicial en la 9", .camino = kCaminoInventarioInicial, .etapa = 9, .guarda = false},
        {.nombre = "inventario rehabilitado en la 11",
         .camino = kCaminoInventarioInicial,
         .etapa = 11,
         .inventarioRehabilitado = true,
         .guarda = true},
        {.nombre = "inventario rehabilitado, sólo consolidación",
         .camino = kCaminoInventarioInicial,
         .etapa = 7,
         .tipo = 2,
         .inventarioRehabilitado = true,
         .guarda = false},
        {.nombre = "entradas, sólo consolidación", .camino = kCaminoEntradas, .etapa = 11, .tipo = 2, .guarda = false},
        {.nombre = "entradas, sólo almacén", .camino = kCaminoEntradas, .etapa = 11, .tipo = 1, .guarda = true},
        {.nombre = "una etapa sin perfil", .camino = kCaminoEntradas, .etapa = 17, .guarda = false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        TipoManejoInformacion = caso.tipo;
        InventarioInicialHabilitado = caso.inventarioRehabilitado;
        EXPECT_EQ(CaminoHabilitadoEtapa(caso.camino, caso.etapa), caso.guarda);
    }
}

}  // namespace
