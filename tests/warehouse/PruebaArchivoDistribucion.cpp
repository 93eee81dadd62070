/*
 * Checks the .dis file that carries one distribution to another institution: its proposed name,
 * the rows written, the export with its dialogs and failures, the reading with its refusals, and
 * the tying of each line to a local supply. The simulated services are given the chosen path and
 * the answers before a call and record the messages it shows, so they are cleared between rounds.
 * FilasArchivo looks inside an exported file, while Bytes and Huella show that a file or the
 * database stayed as it was. Refused files are built by hand and then altered in one point.
 */
#include "PruebaArchivoDistribucionApoyo.h"

#include "database/Filas.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Errores.h"
#include "shared/Temporales.h"
#include "support/ArchivosHostiles.h"
#include "support/EscriturasSistema.h"
#include "support/LlevadasSistema.h"
#include "warehouse/ArchivoDistribucion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <functional>
#include <string_view>

#include <gtest/gtest.h>

namespace {

class ArchivoDistribucion : public ArchivoDistribucionPrueba {
protected:
    // Las filas del archivo, cada una con sus campos unidos por "|".
    static QStringList FilasArchivo(const QString& ruta, const char* tabla)
    {
        // The file is opened with the program's own key, so reading it also shows that the export
        // used that key. Read-only mode keeps the check from altering what it checks.
        auto bd = BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos(), BaseDatos::Modo::SoloLectura);
        QStringList filas;
        // Ordering by rowid gives the rows in the order they were numbered on insertion, which
        // lets a test compare the order of the lines. The table name is joined to the text because
        // SQL cannot bind it as a parameter.
        Consulta consulta(*bd, std::string("SELECT * FROM ") + tabla + " ORDER BY rowid");
        while (consulta.Siguiente()) {
            QStringList campos;
            // A NULL becomes an empty text here, so it looks the same as an empty field in the
            // joined row.
            for (int i = 0; i < consulta.Columnas(); ++i) campos << consulta.Valor(i).toString();
            filas << campos.join('|');
        }
        return filas;
    }
    static QByteArray Bytes(const QString& ruta)
    {
        QFile archivo(ruta);
        // A file that cannot be opened and an empty file both give an empty array.
        return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
    }
    // La distribución 8 guardada, como la lee la exportación.
    DatosDistribucion Datos8()
    {
        GuardarDistribucion8();
        AbrirBaseDatos();
        return LeerDatosDistribucion(8);
    }
    // Taken before and after an operation, two equal results show that it left the tables as they
    // were.
    QStringList Huella()
    {
        AbrirBaseDatos();
        return HuellaTablas(ConexionActual());
    }
};

TEST_F(ArchivoDistribucion, ElNombrePropuestoLlevaFuenteClaseYCodigoSinLoQueNoValeEnUnNombre)
{
    struct Caso {
        const char* sigla;
        const char* clase;
        const char* codigo;
        int nivel;
        const char* nombre;
    };
    // The sigla loses dots and blanks, so S.U.M.I.-P R G becomes SUMI-PRG. The class loses its
    // dots but keeps inner blanks, as in H 2do N, and the slash of LP/01 becomes an underscore.
    // Levels 1, 4 and 6 add both parts, while 0 and 7 stop after the date.
    const Caso casos[] = {
        {.sigla = "S.U.M.I.-P R G",
         .clase = "C.S.",
         .codigo = "20102",
         .nivel = 4,
         .nombre = "DIS-8_10-03-2026_SUMI-PRG_CS-20102"},
        {.sigla = "SUS",
         .clase = "H. 2do. N.",
         .codigo = "LP/01",
         .nivel = 1,
         .nombre = "DIS-8_10-03-2026_SUS_H 2do N-LP_01"},
        {.sigla = "SUS", .clase = "C.S.", .codigo = "20102", .nivel = 6, .nombre = "DIS-8_10-03-2026_SUS_CS-20102"},
        {.sigla = "SUS", .clase = "C.S.", .codigo = "20102", .nivel = 0, .nombre = "DIS-8_10-03-2026"},
        {.sigla = "SUS", .clase = "C.S.", .codigo = "20102", .nivel = 7, .nombre = "DIS-8_10-03-2026"},
    };
    for (const Caso& caso : casos) {
        // No date is set here, yet the expected names carry 10-03-2026. That date is not the
        // distribution's own: document 8 is stored with 2026-03-05 and its proposed name also says
        // 10-03-2026.
        DatosDistribucion datos;
        datos.cabecera.documento = 8;
        datos.cabecera.codigo = caso.codigo;
        datos.siglaFuente = caso.sigla;
        datos.clasePunto = caso.clase;
        EXPECT_EQ(NombreArchivoDistribucion(datos, caso.nivel), caso.nombre) << caso.nombre;
    }
}

