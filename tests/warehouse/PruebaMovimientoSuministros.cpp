#include "ApoyoInformeAlmacen.h"

#include "database/Filas.h"
#include "shared/ValoresIngreso.h"
#include "warehouse/MovimientoSuministros.h"

#include <QStringList>

namespace {

const char* const kColumnasMovimiento[] = {"IMMSMS", "IMMSMP", "IMMSMV", "IMMRMS", "IMMRMP",
                                           "IMMRMV", "IMMCMS", "IMMCMP", "IMMCMV", "IMMAPS",
                                           "IMMAPP", "IMMAPV", "IMMANS", "IMMANP", "IMMANV"};

// Informes de 2026 con lo que la unión de las tablas cuenta de forma particular: una cantidad
// nula, una línea repetida, un IMM sin mes, dos IMM con la misma clave, dos suministros y dos
// puntos con los mismos textos, un IMM de 2025 y uno de un punto que no está en la tabla.
class MovimientoSuministrosSentencia : public LibroAlmacen {
protected:
    MovimientoSuministrosSentencia()
    {
        Transaccion transaccion(bd());
        SuministroTextos(21, "A2", "AMOXICILINA", 1);
        SuministroTextos(25, "A1", "AMOXICILINA", 0);  // mismos textos salvo el código
        SuministroTextos(22, "B1", "BENZATINA", 0);
        SuministroTextos(23, "C1", "COTRIMOXAZOL", 1);
        SuministroTextos(24, "C1", "COTRIMOXAZOL", 0);  // se suma con el 23
        PuntoTextos(7, "P07", "NORTE");
        PuntoTextos(8, "P08", "SUR");
        PuntoTextos(11, "P11", "CENTRO");
        PuntoTextos(12, "P11", "CENTRO");  // se suma con el 11
        Informe(1, 7, 1, {21, 22, 23});
        Informe(2, 7, 3, {21, 24});
        Informe(3, 8, 1, {21, 21, 25});
        Informe(4, 8, 12, {22});
        Informe(5, 11, 2, {23});
        Informe(6, 12, 2, {23, 24});
        Informe(7, 8, QVariant(), {21});
        Informe(8, 8, 5, {22, 25});
        InsertarFila(bd(), "TblIMMs", {{"IMMId", 8}, {"PunId", 7}, {"IMMNro", 6}, {"IMMGes", 2026}});
        Informe(9, 7, 1, {21}, 2025);
        Informe(10, 99, 1, {21});
        // Saldo inicial de la fuente 1 nulo.
        bd().Ejecutar("UPDATE TblIMM SET IMMSMS = NULL WHERE IMMId = 1 AND SelId = 22");
        transaccion.Confirmar();
    }

    void SuministroTextos(int selId, const QString& codigo, const QString& nombre, int marca)
    {
        InsertarFila(bd(), "TblSeleccion",
                     {{"SelId", selId},
                      {"SelTip", 1},
                      {"SelCod", codigo},
                      {"SelNom", nombre},
                      {"SelFof", "TAB"},
                      {"SelCon", "1 mg"},
                      {"SelCla", marca}});
    }
    void PuntoTextos(int punId, const QString& codigo, const QString& nombre)
    {
        InsertarFila(bd(), "TblPuntos",
                     {{"PunId", punId}, {"PunCod", codigo}, {"PunNom", nombre}, {"PunEnv", "Impreso"}});
    }
    // Un IMM del punto con una línea por suministro; cada cantidad sale de la clave, el
    // suministro y la columna.
    void Informe(int immId, int punId, const QVariant& mes, const std::vector<int>& suministros, int gestion = 2026)
    {
        InsertarFila(bd(), "TblIMMs", {{"IMMId", immId}, {"PunId", punId}, {"IMMNro", mes}, {"IMMGes", gestion}});
        for (int selId : suministros) {
            ValoresFila fila{{"IMMId", immId}, {"SelId", selId}};
            for (int k = 0; k < 15; ++k) fila.emplace_back(kColumnasMovimiento[k], (immId * 7 + selId * 3 + k) % 11);
            InsertarFila(bd(), "TblIMM", fila);
        }
    }

