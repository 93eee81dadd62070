#include "export/LibroReporte.h"

#include "export/MedidaHoja.h"
#include "shared/Fechas.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>
#include <QTime>

#include <xlsxwriter.h>

#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>
#include <set>
#include <stdexcept>

namespace {

constexpr int kLargoMaximoTexto = 32767;  // lo que cabe en una celda de Excel
constexpr double kTamanoLetraHoja = 11;   // la letra de una celda sin tamaño propio
// La letra más chica con que se imprimen las filas de datos: una hoja más ancha que eso no se
// achica más, sigue en otra página al lado.
constexpr double kLetraMinimaImpresa = 6;

lxw_color_t ColorLxw(const QString& color) { return lxw_color_t(color.mid(1).toUInt(nullptr, 16)); }

void AplicarFormato(lxw_format* f, const Formato& formato)
{
    if (formato.negrita) format_set_bold(f);
    if (formato.cursiva) format_set_italic(f);
    if (formato.subrayado) format_set_underline(f, LXW_UNDERLINE_SINGLE);
    if (!formato.fuente.isEmpty()) format_set_font_name(f, formato.fuente.toUtf8().constData());
    if (formato.tamano > 0) format_set_font_size(f, formato.tamano);
    if (!formato.color.isEmpty()) format_set_font_color(f, ColorLxw(formato.color));
    if (!formato.relleno.isEmpty()) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, ColorLxw(formato.relleno));
    }
    if (formato.alineacion == "izquierda") format_set_align(f, LXW_ALIGN_LEFT);
    else if (formato.alineacion == "centro") format_set_align(f, LXW_ALIGN_CENTER);
    else if (formato.alineacion == "derecha") format_set_align(f, LXW_ALIGN_RIGHT);
    else if (formato.alineacion == "justificar") format_set_align(f, LXW_ALIGN_JUSTIFY);
    else if (formato.alineacion == "centrarSeleccion") format_set_align(f, LXW_ALIGN_CENTER_ACROSS);
    if (formato.vertical == "arriba") format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
    else if (formato.vertical == "centro") format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    else if (formato.vertical == "abajo") format_set_align(f, LXW_ALIGN_VERTICAL_BOTTOM);
    if (formato.ajustar) format_set_text_wrap(f);
    if (formato.reducir) format_set_shrink(f);
    if (formato.rotacion != 0) format_set_rotation(f, int16_t(formato.rotacion));
    if (formato.borde > 0) format_set_border(f, uint8_t(formato.borde));
    if (formato.bordeSuperior >= 0) format_set_top(f, uint8_t(formato.bordeSuperior));
    if (formato.bordeInferior >= 0) format_set_bottom(f, uint8_t(formato.bordeInferior));
    if (formato.bordeIzquierdo >= 0) format_set_left(f, uint8_t(formato.bordeIzquierdo));
    if (formato.bordeDerecho >= 0) format_set_right(f, uint8_t(formato.bordeDerecho));
    if (!formato.numero.isEmpty()) format_set_num_format(f, formato.numero.toUtf8().constData());
    if (!formato.bloqueada) format_set_unlocked(f);
}

// La forma de casi todas las celdas (un signo, cifras y un punto decimal) se convierte sin la
// expresión regular, que cuesta más que escribir la celda; el resultado es el mismo.
std::optional<double> NumeroSimpleDeTexto(QStringView texto)
{
    std::array<char, 48> cifras{};
    size_t n = 0;
    qsizetype i = 0;
    if (!texto.isEmpty() && (texto[0] == u'-' || texto[0] == u'+')) {
        if (texto[0] == u'-') cifras[n++] = '-';
        i = 1;
    }
    bool punto = false, enteras = false, decimales = false;
    for (; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        if (n + 1 >= cifras.size()) return std::nullopt;
        if (c >= u'0' && c <= u'9') (punto ? decimales : enteras) = true;
        else if (c != u'.' || punto) return std::nullopt;
        else punto = true;
        cifras[n++] = char(c);
    }
    if ((!enteras && !decimales) || (punto && !decimales)) return std::nullopt;
    double numero = 0;
    const auto [fin, error] = std::from_chars(cifras.data(), cifras.data() + n, numero);
    if (error != std::errc() || fin != cifras.data() + n) return std::nullopt;
    return numero;
}

// Los números del sistema usan "." como separador decimal y "," sólo para los miles.
std::optional<double> NumeroDeTexto(const QString& texto)
{
    if (const auto simple = NumeroSimpleDeTexto(texto)) return simple;
    static const QRegularExpression forma(QStringLiteral("^\\s*[-+]?(\\d{1,3}(,\\d{3})+|\\d+)?(\\.\\d+)?\\s*$"));
    const QString limpio = texto.trimmed();
    if (limpio.isEmpty() || limpio == "-" || limpio == "+" || !forma.match(limpio).hasMatch()) return std::nullopt;
    bool ok = false;
    const double numero = QString(limpio).remove(',').toDouble(&ok);
    if (!ok) return std::nullopt;
    return numero;
}