TEST_F(ArchivoDistribucion, LaFuenteDosLlevaLaSiglaDelProgramaYLasOtrasSoloLaSuya)
{
    GuardarDistribucion7();
    GuardarDistribucion8();
    AbrirBaseDatos();
    // Both documents belong to program 4, but 8 has source 2 and 7 has source 1. Only the first
    // joins the program's initials to those of the source, giving S-ITS against a plain S.
    EXPECT_EQ(LeerDatosDistribucion(8).siglaFuente, "S-ITS");
    EXPECT_EQ(LeerDatosDistribucion(7).siglaFuente, "S");
    EXPECT_EQ(NombreArchivoDistribucion(LeerDatosDistribucion(8), 4), "DIS-8_10-03-2026_S-ITS_PS-20102");
}

TEST_F(ArchivoDistribucion, ElArchivoLlevaLaCabeceraYTodasLasLineasEnSuOrden)
{
    GuardarDistribucion7();
    GuardarDistribucion8();
    // Una marca que no es 1 se escribe "NO"; los nombres van sin blancos alrededor.
    EscribirBase(bd(), "UPDATE TblLotes SET LotGen = 2, LotNac = 1 WHERE LotId = 3");
    EscribirBase(bd(), "UPDATE TblSeleccion SET SelNom = 'JERINGA  ', SelCon = ' 5 ml' WHERE SelId = 3");
    // Both distributions were saved before the two updates, so the expected rows show that the
    // export takes names and marks from the supply and the lot as they are at the time of
    // exporting.
    Exportar(7, Ruta("siete.dis"));
    Exportar(8, Ruta("ocho.dis"));

    EXPECT_EQ(FilasArchivo(Ruta("siete.dis"), "TblDistribucion"),
              QStringList{"7|1|4|2026-03-05|20102|Entregado en mano"});
    // The last field holds the observation text in document 7 and a 0 in document 8.
    EXPECT_EQ(FilasArchivo(Ruta("ocho.dis"), "TblDistribucion"), QStringList{"8|2|4|2026-03-05|20102|0"});
    // The third and fourth fields are the LotGen and LotNac marks. Lot 3 now has 2 and 1, so its
    // row reads NO and SI, while the other rows read SI and NO.
    EXPECT_EQ(FilasArchivo(Ruta("ocho.dis"), "TblEntrada"),
              QStringList({"M-001|L-100|SI|NO|2027-03-31|4|1.50|1|AMOXICILINA|CAPSULA|500 mg",
                           "M-002|L-200|SI|NO|2027-06-30|10|2.125|1|PARACETAMOL|TABLETA|500 mg",
                           "I-001|X_9|NO|SI|2028-02-28|2|1000.00|2|JERINGA|DESCARTABLE|5 ml",
                           "N-001|L-300|SI|NO|2027-10-31|3|0.25|4|ZINC|JARABE|20 mg"}));
}

// --- La exportación con sus diálogos ---------------------------------------------------------

TEST_F(ArchivoDistribucion, CancelarElDialogoNoEscribeNada)
{
    const DatosDistribucion datos = Datos8();
    // An empty path stands for closing the dialog without choosing a file.
    servicios.ElegirArchivos({""});
    bool empezado = false;
    EXPECT_EQ(ExportarArchivoDistribucion(datos, [&] { empezado = true; }), ResultadoArchivoDistribucion::Cancelado);
    // The callback announces that the export is starting, so it must not run when no path was
    // chosen.
    EXPECT_FALSE(empezado);
    EXPECT_EQ(servicios.TitulosDialogos(), QStringList{"Exportar Archivo de Distribución (*.dis)"});
    EXPECT_TRUE(servicios.Mensajes().empty());
    EXPECT_TRUE(servicios.Progresos().empty());
}

