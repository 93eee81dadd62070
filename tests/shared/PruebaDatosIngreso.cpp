/*
 * Checks the functions that load session data from the database into global variables, and those
 * that write it back: institution, user, year, source names, versions, last use and search
 * preference. Most tests follow one path: prepare rows, preset a global, call the loader and
 * compare the globals. What happens when data is missing differs by loader, since some keep the
 * old value, some fall back to a default and some warn the user. Messages are captured in
 * servicios, so a test can check both the text and the silence.
 */
#include "PruebaIngreso.h"
#include "shared/ValoresConsulta.h"
#include "shared/ValoresIngreso.h"

#include "shared/DatosIngreso.h"
#include "shared/widgets/BusquedaUsuario.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Compared word for word in two tests, so a change to the notice has to be made here too.
const QString kSinRedesSalud =
    "El Sistema QUMA no tiene la actualización de redes de salud.\n\nVea actualizaciones en:\n"
    "Administración > Acerca del Sistema QUMA o presione (F11).";

class DatosIngresoPrueba : public IngresoPrueba {
protected:
    // La institución con su departamento y su responsable, como queda tras la actualización de redes.
    void CompletarAdministrativos()
    {
        Ejecutar("INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('02', 'La Paz', 'LPZ')");
        Ejecutar("INSERT INTO TblResponsables (ResId, ResNom, ResApe, ResApm) VALUES (1, 'Ana', 'Mamani', 'Quispe')");
        // The row already exists in a new database, so it is updated and not inserted. AdmMax is
        // left empty on purpose, and AdmHra carries date and time together.
        Ejecutar(
            "UPDATE TblAdministrativos SET AdmCod = '200101', AdmTip = 2, DepCod = '02', AdmRed = 'Red Norte', "
            "AdmMun = 'El Alto', AdmCla = 'Hospital', AdmIns = 'Hospital del Norte', AdmDir = 'Av. 6 de Marzo', "
            "AdmTel = '2845000', AdmNiv = 3, AdmMax = '', AdmMin = '2', AdmUlt = '2026-11-30', "
            "AdmHra = '2026-11-30 17:45:09', AdmCt1 = 1, AdmCt2 = 0, AdmCt3 = 1, AdmCt4 = 0, AdmCt5 = 0, "
            "ResId = 1");
    }
};

TEST_F(DatosIngresoPrueba, CargaLosDatosAdministrativosConSuDepartamentoYResponsable)
{
    CompletarAdministrativos();
    CargarDatosAdministrativos();
    EXPECT_TRUE(servicios.Mensajes().empty());
    EXPECT_EQ(CodigoInstitucion, "200101");
    EXPECT_EQ(TipoManejoInformacion, 2);
    EXPECT_EQ(PaisInstitucion, "BOLIVIA");
    EXPECT_EQ(DepartamentoInstitucion, "La Paz");
    EXPECT_EQ(RedInstitucion, "Red Norte");
    EXPECT_EQ(MunicipioInstitucion, "El Alto");
    EXPECT_EQ(ClaseInstitucion, "Hospital");
    EXPECT_EQ(NombreInstitucion, "Hospital del Norte");
    EXPECT_EQ(DireccionInstitucion, "Av. 6 de Marzo");
    EXPECT_EQ(TelefonoInstitucion, "2845000");
    EXPECT_EQ(NivelConsolidacion, 3);
    // Los niveles quedan como están guardados: uno vacío sigue vacío.
    EXPECT_EQ(NivelMaximo, "");
    EXPECT_EQ(NivelMinimo, "2");
    EXPECT_EQ(FechaUltimoIngreso, QDate(2026, 11, 30));
    // AdmHra was stored as a full date and time; just the time part reaches the global.
    EXPECT_EQ(HoraUltimoIngreso, "17:45:09");
    EXPECT_EQ(NombreResponsable, "Ana Mamani Quispe");
    // AdmCt1 to AdmCt5 go into positions 1 to 5, and position 0 stays at 0. Code that uses this
    // array must index it by option number.
    EXPECT_EQ(OpcionesConfiguracion, (std::array<int, 6>{0, 1, 0, 1, 0, 0}));
}

