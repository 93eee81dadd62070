/*
 * Drives the health program window as a user would, with keystrokes and clicks, and compares the
 * outcome with the controls, the messages shown and the rows of TblProgramas. Each test starts
 * with the window open; Nuevo then enables the form, Escribir fills it and Aceptar checks and
 * saves it. Answers are queued before the click on Aceptar, because the question is asked while
 * that click is handled. Programs that must exist beforehand are inserted straight into the
 * database before Nuevo, the step that fills the list.
 */
#include "ApoyoFrmAdmRegPrgNoe.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "setup/widgets/FrmAdmRegPrg.h"
#include "shared/Casillas.h"
#include "shared/Colores.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "support/UsuarioSimulado.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

class VentanaProgramas : public RegistroPropioPrueba {
protected:
    VentanaProgramas()
    {
        AbrirVentana(QStringLiteral("AdmRegPrg"));
        vfxPrg = Control<Grilla>("VfxPrg");
        txtNom = Control<QLineEdit>("TxtNom");
        txtSgs = Control<QLineEdit>("TxtSgs");
        aceptar = Control<QPushButton>("CmdAceptar");
        nuevo = Control<QPushButton>("CmdNuevo");
        cancelar = Control<QPushButton>("CmdCancelar");
    }

    // Un programa ya guardado de cualquier tipo.
    static void Programa(int id, const QString& nombre, const QString& siglas, int tipo, int activo = 1)
    {
        Ejecutar("INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (?, ?, ?, ?, ?)",
                 {id, nombre, siglas, tipo, activo});
    }

    // Types each box with real focus and key events, so the filters that act during typing take
    // part. The boxes have to be enabled, so Nuevo comes first.
    void Escribir(const QString& nombre, const QString& siglas)
    {
        txtNom->setFocus();
        Teclear(txtNom, nombre);
        txtSgs->setFocus();
        Teclear(txtSgs, siglas);
    }

    // Rows come back in insertion order as text joined with "|", for example "2|CHAGAS|CH|1|1".
    // Ids of zero or less are left out.
    static QStringList Programas()
    {
        return Filas("SELECT PrgId, PrgNom, PrgSgs, PrgTip, PrgAct FROM TblProgramas WHERE PrgId > 0 ORDER BY rowid");
    }

    Grilla* vfxPrg = nullptr;
    QLineEdit* txtNom = nullptr;
    QLineEdit* txtSgs = nullptr;
    QPushButton* aceptar = nullptr;
    QPushButton* nuevo = nullptr;
    QPushButton* cancelar = nullptr;
};

const QString kLlena(kMarcaLlena);
const QString kVacia(kMarcaVacia);

}  // namespace

