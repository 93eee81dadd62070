#pragma once

#include "consolidation/ConsolidacionMensual.h"
#include "shared/BaseDatos.h"

#include <QString>
#include <QStringList>

#include <vector>

// El CPTC: la suma de los pedidos trimestrales (CPT) de los puntos de información elegidos
// (PunSts = 1), con su parte de la fuente P por programa, más el saldo de cierre del
// almacén propio al final del trimestre; de ahí el consumo promedio mensual (CPM), los
// meses de existencia disponible (MED), la cantidad máxima (CM) y la cantidad a solicitar
// (CS) de cada suministro. La generación sólo lee; el guardado escribe las cuatro tablas
// del consolidado en una sola transacción.

// "primer trimestre" ... "cuarto trimestre"; vacío fuera de 1 a 4.
QString NombreTrimestre(int trimestre);

// Las filas de las dos grillas de la ventana, como texto.
struct ConsolidadoTrimestral {
    std::vector<QStringList> suministros;  // 31 columnas: SelId ... CS T
    std::vector<QStringList> programas;    // 9: SelId, PrgId, SFPP, CP-1..3, CPM-P, MED, CM-P
};

// "CPTC": el último trimestre consolidado de la gestión; "CPT": el primer trimestre de la
// gestión con un CPT de cualquier punto. 0 si no hay.
int UltimoNumeroCPTC(BaseDatos& bd, const QString& clase);

// Si el trimestre puede consolidarse ahora (van en orden, sin saltos).
struct ReglaTrimestre {
    enum class Resultado { Pasa, Negado, Completo };
    Resultado resultado = Resultado::Pasa;
    QString mensaje;  // la negativa; vacío si pasa
};
ReglaTrimestre ComprobarTrimestreCPTC(BaseDatos& bd, int trimestre);

// Las columnas derivadas (CPM, MED, CM, CS) se calculan con las fórmulas del pedido
// trimestral de un punto (points/PedidoTrimestral.h): las grillas tienen las mismas columnas.

// Suma el trimestre de los puntos elegidos y calcula las columnas derivadas con los meses
// máximos dados (el texto de TxtMax). El saldo de cierre del IMMA del último mes del
// trimestre sube el saldo final (y con él MED y CS) sólo con el almacén (punto 0) elegido,
// el tipo de manejo 0 y alguna fila de suministros. Sin filas de suministros no calcula
// nada: las filas de programas quedan sólo sumadas.
ConsolidadoTrimestral GenerarConsolidadoTrimestral(BaseDatos& bd, int trimestre, int tipoManejo, const QString& maximo);

// La supervisión automática del trimestre de la institución (punto 0) en GestionActual:
// su SupId, 0 si no hay.
int ExisteSupervisionTrimestre(BaseDatos& bd, int trimestre);
// Si el guardado del CPTC pasa por la supervisión: desde 2014, fuera de las instalaciones
// sólo de almacén y por debajo del nivel 6.
bool SupervisionNecesaria(int gestion, int tipoManejo, int nivel);
// Borra la supervisión con sus respuestas y sus lotes monitoreados; todo o nada.
void EliminarSupervision(BaseDatos& bd, int supId);

struct PedidoGuardadoCPTC {
    int trimestre = 0;
    QString nombreTrimestre;
    QString maximo;         // TxtMax
    QString minimo;         // TxtMin
    ConteosPuntos ventana;  // TxtReg, TxtRep, TxtCon
    ConsolidadoTrimestral filas;
};

// Guarda el CPTC con sus líneas, un encabezado por programa con sus líneas, la etapa 11
// (si la actual es 10) y el sello de último uso; todo o nada. Las filas que son todo
// ceros no se guardan; una fila de programa sin programa no se guarda. Devuelve el CPTCId
// nuevo. Si el trimestre ya tiene CPTC lo niega con "Este trimestre ya fue reportado."
// (OperacionRechazada) sin escribir nada. Un rechazo o un error de la base deja EtapaActual
// como estaba y sube al llamador.
int GuardarConsolidadoTrimestral(BaseDatos& bd, const PedidoGuardadoCPTC& pedido);
