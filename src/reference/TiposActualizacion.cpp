/*
 * Describes the ten kinds of catalogue update as constant data: the texts shown, the codes a file
 * must carry and, for each table, the fields to read and the SQL that writes them. Nothing here
 * opens a file or runs a statement; the entries are instructions that the window, the examination
 * and the applying code follow. The table is built once, on first request, and shared from then
 * on, so a pointer obtained by looking up an option code stays valid. Names and images that depend
 * on the two sources are worked out on each call from the entry plus the current source name, and
 * so are not stored in the table.
 */
#include "reference/TiposActualizacion.h"

#include "shared/ValoresIngreso.h"

namespace {

// El aviso de las dos clases de prestaciones.
constexpr const char* kAvisoPrestaciones =
    "Todas las prestaciones que se actualicen en esta ventana  podrán ser consolidadas de forma automática en el "
    "Sistema (QUMA y KITUVA) del nivel superior, por  ser parte de la Lista de Prestaciones generada por el Sistema "
    "(PELAMOR).";
// Like the notice above, this text and the two below serve both prestaciones entries, so rewording
// one changes both windows. The entries keep only the pointer, which is valid for the whole run
// because string literals have static storage.
constexpr const char* kSinArchivoPrestaciones =
    "Busque el archivo de actualización (*.act) para actualizar la lista de prestaciones.";
constexpr const char* kSinDatosPrestaciones = "El archivo de actualización no contiene prestaciones para actualizar.";
constexpr const char* kPreguntaPrestaciones = "¿Desea actualizar prestaciones con este archivo?";

// Hasta estas fechas los archivos no traían el nivel de atención.
constexpr int kUmbralNivel = 20120101;
// Dates written as aaaammdd integers sort in calendar order, so a plain integer comparison is
// enough. The two limits differ: a file dated 20120615 is past 20120101, so the level of a
// medicine is read from it, but it is not past 20120901, so for insumos the last field is taken as
// "0" and stored as the integer 0.
constexpr int kUmbralNivelInsumos = 20120901;

using enum ConversionCelda;

// The class number appears twice, as the first member and as the literal in SelTip = 1, and both
// must agree. The query gives the row number and three texts of each selected item whose code is
// missing from the list, but not the code itself, so whoever runs the INSERT has to supply its
// first value separately. The answer depends on the moment: run before the list is reloaded, it
// compares against the old one. With NOT EXISTS a null MedCod in the list does not suppress the
// results, as it would with NOT IN.
const ListaEsencial kMedicamentosEsenciales{
    1,
    "SELECT a.rowid AS Fila, a.SelNom AS Nom, a.SelFof AS Fof, a.SelCon AS Con FROM TblSeleccion AS a "
    "WHERE a.SelTip = 1 AND NOT EXISTS (SELECT 1 FROM TblMedicamentos AS b WHERE b.MedCod = a.SelCod) "
    "ORDER BY a.rowid",
    "INSERT INTO TblMedicamentosNoe (MedCod, MedNom, MedFof, MedCon) VALUES (?, ?, ?, ?)"};
// Same shape as the medicines, with class 2 and TblInsumos. The result aliases Fila, Nom, Fof and
// Con are identical in the three queries, and the INSERTs take code, name, form and concentration
// columns in the same order, so one routine can serve the three classes without knowing their
// column names. Keep both the aliases and the order when changing any of them.
const ListaEsencial kInsumosEsenciales{
    2,
    "SELECT a.rowid AS Fila, a.SelNom AS Nom, a.SelFof AS Fof, a.SelCon AS Con FROM TblSeleccion AS a "
    "WHERE a.SelTip = 2 AND NOT EXISTS (SELECT 1 FROM TblInsumos AS b WHERE b.InsCod = a.SelCod) "
    "ORDER BY a.rowid",
    "INSERT INTO TblInsumosNoe (InsCod, InsNom, InsFof, InsCon) VALUES (?, ?, ?, ?)"};
// Class 3. The three objects are initialised from constants and live for the whole run, so the
// table entries can hold their addresses: they are ready before ArmarTipos is first called and are
// never released. Entries that name no such list keep the default nullptr, meaning there is
// nothing to reconcile.
const ListaEsencial kReactivosEsenciales{
    3,
    "SELECT a.rowid AS Fila, a.SelNom AS Nom, a.SelFof AS Fof, a.SelCon AS Con FROM TblSeleccion AS a "
    "WHERE a.SelTip = 3 AND NOT EXISTS (SELECT 1 FROM TblReactivos AS b WHERE b.ReaCod = a.SelCod) "
    "ORDER BY a.rowid",
    "INSERT INTO TblReactivosNoe (ReaCod, ReaNom, ReaFof, ReaCon) VALUES (?, ?, ?, ?)"};

// Las prestaciones de la fuente 1 y las de un programa se leen igual; sólo cambian las
// filas que se quitan.
std::vector<TablaActualizacion> TablasPrestaciones(Filtro filtro, bool gruposYTipos)
{
    // The filter supplies the two values of the DELETE, in the order FinId, PrgId: 1 and 0 for
    // source 1, or 2 and the chosen programme. Rows of other sources and programmes therefore
    // survive the reload. The INSERT does not use the filter; it takes FinId and PrgId from the
    // row's own third and fourth columns. NivCod has to stay last, because the threshold rule
    // replaces the last field of the table with "0", whatever its name. Eleven fields feed eleven
    // placeholders, so adding a column means touching both lists.
    std::vector<TablaActualizacion> tablas{
        {.tabla = "TblPrestaciones",
         .campos = {{"PreCod", Recortado},
                    {"PreTip", Entero},
                    {"FinId", Entero},
                    {"PrgId", Entero},
                    {"PreNom", Recortado},
                    {"PreCos", Recortado},
                    {"PreSts", Entero},
                    {"PreSbs", Entero},
                    {"GruCod", Entero},
                    {"TipCod", Entero},
                    {"NivCod", Entero}},
         .quitar = "DELETE FROM TblPrestaciones WHERE FinId = ? AND PrgId = ?",
         .filtro = filtro,
         .agregar = "INSERT INTO TblPrestaciones (PreCod, PreTip, FinId, PrgId, PreNom, PreCos, PreSts, PreSbs, "
                    "GruCod, TipCod, NivCod) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
         .umbralNivel = kUmbralNivel},
    };
    // Groups and types have no source or programme column, so their DELETE takes no filter and
    // clears the whole table. That is why the programme entry passes false: reloading one
    // programme would otherwise replace the groups and types that the prestaciones of source 1
    // refer to through GruCod and TipCod. These two tables are inserted here, between the
    // prestaciones and their relations, because the vector order is the reading order.
    if (gruposYTipos) {
        tablas.push_back({.tabla = "TblGrupos",
                          .campos = {{"GruCod", Entero}, {"GruNom"}, {"GruSgs"}},
                          .quitar = "DELETE FROM TblGrupos",
                          .agregar = "INSERT INTO TblGrupos (GruCod, GruNom, GruSgs) VALUES (?, ?, ?)"});
        // A field given without a conversion is kept as text exactly as it comes, blanks included;
        // only TipCod is turned into an integer. With no write mode named, the default Copiar
        // applies: every retained row is added after the DELETE.
        tablas.push_back({.tabla = "TblTipos",
                          .campos = {{"TipCod", Entero}, {"TipNom"}, {"TipSgs"}},
                          .quitar = "DELETE FROM TblTipos",
                          .agregar = "INSERT INTO TblTipos (TipCod, TipNom, TipSgs) VALUES (?, ?, ?)"});
    }
    // The relations are replaced with the same source and programme pair as the prestaciones, so
    // both sides are renewed together. Giving this table a different filter from the first one
    // would leave links of prestaciones that were removed, or remove links of others that stay.
    // FinId and PrgId are the third and fourth columns here too, but the DELETE gets its values
    // from the filter, not from the rows.
    tablas.push_back({.tabla = "TblRelPreMed",
                      .campos = {{"PreCod"}, {"MedCod"}, {"FinId", Entero}, {"PrgId", Entero}},
                      .quitar = "DELETE FROM TblRelPreMed WHERE FinId = ? AND PrgId = ?",
                      .filtro = filtro,
                      .agregar = "INSERT INTO TblRelPreMed (PreCod, MedCod, FinId, PrgId) VALUES (?, ?, ?, ?)"});
    // Supplies linked to a prestación follow the same rule as the medicines above: remove by
    // source and programme, then copy all the retained rows. It has no level column and so no
    // threshold; the default 0 turns that rule off.
    tablas.push_back({.tabla = "TblRelPreIns",
                      .campos = {{"PreCod"}, {"InsCod"}, {"FinId", Entero}, {"PrgId", Entero}},
                      .quitar = "DELETE FROM TblRelPreIns WHERE FinId = ? AND PrgId = ?",
                      .filtro = filtro,
                      .agregar = "INSERT INTO TblRelPreIns (PreCod, InsCod, FinId, PrgId) VALUES (?, ?, ?, ?)"});
    // The result has five tables for source 1 (prestaciones, groups, types and the two relations)
    // and three for a programme. The prestaciones come first in both, which matters because the
    // first table of a kind must have rows for the update to be applied.
    return tablas;
}

// Builds the ten entries. Designated initialisers must follow the declaration order of the struct,
// and a member left out takes its default: no DELETE, no filter, Copiar, no threshold, not
// required. The code expected in the file and the list number are separate values that often
// coincide but need not: medicines use 1 and 1, prestaciones 40 and 4, parameters 60 and 6,
// networks 70 and 7. In the programme entry both are 0, which means that the chosen programme
// provides them.
std::vector<TipoActualizacion> ArmarTipos()
{
    // Placeholders are matched by position with campos. An INSERT takes the fields in order; an
    // UPDATE takes the second onwards and then the first as key, so the seven of TblMovimientos
    // are bound as 2, 3, 4, 5, 6, 7, 1. The inner SELECT with ORDER BY rowid LIMIT 1 confines the
    // change to the lowest row when a key is repeated, and with no match it yields null, so
    // nothing is updated. Columns the file does not carry are fixed by literals in the INSERT,
    // such as PrgAct 0 or EstCla 0.
    return {
        {.codigo = "AdmActPar",
         .titulo = "Parámetros",
         .imagen = "Imagenes/AdmActPar.jpg",
         .aviso = "Todos los parámetros que se actualicen en esta ventana  podrán ser consolidados en el Sistema "
                  "(QUMA) del nievel superior, por  ser parte de los Parámetros generados por el Sistema (PELAMOR).",
         .tablaPrueba = "TblActualizaciones As a",
         .campoPrueba = "a.ActId",
         .codigoArchivo = 60,
         .idLista = 6,
         .faltaInformacion = "Parámetros.",
         .sinArchivo = "Busque el archivo de actualización (*.act) para actualizar parámetros.",
         .sinDatos = "El archivo de actualización no contiene parámetros para actualizar.",
         .pregunta = "¿Desea actualizar parámetros con este archivo?",
         .tablas =
             {{.tabla = "TblMovimientos",
               .campos = {{"MvsId", Entero},
                          {"MvsTip"},
                          {"MvsSgs"},
                          {"ClaNro", Entero},
                          {"MvsCla"},
                          {"NomNro", Entero},
                          {"MvsNom"}},
               .escritura = Escritura::Movimientos,
               .agregar = "INSERT INTO TblMovimientos (MvsId, MvsTip, MvsSgs, ClaNro, MvsCla, NomNro, MvsNom) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?)",
               .actualizar = "UPDATE TblMovimientos SET MvsTip = ?, MvsSgs = ?, ClaNro = ?, MvsCla = ?, NomNro = ?, "
                             "MvsNom = ? WHERE rowid = (SELECT rowid FROM TblMovimientos WHERE MvsId = ? ORDER BY "
                             "rowid LIMIT 1)"},
              {.tabla = "TblFinanciamiento",
               .campos = {{"FinId", Entero}, {"FinNom"}, {"FinSgs"}},
               .escritura = Escritura::PorClave,
               .agregar = "INSERT INTO TblFinanciamiento (FinId, FinNom, FinSgs) VALUES (?, ?, ?)",
               .actualizar = "UPDATE TblFinanciamiento SET FinNom = ?, FinSgs = ? WHERE rowid = "
                             "(SELECT rowid FROM TblFinanciamiento WHERE FinId = ? ORDER BY rowid LIMIT 1)"},
              // Un programa de la institución (tipo 1) nunca se encuentra: sólo se buscan los de las
              // actualizaciones.
              {.tabla = "TblProgramas",
               .campos = {{"PrgId", Entero}, {"PrgNom"}, {"PrgSgs"}, {"PrgTip", Entero}},
               .escritura = Escritura::PorClave,
               .agregar = "INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (?, ?, ?, ?, 0)",
               .actualizar = "UPDATE TblProgramas SET PrgNom = ?, PrgSgs = ?, PrgTip = ? WHERE rowid = "
                             "(SELECT rowid FROM TblProgramas WHERE PrgId = ? AND PrgTip > 1 ORDER BY rowid LIMIT 1)"},
              // La tercera columna recibe, al aplicar, la fecha local de cada lista. Sin listas se
              // borrarían las fechas de todas.
              {.tabla = "TblActualizaciones",
               .campos = {{"ActId", Entero}, {"ActNom"}, {"", Fecha}, {"ActAct", Fecha}},
               .quitar = "DELETE FROM TblActualizaciones WHERE ActId < 99",
               .escritura = Escritura::Listas,
               .agregar = "INSERT INTO TblActualizaciones (ActId, ActNom, ActFch, ActAct) VALUES (?, ?, ?, ?)",
               .necesaria = true},
              {.tabla = "TblCargos",
               .campos = {{"CarId", Entero}, {"CarNom"}},
               .escritura = Escritura::PorClave,
               .agregar = "INSERT INTO TblCargos (CarId, CarNom) VALUES (?, ?)",
               .actualizar = "UPDATE TblCargos SET CarNom = ? WHERE rowid = (SELECT rowid FROM TblCargos WHERE "
                             "CarId = ? ORDER BY rowid LIMIT 1)"},
              {.tabla = "TblProfesiones",
               .campos = {{"ProId", Entero}, {"ProNom"}},
               .escritura = Escritura::PorClave,
               .agregar = "INSERT INTO TblProfesiones (PrfId, PrfNom) VALUES (?, ?)",
               .actualizar = "UPDATE TblProfesiones SET PrfNom = ? WHERE rowid = (SELECT rowid FROM TblProfesiones "
                             "WHERE PrfId = ? ORDER BY rowid LIMIT 1)"},
              {.tabla = "TblNiveles",
               .campos = {{"NivCod", Entero}, {"NivNom"}, {"NivSgs"}},
               .escritura = Escritura::PorClave,
               .agregar = "INSERT INTO TblNiveles (NivCod, NivNom, NivSgs) VALUES (?, ?, ?)",
               .actualizar = "UPDATE TblNiveles SET NivNom = ?, NivSgs = ? WHERE rowid = (SELECT rowid FROM "
                             "TblNiveles WHERE NivCod = ? ORDER BY rowid LIMIT 1)"},
              // Un proveedor conocido conserva su estado, su marca de activo y su tipo.
              {.tabla = "TblProveedores",
               .campos = {{"ProId", Entero}, {"ProNom"}, {"ProDir"}, {"ProTel"}, {"ProFax"}, {"ProCor"}},
               .escritura = Escritura::PorClave,
               .agregar = "INSERT INTO TblProveedores (ProId, ProNom, ProDir, ProTel, ProFax, ProCor, ProSts, ProAct, "
                          "ProTip) VALUES (?, ?, ?, ?, ?, ?, 1, 1, 2)",
               .actualizar = "UPDATE TblProveedores SET ProNom = ?, ProDir = ?, ProTel = ?, ProFax = ?, ProCor = ? "
                             "WHERE rowid = (SELECT rowid FROM TblProveedores WHERE ProId = ? ORDER BY rowid LIMIT 1)",
               .soloDepartamento = true}},
         .tablaConteo = "TblMovimientos",
         .compararFecha = false},
        {.codigo = "AdmActMed",
         .titulo = "Medicamentos Esenciales",
         .imagen = "Imagenes/AdmActMed.jpg",
         .aviso = "Todos los medicamentos que se actualicen en esta ventana  podrán ser consolidados de forma "
                  "automática en el Sistema (QUMA) del nivel superior, por  ser parte de la Lista de Medicamentos "
                  "Esenciales generada por el Sistema (PELAMOR).",
         .tablaPrueba = "TblMedicamentos As a",
         .campoPrueba = "a.MedCod",
         .codigoArchivo = 1,
         .idLista = 1,
         .faltaInformacion = "Medicamentos Esenciales.",
         .sinArchivo = "Busque el archivo de actualización (*.act) de medicamentos esenciales.",
         .sinDatos = "El archivo de actualización no contiene medicamentos esenciales para actualizar.",
         .pregunta = "¿Desea actualizar medicamentos esenciales con este archivo?",
         .tablas = {{.tabla = "TblMedicamentos",
                     .campos = {{"MedCod", Recortado},
                                {"MedNom", Recortado},
                                {"MedFof", Recortado},
                                {"MedCon", Recortado},
                                {"MedCos", Recortado},
                                {"NivCod", Entero}},
                     .quitar = "DELETE FROM TblMedicamentos",
                     .agregar = "INSERT INTO TblMedicamentos (MedCod, MedNom, MedFof, MedCon, MedCos, NivCod) "
                                "VALUES (?, ?, ?, ?, ?, ?)",
                     .umbralNivel = kUmbralNivel}},
         .tablaConteo = "TblMedicamentos",
         .compararFecha = true,
         .esencial = &kMedicamentosEsenciales},
        {.codigo = "AdmActIns",
         .titulo = "Insumos Esenciales",
         .imagen = "Imagenes/AdmActIns.jpg",
         .aviso = "Todos los insumos que se actualicen en esta ventana  podrán ser consolidados de forma automática "
                  "en el Sistema (QUMA) del nivel superior, por  ser parte de la Lista de Insumos Esenciales generada "
                  "por el Sistema (PELAMOR).",
         .tablaPrueba = "TblInsumos As a",
         .campoPrueba = "a.InsCod",
         .codigoArchivo = 2,
         .idLista = 2,
         .faltaInformacion = "Insumos Esenciales.",
         .sinArchivo = "Busque el archivo de actualización (*.act) para actualizar la lista de insumos esenciales.",
         .sinDatos = "El archivo de actualización no contiene insumos esenciales para actualizar.",
         .pregunta = "¿Desea actualizar insumos esenciales con este archivo?",
         .tablas = {{.tabla = "TblInsumos",
                     .campos = {{"InsCod", Recortado},
                                {"InsNom", Recortado},
                                {"InsFof", Recortado},
                                {"InsCon", Recortado},
                                {"InsCos", Recortado},
                                {"NivCod", Entero}},
                     .quitar = "DELETE FROM TblInsumos",
                     .agregar = "INSERT INTO TblInsumos (InsCod, InsNom, InsFof, InsCon, InsCos, NivCod) "
                                "VALUES (?, ?, ?, ?, ?, ?)",
                     .umbralNivel = kUmbralNivelInsumos}},
         .tablaConteo = "TblInsumos",
         .compararFecha = true,
         .esencial = &kInsumosEsenciales},
        {.codigo = "AdmActRea",
         .titulo = "Reactivos Esenciales",
         .imagen = "Imagenes/AdmActRea.jpg",
         .aviso = "Todos los reactivos que se actualicen en esta ventana  podrán ser consolidados de forma "
                  "automática en el Sistema (QUMA) del nivel superior, por  ser parte de la Lista de Reactivos "
                  "Esenciales generada por el Sistema (PELAMOR).",
         .tablaPrueba = "TblReactivos As a",
         .campoPrueba = "a.ReaCod",
         .codigoArchivo = 3,
         .idLista = 3,
         .faltaInformacion = "Reactivos Esenciales.",
         .sinArchivo = "Busque el archivo de actualización (*.act) para actualizar la lista de reactivos esenciales.",
         .sinDatos = "El archivo de actualización no contiene reactivos esenciales para actualizar.",
         .pregunta = "¿Desea actualizar reactivos esenciales con este archivo?",
         .tablas = {{.tabla = "TblReactivos",
                     .campos = {{"ReaCod", Recortado},
                                {"ReaNom", Recortado},
                                {"ReaFof", Recortado},
                                {"ReaCon", Recortado},
                                {"ReaCos", Recortado},
                                {"NivCod", Entero}},
                     .quitar = "DELETE FROM TblReactivos",
                     .agregar = "INSERT INTO TblReactivos (ReaCod, ReaNom, ReaFof, ReaCon, ReaCos, NivCod) "
                                "VALUES (?, ?, ?, ?, ?, ?)",
                     .umbralNivel = kUmbralNivel}},
         .tablaConteo = "TblReactivos",
         .compararFecha = true,
         .esencial = &kReactivosEsenciales},
        {.codigo = "AdmActPre",
         .titulo = "Prestaciones ",
         .imagen = "Imagenes/AdmActPre.jpg",
         .aviso = kAvisoPrestaciones,
         .tablaPrueba = "TblPrestaciones As a",
         .campoPrueba = "a.PreCod",
         .codigoArchivo = 40,
         .idLista = 4,
         .faltaInformacion = "Prestaciones.",
         .sinArchivo = kSinArchivoPrestaciones,
         .sinDatos = kSinDatosPrestaciones,
         .pregunta = kPreguntaPrestaciones,
         .tablas = TablasPrestaciones(Filtro::FuenteUnoSinPrograma, true),
         .tablaConteo = "TblPrestaciones",
         .compararFecha = true},
        {.codigo = "AdmActPrp",
         .titulo = "Prestaciones ",
         .imagen = "Imagenes/AdmActPrp.jpg",
         .aviso = kAvisoPrestaciones,
         .tablaPrueba = "TblPrestaciones As a",
         .campoPrueba = "a.PreCod",
         .codigoArchivo = 0,
         .idLista = 0,
         .faltaInformacion = "Prestaciones.",
         .sinArchivo = kSinArchivoPrestaciones,
         .sinDatos = kSinDatosPrestaciones,
         .pregunta = kPreguntaPrestaciones,
         .tablas = TablasPrestaciones(Filtro::FuenteDosPrograma, false),
         .tablaConteo = "TblPrestaciones",
         .compararFecha = false,
         .programa = true},
        {.codigo = "AdmActDia",
         .titulo = "Diagnósticos",
         .imagen = "Imagenes/AdmActDia.jpg",
         .aviso = "Todos los diagnósticos que se actualicen en esta ventana  podrán ser consolidadas de forma "
                  "automática en el Sistema (QUMA) del nivel superior, por  ser parte de la Lista de Prestaciones "
                  "generada por el Sistema (PELAMOR).",
         .tablaPrueba = "TblDiagnosticos As a",
         .campoPrueba = "a.DiaCod",
         .codigoArchivo = 9,
         .idLista = 9,
         .faltaInformacion = "Diagnósticos.",
         .sinArchivo = "Busque el archivo de actualización (*.act) para actualizar la lista de diagnósticos.",
         .sinDatos = "El archivo de actualización no contiene diagnósticos para actualizar.",
         .pregunta = "¿Desea actualizar diagnósticos con este archivo?",
         .tablas = {{.tabla = "TblDiagnosticos",
                     .campos = {{"DiaCod", Recortado}, {"DiaNom", Recortado}},
                     .quitar = "DELETE FROM TblDiagnostico",
                     .agregar = "INSERT INTO TblDiagnostico (DiaCod, DiaNom) VALUES (?, ?)"}},
         .tablaConteo = "TblDiagnosticos",
         .compararFecha = true},
        {.codigo = "AdmActRed",
         .titulo = "Redes de Salud",
         .imagen = "Imagenes/AdmActRed.jpg",
         .aviso = "Todos las Redes de Salud que se actualicen en esta ventana corresponden a la información oficial "
                  "del Sistema Nacional de Información en Salud y Vigilancia Epidemiológica (SNIS-VE).",
         .tablaPrueba = "TblEstablecimientos As a",
         .campoPrueba = "a.EstCod",
         .codigoArchivo = 70,
         .idLista = 7,
         .faltaInformacion = "Redes de Salud.",
         .sinArchivo = "Busque el archivo de actualización (*.act) para actualizar redes de salud.",
         .sinDatos = "El archivo de actualización no contiene redes de salud para actualizar.",
         .pregunta = "¿Desea actualizar redes de salud con este archivo?",
         .tablas = {{.tabla = "TblEstablecimientos",
                     .campos = {{"EstCod", Recortado},
                                {"MunCod", Recortado},
                                {"RedCod", Recortado},
                                {"EstNom", Recortado},
                                {"EstAre", Recortado},
                                {"EstNiv", Entero},
                                {"EstTip", Recortado}},
                     .quitar = "DELETE FROM TblEstablecimientos",
                     .agregar = "INSERT INTO TblEstablecimientos (EstCod, MunCod, RedCod, EstNom, EstAre, EstNiv, "
                                "EstTip, EstCla) VALUES (?, ?, ?, ?, ?, ?, ?, 0)"},
                    {.tabla = "TblMunicipios",
                     .campos = {{"MunCod"}, {"ProCod"}, {"MunNom"}},
                     .quitar = "DELETE FROM TblMunicipios",
                     .agregar = "INSERT INTO TblMunicipios (MunCod, ProCod, MunNom) VALUES (?, ?, ?)"},
                    {.tabla = "TblProvincias",
                     .campos = {{"ProCod"}, {"DepCod"}, {"ProNom"}},
                     .quitar = "DELETE FROM TblProvincias",
                     .agregar = "INSERT INTO TblProvincias (ProCod, DepCod, ProNom) VALUES (?, ?, ?)"},
                    {.tabla = "TblDepartamentos",
                     .campos = {{"DepCod"}, {"DepNom"}, {"DepSgs"}},
                     .quitar = "DELETE FROM TblDepartamentos",
                     .agregar = "INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES (?, ?, ?)"},
                    {.tabla = "TblRedes",
                     .campos = {{"RedCod"}, {"DepCod"}, {"RedNom"}},
                     .quitar = "DELETE FROM TblRedes",
                     .agregar = "INSERT INTO TblRedes (RedCod, DepCod, RedNom) VALUES (?, ?, ?)"}},
         .tablaConteo = "TblRedes",
         .compararFecha = true},
        {.codigo = "AdmActEqu",
         .titulo = "Equivalencias",
         .imagen = "Imagenes/AdmActEqu.jpg",
         .aviso = "Todas las Equicalencias que se actualicen en esta ventana corresponden a la información oficial "
                  "de la Unidad de Medicamentos y Técnologia en Salud (UNIMED).",
         .tablaPrueba = "TblEquivalencias As a",
         .campoPrueba = "a.MedCod",
         .codigoArchivo = 8,
         .idLista = 8,
         .faltaInformacion = "Equivalencias.",
         .sinArchivo = "Busque el archivo de actualización (*.act) para actualizar equivalencias.",
         .sinDatos = "El archivo de actualización no contiene equivalencias para actualizar.",
         .pregunta = "¿Desea actualizar equivalencias con este archivo?",
         .tablas = {{.tabla = "TblEquivalencias",
                     .campos = {{"MedCod"}, {"EquEmp"}, {"EquReg"}, {"EquNom"}},
                     .quitar = "DELETE FROM TblEquivalencias",
                     .agregar = "INSERT INTO TblEquivalencias (MedCod, EquEmp, EquReg, EquNom) VALUES (?, ?, ?, ?)"}},
         .tablaConteo = "TblEquivalencias",
         .compararFecha = true},
        {.codigo = "AdmActSup",
         .titulo = "Supervisión Automática",
         .imagen = "Imagenes/AdmActSup.jpg",
         .aviso = "Todas las preguntas de supervisión automática que se actualicen en esta ventana corresponden a la "
                  "información oficial de la Unidad de Medicamentos y Técnologia en Salud (UNIMED).",
         .tablaPrueba = "TblPreguntas As a",
         .campoPrueba = "a.PtaCod",
         .codigoArchivo = 10,
         .idLista = 10,
         .faltaInformacion = "Supervisión Automática.",
         .sinArchivo = "Busque el archivo de actualización (*.act) para actualizar supervisión automática.",
         .sinDatos = "El archivo de actualización no contiene supervisión automática para actualizar.",
         .pregunta = "¿Desea actualizar supervisión automática con este archivo?",
         .tablas = {{.tabla = "TblPreguntas",
                     .campos = {{"PtaId", Entero},
                                {"PtaCod", Recortado},
                                {"PtaTip", Entero},
                                {"PtaOrd", Entero},
                                {"PtaNom", Recortado},
                                {"InsId", Entero},
                                {"RtaTip", Entero}},
                     .quitar = "DELETE FROM TblPreguntas",
                     .agregar =
                         "INSERT INTO TblPreguntas (PtaId, PtaCod, PtaTip, PtaOrd, PtaNom, InsId, RtaTip, PtaCla) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, 0)"},
                    {.tabla = "TblRespuestas",
                     .campos = {{"RtaId", Entero}, {"RtaTip", Entero}, {"RtaOpc"}},
                     .quitar = "DELETE FROM TblRespuestas",
                     .agregar = "INSERT INTO TblRespuestas (RtaId, RtaTip, RtaOpc) VALUES (?, ?, ?)"},
                    {.tabla = "TblMonitoreos",
                     .campos = {{"MonId", Entero}, {"MonTip", Entero}, {"MonNom"}},
                     .quitar = "DELETE FROM TblMonitoreos",
                     .agregar = "INSERT INTO TblMonitoreos (MonId, MonTip, MonNom) VALUES (?, ?, ?)"},
                    {.tabla = "TblMonitoreo",
                     .campos = {{"MonId", Entero}, {"MonCod"}},
                     .quitar = "DELETE FROM TblMonitoreo",
                     .agregar = "INSERT INTO TblMonitoreo (MonId, MonCod) VALUES (?, ?)"},
                    {.tabla = "TblInstituciones",
                     .campos = {{"InsId", Entero}, {"InsNom"}, {"InsSgs"}},
                     .quitar = "DELETE FROM TblInstituciones",
                     .agregar = "INSERT INTO TblInstituciones (InsId, InsNom, InsSgs) VALUES (?, ?, ?)"}},
         .tablaConteo = "TblPreguntas",
         .compararFecha = true},
    };
}

// Las prestaciones de la fuente 1 y las de un programa llevan el nombre de su fuente.
QString NombreLista(const TipoActualizacion& tipo, const QString& siglaPrograma)
{
    // The choice goes by option code because the title cannot tell the two prestaciones entries
    // apart: both hold the same text. For the other kinds the sigla is ignored.
    const QString codigo = QString::fromLatin1(tipo.codigo);
    // The stored title ends in a blank, so the source name is appended directly. Trimming that
    // literal would run the two words together.
    if (codigo == QLatin1String("AdmActPre")) return QString::fromUtf8(tipo.titulo) + NombreFuenteS;
    if (codigo == QLatin1String("AdmActPrp")) {
        QString nombre = QString::fromUtf8(tipo.titulo) + NombreFuenteP;
        // An empty sigla adds nothing, so no empty parentheses appear in the window title; with
        // "ABC" the name ends in " (ABC)".
        if (!siglaPrograma.isEmpty()) nombre += QStringLiteral(" (") + siglaPrograma + QStringLiteral(")");
        return nombre;
    }
    // Titles are decoded as UTF-8 because they carry accents, as in "Parámetros"; read as Latin-1,
    // each accented letter would turn into two characters. The option codes are plain ASCII, so
    // Latin-1 is enough for them.
    return QString::fromUtf8(tipo.titulo);
}

}  // namespace

