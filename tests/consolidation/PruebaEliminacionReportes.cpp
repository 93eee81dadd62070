/*
 * Drives the reports list window by pressing Supr on a grid row, and checks that the newest report
 * goes away with what was saved beside it, or that nothing changes. Helpers insert reports
 * straight into the tables, Suprimir queues the answers to the confirmation questions and presses
 * the key, and Foto turns the affected tables into text to compare before and after. Row 0 of the
 * grid is the heading, so two reports make three rows. The stage, the type of management and the
 * closed year flag are globals, set by the tests that depend on them.
 */
#include "ApoyoListaReportes.h"
#include "support/MenuGrillaPrueba.h"

#include "lists/widgets/FrmOtrLisRsi.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Etapas.h"
#include "shared/ValoresConexion.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "warehouse/InformeAlmacen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Both VaciarConsolidaciones and Foto run over this list, so a table missing here would neither be
// emptied between cases nor have its changes noticed.
const char* const kTablasEliminacion[] = {"TblIMMAs", "TblIMMA",       "TblIMMAPs", "TblIMMAP",      "TblIFVs",
                                          "TblIFV",   "TblIMMs",       "TblCPTs",   "TblReportados", "TblIMMCs",
                                          "TblIMMC",  "TblIMMCPs",     "TblIMMCP",  "TblIFVCs",      "TblIFVC",
                                          "TblRAACs", "TblRAAC",       "TblCPTCs",  "TblCPTC",       "TblCPTCPs",
                                          "TblCPTCP", "TblRestriccion"};

class EliminacionReportesLista : public PruebaListaReportes {
protected:
    // Las pruebas fijan la etapa sólo en memoria, sin otra sesión que cambie la guardada.
    EliminacionReportesLista()
    {
        EtapaActual = 10;
        EtapaCargada = false;
    }

    void Imma(int id, int mes, int gestion = 7)
    {
        Fila("TblIMMAs", {{"IMMAId", id}, {"IMMANro", mes}, {"IMMAMes", NombreMes(mes)}, {"GesId", gestion}});
        Fila("TblIMMA", {{"IMMAId", id}, {"SelId", 1}});
    }
    // One consolidated month is six rows: header and line for the IMMC, for its program breakdown
    // and for the IFVC, under the same key. A test can then compare all six tables with the same
    // list of keys.
    void Immc(int id, int mes, int gestion = 7)
    {
        Fila("TblIMMCs", {{"IMMCId", id},
                          {"IMMCNro", mes},
                          {"IMMCMes", NombreMes(mes)},
                          {"IMMCReg", 3},
                          {"IMMCRep", 2},
                          {"IMMCCon", 2},
                          {"GesId", gestion}});
        Fila("TblIMMC", {{"IMMCId", id}, {"SelId", 1}});
        Fila("TblIMMCPs",
             {{"IMMCPId", id}, {"PrgId", 4}, {"IMMCPNro", mes}, {"IMMCPMes", NombreMes(mes)}, {"GesId", gestion}});
        Fila("TblIMMCP", {{"IMMCPId", id}, {"SelId", 1}});
        Fila("TblIFVCs", {{"IfvId", id}, {"IfvNro", mes}, {"IfvMes", NombreMes(mes)}, {"GesId", gestion}});
        Fila("TblIFVC", {{"IfvId", id},
                         {"SelId", 1},
                         {"LotNro", "L1"},
                         {"LotVto", QDate(2025, 6, 30)},
                         {"LotCos", "1.50"},
                         {"LotSdo", 5}});
    }
    // Each source and program has its own header, so several calls with the same month build one
    // report.
    void Raac(int id, int mes, int fuente, int programa)
    {
        Fila("TblRAACs", {{"RAACId", id},
                          {"RAACNro", mes},
                          {"RAACMes", NombreMes(mes)},
                          {"RAACReg", 3},
                          {"RAACRep", 2},
                          {"RAACCon", 2},
                          {"GesId", 7},
                          {"FinId", fuente},
                          {"PrgId", programa}});
        Fila("TblRAAC", {{"RAACId", id}, {"PreId", 1}, {"RAACNro", 4}, {"RAACCos", "2.5"}, {"RAACSum", "10"}});
    }
    void Cptc(int id, int trimestre, int gestion = 7)
    {
        // Holds quarters 1 to 4; the index is not checked.
        static const char* const kNombres[] = {"primer trimestre", "segundo trimestre", "tercer trimestre",
                                               "cuarto trimestre"};
        Fila("TblCPTCs", {{"CPTCId", id},
                          {"CPTCNro", trimestre},
                          {"CPTCTri", kNombres[trimestre - 1]},
                          {"CPTCReg", 3},
                          {"CPTCRep", 2},
                          {"CPTCCon", 2},
                          {"CPTCMax", "4.5"},
                          {"CPTCMin", "1.5"},
                          {"GesId", gestion}});
        Fila("TblCPTC", {{"CPTCId", id}, {"SelId", 1}});
        Fila("TblCPTCPs", {{"CPTCPId", id},
                           {"PrgId", 4},
                           {"CPTCPNro", trimestre},
                           {"CPTCPTri", kNombres[trimestre - 1]},
                           {"CPTCPMax", "4.5"},
                           {"CPTCPMin", "1.5"},
                           {"GesId", gestion}});
        Fila("TblCPTCP", {{"CPTCPId", id}, {"SelId", 1}, {"CPTCPMED", "2.5"}});
    }
    void VaciarConsolidaciones()
    {
        // TblRestriccion is spared because it holds the stages, which must outlive the emptying.
        for (const char* tabla : kTablasEliminacion)
            if (QLatin1String(tabla) != QLatin1String("TblRestriccion"))
                EscribirBase(bd(), QStringLiteral("DELETE FROM %1").arg(tabla).toStdString());
    }
    static QString NombreMes(int mes)
    {
        // Expects a month from 1 to 12; 0 or 13 would read outside the table.
        static const char* const kMeses[] = {"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                                             "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};
        return QString::fromLatin1(kMeses[mes - 1]);
    }