    QStringList Leer(const std::string& sql, const QVariantList& valores)
    {
        QStringList filas;
        Consulta c(bd(), sql, valores);
        while (c.Siguiente()) {
            QStringList campos;
            for (int i = 0; i < c.Columnas(); ++i) campos << c.Valor(i).toString();
            filas << campos.join('|');
        }
        return filas;
    }
    QStringList Preparadas(const PedidoMovimientoSuministros& pedido)
    {
        const SentenciaLista sentencia = PrepararMovimientoSuministros(bd(), pedido);
        return Leer(sentencia.sql.toStdString(), sentencia.valores);
    }
    // La consulta de referencia: la unión de las cuatro tablas agrupada por los textos de la
    // fila, con la cantidad de la tabla de tipos escrita de otra forma.
    QStringList Referencia(const PedidoMovimientoSuministros& pedido)
    {
        const char* const tipos[] = {"SM", "RM", "CM", "AP", "AN"};
        const auto cantidad = [&](int tipo) {
            QStringList fuentes;
            for (int f = 1; f <= 3; ++f)
                if (pedido.fuente == f || pedido.fuente == 0)
                    fuentes << QStringLiteral("c.IMM%1%2").arg(tipos[tipo]).arg(QLatin1Char("SPV"[f - 1]));
            return "(" + fuentes.join(" + ") + ")";
        };
        const QString m = pedido.tipo <= 5 ? cantidad(pedido.tipo - 1)
                                           : cantidad(0) + " + " + cantidad(1) + " - " + cantidad(2) + " + " +
                                                 cantidad(3) + " - " + cantidad(4);
        const QString punto = pedido.porPunto ? "a.PunCod, a.PunNom, a.PunEnv, " : "";
        const QString textos = punto + "d.SelCod, d.SelNom, d.SelFof, d.SelCon";
        QString sql = "SELECT " + textos + ", sum(" + m + ")";
        for (int mes = 1; mes <= 12; ++mes)
            sql += QStringLiteral(", sum(CASE WHEN b.IMMNro = %1 THEN %2 END)").arg(mes).arg(m);
        sql +=
            " FROM TblPuntos AS a, TblIMMs AS b, TblIMM AS c, TblSeleccion AS d WHERE a.PunId = b.PunId "
            "AND b.IMMId = c.IMMId AND c.SelId = d.SelId AND b.IMMGes = ? ";
        QVariantList valores{GestionActual};
        if (pedido.clasificada) sql += "AND d.SelCla = 1 ";
        if (!pedido.porPunto && pedido.punto) {
            sql += "AND a.PunId = ? ";
            valores << pedido.punto;
        }
        sql += "GROUP BY " + textos + " ORDER BY d.SelNom, d.SelFof, d.SelCon, d.SelCod";
        if (pedido.porPunto) sql += ", a.PunCod, a.PunNom, a.PunEnv";
        return Leer(sql.toStdString(), valores);
    }
};

struct FormaMovimiento {
    const char* nombre;
    int punto;
    bool porPunto;
    int filas;  // las de la referencia sin clasificación, para ver que el caso no es vacío
};

TEST_F(MovimientoSuministrosSentencia, CadaFormaDaLasFilasDeLaUnionDeLasTablas)
{
    const FormaMovimiento formas[] = {
        {.nombre = "TODOS", .punto = 0, .porPunto = false, .filas = 4},
        {.nombre = "un punto", .punto = 8, .porPunto = false, .filas = 3},
        {.nombre = "AGRUPADOS", .punto = 0, .porPunto = true, .filas = 8},
    };
    // Cada tipo y cada fuente; el saldo final también con las tres fuentes.
    const std::pair<int, int> medidas[] = {{1, 1}, {2, 2}, {3, 3}, {0, 4}, {1, 5}, {2, 6}, {0, 6}};
    // Dentro de una transacción todas las partes se leen en la conexión propia: las conexiones
    // de apoyo ya las recorren las pruebas de la ventana.
    Transaccion lectura(bd());
    for (const FormaMovimiento& forma : formas)
        for (bool clasificada : {false, true})
            for (const auto& [fuente, tipo] : medidas) {
                SCOPED_TRACE(testing::Message() << forma.nombre << " clasificada " << clasificada << " fuente "
                                                << fuente << " tipo " << tipo);
                const PedidoMovimientoSuministros pedido{.fuente = fuente,
                                                         .tipo = tipo,
                                                         .punto = forma.punto,
                                                         .porPunto = forma.porPunto,
                                                         .clasificada = clasificada};
                const QStringList esperadas = Referencia(pedido);
                if (!clasificada) {
                    EXPECT_EQ(esperadas.size(), forma.filas);
                }
                EXPECT_EQ(Preparadas(pedido), esperadas);
            }
}

TEST_F(MovimientoSuministrosSentencia, LaSumaDeTodosLlevaNulosYLaClaveRepetida)
{
    const QStringList filas = Preparadas({.fuente = 1, .tipo = 1});
    // El saldo nulo del 22 en enero deja vacía su celda; el IMM 8 cuenta en mayo y en junio.
    EXPECT_EQ(filas.value(2), "B1|BENZATINA|TAB|1 mg|8|||||1|1||||||6");
    EXPECT_TRUE(filas.value(0).startsWith("A1|")) << filas.value(0).toStdString();
}

// Por punto, la sentencia sigue el orden de la grilla sin ordenar el año: la primera fila
// llega sin haber sumado las demás.
TEST_F(MovimientoSuministrosSentencia, PorPuntoNoOrdenaElAnioEntero)
{
    const SentenciaLista sentencia = PrepararMovimientoSuministros(bd(), {.tipo = 3, .porPunto = true});
    QStringList plan;
    Consulta c(bd(), "EXPLAIN QUERY PLAN " + sentencia.sql.toStdString(), sentencia.valores);
    while (c.Siguiente()) plan << c.Texto("detail");
    const QString texto = plan.join(" / ");
    EXPECT_FALSE(texto.contains("TEMP B-TREE")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("COVERING INDEX IdxTblIMM_SelId_IMMId_IMMSMS")) << texto.toStdString();
}

}  // namespace