// Gives access to the entries in the order in which ArmarTipos lists them. The reference is to a
// single shared table, not a copy, so callers can keep it, and addresses of its elements too.
const std::vector<TipoActualizacion>& TiposActualizacionReferencia()
{
    // Built on the first call and never again; the language guarantees that simultaneous first
    // calls construct it only once. Being const, the vector never grows or moves its elements,
    // which is what keeps the pointers from BuscarTipoActualizacion valid.
    static const std::vector<TipoActualizacion> tipos = ArmarTipos();
    return tipos;
}

// Compares the codes one by one, exactly and with case, and stops at the first match: "AdmActMed"
// is found at the second entry, while "admactmed" is not found. The pointer leads into the shared
// table, so the caller must not delete it, and must check for nullptr before using it, since an
// empty or unrelated code gives that result.
const TipoActualizacion* BuscarTipoActualizacion(const QString& codigo)
{
    for (const TipoActualizacion& tipo : TiposActualizacionReferencia())
        if (codigo == QLatin1String(tipo.codigo)) return &tipo;
    return nullptr;
}

// Puts the fixed menu path before the name from NombreLista. If the name of source S is "SUS", the
// code "AdmActPre" gives "Administración > Actualizaciones > Prestaciones SUS". The name is read
// on each call, so a title obtained earlier does not follow a later change of it.
QString TituloActualizacion(const TipoActualizacion& tipo, const QString& siglaPrograma)
{
    return QStringLiteral("Administración > Actualizaciones > ") + NombreLista(tipo, siglaPrograma);
}

