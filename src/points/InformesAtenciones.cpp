/*
 * Reads, decides and writes the monthly RAA of one point, source and programme. DecidirPuntoRaa
 * starts from the newest stored report and settles which month may be entered or corrected;
 * LineasRaa turns a stored report into grid rows, and LineaRaaDeFila turns a grid row back into a
 * storable line. GuardarRAA and ModificarRAA then write header and lines through the shared
 * EscribirLineas, inside a transaction. The month decision and the saving are separate calls, and
 * the saving functions do not repeat the month checks.
 */
#include "points/InformesAtenciones.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Decimales.h"
#include "shared/Fechas.h"
#include "shared/Moneda.h"
#include "shared/ReportesOrden.h"
#include "shared/ValoresIngreso.h"

#include <sqlcipher/sqlite3.h>

namespace {

// The placeholders run point, year, source, programme, which is not the argument order of
// BuscarUltimoRaa.
constexpr const char* kUltimoRaa =
    "SELECT a.RAANro AS Mes, a.RAAId AS Id, a.RepId AS Rep FROM TblRAAs AS a "
    "WHERE a.PunId = ? AND a.RAAGes = ? AND a.FinId = ? AND a.PrgId = ? "
    "ORDER BY a.RAAId DESC LIMIT 1";

// Source and programme are filtered on both b and c, so they are bound twice. The join to the
// catalogue is by code alone, and without the filter on c a code present under several programmes
// would return the same line several times.
constexpr const char* kLineasRaa =
    "SELECT a.PreId AS Id, b.PreCod AS Cod, b.PreNom AS Nom, a.RAANro AS Nro, a.RAACos AS Cos, a.RAASum AS Sum, "
    "c.TipCod AS Tip "
    "FROM TblRAA AS a, TblPrestacion AS b, TblPrestaciones AS c "
    "WHERE a.RAAId = ? AND a.PreId = b.PreId AND b.PreCod = c.PreCod "
    "AND b.FinId = ? AND b.PrgId = ? AND c.FinId = ? AND c.PrgId = ? "
    "ORDER BY b.PreNom";

constexpr const char* kInsertarLinea =
    "INSERT INTO TblRAA (RAAId, PreId, RAANro, RAACos, RAASum) VALUES (?, ?, ?, ?, ?)";

// Reuses one prepared statement, rebinding it for each line. It opens no transaction of its own,
// so the caller must hold one for header and lines to be kept together; an empty list writes
// nothing.
void EscribirLineas(BaseDatos& bd, int idRaa, const std::vector<LineaRaa>& lineas)
{
    Consulta linea(bd, kInsertarLinea);
    for (const LineaRaa& l : lineas) {
        linea.Enlazar({idRaa, l.prestacion, l.cantidad, l.costo, l.suministros});
        linea.Ejecutar();
    }
}

}  // namespace

// The titles follow the order of ColRaa, one per column; the last, for Tipo, is empty. A change to
// the enum must be matched here, in AnchosRaa and in the rows built by LineasRaa.
const QStringList& TitulosRaa()
{
    static const QStringList titulos = {QStringLiteral("Id"),          QStringLiteral("Código"),
                                        QStringLiteral("Prestación"),  QStringLiteral("Cantidad"),
                                        QStringLiteral("C./Unitario"), QStringLiteral("C./Suministros"),
                                        QStringLiteral("C./Total"),    QString()};
    return titulos;
}

// Columns with width 0 (PreId, CostoSuministros and Tipo) still hold data: LineaRaaDeFila reads
// the first two when saving.
const QList<int>& AnchosRaa()
{
    static const QList<int> anchos = {0, 900, 9350, 1500, 1500, 0, 1500, 0};
    return anchos;
}

QString AyudaTituloRaa(int columna)
{
    switch (columna) {
    case ColRaa::Codigo: return QStringLiteral("Código prestación.");
    case ColRaa::Prestacion: return QStringLiteral("Nombre prestación.");
    case ColRaa::Cantidad: return QStringLiteral("Número prestaciones establecidas.");
    case ColRaa::CostoUnitario: return QStringLiteral("Costo unitario prestación.");
    case ColRaa::CostoSuministros: return QStringLiteral("Costo de suministros prestación.");
    case ColRaa::CostoTotal: return QStringLiteral("Costo total prestaciones establecidas.");
    default: return QString();
    }
}

