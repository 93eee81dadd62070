#include "admin/ListaLotes.h"

#include "shared/FamiliaListas.h"

namespace {

constexpr int kPrimerosLotes = 50;

// El suministro del lote es el de sus filas del libro: la búsqueda por el índice del libro
// (LotId, SelId) deja fuera al lote sin filas y trae cada lote una sola vez.
const char* const kCamposListaLotes =
    "a.LotId AS Lot, a.LotNro AS Nro, substr(a.LotVto, 9, 2) || '/' || substr(a.LotVto, 6, 2) || '/' || "
    "substr(a.LotVto, 1, 4) AS Vto, c.SelCod AS Cod, c.SelNom AS Nom, c.SelFof AS Fof, c.SelCon AS Con";
const char* const kTablasListaLotes =
    "TblLotes AS a JOIN TblSeleccion AS c ON c.SelId = "
    "(SELECT min(b.SelId) FROM TblMovimiento AS b WHERE b.LotId = a.LotId)";

// Día, mes y año del vencimiento guardado ("yyyy-mm-dd") como números, sin ceros a la
// izquierda; se leen del texto sin pasar por las funciones de fecha, que cuestan en cada fila.
#define QUMA_PARTE_VENCIMIENTO(posicion) "CAST(CAST(substr(a.LotVto, " posicion ") AS INTEGER) AS TEXT)"

struct CamposListaLotes {
    const char* entrada;
    std::array<const char*, 3> campos;
    const char* condicion;  // la que se agrega a las tres cajas
};
const CamposListaLotes kCamposBusquedaLotes[] = {
    {"Nº de Lote", {"a.LotNro"}, nullptr},
    {"Código", {"c.SelCod"}, nullptr},
    {"Fecha de Vencimiento",
     {QUMA_PARTE_VENCIMIENTO("9, 2"), QUMA_PARTE_VENCIMIENTO("6, 2"), QUMA_PARTE_VENCIMIENTO("1, 4")},
     nullptr},
    {"Suministro", {"c.SelNom", "c.SelFof", "c.SelCon"}, nullptr},
    {"Suministro Esencial", {"c.SelNom", "c.SelFof", "c.SelCon"}, "c.SelTip < 4"},
    {"Suministro NO Esencial", {"c.SelNom", "c.SelFof", "c.SelCon"}, "c.SelTip > 3"},
};
#undef QUMA_PARTE_VENCIMIENTO

void BuscarLotes(ConstructorLista& lista, const BusquedaLotes& busqueda)
{
    if (!busqueda.buscar || !busqueda.entrada) return;
    const QString entrada = QString::fromUtf8(busqueda.entrada->texto);
    for (const CamposListaLotes& c : kCamposBusquedaLotes) {
        if (entrada != QString::fromUtf8(c.entrada)) continue;
        const auto campo = [&c](size_t i) { return QString::fromLatin1(c.campos[i]); };
        if (!c.campos[1]) {
            lista.Parecido(campo(0), PatronInicio(busqueda.texto));
            continue;
        }
        for (size_t i = 0; i < 3; ++i) lista.Parecido(campo(i), PatronInicio(busqueda.partes[i]));
        if (c.condicion) lista.Donde(QString::fromLatin1(c.condicion));
    }
}

}  // namespace

SentenciaLista SentenciaListaLotes(const BusquedaLotes& busqueda)
{
    ConstructorLista lista(QString::fromLatin1(kCamposListaLotes), QString::fromLatin1(kTablasListaLotes));
    lista.Donde(QStringLiteral("a.LotAct = 1 AND c.SelAct = 1"));
    BuscarLotes(lista, busqueda);
    lista.Ordenar({{QStringLiteral("a.LotVto")},
                   {QStringLiteral("c.SelNom")},
                   {QStringLiteral("c.SelFof")},
                   {QStringLiteral("c.SelCon")}});
    lista.Primeros(kPrimerosLotes);
    return lista.Sentencia();
}
