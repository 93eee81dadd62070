/*
 * Builds one lookup table that gives, for a report key, the list of cells its printed header
 * fills, and hands out entries of that table by key. Each filling function receives the same map
 * by reference and assigns whole layouts to its own keys, either cell by cell or through a small
 * local lambda when several reports differ only in columns. TablaReporte calls them one after
 * another, and BuscarDisenoReporte keeps the result for the life of the program. A layout pairs a
 * cell with a description of where its value comes from: a numbered parameter slot, a named value
 * or the institution. The slot numbers are a contract with whoever supplies the parameters of that
 * key, so cell and slot have to change together. TipoSolicitudReporte stands apart from the table
 * and only composes a text.
 */
#include "export/DisenosExportacion.h"

#include "shared/ValoresConteo.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresKardex.h"
#include "shared/ValoresReporteMensual.h"

#include <map>

// Las cabeceras de los reportes que se imprimen desde una consulta (ExportarReporte).
// Cada ventana de reportes agrega aquí sus claves, con sus celdas en el orden en que se
// escriben; una clave que no está no escribe ninguna celda.
namespace {

// Las listas de "Administración": la institución y quien imprime (debajo de los datos), y
// las referencias sólo con quien imprime.
void ListasAdministracion(std::map<QString, DisenoCabecera>& t)
{
    // The arguments follow the order of BloqueInstitucion (department, network, municipality,
    // institution, responsible), with the cell of the printing user last. All six are plain text
    // of the same type, so a swapped pair compiles and simply prints values in the wrong cells.
    const auto lista = [](const char* departamento, const char* red, const char* municipio, const char* institucion,
                          const char* responsable, const char* usuario) {
        // The block comes back as an ordinary list of cells, which is why one more can be appended
        // to it. For "AdmRep" the result is the block over B5, D5, B6, D6 and B7, followed by the
        // user in B15.
        DisenoCabecera cabecera = BloqueInstitucion(departamento, red, municipio, institucion, responsable);
        cabecera.push_back(Escribir(usuario, Valor(NombreDispensador)));
        return cabecera;
    };
    t["AdmRep"] = lista("B5", "D5", "B6", "D6", "B7", "B15");
    t["AdmRepMod"] = lista("B5", "F5", "B6", "F6", "B7", "B15");
    // Here the left column is F and the right one O, and the user goes to D15 instead of B15, so
    // the user's cell can't be derived from the left column and is passed separately.
    t["AdmRepGes"] = lista("F5", "O5", "F6", "O6", "F7", "D15");
    // Un control de saldos: el municipio en la fila 5 y la red en la 6.
    t["AdmRepSal"] = {Escribir("I3", Parametro(0)),
                      Escribir("B5", Valor(DepartamentoInstitucion)),
                      Escribir("F5", Valor(MunicipioInstitucion)),
                      Escribir("B6", Valor(RedInstitucion)),
                      Escribir("F6", Institucion()),
                      Escribir("B7", Parametro(1)),
                      Escribir("F7", Parametro(2)),
                      Escribir("B8", Parametro(5)),
                      Escribir("F8", Parametro(3)),
                      Escribir("B9", Parametro(6)),
                      Escribir("F9", Parametro(7)),
                      Escribir("B15", Parametro(8)),
                      Escribir("B17", Valor(NombreDispensador))};
    // No institution block here: a single cell, which also makes this the shortest layout in the
    // table.
    t["AdmRef"] = {Escribir("B9", Valor(NombreDispensador))};
}

// Los datos administrativos: la institución recargada al imprimir y los textos de las
// cajas de la ventana (los parámetros 0 a 25); los usuarios van desde la fila 58.
void DatosAdministrativos(std::map<QString, DisenoCabecera>& t)
{
    // From C23 on, the slots follow the sheet row by row and left to right, so C23 is 0, G23 is 1,
    // C29 is 2 and C54 is 25. C26 sits in between but takes the responsible person from the
    // institution and uses up no slot. Adding a box in the middle shifts every later number, both
    // here and in the list of parameters passed for this key.
    t["AdmRepAdm"] = {
        Escribir("C6", Valor(CodigoInstitucion)),
        Escribir("C8", Institucion()),
        Escribir("C12", Valor(RedInstitucion)),
        Escribir("C10", Valor(PaisInstitucion)),
        Escribir("F10", Valor(DepartamentoInstitucion)),
        Escribir("C14", Valor(MunicipioInstitucion)),
        Escribir("C17", Valor(DireccionInstitucion)),
        Escribir("C19", Valor(TelefonoInstitucion)),
        Escribir("C21", Valor(NivelMaximo)),
        Escribir("F21", Valor(NivelMinimo)),
        Escribir("C23", Parametro(0)),
        Escribir("G23", Parametro(1)),
        Escribir("C26", Valor(NombreResponsable)),
        Escribir("C29", Parametro(2)),
        Escribir("E29", Parametro(3)),
        Escribir("G29", Parametro(4)),
        Escribir("C31", Parametro(5)),
        Escribir("E31", Parametro(6)),
        Escribir("G31", Parametro(7)),
        Escribir("C33", Parametro(8)),
        Escribir("E33", Parametro(9)),
        Escribir("G33", Parametro(10)),
        Escribir("C35", Parametro(11)),
        Escribir("E35", Parametro(12)),
        Escribir("G35", Parametro(13)),
        Escribir("C38", Parametro(14)),
        Escribir("C41", Parametro(15)),
        Escribir("E41", Parametro(16)),
        Escribir("G41", Parametro(17)),
        Escribir("C44", Parametro(18)),
        Escribir("F44", Parametro(19)),
        Escribir("C47", Parametro(20)),
        Escribir("F47", Parametro(21)),
        Escribir("C49", Parametro(22)),
        Escribir("C52", Parametro(23)),
        Escribir("G52", Parametro(24)),
        Escribir("C54", Parametro(25)),
    };
}

// Los documentos del almacén: número, institución, cabecera del documento y, debajo de las
// líneas (se mueven con ellas), el total, la observación y quien imprime.
void DocumentosAlmacen(std::map<QString, DisenoCabecera>& t)
{
    // Takes the cells specific to one document and appends the three that all of them share. Slots
    // 8 and 9 are therefore taken by the common ending (I14 and B16), which is why the lists
    // passed in jump from 7 or lower straight to 10 for D7. A new cell in one of those lists must
    // not reuse 8 or 9 for something else.
    const auto documento = [](std::initializer_list<EscrituraCelda> propias) {
        // Copies the cells out of the initializer list, whose elements live only as long as the
        // call, so the returned layout owns its contents.
        DisenoCabecera cabecera(propias);
        // The loop variable is a copy on purpose: elements of an initializer list are const, so
        // taking them by reference would leave std::move nothing it can move from. With the copy,
        // push_back can take over its contents.
        for (EscrituraCelda celda :
             {Escribir("I14", Parametro(8)), Escribir("B16", Parametro(9)), Escribir("B18", Valor(NombreDispensador))})
            cabecera.push_back(std::move(celda));
        return cabecera;
    };
    // Slot numbers are particular to this key and don't match those of the adjustments below. G5
    // is slot 2 here and 5 there, and row 9 is slots 5 and 6 here but 6 and 7 there. The
    // parameters for one can't be passed to the other.
    t["AlmRepEnt"] = documento({Escribir("I3", Parametro(1)), Escribir("B5", Valor(DepartamentoInstitucion)),
                                Escribir("D5", Valor(RedInstitucion)), Escribir("G5", Parametro(2)),
                                Escribir("B6", Valor(MunicipioInstitucion)), Escribir("D6", Institucion()),
                                Escribir("G6", Parametro(3)), Escribir("B7", Valor(NombreResponsable)),
                                Escribir("D7", Parametro(10)), Escribir("G7", Parametro(4)),
                                Escribir("B9", Parametro(5)), Escribir("E9", Parametro(6))});
    // Los ajustes: el tipo en G5 y el número de documento en G3 (el negativo repite el suyo).
    t["AlmRepPos"] = documento(
        {Escribir("I3", Parametro(1)), Escribir("G3", Parametro(2)), Escribir("B5", Valor(DepartamentoInstitucion)),
         Escribir("D5", Valor(RedInstitucion)), Escribir("G5", Parametro(5)),
         Escribir("B6", Valor(MunicipioInstitucion)), Escribir("D6", Institucion()), Escribir("G6", Parametro(3)),
         Escribir("B7", Valor(NombreResponsable)), Escribir("D7", Parametro(10)), Escribir("G7", Parametro(4)),
         Escribir("B9", Parametro(6)), Escribir("E9", Parametro(7))});
    // Copies the finished layout, so this line has to stay after the one that fills "AlmRepPos";
    // before it, operator[] would create an empty entry and the copy would have no cells. Later
    // changes to one key don't reach the other. Creating the new entry doesn't disturb the source,
    // because std::map keeps references valid on insertion.
    t["AlmRepNeg"] = t["AlmRepPos"];
    // El inventario físico inicial: su fecha se escribe como fecha.
    t["AlmRepIni"] = {Escribir("I3", Parametro(0)),
                      Escribir("B5", Valor(DepartamentoInstitucion)),
                      Escribir("E5", Valor(MunicipioInstitucion)),
                      Escribir("I5", Institucion()),
                      Escribir("B6", Valor(NombreResponsable)),
                      Escribir("E6", Valor(RedInstitucion)),
                      Escribir("I6", ComoFecha(FechaReporte)),
                      Escribir("K11", Parametro(2)),
                      Escribir("C15", Valor(NombreDispensador))};
}

// Una distribución del almacén y el informe mensual del almacén (IMMA e IMMA-F). Los
// totales, la observación y quien imprime están debajo de los datos y bajan con ellos.
// La clasificación del IMMA y del IMMA-F es la de la búsqueda que cargó la grilla
// (ClasificacionReportada), no la que muestre la barra al imprimir.
void DistribucionInformeAlmacen(std::map<QString, DisenoCabecera>& t)
{
    // The closing cells I14, B16 and B18 are the same as in the warehouse documents, but the total
    // and the observation come from slots 5 and 6 instead of 8 and 9. That is why this layout is
    // written out in full rather than through the lambda of DocumentosAlmacen, which isn't visible
    // here either.
    t["DisRepDis"] = {Escribir("B5", Valor(DepartamentoInstitucion)),
                      Escribir("D5", Valor(RedInstitucion)),
                      Escribir("G5", Parametro(0)),
                      Escribir("B6", Valor(MunicipioInstitucion)),
                      Escribir("D6", Institucion()),
                      Escribir("G6", Parametro(1)),
                      Escribir("B7", Valor(NombreResponsable)),
                      Escribir("D7", Parametro(7)),
                      Escribir("G7", Parametro(2)),
                      Escribir("B9", Parametro(3)),
                      Escribir("F9", Parametro(4)),
                      Escribir("I14", Parametro(5)),
                      Escribir("B16", Parametro(6)),
                      Escribir("B18", Valor(NombreDispensador))};
    // No cell here reads a parameter slot: everything comes from named values, so the list of
    // parameters passed when printing has no effect on this header. Whatever the report should
    // show must already be in those values before it is printed.
    t["QumAlmRepImm"] = {Escribir("V3", Valor(ClasificacionReportada)), Escribir("D5", Valor(DepartamentoInstitucion)),
                         Escribir("L5", Valor(MunicipioInstitucion)), Escribir("V5", Institucion()),
                         Escribir("D6", Valor(NombreResponsable)), Escribir("L6", Valor(RedInstitucion)),
                         Escribir("V6", Valor(MesReportado)), Escribir("C17", Valor(NombreDispensador)),
                         // El mes solo no dice de qué año es el informe: la gestión va debajo.
                         Escribir("V7", ComoTexto(GestionActual))};
    // Also without parameter slots. It differs from the plain monthly report in having the source
    // of funds in C5, and in placing the institution and the responsible person in the left
    // column, C8 and C9.
    t["QumAlmRepImf"] = {Escribir("C5", Valor(FuenteReportada)),
                         Escribir("J5", Valor(ClasificacionReportada)),
                         Escribir("C7", Valor(DepartamentoInstitucion)),
                         Escribir("J7", Valor(MunicipioInstitucion)),
                         Escribir("C8", Institucion()),
                         Escribir("J8", Valor(RedInstitucion)),
                         Escribir("C9", Valor(NombreResponsable)),
                         Escribir("J9", Valor(MesReportado)),
                         Escribir("C20", Valor(NombreDispensador))};
    // Unlike the version without values, this one does read parameters: slots 1 to 6 go to row 16
    // in every second column, from G (slot 1) to Q (slot 6). The numbering starts at 1, so a
    // caller that put the first total in slot 0 would shift the whole row by one place.
    t["QumAlmRepImfVal"] = {Escribir("D5", Valor(FuenteReportada)),
                            Escribir("O5", Valor(ClasificacionReportada)),
                            Escribir("D7", Valor(DepartamentoInstitucion)),
                            Escribir("I7", Valor(MunicipioInstitucion)),
                            Escribir("O7", Institucion()),
                            Escribir("D8", Valor(NombreResponsable)),
                            Escribir("I8", Valor(RedInstitucion)),
                            Escribir("O8", Valor(MesReportado)),
                            Escribir("G16", Parametro(1)),
                            Escribir("I16", Parametro(2)),
                            Escribir("K16", Parametro(3)),
                            Escribir("M16", Parametro(4)),
                            Escribir("O16", Parametro(5)),
                            Escribir("Q16", Parametro(6)),
                            Escribir("C20", Valor(NombreDispensador))};
}

// Las listas de la selección (la clasificación filtrada y la sigla del programa P) y, con
// sus ventanas, la programación de necesidades y las solicitudes de cotización y compra.
void SeleccionProgramacionAdquisicion(std::map<QString, DisenoCabecera>& t)
{
    // Only the cells that move between the two selection lists are arguments; the left column B
    // and its rows are fixed inside. Slot 0 feeds the classification and slot 1 the programme in
    // both lists, so the same parameters serve either key.
    const auto seleccion = [](const char* clasificacion, const char* red, const char* institucion,
                              const char* programa) {
        return DisenoCabecera{Escribir(clasificacion, Parametro(0)), Escribir("B5", Valor(DepartamentoInstitucion)),
                              Escribir(red, Valor(RedInstitucion)),  Escribir("B6", Valor(MunicipioInstitucion)),
                              Escribir(institucion, Institucion()),  Escribir("B7", Valor(NombreResponsable)),
                              Escribir(programa, Parametro(1)),      Escribir("B13", Valor(NombreDispensador))};
    };
    t["SelRep"] = seleccion("D3", "D5", "D6", "D7");
    // The right-hand block moves two columns, from D to F, while the classification moves three,
    // from D3 to G3. One common offset would not give both, hence the separate cell names.
    t["SelRepRel"] = seleccion("G3", "F5", "F6", "F7");
    // The slots don't follow the sheet: row 8 reads 2, 3, 6, 5 and 0 from left to right, and slot
    // 1 is up in W3. When a parameter is added or moved, go by the number next to each cell and
    // not by its position in this list.
    t["ProRepCon"] = {Escribir("W3", Parametro(1)),
                      Escribir("C5", Valor(DepartamentoInstitucion)),
                      Escribir("J5", Valor(MunicipioInstitucion)),
                      Escribir("V5", Institucion()),
                      Escribir("C6", Valor(NombreResponsable)),
                      Escribir("J6", Valor(RedInstitucion)),
                      Escribir("V6", Parametro(4)),
                      Escribir("C8", Parametro(2)),
                      Escribir("F8", Parametro(3)),
                      Escribir("K8", Parametro(6)),
                      Escribir("Q8", Parametro(5)),
                      Escribir("W8", Parametro(0)),
                      Escribir("V15", Parametro(7)),
                      Escribir("E19", Valor(NombreDispensador))};
    // Slots 0 to 6 play the same part here and in "AdqRepCom": 0 in row 3, 3 in row 7, 1 and 2 in
    // row 8, 4 and 5 in row 9, and 6 as the total. Only the cells differ, with the right column in
    // H here and in E there, so a change of numbering has to be made in both.
    t["AdqRepCot"] = {Escribir("L3", Parametro(0)), Escribir("B5", Valor(DepartamentoInstitucion)),
                      Escribir("H5", Valor(MunicipioInstitucion)), Escribir("B6", Valor(RedInstitucion)),
                      Escribir("H6", Institucion()), Escribir("B7", Valor(NombreResponsable)),
                      Escribir("H7", Parametro(3)), Escribir("B8", Parametro(1)), Escribir("H8", Parametro(2)),
                      Escribir("B9", Parametro(4)), Escribir("H9", Parametro(5)),
                      // El total de la solicitud, como en la de compra.
                      Escribir("G17", Parametro(6)), Escribir("B20", Valor(NombreDispensador))};
    // Has fewer columns and ends higher than the quotation: the total is in G15 instead of G17 and
    // the user in B19 instead of B20.
    t["AdqRepCom"] = {Escribir("G3", Parametro(0)),
                      Escribir("B5", Valor(DepartamentoInstitucion)),
                      Escribir("E5", Valor(MunicipioInstitucion)),
                      Escribir("B6", Valor(RedInstitucion)),
                      Escribir("E6", Institucion()),
                      Escribir("B7", Valor(NombreResponsable)),
                      Escribir("E7", Parametro(3)),
                      Escribir("B8", Parametro(1)),
                      Escribir("E8", Parametro(2)),
                      Escribir("B9", Parametro(4)),
                      Escribir("E9", Parametro(5)),
                      Escribir("G15", Parametro(6)),
                      Escribir("B19", Valor(NombreDispensador))};
}

// Los monitores: los textos del panel y quien imprime (debajo de los datos). Las celdas de
// la derecha se corren a la izquierda con cada columna de lugar que la clave no tiene.
void Monitoreo(std::map<QString, DisenoCabecera>& t)
{
    // (fila, columna) de la hoja, contadas desde 1.
    const auto celda = [](int fila, int columna, ValorCabecera valor) {
        // The stored cell counts from 0, so 1 is taken from both numbers: celda(3, 9, ...) is cell
        // I3 and is kept as row 2, column 8. Neither argument may be 0, since that would store -1.
        // The cell is built directly because its column is computed, while Escribir is given a
        // cell name as text.
        return EscrituraCelda{fila - 1, columna - 1, false, std::move(valor)};
    };
    // Column a is the outermost on the right and b the inner one; the left values stay in column
    // 2. In the three calls b is a - 3, because both move left together when the sheet loses a
    // place column.
    const auto suministros = [&](int a, int b) {
        // Slots 0 to 8 are each used once, but 2 is out of sequence: it goes to row 7, after 3 to
        // 7 have filled rows 5 and 6. Slot 8 is the one in the left cell of that row.
        return DisenoCabecera{celda(3, a, Parametro(0)), celda(5, 2, Parametro(1)),
                              celda(5, b, Parametro(3)), celda(5, a, Parametro(4)),
                              celda(6, 2, Parametro(5)), celda(6, b, Parametro(6)),
                              celda(6, a, Parametro(7)), celda(7, 2, Parametro(8)),
                              celda(7, b, Parametro(2)), celda(13, 2, Valor(NombreDispensador))};
    };
    t["MonSumES"] = suministros(9, 6);
    t["MonSumMU"] = suministros(8, 5);
    t["MonSumCR"] = suministros(7, 4);
    // Here a single column is enough: n holds the cell of row 3, and rows 5 to 7 use n - 2. With n
    // = 9 that gives I3 and then G5, G6 and G7. A value of 4 would put the right-hand values on
    // column 2, on top of the left ones, so n has to stay above that; the smallest in use is 6,
    // which gives F3 and column D.
    const auto puntos = [&](int n) {
        // Slots 0 to 6 are all used, and as in the supplies monitor slot 2 closes row 7 instead of
        // following slot 1.
        return DisenoCabecera{celda(3, n, Parametro(0)),     celda(5, 2, Parametro(1)),
                              celda(5, n - 2, Parametro(3)), celda(6, 2, Parametro(4)),
                              celda(6, n - 2, Parametro(5)), celda(7, 2, Parametro(6)),
                              celda(7, n - 2, Parametro(2)), celda(13, 2, Valor(NombreDispensador))};
    };
    t["MonPunES"] = puntos(9);
    // The suffix settles the width: CRU and MUR have the same number of columns and share 8, while
    // MUU and CRR share 7. If the sheet behind one suffix gains or loses a column, only its own
    // number should change.
    t["MonPunCRU"] = puntos(8);
    t["MonPunMUU"] = puntos(7);
    t["MonPunMUR"] = puntos(8);
    t["MonPunCRR"] = puntos(7);
    t["MonPunSEDES"] = puntos(6);
    // Everything is in column B, so there is no right-hand column to shift. Slots 6 and 5 are
    // crossed with respect to the rows: row 10 takes 6 and row 11 takes 5.
    t["MonSupInd"] = {celda(5, 2, Valor(DepartamentoInstitucion)),
                      celda(6, 2, Valor(RedInstitucion)),
                      celda(7, 2, Valor(MunicipioInstitucion)),
                      celda(8, 2, Parametro(4)),
                      celda(10, 2, Parametro(6)),
                      celda(11, 2, Parametro(5)),
                      celda(17, 2, Valor(NombreDispensador))};
    // La clasificación y el trimestre en la columna "a"; los valores de la derecha, una antes.
    const auto supervisiones = [&](int a) {
        // Rows 3 and 9 reach column a, while rows 5, 6 and 8 stop one column before it. With a = 8
        // that means H3 and H9 against G5, G6 and G8. The slots go 0, 1, 2, 3 and then 5, so row 9
        // pairs slot 3 on the left with slot 5 on the right.
        return DisenoCabecera{celda(3, a, Parametro(0)),
                              celda(5, 2, Valor(DepartamentoInstitucion)),
                              celda(5, a - 1, Valor(RedInstitucion)),
                              celda(6, 2, Valor(MunicipioInstitucion)),
                              celda(6, a - 1, Institucion()),
                              celda(8, 2, Parametro(1)),
                              celda(8, a - 1, Parametro(2)),
                              celda(9, 2, Parametro(3)),
                              celda(9, a, Parametro(5)),
                              celda(15, 2, Valor(NombreDispensador))};
    };
    // Each number is one less than the one given to puntos for the same suffix: ES is 8 here and 9
    // there, SEDES is 5 here and 6 there. The two groups of calls lose columns in the same steps.
    t["MonSupAgrES"] = supervisiones(8);
    t["MonSupAgrCRU"] = supervisiones(7);
    t["MonSupAgrMUU"] = supervisiones(6);
    t["MonSupAgrMUR"] = supervisiones(7);
    t["MonSupAgrCRR"] = supervisiones(6);
    t["MonSupAgrSEDES"] = supervisiones(5);
}

// Las matrices de cuentas del resumen de los puntos: la institución, el título (criterio y
// gestión) y quien imprime debajo de los datos.
void MatricesPuntos(std::map<QString, DisenoCabecera>& t)
{
    // Las dos con la misma cabecera; la del uso lleva la columna derecha en H.
    const auto matriz = [](const char* derecha5, const char* derecha6, const char* derecha7) {
        // The left column is fixed at B, and only the three right-hand cells come in as arguments.
        // The block takes rows 5 to 7 on the left and 5 and 6 on the right, which leaves the right
        // cell of row 7 for the title in slot 0.
        DisenoCabecera cabecera = BloqueInstitucion("B5", derecha5, "B6", derecha6, "B7");
        cabecera.push_back(Escribir(derecha7, Parametro(0)));
        cabecera.push_back(Escribir("B15", Valor(NombreDispensador)));
        return cabecera;
    };
    t["QumPunRepPun"] = matriz("F5", "F6", "F7");
    t["QumPunRepUso"] = matriz("H5", "H6", "H7");
}

// Los reportes de los puntos de información (IMM, RAA y CPT, individuales y agrupados). El
// individual muestra el punto y su representante donde el consolidado muestra la
// institución; las cuentas de puntos y quien imprime están debajo de los datos.
void ReportesPuntos(std::map<QString, DisenoCabecera>& t)
{
    // Slots 1 and 2 carry the point and its representative in V5 and D6. "QumRepImm" fills the
    // same cells, but with other slot numbers, so the parameters of the two can't be exchanged.
    t["QumPunRepImm"] = {Escribir("V3", Parametro(0)),
                         Escribir("D5", Valor(DepartamentoInstitucion)),
                         Escribir("L5", Valor(MunicipioInstitucion)),
                         Escribir("V5", Parametro(1)),
                         Escribir("D6", Parametro(2)),
                         Escribir("L6", Valor(RedInstitucion)),
                         Escribir("V6", Parametro(3)),
                         Escribir("F17", Parametro(4)),
                         Escribir("L17", Parametro(5)),
                         Escribir("S17", Parametro(6)),
                         Escribir("C19", Valor(NombreDispensador))};
    // Since the institution and the month come from named values, only slots 0 and 1 are left: the
    // classification cell in W3 and M15, on the same row as the user.
    t["QumPunRepImmAgr"] = {Escribir("W3", Parametro(0)),
                            Escribir("C5", Valor(DepartamentoInstitucion)),
                            Escribir("M5", Valor(MunicipioInstitucion)),
                            Escribir("W5", Institucion()),
                            Escribir("C6", Valor(NombreResponsable)),
                            Escribir("M6", Valor(RedInstitucion)),
                            Escribir("W6", Valor(MesReportado)),
                            Escribir("C15", Valor(NombreDispensador)),
                            Escribir("M15", Parametro(1))};
    // The responsible person is on the right, in F7, because B7 is taken by slot 1. This breaks
    // the usual order of the block, so the cells are listed one by one.
    t["QumPunRepRaaAgr"] = {Escribir("G3", Parametro(0)),
                            Escribir("B5", Valor(DepartamentoInstitucion)),
                            Escribir("F5", Valor(MunicipioInstitucion)),
                            Escribir("B6", Valor(RedInstitucion)),
                            Escribir("F6", Institucion()),
                            Escribir("B7", Parametro(1)),
                            Escribir("F7", Valor(NombreResponsable)),
                            Escribir("B8", Valor(MesReportado)),
                            Escribir("B15", Valor(NombreDispensador)),
                            Escribir("H15", Parametro(2))};
    // El período del CPT de un punto va como fecha; el del agrupado, como el texto que muestra.
    t["QumPunRepCpt"] = {Escribir("Y3", Parametro(0)),
                         Escribir("D5", Valor(DepartamentoInstitucion)),
                         Escribir("O5", Valor(MunicipioInstitucion)),
                         Escribir("Y5", Parametro(1)),
                         Escribir("D6", Parametro(2)),
                         Escribir("O6", Valor(RedInstitucion)),
                         Escribir("Y6", Parametro(4)),
                         Escribir("E7", ComoFecha(FechaInicio)),
                         Escribir("I7", ComoFecha(FechaFin)),
                         Escribir("O7", Parametro(3)),
                         Escribir("Y7", Parametro(5)),
                         Escribir("F19", Parametro(6)),
                         Escribir("N19", Parametro(7)),
                         Escribir("W19", Parametro(8)),
                         Escribir("J21", Valor(NombreDispensador))};
    // Slots 5 and 6 fill C7 and G7 with the period as text, and slot 2 goes below the data in Q19,
    // beside the user. The numbers in row 7 run 5, 6, 1 and 4 from left to right, so they give no
    // hint of the position on the sheet.
    t["QumPunRepCptAgr"] = {Escribir("Z3", Parametro(0)),
                            Escribir("C5", Valor(DepartamentoInstitucion)),
                            Escribir("O5", Valor(MunicipioInstitucion)),
                            Escribir("Z5", Institucion()),
                            Escribir("C6", Valor(NombreResponsable)),
                            Escribir("O6", Valor(RedInstitucion)),
                            Escribir("Z6", Parametro(3)),
                            Escribir("C7", Parametro(5)),
                            Escribir("G7", Parametro(6)),
                            Escribir("O7", Parametro(1)),
                            Escribir("Z7", Parametro(4)),
                            Escribir("E19", Valor(NombreDispensador)),
                            Escribir("Q19", Parametro(2))};
}

// El IMM-F y el CPT-F de un punto, sin y con costos: la fuente, la clasificación, el punto y
// su período arriba; los totales de los costos, las cuentas de puntos y quien imprime abajo.
void ReportesFuentePuntos(std::map<QString, DisenoCabecera>& t)
{
    // Slots 0 to 4 have the same role in the four layouts of this function: 4 at the top left, 0
    // at the top right, 1 the point, 2 its representative and 3 its period. From 5 on they part
    // ways: here 5 to 7 go below the data, in J18 to J20, while in the two CPT-F layouts they fill
    // cells in rows 7 to 9.
    t["QumPunRepImf"] = {Escribir("C5", Parametro(4)),
                         Escribir("J5", Parametro(0)),
                         Escribir("C7", Valor(DepartamentoInstitucion)),
                         Escribir("J7", Valor(MunicipioInstitucion)),
                         Escribir("C8", Parametro(1)),
                         Escribir("J8", Valor(RedInstitucion)),
                         Escribir("C9", Parametro(2)),
                         Escribir("J9", Parametro(3)),
                         Escribir("J18", Parametro(5)),
                         Escribir("J19", Parametro(6)),
                         Escribir("J20", Parametro(7)),
                         Escribir("B22", Valor(NombreDispensador))};
    // Keeps slots 0 to 7 of the layout without costs and adds 8 to 13 for the totals in row 16.
    // The added numbers come after the existing ones even though their row is above row 20, where
    // slots 5 to 7 are written, so the sheet order and the slot order differ.
    t["QumPunRepImfVal"] = {Escribir("D5", Parametro(4)),
                            Escribir("O5", Parametro(0)),
                            Escribir("D7", Valor(DepartamentoInstitucion)),
                            Escribir("I7", Valor(MunicipioInstitucion)),
                            Escribir("O7", Parametro(1)),
                            Escribir("D8", Parametro(2)),
                            Escribir("I8", Valor(RedInstitucion)),
                            Escribir("O8", Parametro(3)),
                            Escribir("G16", Parametro(8)),
                            Escribir("I16", Parametro(9)),
                            Escribir("K16", Parametro(10)),
                            Escribir("M16", Parametro(11)),
                            Escribir("O16", Parametro(12)),
                            Escribir("Q16", Parametro(13)),
                            Escribir("I20", Parametro(5)),
                            Escribir("K20", Parametro(6)),
                            Escribir("M20", Parametro(7)),
                            Escribir("C22", Valor(NombreDispensador))};
    // Slots 5 and 6 are in column S and slot 7 in H9; the three cells of row 20 take 8, 9 and 10.
    // All three sets would move if a new parameter were inserted before them.
    t["QumPunRepCpf"] = {Escribir("C5", Parametro(4)),
                         Escribir("N5", Parametro(0)),
                         Escribir("C7", Valor(DepartamentoInstitucion)),
                         Escribir("H7", Valor(MunicipioInstitucion)),
                         Escribir("S7", Parametro(5)),
                         Escribir("C8", Parametro(1)),
                         Escribir("H8", Valor(RedInstitucion)),
                         Escribir("S8", Parametro(6)),
                         Escribir("C9", Parametro(2)),
                         Escribir("H9", Parametro(7)),
                         Escribir("Q9", Parametro(3)),
                         Escribir("C20", Parametro(8)),
                         Escribir("H20", Parametro(9)),
                         Escribir("N20", Parametro(10)),
                         Escribir("D22", Valor(NombreDispensador))};
    // Adds slots 11 to 17 to those of the layout without costs, which keep their numbers in other
    // cells. The totals go every second column from G to O, but then jump three to R and end in T,
    // so their columns can't be worked out with one fixed step.
    t["QumPunRepCpfVal"] = {Escribir("D5", Parametro(4)),
                            Escribir("Q5", Parametro(0)),
                            Escribir("D7", Valor(DepartamentoInstitucion)),
                            Escribir("J7", Valor(MunicipioInstitucion)),
                            Escribir("Q7", Parametro(1)),
                            Escribir("D8", Parametro(2)),
                            Escribir("J8", Valor(RedInstitucion)),
                            Escribir("Q8", Parametro(5)),
                            Escribir("D9", Parametro(7)),
                            Escribir("J9", Parametro(3)),
                            Escribir("Q9", Parametro(6)),
                            Escribir("G18", Parametro(11)),
                            Escribir("I18", Parametro(12)),
                            Escribir("K18", Parametro(13)),
                            Escribir("M18", Parametro(14)),
                            Escribir("O18", Parametro(15)),
                            Escribir("R18", Parametro(16)),
                            Escribir("T18", Parametro(17)),
                            Escribir("E22", Parametro(8)),
                            Escribir("J22", Parametro(9)),
                            Escribir("O22", Parametro(10)),
                            Escribir("E24", Valor(NombreDispensador))};
}

// Los reportes de la ventana de reportes del almacén y el de las fechas de vencimiento:
// la clasificación de la búsqueda, la institución, lo propio de cada clave y, debajo de los
// datos (bajan con ellos), los totales y quien imprime.
void ReportesAlmacen(std::map<QString, DisenoCabecera>& t)
{
    // Held once because several layouts of this function write it. It is const, so using it in one
    // layout can't empty it for the next, and the lambda below may capture it by reference because
    // it is called only inside this function.
    const ValorCabecera dispensador = Valor(NombreDispensador);
    // Joins three pieces in order: the classification cell, the five cells of the institution, and
    // the source with the user. Each inner pair of braces is a small layout of its own, even when
    // it holds a single cell. The eight arguments are all text, so the compiler won't notice two
    // of them exchanged.
    const auto gestion = [&](const char* clasificacion, const char* departamento, const char* red,
                             const char* municipio, const char* institucion, const char* responsable,
                             const char* fuente, const char* usuario) {
        return Juntar({{Escribir(clasificacion, Parametro(0))},
                       BloqueInstitucion(departamento, red, municipio, institucion, responsable),
                       {Escribir(fuente, Parametro(1)), Escribir(usuario, dispensador)}});
    };
    t["AlmRepGmo"] = gestion("K3", "C5", "K5", "C6", "K6", "C7", "K7", "C15");
    // The same cells as "AlmRepGmo" moved one column to the right: C becomes D and K becomes L,
    // with the rows unchanged.
    t["AlmRepGco"] = gestion("L3", "D5", "L5", "D6", "L6", "D7", "L7", "D15");
    // Can't go through the lambda above: row 7 has two parameters on the right (G7 and J7) and
    // there is a further one in K12, below the header rows.
    t["AlmRepPmo"] = Juntar({{Escribir("H3", Parametro(0))},
                             BloqueInstitucion("D5", "H5", "D6", "H6", "D7"),
                             {Escribir("G7", Parametro(1)), Escribir("J7", Parametro(2)), Escribir("K12", Parametro(3)),
                              Escribir("D16", dispensador)}});
    t["AlmRepCos"] = Juntar({{Escribir("E3", Parametro(0))},
                             BloqueInstitucion("C5", "E5", "C6", "E6", "C7"),
                             {Escribir("C13", dispensador)}});
    // Starts from the layout of "AlmRepCos" and adds one cell, so it has to come after that key is
    // filled; otherwise it would hold only E7. The extra cell reads slot 4, not 1, so the caller
    // has to supply at least five parameters for it to be reached.
    t["AlmRepSdo"] = Juntar({t["AlmRepCos"], {Escribir("E7", Parametro(4))}});
    // Los lotes: el municipio en la fila 5 y la red en la 6.
    t["AlmRepLot"] = {Escribir("M3", Parametro(0)),
                      Escribir("C5", Valor(DepartamentoInstitucion)),
                      Escribir("J5", Valor(MunicipioInstitucion)),
                      Escribir("M5", Institucion()),
                      Escribir("C6", Valor(NombreResponsable)),
                      Escribir("J6", Valor(RedInstitucion)),
                      Escribir("C12", dispensador)};
    // The right side of row 7 is free after the institution block, and slot 1 goes there, as in
    // the layouts made by the lambda above.
    t["AlmRepInv"] = Juntar({{Escribir("H3", Parametro(0))},
                             BloqueInstitucion("B5", "E5", "B6", "E6", "B7"),
                             {Escribir("E7", Parametro(1)), Escribir("B15", dispensador)}});
    // Not the inventory above with one more cell: the municipality is in row 5 and the network in
    // row 6, the responsible person moves up to B6, and slot 1 goes to I6. Slot 2 is the
    // additional value, in K11, which moves with the data.
    t["AlmRepInvVal"] = {Escribir("I3", Parametro(0)),
                         Escribir("B5", Valor(DepartamentoInstitucion)),
                         Escribir("D5", Valor(MunicipioInstitucion)),
                         Escribir("I5", Institucion()),
                         Escribir("B6", Valor(NombreResponsable)),
                         Escribir("D6", Valor(RedInstitucion)),
                         Escribir("I6", Parametro(1)),
                         Escribir("K11", Parametro(2)),
                         Escribir("B15", dispensador)};
    // Las fechas de vencimiento: la clasificación es la ranura 1 y el rango de meses la 0.
    t["AlmRepVen"] = Juntar({{Escribir("E3", Parametro(1))},
                             BloqueInstitucion("B5", "E5", "B6", "E6", "B7"),
                             {Escribir("E7", Parametro(0)), Escribir("B15", dispensador)}});
    // The three contact lists have no classification in row 3, so slot 0 is free and goes to E7.
    // In most of the other layouts of this function slot 0 is the row 3 cell.
    const DisenoCabecera contactos = Juntar({BloqueInstitucion("B5", "E5", "B6", "E6", "B7"),
                                             {Escribir("E7", Parametro(0)), Escribir("B13", dispensador)}});
    // Each key receives its own copy of the layout, so one of the three can later be given a
    // different header without touching the others.
    for (const char* clave : {"AlmRepPro", "AlmRepRec", "AlmRepRep"}) t[clave] = contactos;
}

// Los inventarios por lote o por fecha de vencimiento (IFV) de los puntos y el consolidado
// (IFVC): las dos formas escriben las mismas celdas y sólo corren a la columna H las de la
// derecha de las filas 5 a 7. Las cuentas y quien imprime están debajo de los datos.
void InventariosVencimiento(std::map<QString, DisenoCabecera>& t)
{
    // El IFV de un punto muestra el punto y su representante donde el consolidado muestra
    // la institución y su responsable.
    const auto individual = [](const char* municipio, const char* institucion, const char* mes, bool punto) {
        // The flag changes the source of the values, not their cells. The trap is slot 1: for a
        // point it is the point itself, in the institution cell, and the month comes from
        // MesReportado; for the consolidated report it is the month cell. In the same way slot 2
        // goes to B7 in the first case and to B15 in the second. The row 15 counts come from named
        // values for a point and from slots 2, 3 and 4 for the consolidated one.
        return DisenoCabecera{Escribir("H3", Parametro(0)),
                              Escribir("B5", Valor(DepartamentoInstitucion)),
                              Escribir(municipio, Valor(MunicipioInstitucion)),
                              Escribir("B6", Valor(RedInstitucion)),
                              Escribir(institucion, punto ? Parametro(1) : Institucion()),
                              Escribir("B7", punto ? Parametro(2) : Valor(NombreResponsable)),
                              Escribir(mes, punto ? Valor(MesReportado) : Parametro(1)),
                              Escribir("B15", punto ? Valor(PuntosRegistrados) : Parametro(2)),
                              Escribir("D15", punto ? Valor(PuntosReportados) : Parametro(3)),
                              Escribir("I15", punto ? Valor(PuntosConsolidados) : Parametro(4)),
                              Escribir("B17", Valor(NombreDispensador))};
    };
    // The flag has to agree with the key by hand: true for the QumPunRep keys and false for the
    // QumRep ones. A wrong flag would still fill every cell, but with parameters meant for other
    // places.
    t["QumPunRepIfvLot"] = individual("E5", "E6", "E7", true);
    t["QumPunRepIfvFch"] = individual("H5", "H6", "H7", true);
    t["QumRepIfvLot"] = individual("E5", "E6", "E7", false);
    t["QumRepIfvFch"] = individual("H5", "H6", "H7", false);
    // A single layout serves both grouped forms, with no shift of the right column between lot and
    // expiry date. Slot 1 is written in F13, on the same row as the user.
    const DisenoCabecera agrupado = {Escribir("K3", Parametro(0)),
                                     Escribir("C5", Valor(DepartamentoInstitucion)),
                                     Escribir("H5", Valor(MunicipioInstitucion)),
                                     Escribir("C6", Valor(RedInstitucion)),
                                     Escribir("H6", Institucion()),
                                     Escribir("C7", Valor(NombreResponsable)),
                                     Escribir("H7", Valor(MesReportado)),
                                     Escribir("B13", Valor(NombreDispensador)),
                                     Escribir("F13", Parametro(1))};
    t["QumPunRepIfvLotAgr"] = agrupado;
    t["QumPunRepIfvFchAgr"] = agrupado;
}

// Los reportes consolidados de la institución: el IMMC y el CPTC (las celdas del IMM y del CPT
// de un punto con la institución y su responsable), el IMMC-F y el CPTC-F sin y con costos, y
// el Kardex y los movimientos de suministros. Las cuentas de puntos, los totales y quien
// imprime están debajo de los datos y bajan con ellos. Los niveles del CPTC son los guardados
// con el reporte (la recarga de la institución no los toca).
void CabecerasConsolidadas(std::map<QString, DisenoCabecera>& t)
{
    // The cells match "QumPunRepImm" one by one, but the institution and its responsible person
    // replace slots 1 and 2, so the remaining slots move down by two. V6 goes from 3 to 1, and
    // F17, L17 and S17 go from 4, 5 and 6 to 2, 3 and 4.
    t["QumRepImm"] = {Escribir("V3", Parametro(0)),
                      Escribir("D5", Valor(DepartamentoInstitucion)),
                      Escribir("L5", Valor(MunicipioInstitucion)),
                      Escribir("V5", Institucion()),
                      Escribir("D6", Valor(NombreResponsable)),
                      Escribir("L6", Valor(RedInstitucion)),
                      Escribir("V6", Parametro(1)),
                      Escribir("F17", Parametro(2)),
                      Escribir("L17", Parametro(3)),
                      Escribir("S17", Parametro(4)),
                      Escribir("C19", Valor(NombreDispensador))};
    // Two more slots disappear than in the IMM, because Y6 and Y7 take the stored levels from
    // named values. O7 therefore goes from slot 3 to 1, but the counts in row 19 drop by four,
    // from 6, 7 and 8 to 2, 3 and 4.
    t["QumRepCpt"] = {Escribir("Y3", Parametro(0)),
                      Escribir("D5", Valor(DepartamentoInstitucion)),
                      Escribir("O5", Valor(MunicipioInstitucion)),
                      Escribir("Y5", Institucion()),
                      Escribir("D6", Valor(NombreResponsable)),
                      Escribir("O6", Valor(RedInstitucion)),
                      Escribir("Y6", Valor(NivelMaximoReportado)),
                      Escribir("E7", ComoFecha(FechaInicio)),
                      Escribir("I7", ComoFecha(FechaFin)),
                      Escribir("O7", Parametro(1)),
                      Escribir("Y7", Valor(NivelMinimoReportado)),
                      Escribir("F19", Parametro(2)),
                      Escribir("N19", Parametro(3)),
                      Escribir("W19", Parametro(4)),
                      Escribir("J21", Valor(NombreDispensador))};
    // Compared with "QumPunRepImf", slot 0 stays the same and those from 3 up drop by two: the
    // source is 2 instead of 4, the month cell J9 is 1 instead of 3, and J18 to J20 are 3 to 5
    // instead of 5 to 7.
    t["QumRepImf"] = {Escribir("C5", Parametro(2)),
                      Escribir("J5", Parametro(0)),
                      Escribir("C7", Valor(DepartamentoInstitucion)),
                      Escribir("J7", Valor(MunicipioInstitucion)),
                      Escribir("C8", Institucion()),
                      Escribir("J8", Valor(RedInstitucion)),
                      Escribir("C9", Valor(NombreResponsable)),
                      Escribir("J9", Parametro(1)),
                      Escribir("J18", Parametro(3)),
                      Escribir("J19", Parametro(4)),
                      Escribir("J20", Parametro(5)),
                      Escribir("B22", Valor(NombreDispensador))};
    // The same drop of two applies to the totals: row 16 runs from slot 6 in G to slot 11 in Q,
    // where the point's report uses 8 to 13. The first six slots are shared with the layout
    // without costs.
    t["QumRepImfVal"] = {Escribir("D5", Parametro(2)),
                         Escribir("O5", Parametro(0)),
                         Escribir("D7", Valor(DepartamentoInstitucion)),
                         Escribir("I7", Valor(MunicipioInstitucion)),
                         Escribir("O7", Institucion()),
                         Escribir("D8", Valor(NombreResponsable)),
                         Escribir("I8", Valor(RedInstitucion)),
                         Escribir("O8", Parametro(1)),
                         Escribir("G16", Parametro(6)),
                         Escribir("I16", Parametro(7)),
                         Escribir("K16", Parametro(8)),
                         Escribir("M16", Parametro(9)),
                         Escribir("O16", Parametro(10)),
                         Escribir("Q16", Parametro(11)),
                         Escribir("I20", Parametro(3)),
                         Escribir("K20", Parametro(4)),
                         Escribir("M20", Parametro(5)),
                         Escribir("C22", Valor(NombreDispensador))};
    // S7, S8 and H9 take slots 3, 4 and 5, and row 20 takes 6, 7 and 8. These are the numbers of
    // the point's CPT-F less two, in the same cells.
    t["QumRepCpf"] = {Escribir("C5", Parametro(2)),
                      Escribir("N5", Parametro(0)),
                      Escribir("C7", Valor(DepartamentoInstitucion)),
                      Escribir("H7", Valor(MunicipioInstitucion)),
                      Escribir("S7", Parametro(3)),
                      Escribir("C8", Institucion()),
                      Escribir("H8", Valor(RedInstitucion)),
                      Escribir("S8", Parametro(4)),
                      Escribir("C9", Valor(NombreResponsable)),
                      Escribir("H9", Parametro(5)),
                      Escribir("Q9", Parametro(1)),
                      Escribir("C20", Parametro(6)),
                      Escribir("H20", Parametro(7)),
                      Escribir("N20", Parametro(8)),
                      Escribir("D22", Valor(NombreDispensador))};
    // Shares slots 0 to 8 with the layout without costs and adds 9 to 15 for the totals in row 18,
    // with the same jump from O to R as in the point's report. A parameter added to the common
    // part would push all seven totals along.
    t["QumRepCpfVal"] = {Escribir("D5", Parametro(2)),
                         Escribir("Q5", Parametro(0)),
                         Escribir("D7", Valor(DepartamentoInstitucion)),
                         Escribir("J7", Valor(MunicipioInstitucion)),
                         Escribir("Q7", Institucion()),
                         Escribir("D8", Valor(NombreResponsable)),
                         Escribir("J8", Valor(RedInstitucion)),
                         Escribir("Q8", Parametro(3)),
                         Escribir("D9", Parametro(5)),
                         Escribir("J9", Parametro(1)),
                         Escribir("Q9", Parametro(4)),
                         Escribir("G18", Parametro(9)),
                         Escribir("I18", Parametro(10)),
                         Escribir("K18", Parametro(11)),
                         Escribir("M18", Parametro(12)),
                         Escribir("O18", Parametro(13)),
                         Escribir("R18", Parametro(14)),
                         Escribir("T18", Parametro(15)),
                         Escribir("E22", Parametro(6)),
                         Escribir("J22", Parametro(7)),
                         Escribir("O22", Parametro(8)),
                         Escribir("E24", Valor(NombreDispensador))};
    // El Kardex escribe la concentración del suministro en la celda de los puntos consolidados.
    t["QumRepKar"] = {Escribir("C5", Valor(CodigoSuministro)),   Escribir("G5", Valor(NombreSuministro)),
                      Escribir("M5", Valor(CostoSuministro)),    Escribir("E7", Valor(FormaSuministro)),
                      Escribir("J7", Valor(PuntosConsolidados)), Escribir("D15", Valor(NombreDispensador))};
    // Four slots on three rows: 0 in K3, 1 in K7, and 2 and 3 on the two sides of row 8. The
    // remaining cells come from the institution and the user.
    t["QumRepMovInd"] = {Escribir("K3", Parametro(0)),          Escribir("C5", Valor(DepartamentoInstitucion)),
                         Escribir("K5", Valor(RedInstitucion)), Escribir("C6", Valor(MunicipioInstitucion)),
                         Escribir("K6", Institucion()),         Escribir("C7", Valor(NombreResponsable)),
                         Escribir("K7", Parametro(1)),          Escribir("C8", Parametro(2)),
                         Escribir("K8", Parametro(3)),          Escribir("C16", Valor(NombreDispensador))};
    // A copy of the entry just filled, so the order of these two assignments matters, and a later
    // difference between the individual and the grouped form would have to be set after this line.
    t["QumRepMovAgr"] = t["QumRepMovInd"];
}

// The order of the calls is free as things stand: no key is filled by two functions, and a layout
// copied from another key takes it from the same function. A key repeated by mistake would give no
// error; the later assignment would replace the earlier layout. A new filling function has no
// effect until it is called here.
std::map<QString, DisenoCabecera> TablaReporte()
{
    std::map<QString, DisenoCabecera> t;
    ListasAdministracion(t);
    DatosAdministrativos(t);
    DocumentosAlmacen(t);
    DistribucionInformeAlmacen(t);
    ReportesAlmacen(t);
    SeleccionProgramacionAdquisicion(t);
    Monitoreo(t);
    MatricesPuntos(t);
    ReportesPuntos(t);
    ReportesFuentePuntos(t);
    InventariosVencimiento(t);
    CabecerasConsolidadas(t);
    return t;
}

}  // namespace

