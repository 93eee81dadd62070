/*
 * Checks the monthly consolidation file from the moment its status is shown until the next level
 * up reads it. Tests seed a scratch bdQuma.mdb, then either query one month over an open
 * connection (states, indicators) or run the whole export with dialog answers queued in advance.
 * The exported file is reopened and compared with the seed, while the source databases are
 * compared by content to show they were left alone. The level, institution code, year and
 * closed-year flag are globals that the program code reads, so each test sets the ones it needs
 * before calling it.
 */
#include "ApoyoFrmAdmHerExp.h"

#include "admin/ExportacionAC.h"
#include "points/ArchivoConsolidacion.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/ValoresConexion.h"
#include "shared/ValoresIngreso.h"
#include "support/BasesAntiguas.h"

#include <QDir>
#include <QFile>

namespace {

// EnBase wraps the queries that expect the connection to be open already.
// ExportarArchivoConsolidacion is called without it.
class ExportacionAC : public ExportacionPrueba {
protected:
    // Una consulta de la ventana: sobre la conexión ya abierta.
    template <class F>
    auto EnBase(F consulta)
    {
        AbrirBaseDatos();
        // The result is stored before the connection closes, so a callback must return a finished
        // value and not something that still reads from the database.
        auto resultado = consulta();
        CerrarBaseDatos();
        return resultado;
    }
    // Las filas sembradas con todas sus columnas, como las guarda el programa: los
    // lectores de la importación no aceptan números ni fechas vacíos.
    void CompletarFilas()
    {
        // Run this after the last seeding and before the export, because rows inserted later would
        // keep their nulls.
        auto bd = Abrir(Ruta("bdQuma.mdb"));
        const QStringList tablas =
            LeerFilas(*bd, "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'Tbl%'");
        // One UPDATE per table covers all its columns. For an INTEGER column X the piece is "X =
        // coalesce(X, 0)", so a seeded value stays and only a null is filled.
        for (const QString& tabla : tablas) {
            Consulta columnas(*bd, "PRAGMA table_info(" + tabla.toStdString() + ")");
            QStringList valores;
            while (columnas.Siguiente()) {
                // The declared type is matched by fragments in upper case, and numbers are tried
                // before dates. A type that matches none of them gets the text '0'.
                const QString tipo = columnas.Texto("type").toUpper();
                const QString valor = tipo.contains("INT") || tipo.contains("REAL") || tipo.contains("DOUBLE")
                                          ? QStringLiteral("0")
                                      : tipo.contains("DATE") ? QStringLiteral("'2026-04-30'")
                                                              : QStringLiteral("'0'");
                const QString columna = columnas.Texto("name");
                valores << QStringLiteral("%1 = coalesce(%1, %2)").arg(columna, valor);
            }
            bd->Ejecutar(QStringLiteral("UPDATE %1 SET %2").arg(tabla, valores.join(", ")).toStdString());
        }
    }
    QStringList ArchivosCarpeta(const QString& carpeta) const
    {
        // Sorted by name, so two listings of the same folder can be compared directly.
        return QDir(carpeta).entryList(QDir::Files, QDir::Name);
    }
};

TEST_F(ExportacionAC, LosEstadosDeUnMesComunYDeUnFinDeTrimestre)
{
    // The third state depends on the quarter: month 3 looks for quarter 1, 6 for quarter 2 and 12
    // for quarter 4. Only quarter 2 is seeded, so June alone finds it, while April and May do not
    // close a quarter and need none.
    SembrarIMMC(3, {1});
    SembrarIMMC(4, {1});
    SembrarRAAC(4, 1);
    SembrarCPTC(2);
    struct Caso {
        int mes;
        const char* imm;
        const char* rep;
        const char* cpt;
    } casos[] = {
        {3, kEstadoGenerado, kEstadoFalta, kEstadoFalta},  // marzo sin el CPTC del trimestre 1
        {4, kEstadoGenerado, kEstadoGenerado, kEstadoNoNecesita}, {5, kEstadoFalta, kEstadoFalta, kEstadoNoNecesita},
        {6, kEstadoFalta, kEstadoFalta, kEstadoGenerado},  // junio busca el trimestre 2
        {12, kEstadoFalta, kEstadoFalta, kEstadoFalta},
    };
    for (const Caso& caso : casos) {
        const EstadosExportacion estados = EnBase([&] { return EstadosMes(caso.mes); });
        EXPECT_EQ(estados.imm, caso.imm) << caso.mes;
        EXPECT_EQ(estados.rep, caso.rep) << caso.mes;
        EXPECT_EQ(estados.cpt, caso.cpt) << caso.mes;
    }
}

TEST_F(ExportacionAC, LosQuinceIndicadoresCuentanCadaClaseYLosReportesDelMes)
{
    // Dos medicamentos esenciales, uno no esencial, un insumo de cada clase, tres reactivos no esenciales.
    SembrarIMMC(5, {1, 1, 4, 2, 5, 6, 6, 6}, 7);
    SembrarIMMC(6, {1, 4});  // otro mes: no cuenta
    // Three rows whose consolidated count is 4. Both numbers show up separately in the expected
    // array.
    SembrarRAAC(5, 3, 4);
    {
        auto bd = Abrir(Ruta("bdQuma.mdb"));
        // Only the first two rows belong to month 5 of 2026, so their counts add up to 1 + 5 = 6.
        // The third is from 2025 and the fourth from month 4, and each carries a 9 that would
        // spoil the sum if it slipped in.
        bd->Ejecutar(
            "INSERT INTO TblIMMs (IMMId, PunId, IMMNro, IMMGes, IMMCon) VALUES (1, 1, 5, 2026, 1), "
            "(2, 2, 5, 2026, 5), (3, 3, 5, 2025, 9), (4, 4, 4, 2026, 9)");
        bd->Ejecutar(
            "INSERT INTO TblRAAs (RAAId, PunId, RAANro, RAAMes, RAAGes, RAACon, RAATip) VALUES (1, 1, 5, '', 2026, 2, "
            "'')");
        // The null count has to come out as 0 in the array.
        bd->Ejecutar(
            "INSERT INTO TblIFVs (IfvId, PunId, IfvNro, IfvMes, IfvGes, IfvCon) VALUES (1, 1, 5, '', 2026, NULL)");
        // Two consolidated rows for the same month under different GesId values: the 6 must be
        // taken and the 8 left out.
        bd->Ejecutar(
            "INSERT INTO TblIFVCs (IfvId, IfvNro, IfvMes, IfvCon, GesId) VALUES (1, 5, '', 6, 2), (2, 5, '', 8, 1)");
    }
    const auto respuestas = EnBase([] { return IndicadoresMes(5); });
    // The first eight come from the supplies: 3 medicines and 5 others make the 8 seeded, then
    // they are split by class as 2, 1, 1, 1, 0 and 3. Next is 3 for the RAAC rows, then the
    // reported counts 6, 2 and 0, and last the consolidated counts 7, 4 and 6.
    const std::array<int, kFilasIndicadores> esperadas = {3, 5, 2, 1, 1, 1, 0, 3, 3, 6, 2, 0, 7, 4, 6};
    EXPECT_EQ(respuestas, esperadas);
    // A class name that is not recognised counts all the supplies of the month: the eight of May,
    // without the two of June.
    EXPECT_EQ(EnBase([] { return ContarSuministrosIMMC(QStringLiteral("Otra"), 5); }), 8);
    // Sin ningún reporte del mes todo es 0.
    const std::array<int, kFilasIndicadores> ceros{};
    EXPECT_EQ(EnBase([] { return IndicadoresMes(9); }), ceros);
}

TEST_F(ExportacionAC, LasBandasDeColorEnCadaBordeDeRango)
{
    struct Caso {
        int cantidad;
        quint32 color;
    } casos[] = {{0, 0},
                 {1, kColorAmarilloClaro},
                 {50, kColorAmarilloClaro},
                 {51, kColorNaranja},
                 {200, kColorNaranja},
                 {201, kColorRojo}};
    // The bands are closed at both ends: 1 to 50, 51 to 200, and from 201 up. Zero gets no colour
    // of its own, just the value 0.
    for (const Caso& caso : casos) EXPECT_EQ(ColorNoEsenciales(caso.cantidad), caso.color) << caso.cantidad;
}

TEST_F(ExportacionAC, ElNombrePropuestoPorNivelSinCaracteresInvalidos)
{
    GestionActual = 2010;
    struct Caso {
        int nivel;
        const char* codigo;
        const char* nombre;
    } casos[] = {
        {1, "123", "2010-marzo_CRU-123"},       {2, "123", "2010-marzo_MUU-123"},   {3, "123", "2010-marzo_MUR-123"},
        {4, "123", "2010-marzo_CRR-123"},       {5, "123", "2010-marzo_SEDES-123"}, {6, "123", "2010-marzo_SNS-123"},
        {4, "12/3:*", "2010-marzo_CRR-12_3__"},
    };
    // Each invalid character becomes one underscore, so "12/3:*" ends as "12_3__" and keeps its
    // length.
    for (const Caso& caso : casos) {
        NivelConsolidacion = caso.nivel;
        CodigoInstitucion = QString::fromUtf8(caso.codigo);
        EXPECT_EQ(NombreArchivoConsolidacion(3), caso.nombre);
    }
    // Level 0 has neither prefix nor code, so the name is built from FechaUltimoIngreso as day,
    // month and year.
    NivelConsolidacion = 0;
    FechaUltimoIngreso = QDate(2010, 3, 15);
    EXPECT_EQ(NombreArchivoConsolidacion(3), "15_03_2010");
}

TEST_F(ExportacionAC, ElCodigoPISeBuscaEnLaTablaDeSuNivel)
{
    {
        auto bd = Abrir(Ruta("bdQuma.mdb"));
        bd->Ejecutar("INSERT INTO TblMunicipios (MunCod, ProCod, MunNom) VALUES ('0201', '21', 'X')");
    }
    // The same code can be valid at one level and unknown at another: "123" is found at levels 1
    // and 4 but not at 2 or 5. Level 6 accepts a code that was never seeded.
    EXPECT_TRUE(CodigoRegistradoEnRedes(1, "123"));
    EXPECT_TRUE(CodigoRegistradoEnRedes(4, "123"));
    EXPECT_FALSE(CodigoRegistradoEnRedes(2, "123"));
    EXPECT_TRUE(CodigoRegistradoEnRedes(3, "0201"));
    EXPECT_FALSE(CodigoRegistradoEnRedes(5, "123"));
    EXPECT_TRUE(CodigoRegistradoEnRedes(5, "02"));
    EXPECT_TRUE(CodigoRegistradoEnRedes(6, "cualquiera"));
    // The whole string, quotes included, has to be compared as one code. If it were read as part
    // of the SQL, the OR would match any row.
    EXPECT_FALSE(CodigoRegistradoEnRedes(1, "123' OR '1'='1"));
}

TEST_F(ExportacionAC, ElArchivoAbreConLaClaveTieneElMesLaFechaYNingunaContrasena)
{
    SembrarIMMC(4, {1, 4});
    SembrarRAAC(4, 2);
    const QString salida = Ruta("envios/2026-abril");
    // A folder of its own, so the listing below shows nothing but what the export leaves behind.
    QDir().mkpath(Ruta("envios"));
    servicios.ElegirArchivos({salida});
    bool empezo = false;
    EXPECT_EQ(ExportarArchivoConsolidacion(4, [&] { empezo = true; }), ResultadoExportacionAC::Exportado);
    EXPECT_TRUE(empezo);
    EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.Textos().join('|').toStdString();
    // ".con" se agrega y no queda ningún archivo de trabajo.
    EXPECT_EQ(ArchivosCarpeta(Ruta("envios")), QStringList{"2026-abril.con"});

    auto ac = Abrir(salida + ".con");
    EXPECT_EQ(ac->Valor("SELECT count(*) FROM TblIMMC").toInt(), 2);
    EXPECT_EQ(ac->Valor("SELECT count(*) FROM TblRAAC").toInt(), 2);
    EXPECT_EQ(ac->Valor("SELECT AdmCod FROM TblAdministrativos").toString(), "123");
    EXPECT_EQ(ac->Valor("SELECT AdmUlt FROM TblAdministrativos").toDate(), QDate(2026, 12, 13));
    EXPECT_EQ(ac->Valor("SELECT AdmHra FROM TblAdministrativos").toString(), "10:30:00");
    // Users must be present in the file, otherwise the zero on the next check would prove nothing.
    EXPECT_GT(ac->Valor("SELECT count(*) FROM TblUsuarios").toInt(), 0);
    EXPECT_EQ(ac->Valor("SELECT count(*) FROM TblUsuarios WHERE ifnull(UsuPsw, '') <> ''").toInt(), 0);
    // La base propia conserva sus contraseñas.
    EXPECT_EQ(Abrir(Ruta("bdQuma.mdb"))->Valor("SELECT UsuPsw FROM TblUsuarios").toString(),
              "$argon2id$v=19$hash-de-prueba");
}

TEST_F(ExportacionAC, ResponderNoAlReemplazoDejaElArchivoAnteriorIntacto)
{
    SembrarIMMC(4, {1});
    const QString salida = Ruta("abril.con");
    EscribirArchivo("abril.con", "el envío anterior");
    servicios.ElegirArchivos({salida});
    servicios.Responder({false});
    // The refusal has its own result, different from cancelling the file dialog.
    EXPECT_EQ(ExportarArchivoConsolidacion(4), ResultadoExportacionAC::NoReemplazado);
    EXPECT_EQ(servicios.UltimoTexto(),
              "Exite un archivo de consolidación (AC) con el mismo nombre.\n(abril.con).\n"
              "¿Desea remplazar el archivo existente?");
    EXPECT_EQ(Contenido(salida), "el envío anterior");

    servicios.ElegirArchivos({salida});
    servicios.Responder({true});
    EXPECT_EQ(ExportarArchivoConsolidacion(4), ResultadoExportacionAC::Exportado);
    // The chosen name already ended in ".con", and the file is found under that same name, so the
    // extension is not added twice.
    EXPECT_EQ(Abrir(salida)->Valor("SELECT count(*) FROM TblIMMC").toInt(), 1);
}

TEST_F(ExportacionAC, CancelarElDialogoNoEscribeNada)
{
    SembrarIMMC(4, {1});
    // The empty path stands for a dialog closed without choosing a file.
    servicios.ElegirArchivos({QString()});
    const QStringList antes = ArchivosCarpeta(carpeta.path());
    EXPECT_EQ(ExportarArchivoConsolidacion(4), ResultadoExportacionAC::Cancelado);
    EXPECT_EQ(ArchivosCarpeta(carpeta.path()), antes);
}

TEST_F(ExportacionAC, UnaBaseDelSistemaNoSeReemplaza)
{
    SembrarIMMC(4, {1});
    const QByteArray base = Contenido(Ruta("bdQuma.mdb"));
    // Un nombre ".con" que en realidad es la base principal.
    ASSERT_TRUE(QFile::link(Ruta("bdQuma.mdb"), Ruta("enlace.con")));
    // The name looks like an ordinary consolidation file, so the export has to notice where the
    // link leads before it writes. The content of the main database is compared afterwards.
    servicios.ElegirArchivos({Ruta("enlace.con")});
    EXPECT_EQ(ExportarArchivoConsolidacion(4), ResultadoExportacionAC::Fallido);
    EXPECT_TRUE(servicios.UltimoTexto().startsWith(
        "El archivo de consolidación (AC) no puede reemplazar una base de datos del Sistema QUMA."));
    EXPECT_EQ(Contenido(Ruta("bdQuma.mdb")), base);
}

TEST_F(ExportacionAC, ConUnaGestionCerradaAbiertaSeExportaEsaGestionSinCambiarNingunaBase)
{
    SembrarIMMC(4, {1});
    // La gestión 2025 cerrada: su propio archivo con su IMMC de abril.
    ASSERT_TRUE(QFile::copy(Ruta("bdQuma.mdb"), Ruta("bdQuma_2025.mdb")));
    // Row 90 exists only in the 2025 copy, so finding it in the exported file shows which database
    // was read.
    Abrir(Ruta("bdQuma_2025.mdb"))
        ->Ejecutar("INSERT INTO TblIMMCs (IMMCId, IMMCNro, IMMCCon, GesId) VALUES (90, 4, 3, 1)");
    const QByteArray principal = Contenido(Ruta("bdQuma.mdb"));
    const QByteArray cerrada = Contenido(Ruta("bdQuma_2025.mdb"));
    GestionCerradaAbierta = true;
    BaseDatosGestion = QStringLiteral("\\bdQuma_2025.mdb;");
    GestionActual = 2025;
    EXPECT_EQ(NombreArchivoConsolidacion(4), "2025-abril_CRU-123");

    servicios.ElegirArchivos({Ruta("cerrada.con")});
    EXPECT_EQ(ExportarArchivoConsolidacion(4), ResultadoExportacionAC::Exportado);
    // The connection is closed before the contents are compared, so that nothing is still held
    // open over either file.
    CerrarBaseDatos();
    EXPECT_EQ(Contenido(Ruta("bdQuma.mdb")), principal);
    EXPECT_EQ(Contenido(Ruta("bdQuma_2025.mdb")), cerrada);
    auto ac = Abrir(Ruta("cerrada.con"));
    EXPECT_EQ(ac->Valor("SELECT IMMCCon FROM TblIMMCs WHERE IMMCId = 90").toInt(), 3);
    // The file carries the 2026 date although the exported year is 2025. The comparisons above
    // show that neither source was touched to put it there.
    EXPECT_EQ(ac->Valor("SELECT AdmUlt FROM TblAdministrativos").toDate(), QDate(2026, 12, 13));
}

// El archivo exportado pasa las comprobaciones de la importación del nivel de arriba: se
// reconoce como de este sistema y sus lectores lo leen entero.
TEST_F(ExportacionAC, ElNivelDeArribaLeeElArchivoExportado)
{
    SembrarIMMC(4, {1, 2, 4});
    SembrarRAAC(4, 2);
    SembrarIMMC(5, {1});  // otro mes: no se lee
    // La fuente de las atenciones, que toda instalación carga con sus parámetros.
    Abrir(Ruta("bdQuma.mdb"))->Ejecutar("INSERT INTO TblFinanciamiento (FinId, FinNom, FinSgs) VALUES (1, 'SUS', 'S')");
    CompletarFilas();
    servicios.ElegirArchivos({Ruta("envio")});
    ASSERT_EQ(ExportarArchivoConsolidacion(4), ResultadoExportacionAC::Exportado);

    ArchivoConsolidacion archivo;
    ASSERT_TRUE(archivo.Preparar(Ruta("envio.con"))) << servicios.Textos().join('|').toStdString();
    EXPECT_EQ(archivo.Origen(), kSistemaQuma);
    DatosImportacion datos;
    // The reader is told who sends and who receives: level 2 reads a file from level 1, with code
    // "123", for month 4 of 2026.
    datos.origen = kSistemaQuma;
    datos.nivel = 2;
    datos.nivelEmisor = 1;
    datos.mes = 4;
    datos.gestion = 2026;
    datos.codigoPunto = QStringLiteral("123");
    TablasImportacion tablas;
    // Preparar has to succeed first. Abrir then leaves the file as the current connection, which
    // is the one the reader receives.
    archivo.Abrir();
    LeerArchivoConsolidacion(ConexionActual(), datos, tablas);
    CerrarBaseDatos();
    // Three supplies and two RAAC rows from April. A fourth supply would mean that the May row got
    // in.
    EXPECT_EQ(tablas.imm.size(), 3u);
    EXPECT_EQ(tablas.raa.size(), 2u);
}

}  // namespace