// Una fecha con su hora tal como está escrita: sin zona horaria, que Excel no la guarda y
// consultarla en cada celda cuesta.
struct Momento {
    QDate fecha;
    QTime hora;
};

// Tres números de dos cifras o más separados en posiciones fijas, como los escribe la base.
// Se leen cifra a cifra porque hay una fecha por fila en miles de filas; cualquier otra forma
// pasa por el lector de Qt, que da lo mismo para la forma exacta.
struct FormaFecha {
    const char* qt;
    qsizetype posiciones[3];
    qsizetype largos[3];
    char16_t separador;
};
constexpr FormaFecha kFechaIsoLibro{"yyyy-MM-dd", {0, 5, 8}, {4, 2, 2}, u'-'};
constexpr FormaFecha kFechaTextoLibro{"dd/MM/yyyy", {6, 3, 0}, {4, 2, 2}, u'/'};
constexpr FormaFecha kHoraLibro{"HH:mm:ss", {0, 3, 6}, {2, 2, 2}, u':'};

std::optional<std::array<int, 3>> LeerCifrasLibro(QStringView texto, const FormaFecha& forma)
{
    std::array<int, 3> numeros{};
    for (int i = 0; i < 3; ++i) {
        const qsizetype antes = forma.posiciones[i] - 1;
        if (antes >= 0 && texto[antes] != forma.separador) return std::nullopt;
        numeros[size_t(i)] = LeerCifras(texto, forma.posiciones[i], forma.largos[i]);
        if (numeros[size_t(i)] < 0) return std::nullopt;
    }
    return numeros;
}

QDate DiaLibro(QStringView texto, const FormaFecha& forma)
{
    if (const auto n = LeerCifrasLibro(texto, forma)) return QDate((*n)[0], (*n)[1], (*n)[2]);
    return QDate::fromString(texto.toString(), QLatin1StringView(forma.qt));
}

QTime HoraLibro(QStringView texto)
{
    if (const auto n = LeerCifrasLibro(texto, kHoraLibro)) return QTime((*n)[0], (*n)[1], (*n)[2]);
    return QTime::fromString(texto.toString(), QLatin1StringView(kHoraLibro.qt));
}

// Fechas ISO de la base ("yyyy-mm-dd", con hora o sin ella) o "dd/mm/yyyy" de las ventanas.
std::optional<Momento> MomentoDeTexto(const QString& texto)
{
    const QStringView limpio = QStringView(texto).trimmed();
    if (limpio.size() != 10 && (limpio.size() != 19 || limpio[10] != u' ')) return std::nullopt;
    const QStringView dia = limpio.left(10);
    Momento momento{DiaLibro(dia, kFechaIsoLibro), QTime(0, 0)};
    if (!momento.fecha.isValid()) momento.fecha = DiaLibro(dia, kFechaTextoLibro);
    if (limpio.size() == 19) momento.hora = HoraLibro(limpio.mid(11));
    // Excel no guarda fechas anteriores a 1900.
    if (!momento.fecha.isValid() || !momento.hora.isValid() || momento.fecha.year() < 1900) return std::nullopt;
    return momento;
}

bool EsNumerico(const QVariant& valor)
{
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
    }
}

QString TextoDe(const QVariant& valor)
{
    if (valor.typeId() == QMetaType::Double) return QString::number(valor.toDouble(), 'g', 15);
    if (valor.typeId() == QMetaType::QDate) return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return valor.toString();
}

// Un formato de número que deja, a la derecha, el ancho de un espacio: "#,##0" -> "#,##0_ ",
// en cada una de sus secciones.
QString NumeroConRespiro(const QString& numero)
{
    QStringList secciones = numero.split(QLatin1Char(';'));
    for (QString& seccion : secciones)
        if (!seccion.isEmpty()) seccion += QStringLiteral("_ ");
    return secciones.join(QLatin1Char(';'));
}

// Sin alineación propia, un número va a la derecha y un texto a la izquierda.
bool AlineaALaDerecha(const Formato& formato)
{
    return formato.alineacion.isEmpty() || formato.alineacion == QLatin1String("derecha");
}

bool AlineaALaIzquierda(const Formato& formato)
{
    return formato.alineacion.isEmpty() || formato.alineacion == QLatin1String("izquierda");
}

// El ancho de papel (en pulgadas) entre los márgenes de una hoja impresa.
double AnchoImprimible(const Impresion& impresion)
{
    double corto = 8.5, largo = 11;                         // carta, y el papel de la impresora
    if (impresion.papel == 5) largo = 14;                   // oficio
    if (impresion.papel == 9) corto = 8.27, largo = 11.69;  // A4
    constexpr double kMargenLateral = 0.7;                  // el de la hoja sin márgenes propios
    return (impresion.horizontal ? largo : corto) - impresion.margenIzquierdo.value_or(kMargenLateral) -
           impresion.margenDerecho.value_or(kMargenLateral);
}

