#pragma once

#include "shared/ReceptorDocumentoAlmacen.h"
#include "shared/SentenciaLista.h"
#include "warehouse/DocumentosAlmacen.h"

#include <QWidget>

#include <memory>
#include <optional>

class BarraLista;
class Grilla;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Almacenamiento > Reportes > Entradas, Ajustes Positivos o Ajustes Negativos: muestra un
// documento guardado (cabecera VfxCab y líneas VfxRep), busca entre sus líneas y lo
// imprime en la plantilla de su clase.
//
// Estados: inicial (al abrir y tras el primer "&Cancelar"; sólo "&Nuevo", que abre la lista
// de elección, y "&Cancelar", que cierra) y mostrando (tras una carga). Abierta con F5
// desde la ventana que acaba de guardar el documento (ImpresionDirecta), toma su propio
// código mientras se ve y su primer "&Cancelar" la cierra y le devuelve el código a quien
// la abrió.
class FrmAlmRep : public QWidget, public ReceptorDocumentoAlmacen {
    Q_OBJECT

public:
    explicit FrmAlmRep(const QString& codigo);

    void CargarEntrada(int id, const QString& documento, const QString& fuente, const QString& programa,
                       const QString& proveedor, const QString& representante, const QString& fecha,
                       int observacion) override;
    void CargarPositivo(int id, const QString& documento, const QString& fuente, const QString& programa,
                        const QString& tipo, const QString& proveedor, const QString& representante,
                        const QString& fecha, int observacion) override;
    void CargarNegativo(int id, const QString& documento, const QString& fuente, const QString& programa,
                        const QString& tipo, const QString& receptor, const QString& representante,
                        const QString& fecha, int observacion) override;

    // F5 de la ventana que acaba de guardar un documento: abre esta ventana bajo ese código
    // (hija de la ventana principal, sin Desactivar ni perfil) para que quien llama, con
    // ImpresionDirecta en true, le pase el documento con su Cargar. nullptr sin ventana.
    static ReceptorDocumentoAlmacen* AbrirDirecta(const QString& codigo);

    // La sentencia de la última carga de las líneas, la que imprime "&Imprimir".
    const SentenciaLista& SentenciaCargada() const { return consulta_; }

private slots:
    void on_CmdImprimir_clicked();
    void on_CmdNuevo_clicked();
    void on_CmdCancelar_clicked();
    void on_ChkBus_toggled(bool marcada);

private:
    struct FilaCabecera {
        const char* rotulo;
        QString valor;
    };

    void CrearControles();
    // Título e imagen por el código; todo gris y el estado inicial.
    void CargarVentana(const QString& codigo);
    void VolverInicial();
    void Mostrar(ClaseDocumento clase, int id, const QString& documento, std::initializer_list<FilaCabecera> filas,
                 int observacion);
    void QuedarMostrando();
    void ConsultarDocumentoAlmacen(bool filtro);
    void Buscar();
    void Imprimir();
    void HabilitarBusqueda(bool habilitada);
    void PrepararGrilla(Grilla* grilla);
    void TeclaGrilla(Grilla* grilla, int tecla);
    void CerrarDirecta();

    QString codigo_;
    std::optional<ClaseDocumento> clase_;
    // La lista de reportes entrega al receptor del código con que se ve la ventana.
    std::unique_ptr<InscripcionReceptor<ReceptorDocumentoAlmacen>> inscripcion_;
    QLabel* picTit_;
    QLineEdit* txtNro_;
    QLineEdit* txtDoc_;
    QLineEdit* txtObs_;
    QLineEdit* txtTot_;
    Grilla* vfxCab_;
    Grilla* vfxRep_;
    QCheckBox* chkBus_;
    BarraLista* barra_;
    QPushButton* cmdBuscar_;
    QPushButton* cmdImprimir_;
    QPushButton* cmdNuevo_;
    QPushButton* cmdCancelar_;

    int id_ = 0;
    SentenciaLista consulta_;
    bool mostrando_ = false;
    bool directa_ = false;
    QString codigoAnterior_;
};
