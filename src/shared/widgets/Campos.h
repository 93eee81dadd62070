#pragma once

#include "shared/FiltrosTeclado.h"

#include <QObject>
#include <QString>

class QComboBox;
class QContextMenuEvent;
class QKeyEvent;
class QWidget;

// El comportamiento común de los campos de todas las ventanas, instalado una vez por
// campo: el campo con el foco se pone amarillo (y una caja de texto selecciona todo su
// texto); al perder el foco vuelve a su color de reposo si seguía amarillo, así que el
// rojo o el rosado de un control sobreviven; y cada carácter que llega a una caja de
// texto, tecleado, pegado o escrito por un método de entrada, pasa el filtro de teclas
// de la caja. Los textos puestos desde el programa no se filtran. Enter en un botón lo pulsa.
// Un filtro que sólo toma mayúsculas recibe la vocal con tilde o diéresis sin su marca
// (É → E), y lo pegado conserva todo lo que una tecla podría dar; en una caja de búsqueda
// lo pegado entra entero, sólo convertido.
//
// Cajas de texto: QLineEdit y QPlainTextEdit. Combos: QComboBox. Botones: QPushButton.

// Qué hace la caja con cada carácter antes de filtrarlo.
enum class Conversion { Ninguna, Mayusculas, Minusculas };

class ComportamientoCampo : public QObject {
    Q_OBJECT

public:
    explicit ComportamientoCampo(QWidget* campo);

    FiltroTecla Filtro() const { return filtro_; }
    void FijarFiltro(FiltroTecla filtro, Conversion conversion);

    // Lo que queda de un texto después de convertirlo y filtrarlo carácter por carácter.
    QString Filtrar(const QString& texto) const;
    // Lo pegado entra entero, sólo convertido (las cajas de búsqueda: su texto es literal).
    void PegarEntero() { pegarEntero_ = true; }

signals:
    // KeyDown del campo: llega antes de que el campo procese la tecla (y antes del
    // filtro), como en las ventanas de siempre que actúan con Enter o las teclas de función.
    void keyDown(int tecla, Qt::KeyboardModifiers modificadores);
    // MouseMove sobre el campo: las ventanas arman aquí su ayuda (ToolTips.h).
    void mouseMoved();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool FiltrarTecla(QWidget* campo, QKeyEvent* tecla);
    void PegarFiltrado(QWidget* campo, int modo);
    bool MenuContextual(QWidget* campo, QContextMenuEvent* evento);

    QWidget* campo_;
    FiltroTecla filtro_ = nullptr;
    Conversion conversion_ = Conversion::Ninguna;
    bool reenviando_ = false;  // el evento corregido que el filtro mismo envía
    bool pegarEntero_ = false;
};

// Instala el comportamiento común en un campo (una sola vez; repetir no hace nada) y lo
// devuelve para conectar sus señales.
ComportamientoCampo* PrepararCampo(QWidget* campo);
// En cada caja de texto, combo y botón de la ventana; el rótulo de un campo se apaga con él
// (su Alt+letra no compite con la de un botón mientras el campo está apagado).
void PrepararCampos(QWidget* ventana);
// Fija el filtro de teclas de una caja de texto (instala el comportamiento si falta).
ComportamientoCampo* FiltrarCampo(QWidget* caja, FiltroTecla filtro, Conversion conversion = Conversion::Ninguna);
// Una caja de búsqueda: lo tecleado pasa a mayúsculas y sin comillas (' " ` ´); lo pegado,
// a mayúsculas y entero.
ComportamientoCampo* FiltrarBusqueda(QWidget* caja);
// El comportamiento instalado en el campo; nullptr si no tiene.
ComportamientoCampo* Comportamiento(QWidget* campo);

// Texto de una caja de texto o de un combo (el elemento elegido).
QString TextoCampo(const QWidget* campo);

// --- Foco.
void SeleccionarTexto(QWidget* caja);
// Si el fondo es amarillo, blanco si el campo está habilitado y sombra de botón si no;
// cualquier otro color queda.
void RestaurarColorTexto(QWidget* caja);
void RestaurarColorCombo(QComboBox* combo);
// Caja bloqueada: habilitada, de sólo lectura y con el puntero de flecha de siempre.
void BloquearCaja(QWidget* caja);
// Sólo la fuente 2 (segundo elemento) trabaja por programa de salud: con ella la lista de
// programas se abre en blanco; con otra queda vacía, apagada y en la sombra de botón.
void SeguirFuenteCombo(QComboBox* programa, QComboBox* fuente);
// La fuente se elige antes que el programa: entrar al programa con la fuente vacía la pone
// amarilla, le devuelve el foco y avisa "Seleccionar la fuente de reposición.". El foco que
// llega al programa porque la ventana apaga la fuente (Cancelar, aun con Alt+C) no es del
// usuario: lo que se descarta no se revisa.
void ExigirFuenteAntesDelPrograma(QComboBox* programa, QComboBox* fuente);

// --- Comprobaciones. Devuelven true cuando rechazan: primero muestran su mensaje como
// advertencia, después ponen el campo amarillo y le dan el foco; al pasar no cambian nada.
bool ValidarTextoVacio(QWidget* caja, const QString& mensaje);  // foco sólo si está habilitada
bool ValidarCeroTexto(QWidget* caja, const QString& mensaje);
bool ValidarMayorTexto(QWidget* caja, QWidget* limite, const QString& mensaje);
bool ValidarComboVacio(QComboBox* combo, const QString& mensaje);
bool ValidarProgramaCombo(QComboBox* programa, QComboBox* fuente);
bool ValidarComboRojo(QWidget* caja, QComboBox* combo, const QString& mensaje);
bool ValidarObservacion(QWidget* caja);
bool ValidarSignosTexto(QWidget* caja);
// El costo mal formado se pone rojo antes del mensaje.
bool ValidarCosto(QWidget* caja);
// El rechazo de un valor que choca con uno guardado (un código o un nombre repetido):
// el mensaje, el campo rojo y el foco; el rojo queda hasta que el campo pierda el foco.
// Siempre true.
bool RechazarRojo(QWidget* campo, const QString& mensaje);

// Estado de un registro elegido en la caja de solo lectura con su nombre: 0 (datos
// incompletos) rosado y habilitada; otro, blanco y deshabilitada.
void MarcarEstadoTexto(QWidget* caja, int estado);

// Altura en twips a la que se abre un menú de "elementos" entradas sobre un botón cuyo
// borde superior está en "arriba", para que termine 40 twips encima de él.
int PosicionMenuBoton(int arriba, int elementos);