    // Todas las filas de las tablas que una eliminación puede tocar, como texto.
    QStringList Foto()
    {
        AbrirBaseDatos();
        QStringList filas;
        for (const char* tabla : kTablasEliminacion) {
            Consulta consulta(bd(), QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(tabla).toStdString());
            while (consulta.Siguiente()) {
                // The table name leads each row, so a row that turns up in the wrong table also
                // counts as a difference.
                QStringList valores{QString::fromLatin1(tabla)};
                for (int c = 0; c < consulta.Columnas(); ++c) valores << consulta.Valor(c).toString();
                filas << valores.join(QLatin1Char('|'));
            }
        }
        return filas;
    }

    // Supr sobre una fila de la grilla, con las respuestas a las preguntas.
    void Suprimir(std::initializer_list<bool> respuestas, int fila = 1)
    {
        // The answers go in first because keyClick returns after the key has been handled, and the
        // questions are asked during that handling.
        servicios.Responder(respuestas);
        ElegirFila(fila);
        QTest::keyClick(grilla, Qt::Key_Delete);
    }
    // Stages are added as new rows, so the highest RstId is the latest one.
    int UltimaEtapa() { return bd().Valor("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1").toInt(); }
};

TEST_F(EliminacionReportesLista, ElImmaNoSeVaMientrasExistanElImmcYElCptcDeSuPeriodo)
{
    struct Caso {
        bool immc;
        bool cptc;
        const char* aviso;
    };
    // With both consolidations present the notice names just the IMMC; the CPTC comes up once the
    // IMMC is gone. March falls in the first quarter, hence the CPTC of that quarter.
    const Caso casos[] = {
        {.immc = true, .cptc = true, .aviso = "Antes de eliminar el (IMMA) de marzo debe eliminar el (IMMC) de marzo."},
        {.immc = false,
         .cptc = true,
         .aviso = "Antes de eliminar el (IMMA) de marzo debe eliminar el (CPTC) del primer trimestre."},
    };
    for (const Caso& caso : casos) {
        VaciarConsolidaciones();
        Imma(1, 2);
        Imma(2, 3);
        if (caso.immc) Immc(1, 3);
        if (caso.cptc) Cptc(1, 1);
        const QStringList antes = Foto();
        Abrir("QumAlmRepImm");
        servicios.Limpiar();
        // No answers are queued: the refusal has to come before the first question.
        Suprimir({});
        EXPECT_EQ(servicios.Textos(), QStringList{caso.aviso});
        EXPECT_EQ(grilla->ColorSeleccion(), kColorGrisClaro);
        EXPECT_EQ(grilla->Filas(), 3);
        EXPECT_EQ(Foto(), antes);
    }
}

