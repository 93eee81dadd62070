/*
 * Decides whether an opened consolidation file may be imported for a chosen information point, and
 * which month comes next. ComprobarIdentidad matches the file's code and sender level,
 * ComprobarPeriodo picks the month and its quarterly requirements, and CompararActualizaciones
 * checks the updates; they stop at the first failure and return a verdict with a short code and a
 * finished message. What they find accumulates in the shared ResultadoComprobacion, where the
 * month and point counts are written together once a header proves usable. The month family given
 * by FamiliaArchivo selects which header tables are queried. Database errors in the identity,
 * period and update reads of the file become "not found", while the direct queries on the local
 * base let them rise to the caller.
 */
#include "points/ComprobacionArchivo.h"

#include "points/ArchivoConsolidacion.h"
#include "shared/Decimales.h"
#include "shared/Fechas.h"
#include "shared/ReportesOrden.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// It ends without a space or punctuation because callers continue it both with " pertenece..." and
// with ", no corresponde...".
const QString kAc = QStringLiteral("El archivo de consolidación (AC) que intenta abrir");

// The text must bring its own final punctuation; the file name follows on a second line in
// parentheses, with the closing period added here.
QString ConArchivo(const QString& texto, const QString& archivo) { return texto + "\n(" + archivo + ")."; }

// The flag separates two kinds of rejection: a damaged file, an undefined local level and a file
// without a code pass true, and the other rejections keep false.
VeredictoArchivo Rechazo(const char* codigo, const QString& mensaje, bool error = false)
{
    return {QString::fromLatin1(codigo), mensaje, error};
}

// Un número de mes o trimestre leído del archivo; 0 si no es un entero.
int Numero(const QVariant& valor) { return EnteroExacto(valor).value_or(0); }

// Una consulta del archivo que falla cuenta como fila no encontrada: el archivo ya pasó
// las comprobaciones de su forma, y lo que aún falle no debe parecer un error local.
template <class F>
auto SinError(F consulta, decltype(consulta()) siFalla)
{
    // Only database errors are absorbed; any other exception still passes through. The fallback
    // has the query's own return type, so a lambda that fills in outputs should do so after its
    // last read, as BuscarMesArchivo does, or a failure would leave them half written.
    try {
        return consulta();
    } catch (const ErrorBaseDatos&) {
        return siFalla;
    }
}

// Meses de la gestión en el archivo: sólo los números de mes de 1 a 12.
constexpr const char* kMesesImm =
    "SELECT MIN(a.IMMNro), MAX(a.IMMNro) FROM TblIMMs AS a JOIN TblGestion AS b ON a.GesId = b.GesId "
    "WHERE b.GesNro = ? AND a.IMMNro BETWEEN 1 AND 12";
constexpr const char* kMesesImmc =
    "SELECT MIN(a.IMMCNro), MAX(a.IMMCNro) FROM TblIMMCs AS a JOIN TblGestion AS b ON a.GesId = b.GesId "
    "WHERE b.GesNro = ? AND a.IMMCNro BETWEEN 1 AND 12";
// El último mes de los encabezados del archivo, de cualquier gestión.
constexpr const char* kUltimoMesImmc = "SELECT MAX(a.IMMCNro) FROM TblIMMCs AS a WHERE a.IMMCNro BETWEEN 1 AND 12";
constexpr const char* kBuscarImm =
    "SELECT b.GesNro FROM TblIMMs AS a JOIN TblGestion AS b ON a.GesId = b.GesId "
    "WHERE a.IMMNro = ? AND b.GesNro = ? LIMIT 1";
// The column order matters: BuscarMesArchivo reads the three counts by position, 1 to 3, after the
// year in position 0.
constexpr const char* kBuscarImmc =
    "SELECT b.GesNro, a.IMMCReg, a.IMMCRep, a.IMMCCon FROM TblIMMCs AS a JOIN TblGestion AS b ON a.GesId = b.GesId "
    "WHERE a.IMMCNro = ? AND b.GesNro = ? LIMIT 1";
