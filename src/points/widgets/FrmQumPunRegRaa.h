#pragma once

#include "shared/ReceptorPrestacion.h"
#include "shared/ReceptorPunto.h"
#include "shared/ReceptorRepresentante.h"

#include <QString>
#include <QWidget>

class Grilla;
class QComboBox;
class QLineEdit;
class QPushButton;

// El reporte de atenciones agrupadas (RAA) de un punto de información de registro manual,
// escrito a mano: "QumPunRegRaa" registra el del mes que le toca al punto para una fuente
// (y un programa con la segunda fuente); "AdmModRaa" corrige su último RAA. El punto, el
// representante y las prestaciones llegan de sus selectores; cada prestación lleva su
// cantidad y su costo (el del catálogo, fijo, o uno escrito) y "Agregar" la lleva a la
// grilla, que termina siempre en la fila de totales.
// Estados: inicial (al abrir, tras Cancelar, tras un rechazo del RAAC y tras guardar:
// Cancelar cierra), en registro (tras Nuevo), ligada a un punto (las listas fijas) y
// guardada (celeste; F5 abre el reporte del RAA).
class FrmQumPunRegRaa : public QWidget, public ReceptorPunto, public ReceptorRepresentante, public ReceptorPrestacion {
    Q_OBJECT

public:
    explicit FrmQumPunRegRaa(const QString& codigo);

    void CargarPuntoRaa(int id, const QString& texto, const QString& codigo, const QString& nivel) override;
    using ReceptorRepresentante::CargarRepresentante;
    void CargarRepresentante(int id, const QString& texto, int estado) override;
    void CargarPrestacion(qint64 id, const QString& codigo, const QString& nombre, const QString& costo) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private slots:
    void on_CmdNuevo_clicked();
    void on_CmdCancelar_clicked();
    void on_CmdAceptar_clicked();
    void on_CmdPunto_clicked();
    void on_CmdRepresentante_clicked();
    void on_CmdPrestacion_clicked();
    void on_CmdAgregar_clicked();

private:
    void PrepararGrilla();
    void ReiniciarVentanaRaa();
    void ElegirFuente();
    bool FaltaFuenteProgramaMes();
    void ElegirPunto(int id, const QString& texto, const QString& codigo, const QString& nivel);
    void FijarListas(bool habilitadas);
    void ElegirPrestacion();
    void CalcularTotalLinea();
    void Agregar();
    void Guardar();
    void QuedarGuardado();
    void AbrirReporte();

    // La entrada de una línea.
    void ColorearEntrada(quint32 color);
    void AbrirEntrada(const QString& costo);
    void CerrarEntrada();

    // Las filas de la grilla: las de datos son 1 a Filas() - 2 y la última la de totales.
    bool HayLineas() const;
    bool EsFilaDatos(int fila) const;
    void QuitarTotales();
    void AgregarTotales();
    void CorregirFila();
    void EliminarFila();
    void CancelarFila();
    void TeclaEntrada(int tecla);
    void TeclaGrilla(int tecla);
    QString AyudaGrilla(int fila, int columna) const;
    void MenuDeGrilla(const QPoint& posicion);

    QString codigo_;
    bool modificacion_;
    bool codigoConocido_;

    QComboBox* cboFin_;
    QComboBox* cboPrg_;
    QComboBox* cboMes_;
    QLineEdit* txtPun_;
    QPushButton* cmdPunto_;
    QLineEdit* txtRep_;
    QPushButton* cmdRepresentante_;
    QLineEdit* txtCod_;
    QLineEdit* txtPre_;
    QPushButton* cmdPrestacion_;
    QLineEdit* txtCan_;
    QLineEdit* txtUni_;
    QLineEdit* txtTtl_;
    QPushButton* cmdAgregar_;
    Grilla* vfxRaa_;
    QPushButton* cmdAceptar_;
    QPushButton* cmdNuevo_;
    QPushButton* cmdCancelar_;

    int idPunto_ = 0;
    QString codigoPunto_;
    QString nivelPunto_;
    int fuente_ = 0;
    int programa_ = 0;
    int idRaa_ = 0;
    int idRepresentante_ = 0;
    qint64 idPrestacion_ = 0;
    QString tipoPrestacion_;
    bool volverAGrilla_ = false;  // la línea se tomó de la grilla: el foco vuelve allí
    bool ventanaInicial_ = true;

    InscripcionReceptor<ReceptorPunto> inscripcionPunto_;
    InscripcionReceptor<ReceptorRepresentante> inscripcionRepresentante_;
    InscripcionReceptor<ReceptorPrestacion> inscripcionPrestacion_;
};