QString ImagenActualizacion(const TipoActualizacion& tipo)
{
    // Both sides are wrapped in QLatin1String so that the text is compared; comparing the bare
    // const char* would compare addresses. The programme entry does not enter here and keeps its
    // own fixed image.
    if (QLatin1String(tipo.codigo) == QLatin1String("AdmActPre")) {
        // The source name must match in full, including the "º" and the blanks. A name that is
        // neither of the two known ones falls through to the image stored in the entry, so
        // renaming the source without adding a case here brings back the general picture.
        if (NombreFuenteS == QStringLiteral("Ley Nº 475")) return QStringLiteral("Imagenes/AdmActPreL475.jpg");
        if (NombreFuenteS == QStringLiteral("SUS")) return QStringLiteral("Imagenes/AdmActPreSUS.jpg");
    }
    return QString::fromLatin1(tipo.imagen);
}

// Passing an empty sigla to NombreLista keeps it from adding its own parentheses, since they are
// added here afterwards; passing the real one would show it twice, as "(ABC) (ABC)". This is where
// the dialog differs from the window title, which omits the parentheses when there is no sigla.
QString TituloDialogoActualizacion(const TipoActualizacion& tipo, const QString& siglaPrograma)
{
    // El diálogo de un programa lleva la sigla entre paréntesis aunque todavía no haya una.
    QString lista = NombreLista(tipo, QString());
    // Decided by the programa flag, which only the "AdmActPrp" entry sets, while NombreLista
    // decides by code; a second programme kind would need attention in both places. With no sigla
    // the text ends in " ()".
    if (tipo.programa) lista += QStringLiteral(" (") + siglaPrograma + QStringLiteral(")");
    // The whole name goes inside another pair of parentheses, so diagnoses give "Abrir Archivo de
    // Actualización (Diagnósticos)" and a programme ends with two closing ones, as in "(ABC))".
    return QStringLiteral("Abrir Archivo de Actualización (") + lista + QStringLiteral(")");
}
