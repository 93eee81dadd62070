/*
 * Checks how a point's monthly reports are chosen, read and stored, against a real database. The
 * first tests ask which month may be registered or modified and read back the latest report, its
 * balances and its representative. The others save or modify the report from InformeDePrueba and
 * inspect the header, lines, reported record and stage that result. Reports are added with chosen
 * keys because the highest key decides which one is the latest, and the stage has to be loaded
 * before a save since it decides whether a new stage row follows.
 */
#include "PruebaImmDatos.h"

#include "points/InformesMensuales.h"
#include "shared/BaseDatos.h"
#include "shared/Etapas.h"
#include "shared/ValoresEtapa.h"

#include <gtest/gtest.h>

namespace {

using Caso = DecisionPuntoImm::Caso;

class InformesImm : public BaseImm {};

// Las reglas del mes en los dos modos, con los consolidados y pedidos que las cortan.
TEST_F(InformesImm, ReglasDelMesPorModoYReportesGuardados)
{
    struct Fila {
        const char* caso;
        bool modificacion;
        int ultimoMes;    // último IMM del punto en 2026 (0 ninguno)
        int mesAnterior;  // último IMM de 2025 (0 ninguno)
        int immc;         // IMMC guardado de ese mes (0 ninguno)
        int cptc;         // CPTC de ese trimestre
        int cpt;          // CPT del punto en ese trimestre
        Caso esperado;
        int mes;
        const char* aviso;
    };
    // In the first row the last report is May, so June comes next. When an IMMC for month 6 and a
    // CPTC for quarter 2 both stand in the way, the notice names the IMMC. Month 0 goes with the
    // refusals, and also with a first report that has no earlier year, where the month is left
    // open.
    const Fila filas[] = {
        {"sigue al último mes", false, 5, 0, 0, 0, 0, Caso::MesSiguiente, 6, ""},
        {"el IMMC del mes va antes que el CPTC", false, 5, 0, 6, 2, 0, Caso::Rechazado, 0,
         "Antes de registrar el (IMM) de junio del C.S. NORTE (101) debe eliminar el (IMMC) de junio."},
        {"el CPTC del trimestre del mes", false, 5, 0, 0, 2, 0, Caso::Rechazado, 0,
         "Antes de registrar el (IMM) de junio debe eliminar el (CPTC) del segundo trimestre."},
        {"el IMMC de otro mes no importa", false, 5, 0, 5, 1, 0, Caso::MesSiguiente, 6, ""},
        {"diciembre ya registrado", false, 12, 0, 0, 0, 0, Caso::GestionCompleta, 0,
         "Este punto de información ya registro todos los (IMM) correspondientes a la gestión 2026."},
        {"enero tras la gestión anterior", false, 0, 11, 0, 0, 0, Caso::PrimerInforme, 1, ""},
        {"sin informes, mes libre", false, 0, 0, 0, 0, 0, Caso::PrimerInforme, 0, ""},
        {"sin informes no mira consolidados", false, 0, 0, 1, 1, 0, Caso::PrimerInforme, 0, ""},
        {"modifica el último mes", true, 4, 0, 0, 2, 0, Caso::Modificar, 4, ""},
        {"abril mira sólo su IMMC", true, 4, 0, 4, 0, 0, Caso::Rechazado, 0,
         "Antes de modificar el (IMM) de abril del C.S. NORTE (101) debe eliminar el (IMMC) de abril."},
        {"junio mira el CPT del punto", true, 6, 0, 0, 0, 2, Caso::Rechazado, 0,
         "Antes de modificar el (IMM) de junio debe eliminar el (CPT) del segundo trimestre del C.S. NORTE (101)."},
        {"junio no mira el CPTC", true, 6, 0, 0, 2, 0, Caso::Modificar, 6, ""},
        {"abril no mira el CPT", true, 4, 0, 0, 0, 2, Caso::Modificar, 4, ""},
        {"modificación sin informes", true, 0, 7, 0, 0, 0, Caso::SinInformes, 0,
         "Este punto de información no tiene (IMM) registrados."},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.caso);
        // The rows share one database and reuse the keys 1, 10 and 11, so the tables are emptied
        // before each one.
        EscribirGuionBase(bd(),
                          "DELETE FROM TblIMMs; DELETE FROM TblIMMCs; DELETE FROM TblCPTCs; DELETE FROM TblCPTs;");
        if (f.mesAnterior) Informe(1, 1, f.mesAnterior, 2025);
        // Dos informes del año: el último es el de clave más alta aunque su mes sea menor.
        if (f.ultimoMes) {
            // Key 10 takes the month before, except in January, which has none in the year: for 5
            // it holds April and key 11 holds May.
            Informe(10, 1, f.ultimoMes == 1 ? 1 : f.ultimoMes - 1);
            Informe(11, 1, f.ultimoMes);
        }
        if (f.immc) Consolidado(f.immc);
        if (f.cptc) PedidoConsolidado(f.cptc);
        if (f.cpt) Pedido(1, f.cpt);
        Pedido(2, 2);  // el CPT de otro punto nunca cuenta

        const DecisionPuntoImm d = DecidirPuntoImm(f.modificacion, 1, QStringLiteral("C.S. NORTE (101)"));
        EXPECT_EQ(d.caso, f.esperado);
        EXPECT_EQ(d.mes, f.mes);
        EXPECT_EQ(d.aviso, QString::fromUtf8(f.aviso));
        // Key 11 is expected whenever the year has a report, even on a refusal. Without one, a new
        // registration falls back on last year's report, key 1, while a modification ignores it
        // and gets 0.
        EXPECT_EQ(d.idImm, f.ultimoMes ? 11 : (f.mesAnterior && !f.modificacion) ? 1 : 0);
    }
}