// La lista que elimina con Supr lo ofrece a la vista: en el menú del clic derecho y en la
// ayuda de la grilla; la que no elimina no lo ofrece.
TEST_F(EliminacionReportesLista, LaListaQueEliminaConSuprLoMuestraEnSuMenuYSuAyuda)
{
    Imma(1, 2);
    Imma(2, 3);
    Abrir("QumAlmRepImm");
    EXPECT_EQ(AyudaVistaGrilla(grilla), "Supr elimina el reporte más reciente (la primera fila).");
    ElegirFila(1);
    // Las columnas que se ven: el mes y la gestión.
    EXPECT_EQ(OpcionesMenuGrilla(grilla),
              (QStringList{"Número de Filas: 2", "Número de Columnas: 2", "Eliminar (Supr)"}));

    servicios.Limpiar();
    servicios.Responder({true, true});
    // Choosing the option asks the same two confirmations as the key and ends in the same
    // deletion.
    OpcionesMenuGrilla(grilla, "Eliminar (Supr)");
    EXPECT_EQ(servicios.Textos(), (QStringList{"¿Desea eliminar el (IMMA) de marzo?",
                                               "¿Esta totalmente seguro que desea eliminar el (IMMA) de marzo?",
                                               "El (IMMA) se eliminó correctamente."}));
    EXPECT_EQ(Contar("TblIMMAs"), 1);
    EXPECT_EQ(grilla->Filas(), 2);
    lista->close();

    Immc(1, 1);
    Abrir("QumRepIms");  // la lista por fuente sólo muestra
    EXPECT_FALSE(AyudaVistaGrilla(grilla).contains("Supr"));
    EXPECT_FALSE(OpcionesMenuGrilla(grilla).contains("Eliminar (Supr)"));
}

TEST_F(EliminacionReportesLista, UnImmaDeFinDeTrimestreNoDejaNadaDeLoQueEscribioSuGuardado)
{
    CodigoInstitucion = QStringLiteral("INS01");
    // One row of each kind is enough, since what matters is which tables the save reaches and not
    // the figures.
    InformeAlmacen informe;
    QStringList imm(ColImm::Total, QStringLiteral("0"));
    imm[ColImm::SelId] = QStringLiteral("1");
    imm[ColImm::RmS] = QStringLiteral("5");
    informe.imm << imm;
    informe.prg << QStringList{QStringLiteral("1"), QStringLiteral("4")};
    informe.imp << QStringList{"1", "1", "0", "5", "0", "0", "0", "5", "5", ""};
    informe.inv << QStringList{"1", "1", "L1", "1", "0", "31/12/2025", "1.50", "5"};
    Imma(1, 5);
    // Taken with May in place and June not yet saved, so equality at the end means that June left
    // nothing behind.
    const QStringList antes = Foto();
    AbrirBaseDatos();
    GuardarInformeAlmacen(bd(), informe, 6, false);
    // These two tables are filled by the June save itself, not by a helper. The assertions make
    // sure there is something there for the deletion to clear.
    ASSERT_EQ(Contar("TblCPTs"), 1);
    ASSERT_EQ(Contar("TblReportados"), 1);

    Abrir("QumAlmRepImm");
    servicios.Limpiar();
    Suprimir({true, true});
    EXPECT_EQ(servicios.Textos(), (QStringList{"¿Desea eliminar el (IMMA) de junio?",
                                               "¿Esta totalmente seguro que desea eliminar el (IMMA) de junio?",
                                               "El (IMMA) se eliminó correctamente."}));
    EXPECT_EQ(Foto(), antes);
    ASSERT_EQ(grilla->Filas(), 2);
    // May has moved up to row 1, and the grid keeps the focus, so another Supr can follow.
    EXPECT_EQ(grilla->Texto(1, 2).trimmed(), "mayo");
    EXPECT_EQ(grilla->ColorSeleccion(), kColorGrisClaro);
    EXPECT_TRUE(grilla->hasFocus());
}

TEST_F(EliminacionReportesLista, SinDosSiOFueraDeLaPrimeraFilaDeLaListaCompletaNoCambiaNada)
{
    enum Forma { NoPrimero, NoSegundo, ListaBuscada, FilaInferior, ListaPorFuente };
    for (Forma forma : {NoPrimero, NoSegundo, ListaBuscada, FilaInferior, ListaPorFuente}) {
        SCOPED_TRACE(forma);
        VaciarConsolidaciones();
        Immc(1, 1);
        Immc(2, 2);
        const QStringList antes = Foto();
        Abrir(forma == ListaPorFuente ? "QumRepIms" : "QumRepImm");
        servicios.Limpiar();
        // Both months have 3 registered and still show after the search, so it is the filter that
        // blocks the deletion and not a missing row.
        if (forma == ListaBuscada) Buscar("PI/Reg", "3");  // encuentra las dos
        // The first two forms reach the questions and stop at a No; the other three must ignore
        // the key without a question or a message.
        switch (forma) {
        case NoPrimero: Suprimir({false}); break;
        case NoSegundo: Suprimir({true, false}); break;
        case FilaInferior: Suprimir({}, 2); break;
        default: Suprimir({}); break;
        }
        // Una pregunta que no se esperaba haría fallar la prueba (no hay respuesta guionada).
        EXPECT_EQ(Foto(), antes);
        EXPECT_EQ(grilla->Filas(), 3);
        if (forma == NoPrimero || forma == NoSegundo) {
            EXPECT_EQ(grilla->ColorSeleccion(), kColorGrisClaro);
        } else {
            EXPECT_NE(grilla->ColorSeleccion(), kColorRojo);
            EXPECT_TRUE(servicios.Textos().isEmpty());
        }
    }
}

