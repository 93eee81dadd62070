/*
 * Checks that the first load of the reference lists reads in index order and still gives the rows
 * a full sort would give. The fixture fills the tables with names that tie or nearly tie, and a
 * table of cases pairs a list with the index it should use. For each case the test inspects the
 * query plan, reads the list, drops the index and reads again. That order matters, because the
 * plan and the first reading need the index in place.
 */
#include "support/ApoyoListas.h"

#include "reference/ListasReferencia.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/SentenciaLista.h"

namespace {

// La primera carga de cada lista de referencia: lo que lee primero (el corte, si lo tiene)
// y las filas que muestra.
struct CasoOrdenReferencia {
    // Becomes the last part of the test name, so it must be unique and hold just letters and
    // digits.
    const char* nombre;
    const DefinicionLista* lista;
    // Searched for in the plan and then dropped, so it must match the schema's index name exactly.
    const char* indice;
};

// The second text is the column prefix: "Ins" gives InsCod, InsNom, InsFof and so on.
const std::pair<const char*, const char*> kEsencialesOrden[] = {{"TblMedicamentos", "Med"},
                                                                {"TblInsumos", "Ins"},
                                                                {"TblReactivos", "Rea"}};

class PruebaOrdenReferencia : public PruebaListas {
protected:
    PruebaOrdenReferencia()
    {
        // Nombres que empatan, que sólo difieren en mayúsculas o acentos, la ñ y claves
        // segundas nulas: el índice tiene que ordenar igual que la colación de la lista.
        const QStringList nombres = {QStringLiteral("ñandú"),  QStringLiteral("Nandu"), QStringLiteral("NANDU"),
                                     QStringLiteral("ácido"),  QStringLiteral("acido"), QStringLiteral("Zinc"),
                                     QStringLiteral("árnica"), QStringLiteral("b"),     QStringLiteral("B"),
                                     QStringLiteral("Ñame")};
        Transaccion transaccion(ConexionActual());
        for (int i = 0; i < 60; ++i) {
            // Sixty rows over ten names, so a name comes back every ten rows, six times in all.
            const QString nombre = nombres[i % nombres.size()];
            // The second key repeats too: "ñandú" falls on rows 0, 10, 20, 30, 40 and 50, which
            // get null, F2, F0, null, F0 and F2. That leaves pairs tied on both keys, nulls
            // included.
            const QVariant segundo = i % 3 == 0 ? QVariant() : QVariant(QStringLiteral("F%1").arg(i % 4));
            const QString codigo = QStringLiteral("C%1").arg(i, 3, 10, QChar('0'));
            Ejecutar("INSERT INTO TblDiagnostico (DiaCod, DiaNom) VALUES (?, ?)", {codigo, nombre});
            for (const auto& [tabla, prefijo] : kEsencialesOrden)
                Ejecutar(QStringLiteral("INSERT INTO %1 (%2Cod, %2Nom, %2Fof, %2Con, %2Cos, NivCod) "
                                        "VALUES (?, ?, ?, 'X', '1.00', 1)")
                             .arg(QLatin1String(tabla), QLatin1String(prefijo))
                             .toStdString(),
                         {codigo, nombre, segundo});
            // These rows differ only in MedCod, so any order by name has to come from the
            // medicine.
            Ejecutar("INSERT INTO TblEquivalencias (MedCod, EquEmp, EquReg, EquNom) VALUES (?, 'E', 'R', 'N')",
                     {codigo});
            // FinId alternates between 1 for even rows and 2 for odd ones, so the index on FinId,
            // PrgId and PreNom holds two groups of thirty names.
            Ejecutar(
                "INSERT INTO TblPrestaciones (PreCod, PreNom, PreCos, GruCod, TipCod, NivCod, FinId, PrgId) "
                "VALUES (?, ?, '1.00', 1, 1, 1, ?, 0)",
                {codigo, nombre, 1 + i % 2});
            // The name is also stored in PrgSgs, the column the expected index sorts by, so the
            // same ties appear there.
            Ejecutar("INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (?, ?, ?, 2, 1)",
                     {100 + i, nombre, nombre});
        }
        Ejecutar("INSERT INTO TblNiveles (NivCod, NivNom, NivSgs) VALUES (1, 'N', 'I')");
        Ejecutar("INSERT INTO TblGrupos (GruCod, GruNom, GruSgs) VALUES (1, 'G', 'G')");
        Ejecutar("INSERT INTO TblTipos (TipCod, TipNom, TipSgs) VALUES (1, 'T', 'T')");
        transaccion.Confirmar();
    }

