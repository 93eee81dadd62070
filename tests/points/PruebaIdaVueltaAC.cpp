/*
 * Takes a monthly AC file from one installation to another through the real export and import
 * windows, using two program folders in one test process. The fixture prepares a template
 * database; each case copies it into a folder, makes that folder current and adds only what that
 * side needs. The order is fixed: install and seed the sender, export, install the receiver,
 * register the sender as its point, import, then query. The connection and the session values are
 * global, so only one installation is current at a time, and the exported file is what passes
 * between them.
 */
#include "admin/widgets/FrmAdmHerExp.h"
#include "points/widgets/FrmQumPunImp.h"

#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Programa.h"
#include "shared/ValoresCompartidos.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "support/AprobarValidaciones.h"
#include "support/ArchivosHostiles.h"
#include "support/BasesAntiguas.h"
#include "support/EntornoPrueba.h"
#include "support/LocaleCambiado.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <map>
#include <string>

namespace {

// Year used by the TblGestion row, the session and the seeded reports. The expected row in the
// first test spells out 2026, so a change here has to be made there too.
constexpr int kGestionIdaVuelta = 2026;

// Ida y vuelta de un AC: la instalación que envía lo exporta con su ventana de exportación,
// en su propia carpeta de programa; la del nivel de arriba, en otra, lo elige con "...",
// aprueba cada vista, lo lee y guarda el mes como reporte del punto.
class IdaVueltaAC : public PruebaQuma {
protected:
    // Builds the template that Instalacion copies, so rows inserted here exist at both ends.
    // Anything that belongs to one side only has to be added after the copy.
    IdaVueltaAC()
    {
        CrearBasePrincipal();
        auto bd = BaseDatos::Abrir(Ruta("bdQuma.mdb"), Configuracion::ClaveBaseDatos());
        // Las dos instalaciones con la misma actualización aplicada.
        bd->Ejecutar("DELETE FROM TblActualizaciones");
        Insertar(*bd, "TblActualizaciones",
                 {{"ActId", 1},
                  {"ActNom", "Actualización de Medicamentos"},
                  {"ActFch", QDate(2026, 3, 1)},
                  {"ActAct", 1}});
        bd->Ejecutar("DELETE FROM TblGestion");
        // GesId 2 is the key that the IMMC, RAAC and CPTC headers in SembrarEnvio refer to, while
        // the IMM and CPT rows carry the year number itself.
        Insertar(*bd, "TblGestion", {{"GesId", 2}, {"GesNro", kGestionIdaVuelta}, {"GesDir", "0"}, {"GesAct", 1}});
        Insertar(*bd, "TblDepartamentos", {{"DepCod", "02"}, {"DepNom", "LA PAZ"}, {"DepSgs", "LPZ"}});
    }
    // Closes any connection that a case left open, before the base fixture is destroyed.
    ~IdaVueltaAC() override { CerrarBaseDatos(); }

    // Una carpeta de programa con la base de la plantilla, y la conexión y los valores de esa instalación.
    QString Instalacion(const QString& nombre, int nivel, const QString& codigo)
    {
        // The connection is global, so the previous installation has to be closed before the copy
        // in the new folder can be opened.
        CerrarBaseDatos();
        const QString carpetaInstalacion = Ruta(nombre);
        QDir().mkpath(carpetaInstalacion);
        // QFile::copy refuses to overwrite, so the folder name must be new within the test;
        // callers append the level or the locale for this. The check is EXPECT because a fatal
        // ASSERT needs a function that returns void.
        EXPECT_TRUE(QFile::copy(Ruta("bdQuma.mdb"), carpetaInstalacion + "/bdQuma.mdb"));
        ReiniciarValoresCompartidos();
        FijarCarpetaPrograma(carpetaInstalacion);
        AbrirBaseDatos();
        // Gives the copy its identity. The sender gets code 123, the same PunCod that the receiver
        // stores for its point 8; the receiver itself uses 900.
        EscribirBase(ConexionActual(),
                     "UPDATE TblAdministrativos SET AdmNiv = ?, AdmCod = ?, AdmCla = 'RED', "
                     "AdmIns = 'CENTRAL', AdmCt3 = 1, DepCod = '02'",
                     {nivel, codigo});
        CerrarBaseDatos();
        // Assigned after the reset and the opening, so neither can overwrite them. Importar later
        // changes the stage from 10 to 9.
        GestionActual = kGestionIdaVuelta;
        EtapaActual = 10;
        UsuarioActual = 1;
        return carpetaInstalacion;
    }