TEST_F(VentanaProgramas, AbreEnEstadoInicialYNuevoListaLosPropiosPorSiglasConSuMarca)
{
    EXPECT_EQ(ventana->windowTitle(), "Administración > Registros > Programas de Salud");
    EXPECT_FALSE(txtNom->isEnabled());
    EXPECT_EQ(ColorFondo(txtNom), kColorSombraBoton);
    EXPECT_EQ(vfxPrg->Filas(), 0);
    EXPECT_FALSE(aceptar->isEnabled());
    EXPECT_TRUE(nuevo->isEnabled());
    QTest::mouseMove(aceptar);
    EXPECT_EQ(aceptar->toolTip(), "Guardar los datos registrados.");

    // Stored as B, then A, then a type 2 row whose siglas BB fall between AA and ZZ. The expected
    // list is AA, ZZ: the rows are sorted instead of kept in insertion order, and type 2 is
    // filtered out.
    Programa(2, "PROGRAMA B", "ZZ", 1, 0);
    Programa(1, "PROGRAMA A", "AA", 1);
    Programa(3, "DE LA ACTUALIZACION", "BB", 2);
    Clic(nuevo);
    EXPECT_EQ(FilasGrilla(vfxPrg), QStringList({"1|PROGRAMA A|AA|" + kLlena, "2|PROGRAMA B|ZZ|" + kVacia}));
    EXPECT_EQ(vfxPrg->Texto(0, 3), " A");
    EXPECT_TRUE(txtNom->isEnabled());
    EXPECT_EQ(ColorFondo(txtSgs), kColorBlanco);
    EXPECT_TRUE(aceptar->isEnabled());
    EXPECT_FALSE(nuevo->isEnabled());

    // Enter en la lista pasa al nombre, en el nombre a las siglas y en las siglas a Aceptar.
    vfxPrg->setFocus();
    Enter(vfxPrg);
    EXPECT_TRUE(txtNom->hasFocus());
    Enter(txtNom);
    EXPECT_TRUE(txtSgs->hasFocus());
    Enter(txtSgs);
    EXPECT_TRUE(aceptar->hasFocus());

    // El clic derecho en la lista muestra sus cuentas y la exportación.
    QStringList opciones;
    // The callback is registered before the event goes out, because sendEvent returns only after
    // the widget has handled it, and the titles must be read while the menu exists.
    AlAbrirMenu({}, [&opciones](QMenu* menu) { opciones = TitulosVisibles(menu); });
    QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(20, 20), vfxPrg->viewport()->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(vfxPrg->viewport(), &clic);
    // Two rows and three columns are announced, although the grid has a heading row and four cells
    // per program: the headings and one column are not counted.
    EXPECT_TRUE(opciones.contains("Número de Filas: 2")) << opciones.join(", ").toStdString();
    EXPECT_TRUE(opciones.contains("Número de Columnas: 3"));
    EXPECT_TRUE(opciones.contains("Exportar Grilla a Excel (F5)"));
    EXPECT_EQ(MenusSinAbrir(), 0);
}

TEST_F(VentanaProgramas, RegistraElProgramaTecleadoSinBlancosYQuedaGuardado)
{
    Clic(nuevo);
    // Typing already turns letters into capitals and drops the apostrophe; the outer blanks stay
    // in the boxes until saving trims them.
    Escribir("  Salud oral (niños)  ", " so'");
    EXPECT_EQ(txtNom->text(), "  SALUD ORAL (NIÑOS)  ");
    EXPECT_EQ(txtSgs->text(), " SO");
    servicios.Responder({true});
    Clic(aceptar);

    EXPECT_EQ(servicios.Textos(), QStringList({"¿Desea guardar los registros del programa de salud (SO)?",
                                               "Los registros se guardaron correctamente."}));
    EXPECT_EQ(Programas(), QStringList{"1|SALUD ORAL (NIÑOS)|SO|1|1"});
    // Saving also stamps the date and time on the administrative row; literal values can be
    // expected because the tests run with a fixed clock.
    EXPECT_EQ(Filas("SELECT AdmUlt, AdmHra FROM TblAdministrativos"), QStringList{"2026-12-13|10:30:00"});
    EXPECT_EQ(FilasGrilla(vfxPrg), QStringList{"1|SALUD ORAL (NIÑOS)|SO|" + kLlena});
    EXPECT_EQ(txtNom->text(), "SALUD ORAL (NIÑOS)");
    EXPECT_EQ(ColorFondo(txtNom), kColorCeleste);
    EXPECT_FALSE(txtNom->isEnabled());
    EXPECT_FALSE(vfxPrg->isEnabled());
    EXPECT_FALSE(aceptar->isEnabled());
    EXPECT_TRUE(nuevo->isEnabled());
    EXPECT_TRUE(nuevo->hasFocus());
    EXPECT_EQ(ColorFondo(nuevo), kColorAmarillo);

    // El siguiente toma el mayor propio más uno.
    Clic(nuevo);
    Escribir("CHAGAS", "CH");
    servicios.Responder({true});
    Clic(aceptar);
    EXPECT_EQ(Programas(), QStringList({"1|SALUD ORAL (NIÑOS)|SO|1|1", "2|CHAGAS|CH|1|1"}));
}

