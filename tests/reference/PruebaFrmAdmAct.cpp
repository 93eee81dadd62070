#include "ApoyoReferencia.h"

#include "contacts/Proveedores.h"
#include "platform/widgets/ColoresQt.h"
#include "reference/widgets/FrmAdmAct.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/SentenciaLista.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmLog.h"
#include "shell/FrmMdi.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

const QString kCorrecto = "La actualización se realizo correctamente.";
const QString kDatos = QStringLiteral(QUMA_RECURSOS "/../tools/actualizaciones/datos");

class VentanaActualizacionPrueba : public ReferenciaPrueba {
protected:
    VentanaActualizacionPrueba() = default;

    ~VentanaActualizacionPrueba() override
    {
        delete ventana.data();
        delete FrmMdi::Principal();
        delete ingreso.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void Procesar()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Ingresa con la cuenta del primer ingreso, como en una instalación nueva.
    void IngresarPrimeraVez()
    {
        ingreso = new FrmLog;
        ingreso->show();
        servicios.Responder({true, true});  // iniciar la primera gestión, dos veces
        QTest::keyClicks(ingreso->findChild<QLineEdit*>("TxtUsu"), "QUMA");
        QTest::keyClicks(ingreso->findChild<QLineEdit*>("TxtCon"), "KEBU");
        QTest::mouseClick(ingreso->findChild<QPushButton*>("CmdAceptar"), Qt::LeftButton);
        Procesar();
        ASSERT_NE(FrmMdi::Principal(), nullptr);
    }

    // Un clic en la opción del menú de la ventana principal.
    FrmAdmAct* AbrirDesdeMenu(const char* opcion)
    {
        FrmMdi* principal = FrmMdi::Principal();
        EXPECT_TRUE(principal->EntradaAlcanzable(opcion)) << opcion;
        principal->findChild<QAction*>(opcion)->trigger();
        Procesar();
        ventana = principal->findChild<FrmAdmAct*>();
        return ventana;
    }

    FrmAdmAct* AbrirSola(const QString& codigo)
    {
        VentanaActual = codigo;
        ventana = new FrmAdmAct(codigo);
        ventana->show();
        return ventana;
    }

    QPushButton* Boton(const char* nombre) const { return ventana->findChild<QPushButton*>(nombre); }
    QString Texto(const char* nombre) const { return ventana->findChild<QLineEdit*>(nombre)->text(); }
    quint32 Fondo(const char* nombre) const { return ColorFondo(ventana->findChild<QLineEdit*>(nombre)); }
    void Clic(const char* nombre)
    {
        QPushButton* boton = Boton(nombre);
        ASSERT_TRUE(boton->isEnabled()) << nombre;
        QTest::mouseClick(boton, Qt::LeftButton);
        Procesar();
    }

    // Nuevo, el archivo en el diálogo y Aceptar con un Sí.
    void ActualizarConVentana(const QString& ruta)
    {
        Clic("CmdNuevo");
        servicios.ElegirArchivos({ruta});
        Clic("CmdExaminar");
        servicios.Responder({true});
        Clic("CmdAceptar");
        EXPECT_EQ(servicios.UltimoTexto(), kCorrecto);
    }

    QPointer<FrmLog> ingreso;
    QPointer<FrmAdmAct> ventana;
};

}  // namespace

