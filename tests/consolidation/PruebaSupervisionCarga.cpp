/*
 * Tests how a supervision is loaded, how the person responsible is read and how the finished form
 * is saved, using rows written to the database that bd() gives. The load tests insert questions,
 * supplies, lots and movements, call CargarSupervision through one shared helper and compare
 * codes, texts and balances. The save tests build on the fixture of the responsible person,
 * because GuardarSupervision gets just an id and the representative comes from that person's row.
 * Saved tables are read back as flat text, so a wrong column, row or order shows up in one
 * comparison. The clock, the institution code and the consolidation level are shared state set
 * before saving.
 */
#include "ApoyoSupervision.h"

#include "consolidation/Supervision.h"
#include "database/Filas.h"
#include "shared/Programa.h"
#include "shared/ValoresIngreso.h"

#include <gtest/gtest.h>

namespace {

// Los códigos de las filas de preguntas o de indicadores, en orden.
template <typename Fila>
QStringList Codigos(const std::vector<Fila>& filas)
{
    QStringList codigos;
    for (const Fila& f : filas) codigos << f.codigo;
    return codigos;
}

// Both ends are included and the number is padded to three digits: ("T", 1, 4) gives T001, T002,
// T003, T004.
QStringList CodigosSeguidos(const char* letra, int desde, int hasta)
{
    QStringList codigos;
    for (int i = desde; i <= hasta; ++i) codigos << QString("%1%2").arg(letra).arg(i, 3, 10, QLatin1Char('0'));
    return codigos;
}

// --- La carga del cuestionario.

class CargaSupervisionPrueba : public PruebaSupervision {
protected:
    CargaSupervisionPrueba()
    {
        // Preguntas de las tres unidades, en desorden, y una que no es de tipo 1.
        Pregunta("L3B", "Logística B del almacén", 3, 4, 2);
        // L3A goes in after L3B, so the L3A, L3B order expected with the warehouse cannot come
        // from insertion order.
        Pregunta("L3A", "Logística A del almacén", 3, 1, 1);
        Pregunta("L2A", "Logística de la consolidación", 2, 1, 1);
        // This has answer type 3, the type of the stock counts, but belongs to unit 2. The
        // consolidation load expects L2A alone, so sharing the unit is not enough to be listed.
        Pregunta("L2C", "Conteo que no corresponde", 2, 3, 1);
        Pregunta("L1X", "Logística de otra unidad", 1, 1, 1);
        EscribirBase(bd(), "UPDATE TblPreguntas SET PtaTip = 2 WHERE PtaCod = 'L1X'");
    }

