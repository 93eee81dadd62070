#pragma once

#include "shell/VentanaMenus.h"

#include <array>
#include <functional>
#include <span>

class QAbstractButton;

// Los menús emergentes que se llenan con datos al cargarse, según OrigenMenu:
//   "Fondo"  MnuDer, el menú de estado del clic derecho en el fondo de una ventana;
//   "Grilla" MnuGri, el menú de una grilla, descrito por la grilla en MenuGrilla;
//   "Boton"  (u otro) MnuPrg (programas), MnuPre (prestaciones) y MnuFue (fuentes); deja
//            NumeroOpcionMenu en 0 y CodigoOpcionMenu en "0" hasta que se elija algo.
// El llamador fija OrigenMenu (y para "Fondo" y "Boton" abre la conexión) antes de
// construirla; los menús leen la base al construirse. Las funciones de abajo hacen el
// ciclo completo de cada clase de llamador.
class FrmOtrMnuVar : public VentanaMenus {
    Q_OBJECT

public:
    static constexpr int kMaximoProgramas = 25;

    FrmOtrMnuVar();

private:
    void CrearMenuDerecho();
    void CrearMenuGrilla();
    void CrearMenusEleccion();
    void CargarMenuDerecho();
    void CargarMenuGrilla();
    void CargarMenuProgramas(const QString& clase);
    void CargarMenuFuentes();
    void Elegir(int numero, const QString& codigo);

    // El programa de cada opción de MnuPrg (la opción n en el elemento n - 1).
    std::array<int, kMaximoProgramas> idsProgramas_{};
    std::array<QString, kMaximoProgramas> siglasProgramas_;
};

// Las opciones del menú de estado que abren una ventana, con su código de opción.
struct OpcionEstado {
    const char* nombre;
    const char* codigo;
};
std::span<const OpcionEstado> OpcionesMenuEstado();

// El menú de estado en ese punto de la pantalla (clic derecho en el fondo de una ventana).
// Mientras no hay ventana abierta ("Mdi") sus opciones abren su ventana como el menú
// principal, si el perfil de menús en vigor la deja abrir.
void MostrarMenuDerecho(QWidget* ventana, const QPoint& posicionGlobal);
// El menú de la grilla que describe MenuGrilla (la grilla lo llena antes). Una lista que
// elimina con Supr da "eliminar": el menú lo ofrece como "Eliminar (Supr)".
void MostrarMenuGrilla(const QPoint& posicionGlobal, const std::function<void()>& eliminar = {});
// El programa de la clase que corresponde a VentanaActual ("Pre" o "Mod"), encima del
// botón; sin programas no muestra nada. true si se eligió uno: queda en
// ProgramaSeleccionado y SiglaProgramaSeleccionado.
bool ElegirPrograma(const QAbstractButton* boton);
// Lista de prestaciones de la fuente S o, eligiendo antes el programa, de la fuente P:
// "Pre" la lista, "Rel" las relacionadas, "0" nada elegido.
QString ElegirListaPrestaciones(const QAbstractButton* boton, bool fuenteP);
// La fuente de financiamiento: 1 a 3, 4 todas, 0 nada elegido.
int ElegirFuente(const QAbstractButton* boton);
