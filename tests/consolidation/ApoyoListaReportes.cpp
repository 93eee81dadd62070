/*
 * Opens a list of saved reports over a small database and records what the list hands to its
 * viewer. The test inserts reports with Fila, opens the window with Abrir, and then searches or
 * picks rows as a user would. When a report is accepted, the fake viewer turns the call into a
 * line of text that the test compares. Abrir has to come before Visibles, Buscar and ElegirFila,
 * which use the controls it looks up.
 */
#include "ApoyoListaReportes.h"

#include "lists/widgets/FrmOtrLisRsi.h"
#include "platform/widgets/Grilla.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Etapas.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "support/UsuarioSimulado.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Like its siblings, it overwrites recibido, so only the latest call can be checked. The prefix
// tells overloads apart: this one writes "Imm" and the six-argument version "Immc".
void VisorReportesFalso::CargarImm(int id, int mes, const QString& texto)
{
    recibido = QStringLiteral("Imm %1|%2|%3").arg(id).arg(mes).arg(texto);
}

// CargarImf(3, 2, "febrero", "SUS", 1, 0) leaves "Imaf 3|2|febrero|SUS|1|0". The longer overload,
// with counts, writes "Imcf".
void VisorReportesFalso::CargarImf(int id, int mes, const QString& texto, const QString& fuente, int finId, int prgId)
{
    recibido = QStringLiteral("Imaf %1|%2|%3|%4|%5|%6").arg(id).arg(mes).arg(texto, fuente).arg(finId).arg(prgId);
}

void VisorReportesFalso::CargarImm(int id, int mes, const QString& texto, int reg, int rep, int con)
{
    recibido = QStringLiteral("Immc %1|%2|%3|%4|%5|%6").arg(id).arg(mes).arg(texto).arg(reg).arg(rep).arg(con);
}

// Has no month number: the text follows the id directly, and the source and program ids close the
// line after the counts.
void VisorReportesFalso::CargarRaa(int id, const QString& texto, const QString& fuente, int reg, int rep, int con,
                                   int finId, int prgId)
{
    recibido = QStringLiteral("Raac %1|%2|%3|%4|%5|%6|%7|%8")
                   .arg(id)
                   .arg(texto, fuente)
                   .arg(reg)
                   .arg(rep)
                   .arg(con)
                   .arg(finId)
                   .arg(prgId);
}

void VisorReportesFalso::CargarCpt(int id, const QString& texto, int reg, int rep, int con, const QString& maximo,
                                   const QString& minimo)
{
    recibido =
        QStringLiteral("Cptc %1|%2|%3|%4|%5|%6|%7").arg(id).arg(texto).arg(reg).arg(rep).arg(con).arg(maximo, minimo);
}

void VisorReportesFalso::CargarIfv(int id, const QString& texto, int reg, int rep, int con)
{
    recibido = QStringLiteral("Ifvc %1|%2|%3|%4|%5").arg(id).arg(texto).arg(reg).arg(rep).arg(con);
}

void VisorReportesFalso::CargarImf(int id, int mes, const QString& texto, const QString& fuente, int reg, int rep,
                                   int con, int finId, int prgId)
{
    recibido = QStringLiteral("Imcf %1|%2|%3|%4|%5|%6|%7|%8|%9")
                   .arg(id)
                   .arg(mes)
                   .arg(texto, fuente)
                   .arg(reg)
                   .arg(rep)
                   .arg(con)
                   .arg(finId)
                   .arg(prgId);
}

// Joins a list rather than filling placeholders, with the same layout as the others. The first
// item carries both prefix and id, so the result starts like "Cpcf 5|1|" and ends with the source
// and program ids.
void VisorReportesFalso::CargarCpf(int id, int nro, const QString& texto, const QString& fuente, int reg, int rep,
                                   int con, const QString& maximo, const QString& minimo, int finId, int prgId)
{
    recibido = QStringList{QStringLiteral("Cpcf %1").arg(id),
                           QString::number(nro),
                           texto,
                           fuente,
                           QString::number(reg),
                           QString::number(rep),
                           QString::number(con),
                           maximo,
                           minimo,
                           QString::number(finId),
                           QString::number(prgId)}
                   .join(QLatin1Char('|'));
}

// The grouped variants start with the period number instead of a report id and carry a single
// count, as in "ImmAgr 2|febrero|9".
void VisorReportesFalso::CargarImmAgr(int nro, const QString& mes, int reportados)
{
    recibido = QStringLiteral("ImmAgr %1|%2|%3").arg(nro).arg(mes).arg(reportados);
}

void VisorReportesFalso::CargarRaaAgr(int nro, const QString& mes, const QString& fuente, int idFuente, int idPrograma,
                                      int reportados)
{
    recibido = QStringLiteral("RaaAgr %1|%2|%3|%4|%5|%6")
                   .arg(nro)
                   .arg(mes, fuente)
                   .arg(idFuente)
                   .arg(idPrograma)
                   .arg(reportados);
}

