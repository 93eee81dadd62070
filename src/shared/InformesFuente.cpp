#include "shared/InformesFuente.h"

#include "shared/InformesPuntosConsolidados.h"
#include "shared/ValorCosto.h"

#include <span>

namespace {

// Una columna de la grilla: su título, su ancho (twips; 0 la oculta) y la ayuda de su título.
struct ColumnaInformeFuente {
    const char* titulo;
    int ancho;
    const char* ayuda;
};

// Después del código, el nombre (su ancho es de cada informe), la forma, la concentración y el
// costo unitario (oculto hasta el valorizado), las columnas de cada informe.
const ColumnaInformeFuente kColumnasImfInformeFuente[] = {
    {"SIM", 800, "Saldo Inicio del Mes."},
    {"Costo", 0, nullptr},
    {"RM", 800, "Recibido en el Mes."},
    {"Costo", 0, nullptr},
    {"CM", 800, "Consumo del Mes."},
    {"Costo", 0, nullptr},
    {"AP(+)", 800, "Ajuste Positivo (+)."},
    {"Costo", 0, nullptr},
    {"AN(-)", 800, "Ajuste Negativo (-)."},
    {"Costo", 0, nullptr},
    {"SFM", 800, "Saldo Final del Mes."},
    {"Costo", 0, nullptr},
    {"SelId", 0, nullptr},
};

const ColumnaInformeFuente kColumnasCpfInformeFuente[] = {
    {"SFP", 800, "Saldo Final del Periodo."},
    {"Costo", 0, nullptr},
    {"CM-1", 800, "Consumo del Mes (IMM-1)."},
    {"Costo", 0, nullptr},
    {"CM-2", 800, "Consumo del Mes (IMM-2)."},
    {"Costo", 0, nullptr},
    {"CM-3", 800, "Consumo del Mes (IMM-3)."},
    {"Costo", 0, nullptr},
    {"CPM", 800, "Consumo Promedio Mensual."},
    {"Costo", 0, nullptr},
    {"MED", 800, "Meses de Existencia Disponble."},
    {"CM", 800, "Cantidad Máxima."},
    {"Costo", 0, nullptr},
    {"CS", 800, "Cantidad a Solicitar."},
    {"Costo", 0, nullptr},
    {"SelId", 0, nullptr},
};

constexpr int kColumnasSuministroInformeFuente = 5;

static_assert(std::size(kColumnasImfInformeFuente) + kColumnasSuministroInformeFuente == ColImfFuente::Total);
static_assert(std::size(kColumnasCpfInformeFuente) + kColumnasSuministroInformeFuente == ColCpfFuente::Total);

QStringList TitulosInformeFuente(std::span<const ColumnaInformeFuente> columnas)
{
    QStringList titulos = {"Código", "Suministro", "Forma F./Pres.", "Con./Unid.", "C./Unitario"};
    for (const ColumnaInformeFuente& c : columnas) titulos << QString::fromUtf8(c.titulo);
    return titulos;
}

QList<int> AnchosInformeFuente(int anchoNombre, std::span<const ColumnaInformeFuente> columnas)
{
    QList<int> anchos = {900, anchoNombre, 2000, 2000, 0};
    for (const ColumnaInformeFuente& c : columnas) anchos << c.ancho;
    return anchos;
}

QString AyudaInformeFuente(std::span<const ColumnaInformeFuente> columnas, int columna)
{
    const int i = columna - kColumnasSuministroInformeFuente;
    if (i < 0 || i >= int(columnas.size()) || !columnas[i].ayuda) return QString();
    return QString::fromUtf8(columnas[i].ayuda);
}

// Una cantidad de la línea. "#" del patrón es la letra de la fuente ("SM#" da IMMCSMS);
// todas suman las tres letras; la fuente P lee su campo en la tabla del programa.
QString CantidadInformeFuente(const QString& prefijo, FuenteInforme fuente, const char* patron,
                              const char* campoPrograma)
{
    const auto letra = [&](const char* l) {
        return QStringLiteral("a.") + prefijo + QString::fromLatin1(patron).replace(QLatin1Char('#'), QLatin1String(l));
    };
    switch (fuente) {
    case FuenteInforme::S: return letra("S");
    case FuenteInforme::V: return letra("V");
    case FuenteInforme::Todas: return QStringLiteral("(%1 + %2 + %3)").arg(letra("S"), letra("P"), letra("V"));
    case FuenteInforme::P: break;
    }
    return QStringLiteral("a.") + prefijo + QLatin1Char('P') + QLatin1String(campoPrograma);
}

struct CantidadInforme {
    const char* patron;
    const char* programa;
};

QStringList CantidadesInformeFuente(const QString& prefijo, FuenteInforme fuente,
                                    std::span<const CantidadInforme> cantidades)
{
    QStringList campos;
    for (const CantidadInforme& c : cantidades) campos << CantidadInformeFuente(prefijo, fuente, c.patron, c.programa);
    return campos;
}

// El suministro, cada cantidad seguida de su valor (el MED, sin valor, antes de la cantidad
// de la posición med) y el SelId; las líneas de la tabla de la fuente con su clave.
SentenciaLista ConsultaInformeFuente(const QString& prefijo, FuenteInforme fuente, int id,
                                     const QStringList& cantidades, const QString& med, int posicionMed,
                                     const std::optional<BusquedaReporte>& busqueda)
{
    QStringList campos = {QStringLiteral("b.SelCod"), QStringLiteral("b.SelNom"), QStringLiteral("b.SelFof"),
                          QStringLiteral("b.SelCon"), QStringLiteral("costounitario(b.SelCos)")};
    for (int i = 0; i < cantidades.size(); ++i) {
        if (i == posicionMed) campos << med;
        campos << cantidades[i] << ValorCostoSql(QStringLiteral("b.SelCos"), cantidades[i]);
    }
    campos << QStringLiteral("b.SelId");
    const QString lineas = prefijo + (fuente == FuenteInforme::P ? QStringLiteral("P") : QString());
    ConstructorLista lista(campos.join(QStringLiteral(", ")),
                           QStringLiteral("Tbl%1 AS a, TblSeleccion AS b").arg(lineas));
    lista.Donde(QStringLiteral("a.SelId = b.SelId")).Donde(QStringLiteral("a.%1Id = ?").arg(lineas), {id});
    if (busqueda) AgregarBusquedaReporte(lista, *busqueda, CondicionesSuministro(QStringLiteral("b"), true));
    return lista.Ordenar(OrdenSuministros(QStringLiteral("b"))).Sentencia();
}

}  // namespace

