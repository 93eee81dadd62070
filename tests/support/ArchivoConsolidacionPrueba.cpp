/*
 * Fills a small consolidation database row by row, for either of two origins. The constructor
 * creates the file and writes the base rows, among them the year row that the monthly lines point
 * to. The other methods then insert rows through Fila, and of these only LineaImm writes
 * differently by origin. Links between rows are plain ids chosen by the caller, and no method
 * checks that the other row is there. All rows must go in before Cerrar, which drops the
 * connection they use.
 */
#include "support/ArchivoConsolidacionPrueba.h"

#include <utility>

ArchivoConsolidacionPrueba::ArchivoConsolidacionPrueba(const QString& ruta, OrigenConsolidacion origen, int gestion)
    : bd_(CrearArchivoConsolidacion(ruta, origen)),
      origen_(origen),
      gestion_(gestion)
{
    if (origen == OrigenConsolidacion::Duvor) {
        Fila("TblAdministrativos", {{"AdmCod", "PI-01"}, {"AdmNiv", 1}});
    } else {
        Fila("TblAdministrativos",
             {{"AdmCod", "PI-01"}, {"AdmNiv", 1}, {"AdmUlt", QDate(gestion, 1, 1)}, {"AdmHra", "08:00:00"}});
        // Las fuentes de financiamiento que toda instalación carga con sus parámetros.
        for (auto [fuente, nombre] : {std::pair{1, "SUS"}, {2, "PROGRAMAS"}, {3, "VENTA"}})
            Fila("TblFinanciamiento", {{"FinId", fuente}, {"FinNom", nombre}, {"FinSgs", nombre}});
    }
    // The year always gets id 1, whatever its number. LineaImm writes the same 1 in its month
    // headers and IdGestion returns it, so the three must change together.
    Fila("TblGestion", {{"GesId", 1}, {"GesNro", gestion}});
}

void ArchivoConsolidacionPrueba::Suministro(int selId, int clase, const QString& codigo, const QString& nombre,
                                            int activo)
{
    Fila("TblSeleccion", {{"SelId", selId},
                          {"SelTip", clase},
                          {"SelCod", codigo},
                          {"SelNom", nombre},
                          {"SelFof", "TABLETA"},
                          {"SelCon", "500 mg"},
                          {"SelAct", activo}});
}

// Writes the month header if needed and then one line of fifteen quantities. LineaImm(3, 10, 100)
// uses header 3, supply 10 and the values 100 to 114, so a test can tell from a value which column
// it came from.
void ArchivoConsolidacionPrueba::LineaImm(int mes, int selId, int base)
{
    const bool duvor = origen_ == OrigenConsolidacion::Duvor;
    const char* encabezado = duvor ? "TblIMMs" : "TblIMMCs";
    const char* clave = duvor ? "IMMId" : "IMMCId";
    // The month number is also the header id, so a second supply in the same month finds the
    // header and only adds its line. An invalid value is taken as "no header yet".
    if (!bd_->Valor(std::string("SELECT 1 FROM ") + encabezado + " WHERE " + clave + " = ?", {mes}).isValid()) {
        if (duvor) Fila("TblIMMs", {{"IMMId", mes}, {"GesId", 1}, {"IMMNro", mes}});
        else Fila("TblIMMCs", {{"IMMCId", mes}, {"GesId", 1}, {"IMMCNro", mes}, {"UsuId", 1}});
    }
    // The order decides the value of each column: SMS gets base, RMS base + 3 and ANV base + 14.
    // Reordering the list changes what tests must expect.
    static const char* const kCantidades[15] = {"SMS", "SMP", "SMV", "RMS", "RMP", "RMV", "CMS", "CMP",
                                                "CMV", "APS", "APP", "APV", "ANS", "ANP", "ANV"};
    const QString prefijo = duvor ? "IMM" : "IMMC";
    // The campos list is built from c_str() pointers into these strings, so the vector is filled
    // before the first pointer is taken and lives until Fila has run.
    std::vector<std::string> nombres;
    nombres.reserve(15);
    for (const char* cantidad : kCantidades) nombres.push_back((prefijo + cantidad).toStdString());
    CamposFila campos{{clave, mes}, {"SelId", selId}};
    for (int i = 0; i < 15; ++i) campos.push_back({nombres[size_t(i)].c_str(), base + i});
    Fila(duvor ? "TblIMM" : "TblIMMC", campos);
}

