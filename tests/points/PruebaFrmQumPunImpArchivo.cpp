/*
 * Runs the import window FrmQumPunImp with consolidation files written for each test and a local
 * database on disk, from choosing the file to saving the month. A test sets the level and the
 * months already stored, writes a file with ArchivoQuma or ArchivoDuvor, opens the window and
 * chooses the file through the scripted dialog. Approval happens while ElegirArchivo is still
 * running, so a GuionAprobacion has to exist before that call and acts from a timer. Refusals are
 * checked by their message, the state left in the window and a comparison of the local base before
 * and after.
 */
#include "PruebaComprobacionArchivoDatos.h"

#include "lists/widgets/FrmOtrLisPun.h"
#include "points/widgets/FrmOtrVal.h"
#include "points/widgets/FrmQumPunImp.h"

#include "database/Esquema.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresIngreso.h"
#include "support/AlMostrarse.h"
#include "support/ArchivosHostiles.h"
#include "support/BasesAntiguas.h"
#include "support/UsuarioSimulado.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>

namespace {

// Lo que hace el usuario en la ventana de aprobación, un paso por vista mientras esté a
// la vista. Sin pasos pendientes la cierra (y la prueba falla) para no quedar esperando.
class GuionAprobacion : public QObject {
public:
    // A timer of 0 ms fires each time the event loop has handled its pending events, also in a
    // loop nested inside a click, so the steps advance while the test is still waiting for
    // ElegirArchivo to return. The script must therefore be created before the file is chosen.
    explicit GuionAprobacion(ServiciosGuionados& servicios) : servicios_(servicios)
    {
        connect(&reloj_, &QTimer::timeout, this, [this] { Atender(); });
        reloj_.start(0);
    }
    // Steps run in the order in which they were added, one for each call to Atender that finds the
    // window visible.
    void Agregar(std::function<void(FrmOtrVal*)> paso) { pasos_.push_back(std::move(paso)); }
    // Adds that many approvals. Title and count are noted before the click, because the click
    // already moves to the next view: the first entry of a quarter reads "0/5", not "1/5".
    void Aprobar(int veces)
    {
        for (int i = 0; i < veces; ++i)
            Agregar([this](FrmOtrVal* v) {
                titulos.push_back(v->findChild<QLineEdit*>("TxtInf")->text() + " " +
                                  v->findChild<QLineEdit*>("TxtApr")->text());
                servicios_.Responder({true});
                QTest::mouseClick(v->findChild<QPushButton*>("CmdAprobar"), Qt::LeftButton);
            });
    }
    // True when no step is left waiting. A test that expected more views than were shown gets
    // false here; one that shows more than expected fails in Atender instead.
    bool Terminado() const { return pasos_.empty(); }
    QStringList titulos;  // título y cuenta de cada vista aprobada

private:
    // Does nothing until an approval window is visible, then runs a single step and leaves the
    // rest for later ticks, so the window can change view in between.
    void Atender()
    {
        FrmOtrVal* ventana = nullptr;
        for (FrmOtrVal* abierta : VentanasDeClase<FrmOtrVal>())
            if (abierta->isVisible()) ventana = abierta;
        // A step may click a button that opens its own event loop, where the timer fires again.
        // Without ocupado_ the next step would start inside the one still running.
        if (!ventana || ocupado_) return;
        ocupado_ = true;
        QApplication::setActiveWindow(ventana);
        if (pasos_.empty()) {
            ADD_FAILURE() << "una aprobación sin paso previsto";
            ventana->close();
        } else {
            // Moved to a local variable first because pop_front destroys the element in the queue.
            // From here on Terminado no longer counts this step, even while it runs.
            auto paso = std::move(pasos_.front());
            pasos_.pop_front();
            paso(ventana);
        }
        ocupado_ = false;
    }

    ServiciosGuionados& servicios_;
    QTimer reloj_;
    std::deque<std::function<void(FrmOtrVal*)>> pasos_;
    bool ocupado_ = false;
};

class ImportacionArchivoPrueba : public PruebaArchivoAC {
protected:
    ~ImportacionArchivoPrueba() override { ventana.reset(); }

