#include "warehouse/GraficasAlmacen.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Consultas.h"
#include "shared/Conteos.h"

#include <QDate>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

namespace {

struct ClaseGraficaAlmacen {
    const char* nombre;
    const char* sigla;
};

// Las clases de SelTip 1 a 6, en ese orden.
constexpr ClaseGraficaAlmacen kClasesGraficaAlmacen[] = {
    {"Medicamentos Esenciales", "MedEse"}, {"Insumos Esenciales", "InsEse"},
    {"Reactivos Esenciales", "ReaEse"},    {"Medicamentos NO Esenciales", "MedNoe"},
    {"Insumos NO Esenciales", "InsNoe"},   {"Reactivos NO Esenciales", "ReaNoe"},
};

// Las líneas se cuentan primero por clase y mes; el pivote recorre esas pocas filas, y un mes
// sin líneas suma nulo, como en una tabla de referencias cruzadas.
const std::string& SqlTendenciaUsoAlmGra()
{
    static const std::string sql = [] {
        std::string texto = "SELECT t.Fila AS Tip, '' AS Sgs";
        for (int mes = 1; mes <= 12; ++mes) {
            const std::string numero = std::to_string(mes);
            texto += ", sum(CASE WHEN t.Mes = " + numero + " THEN t.Nro END) AS M" + numero;
        }
        return texto +
               " FROM (SELECT a.SelTip AS Fila, c.IMMANro AS Mes, count(a.SelTip) AS Nro "
               "FROM TblGestion AS d, TblIMMAs AS c, TblIMMA AS b, TblSeleccion AS a "
               "WHERE d.GesNro = ? AND c.GesId = d.GesId AND b.IMMAId = c.IMMAId AND a.SelId = b.SelId "
               "GROUP BY 1, 2) AS t GROUP BY t.Fila ORDER BY t.Fila";
    }();
    return sql;
}

// Las filas del libro de la gestión de los tipos de las clases 1 y 2, con su lote y su mes.
// Es un recorrido del libro sin ordenar: agrupar en la base cientos de miles de filas por
// lote y mes cuesta varias veces más que contarlas aquí. El libro es casi todo de la
// gestión: leerlo en orden cuesta menos que ir fila por fila desde el índice de MovFch.
constexpr const char* kSqlLibroLotesAlmGra =
    "SELECT b.LotId AS Lot, CAST(substr(b.MovFch, 6, 2) AS INTEGER) AS Mes FROM TblMovimiento AS b NOT INDEXED "
    "WHERE b.MovFch >= ? AND b.MovFch < ? AND b.LotId IS NOT NULL "
    "AND b.MvsId IN (SELECT c.MvsId FROM TblMovimientos AS c WHERE c.ClaNro < 3)";

using MesesLoteAlmGra = std::array<int, 12>;

// Lo contado de una marca: las filas de cada mes (cero si la marca es nula) y si el mes
// tuvo alguna.
struct MesesMarcaAlmGra {
    MesesLoteAlmGra cuentas{};
    std::array<bool, 12> conFilas{};
};

// marca: "LotGen" o "LotNac", elegida por el código.
std::vector<QStringList> CargarLotesMarca(const char* marca, int gestion)
{
    std::unordered_map<qint64, MesesLoteAlmGra> porLote;
    Consulta libro(ConexionActual(), kSqlLibroLotesAlmGra, {QDate(gestion, 1, 1), QDate(gestion + 1, 1, 1)});
    while (libro.Siguiente()) {
        const int mes = libro.Entero(1);
        if (mes >= 1 && mes <= 12) ++porLote[libro.Largo(0)][size_t(mes - 1)];
    }
    // Cada lote de TblLotes lleva lo de su lote a su marca, como la junta de las dos tablas;
    // la marca mayor primero y la nula al final, y la nula no cuenta filas.
    std::map<std::optional<double>, MesesMarcaAlmGra, std::greater<>> porMarca;
    Consulta lotes(ConexionActual(), std::string("SELECT a.LotId, a.") + marca + " FROM TblLotes AS a");
    while (lotes.Siguiente()) {
        if (lotes.EsNulo(0)) continue;
        const auto lote = porLote.find(lotes.Largo(0));
        if (lote == porLote.end()) continue;
        const std::optional<double> valor = lotes.EsNulo(1) ? std::nullopt : std::optional(lotes.Decimal(1));
        MesesMarcaAlmGra& meses = porMarca[valor];
        for (size_t mes = 0; mes < 12; ++mes) {
            if (lote->second[mes] == 0) continue;
            meses.conFilas[mes] = true;
            if (valor) meses.cuentas[mes] += lote->second[mes];
        }
    }
    std::vector<QStringList> filas;
    for (const auto& [valor, meses] : porMarca) {
        int total = 0;
        for (int cuenta : meses.cuentas) total += cuenta;
        QStringList fila{valor ? QString::number(*valor) : QString(), QString::number(total)};
        for (size_t mes = 0; mes < 12; ++mes)
            fila << (meses.conFilas[mes] ? QString::number(meses.cuentas[mes]) : QString());
        filas.push_back(std::move(fila));
    }
    return filas;
}

}  // namespace

