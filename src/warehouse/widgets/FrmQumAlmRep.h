#pragma once

#include "shared/Receptores.h"
#include "shared/SentenciaLista.h"
#include "warehouse/ReportesAlmacen.h"

#include <QWidget>

#include <optional>

class BarraLista;
class Grilla;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// QUMA > Almacén > Reportes: el visor de los informes mensuales del almacén guardados en
// la gestión. Con "QumAlmRepImm" muestra el IMMA con las tres fuentes lado a lado; con
// "QumAlmRepImf" el IMMA-F de una fuente, de un programa de la fuente 2 o de todas
// sumadas, con sus valores ("Valorizado"). "&Nuevo" elige el informe en la lista de
// guardados (FrmOtrLisRsi), que lo carga con CargarImm o CargarImf; la barra de búsqueda
// angosta las líneas y "&Imprimir" las lleva a Excel con la misma consulta.
//
// Estados: sin reporte (al abrir y tras "&Cancelar": grillas bloqueadas, sólo "&Nuevo" y
// "&Cancelar") y con reporte (lo deja HabilitarReporte). Abierta con F5 desde la ventana
// del IMMA, su primer "&Cancelar" la cierra y devuelve VentanaActual a esa ventana.
class FrmQumAlmRep : public QWidget, public ReceptorImm, public ReceptorImf {
    Q_OBJECT

public:
    explicit FrmQumAlmRep(const QString& codigo);

    void CargarImm(int id, int mes, const QString& mesTexto) override;
    void CargarImf(int id, int mes, const QString& mesTexto, const QString& fuenteTexto, int fuente,
                   int programa) override;

    // La consulta de las líneas que se ven, la que imprime "&Imprimir".
    const SentenciaLista& ConsultaReporte() const { return consultaReporte_; }
    const QString& Codigo() const { return codigo_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private slots:
    void on_ChkBus_toggled(bool marcada);
    void on_ChkOpt_toggled(bool marcada);
    void on_CmdImprimir_clicked();
    void on_CmdNuevo_clicked();
    void on_CmdCancelar_clicked();

private:
    void CrearControles();
    void Cargar();
    void EmpezarCarga(int id, int mes, const QString& mesTexto, bool imm);
    void IniciarCabecera();
    void IniciarGrillaIMMA();
    void IniciarGrillaIMMAF();
    void LimpiarBusqueda();
    void ColorearBusqueda(quint32 color);
    void HabilitarBusqueda(bool habilitada);
    void HabilitarOpciones(bool habilitada);
    void HabilitarReporte();
    void AnotarClasificacion(bool buscar);
    void ConsultarIMMA(bool buscar);
    void ConsultarIMMAF(bool buscar);
    void AgregarTotalesValorizados();
    void MostrarValorizado();
    void DesmarcarValorizado();
    std::optional<BusquedaReporte> Busqueda() const;
    void Buscar();
    void ElegirColumna(const QString& columna);
    void ElegirClasificacion();
    void Imprimir();
    void MostrarDocumentos(int columna);
    void Reiniciar();
    QString AyudaReporte(int fila, int columna) const;
    void MenuDeGrilla(Grilla* grilla, const QPoint& posicion);
    void TeclaReporte(int tecla);
    void TeclaCabecera(int tecla);
    bool EnfocarBusqueda();

    QString codigo_;
    QLabel* picTit_;
    Grilla* vfxCab_;
    Grilla* vfxRep_;
    BarraLista* barra_;
    QComboBox* cboCol_;
    QComboBox* cboBus_;
    QCheckBox* chkBus_;
    QPushButton* cmdBuscar_;
    QCheckBox* chkOpt_;
    QPushButton* cmdImprimir_;
    QPushButton* cmdNuevo_;
    QPushButton* cmdCancelar_;

    int idReporte_ = 0;
    int fuenteReporte_ = 0;
    int programaReporte_ = 0;
    int mesReporte_ = 0;
    SentenciaLista consultaReporte_;
    bool sinReporte_ = true;
    QString ventanaAnterior_;
    bool primeraCarga_ = false;
    bool filaTotales_ = false;  // la fila de totales del valorizado está al final de VfxRep
};
