/*
 * Exports the supply movement cube to an .xlsx workbook with two sheets, one holding the pivoted
 * table and the other the records behind it. ExportarCuboMovimientos settles the destination with
 * the user, then has EscribirLibroCubo fill a temporary file, which LibroCuboSano checks before
 * PonerEnLugar gives it the chosen name. Both sheet writers take their cell formats from a
 * FormatosLibroCubo of their own and report progress through a callback. The number of those
 * callbacks has to agree with PasosLibroCubo, because the progress total is computed from it
 * beforehand.
 */
#include "warehouse/LibroCubo.h"

#include "database/Respaldos.h"
#include "shared/BackUp.h"
#include "shared/Decimales.h"
#include "shared/LocaleNumericoC.h"
#include "shared/Mensajes.h"
#include "shared/Programa.h"
#include "shared/Servicios.h"
#include "shared/Temporales.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <map>

namespace {

// Las filas se escriben y se avisan por tramos: el progreso se mueve sin frenar la escritura.
constexpr int kTramoLibroCubo = 200;

// La apariencia del cubo en la pantalla, en el libro: gris con letra blanca en los campos y
// en los totales (éstos en cursiva), cara de botón en los títulos, fondo de ayuda en los
// valores de los totales.
constexpr lxw_color_t kGrisCubo = 0x808080;
constexpr lxw_color_t kCaraBotonCubo = 0xF0F0F0;
constexpr lxw_color_t kFondoAyudaCubo = 0xFFFFE1;

// Creates one workbook format per pair of cell type and decimals and hands the same pointer back
// afterwards, so a large table does not add a format for each cell. The formats belong to the
// workbook and are released by workbook_close, so nothing is freed here and no pointer may be used
// after the close.
class FormatosLibroCubo {
public:
    explicit FormatosLibroCubo(lxw_workbook* libro) : libro_(libro) {}

    lxw_format* De(const CeldaCubo& celda)
    {
        const auto clave = std::pair(int(celda.tipo), celda.decimales);
        const auto hallado = formatos_.find(clave);
        if (hallado != formatos_.end()) return hallado->second;
        lxw_format* f = Nuevo();
        switch (celda.tipo) {
        case TipoCeldaCubo::Campo:
            format_set_bg_color(f, kGrisCubo);
            format_set_font_color(f, LXW_COLOR_WHITE);
            break;
        case TipoCeldaCubo::Total:
            format_set_bg_color(f, kGrisCubo);
            format_set_font_color(f, LXW_COLOR_WHITE);
            format_set_italic(f);
            break;
        case TipoCeldaCubo::Elemento:
        case TipoCeldaCubo::NombreDato: format_set_bg_color(f, kCaraBotonCubo); break;
        case TipoCeldaCubo::DatoTotal:
            format_set_bg_color(f, kFondoAyudaCubo);
            // Anything above zero decimals gives the same two-decimal pattern: 1 and 2 are
            // separate keys in the map but look alike on the sheet.
            format_set_num_format(f, celda.decimales > 0 ? "###,##0.00" : "###,##0");
            break;
        case TipoCeldaCubo::Dato: format_set_num_format(f, celda.decimales > 0 ? "###,##0.00" : "###,##0"); break;
        case TipoCeldaCubo::Vacia: format_set_bg_color(f, kCaraBotonCubo); break;
        }
        // Titles may be merged over several rows; centring keeps their text in the middle of the
        // block.
        if (celda.tipo == TipoCeldaCubo::Campo || celda.tipo == TipoCeldaCubo::Total ||
            celda.tipo == TipoCeldaCubo::Elemento || celda.tipo == TipoCeldaCubo::NombreDato)
            format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        formatos_[clave] = f;
        return f;
    }

