#pragma once

#include "shared/BusquedaReporte.h"
#include "shared/SentenciaLista.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Lo que comparten el IMM, el RAA, el CPT y el IFV de un punto con sus consolidados (IMMC,
// RAAC, CPTC e IFVC): las mismas columnas, las mismas cantidades calculadas en la consulta, las
// mismas búsquedas, el mismo costeo del RAA y las mismas ayudas de columna.

// Columnas del IMM (28); el IMMC termina en SelId (27) y el agrupado de los puntos antepone
// tres columnas del punto.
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

// Columnas del RAA de un punto y del RAAC (9).
namespace ColRaaPunto {
enum : int { Numero, Codigo, Prestacion, Col, Atenciones, CostoUnitario, CostoTotal, CostoSuministros, PreId, Total };
}

// Columnas del CPT de un punto y del CPTC (31).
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

// Columnas del IFV de un punto y del IFVC (10).
namespace ColIfvPunto {
enum : int { Codigo, Suministro, Forma, Concentracion, Lote, Generico, Nacional, Vencimiento, Costo, Cantidad, Total };
}

// Los campos del IMM hasta SelId: código, nombre, forma y concentración del suministro (alias
// sel de TblSeleccion) y las cantidades de la línea (alias linea, campos prefijo + "SMS" ...),
// con los totales y los saldos finales escritos enteros: el motor no deja usar un alias de
// la misma lista.
QStringList CamposImm(const QString& linea, const QString& prefijo, const QString& sel);
// El orden de los reportes de suministros: clase, nombre, forma y concentración.
std::vector<ClaveOrden> OrdenSuministros(const QString& sel);

// El costo total de una línea del RAA (campos prefijo + "Nro" y prefijo + "Cos"): el costo es
// texto con "." y se multiplica como número.
QString CostoTotalRaa(const QString& linea, const QString& prefijo);
// La barra del RAA: la prestación (su código y su marca), su nombre en el catálogo y las
// atenciones y el costo de la línea.
std::vector<CondicionBusqueda> CondicionesPrestacion(const QString& linea, const QString& prefijo,
                                                     const QString& prestacion, const QString& catalogo);

// --- Los pasos del RAA sobre sus filas de datos (columnas ColRaaPunto).

// Numera las filas, costea por los suministros que usó la prestación cuyo costo unitario vale
// 0, y escribe los costos como se muestra el dinero ("0.00", "1,234.50").
void AjustarCostosRaa(std::vector<QStringList>& filas);

struct TotalesRaa {
    QString prestaciones;      // cuántas filas
    QString atenciones;        // la suma simple de las atenciones
    QString costoTotal;        // como TextoMoneda ("1,234.50")
    QString costoSuministros;  // igual
};
TotalesRaa SumarRaa(const std::vector<QStringList>& filas);
// La fila de totales de la grilla: las atenciones y los dos costos en sus columnas.
QStringList FilaTotalesRaa(const TotalesRaa& totales);

// La ayuda del título de una columna del IMM (ColImmPunto) con los nombres de las tres
// fuentes; vacía en las columnas sin ayuda.
QString AyudaColumnaImmPunto(int columna, const QString& fuenteS, const QString& fuenteP, const QString& fuenteV);

// Las cantidades del CPT (campos prefijo + "SFPS" ...) y del suministro hasta SelId: los
// totales y lo que se pide (máximo menos saldo, sin tope en cero) escritos enteros.
QStringList CamposCpt(const QString& linea, const QString& prefijo, const QString& sel);
// El suministro y el lote de una línea del IFV (campos LotNro ... LotSdo).
QStringList CamposIfv(const QString& linea, const QString& sel);
// La barra del IFV: la de los suministros y la de los lotes de la línea; el día, el mes y el
// año del vencimiento se buscan por su comienzo, sin ceros a la izquierda.
std::vector<CondicionBusqueda> CondicionesIfv(const QString& linea, const QString& sel);

// Las fechas de inicio y fin ("dd/mm/yyyy") de un trimestre de la gestión, por su texto
// ("primer trimestre" ... "cuarto trimestre", exacto) o por su número (1 a 4); nada para
// cualquier otro.
struct PeriodoTrimestre {
    QString inicio;
    QString fin;
};
std::optional<PeriodoTrimestre> PeriodoDeTrimestre(const QString& trimestre, int gestion);
std::optional<PeriodoTrimestre> PeriodoDeTrimestre(int trimestre, int gestion);

// Los títulos y los anchos de las 31 columnas del CPT (ColCptPunto), del punto y del consolidado.
QStringList TitulosCptPunto();
QList<int> AnchosCptPunto();

// La ayuda del título de una columna del CPT (ColCptPunto) con los nombres de las tres fuentes;
// vacía en las demás.
QString AyudaColumnaCptPunto(int columna, const QString& fuenteS, const QString& fuenteP, const QString& fuenteV);
