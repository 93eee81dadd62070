/*
 * Turns the contents of a list window's search bar into the SQL statement and load settings for
 * its grid. Each search entry pairs a column text with one field or three; AplicarBusqueda finds
 * the chosen entry and adds a pattern per field, and SentenciaBuscada then adds the order and,
 * outside a search, the row limit. ArmarCarga packs a statement with the grid's shape and
 * messages. Dates are compared as day, month and year numbers, both in the entries and in
 * DiasFechaBusqueda.
 */
#include "shared/BusquedaLista.h"

namespace {

// Only Costo looks at automatica: a typed "1.5" must be the whole text unless the flag is set,
// when it may be just the start. Inicio shares the final return.
QString Patron(Comparacion comparacion, const QString& texto, bool automatica)
{
    switch (comparacion) {
    case Comparacion::Contiene: return PatronContiene(texto);
    case Comparacion::Exacta: return PatronExacto(texto);
    case Comparacion::Costo: return automatica ? PatronInicio(texto) : PatronExacto(texto);
    case Comparacion::Inicio: break;
    }
    return PatronInicio(texto);
}

}  // namespace

// Las fechas se guardan "yyyy-mm-dd[ hh:mm:ss]": cortar el texto es mucho más barato que strftime en una
// búsqueda que recorre todo el libro.
QString ParteFechaBusqueda(const char* parte, const QString& campo)
{
    // Positions count from 1: in "2024-03-05" the day starts at 9 and the month at 6. Any other
    // parte gives the year.
    const QString trozo = QLatin1String(parte) == QLatin1String("%d")   ? QStringLiteral("9, 2")
                          : QLatin1String(parte) == QLatin1String("%m") ? QStringLiteral("6, 2")
                                                                        : QStringLiteral("1, 4");
    // The cast turns "05" into 5, so a typed "5" matches it and a typed "05" does not.
    return QStringLiteral("CAST(substr(%1, %2) AS INTEGER)").arg(campo, trozo);
}

namespace {

// Los números de 1 a maximo cuyo texto empieza con lo tecleado (vacío: todos).
int NumerosParteFecha(const QString& texto, int maximo)
{
    int numeros = 0;
    for (int n = 1; n <= maximo; ++n)
        if (QString::number(n).startsWith(texto)) ++numeros;
    return numeros;
}

// Más días por año que estos y recorrer los documentos en su orden encuentra antes los
// primeros que leer todas las filas de esos días.
constexpr int kDiasFechaBusqueda = 4;

}  // namespace

std::optional<SentenciaLista> DiasFechaBusqueda(const std::array<QString, 3>& cajas, const char* tabla,
                                                const char* campo)
{
    // Day "5" with month "1" gives 1 * 4 = 4 and goes on; with an empty month it gives 12 and
    // returns nothing. The year box is not counted, as the limit is per year. A product of 0 still
    // builds a statement, which yields no days.
    if (NumerosParteFecha(cajas[0], 31) * NumerosParteFecha(cajas[1], 12) > kDiasFechaBusqueda) return std::nullopt;
    // Los mismos patrones que las partes de la fecha guardada, sobre los números de cada día.
    // Armada sin arg(): el formato de printf lleva sus propios %.
    const QString desde = QStringLiteral("(SELECT %1(%2) AS f FROM %3)");
    const QString primera = desde.arg(QStringLiteral("min"), QLatin1String(campo), QLatin1String(tabla));
    const QString ultima = desde.arg(QStringLiteral("max"), QLatin1String(campo), QLatin1String(tabla));
    // On an empty table qAnios holds a single Null year, which no pattern matches, so no day comes
    // out. printf restores the leading zeros so that Dia has the stored form.
    const QString sql =
        QStringLiteral("WITH RECURSIVE qAnios(n) AS (SELECT CAST(substr(f, 1, 4) AS INTEGER) FROM ") + primera +
        QStringLiteral(" UNION ALL SELECT n + 1 FROM qAnios WHERE n < (SELECT CAST(substr(f, 1, 4) AS INTEGER) FROM ") +
        ultima +
        QStringLiteral(
            ")), qMeses(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM qMeses WHERE n < 12), "
            "qDias(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM qDias WHERE n < 31) "
            "SELECT printf('%04d-%02d-%02d', y.n, m.n, d.n) AS Dia FROM qAnios AS y CROSS JOIN qMeses AS m "
            "CROSS JOIN qDias AS d WHERE y.n LIKE ? ESCAPE '\\' AND m.n LIKE ? ESCAPE '\\' "
            "AND d.n LIKE ? ESCAPE '\\'");
    // The values follow the ? marks (year, month, day), the reverse of the order in cajas.
    return SentenciaLista{.sql = sql,
                          .valores = {PatronInicio(cajas[2]), PatronInicio(cajas[1]), PatronInicio(cajas[0])},
                          .corte = std::nullopt};
}

