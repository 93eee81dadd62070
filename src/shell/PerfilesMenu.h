#pragma once

#include "shared/PerfilesEtapa.h"

#include <QString>
#include <QStringList>

#include <span>

// El título de la ventana principal en cada perfil, sus códigos favoritos y sus teclas,
// como tablas de datos. Los perfiles mismos son la regla de las etapas
// (shared/PerfilesEtapa.h).

// El título de la ventana principal en ese perfil.
QString TituloPerfil(Perfil perfil, const QString& nombreUsuario);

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
