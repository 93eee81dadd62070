#include "ApoyoProgramacion.h"

#include "programming/Cotizaciones.h"
#include "shared/Conexion.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(CotizacionCalculos, CPMDeLosMesesConConsumo)
{
    const struct {
        std::vector<qint64> consumos;
        int meses;
        const char* cpm;
    } casos[] = {
        {{10, 0, 20, 0, 0, 30}, 6, "20"},  // sólo cuentan los meses con consumo
        {{0, 0, 0, 0, 0, 0, 9}, 6, "0"},   // el séptimo mes queda fuera
        {{1, 2}, 6, "2"},                  // 1.5: mitades lejos del cero
        {{5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8},
         36,
         "7"},  // 13 / 2 = 6.5
    };
    for (const auto& caso : casos) {
        ConsumosCotizacion consumos{};
        std::copy(caso.consumos.begin(), caso.consumos.end(), consumos.begin());
        EXPECT_EQ(CPMMesesCotizacion(consumos, caso.meses), caso.cpm) << caso.meses;
    }
}

TEST(CotizacionCalculos, MesesDeExistenciaYCantidadASolicitar)
{
    const struct {
        const char* cpm;
        double saldo;
        const char* maximo;
        const char* meses;
        const char* cantidad;
    } casos[] = {
        {"12", 0, "4.5", "0.0", "54"},    // sin saldo
        {"10", 60, "4.5", "6.0", "-15"},  // sobre el máximo: cantidad negativa
        {"0", 0, "4.5", "0.0", "0"},      // ni saldo ni consumo
        {"0", 5, "4.5", "0.0", "-5"},     // saldo sin consumo
        {"7", 10, "4", "1.4", "18"},
    };
    for (const auto& caso : casos) {
        FilaAnalisis fila;
        fila.rotulo = QStringLiteral("6 Meses atrás:");
        fila.cpm = caso.cpm;
        CalcularCantidadSolicitar(fila, caso.saldo, caso.maximo);
        EXPECT_EQ(fila.meses, caso.meses) << caso.cpm << " " << caso.saldo;
        EXPECT_EQ(fila.cantidad, caso.cantidad) << caso.cpm << " " << caso.saldo;
    }
    // Una fila que los pedidos no cubren queda con "-".
    FilaAnalisis vacia;
    CalcularCantidadSolicitar(vacia, 10, "4");
    EXPECT_EQ(vacia, FilaAnalisis{});
}

class PruebaAnalisisCotizacion : public PruebaProgramacion {
protected:
    // n pedidos trimestrales del punto 1 para el suministro 10, el más nuevo con la clave
    // más alta; cada uno con consumos S (k, 0, 2k) y CPM 10k.
    void Pedidos(int n)
    {
        Transaccion transaccion(bd());
        for (int k = 1; k <= n; ++k) {
            Cpt(k, 1, 2020 + (k - 1) / 4, (k - 1) % 4 + 1);
            LineaCpt(k, 10, {k, 0, 2 * k});
            bd().Ejecutar("UPDATE TblCPT SET CPTCPMS = ? WHERE CPTId = ?", {10 * k, k});
        }
        transaccion.Confirmar();
    }
    static QStringList Rotulos(const AnalisisCotizacion& a)
    {
        QStringList rotulos;
        for (const FilaAnalisis& f : a.filas) rotulos << f.rotulo;
        return rotulos;
    }
    static AnalisisCotizacion Analizar(int fuente, int programa, int punto, int suministro = 10)
    {
        return AnalizarSuministroCotizacion({fuente, programa, punto, false}, suministro, QStringLiteral("4.5"));
    }
};

