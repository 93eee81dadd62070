/*
 * Builds the query that fills the list of information points and hands the chosen row back to the
 * window that opened it. The window's option code steers both halves: it picks the filter and the
 * column widths when the list is loaded, and the receiver call when a row is taken. Between the
 * two, the row travels as plain text cells whose positions must agree across the field list, the
 * titles, the widths and the reader. A window's code therefore has to be known to the filter table
 * and to the delivery chain alike.
 */
#include "points/PuntosInformacion.h"

#include "shared/ReceptorPunto.h"

#include <initializer_list>

namespace {

const QString kModificarPuntos = QStringLiteral("AdmModPun");
// Both texts are compared for equality with a.PunEnv, so they must match the stored value letter
// for letter, accent included; a different spelling would leave the filtered lists empty.
const QString kEnvioArchivo = QString::fromUtf8("Archivo de Consolidación");
const QString kEnvioManual = QStringLiteral("Registro Manual");

// Como el "&" del motor de siempre, una clase o un nombre nulos cuentan como vacíos.
const QString kCampos = QStringLiteral(
    "a.PunId, a.PunCod, IFNULL(a.PunCla, '') || ' ' || IFNULL(a.PunNom, ''), a.PunTno, a.PunNiv, a.PunEnv, "
    "a.PunMax, a.PunMin, a.PunAct");

// Both Activos variants also require PunAct = 1; they only add the sending mode on top of it.
enum class Filtro { Todos, Activos, ActivosArchivo, ActivosManual };

struct FiltroVentana {
    const char* codigo;
    Filtro filtro;
};

const FiltroVentana kFiltros[] = {
    {"DisDis", Filtro::Activos},
    {"QumPunImp", Filtro::ActivosArchivo},
    {"QumPunRegImm", Filtro::ActivosManual},
    {"QumPunRegRaa", Filtro::ActivosManual},
    {"AdmModImm", Filtro::ActivosManual},
    {"AdmModRaa", Filtro::ActivosManual},
    {"QumPunCpt", Filtro::Activos},
};

// Comparado tal cual (mayúsculas incluidas); cualquier otro código ve todos los puntos.
Filtro FiltroDe(const QString& codigoVentana)
{
    for (const FiltroVentana& f : kFiltros)
        if (codigoVentana == QLatin1String(f.codigo)) return f.filtro;
    return Filtro::Todos;
}

}  // namespace

bool ListaConActivos(const QString& codigoVentana) { return codigoVentana == kModificarPuntos; }

const QStringList& TitulosListaPuntos()
{
    // Built once, on the first call; the order is that of ColumnaPunto.
    static const QStringList titulos = {QStringLiteral("PunId"),
                                        QStringLiteral("  Código"),
                                        QStringLiteral("Nombre"),
                                        QStringLiteral("Tipo"),
                                        QString::fromUtf8("Nivel de Atención"),
                                        QString::fromUtf8("Envío de Información"),
                                        QString::fromUtf8("Máx."),
                                        QString::fromUtf8("Mín."),
                                        QStringLiteral("A")};
    return titulos;
}

QList<int> AnchosListaPuntos(const QString& codigoVentana)
{
    // Las dos formas suman lo mismo: la columna "A" sale del ancho del nombre.
    if (ListaConActivos(codigoVentana)) return {0, 1000, 5880, 2000, 1500, 2000, 550, 550, 320};
    // 6200 is 5880 plus the 320 of the hidden "A" column, so both sets add up to 13800.
    return {0, 1000, 6200, 2000, 1500, 2000, 550, 550, 0};
}

