// Capturas de pantalla: quma_capturas [carpeta de salida]
// Ingresa con la cuenta del primer ingreso en una base nueva (en una carpeta temporal, con
// unas pocas filas de ejemplo) y guarda en PNG las ventanas que un usuario nuevo recorre:
// ingreso, principal con sus perfiles y menús, progreso, actualización, listas de
// referencia y administrativas, "Acerca de", Back Up, la ayuda, un mensaje y un diálogo de
// archivos abiertos, para revisar que se vean ordenadas y en castellano.
//
// Con una pantalla X (DISPLAY, por ejemplo Xvfb con un gestor de ventanas) captura cada
// ventana con su marco y, además, la pantalla entera; sin pantalla usa la plataforma
// "offscreen" y captura sólo el contenido de las ventanas.

#include "contacts/widgets/FrmOtrLisRep.h"
#include "contacts/widgets/FrmOtrRegRep.h"
#include "database/CrearBaseDatos.h"
#include "platform/widgets/Grilla.h"
#include "platform/widgets/ServiciosQt.h"
#include "points/widgets/FrmOtrLisPun.h"
#include "selection/widgets/FrmOtrLisPre.h"
#include "selection/widgets/FrmOtrLisSel.h"
#include "selection/widgets/FrmOtrSelPre.h"
#include "selection/widgets/FrmOtrSelSum.h"
#include "setup/widgets/FrmAdmRegAdm.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Programa.h"
#include "shared/Servicios.h"
#include "shared/ValoresCompartidos.h"
#include "shell/FrmAyuMod.h"
#include "shell/FrmLog.h"
#include "shell/FrmMdi.h"
#include "shell/FrmOtrPrg.h"
#include "shell/Main.h"
#include "shell/Ventanas.h"
#include "shared/widgets/FrmOtrLisRsi.h"
#include "warehouse/widgets/FrmQumAlmRep.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <functional>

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
    bool AbrirArchivo(const QString& ruta) override
    {
        std::printf("Abriría: %s\n", qPrintable(ruta));
        return true;
    }
    [[noreturn]] void TerminarPrograma() override
    {
        std::fprintf(stderr, "El programa terminó antes de las capturas.\n");
        std::exit(1);
    }
};

bool PantallaReal() { return QGuiApplication::platformName() != QLatin1String("offscreen"); }

// Deja que el sistema de ventanas dibuje: en una pantalla real el gestor de ventanas
// necesita un momento para poner el marco.
void Procesar()
{
    QElapsedTimer reloj;
    reloj.start();
    const int espera = PantallaReal() ? 400 : 0;
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (espera) QThread::msleep(10);
    } while (reloj.elapsed() < espera);
    QCoreApplication::processEvents();
}

QPixmap Imagen(QWidget* control)
{
    Procesar();
    if (!PantallaReal()) return control->grab();
    // En pantalla, la ventana con el marco que le puso el gestor de ventanas.
    QWidget* ventana = control->window();
    const QRect marco = ventana->frameGeometry();
    return ventana->screen()->grabWindow(0, marco.x(), marco.y(), marco.width(), marco.height());
}

class Capturas {
public:
    explicit Capturas(const QDir& salida) : salida_(salida) {}

    void Guardar(QWidget* control, const QString& nombre) { Escribir(Imagen(control), nombre); }

    void GuardarPantalla(const QString& nombre)
    {
        if (!PantallaReal()) return;
        Procesar();
        Escribir(QGuiApplication::primaryScreen()->grabWindow(0), nombre);
    }

    // Captura el diálogo modal que abre "abrir" y lo cierra con "cerrar".
    void GuardarDialogo(const QString& nombre, const std::function<void()>& abrir,
                        const std::function<void(QWidget*)>& cerrar)
    {
        auto* espera = new QTimer;
        QObject::connect(espera, &QTimer::timeout, espera, [this, espera, nombre, cerrar] {
            QWidget* dialogo = QApplication::activeModalWidget();
            if (!dialogo) return;
            espera->deleteLater();
            Guardar(dialogo, nombre);
            GuardarPantalla(nombre + "-pantalla");
            cerrar(dialogo);
        });
        espera->start(50);
        abrir();
    }

    bool Bien() const { return bien_; }

private:
    void Escribir(const QPixmap& imagen, const QString& nombre)
    {
        const QString ruta = salida_.filePath(nombre + ".png");
        const bool guardada = !imagen.isNull() && imagen.save(ruta);
        std::printf("%s %s\n", guardada ? "Guardada" : "NO se pudo guardar", qPrintable(ruta));
        bien_ &= guardada;
    }

    QDir salida_;
    bool bien_ = true;
};

// Unas pocas filas para que las listas muestren algo: códigos que empiezan con 8 y con 0,
// nombres largos y las áreas.
void CargarEjemplos()
{
    AbrirBaseDatos();
    ConexionActual().EjecutarGuion(R"(
INSERT INTO TblNiveles (NivCod, NivNom, NivSgs) VALUES (1, 'Primer Nivel', 'I'), (2, 'Segundo Nivel', 'II'),
  (3, 'Tercer Nivel', 'III');
INSERT INTO TblReactivos (ReaCod, ReaNom, ReaFof, ReaCon, ReaCos, NivCod) VALUES
  ('R0101', 'GLUCOSA', 'KIT', '100 determinaciones', '45.00', 2),
  ('R1203', 'HEMOGLOBINA GLICOSILADA A1C', 'KIT', '50 determinaciones', '120.50', 3),
  ('R2001', 'ANTÍGENO DE SUPERFICIE DE HEPATITIS B (PRUEBA RÁPIDA)', 'CASETE', '1 prueba', '8.00', 1);
INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('8', 'BENI', 'BEN'), ('3', 'COCHABAMBA', 'CBA');
INSERT INTO TblProvincias (ProCod, DepCod, ProNom) VALUES ('81', '8', 'CERCADO'), ('31', '3', 'CERCADO');
INSERT INTO TblMunicipios (MunCod, ProCod, MunNom) VALUES ('0', '81', 'NINGUNO'), ('8101', '81', 'TRINIDAD'),
  ('3101', '31', 'COCHABAMBA');
INSERT INTO TblRedes (RedCod, DepCod, RedNom) VALUES ('0', '8', 'NINGUNA'), ('R81', '8', 'RED TRINIDAD'),
  ('R31', '3', 'RED METROPOLITANA CERCADO');
INSERT INTO TblEstablecimientos (EstCod, MunCod, RedCod, EstNom, EstAre, EstNiv, EstTip) VALUES
  ('0', '0', '0', 'NINGUNO', 'U', 1, '0'),
  ('800101', '8101', 'R81', 'HOSPITAL PRESIDENTE GERMÁN BUSCH', 'U', 3, 'HO'),
  ('800102', '8101', 'R81', 'CENTRO DE SALUD PEDRO IGNACIO MUIBA', 'U', 1, 'CS'),
  ('080101', '3101', 'R31', 'PUESTO DE SALUD CHAPISIRCA', 'R', 1, 'PS');
INSERT INTO TblPuntos (PunId, PunTip, PunCod, PunNom, PunMax, PunMin, PunCla, PunNiv, PunTno, PunEnv, PunSts, PunAct)
VALUES
  (1, 1, '800102', 'PEDRO IGNACIO MUIBA', '4.5', '1.5', 'C.S.', 'Primer Nivel', 'Centro de Salud',
   'Registro Manual', 0, 1),
  (2, 1, '080101', 'CHAPISIRCA', '4.5', '1.5', 'P.S.', 'Primer Nivel', 'Puesto de Salud',
   'Archivo de Consolidación', 0, 1);
)");
}