TEST_F(PruebaAnalisisCotizacion, LasFilasDelPanelSegunLosPedidosQueHay)
{
    EXPECT_EQ(Rotulos(Analizar(1, 0, 1)), QStringList(9, "-"));
    // Un panel de guiones nombra el pedido que falta.
    EXPECT_EQ(TextoSinInformeCotizacion({1, 0, 1, false}, Analizar(1, 0, 1)),
              "No hay CPT del punto de información registrados para este suministro.");
    EXPECT_EQ(TextoSinInformeCotizacion({1, 0, 0, false}, Analizar(1, 0, 0)),
              "No hay CPTC registrados para este suministro.");
    Pedidos(1);
    AnalisisCotizacion a = Analizar(1, 0, 1);
    EXPECT_EQ(TextoSinInformeCotizacion({1, 0, 1, false}, a), "");
    EXPECT_EQ(a.filas[0], (FilaAnalisis{"(CPT) 1T 2020", "10", "0.0", "45"}));
    EXPECT_EQ(a.filas[4].rotulo, "-");  // seis meses piden dos pedidos

    EscribirGuionBase(bd(), "DELETE FROM TblCPT; DELETE FROM TblCPTs;");
    Pedidos(3);
    EXPECT_EQ(Rotulos(Analizar(1, 0, 1)), QStringList({"(CPT) 3T 2020", "(CPT) 2T 2020", "(CPT) 1T 2020", "-",
                                                       "6 Meses atrás:", "-", "-", "-", "-"}));

    EscribirGuionBase(bd(), "DELETE FROM TblCPT; DELETE FROM TblCPTs;");
    Pedidos(13);
    Imm(1, 1, 10, 90);
    a = Analizar(1, 0, 1);
    EXPECT_EQ(Rotulos(a).mid(4), QStringList({"6 Meses atrás:", "12 Meses atrás:", "18 Meses atrás:", "24 Meses atrás:",
                                              "36 Meses atrás:"}));
    EXPECT_EQ(a.filas[0].rotulo, "(CPT) 1T 2023");
    // Seis meses: pedidos 13 y 12 -> (26 + 13 + 24 + 12) / 4 = 18.75.
    EXPECT_EQ(a.filas[4], (FilaAnalisis{"6 Meses atrás:", "19", "4.7", "-5"}));
    // Treinta y seis meses: sólo los doce más nuevos (2 a 13): 3 × (2 + ... + 13) / 24 = 11.25.
    EXPECT_EQ(a.filas[8].cpm, "11");
    EXPECT_EQ(a.saldoFuente, 90);
}

TEST_F(PruebaAnalisisCotizacion, CostosYSaldosDeUnPuntoYDeTodos)
{
    Lote(1, 10, "2.50");
    Lote(1, 10, "3.25");
    Lote(1, 10, "0");
    Imm(1, 1, 10, 5, 6, 7);
    Imm(2, 1, 10, 40, 1, 2);  // el más nuevo del punto 1
    Imm(3, 2, 10, 100, 0, 1);
    Imm(4, 1, 11, 999);
    ImmPrograma(1, 1, 4, 10, 33);
    ImmPrograma(2, 1, 5, 10, 44);
    AnalisisCotizacion a = Analizar(1, 0, 1);
    EXPECT_EQ(a.promedio, "2.875");  // sin el lote de costo "0", con los decimales de un costo
    EXPECT_EQ(a.saldoGeneral, 43);
    EXPECT_EQ(a.saldoFuente, 40);
    EXPECT_EQ(Analizar(3, 0, 1).saldoFuente, 2);
    a = Analizar(2, 4, 1);
    EXPECT_EQ(a.saldoGeneral, 43);  // el general suma siempre las tres fuentes
    EXPECT_EQ(a.saldoFuente, 33);
    EXPECT_EQ(Analizar(1, 0, 2).promedio, "0");

    // "TODOS": el último informe de cada punto activo, en una sola lectura; el almacén no
    // movió lotes del suministro: el promedio es "0".
    a = Analizar(1, 0, 0);
    EXPECT_EQ(a.saldoGeneral, 43 + 101);
    EXPECT_EQ(a.saldoFuente, 140);
    EXPECT_EQ(a.promedio, "0");
    EscribirBase(bd(), "UPDATE TblPuntos SET PunAct = 0 WHERE PunId = 2");
    EXPECT_EQ(Analizar(1, 0, 0).saldoGeneral, 43);
    EXPECT_EQ(Analizar(2, 5, 0).saldoFuente, 44);
}