    // Adds a new format to the workbook on each call, without going through the map. Call it once
    // and keep the pointer, never once per cell.
    lxw_format* Nuevo()
    {
        lxw_format* f = workbook_add_format(libro_);
        format_set_font_name(f, "MS Sans Serif");
        format_set_font_size(f, 8);
        format_set_border(f, LXW_BORDER_THIN);
        format_set_border_color(f, kGrisCubo);
        return f;
    }

private:
    lxw_workbook* libro_;
    std::map<std::pair<int, int>, lxw_format*> formatos_;
};

void EscribirHojaTablaCubo(lxw_workbook* libro, lxw_worksheet* hoja, const ModeloCubo& modelo,
                           const std::function<void()>& avanzar)
{
    FormatosLibroCubo formatos(libro);
    const int ancho = modelo.ColumnasEncabezado();
    const int alto = modelo.FilasEncabezado();
    // Los títulos de las filas, al ancho de su texto más largo en letra de 8 puntos, con un tope:
    // así cada hoja impresa deja lugar a los datos.
    for (int c = 0; c < ancho; ++c) {
        // Rows above alto are left out of the measure, so a long heading does not widen the
        // column. A text of 20 characters gives 20 * 0.75 + 1 = 16; one of 60 would give 46 and
        // stops at 36; one of 5 would give 4.75 and rises to 8.
        qsizetype largo = 0;
        for (int f = alto; f < modelo.Filas(); ++f) largo = std::max(largo, modelo.Celda(f, c).texto.size());
        // The last title column counts as at least 10 characters, which makes it no narrower than
        // 8.5.
        if (c == ancho - 1) largo = std::max<qsizetype>(largo, 10);
        worksheet_set_column(hoja, lxw_col_t(c), lxw_col_t(c), std::clamp(double(largo) * 0.75 + 1, 8.0, 36.0),
                             nullptr);
    }
    // Without data columns the range would end before it starts, so it is skipped.
    if (modelo.Columnas() > ancho)
        worksheet_set_column(hoja, lxw_col_t(ancho), lxw_col_t(modelo.Columnas() - 1), 10, nullptr);
    // Lo que cubre una inicio se escribe vacío con el formato de su primera celda.
    std::map<std::pair<int, int>, const UnionCubo*> inicios;
    // Keeps pointers to the unions, not copies: they must stay in place until the loops below end.
    for (const UnionCubo& u : modelo.Uniones()) inicios[{u.fila, u.columna}] = &u;
    for (int f = 0; f < modelo.Filas(); ++f) {
        for (int c = 0; c < modelo.Columnas(); ++c) {
            const CeldaCubo celda = modelo.Celda(f, c);
            lxw_format* formato = formatos.De(celda);
            const auto inicio = inicios.find({f, c});
            if (inicio != inicios.end()) {
                const UnionCubo& u = *inicio->second;
                // The end of the range is inclusive: a union of 3 rows that starts at row 2 covers
                // 2 to 4. The merge writes text, so the numeric value of the cell is not used
                // here. The covered cells come up later in the loop and take the branches below,
                // with the format of whatever Celda returns for them.
                worksheet_merge_range(hoja, lxw_row_t(f), lxw_col_t(c), lxw_row_t(f + u.filas - 1),
                                      lxw_col_t(c + u.columnas - 1), celda.texto.toUtf8().constData(), formato);
                continue;
            }
            // A cell with a value goes in as a number, so that Excel can calculate with it; an
            // empty one is still written as a blank because it needs its border and background.
            if (celda.conValor) worksheet_write_number(hoja, lxw_row_t(f), lxw_col_t(c), celda.valor, formato);
            else if (!celda.texto.isEmpty())
                worksheet_write_string(hoja, lxw_row_t(f), lxw_col_t(c), celda.texto.toUtf8().constData(), formato);
            else worksheet_write_blank(hoja, lxw_row_t(f), lxw_col_t(c), formato);
        }
        // Fires after rows 200, 400 and so on, which makes Filas() / 200 calls, the first term of
        // PasosLibroCubo.
        if ((f + 1) % kTramoLibroCubo == 0) avanzar();
    }
    worksheet_freeze_panes(hoja, lxw_row_t(alto), lxw_col_t(ancho));
    worksheet_set_landscape(hoja);
    // The last repeated row and column are inclusive and unsigned, so the model must have at least
    // one header row and one title column.
    worksheet_repeat_rows(hoja, 0, lxw_row_t(alto - 1));
    worksheet_repeat_columns(hoja, 0, lxw_col_t(ancho - 1));
    // El pie de siempre del cubo: "&PP" era el total de páginas, que en Excel es "&N".
    worksheet_set_footer(hoja, "&C- Page &P of  &N -");
}

void EscribirHojaDatosCubo(lxw_workbook* libro, lxw_worksheet* hoja,
                           const std::vector<RegistroCuboMovimientos>& registros, const std::function<void()>& avanzar)
{
    FormatosLibroCubo formatos(libro);
    // A made-up cell with just type and decimals is enough for De, so this sheet gets the same
    // look as the table without having a model.
    const auto celda = [](TipoCeldaCubo tipo, int decimales) {
        CeldaCubo modelo;
        modelo.tipo = tipo;
        modelo.decimales = decimales;
        return modelo;
    };
    lxw_format* titulo = formatos.De(celda(TipoCeldaCubo::Campo, 0));
    // Has a border but no number format. The year goes through it too, so 2024 is not shown as
    // 2,024.
    lxw_format* texto = formatos.Nuevo();
    lxw_format* cantidad = formatos.De(celda(TipoCeldaCubo::Dato, 0));
    lxw_format* valor = formatos.De(celda(TipoCeldaCubo::Dato, 2));
    const char* const titulos[] = {"Suministros", "Año", "Trimestre", "Mes", "C./Unitario", "Cantidad", "C./Total"};
    for (int c = 0; c < 7; ++c) worksheet_write_string(hoja, 0, lxw_col_t(c), titulos[c], titulo);
    worksheet_set_column(hoja, 0, 0, 36, nullptr);
    worksheet_set_column(hoja, 1, 6, 10, nullptr);
    lxw_row_t f = 1;
    for (const RegistroCuboMovimientos& r : registros) {
        worksheet_write_string(hoja, f, 0, r.suministro.toUtf8().constData(), texto);
        worksheet_write_number(hoja, f, 1, r.anio, texto);
        worksheet_write_number(hoja, f, 2, r.trimestre, texto);
        worksheet_write_number(hoja, f, 3, r.mes, texto);
        // The cost arrives as text and is converted, so that the column holds numbers like the
        // total beside it.
        worksheet_write_number(hoja, f, 4, ValorTexto(r.costo), valor);
        worksheet_write_number(hoja, f, 5, double(r.cantidad), cantidad);
        worksheet_write_number(hoja, f, 6, r.total, valor);
        // Row 0 holds the titles, so f equals the records written so far: 450 records give calls
        // at 200 and 400, the same as 450 / 200 in PasosLibroCubo.
        if (f % kTramoLibroCubo == 0) avanzar();
        ++f;
    }
    // After the loop f is one past the last record. With no records the filter covers just the
    // title row.
    worksheet_autofilter(hoja, 0, 0, f - 1, 6);
    worksheet_freeze_panes(hoja, 1, 0);
}

// Lo escrito es un libro entero: un zip que empieza como tal y llegó al disco.
bool LibroCuboSano(const QString& ruta)
{
    QFile archivo(ruta);
    // Even a workbook with little data takes more than 100 bytes; a shorter file is taken as cut
    // off.
    if (!archivo.open(QIODevice::ReadOnly) || archivo.size() < 100) return false;
    // The four bytes are the signature that opens a zip entry. The flush to disk is tried only if
    // they match, and its failure counts as a bad file as well.
    return archivo.read(4) == QByteArray("PK\x03\x04", 4) && LlevarArchivoADisco(ruta);
}

void AvisarFalloCubo(const QString& destino, const QString& motivo)
{
    // Names the file the user chose, not the temporary one that was being written.
    MostrarError(QStringLiteral("No se pudo exportar el cubo dinámico.\n(%1).\n%2\nNo se escribió ningún archivo.")
                     .arg(QFileInfo(destino).fileName(), motivo));
}

}  // namespace

