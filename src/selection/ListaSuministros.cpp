/*
 * Builds the query behind the supply picker and hands the picked row to the window that asked for
 * it. The option code steers both halves: it decides which condition or ledger probe the statement
 * gets, and which entry of kEntregas shapes the call to the receiver. SQL text and bound values
 * grow side by side in a SentenciaLista, so whoever adds a placeholder must append its value in
 * the same order.
 */
#include "selection/ListaSuministros.h"

#include "shared/BaseDatos.h"
#include "shared/Decimales.h"
#include "shared/Moneda.h"
#include "shared/ReceptorSuministro.h"

#include <functional>

namespace {

// The WHERE is left open at the end, so every later condition is appended as " AND ...".
const char* const kCampos =
    "SELECT a.SelId AS Id, a.SelCod AS Cod, a.SelNom AS Nom, a.SelFof AS Fof, a.SelCon AS Con, a.SelCos AS Cos "
    "FROM TblSeleccion AS a WHERE a.SelAct = 1";
// Uses the same alias and the same open WHERE as kCampos, which lets Condiciones serve both
// statements.
const char* const kCandidatos = "SELECT a.SelId AS Id FROM TblSeleccion AS a WHERE a.SelAct = 1";
// Una prueba sobre el índice del libro que empieza por SelId: lee una fila, nunca el libro.
const char* const kTieneMovimientos = "SELECT 1 AS Hay FROM TblMovimiento AS b WHERE b.SelId = ? LIMIT 1";
const char* const kSinCosto = " AND a.SelCos = '0'";
const char* const kOrden = " ORDER BY a.SelTip, a.SelNom, a.SelFof, a.SelCon LIMIT ?";

bool MiraKardex(const QString& codigo)
{
    return codigo == QLatin1String("AlmNeg") || codigo == QLatin1String("DisDis") ||
           codigo == QLatin1String("QumRepKar") || codigo == QLatin1String("AdmModSum");
}

// The field name goes into the SQL text and must be a constant of this code; the pattern is bound.
// The ESCAPE clause makes a backslash in the pattern turn the following % or _ into an ordinary
// character.
void Parecido(SentenciaLista& sentencia, const char* campo, const QString& patron)
{
    sentencia.sql += QStringLiteral(" AND %1 LIKE ? ESCAPE '\\'").arg(QLatin1String(campo));
    sentencia.valores << patron;
}

// Cada código con lo que entrega, en el orden de la tabla de siempre.
using Entrega = std::function<bool(ReceptorSuministro&, const QString& parametro, const SuministroElegido&)>;

bool DescripcionCosto(ReceptorSuministro& r, const QString&, const SuministroElegido& s)
{
    r.CargarSuministro(s.id, s.codigo, s.Descripcion(), s.costo);
    return true;
}

bool NombreFormaConcentracion(ReceptorSuministro& r, const QString&, const SuministroElegido& s)
{
    r.CargarSuministro(s.id, s.codigo, s.nombre, s.forma, s.concentracion);
    return true;
}

// The entries differ in which CargarSuministro overload they call, chosen by the number of
// arguments. A new option code needs an entry here as well as a registered receiver.
const std::pair<const char*, Entrega> kEntregas[] = {
    {"AlmEnt", DescripcionCosto},
    {"AlmPos", DescripcionCosto},
    {"AlmNeg", DescripcionCosto},
    {"AlmIni",
     [](ReceptorSuministro& r, const QString&, const SuministroElegido& s) {
         r.CargarSuministro(s.id, s.codigo, s.Descripcion());
         return true;
     }},
    {"DisDis", DescripcionCosto},
    {"QumPunRegImm", NombreFormaConcentracion},
    {"QumRepKar",
     [](ReceptorSuministro& r, const QString&, const SuministroElegido& s) {
         r.CargarSuministro(s.id, s.codigo, s.nombre, s.forma, s.concentracion, s.costo);
         return true;
     }},
    {"AdmModImm", NombreFormaConcentracion},
    {"AdmHerCon",
     [](ReceptorSuministro& r, const QString& parametro, const SuministroElegido& s) {
         // The parameter picks the side of the exchange, and only the original side receives the
         // cost. With another parameter nothing is called and the result is false.
         if (parametro == QLatin1String("Original"))
             r.CargarSuministroOriginal(s.id, s.codigo, s.Descripcion(), s.costo);
         else if (parametro == QLatin1String("Nuevo")) r.CargarSuministroNuevo(s.id, s.codigo, s.Descripcion());
         else return false;
         return true;
     }},
    {"AdmModSum",
     [](ReceptorSuministro& r, const QString&, const SuministroElegido& s) {
         r.CargarSuministro(s.id);
         return true;
     }},
};

}  // namespace

QStringList EntradasColumnaSuministro()
{
    // The order must follow ColumnaSuministro, whose values are the positions: 0 is the code and 4
    // the cost.
    return {QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Suministro Esencial"),
            QStringLiteral("Suministro NO Esencial"), QStringLiteral("Costo Valorizado")};
}

