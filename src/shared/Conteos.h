#pragma once

#include <QString>
#include <QVariant>

#include <string_view>

// Cuántos registros de cada clase tiene la instalación, sobre ConexionActual(). Los
// conteos por ConsultarNro dejan su resultado también en TotalRegistros.

int ContarPuntosActivos(bool conAlmacen);  // con el almacén (punto 0) si conAlmacen
int ContarIMMPuntos(int mes);              // IMM de puntos activos de la gestión
int ContarRAAPuntos(int mes);              // puntos activos con algún RAA del mes, una vez cada uno
int ContarCPTPuntos(int trimestre);
int ContarPuntosEstado();  // puntos activos elegidos para consolidar
int ContarSeleccion();
int ContarSeleccionEsenciales();
int ContarSeleccionNoEsenciales();
int ContarSeleccionMedicamentos();
int ContarMedicamentosEsenciales();
int ContarMedicamentosNoEsenciales();
int ContarSeleccionInsumos();
int ContarInsumosEsenciales();
int ContarInsumosNoEsenciales();
int ContarSeleccionReactivos();
int ContarReactivosEsenciales();
int ContarReactivosNoEsenciales();
// Prestaciones activas distintas; con todas false, sólo las de esa fuente y programa.
// No toca TotalRegistros.
int ContarPrestaciones(bool todas, int fuente, int programa);
int ContarProveedores();
int ContarRepresentantes();
// Puntos activos (sin el almacén); con todos false, sólo los de esa forma de envío
// ("Registro Manual" o "Archivo de Consolidación").
int ContarPuntosEnvio(bool todos, const QString& formaEnvio);
int ContarGestionesCerradas();
// Programas (sin el 0) según el código: "Ese", "Noe", "Tod", "TodEse", "Mod", "Pre";
// otro código, todos. Queda en TotalProgramas; no toca TotalRegistros.
int ContarProgramas(const QString& codigo, bool conexionPropia = false);

// Nombre del mes (o trimestre) del último reporte de la gestión actual de la clase
// "IMMA", "IMMC", "RAAC" o "CPTC"; "Ninguno" si todavía no hay.
QString UltimoReporteTexto(const QString& clase);
// FechaInicio y FechaFin desde los campos "Ini" y "Fin" de la consulta; hoy, si no hay
// fechas en el período.
void CargarFechasRango(std::string_view sql, const QVariantList& valores = {});
