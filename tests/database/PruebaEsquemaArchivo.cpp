#include "database/CrearBaseDatos.h"
#include "database/Esquema.h"
#include "database/EsquemaArchivo.h"
#include "shared/BaseDatos.h"
#include "shared/Configuracion.h"
#include "support/BasesAntiguas.h"
#include "support/EntornoPrueba.h"

#include <QFile>

#include <functional>
#include <memory>

namespace {

// El texto con que el motor arma una tabla o un índice, cambiado en el archivo.
std::string CambiarEsquema(const char* objeto, const char* cambio)
{
    return std::string("PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = ") + cambio + " WHERE name = '" +
           objeto + "'";
}

std::string Reemplazar(const char* objeto, const char* de, const char* a)
{
    return CambiarEsquema(objeto, (std::string("replace(sql, '") + de + "', '" + a + "')").c_str());
}

class EsquemaArchivoPrueba : public PruebaQuma {
protected:
    // Una base del programa con ese cambio, abierta de nuevo (el motor relee su esquema).
    std::unique_ptr<BaseDatos> Cambiada(const std::function<void(const QString&)>& crear, const std::string& sql)
    {
        QFile::remove(Ruta("caso.mdb"));
        crear(Ruta("caso.mdb"));
        BaseDatos::Abrir(Ruta("caso.mdb"), Configuracion::ClaveBaseDatos())->EjecutarGuion(sql);
        return BaseDatos::Abrir(Ruta("caso.mdb"), Configuracion::ClaveBaseDatos(), BaseDatos::Modo::SoloLectura);
    }
};

struct CasoEsquema {
    const char* nombre;
    std::string sql;
    QStringList diferencias;
};

// Cada objeto que no es como el programa lo crea se nombra una vez; la misma sentencia
// escrita de otra forma (comillas, mayúsculas, blancos, comentarios) no es una diferencia,
// y la tabla propia que se crea al usarse puede faltar.
TEST_F(EsquemaArchivoPrueba, CadaObjetoQueNoEsElDelProgramaSeNombra)
{
    const CasoEsquema casos[] = {
        {"la base nueva", "SELECT 1", {}},
        {"la misma sentencia escrita de otra forma",
         CambiarEsquema("TblNiveles",
                        "'create table \"tblniveles\" ( [NivCod] integer,  NivNom text collate \"ES\" "
                        "not null /* nombre */, `NivSgs` TEXT COLLATE ES NOT NULL )'"),
         {}},
        // Para el motor, un blanco que no es ASCII es parte del nombre: la columna sería otra.
        {"un blanco que no es ASCII", Reemplazar("TblNiveles", ", NivNom", ",\u00a0NivNom"), {"TblNiveles"}},
        {"sin la tabla propia de las cuentas", "DROP TABLE TblConsolidacionCnt", {}},
        {"sin una tabla", "DROP TABLE TblNiveles", {"TblNiveles"}},
        {"una vista en lugar de la tabla",
         "DROP TABLE TblNiveles; CREATE VIEW TblNiveles AS SELECT 1 AS NivCod",
         {"TblNiveles"}},
        {"una tabla de más", "CREATE TABLE TblOtra (OtrId INTEGER)", {"TblOtra"}},
        {"un campo obligatorio que no lo es",
         Reemplazar("TblNiveles", "NivNom TEXT COLLATE ES NOT NULL", "NivNom TEXT COLLATE ES"),
         {"TblNiveles"}},
        {"otra colación",
         Reemplazar("TblNiveles", "NivNom TEXT COLLATE ES", "NivNom TEXT COLLATE NOCASE"),
         {"TblNiveles"}},
        {"un valor por omisión",
         Reemplazar("TblLotes", "LotNro TEXT COLLATE ES", "LotNro TEXT COLLATE ES DEFAULT ''X''"),
         {"TblLotes"}},
        // Entre comillas, una palabra clave es parte del nombre del tipo: el campo admite
        // nulos, no compara con la colación del programa o no es clave de nada.
        {"un obligatorio entre comillas",
         Reemplazar("TblSaldos", "SalFch TEXT NOT NULL", "SalFch TEXT \"NOT\" \"NULL\""),
         {"TblSaldos"}},
        {"una colación entre comillas",
         Reemplazar("TblLotes", "LotNro TEXT COLLATE ES", "LotNro TEXT \"COLLATE\" \"ES\""),
         {"TblLotes"}},
        {"una clave entre comillas",
         Reemplazar("TblLotes", "LotId INTEGER", "LotId INTEGER [PRIMARY] `KEY`"),
         {"TblLotes"}},
        {"una relación",
         Reemplazar("TblLotes", "LotAct INTEGER", "LotAct INTEGER REFERENCES TblNiveles (NivCod)"),
         {"TblLotes"}},
        {"otra sentencia detrás de la tabla",
         CambiarEsquema("TblNiveles", "sql || '; DELETE FROM TblLotes'"),
         {"TblNiveles"}},
        {"un índice de menos", "DROP INDEX IdxTblLotes_LotNro", {"IdxTblLotes_LotNro"}},
        {"un índice único",
         Reemplazar("IdxTblLotes_LotNro", "CREATE INDEX", "CREATE UNIQUE INDEX"),
         {"IdxTblLotes_LotNro"}},
        {"el índice con otro nombre",
         "DROP INDEX IdxTblLotes_LotNro; CREATE INDEX OtroNombre ON TblLotes (LotNro)",
         {"OtroNombre", "IdxTblLotes_LotNro"}},
    };
    for (const CasoEsquema& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        auto bd = Cambiada([](const QString& ruta) { CrearBaseDatos(ruta); }, caso.sql);
        EXPECT_EQ(DiferenciasEsquema(*bd, EsquemaVersion12()), caso.diferencias);
    }
}

// La comparación sale de la definición: un campo nuevo en ella se exige en el archivo sin
// tocar nada más, y un archivo que lo tiene es distinto de la definición sin él.
TEST_F(EsquemaArchivoPrueba, UnCampoNuevoEnLaDefinicionSeExigeSinOtroCambio)
{
    const Esquema& v12 = EsquemaVersion12();
    std::vector<DefinicionCampo> campos;
    for (const DefinicionCampo& campo : v12.Definiciones()) {
        campos.push_back(campo);
        if (QLatin1String(campo.tabla) == "TblLotes" && &campo == &v12.Campos("TblLotes").back())
            campos.push_back({"TblLotes", "LotNuevo", TipoCampo::Texto, 20, Opcional});
    }
    std::vector<DefinicionIndice> indices;
    for (const char* tabla : v12.Tablas())
        for (const DefinicionIndice& indice : v12.Indices(QLatin1StringView(tabla))) indices.push_back(indice);
    const Esquema conCampoNuevo(campos, indices);

    auto nueva = BaseDatos::Crear(Ruta("nueva.mdb"), Configuracion::ClaveBaseDatos());
    conCampoNuevo.Crear(*nueva);
    EXPECT_EQ(DiferenciasEsquema(*nueva, conCampoNuevo), QStringList());
    EXPECT_EQ(DiferenciasEsquema(*nueva, v12), QStringList{"TblLotes"});
    CrearBaseDatos(Ruta("hoy.mdb"));
    EXPECT_EQ(DiferenciasEsquema(*BaseDatos::Abrir(Ruta("hoy.mdb"), Configuracion::ClaveBaseDatos()), conCampoNuevo),
              QStringList{"TblLotes"});
}

// Una base de la versión 10 u 11 sólo se actualiza: sus tablas e índices son simples, los
// campos que la definición pone en su versión tienen su tipo, y lo que la actualización
// quita sólo tiene que ser simple.
TEST_F(EsquemaArchivoPrueba, UnaBaseViejaSoloTieneTablasEIndicesSimples)
{
    const CasoEsquema casos[] = {
        {"la base de su versión", "SELECT 1", {}},
        {"una tabla vieja de más, simple", "CREATE TABLE TblVieja (VieId INTEGER, VieNom TEXT COLLATE ES)", {}},
        {"una restricción",
         Reemplazar("TblUsuarios", "UsuPsw TEXT COLLATE ES", "UsuPsw TEXT COLLATE ES CHECK (1)"),
         {"TblUsuarios"}},
        {"una colación entre comillas",
         Reemplazar("TblUsuarios", "UsuNom TEXT COLLATE ES", "UsuNom TEXT \"COLLATE\" \"ES\""),
         {"TblUsuarios"}},
        {"un campo de su versión con otro tipo",
         Reemplazar("TblUsuarios", "UsuNom TEXT COLLATE ES", "UsuNom INTEGER"),
         {"TblUsuarios"}},
        {"un índice con otra sentencia",
         "CREATE INDEX i ON TblPuntos (PunId); " + CambiarEsquema("i", "sql || '; DELETE FROM TblPuntos'"),
         {"i"}},
        {"un índice único", "CREATE UNIQUE INDEX i ON TblPuntos (PunId)", {"i"}},
        {"un disparador", "CREATE TRIGGER t AFTER INSERT ON TblPuntos BEGIN SELECT 1; END", {"t"}},
        {"sin una tabla de las dos versiones", "DROP TABLE TblLotes", {"TblLotes"}},
        {"sin un campo con que se ingresa",
         "CREATE TABLE U (UsuId INTEGER, UsuNom TEXT COLLATE ES); DROP TABLE TblUsuarios; ALTER TABLE U RENAME TO "
         "TblUsuarios",
         {"TblUsuarios.UsuPsw"}},
    };
    for (int version : {10, 11}) {
        for (const CasoEsquema& caso : casos) {
            SCOPED_TRACE(QStringLiteral("%1, versión %2").arg(caso.nombre).arg(version).toStdString());
            auto bd = Cambiada(
                [version](const QString& ruta) {
                    if (version == 10) CrearBaseVersion10(ruta);
                    else CrearBaseVersion11(ruta);
                },
                caso.sql);
            EXPECT_EQ(DiferenciasVersionAnterior(*bd, version), caso.diferencias);
        }
    }
}

}  // namespace
