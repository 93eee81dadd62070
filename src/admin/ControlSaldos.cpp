/*
 * Holds the SQL and the arithmetic for physical stock counts: the balances to count against,
 * saving a count, its report and summary, the list of saved counts, and deletion. Saving and
 * deleting open their own transaction on the connection they receive, while the list functions
 * build a statement for the caller to run. A count is one header in TblSaldos plus its lines in
 * TblSaldo, tied by SalId. The summary does not go back to the database: it is worked out from the
 * report's cells as text, so it depends on how the report writes them.
 */
#include "admin/ControlSaldos.h"

#include "shared/BaseDatos.h"
#include "shared/BusquedaReporte.h"
#include "shared/Decimales.h"
#include "shared/FamiliaListas.h"
#include "shared/Fechas.h"
#include "shared/Moneda.h"

namespace {

// The codes are stored in SalTip and tested by value further down: 1 can be saved once, and 3 is
// the one that can be deleted. Renumbering them would change those rules for counts already
// stored.
const std::array<TipoControlSaldos, 3> kTiposControlSaldos = {{
    {1, "Regularización de punto de partida (Por única vez)",
     "Los saldos físicos a ser registrados deberán realizarse con paciencia y responsabilidad por la persona "
     "responsable del (Almacén), todas las diferencias encontradas deberán ser resueltas mediante el registro de "
     "ajustes (+) y/o (-) y el tipo de ajuste (Control de Saldos), las diferencias no necesariamente podrán ser "
     "respaldadas ya que no se sabe con claridad cómo, ni quien, ni cuando se originaron."},
    {2, "Regularización por cambio de responsable del (Almacén)",
     "Los saldos físicos a ser registrados deberán realizarse con paciencia y responsabilidad por la NUEVA persona "
     "responsable del (Almacén), todas las diferencias encontradas deberán ser resueltas mediante el registro de "
     "ajustes (+) y/o (-) mediante el tipo de ajuste (Control de Saldos), las diferencias encontradas son "
     "responsabilidad de la ANTERIOR responsable de la (FIM) y el (GAM) ejecutor de estas."},
    {3, "Regularización personal (Debidamente respaldada)",
     "Los saldos físicos a ser registrados deberán realizarse con paciencia y responsabilidad por la persona "
     "responsable del (Almacén), los cuales deberán ser debidamente respaldados a la hora de registrar los ajustes "
     "(+) y/o (-) correspondientes."},
}};

// Primero el libro se agrupa por lote y suministro sobre su índice (LotId, SelId, ...), que
// lo cubre: cada grupo lleva sus filas y su saldo. El promedio simple por fila del libro es
// entonces la suma de filas × costo sobre el total de filas, redondeado sobre su escritura
// decimal (0.045 da 0.05).
const char* const kSqlSaldosSistemaControl =
    "SELECT b.SelId AS SelId, b.SelCod AS Cod, b.SelNom AS Nom, b.SelFof AS Fof, b.SelCon AS Con, "
    "dosdecimales(sum(m.Fil * CAST(ifnull(c.LotCos, '0') AS REAL)) / sum(m.Fil)) AS Cos, sum(m.Sdo) AS Sal "
    "FROM (SELECT a.LotId AS LotId, a.SelId AS SelId, count(*) AS Fil, "
    "sum(ifnull(a.MovEnt, 0) + ifnull(a.MovPos, 0) - ifnull(a.MovSal, 0) - ifnull(a.MovNeg, 0)) AS Sdo "
    "FROM TblMovimiento AS a GROUP BY a.LotId, a.SelId) AS m "
    "JOIN TblLotes AS c ON c.LotId = m.LotId "
    "JOIN TblSeleccion AS b ON b.SelId = m.SelId "
    "WHERE b.SelId > 0 AND b.SelAct = 1 "
    "GROUP BY b.SelId, b.SelTip, b.SelCod, b.SelNom, b.SelFof, b.SelCon "
    "ORDER BY b.SelTip, b.SelNom, b.SelFof, b.SelCon";

const char* const kSqlExisteControlInicial = "SELECT 1 FROM TblSaldos AS a WHERE a.SalTip = 1 LIMIT 1";
// On an empty table max() gives NULL; ifnull turns it into 0, so the first count gets number 1.
const char* const kSqlUltimoControlSaldos = "SELECT ifnull(max(a.SalId), 0) FROM TblSaldos AS a";
// The placeholders are filled by position, so this column order must match the value list in
// GuardarControlSaldos.
const char* const kSqlAgregarControlSaldos =
    "INSERT INTO TblSaldos (SalId, SalTip, SalNom, DsrId, RepId, SalFch, SalObs) VALUES (?, ?, ?, ?, ?, ?, ?)";
// The system balance and the cost are copied into the line, so later ledger movements do not alter
// an old report. The adjustment is not stored; the report derives it from SalFis and SalSis.
const char* const kSqlAgregarLineaSaldos =
    "INSERT INTO TblSaldo (SalId, SelId, SalSis, SalFis, SalCos) VALUES (?, ?, ?, ?, ?)";

constexpr int kPrimerosResponsables = 50;

// Una persona con dos cuentas sale una vez (EXISTS); la que no tiene departamento o
// profesión sale con esa parte vacía.
const char* const kCamposListaResponsables =
    "a.DsrId AS Id, a.DsrNom AS Nom, ifnull(a.DsrApe, '') || ' ' || ifnull(a.DsrApm, '') AS Ape, "
    "ifnull(a.DsrIde, '') || ' ' || ifnull(b.DepSgs, '') AS Ide, c.PrfNom AS Prf, a.DsrSts AS Sts, a.DsrAct AS Act";
const char* const kTablasListaResponsables =
    "TblDispensadores AS a LEFT JOIN TblDepartamentos AS b ON b.DepCod = a.DepCod "
    "LEFT JOIN TblProfesiones AS c ON c.PrfId = a.PrfId";

// El error en decimales: la división entera daría 0 para 10/100; sin saldo del sistema
// no hay porcentaje.
const char* const kCamposReporteSaldos =
    "b.SelCod AS Cod, b.SelNom AS Nom, b.SelFof AS Fof, b.SelCon AS Con, costounitario(a.SalCos) AS Cos, "
    "a.SalSis AS Sis, a.SalFis AS Fis, a.SalFis - a.SalSis AS Aju, "
    "moneda((a.SalFis - a.SalSis) * CAST(a.SalCos AS REAL)) AS Tot, "
    "CASE WHEN a.SalSis = 0 THEN '' ELSE dosdecimales((a.SalFis - a.SalSis) * 100.0 / a.SalSis) END AS Err";
// This is an inner join: a line whose SelId is no longer in TblSeleccion drops out of the report,
// and so out of a summary made from its rows.
const char* const kTablasReporteSaldos = "TblSaldo AS a JOIN TblSeleccion AS b ON b.SelId = a.SelId";

// Una persona o un representante que ya no está deja el control en la lista, sin nombre.
const char* const kCamposListaControles =
    "a.SalId AS Nro, a.SalNom AS Nom, "
    "trim(ifnull(b.DsrNom, '') || ' ' || ifnull(b.DsrApe, '') || ' ' || ifnull(b.DsrApm, '')) AS Dsr, "
    "trim(ifnull(c.RepNom, '') || ' ' || ifnull(c.RepApe, '') || ' ' || ifnull(c.RepApm, '')) AS Rep, "
    "a.SalObs AS Obs, substr(a.SalFch, 9, 2) || '/' || substr(a.SalFch, 6, 2) || '/' || substr(a.SalFch, 1, 4) "
    "AS Fch, a.SalTip AS Tip";
const char* const kTablasListaControles =
    "TblSaldos AS a LEFT JOIN TblDispensadores AS b ON b.DsrId = a.DsrId "
    "LEFT JOIN TblRepresentantes AS c ON c.RepId = a.RepId";

// Día, mes y año de la fecha guardada ("yyyy-mm-dd") sin ceros a la izquierda.
#define QUMA_PARTE_FECHA_SALDOS(posicion) "CAST(CAST(substr(a.SalFch, " posicion ") AS INTEGER) AS TEXT)"
// Links a column name offered for searching to the SQL expressions it looks in.
struct CamposBusquedaControl {
    const char* columna;
    // Entries left out of the initializer are null. A null second entry marks a column searched
    // with one text; otherwise the three expressions pair up with the three parts of the search.
    std::array<const char*, 3> campos;
};
// For a stored date "2024-03-05" the three date expressions give 5, 3 and 2024: the inner cast
// drops the leading zero and the outer one returns to text for the pattern. The name fields use
// ifnull because comparing NULL with a pattern is never true, which would lose a row that merely
// lacks one surname.
const CamposBusquedaControl kCamposBusquedaControles[] = {
    {"Nº", {"CAST(a.SalId AS TEXT)"}},
    {"Responsable (FIM)", {"ifnull(b.DsrNom, '')", "ifnull(b.DsrApe, '')", "ifnull(b.DsrApm, '')"}},
    {"Representante (GAM)", {"ifnull(c.RepNom, '')", "ifnull(c.RepApe, '')", "ifnull(c.RepApm, '')"}},
    {"Fecha", {QUMA_PARTE_FECHA_SALDOS("9, 2"), QUMA_PARTE_FECHA_SALDOS("6, 2"), QUMA_PARTE_FECHA_SALDOS("1, 4")}},
};
#undef QUMA_PARTE_FECHA_SALDOS

const char* const kSqlTipoControlSaldos = "SELECT a.SalTip FROM TblSaldos AS a WHERE a.SalId = ?";
const char* const kSqlBorrarLineasSaldos = "DELETE FROM TblSaldo WHERE SalId = ?";
const char* const kSqlBorrarControlSaldos = "DELETE FROM TblSaldos WHERE SalId = ?";

QString DosDecimalesSaldos(double valor) { return FormatoDecimal(valor, 2); }
// La forma más corta del número, sin ceros de más (7.5, 13, -2.25).
QString NumeroSimpleSaldos(double valor) { return QString::number(valor + 0.0, 'g', 15); }

}  // namespace

