#pragma once

#include "shared/BusquedaReporte.h"

#include <QStringList>
#include <QWidget>

#include <span>

#include <utility>
#include <vector>

class BarraLista;
class Grilla;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// La base de los visores de reportes guardados (IMMA del almacén, reportes de los puntos):
// franja del título, cabecera VfxCab (etiqueta y valor), barra de búsqueda con CboCol, sus
// cajas, CboBus y ChkBus, la grilla VfxRep, la casilla "Opciones" y los tres botones.
//
// Estados: sin reporte (al abrir y tras "&Cancelar": grillas bloqueadas, sólo "&Nuevo" y
// "&Cancelar"), con reporte (lo deja HabilitarReporte) y directo (abierto con F5 desde la
// ventana de un documento: su primer "&Cancelar" la cierra sin tocar los menús y devuelve
// VentanaActual a esa ventana). Con reporte, "&Cancelar" vuelve a sin reporte; sin reporte
// la cierra y aplica el perfil.
//
// La ventana hija pone el título y la imagen (CargarMarco), arma cada reporte entre
// EmpezarCarga y HabilitarReporte, y responde a Buscar, Nuevo e Imprimir. Elegir una
// clasificación en CboBus marca sus miembros en una transacción y después busca.
class VisorReporte : public QWidget {
    Q_OBJECT

public:
    const QString& Codigo() const { return codigo_; }

protected:
    // filasCabecera: las filas que la cabecera muestra como mínimo.
    VisorReporte(const QString& codigo, const char* nombre, int filasCabecera);

    bool eventFilter(QObject* objeto, QEvent* evento) override;

    // La carga de la ventana: título e imagen (vacía: deja la que había salvo la primera
    // vez), la barra gris y las grillas bloqueadas.
    void CargarMarco(const QString& titulo, const QString& imagen);
    // Abierta con F5 (ImpresionDirecta): guarda el código en uso y pone el del reporte.
    bool AbrirDirecto(const QString& codigo);
    // Lo común de toda carga: las grillas en blanco, la cabecera de dos columnas y la barra vacía.
    void EmpezarCarga();
    // Las filas de la cabecera, etiqueta y valor.
    void EscribirCabecera(const std::vector<std::pair<QString, QString>>& filas);
    // El estado de reporte mostrado.
    void HabilitarReporte();
    // La búsqueda de la barra tal como está.
    BusquedaReporte Busqueda() const;
    // La clasificación que la impresión pone en la cabecera es la que filtró esta carga.
    void AnotarClasificacion(bool buscar);
    // Una fila más al final con esos textos (uno por columna), blancos en negrita sobre azul.
    void AgregarFilaTotales(const QStringList& textos);
    // Los pasos del RAA sobre las filas cargadas (columnas ColRaaPunto): numera, costea las
    // prestaciones sin costo unitario, cuenta prestaciones y atenciones en las filas de la
    // cabecera filaCabecera y la siguiente, y agrega la fila de totales (también sin filas).
    void CompletarRaa(int filaCabecera);
    bool SinReporte() const { return sinReporte_; }
    // El valorizado: el costo unitario (1000) y los valores (1300 cada uno) a la vista
    // mientras ChkOpt está marcada, con la fila de totales de los valores al final; al
    // desmarcarla se van las columnas y sólo una fila de totales.
    void MostrarValorizado(int columnaCosto, std::span<const int> valores);
    // Los valores de esas columnas como se muestra el dinero ("1,234.50"); uno vacío queda vacío.
    void FormatearValores(std::span<const int> valores);

    virtual void Buscar() = 0;
    virtual void Nuevo() = 0;
    virtual void Imprimir() = 0;
    // La casilla "Opciones" cambió con un reporte a la vista.
    virtual void AlMarcarOpcion() {}
    // Antes de volver al estado sin reporte (el código de familia, lo propio de la hija).
    virtual void AlReiniciar() {}
    // La ayuda de VfxRep: sobre los títulos (fila 0) o sobre una fila de datos.
    virtual QString AyudaReporte(int fila, int columna) const;
    // Lo que el menú de VfxRep agrega a MenuGrilla después de las cuentas (leyenda, doble clic).
    virtual void DescribirGrilla() {}
    // Las columnas de CboCol cuyo criterio se elige en CboBus, llenado por la hija.
    virtual bool ColumnaConCombo(const QString&) const { return false; }

    QString codigo_;
    // El separador de la lista de clasificaciones borra todas las marcas (no encuentra nada);
    // sin esto las deja como están.
    bool separadorLimpiaMarcas_ = false;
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
    bool filaTotales_ = false;  // la fila de totales del valorizado está al final de VfxRep

private slots:
    void on_ChkBus_toggled(bool marcada);
    void on_ChkOpt_toggled(bool marcada);
    void on_CmdImprimir_clicked();
    void on_CmdNuevo_clicked();
    void on_CmdCancelar_clicked();

private:
    void CrearControles(int filasCabecera);
    void LimpiarBusqueda();
    void ColorearBusqueda(quint32 color);
    void HabilitarBusqueda(bool habilitada);
    void HabilitarOpciones(bool habilitada);
    void ElegirColumna(const QString& columna);
    void ElegirClasificacion();
    void Reiniciar();
    void MenuDeGrilla(Grilla* grilla, const QPoint& posicion);
    void TeclaReporte(int tecla);
    void TeclaCabecera(int tecla);
    bool EnfocarBusqueda();

    int filasCabecera_;
    bool sinReporte_ = true;
    bool primeraCarga_ = false;
    QString ventanaAnterior_;
};