    // Opens the window with the point already loaded, without going through "&Nuevo" and the list
    // of points. If a window was open, the new one is built before the old one is released; a test
    // that replaces the base file must reset ventana itself.
    void Abrir()
    {
        ventana = std::make_unique<FrmQumPunImp>();
        ventana->show();
        QApplication::setActiveWindow(ventana.get());
        ventana->CargarPunto(kPuntoAC, kCodigoAC, kNombreAC, QStringLiteral("URBANO"));
    }
    // Finds a control by its object name, a QLineEdit unless another type is given. A wrong name
    // or type is recorded as a failure but still returns null, so callers that use the result at
    // once need a name that exists.
    template <class T = QLineEdit>
    T* En(const char* nombre)
    {
        T* control = ventana->findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }
    void Pulsar(const char* boton)
    {
        QTest::mouseClick(En<QPushButton>(boton), Qt::LeftButton);
        // Lets the events left pending by the click run before the test looks at the window.
        QCoreApplication::processEvents();
    }
    // "..." con ese archivo elegido en el diálogo.
    void ElegirArchivo(const QString& ruta)
    {
        // The path is queued before the click because the dialog asks for it while the click is
        // being handled.
        servicios.ElegirArchivos({ruta});
        Pulsar("CmdArchivo");
    }
    // "&Nuevo" con la ventana abierta y sin punto: en la lista de puntos se elige el primero.
    void NuevoConElPrimerPunto()
    {
        // The list opens inside the click on "&Nuevo", so what to do with it has to be set up
        // beforehand.
        AlMostrarse<FrmOtrLisPun> lista([](FrmOtrLisPun* puntos) {
            auto* grilla = puntos->findChild<Grilla*>("VfxLis");
            // Row 0 holds the titles, so the first point is in row 1.
            grilla->FijarFila(1);
            grilla->setFocus();
            QTest::mouseClick(puntos->findChild<QPushButton*>("CmdAceptar"), Qt::LeftButton);
        });
        Pulsar("CmdNuevo");
        // Fails if the list never opened, which would otherwise only show later as a window
        // without a point.
        EXPECT_TRUE(lista.Atendido());
    }
    // Los bytes de la base principal, con todas las conexiones soltadas.
    QByteArray BytesBase()
    {
        // The connections are released before reading, so that the file is compared at rest. The
        // window may stay open, as it does in the December test.
        CerrarBaseDatos();
        QFile archivo(RutaBaseDatos());
        return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
    }
    // Takes a picture of the header to compare before and after a refusal. TxtArc is not part of
    // it, because the tests check that box on its own.
    QStringList Cabecera()
    {
        QStringList textos;
        for (const char* caja : {"TxtPun", "TxtMes", "TxtGes", "TxtReg", "TxtRep", "TxtCon"})
            textos << En(caja)->text();
        return textos;
    }
    // Asks the window and not the application, so it gives the control that has or would get the
    // focus even if the window is not the active one. Empty when there is none.
    QString Foco() const { return ventana->focusWidget() ? ventana->focusWidget()->objectName() : QString(); }
    // Reads rows as text with their values separated by spaces, such as "8 6 junio", and releases
    // the connection afterwards so that the window does not meet it.
    QStringList Filas(std::string_view sql)
    {
        const QStringList filas = LeerFilas(Local(), sql);
        CerrarBaseDatos();
        return filas;
    }

