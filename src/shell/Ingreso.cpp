#include "shell/Ingreso.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Consultas.h"
#include "shared/Programa.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"

#include <QDate>

namespace {

// Cada versión de la base tiene sus columnas de cuentas; las actualizaciones agregan las demás.
constexpr const char* kCuentaVersion12 =
    "SELECT a.UsuId AS Id, a.UsuPsw AS Psw, a.UsuBus AS Bus, a.UsuVe1 AS Ve1, a.UsuVe2 AS Ve2, "
    "a.UsuVe3 AS Ve3, a.UsuVe4 AS Ve4, a.UsuVe5 AS Ve5, a.UsuVe6 AS Ve6, a.UsuVto AS Vto, a.UsuDis AS Dis, "
    "a.UsuSdo AS Sdo, a.UsuCos AS Cos "
    "FROM TblUsuarios AS a WHERE a.UsuNom = ? AND a.UsuAct = 1 LIMIT 1";
constexpr const char* kCuentaVersion11 =
    "SELECT a.UsuId AS Id, a.UsuPsw AS Psw, a.UsuBus AS Bus, a.UsuVe1 AS Ve1, a.UsuVe2 AS Ve2, "
    "a.UsuVe3 AS Ve3, a.UsuVe4 AS Ve4, a.UsuVe5 AS Ve5, a.UsuVe6 AS Ve6 "
    "FROM TblUsuarios AS a WHERE a.UsuNom = ? AND a.UsuAct = 1 LIMIT 1";
constexpr const char* kCuentaOtraVersion =
    "SELECT a.UsuId AS Id, a.UsuPsw AS Psw, a.UsuBus AS Bus "
    "FROM TblUsuarios AS a WHERE a.UsuNom = ? LIMIT 1";

constexpr const char* kPrimeraGestion =
    "INSERT INTO TblGestion (GesId, GesNro, GesDir, GesFch, GesMee, GesMen, GesIne, GesInn, GesRee, GesRen, "
    "GesPre, GesDia, GesRes, GesRep, GesRev, GesEnt, GesPos, GesNeg, GesDis, GesPac, GesAte, GesAct) "
    "VALUES (?, ?, '0', ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1)";

// Movimientos que muestran que la gestión nueva ya empezó; el ajuste positivo 1 es el
// saldo traído de la gestión anterior.
constexpr const char* kMovimientosGestionNueva[] = {
    "SELECT 1 FROM TblMovimiento AS a WHERE a.EntId = 1 LIMIT 1",
    "SELECT 1 FROM TblMovimiento AS a WHERE a.PosId = 2 LIMIT 1",
    "SELECT 1 FROM TblMovimiento AS a WHERE a.SalId = 1 LIMIT 1",
    "SELECT 1 FROM TblMovimiento AS a WHERE a.NegId = 1 LIMIT 1",
};

}  // namespace

std::optional<CuentaUsuario> BuscarUsuario(const QString& nombreUsuario)
{
    AbrirBaseDatos();
    const int version = VersionBaseDatos;
    const char* sql = version == 12 ? kCuentaVersion12 : version == 11 ? kCuentaVersion11 : kCuentaOtraVersion;
    Consulta cuenta(ConexionActual(), sql, {nombreUsuario});
    if (!cuenta.Siguiente()) return std::nullopt;
    CuentaUsuario encontrada;
    encontrada.id = cuenta.Entero("Id");
    encontrada.claveGuardada = cuenta.Texto("Psw");
    encontrada.busqueda = cuenta.Entero("Bus");
    if (version == 11 || version == 12) {
        encontrada.conFavoritos = true;
        const char* const favoritos[] = {"Ve1", "Ve2", "Ve3", "Ve4", "Ve5", "Ve6"};
        for (int i = 0; i < 6; ++i) encontrada.favoritos[i] = cuenta.Texto(favoritos[i]);
        encontrada.conAlertas = true;
        if (version == 12) {
            const char* const alertas[] = {"Vto", "Dis", "Sdo", "Cos"};
            for (int i = 0; i < 4; ++i) encontrada.alertas[i] = cuenta.Entero(alertas[i]);
        }
    }
    return encontrada;
}

void FijarUsuarioActual(const CuentaUsuario& cuenta)
{
    UsuarioActual = cuenta.id;
    BusquedaUsuario = cuenta.busqueda;
    if (cuenta.conFavoritos) {
        const std::array<QString*, 6> favoritos = VentanasFavoritas();
        for (size_t i = 0; i < favoritos.size(); ++i) *favoritos[i] = cuenta.favoritos[i];
    }
    if (cuenta.conAlertas) {
        AlertaVencimiento = cuenta.alertas[0];
        AlertaDisponibilidad = cuenta.alertas[1];
        AlertaSaldo = cuenta.alertas[2];
        AlertaCosto = cuenta.alertas[3];
    }
}

std::array<QString*, 6> VentanasFavoritas()
{
    return {&VentanaFavorita1, &VentanaFavorita2, &VentanaFavorita3,
            &VentanaFavorita4, &VentanaFavorita5, &VentanaFavorita6};
}

void RegistrarPrimeraGestion(int ultimaGestionLeida)
{
    ConexionActual().Ejecutar(kPrimeraGestion, {ultimaGestionLeida + 1, Hoy().year(), Hoy()});
}

bool ImplementacionEnCurso() { return TipoManejoInformacion == 2 ? EtapaActual < 6 : EtapaActual < 7; }

bool EmpiezaNuevoMes()
{
    if (!FechaUltimoIngreso.isValid()) return true;
    const QDate finMesUltimoUso(FechaUltimoIngreso.year(), FechaUltimoIngreso.month(),
                                FechaUltimoIngreso.daysInMonth());
    const QDate inicioMesHoy(Hoy().year(), Hoy().month(), 1);
    return inicioMesHoy > finMesUltimoUso;
}

bool AvisarGestionNueva()
{
    if (TipoManejoInformacion == 2) return true;
    for (const char* sql : kMovimientosGestionNueva)
        if (ExisteRegistro(sql)) return false;
    return true;
}
