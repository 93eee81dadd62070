#include "ApoyoFrmAdmEli.h"

#include "admin/Eliminaciones.h"
#include "points/GuardarImportacion.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Fechas.h"
#include "shared/Programa.h"
#include "support/ArchivosHostiles.h"
#include "support/BasesAntiguas.h"

#include <QApplication>

namespace {

const QString kEliArcHecho = "El archivo de consolidación (AC) se eliminó correctamente.";
const QString kEliArcIntermedio = "No se puede eliminar archivos de consolidación (AC) intermendios.";

// Las filas de cada tabla de la importación, por punto, mes (o trimestre) y gestión.
const char* const kSqlFilasMesPrueba =
    "SELECT 'IMM', a.PunId, a.IMMNro, a.IMMGes FROM TblIMM AS b JOIN TblIMMs AS a ON a.IMMId = b.IMMId "
    "UNION ALL SELECT 'IMMs', PunId, IMMNro, IMMGes FROM TblIMMs "
    "UNION ALL SELECT 'IMMP', a.PunId, a.IMMPNro, a.IMMPGes FROM TblIMMP AS b JOIN TblIMMPs AS a "
    "ON a.IMMPId = b.IMMPId "
    "UNION ALL SELECT 'IMMPs', PunId, IMMPNro, IMMPGes FROM TblIMMPs "
    "UNION ALL SELECT 'RAA', a.PunId, a.RAANro, a.RAAGes FROM TblRAA AS b JOIN TblRAAs AS a ON a.RAAId = b.RAAId "
    "UNION ALL SELECT 'RAAs', PunId, RAANro, RAAGes FROM TblRAAs "
    "UNION ALL SELECT 'IFV', a.PunId, a.IfvNro, a.IfvGes FROM TblIFV AS b JOIN TblIFVs AS a ON a.IfvId = b.IfvId "
    "UNION ALL SELECT 'IFVs', PunId, IfvNro, IfvGes FROM TblIFVs "
    "UNION ALL SELECT 'Rdo', PunId, RdoNro, RdoGes FROM TblReportados "
    "UNION ALL SELECT 'Mon', a.PunId, a.SupNro, a.SupGes FROM TblMonitorear AS b JOIN TblSupervisiones AS a "
    "ON a.SupId = b.SupId "
    "UNION ALL SELECT 'Sup', a.PunId, a.SupNro, a.SupGes FROM TblSupervision AS b JOIN TblSupervisiones AS a "
    "ON a.SupId = b.SupId "
    "UNION ALL SELECT 'Sus', PunId, SupNro, SupGes FROM TblSupervisiones ORDER BY 1, 2, 3, 4";

struct MesPrueba {
    int punto;
    int mes;
    int gestion = 2026;
};

// Las doce tablas con las filas de esos meses ("punto mes gestión" y, para la supervisión,
// "punto trimestre gestión").
QStringList FilasEsperadas(std::initializer_list<MesPrueba> meses)
{
    QStringList filas;
    for (const char* tabla : {"IFV", "IFVs", "IMM", "IMMP", "IMMPs", "IMMs", "Mon", "RAA", "RAAs", "Rdo", "Sup", "Sus"})
        for (const MesPrueba& m : meses) {
            const QByteArray nombre(tabla);
            const bool supervision = nombre == "Mon" || nombre == "Sup" || nombre == "Sus";
            if (supervision && m.mes % 3 != 0) continue;
            filas << QStringLiteral("%1 %2 %3 %4")
                         .arg(tabla)
                         .arg(m.punto)
                         .arg(supervision ? m.mes / 3 : m.mes)
                         .arg(m.gestion);
        }
    filas.sort();
    return filas;
}

}  // namespace

