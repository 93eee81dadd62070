/*
 * Drives the administrative data window inside a real main window over a seeded database, and
 * checks what it shows, which warnings it raises and what it prints. Each test gets a fresh
 * ReporteAdministrativo, whose constructor prepares the database, the report template and FrmMdi.
 * The test then registers a stage, opens the window from the menu or with F12, and clicks its
 * buttons. Tomar has to run before the box, button and list helpers, because they work on the
 * pointers it stores. Expected figures come from the rows inserted in the constructor, so a change
 * there moves the totals of several tests.
 */
#include "setup/widgets/FrmAdmRepAdm.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Etapas.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"
#include "shell/PerfilesMenu.h"
#include "shell/Ventanas.h"
#include "support/EntornoPrueba.h"
#include "support/LectorXlsx.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <ostream>

namespace {

// This text and the two below are compared whole with servicios.Textos(), so accents, capitals and
// line breaks must match what the window sends, character by character.
const QString kSinRegistros = "No hay registros para imprimir.";
const QString kFaltanActualizaciones =
    "¡El Sistema QUMA no tiene las actualizaciones necesarias para su correcto funcionamiento!\n\n"
    "Vea actualizaciones en:\nAdministración > Acerca del Sistema QUMA o presione (F11).";
QString CodigoNoRegistrado(const QString& codigo)
{
    return "EL código PI (" + codigo + ") no se encuentra registrado en la estructura de redes de salud del SNIS-VE.";
}

// Una institución de nivel CRR con algo de cada registro: clases y estados de la
// selección, prestaciones repetidas por fuente, puntos de cada forma de envío, proveedores
// y representantes inactivos, gestiones cerradas, un libro con movimientos y cuatro cuentas.
class ReporteAdministrativo : public PruebaQuma {
public:
    // The order matters: the database is created before Base() opens it, and the rows and shared
    // values are in place before FrmMdi is built. TblAdministrativos is updated, not inserted
    // into, so it relies on a row that CrearBasePrincipal leaves there.
    ReporteAdministrativo()
    {
        CrearBasePrincipal();
        // QFile::copy does not create the target folder, so mkpath goes first. The tests print
        // from this copy, which lets one of them delete the template without touching the
        // resource.
        QDir().mkpath(Ruta("Reportes"));
        QFile::copy(QStringLiteral(QUMA_RECURSOS "/Reportes/AdmRepAdm.zok"), Ruta("Reportes/AdmRepAdm.zok"));
        // Some rows are built to tell similar results apart. Movement 1 is dated 20 July and
        // movement 2 is dated 2 July, so the latest date and the highest id fall on different
        // rows. The responsible person belongs to department 1 and the institution to 7, which
        // separates CH from SC. Dispenser 2 has a NULL second surname, and dispenser 4 has
        // profession 9, which is not among the professions inserted.
        EscribirGuionBase(
            Base(),
            "INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('7', 'SANTA CRUZ', 'SC'), "
            "('1', 'CHUQUISACA', 'CH');"
            "INSERT INTO TblProfesiones (PrfId, PrfNom) VALUES (1, 'MEDICO'), (2, 'ENFERMERA');"
            "INSERT INTO TblCargos (CarId, CarNom) VALUES (1, 'RESPONSABLE DE FARMACIA'), (2, 'DIRECTOR');"
            "INSERT INTO TblRedes (RedCod, DepCod, RedNom) VALUES ('701', '7', 'RED NORTE');"
            "INSERT INTO TblMunicipios (MunCod, ProCod, MunNom) VALUES ('70101', '701', 'WARNES');"
            "INSERT INTO TblResponsables (ResId, ResNom, ResApe, ResApm, ResIde, DepCod, PrfId, CarId) "
            "VALUES (1, 'LUIS', 'VACA', 'DIEZ', '3214569', '1', 1, 2);"
            "UPDATE TblAdministrativos SET AdmCod = '701', AdmTip = 1, DepCod = '7', AdmRed = 'RED NORTE', "
            "AdmMun = 'WARNES', AdmCla = 'C.S.', AdmIns = 'LOS POZOS', AdmDir = 'CALLE SUCRE 12', "
            "AdmTel = '3-3456789', AdmNiv = 4, AdmMax = '5', AdmMin = '2', AdmUlt = '2018-07-25', "
            "AdmHra = '10:20:30', ResId = 1;"
            // Activos: 3 medicamentos esenciales, 1 no esencial, 2 insumos, 1 no esencial, 1 reactivo.
            "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelAct) VALUES (1, 1, 'M1', 1), (2, 1, 'M2', 1), "
            "(3, 1, 'M3', 1), (4, 1, 'M4', 0), (5, 4, 'OM1', 1), (6, 4, 'OM2', 0), (7, 2, 'I1', 1), "
            "(8, 2, 'I2', 1), (9, 5, 'OI1', 1), (10, 3, 'R1', 1), (11, 6, 'OR1', 0);"
            // Tres prestaciones elegidas; la 1 está en dos fuentes.
            "INSERT INTO TblPrestacion (PreId, PreCod, FinId, PrgId, PreAct) VALUES (1, 'P1', 1, 0, 1), "
            "(1, 'P1', 2, 1, 1), (2, 'P2', 1, 0, 1), (3, 'P3', 1, 0, 1), (4, 'P4', 1, 0, 0);"
            "INSERT INTO TblPuntos (PunId, PunEnv, PunAct) VALUES (1, 'Archivo de Consolidación', 1), "
            "(2, 'Registro Manual', 1), (3, 'Registro Manual', 1), (4, 'Registro Manual', 0), (5, 'Otro', 1);"
            "INSERT INTO TblProveedores (ProId, ProNom, ProAct) VALUES (1, 'A', 1), (2, 'B', 0), (3, 'C', 1);"
            "INSERT INTO TblRepresentantes (RepId, RepNom, RepAct) VALUES (1, 'A', 1), (2, 'B', 0);"
            "INSERT INTO TblGestion (GesId, GesNro, GesAct) VALUES (1, 2016, 0), (2, 2017, 0), (3, 2018, 1);"
            "INSERT INTO TblMovimientos (MvsId, MvsTip, MvsCla) VALUES (1, 'Compra', 'Entrada'), "
            "(2, 'Distribución', 'Salida');"
            "INSERT INTO TblMovimiento (MovId, MvsId, SelId, MovFch) VALUES (1, 1, 1, '2018-07-20'), "
            "(2, 2, 1, '2018-07-02');"
            "INSERT INTO TblDispensadores (DsrId, DsrNom, DsrApe, DsrApm, DsrIde, DepCod, PrfId, CarId) VALUES "
            "(1, 'ANA', 'PEÑA', 'ROJAS', '4567', '7', 1, 1), (2, 'JUAN', 'MAMANI', NULL, '999', '1', 2, 2), "
            "(3, 'EVA', 'LOPEZ', 'PAZ', '111', '7', 1, 1), (4, 'SIN', 'PROFESION', 'X', '222', '7', 9, 1);"
            "INSERT INTO TblUsuarios (UsuId, UsuNom, DsrId, UsuFch, UsuAct) VALUES "
            "(1, 'ANA', 1, '2016-04-15', 1), (2, 'JUAN', 2, '2016-05-01', 1), (3, 'EVA', 3, '2016-06-01', 0), "
            "(4, 'SINPRF', 4, '2016-06-02', 1);");
        GestionActual = 2018;
        // The closing tests expect to find this same value again once the report window is gone.
        VentanaActual = "Mdi";
        NombreUsuario = "ANA";
        mdi = new FrmMdi;
        mdi->show();
        // A widget reports focus only inside the active window, so the check on the Enter key
        // depends on this call.
        QApplication::setActiveWindow(mdi);
    }

