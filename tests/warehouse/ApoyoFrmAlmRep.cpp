/*
 * Prepares a complete small warehouse for the document list tests and gives them the means to fill
 * it, open it and read it. The constructor creates the database, the catalogues, the session
 * globals and the report templates. Tests then add entries and adjustments, each made of a header
 * row plus book rows written by LineasLibro, and either run list statements directly with Correr
 * or open the list window through the main menu. Grids and queries are both flattened to rows
 * joined by "|", so their results can be compared with plain lists. The session values are process
 * globals, so they have to be set before the main window is built.
 */
#include "ApoyoFrmAlmRep.h"

#include "database/Filas.h"
#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"
#include "warehouse/widgets/FrmAlmRep.h"

#include "support/UsuarioSimulado.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// The database has to be created and opened before anything else, because the reference and the
// transaction below work on that connection. All the catalogue rows go in under one transaction,
// and the templates are copied once it is confirmed.
DocumentosAlmacenPrueba::DocumentosAlmacenPrueba()
{
    CrearBasePrincipal();
    AbrirBaseDatos();
    BaseDatos& base = bd();
    Transaccion transaccion(base);
    base.Ejecutar("INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('2', 'LA PAZ', 'LPZ')");
    base.Ejecutar("INSERT INTO TblResponsables (ResId, ResNom, ResApe, ResApm) VALUES (1, 'Ana', 'Mamani', 'Quispe')");
    base.Ejecutar(
        "UPDATE TblAdministrativos SET DepCod = '2', AdmRed = 'Red Norte', AdmMun = 'El Alto', "
        "AdmCla = 'Hospital', AdmIns = 'del Norte', ResId = 1");
    base.Ejecutar(
        "INSERT INTO TblDispensadores (DsrId, DsrNom, DsrApe, DsrApm, DsrSts) "
        "VALUES (5, 'Luis', 'Choque', 'Flores', 1)");
    // Links user 0, the one the session uses, to the person inserted just above, and stores the
    // same search setting that BusquedaUsuario receives below.
    base.Ejecutar("UPDATE TblUsuarios SET DsrId = 5, UsuBus = 0 WHERE UsuId = 0");
    UsuarioActual = 0;
    BusquedaUsuario = 0;
    GestionActual = 2026;
    VentanaActual = QStringLiteral("Mdi");

    // Ids follow the position, from 1 to 3. The abbreviation is the first letter, so "SUS" and
    // "SUMI" both get "S" and only "VENTA" differs: an assertion on the abbreviation cannot tell
    // the first two apart.
    const char* fuentes[] = {"SUS", "SUMI", "VENTA"};
    for (int i = 0; i < 3; ++i)
        InsertarFila(base, "TblFinanciamiento",
                     {{"FinId", i + 1}, {"FinNom", fuentes[i]}, {"FinSgs", QString(fuentes[i]).left(1)}});
    InsertarFila(base, "TblProgramas",
                 {{"PrgId", 4}, {"PrgNom", "PROGRAMA ITS"}, {"PrgSgs", "ITS"}, {"PrgTip", 1}, {"PrgAct", 1}});
    InsertarFila(base, "TblMovimientos",
                 {{"MvsId", 21},
                  {"MvsTip", "Donación"},
                  {"MvsSgs", "DON"},
                  {"ClaNro", 2},
                  {"MvsCla", "Ajuste Positivo"},
                  {"NomNro", 1},
                  {"MvsNom", "Entradas"}});
    InsertarFila(base, "TblMovimientos",
                 {{"MvsId", 41},
                  {"MvsTip", "Vencimiento"},
                  {"MvsSgs", "VEN"},
                  {"ClaNro", 4},
                  {"MvsCla", "Ajuste Negativo"},
                  {"NomNro", 2},
                  {"MvsNom", "Salidas"}});
    InsertarFila(base, "TblProveedores",
                 {{"ProId", 1},
                  {"ProNom", "DROGUERÍA ÑANDÚ"},
                  {"ProDir", "0"},
                  {"ProTel", "0"},
                  {"ProFax", "0"},
                  {"ProCor", "0"},
                  {"ProSts", 1},
                  {"ProAct", 1},
                  {"ProTip", 1}});
    // The name carries "%" and "_", which are wildcards in an SQL LIKE. A search for either
    // character finds just this provider only if the text is taken literally.
    InsertarFila(base, "TblProveedores",
                 {{"ProId", 2},
                  {"ProNom", "INTI 50%_A"},
                  {"ProDir", "0"},
                  {"ProTel", "0"},
                  {"ProFax", "0"},
                  {"ProCor", "0"},
                  {"ProSts", 1},
                  {"ProAct", 1},
                  {"ProTip", 1}});
    InsertarFila(base, "TblReceptores",
                 {{"RecId", 1},
                  {"RecNom", "HOSPITAL DEL SUR"},
                  {"RecDir", "0"},
                  {"RecTel", "0"},
                  {"RecFax", "0"},
                  {"RecCor", "0"},
                  {"RecSts", 1},
                  {"RecAct", 1}});
    InsertarFila(base, "TblRepresentantes",
                 {{"RepId", 1},
                  {"RepNom", "JUAN"},
                  {"RepApe", "PÉREZ"},
                  {"RepApm", "GÓMEZ"},
                  {"RepSts", 1},
                  {"RepAct", 1}});
    // RepApm is left out, so the column keeps whatever the table gives by default; this covers
    // full names built without a second surname.
    InsertarFila(base, "TblRepresentantes",
                 {{"RepId", 2}, {"RepNom", "MARÍA"}, {"RepApe", "QUISPE"}, {"RepSts", 1}, {"RepAct", 1}});

    struct Suministro {
        int id, clase;
        const char *codigo, *nombre, *forma, *concentracion;
    };
    // The codes do not follow the ids: id 2 has M-001 and id 1 has M-002. An ordering by code
    // therefore gives a different result from one by id, and a test can notice which was applied.
    const Suministro suministros[] = {{1, 1, "M-002", "PARACETAMOL", "TABLETA", "500 mg"},
                                      {2, 1, "M-001", "AMOXICILINA", "CAPSULA", "500 mg"},
                                      {3, 2, "I-001", "JERINGA", "DESCARTABLE", "5 ml"},
                                      {4, 4, "N-001", "ZINC", "JARABE", "20 mg"}};
    for (const Suministro& s : suministros)
        InsertarFila(base, "TblSeleccion",
                     {{"SelId", s.id},
                      {"SelTip", s.clase},
                      {"SelCod", s.codigo},
                      {"SelNom", s.nombre},
                      {"SelFof", s.forma},
                      {"SelCon", s.concentracion},
                      {"SelCos", "1.00"},
                      {"SelPor", 10},
                      {"SelSal", 0},
                      {"SelDis", 0},
                      {"SelCla", 0},
                      {"SelAct", 1}});
    struct Lote {
        int id;
        const char *numero, *costo;
        QDate vencimiento;
    };
    // Lot 3 is the unusual one: its number has the LIKE wildcard "_" and its cost reaches the
    // thousands, which exercises number formatting.
    const Lote lotes[] = {{1, "L-100", "1.50", {2027, 3, 31}},
                          {2, "L-200", "2.25", {2027, 6, 30}},
                          {3, "X_9", "1000.00", {2028, 2, 28}},
                          {4, "L-300", "0.25", {2027, 10, 31}}};
    for (const Lote& l : lotes)
        InsertarFila(base, "TblLotes",
                     {{"LotId", l.id},
                      {"LotNro", l.numero},
                      {"LotVto", l.vencimiento},
                      {"LotCos", l.costo},
                      {"LotAct", 1},
                      {"LotGen", 1},
                      {"LotNac", 0}});
    transaccion.Confirmar();

    // The folder is created first because QFile::copy does not create it. Only the templates whose
    // name starts with AlmRep are brought over.
    QDir().mkpath(Ruta("Reportes"));
    const QDir recursos(QStringLiteral(QUMA_RECURSOS "/Reportes"));
    for (const QString& plantilla : recursos.entryList({"AlmRep*.zok"}, QDir::Files))
        QFile::copy(recursos.filePath(plantilla), Ruta("Reportes/" + plantilla));
}