TEST_F(EliminacionPrueba, CadaPuntoSoloPuedeQuitarSuUltimoMesAunqueSeaManual)
{
    MesDelPunto(1, 4);
    MesDelPunto(1, 5);
    MesDelPunto(2, 5);
    MesDelPunto(2, 6, "Registro Manual");
    ASSERT_TRUE(AbrirEliminaciones("AdmEliArc"));
    NuevoConClave();
    ASSERT_EQ(Lista()->Filas(), 4);
    EXPECT_EQ(FilaVisible(1), "mayo|2026|200|H.B. DEL NORTE|3|2|1");
    EXPECT_EQ(FilaVisible(2), "mayo|2026|100|C.S. VILLA ADELA|3|2|1");
    EXPECT_EQ(FilaVisible(3), "abril|2026|100|C.S. VILLA ADELA|3|2|1");
    EXPECT_EQ(Lista()->Texto(3, 8), "4");
    EXPECT_EQ(Lista()->Texto(3, 9), "1");

    for (int fila : {1, 3}) {
        servicios.Limpiar();
        SuprimirFila(fila);
        EXPECT_EQ(servicios.Textos(), QStringList({kEliArcIntermedio})) << fila;
    }
    servicios.Limpiar();
    SuprimirFila(2, {true, true});
    EXPECT_EQ(servicios.Textos(),
              QStringList({"¿Desea eliminar el archivo de consolidación (AC) de mayo del C.S. VILLA ADELA?",
                           "¿Esta totalmente seguro que desea eliminar el archivo de consolidación (AC) de mayo del "
                           "C.S. VILLA ADELA?",
                           kEliArcHecho}));
    // El mes anterior del punto pasa a ser el último.
    ASSERT_EQ(Lista()->Filas(), 3);
    EXPECT_EQ(FilaVisible(2), "abril|2026|100|C.S. VILLA ADELA|3|2|1");
    EXPECT_TRUE(Lista()->hasFocus());
    SuprimirFila(2, {true, true});
    EXPECT_EQ(servicios.UltimoTexto(), kEliArcHecho);

    // Sin el mes manual, el importado del otro punto se puede quitar.
    EscribirBase(Base(), "DELETE FROM TblIMMs WHERE IMMId = 206");
    SuprimirFila(1, {true, true});
    EXPECT_EQ(servicios.UltimoTexto(), kEliArcHecho);
    EXPECT_EQ(Lista()->Filas(), 1);
    EXPECT_TRUE(BotonEli("CmdCancelar")->hasFocus());
    EXPECT_EQ(Leer("SELECT ModNom, ModTip, ModNro, date(ModFch), UsuId FROM TblModificaciones ORDER BY ModId"),
              QStringList({"Archivos de Consolidación Eliminación 5 " + FechaIso(Hoy()) + " 1",
                           "Archivos de Consolidación Eliminación 4 " + FechaIso(Hoy()) + " 1",
                           "Archivos de Consolidación Eliminación 5 " + FechaIso(Hoy()) + " 1"}));
    for (bool boton : {true, false}) {
        servicios.Limpiar();
        if (boton) Clic(BotonEli("CmdEliminar"));
        else SuprimirFila(0);
        EXPECT_EQ(servicios.Textos(), QStringList({"No hay archivos de consolidación (AC) para eliminar."}));
    }
}

TEST_F(EliminacionPrueba, SinArchivosLoDiceAlCargarLaLista)
{
    ASSERT_TRUE(AbrirEliminaciones("AdmEliArc"));
    servicios.Limpiar();
    NuevoConClave();
    EXPECT_EQ(Lista()->Filas(), 1);
    EXPECT_EQ(servicios.Textos(), QStringList({"No hay archivos de consolidación (AC) para eliminar."}));
    // Con un archivo en la lista no dice nada.
    MesDelPunto(1, 4);
    Clic(BotonEli("CmdCancelar"));
    servicios.Limpiar();
    NuevoConClave();
    EXPECT_EQ(Lista()->Filas(), 2);
    EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.UltimoTexto().toStdString();
}

