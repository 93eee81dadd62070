/*
 * Checks the queries behind the list of reported units without opening a window.
 * AlcanceDeReportados first turns an institution and a monitoring number into a scope, with its
 * columns, count column, key and template; ConsultaReportados then combines that scope with the
 * filters of the panel into a statement and its values. The fixture runs that statement on the
 * test database and keeps the columns each test asks for. The scope decides which filters of the
 * panel are read, so the same panel can narrow one class and leave another untouched.
 */
#include "ApoyoMonitoreo.h"

#include "monitoring/Reportados.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"

namespace {

// Builds panels from a neutral one and runs them, so that a test only states the filters that
// matter to it.
class ReportadosPrueba : public MonitoreoPrueba {
protected:
    // Las filas del alcance con esos filtros; sólo las columnas pedidas, separadas por "|".
    QStringList Lista(int institucion, int monitoreo, const PanelMonitoreo& panel, QList<int> columnas)
    {
        AlcanceReportados alcance{};
        // Not an ASSERT, because this method returns a value and a fatal check can only be used
        // where nothing is returned.
        EXPECT_TRUE(AlcanceDeReportados(institucion, monitoreo, alcance));
        const SentenciaMonitoreo sentencia = ConsultaReportados(alcance, panel);
        QStringList filas;
        for (const QString& fila : Filas(sentencia.sql, sentencia.valores)) {
            // Rows arrive as text joined with "|". The requested columns count from zero and come
            // out in the order requested; value() gives an empty text for a column that does not
            // exist.
            const QStringList campos = fila.split(QLatin1Char('|'));
            QStringList elegidos;
            for (int columna : columnas) elegidos << campos.value(columna);
            filas << elegidos.join(QLatin1Char('|'));
        }
        return filas;
    }
    static PanelMonitoreo Todos()
    {
        PanelMonitoreo panel;
        panel.textoMonitoreo = QStringLiteral("Todos");
        return panel;
    }
    static PanelMonitoreo Con(Lugar lugar, const QString& codigo, PanelMonitoreo panel = Todos())
    {
        // The panel is a copy and keeps its other places, so calls can be nested: Con(Red, "010",
        // Con(Departamento, "02")) carries both codes.
        panel.lugares[static_cast<size_t>(lugar)] = codigo;
        return panel;
    }
};

TEST(AlcanceReportados, CadaClaseYCadaAlmacenConSuDisenoCuentaYClave)
{
    struct Caso {
        int institucion;
        int monitoreo;
        const char* nombre;
        int columnas;
        int cuenta;
        int reportado;
        const char* titulo;  // el de la columna de cuenta
    };
    // Institutions 1 to 6 report under their own number. Institution 0 is the warehouse, whose
    // level comes from the monitoring: level 1 takes the CRU design and reports as 20, level 3 is
    // MUR with 40 and level 5 is SEDES with 60.
    const Caso casos[] = {
        {1, 3, "ES", 9, 4, 1, " Establecimiento de Salud"},
        {2, 0, "CRU", 8, 3, 2, " Coordinación de Red"},
        {3, 0, "MUU", 7, 2, 3, " Municipio"},
        {4, 0, "MUR", 8, 3, 4, " Municipio"},
        {5, 0, "CRR", 7, 2, 5, " Coordinación de Red"},
        {6, 0, "SEDES", 6, 1, 6, " Departamento"},
        {0, 1, "CRU", 8, 3, 20, " Coordinación de Red"},
        {0, 3, "MUR", 8, 3, 40, " Municipio"},
        {0, 5, "SEDES", 6, 1, 60, " Departamento"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        AlcanceReportados alcance{};
        ASSERT_TRUE(AlcanceDeReportados(caso.institucion, caso.monitoreo, alcance));
        EXPECT_STREQ(alcance.nombre, caso.nombre);
        EXPECT_EQ(alcance.columnas, caso.columnas);
        EXPECT_EQ(alcance.columnaCuenta, caso.cuenta);
        EXPECT_EQ(alcance.TipoReportado(), caso.reportado);
        EXPECT_EQ(alcance.ClaveReporte(), QStringLiteral("MonPun") + caso.nombre);
        EXPECT_EQ(alcance.Plantilla(), QStringLiteral("\\Reportes\\MonPun%1.zok").arg(caso.nombre));
        const DisenoGrillaMonitoreo diseno = alcance.Diseno();
        // Must hold before the title of the count column is read by its index below.
        ASSERT_EQ(diseno.titulos.size(), caso.columnas);
        EXPECT_EQ(diseno.anchos.size(), caso.columnas);
        EXPECT_EQ(" " + diseno.titulos[caso.cuenta], QString::fromUtf8(caso.titulo));
    }
    AlcanceReportados alcance{};
    EXPECT_FALSE(AlcanceDeReportados(0, 0, alcance));  // almacén sin nivel
    // Warehouse levels end at 5 and institutions at 6, so the next number of each is rejected.
    EXPECT_FALSE(AlcanceDeReportados(0, 6, alcance));
    EXPECT_FALSE(AlcanceDeReportados(7, 0, alcance));
}

TEST_F(ReportadosPrueba, CadaAlcanceListaSusReportesConSusLugares)
{
    // Establecimientos: el reporte sin representante no sale; el orden es el de los lugares.
    EXPECT_EQ(Lista(1, 3, Todos(), {0, 3, 6, 7, 8}), (QStringList{"Chuquisaca|0002|marzo|2026-04-06|Luis Mamani ",
                                                                  "Chuquisaca|0001|marzo|2026-04-05|Ana Pérez Rojas",
                                                                  "Chuquisaca|0001|abril|2026-05-04|Ana Pérez Rojas",
                                                                  "La Paz|0005|marzo|2026-04-07|Ana Pérez Rojas"}));
    // Una red urbana sale una vez por municipio en que tiene establecimientos, como siempre.
    EXPECT_EQ(Lista(2, 0, Todos(), {1, 2, 3}), (QStringList{"Sucre|010|Red Norte", "Yotala|010|Red Norte"}));
    EXPECT_EQ(Lista(3, 0, Todos(), {1, 2}), (QStringList{"0101|Sucre"}));
    EXPECT_EQ(Lista(4, 0, Todos(), {1, 3, 5}), (QStringList{"Red Norte|Sucre|mayo", "Red Sur|Sucre|mayo"}));
    // Rural networks give their code in column 1, while the urban ones above give it in column 2,
    // after the municipality.
    EXPECT_EQ(Lista(5, 0, Todos(), {0, 1, 2}), (QStringList{"Chuquisaca|011|Red Sur"}));
    EXPECT_EQ(Lista(6, 0, Todos(), {0, 1}), (QStringList{"01|Chuquisaca"}));
    EXPECT_EQ(Lista(0, 3, Todos(), {1, 2, 3}), (QStringList{"Red Norte|0102|Yotala"}));
}

TEST_F(ReportadosPrueba, OrigenMesYSoloElLugarMasPreciso)
{
    PanelMonitoreo panel = Todos();
    panel.textoMonitoreo = QString::fromUtf8(kOrigenArchivoConsolidacion);
    EXPECT_EQ(Lista(1, 1, panel, {3, 5}), (QStringList{"0001|1", "0001|1", "0005|1"}));
    panel.textoMonitoreo = QString::fromUtf8(kOrigenRegistroManual);
    EXPECT_EQ(Lista(1, 2, panel, {3, 5}), (QStringList{"0002|0"}));
    panel = Todos();
    panel.mes = 4;
    // Month 4 leaves only the report of abril, out of the four.
    EXPECT_EQ(Lista(1, 3, panel, {3, 6}), (QStringList{"0001|abril"}));

    // Los códigos van como texto: "01" encuentra Chuquisaca.
    EXPECT_EQ(Lista(1, 3, Con(Lugar::Departamento, "01"), {3}), (QStringList{"0002", "0001", "0001"}));
    // Con municipio y establecimiento cuenta el establecimiento; con red y departamento, la red.
    EXPECT_EQ(Lista(1, 3, Con(Lugar::Establecimiento, "0002", Con(Lugar::Municipio, "0201")), {3}),
              (QStringList{"0002"}));
    EXPECT_EQ(Lista(1, 3, Con(Lugar::Red, "010", Con(Lugar::Departamento, "02")), {3}),
              (QStringList{"0002", "0001", "0001"}));
    // Cada alcance lee sólo sus listas: la red urbana no se filtra por red, el municipio
    // urbano sí por la red de sus establecimientos.
    EXPECT_EQ(Lista(2, 0, Con(Lugar::Red, "011"), {2}).size(), 2);
    EXPECT_EQ(Lista(2, 0, Con(Lugar::Departamento, "02"), {2}), QStringList());
    EXPECT_EQ(Lista(3, 0, Con(Lugar::Red, "011"), {1}), (QStringList{"0101"}));
    EXPECT_EQ(Lista(3, 0, Con(Lugar::Red, "020"), {1}), QStringList());
    // The departmental scope does not read the department list either: asking for 02 still returns
    // 01.
    EXPECT_EQ(Lista(6, 0, Con(Lugar::Departamento, "02"), {0}), (QStringList{"01"}));
}

TEST_F(ReportadosPrueba, LaClasificacionFiltraSoloDondeHayEstablecimientos)
{
    // Marks a single establishment; its two reports are the only ones of the four that pass the
    // filter.
    EscribirBase(ConexionActual(), "UPDATE TblEstablecimientos SET EstCla = 1 WHERE EstCod = '0001'");
    PanelMonitoreo panel = Todos();
    panel.clasificacion = true;
    EXPECT_EQ(Lista(1, 3, panel, {3}), (QStringList{"0001", "0001"}));
    // The urban municipality stays in the list through its establishments, one of which is marked.
    EXPECT_EQ(Lista(3, 0, panel, {1}), (QStringList{"0101"}));
    EXPECT_EQ(Lista(5, 0, panel, {1}), (QStringList{"011"}));  // las redes rurales no la leen
}

}  // namespace
