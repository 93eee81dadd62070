/*
 * Turns the JSON description of a report sheet into a Plantilla, with rows and columns counted
 * from 0, and stops at the first error it finds. LeerPlantilla reads the file and passes its bytes
 * to LeerPlantillaTexto, which fills one Plantilla section by section through small typed readers
 * that either return a value, fall back to a default or throw ErrorPlantilla by way of Fallar. The
 * order of sections matters: the formats are loaded before whatever names them, and the data rows
 * before whatever must stay clear of them. The conversions between cell names and positions are
 * also offered to other code.
 */
#include "export/Plantilla.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <nlohmann/json.hpp>
#include <xlsxwriter.h>

#include <initializer_list>
#include <set>

using json = nlohmann::json;

// The message is stored as UTF-8, so whoever reads what() turns it back with QString::fromUtf8, as
// LeerPlantilla does.
ErrorExportacion::ErrorExportacion(const QString& mensaje) : std::runtime_error(mensaje.toStdString()) {}

namespace {

// Positions in this code count from 0, so the last valid row is 1048575 and the last valid column
// is 16383, "XFD".
constexpr int kMaxFilas = 1048576;
constexpr int kMaxColumnas = 16384;

// Being noreturn lets callers go on as if the check had passed: Celda dereferences its optional
// right after it, and LeerTipo ends without a return. An empty donde, used for the root of the
// document, leaves out the prefix.
[[noreturn]] void Fallar(const QString& donde, const QString& que)
{
    throw ErrorPlantilla(donde.isEmpty() ? que : donde + ": " + que);
}

// Un error de tipeo en una clave no debe pasar callado: sólo se aceptan las conocidas.
void ComprobarClaves(const json& objeto, std::initializer_list<const char*> permitidas, const QString& donde)
{
    // This has to come before the keys are walked, and it also serves the callers: once it passes,
    // they can use contains and at on the object.
    if (!objeto.is_object()) Fallar(donde, "se esperaba un objeto");
    const std::set<std::string> conjunto(permitidas.begin(), permitidas.end());
    for (const auto& [clave, valor] : objeto.items())
        if (!conjunto.count(clave))
            Fallar(donde, QString("clave desconocida \"%1\"").arg(QString::fromStdString(clave)));
}

// An absent key and an empty text look the same when no default is given, and the callers rely on
// that by testing isEmpty(). A JSON null is not absent: it fails the type check, here and in the
// readers below.
QString Texto(const json& objeto, const char* clave, const QString& donde, const QString& porDefecto = QString())
{
    if (!objeto.contains(clave)) return porDefecto;
    const json& v = objeto.at(clave);
    if (!v.is_string()) Fallar(donde, QString("\"%1\" debe ser un texto").arg(clave));
    return QString::fromStdString(v.get<std::string>());
}

double Numero(const json& objeto, const char* clave, const QString& donde, double porDefecto = 0)
{
    if (!objeto.contains(clave)) return porDefecto;
    const json& v = objeto.at(clave);
    if (!v.is_number()) Fallar(donde, QString("\"%1\" debe ser un número").arg(clave));
    return v.get<double>();
}

int Entero(const json& objeto, const char* clave, const QString& donde, int porDefecto = 0)
{
    if (!objeto.contains(clave)) return porDefecto;
    const json& v = objeto.at(clave);
    // Stricter than Numero: 3 is accepted, but 3.0 is parsed as a floating point value and
    // rejected.
    if (!v.is_number_integer()) Fallar(donde, QString("\"%1\" debe ser un número entero").arg(clave));
    return v.get<int>();
}

bool Logico(const json& objeto, const char* clave, const QString& donde, bool porDefecto = false)
{
    if (!objeto.contains(clave)) return porDefecto;
    const json& v = objeto.at(clave);
    if (!v.is_boolean()) Fallar(donde, QString("\"%1\" debe ser true o false").arg(clave));
    return v.get<bool>();
}

// Returns a reference, so a missing key needs an empty list that outlives the call, hence the
// static. Otherwise the reference points inside objeto, which must live as long as the loop over
// it.
const json& Lista(const json& objeto, const char* clave, const QString& donde)
{
    static const json vacia = json::array();
    if (!objeto.contains(clave)) return vacia;
    const json& v = objeto.at(clave);
    if (!v.is_array()) Fallar(donde, QString("\"%1\" debe ser una lista").arg(clave));
    return v;
}

PosicionCelda Celda(const QString& texto, const QString& donde)
{
    const auto posicion = LeerCelda(texto);
    if (!posicion) Fallar(donde, QString("\"%1\" no es una celda").arg(texto));
    return *posicion;
}

// "A2:J2" o una sola celda "A2".
RangoCombinado Rango(const QString& texto, const QString& donde)
{
    // A single cell gives one part that is both first and last, so "A2" becomes a range of one
    // cell. An empty text gives one empty part, which Celda rejects, so a missing range fails here
    // too. "B3:D5" becomes rows 2 to 4 and columns 1 to 3.
    const QStringList partes = texto.split(':');
    if (partes.size() > 2) Fallar(donde, QString("\"%1\" no es un rango").arg(texto));
    const PosicionCelda desde = Celda(partes.first(), donde);
    const PosicionCelda hasta = Celda(partes.last(), donde);
    if (hasta.fila < desde.fila || hasta.columna < desde.columna)
        Fallar(donde, QString("el rango \"%1\" está al revés").arg(texto));
    return {desde.fila, desde.columna, hasta.fila, hasta.columna, QString()};
}

// "A", "B:D".
std::pair<int, int> Columnas(const QString& texto, const QString& donde)
{
    const QStringList partes = texto.split(':');
    const int desde = LeerColumna(partes.first());
    const int hasta = LeerColumna(partes.last());
    // An invalid last column comes back as -1, which is below any valid desde, so hasta < desde
    // catches it as well. "B:D" gives {1, 3}.
    if (partes.size() > 2 || desde < 0 || hasta < desde) Fallar(donde, QString("\"%1\" no son columnas").arg(texto));
    return {desde, hasta};
}

// "1:4" (filas de Excel, desde 1).
std::pair<int, int> Filas(const QString& texto, const QString& donde)
{
    static const QRegularExpression forma(QStringLiteral("^(\\d+)(?::(\\d+))?$"));
    const auto coincide = forma.match(texto);
    if (!coincide.hasMatch()) Fallar(donde, QString("\"%1\" no son filas").arg(texto));
    const int desde = coincide.captured(1).toInt();
    const int hasta = coincide.captured(2).isEmpty() ? desde : coincide.captured(2).toInt();
    // toInt returns 0 for a number too large for an int, and these limits reject it. The checks
    // use Excel rows; the result counts from 0, so "1:4" gives {0, 3} and "7" gives {6, 6}.
    if (desde < 1 || hasta < desde || hasta > kMaxFilas) Fallar(donde, QString("\"%1\" no son filas").arg(texto));
    return {desde - 1, hasta - 1};
}

QString Color(const json& objeto, const char* clave, const QString& donde)
{
    static const QRegularExpression forma(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    const QString color = Texto(objeto, clave, donde);
    if (!color.isEmpty() && !forma.match(color).hasMatch())
        Fallar(donde, QString("\"%1\" no es un color #RRGGBB").arg(color));
    return color;
}

// An absent key comes back as an empty text without an error, so a caller that needs a value must
// test for it, as LeerGrafica does with "tipo".
QString Eleccion(const json& objeto, const char* clave, const QString& donde, const QStringList& opciones)
{
    const QString valor = Texto(objeto, clave, donde);
    if (!valor.isEmpty() && !opciones.contains(valor))
        Fallar(donde, QString("\"%1\" debe ser uno de: %2").arg(clave, opciones.join(", ")));
    return valor;
}

Formato LeerFormato(const json& f, const QString& donde)
{
    ComprobarClaves(f,
                    {"negrita", "cursiva", "subrayado", "fuente", "tamano", "color", "relleno", "alineacion",
                     "vertical", "ajustar", "reducir", "rotacion", "borde", "bordeSuperior", "bordeInferior",
                     "bordeIzquierdo", "bordeDerecho", "numero", "bloqueada"},
                    donde);
    Formato formato;
    formato.negrita = Logico(f, "negrita", donde);
    formato.cursiva = Logico(f, "cursiva", donde);
    formato.subrayado = Logico(f, "subrayado", donde);
    formato.fuente = Texto(f, "fuente", donde);
    formato.tamano = Numero(f, "tamano", donde);
    formato.color = Color(f, "color", donde);
    formato.relleno = Color(f, "relleno", donde);
    formato.alineacion =
        Eleccion(f, "alineacion", donde, {"izquierda", "centro", "derecha", "justificar", "centrarSeleccion"});
    formato.vertical = Eleccion(f, "vertical", donde, {"arriba", "centro", "abajo"});
    formato.ajustar = Logico(f, "ajustar", donde);
    formato.reducir = Logico(f, "reducir", donde);
    formato.rotacion = Entero(f, "rotacion", donde);
    // The sides default to -1 and not to 0, so a side that is absent can be told from one
    // explicitly set to 0.
    const auto borde = [&](const char* clave, int porDefecto) {
        const int valor = Entero(f, clave, donde, porDefecto);
        if (valor < -1 || valor > 13) Fallar(donde, QString("\"%1\" debe ir de 0 a 13").arg(clave));
        return valor;
    };
    formato.borde = borde("borde", 0);
    formato.bordeSuperior = borde("bordeSuperior", -1);
    formato.bordeInferior = borde("bordeInferior", -1);
    formato.bordeIzquierdo = borde("bordeIzquierdo", -1);
    formato.bordeDerecho = borde("bordeDerecho", -1);
    formato.numero = Texto(f, "numero", donde);
    // Unlike the other switches of a format this one starts as true, which is also how Excel
    // treats a cell by default.
    formato.bloqueada = Logico(f, "bloqueada", donde, true);
    return formato;
}

TipoValor LeerTipo(const QString& tipo, const QString& donde)
{
    if (tipo.isEmpty() || tipo == "texto") return TipoValor::Texto;
    if (tipo == "entero") return TipoValor::Entero;
    if (tipo == "decimal") return TipoValor::Decimal;
    if (tipo == "fecha") return TipoValor::Fecha;
    Fallar(donde, QString("tipo \"%1\" desconocido (texto, entero, decimal, fecha)").arg(tipo));
}

// Looks the name up in plantilla.formatos, so it works only once "formatos" has been read. An
// empty name means no format and passes.
void ComprobarFormato(const Plantilla& plantilla, const QString& formato, const QString& donde)
{
    if (!formato.isEmpty() && !plantilla.formatos.count(formato))
        Fallar(donde, QString("el formato \"%1\" no está en \"formatos\"").arg(formato));
}

// The data section takes two rows, filaInicial and the one after it, and both ends of the range
// count. With "filaInicial" 8 in the JSON, stored as 7, Excel rows 8 and 9 clash, while 1:7 and 10
// are free. A negative filaInicial means there is no data section, and nothing clashes.
bool CruzaDatos(const Plantilla& p, int filaDesde, int filaHasta)
{
    return p.filaInicial >= 0 && filaDesde <= p.filaInicial + 1 && filaHasta >= p.filaInicial;
}

void LeerDatos(const json& d, Plantilla& p)
{
    const QString donde = "datos";
    ComprobarClaves(d, {"filaInicial", "alto", "columnas"}, donde);
    const int fila = Entero(d, "filaInicial", donde, 0);
    // A missing key reads as 0 and fails here. The second part keeps room on the sheet for the
    // second data row that CruzaDatos counts.
    if (fila < 1 || fila + 1 > kMaxFilas)
        Fallar(donde, "\"filaInicial\" debe ser la fila de Excel de los datos (desde 1)");
    p.filaInicial = fila - 1;
    p.altoDatos = Numero(d, "alto", donde);
    for (const json& c : Lista(d, "columnas", donde)) {
        const QString dondeColumna = donde + ".columnas";
        ComprobarClaves(c, {"columnas", "tipo", "formato"}, dondeColumna);
        const auto [desde, hasta] = Columnas(Texto(c, "columnas", dondeColumna), dondeColumna);
        ColumnaDatos columna{LeerTipo(Texto(c, "tipo", dondeColumna), dondeColumna), Texto(c, "formato", dondeColumna)};
        ComprobarFormato(p, columna.formato, dondeColumna);
        // The range is spread over its columns, so "B:D" fills 1, 2 and 3. If two entries name the
        // same column, the later one wins.
        for (int i = desde; i <= hasta; ++i) p.columnasDatos[i] = columna;
    }
}

void LeerImpresion(const json& i, Impresion& impresion)
{
    const QString donde = "impresion";
    ComprobarClaves(i,
                    {"orientacion", "papel", "ajustarAncho", "filasTitulo", "columnasTitulo", "encabezado", "pie",
                     "centrarHorizontal", "margenes"},
                    donde);
    impresion.horizontal = Eleccion(i, "orientacion", donde, {"vertical", "horizontal"}) == "horizontal";
    const QString papel = Eleccion(i, "papel", donde, {"carta", "oficio", "a4"});
    // 0 stays when the template names no paper.
    impresion.papel = papel == "carta" ? 1 : papel == "oficio" ? 5 : papel == "a4" ? 9 : 0;
    impresion.ajustarAncho = Logico(i, "ajustarAncho", donde, true);
    const QString filas = Texto(i, "filasTitulo", donde);
    // Assigned only when the key has text; otherwise the starting values of Impresion remain, and
    // LeerPlantillaTexto checks those same fields afterwards.
    if (!filas.isEmpty()) std::tie(impresion.filaTituloDesde, impresion.filaTituloHasta) = Filas(filas, donde);
    const QString columnas = Texto(i, "columnasTitulo", donde);
    if (!columnas.isEmpty())
        std::tie(impresion.columnaTituloDesde, impresion.columnaTituloHasta) = Columnas(columnas, donde);
    impresion.encabezado = Texto(i, "encabezado", donde);
    impresion.pie = Texto(i, "pie", donde);
    impresion.centrarHorizontal = Logico(i, "centrarHorizontal", donde);
    if (i.contains("margenes")) {
        const json& m = i.at("margenes");
        const QString dondeMargenes = donde + ".margenes";
        ComprobarClaves(m, {"izquierdo", "derecho", "superior", "inferior"}, dondeMargenes);
        // An optional keeps a margin that was not given apart from a margin of 0.
        const auto margen = [&](const char* clave) -> std::optional<double> {
            if (!m.contains(clave)) return std::nullopt;
            return Numero(m, clave, dondeMargenes);
        };
        impresion.margenIzquierdo = margen("izquierdo");
        impresion.margenDerecho = margen("derecho");
        impresion.margenSuperior = margen("superior");
        impresion.margenInferior = margen("inferior");
    }
}

Grafica LeerGrafica(const json& g, const QString& donde)
{
    ComprobarClaves(g, {"tipo", "celda", "ancho", "alto", "titulo", "tituloX", "tituloY", "leyenda", "series"}, donde);
    Grafica grafica;
    grafica.tipo = Eleccion(g, "tipo", donde, {"columna", "columnaApilada", "barra", "linea", "circular", "area"});
    if (grafica.tipo.isEmpty()) Fallar(donde, "falta \"tipo\"");
    // "celda" is required: if it is missing, Celda receives an empty text and throws.
    grafica.ancla = Celda(Texto(g, "celda", donde), donde);
    grafica.ancho = Entero(g, "ancho", donde, 480);
    grafica.alto = Entero(g, "alto", donde, 288);
    if (grafica.ancho < 50 || grafica.alto < 50) Fallar(donde, "la gráfica es demasiado pequeña");
    grafica.titulo = Texto(g, "titulo", donde);
    grafica.tituloX = Texto(g, "tituloX", donde);
    grafica.tituloY = Texto(g, "tituloY", donde);
    grafica.leyenda = Eleccion(g, "leyenda", donde, {"derecha", "abajo", "arriba", "izquierda", "ninguna"});
    for (const json& s : Lista(g, "series", donde)) {
        const QString dondeSerie = donde + ".series";
        ComprobarClaves(s, {"nombre", "celdaNombre", "categorias", "valores"}, dondeSerie);
        SerieGrafica serie;
        serie.nombre = Texto(s, "nombre", dondeSerie);
        const QString celdaNombre = Texto(s, "celdaNombre", dondeSerie);
        if (!celdaNombre.isEmpty()) serie.celdaNombre = Celda(celdaNombre, dondeSerie);
        const QString valores = Texto(s, "valores", dondeSerie);
        // Rango would reject the empty text anyway; testing first lets the message name the
        // missing key.
        if (valores.isEmpty()) Fallar(dondeSerie, "falta \"valores\"");
        serie.valores = Rango(valores, dondeSerie);
        const QString categorias = Texto(s, "categorias", dondeSerie);
        if (!categorias.isEmpty()) {
            serie.categorias = Rango(categorias, dondeSerie);
            // The range of cell A1 is all zeros, so the coordinates alone cannot show whether
            // categories were given.
            serie.conCategorias = true;
        }
        grafica.series.push_back(serie);
    }
    // Also covers a missing "series" key, for which Lista returns an empty list.
    if (grafica.series.empty()) Fallar(donde, "la gráfica no tiene series");
    return grafica;
}

}  // namespace

// Reports a bad name with nullopt and leaves the error message to the caller. "B3" gives row 2,
// column 1; "A0" and "$A$1" do not match the pattern.
std::optional<PosicionCelda> LeerCelda(const QString& texto)
{
    static const QRegularExpression forma(QStringLiteral("^([A-Za-z]{1,3})([1-9][0-9]{0,6})$"));
    const auto coincide = forma.match(texto);
    if (!coincide.hasMatch()) return std::nullopt;
    const int columna = LeerColumna(coincide.captured(1));
    // Seven digits at most always fit in an int, so toInt cannot overflow and the row limit is
    // checked on the true number.
    const int fila = coincide.captured(2).toInt() - 1;
    if (columna < 0 || fila >= kMaxFilas) return std::nullopt;
    return PosicionCelda{fila, columna};
}

// Los nombres de filas y columnas los convierte libxlsxwriter, el mismo que escribe el libro.
int LeerColumna(const QString& texto)
{
    static const QRegularExpression forma(QStringLiteral("^[A-Za-z]{1,3}$"));
    if (!forma.match(texto).hasMatch()) return -1;
    // lxw_name_to_col reads only capitals, hence toUpper. The three letter limit keeps the result
    // within the 16 bits of lxw_col_t: "ZZZ" is 18277, which the column limit then turns into -1.
    const int columna = lxw_name_to_col(texto.toUpper().toLatin1().constData());
    return columna < kMaxColumnas ? columna : -1;
}

// Expects a column from 0 to 16383 and does not check it; the cast to an unsigned 16 bit type
// would wrap a negative one into another column. 0 gives "A" and 26 gives "AA"; the last argument
// asks for no "$".
QString NombreColumna(int columna)
{
    char nombre[LXW_MAX_COL_NAME_LENGTH];
    lxw_col_to_name(nombre, lxw_col_t(columna), 0);
    return QString::fromLatin1(nombre);
}

// The inverse of LeerCelda for valid positions: row 2, column 1 gives "B3". The same limits apply,
// unchecked.
QString NombreCelda(int fila, int columna)
{
    char nombre[LXW_MAX_CELL_NAME_LENGTH];
    lxw_rowcol_to_cell(nombre, lxw_row_t(fila), lxw_col_t(columna));
    return QString::fromLatin1(nombre);
}

Plantilla LeerPlantillaTexto(const QByteArray& texto, const QString& nombre)
{
    json raiz;
    try {
        // Only syntax errors surface here; the shape of the document is checked key by key further
        // down.
        raiz = json::parse(texto.constBegin(), texto.constEnd());
    } catch (const json::parse_error& error) {
        Fallar(QString(), QString("no es un JSON válido (%1)").arg(QString::fromUtf8(error.what())));
    }
    ComprobarClaves(raiz,
                    {"descripcion", "hoja", "formatos", "columnas", "filas", "celdas", "combinadas", "datos",
                     "cuadricula", "impresion", "graficas"},
                    QString());

    Plantilla p;
    p.nombre = nombre;
    p.hoja = Texto(raiz, "hoja", QString(), QStringLiteral("QUMA"));
    // A missing "hoja" takes the default and passes; an empty or different name fails.
    if (p.hoja != "QUMA") Fallar(QString(), "la hoja debe llamarse \"QUMA\"");

    // Must stay ahead of the other sections: ComprobarFormato looks in p.formatos, and LeerDatos
    // already calls it.
    if (raiz.contains("formatos")) {
        const json& formatos = raiz.at("formatos");
        if (!formatos.is_object()) Fallar("formatos", "se esperaba un objeto");
        for (const auto& [clave, valor] : formatos.items()) {
            const QString nombreFormato = QString::fromStdString(clave);
            p.formatos[nombreFormato] = LeerFormato(valor, "formatos." + nombreFormato);
        }
    }
    // Las filas de datos van primero: lo demás se comprueba contra ellas.
    if (raiz.contains("datos")) LeerDatos(raiz.at("datos"), p);

    for (const json& c : Lista(raiz, "columnas", QString())) {
        ComprobarClaves(c, {"columnas", "ancho", "oculta"}, "columnas");
        const auto [desde, hasta] = Columnas(Texto(c, "columnas", "columnas"), "columnas");
        const double ancho = Numero(c, "ancho", "columnas", 8.43);
        if (ancho < 0 || ancho > 255) Fallar("columnas", "el ancho va de 0 a 255");
        // Kept as a range and in template order, unlike the row heights, which are stored row by
        // row. An entry without "ancho" can still hide its columns.
        p.columnas.push_back({desde, hasta, ancho, Logico(c, "oculta", "columnas")});
    }
    for (const json& f : Lista(raiz, "filas", QString())) {
        ComprobarClaves(f, {"filas", "alto"}, "filas");
        const auto [desde, hasta] = Filas(Texto(f, "filas", "filas"), "filas");
        const double alto = Numero(f, "alto", "filas");
        // A missing "alto" reads as 0 and is rejected, so each entry must give a height.
        if (alto <= 0 || alto > 409) Fallar("filas", "el alto va de 0 a 409");
        if (CruzaDatos(p, desde, hasta)) Fallar("filas", "el alto de las filas de datos va en \"datos\"");
        for (int fila = desde; fila <= hasta; ++fila) p.altos[fila] = alto;
    }

    // Una celda con su texto o número, o un rango de celdas que sólo lleva formato.
    std::set<PosicionCelda> ocupadas;
    // ocupadas holds the cells of "celdas" only, so one of them may lie inside a combined range.
    // Two entries for the same position fail even if one of them only carries a format.
    const auto agregar = [&](const CeldaFija& celda, const QString& donde) {
        if (CruzaDatos(p, celda.posicion.fila, celda.posicion.fila))
            Fallar(donde, "las filas de datos se describen en \"datos\"");
        if (!ocupadas.insert(celda.posicion).second)
            Fallar(donde,
                   QString("la celda %1 está repetida").arg(NombreCelda(celda.posicion.fila, celda.posicion.columna)));
        p.celdas.push_back(celda);
    };
    for (const json& c : Lista(raiz, "celdas", QString())) {
        ComprobarClaves(c, {"celda", "rango", "texto", "numero", "formato"}, "celdas");
        // Equal answers mean that both keys are present or neither is, and both cases are errors.
        if (c.contains("celda") == c.contains("rango")) Fallar("celdas", "cada entrada lleva \"celda\" o \"rango\"");
        const QString referencia = c.contains("celda") ? Texto(c, "celda", "celdas") : Texto(c, "rango", "celdas");
        const QString donde = "celdas " + referencia;
        const QString formato = Texto(c, "formato", donde);
        ComprobarFormato(p, formato, donde);
        if (c.contains("rango")) {
            if (c.contains("texto") || c.contains("numero")) Fallar(donde, "un rango sólo lleva formato");
            const RangoCombinado rango = Rango(referencia, donde);
            // The range becomes one entry per cell with a null value: "A2:C3" adds six. Each goes
            // through agregar, so a range that touches a data row or a cell already described is
            // refused.
            for (int fila = rango.filaDesde; fila <= rango.filaHasta; ++fila)
                for (int columna = rango.columnaDesde; columna <= rango.columnaHasta; ++columna)
                    agregar({{fila, columna}, QVariant(), formato}, donde);
            continue;
        }
        if (c.contains("texto") && c.contains("numero")) Fallar(donde, "una celda lleva texto o número, no ambos");
        // The value stays null when there is neither text nor number, leaving a cell with format
        // only. An explicit empty text is different: it gives a QVariant that holds an empty
        // string.
        CeldaFija celda{Celda(referencia, donde), QVariant(), formato};
        if (c.contains("texto")) celda.valor = Texto(c, "texto", donde);
        if (c.contains("numero")) celda.valor = Numero(c, "numero", donde);
        agregar(celda, donde);
    }
    for (const json& c : Lista(raiz, "combinadas", QString())) {
        const QString donde = "combinadas";
        ComprobarClaves(c, {"rango", "formato"}, donde);
        const QString texto = Texto(c, "rango", donde);
        RangoCombinado rango = Rango(texto, donde + " " + texto);
        // libxlsxwriter refuses to merge a single cell, so it is stopped here with the name of the
        // range.
        if (rango.filaDesde == rango.filaHasta && rango.columnaDesde == rango.columnaHasta)
            Fallar(donde + " " + texto, "un rango combinado tiene más de una celda");
        if (CruzaDatos(p, rango.filaDesde, rango.filaHasta))
            Fallar(donde + " " + texto, "un rango combinado no puede tocar las filas de datos");
        // Two ranges overlap only if they share both a row and a column. A1:C2 and C2:D3 meet in
        // C2 and fail; A1:C2 and D1:E2 share rows but no column and pass.
        for (const RangoCombinado& otro : p.combinadas)
            if (rango.filaDesde <= otro.filaHasta && otro.filaDesde <= rango.filaHasta &&
                rango.columnaDesde <= otro.columnaHasta && otro.columnaDesde <= rango.columnaHasta)
                Fallar(donde + " " + texto, "se superpone con otro rango combinado");
        rango.formato = Texto(c, "formato", donde);
        ComprobarFormato(p, rango.formato, donde + " " + texto);
        p.combinadas.push_back(rango);
    }
    p.cuadricula = Logico(raiz, "cuadricula", QString(), true);
    if (raiz.contains("impresion")) {
        LeerImpresion(raiz.at("impresion"), p.impresion);
        // With "filaInicial" 8, title rows 1:7 pass and 1:8 fail, because row 8 already belongs to
        // the data.
        if (CruzaDatos(p, p.impresion.filaTituloDesde, p.impresion.filaTituloHasta))
            Fallar("impresion", "las filas de título no pueden tocar las filas de datos");
    }
    // The series may point at the data rows: LeerGrafica does not receive the Plantilla and makes
    // no comparison with them.
    for (const json& g : Lista(raiz, "graficas", QString())) p.graficas.push_back(LeerGrafica(g, "graficas"));
    return p;
}

// The template takes its name from the file without the last suffix, so "a.b.json" is named "a.b".
Plantilla LeerPlantilla(const QString& ruta)
{
    QFile archivo(ruta);
    if (!archivo.exists()) throw ErrorPlantilla(QString("no existe la plantilla %1").arg(ruta));
    if (!archivo.open(QIODevice::ReadOnly)) throw ErrorPlantilla(QString("no se puede leer %1").arg(ruta));
    // Errors in the content do not know which file they came from, so they are caught and thrown
    // again with its name in front. The two errors above already carry the path and stay outside
    // the try.
    try {
        return LeerPlantillaTexto(archivo.readAll(), QFileInfo(ruta).completeBaseName());
    } catch (const ErrorPlantilla& error) {
        // Both values go in one arg call, which replaces them in a single pass, so a "%1" quoted
        // from the template inside the error text is left as it is.
        throw ErrorPlantilla(QString("%1: %2").arg(QFileInfo(ruta).fileName(), QString::fromUtf8(error.what())));
    }
}