QWidget* AbrirVentana(FrmMdi* principal, const QString& codigo)
{
    principal->Desactivar();
    VentanaActual = codigo;
    QWidget* ventana = principal->MostrarVentana(codigo);
    if (!ventana) std::fprintf(stderr, "No se pudo abrir %s\n", qPrintable(codigo));
    Procesar();
    return ventana;
}

void Pulsar(QWidget* ventana, const char* boton)
{
    if (auto* b = ventana->findChild<QAbstractButton*>(QLatin1String(boton))) b->click();
    Procesar();
}

void Cerrar(FrmMdi* principal, QWidget* ventana)
{
    if (!ventana) return;
    principal->CerrarVentana(ventana);
    principal->AplicarPerfilMenu();
    Procesar();
}

void Poner(QWidget* ventana, const char* campo, const QString& texto)
{
    if (auto* caja = ventana->findChild<QLineEdit*>(QString::fromLatin1(campo))) caja->setText(texto);
    if (auto* combo = ventana->findChild<QComboBox*>(QString::fromLatin1(campo))) combo->setCurrentText(texto);
}

// El registro de la institución en una base nueva, etapas 1 a 3: cada ventana al abrirse,
// mientras se llena y guardada.
void CapturarInstitucion(FrmMdi* principal, Capturas& capturas)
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
    if (QWidget* nivel = AbrirVentana(principal, "AdmRegNiv")) {
        capturas.Guardar(principal, "FrmAdmRegNiv-inicial");
        Pulsar(nivel, "CmdNuevo");
        if (auto* aceptar = nivel->findChild<QPushButton*>(QStringLiteral("CmdAceptar"))) {
            QKeyEvent tecla(QEvent::KeyRelease, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
            QCoreApplication::sendEvent(aceptar, &tecla);
        }
        capturas.Guardar(principal, "FrmAdmRegNiv-eligiendo");
        Pulsar(nivel, "CmdAceptar");
        capturas.Guardar(principal, "FrmAdmRegNiv-guardado");
        Cerrar(principal, nivel);
    }
    QWidget* adm = AbrirVentana(principal, "AdmRegAdm");
    if (!adm) return;
    capturas.Guardar(principal, "FrmAdmRegAdm-inicial");
    Pulsar(adm, "CmdNuevo");
    const std::pair<const char*, const char*> campos[] = {
        {"CboDep", "LA PAZ"},         {"TxtCoo", "RED NORTE"},
        {"TxtMun", "EL ALTO"},        {"CboCla", "CRU"},
        {"TxtIns", "HOSPITAL DEL NORTE"}, {"TxtDir", "AV. 6 DE MARZO 1020"},
        {"TxtTel", "2845000"},        {"CboTip", "Información de ALMACÉN y CONSOLIDACIÓN"},
        {"TxtNom", "ANA MARIA"},      {"TxtApe", "ROJAS"},
        {"TxtApm", "PAZ"},            {"TxtIde", "4455667"},
        {"CboExp", "LPZ"},            {"CboPro", "MÉDICO"},
        {"CboCar", "DIRECTOR"},       {"TxtCel", "70012345"},
        {"TxtCor", "ana@salud.bo"}};
    for (const auto& [campo, texto] : campos) Poner(adm, campo, QString::fromUtf8(texto));
    if (auto* codigo = adm->findChild<QLineEdit*>(QStringLiteral("TxtCod"))) {
        codigo->setFocus();
        for (const QChar c : QStringLiteral("20")) {
            QKeyEvent tecla(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(codigo, &tecla);
        }
    }
    capturas.Guardar(principal, "FrmAdmRegAdm-editando");
    Poner(adm, "TxtCod", QStringLiteral("201"));
    Pulsar(adm, "CmdAceptar");
    capturas.Guardar(principal, "FrmAdmRegAdm-guardado");
    Cerrar(principal, adm);
}

// La ventana de progreso que, a mitad de la eliminación de los registros de almacén,
// guarda su captura y la de la ventana principal deshabilitada detrás.
class ProgresoEliminacion : public ServicioProgreso {
public:
    ProgresoEliminacion(ProgresoVentana& ventana, FrmMdi* principal, Capturas& capturas)
        : ventana_(ventana), principal_(principal), capturas_(capturas)
    {
    }
    void Iniciar(const QString& titulo, int total) override
    {
        eliminando_ = titulo == QStringLiteral("Eliminando Almacén...");
        ventana_.Iniciar(titulo, total);
    }
    void Avanzar(int hecho) override
    {
        ventana_.Avanzar(hecho);
        if (!eliminando_ || hecho != 5) return;
        capturas_.Guardar(ventana_.Ventana(), "FrmOtrPrg-EliminandoAlmacen");
        capturas_.Guardar(principal_, "FrmAdmRegAdm-eliminando");
    }
    void Terminar() override { ventana_.Terminar(); }

private:
    ProgresoVentana& ventana_;
    FrmMdi* principal_;
    Capturas& capturas_;
    bool eliminando_ = false;
};

// Los archivos se guardan sin diálogo en la carpeta del programa, con el nombre propuesto.
class ArchivosFijos : public ArchivosQt {
public:
    explicit ArchivosFijos(QString extension) : extension_(std::move(extension)) {}
    QString ElegirArchivoGuardar(const QString&, const QString&, const QString& propuesta) override
    {
        return RutaPrograma(QFileInfo(propuesta).fileName() + extension_);
    }

private:
    QString extension_;
};

// Quitar los registros del almacén desde los datos administrativos, en la etapa 7 con un
// libro de movimientos: la ventana con el tipo elegido y la eliminación en curso.
void CapturarEliminacionAlmacen(FrmMdi* principal, Capturas& capturas, MensajesConsola& mensajes,
                                ProgresoVentana& progreso, EscritorioCaptura& escritorio, ArchivosQt& archivos)
{
    AbrirBaseDatos();
    ConexionActual().EjecutarGuion(
        "INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotAct, LotGen, LotNac) VALUES "
        "(1, 'L1', '2027-01-31', '1.50', 1, 1, 0);"
        "INSERT INTO TblEntradas (EntId, ProId, RepId, EntDoc, ObsId) VALUES (1, 0, 0, 'F-1', 0);"
        "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, MovEnt, MovPos, "
        "MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) VALUES "
        "(1, 10, 1, 1, 0, 1, 0, 0, 0, 100, 0, 0, 0, 100, '1.50', '150.00', 1, 0, '2026-03-05 09:00:00', 0);");
    EtapaActual = 7;
    principal->AplicarPerfilMenu();
    QWidget* adm = AbrirVentana(principal, "AdmRegAdm");
    if (!adm) return;
    Pulsar(adm, "CmdNuevo");
    auto* tipo = adm->findChild<QComboBox*>(QStringLiteral("CboTip"));
    auto* ventana = qobject_cast<FrmAdmRegAdm*>(adm);
    if (!tipo || !ventana) return;
    tipo->setCurrentIndex(2);
    tipo->setFocus();
    capturas.Guardar(principal, "FrmAdmRegAdm-soloConsolidacion");
    // Lo que corre la ventana de contraseña cuando la contraseña es correcta.
    ProgresoEliminacion enCurso(progreso, principal, capturas);
    ArchivosFijos fijos(QStringLiteral(".qum"));
    Servicios::Instalar(&mensajes, &enCurso, &fijos, &escritorio);
    ventana->EliminarAlmacen();
    Servicios::Instalar(&mensajes, &progreso, &archivos, &escritorio);
    capturas.Guardar(principal, "FrmAdmRegAdm-eliminado");
    Cerrar(principal, adm);
}

// La exportación del AC del mes que acaba de consolidar CapturarConsolidacion: el mes
// elegido con sus estados e indicadores, y la ventana después de exportar.
void CapturarExportacionAC(FrmMdi* principal, Capturas& capturas, MensajesConsola& mensajes,
                           ProgresoVentana& progreso, EscritorioCaptura& escritorio, ArchivosQt& archivos)
{
    QWidget* ventana = AbrirVentana(principal, "AdmHerExp");
    if (!ventana) return;
    Pulsar(ventana, "CmdNuevo");
    if (auto* meses = ventana->findChild<QComboBox*>("CboMes")) {
        meses->setCurrentIndex(0);
        emit meses->activated(0);
    }
    Procesar();
    capturas.Guardar(principal, "FrmAdmHerExp-preparado");
    ArchivosFijos fijos(QStringLiteral(".con"));
    Servicios::Instalar(&mensajes, &progreso, &fijos, &escritorio);
    Pulsar(ventana, "CmdAceptar");
    Servicios::Instalar(&mensajes, &progreso, &archivos, &escritorio);
    Procesar();
    capturas.Guardar(principal, "FrmAdmHerExp-exportado");
    Cerrar(principal, ventana);
}

}  // namespace