const std::array<TipoControlSaldos, 3>& TiposControlSaldos() { return kTiposControlSaldos; }

std::string_view SentenciaSaldosSistema() { return kSqlSaldosSistemaControl; }

// The query yields a row as soon as one type 1 count exists, so a null value means there is none.
bool ExisteControlInicial(BaseDatos& bd) { return !bd.Valor(kSqlExisteControlInicial).isNull(); }

int GuardarControlSaldos(BaseDatos& bd, const ControlSaldos& control)
{
    // The check, the number and the inserts share this transaction. The refusal for a second type
    // 1 count returns before the first write.
    Transaccion transaccion(bd);
    if (control.tipo == 1 && ExisteControlInicial(bd)) return 0;
    // With 7 as the highest number the new count gets 8. Deleting the highest count frees its
    // number, so a later count can receive it again.
    const int numero = bd.Valor(kSqlUltimoControlSaldos).toInt() + 1;
    const QString observacion = control.observacion.isEmpty() ? QStringLiteral("0") : control.observacion;
    bd.Ejecutar(kSqlAgregarControlSaldos, {numero, control.tipo, control.nombre, control.dsrId, control.repId,
                                           FechaIso(control.fecha), observacion});
    // One statement serves all the lines; its five values are bound again before each run. An
    // empty list leaves a header without lines.
    Consulta linea(bd, kSqlAgregarLineaSaldos);
    // The order of the lines matters a little: the report uses rowid to break ties between equal
    // adjustments.
    for (const LineaControlSaldos& l : control.lineas) {
        linea.Enlazar({numero, l.selId, l.sistema, l.fisico, l.costo});
        linea.Ejecutar();
    }
    transaccion.Confirmar();
    return numero;
}

