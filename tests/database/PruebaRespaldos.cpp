/*
 * Checks, with GoogleTest, how Back Ups are named, saved and restored against a real database in a
 * test folder. The user is scripted: a test queues file choices and yes or no answers in
 * servicios, calls GuardarRespaldo or RestaurarRespaldo, then compares the result, the messages
 * and the files left behind. The institution name works as a marker: "Antes" and "Después" tell
 * which database ended up in which file. Answers must be queued before the call that consumes
 * them, and Limpiar separates one round from the next. A restore returns the version of the
 * restored Back Up, or 0 when nothing was restored, and TerminarRestauracion then takes that
 * version and ends the session by throwing ProgramaTerminado.
 */
#include "ApoyoRespaldo.h"
#include "support/FilasPrueba.h"

#include "database/Filas.h"
#include "database/Respaldos.h"
#include "shared/BackUp.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Etapas.h"
#include "shared/Programa.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "support/BasesAntiguas.h"
#include "support/SesionVencida.h"
#include "support/TestigoDisco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

// Refusal for a file that cannot be read as a Back Up at all; %1 takes the bare file name. A
// readable Back Up with a wrong schema or no version row gets a different text, so the two must
// not be merged.
const QString kNoValido = QStringLiteral("El archivo no es valido o esta dañado.\n(%1).");

// ---------------------------------------------------------------- nombres

struct CasoNombres {
    // Copied into the global NivelConsolidacion. Levels 1 to 6 have their own code, while 0 and 7
    // fall outside that range and must give identical names.
    int nivel;
    // Names offered for a Back Up carry no extension, because the dialog filter supplies it; the
    // safety copy names below include theirs.
    const char* ordinario;
    const char* antesCerrar;
    const char* antesAbrir;
    const char* seguridadCerrar;
    const char* seguridadRestaurar;
};

TEST_F(RespaldoPrueba, NombresPorNivel)
{
    // Each kind of name takes its date from a different source: the ordinary one from the last use
    // (2026-11-30), the restore copy from the current date and time (2026-12-13 10:30:00), closing
    // from the current year 2026 and opening from the year after it, 2027.
    const CasoNombres casos[] = {
        {.nivel = 1,
         .ordinario = "2026-11-30_CRU-INS-01",
         .antesCerrar = "AntesCerrarGestión-2026_CRU-INS-01",
         .antesAbrir = "AntesAbrirGestión-2027_CRU-INS-01",
         .seguridadCerrar = "bdQumaAntesCerrar2026_CRU-INS-01.qum",
         .seguridadRestaurar = "2026-12-13_10-30-00_CRU-INS-01_bdSeg.qum"},
        {.nivel = 2,
         .ordinario = "2026-11-30_MUU-INS-01",
         .antesCerrar = "AntesCerrarGestión-2026_MUU-INS-01",
         .antesAbrir = "AntesAbrirGestión-2027_MUU-INS-01",
         .seguridadCerrar = "bdQumaAntesCerrar2026_MUU-INS-01.qum",
         .seguridadRestaurar = "2026-12-13_10-30-00_MUU-INS-01_bdSeg.qum"},
        {.nivel = 3,
         .ordinario = "2026-11-30_MUR-INS-01",
         .antesCerrar = "AntesCerrarGestión-2026_MUR-INS-01",
         .antesAbrir = "AntesAbrirGestión-2027_MUR-INS-01",
         .seguridadCerrar = "bdQumaAntesCerrar2026_MUR-INS-01.qum",
         .seguridadRestaurar = "2026-12-13_10-30-00_MUR-INS-01_bdSeg.qum"},
        {.nivel = 4,
         .ordinario = "2026-11-30_CRR-INS-01",
         .antesCerrar = "AntesCerrarGestión-2026_CRR-INS-01",
         .antesAbrir = "AntesAbrirGestión-2027_CRR-INS-01",
         .seguridadCerrar = "bdQumaAntesCerrar2026_CRR-INS-01.qum",
         .seguridadRestaurar = "2026-12-13_10-30-00_CRR-INS-01_bdSeg.qum"},
        {.nivel = 5,
         .ordinario = "2026-11-30_SEDES-INS-01",
         .antesCerrar = "AntesCerrarGestión-2026_SEDES-INS-01",
         .antesAbrir = "AntesAbrirGestión-2027_SEDES-INS-01",
         .seguridadCerrar = "bdQumaAntesCerrar2026_SEDES-INS-01.qum",
         .seguridadRestaurar = "2026-12-13_10-30-00_SEDES-INS-01_bdSeg.qum"},
        // El nivel 6 no lleva el código en los Back Up, sí en las copias de seguridad.
        {.nivel = 6,
         .ordinario = "2026-11-30_SNS",
         .antesCerrar = "AntesCerrarGestión-2026_SNS",
         .antesAbrir = "AntesAbrirGestión-2027_SNS",
         .seguridadCerrar = "bdQumaAntesCerrar2026_SNS-INS-01.qum",
         .seguridadRestaurar = "2026-12-13_10-30-00_SNS-INS-01_bdSeg.qum"},
        {.nivel = 0,
         .ordinario = "2026-11-30_SN",
         .antesCerrar = "AntesCerrarGestión-2026_",
         .antesAbrir = "AntesAbrirGestión-2027_SN",
         .seguridadCerrar = "bdQumaAntesCerrar2026_INS-01.qum",
         .seguridadRestaurar = "2026-12-13_10-30-00_INS-01_bdSeg.qum"},
        {.nivel = 7,
         .ordinario = "2026-11-30_SN",
         .antesCerrar = "AntesCerrarGestión-2026_",
         .antesAbrir = "AntesAbrirGestión-2027_SN",
         .seguridadCerrar = "bdQumaAntesCerrar2026_INS-01.qum",
         .seguridadRestaurar = "2026-12-13_10-30-00_INS-01_bdSeg.qum"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nivel);
        // The naming functions take no level argument, so it has to be set here before the calls
        // of each round.
        NivelConsolidacion = caso.nivel;
        EXPECT_EQ(NombreRespaldo({ClaseRespaldo::Ordinario}), caso.ordinario);
        EXPECT_EQ(NombreRespaldo({ClaseRespaldo::AntesCerrarGestion}), caso.antesCerrar);
        EXPECT_EQ(NombreRespaldo({ClaseRespaldo::AntesAbrirGestion}), caso.antesAbrir);
        EXPECT_EQ(NombreCopiaSeguridad({ClaseRespaldo::AntesCerrarGestion}), caso.seguridadCerrar);
        EXPECT_EQ(NombreCopiaSeguridadRestauracion(), caso.seguridadRestaurar);
    }
}

