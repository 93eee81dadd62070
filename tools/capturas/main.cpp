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
//
// Las capturas de cada área están en su propio archivo (Capturas<Área>.cpp) y corren al final.

#include "shell/Main.h"
#include "database/CrearBaseDatos.h"
#include "lists/widgets/FrmOtrLisRsi.h"
#include "platform/widgets/ColocacionVentanas.h"
#include "platform/widgets/Grilla.h"
#include "platform/widgets/ServiciosQt.h"
#include "selection/widgets/FrmOtrLisSel.h"
#include "selection/widgets/FrmOtrSelSum.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/LocaleNumericoC.h"
#include "shared/Programa.h"
#include "shared/ProveedorCifrado.h"
#include "shared/Servicios.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmAyuMod.h"
#include "shell/FrmLog.h"
#include "shell/FrmMdi.h"
#include "shell/FrmOtrPrg.h"
#include "shell/FrmOtrUsb.h"
#include "shell/Ventanas.h"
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

#include "Capturas.h"

namespace {

// Unas pocas filas para que las listas muestren algo: códigos que empiezan con 8 y con 0,
// nombres largos y las áreas.
void CargarEjemplos()
{
    AbrirBaseDatos();
    EscribirGuionMuestra(R"(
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
    const FabricaVentana antes = RegistrarVentana(QStringLiteral("QumAlmRepImo"),
                                                  [](const QString& codigo) { return new FrmQumAlmRep(codigo); });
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

}  // namespace

int main(int argc, char* argv[])
{
    IniciarMotor();  // antes de abrir cualquier base y de cualquier otro hilo
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    FijarLocaleNumericoC();  // como el programa
    aplicacion.setQuitOnLastWindowClosed(false);
    FijarIdiomaCastellano();
    CargarTraduccionesQt();
    InstalarColocacionVentanas();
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
    FijarEtapaCaptura(11);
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
        EscribirGuionMuestra(
            "INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('7', 'SANTA CRUZ', 'SC');"
            "INSERT INTO TblProfesiones (PrfId, PrfNom) VALUES (1, 'BIOQUIMICO FARMACEUTICO');"
            "INSERT INTO TblCargos (CarId, CarNom) VALUES (1, 'RESPONSABLE DE FARMACIA');"
            "INSERT INTO TblDispensadores (DsrId, DsrNom, DsrApe, DsrApm, DsrAct) VALUES (1, 'LUIS ALBERTO', "
            "'QUISPE', 'MAMANI', 1);"
            "INSERT INTO TblUsuarios (UsuId, UsuNom, UsuPsw, DsrId, UsuAct) VALUES (1, 'LUIS', '', 1, 0);");
        QWidget* usuarios = principal->findChild<QWidget*>(QStringLiteral("FrmAdmRegUsu"));
        usuarios->findChild<QPushButton*>(QStringLiteral("CmdNuevo"))->click();
        const std::pair<const char*, const char*> campos[] =
            {{"TxtNom", "MARIA ELENA"}, {"TxtApe", "PEÑA"},     {"TxtApm", "ROJAS"},
             {"TxtIde", "4567891"},     {"TxtCel", "71234567"}, {"TxtCor", "maria.pena@salud.bo"},
             {"TxtUsu", "MARIA"},       {"TxtCo1", "CLAVE1"},   {"TxtCo2", "CLAVE1"}};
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
    EscribirGuionMuestra(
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
    EscribirGuionMuestra(
        "INSERT INTO TblMedicamentos (MedCod, MedNom, MedFof, MedCon) VALUES "
        "('A0110', 'AMOXICILINA', 'CAPSULA', '500 MG'), ('A0120', 'AMOXICILINA', 'POLVO PARA SUSPENSION ORAL', "
        "'250 MG/5 ML'), ('P0210', 'PARACETAMOL', 'COMPRIMIDO', '500 MG'), ('I0310', 'IBUPROFENO', 'COMPRIMIDO', "
        "'400 MG'), ('S0410', 'SALES DE REHIDRATACION ORAL', 'POLVO PARA SOLUCION ORAL', '27.9 G');"
        "INSERT INTO TblInsumos (InsCod, InsNom, InsFof, InsCon) VALUES ('J0110', 'JERINGA DESCARTABLE', "
        "'CON AGUJA 21G X 1 1/2', '5 ML'), ('G0210', 'GASA ESTERIL', 'PAQUETE', '10 CM X 10 CM');");
    FijarEtapaCaptura(5);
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
    // Los insumos con sus medidas: las jeringas en un renglón, los nombres largos partidos.
    EscribirGuionMuestra(
        "INSERT INTO TblInsumos (InsCod, InsNom, InsFof, InsCon) VALUES "
        "('IN0102', 'Jeringa descartable con aguja', 'Unidad', '5 mL 21G x 1 1/2\"'), "
        "('IN0103', 'Jeringa descartable con aguja', 'Unidad', '10 mL 21G x 1 1/2\"'), "
        "('IN0701', 'Mascarilla quirúrgica descartable', 'Unidad', 'Tres pliegues'), "
        "('IN0602', 'Sutura de catgut crómico con aguja', 'Sobre', '2/0');");
    if (principal->AbrirVentanaOpcion(QStringLiteral("SelInsEse"))) {
        QWidget* ventana = principal->AreaVentanas()->activeSubWindow()->widget();
        ventana->findChild<QPushButton*>("CmdNuevo")->click();
        auto* catalogo = ventana->findChild<Grilla*>("VfxSum");
        catalogo->FijarFila(1);
        catalogo->setFocus();
        Procesar();
        capturas.Guardar(principal, "FrmSelSum-insumos");
        ventana->findChild<QPushButton*>("CmdCancelar")->click();
        Procesar();
        capturas.Guardar(principal, "FrmSelSum-insumos-cancelada");
        ventana->findChild<QPushButton*>("CmdCancelar")->click();
        Procesar();
    }
    {
        FrmOtrSelSum modal(2);
        modal.show();
        capturas.Guardar(&modal, "FrmOtrSelSum");
    }

    // El informe mensual del almacén de enero: generado y guardado.
    EscribirGuionMuestra(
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
        {
            // Los costos cambian sólo mientras se captura, guardados como todo guardado: la
            // ventana avisa con la base suelta. Luego vuelven a ser los de antes.
            EscribirGuionMuestra(
                "CREATE TEMP TABLE qCostosCaptura AS SELECT SelId FROM TblSeleccion WHERE SelCos = '0';"
                "UPDATE TblSeleccion SET SelCos = '1' WHERE SelCos = '0'");
            FrmOtrLisSel reducido;
            reducido.show();
            capturas.Guardar(&reducido, "FrmOtrLisSel-reducido");
            EscribirGuionMuestra(
                "UPDATE TblSeleccion SET SelCos = '0' WHERE SelId IN (SELECT SelId FROM temp.qCostosCaptura);"
                "DROP TABLE temp.qCostosCaptura");
        }
        AbrirBaseDatos();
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

    // El registro de errores y sugerencias (F7): al abrirse y con una descripción a medio
    // escribir, que muestra los registros parecidos; y la herramienta de archivos ocultos USB.
    AbrirBaseDatos();
    EscribirGuionMuestra(
        "INSERT INTO TblErrores (ErrId, ErrVen, ErrNom, ErrTip, ErrSis, ErrFch) VALUES "
        "(1, 'AlmEnt', 'EL TOTAL DE LA ENTRADA NO SE ACTUALIZA AL QUITAR UNA LINEA', 'Error', '12.4.4', "
        "'2026-02-10 09:15:00'), (2, 'AlmEnt', 'EL TOTAL DEBERIA MOSTRAR TAMBIEN LA CANTIDAD DE LINEAS', "
        "'Sugerencia', '12.4.4', '2026-02-11 16:40:00');");
    if (QWidget* registro = AbrirVentana(principal, "AyuRep")) {
        capturas.Guardar(registro, "FrmAyuRep");
        if (auto* descripcion = registro->findChild<QWidget*>(QStringLiteral("TxtErr")))
            Teclear(descripcion, QStringLiteral("EL TOTAL"));
        capturas.Guardar(registro, "FrmAyuRep-escribiendo");
        registro->close();
        Procesar();
    }
    if (QWidget* usb = FrmOtrUsb::Mostrar()) {
        capturas.Guardar(usb, "FrmOtrUsb");
        usb->close();
        Procesar();
    }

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

    // Las capturas de cada área, en su archivo.
    RegistroCaptura::CorrerTodas({principal, capturas, mensajes, progreso, escritorio, archivos});

    CerrarBaseDatos();
    return capturas.Bien() ? 0 : 1;
}
