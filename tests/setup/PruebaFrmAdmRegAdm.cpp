/*
 * Drives the window for administrative data the way a user would and checks what it shows, which
 * messages it raises and what it leaves in the database and in the shared globals. The fixture
 * opens the window from the main menu, fills the form with keystrokes and combo choices, and
 * queues the answer to the confirmation before pressing Aceptar. The tests then compare the
 * recorded messages, table rows and field states with literal values. The usual order is Abrir,
 * Nuevo, Llenar, one change, Guardar, because the fields stay disabled until Nuevo is pressed.
 */
#include "ApoyoFrmAdmRegAdm.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "setup/widgets/FrmAdmRegAdm.h"
#include "setup/widgets/FrmAdmRegNiv.h"
#include "shared/BaseDatos.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"
#include "shell/FrmOtrMnuVar.h"
#include "support/UsuarioSimulado.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

namespace {

// These texts are compared letter by letter and in order: a good save gives kPregunta then
// kGuardado, a failed one kPregunta then kErrorInstitucion. Rewording one in the window means
// changing it here too.
const QString kErrorInstitucion = "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.";
const QString kPregunta = "¿Desea guardar el registro de datos administrativos?";
const QString kGuardado = "Los registros se guardaron correctamente.";

class VentanaAdministrativa : public InstitucionPrueba {
public:  // los casos de la tabla de comprobaciones manejan la ventana
    // Level and stage are set before the window opens, so it starts from them; the defaults are
    // level 1 and stage 2, where no administrative data has been saved yet. It returns void
    // because the ASSERT_ macros need that, so the grid is handed over through the member
    // similares.
    void Abrir(int nivel = 1, int etapa = 2)
    {
        FijarNivel(nivel);
        FijarEtapa(etapa);
        ASSERT_NE(AbrirDesdeMenu("MnuAdmRegAdm"), nullptr);
        similares = Control<Grilla>("VfxSim");
    }

    QLineEdit* Caja(const char* nombre) { return Control<QLineEdit>(nombre); }
    QComboBox* Combo(const char* nombre) { return Control<QComboBox>(nombre); }

    // Replaces the content through key events instead of setText, so the field's own handling of
    // typed text, such as upper case, takes part. Passing an empty text just clears the field,
    // since the Delete key has already removed the selection.
    void Escribir(const char* nombre, const QString& texto)
    {
        QLineEdit* caja = Caja(nombre);
        caja->setFocus();
        caja->selectAll();
        QTest::keyClick(caja, Qt::Key_Delete);
        Teclear(caja, texto);
    }

    // Lo que escribe y elige el usuario en una ventana recién habilitada (nivel CRU).
    void Llenar()
    {
        // The values are valid together, so a test can spoil one field and know which check
        // answers. The computer fields (TxtCpu, TxtRam, TxtWin) are left out because Nuevo has
        // already filled them. Code 201 is among the codes listed for level 1, which avoids the
        // warning about an unregistered code.
        Elegir(Combo("CboDep"), "LA PAZ");
        Escribir("TxtCoo", "red norte");
        Escribir("TxtMun", "el alto");
        Elegir(Combo("CboCla"), Combo("CboCla")->itemText(0));  // la sigla del nivel, única
        Escribir("TxtIns", "hospital del norte");
        Escribir("TxtDir", "av. 6 de marzo");
        Escribir("TxtTel", "2845000");
        Escribir("TxtMax", "4.5");
        Escribir("TxtMin", "1.5");
        Elegir(Combo("CboTip"), "Información de ALMACÉN y CONSOLIDACIÓN");
        Escribir("TxtCod", "201");
        Escribir("TxtNom", "ana maria");
        Escribir("TxtApe", "rojas");
        Escribir("TxtApm", "paz");
        Escribir("TxtIde", "4455667");
        Elegir(Combo("CboExp"), "LPZ");
        Elegir(Combo("CboPro"), "MÉDICO");
        Elegir(Combo("CboCar"), "DIRECTOR");
        Escribir("TxtCel", "70012345");
        Escribir("TxtCor", "Ana@Salud.bo");
    }

    void Guardar()
    {
        // The answer is queued before the click because the question comes up while the click is
        // being handled. Success is not checked here, so the same method also serves the tests
        // where the save fails.
        servicios.Responder({true});
        Clic(aceptar);
    }

    // Returns the first column of each row. A list without matches still has one blank row, so the
    // tests expect one empty string there and not an empty list.
    QStringList Similares()
    {
        QStringList filas;
        for (int i = 0; i < similares->Filas(); ++i) filas << similares->Texto(i, 0);
        return filas;
    }

