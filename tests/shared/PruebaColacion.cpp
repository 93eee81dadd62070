#include "shared/BaseDatos.h"
#include "shared/Colacion.h"
#include "shared/Configuracion.h"
#include "support/EntornoPrueba.h"

namespace {

TEST(Colacion, IgnoraMayusculasRespetaAcentosYOrdenaLaEnie)
{
    EXPECT_EQ(CompararES("ñandú", "ÑANDÚ"), 0);
    EXPECT_EQ(CompararES("Paracetamol", "PARACETAMOL"), 0);
    EXPECT_NE(CompararES("papa", "papá"), 0);
    EXPECT_LT(CompararES("N", "Ñ"), 0);
    EXPECT_LT(CompararES("ñ", "O"), 0);
    EXPECT_LT(CompararES("nz", "ña"), 0);
    EXPECT_LT(CompararES("arbol", "árbol"), 0);
    EXPECT_LT(CompararES("árbol", "arce"), 0);
    EXPECT_LT(CompararES("ab", "abc"), 0);
}

class ColacionBase : public PruebaQuma {
protected:
    void SetUp() override
    {
        bd = BaseDatos::Crear(Ruta("colacion.mdb"), Configuracion::ClaveBaseDatos());
        bd->EjecutarGuion("CREATE TABLE T (Nom TEXT COLLATE ES)");
        for (const char* nombre : {"oso", "Ñandú", "nube", "árbol", "Zapato", "arbol", "50% desc", "a_b"})
            bd->Ejecutar("INSERT INTO T (Nom) VALUES (?)", {QString::fromUtf8(nombre)});
    }
    QStringList Nombres(const char* sql, const QVariantList& valores = {})
    {
        QStringList nombres;
        Consulta c(*bd, sql, valores);
        while (c.Siguiente()) nombres << c.Texto("Nom");
        return nombres;
    }
    std::unique_ptr<BaseDatos> bd;
};

TEST_F(ColacionBase, LasColumnasDeTextoComparanYOrdenanConLaColacion)
{
    EXPECT_EQ(Nombres("SELECT Nom FROM T WHERE Nom = ?", {"ÑANDÚ"}), QStringList{"Ñandú"});
    EXPECT_EQ(Nombres("SELECT Nom FROM T WHERE Nom = ?", {"ARBOL"}), QStringList{"arbol"});
    EXPECT_EQ(Nombres("SELECT Nom FROM T WHERE Nom > 'n' AND Nom < 'p' ORDER BY Nom"),
              (QStringList{"nube", "Ñandú", "oso"}));
}

TEST_F(ColacionBase, LikeUpperYLowerEntiendenUnicodeYElTextoBuscadoEsLiteral)
{
    EXPECT_EQ(Nombres("SELECT Nom FROM T WHERE Nom LIKE ?", {"ñan%"}), QStringList{"Ñandú"});
    EXPECT_EQ(Nombres("SELECT Nom FROM T WHERE upper(Nom) = ?", {"ÁRBOL"}), QStringList{"árbol"});
    EXPECT_EQ(bd->Valor("SELECT lower('ÑANDÚ')").toString(), "ñandú");
    EXPECT_EQ(Nombres("SELECT Nom FROM T WHERE Nom LIKE ? ESCAPE '\\'", {EscaparLike("50%") + "%"}),
              QStringList{"50% desc"});
    EXPECT_EQ(Nombres("SELECT Nom FROM T WHERE Nom LIKE ? ESCAPE '\\' ORDER BY Nom", {"%" + EscaparLike("_") + "%"}),
              QStringList{"a_b"});
    EXPECT_EQ(Nombres("SELECT Nom FROM T WHERE Nom LIKE ? ORDER BY Nom", {"%b%"}),
              (QStringList{"a_b", "arbol", "árbol", "nube"}));
}

}  // namespace