// Lo que ocupa en el papel una columna de ese ancho (en caracteres de la hoja): 7 píxeles por
// caracter y 5 de margen, a 96 por pulgada.
double PulgadasColumna(double ancho) { return (std::floor(ancho * 7 + 0.5) + 5) / 96.0; }

}  // namespace

LibroReporte::LibroReporte(const Plantilla& plantilla, const QString& destino, int filaInicial, Modo modo)
    : plantilla_(plantilla),
      destino_(destino),
      filaInicial_(filaInicial),
      modo_(modo),
      columnasDatos_(plantilla.columnasDatos),
      combinadas_(plantilla.combinadas)
{
    if (modo_ == Modo::MoverFilas && plantilla_.filaInicial < 0)
        throw ErrorPlantilla(plantilla_.nombre + ": la plantilla no tiene filas de datos (\"datos\")");
    if (plantilla_.filaInicial >= 0 && plantilla_.filaInicial != filaInicial_)
        throw ErrorPlantilla(QString("%1: sus filas de datos empiezan en la fila %2, no en la %3")
                                 .arg(plantilla_.nombre)
                                 .arg(plantilla_.filaInicial + 1)
                                 .arg(filaInicial_ + 1));

    lxw_workbook_options opciones{};
    opciones.constant_memory = LXW_TRUE;
    const QByteArray ruta = destino_.toUtf8();
    libro_ = workbook_new_opt(ruta.constData(), &opciones);
    if (!libro_) throw ErrorLibro("no se pudo crear el libro " + destino_);
    hoja_ = workbook_add_worksheet(libro_, plantilla_.hoja.toUtf8().constData());
    if (!hoja_) {
        lxw_workbook_free(libro_);
        libro_ = nullptr;
        throw ErrorLibro("no se pudo crear la hoja (¿carpeta temporal sin espacio?)");
    }

    for (const auto& [nombre, formato] : plantilla_.formatos) {
        lxw_format* f = workbook_add_format(libro_);
        AplicarFormato(f, formato);
        formatos_[nombre] = f;
        if (formato.ajustar) ajustados_[f] = LetraDe(formato);
    }
    for (const auto& [columna, datos] : columnasDatos_) formatosDatos_[columna] = FormatoDatos(columna, datos);
    for (const CeldaFija& celda : plantilla_.celdas)
        filasPlantilla_[celda.posicion.fila][celda.posicion.columna] =
            Celda{celda.valor, FormatoNombrado(celda.formato)};
    // Las celdas de un rango combinado llevan el formato del rango, para que sus bordes se vean.
    for (const RangoCombinado& rango : combinadas_) {
        lxw_format* formato = FormatoNombrado(rango.formato);
        for (int fila = rango.filaDesde; fila <= rango.filaHasta; ++fila)
            for (int columna = rango.columnaDesde; columna <= rango.columnaHasta; ++columna) {
                Celda& celda = filasPlantilla_[fila][columna];
                if (!celda.formato) celda.formato = formato;
            }
    }
    ConfigurarHoja();
}

LibroReporte::~LibroReporte()
{
    // Sin Terminar no se escribe nada: el libro a medias se descarta.
    if (libro_) lxw_workbook_free(libro_);
}

lxw_format* LibroReporte::FormatoNombrado(const QString& nombre) const
{
    if (nombre.isEmpty()) return nullptr;
    const auto it = formatos_.find(nombre);
    return it == formatos_.end() ? nullptr : it->second;
}

LibroReporte::Letra LibroReporte::LetraDe(const Formato& formato)
{
    return {formato.tamano > 0 ? formato.tamano : kTamanoLetraHoja, formato.negrita};
}

// El formato de las celdas de datos de una columna es el de la plantilla con dos reglas que
// valen para todo reporte y grilla exportada: un texto se ajusta a su columna (se parte en renglones y su fila
// crece, nunca se corta en el borde: "Polvo para suspensió") y un número alineado a la derecha
// junto a un texto alineado a la izquierda deja un espacio antes del borde ("300ENT-2050").
lxw_format* LibroReporte::FormatoDatos(int columna, const ColumnaDatos& datos)
{
    const auto formatoDe = [this](const QString& nombre) {
        const auto definido = plantilla_.formatos.find(nombre);
        return definido != plantilla_.formatos.end() ? definido->second : Formato{};
    };
    Formato formato = formatoDe(datos.formato);
    const auto siguiente = columnasDatos_.find(columna + 1);
    const bool textoAlLado = siguiente != columnasDatos_.end() && siguiente->second.tipo == TipoValor::Texto &&
                             AlineaALaIzquierda(formatoDe(siguiente->second.formato));
    // Las filas de una gráfica no crecen: sus textos quedan como los pide la plantilla.
    const bool texto = modo_ == Modo::MoverFilas && datos.tipo == TipoValor::Texto && !formato.ajustar;
    const bool numero = (datos.tipo == TipoValor::Entero || datos.tipo == TipoValor::Decimal) &&
                        !formato.numero.isEmpty() && AlineaALaDerecha(formato) && textoAlLado;
    if (!texto && !numero) return FormatoNombrado(datos.formato);
    const QString clave = datos.formato + (texto ? QStringLiteral("|ajustado") : QStringLiteral("|respiro"));
    lxw_format*& variante = variantes_[clave];
    if (variante) return variante;
    if (texto) formato.ajustar = true;
    else formato.numero = NumeroConRespiro(formato.numero);
    variante = workbook_add_format(libro_);
    AplicarFormato(variante, formato);
    if (texto) ajustados_[variante] = LetraDe(formato);
    return variante;
}

