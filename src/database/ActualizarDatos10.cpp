/*
 * Turns the contents of a version 10 database into version 12 values, mostly with one UPDATE or
 * one INSERT ... SELECT per table. The report copies go through CopiarFilas, which fills
 * obligatory empty fields by itself; the person tables and the sedes need logic in C++, so their
 * rows are read into memory first and written back by rowid. The steps share no state but the open
 * database, yet they depend on its shape: the old columns they read and the new ones they write
 * must both exist when they run. Several write the same neutral values (FinId 1, PrgId 0, text
 * "0"), so rows from different tables agree.
 */
#include "database/ActualizarDatos10.h"

#include "database/ActualizarEsquema.h"
#include "shared/Fechas.h"
#include "shared/Programa.h"

#include <array>
#include <utility>
#include <vector>

namespace {

// These two texts are stored as data in RAATip, PunEnv and IMMTip; sharing the constants keeps the
// spelling identical in the three tables.
const QString kRegistroManual = QStringLiteral("Registro Manual");
const QString kArchivoConsolidacion = QStringLiteral("Archivo de Consolidación");

// El estado de la versión 10 ("Sts") marcaba lo inactivo: falso pasa a activo (1);
// verdadero o vacío, a inactivo (0).
QString Bandera(const QString& campo) { return "CASE WHEN " + campo + " = 0 THEN 1 ELSE 0 END"; }

// For statements put together as QString; the values bind to the ? marks in order.
void Ejecutar(BaseDatos& bd, const QString& sql, const QVariantList& valores = {})
{
    bd.Ejecutar(sql.toStdString(), valores);
}

// Los campos de una persona en las tres tablas de personas.
struct TablaPersonas {
    // These pieces are pasted into the SQL text, not bound, so they must be literals of the
    // program.
    const char* tabla;
    const char* id;
    // Read as the whole old surname and then overwritten with its first part.
    const char* apellido;
    const char* segundo;
    // A ready piece of a SET list, without a comma at either end because the statement supplies
    // the one before it.
    const char* fijos;  // asignaciones fijas de la conversión
};

// Rows whose identifier is negative or null are left out entirely: they get neither the split nor
// the fixed assignments.
void MigrarPersonas10(BaseDatos& bd, const TablaPersonas& t)
{
    const QString tabla = QString::fromUtf8(t.tabla);
    std::vector<std::pair<qint64, QVariant>> filas;
    {
        // The block ends the reading query before the first UPDATE, so the table is not changed
        // while a cursor is still walking it.
        Consulta consulta(bd, QStringLiteral("SELECT rowid AS Fila, %1 AS Ape FROM %2 WHERE %3 >= 0")
                                  .arg(t.apellido, tabla, t.id)
                                  .toStdString());
        while (consulta.Siguiente()) filas.emplace_back(consulta.Largo("Fila"), consulta.Valor("Ape"));
    }
    const std::string actualizar = QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ?, %4 WHERE rowid = ?")
                                       .arg(tabla, t.apellido, t.segundo, t.fijos)
                                       .toStdString();
    // Prepared once and bound again for each row.
    Consulta escribir(bd, actualizar);
    for (const auto& [fila, apellido] : filas) {
        // Un apellido vacío (nulo) queda como estaba; el segundo apellido, "0".
        const Apellidos partes = DividirApellidos(apellido.toString());
        // The order follows the ? marks: first surname, second surname, rowid. A null goes through
        // the split as an empty text, which is where its "0" comes from.
        escribir.Enlazar({apellido.isNull() ? QVariant() : QVariant(partes.primero), partes.segundo, fila});
        escribir.Ejecutar();
    }
}

}  // namespace

// Cuts at the first blank only and trims nothing: "A B C" gives "A" and "B C", "A" gives "A" and
// "0", and "A " also gives "A" and "0".
Apellidos DividirApellidos(const QString& apellido)
{
    const int blanco = apellido.indexOf(' ');
    Apellidos partes;
    partes.primero = blanco < 0 ? apellido : apellido.left(blanco);
    partes.segundo = blanco < 0 ? QString() : apellido.mid(blanco + 1);
    if (partes.segundo.isEmpty()) partes.segundo = QStringLiteral("0");
    return partes;
}

