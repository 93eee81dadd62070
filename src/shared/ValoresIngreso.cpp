#include "shared/ValoresIngreso.h"

// Sin valor inicial aquí: los valores de arranque están una sola vez, en el reinicio.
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

void ReiniciarValoresIngreso()
{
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
}

namespace {
// Corre al cargar el programa, después de las definiciones de arriba.
[[maybe_unused]] const bool kValoresIngresoIniciados = (ReiniciarValoresIngreso(), true);
}  // namespace