TEST_F(DatosIngresoPrueba, LaBaseRecienEntregadaCargaSusValoresYAvisaQueFaltanLasRedes)
{
    // Sin departamento ni responsable todavía: los valores de la institución se cargan
    // igual (el nivel, sobre todo) con los nombres vacíos, y el aviso dice lo que falta.
    Ejecutar("UPDATE TblAdministrativos SET AdmNiv = 4, AdmUlt = '2026-11-30'");
    // An old value that must disappear: the row exists, so its own code "0" replaces it even
    // though the networks are missing.
    CodigoInstitucion = "anterior";
    CargarDatosAdministrativos();
    // A fatal check, because the next lines read element 0 and the list could otherwise be empty.
    ASSERT_EQ(servicios.Mensajes().size(), 1u);
    EXPECT_EQ(servicios.Mensajes()[0].icono, IconoMensaje::Exclamacion);
    EXPECT_EQ(servicios.UltimoTexto(), kSinRedesSalud);
    EXPECT_EQ(NivelConsolidacion, 4);
    EXPECT_EQ(CodigoInstitucion, "0");
    EXPECT_EQ(DepartamentoInstitucion, "");
    EXPECT_EQ(NombreResponsable, "");
    EXPECT_EQ(FechaUltimoIngreso, QDate(2026, 11, 30));

    // Con la red de salud ya no avisa, aunque la institución aún no tenga departamento.
    servicios.Limpiar();
    Ejecutar("INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('02', 'La Paz', 'LPZ')");
    CargarDatosAdministrativos();
    // The notice depends on TblDepartamentos having rows, not on the institution being linked to
    // one of them.
    EXPECT_TRUE(servicios.Mensajes().empty());
    EXPECT_EQ(NivelConsolidacion, 4);
}

TEST_F(DatosIngresoPrueba, SinFilaDeLaInstitucionAvisaYSoloCambiaLaFechaDelUltimoIngreso)
{
    // Values from an earlier load. With no row to read, these two must survive, while the date of
    // last use falls back to 1 January 2000.
    CodigoInstitucion = "anterior";
    NivelConsolidacion = 4;
    Ejecutar("DELETE FROM TblAdministrativos");
    CargarDatosAdministrativos();
    EXPECT_EQ(servicios.UltimoTexto(), kSinRedesSalud);
    EXPECT_EQ(FechaUltimoIngreso, QDate(2000, 1, 1));
    EXPECT_EQ(CodigoInstitucion, "anterior");
    EXPECT_EQ(NivelConsolidacion, 4);
}

TEST_F(DatosIngresoPrueba, LaPersonaDelUsuarioActual)
{
    Ejecutar(
        "INSERT INTO TblDispensadores (DsrId, DsrNom, DsrApe, DsrApm, DsrSts) VALUES (5, 'Luis', 'Choque', "
        "'Flores', 1)");
    Ejecutar(
        "INSERT INTO TblUsuarios (UsuId, UsuNom, UsuBus, DsrId, UsuVe1, UsuVe2, UsuVe3, UsuVe4, UsuVe5, UsuVe6, "
        "UsuAct) VALUES (3, 'LCHOQUE', 0, 5, 'AlmEnt', '0', '0', '0', '0', 'QumRepImm', 1)");
    UsuarioActual = 3;
    CargarDispensador();
    // Loading the person also overwrites IdSeleccionado with its DsrId, here 5, so a selection
    // held there before the call is lost.
    EXPECT_EQ(IdSeleccionado, 5);
    EXPECT_EQ(NombreDispensador, "Luis Choque Flores");
    EXPECT_EQ(EstadoDispensador, 1);
    // This lookup returns the first name alone, unlike the global, which joins the name and both
    // surnames.
    EXPECT_EQ(LeerNombreDispensador(ConexionActual(), UsuarioActual), "Luis");
    RecargarUsuario();
    EXPECT_EQ(UsuarioActual, 3);
    EXPECT_EQ(BusquedaUsuario, 0);
    EXPECT_EQ(VentanaFavorita1, "AlmEnt");
    EXPECT_EQ(VentanaFavorita6, "QumRepImm");

    // Una cuenta sin persona (o que no existe) no cambia nada ni falla.
    UsuarioActual = 99;
    CargarDispensador();
    RecargarUsuario();
    EXPECT_EQ(NombreDispensador, "Luis Choque Flores");
    EXPECT_EQ(IdSeleccionado, 5);
    EXPECT_EQ(VentanaFavorita1, "AlmEnt");
    EXPECT_EQ(UsuarioActual, 99);
    // The direct lookup has no earlier value to keep, so for an unknown account it returns empty
    // text while the globals stay as they were.
    EXPECT_EQ(LeerNombreDispensador(ConexionActual(), UsuarioActual), "");

    // La cuenta del primer ingreso tiene la persona 0.
    UsuarioActual = 0;
    CargarDispensador();
    EXPECT_EQ(NombreDispensador, "Sin Dispensador Definido");
    EXPECT_EQ(IdSeleccionado, 0);
}

