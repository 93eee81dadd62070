#pragma once

#include "points/ArchivoConsolidacion.h"
#include "shared/BaseDatos.h"

#include <QString>

#include <optional>

// La importación pendiente: lo leído de un archivo de consolidación que todavía no se
// guardó vive en las tablas de consolidación (a lo sumo una en la instalación, de
// cualquier punto y usuario). Todo trabaja sobre la base local abierta.

// Hay una importación pendiente: su encabezado existe, tengan lo que tengan las demás.
bool ExisteConsolidacionPendiente(BaseDatos& bd);
// Vacía las tablas de consolidación y la de cuentas, en el orden de siempre.
void VaciarTablasConsolidacion(BaseDatos& bd);

inline const QString kPuntoPendienteNoExiste =
    QStringLiteral("El punto de información (PI) de la consolidación pendiente no existe.");

// Lo que el encabezado pendiente guarda del punto y del mes.
struct EncabezadoPendiente {
    DatosImportacion datos;  // punto, código, mes, gestión, nombre del mes y cuentas del IMM
    QString tipoPunto;       // PunTno
    QString nombrePunto;     // PunCla y PunNom
};

// Lee el encabezado pendiente unido a su punto; nada si no hay o si su punto ya no existe
// (puntoExiste lo dice).
std::optional<EncabezadoPendiente> LeerEncabezadoPendiente(BaseDatos& bd, bool& puntoExiste);

// Recarga las grillas de trabajo desde las tablas pendientes, en el orden en que se
// guardaron (los suministros por clase y nombre, las líneas por programa), con las
// cuentas del que envía (1, 1, 1 si no se guardaron) y el representante del encabezado.
// La grilla de errores queda vacía: sus filas ya fueron al registro.
void CargarTablasPendientes(BaseDatos& bd, TablasImportacion& tablas);