TEST_F(ArchivoDistribucion, ReemplazarPreguntaYSoloElSiCambiaElArchivo)
{
    const DatosDistribucion datos = Datos8();
    const QString destino = Ruta("envio.dis");
    EscribirArchivo("envio.dis", "el anterior");

    servicios.ElegirArchivos({destino});
    // With a no, the function returns before touching the target, and the old bytes are compared
    // below.
    servicios.Responder({false});
    EXPECT_EQ(ExportarArchivoDistribucion(datos), ResultadoArchivoDistribucion::NoReemplazado);
    EXPECT_EQ(servicios.Textos(),
              QStringList{"Exite un archivo de distribución con el mismo nombre.\n( envio.dis )\n¿Desea remplazar "
                          "el archivo existente?"});
    EXPECT_EQ(Bytes(destino), "el anterior");

    // Clears what the first round recorded, so that the single progress window counted below
    // belongs to the second.
    servicios.Limpiar();
    servicios.ElegirArchivos({destino});
    servicios.Responder({true});
    EXPECT_EQ(ExportarArchivoDistribucion(datos), ResultadoArchivoDistribucion::Exportado);
    EXPECT_EQ(FilasArchivo(destino, "TblEntrada").size(), 4);
    ASSERT_EQ(servicios.Progresos().size(), 1u);
    EXPECT_EQ(servicios.Progresos()[0].first, "Exportando...");
    EXPECT_FALSE(servicios.ProgresoAbierto());
    // The rows are written to a working file that takes the final name at the end, so nothing may
    // remain under the working name.
    EXPECT_FALSE(QFileInfo::exists(RutaTemporal(destino)));
}

TEST_F(ArchivoDistribucion, UnFalloAntesDeRenombrarDejaElArchivoAnteriorYLoDice)
{
    const DatosDistribucion datos = Datos8();
    const QString destino = Ruta("envio.dis");
    EscribirArchivo("envio.dis", "el anterior");
    // Una carpeta ocupa el nombre del archivo de trabajo: la escritura falla antes de renombrar.
    ASSERT_TRUE(QDir().mkpath(RutaTemporal(destino) + "/ocupado"));

    servicios.ElegirArchivos({destino});
    servicios.Responder({true});
    EXPECT_EQ(ExportarArchivoDistribucion(datos), ResultadoArchivoDistribucion::Fallido);
    EXPECT_EQ(Bytes(destino), "el anterior");
    // The first message is the question about replacing the file, answered yes, and the second is
    // the failure notice.
    ASSERT_EQ(servicios.Mensajes().size(), 2u);
    EXPECT_EQ(servicios.Mensajes()[1].icono, IconoMensaje::Critico);
    EXPECT_TRUE(
        servicios.Mensajes()[1].texto.startsWith("No se pudo exportar el archivo de distribución.\n(envio.dis).\n"));
    EXPECT_FALSE(servicios.ProgresoAbierto());
}

