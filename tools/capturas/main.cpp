// Capturas de pantalla sin pantalla: quma_capturas [carpeta de salida]
// Ingresa con la cuenta del primer ingreso en una base nueva (en una carpeta temporal) y
// guarda en PNG la ventana de ingreso, la ventana principal con sus perfiles, un menú
// desplegado y la ventana de progreso, para revisar que se vean ordenadas.

#include "database/CrearBaseDatos.h"
#include "platform/widgets/ServiciosQt.h"
#include "shell/FrmLog.h"
#include "shell/FrmMdi.h"
#include "shell/FrmOtrPrg.h"
#include "shell/Main.h"
#include "shared/Conexion.h"
#include "shared/Programa.h"
#include "shared/Servicios.h"
#include "shared/ValoresCompartidos.h"
#include "shell/Ventanas.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Responde Sí a todo y escribe los mensajes en la consola.
class MensajesConsola : public ServicioMensajes {
public:
    void Mostrar(IconoMensaje, const QString& texto) override { std::printf("Mensaje: %s\n", qPrintable(texto)); }
    bool Preguntar(IconoMensaje, const QString& texto) override
    {
        std::printf("Pregunta (Sí): %s\n", qPrintable(texto));
        return true;
    }
};

class EscritorioCaptura : public EscritorioQt {
public:
    [[noreturn]] void TerminarPrograma() override
    {
        std::fprintf(stderr, "El programa terminó antes de las capturas.\n");
        std::exit(1);
    }
};