TEST_F(InformesImm, ElUltimoInformeEsElDeClaveMasAltaNoElDeMesMasAlto)
{
    // Key 8 wins with March although key 7 holds September. Key 9 belongs to point 2 and key 20 to
    // 2025, so a search that dropped either filter would return a higher key.
    Informe(7, 1, 9);
    Informe(8, 1, 3);
    Informe(9, 2, 11);
    Informe(20, 1, 12, 2025);
    EXPECT_EQ(BuscarUltimoImm(1, 2026).mes, 3);
    EXPECT_EQ(BuscarUltimoImm(1, 2026).id, 8);
    EXPECT_EQ(BuscarUltimoImm(1, 2025).id, 20);
    EXPECT_EQ(BuscarUltimoImm(3, 2026).id, 0);
}

TEST_F(InformesImm, FilasDelInformeAnteriorYDelInformeGuardado)
{
    Informe(5, 1, 5);
    // SIM 10/0/2, RM 5/1/0, CM 8/4/0, AP 0/0/1, AN 1/0/0: finales 6, -3, 3.
    Linea(5, 4, {10, 0, 2, 5, 1, 0, 8, 4, 0, 0, 0, 1, 1, 0, 0});
    Linea(5, 2, {1, 1, 1});

    const std::vector<QStringList> anteriores = SaldosImmAnterior(5);
    ASSERT_EQ(anteriores.size(), 2u);
    // Por clase y nombre: M2 (clase 1) antes que I1 (clase 2).
    EXPECT_EQ(anteriores[0].mid(0, 9), QStringList({"2", "M2", "SUMINISTRO M2", "TAB", "1 mg", "1", "1", "1", "3"}));
    // The balance adds SIM, RM and AP and subtracts CM and AN: S is 10 + 5 - 8 + 0 - 1 = 6, P is 0
    // + 1 - 4 + 0 - 0 = -3 and V is 2 + 0 - 0 + 1 - 0 = 3, with total 6. A negative balance is
    // kept, not cut to 0.
    EXPECT_EQ(anteriores[1].mid(0, 9), QStringList({"4", "I1", "SUMINISTRO I1", "TAB", "1 mg", "6", "-3", "3", "6"}));
    EXPECT_EQ(anteriores[1].size(), ColRegImm::Total);
    // The previous balance fills only the opening columns; the row has its full width, but from
    // RmS on it is empty.
    EXPECT_TRUE(anteriores[1].mid(ColRegImm::RmS).join(QString()).isEmpty());

    const std::vector<QStringList> guardadas = FilasImm(5);
    ASSERT_EQ(guardadas.size(), 2u);
    // SIM, RM, CM and the balance carry a computed total, here 12, 6, 12 and 6; AP and AN have
    // three columns and no total.
    EXPECT_EQ(guardadas[1].mid(ColRegImm::SimS),
              QStringList({"10", "0", "2", "12", "5", "1", "0", "6", "8",  "4", "0",
                           "12", "0", "0", "1",  "1", "0", "0", "6", "-3", "3", "6"}));
    EXPECT_TRUE(SaldosImmAnterior(99).empty());

    const auto saldo = SaldoFinalSuministroImm(5, 1, 4);
    ASSERT_TRUE(saldo.has_value());
    EXPECT_EQ(*saldo, (std::array<qint64, 3>{6, -3, 3}));
    EXPECT_FALSE(SaldoFinalSuministroImm(5, 2, 4).has_value());  // el informe es de otro punto
    // Supply 3 has no line in report 5, which gives no value rather than three zeros.
    EXPECT_FALSE(SaldoFinalSuministroImm(5, 1, 3).has_value());
}

