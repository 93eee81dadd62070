#include "ApoyoRespaldo.h"

#include "database/widgets/FrmAdmHerBac.h"
#include "platform/widgets/ColoresQt.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"
#include "shell/FrmOtrLog.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/FrmOtrPrg.h"
#include "shell/OperacionesClave.h"
#include "shell/PerfilesMenu.h"
#include "shell/Ventanas.h"
#include "support/AlPedirClave.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// La ventana abierta desde el menú de la ventana principal, como la abre el usuario.
class VentanaBackUp : public RespaldoPrueba {
protected:
    VentanaBackUp()
    {
        NombreUsuario = "ANA";
        mdi = std::make_unique<FrmMdi>();
        mdi->show();
        QApplication::setActiveWindow(mdi.get());
        EtapaActual = 6;
        mdi->AplicarPerfilMenu();
        AbrirVentana();
    }

    void AbrirVentana()
    {
        QTest::keyClick(mdi->PicSho(), Qt::Key_B, Qt::ControlModifier);
        ventana = mdi->findChild<FrmAdmHerBac*>();
        ASSERT_NE(ventana, nullptr);
        optGua = Control<QRadioButton>("OptGua");
        optAbr = Control<QRadioButton>("OptAbr");
        txtGua = Control<QLineEdit>("TxtGua");
        txtAbr = Control<QLineEdit>("TxtAbr");
        aceptar = Control<QPushButton>("CmdAceptar");
        nuevo = Control<QPushButton>("CmdNuevo");
        cancelar = Control<QPushButton>("CmdCancelar");
    }

    template <class T>
    T* Control(const char* nombre)
    {
        T* control = ventana->findChild<T*>(nombre);
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }

    static void Clic(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }

