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
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Programa.h"
#include "shared/Servicios.h"
#include "shared/ValoresCompartidos.h"
#include "shell/Ventanas.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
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

QWidget* Abrir(FrmMdi* principal, const char* opcion)
{
    if (!principal->EjecutarEntrada(QString::fromLatin1(opcion))) return nullptr;
    Procesar();
    const QList<QWidget*> ventanas = principal->AreaVentanas()->findChildren<QWidget*>();
    for (QWidget* w : ventanas)
        if (w->objectName().startsWith(QLatin1String("Frm"))) return w;
    return nullptr;
}

void Pulsar(QWidget* ventana, const char* boton)
{
    if (auto* b = ventana->findChild<QPushButton*>(QString::fromLatin1(boton))) b->click();
    Procesar();
}

void Poner(QWidget* ventana, const char* campo, const QString& texto)
{
    if (auto* caja = ventana->findChild<QLineEdit*>(QString::fromLatin1(campo))) caja->setText(texto);
    if (auto* combo = ventana->findChild<QComboBox*>(QString::fromLatin1(campo))) combo->setCurrentText(texto);
}

// El registro de la institución en una base nueva, etapas 1 a 3: cada ventana al abrirse,
// mientras se llena y guardada.
bool CapturarInstitucion(FrmMdi* principal, const QDir& salida)
{
    AbrirBaseDatos();
    // Lo que trae la actualización de redes, para poder llenar los datos administrativos.
    ConexionActual().EjecutarGuion(
        "INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('02', 'LA PAZ', 'LPZ');"
        "INSERT INTO TblRedes (RedCod, DepCod, RedNom) VALUES ('201', '02', 'RED NORTE');"
        "INSERT INTO TblRedes (RedCod, DepCod, RedNom) VALUES ('202', '02', 'RED SUR');"
        "INSERT INTO TblProfesiones (PrfId, PrfNom) VALUES (2, 'MÉDICO');"
        "INSERT INTO TblCargos (CarId, CarNom) VALUES (2, 'DIRECTOR');"
        "INSERT INTO TblRestriccion (RstId, RstCod, RstFch) "
        "SELECT max(a.RstId) + 1, 1, '2026-12-13' FROM TblRestriccion AS a;");
    EtapaActual = 1;
    principal->AplicarPerfilMenu();
    bool bien = true;
    QWidget* nivel = Abrir(principal, "MnuAdmRegNiv");
    if (!nivel) return false;
    bien &= Guardar(principal, salida, "FrmAdmRegNiv-inicial");
    Pulsar(nivel, "CmdNuevo");
    if (auto* aceptar = nivel->findChild<QPushButton*>(QStringLiteral("CmdAceptar"))) {
        QKeyEvent tecla(QEvent::KeyRelease, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
        QCoreApplication::sendEvent(aceptar, &tecla);
    }
    bien &= Guardar(principal, salida, "FrmAdmRegNiv-eligiendo");
    Pulsar(nivel, "CmdAceptar");
    bien &= Guardar(principal, salida, "FrmAdmRegNiv-guardado");
    Pulsar(nivel, "CmdCancelar");

    QWidget* adm = Abrir(principal, "MnuAdmRegAdm");
    if (!adm) return false;
    bien &= Guardar(principal, salida, "FrmAdmRegAdm-inicial");
    Pulsar(adm, "CmdNuevo");
    Poner(adm, "CboDep", QStringLiteral("LA PAZ"));
    Poner(adm, "TxtCoo", QStringLiteral("RED NORTE"));
    Poner(adm, "TxtMun", QStringLiteral("EL ALTO"));
    Poner(adm, "CboCla", QStringLiteral("CRU"));
    Poner(adm, "TxtIns", QStringLiteral("HOSPITAL DEL NORTE"));
    Poner(adm, "TxtDir", QStringLiteral("AV. 6 DE MARZO 1020"));
    Poner(adm, "TxtTel", QStringLiteral("2845000"));
    Poner(adm, "CboTip", QStringLiteral("Información de ALMACÉN y CONSOLIDACIÓN"));
    Poner(adm, "TxtNom", QStringLiteral("ANA MARIA"));
    Poner(adm, "TxtApe", QStringLiteral("ROJAS"));
    Poner(adm, "TxtApm", QStringLiteral("PAZ"));
    Poner(adm, "TxtIde", QStringLiteral("4455667"));
    Poner(adm, "CboExp", QStringLiteral("LPZ"));
    Poner(adm, "CboPro", QStringLiteral("MÉDICO"));
    Poner(adm, "CboCar", QStringLiteral("DIRECTOR"));
    Poner(adm, "TxtCel", QStringLiteral("70012345"));
    Poner(adm, "TxtCor", QStringLiteral("ana@salud.bo"));
    if (auto* codigo = adm->findChild<QLineEdit*>(QStringLiteral("TxtCod"))) {
        codigo->setFocus();
        for (const QChar c : QStringLiteral("20")) {
            QKeyEvent tecla(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(codigo, &tecla);
        }
    }
    bien &= Guardar(principal, salida, "FrmAdmRegAdm-editando");
    Poner(adm, "TxtCod", QStringLiteral("201"));
    Pulsar(adm, "CmdAceptar");
    bien &= Guardar(principal, salida, "FrmAdmRegAdm-guardado");
    Pulsar(adm, "CmdCancelar");
    return bien;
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

    bien &= CapturarInstitucion(principal, salida);

    progreso.Iniciar(QStringLiteral("Consolidando..."), 100);
    progreso.Avanzar(62);
    bien &= Guardar(progreso.Ventana(), salida, "FrmOtrPrg");
    progreso.Terminar();

    CerrarBaseDatos();
    return bien ? 0 : 1;
}