// Una fecha necesita un formato de fecha; si el de la celda no lo tiene, se le agrega.
lxw_format* LibroReporte::FormatoFecha(lxw_format* base)
{
    if (!base) {
        if (!fechaSinFormato_) {
            fechaSinFormato_ = workbook_add_format(libro_);
            format_set_num_format(fechaSinFormato_, "dd/mm/yyyy");
        }
        return fechaSinFormato_;
    }
    // Una fecha por fila: el formato que le toca se busca una sola vez por formato de celda.
    auto& gemelo = formatosFecha_[base];
    if (gemelo) return gemelo;
    gemelo = base;
    for (const auto& [nombre, f] : formatos_) {
        if (f != base) continue;
        const Formato& formato = plantilla_.formatos.at(nombre);
        if (formato.numero.isEmpty()) {
            gemelo = workbook_add_format(libro_);
            Formato conFecha = formato;
            conFecha.numero = QStringLiteral("dd/mm/yyyy");
            AplicarFormato(gemelo, conFecha);
        }
        break;
    }
    return gemelo;
}

void LibroReporte::ConfigurarHoja()
{
    if (!plantilla_.cuadricula) worksheet_gridlines(hoja_, LXW_HIDE_ALL_GRIDLINES);
}

void LibroReporte::OcultarColumna(int columna)
{
    if (terminado_) throw std::logic_error("el libro ya se terminó");
    columnasOcultas_.insert(columna);
}

// Los anchos de la plantilla y las columnas ocultas. Un rango de la plantilla con columnas
// ocultas se parte en tramos: Excel no acepta dos rangos de columnas que se pisen.
void LibroReporte::ConfigurarColumnas()
{
    std::set<int> sueltas = columnasOcultas_;
    const auto fijar = [this](int desde, int hasta, double ancho, bool oculta) {
        lxw_row_col_options opciones{};
        opciones.hidden = oculta;
        worksheet_set_column_opt(hoja_, lxw_col_t(desde), lxw_col_t(hasta), ancho, nullptr, &opciones);
    };
    for (const AnchoColumnas& c : plantilla_.columnas) {
        const auto oculta = [&](int columna) { return c.oculta || columnasOcultas_.contains(columna); };
        for (int desde = c.desde; desde <= c.hasta;) {
            int hasta = desde;
            while (hasta < c.hasta && oculta(hasta + 1) == oculta(desde)) ++hasta;
            fijar(desde, hasta, c.ancho, oculta(desde));
            desde = hasta + 1;
        }
        sueltas.erase(sueltas.lower_bound(c.desde), sueltas.upper_bound(c.hasta));
    }
    for (const int columna : sueltas) fijar(columna, columna, LXW_DEF_COL_WIDTH, true);
}

void LibroReporte::RecortarColumnas(int columnas)
{
    if (cabeceraEscrita_) throw std::logic_error("las columnas se recortan antes de escribir");
    columnasDatos_.erase(columnasDatos_.lower_bound(columnas), columnasDatos_.end());
    for (auto& [fila, celdas] : filasPlantilla_) {
        if (fila < filaInicial_ - 1) continue;
        for (auto it = celdas.lower_bound(columnas); it != celdas.end();)
            it = it->second.valor.toString().isEmpty() ? celdas.erase(it) : std::next(it);
    }
    // Un rango combinado que cruza el corte (el título a todo lo ancho) termina en la última
    // columna que queda, con dos columnas al menos; sus celdas de más, sólo con formato, se van.
    for (RangoCombinado& rango : combinadas_) {
        const int hasta = std::max(columnas - 1, rango.columnaDesde + 1);
        if (rango.columnaDesde >= columnas || rango.columnaHasta <= hasta) continue;
        for (int fila = rango.filaDesde; fila <= rango.filaHasta; ++fila) {
            const auto celdas = filasPlantilla_.find(fila);
            if (celdas == filasPlantilla_.end()) continue;
            for (int columna = hasta + 1; columna <= rango.columnaHasta; ++columna) {
                const auto celda = celdas->second.find(columna);
                if (celda != celdas->second.end() && celda->second.valor.toString().isEmpty())
                    celdas->second.erase(celda);
            }
        }
        rango.columnaHasta = hasta;
    }
}

void LibroReporte::EscribirCabecera(int fila, int columna, const QVariant& valor)
{
    if (cabeceraEscrita_) throw std::logic_error("la cabecera se escribe antes de las filas de datos");
    Celda& celda = filasPlantilla_[fila][columna];
    celda.valor = valor;
    celda.esDato = false;
}