TEST_F(RespaldoPrueba, NombresDeLasOtrasClases)
{
    NivelConsolidacion = 0;
    // The two program names follow the class in the request. The Back Up name uses both, the
    // safety copy only the first, and that copy ends in .qma instead of .qum.
    PedidoRespaldo mover{ClaseRespaldo::AntesMoverInformacion, "PROGRAMA A", "PROGRAMA B"};
    // Deleting a store dates its Back Up with the current day, 2026-12-13, not with the last use
    // as the ordinary class does.
    EXPECT_EQ(NombreRespaldo({ClaseRespaldo::AntesEliminarAlmacen}), "2026-12-13_AntesEliminarAlmacen-2026_");
    EXPECT_EQ(NombreCopiaSeguridad({ClaseRespaldo::AntesEliminarAlmacen}),
              "2026-12-13_bdQumaAntesEliminarAlmacen_INS-01.qum");
    EXPECT_EQ(NombreRespaldo(mover), "AntesMoverInformacion_PROGRAMA A-PROGRAMA B_");
    EXPECT_EQ(NombreCopiaSeguridad(mover), "AntesMoverInformacionPROGRAMA A_INS-01.qma");
    // An ordinary Back Up has no safety copy, and the empty name is how that is expressed.
    EXPECT_EQ(NombreCopiaSeguridad({ClaseRespaldo::Ordinario}), "");
    EXPECT_EQ(NombreCopiaSeguridad({ClaseRespaldo::AntesAbrirGestion}), "bdQumaAntesAbrir2027_INS-01.qum");

    // Sin último uso guardado (la fecha cero del motor de antes): hoy y "-0".
    NivelConsolidacion = 2;
    FechaUltimoIngreso = QDate(1899, 12, 30);
    EXPECT_EQ(NombreRespaldo({}), "2026-12-13-0_MUU-INS-01");
    // A null QDate must count as "no last use" just like the zero date above; otherwise the name
    // would start with an empty date.
    FechaUltimoIngreso = QDate();
    EXPECT_EQ(NombreRespaldo({}), "2026-12-13-0_MUU-INS-01");
}

TEST_F(RespaldoPrueba, LosDatosNoSalenDeLaCarpeta)
{
    NivelConsolidacion = 3;
    // Each character that cannot go in a file name becomes one underscore, while dots stay:
    // "../../x:y*" turns into ".._.._x_y_". The separators are gone, so the dots no longer climb
    // out of the folder.
    CodigoInstitucion = "../../x:y*";
    PedidoRespaldo mover{ClaseRespaldo::AntesMoverInformacion, "A/B\\C", "D?E"};
    EXPECT_EQ(NombreRespaldo(mover), "AntesMoverInformacion_A_B_C-D_E_MUR-.._.._x_y_");
    const QString nombre = NombreCopiaSeguridad(mover);
    EXPECT_EQ(nombre, "AntesMoverInformacionA_B_C_.._.._x_y_.qma");
    // absolutePath drops the file name, so equality with the Seguridad folder proves that the copy
    // lands directly in it and not in a subfolder or a parent.
    EXPECT_EQ(QFileInfo(RutaCopiaSeguridad(nombre)).absolutePath(), QFileInfo(Ruta("Seguridad")).absoluteFilePath());
    // Replacing characters leaves ".." as it is, so the path function has to refuse it by itself.
    // An empty path is the refusal, and an empty name gets the same.
    EXPECT_EQ(RutaCopiaSeguridad(".."), "");
    EXPECT_EQ(RutaCopiaSeguridad(""), "");
}

// ---------------------------------------------------------------- guardar

TEST_F(RespaldoPrueba, GuardaUnaCopiaCompactadaYComprobada)
{
    // Espacio libre dentro de la base: el Back Up sale compactado.
    {
        // The inner block releases this connection before the size is read and the Back Up is
        // taken.
        auto bd = Abrir("bdQuma.mdb");
        EscribirGuionBase(*bd, "CREATE TABLE Relleno (t TEXT)");
        // 200 rows of 900 characters fill about 180,000 bytes. Dropping the table frees those
        // pages but leaves them in the file, which gives the size comparison below something to
        // measure.
        for (int i = 0; i < 200; ++i) EscribirBase(*bd, "INSERT INTO Relleno VALUES (?)", {QString(900, 'r')});
        EscribirGuionBase(*bd, "DROP TABLE Relleno");
    }
    const qint64 antes = QFileInfo(Ruta("bdQuma.mdb")).size();
    servicios.ElegirArchivos({Ruta("respaldos/mi respaldo.qum")});

    EXPECT_EQ(GuardarRespaldo({}), ResultadoRespaldo::Guardado);
    EXPECT_EQ(servicios.TitulosDialogos(), QStringList{"Guardar Back Up (Sistema QUMA)"});
    // An empty request means the ordinary class, hence the proposed name with the last use date.
    // The user's own choice, "mi respaldo.qum", wins over it.
    EXPECT_EQ(archivos.propuestas, QStringList{"2026-11-30_CRU-INS-01"});
    EXPECT_EQ(archivos.filtros, QStringList{"Back Up Sistema QUMA (*.qum)|*.qum"});
    EXPECT_TRUE(servicios.Mensajes().empty());  // el mensaje de éxito es de la ventana
    EXPECT_LT(QFileInfo(Ruta("respaldos/mi respaldo.qum")).size(), antes);
    // Compared by content, because a compacted copy has the same rows but not the same bytes.
    EXPECT_EQ(ContenidoBase(*Abrir("respaldos/mi respaldo.qum")), ContenidoBase(*Abrir("bdQuma.mdb")));
    EXPECT_EQ(InstitucionGuardada("respaldos/mi respaldo.qum"), "Antes");
    // Ni copia de seguridad, ni archivo de trabajo, ni copias a medio hacer.
    EXPECT_EQ(Archivos(), (QStringList{"bdQuma.mdb", "respaldos/mi respaldo.qum"}));
}

