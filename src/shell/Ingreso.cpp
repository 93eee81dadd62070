/*
 * Supports signing in, working on the shared values and the current connection. BuscarUsuario
 * opens the database and reads an account, and FijarUsuarioActual publishes it for the rest of the
 * program. The remaining functions add the first period row and answer yes/no questions about the
 * stage, the month and the new period's movements.
 */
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
    return LeerCuentaIngreso(ConexionActual(), VersionBaseDatos, nombreUsuario);
}

void FijarUsuarioActual(const CuentaUsuario& cuenta)
{
    UsuarioActual = cuenta.id;
    BusquedaUsuario = cuenta.busqueda;
    // Favourites and alerts are copied only when the account brings them; otherwise the shared
    // values keep what they had.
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

// The three placeholders take, in order, the id, the year and the date. With a last id of 0, the
// new row gets id 1.
void RegistrarPrimeraGestion(int ultimaGestionLeida)
{
    ConexionActual().Ejecutar(kPrimeraGestion, {ultimaGestionLeida + 1, Hoy().year(), Hoy()});
}

bool ImplementacionEnCurso() { return TipoManejoInformacion == 2 ? EtapaActual < 6 : EtapaActual < 7; }

// Compares whole months, not days. Last use on 15 March gives 31 March; on 1 April the month start
// is later, so true, while on 30 March it is 1 March, so false. Without a valid last date it
// counts as a new month.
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
