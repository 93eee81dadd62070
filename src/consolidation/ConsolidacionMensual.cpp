/*
 * Adds up one month of reports from the chosen points and stores the result as the consolidated
 * report of the month. Generation reads the lines in parts, sums them in memory and returns rows
 * of text for supplies, programs and lots; saving takes such rows back by column position and
 * writes them in one transaction. The two halves therefore share a fixed cell layout. The checks
 * return an empty text when the month can go ahead and a message for the user otherwise.
 * GestionActual, EtapaActual, NivelConsolidacion and the options are globals that must be set
 * beforehand.
 */
#include "consolidation/ConsolidacionMensual.h"

#include "consolidation/LecturaConsolidado.h"

#include "shared/Consultas.h"
#include "shared/DatosIngreso.h"
#include "shared/Decimales.h"
#include "shared/Errores.h"
#include "shared/Etapas.h"
#include "shared/Fechas.h"
#include "shared/LecturaEnPartes.h"
#include "shared/Saldos.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/copias/ArchivosEnEspera.h"

#include "shared/Colacion.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace {

// El saldo de cierre de cada suministro en el IMMA del mes. Si el mes tuviera dos IMMA,
// cuenta la primera línea escrita del suministro (la fila de rowid menor).
const char* const kSaldoAlmacen =
    "SELECT a.SelId AS SelId, min(a.rowid) AS Primero, "
    "ifnull(a.IMMASMS, 0) + ifnull(a.IMMARMS, 0) + ifnull(a.IMMAAPS, 0) - ifnull(a.IMMACMS, 0) - ifnull(a.IMMAANS, 0) "
    "AS S, "
    "ifnull(a.IMMASMP, 0) + ifnull(a.IMMARMP, 0) + ifnull(a.IMMAAPP, 0) - ifnull(a.IMMACMP, 0) - ifnull(a.IMMAANP, 0) "
    "AS P, "
    "ifnull(a.IMMASMV, 0) + ifnull(a.IMMARMV, 0) + ifnull(a.IMMAAPV, 0) - ifnull(a.IMMACMV, 0) - ifnull(a.IMMAANV, 0) "
    "AS V "
    "FROM TblIMMA AS a JOIN TblIMMAs AS b ON a.IMMAId = b.IMMAId JOIN TblGestion AS c ON b.GesId = c.GesId "
    "WHERE b.IMMANro = ? AND c.GesNro = ? GROUP BY a.SelId";

// Las líneas del mes de los puntos elegidos, sin agrupar: se suman en una pasada aquí.
// Agrupar en SQL ordena el millón de líneas de un mes nacional en un árbol temporal, y eso
// cuesta más que leerlas. Las líneas se leen desde los puntos elegidos hacia sus
// encabezados y sus líneas (CROSS JOIN fija ese orden): sólo se tocan las del mes, y el
// índice que lleva los importes las da sin leer la tabla. Los dos últimos valores eligen
// una parte de los puntos (LecturaEnPartes).
const char* const kLineasIMM =
    "SELECT b.SelId, b.IMMSMS, b.IMMSMP, b.IMMSMV, b.IMMRMS, b.IMMRMP, b.IMMRMV, b.IMMCMS, b.IMMCMP, b.IMMCMV, "
    "b.IMMAPS, b.IMMANS, b.IMMAPP, b.IMMANP, b.IMMAPV, b.IMMANV "
    "FROM TblPuntos AS d CROSS JOIN TblIMMs AS c CROSS JOIN TblIMM AS b "
    "WHERE d.PunSts = 1 AND abs(d.PunId) % ? = ? AND c.PunId = d.PunId AND c.IMMGes = ? AND c.IMMNro = ? "
    "AND b.IMMId = c.IMMId";

// The placeholders are the same as in kLineasIMM: number of parts, part, gestión and month. The
// abs matters because in SQLite the remainder takes the sign of the dividend: PunId -7 with 4
// parts would give -3, which is no part, while abs gives 3.
const char* const kLineasIMMP =
    "SELECT b.SelId, c.PrgId, b.IMMPSM, b.IMMPRM, b.IMMPCM, b.IMMPAP, b.IMMPAN "
    "FROM TblPuntos AS d CROSS JOIN TblIMMPs AS c CROSS JOIN TblIMMP AS b "
    "WHERE d.PunSts = 1 AND abs(d.PunId) % ? = ? AND c.PunId = d.PunId AND c.IMMPGes = ? AND c.IMMPNro = ? "
    "AND b.IMMPId = c.IMMPId";

// El saldo de cierre por programa del IMMA del mes (la primera línea escrita, como arriba).
const char* const kSaldoAlmacenPrograma =
    "SELECT a.SelId AS SelId, b.PrgId AS PrgId, min(a.rowid) AS Primero, "
    "ifnull(a.IMMAPSM, 0) + ifnull(a.IMMAPRM, 0) - ifnull(a.IMMAPCM, 0) + ifnull(a.IMMAPAP, 0) - ifnull(a.IMMAPAN, 0) "
    "AS Sdo "
    "FROM TblIMMAP AS a JOIN TblIMMAPs AS b ON a.IMMAPId = b.IMMAPId JOIN TblGestion AS c ON b.GesId = c.GesId "
    "WHERE b.IMMAPNro = ? AND c.GesNro = ? GROUP BY a.SelId, b.PrgId";

