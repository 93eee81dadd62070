/*
 * Keeps two tables, each built at its first lookup: one tells which value goes to which header
 * cell and which grid column fills each sheet column, the other gives the column paths for charts.
 * Header values are stored as functions, not as results, and run at writing time with a
 * ContextoCabecera. That is why a table built once still gives the current parameters and shared
 * variables. Small builders such as Escribir, Tramo and Juntar compose the entries, and the
 * lookups return a pointer into the table, or nullptr for an unknown key.
 */
#include "export/DisenosExportacion.h"

#include "export/ParametrosReporte.h"
#include "export/Plantilla.h"
#include "shared/ValoresIngreso.h"

#include <map>
#include <stdexcept>

// Turns a cell name into row and column counted from 0: "D3" gives row 2, column 3. The value
// isn't computed here, just stored.
EscrituraCelda Escribir(const char* celda, ValorCabecera valor)
{
    const auto posicion = LeerCelda(QString::fromLatin1(celda));
    // A typing mistake in a design stops the building of the whole table, so it shows at the first
    // lookup of any key and not just in the report concerned.
    if (!posicion) throw std::logic_error(std::string("celda mal escrita en un diseño: ") + celda);
    return {posicion->fila, posicion->columna, false, std::move(valor)};
}

EscrituraCelda EscribirSobreDatos(int desplazamiento, int columna, ValorCabecera valor)
{
    // The true marks the row as relative: -1 is the row just above the first data row, wherever
    // the template places it.
    return {desplazamiento, columna, true, std::move(valor)};
}

ValorCabecera Parametro(int indice)
{
    // Sin parámetros la celda se escribe vacía, como un lugar que nadie llenó.
    return [indice](const ContextoCabecera& contexto) {
        // An empty QString still makes a valid QVariant, so the cell is written; the QVariant() of
        // TituloGrilla leaves the template's content instead.
        return QVariant(contexto.parametros ? contexto.parametros->valores.at(size_t(indice)) : QString());
    };
}

ValorCabecera TituloExportacion()
{
    return [](const ContextoCabecera& contexto) {
        return QVariant(contexto.parametros ? contexto.parametros->titulo : QString());
    };
}

// Keeps a reference, not a copy, so a later change of the variable reaches the next export. The
// variable must outlive the static tables: pass shared variables, never a temporary or a local.
ValorCabecera Valor(const QString& variable)
{
    return [&variable](const ContextoCabecera&) { return QVariant(variable); };
}

// The QVariant carries a QDate and not a text, so the writer can tell it is a date. The variable
// must live as long as in Valor.
ValorCabecera ComoFecha(const QDate& variable)
{
    return [&variable](const ContextoCabecera&) { return QVariant(variable); };
}

// Same lifetime rule as Valor; the number is converted at writing time, so 12 becomes the text
// "12".
ValorCabecera ComoTexto(const int& variable)
{
    return [&variable](const ContextoCabecera&) { return QVariant(QString::number(variable)); };
}

ValorCabecera Institucion()
{
    return [](const ContextoCabecera&) { return QVariant(ClaseInstitucion + ' ' + NombreInstitucion); };
}

ValorCabecera TituloGrilla(int columna)
{
    // Una columna que la grilla no tiene, o sin título, no escribe nada: una celda vacía más
    // allá de los datos ensancharía la hoja impresa hasta ella.
    return [columna](const ContextoCabecera& contexto) {
        // Row 0 holds the titles, so a grid without rows has none to read. The check comes before
        // Texto to avoid asking for a cell outside the grid.
        if (!contexto.grilla || contexto.grilla->Filas() < 1 || columna >= contexto.grilla->Columnas())
            return QVariant();
        const QString titulo = contexto.grilla->Texto(0, columna);
        // Trimming serves just to detect a blank title; one with text is written with its spaces.
        return titulo.trimmed().isEmpty() ? QVariant() : QVariant(titulo);
    };
}