TEST_F(RespaldoPrueba, UnNombreQueYaExistePregunta)
{
    ASSERT_TRUE(QDir().mkpath(Ruta("r")));
    EscribirArchivo("r/viejo.qum", "el de antes");
    // Kept as bytes so that even a rewrite with the same rows, such as compacting the base in
    // place, would be noticed.
    const QByteArray base = Contenido("bdQuma.mdb");

    // No: nada se escribe, ni siquiera se compacta la base.
    servicios.ElegirArchivos({Ruta("r/viejo.qum")});
    servicios.Responder({false});
    EXPECT_EQ(GuardarRespaldo({}), ResultadoRespaldo::NoReemplazado);
    ASSERT_EQ(servicios.Mensajes().size(), 1u);
    EXPECT_EQ(servicios.Mensajes()[0].icono, IconoMensaje::Exclamacion);
    EXPECT_EQ(servicios.Mensajes()[0].texto,
              "Exite un Back Up con el mismo nombre.\n(viejo.qum)\n¿Desea remplazar el Back Up existente?");
    // The old file is plain text, so finding it byte for byte shows that the question came before
    // any write to the destination.
    EXPECT_EQ(Contenido("r/viejo.qum"), QByteArray("el de antes"));
    EXPECT_EQ(Contenido("bdQuma.mdb"), base);

    // Los paréntesis cambian según quién guarda.
    struct {
        ClaseRespaldo clase;
        const char* parentesis;
    } const clases[] = {{ClaseRespaldo::AntesAbrirGestion, "(viejo.qum)."},
                        {ClaseRespaldo::AntesCerrarGestion, "( viejo.qum )"},
                        {ClaseRespaldo::AntesEliminarAlmacen, "( viejo.qum )"},
                        {ClaseRespaldo::AntesMoverInformacion, "( viejo.qum )"}};
    for (const auto& c : clases) {
        // Without this, a message or answer from the previous class could satisfy the checks of
        // this one.
        servicios.Limpiar();
        servicios.ElegirArchivos({Ruta("r/viejo.qum")});
        servicios.Responder({false});
        EXPECT_EQ(GuardarRespaldo({c.clase}), ResultadoRespaldo::NoReemplazado);
        EXPECT_EQ(servicios.UltimoTexto(), QStringLiteral("Exite un Back Up con el mismo nombre.\n%1\n¿Desea "
                                                          "remplazar el Back Up existente?")
                                               .arg(c.parentesis));
    }

    // Sí: el Back Up nuevo toma su lugar.
    servicios.Limpiar();
    servicios.ElegirArchivos({Ruta("r/viejo.qum")});
    servicios.Responder({true});
    EXPECT_EQ(GuardarRespaldo({}), ResultadoRespaldo::Guardado);
    // Reading the institution only works on a database, so this also proves that the old text is
    // gone.
    EXPECT_EQ(InstitucionGuardada("r/viejo.qum"), "Antes");
}

TEST_F(RespaldoPrueba, CancelarElDialogoNoEscribeNada)
{
    const QByteArray base = Contenido("bdQuma.mdb");
    // An empty path is what the dialog returns when the user cancels.
    servicios.ElegirArchivos({""});
    // A mandatory class is used on purpose: cancelling must also leave no safety copy in
    // Seguridad, which an ordinary Back Up would not show.
    EXPECT_EQ(GuardarRespaldo({ClaseRespaldo::AntesCerrarGestion}), ResultadoRespaldo::Cancelado);
    EXPECT_EQ(Archivos(), QStringList{"bdQuma.mdb"});
    EXPECT_EQ(Contenido("bdQuma.mdb"), base);
    EXPECT_TRUE(servicios.Mensajes().empty());
}

TEST_F(RespaldoPrueba, ElObligatorioDejaSuCopiaDeSeguridad)
{
    int empezado = 0;
    servicios.ElegirArchivos({Ruta("cierre.qum")});
    PedidoRespaldo pedido{ClaseRespaldo::AntesCerrarGestion};
    // Counts the calls to the start callback; a completed save must make exactly one, although it
    // writes two files.
    pedido.alEmpezar = [&] { ++empezado; };
    EXPECT_EQ(GuardarRespaldo(pedido), ResultadoRespaldo::Guardado);
    EXPECT_EQ(empezado, 1);
    EXPECT_EQ(Archivos(), (QStringList{"Seguridad/bdQumaAntesCerrar2026_CRU-INS-01.qum", "bdQuma.mdb", "cierre.qum"}));
    EXPECT_EQ(InstitucionGuardada("Seguridad/bdQumaAntesCerrar2026_CRU-INS-01.qum"), "Antes");

    // La segunda vez reemplaza la copia de seguridad del mismo nombre sin preguntar.
    FijarInstitucion("Después");
    // A new destination keeps the replace question out of the way, so only the safety copy name
    // repeats and the empty message list below speaks for that copy alone.
    servicios.ElegirArchivos({Ruta("cierre2.qum")});
    EXPECT_EQ(GuardarRespaldo(pedido), ResultadoRespaldo::Guardado);
    EXPECT_EQ(InstitucionGuardada("Seguridad/bdQumaAntesCerrar2026_CRU-INS-01.qum"), "Después");
    EXPECT_TRUE(servicios.Mensajes().empty());
}

