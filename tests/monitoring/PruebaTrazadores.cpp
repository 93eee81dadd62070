/*
 * Checks the tracer lists of the monitoring module: which columns, report key and template each
 * family and view gets, and which rows come out and in what order. The path is the same
 * throughout: the institution picks a family, ArmarTrazadores combines it with the panel into a
 * statement and its layout, and the statement is run on the seeded database. The fixture's Lista
 * wraps that path for the tests that look at rows. The last test covers the marks in EstCla, which
 * the classification filter relies on.
 */
#include "ApoyoMonitoreo.h"

#include "monitoring/Trazadores.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Marcas.h"

#include <QDir>
#include <QFile>

namespace {

class TrazadoresPrueba : public MonitoreoPrueba {
protected:
    // The panel is taken by value, so filling it in here never changes the caller's copy and a
    // test can use one panel for several views.
    QStringList Lista(int institucion, const QString& vista, PanelMonitoreo panel = {})
    {
        panel.institucion = institucion;
        panel.textoMonitoreo = vista;
        if (panel.trimestre.isEmpty()) panel.trimestre = QStringLiteral("Todos");
        FamiliaTrazadores familia;
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions only compile in functions
        // that return void.
        EXPECT_TRUE(FamiliaDeTrazadores(institucion, familia));
        ConsultaTrazadores consulta;
        EXPECT_TRUE(ArmarTrazadores(familia, panel, consulta));
        return Filas(consulta.sentencia.sql, consulta.sentencia.valores);
    }
};

TEST_F(TrazadoresPrueba, CadaFamiliaYVistaConSusColumnasClaveYPlantilla)
{
    const QStringList vistas = VistasTrazadores();
    // The tables below are indexed by view position up to 6, so a different number of views has to
    // stop the test here.
    ASSERT_EQ(vistas.size(), 7);
    // Parallel to VistasTrazadores(): positions 2 and 3 both have "Con", so two views share one
    // template.
    const char* palabras[] = {"Inv", "Sdo", "Con", "Con", "Spu", "Cos", "Tod"};
    struct Caso {
        int institucion;
        const char* sufijo;
        int columnas[7];
    };
    // The counts fall by one from ES to MU to CR because the unit takes 5, 4 and 3 columns. Saldo,
    // for example, adds 4 supply columns and 1 figure: 5+4+1 = 10, 4+4+1 = 9, 3+4+1 = 8.
    // Institutions 3 and 4 share one family, and so do 2 and 5.
    const Caso casos[] = {{1, "ES", {14, 10, 10, 10, 12, 10, 15}},
                          {3, "MU", {13, 9, 9, 9, 11, 9, 14}},
                          {4, "MU", {13, 9, 9, 9, 11, 9, 14}},
                          {2, "CR", {12, 8, 8, 8, 10, 8, 13}},
                          {5, "CR", {12, 8, 8, 8, 10, 8, 13}}};
    for (const Caso& caso : casos) {
        for (int v = 0; v < 7; ++v) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(caso.institucion).arg(vistas[v]).toStdString());
            FamiliaTrazadores familia;
            ASSERT_TRUE(FamiliaDeTrazadores(caso.institucion, familia));
            PanelMonitoreo panel;
            panel.institucion = caso.institucion;
            panel.textoMonitoreo = vistas[v];
            panel.trimestre = QStringLiteral("Todos");
            ConsultaTrazadores consulta;
            ASSERT_TRUE(ArmarTrazadores(familia, panel, consulta));
            // One count has to hold in four places: the declared number, the titles, the widths
            // and, further down, the columns the database really returns. A column added to the
            // SQL alone fails only in the last check.
            EXPECT_EQ(consulta.columnas, caso.columnas[v]);
            EXPECT_EQ(consulta.diseno.titulos.size(), caso.columnas[v]);
            EXPECT_EQ(consulta.diseno.anchos.size(), caso.columnas[v]);
            // The key depends on the family alone, while the template also names the view:
            // institution 3 with view 0 gives MonSumMU and \Reportes\MonSumInvMU.zok.
            EXPECT_EQ(consulta.claveReporte, QStringLiteral("MonSum") + caso.sufijo);
            EXPECT_EQ(consulta.plantilla, QStringLiteral("\\Reportes\\MonSum%1%2.zok").arg(palabras[v], caso.sufijo));
            Consulta filas(ConexionActual(), consulta.sentencia.sql, consulta.sentencia.valores);
            EXPECT_EQ(filas.Columnas(), caso.columnas[v]);
        }
    }
    FamiliaTrazadores familia;
    EXPECT_FALSE(FamiliaDeTrazadores(6, familia));  // los SEDES no tienen familia
    PanelMonitoreo otra;
    otra.textoMonitoreo = QStringLiteral("Otra cosa");
    ConsultaTrazadores consulta;
    // An unknown view text is refused with false, so callers must check the result before they use
    // the query.
    EXPECT_FALSE(ArmarTrazadores(FamiliaTrazadores::ES, otra, consulta));
}

