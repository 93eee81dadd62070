/*
 * Checks the supervision reports' queries, column layouts and supervisor line against a seeded
 * test database. ConsultaSupervision turns a view, a scope and a panel into SQL text plus bound
 * values; the fixture runs that statement and cuts its rows to the number of titles in
 * DisenoSupervision, so query and layout are tested as a pair. Tests that need special cases write
 * extra rows through ConexionActual() before they ask for a view. The layout test at the end needs
 * no database and so uses no fixture.
 */
#include "ApoyoSupervisiones.h"

#include "monitoring/Supervisiones.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"

#include "support/EntornoPrueba.h"

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture object for each test, so the seed in the constructor runs before
// every test body and the rows a test inserts come on top of it.
class SupervisionesConsultaPrueba : public MonitoreoPrueba {
protected:
    SupervisionesConsultaPrueba() { SembrarSupervisiones(); }

    // Las filas de la vista con las columnas de su diseño.
    QStringList Vista(VistaSupervision vista, AlcanceSupervision alcance, const PanelMonitoreo& panel)
    {
        // The statement and the layout must be asked for with the same view and scope, because the
        // layout decides how many of the statement's columns count as visible.
        const SentenciaMonitoreo sentencia = ConsultaSupervision(vista, alcance, panel);
        const int columnas = int(DisenoSupervision(vista, alcance).titulos.size());
        QStringList filas;
        // Rows arrive as one text with '|' between columns. Where the SQL carries PtaOrd as an
        // extra last column, mid() drops it, so a Logistica row for SEDES keeps 6 of its 7 fields.
        // A '|' inside a seeded value would shift this count, so test data must not hold one.
        for (const QString& fila : Filas(sentencia.sql, sentencia.valores))
            filas << fila.split(QLatin1Char('|')).mid(0, columnas).join(QLatin1Char('|'));
        return filas;
    }
};

PanelMonitoreo PanelTodos(int institucion)
{
    PanelMonitoreo panel;
    panel.institucion = institucion;
    panel.trimestre = QStringLiteral("Todos");
    return panel;
}