LibroReporte::Celda LibroReporte::CeldaDato(int columna, const QVariant& valor, lxw_format* formatoPlantilla) const
{
    Celda celda{valor, formatoPlantilla, true};
    const auto it = columnasDatos_.find(columna);
    if (it != columnasDatos_.end()) {
        celda.tipo = it->second.tipo;
        celda.tipado = true;
        if (!celda.formato) celda.formato = formatosDatos_.at(columna);
    }
    return celda;
}

void LibroReporte::EscribirDato(int fila, int columna, const QVariant& valor)
{
    if (modo_ != Modo::Fijo) throw std::logic_error("EscribirDato es del modo fijo");
    Celda& celda = filasPlantilla_[fila][columna];
    celda = CeldaDato(columna, valor, celda.formato);
}

// Sin datos quedan las dos filas con formato; con un dato se borra la segunda; con n >= 2
// quedan n filas.
int LibroReporte::FilasArea() const { return filasDatos_ == 1 ? 1 : std::max(filasDatos_, 2); }

int LibroReporte::FilaSalida(int filaPlantilla) const
{
    if (modo_ == Modo::Fijo || filaPlantilla <= filaInicial_) return filaPlantilla;
    if (filaPlantilla == filaInicial_ + 1) return filasDatos_ == 1 ? -1 : filaInicial_ + FilasArea() - 1;
    return filaPlantilla + FilasArea() - 2;
}

void LibroReporte::EscribirCelda(int fila, int columna, const Celda& celda)
{
    const lxw_row_t r = lxw_row_t(fila);
    const lxw_col_t c = lxw_col_t(columna);
    const QVariant& valor = celda.valor;
    const auto escribirTexto = [&](const QString& texto) {
        if (texto.isEmpty()) {
            if (celda.formato) worksheet_write_blank(hoja_, r, c, celda.formato);
            return;
        }
        worksheet_write_string(hoja_, r, c, texto.left(kLargoMaximoTexto).toUtf8().constData(), celda.formato);
    };
    const auto escribirFecha = [&](const Momento& momento) {
        const QDate& d = momento.fecha;
        const QTime& t = momento.hora;
        lxw_datetime fecha{d.year(), d.month(), d.day(), t.hour(), t.minute(), double(t.second())};
        worksheet_write_datetime(hoja_, r, c, &fecha, FormatoFecha(celda.formato));
    };

    if (!valor.isValid() || valor.isNull()) {
        if (celda.formato) worksheet_write_blank(hoja_, r, c, celda.formato);
        return;
    }
    if (valor.typeId() == QMetaType::QDate) {
        if (valor.toDate().year() >= 1900) escribirFecha(Momento{valor.toDate(), QTime(0, 0)});
        else escribirTexto(TextoDe(valor));
        return;
    }
    if (!celda.esDato || !celda.tipado) {
        if (EsNumerico(valor)) worksheet_write_number(hoja_, r, c, valor.toDouble(), celda.formato);
        else escribirTexto(valor.toString());
        return;
    }
    // Un valor que no encaja en el tipo de su columna se escribe como texto: nada se pierde.
    switch (celda.tipo) {
    case TipoValor::Texto: escribirTexto(TextoDe(valor)); return;
    case TipoValor::Entero:
    case TipoValor::Decimal: {
        if (EsNumerico(valor)) {
            worksheet_write_number(hoja_, r, c, valor.toDouble(), celda.formato);
            return;
        }
        const auto numero = NumeroDeTexto(valor.toString());
        if (numero) worksheet_write_number(hoja_, r, c, *numero, celda.formato);
        else escribirTexto(valor.toString());
        return;
    }
    case TipoValor::Fecha: {
        const auto momento = MomentoDeTexto(valor.toString());
        if (momento) escribirFecha(*momento);
        else escribirTexto(TextoDe(valor));
        return;
    }
    }
}

void LibroReporte::EscribirFilaPlantilla(int filaPlantilla)
{
    const int salida = FilaSalida(filaPlantilla);
    if (salida < 0) return;
    const lxw_row_t r = lxw_row_t(salida);

    std::vector<const RangoCombinado*> combinadas;
    for (const RangoCombinado& rango : combinadas_)
        if (rango.filaHasta == filaPlantilla) combinadas.push_back(&rango);
    const auto alto = plantilla_.altos.find(filaPlantilla);
    if (alto != plantilla_.altos.end() || !combinadas.empty())
        worksheet_set_row(hoja_, r, alto != plantilla_.altos.end() ? alto->second : LXW_DEF_ROW_HEIGHT, nullptr);
    for (const RangoCombinado* rango : combinadas) {
        const int desplazamiento = salida - filaPlantilla;
        worksheet_merge_range(hoja_, lxw_row_t(rango->filaDesde + desplazamiento), lxw_col_t(rango->columnaDesde), r,
                              lxw_col_t(rango->columnaHasta), "", FormatoNombrado(rango->formato));
    }
    const auto fila = filasPlantilla_.find(filaPlantilla);
    if (fila != filasPlantilla_.end())
        for (const auto& [columna, celda] : fila->second) EscribirCelda(salida, columna, celda);
}

