#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <string_view>

// Claves nuevas y consultas generales sobre ConexionActual(). El SQL es siempre un texto
// fijo del llamador con "?" por cada valor; los nombres de tabla o columna que llegan
// como argumento sólo se aceptan de una lista fija (std::invalid_argument si no).
//
// conexionPropia: true hace que la consulta trabaje sobre la base principal (o la
// gestión cerrada abierta) con AbrirBaseDatos, aunque la conexión apuntara a otro
// archivo; la conexión queda apuntando ahí, como después de abrirla y cerrarla.
void AbrirConexionPropia(bool conexionPropia);

// Campo "Id" de la primera fila, 0 sin filas o nulo; queda en IdConsultado.
// Para una clave nueva: "SELECT a.X AS Id FROM Tbl AS a ORDER BY 1 DESC LIMIT 1" más 1.
int ConsultarId(std::string_view sql, const QVariantList& valores = {});
// Campo "Nro" de la primera fila (un conteo), 0 sin filas; queda en TotalRegistros.
int ConsultarNro(std::string_view sql, const QVariantList& valores = {});

// El LotId más alto de TblLotes, 0 sin lotes; no toca IdConsultado.
int UltimoLote();
// El MovId más alto de TblMovimiento, 0 sin movimientos (por ConsultarId).
int UltimoMovimiento();

// true si la consulta devuelve al menos una fila. Las comparaciones de texto de las
// columnas no distinguen mayúsculas (colación ES).
bool ExisteRegistro(std::string_view sql, const QVariantList& valores = {}, bool conexionPropia = false);

// Reconoce la clase de un archivo de base de datos abierto: true si la tabla tiene el
// campo, false si la tabla o el campo no existen en el archivo. La tabla puede llevar
// su alias ("TblPuntos As a") y el campo el alias delante ("a.PunId").
bool ProbarConsulta(const QString& tabla, const QString& campo);

// true si alguna fila de la tabla tiene en el campo de fecha ese día.
bool ExisteFecha(const QString& tabla, const QString& campo, const QDate& fecha, bool conexionPropia = false);

// Escribe un valor entero en un campo de la primera fila de la tabla cuya clave es
// "clave" (activo de usuarios, representantes, receptores, proveedores, programas y
// puntos; estado de los puntos). Sin fila no escribe nada.
void GuardarCampoEntero(const QString& tabla, const QString& campo, int clave, int valor);

// Pone 0 en la marca de clasificación vacía (nula) de todas las filas de la tabla:
// TblSeleccion (SelCla), TblPrestacion (PreCla) o TblEstablecimientos (EstCla).
void LimpiarMarcaDat(const QString& tabla, bool conexionPropia = false);

// Borra las filas que dice una sentencia DELETE con valores enlazados; devuelve cuántas.
int EliminarRegistrosSql(std::string_view sql, const QVariantList& valores = {});