// El IMMC en una instalación sólo de consolidación: abierta, la elección de puntos,
// generado y guardado.
void CapturarConsolidacion(FrmMdi* principal, Capturas& capturas)
{
    AbrirBaseDatos();
    BaseDatos& bd = ConexionActual();
    bd.EjecutarGuion(
        "DELETE FROM TblMovimiento; UPDATE TblAdministrativos SET AdmTip = 2, AdmNiv = 1;"
        "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelAct) VALUES "
        "(901, 1, 'M0112', 'AMOXICILINA', 'CAPSULA', '500 mg', 1), "
        "(902, 1, 'M0345', 'PARACETAMOL', 'COMPRIMIDO', '500 mg', 1), "
        "(903, 2, 'I0021', 'GASA ESTERIL', 'PAQUETE', '10 x 10 cm', 1);");
    for (int punto : {1, 2}) {
        bd.Ejecutar("INSERT INTO TblIMMs (IMMId, PunId, IMMNro, IMMMes, IMMGes, IMMReg, IMMRep, IMMCon) "
                    "VALUES (?, ?, 1, 'enero', ?, 1, 1, 1)",
                    {punto, punto, GestionActual});
        for (int sel : {901, 902, 903})
            bd.Ejecutar("INSERT INTO TblIMM (IMMId, SelId, IMMSMS, IMMSMP, IMMSMV, IMMRMS, IMMRMP, IMMRMV, IMMCMS, "
                        "IMMCMP, IMMCMV, IMMAPS, IMMAPP, IMMAPV, IMMANS, IMMANP, IMMANV) "
                        "VALUES (?, ?, ?, ?, 0, ?, 0, 0, ?, ?, 0, 0, 0, 0, 0, 0, 0)",
                        {punto, sel, 120 * punto + sel % 7, 30, 200, 85 + sel % 5, 10});
    }
    QWidget* ventana = AbrirVentana(principal, "QumImm");
    if (!ventana) return;
    capturas.Guardar(principal, "FrmQumImm");
    Pulsar(ventana, "CmdNuevo");
    if (auto* meses = ventana->findChild<QComboBox*>("CboMes")) {
        meses->setCurrentIndex(0);
        emit meses->activated(0);
    }
    Procesar();
    capturas.Guardar(principal, "FrmQumImm-nuevo");
    capturas.GuardarDialogo(
        "FrmOtrSelPun", [&] { Pulsar(ventana, "CmdGenerar"); },
        [](QWidget* dialogo) {
            QMetaObject::invokeMethod(
                dialogo,
                [dialogo] {
                    for (const char* boton : {"CmdTodos", "CmdAceptar"})
                        if (auto* b = dialogo->findChild<QAbstractButton*>(QLatin1String(boton))) b->click();
                },
                Qt::QueuedConnection);
        });
    Procesar();
    capturas.Guardar(principal, "FrmQumImm-generado");
    Pulsar(ventana, "CmdAceptar");
    capturas.Guardar(principal, "FrmQumImm-guardado");
    Cerrar(principal, ventana);
}