// The window goes first, together with its deferred deletions, so that nothing of it is left when
// the stage and the year return to 0 and the base class takes its turn.
DocumentosAlmacenPrueba::~DocumentosAlmacenPrueba()
{
    mdi.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    GestionActual = 0;
    EtapaActual = 0;
}

// Asks for the database to be opened on each access, so helpers can call it at any point of a test
// without preparing the connection themselves.
BaseDatos& DocumentosAlmacenPrueba::bd()
{
    AbrirBaseDatos();
    return ConexionActual();
}

// Ids run 1, 2, 3 in order of insertion. The same text given twice makes two rows, and an empty
// text uses up no id.
int DocumentosAlmacenPrueba::Observacion(const QString& texto)
{
    if (texto.isEmpty()) return 0;
    InsertarFila(bd(), "TblObservaciones", {{"ObsId", ++observaciones_}, {"ObsTxt", texto}});
    return observaciones_;
}

// Each case is built around the last movement, of 5 March 2026: the 10th is checked against year
// 2025, the 4th falls before that movement, the 10th again meets a March already closed by the row
// that preparar inserts, and 1 April finds no closing for March. The list is static, so the
// reference stays valid for the whole run.
const std::vector<DocumentosAlmacenPrueba::FechaNegada>& DocumentosAlmacenPrueba::FechasNegadas()
{
    static const std::vector<FechaNegada> casos{
        {.caso = "otra gestión",
         .fecha = {2026, 3, 10},
         .gestion = 2025,
         .preparar = "",
         .mensaje = "La fecha no puede estar fuera de la gestión 2025."},
        {.caso = "antes del último",
         .fecha = {2026, 3, 4},
         .gestion = 2026,
         .preparar = "",
         .mensaje = "La fecha no puede ser menor a (05/03/2026)."},
        {.caso = "mes cerrado",
         .fecha = {2026, 3, 10},
         .gestion = 2026,
         .preparar = "INSERT INTO TblIMMAs (IMMAId, IMMANro, IMMAMes, GesId) VALUES (1, 3, 'marzo', 99)",
         .mensaje = "No puede guardar registros el mes de marzo  sin antes elimiar el (IMMA) de marzo."},
        {.caso = "falta el mes anterior",
         .fecha = {2026, 4, 1},
         .gestion = 2026,
         .preparar = "",
         .mensaje = "No puede guardar registros el mes de abril sin antes generar el (IMMA) de marzo."},
    };
    return casos;
}

