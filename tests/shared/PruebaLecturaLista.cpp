#include "support/EntornoPrueba.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/SentenciaLista.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

// La primera carga de una lista lee los primeros con una sola lectura ordenada y corta; lo
// que entrega tiene que ser siempre lo mismo que la sentencia completa (la que imprime).
class LecturaPrimeros : public PruebaQuma {
protected:
    LecturaPrimeros()
    {
        CrearBasePrincipal();
        AbrirBaseDatos();
        EscribirGuionBase(bd(),
                          "CREATE TABLE TblPrueba (Id INTEGER, Nom TEXT COLLATE ES, Sec TEXT COLLATE ES, Num INTEGER)");
    }

    static BaseDatos& bd() { return ConexionActual(); }

    static void Agregar(int id, const QVariant& nombre, const QVariant& segundo, const QVariant& numero)
    {
        EscribirBase(bd(), "INSERT INTO TblPrueba VALUES (?, ?, ?, ?)", {id, nombre, segundo, numero});
    }

    // Las filas leídas, cada una con sus campos unidos por "|", en el orden de la lectura.
    template <class Lectura>
    static QStringList Textos(Lectura& filas)
    {
        QStringList leidas;
        while (filas.Siguiente()) {
            QStringList campos;
            for (int i = 0; i < filas.Columnas(); ++i) campos << filas.Valor(i).toString();
            leidas << campos.join('|');
        }
        return leidas;
    }

    static QStringList Leidas(const SentenciaLista& sentencia)
    {
        LecturaLista filas(bd(), sentencia);
        return Textos(filas);
    }

    static QStringList Completas(const SentenciaLista& sentencia)
    {
        Consulta filas(bd(), sentencia.sql.toStdString(), sentencia.valores);
        return Textos(filas);
    }
};

QStringList Ordenadas(QStringList filas)
{
    filas.sort();
    return filas;
}

}  // namespace

// Empates que cruzan la última de las primeras, empates que llenan todo lo leído (y siguen
// más allá), nulos, mayúsculas, la ñ, varias claves y órdenes descendentes, listas cortas.
TEST_F(LecturaPrimeros, DaLasMismasFilasQueLaSentenciaCompleta)
{
    const QVariant nombres[] = {QVariant(), "a", "A", "b", "ñ", "n", "Z", "árbol", "arbol"};
    const QVariant numeros[] = {QVariant(), 1, 2, 3};
    for (int i = 1; i <= 120; ++i) Agregar(i, nombres[(i * 5) % 9], i % 2 ? "X" : "x", numeros[(i * 7) % 4]);
    // Cuarenta filas iguales en todo: con 5 primeros llenan lo leído y hace falta la completa.
    for (int i = 121; i <= 160; ++i) Agregar(i, "MISMO", "X", 9);
    const std::vector<std::vector<ClaveOrden>> ordenes = {
        {{"a.Nom"}},
        {{"a.Nom", true}},
        {{"a.Nom"}, {"a.Num", true}},
        {{"a.Num", true}, {"a.Nom"}},
        {{"a.Num"}},
        {{"a.Sec"}, {"a.Num"}, {"a.Nom", true}},
        {{"a.Id"}},
    };
    for (const auto& orden : ordenes) {
        for (int cantidad : {1, 3, 5, 7, 20, 50, 159, 160, 200}) {
            // Claves que son campos (con alias o sin él) y claves que no; comas y paréntesis
            // dentro de un campo; sin repetir, el orden va por campos de la lista.
            const bool porCampos = std::all_of(orden.begin(), orden.end(), [](const ClaveOrden& clave) {
                return clave.expresion == "a.Nom" || clave.expresion == "a.Num";
            });
            for (const char* campos :
                 {"a.Id, a.Nom, a.Num", "ifnull(a.Nom, 'x, (y') AS Nombre, a.Num AS Numero, a.Id", "DISTINCT"}) {
                const bool distinta = QString(campos) == "DISTINCT";
                if (distinta && !porCampos) continue;
                ConstructorLista lista(distinta ? "a.Nom, a.Num" : campos, "TblPrueba AS a");
                if (distinta) lista.Distinta();
                const SentenciaLista sentencia = lista.Ordenar(orden).Primeros(cantidad).Sentencia();
                ASSERT_TRUE(sentencia.corte);
                EXPECT_EQ(Ordenadas(Leidas(sentencia)), Ordenadas(Completas(sentencia)))
                    << sentencia.sql.toStdString() << " primeros " << cantidad;
            }
        }
    }
    // Los cuarenta iguales van todos aunque se pidan cinco: lo leído no alcanza.
    const SentenciaLista iguales = ConstructorLista("a.Id", "TblPrueba AS a")
                                       .Donde("a.Id > ?", {120})
                                       .Ordenar({{"a.Nom"}})
                                       .Primeros(5)
                                       .Sentencia();
    EXPECT_EQ(Leidas(iguales).size(), 40);
}

