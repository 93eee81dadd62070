/*
 * Turns the ledger of supply movements into a pivot cube for one class of movement.
 * SentenciaCuboMovimientos writes the SQL for a request, LeerCuboMovimientos runs it and fills a
 * vector of records, and ArmarCuboMovimientos numbers the distinct values of each field and hands
 * the cube model keys and figures. The sums by month and cost are done by the database, not by the
 * last step. The column order of the SELECT ties the first two steps together; the field order of
 * CampoCuboMovimientos holds the third together.
 */
#include "warehouse/CuboMovimientos.h"

#include "shared/BaseDatos.h"
#include "shared/Colacion.h"
#include "shared/Decimales.h"
#include "shared/Fechas.h"
#include "shared/Moneda.h"

#include <map>
#include <stdexcept>

// Dos tipos de una clase pueden guardar el nombre de la clase distinto: una fila por clase.
const char* const kSqlClasesCuboMovimientos =
    "SELECT a.ClaNro AS Id, min(a.MvsCla) AS Tip FROM TblMovimientos AS a WHERE a.ClaNro BETWEEN 1 AND 4 "
    "GROUP BY a.ClaNro ORDER BY a.ClaNro";
const char* const kSqlTiposCuboMovimientos =
    "SELECT a.MvsId AS Id, a.MvsTip AS Tip FROM TblMovimientos AS a WHERE a.ClaNro = ? ORDER BY a.MvsId";

namespace {

// La cantidad de cada clase en el libro.
const char* const kCantidadesCuboMovimientos[] = {"MovEnt", "MovPos", "MovSal", "MovNeg"};

}  // namespace

SentenciaLista SentenciaCuboMovimientos(const PedidoCuboMovimientos& pedido)
{
    // The class picks an entry of a four-entry table, so it is checked before clase - 1 is used:
    // class 3 reads entry 2, MovSal.
    if (pedido.clase < 1 || pedido.clase > 4) throw std::invalid_argument("clase de movimiento fuera de 1 a 4");
    const QString cantidad = QStringLiteral("a.") + QLatin1String(kCantidadesCuboMovimientos[pedido.clase - 1]);
    // Each condition adds its ? and its value together, so the values keep the order of the marks.
    // The quarter is a whole-number division: March gives (3 + 2) / 3 = 1 and April (4 + 2) / 3 =
    // 2.
    SentenciaLista sentencia;
    // Primero las sumas del libro por suministro, mes y costo; los nombres se unen después. El
    // libro se recorre entero: por el índice de SelId cada fila costaría una búsqueda más.
    sentencia.sql = QStringLiteral(
                        "SELECT s.SelNom || ', ' || s.SelFof || ', ' || s.SelCon AS Sum, t.Ano AS Ano, "
                        "(t.Mes + 2) / 3 AS Tri, t.Mes AS Mes, t.Uni AS Uni, t.Can AS Can, t.Tot AS Tot "
                        "FROM (SELECT a.SelId AS SelId, CAST(substr(a.MovFch, 1, 4) AS INTEGER) AS Ano, "
                        "CAST(substr(a.MovFch, 6, 2) AS INTEGER) AS Mes, a.MovCos AS Uni, sum(%1) AS Can, "
                        "sum(%1 * a.MovCos) AS Tot FROM TblMovimiento AS a NOT INDEXED WHERE a.SelId > 0 AND %1 > 0 ")
                        .arg(cantidad);
    if (pedido.clase > 1 && pedido.tipo != 0) {
        sentencia.sql += QStringLiteral("AND a.MvsId = ? ");
        sentencia.valores << pedido.tipo;
    }
    if (pedido.fuente > 0) {
        sentencia.sql += QStringLiteral("AND a.FinId = ? ");
        sentencia.valores << pedido.fuente;
    }
    // The program is bound as it comes: 0 asks for the rows with PrgId 0, not for all the
    // programs.
    if (pedido.fuente == 2) {
        sentencia.sql += QStringLiteral("AND a.PrgId = ? ");
        sentencia.valores << pedido.programa;
    }
    // The parenthesis opened here is closed by the last piece, after the optional condition on
    // SelCla.
    sentencia.sql += QStringLiteral("AND a.SelId IN (SELECT b.SelId FROM TblSeleccion AS b WHERE b.SelAct = 1 ");
    if (pedido.clasificada) sentencia.sql += QStringLiteral("AND b.SelCla = 1 ");
    sentencia.sql += QStringLiteral(
        ") GROUP BY a.SelId, substr(a.MovFch, 1, 7), a.MovCos) AS t, TblSeleccion AS s WHERE s.SelId = t.SelId "
        "ORDER BY t.SelId, t.Ano, t.Mes, t.Uni");
    return sentencia;
}

