#pragma once

#include <QDate>
#include <QString>

#include <array>

// Datos de ingreso: los cargadores del ingreso al sistema y las ventanas que cambian
// las filas de donde salen (DatosIngreso.h). Guardan lo último cargado hasta la próxima carga.
extern QString CodigoInstitucion;  // AdmCod
extern int TipoManejoInformacion;  // AdmTip: 0 almacén y consolidación, 1 sólo almacén, 2 sólo consolidación
extern QString PaisInstitucion;    // AdmPai
extern QString DepartamentoInstitucion;  // DepNom del departamento de la institución
extern QString RedInstitucion;           // AdmRed
extern QString MunicipioInstitucion;     // AdmMun
extern QString ClaseInstitucion;         // AdmCla
extern QString NombreInstitucion;        // AdmIns
extern QString DireccionInstitucion;     // AdmDir
extern QString TelefonoInstitucion;      // AdmTel
extern int NivelConsolidacion;           // AdmNiv: 1 a 6 ("CRU" ... "SNS"), 0 sin elegir
extern QString NivelMaximo;              // AdmMax tal como está guardado ("4.5"); puede estar vacío
extern QString NivelMinimo;              // AdmMin tal como está guardado ("1.5"); puede estar vacío
extern QDate FechaUltimoIngreso;         // AdmUlt; 01/01/2000 sin fila administrativa
extern QString HoraUltimoIngreso;        // AdmHra, "hh:mm:ss"
extern QString NombreResponsable;        // nombre y apellidos del responsable
// AdmCt1 a AdmCt5 en los elementos 1 a 5 (el elemento 0 no se usa).
extern std::array<int, 6> OpcionesConfiguracion;
extern int IdSeleccionado;         // identificador pasado de una ventana a otra; CargarDispensador deja el DsrId
extern QString NombreDispensador;  // nombre y apellidos de la persona del usuario
extern int EstadoDispensador;      // DsrSts
extern int UsuarioActual;          // UsuId de la cuenta que ingresó (lo fija el ingreso)
extern QString NombreUsuario;      // nombre de usuario escrito al ingresar
extern int BusquedaUsuario;        // UsuBus: 1 búsqueda automática
extern QString VentanaFavorita1;   // UsuVe1 a UsuVe6: códigos de opción de F2 a F7
extern QString VentanaFavorita2;
extern QString VentanaFavorita3;
extern QString VentanaFavorita4;
extern QString VentanaFavorita5;
extern QString VentanaFavorita6;
extern int GestionActual;      // GesNro de la gestión más nueva
extern QString NombreFuenteS;  // FinNom de las fuentes 1, 2 y 3
extern QString NombreFuenteP;
extern QString NombreFuenteV;
extern int VersionBaseDatos;        // AdmVer
extern QString VersionSistema;      // AdmVSi
extern bool ExisteVersionSistema;   // la base tiene la columna AdmVSi
extern bool PrestacionesPVisibles;  // hay un programa activo de tipo 3

// Vuelve los valores de arriba a los de arranque del programa.
void ReiniciarValoresIngreso();
