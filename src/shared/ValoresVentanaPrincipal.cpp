#include "shared/ValoresVentanaPrincipal.h"

// Sin valor inicial aquí: los valores de arranque están una sola vez, en el reinicio.
QString VentanaActual;
int AlertaVencimiento;
int AlertaDisponibilidad;
int AlertaSaldo;
int AlertaCosto;
int ColumnaBusquedaSuministro;
int ColumnaBusquedaPrestacion;
QString ParametroSeleccion;
bool InventarioInicialHabilitado;
QStringList CaminoVentanaAbierta;

void ReiniciarValoresVentanaPrincipal()
{
    VentanaActual = QStringLiteral("Mdi");
    AlertaVencimiento = 0;
    AlertaDisponibilidad = 0;
    AlertaSaldo = 0;
    AlertaCosto = 0;
    ColumnaBusquedaSuministro = 1;
    ColumnaBusquedaPrestacion = 1;
    ParametroSeleccion.clear();
    InventarioInicialHabilitado = false;
    CaminoVentanaAbierta.clear();
}

namespace {
// Corre al cargar el programa, después de las definiciones de arriba.
[[maybe_unused]] const bool kValoresVentanaPrincipalIniciados = (ReiniciarValoresVentanaPrincipal(), true);
}  // namespace