    // Points into the window that is open at the moment, so it is set again whenever a test opens
    // the window, either by Abrir or by hand.
    Grilla* similares = nullptr;
};

// Follows one institution through two saves: the first creates the person in charge, updates the
// own store and advances the stage; the second adds another person and leaves the stage row alone.
TEST_F(VentanaAdministrativa, ElPrimerRegistroGuardaInstitucionResponsableAlmacenYEtapa)
{
    Abrir();
    EXPECT_EQ(ventana->windowTitle(), "Administración > Registros > Administrativos");
    EXPECT_FALSE(Caja("TxtCoo")->isEnabled());
    EXPECT_EQ(ColorFondo(Caja("TxtCoo")), kColorSombraBoton);
    EXPECT_FALSE(aceptar->isEnabled());

    // Nuevo enables the form. At stage 2 it takes the computer data without asking, which is why
    // no message is expected below.
    Clic(nuevo);
    // Primera vez: los niveles propuestos del nivel y los datos leídos de la computadora.
    EXPECT_EQ(Caja("TxtMax")->text(), "6");
    EXPECT_EQ(Caja("TxtMin")->text(), "3");
    // The real values depend on the machine running the test, so it is enough that they are not
    // "0". The CPU text is kept in cpu to compare it later with the saved column and with the
    // reloaded field.
    EXPECT_NE(Caja("TxtCpu")->text(), "0");
    EXPECT_NE(Caja("TxtRam")->text(), "0");
    EXPECT_EQ(Combo("CboCla")->count(), 1);
    // Even with a single option the combo starts unselected, so the user has to choose it; Llenar
    // does so with item 0.
    EXPECT_EQ(Combo("CboCla")->currentIndex(), -1);
    EXPECT_EQ(ColorFondo(Caja("TxtCoo")), kColorBlanco);
    EXPECT_TRUE(servicios.Mensajes().empty()) << servicios.UltimoTexto().toStdString();
    const QString cpu = Caja("TxtCpu")->text();

    Llenar();
    // Mayúsculas y minúsculas al escribir, sin los caracteres que el campo no acepta.
    EXPECT_EQ(Caja("TxtNom")->text(), "ANA MARIA");
    EXPECT_EQ(Caja("TxtCor")->text(), "ana@salud.bo");
    Guardar();
    EXPECT_EQ(servicios.Textos(), (QStringList{kPregunta, kGuardado}));

    // One row exists before the first save, as the rejected saves in the other tests show by still
    // finding 1. The new person therefore makes 2 and gets ResId 1.
    EXPECT_EQ(Filas("TblResponsables"), 2);
    AbrirBaseDatos();
    Consulta adm(ConexionActual(),
                 "SELECT AdmCod, AdmTip, AdmPai, DepCod, AdmRed, AdmMun, AdmCla, AdmIns, AdmDir, AdmTel, AdmMax, "
                 "AdmMin, AdmCpu, ResId, AdmNiv FROM TblAdministrativos");
    ASSERT_TRUE(adm.Siguiente());
    EXPECT_EQ(adm.Texto(0), "201");
    // AdmTip holds 0 for the first option of CboTip, the one Llenar chooses; when the form is
    // reloaded further down, the combo is expected at index 0 again.
    EXPECT_EQ(adm.Entero(1), 0);
    EXPECT_EQ(adm.Texto(2), "BOLIVIA");
    EXPECT_EQ(adm.Texto(3), "02");
    EXPECT_EQ(adm.Texto(4), "RED NORTE");
    EXPECT_EQ(adm.Texto(5), "EL ALTO");
    EXPECT_EQ(adm.Texto(6), "CRU");
    EXPECT_EQ(adm.Texto(7), "HOSPITAL DEL NORTE");
    EXPECT_EQ(adm.Texto(8), "AV. 6 DE MARZO");
    EXPECT_EQ(adm.Texto(9), "2845000");
    EXPECT_EQ(adm.Texto(10), "4.5");
    EXPECT_EQ(adm.Texto(11), "1.5");
    EXPECT_EQ(adm.Texto(12), cpu);
    EXPECT_EQ(adm.Entero(13), 1);
    EXPECT_EQ(adm.Entero(14), 1);
    Consulta res(ConexionActual(),
                 "SELECT ResNom, ResApe, ResApm, ResIde, DepCod, PrfId, CarId, ResCel, ResCor FROM TblResponsables "
                 "WHERE ResId = 1");
    ASSERT_TRUE(res.Siguiente());
    // The nine columns are gathered in one list so a failure prints the whole row. The department
    // of issue, LPZ, is saved as the code "02", the same one LA PAZ has in TblAdministrativos.
    EXPECT_EQ(QStringList({res.Texto(0), res.Texto(1), res.Texto(2), res.Texto(3), res.Texto(4), res.Texto(5),
                           res.Texto(6), res.Texto(7), res.Texto(8)}),
              (QStringList{"ANA MARIA", "ROJAS", "PAZ", "4455667", "02", "1", "1", "70012345", "ana@salud.bo"}));
    // The row with PunId 0 already exists and is updated with the code and limits of the form. Its
    // class is the institution's with an A in front: CRU gives ACRU.
    Consulta
        punto(ConexionActual(),
              "SELECT PunCod, PunNom, PunCla, PunMax, PunMin, PunNiv, PunTno, PunAct FROM TblPuntos WHERE PunId = 0");
    ASSERT_TRUE(punto.Siguiente());
    EXPECT_EQ(QStringList({punto.Texto(0), punto.Texto(1), punto.Texto(2), punto.Texto(3), punto.Texto(4),
                           punto.Texto(5), punto.Texto(6), punto.Texto(7)}),
              (QStringList{"201", "Almacén de Coordinación de Red Urbana", "ACRU", "4.5", "1.5", "Sin Nivel", "Almacén",
                           "1"}));
    // The stage reached is recorded as a row in TblRestriccion, and EtapaActual must move from 2
    // to 3 along with it, so the running program agrees with the database.
    EXPECT_EQ(Valor("SELECT count(*) FROM TblRestriccion WHERE RstCod = 3").toInt(), 1);
    EXPECT_EQ(EtapaActual, 3);
    // El tipo no cambió: nada en el registro de modificaciones.
    EXPECT_EQ(Filas("TblModificaciones"), 0);
    // Los datos de ingreso ya son los guardados.
    EXPECT_EQ(NombreInstitucion, "HOSPITAL DEL NORTE");
    EXPECT_EQ(DepartamentoInstitucion, "LA PAZ");
    EXPECT_EQ(NombreResponsable, "ANA MARIA ROJAS PAZ");

    // Guardado: celestes y apagados, sólo Nuevo, el foco en Cancelar.
    EXPECT_FALSE(Caja("TxtCoo")->isEnabled());
    EXPECT_EQ(ColorFondo(Caja("TxtCoo")), kColorCeleste);
    EXPECT_EQ(ColorFondo(Combo("CboDep")), kColorCeleste);
    EXPECT_FALSE(aceptar->isEnabled());
    EXPECT_TRUE(nuevo->isEnabled());
    EXPECT_TRUE(cancelar->hasFocus());

    // Nuevo muestra lo guardado con el responsable más nuevo; otro registro agrega otro
    // responsable y ninguna etapa.
    servicios.Limpiar();
    Clic(nuevo);
    EXPECT_EQ(Combo("CboDep")->currentText(), "LA PAZ");
    EXPECT_EQ(Combo("CboCla")->currentText(), "CRU");
    EXPECT_EQ(Caja("TxtIns")->text(), "HOSPITAL DEL NORTE");
    EXPECT_EQ(Caja("TxtMax")->text(), "4.5");
    EXPECT_EQ(Combo("CboTip")->currentIndex(), 0);
    EXPECT_EQ(Caja("TxtCod")->text(), "201");
    EXPECT_EQ(Similares(), QStringList{"Código: 201,  Nombre: RED NORTE"});
    EXPECT_EQ(Caja("TxtNom")->text(), "ANA MARIA");
    EXPECT_EQ(Combo("CboExp")->currentText(), "LPZ");
    EXPECT_EQ(Combo("CboPro")->currentText(), "MÉDICO");
    EXPECT_EQ(Combo("CboCar")->currentText(), "DIRECTOR");
    EXPECT_EQ(Caja("TxtCpu")->text(), cpu);
    EXPECT_TRUE(servicios.Mensajes().empty()) << servicios.UltimoTexto().toStdString();
    Escribir("TxtNom", "luis");
    Elegir(Combo("CboCar"), "RESPONSABLE DE FARMACIA");
    Guardar();
    // The institution's row now points to the newest person, ResId 2, while person 1 stays in the
    // table. The stage count is still 1, so saving again does not repeat the row for stage 3.
    EXPECT_EQ(Valor("SELECT ResId FROM TblAdministrativos").toInt(), 2);
    EXPECT_EQ(Valor("SELECT ResNom FROM TblResponsables WHERE ResId = 2").toString(), "LUIS");
    EXPECT_EQ(Valor("SELECT CarId FROM TblResponsables WHERE ResId = 2").toInt(), 2);
    EXPECT_EQ(Valor("SELECT count(*) FROM TblRestriccion WHERE RstCod = 3").toInt(), 1);
}

// Runs a table of faulty entries against a form that is otherwise valid. For each row the first
// message, its icon, the field's colour, the focus and the state of Aceptar must match, and in the
// end the database must be as it was.
TEST_F(VentanaAdministrativa, CadaComprobacionRechazaSinEscribirNada)
{
    struct Caso {
        const char* campo;
        // The change receives the fixture as an argument because the table is built before the
        // window is open; it runs later, once Llenar has put valid values in place.
        std::function<void(VentanaAdministrativa&)> cambio;
        QString mensaje;
        quint32 color;
    };
    const auto vaciar = [](const char* nombre) {
        // Capturing the bare pointer by value is enough: the names passed are string literals,
        // which live as long as the program.
        return [nombre](VentanaAdministrativa& p) { p.Escribir(nombre, ""); };
    };
    const auto escribir = [](const char* nombre, const char* texto) {
        return [nombre, texto](VentanaAdministrativa& p) { p.Escribir(nombre, texto); };
    };
    const auto ninguno = [](const char* nombre) {
        // Clears the choice directly on the combo, because Elegir needs the text of an existing
        // option and "nothing chosen" has none.
        return [nombre](VentanaAdministrativa& p) { p.Combo(nombre)->setCurrentIndex(-1); };
    };
    // Common start of the message for a sign at either end. Each row adds the text as the field
    // holds it plus the closing mark, so typing "-red" is reported as >>|-RED|<<.
    const QString signos = "No puede registrar signos al comienzo o al final del texto.\n\n>>|";
    // Yellow marks a missing value or a sign at an end; red marks a limit that is malformed or out
    // of order. Spaces alone count as missing. The limits are compared as numbers: against the
    // maximum 4.5 from Llenar, a minimum of 12 is rejected, though as text "12" would sort before
    // "4.5". An equal minimum, 4.5, is rejected as well.
    const std::vector<Caso> casos = {
        {.campo = "CboDep",
         .cambio = ninguno("CboDep"),
         .mensaje = "Seleccionar el servicio departamental de salud (SEDES).",
         .color = kColorAmarillo},
        {.campo = "TxtCoo",
         .cambio = escribir("TxtCoo", "   "),
         .mensaje = "Resgistrar la coordinación de red (CR).",
         .color = kColorAmarillo},
        {.campo = "TxtCoo",
         .cambio = escribir("TxtCoo", "-red"),
         .mensaje = signos + "-RED|<<",
         .color = kColorAmarillo},
        {.campo = "TxtMun",
         .cambio = vaciar("TxtMun"),
         .mensaje = "Registrar el municipio (MUN).",
         .color = kColorAmarillo},
        {.campo = "TxtMun",
         .cambio = escribir("TxtMun", "el alto."),
         .mensaje = signos + "EL ALTO.|<<",
         .color = kColorAmarillo},
        {.campo = "CboCla",
         .cambio = ninguno("CboCla"),
         .mensaje = "Seleccionar el tipo de institución de salud.",
         .color = kColorAmarillo},
        {.campo = "TxtIns",
         .cambio = vaciar("TxtIns"),
         .mensaje = "Registrar el nombre de la institución de salud.",
         .color = kColorAmarillo},
        {.campo = "TxtIns", .cambio = escribir("TxtIns", "#1"), .mensaje = signos + "#1|<<", .color = kColorAmarillo},
        {.campo = "TxtDir",
         .cambio = vaciar("TxtDir"),
         .mensaje = "Registrar la dirección de la institución de salud.",
         .color = kColorAmarillo},
        {.campo = "TxtDir",
         .cambio = escribir("TxtDir", "calle 5/"),
         .mensaje = signos + "CALLE 5/|<<",
         .color = kColorAmarillo},
        {.campo = "TxtTel",
         .cambio = escribir("TxtTel", "  "),
         .mensaje =
             "Registrar el número de teléfono o celular de la institución de salud, si no lo tuviera registrar el "
             "número de cualquier otro teléfono o celular que sirva como referencia.",
         .color = kColorAmarillo},
        {.campo = "TxtMax",
         .cambio = vaciar("TxtMax"),
         .mensaje = "Registrar el nivel máximo.",
         .color = kColorAmarillo},
        {.campo = "TxtMax",
         .cambio = escribir("TxtMax", "4."),
         .mensaje = "El nivel máximo es incorrecto.",
         .color = kColorRojo},
        {.campo = "TxtMax",
         .cambio = escribir("TxtMax", ".5"),
         .mensaje = "El nivel máximo es incorrecto.",
         .color = kColorRojo},
        {.campo = "TxtMax",
         .cambio = escribir("TxtMax", "1..5"),
         .mensaje = "El nivel máximo es incorrecto.",
         .color = kColorRojo},
        {.campo = "TxtMin",
         .cambio = vaciar("TxtMin"),
         .mensaje = "Registrar el nivel mínimo.",
         .color = kColorAmarillo},
        {.campo = "TxtMin",
         .cambio = escribir("TxtMin", "1.2.3"),
         .mensaje = "El nivel mínimo es incorrecto.",
         .color = kColorRojo},
        {.campo = "TxtMin",
         .cambio = escribir("TxtMin", "4.5"),
         .mensaje = "El nivel mínimo no puede ser mayor al nivel máximo.",
         .color = kColorRojo},
        {.campo = "TxtMin",
         .cambio = escribir("TxtMin", "12"),
         .mensaje = "El nivel mínimo no puede ser mayor al nivel máximo.",
         .color = kColorRojo},
        {.campo = "TxtCpu",
         .cambio = vaciar("TxtCpu"),
         .mensaje = "Registrar la velocidad del CPU de su computadora.",
         .color = kColorAmarillo},
        {.campo = "TxtRam",
         .cambio = vaciar("TxtRam"),
         .mensaje = "Registrar la capacidad de la menoria RAM de su computadora.",
         .color = kColorAmarillo},
        {.campo = "TxtWin",
         .cambio = vaciar("TxtWin"),
         .mensaje = "Registrar el sistema operativo de su computadora.",
         .color = kColorAmarillo},
        {.campo = "CboTip",
         .cambio = ninguno("CboTip"),
         .mensaje = "Seleccionar el tipo de manejo de la información.",
         .color = kColorAmarillo},
        {.campo = "TxtCod",
         .cambio = vaciar("TxtCod"),
         .mensaje = "Registrar el código de punto de información (PI).",
         .color = kColorAmarillo},
        {.campo = "TxtNom",
         .cambio = vaciar("TxtNom"),
         .mensaje = "Registrar el o los nombres del responsable de la institución de salud.",
         .color = kColorAmarillo},
        {.campo = "TxtApe",
         .cambio = vaciar("TxtApe"),
         .mensaje = "Registrar el apellido paterno del responsable de la institución de salud.",
         .color = kColorAmarillo},
        {.campo = "TxtApm",
         .cambio = vaciar("TxtApm"),
         .mensaje = "Registrar el apellido materno del responsable de la institución de salud.",
         .color = kColorAmarillo},
        {.campo = "TxtIde",
         .cambio = vaciar("TxtIde"),
         .mensaje = "Registrar el número de documento de identidad.",
         .color = kColorAmarillo},
        {.campo = "CboExp",
         .cambio = ninguno("CboExp"),
         .mensaje = "Seleccionar donde fue expedido el documento de identidad.",
         .color = kColorAmarillo},
        {.campo = "CboPro",
         .cambio = ninguno("CboPro"),
         .mensaje = "Seleccionar la profesión.",
         .color = kColorAmarillo},
        {.campo = "CboCar", .cambio = ninguno("CboCar"), .mensaje = "Seleccionar el cargo.", .color = kColorAmarillo},
        {.campo = "TxtCel",
         .cambio = vaciar("TxtCel"),
         .mensaje = "Registrar el número de teléfono o celular del responsable de la institución de salud.",
         .color = kColorAmarillo},
        {.campo = "TxtCor",
         .cambio = vaciar("TxtCor"),
         .mensaje = "Registrar la dirección de correo electrónico del responsable de la institución de salud.",
         .color = kColorAmarillo},
    };
    Abrir();
    // The loop starts with Cancelar, and that closes the window when nothing is being edited. This
    // first Nuevo gives the first turn something to discard.
    Clic(nuevo);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensaje.toStdString());
        Clic(cancelar);
        Clic(nuevo);
        // Filling the form again in each turn repairs the field spoiled by the previous one, so
        // the first message belongs to the current row.
        Llenar();
        caso.cambio(*this);
        servicios.Limpiar();
        Clic(aceptar);
        ASSERT_FALSE(servicios.Mensajes().empty());
        // Looks at the first message and does not count them, because the computer fields raise a
        // second one that tells where to find the value.
        EXPECT_EQ(servicios.Mensajes()[0].texto, caso.mensaje);
        EXPECT_EQ(servicios.Mensajes()[0].icono, IconoMensaje::Exclamacion);
        QWidget* campo = Control<QWidget>(caso.campo);
        EXPECT_EQ(ColorFondo(campo), caso.color);
        EXPECT_TRUE(campo->hasFocus());
        EXPECT_TRUE(aceptar->isEnabled());
    }
    // Los datos de la computadora dicen además dónde encontrarlos.
    EXPECT_EQ(servicios.Textos().size(), 1);
    Clic(cancelar);
    Clic(nuevo);
    Llenar();
    Escribir("TxtRam", "");
    servicios.Limpiar();
    Clic(aceptar);
    EXPECT_EQ(servicios.Textos(),
              (QStringList{"Registrar la capacidad de la menoria RAM de su computadora.",
                           "Este dato lo podrá encontrar en:\nClic en Inicio > Clic derecho en Mi PC/Equipo > Clic en "
                           "Propiedades."}));
    // None of the rejected attempts reached the database: the table still has its initial row, the
    // code is still "0" and stage 3 has not been recorded.
    EXPECT_EQ(Filas("TblResponsables"), 1);
    EXPECT_EQ(Valor("SELECT AdmCod FROM TblAdministrativos").toString(), "0");
    EXPECT_EQ(Valor("SELECT count(*) FROM TblRestriccion WHERE RstCod = 3").toInt(), 0);
}