TEST_F(RespaldoPrueba, SinCopiaDeSeguridadElObligatorioFalla)
{
    // A plain file takes the place of the folder, so the safety copy cannot be written there.
    EscribirArchivo("Seguridad", "no es una carpeta");
    servicios.ElegirArchivos({Ruta("cierre.qum")});
    EXPECT_EQ(GuardarRespaldo({ClaseRespaldo::AntesAbrirGestion}), ResultadoRespaldo::Fallido);
    EXPECT_EQ(servicios.Mensajes().size(), 1u);
    EXPECT_EQ(servicios.Mensajes()[0].icono, IconoMensaje::Critico);
    // The chosen cierre.qum is absent too: a mandatory Back Up leaves both copies or neither.
    EXPECT_EQ(Archivos(), (QStringList{"Seguridad", "bdQuma.mdb"}));
    EXPECT_FALSE(servicios.ProgresoAbierto());
}

// Un Back Up obligatorio protege una operación que una sesión cuya etapa cambió otra copia del
// programa no puede guardar: se niega con el aviso de la etapa, antes del diálogo si la etapa
// ya cambió o después de escribirlo si cambia mientras se guarda, y cada archivo queda como
// estaba, ya mientras se avisa: el Back Up que iba a reemplazar y la copia de seguridad del
// mismo nombre.
TEST_F(RespaldoPrueba, UnaSesionConLaEtapaVencidaNoEscribeElObligatorio)
{
    ASSERT_TRUE(QDir().mkpath(Ruta("Seguridad")));
    EscribirArchivo("viejo.qum", "el Back Up de la otra copia");
    for (ClaseRespaldo clase : {ClaseRespaldo::AntesEliminarAlmacen, ClaseRespaldo::AntesCerrarGestion,
                                ClaseRespaldo::AntesAbrirGestion, ClaseRespaldo::AntesMoverInformacion}) {
        // An older safety copy is planted under the exact name this class would use, so an early
        // overwrite shows up as changed content.
        EscribirArchivo(QStringLiteral("Seguridad/") + NombreCopiaSeguridad(PedidoRespaldo(clase)),
                        "la copia de seguridad de la otra copia");
        for (bool mientrasGuarda : {true, false}) {
            SCOPED_TRACE(NombreCopiaSeguridad(PedidoRespaldo(clase)).toStdString() +
                         (mientrasGuarda ? " mientras se guarda" : " antes"));
            // Each round moves the stored stage forward, so the session is opened and its stage
            // loaded again; otherwise the next round would begin already out of date.
            AbrirBaseDatos();
            CargarEtapa();
            const QMap<QString, QByteArray> antes = ArchivosConContenido(carpeta.path());
            servicios.Limpiar();
            // One above the loaded stage is enough to make this session stale, whatever value it
            // started from.
            const int otraEtapa = EtapaActual + 1;
            if (mientrasGuarda) {
                // Choosing an existing file forces the replace question, and the hook uses that
                // moment to let the other session change the stage in the middle of the save. The
                // stage is captured by value because the hook runs later.
                servicios.ElegirArchivos({Ruta("viejo.qum")});
                servicios.Responder({true});
                servicios.AlPreguntar([otraEtapa] { OtraSesionRegistraEtapa(otraEtapa); });
            } else {
                // No file choice is queued here, since the refusal has to come before the dialog
                // opens.
                OtraSesionRegistraEtapa(otraEtapa);
            }

            // Takes its picture of the folder when a warning is shown, so it must be created
            // before the save and stay alive during it.
            const ArchivosAlAvisar alAvisar(servicios, carpeta.path());

            EXPECT_EQ(GuardarRespaldo(PedidoRespaldo(clase)), ResultadoRespaldo::Fallido);
            // Removes the hook so that it does not change the stage again in a later round.
            servicios.AlPreguntar({});
            EXPECT_EQ(servicios.UltimoTexto(), kAvisoEtapaCambiada);
            // Two moments are checked: the files while the warning is on screen, and again after
            // the call returns. Restoring them only after the user closes the warning would fail
            // the first check.
            EXPECT_EQ(alAvisar.archivos, antes);
            EXPECT_EQ(ArchivosConContenido(carpeta.path()), antes);
            EXPECT_FALSE(servicios.ProgresoAbierto());
        }
    }
}

// ---------------------------------------------------------------- restaurar

class RestaurarPrueba : public RespaldoPrueba {
protected:
    // Un Back Up de la base tal como está ahora.
    void GuardarBackUp(const QString& relativa)
    {
        servicios.ElegirArchivos({Ruta(relativa)});
        // An ASSERT in a helper leaves only the helper; the test that called it goes on, already
        // marked as failed.
        ASSERT_EQ(GuardarRespaldo({}), ResultadoRespaldo::Guardado);
        // Empties the record so that message indexes in the test start at the restore. Answers for
        // the restore are therefore queued after this helper, not before.
        servicios.Limpiar();
        archivos.propuestas.clear();
    }
    // Un Back Up cambiado por la función.
    void GuardarBackUpCambiado(const QString& relativa, const std::function<void(BaseDatos&)>& cambio)
    {
        GuardarBackUp(relativa);
        // The temporary connection lasts until the change function returns and is then released,
        // so the altered Back Up is closed before anyone tries to restore it.
        cambio(*Abrir(relativa));
    }
    // Intenta restaurar y comprueba que nada cambió.
    void RechazarSinCambios(const QString& relativa, IconoMensaje icono, const QString& mensaje)
    {
        const QByteArray base = Contenido("bdQuma.mdb");
        const QStringList antes = Archivos();
        servicios.Limpiar();
        // 0 means nothing was restored; a successful restore returns the version of the file, for
        // example 12.
        EXPECT_EQ(RestaurarRespaldo(Ruta(relativa)), 0);
        // Stops here when no message was shown, because back() on an empty list is undefined.
        ASSERT_FALSE(servicios.Mensajes().empty());
        EXPECT_EQ(servicios.Mensajes().back().icono, icono);
        EXPECT_EQ(servicios.UltimoTexto(), mensaje);
        EXPECT_EQ(Contenido("bdQuma.mdb"), base);
        EXPECT_EQ(Archivos(), antes);
        EXPECT_FALSE(servicios.ProgresoAbierto());
    }
};