    // Deleting the main window takes its descendants with it, the report window among them. This
    // runs before the PruebaQuma destructor, so the widgets are gone by the time the base class
    // cleans up.
    ~ReporteAdministrativo() override
    {
        delete FrmMdi::Principal();
        for (int vuelta = 0; vuelta < 3; ++vuelta) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens the database on each call, so it can be used from the constructor on without a
    // separate opening step.
    static BaseDatos& Base()
    {
        AbrirBaseDatos();
        return ConexionActual();
    }

    // Registra las etapas hasta esa y aplica su perfil, como al ingresar.
    void Etapa(int etapa)
    {
        // Stages are registered in order from 1. With 0 the loop does nothing, yet the stage is
        // still loaded and the menu profile applied, which gives the state with no stage.
        for (int e = 1; e <= etapa; ++e) RegistrarEtapa(e);
        CargarEtapa();
        mdi->AplicarPerfilMenu();
    }

    // The key goes straight to PicSho and does not pass through the menu profile. Tests use it
    // with no stage and at stage 3, where AbrirVentanaOpcion returns false.
    void AbrirConF12()
    {
        QTest::keyClick(mdi->PicSho(), Qt::Key_F12);
        Tomar();
    }

    void AbrirDesdeMenu()
    {
        ASSERT_TRUE(AbrirVentanaOpcion("AdmRepAdm"));
        Tomar();
    }

    // Must run again after each reopening, because the earlier window and its list have been
    // destroyed. ASSERT_NE can only be used in a function returning void, so the results go into
    // members.
    void Tomar()
    {
        ventana = mdi->findChild<FrmAdmRepAdm*>();
        ASSERT_NE(ventana, nullptr);
        lista = ventana->findChild<Grilla*>("VfxAdm");
    }

    // A misspelt name is reported here with the name itself, which a failure in the caller would
    // not show. Texto dereferences the result directly, so the name has to exist in the window.
    QLineEdit* Caja(const QString& nombre) const
    {
        auto* caja = ventana->findChild<QLineEdit*>(nombre);
        EXPECT_NE(caja, nullptr) << nombre.toStdString();
        return caja;
    }
    QString Texto(const QString& nombre) const { return Caja(nombre)->text(); }
    QPushButton* Boton(const char* nombre) const { return ventana->findChild<QPushButton*>(nombre); }
    void Clic(const char* boton) { QTest::mouseClick(Boton(boton), Qt::LeftButton); }
    // Looks in the object tree, where a closed window stays while its deferred deletion is
    // pending. Call Descargar first when checking that it has closed.
    bool Abierta() const { return mdi->findChild<FrmAdmRepAdm*>() != nullptr; }

    // Deferred deletions normally wait for the event loop, which these tests do not run by
    // themselves. Repeating the pass also delivers deletions queued while an earlier pass was
    // destroying objects.
    void Descargar()
    {
        for (int vuelta = 0; vuelta < 3; ++vuelta) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Joins account id and description as "1|ANA ...". Row 0 is the heading, so reading starts at
    // 1; with no rows at all the result is an empty list.
    QStringList Usuarios() const
    {
        QStringList textos;
        for (int fila = 1; fila < lista->Filas(); ++fila) textos << lista->Texto(fila, 0) + "|" + lista->Texto(fila, 1);
        return textos;
    }

    // With no opened file the index is -1, and value() then gives an empty name instead of
    // failing, so the test goes on with a reader that has no workbook. That is why a caller checks
    // Abierto() before reading cells.
    LectorXlsx UltimoLibro() const
    {
        EXPECT_FALSE(servicios.ArchivosAbiertos().isEmpty()) << "no se abrió ningún libro";
        return LectorXlsx(servicios.ArchivosAbiertos().value(servicios.ArchivosAbiertos().size() - 1));
    }

    FrmMdi* mdi = nullptr;
    FrmAdmRepAdm* ventana = nullptr;
    Grilla* lista = nullptr;
};

// Used to go through the whole form when it is empty. Its size also guards the table of expected
// texts, so a box added here needs a row there and a new count in the opening test.
const QStringList kCajas = {"TxtIns", "TxtCod", "TxtPai", "TxtDep", "TxtCoo", "TxtMun", "TxtDir", "TxtTel",
                            "TxtMax", "TxtMin", "TxtMjo", "TxtNiv", "TxtRes", "TxtSu1", "TxtSu2", "TxtSu3",
                            "TxtMe1", "TxtMe2", "TxtMe3", "TxtIn1", "TxtIn2", "TxtIn3", "TxtRe1", "TxtRe2",
                            "TxtRe3", "TxtPre", "TxtPun", "TxtPia", "TxtPir", "TxtPro", "TxtRep", "TxtGes",
                            "TxtCer", "TxtFun", "TxtFch", "TxtHor", "TxtKar", "TxtMov"};

TEST_F(ReporteAdministrativo, AbreVaciaConLasTreintaYOchoCajasGrises)
{
    Etapa(5);
    AbrirDesdeMenu();
    EXPECT_EQ(ventana->windowTitle(), "Administración > Reportes > Datos Administrativos");
    // Counting the line edits catches a box that exists in the window but is missing from kCajas,
    // which the loop below could not notice.
    EXPECT_EQ(ventana->findChildren<QLineEdit*>().size(), 38);
    for (const QString& nombre : kCajas) {
        EXPECT_TRUE(Texto(nombre).isEmpty()) << nombre.toStdString();
        EXPECT_FALSE(Caja(nombre)->isEnabled()) << nombre.toStdString();
        EXPECT_EQ(ColorFondo(Caja(nombre)), kColorSombraBoton) << nombre.toStdString();
    }
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    EXPECT_FALSE(Boton("CmdImprimir")->isEnabled());
    EXPECT_FALSE(lista->isEnabled());
}

TEST_F(ReporteAdministrativo, NuevoLlenaCadaCajaConLosDatosYLosConteos)
{
    Etapa(5);
    AbrirDesdeMenu();
    Clic("CmdNuevo");

    // The supply totals trace back to the seeded classes: active rows are 3 of class 1, 2 of class
    // 2, 1 of class 3, 1 of class 4 and 1 of class 5, which makes 8. Classes 1 to 3 give the 6 in
    // TxtSu2, and classes 4 to 6 give the 2 in TxtSu3. For TxtFun, 15/04/2016 plus 2 years and 3
    // months is 15/07/2018, and 10 more days reach 25/07/2018, the AdmUlt date. TxtKar takes the
    // date of movement 1, while TxtMov describes movement 2.
    const std::pair<const char*, QString> esperados[] = {
        {"TxtIns", "C.S. LOS POZOS"},
        {"TxtCod", "701"},
        {"TxtPai", "BOLIVIA"},
        {"TxtDep", "SANTA CRUZ"},
        {"TxtCoo", "RED NORTE"},
        {"TxtMun", "WARNES"},
        {"TxtDir", "CALLE SUCRE 12"},
        {"TxtTel", "3-3456789"},
        {"TxtMax", "5"},
        {"TxtMin", "2"},
        {"TxtMjo", "Información solo de ALMACÉN"},
        {"TxtNiv", "CRR"},
        {"TxtRes", "LUIS VACA DIEZ, 3214569 CH, DIRECTOR"},
        {"TxtSu1", "8"},  // activos de toda clase
        {"TxtSu2", "6"},
        {"TxtSu3", "2"},
        {"TxtMe1", "4"},
        {"TxtMe2", "3"},
        {"TxtMe3", "1"},
        {"TxtIn1", "3"},
        {"TxtIn2", "2"},
        {"TxtIn3", "1"},
        {"TxtRe1", "1"},
        {"TxtRe2", "1"},
        {"TxtRe3", "0"},
        {"TxtPre", "3"},  // la prestación de dos fuentes cuenta una vez
        {"TxtPun", "4"},  // sin el almacén ni el inactivo; el de otra forma de envío sí
        {"TxtPia", "1"},
        {"TxtPir", "2"},
        {"TxtPro", "2"},
        {"TxtRep", "1"},
        {"TxtGes", "2018"},
        {"TxtCer", "2"},
        {"TxtFun", "2a. 3m. 10d. (15/04/2016)"},
        {"TxtFch", "25/07/2018"},
        {"TxtHor", "10:20:30"},
        {"TxtKar", "20/07/2018"},
        {"TxtMov", "2, Salida (Distribución), 02/07/2018"},
    };
    for (const auto& [caja, texto] : esperados) {
        EXPECT_EQ(Texto(caja), texto) << caja;
        EXPECT_EQ(ColorFondo(Caja(caja)), kColorBlanco) << caja;
    }
    EXPECT_EQ(std::size(esperados), size_t(kCajas.size()));

    // Las cuentas activas sin la 0; la de la persona sin profesión registrada no sale, y un
    // apellido que falta no borra la línea.
    EXPECT_EQ(Usuarios(), (QStringList{"1|ANA PEÑA ROJAS, 4567 SC,  MEDICO,  RESPONSABLE DE FARMACIA - (ANA)",
                                       "2|JUAN MAMANI , 999 CH,  ENFERMERA,  DIRECTOR - (JUAN)"}));
    // Column 0 keeps the account id at zero width: the user does not see it, but Usuarios and the
    // print test can still read it.
    EXPECT_EQ(lista->AnchoColumna(0), 0);
    EXPECT_TRUE(lista->isEnabled());
    EXPECT_FALSE(Boton("CmdNuevo")->isEnabled());
    EXPECT_TRUE(Boton("CmdImprimir")->isEnabled());
    EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.Textos().join("\n").toStdString();
}

TEST_F(ReporteAdministrativo, FuncionamientoEsCeroHastaLaEtapaTres)
{
    for (int etapa : {0, 3}) {
        SCOPED_TRACE(etapa);
        Etapa(etapa);
        // The menu does not open the window at these stages, so F12 is the way in.
        AbrirConF12();
        Clic("CmdNuevo");
        EXPECT_EQ(Texto("TxtFun"), "0");
        // The first click clears the loaded data and the second closes the window. Descargar then
        // destroys it, so that Tomar finds the new window in the next round and not the old one.
        Clic("CmdCancelar");
        Clic("CmdCancelar");
        Descargar();
    }
}

TEST_F(ReporteAdministrativo, SinCuentaUnoFuncionamientoQuedaVacio)
{
    // TxtFun takes its starting date from account 1. Stage 4 is past the range that shows "0", so
    // an empty box here comes from the missing account.
    EscribirBase(Base(), "DELETE FROM TblUsuarios WHERE UsuId = 1");
    Etapa(4);
    AbrirDesdeMenu();
    Clic("CmdNuevo");
    EXPECT_EQ(Texto("TxtFun"), "");
}

TEST_F(ReporteAdministrativo, LibroVacioDejaVaciasLasCajasDelKardex)
{
    // Both boxes are read from TblMovimiento; with no rows they stay empty and the rest of the
    // load carries on.
    EscribirBase(Base(), "DELETE FROM TblMovimiento");
    Etapa(6);
    AbrirDesdeMenu();
    Clic("CmdNuevo");
    EXPECT_EQ(Texto("TxtKar"), "");
    EXPECT_EQ(Texto("TxtMov"), "");
}

TEST_F(ReporteAdministrativo, ElCodigoSeBuscaEnLasRedesSegunElNivel)
{
    struct Caso {
        int nivel;
        const char* codigo;
        bool rojo;
    };
    // The same code can pass or fail depending on the level: 701 exists as a network, so it is
    // accepted at levels 1 and 4, but it is neither a municipality nor a department, so it turns
    // red at 3 and 5. At levels 6 and 0 even the unregistered 999 raises no warning.
    const Caso casos[] = {
        {1, "701", false},   {4, "701", false}, {4, "999", true},  // redes
        {2, "70101", false}, {3, "701", true},                     // municipios
        {5, "7", false},     {5, "701", true},                     // departamentos
        {6, "999", false},   {0, "999", false},                    // sin revisión
    };
    Etapa(5);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.nivel) + " " + c.codigo);
        EscribirBase(Base(), "UPDATE TblAdministrativos SET AdmNiv = ?, AdmCod = ?", {c.nivel, c.codigo});
        // Drops the messages of the previous case; otherwise a warning from a red case would be
        // counted again in the next one.
        servicios.Limpiar();
        AbrirDesdeMenu();
        Clic("CmdNuevo");
        EXPECT_EQ(ColorFondo(Caja("TxtCod")), c.rojo ? kColorRojo : kColorBlanco);
        EXPECT_EQ(servicios.Textos(), c.rojo ? QStringList{CodigoNoRegistrado(c.codigo)} : QStringList{});
        // Sólo avisa: los datos quedan y se pueden imprimir.
        EXPECT_EQ(Texto("TxtCod"), c.codigo);
        EXPECT_TRUE(Boton("CmdImprimir")->isEnabled());
        Clic("CmdCancelar");
        Clic("CmdCancelar");
        Descargar();
    }
}