    std::unique_ptr<FrmQumPunImp> ventana;
};

// Appends the file name the way the messages do: the text brings its own final punctuation, and
// "ac.con" adds a second line "(ac.con).".
QString ConArchivo(const QString& texto, const QString& archivo) { return texto + "\n(" + archivo + ")."; }
const QString kAc = QStringLiteral("El archivo de consolidación (AC) que intenta abrir");

// Un archivo de diciembre cuyo encabezado de ese mes nombra la gestión de otro año: sus meses
// del año terminan en noviembre.
void DiciembreEnOtraGestion(ArchivoConsolidacionPrueba& a)
{
    // Only header 12 moves to the new year. Both tests that use this write months 11 and 12, so
    // November remains as the last month of the file's own year.
    a.Bd().EjecutarGuion(
        "INSERT INTO TblGestion (GesId, GesNro) VALUES (2, 2025); UPDATE TblIMMCs SET GesId = 2 WHERE IMMCNro = 12");
}

// Cada rechazo del orden de las comprobaciones: su mensaje, la caja del archivo vacía, el
// botón que queda para seguir con el foco, y la base local sin cambios.
TEST_F(ImportacionArchivoPrueba, CadaRechazoDejaLaVentanaComoCorrespondeYLaBaseIgual)
{
    // The defaults describe the most common refusal: level 4, an exclamation icon and the focus
    // back on the file button. A case states only what differs from that.
    struct Caso {
        const char* nombre;
        int nivel = 4;
        int integral = 1;
        // Changes made to the local base before the window opens; left empty when the clean base
        // is enough.
        std::function<void()> local = {};
        // A function and not a path, because nearly all cases write the same "ac.con": if the
        // files were made with the table, each would replace the one before it.
        std::function<QString()> archivo;
        QString mensaje;
        bool error = false;
        // Also tells whether another file may be chosen: only when the focus returns to CmdArchivo
        // must that button stay enabled.
        const char* foco = "CmdArchivo";
    };
    // The arguments are captured by copy because the returned function runs later, in the loop,
    // when the parameters of this call no longer exist.
    const auto quma = [this](int nivelEmisor, std::vector<int> meses, ExtraArchivo extra = {}) {
        return [=, this] { return ArchivoQuma("ac.con", nivelEmisor, meses, extra); };
    };
    const auto duvor = [this](std::vector<int> meses, ExtraArchivo extra = {}) {
        return [=, this] { return ArchivoDuvor("ac.con", meses, extra); };
    };
    // Keeps only the pointer to the script, so it must be given string literals, which last for
    // the whole program.
    const auto sql = [this](const char* guion) { return [=, this] { EscribirGuionBase(Local(), guion); }; };
    // Stores the months from January up to the given one, so the next month is the one due:
    // hasta(4) makes it May, and hasta(12) leaves none.
    const auto hasta = [this](int mes) {
        return [=, this] {
            for (int m = 1; m <= mes; ++m) MesesLocales({m});
        };
    };
    // The local months decide which month is due and the file must bring it. With months 1 to 4
    // stored, a file that ends in April is refused as already imported; with 1 to 5 stored, one
    // that jumps from 5 to 7 lacks June and is refused for not having the information. A case that
    // tests a later check has to pass the earlier ones, so its file is valid except for the change
    // it makes.
    const Caso casos[] = {
        {.nombre = "F1 texto",
         .archivo =
             [this] {
                 EscribirArchivo("ac.con", "esto no es una base de datos");
                 return Ruta("ac.con");
             },
         .mensaje = ConArchivo("El archivo de consolidación (AC) que intenta abrir esta dañado.", "ac.con"),
         .error = true},
        {.nombre = "F1 sin una tabla que se lee",
         .archivo = quma(2, {5}, [](ArchivoConsolidacionPrueba& a) { a.Bd().Ejecutar("DROP TABLE TblIMMC"); }),
         .mensaje = ConArchivo("El archivo de consolidación (AC) que intenta abrir esta dañado.", "ac.con"),
         .error = true},
        {.nombre = "F2",
         .nivel = 0,
         .archivo = quma(2, {5}),
         .mensaje = "El Sistema QUMA no tiene definido el nivel de consolidación.",
         .error = true,
         .foco = "CmdCancelar"},
        {.nombre = "F3",
         .archivo =
             quma(2, {5},
                  [](ArchivoConsolidacionPrueba& a) { a.Bd().Ejecutar("UPDATE TblAdministrativos SET AdmCod = '0'"); }),
         .mensaje = ConArchivo(kAc + " no tiene código.", "ac.con"),
         .error = true},
        {.nombre = "F3 sin fila administrativa",
         .archivo =
             quma(2, {5}, [](ArchivoConsolidacionPrueba& a) { a.Bd().Ejecutar("DELETE FROM TblAdministrativos"); }),
         .mensaje = ConArchivo(kAc + " no tiene código.", "ac.con"),
         .error = true},
        {.nombre = "F4 otro punto",
         .archivo = quma(2, {5},
                         [](ArchivoConsolidacionPrueba& a) {
                             // Codes are compared as text: "0801" is not the "801" of the point,
                             // although both are the same number.
                             a.Bd().Ejecutar("UPDATE TblAdministrativos SET AdmCod = '0801'");
                         }),
         .mensaje = ConArchivo(kAc + ", no corresponde a: (C.S. SAN JOSE).", "ac.con")},
        {.nombre = "F4 nivel 3 no lee archivos de este sistema",
         .nivel = 3,
         .archivo = quma(2, {5}),
         .mensaje = ConArchivo(kAc + ", no corresponde a: (C.S. SAN JOSE).", "ac.con")},
        {.nombre = "F4 DUVOR en nivel 5",
         .nivel = 5,
         .archivo = duvor({5}),
         .mensaje = ConArchivo(kAc + ", no corresponde a: (C.S. SAN JOSE).", "ac.con")},
        {.nombre = "F5",
         .archivo = quma(4, {5}),
         .mensaje = ConArchivo(kAc + ", no pertenece al nivel de consolidación correcto.", "ac.con")},
        {.nombre = "F5 el punto lleva el código de la instalación",
         .nivel = 3,
         .local = sql("UPDATE TblAdministrativos SET AdmCod = '801'"),
         .archivo = quma(2, {5}),
         .mensaje = ConArchivo(kAc + ", no pertenece al nivel de consolidación correcto.", "ac.con")},
        {.nombre = "P1 sin meses de la gestión",
         .archivo = quma(2, {}),
         .mensaje = ConArchivo(kAc + ", no tiene la información correspondiente.", "ac.con")},
        {.nombre = "P2",
         .local = hasta(12),
         .archivo = quma(2, {5}),
         .mensaje = "Este punto de informacion (PI) ya reportó toda la información correspondiente a la gestión "
                    "2024.\n(C.S. SAN JOSE).",
         .foco = "CmdCancelar"},
        {.nombre = "P3",
         .local = hasta(4),
         .archivo = quma(2, {1, 2, 3, 4}),
         .mensaje = ConArchivo("El archivo de consolidación (AC) de abril, ya fue importado.", "ac.con")},
        // El mes del archivo es el de su último encabezado, aunque nombre la gestión de otro año.
        {.nombre = "P3 de diciembre",
         .local = hasta(11),
         .archivo = quma(2, {11, 12}, DiciembreEnOtraGestion),
         .mensaje = ConArchivo("El archivo de consolidación (AC) de diciembre, ya fue importado.", "ac.con")},
        {.nombre = "P1 el mes siguiente falta",
         .local = hasta(5),
         .archivo = quma(2, {1, 2, 3, 4, 5, 7}),
         .mensaje = ConArchivo(kAc + ", no tiene la información correspondiente.", "ac.con")},
        {.nombre = "P4",
         .nivel = 1,
         .local = hasta(2),
         .archivo = duvor({1, 2, 3}, [](ArchivoConsolidacionPrueba& a) { TrimestreDuvor(a, 1, false, true); }),
         .mensaje = ConArchivo(kAc + ", no tiene registrado el (CPT).", "ac.con")},
        {.nombre = "P5",
         .local = hasta(5),
         .archivo = quma(2, {5, 6}, [](ArchivoConsolidacionPrueba& a) { TrimestreQuma(a, 2, false, true); }),
         .mensaje = ConArchivo(kAc + ", no tiene registrado el (CPTC).", "ac.con")},
        {.nombre = "P6",
         .local = hasta(5),
         .archivo = quma(2, {5, 6}, [](ArchivoConsolidacionPrueba& a) { TrimestreQuma(a, 2, true, false); }),
         .mensaje = ConArchivo(kAc + ", no tiene registrada la supervisión automática.", "ac.con")},
        {.nombre = "L1",
         .local = sql("INSERT INTO TblIMMCs (IMMCId, GesId, IMMCNro) VALUES (1, 3, 5)"),
         .archivo = quma(2, {5}),
         .mensaje = "Antes de importar el archivo de consolidación (AC) del C.S. SAN JOSE debe eliminar el (IMMC) de "
                    "mayo."},
        {.nombre = "L2",
         .local =
             sql("INSERT INTO TblRAACs (RAACId, GesId, RAACNro, RAACMes, FinId, PrgId) VALUES (1, 3, 5, 'mayo', 1, 0)"),
         .archivo = quma(2, {5}),
         .mensaje = "Antes de importar el archivo de consolidación (AC) del C.S. SAN JOSE debe eliminar el (RAAC) de "
                    "mayo."},
        {.nombre = "L3 en un mes que no cierra el trimestre",
         .local = sql("INSERT INTO TblCPTCs (CPTCId, GesId, CPTCNro) VALUES (1, 3, 2)"),
         .archivo = quma(2, {5}),
         .mensaje = "Antes de importar el archivo de consolidación (AC) de mayo debe eliminar el (CPTC) del segundo "
                    "trimestre."},
        {.nombre = "U1 DUVOR sin lista de actualizaciones",
         .nivel = 2,
         .archivo = duvor({5}, [](ArchivoConsolidacionPrueba& a) { a.Bd().Ejecutar("DROP TABLE TblActualizaciones"); }),
         .mensaje = ConArchivo("El archivo de consolidación (AC) de C.S. SAN JOSE, no tiene las actualizaciones "
                               "correspondientes.",
                               "ac.con")},
        {.nombre = "U2",
         .archivo =
             quma(2, {5},
                  [](ArchivoConsolidacionPrueba& a) {
                      // An update that the file lists and the local base does not know, so the
                      // message can give only its name and no dates.
                      a.Fila("TblActualizaciones", {{"ActId", 40},
                                                    {"ActNom", "Actualización de Reactivos"},
                                                    {"ActFch", QDate(2024, 2, 1)},
                                                    {"ActAct", 1}});
                  }),
         .mensaje = "El Sistema QUMA no tiene la Actualización de Reactivos."},
        {.nombre = "U3 el punto tiene una más nueva",
         .archivo = quma(2, {5},
                         [](ArchivoConsolidacionPrueba& a) {
                             // The file has 15/07/2024 against 01/06/2024 in the local base. The
                             // file is ahead, so the message says that the system lacks the
                             // update.
                             a.Bd().Ejecutar("UPDATE TblActualizaciones SET ActFch = '2024-07-15' WHERE ActId = 12");
                         }),
         .mensaje = "El Sistema QUMA no tiene la Actualización de Insumos correspondiente. (ac.con).\n\nC.S. SAN JOSE: "
                    "(15/07/2024)\nRED CENTRAL: (01/06/2024)"},
        {.nombre = "U3 al punto le falta",
         .archivo = quma(2, {5},
                         [](ArchivoConsolidacionPrueba& a) {
                             // The opposite of the case above: 15/01/2024 is older than the local
                             // 01/06/2024, so it is the point that lacks the update.
                             a.Bd().Ejecutar("UPDATE TblActualizaciones SET ActFch = '2024-01-15' WHERE ActId = 12");
                         }),
         .mensaje = "El Punto de Información (PI) no tiene la Actualización de Insumos correspondiente. (ac.con).\n\n"
                    "C.S. SAN JOSE: (15/01/2024)\nRED CENTRAL: (01/06/2024)"},
        {.nombre = "PEVA",
         .nivel = 1,
         .archivo =
             [this] {
                 const QString ruta = Ruta("ac.con");
                 // Earlier cases left a file with this name, and this one has to start without
                 // their tables.
                 QFile::remove(ruta);
                 auto bd = BaseDatos::Crear(ruta, Configuracion::ClaveBaseDatos());
                 // Carries 801, the code of the chosen point, so that the refusal cannot come from
                 // a code that does not match.
                 bd->EjecutarGuion(
                     "CREATE TABLE TblIFVs (IfvId INTEGER); CREATE TABLE TblAdministrativos (AdmCod TEXT); "
                     "INSERT INTO TblAdministrativos VALUES ('801');");
                 EsquemaVersion12().CrearTabla(*bd, QStringLiteral("TblResponsables"));
                 return ruta;
             },
         .mensaje = ConArchivo(kAc + " pertenece al sistema PEVA y no puede ser importado.", "ac.con"),
         .error = true},
    };
    // Released before copying so that no connection is using the base while its file is
    // duplicated.
    CerrarBaseDatos();
    ASSERT_TRUE(QFile::copy(RutaBaseDatos(), Ruta("limpia.mdb")));
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The window goes first and then the connections, because the base file is about to be
        // replaced underneath them.
        ventana.reset();
        CerrarBaseDatos();
        // QFile::copy does not overwrite, so the base changed by the previous case has to be
        // removed for the clean one to take its place.
        QFile::remove(RutaBaseDatos());
        ASSERT_TRUE(QFile::copy(Ruta("limpia.mdb"), RutaBaseDatos()));
        Nivel(caso.nivel, caso.integral);
        // Runs after the restore, since the clean copy would wipe out whatever it writes.
        if (caso.local) caso.local();
        CerrarBaseDatos();
        const QString ruta = caso.archivo();
        // Two pictures of the base: the contents show which data changed, and the bytes also
        // reveal a write that leaves the same rows. Both are taken once the case has made its own
        // changes.
        const QStringList antes = ContenidoBase(Local());
        const QByteArray bytes = BytesBase();
        Abrir();
        servicios.Limpiar();
        ElegirArchivo(ruta);
        // Exactly one message, which the lines below read by index. ASSERT ends the whole test
        // here, so the remaining cases do not run.
        ASSERT_EQ(servicios.Mensajes().size(), 1u) << servicios.Textos().join('|').toStdString();
        EXPECT_EQ(servicios.Textos().value(0).toStdString(), caso.mensaje.toStdString());
        EXPECT_EQ(servicios.Mensajes()[0].icono, caso.error ? IconoMensaje::Critico : IconoMensaje::Exclamacion);
        EXPECT_EQ(En("TxtArc")->text(), "");
        // F2 and P2 are refused because of the local base, and another file would not help: there
        // the file button is disabled and only cancelling remains.
        const bool otroArchivo = QLatin1String(caso.foco) == QLatin1String("CmdArchivo");
        EXPECT_EQ(En<QPushButton>("CmdArchivo")->isEnabled(), otroArchivo);
        EXPECT_EQ(Foco(), caso.foco);
        EXPECT_EQ(ColorFondo(En<QPushButton>(caso.foco)), kColorAmarillo);
        EXPECT_FALSE(En<QPushButton>("CmdAceptar")->isEnabled());
        EXPECT_EQ(ContenidoBase(Local()), antes);
        // Compared inside EXPECT_TRUE, so a difference is reported without printing both
        // databases.
        EXPECT_TRUE(BytesBase() == bytes);
    }
}