// With no row the result is all zeros, and callers rely on it: DecidirPuntoRaa takes month 0 as
// "no report this year" and id 0 as "none last year".
UltimoRaa BuscarUltimoRaa(int punto, int fuente, int programa, int gestion)
{
    Consulta ultimo(ConexionActual(), kUltimoRaa, {punto, gestion, fuente, programa});
    if (!ultimo.Siguiente()) return {};
    return {ultimo.Entero("Mes"), ultimo.Entero("Id"), ultimo.Entero("Rep")};
}

DecisionPuntoRaa DecidirPuntoRaa(bool modificacion, int punto, int fuente, int programa, int mesElegido,
                                 const QString& textoPunto)
{
    // The case starts as Rechazado, so the branches that set only aviso and return are the
    // rejections.
    DecisionPuntoRaa d;
    const UltimoRaa ultimo = BuscarUltimoRaa(punto, fuente, programa, GestionActual);
    d.idRaa = ultimo.id;
    d.representante = ultimo.representante;

    if (modificacion) {
        if (ultimo.mes == 0) {
            d.caso = DecisionPuntoRaa::Caso::SinInformes;
            d.aviso = QStringLiteral("Este punto de información no tiene (RAA) registrados.");
            return d;
        }
        if (ExisteRAAC(ultimo.mes)) {
            d.aviso = QStringLiteral("Antes de modificar el (RAA) del ") + textoPunto +
                      QStringLiteral(" debe eliminar el (RAAC) de ") + NombreMes(ultimo.mes) + QStringLiteral(".");
            return d;
        }
        d.caso = DecisionPuntoRaa::Caso::Modificar;
        d.mes = ultimo.mes;
        return d;
    }

    using Regla = MesPorRegistrar::Caso;
    // The lookup in the previous year is passed as a function, so that the rule can ask for it
    // when the current year does not settle the month. It only needs to know whether a report
    // exists, not its month.
    const MesPorRegistrar regla = MesQueCorresponde(ultimo.mes, [&] {
        return BuscarUltimoRaa(punto, fuente, programa, GestionActual - 1).id > 0;
    });
    if (regla.caso == Regla::GestionCompleta) {
        d.caso = DecisionPuntoRaa::Caso::GestionCompleta;
        d.aviso =
            QStringLiteral("Este punto de información ya registro todos los (RAA) correspondientes a la gestión ") +
            QString::number(GestionActual) + QStringLiteral(".");
        return d;
    }
    // Only the free case honours the month picked in the list. If the last report is April and
    // July was picked, mes becomes 5 and the notice below is shown; had May been picked, there
    // would be no notice.
    const int mes = regla.caso == Regla::Libre ? mesElegido : regla.mes;
    const QString nombre = NombreMes(mes);
    // Checked once the month is final, because the month picked in the list may have been replaced
    // just above.
    if (ExisteRAAC(mes)) {
        d.aviso = QStringLiteral("Antes de registrar el (RAA) de ") + nombre + QStringLiteral(" del ") + textoPunto +
                  QStringLiteral(" debe eliminar el (RAAC) de ") + nombre + QStringLiteral(".");
        return d;
    }
    d.caso = DecisionPuntoRaa::Caso::MesFijado;
    d.mes = mes;
    // Enero se avisa aunque se haya elegido; el mes siguiente, sólo si se eligió otro.
    if (regla.caso == Regla::Enero || (regla.caso == Regla::MesSiguiente && mesElegido != mes))
        d.aviso =
            QStringLiteral("El (RAA) que corresponde reportar es el (RAA) del mes de ") + nombre + QStringLiteral(".");
    return d;
}

