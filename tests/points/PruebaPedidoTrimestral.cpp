/*
 * Checks the quarterly order from its arithmetic up to its rows in the database. The
 * FormulasPedido tests call the calculations with plain text values and need no database. The
 * PruebaPedido tests get a new base each, write monthly reports with the fixture's helpers, and
 * then check the quarter rule, the generated order or the saved tables. Generating returns a
 * PedidoTrimestral in memory with proposed program keys; saving writes it in one go and may
 * renumber those keys.
 */
#include "PruebaPedidoDatos.h"

#include "points/PedidoTrimestral.h"
#include "shared/Conexion.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

std::string Texto(const QString& texto) { return texto.toStdString(); }

// Una fila del pedido con todas las celdas de cantidades en "0".
QStringList FilaCeros(int selId)
{
    // Starting from the full column count lets a test change one cell by its index without first
    // growing the row.
    QStringList fila(ColCpt::Total, QStringLiteral("0"));
    fila[ColCpt::SelId] = QString::number(selId);
    fila[ColCpt::Codigo] = QStringLiteral("C");
    return fila;
}

QStringList Celdas(const QStringList& fila, std::initializer_list<int> columnas)
{
    QStringList celdas;
    // QStringList::value returns an empty string for a column out of range, so a short row shows
    // up as a failed comparison instead of an index error.
    for (int c : columnas) celdas << fila.value(c);
    return celdas;
}

}  // namespace

// The average divides the sum of the three months by the number of months with consumption above
// zero, then rounds up. With -2, 6 and 0 the sum is 4 and one month counts, giving 4. When no
// month counts the result is 0, and empty cells behave as zeros.
TEST(FormulasPedido, ConsumoPromedioDejaFueraLosMesesSinConsumoYRedondeaHaciaArriba)
{
    struct Caso {
        const char* m1;
        const char* m2;
        const char* m3;
        const char* cpm;
    };
    const Caso casos[] = {
        {.m1 = "5", .m2 = "0", .m3 = "4", .cpm = "5"},      // 9 / 2 = 4.5
        {.m1 = "10", .m2 = "10", .m3 = "11", .cpm = "11"},  // 31 / 3 = 10.33
        {.m1 = "7", .m2 = "0", .m3 = "0", .cpm = "7"},
        {.m1 = "0", .m2 = "0", .m3 = "0", .cpm = "0"},
        {.m1 = "", .m2 = "", .m3 = "", .cpm = "0"},
        {.m1 = "3", .m2 = "3", .m3 = "3", .cpm = "3"},   // un promedio entero sigue entero
        {.m1 = "-2", .m2 = "6", .m3 = "0", .cpm = "4"},  // un consumo negativo suma pero no cuenta como mes
    };
    for (const Caso& c : casos) EXPECT_EQ(CalcularCPM(c.m1, c.m2, c.m3), c.cpm) << c.m1 << " " << c.m2 << " " << c.m3;
}

// The result is balance divided by CPM with one decimal, but the zero cases keep distinct texts.
// Nothing in stock and no consumption gives "0", no stock with consumption gives "0.0", and stock
// without consumption gives "00". Replacing these texts by a number would lose the difference,
// which later decides whether a row is saved.
TEST(FormulasPedido, MesesDeExistenciaConSusTextosEspecialesYUnDecimal)
{
    struct Caso {
        const char* saldo;
        const char* cpm;
        const char* med;
    };
    const Caso casos[] = {
        {.saldo = "0", .cpm = "0", .med = "0"},
        {.saldo = "0", .cpm = "5", .med = "0.0"},
        {.saldo = "7", .cpm = "0", .med = "00"},
        {.saldo = "7", .cpm = "2", .med = "3.5"},
        {.saldo = "1", .cpm = "3", .med = "0.3"},
        {.saldo = "5", .cpm = "4", .med = "1.3"},  // 1.25: la mitad lejos del cero
        {.saldo = "1", .cpm = "4", .med = "0.3"},
        {.saldo = "-3", .cpm = "2", .med = "-1.5"},
        {.saldo = "9", .cpm = "3", .med = "3.0"},
        {.saldo = "1", .cpm = "8", .med = "0.1"},
    };
    for (const Caso& c : casos) EXPECT_EQ(CalcularMED(c.saldo, c.cpm), c.med) << c.saldo << " / " << c.cpm;
}