// The sede is the index into the table: 4 gives "1" and 9 gives "5". Position 0 holds 0, so sede 0
// gives the same "0" as no sede.
QString DepartamentoDeSede(const QVariant& sede)
{
    // Sedes 1 a 9 de la versión 10 y el código de departamento que les corresponde.
    static constexpr std::array<int, 10> kDepartamentos = {0, 7, 2, 3, 1, 6, 8, 4, 9, 5};
    bool numero = false;
    const int valor = sede.toInt(&numero);
    // Must come before the indexing: it turns away what does not convert to a number, negatives
    // and anything from 10 up.
    if (!numero || valor < 0 || valor >= int(kDepartamentos.size())) return QStringLiteral("0");
    return QString::number(kDepartamentos[size_t(valor)]);
}

void MigrarRAAC10(BaseDatos& bd)
{
    CopiarFilas(bd, "TblFOPOC", "TblRAAC",
                {{"RAACId", "FOPOCId"},
                 {"PreId", "PreId"},
                 {"RAACNro", "FOPOCNro"},
                 {"RAACCos", "FOPOCCos"},
                 {"RAACSum", "FOPOCSum"}},
                "FOPOCId");
}

void MigrarRAACs10(BaseDatos& bd)
{
    // The second member of each pair is an SQL expression, so "1" and "0" are constants given to
    // every copied row, while the others name old columns.
    CopiarFilas(bd, "TblFOPOCs", "TblRAACs",
                {{"RAACId", "FOPOCId"},
                 {"FinId", "1"},
                 {"PrgId", "0"},
                 {"RAACNro", "FOPOCNro"},
                 {"RAACMes", "FOPOCMes"},
                 {"RAACReg", "FOPOCReg"},
                 {"RAACRep", "FOPOCRep"},
                 {"RAACCon", "FOPOCCon"},
                 {"GesId", "GesId"}},
                "FOPOCId");
}

void MigrarRAA10(BaseDatos& bd)
{
    CopiarFilas(bd, "TblFOPO", "TblRAA",
                {{"RAAId", "FOPOId"},
                 {"PreId", "PreId"},
                 {"RAANro", "FOPONro"},
                 {"RAACos", "FOPOCos"},
                 {"RAASum", "FOPOSum"}},
                "FOPOId");
}

// The values bind in the order of the SELECT list, so the marks in tipo take theirs before those
// in representante. CopiarFilas writes each expression once, even inside COALESCE, so the count of
// marks does not change.
void CopiarRAAs(BaseDatos& bd, const QString& tipo, const QString& representante, const QVariantList& valores)
{
    CopiarFilas(bd, "TblFOPOs", "TblRAAs",
                {{"RAAId", "FOPOId"},
                 {"PunId", "PunId"},
                 {"FinId", "1"},
                 {"PrgId", "0"},
                 {"RAANro", "FOPONro"},
                 {"RAAMes", "FOPOMes"},
                 {"RAAGes", "FOPOGes"},
                 {"RAAReg", "FOPOReg"},
                 {"RAARep", "FOPORep"},
                 {"RAACon", "FOPOCon"},
                 {"RAATip", tipo},
                 {"RepId", representante}},
                "FOPOId", valores);
}

void MigrarRAAs10(BaseDatos& bd)
{
    // En la versión 10 la forma de registro era un número: 2, archivo de consolidación.
    CopiarRAAs(bd, "CASE WHEN FOPOTip = 2 THEN ? ELSE ? END", "1", {kArchivoConsolidacion, kRegistroManual});
}

// Row 0 is the one MigrarNivelCatalogo10 points the catalogues to.
void MigrarNiveles10(BaseDatos& bd)
{
    bd.Ejecutar("INSERT INTO TblNiveles (NivCod, NivNom, NivSgs) VALUES (0, ?, ?)",
                {QStringLiteral("Sin Nivel"), QStringLiteral("SN")});
}

// Row 0 is the profession that the three person conversions assign with PrfId = 0.
void CargarProfesiones10(BaseDatos& bd)
{
    bd.Ejecutar("INSERT INTO TblProfesiones (PrfId, PrfNom) VALUES (0, ?)", {QStringLiteral("OTRO")});
}

