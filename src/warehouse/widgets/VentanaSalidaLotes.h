#pragma once

#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Guardas.h"
#include "shared/Lotes.h"
#include "shared/ReceptorSuministro.h"
#include "warehouse/widgets/VentanaDocumento.h"

#include <QDate>
#include <QString>

#include <initializer_list>
#include <vector>

class QComboBox;
class QGridLayout;
class QLineEdit;
class SelectorFecha;

// Las ventanas de documentos que sacan existencias lote por lote (el ajuste negativo y la
// distribución). El editor de líneas no crea lotes: elige uno de los lotes activos que el
// suministro movió, primero el que vence antes y, a igual vencimiento, el más caro; su
// vencimiento y su costo vienen del lote y sólo se escribe la cantidad, que tiene que caber
// en lo que el suministro (TxtSal) y el lote (TxtCan) todavía tienen, descontado lo que ya
// sacan las líneas de la grilla. Una fila tomada para corregirla cuenta lo suyo como
// disponible otra vez.
//
// La ventana derivada crea su cabecera, llama a CrearEditorSalida, pone en su lugar la
// disposición del editor y la grilla, llama a PrepararEditorSalida y arma el agregado de
// una línea con las comprobaciones de abajo en el orden que le toca. También inscribe su
// código de opción para recibir el suministro del selector.
class VentanaSalidaLotes : public VentanaDocumento, public ReceptorSuministro {
    Q_OBJECT

public:
    // Columnas de la grilla de líneas; LotAct es "1" si la línea se llevaba todo el saldo
    // disponible del lote al agregarse, y "Lote Index" la posición del lote en la lista.
    enum ColumnaSalida {
        kSelId,
        kCodigo,
        kSuministro,
        kLote,
        kVencimiento,
        kCantidad,
        kUnitario,
        kTotal,
        kLotId,
        kLotAct,
        kLoteIndex,
        kColumnasSalida
    };

    // El suministro elegido en el selector: lo carga con su primer lote, o avisa "Este
    // suministro no tiene saldo en Kárdex Valorado." si no tiene lotes activos y deja el
    // editor libre.
    using ReceptorSuministro::CargarSuministro;
    void CargarSuministro(qint64 id, const QString& codigo, const QString& descripcion, const QString& costo) override;

protected:
    VentanaSalidaLotes() = default;

    // Crea los controles del editor (CmdSuministro, TxtCod, TxtSel, TxtCos, TxtSal, CboLot,
    // CboVto, TxtVto, TxtCan, TxtUni, TxtCnt, TxtTtl, CmdAgregar), la caja TxtTot y la grilla
    // con ese nombre.
    void CrearEditorSalida(const char* nombreGrilla);
    // La disposición de los controles del editor, para que la ventana la ponga en su lugar.
    QGridLayout* DisposicionEditorSalida();
    // La cabecera con su primera fila, la fuente, el programa y la fecha en las columnas 0 a
    // 5; la ventana agrega lo suyo a la derecha y debajo.
    static QGridLayout* CrearCabeceraSalida(QComboBox* fuente, QComboBox* programa, SelectorFecha* fecha);
    // La ventana entera de arriba abajo: el título, el número a la derecha con su rótulo, la
    // cabecera, el editor de líneas, la grilla, la observación con el total y los botones.
    void DisponerVentanaSalida(QWidget* titulo, const QString& rotuloNumero, QLineEdit* numero, QGridLayout* cabecera,
                               QLineEdit* observacion);
    // Después de PrepararCampos de la ventana: filtros, ayudas, Enter encadenado y la base
    // del documento (PrepararDocumento) con los botones de la ventana.
    void PrepararEditorSalida(QPushButton* aceptar, QPushButton* nuevo, QPushButton* cancelar);
    // Las once columnas con sus títulos y anchos, sin filas de datos.
    void IniciarGrillaSalida();

    // Lo que la ventana da de su cabecera: la fecha del documento (referencia de los
    // vencimientos), la fuente elegida (0 ninguna) y el programa (0 ninguno).
    QDate FechaDocumento() const;
    int FuenteDocumento() const;
    virtual int ProgramaDocumento() const = 0;

    // --- Las comprobaciones de una línea. Cada una devuelve true cuando rechaza, después
    // de avisar, poner el control amarillo y darle el foco; al pasar no cambian nada.
    bool RechazarSinLote();          // "Este suministro no tiene saldo en Kárdex Valorado."
    bool RechazarCantidad();         // "Registrar la cantidad."
    bool RechazarSaldoSuministro();  // "No hay saldo suficiente para esta cantidad."
    // La cantidad pasa el saldo disponible del lote: el mensaje de la ventana; si ese saldo
    // se lee "0", el foco va a la lista de lotes para elegir otro.
    bool RechazarSaldoLote(const QString& mensaje);
    // Otra fila ya tiene el suministro y el lote: se mira en todo estado de la grilla, y la
    // fila en corrección sólo contra las demás.
    bool RechazarLoteRepetido();
    // El lote vence antes de la fecha del documento (sea cual sea la alerta).
    bool LoteVencido() const;
    // La alerta de vencimiento pintó de rojo el vencimiento del lote.
    bool VencimientoRojo() const;

