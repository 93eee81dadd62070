#include "database/Esquema.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "support/EntornoPrueba.h"

#include <QSet>

namespace {

class EsquemaPrueba : public PruebaQuma {
protected:
    void SetUp() override
    {
        CrearBasePrincipal();
        AbrirBaseDatos();
    }
    BaseDatos& Bd() { return ConexionActual(); }
    int Contar(const std::string& sql, const QVariantList& valores = {}) { return Bd().Valor(sql, valores).toInt(); }
};

TEST_F(EsquemaPrueba, LaBaseNuevaTieneCadaTablaYCampoDeLaDefinicion)
{
    const Esquema& esquema = EsquemaVersion12();
    // 102 tablas de siempre y una propia (las cuentas de una importación pendiente).
    ASSERT_EQ(esquema.Tablas().size(), 103u);
    ASSERT_EQ(esquema.Definiciones().size(), 803u);

    QSet<QString> enBase;
    Consulta tablas(Bd(), "SELECT name AS Nombre FROM sqlite_master WHERE type = 'table'");
    while (tablas.Siguiente()) enBase.insert(tablas.Texto("Nombre"));
    QSet<QString> definidas;
    for (const char* tabla : esquema.Tablas()) definidas.insert(tabla);
    EXPECT_EQ(enBase, definidas);

    size_t columnas = 0;
    for (const char* tabla : esquema.Tablas()) {
        const auto campos = esquema.Campos(QLatin1StringView(tabla));
        Consulta info(Bd(), "PRAGMA table_info(" + std::string(tabla) + ")");
        size_t i = 0;
        for (; info.Siguiente(); ++i, ++columnas) {
            ASSERT_LT(i, campos.size()) << tabla;
            const DefinicionCampo& campo = campos[i];
            EXPECT_EQ(info.Texto("name"), campo.campo) << tabla;
            EXPECT_EQ(info.Texto("type"), campo.tipo == TipoCampo::Entero ? "INTEGER" : "TEXT") << campo.campo;
            EXPECT_EQ(info.Entero("notnull") == 1, campo.requerido) << tabla << "." << campo.campo;
            EXPECT_EQ(info.Entero("pk"), 0) << campo.campo;
            EXPECT_TRUE(info.EsNulo("dflt_value")) << campo.campo;
        }
        EXPECT_EQ(i, campos.size()) << tabla;
    }
    EXPECT_EQ(columnas, 803u);
}

TEST_F(EsquemaPrueba, CamposConTipoYObligatoriedadConocidos)
{
    struct Caso {
        const char* tabla;
        const char* campo;
        TipoCampo tipo;
        int longitud;
        bool requerido;
    };
    const Caso casos[] = {
        {.tabla = "TblNiveles", .campo = "NivNom", .tipo = TipoCampo::Texto, .longitud = 50, .requerido = true},
        {.tabla = "TblAdministrativos",
         .campo = "AdmUlt",
         .tipo = TipoCampo::FechaHora,
         .longitud = 0,
         .requerido = true},
        {.tabla = "TblAdministrativos",
         .campo = "AdmVer",
         .tipo = TipoCampo::Entero,
         .longitud = 0,
         .requerido = false},
        {.tabla = "TblProgramacion", .campo = "PgmInc", .tipo = TipoCampo::Entero, .longitud = 0, .requerido = false},
        {.tabla = "TblProgramaciones", .campo = "PgsPer", .tipo = TipoCampo::Texto, .longitud = 50, .requerido = false},
        {.tabla = "TblClasificacion", .campo = "EstCod", .tipo = TipoCampo::Texto, .longitud = 20, .requerido = true},
        {.tabla = "TblUsuarios", .campo = "UsuPsw", .tipo = TipoCampo::Texto, .longitud = 128, .requerido = false},
        {.tabla = "TblObservaciones", .campo = "ObsTxt", .tipo = TipoCampo::Texto, .longitud = 250, .requerido = false},
        {.tabla = "TblErrores", .campo = "ErrFch", .tipo = TipoCampo::FechaHora, .longitud = 0, .requerido = true},
        {.tabla = "TblMovimiento", .campo = "MovFch", .tipo = TipoCampo::FechaHora, .longitud = 0, .requerido = false},
        {.tabla = "TblCPTCPs", .campo = "CPTCPMax", .tipo = TipoCampo::Texto, .longitud = 10, .requerido = true},
    };
    for (const Caso& caso : casos) {
        const DefinicionCampo* campo = EsquemaVersion12().Campo(caso.tabla, caso.campo);
        ASSERT_NE(campo, nullptr) << caso.campo;
        EXPECT_EQ(campo->tipo, caso.tipo) << caso.campo;
        EXPECT_EQ(campo->longitud, caso.longitud) << caso.campo;
        EXPECT_EQ(campo->requerido, caso.requerido) << caso.campo;
    }
    // El orden de los campos de una tabla es el de la definición.
    const auto gestion = EsquemaVersion12().Campos("TblGestion");
    EXPECT_STREQ(gestion.front().campo, "GesId");
    EXPECT_STREQ(gestion.back().campo, "GesAct");
}

TEST_F(EsquemaPrueba, LosNombresSeBuscanSinDistinguirMayusculas)
{
    const Esquema& esquema = EsquemaVersion12();
    EXPECT_TRUE(esquema.TieneTabla("Tblseleccion"));
    EXPECT_EQ(esquema.Campos(QString("tblSELECCION")).size(), 12u);
    ASSERT_NE(esquema.Campo("TblCPTs", "CptId"), nullptr);
    EXPECT_STREQ(esquema.Campo("TblCPTs", "CptId")->campo, "CPTId");
    EXPECT_EQ(esquema.Campo("TblUsuarios", "Usupsw"), esquema.Campo("TblUsuarios", "UsuPsw"));
    EXPECT_FALSE(esquema.TieneTabla("TblRETO"));
    EXPECT_TRUE(esquema.Campos("TblRETO").empty());
    EXPECT_EQ(esquema.Campo("TblSeleccion", "SelSts"), nullptr);
    EXPECT_THROW(esquema.SqlCrearTabla("TblRETO"), std::invalid_argument);
    // La consulta también encuentra la tabla y el campo escritos de otra forma.
    EXPECT_EQ(Contar("SELECT count(*) FROM Tblseleccion WHERE selId = 0"), 1);
}

TEST_F(EsquemaPrueba, ElTextoDeUnaTablaSoloLlevaLaDefinicion)
{
    EXPECT_EQ(EsquemaVersion12().SqlCrearTabla("tblniveles"),
              "CREATE TABLE TblNiveles (NivCod INTEGER, NivNom TEXT COLLATE ES NOT NULL, NivSgs TEXT COLLATE ES "
              "NOT NULL)");
    EXPECT_EQ(EsquemaVersion12().SqlCrearTabla("TblDistribuciones"),
              "CREATE TABLE TblDistribuciones (DisId INTEGER, FinId INTEGER, PrgId INTEGER, DisFch TEXT NOT NULL)");
    // La tabla que ya existe no se vuelve a crear ni se reemplaza.
    EXPECT_THROW(EsquemaVersion12().CrearTabla(Bd(), "TblNiveles"), ErrorBaseDatos);
    EXPECT_EQ(Contar("SELECT count(*) FROM TblNiveles"), 1);
}

TEST_F(EsquemaPrueba, LosIndicesExistenYNingunoRechazaFilasRepetidas)
{
    int esperados = 0;
    for (const char* tabla : EsquemaVersion12().Tablas()) {
        for (const std::string& sql : EsquemaVersion12().SqlCrearIndices(QLatin1StringView(tabla))) {
            ++esperados;
            EXPECT_EQ(Contar("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND sql = ?",
                             {QString::fromStdString(sql)}),
                      1)
                << sql;
        }
    }
    EXPECT_GT(esperados, 50);
    EXPECT_EQ(Contar("SELECT count(*) FROM sqlite_master WHERE type = 'index'"), esperados);
    EXPECT_EQ(Contar("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND sql LIKE '%UNIQUE%'"), 0);
    // Otra fila con la clave 0 y con el mismo código entra sin problema.
    EscribirBase(Bd(), "INSERT INTO TblSeleccion (SelId, SelCod) SELECT SelId, SelCod FROM TblSeleccion");
    EXPECT_EQ(Contar("SELECT count(*) FROM TblSeleccion WHERE SelId = 0"), 2);
}

TEST_F(EsquemaPrueba, CadaTextoComparaConLaColacionESYCadaFechaComoTextoIso)
{
    Transaccion transaccion(Bd());  // se deshace al final
    int textos = 0;
    int fechas = 0;
    for (const char* tabla : EsquemaVersion12().Tablas()) {
        std::string nombres;
        std::string marcas;
        QVariantList valores;
        for (const DefinicionCampo& campo : EsquemaVersion12().Campos(QLatin1StringView(tabla))) {
            nombres += std::string(nombres.empty() ? "" : ", ") + campo.campo;
            marcas += std::string(marcas.empty() ? "?" : ", ?");
            if (campo.tipo == TipoCampo::Entero) valores << 7;
            else if (campo.tipo == TipoCampo::Texto) valores << QString("ñandú");
            else valores << QDate(2024, 1, 31);
        }
        EscribirBase(Bd(), "DELETE FROM " + std::string(tabla));
        EscribirBase(Bd(), "INSERT INTO " + std::string(tabla) + " (" + nombres + ") VALUES (" + marcas + ")", valores);
        for (const DefinicionCampo& campo : EsquemaVersion12().Campos(QLatin1StringView(tabla))) {
            const std::string desde = " FROM " + std::string(tabla) + " WHERE " + campo.campo;
            if (campo.tipo == TipoCampo::Texto) {
                ++textos;
                EXPECT_EQ(Contar("SELECT count(*)" + desde + " = ?", {"ÑANDÚ"}), 1) << tabla << "." << campo.campo;
                EXPECT_EQ(Contar("SELECT count(*)" + desde + " > ? AND " + campo.campo + " < ?", {"NZZZ", "O"}), 1)
                    << tabla << "." << campo.campo;
                EXPECT_EQ(Contar("SELECT count(*)" + desde + " = ?", {"nandu"}), 0) << tabla << "." << campo.campo;
            } else if (campo.tipo == TipoCampo::FechaHora) {
                ++fechas;
                EXPECT_EQ(Contar("SELECT count(*)" + desde + " BETWEEN ? AND ?",
                                 {QDate(2024, 1, 1), QDate(2024, 2, 1)}),
                          1)
                    << tabla << "." << campo.campo;
            }
        }
    }
    EXPECT_EQ(textos, 251);
    EXPECT_EQ(fechas, 22);
}

TEST_F(EsquemaPrueba, UnaColumnaDeTextoOrdenaLaEnieEntreLaNYLaO)
{
    for (const char* nombre : {"OSO", "ñandú", "NUBE", "nácar"})
        EscribirBase(Bd(), "INSERT INTO TblNiveles (NivCod, NivNom, NivSgs) VALUES (1, ?, 'X')", {nombre});
    QStringList orden;
    Consulta consulta(Bd(), "SELECT NivNom AS Nombre FROM TblNiveles WHERE NivCod = 1 ORDER BY NivNom");
    while (consulta.Siguiente()) orden << consulta.Texto("Nombre");
    EXPECT_EQ(orden, (QStringList{"nácar", "NUBE", "ñandú", "OSO"}));
    EXPECT_EQ(Bd().Valor("SELECT NivNom FROM TblNiveles WHERE NivNom = ?", {"ÑANDÚ"}).toString(), "ñandú");
    EXPECT_EQ(Contar("SELECT count(*) FROM TblNiveles WHERE NivNom = ?", {"NANDU"}), 0);
}

}  // namespace