// Tecla por tecla, como el usuario (las ventanas buscan mientras se escribe).
void Teclear(QWidget* control, const QString& texto)
{
    control->setFocus();
    for (const QChar c : texto) {
        QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(control, &tecla);
    }
}

// El registro de puntos de información (etapa 4) sobre los ejemplos: escribiendo un punto,
// con los puntos parecidos y las sugerencias del código, y guardado.
// La selección de prestaciones S (trabajando y aceptada), P (programa elegido en su menú)
// y de programas de salud.
void CapturarPrestaciones(FrmMdi* principal, Capturas& capturas)
{
    AbrirBaseDatos();
    ConexionActual().EjecutarGuion(
        "INSERT INTO TblGrupos (GruCod, GruNom, GruSgs) VALUES (901, 'CONSULTA EXTERNA', 'CE'), "
        "(902, 'LABORATORIO', 'LAB'), (903, 'ODONTOLOGIA', 'ODO');"
        "INSERT INTO TblTipos (TipCod, TipNom, TipSgs) VALUES (901, 'AMBULATORIO', 'AMB'), (902, 'INTERNACION', 'INT');"
        "INSERT INTO TblNiveles (NivCod, NivNom, NivSgs) VALUES (901, 'Primer Nivel', 'I'), (902, 'Segundo Nivel', 'II');"
        "INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, PreCos, GruCod, TipCod, NivCod) VALUES "
        "('C01', 1, 0, 'CONSULTA PRENATAL', '0', 901, 901, 901), ('C02', 1, 0, 'CONTROL POST PARTO', '0', 901, 901, 901), "
        "('C03', 1, 0, 'CONSULTA DEL NIÑO MENOR DE 5 AÑOS', '0', 901, 901, 901), "
        "('L01', 1, 0, 'HEMOGRAMA COMPLETO', '0', 902, 901, 902), ('L02', 1, 0, 'GLUCEMIA', '0', 902, 901, 901), "
        "('O01', 1, 0, 'EXODONCIA SIMPLE', '0', 903, 901, 901), ('P01', 1, 0, 'PARTO VAGINAL', '0', 901, 902, 902), "
        "('T01', 2, 905, 'TRATAMIENTO ACORTADO ESTRICTAMENTE SUPERVISADO', '0', 901, 901, 901), "
        "('T02', 2, 905, 'BACILOSCOPIA DE ESPUTO', '0', 902, 901, 901);"
        "INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES "
        "(905, 'PROGRAMA NACIONAL DE CONTROL DE TUBERCULOSIS', 'PNCT', 3, 1), "
        "(906, 'PROGRAMA NACIONAL DE MALARIA', 'PNM', 3, 0), (907, 'PROGRAMA AMPLIADO DE INMUNIZACION', 'PAI', 2, 0);"
        "INSERT INTO TblRelPreMed (PreCod, MedCod, FinId, PrgId) VALUES ('C01', 'A0110', 1, 0);");
    CargarVisibilidadPrestacionesP();
    principal->AplicarPerfilMenu();
    const auto agregar = [principal](QWidget* ventana, std::initializer_list<int> filas) {
        // Los diálogos de las capturas anteriores pudieron dejar sin ventana activa.
        QApplication::setActiveWindow(principal);
        auto* catalogo = ventana->findChild<Grilla*>("VfxPre");
        for (int fila : filas) {
            catalogo->FijarFila(fila);
            catalogo->setFocus();
            Procesar();
            ventana->findChild<QPushButton*>("CmdAgregar")->click();
        }
        ventana->findChild<Grilla*>("VfxSel")->setFocus();
        Procesar();
    };
    if (QWidget* ventana = AbrirVentana(principal, "SelPrePrs")) {
        Pulsar(ventana, "CmdNuevo");
        agregar(ventana, {1, 3});
        capturas.Guardar(principal, "FrmSelPre-SelPrePrs");
        Pulsar(ventana, "CmdAceptar");
        capturas.Guardar(principal, "FrmSelPre-SelPrePrs-aceptada");
        Cerrar(principal, ventana);
    }
    if (QWidget* ventana = AbrirVentana(principal, "SelPrePrp")) {
        // El menú de los programas espera al usuario: se elige el primero con el teclado.
        QTimer::singleShot(0, [] {
            if (QWidget* menu = QApplication::activePopupWidget()) {
                for (int tecla : {int(Qt::Key_Down), int(Qt::Key_Return)}) {
                    QKeyEvent pulsada(QEvent::KeyPress, tecla, Qt::NoModifier);
                    QApplication::sendEvent(menu, &pulsada);
                }
            }
        });
        Pulsar(ventana, "CmdNuevo");
        agregar(ventana, {2});
        capturas.Guardar(principal, "FrmSelPre-SelPrePrp");
        Cerrar(principal, ventana);
    }
    if (QWidget* ventana = AbrirVentana(principal, "SelPrg")) {
        Pulsar(ventana, "CmdNuevo");
        ventana->findChild<Grilla*>("VfxPre")->setFocus();
        Procesar();
        capturas.Guardar(principal, "FrmSelPre-SelPrg");
        Cerrar(principal, ventana);
    }
    // La selección modal de cada fuente y el selector de prestaciones del reporte RAA.
    for (int fuente : {1, 2}) {
        QApplication::setActiveWindow(principal);
        FuenteSeleccionada = fuente;
        ProgramaSeleccionado = fuente == 2 ? 905 : 0;
        FrmOtrSelPre modal;
        modal.show();
        Procesar();
        capturas.Guardar(&modal, fuente == 2 ? "FrmOtrSelPre-P" : "FrmOtrSelPre-S");
    }
    {
        VentanaActual = QStringLiteral("QumPunRegRaa");
        FuenteSeleccionada = 1;
        ProgramaSeleccionado = 0;
        FrmOtrLisPre selector;
        selector.show();
        Procesar();
        selector.findChild<Grilla*>(QStringLiteral("VfxLis"))->setFocus();
        Procesar();
        capturas.Guardar(&selector, "FrmOtrLisPre");
    }
}

