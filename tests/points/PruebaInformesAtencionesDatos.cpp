/*
 * Seeds a test database for the RAA reports and offers short writers for their rows. Construction
 * adds funding sources, programs and the service catalogue on top of what BaseImm already
 * prepared. A test then writes a header with Raa, hangs lines on it through the same raaId, and
 * may add a RAAC. LineasRaaGuardadas reads the lines back for comparison. Everything goes through
 * the connection returned by bd().
 */
#include "PruebaInformesAtencionesDatos.h"

#include "database/Filas.h"

BaseRaa::BaseRaa()
{
    EscribirGuionBase(
        bd(),
        "INSERT INTO TblFinanciamiento (FinId, FinNom, FinSgs) VALUES (1, 'SUS', 'S'), (2, 'PROGRAMAS', 'P'), "
        "(3, 'VENTAS', 'V');"
        "INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (101, 'MALARIA', 'MAL', 2, 1), "
        "(102, 'TUBERCULOSIS', 'TB', 2, 1);"
        "INSERT INTO TblGrupos (GruCod, GruNom, GruSgs) VALUES (1, 'CONSULTA', 'C');"
        "INSERT INTO TblTipos (TipCod, TipNom, TipSgs) VALUES (1, 'AMBULATORIO', 'A'), (2, 'INTERNACION', 'I');");
    struct Prestacion {
        int id;
        const char* codigo;
        const char* nombre;
        const char* costo;
        int fuente;
        int programa;
        int tipo;
    };
    const Prestacion prestaciones[] = {
        {.id = 1, .codigo = "A10", .nombre = "CONSULTA EXTERNA", .costo = "12", .fuente = 1, .programa = 0, .tipo = 1},
        {.id = 2, .codigo = "A11", .nombre = "CURACION", .costo = "0", .fuente = 1, .programa = 0, .tipo = 2},
        {.id = 3, .codigo = "A12", .nombre = "VACUNACION", .costo = "2.5", .fuente = 1, .programa = 0, .tipo = 1},
        {.id = 4, .codigo = "M10", .nombre = "GOTA GRUESA", .costo = "3", .fuente = 2, .programa = 101, .tipo = 2},
    };
    // Both catalogue tables get a row for the same service, tied by PreCod. TblPrestaciones
    // carries cost, group and type, while TblPrestacion carries the numeric PreId that the lines
    // use. A service added to one table alone would leave the two out of step.
    for (const Prestacion& p : prestaciones) {
        EscribirBase(bd(),
                     "INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, PreCos, GruCod, TipCod) "
                     "VALUES (?, ?, ?, ?, ?, 1, ?)",
                     {p.codigo, p.fuente, p.programa, p.nombre, p.costo, p.tipo});
        EscribirBase(bd(),
                     "INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreCla, PreAct) "
                     "VALUES (?, ?, ?, ?, ?, 0, 1)",
                     {p.id, p.codigo, p.nombre, p.fuente, p.programa});
    }
}

void BaseRaa::Raa(int raaId, int punto, int mes, int fuente, int programa, int gestion, int representante)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblRAAs",
                 {{"RAAId", raaId},
                  {"PunId", punto},
                  {"FinId", fuente},
                  {"PrgId", programa},
                  {"RAANro", mes},
                  {"RAAMes", "mes"},
                  {"RAAGes", gestion},
                  {"RAAReg", 1},
                  {"RAARep", 1},
                  {"RAACon", 1},
                  {"RAATip", "Registro Manual"},
                  {"RepId", representante}});
    transaccion.Confirmar();
}

void BaseRaa::LineaRaa(int raaId, int preId, int cantidad, const QString& costo, const QString& suministros)
{
    // Cost and supplies are bound as text, so a case chooses their exact spelling. Nothing here
    // checks that the header or the service exists.
    EscribirBase(bd(), "INSERT INTO TblRAA (RAAId, PreId, RAANro, RAACos, RAASum) VALUES (?, ?, ?, ?, ?)",
                 {raaId, preId, cantidad, costo, suministros});
}

void BaseRaa::Raac(int mes, int fuente, int programa)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblRAACs",
                 {{"RAACId", Entero("SELECT coalesce(max(RAACId), 0) + 1 FROM TblRAACs")},
                  {"FinId", fuente},
                  {"PrgId", programa},
                  {"RAACNro", mes},
                  {"RAACMes", "mes"},
                  {"GesId", 2}});
    transaccion.Confirmar();
}

QStringList BaseRaa::LineasRaaGuardadas(int raaId)
{
    // Without the explicit order SQLite may return the rows in another sequence, and comparisons
    // that depend on writing order would become unstable.
    return Filas("SELECT PreId, RAANro, RAACos, RAASum FROM TblRAA WHERE RAAId = ? ORDER BY rowid", {raaId});
}
