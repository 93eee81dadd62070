#pragma once

#include <QString>
#include <QStringList>

// Ventana principal e ingreso al sistema: el código de opción de la ventana abierta y
// lo que el ingreso guarda de la cuenta (FrmMdi, FrmLog).
extern QString VentanaActual;          // código de opción; "Mdi" sin ventana abierta, "Log" en el ingreso
extern int AlertaVencimiento;          // UsuVto: alertas de la cuenta que ingresó
extern int AlertaDisponibilidad;       // UsuDis
extern int AlertaSaldo;                // UsuSdo
extern int AlertaCosto;                // UsuCos
extern int ColumnaBusquedaSuministro;  // columna de búsqueda de los selectores; 1 al ingresar
extern int ColumnaBusquedaPrestacion;
// Cuál de las dos cajas de suministro de la herramienta de configuración recibe lo que se
// elija en el selector: "Original" o "Nuevo"; la fija el botón que abre el selector.
extern QString ParametroSeleccion;
// Lo fija la ventana de datos administrativos al rehabilitar el inventario físico inicial;
// no vuelve a false mientras el programa corre.
extern bool InventarioInicialHabilitado;
// El camino del menú de la ventana de área activa: la entrada de su opción y los menús que
// la contienen ("MnuAdmHerCon", "MnuAdmHer", "MnuAdm"); la que no tiene opción (la bajada a
// los documentos) lleva el de la ventana que la abrió. Vacío sin ventana de área. Lo fija la
// ventana principal; cada guardado de la base principal lo mira con la etapa guardada
// (ExigirEtapaVigente).
extern QStringList CaminoVentanaAbierta;

// Vuelve los valores de arriba a los de arranque del programa.
void ReiniciarValoresVentanaPrincipal();
