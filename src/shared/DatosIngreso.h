#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <optional>

class BaseDatos;

// Lo que todo el programa necesita saber de la instalación, el usuario, la gestión, las
// fuentes de financiamiento y las versiones, cargado en los valores compartidos
// (ValoresIngreso.h), y lo poco que se escribe de vuelta con el uso.
// Cada cargador lee con su lector (Leer..., sobre la base que se le da, sin tocar valores
// compartidos): el ingreso y la comprobación de un Back Up leen con los mismos
// (SesionIngreso.h). Un entero que no cabe en su tipo es un error de la base (ErrorBaseDatos).
// Los cargadores trabajan sobre ConexionActual(); conexionPropia como en Consultas.h.

// Lo que CargarDatosAdministrativos deja en los valores compartidos.
struct DatosInstitucion {
    QString codigo;  // AdmCod
    int tipo = 0;    // AdmTip
    QString pais;
    QString departamento;  // DepNom del departamento de la institución
    QString red;
    QString municipio;
    QString clase;
    QString nombre;
    QString direccion;
    QString telefono;
    int nivel = 0;  // AdmNiv
    QString nivelMaximo;
    QString nivelMinimo;
    QDate ultimoIngreso;
    QString horaUltimoIngreso;
    QString responsable;               // nombre y apellidos del responsable
    std::array<int, 6> opciones = {};  // AdmCt1 a AdmCt5 en los elementos 1 a 5
};

// La fila administrativa con el nombre de su departamento y de su responsable (vacíos
// mientras no los tenga); nada sin fila. Un archivo de una versión anterior se lee en las
// columnas que tiene: las demás quedan vacías.
std::optional<DatosInstitucion> LeerDatosAdministrativos(BaseDatos& bd);
// La base ya tiene la actualización de redes de salud (algún departamento).
bool TieneRedesSalud(BaseDatos& bd);
// Los deja en los valores compartidos. Sin fila o sin redes de salud avisa "El Sistema
// QUMA no tiene la actualización de redes de salud." ...; sin fila sólo FechaUltimoIngreso
// cambia (01/01/2000).
void FijarDatosAdministrativos(const std::optional<DatosInstitucion>& datos, bool redesSalud);
void CargarDatosAdministrativos();
// La persona del usuario actual: IdSeleccionado, NombreDispensador, EstadoDispensador.
// Sin persona no cambia nada.
void CargarDispensador();
// El primer nombre de la persona de esa cuenta; vacío si no la hay.
QString LeerNombreDispensador(BaseDatos& bd, int usuario);
// Búsqueda automática y ventanas favoritas del usuario actual; sin cuenta no cambia nada.
void RecargarUsuario();
// El año de la gestión más nueva de esa base, o el año de hoy sin gestiones.
int LeerGestion(BaseDatos& bd);
// GestionActual: ese año.
void CargarGestion();
// El GesId más alto, 0 sin gestiones; UltimaGestion lo deja también en IdConsultado.
int LeerUltimaGestion(BaseDatos& bd);
int UltimaGestion();
// Nombres de las fuentes 1, 2 y 3; la que falta se llama "S", "P" o "V".
std::array<QString, 3> LeerNombresFuentes(BaseDatos& bd);
void CargarNombresFuentes();
// AdmVer de la primera fila administrativa; 0 si la base no tiene esa columna; nada sin
// tabla o sin fila (VersionBaseDatos no cambia).
std::optional<int> LeerVersionGuardada(BaseDatos& bd);
void CargarVersionBaseDatos();
// AdmVSi como lo carga el ingreso: sin la columna, "0" y la base no la tiene; sin tabla
// nada cambia, y sin fila sólo ExisteVersionSistema.
struct VersionSistemaGuardada {
    std::optional<bool> existe;
    std::optional<QString> version;
};
VersionSistemaGuardada LeerVersionSistema(BaseDatos& bd);
void FijarVersionSistema(const VersionSistemaGuardada& guardada);
// VersionSistema (AdmVSi) y ExisteVersionSistema.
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
// Hay un programa activo de tipo 3; CargarVisibilidadPrestacionesP lo deja en PrestacionesPVisibles.
bool LeerVisibilidadPrestacionesP(BaseDatos& bd);
void CargarVisibilidadPrestacionesP();
// true si alguna actualización de la lista no se aplicó (ActFch distinta de ActAct).
bool FaltanActualizaciones(bool conexionPropia = false);
// Si falta alguna, avisa que el sistema no tiene las actualizaciones necesarias y dónde verlas.
void AvisarFaltanActualizaciones(bool conexionPropia = false);