    // Las ventanas cerradas se descargan.
    static void Descargar()
    {
        for (int vuelta = 0; vuelta < 3; ++vuelta) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void ComprobarReposo()
    {
        EXPECT_FALSE(optGua->isEnabled());
        EXPECT_FALSE(optAbr->isEnabled());
        EXPECT_FALSE(optGua->isChecked());
        EXPECT_FALSE(optAbr->isChecked());
        EXPECT_EQ(txtGua->text(), "");
        EXPECT_EQ(txtAbr->text(), "");
        EXPECT_EQ(ColorFondo(txtGua), kColorSombraBoton);
        EXPECT_EQ(ColorFondo(txtAbr), kColorSombraBoton);
        EXPECT_FALSE(aceptar->isEnabled());
        EXPECT_TRUE(nuevo->isEnabled());
    }

    void Elegir(QRadioButton* opcion)
    {
        Clic(nuevo);
        Clic(opcion);
    }

    std::unique_ptr<FrmMdi> mdi;
    FrmAdmHerBac* ventana = nullptr;
    QRadioButton* optGua = nullptr;
    QRadioButton* optAbr = nullptr;
    QLineEdit* txtGua = nullptr;
    QLineEdit* txtAbr = nullptr;
    QPushButton* aceptar = nullptr;
    QPushButton* nuevo = nullptr;
    QPushButton* cancelar = nullptr;
};

TEST_F(VentanaBackUp, SeAbreDesdeElMenuEnReposo)
{
    EXPECT_EQ(VentanaActual, "AdmHerBac");
    EXPECT_EQ(ventana->windowTitle(), "Administración > Herramientas > Back Up (Sistema QUMA)");
    EXPECT_EQ(Control<QLabel>("LblTex1")->text(),
              "Esta opción le permite realizar Back Up (Copia de seguridad) del Sistema QUMA en cualquier momento. "
              "\n Este Back Up es una copia completa y exacta de la base de datos que tiene el sistema en el momento "
              "de realizar el Back Up.");
    EXPECT_EQ(Control<QLabel>("LblTex2")->text(),
              "Esta opción le permite realizar la restauración del Sistema QUMA en cualquier momento con un Back Up "
              "realizado con anterioridad. \n Esta restauración es una copia completa y exacta de la información "
              "guardada en la creación de un Back Up.");
    EXPECT_EQ(aceptar->text(), "&Aceptar");
    EXPECT_EQ(aceptar->toolTip(), "Guardar/Abrir un Back Up (Sistema QUMA).");
    EXPECT_EQ(nuevo->toolTip(), "Habilitar ventana para guardar/abrir un Back Up (Sistema QUMA).");
    EXPECT_EQ(cancelar->toolTip(), "Cancelar ventana.");
    ComprobarReposo();
    EXPECT_TRUE(ExisteOperacionClave("AdmHerBac"));
}

TEST_F(VentanaBackUp, NuevoOpcionesTeclasYCancelar)
{
    Clic(nuevo);
    EXPECT_TRUE(optGua->isEnabled());
    EXPECT_TRUE(optAbr->isEnabled());
    EXPECT_TRUE(aceptar->isEnabled());
    EXPECT_FALSE(nuevo->isEnabled());
    EXPECT_EQ(ColorFondo(txtGua), kColorBlanco);

    // Sin opción elegida no se hace nada.
    Clic(aceptar);
    EXPECT_EQ(servicios.Textos(), QStringList{"Seleciones una opción de Back Up."});
    EXPECT_EQ(servicios.Mensajes()[0].icono, IconoMensaje::Exclamacion);
    EXPECT_EQ(Archivos(), QStringList{"bdQuma.mdb"});

    // G y A sobre Aceptar eligen la opción como un clic.
    aceptar->setFocus();
    QTest::keyClick(aceptar, Qt::Key_G);
    EXPECT_TRUE(optGua->isChecked());
    EXPECT_EQ(txtGua->text(), "Guardar un archivo de respaldo (*.qum)");
    EXPECT_EQ(ColorFondo(txtGua), kColorAmarillo);
    EXPECT_EQ(txtAbr->text(), "");
    QTest::keyClick(aceptar, Qt::Key_A);
    EXPECT_TRUE(optAbr->isChecked());
    EXPECT_FALSE(optGua->isChecked());
    EXPECT_EQ(txtAbr->text(), "Abrir un archivo de respaldo (*.qum)");
    EXPECT_EQ(ColorFondo(txtAbr), kColorAmarillo);
    EXPECT_EQ(txtGua->text(), "");
    EXPECT_EQ(ColorFondo(txtGua), kColorBlanco);
    Clic(optGua);
    EXPECT_EQ(txtGua->text(), "Guardar un archivo de respaldo (*.qum)");
    EXPECT_TRUE(aceptar->hasFocus());

    // Cancelar con una elección abierta vuelve al reposo; otra vez cierra la ventana y
    // aplica el perfil de la etapa.
    Clic(cancelar);
    ComprobarReposo();
    EXPECT_EQ(VentanaActual, "AdmHerBac");
    Clic(cancelar);
    Descargar();
    EXPECT_EQ(mdi->findChild<FrmAdmHerBac*>(), nullptr);
    EXPECT_EQ(VentanaActual, "Mdi");
    EXPECT_TRUE(mdi->EntradaHabilitada("MnuAlm"));
    EXPECT_FALSE(ExisteOperacionClave("AdmHerBac"));
}

TEST_F(VentanaBackUp, ElClicDerechoEnElFondoMuestraElMenuDeEstado)
{
    QWidget* sobre = nullptr;
    RegistrarMenuEmergente("MnuDer", [&](QWidget* v, const QPoint&) { sobre = v; });
    QTest::mouseClick(ventana, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(sobre, ventana);
    RegistrarMenuEmergente("MnuDer", MostrarMenuDerecho);
}

TEST_F(VentanaBackUp, CerrarEnLaEtapaCeroAplicaActualizacionYAvisaLoQueFalta)
{
    EtapaActual = 0;
    Abrir("bdQuma.mdb")
        ->Ejecutar(
            "INSERT INTO TblActualizaciones (ActId, ActNom, ActFch, ActAct) VALUES (99, 'Parámetros', '2026-05-01', "
            "'2026-01-01')");
    Clic(cancelar);
    Descargar();
    EXPECT_EQ(mdi->findChild<FrmAdmHerBac*>(), nullptr);
    EXPECT_TRUE(mdi->EntradaHabilitada("MnuAdmHerBac"));
    EXPECT_FALSE(mdi->EntradaHabilitada("MnuAlm"));
    EXPECT_EQ(servicios.Textos(),
              QStringList{"¡El Sistema QUMA no tiene las actualizaciones necesarias para su correcto funcionamiento!"
                          "\n\nVea actualizaciones en:\nAdministración > Acerca del Sistema QUMA o presione (F11)."});
}

TEST_F(VentanaBackUp, GuardarUnBackUp)
{
    Elegir(optGua);
    // Cancelar el diálogo deja la elección abierta con Aceptar amarillo.
    servicios.ElegirArchivos({""});
    Clic(aceptar);
    EXPECT_EQ(ColorFondo(aceptar), kColorAmarillo);
    EXPECT_TRUE(aceptar->isEnabled());
    EXPECT_EQ(Archivos(), QStringList{"bdQuma.mdb"});

    servicios.ElegirArchivos({Ruta("r/ventana.qum")});
    Clic(aceptar);
    EXPECT_EQ(servicios.Textos(), QStringList{"El Back Up se guardó correctamente."});
    EXPECT_EQ(archivos.propuestas.last(), "2026-11-30_CRU-INS-01");
    EXPECT_EQ(InstitucionGuardada("r/ventana.qum"), "Antes");
    EXPECT_EQ(txtGua->text(), "Back Up Guardado.");
    EXPECT_EQ(ColorFondo(txtGua), kColorCeleste);
    EXPECT_EQ(ColorFondo(txtAbr), kColorCeleste);
    EXPECT_TRUE(optGua->isChecked());
    EXPECT_FALSE(optGua->isEnabled());
    EXPECT_FALSE(aceptar->isEnabled());
    EXPECT_TRUE(nuevo->isEnabled());
    EXPECT_TRUE(cancelar->hasFocus());
    EXPECT_TRUE(ventana->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Un nombre que ya existe: No deja el Back Up de antes.
    Elegir(optGua);
    FijarInstitucion("Después");
    servicios.Limpiar();
    servicios.ElegirArchivos({Ruta("r/ventana.qum")});
    servicios.Responder({false});
    Clic(aceptar);
    EXPECT_EQ(servicios.Textos(), QStringList{"Exite un Back Up con el mismo nombre.\n(ventana.qum)\n¿Desea remplazar "
                                              "el Back Up existente?"});
    EXPECT_EQ(ColorFondo(aceptar), kColorAmarillo);
    EXPECT_EQ(InstitucionGuardada("r/ventana.qum"), "Antes");
}

// La ventana de progreso del programa, mirada como la ve el usuario cada vez que avanza: lo
// que dice "Cargado:" y si el Back Up ya tiene su nombre.
class ProgresoMirado : public ServicioProgreso {
public:
    explicit ProgresoMirado(QString respaldo) : respaldo_(std::move(respaldo)) {}
    void Iniciar(const QString& titulo, int total) override { ventana_.Iniciar(titulo, total); }
    void Avanzar(int hecho) override
    {
        ventana_.Avanzar(hecho);
        const FrmOtrPrg* visible = ventana_.Ventana();
        if (!visible || !visible->findChild<QLabel*>("LblCar")->isVisible()) return;
        const int cargado = visible->findChild<QLabel*>("LblNro")->text().toInt();
        if (QFileInfo::exists(respaldo_)) despues << cargado;
        else antes << cargado;
    }
    void Terminar() override { ventana_.Terminar(); }
    void Apartar() override { ventana_.Apartar(); }

    QList<int> antes;    // lo que se leyó antes de que el Back Up tomara su nombre
    QList<int> despues;  // y después

private:
    ProgresoVentana ventana_;
    QString respaldo_;
};

// Guardar un Back Up muestra su avance real: la barra sigue a la copia paso a paso, no se queda
// en 0 % hasta el final.
TEST_F(VentanaBackUp, LaBarraDelBackUpSigueLaCopiaPasoAPaso)
{
    ProgresoMirado progreso(Ruta("r/barra.qum"));
    Servicios::Instalar(&servicios, &progreso, &archivos, &servicios);
    Elegir(optGua);
    servicios.ElegirArchivos({Ruta("r/barra.qum")});
    Clic(aceptar);
    Servicios::Instalar(&servicios, &servicios, &archivos, &servicios);
    EXPECT_EQ(servicios.Textos(), QStringList{"El Back Up se guardó correctamente."});
    // Antes de que el Back Up exista la cuenta sube de a poco, sin llegar al final.
    EXPECT_GE(progreso.antes.size(), 20) << progreso.antes.size();
    EXPECT_TRUE(std::is_sorted(progreso.antes.cbegin(), progreso.antes.cend()));
    EXPECT_LT(progreso.antes.value(progreso.antes.size() - 1), 100);
    EXPECT_EQ(progreso.despues, QList<int>{100});
}

TEST_F(VentanaBackUp, AbrirPideAntesLaContrasenaDelUsuario)
{
    UsuarioActual = 0;  // la cuenta inicial de la base nueva
    Elegir(optAbr);
    {
        // Cancelada la contraseña, no se abre nada.
        AlPedirClave cancelar("");
        servicios.Responder({true});
        Clic(aceptar);
        EXPECT_TRUE(cancelar.Atendida());
        EXPECT_TRUE(servicios.TitulosDialogos().isEmpty());
    }
    {
        // Con la contraseña, corre la apertura: el diálogo de archivo cancelado deja Aceptar amarillo.
        AlPedirClave clave(Configuracion::ClaveInicial());
        servicios.Responder({true});
        servicios.ElegirArchivos({""});
        Clic(aceptar);
        EXPECT_TRUE(clave.Atendida());
        EXPECT_EQ(servicios.TitulosDialogos(), QStringList{"Abrir Back Up (Sistema QUMA)"});
        EXPECT_EQ(ColorFondo(aceptar), kColorAmarillo);
        EXPECT_TRUE(aceptar->isEnabled());
    }
    EXPECT_EQ(servicios.RespuestasPendientes(), 0);
}

TEST_F(VentanaBackUp, AbrirUnBackUp)
{
    Elegir(optGua);
    servicios.ElegirArchivos({Ruta("r/ventana.qum")});
    Clic(aceptar);
    FijarInstitucion("Después");
    Elegir(optAbr);
    servicios.Limpiar();

    // Aceptar pregunta antes de pedir la contraseña; No no sigue.
    servicios.Responder({false});
    Clic(aceptar);
    EXPECT_EQ(servicios.Textos(), QStringList{"¿Esta seguro que desea abrir un Back Up del Sistema QUMA?"});
    EXPECT_EQ(servicios.Mensajes()[0].icono, IconoMensaje::Exclamacion);
    EXPECT_EQ(ColorFondo(aceptar), kColorAmarillo);

    // La ventana de contraseña corre la operación registrada: cancelar el diálogo no cambia nada.
    servicios.Limpiar();
    servicios.ElegirArchivos({""});
    EXPECT_TRUE(EjecutarOperacionClave("AdmHerBac"));
    EXPECT_EQ(servicios.TitulosDialogos().last(), "Abrir Back Up (Sistema QUMA)");
    EXPECT_EQ(archivos.filtros.last(), "Back Up Sistema QUMA (*.qum)|*.qum");
    EXPECT_EQ(ColorFondo(aceptar), kColorAmarillo);
    EXPECT_EQ(InstitucionGuardada(), "Después");

    // Un archivo que no sirve: su mensaje y nada cambia.
    EscribirArchivo("r/malo.qum", "no es una base");
    servicios.ElegirArchivos({Ruta("r/malo.qum")});
    EXPECT_TRUE(EjecutarOperacionClave("AdmHerBac"));
    EXPECT_EQ(servicios.UltimoTexto(), "El archivo no es valido o esta dañado.\n(malo.qum).");
    EXPECT_EQ(InstitucionGuardada(), "Después");
    EXPECT_TRUE(aceptar->isEnabled());
    EXPECT_TRUE(ventana->isEnabled());

    // El bueno: la base vuelve a la del Back Up y la sesión termina.
    servicios.Limpiar();
    servicios.ElegirArchivos({Ruta("r/ventana.qum")});
    servicios.Responder({true, true});
    EXPECT_THROW(ventana->AbrirBackUp(), ProgramaTerminado);
    EXPECT_EQ(InstitucionGuardada(), "Antes");
    EXPECT_EQ(InstitucionGuardada("Seguridad/2026-12-13_10-30-00_CRU-INS-01_bdSeg.qum"), "Después");
    EXPECT_EQ(txtAbr->text(), "Back Up Abierto.");
    EXPECT_EQ(ColorFondo(txtAbr), kColorCeleste);
    EXPECT_FALSE(aceptar->isEnabled());
    EXPECT_TRUE(ventana->isEnabled());
    const QStringList textos = servicios.Textos();
    ASSERT_EQ(textos.size(), 5);
    EXPECT_EQ(textos[3], "La información contenida en el Back Up se abrió correctamente.");
    EXPECT_EQ(textos[4],
              "El Sistema QUMA se cerrará: ingrese nuevamente para trabajar con la información del "
              "Back Up.");
}

// La base en uso elegida como Back Up se rechaza sin dejar detrás de la caja la ventana de
// progreso que comprobaba el archivo.
TEST_F(VentanaBackUp, LaBaseEnUsoSeRechazaSinElProgresoDetras)
{
    ProgresoVentana progreso;
    Servicios::Instalar(&servicios, &progreso, &servicios, &servicios);
    QList<bool> progresoALaVista;
    servicios.AlMostrar([&] { progresoALaVista << (progreso.Ventana() && progreso.Ventana()->isVisible()); });
    Elegir(optAbr);
    servicios.ElegirArchivos({Ruta("bdQuma.mdb")});
    EXPECT_TRUE(EjecutarOperacionClave("AdmHerBac"));
    EXPECT_EQ(servicios.Textos(), QStringList{"El archivo no es valido o esta dañado.\n(bdQuma.mdb)."});
    EXPECT_EQ(progresoALaVista, QList<bool>{false});
    EXPECT_EQ(progreso.Ventana(), nullptr);
    Servicios::Instalar(&servicios, &servicios, &servicios, &servicios);
}

}  // namespace
