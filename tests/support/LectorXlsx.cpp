/*
 * Unpacks a whole .xlsx into memory and parses the parts it needs once, in the constructor; the
 * queries then answer from the resulting maps and lists. Cells are kept by reference ("C5"),
 * columns and rows by number from 1. Shared strings must be read before the sheet, whose cells are
 * resolved as they are met, while styles can come later because a cell keeps just its style index.
 * Numbers that do not parse are set aside in malEscritos_ instead of stopping the reading.
 */
#include "support/LectorXlsx.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <unzip.h>

namespace {

// Maps each entry's path inside the zip to its uncompressed bytes. The abierto flag tells a file
// that could not be opened from a zip without entries, since both give an empty map. If an entry's
// header cannot be read or the entry cannot be opened, the loop stops and the earlier entries are
// kept.
QMap<QString, QByteArray> LeerZip(const QString& ruta, bool& abierto)
{
    QMap<QString, QByteArray> archivos;
    unzFile zip = unzOpen64(ruta.toUtf8().constData());
    abierto = zip != nullptr;
    if (!zip) return archivos;
    for (int estado = unzGoToFirstFile(zip); estado == UNZ_OK; estado = unzGoToNextFile(zip)) {
        char nombre[512];
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zip, &info, nombre, sizeof nombre, nullptr, 0, nullptr, 0) != UNZ_OK) break;
        if (unzOpenCurrentFile(zip) != UNZ_OK) break;
        QByteArray contenido;
        char bloque[65536];
        // An entry may be larger than the block, so blocks are appended until a read returns 0
        // (end) or a negative error.
        int leidos = 0;
        while ((leidos = unzReadCurrentFile(zip, bloque, sizeof bloque)) > 0) contenido.append(bloque, leidos);
        unzCloseCurrentFile(zip);
        archivos.insert(QString::fromUtf8(nombre), contenido);
    }
    unzClose(zip);
    return archivos;
}

// El texto de un <si> o de un <is>, con sus tramos <r><t> si los tiene.
QString LeerTextoEnLinea(QXmlStreamReader& xml)
{
    // Copied before advancing, because xml.name() changes with each token. The loop ends on this
    // element's own closing tag, so the caller goes on right after it. Runs are joined without a
    // separator: "ab" and "c" give "abc".
    const QString cierre = xml.name().toString();
    QString texto;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("t")) texto += xml.readElementText();
        else if (xml.isEndElement() && xml.name() == cierre) break;
    }
    return texto;
}

// "C" es la columna 3, como en la hoja.
int NumeroColumna(const QString& columna)
{
    // Base 26 with digits from 1 to 26 and no zero: "AB" is 1 * 26 + 2 = 28. Lower case counts the
    // same, and an empty name gives 0.
    int numero = 0;
    for (const QChar letra : columna) numero = numero * 26 + (letra.toUpper().unicode() - 'A' + 1);
    return numero;
}

// A cell refers to a shared string by its position, so even an empty <si> must add an entry or the
// later ones would shift.
QStringList LeerCompartidos(const QByteArray& datos)
{
    QStringList textos;
    QXmlStreamReader xml(datos);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si")) textos << LeerTextoEnLinea(xml);
    }
    return textos;
}

}  // namespace

// A part absent from the zip is read as an empty array, which leaves its data at the defaults. If
// the zip does not open, nothing is parsed and the queries answer as for an empty book.
LectorXlsx::LectorXlsx(const QString& ruta)
{
    archivos_ = LeerZip(ruta, abierto_);
    if (!abierto_) return;
    QXmlStreamReader libro(archivos_.value("xl/workbook.xml"));
    while (!libro.atEnd()) {
        libro.readNext();
        if (libro.isStartElement() && libro.name() == QLatin1String("sheet")) {
            nombreHoja_ = libro.attributes().value("name").toString();
            break;
        }
    }
    // Picks the lowest path in text order, so "sheet1.xml" comes before "sheet10.xml", and that
    // one before "sheet2.xml".
    QString hoja;
    for (const QString& nombre : archivos_.keys())
        if (nombre.startsWith("xl/worksheets/sheet") && nombre.endsWith(".xml") && (hoja.isEmpty() || nombre < hoja))
            hoja = nombre;
    LeerHoja(archivos_.value(hoja), LeerCompartidos(archivos_.value("xl/sharedStrings.xml")));
    LeerEstilos(archivos_.value("xl/styles.xml"));
}