void CargarActualizaciones10(BaseDatos& bd)
{
    struct Fila {
        int id;
        const char* nombre;
        QDate fecha;
    };
    // Ninguna coincide con la fecha que pide la actualización: todas quedan pendientes.
    const QDate necesaria(2010, 1, 1);
    // The identifiers are fixed and not consecutive: there is no 5, so they can't be replaced by a
    // counter.
    const Fila filas[] = {
        {1, "Actualización de Medicamentos Esenciales", QDate(2009, 4, 1)},
        {2, "Actualización de Insumos Esenciales", QDate(2009, 4, 1)},
        {3, "Actualización de Reactivos Esenciales", QDate(2009, 4, 1)},
        {4, "Actualización de Prestaciones", QDate(2009, 10, 1)},
        {6, "Actualización de Parámetros", QDate(2009, 4, 1)},
        {7, "Actualización de Redes de Salud", QDate(2000, 1, 1)},
    };
    Consulta insertar(bd, "INSERT INTO TblActualizaciones (ActId, ActNom, ActFch, ActAct) VALUES (?, ?, ?, ?)");
    for (const Fila& fila : filas) {
        insertar.Enlazar({fila.id, QString::fromUtf8(fila.nombre), fila.fecha, necesaria});
        insertar.Ejecutar();
    }
}

// DepCod must already have been added and SedId must still be there. An empty campoId converts
// every row; with a name, rows with a negative or null identifier keep their DepCod.
void MigrarSedes10(BaseDatos& bd, const QString& tabla, const QString& campoId)
{
    const QString condicion = campoId.isEmpty() ? QString() : " WHERE " + campoId + " >= 0";
    std::vector<std::pair<qint64, QVariant>> filas;
    {
        Consulta consulta(bd, ("SELECT rowid AS Fila, SedId AS Sed FROM " + tabla + condicion).toStdString());
        while (consulta.Siguiente()) filas.emplace_back(consulta.Largo("Fila"), consulta.Valor("Sed"));
    }
    Consulta escribir(bd, ("UPDATE " + tabla + " SET DepCod = ? WHERE rowid = ?").toStdString());
    for (const auto& [fila, sede] : filas) {
        escribir.Enlazar({DepartamentoDeSede(sede), fila});
        escribir.Ejecutar();
    }
}

void MigrarNivelCatalogo10(BaseDatos& bd, const QString& tabla) { Ejecutar(bd, "UPDATE " + tabla + " SET NivCod = 0"); }

void MigrarProgramacion10(BaseDatos& bd) { bd.Ejecutar("UPDATE TblProgramacion SET PgmObs = '0'"); }

// Needs the old and the new count columns side by side, since it copies one into the other in a
// single UPDATE.
void MigrarGestion10(BaseDatos& bd)
{
    // GesRee ya tiene la cuenta vieja de reactivos esenciales (se copió antes de quitar GesREs).
    Ejecutar(bd,
             "UPDATE TblGestion SET GesMee = GesMEs, GesMen = GesMNo, GesIne = GesIEs, GesInn = GesINo, "
             "GesRen = GesRNo, GesPre = GesPrs, GesDia = 0, GesRes = 0, GesRep = 0, GesRev = 0, "
             "GesEnt = 0, GesPos = 0, GesNeg = 0, GesDis = 0, GesPac = 0, GesAte = 0, GesAct = " +
                 Bandera("GesSts"));
}

// Must run once per database: 2 becomes 3 and 5 becomes 6, but a second run would move them again.
// Levels 0 and 1, and a null, stay as they are.
void MigrarAdministrativos10(BaseDatos& bd)
{
    // Los niveles 2 a 5 de la versión 10 son los niveles 3 a 6 de hoy.
    bd.Ejecutar(
        "UPDATE TblAdministrativos SET AdmNiv = CASE WHEN AdmNiv > 1 THEN AdmNiv + 1 ELSE AdmNiv END, "
        "AdmCla = '0', AdmCpu = '0', AdmRam = '0', AdmWin = '0', "
        "AdmCt1 = 1, AdmCt2 = 1, AdmCt3 = 1, AdmCt4 = 1, AdmCt5 = 1, AdmUlt = ?, AdmHra = ?",
        {Hoy(), HoraTexto(Ahora().time())});
}

// Unlike the other two person tables, this one gets no state or active flag here.
void MigrarResponsables10(BaseDatos& bd)
{
    MigrarPersonas10(bd, {"TblResponsables", "ResId", "ResApe", "ResApm",
                          "ResIde = '0', PrfId = 0, ResCel = '0', ResCor = '0'"});
}

void MigrarDispensadores10(BaseDatos& bd)
{
    MigrarPersonas10(bd, {"TblDispensadores", "DsrId", "DsrApe", "DsrApm",
                          "DsrIde = '0', PrfId = 0, DsrCel = '0', DsrCor = '0', DsrSts = 0, DsrAct = 1"});
}

void MigrarRepresentantes10(BaseDatos& bd)
{
    MigrarPersonas10(bd, {"TblRepresentantes", "RepId", "RepApe", "RepApm",
                          "RepIde = '0', PrfId = 0, RepCel = '0', RepCor = '0', RepSts = 0, RepAct = 1"});
}