    // EXPLAIN QUERY PLAN describes the steps without running the query; each row's "detail" names
    // the table and index used.
    static QStringList Plan(const QString& sql, const QVariantList& valores)
    {
        QStringList plan;
        Consulta consulta(ConexionActual(), "EXPLAIN QUERY PLAN " + sql.toStdString(), valores);
        while (consulta.Siguiente()) plan << consulta.Texto("detail");
        return plan;
    }

    // Joins each row into one text, so comparing two results checks values and order at once. A
    // null and an empty text look the same here.
    static QStringList Filas(const SentenciaLista& sentencia)
    {
        QStringList filas;
        LecturaLista lectura(ConexionActual(), sentencia);
        while (lectura.Siguiente()) {
            QStringList columnas;
            for (int c = 0; c < lectura.Columnas(); ++c) columnas << lectura.Valor(c).toString();
            filas << columnas.join('|');
        }
        return filas;
    }
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of the struct;
// otherwise a failure would print raw bytes.
void PrintTo(const CasoOrdenReferencia& caso, std::ostream* salida) { *salida << caso.nombre; }

const CasoOrdenReferencia kCasosOrdenReferencia[] = {
    {.nombre = "Diagnosticos", .lista = &kListaDiagnosticos, .indice = "IdxTblDiagnostico_DiaNom"},
    {.nombre = "Medicamentos", .lista = &kListaMedicamentos, .indice = "IdxTblMedicamentos_MedNom_MedFof_MedCon"},
    {.nombre = "Insumos", .lista = &kListaInsumos, .indice = "IdxTblInsumos_InsNom_InsFof_InsCon"},
    {.nombre = "Reactivos", .lista = &kListaReactivos, .indice = "IdxTblReactivos_ReaNom_ReaFof_ReaCon"},
    {.nombre = "Prestaciones", .lista = &kListaPrestaciones, .indice = "IdxTblPrestaciones_FinId_PrgId_PreNom"},
    {.nombre = "Programas", .lista = &kListaProgramas, .indice = "IdxTblProgramas_PrgTip_PrgSgs"},
    {.nombre = "Equivalencias", .lista = &kListaEquivalencias, .indice = "IdxTblMedicamentos_MedNom_MedFof_MedCon"},
};

class OrdenListaReferencia : public PruebaOrdenReferencia, public ::testing::WithParamInterface<CasoOrdenReferencia> {};

}  // namespace

// La primera carga lee en el orden del índice, sin ordenar la tabla, y muestra las mismas
// filas, en el mismo orden y con los mismos empates, que ordenando toda la tabla.
TEST_P(OrdenListaReferencia, LaPrimeraCargaLeeDelIndiceLasMismasFilas)
{
    const CasoOrdenReferencia& caso = GetParam();
    const SentenciaLista sentencia = caso.lista->listar({}, {1, 0}).sentencia;
    // The text and its values are picked by the same condition, so the bound values match the
    // placeholders.
    const QString primera = sentencia.corte ? sentencia.corte->sql : sentencia.sql;
    const QVariantList valores = sentencia.corte ? sentencia.corte->valores : sentencia.valores;
    const QString plan = Plan(primera, valores).join(QStringLiteral(" / "));
    EXPECT_TRUE(plan.contains(QLatin1String(caso.indice))) << plan.toStdString();
    // SQLite reports this step when it has to sort the rows itself instead of taking them in index
    // order.
    EXPECT_FALSE(plan.contains(QLatin1String("TEMP B-TREE FOR ORDER BY"))) << plan.toStdString();

    const QStringList conIndice = Filas(sentencia);
    // Two empty readings would compare equal and prove nothing.
    ASSERT_FALSE(conIndice.isEmpty());
    Ejecutar(QStringLiteral("DROP INDEX %1").arg(QLatin1String(caso.indice)).toStdString());
    EXPECT_EQ(conIndice, Filas(sentencia));
}

INSTANTIATE_TEST_SUITE_P(Listas, OrdenListaReferencia, ::testing::ValuesIn(kCasosOrdenReferencia),
                         [](const auto& info) { return std::string(info.param.nombre); });