// Fills estilos_ in the order of the <xf> elements, since a cell's style is an index into that
// list. Number formats and fonts come before cellXfs in the styles part, so each <xf> can be
// resolved as soon as it is read.
void LectorXlsx::LeerEstilos(const QByteArray& datos)
{
    std::vector<double> letras;
    QMap<int, QString> numeros;  // los formatos de número propios del libro, por su id
    QXmlStreamReader xml(datos);
    // These flags limit <font> and <xf> to their own sections. Both elements also appear elsewhere
    // in a styles part (dxfs, cellStyleXfs), and counting those would shift the indexes.
    bool enLetras = false;
    bool enEstilos = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("fonts")) enLetras = false;
            if (xml.name() == QLatin1String("cellXfs")) enEstilos = false;
            continue;
        }
        if (!xml.isStartElement()) continue;
        const auto atributos = xml.attributes();
        if (xml.name() == QLatin1String("numFmt"))
            numeros.insert(atributos.value("numFmtId").toInt(), atributos.value("formatCode").toString());
        else if (xml.name() == QLatin1String("fonts")) enLetras = true;
        else if (xml.name() == QLatin1String("cellXfs")) enEstilos = true;
        else if (enLetras && xml.name() == QLatin1String("font")) letras.push_back(0);
        else if (enLetras && xml.name() == QLatin1String("sz") && !letras.empty())
            letras.back() = atributos.value("val").toDouble();
        else if (enEstilos && xml.name() == QLatin1String("xf")) {
            // A fontId outside the list leaves the size at 0. Only formats declared in the book
            // are in numeros, so a built-in numFmtId gives an empty string.
            FormatoCelda formato;
            const int letra = atributos.value("fontId").toInt();
            if (letra >= 0 && letra < int(letras.size())) formato.tamano = letras[size_t(letra)];
            formato.numero = numeros.value(atributos.value("numFmtId").toInt());
            estilos_.push_back(formato);
        } else if (enEstilos && xml.name() == QLatin1String("alignment") && !estilos_.empty()) {
            // An <alignment> is nested in its <xf>, so it belongs to the style added last.
            estilos_.back().ajustar = atributos.value("wrapText").toString() == "1";
            estilos_.back().reducir = atributos.value("shrinkToFit").toString() == "1";
            estilos_.back().horizontal = atributos.value("horizontal").toString();
        }
    }
}

// A cell that is not in the sheet has style 0, so it gets the book's first format, or a default
// one if no styles were read.
LectorXlsx::FormatoCelda LectorXlsx::Formato(const QString& celda) const
{
    const int estilo = celdas_.value(celda).estilo;
    return estilo >= 0 && estilo < int(estilos_.size()) ? estilos_[size_t(estilo)] : FormatoCelda{};
}

// Goes through the sheet once and sorts what it finds by element name. A <c> is consumed up to its
// closing tag by the inner loop, so its children do not reach the outer one.
void LectorXlsx::LeerHoja(const QByteArray& datos, const QStringList& compartidos)
{
    QXmlStreamReader xml(datos);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        const auto atributos = xml.attributes();
        if (xml.name() == QLatin1String("c")) {
            const QString referencia = atributos.value("r").toString();
            const QString tipo = atributos.value("t").toString();
            Celda celda;
            celda.estilo = atributos.value("s").toInt();
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isEndElement() && xml.name() == QLatin1String("c")) break;
                if (!xml.isStartElement()) continue;
                if (xml.name() == QLatin1String("is")) {
                    celda.texto = LeerTextoEnLinea(xml);
                    celda.conValor = true;
                } else if (xml.name() == QLatin1String("v")) {
                    const QString v = xml.readElementText();
                    celda.conValor = true;
                    // With type "s" the value is an index into the shared strings; an index out of
                    // range gives empty text.
                    if (tipo == "s") celda.texto = compartidos.value(v.toInt());
                    else {
                        celda.texto = v;
                        // The type is checked first so that text or boolean values are not noted
                        // as badly written numbers. What counts is that LeerNumero returns a
                        // value, so "0" is a number. For "0,75" the text stays but numero is
                        // false.
                        celda.numero = (tipo.isEmpty() || tipo == "n") && LeerNumero(v, referencia);
                    }
                }
            }
            celdas_.insert(referencia, celda);
        } else if (xml.name() == QLatin1String("row")) {
            const QString fila = atributos.value("r").toString();
            // A height that does not parse is noted and stored as 0, the same answer AltoFila
            // gives for a row without one.
            if (atributos.hasAttribute("ht"))
                altos_.insert(fila.toInt(),
                              LeerNumero(atributos.value("ht").toString(), "alto de la fila " + fila).value_or(0));
        } else if (xml.name() == QLatin1String("col")) {
            const bool oculta = atributos.value("hidden").toString() == "1";
            const QString desde = atributos.value("min").toString();
            const std::optional<double> ancho =
                atributos.hasAttribute("width")
                    ? LeerNumero(atributos.value("width").toString(), "ancho de la columna " + desde)
                    : std::nullopt;
            // One <col> covers a range: min 2, max 4 gives the same width to columns 2, 3 and 4.
            // If another range then starts at 4, that column is already declared and
            // columnasSinPisarse_ turns false for good.
            for (int columna = desde.toInt(); columna <= atributos.value("max").toInt(); ++columna) {
                if (columnasDeclaradas_.contains(columna)) columnasSinPisarse_ = false;
                columnasDeclaradas_.insert(columna);
                if (oculta) columnasOcultas_.insert(columna);
                if (ancho) anchos_.insert(columna, *ancho);
            }
        } else if (xml.name() == QLatin1String("mergeCell")) {
            combinadas_ << atributos.value("ref").toString();
        } else if (xml.name() == QLatin1String("sheetProtection")) {
            protegida_ = atributos.value("sheet").toString() == "1";
            claveProteccion_ = atributos.value("password").toString();
            // The attribute says what is locked, so "0" means the filter may be used; when it is
            // absent the filter stays locked.
            autofiltro_ = atributos.value("autoFilter").toString() == "0";
        }
    }
}