// Pairs consecutive columns: "B:M" with 2 gives sheet 1 from grid 2, sheet 2 from grid 3, up to
// sheet 12 from grid 13.
Recorrido Tramo(const char* columnasHoja, int primeraColumnaGrilla)
{
    const QStringList partes = QString::fromLatin1(columnasHoja).split(':');
    // Without a colon there is a single part, first and last at once, so "A" gives a path of one
    // column.
    const int desde = LeerColumna(partes.first());
    const int hasta = LeerColumna(partes.last());
    // An unreadable first column gives a negative number, and an unreadable last one falls below
    // the first, so both cases end here, as does a reversed range.
    if (desde < 0 || hasta < desde) throw std::logic_error(std::string("columnas mal escritas: ") + columnasHoja);
    Recorrido tramo;
    for (int columna = desde; columna <= hasta; ++columna)
        tramo.push_back({columna, primeraColumnaGrilla + columna - desde});
    return tramo;
}

// Joins paths in the given order without looking for repeated columns. It allows gaps: "A" from 0
// plus "B:M" from 2 leaves out grid column 1.
Recorrido Tramos(std::initializer_list<Recorrido> tramos)
{
    Recorrido todo;
    for (const Recorrido& tramo : tramos) todo.insert(todo.end(), tramo.begin(), tramo.end());
    return todo;
}

DisenoCabecera BloqueInstitucion(const char* departamento, const char* red, const char* municipio,
                                 const char* institucion, const char* responsable)
{
    // The five arguments have the same type, so the compiler won't notice two swapped cells; note
    // that the network comes before the municipality.
    return {Escribir(departamento, Valor(DepartamentoInstitucion)), Escribir(red, Valor(RedInstitucion)),
            Escribir(municipio, Valor(MunicipioInstitucion)), Escribir(institucion, Institucion()),
            Escribir(responsable, Valor(NombreResponsable))};
}

DisenoCabecera Juntar(std::initializer_list<DisenoCabecera> partes)
{
    DisenoCabecera todo;
    for (const DisenoCabecera& parte : partes) todo.insert(todo.end(), parte.begin(), parte.end());
    return todo;
}