TEST_F(ReporteAdministrativo, ActualizacionesPendientesSoloAvisan)
{
    // A row whose ActAct is a year earlier than its ActFch is enough to bring up the warning. The
    // load still completes and printing stays enabled.
    EscribirBase(Base(),
                 "INSERT INTO TblActualizaciones (ActId, ActNom, ActFch, ActAct) VALUES (1, 'Red', '2018-01-01', "
                 "'2017-01-01')");
    Etapa(5);
    AbrirDesdeMenu();
    Clic("CmdNuevo");
    EXPECT_EQ(servicios.Textos(), QStringList{kFaltanActualizaciones});
    EXPECT_EQ(Texto("TxtIns"), "C.S. LOS POZOS");
    EXPECT_TRUE(Boton("CmdImprimir")->isEnabled());
}

TEST_F(ReporteAdministrativo, CancelarReiniciaYDespuesCierraConElPerfilDeLaEtapa)
{
    Etapa(5);
    AbrirDesdeMenu();
    Clic("CmdNuevo");
    // With data loaded, Cancel only takes the form back to its opening state: empty grey boxes, no
    // list rows and New enabled again. The window closes with the second click, further down.
    Clic("CmdCancelar");
    ASSERT_TRUE(Abierta());
    for (const QString& nombre : kCajas) {
        EXPECT_TRUE(Texto(nombre).isEmpty()) << nombre.toStdString();
        EXPECT_EQ(ColorFondo(Caja(nombre)), kColorSombraBoton) << nombre.toStdString();
    }
    EXPECT_EQ(lista->Filas(), 0);
    EXPECT_FALSE(lista->isEnabled());
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    EXPECT_FALSE(Boton("CmdImprimir")->isEnabled());
    EXPECT_TRUE(servicios.Textos().isEmpty());

    Clic("CmdCancelar");
    Descargar();
    EXPECT_FALSE(Abierta());
    EXPECT_EQ(VentanaActual, "Mdi");
    EXPECT_TRUE(mdi->EntradaHabilitada("MnuAdmRepAdm"));
}

