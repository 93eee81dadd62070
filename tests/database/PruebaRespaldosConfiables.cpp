#include "RespaldoConfiable.h"

#include "database/Respaldos.h"
#include "shared/BackUp.h"
#include "shared/Claves.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Programa.h"
#include "shared/ValoresIngreso.h"
#include "support/ArchivosHostiles.h"
#include "support/BasesAntiguas.h"

#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const QString kDanado = QStringLiteral("El Back Up que intenta abrir esta dañado\n(%1).");

// Una conexión del motor sin nada del programa: otro programa sobre el mismo archivo.
struct ConexionAjena {
    explicit ConexionAjena(const QString& ruta)
    {
        sqlite3_open(QFile::encodeName(ruta).constData(), &db);
        const QByteArray clave = Configuracion::ClaveBaseDatos().toUtf8();
        sqlite3_key(db, clave.constData(), int(clave.size()));
        Ejecutar("PRAGMA cipher_page_size = 1024; PRAGMA kdf_iter = 64000;");
    }
    ~ConexionAjena() { sqlite3_close_v2(db); }
    QString Ejecutar(const char* sql)
    {
        QString resultado;
        sqlite3_exec(
            db, sql,
            [](void* r, int, char** valores, char**) {
                *static_cast<QString*>(r) = QString::fromUtf8(valores[0] ? valores[0] : "");
                return 0;
            },
            &resultado, nullptr);
        return resultado;
    }
    sqlite3* db = nullptr;
};

class RespaldosConfiables : public RespaldoConfiable {
protected:
    // Intenta restaurar y comprueba que la base no cambió en nada.
    void Rechazar(const QString& relativa, const QString& mensaje)
    {
        const QByteArray base = Contenido("bdQuma.mdb");
        servicios.Limpiar();
        servicios.Responder({true, true});
        EXPECT_EQ(RestaurarRespaldo(Ruta(relativa)), 0);
        EXPECT_EQ(servicios.UltimoTexto(), mensaje);
        EXPECT_EQ(Contenido("bdQuma.mdb"), base);
        EXPECT_TRUE(QDir(CarpetaPrograma()).entryList({"*.quma-tmp"}, QDir::Files).isEmpty());
    }
};

// A la base que reemplaza a la de la institución no le puede faltar nada de su versión:
// sin TblUsuarios o sin UsuPsw nadie vuelve a ingresar.
TEST_F(RespaldosConfiables, UnBackUpIncompletoNoSeRestaura)
{
    {
        auto bd = BaseDatos::Crear(Ruta("r/minimo.qum"), Configuracion::ClaveBaseDatos());
        EscribirGuionBase(*bd,
                          "CREATE TABLE TblPuntos (PunId INTEGER); CREATE TABLE TblAdministrativos (AdmVer INTEGER);"
                          "INSERT INTO TblAdministrativos VALUES (12)");
    }
    GuardarBackUp("r/bueno.qum");
    QFile::copy(Ruta("r/bueno.qum"), Ruta("r/sinusuarios.qum"));
    Abrir("r/sinusuarios.qum")->EjecutarGuion("DROP TABLE TblUsuarios");
    QFile::copy(Ruta("r/bueno.qum"), Ruta("r/sinclave.qum"));
    Abrir("r/sinclave.qum")
        ->EjecutarGuion(
            "CREATE TABLE U AS SELECT UsuId, UsuNom FROM TblUsuarios; DROP TABLE "
            "TblUsuarios; ALTER TABLE U RENAME TO TblUsuarios");

    for (const char* nombre : {"minimo.qum", "sinusuarios.qum", "sinclave.qum"}) {
        SCOPED_TRACE(nombre);
        Rechazar(QStringLiteral("r/") + nombre, kDanado.arg(nombre));
    }
    servicios.Responder({true, true});
    EXPECT_EQ(RestaurarRespaldo(Ruta("r/bueno.qum")), 12);
}

