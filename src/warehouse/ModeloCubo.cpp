/*
 * Turns flat records into a pivot table held in memory and answers what any cell of it shows.
 * Building runs in a fixed order: both axes become trees of elements, the records are summed into
 * pairs of row node and column node, and the merged ranges are worked out from the display order.
 * Reading a cell goes the other way, from table coordinates to a display position, then to a node,
 * then to its title or its sums. Moving a field changes the field lists and repeats the whole
 * build, so node numbers and positions don't outlive a move.
 */
#include "warehouse/ModeloCubo.h"

#include "shared/Moneda.h"

#include <QLocale>

#include <utility>

namespace {

// Both halves pass through uint32 so that a negative b can't spread its sign over the upper half.
// The pair is ordered: (2, 5) and (5, 2) give different keys.
constexpr std::uint64_t ClaveParCubo(int a, int b)
{
    return (std::uint64_t(std::uint32_t(a)) << 32) | std::uint32_t(b);
}

}  // namespace

QString FormatoCubo(double valor, int decimales)
{
    // El dinero se escribe como en todas las ventanas.
    if (decimales == 2) return TextoMoneda(valor);
    // La forma "C" con separador de miles: "," y "." sin depender del escritorio.
    static const QLocale numeros = [] {
        QLocale forma(QLocale::C);
        // The C locale omits group separators by default; resetting the options brings them back,
        // so 1234567 reads "1,234,567".
        forma.setNumberOptions(QLocale::DefaultNumberOptions);
        return forma;
    }();
    return numeros.toString(valor, 'f', decimales);
}

// The numbers in both lists index datos.encabezados. The lists must be in place before Armar,
// which sizes the trees and paths from them.
ModeloCubo::ModeloCubo(DatosCubo datos, std::vector<int> filas, std::vector<int> columnas) : datos_(std::move(datos))
{
    filas_.campos = std::move(filas);
    columnas_.campos = std::move(columnas);
    Armar();
}

// A field that is on neither axis is also reported as Columnas.
EjeCubo ModeloCubo::Eje(int campo) const
{
    return std::find(filas_.campos.begin(), filas_.campos.end(), campo) != filas_.campos.end() ? EjeCubo::Filas
                                                                                               : EjeCubo::Columnas;
}

// The field is taken out of whichever axis holds it, inserted in the target and the table rebuilt.
// With {4, 7, 9}, moving 4 to position 2 of the same axis lowers the position to 1 once 4 is out,
// giving {7, 4, 9}: still before 9, which was at position 2.
void ModeloCubo::Mover(int campo, EjeCubo eje, int posicion)
{
    for (std::vector<int>* campos : {&filas_.campos, &columnas_.campos}) {
        const auto donde = std::find(campos->begin(), campos->end(), campo);
        if (donde == campos->end()) continue;
        // Dentro del mismo eje la posición cuenta sin el campo que se mueve.
        if (campos == (eje == EjeCubo::Filas ? &filas_.campos : &columnas_.campos) &&
            int(donde - campos->begin()) < posicion)
            --posicion;
        campos->erase(donde);
    }
    std::vector<int>& destino = eje == EjeCubo::Filas ? filas_.campos : columnas_.campos;
    posicion = std::clamp(posicion, 0, int(destino.size()));
    destino.insert(destino.begin() + posicion, campo);
    Armar();
}

void ModeloCubo::Armar()
{
    std::vector<int> caminosFilas;
    std::vector<int> caminosColumnas;
    ArmarEje(filas_, caminosFilas);
    ArmarEje(columnas_, caminosColumnas);

    const int registros = datos_.Registros();
    // One more than the fields, because level 0 of each path is the root, which collects the grand
    // total.
    const int niveles = int(filas_.campos.size()) + 1;
    const int nivelesColumnas = int(columnas_.campos.size()) + 1;
    const int campos = int(datos_.datos.size());
    celdas_.clear();
    sumas_.clear();
    celdas_.reserve(size_t(registros) * 2 + 16);
    // Cada registro suma en su celda y en las de todos sus subtotales y totales.
    for (int r = 0; r < registros; ++r) {
        const double* valores = datos_.valores.data() + size_t(r) * size_t(campos);
        // A record's path has a different node per level, so no cell gets it twice. With two row
        // fields and one column field it adds to 3 × 2 = 6 cells.
        for (int i = 0; i < niveles; ++i) {
            const int fila = caminosFilas[size_t(r) * size_t(niveles) + size_t(i)];
            for (int j = 0; j < nivelesColumnas; ++j) {
                const int columna = caminosColumnas[size_t(r) * size_t(nivelesColumnas) + size_t(j)];
                // The current size of sumas_ is where a new cell's block will start, so it is
                // taken before the resize. An offset is stored, not a pointer, because growing the
                // vector can move its contents.
                const auto [lugar, nueva] = celdas_.try_emplace(ClaveParCubo(fila, columna), int(sumas_.size()));
                if (nueva) sumas_.resize(sumas_.size() + size_t(campos), 0.0);
                for (int d = 0; d < campos; ++d) sumas_[size_t(lugar->second + d)] += valores[d];
            }
        }
    }
    ArmarUniones();
}