    // In these tests tipo 2 loads consolidation alone and tipo 0 adds the warehouse. The default
    // quarter is the second of 2024, so balances close on 30 June. Tests that check the draw pass
    // their own azar to make the chosen supply predictable.
    CargaSupervision Cargar(int tipo, int trimestre = 2, FuenteAzar azar = AzarSistema)
    {
        PedidoSupervision pedido;
        pedido.trimestre = trimestre;
        pedido.tipoManejo = tipo;
        pedido.gestion = 2024;
        pedido.nivelMaximo = "4.5";
        pedido.nivelMinimo = "1.5";
        return CargarSupervision(bd(), pedido, azar);
    }
};

TEST_F(CargaSupervisionPrueba, SoloConsolidacionCargaSusPreguntasYDieciseisIndicadores)
{
    const CargaSupervision carga = Cargar(2);
    EXPECT_EQ(Codigos(carga.preguntas), QStringList{"L2A"});
    EXPECT_EQ(carga.preguntas[0].tipoRespuesta, "1");
    // A question that is not a stock count has an empty balance. Counts without stock carry "0"
    // instead, so the two cases stay distinct.
    EXPECT_EQ(carga.preguntas[0].saldo, "");
    EXPECT_TRUE(carga.lotes.empty());
    // Twelve codes, I060 to I071, plus four T codes make the sixteen.
    EXPECT_EQ(Codigos(carga.indicadores), CodigosSeguidos("I", 60, 71) + CodigosSeguidos("T", 1, 4));
    EXPECT_TRUE(servicios.Mensajes().empty());
    // El progreso se ve y se cierra.
    ASSERT_EQ(servicios.Progresos().size(), 1u);
    EXPECT_FALSE(servicios.ProgresoAbierto());
}

TEST_F(CargaSupervisionPrueba, ConAlmacenLosConteosVanPrimeroYLuegoSusPreguntas)
{
    // The blanks around the name must be gone from the question text checked below.
    Suministro(1, 1, "  Paracetamol ");
    Suministro(2, 1, "Ibuprofeno", 0);  // inactivo, pero con código en una pregunta
    Mov(1, 1, QDate(2024, 2, 1), Documento::Entrada, 1, 30);
    Mov(2, 2, QDate(2024, 2, 1), Documento::Entrada, 2, 12);
    Transaccion transaccion(bd());
    // M77 exists in the catalogue but has no supply row, so the text can be built while the
    // balance has nothing to add up and stays "0".
    InsertarFila(bd(), "TblMedicamentos",
                 {{"MedCod", "M77"},
                  {"MedNom", "Catálogo"},
                  {"MedFof", "JBE"},
                  {"MedCon", "5 ml"},
                  {"MedCos", "0"},
                  {"NivCod", 1}});
    transaccion.Confirmar();
    // The stored text of a count question selects its supply. A known code names it directly, the
    // word Suministro asks for a draw, and a code found nowhere, like this one, ends as plain
    // "Suministro" with balance "0" and no draw.
    Pregunta("E03", "NOEXISTE", 1, 3, 3);
    Pregunta("E01", "S2", 1, 3, 1);
    Pregunta("E02", "M77", 1, 3, 2);
    Pregunta("E04", "Suministro", 1, 3, 4);

    std::vector<int> cantidades;
    // The source receives the number of candidates and returns a zero-based index. Recording each
    // number shows both how many draws took place and how many supplies were eligible.
    const CargaSupervision carga = Cargar(0, 2, [&](int cantidad) {
        cantidades.push_back(cantidad);
        return 0;
    });
    EXPECT_EQ(Codigos(carga.preguntas), (QStringList{"E01", "E02", "E03", "E04", "L3A", "L3B"}));
    const auto& p = carga.preguntas;
    EXPECT_EQ(p[0].pregunta, "Registre el saldo físico de (S2) Ibuprofeno, TAB, 1 mg");
    // S2 is inactive, yet its 12 units are reported: being inactive bars a supply from the draw,
    // not from a question that names its code.
    EXPECT_EQ(p[0].saldo, "12");
    EXPECT_EQ(p[1].pregunta, "Registre el saldo físico de (M77) Catálogo, JBE, 5 ml");
    EXPECT_EQ(p[1].saldo, "0");
    EXPECT_EQ(p[2].pregunta, "Suministro");
    EXPECT_EQ(p[2].saldo, "0");
    // El sorteo sólo elige entre los activos con movimientos: aquí uno.
    EXPECT_EQ(cantidades, std::vector<int>{1});
    EXPECT_EQ(p[3].pregunta, "Registre el saldo físico de (S1) Paracetamol, TAB, 1 mg");
    EXPECT_EQ(p[3].saldo, "30");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p[size_t(i)].tipoRespuesta, "3");
    EXPECT_EQ(p[5].tipoRespuesta, "4");
    for (const PreguntaSupervision& f : p)
        EXPECT_TRUE(f.respuesta.isEmpty() && f.rtaId.isEmpty() && f.rtaSup.isEmpty());
    EXPECT_EQ(Codigos(carga.indicadores), CodigosSeguidos("I", 72, 112) + CodigosSeguidos("T", 1, 4));
}

TEST_F(CargaSupervisionPrueba, ElSorteoUsaLaFuenteYSinCandidatoQuedaSuministro)
{
    Pregunta("E01", "Suministro", 1, 3, 1);
    Pregunta("E02", "Suministro", 1, 3, 2);
    Suministro(1, 1, "Sin movimientos");
    Suministro(2, 1, "Inactivo", 0);
    // The movement belongs to the inactive S2, while the active S1 has none. Each supply fails one
    // of the two conditions, so the list of candidates is empty.
    Mov(1, 2, QDate(2024, 2, 1), Documento::Entrada, 1, 5);
    // Nadie puede salir sorteado: la carga sigue y la fila queda para contestar.
    CargaSupervision carga = Cargar(0, 2, [](int) -> int { throw std::logic_error("sin candidatos no se sortea"); });
    // The source above throws if it is called, so reaching this loop proves that no draw was
    // attempted. Its explicit int return type is needed because a lambda that just throws would
    // deduce void.
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(carga.preguntas[i].pregunta, "Suministro");
        EXPECT_EQ(carga.preguntas[i].saldo, "0");
    }

    Suministro(3, 2, "Gasa");
    Suministro(4, 2, "Venda");
    Mov(2, 3, QDate(2024, 2, 1), Documento::Entrada, 2, 7);
    Mov(3, 4, QDate(2024, 2, 1), Documento::Entrada, 3, 9);
    Mov(4, 4, QDate(2024, 3, 1), Documento::Entrada, 4, 1);
    int sorteo = 0;
    // The counter returns 0 and then 1, picking S3 and then S4. The count must be 2 on both calls,
    // so a supply already drawn stays among the candidates for the next question.
    carga = Cargar(0, 2, [&](int cantidad) {
        EXPECT_EQ(cantidad, 2);
        return sorteo++ % 2;
    });
    EXPECT_EQ(carga.preguntas[0].pregunta, "Registre el saldo físico de (S3) Gasa, TAB, 1 mg");
    EXPECT_EQ(carga.preguntas[0].saldo, "7");
    EXPECT_EQ(carga.preguntas[1].pregunta, "Registre el saldo físico de (S4) Venda, TAB, 1 mg");
    // S4 has two entries inside the quarter, 9 + 1 = 10.
    EXPECT_EQ(carga.preguntas[1].saldo, "10");
}