TEST_F(SupervisionesConsultaPrueba, CadaVistaListaSusRespuestasEnOrden)
{
    // Institution 2 with network 010 narrows the list to one unit; the result then comes in the
    // Institucion layout, without the place columns that the CRU case shows for the same answer.
    PanelMonitoreo unaRed = PanelTodos(2);
    unaRed.lugares[size_t(Lugar::Red)] = QStringLiteral("010");
    PanelMonitoreo unEstablecimiento = PanelTodos(1);
    unEstablecimiento.lugares[size_t(Lugar::Establecimiento)] = QStringLiteral("0001");
    PanelMonitoreo primerTrimestre = PanelTodos(1);
    primerTrimestre.trimestre = QStringLiteral("primer trimestre");
    struct Caso {
        VistaSupervision vista;
        AlcanceSupervision alcance;
        PanelMonitoreo panel;
        QStringList filas;
    };
    // Each row of the table gives the view, the scope, the panel and the exact rows in order. An
    // empty list, as in the MUR case, means that the query must run and return nothing. The scope
    // has to fit the panel's institution, for instance CRU with 2 and CRR with 5, since the helper
    // passes both on unchecked.
    const Caso casos[] = {
        {VistaSupervision::PorcentajeError,
         AlcanceSupervision::ES,
         PanelTodos(1),
         {"Chuquisaca|Red Norte|Sucre|0001|Hospital Santa Bárbara|E1|Amoxicilina 500 mg|1ºT|25.50",
          "Chuquisaca|Red Norte|Sucre|0001|Hospital Santa Bárbara|E1|Amoxicilina 500 mg|2ºT|0"}},
        {VistaSupervision::PorcentajeError,
         AlcanceSupervision::ES,
         primerTrimestre,
         {"Chuquisaca|Red Norte|Sucre|0001|Hospital Santa Bárbara|E1|Amoxicilina 500 mg|1ºT|25.50"}},
        // Cada respuesta guardada, aunque dos años den lo mismo.
        {VistaSupervision::PorcentajeError,
         AlcanceSupervision::MUU,
         PanelTodos(3),
         {"Chuquisaca|0101|Sucre|E1|Amoxicilina 500 mg|1ºT|12.00",
          "Chuquisaca|0101|Sucre|E1|Amoxicilina 500 mg|1ºT|12.00"}},
        // Lo elegido y lo tecleado, por el orden de las preguntas; sin texto de respuesta, vacío.
        {VistaSupervision::Logistica,
         AlcanceSupervision::Institucion,
         unEstablecimiento,
         {"L1|Tarjetas al día|1ºT|Sí", "L2|Días sin stock|1ºT|3", "L2|Días sin stock|2ºT|"}},
        // La red en cada municipio donde tiene establecimientos; la CRR 010 no es la CRU 010.
        {VistaSupervision::Logistica,
         AlcanceSupervision::CRU,
         PanelTodos(2),
         {"Chuquisaca|Sucre|010|Red Norte|L2|Días sin stock|1ºT|5",
          "Chuquisaca|Yotala|010|Red Norte|L2|Días sin stock|1ºT|5"}},
        {VistaSupervision::Logistica, AlcanceSupervision::Institucion, unaRed, {"L2|Días sin stock|1ºT|5"}},
        {VistaSupervision::Logistica,
         AlcanceSupervision::CRR,
         PanelTodos(5),
         {"Chuquisaca|010|Red Norte|L2|Días sin stock|1ºT|9"}},
        {VistaSupervision::Indicadores,
         AlcanceSupervision::SEDES,
         PanelTodos(6),
         {"01|Chuquisaca|I1|Abastecimiento|1ºT|70"}},
        {VistaSupervision::DatosTecnicos,
         AlcanceSupervision::Institucion,
         unEstablecimiento,
         {"T1|Procesador|1ºT|Intel"}},
        {VistaSupervision::DatosTecnicos, AlcanceSupervision::MUR, PanelTodos(4), {}},
    };
    for (const Caso& caso : casos) {
        // The trace adds the report key and the view number to a failure, which would otherwise
        // not say which entry of the table broke.
        SCOPED_TRACE(ClaveReporteSupervision(caso.alcance).toStdString() + " " + std::to_string(int(caso.vista)));
        EXPECT_EQ(Vista(caso.vista, caso.alcance, caso.panel), caso.filas);
    }
}

// Dos años dan el mismo trimestre: en una unidad van por SupId, también en la logística,
// que junta lo elegido y lo tecleado.
TEST_F(SupervisionesConsultaPrueba, LosTrimestresIgualesDeUnaUnidadVanPorSupervision)
{
    // SupId 0 is written after the seed but sorts before it, so its answer 7 must come ahead of
    // the seeded 3 within L2 and 1ºT. The two answers take both paths: RtaId 41 is a chosen option
    // and prints as "Sí", while 1001 prints the typed RtaSup.
    EscribirGuionBase(ConexionActual(),
                      "INSERT INTO TblSupervisiones (SupId, InsId, InsCod, SupNro, SupTri, SupGes, RepId) VALUES "
                      "(0, 1, '0001', 1, 'primer trimestre', 2024, 1);"
                      "INSERT INTO TblSupervision (SupId, PtaCod, RtaId, RtaSup) VALUES (0, 'L2', 1001, '7'), (0, "
                      "'L1', 41, '0');");
    PanelMonitoreo panel = PanelTodos(1);
    panel.lugares[size_t(Lugar::Establecimiento)] = QStringLiteral("0001");
    // The two L1 rows read the same and both must stay, so a DISTINCT or a UNION that removes
    // duplicates would break this list.
    EXPECT_EQ(Vista(VistaSupervision::Logistica, AlcanceSupervision::Institucion, panel),
              (QStringList{"L1|Tarjetas al día|1ºT|Sí", "L1|Tarjetas al día|1ºT|Sí", "L2|Días sin stock|1ºT|7",
                           "L2|Días sin stock|1ºT|3", "L2|Días sin stock|2ºT|"}));
}