// Expected figures are read with section('|', 9), which returns everything after the 5 unit and 4
// supply columns of an ES row.
TEST_F(TrazadoresPrueba, LasVistasAgrupadasSumanPromedianYTomanElMayor)
{
    // El lote de Z99 no está en la selección y no sale.
    EXPECT_EQ(Lista(1, "Saldo"),
              (QStringList{"Chuquisaca|Red Norte|Sucre|0001|Hospital Santa Bárbara|A01|Amoxicilina|Cápsula|500 mg|35",
                           "Chuquisaca|Red Norte|Sucre|0001|Hospital Santa Bárbara|B 02|Gasa|Paquete|10 cm|7"}));
    // El costo promedio deja fuera el lote de costo 0.
    EXPECT_EQ(Lista(1, "Costo Promedio").first().section('|', 9), "3.00");
    EXPECT_EQ(Lista(1, "Consumo Promedio (12 Meses)").first().section('|', 9), "6");
    EXPECT_EQ(Lista(1, "Consumo Último Mes").first().section('|', 9), "3");
    EXPECT_EQ(Lista(1, "Saldo/Promedio/Último Mes").first().section('|', 9), "35|6|3");
    // This view is not grouped: the 4 rows are single lots, while Saldo folds the same data into 2
    // rows, one for each supply.
    EXPECT_EQ(Lista(1, "Inventario Físico").size(), 4);
    EXPECT_EQ(Lista(1, "Inventario Físico").first().section('|', 9), "L1|2027-01-31|10|2.50|25.00");
    EXPECT_EQ(Lista(1, "Todo").first().section('|', 9), "L1|2027-01-31|2.50|10|4|3");
}

TEST_F(TrazadoresPrueba, LosEmpatesDeNombresVanPorCodigoDeUnidadYDeSuministro)
{
    // Otro "Hospital Santa Bárbara" en el mismo lugar, supervisado después, con un suministro
    // de los mismos nombres que A01 anotado antes que A01.
    EscribirGuionBase(
        ConexionActual(),
        "INSERT INTO TblEstablecimientos (EstCod, MunCod, RedCod, EstNom, EstAre, EstTip, EstCla) VALUES "
        "('0000', '0101', '010', 'Hospital Santa Bárbara', 'U', 'H', 0);"
        "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelAct, SelCla) VALUES "
        "(3, 1, 'A00', 'Amoxicilina', 'Cápsula', '500 mg', 1, 0);"
        "INSERT INTO TblSupervisiones (SupId, InsId, InsCod, SupNro, SupTri, SupGes, RepId) VALUES "
        "(6, 1, '0000', 1, 'primer trimestre', 2026, 1);"
        "INSERT INTO TblMonitorear (SupId, SumCod, LotNro, LotVto, LotCos, LotSdo, ConPro, ConMes) VALUES "
        "(6, 'A01', 'L5', '2027-01-31', '1.00', 2, 1, 1), (6, 'A00', 'L6', '2027-01-31', '1.00', 1, 1, 1);");
    QStringList unidadYSuministro;
    // Field 3 is the unit code and field 5 the supply code, the two that must settle the order
    // when all the names are equal.
    for (const QString& fila : Lista(1, "Saldo"))
        unidadYSuministro << fila.section('|', 3, 3) + fila.section('|', 5, 5);
    // Supervision 6 is later than the seeded ones and wrote A01 before A00, so neither SupId nor
    // insertion order could give this result; only the codes do.
    EXPECT_EQ(unidadYSuministro, (QStringList{"0000A00", "0000A01", "0001A01", "0001B 02"}));
}

