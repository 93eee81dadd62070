/*
 * Prepares saved programming and quotation documents, opens their windows through the real main
 * menu and reads back what the grids and exported workbooks show. The constructor fills in the
 * institution, the people and the report templates. A test then stores a Guardado with
 * Programacion or Cotizacion, calls AbrirMenu to get the window, and checks it with Filas or
 * UltimoLibro. The documents must be stored before the window that is to list them is opened.
 */
#include "ApoyoReportesProgramacion.h"

#include "database/Filas.h"
#include "platform/widgets/Grilla.h"
#include "shared/Conexion.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>

ReportesGuardadosPrueba::ReportesGuardadosPrueba()
{
    BaseDatos& base = bd();
    Transaccion transaccion(base);
    base.Ejecutar("INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('2', 'LA PAZ', 'LPZ')");
    base.Ejecutar("INSERT INTO TblResponsables (ResId, ResNom, ResApe, ResApm) VALUES (1, 'Ana', 'Mamani', 'Quispe')");
    // The UPDATE statements change only rows that already exist, so the administrative row, user 0
    // and supply 12 must be in the base by now. The department and the responsible person are
    // inserted first because this row refers to them.
    base.Ejecutar(
        "UPDATE TblAdministrativos SET DepCod = '2', AdmRed = 'Red Norte', AdmMun = 'El Alto', "
        "AdmCla = 'Hospital', AdmIns = 'del Norte', ResId = 1");
    base.Ejecutar(
        "INSERT INTO TblDispensadores (DsrId, DsrNom, DsrApe, DsrApm, DsrSts) "
        "VALUES (5, 'Luis', 'Choque', 'Flores', 1)");
    base.Ejecutar("UPDATE TblUsuarios SET DsrId = 5, UsuBus = 0 WHERE UsuId = 0");
    // Supply 12 moves to type 4 while 10 and 11 stay at 1, so the documents below mix two types.
    base.Ejecutar("UPDATE TblSeleccion SET SelTip = 4 WHERE SelId = 12");
    transaccion.Confirmar();
    BusquedaUsuario = 0;
    VentanaActual = QStringLiteral("Mdi");
    // QFile::copy does not create folders, so the target directory has to exist before the loop.
    QDir().mkpath(Ruta("Reportes"));
    for (const char* plantilla : {"ProRepCon.zok", "AdqRepCot.zok", "AdqRepCom.zok"})
        QFile::copy(QStringLiteral(QUMA_RECURSOS "/Reportes/") + plantilla,
                    Ruta(QStringLiteral("Reportes/") + plantilla));
}

ReportesGuardadosPrueba::~ReportesGuardadosPrueba()
{
    // The window is destroyed first, while the database and the rest of the fixture are still
    // alive, and the events it leaves pending are then processed.
    mdi.reset();
    ProcesarEventos();
    ImpresionDirecta = false;
}

void ReportesGuardadosPrueba::Programacion(const Guardado& g)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblProgramaciones",
                 {{"PgsId", g.id},
                  {"PgsTip", 1},
                  {"FinId", g.fuente},
                  {"PrgId", g.programa},
                  {"PgsPer", g.periodo},
                  {"PgsPro", g.programados},
                  {"PgsCla", g.clasificacion},
                  {"PgsPun", g.punto},
                  {"PgsFch", g.fecha}});
    static const char* const kMesesPrueba[] = {"PgmMs1", "PgmMs2", "PgmMs3", "PgmMs4",  "PgmMs5",  "PgmMs6",
                                               "PgmMs7", "PgmMs8", "PgmMs9", "PgmMs10", "PgmMs11", "PgmMs12"};
    for (const LineaGuardada& l : g.lineas) {
        ValoresFila fila{{"PgsId", g.id},     {"SelId", l.suministro},  {"PgmCos", l.costo}, {"PgmCPM", 1},
                         {"PgmCon", l.total}, {"PgmInc", l.incremento}, {"PgmObs", "0"}};
        // Month n stores the value n, so a swapped column shows up. The months always add up to 78
        // and are unrelated to PgmCon, which comes from the line's total.
        for (int mes = 1; mes <= 12; ++mes) fila.emplace_back(kMesesPrueba[mes - 1], mes);
        InsertarFila(bd(), "TblProgramacion", fila);
    }
    transaccion.Confirmar();
}

