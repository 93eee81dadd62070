#include "ApoyoAnalisisExistencias.h"

#include "database/Filas.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/ValoresIngreso.h"
#include "warehouse/MesesExistencia.h"

#include <QComboBox>
#include <QPushButton>

namespace {

// Dos puntos con sus IMM de 2026 (el último de marzo) y sus CPT de 2024 y 2025, y los
// consolidados de la gestión para "TODOS".
class MesesExistenciaVentana : public AnalisisExistencias {
protected:
    MesesExistenciaVentana()
    {
        for (int i = 1; i <= 8; ++i) Suministro(10 + i, 1, QStringLiteral("M-%1").arg(i));
        Suministro(19, 1, "M-9", 0);  // inactivo: no se lista
        Punto(7, "P07", "CS", "NORTE");
        Punto(8, "P08", "PS", "SUR");
        CopiarPlantilla("QumRepMed.zok");
    }

    // Un punto con el informe de marzo como último, consumos en enero y marzo de la gestión y
    // en los trimestres de 2025 y 2024 que alcanza una ventana de 24 meses.
    void InformesDelPunto()
    {
        CantidadesImm marzo = Consumo(5, 20);
        marzo[1] = 100;  // otra fuente: sólo cuenta con "TODAS"
        Imm(1, 7, 2026, 1, {{11, Consumo(10)}});
        Imm(2, 7, 2026, 2, {{11, Consumo(0)}});
        Imm(3, 7, 2026, 3, {{11, marzo}});
        Imm(4, 8, 2026, 5, {{11, Consumo(99)}});
        Imm(5, 7, 2025, 12, {{11, Consumo(77)}});  // de otra gestión: no cuenta
        Cpt(1, 7, 2025, 4, 11, {4, 0, 6, 1, 1, 1, 0, 0, 0});
        Cpt(2, 7, 2024, 2, 11, {3, 0, 0, 0, 0, 0, 0, 0, 0});
        Cpt(3, 7, 2024, 1, 11, {50, 50, 50, 0, 0, 0, 0, 0, 0});  // antes de la ventana
    }