QString RutaPropuestaCubo()
{
    return RutaPrograma(QStringLiteral("Exportados/Movimiento-Suministros_") +
                        Hoy().toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(".xlsx"));
}

int PasosLibroCubo(const ModeloCubo& modelo, const std::vector<RegistroCuboMovimientos>& registros)
{
    // Each sheet is divided on its own because each one counts its own rows: 350 rows and 250
    // records give 1 + 1 = 2 steps, while dividing the sum would give 3. Keep it in step with the
    // two modulo tests above.
    return modelo.Filas() / kTramoLibroCubo + int(registros.size()) / kTramoLibroCubo;
}

void EscribirLibroCubo(const QString& ruta, const ModeloCubo& modelo,
                       const std::vector<RegistroCuboMovimientos>& registros, const std::function<void()>& avanzar)
{
    // libxlsxwriter escribe los números con el printf de C: todo el libro, con el punto decimal.
    const LocaleNumericoC numerosC;
    const QByteArray nombre = QFile::encodeName(ruta);
    lxw_workbook* libro = workbook_new(nombre.constData());
    if (!libro) throw ErrorLibroCubo("no se pudo crear el libro");
    lxw_worksheet* tabla = workbook_add_worksheet(libro, "QUMA");
    lxw_worksheet* datos = workbook_add_worksheet(libro, "Datos");
    if (!tabla || !datos) {
        // The close releases the workbook; its result does not matter because the failure is
        // already reported by the exception.
        workbook_close(libro);
        throw ErrorLibroCubo("no se pudo crear las hojas");
    }
    const auto paso = [&] {
        if (avanzar) avanzar();
    };
    EscribirHojaTablaCubo(libro, tabla, modelo, paso);
    EscribirHojaDatosCubo(libro, datos, registros, paso);
    // The file is really put together here, so a full disk or a folder without permission shows up
    // at this point. The workbook is released even when it fails and must not be touched again.
    if (workbook_close(libro) != LXW_NO_ERROR) throw ErrorLibroCubo("no se pudo escribir el libro");
}