TEST_F(InformesImm, RepresentanteDelInforme)
{
    Informe(5, 1, 5, 2026, 2);
    Informe(6, 1, 6, 2026, 0);
    EXPECT_EQ(LeerRepresentanteImm(5).id, 2);
    // The last part comes from the representative's department: DepCod 3 is CB. With
    // representative 0 the result is id 0 and an empty text.
    EXPECT_EQ(LeerRepresentanteImm(5).texto, "LUIS MAMANI QUISPE, 456 CB");
    EXPECT_EQ(LeerRepresentanteImm(6).id, 0);
    EXPECT_TRUE(LeerRepresentanteImm(6).texto.isEmpty());
}

InformeManual InformeDePrueba()
{
    // No year is set here, and the stored rows show 2026, the session's year. Tests that modify a
    // report assign idImm afterwards.
    InformeManual informe;
    informe.punto = 1;
    informe.codigoPunto = QStringLiteral("101");
    informe.representante = 2;
    informe.mes = 3;
    informe.mesTexto = QStringLiteral("marzo");
    LineaImm a;
    a.suministro = 3;
    a.cantidades = {4, 0, 0, 2, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    LineaImm b;
    b.suministro = 1;  // en el orden de la grilla, no por clave
    informe.lineas = {a, b};
    return informe;
}

TEST_F(InformesImm, GuardarEscribeCabeceraLineasReportadoYUnPasoDeEtapa)
{
    struct Fila {
        int etapa;
        int siguiente;  // 0: ninguna fila de etapa
    };
    const Fila filas[] = {{4, 0}, {5, 9}, {6, 9}, {8, 9}, {9, 0}, {10, 11}, {12, 0}, {13, 14}, {14, 0}};
    Informe(40, 1, 2);  // el IMMId nuevo es el más alto más uno, de cualquier punto
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.etapa);
        Etapa(f.etapa);
        // Counted after Etapa, which inserts a row itself, so the difference is only what
        // GuardarIMM adds.
        const int filasEtapa = Entero("SELECT count(*) FROM TblRestriccion");
        const int id = GuardarIMM(InformeDePrueba());
        EXPECT_EQ(id, Entero("SELECT max(IMMId) FROM TblIMMs"));
        EXPECT_EQ(Entero("SELECT count(*) FROM TblRestriccion"), filasEtapa + (f.siguiente ? 1 : 0));
        EXPECT_EQ(EtapaActual, f.siguiente ? f.siguiente : f.etapa);
    }
    EXPECT_EQ(Entero("SELECT min(IMMId) FROM TblIMMs WHERE IMMId > 40"), 41);
    EXPECT_EQ(Filas("SELECT PunId, IMMNro, IMMMes, IMMGes, IMMReg, IMMRep, IMMCon, IMMTip, RepId FROM TblIMMs "
                    "WHERE IMMId = 41"),
              QStringList({"1|3|marzo|2026|1|1|1|Registro Manual|2"}));
    EXPECT_EQ(LineasGuardadas(41), QStringList({"1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0", "3|4|0|0|2|0|0|1|0|0|0|0|0|0|0|0"}));
    EXPECT_EQ(Filas(
                  "SELECT PunId, InsId, InsCod, RdoTip, RdoNro, RdoMes, RdoGes, RepId, date(RdoFch) FROM TblReportados "
                  "WHERE rowid = (SELECT min(rowid) FROM TblReportados)"),
              QStringList({"1|1|101|0|3|marzo|2026|2|2026-12-13"}));
}

