/*
 * Runs the database layer against real files in a test folder: opening, damage and restore, locks
 * held by a second connection, nested transactions and value conversion. The tests share global
 * state: ConexionActual() is the connection last opened by AbrirBaseDatos or
 * AbrirBaseDatosArchivo, and EtapaActual, GestionCerradaAbierta and BaseDatosGestion steer what
 * AbrirBaseDatos does. A typical test builds a file, opens it, runs an action, then checks the
 * messages gathered in servicios and what is left in the files. Answers to questions must be
 * queued in servicios before the call that asks them. EjecutarOperacion reports a failed action as
 * false, while a forced end of the program arrives as ProgramaTerminado.
 */
#include "shared/BaseDatos.h"
#include "shared/Claves.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Errores.h"
#include "shared/Etapas.h"
#include "shared/Programa.h"
#include "shared/ValoresConexion.h"
#include "shared/ValoresEtapa.h"
#include "support/BasesAntiguas.h"
#include "support/EntornoPrueba.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <limits>
#include <optional>
#include <thread>

namespace {

// Compared as a whole, line break included, so a change of wording in the program has to be
// repeated here.
const QString kPrimeraPregunta =
    "La base de datos del Sistema QUMA esta dañada\n¿Desea restaurar el Sistema QUMA con la información "
    "guardada hasta la última vez que cerro el sistema?";
// Expected only after a yes to the first question; a no there ends the program with a single
// message.
const QString kSegundaPregunta =
    "¿Esta seguro que desea restaurar el Sistema QUMA con la información guardada hasta la última vez que "
    "cerro el sistema?";
// Tells a restore that worked from one that failed: one test requires it as the last text, another
// requires that it does not appear.
const QString kRestaurada = "La base de datos se restauró correctamente, por favor ingrese nuevamente al Sistema QUMA.";

// A file that is missing or cannot be opened gives an empty array, the same as an empty file.
// Comparisons made with it therefore prove equal content, not that the file exists.
QByteArray ContenidoConexion(const QString& ruta)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

class ConexionPrueba : public PruebaQuma {
protected:
    // Reads through the shared connection, so the name returned shows which file is open:
    // "Hospital" means the main base, and the other files are given other names.
    QString NombreAdministrativo()
    {
        return ConexionActual().Valor("SELECT AdmIns FROM TblAdministrativos").toString();
    }
    // La base nueva con el nombre de la institución puesto.
    void CrearBaseHospital()
    {
        CrearBasePrincipal();
        // The connection is a temporary that goes away at the end of the statement, so the test
        // that follows opens the file with its own connection.
        BaseDatos::Abrir(Ruta("bdQuma.mdb"), Configuracion::ClaveBaseDatos())
            ->Ejecutar("UPDATE TblAdministrativos SET AdmIns = ?", {"Hospital"});
    }
    // Writes on the shared connection, so that must be open already, and the row belongs to
    // whatever transaction is running on it. The test of the unconfirmed transaction depends on
    // this.
    void InsertarAdministrativo(int version, const QString& nombre)
    {
        EscribirBase(ConexionActual(),
                     "INSERT INTO TblAdministrativos (AdmVer, AdmIns, AdmUlt, AdmHra) VALUES (?, ?, ?, ?)",
                     {version, nombre, Hoy(), Ahora()});
    }
    // Formas en que la base principal puede estar dañada.
    void DaniarBase(int forma)
    {
        switch (forma) {
        case 0: EscribirArchivo("bdQuma.mdb", QByteArray(4096, 'x')); break;  // no es una base
        case 1: EscribirArchivo("bdQuma.mdb", QByteArray()); break;           // vacía
        // A well-formed database made with another key: nothing in it is broken, but the program's
        // own key cannot open it, and that has to be handled like damage.
        case 2: BaseDatos::Crear(Ruta("bdQuma.mdb"), "otraclave")->EjecutarGuion("CREATE TABLE X (a)"); break;
        // Touches nothing on disk, so the caller must delete the file beforehand, as both loops
        // over forma do.
        case 3: break;  // no existe
        }
    }
};

// La clave de un archivo se deriva una vez por proceso y por sal: abrirlo otra vez, escribir
// con esa clave y abrir el archivo nuevo que lo reemplazó (otra sal) funcionan igual que la
// primera vez, y otra contraseña sigue sin abrirlo.
TEST_F(ConexionPrueba, LaClaveDerivadaSirveParaCadaArchivoConSuSal)
{
    const QString ruta = Ruta("sal.db");
    BaseDatos::Crear(ruta, "clave")->EjecutarGuion("CREATE TABLE T (a); INSERT INTO T VALUES (1)");
    // The file starts with 1 and the two rounds add 2 and 3, each through a fresh connection,
    // which gives the sum of 6 checked below.
    for (int vez = 0; vez < 2; ++vez) BaseDatos::Abrir(ruta, "clave")->Ejecutar("INSERT INTO T VALUES (?)", {vez + 2});
    EXPECT_EQ(BaseDatos::Abrir(ruta, "clave", BaseDatos::Modo::SoloLectura)->Valor("SELECT sum(a) FROM T").toInt(), 6);

    // The path stays the same but the new file has another salt, so a derived key remembered by
    // path alone would fail to open it. A sum of 40, not 46, also shows that the old rows are
    // gone.
    QFile::remove(ruta);
    BaseDatos::Crear(ruta, "clave")->EjecutarGuion("CREATE TABLE T (a); INSERT INTO T VALUES (40)");
    EXPECT_EQ(BaseDatos::Abrir(ruta, "clave")->Valor("SELECT sum(a) FROM T").toInt(), 40);

    try {
        BaseDatos::Abrir(ruta, "otra");
        // Reached only when opening did not throw; without it the test would pass in silence if
        // the wrong password were accepted.
        ADD_FAILURE() << "abrió con otra contraseña";
    } catch (const ErrorBaseDatos& error) {
        // A wrong key is classed as damage, which is why form 2 of DaniarBase leads to the restore
        // question.
        EXPECT_TRUE(error.EsDanio());
    }
}

// Con el diario de siempre, confirmar es borrar el diario: sólo synchronous EXTRA lleva la
// carpeta al disco después, y sin eso un corte de luz puede devolver el diario y deshacer un
// guardado ya confirmado. Toda conexión que el programa abre confirma así.
TEST_F(ConexionPrueba, CadaClaseDeConexionConfirmaLlevandoLaCarpetaAlDisco)
{
    constexpr int kExtra = 3;
    CrearBaseHospital();
    BaseDatos::Crear(Ruta("bdQuma_2023.mdb"), Configuracion::ClaveBaseDatos())
        ->EjecutarGuion("CREATE TABLE TblAdministrativos (AdmVer INTEGER, AdmIns TEXT)");
    // The level belongs to the connection and is not stored in the file, so it must be read on the
    // very connection under test.
    const auto nivel = [](BaseDatos& bd) { return bd.Valor("PRAGMA synchronous").toInt(); };
    const struct {
        const char* clase;
        std::function<int()> abrir;
    } casos[] = {
        {"la base principal",
         [&] {
             AbrirBaseDatos();
             return nivel(ConexionActual());
         }},
        {"la base principal en la etapa de sólo consulta",
         [&] {
             EtapaActual = 16;
             AbrirBaseDatos();
             // Read into a local before EtapaActual goes back to 0, since the cases run one after
             // another and would otherwise inherit the stage.
             const int leido = nivel(ConexionActual());
             EtapaActual = 0;
             return leido;
         }},
        {"la gestión cerrada abierta para sus reportes",
         [&] {
             GestionCerradaAbierta = true;
             // The name carries a leading backslash and a closing semicolon; AbrirBaseDatos has to
             // reduce it to the file bdQuma_2023.mdb in the test folder.
             BaseDatosGestion = "\\bdQuma_2023.mdb;";
             AbrirBaseDatos();
             const int leido = nivel(ConexionActual());
             GestionCerradaAbierta = false;
             return leido;
         }},
        {"otro archivo que la conexión compartida escribe",
         [&] {
             AbrirBaseDatosArchivo(Ruta("bdQuma_2023.mdb"));
             return nivel(ConexionActual());
         }},
        {"una conexión propia sobre la base (respaldo, compactación, preferencias)",
         [&] { return nivel(*BaseDatos::Abrir(Ruta("bdQuma.mdb"), Configuracion::ClaveBaseDatos())); }},
        {"la base de la que sale una copia adjunta",
         [&] {
             return nivel(
                 *BaseDatos::Abrir(Ruta("bdQuma.mdb"), Configuracion::ClaveBaseDatos(), BaseDatos::Modo::CopiaAdjunta));
         }},
        {"un archivo nuevo",
         [&] { return nivel(*BaseDatos::Crear(Ruta("nuevo.mdb"), Configuracion::ClaveBaseDatos())); }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.clase);
        EXPECT_EQ(caso.abrir(), kExtra);
        // Without closing, the next AbrirBaseDatos could reuse the connection already open, and
        // the case would measure the previous one's level.
        CerrarBaseDatos();
    }
}

TEST_F(ConexionPrueba, AbrirDosVecesReusaElMismoArchivoAbierto)
{
    CrearBaseHospital();
    AbrirBaseDatos();
    // Kept only to compare addresses: a different one after the second call would mean that the
    // connection had been rebuilt instead of reused.
    BaseDatos* primera = &ConexionActual();
    AbrirBaseDatos();
    EXPECT_EQ(&ConexionActual(), primera);
    EXPECT_EQ(NombreAdministrativo(), "Hospital");
    EXPECT_TRUE(servicios.Mensajes().empty());
}

TEST_F(ConexionPrueba, UnValorConComillasOSqlSeGuardaYBuscaComoTextoLiteral)
{
    CrearBasePrincipal();
    AbrirBaseDatos();
    // Joined into the SQL text, this value would close the quote and make the condition true for
    // every row. Bound as a parameter, it matches just the row inserted with it.
    const QString malicioso = "x' OR '1'='1";
    InsertarAdministrativo(13, malicioso);
    Consulta consulta(ConexionActual(), "SELECT AdmVer AS Version FROM TblAdministrativos WHERE AdmIns = ?",
                      {malicioso});
    ASSERT_TRUE(consulta.Siguiente());
    // The column was named Version and is asked for as VERSION: lookup by name ignores case.
    EXPECT_EQ(consulta.Entero("VERSION"), 13);
    EXPECT_FALSE(consulta.Siguiente());
    // The row that a new base already has plus the one inserted here.
    EXPECT_EQ(ConexionActual().Valor("SELECT count(*) FROM TblAdministrativos").toInt(), 2);
}

TEST_F(ConexionPrueba, UnaTransaccionSinConfirmarNoDejaNada)
{
    CrearBasePrincipal();
    AbrirBaseDatos();
    const bool ok = EjecutarOperacion([this] {
        Transaccion transaccion(ConexionActual());
        InsertarAdministrativo(99, "Uno");
        {
            Transaccion interna(ConexionActual());
            InsertarAdministrativo(98, "Dos");
            // Confirming the inner level does not make its row permanent. Row 98 still depends on
            // the outer transaction and disappears with it, so the count returns to 1.
            interna.Confirmar();
        }
        // The table does not exist, so this throws before the outer Confirmar. The outer
        // Transaccion is then undone as it leaves scope, and EjecutarOperacion turns the error
        // into a message and false.
        ConexionActual().Ejecutar("INSERT INTO TablaQueNoExiste VALUES (1)");
        transaccion.Confirmar();
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(servicios.UltimoTexto(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    EXPECT_EQ(ConexionActual().Valor("SELECT count(*) FROM TblAdministrativos").toInt(), 1);
    EXPECT_FALSE(ConexionActual().EnTransaccion());
}

TEST_F(ConexionPrueba, LasFechasSeGuardanIsoYSeLeenComoFechas)
{
    CrearBasePrincipal();
    AbrirBaseDatos();
    EscribirGuionBase(ConexionActual(), "CREATE TABLE TblFechas (F TEXT, H TEXT)");
    // A leap day and a time with single-digit hour, minute and second, so that a mistake in
    // padding or in the calendar would show up.
    EscribirBase(ConexionActual(), "INSERT INTO TblFechas VALUES (?, ?)",
                 {QDate(2024, 2, 29), QDateTime(QDate(2024, 3, 1), QTime(8, 5, 9))});
    // F is selected twice so that the same stored value can be read once as plain text and once as
    // a date.
    Consulta consulta(ConexionActual(), "SELECT F AS Fecha, H AS Hora, F AS Texto FROM TblFechas");
    ASSERT_TRUE(consulta.Siguiente());
    EXPECT_EQ(consulta.Texto("Texto"), "2024-02-29");
    EXPECT_EQ(consulta.Fecha("Fecha"), QDate(2024, 2, 29));
    EXPECT_EQ(consulta.FechaHora("Hora"), QDateTime(QDate(2024, 3, 1), QTime(8, 5, 9)));
}

TEST_F(ConexionPrueba, BaseDanadaNoRespondidaTerminaSinTocarArchivos)
{
    for (int forma = 0; forma < 4; ++forma) {
        // The first list refuses at the first question, the second accepts it and refuses at the
        // next. With four forms of damage that makes eight runs.
        for (const auto& respuestas : {std::vector<bool>{false}, std::vector<bool>{true, false}}) {
            // The previous run may have left a file, and form 3 stands for a missing one only if
            // it is deleted here.
            QFile::remove(Ruta("bdQuma.mdb"));
            DaniarBase(forma);
            // Not a database, but a refusal must end the program before the backup matters; the
            // known content reveals whether it was written to.
            EscribirArchivo("bdRespaldo.mdb", "respaldo");
            const QByteArray antes = ContenidoConexion(Ruta("bdQuma.mdb"));
            servicios.Limpiar();
            for (bool r : respuestas) servicios.Responder({r});
            EXPECT_THROW(AbrirBaseDatos(), ProgramaTerminado) << "forma " << forma;
            // One message per answer proves that the second question appears only after a yes. It
            // is an ASSERT because the indexing below needs those messages to exist.
            ASSERT_EQ(servicios.Mensajes().size(), respuestas.size());
            EXPECT_EQ(servicios.Mensajes()[0].texto, kPrimeraPregunta);
            EXPECT_EQ(servicios.Mensajes()[0].icono, IconoMensaje::Critico);
            if (respuestas.size() == 2) {
                EXPECT_EQ(servicios.Mensajes()[1].texto, kSegundaPregunta);
                EXPECT_EQ(servicios.Mensajes()[1].icono, IconoMensaje::Exclamacion);
            }
            EXPECT_EQ(ContenidoConexion(Ruta("bdQuma.mdb")), antes);
            EXPECT_EQ(ContenidoConexion(Ruta("bdRespaldo.mdb")), QByteArray("respaldo"));
        }
    }
}

TEST_F(ConexionPrueba, SiDosVecesConRespaldoSanoRestauraYTermina)
{
    CrearBaseHospital();
    // Turns the good base into the backup, so it opens with the program's own key, and leaves the
    // main file missing.
    ASSERT_TRUE(QFile::rename(Ruta("bdQuma.mdb"), Ruta("bdRespaldo.mdb")));
    for (int forma = 0; forma < 4; ++forma) {
        QFile::remove(Ruta("bdQuma.mdb"));
        DaniarBase(forma);
        servicios.Limpiar();
        servicios.Responder({true, true});
        EXPECT_THROW(AbrirBaseDatos(), ProgramaTerminado);
        EXPECT_EQ(servicios.UltimoTexto(), kRestaurada);
        EXPECT_EQ(servicios.Mensajes().back().icono, IconoMensaje::Informacion);
        // The restored file must equal the backup byte for byte, and the backup must survive to
        // serve the next round.
        EXPECT_EQ(ContenidoConexion(Ruta("bdQuma.mdb")), ContenidoConexion(Ruta("bdRespaldo.mdb")));
        EXPECT_TRUE(QDir(Ruta("")).entryList({"*tmp*"}, QDir::Files).isEmpty());
    }
    // The restore ended the program each time, so the restored file is opened here as on a new
    // start. No answers are queued, since no question is expected.
    AbrirBaseDatos();
    EXPECT_EQ(NombreAdministrativo(), "Hospital");
}

TEST_F(ConexionPrueba, SinRespaldoSanoLaBaseDanadaSeQuedaYUnErrorDiceLaRazon)
{
    // The first round has no backup at all; the second has 2048 bytes that are not a database.
    // Both must end alike.
    for (bool hayRespaldo : {false, true}) {
        QFile::remove(Ruta("bdRespaldo.mdb"));
        if (hayRespaldo) EscribirArchivo("bdRespaldo.mdb", QByteArray(2048, 'z'));
        DaniarBase(0);
        servicios.Limpiar();
        servicios.Responder({true, true});
        EXPECT_THROW(AbrirBaseDatos(), ProgramaTerminado);
        EXPECT_EQ(servicios.Mensajes().back().icono, IconoMensaje::Critico);
        EXPECT_TRUE(servicios.UltimoTexto().contains("bdRespaldo.mdb"));
        // The damaged file is still the one written by form 0: a failed restore must not replace
        // or delete it.
        EXPECT_EQ(ContenidoConexion(Ruta("bdQuma.mdb")), QByteArray(4096, 'x'));
        EXPECT_FALSE(servicios.Textos().contains(kRestaurada));
        // La copia comprobada que no sirvió no queda junto a la base.
        EXPECT_TRUE(QDir(Ruta("")).entryList({"*tmp*"}, QDir::Files).isEmpty());
    }
}

TEST_F(ConexionPrueba, UnArchivoOcupadoNoEsUnArchivoDanado)
{
    CrearBaseHospital();
    // Keeps the wait for a lock to a few milliseconds, so that the test does not sit through a
    // longer one before the failure it expects.
    EscribirConfiguracion("[BaseDatos]\nEsperaBloqueoMs=20\n");
    auto otroPrograma = BaseDatos::Abrir(Ruta("bdQuma.mdb"), Configuracion::ClaveBaseDatos());
    // The transaction stays open after the call, so the lock lasts until the ROLLBACK further
    // down. Being exclusive, it keeps out readers too, and merely opening the base fails.
    otroPrograma->EjecutarGuion("BEGIN EXCLUSIVE; UPDATE TblAdministrativos SET AdmVer = 1;");
    EXPECT_FALSE(EjecutarOperacion([] { AbrirBaseDatos(); }));
    ASSERT_EQ(servicios.Mensajes().size(), 1u);
    // A plain error and not the restore question: answering yes to that would replace a healthy
    // base that is just in use.
    EXPECT_FALSE(servicios.Mensajes()[0].pregunta);
    EXPECT_EQ(servicios.Mensajes()[0].icono, IconoMensaje::Critico);
    EXPECT_TRUE(servicios.UltimoTexto().contains("usada por otro programa"));
    otroPrograma->EjecutarGuion("ROLLBACK");
    AbrirBaseDatos();
    EXPECT_EQ(NombreAdministrativo(), "Hospital");
}

// Un guardado mientras otro programa tiene la base dice que está ocupada (no "ACError"),
// no escribe nada y, cuando el otro termina, el mismo guardado pasa.
TEST_F(ConexionPrueba, UnGuardadoContraUnaBaseOcupadaDiceQueEstaOcupada)
{
    struct Caso {
        const char* nombre;
        // SQL the other connection runs to take the lock. BEGIN IMMEDIATE shuts out other writers
        // but lets them read; BEGIN EXCLUSIVE also shuts out readers under the rollback journal.
        const char* bloqueo;
        std::function<void()> guardar;
    };
    const Caso casos[] = {
        {"etapa con la base tomada para escribir", "BEGIN IMMEDIATE", [] { RegistrarEtapa(5); }},
        {"etapa con la base tomada entera", "BEGIN EXCLUSIVE", [] { RegistrarEtapa(5); }},
        {"contraseña con la base tomada para escribir", "BEGIN IMMEDIATE",
         [] { GuardarClave(ConexionActual(), 1, QStringLiteral("otra")); }},
    };
    CrearBaseHospital();
    EscribirConfiguracion("[BaseDatos]\nEsperaBloqueoMs=20\n");
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        AbrirBaseDatos();
        // Taken before the other program locks the base, because under BEGIN EXCLUSIVE it could
        // not be read.
        const QStringList antes = ContenidoBase(ConexionActual());
        auto otroPrograma = BaseDatos::Abrir(Ruta("bdQuma.mdb"), Configuracion::ClaveBaseDatos());
        otroPrograma->EjecutarGuion(caso.bloqueo);
        servicios.Limpiar();
        EXPECT_FALSE(EjecutarOperacion(caso.guardar));
        // Compares the whole list, so a second message, such as the general system error, would
        // fail the test.
        EXPECT_EQ(servicios.Textos(), QStringList({MensajeBaseOcupada()}));
        EXPECT_EQ(servicios.Mensajes().back().icono, IconoMensaje::Critico);
        otroPrograma->EjecutarGuion("ROLLBACK");
        EXPECT_EQ(ContenidoBase(ConexionActual()), antes);
        // The same action on the same connection now succeeds, which shows that the failed attempt
        // left no transaction half open.
        EXPECT_TRUE(EjecutarOperacion(caso.guardar));
        CerrarBaseDatos();
    }
}

TEST_F(ConexionPrueba, LaGestionCerradaAbiertaApuntaASuArchivoSinTocarLaPrincipal)
{
    CrearBaseHospital();
    {
        // The block ends this connection before AbrirBaseDatos opens the same file.
        auto gestion = BaseDatos::Crear(Ruta("bdQuma_2023.mdb"), Configuracion::ClaveBaseDatos());
        gestion->EjecutarGuion(
            "CREATE TABLE TblAdministrativos (AdmVer INTEGER, AdmIns TEXT);"
            "INSERT INTO TblAdministrativos VALUES (12, 'Gestión 2023');");
    }
    AbrirBaseDatos();
    // Set while the main base is open: AbrirBaseDatos must notice that another file is now wanted
    // and not reuse the connection it has.
    GestionCerradaAbierta = true;
    BaseDatosGestion = "\\bdQuma_2023.mdb;";
    AbrirBaseDatos();
    EXPECT_EQ(NombreAdministrativo(), "Gestión 2023");
    GestionCerradaAbierta = false;
    AbrirBaseDatos();
    EXPECT_EQ(NombreAdministrativo(), "Hospital");
}

TEST_F(ConexionPrueba, UnaGestionCerradaDanadaAvisaYTerminaSinOfrecerRestaurar)
{
    CrearBasePrincipal();
    EscribirArchivo("bdQuma_2022.mdb", QByteArray(4096, 'x'));
    GestionCerradaAbierta = true;
    // In turn: a file that is not a database, a file that does not exist, and a name that climbs
    // out of the folder with "..". The three get the same warning and end the program.
    for (const char* archivo : {"\\bdQuma_2022.mdb;", "\\bdQuma_2021.mdb;", "\\..\\bdQuma.mdb;"}) {
        servicios.Limpiar();
        BaseDatosGestion = archivo;
        EXPECT_THROW(AbrirBaseDatos(), ProgramaTerminado);
        // A single message means that no restore was offered; the backup belongs to the main base,
        // not to a closed year.
        ASSERT_EQ(servicios.Mensajes().size(), 1u) << archivo;
        EXPECT_EQ(servicios.Mensajes()[0].texto, "La Base de Datos de esta gestión esta dañada.");
        EXPECT_EQ(servicios.Mensajes()[0].icono, IconoMensaje::Exclamacion);
    }
}

TEST_F(ConexionPrueba, OtroArchivoSeLeeYAbrirBaseDatosVuelveALaPrincipal)
{
    CrearBaseHospital();
    {
        auto archivo = BaseDatos::Crear(Ruta("recibido.con"), Configuracion::ClaveBaseDatos());
        archivo->EjecutarGuion(
            "CREATE TABLE TblAdministrativos (AdmVer INTEGER, AdmIns TEXT);"
            "INSERT INTO TblAdministrativos VALUES (12, 'Centro de Salud');");
    }
    AbrirBaseDatos();
    AbrirBaseDatosArchivo(Ruta("recibido.con"), BaseDatos::Modo::SoloLectura);
    EXPECT_EQ(NombreAdministrativo(), "Centro de Salud");
    // The mode given when opening holds for the whole connection, so writing to a received file
    // throws instead of changing it.
    EXPECT_THROW(ConexionActual().Ejecutar("DELETE FROM TblAdministrativos"), ErrorBaseDatos);
    AbrirBaseDatos();
    EXPECT_EQ(NombreAdministrativo(), "Hospital");
    // A missing file throws an ordinary error to the caller. It is not created, and the program
    // does not end as it does for the main base.
    EXPECT_THROW(AbrirBaseDatosArchivo(Ruta("noexiste.con")), ErrorBaseDatos);
}

TEST_F(ConexionPrueba, ComprobarArchivoRechazaDanadosVistasYFaltantes)
{
    CrearBasePrincipal();
    EXPECT_TRUE(ComprobarArchivoBaseDatos(Ruta("bdQuma.mdb"), {"TblAdministrativos"}));
    // The list names the tables that must be present; one missing name is enough to reject a
    // healthy file.
    EXPECT_FALSE(ComprobarArchivoBaseDatos(Ruta("bdQuma.mdb"), {"TblAdministrativos", "TblQueNoExiste"}));
    // With an empty list no table is required, so the rejection comes from the file itself.
    EXPECT_FALSE(ComprobarArchivoBaseDatos(Ruta("noexiste.mdb"), {}));
    EscribirArchivo("basura.mdb", QByteArray(3000, 'q'));
    EXPECT_FALSE(ComprobarArchivoBaseDatos(Ruta("basura.mdb"), {}));
    BaseDatos::Crear(Ruta("vista.con"), Configuracion::ClaveBaseDatos())
        ->EjecutarGuion("CREATE TABLE T (a); CREATE VIEW V AS SELECT a FROM T;");
    // Table T is there, so what causes the rejection is the view.
    EXPECT_FALSE(ComprobarArchivoBaseDatos(Ruta("vista.con"), {"T"}));
}

// Lo que la conexión corre al empezar una transacción corre una vez por transacción
// exterior (no en las anidadas), con la base ya tomada; si lanza, la transacción no
// empieza: nada escrito, nada tomado, y el error llega al llamador.
TEST_F(ConexionPrueba, LoQueCorreAlEmpezarUnaTransaccionPuedeNegarlaSinDejarNadaTomado)
{
    CrearBasePrincipal();
    auto bd = BaseDatos::Abrir(Ruta("bdQuma.mdb"), Configuracion::ClaveBaseDatos());
    int veces = 0;
    bool negar = false;
    // The lambda captures by reference, so setting negar later changes the behaviour of the
    // function already installed.
    bd->FijarAlEmpezarTransaccion([&](BaseDatos& tomada) {
        ++veces;
        EXPECT_TRUE(tomada.EnTransaccion());
        if (negar) throw OperacionCancelada{};
    });
    const auto guardar = [&bd](int clave) {
        // If the installed function throws, this constructor throws, so neither the nested level
        // nor the INSERT is reached.
        Transaccion exterior(*bd);
        Transaccion anidada(*bd);
        bd->Ejecutar("INSERT INTO TblObservaciones (ObsId, ObsTxt) VALUES (?, 'nota')", {clave});
        anidada.Confirmar();
        exterior.Confirmar();
    };
    EXPECT_TRUE(EjecutarOperacion([&] { guardar(50); }));
    EXPECT_EQ(veces, 1);

    negar = true;
    servicios.Limpiar();
    EXPECT_FALSE(EjecutarOperacion([&] { guardar(51); }));
    // The function did run a second time, so the refusal came from it and not from an earlier
    // failure.
    EXPECT_EQ(veces, 2);
    // OperacionCancelada makes the operation return false without telling the user anything,
    // unlike a database error.
    EXPECT_TRUE(servicios.Mensajes().empty());
    EXPECT_FALSE(bd->EnTransaccion());
    // Otra conexión escribe enseguida: la base no quedó tomada.
    BaseDatos::Abrir(Ruta("bdQuma.mdb"), Configuracion::ClaveBaseDatos())
        ->Ejecutar("INSERT INTO TblObservaciones (ObsId, ObsTxt) VALUES (52, 'otra')");
    // 51 is absent because its transaction was refused. The condition leaves out the row that a
    // new base already has.
    EXPECT_EQ(bd->Valor("SELECT group_concat(ObsId) FROM TblObservaciones WHERE ObsId > 0").toString(), "50,52");
}

// Un punto de guardado propio no toma el archivo ni corre lo de empezar una transacción:
// escribe las tablas temporales aunque otro programa tenga la base tomada. Sin Confirmar
// no deja nada, también dentro de una transacción.
TEST_F(ConexionPrueba, UnPuntoGuardadoPropioEscribeLasTemporalesSinTomarLaBase)
{
    CrearBasePrincipal();
    auto bd = BaseDatos::Abrir(Ruta("bdQuma.mdb"), Configuracion::ClaveBaseDatos());
    int veces = 0;
    bd->FijarAlEmpezarTransaccion([&veces](BaseDatos&) { ++veces; });
    auto otra = BaseDatos::Abrir(Ruta("bdQuma.mdb"), Configuracion::ClaveBaseDatos());
    // Held until the ROLLBACK below, so the savepoints in between run while another connection
    // owns the write lock. Temporary tables live outside the main file and do not need that lock.
    otra->EjecutarGuion("BEGIN IMMEDIATE");
    bd->EjecutarGuion("CREATE TEMP TABLE qLeido (a)");
    {
        PuntoGuardadoPropio punto(*bd);
        bd->Ejecutar("INSERT INTO temp.qLeido VALUES (1)");
        punto.Confirmar();
    }
    {
        PuntoGuardadoPropio punto(*bd);
        // The block ends without Confirmar, so row 2 is undone and only row 1 is left to read.
        bd->Ejecutar("INSERT INTO temp.qLeido VALUES (2)");
    }
    EXPECT_EQ(bd->Valor("SELECT group_concat(a) FROM temp.qLeido").toString(), "1");
    EXPECT_EQ(veces, 0);
    // Must come before the next block, whose Transaccion needs the base for itself.
    otra->EjecutarGuion("ROLLBACK");

    {
        Transaccion transaccion(*bd);
        bd->Ejecutar("INSERT INTO TblObservaciones (ObsId, ObsTxt) VALUES (60, 'queda')");
        {
            // Leaving this scope undoes row 61 alone; the surrounding transaction goes on and
            // still confirms row 60.
            PuntoGuardadoPropio punto(*bd);
            bd->Ejecutar("INSERT INTO TblObservaciones (ObsId, ObsTxt) VALUES (61, 'se deshace')");
        }
        transaccion.Confirmar();
    }
    EXPECT_EQ(veces, 1);
    EXPECT_EQ(bd->Valor("SELECT group_concat(ObsId) FROM TblObservaciones WHERE ObsId > 0").toString(), "60");
}

// Cada conexión numera sus propios puntos de guardado: dos hilos que anidan transacciones a
// la vez, cada uno en su archivo, terminan cada uno con lo suyo y sin lo que deshizo.
TEST_F(ConexionPrueba, DosHilosAnidanTransaccionesCadaUnoEnSuConexion)
{
    constexpr int kVueltas = 200;
    // Opens its own BaseDatos on its own file, so the two threads share no connection and could
    // only disturb each other through state common to the process.
    const auto anidar = [this](const QString& nombre) {
        auto bd = BaseDatos::Crear(Ruta(nombre), Configuracion::ClaveBaseDatos());
        bd->EjecutarGuion("CREATE TABLE T (a INTEGER)");
        for (int i = 0; i < kVueltas; ++i) {
            Transaccion exterior(*bd);
            {
                // Ends its scope unconfirmed, which removes the -1 while the outer transaction
                // stays open for the next nested level.
                Transaccion deshecha(*bd);
                bd->Ejecutar("INSERT INTO T (a) VALUES (-1)");
            }
            Transaccion guardada(*bd);
            bd->Ejecutar("INSERT INTO T (a) VALUES (?)", {i});
            guardada.Confirmar();
            exterior.Confirmar();
        }
        // Gives the number of rows and how many are negative. The right result is "200/0"; if the
        // undone rows had stayed it would be "400/200".
        return bd->Valor("SELECT count(*) || '/' || sum(a < 0) FROM T").toString();
    };
    QString primero, segundo;
    std::thread hilo([&] { primero = anidar("uno.mdb"); });
    segundo = anidar("dos.mdb");
    // The join must come before primero is read, because the other thread writes it.
    hilo.join();
    EXPECT_EQ(primero, QString("%1/0").arg(kVueltas));
    EXPECT_EQ(segundo, QString("%1/0").arg(kVueltas));
}

// Un entero leído que no cabe en un int es un error de la base, nunca un número recortado
// (2^32 + 1 sería 1): la operación termina en "ACError" y deshace lo que había escrito.
TEST_F(ConexionPrueba, UnEnteroQueNoCabeEsUnErrorYNoSeRecorta)
{
    CrearBasePrincipal();
    AbrirBaseDatos();
    struct Caso {
        QVariant valor;
        // Empty marks a value that does not fit and must make Entero throw.
        std::optional<int> entero;
    };
    const Caso casos[] = {
        {qlonglong(std::numeric_limits<int>::max()), std::numeric_limits<int>::max()},
        {qlonglong(std::numeric_limits<int>::min()), std::numeric_limits<int>::min()},
        {QString("-5"), -5},
        {qlonglong(std::numeric_limits<int>::max()) + 1, std::nullopt},
        {qlonglong(std::numeric_limits<int>::min()) - 1, std::nullopt},
        {qlonglong(1) << 40, std::nullopt},
        {QString("4294967297"), std::nullopt},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.valor.toString().toStdString());
        // The bound value comes straight back as a column, so the conversion is tested without a
        // table.
        Consulta consulta(ConexionActual(), "SELECT ? AS Valor", {caso.valor});
        ASSERT_TRUE(consulta.Siguiente());
        if (caso.entero) EXPECT_EQ(consulta.Entero("Valor"), *caso.entero);
        else EXPECT_THROW(consulta.Entero("Valor"), ErrorBaseDatos);
        // Largo reads the same column in 64 bits, so it returns the full value even where Entero
        // throws, 4294967297 for example.
        EXPECT_EQ(consulta.Largo("Valor"), caso.valor.toLongLong());
    }

    const bool terminada = EjecutarOperacion([] {
        Transaccion transaccion(ConexionActual());
        ConexionActual().Ejecutar("INSERT INTO TblObservaciones (ObsId, ObsTxt) VALUES (4294967297, 'grande')");
        Consulta leida(ConexionActual(), "SELECT max(ObsId) AS Id FROM TblObservaciones");
        leida.Siguiente();
        // Entero throws here before the INSERT runs. With a truncated read the maximum would be 1
        // and a row with id 2 would be written.
        ConexionActual().Ejecutar("INSERT INTO TblObservaciones (ObsId, ObsTxt) VALUES (?, 'siguiente')",
                                  {leida.Entero("Id") + 1});
        transaccion.Confirmar();
    });
    EXPECT_FALSE(terminada);
    EXPECT_EQ(servicios.UltimoTexto(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    // The large row is undone too, leaving just the row that the base started with.
    EXPECT_EQ(ConexionActual().Valor("SELECT count(*) FROM TblObservaciones").toInt(), 1);
}

}  // namespace
