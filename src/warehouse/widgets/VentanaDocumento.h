#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class Grilla;
class QComboBox;
class QGridLayout;
class QLayout;
class QLineEdit;
class QPushButton;
class SelectorFecha;

// Una línea que sube el costo de valoración de su suministro se pinta de este azul.
constexpr quint32 kColorValorizando = 0xC07000;

// Lo común de las ventanas de documentos del almacén (entrada, ajustes positivos y
// negativos): una cabecera, un editor que arma una línea por vez y la grilla de líneas.
//
// El estado del editor se lee del color de selección de la grilla, como siempre:
//   blanco   libre: grilla recién armada o línea abandonada con Escape;
//   gris     fila elegida: la grilla tuvo el foco o se acaba de agregar una línea;
//   amarillo una fila tomada en el editor para corregirla (doble clic o Enter);
//   rojo     una fila por quitar (Supr), mientras se pregunta;
//   celeste  documento guardado (sólo entonces F5 en "&Nuevo" o "&Cancelar" lo muestra);
//   sombra   ventana bloqueada.
// La marca de reposo (ningún documento en preparación) decide qué hace "&Cancelar":
// en reposo aplica el perfil y cierra; si no, bloquea la ventana preguntando si hay líneas.
//
// La ventana derivada arma sus controles, llama a PrepararDocumento y da las rutinas de
// sus grupos de controles; esta base maneja la grilla, las teclas del editor y de la
// grilla, la corrección, la eliminación y el abandono de una línea.
class VentanaDocumento : public QWidget {
    Q_OBJECT

public:
    enum class EstadoLineas { Bloqueada, Libre, Elegida, Corrigiendo, Eliminando, Guardada };
    EstadoLineas Estado() const;
    bool EnReposo() const { return reposo_; }

protected:
    VentanaDocumento() = default;

    // Los controles que maneja la base; detalle son los campos del editor de líneas (sus
    // teclas Escape y Supr); suministro recibe además F2 hacia la grilla.
    void PrepararDocumento(Grilla* lineas, QPushButton* suministro, QPushButton* agregar, QPushButton* aceptar,
                           QPushButton* nuevo, QPushButton* cancelar, const QList<QWidget*>& detalle);

    // --- Lo que da cada ventana.
    virtual void LimpiarDetalle() = 0;
    virtual void ColorearDetalle(quint32 color) = 0;
    virtual void HabilitarDetalle(bool habilitado) = 0;
    // Lleva la fila al editor para corregirla (campos, costo y saldo guardados, alertas).
    virtual void TomarLinea(int fila) = 0;
    virtual void CalcularTotal() = 0;
    // El primer campo que se escribe de una línea.
    virtual QWidget* PrimerCampoDetalle() const = 0;
    // La cabecera y los grupos de la ventana bloqueada (la grilla ya quedó bloqueada).
    virtual void BloquearCabecera() = 0;
    // F5 sobre el documento recién guardado.
    virtual void MostrarGuardado() = 0;
    // La leyenda del menú de la grilla: "UnColor" con una línea o "CincoColores" con cinco.
    virtual QString ClaseLeyenda() const { return QStringLiteral("UnColor"); }
    virtual QStringList LeyendaGrilla() const = 0;
    virtual int ColumnaDescripcion() const { return 2; }

    // --- El editor de líneas.
    // Toma la fila actual para corregirla; nada sin filas de datos.
    void ModificarFila();
    // Abandona la línea del editor (Escape).
    void CancelarDetalle();
    // Pregunta y quita la fila actual; con cualquier respuesta el editor vuelve a libre.
    void EliminarFila();
    // Escribe la línea: sobre la fila en corrección o en una fila nueva al final (y la
    // grilla baja hasta sus últimas filas). Devuelve la fila escrita.
    int EscribirLinea(const QStringList& textos);
    // Después de escribir una línea: total, editor vacío y gris, foco a la grilla si se
    // corrigió una fila o al botón del suministro si era nueva.
    void TerminarLinea();
    // true, tras su advertencia, si el editor tiene una línea sin agregar o en corrección.
    bool LineaPendiente();

    // true (rechazo) si otra fila de la grilla ya tiene ese suministro y ese lote: avisa "El Nº
    // de lote (mostrado) ya fue registrado.", pone el campo amarillo y le da el foco. Mira en
    // todo estado de la grilla; la fila en corrección no se compara consigo misma.
    bool ValidarLoteRepetido(QWidget* campo, const QString& lote, const QString& mostrado, int columnaLote,
                             int suministro, int columnaSuministro);
    // Enter en el campo lleva el foco adonde diga destino (nada si da nullptr o un control
    // deshabilitado).
    void EncadenarEnter(QWidget* campo, std::function<QWidget*()> destino);

