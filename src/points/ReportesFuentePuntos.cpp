#include "points/ReportesFuentePuntos.h"

#include "shared/ListaReportesGuardados.h"
#include "shared/ValorCosto.h"

#include <QStringList>

#include <array>

namespace {

constexpr CodigoFuentePunto kCodigosFuentePuntos[] = {
    {"QumPunRepIms", "QumPunRepImf", FamiliaFuente::Imf, FuenteReporte::S},
    {"QumPunRepImp", "QumPunRepImf", FamiliaFuente::Imf, FuenteReporte::P},
    {"QumPunRepImv", "QumPunRepImf", FamiliaFuente::Imf, FuenteReporte::V},
    {"QumPunRepImo", "QumPunRepImf", FamiliaFuente::Imf, FuenteReporte::Todas},
    {"QumPunRepCps", "QumPunRepCpf", FamiliaFuente::Cpf, FuenteReporte::S},
    {"QumPunRepCpp", "QumPunRepCpf", FamiliaFuente::Cpf, FuenteReporte::P},
    {"QumPunRepCpv", "QumPunRepCpf", FamiliaFuente::Cpf, FuenteReporte::V},
    {"QumPunRepCpo", "QumPunRepCpf", FamiliaFuente::Cpf, FuenteReporte::Todas},
};

// La ayuda de un código de fuente es la página de su familia.
const bool familiasFuentePuntos = [] {
    for (const CodigoFuentePunto& codigo : kCodigosFuentePuntos) RegistrarFamiliaReporte(codigo.codigo, codigo.familia);
    return true;
}();

// La tabla de líneas de una fuente y su clave.
struct LineasFuentePuntos {
    QString tabla;
    QString clave;
};

// Cómo se lee una columna de cantidad: S y V toman su columna, todas suman las tres y P
// lee la de la tabla del programa.
QString CampoFuentePuntos(const char* prefijo, const char* cantidad, const char* fin, FuenteReporte fuente)
{
    const auto uno = [&](const char* letra) {
        return QStringLiteral("a.%1%2%3").arg(QLatin1String(prefijo), QLatin1String(cantidad), QLatin1String(letra));
    };
    switch (fuente) {
    case FuenteReporte::S: return uno("S");
    case FuenteReporte::V: return uno("V");
    case FuenteReporte::Todas: return QStringLiteral("(%1 + %2 + %3)").arg(uno("S"), uno("P"), uno("V"));
    case FuenteReporte::P:
        return QStringLiteral("a.%1%2%3").arg(QLatin1String(prefijo), QLatin1String(cantidad), QLatin1String(fin));
    }
    return QString();
}

// Los campos del suministro, cada cantidad seguida de su valor y el SelId al final.
QStringList CamposValorizados(const QStringList& cantidades, const QString& med, int posicionMed)
{
    QStringList campos = {QStringLiteral("b.SelCod"), QStringLiteral("b.SelNom"), QStringLiteral("b.SelFof"),
                          QStringLiteral("b.SelCon"), QStringLiteral("b.SelCos")};
    for (int i = 0; i < cantidades.size(); ++i) {
        if (i == posicionMed) campos << med;
        campos << cantidades[i] << ValorCostoSql(QStringLiteral("b.SelCos"), cantidades[i]);
    }
    return campos << QStringLiteral("b.SelId");
}

SentenciaLista ConsultaValorizada(const QStringList& campos, const LineasFuentePuntos& lineas, int id,
                                  const std::optional<BusquedaReporte>& busqueda)
{
    ConstructorLista lista(campos.join(QStringLiteral(", ")), lineas.tabla + QStringLiteral(", TblSeleccion AS b"));
    lista.Donde(QStringLiteral("a.SelId = b.SelId")).Donde(lineas.clave + QStringLiteral(" = ?"), {id});
    if (busqueda) AgregarBusquedaReporte(lista, *busqueda, CondicionesSuministro(QStringLiteral("b"), true));
    return lista
        .Ordenar({{QStringLiteral("b.SelTip")},
                  {QStringLiteral("b.SelNom")},
                  {QStringLiteral("b.SelFof")},
                  {QStringLiteral("b.SelCon")}})
        .Sentencia();
}

// Las filas de una lista: lo común de las dos familias; P lee los encabezados por programa.
struct ListaFuentePuntos {
    const char* campos;  // la columna de la fuente va vacía: la ventana escribe su texto
    const char* tablas;
    const char* condiciones;
    const char* gestion;
    const char* periodo;  // "Mes" / "Trimestre"
    const char* orden[3];
};

const ListaFuentePuntos kListaImfPuntos =
    {"a.IMMId, a.IMMNro, ifnull(b.PunCla, '') || ' ' || ifnull(b.PunNom, ''), a.IMMMes, '', a.IMMReg, a.IMMRep, "
     "a.IMMCon, ifnull(c.RepNom, '') || ' ' || ifnull(c.RepApe, '') || ' ' || ifnull(c.RepApm, ''), '1', '0'",
     "TblIMMs AS a, TblPuntos AS b, TblRepresentantes AS c",
     "a.RepId = c.RepId",
     "a.IMMGes",
     "a.IMMMes",
     {"a.IMMNro", "b.PunNom", nullptr}};
const ListaFuentePuntos kListaImpPuntos =
    {"a.IMMPId, a.IMMPNro, ifnull(b.PunCla, '') || ' ' || ifnull(b.PunNom, ''), a.IMMPMes, c.PrgSgs, a.IMMPReg, "
     "a.IMMPRep, a.IMMPCon, ifnull(d.RepNom, '') || ' ' || ifnull(d.RepApe, '') || ' ' || ifnull(d.RepApm, ''), '2', "
     "a.PrgId",
     "TblIMMPs AS a, TblPuntos AS b, TblProgramas AS c, TblRepresentantes AS d",
     "a.PrgId = c.PrgId AND a.RepId = d.RepId",
     "a.IMMPGes",
     "a.IMMPMes",
     {"a.IMMPNro", "b.PunNom", "c.PrgSgs"}};
// La lista del CPT-F por fuente deja fuera el CPT del almacén (punto 0).
const ListaFuentePuntos kListaCpfPuntos = {
    "a.CPTId, a.CPTNro, ifnull(b.PunCla, '') || ' ' || ifnull(b.PunNom, ''), a.CPTTri, '', a.CPTReg, a.CPTRep, "
    "a.CPTCon, a.CPTMax, a.CPTMin, ifnull(c.RepNom, '') || ' ' || ifnull(c.RepApe, '') || ' ' || ifnull(c.RepApm, ''), "
    "'1', '0'",
    "TblCPTs AS a, TblPuntos AS b, TblRepresentantes AS c",
    "a.RepId = c.RepId AND b.PunId > 0",
    "a.CPTGes",
    "a.CPTTri",
    {"a.CPTNro", "b.PunNom", nullptr}};
const ListaFuentePuntos kListaCppPuntos =
    {"a.CPTPId, a.CPTPNro, ifnull(b.PunCla, '') || ' ' || ifnull(b.PunNom, ''), a.CPTPTri, c.PrgSgs, a.CPTPReg, "
     "a.CPTPRep, a.CPTPCon, a.CPTPMax, a.CPTPMin, ifnull(d.RepNom, '') || ' ' || ifnull(d.RepApe, '') || ' ' || "
     "ifnull(d.RepApm, ''), '2', a.PrgId",
     "TblCPTPs AS a, TblPuntos AS b, TblProgramas AS c, TblRepresentantes AS d",
     "a.PrgId = c.PrgId AND a.RepId = d.RepId",
     "a.CPTPGes",
     "a.CPTPTri",
     {"a.CPTPNro", "c.PrgSgs", nullptr}};

}  // namespace