// Reuses Guardado under other columns: periodo goes to CotTip, programados to CotSol and each
// line's total to CotCan. The increment of a line is not stored.
void ReportesGuardadosPrueba::Cotizacion(const Guardado& g)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblCotizaciones",
                 {{"CotId", g.id},
                  {"FinId", g.fuente},
                  {"PrgId", g.programa},
                  {"CotPun", g.punto},
                  {"CotTip", g.periodo},
                  {"CotLis", "Lista (CPT)"},
                  {"CotSol", g.programados},
                  {"CotCla", g.clasificacion},
                  {"CotFch", g.fecha}});
    for (const LineaGuardada& l : g.lineas)
        InsertarFila(bd(), "TblCotizacion",
                     {{"CotId", g.id}, {"SelId", l.suministro}, {"CotCan", l.total}, {"CotCos", l.costo}});
    transaccion.Confirmar();
}

void ReportesGuardadosPrueba::Programacion1()
{
    // 101 + 50.5 (al par: 50) = 151; 3 + 1.5 (al par: 2) = 5; 5 + 0.5 (al par: 0) = 5.
    Programacion({.lineas = {{12, 5, 10, "2"}, {11, 3, 50, "12.50"}, {10, 101, 50, "1.25"}}});
}

void ReportesGuardadosPrueba::Cotizacion1()
{
    // Designated initializers must follow the order in which Guardado declares its fields. Source
    // 2 is SUMI and programme 4 is ITS. Quantity times cost gives 1025, 30 and 21 for the three
    // lines.
    Cotizacion({.fuente = 2,
                .programa = 4,
                .periodo = "Trimestral",
                .programados = "2/3",
                .clasificacion = "",
                .fecha = {2024, 12, 5},
                .lineas = {{12, 100, 0, "10.25"}, {10, 12, 0, "2.5"}, {11, 3, 0, "7"}}});
}

QWidget* ReportesGuardadosPrueba::AbrirMenu(const char* opcion, int etapa)
{
    // Stage and user name are set before FrmMdi is built, so its construction and the menu profile
    // already see them.
    EtapaActual = etapa;
    NombreUsuario = QStringLiteral("ANA");
    mdi = std::make_unique<FrmMdi>();
    mdi->resize(1280, 800);
    mdi->show();
    QApplication::setActiveWindow(mdi.get());
    mdi->AplicarPerfilMenu();
    // The option is read as Latin-1, so it must not carry accented UTF-8 text. On failure the
    // result is null and vista keeps its earlier value.
    if (!mdi->EjecutarEntrada(QString::fromLatin1(opcion))) return nullptr;
    ProcesarEventos();
    auto* hija = mdi->findChild<QMdiSubWindow*>();
    vista = hija ? hija->widget() : nullptr;
    return vista.data();
}

QStringList ReportesGuardadosPrueba::Filas(const Grilla* grilla, int columnas)
{
    QStringList filas;
    // A negative columnas means all the columns; otherwise only the first ones are read. Fixed
    // heading rows are skipped, and each row becomes one text such as "a|b|c".
    const int hasta = columnas < 0 ? grilla->Columnas() : columnas;
    for (int f = grilla->FilasFijas(); f < grilla->Filas(); ++f) {
        QStringList celdas;
        for (int c = 0; c < hasta; ++c) celdas << grilla->Texto(f, c);
        filas << celdas.join(QLatin1Char('|'));
    }
    return filas;
}

LectorXlsx ReportesGuardadosPrueba::UltimoLibro() const
{
    // EXPECT lets the function go on, as ASSERT cannot be used where a value is returned. With an
    // empty list the index is -1 and value() yields an empty default instead of reading out of
    // range.
    EXPECT_FALSE(servicios.ArchivosAbiertos().isEmpty()) << "no se abrió ningún libro";
    return LectorXlsx(servicios.ArchivosAbiertos().value(servicios.ArchivosAbiertos().size() - 1));
}