// Un código de pregunta que también tiene una pregunta de otra vista: cada vista lista la
// respuesta con su propia pregunta, una vez.
TEST_F(SupervisionesConsultaPrueba, UnCodigoConPreguntasDeDosVistasSaleEnCadaUnaConLaSuya)
{
    // Answers are stored by PtaCod, not by PtaId, so a join on the code alone would match both E1
    // questions and list each answer twice.
    EscribirGuionBase(ConexionActual(),
                      "INSERT INTO TblPreguntas (PtaId, PtaCod, PtaNom, PtaTip, RtaTip, PtaOrd, InsId) "
                      "VALUES (17, 'E1', 'Cobertura', 2, 1, 7, 2);");
    PanelMonitoreo panel = PanelTodos(1);
    panel.lugares[size_t(Lugar::Establecimiento)] = QStringLiteral("0001");
    struct Caso {
        VistaSupervision vista;
        QStringList filas;
    };
    // Logistica has no question with code E1; its rows are here to show that the added question
    // leaves a third view alone.
    const Caso casos[] = {
        {VistaSupervision::PorcentajeError, {"E1|Amoxicilina 500 mg|1ºT|25.50", "E1|Amoxicilina 500 mg|2ºT|0"}},
        {VistaSupervision::Indicadores, {"I1|Abastecimiento|1ºT|80", "E1|Cobertura|1ºT|25.50", "E1|Cobertura|2ºT|0"}},
        {VistaSupervision::Logistica,
         {"L1|Tarjetas al día|1ºT|Sí", "L2|Días sin stock|1ºT|3", "L2|Días sin stock|2ºT|"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(int(caso.vista));
        EXPECT_EQ(Vista(caso.vista, AlcanceSupervision::Institucion, panel), caso.filas);
    }
}

// Ningún valor del panel entra al texto, y cada sentencia da las columnas de su diseño
// (más PtaOrd donde la lista lo lleva).
TEST_F(SupervisionesConsultaPrueba, LasVeintiochoSentenciasEnlazanYCuadranConSuDiseno)
{
    // Six classes plus the single-unit scope give 7 scopes, and 7 scopes times 4 views are the 28
    // statements.
    for (int clase = 1; clase <= 6; ++clase) {
        PanelMonitoreo panel = PanelTodos(clase);
        // These values are unlike anything the SQL would hold by itself, so finding one in the
        // text means it was pasted in. The quote in the quarter would also break a statement that
        // joined it in unescaped.
        panel.lugares = {QStringLiteral("9e1"), QStringLiteral("8x2"), QStringLiteral("7y3"), QStringLiteral("6z4")};
        panel.clasificacion = true;
        panel.pregunta = 4321;
        panel.trimestre = QStringLiteral("tercer'trimestre");
        for (bool unaUnidad : {false, true}) {
            AlcanceSupervision alcance;
            // The scope lookup is checked for all 12 combinations, before the skip below leaves
            // out the repeated single-unit ones.
            ASSERT_TRUE(AlcanceDeSupervision(clase, unaUnidad, alcance));
            if (unaUnidad && clase != 1) continue;  // la unidad es una para toda clase
            for (auto vista : {VistaSupervision::PorcentajeError, VistaSupervision::Logistica,
                               VistaSupervision::Indicadores, VistaSupervision::DatosTecnicos}) {
                const SentenciaMonitoreo sentencia = ConsultaSupervision(vista, alcance, panel);
                const QString sql = QString::fromStdString(sentencia.sql);
                SCOPED_TRACE(sql.toStdString());
                // "tercer" stops before the quote, so it would be found even if the quarter had
                // been escaped into the text.
                for (const char* valor : {"9e1", "8x2", "7y3", "6z4", "4321", "tercer"})
                    EXPECT_FALSE(sql.contains(QLatin1String(valor)));
                // The values match no data, and that is fine: running the statement shows that it
                // parses and accepts its bindings, and the column count is there even without
                // rows.
                Consulta consulta(ConexionActual(), sentencia.sql, sentencia.valores);
                consulta.Siguiente();
                const int columnas = int(DisenoSupervision(vista, alcance).titulos.size());
                // Four of the 28 statements return just their layout's columns; the other 24 add
                // PtaOrd.
                const bool sinOrden =
                    vista == VistaSupervision::PorcentajeError &&
                    (alcance == AlcanceSupervision::ES || alcance == AlcanceSupervision::CRR ||
                     alcance == AlcanceSupervision::SEDES || alcance == AlcanceSupervision::Institucion);
                EXPECT_EQ(consulta.Columnas(), columnas + (sinOrden ? 0 : 1));
            }
        }
    }
}

// The line has five fields joined by ", ", and an empty field keeps its separator, so the
// positions stay fixed for whoever reads the line.
TEST_F(SupervisionesConsultaPrueba, LaLineaDelSupervisorEsDeLaUltimaSupervisionDeEsaClase)
{
    // Sin cargo, su lugar queda vacío; la CRR 010 tiene otra persona que la CRU 010.
    EXPECT_EQ(LineaSupervisor(ConexionActual(), 1, "0001"), "Ana Pérez Rojas, 123 CH, Bioquímica, , 777");
    EXPECT_EQ(LineaSupervisor(ConexionActual(), 5, "010"), "Luis Mamani, 456 LP, Bioquímica, Responsable, ");
    EXPECT_EQ(LineaSupervisor(ConexionActual(), 3, "0101"), "Luis Mamani, 456 LP, Bioquímica, Responsable, ");
    // The class is part of the key: code 0101 has a line under class 3, while under class 4 the
    // answer is the text "0", not an empty string.
    EXPECT_EQ(LineaSupervisor(ConexionActual(), 4, "0101"), "0");
}

TEST(DisenosSupervision, LasVistasDeUnaClaseDifierenSoloEnLosAnchosDados)
{
    const auto anchos = [](VistaSupervision vista, AlcanceSupervision alcance) {
        return DisenoSupervision(vista, alcance).anchos;
    };
    EXPECT_EQ(anchos(VistaSupervision::Logistica, AlcanceSupervision::CRU),
              (QList<int>{1200, 2300, 680, 4070, 680, 7800, 400, 2450}));
    // Position 3 is the network name: 4070 wide in Logistica but 4000 in Indicadores, although
    // both lists have the CRU scope.
    EXPECT_EQ(anchos(VistaSupervision::Indicadores, AlcanceSupervision::CRU)[3], 4000);
    EXPECT_EQ(anchos(VistaSupervision::DatosTecnicos, AlcanceSupervision::MUU),
              (QList<int>{1200, 680, 2300, 680, 3000, 400, 4300}));
    EXPECT_EQ(anchos(VistaSupervision::DatosTecnicos, AlcanceSupervision::Institucion),
              (QList<int>{680, 5750, 400, 4500}));
    // Titles and widths are parallel lists; the four titles here go with the four widths that
    // Institucion has above.
    EXPECT_EQ(DisenoSupervision(VistaSupervision::PorcentajeError, AlcanceSupervision::Institucion).titulos,
              (QStringList{"Código", "Suministro", "Tri.", "(%) de Error"}));
    EXPECT_EQ(DisenoSupervision(VistaSupervision::Logistica, AlcanceSupervision::SEDES).titulos,
              (QStringList{"Código", "Departamento", "Código", "Pregunta", "Tri.", "Respuesta"}));
}

}  // namespace
