#pragma once

#include <QString>

#include <array>
#include <vector>

class ConstructorLista;

// La búsqueda de la barra de un visor de reportes: la columna elegida en CboCol y los
// textos de sus cajas. Los textos son literales (van enlazados y escapados).
struct BusquedaReporte {
    QString columna;                // "Código", "Suministro", ..., "Clasificaciones (Sum)"
    QString texto;                  // TxtBus
    std::array<QString, 3> textos;  // TxtBu1 a TxtBu3: nombre, forma y concentración
    bool automatica = false;        // ChkBus: en "Costo Unitario", empieza con el texto
};

// Lo que una columna de la barra agrega a la sentencia: cada campo toma un texto de la barra
// (uno solo toma TxtBus; tres toman TxtBu1 a TxtBu3) como "empieza con", y la condición fija
// va sin valor. Un costo es el texto entero mientras la búsqueda automática está apagada.
struct CondicionBusqueda {
    QString columna;
    std::vector<QString> campos = {};
    QString fija = {};
    bool costo = false;
};

// Las columnas de búsqueda de los reportes de suministros sobre el alias de TblSeleccion
// ("s" da s.SelCod, s.SelNom...); conCosto agrega "Costo Unitario" sobre SelCos.
std::vector<CondicionBusqueda> CondicionesSuministro(const QString& alias, bool conCosto);

// Agrega a la lista las condiciones de la columna elegida; una columna que no está en la
// tabla no filtra nada. Un campo Null nunca coincide, ni con la caja vacía.
void AgregarBusquedaReporte(ConstructorLista& lista, const BusquedaReporte& busqueda,
                            const std::vector<CondicionBusqueda>& condiciones);