    void Generar(const QString& fuente, const QString& punto, const QString& meses)
    {
        Elegir("CboFue", fuente);
        Elegir("CboPun", punto);
        Elegir("CboMes", meses);
        Clic("CmdGenerar");
    }
    Grilla* Med() const { return Control<Grilla>("VfxMed"); }
    // Código, saldo, meses de la ventana (de la columna dada a la 29), CPM y MED de cada fila.
    QStringList Resumen(int desde) const
    {
        QList<int> columnas{ColMed::Codigo, ColMed::Saldo};
        for (int c = desde; c <= ColMed::UltimoMes; ++c) columnas << c;
        columnas << ColMed::Cpm << ColMed::Med;
        return Filas(Med(), columnas);
    }
};

TEST_F(MesesExistenciaVentana, UnPuntoConUnaVentanaQueCruzaLasDosGestionesAnteriores)
{
    InformesDelPunto();
    AbrirMenu("MnuQumRepMed");
    EXPECT_EQ(ventana->windowTitle(), "QUMA > Reportes > Meses de Existencia Disponible (MED)");
    Clic("CmdNuevo");
    EXPECT_EQ(Combo("CboPun")->itemText(Combo("CboPun")->count() - 1), "TODOS");
    EXPECT_EQ(Combo("CboMes")->itemText(0), "1 mes");
    Generar("Seguro", "CS NORTE", "24 meses");
    // Marzo (m = 3): abril de 2024 a marzo de 2026; el saldo 20 - 5 de marzo.
    const QString fila = Resumen(ColMed::PrimerMes).first();
    EXPECT_EQ(fila, "M-1|15|3|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|4|0|6|10|0|5|6|2.5");
    EXPECT_EQ(Med()->Texto(0, ColMed::PrimerMes), " Mes 1");
    EXPECT_EQ(Med()->Texto(0, ColMed::UltimoMes), " Mes 24");
    EXPECT_EQ(Med()->AnchoColumna(ColMed::PrimerMes), 800);
    EXPECT_EQ(Resumen(ColMed::UltimoMes)[1], "M-2|0|0|0|0");  // sin línea en los informes
    EXPECT_EQ(Med()->Filas(), 9);                             // el inactivo no está
    EXPECT_FALSE(Boton("CmdGenerar")->isEnabled());
    EXPECT_FALSE(Combo("CboFue")->isEnabled());

    // Las tres fuentes sumadas; seis meses dejan enero a marzo y octubre a diciembre de 2025.
    Clic("CmdCancelar");
    Clic("CmdNuevo");
    Generar("TODAS", "CS NORTE", "6 meses");
    EXPECT_EQ(Resumen(ColMed::UltimoMes - 5).first(), "M-1|115|5|1|7|10|0|5|6|19.2");
    EXPECT_EQ(Med()->AnchoColumna(ColMed::UltimoMes - 6), 0);
}

TEST_F(MesesExistenciaVentana, TodosLeeLosConsolidadosYElInformeDeClaveMasAltaDaElMes)
{
    InformesDelPunto();
    // El consolidado de febrero se registró después del de abril: el mes es febrero.
    Immc(1, 2, 4, {{11, Consumo(40, 500)}});
    Immc(2, 2, 2, {{11, Consumo(8, 30)}, {12, Consumo(0, 9)}});
    Immc(3, 1, 12, {{11, Consumo(70)}});
    Cptc(1, 1, 4, 11, {0, 0, 12, 0, 0, 0, 0, 0, 0});
    AbrirMenu("MnuQumRepMed");
    Clic("CmdNuevo");
    Generar("Seguro", "TODOS", "3 meses");
    EXPECT_EQ(Resumen(ColMed::UltimoMes - 2).mid(0, 2), QStringList({"M-1|22|12|0|8|10|2.2", "M-2|9|0|0|0|0|00"}));
    // El consolidado de abril, de clave más baja, queda fuera de la ventana.
    EXPECT_EQ(Med()->Texto(1, ColMed::UltimoMes - 3), "");
}

TEST_F(MesesExistenciaVentana, SinInformeEnLaGestionLaVentanaTerminaEnDiciembreAnterior)
{
    Cpt(1, 8, 2025, 4, 11, {0, 0, 9, 0, 0, 0, 0, 0, 0});
    AbrirMenu("MnuQumRepMed");
    Clic("CmdNuevo");
    servicios.Limpiar();
    Generar("Seguro", "PS SUR", "3 meses");
    // Sin informe no hay saldo, y el aviso lo dice: "0.0" con consumo, "0" sin él.
    EXPECT_EQ(servicios.Textos(), QStringList{"No hay IMM del punto de información registrados en la gestión 2026."});
    EXPECT_EQ(Resumen(ColMed::UltimoMes - 2).mid(0, 2), QStringList({"M-1|0|0|0|9|9|0.0", "M-2|0|0|0|0|0|0"}));
    EXPECT_EQ(Med()->Texto(0, ColMed::UltimoMes), " Mes 3");
}

// Con los IMM de un punto y ningún consolidado, "TODOS" no tiene saldo ni consumos: en lugar
// de una fila de ceros en rojo por suministro, el aviso nombra el informe que falta.
TEST_F(MesesExistenciaVentana, TodosSinConsolidadosNombraElInformeQueFalta)
{
    InformesDelPunto();
    AbrirMenu("MnuQumRepMed");
    Clic("CmdNuevo");
    servicios.Limpiar();
    Generar("TODAS", "TODOS", "3 meses");
    EXPECT_EQ(servicios.Textos(), QStringList{"No hay IMMC registrados en la gestión 2026."});
    EXPECT_EQ(Med()->Filas(), 1);
    Clic("CmdImprimir");
    EXPECT_EQ(servicios.UltimoTexto(), "No hay registros para imprimir.");
}

TEST_F(MesesExistenciaVentana, ColoreaContraLosNivelesQueFaltanComoLosDeSiempre)
{
    EscribirBase(bd(), "UPDATE TblAdministrativos SET AdmMax = '', AdmMin = ''");
    // Saldo y consumo de marzo: MED 4.5, 4.6, 1.5, 1.4, "0", "0.0", "00" y negativo.
    const int casos[][2] = {{45, 10}, {46, 10}, {15, 10}, {14, 10}, {0, 0}, {0, 5}, {12, 0}, {-5, 10}};
    std::vector<std::pair<int, CantidadesImm>> lineas;
    for (int i = 0; i < 8; ++i) lineas.push_back({11 + i, Consumo(casos[i][1], casos[i][0] + casos[i][1])});
    Imm(1, 7, 2026, 3, lineas);
    AbrirMenu("MnuQumRepMed");
    Clic("CmdNuevo");
    Generar("Seguro", "CS NORTE", "1 mes");
    EXPECT_EQ(Filas(Med(), {ColMed::Med}), QStringList({"4.5", "4.6", "1.5", "1.4", "0", "0.0", "00", "-0.5"}));
    const quint32 colores[] =
        {0, kColorAmarilloClaro, 0, kColorNaranja, kColorRojo, kColorNaranja, kColorAmarilloClaro, kColorNaranja};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Med()->ColorFondoCelda(i + 1, ColMed::Codigo), colores[i]) << i;
}

