#pragma once

#include <QStringList>
#include <QWidget>

#include <array>
#include <optional>

class BarraLista;
struct MiembroFamilia;
class Grilla;
class QCheckBox;
class QEventLoop;
class QLabel;
class QLineEdit;
class QPushButton;

// La ventana de "catálogo al lado de la selección": a la izquierda el catálogo con su barra
// de búsqueda, a la derecha lo que la institución eligió con la suya, "Agregar >>" y
// "<< Quitar" entre las dos, la casilla ChkBus de las dos barras, la cuenta TxtNro y los
// botones "&Aceptar", "&Nuevo" y "&Cancelar".
//
// Contrato con la ventana derivada (que sólo pone los datos):
// - Al final de su constructor llama a Preparar(); la forma modal carga en seguida (Abrir).
// - LlenarColumnas llena los dos combos (barraCatalogo_, barraSeleccion_) y elige la
//   entrada inicial; CargarCatalogo / CargarSeleccion escriben la cabecera y cargan su
//   grilla (buscar false: la primera carga; true: con las cajas de su barra); Contar da la
//   cuenta de TxtNro. Todos corren con la base ya abierta, dentro de EjecutarOperacion.
// - Agregar(fila del catálogo) escribe y devuelve la fila que se agrega al final de la
//   selección (su columna 0 es la clave oculta), o nada si rechazó (ya avisó). Quitar(fila
//   de la selección) pregunta, escribe y da true si quitó. La base mueve la cuenta en uno,
//   los botones y el foco; un error de la base muestra "ACError" y no cambia la ventana.
// - AlAceptar escribe lo que "&Aceptar" guarda además (la etapa), con la base abierta.
//
// Estados: reposo (al abrir y tras "&Cancelar"; sólo "&Nuevo" y "&Cancelar"), trabajo
// (tras "&Nuevo": listas cargadas, blancas) y aceptada (celeste, todo deshabilitado).
// En la forma modal no hay "&Nuevo" ni reposo: abre trabajando, "&Aceptar" avisa y cierra,
// "&Cancelar" y el botón de cierre cierran.
//
// Lo que la ventana hace distinto como miembro de la familia de listas (las teclas de sus
// grillas, su ayuda, la exportación, las veces que guarda la preferencia) sale de la fila
// de su nombre en FamiliaListas.h.
class VentanaSeleccion : public QWidget {
    Q_OBJECT

public:
    enum class Forma {
        Hija,  // hija de la ventana principal; F2 y F5 de las grillas al bajar la tecla
        Modal  // diálogo propio; F2 y F5 al soltarla, F2 sólo con la fila resaltada
    };
    struct NombresLado {
        const char* combo;
        const char* caja;
        std::array<const char*, 3> cajas;
        const char* boton;
        const char* grilla;
    };

    // La forma modal: se muestra centrada sobre la ventana activa y vuelve al cerrarse.
    void Ejecutar();

protected:
    VentanaSeleccion(const QString& nombre, const NombresLado& catalogo, Forma forma, const QString& tituloInterruptor);

    virtual void LlenarColumnas() = 0;
    virtual void CargarCatalogo(bool buscar) = 0;
    virtual void CargarSeleccion(bool buscar) = 0;
    virtual int Contar() = 0;
    virtual std::optional<QStringList> Agregar(int fila) = 0;
    virtual bool Quitar(int fila) = 0;
    virtual void AlAceptar() {}
    // Antes de "&Nuevo": false lo deja todo como estaba (la base no está abierta).
    virtual bool AntesDeNuevo() { return true; }
    // La ayuda de una fila de datos de la grilla bajo el puntero, según el miembro.
    virtual QString AyudaFila(const Grilla* grilla, int fila, int columna) const;

    void Preparar();
    // "&Nuevo" (y la carga de la forma modal): combos, listas, cuenta y estado de trabajo.
    void Abrir();
    void FijarImagen(const QString& imagen);
    // Lo que aún no corrió de Abrir en la forma modal: el foco al mostrarse.
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    Forma forma_;
    const MiembroFamilia& miembro_;
    QLabel* picTit_;
    QCheckBox* chkBus_;
    BarraLista* barraCatalogo_;
    BarraLista* barraSeleccion_;
    Grilla* grillaCatalogo_;
    Grilla* grillaSeleccion_;
    QLineEdit* txtNro_;
    QPushButton* cmdAgregar_;
    QPushButton* cmdQuitar_;
    QPushButton* cmdAceptar_;
    QPushButton* cmdNuevo_ = nullptr;
    QPushButton* cmdCancelar_;

private slots:
    void on_CmdAgregar_clicked();
    void on_CmdQuitar_clicked();
    void on_CmdAceptar_clicked();
    void on_CmdCancelar_clicked();
    void on_ChkBus_toggled(bool marcada);

private:
    void CrearControles(const NombresLado& catalogo, const QString& tituloInterruptor);
    void PrepararGrilla(Grilla* grilla, BarraLista* barra, QPushButton* propio, QPushButton* otro);
    void BuscarLado(bool catalogo);
    void SoltarBotones();
    void QuedarReposo();
    void Habilitar(bool habilitada);
    void TeclaGrilla(Grilla* grilla, BarraLista* barra, int tecla, bool alSoltar);
    void MenuDeGrilla(Grilla* grilla, const QPoint& posicion);

    bool reposo_ = true;
    QEventLoop* bucle_ = nullptr;
};