void CapturarPuntos(FrmMdi* principal, Capturas& capturas)
{
    EtapaActual = 4;
    principal->AplicarPerfilMenu();
    QWidget* puntos = AbrirVentana(principal, "AdmRegPun");
    if (!puntos) return;
    capturas.Guardar(principal, "FrmAdmRegPun-inicial");
    Pulsar(puntos, "CmdNuevo");
    Poner(puntos, "CboCla", QStringLiteral("C.S."));
    Teclear(puntos->findChild<QLineEdit*>(QStringLiteral("TxtNom")), QStringLiteral("PEDRO"));
    Poner(puntos, "CboTip", QStringLiteral("Establecimiento de Salud"));
    Poner(puntos, "CboNiv", QStringLiteral("Primer Nivel"));
    Poner(puntos, "CboEnv", QStringLiteral("Registro Manual"));
    Teclear(puntos->findChild<QLineEdit*>(QStringLiteral("TxtCod")), QStringLiteral("8001"));
    capturas.Guardar(principal, "FrmAdmRegPun-escribiendo");
    Poner(puntos, "TxtNom", QStringLiteral("PEDRO IGNACIO MUIBA ANEXO"));
    Poner(puntos, "TxtCod", QStringLiteral("800101"));
    Pulsar(puntos, "CmdAceptar");
    capturas.Guardar(principal, "FrmAdmRegPun-guardado");
    Cerrar(principal, puntos);
}

// Los documentos guardados del almacén: la lista de reportes de las entradas y una entrada
// elegida en ella, con su cabecera, sus líneas y su total.
void CapturarDocumentosAlmacen(FrmMdi* principal, Capturas& capturas)
{
    AbrirBaseDatos();
    ConexionActual().EjecutarGuion(
        "INSERT INTO TblFinanciamiento (FinId, FinNom, FinSgs) SELECT 1, 'SUS', 'S' "
        "WHERE NOT EXISTS (SELECT 1 FROM TblFinanciamiento WHERE FinId = 1);"
        "INSERT INTO TblFinanciamiento (FinId, FinNom, FinSgs) SELECT 2, 'SUMI', 'P' "
        "WHERE NOT EXISTS (SELECT 1 FROM TblFinanciamiento WHERE FinId = 2);"
        "INSERT INTO TblProveedores (ProId, ProNom, ProSts, ProAct, ProTip) VALUES "
        "(901, 'DROGUERIA INTI S.A.', 1, 1, 1), (902, 'LABORATORIOS BAGO DE BOLIVIA', 1, 1, 1);"
        "INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepSts, RepAct) VALUES "
        "(901, 'CARLOS', 'MENDOZA', 'ARIAS', 1, 1), (902, 'ROSA', 'CONDORI', NULL, 1, 1);"
        "INSERT INTO TblObservaciones (ObsId, ObsTxt) VALUES (901, 'Entrega parcial, el saldo llega en febrero.');"
        "INSERT INTO TblEntradas (EntId, ProId, RepId, EntDoc, ObsId) VALUES (1, 901, 901, 'FAC-001245', 901), "
        "(2, 902, 902, 'NR-7781', 0), (3, 901, 902, 'FAC-001311', 0);"
        "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, MovEnt, MovPos, "
        "MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) VALUES "
        "(1001, 10, 1, 1, 0, 1, 0, 0, 0, 1200, 0, 0, 0, 0, '0.35', '0', 1, 0, '2026-01-05', 0), "
        "(1002, 10, 2, 1, 0, 1, 0, 0, 0, 3000, 0, 0, 0, 0, '0.10', '0', 2, 0, '2026-01-05', 0), "
        "(1003, 10, 3, 1, 0, 1, 0, 0, 0, 500, 0, 0, 0, 0, '0.80', '0', 3, 0, '2026-01-05', 0), "
        "(1004, 10, 1, 2, 1, 2, 0, 0, 0, 600, 0, 0, 0, 0, '0.35', '0', 1, 0, '2026-01-12', 0), "
        "(1005, 10, 3, 1, 0, 3, 0, 0, 0, 250, 0, 0, 0, 0, '0.80', '0', 3, 0, '2026-01-20', 0);");
    EtapaActual = 11;
    principal->AplicarPerfilMenu();
    QWidget* vista = AbrirVentana(principal, "AlmRepEnt");
    if (!vista) return;
    capturas.Guardar(principal, "FrmAlmRep-inicial");
    capturas.GuardarDialogo(
        "FrmOtrLisAlm",
        [&] { Pulsar(vista, "CmdNuevo"); },
        [](QWidget* lista) {
            // La última fila (la entrada 1) elegida en la lista.
            if (auto* grilla = lista->findChild<Grilla*>(QStringLiteral("VfxLis"))) {
                grilla->setFocus();
                Procesar();
                grilla->FijarFila(grilla->Filas() - 1);
            }
            if (auto* aceptar = lista->findChild<QPushButton*>(QStringLiteral("CmdAceptar"))) aceptar->click();
        });
    Procesar();
    for (QWidget* caja : vista->findChildren<QLineEdit*>(QStringLiteral("TxtBu1"))) caja->setFocus();
    capturas.Guardar(principal, "FrmAlmRep-entrada");
    Cerrar(principal, vista);
}

// La lista de puntos de la que una ventana toma un punto: como la ve la distribución
// (sólo activos) y la modificación de puntos (todos, con la columna de activos).
void CapturarListaPuntos(Capturas& capturas)
{
    AbrirBaseDatos();
    ConexionActual().EjecutarGuion(R"(
INSERT INTO TblPuntos (PunId, PunTip, PunCod, PunNom, PunMax, PunMin, PunCla, PunNiv, PunTno, PunEnv, PunSts, PunAct)
  VALUES (91, 0, '800201', 'SAN JUAN DE DIOS', '4', '2', 'H', 'Segundo Nivel', 'Hospital', 'Registro Manual', 0, 1),
  (92, 0, '800305', 'VILLA VIRGINIA', '3.5', '1.5', 'P.S.', 'Primer Nivel', 'Establecimiento de Salud',
   'Archivo de Consolidación', 0, 0),
  (93, 0, '030101', 'ALALAY', '3', '1', 'C.S.', 'Primer Nivel', 'Establecimiento de Salud',
   'Archivo de Consolidación', 0, 1);
)");
    for (const char* codigo : {"DisDis", "AdmModPun"}) {
        FrmOtrLisPun lista(QString::fromLatin1(codigo));
        lista.show();
        Procesar();
        capturas.Guardar(&lista, QStringLiteral("FrmOtrLisPun-%1").arg(QLatin1String(codigo)));
    }
}