constexpr const char* kCptArchivo =
    "SELECT 1 FROM TblCPTs AS a JOIN TblGestion AS b ON a.GesId = b.GesId WHERE a.CPTNro = ? AND b.GesNro = ? LIMIT 1";
constexpr const char* kCptcArchivo =
    "SELECT 1 FROM TblCPTCs AS a JOIN TblGestion AS b ON a.GesId = b.GesId WHERE a.CPTCNro = ? AND b.GesNro = ? "
    "LIMIT 1";
constexpr const char* kSupervisionArchivo =
    "SELECT 1 FROM TblSupervisiones AS a JOIN TblGestion AS b ON a.GesId = b.GesId WHERE a.SupNro = ? "
    "AND b.GesNro = ? LIMIT 1";
// The year is stored in the row itself here, so there is no join with TblGestion, and the
// parameters go year first and quarter second, the reverse of the other quarterly queries.
constexpr const char* kSupervisionPropia =
    "SELECT 1 FROM TblSupervisiones AS a WHERE a.SupGes = ? AND a.SupNro = ? AND a.PunId = 0 LIMIT 1";

bool Existe(BaseDatos& archivo, const char* sql, const QVariantList& valores)
{
    // The queries passed here select the constant 1, so a non-null value means that a row matched.
    return SinError([&] { return !archivo.Valor(sql, valores).isNull(); }, false);
}

// El mes del archivo, el de su último encabezado: uno de este sistema es de un solo año, así
// que cuenta cada encabezado aunque alguno nombre otra gestión; uno de DUVOR abarca varios años,
// y su mes es el último del año (ultimoDelAnio).
int MesDelArchivo(BaseDatos& archivo, FamiliaMeses familia, int ultimoDelAnio)
{
    if (familia != FamiliaMeses::IMMC) return ultimoDelAnio;
    // With a last month of 5 in the requested year and a header for month 7 under another year,
    // the result is 7. If the query fails, the 5 stands.
    return SinError([&] { return std::max(ultimoDelAnio, Numero(archivo.Valor(kUltimoMesImmc))); }, ultimoDelAnio);
}

// Una cuenta de puntos de la cabecera: nula vale 0; lo que no es un entero de cero o más no se usa.
std::optional<QString> TextoCuenta(const QVariant& valor)
{
    if (valor.isNull()) return QStringLiteral("0");
    const std::optional<int> numero = EnteroExacto(valor);
    // An empty optional is different from "0": it makes BuscarMesArchivo discard the whole header,
    // while a null count is accepted as zero.
    if (!numero || *numero < 0) return std::nullopt;
    return QString::number(*numero);
}

}  // namespace

QString MensajePeva(const QString& archivo)
{
    return ConArchivo(kAc + " pertenece al sistema PEVA y no puede ser importado.", archivo);
}

VeredictoArchivo VeredictoDanado(const QString& archivo)
{
    return Rechazo("F1", ConArchivo(kArchivoConsolidacionDanado, archivo), true);
}

// --- Identidad y nivel ------------------------------------------------------------

LectorCodigo LectorCodigoArchivo(int nivel, const QString& origen)
{
    // CodigoNivel also reads the sender's level. With Codigo that level stays at 0, the value
    // NivelEmisorAceptado admits at local levels 1 to 3.
    if (origen == kSistemaQuma)
        return nivel == 2 || (nivel >= 4 && nivel <= 6) ? LectorCodigo::CodigoNivel : LectorCodigo::Ninguno;
    if (origen == kSistemaDuvor || origen == kSistemaPeva)
        return nivel >= 1 && nivel <= 3 ? LectorCodigo::Codigo : LectorCodigo::Ninguno;
    return LectorCodigo::Ninguno;
}

