/*
 * Seeds a test database with monthly and quarterly stock reports and drives the analysis windows
 * over it as a user would. The constructor lays down the funding sources and the report folder,
 * and tests then add points and report rows through the insert helpers. AbrirMenu builds the main
 * window on first use and leaves the opened window in ventana, which the control, click and combo
 * helpers search, so it has to come before them. Actions that can open, close or refill a window
 * drain the event queue before returning. Results are read back as joined grid rows or from the
 * last workbook opened.
 */
#include "ApoyoAnalisisExistencias.h"

#include "database/Filas.h"
#include "platform/widgets/Grilla.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Etapas.h"
#include "shared/Programa.h"
#include "shell/FrmMdi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

namespace {

// Column suffixes shared by the IMM and IMMC tables, in the order of CantidadesImm: position i of
// the array goes to suffix i, so reordering this list would silently move the quantities of the
// tests to other columns.
const char* const kColumnasImmAnalisis[] = {"SMS", "SMP", "SMV", "RMS", "RMP", "RMV", "CMS", "CMP",
                                            "CMV", "APS", "APP", "APV", "ANS", "ANP", "ANV"};

}  // namespace

// Lets the windows finish what an action left queued. processEvents alone may leave deleteLater
// requests pending when no outer event loop is running, so those are sent explicitly.
void ProcesarAnalisis()
{
    // Handling one event can post others, such as a close that ends in a deferred delete; three
    // rounds cover short chains of that kind.
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The source names are loaded after the commit, once the three rows they come from are in the
// table. The Reportes folder must exist because QFile::copy, used by CopiarPlantilla, does not
// create directories.
AnalisisExistencias::AnalisisExistencias()
{
    Transaccion transaccion(bd());
    for (const auto& [id, nombre, sigla] :
         {std::tuple{1, "Seguro", "S"}, std::tuple{2, "Programa", "P"}, std::tuple{3, "Venta", "V"}})
        InsertarFila(bd(), "TblFinanciamiento", {{"FinId", id}, {"FinNom", nombre}, {"FinSgs", sigla}});
    transaccion.Confirmar();
    CargarNombresFuentes();
    FijarCarpetaPrograma(carpeta.path());
    QDir(carpeta.path()).mkpath("Reportes");
}

// Destroys the main window and runs its pending deletions here, while the members of the base
// class are still alive. ventana must not be used after this.
AnalisisExistencias::~AnalisisExistencias()
{
    mdi.reset();
    ProcesarAnalisis();
}

// Opens the window of a menu entry and keeps it in ventana. The object name comes from the entry
// by swapping the prefix: "MnuX" is looked up as "FrmX". A failed lookup records a failure and
// returns null without stopping the test.
QWidget* AnalisisExistencias::AbrirMenu(const char* entrada)
{
    if (!mdi) {
        // La etapa de la sesión es la guardada: una sólo en memoria sería la de otra sesión.
        AbrirBaseDatos();
        // The stage is registered before the main window exists, so the menu profile applied below
        // already works with stage 10.
        RegistrarEtapa(10);
        mdi = std::make_unique<FrmMdi>();
        mdi->resize(1280, 800);
        mdi->show();
        QApplication::setActiveWindow(mdi.get());
        mdi->AplicarPerfilMenu();
    }
    EXPECT_TRUE(mdi->EjecutarEntrada(QString::fromLatin1(entrada))) << entrada;
    ProcesarAnalisis();
    const QString nombre = QString::fromLatin1(entrada).replace(QLatin1String("Mnu"), QLatin1String("Frm"));
    ventana = mdi->findChild<QWidget*>(nombre);
    EXPECT_NE(ventana, nullptr) << nombre.toStdString();
    return ventana;
}

void AnalisisExistencias::Punto(int punId, const QString& codigo, const QString& clase, const QString& nombre,
                                int activo)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblPuntos",
                 {{"PunId", punId},
                  {"PunTip", 1},
                  {"PunCod", codigo},
                  {"PunNom", nombre},
                  {"PunMax", "4.5"},
                  {"PunMin", "1.5"},
                  {"PunCla", clase},
                  {"PunNiv", "1"},
                  {"PunTno", "U"},
                  {"PunEnv", "Impreso"},
                  {"PunSts", 1},
                  {"PunAct", activo}});
    transaccion.Confirmar();
}

// Writes the header and then one detail row per supply. Consumo(40, 100) as quantities, for
// instance, leaves IMMSMS at 100, IMMCMS at 40 and the other thirteen columns at 0.
void AnalisisExistencias::Imm(int immId, int punId, int gestion, int mes,
                              const std::vector<std::pair<int, CantidadesImm>>& lineas)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblIMMs",
                 {{"IMMId", immId}, {"PunId", punId}, {"IMMNro", mes}, {"IMMMes", "mes"}, {"IMMGes", gestion}});
    for (const auto& [selId, cantidades] : lineas) {
        ValoresFila fila{{"IMMId", immId}, {"SelId", selId}};
        // The names are complete before the row takes them, so no later push_back can move a
        // string the row may refer to.
        std::vector<std::string> nombres;
        for (const char* columna : kColumnasImmAnalisis) nombres.push_back(std::string("IMM") + columna);
        for (size_t i = 0; i < cantidades.size(); ++i) fila.emplace_back(nombres[i], cantidades[i]);
        InsertarFila(bd(), "TblIMM", fila);
    }
    transaccion.Confirmar();
}

