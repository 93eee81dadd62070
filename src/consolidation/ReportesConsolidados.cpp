#include "consolidation/ReportesConsolidados.h"

#include <QStringList>

namespace {

// Un campo de la línea del CPTC (alias a).
QString CampoCptc(const char* nombre) { return QStringLiteral("a.CPTC") + QLatin1String(nombre); }

QString SumaCptc(const char* s, const char* p, const char* v)
{
    return QStringLiteral("(%1 + %2 + %3)").arg(CampoCptc(s), CampoCptc(p), CampoCptc(v));
}

// La cantidad a solicitar de una fuente: máxima menos saldo.
QString SolicitarCptc(const char* fuente)
{
    return QStringLiteral("(%1 - %2)")
        .arg(CampoCptc(QByteArray("CM").append(fuente).constData()),
             CampoCptc(QByteArray("SFP").append(fuente).constData()));
}

QStringList CamposCptc()
{
    QStringList campos = {QStringLiteral("b.SelCod"), QStringLiteral("b.SelNom"), QStringLiteral("b.SelFof"),
                          QStringLiteral("b.SelCon")};
    campos << CampoCptc("SFPS") << CampoCptc("SFPP") << CampoCptc("SFPV") << SumaCptc("SFPS", "SFPP", "SFPV");
    for (const char* fuente : {"S", "P", "V"}) {
        for (const char* mes : {"1", "2", "3"})
            campos << CampoCptc(QByteArray("C").append(fuente).append(mes).constData());
        campos << CampoCptc(QByteArray("CPM").append(fuente).constData());
    }
    campos << SumaCptc("CPMS", "CPMP", "CPMV") << CampoCptc("MED");
    campos << CampoCptc("CMS") << CampoCptc("CMP") << CampoCptc("CMV") << SumaCptc("CMS", "CMP", "CMV");
    QStringList solicitar;
    for (const char* fuente : {"S", "P", "V"}) solicitar << SolicitarCptc(fuente);
    campos << solicitar << QStringLiteral("(%1 + %2 + %3)").arg(solicitar[0], solicitar[1], solicitar[2]);
    campos << QStringLiteral("b.SelId");
    return campos;
}

// El día, el mes y el año de una fecha guardada, como números sin ceros a la izquierda: cada
// caja de la fecha busca el comienzo de su parte.
QString ParteFechaIfvc(const char* formato)
{
    return QStringLiteral("CAST(strftime('%1', a.LotVto) AS INTEGER)").arg(QLatin1String(formato));
}

std::vector<CondicionBusqueda> CondicionesIfvc()
{
    std::vector<CondicionBusqueda> condiciones = CondicionesSuministro(QStringLiteral("b"), false);
    condiciones.push_back({.columna = QStringLiteral("Nº de Lote"), .campos = {QStringLiteral("a.LotNro")}});
    condiciones.push_back({.columna = QStringLiteral("Fecha de Vencimiento"),
                           .campos = {ParteFechaIfvc("%d"), ParteFechaIfvc("%m"), ParteFechaIfvc("%Y")}});
    condiciones.push_back({.columna = QStringLiteral("Costo"), .campos = {QStringLiteral("a.LotCos")}, .costo = true});
    condiciones.push_back({.columna = QStringLiteral("Cantidad"), .campos = {QStringLiteral("a.LotSdo")}});
    return condiciones;
}

}  // namespace

SentenciaLista ConsultaImmc(int idImmc, const std::optional<BusquedaReporte>& busqueda)
{
    ConstructorLista lista(CamposImm(QStringLiteral("a"), QStringLiteral("IMMC"), QStringLiteral("b"))
                               .join(QStringLiteral(", ")),
                           QStringLiteral("TblIMMC AS a, TblSeleccion AS b"));
    lista.Donde(QStringLiteral("a.SelId = b.SelId")).Donde(QStringLiteral("a.IMMCId = ?"), {idImmc});
    if (busqueda) AgregarBusquedaReporte(lista, *busqueda, CondicionesSuministro(QStringLiteral("b"), false));
    return lista.Ordenar(OrdenSuministros(QStringLiteral("b"))).Sentencia();
}