// Una instalación nueva: el primer ingreso deja sólo las actualizaciones; las de muestra,
// cargadas por la ventana, pasan la instalación a la etapa 1. Cada muestra se carga en su ventana.
TEST_F(VentanaActualizacionPrueba, LasActualizacionesDeMuestraLlevanUnaInstalacionNuevaALaEtapaUno)
{
    const QStringList muestras = EscribirActualizacionesMuestra(kDatos, Ruta("Actualizaciones"));
    ASSERT_EQ(muestras.size(), 8);
    IngresarPrimeraVez();
    ASSERT_EQ(EtapaActual, 0);
    servicios.Limpiar();

    FrmAdmAct* parametros = AbrirDesdeMenu("MnuAdmActPar");
    ASSERT_NE(parametros, nullptr);
    EXPECT_EQ(parametros->windowTitle(), "Administración > Actualizaciones > Parámetros");
    ActualizarConVentana(Ruta("Actualizaciones/Parametros.act"));
    EXPECT_EQ(servicios.TitulosDialogos().last(), "Abrir Archivo de Actualización (Parámetros)");
    EXPECT_EQ(Texto("TxtNro"), "12");  // los tipos de movimiento
    EXPECT_EQ(Texto("TxtNom"), "Parámetros 2025");
    EXPECT_EQ(Texto("TxtFch"), "15/01/2025");
    EXPECT_EQ(Fondo("TxtExa"), kColorCeleste);
    EXPECT_FALSE(Boton("CmdAceptar")->isEnabled());
    EXPECT_EQ(NombreFuenteS, "SUS");
    // Quedan las listas que los parámetros piden: la etapa sigue en 0 y el menú, en actualizaciones.
    EXPECT_EQ(EtapaActual, 0);
    Clic("CmdCancelar");
    EXPECT_TRUE(ventana.isNull());
    EXPECT_EQ(VentanaActual, "AdmActPar");

    AbrirDesdeMenu("MnuAdmActMed");
    ActualizarConVentana(Ruta("Actualizaciones/MedicamentosEsenciales.act"));
    EXPECT_EQ(Texto("TxtNro"), Valor("SELECT count(*) FROM TblMedicamentos").toString());
    EXPECT_GT(Valor("SELECT count(*) FROM TblMedicamentos").toInt(), 100);
    EXPECT_EQ(Filas("SELECT MedNom, MedFof, MedCon FROM TblMedicamentos WHERE MedCod = 'N0201'"),
              QStringList{"Paracetamol|Comprimido|500 mg"});
    Clic("CmdCancelar");

    // Los parámetros piden también las prestaciones SUS y la supervisión: con ellas la
    // muestra llega a todas las ventanas (selección de prestaciones, RAA, supervisión).
    const struct {
        const char* opcion;
        const char* archivo;
    } listas[] = {{"MnuAdmActIns", "InsumosEsenciales.act"},
                  {"MnuAdmActRea", "ReactivosEsenciales.act"},
                  {"MnuAdmActRed", "RedesSalud.act"},
                  {"MnuAdmActPre", "PrestacionesSUS.act"},
                  {"MnuAdmActSup", "SupervisionAutomatica.act"}};
    for (const auto& lista : listas) {
        SCOPED_TRACE(lista.opcion);
        EXPECT_EQ(EtapaActual, 0);
        AbrirDesdeMenu(lista.opcion);
        ActualizarConVentana(Ruta(QStringLiteral("Actualizaciones/") + lista.archivo));
        Clic("CmdCancelar");
    }
    EXPECT_EQ(EtapaActual, 1);
    EXPECT_EQ(Valor("SELECT count(*) FROM TblPrestaciones WHERE FinId = 1").toInt(), 8);
    EXPECT_EQ(Valor("SELECT count(*) FROM TblPreguntas WHERE PtaTip = 1 AND InsId = 3").toInt(), 3);
    EXPECT_EQ(Valor("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1").toInt(), 1);
    AbrirBaseDatos();
    EXPECT_FALSE(FaltanActualizaciones());
    // Ya en la etapa 1, cerrar la ventana aplica el perfil de la etapa.
    EXPECT_EQ(VentanaActual, "Mdi");
    EXPECT_EQ(Filas("SELECT InsCon FROM TblInsumos WHERE InsCod = 'IN0101'"), QStringList{"3 mL 21G x 1 1/2\""});

    // Las prestaciones de un programa se cargan con el programa elegido en el menú de "&Nuevo",
    // una vez seleccionado el programa (Selección > Programas de Salud).
    Ejecutar("UPDATE TblProgramas SET PrgAct = 1 WHERE PrgSgs = 'PNCT'");
    AbrirSola("AdmActPrp");
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* opcion : menu->actions())
            if (opcion->isVisible() && opcion->text() == "PNCT") menu->setActiveAction(opcion);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    ActualizarConVentana(Ruta("Actualizaciones/PrestacionesPNCT.act"));
    EXPECT_EQ(ProgramaSeleccionado, 101);
    EXPECT_EQ(Filas("SELECT DISTINCT FinId, PrgId FROM TblPrestaciones WHERE PrgId > 0"), QStringList{"2|101"});
    EXPECT_EQ(Filas("SELECT ActNom FROM TblActualizaciones WHERE ActId = 101"),
              QStringList{"Actualización de Prestaciones Programas (PNCT) 2025"});
    EXPECT_EQ(servicios.RespuestasPendientes(), 0);
}

// Los proveedores de muestra son los del departamento de la institución (la primera cifra de
// su código): sin código no llega ninguno; cargados de nuevo con el código, el selector de la
// entrada los ofrece, una sola vez aunque se carguen otra vez.
TEST_F(VentanaActualizacionPrueba, LosProveedoresDeMuestraLleganAlSelectorDeLaEntradaConElCodigo)
{
    EscribirActualizacionesMuestra(kDatos, Ruta("Actualizaciones"));
    const QStringList laPaz = {"Central de Abastecimiento Departamental", "Droguería Illimani S.A.",
                               "Insumos Médicos del Altiplano Ltda."};
    const struct {
        const char* codigo;
        QStringList nombres;
    } casos[] = {{"", {}}, {"20101", laPaz}, {"20101", laPaz}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        CodigoInstitucion = QString::fromLatin1(caso.codigo);
        AbrirSola("AdmActPar");
        ActualizarConVentana(Ruta("Actualizaciones/Parametros.act"));
        delete ventana.data();
        Procesar();
        QStringList nombres;
        LecturaLista lista(ConexionActual(), SentenciaListaProveedores("AlmEnt", {}));
        while (lista.Siguiente()) nombres << lista.Valor(1).toString();
        EXPECT_EQ(nombres, caso.nombres);
    }
}