// Un Back Up con el que nadie podría volver a ingresar no reemplaza la base: sin cuentas,
// con todas inactivas, con contraseñas que no son un resumen ni caben en su columna, o sin
// las filas que lee el ingreso. Tampoco con una sola cuenta que la caja de ingreso no puede
// escribir (mayúsculas y dígitos, hasta 10) o cuya contraseña no puede coincidir, ni con
// una cuenta cuya sesión no entra a trabajar, ni con un esquema que no es el que el programa
// crea para su versión. La base sigue igual y su cuenta sigue entrando.
TEST_F(RespaldosConfiables, UnBackUpSinCuentaQueIngreseNoSeRestaura)
{
    struct Caso {
        const char* nombre;
        const char* sql;
        bool restaura;
        // La cuenta que entra en la base restaurada.
        const char* usuario = "OTRO";
        const char* clave = "CLAVE";
        // El Back Up que se cambia: uno de hoy o uno de la versión 11.
        const char* base = "bueno.qum";
    };
#define RESUMEN_CARO \
    "$argon2id$v=19$m=8,t=4294967295,p=1$c2FsdHNhbHRzYWx0c2FsdA$AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
#define SOLO_CUENTA(nombre, clave)                                                                                  \
    "UPDATE TblUsuarios SET UsuAct = 0; INSERT INTO TblUsuarios (UsuId, UsuNom, UsuPsw, UsuAct) VALUES (9, " nombre \
    ", " clave ", 1)"
#define ETAPA(codigo) "INSERT INTO TblRestriccion (RstId, RstCod) VALUES (1, " codigo ")"
// La única cuenta con esa clave, con usuarios ya registrados (etapa 5).
#define CUENTA_CLAVE(clave)                                                                                     \
    "UPDATE TblUsuarios SET UsuAct = 0; INSERT INTO TblUsuarios (UsuId, UsuNom, UsuPsw, UsuAct) VALUES (" clave \
    ", 'OTRO', 'CLAVE', 1); " ETAPA("5")
// El texto con que el motor arma una tabla o un índice, cambiado en el archivo.
#define ESQUEMA(tabla, cambio) \
    "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = " cambio " WHERE name = '" tabla "'"
    const Caso casos[] = {
        {"sincuentas.qum", "DELETE FROM TblUsuarios", false},
        {"inactivas.qum", "UPDATE TblUsuarios SET UsuAct = 0", false},
        {"clavegrande.qum", "UPDATE TblUsuarios SET UsuPsw = hex(zeroblob(5242880))", false},
        {"clavebinaria.qum", "UPDATE TblUsuarios SET UsuPsw = x'00ff'", false},
        {"clavevacia.qum", "UPDATE TblUsuarios SET UsuPsw = ''", false},
        {"sinnombre.qum", "UPDATE TblUsuarios SET UsuNom = NULL", false},
        {"sinadministrativo.qum", "DELETE FROM TblAdministrativos", false},
        {"sinetapa.qum", "DELETE FROM TblRestriccion", false},
        {"sinpuntocero.qum", "DELETE FROM TblPuntos WHERE PunId = 0", false},
        {"resumenroto.qum", SOLO_CUENTA("'OTRO'", "'$argon2'"), false},
        {"resumencorto.qum", SOLO_CUENTA("'OTRO'", "'$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$'"), false},
        {"nombreconespacio.qum", SOLO_CUENTA("'ANA MARIA'", "'CLAVE'"), false},
        {"nombrelargo.qum", SOLO_CUENTA("'ANAMARIALUZ'", "'CLAVE'"), false},
        {"claveminuscula.qum", SOLO_CUENTA("'OTRO'", "'clave'"), false},
        {"clavelarga.qum", SOLO_CUENTA("'OTRO'", "'CLAVE123456'"), false},
        {"claveconespacio.qum", SOLO_CUENTA("'OTRO'", "'CLA VE'"), false},
        // El ingreso toma la primera fila de un nombre: una segunda que serviría no lo salva.
        {"primerarota.qum",
         SOLO_CUENTA("'OTRO'", "'$argon2'") "; INSERT INTO TblUsuarios (UsuId, UsuNom, UsuPsw, UsuAct) "
                                            "VALUES (10, 'OTRO', 'CLAVE', 1)",
         false},
        // La caja escribe INA, que no es el nombre guardado con la i sin punto.
        {"isinpunto.qum", SOLO_CUENTA("'ıNA'", "'CLAVE'"), false},
        // Un resumen que pide cuatro mil millones de pasadas dejaría el ingreso colgado.
        {"resumencaro.qum", SOLO_CUENTA("'OTRO'", "'" RESUMEN_CARO "'"), false},
        // Lo que el ingreso y el arranque leen como enteros tiene que caber.
        {"busquedagrande.qum", "UPDATE TblUsuarios SET UsuBus = 99999999999", false},
        {"alertareal.qum", "UPDATE TblUsuarios SET UsuSdo = 1e300", false},
        {"etapagrande.qum", "UPDATE TblRestriccion SET RstCod = 99999999999", false},
        {"nivelgrande.qum", "UPDATE TblAdministrativos SET AdmNiv = 99999999999", false},
        {"tipogrande.qum", "UPDATE TblAdministrativos SET AdmTip = 4294967297", false},
        {"configuraciongrande.qum", "UPDATE TblAdministrativos SET AdmCt3 = -4294967297", false},
        {"gestiongrande.qum", "INSERT INTO TblGestion (GesId, GesNro) VALUES (1, 99999999999)", false},
        // La etapa guardada es una de las del programa; la 16 sólo vive en memoria.
        {"etapa99.qum", SOLO_CUENTA("'OTRO'", "'CLAVE'") "; " ETAPA("99"), false},
        {"etapa17.qum", SOLO_CUENTA("'OTRO'", "'CLAVE'") "; " ETAPA("17"), false},
        {"etapanegativa.qum", SOLO_CUENTA("'OTRO'", "'CLAVE'") "; " ETAPA("-1"), false},
        {"etapa16.qum", SOLO_CUENTA("'OTRO'", "'CLAVE'") "; " ETAPA("16"), false},
        // Con usuarios registrados el ingreso deja inactiva la cuenta del primer ingreso, y también
        // a la cuenta cuya clave no es 1 o más (nula, unos bytes, 0, negativa), aunque su primera
        // fila sea la única mala.
        {"primeracuentaetapa4.qum", ETAPA("4"), false},
        {"primeracuentaconotra.qum",
         "INSERT INTO TblUsuarios (UsuId, UsuNom, UsuPsw, UsuAct) VALUES (9, 'OTRO', '$argon2', 1); " ETAPA("5"),
         false},
        {"clavenula.qum", CUENTA_CLAVE("NULL"), false},
        {"clavebytes.qum", CUENTA_CLAVE("x'01'"), false},
        {"clavecero.qum", CUENTA_CLAVE("0"), false},
        {"clavenegativa.qum", CUENTA_CLAVE("-5"), false},
        {"primerafilasinclave.qum",
         CUENTA_CLAVE(
             "NULL") "; INSERT INTO TblUsuarios (UsuId, UsuNom, UsuPsw, UsuAct) VALUES (10, 'OTRO', 'CLAVE', 1)",
         false},
        // El par de sólo reportes gana a la cuenta de su nombre y su contraseña: sólo deja leer.
        {"parreportes.qum", SOLO_CUENTA("'KWOTE'", "'KWOTE'") "; " ETAPA("7"), false},
        // Un valor que ninguna comprobación nombraba: la clave de la última gestión, que lee el
        // primer arranque. La comprobación corre el cargador de la sesión y lo sigue.
        {"gestionclavegrande.qum", "INSERT INTO TblGestion (GesId, GesNro) VALUES (99999999999, 2026)", false},
        // Una etapa sin código no es la 0, y cada valor que el ingreso lee es uno de los que el
        // programa escribe: tipo de instalación 0 a 2, nivel 0 a 6, un año que una fecha lleva.
        {"etapanula.qum", SOLO_CUENTA("'OTRO'", "'CLAVE'") "; " ETAPA("NULL"), false},
        {"tipo7.qum", "UPDATE TblAdministrativos SET AdmTip = 7", false},
        {"tiponegativo.qum", "UPDATE TblAdministrativos SET AdmTip = -1", false},
        {"nivel9.qum", "UPDATE TblAdministrativos SET AdmNiv = 9", false},
        {"nivelnegativo.qum", "UPDATE TblAdministrativos SET AdmNiv = -1", false},
        {"gestion0.qum", "INSERT INTO TblGestion (GesId, GesNro) VALUES (1, 0)", false},
        {"gestionnegativa.qum", "INSERT INTO TblGestion (GesId, GesNro) VALUES (1, -5)", false},
        {"gestion10000.qum", "INSERT INTO TblGestion (GesId, GesNro) VALUES (1, 10000)", false},
        // El esquema es el que el programa crea, objeto por objeto: una restricción que el
        // ingreso o un guardado no cumplen, un índice con otra sentencia detrás, una vista en
        // lugar de una tabla, una columna de más o de otro tipo, un índice de más o de menos.
        {"restriccionversion.qum",
         ESQUEMA("TblAdministrativos",
                 "replace(sql, 'AdmVSi TEXT COLLATE ES', 'AdmVSi TEXT COLLATE ES CHECK "
                 "(AdmVSi IS NULL OR length(AdmVSi) < 3)')"),
         false},
        {"restriccionclave.qum",
         SOLO_CUENTA("'OTRO'", "'CLAVE'") "; " ESQUEMA("TblUsuarios",
                                                       "replace(sql, 'UsuPsw TEXT COLLATE ES', 'UsuPsw TEXT COLLATE ES "
                                                       "CHECK (length(UsuPsw) < 20)')"),
         false},
        {"restriccionlibro.qum",
         ESQUEMA("TblMovimiento", "replace(sql, 'MovEnt INTEGER', 'MovEnt INTEGER CHECK (MovEnt IS NULL)')"), false},
        {"indiceconsentencia.qum", ESQUEMA("IdxTblUsuarios_UsuNom", "sql || '; DELETE FROM TblUsuarios'"), false},
        {"vistaenlugardetabla.qum", "DROP TABLE TblLotes; CREATE VIEW TblLotes AS SELECT 1 AS LotId", false},
        {"columnademas.qum", "ALTER TABLE TblLotes ADD COLUMN LotExtra INTEGER", false},
        {"columnaotrotipo.qum", ESQUEMA("TblLotes", "replace(sql, 'LotNro TEXT COLLATE ES', 'LotNro INTEGER')"), false},
        {"indicedemas.qum", "CREATE INDEX IdxOtro ON TblLotes (LotNro)", false},
        {"sinindice.qum", "DROP INDEX IdxTblLotes_LotNro", false},
        // Uno de la versión 11 también, antes de actualizarlo: la actualización no ejecuta su
        // índice ni se lleva su restricción.
        {"v11indiceconsentencia.qum",
         "CREATE INDEX i ON TblIMMAs (IMMAId); " ESQUEMA("i", "sql || '; DELETE FROM TblMovimiento'"), false, "QUMA",
         "KEBU", "viejo11.qum"},
        {"v11restriccion.qum",
         ESQUEMA("TblUsuarios",
                 "replace(sql, 'UsuPsw TEXT COLLATE ES', 'UsuPsw TEXT COLLATE ES CHECK (length(UsuPsw) < "
                 "20)')"),
         false, "QUMA", "KEBU", "viejo11.qum"},
        // Una contraseña en claro que la caja puede escribir sí sirve: el ingreso la vuelve
        // resumen. El nombre se busca sin distinguir mayúsculas.
        {"claveenclaro.qum", SOLO_CUENTA("'OTRO'", "'CLAVE'"), true},
        {"nombreminuscula.qum", SOLO_CUENTA("'otro'", "'CLAVE'"), true},
        {"segundarota.qum",
         SOLO_CUENTA("'OTRO'", "'CLAVE'") "; INSERT INTO TblUsuarios (UsuId, UsuNom, UsuPsw, UsuAct) "
                                          "VALUES (10, 'OTRO', '$argon2', 1)",
         true},
        // Y las que entran a trabajar: la última etapa que se guarda, la primera cuenta mientras
        // la instalación empieza, la clave 1, el nombre del par de reportes con otra contraseña.
        {"etapa15.qum", SOLO_CUENTA("'OTRO'", "'CLAVE'") "; " ETAPA("15"), true},
        {"primeracuentaetapa3.qum", ETAPA("3"), true, "QUMA", "KEBU"},
        {"claveuno.qum", CUENTA_CLAVE("1"), true},
        {"reportesotraclave.qum", SOLO_CUENTA("'KWOTE'", "'OTRA'") "; " ETAPA("7"), true, "KWOTE", "OTRA"},
        {"tipodosnivelseis.qum", "UPDATE TblAdministrativos SET AdmTip = 2, AdmNiv = 6", true, "QUMA", "KEBU"},
    };
#undef ESQUEMA
#undef CUENTA_CLAVE
#undef ETAPA
#undef SOLO_CUENTA
#undef RESUMEN_CARO
    GuardarBackUp("r/bueno.qum");
    CrearBaseVersion11(Ruta("r/viejo11.qum"), 2013);
    AgregarCuentaIngreso(*Abrir("r/viejo11.qum"));
    const auto ingresa = [this] {
        auto bd = Abrir("bdQuma.mdb");
        const QString guardada = bd->Valor("SELECT UsuPsw FROM TblUsuarios WHERE UsuNom = ? AND UsuAct = 1",
                                           {Configuracion::UsuarioInicial()})
                                     .toString();
        return VerificarClave(Configuracion::ClaveInicial(), guardada) != ResultadoClave::Incorrecta;
    };
    ASSERT_TRUE(ingresa());
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const QString relativa = QStringLiteral("r/") + caso.nombre;
        QFile::copy(Ruta(QStringLiteral("r/") + caso.base), Ruta(relativa));
        Abrir(relativa)->EjecutarGuion(caso.sql);
        if (caso.restaura) {
            // La copia de seguridad de la restauración anterior lleva el mismo minuto en su nombre.
            QDir(Ruta("Seguridad")).removeRecursively();
            servicios.Limpiar();
            servicios.Responder({true, true});
            EXPECT_EQ(RestaurarRespaldo(Ruta(relativa)), 12);
            // Lo que se escribe en la caja encuentra la cuenta y su contraseña coincide.
            const QString guardada =
                Abrir("bdQuma.mdb")
                    ->Valor("SELECT UsuPsw FROM TblUsuarios WHERE UsuNom = ? AND UsuAct = 1", {caso.usuario})
                    .toString();
            EXPECT_NE(VerificarClave(caso.clave, guardada), ResultadoClave::Incorrecta);
            continue;
        }
        // El Back Up sin fila administrativa no tiene versión: el mismo mensaje de dañado.
        Rechazar(relativa, kDanado.arg(caso.nombre));
        EXPECT_TRUE(ingresa());
    }
}