TEST_F(ReporteAdministrativo, SinEtapaF12AbreYCancelarDejaElPerfilDeActualizacion)
{
    // Precondition of the test: the seeded database has no stage registered, so the profile
    // applied below is the one for that state.
    ASSERT_TRUE(NoExisteEtapa(true));
    CargarEtapa();
    mdi->AplicarPerfilMenu();
    EXPECT_FALSE(mdi->EntradaHabilitada("MnuAdmRepAdm"));
    EXPECT_FALSE(AbrirVentanaOpcion("AdmRepAdm"));  // el menú sigue el perfil

    AbrirConF12();
    // Nothing has been loaded, so a single Cancel closes the window.
    Clic("CmdCancelar");
    Descargar();
    EXPECT_FALSE(Abierta());
    EXPECT_EQ(VentanaActual, "Mdi");
    // The expected state is taken from the profile's own list and not written here, so the check
    // follows later changes to that list.
    for (const char* entrada : {"MnuAdmHer", "MnuAdmReg"})
        EXPECT_EQ(mdi->EntradaHabilitada(entrada), EntradasHabilitadas(Perfil::Actualizacion).contains(entrada))
            << entrada;
}

TEST_F(ReporteAdministrativo, ElMenuLaAbreDesdeLaEtapaCuatro)
{
    Etapa(3);
    EXPECT_FALSE(AbrirVentanaOpcion("AdmRepAdm"));
    EXPECT_FALSE(Abierta());
    // Unlike Etapa, this does not call CargarEtapa again, so the test also requires the new stage
    // to take effect without it.
    RegistrarEtapa(4);
    mdi->AplicarPerfilMenu();
    EXPECT_TRUE(AbrirVentanaOpcion("AdmRepAdm"));
    EXPECT_TRUE(Abierta());
}

