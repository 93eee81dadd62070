#include "shared/ValoresCompartidos.h"

// Sin valor inicial aquí: los valores de arranque están una sola vez, en
// ReiniciarValoresCompartidos, que corre al cargar el programa.
bool GestionCerradaAbierta;
QString BaseDatosGestion;

QString CodigoInstitucion;
int TipoManejoInformacion;
QString PaisInstitucion;
QString DepartamentoInstitucion;
QString RedInstitucion;
QString MunicipioInstitucion;
QString ClaseInstitucion;
QString NombreInstitucion;
QString DireccionInstitucion;
QString TelefonoInstitucion;
int NivelConsolidacion;
QString NivelMaximo;
QString NivelMinimo;
QDate FechaUltimoIngreso;
QString HoraUltimoIngreso;
QString NombreResponsable;
std::array<int, 6> OpcionesConfiguracion;
int IdSeleccionado;
QString NombreDispensador;
int EstadoDispensador;
int UsuarioActual;
QString NombreUsuario;
int BusquedaUsuario;
QString VentanaFavorita1;
QString VentanaFavorita2;
QString VentanaFavorita3;
QString VentanaFavorita4;
QString VentanaFavorita5;
QString VentanaFavorita6;
int GestionActual;
QString NombreFuenteS;
QString NombreFuenteP;
QString NombreFuenteV;
int VersionBaseDatos;
QString VersionSistema;
bool ExisteVersionSistema;
bool PrestacionesPVisibles;

int EtapaActual;
int IdRestriccion;
bool EtapaCargada;

int IdConsultado;
int TotalRegistros;

int IdObservacion;

int TotalProgramas;
QDate FechaInicio;
QDate FechaFin;
QDate FechaReporte;

QString TipoSistemaOperativo;
bool WindowsPosteriorXP;
QString NombreSistemaOperativo;
QString NombreProcesador;

// Exportación a Excel.
std::array<QString, 30> ParametrosReporte;
QString TituloExportacion;

int UltimoSaldo;
std::array<QString, 8> ValoresAyudaColor;

QString VentanaActual;
int AlertaVencimiento;
int AlertaDisponibilidad;
int AlertaSaldo;
int AlertaCosto;
int ColumnaBusquedaSuministro;
int ColumnaBusquedaPrestacion;
QString ParametroSeleccion;
bool InventarioInicialHabilitado;

QString OrigenMenu;
std::array<QString, 17> MenuGrilla;
int NumeroOpcionMenu;
QString CodigoOpcionMenu;
int ProgramaSeleccionado;
QString SiglaProgramaSeleccionado;
int MesSeleccionado;
int FuenteSeleccionada;
QString ListaDocumentos;
bool ImpresionDirecta;
QString MesReportado;
QString FuenteReportada;
QString ClasificacionReportada;
QString NivelMaximoReportado;
QString NivelMinimoReportado;
QString CodigoSuministro;
QString NombreSuministro;
QString CostoSuministro;
QString FormaSuministro;
QString PuntosRegistrados;
QString PuntosReportados;
QString PuntosConsolidados;

bool ModoSoloLectura() { return GestionCerradaAbierta || EtapaActual == 16; }

void ReiniciarValoresCompartidos()
{
    GestionCerradaAbierta = false;
    BaseDatosGestion.clear();

    CodigoInstitucion.clear();
    TipoManejoInformacion = 0;
    PaisInstitucion.clear();
    DepartamentoInstitucion.clear();
    RedInstitucion.clear();
    MunicipioInstitucion.clear();
    ClaseInstitucion.clear();
    NombreInstitucion.clear();
    DireccionInstitucion.clear();
    TelefonoInstitucion.clear();
    NivelConsolidacion = 0;
    NivelMaximo.clear();
    NivelMinimo.clear();
    FechaUltimoIngreso = QDate();
    HoraUltimoIngreso.clear();
    NombreResponsable.clear();
    OpcionesConfiguracion = {};
    IdSeleccionado = 0;
    NombreDispensador.clear();
    EstadoDispensador = 0;
    UsuarioActual = 0;
    NombreUsuario.clear();
    BusquedaUsuario = 0;
    VentanaFavorita1.clear();
    VentanaFavorita2.clear();
    VentanaFavorita3.clear();
    VentanaFavorita4.clear();
    VentanaFavorita5.clear();
    VentanaFavorita6.clear();
    GestionActual = 0;
    NombreFuenteS = QStringLiteral("S");
    NombreFuenteP = QStringLiteral("P");
    NombreFuenteV = QStringLiteral("V");
    VersionBaseDatos = 0;
    VersionSistema.clear();
    ExisteVersionSistema = false;
    PrestacionesPVisibles = false;

    EtapaActual = 0;
    IdRestriccion = 0;
    EtapaCargada = false;

    IdConsultado = 0;
    TotalRegistros = 0;

    IdObservacion = 0;

    TotalProgramas = 0;
    FechaInicio = QDate();
    FechaFin = QDate();
    FechaReporte = QDate();

    TipoSistemaOperativo.clear();
    WindowsPosteriorXP = false;
    NombreSistemaOperativo.clear();
    NombreProcesador.clear();

    // Exportación a Excel.
    ParametrosReporte.fill(QString());
    TituloExportacion.clear();

    UltimoSaldo = 0;
    ValoresAyudaColor.fill(QString());

    VentanaActual = QStringLiteral("Mdi");
    AlertaVencimiento = 0;
    AlertaDisponibilidad = 0;
    AlertaSaldo = 0;
    AlertaCosto = 0;
    ColumnaBusquedaSuministro = 1;
    ColumnaBusquedaPrestacion = 1;
    ParametroSeleccion.clear();
    InventarioInicialHabilitado = false;

    OrigenMenu.clear();
    MenuGrilla.fill(QString());
    NumeroOpcionMenu = 0;
    CodigoOpcionMenu = QStringLiteral("0");
    ProgramaSeleccionado = 0;
    SiglaProgramaSeleccionado.clear();
    MesSeleccionado = 0;
    FuenteSeleccionada = 0;
    ListaDocumentos.clear();
    ImpresionDirecta = false;
    MesReportado.clear();
    FuenteReportada.clear();
    PuntosRegistrados.clear();
    PuntosReportados.clear();
    PuntosConsolidados.clear();
    ClasificacionReportada.clear();
    NivelMaximoReportado.clear();
    NivelMinimoReportado.clear();
    CodigoSuministro.clear();
    NombreSuministro.clear();
    CostoSuministro.clear();
    FormaSuministro.clear();
}

namespace {
[[maybe_unused]] const bool kValoresIniciados = (ReiniciarValoresCompartidos(), true);
}  // namespace