TEST_F(VentanaProgramas, UnaClaveQueYaLlevaUnProgramaDeLaActualizacionPasaALaSiguienteLibre)
{
    // The highest own id is 4, so 5 comes first. Types 2 and 3 already hold 5 and 6, which leaves
    // 7; taking 5 without looking would collide with a stored program.
    Programa(4, "PROPIO", "PR", 1);
    Programa(5, "DE REFERENCIA", "RF", 2);
    Programa(6, "OTRO DE REFERENCIA", "OR", 3);
    Clic(nuevo);
    Escribir("NUEVO", "NV");
    servicios.Responder({true});
    Clic(aceptar);
    EXPECT_EQ(Filas("SELECT PrgId FROM TblProgramas WHERE PrgSgs = 'NV'"), QStringList{"7"});
}

TEST_F(VentanaProgramas, NoEsGuardarNoEscribeNadaYCancelarVuelveAlInicioYLuegoCierra)
{
    Clic(nuevo);
    Escribir("MALARIA", "MAL");
    servicios.Responder({false});
    Clic(aceptar);
    EXPECT_TRUE(Programas().isEmpty());
    EXPECT_TRUE(aceptar->isEnabled());
    EXPECT_EQ(txtNom->text(), "MALARIA");

    // The first cancel only empties and disables the form; the second, with nothing in progress,
    // closes the window and gives VentanaActual back to the main window.
    Clic(cancelar);
    EXPECT_EQ(txtNom->text(), "");
    EXPECT_FALSE(txtNom->isEnabled());
    EXPECT_EQ(ColorFondo(txtSgs), kColorSombraBoton);
    EXPECT_EQ(vfxPrg->Filas(), 0);
    EXPECT_FALSE(aceptar->isEnabled());
    EXPECT_EQ(VentanaActual, "AdmRegPrg");

    Clic(cancelar);
    Descargar();
    EXPECT_EQ(mdi->findChild<FrmAdmRegPrg*>(), nullptr);
    EXPECT_EQ(VentanaActual, "Mdi");
}

// Las siete comprobaciones en su orden: mensaje, cajas rojas o amarillas y foco; ninguna
// escribe ni pregunta.
struct CasoRechazo {
    const char* nombre;
    const char* siglas;
    const char* mensaje;
    quint32 colorNombre;
    quint32 colorSiglas;
    bool focoEnSiglas;
};

class RechazosPrograma : public VentanaProgramas, public ::testing::WithParamInterface<CasoRechazo> {};

TEST_P(RechazosPrograma, MuestraSuMensajeColoreaYEnfoca)
{
    const CasoRechazo& caso = GetParam();
    // Los guardados en minúsculas: la comparación no distingue mayúsculas.
    Programa(1, "Salud materna", "sm", 1, 0);
    // Rows of types 2 and 3 make the message name the selection menu, while the type 1 row gives
    // the plain one. That row is inactive, so an inactive program still blocks its name and
    // siglas.
    Programa(2, "Tuberculosis", "tb", 2);
    Programa(3, "Prestaciones", "pr", 3);
    Clic(nuevo);
    Escribir(QString::fromUtf8(caso.nombre), QString::fromUtf8(caso.siglas));
    const QStringList antes = Programas();
    Clic(aceptar);
    EXPECT_EQ(servicios.Textos(), QStringList{QString::fromUtf8(caso.mensaje)});
    EXPECT_EQ(ColorFondo(txtNom), caso.colorNombre);
    EXPECT_EQ(ColorFondo(txtSgs), caso.colorSiglas);
    EXPECT_TRUE((caso.focoEnSiglas ? txtSgs : txtNom)->hasFocus());
    EXPECT_EQ(Programas(), antes);
    EXPECT_TRUE(aceptar->isEnabled());
}

