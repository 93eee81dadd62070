#pragma once

#include "shared/BusquedaLista.h"
#include "shared/SentenciaLista.h"
#include "shared/widgets/LeerBarra.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <initializer_list>

class BarraLista;
class Grilla;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Lo común de las ventanas que muestran un documento guardado (entradas, ajustes,
// distribuciones, programaciones, solicitudes de cotización): cabecera VfxCab de rótulo y
// valor, líneas VfxRep con su búsqueda, total, el número del documento y la observación
// cuando la ventana los tiene, y los botones "&Imprimir", "&Nuevo" y "&Cancelar".
//
// Estados: inicial (al abrir y tras el primer "&Cancelar": sólo "&Nuevo", que abre la lista
// de elección, y "&Cancelar", que cierra aplicando el perfil) y mostrando (tras Mostrar).
// Abierta con F5 desde la ventana que acaba de guardar el documento (ImpresionDirecta),
// toma su propio código mientras se ve y su primer "&Cancelar" la cierra y le devuelve el
// código a quien la abrió, sin aplicar el perfil.
//
// La derivada pone lo suyo: la forma y la sentencia de las líneas, la columna del total,
// la impresión, la lista de "&Nuevo" y lo que hace al tomar un código.
class VentanaDocumentoGuardado : public QWidget {
    Q_OBJECT

public:
    // La sentencia de la última carga de las líneas, la que imprime "&Imprimir".
    const SentenciaLista& SentenciaCargada() const { return consulta_; }

protected:
    struct FilaCabecera {
        const char* rotulo;
        QString valor;
    };

    // Lo que cambia de una ventana a otra en sus controles.
    struct FormaDocumento {
        const char* nombre;
        int filasCabecera = 0;         // las que se ven sin barra de desplazamiento
        QString ayudaImprimir;         // código de ToolTipBoton o el texto mismo
        QStringList columnasBusqueda;  // las de CboCol; al mostrar se elige la segunda
        std::function<bool(const QString& columna)> tresCajas;
        QString sinLineas;        // el aviso de un documento sin líneas
        bool documento = true;    // TxtDoc, el número propio del documento
        bool observacion = true;  // TxtObs
    };

    explicit VentanaDocumentoGuardado(FormaDocumento forma);

    // Título, imagen y receptor del código (también al abrirse con F5); deja el estado inicial.
    virtual void CargarVentana(const QString& codigo) = 0;
    virtual void IniciarGrillaLineas() = 0;
    virtual SentenciaLista SentenciaLineas(const BarraBusqueda& busqueda) const = 0;
    virtual int ColumnaTotal() const = 0;
    // ExportarReporte de SentenciaCargada() con los parámetros de su cabecera armados de la
    // ventana; la base ya está abierta.
    virtual void Imprimir() = 0;
    virtual void AbrirLista() = 0;
    // "&Imprimir": imprime; una ventana con menú de impresión lo cambia.
    virtual void PulsarImprimir();

    // Muestra el documento id bajo el código propio de su clase, con las filas de la
    // cabecera, la observación (si la ventana la tiene) y todas sus líneas.
    void Mostrar(const QString& propio, int id, const QString& documento, std::initializer_list<FilaCabecera> filas,
                 int observacion);
    void VolverInicial();
    // Imprime lo que muestran las líneas: sin filas avisa; la ventana vuelve habilitada siempre.
    void ImprimirLineas();
    // Vuelve a cargar todas las líneas del documento, sin la búsqueda (que conserva sus textos).
    void CargarTodasLasLineas() { CargarLineas(false); }
    bool Mostrando() const { return mostrando_; }
    int Documento() const { return id_; }
    QString Cabecera(int fila) const;

    // La ventana del código abierta como hija de la ventana principal (sin Desactivar ni
    // perfil), para que quien llama con ImpresionDirecta le pase el documento. nullptr sin ventana.
    static QWidget* AbrirVentanaDirecta(const QString& codigo);

    QString codigo_;
    QLabel* picTit_;
    QLineEdit* txtNro_;
    QLineEdit* txtDoc_ = nullptr;
    QLineEdit* txtObs_ = nullptr;
    QLineEdit* txtTot_;
    Grilla* vfxCab_;
    Grilla* vfxRep_;
    QCheckBox* chkBus_;
    BarraLista* barra_;
    QPushButton* cmdBuscar_;
    QPushButton* cmdImprimir_;
    QPushButton* cmdNuevo_;
    QPushButton* cmdCancelar_;

private slots:
    void on_CmdImprimir_clicked();
    void on_CmdNuevo_clicked();
    void on_CmdCancelar_clicked();
    void on_ChkBus_toggled(bool marcada);

private:
    void CrearControles();
    // TxtNro, TxtDoc, TxtObs y TxtTot, los que tiene la ventana.
    QList<QLineEdit*> Cajas() const;
    void QuedarMostrando();
    void CargarLineas(bool filtro);
    void Buscar();
    void HabilitarBusqueda(bool habilitada);
    void PrepararGrilla(Grilla* grilla);
    void TeclaGrilla(Grilla* grilla, int tecla);
    void CerrarDirecta();

    FormaDocumento forma_;
    int id_ = 0;
    SentenciaLista consulta_;
    bool mostrando_ = false;
    bool directa_ = false;
    QString ventanaAnterior_;
};
