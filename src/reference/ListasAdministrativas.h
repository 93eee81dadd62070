#pragma once

#include "shared/BusquedaLista.h"

#include <QStringList>

// Las listas de los registros propios de la instalación ("Administración > Reportes"):
// puntos de información, programas registrados, suministros no esenciales, gestiones
// cerradas y modificaciones. Cada búsqueda es "empieza con" y cada primera carga trae los
// primeros 50 (con sus empates).
extern const DefinicionLista kListaPuntos, kListaProgramasInstitucion, kListaNoEsenciales, kListaMedicamentosNoe,
    kListaInsumosNoe, kListaReactivosNoe, kListaGestiones, kListaModificaciones;

// Entradas que buscan en tres cajas.
bool EntradaTresCajasAdministrativa(const QString& entrada);
