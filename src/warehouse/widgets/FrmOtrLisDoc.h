#pragma once

#include <QDialog>

class BarraLista;
class Grilla;
class QCheckBox;
class QLineEdit;
class QPushButton;
struct DefinicionReferencia;

// La lista de documentos de referencia: lo que hay detrás de una cifra de un informe, según
// la lista que dejó quien la abre en ListaDocumentos (con IdSeleccionado, MesSeleccionado,
// FuenteSeleccionada, ProgramaSeleccionado, ParametroSeleccion y el suministro de la fila en
// CodigoSuministroLista y DescripcionSuministroLista).
// Modal y de sólo lectura, con su barra de búsqueda; el doble clic en un documento numerado
// abre el visor del documento. Al cerrarse, de cualquier forma, devuelve a TotalRegistros el
// valor que tenía al abrirse.
class FrmOtrLisDoc : public QDialog {
    Q_OBJECT

public:
    FrmOtrLisDoc();

    void done(int resultado) override;

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private slots:
    void on_CmdCancelar_clicked();
    void on_ChkBus_toggled(bool marcada);
    void on_VfxLis_cellDoubleClicked(int fila, int columna);

private:
    void CrearControles();
    void Cargar();
    void Listar(bool buscar);
    void Buscar();
    void TeclaGrilla(int tecla);

    const DefinicionReferencia* definicion_;
    int registrosGuardados_;
    QLineEdit* txtCod_;
    QLineEdit* txtNom_;
    QCheckBox* chkBus_;
    BarraLista* barra_;
    Grilla* vfxLis_;
    QPushButton* cmdBuscar_;
    QPushButton* cmdCancelar_;
};