// Las filas de la plantilla que tienen algo que escribir, en orden.
std::set<int> LibroReporte::FilasConContenido() const
{
    std::set<int> filas;
    for (const auto& [fila, celdas] : filasPlantilla_) filas.insert(fila);
    for (const auto& [fila, alto] : plantilla_.altos) filas.insert(fila);
    for (const RangoCombinado& rango : combinadas_) filas.insert(rango.filaHasta);
    return filas;
}

void LibroReporte::EscribirHastaDatos()
{
    if (cabeceraEscrita_) return;
    cabeceraEscrita_ = true;
    for (const int fila : FilasConContenido()) {
        if (fila >= filaInicial_) break;
        EscribirFilaPlantilla(fila);
    }
}

void LibroReporte::EscribirFilaDatos(int indice, Fila fila, bool ultima)
{
    // Lo que la cabecera haya escrito en las filas con formato queda donde no hay datos.
    const auto debajo = [&](int filaPlantilla) {
        const auto it = filasPlantilla_.find(filaPlantilla);
        if (it == filasPlantilla_.end()) return;
        for (const auto& [columna, celda] : it->second) {
            Celda& destino = fila[columna];
            if (destino.valor.isValid() && !destino.valor.isNull()) continue;
            lxw_format* formato = destino.formato ? destino.formato : celda.formato;
            destino = celda;
            destino.formato = formato;
        }
    };
    if (indice == 0) debajo(filaInicial_);
    if (ultima && indice > 0) debajo(filaInicial_ + 1);

    const lxw_row_t r = lxw_row_t(filaInicial_ + indice);
    const double alto = std::max(plantilla_.altoDatos, AltoAjustado(fila));
    if (alto > 0) worksheet_set_row(hoja_, r, alto, nullptr);
    for (const auto& [columna, celda] : fila) EscribirCelda(int(r), columna, celda);
}

// Un nombre largo en una columna que ajusta su texto ocupa varias líneas: la fila crece hasta
// mostrarlas todas (la hoja no la agranda sola al abrirse). 0 deja el alto de siempre.
double LibroReporte::AltoAjustado(const Fila& fila) const
{
    int lineas = 1;
    double tamano = kTamanoLetraHoja;
    for (const auto& [columna, celda] : fila) {
        const auto ajustado = ajustados_.find(celda.formato);
        if (ajustado == ajustados_.end() || !celda.valor.isValid() || EsNumerico(celda.valor)) continue;
        const QString texto = celda.valor.toString();
        if (texto.isEmpty()) continue;
        const double ancho = AnchoColumnaHoja(columna);
        if (ancho <= 0) continue;  // una columna oculta no se ve
        const Letra& letra = ajustado->second;
        const int propias = LineasTextoHoja(texto, ancho, letra.tamano, letra.negrita);
        if (propias * letra.tamano > lineas * tamano) {
            lineas = propias;
            tamano = letra.tamano;
        }
    }
    if (lineas <= 1) return 0;
    return lineas * (tamano * 1.25 + 1.25);
}

double LibroReporte::AnchoColumnaHoja(int columna) const
{
    double ancho = LXW_DEF_COL_WIDTH;
    for (const AnchoColumnas& c : plantilla_.columnas)
        if (columna >= c.desde && columna <= c.hasta) ancho = c.oculta ? 0 : c.ancho;
    return ancho;
}

// Las columnas declaradas llevan su formato aunque no reciban valor. Se arma una vez, con la
// cabecera ya escrita: desde entonces las columnas no cambian.
const LibroReporte::Fila& LibroReporte::FilaVacia()
{
    if (!filaVacia_) {
        filaVacia_.emplace();
        for (const auto& [columna, tipo] : columnasDatos_)
            (*filaVacia_)[columna] = CeldaDato(columna, QVariant(), nullptr);
    }
    return *filaVacia_;
}

void LibroReporte::AgregarFila(const std::vector<QVariant>& valores)
{
    if (modo_ != Modo::MoverFilas) throw std::logic_error("AgregarFila es del modo que mueve filas");
    if (terminado_) throw std::logic_error("el libro ya se terminó");
    EscribirHastaDatos();
    if (filaPendiente_) EscribirFilaDatos(filasDatos_ - 1, std::move(*filaPendiente_), false);

    Fila fila = FilaVacia();
    for (int columna = 0; columna < int(valores.size()); ++columna) {
        const auto celda = fila.find(columna);
        if (celda != fila.end()) celda->second.valor = valores[size_t(columna)];
        else fila.emplace(columna, CeldaDato(columna, valores[size_t(columna)], nullptr));
    }
    filaPendiente_ = std::move(fila);
    ++filasDatos_;
}