// An unknown code warns but does not block. The warning comes before the question, uses up no
// queued answer, and the code is then saved in both the institution and its store.
TEST_F(VentanaAdministrativa, UnCodigoSinRegistrarSoloAdvierteYSeGuarda)
{
    Abrir();
    Clic(nuevo);
    Llenar();
    Escribir("TxtCod", "2019999");
    Guardar();
    ASSERT_EQ(servicios.Textos().size(), 3);
    EXPECT_EQ(servicios.Textos()[0],
              "EL código PI (2019999) no se encuentra registrado en la estructura de redes de salud del SNIS-VE.\n\n"
              "NOTA:\nSi está seguro que el código registrado es correcto, ignore el mensaje de advertencia.\n "
              "Este registro no impedirá el correcto funcionamiento del sistema.\nEste mensaje se mostrará hasta que "
              "se obtenga la última actualización de Redes de Salud.");
    EXPECT_EQ(servicios.Textos()[1], kPregunta);
    EXPECT_EQ(servicios.Textos()[2], kGuardado);
    EXPECT_EQ(Valor("SELECT AdmCod FROM TblAdministrativos").toString(), "2019999");
    EXPECT_EQ(Valor("SELECT PunCod FROM TblPuntos WHERE PunId = 0").toString(), "2019999");
}