TEST_F(EliminacionReportesLista, ElDiciembreQueCerroLaGestionDevuelveLaEtapa)
{
    struct Caso {
        const char* codigo;
        int tipo;      // TipoManejoInformacion
        int etapa;     // antes de eliminar
        int listados;  // reportes de la lista, diciembre incluido
        int esperada;  // la etapa registrada; 0 ninguna
    };
    // The stage moves back from 12 in the IMMA list with type 0 and in the IMMC list with type 2.
    // With all twelve months listed it becomes 15; with eleven of IMMA it becomes 11, and with
    // three of IMMC it becomes 10. Starting from 15, or using the IMMC list under type 0, records
    // nothing.
    const Caso casos[] = {
        {.codigo = "QumAlmRepImm", .tipo = 0, .etapa = 12, .listados = 12, .esperada = 15},
        {.codigo = "QumAlmRepImm", .tipo = 0, .etapa = 12, .listados = 11, .esperada = 11},
        {.codigo = "QumAlmRepImm", .tipo = 0, .etapa = 15, .listados = 12, .esperada = 0},
        {.codigo = "QumRepImm", .tipo = 2, .etapa = 12, .listados = 12, .esperada = 15},
        {.codigo = "QumRepImm", .tipo = 2, .etapa = 12, .listados = 3, .esperada = 10},
        {.codigo = "QumRepImm", .tipo = 0, .etapa = 12, .listados = 12, .esperada = 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.codigo) + " " + std::to_string(caso.listados));
        VaciarConsolidaciones();
        const bool imma = QLatin1String(caso.codigo) == QLatin1String("QumAlmRepImm");
        // Fills the months that end in December: 12 listed start at month 1, 11 at month 2 and 3
        // at month 10.
        for (int mes = 13 - caso.listados; mes <= 12; ++mes) imma ? Imma(mes, mes) : Immc(mes, mes);
        RegistrarEtapa(caso.etapa);
        TipoManejoInformacion = caso.tipo;
        // Counted after RegistrarEtapa, so the difference is just the row added by the deletion.
        // Stages of earlier cases are still in the table.
        const int filasEtapa = Contar("TblRestriccion");
        Abrir(caso.codigo);
        Suprimir({true, true});
        EXPECT_EQ(Contar("TblRestriccion"), filasEtapa + (caso.esperada ? 1 : 0));
        EXPECT_EQ(EtapaActual, caso.esperada ? caso.esperada : caso.etapa);
        EXPECT_EQ(UltimaEtapa(), EtapaActual);
        // One report fewer plus the heading row equals the original number of reports.
        EXPECT_EQ(grilla->Filas(), caso.listados);
    }
}

TEST_F(EliminacionReportesLista, ElRaacDeVariasFuentesSeVaEnteroYVaciarLaListaLaDeshabilita)
{
    Raac(1, 1, 1, 0);
    // February is a single report with three headers, from sources 1, 2 and 3. Its row shows key
    // 4, and deleting it takes keys 2, 3 and 4 together.
    Raac(2, 2, 1, 0);
    Raac(3, 2, 2, 4);
    Raac(4, 2, 3, 0);
    Abrir("QumRepRaa");
    ASSERT_EQ(grilla->Texto(1, 0).trimmed(), "4");
    Suprimir({true, true});
    ASSERT_EQ(grilla->Filas(), 2);
    EXPECT_EQ(grilla->Texto(1, 0).trimmed(), "1");
    EXPECT_EQ(Contar("TblRAACs"), 1);
    EXPECT_EQ(Contar("TblRAAC"), 1);
    // The list must still count as complete after the first deletion, because Supr does nothing on
    // a searched one.
    EXPECT_TRUE(lista->ListaCompleta());

    // La segunda eliminación seguida toma el que subió a la fila 1 y deja la lista vacía.
    servicios.Limpiar();
    Suprimir({true, true});
    // mid(2) skips the two questions. The notice of the empty list comes before the success
    // message.
    EXPECT_EQ(servicios.Textos().mid(2),
              (QStringList{"No hay reportes (RAAC) registrados.", "El (RAAC) se eliminó correctamente."}));
    EXPECT_EQ(Contar("TblRAACs"), 0);
    EXPECT_EQ(grilla->Filas(), 1);
    for (const char* nombre : {"CboCol", "TxtBus", "CmdBuscar", "VfxLis", "ChkBus", "CmdAceptar"})
        EXPECT_FALSE(lista->findChild<QWidget*>(nombre)->isEnabled()) << nombre;
    // Nothing is left to accept, so cancel takes the focus and accept stops being the default
    // button.
    EXPECT_TRUE(cancelar->hasFocus());
    EXPECT_FALSE(aceptar->isDefault());
}