TEST_F(RestaurarPrueba, GuardarCambiarYRestaurarDevuelveLosDatos)
{
    GuardarBackUp("r/respaldo.qum");
    FijarInstitucion("Después");
    {
        auto bd = Abrir("bdQuma.mdb");
        // This row is added after the Back Up was taken, so the count of 0 after the restore shows
        // that the whole base was replaced, not merged.
        InsertarFilaBase(*bd, "TblMovimiento", {{"MovId", 1}, {"MovFch", "2026-12-01"}});
        EscribirBase(*bd, "INSERT INTO TblGestion (GesId, GesNro) VALUES (9, 2030)");
    }
    // The year in memory is moved away as well, so that the later check for 2026 proves that the
    // restore reloads it from the restored base.
    GestionActual = 2030;
    int empezado = 0;
    // Two answers for three messages: the first only informs, the other two ask.
    servicios.Responder({true, true});

    EXPECT_EQ(RestaurarRespaldo(Ruta("r/respaldo.qum"), [&] { ++empezado; }), 12);
    EXPECT_EQ(empezado, 1);
    EXPECT_EQ(InstitucionGuardada(), "Antes");
    EXPECT_EQ(Abrir("bdQuma.mdb")->Valor("SELECT count(*) FROM TblMovimiento").toInt(), 0);
    EXPECT_EQ(GestionActual, 2026);  // la gestión de la base restaurada
    // La base reemplazada queda como copia de seguridad con la fecha y la hora, con segundos.
    const QString seguridad = "Seguridad/2026-12-13_10-30-00_CRU-INS-01_bdSeg.qum";
    EXPECT_EQ(InstitucionGuardada(seguridad), "Después");
    EXPECT_EQ(Archivos(), (QStringList{seguridad, "bdQuma.mdb", "r/respaldo.qum"}));

    const QString fin = "\n(respaldo.qum).";
    ASSERT_EQ(servicios.Textos().size(), 3);
    EXPECT_EQ(servicios.Mensajes()[0].icono, IconoMensaje::Informacion);
    // The last movement is blank because the Back Up was taken before any movement was added.
    EXPECT_EQ(servicios.Textos()[0],
              "Últimos registros y movimientos:\n\nÚltimo registro en el sistema:  "
              "30/11/2026 a horas: 10:30:00\nÚltimo movimiento de kardex: " +
                  fin);
    EXPECT_EQ(servicios.Mensajes()[1].icono, IconoMensaje::Pregunta);
    EXPECT_EQ(servicios.Textos()[1], "¿Desea abrir la información contenida en este Back Up?" + fin);
    EXPECT_EQ(servicios.Mensajes()[2].icono, IconoMensaje::Exclamacion);
    EXPECT_EQ(servicios.Textos()[2],
              "La información actual del Sistema QUMA será remplazada con el Back Up que "
              "intenta abrir.\n¿Esta totalmente seguro de abrir la información contenida "
              "en este Back Up?" +
                  fin);

    // Después, la sesión termina: el usuario vuelve a ingresar.
    servicios.Limpiar();
    // The returned version is handed over here. With 12 there is nothing to update, so one message
    // is shown and the session ends through the exception.
    EXPECT_THROW(TerminarRestauracion(12), ProgramaTerminado);
    EXPECT_EQ(servicios.Mensajes().size(), 1u);
}

TEST_F(RestaurarPrueba, MuestraElUltimoMovimientoDelArchivo)
{
    GuardarBackUpCambiado("r/conmov.qum", [](BaseDatos& bd) {
        InsertarFilaBase(bd, "TblMovimiento", {{"MovId", 1}, {"SelId", 1}, {"LotId", 1}, {"MovFch", "2025-03-04"}});
        // The later of the two rows is the one to be shown: "2025-10-07 08:00:00" appears as
        // 07/10/2025, day first and without the time.
        InsertarFilaBase(bd, "TblMovimiento",
                         {{"MovId", 2}, {"SelId", 1}, {"LotId", 1}, {"MovFch", "2025-10-07 08:00:00"}});
    });
    // A single No is enough, since the last movement is shown before the first question.
    servicios.Responder({false});
    EXPECT_EQ(RestaurarRespaldo(Ruta("r/conmov.qum")), 0);
    EXPECT_TRUE(servicios.Textos()[0].endsWith("Último movimiento de kardex: 07/10/2025.\n(conmov.qum)."));
    EXPECT_EQ(InstitucionGuardada(), "Antes");

    // Con el sí a las dos preguntas se restaura, en su versión.
    servicios.Limpiar();
    servicios.Responder({true, true});
    EXPECT_EQ(RestaurarRespaldo(Ruta("r/conmov.qum")), 12);
}

TEST_F(RestaurarPrueba, ArchivosQueNoSonBackUpNoCambianNada)
{
    GuardarBackUp("r/bueno.qum");
    const QByteArray bueno = Contenido("r/bueno.qum");
    // Makes sure the file is large enough for the half cut and the 1024 damaged bytes below to
    // fall well inside real content.
    ASSERT_GT(bueno.size(), 50 * 1024);

    EscribirArchivo("r/texto.qum", "esto no es una base de datos");
    EscribirArchivo("r/vacio.qum", "");
    EscribirArchivo("r/cortado.qum", bueno.left(bueno.size() / 2));
    QByteArray danado = bueno;
    // Overwrites 1024 bytes from the middle and keeps the length. The pattern wraps at a byte: i =
    // 37 gives 259, stored as 3. The beginning of the file stays intact, so looking only at its
    // start would miss the damage.
    for (int i = 0; i < 1024; ++i) danado[bueno.size() / 2 + i] = char(i * 7);
    EscribirArchivo("r/danado.qum", danado);
    // A sound database under another key: with the program's key its content cannot be read.
    BaseDatos::Crear(Ruta("r/otraclave.qum"), "otraclave")->EjecutarGuion("CREATE TABLE TblPuntos (PunId INTEGER)");
    // The opposite case: the right key opens it, but none of the program's tables are inside.
    BaseDatos::Crear(Ruta("r/ajeno.qum"), Configuracion::ClaveBaseDatos())->EjecutarGuion("CREATE TABLE T (a)");
    GuardarBackUpCambiado("r/sincampo.qum", [](BaseDatos& bd) {
        // The table name survives but its expected column does not, so finding TblPuntos is not
        // enough to accept the file.
        EscribirGuionBase(bd, "DROP TABLE TblPuntos; CREATE TABLE TblPuntos (Otro INTEGER)");
    });
    GuardarBackUpCambiado("r/disparador.qum", [](BaseDatos& bd) {
        bd.EjecutarGuion("CREATE TRIGGER t AFTER INSERT ON TblPuntos BEGIN DELETE FROM TblUsuarios; END");
    });

    for (const char* nombre :
         {"texto.qum", "vacio.qum", "cortado.qum", "danado.qum", "otraclave.qum", "ajeno.qum", "sincampo.qum"}) {
        SCOPED_TRACE(nombre);
        RechazarSinCambios(QStringLiteral("r/") + nombre, IconoMensaje::Critico, kNoValido.arg(nombre));
    }
    // Un Back Up de este sistema con un disparador es un Back Up dañado: su esquema no es el suyo.
    RechazarSinCambios("r/disparador.qum", IconoMensaje::Critico,
                       QStringLiteral("El Back Up que intenta abrir esta dañado\n(disparador.qum)."));
}