// Los saldos salen del libro: un Back Up con una fila del libro de otro tipo es un Back Up
// dañado, como lo sería ese libro en un archivo de consolidación. Un libro sano se restaura.
TEST_F(RespaldosConfiables, UnBackUpConElLibroDeOtroTipoNoSeRestaura)
{
    struct Caso {
        const char* nombre;
        const char* fila;
        bool restaura;
    };
    const Caso casos[] = {
        {"cantidadletras.qum", "1, 1, 1, '2026-03-01', '12abc', 0", false},
        {"cantidadnegativa.qum", "1, 1, 1, '2026-03-01', -3, 0", false},
        {"sinlote.qum", "1, 1, NULL, '2026-03-01', 5, 0", false},
        {"fechamala.qum", "1, 1, 1, '2026-13-01', 5, 0", false},
        {"fechacontexto.qum", "1, 1, 1, '2026-03-01xyz', 5, 0", false},
        {"fechabytes.qum", "1, 1, 1, x'323032362d30332d3031', 5, 0", false},
        {"fuentetexto.qum", "1, 1, 1, '2026-03-01', 5, 'A'", false},
        {"librosano.qum", "1, 1, 1, '2026-03-01 10:20:00', 5, 2", true},
    };
    GuardarBackUp("r/bueno.qum");
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const QString relativa = QStringLiteral("r/") + caso.nombre;
        QFile::copy(Ruta("r/bueno.qum"), Ruta(relativa));
        Abrir(relativa)->EjecutarGuion(
            std::string("INSERT INTO TblMovimiento (MovId, SelId, LotId, MovFch, MovEnt, FinId) VALUES (2, 1, 1, "
                        "'2026-02-01', 1, 1); INSERT INTO TblMovimiento (MovId, SelId, LotId, MovFch, MovEnt, FinId) "
                        "VALUES (") +
            caso.fila + ")");
        if (caso.restaura) {
            servicios.Limpiar();
            servicios.Responder({true, true});
            EXPECT_EQ(RestaurarRespaldo(Ruta(relativa)), 12);
            continue;
        }
        Rechazar(relativa, kDanado.arg(caso.nombre));
    }
}