// El orden de la colación "ES": sin distinguir mayúsculas, sí los acentos, la ñ después de
// la n; los nombres iguales para ella empatan y el empate sigue a los lotes de la supervisión.
TEST_F(TrazadoresPrueba, ElOrdenEsElDeLosNombresConSuColacion)
{
    // Each lot has a one-letter number, so the expected order can be read as a word. The names
    // differ only in case, accent or ñ, and the lots are written out of order so that insertion
    // order alone cannot pass.
    EscribirGuionBase(
        ConexionActual(),
        "INSERT INTO TblEstablecimientos (EstCod, MunCod, RedCod, EstNom, EstAre, EstTip, EstCla) VALUES "
        "('0011', '0101', '010', 'peña', 'U', 'H', 0), ('0012', '0101', '010', 'Pena', 'U', 'H', 0), "
        "('0013', '0101', '010', 'PEÑA', 'U', 'H', 0), ('0014', '0101', '010', 'Penal', 'U', 'H', 0), "
        "('0015', '0101', '010', 'Peñas', 'U', 'H', 0), ('0016', '0101', '010', 'Péna', 'U', 'H', 0);"
        "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelAct, SelCla) VALUES "
        "(11, 1, 'C01', 'acido fólico', 'Tableta', '5 mg', 1, 0), (12, 1, 'C02', 'Ácido fólico', 'Tableta', "
        "'5 mg', 1, 0), (13, 1, 'C03', 'ACIDO FÓLICO', 'tableta', '5 MG', 1, 0), (14, 1, 'C04', 'Ñandú', "
        "'Tableta', '1 mg', 1, 0), (15, 1, 'C05', 'Nuez', 'Tableta', '1 mg', 1, 0), (16, 1, 'C06', 'Acido folico', "
        "'Tableta', '5 mg', 1, 0), (17, 1, 'C07', 'Oxitocina', NULL, '10 UI', 1, 0), (18, 1, 'C08', 'oxitocina', "
        "'', '10 UI', 1, 0);"
        "INSERT INTO TblSupervisiones (SupId, InsId, InsCod, SupNro, SupTri, SupGes, RepId) VALUES "
        "(11, 1, '0011', 1, 'primer trimestre', 2026, 1), (12, 1, '0012', 1, 'primer trimestre', 2026, 1), "
        "(13, 1, '0013', 1, 'primer trimestre', 2026, 1), (14, 1, '0014', 1, 'primer trimestre', 2026, 1), "
        "(15, 1, '0015', 1, 'primer trimestre', 2026, 1), (16, 1, '0016', 1, 'primer trimestre', 2026, 1);"
        "INSERT INTO TblMonitorear (SupId, SumCod, LotNro, LotVto, LotCos, LotSdo, ConPro, ConMes) VALUES "
        "(13, 'C01', 'a', '2027-01-31', '1.00', 1, 1, 1), (11, 'C02', 'b', '2027-01-31', '1.00', 1, 1, 1), "
        "(16, 'C03', 'c', '2027-01-31', '1.00', 1, 1, 1), (12, 'C04', 'd', '2027-01-31', '1.00', 1, 1, 1), "
        "(14, 'C05', 'e', '2027-01-31', '1.00', 1, 1, 1), (15, 'C06', 'f', '2027-01-31', '1.00', 1, 1, 1), "
        "(11, 'C01', 'g', '2027-01-31', '1.00', 1, 1, 1), (12, 'C01', 'h', '2027-01-31', '1.00', 1, 1, 1), "
        "(15, 'C01', 'i', '2027-01-31', '1.00', 1, 1, 1), (14, 'C01', 'j', '2027-01-31', '1.00', 1, 1, 1), "
        "(16, 'C01', 'k', '2027-01-31', '1.00', 1, 1, 1), (13, 'C01', 'l', '2027-01-31', '1.00', 1, 1, 1), "
        "(11, 'C07', 'm', '2027-01-31', '1.00', 1, 1, 1), (11, 'C08', 'n', '2027-01-31', '1.00', 1, 1, 1), "
        "(12, 'C07', 'o', '2027-01-31', '1.00', 1, 1, 1), (11, 'C08', 'p', '2027-01-31', '1.00', 1, 1, 1);");
    // Supply names rank before unit names here. Lot f, "Acido folico", leads; then come the
    // variants of "acido fólico" by unit: Pena (h), Péna (c, k), Penal (j), peña and PEÑA (g, a,
    // l), Peñas (i); then "Ácido fólico" (b). Lot g precedes a because supervision 11 precedes 13,
    // though a was written first; c precedes k within supervision 16 because it was written first.
    // Nuez (e) comes before Ñandú (d), since ñ is a letter after n.
    QStringList lotes;
    for (const QString& fila : Lista(1, "Todo")) lotes << fila.section('|', 9, 9);
    // Los lotes de las supervisiones de siempre (A01 y B 02) van después de los de C.
    EXPECT_EQ(lotes.join(QString()), "fhckjgalibL1L2L1L3edomnp");
}