// LineaImm (outside DUVOR) and Movimiento write UsuId 1. In this class only Dispensador(1, ...)
// adds a user with that id.
void ArchivoConsolidacionPrueba::Dispensador(int id, const QString& nombre, const QString& identidad)
{
    Fila("TblDispensadores", {{"DsrId", id},
                              {"DsrNom", nombre},
                              {"DsrApe", "PEREZ"},
                              {"DsrApm", "ROJAS"},
                              {"DsrIde", identidad},
                              {"DepCod", "LP"},
                              {"PrfId", 2},
                              {"CarId", 3},
                              {"DsrCel", "70000000"},
                              {"DsrCor", "a@b.bo"}});
    Fila("TblUsuarios", {{"UsuId", id}, {"DsrId", id}});
}

void ArchivoConsolidacionPrueba::Responsable(int id, const QString& nombre, const QString& identidad)
{
    Fila("TblResponsables", {{"ResId", id},
                             {"ResNom", nombre},
                             {"ResApe", "MAMANI"},
                             {"ResApm", "QUISPE"},
                             {"ResIde", identidad},
                             {"DepCod", "OR"},
                             {"PrfId", 1},
                             {"CarId", 1},
                             {"ResCel", "71111111"},
                             {"ResCor", "r@s.bo"}});
}

void ArchivoConsolidacionPrueba::Representante(int id, const QString& nombre, const QString& identidad)
{
    Fila("TblRepresentantes", {{"RepId", id},
                               {"RepNom", nombre},
                               {"RepApe", "LOPEZ"},
                               {"RepApm", "VARGAS"},
                               {"RepIde", identidad},
                               {"DepCod", "CB"},
                               {"PrfId", 4},
                               {"CarId", 5},
                               {"RepCel", "72222222"},
                               {"RepCor", "c@d.bo"},
                               {"RepSts", 1},
                               {"RepAct", 1}});
}

// The quantities travel in MovEnt and MovSal alone, since MovPos and MovNeg stay at 0. The supply
// and the lot are not created here; Suministro and Lote add them.
void ArchivoConsolidacionPrueba::Movimiento(int movId, int selId, int lotId, const QDate& fecha, int entrada,
                                            int salida, int fuente, int programa)
{
    Fila("TblMovimiento", {{"MovId", movId},
                           {"SelId", selId},
                           {"LotId", lotId},
                           {"FinId", fuente},
                           {"PrgId", programa},
                           {"UsuId", 1},
                           {"MovFch", fecha},
                           {"MovEnt", entrada},
                           {"MovPos", 0},
                           {"MovSal", salida},
                           {"MovNeg", 0}});
}

void ArchivoConsolidacionPrueba::Lote(int lotId, const QString& numero, const QDate& vence, const QString& costo)
{
    Fila("TblLotes",
         {{"LotId", lotId}, {"LotNro", numero}, {"LotGen", 1}, {"LotNac", 0}, {"LotVto", vence}, {"LotCos", costo}});
}

// Two rows joined by salId: the header with class, date and funding, and the detail with the
// service, number and amount. Each call writes its own header, so each needs a new salId.
void ArchivoConsolidacionPrueba::Dispensacion(int salId, int clase, const QDate& fecha, int preId, int numero,
                                              const QString& monto, int fuente, int programa)
{
    Fila("TblSalidas",
         {{"SalId", salId}, {"SalTip", clase}, {"FinId", fuente}, {"PrgId", programa}, {"SalFch", fecha}});
    Fila("TblRelSalPre", {{"SalId", salId}, {"PreId", preId}, {"RelNro", numero}, {"RelCos", monto}});
}

// TblPrestacion gets a row per call, but TblPrestaciones keeps one per code, source and program.
// Ids 1 and 2 with the same three values leave two rows in the first table and one in the second,
// with the name and cost of the first call.
void ArchivoConsolidacionPrueba::Prestacion(int preId, const QString& codigo, const QString& nombre,
                                            const QString& costo, int fuente, int programa)
{
    Fila("TblPrestacion", {{"PreId", preId}, {"PreCod", codigo}, {"FinId", fuente}, {"PrgId", programa}});
    if (!bd_->Valor("SELECT 1 FROM TblPrestaciones WHERE PreCod = ? AND FinId = ? AND PrgId = ?",
                    {codigo, fuente, programa})
             .isValid())
        Fila("TblPrestaciones",
             {{"PreCod", codigo}, {"PreNom", nombre}, {"PreCos", costo}, {"FinId", fuente}, {"PrgId", programa}});
}
