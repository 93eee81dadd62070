#pragma once

#include "shared/ReceptorSuministro.h"
#include "warehouse/InventarioInicial.h"

#include <QHash>
#include <QWidget>

#include <array>
#include <functional>

class BarraLista;
class Grilla;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SelectorFecha;

// Almacenamiento > Inventario Físico Inicial ("AlmIni"): el saldo con que empieza un
// suministro sin movimientos, escrito en hasta ocho lotes con sus totales, guardado como
// filas del ajuste positivo 1; debajo, la lista de los inventarios guardados, con su
// búsqueda y la eliminación del inventario de un suministro.
//
// Estados: reiniciada (al abrir y tras "&Cancelar"), abierta ("&Nuevo"), con un suministro
// elegido y guardada (celeste). La marca de reinicio decide qué hace "&Cancelar": reinicia
// la ventana, o con la ventana ya reiniciada o guardada la cierra.
class FrmAlmIni : public QWidget, public ReceptorSuministro {
    Q_OBJECT

public:
    explicit FrmAlmIni(const QString& codigo);

    using ReceptorSuministro::CargarSuministro;
    void CargarSuministro(qint64 id, const QString& codigo, const QString& descripcion) override;

    bool VentanaReiniciada() const { return reiniciada_; }

private slots:
    void on_DtpFch_dateChanged();
    void on_CmdSuministro_clicked();
    void on_CmdAceptar_clicked();
    void on_CmdNuevo_clicked();
    void on_CmdCancelar_clicked();
    void on_ChkBus_toggled(bool marcada);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Los controles de una fila de lote.
    struct Fila {
        QCheckBox* chk;
        QLineEdit* txtCa;
        QComboBox* cboFi;
        QComboBox* cboPr;
        QLineEdit* txtLo;
        QComboBox* cboGe;
        QComboBox* cboNa;
        SelectorFecha* dtpVt;
        QLineEdit* txtCo;
        QLineEdit* txtTo;
    };

    void CrearControles();
    void CrearFila(int k);
    void PrepararLista();
    void PrepararTeclasFila(int k);

    // --- Los grupos de controles.
    void LimpiarCabeceraInventario();
    void DesmarcarFilasInventario();
    void LimpiarFilaInventario(int k);
    void LimpiarBusquedaInventario();
    void ColorearCabeceraInventario(quint32 color);
    void ColorearFilaInventario(int k, quint32 color);
    void ColorearBusquedaInventario(quint32 color);
    void HabilitarMarcasInventario(bool habilitado);
    void HabilitarFilaInventario(int k, bool habilitado);
    void HabilitarProgramasInventario(bool habilitado);
    void HabilitarBusquedaInventario(bool habilitado);
    void HabilitarBusquedaAutomatica(bool habilitado);

    // --- Las filas y sus totales.
    void MarcarFila(int k, bool marcada);
    void ElegirFuente(int k, int posicion);
    // Cambió la cantidad o el costo: el total de la fila y los de la ventana.
    void CambiarFila(int k);
    void LlenarCombo(QComboBox* combo);
    FilasTotalInventario FilasTotales() const;
    void SumarFuentesInventario();
    void CalcularCostoValorizadoInventario();

    // --- El guardado.
    bool RevisarInventario();
    bool RevisarFila(int k);
    bool ValidarLotesInventario() const;
    QString ResumenInventario() const;
    DatosInventario Datos() const;
    void QuedarGuardado();

    // --- La lista.
    void IniciarGrillaInventarios();
    void ListarInventariosIniciales(bool buscar);
    void Buscar();
    void EliminarInventario();
    void TeclaLista(int tecla);

    QString codigo_;
    InscripcionReceptor<ReceptorSuministro> receptor_;

    QLabel* picTit_;
    QPushButton* cmdSuministro_;
    QLineEdit* txtCod_;
    QLineEdit* txtSel_;
    SelectorFecha* dtpFch_;
    std::array<Fila, kFilasInventario> filas_;
    QLineEdit* txtSeg_;
    QLineEdit* txtPro_;
    QLineEdit* txtVen_;
    QLineEdit* txtSal_;
    QLineEdit* txtCos_;
    QLineEdit* txtTot_;
    QCheckBox* chkBus_;
    BarraLista* barra_;
    Grilla* vfxIni_;
    QPushButton* cmdAceptar_;
    QPushButton* cmdNuevo_;
    QPushButton* cmdCancelar_;

    int suministro_ = 0;
    bool reiniciada_ = true;
    // El costo valorizado de cada fila, que valora su saldo en el libro.
    CostoValorizadoInventario valorizado_;
    QHash<QObject*, std::function<QWidget*()>> enter_;
};