TEST_F(RestaurarPrueba, VersionesQueNoSePuedenAbrir)
{
    // Without its administrative row the Back Up has no version at all, which counts as damage and
    // not as a version that cannot be updated.
    GuardarBackUpCambiado("r/sinfila.qum", [](BaseDatos& bd) { EscribirBase(bd, "DELETE FROM TblAdministrativos"); });
    GuardarBackUpCambiado("r/v9.qum",
                          [](BaseDatos& bd) { EscribirBase(bd, "UPDATE TblAdministrativos SET AdmVer = 9"); });
    GuardarBackUpCambiado("r/vneg.qum",
                          [](BaseDatos& bd) { EscribirBase(bd, "UPDATE TblAdministrativos SET AdmVer = -3"); });
    // 13 is one above the current version 12. Together with 9 and -3 it surrounds the versions
    // that restore elsewhere in these tests, 10 to 12.
    GuardarBackUpCambiado("r/v13.qum",
                          [](BaseDatos& bd) { EscribirBase(bd, "UPDATE TblAdministrativos SET AdmVer = 13"); });

    RechazarSinCambios("r/sinfila.qum", IconoMensaje::Critico,
                       "El Back Up que intenta abrir esta dañado\n(sinfila.qum).");
    const QString refuso =
        "El Back Up que intenta abrir no corresponde a una versión que pueda ser actualizada "
        "por el Sistema QUMA.\n(%1).";
    RechazarSinCambios("r/v9.qum", IconoMensaje::Exclamacion, refuso.arg("v9.qum"));
    RechazarSinCambios("r/vneg.qum", IconoMensaje::Exclamacion, refuso.arg("vneg.qum"));
    RechazarSinCambios("r/v13.qum", IconoMensaje::Exclamacion, refuso.arg("v13.qum"));
}

TEST_F(RestaurarPrueba, UnNoEnLasPreguntasNoCambiaNada)
{
    GuardarBackUp("r/respaldo.qum");
    FijarInstitucion("Después");
    // The first list refuses at the first question, the second accepts it and refuses at the
    // confirmation.
    for (auto respuestas : {std::initializer_list<bool>{false}, std::initializer_list<bool>{true, false}}) {
        servicios.Limpiar();
        servicios.Responder(respuestas);
        EXPECT_EQ(RestaurarRespaldo(Ruta("r/respaldo.qum")), 0);
        // No answers left over proves that each question in the list was really asked, so the
        // second round did reach the confirmation.
        EXPECT_EQ(servicios.RespuestasPendientes(), 0);
        EXPECT_EQ(InstitucionGuardada(), "Después");
        EXPECT_EQ(Archivos(), (QStringList{"bdQuma.mdb", "r/respaldo.qum"}));
    }
}

TEST_F(RestaurarPrueba, SinCopiaDeSeguridadNoSeRestaura)
{
    GuardarBackUp("r/respaldo.qum");
    FijarInstitucion("Después");
    EscribirArchivo("Seguridad", "un archivo donde va la carpeta");
    const QByteArray base = Contenido("bdQuma.mdb");
    int empezado = 0;
    servicios.Responder({true, true});

    EXPECT_EQ(RestaurarRespaldo(Ruta("r/respaldo.qum"), [&] { ++empezado; }), 0);
    // The start callback has run although the restore fails afterwards, so a caller cannot take it
    // as a sign of success.
    EXPECT_EQ(empezado, 1);
    EXPECT_EQ(Contenido("bdQuma.mdb"), base);
    EXPECT_EQ(Archivos(), (QStringList{"Seguridad", "bdQuma.mdb", "r/respaldo.qum"}));
    EXPECT_EQ(servicios.Mensajes().back().icono, IconoMensaje::Critico);
    EXPECT_EQ(servicios.UltimoTexto(),
              "No se pudo guardar la copia de seguridad de la información actual.\n"
              "No se abrió el Back Up: la información del Sistema QUMA no cambió.");

    // La copia de seguridad del mismo segundo ya existe: se pregunta antes de reemplazarla,
    // y sin reemplazarla tampoco se restaura.
    QFile::remove(Ruta("Seguridad"));
    ASSERT_TRUE(QDir().mkpath(Ruta("Seguridad")));
    EscribirArchivo("Seguridad/2026-12-13_10-30-00_CRU-INS-01_bdSeg.qum", "la de antes");
    servicios.Limpiar();
    // The third answer belongs to the extra question about replacing the existing safety copy.
    // Refusing it cancels the whole restore, because the current base would be left without a
    // copy.
    servicios.Responder({true, true, false});
    EXPECT_EQ(RestaurarRespaldo(Ruta("r/respaldo.qum")), 0);
    EXPECT_EQ(Contenido("bdQuma.mdb"), base);
    EXPECT_EQ(Contenido("Seguridad/2026-12-13_10-30-00_CRU-INS-01_bdSeg.qum"), QByteArray("la de antes"));

    servicios.Limpiar();
    servicios.Responder({true, true, true});
    EXPECT_EQ(RestaurarRespaldo(Ruta("r/respaldo.qum")), 12);
    EXPECT_EQ(InstitucionGuardada("Seguridad/2026-12-13_10-30-00_CRU-INS-01_bdSeg.qum"), "Después");
    EXPECT_EQ(InstitucionGuardada(), "Antes");
}