// Los inventarios por lote del mes (de cualquier gestión) de los puntos elegidos.
const char* const kLineasIFV =
    "SELECT a.SelId, a.LotNro, a.LotGen, a.LotNac, a.LotVto, CAST(a.LotCos AS REAL), a.LotSdo "
    "FROM TblPuntos AS c CROSS JOIN TblIFVs AS b CROSS JOIN TblIFV AS a "
    "WHERE c.PunSts = 1 AND abs(c.PunId) % ? = ? AND b.PunId = c.PunId AND b.IfvNro = ? AND a.IfvId = b.IfvId";

QString Entero(qint64 valor) { return QString::number(valor); }

// Una fecha guardada se muestra "dd/mm/yyyy"; lo que no se lee como fecha queda tal cual.
QString FechaGrilla(const QString& guardada)
{
    const QDate fecha = FechaDeIso(guardada);
    return fecha.isValid() ? FechaTexto(fecha) : guardada;
}

constexpr int kPartes = kPartesConsolidado;

// The order of this list is the order of the columns of kLineasIMM after SelId, and SumarIMM reads
// its sums by these positions. A column moved in the query has to be moved here and there too.
constexpr int kValoresIMM = 15;  // SMS SMP SMV RMS RMP RMV CMS CMP CMV APS ANS APP ANP APV ANV

// Builds one row of 28 cells per supply: 0 to 4 identify it, 5 to 8, 9 to 12 and 13 to 16 hold
// three values and their total, 17 to 22 the adjustments in pairs, 23 to 25 the final balances, 26
// their total and 27 one more value from the selection. GuardarEncabezadoYLineas picks its cells
// by these numbers.
std::vector<QStringList> SumarIMM(BaseDatos& bd, LecturaEnPartes& lectura, int mes, bool conAlmacen)
{
    const auto sumas = SumarPorSuministro<kValoresIMM>(lectura, kLineasIMM, GestionActual, mes);
    SaldosAlmacen almacen;
    if (conAlmacen && !sumas.empty()) almacen = SaldosAlmacenMes(bd, mes);
    return FilasEnOrdenSeleccion(bd, sumas, [&almacen](const Consulta& c, qint64 selId, const auto& v) {
        const auto w = almacen.find(selId);
        // A supply that the IMMA does not have counts with three zeros, so its opening balance is
        // just the sum of the reports.
        const std::array<qint64, 3> saldo = w == almacen.end() ? std::array<qint64, 3>{} : w->second;
        const qint64 sm[3] = {v[0] + saldo[0], v[1] + saldo[1], v[2] + saldo[2]};
        const qint64 rm[3] = {v[3], v[4], v[5]};
        const qint64 cm[3] = {v[6], v[7], v[8]};
        // Increases and decreases alternate in the sums (APS, ANS, APP, ANP, APV, ANV), hence the
        // steps of two.
        const qint64 ap[3] = {v[9], v[11], v[13]};
        const qint64 an[3] = {v[10], v[12], v[14]};
        QStringList f{Entero(selId), c.Texto(1), c.Texto(2), c.Texto(3), c.Texto(4)};
        f.reserve(28);
        f << Entero(sm[0]) << Entero(sm[1]) << Entero(sm[2]) << Entero(sm[0] + sm[1] + sm[2]);
        f << Entero(rm[0]) << Entero(rm[1]) << Entero(rm[2]) << Entero(rm[0] + rm[1] + rm[2]);
        f << Entero(cm[0]) << Entero(cm[1]) << Entero(cm[2]) << Entero(cm[0] + cm[1] + cm[2]);
        for (int i = 0; i < 3; ++i) f << Entero(ap[i]) << Entero(an[i]);
        qint64 total = 0;
        for (int i = 0; i < 3; ++i) {
            // Opening 10, plus 5, minus 8, plus an adjustment of 2 and minus one of 1 gives 8. sm
            // already includes the almacén balance, so it must not be added again here.
            const qint64 sf = sm[i] + rm[i] - cm[i] + ap[i] - an[i];
            total += sf;
            f << Entero(sf);
        }
        f << Entero(total) << Entero(c.Largo(5));
        return f;
    });
}