// El visor del IMMA guardado: el IMMA de enero y el IMMA-F de todas las fuentes, valorizado.
void CapturarVisorAlmacen(FrmMdi* principal, Capturas& capturas)
{
    AbrirBaseDatos();
    const int id = ConexionActual().Valor("SELECT max(IMMAId) FROM TblIMMAs WHERE GesId = 2").toInt();
    if (id <= 0) return;
    if (QWidget* visor = AbrirVentana(principal, "QumAlmRepImm")) {
        if (auto* imm = qobject_cast<FrmQumAlmRep*>(visor)) imm->CargarImm(id, 1, QStringLiteral("enero"));
        Procesar();
        capturas.Guardar(principal, "FrmQumAlmRep-imma");
        Cerrar(principal, visor);
    }
    // El código de todas las fuentes lo elige "&Nuevo" en su menú; aquí se abre con él.
    const FabricaVentana antes = RegistrarVentana(
        QStringLiteral("QumAlmRepImo"), [](const QString& codigo) { return new FrmQumAlmRep(codigo); });
    if (QWidget* visor = AbrirVentana(principal, "QumAlmRepImo")) {
        if (auto* imf = qobject_cast<FrmQumAlmRep*>(visor)) {
            imf->CargarImf(id, 1, QStringLiteral("enero"), QStringLiteral("TODAS"), 0, 0);
            Pulsar(imf, "ChkOpt");
        }
        capturas.Guardar(principal, "FrmQumAlmRep-immaf-valorizado");
        Cerrar(principal, visor);
    }
    RegistrarVentana(QStringLiteral("QumAlmRepImo"), antes);
    // La lista de los IMMA-F guardados de la fuente 2, por programa.
    VentanaActual = QStringLiteral("QumAlmRepImp");
    FrmOtrLisRsi lista(principal, principal);
    lista.show();
    Procesar();
    capturas.Guardar(&lista, "FrmOtrLisRsi-imp");
    VentanaActual = QStringLiteral("Mdi");
}