// Un Back Up viejo que no se puede actualizar no llega a reemplazar la base: se actualiza
// antes en una copia privada.
TEST_F(RespaldosConfiables, UnBackUpViejoQueNoSeActualizaNoSeRestaura)
{
    CrearBaseVersion11(Ruta("r/v11.qum"), 2013);
    AgregarCuentaIngreso(*Abrir("r/v11.qum"));
    // La actualización agrega UsuVto: una base que ya la tiene no se puede actualizar.
    Abrir("r/v11.qum")->EjecutarGuion("ALTER TABLE TblUsuarios ADD COLUMN UsuVto TEXT");
    CrearBaseVersion11(Ruta("r/v11sintabla.qum"), 2013);
    AgregarCuentaIngreso(*Abrir("r/v11sintabla.qum"));
    Abrir("r/v11sintabla.qum")->EjecutarGuion("DROP TABLE TblEstablecimientos");
    const QByteArray base = Contenido("bdQuma.mdb");

    for (const char* nombre : {"v11.qum", "v11sintabla.qum"}) {
        SCOPED_TRACE(nombre);
        servicios.Limpiar();
        servicios.Responder({true, true});
        EXPECT_EQ(RestaurarRespaldo(Ruta(QStringLiteral("r/") + nombre)), 0);
        EXPECT_EQ(servicios.UltimoTexto(), QStringLiteral("El Back Up que intenta abrir no se pudo actualizar a la "
                                                          "versión 12.\nNo se abrió el Back Up: la información del "
                                                          "Sistema QUMA no cambió.\n(%1).")
                                               .arg(nombre));
        EXPECT_EQ(Contenido("bdQuma.mdb"), base);
        EXPECT_EQ(GestionActual, 2026);
        EXPECT_EQ(Archivos(), (QStringList{"bdQuma.mdb", "r/v11.qum", "r/v11sintabla.qum"}));
    }
}

