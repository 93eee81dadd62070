#pragma once

#include "shared/DatosIngreso.h"

#include <QString>

#include <array>
#include <optional>

class BaseDatos;

// La sesión que abre el ingreso de una cuenta: todo lo que el ingreso y el arranque de la
// ventana principal leen de la base, cada valor con su tipo y lo que admite. El ingreso la
// lee de la base principal y la deja en los valores compartidos; la comprobación de un
// Back Up la lee del archivo que pondría en lugar de la base. Así lo que una acepta es lo
// que la otra usará, y un valor nuevo que el arranque lea se exige sin tocar la
// comprobación. Un valor fuera de su tipo o de lo que admite es un error de la base
// (ErrorBaseDatos): con él nadie trabajaría.

// Por dónde sigue el ingreso, según la versión de la base, la clave de la cuenta (menor
// que 1, la del primer ingreso) y la etapa guardada.
enum class EntradaSesion {
    Actualizacion,             // versión 10 u 11: ofrece actualizar la base
    Normal,                    // una cuenta registrada, en la versión de hoy
    PrimeraCuenta,             // la del primer ingreso mientras la instalación empieza (etapas 0 a 3)
    CuentaInactiva,            // la del primer ingreso con usuarios registrados: el perfil bloqueado
    OtraVersion,               // otra versión: pregunta si ingresa igual
    OtraVersionPrimeraCuenta,  // otra versión con la cuenta del primer ingreso: sólo avisa
};

struct SesionIngreso {
    int usuario = 0;  // UsuId de la cuenta
    int gestion = 0;
    int etapa = 0;
    std::array<QString, 3> fuentes;
    std::optional<int> version;  // sin fila administrativa, nada
    VersionSistemaGuardada versionSistema;
    bool prestacionesPVisibles = false;
    EntradaSesion entrada = EntradaSesion::OtraVersion;
    // Lo que leen después la entrada normal (la institución, el saludo) y el primer
    // arranque (la clave de la última gestión, 0 sin ninguna).
    std::optional<DatosInstitucion> institucion;
    bool redesSalud = false;
    QString nombreDispensador;
    int ultimaGestion = 0;
};

// La sesión de la cuenta de esa clave (la que encontró LeerCuentaIngreso) en esa base:
// lo que el ingreso carga antes de elegir su camino (gestión, etapa, fuentes, versiones,
// prestaciones P), el camino y, en una base de la versión de hoy, lo que leen después los
// caminos que entran.
SesionIngreso LeerSesionIngreso(BaseDatos& bd, int usuario);
// Deja en los valores compartidos lo que el ingreso carga antes de elegir su camino.
void FijarSesionIngreso(const SesionIngreso& sesion);

// El par fijo del modo de sólo reportes: gana a cualquier cuenta de igual nombre y
// contraseña, y sólo deja leer.
bool EsParReportes(const QString& usuario, const QString& clave);

// Si alguien puede trabajar con esa base: algún nombre que se escribe en la caja lleva a
// la cuenta que tomaría el ingreso, con una contraseña guardada que puede coincidir y que
// no es la del par de sólo reportes, y su sesión entra a trabajar (la entrada normal, la
// de la primera cuenta mientras la instalación empieza, o la oferta de actualizar una base
// de la versión 10 u 11, cuya copia actualizada se comprueba aparte). Cada cuenta que
// alguien puede tomar se lee entera: un valor fuera de lo que admite es un error de la base.
bool HaySesionQueTrabaja(BaseDatos& bd);
