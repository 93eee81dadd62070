#include "shared/SesionIngreso.h"

#include "shared/BaseDatos.h"
#include "shared/Claves.h"
#include "shared/Configuracion.h"
#include "shared/CuentaIngreso.h"
#include "shared/EtapaVigente.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"

#include <sqlcipher/sqlite3.h>

namespace {

// La versión del esquema con que el programa trabaja.
constexpr int kVersionSesion = 12;

// Lo que admite un valor que el ingreso lee y el programa escribe: con otro, la ventana
// principal no tiene perfil, tipo de instalación, nivel o año con que trabajar.
struct ValoresSesion {
    const char* nombre;
    int minimo;
    int maximo;
};
// Las etapas que se guardan van de 0 a 15; la 16 (sólo reportes, una gestión cerrada) vive
// sólo en memoria.
constexpr ValoresSesion kEtapasSesion{"La etapa guardada", 0, 15};
// 0 almacén y consolidación, 1 sólo almacén, 2 sólo consolidación.
constexpr ValoresSesion kTiposManejoSesion{"El tipo de manejo de información guardado", 0, 2};
// 1 a 6 (CRU, MUU, MUR, CRR, SEDES, SNS); 0 mientras no se elige.
constexpr ValoresSesion kNivelesSesion{"El nivel de consolidación guardado", 0, 6};
// Los años que una fecha del programa lleva (se guardan "yyyy-mm-dd").
constexpr ValoresSesion kGestionesSesion{"La gestión guardada", 1, 9999};

int ValorSesion(int valor, const ValoresSesion& admitidos)
{
    if (valor < admitidos.minimo || valor > admitidos.maximo)
        throw ErrorBaseDatos(SQLITE_MISMATCH, QStringLiteral("%1 %2 no es un valor del Sistema QUMA.")
                                                  .arg(QString::fromUtf8(admitidos.nombre))
                                                  .arg(valor));
    return valor;
}

// Las entradas con que alguien trabaja; la cuenta inactiva sólo ve el perfil bloqueado y
// las otras versiones avisan que la base no sirve.
bool EntradaTrabaja(EntradaSesion entrada)
{
    return entrada == EntradaSesion::Normal || entrada == EntradaSesion::PrimeraCuenta ||
           entrada == EntradaSesion::Actualizacion;
}

// El camino del ingreso, como lo elige la ventana de ingreso.
EntradaSesion EntradaDe(int version, int usuario, int etapa)
{
    if (version == 10 || version == 11) return EntradaSesion::Actualizacion;
    const bool primeraCuenta = usuario < 1;
    if (version != kVersionSesion)
        return primeraCuenta ? EntradaSesion::OtraVersionPrimeraCuenta : EntradaSesion::OtraVersion;
    if (!primeraCuenta) return EntradaSesion::Normal;
    // Desde la etapa 4 hay usuarios registrados: la cuenta del primer ingreso ya no trabaja.
    return etapa <= 3 ? EntradaSesion::PrimeraCuenta : EntradaSesion::CuentaInactiva;
}

}  // namespace

SesionIngreso LeerSesionIngreso(BaseDatos& bd, int usuario)
{
    SesionIngreso sesion;
    sesion.usuario = usuario;
    sesion.gestion = ValorSesion(LeerGestion(bd), kGestionesSesion);
    sesion.etapa = ValorSesion(LeerEtapaGuardada(bd), kEtapasSesion);
    sesion.fuentes = LeerNombresFuentes(bd);
    sesion.version = LeerVersionGuardada(bd);
    sesion.versionSistema = LeerVersionSistema(bd);
    sesion.prestacionesPVisibles = LeerVisibilidadPrestacionesP(bd);
    sesion.entrada = EntradaDe(sesion.version.value_or(0), usuario, sesion.etapa);
    // Una base de otra versión no sigue: la de la versión 10 u 11 se lee entera ya actualizada.
    if (sesion.version != kVersionSesion) return sesion;
    // Lo que leen después la entrada normal y el primer arranque, y cada ventana que muestra
    // la institución: con un valor dañado, nadie trabajaría.
    sesion.institucion = LeerDatosAdministrativos(bd);
    if (sesion.institucion) {
        ValorSesion(sesion.institucion->tipo, kTiposManejoSesion);
        ValorSesion(sesion.institucion->nivel, kNivelesSesion);
    }
    sesion.redesSalud = TieneRedesSalud(bd);
    sesion.nombreDispensador = LeerNombreDispensador(bd, usuario);
    sesion.ultimaGestion = LeerUltimaGestion(bd);
    return sesion;
}

void FijarSesionIngreso(const SesionIngreso& sesion)
{
    GestionActual = sesion.gestion;
    EtapaActual = sesion.etapa;
    EtapaCargada = true;
    NombreFuenteS = sesion.fuentes[0];
    NombreFuenteP = sesion.fuentes[1];
    NombreFuenteV = sesion.fuentes[2];
    if (sesion.version) VersionBaseDatos = *sesion.version;
    FijarVersionSistema(sesion.versionSistema);
    PrestacionesPVisibles = sesion.prestacionesPVisibles;
}

bool EsParReportes(const QString& usuario, const QString& clave)
{
    return usuario == Configuracion::UsuarioReportes() && clave == Configuracion::ClaveReportes();
}

bool HaySesionQueTrabaja(BaseDatos& bd)
{
    const int version = LeerVersionGuardada(bd).value_or(0);
    const QString claveReportes = Configuracion::ClaveReportes();
    bool trabaja = false;
    for (const QString& escrito : NombresIngreso(bd, version)) {
        const std::optional<CuentaUsuario> cuenta = LeerCuentaIngreso(bd, version, escrito);
        if (!cuenta || !EsClaveIngreso(cuenta->claveGuardada)) continue;
        // Quien escribe el nombre y la contraseña de esta cuenta entra al modo de sólo reportes.
        if (EsParReportes(escrito, claveReportes) &&
            VerificarClave(claveReportes, cuenta->claveGuardada) != ResultadoClave::Incorrecta)
            continue;
        if (EntradaTrabaja(LeerSesionIngreso(bd, cuenta->id).entrada)) trabaja = true;
    }
    return trabaja;
}