    // Lo que la instalación que envía consolidó en el mes, con todas sus columnas: su
    // IMMC y RAAC, un punto suyo con su IMM, y en fin de trimestre el CPTC y su supervisión.
    void SembrarEnvio(int mes)
    {
        AbrirBaseDatos();
        BaseDatos& bd = ConexionActual();
        Transaccion transaccion(bd);
        Insertar(bd, "TblSeleccion",
                 {{"SelId", 1},
                  {"SelTip", 1},
                  {"SelCod", "A1"},
                  {"SelNom", "PARACETAMOL"},
                  {"SelFof", "TABLETA"},
                  {"SelCon", "500 mg"},
                  {"SelAct", 1}});
        // The 3, 2 and 2 in IMMCReg, IMMCRep and IMMCCon are what the first test expects back in
        // IMMReg, IMMRep and IMMCon of point 8.
        Insertar(bd, "TblIMMCs",
                 {{"IMMCId", 1},
                  {"IMMCNro", mes},
                  {"IMMCMes", "x"},
                  {"IMMCReg", 3},
                  {"IMMCRep", 2},
                  {"IMMCCon", 2},
                  {"GesId", 2},
                  {"UsuId", 1}});
        CamposFila linea{{"IMMCId", 1}, {"SelId", 1}};
        static const char* const kCantidades[15] = {"IMMCSMS", "IMMCSMP", "IMMCSMV", "IMMCRMS", "IMMCRMP",
                                                    "IMMCRMV", "IMMCCMS", "IMMCCMP", "IMMCCMV", "IMMCAPS",
                                                    "IMMCAPP", "IMMCAPV", "IMMCANS", "IMMCANP", "IMMCANV"};
        // Each column gets its own number, from 10 in IMMCSMS to 24 in IMMCANV, so a value can be
        // traced to its column. The first test reads the 10 back as IMMSMS.
        for (int i = 0; i < 15; ++i) linea.push_back({kCantidades[i], 10 + i});
        Insertar(bd, "TblIMMC", linea);
        Insertar(bd, "TblFinanciamiento", {{"FinId", 1}, {"FinNom", "SUS"}, {"FinSgs", "S"}});
        Insertar(bd, "TblRAACs",
                 {{"RAACId", 1},
                  {"GesId", 2},
                  {"FinId", 1},
                  {"PrgId", 0},
                  {"RAACNro", mes},
                  {"RAACMes", "x"},
                  {"RAACReg", 3},
                  {"RAACRep", 2},
                  {"RAACCon", 2}});
        Insertar(bd, "TblPrestacion",
                 {{"PreId", 1}, {"PreCod", "P1"}, {"PreNom", "PARTO"}, {"FinId", 1}, {"PrgId", 0}, {"PreAct", 1}});
        Insertar(bd, "TblRAAC", {{"RAACId", 1}, {"PreId", 1}, {"RAACNro", 2}, {"RAACCos", "1.5"}, {"RAACSum", "3"}});
        Insertar(bd, "TblPuntos",
                 {{"PunId", 1},
                  {"PunCod", "11"},
                  {"PunCla", "P.S."},
                  {"PunNom", "ALTO"},
                  {"PunEnv", "Manual"},
                  {"PunAct", 1}});
        Insertar(bd, "TblIMMs",
                 {{"IMMId", 1}, {"PunId", 1}, {"IMMNro", mes}, {"IMMGes", kGestionIdaVuelta}, {"IMMCon", 1}});
        Insertar(bd, "TblIMM", {{"IMMId", 1}, {"SelId", 1}});
        // Only a month that closes a quarter gets these rows: 6 % 3 is 0 and gives quarter 2,
        // while 4 leaves 1 and skips them. With them the import has five views to approve instead
        // of three.
        if (mes % 3 == 0) {
            const int trimestre = mes / 3;
            Insertar(bd, "TblCPTCs", {{"CPTCId", 1}, {"CPTCNro", trimestre}, {"GesId", 2}});
            Insertar(bd, "TblCPTs", {{"CPTId", 1}, {"PunId", 1}, {"CPTNro", trimestre}, {"CPTGes", kGestionIdaVuelta}});
            Insertar(bd, "TblRepresentantes",
                     {{"RepId", 1},
                      {"RepNom", "ANA"},
                      {"RepApe", "LOPEZ"},
                      {"RepApm", "VARGAS"},
                      {"RepIde", "555"},
                      {"DepCod", "02"},
                      {"PrfId", 4},
                      {"CarId", 5},
                      {"RepCel", "7"},
                      {"RepCor", "c@d.bo"},
                      {"RepSts", 1},
                      {"RepAct", 1}});
            Insertar(bd, "TblSupervisiones",
                     {{"SupId", 1},
                      {"PunId", 0},
                      {"InsId", 0},
                      {"InsCod", "0"},
                      {"SupNro", trimestre},
                      {"SupTri", "Trimestre"},
                      {"SupGes", kGestionIdaVuelta},
                      {"RepId", 1}});
        }
        transaccion.Confirmar();
        CerrarBaseDatos();
    }