std::vector<QStringList> SumarIMMP(BaseDatos& bd, LecturaEnPartes& lectura, int mes, bool conAlmacen)
{
    // Sólo cuentan los suministros que están en la selección.
    auto [sumas, orden] = SumarPorPrograma<5>(bd, lectura, kLineasIMMP, GestionActual, mes);
    SaldosAlmacenProgramas almacen;
    if (conAlmacen && !sumas.empty()) almacen = SaldosAlmacenProgramasMes(bd, mes);
    std::vector<QStringList> filas;
    filas.reserve(sumas.size());
    // The key holds the program first and the supply second, while the row shows the supply first.
    // GuardarProgramas needs the rows of one program to be adjacent, so the sequence of orden must
    // be kept.
    for (const ClavePrograma& clave : orden) {
        const auto& v = sumas[clave];
        const auto w = almacen.find(clave);
        const qint64 saldo = w == almacen.end() ? 0 : w->second;
        filas.push_back({Entero(clave.second), Entero(clave.first), Entero(v[0] + saldo), Entero(v[1]), Entero(v[2]),
                         Entero(v[3]), Entero(v[4])});
    }
    return filas;
}

// Un grupo de lotes: la clave como la da el archivo y las sumas de sus líneas.
struct GrupoLote {
    qint64 selId = 0;
    QString nro;
    QVariant gen;
    QVariant nac;
    QString vto;
    bool vtoNulo = false;
    // Sum and count are kept apart because groups get merged. Costs 10 and 20 in one part and 60
    // in another give 90 / 3 = 30; averaging the partial averages 15 and 60 would give 37.5.
    double costo = 0;   // suma de los costos no nulos
    qint64 costos = 0;  // cuántos
    qint64 saldo = 0;
};

// Compara dos valores enteros de una clave como el motor: nulo primero.
int CompararEntero(const QVariant& a, const QVariant& b)
{
    // If only a is null the result is 0 - 1 = -1 and a goes first; with both null it is 0, so two
    // nulls fall in the same group.
    if (a.isNull() || b.isNull()) return int(b.isNull()) - int(a.isNull());
    const qint64 x = a.toLongLong();
    const qint64 y = b.toLongLong();
    // The values are compared, not subtracted, because a 64-bit difference might not fit in the
    // int returned.
    return x < y ? -1 : x > y ? 1 : 0;
}

// El orden y la igualdad del GROUP BY: suministro, lote con la colación ES, marcas y
// vencimiento tal cual.
int CompararGrupos(const GrupoLote& a, const GrupoLote& b)
{
    if (a.selId != b.selId) return a.selId < b.selId ? -1 : 1;
    // The first field that differs decides. When lots are not separated, LeerIFV gives number and
    // marks the same constants in every group, so only supply and expiry tell groups apart.
    if (const int n = CompararES(a.nro, b.nro)) return n;
    if (const int g = CompararEntero(a.gen, b.gen)) return g;
    if (const int n = CompararEntero(a.nac, b.nac)) return n;
    if (a.vtoNulo != b.vtoNulo) return a.vtoNulo ? -1 : 1;
    return a.vto < b.vto ? -1 : a.vto > b.vto ? 1 : 0;
}

using GruposExactos = std::unordered_map<QByteArray, GrupoLote>;

// Reads the lines of one part of the points and groups them by an exact byte key. With porLote the
// key is supply, expiry, both marks and lot number; without it, just supply and expiry. Variants
// that differ in letter case are still separate in the result, and SumarIFV joins them.
GruposExactos LeerIFV(BaseDatos& bd, int mes, bool porLote, int parte, int partes)
{
    GruposExactos exactos;
    {
        // The values follow the placeholders: parts, part, month. With 4 parts, point 10 belongs
        // to part 2.
        LecturaDirecta c(bd, kLineasIFV, {partes, parte, mes});
        QByteArray clave;
        while (c.Siguiente()) {
            const qint64 selId = c.Entero(0);
            const bool vtoNulo = c.EsNulo(4);
            // The buffer is reused, as setNum replaces its content. Supply 15, expiry 2025-06-30,
            // marks 1 and null and lot A12 give 15|2025-06-30|1||A12, writing | for the separator.
            // A null expiry gets its own byte so that it does not merge with an empty text.
            clave.setNum(selId);
            clave += '\x1f';
            clave += vtoNulo ? QByteArrayView("\x01") : c.Texto(4);
            if (porLote) {
                for (int columna : {2, 3}) {
                    clave += '\x1f';
                    if (!c.EsNulo(columna)) clave += QByteArray::number(c.Entero(columna));
                }
                clave += '\x1f';
                clave += c.Texto(1);
            }
            // The fields are filled only by the first line of a group, which spares converting the
            // texts of all the others. Later lines just add to the sums.
            auto [grupo, nuevo] = exactos.try_emplace(clave);
            GrupoLote& g = grupo->second;
            if (nuevo) {
                g.selId = selId;
                g.vtoNulo = vtoNulo;
                g.vto = QString::fromUtf8(c.Texto(4));
                if (porLote) {
                    g.nro = QString::fromUtf8(c.Texto(1));
                    if (!c.EsNulo(2)) g.gen = c.Entero(2);
                    if (!c.EsNulo(3)) g.nac = c.Entero(3);
                } else {
                    // Number and marks are left out of the key in this mode, so the group gets
                    // fixed values instead of those of whichever lot came first.
                    g.nro = QStringLiteral("0");
                    g.gen = g.nac = qint64(0);
                }
            }
            // A null cost must not count as zero: it would lower the average. The balance of that
            // line is still added below.
            if (!c.EsNulo(5)) {
                g.costo += c.Decimal(5);
                ++g.costos;
            }
            g.saldo += c.Entero(6);
        }
    }
    return exactos;
}