TEST(FormulasPedido, CantidadMaximaYCantidadASolicitar)
{
    struct Caso {
        const char* cpm;
        const char* maximo;
        const char* cm;
    };
    const Caso casos[] = {
        {.cpm = "3", .maximo = "4.5", .cm = "14"},
        {.cpm = "10", .maximo = "1.1", .cm = "11"},  // 11.000000000000002 en binario: sigue 11
        {.cpm = "0", .maximo = "3", .cm = "0"},
        {.cpm = "3", .maximo = "1.5", .cm = "5"},
        {.cpm = "7", .maximo = "", .cm = "0"},
        {.cpm = "7", .maximo = "abc", .cm = "0"},
        {.cpm = "4", .maximo = "3", .cm = "12"},
    };
    for (const Caso& c : casos) EXPECT_EQ(CalcularCM(c.cpm, c.maximo), c.cm) << c.cpm << " x " << c.maximo;
    EXPECT_EQ(CalcularCS("14", "20"), "-6");
    EXPECT_EQ(CalcularCS("11", "3"), "8");
    EXPECT_EQ(RedondearArriba(0.1 * 3 * 10), 3);  // 3.0000000000000004
    // The tolerance that absorbs binary noise must stay small: 2.01 is a real excess and still
    // goes up to 3.
    EXPECT_EQ(RedondearArriba(2.01), 3);
    // Rounding up means towards the larger number, not away from zero, so -1.5 becomes -1.
    EXPECT_EQ(RedondearArriba(-1.5), -1);
}

// A row counts as zero when its quantity cells are exactly the text "0". Both "0.0" and "00" equal
// zero as numbers yet keep the row, and so does an empty cell. Descriptive columns do not take
// part: the code "C" set by FilaCeros and a supply name leave the row a zero row.
TEST(FormulasPedido, SoloLaFilaDeCerosComoTextoNoSeGuarda)
{
    struct Caso {
        int columna;
        const char* texto;
        bool cero;
    };
    const Caso casos[] = {
        {.columna = ColCpt::SfpS, .texto = "0", .cero = true},
        {.columna = ColCpt::Med, .texto = "0.0", .cero = false},
        {.columna = ColCpt::Med, .texto = "00", .cero = false},
        {.columna = ColCpt::CsT, .texto = "-6", .cero = false},
        {.columna = ColCpt::CmV, .texto = "", .cero = false},
        {.columna = ColCpt::Suministro, .texto = "X", .cero = true},
    };
    for (const Caso& c : casos) {
        QStringList fila = FilaCeros(1);
        fila[c.columna] = c.texto;
        EXPECT_EQ(FilaCeroCpt(fila), c.cero) << c.columna << " " << c.texto;
    }
}