void LeerCodigoArchivo(BaseDatos& archivo, bool conNivel, QString& codigo, int& nivelEmisor)
{
    // The outputs are set before the query so that a table without rows leaves the code at "0",
    // which ComprobarIdentidad rejects as a file with no code.
    codigo = QStringLiteral("0");
    nivelEmisor = 0;
    try {
        Consulta fila(archivo, conNivel ? "SELECT a.AdmCod AS Cod, a.AdmNiv AS Niv FROM TblAdministrativos AS a"
                                        : "SELECT a.AdmCod AS Cod FROM TblAdministrativos AS a");
        // The first row alone is used; further rows are not examined.
        if (!fila.Siguiente()) return;
        const QVariant valor = fila.Valor("Cod");
        // Un código que no es texto ni número (bytes) no es un código.
        codigo = valor.isNull() || valor.typeId() == QMetaType::QByteArray ? QStringLiteral("0") : valor.toString();
        if (conNivel) nivelEmisor = EnteroExacto(fila.Valor("Niv")).value_or(0);
    } catch (const ErrorBaseDatos&) {
        // Both values are reset because the failure may come while reading the level, when the
        // code has already been assigned.
        codigo = QStringLiteral("0");
        nivelEmisor = 0;
    }
}

bool NivelEmisorAceptado(int nivel, int nivelEmisor)
{
    // Each local level lists the sender levels it can absorb: level 5, for example, takes files
    // from 2 or 4 but not from 3. The -1 that ComprobarIdentidad sets when there is no reader
    // matches no case.
    switch (nivel) {
    case 1:
    case 3: return nivelEmisor == 0;
    case 2: return nivelEmisor == 0 || nivelEmisor == 1;
    case 4: return nivelEmisor == 2 || nivelEmisor == 3;
    case 5: return nivelEmisor == 2 || nivelEmisor == 4;
    case 6: return nivelEmisor == 5;
    default: return false;
    }
}

VeredictoArchivo ComprobarIdentidad(BaseDatos& archivo, const QString& origen, const ContextoComprobacion& contexto,
                                    ResultadoComprobacion& resultado)
{
    if (contexto.nivel < 1 || contexto.nivel > 6)
        return Rechazo("F2", QStringLiteral("El Sistema QUMA no tiene definido el nivel de consolidación."), true);
    const LectorCodigo lector = LectorCodigoArchivo(contexto.nivel, origen);
    // The installation's own code is the starting value, and it remains when the level and origin
    // have no reader. Otherwise LeerCodigoArchivo overwrites it.
    resultado.codigoArchivo = contexto.codigoInstitucion;
    // Sin lector no se lee nivel: el par no se acepta (F4, o F5 si el punto lleva el
    // código propio de la instalación).
    resultado.nivelEmisor = -1;
    if (lector != LectorCodigo::Ninguno)
        LeerCodigoArchivo(archivo, lector == LectorCodigo::CodigoNivel, resultado.codigoArchivo, resultado.nivelEmisor);
    // The numeric value serves just to refuse a code that is not a number or equals zero; the
    // comparison with the point does not use it.
    const std::optional<double> numero = NumeroEstricto(resultado.codigoArchivo);
    if (!numero || *numero == 0) return Rechazo("F3", ConArchivo(kAc + " no tiene código.", contexto.archivo), true);
    // El código se compara como texto, carácter por carácter.
    if (resultado.codigoArchivo != contexto.codigoPunto)
        return Rechazo("F4", ConArchivo(kAc + ", no corresponde a: (" + contexto.nombrePunto + ").", contexto.archivo));
    if (!NivelEmisorAceptado(contexto.nivel, resultado.nivelEmisor))
        return Rechazo("F5", ConArchivo(kAc + ", no pertenece al nivel de consolidación correcto.", contexto.archivo));
    return VeredictoArchivo::Paso();
}

// --- Período ----------------------------------------------------------------------

FamiliaMeses FamiliaArchivo(int nivel, const QString& origen)
{
    // Levels 1 and 3 give IMM for any origin other than kSistemaQuma. Level 2 is the one level
    // where both families occur, so the origin decides there.
    if (nivel == 1 || nivel == 3) return origen == kSistemaQuma ? FamiliaMeses::Ninguna : FamiliaMeses::IMM;
    if (nivel == 2) {
        if (origen == kSistemaDuvor) return FamiliaMeses::IMM;
        if (origen == kSistemaQuma) return FamiliaMeses::IMMC;
        return FamiliaMeses::Ninguna;
    }
    if (nivel >= 4 && nivel <= 6 && origen == kSistemaQuma) return FamiliaMeses::IMMC;
    return FamiliaMeses::Ninguna;
}

