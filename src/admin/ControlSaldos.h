#pragma once

#include "shared/BusquedaReporte.h"
#include "shared/SentenciaLista.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <string_view>
#include <vector>

class BaseDatos;
struct EntradaColumna;

// El control de saldos del almacén: el conteo físico de cada suministro activo de la
// selección frente al saldo del libro, con su costo promedio de lotes.

// Los tres tipos de control, en el orden del combo (SalTip 1 a 3).
struct TipoControlSaldos {
    int codigo;
    const char* texto;
    const char* explicacion;  // lo que muestra LblTex al elegirlo
};
const std::array<TipoControlSaldos, 3>& TiposControlSaldos();

// SelId, código, nombre, forma, concentración, costo promedio ("0.00") y saldo del libro de
// los suministros activos de la selección (sin el 0) con filas en el libro y lote existente;
// por clase, nombre, forma y concentración. El costo es el promedio simple de los costos de
// lote de sus filas del libro: un lote cuenta una vez por fila que lo nombra.
std::string_view SentenciaSaldosSistema();

// El tipo 1 ya está guardado (en cualquier gestión).
bool ExisteControlInicial(BaseDatos& bd);

struct LineaControlSaldos {
    int selId = 0;
    int sistema = 0;
    int fisico = 0;
    QString costo;  // "0.00"
};

struct ControlSaldos {
    int tipo = 0;
    QString nombre;  // el texto del tipo
    int dsrId = 0;
    int repId = 0;
    QDate fecha;
    QString observacion;  // vacía: se guarda "0"
    std::vector<LineaControlSaldos> lineas;
};

// Cabecera y líneas en una sola transacción, con el número (el mayor + 1) leído dentro.
// Devuelve el número guardado, o 0 si es de tipo 1 y ya hay uno (nada se escribe).
int GuardarControlSaldos(BaseDatos& bd, const ControlSaldos& control);

// La lista del selector de responsables: las personas con cuenta de usuario (una vez cada
// una, aunque tengan dos cuentas), sin la 0; las primeras 50 por apellidos y nombre.
// DsrId, nombres, apellidos, documento con la sigla, profesión, DsrSts y DsrAct.
struct BusquedaResponsables {
    bool buscar = false;
    const EntradaColumna* entrada = nullptr;
    QString texto;                  // documento o profesión
    std::array<QString, 3> partes;  // nombre, apellido paterno y materno
};
SentenciaLista SentenciaListaResponsables(const BusquedaResponsables& busqueda);

// --- El reporte de un control guardado.

// Código, nombre, forma, concentración, costo, saldo del sistema, saldo físico, ajuste (físico
// − sistema), su valor ("0.00") y el error sobre el saldo del sistema en % ("0.00", en
// decimales: vacío con saldo del sistema 0); el mayor sobrante primero. Con búsqueda, las
// columnas "Código", "Suministro", "Suministro Esencial", "Suministro NO Esencial" y "Costo
// Promedio" (el costo entero salvo con la búsqueda automática).
SentenciaLista SentenciaReporteControlSaldos(int numero, const std::optional<BusquedaReporte>& busqueda);

// Las celdas que lee el resumen de una fila del reporte.
struct FilaReporteSaldos {
    QString costo;
    QString sistema;
    QString fisico;
    QString ajuste;
    QString error;
};
// Las tres líneas del resumen: el error medio sobre todas las líneas, los suministros con
// sobrante y faltante, y sus valores (el total sin " Bs.").
struct ResumenControlSaldos {
    QString error;
    QString ajustes;
    QString costo;
};
ResumenControlSaldos CalcularResumenControl(const std::vector<FilaReporteSaldos>& filas);

// --- La lista de controles guardados.

// Nº, tipo, responsable, representante, observación, fecha ("dd/mm/yyyy") y SalTip, el
// más nuevo primero. Búsqueda por "Nº" (texto) o, en tres partes, "Responsable (FIM)",
// "Representante (GAM)" y "Fecha" (día, mes y año sin ceros a la izquierda).
struct BusquedaControles {
    bool buscar = false;
    QString columna;
    QString texto;
    std::array<QString, 3> partes;
};
SentenciaLista SentenciaListaControles(const BusquedaControles& busqueda);

// Borra líneas y cabecera de un control de tipo 3 en una transacción; false (nada
// borrado) si el control no es de tipo 3 o ya no está.
bool EliminarControlSaldos(BaseDatos& bd, int numero);