TEST_F(ImportacionArchivoPrueba, CancelarElDialogoNoCambiaNada)
{
    MesesLocales({1});
    Abrir();
    // QFileDialog gives a null string when the user cancels, and the scripted dialog does the same
    // here.
    servicios.ElegirArchivos({QString()});
    Pulsar("CmdArchivo");
    // The title proves that the dialog did open, and shows the code of the loaded point in it.
    EXPECT_EQ(servicios.TitulosDialogos(), QStringList({"Abrir Archivo de Consolidación (AC) - Código PI: (801)"}));
    EXPECT_TRUE(servicios.Textos().isEmpty());
    EXPECT_EQ(En("TxtArc")->text(), "");
    EXPECT_EQ(En("TxtPun")->text(), "");
    EXPECT_TRUE(En<QPushButton>("CmdArchivo")->isEnabled());
    EXPECT_EQ(Foco(), "CmdArchivo");
}

// Un archivo rechazado, como uno dañado, no deja nada suyo en la cabecera: ni el código que
// leyó la identidad ni, tras el buscador del mes, el mes y las cuentas. La instalación
// conserva su propio código.
TEST_F(ImportacionArchivoPrueba, UnRechazoDejaLaCabeceraComoEstaba)
{
    // June is due after these five months, and the file brings it. The last two arguments of
    // TrimestreQuma add the (CPTC) and the supervision, so true and false leave out just the
    // supervision.
    MesesLocales({1, 2, 3, 4, 5});
    Abrir();
    const QStringList antes = Cabecera();
    // Junio no tiene su supervisión: se rechaza después del buscador del mes.
    ElegirArchivo(
        ArchivoQuma("junio.con", 2, {5, 6}, [](ArchivoConsolidacionPrueba& a) { TrimestreQuma(a, 2, true, false); }));
    EXPECT_EQ(servicios.UltimoTexto(),
              ConArchivo(kAc + ", no tiene registrada la supervisión automática.", "junio.con"));
    EXPECT_EQ(Cabecera(), antes);
    // Diciembre ya fue importado: se rechaza antes del buscador del mes.
    MesesLocales({6, 7, 8, 9, 10, 11});
    // The same window is still open although months 6 to 11 were stored meanwhile, so the second
    // choice has to look at the local base again. The last header of this file is December, and
    // the message names that month.
    ElegirArchivo(ArchivoQuma("diciembre.con", 2, {11, 12}, DiciembreEnOtraGestion));
    EXPECT_EQ(servicios.UltimoTexto(),
              ConArchivo("El archivo de consolidación (AC) de diciembre, ya fue importado.", "diciembre.con"));
    EXPECT_EQ(Cabecera(), antes);
    // This global holds the code of the installation, not the 801 read from the file.
    EXPECT_EQ(CodigoInstitucion, "500");
}