TEST_F(VentanaAdministrativa, LosCodigosSimilaresSiguenLoQueSeEscribe)
{
    Abrir();
    Clic(nuevo);
    EXPECT_EQ(Similares(), QStringList{""});
    QLineEdit* codigo = Caja("TxtCod");
    codigo->setFocus();
    // Teclear adds to what the field already has, so the code grows through the test: 20, 201,
    // 2010000 and 20100009. The list narrows from two rows to one and then to a blank row.
    Teclear(codigo, "20");
    EXPECT_EQ(Similares(), (QStringList{"Código: 201,  Nombre: RED NORTE", "Código: 202,  Nombre: RED SUR"}));
    Teclear(codigo, "1");
    EXPECT_EQ(Similares(), QStringList{"Código: 201,  Nombre: RED NORTE"});
    // Pasado el sexto dígito la lista ya no se busca de nuevo.
    Teclear(codigo, "0000");
    EXPECT_EQ(Similares(), QStringList{""});
    Teclear(codigo, "9");
    EXPECT_EQ(Similares(), QStringList{""});
    // Vacío: los primeros códigos de la tabla del nivel.
    Escribir("TxtCod", "");
    // An empty code is not treated as a code without matches: it fills three rows, while a code
    // that matches nothing leaves the single blank one.
    EXPECT_EQ(Similares().size(), 3);
}