    // Escribe la línea del editor (nueva o sobre la fila en corrección) con el color de su
    // lote y deja el editor libre, el total al día y el foco donde corresponde.
    void AgregarLineaSalida();
    // Las líneas de la grilla como las revisa el guardado (suministro, lote, cantidad).
    std::vector<LineaSalidaLote> LineasSalida() const;
    // Las líneas de la grilla como las guarda el documento: suministro, lote, cantidad y el
    // costo unitario del lote, leído del lote con todos sus decimales ("C./Unitario" sólo lo
    // muestra). Con la base abierta.
    template <class Linea>
    std::vector<Linea> LineasGuardado() const
    {
        std::vector<Linea> lineas;
        for (int fila = 1; fila < lineas_->Filas(); ++fila) {
            const int lote = lineas_->Texto(fila, kLotId).toInt();
            lineas.push_back({.suministro = lineas_->Texto(fila, kSelId).toInt(),
                              .lote = lote,
                              .cantidad = lineas_->Texto(fila, kCantidad).toLongLong(),
                              .costo = CostoLote(ConexionActual(), lote)});
        }
        return lineas;
    }

    // --- La cabecera por grupos: las cajas que sólo muestran (el número, los elegidos y el
    // total), de ellas las de los elegidos, y los datos que el usuario da, en su orden.
    struct CabeceraSalida {
        std::vector<QLineEdit*> muestras;
        std::vector<QLineEdit*> elegidos;
        QComboBox* fuente = nullptr;
        QComboBox* programa = nullptr;
        SelectorFecha* fecha = nullptr;
        std::vector<QComboBox*> otras;  // las listas propias de la ventana
        QLineEdit* observacion = nullptr;
    };
    // La ventana da sus controles al crearlos, antes de usar lo de abajo.
    void FijarCabeceraSalida(CabeceraSalida cabecera) { cabecera_ = std::move(cabecera); }
    // Al final del constructor de la ventana: todo gris y deshabilitado salvo "&Nuevo" y
    // "&Cancelar".
    void EmpezarBloqueada();
    void LimpiarCabeceraSalida();
    void LimpiarDatosSalida();
    void ColorearCabeceraSalida(quint32 color);
    void ColorearDatosSalida(quint32 color);
    void HabilitarCabeceraSalida(bool habilitado);
    void HabilitarDatosSalida(bool habilitado);

    // "&Nuevo" después de cargar el número y las listas: la cabecera blanca y habilitada, el
    // editor gris hasta elegir un suministro, y los selectores de la cabecera listos.
    void EmpezarSalida(std::initializer_list<QPushButton*> selectores);
    // El comienzo de la revisión antes de guardar: quita las marcas de la revisión anterior
    // y niega sin fuente, sin el programa que la fuente pide o con una fecha no válida.
    bool NegarCabeceraSalida(std::initializer_list<QPushButton*> selectores);
    // El bloqueo de la ventana (BloquearCabecera): todo vacío, gris y deshabilitado, también
    // los botones que abren los selectores de la cabecera.
    void BloquearSalida(std::initializer_list<QPushButton*> selectores);
    // El documento recién guardado: celeste y de sólo lectura, con los selectores de la
    // cabecera apagados, el aviso "mensaje" y "&Nuevo" listo para el siguiente.
    void QuedarSalidaGuardada(std::initializer_list<QPushButton*> selectores, const QString& mensaje);

    // --- Lo que la base del documento pide.
    void LimpiarDetalle() override;
    void ColorearDetalle(quint32 color) override;
    void HabilitarDetalle(bool habilitado) override;
    void TomarLinea(int fila) override;
    void CalcularTotal() override;
    QWidget* PrimerCampoDetalle() const override;
    QString ClaseLeyenda() const override;
    QStringList LeyendaGrilla() const override;

    QLineEdit* txtCod_ = nullptr;
    QLineEdit* txtSel_ = nullptr;
    QLineEdit* txtCos_ = nullptr;
    QLineEdit* txtSal_ = nullptr;
    QComboBox* cboLot_ = nullptr;
    QComboBox* cboVto_ = nullptr;
    QLineEdit* txtVto_ = nullptr;
    QLineEdit* txtCan_ = nullptr;
    QLineEdit* txtUni_ = nullptr;
    QLineEdit* txtCnt_ = nullptr;
    QLineEdit* txtTtl_ = nullptr;
    QLineEdit* txtTot_ = nullptr;

    int suministro_ = 0;
    // El costo del lote elegido con todos sus decimales: TxtUni sólo lo muestra, y con él se
    // calcula el total de la línea.
    QString costoLote_;
    // El color del vencimiento del lote elegido (blanco con la alerta apagada): la línea
    // agregada pinta su fila con él.
    quint32 colorFila_ = kColorBlanco;

private:
    // El Click de la lista de lotes: vencimiento, saldo disponible, costo y colores del lote.
    void ElegirLote(int posicion);
    // Las alertas de saldo, costo y disponibilidad del suministro del editor.
    void ColorearAlertas();
    // Lee de una vez lo que los colores del vencimiento necesitan del suministro.
    void LeerConsumoPromedio();

    CabeceraSalida cabecera_;
    // La fila tomada para corregirla mientras está en el editor; -1 sin ninguna.
    int filaCorregida_ = -1;
    // El consumo promedio mensual del suministro del editor, para el riesgo de vencimiento.
    int promedio_ = 0;
};
