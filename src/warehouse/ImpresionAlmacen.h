#pragma once

#include "warehouse/ConsultasAlmacen.h"

#include <QString>

#include <optional>

// La impresión y la bajada a los documentos de cada reporte de la ventana de reportes del
// almacén, como datos: qué plantilla y clave imprime cada clave con su variante (la palabra
// de "&Nuevo", la vista valorizada del inventario físico, los saldos reemplazados por una
// fuente), y qué abre un doble clic en una fila.

// Lo que recibe el parámetro 1 de la impresión, además de la clasificación (0) y el periodo
// (2) que todas reciben.
enum class RanuraUnoAlmacen {
    Ninguna,          // nada: queda vacío
    Fuente,           // la fuente de la carga, con su programa o su tipo de ajuste
    FechaInventario,  // la fecha de DtpIni
    Hoy               // la fecha de la impresión
};

struct ImpresionAlmacen {
    QString plantilla;  // "\\Reportes\\AlmRepGmoEnt.zok"
    QString clave;      // la clave de la cabecera: "AlmRepGmo"
    int filaInicial = 10;
    bool proteger = false;
    bool grilla = false;  // copia la grilla en lugar de correr otra vez la sentencia
    RanuraUnoAlmacen ranuraUno = RanuraUnoAlmacen::Ninguna;
    int ranuraTotal = -1;         // recibe el total de la columna 10 de la fila de totales
    bool fechaInicial = false;    // FechaReporte: la fecha del inventario inicial
    bool fuenteSaldos = false;    // el parámetro 4: la fuente de los saldos o "TODAS"
    bool limpiarColores = false;  // las listas se imprimen sin sus marcas rosadas
};

// La impresión del reporte preparado; valorizado es la vista valorizada del inventario
// físico y porFuente los saldos reemplazados por una fuente o un programa. nullopt cuando la
// clave o su palabra no imprimen nada.
std::optional<ImpresionAlmacen> ImpresionReporte(const ReporteAlmacen& reporte, bool valorizado, bool porFuente);

// Lo que abre un doble clic: la lista de documentos (lista) o el documento de un visor
// (visor), con el id de la columna columnaId cuando es mayor que 0.
struct BajadaAlmacen {
    QString lista;  // ListaDocumentos; vacía cuando abre un documento
    QString visor;  // "OtrMovEnt"...
    int columnaId = 0;
    int columnaCondicion = 0;  // debe ser mayor que 0 para abrir (el saldo, el id)
    bool suministro = false;   // la lista muestra el código y la descripción del suministro de la fila
};

// La bajada del reporte en esa columna de la grilla; nullopt si ahí no abre nada.
std::optional<BajadaAlmacen> BajadaReporte(const ReporteAlmacen& reporte, int columna);