// Una serie de una plantilla fija sin nombre ni valores es una fila de datos que no llegó
// (menos clases que series): dibujada, la leyenda mostraría un nombre inventado por el
// programa de planillas.
bool LibroReporte::SerieVacia(const SerieGrafica& serie) const
{
    if (modo_ != Modo::Fijo) return false;
    const auto vacia = [this](int fila, int columna) {
        const auto celdas = filasPlantilla_.find(fila);
        if (celdas == filasPlantilla_.end()) return true;
        const auto celda = celdas->second.find(columna);
        return celda == celdas->second.end() || celda->second.valor.toString().isEmpty();
    };
    if (serie.celdaNombre ? !vacia(serie.celdaNombre->fila, serie.celdaNombre->columna) : !serie.nombre.isEmpty())
        return false;
    const RangoCombinado& valores = serie.valores;
    for (int fila = valores.filaDesde; fila <= valores.filaHasta; ++fila)
        for (int columna = valores.columnaDesde; columna <= valores.columnaHasta; ++columna)
            if (!vacia(fila, columna)) return false;
    return true;
}

void LibroReporte::InsertarGraficas()
{
    const QByteArray hoja = plantilla_.hoja.toUtf8();
    // Un rango que abarca las filas de datos crece con ellas.
    const auto hasta = [&](int filaPlantilla) {
        if (modo_ == Modo::MoverFilas && filaPlantilla == filaInicial_ + 1) return filaInicial_ + FilasArea() - 1;
        return FilaSalida(filaPlantilla);
    };
    for (const Grafica& g : plantilla_.graficas) {
        uint8_t tipo = LXW_CHART_COLUMN;
        if (g.tipo == "columnaApilada") tipo = LXW_CHART_COLUMN_STACKED;
        else if (g.tipo == "barra") tipo = LXW_CHART_BAR;
        else if (g.tipo == "linea") tipo = LXW_CHART_LINE;
        else if (g.tipo == "circular") tipo = LXW_CHART_PIE;
        else if (g.tipo == "area") tipo = LXW_CHART_AREA;
        lxw_chart* grafica = workbook_add_chart(libro_, tipo);
        if (!grafica) throw ErrorLibro("no se pudo crear la gráfica");
        std::vector<const SerieGrafica*> series;
        for (const SerieGrafica& s : g.series)
            if (!SerieVacia(s)) series.push_back(&s);
        // Sin ninguna con datos se dejan todas: una gráfica sin series no se puede escribir.
        if (series.empty())
            for (const SerieGrafica& s : g.series) series.push_back(&s);
        for (const SerieGrafica* p : series) {
            const SerieGrafica& s = *p;
            lxw_chart_series* serie = chart_add_series(grafica, nullptr, nullptr);
            chart_series_set_values(serie, hoja.constData(), lxw_row_t(FilaSalida(s.valores.filaDesde)),
                                    lxw_col_t(s.valores.columnaDesde), lxw_row_t(hasta(s.valores.filaHasta)),
                                    lxw_col_t(s.valores.columnaHasta));
            if (s.conCategorias)
                chart_series_set_categories(serie, hoja.constData(), lxw_row_t(FilaSalida(s.categorias.filaDesde)),
                                            lxw_col_t(s.categorias.columnaDesde),
                                            lxw_row_t(hasta(s.categorias.filaHasta)),
                                            lxw_col_t(s.categorias.columnaHasta));
            if (s.celdaNombre)
                chart_series_set_name_range(serie, hoja.constData(), lxw_row_t(FilaSalida(s.celdaNombre->fila)),
                                            lxw_col_t(s.celdaNombre->columna));
            else if (!s.nombre.isEmpty()) chart_series_set_name(serie, s.nombre.toUtf8().constData());
        }
        if (!g.titulo.isEmpty()) chart_title_set_name(grafica, g.titulo.toUtf8().constData());
        if (tipo != LXW_CHART_PIE) {
            if (!g.tituloX.isEmpty()) chart_axis_set_name(grafica->x_axis, g.tituloX.toUtf8().constData());
            if (!g.tituloY.isEmpty()) chart_axis_set_name(grafica->y_axis, g.tituloY.toUtf8().constData());
        }
        if (g.leyenda == "ninguna") chart_legend_set_position(grafica, LXW_CHART_LEGEND_NONE);
        else if (g.leyenda == "abajo") chart_legend_set_position(grafica, LXW_CHART_LEGEND_BOTTOM);
        else if (g.leyenda == "arriba") chart_legend_set_position(grafica, LXW_CHART_LEGEND_TOP);
        else if (g.leyenda == "izquierda") chart_legend_set_position(grafica, LXW_CHART_LEGEND_LEFT);

        lxw_chart_options opciones{};
        opciones.x_scale = g.ancho / 480.0;
        opciones.y_scale = g.alto / 288.0;
        worksheet_insert_chart_opt(hoja_, lxw_row_t(FilaSalida(g.ancla.fila)), lxw_col_t(g.ancla.columna), grafica,
                                   &opciones);
    }
}

