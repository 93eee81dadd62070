#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <vector>

// Qué entradas del menú principal habilita cada perfil y qué desactiva cada tipo de manejo
// de información, como tablas de datos. Es la regla de lo que la sesión puede hacer en cada
// etapa: el menú la aplica al abrir las ventanas (shell/FrmMdi) y cada guardado de la base
// principal la vuelve a mirar con la etapa guardada (ExigirEtapaVigente), así una ventana
// abierta antes de que la etapa cambiara no guarda lo que el menú ya no abre.

// Los perfiles en el orden en que los declara la ventana principal; Primera a DecimaSexta
// son los de las etapas 1 a 16.
enum class Perfil {
    Bloqueado,
    Actualizacion,
    Primera,
    Segunda,
    Tercera,
    Cuarta,
    Quinta,
    Sexta,
    Septima,
    Octava,
    Novena,
    Decima,
    Decimaprimera,
    Decimasegunda,
    DecimaTercera,
    DecimaCuarta,
    DecimaQuinta,
    DecimaSexta
};
constexpr int kCantidadPerfiles = 18;

// El perfil que aplica AplicarPerfilMenu a una etapa: 0 Bloqueado, 1 a 16 su perfil;
// ninguno fuera de 0 a 16. Actualizacion nunca sale de aquí.
std::optional<Perfil> PerfilEtapa(int etapa);

// Una fila de la tabla de perfiles: las entradas se habilitan en los perfiles que la fila
// nombra ("B" Bloqueado, "A" Actualizacion, números de etapa y rangos "5-11") y en
// ningún otro.
struct FilaPerfil {
    const char* perfiles;
    std::vector<const char*> entradas;
};
std::span<const FilaPerfil> TablaPerfiles();

// Las entradas gobernadas que el perfil deja habilitadas (antes de los ajustes).
const QSet<QString>& EntradasHabilitadas(Perfil perfil);

// Lo que desactiva el tipo de manejo de información 1 (sólo almacén) o 2 (sólo
// consolidación); vacío para los demás tipos.
std::span<const char* const> EntradasRestringidas(int tipoManejo);

// Si el menú deja habilitada la entrada en ese perfil: su fila de la tabla con los ajustes
// del tipo de manejo de información de la sesión (TipoManejoInformacion), que ganan al
// perfil; con el tipo 0, el inventario físico inicial que los datos administrativos
// rehabilitaron (InventarioInicialHabilitado) queda habilitado en todo perfil.
bool EntradaHabilitadaPerfil(Perfil perfil, const QString& entrada);

// Si una operación que llegó por ese camino del menú (la entrada y los menús que la
// contienen, CaminoVentanaAbierta) puede guardar con esa etapa guardada: el menú de esa
// etapa habilita cada entrada del camino. Una base sin etapa todavía (0) abre con el
// perfil de las actualizaciones; una etapa sin perfil no deja nada. Un camino vacío (sin
// ventana de área) no depende del perfil.
bool CaminoHabilitadoEtapa(const QStringList& camino, int etapaGuardada);