    // --- Lo que comparten las cabeceras y los guardados de los documentos.
    // "&Aceptar", "&Nuevo" y "&Cancelar", con sus ayudas.
    void CrearBotonesDocumento();
    // La ventana entera de arriba abajo: el título, el número, la cabecera, el editor de
    // líneas, la grilla, la observación con el total y los tres botones a la derecha.
    void DisponerDocumento(QWidget* titulo, QLayout* numero, QLayout* cabecera, QLayout* detalle, Grilla* grilla,
                           const QString& rotuloObservacion, QLineEdit* observacion, const QString& rotuloTotal,
                           QLineEdit* total);
    // La caja que muestra lo elegido con un selector: alineada a la izquierda y siempre desde
    // el comienzo de su texto.
    static QLineEdit* CrearCajaMuestra(const char* nombre);
    // El botón "..." que abre un selector, con su ayuda.
    static QPushButton* CrearBotonSelector(const char* nombre, const QString& ayuda);
    // El rótulo y, a su derecha, la caja de lo elegido con su botón, que ocupa columnas
    // columnas de la cabecera.
    static void AgregarElegido(QGridLayout* cabecera, int fila, int columna, const QString& rotulo, QLineEdit* caja,
                               QPushButton* boton, int columnas = 1);
    // Lo elegido con un selector, marcado por su estado (rosado con datos incompletos).
    static void MostrarElegido(QLineEdit* caja, const QString& texto, int estado);
    // Sin fuente elegida el programa no se elige: al entrar al programa se avisa y el foco
    // vuelve a la fuente.
    void VigilarPrograma(QComboBox* fuente, QComboBox* programa);
    // El programa sólo corresponde a la segunda fuente (posición 1 de su lista): con otra
    // el programa queda sin elegir, gris y deshabilitado.
    static void HabilitarPrograma(QComboBox* programa, int posicionFuente);
    // La fecha del documento, en su orden: fuera de GestionActual (foco en la fecha), antes
    // del último movimiento (foco en la fecha) o en un mes cerrado ("&Aceptar" amarillo y con
    // el foco). true niega tras el mensaje.
    bool NegarFechaVentana(SelectorFecha* fecha);
    // true niega, tras su aviso, la parte (proveedor, receptor...) o el representante sin
    // elegir, en ese orden; el foco va a su botón.
    bool NegarContactos(QLineEdit* parte, QPushButton* botonParte, const QString& avisoParte, QLineEdit* representante,
                        QPushButton* botonRepresentante);
    // true niega, tras su aviso, una grilla sin líneas ("No hay suministros registrados.",
    // foco al botón del suministro) o con una línea pendiente en el editor.
    bool NegarLineasDocumento();
    // Corre el guardado con la ventana deshabilitada y el reloj de arena; un error de la base
    // ya avisó "ACError". true si guardó.
    bool GuardarOcupada(const std::function<bool()>& guardar);

    // --- Los estados de la ventana.
    // La grilla armada y libre, reposo apagado (lo llama el "&Nuevo" de la ventana).
    void EmpezarDocumento();
    // La grilla y los botones del documento guardado; reposo encendido.
    void QuedarGuardado();
    // "&Cancelar".
    void Cancelar();

    Grilla* lineas_ = nullptr;
    QPushButton* cmdSuministro_ = nullptr;
    QPushButton* cmdAgregar_ = nullptr;
    QPushButton* cmdAceptar_ = nullptr;
    QPushButton* cmdNuevo_ = nullptr;
    QPushButton* cmdCancelar_ = nullptr;
    bool reposo_ = true;
    // "Boton" mientras el editor tiene una línea nueva, "Grilla" una fila tomada de la grilla.
    QString origen_ = QStringLiteral("Boton");

    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void TeclaGrilla(int tecla);
    void EditorLibre();
    QList<QWidget*> detalle_;
    QHash<QObject*, std::function<QWidget*()>> enter_;
};

// "SI" (dato 1) y "NO" (dato 2) en los combos de genérico y nacional, nada elegido.
void LlenarSiNo(QComboBox* generico, QComboBox* nacional);

// Las alertas del suministro del editor, cada una si el usuario la encendió: el saldo en
// el código (por la fuente elegida: la 1 y la 3 solas, la 2 sólo con su programa elegido),
// el costo valorizado en el costo y, con disponibilidad, el consumo en el saldo.
void ColorearAlertasSuministro(int suministro, QComboBox* fuente, QComboBox* programa, QLineEdit* codigo,
                               QLineEdit* costo, QLineEdit* saldo, bool disponibilidad);
