#pragma once

#include "shared/SentenciaLista.h"
#include "warehouse/ConsultasAlmacen.h"
#include "warehouse/IndicadoresExistencia.h"

#include <QDate>
#include <QList>

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class BarraLista;
class Grilla;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class SelectorFecha;
struct ImpresionAlmacen;

// "Almacenamiento > Reportes": una ventana para todas las claves de reportes del almacén.
// La clave con que se abre elige el título, la imagen, lo que ofrece "&Nuevo", lo que va
// antes y después de la carga, la leyenda del menú de la grilla y, cuando existan, la
// impresión y la bajada a los documentos (ClaveAlmRe1 en el .cpp). Las columnas de
// búsqueda, la grilla y la sentencia de cada reporte son de ConsultasAlmacen.
//
// Estados: vacía (al abrir y tras el primer "&Cancelar": barra gris y apagada, grilla
// bloqueada, sólo "&Nuevo" y "&Cancelar") y con reporte (tras "&Nuevo"). Cada búsqueda
// vuelve a armar la grilla desde sus títulos. La ventana sólo escribe las marcas de la
// clasificación elegida y la preferencia de búsqueda automática del usuario.
class FrmAlmRe1 : public QWidget {
    Q_OBJECT

public:
    explicit FrmAlmRe1(const QString& codigo);

    struct ClaveAlmRe1;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private slots:
    void on_CmdNuevo_clicked();
    void on_CmdImprimir_clicked();
    void on_CmdCancelar_clicked();
    void on_ChkBus_toggled(bool marcada);
    void on_CboBus_activated(int indice);

private:
    static const ClaveAlmRe1* BuscarClave(const QString& codigo);

    void CrearControles();
    void Cargar();
    bool Preparar();
    QString ElegirOpcionMenu();
    void CargarReporte(bool buscar);
    void Buscar();
    BusquedaAlmacen Busqueda(bool buscar) const;
    QList<int> AnchosReporte() const;
    void AnotarCabecera(const BusquedaAlmacen& busqueda);
    void HabilitarReporte();

    // Lo que la tabla de claves pide antes y después de una carga.
    void PrepararPeriodo();
    void ColorearInventarioInicial();
    void PrepararInventarioFisico();
    void ColorearInventarioFisico();
    void ColorearSaldos();
    void CargarSaldosInforme(int fuente, int programa);
    void CalcularVidaUtil();
    void CalcularDisponibilidad();
    using CalculoIndicadores =
        std::function<QList<IndicadorFila>(const QList<QStringList>& filas, const QHash<int, int>& consumos)>;
    void EscribirIndicadores(int primera, const CalculoIndicadores& calcular);

    // La barra de búsqueda.
    void ElegirColumna(const QString& columna);
    void ElegirOpcion(const QString& columna);
    void MostrarEntradas(bool caja, bool tres, bool lista, bool fechas);
    void LlenarLista(ListaAlmacen lista);
    void LimpiarBusqueda();
    void ColorearBusqueda(quint32 color);
    void HabilitarBusqueda(bool habilitada);
    void HabilitarCasillaBusqueda(bool habilitada);
    void TeclaFecha(SelectorFecha* selector, int tecla);

    // Las filas de totales: la del valor (columna 10) y la de los meses (5 a 17).
    void AgregarTotalGrilla();
    void AgregarTotalMeses();
    void AgregarFilaTotales(int desde, int hasta);

    // La impresión y la bajada a los documentos.
    void Imprimir(const ImpresionAlmacen& impresion);
    QString FuenteImpresa() const;
    void BajarDocumentos(int fila, int columna);

    void MenuDeGrilla(const QPoint& posicion);
    void TeclaGrilla(int tecla);

    QString codigo_;
    const ClaveAlmRe1* clave_;
    ReporteAlmacen reporte_;
    std::optional<DescripcionReporte> descripcion_;
    SentenciaLista consultaReporte_;  // la última carga: la impresión la vuelve a correr
    bool ventanaInicial_ = true;
    int indiceColumnaAnterior_ = 0;
    bool mostrarValorizado_ = false;
    bool ocultarSinCantidad_ = false;
    // Lo que la última carga filtró, para la cabecera de la impresión.
    struct CabeceraAlmRe1 {
        QString clasificacion;
        QString programa;
        QString ajuste;
        QString saldoFuente;  // la fuente o el programa que reemplazó los saldos
        QDate inicio;
        QDate fin;
    };
    CabeceraAlmRe1 cabecera_;

    QLabel* picTit_;
    Grilla* vfxRep_;
    BarraLista* barra_;
    QComboBox* cboCol_;
    QComboBox* cboBus_;
    SelectorFecha* dtpIni_;
    SelectorFecha* dtpFin_;
    QPushButton* cmdBuscar_;
    QCheckBox* chkBus_;
    QPushButton* cmdImprimir_;
    QPushButton* cmdNuevo_;
    QPushButton* cmdCancelar_;
};