// Adds only the sums; the key fields of the first argument stay. It serves both to join the parts
// and to join spellings of one lot.
void SumarGrupo(GrupoLote& grupo, const GrupoLote& otro)
{
    grupo.costo += otro.costo;
    grupo.costos += otro.costos;
    grupo.saldo += otro.saldo;
}

std::vector<QStringList> SumarIFV(LecturaEnPartes& lectura, int mes, bool porLote)
{
    // Primero por la clave exacta (barato); luego se juntan las claves que la colación ES
    // da por iguales (un lote escrito en mayúsculas y en minúsculas es el mismo).
    GruposExactos exactos =
        Juntar(lectura.Leer(kPartes, [mes, porLote](BaseDatos& c, int parte,
                                                    int partes) { return LeerIFV(c, mes, porLote, parte, partes); }),
               SumarGrupo);
    // Pointers are sorted to avoid moving whole groups. They stay valid because exactos is not
    // changed from here on.
    std::vector<GrupoLote*> orden;
    orden.reserve(exactos.size());
    for (auto& [clave, grupo] : exactos) orden.push_back(&grupo);
    std::sort(orden.begin(), orden.end(), [](const GrupoLote* a, const GrupoLote* b) {
        if (const int c = CompararGrupos(*a, *b)) return c < 0;
        return a->nro < b->nro;  // variantes del mismo lote: siempre la misma primero
    });
    std::vector<QStringList> filas;
    for (size_t i = 0; i < orden.size();) {
        // A copy of the first variant collects the rest, and its spelling is the one shown. "AB1"
        // with 3 and "ab1" with 5 become one row "AB1" with 8. Equal groups are adjacent thanks to
        // the sort, so the inner loop can stop at the first different one.
        GrupoLote total = *orden[i];
        size_t j = i + 1;
        for (; j < orden.size() && CompararGrupos(total, *orden[j]) == 0; ++j) SumarGrupo(total, *orden[j]);
        i = j;
        // A plain average over the lines with a cost, not weighted by balance: costs 10 and 20
        // give 15 whatever their balances. Without any cost it is 0, which avoids dividing by
        // zero.
        const double promedio = total.costos > 0 ? total.costo / double(total.costos) : 0.0;
        // Null marks turn into 0 here. A group with a null mark and one with 0 were kept apart
        // above, so they give two rows that look alike.
        filas.push_back({Entero(total.selId), total.nro, Entero(total.gen.toLongLong()), Entero(total.nac.toLongLong()),
                         FechaGrilla(total.vto), TextoNumero(promedio), Entero(total.saldo)});
    }
    return filas;
}

// An empty table gives 0 + 1 = 1 through the ifnull of the query. The number is not reserved, so
// the caller must insert its row before anyone asks for the next one.
int SiguienteClave(BaseDatos& bd, std::string_view sql) { return bd.Valor(sql).toInt() + 1; }

}  // namespace

// Relies on a rule of SQLite: with a single min() in the query, the columns outside it come from
// the row that holds the minimum. That is how S, P and V belong to the first line written. Another
// aggregate in kSaldoAlmacen could break this.
SaldosAlmacen SaldosAlmacenMes(BaseDatos& bd, int mes)
{
    SaldosAlmacen saldos;
    Consulta c(bd, kSaldoAlmacen, {mes, GestionActual});
    while (c.Siguiente()) saldos[c.Largo("SelId")] = {c.Largo("S"), c.Largo("P"), c.Largo("V")};
    return saldos;
}

SaldosAlmacenProgramas SaldosAlmacenProgramasMes(BaseDatos& bd, int mes)
{
    SaldosAlmacenProgramas saldos;
    // The key is built as program and supply, the same order SumarIMMP uses to look it up.
    Consulta c(bd, kSaldoAlmacenPrograma, {mes, GestionActual});
    while (c.Siguiente()) saldos[{c.Largo("PrgId"), c.Largo("SelId")}] = c.Largo("Sdo");
    return saldos;
}

int UltimoNumeroIMMC(BaseDatos& bd, const QString& clase)
{
    return NumeroPeriodoConsolidado(bd, clase, QStringLiteral("IMMC"), QStringLiteral("IMM"));
}