// Un Back Up viejo se juzga también como queda actualizado, que es la base con que se
// trabajará: su única cuenta es la del primer ingreso y ya hay usuarios registrados.
TEST_F(RespaldosConfiables, UnBackUpViejoConElQueNadieTrabajariaActualizadoNoSeRestaura)
{
    CrearBaseVersion11(Ruta("r/v11.qum"), 2013);
    AgregarCuentaIngreso(*Abrir("r/v11.qum"));
    Abrir("r/v11.qum")->EjecutarGuion("UPDATE TblUsuarios SET UsuId = 0");
    Rechazar("r/v11.qum", kDanado.arg("v11.qum"));
    EXPECT_EQ(GestionActual, 2026);
    EXPECT_EQ(Archivos(), (QStringList{"bdQuma.mdb", "r/v11.qum"}));
}

// Un Back Up guardado en modo WAL no deja la base en ese modo, y un Back Up de una base
// con cambios todavía en su WAL los lleva todos.
TEST_F(RespaldosConfiables, ElModoWalNoPierdeFilas)
{
    EscribirConfiguracion("[BaseDatos]\nEsperaBloqueoMs=200\n");
    GuardarBackUp("r/wal.qum");
    {
        ConexionAjena ajena(Ruta("r/wal.qum"));
        ajena.Ejecutar("PRAGMA journal_mode = WAL");
    }
    servicios.Responder({true, true});
    ASSERT_EQ(RestaurarRespaldo(Ruta("r/wal.qum")), 12);
    EXPECT_EQ(ConexionAjena(Ruta("bdQuma.mdb")).Ejecutar("PRAGMA journal_mode"), "delete");
    EXPECT_FALSE(QFileInfo::exists(Ruta("bdQuma.mdb-wal")));

    // Otro programa deja filas confirmadas en el WAL y sigue abierto.
    ConexionAjena ajena(Ruta("bdQuma.mdb"));
    ajena.Ejecutar("PRAGMA journal_mode = WAL");
    ajena.Ejecutar("PRAGMA wal_autocheckpoint = 0");
    ajena.Ejecutar("INSERT INTO TblGestion (GesId, GesNro) VALUES (77, 2077)");
    ASSERT_TRUE(QFileInfo(Ruta("bdQuma.mdb-wal")).size() > 0);
    GuardarBackUp("r/despues.qum");
    EXPECT_EQ(Abrir("r/despues.qum")->Valor("SELECT GesNro FROM TblGestion WHERE GesId = 77").toInt(), 2077);
}

