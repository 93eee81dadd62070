#pragma once

#include "shared/ReceptorProveedor.h"
#include "shared/ReceptorRepresentante.h"
#include "shared/ReceptorSuministro.h"
#include "warehouse/widgets/VentanaDocumento.h"

#include <QList>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class SelectorFecha;
struct DatosEntrada;

// Las ventanas de los documentos que ingresan existencias de un proveedor: la entrada y el
// ajuste positivo. Tienen los mismos controles, la misma cabecera (el ajuste le agrega su
// tipo, CboAju), el mismo editor de líneas y la misma grilla en sus doce primeras columnas;
// difieren en la regla de valoración de una línea, en cómo empieza un documento y en su
// guardado. Esta base arma los controles, da los grupos de controles, el editor y las
// comprobaciones y el aspecto del guardado; cada ventana da lo suyo.
class VentanaIngreso : public VentanaDocumento,
                       public ReceptorSuministro,
                       public ReceptorProveedor,
                       public ReceptorRepresentante {
    Q_OBJECT

public:
    // Lo que distingue a cada ventana en su armado.
    struct Forma {
        const char* opcion;      // el código de opción que debe tener VentanaActual al guardar
        const char* grilla;      // nombre de la grilla de líneas
        QStringList titulos;     // las doce columnas comunes y las propias
        QList<int> anchos;       // en twips
        int largoDocumento;      // caracteres del Nº Doc
        const char* rotuloTipo;  // con un tipo de documento (CboAju) y su rótulo; nullptr sin él
    };

    // Lo que devuelven los selectores.
    using ReceptorProveedor::CargarProveedor;
    void CargarProveedor(int id, const QString& nombre, int estado) override;
    using ReceptorRepresentante::CargarRepresentante;
    void CargarRepresentante(int id, const QString& texto, int estado) override;
    using ReceptorSuministro::CargarSuministro;
    void CargarSuministro(qint64 id, const QString& codigo, const QString& descripcion, const QString& costo) override;

protected:
    // Columnas de la grilla de líneas que comparten las dos ventanas.
    enum Columna {
        kSelId,
        kCodigo,
        kSuministro,
        kLote,
        kGenerico,
        kNacional,
        kVencimiento,
        kCantidad,
        kUnitario,
        kTotal,
        kValorizar,
        kCosto,
        // Oculta: el costo unitario tal como se escribió. "C./Unitario" lo muestra con el
        // formato del dinero; el lote y el libro guardan éste.
        kRegistrado,
        kColumnasIngreso
    };
    // La derivada llama a QMetaObject::connectSlotsByName al terminar su constructor.
    VentanaIngreso(const QString& codigo, const Forma& forma);

    // --- Lo que decide cada ventana.
    // Si la línea marca "Valorizar" (su costo pasa a ser el del suministro) y si antes se
    // pregunta, con los valores del costo valorizado y del costo unitario.
    virtual bool Valoriza(double valorado, double unitario) const = 0;
    virtual bool PreguntaValorizar(double valorado, double unitario) const = 0;
    // El botón del proveedor: el selector.
    virtual void ElegirProveedor();
    // true, tras el aviso de la primera que falla, si alguna línea de la grilla que no pasó
    // por el editor no pasa sus comprobaciones; va tras las líneas en el guardado. Las
    // líneas escritas con el editor ya pasaron: sin otro origen de líneas, false.
    virtual bool LineasInvalidas() { return false; }

    // Empieza un documento: todo vacío, la grilla armada, las listas cargadas y el número
    // que da numero (con la base abierta). false si la base falló.
    bool EmpezarIngreso(const std::function<int()>& numero);
    // Las comprobaciones del guardado hasta la confirmación, en su orden: Nº Doc, fuente,
    // programa, fechas, tipo, proveedor, representante, líneas (LineasInvalidas incluida),
    // observación, el número ya guardado (exigirNumeroLibre, que lo niega como
    // OperacionRechazada), la pregunta de una sola línea (unaLinea) y el código de la
    // ventana. true si todas pasan.
    bool RevisarIngreso(const QString& avisoTipo, const std::function<void()>& exigirNumeroLibre,
                        const QString& unaLinea);
    // true, tras el aviso del campo que falla (amarillo y con el foco), si la línea del editor
    // no pasa sus comprobaciones: lote, marcas, vencimiento, cantidad y costo.
    bool DetalleInvalido();
    // La cabecera y las líneas de la grilla como las guarda el dominio.
    DatosEntrada DatosIngreso() const;
    // Corre el guardado y, si guardó, deja la ventana celeste con "&Nuevo" y avisa.
    void GuardarIngreso(const std::function<bool()>& guardar, const QString& mensaje);

    void LimpiarDetalle() override;
    void ColorearDetalle(quint32 color) override;
    void HabilitarDetalle(bool habilitado) override;
    void TomarLinea(int fila) override;
    void CalcularTotal() override;
    QWidget* PrimerCampoDetalle() const override;
    void BloquearCabecera() override;
    QStringList LeyendaGrilla() const override;

    void LimpiarCabecera();
    void LimpiarDatosDocumento();
    void ColorearCabecera(quint32 color);
    void ColorearDatosDocumento(quint32 color);
    void HabilitarContactos(bool habilitado);
    void HabilitarDatosDocumento(bool habilitado);

    QLabel* picTit_;
    QLineEdit* txtNro_;
    QLineEdit* txtDoc_;
    QComboBox* cboFin_;
    QComboBox* cboPrg_;
    SelectorFecha* dtpFch_;
    QComboBox* cboAju_ = nullptr;
    QPushButton* cmdProveedor_;
    QLineEdit* txtPro_;
    QPushButton* cmdRepresentante_;
    QLineEdit* txtRep_;
    QLineEdit* txtObs_;
    QLineEdit* txtTot_;
    QLineEdit* txtCod_;
    QLineEdit* txtSel_;
    QLineEdit* txtCos_;
    QLineEdit* txtSal_;
    QLineEdit* txtLot_;
    QComboBox* cboGen_;
    QComboBox* cboNac_;
    SelectorFecha* dtpVto_;
    QLineEdit* txtCan_;
    QLineEdit* txtUni_;
    QLineEdit* txtTtl_;
    Grilla* grilla_;

    int proveedor_ = 0;
    int representante_ = 0;
    int suministro_ = 0;
    // El costo valorizado del suministro del editor con todos sus decimales: TxtCos sólo lo
    // muestra, y con él se decide y se valora la línea.
    QString costoValorado_;
    int numero_ = 0;
    int observacion_ = 0;  // la observación del documento guardado

private slots:
    void on_CboFin_currentIndexChanged(int posicion);
    void on_DtpFch_dateChanged();
    void on_CmdProveedor_clicked();
    void on_CmdRepresentante_clicked();
    void on_CmdSuministro_clicked();
    void on_CmdAgregar_clicked();
    void on_CmdCancelar_clicked();

private:
    void CrearControles(const Forma& forma);
    // Lo que sigue a la cabecera en el Enter: el tipo si lo hay, si no el proveedor.
    QWidget* TrasFuente() const;
    // Los controles de cada grupo (el tipo, si lo hay, entre los datos del documento).
    QList<QWidget*> DatosDocumento() const;
    QList<QWidget*> CamposDetalle() const;
    // El costo valorizado del suministro del editor: se guarda entero y se muestra en TxtCos.
    void MostrarCostoValorado(const QString& costo);

    QString opcion_;
    QStringList titulos_;
    QList<int> anchos_;
    InscripcionReceptor<ReceptorSuministro> receptorSuministro_;
    InscripcionReceptor<ReceptorProveedor> receptorProveedor_;
    InscripcionReceptor<ReceptorRepresentante> receptorRepresentante_;
};