void LibroReporte::ConfigurarImpresion()
{
    const Impresion& i = plantilla_.impresion;
    if (i.horizontal) worksheet_set_landscape(hoja_);
    else worksheet_set_portrait(hoja_);
    if (i.papel > 0) worksheet_set_paper(hoja_, uint8_t(i.papel));
    if (i.ajustarAncho) AjustarAncho();
    if (i.filaTituloDesde >= 0)
        worksheet_repeat_rows(hoja_, lxw_row_t(FilaSalida(i.filaTituloDesde)),
                              lxw_row_t(FilaSalida(i.filaTituloHasta)));
    if (!i.encabezado.isEmpty()) worksheet_set_header(hoja_, i.encabezado.toUtf8().constData());
    if (!i.pie.isEmpty()) worksheet_set_footer(hoja_, i.pie.toUtf8().constData());
    if (i.centrarHorizontal) worksheet_center_horizontally(hoja_);
    if (i.margenIzquierdo || i.margenDerecho || i.margenSuperior || i.margenInferior)
        worksheet_set_margins(hoja_, i.margenIzquierdo.value_or(-1), i.margenDerecho.value_or(-1),
                              i.margenSuperior.value_or(-1), i.margenInferior.value_or(-1));
}

// Toda la hoja a lo ancho de una página, mientras la letra de los datos no baje de la mínima;
// si no cabe así, se imprime con la mínima en varias páginas a lo ancho, y cada una repite las
// columnas de título de la plantilla (el punto, el código y el nombre del suministro).
void LibroReporte::AjustarAncho()
{
    const auto oculta = [this](int columna) {
        return AnchoColumnaHoja(columna) <= 0 || columnasOcultas_.contains(columna);
    };
    double ancho = 0;
    const int ultima = UltimaColumnaUsada();
    for (int columna = 0; columna <= ultima; ++columna)
        if (!oculta(columna)) ancho += PulgadasColumna(AnchoColumnaHoja(columna));
    double letra = kTamanoLetraHoja;
    for (const auto& [columna, datos] : columnasDatos_) {
        const auto definido = plantilla_.formatos.find(datos.formato);
        if (definido != plantilla_.formatos.end() && !oculta(columna))
            letra = std::min(letra, LetraDe(definido->second).tamano);
    }
    const Impresion& i = plantilla_.impresion;
    if (ancho <= 0 || AnchoImprimible(i) / ancho * letra >= kLetraMinimaImpresa) {
        worksheet_fit_to_pages(hoja_, 1, 0);
        return;
    }
    worksheet_set_print_scale(hoja_, uint16_t(std::ceil(kLetraMinimaImpresa / letra * 100)));
    if (i.columnaTituloDesde >= 0)
        worksheet_repeat_columns(hoja_, lxw_col_t(i.columnaTituloDesde), lxw_col_t(i.columnaTituloHasta));
}

// La última columna con algo escrito: datos, celdas fijas o rangos combinados.
int LibroReporte::UltimaColumnaUsada() const
{
    int ultima = columnasDatos_.empty() ? 0 : columnasDatos_.rbegin()->first;
    for (const auto& [fila, celdas] : filasPlantilla_)
        if (!celdas.empty()) ultima = std::max(ultima, celdas.rbegin()->first);
    for (const RangoCombinado& rango : combinadas_) ultima = std::max(ultima, rango.columnaHasta);
    return ultima;
}

void LibroReporte::Terminar(bool proteger, const QString& claveProteccion)
{
    if (terminado_) throw std::logic_error("el libro ya se terminó");
    const std::set<int> filas = FilasConContenido();

    if (modo_ == Modo::Fijo) {
        cabeceraEscrita_ = true;
        for (const int fila : filas) EscribirFilaPlantilla(fila);
    } else {
        EscribirHastaDatos();
        if (filaPendiente_) {
            EscribirFilaDatos(filasDatos_ - 1, std::move(*filaPendiente_), true);
            filaPendiente_.reset();
        } else {
            // Sin datos quedan las dos filas con formato, vacías.
            EscribirFilaDatos(0, FilaVacia(), false);
            EscribirFilaDatos(1, FilaVacia(), true);
        }
        for (const int fila : filas)
            if (fila >= filaInicial_ + 2) EscribirFilaPlantilla(fila);
    }
    ConfigurarColumnas();
    InsertarGraficas();
    ConfigurarImpresion();
    if (proteger) {
        lxw_protection opciones{};
        opciones.autofilter = LXW_TRUE;  // el autofiltro sigue disponible en la hoja protegida
        const QByteArray clave = claveProteccion.toUtf8();
        worksheet_protect(hoja_, clave.isEmpty() ? nullptr : clave.constData(), &opciones);
    }
    terminado_ = true;
    lxw_workbook* libro = libro_;
    libro_ = nullptr;
    const lxw_error error = workbook_close(libro);
    if (error != LXW_NO_ERROR)
        throw ErrorLibro(QString("no se pudo escribir %1 (%2)").arg(destino_, QString::fromUtf8(lxw_strerror(error))));
}