// Builds the tree from the records and leaves in caminos, per record, niveles + 1 nodes from root
// to leaf; Armar reads it with that same stride. An axis without fields keeps just the root.
void ModeloCubo::ArmarEje(EjeArmado& eje, std::vector<int>& caminos)
{
    const int registros = datos_.Registros();
    const int encabezados = int(datos_.encabezados.size());
    const int niveles = int(eje.campos.size());
    eje.nodos.assign(1, Nodo{});
    eje.orden.clear();
    eje.primeros.clear();
    // Filling with 0 already sets level 0 to the root, node 0; the loop below writes from level 1
    // on.
    caminos.assign(size_t(registros) * size_t(niveles + 1), 0);
    std::unordered_map<std::uint64_t, int> hijos;
    hijos.reserve(size_t(registros) + 16);
    for (int r = 0; r < registros; ++r) {
        int nodo = 0;
        for (int nivel = 1; nivel <= niveles; ++nivel) {
            const int elemento = datos_.claves[size_t(r) * size_t(encabezados) + size_t(eje.campos[size_t(nivel - 1)])];
            // The key includes the parent, so the same element under two parents gets two nodes
            // and separate subtotals.
            const auto [lugar, nuevo] = hijos.try_emplace(ClaveParCubo(nodo, elemento), int(eje.nodos.size()));
            if (nuevo) {
                eje.nodos.push_back(Nodo{.padre = nodo, .elemento = elemento, .nivel = nivel, .hijos = {}});
                // The parent is looked up by index after the push_back, since a reference taken
                // earlier could dangle when the vector grows.
                eje.nodos[size_t(nodo)].hijos.emplace_back(elemento, lugar->second);
            }
            nodo = lugar->second;
            caminos[size_t(r) * size_t(niveles + 1) + size_t(nivel)] = nodo;
        }
    }
    // Children were added as the records arrived; sorting the pairs puts them in element order.
    for (Nodo& nodo : eje.nodos) std::sort(nodo.hijos.begin(), nodo.hijos.end());
    eje.orden.reserve(eje.nodos.size());
    eje.primeros.reserve(eje.nodos.size());
    Ordenar(eje, 0);
}

// Cada elemento después de sus hijos (su subtotal) y la raíz al final (el total general);
// el título de un nivel se ve sólo en la primera posición de su grupo.
void ModeloCubo::Ordenar(EjeArmado& eje, int raiz)
{
    const int niveles = int(eje.campos.size());
    // A pending node of the depth-first walk, kept on an explicit stack: the first level whose
    // title shows, and the next child to visit.
    struct Paso {
        int nodo;
        int primero;
        size_t hijo;
    };
    std::vector<Paso> pila{{raiz, 1, 0}};
    while (!pila.empty()) {
        Paso& paso = pila.back();
        const Nodo& nodo = eje.nodos[size_t(paso.nodo)];
        if (nodo.nivel == niveles) {
            eje.orden.push_back(paso.nodo);
            eje.primeros.push_back(paso.primero);
            pila.pop_back();
            continue;
        }
        if (paso.hijo < nodo.hijos.size()) {
            const int hijo = nodo.hijos[paso.hijo].second;
            // The first child inherits the titles its parent still has to show; later siblings
            // start at their own level. For A with a1 and a2, then B with b1, the order is a1, a2,
            // A, b1, B, root, and the leaves a1, a2, b1 get 1, 2, 1.
            const int primero = paso.hijo == 0 ? paso.primero : nodo.nivel + 1;
            // Must advance before the push_back, which can move the stack and leave paso dangling.
            ++paso.hijo;
            pila.push_back({hijo, primero, 0});
            continue;
        }
        eje.orden.push_back(paso.nodo);
        eje.primeros.push_back(std::max(nodo.nivel, 1));
        pila.pop_back();
    }
}

