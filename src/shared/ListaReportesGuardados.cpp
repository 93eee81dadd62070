#include "shared/ListaReportesGuardados.h"

#include "shared/Receptores.h"
#include "shared/ValoresCompartidos.h"

#include <map>

namespace {

using Busqueda = std::optional<std::pair<QString, QString>>;

// Una búsqueda "empieza con" sobre el campo de la columna elegida; una columna que la
// lista no conoce no agrega nada.
void AgregarBusqueda(SentenciaLista& s, const Busqueda& busqueda, const std::map<QString, QString>& campos)
{
    if (!busqueda) return;
    const auto campo = campos.find(busqueda->first);
    if (campo == campos.end()) return;
    s.sql += QStringLiteral(" AND %1 LIKE ? ESCAPE '\\'").arg(campo->second);
    s.valores << PatronInicio(busqueda->second);
}

int Entero(const QStringList& fila, int columna) { return fila.value(columna).toInt(); }

// --- Informes del almacén (IMMA e IMMA-F).

void AbrirImm(QObject* visor, const QStringList& fila)
{
    if (auto* receptor = dynamic_cast<ReceptorImm*>(visor))
        receptor->CargarImm(Entero(fila, 0), Entero(fila, 1), fila.value(2));
}

void AbrirImf(QObject* visor, const QStringList& fila)
{
    if (auto* receptor = dynamic_cast<ReceptorImf*>(visor))
        receptor->CargarImf(Entero(fila, 0), Entero(fila, 1), fila.value(2), fila.value(3), Entero(fila, 5),
                            Entero(fila, 6));
}

// Los IMMA de la gestión, el más nuevo primero; "fuente" agrega el texto de la fuente y sus
// claves ocultas (fuente y programa 0).
SentenciaLista ListaImma(const Busqueda& busqueda, const std::optional<std::pair<QString, int>>& fuente)
{
    SentenciaLista s;
    s.sql = fuente ? QStringLiteral("SELECT a.IMMAId, a.IMMANro, a.IMMAMes, ?, b.GesNro, ?, 0")
                   : QStringLiteral("SELECT a.IMMAId, a.IMMANro, a.IMMAMes, b.GesNro");
    if (fuente) s.valores << fuente->first << fuente->second;
    s.sql += QStringLiteral(" FROM TblIMMAs AS a INNER JOIN TblGestion AS b ON a.GesId = b.GesId WHERE b.GesNro = ?");
    s.valores << GestionActual;
    AgregarBusqueda(s, busqueda, {{QStringLiteral("Mes"), QStringLiteral("a.IMMAMes")}});
    s.sql += QStringLiteral(" ORDER BY a.IMMANro DESC");
    return s;
}

// Los informes por programa de la fuente 2: la fuente con la sigla del programa.
SentenciaLista ListaImmaPrograma(const Busqueda& busqueda)
{
    SentenciaLista s;
    s.sql = QStringLiteral(
        "SELECT a.IMMAPId, a.IMMAPNro, a.IMMAPMes, ? || ' (' || ifnull(c.PrgSgs, '') || ')', b.GesNro, 2, a.PrgId "
        "FROM (TblIMMAPs AS a INNER JOIN TblGestion AS b ON a.GesId = b.GesId) "
        "INNER JOIN TblProgramas AS c ON a.PrgId = c.PrgId WHERE b.GesNro = ?");
    s.valores << NombreFuenteP << GestionActual;
    AgregarBusqueda(s, busqueda,
                    {{QStringLiteral("Mes"), QStringLiteral("a.IMMAPMes")},
                     {QStringLiteral("F. / Reposición"), QStringLiteral("c.PrgSgs")}});
    s.sql += QStringLiteral(" ORDER BY a.IMMAPNro DESC, a.IMMAPId DESC");
    return s;
}

void ListasAlmacen(std::map<QString, ListaReportesGuardados>& t)
{
    const QStringList titulosImf = {QStringLiteral("Id"),      QStringLiteral("Nro"),
                                    QStringLiteral("Mes"),     QStringLiteral("F. / Reposición"),
                                    QStringLiteral("Gestión"), QStringLiteral("FinId"),
                                    QStringLiteral("PrgId")};
    const QList<int> anchosImf = {0, 0, 1980, 3700, 980, 0, 0};
    const auto imf = [&](const char* codigo, QStringList columnas, auto consulta) {
        ListaReportesGuardados lista{QString::fromLatin1(codigo),
                                     QStringLiteral("Lista de Reportes (IMMA-F)"),
                                     QStringLiteral("\\Imagenes\\OtrLisRsiImf.jpg"),
                                     std::move(columnas),
                                     titulosImf,
                                     anchosImf,
                                     QStringLiteral("No hay (IMMA-F) registrados."),
                                     QStringLiteral("No hay (IMMA-F) con esa búsqueda."),
                                     QStringLiteral("QumAlmRepImf"),
                                     consulta,
                                     AbrirImf};
        t[lista.codigo] = lista;
    };

    t[QStringLiteral("QumAlmRepImm")] = {QStringLiteral("QumAlmRepImm"),
                                         QStringLiteral("Lista de Reportes (IMMA)"),
                                         QStringLiteral("\\Imagenes\\OtrLisRsiIma.jpg"),
                                         {QStringLiteral("Mes")},
                                         {QStringLiteral("Id"), QStringLiteral("Nro"), QStringLiteral("Mes"),
                                          QStringLiteral("Gestión")},
                                         {0, 0, 5680, 980},
                                         QStringLiteral("No hay reportes (IMMA) registrados."),
                                         QStringLiteral("No hay reportes (IMMA) con esa búsqueda."),
                                         QString(),
                                         [](const Busqueda& b) { return ListaImma(b, std::nullopt); },
                                         AbrirImm};
    const QStringList mes = {QStringLiteral("Mes")};
    // Los nombres de las fuentes se leen al armar la lista: son los de la gestión abierta.
    imf("QumAlmRepIms", mes, [](const Busqueda& b) { return ListaImma(b, std::pair{NombreFuenteS, 1}); });
    imf("QumAlmRepImp", {QStringLiteral("Mes"), QStringLiteral("F. / Reposición")}, ListaImmaPrograma);
    imf("QumAlmRepImv", mes, [](const Busqueda& b) { return ListaImma(b, std::pair{NombreFuenteV, 3}); });
    imf("QumAlmRepImo", mes, [](const Busqueda& b) { return ListaImma(b, std::pair{QStringLiteral("TODAS"), 0}); });
}

std::map<QString, ListaReportesGuardados> Tabla()
{
    std::map<QString, ListaReportesGuardados> t;
    ListasAlmacen(t);
    return t;
}

}  // namespace

const ListaReportesGuardados* BuscarListaReportes(const QString& codigo)
{
    static const std::map<QString, ListaReportesGuardados> tabla = Tabla();
    const auto it = tabla.find(codigo);
    return it == tabla.end() ? nullptr : &it->second;
}