namespace {

// La exportación genérica de cualquier grilla (F5): el título, los títulos de las columnas
// en la fila de arriba de los datos y hasta 30 columnas.
DisenoGrilla DisenoOtrRep()
{
    DisenoGrilla diseno;
    diseno.cabecera.push_back(Escribir("A2", TituloExportacion()));
    // Parameter n is the title of column n, both from 0.
    for (int columna = 0; columna < int(ParametrosReporte::kLugares); ++columna)
        diseno.cabecera.push_back(EscribirSobreDatos(-1, columna, Parametro(columna)));
    // AD is column 29, so the path covers 30 columns from A. It is written apart from kLugares, so
    // changing one means checking the other.
    diseno.recorrido = Tramo("A:AD", 0);
    diseno.generica = true;
    return diseno;
}

// One layout serves four reports. The individual form uses parameters 3 to 5 for header cells of
// its own, so its later ones move three places: E16 takes parameter 6 instead of 3, and E14 takes
// 9 instead of 6.
DisenoGrilla DisenoRaa(bool individual, bool conCosto)
{
    DisenoCabecera c;
    // Just the grouped report with cost has its title in G3; the other three combinations use F3.
    if (!conCosto || individual) c.push_back(Escribir("F3", Parametro(0)));
    else c.push_back(Escribir("G3", Parametro(0)));
    c.push_back(Escribir("C5", Valor(DepartamentoInstitucion)));
    c.push_back(Escribir("E5", Valor(MunicipioInstitucion)));
    c.push_back(Escribir("C6", Valor(RedInstitucion)));
    c.push_back(Escribir("E6", individual ? Parametro(1) : Institucion()));
    c.push_back(Escribir("C7", Parametro(2)));
    c.push_back(Escribir("E7", individual ? Parametro(5) : Parametro(1)));
    c.push_back(Escribir("C8", individual ? Parametro(3) : Valor(NombreResponsable)));
    if (individual) c.push_back(Escribir("F8", Parametro(4)));
    c.push_back(Escribir("E14", Parametro(individual ? 9 : 6)));
    c.push_back(Escribir("G14", Parametro(individual ? 10 : 7)));
    // The cost total exists just in the forms with cost, from parameter 11 if individual or 8 if
    // grouped.
    if (conCosto) c.push_back(Escribir("H14", Parametro(individual ? 11 : 8)));
    c.push_back(Escribir("C16", Valor(NombreDispensador)));
    c.push_back(Escribir("E16", Parametro(individual ? 6 : 3)));
    c.push_back(Escribir("E18", Parametro(individual ? 7 : 4)));
    c.push_back(Escribir("E20", Parametro(individual ? 8 : 5)));
    // The two flags not given here keep their default, false.
    return {c, Tramo("A:H", 0)};
}

std::map<QString, DisenoGrilla> TablaGrilla()
{
    // Copies of this function in the designs below still refer to the same NombreDispensador.
    const ValorCabecera dispensador = Valor(NombreDispensador);
    std::map<QString, DisenoGrilla> t;
    t["OtrRep"] = DisenoOtrRep();

    // Datos de las gráficas.
    const DisenoCabecera graficaAngosta =
        Juntar({BloqueInstitucion("B5", "D5", "B6", "D6", "B7"), {Escribir("B13", dispensador)}});
    const DisenoCabecera graficaAncha =
        Juntar({BloqueInstitucion("B5", "I5", "B6", "I6", "B7"), {Escribir("B13", dispensador)}});
    // Starting at 1 leaves grid column 0 out of the sheet: A to D take grid columns 1 to 4.
    t["SelGraSel"] = {graficaAngosta, Tramo("A:D", 1)};
    t["AlmGraUso"] = {graficaAngosta, Tramo("A:D", 1)};
    t["AlmGraTus"] = {graficaAncha, Tramos({Tramo("A", 0), Tramo("B:M", 2)})};
    t["AlmGraLot"] = {graficaAncha, Tramo("A:N", 0)};

    // Listas del almacén.
    t["AlmRepSdo"] = {Juntar({{Escribir("E3", Parametro(0))},
                              BloqueInstitucion("C5", "E5", "C6", "E6", "C7"),
                              {Escribir("E7", Parametro(4)), Escribir("C13", dispensador)}}),
                      Tramo("A:G", 0)};
    t["AlmRepVid"] = {Juntar({{Escribir("J3", Parametro(0))},
                              BloqueInstitucion("B5", "G5", "B6", "G6", "B7"),
                              {Escribir("G7", Parametro(1)), Escribir("B15", dispensador)}}),
                      Tramo("A:K", 1)};
    t["AlmRepDis"] = {Juntar({{Escribir("H3", Parametro(0))},
                              BloqueInstitucion("B5", "E5", "B6", "E6", "B7"),
                              {Escribir("E7", Parametro(1)), Escribir("B15", dispensador)}}),
                      Tramo("A:I", 1)};

    // Reportes de los puntos de información.
    t["QumPunRepInfMes"] = {Juntar({BloqueInstitucion("B5", "F5", "B6", "F6", "B7"),
                                    {Escribir("F7", Parametro(0)), Escribir("B15", dispensador)}}),
                            Tramo("A:O", 0)};
    t["QumPunRepInfTri"] = {Juntar({BloqueInstitucion("B5", "D5", "B6", "D6", "B7"),
                                    {Escribir("D7", Parametro(0)), Escribir("B15", dispensador)}}),
                            Tramo("A:G", 0)};
    DisenoCabecera disponibilidad =
        Juntar({BloqueInstitucion("B5", "H5", "B6", "H6", "B7"), {Escribir("H7", Parametro(0))}});
    // Los títulos de los suministros quedan sobre sus columnas: la columna c de la grilla en la columna c de la hoja.
    for (int columna = 4; columna <= 33; ++columna)
        disponibilidad.push_back(Escribir(NombreCelda(9, columna - 1).toLatin1().constData(), TituloGrilla(columna)));
    // Goes after the loop, so the title cells are written before this one.
    disponibilidad.push_back(Escribir("B16", dispensador));
    t["QumPunRepDis"] = {disponibilidad, Tramo("A:AG", 1)};
    // Has to follow the assignment above, which replaces the whole design and would put the flag
    // back to false.
    t["QumPunRepDis"].recortarVacias = true;

    // Reportes de atenciones agrupadas.
    t["QumPunRepRaa"] = DisenoRaa(true, false);
    t["QumPunRepRaaSum"] = DisenoRaa(true, true);
    t["QumRepRaa"] = DisenoRaa(false, false);
    t["QumRepRaaSum"] = DisenoRaa(false, true);

    // Meses de existencia disponible.
    t["QumRepMed"] = {{Escribir("C5", Valor(DepartamentoInstitucion)), Escribir("K5", Valor(RedInstitucion)),
                       Escribir("W5", Valor(MunicipioInstitucion)), Escribir("C6", Institucion()),
                       Escribir("K6", Parametro(1)), Escribir("W6", Parametro(2)),
                       Escribir("C7", Valor(NombreResponsable)), Escribir("K7", Parametro(3)),
                       Escribir("W7", Parametro(0)), Escribir("C13", dispensador)},
                      Tramo("A:AE", 1)};
    // Los títulos de los 24 meses: el mes y la gestión de cada columna (los parámetros 4 a 27).
    for (int mes = 0; mes < 24; ++mes)
        t["QumRepMed"].cabecera.push_back(Escribir(NombreCelda(8, 5 + mes).toLatin1().constData(), Parametro(4 + mes)));

    // Acerca del sistema y lista de puntos de información.
    t["AdmAce"] = {{Escribir("C6", Parametro(0)), Escribir("E6", Parametro(1)), Escribir("D8", Parametro(2))},
                   Tramos({Tramo("B", 1), Tramo("E", 2)})};
    t["AdmRepPun"] = {Juntar({BloqueInstitucion("C5", "F5", "C6", "F6", "C7"), {Escribir("C15", dispensador)}}),
                      Tramo("A:I", 0)};
    return t;
}

// The chart sheet can place the same grid columns elsewhere, hence a table of its own with fewer
// keys.
std::map<QString, Recorrido> TablaGrafica()
{
    std::map<QString, Recorrido> t;
    // Grid columns 1 to 4 again, but with a gap: sheet columns B and C receive nothing from this
    // path.
    t["SelGraSel"] = Tramos({Tramo("A", 1), Tramo("D:F", 2)});
    t["AlmGraUso"] = Tramos({Tramo("A", 1), Tramo("D:F", 2)});
    // Here grid column 1 goes in and column 0 stays out, the reverse of the data sheet with the
    // same key.
    t["AlmGraTus"] = Tramo("A:M", 1);
    // Los lotes: la marca, el total y los doce meses, en el mismo orden que la grilla.
    t["AlmGraLot"] = Tramo("A:N", 0);
    return t;
}

}  // namespace

const DisenoGrilla* BuscarDisenoGrilla(const QString& clave)
{
    static const std::map<QString, DisenoGrilla> tabla = TablaGrilla();
    // find, unlike the brackets, doesn't insert an unknown key, so the table stays as built and
    // the returned pointers remain valid until the program ends.
    const auto it = tabla.find(clave);
    return it == tabla.end() ? nullptr : &it->second;
}

// A key may have a grid design and no chart path: "AlmRepSdo" gives nullptr here.
const Recorrido* BuscarRecorridoGrafica(const QString& clave)
{
    static const std::map<QString, Recorrido> tabla = TablaGrafica();
    const auto it = tabla.find(clave);
    return it == tabla.end() ? nullptr : &it->second;
}
