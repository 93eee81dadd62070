#pragma once

#include "shared/BaseDatos.h"

#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

class ArchivosEnEspera;

// El IMMC: la suma de los IMM del mes de los puntos de información elegidos (PunSts = 1),
// con su movimiento de la fuente P por programa, sus inventarios por lote (IFV) y el saldo
// de cierre del almacén propio. La generación sólo lee; el guardado escribe las seis
// tablas del consolidado en una sola transacción.

// Las filas de las tres grillas de la ventana, como texto. Los números enteros se escriben
// sin decimales.
struct ConsolidadoMensual {
    std::vector<QStringList> suministros;  // 28 columnas: SelId ... SFM-T, SelTip
    std::vector<QStringList> programas;    // 7: SelId, PrgId, SIM, RM, CM, AP(+), AN(-)
    std::vector<QStringList> lotes;        // 7: SelId, LotNro, Gen, Nac, LotVto, LotCos, LotSdo
    bool nivelDefinido = true;             // false: sin lotes, el nivel no es de 1 a 6
};

// "IMMC": el último mes consolidado de la gestión; "IMM": el primer mes de la gestión con
// un IMM de cualquier punto. 0 si no hay.
int UltimoNumeroIMMC(BaseDatos& bd, const QString& clase);

// Si el mes puede consolidarse ahora (los IMMC van en orden, sin saltos): vacío si pasa,
// si no el texto de la negativa.
QString ComprobarMesIMMC(BaseDatos& bd, int mes);

// El IMMA del almacén de ese mes de GestionActual está guardado.
bool ConsultarIMMAMes(BaseDatos& bd, int mes);

// Lo que el tipo de manejo de información exige del libro del almacén en ese mes: vacío
// si pasa, si no el aviso. textoMes es el texto del mes elegido.
QString ComprobarInstalacionIMMC(BaseDatos& bd, int mes, int tipoManejo, const QString& textoMes);
// Lo mismo para el último mes de un período cualquiera; periodo es lo que sigue a "el" en
// los avisos ("mes de marzo", "primer trimestre").
QString ComprobarInstalacionConsolidado(BaseDatos& bd, int mes, int tipoManejo, const QString& periodo);

// Suma el mes de los puntos elegidos. El saldo de cierre del IMMA del mes sube el saldo de
// inicio y el de cierre sólo con el almacén (punto 0) elegido y el tipo de manejo 0. Los
// lotes se juntan por lote en los niveles 1 a 3 y por vencimiento en 4 a 6.
ConsolidadoMensual GenerarConsolidadoMensual(BaseDatos& bd, int mes, int nivel, int tipoManejo);

// Registrados, reportados y consolidados.
struct ConteosPuntos {
    qint64 registrados = 0;
    qint64 reportados = 0;
    qint64 consolidados = 0;
};

// Lo que lleva un encabezado según el nivel: los conteos de la ventana en los niveles 1 y
// 3; en el 2 los de la ventana salvo que la suma de registrados sea mayor; las sumas en
// los demás.
ConteosPuntos ConteosEncabezado(int nivel, const ConteosPuntos& ventana, const ConteosPuntos& sumas);

// Las sumas de los conteos de los reportes del período ("IMM", "IMMP", "IFV" o "RAA" del
// mes; "CPT" del trimestre): registrados y reportados de todos los encabezados con punto
// registrado, consolidados sólo de los elegidos.
ConteosPuntos SumarConteosReportes(BaseDatos& bd, const QString& clase, int periodo);

struct PedidoGuardadoIMMC {
    int mes = 0;
    QString nombreMes;
    ConteosPuntos ventana;  // TxtReg, TxtRep, TxtCon
    ConsolidadoMensual filas;
    bool cerrarGestion = false;  // diciembre de una instalación sólo de consolidación
    // El Back Up obligatorio del cierre: toma su nombre con este guardado, antes de confirmar.
    ArchivosEnEspera* respaldo = nullptr;
};

// Guarda el IMMC, su parte por programa y el IFVC, completa los suministros que sólo el
// almacén tiene, escribe las etapas, ajusta la selección si AdmCt2 es 1 y deja el sello de
// último uso; todo o nada. Devuelve el IMMCId nuevo. Si el mes ya tiene IMMC lo niega con
// "Este mes ya fue reportado." (OperacionRechazada) sin escribir nada. Un rechazo o un error
// de la base deja EtapaActual como estaba y sube al llamador.
int GuardarConsolidadoMensual(BaseDatos& bd, PedidoGuardadoIMMC& pedido);

// El saldo de cierre del IMMA de ese mes de GestionActual por suministro (fuentes S, P, V)
// y por programa y suministro; si el mes tuviera dos IMMA, cuenta la primera línea escrita.
using SaldosAlmacen = std::unordered_map<qint64, std::array<qint64, 3>>;
using SaldosAlmacenProgramas = std::map<std::pair<qint64, qint64>, qint64>;  // (PrgId, SelId)
SaldosAlmacen SaldosAlmacenMes(BaseDatos& bd, int mes);
SaldosAlmacenProgramas SaldosAlmacenProgramasMes(BaseDatos& bd, int mes);