    // La ventana de exportación: "&Nuevo", el mes y "&Aceptar" con el archivo elegido.
    void Exportar(int mes, const QString& destino)
    {
        FrmAdmHerExp ventana;
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        QTest::mouseClick(ventana.findChild<QPushButton*>("CmdNuevo"), Qt::LeftButton);
        auto* meses = ventana.findChild<QComboBox*>("CboMes");
        meses->setFocus();
        // Stops one entry short and lets the Down key reach the month as a user would, since
        // setCurrentIndex alone does not emit the activated signal. For month 4 the index is set
        // to 2 and the key moves it to 3, that is, mes - 1.
        meses->setCurrentIndex(mes - 2);
        QTest::keyClick(meses, Qt::Key_Down);
        // A failed ASSERT leaves only this method, not the test: the caller goes on to the
        // receiver without an exported file.
        ASSERT_EQ(meses->currentIndex(), mes - 1);
        // Both answers are queued before the click, because mouseClick returns only once the slot
        // has run and nothing could answer a dialog in between.
        servicios.ElegirArchivos({destino});
        servicios.Responder({true});
        QTest::mouseClick(ventana.findChild<QPushButton*>("CmdAceptar"), Qt::LeftButton);
        ASSERT_TRUE(QFile::exists(destino)) << servicios.Textos().join('|').toStdString();
    }

    // La instalación de arriba tiene a la que envía como su punto 8, código "123".
    void RegistrarPuntoEmisor()
    {
        AbrirBaseDatos();
        Transaccion transaccion(ConexionActual());
        Insertar(ConexionActual(), "TblPuntos",
                 {{"PunId", 8},
                  {"PunCod", "123"},
                  {"PunCla", "C.S."},
                  {"PunNom", "SAN PEDRO"},
                  {"PunTno", "URBANO"},
                  {"PunAct", 1}});
        transaccion.Confirmar();
        CerrarBaseDatos();
    }

    // La ventana de importación para el punto 8: "..." con el archivo elegido, cada vista
    // aprobada y "&Aceptar", que guarda el mes como reporte del punto.
    void Importar(const QString& archivo, int vistas)
    {
        EtapaActual = 9;
        VentanaActual = QStringLiteral("QumPunImp");
        // The same servicios object already served Exportar, so it is cleared to keep that run out
        // of the texts checked here.
        servicios.Limpiar();
        FrmQumPunImp importacion;
        importacion.show();
        QApplication::setActiveWindow(&importacion);
        importacion.CargarPunto(8, QStringLiteral("123"), QStringLiteral("C.S. SAN PEDRO"), QStringLiteral("URBANO"));
        servicios.ElegirArchivos({archivo});
        {
            // Lives only in this block: it approves the views while the file is read, and the
            // later confirmation is answered by Responder. Its count has to be read before it is
            // destroyed.
            AprobarValidaciones aprobar(servicios);
            QTest::mouseClick(importacion.findChild<QPushButton*>("CmdArchivo"), Qt::LeftButton);
            EXPECT_EQ(aprobar.Aprobadas(), vistas);
        }
        EXPECT_EQ(servicios.UltimoTexto(), "La información se importó y consolidó correctamente.")
            << servicios.Textos().join('|').toStdString();
        EXPECT_EQ(importacion.findChild<QLineEdit*>("TxtPun")->text(), "123");
        servicios.Responder({true});
        QTest::mouseClick(importacion.findChild<QPushButton*>("CmdAceptar"), Qt::LeftButton);
        EXPECT_TRUE(servicios.UltimoTexto().startsWith(
            "Los registros del archivo de consolidación (AC) se guardaron correctamente."))
            << servicios.UltimoTexto().toStdString();
    }
};

TEST_F(IdaVueltaAC, UnArchivoExportadoSeImportaEnElNivelDeArriba)
{
    struct Caso {
        int nivelEmisor;
        int nivelReceptor;
        int mes;
    };
    const Caso casos[] = {{.nivelEmisor = 1, .nivelReceptor = 2, .mes = 4},
                          {.nivelEmisor = 4, .nivelReceptor = 5, .mes = 6}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nivelEmisor);
        const QString sufijo = QString::number(caso.nivelEmisor);
        Instalacion("emisor" + sufijo, caso.nivelEmisor, QStringLiteral("123"));
        SembrarEnvio(caso.mes);
        // Lies beside the installation folders, not inside one, so the path stays valid after the
        // switch to the receiver.
        const QString destino = Ruta("envio" + sufijo + ".con");
        Exportar(caso.mes, destino);

        Instalacion("receptor" + sufijo, caso.nivelReceptor, QStringLiteral("900"));
        RegistrarPuntoEmisor();
        AbrirBaseDatos();
        const QStringList antes = LeerFilas(ConexionActual(), "SELECT count(*) FROM TblIMMs");
        CerrarBaseDatos();
        Importar(destino, caso.mes % 3 == 0 ? 5 : 3);
        AbrirBaseDatos();
        // For month 4 the row is 8 4 2026 3 2 2: the sender's consolidated month has become a
        // single report of point 8, with its counters carried over.
        EXPECT_EQ(LeerFilas(ConexionActual(),
                            "SELECT PunId, IMMNro, IMMGes, IMMReg, IMMRep, IMMCon FROM TblIMMs "
                            "WHERE PunId = 8"),
                  QStringList({QStringLiteral("8 %1 2026 3 2 2").arg(caso.mes)}));
        EXPECT_EQ(LeerFilas(ConexionActual(),
                            "SELECT b.SelCod, a.IMMSMS FROM TblIMM AS a JOIN TblSeleccion AS b "
                            "ON a.SelId = b.SelId"),
                  QStringList({"A1 10"}));
        // Exactly one report is added. The sender also had an IMM of its own point 1, and that one
        // must not appear here as a second row.
        EXPECT_EQ(LeerFilas(ConexionActual(), "SELECT count(*) FROM TblIMMs"),
                  QStringList({QString::number(antes.value(0).toInt() + 1)}));
        CerrarBaseDatos();
    }
}