// Same layout as Imm with the IMMC prefix, but the header hangs from the year's id and has no
// point.
void AnalisisExistencias::Immc(int immcId, int gesId, int mes, const std::vector<std::pair<int, CantidadesImm>>& lineas)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblIMMCs", {{"IMMCId", immcId}, {"IMMCNro", mes}, {"IMMCMes", "mes"}, {"GesId", gesId}});
    for (const auto& [selId, cantidades] : lineas) {
        ValoresFila fila{{"IMMCId", immcId}, {"SelId", selId}};
        std::vector<std::string> nombres;
        for (const char* columna : kColumnasImmAnalisis) nombres.push_back(std::string("IMMC") + columna);
        for (size_t i = 0; i < cantidades.size(); ++i) fila.emplace_back(nombres[i], cantidades[i]);
        InsertarFila(bd(), "TblIMMC", fila);
    }
    transaccion.Confirmar();
}

// Stores a single supply per report. The nine values run by source and then by month: c[4] is the
// second month of P and lands in CPTCP2.
void AnalisisExistencias::Cpt(int cptId, int punId, int gestion, int trimestre, int selId, const std::array<int, 9>& c)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblCPTs", {{"CPTId", cptId}, {"PunId", punId}, {"CPTNro", trimestre}, {"CPTGes", gestion}});
    InsertarFila(bd(), "TblCPT",
                 {{"CPTId", cptId},
                  {"SelId", selId},
                  {"CPTCS1", c[0]},
                  {"CPTCS2", c[1]},
                  {"CPTCS3", c[2]},
                  {"CPTCP1", c[3]},
                  {"CPTCP2", c[4]},
                  {"CPTCP3", c[5]},
                  {"CPTCV1", c[6]},
                  {"CPTCV2", c[7]},
                  {"CPTCV3", c[8]}});
    transaccion.Confirmar();
}

// Takes the nine values in the same order as Cpt, under a header that carries the year's id
// instead of a point and a year number.
void AnalisisExistencias::Cptc(int cptcId, int gesId, int trimestre, int selId, const std::array<int, 9>& c)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblCPTCs", {{"CPTCId", cptcId}, {"CPTCNro", trimestre}, {"GesId", gesId}});
    InsertarFila(bd(), "TblCPTC",
                 {{"CPTCId", cptcId},
                  {"SelId", selId},
                  {"CPTCCS1", c[0]},
                  {"CPTCCS2", c[1]},
                  {"CPTCCS3", c[2]},
                  {"CPTCCP1", c[3]},
                  {"CPTCCP2", c[4]},
                  {"CPTCCP3", c[5]},
                  {"CPTCCV1", c[6]},
                  {"CPTCCV2", c[7]},
                  {"CPTCCV3", c[8]}});
    transaccion.Confirmar();
}

AnalisisExistencias::CantidadesImm AnalisisExistencias::Consumo(int consumo, int saldoInicial)
{
    CantidadesImm cantidades;
    // A default QVariant is invalid, not zero, so every position is filled before the two that
    // matter are set.
    cantidades.fill(0);
    cantidades[0] = saldoInicial;
    cantidades[6] = consumo;
    return cantidades;
}

QComboBox* AnalisisExistencias::Combo(const char* nombre) const { return Control<QComboBox>(nombre); }
QPushButton* AnalisisExistencias::Boton(const char* nombre) const { return Control<QPushButton>(nombre); }
QCheckBox* AnalisisExistencias::Casilla(const char* nombre) const { return Control<QCheckBox>(nombre); }

// Activates the window first, since focus and shortcuts depend on it, and then clicks the centre
// of the control.
void AnalisisExistencias::Clic(const char* nombre)
{
    QApplication::setActiveWindow(ventana);
    QTest::mouseClick(Control<QWidget>(nombre), Qt::LeftButton);
    ProcesarAnalisis();
}

// The text must match whole and with the same case. A missing text ends only this helper, not the
// calling test. Choosing the item already selected emits no index change.
void AnalisisExistencias::Elegir(const char* combo, const QString& texto)
{
    const int posicion = Combo(combo)->findText(texto);
    ASSERT_GE(posicion, 0) << combo << " " << texto.toStdString();
    Combo(combo)->setCurrentIndex(posicion);
    ProcesarAnalisis();
}

// Starts at row 1 to skip the heading. Given columns are read in the order passed, so {3, 0}
// yields "d|a" for a row a, b, c, d.
QStringList AnalisisExistencias::Filas(const Grilla* grilla, const QList<int>& columnas)
{
    QStringList filas;
    for (int f = 1; f < grilla->Filas(); ++f) {
        QStringList celdas;
        if (columnas.isEmpty())
            for (int c = 0; c < grilla->Columnas(); ++c) celdas << grilla->Texto(f, c);
        else
            for (int c : columnas) celdas << grilla->Texto(f, c);
        filas << celdas.join(QLatin1Char('|'));
    }
    return filas;
}

// With no file opened the index is -1, and value() answers with an empty path instead of reading
// out of range.
LectorXlsx AnalisisExistencias::UltimoLibro() const
{
    EXPECT_FALSE(servicios.ArchivosAbiertos().isEmpty()) << "no se abrió ningún libro";
    return LectorXlsx(servicios.ArchivosAbiertos().value(servicios.ArchivosAbiertos().size() - 1));
}

// QFile::copy refuses to overwrite, so copying the same template twice in one test fails the
// expectation.
void AnalisisExistencias::CopiarPlantilla(const char* nombre)
{
    EXPECT_TRUE(
        QFile::copy(QString(QUMA_RECURSOS) + "/Reportes/" + nombre, Ruta(QStringLiteral("Reportes/") + nombre)));
}
