#include "PruebaInformesAtencionesDatos.h"

#include "points/InformesAtenciones.h"
#include "shared/BaseDatos.h"
#include "shared/ValoresEtapa.h"

#include <gtest/gtest.h>

namespace {

using Caso = DecisionPuntoRaa::Caso;

class InformesAtenciones : public BaseRaa {};

const QString kPuntoAtenciones = QStringLiteral("C.S. NORTE (101)");

// Las reglas del mes en los dos modos para la fuente 1 del punto 1, con los RAA de otras
// fuentes, de otros puntos y de otras gestiones alrededor, y el RAAC que las corta.
TEST_F(InformesAtenciones, ReglasDelMesPorModoYRAAC)
{
    struct Fila {
        const char* caso;
        bool modificacion = false;
        int ultimoMes = 0;  // último RAA de 2026 (0 ninguno)
        int anterior = 0;   // último RAA de 2025 (0 ninguno)
        int raac = 0;       // RAAC de 2026 de ese mes, de otra fuente (0 ninguno)
        int elegido = 1;    // el mes de la lista
        Caso esperado = Caso::MesFijado;
        int mes = 0;
        const char* aviso = "";
    };
    const Fila filas[] = {
        {.caso = "sigue al último, elegido otro",
         .ultimoMes = 3,
         .elegido = 6,
         .mes = 4,
         .aviso = "El (RAA) que corresponde reportar es el (RAA) del mes de abril."},
        {.caso = "sigue al último, elegido ése", .ultimoMes = 3, .elegido = 4, .mes = 4},
        {.caso = "el RAAC del mes siguiente",
         .ultimoMes = 3,
         .raac = 4,
         .elegido = 4,
         .esperado = Caso::Rechazado,
         .aviso = "Antes de registrar el (RAA) de abril del C.S. NORTE (101) debe eliminar el (RAAC) de abril."},
        {.caso = "el RAAC de otro mes no importa", .ultimoMes = 3, .raac = 3, .elegido = 4, .mes = 4},
        {.caso = "diciembre ya registrado",
         .ultimoMes = 12,
         .elegido = 2,
         .esperado = Caso::GestionCompleta,
         .aviso = "Este punto de información ya registro todos los (RAA) correspondientes a la gestión 2026."},
        {.caso = "enero tras la gestión anterior, aunque se eligió enero",
         .anterior = 11,
         .elegido = 1,
         .mes = 1,
         .aviso = "El (RAA) que corresponde reportar es el (RAA) del mes de enero."},
        {.caso = "el RAAC de enero",
         .anterior = 11,
         .raac = 1,
         .elegido = 5,
         .esperado = Caso::Rechazado,
         .aviso = "Antes de registrar el (RAA) de enero del C.S. NORTE (101) debe eliminar el (RAAC) de enero."},
        {.caso = "sin ningún RAA, el mes elegido", .elegido = 7, .mes = 7},
        {.caso = "sin ningún RAA, el RAAC del mes elegido",
         .raac = 7,
         .elegido = 7,
         .esperado = Caso::Rechazado,
         .aviso = "Antes de registrar el (RAA) de julio del C.S. NORTE (101) debe eliminar el (RAAC) de julio."},
        {.caso = "corrige el último, sea cual sea el elegido",
         .modificacion = true,
         .ultimoMes = 4,
         .elegido = 9,
         .esperado = Caso::Modificar,
         .mes = 4},
        {.caso = "corrección con el RAAC de su mes",
         .modificacion = true,
         .ultimoMes = 4,
         .raac = 4,
         .esperado = Caso::Rechazado,
         .aviso = "Antes de modificar el (RAA) del C.S. NORTE (101) debe eliminar el (RAAC) de abril."},
        {.caso = "corrección sin RAA del año",
         .modificacion = true,
         .anterior = 5,
         .esperado = Caso::SinInformes,
         .aviso = "Este punto de información no tiene (RAA) registrados."},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.caso);
        EscribirGuionBase(bd(), "DELETE FROM TblRAAs; DELETE FROM TblRAACs;");
        if (f.anterior) Raa(1, 1, f.anterior, 1, 0, 2025);
        // El último es el de clave más alta aunque otro tenga un mes mayor.
        if (f.ultimoMes) {
            Raa(5, 1, f.ultimoMes < 11 ? 11 : 1);
            Raa(12, 1, f.ultimoMes);
        }
        Raa(30, 1, 8, 2, 101);  // otra fuente del mismo punto
        Raa(31, 2, 8);          // otro punto
        if (f.raac) Raac(f.raac, 3);

        const DecisionPuntoRaa d = DecidirPuntoRaa(f.modificacion, 1, 1, 0, f.elegido, kPuntoAtenciones);
        EXPECT_EQ(d.caso, f.esperado);
        EXPECT_EQ(d.mes, f.mes);
        EXPECT_EQ(d.aviso, QString::fromUtf8(f.aviso));
        EXPECT_EQ(d.idRaa, f.ultimoMes ? 12 : 0);
    }
}