// Each case gives the other box an acceptable value, so only the check under test can fire. "
// SALUD MATERNA " is refused against the stored "Salud materna", which needs trimming as well as
// ignoring case.
INSTANTIATE_TEST_SUITE_P(
    Programas, RechazosPrograma,
    ::testing::Values(
        CasoRechazo{"   ", "X", "Registrar el nombre del programa de salud.", kColorAmarillo, kColorBlanco, false},
        CasoRechazo{"NUEVO", "  ", "Registrar las sglas del programa de salud.", kColorBlanco, kColorAmarillo, true},
        CasoRechazo{" SALUD MATERNA ", "NUEVO", "Este programa ya se encuentra registrado.", kColorRojo, kColorBlanco,
                    false},
        CasoRechazo{"NUEVO", "SM", "Estas siglas ya se encuentran registradas.", kColorBlanco, kColorRojo, true},
        CasoRechazo{"TUBERCULOSIS", "NUEVO",
                    "Este programa ya se encuentra registrado en el menú: Selección > Programas de Salud.", kColorRojo,
                    kColorBlanco, false},
        CasoRechazo{"NUEVO", "PR",
                    "Estas siglas ya se encuentran registradas en el menú: Selección > Programas de Salud.",
                    kColorBlanco, kColorRojo, true}));

TEST_F(VentanaProgramas, ElLimiteDe25CuentaLosInactivos)
{
    // 24 propios (la mitad inactivos) y uno de otro tipo: el 25.º se acepta.
    for (int id = 1; id <= 24; ++id)
        Programa(id, "PROGRAMA " + QString::number(id), "P" + QString::number(id), 1, id % 2);
    // This row would make 25 if other types were counted, and would push the next id to 31 if they
    // set the maximum. The new program is accepted and gets 24 + 1 = 25.
    Programa(30, "DE REFERENCIA", "RF", 2);
    Clic(nuevo);
    Escribir("VIGESIMO QUINTO", "P25");
    servicios.Responder({true});
    Clic(aceptar);
    EXPECT_EQ(Filas("SELECT PrgId FROM TblProgramas WHERE PrgSgs = 'P25'"), QStringList{"25"});

    // El 26.º no.
    Ejecutar("UPDATE TblProgramas SET PrgAct = 0 WHERE PrgId = 25");
    // Clears the texts of the first save, so the list compared below holds only the limit message.
    // The 25 own programs now include 13 inactive ones and still fill the limit.
    servicios.Limpiar();
    Clic(nuevo);
    Escribir("VIGESIMO SEXTO", "P26");
    Clic(aceptar);
    EXPECT_EQ(servicios.Textos(),
              QStringList{"El Sistema QUMA no permitirá registrar o seleccionar más de 25 programas de Salud."});
    EXPECT_EQ(ColorFondo(txtNom), kColorRojo);
    EXPECT_EQ(ColorFondo(txtSgs), kColorRojo);
    EXPECT_TRUE(txtSgs->hasFocus());
    EXPECT_TRUE(Filas("SELECT PrgId FROM TblProgramas WHERE PrgSgs = 'P26'").isEmpty());
}

TEST_F(VentanaProgramas, UnFalloAlGuardarDeshaceElProgramaYMuestraElError)
{
    Clic(nuevo);
    Escribir("MALARIA", "MAL");
    // With the table renamed, the date stamp cannot be written. A save that fails there must leave
    // no program behind, so both writes have to stand or fall together.
    Ejecutar("ALTER TABLE TblAdministrativos RENAME TO TblAdministrativosAparte");
    servicios.Responder({true});
    Clic(aceptar);
    EXPECT_EQ(servicios.Textos().value(1), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    Ejecutar("ALTER TABLE TblAdministrativosAparte RENAME TO TblAdministrativos");
    EXPECT_TRUE(Programas().isEmpty());
    EXPECT_TRUE(ventana->isEnabled());
    EXPECT_TRUE(aceptar->isEnabled());
}