// Months must be consolidated in sequence. If the last one is 4, month 5 is accepted with an empty
// text, 4 is reported as done, and both 7 and 3 get the message that names month 5.
QString ComprobarMesIMMC(BaseDatos& bd, int mes)
{
    const QString correspondeGenerar = QStringLiteral("El (IMMC) que corresponde generar es el (IMMC) del mes de %1.");
    const int ultimo = UltimoNumeroIMMC(bd, QStringLiteral("IMMC"));
    if (ultimo != 0) {
        // Tested before the others because there is no month 13 to propose.
        if (ultimo == 12)
            return QStringLiteral("Ya fueron generados todos los (IMMC) de la gestión %1.").arg(GestionActual);
        if (ultimo == mes) return QStringLiteral("Este mes ya fue reportado.");
        if (ultimo + 1 == mes) return QString();
        return correspondeGenerar.arg(NombreMes(ultimo + 1));
    }
    // With no IMMC yet, the sequence starts at the month given by the IMM reports and not
    // necessarily in January; 0 means there are none to start from.
    const int primero = UltimoNumeroIMMC(bd, QStringLiteral("IMM"));
    if (primero == 0) return QStringLiteral("No hay puntos de información (PI) reportados.");
    if (primero == mes) return QString();
    return correspondeGenerar.arg(NombreMes(primero));
}

// The header of the IMMA is enough for a yes, even if it has no lines. When no row is found Valor
// is null and the answer is no.
bool ConsultarIMMAMes(BaseDatos& bd, int mes)
{
    return !bd.Valor(
                  "SELECT 1 FROM TblIMMAs AS a JOIN TblGestion AS b ON a.GesId = b.GesId "
                  "WHERE a.IMMANro = ? AND b.GesNro = ? LIMIT 1",
                  {mes, GestionActual})
                .isNull();
}

QString ComprobarInstalacionConsolidado(BaseDatos& bd, int mes, int tipoManejo, const QString& periodo)
{
    // Type 0 requires both earlier movements and the IMMA of the month, checked in that order so
    // the user is first told of the more basic lack. Type 2 requires that there be no movements.
    // Other types pass unchecked.
    if (tipoManejo == 0) {
        if (!ExistenMovimientosAntes(bd, mes))
            return QStringLiteral(
                       "El Sistema QUMA no tiene registrado movimientos de almacén el %1.\n\n"
                       "AVISO:\n"
                       "Antes de consolidar información debe canbiar el manejo de información a: "
                       "(Información solo de CONSOLIDACIÓN) en:\n"
                       "Administración > Registros > Datos Administrativos.")
                .arg(periodo);
        if (!ConsultarIMMAMes(bd, mes))
            return QStringLiteral(
                       "El Sistema QUMA esta configurado para el manejo de almacén.\n"
                       "Antes de consolidar información debe generar el (IMMA) de %1 del almacén en:\n"
                       "QUMA > Almacén > IMM de Almacén (IMMA).\n\n"
                       "AVISO:\n"
                       "Si los datos de almacén NO son correctos, el sistema le permitirá eliminar todos "
                       "estos registros\n"
                       "cambiando el manejo de información a: (Información solo de CONSOLIDACIÓN) en:\n"
                       "Administración > Registros > Datos Administrativos.")
                .arg(NombreMes(mes));
    } else if (tipoManejo == 2 && ExistenMovimientosAntes(bd, mes)) {
        return QStringLiteral(
                   "El Sistema QUMA tiene registrado movimientos de almacén el %1.\n\n"
                   "AVISO:\n"
                   "Para consolidar información de almacén debe canbiar el manejo de información a: "
                   "(Información de ALMACÉN y CONSOLIDACIÓN) en:\n"
                   "Administración > Registros > Datos Administrativos.")
            .arg(periodo);
    }
    return QString();
}

QString ComprobarInstalacionIMMC(BaseDatos& bd, int mes, int tipoManejo, const QString& textoMes)
{
    // The prefix completes the sentence of the messages, which read "el %1".
    return ComprobarInstalacionConsolidado(bd, mes, tipoManejo, QStringLiteral("mes de ") + textoMes);
}

ConsolidadoMensual GenerarConsolidadoMensual(BaseDatos& bd, int mes, int nivel, int tipoManejo)
{
    const bool almacenElegido = AlmacenElegido(bd);
    // Sin suministros no se suma el almacén a nada, tampoco a los programas.
    ConsolidadoMensual resultado;
    LecturaEnPartes lectura(bd, kPartes);
    // The supplies must be summed before the programs, because an empty result here also switches
    // off the almacén balance for the programs.
    resultado.suministros = SumarIMM(bd, lectura, mes, almacenElegido && tipoManejo == 0);
    const bool conAlmacen = almacenElegido && tipoManejo == 0 && !resultado.suministros.empty();
    resultado.programas = SumarIMMP(bd, lectura, mes, conAlmacen);
    // Outside levels 1 to 6 the supplies and programs are still returned, but without lots and
    // with nivelDefinido false, which the caller has to look at.
    if (nivel < 1 || nivel > 6) {
        resultado.nivelDefinido = false;
        return resultado;
    }
    // Levels 1 to 3 keep each lot apart; from 4 to 6 the lots of a supply with the same expiry are
    // one row.
    resultado.lotes = SumarIFV(lectura, mes, nivel <= 3);
    return resultado;
}