// Writes one row per line of the document. clave and cantidad name the columns that receive the
// document id and the quantity; the other document ids and quantities stay at 0. For entry 7 with
// 12 units, EntId is 7, MovEnt is 12, and PosId, SalId and NegId are 0. Balance and value are
// stored as 0, not calculated. A column name that matches no field would leave both at 0 without
// any warning.
void DocumentosAlmacenPrueba::LineasLibro(const char* clave, const char* cantidad, int tipo, const Documento& documento)
{
    Transaccion transaccion(bd());
    for (const Linea& linea : documento.lineas) {
        // The counter belongs to the fixture, so book rows get consecutive ids across entries and
        // adjustments alike.
        ValoresFila fila{{"MovId", ++movimientos_},
                         {"MvsId", tipo},
                         {"SelId", linea.suministro},
                         {"FinId", documento.fuente},
                         {"PrgId", documento.programa},
                         {"EntId", 0},
                         {"PosId", 0},
                         {"SalId", 0},
                         {"NegId", 0},
                         {"MovEnt", 0},
                         {"MovPos", 0},
                         {"MovSal", 0},
                         {"MovNeg", 0},
                         {"MovSdo", 0},
                         {"MovCos", "0"},
                         {"MovVal", "0"},
                         {"LotId", linea.lote},
                         {"MovRec", 0},
                         {"MovFch", documento.fecha},
                         {"UsuId", 0}};
        // The row is first built with zeros and then patched, because which columns carry the id
        // and the quantity depends on the kind of document.
        for (auto& [campo, valor] : fila) {
            if (campo == clave) valor = documento.id;
            if (campo == cantidad) valor = linea.cantidad;
            if (campo == "MovCos") valor = QString::fromLatin1(linea.costo);
        }
        InsertarFila(bd(), "TblMovimiento", fila);
    }
    transaccion.Confirmar();
}

// Saves the header and its book rows inside one outer transaction, although LineasLibro opens its
// own. The observation is inserted before the header, which needs its id. The movement type is
// fixed at 10, so documento.tipo has no effect here.
void DocumentosAlmacenPrueba::Entrada(const Documento& documento)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblEntradas",
                 {{"EntId", documento.id},
                  {"ProId", documento.parte},
                  {"RepId", documento.representante},
                  {"EntDoc", documento.numero},
                  {"ObsId", Observacion(documento.observacion)}});
    LineasLibro("EntId", "MovEnt", 10, documento);
    transaccion.Confirmar();
}

// Unlike an entry, the type comes from the document. It defaults to 0, so the caller sets it, for
// example to 21, the positive type in the catalogue.
void DocumentosAlmacenPrueba::Positivo(const Documento& documento)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblPositivos",
                 {{"PosId", documento.id},
                  {"ProId", documento.parte},
                  {"RepId", documento.representante},
                  {"PosDoc", documento.numero},
                  {"ObsId", Observacion(documento.observacion)}});
    LineasLibro("PosId", "MovPos", documento.tipo, documento);
    transaccion.Confirmar();
}