TEST_F(CargaSupervisionPrueba, LosLotesTrazadoresLlevanSaldoAlFinDelTrimestreYConsumo)
{
    Suministro(1, 1, "Trazador");
    Suministro(2, 1, "Fuera de la lista");
    Monitoreo(102, "S1");
    Lote(1, "L1", QDate(2025, 6, 30), 1, 0, 0, "2.50");
    Lote(2, "L1", QDate(2025, 6, 30), 1, 0, 0, "2.50");  // el mismo lote en otra fila: se suman
    Lote(3, "L3", QDate(2025, 1, 31));
    Mov(1, 1, QDate(2024, 2, 1), Documento::Entrada, 1, 10, 1);
    Mov(2, 1, QDate(2024, 3, 1), Documento::Entrada, 2, 5, 2);
    // The last day of the quarter still counts. Lot L1 therefore closes at 10 + 5 - 3 = 12, and
    // the 4 units leaving on 1 July stay out.
    Mov(3, 1, QDate(2024, 6, 30), Documento::Distribucion, 1, 3, 1);
    Mov(4, 1, QDate(2024, 7, 1), Documento::Distribucion, 2, 4, 1);  // después del trimestre
    Mov(5, 1, QDate(2024, 5, 1), Documento::Entrada, 3, 2, 3);
    Mov(6, 1, QDate(2024, 5, 2), Documento::Distribucion, 3, 2, 3);  // saldo 0: igual tiene fila
    // This movement points to lot row 1 but to the other supply. Adding up by lot alone would give
    // 21 for L1 instead of 12, and S2 gets no row since it is not monitored.
    Mov(7, 2, QDate(2024, 2, 1), Documento::Entrada, 4, 9, 1);
    // Consumos del almacén, del más viejo al más nuevo: 20, 0, 10 dan promedio 15 y último 10.
    for (int mes = 1; mes <= 3; ++mes) Imma(mes, mes);
    // The month with zero is left out of the divisor: (20 + 10) / 2 = 15, whereas dividing by
    // three would give 10.
    ConsumoImma(1, 1, 20);
    ConsumoImma(2, 1, 0);
    ConsumoImma(3, 1, 10);

    const CargaSupervision carga = Cargar(0);
    ASSERT_EQ(carga.lotes.size(), 2u);
    const LoteTrazador& l1 = carga.lotes[0];
    EXPECT_EQ((QStringList{l1.sumCod, l1.lotNro, l1.lotVto, l1.lotCos, l1.lotSdo, l1.conPro, l1.conMes}),
              (QStringList{"S1", "L1", "30/06/2025", "2.50", "12", "15", "10"}));
    // L3 expires before L1 and is still listed second, so the rows do not follow the expiry date.
    EXPECT_EQ(carga.lotes[1].lotNro, "L3");
    EXPECT_EQ(carga.lotes[1].lotSdo, "0");
    // Sin preguntas de conteo: un solo aviso por la consulta vacía de la unidad 1.
    EXPECT_EQ(servicios.Textos(), QStringList{"No hay preguntas registradas."});
}

