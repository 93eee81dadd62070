/*
 * Builds the SQL and the fixed texts for choosing one saved report of a point, for four report
 * classes. An option code selects an entry of a constant table, and its class then decides the
 * selected fields, the joined tables, the searchable columns and the field prefix.
 * SentenciaListaPunto puts these together with the joins and the year filter, and hands the result
 * to SentenciaBuscada with the search bar and the sort order. The column titles, the widths and
 * the SELECT fields are tied only by position, so a change to one of them has to be made in all
 * three.
 */
#include "points/ListaReportesPunto.h"

#include <array>
#include <vector>

namespace {

// In SQL, joining text with NULL gives NULL, so without ifnull a point lacking PunCla would lose
// its name as well.
const QString kCamposPuntoListaRpu = QStringLiteral("ifnull(b.PunCla, '') || ' ' || ifnull(b.PunNom, '')");

// The alias is a parameter because TblRepresentantes is "e" in the RAA query and "c" in the other
// three.
QString RepresentanteListaRpu(const char* alias)
{
    const QString a = QString::fromLatin1(alias);
    return QStringLiteral("ifnull(%1.RepNom, '') || ' ' || ifnull(%1.RepApe, '') || ' ' || ifnull(%1.RepApm, '')")
        .arg(a);
}

// In each entry, titulos and anchos run parallel to the fields chosen in ListaDeClaseRpu: 11 for
// IMM, 15 for RAA, 12 for CPT and 8 for IFV. A width of 0 keeps a value in the row without showing
// it. The column titled RepId holds the representative's full name, not a number.
const std::array<ModoListaPunto, 4> kModosListaRpu = {{
    {"QumPunRepImm",
     ClaseListaPunto::Imm,
     "Lista de Reportes (IMM)",
     "\\Imagenes\\OtrLisRpuImm.jpg",
     "No hay reportes (IMM) registrados.",
     "No hay reportes (IMM) con esa búsqueda.",
     {"ImmId", "Código", "Punto de Información", "Mes Resportado", "Envío de Información", "PI/Reg", "PI/Rep", "PI/Con",
      "PunId", "NroMes", "RepId"},
     {0, 800, 6000, 2400, 2200, 800, 800, 800, 0, 0, 0}},
    {"QumPunRepRaa",
     ClaseListaPunto::Raa,
     "Lista de Reportes (RAA)",
     "\\Imagenes\\OtrLisRpuRaa.jpg",
     "No hay reportes (RAA) registrados.",
     "No hay reportes (RAA) con esa búsqueda.",
     {"RaaId", "Código", "Punto de Información", "Mes", "Fuente de Reposición", "Envío de Información", "PI/Reg",
      "PI/Rep", "PI/Con", "PunId", "NroMes", "RepId", "NivAte", "FinId", "PrgId"},
     {0, 800, 5000, 1400, 2000, 2200, 800, 800, 800, 0, 0, 0, 0, 0, 0}},
    {"QumPunRepCpt",
     ClaseListaPunto::Cpt,
     "Lista de Reportes (CPT)",
     "\\Imagenes\\OtrLisRpuCpt.jpg",
     "No hay reportes (CPT) registrados.",
     "No hay reportes (CPT) con esa búsqueda.",
     {"Cptd", "Código", "Punto de Información", "Trimestre", "PI/Reg", "PI/Rep", "PI/Con", "NivMax", "NivMin", "PunId",
      "NroTri", "RepId"},
     {0, 800, 8200, 2400, 800, 800, 800, 0, 0, 0, 0, 0}},
    // El IFV avisa lo mismo con y sin búsqueda.
    {"QumPunRepIfv",
     ClaseListaPunto::Ifv,
     "Lista de Reportes (IFV)",
     "\\Imagenes\\OtrLisRpuIfv.jpg",
     "No hay reportes (IFV) registrados.",
     "No hay reportes (IFV) registrados.",
     {"IfvId", "Código", "Punto de Información", "Mes Resportado", "PI/Reg", "PI/Rep", "PI/Con", "RepId"},
     {0, 800, 8400, 2200, 800, 800, 800, 0}},
}};

// Must equal the text of the last entry in BusquedaListaRpu, since TresCajasListaPunto recognises
// that column by comparing the text.
const QString kConteosListaRpu = QStringLiteral("PI/Reg/Rep/Con");

// Lo que cambia entre las cuatro sentencias: el prefijo de los campos del encabezado.
struct SentenciaClaseRpu {
    // Joined to "a." and a suffix to form a field: "IMM" with "Reg" gives a.IMMReg.
    const char* prefijo;  // "IMM", "RAA", "CPT", "Ifv"
    const char* periodo;  // el texto del período buscado ("Mes" o "Trimestre")
    const char* campoPeriodo;
    const char* envio;  // el campo de "Envío de Información"; nullptr si no hay
};

const SentenciaClaseRpu& SentenciaDeClaseRpu(ClaseListaPunto clase)
{
    // Indexed by the numeric value of ClaseListaPunto, so the rows must keep the order of the
    // enum: Imm, Raa, Cpt, Ifv.
    static const std::array<SentenciaClaseRpu, 4> kSentenciasRpu = {{
        {"IMM", "Mes", "a.IMMMes", "a.IMMTip"},
        {"RAA", "Mes", "a.RAAMes", "a.RAATip"},
        {"CPT", "Trimestre", "a.CPTTri", nullptr},
        {"Ifv", "Mes", "a.IfvMes", nullptr},
    }};
    return kSentenciasRpu[size_t(clase)];
}

// The order of the entries is the order of the search combo, and kColumnaInicialListaPunto counts
// on the point's name staying at index 1.
std::vector<EntradaBusqueda> BusquedaListaRpu(ClaseListaPunto clase)
{
    const SentenciaClaseRpu& s = SentenciaDeClaseRpu(clase);
    const QString p = QStringLiteral("a.") + QString::fromLatin1(s.prefijo);
    std::vector<EntradaBusqueda> entradas{
        {"Código", {CampoBusqueda{QStringLiteral("b.PunCod")}}},
        {"Punto de Información", {CampoBusqueda{QStringLiteral("b.PunNom")}}},
        {s.periodo, {CampoBusqueda{QString::fromLatin1(s.campoPeriodo)}}},
    };
    // Only IMM and RAA have this field; for CPT and IFV the null pointer leaves the entry out.
    if (s.envio) entradas.push_back({"Envío de Información", {CampoBusqueda{QString::fromLatin1(s.envio)}}});
    // Las tres condiciones van siempre, también la de una caja vacía.
    entradas.push_back({"PI/Reg/Rep/Con",
                        {CampoBusqueda{p + QStringLiteral("Reg")}, CampoBusqueda{p + QStringLiteral("Rep")},
                         CampoBusqueda{p + QStringLiteral("Con")}}});
    return entradas;
}

// Gives just the fields and the tables. The tables are listed with commas, so until
// SentenciaListaPunto adds the join conditions the query would be a cross product.
ConstructorLista ListaDeClaseRpu(ClaseListaPunto clase)
{
    const QString punto = kCamposPuntoListaRpu;
    switch (clase) {
    case ClaseListaPunto::Imm:
        return ConstructorLista(QStringLiteral("a.IMMId, b.PunCod, ") + punto +
                                    QStringLiteral(", a.IMMMes, a.IMMTip, a.IMMReg, a.IMMRep, a.IMMCon, a.PunId, "
                                                   "a.IMMNro, ") +
                                    RepresentanteListaRpu("c"),
                                QStringLiteral("TblIMMs AS a, TblPuntos AS b, TblRepresentantes AS c"));
    case ClaseListaPunto::Raa:
        return ConstructorLista(
            QStringLiteral("a.RAAId, b.PunCod, ") + punto +
                QStringLiteral(", a.RAAMes, ifnull(c.FinSgs, '') || ' ' || ifnull(d.PrgSgs, ''), a.RAATip, a.RAAReg, "
                               "a.RAARep, a.RAACon, a.PunId, a.RAANro, ") +
                RepresentanteListaRpu("e") + QStringLiteral(", b.PunNiv, a.FinId, a.PrgId"),
            QStringLiteral(
                "TblRAAs AS a, TblPuntos AS b, TblFinanciamiento AS c, TblProgramas AS d, TblRepresentantes AS e"));
    case ClaseListaPunto::Cpt:
        return ConstructorLista(QStringLiteral("a.CPTId, b.PunCod, ") + punto +
                                    QStringLiteral(", a.CPTTri, a.CPTReg, a.CPTRep, a.CPTCon, a.CPTMax, a.CPTMin, "
                                                   "a.PunId, a.CPTNro, ") +
                                    RepresentanteListaRpu("c"),
                                QStringLiteral("TblCPTs AS a, TblPuntos AS b, TblRepresentantes AS c"));
    // Leaves the switch for the return below it, which builds the IFV query and also gives the
    // function a result on every path.
    case ClaseListaPunto::Ifv: break;
    }
    return ConstructorLista(QStringLiteral("a.IfvId, b.PunCod, ") + punto +
                                QStringLiteral(", a.IfvMes, a.IfvReg, a.IfvRep, a.IfvCon, ") +
                                RepresentanteListaRpu("c"),
                            QStringLiteral("TblIFVs AS a, TblPuntos AS b, TblRepresentantes AS c"));
}

}  // namespace