TEST_F(InformesAtenciones, CadaFuenteYProgramaLlevaSuPropiaSerieDeMeses)
{
    Raa(1, 1, 6, 2, 101, 2026, 2);
    Raa(2, 1, 2, 1);
    struct Fila {
        int fuente;
        int programa;
        int mes;
    };
    const Fila filas[] = {{.fuente = 2, .programa = 101, .mes = 7},
                          {.fuente = 2, .programa = 102, .mes = 10},
                          {.fuente = 1, .programa = 0, .mes = 3},
                          {.fuente = 3, .programa = 0, .mes = 10}};
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.fuente * 1000 + f.programa);
        EXPECT_EQ(DecidirPuntoRaa(false, 1, f.fuente, f.programa, 10, kPuntoAtenciones).mes, f.mes);
    }
    const UltimoRaa ultimo = BuscarUltimoRaa(1, 2, 101, 2026);
    EXPECT_EQ(ultimo.id, 1);
    EXPECT_EQ(ultimo.representante, 2);
    EXPECT_EQ(LeerRepresentanteInforme(ultimo.representante).texto, "LUIS MAMANI QUISPE, 456 CB");
    EXPECT_EQ(LeerRepresentanteInforme(9).id, 0);
}

// Las líneas por nombre de la prestación, con su total y su tipo; la que no es de la fuente
// del RAA no se muestra.
TEST_F(InformesAtenciones, LineasDeUnRAAGuardado)
{
    Raa(7, 1, 3);
    LineaRaa(7, 3, 4, "2.5", "0.00");
    LineaRaa(7, 2, 3, "0", "12.50");
    LineaRaa(7, 1, 2, "12", "0.00");
    LineaRaa(7, 4, 9, "3", "0.00");
    LineaRaa(8, 1, 5, "12", "0.00");
    const std::vector<QStringList> lineas = LineasRaa(7, 1, 0);
    ASSERT_EQ(lineas.size(), 3u);
    // El costo y el total como el dinero de los totales, no "12" y "24" junto a "0.00".
    EXPECT_EQ(lineas[0], QStringList({"1", "A10", "CONSULTA EXTERNA", "2", "12.00", "0.00", "24.00", "1"}));
    EXPECT_EQ(lineas[1], QStringList({"2", "A11", "CURACION", "3", "0.00", "12.50", "0.00", "2"}));
    EXPECT_EQ(lineas[2], QStringList({"3", "A12", "VACUNACION", "4", "2.50", "0.00", "10.00", "1"}));
    EXPECT_EQ(LineasRaa(7, 2, 101).size(), 1u);
    EXPECT_EQ(TipoPrestacionCatalogo("M10", 2, 101), "2");
    EXPECT_TRUE(TipoPrestacionCatalogo("M10", 1, 0).isEmpty());
}