SentenciaLista SentenciaListaPuntos(const QString& codigoVentana, const BusquedaPuntos& busqueda)
{
    ConstructorLista lista(kCampos, QStringLiteral("TblPuntos AS a"));
    lista.Donde(QStringLiteral("a.PunId > 0"));
    // For example, QumPunImp yields PunAct = 1 and PunEnv = "Archivo de Consolidación", while
    // QumPunCpt yields only the first condition.
    const Filtro filtro = FiltroDe(codigoVentana);
    if (filtro != Filtro::Todos) lista.Donde(QStringLiteral("a.PunAct = 1"));
    if (filtro == Filtro::ActivosArchivo) lista.Donde(QStringLiteral("a.PunEnv = ?"), {kEnvioArchivo});
    if (filtro == Filtro::ActivosManual) lista.Donde(QStringLiteral("a.PunEnv = ?"), {kEnvioManual});

    // La búsqueda se suma al filtro de la ventana, nunca lo reemplaza. Con las tres cajas
    // van siempre las tres condiciones: una caja vacía deja pasar cualquier valor (no nulo).
    if (busqueda.buscar) {
        // A column text that is neither of the two entries adds no condition, so the list comes
        // out as if nothing had been searched.
        if (busqueda.columna == kBuscarCodigo) {
            lista.Parecido(QStringLiteral("a.PunCod"), PatronInicio(busqueda.codigo));
        } else if (busqueda.columna == kBuscarPunto) {
            lista.Parecido(QStringLiteral("a.PunNom"), PatronInicio(busqueda.punto[0]));
            lista.Parecido(QStringLiteral("a.PunTno"), PatronInicio(busqueda.punto[1]));
            lista.Parecido(QStringLiteral("a.PunEnv"), PatronInicio(busqueda.punto[2]));
        }
    }
    // La clave al final sólo fija el orden de los empates: la lista es la de clase y nombre.
    lista.Ordenar({{QStringLiteral("a.PunCla")}, {QStringLiteral("a.PunNom")}, {QStringLiteral("a.PunId")}});
    SentenciaLista sentencia = lista.Sentencia();
    // Appended to the finished text because LIMIT has to follow ORDER BY; the number is written in
    // as a literal, so the bound values stay as they were. The cut is exact, even between points
    // with the same class and name.
    sentencia.sql += QStringLiteral(" LIMIT ") + QString::number(kMaximoPuntosLista);
    return sentencia;
}

QString PuntoElegido::Texto() const { return claseNombre + QStringLiteral(" (") + codigo + QLatin1Char(')'); }

PuntoElegido LeerPuntoElegido(const QStringList& celdas)
{
    // value() gives an empty text for a missing column, so a short row leaves empty fields and an
    // id of 0 instead of failing.
    const auto celda = [&celdas](int columna) { return celdas.value(columna); };
    PuntoElegido punto;
    punto.id = celda(kPunId).toInt();
    punto.codigo = celda(kPunCodigo);
    punto.claseNombre = celda(kPunClaseNombre);
    punto.tipo = celda(kPunTipo);
    punto.nivel = celda(kPunNivel);
    punto.maximo = celda(kPunMaximo);
    punto.minimo = celda(kPunMinimo);
    return punto;
}

bool EntregarPunto(const QString& codigoVentana, const PuntoElegido& punto)
{
    ReceptorPunto* receptor = ReceptoresPunto::Buscar(codigoVentana);
    // Without a registered window there is nobody to call, and the caller learns it from the
    // false.
    if (!receptor) return false;
    const auto es = [&codigoVentana](std::initializer_list<const char*> codigos) {
        for (const char* codigo : codigos)
            if (codigoVentana == QLatin1String(codigo)) return true;
        return false;
    };
    // Each window takes its own set of data: the RAA windows add the care level, the CPT window
    // the maximum and minimum months, and AdmModPun only the id. A code outside this chain returns
    // false even when a receiver is registered for it.
    if (es({"DisDis"})) receptor->CargarPunto(punto.id, punto.Texto());
    else if (es({"QumPunImp"})) receptor->CargarPuntoImportacion(punto.id, punto.codigo, punto.claseNombre, punto.tipo);
    else if (es({"QumPunRegImm", "AdmModImm"})) receptor->CargarPunto(punto.id, punto.Texto(), punto.codigo);
    else if (es({"QumPunRegRaa", "AdmModRaa"}))
        receptor->CargarPuntoRaa(punto.id, punto.Texto(), punto.codigo, punto.nivel);
    else if (es({"QumPunCpt"})) receptor->CargarPuntoCpt(punto.id, punto.Texto(), punto.maximo, punto.minimo);
    else if (es({"AdmModPun"})) receptor->CargarPunto(punto.id);
    else return false;
    return true;
}