// La carpeta que no llega al disco: al confirmar el archivo de trabajo es un fallo común, con el
// aviso de la exportación y sin ningún archivo; al darle su nombre el archivo ya quedó, y se dice
// que el disco informó un error sin invitar a repetirlo. Nunca sale un error de la operación.
TEST_F(ArchivoDistribucion, UnaCarpetaQueNoLlegaAlDiscoSeDiceSegunLoQueYaQuedo)
{
    const DatosDistribucion datos = Datos8();
    ASSERT_TRUE(QDir().mkpath(Ruta("envios")));
    // The path is compared as text with the one found for an open descriptor, so links in the test
    // folder must be resolved first or no call would match.
    const QString carpeta = QFileInfo(Ruta("envios")).canonicalFilePath();
    const QString destino = carpeta + "/envio.dis";
    struct Caso {
        const char* nombre;
        const char* llamada;  // la última de éstas sobre la carpeta falla
        bool quedaArchivo;
        QString aviso;
        bool terminaOperacion;  // si no, la falla sube hasta EjecutarOperacion, que la dice
    };
    // The two cases fail on either side of the rename. A failed fdatasync leaves no file and the
    // export reports it itself, so the operation ends normally. A failed fsync comes when the file
    // already has its name, so the file stays and the error travels up to EjecutarOperacion.
    const Caso casos[] = {
        {.nombre = "al confirmar el archivo de trabajo",
         .llamada = "fdatasync",
         .quedaArchivo = false,
         .aviso = "No se pudo exportar el archivo de distribución.\n(envio.dis).\n",
         .terminaOperacion = true},
        {.nombre = "al darle su nombre",
         .llamada = "fsync",
         .quedaArchivo = true,
         .aviso = MensajeGuardadoConFallaDisco({.codigo = EIO, .mensaje = {}, .archivo = destino, .borrado = false}),
         .terminaOperacion = false},
    };
    // Exporta contando las llamadas de esa clase sobre la carpeta; con falla, la número falla.
    // Devuelve las que vio, y en terminada si la operación terminó sin error.
    const auto exportar = [&](const char* llamada, int falla, bool& terminada) {
        int vistas = 0;
        const LlevadasSistema llevadas([&](std::string_view hecha, int descriptor) {
            if (hecha != llamada || QString::fromStdString(EscriturasSistema::Archivo(descriptor)) != carpeta) return 0;
            // Calls are counted from 1, so a falla of 0 matches none and the run only counts. If
            // that run saw 3 calls, passing 3 makes the third one fail with EIO and lets the first
            // two through.
            return ++vistas == falla ? EIO : 0;
        });
        servicios.ElegirArchivos({destino});
        // If the export throws, this value is left unassigned by it, and starting from Cancelado
        // keeps that from looking like a success in the check below.
        ResultadoArchivoDistribucion resultado = ResultadoArchivoDistribucion::Cancelado;
        terminada = EjecutarOperacion([&] { resultado = ExportarArchivoDistribucion(datos); });
        // Nunca un éxito: ni el resultado que lleva al aviso de la ventana.
        EXPECT_EQ(resultado == ResultadoArchivoDistribucion::Exportado, falla == 0);
        return vistas;
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The target is removed before each run, so neither run asks about replacing a file and
        // both go through the same sequence of calls.
        QFile::remove(destino);
        bool terminada = false;
        const int ultima = exportar(caso.llamada, 0, terminada);
        // Without at least one matching call there would be nothing to make fail, and passing 0 to
        // the second run would only repeat the first.
        ASSERT_GT(ultima, 0);
        ASSERT_TRUE(terminada);
        QFile::remove(destino);
        servicios.Limpiar();
        exportar(caso.llamada, ultima, terminada);
        EXPECT_EQ(terminada, caso.terminaOperacion);
        ASSERT_EQ(servicios.Textos().size(), 1);
        EXPECT_TRUE(servicios.Textos()[0].startsWith(caso.aviso)) << servicios.Textos()[0].toStdString();
        EXPECT_EQ(QFileInfo::exists(destino), caso.quedaArchivo);
        if (caso.quedaArchivo) {
            // The file that stays must be complete, with the four lines of distribution 8, because
            // the failure came after its contents were written.
            EXPECT_EQ(FilasArchivo(destino, "TblEntrada").size(), 4);
        }
        EXPECT_FALSE(QFileInfo::exists(RutaTemporal(destino)));
        EXPECT_FALSE(servicios.ProgresoAbierto());
    }
}

