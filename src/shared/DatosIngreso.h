#pragma once

#include <QString>

// Lo que todo el programa necesita saber de la instalación, el usuario, la gestión, las
// fuentes de financiamiento y las versiones, cargado en los valores compartidos
// (ValoresIngreso.h), y lo poco que se escribe de vuelta con el uso.
// Todo trabaja sobre ConexionActual(); conexionPropia como en Consultas.h.

// Datos administrativos, con el nombre de su departamento y de su responsable (vacíos
// mientras no los tenga). Sin departamentos en la base avisa "El Sistema QUMA no tiene la
// actualización de redes de salud." ... y carga igual; sin fila administrativa avisa,
// deja FechaUltimoIngreso en 01/01/2000 y no cambia los demás valores.
void CargarDatosAdministrativos();
// La persona del usuario actual: IdSeleccionado, NombreDispensador, EstadoDispensador.
// Sin persona no cambia nada.
void CargarDispensador();
// El primer nombre de la persona del usuario actual; vacío si no la hay.
QString LeerNombreDispensador(bool conexionPropia = false);
// Búsqueda automática y ventanas favoritas del usuario actual; sin cuenta no cambia nada.
void RecargarUsuario();
// El año de la gestión más nueva de la base abierta, o el año de hoy sin gestiones.
int CargarGestionArchivo();
// GestionActual: ese año.
void CargarGestion();
// El GesId más alto, 0 sin gestiones (queda también en IdConsultado).
int UltimaGestion();
// Nombres de las fuentes 1, 2 y 3; la que falta se llama "S", "P" o "V".
void CargarNombresFuentes();
// VersionBaseDatos (AdmVer); 0 si la base no tiene esa columna; sin fila no cambia.
void CargarVersionBaseDatos();
// VersionSistema (AdmVSi) y ExisteVersionSistema; "0" si la base no tiene esa columna.
void CargarVersionSistema();
// AdmVer de la primera fila del archivo abierto, 0 sin fila; no toca valores compartidos.
int LeerVersionBaseDatos();
// Escriben la versión en la fila administrativa (nunca agregan una) y en su valor compartido.
void GuardarVersionSistema(const QString& version);
void GuardarVersionBaseDatos(int version);
// Sello de último uso: hoy y la hora en AdmUlt y AdmHra. No cambia FechaUltimoIngreso.
void GuardarUltimoIngreso();
// "dd/mm/yyyy a horas: hh:mm:ss" del último uso guardado; vacío sin fila administrativa.
QString UltimoIngresoTexto();
// Guarda la preferencia de búsqueda automática del usuario actual y la deja en
// BusquedaUsuario (widgets/BusquedaUsuario.h aplica además el botón y la caja).
void GuardarBusquedaUsuario(int valor);
// PrestacionesPVisibles: hay un programa activo de tipo 3.
void CargarVisibilidadPrestacionesP();
// true si alguna actualización de la lista no se aplicó (ActFch distinta de ActAct).
bool FaltanActualizaciones(bool conexionPropia = false);
// Si falta alguna, avisa que el sistema no tiene las actualizaciones necesarias y dónde verlas.
void AvisarFaltanActualizaciones(bool conexionPropia = false);