// Dos restauraciones en el mismo minuto dejan cada una su copia de seguridad, sin preguntar
// por la otra: la base de antes de la primera no se pierde.
TEST_F(RestaurarPrueba, DosRestauracionesEnElMismoMinutoDejanDosCopias)
{
    GuardarBackUp("r/respaldo.qum");
    // Both moments fall within 10:30 and differ only in the seconds, 05 and 40, so names cut at
    // the minute would collide.
    const QString primera = "Seguridad/2026-12-13_10-30-05_CRU-INS-01_bdSeg.qum";
    const QString segunda = "Seguridad/2026-12-13_10-30-40_CRU-INS-01_bdSeg.qum";
    FijarInstitucion("Primera");
    FijarAhora(QDateTime(QDate(2026, 12, 13), QTime(10, 30, 5)));
    servicios.Responder({true, true});
    EXPECT_EQ(RestaurarRespaldo(Ruta("r/respaldo.qum")), 12);

    FijarInstitucion("Segunda");
    FijarAhora(QDateTime(QDate(2026, 12, 13), QTime(10, 30, 40)));
    servicios.Limpiar();
    servicios.Responder({true, true});
    EXPECT_EQ(RestaurarRespaldo(Ruta("r/respaldo.qum")), 12);
    // Two queued answers would not cover a third question, and this check also makes sure that no
    // replace question was shown.
    EXPECT_FALSE(servicios.Textos().join('\n').contains("ya existe"));

    EXPECT_EQ(InstitucionGuardada(primera), "Primera");
    EXPECT_EQ(InstitucionGuardada(segunda), "Segunda");
    EXPECT_EQ(InstitucionGuardada(), "Antes");
}

TEST_F(RestaurarPrueba, UnaCopiaDeSeguridadSeRestauraSinTomarOtra)
{
    ASSERT_TRUE(QDir().mkpath(Ruta("Seguridad")));
    // Both the folder and the _bdSeg.qum ending match a safety copy, which changes the questions
    // and skips the new copy.
    GuardarBackUp("Seguridad/2026-01-02_08-00_CRU-INS-01_bdSeg.qum");
    FijarInstitucion("Después");
    servicios.Responder({true, true});

    EXPECT_EQ(RestaurarRespaldo(Ruta("Seguridad/2026-01-02_08-00_CRU-INS-01_bdSeg.qum")), 12);
    const QString fin = "\n(2026-01-02_08-00_CRU-INS-01_bdSeg.qum).";
    EXPECT_EQ(servicios.Textos()[1], "¿Desea restaurar el Sistema QUMA con el Back Up de seguridad?" + fin);
    EXPECT_EQ(servicios.Textos()[2],
              "¿Esta totalmente seguro de restaurar el Sistema QUMA con el Back Up de seguridad?" + fin);
    // Restoring a safety copy already warns at the first question, where an ordinary Back Up shows
    // the plain question icon.
    EXPECT_EQ(servicios.Mensajes()[1].icono, IconoMensaje::Exclamacion);
    EXPECT_EQ(InstitucionGuardada(), "Antes");
    EXPECT_EQ(Archivos(), (QStringList{"Seguridad/2026-01-02_08-00_CRU-INS-01_bdSeg.qum", "bdQuma.mdb"}));
}

// Un archivo de fuera que se llama como una copia de seguridad no lo es: se pregunta como por
// cualquier Back Up y la base que reemplaza queda en su copia de seguridad. Sólo lo que está
// en la carpeta Seguridad del programa se restaura sin tomar otra.
TEST_F(RestaurarPrueba, UnArchivoAjenoConNombreDeCopiaDeSeguridadDejaSuCopia)
{
    ASSERT_TRUE(QDir().mkpath(Ruta("r/Seguridad")));
    ASSERT_TRUE(QDir().mkpath(Ruta("Seguridad")));
    const QString propia = "Seguridad/2026-12-13_10-30-00_CRU-INS-01_bdSeg.qum";
    // The first path imitates only the file name; the second also imitates the folder name, under
    // r. Neither is in the program's own Seguridad folder, so neither may skip the safety copy.
    for (const char* relativa : {"r/x_bdSeg.qum", "r/Seguridad/2026-01-02_08-00_CRU-INS-01_bdSeg.qum"}) {
        SCOPED_TRACE(relativa);
        GuardarBackUp(relativa);
        FijarInstitucion("Después");
        // The clock does not move between rounds, so the copy from the first round would bring up
        // the replace question, for which no answer is queued.
        QFile::remove(Ruta(propia));
        servicios.Limpiar();
        servicios.Responder({true, true});
        EXPECT_EQ(RestaurarRespaldo(Ruta(relativa)), 12);
        EXPECT_EQ(servicios.Textos()[1],
                  "¿Desea abrir la información contenida en este Back Up?\n(" + QFileInfo(relativa).fileName() + ").");
        EXPECT_EQ(InstitucionGuardada(), "Antes");
        EXPECT_EQ(InstitucionGuardada(propia), "Después");
        FijarInstitucion("Antes");
    }
}

}  // namespace

