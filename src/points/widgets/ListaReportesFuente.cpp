/*
 * Lists the saved reports of a point for one source code and hands the chosen one to whoever is
 * registered under that code. The constructor resolves the code once, and the resulting entry
 * decides the search columns, the query, the grid layout and which receiver method gets the row.
 * Cargar fills the grid and Entregar later reads it back by column position, so titles, widths,
 * query and Entregar must keep the same column order.
 */
#include "points/widgets/ListaReportesFuente.h"

#include "platform/widgets/Grilla.h"
#include "points/ReportesFuentePuntos.h"
#include "shared/ReceptorReportesFuente.h"
#include "shared/Receptores.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/BarraLista.h"

namespace {

// The columns of width 0 take no room on screen, but Entregar still reads the ids and the
// representative from them, so they can't be dropped.
const QStringList kTitulosListaImf =
    {"Id",    "Nro",  "Punto de Información", "Mes", "F. / Reposición", "Reg.", "Rep.", "Con.", "Representante",
     "FinId", "PrgId"};
const QList<int> kAnchosListaImf = {0, 0, 2080, 1100, 2000, 500, 500, 500, 0, 0, 0};
// NivMax and NivMin occupy columns 8 and 9 here, which moves Representante from 8 to 10 and the
// two ids from 9 and 10 to 11 and 12.
const QStringList kTitulosListaCpf = {"Id",
                                      "Nro",
                                      "Punto de Información",
                                      "Trimestre",
                                      "F. / Reposición",
                                      "Reg.",
                                      "Rep.",
                                      "Con.",
                                      "NivMax",
                                      "NivMin",
                                      "Representante",
                                      "FinId",
                                      "PrgId"};
const QList<int> kAnchosListaCpf = {0, 0, 2150, 1400, 1700, 500, 500, 500, 0, 0, 0, 0, 0};
constexpr int kColumnaFuenteLista = 4;

}  // namespace

ListaReportesFuente::ListaReportesFuente(const char* nombre, const QString& titulo, const QString& codigo)
    : ListaDocumentosGuardados(QString::fromLatin1(nombre), titulo, QString()),
      codigo_(codigo),
      fuente_(CodigoFuenteDe(codigo))
{}

void ListaReportesFuente::LlenarColumnas()
{
    // Un código que no es de una fuente no lista nada.
    if (!fuente_) return;
    QStringList columnas = {QStringLiteral("Punto de Inf."),
                            fuente_->tipo == FamiliaFuente::Imf ? QStringLiteral("Mes") : QStringLiteral("Trimestre")};
    if (fuente_->fuente == FuenteInforme::P) columnas << QStringLiteral("Programa");
    barra_->LlenarColumnas(columnas, 1);
}

void ListaReportesFuente::Cargar(bool buscar)
{
    if (!fuente_) return;
    const bool imf = fuente_->tipo == FamiliaFuente::Imf;
    std::optional<BusquedaListaFuente> busqueda;
    // Without a search the optional stays empty, which is distinct from searching for an empty
    // text.
    if (buscar) busqueda = BusquedaListaFuente{barra_->Columna(), barra_->Texto()};
    CargarDocumentos(imf ? kTitulosListaImf : kTitulosListaCpf, imf ? kAnchosListaImf : kAnchosListaCpf,
                     ConsultaListaFuente(*fuente_, GestionActual, busqueda), buscar,
                     imf ? QStringLiteral("No hay (IMM-F) registrados.")
                         : QStringLiteral("No hay (CPT-F) registrados."),
                     imf ? QStringLiteral("No hay (IMM-F) con esa búsqueda.")
                         : QStringLiteral("No hay (CPT-F) con esa búsqueda."));
    // Las filas de S, V y todas son las mismas; sólo cambia el nombre de la fuente que se ve.
    QString texto;
    // P leaves early so that its rows keep the text the query brought in that column.
    switch (fuente_->fuente) {
    case FuenteInforme::S: texto = NombreFuenteS; break;
    case FuenteInforme::V: texto = NombreFuenteV; break;
    case FuenteInforme::Todas: texto = QStringLiteral("TODAS"); break;
    case FuenteInforme::P: return;
    }
    // Row 0 holds the titles, so with 4 rows only 1 to 3 are rewritten. Entregar passes this same
    // text on as the source.
    for (int fila = 1; fila < grilla_->Filas(); ++fila) grilla_->FijarTexto(fila, kColumnaFuenteLista, texto);
}

void ListaReportesFuente::Entregar(int fila)
{
    // The receiver is looked up at delivery time; if none is registered under the code, the row
    // goes nowhere.
    auto* receptor = ReceptoresRegistrados<ReceptorReportesFuente>::Buscar(codigo_);
    if (!receptor || !fuente_) return;
    const auto celda = [this, fila](int columna) { return grilla_->Texto(fila, columna); };
    const auto numero = [&celda](int columna) { return celda(columna).toInt(); };
    if (fuente_->tipo == FamiliaFuente::Imf)
        receptor->CargarImf(numero(0), numero(1), celda(2), celda(3), celda(4), numero(5), numero(6), numero(7),
                            celda(8), numero(9), numero(10));
    else
        receptor->CargarCpf(numero(0), numero(1), celda(2), celda(3), celda(4), numero(5), numero(6), numero(7),
                            celda(8), celda(9), celda(10), numero(11), numero(12));
}

// The family code is put back only while VentanaActual still holds this list's code, so a value
// set meanwhile by another window survives.
void ListaReportesFuente::reject()
{
    // También Esc y el botón de cierre: "&Nuevo" del visor sólo conoce el código de la familia.
    if (fuente_ && VentanaActual == codigo_) VentanaActual = QLatin1String(fuente_->familia);
    ListaDocumentosGuardados::reject();
}