// A quarter needs the IMM of its closing month: 3, 6, 9 or 12. With no CPT in the year, the first
// quarter that has one is the one to generate, so months 6 and 9 lead to the second. Once there is
// a CPT, its successor is expected, and repeating or skipping is refused. The result is empty when
// the quarter passes and holds the message otherwise.
TEST_F(PruebaPedido, LaReglaDelTrimestre)
{
    const QString segundo = "El (CPT) que corresponde generar es el (CPT) del segundo trimestre.";
    const QString sinImm = "Este trimestre no tiene los (IMM) correpondientes.";
    struct Caso {
        const char* nombre;
        QList<int> meses;                 // IMM del punto en 2026
        QList<std::pair<int, int>> cpts;  // trimestre y gestión, en orden de CPTId
        int trimestre;
        std::optional<QString> rechazo;
    };
    const Caso casos[] = {
        {.nombre = "primer cierre en junio",
         .meses = {4, 5, 6, 9},
         .cpts = {},
         .trimestre = 2,
         .rechazo = std::nullopt},
        {.nombre = "primer cierre en junio, elige el primero",
         .meses = {4, 5, 6},
         .cpts = {},
         .trimestre = 1,
         .rechazo = segundo},
        {.nombre = "primer cierre en junio, elige el tercero",
         .meses = {6, 9},
         .cpts = {},
         .trimestre = 3,
         .rechazo = segundo},
        {.nombre = "sin IMM de cierre", .meses = {1, 2, 4}, .cpts = {}, .trimestre = 1, .rechazo = sinImm},
        {.nombre = "ya reportado",
         .meses = {3, 6},
         .cpts = {{1, 2026}},
         .trimestre = 1,
         .rechazo = QString("Este (CPT) ya fue reportado.")},
        {.nombre = "sigue al último", .meses = {3, 6}, .cpts = {{1, 2026}}, .trimestre = 2, .rechazo = std::nullopt},
        {.nombre = "sólo el IMM del último mes",
         .meses = {6},
         .cpts = {{1, 2026}},
         .trimestre = 2,
         .rechazo = std::nullopt},
        {.nombre = "sin el IMM del último mes",
         .meses = {3, 4, 5},
         .cpts = {{1, 2026}},
         .trimestre = 2,
         .rechazo = sinImm},
        {.nombre = "salta un trimestre", .meses = {3, 6, 9}, .cpts = {{1, 2026}}, .trimestre = 3, .rechazo = segundo},
        {.nombre = "el más nuevo por clave",
         .meses = {3, 6, 9},
         .cpts = {{1, 2026}, {2, 2026}},
         .trimestre = 3,
         .rechazo = std::nullopt},
        {.nombre = "después del cuarto, sin aviso",
         .meses = {3, 12},
         .cpts = {{4, 2026}},
         .trimestre = 1,
         .rechazo = QString("")},
        {.nombre = "el cuarto otra vez",
         .meses = {12},
         .cpts = {{4, 2026}},
         .trimestre = 4,
         .rechazo = QString("Este (CPT) ya fue reportado.")},
        {.nombre = "el CPT de otra gestión no cuenta",
         .meses = {6},
         .cpts = {{4, 2025}},
         .trimestre = 2,
         .rechazo = std::nullopt},
    };
    // Each case gets a point number of its own, from 11 on, so reports from earlier cases cannot
    // affect it although all share one base.
    int punto = 10;
    // One rising counter feeds the keys of both tables. CPTs listed later therefore get a higher
    // CPTId, which the case about the newest key relies on.
    int clave = 0;
    for (const Caso& c : casos) {
        ++punto;
        for (int mes : c.meses) Imm(++clave, punto, mes);
        for (const auto& [numero, gestion] : c.cpts) Cpt(++clave, punto, numero, gestion);
        const std::optional<QString> rechazo = RevisarTrimestreCPT(bd(), punto, c.trimestre);
        // The "(pasa)" marker keeps a passing case apart from a refusal with an empty text;
        // falling back to an empty string would make the two compare equal.
        EXPECT_EQ(Texto(rechazo.value_or("(pasa)")), Texto(c.rechazo.value_or("(pasa)"))) << c.nombre;
    }
}

// A single IMM in June is enough for the second quarter, with April and May counted as 0. Source S
// closes at 20 - 4 = 16 and P at 5, so the total is 21. CPM is 4 from one month, MED is 21 / 4 =
// 5.25 shown as 5.3, and CM is 4 times 3 = 12. CS follows as 12 - 16 = -4 for S and 12 - 21 = -9
// in total.
TEST_F(PruebaPedido, GeneraDelIMMDelUltimoMesYDejaEnCerosLoDeOtraGestion)
{
    Imm(1, 1, 6);
    Linea(1, 1, {20, 5, 0}, {4, 0, 0});
    Imm(2, 1, 2, 2025);
    Linea(2, 3, {9, 9, 9}, {1, 1, 1});
    Imm(3, 2, 6);  // otro punto
    Linea(3, 2, {50, 0, 0}, {5, 0, 0});

    const PedidoTrimestral pedido = GenerarPedidoTrimestral(bd(), 1, 2, "3", true);
    // Two rows are expected: the June supply and the one known from 2025. PARACETAMOL is reported
    // by point 2 alone and must not appear.
    ASSERT_EQ(pedido.cpt.size(), 2);
    const QStringList& m1 = pedido.cpt[0];
    EXPECT_EQ(Celdas(m1, {ColCpt::SelId, ColCpt::Codigo, ColCpt::Suministro, ColCpt::Forma, ColCpt::Concentracion}),
              QStringList({"1", "M-1", "AMOXICILINA", "TAB", "500 mg"}));
    EXPECT_EQ(Celdas(m1, {ColCpt::SfpS, ColCpt::SfpP, ColCpt::SfpV, ColCpt::SfpT}),
              QStringList({"16", "5", "0", "21"}));
    EXPECT_EQ(Celdas(m1, {ColCpt::Cs1, ColCpt::Cs2, ColCpt::Cs3, ColCpt::CpmS, ColCpt::CpmT}),
              QStringList({"0", "0", "4", "4", "4"}));
    EXPECT_EQ(Celdas(m1, {ColCpt::Med, ColCpt::CmS, ColCpt::CmP, ColCpt::CmT}), QStringList({"5.3", "12", "0", "12"}));
    EXPECT_EQ(Celdas(m1, {ColCpt::CsS, ColCpt::CsP, ColCpt::CsV, ColCpt::CsT}), QStringList({"-4", "-5", "0", "-9"}));
    // El insumo sólo aparece en un IMM de 2025: una fila de ceros, que el guardado deja fuera.
    EXPECT_EQ(pedido.cpt[1][ColCpt::Codigo], "I-1");
    EXPECT_TRUE(FilaCeroCpt(pedido.cpt[1]));
    EXPECT_EQ(pedido.gestion, 2026);
    EXPECT_EQ(QStringList({pedido.registrados, pedido.reportados, pedido.consolidados}), QStringList({"5", "4", "3"}));
}