TEST_F(InformesAtenciones, TotalDeLineaYLineaDeUnaFila)
{
    struct Total {
        const char* cantidad;
        const char* costo;
        const char* total;
    };
    const Total totales[] = {{.cantidad = "3", .costo = "2.5", .total = "7.50"},
                             {.cantidad = "", .costo = "4", .total = "0.00"},
                             {.cantidad = "2", .costo = "0.1", .total = "0.20"},
                             {.cantidad = "1000000", .costo = "12", .total = "12,000,000.00"},
                             {.cantidad = "7", .costo = "", .total = "0.00"},
                             // El costo del catálogo llega mostrado, con miles.
                             {.cantidad = "2", .costo = "1,234.50", .total = "2,469.00"}};
    for (const Total& t : totales)
        EXPECT_EQ(TotalLineaRaa(t.cantidad, t.costo), t.total) << t.cantidad << " " << t.costo;

    struct Fila {
        QStringList celdas;
        const char* costo;
        const char* suministros;
    };
    const Fila filas[] = {
        {.celdas = {"1", "A10", "CONSULTA EXTERNA", "2", "12", "0", "24", "1"}, .costo = "12", .suministros = "0.00"},
        {.celdas = {"2", "A11", "CURACION", "3", "0", "12.5", "37.5", "2"}, .costo = "0", .suministros = "12.50"},
        {.celdas = {"1", "A10", "CONSULTA EXTERNA", "2", "1,234.50", "0", "2,469.00", "1"},
         .costo = "1234.5",
         .suministros = "0.00"},
        {.celdas = {"2", "A11", "CURACION", "3", "0.00", "12.5", "37.50", "2"}, .costo = "0", .suministros = "12.50"},
        {.celdas = {"2", "A11", "CURACION", "3", "0", "0.0", "0", "2"}, .costo = "0", .suministros = "0.00"},
    };
    for (const Fila& f : filas) {
        const auto linea = LineaRaaDeFila(f.celdas);
        ASSERT_TRUE(linea.has_value());
        EXPECT_EQ(linea->prestacion, f.celdas[0].toInt());
        EXPECT_EQ(linea->cantidad, f.celdas[3].toInt());
        EXPECT_EQ(linea->costo, f.costo);
        EXPECT_EQ(linea->suministros, f.suministros);
    }
    // La fila de totales no tiene prestación.
    EXPECT_FALSE(LineaRaaDeFila({"", "", "", "5", "", "12.50", "61.50", ""}).has_value());
}

InformeAtenciones InformeAtencionesDePrueba()
{
    InformeAtenciones informe;
    informe.punto = 1;
    informe.fuente = 2;
    informe.programa = 101;
    informe.mes = 3;
    informe.mesTexto = QStringLiteral("marzo");
    informe.representante = 2;
    informe.lineas = {{.prestacion = 4, .cantidad = 6, .costo = "3", .suministros = "0.00"},
                      {.prestacion = 1, .cantidad = 2, .costo = "0", .suministros = "12.50"}};
    return informe;
}

TEST_F(InformesAtenciones, GuardarEscribeCabeceraYLineasConClavesSeguidas)
{
    Raa(40, 2, 2);  // la clave nueva es la más alta más uno, de cualquier punto
    Etapa(6);
    const int filasEtapa = Entero("SELECT count(*) FROM TblRestriccion");
    const int primero = GuardarRAA(InformeAtencionesDePrueba());
    InformeAtenciones sinLineas = InformeAtencionesDePrueba();
    sinLineas.lineas.clear();
    const int segundo = GuardarRAA(sinLineas);
    EXPECT_EQ(primero, 41);
    EXPECT_EQ(segundo, 42);
    EXPECT_EQ(Filas("SELECT PunId, FinId, PrgId, RAANro, RAAMes, RAAGes, RAAReg, RAARep, RAACon, RAATip, RepId "
                    "FROM TblRAAs WHERE RAAId > 40 ORDER BY RAAId"),
              QStringList(
                  {"1|2|101|3|marzo|2026|1|1|1|Registro Manual|2", "1|2|101|3|marzo|2026|1|1|1|Registro Manual|2"}));
    EXPECT_EQ(LineasRaaGuardadas(41), QStringList({"4|6|3|0.00", "1|2|0|12.50"}));
    EXPECT_TRUE(LineasRaaGuardadas(42).isEmpty());
    // El RAA no hace avanzar la etapa.
    EXPECT_EQ(Entero("SELECT count(*) FROM TblRestriccion"), filasEtapa);
    EXPECT_EQ(EtapaActual, 6);
}

