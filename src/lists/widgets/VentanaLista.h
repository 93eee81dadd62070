#pragma once

#include "shared/BusquedaLista.h"

#include <QWidget>

class BarraLista;
class Grilla;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Lo común de las ventanas de listas de sólo lectura (las de "Administración" y los reportes
// de la selección): la imagen del título, la barra de búsqueda, la grilla de sólo lectura y
// los botones "&Nuevo", "&Imprimir" y "&Cancelar", con sus dos estados (inicial y con la
// lista).
//
// Barra de búsqueda (BarraLista): CboCol elige la columna; TxtBus, o TxtBu1 a TxtBu3 para
// una columna de tres partes; ChkBus es la preferencia del usuario (marcada: cada cambio
// busca y "?" está deshabilitado).
class VentanaLista : public QWidget {
    Q_OBJECT

public:
    // La sentencia de la última carga, la que la impresión vuelve a correr.
    const SentenciaLista& SentenciaCargada() const { return consulta_; }

protected:
    // grilla: su nombre ("VfxRef", "VfxRep"); grupos: con el combo de grupos CboBus y la
    // casilla "Agrupar" (la ventana de referencias). Une por su nombre los manejadores de
    // esta clase; los de una subclase se unen en su constructor con connect().
    VentanaLista(const QString& nombre, const QString& grilla, bool grupos);

    enum class ResultadoNuevo {
        Cargada,   // la lista quedó cargada
        Abortada,  // el usuario no eligió en el menú: "&Nuevo" amarillo con el foco
        Ninguna    // código de opción sin lista
    };
    // Lo de cada ventana, sobre la conexión ya abierta.
    virtual ResultadoNuevo CargarNueva() = 0;
    virtual void Buscar() = 0;
    virtual void Exportar() = 0;
    // La entrada elegida en CboCol muestra sus cajas.
    virtual void ElegirColumna(const QString& entrada);
    virtual bool TresCajas(const QString& entrada) const = 0;
    // La ayuda de la grilla con el ratón sobre esa celda (-1 fuera de las celdas).
    virtual QString AyudaGrilla(int fila, int columna) const;
    // Lo que la vuelta al estado inicial hace además en cada ventana.
    virtual void ReiniciarVentana() {}
    // Elegido un elemento de CboBus, antes de buscar (sobre la conexión ya abierta).
    virtual void MarcarGrupo() {}

    BarraBusqueda Barra(bool buscar) const;
    // Llena CboCol y elige la entrada inicial (lo que corre su Click).
    void LlenarColumnas(const QStringList& entradas, int inicial);
    // El diseño de la lista y su carga: la sentencia queda para la impresión.
    void Cargar(const CargaLista& carga);
    void FijarImagen(const QString& imagen);
    // "Agrupar" a la vista con una lista cargada; marcada, la grilla combina las celdas
    // iguales vecinas de sus tres primeras columnas (sólo en pantalla).
    void MostrarAgrupar();
    void AplicarAgrupacion();
    // El foco en la primera a la vista de TxtBus, TxtBu1 y CboBus.
    void FocoCajaBusqueda();

    QLabel* picTit_;
    BarraLista* barra_;
    QComboBox* cboCol_;
    QLineEdit* txtBus_;
    QLineEdit* txtBu1_;
    QLineEdit* txtBu2_;
    QLineEdit* txtBu3_;
    QComboBox* cboBus_ = nullptr;
    QCheckBox* chkBus_;
    QPushButton* cmdBuscar_;
    Grilla* grilla_;
    QCheckBox* chkAgr_ = nullptr;
    QPushButton* cmdNuevo_;
    QPushButton* cmdImprimir_;
    QPushButton* cmdCancelar_;

private slots:
    void on_CmdNuevo_clicked();
    void on_CmdImprimir_clicked();
    void on_CmdCancelar_clicked();
    void on_ChkBus_toggled(bool marcada);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CrearControles(const QString& grilla, bool grupos);
    void Nuevo();
    void QuedarCargada();
    void BuscarAhora();
    void LimpiarBusqueda();
    void ColorearBusqueda(quint32 color);
    void HabilitarBusqueda(bool habilitada);
    void HabilitarCasillas(bool habilitadas);
    void MenuDeGrilla(const QPoint& posicion);
    QList<QWidget*> ControlesBusqueda() const;

    SentenciaLista consulta_;
    bool estadoInicial_ = true;
};