// Level 2 takes whichever set has more registrados, and the window on a tie. The set is taken
// whole: 10 in the window against 12 in the sums returns all three values of the sums, with no
// mixing.
ConteosPuntos ConteosEncabezado(int nivel, const ConteosPuntos& ventana, const ConteosPuntos& sumas)
{
    if (nivel == 1 || nivel == 3) return ventana;
    if (nivel == 2) return ventana.registrados >= sumas.registrados ? ventana : sumas;
    return sumas;
}

// Registered and reported points are summed over all reports, while consolidated ones count only
// for points with PunSts 1. The CASE gives null for the rest, which sum ignores, and ifnull turns
// a month without reports into zeros. Any clase not named here is counted as IFV.
ConteosPuntos SumarConteosReportes(BaseDatos& bd, const QString& clase, int mes)
{
    std::string_view sql;
    if (clase == QLatin1String("IMM"))
        sql =
            "SELECT ifnull(sum(a.IMMReg), 0) AS Reg, ifnull(sum(a.IMMRep), 0) AS Rep, "
            "ifnull(sum(CASE WHEN b.PunSts = 1 THEN a.IMMCon END), 0) AS Con "
            "FROM TblIMMs AS a JOIN TblPuntos AS b ON a.PunId = b.PunId WHERE a.IMMNro = ? AND a.IMMGes = ?";
    else if (clase == QLatin1String("IMMP"))
        sql =
            "SELECT ifnull(sum(a.IMMPReg), 0) AS Reg, ifnull(sum(a.IMMPRep), 0) AS Rep, "
            "ifnull(sum(CASE WHEN b.PunSts = 1 THEN a.IMMPCon END), 0) AS Con "
            "FROM TblIMMPs AS a JOIN TblPuntos AS b ON a.PunId = b.PunId WHERE a.IMMPNro = ? AND a.IMMPGes = ?";
    else if (clase == QLatin1String("CPT"))
        sql =
            "SELECT ifnull(sum(a.CPTReg), 0) AS Reg, ifnull(sum(a.CPTRep), 0) AS Rep, "
            "ifnull(sum(CASE WHEN b.PunSts = 1 THEN a.CPTCon END), 0) AS Con "
            "FROM TblCPTs AS a JOIN TblPuntos AS b ON a.PunId = b.PunId WHERE a.CPTNro = ? AND a.CPTGes = ?";
    else if (clase == QLatin1String("RAA"))
        sql =
            "SELECT ifnull(sum(a.RAAReg), 0) AS Reg, ifnull(sum(a.RAARep), 0) AS Rep, "
            "ifnull(sum(CASE WHEN b.PunSts = 1 THEN a.RAACon END), 0) AS Con "
            "FROM TblRAAs AS a JOIN TblPuntos AS b ON a.PunId = b.PunId WHERE a.RAANro = ? AND a.RAAGes = ?";
    else
        sql =
            "SELECT ifnull(sum(a.IfvReg), 0) AS Reg, ifnull(sum(a.IfvRep), 0) AS Rep, "
            "ifnull(sum(CASE WHEN b.PunSts = 1 THEN a.IfvCon END), 0) AS Con "
            "FROM TblIFVs AS a JOIN TblPuntos AS b ON a.PunId = b.PunId WHERE a.IfvNro = ? AND a.IfvGes = ?";
    // Every branch places the month before the gestión, so one list of values serves all the
    // queries.
    Consulta c(bd, sql, {mes, GestionActual});
    ConteosPuntos conteos;
    if (c.Siguiente()) conteos = {c.Largo("Reg"), c.Largo("Rep"), c.Largo("Con")};
    return conteos;
}

namespace {

// Writes the header and the lines of the supplies, and returns the new id, which the later steps
// need to complete the month and adjust the selection.
int GuardarEncabezadoYLineas(BaseDatos& bd, const PedidoGuardadoIMMC& p, int gesId)
{
    const ConteosPuntos conteos =
        ConteosEncabezado(NivelConsolidacion, p.ventana, SumarConteosReportes(bd, QStringLiteral("IMM"), p.mes));
    const int immcId = SiguienteClave(bd, "SELECT ifnull(max(a.IMMCId), 0) FROM TblIMMCs AS a");
    bd.Ejecutar(
        "INSERT INTO TblIMMCs (IMMCId, IMMCNro, IMMCMes, IMMCReg, IMMCRep, IMMCCon, GesId, UsuId) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {immcId, p.mes, p.nombreMes, conteos.registrados, conteos.reportados, conteos.consolidados, gesId,
         UsuarioActual});
    const char* const insertar =
        "INSERT INTO TblIMMC (IMMCId, SelId, IMMCSMS, IMMCSMP, IMMCSMV, IMMCRMS, IMMCRMP, IMMCRMV, "
        "IMMCCMS, IMMCCMP, IMMCCMV, IMMCAPS, IMMCAPP, IMMCAPV, IMMCANS, IMMCANP, IMMCANV) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    // Cells of the row in the order of the INSERT after IMMCId. The row alternates increases and
    // decreases, the table wants the three increases first: 17, 19, 21, then 18, 20, 22. Totals
    // (8, 12, 16) and final balances (23 to 26) are not stored. These 16 values plus the id match
    // the 17 placeholders.
    static constexpr int kColumnas[] = {0, 5, 6, 7, 9, 10, 11, 13, 14, 15, 17, 19, 21, 18, 20, 22};
    for (const QStringList& fila : p.filas.suministros) {
        // A row with nothing but zeros is not stored here, though CompletarSaldosAlmacenIMMC can
        // still add its supply if the IMMA has it.
        if (TodoCeros(fila, 5, 26)) continue;
        QVariantList valores{immcId};
        for (int columna : kColumnas) valores << EnteroCelda(Celda(fila, columna));
        Consulta(bd, insertar, valores).Ejecutar();
    }
    return immcId;
}