TEST_F(EliminacionPrueba, LasConsolidacionesDelMesYElCPTDelTrimestreLoDetienenEnSuOrden)
{
    MesDelPunto(1, 6);
    MesDelPunto(2, 6);
    MesDelPunto(1, 6, "Archivo de Consolidación", 2025);
    EscribirGuionBase(
        Base(),
        "INSERT INTO TblGestion (GesId, GesNro, GesDir, GesFch, GesAct) VALUES (2, 2025, '0', '2025-01-02', 0);"
        "INSERT INTO TblIMMCs (IMMCId, IMMCNro, IMMCMes, GesId) VALUES (1, 6, 'junio', 1), (2, 5, 'mayo', 1);"
        "INSERT INTO TblRAACs (RAACId, FinId, PrgId, RAACNro, RAACMes, GesId) VALUES (1, 1, 0, 6, 'junio', 1);"
        "INSERT INTO TblCPTs (CPTId, PunId, CPTNro, CPTGes) VALUES (1, 1, 2, 2026), (2, 1, 2, 2025), (3, 2, 1, 2026);");
    ASSERT_TRUE(AbrirEliminaciones("AdmEliArc"));
    NuevoConClave();
    struct Caso {
        const char* quitar;  // lo que se borra después del rechazo
        QString rechazo;
    };
    const Caso casos[] = {
        {"DELETE FROM TblIMMCs WHERE IMMCId = 1",
         "Antes de eliminar el archivo de consolidación (AC) del C.S. VILLA ADELA debe eliminar el (IMMC) de junio."},
        {"DELETE FROM TblRAACs",
         "Antes de eliminar el archivo de consolidación (AC) del C.S. VILLA ADELA debe eliminar el (RAAC) de junio."},
        {"DELETE FROM TblCPTs WHERE CPTId = 1",
         "Antes de eliminar el archivo de consolidación (AC) de junio debe eliminar el (CPT) del segundo trimestre del "
         "C.S. VILLA ADELA."},
    };
    for (const Caso& caso : casos) {
        const QStringList antes = HuellaTablas(Base());
        servicios.Limpiar();
        SuprimirFila(2);
        EXPECT_EQ(servicios.Textos(), QStringList({caso.rechazo}));
        EXPECT_EQ(Lista()->ColorSeleccion(), kColorGrisClaro);
        EXPECT_EQ(HuellaTablas(Base()), antes);
        EscribirBase(Base(), caso.quitar);
    }
    SuprimirFila(2, {true, true});
    EXPECT_EQ(servicios.UltimoTexto(), kEliArcHecho);
    // Sólo el mes, el trimestre y el punto elegidos salen de las doce tablas.
    EXPECT_EQ(Leer(kSqlFilasMesPrueba), FilasEsperadas({{2, 6}, {1, 6, 2025}}));
}

TEST_F(EliminacionPrueba, DosPuntosDelMismoMesEnCualquierOrdenYSinSupervisionFueraDelTrimestre)
{
    for (bool primeroElUno : {true, false}) {
        SCOPED_TRACE(primeroElUno);
        for (const char* tabla : {"TblIMM", "TblIMMs", "TblIMMP", "TblIMMPs", "TblRAA", "TblRAAs", "TblIFV", "TblIFVs",
                                  "TblReportados", "TblMonitorear", "TblSupervision", "TblSupervisiones"})
            EscribirBase(Base(), std::string("DELETE FROM ") + tabla);
        MesDelPunto(1, 3);
        MesDelPunto(1, 5);
        MesDelPunto(2, 5);
        AbrirBaseDatos();
        const int punto = primeroElUno ? 1 : 2;
        EXPECT_EQ(EliminarArchivo({punto * 100 + 5, 5, punto, "mayo", "X"}), "");
        // La supervisión del primer trimestre del punto queda: mayo no cierra trimestre.
        EXPECT_EQ(Leer(kSqlFilasMesPrueba),
                  primeroElUno ? FilasEsperadas({{1, 3}, {2, 5}}) : FilasEsperadas({{1, 3}, {1, 5}}));
        const int otro = 3 - punto;
        EXPECT_EQ(EliminarArchivo({otro * 100 + 5, 5, otro, "mayo", "X"}), "");
        EXPECT_EQ(Leer(kSqlFilasMesPrueba), FilasEsperadas({{1, 3}}));
    }
}