TEST_F(VentanaAdministrativa, UnCodigoPegadoQuedaEnDiezDigitosALoSumo)
{
    Abrir();
    Clic(nuevo);
    QLineEdit* codigo = Caja("TxtCod");
    codigo->setFocus();
    // Holds 13 digits mixed with other characters. The result shows that the others are removed
    // before the cut to ten: cutting first would keep "12-ab 3456" and leave only 123456.
    QGuiApplication::clipboard()->setText("12-ab 34567890123");
    QTest::keyClick(codigo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(codigo->text(), "1234567890");
}

// Level 6 proposes 24 and 12, where level 1 proposes 6 and 3. It has no list of codes, so the list
// stays blank even with 201 typed, and 12345 is saved without the warning.
TEST_F(VentanaAdministrativa, EnElNivelNacionalNoHayListaNiBusquedaDeCodigo)
{
    Abrir(6);
    Clic(nuevo);
    EXPECT_EQ(Caja("TxtMax")->text(), "24");
    EXPECT_EQ(Caja("TxtMin")->text(), "12");
    Llenar();
    EXPECT_EQ(Similares(), QStringList{""});
    // Llenar has replaced the proposed limits with 4.5 and 1.5, so they are typed again before
    // saving.
    Escribir("TxtMax", "24");
    Escribir("TxtMin", "12");
    Escribir("TxtCod", "12345");
    Guardar();
    EXPECT_EQ(servicios.Textos(), (QStringList{kPregunta, kGuardado}));
    EXPECT_EQ(Valor("SELECT PunNom FROM TblPuntos WHERE PunId = 0").toString(),
              "Almacén de Servicio Nacional de Salud");
    EXPECT_EQ(Valor("SELECT PunCla FROM TblPuntos WHERE PunId = 0").toString(), "ASNS");
    EXPECT_EQ(Valor("SELECT AdmCla FROM TblAdministrativos").toString(), "SNS");
}

// Three saves in a row follow the type of information handling. A row is added to
// TblModificaciones when the type differs from the saved one, and the store is switched off just
// for consolidation alone.
TEST_F(VentanaAdministrativa, CambiarElTipoQuedaEnElRegistroYSoloConsolidacionApagaElAlmacen)
{
    Abrir();
    Clic(nuevo);
    Llenar();
    Elegir(Combo("CboTip"), "Información solo de CONSOLIDACIÓN");
    Guardar();
    EXPECT_EQ(Valor("SELECT AdmTip FROM TblAdministrativos").toInt(), 2);
    EXPECT_EQ(Valor("SELECT PunAct FROM TblPuntos WHERE PunId = 0").toInt(), 0);
    ASSERT_EQ(Filas("TblModificaciones"), 1);
    // Joining the columns checks the whole row with one query; in SQL a null in one of them would
    // make the joined text null and fail the comparison.
    EXPECT_EQ(Valor("SELECT ModNom || '|' || ModTip || '|' || ModNro || '|' || ModFch FROM TblModificaciones")
                  .toString(),
              "Manejo de Información|Modificación|0|2026-12-13");
    EXPECT_EQ(TipoManejoInformacion, 2);

    // Volver a guardar con el mismo tipo no agrega nada; otro tipo reactiva el almacén.
    Clic(nuevo);
    // No Llenar is needed here, because Nuevo has loaded the saved data into the form. The type
    // stays at 2, so the count of changes stays at 1.
    Guardar();
    EXPECT_EQ(Filas("TblModificaciones"), 1);
    Clic(nuevo);
    Elegir(Combo("CboTip"), "Información solo de ALMACÉN");
    Guardar();
    EXPECT_EQ(Filas("TblModificaciones"), 2);
    EXPECT_EQ(Valor("SELECT PunAct FROM TblPuntos WHERE PunId = 0").toInt(), 1);
}

// The department code is text: handled as a number, "01" would become 1. Both tables must keep the
// zero, and reloading must find CHUQUISACA and CHQ again from that code.
TEST_F(VentanaAdministrativa, UnDepartamentoConCeroAdelanteSeGuardaComoTexto)
{
    Abrir();
    Clic(nuevo);
    Llenar();
    Elegir(Combo("CboDep"), "CHUQUISACA");
    Elegir(Combo("CboExp"), "CHQ");
    Guardar();
    EXPECT_EQ(Valor("SELECT DepCod FROM TblAdministrativos").toString(), "01");
    EXPECT_EQ(Valor("SELECT DepCod FROM TblResponsables WHERE ResId = 1").toString(), "01");
    Clic(nuevo);
    EXPECT_EQ(Combo("CboDep")->currentText(), "CHUQUISACA");
    EXPECT_EQ(Combo("CboExp")->currentText(), "CHQ");
}

TEST_F(VentanaAdministrativa, OtraComputadoraPreguntaYNoConservaLoGuardado)
{
    FijarNivel(1);
    // Writes computer data that cannot match the machine running the test, and does so before the
    // window opens at stage 3. The difference is what makes Nuevo ask.
    Ejecutar("UPDATE TblAdministrativos SET AdmCpu = 'CPU ANTERIOR', AdmRam = '1.00 GB', AdmWin = 'WINDOWS XP'");
    Abrir(1, 3);
    // Answering no keeps the saved values in the form. Nothing is written, so after Cancelar the
    // next Nuevo finds the same difference and asks again.
    servicios.Responder({false});
    Clic(nuevo);
    EXPECT_EQ(servicios.Textos(), QStringList{"Las propiedades de su computadora (CPU, RAM y SO) han cambiado.\n"
                                              "¿Desea actualizar estos datos?"});
    EXPECT_EQ(Caja("TxtCpu")->text(), "CPU ANTERIOR");
    EXPECT_EQ(Caja("TxtWin")->text(), "WINDOWS XP");

    Clic(cancelar);
    servicios.Responder({true});
    Clic(nuevo);
    EXPECT_NE(Caja("TxtCpu")->text(), "CPU ANTERIOR");
    EXPECT_NE(Caja("TxtRam")->text(), "1.00 GB");
    // No answer left in the queue means that the second question was really asked, and not that
    // the values changed without it.
    EXPECT_EQ(servicios.RespuestasPendientes(), 0);
}

TEST_F(VentanaAdministrativa, UnGuardadoQueFallaNoDejaNadaEscrito)
{
    Abrir();
    Clic(nuevo);
    Llenar();
    // El almacén propio no se puede escribir: tampoco queda el responsable ni la etapa.
    Ejecutar("CREATE TRIGGER Falla BEFORE UPDATE ON TblPuntos BEGIN SELECT RAISE(ABORT, 'falla'); END");
    Guardar();
    EXPECT_EQ(servicios.Textos(), (QStringList{kPregunta, kErrorInstitucion}));
    EXPECT_EQ(Filas("TblResponsables"), 1);
    EXPECT_EQ(Valor("SELECT AdmCod FROM TblAdministrativos").toString(), "0");
    EXPECT_EQ(Valor("SELECT count(*) FROM TblRestriccion WHERE RstCod = 3").toInt(), 0);
    EXPECT_EQ(EtapaActual, 2);
    // After a failure the form stays open for editing with what the user typed, so the save can be
    // tried again without filling it in once more, as the second part of the test does.
    EXPECT_TRUE(aceptar->isEnabled());
    EXPECT_TRUE(Caja("TxtCoo")->isEnabled());
    EXPECT_EQ(Caja("TxtCoo")->text(), "RED NORTE");

    // Sin el almacén propio tampoco se informa un guardado que no ocurrió.
    Ejecutar("DROP TRIGGER Falla");
    // An UPDATE that finds no row is not an error in SQL, so this case differs from the trigger:
    // the window has to notice that the own store was not updated, report the error and undo the
    // rest.
    Ejecutar("DELETE FROM TblPuntos WHERE PunId = 0");
    servicios.Limpiar();
    Guardar();
    EXPECT_EQ(servicios.Textos(), (QStringList{kPregunta, kErrorInstitucion}));
    EXPECT_EQ(Filas("TblResponsables"), 1);
    EXPECT_EQ(Valor("SELECT AdmCod FROM TblAdministrativos").toString(), "0");
}

TEST_F(VentanaAdministrativa, EnterPasaAlCampoSiguienteYCancelarDescartaSinPreguntar)
{
    Abrir();
    Clic(nuevo);
    // Each pair goes from the field with the focus to the one expected after Enter. Two routes
    // meet at TxtCod: from TxtMin through CboTip, skipping the computer fields, and from TxtRam
    // through TxtWin.
    const std::pair<const char*, const char*> pasos[] = {
        {"CboDep", "TxtCoo"}, {"TxtMin", "CboTip"}, {"CboTip", "TxtCod"}, {"TxtRam", "TxtWin"},
        {"TxtWin", "TxtCod"}, {"TxtCod", "TxtNom"}, {"CboCar", "TxtCel"}, {"TxtCor", "CmdAceptar"},
    };
    for (const auto& [desde, hacia] : pasos) {
        QWidget* campo = Control<QWidget>(desde);
        // Focus is set directly at each step, so a wrong jump fails its own pair, named by desde,
        // without shifting the ones after it.
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), Control<QWidget>(hacia)) << desde;
    }
    Llenar();
    Clic(cancelar);
    // Messages have not been cleared since the window opened, so this also covers the Enter steps:
    // the last one moves to Aceptar without pressing it.
    EXPECT_TRUE(servicios.Mensajes().empty());
    EXPECT_EQ(Caja("TxtCoo")->text(), "");
    EXPECT_FALSE(Caja("TxtCoo")->isEnabled());
    EXPECT_EQ(ColorFondo(Caja("TxtCoo")), kColorSombraBoton);
    EXPECT_TRUE(nuevo->isEnabled());
    // The first Cancelar discarded the entry and left the window open; this one, with nothing
    // being edited, closes it. The window is gone from mdi after Descargar.
    Clic(cancelar);
    Descargar();
    EXPECT_EQ(mdi->findChild<FrmAdmRegAdm*>(), nullptr);
    EXPECT_EQ(Filas("TblResponsables"), 1);
}