void GuardarProgramas(BaseDatos& bd, const PedidoGuardadoIMMC& p, int gesId)
{
    const ConteosPuntos conteos =
        ConteosEncabezado(NivelConsolidacion, p.ventana, SumarConteosReportes(bd, QStringLiteral("IMMP"), p.mes));
    int siguiente = SiguienteClave(bd, "SELECT ifnull(max(a.IMMCPId), 0) FROM TblIMMCPs AS a");
    // Las filas llegan ordenadas por programa: un encabezado por cada programa nuevo.
    std::vector<int> encabezadoDeFila;
    encabezadoDeFila.reserve(p.filas.programas.size());
    qint64 ultimoPrograma = 0;
    int encabezado = 0;
    for (const QStringList& fila : p.filas.programas) {
        const qint64 programa = EnteroCelda(Celda(fila, 1));
        // The test for 0 covers a first row whose program is 0, equal to the initial
        // ultimoPrograma. Programs 3, 3, 5 with 8 as the next id get headers 8, 8, 9. Rows out of
        // order would give a program a second header.
        if (programa != ultimoPrograma || encabezado == 0) {
            encabezado = siguiente++;
            bd.Ejecutar(
                "INSERT INTO TblIMMCPs (IMMCPId, PrgId, IMMCPNro, IMMCPMes, IMMCPReg, IMMCPRep, IMMCPCon, GesId) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                {encabezado, programa, p.mes, p.nombreMes, conteos.registrados, conteos.reportados,
                 conteos.consolidados, gesId});
            ultimoPrograma = programa;
        }
        encabezadoDeFila.push_back(encabezado);
    }
    // Second pass, with encabezadoDeFila parallel to the rows. Skipping a zero line here leaves
    // its header in place, so a program with only zeros still has one.
    for (size_t i = 0; i < p.filas.programas.size(); ++i) {
        const QStringList& fila = p.filas.programas[i];
        if (TodoCeros(fila, 2, 6)) continue;
        Consulta(bd,
                 "INSERT INTO TblIMMCP (IMMCPId, SelId, IMMCPSM, IMMCPRM, IMMCPCM, IMMCPAP, IMMCPAN) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?)",
                 {encabezadoDeFila[i], EnteroCelda(Celda(fila, 0)), EnteroCelda(Celda(fila, 2)),
                  EnteroCelda(Celda(fila, 3)), EnteroCelda(Celda(fila, 4)), EnteroCelda(Celda(fila, 5)),
                  EnteroCelda(Celda(fila, 6))})
            .Ejecutar();
    }
}

void GuardarLotes(BaseDatos& bd, const PedidoGuardadoIMMC& p, int gesId)
{
    // El IFVC lleva siempre las sumas de los reportes, en todos los niveles.
    const ConteosPuntos sumas = SumarConteosReportes(bd, QStringLiteral("IFV"), p.mes);
    const int ifvId = SiguienteClave(bd, "SELECT ifnull(max(a.IfvId), 0) FROM TblIFVCs AS a");
    bd.Ejecutar(
        "INSERT INTO TblIFVCs (IfvId, IfvNro, IfvMes, IfvReg, IfvRep, IfvCon, GesId) VALUES (?, ?, ?, ?, ?, ?, ?)",
        {ifvId, p.mes, p.nombreMes, sumas.registrados, sumas.reportados, sumas.consolidados, gesId});
    for (const QStringList& fila : p.filas.lotes) {
        // A row whose first cell is not a positive number has no supply to refer to and is
        // skipped. Unlike the other two tables, rows with a zero balance are stored.
        const auto suministro = NumeroEstricto(Celda(fila, 0));
        if (!suministro || *suministro <= 0) continue;
        // Undoes FechaGrilla: the text shown as dd/mm/yyyy goes back to a date, and a text that is
        // no date is stored as it stands.
        const QDate vence = FechaDeTexto(Celda(fila, 4));
        Consulta(bd,
                 "INSERT INTO TblIFVC (IfvId, SelId, LotNro, LotGen, LotNac, LotVto, LotCos, LotSdo) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                 {ifvId, static_cast<qint64>(*suministro), Celda(fila, 1), EnteroCelda(Celda(fila, 2)),
                  EnteroCelda(Celda(fila, 3)), vence.isValid() ? QVariant(vence) : QVariant(Celda(fila, 4)),
                  FormatoDecimal(ValorTexto(Celda(fila, 5)), 2), EnteroCelda(Celda(fila, 6))})
            .Ejecutar();
    }
}