QStringList TitulosImfFuente() { return TitulosInformeFuente(kColumnasImfInformeFuente); }
QList<int> AnchosImfFuente() { return AnchosInformeFuente(5050, kColumnasImfInformeFuente); }
QStringList TitulosCpfFuente() { return TitulosInformeFuente(kColumnasCpfInformeFuente); }
QList<int> AnchosCpfFuente() { return AnchosInformeFuente(3500, kColumnasCpfInformeFuente); }

QString AyudaColumnaImfFuente(int columna) { return AyudaInformeFuente(kColumnasImfInformeFuente, columna); }
QString AyudaColumnaCpfFuente(int columna) { return AyudaInformeFuente(kColumnasCpfInformeFuente, columna); }

SentenciaLista ConsultaImfFuente(const QString& prefijo, FuenteInforme fuente, int id,
                                 const std::optional<BusquedaReporte>& busqueda)
{
    static const CantidadInforme kCantidadesImf[] = {{"SM#", "SM"},
                                                     {"RM#", "RM"},
                                                     {"CM#", "CM"},
                                                     {"AP#", "AP"},
                                                     {"AN#", "AN"}};
    QStringList cantidades = CantidadesInformeFuente(prefijo, fuente, kCantidadesImf);
    // El saldo final: inicial + recibido + ajuste positivo - consumo - ajuste negativo.
    cantidades << QStringLiteral("(%1 + %2 + %4 - %3 - %5)")
                      .arg(cantidades[0], cantidades[1], cantidades[2], cantidades[3], cantidades[4]);
    return ConsultaInformeFuente(prefijo, fuente, id, cantidades, QString(), -1, busqueda);
}

SentenciaLista ConsultaCpfFuente(const QString& prefijo, FuenteInforme fuente, int id,
                                 const std::optional<BusquedaReporte>& busqueda)
{
    // Los consumos del trimestre llevan la fuente antes del mes (CPTCCS1, CPTCCP1, CPTCCV1).
    static const CantidadInforme kCantidadesCpf[] = {{"SFP#", "SFP"}, {"C#1", "CP1"},  {"C#2", "CP2"},
                                                     {"C#3", "CP3"},  {"CPM#", "CPM"}, {"CM#", "CMP"}};
    QStringList cantidades = CantidadesInformeFuente(prefijo, fuente, kCantidadesCpf);
    // Lo que se pide: la cantidad máxima menos el saldo final, aunque salga negativo.
    cantidades << QStringLiteral("(%1 - %2)").arg(cantidades[5], cantidades[0]);
    const QString med = QStringLiteral("a.") + prefijo + (fuente == FuenteInforme::P ? "PMED" : "MED");
    return ConsultaInformeFuente(prefijo, fuente, id, cantidades, med, 5, busqueda);
}
