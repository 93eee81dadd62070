#pragma once

#include "shared/BaseDatos.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// La supervisión automática del trimestre: las preguntas que responde el responsable
// (conteos físicos y preguntas logísticas), los indicadores que el programa calcula de la
// base y los lotes de los suministros trazadores. La carga sólo lee (salvo las marcas
// SelCla del monitoreo); el guardado escribe todo en una sola transacción.

// --- El responsable: la persona del usuario con sus datos para la supervisión.
struct DatosResponsable {
    int dsrId = 0;  // 0: el usuario no tiene persona
    QString nombre;
    QString apellidoPaterno;
    QString apellidoMaterno;
    QString identidad;
    QString siglaDepartamento;
    QString profesion;
    QString cargo;
    QString telefono;
    QString correo;
};

// Los datos de la persona del usuario. Un dato que falta (sin persona, sin departamento,
// cargo o profesión en su lista, o vacío) se lee vacío: el llamador muestra entonces el
// aviso de datos incompletos.
DatosResponsable CargarResponsableFIM(BaseDatos& bd, int usuId);
// Los datos están completos cuando el documento de identidad, leído como número, llega a 10000.
bool ResponsableCompleto(const DatosResponsable& responsable);

// --- Las filas de las tres grillas, como texto.
struct PreguntaSupervision {
    QString codigo;         // PtaCod
    QString pregunta;       // PtaNom, o el texto del conteo físico
    QString tipoRespuesta;  // RtaTip: 1 número, 3 conteo físico, más de 3 opciones
    QString respuesta;      // lo que se ve; vacío sin responder
    QString rtaId;          // "1001", "3001" o el RtaId de la opción
    QString rtaSup;         // el valor que se guarda
    QString saldo;          // saldo del sistema en un conteo físico; vacío en otra fila
};

struct IndicadorSupervision {
    QString codigo;  // PtaCod: "I060" ... "I112", "T001" ... "T004"
    QString rtaId;   // "1001" en los conteos, "2001" en los datos técnicos
    QString valor;   // RtaSup
};

struct LoteTrazador {
    QString sumCod;
    QString lotNro;
    QString lotVto;  // "dd/mm/yyyy"
    QString lotCos;
    QString lotSdo;  // saldo al fin del trimestre
    QString conPro;  // consumo promedio mensual
    QString conMes;  // consumo del último informe mensual del almacén
};

struct CargaSupervision {
    std::vector<PreguntaSupervision> preguntas;
    std::vector<IndicadorSupervision> indicadores;
    std::vector<LoteTrazador> lotes;
};

// El primer y el último mes del trimestre (1 y 3 ... 10 y 12).
struct MesesTrimestre {
    int primero = 0;
    int ultimo = 0;
};
MesesTrimestre MesesDeTrimestre(int trimestre);

// Elige al azar un índice de 0 a cantidad - 1 (cantidad mayor que 0).
using FuenteAzar = std::function<int(int cantidad)>;
// La fuente del programa: un sorteo nuevo en cada llamada.
int AzarSistema(int cantidad);

struct PedidoSupervision {
    int trimestre = 0;    // 1 a 4
    int tipoManejo = 0;   // TipoManejoInformacion
    int gestion = 0;      // GestionActual
    QString nivelMaximo;  // NivelMaximo
    QString nivelMinimo;  // NivelMinimo
    // Las filas de datos de la grilla del CPTC (ReceptorSupervision::FilasCPTC).
    std::vector<QStringList> filasCPTC;
};

// Carga el cuestionario, los indicadores y los lotes trazadores sobre la conexión dada,
// con la ventana de progreso. Una consulta de preguntas sin filas avisa "No hay preguntas
// registradas." y la carga sigue. Un error de la base sube al llamador.
CargaSupervision CargarSupervision(BaseDatos& bd, const PedidoSupervision& pedido,
                                   const FuenteAzar& azar = AzarSistema);

// --- Los indicadores, uno por código. Cada uno devuelve la fila con el código dado, su
// identificador de respuesta y el valor calculado.
IndicadorSupervision NumeroDocumentos(BaseDatos& bd, const QString& tipo, const QString& codigo,
                                      const MesesTrimestre& meses);
IndicadorSupervision NumeroSumActivos(BaseDatos& bd, const QString& tipo, const QString& codigo);
IndicadorSupervision NumeroSumConsolidados(BaseDatos& bd, const QString& tipo, const QString& codigo,
                                           const MesesTrimestre& meses);
IndicadorSupervision NumeroSumMovimiento(BaseDatos& bd, const QString& tipo, const QString& codigo);
IndicadorSupervision NumeroLotesOrigen(BaseDatos& bd, const QString& tipo, const QString& codigo);
IndicadorSupervision NumeroSumExistencia(const std::vector<QStringList>& filasCPTC, const QString& tipo,
                                         const QString& codigo, const QString& nivelMaximo, const QString& nivelMinimo);
IndicadorSupervision NumeroSumVencimiento(BaseDatos& bd, const QString& tipo, const QString& codigo);
// Deja marcados (SelCla = 1) los suministros de la lista de monitoreo del tipo.
IndicadorSupervision NumeroSumMonitoreo(BaseDatos& bd, const QString& tipo, const QString& codigo);
// El tipo es el código del suministro trazador.
IndicadorSupervision SaldoTeoricoTrazador(BaseDatos& bd, const QString& tipo, const QString& codigo,
                                          const MesesTrimestre& meses, int gestion);
IndicadorSupervision CargarDatoTecnico(BaseDatos& bd, const QString& tipo, const QString& codigo);

// Acorta un texto técnico a 50 caracteres a lo sumo por los pasos de siempre; "Sin Datos"
// si no alcanza.
QString AcortarDatoTecnico(const QString& texto);

// El porcentaje de error de un conteo físico frente al saldo del sistema (textos enteros):
// "0.00" si los dos son "0", "0" si sólo el conteo es "0", "00" si sólo el saldo es "0";
// si no, (saldo − conteo) / conteo × 100 con dos decimales.
QString PorcentajeError(const QString& conteoFisico, const QString& saldoSistema);

// --- El guardado.
struct SupervisionPorGuardar {
    int dsrId = 0;            // la persona del responsable (CargarResponsableFIM)
    int trimestre = 0;        // 1 a 4
    QString nombreTrimestre;  // "primer trimestre" ...
    std::vector<PreguntaSupervision> preguntas;
    std::vector<IndicadorSupervision> indicadores;
    std::vector<LoteTrazador> lotes;
};

// Guarda el representante del responsable (el que ya tiene su documento de identidad o uno
// nuevo), el encabezado de la supervisión del punto 0 en GestionActual, las respuestas, los
// indicadores, los lotes trazadores y el sello de último uso; todo o nada. Devuelve el SupId.
// Un error de la base deshace todo y sube al llamador. La conexión es la actual
// (ConexionActual), como en todo guardado que escribe el sello.
int GuardarSupervision(BaseDatos& bd, const SupervisionPorGuardar& supervision);
