#pragma once

#include "shared/BusquedaReporte.h"
#include "shared/SentenciaLista.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Las consultas de la ventana de reportes de los puntos de información: el IMM y el RAA
// de un punto (individual) o de todos los puntos de un periodo (agrupado). Cada consulta
// queda como sentencia con sus valores enlazados: la grilla se llena con ella y la
// impresión la vuelve a correr tal cual. El agrupado sin búsqueda trae los primeros 50 de
// su orden con sus empates; con búsqueda, aunque sea vacía, todas las filas.

// Columnas del IMM individual (28); el agrupado antepone el código, el nombre y el envío
// del punto (ColImmPuntos::Desplazamiento) y tiene 31.
namespace ColImmPunto {
enum : int {
    Codigo,
    Suministro,
    Forma,
    Concentracion,
    SmS,
    SmP,
    SmV,
    SmT,
    RmS,
    RmP,
    RmV,
    RmT,
    CmS,
    CmP,
    CmV,
    CmT,
    ApS,
    AnS,
    ApP,
    AnP,
    ApV,
    AnV,
    SfS,
    SfP,
    SfV,
    SfT,
    SelId,
    SelSal,
    Total
};
}
namespace ColImmPuntos {
enum : int { PunCod, Punto, Envio };
constexpr int Desplazamiento = 3;
constexpr int Total = Desplazamiento + int(ColImmPunto::Total);
}  // namespace ColImmPuntos

// Columnas del RAA individual (9).
namespace ColRaaPunto {
enum : int { Numero, Codigo, Prestacion, Col, Atenciones, CostoUnitario, CostoTotal, CostoSuministros, PreId, Total };
}
// Columnas del RAA agrupado (10).
namespace ColRaaPuntos {
enum : int {
    PunCod,
    Punto,
    Envio,
    Codigo,
    Prestacion,
    Atenciones,
    CostoUnitario,
    CostoTotal,
    CostoSuministros,
    PreId,
    Total
};
}

// Columnas del CPT individual (31); el agrupado antepone las tres del punto y tiene 34.
namespace ColCptPunto {
enum : int {
    Codigo,
    Suministro,
    Forma,
    Concentracion,
    SpS,
    SpP,
    SpV,
    SpT,
    Cs1,
    Cs2,
    Cs3,
    CpmS,
    Cp1,
    Cp2,
    Cp3,
    CpmP,
    Cv1,
    Cv2,
    Cv3,
    CpmV,
    CpmT,
    Med,
    CmS,
    CmP,
    CmV,
    CmT,
    CsS,
    CsP,
    CsV,
    CsT,
    SelId,
    Total
};
}
// Columnas del IFV individual (10); el agrupado antepone las tres del punto y tiene 13.
namespace ColIfvPunto {
enum : int { Codigo, Suministro, Forma, Concentracion, Lote, Generico, Nacional, Vencimiento, Costo, Cantidad, Total };
}
// Las tres columnas del punto que anteponen los agrupados.
constexpr int kDesplazamientoAgrupado = 3;

// Las filas que trae el primer agrupado (más sus empates).
constexpr int kPrimerosAgrupado = 50;

// El IMM guardado idImm, sin mirar la gestión.
SentenciaLista ConsultaImmPunto(int idImm, const std::optional<BusquedaReporte>& busqueda);
// Los IMM de todos los puntos (el 0 del almacén incluido) del mes en la gestión.
SentenciaLista ConsultaImmPuntos(int mes, int gestion, const std::optional<BusquedaReporte>& busqueda);
// Las prestaciones con atenciones del RAA guardado idRaa.
SentenciaLista ConsultaRaaPunto(int idRaa, int fuente, int programa, const std::optional<BusquedaReporte>& busqueda);
// Todas las líneas (también las de cero atenciones) de los RAA del mes, fuente y programa.
SentenciaLista ConsultaRaaPuntos(int mes, int gestion, int fuente, int programa,
                                 const std::optional<BusquedaReporte>& busqueda);

// El CPT guardado idCpt: los totales y las cantidades a solicitar (máximo menos saldo, aun
// negativas) se calculan en la consulta.
SentenciaLista ConsultaCptPunto(int idCpt, const std::optional<BusquedaReporte>& busqueda);
// Los CPT de los puntos (el 0 incluido) del trimestre en la gestión, sean cuales sean sus niveles.
SentenciaLista ConsultaCptPuntos(int trimestre, int gestion, const std::optional<BusquedaReporte>& busqueda);
// Los lotes del IFV guardado idIfv, los de un suministro por vencimiento.
SentenciaLista ConsultaIfvPunto(int idIfv, const std::optional<BusquedaReporte>& busqueda);
// Los lotes de los IFV de todos los puntos (el 0 incluido) del mes en la gestión.
SentenciaLista ConsultaIfvPuntos(int mes, int gestion, const std::optional<BusquedaReporte>& busqueda);

// Las fechas de inicio y fin ("dd/mm/yyyy") de un trimestre de la gestión, por su texto
// ("primer trimestre" ... "cuarto trimestre", exacto) o por su número (1 a 4); nada para
// cualquier otro.
struct PeriodoTrimestre {
    QString inicio;
    QString fin;
};
std::optional<PeriodoTrimestre> PeriodoDeTrimestre(const QString& trimestre, int gestion);
std::optional<PeriodoTrimestre> PeriodoDeTrimestre(int trimestre, int gestion);

// La ayuda del título de una columna del CPT individual (31 columnas); vacía en las demás.
QString AyudaColumnaCptPunto(int columna, const QString& fuenteS, const QString& fuenteP, const QString& fuenteV);

// --- Los pasos del RAA individual sobre sus filas de datos (columnas ColRaaPunto).

// Numera las filas y, donde el costo unitario vale 0, lo escribe "0" y costea la prestación
// por los suministros que usó.
void AjustarCostosRaa(std::vector<QStringList>& filas);

struct TotalesRaa {
    QString prestaciones;      // cuántas filas
    QString atenciones;        // la suma simple de las atenciones
    QString costoTotal;        // "0.00", o "0,0.00" pasado 999
    QString costoSuministros;  // igual
};
TotalesRaa SumarRaa(const std::vector<QStringList>& filas);
// La fila de totales de la grilla: las atenciones y los dos costos en sus columnas.
QStringList FilaTotalesRaa(const TotalesRaa& totales);

// La ayuda del título de una columna del IMM individual (28 columnas) con los nombres de
// las tres fuentes; vacía en las columnas sin ayuda. El agrupado la pide corrida tres lugares.
QString AyudaColumnaImmPunto(int columna, const QString& fuenteS, const QString& fuenteP, const QString& fuenteV);