// With no search, no chosen entry or an entry that matches none of the names below, no condition
// is added and the plain list comes out.
SentenciaLista SentenciaListaResponsables(const BusquedaResponsables& busqueda)
{
    ConstructorLista lista(QString::fromLatin1(kCamposListaResponsables),
                           QString::fromLatin1(kTablasListaResponsables));
    lista.Donde(QStringLiteral("EXISTS (SELECT 1 FROM TblUsuarios AS d WHERE d.DsrId = a.DsrId)"));
    lista.Donde(QStringLiteral("a.DsrId > 0"));
    if (busqueda.buscar && busqueda.entrada) {
        // Read as UTF-8 because "Profesión" carries an accent; read as Latin-1 its two bytes would
        // become two characters and the comparison would fail.
        const QString entrada = QString::fromUtf8(busqueda.entrada->texto);
        if (entrada == QLatin1String("Responsable")) {
            // ifnull keeps people without a second surname in play: an empty text can still match
            // an open pattern, NULL cannot. The order here must follow the order of partes.
            const char* const campos[] = {"ifnull(a.DsrNom, '')", "ifnull(a.DsrApe, '')", "ifnull(a.DsrApm, '')"};
            for (size_t i = 0; i < 3; ++i)
                lista.Parecido(QString::fromLatin1(campos[i]), PatronInicio(busqueda.partes[i]));
        } else if (entrada == QLatin1String("Documento de Identidad")) {
            lista.Parecido(QStringLiteral("a.DsrIde"), PatronInicio(busqueda.texto));
        } else if (entrada == QStringLiteral("Profesión")) {
            // There is no ifnull here, so someone without a profession does not match once this
            // condition applies.
            lista.Parecido(QStringLiteral("c.PrfNom"), PatronInicio(busqueda.texto));
        }
    }
    lista.Ordenar({{QStringLiteral("a.DsrApe")}, {QStringLiteral("a.DsrApm")}, {QStringLiteral("a.DsrNom")}});
    // The limit also applies to searches, so a broad one can leave matching people out; the order
    // above decides who stays.
    lista.Primeros(kPrimerosResponsables);
    return lista.Sentencia();
}