QStringList TextosBusqueda(std::span<const EntradaBusqueda> entradas)
{
    QStringList textos;
    for (const EntradaBusqueda& entrada : entradas) textos << QString::fromUtf8(entrada.texto);
    return textos;
}

EntradaBusqueda BusquedaUna(const char* texto, const QString& campo) { return {texto, {{{campo}, {}, {}}}}; }

EntradaBusqueda BusquedaTres(const char* texto, const QString& uno, const QString& dos, const QString& tres)
{
    return {texto, {{{uno}, {dos}, {tres}}}};
}

EntradaBusqueda BusquedaFecha(const char* texto, const char* campo)
{
    const QString fecha = QLatin1String(campo);
    return BusquedaTres(texto, ParteFechaBusqueda("%d", fecha), ParteFechaBusqueda("%m", fecha),
                        ParteFechaBusqueda("%Y", fecha));
}

bool AplicarBusqueda(ConstructorLista& lista, std::span<const EntradaBusqueda> entradas, const BarraBusqueda& barra)
{
    for (const EntradaBusqueda& entrada : entradas) {
        if (barra.columna != QString::fromUtf8(entrada.texto)) continue;
        // A filled second field is what makes an entry read the three boxes instead of the single
        // one. Empty boxes are not skipped: their pattern is added too.
        const bool tres = !entrada.campos[1].campo.isEmpty();
        for (size_t i = 0; i < entrada.campos.size() && !entrada.campos[i].campo.isEmpty(); ++i) {
            const CampoBusqueda& campo = entrada.campos[i];
            const QString& texto = tres ? barra.cajas[i] : barra.caja;
            lista.Parecido(campo.campo, Patron(campo.comparacion, texto, barra.automatica));
        }
        return true;
    }
    return false;
}

SentenciaLista SentenciaBuscada(ConstructorLista& lista, std::span<const EntradaBusqueda> entradas,
                                const BarraBusqueda& barra, std::vector<ClaveOrden> orden)
{
    // The result is ignored: a column that matches no entry leaves the search without conditions
    // from here, and without the row limit.
    if (barra.buscar) AplicarBusqueda(lista, entradas, barra);
    lista.Ordenar(std::move(orden));
    if (!barra.buscar) lista.Primeros(kPrimeros);
    return lista.Sentencia();
}

QString MensajeSinActualizacion(const QString& lista)
{
    return QStringLiteral("El Sistema QUMA no tiene la actualización de ") + lista +
           QStringLiteral(".\n\nVea actualizaciones en:\nAdministración > Acerca del Sistema QUMA o presione (F11).");
}

CargaLista ArmarCarga(QStringList titulos, QList<int> anchos, int campos, SentenciaLista sentencia,
                      const BarraBusqueda& barra, const QString& sinResultado, const QString& sinDatos,
                      OpcionesCarga opciones)
{
    CargaLista carga;
    carga.titulos = std::move(titulos);
    carga.anchos = std::move(anchos);
    carga.campos = campos;
    carga.sentencia = std::move(sentencia);
    carga.mensajeVacio = barra.buscar ? sinResultado : sinDatos;
    // The option counts only while searching; a first load asks whatever it says.
    carga.preguntar = barra.buscar ? opciones.preguntarAlBuscar : true;
    carga.columnaMarcas = opciones.columnaMarcas;
    return carga;
}