SentenciaLista ConsultaRaac(int idRaac, int fuente, int programa, const std::optional<BusquedaReporte>& busqueda)
{
    ConstructorLista lista(QStringLiteral("'', c.PreCod, d.PreNom, '', b.RAACNro, b.RAACCos, %1, b.RAACSum, c.PreId")
                               .arg(CostoTotalRaa(QStringLiteral("b"), QStringLiteral("RAAC"))),
                           QStringLiteral("TblRAACs AS a, TblRAAC AS b, TblPrestacion AS c, TblPrestaciones AS d"));
    lista.Donde(QStringLiteral("a.RAACId = b.RAACId"))
        .Donde(QStringLiteral("b.PreId = c.PreId"))
        .Donde(QStringLiteral("c.PreCod = d.PreCod"));
    for (const char* alias : {"a", "c", "d"})
        lista.Donde(QStringLiteral("%1.FinId = ?").arg(QLatin1String(alias)), {fuente})
            .Donde(QStringLiteral("%1.PrgId = ?").arg(QLatin1String(alias)), {programa});
    lista.Donde(QStringLiteral("b.RAACId = ?"), {idRaac}).Donde(QStringLiteral("b.RAACNro > 0"));
    if (busqueda)
        AgregarBusquedaReporte(lista, *busqueda,
                               CondicionesPrestacion(QStringLiteral("b"), QStringLiteral("RAAC"), QStringLiteral("c"),
                                                     QStringLiteral("d")));
    return lista.Ordenar({{QStringLiteral("d.PreNom")}}).Sentencia();
}

SentenciaLista ConsultaCptc(int idCptc, const std::optional<BusquedaReporte>& busqueda)
{
    ConstructorLista lista(CamposCptc().join(QStringLiteral(", ")), QStringLiteral("TblCPTC AS a, TblSeleccion AS b"));
    lista.Donde(QStringLiteral("a.SelId = b.SelId")).Donde(QStringLiteral("a.CPTCId = ?"), {idCptc});
    if (busqueda) AgregarBusquedaReporte(lista, *busqueda, CondicionesSuministro(QStringLiteral("b"), false));
    return lista.Ordenar(OrdenSuministros(QStringLiteral("b"))).Sentencia();
}

SentenciaLista ConsultaIfvc(int idIfvc, const std::optional<BusquedaReporte>& busqueda)
{
    ConstructorLista lista(QStringLiteral("b.SelCod, b.SelNom, b.SelFof, b.SelCon, a.LotNro, a.LotGen, a.LotNac, "
                                          "a.LotVto, a.LotCos, a.LotSdo"),
                           QStringLiteral("TblIFVC AS a, TblSeleccion AS b"));
    lista.Donde(QStringLiteral("a.SelId = b.SelId")).Donde(QStringLiteral("a.IfvId = ?"), {idIfvc});
    if (busqueda) AgregarBusquedaReporte(lista, *busqueda, CondicionesIfvc());
    std::vector<ClaveOrden> orden = OrdenSuministros(QStringLiteral("b"));
    orden.push_back({QStringLiteral("a.LotVto")});
    return lista.Ordenar(std::move(orden)).Sentencia();
}

std::optional<std::pair<QString, QString>> PeriodoCptc(const QString& trimestre, int gestion)
{
    struct TrimestreCptc {
        const char* texto;
        const char* inicio;
        const char* fin;
    };
    static const TrimestreCptc kTrimestresCptc[] = {
        {"primer trimestre", "01/01/", "31/03/"},
        {"segundo trimestre", "01/04/", "30/06/"},
        {"tercer trimestre", "01/07/", "30/09/"},
        {"cuarto trimestre", "01/10/", "31/12/"},
    };
    const QString anio = QString::number(gestion);
    for (const TrimestreCptc& t : kTrimestresCptc)
        if (trimestre == QLatin1String(t.texto))
            return std::pair{QLatin1String(t.inicio) + anio, QLatin1String(t.fin) + anio};
    return std::nullopt;
}

QString AyudaColumnaCptc(int columna, const QString& fuenteS, const QString& fuenteP, const QString& fuenteV)
{
    const QString nombres[] = {fuenteS, fuenteP, fuenteV, QStringLiteral("TOTAL")};
    const auto fuente = [&](const char* texto, int i) {
        return QString::fromUtf8(texto) + nombres[i] + QStringLiteral(".");
    };
    // Los consumos de los tres meses y el promedio de cada fuente, en bloques de cuatro.
    if (columna >= ColCptc::Cs1 && columna <= ColCptc::CpmV) {
        const int i = (columna - ColCptc::Cs1) / 4;
        const int mes = (columna - ColCptc::Cs1) % 4;
        if (mes == 3) return fuente("Consumo Promedio Mensual ", i);
        return QStringLiteral("Consumo %1 (IMM-%2).").arg(nombres[i]).arg(mes + 1);
    }
    struct FamiliaCptc {
        int primera;
        const char* texto;
    };
    static const FamiliaCptc kFamiliasCptc[] = {
        {ColCptc::SfpS, "Saldo Final del Periodo "},
        {ColCptc::CmS, "Cantidad Máxima "},
        {ColCptc::CsS, "Cantidad a Solicitar "},
    };
    for (const FamiliaCptc& familia : kFamiliasCptc)
        if (columna >= familia.primera && columna < familia.primera + 4)
            return fuente(familia.texto, columna - familia.primera);
    if (columna == ColCptc::CpmT) return QStringLiteral("Consumo Promedio Mensual TOTAL.");
    if (columna == ColCptc::Med) return QStringLiteral("Meses de Existencia Disponble.");
    return QString();
}
