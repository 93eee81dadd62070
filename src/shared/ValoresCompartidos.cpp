#include "shared/ValoresCompartidos.h"

bool GestionCerradaAbierta = false;
QString BaseDatosGestion;

QString CodigoInstitucion;
int TipoManejoInformacion = 0;
QString PaisInstitucion;
QString DepartamentoInstitucion;
QString RedInstitucion;
QString MunicipioInstitucion;
QString ClaseInstitucion;
QString NombreInstitucion;
QString DireccionInstitucion;
QString TelefonoInstitucion;
int NivelConsolidacion = 0;
QString NivelMaximo;
QString NivelMinimo;
QDate FechaUltimoIngreso;
QString HoraUltimoIngreso;
QString NombreResponsable;
std::array<int, 6> OpcionesConfiguracion{};
int IdSeleccionado = 0;
QString NombreDispensador;
int EstadoDispensador = 0;
int UsuarioActual = 0;
QString NombreUsuario;
int BusquedaUsuario = 0;
QString VentanaFavorita1;
QString VentanaFavorita2;
QString VentanaFavorita3;
QString VentanaFavorita4;
QString VentanaFavorita5;
QString VentanaFavorita6;
int GestionActual = 0;
QString NombreFuenteS = QStringLiteral("S");
QString NombreFuenteP = QStringLiteral("P");
QString NombreFuenteV = QStringLiteral("V");
int VersionBaseDatos = 0;
QString VersionSistema;
bool ExisteVersionSistema = false;
bool PrestacionesPVisibles = false;

int EtapaActual = 0;
int IdRestriccion = 0;

int IdConsultado = 0;
int TotalRegistros = 0;

int IdObservacion = 0;

int TotalProgramas = 0;
QDate FechaInicio;
QDate FechaFin;

QString TipoSistemaOperativo;
bool WindowsPosteriorXP = false;
QString NombreSistemaOperativo;
QString NombreProcesador;

// Exportación a Excel.
std::array<QString, 30> ParametrosReporte;
QString TituloExportacion;

int UltimoSaldo = 0;
std::array<QString, 8> ValoresAyudaColor;

QString VentanaActual = QStringLiteral("Mdi");
int AlertaVencimiento = 0;
int AlertaDisponibilidad = 0;
int AlertaSaldo = 0;
int AlertaCosto = 0;
int ColumnaBusquedaSuministro = 1;
int ColumnaBusquedaPrestacion = 1;
bool InventarioInicialHabilitado = false;

QString OrigenMenu;
std::array<QString, 17> MenuGrilla;
int NumeroOpcionMenu = 0;
QString CodigoOpcionMenu = QStringLiteral("0");
int ProgramaSeleccionado = 0;
QString SiglaProgramaSeleccionado;
int MesSeleccionado = 0;
int FuenteSeleccionada = 0;
QString ListaDocumentos;
bool ImpresionDirecta = false;