TEST_F(PruebaPedido, LosTresMesesYLosProgramasConSusClavesPropuestas)
{
    Imm(1, 2, 4);
    Linea(1, 1, {0, 30, 0}, {0, 5, 0});
    // May has a header without lines, so its consumption enters as 0 and does not count as a
    // month: 5 and 4 over two months give 4.5, rounded up to 5.
    Imm(2, 2, 5);
    Imm(3, 2, 6);
    Linea(3, 1, {0, 25, 0}, {0, 4, 0});
    CptPrograma(40);
    ImmPrograma(1, 4, 2, 4);
    LineaPrograma(1, 1, 10, 3);
    ImmPrograma(2, 4, 2, 6);
    LineaPrograma(2, 1, 8, 0);
    ImmPrograma(3, 5, 2, 5);  // sin línea en el último mes: listado, sin filas
    LineaPrograma(3, 1, 4, 4);

    // The balance comes from June alone, 25 - 4 = 21, and not from adding the months. MED is then
    // 21 / 5 = 4.2, and CS is 23 - 21 = 2.
    PedidoTrimestral pedido = GenerarPedidoTrimestral(bd(), 2, 2, "4.5", true);
    ASSERT_EQ(pedido.cpt.size(), 1);
    EXPECT_EQ(Celdas(pedido.cpt[0], {ColCpt::Cp1, ColCpt::Cp2, ColCpt::Cp3, ColCpt::CpmP, ColCpt::SfpP, ColCpt::Med}),
              QStringList({"5", "0", "4", "5", "21", "4.2"}));
    EXPECT_EQ(Celdas(pedido.cpt[0], {ColCpt::CmP, ColCpt::CsP}), QStringList({"23", "2"}));  // 22.5 hacia arriba
    // Proposed keys continue after the stored 40. Program 5 takes 42 even though it adds no rows
    // to cpp, because it has a report within the quarter.
    EXPECT_EQ(pedido.prg, FilasTexto({{"41", "4"}, {"42", "5"}}));
    // Saldo 8, consumos 3, 0, 0: CPM 3, MED 2.7, CM 13.5 hacia arriba.
    EXPECT_EQ(pedido.cpp, FilasTexto({{"41", "1", "8", "3", "0", "0", "3", "2.7", "14"}}));

    // With the last argument false the program lists stay empty although program reports exist for
    // the point.
    pedido = GenerarPedidoTrimestral(bd(), 2, 2, "4.5", false);
    EXPECT_TRUE(pedido.prg.isEmpty());
    EXPECT_TRUE(pedido.cpp.isEmpty());
}