// The pointer refers to an element of a constant table with static lifetime, so the caller must
// not free it.
const ModoListaPunto* ModoListaPuntoDe(const QString& codigo)
{
    for (const ModoListaPunto& modo : kModosListaRpu)
        if (codigo == QLatin1String(modo.codigo)) return &modo;
    return nullptr;
}

QStringList ColumnasBusquedaListaPunto(const ModoListaPunto& modo)
{
    QStringList textos;
    for (const EntradaBusqueda& entrada : BusquedaListaRpu(modo.clase)) textos << QString::fromUtf8(entrada.texto);
    return textos;
}

bool TresCajasListaPunto(const QString& columna) { return columna == kConteosListaRpu; }

SentenciaLista SentenciaListaPunto(const ModoListaPunto& modo, const BarraBusqueda& barra, int gestion)
{
    const QString p = QStringLiteral("a.") + QString::fromLatin1(SentenciaDeClaseRpu(modo.clase).prefijo);
    ConstructorLista lista = ListaDeClaseRpu(modo.clase);
    // These joins are inner ones: a report whose point, representative or, for RAA, financing or
    // programme has no matching row does not appear in the list.
    lista.Donde(QStringLiteral("a.PunId = b.PunId"));
    if (modo.clase == ClaseListaPunto::Raa) {
        lista.Donde(QStringLiteral("a.FinId = c.FinId"))
            .Donde(QStringLiteral("a.PrgId = d.PrgId"))
            .Donde(QStringLiteral("a.RepId = e.RepId"));
    } else {
        lista.Donde(QStringLiteral("a.RepId = c.RepId"));
    }
    // The year is bound as a parameter, and the field follows the prefix, as in a.CPTGes = ?.
    lista.Donde(p + QStringLiteral("Ges = ?"), {gestion});
    if (modo.clase == ClaseListaPunto::Imm || modo.clase == ClaseListaPunto::Cpt)
        lista.Donde(QStringLiteral("a.PunId > 0"));
    const std::vector<EntradaBusqueda> entradas = BusquedaListaRpu(modo.clase);
    // Sorting uses the numeric ...Nro field, because the displayed month or quarter is text and
    // would sort alphabetically.
    return SentenciaBuscada(lista, entradas, barra, {{p + QStringLiteral("Nro"), true}, {QStringLiteral("b.PunNom")}});
}