void MigrarUsuarios10(BaseDatos& bd)
{
    bd.Ejecutar(
        "UPDATE TblUsuarios SET UsuBus = 1, UsuVe1 = '0', UsuVe2 = '0', UsuVe3 = '0', UsuVe4 = '0', "
        "UsuVe5 = '0', UsuVe6 = '0', UsuVto = 1, UsuDis = 1, UsuSdo = 1, UsuCos = 1, UsuAct = 1");
}

void MigrarSeleccion10(BaseDatos& bd)
{
    Ejecutar(bd, "UPDATE TblSeleccion SET SelSal = 0, SelDis = 0, SelCla = 0, SelAct = " + Bandera("SelSts"));
}

void MigrarPrestacion10(BaseDatos& bd)
{
    Ejecutar(bd, "UPDATE TblPrestacion SET FinId = 1, PrgId = 0, PreCla = 0, PreAct = " + Bandera("PreSts"));
}

// Program 0 gets type 0 and stays inactive; the rest become type 1 and active.
void MigrarProgramas10(BaseDatos& bd)
{
    bd.Ejecutar(
        "UPDATE TblProgramas SET PrgTip = CASE WHEN PrgId = 0 THEN 0 ELSE 1 END, "
        "PrgAct = CASE WHEN PrgId = 0 THEN 0 ELSE 1 END");
}

// The eight values follow the ? marks: one for PunNiv, two for PunEnv, five for PunTno. PunTip 3,
// for example, gives "FIM-R"; a type outside 1 to 5 gives null. A null PunInf is not equal to 0,
// so it takes the manual text.
void MigrarPuntos10(BaseDatos& bd)
{
    bd.Ejecutar(
        "UPDATE TblPuntos SET PunCla = '0', PunNiv = ?, PunSts = 0, "
        "PunEnv = CASE WHEN PunInf = 0 THEN ? ELSE ? END, "
        "PunTno = CASE PunTip WHEN 1 THEN ? WHEN 2 THEN ? WHEN 3 THEN ? WHEN 4 THEN ? WHEN 5 THEN ? "
        "ELSE NULL END, "
        "PunAct = CASE WHEN PunId = 0 THEN 0 ELSE 1 END",
        {QStringLiteral("PRIMER NIVEL"), kArchivoConsolidacion, kRegistroManual, QStringLiteral("FIM"),
         QStringLiteral("CR-U"), QStringLiteral("FIM-R"), QStringLiteral("CR-R"), QStringLiteral("SEDES")});
}

void MigrarLotes10(BaseDatos& bd) { Ejecutar(bd, "UPDATE TblLotes SET LotAct = " + Bandera("LotSts")); }

// ProEma must still exist here, because ProCor is filled from it.
void MigrarProveedores10(BaseDatos& bd)
{
    bd.Ejecutar("UPDATE TblProveedores SET ProTip = 1, ProCor = ProEma, ProSts = 0, ProAct = 1");
}

void MigrarReceptores10(BaseDatos& bd)
{
    bd.Ejecutar("UPDATE TblReceptores SET RecCor = RecEma, RecSts = 0, RecAct = 1");
}

// COALESCE keeps a null part from making the whole text null: "X" and 2009 give "X, 2009", and
// with both null ", " remains.
void MigrarProgramaciones10(BaseDatos& bd)
{
    // Todas las expresiones leen la fila como estaba: PgsCla recibe el PgsPro viejo.
    bd.Ejecutar(
        "UPDATE TblProgramaciones SET PgsTip = 1, FinId = 1, PrgId = 0, "
        "PgsPer = COALESCE(PgsInt, '') || ', ' || COALESCE(PgsAno, ''), PgsPun = '0', "
        "PgsCla = PgsPro, PgsPro = '0'");
}

// RepId is 0 here and in TblCPTs, while the headers copied by MigrarRAAs10 get 1.
void MigrarIMMs10(BaseDatos& bd) { bd.Ejecutar("UPDATE TblIMMs SET IMMTip = ?, RepId = 0", {kRegistroManual}); }

void MigrarCPTs10(BaseDatos& bd) { bd.Ejecutar("UPDATE TblCPTs SET RepId = 0"); }

void MigrarRelacionPrestacion10(BaseDatos& bd, const QString& tabla)
{
    Ejecutar(bd, "UPDATE " + tabla + " SET FinId = 1, PrgId = 0");
}