// Goes through both windows without Abrir, which would set the level and the stage itself. Here
// they must come from what the first window saves, so similares has to be assigned by hand.
TEST_F(VentanaAdministrativa, UnaBaseNuevaPasaDeLaEtapaUnoALaTresConLasDosVentanas)
{
    FijarEtapa(1);
    EXPECT_FALSE(mdi->EntradaHabilitada("MnuAdmRegAdm"));
    ASSERT_NE(AbrirDesdeMenu("MnuAdmRegNiv"), nullptr);
    Clic(nuevo);
    // Level 1 is chosen with the key 1, sent to the Aceptar button; NivelConsolidacion confirms it
    // at the end of the test.
    QTest::keyClick(aceptar, Qt::Key_1);
    servicios.Responder({true});
    Clic(aceptar);
    Clic(cancelar);
    Descargar();
    EXPECT_EQ(EtapaActual, 2);

    ASSERT_NE(AbrirDesdeMenu("MnuAdmRegAdm"), nullptr);
    similares = Control<Grilla>("VfxSim");
    Clic(nuevo);
    // El nivel recién guardado ya manda en la ventana.
    EXPECT_EQ(Combo("CboCla")->itemText(0), "CRU");
    Llenar();
    Guardar();
    EXPECT_EQ(servicios.UltimoTexto(), kGuardado);
    Clic(cancelar);
    Descargar();
    EXPECT_EQ(EtapaActual, 3);
    // Each window leaves its own stage row, 2 and then 3, so two rows show that neither was
    // skipped or repeated. At stage 3 the menu entry for the level is disabled, while the one for
    // administrative data stays enabled.
    EXPECT_EQ(Valor("SELECT count(*) FROM TblRestriccion WHERE RstCod IN (2, 3)").toInt(), 2);
    EXPECT_FALSE(mdi->EntradaHabilitada("MnuAdmRegNiv"));
    EXPECT_TRUE(mdi->EntradaHabilitada("MnuAdmRegAdm"));
    EXPECT_EQ(ClaseInstitucion, "CRU");
    EXPECT_EQ(NivelConsolidacion, 1);
}

