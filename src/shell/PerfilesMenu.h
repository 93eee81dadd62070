#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <vector>

// Qué entradas del menú principal quedan habilitadas en cada perfil, qué desactiva cada
// tipo de manejo de información, los códigos favoritos y las teclas de la ventana
// principal, como tablas de datos.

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
// El título de la ventana principal en ese perfil.
QString TituloPerfil(Perfil perfil, const QString& nombreUsuario);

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

// Los 75 códigos favoritos en el orden en que se comparan.
std::span<const char* const> CodigosFavoritos();
// La entrada del menú que abre un código favorito (comparación exacta); "" si no hay.
QString EntradaFavorita(const QString& codigo);

// Las ventanas favoritas que el usuario elige por la ruta de su menú. Las rutas de las
// prestaciones terminan con el nombre de la fuente de ahora (NombreFuenteS o NombreFuenteP).
// La ruta de un código guardado: "Ninguno" para "0", "0" para un código desconocido.
QString ObtenerRutaVentana(const QString& codigo);
// El código que se guarda para una ruta: "0" para "Ninguna" y para una ruta desconocida;
// con los dos nombres de fuente iguales gana el código de la fuente S.
QString ObtenerCodigoVentana(const QString& ruta);
// La lista que se ofrece: "Ninguna" y las 66 rutas en su orden.
QStringList RutasVentanasOfrecidas();

// Las teclas que atiende PicSho en la ventana principal.
// EntradaSiempre corre su entrada aunque el perfil la apague (F12: los datos
// administrativos se ven en cualquier etapa).
enum class AccionTecla { Entrada, EntradaSiempre, Favorito, Terminar };
struct TeclaPrincipal {
    int tecla;   // Qt::Key
    int estado;  // 1 Mayús, 2 Ctrl, 3 Ctrl+Mayús; -1 cualquiera (teclas de función)
    AccionTecla accion;
    const char* entrada;  // la entrada cuyo efecto corre (AccionTecla::Entrada y EntradaSiempre)
    int favorito;         // 1 a 6 (AccionTecla::Favorito)
};
std::span<const TeclaPrincipal> TeclasPrincipales();