TEST_F(VentanaActualizacionPrueba, LaVentanaPreparaExaminaYPreguntaAntesDeEscribir)
{
    EsperarLista(1);
    AbrirSola("AdmActMed");
    EXPECT_EQ(ventana->windowTitle(), "Administración > Actualizaciones > Medicamentos Esenciales");
    EXPECT_EQ(ventana->findChild<QLabel*>("LblTex")->text(), QString::fromUtf8(ventana->Tipo().aviso));
    EXPECT_FALSE(Boton("CmdExaminar")->isEnabled());
    EXPECT_FALSE(Boton("CmdAceptar")->isEnabled());
    EXPECT_EQ(Fondo("TxtExa"), kColorSombraBoton);

    Clic("CmdNuevo");
    EXPECT_EQ(Fondo("TxtNom"), kColorBlanco);
    EXPECT_FALSE(Boton("CmdNuevo")->isEnabled());
    Clic("CmdAceptar");
    EXPECT_EQ(servicios.UltimoTexto(), "Busque el archivo de actualización (*.act) de medicamentos esenciales.");

    // Un archivo rechazado deja su nombre a la vista y nada para aplicar.
    const QString antiguo = Escribir("antiguo.act", ArchivoMedicamentosNumerados(2, QDate(2024, 1, 1)));
    servicios.ElegirArchivos({antiguo});
    Clic("CmdExaminar");
    EXPECT_EQ(servicios.UltimoTexto(), "El archivo de actualizacion no tiene la fecha que necesita el Sistema QUMA.");
    EXPECT_EQ(Texto("TxtExa"), QDir::toNativeSeparators(antiguo));
    EXPECT_EQ(Texto("TxtFch"), "01/01/2024");
    EXPECT_EQ(Texto("TxtNro"), "");
    EXPECT_TRUE(Boton("CmdExaminar")->hasFocus());
    Clic("CmdAceptar");
    EXPECT_EQ(servicios.UltimoTexto(),
              "El archivo de actualización no contiene medicamentos esenciales para actualizar.");

    const QString bueno = Escribir("bueno.act", ArchivoMedicamentosNumerados(3));
    servicios.ElegirArchivos({bueno});
    Clic("CmdExaminar");
    EXPECT_EQ(Texto("TxtNro"), "3");
    EXPECT_TRUE(Boton("CmdAceptar")->hasFocus());
    servicios.Responder({false});
    Clic("CmdAceptar");
    EXPECT_EQ(servicios.UltimoTexto(), "¿Desea actualizar medicamentos esenciales con este archivo?");
    EXPECT_EQ(Valor("SELECT count(*) FROM TblMedicamentos").toInt(), 0);
    EXPECT_TRUE(Boton("CmdExaminar")->hasFocus());

    // Cancelar el diálogo después de un examen deja la ventana preparada y sin archivo.
    servicios.ElegirArchivos({""});
    Clic("CmdExaminar");
    EXPECT_EQ(Texto("TxtNro"), "");
    Clic("CmdAceptar");
    EXPECT_EQ(servicios.UltimoTexto(), "Busque el archivo de actualización (*.act) de medicamentos esenciales.");

    servicios.ElegirArchivos({bueno});
    Clic("CmdExaminar");
    servicios.Responder({true});
    Clic("CmdAceptar");
    EXPECT_EQ(servicios.UltimoTexto(), kCorrecto);
    EXPECT_EQ(Valor("SELECT count(*) FROM TblMedicamentos").toInt(), 3);
    EXPECT_TRUE(Boton("CmdCancelar")->hasFocus());
    EXPECT_TRUE(ventana->isEnabled());
    EXPECT_EQ(servicios.TitulosDialogos(), QStringList(4, "Abrir Archivo de Actualización (Medicamentos Esenciales)"));

    // Primero vuelve al estado inicial; después cierra.
    Clic("CmdNuevo");
    Clic("CmdCancelar");
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_EQ(Fondo("TxtExa"), kColorSombraBoton);
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    Clic("CmdCancelar");
    EXPECT_FALSE(ventana->isVisible());
}