TEST_F(PruebaAnalisisCotizacion, CadaFuenteYPuntoLeeSusPedidos)
{
    Cpt(1, 1, 2024, 2);
    LineaCpt(1, 10, {1, 2, 3}, {0, 0, 0}, {7, 8, 9});
    EscribirBase(bd(), "UPDATE TblCPT SET CPTCPMS = 2, CPTCPMV = 8");
    CptPrograma(1, 1, 4, 2024, 3);
    LineaCptPrograma(1, 10, {4, 4, 4});
    EscribirBase(bd(), "UPDATE TblCPTP SET CPTPCPM = 4");
    Cptc(1, 7, 1);
    LineaCptc(1, 10, {11, 0, 0}, {}, {0, 0, 33});
    EscribirBase(bd(), "UPDATE TblCPTC SET CPTCCPMS = 11, CPTCCPMV = 33");
    CptcPrograma(1, 6, 4, 4);
    LineaCptcPrograma(1, 10, {5, 5, 5});
    EscribirBase(bd(), "UPDATE TblCPTCP SET CPTCPCPM = 5");
    const struct {
        int fuente, programa, punto;
        const char* rotulo;
        const char* cpm;
    } casos[] = {
        {1, 0, 1, "(CPT) 2T 2024", "2"},
        {3, 0, 1, "(CPT) 2T 2024", "8"},
        {2, 4, 1, "(CPT) 3T 2024", "4"},
        {1, 0, 0, "(CPT) 1T 2024", "11"},
        {3, 0, 0, "(CPT) 1T 2024", "33"},
        {2, 4, 0, "(CPT) 4T 2023", "5"},
        {2, 5, 0, "-", "-"},
    };
    for (const auto& c : casos) {
        const AnalisisCotizacion a = Analizar(c.fuente, c.programa, c.punto);
        EXPECT_EQ(a.filas[0].rotulo, c.rotulo) << c.fuente << c.programa << c.punto;
        EXPECT_EQ(a.filas[0].cpm, c.cpm) << c.fuente << c.programa << c.punto;
    }
}

TEST_F(PruebaAnalisisCotizacion, GuardaEnUnaTransaccionYCortaLosTextos)
{
    EXPECT_EQ(SiguienteCotizacion(), 1);
    DatosCotizacion d;
    d.numero = 1;
    d.fuente = 1;
    d.programa = 4;  // sólo cuenta con la fuente 2
    d.punto = QString(120, 'P');
    d.tipo = "Trimestral";
    d.lista = "Lista (CPT)";
    d.solicitados = "2/3";
    d.fecha = QDate(2024, 5, 6);
    d.lineas = {{10, 7, "2.5"}, {11, 1200, "0.75"}};
    EXPECT_EQ(GuardarCotizacion(d), 1);
    EXPECT_EQ(bd().Valor("SELECT CotId || '|' || FinId || '|' || PrgId || '|' || length(CotPun) || '|' || CotTip || "
                         "'|' || CotLis || '|' || CotSol || '|' || CotCla FROM TblCotizaciones")
                  .toString(),
              "1|1|0|100|Trimestral|Lista (CPT)|2/3|0");
    EXPECT_EQ(bd().Valor("SELECT group_concat(SelId || ':' || CotCan || ':' || CotCos, ' ') FROM TblCotizacion")
                  .toString(),
              "10:7:2.5 11:1200:0.75");
    EXPECT_EQ(SiguienteCotizacion(), 2);

    // El número tomado por otro guardado pasa al siguiente libre.
    d.fuente = 2;
    EXPECT_EQ(GuardarCotizacion(d), 2);
    EXPECT_EQ(bd().Valor("SELECT PrgId FROM TblCotizaciones WHERE CotId = 2").toInt(), 4);

    // Un costo o una cantidad no válidos no escriben nada.
    for (const LineaCotizacion& mala : {LineaCotizacion{12, 1, "abc"}, LineaCotizacion{12, 0, "1"}}) {
        d.numero = 3;
        d.lineas = {{10, 1, "1"}, mala};
        EXPECT_THROW(GuardarCotizacion(d), std::invalid_argument);
    }
    EXPECT_EQ(Contar("SELECT count(*) FROM TblCotizaciones"), 2);
    EXPECT_EQ(Contar("SELECT count(*) FROM TblCotizacion"), 4);
}

}  // namespace
