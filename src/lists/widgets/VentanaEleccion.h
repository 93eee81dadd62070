#pragma once

#include "shared/widgets/BarraLista.h"

#include <QDialog>

class Grilla;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;

// El selector: un diálogo modal que muestra una lista y devuelve la fila que el usuario
// elige a la ventana que lo abrió (por su receptor, shared/Receptores.h). Arriba la barra
// de búsqueda (BarraLista) con su casilla ChkBus, en medio la grilla y abajo "&Aceptar",
// los botones propios del selector y "&Cancelar".
//
// Contrato con el selector derivado (que sólo pone los datos):
// - Su constructor crea los controles propios, llama a AgregarBoton para los que van entre
//   "&Aceptar" y "&Cancelar" y termina con Abrir(), que carga: LlenarColumnas (el combo y
//   su entrada inicial), la preferencia de búsqueda (sin guardarla) y Cargar(false) con la
//   base abierta. Sin filas de datos el selector queda reducido: sólo sus botones propios
//   y "&Cancelar" funcionan; o, si AbreSinFilas() es false, Ejecutar no lo muestra.
// - Cargar(buscar) arma la cabecera de la grilla y la carga (false: la primera carga;
//   true: con la columna y las cajas de la barra), con la base ya abierta. Toda carga deja
//   la grilla sin nada elegido (blanca) y "&Aceptar" sin resaltar.
// - El color de la selección es el estado: gris al tomar la grilla el foco (elegida; la
//   fila 1 pasa a actual si no había), blanco al tomarlo un control de la barra, rojo
//   mientras se pregunta por quitar una fila. "&Aceptar" sólo entrega con la selección
//   gris y una fila de datos; si no, avisa "Seleccionar el registro de la lista." y el
//   selector sigue igual. Enter en la grilla es "&Aceptar".
// - Entregar(fila) corre con el selector ya oculto; al volver (o si falló: "ACError") el
//   selector se cierra. El que lo abrió con Ejecutar lo descarga al volver.
// - Supr en la grilla, sólo con una fila de datos actual y si QuitaFilas(): la fila se pone
//   roja, Quitar(fila) pregunta y escribe (true si quitó; la base saca la fila de la
//   grilla), la selección vuelve a gris y después corre AlQuitar (su aviso).
// - Escape en la barra o en la grilla cierra sin entregar; F2 en la grilla va a la caja de
//   búsqueda visible y F5 la exporta con el título del selector; el clic derecho abre el
//   menú de la grilla o, en el fondo, el menú de estado; la ayuda de la grilla es el texto
//   de la celda bajo el ratón.
class VentanaEleccion : public QDialog {
    Q_OBJECT

public:
    // Muestra el selector modal, centrado sobre la ventana activa, y vuelve al cerrarse. Un
    // selector que no se abre sin filas (AbreSinFilas) se cierra como con "&Cancelar".
    void Ejecutar();

    // La grilla sin nada elegido y "&Aceptar" sin resaltar.
    void OlvidarEleccion();

protected:
    VentanaEleccion(const QString& nombre, const QString& titulo, const BarraLista::Nombres& barra, const char* grilla);

    virtual void LlenarColumnas() = 0;
    virtual void Cargar(bool buscar) = 0;
    virtual void Entregar(int fila) = 0;
    virtual bool QuitaFilas() const { return false; }
    // Lo que se mira antes de poner la fila roja (false: nada cambia, ni su color).
    virtual bool PuedeQuitar(int fila)
    {
        Q_UNUSED(fila)
        return true;
    }
    virtual bool Quitar(int fila);
    virtual void AlQuitar() {}
    // El menú de la grilla trae "Exportar Grilla a Excel (F5)".
    virtual bool MenuExporta() const { return false; }
    // Sin filas de datos se abre reducido (true) o no se abre (false): un selector sin
    // botones propios no tiene nada que ofrecer después del aviso de la carga.
    virtual bool AbreSinFilas() const { return true; }

    void AgregarBoton(QPushButton* boton);
    // La franja del título (PicTit) arriba de la barra, con su imagen del programa si está
    // (ruta relativa a la carpeta del programa); se crea al primer llamado.
    void FijarImagen(const QString& imagen);
    void Abrir();
    // Sin filas de datos: sólo los botones propios y "&Cancelar" funcionan.
    void Reducir();
    // Tras quitar una fila: el aviso y, con filas, la grilla toma el foco; sin ellas sólo
    // queda "&Cancelar", amarillo y con el foco.
    void AvisarQuitada(const QString& aviso);

    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    QCheckBox* chkBus_;
    BarraLista* barra_;
    Grilla* grilla_;
    QPushButton* cmdAceptar_;
    QPushButton* cmdCancelar_;

private slots:
    void on_CmdAceptar_clicked();
    void on_CmdCancelar_clicked();
    void on_ChkBus_toggled(bool marcada);

private:
    void Buscar();
    void TomarGrilla();
    void QuitarFilaActual();
    void MenuDeGrilla(const QPoint& posicion);

    QHBoxLayout* botones_;
    QLabel* picTit_ = nullptr;
};
