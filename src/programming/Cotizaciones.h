#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>
#include <QtGlobal>

#include <array>
#include <string>
#include <vector>

// La solicitud de cotización: la lista de suministros que se pueden solicitar, el análisis
// de un suministro (costos, saldos y consumo promedio mensual de sus pedidos trimestrales)
// y el guardado numerado. Todo corre sobre ConexionActual().

// Lo que la generación fija y cada análisis vuelve a leer.
struct FiltrosCotizacion {
    int fuente = 0;            // FinId 1 a 3
    int programa = 0;          // PrgId; sólo cuenta con la fuente 2
    int punto = 0;             // PunId; 0 "TODOS", los pedidos consolidados
    bool clasificada = false;  // sólo los suministros marcados (SelCla 1)
};

struct SentenciaCotizacion {
    std::string sql;
    QVariantList valores;
};

// "Lista (CPT)": los suministros que nombra algún pedido trimestral del punto (o del
// consolidado) en las tablas de la fuente, activos o no, por tipo, nombre, forma y
// concentración. Columnas: SelId, código, nombre, forma, concentración.
SentenciaCotizacion SentenciaSuministrosCPT(const FiltrosCotizacion& filtros);
// "Lista Selección": los suministros activos de la selección.
SentenciaCotizacion SentenciaSuministrosSeleccion(bool clasificada);

// Una fila del panel de análisis; "-" en sus cuatro celdas mientras los pedidos no la cubren.
struct FilaAnalisis {
    QString rotulo = QStringLiteral("-");
    QString cpm = QStringLiteral("-");
    QString meses = QStringLiteral("-");
    QString cantidad = QStringLiteral("-");
    bool operator==(const FilaAnalisis&) const = default;
};

using ConsumosCotizacion = std::array<qint64, 36>;  // el mes más nuevo primero

// El consumo promedio mensual de los n meses más nuevos: la suma entre los meses con
// consumo, con "0" (mitades lejos del cero); "0" sin consumo.
QString CPMMesesCotizacion(const ConsumosCotizacion& consumos, int meses);
// Meses de existencia ("0.0") y cantidad a solicitar ("0", puede ser negativa) con el
// saldo de la fuente, el CPM de la fila y el nivel máximo.
void CalcularCantidadSolicitar(FilaAnalisis& fila, double saldoFuente, const QString& nivelMaximo);

struct AnalisisCotizacion {
    QString referencial;  // TxtRef
    QString promedio;     // TxtPro
    qint64 saldoGeneral = 0;
    qint64 saldoFuente = 0;
    std::array<FilaAnalisis, 9> filas;  // filas 1 a 9 del panel
};

// El análisis de un suministro con los filtros de la generación y el nivel máximo.
AnalisisCotizacion AnalizarSuministroCotizacion(const FiltrosCotizacion& filtros, int suministro,
                                                const QString& nivelMaximo);
// Un análisis sin ninguna fila cubierta por los pedidos: el aviso que nombra el informe que
// falta (el CPT del punto, o el CPTC con "TODOS"); vacío si alguna fila tiene datos.
QString TextoSinInformeCotizacion(const FiltrosCotizacion& filtros, const AnalisisCotizacion& analisis);

// El número que "&Nuevo" propone: el CotId más alto más uno (1 sin solicitudes).
int SiguienteCotizacion();

struct LineaCotizacion {
    int suministro = 0;
    qint64 cantidad = 0;
    QString costo;  // "C./Unitario" tal como lo muestra la grilla
};

struct DatosCotizacion {
    int numero = 0;  // el que mostró "&Nuevo"
    int fuente = 0;
    int programa = 0;
    QString punto;
    QString tipo;
    QString lista;
    QString solicitados;    // "12/140"
    QString clasificacion;  // vacía: "0"
    QDate fecha;
    std::vector<LineaCotizacion> lineas;  // sólo cantidades mayores que 0
};

// Guarda la cabecera, sus líneas y la marca del último uso en una transacción; el número
// se vuelve a leer dentro (si otro lo tomó, va el siguiente libre). Lanza si una cantidad
// o un costo no son válidos. Devuelve el número guardado.
int GuardarCotizacion(const DatosCotizacion& datos);