TEST_F(DatosIngresoPrueba, LaGestionActualEsLaDeClaveMasAlta)
{
    Ejecutar("DELETE FROM TblGestion");
    GestionActual = 0;
    CargarGestion();
    // With no years on record, the year comes from the test date and the key is reported as 0.
    EXPECT_EQ(GestionActual, 2026);  // el año de hoy
    EXPECT_EQ(UltimaGestion(), 0);
    EXPECT_EQ(IdConsultado, 0);

    Ejecutar("INSERT INTO TblGestion (GesId, GesNro, GesAct) VALUES (1, 2024, 0), (2, 2025, 1)");
    CargarGestion();
    // GestionActual takes the year number, while UltimaGestion and IdConsultado give the key of
    // that row.
    EXPECT_EQ(GestionActual, 2025);
    EXPECT_EQ(UltimaGestion(), 2);
    EXPECT_EQ(IdConsultado, 2);
    // Manda la clave, no el año.
    Ejecutar("INSERT INTO TblGestion (GesId, GesNro, GesAct) VALUES (3, 2023, 1)");
    CargarGestion();
    EXPECT_EQ(GestionActual, 2023);
}

TEST_F(DatosIngresoPrueba, NombresDeLasFuentesConSusLetrasPorDefecto)
{
    struct Caso {
        const char* filas;
        QString s, p, v;
    };
    // Keys 1, 2 and 3 name the S, P and V sources, and a missing key leaves its letter as the
    // name. Rows 0 and 4 are ignored, and the order of insertion does not matter.
    const Caso casos[] = {
        {.filas = "", .s = "S", .p = "P", .v = "V"},
        {.filas = "(0, 'Ninguna')", .s = "S", .p = "P", .v = "V"},
        {.filas = "(1, 'SUS')", .s = "SUS", .p = "P", .v = "V"},
        {.filas = "(2, 'Programas'), (1, 'SUS')", .s = "SUS", .p = "Programas", .v = "V"},
        {.filas = "(3, 'Venta'), (1, 'SUS'), (2, 'Programas'), (4, 'Otra'), (0, 'Ninguna')",
         .s = "SUS",
         .p = "Programas",
         .v = "Venta"},
    };
    for (const Caso& caso : casos) {
        Ejecutar("DELETE FROM TblFinanciamiento");
        // The empty case skips the insert, since VALUES with nothing after it is not valid SQL.
        if (*caso.filas) Ejecutar(std::string("INSERT INTO TblFinanciamiento (FinId, FinNom) VALUES ") + caso.filas);
        CargarNombresFuentes();
        EXPECT_EQ(NombreFuenteS, caso.s) << caso.filas;
        EXPECT_EQ(NombreFuenteP, caso.p) << caso.filas;
        EXPECT_EQ(NombreFuenteV, caso.v) << caso.filas;
    }
}

TEST_F(DatosIngresoPrueba, VersionesDeLaBaseYDelSistema)
{
    CargarVersionBaseDatos();
    CargarVersionSistema();
    EXPECT_EQ(VersionBaseDatos, 12);
    EXPECT_TRUE(ExisteVersionSistema);
    EXPECT_EQ(LeerVersionBaseDatos(), 12);

    // Los escritores cambian sólo la primera fila y nunca agregan otra.
    Ejecutar(
        "INSERT INTO TblAdministrativos (AdmUlt, AdmHra, AdmVer, AdmVSi) VALUES ('2020-01-01', "
        "'2020-01-01 00:00:00', 9, '9.9.9')");
    GuardarVersionSistema("12.0.3");
    GuardarVersionBaseDatos(13);
    EXPECT_EQ(VersionSistema, "12.0.3");
    EXPECT_EQ(VersionBaseDatos, 13);
    // The writers also set the globals, so the values are loaded again to prove that they reached
    // the database.
    CargarVersionSistema();
    CargarVersionBaseDatos();
    EXPECT_EQ(VersionSistema, "12.0.3");
    EXPECT_EQ(VersionBaseDatos, 13);
    // The second row must keep its 9 and 9.9.9: an update without a row condition would change it
    // as well.
    EXPECT_EQ(Valor("SELECT count(*) FROM TblAdministrativos WHERE AdmVer = 9 AND AdmVSi = '9.9.9'").toInt(), 1);
    EXPECT_EQ(Valor("SELECT count(*) FROM TblAdministrativos").toInt(), 2);

    // Sin fila administrativa los cargadores no cambian nada y la lectura da 0.
    Ejecutar("DELETE FROM TblAdministrativos");
    CargarVersionSistema();
    CargarVersionBaseDatos();
    EXPECT_EQ(VersionSistema, "12.0.3");
    EXPECT_EQ(VersionBaseDatos, 13);
    // LeerVersionBaseDatos reads the table directly and answers 0 without a row, whereas the
    // loader keeps 13 in the global.
    EXPECT_EQ(LeerVersionBaseDatos(), 0);
}