TEST_F(TrazadoresPrueba, TrimestreSuministroConBlancoYLugar)
{
    PanelMonitoreo panel;
    panel.trimestre = QStringLiteral("primer trimestre");
    // The first quarter holds 15 of the 35 that A01 adds up to over all quarters.
    EXPECT_EQ(Lista(1, "Saldo", panel).first().section('|', 9), "15");
    panel = {};
    // The code has a blank inside and must match whole; trimming or splitting it would lose the
    // row.
    panel.trazador = QStringLiteral("B 02");
    EXPECT_EQ(Lista(1, "Saldo", panel).size(), 1);
    EXPECT_EQ(Lista(1, "Saldo", panel).first().section('|', 5, 6), "B 02|Gasa");
    panel = {};
    panel.lugares[static_cast<size_t>(Lugar::Departamento)] = QStringLiteral("01");
    EXPECT_EQ(Lista(1, "Saldo", panel).size(), 2);
    // The department set above is still in the panel, so this shows that the narrower place
    // decides: department 01 alone gives 2 rows, with network 011 added there are none.
    panel.lugares[static_cast<size_t>(Lugar::Red)] = QStringLiteral("011");  // la red manda
    EXPECT_EQ(Lista(1, "Saldo", panel).size(), 0);
}

// A municipality's or network's lot is joined to its establishments to find the places it belongs
// to. Without removing the repeats, Sucre's 8 would come out as 16 under Red Norte, which has two
// establishments there.
TEST_F(TrazadoresPrueba, MunicipiosYRedesCuentanCadaLoteUnaVez)
{
    // Sucre tiene dos establecimientos de Red Norte y uno de Red Sur: una fila por red, el lote
    // una sola vez en cada una.
    EXPECT_EQ(Lista(3, "Saldo"), (QStringList{"Chuquisaca|Red Norte|0101|Sucre|A01|Amoxicilina|Cápsula|500 mg|8",
                                              "Chuquisaca|Red Sur|0101|Sucre|A01|Amoxicilina|Cápsula|500 mg|8"}));
    EXPECT_EQ(Lista(4, "Saldo"), QStringList());  // la clase separa las supervisiones
    // Red Norte tiene establecimientos en dos municipios: su lote cuenta una vez.
    EXPECT_EQ(Lista(2, "Saldo"), (QStringList{"Chuquisaca|010|Red Norte|A01|Amoxicilina|Cápsula|500 mg|30"}));
    EXPECT_EQ(Lista(2, "Inventario Físico").size(), 1);

    // Con la clasificación, sólo las redes de los establecimientos marcados.
    EscribirBase(ConexionActual(), "UPDATE TblEstablecimientos SET EstCla = 1 WHERE EstCod = '0004'");
    // The mark sits on establishment 0004 only, which belongs to Red Sur. Sucre therefore keeps
    // one of its two rows, and institution 2 gets nothing, because no establishment of Red Norte
    // is marked.
    PanelMonitoreo panel;
    panel.clasificacion = true;
    EXPECT_EQ(Lista(3, "Saldo", panel).size(), 1);
    EXPECT_EQ(Lista(3, "Saldo", panel).first().section('|', 1, 1), "Red Sur");
    EXPECT_EQ(Lista(2, "Saldo", panel), QStringList());
}

TEST_F(TrazadoresPrueba, UnGrupoMarcaSusEstablecimientosPorCodigoYUnaClasificacionSusMiembros)
{
    BaseDatos& bd = ConexionActual();
    // Reads the marks back in code order, so the expected lists do not depend on how the rows are
    // stored.
    const char* marcados = "SELECT EstCod FROM TblEstablecimientos WHERE EstCla = 1 ORDER BY EstCod";
    // El mismo número 7 es la clasificación HOS y el grupo "Grupo Sur": decide lo que es.
    MarcarGrupoSeleccion(bd, "EST", 7, ElementoMarca::Clasificacion);
    EXPECT_EQ(Filas(marcados), (QStringList{"0001", "0005"}));
    MarcarGrupoSeleccion(bd, "EST", 7, ElementoMarca::Grupo);
    // 0001 and 0005 are no longer marked: each call replaces the earlier marks instead of adding
    // to them.
    EXPECT_EQ(Filas(marcados), (QStringList{"0004"}));
    MarcarGrupoSeleccion(bd, "EST", 0, ElementoMarca::Ninguno);  // separador o vacío: nada cambia
    // Number 7 exists both as a classification and as a group, yet with Ninguno it must not be
    // looked up at all; the marks of the previous call stay.
    MarcarGrupoSeleccion(bd, "EST", 7, ElementoMarca::Ninguno);
    EXPECT_EQ(Filas(marcados), (QStringList{"0004"}));
}

}  // namespace