// Nivel 4, fin de trimestre: "&Nuevo", la lista de puntos, "...", cinco aprobaciones, la
// lectura y "&Aceptar"; el mes queda guardado para el punto.
TEST_F(ImportacionArchivoPrueba, UnMesDeTrimestrePasaPorCincoAprobacionesYSeGuarda)
{
    // With January to May stored, June is due; the file also carries April and May, which must not
    // be imported again.
    MesesLocales({1, 2, 3, 4, 5});
    const QString ruta =
        ArchivoQuma("junio.con", 2, {4, 5, 6}, [](ArchivoConsolidacionPrueba& a) { TrimestreQuma(a, 2); });
    // Built by hand instead of with Abrir, because here the point has to come from "&Nuevo" and
    // the list.
    ventana = std::make_unique<FrmQumPunImp>();
    ventana->show();
    QApplication::setActiveWindow(ventana.get());
    NuevoConElPrimerPunto();
    ASSERT_EQ(En("TxtCod")->text(), "801");

    GuionAprobacion guion(servicios);
    // June closes a quarter, so the CPT and supervision views join the usual three.
    guion.Aprobar(5);
    // Discards what "&Nuevo" may have left in the record of messages.
    servicios.Limpiar();
    ElegirArchivo(ruta);
    EXPECT_TRUE(guion.Terminado());
    EXPECT_EQ(guion.titulos,
              QStringList({"Informe Mensual de Movimiento (IMM) 0/5",
                           "Número de Puntos de Información (PI) Consolidados 1/5",
                           "Número de Suministros Reportados 2/5", "Consolidado de Pedido Trimestral (CPT) 3/5",
                           "Número de Supervisiones Reportadas 4/5"}));
    // The global month that the approval views use now holds the month being imported.
    EXPECT_EQ(MesSeleccionado, 6);
    EXPECT_EQ(servicios.UltimoTexto(), "La información se importó y consolidó correctamente.");
    EXPECT_EQ(En("TxtMes")->text(), "junio");
    EXPECT_EQ(En("TxtArc")->text(), "Terminado");
    // After the reading the month is in TblConsolidacionPun, and only June of the three months in
    // the file is there. The lines below look at TblIMMs once "&Aceptar" has been confirmed.
    EXPECT_EQ(Filas("SELECT PunId, PunNro, PunMes FROM TblConsolidacionPun"), QStringList({"8 6 junio"}));

    servicios.Limpiar();
    // "&Aceptar" asks for confirmation, so the Yes must be waiting before the click.
    servicios.Responder({true});
    Pulsar("CmdAceptar");
    EXPECT_EQ(servicios.UltimoTexto(),
              "Los registros del archivo de consolidación (AC) se guardaron correctamente.\n"
              "C.S. SAN JOSE (junio de 2024).");
    EXPECT_EQ(Filas("SELECT PunId, IMMNro, IMMReg, IMMRep, IMMCon FROM TblIMMs WHERE IMMNro = 6"),
              QStringList({"8 6 9 8 7"}));
}

