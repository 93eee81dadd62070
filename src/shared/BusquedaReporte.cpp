/*
 * Filters a supplies report by the column chosen in its search bar. CondicionesSuministro builds
 * the table of searchable columns for a table alias, and AgregarBusquedaReporte looks the chosen
 * one up there and adds its text patterns and fixed condition to the ConstructorLista.
 */
#include "shared/BusquedaReporte.h"

#include "shared/SentenciaLista.h"

std::vector<CondicionBusqueda> CondicionesSuministro(const QString& alias, bool conCosto)
{
    const auto campo = [&alias](const char* nombre) { return alias + QLatin1Char('.') + QLatin1String(nombre); };
    // Name, form and concentration, in the order of the boxes in textos, since fields and boxes
    // are paired by index.
    const std::vector<QString> tres = {campo("SelNom"), campo("SelFof"), campo("SelCon")};
    std::vector<CondicionBusqueda> condiciones = {
        {.columna = QStringLiteral("Código"), .campos = {campo("SelCod")}},
        {.columna = QStringLiteral("Suministro"), .campos = tres},
        {.columna = QStringLiteral("Suministro Esencial"), .campos = tres, .fija = campo("SelTip") + " < 4"},
        {.columna = QStringLiteral("Suministro NO Esencial"), .campos = tres, .fija = campo("SelTip") + " > 3"},
        {.columna = QStringLiteral("Clasificaciones (Sum)"), .fija = campo("SelCla") + " = 1"},
    };
    if (conCosto)
        condiciones.push_back(
            {.columna = QStringLiteral("Costo Unitario"), .campos = {campo("SelCos")}, .costo = true});
    return condiciones;
}

void AgregarBusquedaReporte(ConstructorLista& lista, const BusquedaReporte& busqueda,
                            const std::vector<CondicionBusqueda>& condiciones)
{
    for (const CondicionBusqueda& condicion : condiciones) {
        if (condicion.columna != busqueda.columna) continue;
        // A column without fields, such as "Clasificaciones (Sum)", skips the loop below and adds
        // only its fixed condition.
        const bool unaCaja = condicion.campos.size() == 1;
        for (size_t i = 0; i < condicion.campos.size() && i < busqueda.textos.size(); ++i) {
            const QString& texto = unaCaja ? busqueda.texto : busqueda.textos[i];
            // Sin búsqueda automática el costo es el texto entero ("1.5" no es "1.50").
            const bool exacto = condicion.costo && !busqueda.automatica;
            lista.Parecido(condicion.campos[i], exacto ? PatronExacto(texto) : PatronInicio(texto));
        }
        if (!condicion.fija.isEmpty()) lista.Donde(condicion.fija);
        // The first column with that text wins; later ones are not looked at.
        return;
    }
}