TEST_F(ArchivoDistribucion, LaBaseDelSistemaNoSeReemplazaPorUnArchivo)
{
    const DatosDistribucion datos = Datos8();
    const QStringList antes = Huella();
    // One path is the database in use and the other a database name with no file behind it, so the
    // refusal cannot depend on there being something to replace. No answer is queued, and the
    // refusal must be the only text shown, without a question first.
    for (const QString& destino : {RutaBaseDatos(), Ruta("bdQuma_2025.mdb")}) {
        servicios.Limpiar();
        servicios.ElegirArchivos({destino});
        EXPECT_EQ(ExportarArchivoDistribucion(datos), ResultadoArchivoDistribucion::Fallido);
        EXPECT_EQ(servicios.Textos(),
                  QStringList{"El archivo de distribución no puede reemplazar una base de datos del Sistema QUMA.\n(" +
                              QFileInfo(destino).fileName() + ").\nElija otro nombre o carpeta."});
    }
    EXPECT_EQ(Huella(), antes);
    EXPECT_FALSE(QFileInfo::exists(Ruta("bdQuma_2025.mdb")));
}

// --- La lectura ------------------------------------------------------------------------------

TEST_F(ArchivoDistribucion, ElArchivoEscritoSeLeeIgualEnLaInstitucionDeDestino)
{
    GuardarDistribucion7();
    Exportar(7, Ruta("siete.dis"));
    AbrirBaseDatos();
    // The same document is read from the database and from the file, so the loop compares two
    // independent readings instead of fixed values.
    const DatosDistribucion escrito = LeerDatosDistribucion(7);
    DatosDistribucion leido;
    ASSERT_TRUE(LeerArchivoDistribucion(Ruta("siete.dis"), "20102", leido)) << servicios.UltimoTexto().toStdString();
    EXPECT_EQ(leido.cabecera.documento, 7);
    EXPECT_EQ(leido.cabecera.fuente, 1);
    EXPECT_EQ(leido.cabecera.programa, 4);
    EXPECT_EQ(leido.cabecera.fecha, QDate(2026, 3, 5));
    EXPECT_EQ(leido.cabecera.observacion, "Entregado en mano");
    // This one is an ASSERT because the loop uses the same index in both lists, and a different
    // size could take it past the end.
    ASSERT_EQ(leido.lineas.size(), escrito.lineas.size());
    for (size_t i = 0; i < leido.lineas.size(); ++i) {
        EXPECT_EQ(leido.lineas[i].codigo, escrito.lineas[i].codigo);
        EXPECT_EQ(leido.lineas[i].vencimiento, escrito.lineas[i].vencimiento);
        EXPECT_EQ(leido.lineas[i].costo, escrito.lineas[i].costo);
        EXPECT_EQ(leido.lineas[i].cantidad, escrito.lineas[i].cantidad);
    }
    EXPECT_TRUE(servicios.Mensajes().empty());
}

