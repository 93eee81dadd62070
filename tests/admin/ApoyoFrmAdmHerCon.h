#pragma once

#include "ApoyoFrmAdmMod.h"

#include "admin/widgets/FrmAdmHerCon.h"

#include <QComboBox>
#include <QPointer>
#include <QStringList>

#include <string_view>

// La institución de ModificacionPrueba en la etapa 9 de la gestión 2026 con tres programas
// activos (MAL 100, TBC 101, VIH 102) y cinco suministros seleccionados:
// - 1 ALFA (costo 1.23456): cuatro filas del libro, una línea de IMMA y una de IMMAP;
// - 2 BETA, 3 GAMA: sin nada;
// - 4 DELTA: una sola fila del libro, con saldo 0;
// - 5 EPSILON: sin filas del libro, con una línea del IMMA de diciembre de 2025.
// MAL tiene saldo en la fuente 2 y filas de la fuente 1; TBC, nada; VIH, filas que suman 0
// y un IMMAP.
class HerramientasPrueba : public ModificacionPrueba {
protected:
    HerramientasPrueba();

    // Abre la ventana desde el menú (false si el perfil no la deja abrir).
    bool AbrirHerramientas();
    // "&Nuevo" con la contraseña del usuario escrita en la ventana de contraseña.
    void NuevoConClave();
    // "..." del suministro: elige en el selector la fila de esa clave y la entrega con Enter.
    void ElegirSuministro(const char* boton, int selId);
    // Elige en la lista el elemento de ese texto, como un clic del usuario.
    void ElegirEn(const char* lista, const QString& texto);
    // Un clic en el botón con esas respuestas a las preguntas que haga.
    void ClicResponder(const char* boton, std::initializer_list<bool> respuestas);

    QPushButton* BotonHer(const char* nombre) const;
    QComboBox* Lista(const char* nombre) const;
    QString Texto(const char* caja) const;
    QStringList Leer(std::string_view sql) const;

    QPointer<FrmAdmHerCon> her;
};
