#pragma once

#include <QString>
#include <QWidget>

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class SelectorFecha;

// Lo que comparten las ventanas que arman un documento de necesidades sobre una grilla
// (la solicitud de cotización y la programación por consumo histórico): la cabecera con
// número, fuente, programa, fecha, punto, dos combos propios y clasificación, los conteos
// con su total, el pie de botones y cómo se limpian, colorean y habilitan sus filtros.
class VentanaNecesidades : public QWidget {
    Q_OBJECT

protected:
    // Nombra la ventana y crea los controles comunes; la franja del título lleva la imagen.
    VentanaNecesidades(const QString& nombre, const QString& titulo, const QString& imagen);

    // La cabecera: fuente, programa, fecha y número; el punto; los dos combos propios con
    // sus rótulos, la clasificación y "&Generar". Fija los combos propios de la ventana.
    QGridLayout* DisponerFiltros(const QString& rotuloPrimero, QComboBox* primero, const QString& rotuloSegundo,
                                 QComboBox* segundo);
    // La fila de los conteos: la caja de la cuenta de suministros y el total.
    QHBoxLayout* DisponerConteos(const QString& rotulo, QLineEdit* conteo);
    // El pie: lo que ya tenga, un espacio y "&Aceptar", "&Nuevo" y "&Cancelar".
    void DisponerPie(QHBoxLayout* pie);

    // Enter en un filtro de la cabecera pasa al siguiente habilitado.
    void PasarAlSiguienteFiltro(QObject* filtro);

    void LimpiarFiltros();
    void ColorearFiltros(quint32 color);
    void HabilitarFiltros(bool habilitados);
    void LimpiarConteos();
    void ColorearConteos(quint32 color);
    void MarcarBoton(QPushButton* boton);

    void mousePressEvent(QMouseEvent* evento) override;

    // La grilla del documento tiene filas de datos.
    virtual bool ConDatos() const = 0;
    // Vuelve al estado de la carga: todo vacío y gris, sólo "&Nuevo" y "&Cancelar".
    virtual void Reiniciar() = 0;

protected slots:
    void on_CboFin_currentIndexChanged(int posicion);
    void on_CboCla_currentIndexChanged(int posicion);
    void on_DtpFch_dateChanged();
    void on_CmdCancelar_clicked();

protected:
    QLabel* picTit_;
    QLineEdit* txtNro_;
    QComboBox* cboFin_;
    QComboBox* cboPrg_;
    SelectorFecha* dtpFch_;
    QComboBox* cboPun_;
    QComboBox* cboCla_;
    QPushButton* cmdGenerar_;
    QLineEdit* txtTot_;
    QPushButton* cmdAceptar_;
    QPushButton* cmdNuevo_;
    QPushButton* cmdCancelar_;
    bool cerrarAlCancelar_ = true;  // sin un documento en curso "&Cancelar" cierra la ventana

private:
    QComboBox* primero_ = nullptr;
    QComboBox* segundo_ = nullptr;
    QLineEdit* conteo_ = nullptr;
};
