#include "support/ApoyoListas.h"

#include "shared/BaseDatos.h"
#include "shared/Colacion.h"
#include "shared/Conexion.h"
#include "shared/SentenciaLista.h"

namespace {

// Los primeros N de una lista y sus empates, sobre una tabla de textos con la colación
// de siempre (sin distinguir mayúsculas, la ñ después de la n).
class PruebaPrimeros : public PruebaListas {
protected:
    PruebaPrimeros()
    {
        Ejecutar("CREATE TABLE TblPrueba (Id INTEGER, Nom TEXT COLLATE ES, Sec TEXT COLLATE ES, Num INTEGER)");
    }

    void Agregar(int id, const QVariant& nombre, const QVariant& segundo = QStringLiteral("X"), int numero = 0)
    {
        Ejecutar("INSERT INTO TblPrueba VALUES (?, ?, ?, ?)", {id, nombre, segundo, numero});
    }

    static QStringList Ids(const SentenciaLista& sentencia)
    {
        Consulta filas(ConexionActual(), sentencia.sql.toStdString(), sentencia.valores);
        QStringList ids;
        while (filas.Siguiente()) ids << filas.Texto(0);
        return ids;
    }

    static ConstructorLista Lista() { return ConstructorLista("a.Id, a.Nom", "TblPrueba AS a"); }
};

QString Nombre(int i) { return QString("N%1").arg(i, 3, 10, QChar('0')); }

}  // namespace

TEST_F(PruebaPrimeros, SinEmpatesSonLosPrimerosEnSuOrden)
{
    Transaccion transaccion(ConexionActual());
    for (int i = 60; i >= 1; --i) Agregar(i, Nombre(i));
    transaccion.Confirmar();
    const QStringList ids = Ids(Lista().Ordenar({{"a.Nom"}}).Primeros(50).Sentencia());
    ASSERT_EQ(ids.size(), 50);
    EXPECT_EQ(ids.first(), "1");
    EXPECT_EQ(ids.last(), "50");
}

TEST_F(PruebaPrimeros, LosQueEmpatanConElUltimoTambienVan)
{
    // Del 50 al 52 el nombre es el mismo, escrito con otras mayúsculas.
    Transaccion transaccion(ConexionActual());
    for (int i = 1; i <= 49; ++i) Agregar(i, Nombre(i));
    Agregar(50, "zeta");
    Agregar(51, "ZETA");
    Agregar(52, "Zeta");
    Agregar(53, "zetas");
    transaccion.Confirmar();
    const QStringList ids = Ids(Lista().Ordenar({{"a.Nom"}}).Primeros(50).Sentencia());
    EXPECT_EQ(ids.size(), 52);
    EXPECT_FALSE(ids.contains("53"));
}

TEST_F(PruebaPrimeros, ElEmpateEsEnTodasLasClavesDelOrden)
{
    Transaccion transaccion(ConexionActual());
    for (int i = 1; i <= 49; ++i) Agregar(i, Nombre(i));
    Agregar(50, "Z", "A");
    Agregar(51, "Z", "A");
    Agregar(52, "Z", "B");  // empata el nombre, no la segunda clave
    transaccion.Confirmar();
    const QStringList ids =
        Ids(ConstructorLista("a.Id", "TblPrueba AS a").Ordenar({{"a.Nom"}, {"a.Sec"}}).Primeros(50).Sentencia());
    EXPECT_EQ(ids.size(), 51);
    EXPECT_FALSE(ids.contains("52"));
}

TEST_F(PruebaPrimeros, LosNulosVanPrimeroYNoSePierden)
{
    Agregar(1, QVariant());
    Agregar(2, QVariant());
    Agregar(3, "B", QVariant());
    Agregar(4, "B", "A");
    Agregar(5, "C");
    // El tercero es (B, nulo): el (B, A) va después y queda fuera.
    EXPECT_EQ(Ids(ConstructorLista("a.Id", "TblPrueba AS a").Ordenar({{"a.Nom"}, {"a.Sec"}}).Primeros(3).Sentencia()),
              QStringList({"1", "2", "3"}));
    // Con el corte en un nulo, los otros nulos empatan con él.
    EXPECT_EQ(Ids(Lista().Ordenar({{"a.Nom"}}).Primeros(1).Sentencia()), QStringList({"1", "2"}));
}

TEST_F(PruebaPrimeros, LaEnieVaDespuesDeLaEneEnElCorte)
{
    Agregar(1, "ÑANDU");
    Agregar(2, "NUBE");
    Agregar(3, "NANDU");
    EXPECT_EQ(Ids(Lista().Ordenar({{"a.Nom"}}).Primeros(2).Sentencia()), QStringList({"3", "2"}));
}

TEST_F(PruebaPrimeros, DescendenteMenosFilasYCondicionesEnlazadas)
{
    for (int i = 1; i <= 6; ++i) Agregar(i, Nombre(i), "X", i * 10);
    EXPECT_EQ(Ids(Lista().Ordenar({{"a.Num", true}}).Primeros(2).Sentencia()), QStringList({"6", "5"}));
    // Con menos filas que el tope, todas; las condiciones cortan antes de contar.
    EXPECT_EQ(Ids(Lista().Donde("a.Num > ?", {30}).Ordenar({{"a.Num"}}).Primeros(50).Sentencia()),
              QStringList({"4", "5", "6"}));
    EXPECT_EQ(Ids(Lista().Donde("a.Num > ?", {20}).Ordenar({{"a.Num"}}).Primeros(2).Sentencia()),
              QStringList({"3", "4"}));
}