TEST_F(VentanaAdministrativa, LasDosOpcionesDelFondoLaAbrenSoloSinVentanaAbierta)
{
    FijarEtapa(4);
    // The menu texts are built from these globals, so they need values before it is shown: class
    // CRU and the name give "Institución: CRU HOSPITAL DEL NORTE".
    CodigoInstitucion = "201";
    ClaseInstitucion = "CRU";
    NombreInstitucion = "HOSPITAL DEL NORTE";
    for (const QString opcion : {"Código PI: 201", "Institución: CRU HOSPITAL DEL NORTE"}) {
        SCOPED_TRACE(opcion.toStdString());
        // The option to pick is given before the menu is shown, and again for the second showing
        // further down.
        AlAbrirMenuOpcion(opcion);
        MostrarMenuDerecho(mdi.get(), QPoint(50, 50));
        auto* abierta = mdi->findChild<FrmAdmRegAdm*>();
        ASSERT_NE(abierta, nullptr);
        EXPECT_EQ(VentanaActual, "AdmRegAdm");
        // Con la ventana abierta, la misma opción no abre otra.
        AlAbrirMenuOpcion(opcion);
        MostrarMenuDerecho(mdi.get(), QPoint(50, 50));
        EXPECT_EQ(mdi->findChildren<FrmAdmRegAdm*>().size(), 1);
        // One Cancelar is enough to close, because Nuevo was not pressed and there is no entry to
        // discard. VentanaActual returning to "Mdi" lets the next option open the window again.
        Clic(abierta->findChild<QPushButton*>("CmdCancelar"));
        Descargar();
        EXPECT_EQ(VentanaActual, "Mdi");
    }
}