TEST_F(PruebaPedido, ElGuardadoDejaFueraLasFilasDeCerosYNumeraLosProgramasAlGuardar)
{
    PedidoTrimestral pedido;
    pedido.gestion = 2026;
    pedido.registrados = "5";
    pedido.reportados = "4";
    pedido.consolidados = "";
    // The first row is all "0" and must be dropped. The second is kept just because its MED reads
    // "0.0", and the third for its "00" and its CM of 14.
    pedido.cpt << FilaCeros(1) << FilaCeros(2) << FilaCeros(3);
    pedido.cpt[1][ColCpt::Med] = "0.0";
    pedido.cpt[2][ColCpt::Med] = "00";
    pedido.cpt[2][ColCpt::CmS] = "14";
    // The first cell of prg and cpp is the proposed key that links a program to its lines. Saving
    // has to change both together, or the lines would hang from the wrong header.
    pedido.prg = {{"41", "4"}, {"42", "5"}};
    pedido.cpp = {{"41", "1", "0", "0", "0", "0", "0", "0", "0"}, {"42", "2", "8", "0", "0", "0", "0", "00", "0"}};
    // The proposals 41 and 42 are now behind the stored 45, so saving must assign 46 and 47. In
    // the same way, the CPT stored with key 7 makes the new one 8.
    CptPrograma(45);  // otro guardado usó las claves después de generar
    Cpt(7, 2, 1);

    CabeceraCpt cabecera{1, 2, 1, "3", "1.5", true};
    EXPECT_EQ(GuardarPedidoTrimestral(bd(), pedido, cabecera), 8);
    EXPECT_EQ(Entero("SELECT count(*) FROM TblCPTs WHERE CPTId = 8 AND PunId = 1 AND CPTNro = 2 AND CPTGes = 2026 "
                     "AND CPTTri = 'segundo trimestre' AND CPTMax = '3' AND CPTMin = '1.5' AND CPTReg = 5 AND "
                     "CPTRep = 4 AND RepId = 1"),
              1);
    EXPECT_EQ(bd().Valor("SELECT group_concat(SelId || ':' || CPTMED || ':' || CPTCMS) FROM TblCPT WHERE CPTId = 8")
                  .toString(),
              "2:0.0:0,3:00:14");
    EXPECT_EQ(bd().Valor("SELECT group_concat(CPTPId || ':' || PrgId || ':' || CPTPTri) FROM TblCPTPs WHERE PunId = 1")
                  .toString(),
              "46:4:segundo trimestre,47:5:segundo trimestre");
    // The zero filter does not reach program lines: the line under 46 has only "0" in its
    // quantities and is still stored.
    EXPECT_EQ(bd().Valor("SELECT group_concat(CPTPId || ':' || SelId || ':' || CPTPMED) FROM TblCPTP").toString(),
              "46:1:0,47:2:00");
    // The saved order is also updated in memory, so whoever uses it afterwards sees the final keys
    // and not the proposals.
    EXPECT_EQ(pedido.prg, FilasTexto({{"46", "4"}, {"47", "5"}}));
    EXPECT_FALSE(bd().Valor("SELECT AdmUlt FROM TblAdministrativos").isNull());

    // El mismo trimestre otra vez: nada escrito.
    EXPECT_EQ(GuardarPedidoTrimestral(bd(), pedido, cabecera), 0);
    EXPECT_EQ(Entero("SELECT count(*) FROM TblCPTs"), 2);
    EXPECT_EQ(Entero("SELECT count(*) FROM TblCPTPs"), 3);
}

TEST_F(PruebaPedido, UnErrorAlGuardarNoDejaNada)
{
    PedidoTrimestral pedido;
    pedido.gestion = 2026;
    pedido.cpt << FilaCeros(1);
    pedido.cpt[0][ColCpt::SfpS] = "3";
    pedido.prg = {{"1", "4"}};
    pedido.cpp = {{"1", "1", "3", "0", "0", "0", "0", "00", "0"}};
    // The trigger fails on a program line, after the other rows may already have been inserted.
    // The zero counts in all four tables then show that the whole save is undone, not just the
    // failing statement.
    EscribirBase(bd(), "CREATE TRIGGER Falla BEFORE INSERT ON TblCPTP BEGIN SELECT RAISE(ABORT, 'disco'); END");
    EXPECT_THROW(GuardarPedidoTrimestral(bd(), pedido, CabeceraCpt{1, 1, 1, "3", "1.5", true}), ErrorBaseDatos);
    for (const char* tabla : {"TblCPTs", "TblCPT", "TblCPTPs", "TblCPTP"})
        EXPECT_EQ(Entero(QStringLiteral("SELECT count(*) FROM %1").arg(tabla)), 0) << tabla;
    // Sin los programas (nivel 6) el mismo pedido se guarda.
    EXPECT_EQ(GuardarPedidoTrimestral(bd(), pedido, CabeceraCpt{1, 1, 1, "3", "1.5", false}), 1);
    EXPECT_EQ(Entero("SELECT count(*) FROM TblCPT"), 1);
}