const CodigoFuentePunto* CodigoFuenteDe(const QString& codigo)
{
    for (const CodigoFuentePunto& c : kCodigosFuentePuntos)
        if (codigo == QLatin1String(c.codigo)) return &c;
    return nullptr;
}

QString CodigoDeFuenteElegida(FamiliaFuente tipo, int opcion)
{
    const QStringList codigos = CodigosDeFamilia(tipo);
    return opcion >= 1 && opcion <= codigos.size() ? codigos[opcion - 1] : QString();
}

QStringList CodigosDeFamilia(FamiliaFuente tipo)
{
    QStringList codigos;
    for (const CodigoFuentePunto& c : kCodigosFuentePuntos)
        if (c.tipo == tipo) codigos << QLatin1String(c.codigo);
    return codigos;
}

SentenciaLista ConsultaImfPunto(FuenteReporte fuente, int id, const std::optional<BusquedaReporte>& busqueda)
{
    const bool p = fuente == FuenteReporte::P;
    const char* prefijo = p ? "IMMP" : "IMM";
    QStringList cantidades;
    for (const char* cantidad : {"SM", "RM", "CM", "AP", "AN"})
        cantidades << CampoFuentePuntos(prefijo, cantidad, "", fuente);
    // El saldo final: inicial + recibido + ajuste positivo - consumo - ajuste negativo.
    cantidades << QStringLiteral("(%1 + %2 + %4 - %3 - %5)")
                      .arg(cantidades[0], cantidades[1], cantidades[2], cantidades[3], cantidades[4]);
    const LineasFuentePuntos lineas = p ? LineasFuentePuntos{QStringLiteral("TblIMMP AS a"), QStringLiteral("a.IMMPId")}
                                        : LineasFuentePuntos{QStringLiteral("TblIMM AS a"), QStringLiteral("a.IMMId")};
    return ConsultaValorizada(CamposValorizados(cantidades, QString(), -1), lineas, id, busqueda);
}