SentenciaLista SentenciaReporteControlSaldos(int numero, const std::optional<BusquedaReporte>& busqueda)
{
    ConstructorLista lista(QString::fromLatin1(kCamposReporteSaldos), QString::fromLatin1(kTablasReporteSaldos));
    // Keeps the report to one count; the optional search below narrows its lines further.
    lista.Donde(QStringLiteral("a.SalId = ?"), {numero});
    if (busqueda) {
        // "b" must be the alias that kTablasReporteSaldos gives to TblSeleccion, since the
        // conditions are written against it.
        std::vector<CondicionBusqueda> condiciones = CondicionesSuministro(QStringLiteral("b"), false);
        // The cost is searched in the line's own stored SalCos, not in the current cost of the
        // lots.
        condiciones.push_back(
            {.columna = QStringLiteral("Costo Promedio"), .campos = {QStringLiteral("a.SalCos")}, .costo = true});
        AgregarBusquedaReporte(lista, *busqueda, condiciones);
    }
    // Adjustments of 4, 0 and -3 come out in that order; rowid keeps equal ones in a fixed order
    // between runs.
    lista.Ordenar({{QStringLiteral("a.SalFis - a.SalSis"), true}, {QStringLiteral("a.rowid")}});
    return lista.Sentencia();
}

