#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class BaseDatos;

// El consolidado de pedido trimestral (CPT) de un punto de información: se calcula de los
// IMM del punto de los tres meses del trimestre (sólo el del último mes tiene que existir),
// por suministro y fuente, y por programa de salud debajo del nivel 6; se guarda en
// TblCPTs/TblCPT y TblCPTPs/TblCPTP.
//
// El pedido generado vive en filas de texto (las celdas de las grillas de la ventana) hasta
// que se guarda: las reglas que miran textos ("0", "0.0" y "00" de los meses de existencia,
// la fila de ceros que no se guarda) trabajan sobre ellas. Todo trabaja sobre GestionActual.

// Columnas del pedido (una fila por suministro).
// clang-format off
namespace ColCpt {
enum : int {
    SelId, Codigo, Suministro, Forma, Concentracion,
    SfpS, SfpP, SfpV, SfpT,
    Cs1, Cs2, Cs3, CpmS,
    Cp1, Cp2, Cp3, CpmP,
    Cv1, Cv2, Cv3, CpmV,
    CpmT, Med,
    CmS, CmP, CmV, CmT,
    CsS, CsP, CsV, CsT,
    Total
};
}
// clang-format on

// Columnas de la lista de programas: la clave CPTP que tendrá su cabecera y el programa.
namespace ColPrgCpt {
enum : int { CppId, PrgId, Total };
}

// Columnas de las filas por programa y suministro. CppCMP guarda el PrgId hasta que se
// calcula la cantidad máxima.
namespace ColCpp {
enum : int { CppId, SelId, Sfp, Cp1, Cp2, Cp3, Cpm, Med, Cmp, Total };
}

using FilasTexto = QList<QStringList>;

struct PedidoTrimestral {
    FilasTexto cpt;   // VfxCpt
    FilasTexto prg;   // VfxPrg
    FilasTexto cpp;   // VfxCpp
    int gestion = 0;  // IMMGes del IMM del último mes
    // IMMReg, IMMRep e IMMCon del IMM del último mes.
    QString registrados;
    QString reportados;
    QString consolidados;
};

// Los títulos de las columnas, en orden.
QStringList TitulosCpt();
QStringList TitulosPrgCpt();
QStringList TitulosCpp();
// "primer trimestre" ... "cuarto trimestre".
QStringList TrimestresCpt();

// --- La regla del trimestre (sobre los CPT y los IMM del punto en GestionActual).
// El CPTNro del CPT más nuevo (CPTId más alto) del punto en la gestión; 0 sin ninguno.
int UltimoNumeroCPT(BaseDatos& bd, int punto);
// El primero de los meses 3, 6, 9 y 12 con un IMM del punto; 0 sin ninguno.
int PrimerMesTrimestreIMM(BaseDatos& bd, int punto);
bool ExisteIMMMes(BaseDatos& bd, int punto, int mes);
// Nada si el trimestre puede generarse; si no, el mensaje del rechazo, vacío cuando el
// rechazo no lleva aviso (después del cuarto trimestre).
std::optional<QString> RevisarTrimestreCPT(BaseDatos& bd, int punto, int trimestre);

// --- Las fórmulas, sobre textos. Un texto se lee como el número con que empieza (vacío 0).
// Redondeo hacia arriba después de escribir el valor con 15 cifras significativas y leerlo
// de vuelta: lo que es entero en decimal sigue entero (10 × 1.1 da 11).
qint64 RedondearArriba(double valor);
// Consumo promedio mensual: la suma de los tres sobre los meses con consumo mayor que 0,
// redondeada hacia arriba; "0" si ninguno lo tiene.
QString CalcularCPM(const QString& mes1, const QString& mes2, const QString& mes3);
// Meses de existencia: "0" sin saldo ni consumo, "0.0" sin saldo, "00" sin consumo; si no,
// el cociente con un decimal (mitades lejos del cero).
QString CalcularMED(const QString& saldo, const QString& cpm);
// Cantidad máxima: el CPM por los meses máximos, redondeado hacia arriba.
QString CalcularCM(const QString& cpm, const QString& maximo);
// Cantidad a solicitar: la máxima menos el saldo, también negativa.
QString CalcularCS(const QString& cm, const QString& saldo);
// Las columnas calculadas (CPM, MED, CM y CS con sus totales) de cada fila.
void CalcularFilasCpt(FilasTexto& cpt, const QString& maximo);
void CalcularFilasCpp(FilasTexto& cpp, const QString& maximo);
// Las 26 celdas de SFP a CS-T dicen "0", como texto: la fila no se guarda.
bool FilaCeroCpt(const QStringList& fila);

// Genera el pedido del trimestre (1 a 4) del punto; no escribe nada. conProgramas: las
// filas por programa (NivelConsolidacion menor que 6). Con las filas de suministros vacías
// no carga ni calcula nada más. Avanza el progreso una vez por grupo de pasos.
PedidoTrimestral GenerarPedidoTrimestral(BaseDatos& bd, int punto, int trimestre, const QString& maximo,
                                         bool conProgramas, const std::function<void()>& avanzar = {});
// Los grupos de pasos en que avanza la generación.
constexpr int kPasosPedidoTrimestral = 8;

// Lo que la ventana da al guardar, además del pedido.
struct CabeceraCpt {
    int punto = 0;
    int trimestre = 0;
    int representante = 0;
    QString maximo;  // TxtMax
    QString minimo;  // TxtMin
    bool conProgramas = true;
};

// Guarda el pedido en una sola transacción: el CPT y sus líneas (sin las filas de ceros),
// debajo del nivel 6 una cabecera CPTP por programa y todas sus líneas, y el sello de
// último uso. Las claves se leen dentro de la transacción, y allí mismo se vuelve a mirar
// que el punto no tenga ya el CPT del trimestre: si lo tiene no escribe nada y devuelve 0.
// Devuelve el CPTId guardado y deja en el pedido las claves CPTP con que se guardó. Un
// error deshace todo y sigue hasta quien lo atrape.
int GuardarPedidoTrimestral(BaseDatos& bd, PedidoTrimestral& pedido, const CabeceraCpt& cabecera);