TEST_F(ReporteAdministrativo, ImprimeLaCabeceraYUnaFilaPorUsuario)
{
    // These two accounts join 1 and 2, giving four printable users, more than the two rows of the
    // usual data, so that the sheet has to grow.
    EscribirBase(Base(),
                 "INSERT INTO TblDispensadores (DsrId, DsrNom, DsrApe, DsrApm, DsrIde, DepCod, PrfId, CarId) "
                 "VALUES (5, 'RAUL', 'SOSA', 'VERA', '55', '7', 1, 1), (6, 'LIA', 'CRUZ', 'MITA', '66', '7', 2, 2)");
    EscribirBase(Base(),
                 "INSERT INTO TblUsuarios (UsuId, UsuNom, DsrId, UsuFch, UsuAct) VALUES "
                 "(5, 'RAUL', 5, '2017-01-01', 1), (6, 'LIA', 6, '2017-01-01', 1)");
    Etapa(6);
    AbrirDesdeMenu();
    Clic("CmdNuevo");
    Clic("CmdImprimir");

    const LectorXlsx libro = UltimoLibro();
    ASSERT_TRUE(libro.Abierto());
    const std::pair<const char*, QString> cabecera[] = {
        {"C6", "701"},
        {"C8", "C.S. LOS POZOS"},
        {"C10", "BOLIVIA"},
        {"F10", "SANTA CRUZ"},
        {"C12", "RED NORTE"},
        {"C14", "WARNES"},
        {"C17", "CALLE SUCRE 12"},
        {"C19", "3-3456789"},
        {"C21", "5"},
        {"F21", "2"},
        {"C23", "Información solo de ALMACÉN"},
        {"G23", "CRR"},
        {"C26", "LUIS VACA DIEZ"},  // sólo el nombre, sin carnet ni cargo
        {"C29", "8"},
        {"E29", "6"},
        {"G29", "2"},
        {"C31", "4"},
        {"E31", "3"},
        {"G31", "1"},
        {"C33", "3"},
        {"E33", "2"},
        {"G33", "1"},
        {"C35", "1"},
        {"E35", "1"},
        {"G35", "0"},
        {"C38", "3"},
        {"C41", "4"},
        {"E41", "1"},
        {"G41", "2"},
        {"C44", "2"},
        {"F44", "1"},
        {"C47", "2018"},
        {"F47", "2"},
        {"C49", "2a. 3m. 10d. (15/04/2016)"},
        {"C52", "25/07/2018, 10:20:30"},
        {"G52", "20/07/2018"},
        {"C54", "2, Salida (Distribución), 02/07/2018"},
    };
    // There are 37 cells for 38 boxes because C52 joins the date and the time, TxtFch and TxtHor.
    EXPECT_EQ(std::size(cabecera), size_t(37));
    for (const auto& [celda, texto] : cabecera) EXPECT_EQ(libro.Texto(celda), texto) << celda;

    // Cuatro usuarios desde la fila 58: la firma baja dos filas.
    const QStringList filas = {"1", "2", "5", "6"};
    // Ids jump from 2 to 5 because account 3 is inactive and 4 has no registered profession. Sheet
    // rows start at 58 and grid rows at 1, after the heading, so i = 0 compares B58 with grid row
    // 1.
    for (int i = 0; i < filas.size(); ++i) {
        EXPECT_EQ(libro.Texto(QString("A%1").arg(58 + i)), filas[i]);
        EXPECT_EQ(libro.Texto(QString("B%1").arg(58 + i)), lista->Texto(i + 1, 1));
    }
    EXPECT_EQ(libro.Texto("C65"), "Firma y Sello del Responsable de la Institución de Salud");
    EXPECT_TRUE(libro.Protegida());
    // The workbook keeps a hash of the password, so the configured one is hashed in the same way
    // before comparing.
    EXPECT_EQ(libro.ClaveProteccion(), LectorXlsx::HashClave(Configuracion::ClaveProteccionHoja()));
    // La impresión deja la ventana como estaba.
    EXPECT_EQ(Texto("TxtIns"), "C.S. LOS POZOS");
    EXPECT_EQ(ColorFondo(Boton("CmdImprimir")), kColorAmarillo);
    EXPECT_TRUE(ventana->isEnabled());
}

