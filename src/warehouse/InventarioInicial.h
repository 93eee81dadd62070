#pragma once

#include "shared/BusquedaLista.h"
#include "shared/SentenciaLista.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <vector>

// El inventario físico inicial: el saldo con que empieza cada suministro, escrito en hasta
// ocho lotes antes de su primer movimiento. Todo el inventario de todos los suministros
// cuelga del ajuste positivo 1, con filas del libro de tipo 20.

constexpr int kFilasInventario = 8;
constexpr int kMovimientoInventario = 20;

// --- Los totales de las filas. Las cantidades y los costos son los textos de sus cajas;
// se leen con ValorTexto (un texto vacío vale 0) y los resultados se escriben como número
// simple con "." ("3.3", "18").

// Lo que los totales leen de una fila de la ventana.
struct FilaTotalInventario {
    bool marcada = false;
    QString cantidad{};
    int fuente = -1;  // posición elegida en la lista de fuentes: 0 S, 1 P, 2 V; -1 ninguna
    QString costo{};
};
using FilasTotalInventario = std::array<FilaTotalInventario, kFilasInventario>;

// Cantidad por costo unitario de la fila, como se muestra el dinero ("1,234.50").
QString TotalFilaInventario(const QString& cantidad, const QString& costo);

// La cantidad total de las ocho filas y las de las filas marcadas por fuente.
struct SubtotalesInventario {
    qint64 seguro = 0;    // TxtSeg, la primera fuente
    qint64 programa = 0;  // TxtPro, la segunda
    qint64 venta = 0;     // TxtVen, la tercera
    qint64 total = 0;     // TxtSal
};
SubtotalesInventario SumarFuentesInventario(const FilasTotalInventario& filas);

// El costo valorizado: el costo unitario más alto tal como se escribió, el de la primera
// fila que lo alcanza; "0" sin costos mayores que 0. porFila es el más alto de las filas
// 1 a k, el que valora el saldo de la fila k en el libro.
struct CostoValorizadoInventario {
    QString costo = QStringLiteral("0");
    std::array<QString, kFilasInventario> porFila;
};
CostoValorizadoInventario CalcularCostoValorizadoInventario(const FilasTotalInventario& filas);

// La cantidad total al costo valorizado (no la suma de los totales de las filas), como se
// muestra el dinero.
QString ValorInventario(qint64 total, const QString& costoValorizado);

// --- El guardado.

// Una fila marcada, ya revisada, como va al libro.
struct LoteInventario {
    qint64 cantidad = 0;
    int fuente = 0;    // FinId
    int programa = 0;  // PrgId; 0 sin programa
    QString lote;
    QString generico;  // "SI" o "NO"
    QString nacional;
    QDate vencimiento;
    QString costo;       // el costo unitario tal como se escribió
    QString costoValor;  // el costo valorizado de las filas hasta ésta
};

struct DatosInventario {
    int suministro = 0;
    QDate fecha;
    QString costoValorizado;
    std::vector<LoteInventario> lotes;
};

// Guarda el inventario del suministro en una sola transacción: la cabecera del ajuste
// positivo 1 si falta, una fila del libro por lote (MovId seguidos; el saldo es la suma de
// las cantidades de los lotes hasta ése, pues el suministro no tiene otras filas, y su
// valor va al costo valorizado de la fila), cada lote buscado o agregado, el costo valorizado
// del suministro, la etapa 6 → 7 y la marca del último uso; devuelve true. Con la base
// tomada vuelve a pasar los controles de fecha y a mirar que el suministro siga sin
// movimientos; el que niega sube como OperacionRechazada y un error de la base como
// ErrorBaseDatos: nada queda escrito (la etapa en memoria también vuelve). Corre sobre
// ConexionActual().
bool GuardarInventarioInicial(const DatosInventario& inventario);

// Niega con la advertencia "Este suministro ya tiene movimientos registrados."
// (OperacionRechazada) si el libro tiene alguna fila del suministro.
void ExigirSuministroSinMovimientos(int suministro);

// Quita todo el inventario inicial del suministro (sus filas de tipo 20) y le devuelve el
// costo valorizado "0", en una sola transacción; devuelve true. Niega con su advertencia
// (OperacionRechazada, sin quitar nada) si el suministro tiene otros movimientos o si el
// IMMA de un mes de sus filas de inventario ya está guardado. Los lotes, la cabecera 1 y la
// etapa quedan. Corre sobre ConexionActual().
bool EliminarInventarioInicial(int suministro);

// --- La lista de los inventarios guardados: MovId y SelId (ocultas), código, suministro,
// fuente, programa, lote, vencimiento, cantidad, saldo y costo unitario, en orden de MovId.
// Sin búsqueda las 50 primeras; con ella todas las que cumplen la columna elegida.
constexpr int kColumnasListaInventario = 11;
QStringList TitulosListaInventario();
QList<int> AnchosListaInventario();
// Las diez entradas de CboCol, en su orden; la inicial es "Suministro".
QStringList ColumnasBusquedaInventario();
constexpr int kColumnaInicialInventario = 1;
bool TresCajasInventario(const QString& columna);
SentenciaLista SentenciaInventariosIniciales(const BarraBusqueda& barra);