namespace {

// Las condiciones de la búsqueda, después de "a.SelAct = 1".
void Condiciones(SentenciaLista& sentencia, const QString& codigo, const BusquedaListaSuministros& busqueda)
{
    // Belongs to the list itself, not to the search, so it is added before the early return below.
    if (codigo == QLatin1String("AlmIni")) sentencia.sql += QLatin1String(kSinCosto);
    if (!busqueda.buscar) return;
    switch (busqueda.columna) {
    case ColumnaSuministro::Codigo: Parecido(sentencia, "a.SelCod", PatronInicio(busqueda.texto)); break;
    case ColumnaSuministro::Costo:
        // Sin búsqueda automática el costo guardado debe ser el texto escrito.
        Parecido(sentencia, "a.SelCos",
                 busqueda.automatica ? PatronInicio(busqueda.texto) : PatronExacto(busqueda.texto));
        break;
    case ColumnaSuministro::Suministro:
    case ColumnaSuministro::Esencial:
    case ColumnaSuministro::NoEsencial:
        // The three beginnings must all match, each on its own field.
        Parecido(sentencia, "a.SelNom", PatronInicio(busqueda.partes[0]));
        Parecido(sentencia, "a.SelFof", PatronInicio(busqueda.partes[1]));
        Parecido(sentencia, "a.SelCon", PatronInicio(busqueda.partes[2]));
        // Classes 1 to 3 are essential and 4 to 6 are not, so the cut lies between 3 and 4.
        if (busqueda.columna == ColumnaSuministro::Esencial) sentencia.sql += QLatin1String(" AND a.SelTip < 4");
        if (busqueda.columna == ColumnaSuministro::NoEsencial) sentencia.sql += QLatin1String(" AND a.SelTip > 3");
        break;
    }
}

// Must come last: no condition can follow the ORDER BY, and the limit is the final placeholder.
void Ordenar(SentenciaLista& sentencia)
{
    sentencia.sql += QLatin1String(kOrden);
    sentencia.valores << kFilasListaSuministros;
}

}  // namespace

SentenciaLista SentenciaListaSuministros(BaseDatos& bd, const QString& codigo, const BusquedaListaSuministros& busqueda)
{
    SentenciaLista sentencia{QLatin1String(kCampos), {}};
    if (!MiraKardex(codigo)) {
        Condiciones(sentencia, codigo, busqueda);
        Ordenar(sentencia);
        return sentencia;
    }
    // Con un libro nacional, probar el libro para cada suministro elegido antes de ordenar
    // cuesta más que la lista entera: se recorren en el orden de la lista y se prueban sólo
    // hasta juntar los primeros que tienen filas en el libro.
    SentenciaLista candidatos{QLatin1String(kCandidatos), {}};
    Condiciones(candidatos, codigo, busqueda);
    // Without a LIMIT on purpose: if only 20 of the first 50 candidates had movements, a limit
    // here would cut the list to 20. The loop below goes on until 50 pass or the candidates run
    // out.
    candidatos.sql += QLatin1String(" ORDER BY a.SelTip, a.SelNom, a.SelFof, a.SelCon");
    QStringList marcas;
    {
        Consulta suministros(bd, candidatos.sql.toStdString(), candidatos.valores);
        // Prepared once and bound again for each candidate.
        Consulta movimientos(bd, kTieneMovimientos);
        while (marcas.size() < kFilasListaSuministros && suministros.Siguiente()) {
            const qint64 id = suministros.Largo(0);
            movimientos.Enlazar({id});
            if (!movimientos.Siguiente()) continue;
            // Marks and identifiers are added in pairs, so the IN list and its values keep the
            // same length.
            marcas << QStringLiteral("?");
            sentencia.valores << id;
        }
    }
    // With no candidate left, the false condition gives an empty list instead of an empty IN. The
    // search conditions are not repeated, because the identifiers already passed them.
    sentencia.sql += marcas.isEmpty() ? QStringLiteral(" AND 0")
                                      : QStringLiteral(" AND a.SelId IN (%1)").arg(marcas.join(QStringLiteral(", ")));
    // IN does not keep the order of its values, so the rows are sorted again.
    Ordenar(sentencia);
    return sentencia;
}

QString CostoListaSuministros(const QString& costo)
{
    const std::optional<double> valor = NumeroEstricto(costo);
    return valor ? TextoCosto(*valor) : costo;
}

QString SuministroElegido::Descripcion() const
{
    return nombre + QStringLiteral(", ") + forma + QStringLiteral(", ") + concentracion;
}

bool EntregarSuministro(const QString& codigo, const QString& parametro, const SuministroElegido& suministro)
{
    for (const auto& [codigoEntrega, entrega] : kEntregas) {
        if (codigo != QLatin1String(codigoEntrega)) continue;
        ReceptorSuministro* receptor = ReceptoresSuministro::Buscar(codigo);
        // A known code whose window has no registered receiver gives false before the entry is
        // called.
        return receptor && entrega(*receptor, parametro, suministro);
    }
    return false;
}