// Gives back a pointer to the layout inside the table, or null if the key has none. The caller
// doesn't own it and must not delete it; it stays valid until the program's static objects are
// destroyed. Since null is a normal answer for an unknown key, it has to be checked before it is
// used.
const DisenoCabecera* BuscarDisenoReporte(const QString& clave)
{
    // Built on the first call and reused afterwards; the language guarantees a single
    // initialization even if two threads arrive together. As it happens only once, layouts must
    // describe where a value is found and not carry the value of one print: a text worked out here
    // would stay frozen for all later reports.
    static const std::map<QString, DisenoCabecera> tabla = TablaReporte();
    // find leaves the table as it is, while operator[] would insert an empty layout for an unknown
    // key and isn't available on a const map. The match is exact and case-sensitive: "AdmRep" is
    // found, "admrep" is not.
    const auto it = tabla.find(clave);
    return it == tabla.end() ? nullptr : &it->second;
}

// Joins the type of request and the supplies into one text, leaving the supplies out when they are
// "0". With "X" and "0" the result is "X"; with "X" and "3" it is "X, 3".
QString TipoSolicitudReporte(const QString& tipo, const QString& suministros)
{
    // The comparison is made on the text and not on a number, so only exactly "0" counts as none.
    // "00" would be added as it is, and an empty text would leave the type followed by a comma and
    // a space.
    if (suministros == QLatin1String("0")) return tipo;
    return tipo + QStringLiteral(", ") + suministros;
}