// Un rechazo no escribe nada: en el nivel 2, el mismo archivo de diciembre elegido otra vez
// desde "&Nuevo" se rechaza y la base queda con los mismos bytes.
TEST_F(ImportacionArchivoPrueba, UnRechazoDejaLaBaseConLosMismosBytes)
{
    Nivel(2);
    // All twelve months are stored, so no month is due and the file is refused whatever it
    // contains.
    MesesLocales({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    const QString ruta =
        ArchivoQuma("diciembre.con", 1, {11, 12}, [](ArchivoConsolidacionPrueba& a) { TrimestreQuma(a, 4); });
    ventana = std::make_unique<FrmQumPunImp>();
    ventana->show();
    QApplication::setActiveWindow(ventana.get());
    // Taken with the window already open, so the comparison covers choosing the point as well as
    // the refusal of the file.
    const QByteArray antes = BytesBase();
    NuevoConElPrimerPunto();
    ASSERT_EQ(En("TxtCod")->text(), "801");
    servicios.Limpiar();
    ElegirArchivo(ruta);
    EXPECT_EQ(servicios.Textos(), QStringList({"Este punto de informacion (PI) ya reportó toda la información "
                                               "correspondiente a la gestión 2024.\n(C.S. SAN JOSE)."}));
    EXPECT_TRUE(BytesBase() == antes);
}

// Tras el rechazo de un archivo dañado la cabecera vuelve a lo que mostraba antes de elegirlo:
// el mes, la gestión y las cuentas de un archivo que no se leyó no quedan a la vista.
TEST_F(ImportacionArchivoPrueba, UnArchivoDanadoDejaLaCabeceraComoEstaba)
{
    // Lo que daña el archivo: las comprobaciones pasan y la lectura lo rechaza.
    struct Caso {
        const char* nombre;
        int nivel;
        // Chooses both who writes the file and the expected text, since the two kinds of file
        // report the damage with different messages.
        bool quma;
        // A script run on the file while it is being made. It must leave the file good enough for
        // the checks and bad enough for the reading.
        const char* danio;
    };
    // The first two cases duplicate the lines of a table. The third removes the INTEGER type from
    // IMMCId in the schema, because with that type SQLite would turn the text '5' back into the
    // number 5; VACUUM rebuilds the tables with the edited definition, and the last copied line
    // then keeps its key as text. In the fourth the dispensation has source 1 and program 0, while
    // its service has source 2 and program 7.
    const Caso casos[] = {
        {"de este sistema, antes de la aprobación", 4, true, "INSERT INTO TblIMMC SELECT * FROM TblIMMC"},
        {"de DUVOR", 2, false, "INSERT INTO TblIMM SELECT * FROM TblIMM"},
        // La línea repetida bajo su encabezado escrito como texto, en una columna sin tipo.
        {"de este sistema, con una clave escrita como texto", 4, true,
         "PRAGMA writable_schema = 1; UPDATE sqlite_master SET sql = replace(sql, 'IMMCId INTEGER', 'IMMCId') "
         "WHERE name = 'TblIMMC'; PRAGMA writable_schema = 0; VACUUM; INSERT INTO TblIMMC SELECT * FROM TblIMMC; "
         "UPDATE TblIMMC SET IMMCId = '5' WHERE rowid = last_insert_rowid()"},
        {"de DUVOR, con una dispensación de una prestación de otra fuente", 2, false,
         "INSERT INTO TblProgramas (PrgId, PrgTip) VALUES (7, 3); "
         "INSERT INTO TblPrestacion (PreId, PreCod, FinId, PrgId) VALUES (1, 'PX', 2, 7); "
         "INSERT INTO TblPrestaciones (PreCod, PreNom, PreCos, FinId, PrgId) VALUES ('PX', 'PX', '5', 2, 7); "
         "INSERT INTO TblSalidas (SalId, SalTip, FinId, PrgId, SalFch) VALUES (1, 1, 1, 0, '2024-05-10'); "
         "INSERT INTO TblRelSalPre (SalId, PreId, RelNro, RelCos) VALUES (1, 1, 277, '3462.50')"},
    };
    MesesLocales({1, 2, 3, 4});
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Nivel(caso.nivel);
        // Capturing by reference is enough, because the function is called while the file is
        // written, within this same turn of the loop.
        const ExtraArchivo danio = [&](ArchivoConsolidacionPrueba& a) { a.Bd().EjecutarGuion(caso.danio); };
        const QString ruta = caso.quma ? ArchivoQuma("mayo.con", 2, {5}, danio) : ArchivoDuvor("mayo.con", {5}, danio);
        Abrir();
        const QStringList antes = Cabecera();
        servicios.Limpiar();
        // There is no approval script: the files of this system must be refused before the first
        // view, and those of DUVOR at level 2 have no views.
        ElegirArchivo(ruta);
        EXPECT_EQ(servicios.Textos(), QStringList({caso.quma ? ConArchivo(kAc + " esta dañado.", "mayo.con")
                                                             : kArchivoConsolidacionDanado}));
        EXPECT_EQ(Cabecera(), antes);
        EXPECT_EQ(En("TxtArc")->text(), "");
        EXPECT_TRUE(En<QPushButton>("CmdArchivo")->isEnabled());
        EXPECT_EQ(Foco(), "CmdArchivo");
    }
}

// Nivel 2 con un archivo de DUVOR: sin aprobación, directo a la lectura; MesSeleccionado
// no cambia. Un punto que no reportó nada importa el primer mes del archivo.
TEST_F(ImportacionArchivoPrueba, UnArchivoDuvorEnNivel2VaDirectoALaLectura)
{
    Nivel(2);
    const QString ruta =
        ArchivoDuvor("duvor.con", {2, 3, 4, 5}, [](ArchivoConsolidacionPrueba& a) { TrimestreDuvor(a, 1); });
    // A month that is not in the file, so any write to the global would be noticed.
    MesSeleccionado = 11;
    Abrir();
    GuionAprobacion guion(servicios);  // sin pasos: una aprobación haría fallar la prueba
    ElegirArchivo(ruta);
    EXPECT_EQ(MesSeleccionado, 11);
    // Nothing is stored for this point, so of months 2 to 5 the first one is imported and the
    // others are left.
    EXPECT_EQ(En("TxtMes")->text(), "febrero");
    EXPECT_EQ(En("TxtReg")->text(), "1");
    EXPECT_EQ(servicios.UltimoTexto(), "La información se importó y consolidó correctamente.");
    EXPECT_EQ(Filas("SELECT PunNro FROM TblConsolidacionPun"), QStringList({"2"}));
}

// Rechazar pide dos confirmaciones; con la segunda en No la vista sigue, con Sí la ventana
// se cierra sin importar nada y la ventana de importación queda con su archivo.
TEST_F(ImportacionArchivoPrueba, RechazarLaAprobacionNoImportaNada)
{
    // May is due and does not close a quarter, hence the "0/3" checked below.
    MesesLocales({1, 2, 3, 4});
    const QString ruta = ArchivoQuma("mayo.con", 2, {5});
    Abrir();
    const QStringList antes = ContenidoBase(Local());
    CerrarBaseDatos();
    GuionAprobacion guion(servicios);
    guion.Agregar([this](FrmOtrVal* v) {
        // One click uses both answers: Yes to the first question and No to the second. The next
        // pair is given only after they have been used.
        servicios.Responder({true, false});
        QTest::mouseClick(v->findChild<QPushButton*>("CmdRechazar"), Qt::LeftButton);
        EXPECT_TRUE(v->isVisible());
        EXPECT_EQ(v->findChild<QLineEdit*>("TxtApr")->text(), "0/3");
        servicios.Responder({true, true});
        QTest::mouseClick(v->findChild<QPushButton*>("CmdRechazar"), Qt::LeftButton);
    });
    ElegirArchivo(ruta);
    EXPECT_TRUE(guion.Terminado());
    EXPECT_EQ(servicios.Textos(), QStringList({"¿Desea rechazar la información reportada?",
                                               "¿Esta seguro que desea rechazar la información reportada?",
                                               "¿Desea rechazar la información reportada?",
                                               "¿Esta seguro que desea rechazar la información reportada?"}));
    // Unlike a refusal by the program, a rejection by the user keeps the path in its box and the
    // file button disabled.
    EXPECT_EQ(En("TxtArc")->text(), ruta);
    EXPECT_FALSE(En<QPushButton>("CmdArchivo")->isEnabled());
    EXPECT_EQ(ContenidoBase(Local()), antes);
}

// Todo lo que puede rechazar el archivo corre antes de la primera vista: uno que no se deja
// leer se rechaza sin pedir ninguna aprobación y deja la base igual; uno con la profesión y
// el cargo del responsable vacíos se aprueba y se importa.
TEST_F(ImportacionArchivoPrueba, LaLecturaRechazaAntesDeLaPrimeraVista)
{
    struct Caso {
        const char* nombre;
        const char* sql;
        // Decides which half of the loop applies: three approvals and an import, or a refusal
        // without any view.
        bool importa;
    };
    // The case that imports stays last, since it writes May into the local base from which a later
    // case would start.
    const Caso casos[] = {
        {"cantidad negativa", "UPDATE TblIMMC SET IMMCRMS = -1", false},
        {"consumo con letras", "UPDATE TblIMMC SET IMMCCMS = 'x'", false},
        {"responsable sin profesión ni cargo", "UPDATE TblResponsables SET PrfId = NULL, CarId = NULL", true},
    };
    MesesLocales({1, 2, 3, 4});
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const QString ruta = ArchivoQuma("mayo.con", 2, {5});
        // Alters the finished file from outside. The object returned by Abrir is a temporary that
        // lasts only for this statement.
        BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos())->EjecutarGuion(caso.sql);
        Abrir();
        const QStringList antes = ContenidoBase(Local());
        CerrarBaseDatos();
        GuionAprobacion guion(servicios);
        // A file that must be refused gets no steps, so if a view did open, the script would close
        // it and record a failure.
        if (caso.importa) guion.Aprobar(3);
        servicios.Limpiar();
        ElegirArchivo(ruta);
        EXPECT_TRUE(guion.Terminado());
        if (caso.importa) {
            EXPECT_EQ(guion.titulos.size(), 3);
            EXPECT_EQ(servicios.UltimoTexto(), "La información se importó y consolidó correctamente.");
            // An import leaves the window and the base changed, so the checks for a refusal do not
            // apply.
            continue;
        }
        EXPECT_EQ(servicios.Textos(), QStringList({ConArchivo(kAc + " esta dañado.", "mayo.con")}));
        EXPECT_EQ(En("TxtArc")->text(), "");
        EXPECT_TRUE(En<QPushButton>("CmdArchivo")->isEnabled());
        EXPECT_EQ(ContenidoBase(Local()), antes);
        CerrarBaseDatos();
    }
}