TEST_F(DatosIngresoPrueba, UnaBaseSinColumnasDeVersionSeLeeComoVersionCero)
{
    auto anterior = BaseDatos::Crear(Ruta("anterior.mdb"), "wombatquillzen");
    anterior->EjecutarGuion(
        "CREATE TABLE TblAdministrativos (AdmCod TEXT, AdmNiv INTEGER);"
        "INSERT INTO TblAdministrativos VALUES ('1', 1);");
    // Lets go of this handle before the same file is opened as the current database.
    anterior.reset();
    AbrirBaseDatosArchivo(Ruta("anterior.mdb"));
    // Values that differ from the expected ones, so the test proves they are overwritten. Missing
    // columns reset the version to 0, unlike a missing row, which leaves the globals untouched.
    VersionBaseDatos = 12;
    VersionSistema = "12.0.0";
    ExisteVersionSistema = true;
    CargarVersionBaseDatos();
    CargarVersionSistema();
    EXPECT_EQ(VersionBaseDatos, 0);
    EXPECT_EQ(VersionSistema, "0");
    EXPECT_FALSE(ExisteVersionSistema);
    EXPECT_TRUE(servicios.Mensajes().empty());
}

TEST_F(DatosIngresoPrueba, SelloDelUltimoUso)
{
    FechaUltimoIngreso = QDate(2026, 1, 1);
    GuardarUltimoIngreso();  // hoy es 13/12/2026 10:30:00
    EXPECT_EQ(UltimoIngresoTexto(), "13/12/2026 a horas: 10:30:00");
    // Saving the stamp changes the row but not the global, so the session still knows when the
    // previous use took place.
    EXPECT_EQ(FechaUltimoIngreso, QDate(2026, 1, 1));
    EXPECT_EQ(Valor("SELECT AdmUlt FROM TblAdministrativos").toString(), "2026-12-13");
    // The stamp writes the time alone into AdmHra, while the fixture's sample row has a date in
    // front. Readers of this column have to accept both forms.
    EXPECT_EQ(Valor("SELECT AdmHra FROM TblAdministrativos").toString(), "10:30:00");

    Ejecutar("DELETE FROM TblAdministrativos");
    GuardarUltimoIngreso();
    // The save updates and never inserts, so a table without rows stays empty and the text for the
    // last use is empty too.
    EXPECT_EQ(Valor("SELECT count(*) FROM TblAdministrativos").toInt(), 0);
    EXPECT_EQ(UltimoIngresoTexto(), "");
}