// Needs a node of level 1 or more: the root has no field, so TituloTotal handles it before calling
// here.
QString ModeloCubo::TituloNodo(const EjeArmado& eje, int nodo) const
{
    const Nodo& n = eje.nodos[size_t(nodo)];
    return datos_.elementos[size_t(eje.campos[size_t(n.nivel - 1)])].value(n.elemento);
}

QString ModeloCubo::TituloTotal(const EjeArmado& eje, int nodo) const
{
    if (eje.nodos[size_t(nodo)].nivel == 0) return QStringLiteral("Total General");
    return QStringLiteral("Total ") + TituloNodo(eje, nodo);
}

// Splits the table into corner, column titles, row titles and data. With one column field, two row
// fields and two data fields, the corner is 2 × 2, row 1 also carries the data names from column
// 2, and the first value is at (2, 2).
CeldaCubo ModeloCubo::Celda(int fila, int columna) const
{
    const int m = int(columnas_.campos.size());
    const int k = int(filas_.campos.size());
    const int alto = FilasEncabezado();
    const int ancho = ColumnasEncabezado();
    if (fila < 0 || columna < 0 || fila >= Filas() || columna >= Columnas()) return {};
    if (fila < alto && columna < ancho) {
        CeldaCubo celda;
        if (fila < m && columna == 0) celda.campo = columnas_.campos[size_t(fila)];
        if (fila == m && columna < k) celda.campo = filas_.campos[size_t(columna)];
        if (celda.campo >= 0) {
            celda.tipo = TipoCeldaCubo::Campo;
            celda.texto = datos_.encabezados.value(celda.campo);
        }
        return celda;
    }
    const int campos = CamposDatos();
    if (fila < alto) {
        const int dato = (columna - ancho) % campos;
        if (fila == m) return {.tipo = TipoCeldaCubo::NombreDato, .texto = datos_.datos.value(dato)};
        // The title goes in the first data column of its group; the others stay empty under the
        // merged range.
        if (dato != 0) return {};
        return CeldaEncabezadoColumna(fila, (columna - ancho) / campos);
    }
    if (columna < ancho) return CeldaEncabezadoFila(fila - alto, columna);
    return CeldaDato(fila - alto, (columna - ancho) / campos, (columna - ancho) % campos);
}

CeldaCubo ModeloCubo::CeldaEncabezadoFila(int posicion, int columna) const
{
    const int nodo = filas_.orden[size_t(posicion)];
    const Nodo& n = filas_.nodos[size_t(nodo)];
    const int nivel = columna + 1;
    const int niveles = int(filas_.campos.size());
    // Without row fields the root is both leaf and total, and this second condition still titles
    // it "Total General".
    if (n.nivel < niveles || niveles == 0) {
        if (nivel != std::max(n.nivel, 1)) return {};
        return {.tipo = TipoCeldaCubo::Total, .texto = TituloTotal(filas_, nodo)};
    }
    if (nivel < filas_.primeros[size_t(posicion)]) return {};
    // Climbs from the leaf to the ancestor whose level matches this title column.
    int ancestro = nodo;
    for (int l = n.nivel; l > nivel; --l) ancestro = filas_.nodos[size_t(ancestro)].padre;
    return {.tipo = TipoCeldaCubo::Elemento, .texto = TituloNodo(filas_, ancestro)};
}

CeldaCubo ModeloCubo::CeldaEncabezadoColumna(int fila, int posicion) const
{
    const int nodo = columnas_.orden[size_t(posicion)];
    const Nodo& n = columnas_.nodos[size_t(nodo)];
    const int nivel = fila + 1;
    if (n.nivel < int(columnas_.campos.size())) {
        if (nivel != std::max(n.nivel, 1)) return {};
        return {.tipo = TipoCeldaCubo::Total, .texto = TituloTotal(columnas_, nodo)};
    }
    if (nivel < columnas_.primeros[size_t(posicion)]) return {};
    int ancestro = nodo;
    for (int l = n.nivel; l > nivel; --l) ancestro = columnas_.nodos[size_t(ancestro)].padre;
    return {.tipo = TipoCeldaCubo::Elemento, .texto = TituloNodo(columnas_, ancestro)};
}