TEST_F(InformesAtenciones, CorregirCambiaSoloRepresentanteYLineas)
{
    Raa(7, 1, 3, 2, 101, 2026, 1);
    EscribirBase(bd(),
                 "UPDATE TblRAAs SET RAAReg = 4, RAARep = 3, RAACon = 2, RAATip = 'Archivo de Consolidación' "
                 "WHERE RAAId = 7");
    LineaRaa(7, 4, 1, "3", "0.00");
    Raa(8, 2, 3, 2, 101);
    LineaRaa(8, 4, 9, "3", "0.00");
    const QStringList cabecera = Filas(
        "SELECT RAAId, PunId, FinId, PrgId, RAANro, RAAMes, RAAGes, RAAReg, RAARep, "
        "RAACon, RAATip FROM TblRAAs WHERE RAAId = 7");
    const int filasEtapa = Entero("SELECT count(*) FROM TblRestriccion");

    InformeAtenciones informe = InformeAtencionesDePrueba();
    informe.idRaa = 7;
    informe.mes = 9;  // la corrección no mueve el mes
    ModificarRAA(informe);
    EXPECT_EQ(Filas("SELECT RAAId, PunId, FinId, PrgId, RAANro, RAAMes, RAAGes, RAAReg, RAARep, RAACon, RAATip "
                    "FROM TblRAAs WHERE RAAId = 7"),
              cabecera);
    EXPECT_EQ(Entero("SELECT RepId FROM TblRAAs WHERE RAAId = 7"), 2);
    EXPECT_EQ(LineasRaaGuardadas(7), QStringList({"4|6|3|0.00", "1|2|0|12.50"}));
    EXPECT_EQ(LineasRaaGuardadas(8), QStringList({"4|9|3|0.00"}));
    EXPECT_EQ(Entero("SELECT count(*) FROM TblRestriccion"), filasEtapa);
}

TEST_F(InformesAtenciones, UnFalloEnMedioNoDejaNadaEscrito)
{
    Raa(7, 1, 3, 2, 101, 2026, 1);
    LineaRaa(7, 4, 1, "3", "0.00");
    LineaRaa(7, 1, 1, "12", "0.00");
    const QStringList cabeceras = Filas("SELECT * FROM TblRAAs");
    // La segunda línea falla: la primera y la cabecera ya se habían escrito.
    EscribirGuionBase(bd(),
                      "CREATE TRIGGER Falla BEFORE INSERT ON TblRAA WHEN NEW.PreId = 1 "
                      "BEGIN SELECT RAISE(ABORT, 'disco'); END;");

    EXPECT_THROW(GuardarRAA(InformeAtencionesDePrueba()), ErrorBaseDatos);
    EXPECT_EQ(Filas("SELECT * FROM TblRAAs"), cabeceras);
    EXPECT_EQ(Entero("SELECT count(*) FROM TblRAA"), 2);

    InformeAtenciones informe = InformeAtencionesDePrueba();
    informe.idRaa = 7;
    EXPECT_THROW(ModificarRAA(informe), ErrorBaseDatos);
    EXPECT_EQ(Filas("SELECT * FROM TblRAAs"), cabeceras);
    EXPECT_EQ(LineasRaaGuardadas(7), QStringList({"4|1|3|0.00", "1|1|12|0.00"}));

    // Un RAA que otro borró no recibe líneas sueltas.
    EscribirGuionBase(bd(), "DROP TRIGGER Falla;");
    informe.idRaa = 70;
    EXPECT_THROW(ModificarRAA(informe), ErrorBaseDatos);
    EXPECT_TRUE(LineasRaaGuardadas(70).isEmpty());
}

}  // namespace