// Here parte is a receiver, not a provider, and numero is ignored because no document number is
// written. Type 41 is the negative one in the catalogue.
void DocumentosAlmacenPrueba::Negativo(const Documento& documento)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblNegativos",
                 {{"NegId", documento.id},
                  {"RecId", documento.parte},
                  {"RepId", documento.representante},
                  {"ObsId", Observacion(documento.observacion)}});
    LineasLibro("NegId", "MovNeg", documento.tipo, documento);
    transaccion.Confirmar();
}

// Supply, lot and date are the same in all of them and the quantity equals the number: Entradas(3)
// leaves F-1, F-2 and F-3 with 1, 2 and 3 units. Zero adds nothing. Numbering restarts at 1 on
// each call, so a second call would repeat ids.
void DocumentosAlmacenPrueba::Entradas(int cantidad)
{
    Transaccion transaccion(bd());
    for (int i = 1; i <= cantidad; ++i) {
        Documento documento;
        documento.id = i;
        documento.numero = QStringLiteral("F-%1").arg(i);
        documento.lineas = {{1, 1, i}};
        Entrada(documento);
    }
    transaccion.Confirmar();
}

// Stage and user name are set before the window is constructed, and the menu profile is applied at
// the end, with the stage already in force. Calling it again replaces the previous main window.
void DocumentosAlmacenPrueba::AbrirPrincipal()
{
    EtapaActual = 8;
    NombreUsuario = QStringLiteral("ANA");
    mdi = std::make_unique<FrmMdi>();
    mdi->resize(1280, 800);
    mdi->show();
    QApplication::setActiveWindow(mdi.get());
    mdi->AplicarPerfilMenu();
}

// Opens the main window if the test has not done so. The result is searched by type, not by name,
// and is null when no such window exists; a refused entry records a failure but does not stop the
// test.
FrmAlmRep* DocumentosAlmacenPrueba::AbrirMenu(const char* opcion)
{
    if (!mdi) AbrirPrincipal();
    EXPECT_TRUE(mdi->EjecutarEntrada(QString::fromLatin1(opcion))) << opcion;
    return mdi->findChild<FrmAlmRep*>();
}

// Skips the fixed rows, however many the grid has. A negative count reads all the columns; 2 reads
// just the first two, giving "a|b" per row.
QStringList DocumentosAlmacenPrueba::Filas(const Grilla* grilla, int columnas)
{
    QStringList filas;
    const int hasta = columnas < 0 ? grilla->Columnas() : columnas;
    for (int f = grilla->FilasFijas(); f < grilla->Filas(); ++f) {
        QStringList celdas;
        for (int c = 0; c < hasta; ++c) celdas << grilla->Texto(f, c);
        filas << celdas.join(QLatin1Char('|'));
    }
    return filas;
}

// Exactly three texts fill the three boxes. With any other number the first one goes to the single
// box: two texts lose the second, and an empty list searches for an empty text.
BarraBusqueda DocumentosAlmacenPrueba::Busqueda(const QString& columna, const QStringList& cajas)
{
    BarraBusqueda barra;
    barra.buscar = true;
    barra.columna = columna;
    if (cajas.size() == 3) barra.cajas = {cajas[0], cajas[1], cajas[2]};
    else barra.caja = cajas.value(0);
    return barra;
}

// Keeps the order given, so it can be compared with a list whose order matters: {10, 2} becomes
// "10", "2".
QStringList DocumentosAlmacenPrueba::Numeros(std::initializer_list<int> numeros)
{
    QStringList textos;
    for (int n : numeros) textos << QString::number(n);
    return textos;
}

// Runs the statement with its bound values against the test database, without any window. Rows
// keep the order of the query and columns the order requested; no results give an empty list.
QStringList DocumentosAlmacenPrueba::Correr(const SentenciaLista& sentencia, std::initializer_list<int> columnas)
{
    QStringList filas;
    Consulta consulta(bd(), sentencia.sql.toStdString(), sentencia.valores);
    while (consulta.Siguiente()) {
        QStringList celdas;
        for (int c : columnas) celdas << consulta.Valor(c).toString();
        filas << celdas.join(QLatin1Char('|'));
    }
    return filas;
}

// If nothing was opened, the expectation fails and value(-1) yields an empty path instead of an
// out-of-range access.
LectorXlsx DocumentosAlmacenPrueba::UltimoLibro() const
{
    EXPECT_FALSE(servicios.ArchivosAbiertos().isEmpty()) << "no se abrió ningún libro";
    return LectorXlsx(servicios.ArchivosAbiertos().value(servicios.ArchivosAbiertos().size() - 1));
}

// Counts files only, not subfolders. If the folder does not exist yet the listing is empty and the
// answer is 0, so it can be called before the first export.
int DocumentosAlmacenPrueba::LibrosExportados() const
{
    return int(QDir(Ruta("Exportados")).entryList(QDir::Files).size());
}