// Splits the report's rows into surpluses and shortages, adding up amounts and counts for each
// side, and then writes the three lines of text.
ResumenControlSaldos CalcularResumenControl(const std::vector<FilaReporteSaldos>& filas)
{
    double positivos = 0;
    double negativos = 0;
    double porcientoPositivo = 0;
    double porcientoNegativo = 0;
    int sobrantes = 0;
    int faltantes = 0;
    for (const FilaReporteSaldos& f : filas) {
        // A row without an adjustment adds nothing to the sums, but it still counts in the number
        // of lines used for the averages.
        if (f.ajuste.isEmpty()) continue;
        // Las celdas muestran el costo como dinero ("1,234.50").
        const double sistema = ValorMostrado(f.sistema);
        const double fisico = ValorMostrado(f.fisico);
        const double costo = ValorMostrado(f.costo);
        // Both branches add a positive amount: 20 in the system against 15 counted at 2.00 adds
        // 10.00 to the shortages. Equal balances enter neither branch.
        if (fisico < sistema) {
            porcientoNegativo += ValorMostrado(f.error);
            ++faltantes;
            negativos += (sistema - fisico) * costo;
        } else if (fisico > sistema) {
            porcientoPositivo += ValorMostrado(f.error);
            ++sobrantes;
            // A system balance of 0 leaves the error cell empty, yet the surplus still counts
            // here: 0 against 4 at 2.00 adds 8.00.
            positivos += (fisico - sistema) * costo;
        }
    }
    // Sobre todas las líneas, también las iguales.
    const double lineas = filas.empty() ? 1 : double(filas.size());
    // Surplus errors of 30 and 10 over four lines give 10.00, even if the other two lines match
    // exactly. An empty report divides by 1, which avoids 0/0.
    const QString p = DosDecimalesSaldos(porcientoPositivo / lineas);
    const QString n = DosDecimalesSaldos(porcientoNegativo / lineas);
    ResumenControlSaldos resumen;
    // The total comes from the two rounded texts, so it agrees with the figures printed beside it.
    // Writing 15 significant digits hides binary residue: 0.19999999999999998 shows as 0.2.
    resumen.error = QStringLiteral("Positivos (%1 %), Negativos (%2 %), Total (%3 %)")
                        .arg(p, n, NumeroSimpleSaldos(p.toDouble() - n.toDouble()));
    // These are numbers of lines, not units of stock; lines without a difference are not in the
    // total.
    resumen.ajustes = QStringLiteral("Positivos (%1 Sum.), Negativos (%2 Sum.), Total (%3 Sum.)")
                          .arg(sobrantes)
                          .arg(faltantes)
                          .arg(sobrantes + faltantes);
    // Los tres importes como todo el dinero del sistema, no "0" ni "18" junto a "30.00".
    resumen.costo = QStringLiteral("Positivos (%1 Bs.), Negativos (%2 Bs.), Total (%3)")
                        .arg(TextoMoneda(positivos), TextoMoneda(negativos), TextoMoneda(positivos - negativos));
    return resumen;
}

// Unlike the list of people, this one has no row limit. A column name not found in the table adds
// no condition.
SentenciaLista SentenciaListaControles(const BusquedaControles& busqueda)
{
    ConstructorLista lista(QString::fromLatin1(kCamposListaControles), QString::fromLatin1(kTablasListaControles));
    if (busqueda.buscar) {
        for (const CamposBusquedaControl& c : kCamposBusquedaControles) {
            if (busqueda.columna != QString::fromUtf8(c.columna)) continue;
            if (!c.campos[1]) {
                lista.Parecido(QString::fromLatin1(c.campos[0]), PatronInicio(busqueda.texto));
                continue;
            }
            // The parts go to the fields by position; for a date that is day, month and year.
            for (size_t i = 0; i < 3; ++i)
                lista.Parecido(QString::fromLatin1(c.campos[i]), PatronInicio(busqueda.partes[i]));
        }
    }
    lista.Ordenar({{QStringLiteral("a.SalId"), true}});
    return lista.Sentencia();
}

bool EliminarControlSaldos(BaseDatos& bd, int numero)
{
    Transaccion transaccion(bd);
    // The type is read inside the transaction that deletes. A number that no longer exists gives a
    // null value, which converts to 0 and is refused like types 1 and 2.
    if (bd.Valor(kSqlTipoControlSaldos, {numero}).toInt() != 3) return false;
    // The lines go before their header, and both disappear together at the commit.
    bd.Ejecutar(kSqlBorrarLineasSaldos, {numero});
    bd.Ejecutar(kSqlBorrarControlSaldos, {numero});
    transaccion.Confirmar();
    return true;
}
