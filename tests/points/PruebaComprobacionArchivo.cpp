/*
 * Checks which consolidation files an installation accepts and which of their months it imports.
 * The first tests call the rule functions directly with tables of cases: sender levels, the code
 * reader for an origin and the comparison of updates. PeriodoArchivo opens real files written
 * through PruebaArchivoAC and asks which month comes next. EleccionArchivoPrueba runs the whole
 * choice, from path to verdict, with months 1 to 4 already stored locally.
 */
#include "PruebaComprobacionArchivoDatos.h"

#include "points/ArchivoConsolidacion.h"
#include "points/ComprobacionArchivo.h"
#include "points/EleccionArchivo.h"
#include "shared/Conexion.h"
#include "support/BasesAntiguas.h"

#include "shared/Configuracion.h"

#include <QFileInfo>

namespace {

// The senders from -1 to 7 are tried against each level, so pairs left out of the table are proved
// refused too. Level 4 lists 2 and 3: sender 3 is found and must give true, sender 4 reaches end()
// and must give false.
TEST(ComprobacionArchivo, NivelesDeQuienEnviaQueAceptaCadaNivel)
{
    struct Caso {
        int nivel;
        std::vector<int> aceptados;
    };
    const Caso casos[] = {{0, {}}, {1, {0}}, {2, {0, 1}}, {3, {0}}, {4, {2, 3}}, {5, {2, 4}}, {6, {5}}, {7, {}}};
    for (const Caso& caso : casos)
        for (int emisor = -1; emisor <= 7; ++emisor)
            EXPECT_EQ(NivelEmisorAceptado(caso.nivel, emisor),
                      std::find(caso.aceptados.begin(), caso.aceptados.end(), emisor) != caso.aceptados.end())
                << caso.nivel << " acepta " << emisor;
}

// For kSistemaQuma the reader alternates (Ninguno at 1 and 3, CodigoNivel at 2, 4 and 6), while
// DUVOR and PEVA share one answer in each row: Codigo up to level 3, Ninguno at 4 and 6.
TEST(ComprobacionArchivo, QueSeLeeDelArchivoSegunNivelYOrigen)
{
    struct Caso {
        int nivel;
        LectorCodigo quma, duvor, peva;
    };
    using L = LectorCodigo;
    const Caso casos[] = {
        {.nivel = 1, .quma = L::Ninguno, .duvor = L::Codigo, .peva = L::Codigo},
        {.nivel = 2, .quma = L::CodigoNivel, .duvor = L::Codigo, .peva = L::Codigo},
        {.nivel = 3, .quma = L::Ninguno, .duvor = L::Codigo, .peva = L::Codigo},
        {.nivel = 4, .quma = L::CodigoNivel, .duvor = L::Ninguno, .peva = L::Ninguno},
        {.nivel = 6, .quma = L::CodigoNivel, .duvor = L::Ninguno, .peva = L::Ninguno},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(LectorCodigoArchivo(caso.nivel, kSistemaQuma), caso.quma) << caso.nivel;
        EXPECT_EQ(LectorCodigoArchivo(caso.nivel, kSistemaDuvor), caso.duvor) << caso.nivel;
        EXPECT_EQ(LectorCodigoArchivo(caso.nivel, kSistemaPeva), caso.peva) << caso.nivel;
    }
}

// The receiving side as the rules see it. The defaults mean integral mode; the comparison of
// updates passes 105 as programa in both modes, and it counts when integral is 0.
ContextoComprobacion Contexto(int integral = 1, int programa = 0)
{
    ContextoComprobacion c;
    c.nivel = 4;
    c.codigoPunto = "801";
    c.nombrePunto = "C.S. SAN JOSE";
    c.archivo = "ac.con";
    c.gestion = 2024;
    c.integral = integral;
    c.programa = programa;
    c.claseInstitucion = "RED";
    c.nombreInstitucion = "CENTRAL";
    return c;
}

ListaActualizaciones Lista(std::initializer_list<std::pair<qint64, const char*>> filas)
{
    ListaActualizaciones lista;
    for (const auto& [id, fecha] : filas) {
        Actualizacion a;
        a.nombre = "Act " + QString::number(id);
        a.fechaTexto = QString::fromLatin1(fecha);
        // The date comes from the first ten characters while fechaTexto keeps the whole text.
        // "2024-06-01 00:00:00" and "2024-06-01" thus give one fecha with two texts, which the
        // case "misma fecha con hora" depends on.
        a.fecha = QDate::fromString(a.fechaTexto.left(10), Qt::ISODate);
        lista.emplace(id, a);
    }
    return lista;
}

// Se comparan sólo las actualizaciones del archivo, por fecha y no por texto; en modo
// programa, las de id bajo 100 y la del programa elegido.
TEST(ComprobacionArchivo, LaComparacionDeActualizaciones)
{
    // Update 41 is in none of the case files, so a local update that the file lacks must raise no
    // objection. Update 180 is one day older here than in its case, 5 May against 6 May.
    const ListaActualizaciones locales = Lista({{12, "2024-06-01"},
                                                {41, "2024-02-01"},
                                                {99, "2024-01-01"},
                                                {103, "2024-01-01"},
                                                {105, "2024-01-01"},
                                                {180, "2024-05-05"}});
    struct Caso {
        const char* nombre;
        ListaActualizaciones delArchivo;
        int integral = 1;
        QString codigo;
    };
    // U1 answers a file with no updates, U2 an id unknown here and U3 a known id with another
    // date. The program cases share the wrong date 2023-01-01: 103 is neither below 100 nor the
    // chosen 105 and is passed over, while 105 and 99 give U3.
    const Caso casos[] = {
        {.nombre = "iguales; la 41 local falta en el archivo", .delArchivo = Lista({{12, "2024-06-01"}}), .codigo = ""},
        {.nombre = "misma fecha con hora", .delArchivo = Lista({{12, "2024-06-01 00:00:00"}}), .codigo = ""},
        {.nombre = "sin filas", .delArchivo = {}, .codigo = "U1"},
        {.nombre = "una que falta aquí", .delArchivo = Lista({{40, "2024-06-01"}}), .codigo = "U2"},
        {.nombre = "id por encima de 150", .delArchivo = Lista({{180, "2024-05-06"}}), .codigo = "U3"},
        {.nombre = "programa: la 103 no se mira",
         .delArchivo = Lista({{103, "2023-01-01"}}),
         .integral = 0,
         .codigo = ""},
        {.nombre = "programa: la 105 sí", .delArchivo = Lista({{105, "2023-01-01"}}), .integral = 0, .codigo = "U3"},
        {.nombre = "programa: la 99 sí", .delArchivo = Lista({{99, "2023-01-01"}}), .integral = 0, .codigo = "U3"},
        {.nombre = "integral: la 103 sí", .delArchivo = Lista({{103, "2023-01-01"}}), .codigo = "U3"},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(CompararActualizaciones(caso.delArchivo, locales, Contexto(caso.integral, 105)).codigo, caso.codigo)
            << caso.nombre;
}

class PeriodoArchivo : public PruebaArchivoAC {
protected:
    // El mes a importar (o el rechazo) con el último mes local del punto.
    QString Probar(int ultimoMes, const QString& ruta, FamiliaMeses familia = FamiliaMeses::IMMC)
    {
        // Opened for reading, so the check cannot change the file it judges. The result is
        // dereferenced untested: ruta has to open with the configured key.
        auto bd = BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos(), BaseDatos::Modo::SoloLectura);
        ResultadoComprobacion r;
        const VeredictoArchivo v = ComprobarPeriodo(*bd, familia, ultimoMes, Contexto(), r);
        return v.Aceptado() ? QString::number(r.mes) + ' ' + r.mesTexto : v.codigo;
    }
};

TEST_F(PeriodoArchivo, ElMesQueTocaImportar)
{
    // June closes the second quarter and needs the CPTC and the supervision that this adds. The
    // two June cases have the same months and differ in this alone: "6 junio" with it, P5 without
    // it.
    const auto trimestre2 = [](ArchivoConsolidacionPrueba& a) { TrimestreQuma(a, 2); };
    struct Caso {
        const char* nombre;
        int ultimo;
        std::vector<int> meses;
        ExtraArchivo extra;
        QString esperado;
    };
    // The wanted month is the last local one plus one. After 4, months 1 to 6 give 5, but a file
    // starting at 6 gives P1 because 5 is missing. With nothing reported (0) the first month of
    // the file is taken, here 2. The fields are filled by position, so their order in Caso
    // matters.
    const Caso casos[] = {
        {"el siguiente, sin pruebas de trimestre", 4, {1, 2, 3, 4, 5, 6}, {}, "5 mayo"},
        {"nada reportado: el primero del archivo", 0, {2, 3, 4, 5}, {}, "2 febrero"},
        {"un hueco antes del primero", 4, {6, 7, 8}, {}, "P1"},
        {"un hueco en el archivo", 5, {1, 2, 3, 4, 7}, {}, "P1"},
        {"meses fuera del año no cuentan", 0, {13}, {}, "P1"},
        {"el último ya importado", 4, {1, 2, 3, 4}, {}, "P3"},
        {"diciembre reportado", 12, {5}, {}, "P2"},
        {"fin de trimestre completo", 5, {5, 6}, trimestre2, "6 junio"},
        {"fin de trimestre sin CPTC", 5, {5, 6}, {}, "P5"},
        {"cuentas ilegibles en la cabecera del mes",
         0,
         {5},
         [](ArchivoConsolidacionPrueba& a) { a.Bd().Ejecutar("UPDATE TblIMMCs SET IMMCReg = 'nueve'"); },
         "P1"},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(Probar(caso.ultimo, ArchivoQuma("p.con", 2, caso.meses, caso.extra)), caso.esperado) << caso.nombre;
}

// La supervisión propia del que envía es la de PunId 0; la de un punto suyo no basta.
TEST_F(PeriodoArchivo, LaSupervisionDelTrimestreDebeSerLaPropia)
{
    // TrimestreQuma must run first: it adds the CPTC and a supervision with PunId 0, which the
    // UPDATE then moves to point 3. With the CPTC in place the refusal is P6 and not P5.
    const QString ruta = ArchivoQuma("p.con", 2, {6}, [](ArchivoConsolidacionPrueba& a) {
        TrimestreQuma(a, 2);
        a.Bd().Ejecutar("UPDATE TblSupervisiones SET PunId = 3");
    });
    EXPECT_EQ(Probar(5, ruta), "P6");
}

// --- La elección del archivo, de la ruta al veredicto ---

class EleccionArchivoPrueba : public PruebaArchivoAC {
protected:
    // Elige el archivo como la ventana de importación, con el punto ya elegido.
    EleccionArchivo Elegir(const QString& ruta, int nivel)
    {
        // Neither contexto nor datos gets a month or an origin here. The choice works them out,
        // and the test reads them back from eleccion.datos.
        ContextoComprobacion contexto;
        contexto.nivel = nivel;
        contexto.codigoInstitucion = QStringLiteral("500");
        contexto.codigoPunto = kCodigoAC;
        contexto.nombrePunto = kNombreAC;
        contexto.archivo = QFileInfo(ruta).fileName();
        contexto.gestion = kGestionAC;
        contexto.claseInstitucion = QStringLiteral("RED");
        contexto.nombreInstitucion = QStringLiteral("CENTRAL");
        DatosImportacion datos;
        datos.puntoId = kPuntoAC;
        datos.codigoPunto = kCodigoAC;
        datos.nivel = nivel;
        datos.gestion = kGestionAC;
        EleccionArchivo eleccion;
        // The callback counts the starts of the work; the test wants exactly one per case, refused
        // files included.
        ElegirArchivoConsolidacion(archivo, ruta, contexto, datos, TablasImportacion{}, eleccion,
                                   [this] { ++comienzos; });
        return eleccion;
    }

    // A member and not a local of Elegir, because the test still asks it for Preparada() and
    // Origen() after the choice returns.
    ArchivoConsolidacion archivo;
    int comienzos = 0;
};

// El veredicto de cada salida de la elección: aceptado (con lo leído sólo si el archivo es
// de este sistema), un rechazo que deja elegir otro archivo o uno que sólo deja cancelar;
// el aviso lo muestra quien llama, salvo el del archivo dañado, que ya se mostró.
TEST_F(EleccionArchivoPrueba, CadaSalidaTieneSuVeredicto)
{
    struct Caso {
        const char* nombre;
        int nivel = 4;
        // A function and not a path, because four cases write the same mayo.con: built beforehand,
        // the last one would replace the others.
        std::function<QString()> archivo;
        VeredictoEleccion veredicto;
        QString codigoAviso = {};
        int mes = 0;  // el mes aceptado
        bool leido = false;
        int mensajesMostrados = 0;
    };
    const Caso casos[] = {
        {.nombre = "de este sistema",
         .archivo = [this] { return ArchivoQuma("mayo.con", 2, {5}); },
         .veredicto = VeredictoEleccion::Aceptado,
         .mes = 5,
         .leido = true},
        {.nombre = "de DUVOR en nivel 2, sin leer todavía",
         .nivel = 2,
         .archivo = [this] { return ArchivoDuvor("duvor.con", {5}); },
         .veredicto = VeredictoEleccion::Aceptado,
         .mes = 5},
        {.nombre = "sin nivel definido",
         .nivel = 0,
         .archivo = [this] { return ArchivoQuma("mayo.con", 2, {5}); },
         .veredicto = VeredictoEleccion::SoloCancelar,
         .codigoAviso = "F2"},
        {.nombre = "de otro punto",
         .archivo =
             [this] {
                 // This runs after ArchivoQuma has set AdmCod to 801. The added zero is enough for
                 // F4, so the codes are not compared as numbers.
                 return ArchivoQuma("mayo.con", 2, {5}, [](ArchivoConsolidacionPrueba& a) {
                     a.Bd().Ejecutar("UPDATE TblAdministrativos SET AdmCod = '0801'");
                 });
             },
         .veredicto = VeredictoEleccion::OtroArchivo,
         .codigoAviso = "F4"},
        {.nombre = "un mes ya importado",
         .archivo = [this] { return ArchivoQuma("abril.con", 2, {4}); },
         .veredicto = VeredictoEleccion::OtroArchivo,
         .codigoAviso = "P3"},
        {.nombre = "del sistema PEVA",
         .nivel = 1,
         .archivo =
             [this] {
                 // The tables get no rows, so F0 cannot come from a code or a month in the file.
                 auto bd = BaseDatos::Crear(Ruta("peva.con"), Configuracion::ClaveBaseDatos());
                 bd->EjecutarGuion(
                     "CREATE TABLE TblIFVs (IfvId INTEGER); CREATE TABLE TblAdministrativos (AdmCod TEXT);");
                 EsquemaVersion12().CrearTabla(*bd, QStringLiteral("TblResponsables"));
                 return Ruta("peva.con");
             },
         .veredicto = VeredictoEleccion::OtroArchivo,
         .codigoAviso = "F0"},
        {.nombre = "que no es una base",
         .archivo =
             [this] {
                 EscribirArchivo("texto.con", "esto no es una base de datos");
                 return Ruta("texto.con");
             },
         .veredicto = VeredictoEleccion::OtroArchivo,
         .mensajesMostrados = 1},
        {.nombre = "de este sistema que no se deja leer",
         .archivo =
             [this] {
                 // A good file until IMMCRMS becomes -1. The failure to read it is shown by the
                 // choice itself, so one message is expected and codigoAviso stays empty.
                 const QString ruta = ArchivoQuma("mayo.con", 2, {5});
                 BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos())
                     ->EjecutarGuion("UPDATE TblIMMC SET IMMCRMS = -1");
                 return ruta;
             },
         .veredicto = VeredictoEleccion::OtroArchivo,
         .mensajesMostrados = 1},
    };
    // With these months stored, May is the next one for the point and the April file gives P3.
    MesesLocales({1, 2, 3, 4});
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const QString ruta = caso.archivo();
        // Cleared after the file is made, so the messages counted below come from the choice
        // alone.
        servicios.Limpiar();
        comienzos = 0;
        const EleccionArchivo eleccion = Elegir(ruta, caso.nivel);
        EXPECT_EQ(eleccion.veredicto, caso.veredicto);
        EXPECT_EQ(eleccion.aviso.codigo, caso.codigoAviso);
        EXPECT_EQ(eleccion.aviso.mensaje.isEmpty(), caso.codigoAviso.isEmpty());
        EXPECT_EQ(servicios.Mensajes().size(), size_t(caso.mensajesMostrados))
            << servicios.Textos().join('|').toStdString();
        EXPECT_EQ(comienzos, 1);
        EXPECT_EQ(archivo.Preparada(), caso.veredicto == VeredictoEleccion::Aceptado);
        if (caso.veredicto == VeredictoEleccion::Aceptado) {
            EXPECT_EQ(eleccion.datos.mes, caso.mes);
            EXPECT_EQ(eleccion.datos.puntoId, kPuntoAC);
            EXPECT_EQ(eleccion.datos.origen, archivo.Origen());
        }
        // Accepted does not imply read: the DUVOR file passes with month 5 and an empty
        // lectura.imm.
        EXPECT_EQ(!eleccion.lectura.imm.empty(), caso.leido);
        // The next case uses the same archivo, so whatever this one prepared is let go first.
        archivo.Descartar();
        CerrarBaseDatos();
    }
}

}  // namespace