SentenciaLista ConsultaCpfPunto(FuenteReporte fuente, int id, const std::optional<BusquedaReporte>& busqueda)
{
    const bool p = fuente == FuenteReporte::P;
    const char* prefijo = p ? "CPTP" : "CPT";
    // La columna de cada cantidad en TblCPT (con la letra de la fuente) y en TblCPTP.
    struct CantidadCpf {
        const char* cpt;
        const char* cptp;
    };
    static const CantidadCpf kCantidadesCpf[] = {{"SFP", "SFP"}, {"C", "CP1"},   {"C", "CP2"},
                                                 {"C", "CP3"},   {"CPM", "CPM"}, {"CM", "CMP"}};
    QStringList cantidades;
    for (int i = 0; i < 6; ++i) {
        if (p) {
            cantidades << QStringLiteral("a.CPTP") + QLatin1String(kCantidadesCpf[i].cptp);
        } else if (i >= 1 && i <= 3) {
            // Los consumos llevan la fuente antes del mes: CPTCS1, CPTCP1, CPTCV1.
            const QString mes = QString::number(i);
            const auto uno = [&mes](const char* letra) {
                return QStringLiteral("a.CPTC%1%2").arg(QLatin1String(letra), mes);
            };
            cantidades << (fuente == FuenteReporte::Todas
                               ? QStringLiteral("(%1 + %2 + %3)").arg(uno("S"), uno("P"), uno("V"))
                               : uno(fuente == FuenteReporte::S ? "S" : "V"));
        } else {
            cantidades << CampoFuentePuntos(prefijo, kCantidadesCpf[i].cpt, "", fuente);
        }
    }
    // Lo que se pide: cantidad máxima menos saldo final, aunque salga negativo.
    cantidades << QStringLiteral("(%1 - %2)").arg(cantidades[5], cantidades[0]);
    const QString med = p ? QStringLiteral("a.CPTPMED") : QStringLiteral("a.CPTMED");
    const LineasFuentePuntos lineas = p ? LineasFuentePuntos{QStringLiteral("TblCPTP AS a"), QStringLiteral("a.CPTPId")}
                                        : LineasFuentePuntos{QStringLiteral("TblCPT AS a"), QStringLiteral("a.CPTId")};
    // El MED va entre el consumo promedio y la cantidad máxima, sin valor.
    return ConsultaValorizada(CamposValorizados(cantidades, med, 5), lineas, id, busqueda);
}

SentenciaLista ConsultaListaFuente(const CodigoFuentePunto& codigo, int gestion,
                                   const std::optional<BusquedaListaFuente>& busqueda)
{
    const bool p = codigo.fuente == FuenteReporte::P;
    const ListaFuentePuntos& l = codigo.tipo == FamiliaFuente::Imf ? (p ? kListaImpPuntos : kListaImfPuntos)
                                                                   : (p ? kListaCppPuntos : kListaCpfPuntos);
    ConstructorLista lista(QString::fromLatin1(l.campos), QString::fromLatin1(l.tablas));
    lista.Donde(QStringLiteral("a.PunId = b.PunId"))
        .Donde(QString::fromLatin1(l.condiciones))
        .Donde(QLatin1String(l.gestion) + QStringLiteral(" = ?"), {gestion});
    std::vector<ClaveOrden> orden = {{QString::fromLatin1(l.orden[0]), true}};
    for (int i = 1; i < 3; ++i)
        if (l.orden[i]) orden.push_back({QString::fromLatin1(l.orden[i])});
    if (busqueda) {
        const QString campo =
            busqueda->columna == QStringLiteral("Punto de Inf.")   ? QStringLiteral("b.PunNom")
            : busqueda->columna == QStringLiteral("Programa") && p ? QStringLiteral("c.PrgSgs")
            : busqueda->columna == QStringLiteral("Mes") || busqueda->columna == QStringLiteral("Trimestre")
                ? QString::fromLatin1(l.periodo)
                : QString();
        if (!campo.isEmpty()) lista.Parecido(campo, PatronInicio(busqueda->texto));
    }
    lista.Ordenar(std::move(orden));
    if (!busqueda) lista.Primeros(50);
    return lista.Sentencia();
}