TEST_F(InformesImm, ModificarReescribeLineasYElRegistroQueFalta)
{
    Informe(7, 1, 3, 2026, 1);
    Linea(7, 1, {5});
    Linea(7, 2, {6});
    // Belongs to another point but shares supply 2 with report 7, so deleting lines without
    // filtering by IMMId would show.
    Informe(8, 2, 3, 2026, 1);
    Linea(8, 2, {9});
    // Agrees with the report in point, code, month and year, so the first modification rewrites it
    // in place: representative 1 becomes 2 and the date moves to 2026-12-13.
    EscribirBase(bd(),
                 "INSERT INTO TblReportados (PunId, InsId, InsCod, RdoTip, RdoNro, RdoMes, RdoGes, RepId, RdoFch) "
                 "VALUES (1, 1, '101', 0, 3, 'marzo', 2026, 1, '2026-04-02')");
    Etapa(6);
    // Saving from stage 6 adds a stage row, as the previous test shows; modifying must add none.
    const int filasEtapa = Entero("SELECT count(*) FROM TblRestriccion");

    InformeManual informe = InformeDePrueba();
    informe.idImm = 7;
    ModificarIMM(informe);
    EXPECT_EQ(Filas("SELECT PunId, IMMNro, IMMMes, IMMGes, IMMTip, RepId FROM TblIMMs WHERE IMMId = 7"),
              QStringList({"1|3|marzo|2026|Registro Manual|2"}));
    // The old lines are replaced, not merged: supplies 1 and 2 give way to 1 and 3, and the
    // earlier 5 is gone.
    EXPECT_EQ(LineasGuardadas(7), QStringList({"1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0", "3|4|0|0|2|0|0|1|0|0|0|0|0|0|0|0"}));
    EXPECT_EQ(LineasGuardadas(8), QStringList({"2|9|0|0|0|0|0|0|0|0|0|0|0|0|0|0"}));
    EXPECT_EQ(Filas("SELECT InsCod, RepId, date(RdoFch) FROM TblReportados"), QStringList({"101|2|2026-12-13"}));
    EXPECT_EQ(Entero("SELECT count(*) FROM TblRestriccion"), filasEtapa);

    // El código del punto cambió desde el registro: la fila de lo reportado se agrega.
    informe.codigoPunto = QStringLiteral("101-B");
    ModificarIMM(informe);
    EXPECT_EQ(Filas("SELECT InsCod, InsId, RdoTip, RdoNro, RdoMes, RdoGes, RepId FROM TblReportados ORDER BY rowid"),
              QStringList({"101|1|0|3|marzo|2026|2", "101-B|1|0|3|marzo|2026|2"}));
}

TEST_F(InformesImm, UnFalloEnMedioNoDejaNadaEscrito)
{
    Informe(7, 1, 3);
    Linea(7, 1, {5});
    Etapa(7);
    // RAISE(ABORT) undoes only the failing statement and leaves the transaction open, so the
    // checks below pass only if the functions roll back the rest of their writes.
    EscribirGuionBase(bd(),
                      "CREATE TRIGGER Falla BEFORE INSERT ON TblReportados BEGIN SELECT RAISE(ABORT, 'disco'); END;");
    // Takes every column, so a header altered by the failed modification would show as clearly as
    // an added one.
    const QStringList cabeceras = Filas("SELECT * FROM TblIMMs");

    EXPECT_THROW(GuardarIMM(InformeDePrueba()), ErrorBaseDatos);
    EXPECT_EQ(Filas("SELECT * FROM TblIMMs"), cabeceras);
    EXPECT_EQ(Entero("SELECT count(*) FROM TblIMM"), 1);
    EXPECT_EQ(EtapaActual, 7);

    InformeManual informe = InformeDePrueba();
    informe.idImm = 7;
    EXPECT_THROW(ModificarIMM(informe), ErrorBaseDatos);  // sin registro que reescribir, lo agrega y falla
    EXPECT_EQ(Filas("SELECT * FROM TblIMMs"), cabeceras);
    EXPECT_EQ(LineasGuardadas(7), QStringList({"1|5|0|0|0|0|0|0|0|0|0|0|0|0|0|0"}));

    // Un informe que otro borró no recibe líneas sueltas.
    EscribirGuionBase(bd(), "DROP TRIGGER Falla;");
    // The trigger is gone by now, so this failure comes from the absent header 70 and not from the
    // reported record.
    informe.idImm = 70;
    EXPECT_THROW(ModificarIMM(informe), ErrorBaseDatos);
    EXPECT_TRUE(LineasGuardadas(70).isEmpty());
}

}  // namespace
