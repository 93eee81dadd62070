#pragma once

#include <QDialog>

class BarraLista;
class Grilla;
class QCheckBox;
class QLabel;
class QPushButton;
struct ListaReportesGuardados;

// "Lista de Reportes": los reportes guardados en la gestión de la clase que dice el código
// de opción en VentanaActual (ListaReportesGuardados.h). El visor que la abre la muestra
// con Ejecutar desde su "&Nuevo"; "&Aceptar" abre el reporte de la fila elegida en ese
// visor y cierra la lista; "&Cancelar" (y Esc) devuelve a VentanaActual el código de la
// familia cuando el visor lo había angostado a una fuente. Supr en la grilla elimina el
// reporte más nuevo de las listas de IMMA, IMMC, RAAC y CPTC.
class FrmOtrLisRsi : public QDialog {
    Q_OBJECT

public:
    explicit FrmOtrLisRsi(QObject* visor, QWidget* padre = nullptr);

    // Modal sobre la ventana activa; vuelve al cerrarse. Una lista sin reportes no se abre.
    void Ejecutar();
    // La lista sigue completa (ninguna búsqueda desde que se abrió).
    bool ListaCompleta() const { return listaCompleta_; }

protected:
    void reject() override;

private slots:
    void on_CmdAceptar_clicked();
    void on_CmdCancelar_clicked();
    void on_ChkBus_toggled(bool marcada);

private:
    void Cargar();
    void Buscar();
    void IniciarLista();
    void SoltarAceptar();
    void MenuDeGrilla(const QPoint& posicion);
    // Supr en la grilla: el reporte de la fila 1 (IMMA, IMMC, RAAC, CPTC).
    void EliminarReporte();
    // Sin filas: sólo queda "&Cancelar", con el foco.
    void DeshabilitarListaVacia();

    QObject* visor_;
    const ListaReportesGuardados* lista_;
    QLabel* picTit_;
    BarraLista* barra_;
    QCheckBox* chkBus_;
    Grilla* vfxLis_;
    QPushButton* cmdAceptar_;
    QPushButton* cmdCancelar_;
    bool listaCompleta_ = false;
};