TEST_F(ReporteAdministrativo, UnSoloUsuarioConservaUnaSolaFila)
{
    EscribirBase(Base(), "UPDATE TblUsuarios SET UsuAct = 0 WHERE UsuId = 2");
    Etapa(6);
    AbrirDesdeMenu();
    Clic("CmdNuevo");
    Clic("CmdImprimir");
    const LectorXlsx libro = UltimoLibro();
    // The signature follows the number of users: one user in row 58 puts it in row 62, while four
    // users, in rows 58 to 61, put it in row 65. Row 59 must have no value left over from the
    // template.
    EXPECT_EQ(libro.Texto("A58"), "1");
    EXPECT_FALSE(libro.TieneValor("A59"));
    EXPECT_EQ(libro.Texto("C62"), "Firma y Sello del Responsable de la Institución de Salud");
}

TEST_F(ReporteAdministrativo, SinUsuariosActivosNoImprime)
{
    // Account 0 is left out of the update; the list does not show it, so nothing remains to print.
    EscribirBase(Base(), "UPDATE TblUsuarios SET UsuAct = 0 WHERE UsuId > 0");
    Etapa(6);
    AbrirDesdeMenu();
    Clic("CmdNuevo");
    Clic("CmdImprimir");
    EXPECT_EQ(servicios.Textos(), QStringList{kSinRegistros});
    EXPECT_TRUE(servicios.ArchivosAbiertos().isEmpty());
    // Besides not opening a workbook, the refused print must not leave a file behind in the export
    // folder.
    EXPECT_TRUE(QDir(Ruta("Exportados")).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(ColorFondo(Boton("CmdImprimir")), kColorAmarillo);
}

TEST_F(ReporteAdministrativo, SinPlantillaAvisaQueNoSePuedeImprimir)
{
    QFile::remove(Ruta("Reportes/AdmRepAdm.zok"));
    Etapa(6);
    AbrirDesdeMenu();
    Clic("CmdNuevo");
    Clic("CmdImprimir");
    // Just the number of messages is fixed here, not the wording. The window and its print button
    // must remain enabled so the user can try again.
    ASSERT_EQ(servicios.Textos().size(), 1);
    EXPECT_TRUE(servicios.ArchivosAbiertos().isEmpty());
    EXPECT_TRUE(ventana->isEnabled());
    EXPECT_TRUE(Boton("CmdImprimir")->isEnabled());
}

TEST_F(ReporteAdministrativo, UnErrorDeLaBaseAvisaYLaVentanaSigueUsable)
{
    Etapa(6);
    AbrirDesdeMenu();
    // The table is dropped once the window is open, so the failure happens during the load, where
    // TxtMov needs the movement's class and type.
    EscribirBase(Base(), "DROP TABLE TblMovimientos");
    Clic("CmdNuevo");
    EXPECT_EQ(servicios.Textos(), QStringList{"Error de sistema, por favor cancele la ventana y vuelva a intentarlo."});
    EXPECT_TRUE(ventana->isEnabled());
    // After the failed load one click is enough to close, whereas a completed load takes two.
    Clic("CmdCancelar");
    Descargar();
    EXPECT_FALSE(Abierta());
}

TEST_F(ReporteAdministrativo, EnterEnLaListaPasaAImprimir)
{
    Etapa(6);
    AbrirDesdeMenu();
    Clic("CmdNuevo");
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_TRUE(Boton("CmdImprimir")->hasFocus());
}

}  // namespace