// Un archivo cambiado después de elegirlo no se lee: las vistas y la lectura leen la copia.
TEST_F(ImportacionArchivoPrueba, UnArchivoCambiadoTrasLaEleccionNoSeLee)
{
    MesesLocales({1, 2, 3, 4});
    const QString ruta = ArchivoQuma("mayo.con", 2, {5});
    Abrir();
    GuionAprobacion guion(servicios);
    // Replaces the file while the first view is on screen, with the choice already made. The step
    // may capture local variables by reference because it runs before ElegirArchivo returns.
    guion.Agregar([&](FrmOtrVal* v) {
        // Inside a step, ASSERT leaves only this function and not the test.
        ASSERT_TRUE(QFile::remove(ruta));
        EscribirArchivo("mayo.con", "otro contenido");
        servicios.Responder({true});
        QTest::mouseClick(v->findChild<QPushButton*>("CmdAprobar"), Qt::LeftButton);
    });
    // May has three views; the first was approved in the step above.
    guion.Aprobar(2);
    ElegirArchivo(ruta);
    EXPECT_TRUE(guion.Terminado());
    EXPECT_EQ(servicios.UltimoTexto(), "La información se importó y consolidó correctamente.");
    // May was stored although "mayo.con" now holds plain text, so the reading did not go back to
    // that path.
    EXPECT_EQ(Filas("SELECT PunNro FROM TblConsolidacionPun"), QStringList({"5"}));
}