std::optional<double> LectorXlsx::LeerNumero(const QString& escrito, const QString& donde)
{
    bool numero = false;
    const double valor = escrito.toDouble(&numero);  // Qt lee con "." decimal, sea cual sea el locale
    if (numero) return valor;
    malEscritos_ << donde + ": " + escrito;
    return std::nullopt;
}

bool LectorXlsx::TieneValor(const QString& celda) const { return celdas_.value(celda).conValor; }

bool LectorXlsx::ColumnaOculta(const QString& columna) const
{
    return columnasOcultas_.contains(NumeroColumna(columna));
}

// Looked up with constFind so that a stored width of 0 is not confused with a column that has
// none.
std::optional<double> LectorXlsx::AnchoColumna(const QString& columna) const
{
    const auto ancho = anchos_.constFind(NumeroColumna(columna));
    return ancho == anchos_.cend() ? std::nullopt : std::optional<double>(*ancho);
}

// Style 0 is the default one, so a cell that uses it counts as having no format, just like a
// missing cell.
bool LectorXlsx::TieneFormato(const QString& celda) const { return celdas_.value(celda).estilo != 0; }

QString LectorXlsx::Texto(const QString& celda) const
{
    const Celda c = celdas_.value(celda);
    // Rewritten with 15 significant digits to drop binary noise: "0.30000000000000004" gives
    // "0.3". Numero does not round this way.
    if (c.numero) return QString::number(c.texto.toDouble(), 'g', 15);
    return c.texto;
}

std::optional<double> LectorXlsx::Numero(const QString& celda) const
{
    const Celda c = celdas_.value(celda);
    if (!c.numero) return std::nullopt;
    return c.texto.toDouble();
}

int LectorXlsx::UltimaFilaConValor() const
{
    // Takes the digits at the end of the reference: "C12" gives 12. The keys are sorted as text,
    // with "A10" before "A2", so the last key need not be the last row and the whole map is
    // checked.
    static const QRegularExpression fila(QStringLiteral("\\d+$"));
    int ultima = 0;
    for (auto it = celdas_.cbegin(); it != celdas_.cend(); ++it)
        if (it->conValor) ultima = std::max(ultima, fila.match(it.key()).captured().toInt());
    return ultima;
}

QString LectorXlsx::HashClave(const QString& clave)
{
    // El hash corto de las claves de hoja de Excel.
    const QByteArray bytes = clave.toLatin1();
    quint16 hash = 0;
    for (int i = 0; i < bytes.size(); ++i) {
        // Each character moves left by its position from 1, and the bits that pass bit 14 come
        // back in at the bottom. For "a" in ninth place, 0x61 << 9 is 0xC200, which becomes
        // 0x4201.
        quint32 letra = quint32(quint8(bytes[i])) << (i + 1);
        letra = (letra & 0x7fff) | ((letra & (0x7fffu << 15)) >> 15);
        hash ^= quint16(letra);
    }
    // Length and constant go in last. For "A": 0x41 << 1 = 0x82, with length 1 it is 0x83, and
    // with 0xCE4B the result is "CEC8".
    hash ^= quint16(bytes.size());
    hash ^= 0xCE4B;
    return QString::number(hash, 16).toUpper();
}

// The prefix leaves out other parts in the same folder, such as chart styles and colors. The order
// is that of text: "chart10.xml" comes before "chart2.xml".
QStringList LectorXlsx::Graficas() const
{
    QStringList graficas;
    for (const QString& nombre : archivos_.keys())
        if (nombre.startsWith("xl/charts/chart") && nombre.endsWith(".xml")) graficas << nombre;
    return graficas;
}
