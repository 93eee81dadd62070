#pragma once

#include "shared/BusquedaLista.h"
#include "shared/SentenciaLista.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Los reportes de la ventana de reportes del almacén: por cada clave, sus columnas de
// búsqueda, la forma de su grilla y la sentencia que la llena, con la condición de la
// columna elegida al buscar. Todo valor va enlazado; el texto buscado es literal y se
// compara como prefijo (los números exactos salvo con la búsqueda automática).

// El reporte elegido: la clave de la ventana y lo que "&Nuevo" eligió antes de prepararlo.
struct ReporteAlmacen {
    QString clave;    // "AlmRepGmoEnt"
    int fuente = 0;   // FuenteInforme: 1 a 3 un FinId, 4 todas; 0 sin menú de fuentes
    QString opcion;   // la palabra del menú de costos o de listas ("Lote", "Lista"...)
    int gestion = 0;  // GestionActual
};

// La barra tal como está al cargar: la columna y sus cajas (barra.grupo es el dato del
// elemento elegido en CboBus), el periodo de DtpIni y DtpFin, y las opciones de un solo
// sentido que el reporte declara.
struct BusquedaAlmacen {
    BarraBusqueda barra;
    QDate inicio;
    QDate fin;
    bool mostrarValorizado = false;   // "Valorizado"
    bool ocultarSinCantidad = false;  // "Sin Cantidad (0)"
};

// Lo que muestra una columna de búsqueda al elegirla.
enum class EntradaAlmacen {
    Caja,             // TxtBus
    TresCajas,        // TxtBu1 a TxtBu3
    Lista,            // CboBus con la lista de ListaAlmacen
    Periodo,          // DtpIni y DtpFin
    FechaInventario,  // DtpIni y DtpFin a la vista pero apagado
    Opcion            // una opción de un solo sentido del reporte, no una columna
};

// La lista que llena CboBus en una columna de lista.
enum class ListaAlmacen { Ninguna, Fuentes, Programas, Clasificaciones, Puntos, AjustesPositivos, AjustesNegativos };

EntradaAlmacen EntradaDeColumna(const QString& columna);
ListaAlmacen ListaDeColumna(const QString& columna);

// La fila de totales que sigue a la carga: ninguna, la de la columna 10 (el valor), la misma
// sólo con "Valorizado" elegido, o la de las columnas 5 a 17 (el total y los meses).
enum class TotalesAlmacen { Ninguno, Valor, ValorSiValorizado, Meses };

// Un reporte: sus columnas de búsqueda (la inicial elegida al prepararlo), su grilla, la
// palabra de sus avisos ("No hay movimientos registrados." / "... con esa búsqueda."), el
// límite de su primera carga, sus totales y su sentencia.
struct DescripcionReporte {
    QStringList entradas;
    int entradaInicial = 1;
    QStringList titulos;
    QList<int> anchos;            // twips; 0 oculta la columna
    QList<int> anchosValorizado;  // con "Valorizado" elegido; vacía si no cambia
    QString cosas;
    int primeros = 0;  // la primera carga sólo los primeros (con sus empates); 0 todas
    TotalesAlmacen totales = TotalesAlmacen::Ninguno;
    int campos = 0;               // los que llena la sentencia; 0 todas las columnas
    int columnaIncompletos = -1;  // las filas con 0 en esa columna, rosadas
    QStringList leyenda;          // MenuGrilla(3) en adelante ("DosColores" y los colores)
    // Las partes fijas, la condición de la búsqueda y el orden, sin el límite.
    std::function<ConstructorLista(const BusquedaAlmacen&)> armar;

    int Columnas() const { return int(titulos.size()); }
    int Campos() const { return campos > 0 ? campos : Columnas(); }
    QString Aviso(bool buscar) const;
    SentenciaLista Sentencia(const BusquedaAlmacen& busqueda) const;
};

// nullopt para una clave cuyo reporte aún no está hecho.
std::optional<DescripcionReporte> DescribirReporte(const ReporteAlmacen& reporte);

// El periodo inicial de los movimientos por periodo: el primer y el último movimiento de la
// fuente (4: todas) en la gestión, en FechaInicio y FechaFin; hoy si no hay ninguno.
void CargarPeriodoFuente(int fuente, int gestion);

// Columnas de la fila de totales de cada clase.
constexpr int kColumnaValorAlmacen = 10;
constexpr int kPrimeraColumnaMeses = 5;
constexpr int kUltimaColumnaMeses = 17;
// La columna del vencimiento del inventario inicial, que se colorea.
constexpr int kColumnaVencimientoInicial = 7;
// La del inventario físico, también coloreada.
constexpr int kColumnaVencimientoInventario = 7;
// La columna del saldo de los saldos; la siguiente, oculta, es el saldo mínimo.
constexpr int kColumnaSaldoAlmacen = 5;
// Vida útil y disponibilidad: la sentencia llena las columnas hasta antes de éstas; el
// cálculo de los indicadores, el resto.
constexpr int kPrimeraCalculadaVidaUtil = 8;
constexpr int kPrimeraCalculadaDisponibilidad = 6;