// Lo leído sale en el orden de la lista y sin las claves que la lectura corta agrega.
TEST_F(LecturaPrimeros, EntregaSoloLosCamposEnSuOrden)
{
    for (int i = 1; i <= 60; ++i) Agregar(i, QString("N%1").arg(61 - i, 3, 10, QChar('0')), "X", i % 3);
    const SentenciaLista sentencia =
        ConstructorLista("a.Id", "TblPrueba AS a").Ordenar({{"a.Num", true}, {"a.Nom"}}).Primeros(4).Sentencia();
    // Num 2 son los Id 2, 5, ..., 59; por nombre ascendente, de los Id altos a los bajos.
    EXPECT_EQ(Leidas(sentencia), QStringList({"59", "56", "53", "50"}));
    LecturaLista filas(bd(), sentencia);
    EXPECT_EQ(filas.Columnas(), 1);
    EXPECT_FALSE(LecturaLista(bd(), ConstructorLista("a.Id", "TblPrueba AS a")
                                        .Donde("a.Num > ?", {5})
                                        .Ordenar({{"a.Nom"}})
                                        .Primeros(50)
                                        .Sentencia())
                     .Siguiente());
}

// Quien cambia la sentencia después de armarla lee lo que cambió, no el corte de antes.
TEST_F(LecturaPrimeros, UnaSentenciaCambiadaDespuesSeLeeTalCual)
{
    for (int i = 1; i <= 10; ++i) Agregar(i, QString("N%1").arg(i, 2, 10, QChar('0')), "X", i);
    SentenciaLista sentencia = ConstructorLista("a.Id", "TblPrueba AS a").Ordenar({{"a.Nom"}}).Primeros(5).Sentencia();
    sentencia.sql += QStringLiteral(" LIMIT ?");
    sentencia.valores << 2;
    EXPECT_EQ(Leidas(sentencia), QStringList({"1", "2"}));
    // Sin primeros no hay corte: la sentencia se lee entera.
    const SentenciaLista todas = ConstructorLista("a.Id", "TblPrueba AS a").Ordenar({{"a.Nom"}}).Sentencia();
    EXPECT_FALSE(todas.corte);
    EXPECT_EQ(Leidas(todas).size(), 10);
}

// Una subconsulta entre las tablas lleva sus valores: van antes que los de las condiciones,
// también en el corte de los primeros y en una parte de una unión.
TEST_F(LecturaPrimeros, LosValoresDeLasTablasVanAntesQueLosDeLasCondiciones)
{
    for (int i = 1; i <= 30; ++i) Agregar(i, QString("N%1").arg(i, 2, 10, QChar('0')), "X", i % 5);
    const auto lista = [] {
        ConstructorLista armada("m.Id", "(SELECT a.Id AS Id, a.Num AS Num FROM TblPrueba AS a WHERE a.Id > ?) AS m",
                                {20});
        armada.Donde("m.Num < ?", {3}).Ordenar({{"m.Id", true}});
        return armada;
    };
    EXPECT_EQ(Completas(lista().Sentencia()), QStringList({"30", "27", "26", "25", "22", "21"}));
    EXPECT_EQ(Leidas(lista().Primeros(2).Sentencia()), QStringList({"30", "27"}));
    EXPECT_EQ(Ordenadas(Completas(lista().Parte())), QStringList({"21", "22", "25", "26", "27", "30"}));
}