// Un archivo escrito en una instalación con un locale se importa en otra con el otro: lleva
// lo mismo escrito en cualquiera de los dos, y el costo y la suma de cada atención guardados
// al importarlo son los mismos (con la coma de es_BO la suma de 2.34567 quedaba en 2.00).
TEST_F(IdaVueltaAC, LasCifrasDelArchivoNoDependenDelLocaleDeQuienLoEscribeNiDeQuienLoLee)
{
    std::map<std::string, QStringList> contenidos;
    // Each locale writes once and reads once, so the decimal comma is tried on both the export and
    // the import.
    const std::pair<const char*, const char*> pares[] = {{"C.UTF-8", "es_BO.UTF-8"}, {"es_BO.UTF-8", "C.UTF-8"}};
    for (const auto& [escribe, lee] : pares) {
        SCOPED_TRACE(std::string(escribe) + " > " + lee);
        const QString sufijo = QString::fromLatin1(escribe);
        Instalacion("emisor-" + sufijo, 1, QStringLiteral("123"));
        SembrarEnvio(4);
        AbrirBaseDatos();
        {
            Transaccion transaccion(ConexionActual());
            // There is no WHERE because P1 is still the only line. This has to stay ahead of the
            // insert of P2, or it would overwrite those figures too.
            ConexionActual().Ejecutar("UPDATE TblRAAC SET RAACCos = '0.75', RAACSum = '2.34567'");
            Insertar(ConexionActual(), "TblPrestacion",
                     {{"PreId", 2},
                      {"PreCod", "P2"},
                      {"PreNom", "CESAREA"},
                      {"FinId", 1},
                      {"PrgId", 0},
                      {"PreAct", 1}});
            Insertar(ConexionActual(), "TblRAAC",
                     {{"RAACId", 1}, {"PreId", 2}, {"RAACNro", 3}, {"RAACCos", "0.045"}, {"RAACSum", "1234.5"}});
            transaccion.Confirmar();
        }
        CerrarBaseDatos();
        const QString destino = Ruta("envio-" + sufijo + ".con");
        {
            // The changed locale covers only the window's work; seeding and the final queries run
            // outside these blocks.
            const LocaleCambiado cambiado(escribe);
            Exportar(4, destino);
        }
        contenidos[escribe] = HuellaTablas(destino);

        Instalacion("receptor-" + sufijo, 2, QStringLiteral("900"));
        RegistrarPuntoEmisor();
        {
            const LocaleCambiado cambiado(lee);
            Importar(destino, 3);
        }
        AbrirBaseDatos();
        // Sums are stored with two decimals and no thousands separator, so 2.34567 becomes 2.35
        // and 1234.5 becomes 1234.50. Costs keep their digits, as 0.045 shows.
        EXPECT_EQ(LeerFilas(ConexionActual(),
                            "SELECT b.PreCod, a.RAANro, a.RAACos, a.RAASum FROM TblRAA AS a "
                            "JOIN TblPrestacion AS b ON b.PreId = a.PreId ORDER BY b.PreCod"),
                  QStringList({"P1 2 0.75 2.35", "P2 3 0.045 1234.50"}));
        CerrarBaseDatos();
    }
    EXPECT_EQ(contenidos["C.UTF-8"], contenidos["es_BO.UTF-8"]);
}

}  // namespace
