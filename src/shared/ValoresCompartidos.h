#pragma once

#include <QDate>
#include <QString>

#include <array>

// Los valores compartidos del sistema, con sus nombres de siempre, agrupados por la
// parte del sistema que los escribe. No hay otro estado global.

// Vuelve todos los valores a los de arranque del programa (las pruebas empiezan así).
void ReiniciarValoresCompartidos();

// --- Conexión con la base de datos: los escribe la ventana de gestiones al abrir una
// gestión cerrada y el ingreso al sistema los limpia.
extern bool GestionCerradaAbierta;
extern QString BaseDatosGestion;  // "\bdQuma_<año>.mdb;" relativo a la carpeta del programa

// --- Datos de ingreso: los cargadores del ingreso al sistema y las ventanas que cambian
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

// --- Etapas de implementación (Etapas.h).
extern int EtapaActual;    // RstCod de la última fila; 16 sólo en memoria (reportes, gestión cerrada)
extern int IdRestriccion;  // clave de la próxima fila de etapa
extern bool EtapaCargada;  // la sesión leyó su etapa de la base (CargarEtapa)
// La etapa 16 (reportes, o una gestión cerrada abierta) sólo lee: la base se abre sólo
// para lectura y nada de lo que se guarda o elimina llega al archivo.
bool ModoSoloLectura();

// --- Identificadores y consultas generales (Consultas.h).
extern int IdConsultado;    // resultado del último ConsultarId
extern int TotalRegistros;  // resultado del último ConsultarNro (y filas de la última carga de grilla)

// --- Observaciones y registro de modificaciones (Modificaciones.h).
extern int IdObservacion;  // ObsId de la última observación guardada; 0 sin observación

// --- Conteos y estado de reportes (Conteos.h).
extern int TotalProgramas;  // resultado del último ContarProgramas
extern QDate FechaInicio;   // período del reporte que se imprime
extern QDate FechaFin;
extern QDate FechaReporte;  // fecha que un reporte escribe como fecha en su cabecera

// --- Información de la computadora (Computadora.h).
extern QString TipoSistemaOperativo;    // "NT", "9x" o el número de versión sin clasificar
extern bool WindowsPosteriorXP;         // sistema más nuevo que Windows XP
extern QString NombreSistemaOperativo;  // nombre del producto del sistema operativo
extern QString NombreProcesador;

// --- Exportación a Excel (export/Exportar.h): las ventanas de reportes llenan los valores
// de la cabecera justo antes de exportar; F5 en una grilla los llena con sus títulos.
extern std::array<QString, 30> ParametrosReporte;  // valores de la cabecera, por índice
extern QString TituloExportacion;                  // título de la exportación genérica de una grilla

// --- Saldos y coloreo de cajas (Saldos.h, Consumos.h, Costos.h).
extern int UltimoSaldo;  // MovSdo de la última fila del suministro leída por UltimoSaldoMovimiento
// Los números que los coloreos dejan para la ayuda del color de cada caja: 0 saldo en la
// fuente, 1 a 3 porcentajes de costo ("Valorizado", "Unitario", "Promedio"), 4 costo
// referencial, 5 consumo promedio mensual, 6 porcentaje de meses de existencia,
// 7 porcentaje del saldo de un lote que vencerá.
extern std::array<QString, 8> ValoresAyudaColor;

// --- Ventana principal e ingreso al sistema: el código de opción de la ventana abierta y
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

// --- Menús emergentes (shell/FrmOtrMnuVar.h, shell/FrmOtrMnuFij.h): sobre qué se abre el
// menú y lo que se eligió. La elección dura hasta la próxima carga de un menú de botón.
extern QString OrigenMenu;                  // "Fondo", "Grilla" o "Boton"
extern std::array<QString, 17> MenuGrilla;  // descripción del menú de la grilla
extern int NumeroOpcionMenu;                // 0: nada elegido
extern QString CodigoOpcionMenu;            // "0": nada elegido
extern int ProgramaSeleccionado;            // PrgId del programa elegido
extern QString SiglaProgramaSeleccionado;   // PrgSgs del programa elegido

// --- Lista de documentos de un informe (doble clic en una celda de movimiento) y F5 de un
// documento guardado hacia su reporte.
extern int MesSeleccionado;      // 1 a 12
extern int FuenteSeleccionada;   // 0 todas, 1 a 3
extern QString ListaDocumentos;  // la clase de lista que se muestra
extern bool ImpresionDirecta;    // el reporte se abrió con F5 desde un documento guardado

// --- Cabecera de los reportes mensuales impresos: el mes y la fuente que muestra el
// reporte, y las cuentas de puntos de información de un reporte consolidado.
extern QString MesReportado;
extern QString FuenteReportada;
extern QString PuntosRegistrados;
extern QString PuntosReportados;
extern QString PuntosConsolidados;
// La clasificación de suministros (o el grupo de monitoreo) con que una búsqueda cargó el
// informe del almacén que se ve; vacía si la última carga no filtró por ella.
extern QString ClasificacionReportada;
// Los niveles de existencia guardados con el CPTC que se imprime: la recarga de los datos de la
// institución al imprimir pone los de la instalación en NivelMaximo y NivelMinimo, no en estos.
extern QString NivelMaximoReportado;
extern QString NivelMinimoReportado;

// --- El suministro del Kardex valorado que se imprime (lo fija su selector de suministros).
extern QString CodigoSuministro;
extern QString NombreSuministro;
extern QString CostoSuministro;  // con dos decimales
extern QString FormaSuministro;