TEST_F(EliminacionReportesLista, ImmcYCptcSeVanConSusDesglosesSoloDeSuPeriodoYGestion)
{
    Immc(1, 1);
    Immc(2, 2);
    // Same month as report 2 but another year, as with CPTC 3 below, so a deletion that went by
    // period alone would take key 3 too.
    Immc(3, 2, 6);
    Cptc(1, 1);
    Cptc(2, 2);
    Cptc(3, 2, 6);
    Abrir("QumRepImm");
    Suprimir({true, true});
    Abrir("QumRepCpt");
    Suprimir({true, true});
    AbrirBaseDatos();
    EXPECT_EQ(bd().Valor("SELECT group_concat(IMMCId) FROM TblIMMCs").toString(), "1,3");
    EXPECT_EQ(bd().Valor("SELECT group_concat(IMMCId) FROM TblIMMC").toString(), "1,3");
    EXPECT_EQ(bd().Valor("SELECT group_concat(IMMCPId) FROM TblIMMCP").toString(), "1,3");
    EXPECT_EQ(bd().Valor("SELECT group_concat(IfvId) FROM TblIFVC").toString(), "1,3");
    EXPECT_EQ(bd().Valor("SELECT group_concat(CPTCId) FROM TblCPTC").toString(), "1,3");
    EXPECT_EQ(bd().Valor("SELECT group_concat(CPTCPId) FROM TblCPTCP").toString(), "1,3");
    EXPECT_EQ(servicios.UltimoTexto(), "El (CPTC) se eliminó correctamente.");
}

TEST_F(EliminacionReportesLista, UnFalloDejaTodasLasTablasYLaEtapaComoEstaban)
{
    for (int mes = 1; mes <= 12; ++mes) Imma(mes, mes);
    // A December row in another of the compared tables, which must also be intact after the
    // failure.
    Fila("TblIMMs", {{"IMMId", 1}, {"PunId", 0}, {"IMMNro", 12}, {"IMMMes", "diciembre"}, {"IMMGes", 2024}});
    RegistrarEtapa(12);
    const QStringList antes = Foto();
    // Has to come after RegistrarEtapa(12), which inserts into this same table. Deleting December
    // with twelve months listed records a stage, and the trigger makes that insert fail.
    bd().Ejecutar("CREATE TEMP TRIGGER Falla BEFORE INSERT ON TblRestriccion BEGIN SELECT RAISE(ABORT, 'falla'); END");
    Abrir("QumAlmRepImm");
    servicios.Limpiar();
    Suprimir({true, true});
    EXPECT_EQ(servicios.UltimoTexto(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    EXPECT_EQ(EtapaActual, 12);
    EscribirBase(bd(), "DROP TRIGGER Falla");
    EXPECT_EQ(Foto(), antes);
    EXPECT_EQ(grilla->Filas(), 13);
    EXPECT_EQ(grilla->ColorSeleccion(), kColorGrisClaro);
}

TEST_F(EliminacionReportesLista, EnUnaGestionDeSoloConsultaSeRechazaConUnAviso)
{
    Immc(1, 1);
    // The flag is tried first, with the stage still at 10. The second round leaves EtapaActual at
    // 16, which in the reverse order would hide whether the flag works by itself.
    for (bool gestionCerrada : {true, false}) {
        Abrir("QumRepImm");
        // Set once the list is open, so the refusal depends on the state when the key is pressed
        // and not when the window loads.
        if (gestionCerrada) GestionCerradaAbierta = true;
        else EtapaActual = 16;
        servicios.Limpiar();
        Suprimir({});
        GestionCerradaAbierta = false;
        EXPECT_EQ(servicios.Textos(),
                  QStringList{"Los reportes de una gestión abierta sólo para consulta no se pueden eliminar."});
        EXPECT_EQ(Contar("TblIMMCs"), 1);
        EXPECT_EQ(grilla->Filas(), 2);
    }
}

}  // namespace