// El selector de representantes con su lista y el registro: nuevo con nombres parecidos
// y modificar.
void CapturarRepresentantes(Capturas& capturas)
{
    AbrirBaseDatos();
    ConexionActual().EjecutarGuion(
        "INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('2', 'LA PAZ', 'LP');"
        "INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepIde, DepCod, RepCel, RepCor, PrfId, "
        "CarId, RepSts, RepAct) VALUES (11, 'MARIA ELENA', 'GUTIERREZ', 'FLORES', '4567891', '2', '71234567', "
        "'maria@salud.bo', 1, 1, 1, 1), (12, 'JUAN CARLOS', 'MAMANI', 'QUISPE', '3214569', '7', '76543210', "
        "'juan@salud.bo', 1, 1, 0, 1), (13, 'ROSA', 'VARGAS', 'LIMA', '0', '8', '3456789', 'rosa@salud.bo', 1, 1, "
        "1, 0);");
    VentanaActual = QStringLiteral("AlmEnt");
    {
        FrmOtrLisRep selector;
        selector.show();
        Procesar();
        capturas.Guardar(&selector, "FrmOtrLisRep");
        if (auto* lista = selector.findChild<Grilla*>("VfxLis")) {
            lista->FijarFila(1);
            lista->setFocus();
        }
        capturas.Guardar(&selector, "FrmOtrLisRep-elegido");
    }
    VentanaActual = QStringLiteral("AdmModRep");
    {
        FrmOtrLisRep selector;
        selector.show();
        capturas.Guardar(&selector, "FrmOtrLisRep-AdmModRep");
    }
    {
        FrmOtrRegRep registro(true, 0);
        registro.show();
        Procesar();
        if (auto* nombres = registro.findChild<QLineEdit*>("TxtNom")) {
            nombres->setFocus();
            nombres->setText(QStringLiteral("MA"));
        }
        capturas.Guardar(&registro, "FrmOtrRegRep-nuevo");
    }
    {
        FrmOtrRegRep registro(false, 11);
        registro.show();
        capturas.Guardar(&registro, "FrmOtrRegRep-modificar");
    }
    VentanaActual = QStringLiteral("Mdi");
}

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    aplicacion.setQuitOnLastWindowClosed(false);
    CargarTraduccionesQt();
    const QDir salida(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("capturas"));
    if (!QDir().mkpath(salida.path())) {
        std::fprintf(stderr, "No se pudo crear la carpeta %s\n", qPrintable(salida.path()));
        return 1;
    }
    std::printf("Plataforma: %s\n", qPrintable(QGuiApplication::platformName()));

    QTemporaryDir carpeta;
    FijarCarpetaPrograma(carpeta.path());
    CrearBaseDatos(RutaPrograma(kArchivoBaseDatos));
    // Las páginas de ayuda, al lado del programa como en una instalación.
    const QString ayuda = QDir(QCoreApplication::applicationDirPath()).filePath("../programa/Ayuda");
    if (QDir(ayuda).exists()) {
        QDir().mkpath(RutaPrograma("Ayuda"));
        for (const QString& pagina : QDir(ayuda).entryList(QDir::Files))
            QFile::copy(QDir(ayuda).filePath(pagina), RutaPrograma("Ayuda/" + pagina));
    }

    MensajesConsola mensajes;
    ProgresoVentana progreso;
    ArchivosQt archivos;
    EscritorioCaptura escritorio;
    Servicios::Instalar(&mensajes, &progreso, &archivos, &escritorio);
    Capturas capturas(salida);

    Main();
    FrmLog* ingreso = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* log = qobject_cast<FrmLog*>(w)) ingreso = log;
    if (!ingreso) return 1;
    capturas.Guardar(ingreso, "FrmLog");
    ingreso->findChild<QLineEdit*>("TxtUsu")->setText("QUMA");
    ingreso->findChild<QLineEdit*>("TxtCon")->setText("KEBU");
    ingreso->findChild<QLineEdit*>("TxtCon")->setFocus();
    capturas.Guardar(ingreso, "FrmLog-escrito");
    ingreso->findChild<QPushButton*>("CmdAceptar")->click();
    Procesar();

    FrmMdi* principal = FrmMdi::Principal();
    if (!principal) {
        std::fprintf(stderr, "No se pudo ingresar.\n");
        return 1;
    }
    capturas.Guardar(principal, "FrmMdi-actualizacion");
    NombreUsuario = QStringLiteral("ANA");
    EtapaActual = 11;
    principal->AplicarPerfilMenu();
    capturas.Guardar(principal, "FrmMdi-etapa11");

    if (auto* menu = principal->findChild<QMenu*>("MnuQum")) {
        menu->popup(principal->mapToGlobal(QPoint(0, principal->menuBar()->height())));
        capturas.Guardar(menu, "FrmMdi-menu-QUMA");
        if (auto* puntos = principal->findChild<QMenu*>("MnuQumPun")) {
            puntos->popup(menu->geometry().topRight());
            capturas.Guardar(puntos, "FrmMdi-menu-Puntos");
            puntos->hide();
        }
        menu->hide();
    }
    if (auto* menu = principal->findChild<QMenu*>("MnuAdm")) {
        menu->popup(principal->mapToGlobal(QPoint(0, principal->menuBar()->height())));
        capturas.Guardar(menu, "FrmMdi-menu-Administracion");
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
        capturas.Guardar(principal, "FrmAdmRegUsu-nuevo");
        usuarios->findChild<QPushButton*>(QStringLiteral("CmdAceptar"))->click();
        capturas.Guardar(principal, "FrmAdmRegUsu-guardado");
        usuarios->findChild<QPushButton*>(QStringLiteral("CmdCancelar"))->click();
    }

    // Las ventanas de registro de la institución, listas para escribir (después de Nuevo).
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
            continue;
        }
        const QString nombre = hija->widget()->objectName();
        if (auto* nuevo = hija->widget()->findChild<QPushButton*>("CmdNuevo")) nuevo->click();
        capturas.Guardar(principal, nombre + "-nuevo");
        QList<QLineEdit*> cajas = hija->widget()->findChildren<QLineEdit*>();
        for (int i = 0; i < cajas.size() && i < registro.textos.size(); ++i) cajas[i]->setText(registro.textos[i]);
        if (auto* aceptar = hija->widget()->findChild<QPushButton*>("CmdAceptar")) aceptar->click();
        capturas.Guardar(principal, nombre + "-guardado");
        principal->CerrarVentana(hija->widget());
        principal->AplicarPerfilMenu();
    }

    // El reporte de datos administrativos lleno, con una institución y un libro.
    AbrirBaseDatos();
    ConexionActual().EjecutarGuion(
        "INSERT INTO TblResponsables (ResId, ResNom, ResApe, ResApm, ResIde, DepCod, PrfId, CarId) VALUES "
        "(1, 'JORGE', 'VACA', 'DIEZ', '3214569', '7', 1, 1);"
        "UPDATE TblAdministrativos SET AdmCod = '701', AdmTip = 0, DepCod = '7', AdmRed = 'RED NORTE INTEGRADA', "
        "AdmMun = 'WARNES', AdmCla = 'C.S.', AdmIns = 'LOS POZOS', AdmDir = 'AV. SUCRE 123, ZONA NORTE', "
        "AdmTel = '3-3456789', AdmNiv = 4, ResId = 1;"
        "INSERT INTO TblRedes (RedCod, DepCod, RedNom) VALUES ('701', '7', 'RED NORTE INTEGRADA');"
        "UPDATE TblUsuarios SET UsuFch = '2016-04-15' WHERE UsuId = 1;"
        "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelAct) VALUES (1, 1, 'M001', 'A', 1), "
        "(2, 1, 'M002', 'B', 1), (3, 2, 'I001', 'C', 1), (4, 4, 'OM1', 'D', 1);"
        "INSERT INTO TblGestion (GesId, GesNro, GesAct) VALUES (1, 2017, 0);"
        "INSERT INTO TblMovimientos (MvsId, MvsTip, MvsCla) VALUES (1, 'Compra', 'Entrada');"
        "INSERT INTO TblMovimiento (MovId, MvsId, SelId, MovFch) VALUES (1, 1, 1, '2018-07-20');");
    if (QWidget* reporte = AbrirVentana(principal, "AdmRepAdm")) {
        capturas.Guardar(principal, "FrmAdmRepAdm");
        Pulsar(reporte, "CmdNuevo");
        capturas.Guardar(principal, "FrmAdmRepAdm-nuevo");
        Cerrar(principal, reporte);
    }

    // La selección de suministros: trabajando con una fila agregada, aceptada y la forma modal.
    AbrirBaseDatos();
    ConexionActual().EjecutarGuion(
        "INSERT INTO TblMedicamentos (MedCod, MedNom, MedFof, MedCon) VALUES "
        "('A0110', 'AMOXICILINA', 'CAPSULA', '500 MG'), ('A0120', 'AMOXICILINA', 'POLVO PARA SUSPENSION ORAL', "
        "'250 MG/5 ML'), ('P0210', 'PARACETAMOL', 'COMPRIMIDO', '500 MG'), ('I0310', 'IBUPROFENO', 'COMPRIMIDO', "
        "'400 MG'), ('S0410', 'SALES DE REHIDRATACION ORAL', 'POLVO PARA SOLUCION ORAL', '27.9 G');"
        "INSERT INTO TblInsumos (InsCod, InsNom, InsFof, InsCon) VALUES ('J0110', 'JERINGA DESCARTABLE', "
        "'CON AGUJA 21G X 1 1/2', '5 ML'), ('G0210', 'GASA ESTERIL', 'PAQUETE', '10 CM X 10 CM');");
    EtapaActual = 5;
    principal->AplicarPerfilMenu();
    if (principal->AbrirVentanaOpcion(QStringLiteral("SelMedEse"))) {
        QWidget* ventana = principal->AreaVentanas()->activeSubWindow()->widget();
        ventana->findChild<QPushButton*>("CmdNuevo")->click();
        for (int fila : {1, 3}) {
            auto* catalogo = ventana->findChild<Grilla*>("VfxSum");
            catalogo->FijarFila(fila);
            catalogo->setFocus();
            Procesar();
            ventana->findChild<QPushButton*>("CmdAgregar")->click();
        }
        ventana->findChild<Grilla*>("VfxSel")->setFocus();
        capturas.Guardar(principal, "FrmSelSum-trabajo");
        ventana->findChild<QPushButton*>("CmdAceptar")->click();
        capturas.Guardar(principal, "FrmSelSum-aceptada");
        ventana->findChild<QPushButton*>("CmdCancelar")->click();
        Procesar();
    }
    {
        FrmOtrSelSum modal(2);
        modal.show();
        capturas.Guardar(&modal, "FrmOtrSelSum");
    }

    // El informe mensual del almacén de enero: generado y guardado.
    ConexionActual().EjecutarGuion(
        "INSERT INTO TblGestion (GesId, GesNro, GesAct) VALUES (2, 2026, 1);"
        "UPDATE TblSeleccion SET SelNom = 'AMOXICILINA', SelFof = 'CAPSULA', SelCon = '500 MG', SelCos = '0.35' "
        "WHERE SelId = 1;"
        "UPDATE TblSeleccion SET SelNom = 'PARACETAMOL', SelFof = 'TABLETA', SelCon = '500 MG', SelCos = '0.10' "
        "WHERE SelId = 2;"
        "UPDATE TblSeleccion SET SelNom = 'JERINGA DESCARTABLE', SelFof = 'CON AGUJA 21G', SelCon = '5 ML', "
        "SelCos = '0.80' WHERE SelId = 3;"
        "INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotAct, LotGen, LotNac) VALUES "
        "(1, 'AMX-2201', '2027-06-30', '0.35', 1, 1, 0), (2, 'PCT-0917', '2027-09-30', '0.10', 1, 1, 1), "
        "(3, 'JER-5510', '2028-01-31', '0.80', 1, 0, 0);"
        "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, MovEnt, MovPos, MovSal, MovNeg, LotId, MovFch) "
        "VALUES (2, 1, 1, 1, 0, 1200, 0, 0, 0, 1, '2026-01-05'), (3, 1, 1, 1, 0, 0, 0, 350, 0, 1, '2026-01-20'), "
        "(4, 1, 2, 2, 1, 3000, 0, 0, 0, 2, '2026-01-08'), (5, 1, 2, 2, 1, 0, 0, 1250, 0, 2, '2026-01-22'), "
        "(6, 1, 3, 3, 0, 500, 0, 0, 0, 3, '2026-01-12'), (7, 1, 3, 3, 0, 0, 20, 0, 5, 3, '2026-01-28');");
    GestionActual = 2026;
    if (QWidget* imm = AbrirVentana(principal, "QumAlmImm")) {
        Pulsar(imm, "CmdNuevo");
        if (auto* mes = imm->findChild<QComboBox*>(QStringLiteral("CboMes"))) mes->setCurrentIndex(0);
        Pulsar(imm, "CmdGenerar");
        capturas.Guardar(principal, "FrmQumAlmImm-generado");
        Pulsar(imm, "CmdAceptar");
        capturas.Guardar(principal, "FrmQumAlmImm-guardado");
        Cerrar(principal, imm);
    }
    CapturarVisorAlmacen(principal, capturas);

    // El selector de suministros: lleno, con la fila elegida, y reducido (sin ningún
    // suministro de costo "0" para el inventario inicial; los costos vuelven después).
    {
        VentanaActual = QStringLiteral("AlmEnt");
        FrmOtrLisSel selector;
        selector.show();
        Procesar();
        selector.findChild<Grilla*>(QStringLiteral("VfxLis"))->setFocus();
        capturas.Guardar(&selector, "FrmOtrLisSel");
        VentanaActual = QStringLiteral("AlmIni");
        ConexionActual().EjecutarGuion("SAVEPOINT capturaSelector; UPDATE TblSeleccion SET SelCos = '1' "
                                       "WHERE SelCos = '0';");
        FrmOtrLisSel reducido;
        reducido.show();
        capturas.Guardar(&reducido, "FrmOtrLisSel-reducido");
        AbrirBaseDatos();
        ConexionActual().EjecutarGuion("ROLLBACK TO capturaSelector; RELEASE capturaSelector;");
    }

    progreso.Iniciar(QStringLiteral("Consolidando..."), 100);
    progreso.Avanzar(62);
    capturas.Guardar(progreso.Ventana(), "FrmOtrPrg");
    progreso.Terminar();

    CargarEjemplos();

    // Las ventanas de las áreas, hijas de la principal: se captura la principal entera.
    QWidget* ventana = AbrirVentana(principal, "AdmActMed");
    if (ventana) capturas.Guardar(principal, "FrmAdmAct-medicamentos");
    Cerrar(principal, ventana);

    // Listas de referencia y administrativas, cargadas.
    for (const char* codigo : {"AdmRefEst", "AdmRefRea", "AdmRepPun", "AdmRepGes"}) {
        ventana = AbrirVentana(principal, codigo);
        if (!ventana) continue;
        Pulsar(ventana, "CmdNuevo");
        capturas.Guardar(principal, ventana->objectName() + QLatin1Char('-') + codigo);
        Cerrar(principal, ventana);
    }

    ventana = AbrirVentana(principal, "AdmAce");
    if (ventana) {
        Pulsar(ventana, "CmdNuevo");
        capturas.Guardar(principal, "FrmAdmAce");
        // La ayuda de la ventana, al lado de la principal.
        if (FrmAyuMod* visor = FrmAyuMod::Mostrar(principal)) {
            capturas.Guardar(visor, "FrmAyuMod-AdmAce");
            capturas.GuardarPantalla("FrmAyuMod-AdmAce-pantalla");
            visor->close();
        }
    }
    Cerrar(principal, ventana);

    ventana = AbrirVentana(principal, "AdmHerBac");
    if (ventana) {
        capturas.Guardar(principal, "FrmAdmHerBac");
        Pulsar(ventana, "CmdNuevo");
        Pulsar(ventana, "OptGua");
        capturas.Guardar(principal, "FrmAdmHerBac-guardar");
        capturas.GuardarDialogo(
            "Dialogo-guardar",
            [&] {
                archivos.ElegirArchivoGuardar(QStringLiteral("Guardar Back Up (Sistema QUMA)"),
                                              QStringLiteral("Back Up (Sistema QUMA) (*.qum)|*.qum"),
                                              RutaPrograma("2000-01-01_SN"));
            },
            [](QWidget* dialogo) { QMetaObject::invokeMethod(dialogo, "reject", Qt::QueuedConnection); });
        MensajesQt cajas;
        capturas.GuardarDialogo(
            "Mensaje-pregunta",
            [&] { cajas.Preguntar(IconoMensaje::Pregunta, QStringLiteral("¿Esta seguro que desea salir?")); },
            [](QWidget* dialogo) { QMetaObject::invokeMethod(dialogo, "reject", Qt::QueuedConnection); });
    }
    Cerrar(principal, ventana);

    CapturarInstitucion(principal, capturas);
    CapturarPuntos(principal, capturas);
    CapturarListaPuntos(capturas);
    CapturarEliminacionAlmacen(principal, capturas, mensajes, progreso, escritorio, archivos);
    CapturarConsolidacion(principal, capturas);
    CapturarExportacionAC(principal, capturas, mensajes, progreso, escritorio, archivos);
    CapturarPrestaciones(principal, capturas);
    CapturarDocumentosAlmacen(principal, capturas);
    CapturarRepresentantes(capturas);

    CerrarBaseDatos();
    return capturas.Bien() ? 0 : 1;
}