TEST_F(PruebaPrimeros, DistintasCuentaLasFilasYaSinRepetir)
{
    // Tres filas iguales cuentan como una sola.
    for (int i = 1; i <= 3; ++i) Agregar(i, "A");
    Agregar(4, "B");
    Agregar(5, "C");
    const SentenciaLista sentencia =
        ConstructorLista("a.Nom", "TblPrueba AS a").Distinta().Ordenar({{"a.Nom"}}).Primeros(2).Sentencia();
    EXPECT_EQ(Ids(sentencia), QStringList({"A", "B"}));
}

TEST_F(PruebaPrimeros, CadaParteDeLaUnionTraeSusPropiosPrimeros)
{
    for (int i = 1; i <= 5; ++i) Agregar(i, Nombre(i), "M");
    for (int i = 6; i <= 7; ++i) Agregar(i, Nombre(i), "I");
    const auto parte = [](const char* clase) {
        return ConstructorLista("a.Id, a.Nom", "TblPrueba AS a")
            .Donde("a.Sec = ?", {clase})
            .Ordenar({{"a.Nom"}})
            .Primeros(3)
            .Parte();
    };
    // Los cinco "M" no desplazan a los dos "I"; el orden es el de la unión.
    EXPECT_EQ(Ids(UnirPartes({parte("I"), parte("M")}, {2})), QStringList({"1", "2", "3", "6", "7"}));
}

// Los primeros con sus empates, contados aparte: toda la lista en su orden, los N primeros
// y los que siguen mientras empaten con el último en todas las claves.
TEST_F(PruebaPrimeros, DaLoMismoQueContarSobreLaListaEnteraConNulosYOrdenesMezclados)
{
    const QVariant nombres[] = {QVariant(), "a", "A", "b", "ñ", "n", "Z", "árbol", "arbol"};
    const QVariant numeros[] = {QVariant(), 1, 2, 3};
    Transaccion transaccion(ConexionActual());
    for (int i = 1; i <= 60; ++i) {
        const QVariant& numero = numeros[(i * 7) % 4];
        Ejecutar("INSERT INTO TblPrueba VALUES (?, ?, 'X', ?)", {i, nombres[(i * 5) % 9], numero});
    }
    transaccion.Confirmar();
    const std::vector<std::vector<ClaveOrden>> ordenes = {
        {{"a.Nom"}}, {{"a.Nom", true}}, {{"a.Nom"}, {"a.Num", true}}, {{"a.Num", true}, {"a.Nom"}}, {{"a.Num"}},
    };
    const auto iguales = [](const QVariant& x, const QVariant& y) {
        if (x.isNull() || y.isNull()) return x.isNull() && y.isNull();
        return x.typeId() == QMetaType::QString ? CompararES(x.toString(), y.toString()) == 0 : x == y;
    };
    for (const auto& orden : ordenes) {
        // La lista entera en su orden, con sus claves.
        QStringList claves;
        for (const ClaveOrden& clave : orden) claves << clave.expresion + (clave.descendente ? " DESC" : "");
        std::vector<std::pair<QString, QVariantList>> todas;
        Consulta filas(ConexionActual(),
                       ("SELECT a.Id, a.Nom, a.Num FROM TblPrueba AS a ORDER BY " + claves.join(", ")).toStdString());
        while (filas.Siguiente()) {
            QVariantList valores;
            for (const ClaveOrden& clave : orden) valores << filas.Valor(clave.expresion == "a.Nom" ? 1 : 2);
            todas.emplace_back(filas.Texto(0), valores);
        }
        for (int cantidad : {1, 3, 7, 20, 59, 60, 100}) {
            QStringList esperados;
            for (size_t i = 0; i < todas.size(); ++i) {
                bool empata = i >= size_t(cantidad);
                for (int k = 0; empata && k < int(orden.size()); ++k)
                    empata = iguales(todas[i].second[k], todas[size_t(cantidad) - 1].second[k]);
                if (i < size_t(cantidad) || empata) esperados << todas[i].first;
                else break;
            }
            QStringList ids = Ids(Lista().Ordenar(orden).Primeros(cantidad).Sentencia());
            ids.sort();
            esperados.sort();
            EXPECT_EQ(ids, esperados) << claves.join(", ").toStdString() << " primeros " << cantidad;
        }
    }
}

TEST_F(PruebaPrimeros, LosPatronesSonLiterales)
{
    Agregar(1, "50%");
    Agregar(2, "500");
    Agregar(3, "A_B");
    Agregar(4, "AXB");
    Agregar(5, "C\\D");
    const auto buscar = [this](const QString& patron) {
        return Ids(Lista().Parecido("a.Nom", patron).Ordenar({{"a.Id"}}).Sentencia());
    };
    EXPECT_EQ(buscar(PatronInicio("50%")), QStringList({"1"}));
    EXPECT_EQ(buscar(PatronExacto("A_B")), QStringList({"3"}));
    EXPECT_EQ(buscar(PatronContiene("\\")), QStringList({"5"}));
    EXPECT_EQ(buscar(PatronContiene("_")), QStringList({"3"}));
    EXPECT_EQ(buscar(PatronInicio("")).size(), 5);
}