// Lo guardado se muestra desde su comienzo: un nombre más largo que su caja no queda corrido
// hasta su final ("OORDINACION RED NORTE CENTRAL") después de escribirlo y guardarlo.
TEST_F(VentanaAdministrativa, LoGuardadoSeMuestraDesdeSuComienzo)
{
    Abrir();
    Clic(nuevo);
    Llenar();
    Escribir("TxtIns", "coordinacion red norte central");
    QLineEdit* institucion = Caja("TxtIns");
    // Makes sure the case is real: if the text fitted in the box, it would not scroll and the test
    // would prove nothing about long names.
    ASSERT_LT(institucion->width(), institucion->fontMetrics().horizontalAdvance(institucion->text()));
    Guardar();
    ASSERT_FALSE(institucion->isEnabled());
    EXPECT_EQ(institucion->text(), "COORDINACION RED NORTE CENTRAL");
    // Text alone cannot show the shift, since it is the same either way. QLineEdit scrolls to keep
    // the cursor visible, and typing 30 characters leaves it at 30; position 0 brings the
    // beginning into view. The shorter fields follow the same rule.
    for (const char* nombre : {"TxtIns", "TxtCoo", "TxtDir", "TxtCor"})
        EXPECT_EQ(Caja(nombre)->cursorPosition(), 0) << nombre;
}

}  // namespace