std::vector<RegistroCuboMovimientos> LeerCuboMovimientos(BaseDatos& bd, const PedidoCuboMovimientos& pedido)
{
    const SentenciaLista sentencia = SentenciaCuboMovimientos(pedido);
    Consulta consulta(bd, sentencia.sql.toStdString(), sentencia.valores);
    std::vector<RegistroCuboMovimientos> registros;
    // Read by position: 0 to 6 follow the outer SELECT (Sum, Ano, Tri, Mes, Uni, Can, Tot), so a
    // column moved there must move here too.
    while (consulta.Siguiente())
        registros.push_back({.suministro = consulta.Texto(0),
                             .anio = consulta.Entero(1),
                             .trimestre = consulta.Entero(2),
                             .mes = consulta.Entero(3),
                             .costo = consulta.Texto(4),
                             .cantidad = consulta.Largo(5),
                             .total = consulta.Decimal(6)});
    return registros;
}

QString TituloTrimestreCubo(int trimestre)
{
    switch (trimestre) {
    case 1:
    case 3: return QString::number(trimestre) + QStringLiteral("er.");
    case 2: return QStringLiteral("2do.");
    case 4: return QStringLiteral("4to.");
    default: return QString::number(trimestre);
    }
}

QString TituloMesCubo(int mes)
{
    // A name such as "enero" becomes "Ene"; a month without a name shows its number.
    const QString nombre = NombreMes(mes);
    if (nombre.isEmpty()) return QString::number(mes);
    return nombre.left(1).toUpper() + nombre.mid(1, 2);
}

QString TituloCostoCubo(const QString& costo) { return TextoCosto(costo) + QStringLiteral(" Bs."); }

namespace {

// Los elementos de un campo: cada valor distinto una vez, en el orden de su clave.
template <class Clave>
class ElementosCubo {
public:
    // emplace keeps the first title given to a key: if "2" and then "2.00" arrive with key 2.0,
    // the title made from "2" stays.
    void Agregar(const Clave& clave, const QString& titulo) { titulos_.emplace(clave, titulo); }
    // Los títulos en orden; después, Indice da la posición de cada clave.
    QStringList Titulos()
    {
        QStringList titulos;
        int i = 0;
        // The map walks its keys in ascending order, so years added as 2021, 2019, 2021 give the
        // titles 2019, 2021 and the positions 0, 1.
        for (auto& [clave, titulo] : titulos_) {
            titulos << titulo;
            indices_[clave] = i++;
        }
        return titulos;
    }
    // Throws std::out_of_range for a key that was not added, or if Titulos has not run yet.
    int Indice(const Clave& clave) const { return indices_.at(clave); }

private:
    std::map<Clave, QString> titulos_;
    std::map<Clave, int> indices_;
};

// Los suministros en el orden alfabético del sistema (ñ después de n).
struct OrdenSuministroCubo {
    // Two names that compare as equal count as one key in the map, so they share one element of
    // the cube.
    bool operator()(const QString& a, const QString& b) const { return CompararES(a, b) < 0; }
};

}  // namespace

ModeloCubo ArmarCuboMovimientos(const std::vector<RegistroCuboMovimientos>& registros)
{
    std::map<QString, int, OrdenSuministroCubo> ordenSuministros;
    ElementosCubo<int> anios, trimestres, meses;
    // Los costos por su valor: "2" y "2.00" se muestran igual y son un mismo elemento.
    ElementosCubo<double> costos;
    // First pass: collect the distinct values. Positions can't be given yet, because a later
    // record may bring a value that sorts earlier.
    for (const RegistroCuboMovimientos& r : registros) {
        ordenSuministros.emplace(r.suministro, 0);
        anios.Agregar(r.anio, QString::number(r.anio));
        trimestres.Agregar(r.trimestre, TituloTrimestreCubo(r.trimestre));
        meses.Agregar(r.mes, TituloMesCubo(r.mes));
        costos.Agregar(ValorTexto(r.costo), TituloCostoCubo(r.costo));
    }
    DatosCubo datos;
    datos.encabezados = {QStringLiteral("Suministros"), QStringLiteral("Año"), QStringLiteral("Trimestre"),
                         QStringLiteral("Mes"), QStringLiteral("C./Unitario")};
    QStringList nombres;
    for (auto& [nombre, indice] : ordenSuministros) {
        indice = int(nombres.size());
        nombres << nombre;
    }
    // The Titulos calls also fill the positions that the second pass looks up, so they must come
    // before it. The lists go in the order of CampoCuboMovimientos, the same as the headings.
    datos.elementos = {nombres, anios.Titulos(), trimestres.Titulos(), meses.Titulos(), costos.Titulos()};
    datos.datos = {QStringLiteral("Cantidad "), QStringLiteral("C./Total ")};
    datos.decimales = {0, 2};
    // Flat arrays: record i takes keys 5i to 5i + 4 and values 2i and 2i + 1. A new field or
    // figure changes these factors as well as the two inserts.
    datos.claves.reserve(registros.size() * 5);
    datos.valores.reserve(registros.size() * 2);
    for (const RegistroCuboMovimientos& r : registros) {
        datos.claves.insert(datos.claves.end(),
                            {ordenSuministros.at(r.suministro), anios.Indice(r.anio), trimestres.Indice(r.trimestre),
                             meses.Indice(r.mes), costos.Indice(ValorTexto(r.costo))});
        datos.valores.insert(datos.valores.end(), {double(r.cantidad), r.total});
    }
    return ModeloCubo(std::move(datos), {kCuboSuministros}, {kCuboAnio, kCuboTrimestre, kCuboMes, kCuboUnitario});
}