// Los suministros del IMMA del mes que el IMMC no trae entran con su saldo de cierre como
// saldo de inicio y sin movimientos, aunque el saldo sea cero.
void CompletarSaldosAlmacenIMMC(BaseDatos& bd, int immcId, int mes)
{
    // Must run after the lines are saved, since NOT EXISTS looks at them to avoid a second row for
    // a supply. The values follow the text: the id for the SELECT, month and gestión for the
    // embedded kSaldoAlmacen, and the id again for the comparison.
    bd.Ejecutar(std::string("INSERT INTO TblIMMC (IMMCId, SelId, IMMCSMS, IMMCSMP, IMMCSMV, IMMCRMS, IMMCRMP, IMMCRMV, "
                            "IMMCCMS, IMMCCMP, IMMCCMV, IMMCAPS, IMMCAPP, IMMCAPV, IMMCANS, IMMCANP, IMMCANV) "
                            "SELECT ?, w.SelId, w.S, w.P, w.V, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 FROM (") +
                    kSaldoAlmacen +
                    ") AS w WHERE NOT EXISTS (SELECT 1 FROM TblIMMC AS x WHERE x.IMMCId = ? AND x.SelId = w.SelId) "
                    "ORDER BY w.SelId",
                {immcId, mes, GestionActual, immcId});
}

// Con AdmCt2 en 1 la selección sigue al IMMC: los no esenciales que el mes no trae salen
// de la lista, y todo suministro con filas en el libro del almacén vuelve a ella.
void AjustarSeleccion(BaseDatos& bd, int immcId)
{
    bd.Ejecutar(
        "UPDATE TblSeleccion SET SelAct = CASE WHEN EXISTS (SELECT 1 FROM TblIMMC AS b "
        "WHERE b.IMMCId = ? AND b.SelId = TblSeleccion.SelId) THEN 1 ELSE 0 END "
        "WHERE SelId > 0 AND SelTip > 3 AND SelAct = 1",
        {immcId});
    // Has to come second: it brings back supplies that the first update may just have taken out
    // but that have movements.
    bd.Ejecutar(
        "UPDATE TblSeleccion SET SelAct = 1 WHERE SelAct = 0 AND SelId > 0 "
        "AND SelId IN (SELECT a.SelId FROM TblMovimiento AS a)");
}

}  // namespace

int GuardarConsolidadoMensual(BaseDatos& bd, PedidoGuardadoIMMC& pedido)
{
    // EtapaActual lives in memory, outside the database transaction, so the previous value is kept
    // to put it back by hand if something fails.
    const int etapaAntes = EtapaActual;
    try {
        // Declared inside the try so that it is already destroyed when the catch body runs.
        Transaccion transaccion(bd);
        // Otra copia del programa pudo guardar el mes mientras esta ventana lo generaba.
        if (ConsolidadoGuardado(bd, QStringLiteral("IMMC"), pedido.mes))
            Rechazar(IconoMensaje::Exclamacion, QStringLiteral("Este mes ya fue reportado."));
        // The closing stage is registered before UltimaGestion is read and before the stage tests
        // further down, which see the value it leaves.
        if (pedido.cerrarGestion) RegistrarEtapa(12);
        // One id for the three headers, so that supplies, programs and lots belong to the same
        // gestión.
        const int gesId = UltimaGestion();
        const int immcId = GuardarEncabezadoYLineas(bd, pedido, gesId);
        GuardarProgramas(bd, pedido, gesId);
        GuardarLotes(bd, pedido, gesId);
        CompletarSaldosAlmacenIMMC(bd, immcId, pedido.mes);
        // The tests for 9 and 14 move the stage one step forward; any other stage stays as it is.
        if (EtapaActual == 9) RegistrarEtapa(10);
        if (EtapaActual == 14) RegistrarEtapa(15);
        if (OpcionesConfiguracion[2] == 1) AjustarSeleccion(bd, immcId);
        GuardarUltimoIngreso();
        // The backup is put in place once all the writes have succeeded and just before
        // confirming. If it throws, the month is not confirmed either.
        if (pedido.respaldo) pedido.respaldo->Poner();
        transaccion.Confirmar();
        return immcId;
    } catch (...) {
        EtapaActual = etapaAntes;
        // El Back Up del cierre no queda: se borra antes de que se avise por qué.
        if (pedido.respaldo) pedido.respaldo->Descartar();
        // The same exception goes on to the caller, which still learns the reason, including the
        // rejection of a month already saved.
        throw;
    }
}