void Procesar()
{
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

bool Guardar(QWidget* ventana, const QDir& salida, const QString& nombre)
{
    Procesar();
    const QString ruta = salida.filePath(nombre + ".png");
    const bool guardada = ventana->grab().save(ruta);
    std::printf("%s %s\n", guardada ? "Guardada" : "NO se pudo guardar", qPrintable(ruta));
    return guardada;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    aplicacion.setQuitOnLastWindowClosed(false);
    const QDir salida(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("capturas"));
    if (!QDir().mkpath(salida.path())) {
        std::fprintf(stderr, "No se pudo crear la carpeta %s\n", qPrintable(salida.path()));
        return 1;
    }

    QTemporaryDir carpeta;
    FijarCarpetaPrograma(carpeta.path());
    CrearBaseDatos(RutaPrograma(kArchivoBaseDatos));

    MensajesConsola mensajes;
    ProgresoVentana progreso;
    ArchivosQt archivos;
    EscritorioCaptura escritorio;
    Servicios::Instalar(&mensajes, &progreso, &archivos, &escritorio);

    bool bien = true;
    Main();
    FrmLog* ingreso = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* log = qobject_cast<FrmLog*>(w)) ingreso = log;
    if (!ingreso) return 1;
    bien &= Guardar(ingreso, salida, "FrmLog");
    ingreso->findChild<QLineEdit*>("TxtUsu")->setText("QUMA");
    ingreso->findChild<QLineEdit*>("TxtCon")->setText("KEBU");
    ingreso->findChild<QLineEdit*>("TxtCon")->setFocus();
    bien &= Guardar(ingreso, salida, "FrmLog-escrito");
    ingreso->findChild<QPushButton*>("CmdAceptar")->click();
    Procesar();

    FrmMdi* principal = FrmMdi::Principal();
    if (!principal) {
        std::fprintf(stderr, "No se pudo ingresar.\n");
        return 1;
    }
    bien &= Guardar(principal, salida, "FrmMdi-actualizacion");
    NombreUsuario = QStringLiteral("ANA");
    EtapaActual = 11;
    principal->AplicarPerfilMenu();
    bien &= Guardar(principal, salida, "FrmMdi-etapa11");

    if (auto* menu = principal->findChild<QMenu*>("MnuQum")) {
        menu->popup(principal->mapToGlobal(QPoint(0, principal->menuBar()->height())));
        bien &= Guardar(menu, salida, "FrmMdi-menu-QUMA");
        if (auto* puntos = principal->findChild<QMenu*>("MnuQumPun")) {
            puntos->popup(menu->geometry().topRight());
            bien &= Guardar(puntos, salida, "FrmMdi-menu-Puntos");
            puntos->hide();
        }
        menu->hide();
    }
    if (auto* menu = principal->findChild<QMenu*>("MnuAdm")) {
        menu->popup(principal->mapToGlobal(QPoint(0, principal->menuBar()->height())));
        bien &= Guardar(menu, salida, "FrmMdi-menu-Administracion");
        menu->hide();
    }

    // El registro de usuarios: la lista en el estado nuevo y el registro guardado.
    if (AbrirVentanaOpcion(QStringLiteral("AdmRegUsu"))) {
        AbrirBaseDatos();
        ConexionActual().EjecutarGuion(
            "INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('7', 'SANTA CRUZ', 'SC');"
            "INSERT INTO TblProfesiones (PrfId, PrfNom) VALUES (1, 'BIOQUIMICO FARMACEUTICO');"
            "INSERT INTO TblCargos (CarId, CarNom) VALUES (1, 'RESPONSABLE DE FARMACIA');"
            "INSERT INTO TblDispensadores (DsrId, DsrNom, DsrApe, DsrApm, DsrAct) VALUES (1, 'LUIS ALBERTO', "
            "'QUISPE', 'MAMANI', 1);"
            "INSERT INTO TblUsuarios (UsuId, UsuNom, UsuPsw, DsrId, UsuAct) VALUES (1, 'LUIS', '', 1, 0);");
        QWidget* usuarios = principal->findChild<QWidget*>(QStringLiteral("FrmAdmRegUsu"));
        usuarios->findChild<QPushButton*>(QStringLiteral("CmdNuevo"))->click();
        const std::pair<const char*, const char*> campos[] = {
            {"TxtNom", "MARIA ELENA"}, {"TxtApe", "PEÑA"},         {"TxtApm", "ROJAS"},
            {"TxtIde", "4567891"},     {"TxtCel", "71234567"},     {"TxtCor", "maria.pena@salud.bo"},
            {"TxtUsu", "MARIA"},       {"TxtCo1", "CLAVE1"},       {"TxtCo2", "CLAVE1"}};
        for (const auto& [nombre, texto] : campos)
            usuarios->findChild<QLineEdit*>(QString::fromLatin1(nombre))->setText(QString::fromUtf8(texto));
        for (const char* combo : {"CboExp", "CboPro", "CboCar"})
            usuarios->findChild<QComboBox*>(QString::fromLatin1(combo))->setCurrentIndex(0);
        bien &= Guardar(principal, salida, "FrmAdmRegUsu-nuevo");
        usuarios->findChild<QPushButton*>(QStringLiteral("CmdAceptar"))->click();
        bien &= Guardar(principal, salida, "FrmAdmRegUsu-guardado");
        usuarios->findChild<QPushButton*>(QStringLiteral("CmdCancelar"))->click();
    }

    // Las ventanas de registro de la institución, listas para escribir (después de Nuevo).
    principal->resize(1024, 768);
    // Con un registro escrito y guardado se ven también la lista llena y el estado guardado.
    const struct {
        const char* codigo;
        QStringList textos;
    } registros[] = {
        {"AdmRegPrg", {"PROGRAMA DE SALUD ORAL ESCOLAR", "PSOE"}},
        {"AdmRegMed", {"AMOXICILINA + ACIDO CLAVULANICO", "POLVO PARA SUSPENSION ORAL", "250 MG + 62.5 MG/5 ML"}},
        {"AdmRegIns", {"APOSITO TRANSPARENTE ADHESIVO", "CAJA X 50 (10 CM X 12 CM)", "PIEZA"}},
        {"AdmRegRea", {"TIRA REACTIVA PARA GLUCOSA", "FRASCO X 50 TIRAS", "TIRA"}},
    };
    for (const auto& registro : registros) {
        const char* codigo = registro.codigo;
        QMdiSubWindow* hija = nullptr;
        if (principal->AbrirVentanaOpcion(QString::fromLatin1(codigo)))
            hija = principal->AreaVentanas()->activeSubWindow();
        if (!hija || !hija->widget()) {
            std::fprintf(stderr, "No se abrió la ventana %s\n", codigo);
            bien = false;
            continue;
        }
        const QString nombre = hija->widget()->objectName();
        if (auto* nuevo = hija->widget()->findChild<QPushButton*>("CmdNuevo")) nuevo->click();
        bien &= Guardar(principal, salida, nombre + "-nuevo");
        QList<QLineEdit*> cajas = hija->widget()->findChildren<QLineEdit*>();
        for (int i = 0; i < cajas.size() && i < registro.textos.size(); ++i) cajas[i]->setText(registro.textos[i]);
        if (auto* aceptar = hija->widget()->findChild<QPushButton*>("CmdAceptar")) aceptar->click();
        bien &= Guardar(principal, salida, nombre + "-guardado");
        principal->CerrarVentana(hija->widget());
        principal->AplicarPerfilMenu();
    }

    progreso.Iniciar(QStringLiteral("Consolidando..."), 100);
    progreso.Avanzar(62);
    bien &= Guardar(progreso.Ventana(), salida, "FrmOtrPrg");
    progreso.Terminar();

    CerrarBaseDatos();
    return bien ? 0 : 1;
}