TEST_F(ArchivoDistribucion, CadaArchivoMaloTieneSuRechazoYNoCambiaNada)
{
    const QString noValido = "El archivo no es valido o esta dañado.\n(caso.dis).";
    const QString danado = "El archivo de distribución esta dañado.\n(caso.dis).";
    const QString otroDestino =
        "El archivo de distribución no esta destinado a esta institución de salud.\n(caso.dis).";
    // Writes a valid file and then runs the script on it with the right key, so the script's
    // change is the only reason left for refusing it.
    const auto sql = [](const char* guion) {
        return [guion](const QString& ruta) {
            EscribirArchivoPrueba(ruta, CabeceraPrueba{}, {LineaPrueba{}});
            BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos())->EjecutarGuion(guion);
        };
    };
    // Changes one field of an otherwise valid header and keeps one valid line.
    const auto cabecera = [](auto cambiar) {
        return [cambiar](const QString& ruta) {
            CabeceraPrueba c;
            cambiar(c);
            EscribirArchivoPrueba(ruta, c, {LineaPrueba{}});
        };
    };
    // The altered line goes second, after a valid one, so the reader must refuse the whole file
    // even though it has already met a good line.
    const auto linea = [](auto cambiar) {
        return [cambiar](const QString& ruta) {
            LineaPrueba l;
            cambiar(l);
            EscribirArchivoPrueba(ruta, CabeceraPrueba{}, {LineaPrueba{}, l});
        };
    };
    // The defaults cover the usual case: a critical icon and an institution whose code matches the
    // default header.
    struct Caso {
        const char* nombre;
        std::function<void(const QString&)> armar;
        QString mensaje;
        IconoMensaje icono = IconoMensaje::Critico;
        const char* institucion = "20102";
    };
    // There are three kinds of refusal. Bad structure or unreadable values give noValido, and this
    // includes an extra view or trigger beside sound tables, or an impossible date such as
    // 2026-02-30. A missing header row or a document number of 0 gives danado. A header meant for
    // another institution gives otroDestino with a milder icon, and pi-08 against PI-08 shows that
    // the codes are compared with their case.
    const Caso casos[] = {
        {.nombre = "no es una base",
         .armar =
             [](const QString& ruta) {
                 QFile archivo(ruta);
                 ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
                 archivo.write("esto no es una base de datos");
             },
         .mensaje = noValido},
        {.nombre = "cortado",
         .armar =
             [](const QString& ruta) {
                 EscribirArchivoPrueba(ruta, CabeceraPrueba{}, {LineaPrueba{}});
                 QFile archivo(ruta);
                 // Keeps the first half of a valid file, so its beginning is still right and only
                 // the rest is lost.
                 ASSERT_TRUE(archivo.resize(archivo.size() / 2));
             },
         .mensaje = noValido},
        {.nombre = "otra clave",
         .armar = [](const QString& ruta) { EscribirArchivoPrueba(ruta, CabeceraPrueba{}, {LineaPrueba{}}, "otra"); },
         .mensaje = noValido},
        {.nombre = "sin cifrar",
         .armar =
             [](const QString& ruta) {
                 EscribirArchivoPrueba(ruta, CabeceraPrueba{}, {LineaPrueba{}}, QStringLiteral(""));
             },
         .mensaje = noValido},
        {.nombre = "vista", .armar = sql("CREATE VIEW V AS SELECT * FROM TblEntrada"), .mensaje = noValido},
        {.nombre = "disparador",
         .armar = sql("CREATE TRIGGER T AFTER INSERT ON TblEntrada BEGIN SELECT 1; END"),
         .mensaje = noValido},
        {.nombre = "sin líneas", .armar = sql("DROP TABLE TblEntrada"), .mensaje = noValido},
        {.nombre = "sin cabecera", .armar = sql("DROP TABLE TblDistribucion"), .mensaje = noValido},
        {.nombre = "sin un campo",
         .armar =
             sql("CREATE TABLE X AS SELECT EntCod, EntLot, EntGen, EntNac, EntVto, EntCan, SelTip, SelNom, SelFof, "
                 "SelCon FROM TblEntrada; DROP TABLE TblEntrada; ALTER TABLE X RENAME TO TblEntrada"),
         .mensaje = noValido},
        {.nombre = "observación nula",
         .armar = cabecera([](CabeceraPrueba& c) { c.observacion = QVariant(); }),
         .mensaje = noValido},
        {.nombre = "texto en la cantidad",
         .armar = linea([](LineaPrueba& l) { l.cantidad = "diez"; }),
         .mensaje = noValido},
        {.nombre = "cantidad negativa", .armar = linea([](LineaPrueba& l) { l.cantidad = -3; }), .mensaje = noValido},
        {.nombre = "costo que no es un número",
         .armar = linea([](LineaPrueba& l) { l.costo = "1,50"; }),
         .mensaje = noValido},
        {.nombre = "fecha ilegible",
         .armar = cabecera([](CabeceraPrueba& c) { c.fecha = "2026-02-30"; }),
         .mensaje = noValido},
        {.nombre = "vencimiento ilegible",
         .armar = linea([](LineaPrueba& l) { l.vencimiento = "30/06/2027"; }),
         .mensaje = noValido},
        {.nombre = "nombre enorme",
         .armar = linea([](LineaPrueba& l) { l.nombre = QString(251, 'A'); }),
         .mensaje = noValido},
        {.nombre = "cabecera vacía",
         .armar = [](const QString& ruta) { EscribirArchivoPrueba(ruta, std::nullopt, {LineaPrueba{}}); },
         .mensaje = danado},
        {.nombre = "documento 0", .armar = cabecera([](CabeceraPrueba& c) { c.documento = 0; }), .mensaje = danado},
        {.nombre = "otro destino",
         .armar = cabecera([](CabeceraPrueba& c) { c.codigo = "20101"; }),
         .mensaje = otroDestino,
         .icono = IconoMensaje::Exclamacion},
        {.nombre = "sólo otras mayúsculas",
         .armar = cabecera([](CabeceraPrueba& c) { c.codigo = "pi-08"; }),
         .mensaje = otroDestino,
         .icono = IconoMensaje::Exclamacion,
         .institucion = "PI-08"},
    };
    // Taken once and compared after every case, so a change made by one case would also show in
    // the following ones.
    const QStringList antes = Huella();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const QString ruta = Ruta("caso.dis");
        // All cases share one path, since the expected messages name caso.dis, so the file of the
        // previous case is removed before the next is built.
        QFile::remove(ruta);
        try {
            caso.armar(ruta);
        } catch (const ErrorBaseDatos& error) {
            // An error here means that the test file could not be built, which is reported with
            // its text and ends the test.
            FAIL() << error.what();
        }
        // Read after building and before the call, to prove below that reading does not alter the
        // chosen file, not even when it is refused.
        const QByteArray elegido = Bytes(ruta);
        servicios.Limpiar();
        DatosDistribucion datos;
        // Three lines are put in beforehand, so finding the list empty afterwards shows that a
        // refusal clears old contents and does not just leave an empty list as it was.
        datos.lineas.resize(3);
        EXPECT_FALSE(LeerArchivoDistribucion(ruta, caso.institucion, datos));
        EXPECT_TRUE(datos.lineas.empty());
        ASSERT_EQ(servicios.Mensajes().size(), 1u);
        EXPECT_EQ(servicios.Mensajes()[0].texto, caso.mensaje);
        EXPECT_EQ(servicios.Mensajes()[0].icono, caso.icono);
        EXPECT_EQ(Bytes(ruta), elegido);
        EXPECT_EQ(Huella(), antes);
    }
}