TEST_F(MesesExistenciaVentana, LaClasificacionMarcaSusSuministrosYElSeparadorDejaLasMarcas)
{
    InformesDelPunto();
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblClasificaciones",
                 {{"ClaId", 1}, {"ClaTip", 1}, {"ClaNom", "TRAZADORES"}, {"ClaSgs", "TRZ"}});
    InsertarFila(bd(), "TblClasificacion", {{"ClaId", 1}, {"SelId", 12}, {"PreId", 0}, {"EstCod", "0"}});
    InsertarFila(bd(), "TblClasificacion", {{"ClaId", 1}, {"SelId", 14}, {"PreId", 0}, {"EstCod", "0"}});
    InsertarFila(bd(), "TblMonitoreos", {{"MonId", 101}, {"MonTip", 1}, {"MonNom", "SIN MIEMBROS"}});
    transaccion.Confirmar();
    AbrirMenu("MnuQumRepMed");
    Clic("CmdNuevo");
    Elegir("CboCla", "TRZ");
    EXPECT_EQ(Entero("SELECT count(*) FROM TblSeleccion WHERE SelCla = 1"), 2);
    Elegir("CboCla", "-------------------------");
    Generar("Seguro", "CS NORTE", "1 mes");
    EXPECT_EQ(Filas(Med(), {ColMed::Codigo}), QStringList({"M-2", "M-4"}));
    Clic("CmdCancelar");
    Clic("CmdNuevo");
    Elegir("CboCla", "SIN MIEMBROS");
    servicios.Limpiar();
    Generar("Seguro", "CS NORTE", "1 mes");
    EXPECT_EQ(Med()->Filas(), 1);
    // La grilla vacía lo dice.
    EXPECT_EQ(servicios.Textos(), QStringList{"No hay registros con los filtros elegidos."});
}

TEST(CalculoMed, ElPromedioRedondeaYLosMesesSinConsumoNoCuentan)
{
    const auto fila = [](const QStringList& meses) {
        QStringList celdas;
        for (int c = 0; c < ColMed::Total; ++c) celdas << QString();
        for (int i = 0; i < meses.size(); ++i) celdas[ColMed::Cpm - meses.size() + i] = meses[i];
        return celdas;
    };
    EXPECT_EQ(CalcularCpm(fila({"10", "0", "5", "0"}), 4), "8");  // 7.5
    EXPECT_EQ(CalcularCpm(fila({"1", "1", "2"}), 3), "1");        // 1.33, no el techo
    EXPECT_EQ(CalcularCpm(fila({"0", "", "0"}), 3), "0");
    EXPECT_EQ(CalcularMed("10", "4"), "2.5");
    EXPECT_EQ(CalcularMed("10", "3"), "3.3");
    EXPECT_EQ(CalcularMed("0", "0"), "0");
    EXPECT_EQ(CalcularMed("0", "5"), "0.0");
    EXPECT_EQ(CalcularMed("12", "0"), "00");
}

TEST_F(MesesExistenciaVentana, FaltaElegirYSinFilasNoImprime)
{
    AbrirMenu("MnuQumRepMed");
    Clic("CmdNuevo");
    Clic("CmdGenerar");
    EXPECT_EQ(servicios.UltimoTexto(), "Seleccionar la fuente de reposición.");
    Elegir("CboFue", "TODAS");
    Clic("CmdGenerar");
    EXPECT_EQ(servicios.UltimoTexto(), "Seleccionar el punto de información.");
    Elegir("CboPun", "TODOS");
    Clic("CmdGenerar");
    EXPECT_EQ(servicios.UltimoTexto(), "Seleccionar los meses de consumo.");
    Clic("CmdImprimir");
    EXPECT_EQ(servicios.UltimoTexto(), "No hay registros para imprimir.");
    EXPECT_TRUE(servicios.ArchivosAbiertos().isEmpty());
}

TEST_F(MesesExistenciaVentana, ImprimeLaCabeceraElPeriodoYLosMesesOcultos)
{
    InformesDelPunto();
    AbrirMenu("MnuQumRepMed");
    Clic("CmdNuevo");
    Generar("Seguro", "CS NORTE", "2 meses");
    Clic("CmdImprimir");
    const LectorXlsx libro = UltimoLibro();
    EXPECT_EQ(libro.Texto("K6"), "Seguro");
    EXPECT_EQ(libro.Texto("W6"), "CS NORTE");
    EXPECT_EQ(libro.Texto("K7"), "2 meses (marzo/2026)");
    EXPECT_EQ(libro.Texto("A10"), "M-1");
    EXPECT_EQ(libro.Texto("E10"), "15");
    // Enero, oculto en la grilla, sale en la hoja bajo su mes.
    EXPECT_EQ(libro.Texto("AA9"), "ene/2026");
    EXPECT_EQ(libro.Texto("AA10"), "10");
    EXPECT_EQ(libro.Texto("AC9"), "mar/2026");
    EXPECT_EQ(libro.Texto("AD10"), "5");
    EXPECT_EQ(libro.Texto("AE10"), "3.0");
    EXPECT_FALSE(libro.Protegida());
}

TEST(CalculoMed, ElPeriodoYLosTitulosDeLosMeses)
{
    GestionActual = 2026;
    EXPECT_EQ(TextoPeriodoMed("24 meses", 0), "24 meses (Diciembre/2025)");
    EXPECT_EQ(TextoPeriodoMed("1 mes", 9), "1 mes (septiembre/2026)");
    EXPECT_EQ(TituloMesMed(ColMed::UltimoMes, 0), "dic/2025");
    EXPECT_EQ(TituloMesMed(ColMed::PrimerMes, 3), "abr/2024");
    GestionActual = 0;
}

}  // namespace
