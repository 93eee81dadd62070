#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtGlobal>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// La programación de necesidades por consumo histórico: los doce meses del período, los
// suministros que se pueden programar, sus consumos según los pedidos trimestrales (CPT,
// CPTP, CPTC, CPTCP), el consumo promedio mensual, el incremento y el guardado numerado.
// Las lecturas y el guardado corren sobre ConexionActual().

// Un mes del período: su año, su trimestre (1 a 4) y su mes dentro del trimestre (1 a 3).
struct MesPeriodo {
    int anio = 0;
    int trimestre = 0;
    int mesTrimestre = 0;
    bool operator==(const MesPeriodo&) const = default;
};

// Los doce períodos de doce meses, de "enero - diciembre" a "febrero - enero".
const QStringList& TextosPeriodos();
// La columna "Mes j" (1 a 12) del período de esa posición (0 a 11) cuyo último mes cae en
// el año dado: el período k empieza en el año anterior durante sus k primeras columnas.
MesPeriodo MesDePeriodo(int anio, int periodo, int columna);

// Los tres años de gestión más altos, el mayor primero.
QList<int> UltimasGestiones();

// Lo que la generación lee de los filtros, siempre por el dato de cada elemento.
struct FiltrosProgramacion {
    int fuente = 0;            // FinId 1 a 3; 0 "TODAS", las tres sumadas
    int programa = 0;          // PrgId; 0 "TODOS" (sólo cuenta con la fuente 2)
    int punto = 0;             // PunId; 0 "TODOS", los pedidos consolidados
    bool clasificada = false;  // sólo los suministros marcados (SelCla 1)
    int anio = 0;              // el del último mes del período
    int periodo = 0;           // posición en TextosPeriodos()
};

// Una sentencia con sus valores enlazados.
struct SentenciaProgramacion {
    std::string sql;
    QVariantList valores;
};

// Los suministros programables, con SelId, código, nombre, forma, concentración y el
// costo promedio de sus lotes (sin los de costo "0"); con "respaldo", los suministros de
// los pedidos trimestrales con costo "0" (cuando la primera lista sale vacía).
SentenciaProgramacion SentenciaSuministrosProgramables(const FiltrosProgramacion& filtros, bool respaldo);
// Sin ningún pedido trimestral (CPT de los puntos, o CPTC para "TODOS") no hay qué programar:
// el aviso que nombra el informe que falta; vacío si hay pedidos.
QString TextoSinInformeProgramacion(const FiltrosProgramacion& filtros);

using ConsumosMeses = std::array<qint64, 12>;

// Los consumos de los doce meses de cada suministro (por SelId) que algún pedido del
// período nombra: una lectura por trimestre del período (a lo sumo cinco), tras cada una
// "avanzar". Del pedido que repite un suministro cuenta la primera línea, por su clave.
std::unordered_map<int, ConsumosMeses> LeerConsumosPeriodo(const FiltrosProgramacion& filtros,
                                                           const std::function<void()>& avanzar = {});

// El consumo promedio mensual: el techo del promedio de los meses con consumo, tomado con
// 15 cifras significativas; 0 sin ningún mes con consumo.
qint64 CalcularCPMProgramacion(const ConsumosMeses& meses);

// Lo programado de una fila: el total más su incremento redondeado al par, y su costo con
// el costo promedio, como se muestra el dinero ("1,234.50"). Lo usan la programación y sus
// reportes.
struct Programado {
    qint64 cantidad = 0;
    QString costo;
};
Programado CalcularProgramado(qint64 total, int incremento, const QString& costoUnitario);

// Un texto de cabecera cortado al ancho de su columna; el vacío se guarda "0".
QString TextoGuardadoDocumento(const QString& texto, int ancho);
// El número con que se guarda un documento, leído dentro de su transacción: el que mostró
// "&Nuevo" o, si otro guardado lo tomó, el siguiente libre.
int NumeroDocumentoLibre(std::string_view sqlUltimo, int propuesto);

// El número que "&Nuevo" propone: el PgsId más alto más uno (1 sin programaciones).
int SiguienteProgramacion();

struct LineaProgramacion {
    int suministro = 0;
    QString costo;  // "Costo/Pro." tal como lo muestra la grilla
    ConsumosMeses meses{};
    qint64 cpm = 0;
    qint64 total = 0;
    int incremento = 0;
    QString observacion = {};  // vacía: "0"
};

struct DatosProgramacion {
    int numero = 0;  // el que mostró "&Nuevo"
    int fuente = 0;
    int programa = 0;
    QString periodo;             // "enero - diciembre, 2024"
    QString programados;         // "12/150", o "0/..." de sólo consumos
    QString clasificacion = {};  // vacía: "0"
    QString punto;               // el texto del punto o "TODOS"
    QDate fecha;
    std::vector<LineaProgramacion> lineas;
};

// Guarda la cabecera, sus líneas y la marca del último uso en una transacción. El número
// se vuelve a leer dentro: si otro guardado lo tomó, se guarda con el siguiente libre. Los
// textos más largos que su columna se cortan. Devuelve el número guardado.
int GuardarProgramacion(const DatosProgramacion& datos);