TEST_F(DatosIngresoPrueba, PreferenciaDeBusquedaAutomatica)
{
    QWidget ventana;
    // The window owns its child controls and deletes them when it goes out of scope, so the plain
    // pointers need no delete.
    auto* casilla = new QCheckBox(&ventana);
    auto* buscar = new QPushButton(&ventana);
    auto* caja = new QLineEdit(&ventana);
    auto* otro = new QLineEdit(&ventana);
    auto* disposicion = new QVBoxLayout(&ventana);
    for (QWidget* control : {static_cast<QWidget*>(casilla), static_cast<QWidget*>(buscar), static_cast<QWidget*>(caja),
                             static_cast<QWidget*>(otro)})
        disposicion->addWidget(control);
    ventana.show();
    ventana.activateWindow();
    // Focus starts on another box, so that its move to the search box can be seen.
    otro->setFocus();

    UsuarioActual = 0;
    GuardarBusquedaUsuario(1, buscar, caja);
    EXPECT_EQ(BusquedaUsuario, 1);
    EXPECT_EQ(Valor("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 0").toInt(), 1);
    // With automatic search on, the button is not needed: it is disabled and the cursor goes to
    // the text box.
    EXPECT_FALSE(buscar->isEnabled());
    EXPECT_EQ(ventana.focusWidget(), caja);

    // Restores the check box and the button from the stored preference, the way a window would
    // when it opens.
    AplicarBusquedaUsuario(casilla, buscar);
    EXPECT_TRUE(casilla->isChecked());
    EXPECT_FALSE(buscar->isEnabled());

    // Una caja deshabilitada no toma el foco.
    otro->setFocus();
    caja->setEnabled(false);
    // Switching the preference off enables the button again, and focus stays on the other box
    // because the search box cannot take it.
    GuardarBusquedaUsuario(0, buscar, caja);
    EXPECT_EQ(Valor("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 0").toInt(), 0);
    EXPECT_TRUE(buscar->isEnabled());
    EXPECT_EQ(ventana.focusWidget(), otro);
    AplicarBusquedaUsuario(casilla, buscar);
    EXPECT_FALSE(casilla->isChecked());
    EXPECT_TRUE(buscar->isEnabled());

    // Sin cuenta no se escribe nada, pero la preferencia vale para la sesión.
    UsuarioActual = 42;
    GuardarBusquedaUsuario(1, buscar, caja);
    EXPECT_EQ(BusquedaUsuario, 1);
    // The count is 0 because the step before had set account 0 back to 0, and no row exists for
    // account 42. The order of these steps matters.
    EXPECT_EQ(Valor("SELECT count(*) FROM TblUsuarios WHERE UsuBus = 1").toInt(), 0);
}

TEST_F(DatosIngresoPrueba, PrestacionesPVisiblesConUnProgramaActivoDeTipoTres)
{
    CargarVisibilidadPrestacionesP();
    EXPECT_FALSE(PrestacionesPVisibles);
    // One row has the right type but is inactive, the other is active but of another type. Both
    // conditions must hold in the same row.
    Ejecutar("INSERT INTO TblProgramas (PrgId, PrgNom, PrgTip, PrgAct) VALUES (1, 'SAFCI', 3, 0), (2, 'Otro', 1, 1)");
    CargarVisibilidadPrestacionesP();
    EXPECT_FALSE(PrestacionesPVisibles);
    Ejecutar("UPDATE TblProgramas SET PrgAct = 1 WHERE PrgId = 1");
    CargarVisibilidadPrestacionesP();
    EXPECT_TRUE(PrestacionesPVisibles);
}

TEST_F(DatosIngresoPrueba, FaltanActualizacionesSiAlgunaNoSeAplico)
{
    Ejecutar("DELETE FROM TblActualizaciones");
    // An empty table means there is nothing pending.
    EXPECT_FALSE(FaltanActualizaciones());
    // ActFch and ActAct are compared as dates: row 2 has a time of midnight in one column only and
    // still counts as equal.
    Ejecutar(
        "INSERT INTO TblActualizaciones (ActId, ActNom, ActFch, ActAct) VALUES "
        "(1, 'Medicamentos', '2026-03-01', '2026-03-01'), (2, 'Insumos', '2026-03-01 00:00:00', '2026-03-01'), "
        "(3, 'Reactivos', '2026-05-02', '2026-05-02')");
    EXPECT_FALSE(FaltanActualizaciones());
    // Tries the first and the last row, so a check that looks at a single row would fail. Each
    // pass first makes all rows equal and then changes one. The new ActAct is later than ActFch,
    // so any difference counts, not just an older date.
    for (int actualizacion : {1, 3}) {
        Ejecutar("UPDATE TblActualizaciones SET ActAct = ActFch");
        Ejecutar("UPDATE TblActualizaciones SET ActAct = '2026-09-01' WHERE ActId = ?", {actualizacion});
        EXPECT_TRUE(FaltanActualizaciones()) << actualizacion;
    }

    // Con conexión propia lee la base principal aunque la conexión apunte a otro archivo.
    BaseDatos::Crear(Ruta("otro.mdb"), "wombatquillzen")->EjecutarGuion("CREATE TABLE X (a);");
    AbrirBaseDatosArchivo(Ruta("otro.mdb"));
    // The other file has no TblActualizaciones, so the answer can only come from the main
    // database, where row 3 still differs after the loop.
    EXPECT_TRUE(FaltanActualizaciones(true));
    // After the call the current connection points to the main database, not to the file opened
    // just before.
    EXPECT_EQ(ConexionActual().Ruta(), RutaBaseDatos());
}

}  // namespace