// Los mutantes de un archivo válido, elegidos con "...": ninguno cuelga ni rompe la
// ventana, y uno rechazado deja la base local como estaba.
TEST_F(ImportacionArchivoPrueba, LosArchivosHostilesPorLaVentana)
{
    MesesLocales({1, 2, 3, 4});
    const QString valido = ArchivoQuma("valido.con", 2, {5});
    OpcionesHostiles opciones;
    // The same list limits the tables to alter and the fields gathered below, so the schema given
    // to the generator matches them.
    opciones.tablasLeidas = QStringList{"TblAdministrativos", "TblIMMCs", "TblActualizaciones", "TblGestion"};
    opciones.muestra = 8;
    const QString carpeta = Ruta("hostiles");
    QDir().mkpath(carpeta);
    std::vector<DefinicionCampo> campos;
    for (const QString& tabla : opciones.tablasLeidas)
        for (const DefinicionCampo& campo : EsquemaVersion12().Campos(tabla)) campos.push_back(campo);
    const std::vector<CasoHostil> casos = GenerarArchivosHostiles(valido, carpeta, Esquema(campos, {}), opciones);
    // With no cases the loop would not run and the test would pass without having checked
    // anything.
    ASSERT_FALSE(casos.empty());
    const QStringList original = ContenidoBase(Local());
    CerrarBaseDatos();
    // One window serves all the cases, so something left behind by one file can show up in the
    // next; loading the point again in each turn starts the choice afresh.
    Abrir();
    for (const CasoHostil& caso : casos) {
        SCOPED_TRACE(caso.nombre.toStdString());
        Vigilante vigilante("ventana de importación/" + caso.nombre, 60);
        ventana->CargarPunto(kPuntoAC, kCodigoAC, kNombreAC, QStringLiteral("URBANO"));
        servicios.Limpiar();
        // Un archivo que pasa llega a la aprobación: se rechaza ahí para no leerlo.
        GuionAprobacion guion(servicios);
        // Used only by files that get as far as the approval. One refused earlier leaves the step
        // waiting, which is why Terminado is not checked here.
        guion.Agregar([this](FrmOtrVal* v) {
            servicios.Responder({true, true});
            QTest::mouseClick(v->findChild<QPushButton*>("CmdRechazar"), Qt::LeftButton);
        });
        ElegirArchivo(caso.ruta);
        // A hostile file must not end in the general system error; which other message it gets is
        // not fixed here, since that depends on the case.
        EXPECT_FALSE(
            servicios.Textos().contains("Error de sistema, por favor cancele la ventana y vuelva a intentarlo."));
        // Holds both for a file refused by the checks and for one rejected in the approval, as
        // neither may write to the local base.
        EXPECT_EQ(ContenidoBase(Local()), original);
        CerrarBaseDatos();
    }
}

}  // namespace