// Una tubería con nombre de Back Up no cuelga la restauración: se rechaza sin leerla.
TEST_F(RespaldosConfiables, UnArchivoQueNoEsComunSeRechaza)
{
#ifdef Q_OS_WIN
    GTEST_SKIP();
#else
    ASSERT_EQ(::mkfifo(QFile::encodeName(Ruta("r/tuberia.qum")).constData(), 0600), 0);
    QDir().mkpath(Ruta("r/carpeta.qum"));
    for (const char* nombre : {"tuberia.qum", "carpeta.qum"}) {
        SCOPED_TRACE(nombre);
        Vigilante vigilante(nombre, 60);
        Rechazar(QStringLiteral("r/") + nombre,
                 QStringLiteral("El archivo no es valido o esta dañado.\n(%1).").arg(nombre));
    }
#endif
}

// La base principal misma, o un enlace a ella, no se abre como Back Up: copiarla por sus
// bytes soltaría los bloqueos del programa sobre ella. Tampoco un Back Up con un WAL o un
// diario pendiente a su lado: sus bytes solos no son su contenido. Un diario vacío o ya
// cerrado (encabezado en ceros) no cuenta.
TEST_F(RespaldosConfiables, LaBaseMismaOUnBackUpConDiarioPendienteSeRechaza)
{
    GuardarBackUp("r/bueno.qum");
    const auto escribir = [this](const QString& relativa, const QByteArray& bytes) {
        QFile archivo(Ruta(relativa));
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
        archivo.write(bytes);
    };
    QStringList rechazados{"bdQuma.mdb"};
    ASSERT_TRUE(QFile::link(Ruta("bdQuma.mdb"), Ruta("r/enlace.qum")));
    rechazados << "r/enlace.qum";
#ifndef Q_OS_WIN
    ASSERT_EQ(::link(QFile::encodeName(Ruta("bdQuma.mdb")).constData(),
                     QFile::encodeName(Ruta("r/duro.qum")).constData()),
              0);
    rechazados << "r/duro.qum";
#endif
    QFile::copy(Ruta("r/bueno.qum"), Ruta("r/conwal.qum"));
    escribir("r/conwal.qum-wal", QByteArray(4096, 'x'));
    QFile::copy(Ruta("r/bueno.qum"), Ruta("r/condiario.qum"));
    escribir("r/condiario.qum-journal", QByteArray::fromHex("d9d505f920a163d7") + QByteArray(1016, '\0'));
    rechazados << "r/conwal.qum"
               << "r/condiario.qum";
    for (const QString& relativa : rechazados) {
        SCOPED_TRACE(relativa.toStdString());
        Rechazar(relativa,
                 QStringLiteral("El archivo no es valido o esta dañado.\n(%1).").arg(QFileInfo(relativa).fileName()));
    }

    for (const QByteArray& diario : {QByteArray(), QByteArray(1024, '\0')}) {
        QFile::remove(Ruta("r/cerrado.qum"));
        QFile::copy(Ruta("r/bueno.qum"), Ruta("r/cerrado.qum"));
        escribir("r/cerrado.qum-journal", diario);
        QDir(Ruta("Seguridad")).removeRecursively();
        servicios.Limpiar();
        servicios.Responder({true, true});
        EXPECT_EQ(RestaurarRespaldo(Ruta("r/cerrado.qum")), 12) << servicios.UltimoTexto().toStdString();
    }
}