// Returns the first and last month that the file holds for the year, or {0, 0} when the family is
// Ninguna, no month matches or the query fails. Months between the two may be absent, so a month
// still has to be looked up with BuscarMesArchivo.
std::pair<int, int> MesesArchivo(BaseDatos& archivo, FamiliaMeses familia, int gestion)
{
    if (familia == FamiliaMeses::Ninguna) return {0, 0};
    return SinError(
        [&] {
            Consulta meses(archivo, familia == FamiliaMeses::IMM ? kMesesImm : kMesesImmc, {gestion});
            if (!meses.Siguiente()) return std::pair<int, int>(0, 0);
            // MIN and MAX without grouping give one row even when nothing matches, with both
            // values null. Numero turns those nulls into 0, and the test below turns them into the
            // empty range.
            const int minimo = Numero(meses.Valor(0)), maximo = Numero(meses.Valor(1));
            return minimo > 0 && maximo > 0 ? std::pair<int, int>(minimo, maximo) : std::pair<int, int>(0, 0);
        },
        std::pair<int, int>(0, 0));
}

// On false, resultado keeps whatever it held: its fields are assigned after the header has been
// found and its three counts have been accepted.
bool BuscarMesArchivo(BaseDatos& archivo, FamiliaMeses familia, int mes, int gestion, ResultadoComprobacion& resultado)
{
    if (familia == FamiliaMeses::Ninguna || mes < 1 || mes > 12) return false;
    return SinError(
        [&] {
            Consulta cabecera(archivo, familia == FamiliaMeses::IMM ? kBuscarImm : kBuscarImmc, {mes, gestion});
            if (!cabecera.Siguiente()) return false;
            // IMM headers carry no counts, so the three stay at "1". For IMMC, a null becomes "0"
            // and a 5 becomes "5", but a -1 rejects the header.
            std::optional<QString> cuentas[3] = {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")};
            if (familia == FamiliaMeses::IMMC)
                for (int i = 0; i < 3; ++i) cuentas[i] = TextoCuenta(cabecera.Valor(i + 1));
            // Una cabecera con cuentas ilegibles no sirve: es como si faltara.
            for (const auto& cuenta : cuentas)
                if (!cuenta) return false;
            resultado.mes = mes;
            resultado.mesTexto = NombreMes(mes);
            resultado.registrados = *cuentas[0];
            resultado.reportados = *cuentas[1];
            resultado.consolidados = *cuentas[2];
            return true;
        },
        false);
}

bool ExisteTrimestralArchivo(BaseDatos& archivo, FamiliaMeses familia, int mes, int gestion)
{
    if (mes < 1 || mes > 12) return false;
    // Integer division maps months to quarters 1 to 4: month 3 gives 5 / 3 = 1, month 4 gives 6 /
    // 3 = 2 and month 12 gives 14 / 3 = 4.
    const int trimestre = (mes + 2) / 3;
    return Existe(archivo, familia == FamiliaMeses::IMM ? kCptArchivo : kCptcArchivo, {trimestre, gestion});
}

bool ExisteSupervisionArchivo(BaseDatos& archivo, FamiliaMeses familia, int mes, int gestion)
{
    if (mes < 1 || mes > 12) return false;
    const int trimestre = (mes + 2) / 3;
    // The two families identify a supervision differently: IMM finds it through the year's record,
    // while the other branch requires a row with PunId 0 and the year in the row.
    if (familia == FamiliaMeses::IMM) return Existe(archivo, kSupervisionArchivo, {trimestre, gestion});
    return Existe(archivo, kSupervisionPropia, {gestion, trimestre});
}

// ultimoMes is the last month the point already has in the year, 0 if none. Months must enter in
// sequence: with a file covering 3 to 6, a 2 selects month 3, a 6 is rejected as already imported,
// and a 1 is rejected because month 2 is not in the file. The rejections P4 to P6 come after the
// month was chosen, so resultado is already filled when they are returned.
VeredictoArchivo ComprobarPeriodo(BaseDatos& archivo, FamiliaMeses familia, int ultimoMes,
                                  const ContextoComprobacion& contexto, ResultadoComprobacion& resultado)
{
    const QString& nombre = contexto.archivo;
    const auto sinInformacion = [&] {
        return Rechazo("P1", ConArchivo(kAc + ", no tiene la información correspondiente.", nombre));
    };
    const auto [minimo, maximo] = MesesArchivo(archivo, familia, contexto.gestion);
    if (minimo == 0) return sinInformacion();
    // This has to precede the next test: maximo is at most 12, so a completed year would otherwise
    // be reported as a file already imported.
    if (ultimoMes == 12)
        return Rechazo("P2",
                       "Este punto de informacion (PI) ya reportó toda la información correspondiente a la "
                       "gestión " +
                           QString::number(contexto.gestion) + ".\n(" + contexto.nombrePunto + ").");
    if (ultimoMes >= maximo)
        return Rechazo("P3", ConArchivo("El archivo de consolidación (AC) de " +
                                            NombreMes(MesDelArchivo(archivo, familia, maximo)) + ", ya fue importado.",
                                        nombre));
    if (ultimoMes > 0) {
        // The first condition detects a gap before the file's first month. The lookup then covers
        // a month missing inside the range, as well as a header with unusable counts.
        if (ultimoMes + 1 < minimo || !BuscarMesArchivo(archivo, familia, ultimoMes + 1, contexto.gestion, resultado))
            return sinInformacion();
    } else if (!BuscarMesArchivo(archivo, familia, minimo, contexto.gestion, resultado)) {
        // Un punto que no reportó nada en la gestión importa el primer mes del archivo; sólo
        // una cabecera ilegible de ese mes lo impide.
        return sinInformacion();
    }
    // Months 3, 6, 9 and 12 close a quarter and also need its quarterly record and supervision;
    // the others are accepted here.
    if (resultado.mes % 3 != 0) return VeredictoArchivo::Paso();
    if (!ExisteTrimestralArchivo(archivo, familia, resultado.mes, contexto.gestion))
        return familia == FamiliaMeses::IMM
                   ? Rechazo("P4", ConArchivo(kAc + ", no tiene registrado el (CPT).", nombre))
                   : Rechazo("P5", ConArchivo(kAc + ", no tiene registrado el (CPTC).", nombre));
    if (!ExisteSupervisionArchivo(archivo, familia, resultado.mes, contexto.gestion))
        return Rechazo("P6", ConArchivo(kAc + ", no tiene registrada la supervisión automática.", nombre));
    return VeredictoArchivo::Paso();
}

// MAX gives null when the point has no month in that year, and toInt turns it into 0, the value
// ComprobarPeriodo treats as nothing reported. A database error is not caught here, so it cannot
// pass for an empty year.
int ConsultarUltimoMesPunto(BaseDatos& local, const QString& codigoPunto, int gestion)
{
    return local
        .Valor(
            "SELECT MAX(a.IMMNro) FROM TblIMMs AS a JOIN TblPuntos AS b ON a.PunId = b.PunId "
            "WHERE a.IMMGes = ? AND b.PunCod = ?",
            {gestion, codigoPunto})
        .toInt();
}

VeredictoArchivo ComprobarConsolidacionesLocales(int mes, const QString& nombrePunto, const QString& mesTexto)
{
    static const char* const kTrimestres[4] = {"primer", "segundo", "tercer", "cuarto"};
    const QString antes = QStringLiteral("Antes de importar el archivo de consolidación (AC) ");
    if (ExisteIMMC(mes))
        return Rechazo("L1", antes + "del " + nombrePunto + " debe eliminar el (IMMC) de " + mesTexto + '.');
    if (ExisteRAAC(mes))
        return Rechazo("L2", antes + "del " + nombrePunto + " debe eliminar el (RAAC) de " + mesTexto + '.');
    // The range test protects the index into kTrimestres. The quarter number counts from 1 and the
    // index from 0: month 4 asks for quarter 2 and reads position 1, "segundo".
    if (mes >= 1 && mes <= 12 && ExisteCPTC((mes + 2) / 3))
        return Rechazo("L3", antes + "de " + mesTexto + " debe eliminar el (CPTC) del " +
                                 QString::fromLatin1(kTrimestres[(mes - 1) / 3]) + " trimestre.");
    return VeredictoArchivo::Paso();
}

// --- Actualizaciones --------------------------------------------------------------

ListaActualizaciones LeerActualizaciones(BaseDatos& bd)
{
    ListaActualizaciones lista;
    try {
        Consulta filas(bd,
                       "SELECT a.ActId AS Id, a.ActNom AS Nom, a.ActFch AS Fch FROM TblActualizaciones AS a "
                       "ORDER BY a.ActId");
        while (filas.Siguiente()) {
            const QVariant id = filas.Valor("Id");
            // A row whose identifier is null, binary or not convertible to an integer is passed
            // over without invalidating the rest of the list.
            if (id.isNull() || id.typeId() == QMetaType::QByteArray) continue;
            bool entero = false;
            const qint64 clave = id.toLongLong(&entero);
            if (!entero) continue;
            Actualizacion a;
            a.nombre = filas.EsNulo("Nom") ? QString() : filas.Valor("Nom").toString();
            a.fechaTexto = filas.EsNulo("Fch") ? QString() : filas.Valor("Fch").toString().trimmed();
            // The trimmed text is kept beside the date because CompararActualizaciones falls back
            // on it when either date cannot be interpreted.
            a.fecha = FechaDeIso(a.fechaTexto);
            lista.emplace(clave, std::move(a));
        }
    } catch (const ErrorBaseDatos&) {
        // Rows read before the failure are dropped too, so a partial list is not taken for a
        // complete one. For the file's list, the empty result leads to rejection U1.
        lista.clear();
    }
    return lista;
}

VeredictoArchivo CompararActualizaciones(const ListaActualizaciones& delArchivo, const ListaActualizaciones& locales,
                                         const ContextoComprobacion& contexto)
{
    if (delArchivo.empty())
        return Rechazo("U1", ConArchivo("El archivo de consolidación (AC) de " + contexto.nombrePunto +
                                            ", no tiene las actualizaciones correspondientes.",
                                        contexto.archivo));
    // Se muestra la fecha como la da la conexión: día, mes y año.
    const auto mostrar = [](const Actualizacion& a) { return a.fecha.isValid() ? FechaTexto(a.fecha) : a.fechaTexto; };
    // The loop goes through the file's updates, so one that exists only in the local list causes
    // no rejection. The first difference ends the comparison.
    for (const auto& [id, delPunto] : delArchivo) {
        // For a single health program, identifiers from 100 up count only if they match it: with
        // program 105, updates 3 and 105 are compared and 107 is skipped. With any integral value
        // other than 0, all are compared.
        if (contexto.integral == 0 && id >= 100 && id != contexto.programa) continue;
        const auto local = locales.find(id);
        if (local == locales.end() || local->second.fechaTexto.isEmpty())
            return Rechazo("U2", "El Sistema QUMA no tiene la " + delPunto.nombre + '.');
        const Actualizacion& propia = local->second;
        // Two valid dates are compared as dates, so different spellings of one day match. If
        // either is invalid the texts decide, and two identical unreadable texts count as equal.
        const bool iguales = delPunto.fecha.isValid() && propia.fecha.isValid()
                                 ? delPunto.fecha == propia.fecha
                                 : delPunto.fechaTexto == propia.fechaTexto;
        if (iguales) continue;
        // Una fecha ilegible del archivo no es anterior: falta la actualización aquí.
        const bool anterior = delPunto.fecha.isValid() && propia.fecha.isValid() && delPunto.fecha < propia.fecha;
        // The older side is the one named as lacking the update: a file date of 10 January against
        // a local 1 March blames the information point, and the reverse blames this system.
        const QString apertura = anterior ? QStringLiteral("El Punto de Información (PI) no tiene la ")
                                          : QStringLiteral("El Sistema QUMA no tiene la ");
        return Rechazo("U3", apertura + propia.nombre + " correspondiente. (" + contexto.archivo + ").\n\n" +
                                 contexto.nombrePunto + ": (" + mostrar(delPunto) + ")\n" + contexto.claseInstitucion +
                                 ' ' + contexto.nombreInstitucion + ": (" + mostrar(propia) + ')');
    }
    return VeredictoArchivo::Paso();
}

// --- Aprobación --------------------------------------------------------------------

void ContarLineasAprobacion(BaseDatos& archivo)
{
    // Holds the selections of types 1 to 6; lines that point to any other selection are left out
    // of the count.
    QSet<qint64> validas;
    {
        Consulta seleccion(archivo, "SELECT s.SelId FROM TblSeleccion AS s WHERE s.SelTip > 0 AND s.SelTip < 7");
        while (seleccion.Siguiente())
            if (!seleccion.EsNulo(0)) validas.insert(seleccion.Largo(0));
    }
    QHash<qint64, qint64> lineas;
    // QHash has no stable order, so this vector keeps the identifiers in the order they first
    // appear, and the rows are inserted in that order.
    std::vector<qint64> orden;
    {
        Consulta imm(archivo, "SELECT a.IMMId, a.SelId FROM TblIMM AS a");
        while (imm.Siguiente()) {
            // An IMMId whose lines are all discarded here gets no row in the temporary table,
            // rather than a row with zero. With selection 1 valid and 2 not, the pairs (7, 1), (7,
            // 1), (7, 2) and (9, 2) leave just 7 with 2 lines.
            if (imm.EsNulo(0) || imm.EsNulo(1) || !validas.contains(imm.Largo(1))) continue;
            const qint64 id = imm.Largo(0);
            auto it = lineas.find(id);
            if (it == lineas.end()) {
                it = lineas.insert(id, 0);
                orden.push_back(id);
            }
            ++*it;
        }
    }
    // The table belongs to the connection's temporary schema, so it can be created although the
    // file is opened only for reading, and it vanishes when the connection closes. Dropping it
    // first lets the count be repeated on the same connection.
    archivo.Ejecutar("DROP TABLE IF EXISTS temp.LineasAprobacion");
    archivo.Ejecutar("CREATE TEMP TABLE LineasAprobacion (IMMId INTEGER, Lineas INTEGER)");
    Consulta agregar(archivo, "INSERT INTO temp.LineasAprobacion (IMMId, Lineas) VALUES (?, ?)");
    for (qint64 id : orden) {
        agregar.Enlazar({id, lineas.value(id)});
        agregar.Ejecutar();
    }
}

QString RechazoMesImportacion(BaseDatos& bd, int puntoId, int mes, int gestion, const QString& nombrePunto,
                              const QString& mesTexto)
{
    // Los consolidados se buscan en la gestión actual, sobre la conexión abierta (la misma bd).
    const VeredictoArchivo consolidado = ComprobarConsolidacionesLocales(mes, nombrePunto, mesTexto);
    // An empty string is this function's way of accepting the month; any other result is the
    // message to show.
    if (!consolidado.Aceptado()) return consolidado.mensaje;
    // The month is looked up by the point's local identifier and the given year, unlike
    // ConsultarUltimoMesPunto, which goes by the point's code.
    const bool reportado = !bd.Valor(
                                  "SELECT a.IMMId FROM TblIMMs AS a WHERE a.PunId = ? AND a.IMMNro = ? "
                                  "AND a.IMMGes = ? LIMIT 1",
                                  {puntoId, mes, gestion})
                                .isNull();
    if (reportado) return QStringLiteral("Este mes ya fue reportado.");
    return QString();
}