int ContarSuministrosUtilizados(int clase)
{
    static const char* const kCondicionesUsoAlmacen[] = {
        "AND a.SelTip > 0 ",
        "AND (a.SelTip = 1 OR a.SelTip = 4) ",
        "AND (a.SelTip = 2 OR a.SelTip = 5) ",
        "AND (a.SelTip = 3 OR a.SelTip = 6) ",
    };
    std::string sql = "SELECT count(*) AS Nro FROM TblSeleccion AS a WHERE a.SelAct = 1 ";
    if (clase >= 1 && clase <= 4) sql += kCondicionesUsoAlmacen[clase - 1];
    // Una búsqueda por suministro en el índice de SelId del libro, no un recorrido del libro.
    sql += "AND EXISTS (SELECT 1 FROM TblMovimiento AS b WHERE b.SelId = a.SelId)";
    return ConsultarNro(sql);
}

std::array<FilaUsoSuministros, 4> CargarUsoSuministros()
{
    return {{
        {QStringLiteral("Suministros"), ContarSeleccion(), ContarSuministrosUtilizados(1)},
        {QStringLiteral("Medicamentos"), ContarSeleccionMedicamentos(), ContarSuministrosUtilizados(2)},
        {QStringLiteral("Insumos"), ContarSeleccionInsumos(), ContarSuministrosUtilizados(3)},
        {QStringLiteral("Reactivos"), ContarSeleccionReactivos(), ContarSuministrosUtilizados(4)},
    }};
}

std::vector<QStringList> CargarTendenciaUso(int gestion)
{
    std::vector<QStringList> filas;
    Consulta tendencia(ConexionActual(), SqlTendenciaUsoAlmGra(), {gestion});
    while (tendencia.Siguiente()) {
        QStringList fila;
        for (int columna = 0; columna < kColumnasGraficaMensual; ++columna)
            fila << (tendencia.EsNulo(columna) ? QString() : tendencia.Valor(columna).toString());
        filas.push_back(std::move(fila));
    }
    return filas;
}

std::vector<QStringList> CargarLotesGenericos(int gestion) { return CargarLotesMarca("LotGen", gestion); }

std::vector<QStringList> CargarLotesNacionales(int gestion) { return CargarLotesMarca("LotNac", gestion); }

void RotularFilasGrafica(const QString& grafica, std::vector<QStringList>& filas)
{
    const bool tendencia = grafica == QLatin1String("Dos");
    const bool lotes = grafica == QLatin1String("Tres") || grafica == QLatin1String("Cuatro");
    for (QStringList& fila : filas) {
        if (fila.size() < 2) continue;
        if (lotes) fila[0] = fila[0].toDouble() == 1 ? QStringLiteral("SI") : QStringLiteral("NO");
        if (!tendencia) continue;
        bool numero = false;
        const int clase = fila[0].toInt(&numero);
        if (!numero || clase < 1 || clase > 6) continue;
        fila[0] = QString::fromUtf8(kClasesGraficaAlmacen[clase - 1].nombre);
        fila[1] = QString::fromUtf8(kClasesGraficaAlmacen[clase - 1].sigla);
    }
}