// Guardar un Back Up no compacta la base en su lugar: el Back Up sale compactado y
// comprobado, y la copia de seguridad es la misma copia.
TEST_F(RespaldosConfiables, ElBackUpSaleCompactadoSinTocarLaBase)
{
    {
        auto bd = Abrir("bdQuma.mdb");
        EscribirGuionBase(*bd,
                          "CREATE TABLE TblRelleno (a); INSERT INTO TblRelleno VALUES (zeroblob(400000));"
                          "DROP TABLE TblRelleno");
    }
    const QByteArray base = Contenido("bdQuma.mdb");
    QDir().mkpath(Ruta("Seguridad"));
    servicios.ElegirArchivos({Ruta("r/cerrar.qum")});
    ASSERT_EQ(GuardarRespaldo({ClaseRespaldo::AntesCerrarGestion}), ResultadoRespaldo::Guardado);
    EXPECT_EQ(Contenido("bdQuma.mdb"), base);
    EXPECT_LT(Contenido("r/cerrar.qum").size(), base.size() - 300000);
    EXPECT_EQ(HuellaTablas(Ruta("r/cerrar.qum")), HuellaTablas(Ruta("bdQuma.mdb")));
    const QString seguridad = "Seguridad/" + NombreCopiaSeguridad({ClaseRespaldo::AntesCerrarGestion});
    EXPECT_EQ(Contenido(seguridad), Contenido("r/cerrar.qum"));
    EXPECT_EQ(Archivos(), (QStringList{seguridad, "bdQuma.mdb", "r/cerrar.qum"}));
}

