#include "LibroPrueba.h"
#include "support/FilasPrueba.h"

#include "shared/Fechas.h"
#include "shared/Lotes.h"
#include "shared/Programa.h"
#include "shared/Saldos.h"

namespace {

class Lotes : public LibroPrueba {
protected:
    void SetUp() override { CargarLibro(); }
    int Estado(int lotId) { return Entero("SELECT LotAct FROM TblLotes WHERE LotId = ?", {lotId}); }
};

TEST(UltimoDiaMes, ElUltimoDiaSigueLosAniosBisiestos)
{
    struct Caso {
        QDate fecha;
        QDate fin;
    };
    const Caso casos[] = {
        {{2024, 2, 15}, {2024, 2, 29}}, {{2023, 2, 15}, {2023, 2, 28}}, {{2100, 2, 5}, {2100, 2, 28}},
        {{2000, 2, 1}, {2000, 2, 29}},  {{2021, 4, 10}, {2021, 4, 30}}, {{2021, 12, 31}, {2021, 12, 31}},
    };
    for (const Caso& c : casos) EXPECT_EQ(UltimoDiaMes(c.fecha), c.fin) << c.fecha.toString().toStdString();
}

TEST_F(Lotes, BuscarOAgregarLoteEncuentraSoloElLoteActivoIgualDelSuministro)
{
    // El lote 1 (A1, 30/06/2021, "2.00") es del suministro 1.
    EXPECT_EQ(BuscarOAgregarLote(bd(), 1, "A1", "SI", "NO", {2021, 6, 30}, "2.00"), 1);
    // Un vencimiento a mitad de mes se lleva a fin de mes antes de buscar.
    EXPECT_EQ(BuscarOAgregarLote(bd(), 1, "A1", "SI", "NO", {2021, 6, 15}, "2.00"), 1);
    // El costo se compara como texto: 2.0 no es 2.00.
    EXPECT_EQ(BuscarOAgregarLote(bd(), 1, "A1", "SI", "NO", {2021, 6, 30}, "2.0"), 7);
    // El mismo lote para otro suministro es otro lote.
    EXPECT_EQ(BuscarOAgregarLote(bd(), 2, "A1", "SI", "NO", {2021, 6, 30}, "2.00"), 8);
    // Un lote igual pero inactivo no se vuelve a usar.
    EnTransaccion(bd(), [&] { return InactivarLote(bd(), 1); });
    EXPECT_EQ(BuscarOAgregarLote(bd(), 1, "A1", "SI", "NO", {2021, 6, 30}, "2.00"), 9);
    EXPECT_EQ(Estado(1), 0);
}

TEST_F(Lotes, UnLoteNuevoGuardaSusDatosYSeEncuentraTrasSuFila)
{
    const int lote = BuscarOAgregarLote(bd(), 4, "X9", "SI", "Si", {2024, 2, 10}, "12.5");
    EXPECT_EQ(lote, 7);
    EXPECT_EQ(Texto("SELECT LotNro || '|' || LotVto || '|' || LotCos || '|' || LotAct || LotGen || LotNac "
                    "FROM TblLotes WHERE LotId = 7"),
              "X9|2024-02-29|12.5|110");  // "Si" no es "SI": no es nacional
    // Segunda línea del mismo documento: antes de escribir la fila del lote no lo encuentra...
    EXPECT_EQ(BuscarOAgregarLote(bd(), 4, "X9", "NO", "NO", {2024, 2, 29}, "12.5"), 8);
    // ...y después de escribirla, sí.
    Movimiento(40, 10, 4, 1, 0, 5, 7, {2021, 6, 1});
    EXPECT_EQ(BuscarOAgregarLote(bd(), 4, "X9", "NO", "NO", {2024, 2, 29}, "12.5"), 7);
}

// El costo que la línea de salida lleva del lote: con todos sus decimales, nunca redondeado.
TEST_F(Lotes, CostoDelLoteConTodosSusDecimales)
{
    EXPECT_EQ(CostoLote(bd(), 4), "3.50");
    EXPECT_EQ(CostoLote(bd(), 6), "2.675");
    EXPECT_EQ(CostoLote(bd(), 5), "0.00");  // "abc" no es un número
    EXPECT_EQ(CostoLote(bd(), 99), "0.00");
}

TEST_F(Lotes, EstadoDeLosLotesSaleDeSuSaldo)
{
    EscribirBase(bd(), "UPDATE TblLotes SET LotAct = 0 WHERE LotId = 4");
    Lote(7, "Z0", {2021, 7, 31}, "1");  // +5 y −5: saldo 0
    Movimiento(50, 10, 2, 1, 0, 5, 7, {2021, 6, 1});
    Movimiento(51, 30, 2, 1, 0, 5, 7, {2021, 6, 2});
    Lote(8, "SIN", {2021, 7, 31}, "1", 0);  // sin filas: conserva su estado
    Lote(9, "SIN", {2021, 7, 31}, "1", 1);
    EnTransaccion(bd(), [&] { return ActualizarEstadoLotes(bd()); });
    EXPECT_EQ(Estado(4), 1);  // −3: activo
    EXPECT_EQ(Estado(7), 0);
    EXPECT_EQ(Estado(8), 0);
    EXPECT_EQ(Estado(9), 1);
    EXPECT_EQ(Estado(1), 1);
}

TEST_F(Lotes, EstadoPorSuministroCuentaSoloSusFilas)
{
    // El lote 1 aparece también en filas del suministro 2 que se llevan todo su saldo.
    Movimiento(60, 30, 2, 1, 0, 50, 1, {2021, 6, 1});
    EnTransaccion(bd(), [&] { return ActualizarEstadoLotesSuministro(bd(), 1); });
    EXPECT_EQ(Estado(1), 1);  // para el suministro 1 le quedan 50
    EnTransaccion(bd(), [&] { return ActualizarEstadoLotes(bd()); });
    EXPECT_EQ(Estado(1), 0);  // en todo el libro, 0
    // Sólo se tocan los lotes que el suministro movió: 1 (−50), 4 (−3) y 5 (4).
    EscribirBase(bd(), "UPDATE TblLotes SET LotAct = 0");
    EnTransaccion(bd(), [&] { return ActualizarEstadoLotesSuministro(bd(), 2); });
    EXPECT_EQ(Texto("SELECT group_concat(LotAct, '') FROM (SELECT LotAct FROM TblLotes WHERE LotId > 0 "
                    "ORDER BY LotId)"),
              "100110");
}

TEST_F(Lotes, AjustarVencimientosLlevaTodoLoteAFinDeMes)
{
    EscribirBase(bd(), "DELETE FROM TblLotes");
    Lote(1, "A", {2024, 2, 15}, "1");
    Lote(2, "B", {2023, 2, 15}, "1");
    Lote(3, "C", {2021, 4, 10}, "1");
    Lote(4, "D", {2021, 12, 31}, "1");
    EscribirBase(bd(), "INSERT INTO TblLotes (LotId, LotVto) VALUES (5, '2022-06-03 00:00:00')");
    EnTransaccion(bd(), [&] { return AjustarVencimientosLotes(bd()); });
    EXPECT_EQ(Texto("SELECT group_concat(LotVto, ' ') FROM (SELECT LotVto FROM TblLotes ORDER BY LotId)"),
              "2024-02-29 2023-02-28 2021-04-30 2021-12-31 2022-06-30");
}

TEST_F(Lotes, LotesConSaldoNegativo)
{
    // El lote 4 del suministro 2 y el lote 6 del suministro 5 están en −3.
    EXPECT_TRUE(ExistenLotesSaldoNegativo(bd()));
    Movimiento(70, 21, 2, 1, 0, 3, 4, {2021, 6, 1});
    EXPECT_TRUE(ExistenLotesSaldoNegativo(bd()));
    Movimiento(71, 21, 5, 1, 0, 3, 6, {2021, 6, 1});
    EXPECT_FALSE(ExistenLotesSaldoNegativo(bd()));
    // No cuentan las filas de un lote que no existe ni las del suministro 0.
    Movimiento(72, 30, 1, 1, 0, 9, 99, {2021, 6, 1});
    Movimiento(73, 30, 0, 1, 0, 9, 3, {2021, 6, 1});
    EXPECT_FALSE(ExistenLotesSaldoNegativo(bd()));
}

TEST_F(Lotes, ContarLotesPorVencimiento)
{
    EscribirBase(bd(), "DELETE FROM TblLotes");
    FijarAhora(QDateTime(QDate(2021, 5, 15), QTime(9, 0)));
    const QDate vencimientos[] = {{2021, 4, 30},  {2021, 5, 31},  {2021, 7, 31}, {2021, 8, 31},
                                  {2021, 10, 31}, {2021, 11, 30}, {2022, 4, 30}, {2022, 5, 31}};
    int id = 0;
    for (const QDate& v : vencimientos) Lote(++id, "L", v, "1");
    Lote(++id, "L", {2021, 4, 30}, "1", 0);             // inactivo: no cuenta
    EXPECT_EQ(ContarLotesVencimiento(bd(), "Ven"), 1);  // hasta el 30/04/2021
    EXPECT_EQ(ContarLotesVencimiento(bd(), "1a3"), 2);  // 01/05 a 31/07/2021
    EXPECT_EQ(ContarLotesVencimiento(bd(), "4a6"), 2);  // 01/08 a 31/10/2021
    EXPECT_EQ(ContarLotesVencimiento(bd(), "7a1"), 2);  // 01/11/2021 a 30/04/2022
    EXPECT_EQ(ContarLotesVencimiento(bd(), "xx"), 8);   // todos los activos
    // El 31 de enero, "4a6" va del 1 de abril al 30 de junio.
    FijarAhora(QDateTime(QDate(2021, 1, 31), QTime(9, 0)));
    EscribirBase(bd(), "DELETE FROM TblLotes");
    Lote(1, "L", {2021, 3, 31}, "1");
    Lote(2, "L", {2021, 4, 30}, "1");
    Lote(3, "L", {2021, 6, 30}, "1");
    Lote(4, "L", {2021, 7, 31}, "1");
    EXPECT_EQ(ContarLotesVencimiento(bd(), "4a6"), 2);
}

}  // namespace