ResultadoExportacionCubo ExportarCuboMovimientos(const ModeloCubo& modelo,
                                                 const std::vector<RegistroCuboMovimientos>& registros, QString& ruta,
                                                 const std::function<void()>& alEmpezar)
{
    // Stays empty on every exit except Exportado, so a caller cannot take a path from an export
    // that did not finish.
    ruta.clear();
    QDir().mkpath(QFileInfo(RutaPropuestaCubo()).path());
    QString destino =
        Servicios::Archivos().ElegirArchivoGuardar(QString::fromUtf8(kTituloExportarCubo),
                                                   QString::fromUtf8(kFiltroExportarCubo), RutaPropuestaCubo());
    if (destino.isEmpty()) return ResultadoExportacionCubo::Cancelado;
    destino = QFileInfo(destino).absoluteFilePath();
    // Goes before the question about replacing, so that the user is never asked to confirm
    // overwriting a database.
    if (EsBasePropia(destino)) {
        MostrarAdvertencia(QStringLiteral("El cubo dinámico no puede reemplazar una base de datos del Sistema QUMA.\n"
                                          "(%1).\nElija otro nombre o carpeta.")
                               .arg(QFileInfo(destino).fileName()));
        return ResultadoExportacionCubo::Fallido;
    }
    if (QFileInfo::exists(destino) &&
        !Preguntar(QStringLiteral("Exite un archivo de cubo dinamico con el mismo nombre.\n(") +
                       QFileInfo(destino).fileName() + QStringLiteral(")\n¿Desea remplazar el archivo existente?"),
                   QStringLiteral("Exc")))
        return ResultadoExportacionCubo::NoReemplazado;

    // Runs once the dialog and the questions are behind, so a cancelled export does not trigger
    // it.
    if (alEmpezar) alEmpezar();
    // Un paso por cada tramo de filas, la comprobación y el cambio de nombre.
    ProgresoEnCurso progreso(QStringLiteral("Exportando..."), PasosLibroCubo(modelo, registros) + 2);
    // El archivo anterior queda intacto hasta que el nuevo, completo y comprobado, toma su nombre.
    ArchivoTemporal temporal(RutaTemporal(destino));
    try {
        EscribirLibroCubo(temporal.Ruta(), modelo, registros, [&] { progreso.Avanzar(); });
    } catch (const ErrorLibroCubo&) {
        // The progress is closed first so that it is not still open while the message waits for
        // the user.
        progreso.Cerrar();
        AvisarFalloCubo(destino, QStringLiteral("Revise que la carpeta exista y que se pueda escribir en ella."));
        return ResultadoExportacionCubo::Fallido;
    }
    progreso.Avanzar();
    if (!LibroCuboSano(temporal.Ruta())) {
        progreso.Cerrar();
        AvisarFalloCubo(destino, QStringLiteral("El archivo escrito no se pudo comprobar."));
        return ResultadoExportacionCubo::Fallido;
    }
    // No message is given here, although Fallido promises that the user was told: that duty falls
    // to PonerEnLugar.
    if (!PonerEnLugar(temporal.Ruta(), destino)) return ResultadoExportacionCubo::Fallido;
    // Releases the temporary file from its guard after the rename; on the earlier returns the
    // guard still has charge of it.
    temporal.Soltar();
    progreso.Avanzar();
    progreso.Cerrar();
    ruta = destino;
    return ResultadoExportacionCubo::Exportado;
}