TEST_F(VentanaActualizacionPrueba, UnErrorAlAplicarMuestraElMensajeYNoEscribeNada)
{
    EsperarLista(1);
    AbrirSola("AdmActMed");
    Clic("CmdNuevo");
    servicios.ElegirArchivos({Escribir("med.act", ArchivoMedicamentosNumerados(3))});
    Clic("CmdExaminar");
    Ejecutar("CREATE TRIGGER Falla BEFORE INSERT ON TblMedicamentos BEGIN SELECT RAISE(ABORT, 'falla'); END");
    const QString antes = Instantanea();
    servicios.Responder({true});
    Clic("CmdAceptar");
    EXPECT_EQ(servicios.UltimoTexto(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    EXPECT_EQ(Instantanea(), antes);
    // La ventana sigue usable con el archivo examinado.
    EXPECT_TRUE(ventana->isEnabled());
    EXPECT_TRUE(Boton("CmdAceptar")->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(VentanaActualizacionPrueba, LasPrestacionesLlevanElNombreDeSuFuente)
{
    NombreFuenteS = "SUS";
    NombreFuenteP = "Programas";
    AbrirSola("AdmActPre");
    EXPECT_EQ(ventana->windowTitle(), "Administración > Actualizaciones > Prestaciones SUS");
    Clic("CmdNuevo");
    servicios.ElegirArchivos({""});
    Clic("CmdExaminar");
    EXPECT_EQ(servicios.TitulosDialogos(), QStringList{"Abrir Archivo de Actualización (Prestaciones SUS)"});
    delete ventana.data();

    // Sin programas con prestaciones propias "&Nuevo" no hace nada ni dice nada.
    AbrirSola("AdmActPrp");
    EXPECT_EQ(ventana->windowTitle(), "Administración > Actualizaciones > Prestaciones Programas");
    servicios.Limpiar();
    Clic("CmdNuevo");
    EXPECT_TRUE(servicios.Mensajes().empty());
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    EXPECT_FALSE(Boton("CmdExaminar")->isEnabled());
}

// El menú de los programas se abre sobre "&Nuevo"; el programa elegido pone su sigla en el
// título y su código es el que debe traer el archivo.
TEST_F(VentanaActualizacionPrueba, LasPrestacionesDeUnProgramaSeEligenEnSuMenu)
{
    NombreFuenteP = "Programas";
    Ejecutar("INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (102, 'Malaria', 'MAL', 3, 1)");
    Ejecutar(
        "INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (101, 'Tuberculosis', 'PNCT', 3, 1)");
    Ejecutar("INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (103, 'Chagas', 'CHA', 3, 0)");
    AbrirSola("AdmActPrp");
    QStringList opciones;
    // El menú es modal: se lo recorre con el teclado cuando ya está abierto.
    QTimer::singleShot(0, [&opciones] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), "MnuPrg");
        for (QAction* opcion : menu->actions())
            if (opcion->isVisible()) opciones << opcion->objectName() + "=" + opcion->text();
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    Clic("CmdNuevo");
    EXPECT_EQ(opciones, QStringList({"MnuPrgP01=MAL", "MnuPrgP02=PNCT"}));
    EXPECT_EQ(ventana->windowTitle(), "Administración > Actualizaciones > Prestaciones Programas (PNCT)");
    EXPECT_EQ(ProgramaSeleccionado, 101);
    EXPECT_TRUE(Boton("CmdExaminar")->isEnabled());

    ContenidoActualizacion contenido{"AdmActPrp", 101, "PNCT 2025", QDate(2019, 4, 4), false, {}};
    contenido.tablas.emplace("TblPrestaciones", Tabla({"PreCod", "PreTip", "FinId", "PrgId", "PreNom", "PreCos",
                                                       "PreSts", "PreSbs", "GruCod", "TipCod", "NivCod"},
                                                      {{"TB1", 1, 2, 101, "Tratamiento", "0", 1, 0, 0, 0, 1}}));
    servicios.ElegirArchivos({Escribir("prp.act", contenido)});
    Clic("CmdExaminar");
    EXPECT_EQ(servicios.TitulosDialogos(),
              QStringList{"Abrir Archivo de Actualización (Prestaciones Programas (PNCT))"});
    servicios.Responder({true});
    Clic("CmdAceptar");
    EXPECT_EQ(servicios.UltimoTexto(), kCorrecto);
    EXPECT_EQ(Filas("SELECT PreCod, FinId, PrgId FROM TblPrestaciones"), QStringList{"TB1|2|101"});
    EXPECT_EQ(Filas("SELECT ActId, ActNom FROM TblActualizaciones"), QStringList{"101|Actualización de PNCT 2025"});
}