TEST_F(CargaSupervisionPrueba, ElConsumoPromedioRedondeaYUsaDoceLineas)
{
    struct Caso {
        std::vector<int> consumos;  // del más viejo al más nuevo
        const char* promedio;
        const char* ultimo;
    };
    // The average skips zero months, but the latest consumption does not: {5, 0} gives 5 and 0. In
    // the last case the 1000 falls outside the twelve newest lines; with it the average would be
    // 1012 / 13, about 78, instead of 1.
    const Caso casos[] = {
        {{4, 3, 3}, "3", "3"},                                   // 10 / 3
        {{3, 2}, "3", "2"},                                      // 2.5 redondea hacia arriba
        {{5, 0}, "5", "0"},                                      // la última línea sin consumo
        {{}, "0", "0"},                                          // sin líneas
        {{1000, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, "1", "1"},  // la más vieja de trece no entra
    };
    Suministro(1, 1, "Trazador");
    Monitoreo(102, "S1");
    Lote(1, "L1", QDate(2025, 6, 30));
    Mov(1, 1, QDate(2024, 2, 1), Documento::Entrada, 1, 10);
    for (const Caso& c : casos) {
        // Each case must start without consumption lines, since ids restart at 1 and leftovers
        // would enter the average.
        EscribirGuionBase(bd(), "DELETE FROM TblIMMA; DELETE FROM TblIMMAs;");
        int id = 0;
        for (int consumo : c.consumos) {
            ++id;
            // The second argument is the same for every line, so the growing id is what tells
            // older from newer here.
            Imma(id, 1);
            ConsumoImma(id, 1, consumo);
        }
        const CargaSupervision carga = Cargar(0);
        ASSERT_EQ(carga.lotes.size(), 1u);
        EXPECT_EQ(carga.lotes[0].conPro, c.promedio) << c.consumos.size();
        EXPECT_EQ(carga.lotes[0].conMes, c.ultimo) << c.consumos.size();
    }
}

// --- El responsable.

class ResponsableSupervision : public PruebaSupervision {
protected:
    ResponsableSupervision()
    {
        Transaccion transaccion(bd());
        // The code "LP" and the abbreviation "LP." differ on purpose for the checks: the loaded
        // person shows the abbreviation, while the saved representative stores the code.
        InsertarFila(bd(), "TblDepartamentos", {{"DepCod", "LP"}, {"DepNom", "La Paz"}, {"DepSgs", "LP."}});
        InsertarFila(bd(), "TblProfesiones", {{"PrfId", 1}, {"PrfNom", "Bioquímica"}});
        InsertarFila(bd(), "TblCargos", {{"CarId", 1}, {"CarNom", "Responsable de farmacia"}});
        transaccion.Confirmar();
    }
};

TEST_F(ResponsableSupervision, LeeLaPersonaConSusListas)
{
    Persona(5, "4567890");
    const DatosResponsable r = CargarResponsableFIM(bd(), 5);
    EXPECT_EQ(r.dsrId, 5);
    EXPECT_EQ((QStringList{r.nombre, r.apellidoPaterno, r.apellidoMaterno, r.identidad, r.siglaDepartamento,
                           r.profesion, r.cargo, r.telefono, r.correo}),
              (QStringList{"Ana", "Rojas", "Paz", "4567890", "LP.", "Bioquímica", "Responsable de farmacia", "70000000",
                           "ana@salud.bo"}));
    EXPECT_TRUE(ResponsableCompleto(r));
}

TEST_F(ResponsableSupervision, UnDatoQueFaltaSeLeeVacio)
{
    // Missing lookup rows must blank their own fields without losing the person, so the name and
    // identity are still expected.
    Persona(5, "4567890", "XX", 9, 9);  // departamento, profesión y cargo sin fila
    DatosResponsable r = CargarResponsableFIM(bd(), 5);
    EXPECT_EQ(r.dsrId, 5);
    EXPECT_EQ(r.nombre, "Ana");
    EXPECT_EQ(r.identidad, "4567890");
    EXPECT_TRUE(r.siglaDepartamento.isEmpty() && r.profesion.isEmpty() && r.cargo.isEmpty());

    Persona(6, "");
    EscribirBase(bd(), "UPDATE TblDispensadores SET DsrNom = NULL, DsrIde = NULL, DsrCor = NULL WHERE DsrId = 6");
    r = CargarResponsableFIM(bd(), 6);
    EXPECT_EQ(r.dsrId, 6);
    EXPECT_TRUE(r.nombre.isEmpty() && r.identidad.isEmpty() && r.correo.isEmpty());
    EXPECT_EQ(r.apellidoPaterno, "Rojas");
    EXPECT_FALSE(ResponsableCompleto(r));

    // Una cuenta sin persona, o un usuario que no existe: todo vacío.
    Transaccion transaccion(bd());
    // User 7 points to person 70, which has no row here. The result must be the same as for an
    // unknown user: dsrId 0 and empty texts.
    InsertarFila(bd(), "TblUsuarios", {{"UsuId", 7}, {"UsuNom", "sola"}, {"UsuPsw", "x"}, {"DsrId", 70}});
    transaccion.Confirmar();
    for (int usuario : {7, 99}) {
        r = CargarResponsableFIM(bd(), usuario);
        EXPECT_EQ(r.dsrId, 0);
        EXPECT_TRUE(r.nombre.isEmpty() && r.identidad.isEmpty());
        EXPECT_FALSE(ResponsableCompleto(r));
    }
}

TEST(CalculosSupervision, ElResponsableEstaCompletoDesdeDiezMil)
{
    struct Caso {
        const char* identidad;
        bool completo;
    };
    // The identity is judged by its leading number, with 10000 included. "123456LP" counts as
    // 123456, a leading blank is skipped, and text without digits in front does not reach the
    // limit.
    const Caso casos[] = {{"9999", false}, {"10000", true},    {"", false},
                          {"abc", false},  {"123456LP", true}, {" 20000", true}};
    for (const Caso& c : casos) {
        // The other fields stay empty, so completeness is shown to depend on the identity alone.
        DatosResponsable r;
        r.identidad = c.identidad;
        EXPECT_EQ(ResponsableCompleto(r), c.completo) << c.identidad;
    }
}

// --- El guardado.

class GuardadoSupervision : public ResponsableSupervision {
protected:
    GuardadoSupervision()
    {
        NivelConsolidacion = 3;
        CodigoInstitucion = "INS-9";
        Persona(5, "4567890");
    }
    // The code is a global that outlives the fixture; clearing it keeps INS-9 from reaching a
    // later test.
    ~GuardadoSupervision() override { CodigoInstitucion.clear(); }

    SupervisionPorGuardar Supervision()
    {
        SupervisionPorGuardar s;
        s.dsrId = 5;
        s.trimestre = 2;
        s.nombreTrimestre = "segundo trimestre";
        // The result columns arrive already worked out: 20.00 is the balance 120 minus the counted
        // 100. Saving is expected to write the answer id and that result as given.
        s.preguntas = {{"E01", "Registre ...", "3", "100", "3001", "20.00", "120"},
                       {"L3A", "Logística", "1", "7", "1001", "7", ""},
                       {"L3B", "Opciones", "4", "Sí", "4002", "0", ""}};
        s.indicadores = {{"I072", "1001", "2"}, {"T001", "2001", "12.4.4 - 800x600"}};
        s.lotes = {{"S1", "L1", "30/06/2025", "2.50", "12", "15", "10"}};
        return s;
    }

    // Cells are joined with a bar and rows with a line break; a query without rows gives an empty
    // text. Queries that may return several rows need a fixed order for the comparison to hold.
    QString Filas(const char* sql)
    {
        QStringList filas;
        Consulta c(bd(), sql);
        while (c.Siguiente()) {
            QStringList celdas;
            for (int i = 0; i < c.Columnas(); ++i) celdas << c.Texto(i);
            filas << celdas.join('|');
        }
        return filas.join('\n');
    }
};

TEST_F(GuardadoSupervision, EscribeTodasLasTablasYReusaAlRepresentante)
{
    // The clock is fixed because the last-use stamp checked below must read 2024-07-03; it is
    // released right after the save.
    FijarAhora(QDateTime(QDate(2024, 7, 3), QTime(9, 30)));
    EXPECT_EQ(GuardarSupervision(bd(), Supervision()), 1);
    FijarAhora({});
    EXPECT_EQ(Filas("SELECT SupId, PunId, InsId, InsCod, SupNro, SupTri, SupGes, RepId FROM TblSupervisiones"),
              "1|0|4|INS-9|2|segundo trimestre|2024|1");
    // Ordering by rowid exposes the order of writing: questions first, then indicators, in the
    // same table.
    EXPECT_EQ(Filas("SELECT SupId, PtaCod, RtaId, RtaSup FROM TblSupervision ORDER BY rowid"),
              "1|E01|3001|20.00\n1|L3A|1001|7\n1|L3B|4002|0\n1|I072|1001|2\n1|T001|2001|12.4.4 - 800x600");
    // The lot carries its expiry as 30/06/2025, but SQLite's date() reads ISO dates, so this
    // passes only if saving converted the text.
    EXPECT_EQ(Filas("SELECT SupId, SumCod, LotNro, date(LotVto), LotCos, LotSdo, ConPro, ConMes FROM TblMonitorear"),
              "1|S1|L1|2025-06-30|2.50|12|15|10");
    EXPECT_EQ(Filas("SELECT RepId, RepNom, RepApe, RepApm, RepIde, DepCod, RepCel, RepCor, PrfId, CarId, RepSts, "
                    "RepAct FROM TblRepresentantes WHERE RepId > 0"),
              "1|Ana|Rojas|Paz|4567890|LP|70000000|ana@salud.bo|1|1|1|1");
    // El sello de último uso queda escrito con el guardado.
    EXPECT_EQ(Filas("SELECT date(AdmUlt) FROM TblAdministrativos"), "2024-07-03");

    // Otra supervisión del mismo responsable reusa su representante sin tocarlo.
    EscribirBase(bd(), "UPDATE TblDispensadores SET DsrNom = 'Otra' WHERE DsrId = 5");
    EXPECT_EQ(GuardarSupervision(bd(), Supervision()), 2);
    // The person is now called Otra, and the representative must still be Ana under the same id: a
    // match is reused, neither updated nor duplicated.
    EXPECT_EQ(Filas("SELECT RepId, RepNom FROM TblRepresentantes WHERE RepId > 0"), "1|Ana");
    EXPECT_EQ(Filas("SELECT RepId FROM TblSupervisiones WHERE SupId = 2"), "1");
}

TEST_F(GuardadoSupervision, SinDocumentoDeIdentidadNoHayRepresentante)
{
    SupervisionPorGuardar s = Supervision();
    s.dsrId = 0;  // la persona 0 tiene el documento "0"
    // The supervision itself is still saved, with representative id 0.
    EXPECT_EQ(GuardarSupervision(bd(), s), 1);
    EXPECT_EQ(Filas("SELECT RepId FROM TblSupervisiones"), "0");
    EXPECT_EQ(Contar("SELECT count(*) FROM TblRepresentantes WHERE RepId > 0"), 0);
}

TEST_F(GuardadoSupervision, UnaFallaNoDejaNadaEscrito)
{
    // A first successful save leaves rows in the three tables, so the later comparison also
    // detects damage to existing data.
    GuardarSupervision(bd(), Supervision());
    // UNION ALL needs equal column counts, so zeros pad the shorter selects to nine. The star on
    // TblSupervisiones ties this query to its eight columns: adding one there means padding the
    // other two selects.
    const QString antes = Filas(
        "SELECT 'S', * FROM TblSupervisiones UNION ALL SELECT 'R', SupId, PtaCod, RtaId, "
        "RtaSup, 0, 0, 0, 0 FROM TblSupervision UNION ALL SELECT 'M', SupId, SumCod, LotNro, "
        "LotCos, LotSdo, ConPro, ConMes, 0 FROM TblMonitorear");
    // A person with a new identity forces a new representative to be created within the save that
    // fails, so its removal can be checked too.
    Persona(6, "99999999");
    // La última tabla que se escribe rechaza la fila: todo lo anterior se deshace.
    EscribirGuionBase(bd(),
                      "CREATE TRIGGER Falla BEFORE INSERT ON TblMonitorear BEGIN SELECT RAISE(ABORT, 'falla'); END;");
    SupervisionPorGuardar s = Supervision();
    s.dsrId = 6;
    EXPECT_THROW(GuardarSupervision(bd(), s), ErrorBaseDatos);
    // RAISE(ABORT) undoes just the failing statement in SQLite and leaves the transaction open, so
    // the rollback has to come from the save itself.
    EXPECT_FALSE(bd().EnTransaccion());
    EscribirGuionBase(bd(), "DROP TRIGGER Falla;");
    EXPECT_EQ(Filas("SELECT 'S', * FROM TblSupervisiones UNION ALL SELECT 'R', SupId, PtaCod, RtaId, "
                    "RtaSup, 0, 0, 0, 0 FROM TblSupervision UNION ALL SELECT 'M', SupId, SumCod, LotNro, "
                    "LotCos, LotSdo, ConPro, ConMes, 0 FROM TblMonitorear"),
              antes);
    EXPECT_EQ(Contar("SELECT count(*) FROM TblRepresentantes WHERE RepIde = '99999999'"), 0);
}

}  // namespace