// Un Back Up que se guarda es uno que se restaura: la copia pasa antes la misma revisión que
// la restauración. Las estadísticas que deja el ANALYZE de otro programa no van en la copia;
// una tabla de otro programa iría, y el Back Up no se guarda.
TEST_F(RespaldosConfiables, UnBackUpGuardadoSeRestaura)
{
    struct Caso {
        const char* nombre;
        const char* guion;
        bool guardado;
    };
    const Caso casos[] = {
        {"estadisticas.qum", "ANALYZE", true},
        {"ajena.qum", "CREATE TABLE TblAjena (a)", false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        EscribirGuionBase(*Abrir("bdQuma.mdb"), caso.guion);
        const QString relativa = QStringLiteral("r/") + caso.nombre;
        servicios.Limpiar();
        servicios.ElegirArchivos({Ruta(relativa)});
        if (!caso.guardado) {
            EXPECT_EQ(GuardarRespaldo({}), ResultadoRespaldo::Fallido);
            EXPECT_EQ(servicios.UltimoTexto(), "El Back Up \"" + QDir::toNativeSeparators(Ruta(relativa)) +
                                                   "\" no se pudo comprobar después de escribirlo: la copia no es "
                                                   "válida.\nNo se guardó el Back Up.");
            EXPECT_FALSE(QFile::exists(Ruta(relativa)));
            continue;
        }
        ASSERT_EQ(GuardarRespaldo({}), ResultadoRespaldo::Guardado) << servicios.UltimoTexto().toStdString();
        servicios.Limpiar();
        servicios.Responder({true, true});
        EXPECT_EQ(RestaurarRespaldo(Ruta(relativa)), 12) << servicios.UltimoTexto().toStdString();
    }
}

// Una versión que no es un entero exacto es la de un archivo dañado.
TEST_F(RespaldosConfiables, UnaVersionQueNoEsEnteraEsDanio)
{
    GuardarBackUp("r/bueno.qum");
    for (const char* valor : {"12.5", "4294967308", "'12x'"}) {
        SCOPED_TRACE(valor);
        const QString nombre = QStringLiteral("v%1.qum").arg(QString::fromLatin1(valor).remove('\''));
        QFile::copy(Ruta("r/bueno.qum"), Ruta("r/" + nombre));
        Abrir("r/" + nombre)->EjecutarGuion(std::string("UPDATE TblAdministrativos SET AdmVer = ") + valor);
        Rechazar("r/" + nombre, kDanado.arg(nombre));
    }
}

}  // namespace