TEST_F(EliminacionPrueba, UnMesGuardadoPorLaImportacionSaleSinDejarNadaDeLoQueEscribio)
{
    AbrirBaseDatos();
    const QStringList antes = HuellaTablas(Base());
    DatosImportacion datos;
    datos.puntoId = 1;
    datos.codigoPunto = "100";
    datos.mes = 6;
    datos.mesTexto = "junio";
    datos.gestion = 2026;
    datos.registrados = "9";
    datos.reportados = "8";
    datos.consolidados = "7";
    TablasImportacion tablas;
    tablas.representante = 5;
    tablas.conteosRaa = {5, 4, 3};
    tablas.conteosIfv = {7, 6, 5};
    QStringList linea{"1", "A1"};
    for (int i = 0; i < 15; ++i) linea << QString::number(i);
    tablas.imm = {linea << "0"
                        << "11"
                        << "A1"
                        << "TABLETA"
                        << "10 mg"};
    tablas.imp = {{"A1", "7", "1", "2", "3", "4", "5", "11"}};
    tablas.raa = {{"P1", "1", "0", "2", "1.5", "3", "0", "31", "PARTO"},
                  {"P1", "2", "7", "1", "2.25", "2.25", "0", "34", "PARTO"}};
    tablas.inv = {{"11", "A1", "L1", "1", "0", "31/01/2027", "2.50", "40"}};
    tablas.rdo = {{"3", "PI-08", "1", "6", "junio", "2026", "5", "02/07/2026"}};
    tablas.sus = {{"7", "1", "PI-08", "2", "Segundo", "2026", "5"}};
    tablas.sup = {{"7", "Q1", "1", "Si"}};
    tablas.mon = {{"7", "A1", "L1", "31/01/2027", "2.5", "10", "3", "4"}};
    ASSERT_EQ(GuardarImportacion(Base(), datos, "C.S. VILLA ADELA", tablas), "");
    ASSERT_EQ(Leer("SELECT count(*) FROM TblMonitorear"), QStringList({"1"}));

    AbrirBaseDatos();
    const std::vector<ArchivoEliminable> lista = ListarArchivos();
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(EliminarArchivo({lista[0].imm, lista[0].mes, lista[0].puntoId, lista[0].mesTexto, lista[0].punto}), "");
    // Fuera de la etapa, el sello y el registro de la eliminación, todo vuelve a como estaba.
    const auto sinRegistros = [](QStringList huella) {
        huella.removeIf([](const QString& tabla) {
            return tabla.startsWith("TblRestriccion:") || tabla.startsWith("TblAdministrativos:") ||
                   tabla.startsWith("TblModificaciones:");
        });
        return huella;
    };
    EXPECT_EQ(sinRegistros(HuellaTablas(Base())), sinRegistros(antes));
}

TEST_F(EliminacionPrueba, UnFalloAMitadDelMesDejaTodoComoEstaba)
{
    MesDelPunto(1, 6);
    ASSERT_TRUE(AbrirEliminaciones("AdmEliArc"));
    NuevoConClave();
    const QStringList antes = HuellaTablas(Base());
    EscribirGuionBase(Base(),
                      "CREATE TEMP TRIGGER FallaEliminacionArchivo BEFORE INSERT ON TblModificaciones BEGIN SELECT "
                      "RAISE(ABORT, "
                      "'falla'); END;");
    SuprimirFila(1, {true, true});
    EXPECT_EQ(servicios.UltimoTexto(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    EscribirGuionBase(Base(), "DROP TRIGGER FallaEliminacionArchivo;");
    EXPECT_EQ(HuellaTablas(Base()), antes);
    EXPECT_EQ(Lista()->ColorSeleccion(), kColorGrisClaro);
}