void VisorReportesFalso::CargarCptAgr(int nro, const QString& trimestre, int reportados, const QString& maximo,
                                      const QString& minimo)
{
    recibido = QStringLiteral("CptAgr %1|%2|%3|%4|%5").arg(nro).arg(trimestre).arg(reportados).arg(maximo, minimo);
}

void VisorReportesFalso::CargarIfvAgr(int nro, const QString& mes, int reportados)
{
    recibido = QStringLiteral("IfvAgr %1|%2|%3").arg(nro).arg(mes).arg(reportados);
}

// Inserts two years, with 2024 as the active one, so a test can check how reports of another year
// are treated. CargarNombresFuentes must come after the sources are inserted, and CargarEtapa
// after the year is set.
PruebaListaReportes::PruebaListaReportes()
{
    CrearBasePrincipal();
    AbrirBaseDatos();
    GestionActual = 2024;
    UsuarioActual = 0;
    BusquedaUsuario = 0;
    CodigoInstitucion = QStringLiteral("INS01");
    // Sources with an id of 0 or less are kept; those above go, which frees ids 1 to 3 for the
    // rows inserted below.
    EscribirGuionBase(bd(), "DELETE FROM TblGestion; DELETE FROM TblFinanciamiento WHERE FinId > 0;");
    Fila("TblGestion", {{"GesId", 6}, {"GesNro", 2023}, {"GesDir", "0"}, {"GesAct", 0}});
    Fila("TblGestion", {{"GesId", 7}, {"GesNro", 2024}, {"GesDir", "0"}, {"GesAct", 1}});
    EscribirBase(bd(),
                 "INSERT INTO TblFinanciamiento (FinId, FinNom, FinSgs) VALUES (1, 'SUS', 'S'), (2, 'PROGRAMAS', 'P'), "
                 "(3, 'VARIOS', 'V')");
    Fila("TblProgramas", {{"PrgId", 4}, {"PrgNom", "Programa 4"}, {"PrgSgs", "P4"}, {"PrgTip", 1}, {"PrgAct", 1}});
    CargarNombresFuentes();
    CargarEtapa();
}

// The window goes first because it was given a pointer to visor, which is a member and dies after
// this body. If the window is already gone the QPointer is null and the delete does nothing.
PruebaListaReportes::~PruebaListaReportes()
{
    delete lista.data();
    GestionActual = 0;
    EtapaActual = 0;
    TipoManejoInformacion = 0;
}

BaseDatos& PruebaListaReportes::bd() { return ConexionActual(); }

void PruebaListaReportes::Fila(const char* tabla, const ValoresFila& valores)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), tabla, valores);
    transaccion.Confirmar();
}

// The text is placed right after FROM, so it can carry a condition: "TblIMMCs WHERE IMMCNro = 2"
// counts just February. The database is opened beforehand so the count does not rely on what the
// window left open.
int PruebaListaReportes::Contar(const QString& tabla)
{
    AbrirBaseDatos();
    return bd().Valor(QStringLiteral("SELECT count(*) FROM %1").arg(tabla).toStdString()).toInt();
}

// VentanaActual is set before the window is built, so the code is already in place for its
// constructor. A previous window is deleted first, which leaves the old control pointers invalid
// until the lookups below renew them. Those are plain pointers: unlike lista, they do not become
// null when the window is destroyed.
void PruebaListaReportes::Abrir(const QString& codigo, QObject* visorLista)
{
    delete lista.data();
    VentanaActual = codigo;
    lista = new FrmOtrLisRsi(visorLista ? visorLista : &visor);
    lista->show();
    QApplication::setActiveWindow(lista);
    grilla = lista->findChild<Grilla*>(QStringLiteral("VfxLis"));
    col = lista->findChild<QComboBox*>(QStringLiteral("CboCol"));
    txt = lista->findChild<QLineEdit*>(QStringLiteral("TxtBus"));
    aceptar = lista->findChild<QPushButton*>(QStringLiteral("CmdAceptar"));
    cancelar = lista->findChild<QPushButton*>(QStringLiteral("CmdCancelar"));
}

// Columns of width 0 are skipped, so positions in the result are not column numbers: if column 0
// is hidden, the first text is that of column 1.
QStringList PruebaListaReportes::Visibles(int fila) const
{
    QStringList textos;
    for (int c = 0; c < grilla->Columnas(); ++c)
        if (grilla->AnchoColumna(c) > 0) textos << grilla->Texto(fila, c).trimmed();
    return textos;
}

// The column must match an entry of the combo exactly; otherwise findText gives -1 and the combo
// is left with no selection. The old text is cleared before typing, and Return launches the
// search.
void PruebaListaReportes::Buscar(const QString& columna, const QString& texto)
{
    col->setCurrentIndex(col->findText(columna));
    txt->setFocus();
    txt->clear();
    Teclear(txt, texto);
    QTest::keyClick(txt, Qt::Key_Return);
}

// Focus needs an active window, and the pending events are processed before the row changes so
// that the grid has already handled gaining focus.
void PruebaListaReportes::ElegirFila(int fila)
{
    QApplication::setActiveWindow(lista);
    grilla->setFocus();
    QApplication::processEvents();
    grilla->FijarFila(fila);
}