std::vector<QStringList> LineasRaa(int idRaa, int fuente, int programa)
{
    std::vector<QStringList> filas;
    Consulta consulta(ConexionActual(), kLineasRaa, {idRaa, fuente, programa, fuente, programa});
    while (consulta.Siguiente()) {
        // Quantity and cost are kept as read: the total is computed from these raw texts, while
        // the cost column gets its own formatted version.
        const QString cantidad = consulta.Texto("Nro");
        const QString costo = consulta.Texto("Cos");
        filas.push_back({consulta.Texto("Id"), consulta.Texto("Cod"), consulta.Texto("Nom"), cantidad,
                         TextoCosto(costo), consulta.Texto("Sum"), TotalLineaRaa(cantidad, costo),
                         consulta.Texto("Tip")});
    }
    return filas;
}

QString TipoPrestacionCatalogo(const QString& codigo, int fuente, int programa)
{
    Consulta consulta(ConexionActual(),
                      "SELECT a.TipCod AS Tip FROM TblPrestaciones AS a "
                      "WHERE a.PreCod = ? AND a.FinId = ? AND a.PrgId = ? LIMIT 1",
                      {codigo, fuente, programa});
    return consulta.Siguiente() ? consulta.Texto("Tip") : QString();
}

// The arguments swap places: this function takes the quantity first, TextoImporte the cost first.
QString TotalLineaRaa(const QString& cantidad, const QString& costo) { return TextoImporte(costo, cantidad); }

std::optional<LineaRaa> LineaRaaDeFila(const QStringList& fila)
{
    // A row without a positive PreId, such as the totals row, yields no line. value() returns an
    // empty text for a column the row lacks, so a short row does not read out of bounds.
    const qint64 prestacion = qint64(ValorTexto(fila.value(ColRaa::PreId)));
    if (prestacion <= 0) return std::nullopt;
    // "C./Unitario" muestra el costo como dinero: se guarda su número en escritura simple.
    return LineaRaa{prestacion, qint64(ValorTexto(fila.value(ColRaa::Cantidad))),
                    TextoNumero(ValorMostrado(fila.value(ColRaa::CostoUnitario))),
                    FormatoDecimal(ValorTexto(fila.value(ColRaa::CostoSuministros)), 2)};
}

int GuardarRAA(const InformeAtenciones& informe)
{
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    // On an empty table max() gives NULL, which toInt() turns into 0, so the first key is 1; with
    // 41 as the highest key the new one is 42.
    const int idRaa = bd.Valor("SELECT max(a.RAAId) FROM TblRAAs AS a").toInt() + 1;
    bd.Ejecutar(
        "INSERT INTO TblRAAs (RAAId, PunId, FinId, PrgId, RAANro, RAAMes, RAAGes, RAAReg, RAARep, RAACon, "
        "RAATip, RepId) VALUES (?, ?, ?, ?, ?, ?, ?, 1, 1, 1, 'Registro Manual', ?)",
        {idRaa, informe.punto, informe.fuente, informe.programa, informe.mes, informe.mesTexto, GestionActual,
         informe.representante});
    EscribirLineas(bd, idRaa, informe.lineas);
    // Recorded before Confirmar so that it belongs to the same transaction as the report.
    GuardarUltimoIngreso();
    transaccion.Confirmar();
    return idRaa;
}

void ModificarRAA(const InformeAtenciones& informe)
{
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    // SQLite counts matched rows even when the value does not change, so saving with the same
    // representative still gives 1; 0 means that the header is gone.
    if (bd.Ejecutar("UPDATE TblRAAs SET RepId = ? WHERE RAAId = ?", {informe.representante, informe.idRaa}) == 0)
        // Otro usuario lo borró mientras estaba en pantalla: sus líneas quedarían sueltas.
        throw ErrorBaseDatos(SQLITE_NOTFOUND, QStringLiteral("El RAA %1 ya no existe.").arg(informe.idRaa));
    // The lines are replaced as a whole, not compared one by one: a service removed from the grid
    // disappears, and the report keeps its RAAId.
    bd.Ejecutar("DELETE FROM TblRAA WHERE RAAId = ?", {informe.idRaa});
    EscribirLineas(bd, informe.idRaa, informe.lineas);
    GuardarUltimoIngreso();
    transaccion.Confirmar();
}
