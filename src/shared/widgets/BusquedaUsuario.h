#pragma once

class QAbstractButton;
class QCheckBox;
class QWidget;

// La preferencia de búsqueda automática del usuario en las listas y selectores.

// Guarda el valor del usuario actual (DatosIngreso.h); el botón de búsqueda queda
// habilitado salvo con 1, y la caja de búsqueda toma el foco si está a la vista y habilitada.
void GuardarBusquedaUsuario(int valor, QAbstractButton* botonBuscar, QWidget* cajaBuscar);
// Sin tocar la base: con BusquedaUsuario 1 marca la casilla y deshabilita el botón; si
// no, la desmarca y lo habilita.
void AplicarBusquedaUsuario(QCheckBox* casilla, QAbstractButton* botonBuscar);
