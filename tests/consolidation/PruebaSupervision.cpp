#include "ApoyoSupervision.h"

#include "consolidation/Supervision.h"
#include "database/Filas.h"
#include "shared/Programa.h"

#include <gtest/gtest.h>

namespace {

// --- Cálculos sin base.

TEST(CalculosSupervision, PorcentajeDeErrorDelConteoFisico)
{
    struct Caso {
        const char* fisico;
        const char* saldo;
        const char* porcentaje;
    };
    const Caso casos[] = {
        {"100", "120", "20.00"}, {"100", "90", "-10.00"}, {"3", "1", "-66.67"},   {"0", "0", "0.00"}, {"0", "15", "0"},
        {"25", "0", "00"},       {"0", "-4", "0"},        {"8", "-4", "-150.00"}, {"7", "7", "0.00"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(PorcentajeError(c.fisico, c.saldo), c.porcentaje) << c.fisico << " " << c.saldo;
}

TEST(CalculosSupervision, ElDatoTecnicoSeAcortaPasoAPaso)
{
    const QString cincuenta = QString("Intel Core i7 8550U ").repeated(3).left(50);
    ASSERT_EQ(cincuenta.size(), 50);
    struct Caso {
        QString texto;
        QString acortado;
    };
    const Caso casos[] = {
        {cincuenta, cincuenta},                                   // 50: queda con sus blancos
        {cincuenta + "x", QString(cincuenta + "x").remove(' ')},  // 51: pierde los blancos
        // Sin blancos sigue largo: "CPU" y "@" salen y con eso alcanza.
        {QString("CPU@").repeated(13) + "ok", "ok"},
        // Se detiene en cuanto cabe: "(R)" sale, pero las "A" del paso siguiente quedan.
        {QString("(TM)").repeated(2) + QString("(R)").repeated(3) + QString("A").repeated(45),
         QString("A").repeated(45)},
        // "J" mayúscula e "i" minúscula en el mismo paso; "I" y "j" no se tocan.
        {QString("Ji").repeated(20) + QString("Ij").repeated(10) + "Z", QString("Ij").repeated(10) + "Z"},
        {QString("Z").repeated(51), "Sin Datos"},  // nada que quitar
    };
    for (const Caso& c : casos) EXPECT_EQ(AcortarDatoTecnico(c.texto), c.acortado) << c.texto.toStdString();
}

// Una fila de la grilla del CPTC: 31 columnas, los 26 valores en 1 salvo el MED.
QStringList FilaCptc(const QString& med, bool ceros = false)
{
    QStringList fila{"1", "S1", "Suministro", "TAB", "1 mg"};
    for (int columna = 5; columna <= 30; ++columna) fila << (ceros ? "0" : "1");
    if (!ceros) fila[22] = med;
    return fila;
}

TEST(CalculosSupervision, LaExistenciaSeMideConLimitesEstrictos)
{
    struct Caso {
        const char* med;
        int sobre, debajo, adecuado;
    };
    const Caso casos[] = {
        {"1.5", 0, 0, 0}, {"4.5", 0, 0, 0}, {"1.4", 0, 1, 0}, {"4.6", 1, 0, 0}, {"1.6", 0, 0, 1},
        {"4.4", 0, 0, 1}, {"00", 0, 1, 0},  {"0.0", 0, 1, 0}, {"0", 0, 1, 0},   {" 12.0", 1, 0, 0},
    };
    for (const Caso& c : casos) {
        const std::vector<QStringList> filas{FilaCptc(c.med)};
        EXPECT_EQ(NumeroSumExistencia(filas, "Sob", "I098", "4.5", "1.5").valor.toInt(), c.sobre) << c.med;
        EXPECT_EQ(NumeroSumExistencia(filas, "Des", "I099", "4.5", "1.5").valor.toInt(), c.debajo) << c.med;
        EXPECT_EQ(NumeroSumExistencia(filas, "Ade", "I100", "4.5", "1.5").valor.toInt(), c.adecuado) << c.med;
    }
    // Una fila toda en ceros no cuenta; las demás se cuentan en cada pasada.
    const std::vector<QStringList> filas{FilaCptc("", true), FilaCptc("0.5"), FilaCptc("1.0"), FilaCptc("3")};
    const IndicadorSupervision debajo = NumeroSumExistencia(filas, "Des", "I099", "4.5", "1.5");
    EXPECT_EQ(debajo.codigo, "I099");
    EXPECT_EQ(debajo.rtaId, "1001");
    EXPECT_EQ(debajo.valor, "2");
    EXPECT_EQ(NumeroSumExistencia({}, "Ade", "I100", "4.5", "1.5").valor, "0");
}

// --- Los indicadores sobre la base.

class IndicadoresSupervision : public PruebaSupervision {};

// Los documentos de los meses del trimestre, de cualquier año del libro: el primer día y
// el último (con su hora) cuentan, el día antes y el día después no.
TEST_F(IndicadoresSupervision, LosDocumentosCuentanLosBordesDelTrimestreEnCadaAnio)
{
    using D = Documento;
    Mov(1, 1, QDate(2024, 9, 30), D::Distribucion, 1, 1);
    Mov(2, 1, QDate(2024, 10, 1), D::Distribucion, 2, 1);
    Mov(3, 1, QDate(2023, 12, 31), D::Distribucion, 3, 1);
    Mov(4, 1, QDate(2025, 1, 1), D::Distribucion, 4, 1);
    Mov(5, 1, QDate(2025, 3, 31), D::Entrada, 5, 1);
    Mov(6, 1, QDate(2025, 4, 1), D::Entrada, 6, 1);
    Mov(7, 1, QDate(2022, 11, 15), D::Distribucion, 7, 1);
    EscribirGuionBase(bd(),
                      "UPDATE TblMovimiento SET MovFch = '2023-12-31 23:59:59' WHERE MovId = 3;"
                      "UPDATE TblMovimiento SET MovFch = '2025-03-31 18:30:00' WHERE MovId = 5");
    EXPECT_EQ(NumeroDocumentos(bd(), "Dis", "I075", MesesDeTrimestre(4)).valor, "3");
    EXPECT_EQ(NumeroDocumentos(bd(), "Dis", "I075", MesesDeTrimestre(3)).valor, "1");
    EXPECT_EQ(NumeroDocumentos(bd(), "Dis", "I075", MesesDeTrimestre(1)).valor, "1");
    EXPECT_EQ(NumeroDocumentos(bd(), "Ent", "I072", MesesDeTrimestre(1)).valor, "1");
    EXPECT_EQ(NumeroDocumentos(bd(), "Ent", "I072", MesesDeTrimestre(2)).valor, "1");
    EscribirGuionBase(bd(), "DELETE FROM TblMovimiento");
    EXPECT_EQ(NumeroDocumentos(bd(), "Ent", "I072", MesesDeTrimestre(2)).valor, "0");
}

TEST_F(IndicadoresSupervision, CadaIndicadorCuentaLoSuyo)
{
    Suministro(1, 1, "Amoxicilina");                   // medicamento esencial
    Suministro(2, 4, "Vitamina");                      // medicamento no esencial
    Suministro(3, 2, "Jeringa");                       // insumo esencial
    Suministro(4, 3, "Reactivo", 0);                   // reactivo inactivo
    Suministro(5, 6, "Reactivo libre");                // reactivo no esencial, sin movimientos
    EscribirGuionBase(bd(), "DELETE FROM TblLotes;");  // sin el lote 0 de la base nueva
    Lote(1, "A1", QDate(2026, 1, 31), 1, 1, 1);
    Lote(2, "A2", QDate(2026, 1, 31), 1, 0, 1);
    Lote(3, "A3", QDate(2026, 1, 31), 0, 0, 0);
    using D = Documento;
    // Segundo trimestre: la entrada 1 con filas en abril y junio cuenta una vez.
    Mov(1, 1, QDate(2024, 4, 2), D::Entrada, 1, 10);
    Mov(2, 2, QDate(2024, 6, 30), D::Entrada, 1, 10);
    Mov(3, 1, QDate(2024, 5, 2), D::Entrada, 2, 10);
    Mov(4, 1, QDate(2024, 7, 1), D::Entrada, 3, 10);  // fuera del trimestre
    Mov(5, 3, QDate(2024, 4, 9), D::Positivo, 1, 5);
    Mov(6, 3, QDate(2024, 5, 9), D::Negativo, 4, 1);
    Mov(7, 1, QDate(2024, 6, 9), D::Distribucion, 8, 2);
    Mov(8, 2, QDate(2024, 6, 9), D::Distribucion, 9, 2);
    Mov(9, 4, QDate(2024, 1, 9), D::Entrada, 7, 2);  // inactivo: no cuenta como suministro
    Immc(1, 6);
    LineaImmc(1, 1);
    LineaImmc(1, 3);
    LineaImmc(1, 4);
    Immc(2, 5);
    LineaImmc(2, 2);  // de otro mes

    const MesesTrimestre meses = MesesDeTrimestre(2);
    struct Caso {
        IndicadorSupervision fila;
        const char* valor;
    };
    const Caso casos[] = {
        {NumeroDocumentos(bd(), "Ent", "I072", meses), "2"},
        {NumeroDocumentos(bd(), "Pos", "I073", meses), "1"},
        {NumeroDocumentos(bd(), "Neg", "I074", meses), "1"},
        {NumeroDocumentos(bd(), "Dis", "I075", meses), "2"},
        {NumeroDocumentos(bd(), "Ent", "I072", MesesDeTrimestre(4)), "0"},
        {NumeroSumActivos(bd(), "Med", "I076"), "2"},
        {NumeroSumActivos(bd(), "MEs", "I079"), "1"},
        {NumeroSumActivos(bd(), "Rea", "I078"), "1"},
        {NumeroSumActivos(bd(), "REs", "I081"), "0"},
        {NumeroSumMovimiento(bd(), "Med", "I082"), "2"},
        {NumeroSumMovimiento(bd(), "Ins", "I083"), "1"},
        {NumeroSumMovimiento(bd(), "Rea", "I084"), "0"},
        {NumeroSumConsolidados(bd(), "Med", "I088", meses), "1"},
        {NumeroSumConsolidados(bd(), "IEs", "I092", meses), "1"},
        {NumeroSumConsolidados(bd(), "Rea", "I090", meses), "0"},
        {NumeroSumConsolidados(bd(), "Med", "I066", MesesDeTrimestre(1)), "0"},
        {NumeroLotesOrigen(bd(), "LGe", "I094"), "1"},
        {NumeroLotesOrigen(bd(), "LNg", "I095"), "2"},  // también el lote inactivo
        {NumeroLotesOrigen(bd(), "LNa", "I096"), "2"},
        {NumeroLotesOrigen(bd(), "LNn", "I097"), "1"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(c.fila.valor, c.valor) << c.fila.codigo.toStdString();
        EXPECT_EQ(c.fila.rtaId, "1001") << c.fila.codigo.toStdString();
    }
}

TEST_F(IndicadoresSupervision, LasBandasDeVencimientoSonMesesEnteros)
{
    struct Caso {
        QDate hoy;
        QDate vence;
        int activo;
        const char* banda;  // nullptr: en ninguna
    };
    const Caso casos[] = {
        {QDate(2024, 5, 15), QDate(2024, 5, 1), 1, "1a3"},    {QDate(2024, 5, 15), QDate(2024, 4, 30), 1, "Ven"},
        {QDate(2024, 5, 15), QDate(2024, 7, 31), 1, "1a3"},   {QDate(2024, 5, 15), QDate(2024, 8, 1), 1, "4a6"},
        {QDate(2024, 5, 15), QDate(2025, 4, 30), 1, "7a1"},   {QDate(2024, 5, 15), QDate(2025, 5, 1), 1, nullptr},
        {QDate(2024, 5, 15), QDate(2024, 4, 30), 0, nullptr},  // lote inactivo
        {QDate(2024, 12, 31), QDate(2025, 3, 15), 1, "4a6"},  {QDate(2024, 5, 31), QDate(2024, 11, 15), 1, "7a1"},
    };
    for (const Caso& c : casos) {
        EscribirGuionBase(bd(), "DELETE FROM TblLotes;");
        Lote(1, "L1", c.vence, c.activo);
        FijarAhora(QDateTime(c.hoy, QTime(10, 0)));
        for (const char* banda : {"Ven", "1a3", "4a6", "7a1"}) {
            const bool esta = c.banda && QString(c.banda) == banda;
            EXPECT_EQ(NumeroSumVencimiento(bd(), banda, "I101").valor, esta ? "1" : "0")
                << c.hoy.toString().toStdString() << " " << c.vence.toString().toStdString() << " " << banda;
        }
    }
    FijarAhora({});
}

TEST_F(IndicadoresSupervision, ElMonitoreoMarcaSuListaYLaDejaMarcada)
{
    Suministro(1, 1, "Trazador");
    Suministro(2, 1, "Trazador inactivo", 0);
    Suministro(3, 1, "Trazador sin movimientos");
    Suministro(4, 1, "Antibiótico");
    EscribirBase(bd(), "UPDATE TblSeleccion SET SelCla = 1 WHERE SelId = 1");  // una marca vieja
    for (const char* codigo : {"S1", "S2", "S3", "X99"}) Monitoreo(101, codigo);
    Monitoreo(102, "S4");
    Mov(1, 1, QDate(2024, 2, 1), Documento::Entrada, 1, 5);
    Mov(2, 2, QDate(2024, 2, 1), Documento::Entrada, 1, 5);
    Mov(3, 4, QDate(2024, 2, 1), Documento::Entrada, 1, 5);

    EXPECT_EQ(NumeroSumMonitoreo(bd(), "Tra", "I105").valor, "1");
    EXPECT_EQ(NumeroSumMonitoreo(bd(), "Dis", "I106").valor, "0");  // lista 104 vacía
    EXPECT_EQ(NumeroSumMonitoreo(bd(), "Ant", "I107").valor, "1");
    // Quedan marcados los de la última lista, y sólo ellos.
    EXPECT_EQ(Contar("SELECT group_concat(SelId) FROM TblSeleccion WHERE SelCla = 1"), 4);
}

TEST_F(IndicadoresSupervision, ElSaldoTeoricoCuentaLineasDelAnioQueCierranEnCero)
{
    Suministro(1, 1, "Trazador");
    EscribirBase(bd(), "UPDATE TblSeleccion SET SelCod = 'G0312' WHERE SelId = 1");
    Suministro(2, 1, "Otro");
    Punto(1);
    Imm(1, 1, 10);
    //            SM S P V     RM S P V   CM S P V    AP S P V   AN S P V
    LineaImm(1, 1, {10, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0});  // cuenta
    Imm(2, 1, 11);
    LineaImm(2, 1, {0, 0, 0, 0, 5, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0});  // cuenta
    Imm(3, 1, 12);
    LineaImm(3, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});  // todo en cero: no
    Imm(4, 1, 9);
    LineaImm(4, 1, {5, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0});  // fuera del trimestre
    Imm(5, 1, 11);
    LineaImm(5, 1, {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 2, 0});  // ajuste negativo al cero: cuenta
    Imm(6, 1, 12);
    LineaImm(6, 1, {5, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0});  // cierra en 2: no
    Imm(7, 1, 12);
    LineaImm(7, 2, {5, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0});  // otro suministro
    // El cuarto trimestre del año pasado que quedó tras abrir la gestión no cuenta.
    Imm(8, 1, 12);
    EscribirBase(bd(), "UPDATE TblIMMs SET IMMGes = 2023 WHERE IMMId = 8");
    LineaImm(8, 1, {10, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0});

    const IndicadorSupervision fila = SaldoTeoricoTrazador(bd(), "G0312", "I108", MesesDeTrimestre(4), 2024);
    EXPECT_EQ(fila.codigo, "I108");
    EXPECT_EQ(fila.rtaId, "1001");
    EXPECT_EQ(fila.valor, "3");
    EXPECT_EQ(SaldoTeoricoTrazador(bd(), "G0312", "I108", MesesDeTrimestre(4), 2023).valor, "1");
}

TEST_F(IndicadoresSupervision, ElSaldoTeoricoNoDesbordaConMuchasLineas)
{
    Suministro(1, 1, "Trazador");
    EscribirBase(bd(), "UPDATE TblSeleccion SET SelCod = 'G0312' WHERE SelId = 1");
    Punto(1);
    Imm(1, 1, 1);
    // 40000 líneas que cierran en cero: más de lo que cabe en 16 bits.
    EscribirBase(bd(),
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
                 "INSERT INTO TblIMM (IMMId, SelId, IMMSMS, IMMSMP, IMMSMV, IMMRMS, IMMRMP, IMMRMV, IMMCMS, IMMCMP, "
                 "IMMCMV, IMMAPS, IMMAPP, IMMAPV, IMMANS, IMMANP, IMMANV) "
                 "SELECT 1, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0 FROM n");
    EXPECT_EQ(SaldoTeoricoTrazador(bd(), "G0312", "I108", MesesDeTrimestre(1), 2024).valor, "40000");
}

TEST_F(IndicadoresSupervision, LosDatosTecnicosSalenDeLaFilaAdministrativa)
{
    EscribirBase(bd(), "UPDATE TblAdministrativos SET AdmVSi = '12.4.4', AdmCpu = ?, AdmRam = '8.00 GB', AdmWin = NULL",
                 {QString("Intel(R) Core(TM) i7-8550U CPU @ 1.80GHz con nombre muy largo")});
    struct Caso {
        const char* tipo;
        const char* valor;
    };
    const Caso casos[] = {
        {"Ver", "12.4.4 - 800x600"},
        {"Cpu", "Intel(R)Core(TM)i7-8550U1.80GHzconnombremuylargo"},
        {"Ram", "8.00 GB"},
        {"Win", ""},
    };
    for (const Caso& c : casos) {
        const IndicadorSupervision fila = CargarDatoTecnico(bd(), c.tipo, "T001");
        EXPECT_EQ(fila.valor, c.valor) << c.tipo;
        EXPECT_EQ(fila.rtaId, "2001");
    }
    EscribirGuionBase(bd(), "DELETE FROM TblAdministrativos;");
    for (const char* tipo : {"Ver", "Cpu", "Ram", "Win"})
        EXPECT_EQ(CargarDatoTecnico(bd(), tipo, "T002").valor, "Sin Datos");
}

}  // namespace