// --- El atado a la selección local -------------------------------------------------------------

TEST_F(ArchivoDistribucion, CadaLineaSeAtaASuSuministroLocalOSeDeja)
{
    Transaccion transaccion(bd());
    // This supply has quotes in its name and form, and SelAct 0. It shows that quotes do not upset
    // the search and that an inactive supply can still be tied.
    InsertarFila(bd(), "TblSeleccion",
                 {{"SelId", 5},
                  {"SelTip", 5},
                  {"SelCod", "N-050"},
                  {"SelNom", "GASA 'ESTÉRIL'"},
                  {"SelFof", "ROLLO \"10\""},
                  {"SelCon", "10 cm"},
                  {"SelCos", "2.5"},
                  {"SelAct", 0}});
    transaccion.Confirmar();
    struct Caso {
        const char* nombre;
        LineaPrueba linea;
        const char* atada;  // SelId|Código|Suministro|Valorizar|Costo|C./Total; "" si se deja
    };
    // Class 2 is tied by code, while classes 4 and 5 are tied by name, form and concentration and
    // take the local code. The cost column keeps the larger of the file's cost and the local one,
    // but the total uses the file's: ZINC at 0.5 against 1.00 shows 1.00 and a total of 5 x 0.5 =
    // 2.50. For M-001 a cost of 1.01 is higher than the local one, so it is marked 1 and gives 3 x
    // 1.01 = 3.03. Classes 0 and 7 are left out even with a known code.
    const Caso casos[] = {
        {.nombre = "clase 2 por código aunque el nombre difiera",
         .linea = {.codigo = "I-001", .costo = "1.00", .clase = 2, .nombre = "OTRA COSA"},
         .atada = "3|I-001|JERINGA, DESCARTABLE, 5 ml|0|1.00|5.00"},
        {.nombre = "un centavo sobre el valorado revaloriza",
         .linea = {.codigo = "M-001", .cantidad = 3, .costo = "1.01"},
         .atada = "2|M-001|AMOXICILINA, CAPSULA, 500 mg|1|1.01|3.03"},
        {.nombre = "clase 4 toma el código local",
         .linea = {.codigo = "X-9",
                   .costo = "0.5",
                   .clase = 4,
                   .nombre = "ZINC",
                   .forma = "JARABE",
                   .concentracion = "20 mg"},
         .atada = "4|N-001|ZINC, JARABE, 20 mg|0|1.00|2.50"},
        {.nombre = "comillas en el nombre, suministro inactivo",
         .linea = {.codigo = "Z",
                   .costo = "3",
                   .clase = 5,
                   .nombre = "GASA 'ESTÉRIL'",
                   .forma = "ROLLO \"10\"",
                   .concentracion = "10 cm"},
         .atada = "5|N-050|GASA 'ESTÉRIL', ROLLO \"10\", 10 cm|1|3|15.00"},
        {.nombre = "concentración distinta en un carácter",
         .linea = {.codigo = "Z",
                   .clase = 5,
                   .nombre = "GASA 'ESTÉRIL'",
                   .forma = "ROLLO \"10\"",
                   .concentracion = "10 cm."},
         .atada = ""},
        {.nombre = "código que no está", .linea = {.codigo = "M-999"}, .atada = ""},
        {.nombre = "clase 0", .linea = {.codigo = "M-002", .clase = 0}, .atada = ""},
        {.nombre = "clase 7", .linea = {.codigo = "M-002", .clase = 7}, .atada = ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const QString ruta = Ruta("atar.dis");
        QFile::remove(ruta);
        EscribirArchivoPrueba(ruta, CabeceraPrueba{}, {caso.linea});
        DatosDistribucion datos;
        // The line goes through a real file first, so what is tied has the types and formats that
        // the reader produces.
        ASSERT_TRUE(LeerArchivoDistribucion(ruta, "20102", datos));
        const LineasAtadas atadas = AtarLineasDistribucion(bd(), datos.lineas);
        // A line without a local supply adds no row. It is listed instead as code, name, form and
        // concentration, taken from the file, which is the text the warning shows.
        if (QString(caso.atada).isEmpty()) {
            EXPECT_TRUE(atadas.filas.empty());
            ASSERT_EQ(atadas.sinSuministro.size(), 1);
            EXPECT_EQ(atadas.sinSuministro[0], caso.linea.codigo.toString() + " - " + caso.linea.nombre.toString() +
                                                   ", " + caso.linea.forma.toString() + ", " +
                                                   caso.linea.concentracion.toString());
            continue;
        }
        ASSERT_EQ(atadas.filas.size(), 1u);
        const QStringList& f = atadas.filas[0];
        // The columns are read by index below, so the row must have its full width first.
        ASSERT_EQ(f.size(), kColumnasEntradaArchivo);
        EXPECT_EQ(QStringList(
                      {f[kEntSelId], f[kEntCodigo], f[kEntSuministro], f[kEntValorizar], f[kEntCosto], f[kEntTotal]})
                      .join('|'),
                  caso.atada);
        // The expiry date is shown as day, month and year in the row, not in the year-first form
        // that the file stores.
        EXPECT_EQ(f[kEntVencimiento], "30/06/2027");
        // This column keeps the name as the file has it, while kEntSuministro shows the local one.
        // In the first case they are OTRA COSA and JERINGA, DESCARTABLE, 5 ml.
        EXPECT_EQ(f[kEntNombre], caso.linea.nombre.toString());
    }
}

TEST_F(ArchivoDistribucion, ElAvisoNombraLasLineasDejadasHastaVeinte)
{
    // With no lines left out the text is empty, so there is nothing to show.
    EXPECT_EQ(AvisoSinSuministro({}), "");
    EXPECT_EQ(AvisoSinSuministro({"M-9 - A, B, C"}),
              "Los siguientes suministros del archivo no están en la selección y no se cargaron:\nM-9 - A, B, C");
    QStringList muchas;
    // With 23 lines the first 20 are named and the other 3 are only counted. The check looks for
    // the count right after M-20, and M-21 must not appear anywhere.
    for (int i = 1; i <= 23; ++i) muchas << QString("M-%1").arg(i);
    const QString aviso = AvisoSinSuministro(muchas);
    EXPECT_TRUE(aviso.contains("\nM-20\n... y 3 más.")) << aviso.toStdString();
    EXPECT_FALSE(aviso.contains("M-21"));
}

}  // namespace