CeldaCubo ModeloCubo::CeldaDato(int posicionFila, int posicionColumna, int dato) const
{
    const int fila = filas_.orden[size_t(posicionFila)];
    const int columna = columnas_.orden[size_t(posicionColumna)];
    const bool total = filas_.nodos[size_t(fila)].nivel < int(filas_.campos.size()) ||
                       columnas_.nodos[size_t(columna)].nivel < int(columnas_.campos.size());
    CeldaCubo celda;
    celda.tipo = total ? TipoCeldaCubo::DatoTotal : TipoCeldaCubo::Dato;
    celda.decimales = datos_.decimales.empty() ? 0 : datos_.decimales[size_t(dato)];
    const auto lugar = celdas_.find(ClaveParCubo(fila, columna));
    // No entry means no record has this combination; the cell stays without a value, which differs
    // from a sum of 0.
    if (lugar == celdas_.end() || dato >= int(datos_.datos.size())) return celda;
    celda.valor = sumas_[size_t(lugar->second + dato)];
    celda.conValor = true;
    celda.texto = FormatoCubo(celda.valor, celda.decimales);
    return celda;
}

void ModeloCubo::ArmarUniones()
{
    uniones_.clear();
    const int m = int(columnas_.campos.size());
    const int k = int(filas_.campos.size());
    const int alto = FilasEncabezado();
    const int ancho = ColumnasEncabezado();
    const int campos = CamposDatos();
    // Los nombres de los campos de las columnas ocupan el ancho de los títulos de las filas.
    if (ancho > 1)
        for (int fila = 0; fila < m; ++fila) uniones_.push_back({fila, 0, 1, ancho});
    // Un título de columna abarca sus elementos (sin su propio subtotal) y cada campo de datos.
    std::vector<int> primera(columnas_.nodos.size(), -1);
    // Subtotals come after their leaves in orden, so primera is already filled when a subtotal
    // reads it.
    for (int p = 0; p < int(columnas_.orden.size()); ++p) {
        const int nodo = columnas_.orden[size_t(p)];
        const Nodo& n = columnas_.nodos[size_t(nodo)];
        const int x = ancho + p * campos;
        if (n.nivel == m) {
            // Stops at the first marked ancestor, because those above it were marked in the same
            // climb; the root is left out.
            for (int a = nodo; a > 0 && primera[size_t(a)] < 0; a = columnas_.nodos[size_t(a)].padre)
                primera[size_t(a)] = p;
            if (m > 0 && campos > 1) uniones_.push_back({m - 1, x, 1, campos});
            continue;
        }
        if (m == 0) continue;
        const int nivel = std::max(n.nivel, 1);
        // A total reaches down to the last title row, leaving row m for the data names. With m =
        // 2, a level 1 subtotal starts at row 0 and is 2 rows high.
        uniones_.push_back({nivel - 1, x, m - nivel + 1, campos});
        // With ancho 1, two data fields, leaves at positions 0 and 1 and the subtotal at 2, the
        // title starts at column 1 and spans 4 columns.
        if (n.nivel > 0 && primera[size_t(nodo)] >= 0 && primera[size_t(nodo)] < p)
            uniones_.push_back(
                {n.nivel - 1, ancho + primera[size_t(nodo)] * campos, 1, (p - primera[size_t(nodo)]) * campos});
    }
    // Un total de fila ocupa las columnas de títulos desde su nivel.
    for (int p = 0; p < int(filas_.orden.size()); ++p) {
        const Nodo& n = filas_.nodos[size_t(filas_.orden[size_t(p)])];
        if (n.nivel == k || k == 0) continue;
        const int nivel = std::max(n.nivel, 1);
        if (k - nivel + 1 > 1) uniones_.push_back({alto + p, nivel - 1, 1, k - nivel + 1});
    }
    // Las uniones de una sola celda no cuentan.
    std::erase_if(uniones_, [](const UnionCubo& u) { return u.filas == 1 && u.columnas == 1; });
}