namespace {

// Un Back Up de una versión anterior se restaura y se actualiza si el usuario quiere; si no,
// queda como está para que el próximo ingreso lo ofrezca.
TEST_F(RestaurarPrueba, UnBackUpDeVersionesAnterioresSeActualiza)
{
    ASSERT_TRUE(QDir().mkpath(Ruta("r")));
    CrearBaseVersion10(Ruta("r/v10.qum"), 2010);
    CrearBaseVersion11(Ruta("r/v11.qum"), 2013);
    // The older bases need an account that can log in, since a Back Up that nobody could enter is
    // refused.
    AgregarCuentaIngreso(*Abrir("r/v10.qum"));
    AgregarCuentaIngreso(*Abrir("r/v11.qum"));

    // Versión 10: el mensaje corto, sin el último registro.
    servicios.Responder({true, true});
    ASSERT_EQ(RestaurarRespaldo(Ruta("r/v10.qum")), 10);
    EXPECT_EQ(servicios.Textos()[0], "Últimos registros y movimientos:\n\nÚltimo movimiento de kardex: \n(v10.qum).");
    servicios.Limpiar();
    servicios.Responder({true});
    // With a version below 12 the call asks whether to update. The single Yes queued above answers
    // that, and the session ends here too.
    EXPECT_THROW(TerminarRestauracion(10), ProgramaTerminado);
    EXPECT_EQ(servicios.Textos()[0],
              "El Back Up que abrió no corresponde a la versión del Sistema QUMA.\n¿Desea que "
              "el Sistema QUMA actualice la Base de Datos de la versión 10 a la 12?");
    EXPECT_EQ(servicios.Mensajes()[0].icono, IconoMensaje::Exclamacion);
    EXPECT_TRUE(servicios.Textos().contains("La base de datos se actualizó a la versión 12 correctamente."));
    EXPECT_EQ(Abrir("bdQuma.mdb")->Valor("SELECT AdmVer FROM TblAdministrativos").toInt(), 12);
    // The working file used for the update must not stay behind once the new base is in place.
    EXPECT_FALSE(QFileInfo::exists(Ruta("bdQumaTem.mdb")));

    // Versión 11 sin actualizar: el programa termina y la base queda en la 11.
    FijarAhora(Ahora().addSecs(60));
    servicios.Limpiar();
    servicios.Responder({true, true});
    ASSERT_EQ(RestaurarRespaldo(Ruta("r/v11.qum")), 11);
    EXPECT_EQ(GestionActual, 2013);
    servicios.Limpiar();
    servicios.Responder({false});
    EXPECT_THROW(TerminarRestauracion(11), ProgramaTerminado);
    EXPECT_EQ(servicios.Textos().size(), 1);
    EXPECT_EQ(Abrir("bdQuma.mdb")->Valor("SELECT AdmVer FROM TblAdministrativos").toInt(), 11);

    // Con Sí se actualiza con la gestión de la base restaurada.
    servicios.Limpiar();
    servicios.Responder({true});
    // Called again without a new restore: the base left at version 11 by the No above can still be
    // updated later.
    EXPECT_THROW(TerminarRestauracion(11), ProgramaTerminado);
    EXPECT_EQ(Abrir("bdQuma.mdb")->Valor("SELECT AdmVer FROM TblAdministrativos").toInt(), 12);
    EXPECT_EQ(Abrir("bdQuma.mdb")->Valor("SELECT AdmVSi FROM TblAdministrativos").toString(), VersionPrograma());
}

// La base que reemplaza a la de la institución llega al disco antes de que el programa lo
// diga: primero su contenido, con el nombre de trabajo, y después la carpeta, ya con el nombre
// de la base. Un corte de luz justo después del aviso no devuelve la base de antes.
TEST_F(RestaurarPrueba, LaBaseQueReemplazaALaPrincipalLlegaAlDiscoAntesDelAviso)
{
    ASSERT_TRUE(QDir().mkpath(Ruta("r")));
    GuardarBackUp("r/respaldo.qum");
    CrearBaseVersion10(Ruta("r/v10.qum"), 2010);
    AgregarCuentaIngreso(*Abrir("r/v10.qum"));
    const struct {
        const char* camino;
        std::function<void()> restaurar;
        QString aviso;
    } casos[] = {
        {"un Back Up de esta versión",
         [&] {
             servicios.Responder({true, true});
             // Inside a lambda an ASSERT only leaves the lambda, so the loop would go on to its
             // own checks.
             ASSERT_EQ(RestaurarRespaldo(Ruta("r/respaldo.qum")), 12);
             EXPECT_THROW(TerminarRestauracion(12), ProgramaTerminado);
         },
         "El Sistema QUMA se cerrará: ingrese nuevamente para trabajar con la información del Back Up."},
        {"un Back Up de la versión 10, que se actualiza",
         [&] {
             // Two answers for the restore and a third for the update, queued together because
             // nothing clears them between the two calls.
             servicios.Responder({true, true, true});
             ASSERT_EQ(RestaurarRespaldo(Ruta("r/v10.qum")), 10);
             EXPECT_THROW(TerminarRestauracion(10), ProgramaTerminado);
         },
         "La base de datos se actualizó a la versión 12 correctamente."},
        {"la copia de respaldo en lugar de una base dañada",
         [&] {
             // The order matters: the spare copy has to be refreshed while the base is still good,
             // because the next line overwrites that base with 4096 meaningless bytes.
             ASSERT_TRUE(ActualizarRespaldo());
             EscribirArchivo("bdQuma.mdb", QByteArray(4096, 'x'));
             servicios.Responder({true, true});
             // Here the restore starts from opening the damaged base, which asks twice and then
             // ends the session.
             EXPECT_THROW(AbrirBaseDatos(), ProgramaTerminado);
         },
         "La base de datos se restauró correctamente, por favor ingrese nuevamente al Sistema QUMA."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.camino);
        // A new minute for each case keeps the safety copy names apart and avoids an unplanned
        // replace question.
        FijarAhora(Ahora().addSecs(60));
        servicios.Limpiar();
        TestigoDisco testigo({Ruta("bdQuma.mdb")});
        // Each message is noted in the witness as it is shown, which places it in order against
        // the disk writes of the base.
        servicios.AlMostrar([&] { testigo.Anotar(servicios.UltimoTexto()); });
        caso.restaurar();
        // The hook refers to the witness, which is destroyed at the end of this round, so it has
        // to be removed first.
        servicios.AlMostrar({});
        EXPECT_TRUE(testigo.QuedoEnDisco(Ruta("bdQuma.mdb"), caso.aviso));
        // Closes the base so that the next case starts without this one's connection to a file it
        // is about to replace.
        CerrarBaseDatos();
    }
}

}  // namespace
